// A deck whose stream is given by databank components, imported into a case, written to a case
// file, read back and checked, gives the check that the deck gives on the core that read it: the
// component data sets, the binary-coefficient lines and the data sets' header values travel with
// the case.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/input/deck_import.h"
#include "core/input/input_check.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/databanks/public_databank.h"
#include "engine/deck_property_transfer.h"
#include "input/exchange_items.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/engine.h"
#include "wymo/host_case.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using test::Entry;

constexpr int64_t P33_NO_DATABANK = 831;  // check entry of the package's databank error

std::string read_deck(const char* name) {
    std::ifstream in(std::string(WYMO_EXAMPLES) + "/" + name);
    EXPECT_TRUE(in) << name;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The example cooler with its cooling water replaced by the lines given, from the name line of
// the water's data set to its last curve line.
std::string with_stream(const std::string& lines) {
    std::string deck = read_deck("forced_draught_water_cooler_si.wyi");
    const std::size_t from = deck.find("301 S    1 COOLING WATER");
    const std::string last = "323 0 0 0 0 0 0 0\n";
    const std::size_t to = deck.find(last);
    EXPECT_NE(from, std::string::npos);
    EXPECT_NE(to, std::string::npos);
    deck.replace(from, to + last.size() - from, lines);
    const std::string pressure = "204 70 50 5 0.5";
    const std::size_t at = deck.find(pressure);
    EXPECT_NE(at, std::string::npos);
    deck.replace(at, pressure.size(), "204 70 50 20 0.5");
    return deck;
}

// Equimolar propane and n-butane at 20 bar, a liquid between 50 and 70 degC, as two component
// data sets of the databank with a pair coefficient of the deck's own.
const std::string PROPANE_BUTANE = "301 S    1 PROPANE BUTANE\n"
                                   "302 1 2 0 3 0 1100\n"
                                   "303 20 * * 40 80\n"
                                   "401 C    1 PROPANE\n"
                                   "402 1 1 0 3 17 -0.5\n"
                                   "441 2 0.0030\n"
                                   "401 C    1 N-BUTANE\n"
                                   "402 1 2 0 3 18 -0.5\n";

struct Checked {
    int64_t status = 0;
    std::vector<Entry> entries;
};

void use_public_databank(Core& c, bool yes) {
    if (yes) c.component_databank.databank = std::make_unique<PublicComponentDatabank>();
}

// The deck read and checked on one core, as a calculation run takes it.
Checked check_on_one_core(const std::string& deck, bool public_databank) {
    std::unique_ptr<Core> c = make_core();
    use_public_databank(*c, public_databank);
    TextDeckSource source(deck);
    int64_t run_status = 2, data_set_word = 0, restart_word = 2;
    IMPORT_INPUT_DECK(*c, run_status, data_set_word, restart_word, source);
    Checked r;
    CHECK_INPUT_DATA(*c, r.status);
    r.entries = test::check_entries(*c);
    return r;
}

// The deck imported by one engine into a case file, and the file checked by another.
Checked check_through_a_case(const std::string& deck, bool public_databank, std::string* case_text = nullptr) {
    TempFolder dir;
    dir.write("DECK.WYI", deck);
    Engine importer;
    ScalarMap S;
    ArrayMap A;
    prepare_host_maps(S, A);
    importer.ImportZRI(dir.file("DECK.WYI").c_str(), &S, &A);
    const std::string text = write_case_text(S, A, true);
    if (case_text) *case_text = text;

    ScalarMap S2;
    ArrayMap A2;
    prepare_host_maps(S2, A2);
    EXPECT_TRUE(read_case_text(text, S2, A2).ok);
    Engine checker;
    use_public_databank(checker.core(), public_databank);
    checker.TransferData(&S2, &A2);
    checker.CheckData(&S2, &A2);
    Checked r;
    r.status = checker.core().CHECK_COUNTERS.errors > 0 ? 1 : 2;
    r.entries = test::check_entries(checker.core());
    return r;
}

int64_t count_code(const std::vector<Entry>& entries, int64_t code) {
    int64_t n = 0;
    for (const Entry& e : entries) n += e.code == code;
    return n;
}


// One databank component given by the stream's own databank code, with no component data set.
const std::string PROPANE_BY_CODE = "301 S    1 PROPANE\n"
                                    "302 1 1 0 3 17\n"
                                    "303 20 * * 40 80\n";

TEST(DeckPropertyTravel, ComponentStreamsCheckThroughACaseAsOnOneCore) {
    struct Case {
        const char* what;
        const std::string& lines;
        int64_t p33_without_databank;  // one for each component the databank is asked for
    };
    const Case cases[] = {{"two component data sets", PROPANE_BUTANE, 2}, {"the stream's databank code", PROPANE_BY_CODE, 1}};
    for (const Case& k : cases) {
        const std::string deck = with_stream(k.lines);
        for (bool public_databank : {false, true}) {
            SCOPED_TRACE(std::string(k.what) + (public_databank ? ", public databank" : ", no databank"));
            const Checked direct = check_on_one_core(deck, public_databank);
            const Checked travelled = check_through_a_case(deck, public_databank);
            EXPECT_EQ(travelled.status, direct.status);
            EXPECT_EQ(travelled.entries, direct.entries);
            EXPECT_EQ(count_code(direct.entries, P33_NO_DATABANK), public_databank ? 0 : k.p33_without_databank);
            EXPECT_EQ(direct.status, public_databank ? 2 : 1);
        }
    }
}

// The example gas cooler: a natural gas of six databank components.
TEST(DeckPropertyTravel, NaturalGasChecksThroughACaseAsOnOneCore) {
    const std::string deck = read_deck("natural_gas_cooler_si.wyi");
    for (bool public_databank : {false, true}) {
        SCOPED_TRACE(public_databank ? "public databank" : "no databank");
        const Checked direct = check_on_one_core(deck, public_databank);
        const Checked travelled = check_through_a_case(deck, public_databank);
        EXPECT_EQ(direct.status, public_databank ? 2 : 1);
        EXPECT_EQ(travelled.status, direct.status);
        EXPECT_EQ(travelled.entries, direct.entries);
    }
}

// The example decks' streams, given by tables, check through a case as on one core too: the
// header values that their tables do not show (molecular weight, temperature range) travel.
TEST(DeckPropertyTravel, ExampleDecksCheckThroughACaseAsOnOneCore) {
    for (const char* name : {"forced_draught_water_cooler_si.wyi", "forced_draught_water_cooler_british.wyi",
                             "steam_condenser_si.wyi"}) {
        SCOPED_TRACE(name);
        const std::string deck = read_deck(name);
        const Checked direct = check_on_one_core(deck, false);
        const Checked travelled = check_through_a_case(deck, false);
        EXPECT_EQ(direct.status, 2);
        EXPECT_EQ(travelled.status, direct.status);
        EXPECT_EQ(travelled.entries, direct.entries);
    }
}

// The header values of a curve: what the host gives replaces what the property transfer inferred
// from the curve's tables, but the pressure, the flow, the composition code and the component
// count stay with their own host variables. Curve 0 of the outside, 20 curves a side: place 20,
// elements 18 x 20 + 1 = 361 to 378.
TEST(DeckPropertyTravel, CurveHeaderValuesReplaceInferredOnesButNotTheHeldOnes) {
    std::unique_ptr<Core> c = make_core();
    ArrayMap A;
    ArrayLink& header = A.create("CurveHeader");
    const int64_t d = 3, first = 361;
    auto value = [&](int64_t v) -> double& { return c->PROPERTY_SET_RECORDS(1 + (v - 1) % 6, 1 + (v - 1) / 6, d); };
    value(2) = 0.0;      // inferred: no VLE components,
    value(4) = 1.0;      // data from tables,
    value(15) = 3.0;     // the host's databank choice
    value(7) = 5.0e5;    // from PressureReference
    value(17) = 1.0;     // from CompSpcOT
    value(18) = 0.0;     // from the databank's symbols
    const double given[][2] = {{2, 4}, {4, 3}, {5, 17}, {15, 0}, {7, 9.0e5}, {17, 2}, {18, 3}};
    for (const auto& g : given) {
        header.set_source(first - 1 + static_cast<int64_t>(g[0]), 1);
        header.set_szValuesPureSI(first - 1 + static_cast<int64_t>(g[0]), g[1]);
    }
    TransferCurveHeader(*c, A, 1, 0, d, 20, 1, 0);
    const double want[][2] = {{1, 2}, {2, 4}, {4, 3}, {5, 17}, {15, 0}, {7, 5.0e5}, {17, 1}, {18, 0}};
    for (const auto& w : want) EXPECT_EQ(value(static_cast<int64_t>(w[0])), w[1]) << "value " << w[0];

    // Out of the core only with force, every value the set holds at its place.
    ArrayMap out;
    out.create("CurveHeader");
    TransferCurveHeader(*c, out, 1, 0, d, 20, 0, 0);
    EXPECT_EQ(out["CurveHeader"]->getValidSize(1), 0);
    TransferCurveHeader(*c, out, 1, 0, d, 20, 0, 1);
    EXPECT_EQ(out["CurveHeader"]->element(first + 4).text, "17");
    EXPECT_EQ(out["CurveHeader"]->element(first + 6).text, "5e+05");
    EXPECT_EQ(out["CurveHeader"]->element(first + 4).source, 2);
}

// Component data sets and binary-coefficient lines out to the host and into a fresh core: every
// word arrives, the line style 0 (point by point) included.
TEST(DeckPropertyTravel, ComponentSetsAndPairLinesCrossWhole) {
    std::unique_ptr<Core> c = make_core();
    PROPERTY_EXCHANGE_CONTROL& x = c->PROPERTY_EXCHANGE_CONTROL;
    x.COMPONENT_SET_COUNT = 2;
    c->PROPERTY_NAME_STORE.COMPONENT_NAME(1) = "PROPANE";
    c->PROPERTY_NAME_STORE.COMPONENT_BANK_NAME(2) = "MY OWN BUTANE";
    x.COMPONENT_UNIT_SET(2) = 2;
    x.COMPONENT_LINE_STYLE(2) = LINE_STYLE_POINTS;
    c->COMPONENT_LINE_STORE(5, 1, 1) = 17.0;
    c->COMPONENT_LINE_STORE(3, 24, 2) = 250.0;
    x.PAIR_LINE_COUNT = 1;
    x.PAIR_LINE_COMPONENT(1) = 2;
    x.PAIR_LINE_VALUES(2, 1) = 0.003;

    ScalarMap S;
    ArrayMap A;
    prepare_host_maps(S, A);
    PropertyTransferState state;
    TransferComponentSets(*c, state, A, S, 0, 1);
    // Row 24 of set 2, value 3: 120 x 23 + 6 + 3.
    EXPECT_EQ(A["CompSetLines"]->element(2769).text, "250");
    EXPECT_EQ(A["CompSetName"]->element(1).text, "PROPANE") << "without its padding";
    EXPECT_TRUE(A["CompSetName"]->element(2).text.empty()) << "a blank name is not written";

    std::unique_ptr<Core> back = make_core();
    TransferComponentSets(*back, state, A, S, 1, 0);
    const PROPERTY_EXCHANGE_CONTROL& y = back->PROPERTY_EXCHANGE_CONTROL;
    EXPECT_EQ(y.COMPONENT_SET_COUNT, 2);
    EXPECT_EQ(back->PROPERTY_NAME_STORE.COMPONENT_NAME(1), "PROPANE");
    EXPECT_TRUE(back->PROPERTY_NAME_STORE.COMPONENT_NAME(2).blank());
    EXPECT_EQ(back->PROPERTY_NAME_STORE.COMPONENT_BANK_NAME(2), "MY OWN BUTANE");
    EXPECT_EQ(y.COMPONENT_UNIT_SET(2), 2);
    EXPECT_EQ(y.COMPONENT_LINE_STYLE(1), LINE_STYLE_TABLES);
    EXPECT_EQ(y.COMPONENT_LINE_STYLE(2), LINE_STYLE_POINTS);
    EXPECT_EQ(back->COMPONENT_LINE_STORE(5, 1, 1), 17.0);
    EXPECT_EQ(back->COMPONENT_LINE_STORE(3, 24, 2), 250.0);
    EXPECT_EQ(back->COMPONENT_LINE_STORE(1, 1, 2), MISSING_VALUE);
    EXPECT_EQ(y.PAIR_LINE_COUNT, 1);
    EXPECT_EQ(y.PAIR_LINE_COMPONENT(1), 2);
    EXPECT_EQ(y.PAIR_LINE_VALUES(2, 1), 0.003);
    EXPECT_EQ(y.PAIR_LINE_VALUES(1, 1), MISSING_VALUE);
}

// A count that the stores cannot hold refuses its group, and the monitor says so; the other
// group still crosses.
TEST(DeckPropertyTravel, CountsBeyondTheStoresAreRefusedAndSaid) {
    ScalarMap S;
    ArrayMap A;
    prepare_host_maps(S, A);
    S["CompSetCount"]->set_source(1);
    S["CompSetCount"]->set_szValuePureSI(21.0);
    S["CompPairCount"]->set_source(1);
    S["CompPairCount"]->set_szValuePureSI(1.0);
    A["CompPairSet"]->set_source(1, 1);
    A["CompPairSet"]->set_szValuesPureSI(1, 1.0);
    std::vector<std::string> lines;
    PropertyTransferState state;
    state.monitor = [&](std::string_view, std::string_view text) { lines.emplace_back(text); };
    std::unique_ptr<Core> c = make_core();
    TransferComponentSets(*c, state, A, S, 1, 0);
    EXPECT_EQ(c->PROPERTY_EXCHANGE_CONTROL.COMPONENT_SET_COUNT, 0);
    EXPECT_EQ(c->PROPERTY_EXCHANGE_CONTROL.PAIR_LINE_COUNT, 1);
    EXPECT_EQ(lines, std::vector<std::string>{"-- component data sets refused: 21, at most 20"});
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
