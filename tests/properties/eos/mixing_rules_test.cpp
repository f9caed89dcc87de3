#include "core/properties/eos/mixing_rules.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/base/error.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using Vector = FArray<double, PACKAGE_COMPONENTS>;

// The component data of one call, components 1..n.
struct Mixture {
    Vector v{}, b{}, s{}, x{}, M{};
    int64_t n = 0;
    void add(double value, double fraction, double mol_weight, double second = 1.0, double third = 0.0) {
        ++n;
        v(n) = value, x(n) = fraction, M(n) = mol_weight, b(n) = second, s(n) = third;
    }
    double mix(int64_t code, double T = 300.0) const {
        double result = -1.0;
        MIX_COMPONENT_PROPERTY(1, n, v.flat(), b.flat(), s.flat(), x.flat(), M.flat(), code, T, result);
        return result;
    }
};


// Bird, Stewart and Lightfoot, Transport Phenomena (2nd ed.), Example 1.4-2: viscosity of a
// CO2 / O2 / N2 gas mixture at 293 K and 1 atm by Wilke's rule, 1.714e-5 Pa s (1.7143e-5).
TEST(MixComponentProperty, WilkeViscosityOfTheTextbookGasMixture) {
    Mixture m;
    m.add(1.462e-5, 0.133, 44.01);  // CO2
    m.add(2.031e-5, 0.039, 32.00);  // O2
    m.add(1.754e-5, 0.828, 28.02);  // N2
    EXPECT_NEAR(m.mix(MIX_WILKE) / 1.7143e-5, 1.0, 5e-5);
}

