// The example decks' cooling-water set through the intake and the data-set set-up, as a run
// takes it, and the intake's own rejections on variants of it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/databanks/public_databank.h"
#include "core/properties/intake/property_intake.h"
#include "core/properties/intake/property_lines.h"
#include "core/properties/intake/stream_data_sets.h"
#include "core/run/message_blocks.h"
#include "properties/property_check_fixture.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class DeckIntake : public PropertyCheckTest {
protected:
    void intake(const std::string& deck) {
        store(deck);
        read();
    }
    // The deck's property lines (300-499) as the deck reader hands them over.
    void store(const std::string& deck) {
        store_property_lines(deck, status);
        status = {};
    }
    void read() {
        FArray<double, PACKAGE_STREAMS> pressures;
        pressures.fill(5.0e5);
        READ_PROPERTY_INPUT_SETS(c, context, c.PROPERTY_EXCHANGE_CONTROL.SET_UNIT_SET, pressures, status);
    }
    void check_components() {
        CHECK_STREAM_COMPONENT_ITEMS(c, context, c.PROPERTY_EXCHANGE_CONTROL.SET_UNIT_SET, 300.0, 2000.0, status);
    }
    void set_up_streams() {
        FArray<double, PACKAGE_COMPONENTS> none{};
        for (int64_t I = 1; I <= g.INPUT_STREAM_COUNT; ++I) SETUP_STREAM_DATA_SETS(c, context, I, 0, none.flat(), status);
    }
    COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
};

class ExampleDataSet : public DeckIntake, public ::testing::WithParamInterface<const char*> {};

TEST_P(ExampleDataSet, SameSiDataSetFromEitherDeck) {
    route(true);
    intake(read_example(GetParam()));
    check_components();
    set_up_streams();
    EXPECT_EQ(status.errors, 0);
    EXPECT_EQ(status.warnings, 0);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.count, 0);
    const STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    const DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    EXPECT_EQ(ix.STREAM_FIRST_SET(1), 1);
    EXPECT_EQ(ix.SET_LIQUID_POINT_COUNT(1), 7);
    EXPECT_EQ(ix.CURVE_POINT_COUNT(1), 7);
    EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(1), 0);
    EXPECT_NEAR(d.SET_PRESSURE(1), 5.0e5, 5e-5 * 5.0e5);
    EXPECT_NEAR(ix.STREAM_MOL_WEIGHT(1), 18.015, 1e-4 * 18.015);
    // The deck's limits 40 and 100 deg C.
    EXPECT_NEAR(c.STREAM_COMPONENT_DEFINITIONS.SET_TEMPERATURE_RANGE(1, 1), 313.15, 1e-4 * 313.15);
    EXPECT_NEAR(c.STREAM_COMPONENT_DEFINITIONS.SET_TEMPERATURE_RANGE(2, 1), 373.15, 1e-4 * 373.15);
    const double h[] = {167.5, 209.3, 251.1, 293.0, 334.9, 376.9, 419.1};
    for (int64_t k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(d.CURVE_TEMPERATURE(k, 1), 303.15 + 10.0 * k, 1e-4 * 373.15);
        EXPECT_NEAR(d.CURVE_ENTHALPY(k, 1), 1000.0 * h[k - 1], 1e-4 * 1000.0 * h[k - 1]);
        EXPECT_EQ(d.CURVE_QUALITY(k, 1), 0.0);
        EXPECT_NEAR(d.SET_LIQUID_TABLE(k, 1, 1), 303.15 + 10.0 * k, 1e-4 * 373.15);
    }
}

INSTANTIATE_TEST_SUITE_P(Decks, ExampleDataSet,
                         ::testing::Values("forced_draught_water_cooler_si.wyi", "forced_draught_water_cooler_british.wyi"));

