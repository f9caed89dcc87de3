// Metal weights and volumes of a bundle: the nozzle walls against the pipe standard, the flange
// classes against the flange ratings, and every WEIGHT word of fixture bundles worked by hand
// (a separate re-working of the formulas, values below; the D-header sections from the circular
// segment of the chord and sagitta).
#include "core/unitresults/unit_weights.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/run/blocks_q.h"
#include "core/run/blocks_w.h"
#include "core/run/unit_words_blocks.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

TEST(NozzleWalls, EveryRowIsAStandardPipeBoreOfItsSchedule) {
    // Pipe OD and wall in inches (the pipe standard's dimension table): small bores Sch 160 of
    // NPS 1/2 to 6, large bores Sch 80 of NPS 5 to 24; bore = OD - 2 wall, within 0.1 mm.
    const double small_od[11] = {0.840, 1.050, 1.315, 1.660, 1.900, 2.375, 2.875, 3.5, 4.5, 5.563, 6.625};
    const double small_wall[11] = {0.188, 0.219, 0.250, 0.250, 0.281, 0.344, 0.375, 0.438, 0.531, 0.625, 0.719};
    const double large_od[10] = {5.563, 6.625, 8.625, 10.75, 12.75, 14, 16, 18, 20, 24};
    const double large_wall[10] = {0.375, 0.432, 0.500, 0.594, 0.688, 0.750, 0.844, 0.938, 1.031, 1.219};
    const double mm = 25.4, tol = 0.101;  // NPS 12: 288.90 mm against the table's 289.0
    for (int k = 0; k < 11; ++k) {
        EXPECT_NEAR(SMALL_BORE_WALLS.bore[k], (small_od[k] - 2 * small_wall[k]) * mm, tol) << k;
        EXPECT_NEAR(SMALL_BORE_WALLS.wall[k], small_wall[k] * mm, 0.011) << k;
    }
    for (int k = 0; k < 10; ++k) {
        EXPECT_NEAR(LARGE_BORE_WALLS.bore[k], (large_od[k] - 2 * large_wall[k]) * mm, tol) << k;
        EXPECT_NEAR(LARGE_BORE_WALLS.wall[k], large_wall[k] * mm, 0.011) << k;
    }
}

TEST(NozzleWalls, NearestTableBoreGivesTheWall) {
    struct Case {
        double bore, wall;
    } cases[] = {
        {42.8, 8.74}, {48.4, 9.52},  // the midpoint of 42.8 and 54.0 takes the upper bore
        {48.3, 8.74}, {127.0, 18.26}, {130.0, 9.52}, {5.0, 4.78}, {11.7, 4.78}, {600.0, 30.96}, {547.7, 30.96},
    };
    for (const Case& k : cases) EXPECT_EQ(NOZZLE_WALL_MM(k.bore), k.wall) << k.bore;
}

TEST(FlangeClass, FollowsTheRatingsOfTheFlangeStandard) {
    const double psi = 6894.76;
    auto kelvin = [](double F) { return (F + 459.67) / 1.8; };
    // Group 1.1 ratings: class 150 holds 260 psig at 200 F, 200 at 400 F, 140 at 600 F; class 300
    // 680 psig at 200 F and 605 at 500 F.
    EXPECT_NEAR(FLANGE_CLASS(260 * psi, kelvin(200)), 150, 0.75);
    EXPECT_NEAR(FLANGE_CLASS(200 * psi, kelvin(400)), 150, 0.75);
    EXPECT_NEAR(FLANGE_CLASS(140 * psi, kelvin(600)), 150, 0.75);
    EXPECT_NEAR(FLANGE_CLASS(680 * psi, kelvin(200)), 300, 1.0);
    EXPECT_NEAR(FLANGE_CLASS(605 * psi, kelvin(500)), 300, 9.0);
    struct Case {
        double P, T, C;
    } cases[] = {{0, 300, 150}, {2e6, 473.15, 215.51}, {5e6, 473.15, 349.98}, {10e6, 373.15, 642.06}};
    for (const Case& k : cases) EXPECT_NEAR(FLANGE_CLASS(k.P, k.T), k.C, 0.005) << k.P;
    EXPECT_NEAR(FLANGE_VOLUME(150, 0.1), 8.9407e-4, 5e-9);
}

