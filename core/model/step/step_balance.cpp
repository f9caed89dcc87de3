#include "core/model/step/step_balance.h"

#include <algorithm>
#include <cmath>

#include "core/base/line_format.h"
#include "core/base/missing.h"
#include "core/base/numeric.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/model/step/crossing_duty.h"
#include "core/properties/state/stream_state.h"
#include "core/properties/state/xside_state.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/message_counting.h"
#include "core/run/held_value_blocks.h"
#include "core/run/messages.h"
#include "data/message_names.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr int64_t TRIAL_RUN = 2;            // JCNVG of a solver's trial calculation
constexpr int64_t MONITOR_STEP_BALANCE = 16;
constexpr double DRY_AIR_LIMIT = 1.12e6;    // highest x-side enthalpy of dry air, J/kg
constexpr double HUMID_AIR_LIMIT = 2.45e6;  // of humid air
constexpr double AIR_LOWEST = -2.043e5;     // lowest of either
constexpr double NUDGE = 1.0e-5;            // K


double flashed_tube_temperature(Core& c, double P, double h) {
    double T = 0, x = 0, dTdh = 0, h_in = h;
    STREAM_FLASH(c, 1, 0, 2, P, T, h_in, x, dTdh);
    return T;
}

// The tube-side temperature of a state; the state met last is answered from what was kept.
double tube_temperature(Core& c, StepBalanceWork& W, double P, double h) {
    return held_call_on_tables(holding(c.HELD_VALUE_CONTROL, W.tube_temperature), c.HELD_VALUE_CONTROL.property_tables,
                               flashed_tube_temperature, c, P, h);
}

double tube_enthalpy(Core& c, double P, double T) {
    double h = 0, x = 0, dTdh = 0;
    STREAM_FLASH(c, 1, 0, 1, P, T, h, x, dTdh);
    return h;
}

XsideEnthalpy xside_enthalpy(Core& c, double x, double P, double T, int64_t phase) {
    XsideEnthalpy e{.status = 0, .h = 0.0};
    double h_dew = 0, T_dew = 0, T_in = T;
    e.status = XXTHG(c, x, P, e.h, T_in, h_dew, T_dew, phase, 1);
    return e;
}

// The x-side enthalpy of the air entering a step; the state met last is answered from what was
// kept. Only a found state is kept: a refused one raises its message on every call, and leaves h
// as it was.
int64_t entering_xside_enthalpy(Core& c, StepBalanceWork& W, double x, double P, double T, int64_t phase,
                                double& h) {
    const XsideEnthalpy e = held_call_on_tables(holding(c.HELD_VALUE_CONTROL, W.entering_xside),
                                                c.HELD_VALUE_CONTROL.property_tables, xside_enthalpy, c, x, P, T, phase);
    if (e.status == IERFTL_DONE) h = e.h;
    return e.status;
}

bool between(double v, double a, double b) { return (v >= a && v <= b) || (v >= b && v <= a); }

}  // namespace

namespace {

// The solved end's band is the wider: a weight that moves with the solved end feeds back on the
// step's own next sweep, with a gain of about f dw/df (U1 - U2) / U, which a narrow band would
// drive past 1 (a propane condenser entering at 110 C still cycled at 0.25). The known end is the
// upstream step's solved end, with no loop of its own: a short band makes it continuous.
constexpr double KNOWN_END_BAND = 0.05;
constexpr double SOLVED_END_BAND = 0.4;

// The bubble point behind the known end: the plain mean of a step that lies wholly on one side (the
// liquid in a condenser) goes over to the solved end's coefficient as the bubble point reaches the
// known end, where the weighting leaves the known end's coefficient alone. The band is as wide as
// the jump it spans asks: at its steepest the fade moves the mean coefficient by
// BUBBLE_KNOWN_END_STEEPEST times its own value per unit of f, and a node sitting on the bubble
// point (LPG near its critical pressure, whose liquid's coefficient falls by an eighth within a
// step) settles; with half that band the step's solved end answered the known end's last few J/kg
// twentyfold and swung past the tolerance. A fixed band touched liquid ends well clear of the
// bubble point in every step whose ends' coefficients differ (a near-critical liquid's), and a jump
// that small needs no band that wide. Never wider than BUBBLE_KNOWN_END_WIDEST: where the liquid's
// coefficient halves within a step (propane a few tenths of a bar below its critical pressure) the
// band would reach liquid ends a twentieth of the step short of the bubble point.
constexpr double BUBBLE_KNOWN_END_STEEPEST = 10.0;
constexpr double BUBBLE_KNOWN_END_WIDEST = 0.03;

}  // namespace

