// Tube-side pressure changes at the tube ends, between passes, in the nozzles and headers, and the end states
// of the march. One stream at 1 bar: 300 K h 0, 350 K 100 kJ/kg (x 0), 360 K 600 kJ/kg (x 1), 400 K; liquid
// 1000 kg/m3 and 1 mPa s throughout. Most fixtures give a velocity head h = (1000 kg/(m2 s))^2 / (2 x 1000) =
// 500 Pa, so the expected values read as coefficients.
#include "core/model/pressure/tube_side_pressure.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "core/base/numeric.h"
#include "core/core.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/model/pressure/pressure_blocks.h"
#include "core/properties/state/phase_properties.h"
#include "core/run/blocks_q.h"
#include "core/run/message_blocks.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "data/pipe_sizes.h"
#include "testing/property_builder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double HEAD = 500.0;
constexpr double LIQUID_H = 50000.0;  // 325 K, liquid

class TubeSidePressure : public CoreTest {
protected:
    void SetUp() override {
        start_property_layout(c);
        StreamLayout s = one_level_stream(
            1, 0.0, {{300.0, 1000.0, 4000.0, 1.0e-3, 0.6, 0.05}, {400.0, 1000.0, 4000.0, 1.0e-3, 0.6, 0.05}},
            {{300.0, 10.0, 2000.0, 1.0e-5, 0.02}, {400.0, 10.0, 2000.0, 1.0e-5, 0.02}});
        s.levels[0].curve = {{300.0, 0.0, 0.0}, {350.0, 1.0e5, 0.0}, {360.0, 6.0e5, 1.0}, {400.0, 7.0e5, 1.0}};
        lay_out_stream(c, s);
        c.QGBUND.NRPBNQ = 1;
        c.QGBUND.NTSPSQ = 2;
        QGTUBE& t = c.QGTUBE;
        t.XDTUPQ = 0.05;
        t.YDTUPQ = 0.02;  // 0.001 m2 of tubesheet per tube
        for (int64_t k = 1; k <= 4; ++k) {
            t.NFNLRQ(k) = 2 * k;
            t.ACTUSQ(k) = 0.0005;
            t.DITUIQ(k) = 0.025;
        }
    }
    // Tube ends of pass 1 at a liquid state with the flow that gives 1000 kg/(m2 s) over A.
    void ends(double A, double& out, double& out_loss, double& in, double& in_loss, int64_t row = 1, int64_t pass = 1) {
        const double G = 1000.0 * A;
        EXPECT_EQ(PTUOUT(c, G, LIQUID_H, 1.0e5, out, out_loss, row, pass, 1, 2), 2);
        EXPECT_EQ(PTUINL(c, G, LIQUID_H, 1.0e5, in, in_loss, row, pass, 1, 2), 2);
    }
    // A nozzle pair of inside diameter 0.1 m (both diameters given) with header area A_n / 2 (r 1).
    void given_nozzles() {
        QGUNIT& u = c.QGUNIT;
        u.GUNTXQ(19) = u.GUNTXQ(20) = 0.1;
        u.GUNTXQ(21) = u.GUNTXQ(22) = 0.1143;
        u.ACHDPQ(0) = u.ACHDPQ(2) = 0.7853975 * 0.01 / 2.0;
        u.DIHDIQ = u.DIHDOQ = 0.1;
        u.DDPSHQ(1) = u.DDPSHQ(2) = 1.0;
    }
    int64_t counted(int64_t n) const { return c.OCCURRENCE_COUNTS.count(message_ordinal(n)); }
};