// One bundle of 100 round tubes 25.4/21.2 mm, 10 m (9.8 m finned), carbon steel, aluminium fins
// 57.2 mm x 0.4 mm at 433 per m; 4 rows, 2 passes of 2 rows x 25 tubes; headers 0.3 x 1.6 m,
// 150 and 120 mm deep, walls 16 mm, tube sheet 20 mm, cover 25 mm; two inlet nozzles of
// 42.8 mm and one outlet of 100 mm at 2 MPa and 200 C (class 215.51); 3 supports; 2 x 3 bundles.
class UnitWeightsTest : public CoreTest {
protected:
    void SetUp() override {
        QGTUBE& t = c.QGTUBE;
        t.NFNTPQ = 1;
        t.JSHTUQ = 0;
        t.DITUEQ(1) = 0.0254;
        t.DITUIQ(1) = 0.0212;
        t.DIFNRQ(1) = 0.0254;
        t.DIFNTQ(1) = 0.0572;
        t.ZDFNTQ(1) = 0.0004;
        t.ZDFNFQ(1) = 433;
        t.JTPFNQ(1) = 1;
        t.NFNLRQ(1) = 4;
        t.ZDTUTQ = 10;
        t.ZDTUEQ = 9.8;
        t.XDTUPQ = 0.052;
        t.YDTUPQ = 0.060;
        t.GDEXMQ(1) = 7850;
        t.GDEXMQ(2) = 2700;
        t.GDEXMQ(6) = 7850;
        QGBUND& b = c.QGBUND;
        b.NTUFNQ(1) = 100;
        b.NTUBNQ = 100;
        b.NTURWQ = 4;
        b.NTSPSQ = 2;
        b.NTURPQ = 2;
        b.NTUTRQ = 25;
        b.JLYBNQ = 1;
        b.DDBNHQ = 0.3;
        b.DDBNLQ = 10;
        b.DDBNWQ = 1.5;
        b.NSUPTQ = 3;
        QGUNIT& u = c.QGUNIT;
        u.NTUPSQ(1) = u.NTUPSQ(2) = 50;
        u.JBNUBQ = 1;
        u.JTPHDQ = 1;
        u.DDHDWQ = 0.3;
        u.DDHDLQ = 1.6;
        u.DDHDIQ = 0.15;
        u.DDHDOQ = 0.12;
        u.DINZIQ = 0.0428;
        u.NNZINQ = 2;
        u.DINZOQ = 0.1;
        u.NNZOTQ = 1;
        u.NBNBYQ = 2;
        u.NBYUNQ = 3;
        c.QGUNIT.GUNTXQ(qgunit_word::DDHLIQ) = 0.016;
        c.QGUNIT.GUNTXQ(qgunit_word::DDHWIQ) = 0.016;
        c.QGUNIT.GUNTXQ(qgunit_word::DDTSHQ) = 0.02;
        c.QGUNIT.GUNTXQ(qgunit_word::DDPLTQ) = 0.025;
        c.QDESGN.PSDSNQ = 2e6;
        c.QDESGN.TTDSNQ = 473.15;
    }
    // The 17 words of WEIGHT in storage order against the hand values (relative tolerance).
    void expect_words(const double (&expected)[17], double tolerance = 1e-8) {
        const double* words = &c.WEIGHT.GWHDIW;
        for (int k = 0; k < 17; ++k) {
            if (expected[k] == 0)
                EXPECT_EQ(words[k], 0) << "word " << k + 1;
            else
                EXPECT_NEAR(words[k] / expected[k], 1, tolerance) << "word " << k + 1;
        }
    }
};

// The hand values of the fixture (pi/4 taken as 0.7853975, as the weights do; steel 7850 kg/m3):
//  1, 11  inlet box: back 0.3 x 1.6 x 0.02 + sheet (0.48 - 100 pi/4 0.0254^2) 0.02 + nozzle plate
//         (1.6 x 0.15 - 2 pi/4 0.0428^2) 0.016 + plain plate 1.6 x 0.15 x 0.016 + end plates
//         2 x 0.3 x 0.15 x 0.016 = 0.027260547 m3, x 7850 = 213.995 kg
//  2, 12  other box: the same with depth 0.12 and one 100 mm nozzle (its plain plate keeps the
//         inlet depth) = 0.026124922 m3, 205.081 kg
//  3, 16  inlet nozzles: class 215.51 (2 MPa = 290.1 psi over 2.13 - 0.002 x 392 F); each
//         2.5 d pi/4 ((d + 8.74 mm)^2 - d^2) + the flange fit exp(0.8235 C^0.1855 + 0.7572
//         C^0.1221 ln(d/0.0254 m)) 1.63871e-5 m3, d = 42.8 mm, two of them = 7.9197e-4 m3, 6.217 kg
//  4, 17  outlet nozzle: d = 100 mm, wall 15.88 mm (nearest bore 109.5 mm) = 1.80019e-3 m3, 14.132 kg
//  5      tubes pi/4 (0.0254^2 - 0.0212^2) x 10 m x 100 x 7850 = 1206.686 kg, fins
//         pi/4 (0.0572^2 - 0.0254^2) x 0.4 mm x 433/m x 9.8 m x 100 x 2700 = 945.441 kg
//  6      side frames 2 (0.3 + 0.1 + 0.23 + 0.05 + 0.1 + 0.1) 10 x 0.006 x 7850 + supports
//         3 x 0.61 x 0.006 x 1.5 x 7850 + grid plates 3 x 7850 x 100 x 0.001 (2 (0.060 x 0.052 -
//         pi/4 0.0264^2) + 0.05 x 0.052 + 0.05 x 0.060) = 983.554 kg
//  7, 8   empty: 1 to 6 summed = 3575.106 kg; full: + 1000 (0.15 + 0.12) x 0.3 x 1.6 + word 13
//  9, 10  x 6 bundles
//  13     bore pi/4 0.0212^2 x 1000 m = 0.352989 m3; 14 = 11 + 12 + 13 + 16 + 17; 15 = 14 x 6
TEST_F(UnitWeightsTest, EveryWordOfAPlateBoxBundleWithTwoHeaders) {
    UNIT_WEIGHTS(c);
    // Tubes 1206.686 kg, fins 945.441 kg, no bends.
    expect_words({213.9952922, 205.08064, 6.21696646, 14.13152522, 2152.127241, 983.5544901, 3575.106155,
                  4057.695207, 21450.63693, 24346.17124, 0.02726054678, 0.0261249223, 0.3529890524, 0.408966686,
                  2.453800116, 0.0007919702497, 0.001800194296});
}

