// The example decks' cooling-water data set taken through the property input checks in the order
// the intake runs them: working tables, gathering, T-h-x check, then each table line through the
// table check into the ordered SI curve and tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <tuple>
#include <fstream>
#include <sstream>
#include <string>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/input/deck_import.h"
#include "core/input/deck_reader.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/checks/property_table_check.h"
#include "core/properties/checks/thx_checks.h"
#include "core/properties/intake/property_lines.h"
#include "core/properties/intake/stream_input_gathering.h"
#include "core/properties/records/property_work_tables.h"
#include "core/run/message_blocks.h"
#include "properties/property_check_fixture.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// One row of the table checks of a data set, as the intake gives them.
struct TableLine {
    int64_t line, kind, mode, row;  // row of the ordered table (0: the curve record)
    double pmin, emin, emax, pmax;
};

class IntakeOrder : public PropertyCheckTest {
protected:
    COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;

    // The property lines of the deck stored as the deck reader hands them over, in the deck's
    // own units.
    void store_property_lines(const std::string& deck) {
        PropertyCheckTest::store_property_lines(deck, status);
        status = {};
    }

    // The intake's checks of the table data sets of every stream.
    void run_checks() {
        RESET_PROPERTY_WORK_TABLES(c);
        COPY_PROPERTY_EXCHANGE_TABLES(c, 1);
        const FArray<int64_t, PACKAGE_DATA_SETS>& units = c.PROPERTY_EXCHANGE_CONTROL.SET_UNIT_SET;
        FArray<double, PACKAGE_STREAMS> pressures;
        pressures.fill(5.0e5);
        GATHER_STREAM_PROPERTY_INPUT(c, context, units, pressures, status);
        for (int64_t stream = 1; stream <= g.INPUT_STREAM_COUNT; ++stream) {
            if (g.INPUT_VLE_COMPONENT_COUNT(stream) > 0 || g.INPUT_FIRST_SET(stream) == 0) continue;
            int64_t count = 0;
            for (int64_t s = g.INPUT_FIRST_SET(stream); s <= g.INPUT_LAST_SET(stream); ++s) {
                if (g.INPUT_SET_SLOT(s) == 0) continue;
                context.unit_set = units(s);
                CHECK_THX_CURVE(c, stream, ++count, s, status);
                if (g.THX_POINT_COUNT(s) == 0) continue;
                check_tables(stream, count, s);
            }
        }
    }

    void check_tables(int64_t stream, int64_t count, int64_t s) {
        const bool liquid = g.THX_PHASE_LAST_POINT(1, s) > 0, vapour = g.THX_PHASE_LAST_POINT(2, s) > 0;
        const double a = liquid ? 0 : 1, b = vapour ? 1 : 0;
        const bool enthalpies = g.INPUT_HEAT_LOAD_MODE(stream) == 0 &&
                                (g.THX_ENTHALPY_POINT_COUNT(s) != 0 || g.THX_PHASE_CODE(s) == 2);
        const TableLine curve[] = {{321, 1, 3, 1, 1, 20, 1500, 10000},
                                   {322, 9, 3, 2, -1e9, -2e7, 2e7, 1e9},
                                   {323, 0, liquid && vapour ? 3 : -3, 3, a, a, b, b}};
        const TableLine liquid_lines[] = {{311, 1, 3, 1, 1, 20, 1500, 10000},     {312, 3, 3, 2, 10, 200, 3000, 20000},
                                          {313, 4, 3, 3, 0.1, 500, 30000, 1e5},   {314, 5, 3, 4, 1e-7, 1e-5, 1, 99999},
                                          {315, 6, 3, 5, 1e-4, 0.02, 2, 200},     {316, 7, -3, 6, 0, 1e-4, 0.1, 10}};
        const TableLine vapour_lines[] = {{331, 1, 3, 1, 1, 20, 1500, 10000},    {332, 3, 3, 2, 1e-6, 1e-3, 1000, 10000},
                                          {333, 4, 3, 3, 0.1, 400, 30000, 1e5},  {334, 5, 3, 4, 1e-8, 1e-6, 1e-3, 0.01},
                                          {335, 6, 3, 5, 1e-4, 5e-3, 2, 20}};
        const auto run = [&](const TableLine& t, ArrayRef<double> result) {
            CHECK_PROPERTY_TABLE(c, context, t.line, stream, count, t.kind, t.mode, result, t.pmin, t.emin, t.emax,
                                 t.pmax, status);
        };
        for (const TableLine& t : curve)
            if (t.line != 322 || enthalpies) run(t, g.THX_CURVE.at(1, t.row, s));
        if (liquid)
            for (const TableLine& t : liquid_lines) run(t, g.THX_LIQUID_TABLE.at(1, t.row, s));
        if (vapour)
            for (const TableLine& t : vapour_lines) run(t, g.THX_VAPOUR_TABLE.at(1, t.row, s));
    }
};


