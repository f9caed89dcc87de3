#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/run_helpers.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/host_case.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;

std::string fixture_deck() {
    std::ifstream in(std::string(WYMO_TEST_FIXTURES) + "/propane_condenser/propane_condenser_si.wyi");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Pure propane at 16 bar entering at 70 C, condensed and subcooled (the fixture deck, its stream
// from the public component databank), against the reference equation of state of Lemmon,
// McLinden and Wagner (2009; the NIST WebBook's): at 16 bar the dew point is 320.03 K, the vapour
// at 70 C is 30.527 kg/m3 and gives up 53.08 kJ/kg down to the dew point, and the latent heat is
// 292.10 kJ/kg. The tubes lose 0.002 bar, so the zones lie at 16 bar. With the Soave-Redlich-Kwong
// vapour the desuperheating was 5.7 % short.
TEST(PropaneCondenserRun, ZoneDutiesAgainstTheReferenceEquation) {
    TempFolder folder;
    folder.write("propane.wyi", fixture_deck());
    const Result r = run({"run", folder.file("propane.wyi"), "-q"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ScalarMap scalars;
    ArrayMap arrays;
    ASSERT_TRUE(read_case_file(folder.file("propane.wyi.results"), scalars, arrays, CaseNames::inputs_and_results).ok);
    const double flow = result_value(scalars, "FlRaTS");
    ASSERT_NEAR(flow, 3500.0 / 3600.0, 1e-5);
    EXPECT_NEAR(result_value(scalars, "DensVapInTS") / 30.527, 1.0, 0.01);
    EXPECT_NEAR(result_value(scalars, "HtLdVaporTS") / flow / 53.08e3, 1.0, 0.03);
    EXPECT_NEAR(result_value(scalars, "HtLd2PhaseTS") / flow / 292.10e3, 1.0, 0.02);
    EXPECT_NEAR(result_value(scalars, "FlRaVapOutTS"), 0.0, 1e-9);  // condensed whole
    // The run converges: every node's change within 0.01 % of the mean step change (about 20
    // kJ/kg). It used to end RESULTS SUSPECT at the limit of 50 sweeps, the largest node error
    // swinging between 13 % and 50 % of that change at the first step of the third row, where the
    // dew point crossed the step's end and the step's mean coefficient jumped by a quarter.
    const std::string messages = folder.read("propane.wyi.wyE");
    EXPECT_FALSE(has(messages, "3503")) << messages;
    EXPECT_TRUE(has(messages, "RUN SUCCESSFUL")) << messages;
    EXPECT_FALSE(has(messages, "RESULTS SUSPECT")) << messages;
}

// The fixture's neighbours on both roads: other inlet temperatures move the dew point along the
// first rows, other flows the bubble point along the liquid end. Most used to end at the sweep
// limit; each converges, condenses its propane whole, and gives up between the latent heat
// (292.1 kJ/kg at 16 bar) and a hand bound on the heat from 110 C down to the air's 25 C: the
// vapour's specific heat below 2.6 kJ/kg K over at most 63 K above the dew point, the liquid's
// below 2.9 kJ/kg K over 22 K, 520 kJ/kg in all.
TEST(PropaneCondenserRun, VariantsConvergeOnBothRoads) {
    struct Row {
        Edit edit;
        const char* why;
    };
    const Row rows[] = {
        {{"204 70 35 16 0.5", "204 60 35 16 0.5"}, "inlet 60 C, converged before"},
        {{"204 70 35 16 0.5", "204 65 35 16 0.5"}, "inlet 65 C"},
        {{"204 70 35 16 0.5", "204 68 35 16 0.5"}, "inlet 68 C"},
        {{"204 70 35 16 0.5", "204 90 35 16 0.5"}, "inlet 90 C"},
        {{"202 1 3500 1 0", "202 1 3400 1 0"}, "3400 kg/h"},
        {{"202 1 3500 1 0", "202 1 3600 1 0"}, "3600 kg/h, which cycled at the liquid end too"},
        {{"202 1 3500 1 0", "202 1 3000 1 0"}, "3000 kg/h, which cycled at the liquid end too"},
        {{"204 70 35 16 0.5", "204 110 35 16 0.5"}, "inlet 110 C, which cycled at the liquid end too"},
        {{"204 70 35 16 0.5", "204 80 35 16 0.5"}, "inlet 80 C, converged before"},
        {{"202 1 3500 1 0", "202 1 4000 1 0"}, "4000 kg/h, converged before"},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        std::string deck = fixture_deck();
        ASSERT_TRUE(edit_line(deck, row.edit.from, row.edit.to)) << row.edit.from;
        const std::string name = "v" + std::to_string(++n) + ".wyi";
        folder.write(name, deck);
        for (const bool older_road : {false, true}) {
            SCOPED_TRACE(std::string(row.why) + (older_road ? ", older road" : ", default road"));
            std::vector<std::string> args{"run", folder.file(name), "-q"};
            if (older_road) args.insert(args.begin() + 1, "--deck-route");
            const Result r = run(args);
            ASSERT_EQ(r.status, 0) << r.out << r.err;
            EXPECT_TRUE(has(r.out, "RUN SUCCESSFUL")) << r.out;
            EXPECT_FALSE(has(r.out, "3503")) << r.out;
            ScalarMap scalars;
            ArrayMap arrays;
            ASSERT_TRUE(read_case_file(folder.file(name + ".results"), scalars, arrays, CaseNames::inputs_and_results).ok);
            const double per_kg = std::abs(result_value(scalars, "HtLdTotalTS")) / result_value(scalars, "FlRaTS");
            EXPECT_NEAR(result_value(scalars, "FlRaVapOutTS"), 0.0, 1e-9);
            EXPECT_GT(per_kg, 292.1e3);
            EXPECT_LT(per_kg, 520e3);
        }
    }
}


// A trace of a second component moves the fixture's dew point by what the trace does to the
// propane, not by the equation of state's own vapour pressure of propane, which lies 0.7 K below
// the component's 320.03 K at 16 bar: 0.1 % of ethane lowers the dew point by 0.03 K and 0.1 % of
// n-butane raises it by 0.09 K (the dilute limit by hand: 1 - 0.001 / K of the trace = 1 / K of
// propane, K of the trace 3.8 and 0.33 from its vapour pressure, and 0.0176 per kelvin for ln p of
// propane: -0.04 and +0.12 K). Both used to lower it by 0.55-0.68 K.
TEST(PropaneCondenserRun, ATraceMovesTheDewPointByWhatTheTraceDoes) {
    struct Row {
        int code;
        const char* name;
        double shift_K;
    };
    const Row rows[] = {{16, "ETHANE", -0.03}, {18, "N-BUTANE", 0.09}};
    TempFolder folder;
    folder.write("pure.wyi", fixture_deck());
    ASSERT_EQ(run({"run", folder.file("pure.wyi"), "-q"}).status, 0);
    const auto dew_point = [&](const std::string& name) {
        ScalarMap scalars;
        ArrayMap arrays;
        EXPECT_TRUE(read_case_file(folder.file(name + ".results"), scalars, arrays, CaseNames::inputs_and_results).ok);
        return result_value(scalars, "TempDewPtTS");
    };
    const double pure = dew_point("pure.wyi");
    EXPECT_NEAR(pure, 320.03, 0.02);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string deck = fixture_deck();
        ASSERT_TRUE(edit_line(deck, "302 1 1 2 3 0 1100", "302 1 2 2 3 0 1100"));
        ASSERT_TRUE(edit_line(deck, "402 1 1 2 3 17 -1.0",
                              "402 1 1 2 3 17 -0.999\n401 C    1 " + std::string(row.name) + "\n402 1 2 2 3 " +
                                  std::to_string(row.code) + " -0.001"));
        const std::string name = std::string(row.name) + ".wyi";
        folder.write(name, deck);
        ASSERT_EQ(run({"run", folder.file(name), "-q"}).status, 0);
        EXPECT_NEAR(dew_point(name) - pure, row.shift_K, 0.04);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