// The nozzle and plain plates run the header's length (1.6 m, the bundle width): the long-side
// plates. The end plates span its face height (0.3 m): the short-side plates. Thickening the
// long side by 4 mm adds (l D - nozzle holes + l D) x 4 mm to the inlet box and
// (l D_o - outlet holes + l D_i) x 4 mm to the other, and leaves the end plates alone.
TEST_F(UnitWeightsTest, EachBoxPlateTakesItsOwnSide) {
    UNIT_WEIGHTS(c);
    const double V_in = c.WEIGHT.VLHDIW, V_other = c.WEIGHT.VLHDOW;
    c.QGUNIT.GUNTXQ(qgunit_word::DDHLIQ) = 0.020;
    UNIT_WEIGHTS(c);
    const double inlet_holes = 0.7853975 * 0.0428 * 0.0428 * 2, outlet_holes = 0.7853975 * 0.1 * 0.1;
    EXPECT_NEAR(c.WEIGHT.VLHDIW - V_in, (1.6 * 0.15 - inlet_holes + 1.6 * 0.15) * 0.004, 1e-12);
    EXPECT_NEAR(c.WEIGHT.VLHDOW - V_other, (1.6 * 0.12 - outlet_holes + 1.6 * 0.15) * 0.004, 1e-12);
}

TEST_F(UnitWeightsTest, ACoverPlateIsLargerThanTheHeaderBothWays) {
    c.QGUNIT.JTPHDQ = 4;
    UNIT_WEIGHTS(c);
    // (0.3 + 0.2) (1.6 + 0.2) 0.025 in place of 0.3 x 1.6 x 0.02, on both headers.
    EXPECT_NEAR(c.WEIGHT.VLHDIW, 0.04016054678, 1e-11);
    EXPECT_NEAR(c.WEIGHT.VLHDOW, 0.0390249223, 1e-11);
}

// Only the header words (1, 2, 11, 12) and the totals that hold them move from the plate-box
// values above. The inlet pipe: pi/4 ((0.15 + 0.016)^2 - 0.15^2) x 1.6 less the nozzle and tube
// holes times 0.016, plus two end discs 2 pi/4 0.15^2 x 0.016 = 0.006062267 m3 (the other with
// 0.12 m). The D-header: the segment areas of the header routine for the 0.3 m face and depth,
// inside and with the wall, over the length, less the nozzle holes, plus sheet and two ends.
TEST_F(UnitWeightsTest, EveryWordOfAPipeHeaderAndADHeaderBundle) {
    c.QGUNIT.JTPHDQ = 5;
    UNIT_WEIGHTS(c);
    expect_words({47.58879919, 35.89567414, 6.21696646, 14.13152522, 2152.127241, 983.5544901, 3239.514696,
                  3638.873616, 19437.08817, 21833.2417, 0.006062267412, 0.004572697342, 0.3529890524,
                  0.3662161817, 2.19729709, 0.0007919702497, 0.001800194296});
    c.QGUNIT.JTPHDQ = 2;
    UNIT_WEIGHTS(c);
    expect_words({177.6672946, 162.6317077, 6.21696646, 14.13152522, 2152.127241, 983.5544901, 3496.329225,
                  3948.807723, 20977.97535, 23692.84634, 0.02263277638, 0.020717415, 0.3529890524, 0.3989314083,
                  2.39358845, 0.0007919702497, 0.001800194296},
                 1e-6);  // the section routine's own pi against the exact circular segment
}

