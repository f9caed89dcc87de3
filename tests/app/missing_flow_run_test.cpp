// Whole runs of the water cooler's SI example with an x-side flow that the deck leaves out, and
// with an inlet distribution given in percent: what `wymo run` says and writes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/run_helpers.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;

std::string cooler_with(std::initializer_list<std::pair<const char*, const char*>> edits) {
    std::string deck = example_text("forced_draught_water_cooler_si.wyi");
    for (const auto& [from, to] : edits) EXPECT_TRUE(edit_line(deck, from, to)) << from;
    return deck;
}

// Both x-side temperatures given (30 C in, 45 C out) and no x-side flow: the flow comes from the
// heat balance. By hand: the tube side gives Q = 25000/3600 kg/s x (293.0 - 209.3) kJ/kg
// (the deck's enthalpy curve at 70 and 50 C) = 581.25 kW, and dry air at 1007 J/(kg K) (ideal-gas
// tables, 30 to 45 C) takes it with G = Q / (1007 x 15) = 38.48 kg/s. The air's cp varies by
// less than 0.1 % over the range; the enthalpy form the engine uses agrees within 0.5 %.
TEST(MissingFlowRun, BothAirTemperaturesGiveTheFlowByTheBalance) {
    TempFolder folder;
    folder.write("c.wyi", cooler_with({{"202 2 180000", "202 2 *"}, {"251 30 0", "251 30 0\n252 45"}}));
    const Result r = run({"run", folder.file("c.wyi")});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_FALSE(has(r.out + r.err, "duty 0.000")) << r.out << r.err;
    ScalarMap scalars;
    ArrayMap arrays;
    ASSERT_TRUE(read_case_file(folder.file("c.wyi.results"), scalars, arrays, CaseNames::inputs_and_results).ok);
    const double Q = 25000.0 / 3600.0 * (293.0 - 209.3) * 1000.0;
    const double G = Q / (1007.0 * 15.0);
    EXPECT_NEAR(result_value(scalars, "FlRaOT") / G, 1.0, 0.005);
}

// No x-side flow and only the inlet temperature, in the option that solves for the tube-side
// flow: nothing can supply the flow, and the input check says so instead of the calculation
// failing on an air temperature of thousands of kelvin.
TEST(MissingFlowRun, NoFlowAndNothingToFindItFailsAtTheCheck) {
    TempFolder folder;
    folder.write("c.wyi", cooler_with({{"START WYMO6 B SIMU", "START WYMO6 B SIM3"},
                                       {"020 1 10 1 2", "020 1 10 0 2"},
                                       {"202 2 180000", "202 2 *"},
                                       {"251 30 0", "251 30 0\n252 45"}}));
    const Result r = run({"run", folder.file("c.wyi")});
    const std::string all = r.out + r.err;
    EXPECT_TRUE(has(all, "required item missing: Air/Gas mass flow rate")) << all;
    EXPECT_TRUE(has(all, "fatal errors in the input")) << all;
    EXPECT_FALSE(has(all, "RUN SUCCESSFUL")) << all;
}

// A distribution of 2 x 3 elements given in percent of the unit's flow (a recirculation profile:
// the middle column draws more), summing to 100: read as normalised fluxes (percent x 6 / 100),
// it rates, and the mean inlet temperature stays the flow-weighted mean of the elements'.
TEST(MissingFlowRun, PercentDistributionRates) {
    TempFolder folder;
    folder.write("c.wyi", cooler_with({{"251 30 0", "251 30 0\n"
                                                    "601 DIST\n"
                                                    "602 2 3\n"
                                                    "603 11 15 12 20 13 15\n"
                                                    "603A 21 15 22 20 23 15\n"
                                                    "604 11 30 12 34 13 30\n"
                                                    "604A 21 30 22 34 23 30"}}));
    const Result r = run({"run", folder.file("c.wyi")});
    const std::string all = r.out + r.err;
    ASSERT_EQ(r.status, 0) << all;
    EXPECT_FALSE(has(all, "3014")) << all;
    EXPECT_TRUE(has(all, "RUN SUCCESSFUL")) << all;
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
