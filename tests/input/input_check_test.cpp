// The input check of a run end to end: the example water cooler imported from its deck into the
// exchange block, every section checked, the statuses written back for the host, and the
// checked input copied into the calculation blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/deck/deck_blocks.h"
#include "core/exchange/exchange_blocks.h"
#include "core/input/deck_import.h"
#include "core/input/input_check.h"
#include "core/input/input_preparation.h"
#include "core/input/material_value_notes.h"
#include "core/materials/material_property.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/databanks/public_databank.h"
#include "core/properties/state/stream_state.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core/run/step_geometry_blocks.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "input/exchange_items.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using test::Entry;
using test::Item;

constexpr int64_t O = EXCH_CODE_OPTIONS;
constexpr int64_t G = EXCH_CODE_GEOMETRY;
constexpr int64_t P = EXCH_CODE_PROCESS;
constexpr int64_t T = EXCH_CODE_TUBE_TYPES;

constexpr double KG_PER_H = 0.000277778;  // the deck's factor of its mass-flow unit
constexpr int64_t SINGLE_PHASE_APPLICATION = 103;  // the warning every single-phase case gets
// The example gives tube and fin conductivities and densities without material codes: the default
// materials' own values are used, and each given value is noted (MATERIAL_VALUE_NOT_USED).

class InputCheck : public CoreTest {
protected:
    int64_t status = 0;

    // The forced-draught water cooler of the examples, as an import leaves it in the exchange
    // block: cooling water in the tubes from 70 to 50 deg C at 5 bar, 25000 kg/h; air at 30 deg C.
    void import_example_cooler(const std::string& from = "", const std::string& to = "") {
        import_example("forced_draught_water_cooler_si.wyi", from, to);
    }
    void import_example(const std::string& name, const std::string& from = "", const std::string& to = "") {
        std::ifstream in(std::string(WYMO_EXAMPLES) + "/" + name);
        ASSERT_TRUE(in) << "example deck";
        std::stringstream text;
        text << in.rdbuf();
        std::string deck = text.str();
        if (!from.empty()) {
            const std::size_t at = deck.find(from);
            ASSERT_NE(at, std::string::npos) << from;
            deck.replace(at, from.size(), to);
        }
        TextDeckSource source(deck);
        int64_t run_status = 2, data_set_word = 0, restart_word = 2;
        IMPORT_INPUT_DECK(c, run_status, data_set_word, restart_word, source);
        ASSERT_EQ(run_status, 2);
    }
    void check() { CHECK_INPUT_DATA(c, status); }
    std::vector<Entry> entries() const { return test::check_entries(c); }
};