// Enthalpies 0, 0.5 and 1000 J/kg over 313.15, 313.1505 and 323.15 K: the first pair rises by
// less than 1 J/kg and the set gets P18 once.
TEST_F(DeckIntake, EnthalpyThatDoesNotRiseIsP18Once) {
    const std::string deck = read_example("forced_draught_water_cooler_si.wyi");
    std::string d = with_line(deck, "311 ", "311 40 40.0005 50");
    for (const char* l : {"312 992.2 992.2 988.0", "313 4.179 4.179 4.181", "314 0.653 0.653 0.547",
                          "315 0.631 0.631 0.640", "316 69.6 69.6 67.9"})
        d = with_line(d, std::string(l, 4), l);
    d = with_line(d, "321 ", "321 40 40.0005 50");
    d = with_line(d, "322 ", "322 0 0.0005 1");
    d = with_line(d, "323 ", "323 0 0 0");
    route(false);
    intake(d);
    EXPECT_EQ(status.errors, 1);
    const TextLines text = written(FIRST);
    int64_t p18 = 0;
    for (const std::string& l : text) p18 += l.find("P18") != std::string::npos ? 1 : 0;
    EXPECT_EQ(p18, 1);
}

// Without enthalpies the liquid curve is completed from the specific heats.
TEST_F(DeckIntake, CurveCompletedFromSpecificHeats) {
    intake(with_line(read_example("forced_draught_water_cooler_si.wyi"), "322 ", ""));
    EXPECT_EQ(status.errors, 0);
    ASSERT_EQ(g.THX_ENTHALPY_POINT_COUNT(1), 7);
    EXPECT_EQ(g.THX_CURVE_ENTHALPY(1, 1), 0.0);
    // 40 to 50 deg C with 4179 and 4181 J/(kg K): 10 x 4180 J/kg.
    EXPECT_NEAR(g.THX_CURVE_ENTHALPY(2, 1), 41800.0, 0.5);
    EXPECT_EQ(g.THX_CURVE_QUALITY(7, 1), 0.0);
}

// A power-law liquid: a consistency of 0 would give an apparent viscosity of 0, so it is refused
// as below its permitted minimum (error, entry 2 at line 318) where a positive one passes.
TEST_F(DeckIntake, PowerLawConsistencyMustBePositive) {
    const std::string deck = read_example("forced_draught_water_cooler_si.wyi");
    const std::string consistent = "316 69.6 67.9 66.2 64.4 62.6 60.8 58.9\n319 0.8 0.8 0.8 0.8 0.8 0.8 0.8\n";
    route(true);
    intake(with_line(deck, "316 ", consistent + "318 0.5 0.5 0.5 0.5 0.5 0.5 0.5"));
    EXPECT_EQ(status.errors, 0);
    EXPECT_EQ(g.NON_NEWTONIAN_GIVEN(1), 1);
    EXPECT_EQ(entries(2), 0);
    // The given Newtonian viscosities stay; the power law only fills missing ones.
    EXPECT_NEAR(g.THX_LIQUID_TABLE(1, 4, 1), 0.653e-3, 1e-9);

    intake(with_line(deck, "316 ", consistent + "318 0.5 0 0.5 0.5 0.5 0.5 0.5"));
    EXPECT_EQ(status.errors, 1);
    const int64_t e = last_entry(2);
    ASSERT_GT(e, 0);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(e), 318);
}

// A stream named by one databank component (line 302 item 2) and no component data set: no table
// checks, and a component of its own, number 1 in the stream, with the stream's databank code.
TEST_F(DeckIntake, SingleDatabankComponentBecomesComponentOne) {
    route(true);
    const std::string deck = with_line(read_example("forced_draught_water_cooler_si.wyi"), "302 ", "302 1 1 0 3 7");
    intake(with_line(deck, "312 ", "312 5.0 988.0 983.2 977.8 971.8 965.3 958.4"));  // not checked
    EXPECT_EQ(entries(2), 0);
    EXPECT_EQ(g.THX_POINT_COUNT(1), 0);
    check_components();
    EXPECT_EQ(g.INPUT_STREAM_COMPONENT_RANGE(1, 1), 1);
    EXPECT_EQ(g.INPUT_STREAM_COMPONENT_RANGE(2, 1), 1);
    EXPECT_EQ(g.INPUT_COMPONENT_STREAM(1), 1);
    EXPECT_EQ(g.INPUT_COMPONENT_NUMBER(1), 1);
    EXPECT_EQ(g.INPUT_COMPONENT_BANK_CODE(1), 7);
    EXPECT_EQ(g.INPUT_STREAM_BANK_CODE(1), 7);
}