double dew_point_weighting_share(double f) {
    return smoothstep(std::min(f / KNOWN_END_BAND, (1.0 - f) / SOLVED_END_BAND));
}

double bubble_point_reach_share(double f) {
    return f > 1.0 ? 1.0 - smoothstep((f - 1.0) / SOLVED_END_BAND) : 0.0;
}

double bubble_point_known_end_band(double U1, double U2) {
    const double sum = U1 + U2;
    if (!(sum > 0.0)) return 0.0;
    // smoothstep's steepest slope is 1.5 / band, spanning half the ends' difference.
    const double band = 1.5 * std::abs(U1 - U2) / sum / BUBBLE_KNOWN_END_STEEPEST;
    return std::min(band, BUBBLE_KNOWN_END_WIDEST);
}

double bubble_point_behind_known_end_share(double f, double band) {
    if (!(f < 0.0) || !(band > 0.0)) return 0.0;
    return 1.0 - smoothstep(-f / band);
}

double bubble_point_near_solved_end_share(double f) {
    if (f > 1.0) return bubble_point_reach_share(f);
    return smoothstep((f - (1.0 - SOLVED_END_BAND)) / SOLVED_END_BAND);
}

double settled_pass_duty(double Q0, double Q1, double Q2, double Q3) {
    const double d1 = Q1 - Q0, d2 = Q2 - Q1, d3 = Q3 - Q2;
    const auto wider = [](double before, double after) {
        return before * after < 0.0 && std::abs(after) >= std::abs(before);
    };
    if (!(wider(d1, d2) && wider(d2, d3))) return Q3;
    return Q2 - d2 * d2 / (d2 - d1);
}

