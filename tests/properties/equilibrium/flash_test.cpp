#include "core/properties/equilibrium/flash.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/properties/blocks/package_blocks.h"
#include "core/properties/equilibrium/kvalues.h"
#include "core_test.h"
#include "properties/vle_components.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using Vector = FArray<double, PACKAGE_RECORD_COMPONENTS>;

constexpr double P_ATM = 1.0e5;  // Pa

// Two components at 300 K and 1 bar with vapour pressures 2 bar and 0.5 bar: K = 2 and 0.5.
class FlashTest : public CoreTest {
protected:
    Vector z{}, x{}, y{}, K{};
    double V = 0.2;
    int64_t status = 0;

    void SetUp() override {
        set_line_component(c, 1, 300.0, 2.0 * P_ATM, 3000.0);
        set_line_component(c, 2, 300.0, 0.5 * P_ATM, 3000.0);
        z(1) = z(2) = 0.5;
    }
    void flash(double T = 300.0, double P = P_ATM, int64_t method = VLE_IDEAL) {
        ISOTHERMAL_FLASH(c, 1, 2, method, T, P, z.flat(), x.flat(), y.flat(), V, K.flat(), status);
    }
};

// Carbon dioxide 0.9 and nitrogen 0.1 on SRK without a pair coefficient at 89.5 bar, above the
// mixture's critical pressure: inside its split, 1.2 K below the upper boundary (296.77 K), whose
// incipient phase (carbon dioxide 0.8924) is lighter than the feed.
class IteratedFlashTest : public CoreTest {
protected:
    Vector z{}, x{}, y{}, K{};
    double V = 1.0;
    int64_t status = 99;

    void SetUp() override {
        auto& d = c.STREAM_COMPONENT_DEFINITIONS;
        const double constants[2][3] = {{304.13, 7.3773e6, 0.2239}, {126.2, 3.3958e6, 0.0372}};
        for (int64_t i = 1; i <= 2; ++i) {
            d.COMPONENT_CRITICAL_T(i) = constants[i - 1][0];
            d.COMPONENT_CRITICAL_P(i) = constants[i - 1][1];
            d.COMPONENT_ACENTRIC_FACTOR(i) = constants[i - 1][2];
            d.COMPONENT_PHASE_CODE(i) = 2;
        }
        z(1) = 0.9;
        z(2) = 0.1;
    }
    // Started from the upper boundary's roles: its incipient phase the liquid, the feed the vapour.
    void flash(double T) {
        x(1) = 0.8924;
        x(2) = 0.1076;
        y = z;
        V = 1.0;
        ITERATED_ISOTHERMAL_FLASH(c, 1, 2, VLE_SRK, T, 89.5e5, z.flat(), x.flat(), y.flat(), V, K.flat(), status);
    }
};

// The phases it settles on are in equilibrium by the equation itself (each K-value the equation
// gives for them is their own ratio y/x) and balance the feed; the split keeps the boundary's roles,
// its liquid the lighter phase. K-values taken once from that start split nothing.
TEST_F(IteratedFlashTest, SettlesOnPhasesInEquilibriumNextToTheCriticalPoint) {
    flash(295.585);
    ASSERT_EQ(status, 0);
    ASSERT_GT(V, 0.0);
    ASSERT_LT(V, 1.0);
    Vector K_again{};
    PhaseRootPair roots{};
    int64_t k_status = 0;
    K_VALUES(c, 1, 2, VLE_SRK, 295.585, 89.5e5, x.flat(), y.flat(), K_again.flat(), roots, k_status);
    for (int64_t i = 1; i <= 2; ++i) {
        EXPECT_NEAR(std::log(K_again(i)), std::log(y(i) / x(i)), 1e-5) << i;
        EXPECT_NEAR((1.0 - V) * x(i) + V * y(i), z(i), 1e-9) << i;
    }
    EXPECT_LT(x(1), z(1)) << "the liquid is the lighter phase";
    EXPECT_GT(y(1), z(1));
    Vector x1{}, y1{};
    x1(1) = 0.8924;
    x1(2) = 0.1076;
    y1 = z;
    double V1 = 1.0;
    int64_t once = 0;
    ISOTHERMAL_FLASH(c, 1, 2, VLE_SRK, 295.585, 89.5e5, z.flat(), x1.flat(), y1.flat(), V1, K.flat(), once);
    EXPECT_TRUE(once != 0 || std::abs(V1 - V) > 0.01) << "the K-values taken once reached the split";
}

