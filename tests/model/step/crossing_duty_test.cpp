#include "core/model/step/crossing_duty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace wymo {

namespace WYMO_TEST_FILE {

// The duty search leaves the end states set for the duty it returns: whether its last trial was
// made there (no further call) or elsewhere (one more call at the answer). The margin is a closed
// form of the share s of the first duty Q0 = 1000 W, the end state only records its duty.
TEST(CrossingDuty, LeavesTheEndStatesOfTheDutyItReturns) {
    struct Row {
        double (*margin)(double);
        double answer;    // share at which the margin is zero
        size_t calls;     // end-state calls, the last at the answer
        const char* why;
    };
    const Row rows[] = {
        {[](double s) { return 4.0 * s - 1.0; }, 0.25, 1,
         "a straight margin: the first trial, at the chord's root, meets it exactly and stands"},
        {[](double s) { return 4.0 * s * s - 1.0; }, 0.5, 0,
         "a curved margin: the search ends beside its last trial, which is then made again at the answer"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const double Q0 = 1000.0;
        std::vector<double> duties;  // of the end-state calls, in order
        const auto end_state = [&](double Q) {
            duties.push_back(Q);
            return true;
        };
        const auto margin = [&] { return r.margin(duties.back() / Q0); };
        double Q = 0.0;
        ASSERT_TRUE(settle_crossing_duty(end_state, margin, Q0, r.margin(1.0), r.margin(0.0), Q));
        EXPECT_NEAR(Q, r.answer * Q0, CROSSING_DUTY_TOLERANCE * Q0);
        ASSERT_FALSE(duties.empty());
        EXPECT_EQ(duties.back(), Q);
        if (r.calls > 0) {
            EXPECT_EQ(duties.size(), r.calls);
        }
        // A duty is set again only when the search moved on from it.
        for (size_t k = 1; k < duties.size(); ++k) EXPECT_NE(duties[k], duties[k - 1]);
    }
}

// A state call that stops the step stops the search: no end state is set after it.
TEST(CrossingDuty, AStoppedStateCallEndsTheSearch) {
    int calls = 0;
    const auto end_state = [&](double) { return ++calls < 2; };
    const auto margin = [] { return 1.0; };
    double Q = 7.0;
    EXPECT_FALSE(settle_crossing_duty(end_state, margin, 1000.0, 3.0, -1.0, Q));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Q, 7.0);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
