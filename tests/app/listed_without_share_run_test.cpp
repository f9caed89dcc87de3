// A component listed on a deck with a zero fraction stays listed (its lines in the reports) but
// takes no part in the physics: a carbon dioxide condenser with methane or nitrogen listed at 0
// rates as the same deck without the listed component, on both roads: to the last digits where
// it is listed first or last (the tables are then the same). Pure carbon dioxide with methane
// listed at 0 used to be a mixture of one component: at 73 bar the run stopped on enthalpies not
// rising with temperature, at 72 bar it rated 3.8 % above the pure deck; carbon dioxide and
// methane with nitrogen listed at 0 took the dew point's nitrogen for an incondensable and rated
// 6-11 % above the same mixture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/run_helpers.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;

struct Component {
    const char* name;
    int code;
    const char* fraction;  // as the deck gives it: negative, mole fractions
};

// A carbon dioxide condenser (60 to 20 C at P bar, tube side), its stream of the components given.
std::string condenser(const char* P, const std::vector<Component>& components) {
    std::string listed;
    int k = 0;
    for (const Component& c : components)
        listed += std::string("401 C    1 ") + c.name + "\n402 1 " + std::to_string(++k) + " 2 3 " +
                  std::to_string(c.code) + " " + c.fraction + "\n";
    return std::string("START WYMO6 B SIMU\n002 T-1 CCS\n001 OPTS S OPTIONS\n010 1 0 1 60 1\n020 1 10 1 0\n"
                       "021 50 5 0.1 0.01\n101 GEOM S BUNDLE\n102 1 1 2 1 0\n103 1 152.4 152.4\n"
                       "104 1 1 102.26 102.26\n105 2 4 2 90 0 1\n106 2 40\n107 1\n"
                       "109 160 6096 6247 63.5 30 54.991\n110 21.1836 25.4 25.4 1 0 1\n"
                       "111 1 433.07 57.15 0.4064 25.4 1\n113 4\n141 * 45 7850 * 205 2700\n"
                       "162 95 65 2438.4 300\n201 PROC S TUBE SIDE\n202 1 6000 1 0\n204 60 20 ") +
           P + " 0.5\n240 1 0.00018\n301 S    1 MIX\n302 1 " + std::to_string(components.size()) +
           " 2 3 0 1100\n303 " + P + " * * -20 100 1\n" + listed +
           "201 PROC S X-SIDE: AMBIENT AIR\n202 2 250000\n204 15 * 1.01325\n250 1\n251 15 0\nEXEC\nFINISH\n";
}

// The run's duty (W) and its verdict line; fails where the run stops or writes no results.
void rate(TempFolder& folder, const std::string& name, bool older_road, double& duty, std::string& verdict) {
    std::vector<std::string> args{"run", folder.file(name), "-q"};
    if (older_road) args.insert(args.begin() + 1, "--deck-route");
    const Result r = run(args);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string messages = folder.read(name + ".wyE");
    ASSERT_FALSE(has(messages, "FATAL")) << messages;
    verdict = has(messages, "RUN SUCCESSFUL") ? "RUN SUCCESSFUL" : "RESULTS SUSPECT";
    duty = duty_of(folder.file(name + ".results"));
    ASSERT_GT(duty, 0.0);
}

TEST(ListedWithoutShareRun, RatesAsTheDeckWithoutTheListedComponentOnBothRoads) {
    const Component co2{"CARBON DIOXIDE", 13, "-1.0"}, co2_95{"CARBON DIOXIDE", 13, "-0.95"},
        methane_5{"METHANE", 15, "-0.05"}, methane_0{"METHANE", 15, "0"}, nitrogen_0{"NITROGEN", 5, "0"};
    struct Row {
        const char* P;
        std::vector<Component> listed, present;
        const char* zero_name;
        const char* why;
        // A component at 0 between two present ones stays within the range the physics takes (a
        // range of components is consecutive): its zero terms leave the sums and the iterations'
        // ends a few parts in 1e9 apart. At either end the tables are the same.
        double tolerance = 1e-12;
    };
    const Row rows[] = {
        {"73", {co2, methane_0}, {co2}, "METHANE", "pure, methane listed after it: stopped (8802)"},
        {"72", {methane_0, co2}, {co2}, "METHANE", "pure, methane listed first: 3.8 % over"},
        {"72.5", {co2_95, methane_5, nitrogen_0}, {co2_95, methane_5}, "NITROGEN",
         "mixture, nitrogen last: 5.9 % over"},
        {"73", {co2_95, nitrogen_0, methane_5}, {co2_95, methane_5}, "NITROGEN",
         "mixture, nitrogen between: 8.5 % over", 1e-7},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        ++n;
        const std::string listed = "listed" + std::to_string(n) + ".wyi";
        const std::string present = "present" + std::to_string(n) + ".wyi";
        folder.write(listed, condenser(row.P, row.listed));
        folder.write(present, condenser(row.P, row.present));
        for (const bool older_road : {false, true}) {
            SCOPED_TRACE(std::string(row.why) + " at " + row.P + " bar" +
                         (older_road ? ", older road" : ", default road"));
            double with_zero = 0.0, without = 0.0;
            std::string verdict_with_zero, verdict_without;
            ASSERT_NO_FATAL_FAILURE(rate(folder, listed, older_road, with_zero, verdict_with_zero));
            ASSERT_NO_FATAL_FAILURE(rate(folder, present, older_road, without, verdict_without));
            EXPECT_NEAR(with_zero / without, 1.0, row.tolerance) << with_zero << " W against " << without << " W";
            EXPECT_EQ(verdict_with_zero, verdict_without);
            // The listed component keeps its line in the input report.
            EXPECT_TRUE(has(folder.read(listed + ".wyL"), std::string("401 C    1 ") + row.zero_name));
        }
    }
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
