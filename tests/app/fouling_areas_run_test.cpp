// Which surface each heat-transfer coefficient and resistance of the results refers to, as
// README and the result-name reference say: the SI water cooler with an x-side fouling
// resistance, its results against the deck by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/run_helpers.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/host_case.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;

// The deck: tubes 21.1836 mm inside and 25.4 mm outside (line 110); integral fins of 57.15 mm
// tip, 25.4 mm root and 0.4064 mm thickness, 433.07 a metre (line 111); tube-side fouling
// 0.00018 m2 K/W (line 240 field 2), x-side fouling 0.0001 m2 K/W (line 253 field 6, given here).
//
// By hand, per metre of tube: the fins' two faces and tips
// 433.07 x [pi/2 (0.05715^2 - 0.0254^2) + pi 0.05715 x 0.0004064] = 1.81453 m2, the root between
// them pi 0.0254 x (1 - 433.07 x 0.0004064) = 0.065753 m2, so the finned surface is 1.88028 m2
// against the bare tube's pi 0.0254 = 0.0797965 m2: 23.5635 times as much.
// - The x-side fouling is taken on the bare outside surface as given;
// - the tube-side fouling is given on the inside surface and referred to the bare outside one by
//   d_o / d_i = 25.4 / 21.1836;
// - the film coefficients, the wall and the fouling add as resistances on that one surface, so
//   the fouled overall resistance is their sum;
// - the transfer rate is the overall coefficient on the finned surface instead.
TEST(FoulingAreas, ResistancesAndCoefficientsAreOnTheBareOutsideSurface) {
    TempFolder folder;
    std::string deck = example_text("forced_draught_water_cooler_si.wyi");
    ASSERT_TRUE(edit_line(deck, "251 30 0", "251 30 0\n253 * * * * * 0.0001"));
    folder.write("fouled.wyi", deck);
    const Result r = run({"run", folder.file("fouled.wyi"), "-q"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ScalarMap s;
    ArrayMap a;
    ASSERT_TRUE(read_case_file(folder.file("fouled.wyi.results"), s, a, CaseNames::inputs_and_results).ok);
    auto v = [&](const char* name) { return result_value(s, name); };

    constexpr double pi = 3.141592653589793;
    const double fins = 433.07 * (pi / 2.0 * (0.05715 * 0.05715 - 0.0254 * 0.0254) + pi * 0.05715 * 0.0004064);
    const double root = pi * 0.0254 * (1.0 - 433.07 * 0.0004064);
    const double ratio = (fins + root) / (pi * 0.0254);
    EXPECT_NEAR(v("AreaRatioFinnedToBare") / ratio, 1.0, 1e-4);
    EXPECT_NEAR(v("Area") / v("EffSurfTotalBare"), ratio, 1e-4 * ratio);

    EXPECT_DOUBLE_EQ(v("FoulSpecTS"), 0.00018);
    EXPECT_NEAR(v("FoulResTS") / (0.00018 * 25.4 / 21.1836), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(v("FoulResOT"), 0.0001);
    EXPECT_DOUBLE_EQ(v("FoulSpecOT"), 0.0001);

    const double sum = v("FilmResTS") + v("FilmResOT") + v("FoulResTS") + v("FoulResOT") + v("TubeWallRes");
    EXPECT_NEAR(v("OverResDirty") / sum, 1.0, 1e-9);
    EXPECT_NEAR(v("OverCoefDirty") * v("OverResDirty"), 1.0, 1e-9);
    EXPECT_NEAR(v("FilmCoefOT") * v("FilmResOT"), 1.0, 1e-9);
    EXPECT_NEAR(v("TransferRate") * v("AreaRatioFinnedToBare") / v("OverCoefDirty"), 1.0, 1e-9);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