// Every status below is worked from the item tables of the section checks for this deck: given
// and inside the normal range 4; a missing item with a preset default 2 (a real) or 3 (a code);
// a missing item the calculation finds 1; a tube-type item given on the bundle 4 + 200.
TEST_F(InputCheck, ExampleCoolerIsAcceptedWithTheStatusesAHandCheckExpects) {
    import_example_cooler();
    check();
    EXPECT_EQ(status, 2);
    EXPECT_EQ(c.CHECK_COUNTERS.errors, 0);
    EXPECT_EQ(entries(), (std::vector<Entry>{{SINGLE_PHASE_APPLICATION, 0, 0, 0},
                                             {MATERIAL_VALUE_NOT_USED, 141, 2, 0},
                                             {MATERIAL_VALUE_NOT_USED, 141, 3, 0},
                                             {MATERIAL_VALUE_NOT_USED, 141, 5, 1},
                                             {MATERIAL_VALUE_NOT_USED, 141, 6, 1}}));  // a warning keeps status 2

    struct Row {
        Item item;
        int64_t status;
        double value;
        const char* why;
    };
    const Row rows[] = {
        {{G, 109, 1}, 4, 160.0, "tubes per bundle, given, inside 1..20000"},
        {{P, 204, 3}, 4, 5.0e5, "tube-side inlet pressure, 5 bar given"},
        {{P, 251, 1}, 4, 303.15, "x-side inlet temperature, 30 deg C given"},
        {{G, 105, 5}, 3, 0.0, "tube-side flow direction, code default 0"},
        {{O, 20, 4}, 4, 2.0, "x-side radiation, 2 (off) given"},
        {{G, 103, 4}, 2, 0.0, "pass plate K-factor, default 0"},
        {{G, 106, 6}, 2, 0.025, "tube support width, metric default 25 mm"},
        {{P, 285, 5}, 2, 15.0, "largest nozzle pressure loss, default 15 %"},
        {{O, 30, 1}, 2, 2.88e7, "period of operation, default 28 800 000 s"},
        {{P, 270, 2}, 2, 5.0e4, "allowed drop: max(min(0.1 x 5 bar, 25 kPa), estimated 0.5 bar)"},
        {{P, 245, 4}, 2, 200.0, "x-side drop: min(200 Pa, half the 1.01325 bar inlet)"},
        {{P, 252, 1}, 1, MISSING_VALUE, "x-side outlet temperature, found by the simulation"},
        {{P, 205, 1}, 1, MISSING_VALUE, "heat load, found by the simulation"},
        {{T, 126, 3, 1}, 2, 0.0021082, "tube wall of type 1 from the diameters: (25.4 - 21.1836) / 2 mm"},
        {{T, 110, 2, 1}, 4, 0.0254, "tube outside diameter of type 1, given on it and on the bundle item alike"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(test::item_status(c, r.item), r.status);
        EXPECT_NEAR(test::item_value(c, r.item), r.value, 1e-9 * std::abs(r.value) + 1e-22);
    }
    EXPECT_EQ(c.CHECKED_INPUT.CHK_BUNDLE_CODES(9), 160);
    EXPECT_DOUBLE_EQ(c.CHECKED_INPUT.CHK_TUBESIDE(4), 5.0e4);
}

// Missing tubes per bundle is a required item missing. The later sections run all the same:
// the fouling, the process and the design limits (the last section) still fill their values.
// The note on a value that the material code overrides names the material's own value: carbon
// steel tubes and aluminium 1060 fins (the defaults), and a header density given with the default
// header material (carbon steel). Published values: carbon steel 7850 kg/m3; aluminium 1060
// 2705 kg/m3 and 234 W/m K (its handbook value near room temperature, which the library holds
// flat to well above 50 C), each to 0.2 %. A conductivity is named at the mean of the inlet
// temperatures, (70 + 30) / 2 = 50 C here; a density at 25 C, where the weights take it.
TEST_F(InputCheck, MaterialValueNoteNamesTheMaterialsOwnValueAndWhereItWasTaken) {
    import_example_cooler("141 * 45 7850 * 205 2700", "141 * 45 7850 * 205 2700\n142 * * * * 7000");
    check();
    EXPECT_EQ(status, 2);
    // Carbon steel's conductivity falls with temperature: the note gives the look-up that the run
    // makes at the temperature named, which differs from the one at 25 C.
    double k_50 = 0.0, k_25 = 0.0;
    MATERIAL_PROPERTY(c, MATERIAL_CONDUCTIVITY, MATERIAL_UNITS_PURE_SI, 1, 323.15, k_50);
    MATERIAL_PROPERTY(c, MATERIAL_CONDUCTIVITY, MATERIAL_UNITS_PURE_SI, 1, 298.15, k_25);
    EXPECT_GT(k_25 - k_50, 0.5);
    struct Row {
        Item item;
        double given, own, temperature;  // SI; temperature 0: none named
        const char* why;
    };
    const Row rows[] = {
        {{G, 141, 2}, 45.0, k_50, 323.15, "tube conductivity, carbon steel, at 50 C"},
        {{G, 141, 3}, 7850.0, 7850.0, 0.0, "tube density, carbon steel"},
        {{T, 141, 5, 1}, 205.0, 234.0, 323.15, "fin conductivity, aluminium 1060, at 50 C"},
        {{T, 141, 6, 1}, 2700.0, 2705.0, 0.0, "fin density, aluminium 1060"},
        {{G, 142, 5}, 7000.0, 7850.0, 0.0, "header density, carbon steel"}};
    const CheckMessageList& L = c.CHECK_MESSAGE_LIST;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        int64_t n = 1;
        while (n <= L.count && !(L.record(n) == r.item.record && L.field(n) == r.item.field &&
                                 L.case_index(n) == r.item.case_index))
            ++n;
        ASSERT_LE(n, L.count) << "no entry on the item";
        EXPECT_EQ(L.code(n), MATERIAL_VALUE_NOT_USED);
        EXPECT_EQ(L.severity(n), 3) << "a note: the case runs as asked";
        EXPECT_DOUBLE_EQ(L.values(1, n), r.given);
        EXPECT_NEAR(L.values(2, n) / r.own, 1.0, 0.002);
        EXPECT_NEAR(L.values(3, n), r.temperature, 1.0e-9);
        EXPECT_EQ(L.unit_kinds(3, n), r.temperature > 0.0 ? IK_TEMPERATURE : 0);
    }
}