// Above the upper boundary the feed is one phase: the passes end on the trivial solution, a failure.
TEST_F(IteratedFlashTest, OnePhaseFeedFails) {
    flash(300.0);
    EXPECT_EQ(status, FLASH_NOT_CONVERGED);
}

// Two components boiling at 300 K (B 2500 K) and 350 K (B 3000 K) at 1 bar.
class BubbleDewTest : public CoreTest {
protected:
    Vector x{}, y{}, K{};
    int64_t status = 0;

    void SetUp() override {
        set_line_component(c, 1, 300.0, P_ATM, 2500.0);
        set_line_component(c, 2, 350.0, P_ATM, 3000.0);
    }
    void bubble(double& T, int64_t last = 2, int64_t method = VLE_IDEAL, int64_t first = 1, double P = P_ATM) {
        BUBBLE_POINT(c, first, last, method, T, P, x.flat(), y.flat(), K.flat(), status);
    }
    void dew(double& T, int64_t last = 2, int64_t method = VLE_IDEAL, int64_t first = 1, double P = P_ATM) {
        DEW_POINT(c, first, last, method, T, P, x.flat(), y.flat(), K.flat(), status);
    }
};


// By hand: 0.5 / (1 + V) = 0.25 / (1 - V/2) gives V = 0.5, x = (1/3, 2/3), y = (2/3, 1/3).
TEST_F(FlashTest, RachfordRiceReachesTheHandSolution) {
    flash();
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(V, 0.5, 1e-3);
    EXPECT_NEAR(x(1), 1.0 / 3.0, 1e-4);
    EXPECT_NEAR(x(2), 2.0 / 3.0, 1e-4);
    EXPECT_NEAR(y(1), 2.0 / 3.0, 1e-4);
    EXPECT_NEAR(y(2), 1.0 / 3.0, 1e-4);
    EXPECT_NEAR(K(1), 2.0, 1e-9);
    EXPECT_NEAR(K(2), 0.5, 1e-9);
}

// A start outside 0..1 is replaced by 0.5, which is the exact answer here: no step is taken.
TEST_F(FlashTest, StartOutsideTheRangeIsHalf) {
    for (double start : {1.5, -0.2}) {
        V = start;
        flash();
        EXPECT_EQ(status, 0);
        EXPECT_EQ(V, 0.5) << start;
    }
}

// A feed far from the two-phase range steps towards a bound by halving the distance to it.
TEST_F(FlashTest, NewtonStepsStayInsideZeroToOne) {
    z(1) = 0.02, z(2) = 0.98;  // sum K z = 0.53: below its bubble point, no root in 0..1
    V = 0.9;
    flash();
    EXPECT_EQ(status, 1) << "all liquid: the search runs out of iterations";
    EXPECT_NEAR(V, 0.9 / std::pow(2.0, 20), 1e-12);
    EXPECT_LT(V, 0.01);
    EXPECT_NEAR(x(1) + x(2), 1.0, 1e-12);
}

