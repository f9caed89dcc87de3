// The options step of the older route on small deck arrays: mode, heat direction, counts and
// their messages, the x-side method, bundle layout, tube and fin dimensions, and the defaults of
// the design limits and the structure.
#include "core/legacy_input/legacy_options.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/base/missing.h"
#include "core/deck/deck_blocks.h"
#include "core/deck/deck_format.h"
#include "core/base/units.h"
#include "core/input/deck_import.h"
#include "core/legacy_input/legacy_input.h"
#include "core/legacy_input/legacy_input_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/results/result_callback.h"
#include "core/run/blocks_q.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core/run/message_store.h"
#include "core_test.h"
#include "legacy_input/deck_arrays_test.h"
#include "data/message_ranges.h"

namespace wymo {
namespace WYMO_TEST_FILE {

constexpr double M = MISSING_VALUE;

class LegacyOptionsTest : public legacy_test::DeckArraysTest {
protected:

    void run() { LEGACY_DECK_TO_OPTIONS(c, d, status); }
    // Messages and the layout word of an earlier case forgotten.
    void fresh() {
        empty_message_store(c);
        COUNT_MESSAGE(c, COUNT_RESET_ALL);
        c.QGBUND.JLYBNQ = 0;
    }
    bool recorded(int64_t n) const {
        for (int64_t i = 1; i <= c.MESSAGE_STORE.count; ++i)
            if (c.MESSAGE_STORE.number(i) == n) return true;
        return false;
    }
    bool raised(int64_t n) const { return counted(n) > 0 || recorded(n); }
    int64_t int_slot(int64_t n, int64_t s) const { return c.MESSAGE_TABLES.integer_parameters(message_slot(n, s)); }
    double real_slot(int64_t n, int64_t s) const { return c.MESSAGE_TABLES.real_parameters(message_slot(n, s)); }
    int64_t layout(int64_t n, int64_t s) const { return c.MESSAGE_TABLES.action_words(message_slot(n, s)); }
};

TEST_F(LegacyOptionsTest, SetDefaultReplacesOnlyUnsetValues) {
    struct Case {
        double value, standard;
        double expected;
        int64_t flag;
    } cases[] = {
        {M, 1.0, 10, 3},
        {M, 2.0, 9.144, 3},
        {M, 1.9999, 10, 3},  // the inch size only for exactly 2
        {0, 1.0, 10, 3},     // zero is not given
        {2e-20, 1.0, 2e-20, 6},
        {-5, 1.0, 10, 3},
    };
    for (const Case& k : cases) {
        double value = k.value;
        int64_t flag = 6;
        LEGACY_SET_DEFAULT(value, flag, k.standard, 10, 9.144);
        EXPECT_EQ(value, k.expected) << k.value << " " << k.standard;
        EXPECT_EQ(flag, k.flag) << k.value;
    }
    double nan = std::numeric_limits<double>::quiet_NaN();
    int64_t flag = 6;
    LEGACY_SET_DEFAULT(nan, flag, 1.0, 10, 10);
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_EQ(flag, 6);
    double tiny = M;
    LEGACY_SET_DEFAULT(tiny, flag, 1.0, -1, -1);  // a default at or below the marker is stored
    EXPECT_EQ(tiny, -1);
}

TEST_F(LegacyOptionsTest, CalculationModeFromTypeAndSubOption) {
    struct Case {
        double type, sub;
        int64_t mode;
    } cases[] = {{3, 1, 9}, {3, 5, 3}, {3, 9, 7}, {3, 2, 0}, {1, 1, 12}, {2, 1, 8},
                 {4, 1, 13}, {3, 10, 77}, {5, 1, 77}, {3, M, 9}};
    for (const Case& k : cases) {
        d = DeckArrays{};
        c.QCNTRL.JOPTNQ = 77;
        c.QCNTRL.JPROGQ = 0;
        op(20, 5) = k.type;
        op(20, 6) = k.sub;
        run();
        EXPECT_EQ(c.QCNTRL.JOPTNQ, k.mode) << k.type << " " << k.sub;
        EXPECT_EQ(c.QCNTRL.JPROGQ, 2);
    }
    EXPECT_EQ(op(10, 6), 1);
    EXPECT_EQ(opf(10, 6), 3);
    EXPECT_EQ(ts(202, 6), 0);
    EXPECT_EQ(tsf(202, 6), 3);
}

TEST_F(LegacyOptionsTest, HeatDirectionRules) {
    struct Case {
        double q_in, q_out, t_in, t_out, x_in, x_out;
        int64_t direction;
    } cases[] = {
        {0.2, 0.8, M, M, M, M, 2},
        {0.8, 0.2, 350, M, 320, M, 1},
        {M, M, 350, M, 320, M, 1},
        {M, M, 350, M, 360, M, 2},
        {M, M, M, 340, 360, M, 2},
        {M, M, M, M, 360, M, 1},  // no tube-side temperature: stays 1
        {M, M, 350, M, M, 400, 2},
        {M, M, 300, 320, M, M, 2},
        {M, M, 320, 300, M, M, 1},
    };
    for (const Case& k : cases) {
        d = DeckArrays{};
        ts(202, 3) = k.q_in;
        ts(202, 4) = k.q_out;
        ts(204, 1) = k.t_in;
        ts(204, 2) = k.t_out;
        xs(251, 1) = k.x_in;
        xs(252, 1) = k.x_out;
        run();
        EXPECT_EQ(c.QTHEAT.TUBE_SIDE_HOT_CODE, k.direction) << k.t_in << " " << k.x_in;
    }
}

TEST_F(LegacyOptionsTest, HeatedStreamInNaturalConvectionIsFatal) {
    sound_case();
    op(20, 6) = 4;  // mode 2
    ts(202, 3) = 0.2;
    ts(202, 4) = 0.8;
    run();
    EXPECT_TRUE(recorded(617));
    EXPECT_EQ(status, 1);
}

TEST_F(LegacyOptionsTest, DistributionOffForNonUBendUnit) {
    sound_case();
    op(20, 3) = 1;
    g(103, 5) = 2;
    run();
    EXPECT_EQ(op(20, 3), 2);
    EXPECT_EQ(opf(20, 3), 3);
    EXPECT_EQ(counted(556), 1);
    EXPECT_EQ(gf(103, 2), 3);  // header depths shown as calculated, values unset
    EXPECT_EQ(g(103, 2), M);
}

TEST_F(LegacyOptionsTest, CountChecksInStandardSimulation) {
    struct Case {
        double passes, rows, tubes;
        int64_t message, rec, field, i1, i2;
    } cases[] = {
        {0, 4, 96, 503, 105, 1, 0, 0},
        {51, 4, 96, 621, 105, 1, 51, 50},
        {2, 0, 96, 504, 105, 2, 0, 0},
        {2, 101, 96, 622, 105, 2, 101, 100},
        {2, 4, 20001, 623, 109, 1, 20001, 20000},
    };
    for (const Case& k : cases) {
        fresh();
        d = DeckArrays{};
        status = 2;
        sound_case();
        g(105, 1) = k.passes;
        g(105, 2) = k.rows;
        g(109, 1) = k.tubes;
        run();
        EXPECT_TRUE(raised(k.message)) << k.message;
        EXPECT_EQ(gf(k.rec, k.field), 4) << k.message;
        if (k.message == 623) EXPECT_EQ(counted(623), 1) << "only counted, though flagged";
        else EXPECT_EQ(status, 1) << k.message;
        if (k.i1 != 0) {
            EXPECT_EQ(int_slot(k.message, 1), k.i1);
            EXPECT_EQ(int_slot(k.message, 2), k.i2);
            EXPECT_EQ(layout(k.message, 3), 2);
        }
    }
}

TEST_F(LegacyOptionsTest, SingleRowBundles) {
    sound_case();
    g(105, 2) = 1;
    g(111, 1) = 8;
    run();
    EXPECT_TRUE(recorded(576));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(g(110, 6), M) << "stage 6 not run";
    EXPECT_EQ(g(109, 5), M) << "nothing later defaulted";

    fresh();
    d = DeckArrays{};
    status = 2;
    sound_case();
    g(105, 2) = 1;
    g(110, 6) = 2;
    run();
    EXPECT_EQ(counted(598), 1);
    EXPECT_EQ(counted(599), 1);
    EXPECT_EQ(g(110, 6), 1);
    EXPECT_EQ(gf(110, 6), 3);
}

TEST_F(LegacyOptionsTest, XSideMethodChoiceAndCorrection) {
    struct Case {
        double given, fin, od;
        int64_t hot, expected, message;
    } cases[] = {
        {M, M, 0.0254, 1, 7, 0},
        {M, M, 0.0254, 2, 2, 0},
        {M, M, 0.04, 1, 2, 0},
        {M, 7, 0.0254, 1, 1, 0},
        {M, 8, 0.0254, 1, 4, 0},
        {M, 9, 0.0254, 1, 3, 0},
        {1, 8, 0.0254, 1, 4, 553},
        {2, 9, 0.0254, 1, 3, 551},
        {2, 11, 0.0254, 1, 1, 551},
        {3, 7, 0.0254, 1, 1, 552},
        {4, 2, 0.0254, 1, 2, 554},
        {4, 9, 0.0254, 1, 3, 554},
        {3, 2, 0.0254, 1, 3, 0},
    };
    for (const Case& k : cases) {
        fresh();
        d = DeckArrays{};
        status = 2;
        sound_case();
        g(110, 6) = k.given;
        g(111, 1) = k.fin;
        g(110, 2) = k.od;
        if (k.hot == 2) {
            ts(202, 3) = 0.2;
            ts(202, 4) = 0.8;
        }
        run();
        EXPECT_EQ(g(110, 6), k.expected) << k.given << " F " << k.fin;
        if (k.message != 0) {
            EXPECT_TRUE(recorded(k.message)) << k.message;
            EXPECT_EQ(counted(k.message), 0);
            EXPECT_EQ(gf(110, 6), 3);
        }
        EXPECT_EQ(status, 2) << k.given << " F " << k.fin;
    }
}

TEST_F(LegacyOptionsTest, HorizontalAirFlowEndsNaturalConvection) {
    sound_case();
    op(20, 6) = 4;  // mode 2
    g(105, 4) = 1.5707963;
    run();
    EXPECT_TRUE(recorded(577));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(g(109, 5), M);

    fresh();
    d = DeckArrays{};
    status = 2;
    sound_case();
    g(105, 4) = 1.5707963;
    run();
    EXPECT_NEAR(g(105, 4), 90, 1e-5);  // kept in degrees
    EXPECT_FALSE(recorded(577));
}

TEST_F(LegacyOptionsTest, BundleLayoutFromCounts) {
    sound_case();
    run();
    EXPECT_EQ(g(106, 1), 2);
    EXPECT_EQ(g(106, 2), 24);
    EXPECT_EQ(gf(106, 1), 3);
    EXPECT_GT(g(108, 1), 0) << "pass layout written";
    EXPECT_EQ(status, 2);

    fresh();
    d = DeckArrays{};
    sound_case();
    g(106, 3) = 2;
    g(108, 1) = 48;
    g(108, 2) = 1;
    run();
    EXPECT_EQ(c.QGBUND.JLYBNQ, 2);
    for (int64_t n : {505, 595, 596}) EXPECT_FALSE(raised(n)) << n;

    fresh();
    d = DeckArrays{};
    status = 2;
    sound_case();
    g(106, 1) = 5;
    run();
    EXPECT_TRUE(recorded(512));
    EXPECT_EQ(int_slot(512, 1), 5);
    EXPECT_EQ(int_slot(512, 2), 4);
    EXPECT_EQ(gf(106, 1), 4);
}

TEST_F(LegacyOptionsTest, TotalLengthBelowEffective) {
    sound_case();
    g(109, 3) = 5;
    g(109, 2) = 6;
    run();
    EXPECT_EQ(counted(561), 1);
    EXPECT_EQ(real_slot(561, 1), 5);
    EXPECT_EQ(real_slot(561, 2), 6);
    EXPECT_EQ(layout(561, 3), 4);
    EXPECT_EQ(g(109, 3), 6);
    EXPECT_EQ(gf(109, 3), 3);
}

TEST_F(LegacyOptionsTest, LayoutAngle) {
    struct Case {
        double angle, type, longitudinal;
        int64_t flag;
        double expected;
        bool message;
    } cases[] = {
        {M, 2, M, 0, 0.5235876223886068, false},
        {M, 1, M, 0, 1.5707628671658203, false},
        {M_PI / 2, 2, 0.05, 6, 0, true},
        {M_PI / 2, 2, 0.05, 1, 0, false},
        {M_PI / 2, 1, 0.05, 6, 0, false},
        {M_PI / 6, 1, 0.05, 6, 0, true},
    };
    for (const Case& k : cases) {
        fresh();
        d = DeckArrays{};
        sound_case();
        g(109, 5) = k.angle;
        gf(109, 5) = k.flag;
        g(105, 3) = k.type;
        g(109, 6) = k.longitudinal;
        run();
        EXPECT_EQ(g(109, 5), k.expected) << k.angle << " " << k.type;
        EXPECT_EQ(gf(109, 5), k.longitudinal == M ? 3 : 0);
        EXPECT_EQ(counted(593), k.message ? 1 : 0) << k.angle << " " << k.type;
        if (k.message && k.type == 2) {
            EXPECT_NEAR(real_slot(593, 1), 90, 1e-5);
            EXPECT_EQ(int_slot(593, 1), 2);
        }
    }
}

TEST_F(LegacyOptionsTest, TubeAndFinDefaults) {
    sound_case();
    run();
    EXPECT_DOUBLE_EQ(g(121, 3), 0.001651);
    EXPECT_DOUBLE_EQ(g(110, 1), 0.022098);
    EXPECT_EQ(gf(121, 3), 3);
    EXPECT_EQ(gf(110, 1), 3);
    EXPECT_NEAR(g(109, 4), 0.0600, 1e-5);
    EXPECT_EQ(g(111, 2), 433);
    EXPECT_DOUBLE_EQ(g(111, 3), 2.25 * 0.0254);
    EXPECT_EQ(g(111, 5), 0.0254);
    EXPECT_EQ(g(110, 3), 0.0254);
    EXPECT_EQ(g(111, 4), 0.00028);
    EXPECT_EQ(g(141, 4), 62);
    EXPECT_EQ(g(107, 6), 1);

    d = DeckArrays{};
    sound_case();
    op(10, 6) = 2;
    g(111, 2) = 0;
    run();
    EXPECT_EQ(g(111, 2), 433.0708661417323);  // 11 per inch
    EXPECT_EQ(g(111, 4), 0.0002794);

    d = DeckArrays{};
    sound_case();
    g(111, 2) = 50;
    run();
    EXPECT_EQ(g(111, 2), 79);
}

TEST_F(LegacyOptionsTest, WallOfHalfTheDiameterLeavesNoBore) {
    sound_case();
    g(110, 2) = 0.01;
    g(121, 3) = 0.006;
    g(109, 4) = 0.05;
    g(111, 3) = 0.03;
    run();
    EXPECT_DOUBLE_EQ(g(110, 1), -0.002);
    EXPECT_TRUE(recorded(537));
    EXPECT_EQ(gf(110, 1), 4);
    EXPECT_EQ(status, 1);
}

TEST_F(LegacyOptionsTest, LaterTubeTypesTakeTypeOneAndFlagTheirOwnBore) {
    sound_case();
    g(110, 4) = 2;
    g(120, 2) = 0.02;
    g(120, 1) = 0.025;  // bore wider than the tube
    g(113, 1) = 2;
    run();
    EXPECT_TRUE(recorded(508));
    EXPECT_EQ(gf(120, 1), 4);
    EXPECT_NE(gf(110, 1), 4);
    EXPECT_EQ(int_slot(508, 1), 2);
    EXPECT_EQ(int_slot(508, 2), 2);
    EXPECT_EQ(real_slot(508, 1), 0.025);
    EXPECT_EQ(layout(508, 3), 6);
    EXPECT_EQ(g(122, 3), 0.001651) << "type 1's wall taken";
}

TEST_F(LegacyOptionsTest, FinChecks) {
    // Thickness not below the fin pitch: a third of the pitch.
    sound_case();
    g(111, 4) = 0.003;
    g(111, 2) = 433;
    run();
    EXPECT_EQ(counted(515), 1);
    EXPECT_NEAR(real_slot(515, 2), 0.0023095, 1e-7);
    EXPECT_NEAR(g(111, 4), 0.00076905, 1e-8);
    EXPECT_EQ(gf(111, 4), 3);

    // Root below the tube for an embedded fin: OD + H/2 (OD + tip) / OD.
    fresh();
    d = DeckArrays{};
    sound_case();
    g(111, 1) = 4;
    g(109, 4) = 0.06;
    g(111, 3) = 0.05715;
    g(111, 4) = 0.0004;
    g(111, 5) = 0.02;
    run();
    EXPECT_NEAR(g(111, 5), 0.02605, 1e-12);
    EXPECT_EQ(gf(111, 5), 3);
    EXPECT_EQ(counted(600), 1);
    EXPECT_EQ(real_slot(600, 1), 0.02);
    EXPECT_EQ(real_slot(600, 2), 0.0254);

    struct Case {
        double tip, root, pitch, shape;
        int64_t message;
    } fatal[] = {{0.02, M, 0.08, 1, 513}, {0.04, 0.045, 0.08, 1, 548}, {0.07, M, 0.06, M, 514}};
    for (const Case& k : fatal) {
        fresh();
        d = DeckArrays{};
        status = 2;
        sound_case();
        g(111, 3) = k.tip;
        g(111, 5) = k.root;
        g(109, 4) = k.pitch;
        g(110, 5) = k.shape;
        run();
        EXPECT_TRUE(recorded(k.message)) << k.message;
        EXPECT_EQ(gf(111, 3), 4);
        EXPECT_EQ(status, 1);
    }

    fresh();
    d = DeckArrays{};
    status = 2;
    sound_case();
    g(110, 4) = 2;
    g(113, 1) = 6;
    run();
    EXPECT_TRUE(recorded(510));
    EXPECT_EQ(int_slot(510, 1), 6);
    EXPECT_EQ(int_slot(510, 2), 4);
    EXPECT_EQ(gf(113, 1), 4);
}

// Where the expected values come from (metric standard 1, inch standard 2):
//  max_length   the item default, 10 m; on the inch standard 30 ft = 9.144 m
//  design_p     1.25 x the tube-side pressure rounded up to whole bars: 6.25 -> 7 bar; 1.25 x 8 =
//               10 bar exactly stays 10 bar; inch: 1.25 x 500 kPa = 90.6 psi up to the next 50 psi,
//               100 psi = 689475.7 Pa (the routine adds 1e-5 Pa)
//  design_t     tube-side temperature + 100 K = 126.85 C up to the next 50 C, 150 C = 423.15 K;
//               inch: 260.3 F up to 300 F = 148.89 C = 422.0389 K
//  pos133       motor length, position 37 (0.9) x position 22 (0.5 m; inch 1.5 ft = 0.4572 m)
TEST_F(LegacyOptionsTest, DesignLimitDefaults) {
    struct Case {
        double standard, mode_sub, pressure, temperature;
        double max_length, design_p, design_t, pos133;
    } cases[] = {
        {1, 1, 500000, 300, 10, 700000, 423.15, 0.45},
        {2, 1, 500000, 300, 9.144, 689475.70001, 422.0388888888889, 0.41148},
        {1, 1, 800000, 300, 10, 1000000, 423.15, 0.45},
    };
    for (const Case& k : cases) {
        d = DeckArrays{};
        sound_case();
        op(10, 6) = k.standard;
        ts(204, 3) = k.pressure;
        ts(204, 1) = k.temperature;
        run();
        EXPECT_EQ(g(170, 1), k.max_length);
        EXPECT_NEAR(g(172, 5), k.design_p, 1e-6);
        EXPECT_NEAR(g(172, 6), k.design_t, 1e-9);
        EXPECT_NEAR(v(133), k.pos133, 1e-12);
    }
    // Mode 10 comes from the caller; the limits of that mode are set first.
    d = DeckArrays{};
    c.QCNTRL.JOPTNQ = 10;
    g(105, 2) = 6;
    run();
    EXPECT_EQ(g(170, 1), 16);
    EXPECT_EQ(g(170, 3), 6);
}

TEST_F(LegacyOptionsTest, EmptyCaseGetsEveryTableDefault) {
    sound_case();
    xs(250, 1) = M;  // no x-side kind: the dry-air row stays unset
    run();
    // Deck items flag 3; vector positions carry no flag of their own. The values are the
    // metric column of the older road's table of item defaults, one row an item (the inch
    // column differs only for lengths: 170.2 and 106.4 6 ft, 170.5 2 ft, 171.3 16 ft, 106.6 1 in,
    // position 1 2.5 ft).
    struct Item {
        int64_t rec, field;
        double value;
    } items[] = {{170, 2, 2}, {170, 5, 0.5}, {171, 3, 6}, {171, 6, 3}, {172, 3, 1}, {106, 6, 0.025},
                 {106, 4, 1.828}, {110, 5, 1}, {102, 5, 0}, {162, 5, 2}, {102, 4, 1}, {160, 1, 0}};
    for (const Item& k : items) {
        EXPECT_EQ(g(k.rec, k.field), k.value) << k.rec << "." << k.field;
        EXPECT_EQ(gf(k.rec, k.field), 3) << k.rec << "." << k.field;
    }
    EXPECT_EQ(ts(210, 3), 1);
    EXPECT_EQ(tsf(221, 4), 3);
    EXPECT_EQ(xs(265, 4), M) << "only for dry air";
    struct Position {
        int64_t p;
        double value;
    } positions[] = {{124, 10}, {126, 28800000}, {96, 100}, {1, 0.75}, {22, 0.5}, {135, 0.05},
                     {131, 0.04}, {130, 0.1}, {134, 0.55}, {132, 0.075}, {148, 2}, {161, 0}, {98, 0.22}};
    for (const Position& k : positions) EXPECT_DOUBLE_EQ(v(k.p), k.value) << k.p;
    EXPECT_EQ(v(136), M) << "no fan diameter";
    EXPECT_EQ(g(102, 3), 2);
    EXPECT_EQ(gf(102, 3), 0) << "fans per bay through a scratch flag";
    EXPECT_EQ(g(162, 1), 95);
    EXPECT_EQ(g(162, 2), 65);

    d = DeckArrays{};
    sound_case();
    xs(250, 1) = 1;
    g(162, 3) = 3.048;
    run();
    EXPECT_EQ(xs(265, 4), 6);
    EXPECT_EQ(xsf(265, 4), 3);
    EXPECT_NEAR(v(136), 3.3528, 1e-12);
    EXPECT_NEAR(g(161, 1), 0.4 * 3.048, 1e-12);
    EXPECT_EQ(gf(161, 1), 3) << "the flag of the fan stage";
    EXPECT_NEAR(v(137), 0.5 * 0.15 * 3.048, 1e-12);
}

TEST_F(LegacyOptionsTest, ServicesAndDistribution) {
    sound_case();
    v(161) = 1;
    v(160) = 0.005;
    v(162) = 2;
    run();
    EXPECT_EQ(v(161), 0);
    EXPECT_EQ(counted(638), 1);
    EXPECT_EQ(counted(639), 0);

    fresh();
    d = DeckArrays{};
    sound_case();
    op(20, 5) = 2;  // checking, mode 8
    v(161) = 1;
    v(160) = 0.5;
    v(162) = 2;
    run();
    EXPECT_EQ(counted(639), 1);
    EXPECT_EQ(v(148), 1);

    fresh();
    d = DeckArrays{};
    sound_case();
    op(20, 6) = 5;  // mode 3
    op(20, 3) = 1;
    run();
    EXPECT_EQ(counted(511), 1);
    EXPECT_EQ(op(20, 3), 2);
}

TEST_F(LegacyOptionsTest, RouteHasTheStepInstalled) {
    LEGACY_WORK_ARRAYS& w = c.LEGACY_WORK_ARRAYS;
    install_legacy_options(w.steps);
    d = DeckArrays{};
    sound_case();
    w.deck = d;
    w.steps.deck_to_options(c, status);
    EXPECT_EQ(c.QCNTRL.JOPTNQ, 9);
    EXPECT_EQ(w.deck.DTGM(2, deck_record_row(SECTION_GEOMETRY, 106, 0)), 24);
}

TEST_F(LegacyOptionsTest, FurtherTubeMessages) {
    struct Case {
        const char* what;
        double pitch, types, fin, method;
        int64_t message, rec, field, flag;
    } cases[] = {
        {"pitch below the OD", 0.02, M, 2, M, 509, 109, 4, 4},
        {"last row of type 1 missing", M, 2, 2, M, 624, 113, 1, 4},
        {"DELK method kept for F 10", M, M, 10, 2, 532, 110, 6, 3},
        {"plain tubes", M, M, 8, M, 616, 0, 0, 0},
    };
    for (const Case& k : cases) {
        fresh();
        d = DeckArrays{};
        sound_case();
        g(109, 4) = k.pitch;
        g(110, 4) = k.types;
        g(111, 1) = k.fin;
        g(110, 6) = k.method;
        run();
        EXPECT_TRUE(raised(k.message)) << k.what;
        if (k.rec != 0) {
            EXPECT_EQ(gf(k.rec, k.field), k.flag) << k.what;
        }
    }
    EXPECT_EQ(g(111, 2), 0) << "a plain first type's fin items are 0";
    EXPECT_EQ(gf(111, 2), 1);
}

// The route on the example deck with this step installed (the other steps inert). By hand from
// the deck: a standard simulation (type 3, sub-option 1: mode 9); tube-side inlet 70 C against
// air at 30 C: cooled (1); fin type 1 keeps method 1; wall (25.4 - 21.1836)/2 mm; the 30 degree
// angle with a longitudinal pitch given becomes 0 flag 0; distribution 020.3 = 1 is allowed in
// mode 9 (no 511); total 6221.8 mm not below the effective 6096 mm (no 561).
TEST_F(LegacyOptionsTest, RouteOnTheExampleDeck) {
    const std::string path = std::string(WYMO_EXAMPLES) + "/forced_draught_water_cooler_si.wyi";
    UnitOpenRequest request;
    request.name = path;
    request.status = UnitOpenStatus::Old;
    request.action = UnitAction::Read;
    c.QDVICE.MREADQ = 15;
    ASSERT_EQ(c.units.open(15, request), UnitStatus::Ok);
    int64_t run_status = 2, data_set_word = 2, restart_word = 2;
    IMPORT_INPUT_DECK(c, run_status, data_set_word, restart_word);
    c.units.close(15);
    ASSERT_EQ(run_status, 2);
    LEGACY_WORK_ARRAYS& w = c.LEGACY_WORK_ARRAYS;
    install_legacy_options(w.steps);
    w.steps.deck_to_common = [](Core&, int64_t&) {};
    w.steps.item_dispatch = [](Core&) {};
    w.steps.all_blocks_trace = [](Core&) {};
    c.QDVICE.MWOUTQ = 1;
    ContextRecord context;
    context.words = FArray<int64_t, 4>{2, 0, 0, -1};
    FArray<double, 6, 67> DTGM{};
    DTGM.fill(M);
    int64_t JEXEC = 2, JINPUT = 2;
    LEGACY_INPUT(c, status, JEXEC, JINPUT, 1, context, DTGM);
    DeckArrays& r = w.deck;
    d = r;
    EXPECT_EQ(op(20, 5), 3);
    EXPECT_EQ(c.QCNTRL.JOPTNQ, 9);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(c.QTHEAT.TUBE_SIDE_HOT_CODE, 1);
    EXPECT_EQ(g(110, 6), 1);
    EXPECT_NEAR(g(121, 3), 0.0021082, 1e-10);
    EXPECT_EQ(gf(121, 3), 3);
    EXPECT_EQ(g(109, 5), 0);
    EXPECT_EQ(gf(109, 5), 0);
    EXPECT_EQ(op(20, 3), 1);
    EXPECT_EQ(counted(511), 0);
    EXPECT_NEAR(g(109, 2), 6.096, 1e-12);
    EXPECT_EQ(counted(561), 0);
    EXPECT_NEAR(g(105, 4), 90, 1e-4);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
