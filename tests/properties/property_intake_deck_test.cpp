// The example decks' cooling-water set through the intake and the data-set set-up, as a run
// takes it, and the intake's own rejections on variants of it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/property_intake.h"
#include "core/properties/property_lines.h"
#include "core/properties/stream_data_sets.h"
#include "properties/property_check_fixture.h"

namespace wymo {

namespace {

class DeckIntake : public PropertyCheckTest {
protected:
    void intake(const std::string& deck) {
        PropertyLineImage none;
        PropertyLineValues values;
        int64_t width = PROPERTY_LINE_FORMAT_FREE;
        STORE_PROPERTY_DATA_LINE(c, context, PROPERTY_LINE_RESET, width, values, none, status);
        std::istringstream in(deck);
        for (std::string l; std::getline(in, l);) {
            if (l.empty() || l[0] != '3') continue;
            PropertyLineImage image(l);
            values.fill(MISSING_VALUE);
            int64_t line = 0;
            STORE_PROPERTY_DATA_LINE(c, context, PROPERTY_LINE_REREAD, line, values, image, status);
        }
        status = {};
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

}  // namespace

}  // namespace wymo
