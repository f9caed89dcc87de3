// Header plates, D-header walls, flat tube plates and the D-header section, against hand
// calculations by the published rules.
#include "core/geometry/header_walls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/run/blocks_q.h"
#include "core/run/message_blocks.h"
#include "data/message_ranges.h"
#include "geometry/geometry_trace_file.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double MM = 1.0e-3;

struct Box {
    int64_t status;
    double t_D, t_W;
};
Box box(int64_t standard, double P, double S, double D, double W, int64_t joint_class = 1) {
    Box b{};
    b.status = BOX_HEADER_WALL_THICKNESS(standard, P, joint_class, S, D, W, b.t_D, b.t_W);
    return b;
}

// A square 0.2 m box at 1 MPa, S 138 MPa, joint efficiency 0.7: the corner governs, as in a
// square frame under pressure (corner moment pL^2/12, Roark; the unreinforced rectangular vessel
// of ASME VIII-1 Mandatory Appendix 13): pL/(2t) + pL^2/(2t^2) = 1.5 S E, in mm and kPa
// 144900 t^2 - 1e5 t - 2e7 = 0, t = 12.099 mm. The trial steps of 0.254 mm stop at
// 48 x 0.254 = 12.192 mm: 13 mm on the metric plate step, 8 x 1.5875 = 12.7 mm inch based.
TEST(BoxHeaderWall, SquareBoxMeetsTheFrameCornerRule) {
    const double t_exact = (1.0e5 + std::sqrt(1.0e10 + 4.0 * 144900.0 * 2.0e7)) / (2.0 * 144900.0);
    EXPECT_NEAR(t_exact, 12.099, 1e-3);
    EXPECT_LT(47 * 0.254, t_exact);
    EXPECT_GT(48 * 0.254, t_exact);
    const Box metric = box(STANDARD_METRIC, 1.0e6, 138.0e6, 0.2, 0.2);
    ASSERT_EQ(metric.status, THICKNESS_FOUND);
    EXPECT_NEAR(metric.t_D, 13.0 * MM, 1e-12);
    EXPECT_NEAR(metric.t_W, 13.0 * MM, 1e-12);
    const Box inch = box(STANDARD_INCH, 1.0e6, 138.0e6, 0.2, 0.2);
    EXPECT_NEAR(inch.t_D, 12.7 * MM, 1e-12);
    EXPECT_NEAR(inch.t_W, 12.7 * MM, 1e-12);
}

// With no pressure every stress is 0: the first trial passes and one plate step comes out.
TEST(BoxHeaderWall, NoPressureGivesOnePlateStep) {
    for (int64_t standard : {STANDARD_METRIC, STANDARD_INCH}) {
        const double step = standard == STANDARD_INCH ? 1.5875 * MM : 1.0 * MM;
        const Box b = box(standard, 0.0, 138.0e6, 0.3, 1.5);
        EXPECT_NEAR(b.t_D, step, 1e-12);
        EXPECT_NEAR(b.t_W, step, 1e-12);
        double t = 0;
        EXPECT_EQ(D_HEADER_WALL_THICKNESS(standard, 0.0, 1, 138.0e6, 0.3, 1.5, 0.3, t), THICKNESS_FOUND);
        EXPECT_NEAR(t, step, 1e-12);
    }
}

// A stay plate halves the span of the long side once it is longer than 1 m, and a second one
// takes it to a third beyond 2 m: the plates thin at each threshold, not before it. A 1.001 m
// side with one stay carries its short-side plates like an unstayed 0.5005 m side in membrane,
// so the walls must fall well below those of the 1 m box.
TEST(BoxHeaderWall, StayPlatesStartAboveOneAndTwoMetres) {
    auto long_plate = [](double a) { return box(STANDARD_METRIC, 2.0e6, 138.0e6, 0.25, a).t_W; };
    EXPECT_EQ(long_plate(0.999), long_plate(1.0)) << "no stay up to 1 m";
    EXPECT_LT(long_plate(1.001), long_plate(1.0) - 2.0 * MM) << "one stay above 1 m";
    EXPECT_LT(long_plate(2.001), long_plate(2.0)) << "two stays above 2 m";
    EXPECT_LT(long_plate(2.5), long_plate(2.0)) << "a third of 2.5 m is shorter than half of 2 m";
}