// Sudden expansion against the momentum and energy balance (Borda-Carnot): loss (1 - s)^2 h, static change -2
// s (1 - s) h. Contraction: K = 0.6 (1 - s^1.3), change (1 + K - s^2) h.
TEST_F(TubeSidePressure, TubeEndsFollowTheAreaRatio) {
    struct Case {
        double sigma, out, out_loss, in, in_loss;
    };
    const double K5 = 0.6 * (1.0 - std::pow(0.5, 1.3));  // 0.356324
    const double Ks = 0.6 * (1.0 - std::pow(1.0e-6, 1.3));
    const Case cases[] = {
        {0.3, -0.42, 0.49, 1.0 + 0.6 * (1.0 - std::pow(0.3, 1.3)) - 0.09, 0.6 * (1.0 - std::pow(0.3, 1.3))},
        {0.5, -0.5, 0.25, 1.0 + K5 - 0.25, K5},
        {1.0, 0.0, 0.0, 0.0, 0.0},
        {1.0e-6, -2.0e-6 * (1.0 - 1.0e-6), (1.0 - 1.0e-6) * (1.0 - 1.0e-6), 1.6, 0.6},
    };
    EXPECT_NEAR(K5, 0.356324, 1e-6);
    EXPECT_NEAR(Ks, 0.6, 1e-6);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.sigma);
        const double A = k.sigma * 0.001;
        c.QGTUBE.ACTUSQ(1) = A;
        double out = 1, out_loss = 1, in = 1, in_loss = 1;
        ends(A, out, out_loss, in, in_loss);
        EXPECT_NEAR(out, k.out * HEAD, 1e-6);
        EXPECT_NEAR(out_loss, k.out_loss * HEAD, 1e-6);
        EXPECT_NEAR(in, k.in * HEAD, 1e-4);
        EXPECT_NEAR(in_loss, k.in_loss * HEAD, 1e-4);
    }
}

TEST_F(TubeSidePressure, TubeTypeUBendsAndFouling) {
    // Rows 3-4 are type 2; rows beyond the last type are type 1.
    EXPECT_EQ(tube_type_of_row(c, 3), 2);
    EXPECT_EQ(tube_type_of_row(c, 8), 4);
    EXPECT_EQ(tube_type_of_row(c, 9), 1);
    c.QGTUBE.ACTUSQ(2) = 0.001;  // sigma 1 for type 2
    double out, out_loss, in, in_loss;
    ends(0.001, out, out_loss, in, in_loss, 3);
    EXPECT_EQ(out, 0.0);
    EXPECT_EQ(in, 0.0);

    // Pass 1 ends in U-bends: its outlets and the inlets of pass 2 see no header; pass 1 inlets do.
    c.QGUNIT.JTPPCQ(1) = 1;
    ends(0.0005, out, out_loss, in, in_loss, 1, 1);
    EXPECT_EQ(out, 0.0);
    EXPECT_EQ(out_loss, 0.0);
    EXPECT_NEAR(in, (1.0 + 0.6 * (1.0 - std::pow(0.5, 1.3)) - 0.25) * HEAD, 1e-6);
    ends(0.0005, out, out_loss, in, in_loss, 1, 2);
    EXPECT_EQ(in, 0.0);
    EXPECT_EQ(in_loss, 0.0);
    EXPECT_NEAR(out, -0.5 * HEAD, 1e-6);

    // Fouling narrows the bore: round rule at the outlet, perimeter rule at a non-circular inlet.
    c.QTFOUL.JTFSPQ = 1;
    c.QTFOUL.DDTFLQ = 0.001;
    c.QGTUBE.JSHTUQ = 1;
    c.QGTUBE.DMTUIQ(1) = 0.03;
    c.QGTUBE.DNTUIQ(1) = 0.04;
    const double round = 0.7853975 * 0.023 * 0.023;                    // 4.15475e-4 m2
    const double oval = 0.0005 - 3.14159 * std::sqrt(0.0025) * 0.001;  // 3.429205e-4 m2
    const double G = 0.5;
    PTUOUT(c, G, LIQUID_H, 1.0e5, out, out_loss, 1, 2, 1, 2);
    const double s_out = round / 0.001, h_out = (G / round) * (G / round) / 2000.0;
    EXPECT_NEAR(out, -2.0 * s_out * (1.0 - s_out) * h_out, 1e-6);
    c.QGUNIT.JTPPCQ(1) = 0;
    PTUINL(c, G, LIQUID_H, 1.0e5, in, in_loss, 1, 2, 1, 2);
    const double s_in = oval / 0.001, h_in = (G / oval) * (G / oval) / 2000.0;
    EXPECT_NEAR(in_loss, 0.6 * (1.0 - std::pow(s_in, 1.3)) * h_in, 1e-6);
}

