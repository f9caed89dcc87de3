#include "core/balance/air_side_balance.h"

#include <cmath>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/state/air_water.h"
#include "core/properties/state/xside_state.h"
#include "core/run/blocks_q.h"
#include "core/run/messages.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr double WATER_TO_AIR = 0.622;  // molar mass ratio of the balances
constexpr double CELSIUS = 273.15;
constexpr int64_t HUMID_AIR = 2;
constexpr int64_t AIR_COOLED = 2;  // hot_code: the tube side is the cold stream
constexpr int64_t TEMPERATURE_GIVEN = 1, ENTHALPY_GIVEN = 2;
constexpr int64_t SIMULATION_FOR_ONE_QUANTITY = 3, SWEPT_DESIGN_SEARCH = 4;  // calculation types
constexpr double HUMIDITY_TOLERANCE = 1e-4, FALLBACK_TOLERANCE = 5e-4;
constexpr int64_t HUMIDITY_TRIALS = 1001;

bool given(double v) { return v > 1e-5; }

// One x-side state call; a call that stops makes the balance's status 1.
void state(Core& c, int64_t kind, double x, double P, double& h, double& T, int64_t mode, int64_t& IERFTL) {
    double h_dew = 0, T_dew = 0;
    if (XXTHG(c, x, P, h, T, h_dew, T_dew, kind, mode) == 1) IERFTL = 1;
}

double enthalpy_at(Core& c, int64_t kind, double x, double P, double T, int64_t& IERFTL) {
    double h = 0;
    state(c, kind, x, P, h, T, TEMPERATURE_GIVEN, IERFTL);
    return h;
}

// Saturation humidity at T (K) and pressure P; negative where water would boil at P.
double saturation_humidity(double P, double T) {
    double ps = 0, t = T - CELSIUS;
    WATER_STEAM_PROPERTY(ps, t, 8);
    return WATER_TO_AIR / (P / ps - 1.0);
}

double dew_point(double x, double P) {
    double pw = x * P / (x + WATER_TO_AIR), t = 0;
    WATER_STEAM_PROPERTY(pw, t, 12);
    return t + CELSIUS;
}

}  // namespace

double COOLED_HUMID_AIR_OUTLET(Core& c, double x1, double P2, double h2, double& T2, int64_t& IERFTL) {
    double lo = 0.0, hi = x1, x = 0.5 * (lo + hi), r = 0.0;
    for (int64_t trial = 1; trial <= HUMIDITY_TRIALS; ++trial) {
        double h = h2;
        state(c, HUMID_AIR, x, P2, h, T2, ENTHALPY_GIVEN, IERFTL);
        const double xs = saturation_humidity(P2, T2);
        r = xs - x;
        if (std::fabs(r) <= HUMIDITY_TOLERANCE) return x;
        if (xs < 0.0) {
            x = 0.5 * (x + hi);
            continue;
        }
        if (xs > x) lo = x;
        else hi = x;
        x = 0.5 * (lo + hi);
    }
    if (std::fabs(r) > FALLBACK_TOLERANCE) {
        double h = h2;
        state(c, HUMID_AIR, x1, P2, h, T2, ENTHALPY_GIVEN, IERFTL);
        return x1;
    }
    return x;
}