// Both example decks, their property lines in the deck's units (SI deck: deg C, kJ/kg, cP; British
// deck: deg F, Btu/lb, lb/ft3) and the SI deck imported (pure SI), end in the same ordered SI
// curve and liquid table: the SI deck's numbers converted by hand (deg C + 273.15, kJ x 1000,
// cP / 1000, dyne/cm / 1000). The British deck's five and six digits bound the tolerance.
struct DeckRoute {
    const char* name;
    const char* deck;
    bool imported;
};
// A case prints as its name in test listings and failures, not as raw bytes.
void PrintTo(const DeckRoute& route, std::ostream* os) { *os << route.name; }

class ExampleDeckIntake : public IntakeOrder, public ::testing::WithParamInterface<DeckRoute> {};

TEST_P(ExampleDeckIntake, ReachesTheOrderedSiTables) {
    const double T[] = {40, 50, 60, 70, 80, 90, 100};
    const double h[] = {167.5, 209.3, 251.1, 293.0, 334.9, 376.9, 419.1};
    const double rho[] = {992.2, 988.0, 983.2, 977.8, 971.8, 965.3, 958.4};
    const double cp[] = {4.179, 4.181, 4.185, 4.190, 4.197, 4.205, 4.216};
    const double mu[] = {0.653, 0.547, 0.466, 0.404, 0.354, 0.315, 0.282};
    const double k[] = {0.631, 0.640, 0.650, 0.659, 0.667, 0.673, 0.679};
    const double sigma[] = {69.6, 67.9, 66.2, 64.4, 62.6, 60.8, 58.9};
    route(true);
    const std::string deck = read_example(GetParam().deck);
    if (GetParam().imported) {
        int64_t run_status = 2, data_set = 0, restart = 2;
        TextDeckSource source(deck);
        IMPORT_INPUT_DECK(c, run_status, data_set, restart, source);
        ASSERT_EQ(c.PROPERTY_EXCHANGE_CONTROL.SET_UNIT_SET(1), 0);
    } else {
        store_property_lines(deck);
        ASSERT_NE(c.PROPERTY_EXCHANGE_CONTROL.SET_UNIT_SET(1), 0);
    }
    const int64_t entries_before = c.CHECK_MESSAGE_LIST.count;  // the import's own notes
    run_checks();

    EXPECT_EQ(status.errors, 0);
    EXPECT_EQ(status.warnings, 0);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.count, entries_before);
    EXPECT_EQ(g.INPUT_STREAM_COUNT, 1);
    EXPECT_NEAR(g.INPUT_SET_PRESSURE(1), 5.0e5, 5.0);
    EXPECT_NEAR(g.INPUT_MOL_WEIGHT(1), 18.015, 1e-9);
    EXPECT_EQ(g.THX_PHASE_CODE(1), 0);
    ASSERT_EQ(g.THX_POINT_COUNT(1), 7);
    const auto near = [](double got, double want) { EXPECT_NEAR(got, want, 2e-5 * std::abs(want)); };
    for (int64_t i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        near(g.THX_CURVE_TEMPERATURE(i, 1), T[i - 1] + 273.15);
        near(g.THX_CURVE_ENTHALPY(i, 1), h[i - 1] * 1000);
        EXPECT_EQ(g.THX_CURVE_QUALITY(i, 1), 0.0);
        near(g.THX_LIQUID_TABLE(i, 1, 1), T[i - 1] + 273.15);
        near(g.THX_LIQUID_TABLE(i, 2, 1), rho[i - 1]);
        near(g.THX_LIQUID_TABLE(i, 3, 1), cp[i - 1] * 1000);
        near(g.THX_LIQUID_TABLE(i, 4, 1), mu[i - 1] / 1000);
        near(g.THX_LIQUID_TABLE(i, 5, 1), k[i - 1]);
        near(g.THX_LIQUID_TABLE(i, 6, 1), sigma[i - 1] / 1000);
    }
}