TEST_F(InputCheck, MissingRequiredItemIsFatalAndTheLaterSectionsStillRun) {
    import_example_cooler();
    test::give(c, test::geometry(109, 1), MISSING_VALUE);
    check();
    EXPECT_EQ(status, 1);
    EXPECT_GE(c.CHECK_COUNTERS.errors, 1);
    int64_t required_missing = 0;
    for (const Entry& e : entries()) required_missing += e.code == CHECK_REQUIRED_MISSING;
    EXPECT_EQ(required_missing, 1);  // reaches the host as message 8003
    EXPECT_EQ(test::entry_code(c, test::geometry(109, 1)), CHECK_REQUIRED_MISSING);
    EXPECT_EQ(test::item_status(c, test::geometry(109, 1)), 9);

    EXPECT_DOUBLE_EQ(c.CHECKED_INPUT.CHK_FOULING(1), 0.00018);
    EXPECT_NEAR(c.CHECKED_INPUT.CHK_TUBESIDE(1), KG_PER_H * 25000.0, 1e-9);
    EXPECT_DOUBLE_EQ(c.CHECKED_INPUT.CHK_LIMITS(17), 2.88e7);
}

// A check run rebuilds its results from the exchange block alone. A default written back with
// status 2 or 3 is missing again the next time and defaulted again; one written back with a
// source is an input the next time and is checked as one. The tube outside diameter taken from
// the bundle item is shown without a source (2): the bundle item, which the host gave, carries it. Either way the list and the checked input come out the same.
TEST_F(InputCheck, TwoRunsOnTheSameValuesGiveTheSameListAndCheckedInput) {
    import_example_cooler();
    const Item tube_od{T, 110, 2, 1};
    test::give(c, tube_od, MISSING_VALUE);  // given on the bundle item only

    check();
    ASSERT_EQ(status, 2);
    const std::vector<Entry> first_list = entries();
    const auto first_input = std::make_unique<CHECKED_INPUT>(c.CHECKED_INPUT);
    EXPECT_EQ(test::item_status(c, tube_od), 2);
    EXPECT_DOUBLE_EQ(test::item_value(c, tube_od), 0.0254);
    EXPECT_EQ(test::item_status(c, test::geometry(103, 4)), 2);
    EXPECT_EQ(test::item_status(c, test::geometry(105, 5)), 3);

    check();
    EXPECT_EQ(status, 2);
    EXPECT_EQ(entries(), first_list);
    EXPECT_EQ(std::memcmp(first_input.get(), &c.CHECKED_INPUT, sizeof(CHECKED_INPUT)), 0);
    EXPECT_EQ(test::item_status(c, tube_od), 2);
    EXPECT_EQ(test::item_status(c, test::geometry(103, 4)), 2);
    EXPECT_EQ(test::item_status(c, test::geometry(105, 5)), 3);
}

