#include "core/properties/equilibrium/phase_decision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstdlib>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/databanks/component_saturation.h"
#include "core/properties/databanks/own_equation_line.h"
#include "core/properties/equilibrium/flash.h"
#include "core/properties/equilibrium/kvalues.h"
#include "core/properties/eos/srk.h"
#include "core/properties/state/air_water.h"
#include "core/properties/equilibrium/temperature_grid.h"

namespace wymo {

namespace {

using Vector = FArray<double, PACKAGE_COMPONENTS>;
constexpr int64_t BUBBLE = 1, DEW = 2;

constexpr int64_t STABILITY_SCAN_POINTS = 41;
constexpr double STABILITY_REACH = 0.5;           // beyond the bounds, at most this share of them
constexpr double STABILITY_STEP_BEYOND = 10.0;    // K
constexpr double BOUNDARY_TOLERANCE = 1.0e-3;     // K
constexpr double ESTIMATE_MARGIN = 5.0;           // K about the searches' estimates
constexpr double FINE_STEP = 0.1;                 // K: the largest step of a fine scan
constexpr double CONFIRM_STEP = 0.1;              // K either side of a converged search's point
constexpr double SETTLED_OUTSIDE = 0.01;          // K outside a point settled to the last digits
// The steps a converged search's point is confirmed inside: the first, then halved this many
// times less one, so that the finest is about a thousandth of the first whatever the split's
// width. A fixed finest step lost every split narrower than twice it: refrigerant R22 and propane
// half and half boil over 0.15 mK at 2.5 bar.
constexpr int64_t INSIDE_STEPS = 10;
constexpr double UNDECIDED_REACH = 0.05;          // K either side of a point the test left undecided
constexpr double FEED_SUM_TOLERANCE = 0.01;       // a feed's fractions sum to 1 within this
constexpr double TRIVIAL_APART = 1.0e-6;          // largest mole-fraction difference of a trivial phase
// A coarse point whose phase test is this near splitting (see K_MODEL_PHASE_STABILITY) lies next
// to a split whatever its neighbours: the fine scans look about it.
constexpr double NEAR_SPLIT_DISTANCE = 0.1;
// The least nearness of the coarse pass lies within this many of its steps of the split (carbon
// dioxide with 5 % argon at 78.75 bar: least 4.6 K below a split of half a kelvin).
constexpr double NEAR_REACH = 1.5;

// Whether the near-pure go-over can act at T and P: below the main component's critical
// temperature and pressure. Only there may searches the phase test cannot confirm stand.
bool go_over_acts(const StreamSetModel& m, double T, double P) {
    return m.main_Tc > 0.0 && m.main_Pc > 0.0 && T < m.main_Tc && P < m.main_Pc;
}

// The lowest temperature of the main component's data where it lies below the set's lower
// bound TL, else 0: a set asked for temperatures below it takes the equation as it stands there.
double below_bounds_floor(const StreamSetModel& m, double TL) {
    return !m.one_component() && m.data_floor > 0.0 && m.data_floor < TL ? m.data_floor : 0.0;
}

// The SRK roots of the composition x at (T, P): -1 where the equation has a liquid-like root alone,
// +1 a vapour-like root alone, BOTH_ROOTS where it has both (ln_phi_l and ln_phi_v then each
// component's log fugacity coefficient on them), 0 where it refuses.
constexpr int64_t BOTH_ROOTS = 2;
int64_t srk_roots(Core& c, int64_t first, int64_t last, double T, double P, ArrayRef<const double> x, Vector& ln_phi_l,
                  Vector& ln_phi_v) {
    double v_liquid = 0.0, v_vapour = 0.0, a = 0.0, b = 0.0;
    SrkPairMatrix am{}, bm{};
    int64_t flag = 0;
    if (SRK_MIXTURE_PARAMETERS(c, first, last, T, P, x, v_liquid, v_vapour, a, b, am, bm, flag) != PROPERTY_DONE)
        return 0;
    if (flag == SRK_ONE_ROOT_LIQUID) return -1;
    if (flag == SRK_ONE_ROOT_VAPOUR) return 1;
    if (SRK_FUGACITY_COEFFICIENTS(first, last, T, P, v_liquid, x, a, b, am, bm, ln_phi_l.flat()) != PROPERTY_DONE ||
        SRK_FUGACITY_COEFFICIENTS(first, last, T, P, v_vapour, x, a, b, am, bm, ln_phi_v.flat()) != PROPERTY_DONE)
        return 0;
    return BOTH_ROOTS;
}

// The found split, boundaries and incipient phases, where the set's curves take it.
void place_split(PROPERTY_PACKAGE_CONTROL& w, double Tb, double Td, const Vector& vapour, const Vector& liquid) {
    w.WC_BUBBLE_TEMPERATURE = Tb;
    w.WC_DEW_TEMPERATURE = Td;
    w.WC_BUBBLE_VAPOUR = vapour;
    w.WC_DEW_LIQUID = liquid;
}

// The main component m alone on the SRK equation at P: its saturation temperature Ts (searched
// within LINE_REACH of T0), the slope s of its ln K along T there, and every component's ln K at
// infinite dilution in it (each fugacity coefficient on the pure liquid's and the pure vapour's
// roots). False where the equation has no saturation at P near T0 (above its critical pressure).
bool srk_dilute_line(Core& c, int64_t first, int64_t last, int64_t m, double P, double T0, double& Ts, double& s,
                     Vector& ln_k) {
    constexpr double LINE_REACH = 10.0;  // K
    Vector pure{};
    pure(m) = 1.0;
    // +1 above the saturation (the vapour stable), -1 below, 0 refused; ln K at T where both roots.
    const auto side = [&](double T, Vector& lnk, bool& both) {
        Vector phi_l{}, phi_v{};
        const int64_t roots = srk_roots(c, first, last, T, P, pure.flat(), phi_l, phi_v);
        both = roots == BOTH_ROOTS;
        if (!both) return roots;
        for (int64_t i = first; i <= last; ++i) lnk(i) = phi_l(i) - phi_v(i);
        return lnk(m) > 0.0 ? int64_t{1} : int64_t{-1};
    };
    Vector lnk{};
    bool both = false;
    double lo = T0 - LINE_REACH, hi = T0 + LINE_REACH;
    if (side(lo, lnk, both) != -1 || side(hi, lnk, both) != 1) return false;
    for (int64_t k = 0; k < 80 && hi - lo > 1.0e-9 * hi; ++k) {
        const double mid = 0.5 * (lo + hi);
        const int64_t v = side(mid, lnk, both);
        if (v == 0) return false;
        (v < 0 ? lo : hi) = mid;
    }
    Ts = 0.5 * (lo + hi);
    // Above its critical pressure the equation's roots change over at its pseudo-critical
    // temperature with no pair of roots there: no saturation.
    if (side(Ts, ln_k, both) == 0 || !both) return false;
    for (double h = 1.0e-3; h >= 1.0e-7; h *= 0.1) {
        Vector up{}, down{};
        bool both_up = false, both_down = false;
        side(Ts + h, up, both_up);
        side(Ts - h, down, both_down);
        if (!both_up || !both_down) continue;
        s = (up(m) - down(m)) / (2.0 * h);
        return s > 0.0 && std::isfinite(s);
    }
    return false;
}

// Whether the liquid and the vapour of a converged search lie on roots of their own kinds at T
// (the liquid's on a liquid-like root, the vapour's on a vapour-like one). Next to a mixture's
// critical point the searches can end on a "liquid" whose equation has a vapour-like root alone
// (carbon dioxide with a tenth of methane at 77.03 bar, above its highest two-phase pressure, had
// its dew point so, 3.5 K above a bubble point): such a pair is none of the equation's splits.
bool on_roots_of_their_own(Core& c, int64_t first, int64_t last, int64_t method, double T, double P,
                           const Vector& liquid, const Vector& vapour) {
    Vector K{};
    PhaseRootPair roots{};
    int64_t status = 0;
    K_VALUES(c, first, last, method, T, P, liquid.flat(), vapour.flat(), K.flat(), roots, status);
    return status == 0 && roots(1) == 1 && roots(2) == 2;
}

// How much of a trace a near-pure feed is: 1 where the components other than the main one make up
// TRACE_SHARE of its moles or less, none from MORE_THAN_A_TRACE, straight between, so that what a
// trace takes from the main component's own line fades with the share and no share steps a result.
double trace_weight(const StreamSetModel& m) {
    constexpr double TRACE_SHARE = 1.0e-4, MORE_THAN_A_TRACE = 1.0e-3;  // of the feed's moles, the others together
    const double others = m.feed > 0.0 ? 1.0 - m.main_share : 1.0;
    return std::clamp((MORE_THAN_A_TRACE - others) / (MORE_THAN_A_TRACE - TRACE_SHARE), 0.0, 1.0);
}

// The feed's fractions over their sum `feed`.
Vector normalised_feed(int64_t first, int64_t last, ArrayRef<const double> z, double feed) {
    Vector phase{};
    for (int64_t i = first; i <= last; ++i) phase(i) = std::max(0.0, z(i)) / feed;
    return phase;
}

bool near_pure_boundary_from_inside(Core& c, int64_t first, int64_t last, int64_t method, double P,
                                    ArrayRef<const double> z, bool bubble, double inside, double& T, Vector& incipient);

// The dilute limit of a near-pure feed about its main component's line at T0 with slope s of the
// main component's ln K: the other components held at the volatilities ln_k (to the main
// component's, at T0), the main component's K-value exp(s (T - T0)): sum z K = 1 at the bubble
// point, sum z / K = 1 at the dew point, both tending to T0 as the trace vanishes; false where the
// pair does not bracket a split.
bool dilute_boundaries(const StreamSetModel& m, int64_t first, int64_t last, ArrayRef<const double> z, double T0,
                       double s, const Vector& ln_k, double& Tb, double& Td, Vector& vapour, Vector& liquid) {
    if (!(s > 0.0)) return false;
    double sum_zk = 0.0, sum_z_over_k = 0.0, total = 0.0;
    for (int64_t i = first; i <= last; ++i) {
        vapour(i) = liquid(i) = 0.0;
        if (!(z(i) > 0.0)) continue;
        const double r = std::clamp(ln_k(i) - ln_k(m.main), -50.0, 50.0);
        vapour(i) = z(i) * std::exp(r);
        liquid(i) = z(i) * std::exp(-r);
        sum_zk += vapour(i);
        sum_z_over_k += liquid(i);
        total += z(i);
    }
    if (!(sum_zk > 0.0) || !(sum_z_over_k > 0.0) || !(total > 0.0)) return false;
    for (int64_t i = first; i <= last; ++i) {
        vapour(i) /= sum_zk;
        liquid(i) /= sum_z_over_k;
    }
    Tb = T0 - std::log(sum_zk / total) / s;
    Td = T0 + std::log(sum_z_over_k / total) / s;
    return Td > Tb;
}

// A near-pure feed below its main component's critical pressure splits next to that
// component's line at every such pressure, over a range that narrows to nothing with the trace
// (a hundred parts per million of nitrogen in carbon dioxide at 73 bar split over 4 mK, too
// narrow for the phase test's steps, and a part per million over less than the test resolves).
// Where the set's equation has a saturation of the main component at P, the split is the feed's
// own equilibrium on it: started from the dilute limit about that saturation, on the fugacity
// K-values of the trace in the pure main component's two roots, and settled on the feed's
// K-values; an end that does not settle there, or settles with its phases on one root, is the
// phase test's boundary stepped out from the split's middle, else keeps its dilute limit. Where
// neither end is placed so, or the equation has no such saturation (the main component's own
// line goes on above the equation's critical pressure), each boundary is settled from the main
// component's line, its incipient phase from the searches' last or from Wilson's K-values; where
// that does not settle either, the dilute limit stands, on the equation's fugacities where it has
// them, else about the main component's line with Wilson's volatilities. False where no pair
// brackets the line.
bool near_pure_from_main_line(Core& c, const StreamSetModel& m, int64_t first, int64_t last, int64_t method,
                              double P, ArrayRef<const double> z) {
    constexpr double LINE_REACH = 5.0;  // K: the boundaries lie within this of the main line
    PROPERTY_PACKAGE_CONTROL& w = c.PROPERTY_PACKAGE_CONTROL;
    double T0 = 0.0;
    if (!m.main_saturation_temperature(c, P, T0)) return false;
    double Tb = 0.0, Td = 0.0;
    Vector vapour{}, liquid{};
    const auto settle_at = [&](bool bubble, double start, const Vector& from, double reach, double& T, Vector& phase) {
        double t = start;
        Vector incipient = from, K{};
        int64_t status = 0;
        SETTLED_BOUNDARY(c, first, last, method, bubble, t, P, z, incipient.flat(), K.flat(), status);
        if (status != 0 || !(std::abs(t - start) <= reach)) return false;
        T = t;
        phase = incipient;
        return true;
    };
    double Ts = 0.0, s = 0.0, dilute_b = 0.0, dilute_d = 0.0;
    Vector ln_k{}, dilute_vapour{}, dilute_liquid{};
    const bool dilute = method == VLE_SRK && w.WC_INCONDENSABLE_COUNT == 0 &&
                        srk_dilute_line(c, first, last, m.main, P, T0, Ts, s, ln_k) &&
                        dilute_boundaries(m, first, last, z, Ts, s, ln_k, dilute_b, dilute_d, dilute_vapour, dilute_liquid);
    bool placed = false;
    if (dilute) {
        // Each end settles next to its dilute limit, within twice the split's width of it, its
        // phases on roots of their own kinds. Next to the critical pressure the trace is no longer
        // dilute and an end may not settle, or settle with its phases on one root: it is the
        // test's boundary, stepped out from the middle of the split where the feed splits there
        // (before, carbon dioxide with 0.2 % of nitrogen at 0.9999 of its critical pressure split
        // over 8 mK where it splits over 48 mK, as it does just above that pressure); else it
        // keeps its limit.
        const double reach = 2.0 * (dilute_d - dilute_b) + 0.01;
        Tb = dilute_b, Td = dilute_d, vapour = dilute_vapour, liquid = dilute_liquid;
        const Vector feed = normalised_feed(first, last, z, m.feed);
        bool bubble_placed = settle_at(true, dilute_b, dilute_vapour, reach, Tb, vapour) &&
                             on_roots_of_their_own(c, first, last, method, Tb, P, feed, vapour);
        bool dew_placed = settle_at(false, dilute_d, dilute_liquid, reach, Td, liquid) &&
                          on_roots_of_their_own(c, first, last, method, Td, P, liquid, feed);
        if (!bubble_placed) Tb = dilute_b, vapour = dilute_vapour;
        if (!dew_placed) Td = dilute_d, liquid = dilute_liquid;
        const double middle = 0.5 * (Tb + Td);
        if (!bubble_placed && Td > Tb)
            bubble_placed = near_pure_boundary_from_inside(c, first, last, method, P, z, true, middle, Tb, vapour);
        if (!dew_placed && Td > Tb)
            dew_placed = near_pure_boundary_from_inside(c, first, last, method, P, z, false, middle, Td, liquid);
        placed = (bubble_placed || dew_placed) && Td > Tb;
    }
    if (!placed) {
        Vector wilson{};
        for (int64_t i = first; i <= last; ++i)
            if (z(i) > 0.0) wilson(i) = wilson_ln_k(c, i, T0, P);
        Vector wilson_vapour{}, wilson_liquid{};
        // Wilson's compositions at T0 start the settling where the searches' do not.
        if (!dilute_boundaries(m, first, last, z, T0, 1.0, wilson, Tb, Td, wilson_vapour, wilson_liquid)) {
            wilson_vapour = w.WC_BUBBLE_VAPOUR;
            wilson_liquid = w.WC_DEW_LIQUID;
        }
        const auto settle_from = [&](bool bubble, const Vector& searched, const Vector& start, double& T, Vector& phase) {
            return settle_at(bubble, T0, searched, LINE_REACH, T, phase) || settle_at(bubble, T0, start, LINE_REACH, T, phase);
        };
        if (!settle_from(true, w.WC_BUBBLE_VAPOUR, wilson_vapour, Tb, vapour) ||
            !settle_from(false, w.WC_DEW_LIQUID, wilson_liquid, Td, liquid) || !(Td > Tb)) {
            // Next to the critical point the K-values' phases fall onto one root and nothing
            // settles: the dilute limit on the equation's fugacities where it has the main
            // component's saturation, else about the main component's line with the trace held
            // at Wilson's volatilities to it.
            double T_below = 0.0, s_line = 0.0;
            if (m.main_saturation_temperature(c, 0.99 * P, T_below) && T0 > T_below)
                s_line = -std::log(0.99) / (T0 - T_below);
            if (dilute) {
                Tb = dilute_b, Td = dilute_d, vapour = dilute_vapour, liquid = dilute_liquid;
            } else if (!dilute_boundaries(m, first, last, z, T0, s_line, wilson, Tb, Td, vapour, liquid)) {
                return false;
            }
        }
    }
    // The boundaries found on the SRK equation lie about its own saturation of the main
    // component, not the main component's line: a trace's are moved onto that line by the SRK's
    // own gap at P, so that as the trace vanishes they close where the pure stream boils. A feed
    // with more than a trace keeps SRK's: its bubble point lies past the main component's own line
    // by more than that line's liquid reaches, and the table's liquid, read on the main
    // component's equation there, takes the vapour's root (propane with 1 % of n-butane at 42.15
    // bar: its bubble liquid stepped by 16 kJ/kg and the sweeps never settled). Between the two
    // the move fades with the share, so that no share of the feed steps the boundaries.
    const double onto_line = dilute ? trace_weight(m) * (T0 - Ts) : 0.0;
    place_split(w, Tb + onto_line, Td + onto_line, vapour, liquid);
    return true;
}

// The side of its equation's phase change the feed x lies on at (T, P): +1 on the vapour's (its
// vapour root of the lesser Gibbs energy, or its one root on the vapour side of its pseudo-critical
// point), -1 on the liquid's, 0 where the equation refuses it.
int64_t feed_root_side(Core& c, int64_t first, int64_t last, double T, double P, ArrayRef<const double> x) {
    Vector ln_phi_l{}, ln_phi_v{};
    const int64_t roots = srk_roots(c, first, last, T, P, x, ln_phi_l, ln_phi_v);
    if (roots != BOTH_ROOTS) return roots;
    double g = 0.0;  // the liquid root's Gibbs energy less the vapour root's, over RT
    for (int64_t i = first; i <= last; ++i)
        if (x(i) > 0.0) g += x(i) * (ln_phi_l(i) - ln_phi_v(i));
    return g > 0.0 ? 1 : -1;
}

// A temperature where a near-pure feed splits at P on the set's K-values, 0 where none is found.
// Next to the critical point the split is hundredths of a kelvin wide, between any scan's steps; it
// lies next to the temperature where the feed's own equation goes over from its liquid's side to
// its vapour's (propane with 1 % ethane at 42.6 bar: 0.09 K above it), which is sought within
// CROSSOVER_REACH of the main component's critical temperature; the test is asked there and at
// BESIDE_STEP either side in turn, the step growing with the distance by BESIDE_GROWTH up to
// BESIDE_LARGEST_STEP (a split further from the change-over lies further from the critical point,
// and is wider: carbon dioxide with 0.2 % nitrogen at 74.05 bar splits over 23 mK), out to
// BESIDE_REACH: a feed that does not split there costs about a third of the tests that even steps
// took. Only next to the main component's critical pressure: a near-pure feed further above it
// splits, if at all, wide enough for the scans.
double near_pure_splitting(Core& c, const StreamSetModel& m, int64_t first, int64_t last, int64_t method, double P,
                           ArrayRef<const double> z) {
    constexpr double CROSSOVER_REACH = 15.0;  // K
    constexpr double BESIDE_STEP = 0.004, BESIDE_REACH = 0.6;  // K
    constexpr double BESIDE_GROWTH = 0.1;                      // of the distance from the change-over
    constexpr double BESIDE_LARGEST_STEP = 0.01;               // K: splits of a few hundredths are met
    constexpr double PRESSURE_REACH = 1.03;  // of the main component's critical pressure
    if (!(P < PRESSURE_REACH * std::max(m.main_Pc, m.line_Pc))) return 0.0;
    double lo = m.main_Tc - CROSSOVER_REACH, hi = m.main_Tc + CROSSOVER_REACH;
    if (feed_root_side(c, first, last, lo, P, z) != -1 || feed_root_side(c, first, last, hi, P, z) != 1) return 0.0;
    for (int64_t k = 0; k < 60 && hi - lo > 1.0e-7; ++k) {
        const double mid = 0.5 * (lo + hi);
        const int64_t side = feed_root_side(c, first, last, mid, P, z);
        if (side == 0) return 0.0;
        (side < 0 ? lo : hi) = mid;
    }
    const double crossover = 0.5 * (lo + hi);
    Vector trial{};
    for (double d = 0.0; d <= BESIDE_REACH; d += std::clamp(BESIDE_GROWTH * d, BESIDE_STEP, BESIDE_LARGEST_STEP)) {
        // The test tries both trial phases, whichever it prefers first: one call answers each
        // temperature, and the change-over itself is asked once.
        for (const double T : {crossover + d, crossover - d}) {
            if (K_MODEL_PHASE_STABILITY(c, first, last, method, T, P, z, true, trial.flat()) == PHASE_SPLITS) return T;
            if (!(d > 0.0)) break;
        }
    }
    return 0.0;
}

// The boundary of a near-pure split on the side `bubble` of `inside`, a temperature found
// splitting: stepped out from it (the step doubling from OUT_STEP up to OUT_REACH) to the first
// temperature found one phase, the bracket halved to HALVED_TOLERANCE and the point settled on the
// K-values where that lands next to it; its incipient phase with it. False where no temperature
// within the reach is one phase.
bool near_pure_boundary_from_inside(Core& c, int64_t first, int64_t last, int64_t method, double P,
                                    ArrayRef<const double> z, bool bubble, double inside, double& T, Vector& incipient) {
    constexpr double OUT_STEP = 0.002, OUT_REACH = 5.0, HALVED_TOLERANCE = 1.0e-4, SETTLE_REACH = 0.01;  // K
    Vector trial{};
    const auto verdict = [&](double t) {
        return K_MODEL_PHASE_STABILITY(c, first, last, method, t, P, z, bubble, trial.flat());
    };
    double split = inside, one_phase = 0.0;
    for (double d = OUT_STEP; d <= OUT_REACH && one_phase == 0.0; d *= 2.0) {
        const double t = bubble ? inside - d : inside + d;
        const int64_t v = verdict(t);
        if (v == PHASE_STABLE) one_phase = t;
        else if (v == PHASE_SPLITS) split = t;
    }
    if (one_phase == 0.0 || verdict(split) != PHASE_SPLITS) return false;
    Vector phase = trial;
    const double halved = halved_phase_boundary(one_phase, split, HALVED_TOLERANCE, [&](double t) {
        const int64_t v = verdict(t);
        if (v == PHASE_SPLITS) phase = trial;
        return v;
    });
    double t = halved;
    Vector settled = phase, K{};
    int64_t status = 0;
    SETTLED_BOUNDARY(c, first, last, method, bubble, t, P, z, settled.flat(), K.flat(), status);
    const bool near = status == 0 && std::abs(t - halved) <= SETTLE_REACH;
    T = near ? t : halved;
    incipient = near ? settled : phase;
    return true;
}

// A near-pure split found on the feed's own equilibrium where the main component's saturation on
// the equation gives no dilute limit (at or above the critical pressure its constants list) or
// its own line has none (above its own critical pressure), while the mixture still splits: its
// boundaries stepped out from a temperature found splitting. The trace's own split is the
// equation's at P; whether a trace has one is asked at P moved by the gap between the listed and
// the main component's own critical pressure, so that as the trace vanishes the split closes at
// the own critical point, as the main component alone does (a part per million of nitrogen in
// carbon dioxide at 73.8 bar, above its own critical pressure and below its listed one, is one
// phase as the pure stream is). The move fades with the share as the trace's move onto the main
// line does (trace_weight): a feed with more than a trace is a mixture whose split the equation
// holds up to its own critical point (carbon dioxide with 0.2 % nitrogen splits over 23 mK at
// 74.05 bar; asked 0.057 bar higher, past that point, it was taken as one phase and rated without
// its split). False where no split is found.
bool near_pure_from_feeds_equilibrium(Core& c, const StreamSetModel& m, int64_t first, int64_t last, int64_t method,
                                      double P, ArrayRef<const double> z) {
    PROPERTY_PACKAGE_CONTROL& w = c.PROPERTY_PACKAGE_CONTROL;
    if (method != VLE_SRK || w.WC_INCONDENSABLE_COUNT != 0 || !(m.main_Tc > 0.0) || !(m.main_Pc > 0.0)) return false;
    const double inside = near_pure_splitting(c, m, first, last, method, P, z);
    if (!(inside > 0.0)) return false;
    const double moved = m.own_line && m.line_Pc > 0.0 ? P + trace_weight(m) * (m.main_Pc - m.line_Pc) : P;
    if (moved != P && !(near_pure_splitting(c, m, first, last, method, moved, z) > 0.0)) return false;
    double Tb = 0.0, Td = 0.0;
    Vector vapour{}, liquid{};
    if (!near_pure_boundary_from_inside(c, first, last, method, P, z, true, inside, Tb, vapour) ||
        !near_pure_boundary_from_inside(c, first, last, method, P, z, false, inside, Td, liquid) || !(Td > Tb))
        return false;
    place_split(w, Tb, Td, vapour, liquid);
    return true;
}

// A near-pure split the searches and the scans did not settle: below both the listed and the own
// critical pressure of its main component from the dilute limit about that component's saturation
// (near_pure_from_main_line); else from the feed's own equilibrium while it splits; else, below
// the own critical pressure, the main line's stand-in. False where none places a split.
bool near_pure_split(Core& c, const StreamSetModel& m, int64_t first, int64_t last, int64_t method, double P,
                     ArrayRef<const double> z) {
    if (m.near_pure_below_critical() && P < m.main_Pc) return near_pure_from_main_line(c, m, first, last, method, P, z);
    if (near_pure_from_feeds_equilibrium(c, m, first, last, method, P, z)) return true;
    return m.near_pure_below_critical() && near_pure_from_main_line(c, m, first, last, method, P, z);
}

}  // namespace

StreamSetModel stream_set_model(Core& c, int64_t first, int64_t last, int64_t method, double P,
                                ArrayRef<const double> z) {
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    StreamSetModel m;
    m.pressure = P;
    if (first < 1 || last < first || last > PACKAGE_COMPONENTS) return m;
    for (int64_t i = first; i <= last; ++i) {
        if (!(z(i) > 0.0)) continue;
        ++m.present;
        m.feed += z(i);
        if (m.main == 0 || z(i) > z(m.main)) m.main = i;
    }
    if (first == last) m.main = first;
    m.whole_feed = std::abs(m.feed - 1.0) <= FEED_SUM_TOLERANCE;
    if (m.main == 0) return m;
    m.main_share = m.feed > 0.0 ? std::max(0.0, z(m.main)) / m.feed : 0.0;
    m.main_Tc = d.COMPONENT_CRITICAL_T(m.main);
    const double Pc = d.COMPONENT_CRITICAL_P(m.main);
    m.main_Pc = is_given(Pc) && Pc > 0.0 ? Pc : 0.0;
    const double floor = d.COMPONENT_VP_LOW_T(m.main);
    m.data_floor = is_given(floor) && floor > 0.0 ? floor : 0.0;
    if (first == last) {
        m.kind = StreamSetKind::ONE_COMPONENT;
    } else if (method == VLE_SRK && m.present >= 2 && m.whole_feed && near_pure_share(c, m.main, m.main_share)) {
        m.kind = StreamSetKind::NEAR_PURE;
    }
    m.line_Pc = m.main_Pc;
    // A component alone, and the main component of a near-pure feed, boil on the main component's
    // own equation where its databank gives one: a trace moves the pure line, it does not put the
    // critical point back where the constants list it (a hundred parts per million of nitrogen in
    // carbon dioxide split at 73.8 bar, above the own critical pressure, where the pure stream is
    // one phase; a hundred of R22 in R13 at 39 bar went one phase where the pure stream boils).
    double own_Tc = 0.0, own_Pc = 0.0;
    if ((m.one_component() || m.near_pure()) && own_critical_point(c, m.main, own_Tc, own_Pc)) {
        m.own_line = true;
        m.line_Pc = own_Pc;
        if (m.one_component()) {
            m.own_equation = true;
            m.main_Pc = own_Pc;
        }
    }
    return m;
}

bool StreamSetModel::main_saturation_temperature(Core& c, double P, double& T) const {
    if (main == 0 || !(P > 0.0) || !(line_Pc > 0.0) || !(P < line_Pc)) return false;
    if (own_line) return own_saturation_temperature(c, main, P, T);
    double t = 0.0, p = P;
    COMPONENT_SATURATION(c, main, SATURATION_TEMPERATURE, t, p);
    if (!(t > 1.0) || !std::isfinite(t)) return false;
    T = t;
    return true;
}

// Whether a mixture splits at the set pressure. Bubble and dew searches that both converge on
// phases of their own settle it; a search that ends on the trivial solution (liquid and vapour
// on one root, every K near 1) or fails does not tell a mixture above its highest two-phase
// pressure from a search that lost its way next to a critical point. The tangent-plane test of
// the mixture's equation then decides, over the set's temperatures and on beyond them while it
// still splits: no split anywhere is one phase; a split puts each failed boundary where the test
// changes its answer, with the test's trial phase as its incipient phase. The test is the set's
// own K-value method's, so that both boundaries of a set come from the model its flashes take;
// for the SRK method that is the equation without the near-pure go-over to the main component's
// own line, which fades out before the critical point, where such searches fail. A near-pure
// feed's boundaries are then settled on its K-values, go-over and all.
// A boundary past the bounds is walked to at most STABILITY_REACH of them, and never below the
// main component's data; one the walk still finds splitting there is put at the walk's end,
// which is no boundary the test found: `outcome` says so for each point, so that the caller can
// warn.
namespace {

// Where a split hides between the coarse points the feed nears it on either side: its nearness
// falls towards the split (the trials fall back onto the feed ever more slowly, or settle on a
// phase ever nearer a negative distance). The fine scans look next to the coarse point where the
// nearness is least, and where it is small outright, and only there: a supercritical gas took
// 1,300 tests a set when every part of its range was scanned finely.
std::array<bool, STABILITY_SCAN_POINTS> marked_points(const std::array<double, STABILITY_SCAN_POINTS>& nearness) {
    std::array<bool, STABILITY_SCAN_POINTS> look{};
    size_t least = nearness.size();
    for (size_t k = 0; k < nearness.size(); ++k) {
        if (std::isfinite(nearness[k]) && (least == nearness.size() || nearness[k] < nearness[least])) least = k;
        look[k] = nearness[k] < NEAR_SPLIT_DISTANCE;
    }
    if (least < nearness.size()) look[least] = true;
    return look;
}

// Next to a critical point the test can creep at one temperature without settling where it
// settles a hair either side (carbon dioxide with 5 % methane at 75.45 bar, at 300.725 K alone of
// its scan, where an SRK scan in hundredths of a kelvin finds no split, and the run was refused as
// undecided): such a point takes the verdict of its neighbours UNDECIDED_REACH either side where
// both settle alike, else stays undecided. `trial` takes the last test's trial phase, the
// vapour-like one where `vapour`.
int64_t verdict_beside(Core& c, int64_t first, int64_t last, int64_t method, double T, double P,
                       ArrayRef<const double> z, bool vapour, Vector& trial) {
    double unused = 0.0;
    const int64_t below =
        K_MODEL_PHASE_STABILITY(c, first, last, method, T - UNDECIDED_REACH, P, z, vapour, trial.flat(), unused);
    if (below == PHASE_UNDECIDED) return below;
    const int64_t above =
        K_MODEL_PHASE_STABILITY(c, first, last, method, T + UNDECIDED_REACH, P, z, vapour, trial.flat(), unused);
    return above == below ? below : PHASE_UNDECIDED;
}

// The first temperature found splitting inside a boundary at T (above a bubble point, below a dew
// point), `step` inside and then at INSIDE_STEPS - 1 halved steps; 0 where none splits.
double splitting_inside(double T, bool bubble, double step, const PhaseVerdict& test) {
    double d = step;
    for (int64_t k = 0; k < INSIDE_STEPS; ++k, d *= 0.5) {
        const double inside = bubble ? T + d : T - d;
        if (test(inside) == PHASE_SPLITS) return inside;
    }
    return 0.0;
}

// What the test says of a converged search's point T.
enum class TestOfPoint {
    CONFIRMED,      // the feed one phase CONFIRM_STEP (and a narrow split's step) outside it and
                    // splitting inside it
    UNSEEN_INSIDE,  // one phase outside it, and no split found inside it
    CONTRADICTED,   // the feed splits outside it, or the test does not settle there
};

// The test of a converged search's point T (`splitting` the temperature found splitting inside
// it). A point the test judges on neither side is none it can overrule: ideal K-values of a
// component that boils at 30,000 K vanish below 260 K, where a bubble point converged at 131 K.
// A split narrower than CONFIRM_STEP either side (`step` below it) is also asked at `step` outside
// the point: propane with 2 % ethane at 42.6 bar, split over 81 mK, had its dew point settled 48
// mK inside the split, where a tenth of a kelvin outside it the feed is one phase all the same.
TestOfPoint test_of_point(double T, bool bubble, double step, const PhaseVerdict& test, double& splitting) {
    const int64_t beyond = test(bubble ? T - CONFIRM_STEP : T + CONFIRM_STEP);
    if (beyond == PHASE_UNDECIDED)
        return test(bubble ? T + step : T - step) == PHASE_UNDECIDED ? TestOfPoint::CONFIRMED
                                                                      : TestOfPoint::CONTRADICTED;
    if (beyond != PHASE_STABLE) return TestOfPoint::CONTRADICTED;
    if (step < CONFIRM_STEP && test(bubble ? T - step : T + step) == PHASE_SPLITS) return TestOfPoint::CONTRADICTED;
    splitting = splitting_inside(T, bubble, step, test);
    return splitting > 0.0 ? TestOfPoint::CONFIRMED : TestOfPoint::UNSEEN_INSIDE;
}

// Whether a phase differs from the feed (normalised) by more than TRIVIAL_APART in some fraction.
bool off_feed(int64_t first, int64_t last, const Vector& phase, const Vector& feed) {
    double apart = 0.0;
    for (int64_t i = first; i <= last; ++i) apart = std::max(apart, std::abs(phase(i) - feed(i)));
    return apart > TRIVIAL_APART;
}

// Whether the pair of converged searches (bubble point Tb with its vapour, dew point Td with its
// liquid, of the normalised feed) is a split of the equation: it does not contradict itself, the
// dew point above the bubble point and each phase on a root of its own kind. Such a pair stands
// however narrow, where the test finds the feed one phase outside it but no split inside: the test
// takes a trial phase within its resolution of the feed for the feed itself, on the feed's root,
// so that it cannot see a split of microkelvins (refrigerant R22 with propane at their azeotropic
// share, which condenses as a pure fluid). There the incipient phases may differ from the feed by
// less than TRIVIAL_APART (half a part per million of R22 across 0.0002 of its share about 0.566 at
// 2.5 bar): on roots of their own kinds they are no trivial solution. Where the test does see a
// split at the pair's middle (propane with a tenth of ethane at 43 bar, a kelvin wide, one phase
// 0.1 K inside the searched bubble point), a point it finds no split inside lies off the
// equation's boundary, and the test puts it.
bool pair_is_a_split(Core& c, int64_t first, int64_t last, int64_t method, double P, double Tb, double Td,
                     const Vector& vapour, const Vector& liquid, const Vector& feed) {
    return Td > Tb && on_roots_of_their_own(c, first, last, method, Tb, P, feed, vapour) &&
           on_roots_of_their_own(c, first, last, method, Td, P, liquid, feed);
}

// A boundary settled on the K-values from T and its incipient phase; false (both untouched) where
// it does not settle.
bool settled_boundary(Core& c, int64_t first, int64_t last, int64_t method, double P, ArrayRef<const double> z,
                      bool bubble, double& T, Vector& incipient) {
    double t = T;
    Vector phase = incipient, K{};
    int64_t status = 0;
    SETTLED_BOUNDARY(c, first, last, method, bubble, t, P, z, phase.flat(), K.flat(), status);
    if (status != 0) return false;
    T = t;
    incipient = phase;
    return true;
}

// A confirmed search's point settled to the last digits on the K-values. The searches end within
// their tolerances of a boundary, up to a tenth of a kelvin next to a mixture's critical point,
// and the test confirms such a point all the same: carbon dioxide with a tenth of methane at 74.5
// bar had its dew point 0.1 K inside the equation's, with 10 % nitrogen at 88 bar its bubble point
// 0.04 K. The settled point stands where it lies within the bracket the test confirmed (the feed
// one phase `step`, at most CONFIRM_STEP, outside the search's point, splitting at `splitting`
// inside it; see test_of_point), whatever
// roots its phases take there (next to the critical point the feed's liquid may have one root
// alone); else the search's point stands as it was. True where it was settled.
bool settle_within_confirmed(Core& c, int64_t first, int64_t last, int64_t method, double P, ArrayRef<const double> z,
                             bool bubble, double step, double splitting, double& T, Vector& incipient) {
    if (!(splitting > 0.0)) return false;
    const double reach = std::min(CONFIRM_STEP, step);
    const double outside = bubble ? T - reach : T + reach;
    double t = T;
    Vector phase = incipient;
    if (!settled_boundary(c, first, last, method, P, z, bubble, t, phase)) return false;
    if (!(std::min(outside, splitting) <= t && t <= std::max(outside, splitting))) return false;
    T = t;
    incipient = phase;
    return true;
}

// The two searches' boundaries and incipient phases taken as the split, with their statuses.
PhaseDecision searched_pair_split(PROPERTY_PACKAGE_CONTROL& w, FArray<int64_t, 2>& level_status,
                                  const FArray<int64_t, 2>& searched, double bubble, double dew, const Vector& vapour,
                                  const Vector& liquid) {
    w.WC_BUBBLE_TEMPERATURE = bubble;
    w.WC_DEW_TEMPERATURE = dew;
    w.WC_BUBBLE_VAPOUR = vapour;
    w.WC_DEW_LIQUID = liquid;
    level_status = searched;
    return PhaseDecision::SPLIT;
}

// A point the test confirmed stands, settled where it can be. A near-pure feed's point is settled
// already (`settled_in_advance`). A point settled to the last digits lies on the boundary, and the
// feed is one phase just outside it: next to a critical point the settling can also end on a point
// of no split, inside it (propane with 0.5 % methane at 42.65 bar, its dew point settled 67 mK
// inside a split of 106 mK, where the test a tenth of a kelvin outside found the feed one phase all
// the same).
bool confirmed_point_stands(Core& c, int64_t first, int64_t last, int64_t method, double P, ArrayRef<const double> z,
                            bool bubble, bool settled_in_advance, double step, double splitting, double& T,
                            Vector& incipient, const PhaseVerdict& test) {
    const bool settled = settled_in_advance ||
                         settle_within_confirmed(c, first, last, method, P, z, bubble, step, splitting, T, incipient);
    return !settled || test(bubble ? T - SETTLED_OUTSIDE : T + SETTLED_OUTSIDE) != PHASE_SPLITS;
}

// A converged search is a boundary only where its phases differ from the feed and the test
// agrees: the feed one phase just outside it and splitting just inside. Next to a mixture's
// critical point the searches also end on a state that meets their sums with a phase that is
// the feed, or on a false root, kelvins off the boundary (the set's enthalpies then stepped
// with the pressure by 9 %, or stopped decreasing); such a search is taken as failed, and
// the test puts the boundary. Where the near-pure go-over moves the searches' points off the
// equation's own boundary by design, they stand.
// A feed of one component has phases of its own composition: its searches stand. So do those
// of a feed whose fractions do not sum to 1, which the input check refuses (644) after the
// older road has built its tables.
// A near-pure feed on the SRK method takes its K-values' own boundaries: the near-pure go-over
// puts them off the equation's by design, fading as the main component's critical point
// nears, where the searches lose their way. The searches end within their tolerances of a
// boundary, a tenth of a kelvin and more next to the critical point, on a side that changes
// with the pressure (the dew and bubble points of carbon dioxide with 2 % nitrogen stepped
// back and forth by 0.1-2 K between 72 and 74 bar): each boundary is settled to the last
// digits from the search's point, or, where that does not settle, from the test's boundary.
// A point the settling does not reach from the search's is no boundary; the test decides.
// Any other mixture's confirmed point is settled likewise where the settling stays within the
// bracket the test confirmed; a settled point stands only where the feed is one phase just
// outside it.
PhaseDecision decide_mixture_split(Core& c, const StreamSetModel& model, int64_t first, int64_t last, int64_t method,
                                   double P, double lower, double upper, ArrayRef<const double> z,
                                   FArray<int64_t, 2>& level_status, GridPhaseOutcome& outcome) {
    PROPERTY_PACKAGE_CONTROL& w = c.PROPERTY_PACKAGE_CONTROL;
    // A feed without a fraction has no phase to decide: the input check refuses it (656), and
    // the set stays as the searches left it until then.
    const double feed = model.feed;
    if (!(feed > 0.0)) return PhaseDecision::SPLIT;
    Vector trial{};
    const auto test = [&](double T, bool vapour) {
        return K_MODEL_PHASE_STABILITY(c, first, last, method, T, P, z, vapour, trial.flat());
    };
    const int64_t present = model.present;
    const bool whole_feed = model.whole_feed;
    const bool settles = model.near_pure();
    const auto settle = [&](double& T, bool bubble, Vector& incipient) {
        return settled_boundary(c, first, last, method, P, z, bubble, T, incipient);
    };
    const FArray<int64_t, 2> searched = level_status;
    const double searched_bubble = w.WC_BUBBLE_TEMPERATURE, searched_dew = w.WC_DEW_TEMPERATURE;
    const Vector searched_vapour = w.WC_BUBBLE_VAPOUR, searched_liquid = w.WC_DEW_LIQUID;
    const bool searched_split = present >= 2 && whole_feed && searched(BUBBLE) == 0 && searched(DEW) == 0 &&
                                w.WC_INCONDENSABLE_COUNT == 0 && searched_bubble > 1.0 && searched_dew > 1.0;
    // A converged search is tested inside its split at the split's own width (INSIDE_STEPS): from
    // half the width of searches that both converged, from a tenth of a kelvin for a search alone;
    // a narrow boiling range holds no point a tenth of a kelvin inside either end.
    const double width = searched_split ? searched_dew - searched_bubble : 0.0;
    const double inside_step = width > 0.0 ? std::min(CONFIRM_STEP, 0.5 * width) : CONFIRM_STEP;
    const Vector feed_phase = normalised_feed(first, last, z, feed);
    const bool real_pair = searched_split && pair_is_a_split(c, first, last, method, P, searched_bubble, searched_dew,
                                                             searched_vapour, searched_liquid, feed_phase);
    // The temperature found splitting inside each confirmed point (0: none tested).
    double bubble_inside = 0.0, dew_inside = 0.0;
    const auto confirmed = [&](double& T, bool bubble, Vector& incipient, double& splitting) {
        if (present < 2 || !whole_feed) return true;
        // Where the go-over does not act (above the main component's critical pressure) the
        // K-values are the equation's own, and a settled point must be the test's boundary too:
        // a capture stream at 81 bar settled on a bubble point 33 K below the equation's split.
        if (settles) {
            if (!settle(T, bubble, incipient)) return false;
            if (go_over_acts(model, T, P)) return true;
        }
        if (!real_pair && !off_feed(first, last, incipient, feed_phase)) return false;
        const TestOfPoint verdict =
            test_of_point(T, bubble, inside_step, [&](double t) { return test(t, bubble); }, splitting);
        if (verdict == TestOfPoint::CONFIRMED)
            return confirmed_point_stands(c, first, last, method, P, z, bubble, settles, inside_step, splitting, T,
                                          incipient, [&](double t) { return test(t, bubble); });
        // A real pair stands where the test sees no split even at its middle (pair_is_a_split).
        if (verdict != TestOfPoint::UNSEEN_INSIDE || !real_pair) return false;
        return test(0.5 * (searched_bubble + searched_dew), bubble) != PHASE_SPLITS;
    };
    if (level_status(BUBBLE) == 0 && w.WC_INCONDENSABLE_COUNT == 0 && w.WC_BUBBLE_TEMPERATURE > 1.0 &&
        !confirmed(w.WC_BUBBLE_TEMPERATURE, true, w.WC_BUBBLE_VAPOUR, bubble_inside))
        level_status(BUBBLE) = SEARCH_NOT_CONVERGED;
    if (level_status(DEW) == 0 && w.WC_DEW_TEMPERATURE > 1.0 &&
        !confirmed(w.WC_DEW_TEMPERATURE, false, w.WC_DEW_LIQUID, dew_inside))
        level_status(DEW) = SEARCH_NOT_CONVERGED;
    if (level_status(BUBBLE) == 0 && level_status(DEW) == 0) return PhaseDecision::SPLIT;
    const double TL = std::min(lower, upper), TU = std::max({lower, upper, TL + 1.0});
    double lowest_split = 0.0, highest_split = 0.0, step = 0.0;
    bool undecided = false;
    // The coarse pass keeps how near each of its points is to splitting.
    std::array<double, STABILITY_SCAN_POINTS> nearness{};
    const auto scan = [&](double from, double to, bool coarse, int64_t points) {
        step = (to - from) / static_cast<double>(points - 1);
        for (int64_t k = 0; k < points; ++k) {
            const double T = from + step * static_cast<double>(k);
            double nearest = 0.0;
            int64_t v = K_MODEL_PHASE_STABILITY(c, first, last, method, T, P, z, true, trial.flat(), nearest);
            if (coarse) nearness[static_cast<size_t>(k)] = nearest;
            if (v == PHASE_UNDECIDED) v = verdict_beside(c, first, last, method, T, P, z, true, trial);
            if (v == PHASE_UNDECIDED) undecided = true;
            if (v != PHASE_SPLITS) continue;
            if (lowest_split == 0.0) lowest_split = T;
            highest_split = T;
        }
    };
    scan(TL, TU, true, STABILITY_SCAN_POINTS);
    const double coarse_step = step;
    const std::array<bool, STABILITY_SCAN_POINTS> look = marked_points(nearness);
    // [a, b] scanned finely (steps of at most FINE_STEP) where it lies within NEAR_REACH coarse
    // steps of a coarse point the pass marked.
    const auto fine_scan = [&](double a, double b) {
        for (int64_t k = 0; k < STABILITY_SCAN_POINTS && lowest_split == 0.0; ++k) {
            if (!look[static_cast<size_t>(k)]) continue;
            const double T = TL + coarse_step * static_cast<double>(k);
            double lo = std::max(a, T - NEAR_REACH * coarse_step), hi = std::min(b, T + NEAR_REACH * coarse_step);
            // A window that the marked point before already covered starts where that one ended.
            if (k > 0 && look[static_cast<size_t>(k - 1)]) lo = std::max(lo, T + (NEAR_REACH - 1.0) * coarse_step);
            if (!(hi > lo)) continue;
            scan(lo, hi, false, static_cast<int64_t>(std::ceil((hi - lo) / FINE_STEP)) + 1);
        }
    };
    // Just below the highest two-phase pressure the split spans a kelvin or less, between the
    // steps of the set's scan; the searches' estimates lie next to it. Estimates that lost their
    // way outside the set's temperatures are no guide (the equation's splits far below them, past
    // a main component's triple point, are none of the stream's).
    const double Tb = w.WC_BUBBLE_TEMPERATURE, Td = w.WC_DEW_TEMPERATURE;
    const double from = std::max(TL, std::min(Tb, Td) - ESTIMATE_MARGIN);
    const double to = std::min(TU, std::max(Tb, Td) + ESTIMATE_MARGIN);
    const bool estimated = Tb > 1.1 && Td > 1.1 && from < to;
    if (lowest_split == 0.0 && estimated) fine_scan(from, to);
    // Searches that failed next to the highest two-phase pressure leave estimates tens of kelvins
    // off a split a kelvin wide (at 90.5 bar carbon dioxide with 10 % nitrogen splits over
    // 293.75-294.72 K, its estimates 301 and 386 K): where no estimate found it, the rest of the
    // set's temperatures next to where the coarse pass nears a split are scanned as finely.
    if (lowest_split == 0.0 && (level_status(BUBBLE) != 0 || level_status(DEW) != 0)) {
        if (estimated) {
            fine_scan(TL, from);
            fine_scan(to, TU);
        } else {
            fine_scan(TL, TU);
        }
    }
    // A search confirmed alone holds a split however narrow, which the scans' steps may pass
    // over: the other boundary is then sought from the temperature found splitting inside it.
    if (lowest_split == 0.0) {
        const double inside = level_status(BUBBLE) == 0 ? bubble_inside : level_status(DEW) == 0 ? dew_inside : 0.0;
        if (inside > 0.0) lowest_split = highest_split = inside;
    }
    if (lowest_split == 0.0) {
        if (settles && searched(BUBBLE) == 0 && searched(DEW) == 0 &&
            go_over_acts(model, std::max(searched_bubble, searched_dew), P))
            return searched_pair_split(w, level_status, searched, searched_bubble, searched_dew, searched_vapour,
                                       searched_liquid);
        if (model.near_pure() && near_pure_split(c, model, first, last, method, P, z)) {
            level_status(BUBBLE) = 0;
            level_status(DEW) = 0;
            return PhaseDecision::SPLIT;
        }
        // A test that found no split anywhere cannot overrule two converged searches whose phases
        // lie on roots of their own kinds: a split its trial phases missed is still the
        // equation's (R22 with 0.4 of ammonia at 15 bar splits over 306.66-306.96 K; taken as one
        // phase, its vapour was rated 14 K below its dew point at a seventh of the duty).
        if (real_pair)
            return searched_pair_split(w, level_status, searched, searched_bubble, searched_dew, searched_vapour,
                                       searched_liquid);
        // Searches that were no split of the equation (one off its roots, next to a mixture's
        // critical point above its highest two-phase pressure) leave the set one phase, or
        // refused where the test left it undecided.
        if (undecided) return PhaseDecision::UNDECIDED;
        return PhaseDecision::ONE_PHASE;
    }
    // Each boundary lies between a one-phase and a splitting temperature: the scan's neighbour,
    // or past the bounds a step at a time until the feed is one phase again.
    const double bubble_limit = std::max(TL * (1.0 - STABILITY_REACH), below_bounds_floor(model, TL));
    // A fine scan can end inside the split (its window closes at a kelvin or so about where the
    // coarse pass neared it): each end is first walked on by the scan's step while the feed still
    // splits. Before, the upper boundary of carbon dioxide with 5 % argon at 78.75 bar was put up
    // to a kelvin inside the split.
    // A temperature the test leaves undecided takes its neighbours' verdict where both settle
    // alike, as in the scans; one still undecided is neither answer to the walks and the halving.
    const auto verdict = [&](double T, bool vapour) {
        const int64_t v = test(T, vapour);
        return v == PHASE_UNDECIDED ? verdict_beside(c, first, last, method, T, P, z, vapour, trial) : v;
    };
    const auto bubble_verdict = [&](double T) { return verdict(T, true); };
    const auto dew_verdict = [&](double T) { return verdict(T, false); };
    const double dew_limit = TU * (1.0 + STABILITY_REACH);
    double bubble_split = lowest_split, bubble_one = lowest_split - step;
    walk_while_splitting(bubble_split, bubble_one, -step, [&](double T) { return T > TL; }, bubble_verdict);
    if (bubble_one <= TL)
        walk_while_splitting(bubble_split, bubble_one, -STABILITY_STEP_BEYOND,
                             [&](double T) { return T > bubble_limit; }, bubble_verdict);
    double dew_split = highest_split, dew_one = highest_split + step;
    walk_while_splitting(dew_split, dew_one, step, [&](double T) { return T < TU; }, dew_verdict);
    if (dew_one >= TU)
        walk_while_splitting(dew_split, dew_one, STABILITY_STEP_BEYOND, [&](double T) { return T < dew_limit; },
                             dew_verdict);
    const bool bubble_reach = bubble_one <= bubble_limit, dew_reach = dew_one >= dew_limit;
    // Halving the bracket; the incipient phase is the trial that still splits the feed.
    const auto boundary = [&](double one_phase, double splitting, bool vapour, Vector& incipient) {
        test(splitting, vapour);
        incipient = trial;
        return halved_phase_boundary(one_phase, splitting, BOUNDARY_TOLERANCE, [&](double T) {
            const int64_t v = verdict(T, vapour);
            if (v == PHASE_SPLITS) incipient = trial;
            return v;
        });
    };
    // A failed end takes the test's boundary, settled on a near-pure feed's K-values; one walked
    // to its reach is named as such.
    const auto place = [&](int64_t end, double one_phase, double splitting, bool reach) {
        const bool bubble = end == BUBBLE;
        if (level_status(end) == 0) return;
        Vector incipient{};
        double T = boundary(one_phase, splitting, bubble, incipient);
        if (settles && !reach) settle(T, bubble, incipient);
        (bubble ? w.WC_BUBBLE_TEMPERATURE : w.WC_DEW_TEMPERATURE) = T;
        (bubble ? w.WC_BUBBLE_VAPOUR : w.WC_DEW_LIQUID) = incipient;
        level_status(end) = 0;
        if (reach) (bubble ? outcome.bubble_at_reach : outcome.dew_at_reach) = T;
    };
    place(BUBBLE, bubble_one, bubble_split, bubble_reach);
    place(DEW, dew_one, dew_split, dew_reach);
    return PhaseDecision::SPLIT;
}

}  // namespace

double halved_phase_boundary(double one_phase, double splitting, double tolerance, const PhaseVerdict& verdict) {
    // A settled answer at T narrows the bracket where T lies inside it.
    const auto narrow = [&](double T, int64_t v) {
        if (!(std::min(one_phase, splitting) < T && T < std::max(one_phase, splitting))) return false;
        if (v == PHASE_SPLITS) splitting = T;
        else if (v == PHASE_STABLE) one_phase = T;
        return v != PHASE_UNDECIDED;
    };
    for (int64_t k = 0; k < 60 && std::abs(splitting - one_phase) > tolerance; ++k) {
        const double mid = 0.5 * (one_phase + splitting);
        if (narrow(mid, verdict(mid))) continue;
        const double near_one = one_phase + 0.25 * (splitting - one_phase);
        const double near_split = one_phase + 0.75 * (splitting - one_phase);
        const bool first = narrow(near_one, verdict(near_one));
        // The second quarter point lies outside a bracket the first one closed onto its side.
        const bool inside = std::min(one_phase, splitting) < near_split && near_split < std::max(one_phase, splitting);
        const bool second = inside && narrow(near_split, verdict(near_split));
        if (!first && !second) break;
    }
    return splitting;
}

void walk_while_splitting(double& split, double& next, double step, const std::function<bool(double)>& within,
                          const PhaseVerdict& verdict) {
    for (; within(next); next += step) {
        const int64_t v = verdict(next);
        if (v == PHASE_STABLE) return;
        if (v == PHASE_SPLITS) split = next;
    }
}

PhaseDecision decide_phase_split(Core& c, const StreamSetModel& model, int64_t first, int64_t last, int64_t method,
                                 double P, double lower, double upper, ArrayRef<const double> z,
                                 FArray<int64_t, 2>& level_status, GridPhaseOutcome& outcome) {
    const PhaseDecision decision =
        decide_mixture_split(c, model, first, last, method, P, lower, upper, z, level_status, outcome);
    // A bubble point below the lowest temperature of the main component's data (carbon dioxide
    // with a tenth of hydrogen at 60 bar has its equation's at 130 K, far below its triple point)
    // is no point of the stream's: it is put at that limit and named as one.
    PROPERTY_PACKAGE_CONTROL& w = c.PROPERTY_PACKAGE_CONTROL;
    const double floor = below_bounds_floor(model, std::min(lower, upper));
    if (decision == PhaseDecision::SPLIT && floor > 0.0 && w.WC_INCONDENSABLE_COUNT == 0 &&
        w.WC_BUBBLE_TEMPERATURE > 1.0 && w.WC_BUBBLE_TEMPERATURE < floor && w.WC_DEW_TEMPERATURE > floor) {
        w.WC_BUBBLE_TEMPERATURE = floor;
        outcome.bubble_at_reach = floor;
    }
    return decision;
}

}  // namespace wymo
