// The example deck through the older route with its formatted input data switched on: the options
// and geometric data pages on the line-printer report under the section-3 heading. A few lines are
// checked against columns counted by hand from the deck; the whole listing is then kept as a
// golden file (set WYMO_UPDATE_GOLDEN=1 to write it afresh after a deliberate change).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/driver/legacy_route.h"
#include "core/exchange/exchange_block.h"
#include "core/input/deck_import.h"
#include "core/input/deck_reader.h"
#include "core/legacy_input/legacy_input.h"
#include "core/pages/page_blocks.h"
#include "core/results/result_callback.h"
#include "core/run/blocks_q.h"
#include "core_test.h"
#include "temp_folder.h"

namespace wymo {
namespace WYMO_TEST_FILE {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string listing_of_deck(Core& c, const std::string& deck);

std::string listing_of(Core& c, const char* example, const std::string& extra_tube_side = {},
                       const std::string& extra_blocks = {}) {
    std::string deck = read_file(std::string(WYMO_EXAMPLES) + "/" + example);
    if (!extra_tube_side.empty()) deck.insert(deck.find("240 1 0.00018"), extra_tube_side);
    if (!extra_blocks.empty()) deck.insert(deck.find("EXEC"), extra_blocks);
    return listing_of_deck(c, deck);
}

std::string listing_of_deck(Core& c, const std::string& deck) {
    TextDeckSource source(deck);
    int64_t run_status = 2, data_set_word = 0, restart_word = 2;
    IMPORT_INPUT_DECK(c, run_status, data_set_word, restart_word, source);
    EXPECT_EQ(run_status, 2);
    install_legacy_route(c);
    c.EXCHANGE_BLOCK.EXCH_OPTIONS(6, 2) = 1.0;  // 011.6: formatted input data
    TempFolder dir;
    EXPECT_EQ(c.units.open(16, UnitOpenRequest{dir.file("L"), UnitOpenStatus::Replace}), UnitStatus::Ok);
    c.QDVICE.MLNPRQ = 16;
    c.QDVICE.MWOUTQ = 2;
    c.QCNTRL.INOUTQ = 2;
    ContextRecord context;
    context.words = FArray<int64_t, 4>{2, 0, 0, -1};
    FArray<double, 6, 67> DTGM{};
    DTGM.fill(MISSING_VALUE);
    int64_t status = 2, JEXEC = 2, JINPUT = 2;
    LEGACY_INPUT(c, status, JEXEC, JINPUT, 1, context, DTGM);
    EXPECT_EQ(status, 2);
    c.units.close(16);
    return dir.read("L");
}

void against_golden(const std::string& text, const std::string& name) {
    const std::string path = std::string(WYMO_TEST_FIXTURES) + "/input_pages/" + name;
    if (std::getenv("WYMO_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary) << text;
        return;
    }
    EXPECT_EQ(text, read_file(path)) << "listing differs from " << name;
}

std::string line_with(const std::string& text, const std::string& part) {
    const std::size_t at = text.find(part);
    if (at == std::string::npos) return {};
    const std::size_t start = text.rfind('\n', at) + 1;
    return text.substr(start, text.find('\n', at) - start);
}

TEST_F(CoreTest, InputPagesOfTheSiExampleDeck) {
    const std::string l = listing_of(c, "forced_draught_water_cooler_si.wyi");
    EXPECT_NE(l.find("FORMATTED INPUT DATA"), std::string::npos);
    EXPECT_NE(l.find(" (F=FATAL ERROR, D=DEFAULT, X=USER DEFAULT, C=CALCULATED, U=UNUSED, BLANK=INPUT VALUE)"),
              std::string::npos);
    const std::size_t options = l.find("**** OPTIONS DATA ****");
    const std::size_t geometry = l.find("**** GEOMETRIC DATA ****");
    ASSERT_NE(options, std::string::npos);
    ASSERT_NE(geometry, std::string::npos);
    EXPECT_LT(options, geometry);
    EXPECT_NE(l.find("**** PROCESS DATA - TUBESIDE ****"), std::string::npos);
    EXPECT_NE(l.find("**** PROCESS DATA - X-SIDE ****"), std::string::npos);
    // By hand from the deck's 109 line (160 tubes, 6096 mm effective length): columns 2-8 the
    // code, the count ending in 59, (MM) ending in column 106 and the length in 110-119.
    const std::string tubes = line_with(l, " 109.1  NUMBER OF TUBES");
    ASSERT_GE(tubes.size(), 119u);
    EXPECT_EQ(tubes.substr(1, 7), "109.1  ");
    EXPECT_EQ(tubes.substr(49, 10), "       160");
    EXPECT_EQ(tubes.substr(102, 4), "(MM)");
    EXPECT_EQ(tubes.substr(107, 1), "=");
    EXPECT_EQ(tubes.substr(109, 10), "   6096.00");
    // Items the reader holds in other codes or units are listed as the deck gives them: the round
    // tube (deck 0, held 1), dry air (the deck's 1 is held as 1, dry air, which is the deck's 3),
    // the inlet nozzle orientation (held as 90 / 57.297 rad) in degrees under its own label, the
    // materials by the names of the numbers held (no codes: carbon steel, aluminium 1060 fins).
    EXPECT_EQ(line_with(l, "SHAPE OF TUBES").substr(1, 58),
              "   .5  SHAPE OF TUBES                       -        ROUND");
    EXPECT_EQ(line_with(l, "250.1  X-SIDE OPTION").substr(1, 58),
              "250.1  X-SIDE OPTION                      (3)      DRY AIR");
    EXPECT_EQ(line_with(l, "NOZZLE ORIENTATION").substr(61),
              "   .4C INLET NOZZLE ORIENTATION     (DEGREES) =      90.00");
    EXPECT_EQ(line_with(l, "TUBE MATERIAL").substr(1, 58),
              "141.1  TUBE MATERIAL                      (2) Carbon Steel");
    EXPECT_EQ(line_with(l, "FIRST FIN MATERIAL").substr(61),
              "   .4  FIRST FIN MATERIAL                  - Aluminum 1060");
    against_golden(l, "forced_draught_si.L");
}

// Angles are held in radians and listed in degrees: a layout angle of 30 (kept, as no
// longitudinal pitch is given) and a louvre opening angle of 45 with louvre type 1.
TEST_F(CoreTest, InputPagesListAnglesInDegrees) {
    std::string deck = read_file(std::string(WYMO_EXAMPLES) + "/forced_draught_water_cooler_si.wyi");
    const std::string pitch_line = "109 160 6096 6221.8 63.5 30 54.991";
    ASSERT_NE(deck.find(pitch_line), std::string::npos);
    deck.replace(deck.find(pitch_line), pitch_line.size(), "109 160 6096 6221.8 63.5 30");
    deck.insert(deck.find("162 95"), "160 1 45\n");
    const std::string l = listing_of_deck(c, deck);
    EXPECT_EQ(line_with(l, "LAYOUT ANGLE").substr(1, 58), "   .5  LAYOUT ANGLE                 (DEGREES) =      30.00");
    EXPECT_EQ(line_with(l, "LOUVRE ANGLE").substr(61, 58),
              "160.2  LOUVRE ANGLE OR LOSS COEF. (DEGREES/-) =      45.00");
}

TEST_F(CoreTest, InputPagesOfTheBritishExampleDeck) {
    const std::string l = listing_of(c, "forced_draught_water_cooler_british.wyi");
    // 010.1 = 2 in the deck: BRITISH ends in column 58 of the line (text column 50).
    const std::string units = line_with(l, "UNITS OF OUTPUT");
    ASSERT_GE(units.size(), 58u);
    EXPECT_EQ(units.substr(47, 11), "=   BRITISH");
    // 109.2 = 240 in: (IN) ending in column 106 and the value 240.00 in 110-119.
    const std::string tubes = line_with(l, " 109.1  NUMBER OF TUBES");
    ASSERT_GE(tubes.size(), 119u);
    EXPECT_EQ(tubes.substr(102, 4), "(IN)");
    EXPECT_EQ(tubes.substr(109, 10), "    240.00");
    against_golden(l, "forced_draught_british.L");
}

// The SI deck with an inlet distribution and performance data used by the tube side: all six
// pages, the distribution and performance pages after the x-side page.
TEST_F(CoreTest, InputPagesOfADeckWithDistributionAndPerformanceData) {
    const std::string l = listing_of(c, "forced_draught_water_cooler_si.wyi", "220 4\n",
                                     "601 DIST S INLET DISTRIBUTION\n602 3 1\n603 1 0.9 2 1.0 3 1.1\n"
                                     "701 PERF S ENHANCED TUBES\n702 5 1 2\n710 1000 0.01 0.005 2000 0.008 0.004\n");
    const std::size_t x = l.find("**** PROCESS DATA - X-SIDE ****");
    const std::size_t dist = l.find("**** X-SIDE INLET DISTRIBUTION ****");
    const std::size_t perf = l.find("**** PERFORMANCE DATA ****");
    ASSERT_NE(x, std::string::npos);
    ASSERT_NE(dist, std::string::npos);
    ASSERT_NE(perf, std::string::npos);
    EXPECT_LT(x, dist);
    EXPECT_LT(dist, perf);
    // By hand: 602.1 = 3 ending in column 59; the 603 element line with three pairs.
    const std::string along = line_with(l, " 602.1");
    ASSERT_GE(along.size(), 59u);
    EXPECT_EQ(along.substr(49, 10), "         3");
    auto placed = [](std::initializer_list<std::pair<std::size_t, std::string>> ending) {
        std::string s;
        for (const auto& [last, text] : ending) {
            if (s.size() < last) s.resize(last, ' ');
            s.replace(last - text.size(), text.size(), text);
        }
        return s;
    };
    EXPECT_EQ(line_with(l, " 603."),
              placed({{5, "603."}, {23, "1"}, {38, "0.90"}, {55, "2"}, {70, "1.00"}, {87, "3"}, {102, "1.10"}}));
    EXPECT_EQ(line_with(l, "OPTION  1:"), placed({{33, "OPTION  1: ENHANCED TUBES"}}));
    EXPECT_EQ(line_with(l, " 710."), placed({{5, "710."}, {20, "1000."}, {38, "0.01000"}, {56, "0.00500"},
                                             {77, "2000."}, {95, "0.00800"}, {113, "0.00400"}}));
    against_golden(l, "forced_draught_si_distribution_performance.L");
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
