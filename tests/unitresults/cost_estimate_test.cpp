// The cost estimate of one bundle priced by hand through the element costs, with invented
// databank contents (labour rate 50 an hour, allowances 5, 20 and 10 %, 3 minutes a hole, steel
// 1109 at 2.5 a pound, no machining speeds so the holes cost handling only), and the estimate
// without databanks.
#include "core/unitresults/cost_estimate.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/materials/material_blocks.h"
#include "core/materials/material_property.h"
#include "core/run/blocks_q.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"
#include "core/run/run_files.h"
#include "core/run/unit_words_blocks.h"
#include "core_test.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double IN = 0.0254;  // m

class CostEstimateTest : public CoreTest {
protected:
    TempFolder dir;
    std::vector<std::string> console;

    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "prog" / "DAT" / "PDA");
        c.RUN_FOLDERS.program_folder = (dir.path() / "prog").string() + "/";
        c.RUN_FOLDERS.job_folder = (dir.path() / "prog" / "DAT" / "PDA").string() + "/";  // the case's folder
        c.platform.monitor_line = [this](std::string_view, std::string_view line) { console.emplace_back(line); };
        // One bundle of 100 plain steel tubes 1 in x 0.083 in, 240 in long, in a bay 60 in wide
        // with two fans of 144 in; one header box 24 x 6 x 8 in (walls 0.5 in, cover 1 in) and one
        // tube sheet 1 in thick (U-bends: no second header).
        QGTUBE& t = c.QGTUBE;
        t.DITUEQ(1) = 1 * IN;
        t.DDTUWQ(1) = 0.083 * IN;
        t.ZDTUTQ = 240 * IN;
        t.JTPFNQ(1) = 8;
        t.JEXMTQ(1) = t.JEXMTQ(6) = 1109;
        t.TUBESHEET_MATERIAL = 1109;
        c.QGBUND.NTUBNQ = 100;
        QGUNIT& u = c.QGUNIT;
        u.NBNBYQ = 1;
        u.NBYUNQ = 1;
        u.NFABYQ = 2;
        u.JTPHDQ = 1;
        u.JBNUBQ = 2;
        u.DDHDLQ = 24 * IN;
        u.DDHDWQ = 6 * IN;
        u.DDHDIQ = 8 * IN;
        c.QFANHW.DIFAEQ = 3.6576;
        c.UNIT_RESULT_WORDS.SEARCH_BAY_WIDTH = 60 * IN;
        c.QGUNIT.GUNTXQ(qgunit_word::DDHLIQ) = 0.5 * IN;
        c.QGUNIT.GUNTXQ(qgunit_word::DDPLTQ) = 1 * IN;
        c.QGUNIT.GUNTXQ(qgunit_word::DDTSHQ) = 1 * IN;
    }
    void write_bank(const char* key, int64_t words, const std::vector<std::pair<int64_t, float>>& values) {
        std::vector<std::byte> bytes(static_cast<std::size_t>(4 * words));
        for (const auto& [word, v] : values) put_le_f32(bytes, static_cast<std::size_t>(4 * (word - 1)), v);
        dir.write(std::string("prog/DAT/PDA/") + key + ".PDA",
                  std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    void write_banks(bool price_list = true) {
        write_bank("N_STDOPR", 1000, {});
        write_bank("N_STDLAB", 200, {{1, 1}, {2, 1}, {28, 5}, {33, 3}, {34, 50}, {35, 20}, {36, 10}});
        write_bank("N_STDMTL", 2000, {});
        if (price_list) write_bank("N_STDPRC", 440, {{1, 1109}, {2, 2.5f}});
    }
    const UNIT_RESULT_WORDS& w = c.UNIT_RESULT_WORDS;
};

TEST_F(CostEstimateTest, OneBundlePricedByHand) {
    write_banks();
    COST_ESTIMATE(c);
    EXPECT_EQ(w.JSTDMQ, 1);  // 0 on entry: the default standard, written back
    double rho = 0;          // lb/in3 of the steel, as the element costs take it
    MATERIAL_PROPERTY(c, MATERIAL_DENSITY, MATERIAL_UNITS_US, 1109, 0.0, rho);
    // Tubes: (1 - 0.834^2) / 0.1781 x 2.5 a foot, +25 %, +5 %, 20 ft x 100 tubes.
    const double C_t = (1 - 0.834 * 0.834) / 0.1781 * 2.5;
    EXPECT_NEAR(w.CSTUBW / (1.25 * C_t * 1.05 * 20 * 100), 1, 1e-6);
    // Fans: (12 ft)^2 x 3.1415 / 4 x 2 fans x 40.
    EXPECT_NEAR(w.CSFANW, 9047.52, 1e-9);
    // Hours: box seams 244 in / 120 / 0.5 + 152 in / 60 / 0.5; tube sheet edge 60 in at both rates
    // (1 + 2 h), 100 holes x 3 min (5 h) and 24 in / 12 (2 h); face 240 x 60 / 144 = 100 ft2 gives
    // 100 h; tube ends 5 x 100 x 3.1416 / 105 / 0.5 x 2.
    const double hours = (244.0 / 60 + 152.0 / 30) + (1 + 2 + 5 + 2) + 100 + 5 * 100 * 3.1416 / 105 / 0.5 * 2;
    EXPECT_NEAR(w.CSLABW / (hours * 50 * 1.2), 1, 1e-6);
    // Material: the two fixed items 0.2 (20 x 100 + 5000) + 0.2 (10 x 100 + 5000) = 2600, the box
    // (2 x 30 x 8 x 0.5 + 24 x 6 x 1) rho and the sheet 24 x 6 x 1 rho, at 2.5 +10 %.
    const double metal = (2 * 30 * 8 * 0.5 + 24 * 6 * 1) * rho + 24 * 6 * 1 * rho;
    EXPECT_NEAR(w.CSMATW / (2600 + metal * 2.5 * 1.1), 1, 1e-6);
    EXPECT_NEAR(w.CSTOTW, w.CSFANW + w.CSLABW + w.CSMATW + w.CSTUBW, 1e-9);
    EXPECT_TRUE(console.empty());
}

TEST_F(CostEstimateTest, FinsByFamily) {
    write_banks();
    double rho = 0;
    MATERIAL_PROPERTY(c, MATERIAL_DENSITY, MATERIAL_UNITS_US, 1109, 0.0, rho);
    QGTUBE& t = c.QGTUBE;
    t.JEXMTQ(2) = 1109;
    t.XDFNLQ(1) = 2.25 * IN;   // fin outside diameter
    t.ZDFNTQ(1) = 0.016 * IN;  // fin thickness
    t.ZDFNFQ(1) = 400;         // fins per metre: 400 / 39.37 per inch
    c.QGBUND.NTURMQ = 25;
    c.QGBUND.NTURWQ = 4;
    const double n = 400 / 39.37, C_t = (1 - 0.834 * 0.834) / 0.1781 * 2.5;
    auto tubes_cost = [](double per_foot) { return 1.25 * per_foot * 1.05 * 20 * 100; };
    struct Case {
        int64_t fin;
        double fin_per_foot;  // lb of fin per foot of tube
    } cases[] = {
        {2, 3.1415 * (2.25 * 2.25 - 1) * 0.25 * 0.016 * n * 12 * rho},  // circular fins
        {1, 0},                                                         // priced with the tube
        {10, 0},
        {7, 2.25 * 60 * 0.016 * n * rho / (1 * 25 * 4)},                // plate fins over the bay's tubes
    };
    for (const Case& k : cases) {
        t.JTPFNQ(1) = k.fin;
        COST_ESTIMATE(c);
        EXPECT_NEAR(w.CSTUBW / tubes_cost(C_t + k.fin_per_foot * 2.5), 1, 1e-6) << k.fin;
    }
}

TEST_F(CostEstimateTest, FixedItemsOncePerUnitAndFaceHoursPerBay) {
    write_banks();
    COST_ESTIMATE(c);
    const double one_bay_labour = w.CSLABW, one_bay_material = w.CSMATW;
    c.QGUNIT.NBYUNQ = 2;
    COST_ESTIMATE(c);
    EXPECT_NEAR(w.CSMATW - 2600, 2 * (one_bay_material - 2600), 1e-6);
    EXPECT_NEAR(w.CSLABW, 2 * one_bay_labour, 1e-6);
    EXPECT_NEAR(w.CSFANW, 2 * 9047.52, 1e-9);
}

// A databank that is not there is a note and no failed open (most installations have none, and
// the rating needs none); one that is there but cannot be read is a fault, named as such.
TEST_F(CostEstimateTest, WithoutDatabanksEveryResultStaysMissing) {
    std::vector<std::string> failed_opens;
    c.platform.report_failed_open = [&](std::string_view path) { failed_opens.emplace_back(path); };
    c.UNIT_RESULT_WORDS.CSTOTW = 12345;  // a previous candidate's price must not survive
    COST_ESTIMATE(c);
    for (double v : {w.CSTOTW, w.CSLABW, w.CSTUBW, w.CSMATW, w.CSFANW}) EXPECT_EQ(v, MISSING_VALUE);
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0], std::string(COST_DATABANK_ABSENT_LINE) + "N_STDOPR");
    EXPECT_TRUE(failed_opens.empty()) << failed_opens.front();
    // A machining databank cut short: tried again at each estimate, one line each time.
    write_bank("N_STDOPR", 1000, {});
    write_bank("N_STDLAB", 200, {{34, 50}});
    write_bank("N_STDMTL", 10, {});
    COST_ESTIMATE(c);
    COST_ESTIMATE(c);
    ASSERT_EQ(console.size(), 3u);
    EXPECT_EQ(console[2], "0EXECUTION TERMINATED READING T-ROVAL DATA FILE:N_STDMTL");
    EXPECT_EQ(c.STANDARD_COST_DATA.databanks_read, 0);
    EXPECT_EQ(w.CSTOTW, MISSING_VALUE);
    // A FIFO in the databank's place is refused at once, never waited on, and named.
    std::filesystem::remove(dir.path() / "prog/DAT/PDA/N_STDMTL.PDA");
    ASSERT_EQ(::mkfifo((dir.path() / "prog/DAT/PDA/N_STDMTL.PDA").c_str(), 0600), 0);
    COST_ESTIMATE(c);
    ASSERT_EQ(console.size(), 4u);
    EXPECT_EQ(console[3], "0EXECUTION TERMINATED READING T-ROVAL DATA FILE:N_STDMTL");
    EXPECT_EQ(failed_opens.size(), 1u);
}