INSTANTIATE_TEST_SUITE_P(Routes, ExampleDeckIntake,
                         ::testing::Values(DeckRoute{"SiDeckUnits", "forced_draught_water_cooler_si.wyi", false},
                                           DeckRoute{"BritishDeckUnits", "forced_draught_water_cooler_british.wyi", false},
                                           DeckRoute{"SiDeckImported", "forced_draught_water_cooler_si.wyi", true}),
                         [](const ::testing::TestParamInfo<DeckRoute>& info) { return std::string(info.param.name); });

// Every bad item of the SI deck's set, one per case, gives its printed P message with routing
// off and its check entry (reaching the host as 8000 + code) with routing on.
struct BadItem {
    const char* name;
    const char* head;         // the deck line replaced
    const char* replacement;  // empty: the line is left out
    int64_t code, line, item;  // the last entry of the code
    const char* text;          // how the printed message starts
};
void PrintTo(const BadItem& item, std::ostream* os) { *os << item.name; }

class BadItemIntake : public IntakeOrder, public ::testing::WithParamInterface<std::tuple<BadItem, bool>> {};

TEST_P(BadItemIntake, GivesItsMessage) {
    // Named, not a structured binding: clang 14 cannot capture a binding in the lambda below.
    const BadItem& k = std::get<0>(GetParam());
    const bool routed = std::get<1>(GetParam());
    route(routed);
    store_property_lines(with_line(read_example("forced_draught_water_cooler_si.wyi"), k.head, k.replacement));
    run_checks();
    EXPECT_GT(status.errors + status.warnings, 0);
    const TextLines text = written(FIRST);
    if (routed) {
        EXPECT_TRUE(text.empty());
        const int64_t e = last_entry(k.code);
        ASSERT_GT(e, 0);
        EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(e), k.line);
        EXPECT_EQ(c.CHECK_MESSAGE_LIST.field(e), k.item);
    } else {
        EXPECT_EQ(c.CHECK_MESSAGE_LIST.count, 0);
        EXPECT_TRUE(std::any_of(text.begin(), text.end(), [&](const std::string& l) { return l.rfind(k.text, 0) == 0; }))
            << k.text;
    }
}

const BadItem BAD_ITEMS[] = {
    {"DensityBelowPermitted", "312 ", "312 5.0 988.0 983.2 977.8 971.8 965.3 958.4", 2, 312, 1,
     " *** ERROR P2 ***  Stream 1 item 312.1"},
    {"SpecificHeatAboveExpected", "313 ", "313 50 4.181 4.185 4.190 4.197 4.205 4.216", 1, 313, 1,
     " ** WARNING P11 *  Stream 1 item 313.1"},
    {"ConductivityZero", "315 ", "315 0 0.640 0.650 0.659 0.667 0.673 0.679", 2, 315, 1,
     " *** ERROR P2 ***  Stream 1 item 315.1"},
    {"ViscosityOmitted", "314 ", "", 3, 314, 7, " *** ERROR P1 ***  Stream 1 item 314.1"},
    {"EnthalpyAboveExpected", "322 ", "322 167.5 209.3 251.1 293.0 334.9 376.9 41900", 1, 322, 7,
     " ** WARNING P11 *  Stream 1 item 322.1"},
    {"PhaseIndicatorAbovePermitted", "302 ", "302 1 0 5 1", 2, 302, 3, " *** ERROR P2 ***  Stream 1 item 302.3"},
    {"PressureBelowPermitted", "303 ", "303 0.0000001 * 18.015 40 100", 2, 303, 1,
     " *** ERROR P2 ***  Stream 1 item 303.1"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadItemIntake, ::testing::Combine(::testing::ValuesIn(BAD_ITEMS), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<BadItem, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Routed" : "Printed");
                         });

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
