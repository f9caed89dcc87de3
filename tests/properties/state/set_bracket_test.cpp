// The molecular weight of a phase from a stream's data sets, bracketed in pressure.
#include "core/properties/state/set_bracket.h"

#include <gtest/gtest.h>

#include "core/properties/blocks/package_blocks.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class BracketTest : public CoreTest {
protected:
    // Set s at pressure P with a two-point table (300 K, 400 K) of the phase: values m1, m2.
    void set(int64_t s, int64_t phase, double P, double m1, double m2) {
        c.DATA_SET_CURVES.SET_PRESSURE(s) = P;
        auto& n = phase == 1 ? c.STREAM_SET_INDEX.SET_LIQUID_POINT_COUNT(s)
                             : c.STREAM_SET_INDEX.SET_VAPOUR_POINT_COUNT(s);
        n = 2;
        for (int64_t i : {1, 2}) {
            const double T = 200.0 + 100.0 * i;
            if (phase == 1) c.DATA_SET_CURVES.SET_LIQUID_TABLE(i, 1, s) = T;
            else c.DATA_SET_CURVES.SET_VAPOUR_TABLE(i, 1, s) = T;
        }
        c.DATA_SET_CURVES.SET_PAIR_TABLE(1, phase, s) = m1;
        c.DATA_SET_CURVES.SET_PAIR_TABLE(2, phase, s) = m2;
    }
    void sets(int64_t phase, int64_t first, int64_t last) {
        auto& ix = c.STREAM_SET_INDEX;
        ix.STREAM_INDEX_RECORD(phase == 1 ? 3 : 5, 2) = first;
        ix.STREAM_INDEX_RECORD(phase == 1 ? 4 : 6, 2) = last;
    }
    double get(int64_t phase, double T, double P, int64_t expected_flag = 0) {
        double r = -5.0;
        int64_t flag = -1;
        BRACKET_PROPERTY_ENTRY(c, 2, phase, T, P, r, flag);
        EXPECT_EQ(flag, expected_flag) << "T " << T << " P " << P;
        return r;
    }
};

TEST_F(BracketTest, InterpolatesInPressureAndTemperatureWithoutExtrapolating) {
    set(3, 2, 1e5, 30.0, 30.0);
    set(4, 2, 2e5, 32.0, 32.0);
    sets(2, 3, 4);
    struct Case { double T, P, want; };
    for (const Case& k : {Case{350, 1.5e5, 31.0}, Case{350, 1e5, 30.0}, Case{350, 5e4, 30.0},
                          Case{350, 3e5, 32.0}, Case{350, 1e-4, 30.0}, Case{350, -1.5e5, 31.0}}) {
        EXPECT_NEAR(get(2, k.T, k.P), k.want, 1e-12) << k.T << " " << k.P;
    }
    // Within a set: 28 at 300 K, 36 at 400 K; outside the table its end values.
    set(3, 2, 1e5, 28.0, 36.0);
    set(4, 2, 1e5, 28.0, 36.0);
    sets(2, 3, 3);
    for (const Case& k : {Case{350, 7e5, 32.0}, Case{325, 1e5, 30.0}, Case{250, 1e5, 28.0},
                          Case{450, 1e5, 36.0}}) {
        EXPECT_NEAR(get(2, k.T, k.P), k.want, 1e-12) << k.T << " " << k.P;
    }
    // Falling set pressures bracket the same way.
    set(5, 2, 3e5, 40.0, 40.0);
    set(6, 2, 2e5, 38.0, 38.0);
    set(7, 2, 1e5, 34.0, 34.0);
    sets(2, 5, 7);
    EXPECT_NEAR(get(2, 350, 1.25e5), 35.0, 1e-12);
    EXPECT_NEAR(get(2, 350, 2.5e5), 39.0, 1e-12);
}

TEST_F(BracketTest, PhaseSwitchesAndMissingData) {
    // No sets at all: 0 and flag 1.
    EXPECT_EQ(get(2, 350, 1e5, 1), 0.0);
    // Vapour tables only, liquid asked: the vapour value.
    set(3, 2, 1e5, 44.0, 44.0);
    sets(2, 3, 3);
    sets(1, 3, 3);
    EXPECT_NEAR(get(1, 350, 1e5), 44.0, 1e-12);
    // A negative temperature asks for the stream's own molecular weight.
    c.STREAM_SET_INDEX.STREAM_MOL_WEIGHT(2) = 58.1;
    EXPECT_EQ(get(2, -1.0, 1e5), 58.1);
    c.STREAM_SET_INDEX.STREAM_MOL_WEIGHT(2) = 0.5;
    EXPECT_EQ(get(2, -1.0, 1e5, 1), 0.5);
    // A curve whose first value is below 0.1: 0 and flag 1.
    set(3, 2, 1e5, 0.05, 44.0);
    EXPECT_EQ(get(2, 350, 1e5, 1), 0.0);
    // Liquid sets without liquid or vapour tables: the value is left as it came.
    c.STREAM_SET_INDEX.SET_VAPOUR_POINT_COUNT(3) = 0;
    EXPECT_EQ(get(1, 350, 1e5), -5.0);
    // Each phase's brackets find only the other phase's tables: the search stops after one
    // switch each way with 0 and flag 1 instead of alternating for ever.
    set(8, 2, 1e5, 44.0, 44.0);   // liquid sets 8..8 have a vapour table only
    set(9, 1, 1e5, 18.0, 18.0);   // vapour sets 9..9 have a liquid table only
    sets(1, 8, 8);
    sets(2, 9, 9);
    EXPECT_EQ(get(1, 350, 1e5, 1), 0.0);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