// Nothing of an earlier check survives: not its entries and counters, not the counts of the
// numbered messages, not the step work area of its correlations.
TEST_F(InputCheck, EveryCheckStartsFromNothingOfTheLast) {
    import_example_cooler();
    for (int64_t i = 0; i < 3; ++i)
        ADD_CHECK_MESSAGE(c, {.severity = CHECK_ERROR, .code = CHECK_REQUIRED_MISSING, .record = 109, .field = 1},
                          c.CHECK_COUNTERS);
    c.CHECK_COUNTERS.warnings = 7;
    COUNT_MESSAGE(c, 3502);
    STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    g.real_vector_1.fill(1.5);
    g.real_vector_6.fill(2.5);
    g.integer_vector_1.fill(3);
    g.integer_vector_6.fill(4);

    check();
    EXPECT_EQ(status, 2);
    EXPECT_EQ(entries(), (std::vector<Entry>{{SINGLE_PHASE_APPLICATION, 0, 0, 0},
                                             {MATERIAL_VALUE_NOT_USED, 141, 2, 0},
                                             {MATERIAL_VALUE_NOT_USED, 141, 3, 0},
                                             {MATERIAL_VALUE_NOT_USED, 141, 5, 1},
                                             {MATERIAL_VALUE_NOT_USED, 141, 6, 1}}));
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.errors, 0);
    EXPECT_EQ(c.CHECK_COUNTERS.errors, 0);
    EXPECT_EQ(c.CHECK_COUNTERS.warnings, 1);
    EXPECT_EQ(c.OCCURRENCE_COUNTS.count(message_ordinal(3502)), 0);

    // Six pairs of a real and an integer vector: 214 reals to the marker, 29 integers to 0.
    int64_t reals = 0, integers = 0;
    auto count_vector = [&](const auto& v, auto reset) {
        for (int64_t i = 1; i <= static_cast<int64_t>(v.size()); ++i) {
            EXPECT_EQ(v(i), reset);
            if constexpr (std::is_same_v<decltype(reset), double>)
                ++reals;
            else
                ++integers;
        }
    };
    count_vector(g.real_vector_1, MISSING_VALUE);
    count_vector(g.integer_vector_1, int64_t{0});
    count_vector(g.real_vector_2, MISSING_VALUE);
    count_vector(g.integer_vector_2, int64_t{0});
    count_vector(g.real_vector_3, MISSING_VALUE);
    count_vector(g.integer_vector_3, int64_t{0});
    count_vector(g.real_vector_4, MISSING_VALUE);
    count_vector(g.integer_vector_4, int64_t{0});
    count_vector(g.real_vector_5, MISSING_VALUE);
    count_vector(g.integer_vector_5, int64_t{0});
    count_vector(g.real_vector_6, MISSING_VALUE);
    count_vector(g.integer_vector_6, int64_t{0});
    EXPECT_EQ(reals, 25 + 7 + 10 + 10 + 3 + 159);
    EXPECT_EQ(integers, 9 + 3 + 4 + 2 + 4 + 7);
    EXPECT_EQ(static_cast<std::size_t>(reals + integers) * 8, sizeof(g));
}

// The checked example reaches the calculation blocks; each value worked by hand from the deck.
TEST_F(InputCheck, CheckedExampleReachesTheCalculationBlocks) {
    import_example_cooler();
    check();
    ASSERT_EQ(status, 2);
    PREPARE_CALC_INPUT(c, c.deck_arrays.DTGM);

    EXPECT_NEAR(c.UTSINL.GFTSIU, KG_PER_H * 25000.0, 1e-9);  // one bay, one bundle, one circuit
    EXPECT_NEAR(c.UTSOUT.PSTSOU, 5.0e5 - 0.5e5, 1e-6);      // inlet less the estimated drop
    EXPECT_NEAR(c.QGTUBE.DDTUWQ(1), 0.5 * (0.0254 - 0.0211836), 1e-12);
    EXPECT_NEAR(c.QGTUBE.ZDTUEQ, 6.096, 1e-12);
    EXPECT_EQ(c.QTHEAT.JFDTSQ, 1);                          // horizontal tubes
    EXPECT_EQ(c.QGUNIT.NFABYQ, 2);
    EXPECT_EQ(c.QGUNIT.JSHFAQ, 2);                          // no A-frame
    EXPECT_EQ(c.QCNTRL.JPHTSQ, 1);                          // a liquid
    EXPECT_EQ(c.UTSINL.XGTSIU, 0.0);
    EXPECT_EQ(c.QGBUND.NTUBNQ, 160);
    EXPECT_EQ(c.QGBUND.NTURWQ, 4);
    EXPECT_EQ(IS_GIVEN(c.CHECK_MESSAGE_LIST.values(1, 0)), 0);  // no x-side outlet given
    for (int64_t i = 1; i <= 6; ++i)
        for (int64_t r = 1; r <= 67; ++r) ASSERT_EQ(c.deck_arrays.DTGM(i, r), MISSING_VALUE);
}