// Hand calculations of each rule on two components.
TEST(MixComponentProperty, RulesOnTwoComponents) {
    struct Row { int64_t code; double v1, v2, x1, x2, M1, M2, expected; const char* why; };
    const Row rows[] = {
        // 1 / (0.5/1000 + 0.5/800)
        {-3, 1000, 800, 0.5, 0.5, 18, 44, 888.8889, "reciprocal rule on mass fractions (liquid density)"},
        // exp(0.5 ln 1e-3 + 0.5 ln 1e-2) = 10^-2.5
        {4, 1e-3, 1e-2, 0.5, 0.5, 18, 44, 3.16228e-3, "logarithmic rule (liquid viscosity)"},
        // c = 0.5: 0.64 (1 - c) + 0.25 c - 0.39 c (1 - sqrt c)
        {-6, 0.64, 0.25, 0.5, 0.5, 18, 44, 0.387886, "Jamieson on mass fractions"},
        // v = M on mass fractions: 1 / (0.5/18 + 0.5/28.96), the mixture molecular weight
        {-1, 18, 28.96, 0.5, 0.5, 18, 28.96, 22.20101, "mole sum from mass fractions"},
        // unconverted fractions are not normalised: 0.3 x 10 + 0.3 x 20
        {1, 10, 20, 0.3, 0.3, 18, 44, 9.0, "mole sum of fractions that do not sum to 1"},
        // converted weights are: (0.3/2 x 10 + 0.3/4 x 20) / (0.3/2 + 0.3/4)
        {-1, 10, 20, 0.3, 0.3, 2, 4, 13.33333, "mole sum, converted and normalised"},
        // mass weights 0.5 x 2, 0.5 x 6: (1 x 10 + 3 x 20) / 4
        {2, 10, 20, 0.5, 0.5, 2, 6, 17.5, "mass sum from mole fractions"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Mixture m;
        m.add(r.v1, r.x1, r.M1);
        m.add(r.v2, r.x2, r.M2);
        EXPECT_NEAR(m.mix(r.code) / r.expected, 1.0, 2e-6);
    }
}

// Lindsay-Bromley for air with 10 % water vapour (mole) at 323.15 K: k 0.0273 / 0.0202 W/(m K),
// mu 1.96e-5 / 1.07e-5 Pa s, Tb 78.8 / 373.15 K, M 28.96 / 18.015, worked by hand to 0.026791.
// The Sutherland constant of air, 1.5 x 78.8 = 118.2 K, is above the 79 K floor.
TEST(MixComponentProperty, LindsayBromleyConductivityOfHumidAir) {
    Mixture m;
    m.add(0.0273, 0.9, 28.96, 1.96e-5, 78.8);
    m.add(0.0202, 0.1, 18.015, 1.07e-5, 373.15);
    EXPECT_NEAR(m.mix(MIX_LINDSAY_BROMLEY, 323.15) / 0.026791, 1.0, 2e-5);

    // Boiling points whose 1.5-fold lies below 79 K all take 79 K.
    Mixture low = m, lower = m;
    low.s(1) = 52.0, low.s(2) = 52.6;
    lower.s(1) = 20.0, lower.s(2) = 4.2;
    EXPECT_DOUBLE_EQ(low.mix(MIX_LINDSAY_BROMLEY, 323.15), lower.mix(MIX_LINDSAY_BROMLEY, 323.15));
}

// One component is its own mixture under every rule (rule 6 without a pass); unknown codes
// give 0.
TEST(MixComponentProperty, OneComponentAndUnknownCodes) {
    Mixture m;
    m.add(0.37, 1.0, 28.0, 800.0, 350.0);
    for (int64_t code = -8; code <= 8; ++code) {
        if (code == 0) continue;
        EXPECT_NEAR(m.mix(code), 0.37, 1e-14) << "code " << code;
    }
    for (int64_t code : {0, 9, -9, 100}) EXPECT_EQ(m.mix(code), 0.0) << "code " << code;
}

// Jamieson's pairwise reduction: a negative value never takes part, equal values give that
// value, and the caller's arrays come back unchanged although the rule works on its values and
// weights.
TEST(MixComponentProperty, JamiesonReduction) {
    Mixture with_negative;
    with_negative.add(0.64, 0.5, 18);
    with_negative.add(-1.0, 0.3, 18);
    with_negative.add(0.25, 0.5, 18);
    const Mixture before = with_negative;
    EXPECT_NEAR(with_negative.mix(-MIX_JAMIESON), 0.387886, 1e-6);
    for (int64_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(with_negative.v(i), before.v(i));
        EXPECT_EQ(with_negative.x(i), before.x(i));
    }

    Mixture equal;
    for (double x : {0.2, 0.5, 0.3}) equal.add(0.15, x, 40);
    EXPECT_NEAR(equal.mix(MIX_JAMIESON), 0.15, 1e-15);
}

// Divisors the rules need positive, and weights that sum to nothing: the result is 0, never a
// NaN or an infinity.
TEST(MixComponentProperty, ZeroDivisorsGiveZero) {
    struct Row { int64_t code; double v1, x1, M1; const char* why; };
    const Row rows[] = {
        {2, 5.0, 0.0, 18, "mass sum normalised by weights that sum to 0"},
        {3, 5.0, 0.0, 18, "reciprocal rule without a weight above 1e-6"},
        {-1, 5.0, 0.5, 0.0, "fractions converted with a molecular weight of 0"},
        {8, 0.0, 0.5, 18, "Wilke with a viscosity of 0"},
        {5, 5.0, 0.5, 18, "quarter power with a density of 0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Mixture m;
        m.add(r.v1, r.x1, r.M1, r.code == 5 ? 0.0 : 1.0);
        m.add(2.0e-5, r.x1, 28.0, r.code == 5 ? 0.0 : 1.0);
        EXPECT_EQ(m.mix(r.code), 0.0);
    }
    Mixture empty;
    EXPECT_EQ(empty.mix(MIX_MOLE_SUM), 0.0);  // first 1 > last 0
}

TEST(MixComponentProperty, RangeBeyondTheComponentsStops) {
    Vector v{};
    double result = 0.0;
    EXPECT_THROW(MIX_COMPONENT_PROPERTY(0, 3, v.flat(), v.flat(), v.flat(), v.flat(), v.flat(), 1, 300.0, result),
                 CoreError);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
