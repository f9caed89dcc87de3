// Flow-pattern maps against Taitel and Dukler's and Hewitt and Roberts' boundaries; the wall and
// fouling resistance against the exact cylinder-wall resistance and the fouling curves' values.
#include <cmath>
#include <memory>

#include "core/core.h"
#include "core/heat_transfer/flow_pattern_map.h"
#include "core/heat_transfer/step_blocks.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/heat_transfer/wall_fouling.h"
#include "core/materials/material_blocks.h"
#include "core/run/message_blocks.h"
#include "core_test.h"
#include "data/message_ranges.h"

namespace wymo {

namespace WYMO_TEST_FILE {

TEST(FlowPatternMap, TaitelDuklerPointAndTheEdges) {
    double X = 0, Y = 0;
    int64_t regime = 0;
    FLOW_PATTERN_MAP(915.12, 2.67, 180e-6, 1.0e-5, 0.112, 305.58, 0.0, 0.005861, 0.005427, 0.05, X, Y, regime);
    EXPECT_NEAR(X, 0.44506, 5e-5);
    EXPECT_NEAR(Y, 0.99022, 5e-5);  // map Y = F for the annular region
    EXPECT_NEAR(1.0 / (2 * X + 0.7 * X * X + 0.85), 0.53226, 5e-5);  // F above the stratified boundary
    EXPECT_EQ(regime, 3);  // annular, as on Taitel and Dukler's map (X below their 1.6 boundary)
    EXPECT_EQ(flow_regime_name(regime), "ANDSLQ");

    // X above 10000 (almost no vapour): outside the map, map Y = T.
    const double x = 1.0e-7, G = 305.58, rho_l = 915.12, d = 0.05, f_l = 0.005861;
    FLOW_PATTERN_MAP(rho_l, 2.67, 180e-6, 1.0e-5, x, G, 0.0, f_l, 0.005427, d, X, Y, regime);
    EXPECT_GT(X, 1.0e4);
    EXPECT_EQ(regime, REGIME_OUTSIDE_MAP);
    const double P_l = 4 * f_l * G * G * (1 - x) * (1 - x) / (2 * rho_l * d);
    EXPECT_NEAR(Y, std::sqrt(P_l / (9.807 * (rho_l - 2.67))), 1e-12);
    // F below 0.001 in the stratified region.
    int64_t code = 0;
    HORIZONTAL_FLOW_MAP(1.0, 0.0009, 1.0, 1.0, code);
    EXPECT_EQ(code, 6);
    HORIZONTAL_FLOW_MAP(1.0, 0.002, 1.0, 1.0, code);
    EXPECT_EQ(code, 1);
    HORIZONTAL_FLOW_MAP(1.0, 0.002, 100.0, 1.0, code);
    EXPECT_EQ(code, 2);
    HORIZONTAL_FLOW_MAP(5.0, 1.0, 1.0, 10.0, code);
    EXPECT_EQ(code, 5);
    HORIZONTAL_FLOW_MAP(5.0, 1.0, 1.0, 0.01, code);
    EXPECT_EQ(code, 4);

    // Orientation 0.5 is upflow, -0.5 downflow.
    FLOW_PATTERN_MAP(915.12, 2.67, 180e-6, 1.0e-5, 0.112, 305.58, 0.5, 0.005861, 0.005427, 0.05, X, Y, regime);
    EXPECT_NEAR(X, 915.12 * std::pow(305.58 * 0.888 / 915.12, 2), 1e-9);
    EXPECT_TRUE(regime >= 11 && regime <= 15) << regime;
    FLOW_PATTERN_MAP(915.12, 2.67, 180e-6, 1.0e-5, 0.112, 305.58, -0.5, 0.005861, 0.005427, 0.05, X, Y, regime);
    EXPECT_NEAR(Y, 305.58 * 0.112 / 2.67, 1e-9);
    EXPECT_TRUE(regime >= 21 && regime <= 23) << regime;
    EXPECT_EQ(flow_regime_name(24), "OUTRNG");
    EXPECT_EQ(flow_regime_name(13), "CHURN ");
    EXPECT_EQ(flow_regime_name(7), "      ");
}

TEST(FlowPatternMap, VerticalMapsAndTheirJoins) {
    struct Row {
        int64_t map;
        double a, b;
        int64_t code;
    };
    const Row rows[] = {
        {3, 4000, 50, 4}, {3, 6000, 50, 5}, {3, 100, 50, 3}, {3, 2000, 500, 2}, {3, 5, 500, 1},
        {3, 0.09, 50, 6}, {3, 100, 0.009, 6}, {3, 100, 1.1e5, 6},
        {3, 5000, 57.0, 3}, {3, 5300, 100.0, 5},              // q = 57: the 32-57 row; q = 100: the 57-100 rule
        {2, 1.0, 1.3046 * 1.0 - 0.262, 1},                    // on the annular line
        {2, 1.0, 0.8, 2}, {2, 1.0, 0.6, 2}, {2, 1.0, 0.5, 3}, {2, -0.1, 1.0, 4},
    };
    for (const Row& r : rows) {
        int64_t code = 0;
        VERTICAL_FLOW_MAPS(r.map, r.a, r.b, code);
        EXPECT_EQ(code, r.code) << r.map << " " << r.a << " " << r.b;
    }
    // Adjacent boundary rows meet within 0.1 %: just either side of each joint, 0.1 % above the
    // joint's value the code is the upper one and 0.1 % below it the lower one. At q 57 both
    // boundaries reach 5200, which the 57-100 rule continues.
    struct Joint {
        double q, p, above, below;
    };
    const Joint joints[] = {
        {1.0, 17.8, 4, 3},   {10.0, 100.0, 4, 3},   {32.0, 525.0, 4, 3},   {57.0, 5200.0, 5, 3},
        {3.2, 7500.0, 5, 4}, {10.0, 5200.0, 5, 4},  {1000.0, 1150.0, 2, 1}, {3200.0, 1575.0, 2, 1},
    };
    for (const Joint& j : joints)
        for (double q : {j.q * (1 - 1e-9), j.q * (1 + 1e-9)}) {
            int64_t up = 0, down = 0;
            VERTICAL_FLOW_MAPS(3, j.p * 1.001, q, up);
            VERTICAL_FLOW_MAPS(3, j.p * 0.999, q, down);
            EXPECT_EQ(up, j.above) << "q " << q << " p " << j.p;
            EXPECT_EQ(down, j.below) << "q " << q << " p " << j.p;
        }
}

// A material library that answers every table with one value and counts its calls.
class CountingLibrary : public MaterialLibrary {
public:
    void look_up(float, float, float, float, int64_t, float, MaterialAnswerWords& result, int64_t& error_code,
                 MaterialAnswerText&) override {
        ++calls;
        for (int64_t i = 1; i <= MATERIAL_ANSWER_WORDS; ++i) result(i) = 0.0f;
        result(1) = 25.0f;  // Btu/(h ft F): 43.27 W/(m K)
        error_code = MATERIAL_ANSWERED;
    }
    int calls = 0;
};

class WallResistance : public CoreTest {
protected:
    CountingLibrary* library = nullptr;
    void SetUp() override {
        auto owned = std::make_unique<CountingLibrary>();
        library = owned.get();
        c.material_libraries.asme = std::move(owned);
        set_DITUEG(c.STEP_GEOMETRY, 0.0254);
        DITUIG(c.STEP_GEOMETRY) = 0.0212;
        c.QGTUBE.JEXMTQ(1) = 1109, c.QGTUBE.JEXMTQ(2) = 1109;
        c.QTFOUL.JTFSWQ = 1;  // a given tube-side fouling resistance, 0 here
    }
    double resistance(int64_t row = 1) {
        double R_ft = 0, R_fx = 0, R = 0;
        int64_t IERFTL = 0;
        WALL_AND_FOULING_RESISTANCE(c,
                                    {.G = 300.0, .rho_v = 10.0, .rho_l = 900.0, .T_wall = 350.0, .T = 340.0, .x = 0.0,
                                     .step_length = 0.5, .t = 1, .phase = 0, .pass = 1, .row = row, .step = 1,
                                     .first_step = 1, .last_step = 10, .HRAFBQ = c.QXFOUL.HRAFBQ, .R_ft = R_ft,
                                     .R_fx = R_fx, .R = R, .MONTR = 0},
                                    IERFTL);
        return R;
    }
};

TEST_F(WallResistance, RoundTubeAgainstTheExactCylinderWall) {
    c.QGTUBE.CNEXMQ(1) = 50.0;
    c.QGTUBE.JTPFNQ(1) = 8;  // plain
    const double exact = 0.0254 * std::log(0.0254 / 0.0212) / (2.0 * 50.0);
    EXPECT_NEAR(exact, 4.5910e-5, 5e-9);
    EXPECT_NEAR(resistance(), 4.5785e-5, 5e-9);
    EXPECT_NEAR(resistance() / exact, 1.0, 0.003);
    EXPECT_EQ(library->calls, 0) << "a plain tube never asks for a fin conductivity";
    EXPECT_EQ(c.QXFOUL.HRAFBQ(1), 0.0) << "no x-side fouling given";

    // An ellipse and a flat tube whose axes are equal are the round tube.
    for (int64_t shape : {1, 2}) {
        c.QGTUBE.JSHTUQ = shape;
        c.QGTUBE.DMTUEQ(1) = c.QGTUBE.DNTUEQ(1) = 0.0254;
        c.QGTUBE.DMTUIQ(1) = c.QGTUBE.DNTUIQ(1) = 0.0212;
        EXPECT_NEAR(resistance(), 4.5785e-5, 5e-9) << "shape " << shape;
    }
    // X-side fouling: a given value, else thickness over conductivity, stored for the row.
    c.QXFOUL.CNAFMQ = 2.0, c.QXFOUL.DDAFRQ(3) = 0.0004;
    EXPECT_NEAR(resistance(3) - 4.5785e-5, 2.0e-4, 1e-9);
    EXPECT_EQ(c.QXFOUL.HRAFBQ(3), 2.0e-4);
    c.QXFOUL.HRAFCQ = 1.0e-4;
    EXPECT_NEAR(resistance(3) - 4.5785e-5, 1.0e-4, 1e-9);
}

TEST_F(WallResistance, ConductivitiesAreLookedUpOnceAndKept) {
    c.QGTUBE.JTPFNQ(1) = 1;  // a finned tube: its fin conductivity is looked up too
    resistance();
    EXPECT_EQ(library->calls, 2);
    EXPECT_NEAR(c.QGTUBE.CNEXMQ(1), 25.0 * 1.73073, 1e-3);
    const double k = c.QGTUBE.CNEXMQ(1);
    resistance();
    resistance();
    EXPECT_EQ(library->calls, 2) << "kept for the run";
    EXPECT_EQ(c.QGTUBE.CNEXMQ(1), k);
    // A fin-root sleeve 1 mm thick on the round tube, with the fin conductivity found:
    // R_c = (d_r - d_o) / (2 k_f P_c / (pi d_o)), P_c = pi (d_r + d_o) / 2.
    DIFNRG(c.STEP_GEOMETRY) = 0.0274;
    const double k_f = c.QGTUBE.CNEXMQ(2);
    const double sleeve = 0.002 / (2.0 * k_f * (3.14159 * 0.0264) / (3.14159 * 0.0254));
    double R_ft = 0, R_fx = 0, R = 0;
    int64_t IERFTL = 0;
    WALL_AND_FOULING_RESISTANCE(c,
                                {.G = 300.0, .rho_v = 10.0, .rho_l = 900.0, .T_wall = 350.0, .T = 340.0, .x = 0.0,
                                 .step_length = 0.5, .t = 1, .phase = 0, .pass = 1, .row = 1, .step = 1,
                                 .first_step = 1, .last_step = 10, .HRAFBQ = c.QXFOUL.HRAFBQ, .R_ft = R_ft,
                                 .R_fx = R_fx, .R = R, .MONTR = 0},
                                IERFTL);
    const double wall = 0.0042 / (2.0 * k * (3.14159 * 0.0233) / (3.14159 * 0.0254));
    EXPECT_NEAR(R, wall + sleeve, 1e-12);
}

class TubeFouling : public CoreTest {
protected:
    double R(double parameter, int64_t phase, int64_t& code) {
        double r = -1.0;
        TUBESIDE_FOULING_RESISTANCE(c, parameter, phase, code, r);
        return r;
    }
    void table(double x3) {
        c.QTFOUL.ZZTFPQ(1) = 0.5, c.QTFOUL.ZZTFPQ(2) = 1.0, c.QTFOUL.ZZTFPQ(3) = x3;
        c.QTFOUL.HRTFVQ(1) = 4e-4, c.QTFOUL.HRTFVQ(2) = 2e-4, c.QTFOUL.HRTFVQ(3) = 1e-4;
    }
};

TEST_F(TubeFouling, VelocityCurves) {
    c.QTFOUL.JTFSWQ = 3;
    c.QTFOUL.JTFFIQ = 1;
    struct Row {
        int64_t set;
        double v, R, tol;
        int64_t code;
    };
    const Row rows[] = {
        {1, 1.0, 4.920e-4, 5e-8, 2}, {1, 2.0, 2.254e-4, 5e-8, 0}, {5, 1.0, 2.120e-4, 5e-8, 2},
        {1, 0.5, 0.0, -1.0, 3},      {1, 1.5, 0.0, -1.0, 0},      {1, 0.8, 0.0, -1.0, 2},
    };
    int64_t code = 0;
    for (const Row& r : rows) {
        c.QTFOUL.JTFCSQ = r.set;
        const double value = R(r.v, 0, code);
        if (r.tol >= 0.0) {
            EXPECT_NEAR(value, r.R, r.tol) << r.set << " " << r.v;
        }
        EXPECT_EQ(code, r.code) << r.set << " " << r.v;
    }
    // Never below the floor 0.001 D.
    for (int64_t k = 1; k <= 5; ++k) {
        c.QTFOUL.JTFCSQ = k;
        EXPECT_GE(R(50.0, 0, code), 0.001 * FOULING_CURVE_SETS[k - 1].D);
    }
    // At rest: the curve at 0.001 m/s, the 4004 slots set, and code 3 (the later test wins).
    c.QTFOUL.JTFCSQ = 1;
    const double at_rest = R(0.0, 0, code);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(at_rest, R(0.001, 0, code));
    const MessageTables& m = c.MESSAGE_TABLES;
    EXPECT_EQ(m.real_parameters(message_slot(4004, 2)), 0.001);
    EXPECT_EQ(m.unit_kinds(message_slot(4004, 1)), 10);
    EXPECT_EQ(m.action_words(message_slot(4004, 3)), 4);
    EXPECT_EQ(m.real_parameters(message_slot(4003, 2)), 0.8);
    // Another curve type gives nothing.
    c.QTFOUL.JTFFIQ = 2;
    EXPECT_EQ(R(1.0, 0, code), 0.0);
    EXPECT_EQ(code, 0);
}

TEST_F(TubeFouling, ThreePointTableByPhaseAndOtherMethods) {
    c.QTFOUL.JTFSWQ = 5;
    struct Row {
        double x3, x, R;
        int64_t code;
    };
    const Row rows[] = {{2.0, 1.5, 1.5e-4, 0}, {2.0, 3.0, 1e-4, 1}, {2.0, 0.2, 4e-4, 1}, {-1.0, 1.5, 2e-4, 1},
                        {2.0, 0.75, 3e-4, 0}};
    int64_t code = 0;
    for (const Row& r : rows) {
        table(r.x3);
        EXPECT_NEAR(R(r.x, 0, code), r.R, 1e-15) << r.x3 << " " << r.x;
        EXPECT_EQ(code, r.code);
    }
    EXPECT_EQ(c.MESSAGE_TABLES.real_parameters(message_slot(4001, 1)), 1.5);
    EXPECT_EQ(c.MESSAGE_TABLES.real_parameters(message_slot(4001, 2)), 0.5);

    c.QTFOUL.JTFSWQ = 8;
    c.QTFOUL.HRTFPQ(1) = 1e-4, c.QTFOUL.HRTFPQ(2) = 2e-4, c.QTFOUL.HRTFPQ(3) = 3e-4;
    EXPECT_EQ(R(0.0, 2, code), 2e-4);
    EXPECT_EQ(R(-2e-5, 2, code), 1e-4);
    EXPECT_EQ(R(1.0, 2, code), 3e-4);
    EXPECT_EQ(R(0.5, 0, code), 1e-4);
    EXPECT_EQ(R(0.5, 1, code), 3e-4);

    c.QTFOUL.DDTFLQ = 7.0;
    c.QTFOUL.JTFSWQ = 9;
    EXPECT_EQ(R(1.0, 0, code), 0.0);
    EXPECT_EQ(code, 11);
    EXPECT_EQ(c.QTFOUL.DDTFLQ, 7.0);

    c.QTFOUL.JTFSWQ = 2;
    c.QTFOUL.DDTFIQ = 0.0005, c.QTFOUL.CNTFMQ = 2.5;
    EXPECT_NEAR(R(0.0, 0, code), 2e-4, 1e-18);
    EXPECT_NEAR(c.QTFOUL.DDTFLQ, 0.0005, 1e-18);
}

TEST_F(TubeFouling, StepParameterAndMessages) {
    auto step = [&](int64_t phase, double x, int64_t pass, int64_t s, int64_t first, int64_t last, int64_t& IERFTL) {
        double r = -1.0;
        TUBESIDE_FOULING_STEP(c, 400.0, 4.0, 800.0, 320.0, x, 0.5, pass, s, first, last, r, phase, IERFTL);
        return r;
    };
    // Method 7: distance from the pass's own inlet; (0, 5, 10) m -> R = 1e-4 per m.
    c.QTFOUL.JTFSWQ = 7;
    c.QTFOUL.ZZTFPQ(1) = 0.0, c.QTFOUL.ZZTFPQ(2) = 5.0, c.QTFOUL.ZZTFPQ(3) = 10.0;
    c.QTFOUL.HRTFVQ(1) = 0.0, c.QTFOUL.HRTFVQ(2) = 5e-4, c.QTFOUL.HRTFVQ(3) = 1e-3;
    int64_t IERFTL = 0;
    // Pass 2 of ten steps, 0.5 m each: its first step is centred 5 m (pass 1) + 0.25 m along.
    EXPECT_NEAR(step(0, 0.0, 2, 1, 1, 10, IERFTL), 5.25e-4, 1e-15);
    EXPECT_NEAR(step(0, 0.0, 2, 10, 10, 1, IERFTL), 5.25e-4, 1e-15) << "reversed pass: step 10 is its inlet";
    EXPECT_NEAR(step(0, 0.0, 1, 1, 10, 1, IERFTL), 4.75e-4, 1e-15);
    EXPECT_EQ(IERFTL, 0);

    // Methods 3 and 4: the liquid velocity G/rho_l, the vapour's G/rho_v; a two-phase step keeps
    // the velocity before it.
    c.QTFOUL.JTFSWQ = 4;
    c.QTFOUL.ZZTFPQ(1) = 0.0, c.QTFOUL.ZZTFPQ(2) = 1.0, c.QTFOUL.ZZTFPQ(3) = 200.0;
    c.QTFOUL.HRTFVQ(1) = 0.0, c.QTFOUL.HRTFVQ(2) = 1e-4, c.QTFOUL.HRTFVQ(3) = 2e-2;
    const double liquid = step(0, 0.0, 1, 1, 1, 10, IERFTL);
    EXPECT_NEAR(liquid, 0.5e-4, 1e-15);
    EXPECT_EQ(step(2, 0.5, 1, 2, 1, 10, IERFTL), liquid);
    EXPECT_NEAR(step(1, 1.0, 1, 3, 1, 10, IERFTL), 1e-4 + 99.0 * 1e-4, 1e-12);

    // Codes 1-4 raise 4001-4004 (counted), 11 raises 4005 (a stop).
    c.QTFOUL.JTFSWQ = 3, c.QTFOUL.JTFFIQ = 1, c.QTFOUL.JTFCSQ = 1;
    struct Row {
        int64_t method;
        double G;
        int64_t N, IERFTL;
    };
    const Row rows[] = {{4, 1.0e6, 4001, 2}, {3, 800.0, 4002, 2}, {3, 400.0, 4003, 2}, {9, 800.0, 4005, 1}};
    for (const Row& r : rows) {
        c.QTFOUL.JTFSWQ = r.method;
        c.OCCURRENCE_COUNTS = {};
        IERFTL = 0;
        double R_i = 0.0;
        TUBESIDE_FOULING_STEP(c, r.G, 4.0, 800.0, 320.0, 0.0, 0.5, 1, 1, 1, 10, R_i, 0, IERFTL);
        EXPECT_EQ(IERFTL, r.IERFTL) << r.N;
        if (r.IERFTL == 2) {
            EXPECT_EQ(c.OCCURRENCE_COUNTS.count(message_ordinal(r.N)), 1) << r.N;
        }
    }
    // 4004 comes with code 4 only, which the curve tests always overtake (every set's T2 is above
    // 0.001 m/s): the code left is 3.
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