// The cooling water's enthalpies above 40 deg C (the deck's 322 line less 167.5 kJ/kg).
constexpr double RISE_KJ_PER_KG[] = {0.0, 41.8, 83.6, 125.5, 167.4, 209.4, 251.6};

int64_t lines_with(const TextLines& text, const std::string& part) {
    int64_t n = 0;
    for (const std::string& l : text) n += l.find(part) != std::string::npos ? 1 : 0;
    return n;
}

// Heat loads in place of enthalpies, for 36000 kg/h of water, in kW (the deck's units): package 5
// takes them from record column 10, which the host writes (in a deck, line 310 would switch the
// set to the point layout); package 0 with a flow takes them from line 322. Loads falling over
// rising temperatures become the rising curve h = -Q / F with note 827 naming the set and the
// stream; rising loads are taken as they stand, without a note. Either way the curve is complete
// and no P18 follows.
TEST_F(DeckIntake, HeatLoadsBecomeEnthalpiesRisingWithTemperature) {
    struct Row { int64_t package; double sign; int64_t notes; const char* why; };
    const Row rows[] = {{5, -1.0, 1, "package 5, loads falling"},
                        {5, 1.0, 0, "package 5, loads rising"},
                        {0, -1.0, 1, "package 0 with a flow, loads on line 322"}};
    // kg/h to kg/s with the package's own factor.
    const double F = 36000.0 * 0.000277778;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        std::string loads = "322";
        // Whole kW: a deck line holds 72 columns.
        for (double dh : RISE_KJ_PER_KG) loads += " " + std::to_string(std::lround(r.sign * dh * 10.0));
        std::string d = with_line(read_example("forced_draught_water_cooler_si.wyi"), "303 ",
                                  "303 5 36000 18.015 40 100\n304 * * " + std::to_string(r.package));
        d = with_line(d, "322 ", r.package == 0 ? loads : "");
        route(true);
        const int64_t notes_before = entries(827);
        store(d);
        if (r.package == 5)
            for (int64_t p = 1; p <= 7; ++p) c.STREAM_PROPERTY_RECORDS(p, 10, 1) = r.sign * RISE_KJ_PER_KG[p - 1] * 10.0;
        read();
        EXPECT_EQ(status.errors, 0);
        EXPECT_EQ(g.INPUT_HEAT_LOAD_MODE(1), r.package == 5 ? 1 : 2);
        ASSERT_EQ(g.THX_ENTHALPY_POINT_COUNT(1), 7);
        for (int64_t k = 1; k <= 7; ++k)
            EXPECT_NEAR(g.THX_CURVE_ENTHALPY(k, 1), RISE_KJ_PER_KG[k - 1] * 1e4 / F, 1e-6) << k;
        // A point without a load has no enthalpy, whatever the flow.
        EXPECT_EQ(IS_GIVEN(g.THX_CURVE_ENTHALPY(8, 1)), 0);
        EXPECT_EQ(entries(827) - notes_before, r.notes);
        if (r.notes == 1) {
            const int64_t e = last_entry(827);
            EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(e), 1);  // the set
            EXPECT_EQ(c.CHECK_MESSAGE_LIST.field(e), 1);   // the stream
        }
    }
}

