#pragma once
// The argument at which a rising function takes a given value, inside a range: the inversions of
// a state function (an enthalpy to its temperature, and the like) whose result feeds a balance.
//
// A secant iteration from a first guess and a guessed slope, safeguarded by the bracket that the
// evaluations so far have built: a step that would leave it goes to the range end not yet tried
// (which closes the bracket, or shows the answer beyond the range), else halves the bracket. The
// secant converges superlinearly on a smooth function, so a guess within tens of units and a slope
// within tens of percent take four to six evaluations to 1e-6; a jump in the function (a fit that
// changes form) is closed on by the bracket. The solve ends when a step of at most the tolerance
// is confirmed by a trial half a tolerance past its end landing beyond the target (the answer
// then lies within the tolerance of the step's end, which is returned), or when the bracket is
// no wider than the tolerance.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace wymo {

enum class RisingRootEnd {
    converged,      // a step of at most the tolerance, or an evaluation equal to the target
    below_range,    // the function at the lowest argument is already above the target
    above_range,    // the function at the highest argument is still below the target
    no_value,       // the target, or an evaluation, is not a number
    not_converged,  // the evaluation budget ran out
};

struct RisingRoot {
    RisingRootEnd end = RisingRootEnd::not_converged;
    double x = 0.0;           // the answer; after any other end, the last argument tried
    double slope = 0.0;       // the last secant slope (the guess before a second evaluation)
    int64_t evaluations = 0;  // of the function
};

template <class F>
RisingRoot solve_rising_root(const F& f,           // in: rising in x on [lowest, highest]
                             double target,        // in: the value sought
                             double guess,         // in: first argument tried, held to the range
                             double slope_guess,   // in: df/dx for the first step, positive
                             double lowest,        // in: the range
                             double highest,       // in
                             double tolerance,     // in: the last step's largest length
                             int64_t budget) {     // in: evaluations allowed
    RisingRoot r;
    r.slope = slope_guess;
    if (std::isnan(target)) {
        r.end = RisingRootEnd::no_value;
        return r;
    }
    // The answer lies in [lo, hi]; an end counts as tried once f there is known to lie on its side.
    double lo = lowest, hi = highest;
    bool lo_tried = false, hi_tried = false;
    double x = std::clamp(guess, lowest, highest);
    double x_prev = 0.0, f_prev = 0.0;
    double pending = std::nan("");  // a step's end awaiting its confirming trial
    double last_step = INFINITY;
    for (r.evaluations = 1; r.evaluations <= budget; ++r.evaluations) {
        r.x = x;
        const double fx = f(x);
        // A NaN compares neither above nor below the target and would pass for an exact hit.
        if (std::isnan(fx)) {
            r.end = RisingRootEnd::no_value;
            return r;
        }
        if (fx == target) {
            r.end = RisingRootEnd::converged;
            return r;
        }
        // The trial past a step's end landed beyond the target: the step's end stands.
        if (!std::isnan(pending) && (fx < target) != (f_prev < target)) {
            r.x = pending;
            r.end = RisingRootEnd::converged;
            return r;
        }
        if (fx < target) {
            if (x >= highest) {
                r.end = RisingRootEnd::above_range;
                return r;
            }
            lo = x;
            lo_tried = true;
        } else {
            if (x <= lowest) {
                r.end = RisingRootEnd::below_range;
                return r;
            }
            hi = x;
            hi_tried = true;
        }
        if (r.evaluations > 1) {
            // A slope that is not positive (a jump or round-off between close points) is not used.
            const double s = (fx - f_prev) / (x - x_prev);
            if (s > 0.0 && std::isfinite(s)) r.slope = s;
        }
        x_prev = x;
        f_prev = fx;
        double next = x + (target - fx) / r.slope;
        // A step shorter than the spacing of doubles at x, toward a range end not yet tried, is a
        // short step like any other, to be confirmed by the trial below: taken for a step out of
        // the bracket (x is one of its ends), it would halve the whole way from that range end.
        const bool no_step = next == x && (fx < target ? !hi_tried : !lo_tried);
        // A secant through far-apart points of a strongly curved function can creep: a step no
        // shorter than half the one before, with the answer bracketed, halves the bracket instead.
        const bool creeping = lo_tried && hi_tried && std::abs(next - x) > 0.5 * last_step;
        if (!no_step && (creeping || !(next > lo && next < hi))) {
            if (creeping) {
                next = 0.5 * (lo + hi);
            } else if (next >= hi && !hi_tried) {
                next = hi;
            } else if (next <= lo && !lo_tried) {
                next = lo;
            } else {
                next = 0.5 * (lo + hi);
            }
        }
        if (hi_tried && lo_tried && hi - lo <= tolerance) {
            r.x = std::clamp(next, lo, hi);
            r.end = RisingRootEnd::converged;
            return r;
        }
        // A step within the tolerance is confirmed by a trial just past its end: a secant through
        // far-apart points of a curved function can take a tiny step far from the answer. When the
        // trial lands beyond the target, the answer lies within the tolerance of the step's end.
        const bool untried_end = (next == highest && !hi_tried) || (next == lowest && !lo_tried);
        if (!untried_end && std::abs(next - x) <= tolerance) {
            pending = next;
            next = std::clamp(next + std::copysign(0.5 * tolerance, no_step ? target - fx : next - x), lo, hi);
        } else {
            pending = std::nan("");
        }
        last_step = std::abs(next - x);
        x = next;
    }
    r.evaluations = budget;
    r.end = RisingRootEnd::not_converged;
    return r;
}

}  // namespace wymo
