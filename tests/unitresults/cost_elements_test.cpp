// Header box, plate and tube-hole costs: feed rates worked by hand from the feed lines, the box
// and plate weights and seam times by hand, with an invented price list (1109 at 2.5 a pound)
// and invented labour words; the steel density is the published 0.2836 lb/in3 (7850 kg/m3).
#include "core/unitresults/cost_elements.h"

#include <gtest/gtest.h>

#include "core/materials/material_blocks.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

TEST(FeedRates, FeedLinesByHoleDiameterAndSpeed) {
    FArray<float, 2000> speeds{};
    double f1 = 0, f2 = 0, r1 = 0, r2 = 0;
    // Class 1, operation 1, 0.75 in hole at 1200: feed 0.0172 x 0.75 + 0.003 = 0.0159 in/rev,
    // rate 1200 / (0.75 x 3.1416) x 0.0159 = 8.0978 in/min.
    speeds(21) = 1200;
    PIECEWISE_COST_RATE(1, speeds, 0.75, f1, f2, r1, r2);
    EXPECT_NEAR(r1, 0.0159, 1e-12);
    EXPECT_NEAR(f1, 8.0978, 5e-5);
    EXPECT_EQ(f2, 0);  // no speed for operation 2
    struct Case {
        int64_t cls;
        float speed;
        double d, feed;  // operation 1
    } cases[] = {
        {1, 1920, 0.75, 0.0172 * 0.75 + 0.003},     // at the break: the first line
        {1, 1921, 0.75, 0.0093 * 0.75 - 0.0007},    // above 12 x 160
        {1, 1200, 1.0, 0.0172 + 0.003},             // 1 in uses the lines for d <= 1
        {1, 1200, 1.5, 0.005 * 1.5 + 0.0148},
        {1, 3000, 1.5, 0.012 * 1.5 - 0.0037},
        {13, 1200, 0.75, 0},                        // above 12 reads as 12: no feed
    };
    for (const Case& k : cases) {
        speeds.fill(0);
        speeds(20 + std::min<int64_t>(k.cls, 12)) = k.speed;
        PIECEWISE_COST_RATE(k.cls, speeds, k.d, f1, f2, r1, r2);
        EXPECT_NEAR(r1, k.feed, 1e-12) << k.cls << " " << k.speed << " " << k.d;
    }
    // Classes 4 and 6-10 of operation 1: the same line below and above the break.
    for (int64_t cls : {4, 6, 7, 8, 9, 10}) {
        speeds.fill(0);
        speeds(20 + cls) = 100;
        PIECEWISE_COST_RATE(cls, speeds, 0.75, f1, f2, r1, r2);
        const double slow = f1;
        speeds(20 + cls) = 10000;
        PIECEWISE_COST_RATE(cls, speeds, 0.75, f1, f2, r1, r2);
        EXPECT_NEAR(f1 / slow, 100, 1e-9) << cls;
    }
}

class CostElementsTest : public CoreTest {
protected:
    void SetUp() override {
        STANDARD_COST_DATA& d = c.STANDARD_COST_DATA;
        d.labour(1) = 1;     // prices per pound
        d.labour(33) = 3;    // handling, minutes a hole
        d.labour(36) = 10;   // material allowance, per cent
        d.price_list(1) = 1109;
        d.price_list(2) = 2.5f;
    }
    double weight = 0, hours = 0, cost = 0;
};

TEST_F(CostElementsTest, BoxWeightSeamsAndPlugHoles) {
    // L 24, W 6, D 8, t 0.5, tp 1: 2 x 30 x 8 x 0.5 x 0.2836 + 24 x 6 x 1 x 0.2836 = 108.9024 lb;
    // seams 244 in at 2 in/min and 152 in at 1 in/min at half efficiency: 4.0667 + 5.0667 h.
    BOX_ELEMENT_COST(c, 1, 1109, 1, 24, 8, 6, 0.5, 1, 10, 0.75, weight, hours, cost);
    EXPECT_NEAR(weight, 108.9024, 108.9024 * 1e-3);
    EXPECT_NEAR(hours, 244.0 / 120 / 0.5 + 152.0 / 60 / 0.5, 1e-12);
    EXPECT_NEAR(hours, 9.1333, 1e-4);
    EXPECT_NEAR(cost / (weight * 2.5 * 1.1), 1, 1e-6);  // the allowance word is a 32-bit real
    // A plug header times its holes; with no machining speed only handling and the fixed hour
    // per foot remain: 4 x (10 x 3 / 60) + 24 / 12.
    BOX_ELEMENT_COST(c, 3, 1109, 1, 24, 8, 6, 0.5, 1, 10, 0.75, weight, hours, cost);
    EXPECT_NEAR(hours, 9.1333 + 4 * 0.5 + 2, 1e-4);
}

TEST_F(CostElementsTest, PlateWeightEdgeAndTubeHoles) {
    struct Case {
        double L, W, hours;
    } cases[] = {
        {24, 12, 72.0 / 120 / 0.5 + 72.0 / 60 / 0.5 + 0.5 + 2},
        {6, 12, 36.0 / 120 / 0.5 + 36.0 / 60 / 0.5 + 0.5 + 1},  // shorter than a foot: still 1 h
    };
    for (const Case& k : cases) {
        PLATE_ELEMENT_COST(c, 1109, 1, k.L, k.W, 1, 10, 0.75, weight, hours, cost);
        EXPECT_NEAR(hours, k.hours, 1e-12) << k.L;
        EXPECT_NEAR(weight, k.L * k.W * 0.2836, k.L * k.W * 0.2836 * 1e-3) << k.L;
    }
    // With machining speeds the drilling adds N t / (f 60) / 0.5 for each operation.
    c.STANDARD_COST_DATA.machining.fill(1200);
    PLATE_ELEMENT_COST(c, 1109, 1, 24, 12, 1, 10, 0.75, weight, hours, cost);
    EXPECT_GT(hours, 6.1);
    // No material: nothing.
    PLATE_ELEMENT_COST(c, 0, 1, 24, 12, 1, 10, 0.75, weight, hours, cost);
    EXPECT_EQ(weight, 0);
    EXPECT_EQ(hours, 0);
    EXPECT_EQ(cost, 0);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
