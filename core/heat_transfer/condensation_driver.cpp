#include "core/heat_transfer/condensation_driver.h"

#include <algorithm>
#include <cmath>

#include "core/base/numeric.h"
#include "core/core.h"
#include "core/heat_transfer/film_condensation.h"
#include "core/heat_transfer/noncondensable_condensation.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/equilibrium/stream_vle.h"
#include "core/properties/state/set_interpolation.h"
#include "core/run/held_value_blocks.h"
#include "core/run/message_counting.h"

namespace wymo {

namespace {
constexpr int64_t EVENT_SECOND_LIQUID = 27;
constexpr int64_t EVENT_INTERFACE_FAILED = 28;
constexpr int64_t EVENT_FILM_CORRECTION_LIMIT = 19;
constexpr int64_t TABLE_MODE = 1;
// The band above the dew point (K) across which the superheated vapour's form takes over.
constexpr double SUPERHEAT_BAND_FOOT = 0.1;
constexpr double SUPERHEAT_BAND_WIDTH = 0.2;
// The vapour density, as a share of the liquid's, from which the saturated form goes over to the
// one-phase coefficient: a condenser at 0.97 of its fluid's critical pressure stays below it.
constexpr double PHASES_ALIKE_FOOT = 0.4;
constexpr double GLIDE_FOOT = 0.01, GLIDE_HEAD = 0.1;  // K
// The share of the bulk-to-wall distance by which the surface read stays off the wall where the
// passes' own surface would not, and the closing share from which it does so in full.
constexpr double SURFACE_WALL_MARGIN = 0.1;
constexpr double SURFACE_SHARE_FULL = 0.01;

void raise_event(Core& c, int64_t k, int64_t I1, int64_t I2, double R1, double R2, double R3, double R4) {
    COUNT_CALC_EVENT(c, k);
    STORE_EVENT_DETAILS(c, 2, k, I1, I2, 0, 0, R1, R2, R3, R4, 0, 0, 0, 0);
}
double tube_side_condensable_fraction(Core& c, double T, double P) {
    return INTERPOLATE_SET_CONDENSABLE_FRACTION(c, STREAM_TUBE_SIDE, TABLE_MODE, T, P);
}

// The condensable fraction of the tube side's vapour at (T, P), from the holder when it holds it.
double condensable_fraction(Core& c, double T, double P, Holding<CondensationHeldValues> held) {
    return held_call_on_tables(held.part(&CondensationHeldValues::fraction), c.HELD_VALUE_CONTROL.property_tables,
                               tube_side_condensable_fraction, c, T, P);
}

// How much of the stream condenses as at one temperature: all of it where its split glides less
// than GLIDE_FOOT over its latent heat (a near-pure trace), none above GLIDE_HEAD nor where the
// split's heat per quality is not a number (the mixture's forms stand, as they did). A stream
// with an incondensable component (G_nc 1) keeps its gas-side resistance however little its split
// glides: the gas gathers at the condensate's surface, which a small glide near the dew point
// does not show.
double one_temperature_share(const StepPropertyVector& prop, int64_t G_nc) {
    const double dTdh = prop(PROP_DTDH);
    if (!(dTdh > 1.0e-12)) return 1.0;
    if (G_nc == 1) return 0.0;
    const double glide = dTdh * std::abs(prop(PROP_DHDX));
    if (!(glide < GLIDE_HEAD)) return 0.0;
    return smootherstep((GLIDE_HEAD - glide) / (GLIDE_HEAD - GLIDE_FOOT));
}

// One form of the condensing coefficient: the superheated vapour's (S, dry or wet wall) or the
// saturated condensation's. Returns whether the film form was evaluated.
bool condensing_form(Core& c, const CondensationArgs& a, bool S, double T_dew, int64_t G_nc, const ComponentVector& y_b,
                     CondensingResults& results, double& psi, int64_t& strat, int64_t& status) {
    const double dTdh = a.prop(PROP_DTDH), cp_l = a.prop(PROP_LIQUID_CP), cp_v = a.prop(PROP_VAPOUR_CP),
                 P = a.prop(PROP_PRESSURE);
    status = 0;
    psi = 0.0;
    results(2) = 1.0e20;
    bool M = false;
    if (S) {
        const double T_b_star = T_dew + (T_dew - a.T_c) * a.K_o / a.h_v;
        M = T_b_star - a.T_b > 1.0e-5;
    }
    const double x_film = S && M ? 0.98 : a.x;
    strat = 0;
    if (!S || M)
        ANNULAR_CONDENSATION(c, a.T_i, a.T_w, a.W, a.q, x_film, a.prop, a.dpdz, a.d_i, a.theta, a.x_ref, a.options(3),
                             results, strat, a.held.part(&CondensationHeldValues::annular));

    const double Z = std::min(1.0, a.x * cp_v * dTdh);
    const double Y = std::max(Z, 1.0 - (1.0 - a.x) * cp_l * dTdh);
    double C_g = 1.0, phi = 0.0;
    const double T_b1 = std::min(a.T_b, T_dew);
    const double F = condensable_fraction(c, a.prop(PROP_TEMPERATURE), P, a.held);
    if (dTdh > 1.0e-12 && T_b1 - a.T_i > 1.0e-5 && (G_nc == 1 || F < 1.0 - 1.0e-5)) {
        const double B =
            (a.x * a.prop(PROP_PACKAGE_PRODUCT) + cp_v) / a.prop(PROP_DHDX) * (T_b1 - a.T_i) / (Z + 1.0e-10);
        if (B > 0.0) phi = std::log1p(B);
        if (phi > 0.001 && phi < 85.0) C_g = phi / std::expm1(phi);
        if (C_g < 0.1) C_g = 0.1;
        if (phi >= 85.0) {
            raise_event(c, EVENT_FILM_CORRECTION_LIMIT, 0, 0, 1.0e-5, 0.1, 1.0, 0.1);
            C_g = 0.1;
        }
        if (F > 0.99) C_g = 1.0 - 100.0 * (1.0 - F) * (1.0 - C_g);
    }
    const double single = one_temperature_share(a.prop, G_nc);
    double R_g = dTdh > 1.0e-12 ? (1.0 - single) * Z / (a.h_v * C_g) : 0.0;
    const double h_f = results(2);

    if (a.options(1) == CONDENSATION_INTERFACE_METHOD) {
        const double r = a.d_i / a.d_o;
        double q_nc = 0.0;
        int64_t method = 0;
        // Without a temperature difference to the other stream (or without a flux) no overall
        // coefficient can be formed from the method's flux: the simple resistance stands.
        if (a.T_b - a.T_c > 1.0e-5)
            NONCONDENSABLE_CONDENSATION(c, a.prop, a.h_v, h_f, a.K_o, a.T_c, a.T_w, y_b, Z, r, q_nc, method);
        if (a.T_b - a.T_c > 1.0e-5 && (method == INTERFACE_CONVERGED || method == INTERFACE_NEAR) && q_nc > 0.0) {
            const double U = q_nc / (a.T_b - a.T_c);
            R_g = std::max(1.0e-5, r * (1.0 / U - 1.0 / (h_f * r) - 1.0 / a.K_o));
        } else {
            status = CONDENSATION_FALLBACK;
            // First word the method's status (20 also when its flux could not be used), then its limit.
            const int64_t word = method == INTERFACE_CONVERGED || method == INTERFACE_NEAR ? INTERFACE_LIMIT : method;
            raise_event(c, EVENT_INTERFACE_FAILED, word, INTERFACE_LIMIT, 0.0, 0.0, 0.0, 0.0);
        }
    }

    double h_eff = 1.0 / (1.0 / h_f + R_g);
    const bool closing = a.closing_share > 0.0 && a.h_one > 0.0;
    if (S) {
        if (a.JWDTSQ == 1 && M) {
            const double f = std::min(1.0, a.h_v * (a.T_b - T_dew) / (a.K_o * (T_dew - a.T_c)));
            const double U1 = 1.0 / (1.0 / h_f + R_g);
            h_eff = 1.0 / ((1.0 - f) / U1 + f / a.h_v);
            results(5) = 1.0 / (1.0 / h_eff - 1.0 / h_f);
            // The film on a wet wall goes over to the one-phase coefficient as the saturated
            // form's does, so that both forms meet at the dew point where the phases near each
            // other: without it the band above the dew point stepped from the blended saturated
            // coefficient to the bare film's, and a node sitting in it swung from sweep to sweep.
            // A mixture's too: kept whole, its gas film rated the vapour just above a closing
            // split's dew point at 110-180 W/m2K where 0.1 bar higher, one phase, it took 440-860,
            // and a cooler's outlet stalled there. A mixture's vapour condenses at its dew point,
            // and the phases there give its share where they are the nearer (the liquid the table
            // holds at the vapour's own temperature is no phase of it); a pure vapour's, rated
            // at its own temperature, stands. The gas-side value keeps the film's own resistance.
            const double share = std::max(a.closing_share, (1.0 - single) * a.dew_closing_share);
            if (share > 0.0 && a.h_one > 0.0) {
                const double U1_closing = 1.0 / ((1.0 - share) / U1 + share / a.h_one);
                h_eff = 1.0 / ((1.0 - f) / U1_closing + f / a.h_v);
            }
        } else {
            h_eff = a.h_v;
            results(5) = 1.0 / (1.0 / h_eff - 1.0 / h_f);
        }
    } else {
        if (dTdh > 1.0e-12 && R_g > 1.0e-5) results(5) = 1.0 / R_g;
        const bool two_phase = a.x > 1.0e-5 && a.x < 1.0 - 1.0e-5;
        if (a.mode == CONDENSE_HORIZONTAL && two_phase) {
            h_eff = 1.0 / (R_g + Y / h_f + (1.0 - Y) / a.h_c);
            const double W1 = 1.0 / (1.0 / a.K_o + R_g + 1.0 / h_f), W2 = 1.0 / (1.0 / a.K_o + 1.0 / a.h_c);
            if (Y < 1.0 - 1.0e-5) psi = 1.0 / (Y * W2 / ((1.0 - Y) * W1) + 1.0);
        } else if (a.mode == CONDENSE_INCLINED_OR_VERTICAL && two_phase) {
            h_eff = 1.0 / (R_g + Y / h_f + (1.0 - Y) / std::min(a.h_c, h_f));
        }
        if (closing)
            h_eff = 1.0 / ((1.0 - a.closing_share) / h_eff + a.closing_share / a.h_one);
    }
    if (S && (a.JWDTSQ == 2 || !M)) results(2) = 0.0;
    results(1) = h_eff;
    return !S || M;
}

}  // namespace

double CLOSING_PHASES_SHARE(double rho_l, double rho_v) {
    if (!(rho_l > 0.0) || !(rho_v > 0.0)) return 0.0;
    const double alike = std::min(rho_v / rho_l, rho_l / rho_v);
    return smootherstep((alike - PHASES_ALIKE_FOOT) / (1.0 - PHASES_ALIKE_FOOT));
}

double CONDENSATE_SURFACE_SHARE(double h_1, double h_5, double closing_share) {
    if (!(closing_share > 0.0) || !(h_1 > 0.0) || !(h_5 > 0.0)) return 1.0;
    const double within = std::min(1.0, (1.0 - SURFACE_WALL_MARGIN) * h_5 / h_1);
    const double s = smootherstep(closing_share / SURFACE_SHARE_FULL);
    return 1.0 - s * (1.0 - within);
}

double SUPERHEATED_FORM_SHARE(double T_b, double T_dew, double x) {
    const bool vapour = x > 0.99 - 1.0e-5;
    return vapour ? smootherstep((T_b - T_dew - SUPERHEAT_BAND_FOOT) / SUPERHEAT_BAND_WIDTH) : 0.0;
}

void CONDENSATION_WITH_NONCONDENSABLES(Core& c, const CondensationArgs& a) {
    const int64_t S1 = STREAM_TUBE_SIDE;
    const double T_dew = a.prop(PROP_DEW_TEMPERATURE), dTdh = a.prop(PROP_DTDH), P = a.prop(PROP_PRESSURE);
    const bool interface_asked = a.options(1) == CONDENSATION_INTERFACE_METHOD;
    if (interface_asked && a.T_w > T_dew - 1.0e-5) a.T_w = 0.5 * (T_dew + a.T_c);
    // The forms read the surface at the share of its distance from the bulk (1 but where the
    // phases close); the passes keep their own estimate, handed back as it came or reset.
    const double share = dTdh > 1.0e-12 ? std::clamp(a.surface_share, 0.0, 1.0) : 1.0;
    const auto read = [&](double T) { return share < 1.0 ? a.T_b - share * (a.T_b - T) : T; };
    if (dTdh > 1.0e-12 && (std::abs(a.T_b - a.T_i) < 1.0e-5 || read(a.T_i) - a.T_w < 1.0e-5))
        a.T_i = 0.5 * (std::min(T_dew, a.T_b) + a.T_w);
    const COMPONENT_CURVE_STORE& st = c.COMPONENT_CURVE_STORE;
    const int64_t n = std::clamp<int64_t>(st.INPUT_COMPONENT_COUNT(S1), 0, PACKAGE_RECORD_COMPONENTS);
    int64_t G_nc = 2;
    for (int64_t k = 1; k <= n; ++k)
        if (st.STREAM_COMPONENT_FLAGS(k, S1) == 1) G_nc = 1;

    // A vapour that condenses at one temperature has no gas-side resistance: its condensate's
    // surface sits at its saturation (the mixture's own limit as dT/dh goes to 0), whatever the
    // node before left in the surface temperature handed in.
    const double single = one_temperature_share(a.prop, G_nc);
    if (single > 0.0) a.T_i = single * std::min(T_dew, a.T_b) + (1.0 - single) * a.T_i;
    a.status = 0;
    a.psi = 0.0;

    ComponentVector y_b{};
    if (interface_asked) {
        LevelState state{};
        state(1) = P;
        state(2) = a.prop(PROP_TEMPERATURE);
        SlotVector z{}, x1{}, x2{};
        PhaseTriple fractions{}, mw{};
        double second = 0.0;
        int64_t vle = 0;
        STREAM_VLE_AT_POINT(c, S1, VLE_REQUEST_SPLIT, TABLE_MODE, CURVE_BY_TEMPERATURE, state, z, x1, y_b, x2,
                            fractions, mw, second, vle);
        const STREAM_SET_INDEX& sets = c.STREAM_SET_INDEX;
        const int64_t first = sets.STREAM_FIRST_SET(S1), last = sets.STREAM_LAST_SET(S1);
        for (int64_t s = std::max<int64_t>(first, 1); s <= std::min<int64_t>(last, PACKAGE_DATA_SETS); ++s) {
            if (c.SECOND_LIQUID_TABLES.SET_SECOND_LIQUID_FLAG(s) != 0) {
                a.options(1) = 0;
                raise_event(c, EVENT_SECOND_LIQUID, 0, 0, 0.0, 0.0, 0.0, 0.0);
            }
        }
    }

    // The superheated form takes over from the saturated one across a band above the dew point,
    // their resistances blended: at its foot the saturated form alone (0.1 K above the dew point
    // is not yet superheated), at its head the superheated alone. Switched at one temperature, the
    // two forms' coefficients differ by a per cent or so and a march whose node sits there cycles.
    const double w = SUPERHEATED_FORM_SHARE(a.T_b, T_dew, a.x);
    const double T_passes = a.T_i;
    a.T_i = read(a.T_i);
    const auto restore = [&] { a.T_i = T_passes; };
    if (w <= 0.0 || w >= 1.0) {
        condensing_form(c, a, w >= 1.0, T_dew, G_nc, y_b, a.results, a.psi, a.strat, a.status);
        restore();
        return;
    }
    CondensingResults saturated = a.results, superheated = a.results;
    double psi_s = 0.0, psi_h = 0.0;
    int64_t strat_s = 0, strat_h = 0, status_s = 0, status_h = 0;
    const bool wet = condensing_form(c, a, true, T_dew, G_nc, y_b, superheated, psi_h, strat_h, status_h);
    condensing_form(c, a, false, T_dew, G_nc, y_b, saturated, psi_s, strat_s, status_s);
    a.results(1) = 1.0 / ((1.0 - w) / saturated(1) + w / superheated(1));
    // The film's own values blend as they stand: a dry wall reports no film (0).
    a.results(2) = (1.0 - w) * saturated(2) + w * superheated(2);
    for (int64_t k = 3; k <= 4; ++k) a.results(k) = wet ? (1.0 - w) * saturated(k) + w * superheated(k) : saturated(k);
    // Value 5 blends as a resistance where both forms formed it (the saturated form leaves the
    // caller's value without a gas resistance).
    if (saturated(5) > 0.0 && superheated(5) > 0.0 && saturated(5) != a.results(5))
        a.results(5) = 1.0 / ((1.0 - w) / saturated(5) + w / superheated(5));
    else
        a.results(5) = w < 0.5 ? saturated(5) : superheated(5);
    a.psi = (1.0 - w) * psi_s + w * psi_h;
    a.strat = w < 0.5 ? strat_s : strat_h;
    a.status = std::max(status_s, status_h);
    restore();
}

}  // namespace wymo