int64_t AIR_SIDE_BALANCE(Core& c, double& Q, int64_t JPHAR, int64_t hot_code, int64_t rule, double x1, double& G,
                         double& T1, double& T2, double P1, int64_t IERFTL) {
    const double P2 = P1 - XSIDE_OUTLET_PRESSURE_ALLOWANCE;
    const bool heated = hot_code != AIR_COOLED;
    const int64_t calculation_type = c.QCNTRL.PROGRAM_MODE;
    enum { FIND_FLOW = 1, FIND_INLET, FIND_OUTLET, KEEP_DUTY, FIND_DUTY } s;
    if (!given(G) && given(T1) && given(T2)) s = FIND_FLOW;
    else if (given(G) && given(T2) && !given(T1)) s = FIND_INLET;
    else if (given(G) && given(T1) && !given(T2)) s = FIND_OUTLET;
    else s = rule == 1 ? KEEP_DUTY : FIND_DUTY;

    if (s == FIND_FLOW || s == FIND_DUTY) {
        const double h1 = enthalpy_at(c, JPHAR, x1, P1, T1, IERFTL);
        // Air cooled below its dew point leaves saturated at its outlet temperature.
        double x2 = x1;
        if (JPHAR == HUMID_AIR && !heated && dew_point(x1, P2) > T2) x2 = saturation_humidity(P2, T2);
        const double h2 = enthalpy_at(c, JPHAR, x2, P2, T2, IERFTL);
        const double dh = std::fabs(h2 - h1);
        if (s == FIND_FLOW) {
            if (dh > 0.0) G = Q / dh;
        } else {
            Q = G * dh;
        }
        return IERFTL;
    }
    if (s == FIND_INLET) {
        const double h2 = enthalpy_at(c, JPHAR, x1, P2, T2, IERFTL);
        double h1 = heated ? h2 - Q / G : h2 + Q / G;
        state(c, JPHAR, x1, P1, h1, T1, ENTHALPY_GIVEN, IERFTL);
        return IERFTL;
    }
    // The outlet from the duty; with the x-side fully given its outlet temperature is set aside.
    const double T2_given = T2;
    const double h1 = enthalpy_at(c, JPHAR, x1, P1, T1, IERFTL);
    double h2 = heated ? h1 + Q / G : h1 - Q / G;
    if (JPHAR == HUMID_AIR && !heated && calculation_type != SIMULATION_FOR_ONE_QUANTITY)
        COOLED_HUMID_AIR_OUTLET(c, x1, P2, h2, T2, IERFTL);
    else
        state(c, JPHAR, x1, P2, h2, T2, ENTHALPY_GIVEN, IERFTL);
    if (s == KEEP_DUTY && calculation_type != SWEPT_DESIGN_SEARCH)
        IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_XSIDE_OUTLET_RECOMPUTED,
                                                      {{1, T2_given, UK_TEMPERATURE}, {2, T2, UK_TEMPERATURE}}));
    return IERFTL;
}

int64_t APPROACH_CHECK(Core& c, int64_t hot_code, int64_t JOPTN, int64_t JFOTS, int64_t JPHAR, double min_approach,
                       double Q, double PSARI, double GHARI, double hot_in, double hot_out, double cold_in,
                       double cold_out, int64_t IERFTL) {
    if (!(given(hot_out) && given(cold_in) && given(cold_out) && given(hot_in))) return IERFTL;
    if (JOPTN != MODE_CHECKING && JOPTN != MODE_DESIGN_SEARCH) return IERFTL;
    if (JFOTS != 1) return IERFTL;  // only counter-current flow has a terminal cross to check
    if (hot_out - cold_in >= min_approach && hot_in - cold_out >= min_approach) return IERFTL;

    // The air leaves 1.1 times the minimum approach inside the hot inlet (air heated) or above
    // the cold inlet (air cooled).
    const double margin = 1.1 * min_approach;
    const bool air_heated = hot_code == 1;
    const double T_limit = air_heated ? hot_in - margin : cold_in + margin;
    const double T_inlet = air_heated ? cold_in : hot_in;
    int64_t status = 2;
    const double h_limit = enthalpy_at(c, JPHAR, GHARI, PSARI - XSIDE_OUTLET_PRESSURE_ALLOWANCE, T_limit, status);
    const double h_inlet = enthalpy_at(c, JPHAR, GHARI, PSARI, T_inlet, status);
    const double dh = std::fabs(h_limit - h_inlet);
    // No flow can be named when the two states coincide: the message shows the marker.
    const double flow = dh > 0.0 ? Q / dh : MISSING_VALUE;
    return keep_stop_flag(IERFTL, raise_message(c, MSG_DESIGN_SEARCH_TEMPERATURE_CROSS, {{1, flow, UK_MASS_FLOW}}));
}

}  // namespace wymo