// A tube end takes the density of a state it flashed before, and the contraction power of an area ratio it
// raised before, from what it held: the held values are the fresh ones bit for bit, and a change of any word
// they depend on gives the fresh value of the new state, never the held one. Two-phase states (x 0.4 at
// 300 kJ/kg), so that the density moves with the enthalpy and, through the vapour, with the pressure.
TEST_F(TubeSidePressure, HeldTubeEndValuesAreTheFreshOnes) {
    struct Change {
        double change, loss;
    };
    struct State {
        double h = 3.0e5, P = 1.0e5, area = 0.0005, pitch = 0.05;
        int64_t pass = 1;
    };
    auto end = [&](bool inlet, const State& s) {
        c.QGTUBE.ACTUSQ(1) = s.area;
        c.QGTUBE.XDTUPQ = s.pitch;
        Change r{};
        const int64_t status = inlet ? PTUINL(c, 0.5, s.h, s.P, r.change, r.loss, 1, s.pass, 1, 2)
                                     : PTUOUT(c, 0.5, s.h, s.P, r.change, r.loss, 1, s.pass, 1, 2);
        EXPECT_EQ(status, 2);
        return r;
    };
    auto fresh = [&](bool inlet, const State& s) {
        c.TUBE_END_HOLDS = {};
        return end(inlet, s);
    };
    auto expect_same_bits = [](const Change& a, const Change& b) {
        EXPECT_TRUE(same_bits(a.change, b.change)) << a.change << " " << b.change;
        EXPECT_TRUE(same_bits(a.loss, b.loss)) << a.loss << " " << b.loss;
    };
    const State base;
    State enthalpy, pressure, area, pitch, last_pass, beyond;
    enthalpy.h = 3.5e5;
    pressure.P = 2.0e5;
    area.area = 0.0003;  // the area ratio 0.3: the contraction power's key
    pitch.pitch = 0.04;  // the area ratio 0.625 by the tubesheet instead
    last_pass.pass = MAX_PASSES;
    beyond.pass = MAX_PASSES + 1;  // no holder: computed afresh
    struct Row {
        const State& s;
        bool moves;  // the change differs from the base state's
        const char* why;
    };
    const Row rows[] = {{enthalpy, true, "enthalpy, a key of the density"},
                        {pressure, true, "pressure, a key of the density"},
                        {area, true, "flow area, in the area ratio"},
                        {pitch, true, "tube pitch, in the area ratio"},
                        {last_pass, false, "the last pass's holder"},
                        {beyond, false, "a pass beyond the holders"}};
    for (const bool inlet : {true, false}) {
        SCOPED_TRACE(inlet ? "inlet" : "outlet");
        const Change first = fresh(inlet, base);
        expect_same_bits(end(inlet, base), first);  // the held path
        for (const Row& r : rows) {
            SCOPED_TRACE(r.why);
            fresh(inlet, base);
            const Change after_base = end(inlet, r.s);
            const Change own = fresh(inlet, r.s);
            expect_same_bits(after_base, own);
            expect_same_bits(end(inlet, r.s), own);  // held in its turn
            if (r.moves) {
                EXPECT_GT(std::fabs(own.change - first.change), 1e-6 * std::fabs(first.change));
            }
        }
    }
    // The inlets and outlets of a pass hold apart: an outlet state between two inlet calls displaces nothing.
    c.TUBE_END_HOLDS = {};
    end(true, base);
    end(false, enthalpy);
    EXPECT_TRUE(c.TUBE_END_HOLDS.density(2, 1).held);
    EXPECT_EQ(c.TUBE_END_HOLDS.density(2, 1).key[0], std::bit_cast<uint64_t>(base.h));
}

// Two-phase at x 0.5: homogeneous density from the looked-up phases (liquid 1000 kg/m3).
TEST_F(TubeSidePressure, TwoPhaseTubeEndUsesTheHomogeneousDensity) {
    FArray<double, 5> gas{};
    const FArray<int64_t, 5> wanted{1, 0, 0, 0, 0};
    STREAM_PROPERTY_LOOKUP(c, 1, 0, PHASE_VAPOUR, 355.0, 1.0e5, wanted.flat(), gas.flat());
    ASSERT_GT(gas(1), 0.0);
    const double rho = 1.0 / (0.5 / gas(1) + 0.5 / 1000.0);
    double out, out_loss;
    PTUOUT(c, 0.5, 3.5e5, 1.0e5, out, out_loss, 1, 1, 1, 2);  // 355 K, x 0.5
    EXPECT_NEAR(out_loss, 0.25 * 1.0e6 / (2.0 * rho), 1e-6);
}