// A power-law liquid given without viscosities: each point takes the apparent viscosity in a
// 10 mm tube at 1000 kg/(m2 s), in the Metzner-Reed form K ((3n + 1) / (4n))^n (8 V / D)^(n - 1)
// with V = G / rho, from its own consistency, index and density.
TEST_F(DeckIntake, PowerLawViscosityFilledWhereNoneGiven) {
    const double K[] = {0.5, 0.5, 0.4, 0.4, 0.3, 0.3, 0.2};
    const double n[] = {0.8, 0.8, 0.7, 0.7, 0.6, 0.6, 0.5};
    const double rho[] = {992.2, 988.0, 983.2, 977.8, 971.8, 965.3, 958.4};
    std::string d = with_line(read_example("forced_draught_water_cooler_si.wyi"), "314 ", "");
    // Lines 318 and 319 hold six points a line; the seventh is on the next row (letter A).
    d = with_line(d, "316 ", "316 69.6 67.9 66.2 64.4 62.6 60.8 58.9\n318 0.5 0.5 0.4 0.4 0.3 0.3\n318A 0.2\n"
                             "319 0.8 0.8 0.7 0.7 0.6 0.6\n319A 0.5");
    route(true);
    intake(d);
    EXPECT_EQ(status.errors, 0);
    ASSERT_EQ(g.NON_NEWTONIAN_GIVEN(1), 1);
    for (int64_t p = 1; p <= 7; ++p) {
        const double V = 1000.0 / rho[p - 1], m = n[p - 1];
        const double mu = K[p - 1] * std::pow((3 * m + 1) / (4 * m), m) * std::pow(8 * V / 0.01, m - 1);
        EXPECT_NEAR(g.THX_LIQUID_TABLE(p, 4, 1), mu, 1e-9 * mu) << p;
    }
}

// The phase compositions of a stream of two components (line 304 item 6), the fractions of
// the component records as the host gives them: checked point by point into the liquid
// compositions; a fraction above 1 is refused (error, entry at line 452) and marks the
// compositions as faulty (2). A stream of one component gets 1, 1 and 0 at point 1.
TEST_F(DeckIntake, PhaseCompositionsChecked) {
    struct Row { const char* count; const char* second; int64_t errors, given; const char* why; };
    const Row rows[] = {{"2", "352 0.1 0.1 0.1 0.1 0.1 0.1 0.1", 0, 1, "both within 0 to 1"},
                        {"2", "352 0.1 0.1 1.2 0.1 0.1 0.1 0.1", 1, 2, "a fraction above 1"},
                        {"1", "", 0, 1, "one component"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        std::string d = with_line(read_example("forced_draught_water_cooler_si.wyi"), "303 ",
                                  std::string("303 5 * 18.015 40 100\n304 * * * * 1 ") + r.count +
                                      "\n350 1 18.015\n350 2 46.07\n351 0.9 0.9 0.9 0.9 0.9 0.9 0.9\n" + r.second);
        route(true);
        store(d);
        c.COMPONENT_CONSTANT_RECORDS(CONSTANT_COMPOSITION, 1, 1) = 0.9;
        c.COMPONENT_CONSTANT_RECORDS(CONSTANT_COMPOSITION, 2, 1) = 0.1;
        read();
        EXPECT_EQ(status.errors, r.errors);
        EXPECT_EQ(g.PHASE_COMPOSITIONS_GIVEN(1), r.given);
        if (std::string(r.count) == "1") {
            EXPECT_EQ(g.THX_LIQUID_COMPOSITION(1, 1, 1), 1.0);
            EXPECT_EQ(g.THX_VAPOUR_COMPOSITION(1, 1, 1), 1.0);
            EXPECT_EQ(g.THX_SECOND_LIQUID_COMPOSITION(1, 1, 1), 0.0);
            continue;
        }
        for (int64_t p = 1; p <= 7; ++p) EXPECT_DOUBLE_EQ(g.THX_LIQUID_COMPOSITION(1, p, 1), 0.9) << p;
        EXPECT_DOUBLE_EQ(g.THX_LIQUID_COMPOSITION(2, 2, 1), 0.1);
        if (r.errors > 0) {
            EXPECT_FALSE(g.THX_LIQUID_COMPOSITION(2, 3, 1) > 1.0);  // the refused value is not stored
            const int64_t e = last_entry(2);
            ASSERT_GT(e, 0);
            EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(e), 402);
        }
    }
}

