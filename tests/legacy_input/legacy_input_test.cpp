// The older input route on small decks and exchange blocks: the order of its steps (the later
// steps through recording fakes in the seam), the status rules, the flags of the stock-taking,
// the listings by output form and pass, and the property start's inputs and phase rules.
#include "core/legacy_input/legacy_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/deck/deck_blocks.h"
#include "core/exchange/exchange_blocks.h"
#include "core/input/deck_import.h"
#include "core/input/deck_reader.h"
#include "core/legacy_input/legacy_input_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/results/point_result_blocks.h"
#include "core/results/result_blocks.h"
#include "core/results/result_callback.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/message_blocks.h"
#include "core_test.h"
#include "legacy_input/listing/listing_capture.h"
#include "temp_folder.h"

namespace wymo {
namespace WYMO_TEST_FILE {

constexpr double M = MISSING_VALUE;

class LegacyInputTest : public CoreTest {
protected:
    std::vector<std::string> steps;
    // A sound run leaves 2 in status and a fatal one leaves 1.
    int64_t status = 2, JEXEC = 2, JINPUT = 2;
    FArray<double, 6, 67> DTGM{};
    LEGACY_WORK_ARRAYS& w = c.LEGACY_WORK_ARRAYS;

    LegacyInputTest() {
        DTGM.fill(M);
        LegacyRouteSteps& s = w.steps;
        s.deck_to_options = [this](Core&, int64_t&) { steps.push_back("options"); };
        s.deck_to_common = [this](Core&, int64_t&) { steps.push_back("common"); };
        s.item_dispatch = [this](Core&) { steps.push_back("pages"); };
        s.all_blocks_trace = [this](Core&) { steps.push_back("trace"); };
        s.get_deck_arrays = [this](Core&) { steps.push_back("get"); };
        s.put_deck_arrays = [this](Core&) { steps.push_back("put"); };
    }
    // Only the first word differs between calls: 1 asks for the import of a deck, 2 for a check
    // run on the exchange block.
    static ContextRecord context(int64_t kind) {
        ContextRecord r;
        r.words = FArray<int64_t, 4>{kind, 0, 0, -1};
        return r;
    }
    void check_run(int64_t pass = 1) { LEGACY_INPUT(c, status, JEXEC, JINPUT, pass, context(2), DTGM); }
    bool recorded(int64_t number) const {
        for (int64_t i = 1; i <= c.MESSAGE_STORE.count; ++i)
            if (c.MESSAGE_STORE.number(i) == number) return true;
        return false;
    }
};

TEST_F(LegacyInputTest, ImportReadsConvertsAndHandsBackOnly) {
    c.EXCHANGE_BLOCK.EXCH_PRESSURE_LEVELS(1, 1) = 5.0;
    // Items are positional: in record 110 the 25.4 is item 2 and item 3 stays missing, which the
    // flags 6 and 0 below check at row 35 of the geometry array.
    TextDeckSource deck("START WYMO6 B SIMU\n101 GEOM S\n110 1 25.4\n201 PROC S\n202 1\n204 300 2 1\nEXEC\n");
    LEGACY_INPUT(c, status, JEXEC, JINPUT, 1, context(1), DTGM, deck);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(steps, std::vector<std::string>{"put"}) << "no defaults, options or listings on the import";
    EXPECT_EQ(c.EXCHANGE_BLOCK.EXCH_PRESSURE_LEVELS(1, 1), M) << "the exchange texts were reset";
    EXPECT_DOUBLE_EQ(DTGM(2, 35), 0.0254) << "110.2 in mm reaches the caller's geometry array in m";
    EXPECT_EQ(w.deck.IDTGM(2, 35), 6) << "present";
    EXPECT_EQ(w.deck.IDTGM(3, 35), 0) << "not given";
    EXPECT_EQ(w.deck.DTPR(1, 6), 300.0 + 273.15) << "204.1 in K";
    // The check run of the next test gives 010.5 its default 0 with flag 1; the import leaves the
    // marker for it.
    EXPECT_EQ(w.deck.DTOP(5, 1), M) << "no table defaults";
}

// The flags follow from comparing a value with the marker: above it 6, zero or negative 0, missing
// and filled from the default table 1. The route takes the arrays, fills the options, then the
// blocks, prints the trace and the pages, and hands the arrays back last.
TEST_F(LegacyInputTest, CheckRunOrderDefaultsAndFlags) {
    EXCHANGE_BLOCK& x = c.EXCHANGE_BLOCK;
    x.EXCH_OPTIONS(1, 2) = 1.0;    // 011.1
    x.EXCH_OPTIONS(6, 2) = 1.0;    // 011.6: the input pages
    x.EXCH_OPTIONS(1, 4) = 1.0;    // 013.1: the all-blocks trace
    x.EXCH_OPTIONS(4, 1) = -5.0;   // 010.4 negative
    x.EXCH_GEOMETRY(3, 1) = 0.0;   // 102.3 zero
    // These two words let the switch 011.6 take effect; PagesOnlyWithTheirSwitchesAndThePrinter
    // shows that form 1 or level 1 suppresses the pages.
    c.QDVICE.MWOUTQ = 2;
    c.QCNTRL.INOUTQ = 2;
    // Leftovers of an earlier run in four places: three must be reset and the point count must
    // survive.
    c.FINAL_RESULT_ARRAYS.WDLTNO(3) = 4.0;
    c.TUBE_WALL_TEMPERATURE_TABLE.numbers(5, 1) = 9;
    c.WSTPRP.PROPERTY_PROFILE_CURVES(12, 24) = 3.0;
    c.POINT_RESULT_TABLES.POINT_COUNT_TS = 7;
    check_run();
    EXPECT_EQ(steps, (std::vector<std::string>{"get", "options", "common", "trace", "pages", "put"}));
    const DeckArrays& d = w.deck;
    EXPECT_EQ(d.IDTOP(1, 2), 6) << "011.1 given";
    EXPECT_EQ(d.IDTOP(5, 1), 1) << "010.5 missing: default 0, flag 1";
    EXPECT_EQ(d.DTOP(5, 1), 0.0);
    EXPECT_EQ(d.DTOP(4, 1), -5.0) << "negative kept";
    EXPECT_EQ(d.IDTOP(4, 1), 0) << "negative: flag 0";
    EXPECT_EQ(d.IDTGM(3, 1), 0) << "zero is not above the marker";
    EXPECT_EQ(d.DTDS(1, 1), 1.0);
    EXPECT_EQ(c.DECK_TEXTS.title, "TORVA");
    EXPECT_EQ(c.FINAL_RESULT_ARRAYS.WDLTNO(3), M) << "the result arrays of an earlier run are reset";
    EXPECT_EQ(c.TUBE_WALL_TEMPERATURE_TABLE.numbers(5, 1), -32767);
    EXPECT_EQ(c.WSTPRP.PROPERTY_PROFILE_CURVES(12, 24), M);
    EXPECT_EQ(c.POINT_RESULT_TABLES.POINT_COUNT_TS, 7) << "the point counts stay";
}

// A fatal options step skips the rest of the steps with the input; a fatal deck-to-blocks step
// skips only the result-word reset; the pages follow their own switches.
TEST_F(LegacyInputTest, StatusRulesOfTheSteps) {
    c.EXCHANGE_BLOCK.EXCH_OPTIONS(1, 4) = 1.0;  // 013.1: the trace
    // A tracer: a reset of the result words would replace it, so the 5.0 at the end shows that
    // both fatal runs left them alone.
    c.WHUNIT.HTFACW = 5.0;
    w.steps.deck_to_options = [this](Core&, int64_t& s) { steps.push_back("options"); s = 1; };
    check_run();
    EXPECT_EQ(steps, (std::vector<std::string>{"get", "options", "put"}));
    EXPECT_EQ(status, 1);

    steps.clear();
    // Sound again, so that the failure of the second call comes from the deck-to-blocks step
    // alone. status still holds 1 from the first call, and the steps run all the same: the route
    // does not take the old value as a failure.
    w.steps.deck_to_options = [this](Core&, int64_t&) { steps.push_back("options"); };
    w.steps.deck_to_common = [this](Core&, int64_t& s) { steps.push_back("common"); s = 1; };
    c.QCNTRL.JPHTSQ = 0;
    check_run();
    EXPECT_EQ(steps, (std::vector<std::string>{"get", "options", "common", "trace", "put"}));
    EXPECT_NE(c.QCNTRL.JPHTSQ, 0) << "the property start ran";
    EXPECT_EQ(c.WHUNIT.HTFACW, 5.0) << "the result words were not reset";
    EXPECT_EQ(status, 1);
}

// An empty options step is refused first. With that one installed and the other callbacks empty,
// the call gets as far as the deck-to-blocks step and fails there.
TEST_F(LegacyInputTest, AStepNotInstalledIsAnError) {
    w.steps.deck_to_options = nullptr;
    EXPECT_THROW(check_run(), CoreError);
    w.steps = LegacyRouteSteps{};  // the engine's callbacks may stay empty: inert
    w.steps.deck_to_options = [](Core&, int64_t&) {};
    EXPECT_THROW(check_run(), CoreError) << "deck-to-blocks not installed";
}

// Counts and control word of an earlier call (deck errors, a deck ended by FINISH) must neither
// fail nor silence the check that follows.
TEST_F(LegacyInputTest, DeckCountsStartAfreshEachCall) {
    c.EXCHANGE_BLOCK.EXCH_OPTIONS(6, 2) = 1.0;  // 011.6: the input pages
    c.QDVICE.MWOUTQ = 2;
    c.QCNTRL.INOUTQ = 2;
    w.IERRDT.errors = 3;
    w.ICNTRL = 4;
    check_run();
    EXPECT_EQ(w.IERRDT.errors, 0);
    EXPECT_EQ(w.ICNTRL, 0);
    EXPECT_EQ(steps, (std::vector<std::string>{"get", "options", "common", "pages", "put"}));
}

// Form 1 lists on unit 17, form 2 on unit 16 and form 3 on both; pass 2 lists nothing, even with
// form 3.
TEST_F(LegacyInputTest, PackageListingByFormAndPass) {
    TempFolder dir;
    ASSERT_EQ(c.units.open(16, UnitOpenRequest{dir.file("L"), UnitOpenStatus::Replace}), UnitStatus::Ok);
    ASSERT_EQ(c.units.open(17, UnitOpenRequest{dir.file("T"), UnitOpenStatus::Replace}), UnitStatus::Ok);
    c.QDVICE.MLNPRQ = 16;
    c.QDVICE.MVDUSQ = 17;
    c.QDVICE.MLNMXQ = 85;
    c.QCNTRL.INOUTQ = 2;
    struct Row { int64_t form, pass; bool on_l, on_t; };
    for (Row r : {Row{3, 1, true, true}, Row{2, 1, true, false}, Row{1, 1, false, true}, Row{3, 2, false, false}}) {
        SCOPED_TRACE(std::to_string(r.form) + " pass " + std::to_string(r.pass));
        c.QDVICE.MWOUTQ = r.form;
        for (int64_t u : {16, 17}) c.units.rewind(u);
        check_run(r.pass);
        // Written to both units in each case, so a file has a line to read even where nothing was
        // listed. Closing them next brings the text to disk before it is read.
        for (int64_t u : {16, 17}) c.units.write_line(u, "END");
        c.units.close(16);
        c.units.close(17);
        const std::string l = dir.read("L"), t = dir.read("T");
        EXPECT_EQ(l.find("STANDARD PACKAGES") != std::string::npos, r.on_l);
        EXPECT_EQ(t.find("STANDARD PACKAGES") != std::string::npos, r.on_t);
        // Opened again with Replace, so that a heading listed in one case cannot be found in the
        // next.
        ASSERT_EQ(c.units.open(16, UnitOpenRequest{dir.file("L"), UnitOpenStatus::Replace}), UnitStatus::Ok);
        ASSERT_EQ(c.units.open(17, UnitOpenRequest{dir.file("T"), UnitOpenStatus::Replace}), UnitStatus::Ok);
    }
}

// A check or calculation run takes the deck from the exchange block, the import having read and
// listed it. Its package listing (12 lines) goes on the page that listing left: with the deck's
// 60 lines a page and 50 used it needs a new page; with no length given the run's 85 keeps it.
TEST_F(LegacyInputTest, PackageListingKeepsTheDecksPageLength) {
    test_fixtures::ListingCapture listing(c);
    c.QDVICE.MWOUTQ = 2;
    struct Row { double lines_item; int64_t length, new_pages; const char* why; };
    const Row rows[] = {{60, 60, 1, "the deck's 010.4"}, {M, 85, 0, "no length given: the run's own"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        c.EXCHANGE_BLOCK.EXCH_OPTIONS(4, 1) = r.lines_item;  // 010.4
        c.QDVICE.MLNMXQ = 85;
        // Page 3 of the listing (section 1 of the input phase), 50 lines used.
        c.REPORT_PAGE_STATE = REPORT_PAGE_STATE{1, RUN_PHASE_INPUT, RUN_PHASE_INPUT, 50, 3};
        check_run();
        EXPECT_EQ(c.QDVICE.MLNMXQ, r.length);
        // 50 + 12 = 62 lines pass a page of 60 but fit one of 85, hence page 4 and page 3.
        EXPECT_EQ(c.REPORT_PAGE_STATE.page_number, 3 + r.new_pages);
    }
}

TEST_F(LegacyInputTest, PagesOnlyWithTheirSwitchesAndThePrinter) {
    c.EXCHANGE_BLOCK.EXCH_OPTIONS(6, 2) = 1.0;  // 011.6
    struct Row { int64_t form, level; bool pages; };
    for (Row r : {Row{2, 2, true}, Row{3, 2, true}, Row{1, 2, false}, Row{2, 1, false}}) {
        steps.clear();
        c.QDVICE.MWOUTQ = r.form;
        c.QCNTRL.INOUTQ = r.level;
        // On pass 2 the package listing is silent, but the pages still come: they depend on form
        // and level, not on the pass.
        check_run(2);
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "pages"), r.pages ? 1 : 0) << r.form << " " << r.level;
    }
}

TEST_F(CoreTest, PropertyStartInputs) {
    FArray<double, 6, 9> DTOP{};
    FArray<double, 6, 41> DTPR{};
    FArray<double, 6, 49> DTDS{};
    DTOP.fill(M);
    DTPR.fill(M);
    DTDS.fill(M);
    DTOP(1, 1) = 2.0;   // 010.1 units of output
    DTOP(2, 1) = 1.0;   // 010.2 package output
    DTPR(1, 27) = 3.0;  // x-side 250.1: another fluid
    DTPR(5, 1) = 1.0;   // tube-side 202.5 mass
    DTPR(5, 18) = 2.0;  // x-side 202.5 molar
    DTPR(1, 2) = 0.7;   // tube-side 203.1
    DTPR(2, 5) = -1.0;  // tube-side 203C.2 negative
    // Flow 20: records 203, 203A and 203B hold six flows each, so 203C starts at 19 and its item 2
    // is number 20. The x-side list lies in rows 19 to 22 in the same way.
    DTPR(2, 22) = 0.4;  // x-side 203C.2, the 20th flow
    DTPR(1, 6) = 350.0;     // tube-side inlet temperature
    DTPR(3, 6) = 200000.0;  // inlet pressure
    DTPR(4, 6) = 10000.0;   // pressure drop
    c.UARINL.PSARIU = 101325.0;
    // Without an inlet temperature the x-side value has to come from the distribution row set
    // next.
    c.UARINL.TTARIU = M;
    // 300 is the lowest, 310 the highest and 305 comes last, so simply taking the last would fail
    // both checks.
    DTDS(2, 26) = 300.0;
    DTDS(4, 26) = 310.0;
    DTDS(6, 26) = 305.0;
    c.QDVICE.MLNPRQ = 16;
    c.QDVICE.MVDUSQ = 17;
    c.QDVICE.MLNMXQ = 85;
    c.QCNTRL.INOUTQ = 2;
    // Words 1 and 2 are the units for the two outputs, with 0 for an output that the form leaves
    // out.
    struct Form { int64_t form, word1, word2; };
    for (Form f : {Form{1, 0, 17}, Form{2, 16, 0}, Form{3, 16, 17}}) {
        c.QDVICE.MWOUTQ = f.form;
        const LegacyPropertyInputs in = legacy_property_inputs(c, DTOP, DTPR, DTDS, 12, 3);
        EXPECT_EQ(in.request(1), f.word1) << f.form;
        EXPECT_EQ(in.request(2), f.word2) << f.form;
    }
    const LegacyPropertyInputs in = legacy_property_inputs(c, DTOP, DTPR, DTDS, 12, 3);
    EXPECT_EQ(in.request(3), 85);
    EXPECT_EQ(in.request(4), 1);
    EXPECT_EQ(in.request(5), 2);
    EXPECT_EQ(in.request(6), 2) << "250.1 of 3: two streams";
    EXPECT_EQ(in.request(11), 12);
    EXPECT_EQ(in.request(12), 3);
    EXPECT_EQ(in.request(13), 20);
    EXPECT_EQ(in.basis(1), 1);
    EXPECT_EQ(in.basis(2), 0);
    EXPECT_EQ(in.flows(1, 1), 0.7);
    EXPECT_EQ(in.flows(20, 1), 0.0) << "negative flow becomes 0";
    EXPECT_EQ(in.flows(2, 1), 0.0) << "unset flow becomes 0";
    EXPECT_EQ(in.flows(20, 2), 0.4);
    EXPECT_EQ(in.pressures(1), 195000.0) << "inlet minus half the drop";
    EXPECT_EQ(in.pressures(2), 101325.0);
    EXPECT_EQ(in.x_side_temperature, 300.0) << "air colder than the tube side: the lowest";
    // The tube side at 280 is now colder than all three x-side temperatures, so the choice turns
    // from the lowest to the highest.
    DTPR(1, 6) = 280.0;
    EXPECT_EQ(legacy_property_inputs(c, DTOP, DTPR, DTDS, 0, 0).x_side_temperature, 310.0) << "the highest";
    // Only the first temperature is removed; 310 and 305 are still in the row, so the first one
    // alone decides whether there is a distribution.
    DTDS(2, 26) = M;
    EXPECT_EQ(legacy_property_inputs(c, DTOP, DTPR, DTDS, 0, 0).x_side_temperature, M) << "empty distribution";
    c.UARINL.TTARIU = 290.0;
    EXPECT_EQ(legacy_property_inputs(c, DTOP, DTPR, DTDS, 0, 0).x_side_temperature, 290.0);
    // With fluid code 2 the x-side adds no stream of its own and one stream is left; code 3 above
    // gave two.
    DTPR(1, 27) = 2.0;
    EXPECT_EQ(legacy_property_inputs(c, DTOP, DTPR, DTDS, 0, 0).request(6), 1);
}

// The codes are not simply shifted: -1 and 0 share 1, while 1 and 2 become 3 and 2, so the mapping
// cannot be replaced by adding one.
TEST(TubeSidePhaseSwitch, PhaseCodes) {
    EXPECT_EQ(tube_side_phase_switch(-1), 1);
    EXPECT_EQ(tube_side_phase_switch(0), 1);
    EXPECT_EQ(tube_side_phase_switch(1), 3);
    EXPECT_EQ(tube_side_phase_switch(2), 2);
}

// Without any property data the package counts errors: 559, status 1; and phase separation in
// the headers without a two-phase stream is switched off with 615.
TEST_F(CoreTest, PropertyStartWithoutDataFailsWith559) {
    FArray<double, 6, 9> DTOP{};
    FArray<double, 6, 41> DTPR{};
    FArray<double, 6, 49> DTDS{};
    DTOP.fill(M);
    DTPR.fill(M);
    DTDS.fill(M);
    c.QCNTRL.JDSTSQ = 3;
    // Lines and page are passed in and handed back, so values other than 0 show whether the call
    // moved them. status starts at 2 and must come back as 1.
    int64_t lines = 5, page = 2, status = 2;
    LEGACY_PROPERTY_START(c, DTOP, DTPR, DTDS, lines, page, status);
    EXPECT_NE(c.QCNTRL.JPHTSQ, 2);
    EXPECT_EQ(c.QCNTRL.JDSTSQ, 2) << "615: flow distribution switched off";
    bool r559 = false;  // 559 is not an entry of its own
    for (int64_t i = 1; i <= c.MESSAGE_STORE.count; ++i) r559 = r559 || c.MESSAGE_STORE.number(i) == 559;
    // 559 brings the package's findings from the check-message list into the store.
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(r559);
    EXPECT_GT(c.MESSAGE_STORE.count, 0);
    EXPECT_EQ(lines, 5) << "nothing printed: the lines come back as they were";
    EXPECT_EQ(page, 2);
}

TEST_F(LegacyInputTest, TraceOfTheInputArrays) {
    TempFolder dir;
    ASSERT_EQ(c.units.open(14, UnitOpenRequest{dir.file("M"), UnitOpenStatus::Replace}), UnitStatus::Ok);
    c.QDVICE.MONTRQ = 14;
    c.QCNTRL.JUNIT(46) = 2;
    c.DECK_TEXTS.comments(1) = "FIRST COMMENT";
    PACKAGE_STATUS counts{1, 2, 3};
    // The last three arguments are printed in the reverse order: 2, 1, 9 are passed and 9, 1, 2
    // appear under JOPTN, JINPUT, JEXEC. The three counts fill IERRDT(1) to IERRDT(3).
    DGWINP(c, w.deck.DTOP, w.deck.DTGM, w.deck.DTPR, w.deck.DTDS, w.deck.DTPF, 2, counts, 2, 1, 9);
    c.units.close(14);
    const std::string m = dir.read("M");
    const std::string head =
        " \n S/R DGWINP TRACE OUTPUT OF INPUT DATA ARRAYS\n\n"
        "      ICNTRL  IERRDT(1)  IERRDT(2)  IERRDT(3)      JOPTN     JINPUT      JEXEC\n"
        "           2          1          2          3          9          1          2\n"
        "    JUNIT(0)   JUNIT(1)   JUNIT(2)   JUNIT(3)  JUNIT(46)\n"
        "           0          0          0          0          2\n"
        " OPTION BLOCK USER DEFINED COMMENTS:\n"
        "         FIRST COMMENT";
    // Column widths count here: the start of the file must match character for character, while
    // the arrays after it are checked by their titles only.
    EXPECT_EQ(m.substr(0, head.size()), head);
    for (const char* title : {" DTOP(6,NDTOP)", " DTGM(6,NDTGM)", " DTPR(6,NDTPR)", " DTDS(6,NDTDS)", " DTPF(6,NDTPF)"})
        EXPECT_NE(m.find(std::string("\n") + title + "\n"), std::string::npos) << title;
}

// A check call on the example deck's imported exchange block: the route's arrays in SI, given
// values flagged 6 and table defaults flagged 1, the package listing on the line-printer report,
// and the later steps reached through the seam.
TEST_F(LegacyInputTest, CheckCallOnTheExampleDecksExchangeBlock) {
    TempFolder dir;
    UnitOpenRequest request;
    const std::string path = std::string(WYMO_EXAMPLES) + "/forced_draught_water_cooler_si.wyi";
    request.name = path;
    request.status = UnitOpenStatus::Old;
    request.action = UnitAction::Read;
    c.QDVICE.MREADQ = 15;
    ASSERT_EQ(c.units.open(15, request), UnitStatus::Ok);
    int64_t run_status = 2, data_set_word = 2, restart_word = 2;
    // Fills the exchange block that the check run reads. Without a sound import the rest would say
    // nothing about the example deck, hence the ASSERT on its status.
    IMPORT_INPUT_DECK(c, run_status, data_set_word, restart_word);
    c.units.close(15);
    ASSERT_EQ(run_status, 2);

    ASSERT_EQ(c.units.open(16, UnitOpenRequest{dir.file("L"), UnitOpenStatus::Replace}), UnitStatus::Ok);
    c.QDVICE.MLNPRQ = 16;
    c.QDVICE.MWOUTQ = 2;
    c.QDVICE.MLNMXQ = 85;
    c.QCNTRL.INOUTQ = 2;
    check_run();
    c.units.close(16);
    const DeckArrays& d = w.deck;
    EXPECT_DOUBLE_EQ(d.DTGM(2, 35), 0.0254) << "110.2 25.4 mm in m";
    EXPECT_EQ(d.IDTGM(2, 35), 6);
    EXPECT_EQ(d.DTOP(4, 1), 60.0) << "010.4 as given";
    EXPECT_EQ(d.IDTOP(4, 1), 6);
    EXPECT_EQ(d.DTOP(5, 9), 100.0) << "021.5 from the table when the deck left it";
    EXPECT_EQ(d.IDTOP(5, 9), 1);
    EXPECT_EQ(d.DTDS(1, 1), 1.0) << "602.1";
    EXPECT_EQ(d.IDTDS(1, 1), 1);
    // 273.15 K is 0 degrees Celsius: a table default stands in the array in SI, just as a given
    // value does.
    EXPECT_DOUBLE_EQ(d.DTPR(5, 28), 273.15) << "x-side 251.5";
    EXPECT_EQ(d.IDTPR(5, 28), 1);
    EXPECT_EQ(steps.at(1), "options");
    EXPECT_EQ(steps.at(2), "common");
    EXPECT_NE(dir.read("L").find("     PPP     7.00  DELK Physical Property Package"), std::string::npos);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