// The plates spanning the longer side get the long-side thickness; swapping D and W swaps the
// plates, and equal sides give the plates spanning D the short-side thickness. The long-side
// plates never end thinner than the short-side plates, because a short-side failure resets them.
TEST(BoxHeaderWall, PlatesFollowTheirSides) {
    const Box a = box(STANDARD_METRIC, 1.5e6, 120.0e6, 0.3, 0.8);
    const Box b = box(STANDARD_METRIC, 1.5e6, 120.0e6, 0.8, 0.3);
    EXPECT_EQ(a.t_D, b.t_W);
    EXPECT_EQ(a.t_W, b.t_D);
    for (double P : {0.2e6, 1.0e6, 3.0e6, 8.0e6})
        for (double W : {0.15, 0.3, 0.6, 0.9}) {
            const Box r = box(STANDARD_METRIC, P, 120.0e6, 0.3, W);
            const double t_long = W >= 0.3 ? r.t_W : r.t_D;
            const double t_short = W >= 0.3 ? r.t_D : r.t_W;
            EXPECT_GE(t_long, t_short) << P << " Pa, W " << W;
        }
}

// A material without strength data (stress 0) or a pressure no plate can hold must end with a
// failure, never step for ever.
TEST(HeaderWallRules, EndWithAFailureWhenNoThicknessCanPass) {
    double t1 = 9, t2 = 9;
    for (double S : {0.0, -1.0, std::nan("")}) {
        EXPECT_EQ(BOX_HEADER_WALL_THICKNESS(STANDARD_METRIC, 1.0e6, 1, S, 0.2, 0.5, t1, t2), THICKNESS_NOT_FOUND);
        EXPECT_EQ(t1, 0.0);
        EXPECT_EQ(D_HEADER_WALL_THICKNESS(STANDARD_METRIC, 1.0e6, 1, S, 0.2, 0.5, 0.3, t1), THICKNESS_NOT_FOUND);
        EXPECT_EQ(FLAT_PLATE_THICKNESS(6, STANDARD_METRIC, 1, 1.0e6, S, 0, 0, 1, 0.2, 0.5, 1e-20, 1e-20, t1),
                  THICKNESS_NOT_FOUND);
    }
    EXPECT_EQ(BOX_HEADER_WALL_THICKNESS(STANDARD_METRIC, 1.0e12, 1, 1.0e6, 0.5, 2.5, t1, t2), THICKNESS_NOT_FOUND);
    EXPECT_EQ(D_HEADER_WALL_THICKNESS(STANDARD_METRIC, 1.0e12, 1, 1.0e6, 0.5, 2.5, 0.5, t1), THICKNESS_NOT_FOUND);
    EXPECT_EQ(BOX_HEADER_WALL_THICKNESS(STANDARD_METRIC, 1.0e6, 1, 1.0e8, 0.0, 0.5, t1, t2), THICKNESS_NOT_FOUND);
}

// The D-header wall never thins as the pressure rises, and every call ends.
TEST(DHeaderWall, NeverThinsAsThePressureRises) {
    double previous = 0.0;
    for (double P : {0.0, 0.1e6, 0.5e6, 1.0e6, 2.0e6, 4.0e6, 8.0e6, 16.0e6}) {
        double t = 0;
        ASSERT_EQ(D_HEADER_WALL_THICKNESS(STANDARD_METRIC, P, 1, 138.0e6, 0.25, 0.6, 0.2, t), THICKNESS_FOUND) << P;
        EXPECT_GE(t, previous) << P << " Pa";
        previous = t;
    }
    EXPECT_GT(previous, 5.0 * MM);
}