// A stream of one databank component without a name of its own takes the component's name from
// the databank as its short name, also in the first 20 characters of its full name.
TEST_F(DeckIntake, DatabankComponentNamesTheStream) {
    c.component_databank.databank = std::make_unique<PublicComponentDatabank>();
    const std::string deck = read_example("forced_draught_water_cooler_si.wyi");
    route(false);
    intake(with_line(with_line(deck, "301 ", "301 S    1"), "302 ", "302 1 1 0 3 7"));
    check_components();
    EXPECT_EQ(status.errors, 0);
    EXPECT_EQ(c.PROPERTY_NAME_STORE.COMPONENT_NAME(1).view().substr(0, 8), "Chlorine");
    EXPECT_EQ(c.PROPERTY_NAME_STORE.SET_SHORT_NAME(1).view(), c.PROPERTY_NAME_STORE.COMPONENT_NAME(1).view());
    EXPECT_EQ(c.PROPERTY_EXCHANGE_CONTROL.SET_FULL_NAME(1).view().substr(0, 20),
              c.PROPERTY_NAME_STORE.SET_SHORT_NAME(1).view());
    EXPECT_EQ(lines_with(written(FIRST), "P51"), 0);
}

// A component data set that gives the stream's component both phases while the stream says
// liquid settles the phase at 2 with warning P51, and the stream's later pressure level follows.
TEST_F(DeckIntake, ComponentDataSetSettlesTheStreamPhase) {
    c.component_databank.databank = std::make_unique<PublicComponentDatabank>();
    const std::string deck = with_line(read_example("forced_draught_water_cooler_si.wyi"), "302 ", "302 1 1 0 3 7");
    route(false);
    intake(deck + "301 S    2\n302 1 1 0 3 7\n303 10\n401 C    1 CHLORINE\n402 1 1 2 3 7\n");
    ASSERT_EQ(g.INPUT_LAST_SET(1), 2);
    check_components();
    EXPECT_EQ(status.errors, 0);
    EXPECT_EQ(g.INPUT_COMPONENT_PHASE(1), 2);
    EXPECT_EQ(g.THX_PHASE_CODE(1), 2);
    EXPECT_EQ(g.THX_PHASE_CODE(2), 2);
    EXPECT_EQ(g.INPUT_SET_PHASE(2), g.INPUT_SET_PHASE(1));
    EXPECT_EQ(lines_with(written(FIRST), "WARNING P51 ** ALL COMPONENT DATA FOR STREAM 1 HAVE PHASE = 2:"), 1);
}

// Two streams declaring 15 components each ask for 30 of the package's 20: the first 20 are
// made, warning P5 names the 30 asked for, and nothing beyond component 20 is touched.
TEST_F(DeckIntake, ComponentsBeyondTwentyAreNotMade) {
    g.INPUT_STREAM_COUNT = 2;
    for (int64_t I = 1; I <= 2; ++I) {
        g.INPUT_FIRST_SET(I) = g.INPUT_LAST_SET(I) = I;
        g.INPUT_VLE_COMPONENT_COUNT(I) = 15;
    }
    for (int64_t k = 1; k <= 20; ++k) {
        const double header[] = {k <= 10 ? 1.0 : 2.0, static_cast<double>(k <= 10 ? k : k - 10), 2, 3, 1};
        for (int64_t item = 1; item <= 5; ++item) c.COMPONENT_LINE_STORE(item, 1, k) = header[item - 1];
    }
    route(false);
    check_components();
    EXPECT_EQ(g.INPUT_STREAM_COMPONENT_RANGE(2, 2), 20);
    EXPECT_EQ(g.INPUT_VLE_COMPONENT_COUNT(2), 10);
    const TextLines text = written(FIRST);
    int64_t p5 = 0;
    for (const std::string& l : text) p5 += l.find("WARNING P5 ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(p5, 1);
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