// Return header and U-bends, W / A_x = 1000 kg/(m2 s) on a liquid.
TEST_F(TubeSidePressure, PassTransitions) {
    QGUNIT& u = c.QGUNIT;
    struct Case {
        double A1, A2, plate, change,
            loss;  // A1, A2 as multiples of A_x; results in h(A_x)
    };
    const Case cases[] = {
        {1.0, 1.0, 0.3, 2.0, 2.5},  // (1.7 + K_p) and (2.2 + K_p)
        {2.0, 2.0, 0.0, 1.7, 2.2},  // 0.375 + 2.2 - 0.875
        {0.5, 0.5, 0.0, 8.7, 2.2},  // 5 + 2.2 + 1.5
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.A1);
        u.ACHDPQ(1) = 0.1 * 0.1;  // formed as the section areas are, so that equal areas compare equal
        u.DDPSHQ(1) = 0.1 * k.A1;
        u.DDPSVQ(1) = 0.1;
        u.DDPSHQ(2) = 0.1 * k.A2;
        u.DDPSVQ(2) = 0.1;
        u.PKPPPQ = k.plate;
        double forward = 0, loss = 0, backward = 0, back_loss = 0;
        EXPECT_EQ(PTPASS(c, 1000.0 * u.ACHDPQ(1), LIQUID_H, 1.0e5, forward, loss, 0, 1, 1, 2), 2);
        PTPASS(c, 1000.0 * u.ACHDPQ(1), LIQUID_H, 1.0e5, backward, back_loss, -1, 1, 2,
               2);  // the same transition
        EXPECT_NEAR(forward, k.change * HEAD, 1e-6);
        EXPECT_NEAR(loss, k.loss * HEAD, 1e-6);
        EXPECT_DOUBLE_EQ(backward, forward);
    }
    u.JTPPCQ(1) = 1;  // U-bends: 0.4 heads of the bend area, all of it loss
    u.ACHDPQ(1) = 0.005;
    double change, loss;
    PTPASS(c, 5.0, LIQUID_H, 1.0e5, change, loss, 0, 1, 1, 2);
    EXPECT_NEAR(change, 0.4 * HEAD, 1e-9);
    EXPECT_DOUBLE_EQ(loss, change);
}

TEST_F(TubeSidePressure, GivenNozzlesAndHeaders) {
    given_nozzles();
    c.QDESGN.PSDSNQ = 2.0e6;
    const double W = 7.853975;  // 1000 kg/(m2 s) in the nozzle, 1000 in the doubled header area
    double o1, o2, o3, o4;
    // Quality 0: liquid values alone (a zero vapour density would break a mixture).
    EXPECT_EQ(PTINLT(c, 0.0, 1000.0, W, 0.0, 1.0e-3, 0.0, o1, o2, o3, o4, 2), 2);
    EXPECT_EQ(c.QGUNIT.NNZINQ, 1);  // no count given: one nozzle, kept
    EXPECT_NEAR(o1, 1.05 * HEAD, 1e-6);
    EXPECT_NEAR(o2, 1.05 * HEAD, 1e-6);
    // Header: f = 0.022 / 1e5^0.05 = 0.0123715, 4 f L / (D (3 - 0.05)) = 0.0838746 with L 0.5 m.
    EXPECT_NEAR(o3, 458.06268, 1e-4);
    EXPECT_DOUBLE_EQ(o4, o3);
    EXPECT_DOUBLE_EQ(c.QGUNIT.DINZIQ, 0.1);
    EXPECT_DOUBLE_EQ(c.QGUNIT.GUNTXQ(1), 0.1143);
    EXPECT_EQ(PTOUTL(c, 0.0, 1000.0, W, 0.0, 1.0e-3, 0.0, o1, o2, o3, o4, 2), 2);
    EXPECT_NEAR(o1, 541.93732, 1e-4);
    EXPECT_DOUBLE_EQ(o2, o1);
    EXPECT_NEAR(o3, 0.5 * HEAD, 1e-6);
    EXPECT_NEAR(o4, 0.5 * HEAD, 1e-6);
    EXPECT_EQ(counted(4515) + counted(4518), 0);

    // Quality 0.5 with 1000 and 10 kg/m3: 19.80 kg/m3.
    PTINLT(c, 10.0, 1000.0, W, 1.0e-5, 1.0e-3, 0.5, o1, o2, o3, o4, 2);
    EXPECT_NEAR(o2, 1.05 * 1.0e6 / (2.0 * (1.0 / 0.0505)), 1e-6);

    // Zero flow: no change anywhere (the header formula's limit).
    PTINLT(c, 0.0, 1000.0, 0.0, 0.0, 1.0e-3, 0.0, o1, o2, o3, o4, 2);
    EXPECT_EQ(o1, 0.0);
    EXPECT_EQ(o3, 0.0);

    // rho v^2 of 9025 and more counts the erosion message; the case goes on.
    EXPECT_EQ(PTINLT(c, 0.0, 1000.0, W * 3.1, 0.0, 1.0e-3, 0.0, o1, o2, o3, o4, 2), 2);
    EXPECT_EQ(PTOUTL(c, 0.0, 1000.0, W * 3.1, 0.0, 1.0e-3, 0.0, o1, o2, o3, o4, 2), 2);
    EXPECT_EQ(counted(4515), 2);  // the two-phase call above: 50.5 m/s at 19.8 kg/m3
    EXPECT_EQ(counted(4518), 1);
}