// A check without errors sets up the property package: the cooling water becomes the
// package's stream 1, liquid only, and its curve reads back the deck's enthalpy at 60 deg C.
TEST_F(InputCheck, CheckedExampleSetsUpTheTubeSideProperties) {
    import_example_cooler();
    check();
    ASSERT_EQ(status, 2);
    EXPECT_EQ(c.CHECK_COUNTERS.warnings, 1);  // the single-phase application's alone
    EXPECT_EQ(c.CHECKED_INPUT.CHK_STREAM_CODES(6, 1), 1);  // liquid only
    EXPECT_EQ(c.CHECKED_INPUT.CHK_STREAM_CODES(6, 2), 0);  // air: no package stream
    double T = 333.15, h = 0.0, x = 0.0, dTdh = 0.0;
    STREAM_FLASH(c, 1, 0, 1, 5.0e5, T, h, x, dTdh);
    EXPECT_NEAR(h, 251.1e3, 1e-4 * 251.1e3);
    EXPECT_EQ(x, 0.0);
}

// Phase separation in the headers (item 20.3 = 3) with a liquid in the tubes: the property
// set-up turns it to 2 with one more warning, and the check still passes.
TEST_F(InputCheck, PhaseSeparationWithoutTwoPhaseFlowIsTurnedOff) {
    import_example_cooler();
    test::give(c, Item{O, 20, 3}, 3.0);
    check();
    EXPECT_EQ(status, 2);
    EXPECT_EQ(c.CHECK_COUNTERS.errors, 0);
    EXPECT_EQ(c.CHECK_COUNTERS.warnings, 2);
    EXPECT_EQ(c.CHECKED_INPUT.CHK_OPTION_CODES(6), 2);
}

// The cooling water named as one databank component with no databank behind the interface: the
// package's P33 (entry 831) and fatal note, and a clean failed check.
TEST_F(InputCheck, DatabankComponentWithoutADatabankFailsTheCheck) {
    import_example_cooler("302 1 0 0 1", "302 1 1 0 3 7");
    check();
    EXPECT_EQ(status, 1);
    int64_t p33 = 0, fatal_note = 0;
    for (const Entry& e : entries()) {
        p33 += e.code == 831;
        fatal_note += e.code == 835;
    }
    EXPECT_EQ(p33, 1);
    EXPECT_EQ(fatal_note, 1);
}

// The example gas cooler: a natural gas of six databank components in the tubes, cooled from 110
// to 45 deg C at 30 bar. With the public databank behind the interface the package builds its
// curve and the check passes (its warnings are those of components used above their critical
// temperature); without a databank every component is a P33 and the package ends.
TEST_F(InputCheck, NaturalGasOfDatabankComponentsChecksWithThePublicDatabank) {
    c.component_databank.databank = std::make_unique<PublicComponentDatabank>();
    import_example("natural_gas_cooler_si.wyi");
    check();
    EXPECT_EQ(status, 2);
    EXPECT_EQ(c.CHECK_COUNTERS.errors, 0);
    int64_t package_errors = 0;
    for (const Entry& e : entries()) package_errors += e.code == 831 || e.code == 835;
    EXPECT_EQ(package_errors, 0);
    EXPECT_EQ(c.CHECKED_INPUT.CHK_STREAM_CODES(6, 1), 3);  // a stream with a two-phase region
    double T = 318.15, h = 0.0, x = 0.0, dTdh = 0.0;  // the outlet, above the dew point
    STREAM_FLASH(c, 1, 0, 1, 30.0e5, T, h, x, dTdh);
    EXPECT_EQ(x, 1.0);
}

TEST_F(InputCheck, NaturalGasOfDatabankComponentsFailsWithoutADatabank) {
    import_example("natural_gas_cooler_si.wyi");
    check();
    EXPECT_EQ(status, 1);
    int64_t p33 = 0, fatal_note = 0;
    for (const Entry& e : entries()) {
        p33 += e.code == 831 && e.record == 33;
        fatal_note += e.code == 835;
    }
    EXPECT_EQ(p33, 6);  // one for each component
    EXPECT_EQ(fatal_note, 1);
}

// Bad property data fail the check through the package: entry 2 (host message 8002) for the
// viscosity below its permitted range, and the package's fatal note.
TEST_F(InputCheck, BadPropertyDataFailTheCheck) {
    import_example_cooler();
    c.PROPERTY_SET_RECORDS(1, 16, 1) = 1.0e-11;  // the first liquid viscosity (value 91), Pa s
    check();
    EXPECT_EQ(status, 1);
    int64_t permitted = 0, fatal_note = 0;
    for (const Entry& e : entries()) {
        permitted += e.code == 2;
        fatal_note += e.code == 835;
    }
    EXPECT_EQ(permitted, 1);
    EXPECT_EQ(fatal_note, 1);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
