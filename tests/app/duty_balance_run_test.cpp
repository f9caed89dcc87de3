#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/run_helpers.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/host_case.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;

using Edits = std::vector<std::pair<std::string, std::string>>;

struct Rated {
    Result result;
    double tube_duty = 0, xside_duty = 0, tube_outlet = 0, xside_outlet = 0;
};

// `wymo run` on an example deck with its lines replaced, and the duties and outlets it reports.
::testing::AssertionResult rate(TempFolder& folder, const char* example_name, const Edits& edits, Rated& r) {
    std::string deck = example_text(example_name);
    for (const auto& [from, to] : edits)
        if (!edit_line(deck, from, to)) return ::testing::AssertionFailure() << "no line " << from;
    folder.write("edited.wyi", deck);
    r.result = run({"run", folder.file("edited.wyi")});
    if (r.result.status != 0) return ::testing::AssertionFailure() << r.result.out << r.result.err;
    ScalarMap scalars;
    ArrayMap arrays;
    if (!read_case_file(folder.file("edited.wyi.results"), scalars, arrays).ok)
        return ::testing::AssertionFailure() << "results file not read";
    r.tube_duty = result_value(scalars, "HtLdTotalTS");
    r.xside_duty = result_value(scalars, "HtLdTotalOT");
    r.tube_outlet = result_value(scalars, "TempOutTS");
    r.xside_outlet = result_value(scalars, "TempOutOT");
    return ::testing::AssertionSuccess();
}

constexpr const char* WATER_COOLER = "forced_draught_water_cooler_si.wyi";
constexpr const char* GAS_COOLER = "natural_gas_cooler_si.wyi";

// Ratings far from the examples' design points, where the air warms by only a few kelvin (air
// flow x3) or closes on the tube side (x0.3), and the water cooler at 45000 kg/h: each converges
// at the decks' criteria of 0.1 % / 0.01 % (line 021) and says so, and the x-side duty (its
// enthalpy rise at its flow) meets the tube side's within 0.05 %. An x-side temperature found
// 0.05 K off its enthalpy moved a 2 K air rise by 2.5 % and the steps' duties by 0.3 % between
// sweeps: these runs ended "RESULTS SUSPECT" with the duties up to 0.2 % apart.
TEST(DutyBalanceRun, ConvergedRatingsSayRunSuccessfulAndBalance) {
    struct Row {
        const char* deck;
        Edits edits;
        const char* why;
    };
    const Row rows[] = {
        {WATER_COOLER, {{"202 2 180000", "202 2 54000"}}, "water cooler, air x0.3"},
        {WATER_COOLER, {{"202 2 180000", "202 2 540000"}}, "water cooler, air x3"},
        {WATER_COOLER, {{"202 1 25000 0 0", "202 1 45000 0 0"}}, "water cooler, tube flow 45000 kg/h"},
        {GAS_COOLER, {{"202 2 180000", "202 2 54000"}}, "gas cooler, air x0.3"},
        {GAS_COOLER, {{"202 2 180000", "202 2 540000"}}, "gas cooler, air x3"},
        {GAS_COOLER, {{"202 1 20000 1 1", "202 1 8000 1 1"}}, "gas cooler, tube flow x0.4"},
        // An inlet profile of four elements along the tubes: the steps straddling a border
        // took the flows of both elements but the temperature of one, and the sides differed
        // by 0.8 %.
        {WATER_COOLER,
         {{"EXEC", "601 DIST S INLET DISTRIBUTION\n602 4 1\n603 11 0.9 21 1.0 31 1.1 41 1.0\n"
                   "604 11 30 21 32 31 34 41 32\nEXEC"}},
         "water cooler, inlet profile of flow and temperature"},
    };
    TempFolder folder;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        Rated r;
        ASSERT_TRUE(rate(folder, row.deck, row.edits, r));
        EXPECT_TRUE(has(r.result.out, "RUN SUCCESSFUL")) << r.result.out;
        EXPECT_FALSE(has(r.result.out, "3503")) << r.result.out;
        ASSERT_GT(r.tube_duty, 0.0);
        EXPECT_NEAR(-r.xside_duty / r.tube_duty, 1.0, 5e-4);
    }
}

// A converged run is a fixed point: four times the main iterations give the same results.
TEST(DutyBalanceRun, MoreMainIterationsChangeNothing) {
    TempFolder folder;
    const Edits air = {{"202 2 180000", "202 2 54000"}};
    Edits longer = air;
    longer.push_back({"021 50 5 0.1 0.01", "021 200 5 0.1 0.01"});
    Rated fifty, two_hundred;
    ASSERT_TRUE(rate(folder, WATER_COOLER, air, fifty));
    ASSERT_TRUE(rate(folder, WATER_COOLER, longer, two_hundred));
    EXPECT_EQ(two_hundred.tube_duty, fifty.tube_duty);
    EXPECT_EQ(two_hundred.xside_duty, fifty.xside_duty);
    EXPECT_EQ(two_hundred.tube_outlet, fifty.tube_outlet);
    EXPECT_EQ(two_hundred.xside_outlet, fifty.xside_outlet);
}

// The steam condenser example: 2000 kg/h of steam at 110 C into 80 tubes a pass (21.1836 mm
// bore), condensed to liquid at about 90 C in horizontal tubes. A one-dimensional momentum
// balance from the vapour entering to the liquid leaving gives, whatever the void fraction
// between, a pressure gain of G^2 (1/rho_v - 1/rho_l): G = 0.0069444 kg/s / 3.5245e-4 m2 =
// 19.703 kg/(m2 s); the deck's vapour at 110 C 0.5814 kg/m3 (between 0.5977 at 99.97 C and
// 0.5164 at 150 C), its liquid at 90 C 965.1 kg/m3: 388.2 x (1.7200 - 0.0010) = 667 Pa. The
// march sums the steps' mean gradients, which falls short of that where the gradient jumps as
// the vapour starts to condense; the tube shows a recovery of that order, and its friction,
// momentum and gravity parts add up to the tube's whole change. (The parts were once split in
// the proportion of the last node's gradients: the liquid there has no momentum part, so all
// of the change was booked as friction.)
TEST(TubeSideDropRun, CondensingTubeShowsItsMomentumRecovery) {
    TempFolder folder;
    ScalarMap scalars;
    ArrayMap arrays;
    ASSERT_TRUE(run_example(folder, "steam_condenser_si.wyi", scalars, arrays));
    const double whole = result_value(scalars, "PresDpAlongTubeTS");
    const double friction = result_value(scalars, "PresLossAlongTubeTS");
    const double momentum_and_gravity = whole - friction;  // horizontal tubes: no gravity part
    const double G = 2000.0 / 3600.0 / 80.0 / (0.25 * M_PI * 0.0211836 * 0.0211836);
    const double recovery = G * G * (1.0 / 0.5814 - 1.0 / 965.1);
    EXPECT_NEAR(recovery, 667.0, 1.0);
    ASSERT_GT(whole, 0.0);
    EXPECT_LT(momentum_and_gravity, -0.6 * recovery);
    EXPECT_GT(momentum_and_gravity, -1.05 * recovery);
    EXPECT_GT(friction, whole);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
