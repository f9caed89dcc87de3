#pragma once
// The duty of a step of the march whose streams would cross in temperature: the share of the
// first duty at which they just meet.
//
// The streams cross when |T_x2 - T_t1| < |T_t2 - T_t1| (the tube side changed by more than the
// distance from its known end to the leaving x-side) or |T_t2 - T_x1| < |T_x2 - T_x1| (the x-side
// changed by more than the distance from its entry to the tube side's solved end). The larger of
// the two differences rises with the duty, is -|T_x1 - T_t1| at no duty and positive at the first
// duty, and the step's duty is where it is zero. It is found to a part in 1e7 of the first duty:
// a halving that stops at a 1 % change of the duty leaves a step duty that jumps between sweeps
// by up to a percent, far above the march's element criteria, so that a converged march never
// passes its test.
#include <cmath>
#include <cstdint>

#include "core/base/numeric.h"
#include "core/base/rising_root.h"

namespace wymo {

// The larger of the two crossing differences, K: positive when the streams cross.
inline double crossing_margin(double TTAR1, double TTAR2, double TTTS1, double TTTS2) {
    return std::fmax(std::fabs(TTTS2 - TTTS1) - std::fabs(TTAR2 - TTTS1),
                     std::fabs(TTAR2 - TTAR1) - std::fabs(TTTS2 - TTAR1));
}

inline constexpr double CROSSING_DUTY_TOLERANCE = 1.0e-7;  // share of the first duty
inline constexpr int64_t CROSSING_DUTY_EVALUATIONS = 40;

// end_state(Q) sets both end states for the duty Q and returns false when a state call stopped
// the step; margin() is crossing_margin of the end states just set. Q0 is the first duty (which
// crosses) and margin0 its margin; margin_none is the margin at no duty, -|T_x1 - T_t1|. Leaves the
// end states set for the duty returned in Q; returns false when a state call stopped the step.
// Should the budget run out, the last duty tried stands: the step stays within a part in 1e7 of
// its bracket's width, which the march's sweeps carry no further.
template <class EndState, class Margin>
bool settle_crossing_duty(const EndState& end_state, const Margin& margin, double Q0, double margin0,
                          double margin_none, double& Q) {
    bool stopped = false;
    double last_share = std::nan("");  // the share of the last end states set
    const auto margin_at = [&](double share) {
        last_share = share;
        if (!end_state(share * Q0)) {
            stopped = true;
            return std::nan("");
        }
        return margin();
    };
    const double rise = margin0 - margin_none;
    const RisingRoot r = solve_rising_root(margin_at, 0.0, -margin_none / rise, rise, 0.0, 1.0,
                                           CROSSING_DUTY_TOLERANCE, CROSSING_DUTY_EVALUATIONS);
    if (stopped) return false;
    Q = r.x * Q0;
    // The last trial, made at the answer, left its end states set: a second call would only
    // solve them again from where they are.
    if (same_bits(r.x, last_share)) return true;
    return end_state(Q);
}

}  // namespace wymo