// ASME VIII-1 UG-34 flat head: span 0.2 m, long side 0.5 m, 2 MPa, S 137.9 MPa, joint class 1
// (E 0.7), no given walls. Z = 3.4 - 2.4 x 0.4 = 2.44.
//   code 6 (C 0.33): t = d sqrt(Z C P/(S E)) = 25.83 mm -> 26 mm, 16 x 1.5875 = 26.9875 mm inch
//                    based, 29 mm with a 3 mm corrosion allowance;
//   code 11 (bolted cover, C 0.3, E 1): G = 212.7 mm, W = 0.785 G^2 P + 2 b 3.14 G m P
//                    = 1.0496e11 Pa mm2, bolt line 1603.2 mm,
//                    t = G sqrt(Z C P/(S E) + 6 W hG/(S E L G^2)) = 24.27 mm -> 25 mm.
// Design code 3 by its own curve: r = 0.4, Z = 1.44523, t = 0.35 Z d sqrt(1.5 P/S) = 14.92 mm.
TEST(FlatPlate, MeetsTheFlatHeadRule) {
    const double d = 200.0, G = 212.7, P = 2.0e6, S = 137.9e6, Z = 2.44;
    EXPECT_NEAR(d * std::sqrt(Z * 0.33 * P / (S * 0.7)), 25.83, 0.01);
    const double Wb = 0.785 * G * G * P + 2.0 * 6.35 * 3.14 * G * 2.0 * P;
    EXPECT_NEAR(Wb, 1.0496e11, 0.0001e11);
    EXPECT_NEAR(G * std::sqrt(Z * 0.3 * P / S + 6.0 * Wb * 38.1 / (S * 1603.2 * G * G)), 24.27, 0.01);
    const double r = 0.4, Z3 = 1.589146 - 0.2393499 * r - 0.3351798 * r * r + 0.08521176 * r * r * r;
    EXPECT_NEAR(Z3, 1.44523, 1e-5);
    EXPECT_NEAR(0.35 * Z3 * d * std::sqrt(1.5 * P / S), 14.92, 0.01);

    struct Row { int64_t attach, standard, design, joint; double corrosion, expected_mm; const char* why; };
    const Row rows[] = {
        {6, STANDARD_METRIC, 1, 1, 1e-20, 26.0, "pressure term only"},
        {6, STANDARD_INCH, 1, 1, 1e-20, 26.9875, "inch plate step"},
        {6, STANDARD_METRIC, 1, 1, 3.0e-3, 29.0, "corrosion allowance added before rounding"},
        {11, STANDARD_METRIC, 1, 1, 1e-20, 25.0, "bolted cover with gasket"},
        {11, STANDARD_METRIC, 1, 3, 1e-20, 25.0, "a bolted cover takes E 1 whatever the joint class"},
        {3, STANDARD_METRIC, 3, 1, 1e-20, 15.0, "design code 3"},
        {11, STANDARD_METRIC, 3, 2, 1e-20, 15.0, "design code 3 ignores attachment and joint"},
    };
    for (const Row& w : rows) {
        SCOPED_TRACE(w.why);
        double t = 0;
        ASSERT_EQ(FLAT_PLATE_THICKNESS(w.attach, w.standard, w.design, P, S, 0.0, w.corrosion, w.joint, 0.5, 0.2,
                                       1e-20, 1e-20, t),
                  THICKNESS_FOUND);
        EXPECT_NEAR(t, w.expected_mm * MM, 1e-12);
    }
}

class DHeaderSection : public GeometryTraceTest {};

// A circular segment of chord 2h and depth d: R = (d^2 + h^2)/(2d), area R^2 acos(e/R) -
// e sqrt(R^2 - e^2) with e = R - d. The routine's constant 1.570795 for pi/2 shows in the
// semicircle's area.
TEST_F(DHeaderSection, SegmentAreaAndRadius) {
    struct Row { double W, D, R, A; int64_t counted; const char* why; };
    const double R1 = 0.5, e1 = 0.4;
    const Row rows[] = {
        {0.6, 0.1, 0.5, R1 * R1 * std::acos(e1 / R1) - e1 * std::sqrt(R1 * R1 - e1 * e1), 0, "a flat segment"},
        {0.4, 0.2, 0.2, 1.570795 * 0.04, 0, "chord twice the depth: a semicircle"},
        {0.4, 0.3, 0.3, 1.570795 * 0.09, 1, "deeper than half the chord: a semicircle of the depth"},
    };
    EXPECT_NEAR(rows[0].A, 0.0408753, 1e-7);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const int64_t before = c.OCCURRENCE_COUNTS.count(message_ordinal(3025));
        double A = 0, R = 0;
        int64_t IERFTL = 0;
        IPDHDA(c, r.W, r.D, A, R, 0, 0, MONTR, IERFTL);
        EXPECT_NEAR(R, r.R, 1e-12);
        EXPECT_NEAR(A, r.A, 1e-6);
        EXPECT_EQ(c.OCCURRENCE_COUNTS.count(message_ordinal(3025)) - before, r.counted);
        EXPECT_EQ(IERFTL, r.counted ? 2 : 0);
    }
    // A counted 3025 never lowers a stop set earlier, and the trace shows the outputs.
    open_monitor();
    double A = 0, R = 0;
    int64_t IERFTL = 1;
    IPDHDA(c, 0.4, 0.3, A, R, 1, 1, MONTR, IERFTL);
    EXPECT_EQ(IERFTL, 1);
    const std::string text = monitor_text();
    for (const char* s : {"SUBROUTINE IPDHDA - MONITOR LEVEL   1  1", "INPUT DATA", "CONTROL DATA", "OUTPUT DATA",
                          "ADH", "3.0000E-01"})
        EXPECT_NE(text.find(s), std::string::npos) << s;
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