TEST_F(TubeSidePressure, FlangesAndGivenSingleDiameters) {
    QGUNIT& u = c.QGUNIT;
    given_nozzles();
    c.QDESGN.PSDSNQ = 2.0e6;
    double o1, o2, o3, o4;
    // 0.1683 m at 2 MPa: 1000 sqrt(4 x 0.1683 x 2e6 / 438564395.25) = 55.4077 mm (within 15..100).
    u.GUNTXQ(21) = 0.1683;
    PTINLT(c, 0.0, 1000.0, 1.0, 0.0, 1.0e-3, 0.0, o1, o2, o3, o4, 2);
    EXPECT_NEAR(u.GUNTXQ(5), 0.1683 + 0.025 + 4.0 * 0.0554077, 1e-6);  // 0.41493
    c.QDESGN.PSDSNQ = 1.0e4;  // 3.9 mm: the lower limit 15 mm
    PTINLT(c, 0.0, 1000.0, 1.0, 0.0, 1.0e-3, 0.0, o1, o2, o3, o4, 2);
    EXPECT_NEAR(u.GUNTXQ(5), 0.1683 + 0.025 + 0.06, 1e-12);

    // Only the outside diameter: the bore from the standard wall.
    u.GUNTXQ(19) = 0.0;
    double wall = 0.0;
    STANDARD_PIPE_WALL(2, 0.1683, wall);
    PTINLT(c, 0.0, 1000.0, 1.0, 0.0, 1.0e-3, 0.0, o1, o2, o3, o4, 2);
    EXPECT_DOUBLE_EQ(u.DINZIQ, 0.1683 - 2.0 * wall);

    // Only an inside diameter that matches no pipe: outside diameter 0.01905 m larger.
    u.GUNTXQ(21) = 0.0;
    u.GUNTXQ(19) = 0.0123456;
    double nominal = 0.0, metric = 0.0;
    int64_t position = 0;
    MATCH_NOMINAL_PIPE_SIZE(4, PIPE_UNIT_METRE, 0.0123456, nominal, position);
    MATCH_METRIC_PIPE_SIZE(4, PIPE_UNIT_METRE, 0.0123456, metric, position);
    ASSERT_EQ(nominal + metric, 0.0);
    PTINLT(c, 0.0, 1000.0, 1.0, 0.0, 1.0e-3, 0.0, o1, o2, o3, o4, 2);
    EXPECT_NEAR(u.GUNTXQ(1), 0.0123456 + 0.01905, 1e-12);
    EXPECT_DOUBLE_EQ(u.DINZIQ, 0.0123456);
}

// The size search: the first size with rho v^2 within 8928, or, with an allowed drop, the first whose nozzle
// loss stays within its share.
TEST_F(TubeSidePressure, NozzleSizeSearch) {
    QGUNIT& u = c.QGUNIT;
    u.ACHDPQ(0) = u.ACHDPQ(2) = 0.05;
    u.DIHDIQ = u.DIHDOQ = 0.2;
    u.DDPSHQ(1) = u.DDPSHQ(2) = 1.0;
    const double W = 10.0;
    auto rho_v2 = [&](double D) {
        const double A = 0.7853975 * D * D;
        return (W / A) * (W / A) / 1000.0;
    };
    double o1, o2, o3, o4;
    PTINLT(c, 0.0, 1000.0, W, 0.0, 1.0e-3, 0.0, o1, o2, o3, o4, 2);
    const double found = u.DINZIQ;
    EXPECT_LE(rho_v2(found), 8928.0);
    EXPECT_GE(W / (0.7853975 * found * found), 0.0);
    EXPECT_EQ(counted(4515), 0);
    const double first_loss = o2;

    // Nozzles may take 10 % of half of 20 kPa: 1000 Pa, which needs a larger size.
    c.QDESGN.PDTDMQ = 2.0e4;
    c.QDESGN.NOZZLE_DP_MAX_PERCENT = 10.0;
    ASSERT_GT(first_loss, 1000.0);
    PTINLT(c, 0.0, 1000.0, W, 0.0, 1.0e-3, 0.0, o1, o2, o3, o4, 2);
    EXPECT_LE(o2, 1000.0);
    EXPECT_GT(u.DINZIQ, found);
}