TEST_F(UnitWeightsTest, ASingleHeaderWithBendsAtEveryOtherPass) {
    // Four passes of one row of 25 tubes: bends of 52 mm diameter at passes 1 and 3, 25 each.
    c.QGUNIT.JBNUBQ = 2;
    c.QGBUND.NTSPSQ = 4;
    c.QGBUND.NTURPQ = 1;
    for (int i = 1; i <= 4; ++i) c.QGUNIT.NTUPSQ(i) = 25;
    UNIT_WEIGHTS(c);
    expect_words({213.0088329, 0, 6.21696646, 14.13152522, 2157.055428, 983.5544901, 3373.967243, 3800.397926,
                  20243.80346, 22802.38756, 0.02713488318, 0, 0.3529890524, 0.3827161001, 2.296296601,
                  0.0007919702497, 0.001800194296});
    // The bends alone: 7850 x pi/4 (do^2 - di^2) x pi/2 x 0.052 m x 50 bends.
    EXPECT_NEAR(c.WEIGHT.GWTUFW - 2152.127241, 4.928187655504194, 1e-6);
}

TEST_F(UnitWeightsTest, BendsBetweenAllPassesAndHeadersOverThePassFaces) {
    // Inlet and outlet header faces 2 rows x 52 mm by 25 tubes x 60 mm, holes of the tube bore;
    // 25 bends of 104 mm diameter.
    c.QGUNIT.JBNUBQ = 3;
    UNIT_WEIGHTS(c);
    EXPECT_NEAR(c.WEIGHT.VLHDIW, 0.013540171825795198, 1e-13);
    EXPECT_NEAR(c.WEIGHT.VLHDOW, 0.0126407073476, 1e-13);
    EXPECT_NEAR(c.WEIGHT.GWTUFW, 2152.127241 + 4.928187655504194, 1e-6);
    EXPECT_NEAR(c.WEIGHT.GWBNEW, 3366.4783114759853, 1e-6);
    EXPECT_NEAR(c.WEIGHT.GWBNFW, 3763.0289948162535, 1e-6);
}

TEST_F(UnitWeightsTest, FinTypesAndTubeShapes) {
    // Plain tubes: no fin weight; the tubes alone are 7850 x pi/4 (0.0254^2 - 0.0212^2) x 10 x 100.
    c.QGTUBE.JTPFNQ(1) = 8;
    UNIT_WEIGHTS(c);
    EXPECT_NEAR(c.WEIGHT.GWTUFW, 1206.6862897949998, 1e-7);
    // A plate fin 0.2 m deep over the 1.5 m width: one tube hole off, whatever the tubes.
    c.QGTUBE.JTPFNQ(1) = 7;
    c.QGTUBE.XDFNLQ(1) = 0.2;
    UNIT_WEIGHTS(c);
    const double plate = (0.2 * 1.5 - 0.7853975 * 0.0254 * 0.0254) * 0.0004 * 433 * 9.8 * 2700;
    EXPECT_NEAR(c.WEIGHT.GWTUFW, 1206.6862897949998 + plate, 1e-7);
    // Flat-oval tubes: bore pi/4 N^2 + (M - N) N.
    c.QGTUBE.JTPFNQ(1) = 8;
    c.QGTUBE.JSHTUQ = 2;
    c.QGTUBE.DMTUEQ(1) = 0.06;
    c.QGTUBE.DNTUEQ(1) = 0.02;
    c.QGTUBE.DMTUIQ(1) = 0.057;
    c.QGTUBE.DNTUIQ(1) = 0.017;
    UNIT_WEIGHTS(c);
    EXPECT_NEAR(c.WEIGHT.VLTUBW, (0.7853975 * 0.017 * 0.017 + 0.04 * 0.017) * 10 * 100, 1e-12);
}

TEST_F(UnitWeightsTest, ADensityNotGivenComesFromTheMaterialAndIsKept) {
    c.QGTUBE.GDEXMQ(1) = 0;
    c.QGTUBE.JEXMTQ(1) = 1109;
    UNIT_WEIGHTS(c);
    const double found = c.QGTUBE.GDEXMQ(1);
    EXPECT_NEAR(found, 7850, 8);  // carbon steel pipe, 7850 kg/m3
    const double tubes = c.WEIGHT.GWTUFW;
    c.QGTUBE.JEXMTQ(1) = 0;  // a later case keeps the density found
    UNIT_WEIGHTS(c);
    EXPECT_EQ(c.QGTUBE.GDEXMQ(1), found);
    EXPECT_EQ(c.WEIGHT.GWTUFW, tubes);
    // Material 0 with no density: that part weighs nothing.
    c.QGTUBE.GDEXMQ(2) = 0;
    c.QGTUBE.JEXMTQ(2) = 0;
    UNIT_WEIGHTS(c);
    EXPECT_EQ(c.QGTUBE.GDEXMQ(2), 0);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