TEST_F(CostEstimateTest, NoPriceListStillReadsTheDatabanks) {
    write_banks(false);
    COST_ESTIMATE(c);
    EXPECT_EQ(c.STANDARD_COST_DATA.databanks_read, 1);
    EXPECT_TRUE(console.empty());
    // The steel's record has no price of its own here: no price at all, no cost.
    EXPECT_EQ(w.CSTOTW, MISSING_VALUE);
}

// The monitor file stays open on its unit through an estimate that reads the databanks.
TEST_F(CostEstimateTest, ReadingTheDatabanksLeavesTheMonitorFileOpen) {
    write_banks();
    ASSERT_EQ(c.units.open(UNIT_MONITOR, UnitOpenRequest{dir.file("m.WYM"), UnitOpenStatus::Replace}),
              UnitStatus::Ok);
    COST_ESTIMATE(c);
    EXPECT_EQ(c.STANDARD_COST_DATA.databanks_read, 1);
    EXPECT_TRUE(c.units.is_open(UNIT_MONITOR));
    EXPECT_EQ(c.units.write_line(UNIT_MONITOR, " after the estimate"), UnitStatus::Ok);
}

TEST_F(CostEstimateTest, TheDatabanksAreReadOnce) {
    write_banks();
    COST_ESTIMATE(c);
    const double labour = w.CSLABW;
    write_bank("N_STDLAB", 200, {{34, 500}});  // a later change of the files is not seen
    COST_ESTIMATE(c);
    EXPECT_EQ(w.CSLABW, labour);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