// End states: the phase look-up rule, the scale factor and the flash of the reached enthalpy.
TEST_F(TubeSidePressure, EndStates) {
    given_nozzles();
    const double W = 7.853975;
    struct Case {
        int64_t JPHTS;
        double x;
        bool liquid, vapour;
    };
    const Case cases[] = {
        {1, 0.0, true, false},   {1, 1.0, true, true},     {2, 0.0, true, true},
        {2, 1.0, true, true},    {3, 0.0, true, true},     {3, 1.0, false, true},
        {1, 1.0e-5, true, true}, {3, 0.99999, true, true},  // looked up whenever
                                                            // the mixing uses them
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.JPHTS * 10 + k.x);
        EndStateProperties p;
        double o1, o2, o3, o4;
        EXPECT_EQ(MFITAG(c, W, 1.0e5, 325.0, k.x, 1.0, o1, o2, o3, o4, k.JPHTS, 2, &p), 2);
        EXPECT_EQ(p.liquid_density > 0.0, k.liquid);
        EXPECT_EQ(p.vapour_density > 0.0, k.vapour);
    }
    // Liquid feed: 1.05 heads in the nozzle; a factor 1e-6 scales all four outputs.
    double a1, a2, a3, a4, b1, b2, b3, b4;
    MFITAG(c, W, 1.0e5, 325.0, 0.0, 1.0, a1, a2, a3, a4, 1, 2);
    EXPECT_NEAR(a1, 1.05 * HEAD, 1e-6);
    EXPECT_NEAR(a3, 458.06268, 1e-4);
    MFITAG(c, W, 1.0e5, 325.0, 0.0, 1.0e-6, b1, b2, b3, b4, 1, 2);
    EXPECT_NEAR(b1, 1.0e-6 * a1, 1e-15);
    EXPECT_NEAR(b2, 1.0e-6 * a2, 1e-15);
    EXPECT_NEAR(b3, 1.0e-6 * a3, 1e-15);
    EXPECT_NEAR(b4, 1.0e-6 * a4, 1e-15);
    MBITAG(c, W, 1.0e5, 325.0, 0.0, 1.0, a1, a2, a3, a4, 1, 2);
    EXPECT_NEAR(a3, 0.5 * HEAD, 1e-6);
    EXPECT_NEAR(a1, 541.93732, 1e-4);

    // Closing a forward march at 50 kJ/kg: 325 K liquid, the outlet pieces of the liquid feed.
    double T = 0.0, x = -1.0;
    EXPECT_EQ(MFITAK(c, W, 1.0e5, LIQUID_H, 1.0, b1, b2, b3, b4, T, x, 1, 2), 2);
    EXPECT_NEAR(T, 325.0, 1e-9);
    EXPECT_NEAR(x, 0.0, 1e-12);
    EXPECT_NEAR(b1, a1, 1e-9);
    EXPECT_NEAR(b3, a3, 1e-9);
    // Closing a backward march at 350 kJ/kg: 355 K, x 0.5, both phases mixed.
    EndStateProperties p;
    EXPECT_EQ(MBITAK(c, W, 1.0e5, 3.5e5, 1.0, b1, b2, b3, b4, T, x, 2, 2, &p), 2);
    EXPECT_NEAR(T, 355.0, 1e-9);
    EXPECT_NEAR(x, 0.5, 1e-12);
    const double rho = 1.0 / (0.5 / p.vapour_density + 0.5 / p.liquid_density);
    EXPECT_NEAR(b2, 1.05 * 1.0e6 / (2.0 * rho), 1e-6);
}

// A stream without property data stops the case with a recorded message instead of dividing by 0.
TEST_F(TubeSidePressure, MissingPropertiesStopTheCase) {
    given_nozzles();
    double o1, o2, o3, o4;
    EXPECT_EQ(PTINLT(c, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, o1, o2, o3, o4, 2), 1);
    ASSERT_EQ(c.MESSAGE_STORE.count, 1);
    EXPECT_EQ(c.MESSAGE_STORE.number(1), 4525);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