namespace {

// The mean coefficient, weighted by enthalpy where a phase boundary lies inside the step;
// a dew point inside wins over a bubble point. The coefficient falls steeply at the bubble
// point (the liquid's is a fraction of the condensing one). As the bubble point reaches the
// known end the weighting leaves the solved end's coefficient alone; the plain mean of a
// step whose known end lies just past the bubble point goes over to it, so that a
// known end crossing the bubble point meets the same mean from both sides, whichever
// coefficient its node had (the liquid's at the bubble point lay 7 % above the mean of an LPG
// step's two liquid ends, and a node sitting there took the one and the other in turn). As
// it reaches the solved end the weighting leaves the known end's coefficient alone; the plain
// mean of a step that ends just short of the bubble point goes over to it, so that a solved
// end crossing the bubble point meets the same mean from both sides (with the coefficient
// changing along the split, as near a mixture's critical point, the plain mean lay 15 % off
// it and a subcooling node there took the one and the other in turn). Across the dew point
// the coefficient runs on without a jump (the wall condenses before the bulk does), so there
// the weighting fades into the plain mean as the dew point nears either end: a switch between
// the two would leave the sweeps no fixed point.
double mean_coefficient(const StepBalanceArgs& a) {
    double U = 0.5 * (a.HUARB1 + a.HUARB2);
    if (a.JPHTS == PHASE_RULE_TWO_PHASE && std::abs(a.SHTSL2 - a.SHTSL1) > 1.0e-5) {
        const double span = a.SHTSL2 - a.SHTSL1;
        const double f_bubble = (a.SHTSBS - a.SHTSL1) / span;
        const bool bubble_inside = between(a.SHTSBS, a.SHTSL1, a.SHTSL2);
        if (bubble_inside)
            U = ((a.SHTSBS - a.SHTSL1) * a.HUARB1 + (a.SHTSL2 - a.SHTSBS) * a.HUARB2) / span;
        else if (f_bubble > 1.0)
            U += bubble_point_reach_share(f_bubble) * (a.HUARB1 - U);
        else
            U += bubble_point_behind_known_end_share(f_bubble, bubble_point_known_end_band(a.HUARB1, a.HUARB2)) *
                 (a.HUARB2 - U);
        if (between(a.SHTSDS, a.SHTSL1, a.SHTSL2)) {
            // The fade ends at what stands once the dew point has left the step: the bubble
            // point's weighting where the bubble point lies inside it too, else the plain mean.
            // A step that holds the whole split (a pure component near its critical point, whose
            // latent heat is small) with its bubble point near the solved end gives the dew
            // point's weighting up to the bubble point's, from either side of that end: weighted
            // at the dew point, the solved end's coefficient stood for the split as well, a
            // liquid's once the node subcooled and a condensing one once it was wet again, and a
            // node there went from the one to the other from sweep to sweep.
            const double without_dew = U;
            const double weighted = ((a.SHTSDS - a.SHTSL1) * a.HUARB1 + (a.SHTSL2 - a.SHTSDS) * a.HUARB2) / span;
            const double share = dew_point_weighting_share((a.SHTSDS - a.SHTSL1) / span) *
                                 (1.0 - bubble_point_near_solved_end_share(f_bubble));
            U = share == 1.0 ? weighted : without_dew + share * (weighted - without_dew);
        }
    }
    return U;
}

template <bool forward>
int64_t balance(Core& c, const StepBalanceArgs& a, int64_t IERFTL) {
    StepBalanceWork& W = forward ? c.STEP_BALANCE_STATE.forward : c.STEP_BALANCE_STATE.backward;
    const double sign = forward ? -1.0 : 1.0;  // the tube side gives the duty up going forward
    W.TTTS1 = W.TTTS2 = W.T_ts_mean = 0.0;

    IERFTL = entering_xside_enthalpy(c, W, a.GHARL1, a.PSARL, a.TTAR1, a.JPHAR, W.h_x1);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    double h_dew = 0, T_dew = 0, T = a.TTAR2;
    IERFTL = XXTHG(c, a.GHARL2, a.PSARL, W.h_x2, T, h_dew, T_dew, a.JPHAR, 1);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    W.humidity_mean = 0.5 * (a.GHARL1 + a.GHARL2);
    W.TTTS1 = tube_temperature(c, W, a.PSTSL1, a.SHTSL1);

    W.U_mean = mean_coefficient(a);
    W.P_mean = 0.5 * (a.PSTSL1 + a.PSTSL2);

    // Without flow on a side the step carries no heat: the passes would divide by zero.
    const bool flowing = a.GFARSP > 0.0 && a.GFTSRT > 0.0;
    const double F = c.WHUNIT.HTFACW;
    W.Q = 0.0;
    // The x-side solves of a balance lie within the step's own temperature change of one another:
    // each takes one secant step from where the one before ended, the first from the entering
    // x-side along the chord of the step's two ends.
    XsideSolveStart near{.T = a.TTAR1, .h = W.h_x1};
    if (a.TTAR2 != a.TTAR1) near.slope = (W.h_x2 - W.h_x1) / (a.TTAR2 - a.TTAR1);
    if (flowing) {
        // Exactly three passes: the step is short, and the march's sweeps converge the rest.
        // The duty the last sweep's solved end stands for, which the first pass answers.
        double pass_duty[4] = {sign * (a.SHTSL2 - a.SHTSL1) * a.GFTSRT, 0.0, 0.0, 0.0};
        for (W.pass = 1; W.pass <= 3; ++W.pass) {
            const double h_x_mean = 0.5 * (W.h_x1 + W.h_x2);
            const double h_ts_mean = 0.5 * (a.SHTSL1 + a.SHTSL2);
            W.T_x_mean = a.TTAR1;
            IERFTL = xside_temperature_near(c, W.humidity_mean, a.PSARL, h_x_mean, W.T_x_mean, a.JPHAR, near);
            if (IERFTL != IERFTL_DONE) return IERFTL;
            W.T_ts_mean = tube_temperature(c, W, W.P_mean, h_ts_mean);
            W.Q = W.U_mean * a.ARTUSP * (W.T_ts_mean - W.T_x_mean) * F;
            W.h_x2 = W.h_x1 + W.Q / a.GFARSP;
            double limit = W.h_x2;
            if (a.JPHAR == 1 && W.h_x2 > DRY_AIR_LIMIT) {
                limit = DRY_AIR_LIMIT;
            } else if (a.JPHAR == 2 && W.h_x2 > HUMID_AIR_LIMIT) {
                limit = HUMID_AIR_LIMIT;
            }
            if ((a.JPHAR == 1 || a.JPHAR == 2) && limit < AIR_LOWEST) limit = AIR_LOWEST;
            if (limit != W.h_x2) {
                W.h_x2 = limit;
                W.Q = (limit - W.h_x1) * a.GFARSP;
            }
            a.SHTSL2 = a.SHTSL1 + sign * W.Q / a.GFTSRT;
            pass_duty[W.pass] = W.Q;
        }
        W.Q = settled_pass_duty(pass_duty[0], pass_duty[1], pass_duty[2], pass_duty[3]);
        if (W.Q != pass_duty[3]) {
            W.h_x2 = W.h_x1 + W.Q / a.GFARSP;
            a.SHTSL2 = a.SHTSL1 + sign * W.Q / a.GFTSRT;
        }
    } else {
        W.h_x2 = W.h_x1;
        a.SHTSL2 = a.SHTSL1;
    }

    auto end_states = [&]() {
        IERFTL = xside_temperature_near(c, a.GHARL2, a.PSARL, W.h_x2, a.TTAR2, a.JPHAR, near);
        if (IERFTL != IERFTL_DONE) return false;
        W.TTTS2 = tube_temperature(c, W, a.PSTSL2, a.SHTSL2);
        return true;
    };
    if (!end_states()) return IERFTL;

    // A cross: the tube side moved further than its distance to the leaving x-side, or the
    // x-side further than its distance to the tube side's end. The duty is cut back to where the
    // two just meet.
    const auto margin = [&]() { return crossing_margin(a.TTAR1, a.TTAR2, W.TTTS1, W.TTTS2); };
    if (flowing && std::abs(W.Q) > 1.0e-5 && margin() > 0.0) {
        W.lower = 0.0;
        W.upper = W.previous = W.Q;
        const auto end_state_at = [&](double Q) {
            W.Q = Q;
            W.h_x2 = W.h_x1 + Q / a.GFARSP;
            a.SHTSL2 = a.SHTSL1 + sign * Q / a.GFTSRT;
            return end_states();
        };
        if (!settle_crossing_duty(end_state_at, margin, W.upper, margin(), -std::abs(a.TTAR1 - W.TTTS1), W.Q))
            return IERFTL;
    }

    // The limits of the exchanger: neither stream passes the other's inlet, nor the x-side
    // field's extremes.
    const double TTTSIU = c.UTSINL.TTTSIU, SHTSIU = c.UTSINL.SHTSIU, SHTSOU = c.UTSOUT.SHTSOU;
    const double T_min = c.STEP_BALANCE_STATE.XSIDE_FIELD_MIN_TEMPERATURE;
    const double T_max = c.STEP_BALANCE_STATE.XSIDE_FIELD_MAX_TEMPERATURE;
    const bool tube_hot = c.UARINL.TTARIU < TTTSIU;
    // The outlet enthalpy holds the first sweeps only when the case gives one.
    const bool hold_outlet = a.IIT <= 3 && is_given(SHTSOU);
    bool stopped = false;
    if (forward) {
        if (tube_hot) {
            if (a.TTAR2 >= TTTSIU) a.TTAR2 = TTTSIU - NUDGE;
            if (a.SHTSL2 > SHTSIU && W.TTTS2 > TTTSIU + NUDGE) a.SHTSL2 = SHTSIU;
            if (a.TTAR2 < T_min) a.TTAR2 = T_min;
            if (W.TTTS2 <= T_min) {
                W.TTTS2 = T_min + NUDGE;
                a.SHTSL2 = tube_enthalpy(c, a.PSTSL2, W.TTTS2);
            }
            if (hold_outlet && a.SHTSL2 < SHTSOU) a.SHTSL2 = SHTSOU;
        } else {
            if (a.TTAR2 <= TTTSIU) a.TTAR2 = TTTSIU + NUDGE;
            if (a.SHTSL2 < SHTSIU) a.SHTSL2 = SHTSIU;
            if (a.TTAR2 > T_max) a.TTAR2 = T_max;
            if (W.TTTS2 >= T_max) {
                W.TTTS2 = T_max - NUDGE;
                a.SHTSL2 = tube_enthalpy(c, a.PSTSL2, W.TTTS2);
            }
            if (hold_outlet && a.SHTSL2 > SHTSOU) a.SHTSL2 = SHTSOU;
        }
    } else {
        bool outside = false;
        if (tube_hot) {
            if (a.IIT <= 3) {
                if (a.TTAR2 >= TTTSIU) a.TTAR2 = TTTSIU - NUDGE;
                if (a.SHTSL2 > SHTSIU) a.SHTSL2 = SHTSIU;
            }
            outside = a.TTAR2 < T_min || W.TTTS2 <= T_min;
        } else {
            if (a.IIT <= 3) {
                if (a.TTAR2 <= TTTSIU) a.TTAR2 = TTTSIU + NUDGE;
                if (a.SHTSL2 < SHTSIU) a.SHTSL2 = SHTSIU;
            }
            outside = a.TTAR2 > T_max || W.TTTS2 >= T_max;
        }
        if (outside) {
            if (a.FINAL_SOLVER_RUN == 1 && a.JITMX == 1) {
                IERFTL = raise_message(c, MSG_BACKWARD_METHOD_CROSS);
                stopped = IERFTL == IERFTL_STOP;
            } else {
                IERFTL = IERFTL_DONE;
                COUNT_MESSAGE(c, MSG_BACKWARD_METHOD_CROSS);
            }
        }
    }

    if (!stopped && a.JITMX >= 0 && a.JCNVG != TRIAL_RUN) {
        a.DTWRDT(a.KTUSP, STEP_COLUMN_DUTY) = W.Q;
        a.DTWRDT(a.KTUSP, STEP_COLUMN_TUBE_TEMPERATURE) = W.TTTS2;
    }

    if (c.QMONTR.JMNTRQ(MONITOR_STEP_BALANCE) == 1) {
        const int64_t unit = c.QDVICE.MONTRQ;
        c.units.write_line(unit, forward ? " S/R MFITSF MONITOR OUTPUT" : " S/R MBITSB MONITOR OUTPUT");
        Line names;
        names.X(1);
        for (const char* n : {"KTUGM", "KTURW", "KTUSP", "TTAR1", "TTAR2", "TTTS1", "TTTS2"}) names.A(11, n);
        c.units.write_line(unit, names.view());
        Line values;
        values.X(1).I(11, a.KTUGM).I(11, a.KTURW).I(11, a.KTUSP);
        for (double t : {a.TTAR1, a.TTAR2, W.TTTS1, W.TTTS2}) values.F(11, 4, t - 273.15);
        c.units.write_line(unit, values.view());
    }
    return IERFTL;
}

}  // namespace

int64_t MFITSF(Core& c, const StepBalanceArgs& a, int64_t IERFTL) { return balance<true>(c, a, IERFTL); }

int64_t MBITSB(Core& c, const StepBalanceArgs& a, int64_t IERFTL) { return balance<false>(c, a, IERFTL); }

}  // namespace wymo
