// The unit-results driver on a hand-filled converged forced-draught cooler: which stages run in
// which case, the unit dimensions by hand, the fan static pressure handed to the selection, the
// trace of the result blocks, and a second candidate that must not inherit the first one's price.
#include "core/unitresults/unit_results_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/materials/material_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/message_blocks.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"
#include "core/run/unit_words_blocks.h"
#include "core/unitresults/fan_selection.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "testing/property_builder.h"
#include "run/run_test_files.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double M = MISSING_VALUE;
constexpr double IN = 0.0254;  // m
constexpr double STALE = 7.0;  // a value of an earlier case in a word the driver may not touch

// The cooler on a core of its own, so a table of cases can start each from a fresh one.
class Cooler {
public:
    std::unique_ptr<Core> owner = std::make_unique<Core>();
    Core& c = *owner;
    TempFolder dir;
    std::vector<std::string> console;

    Cooler() { fill(); }

    // One bay of one bundle, 39 tubes across, 4 rows, 240 in (6.096 m) tubes of 1 in at 2.5 in,
    // 5 steps a tube; liquid cooled from 450 K to 350 K at 10 kg/s (1 MW); 53.6 kg/s of dry air
    // from 30 C, leaving 18.5 K warmer; one given fan of 3.6576 m.
    void fill() {
        c.platform.monitor_line = [this](std::string_view, std::string_view line) { console.emplace_back(line); };
        start_property_layout(c);
        lay_out_stream(c, one_level_stream(1, 0.0, {{300, 800, 2000, 1e-3, 0.1, 0.02},
                                                    {500, 800, 2000, 1e-3, 0.1, 0.02}}));
        QCNTRL& q = c.QCNTRL;
        q.JPHTSQ = 1;
        q.JPHARQ = 1;
        q.JCNVGQ = 1;
        q.JOPTNQ = 8;
        q.JSTHTQ = 2;
        c.QMONTR.JMNTRQ.fill(2);
        QGTUBE& t = c.QGTUBE;
        t.NFNTPQ = 1;
        t.DITUEQ(1) = t.DIFNRQ(1) = 1.0 * IN;
        t.DITUIQ(1) = 0.834 * IN;
        t.DDTUWQ(1) = 0.083 * IN;
        t.ARRTBQ(1) = 20;
        t.JTPFNQ(1) = 8;
        t.NFNLRQ(1) = 4;
        t.CNEXMQ(1) = 45;
        t.GDEXMQ(1) = 7850;
        t.ZDTUTQ = t.ZDTUEQ = 240.0 * IN;
        t.YDTUPQ = 2.5 * IN;
        t.NTUSPQ = 5;
        t.ACBNSQ(1) = 0.05;
        QGBUND& b = c.QGBUND;
        b.NTUFNQ(1) = b.NTUBNQ = 156;
        b.NTURMQ = 39;
        b.NTURWQ = 4;
        b.NRPBNQ = 1;
        b.NTSPSQ = 1;
        b.ACBNFQ = 0.1;
        b.DDBNLQ = 240.0 * IN;
        b.DDBNWQ = 100.0 * IN;
        b.DDBNHQ = 0.3;
        QGUNIT& u = c.QGUNIT;
        u.JTPFAQ = 1;
        u.JSHFAQ = 1;
        u.NBNBYQ = u.NBYUNQ = u.NFABYQ = 1;
        u.NTUPSQ(1) = 156;
        u.NNZINQ = u.NNZOTQ = 1;
        u.DINZIQ = u.DINZOQ = 0.1;
        c.TUBE_ARRANGEMENT_MAPS.NTUGT = 3;
        c.TUBE_ARRANGEMENT_MAPS.NTUGM = 1;
        c.TUBE_ARRANGEMENT_MAPS.NTUGR(1) = 39;
        QHUNIT& s = c.QHUNIT;
        s.HUTXSQ = 15000;
        s.HTTSSQ = 10;
        s.HTXSSQ = 300;
        s.ESARSQ(1) = 165;
        s.AHTSLQ = 15000;
        s.RHTSLQ = 10;
        c.UTSINL.GFTSIU = 10.0;
        c.UTSINL.PSTSIU = c.UTSOUT.PSTSOU = 2e5;
        c.UTSINL.TTTSIU = 450.0;
        c.UTSINL.SHTSIU = 150e3;
        c.UTSOUT.SHTSOU = 50e3;
        c.UTSOUT.TTTSOU = 350.0;
        c.UARINL.PSARIU = c.UAROUT.PSAROU = 101325;
        c.UARINL.TTARIU = c.UARINL.TTARA = 303.15;
        c.UAROUT.TTAROU = 303.15 + 1e6 / (53.6004 * 1007.0);
        c.WTTTUX.TTXOGW.fill(c.UAROUT.TTAROU);
        c.UPUNIT.GFARBU = c.UPUNIT.GFARUU = c.UPUNIT.GFARFU = 53.6004;
        c.UDESGN.GDXDIU = 1.135709;
        c.WHUNIT.HTFACW = 1;
        QFANHW& f = c.QFANHW;
        f.JFGIVQ = 1;
        f.DIFAEQ = 144.0 * IN;
        f.EYFADQ = 95.0;
        f.EYFASQ = 70.0;
        f.TTFAWQ = 263.15;
        f.JFCLSQ = 1;
        f.JTIPSQ = 1;
        c.UNIT_RESULT_WORDS.DDSIDQ = 1.5 * IN;
        c.UNIT_RESULT_WORDS.JFMRGQ = 2;
        c.UNIT_RESULT_WORDS.SEARCH_BAY_WIDTH = 100.0 * IN;
        auto& dp = c.WPDARX.PDARXW;
        dp.fill(1000.0);
        dp(2) = 10.0;
        dp(8) = 20.0;
        dp(9) = 100.0;
        dp(10) = 5.0;
        dp(5) = -135.0;
        // Words of an earlier case.
        WHUNIT& h = c.WHUNIT;
        h.DDUNLW = h.DDUNWW = h.DDUNDW = STALE;
        WNOISE& n = c.WNOISE;
        n.JFSELW = n.VUFACW = n.RVSELW = STALE;
        n.RVFANW.fill(STALE);
        c.WEIGHT.GWTUFW = STALE;
        c.UNIT_RESULT_WORDS.CSTOTW = STALE;
    }
    int64_t run(int64_t IERFTL = 0) {
        ESTIMATE_UNIT_RESULTS(c, IERFTL);
        return IERFTL;
    }
    // Turns a counted message into one that stops the stage raising it.
    void make_fatal(int64_t N) { c.MESSAGE_TABLES.action_words(message_slot(N, 1)) = 1; }
    void write_bank(const char* key, int64_t words, const std::vector<std::pair<int64_t, float>>& values) {
        std::vector<std::byte> bytes(static_cast<std::size_t>(4 * words));
        for (const auto& [word, v] : values) put_le_f32(bytes, static_cast<std::size_t>(4 * (word - 1)), v);
        dir.write(std::string("prog/DAT/PDA/") + key + ".PDA",
                  std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    // Labour at 50 an hour, steel 1109 at 2.5 a pound.
    void write_banks() {
        std::filesystem::create_directories(dir.path() / "prog" / "DAT" / "PDA");
        c.RUN_FOLDERS.program_folder = (dir.path() / "prog").string() + "/";
        c.RUN_FOLDERS.job_folder = (dir.path() / "prog" / "DAT" / "PDA").string() + "/";
        write_bank("N_STDOPR", 1000, {});
        write_bank("N_STDLAB", 200, {{1, 1}, {2, 1}, {28, 5}, {33, 3}, {34, 50}, {35, 20}, {36, 10}});
        write_bank("N_STDMTL", 2000, {});
        write_bank("N_STDPRC", 440, {{1, 1109}, {2, 2.5f}});
    }
};

class UnitResultsDriverTest : public ::testing::Test {
protected:
    Cooler cooler;
    Core& c = cooler.c;
    const WHUNIT& h = c.WHUNIT;
    const WNOISE& n = c.WNOISE;
    const UNIT_RESULT_WORDS& w = c.UNIT_RESULT_WORDS;
    int64_t run(int64_t IERFTL = 0) { return cooler.run(IERFTL); }
};

TEST(UnitResultsDriverStages, StagesRunInOrderAndSkipAfterAFatalStage) {
    enum Fans { RATED, SELECTED, NONE };
    struct Case {
        const char* name;
        void (*prepare)(Cooler&);
        int64_t flag;     // on return: the heat-load stage's x-side state calls leave 2
        bool properties;  // UAPROP ran (face velocity written)
        bool dimensions;  // unit dimensions written
        Fans fans;        // which fan stage wrote its results
        double JFSELW;
    } cases[] = {
        {"complete, given fans", [](Cooler&) {}, 2, true, true, RATED, 1.0},
        {"heat loads fatal",
         [](Cooler& t) {
             t.make_fatal(5003);
             t.c.UAROUT.TTAROU = 303.15 + 0.5e6 / (53.6004 * 1007.0);  // half the tube-side load
             t.c.WTTTUX.TTXOGW.fill(t.c.UAROUT.TTAROU);
         },
         1, false, false, NONE, STALE},
        {"properties fatal",
         [](Cooler& t) {
             t.make_fatal(3538);
             t.c.UTSOUT.TTTSOU = 303.17;  // within 0.05 K of the air inlet
         },
         1, true, false, NONE, STALE},  // the stage itself runs to its end
        {"natural convection", [](Cooler& t) { t.c.QCNTRL.JOPTNQ = 2; }, 2, true, true, NONE, STALE},
        {"selected fans", [](Cooler& t) { t.c.QFANHW.JFGIVQ = 2; }, 2, true, true, SELECTED, 2.0},
        {"no standard size for the given diameter",
         [](Cooler& t) {
             t.c.QFANHW.JFGIVQ = 2;
             t.c.QFANHW.DIFAEQ = 2.7051;  // 106.5 in
         },
         1, true, true, NONE, 1.0},
        {"counted warnings run every stage",
         [](Cooler& t) {
             t.c.QGUNIT.JTPFAQ = 2;  // induced draught: 5004 from the fan rating
             t.c.UAROUT.TTAROU = 303.15 + 0.93e6 / (53.6004 * 1007.0);  // 7 % short: 5002
             t.c.WTTTUX.TTXOGW.fill(t.c.UAROUT.TTAROU);
         },
         2, true, true, RATED, 1.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Cooler t;
        Core& c = t.c;
        k.prepare(t);
        EXPECT_EQ(t.run(), k.flag);
        EXPECT_EQ(c.WNOISE.VUFACW != STALE, k.properties);
        EXPECT_EQ(c.WHUNIT.DDUNLW != STALE, k.dimensions);
        EXPECT_EQ(c.WNOISE.RVFANW(1) != STALE, k.fans == RATED) << "the rating's speed estimate";
        EXPECT_EQ(c.WNOISE.RVSELW != STALE, k.fans == SELECTED) << "the selection's speed";
        EXPECT_EQ(c.WNOISE.JFSELW, k.JFSELW);
        // The weights and the cost estimate run in every case (no databanks: the marker).
        EXPECT_NE(c.WEIGHT.GWTUFW, STALE);
        EXPECT_EQ(c.UNIT_RESULT_WORDS.CSTOTW, M);
    }
}

TEST(UnitResultsDriverStages, CountedWarningsOfTheStagesAreThoseRaised) {
    Cooler t;
    t.c.QGUNIT.JTPFAQ = 2;
    t.c.UAROUT.TTAROU = 303.15 + 0.93e6 / (53.6004 * 1007.0);
    t.c.WTTTUX.TTXOGW.fill(t.c.UAROUT.TTAROU);
    t.run();
    EXPECT_EQ(t.c.OCCURRENCE_COUNTS.count(message_ordinal(5002)), 1);
    EXPECT_EQ(t.c.OCCURRENCE_COUNTS.count(message_ordinal(5004)), 1);
}

TEST_F(UnitResultsDriverTest, UnitDimensionsByHand) {
    // Bundle 10 x 3 x 0.5 m, headers 0.3 and 0.25 m deep, side frames 0.2 m in all, 2 bundles a
    // bay, 3 bays: 10 + 0.3 + 0.25 = 10.55 m long, (3 + 0.2) x 6 = 19.2 m wide (18 m without fans).
    QGBUND& b = c.QGBUND;
    b.DDBNLQ = 10.0;
    b.DDBNWQ = 3.0;
    b.DDBNHQ = 0.5;
    QGUNIT& u = c.QGUNIT;
    u.DDHDIQ = 0.3;
    u.DDHDOQ = 0.25;
    u.GUNTXQ(qgunit_word::DDSFRQ) = 0.2;
    u.NBNBYQ = 2;
    u.NBYUNQ = 3;
    run();
    EXPECT_NEAR(h.DDUNLW, 10.55, 1e-12);
    EXPECT_NEAR(h.DDUNWW, 19.2, 1e-12);
    EXPECT_EQ(h.DDUNDW, 0.5);
    u.JTPFAQ = 3;
    run();
    EXPECT_NEAR(h.DDUNWW, 18.0, 1e-12);
}

TEST_F(UnitResultsDriverTest, SelectionGetsTheFanStaticPressureAndTheCostTheMeanTipSpeed) {
    // Fan guard, steam coil, bundle and louvres at 10, 20, 100 and 5 Pa, the other nine at 1000:
    // 135 Pa, 0.541990 in wg.
    EXPECT_EQ(fan_static_pressure(c), 135.0);
    EXPECT_NEAR(fan_static_pressure(c) * 0.00401474213311279, 0.541990, 1e-6);  // in wg
    c.QFANHW.JFGIVQ = 2;
    EXPECT_EQ(run(), 2);
    const WNOISE selected = n;
    const double efficiency = c.QFANHW.EYFASQ;
    // A direct call with 135 Pa on the same blocks gives the same fan.
    Cooler direct;
    Core& d = direct.c;
    d.WNOISE.GDSTDW = n.GDSTDW;
    WNOISE& o = d.WNOISE;
    QFANHW& f = d.QFANHW;
    const UNIT_RESULT_WORDS& k = d.UNIT_RESULT_WORDS;
    EXPECT_EQ(FAN_SELECTION(d, {.mode = 2, .inlet_density = d.UDESGN.GDXDIU, .outlet_density = d.UDESGN.GDXDOU,
                                .standard_density = o.GDSTDW, .draught = 1, .unit_air_flow = d.UPUNIT.GFARUU, .bays = 1,
                                .tube_length = d.QGTUBE.ZDTUTQ, .tube_diameter = d.QGTUBE.DITUEQ(1),
                                .pitch = d.QGTUBE.YDTUPQ, .bundles_per_bay = 1, .tubes_per_row = d.QGBUND.NTURMQ,
                                .fan_class = f.JFCLSQ, .tip_speed_code = f.JTIPSQ, .margin_option = k.JFMRGQ,
                                .least_fans_per_bay = k.NFAMNQ, .static_pressure = 135.0, .side_allowance = k.DDSIDQ,
                                .diameter_in = f.DIFAEQ, .given_fans_per_bay = 1, .diameter_out = f.DIFAEQ,
                                .fans_per_bay_out = d.QGUNIT.NFABYQ, .hub_diameter = o.DIHUBW, .shaft_power = o.WWFAWW,
                                .flow_per_fan = o.VRFANW, .standard_flow_per_fan = o.VRSTDW,
                                .blade_pitch_figure = o.PTBLDW, .tip_speed = o.VUTIPW, .sound_pressure = o.PASELW,
                                .sound_power = o.WASELW, .bundle_sound_pressure = o.PAUNAW,
                                .unit_sound_power = o.WAUNSW, .efficiency = f.EYFASQ, .speed = o.RVSELW,
                                .blades = o.NBLADW}),
              2);
    EXPECT_EQ(selected.RVSELW, o.RVSELW);
    EXPECT_EQ(selected.WWFAWW, o.WWFAWW);
    EXPECT_EQ(selected.NBLADW, o.NBLADW);
    EXPECT_EQ(efficiency, f.EYFASQ);
    EXPECT_NEAR(c.QFANHW.DIFAEQ, 144.0 * IN, 1e-12);
}

TEST_F(UnitResultsDriverTest, TraceOfTheResultBlocksWhenSwitchedOn) {
    const std::string path = cooler.dir.file("TRACE.WYM");
    UnitOpenRequest r;
    r.name = path;
    // Not unit 14, which the cost estimate's databanks take.
    c.QDVICE.MONTRQ = 21;
    c.units.open(21, r);
    c.QMONTR.JMNTRQ(20) = 1;
    run();
    c.WGFTSX.GFARBW = 12.5;
    c.WGFTSX.GFARFW = M;
    UCWOUT(c);
    c.units.close(21);
    const std::string text = file_bytes(path);
    // Once from the driver, once from the call above.
    const std::string head = "SUBROUTINE UCWOUT TRACE\n\nCOMMON /WGFTSX/\n";
    const std::size_t first = text.find(head);
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_NE(text.find(head, first + 1), std::string::npos);
    const std::string last = text.substr(text.rfind(head));
    // Names right-aligned in 11 columns after one blank column.
    auto names = [](std::initializer_list<const char*> list) {
        std::string line = " ";
        for (const char* n : list) line += std::string(11 - std::string(n).size(), ' ') + n;
        return "\n" + line + "\n";
    };
    EXPECT_EQ(last.find(head.substr(0, head.size() - 1) +
                        names({"GFARBW", "GFARFW", "GFARUW", "GFARLW(1)", "GFARLW(2)", "GFARGW(1)", "GFARGW(2)"}) +
                        "  1.2500D+01 1.0000D-20"),
              0u)
        << last;
    for (const std::string& line :
         {names({"VUNZOW", "VUTSIW", "VUTSOW"}), std::string("\nVUTLFW(1:NTUGTQ)\n"),
          std::string("\nJGPFLW(1:NTUGTQ)\n"),
          "\n\nCOMMON /WHUNIT/" + names({"ARBNBW", "ARBNEW", "ARTFTW", "ARRTBW", "DDUNDW", "DDUNLW", "DDUNWW"}),
          names({"QDTOTW(2)", "TDEFMW"}),
          "\n\nCOMMON /WNOISE/" + names({"PAFA1W(1)", "PAFA1W(2)", "PAFA1W(3)", "PAFA3W(1)", "PAFA3W(2)",
                                         "PAFA3W(3)", "RVFANW(1)"}),
          names({"WAUNWW(1)", "WAUNWW(2)", "WAUNWW(3)", "WWFASW", "WWFAWW"}),
          "\n\nCOMMON /WSTPRP/" +
              names({"CNARGW(1)", "CNARGW(2)", "CNTSGW(1)", "CNTSGW(2)", "CNTSLW(1)", "CNTSLW(2)"}),
          names({"OGARSW", "OGTSSW", "PNARGW(1)", "PNARGW(2)", "PNTSGW(1)", "PNTSGW(2)"}),
          names({"VDTSLW(1)", "VDTSLW(2)"})})
        EXPECT_NE(last.find(line), std::string::npos) << line << last;
    for (const char* absent : {"HTFACW", "HTTSGW", "OGTSGW", "RETHGW", "RETHLW", "GDSTDW", "VUSTDW", "GDFANW", "JFSELW"})
        EXPECT_EQ(last.find(absent), std::string::npos) << absent;

    // Switched off: nothing of it.
    Cooler quiet;
    const std::string quiet_path = quiet.dir.file("TRACE.WYM");
    r.name = quiet_path;
    quiet.c.QDVICE.MONTRQ = 21;
    quiet.c.units.open(21, r);
    quiet.run();
    quiet.c.units.close(21);
    EXPECT_EQ(file_bytes(quiet_path), "");
}

TEST_F(UnitResultsDriverTest, ASecondCandidateWithoutAPriceDoesNotKeepTheFirstOnesPrice) {
    cooler.write_banks();
    c.QGTUBE.JEXMTQ(1) = 1109;
    run();
    EXPECT_GT(w.CSTOTW, 0.0);
    EXPECT_NE(w.CSTOTW, M);
    EXPECT_NE(w.CSTUBW, M);
    // The next candidate finds no price for its tubes (nor for the material that stands in).
    c.STANDARD_COST_DATA.price_list(2) = 0.0f;
    run();
    for (double v : {w.CSTOTW, w.CSLABW, w.CSTUBW, w.CSMATW, w.CSFANW}) EXPECT_EQ(v, M);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
