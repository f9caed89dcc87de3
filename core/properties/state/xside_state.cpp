#include "core/properties/state/xside_state.h"

#include <cmath>
#include <limits>

#include "core/base/numeric.h"
#include "core/base/rising_root.h"
#include "core/core.h"
#include "core/properties/state/air_water.h"
#include "core/properties/state/stream_state.h"
#include "core/run/blocks_q.h"
#include "core/run/held_value_blocks.h"
#include "core/run/message_blocks.h"
#include "core/run/messages.h"
#include "data/message_units.h"

namespace wymo {

namespace {

constexpr int64_t STATUS_NORMAL = 2;
constexpr int64_t STATUS_STOP = 1;

constexpr double T_LOWEST = 50.0;          // K, every phase
constexpr double T_HIGHEST_DRY = 1301.0;   // K
constexpr double T_HIGHEST_OTHER = 2001.0; // K, humid air and another fluid
constexpr double X_LOWEST = -1.0e-5;       // kg/kg
constexpr double X_HIGHEST = 9.0;          // kg/kg

// The enthalpy solves end within this of the answer; a solve takes about five evaluations. The
// budget allows a halving of the whole range to the tolerance (an enthalpy inside the jump of
// the dry-air fit at 900 K is closed on that way), so 6006 means a solve that does not converge.
constexpr double SOLVE_TOLERANCE_K = 1.0e-6;
constexpr int64_t SOLVE_EVALUATIONS = 40;

// Dry air: the solve starts from a straight-line guess T0 = a + b h, with 1 / b as the slope.
constexpr double DRY_START_K = 284.0;
constexpr double DRY_START_SLOPE = 9.02e-4;  // K kg/J

// Humid air: the vapour partial pressure uses 0.622 for M_water / M_air here (the transport
// properties use 18 / 28.96; dew points differ by about 0.01 K).
constexpr double VAPOUR_PRESSURE_RATIO = 0.622;
constexpr double CP_VAPOUR_AT_OR_BELOW_ZERO = 1864.0;  // J/(kg K)
constexpr double KELVIN_OFFSET = 273.15;


// Another fluid is the property package's stream 2.
constexpr int64_t OTHER_FLUID_STREAM = 2;

constexpr double NOT_A_VALUE = std::numeric_limits<double>::quiet_NaN();

// ---- Raise points: each returns the status, the action word of the message raised. ----
// The point messages name the current tube, pass and row (the design march: its tube step),
// which the marches keep in the message tables.

// 4013, or 4023 in design mode: the temperature and the range as temperatures in the output
// unit set.
int64_t raise_temperature_range(Core& c, double T, double lower, double upper) {
    const MessageTables& m = c.MESSAGE_TABLES;
    const std::initializer_list<MessageReal> reals = {
        {1, T, UK_TEMPERATURE}, {2, lower, UK_TEMPERATURE}, {3, upper, UK_TEMPERATURE}};
    if (c.QCNTRL.JOPTNQ == MODE_DESIGN)
        return raise_message(c, MSG_STEP_XSIDE_TEMPERATURE_RANGE, reals, {{1, m.current_tube_step}},
                             MessageLayout{6, c.QCNTRL.JUNOPQ});
    return raise_message(c, MSG_XSIDE_TEMPERATURE_RANGE, reals,
                         {{1, m.current_tube}, {2, m.current_pass}, {3, m.current_row}},
                         MessageLayout{8, c.QCNTRL.JUNOPQ});
}

int64_t raise_calculation_indicator(Core& c) { return raise_message(c, MSG_XSIDE_INDICATOR_RANGE); }

// 4015 shows its values without a unit and leaves the unit-set word as it is.
int64_t raise_humidity_range(Core& c, double x) {
    const MessageTables& m = c.MESSAGE_TABLES;
    return raise_message(c, MSG_XSIDE_HUMIDITY_RANGE,
                         {{1, x, UK_NONE}, {2, X_LOWEST, UK_NONE}, {3, X_HIGHEST, UK_NONE}},
                         {{1, m.current_tube}, {2, m.current_pass}, {3, m.current_row}},
                         MessageLayout{6, m.action_words(message_slot(MSG_XSIDE_HUMIDITY_RANGE, 4))});
}

int64_t raise_phase_indicator(Core& c, int64_t phase) {
    const MessageTables& m = c.MESSAGE_TABLES;
    return raise_message(c, MSG_XSIDE_PHASE_RANGE, {},
                         {{1, phase}, {2, m.current_tube}, {3, m.current_pass}, {4, m.current_row}},
                         MessageLayout{4, m.action_words(message_slot(MSG_XSIDE_PHASE_RANGE, 4))});
}

// Counted: the last trial stands and the case goes on.
int64_t raise_not_converged(Core& c) { return raise_message(c, MSG_XSIDE_ENTHALPY_NOT_CONVERGED); }

// ---- The enthalpy solve. ----

// Where an answer beyond a range limit lies, to first order from the slope just inside the limit:
// the value the range message shows and the caller's T keeps.
template <class HOfT>
double estimate_beyond(const HOfT& h_of, double h, double limit, double inward) {
    const double h_limit = h_of(limit);
    const double slope = (h_limit - h_of(limit + inward)) / -inward;
    return limit + (h - h_limit) / slope;
}

// Temperature for the enthalpy h, from the start guess t0 and the guessed slope (a specific heat).
// A step's duty is a difference of enthalpies worked out from temperatures found here, so the
// solve goes far below any criterion of the march: a temperature left 0.05 K off moves a few-kelvin
// air rise by a percent. The search widens to the range limits when the answer lies away from the
// guess; an answer beyond a limit raises the range message with its estimate left in T. Returns
// the status.
// A start near the answer (the previous solve of a sequence) replaces the guess and its slope,
// and takes back this solve's answer and last slope.
template <class HOfT>
int64_t solve_temperature(Core& c, const HOfT& h_of, double h, double& T, double t0, double cp_guess,
                          double t_min, double t_max, XsideSolveStart* start) {
    if (std::isnan(h)) {
        T = NOT_A_VALUE;
        return raise_temperature_range(c, T, t_min, t_max);
    }
    if (start != nullptr && start->T >= t_min && start->T <= t_max) {
        t0 = start->T;
        // A start that a solve left: one secant step along its slope from the enthalpy it ended at.
        if (start->slope > 0.0 && std::isfinite(start->slope)) {
            cp_guess = start->slope;
            if (std::isfinite(start->h)) t0 += (h - start->h) / start->slope;
        }
    }
    const RisingRoot r = solve_rising_root(h_of, h, t0, cp_guess, t_min, t_max, SOLVE_TOLERANCE_K, SOLVE_EVALUATIONS);
    T = r.x;
    if (start != nullptr && r.end == RisingRootEnd::converged) {
        start->T = r.x;
        start->slope = r.slope;
        start->h = h;
    }
    switch (r.end) {
    case RisingRootEnd::converged: return STATUS_NORMAL;
    case RisingRootEnd::above_range:
        T = estimate_beyond(h_of, h, t_max, -1.0);
        return raise_temperature_range(c, T, t_min, t_max);
    case RisingRootEnd::below_range:
        T = estimate_beyond(h_of, h, t_min, 1.0);
        return raise_temperature_range(c, T, t_min, t_max);
    case RisingRootEnd::no_value:
        T = NOT_A_VALUE;
        return raise_temperature_range(c, T, t_min, t_max);
    case RisingRootEnd::not_converged: break;
    }
    return raise_not_converged(c);
}

double dry_air_enthalpy(double P, double T) {
    double h = 0.0;
    DRY_AIR_PROPERTY(P, T, h, 4);
    return h;
}

// Humid air's dew point at (x, P): the vapour's partial pressure and saturation temperature,
// water's properties there, and the enthalpy of the humid air at it (dry air plus the vapour formed
// from liquid at 0 degrees C, heated to the dew point and evaporated there; per kg of humid air).
XsideDewPoint dew_point(double x, double P) {
    XsideDewPoint d{.cp_v = CP_VAPOUR_AT_OR_BELOW_ZERO};
    double p_v = x / (x + VAPOUR_PRESSURE_RATIO) * P;
    WATER_STEAM_PROPERTY(p_v, d.t_d, 12);
    WATER_STEAM_PROPERTY(d.cp_l, d.t_d, 2);
    WATER_STEAM_PROPERTY(d.r, d.t_d, 10);
    if (d.t_d > 0.0) WATER_STEAM_PROPERTY(d.cp_v, d.t_d, 5);
    d.h_dew = (dry_air_enthalpy(P, d.t_d + KELVIN_OFFSET) + x * (d.cp_l * d.t_d + d.r)) / (1.0 + x);
    return d;
}

int64_t xside_state(Core& c, double x, double P, double& h, double& T, double& h_dew, double& T_dew, int64_t phase,
                    int64_t calc, XsideSolveStart* start) {
    h_dew = 0.0;
    T_dew = 0.0;
    const double t_max = phase == 1 ? T_HIGHEST_DRY : T_HIGHEST_OTHER;
    const double t_min = T_LOWEST;

    if (phase < -1 || phase == 0 || phase > 3) return raise_phase_indicator(c, phase);
    if (calc < -1 || calc == 0 || calc > 5) return raise_calculation_indicator(c);
    // Written as "not inside" so that a humidity or a temperature that is not a number is refused.
    if (phase == 2 && !(x >= X_LOWEST && x <= X_HIGHEST)) return raise_humidity_range(c, x);
    if (calc == 1 && !(T >= t_min && T <= t_max)) return raise_temperature_range(c, T, t_min, t_max);

    if (phase == 1) {
        if (calc == 1) {
            h = dry_air_enthalpy(P, T);
            return STATUS_NORMAL;
        }
        const auto h_of = [P](double t) { return dry_air_enthalpy(P, t); };
        const double t0 = DRY_START_K + DRY_START_SLOPE * h;
        return solve_temperature(c, h_of, h, T, t0, 1.0 / DRY_START_SLOPE, t_min, t_max, start);
    }

    if (phase == 2) {
        // A sequence of solves at one humidity and pressure takes the dew point of the one before.
        const XsideDewPoint d =
            start != nullptr ? held_call(holding(c.HELD_VALUE_CONTROL, start->dew), dew_point, x, P) : dew_point(x, P);
        const double t_d = d.t_d, cp_v = d.cp_v;
        const double dew = t_d + KELVIN_OFFSET;
        T_dew = dew;
        h_dew = d.h_dew;
        // Dry air plus the vapour formed from liquid at 0 degrees C, heated to the dew point,
        // evaporated there and superheated to T; per kg of humid air. Below the dew point too.
        const double vapour_to_dew = d.cp_l * t_d + d.r;
        const auto h_of = [&](double t) {
            return (dry_air_enthalpy(P, t) + x * (vapour_to_dew + cp_v * (t - dew))) / (1.0 + x);
        };
        if (calc == 1) {
            h = h_of(T);
            return STATUS_NORMAL;
        }
        // The dry-air guess with the vapour's share taken out of the enthalpy (its sensible part
        // linear in T): a straight line in h, and its slope.
        const double b = DRY_START_SLOPE;
        const double t0 = (DRY_START_K + b * (h * (1.0 + x) - x * (vapour_to_dew - cp_v * dew))) / (1.0 + b * x * cp_v);
        const double cp_guess = (1.0 / b + x * cp_v) / (1.0 + x);
        return solve_temperature(c, h_of, h, T, t0, cp_guess, t_min, t_max, start);
    }

    // Another fluid (3, or -1): the flash on the curves of stream 2, the calculation indicator
    // as the flash type. Only a dew point on a set without a two-phase range stops the point.
    double quality = 1.0, dTdh = 0.0;
    const int64_t flash_status = STREAM_FLASH(c, OTHER_FLUID_STREAM, 0, calc, P, T, h, quality, dTdh);
    if (calc == FLASH_DEW && flash_status == 1) return STATUS_STOP;
    return STATUS_NORMAL;
}

}  // namespace

int64_t XXTHG(Core& c, double x, double P, double& h, double& T, double& h_dew, double& T_dew,
              int64_t phase, int64_t calc) {
    return xside_state(c, x, P, h, T, h_dew, T_dew, phase, calc, nullptr);
}

int64_t xside_temperature_near(Core& c, double x, double P, double h, double& T, int64_t phase,
                               XsideSolveStart& start) {
    double h_in = h, h_dew = 0.0, T_dew = 0.0;
    return xside_state(c, x, P, h_in, T, h_dew, T_dew, phase, 2, &start);
}

}  // namespace wymo