TEST_F(FlashTest, RefusedInputs) {
    struct Row {
        double z1, T, P;
        int64_t start_status, status;
        const char* why;
    };
    const Row rows[] = {
        {0.485, 300.0, P_ATM, 0, 3, "feed sum 0.985"},
        {0.5, 300.0, 50.0, -3, 3, "P below 100 Pa: a stale -3 does not make it 0"},
        {0.5, 300.0, 2.0e8, 0, 3, "P above 1e8 Pa"},
        {0.5, 2000.0, P_ATM, 7, 3, "T above 1000 K"},
        {0.5, 4.0, P_ATM, 0, 3, "T below 5 K"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        z(1) = r.z1;
        status = r.start_status;
        flash(r.T, r.P);
        EXPECT_EQ(status, r.status);
    }
}

TEST_F(FlashTest, NearUnitFeedIsNormalised) {
    z(1) = 0.495;  // sum 0.995
    flash();
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(x(1) + x(2), 1.0, 1e-12);
    EXPECT_NEAR(y(1) + y(2), 1.0, 1e-12);
}

// The store has 50 component slots: a range beyond them, or beyond a vector, is refused.
TEST_F(FlashTest, RangeBeyondTheVectorsIsRefused) {
    FArray<double, PACKAGE_COMPONENTS> short_z{};
    ISOTHERMAL_FLASH(c, 1, 30, VLE_IDEAL, 300.0, P_ATM, short_z.flat(), x.flat(), y.flat(), V, K.flat(), status);
    EXPECT_EQ(status, 3);
    ISOTHERMAL_FLASH(c, 1, 51, VLE_IDEAL, 300.0, P_ATM, z.flat(), x.flat(), y.flat(), V, K.flat(), status);
    EXPECT_EQ(status, 3);
}

// A failed K-value evaluation adds 3 to its own status.
TEST_F(FlashTest, FailedKValuesAddThree) {
    c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_CRITICAL_T(2) = 0.0;  // SRK refuses a component without Tc
    flash(300.0, P_ATM, VLE_SRK);
    EXPECT_EQ(status, 3 + 3);
}

// By hand (bisection of 0.5 K1 + 0.5 K2 = 1 and 0.5/K1 + 0.5/K2 = 1 with
// K = exp(B (1/Tn - 1/T))): bubble 317.5221 K, dew 332.7466 K.
TEST_F(BubbleDewTest, SearchesReachTheHandSolutionFromAnyStart) {
    x(1) = x(2) = 0.5;
    for (double start : {300.0, 350.0, 2000.0}) {
        SCOPED_TRACE(start);
        double T = start;
        bubble(T);
        EXPECT_EQ(status, 0);
        EXPECT_NEAR(T, 317.5221, 0.05);
        EXPECT_NEAR(y(1) + y(2), 1.0, 1e-9);
        EXPECT_GT(y(1), x(1));  // the lighter component enriches the vapour
    }
    y(1) = y(2) = 0.5;
    for (double start : {300.0, 350.0, 2000.0}) {
        SCOPED_TRACE(start);
        double T = start;
        dew(T);
        EXPECT_EQ(status, 0);
        EXPECT_NEAR(T, 332.7466, 0.05);
        EXPECT_NEAR(x(1) + x(2), 1.0, 1e-9);
        EXPECT_GT(x(2), y(2));  // the heavier component enriches the liquid
    }
}

TEST_F(BubbleDewTest, PureComponentGivesItsBoilingPoint) {
    x(2) = y(2) = 1.0;
    double T = 320.0;
    bubble(T, 2, VLE_IDEAL, 2);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(T, 350.0, 0.05);
    T = 380.0;
    dew(T, 2, VLE_IDEAL, 2);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(T, 350.0, 0.05);
}

TEST_F(BubbleDewTest, RefusedPressureLeavesTheTemperature) {
    x(1) = x(2) = y(1) = y(2) = 0.5;
    for (double P : {50.0, 2.0e8}) {
        double T = 2000.0;
        bubble(T, 2, VLE_IDEAL, 1, P);
        EXPECT_EQ(status, 3);
        EXPECT_EQ(T, 2000.0);
        dew(T, 2, VLE_IDEAL, 1, P);
        EXPECT_EQ(status, 3);
        EXPECT_EQ(T, 2000.0);
    }
}

TEST_F(BubbleDewTest, SumsOutsideTheBandAreRefused) {
    x(1) = 0.5, x(2) = 0.45;
    y(1) = 0.5, y(2) = 0.55;
    double T = 320.0;
    bubble(T);
    EXPECT_EQ(status, 3);
    dew(T);
    EXPECT_EQ(status, 3);
}

TEST_F(BubbleDewTest, IncondensablesStopTheSearch) {
    set_gas_component(c, 3);
    x(1) = 0.5, x(2) = 0.4, x(3) = 0.1;
    double T = 320.0;
    bubble(T, 3);
    EXPECT_EQ(status, 1) << "a gas in the liquid has no bubble point";
    y(3) = 1.0;
    dew(T, 3, VLE_IDEAL, 3);
    EXPECT_EQ(status, 1) << "a gas alone has no dew point";
    // With condensables beside it the dew point exists: the gas only dilutes the vapour.
    y(1) = 0.25, y(2) = 0.25, y(3) = 0.5;
    T = 320.0;
    dew(T, 3);
    EXPECT_EQ(status, 0);
    EXPECT_LT(T, 332.7466);
}

// Method 6 keeps the caller's K-values, which do not change with T: a sum of exactly 1 is a hit at
// every evaluation. One hit does not end the dew search; the step between the two (factor 1.001,
// no slope) shows in the result.
TEST_F(BubbleDewTest, DewSearchNeedsTwoHits) {
    y(1) = y(2) = 0.5;
    K(1) = K(2) = 1.0;
    double T = 350.0;
    dew(T, 2, VLE_NONE);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(T, 350.0 / 1.001, 1e-9);
}

// A sum that never reaches 1 (constant K x = 2): 20 iterations of the default step, status 2, and
// T back to the estimate before the last step.
TEST_F(BubbleDewTest, NoConvergenceRestoresThePreviousEstimate) {
    x(1) = x(2) = 0.5;
    K(1) = K(2) = 2.0;
    double T = 400.0;
    bubble(T, 2, VLE_NONE);
    EXPECT_EQ(status, 2);
    EXPECT_NEAR(T, 400.0 / std::pow(1.001, 19), 1e-9);
}


// The settled boundaries of the half-and-half binary at 1 bar on ideal K-values, from 10-15 K off
// with a rough incipient phase: the hand solutions 317.522 K (bubble) and 332.747 K (dew) of the
// pressure march's tests, the feed's sum met to 1e-10 and the incipient phase the feed's z K or
// z / K normalised. A refused pressure leaves T and the phase; a start whose phase is the feed on
// K-values that do not depend on the phases settles nothing (every K = 1 for the uncomputed method).
TEST_F(BubbleDewTest, SettledBoundariesMeetTheHandSolutions) {
    Vector z{};
    z(1) = z(2) = 0.5;
    struct Row {
        bool bubble;
        double start, hand;
    };
    for (const Row& r : {Row{true, 305.0, 317.522}, Row{false, 345.0, 332.747}}) {
        SCOPED_TRACE(r.bubble ? "bubble point" : "dew point");
        Vector phase{};
        phase(1) = r.bubble ? 0.8 : 0.2;
        phase(2) = 1.0 - phase(1);
        double T = r.start;
        SETTLED_BOUNDARY(c, 1, 2, VLE_IDEAL, r.bubble, T, P_ATM, z.flat(), phase.flat(), K.flat(), status);
        ASSERT_EQ(status, 0);
        EXPECT_NEAR(T, r.hand, 0.001);
        double sum = 0.0;
        for (int64_t i = 1; i <= 2; ++i) sum += r.bubble ? z(i) * K(i) : z(i) / K(i);
        EXPECT_NEAR(sum, 1.0, 1e-10);
        for (int64_t i = 1; i <= 2; ++i) EXPECT_NEAR(phase(i), (r.bubble ? z(i) * K(i) : z(i) / K(i)) / sum, 1e-9);
    }
    Vector phase{};
    phase(1) = 0.8;
    phase(2) = 0.2;
    double T = 305.0;
    SETTLED_BOUNDARY(c, 1, 2, VLE_IDEAL, true, T, 50.0, z.flat(), phase.flat(), K.flat(), status);
    EXPECT_EQ(status, VLE_REFUSED);
    EXPECT_EQ(T, 305.0);
    EXPECT_EQ(phase(1), 0.8);
    K(1) = K(2) = 1.0;
    SETTLED_BOUNDARY(c, 1, 2, VLE_NONE, true, T, P_ATM, z.flat(), phase.flat(), K.flat(), status);
    EXPECT_EQ(status, FLASH_NOT_CONVERGED);
    EXPECT_EQ(T, 305.0);
    EXPECT_EQ(phase(1), 0.8);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
