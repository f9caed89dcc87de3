// The older route driven with its built steps installed: a check call on the example deck's
// imported exchange block runs the options and deck-to-blocks steps and the all-blocks trace,
// fills the calculation blocks as the exchange-block route does, and the property start warns of
// a liquid-only x-side stream.
#include "core/driver/legacy_route.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/exchange/exchange_blocks.h"
#include "core/input/deck_import.h"
#include "core/input/deck_reader.h"
#include "core/input/input_check.h"
#include "core/input/input_preparation.h"
#include "core/legacy_input/legacy_input.h"
#include "core/legacy_input/legacy_input_blocks.h"
#include "core/results/result_callback.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/message_counting.h"
#include "core/run/message_store.h"
#include "core/run/unit_words_blocks.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "properties/property_check_fixture.h"
#include "temp_folder.h"

namespace wymo {
namespace WYMO_TEST_FILE {

constexpr double M = MISSING_VALUE;

std::string example(const char* name) {
    std::ifstream in(std::string(WYMO_EXAMPLES) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void import(Core& c, const std::string& deck) {
    TextDeckSource source(deck);
    int64_t run_status = 2, data_set_word = 0, restart_word = 2;
    IMPORT_INPUT_DECK(c, run_status, data_set_word, restart_word, source);
    ASSERT_EQ(run_status, 2);
}

// The route's check call on what the core holds; the monitor file gets the trace.
int64_t check_call(Core& c) {
    ContextRecord context;
    context.words = FArray<int64_t, 4>{2, 0, 0, -1};
    FArray<double, 6, 67> DTGM{};
    DTGM.fill(M);
    int64_t status = 2, JEXEC = 2, JINPUT = 2;
    LEGACY_INPUT(c, status, JEXEC, JINPUT, 1, context, DTGM);
    return status;
}

TEST_F(CoreTest, InstallingTheRouteFillsItsBuiltSteps) {
    LegacyRouteSteps& s = c.LEGACY_WORK_ARRAYS.steps;
    install_legacy_route(c);
    EXPECT_TRUE(s.deck_to_options);
    EXPECT_TRUE(s.deck_to_common);
    EXPECT_TRUE(s.all_blocks_trace);
    EXPECT_TRUE(s.item_dispatch);
}

// Both routes on the example deck: the members that both fill from the same items agree.
TEST_F(CoreTest, BothRoutesFillTheSameMembersFromTheExampleDeck) {
    const std::string deck = example("forced_draught_water_cooler_si.wyi");
    const auto exchange_route = std::make_unique<Core>();
    Core& e = *exchange_route;
    import(e, deck);
    int64_t status = 2;
    CHECK_INPUT_DATA(e, status);
    ASSERT_EQ(status, 2);
    PREPARE_CALC_INPUT(e, e.deck_arrays.DTGM);

    TempFolder dir;
    import(c, deck);
    install_legacy_route(c);
    c.EXCHANGE_BLOCK.EXCH_OPTIONS(1, 4) = 1.0;  // 013.1: the all-blocks trace
    ASSERT_EQ(c.units.open(14, UnitOpenRequest{dir.file("M"), UnitOpenStatus::Replace}), UnitStatus::Ok);
    c.QDVICE.MONTRQ = 14;
    c.QDVICE.MWOUTQ = 1;
    EXPECT_EQ(check_call(c), 2) << "the example deck passes every step of the route";
    c.units.close(14);

    EXPECT_EQ(c.QGBUND.NTUBNQ, e.QGBUND.NTUBNQ);
    EXPECT_EQ(c.QGBUND.NTURWQ, e.QGBUND.NTURWQ);
    EXPECT_EQ(c.QGBUND.NTSPSQ, e.QGBUND.NTSPSQ);
    EXPECT_EQ(c.QGTUBE.DITUEQ(1), e.QGTUBE.DITUEQ(1));
    EXPECT_EQ(c.QGTUBE.DITUIQ(1), e.QGTUBE.DITUIQ(1));
    EXPECT_EQ(c.QGTUBE.ZDTUEQ, e.QGTUBE.ZDTUEQ);
    EXPECT_EQ(c.QGTUBE.YDTUPQ, e.QGTUBE.YDTUPQ);
    EXPECT_EQ(c.QGTUBE.ZDFNFQ(1), e.QGTUBE.ZDFNFQ(1));
    EXPECT_EQ(c.UTSINL.TTTSIU, e.UTSINL.TTTSIU);
    EXPECT_EQ(c.UTSINL.PSTSIU, e.UTSINL.PSTSIU);
    EXPECT_EQ(c.UARINL.TTARIU, e.UARINL.TTARIU);
    // By hand from the deck: 160 tubes in 4 rows, 2 passes, 1 in tubes, 6.096 m effective.
    EXPECT_EQ(c.QGBUND.NTUBNQ, 160);
    EXPECT_EQ(c.QGBUND.NTURWQ, 4);
    EXPECT_EQ(c.QGBUND.NTSPSQ, 2);
    EXPECT_NEAR(c.QGTUBE.ZDTUEQ, 6.096, 1e-12);
    EXPECT_NEAR(c.UTSINL.TTTSIU, 70 + 273.15, 1e-9);

    const std::string trace = dir.read("M");
    EXPECT_NE(trace.find("SUBROUTINE DTWOUT TRACE"), std::string::npos);
    EXPECT_NE(trace.find("INPUT DATA BLOCK FLAG ARRAYS"), std::string::npos) << "the deck arrays with their flags";
    EXPECT_NE(trace.find("NTUPIQ"), std::string::npos) << "and the named blocks";
}

// The fan selection reads its margin option and side allowance in every mode: the older road
// fills them as the default road does (it left them 0: no margin rules, no allowance at the
// bundle sides), for a millimetre deck and an inch deck; both are on the metric standard.
TEST(LegacyRoute, FanSelectionWordsAgreeWithTheDefaultRoad) {
    struct Row {
        const char* deck;
        double side_allowance;  // m: the default road's default on the deck's standard
    };
    for (const Row& r : {Row{"forced_draught_water_cooler_si.wyi", 0.02},
                         Row{"forced_draught_water_cooler_british.wyi", 0.02}}) {
        SCOPED_TRACE(r.deck);
        const std::string deck = example(r.deck);
        const auto exchange_route = std::make_unique<Core>(), older_route = std::make_unique<Core>();
        Core& e = *exchange_route;
        Core& c = *older_route;
        import(e, deck);
        int64_t status = 2;
        CHECK_INPUT_DATA(e, status);
        ASSERT_EQ(status, 2);
        PREPARE_CALC_INPUT(e, e.deck_arrays.DTGM);
        import(c, deck);
        install_legacy_route(c);
        ASSERT_EQ(check_call(c), 2);

        EXPECT_EQ(c.UNIT_RESULT_WORDS.JFMRGQ, 1);
        EXPECT_DOUBLE_EQ(c.UNIT_RESULT_WORDS.DDSIDQ, r.side_allowance);
        EXPECT_EQ(c.UNIT_RESULT_WORDS.JFMRGQ, e.UNIT_RESULT_WORDS.JFMRGQ);
        EXPECT_EQ(c.UNIT_RESULT_WORDS.NFAMNQ, e.UNIT_RESULT_WORDS.NFAMNQ);
        EXPECT_EQ(c.UNIT_RESULT_WORDS.DDSIDQ, e.UNIT_RESULT_WORDS.DDSIDQ);
    }
}

// Another fluid on the x-side whose data are liquid only: 614 after the package set-up.
class LegacyPropertyStart : public PropertyCheckTest {};

TEST_F(LegacyPropertyStart, LiquidOnlyXSideStreamGives614) {
    const std::string deck = read_example("forced_draught_water_cooler_si.wyi");
    const std::size_t at = deck.find("301 S    1 COOLING WATER");
    ASSERT_NE(at, std::string::npos);
    // The same liquid table again as the data of stream 2.
    std::string second = deck.substr(at, deck.find("\n*", at) - at);
    second.replace(second.find("302 1"), 5, "302 2");
    store_property_lines(second + "\n" + deck, status);

    FArray<double, 6, 9> DTOP{};
    FArray<double, 6, 41> DTPR{};
    FArray<double, 6, 49> DTDS{};
    DTOP.fill(M);
    DTPR.fill(M);
    DTDS.fill(M);
    DTPR(1, 6) = 343.15;  // tube-side 204.1
    DTPR(3, 6) = 5.0e5;   // 204.3
    DTPR(4, 6) = 0.0;
    DTPR(1, 27) = 3;      // x-side 250.1: another fluid
    c.UARINL.PSARIU = 5.0e5;
    c.UARINL.TTARIU = 313.15;
    COUNT_MESSAGE(c, COUNT_RESET_ALL);
    int64_t lines = 0, page = 1, route_status = 2;
    LEGACY_PROPERTY_START(c, DTOP, DTPR, DTDS, lines, page, route_status);
    bool found = c.OCCURRENCE_COUNTS.count(message_ordinal(614)) > 0;
    for (int64_t i = 1; i <= c.MESSAGE_STORE.count; ++i) found = found || c.MESSAGE_STORE.number(i) == 614;
    EXPECT_TRUE(found);
    EXPECT_EQ(route_status, 1) << "614 stops the case";
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.errors, 0) << "the package itself found nothing";
    EXPECT_EQ(c.QCNTRL.JPHTSQ, 1) << "a liquid tube side";
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
