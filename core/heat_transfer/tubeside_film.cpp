#include "core/heat_transfer/tubeside_film.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"
#include "core/base/numeric.h"
#include "core/core.h"
#include "core/heat_transfer/condensation_driver.h"
#include "core/heat_transfer/critical_heat_flux.h"
#include "core/heat_transfer/film_condensation.h"
#include "core/heat_transfer/flow_boiling.h"
#include "core/heat_transfer/flow_pattern_map.h"
#include "core/heat_transfer/held_power_blocks.h"
#include "core/heat_transfer/intube_single_phase.h"
#include "core/heat_transfer/step_blocks.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/heat_transfer/two_phase_friction.h"
#include "core/heat_transfer/void_fraction.h"
#include "core/heat_transfer/xside_film.h"
#include "core/heat_transfer/xside_htc.h"
#include "core/properties/state/phase_properties.h"
#include "core/run/held_value_blocks.h"
#include "core/run/message_counting.h"
#include "core/run/user_curve_blocks.h"

namespace wymo {

namespace {

constexpr int64_t TUBE_SURFACE_CODE = 8;  // the tube side in the friction forms
constexpr int64_t STRATIFIED_SMOOTH = 1;
constexpr double WET_WALL_BELOW_BUBBLE = 0.1;  // K
constexpr double WET_WALL_FADE = 0.05;         // K

void count_event(Core& c, int64_t k) {
    COUNT_CALC_EVENT(c, k);
    STORE_EVENT_DETAILS(c, 2, k, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0, 0, 0, 0, 0);
}

// One phase flowing alone: the plain value, raised to the twisted-tape value on a tube that has
// one, never below the plain value.
double phase_coefficient(Core& c, int64_t M, double G, double d_i, double L, int64_t slope, int64_t P,
                         double T_w, double mu_w, const StepPropertyVector& prop, int64_t& status,
                         Holding<IntubePowerCache> powers) {
    double h = 0.0;
    int64_t s = 0;
    SINGLE_PHASE_TUBE_COEFFICIENT(c, M, G, d_i, 0.0, L, static_cast<double>(slope), P, T_w, mu_w, prop, h, s,
                                  powers);
    if (s != 0) status = s;
    const int64_t surface = JESTSG(c.STEP_GEOMETRY);
    if (surface != 0 && surface != 1)
        h = std::max(h, ENHANCED_TUBE_COEFFICIENT(c, G, d_i, 0.0, L, P, T_w, mu_w, prop));
    return h;
}

// The passes end where the overall coefficient changed by less than FILM_SETTLED of itself. A
// change between FILM_SETTLED and FILM_UNSETTLED leaves a share of the results (falling smoothly
// from 1 to 0 across the band) to that pass and the rest to the passes after it, so that the
// results run on without a jump where a state needs one more pass. With the wall temperatures
// relaxed by half, a pass closes only part of the distance to the coefficients that agree: a
// plain cut-off left U up to 2 % apart on the two sides of a state where the pass count changes,
// and the march's sweeps cycled on that jump with no fixed point (carbon dioxide cooled as a
// vapour near its dew point at 66 bar). A pass that settled below FILM_SETTLED ends as before.
constexpr double FILM_SETTLED = 0.005;
constexpr double FILM_UNSETTLED = 0.01;

// The sums of the results of the passes, each taken with its share. Left unset until a pass
// first takes a share: most steps end without one, on the march's most travelled path.
struct FilmResultsShare {
    double H, second_x, J, HTTSI, fin_efficiency, U, radiation, T_second_x, T_wall_x, T_surface, TTTSF;
    double x_limit_flux, tube_limit_flux;
    StepComponentVector boiling, condensing;
};

// Applies f(sum, value) to each real result that a pass after the first may change, in the sums
// and in one pass's results.
template <class Results, class F>
void each_pass_result(FilmResultsShare& s, Results& r, F f) {
    f(s.H, r.HTARB);
    f(s.second_x, r.second_x);
    f(s.J, r.HTTSB);
    f(s.HTTSI, r.HTTSI);
    f(s.fin_efficiency, r.fin_efficiency);
    f(s.U, r.HUARB);
    f(s.radiation, r.radiation);
    f(s.T_second_x, r.T_second_x);
    f(s.T_wall_x, r.T_wall_x);
    f(s.T_surface, r.T_surface);
    f(s.TTTSF, r.TTTSF);
    f(s.x_limit_flux, r.x_limit_flux);
    f(s.tube_limit_flux, r.tube_limit_flux);
    for (int64_t k = 1; k <= 6; ++k) {
        f(s.boiling(k), r.boiling(k));
        f(s.condensing(k), r.condensing(k));
    }
}

// The share of the results a pass whose U changed by `change` (a share of U) keeps, out of the
// `left` that the passes before it did not take: all of it up to FILM_SETTLED, none from
// FILM_UNSETTLED, value and slope continuous at both. Kept out of the passes' loop, whose steps
// mostly end on their second pass without it.
[[gnu::noinline]] void take_share(const FilmIterationResults& r, double change, FilmResultsShare& earlier,
                                  double& left) {
    const double t = (change - FILM_SETTLED) / (FILM_UNSETTLED - FILM_SETTLED);
    if (t >= 1.0) return;
    const double kept = left * (1.0 - smoothstep(t));
    const bool first = left == 1.0;  // the sums are set from here
    each_pass_result(earlier, r,
                     [kept, first](double& sum, double value) { sum = (first ? 0.0 : sum) + kept * value; });
    left -= kept;
}

// The last pass's results take the share `left` that the passes before it did not.
void settle_shares(FilmResultsShare& earlier, double left, FilmIterationResults& r) {
    each_pass_result(earlier, r, [left](double sum, double& value) { value = sum + left * value; });
}

// The surface temperature on the side of a film of coefficient h: the side's temperature less
// the share U/h of the difference to the other side. A film with no coefficient (no flow on its
// side) carries no heat and takes the whole difference: its surface sits at the other side.
double film_surface(double T_side, double T_other, double U, double h) {
    if (!(h > 0.0)) return T_other;
    return T_side - U * (T_side - T_other) / h;
}

// A vapour above its dew point on a wet wall condenses at its dew point, and there its phases
// near each other as the split closes; the liquid the table holds at the vapour's own temperature
// is no phase of it (the feed's, by the liquid's own fits or by the equation as the table goes),
// and took carbon dioxide with 5 % argon from phases alike at 78.8 bar to apart at 78.85, the
// split 0.4 K wide: its vapour's wet-wall coefficient stepped by half. The phases at the dew point
// give the wet-wall form its share (condensing_form); 0 where the table cannot give them.
double dew_point_closing_share(Core& c, double T_dew, double P) {
    static constexpr FArray<int64_t, 5> DENSITY_WANTED{1, 0, 0, 0, 0};
    FArray<double, 5> liquid{}, vapour{};
    const int64_t s_l =
        STREAM_PROPERTY_LOOKUP(c, STREAM_TUBE_SIDE, 0, PHASE_LIQUID, T_dew, P, DENSITY_WANTED.flat(), liquid.flat());
    const int64_t s_v =
        STREAM_PROPERTY_LOOKUP(c, STREAM_TUBE_SIDE, 0, PHASE_VAPOUR, T_dew, P, DENSITY_WANTED.flat(), vapour.flat());
    return s_l == 0 && s_v == 0 ? CLOSING_PHASES_SHARE(liquid(1), vapour(1)) : 0.0;
}

// The flow pattern of a two-phase step: it only reports a heated horizontal stratified flow.
void flow_pattern(Core& c, const TubesideFilmArgs& a, double d_i, bool heated) {
    const double x = a.prop(PROP_QUALITY), sigma = a.prop(PROP_SURFACE_TENSION);
    const double rho_l = a.prop(PROP_LIQUID_DENSITY), rho_v = a.prop(PROP_VAPOUR_DENSITY);
    const double mu_l = a.prop(PROP_LIQUID_VISCOSITY), mu_v = a.prop(PROP_VAPOUR_VISCOSITY);
    double Re = 0.0, f_v = 0.0, f_l = 0.0, Phi2 = 0.0;
    TWO_PHASE_FRICTION_FACTOR(c, d_i, a.flow * x, a.area, 1.0, mu_l, mu_v, rho_l, rho_v, sigma, Re, f_v, Phi2, 1,
                              TUBE_SURFACE_CODE, a.IHOT);
    TWO_PHASE_FRICTION_FACTOR(c, d_i, a.flow * (1.0 - x), a.area, 0.0, mu_l, mu_v, rho_l, rho_v, sigma, Re, f_l, Phi2,
                              0, TUBE_SURFACE_CODE, a.IHOT);
    double map_X = 0.0, map_Y = 0.0;
    int64_t pattern = 0;
    FLOW_PATTERN_MAP(rho_l, rho_v, mu_l, mu_v, x, a.flow / a.area, static_cast<double>(a.slope), f_l, f_v, d_i, map_X,
                     map_Y, pattern);
    if (heated && a.slope == 0 && pattern == STRATIFIED_SMOOTH) count_event(c, EVENT_STRATIFIED_HEATED);
}

}  // namespace

namespace {

// The step's coefficient with the tube side in `state`.
void film_coefficient_in_state(Core& c, const TubesideFilmArgs& a, int64_t state) {
    const STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    const double d_i = DITUBG(g), d_o = DITUEG(g), L = ZDTULG(g);
    const double to_outside = d_i / d_o;
    const bool heated = a.IHOT != SIDE_TUBE;
    StepComponentVector& record = heated ? a.boiling : a.condensing;
    for (int64_t k = 1; k <= 5; ++k) record(k) = MISSING_VALUE;
    a.flags.fill(0);
    a.single_phase_status = 0;
    a.wall_status = 0;
    a.iterate = 1;
    const double P = a.prop(PROP_PRESSURE), T = a.prop(PROP_TEMPERATURE), x = a.prop(PROP_QUALITY);
    const double T_bubble = a.prop(PROP_BUBBLE_TEMPERATURE), T_dew = a.prop(PROP_DEW_TEMPERATURE);
    const double rho_l = a.prop(PROP_LIQUID_DENSITY), rho_v = a.prop(PROP_VAPOUR_DENSITY);
    const double mu_l = a.prop(PROP_LIQUID_VISCOSITY), mu_v = a.prop(PROP_VAPOUR_VISCOSITY);
    const double orientation = static_cast<double>(a.slope);
    const bool two_phase_quality = state == REQUEST_TWO_PHASE && x > 0.0001 && x < 0.9999;
    const int64_t M = two_phase_quality ? SINGLE_PHASE_FORCED : SINGLE_PHASE_FULL;
    const double G = a.flow / a.area;

    const Holding<IntubePowerCache> powers = a.held.part(&TubesideHeldValues::powers);
    // A user curve counts its extrapolations at every call, whether its value is read or not:
    // while one is selected every coefficient below is formed, read or not, as it always was.
    const auto user_curve = [&c] { return c.USER_CURVE_SELECT.NUCTSQ != 0; };

    if (two_phase_quality && ((heated && a.slope == 0) || user_curve())) flow_pattern(c, a, d_i, heated);

    // Properties at the wall.
    const bool has_liquid = state == REQUEST_LIQUID || state == REQUEST_TWO_PHASE;
    const bool has_vapour = state == REQUEST_VAPOUR || state == REQUEST_TWO_PHASE;
    const int64_t tube_stream = a.IHOT == SIDE_TUBE ? a.streams(1) : a.streams(2);
    // Of the properties at the wall only the viscosity is read.
    double mu_lw = 0.0, mu_vw = 0.0;
    auto wall_viscosity = [&](int64_t phase, double& mu) {
        const FArray<int64_t, 5> wanted{0, 0, 1, 0, 0};
        double rho = 0.0, cp = 0.0, k = 0.0, sigma = a.prop(PROP_SURFACE_TENSION);
        int64_t s = 0;
        SIDE_PHASE_PROPERTIES(c, tube_stream, 0, phase, a.T_w, P, wanted, rho, cp, mu, k, sigma, s);
        // The stream goes with the event, so that its message names the data set to look at.
        const int64_t event = s == 1 ? EVENT_WALL_PROPERTY_OTHER_PHASE : s == 2 ? EVENT_WALL_PROPERTY_FALLBACK : 0;
        if (event != 0) {
            COUNT_CALC_EVENT(c, event);
            STORE_EVENT_DETAILS(c, 2, event, tube_stream, 0, 0, 0, 0.0, 0.0, 0.0, 0.0, 0, 0, 0, 0);
        }
        if (s != 0) a.wall_status = s;
    };
    if (has_liquid) wall_viscosity(1, mu_lw);
    if (has_vapour) wall_viscosity(2, mu_vw);
    if (mu_lw < 1.0e-12) mu_lw = mu_l;
    if (mu_vw < 1.0e-12) mu_vw = mu_v;

    double G_l = G * (1.0 - x), G_v = G * x;
    if (state == REQUEST_TWO_PHASE) {
        if (G_l < 1.0e-6) G_l = 0.001 * G;
        if (G_v < 1.0e-6) G_v = 0.001 * G;
    }

    // A condensing film with liquid in it forms its phase coefficients on the phases' own
    // cross-sections, by the void fraction of the step's mean quality; the coefficients of the
    // phases' shares of the whole tube are then replaced unread. They are still formed where their
    // status may count (the mixed forms of a phase flowing alone) or a user curve is selected.
    double slip = 0.0, alpha = 0.0;
    bool split_film = false;
    if (!heated && state == REQUEST_TWO_PHASE) {
        int64_t void_status = 0;
        VOID_FRACTION(G, 0.5 * (a.x_inlet + a.x_limit), rho_l, rho_v, mu_l, mu_v, d_i, orientation, slip, alpha,
                      void_status, a.held.part(&TubesideHeldValues::void_fraction));
        // Above the dew point the vapour flows on the whole bore; it goes over to it from the split's
        // share as the superheated form takes over from the saturated one, so that a node on
        // either side of the dew point meets the same vapour coefficient there.
        if (T_dew < T) alpha += SUPERHEATED_FORM_SHARE(T, T_dew, x) * (1.0 - alpha);
        split_film = alpha < 1.0 - 1.0e-6;
    }
    const bool shares_read = !split_film || M == SINGLE_PHASE_FULL || user_curve();
    const int64_t P_liquid = heated ? PHASE_LIQUID_HEATED : PHASE_LIQUID_COOLED;
    const int64_t P_vapour = heated ? PHASE_VAPOUR_HEATED : PHASE_VAPOUR_COOLED;
    if (has_liquid && shares_read)
        a.h_liquid =
            phase_coefficient(c, M, G_l, d_i, L, a.slope, P_liquid, a.T_w, mu_lw, a.prop, a.single_phase_status,
                              powers);
    // Kept with its status for the condensing forms' whole-flow coefficient below.
    int64_t vapour_status = 0;
    double h_vapour_share = 0.0;
    if (has_vapour && shares_read) {
        h_vapour_share = a.h_vapour =
            phase_coefficient(c, M, G_v, d_i, L, a.slope, P_vapour, a.T_w, mu_vw, a.prop, vapour_status, powers);
        if (vapour_status != 0) a.single_phase_status = vapour_status;
    }

    if (state == REQUEST_LIQUID || state == REQUEST_VAPOUR) {
        a.HTTSB = (state == REQUEST_LIQUID ? a.h_liquid : a.h_vapour) * to_outside;
        a.HTTSI = 0.0;
        return;
    }

    if (heated) {
        const double h_prev = a.HTTSB < 1.0e-6 ? 10000.0 : a.HTTSB;
        double q = (a.T_x - T) / (1.0 / a.K_o + 1.0 / h_prev) / to_outside;
        a.regime = 0;
        BOILING_RESULTS results;
        for (int64_t k = 1; k <= 5; ++k) results(k) = MISSING_VALUE;
        int64_t status = 0;
        FLOW_BOILING_IN_TUBE(BOILING_WALL_GIVEN, G, d_i, orientation, q, a.T_w, a.T_x, a.h_liquid, a.h_vapour, a.K_o,
                             a.prop, results, status);
        a.heat_flux = q * to_outside;
        for (int64_t k = 1; k <= 5; ++k) a.boiling(k) = k == 4 ? results(k) : results(k) * to_outside;
        a.HTTSB = a.HTTSI = a.boiling(1);
        const double dh_sub = std::max(0.0, a.prop(PROP_LIQUID_CP) * (T_bubble - T));
        double q_crit = CRITICAL_HEAT_FLUX_CHECK(c, L, d_i, orientation, G, a.prop, dh_sub) * to_outside;
        const double W = std::clamp(1.0 - (1.0 - x) * a.prop(PROP_LIQUID_CP) * a.prop(PROP_DTDH), 0.01, 1.0);
        a.critical_heat_flux = q_crit / W;
        a.flags(BOILING_FLAG_STATUS) = status;
        return;
    }

    // Condensing.
    const int64_t mode = a.slope == 0 ? CONDENSE_HORIZONTAL : CONDENSE_INCLINED_OR_VERTICAL;
    double h_c = a.h_liquid, h_l1 = a.h_liquid, G_l1 = G_l, G_v1 = G_v;
    if (split_film) {
        G_l1 = G_l / (1.0 - alpha);
        if (alpha > 1.0e-6) G_v1 = G_v / alpha;
        h_l1 = phase_coefficient(c, M, G_l1, d_i, L, a.slope, PHASE_LIQUID_COOLED, a.T_w, mu_lw, a.prop,
                                 a.single_phase_status, powers);
        if (alpha < 0.5) {
            const double h_l0 = phase_coefficient(c, SINGLE_PHASE_FULL, G_l, d_i, L, a.slope, PHASE_LIQUID_COOLED,
                                                  a.T_w, mu_lw, a.prop, a.single_phase_status, powers);
            h_l1 = 2.0 * alpha * h_l1 + (1.0 - 2.0 * alpha) * h_l0;
        }
        h_c = h_l1;
        if (a.slope != 0) {
            // A falling film takes over as the vapour's shear weakens.
            const double h_film = FILM_CONDENSATION_FORMS(a.flow * (1.0 - x), d_i, a.prop, FILM_FORM_BY_THICKNESS);
            const double j_l = G_l / rho_l, j_v = G_v / rho_v;
            const double a = j_l - 0.4, b = 1.32 * j_l - 0.264;
            if (j_v > b)
                h_c = std::max(h_film, h_l1);
            else if (j_v > a)
                h_c = ((j_v - a) * h_film + (b - j_v) * h_l1) / (b - a);
        }
        a.h_vapour = phase_coefficient(c, M, G_v1, d_i, L, a.slope, PHASE_VAPOUR_COOLED, a.T_w, mu_vw, a.prop,
                                       a.single_phase_status, powers);
    }
    const double h_prev = a.HTTSB < 1.0e-6 ? 5000.0 : a.HTTSB;
    const double q = (T - a.T_x) / (1.0 / a.K_o + 1.0 / h_prev);
    CondensingResults results;
    for (int64_t k = 1; k <= CONDENSING_RESULT_VALUES; ++k) results(k) = MISSING_VALUE;
    double psi = 0.0;
    int64_t strat = 0;
    double T_wall = a.T_w;
    // Where the phases are about to become one, the stream's one-phase coefficient at its whole
    // flow, each phase's resistance taken by its share of the mass (the vapour's alone at 1).
    const double closing = CLOSING_PHASES_SHARE(rho_l, rho_v);
    const double dew_closing =
        state == REQUEST_TWO_PHASE && x >= 0.9999 && T_dew > 0.0 && T > T_dew && a.prop(PROP_DTDH) > 1.0e-12 &&
                closing < 1.0
            ? dew_point_closing_share(c, T_dew, P)
            : 0.0;
    double h_one = 0.0;
    if (closing > 0.0 || dew_closing > 0.0) {
        const double x_one = std::clamp(x, 0.0, 1.0);
        // A vapour share that is the whole flow under the full forms (a vapour on a wet wall) is this
        // coefficient, not formed again (its status set again where it would have been); while a
        // user curve counts its extrapolations, every call is made.
        const bool vapour_whole = has_vapour && shares_read && M == SINGLE_PHASE_FULL && G_v == G && !user_curve();
        const double h_v_one = vapour_whole ? h_vapour_share
                                            : phase_coefficient(c, SINGLE_PHASE_FULL, G, d_i, L, a.slope,
                                                                PHASE_VAPOUR_COOLED, a.T_w, mu_vw, a.prop,
                                                                a.single_phase_status, powers);
        if (vapour_whole && vapour_status != 0) a.single_phase_status = vapour_status;
        const double h_l_one = x_one < 1.0 ? phase_coefficient(c, SINGLE_PHASE_FULL, G, d_i, L, a.slope,
                                                               PHASE_LIQUID_COOLED, a.T_w, mu_lw, a.prop,
                                                               a.single_phase_status, powers)
                                           : 0.0;
        if (h_v_one > 0.0 && (x_one >= 1.0 || h_l_one > 0.0))
            h_one = 1.0 / (x_one / h_v_one + (x_one < 1.0 ? (1.0 - x_one) / h_l_one : 0.0));
    }
    CONDENSATION_WITH_NONCONDENSABLES(
        c, {.T_b = T, .x = x, .T_i = a.T_surface, .T_w = T_wall, .T_c = a.T_x, .q = q, .mode = mode,
            .JWDTSQ = a.JWDTSQ, .options = a.options, .x_ref = a.x_limit, .W = a.flow, .d_o = d_o, .d_i = d_i,
            .theta = a.inclination, .dpdz = a.PGTSF, .h_v = a.h_vapour, .K_o = a.K_o, .h_c = h_c, .psi = psi,
            .prop = a.prop, .results = results, .strat = strat, .status = a.condensation_status,
            .held = a.held.part(&TubesideHeldValues::condensation), .closing_share = closing, .h_one = h_one,
            .dew_closing_share = dew_closing,
            .surface_share = CONDENSATE_SURFACE_SHARE(a.HTTSB, a.HTTSI, closing)});
    for (int64_t k = 1; k <= 5; ++k) a.condensing(k) = results(k) * to_outside;
    a.HTTSB = a.condensing(1);
    a.HTTSI = a.condensing(5);
}

}  // namespace

void TUBESIDE_FILM_COEFFICIENT(Core& c, const TubesideFilmArgs& a) {
    const double T = a.prop(PROP_TEMPERATURE);
    const double T_bubble = a.prop(PROP_BUBBLE_TEMPERATURE), T_dew = a.prop(PROP_DEW_TEMPERATURE);
    // A stream cooled by a wall side below its dew point condenses on a wet wall, from
    // WET_WALL_BELOW_BUBBLE under its bubble point on. A subcooled liquid goes over to the wet
    // wall's coefficient across the WET_WALL_FADE above that line rather than at it: there the
    // coefficient of a near-critical liquid (propane with a tenth of ethane at 41.5 bar) stepped by
    // a sixth, and a node sitting on the line took the one and the other from sweep to sweep and
    // never settled. The band keeps the change's pull on the node's own next sweep well below one.
    if (a.T_surface > T_dew) a.T_surface = T_dew - 1.0e-6;
    const double wet_from = T_bubble - WET_WALL_BELOW_BUBBLE;
    const bool wall_wet = a.JWDTSQ == 1 && a.IHOT == SIDE_TUBE && a.T_x < T_dew;
    double share = 0.0;
    if (wall_wet && a.phase_state == REQUEST_LIQUID)
        share = smoothstep((T - wet_from) / WET_WALL_FADE);
    else if (wall_wet && T > wet_from)
        share = 1.0;
    if (share <= 0.0 || share >= 1.0) {
        film_coefficient_in_state(c, a, share > 0.0 ? REQUEST_TWO_PHASE : a.phase_state);
        return;
    }
    // Inside the band: the liquid's coefficient, then the wet wall's from the same start, the
    // step's coefficient between them by the share; the wet wall's other results stand.
    const double HTTSB_in = a.HTTSB, HTTSI_in = a.HTTSI, T_surface_in = a.T_surface;
    film_coefficient_in_state(c, a, REQUEST_LIQUID);
    const double h_liquid_film = a.HTTSB;
    a.HTTSB = HTTSB_in;
    a.HTTSI = HTTSI_in;
    a.T_surface = T_surface_in;
    film_coefficient_in_state(c, a, REQUEST_TWO_PHASE);
    a.HTTSB = h_liquid_film + share * (a.HTTSB - h_liquid_film);
}

void FILM_COEFFICIENT_ITERATION(Core& c, FilmIterationCodes& codes, const FilmIterationStreams& in,
                                FilmIterationResults& out) {
    const STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    const int64_t IHOT = codes.IHOT;
    const bool x_hot = IHOT == SIDE_X;
    out.not_converged = 0;
    int64_t film_boiling = 0;
    out.x_limit_flux = out.tube_limit_flux = 0.0;
    out.HUARB = 0.0;
    out.condensation_status = 0;
    out.boiling.fill(0.0);
    out.condensing.fill(0.0);

    const StepPropertyVector& x_vector = x_hot ? in.hot : in.cold;
    const StepPropertyVector& t_vector = x_hot ? in.cold : in.hot;
    const double T_X = x_vector(PROP_TEMPERATURE), x_X = x_vector(PROP_QUALITY);
    const double T_T = t_vector(PROP_TEMPERATURE), x_T = t_vector(PROP_QUALITY);
    const int64_t phase_X = x_hot ? codes.hot_phase : codes.cold_phase;
    const int64_t phase_T = x_hot ? codes.cold_phase : codes.hot_phase;
    const double flow_X = x_hot ? in.hot_flow : in.cold_flow;
    const double flow_T = x_hot ? in.cold_flow : in.hot_flow;
    StepPropertyVector x_work = x_vector;

    out.T_second_x = T_X;
    out.T_wall_x = T_X;
    out.T_surface = T_T;
    out.TTTSF = T_T;

    if (std::abs(T_X - T_T) >= 0.1) {
        double& H = out.HTARB;
        double& J = out.HTTSB;
        // The start walls from the coefficients handed in; without both there is nothing to go on.
        if (H > 0.0 && J > 0.0) {
            const double U0 = 1.0 / (in.R + 1.0 / H + 1.0 / J);
            out.TTTSF = T_T - U0 * (T_T - T_X) / J;
            out.T_wall_x = T_X - U0 * (T_X - T_T) / H;
            if (out.second_x >= 1.0e-5) out.T_second_x = T_X - U0 * (T_X - T_T) / out.second_x;
            if (out.HTTSI >= 1.0e-5) out.T_surface = T_T - U0 * (T_T - T_X) / out.HTTSI;
        }
        int64_t iterate_T = 0, iterate_X = 0;
        bool fixed_T = false, fixed_X = false;
        const STEP_COEFF_OVERRIDES& ov = c.STEP_COEFF_OVERRIDES;
        auto by_quality = [](double q, int64_t first) {
            return q < 1.0e-5 ? first : (q > 1.0 - 1.0e-5 ? first + 1 : first + 2);
        };
        const double given_H = ov.row_1(by_quality(x_X, OVERRIDE_X_LIQUID));
        if (given_H > OVERRIDE_GIVEN_ABOVE) {
            H = given_H;
            fixed_X = true;
        }
        const double given_J = ov.row_1(by_quality(x_T, OVERRIDE_TUBE_LIQUID));
        if (given_J > OVERRIDE_GIVEN_ABOVE) {
            J = given_J * DITUIG(g) / DITUEG(g);
            fixed_T = true;
        }
        const double R_ft = in.fouling(2) * DITUEG(g) / DITUIG(g);
        const double R_wall = in.R - in.fouling(1) - R_ft;
        const bool split_fouling = g.integer_vector_2(1) >= 1;

        XsideOptionRecord x_options{};
        x_options(OPTION_ARRANGEMENT) = codes.arrangement;
        x_options(OPTION_FIN_CLASS) = codes.fin_class;
        x_options(3) = codes.option_8;
        x_options(4) = codes.option_15;
        double h_liquid = 0.0, h_vapour = 0.0, x_h_liquid = 0.0, x_h_vapour = 0.0;
        int64_t flooding = 0;
        // The tube side's bulk values are held for this step's passes; the x-side holder is kept
        // for the run, so that its geometry's values are raised once. Without holds, neither.
        TubesideHeldValues tube_held;  // its flags start cleared, the rest is written when held
        const Holding<TubesideHeldValues> tube_holds = holding(c.HELD_VALUE_CONTROL, tube_held);
        const Holding<XsidePowerCache> x_powers = holding(c.HELD_VALUE_CONTROL, c.STEP_DRIVER_STATE.x_powers);

        // The share of the results the passes still to come carry, and what the passes before
        // took of theirs.
        double left = 1.0;
        FilmResultsShare earlier;
        for (int64_t n = 1;; ++n) {
            if (!fixed_T && (n <= 2 || iterate_T != 0)) {
                const double K_o = split_fouling ? 1.0 / (R_wall + R_ft + 1.0 / H) : 1.0 / (in.R + 1.0 / H);
                TUBESIDE_FILM_COEFFICIENT(
                    c, {.IHOT = IHOT, .streams = codes.streams, .phase_state = phase_T, .options = codes.options,
                        .slope = in.slope, .JWDTSQ = codes.JWDTSQ, .flow = flow_T, .area = in.tube_area,
                        .prop = t_vector, .T_w = out.TTTSF, .T_surface = out.T_surface, .T_x = T_X,
                        .inclination = in.inclination, .PGTSF = in.PGTSF, .K_o = K_o, .x_inlet = in.x_inlet,
                        .x_limit = in.x_limit, .HTTSB = J, .HTTSI = out.HTTSI, .h_liquid = h_liquid,
                        .h_vapour = h_vapour, .heat_flux = out.heat_flux, .critical_heat_flux = out.tube_limit_flux,
                        .boiling = out.boiling, .condensing = out.condensing, .regime = film_boiling,
                        .flags = out.flags, .single_phase_status = out.single_phase_status,
                        .wall_status = out.wall_status, .condensation_status = out.condensation_status,
                        .iterate = iterate_T, .held = tube_holds});
                const double m = ov.row_2(OVERRIDE_TUBE_LIQUID + phase_T);
                if (m > OVERRIDE_GIVEN_ABOVE) J *= m;
            }
            if (!fixed_X && (n <= 2 || iterate_X != 0)) {
                XsideWorkRecord work{};
                work(1) = codes.side_code;
                work(2) = codes.JWDTSQ;
                work(3) = film_boiling;
                work(4) = codes.JVSTSQ;
                work(5) = codes.boiling_method;
                for (int64_t k = 1; k <= 4; ++k) work(5 + k) = codes.options(k);
                work(WORK_JSWXSQ) = codes.JSWXSQ;
                work(WORK_JSWXRQ) = out.JSWXRQ;
                XSIDE_FILM_COEFFICIENT(
                    c, {.IHOT = IHOT, .streams = codes.streams, .phase_state = phase_X, .options = x_options,
                        .work = work, .segment_width = codes.segment_width, .iteration_flow = flow_X,
                        .GFARS = in.GFARS, .iteration_value_1 = in.value_26, .iteration_value_2 = in.value_27,
                        .x_side = x_work, .FLXS2 = out.FLXS2Q, .FLXS1 = out.FLXS1Q, .radiation = out.radiation,
                        .quality = out.quality_word, .iteration_flag = out.flag_word, .T_w = out.T_wall_x,
                        .T_w_second = out.T_second_x, .T_tube = out.TTTSF, .x_inlet = in.x_inlet,
                        .x_limit = in.x_limit, .h_tube = J, .R_f = in.fouling(1),
                        .conductivities = in.conductivities, .heat_flux = out.heat_flux,
                        .critical_heat_flux = out.x_limit_flux, .repeat = iterate_X, .HTARB = H,
                        .second_coefficient = out.second_x, .h_vapour = x_h_vapour, .h_liquid = x_h_liquid,
                        .boiling = out.boiling, .condensing = out.condensing, .fin_efficiency = out.fin_efficiency,
                        .film_boiling_regime = film_boiling, .flooding = flooding,
                        .condensation_status = out.condensation_status, .powers = x_powers});
                const double m = ov.row_2(OVERRIDE_X_LIQUID + phase_X);
                if (m > OVERRIDE_GIVEN_ABOVE) H *= m;
            }
            const double U_prev = out.HUARB;
            out.HUARB = split_fouling ? 1.0 / (R_wall + R_ft + 1.0 / H + 1.0 / J) : 1.0 / (in.R + 1.0 / H + 1.0 / J);
            const double U = out.HUARB;
            const double w = n > 30 ? 0.25 : (n > 20 ? 0.75 : 0.5);
            out.TTTSF = w * out.TTTSF + (1.0 - w) * film_surface(T_T, T_X, U, J);
            out.T_wall_x = w * out.T_wall_x + (1.0 - w) * film_surface(T_X, T_T, U, H);
            if (out.second_x >= 1.0e-5)
                out.T_second_x = w * out.T_second_x + (1.0 - w) * (T_X - U * (T_X - T_T) / out.second_x);
            if (out.HTTSI >= 1.0e-5)
                out.T_surface = w * out.T_surface + (1.0 - w) * (T_T - U * (T_T - T_X) / out.HTTSI);
            if (n == 1) continue;
            if (iterate_T == 0 && iterate_X == 0) break;
            // A U that stays 0 (a side without flow) has settled as well.
            if (U == U_prev || std::abs(U_prev - U) < FILM_SETTLED * U) break;
            if (std::abs(U_prev - U) < FILM_UNSETTLED * U) take_share(out, std::abs(U_prev - U) / U, earlier, left);
            if (n < FILM_ITERATION_PASSES) continue;
            out.not_converged = 1;
            COUNT_CALC_EVENT(c, EVENT_FILM_NOT_CONVERGED);
            STORE_EVENT_DETAILS(c, 2, EVENT_FILM_NOT_CONVERGED, FILM_NOT_CONVERGED_CODE, FILM_NOT_CONVERGED_CODE, 0,
                                0, U_prev, U, 0.0, 0.0, 0, 0, 0, 0);
            break;
        }
        if (left < 1.0) settle_shares(earlier, left, out);
    }

    out.heat_flux = out.HUARB * std::abs(T_X - T_T);
    if (x_hot && out.heat_flux > out.tube_limit_flux && out.boiling(1) > 1.0e-5) {
        COUNT_CALC_EVENT(c, EVENT_CRITICAL_FLUX_EXCEEDED);
        STORE_EVENT_DETAILS(c, 2, EVENT_CRITICAL_FLUX_EXCEEDED, CRITICAL_FLUX_CODE, CRITICAL_FLUX_CODE, 0, 0,
                            out.heat_flux, out.tube_limit_flux, x_T, 0.0, 0, 0, 0, 0);
        out.flags(BOILING_FLAG_CRITICAL) = 1;
    }
    // The condensing routine has stored its own details of these events; only the count is added.
    if (out.condensation_status == CONDENSATION_FALLBACK) COUNT_CALC_EVENT(c, EVENT_CONDENSATION_FALLBACK);
    if (out.condensation_status == 1) COUNT_CALC_EVENT(c, EVENT_SECOND_LIQUID_PHASE);
}

}  // namespace wymo
