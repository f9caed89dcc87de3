#include "core/properties/state/phase_properties.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/base/numeric.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/state/stream_state.h"

namespace wymo {

namespace {

constexpr double NO_PRESSURE = 0.001;  // Pa: no pressure scaling below this

// Result and column positions.
constexpr int64_t DENSITY = 1, SPECIFIC_HEAT = 2, VISCOSITY = 3, CONDUCTIVITY = 4, FIFTH = 5;
constexpr int64_t FRACTION = 6;  // of a liquid record and of a point's results

// The segment factor stops 100 segment widths below the first point and 101 above the last
// segment's start, so a far extrapolation cannot run away.
constexpr double LOWEST_SEGMENT_FACTOR = -100.0;
constexpr double HIGHEST_SEGMENT_FACTOR = 101.0;
constexpr double LEAST_SEGMENT_K = 0.001;
constexpr double LOWEST_LN_VISCOSITY = -30.0, HIGHEST_LN_VISCOSITY = 10.0;

// Floors, as fractions of the smaller end value of the table.
constexpr double FLOOR_FRACTION = 0.5;            // density, specific heat, conductivity
constexpr double VISCOSITY_FLOOR_FRACTION = 0.05;
constexpr double SURFACE_TENSION_FLOOR_FRACTION = 0.05;
constexpr double LEAST_SURFACE_TENSION = 1.0e-4;  // N/m

// The vapour density group 1/(rho (T + TOFF)) below the table runs toward a liquid density; with
// no liquid data this one, and never closer to the first vapour density than 10 %.
constexpr double DEFAULT_LIQUID_DENSITY = 300.0;  // kg/m3
constexpr double LEAST_LIQUID_TO_VAPOUR = 1.1;
constexpr double Z_LOW = 0.8, Z_HIGH = 1.2;  // the group is held within these of its end values

// A liquid phase takes part in the mixing from this mass fraction of the stream on.
constexpr double LEAST_LIQUID_FRACTION = 1.0e-6;

// Emulsion viscosity.
constexpr double LEAST_VOLUME_FRACTION = 1.0e-4;
constexpr double EXCESS_FACTOR = 1.5;  // of the more viscous liquid's viscosity
constexpr double STREAM_ONE_VAPOUR = 0.01;
constexpr double EINSTEIN_EXPONENT = 2.5;
constexpr double RULE2_CAP = 2.0, RULE2_CAP_SLOPE = 0.2;
constexpr double SAME_VISCOSITY = 1.0e-6;  // relative to the mean
constexpr double SAME_DENSITY = 0.1;       // kg/m3

constexpr double POINT_TOLERANCE_K = 0.001;
constexpr double NO_INDICATOR_YET = 10000.0;  // K, above any temperature

bool valid_set(int64_t s) { return s >= 1 && s <= PACKAGE_DATA_SETS; }
bool valid_stream(int64_t n) { return n >= 1 && n <= PACKAGE_STREAMS; }

// A set's point count of a table, held to the table; 0 for a set outside the blocks.
int64_t points_of(const SetCounts& counts, int64_t s) {
    return valid_set(s) ? std::clamp<int64_t>(counts(s), 0, PACKAGE_TABLE_POINTS) : 0;
}

bool asked(ArrayRef<const int64_t> wanted, int64_t k) { return wanted(k) == 1; }

// One column of a table of set s, as the interpolation reads it.
template <class Tables>
ArrayRef<const double> column(const Tables& t, int64_t r, int64_t s) {
    return ArrayRef<const double>(&t(1, r, s), 1, PACKAGE_TABLE_POINTS);
}

// Segment J (the first whose upper temperature is not below T, else the last) and the factor F
// of T in it, held to -100..101. The segment width is held away from zero: on both sides for the
// liquid, at 0.001 K or more for the vapour.
struct Segment {
    int64_t J = 1;
    double F = 0.0;
    double dT = 0.0;
};

double held_width(double dT, bool vapour) {
    if (vapour || dT > 0.0) return std::max(dT, LEAST_SEGMENT_K);
    return std::min(dT, -LEAST_SEGMENT_K);
}

Segment segment_at(ArrayRef<const double> Tcol, int64_t N, double T, bool vapour) {
    Segment g;
    g.J = N - 1;
    for (int64_t J = 1; J <= N - 1; ++J) {
        if (T <= Tcol(J + 1)) {
            g.J = J;
            break;
        }
    }
    g.dT = held_width(Tcol(g.J + 1) - Tcol(g.J), vapour);
    g.F = std::clamp((T - Tcol(g.J)) / g.dT, LOWEST_SEGMENT_FACTOR, HIGHEST_SEGMENT_FACTOR);
    return g;
}

double along(ArrayRef<const double> X, const Segment& g) { return X(g.J) + g.F * (X(g.J + 1) - X(g.J)); }

double interpolated(ArrayRef<const double> Tcol, ArrayRef<const double> X, int64_t N, int64_t mode, double T,
                    double& slope) {
    double y = 0.0;
    int64_t range_flag = 0;
    INTERPOLATE_TABLE(1, N, Tcol, X, {}, mode, T, y, slope, range_flag);
    return y;
}

double smaller_end(ArrayRef<const double> X, int64_t N) { return std::min(X(1), X(N)); }

// The liquid table of set s at T into the asked results.
ViscosityLogs viscosity_log_pair(double lower, double upper) { return {std::log(lower), std::log(upper)}; }

// ln of two neighbouring table viscosities, from the holder when it holds these two.
void viscosity_logs(double lower, double upper, Holding<HeldViscosityLogs> logs, double& ln_lower, double& ln_upper) {
    const ViscosityLogs held = held_call(logs, viscosity_log_pair, lower, upper);
    ln_lower = held.ln_lower;
    ln_upper = held.ln_upper;
}

void liquid_at(const LiquidTables& L, int64_t s, int64_t N, int64_t flag, double T, ArrayRef<const int64_t> wanted,
               ArrayRef<double> results, Holding<HeldViscosityLogs> logs) {
    const ArrayRef<const double> Tcol = column(L, 1, s);
    // Every column is read in the same segment of the temperatures.
    const bool linear = N > 1 && flag == 0;
    const Segment g = linear ? segment_at(Tcol, N, T, false) : Segment{};
    for (int64_t k = DENSITY; k <= FIFTH; ++k) {
        if (!asked(wanted, k)) continue;
        const ArrayRef<const double> X = column(L, k + 1, s);
        double v = X(1);
        if (linear) {
            if (k == VISCOSITY) {
                double ln_lower = 0.0, ln_upper = 0.0;
                viscosity_logs(X(g.J), X(g.J + 1), logs, ln_lower, ln_upper);
                const double lnmu = ln_lower + g.F * (ln_upper - ln_lower);
                v = std::exp(std::clamp(lnmu, LOWEST_LN_VISCOSITY, HIGHEST_LN_VISCOSITY));
            } else {
                v = along(X, g);
            }
        } else if (N > 1) {
            double slope = 0.0;
            v = interpolated(Tcol, X, N, interpolation_mode(flag), T, slope);
        }
        const double end = smaller_end(X, N);
        if (k == VISCOSITY) {
            v = std::max(v, VISCOSITY_FLOOR_FRACTION * end);
        } else if (k == FIFTH) {
            v = std::max(v, std::max(LEAST_SURFACE_TENSION, SURFACE_TENSION_FLOOR_FRACTION * end));
        } else {
            v = std::max(v, FLOOR_FRACTION * end);
        }
        results(k) = v;
    }
}

// The vapour table of set s at T and |P| = PA into the asked results; the fifth is d(cp)/dT.
void vapour_at(const VapourTables& V, const LiquidTables& L, int64_t liquid_points, int64_t s, int64_t N,
               int64_t flag, double T, double PA, double set_pressure, ArrayRef<const int64_t> wanted,
               ArrayRef<double> results) {
    const ArrayRef<const double> Tcol = column(V, 1, s), rho = column(V, 2, s);
    const double pressure_factor = PA > NO_PRESSURE ? PA / set_pressure : 1.0;

    // Below the table the density group runs toward a liquid's density rather than on along the
    // ideal gas.
    double TOFF = 0.0;
    if (asked(wanted, DENSITY) && T < Tcol(1)) {
        double RL = DEFAULT_LIQUID_DENSITY;
        if (liquid_points > 0) RL = std::min(L(1, 2, s), L(liquid_points, 2, s));
        RL = std::max(RL, LEAST_LIQUID_TO_VAPOUR * rho(1));
        TOFF = Tcol(1) * rho(1) / (RL - rho(1));
    }

    Segment g;
    if (N > 1 && flag == 0) g = segment_at(Tcol, N, T, true);
    const int64_t mode = interpolation_mode(flag);
    for (int64_t k = DENSITY; k <= CONDUCTIVITY; ++k) {
        // The fifth is the slope of the specific heat: it needs the specific heat's column.
        const bool fifth = k == SPECIFIC_HEAT && asked(wanted, FIFTH);
        if (!asked(wanted, k) && !fifth) continue;
        const ArrayRef<const double> X = column(V, k + 1, s);
        double v = X(1);
        double slope = 0.0;  // one point: a constant
        if (N == 1) {
            if (k == DENSITY) v = rho(1) * Tcol(1) / T * pressure_factor;
        } else if (flag == 0) {
            if (k == DENSITY) {
                const double z1 = 1.0 / (rho(g.J) * (Tcol(g.J) + TOFF));
                const double z2 = 1.0 / (rho(g.J + 1) * (Tcol(g.J + 1) + TOFF));
                const double z = std::clamp(z1 + g.F * (z2 - z1), Z_LOW * std::min(z1, z2), Z_HIGH * std::max(z1, z2));
                v = 1.0 / (z * (T + TOFF)) * pressure_factor;
            } else {
                v = along(X, g);
            }
            slope = (X(g.J + 1) - X(g.J)) / g.dT;
        } else {
            v = interpolated(Tcol, X, N, mode, T, slope);
            if (k == DENSITY) v *= pressure_factor;
        }
        if (k == SPECIFIC_HEAT && N > 1 && T < Tcol(1) && v < X(1)) {
            // Below the table (a vapour inside its split, the table starting at the dew point)
            // the specific heat does not fall along a first segment that climbs: near a critical
            // point that segment climbs to the peak above the dew point, and carried on below it
            // crossed zero within millikelvins and sat on the floor (carbon dioxide with 0.2 %
            // nitrogen at 74 bar: 0.7 kJ/(kg K) beside a liquid's 26), the vapour's share of a
            // closing split's coefficient a fifth of the liquid's, and a node in the split swung
            // between sweeps. The first point's value stands there.
            v = X(1);
            slope = 0.0;
        }
        if (fifth) results(FIFTH) = slope;
        if (!asked(wanted, k)) continue;
        const double end = smaller_end(X, N);
        if (k == DENSITY) {
            v = std::max(v, PA <= NO_PRESSURE ? FLOOR_FRACTION * end : FLOOR_FRACTION * end * PA / set_pressure);
        } else {
            v = std::max(v, FLOOR_FRACTION * end);
        }
        results(k) = v;
    }
}

// The two liquids of a mixing: A the more viscous (the second on a tie), B the other.
struct LiquidPair {
    double fA = 0, fB = 0;      // mass fractions within the liquid
    double phiA = 0, phiB = 0;  // volume fractions
    double muA = 0, muB = 0, rhoA = 0, rhoB = 0;
    double vapour = 0;          // vapour mass fraction of the stream
};

// Mixes everything but the viscosity into the asked results and returns the pair for it.
LiquidPair mix_liquids(ArrayRef<const double> one, ArrayRef<const double> two, ArrayRef<const int64_t> wanted,
                       ArrayRef<double> results) {
    const double w1 = one(FRACTION), w2 = two(FRACTION);
    const double f1 = w1 / (w1 + w2), f2 = w2 / (w1 + w2);
    const double v1 = f1 / one(DENSITY), v2 = f2 / two(DENSITY);
    const double phi1 = v1 / (v1 + v2), phi2 = v2 / (v1 + v2);
    if (asked(wanted, DENSITY)) results(DENSITY) = (f1 + f2) / (v1 + v2);
    if (asked(wanted, SPECIFIC_HEAT)) results(SPECIFIC_HEAT) = f1 * one(SPECIFIC_HEAT) + f2 * two(SPECIFIC_HEAT);
    if (asked(wanted, CONDUCTIVITY)) results(CONDUCTIVITY) = phi1 * one(CONDUCTIVITY) + phi2 * two(CONDUCTIVITY);
    if (asked(wanted, FIFTH)) results(FIFTH) = phi1 * one(FIFTH) + phi2 * two(FIFTH);

    LiquidPair p;
    p.vapour = 1.0 - w1 - w2;
    const bool first_is_A = one(VISCOSITY) > two(VISCOSITY);
    const ArrayRef<const double>& A = first_is_A ? one : two;
    const ArrayRef<const double>& B = first_is_A ? two : one;
    p.fA = first_is_A ? f1 : f2;
    p.fB = first_is_A ? f2 : f1;
    p.phiA = first_is_A ? phi1 : phi2;
    p.phiB = first_is_A ? phi2 : phi1;
    p.muA = A(VISCOSITY);
    p.muB = B(VISCOSITY);
    p.rhoA = A(DENSITY);
    p.rhoB = B(DENSITY);
    return p;
}

double held_fraction(double phi) { return std::max(LEAST_VOLUME_FRACTION, phi); }

// Rule 2: the smaller of the two continuous-phase forms, its rise above twice the more viscous
// liquid's viscosity flattened; two liquids that are the same give their mean.
double rule2_viscosity(const LiquidPair& p) {
    double mu = std::min(p.muA / std::pow(held_fraction(p.phiA), EINSTEIN_EXPONENT),
                         p.muB / std::pow(held_fraction(p.phiB), EINSTEIN_EXPONENT));
    if (mu > RULE2_CAP * p.muA) mu = RULE2_CAP * p.muA + RULE2_CAP_SLOPE * (mu - RULE2_CAP * p.muA);
    const double mean = 0.5 * (p.muA + p.muB);
    if (std::abs(p.muA - p.muB) < SAME_VISCOSITY * mean && std::abs(p.rhoA - p.rhoB) < SAME_DENSITY) mu = mean;
    return mu;
}

// Raises indicator (flag, lowest and highest temperature) at T.
void raise_indicator(int64_t& raised, double& lowest, double& highest, double T) {
    raised = 1;
    if (!IS_GIVEN(lowest)) lowest = NO_INDICATOR_YET;
    lowest = std::min(lowest, T);
    highest = std::max(highest, T);
}

// The viscosity-excess indicator of a stream is the LIQUID_LOOKUP pair, the phase-inversion
// indicator the VAPOUR_LOOKUP pair; (1, stream) the lowest temperature, (2, stream) the highest.
void raise_excess(Core& c, int64_t n, double T) {
    DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    raise_indicator(d.LIQUID_LOOKUP_COUNT(n), d.LIQUID_LOOKUP_RANGE(1, n), d.LIQUID_LOOKUP_RANGE(2, n), T);
}

void raise_inversion(Core& c, int64_t n, double T) {
    DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    raise_indicator(d.VAPOUR_LOOKUP_COUNT(n), d.VAPOUR_LOOKUP_RANGE(1, n), d.VAPOUR_LOOKUP_RANGE(2, n), T);
}

// Nearest point of a temperature column of N points: the walk goes on while the next point is
// at least as near.
int64_t nearest_point(ArrayRef<const double> Tcol, int64_t N, double T) {
    int64_t K = 1;
    while (K < N && !(std::abs(T - Tcol(K)) < std::abs(T - Tcol(K + 1)))) ++K;
    return K;
}

// The stream's sets with data of a phase (1 liquid, 2 vapour) or all its sets: first and last,
// both 0 when there are none or the range lies outside the blocks.
void phase_range(const Core& c, int64_t stream, int64_t phase, int64_t& NF, int64_t& NL) {
    NF = NL = 0;
    if (!valid_stream(stream)) return;
    const STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    if (phase == PHASE_LIQUID || phase == PHASE_SECOND_LIQUID) {
        NF = ix.STREAM_FIRST_LIQUID_SET(stream);
        NL = ix.STREAM_LAST_LIQUID_SET(stream);
    } else if (phase == PHASE_VAPOUR) {
        NF = ix.STREAM_FIRST_VAPOUR_SET(stream);
        NL = ix.STREAM_LAST_VAPOUR_SET(stream);
    } else {
        NF = ix.STREAM_FIRST_SET(stream);
        NL = ix.STREAM_LAST_SET(stream);
    }
    if (!valid_set(NF) || !valid_set(NL) || NL < NF) NF = NL = 0;
}

}  // namespace

void BRACKET_PROPERTY_SETS(const Core& c, int64_t stream, double P, int64_t& phase, int64_t& first, int64_t& second,
                           int64_t& status) {
    const STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    const double PA = std::abs(P);
    const auto has_liquid = [&](int64_t s) { return points_of(ix.SET_LIQUID_POINT_COUNT, s) > 0; };
    const auto has_vapour = [&](int64_t s) { return points_of(ix.SET_VAPOUR_POINT_COUNT, s) > 0; };
    const auto stream_has = [&](int64_t ph) {
        int64_t f = 0, l = 0;
        phase_range(c, stream, ph, f, l);
        return f > 0;
    };

    // At most one switch of phase: the second lookup either finds data or ends with status 3.
    for (int64_t attempt = 1; attempt <= 2; ++attempt) {
        const bool may_switch = attempt == 1;
        int64_t NF = 0, NL = 0;
        phase_range(c, stream, phase, NF, NL);
        if (NF == NL || PA < NO_PRESSURE) {
            first = second = NF;
        } else {
            bracket_set_pair(c, NF, NL, PA, first, second);
        }

        if (phase == PHASE_LIQUID || phase == PHASE_VAPOUR) {
            const bool liquid = phase == PHASE_LIQUID;
            const auto has = [&](int64_t s) { return liquid ? has_liquid(s) : has_vapour(s); };
            const bool in1 = has(first), in2 = has(second);
            if (!in1 && !in2) {
                // The sets of an empty range stand for the stream: switch when it has data of
                // the other phase at all.
                const int64_t other = liquid ? PHASE_VAPOUR : PHASE_LIQUID;
                if (may_switch && stream_has(other)) {
                    phase = other;
                    status = liquid ? LOOKUP_VAPOUR_FOR_LIQUID : LOOKUP_LIQUID_FOR_VAPOUR;
                    continue;
                }
                status = LOOKUP_NO_DATA;
                return;
            }
            if (in1 != in2) first = second = in1 ? first : second;
            return;
        }
        if (phase == PHASE_SECOND_LIQUID) return;
        if (first != second && valid_set(first) && valid_set(second)) {
            const bool boils1 = ix.CURVE_BUBBLE_INDEX(first) > 0, boils2 = ix.CURVE_BUBBLE_INDEX(second) > 0;
            if (boils1 != boils2) first = second = boils1 ? first : second;
        }
        return;
    }
}

void INTERPOLATE_SET_PROPERTIES(const Core& c, int64_t stream, int64_t flag, int64_t phase, double T, double PA,
                                ArrayRef<const int64_t> wanted, int64_t first, int64_t second,
                                const SetCounts& liquid_counts, const SetCounts& vapour_counts,
                                const SetPressures& pressures, const LiquidTables& liquid,
                                const VapourTables& vapour, ArrayRef<double> results, Holding<HeldViscosityLogs> logs) {
    (void)c;
    (void)stream;
    const bool is_vapour = phase == PHASE_VAPOUR;
    const SetCounts& counts = is_vapour ? vapour_counts : liquid_counts;

    const auto evaluate = [&](int64_t s) {
        const int64_t N = points_of(counts, s);
        if (N == 0) return;  // nothing to read: the results stay as they are
        if (is_vapour) {
            vapour_at(vapour, liquid, points_of(liquid_counts, s), s, N, flag, T, PA, pressures(s), wanted, results);
        } else {
            liquid_at(liquid, s, N, flag, T, wanted, results, logs);
        }
    };

    int64_t I = first;
    bool one_set = first == second;
    if (!is_vapour && points_of(counts, first) == 0 && points_of(counts, second) > 0) {
        I = second;
        one_set = true;
    }
    evaluate(I);
    if (one_set) return;
    if (!is_vapour && points_of(counts, second) == 0) return;

    FArray<double, 5> held{};
    for (int64_t k = 1; k <= 5; ++k) held(k) = results(k);
    const double W = (PA - pressures(first)) / (pressures(second) - pressures(first));
    evaluate(second);
    for (int64_t k = 1; k <= 5; ++k)
        if (asked(wanted, k)) results(k) = held(k) + W * (results(k) - held(k));
}

void EFFECTIVE_LIQUID_PROPERTIES(Core& c, int64_t stream, int64_t flag, double T, double P,
                                 ArrayRef<const double> first_liquid, ArrayRef<const double> second_liquid,
                                 ArrayRef<const int64_t> wanted, ArrayRef<double> results) {
    (void)flag;
    (void)P;
    const LiquidPair p = mix_liquids(first_liquid, second_liquid, wanted, results);
    if (!asked(wanted, VISCOSITY)) return;

    int64_t rule = c.DATA_SET_CURVES.PACKAGE_MIXING_CODE;
    if (rule == 0 || rule == 5) rule = (stream == 1 && p.vapour > STREAM_ONE_VAPOUR) ? 4 : 1;
    if (rule < 1 || rule > 4) return;

    const double phiA = held_fraction(p.phiA), phiB = held_fraction(p.phiB);
    double mu = 0.0;
    bool inversion = false;
    switch (rule) {
    case 1: {
        // Each liquid continuous with the other dispersed in it, joined across the inversion point.
        const double KA = 2.5 * (p.muB + 0.4 * p.muA) / (p.muB + p.muA);
        const double KB = 2.5 * (p.muA + 0.4 * p.muB) / (p.muA + p.muB);
        const double muAc = p.muA / std::pow(phiA, KA), muBc = p.muB / std::pow(phiB, KB);
        const double phi_i = 1.0 / (1.0 + std::pow(p.muB / p.muA, 1.0 / 6.0) * std::pow(p.rhoB / p.rhoA, 5.0 / 6.0));
        const double phi_l = std::min(0.55, phi_i - 0.1);
        if (p.phiA > phi_i) {
            mu = muAc;
        } else if (p.phiA < phi_l) {
            mu = muBc;
        } else {
            const double w = (p.phiA - phi_l) / (phi_i - phi_l);
            mu = std::exp(w * std::log(muAc) + (1.0 - w) * std::log(muBc));
        }
        inversion = phi_l - 0.1 < p.phiA && p.phiA < phi_i + 0.1;
        break;
    }
    case 2: {
        mu = rule2_viscosity(p);
        const double R = std::pow(p.muA, 0.4) / (std::pow(p.muA, 0.4) + std::pow(p.muB, 0.4));
        const double phi_r = std::min(R + 0.15, std::max(0.9, R));
        inversion = phi_r - 0.3 < p.phiA && p.phiA < phi_r;
        break;
    }
    case 3: {
        const double KB = 2.5 * (p.muA + 0.4 * p.muB) / (p.muA + p.muB);
        const double mu1 = p.muA * std::exp(3.6 * (1.0 - p.phiA));
        const double mu2 = p.muB * (1.0 + KB * p.phiA);
        if (p.phiA > 0.5) {
            mu = mu1;
        } else if (p.phiA < 0.33) {
            mu = mu2;
        } else {
            const double w = (p.phiA - 0.33) / (0.5 - 0.33);
            mu = w * mu1 + (1.0 - w) * mu2;
        }
        inversion = 0.33 < p.phiA && p.phiA < 0.63;
        break;
    }
    default:  // 4
        mu = std::min(p.muB / std::pow(phiB, EINSTEIN_EXPONENT), p.muA);
        break;
    }
    results(VISCOSITY) = mu;

    if (!valid_stream(stream)) return;
    if (mu > EXCESS_FACTOR * p.muA) raise_excess(c, stream, T);
    if (inversion) raise_inversion(c, stream, T);
}

void EFFECTIVE_LIQUID_PROPERTIES_ALT(Core& c, int64_t stream, int64_t flag, double T, double P,
                                     ArrayRef<const double> first_liquid, ArrayRef<const double> second_liquid,
                                     ArrayRef<const int64_t> wanted, ArrayRef<double> results) {
    (void)c;
    (void)stream;
    (void)flag;
    (void)T;
    (void)P;
    const LiquidPair p = mix_liquids(first_liquid, second_liquid, wanted, results);
    if (asked(wanted, VISCOSITY)) results(VISCOSITY) = rule2_viscosity(p);
}

constexpr int64_t CHECK_EMULSION_VISCOSITY_HIGH = 876;
constexpr int64_t CHECK_EMULSION_NEAR_INVERSION = 877;

void REPORT_EMULSION_VISCOSITY_WARNINGS(Core& c, int64_t n, PACKAGE_STATUS& status) {
    DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    if (n == 0) {
        d.LIQUID_LOOKUP_COUNT.fill(0);
        d.VAPOUR_LOOKUP_COUNT.fill(0);
        d.LIQUID_LOOKUP_RANGE.fill(MISSING_VALUE);
        d.VAPOUR_LOOKUP_RANGE.fill(MISSING_VALUE);
    }
    const int64_t last = std::min<int64_t>(n, PACKAGE_STREAMS);
    for (int64_t s = 1; s <= last; ++s) {
        if (d.LIQUID_LOOKUP_COUNT(s) != 0)
            ADD_CHECK_MESSAGE(c, {.severity = CHECK_WARNING, .code = CHECK_EMULSION_VISCOSITY_HIGH, .record = s,
                                  .values = {d.LIQUID_LOOKUP_RANGE(1, s), d.LIQUID_LOOKUP_RANGE(2, s)},
                                  .kinds = {IK_TEMPERATURE, IK_TEMPERATURE}}, status);
        if (d.VAPOUR_LOOKUP_COUNT(s) != 0)
            ADD_CHECK_MESSAGE(c, {.severity = CHECK_WARNING, .code = CHECK_EMULSION_NEAR_INVERSION, .record = s,
                                  .values = {d.VAPOUR_LOOKUP_RANGE(1, s), d.VAPOUR_LOOKUP_RANGE(2, s)},
                                  .kinds = {IK_TEMPERATURE, IK_TEMPERATURE}}, status);
    }
}

namespace {

// STREAM_PROPERTY_LOOKUP; with AFTER_VAPOUR, `vapour_made` as liquid_look_up_after_vapour takes it (the
// look-up of every other caller keeps its code as it was).
template <bool AFTER_VAPOUR>
int64_t property_look_up(Core& c, int64_t stream, int64_t flag, int64_t phase, double T, double P,
                         ArrayRef<const int64_t> wanted, ArrayRef<double> results, Holding<HeldViscosityLogs> logs,
                         const FArray<double, 5>* vapour_made) {
    if (phase == 0 || phase < -1)
        throw CoreError("STREAM_PROPERTY_LOOKUP", "phase request " + std::to_string(phase) + " is not one of -1, 1 to 4");
    int64_t status = LOOKUP_GIVEN;
    int64_t PH = (phase == -1 || phase > 2) ? PHASE_LIQUID : phase;
    const double caller_density = results(DENSITY);
    const double PA = std::abs(P);
    const int64_t n = stream < 0 ? -stream : stream;

    int64_t I1 = 0, I2 = 0;
    BRACKET_PROPERTY_SETS(c, n, P, PH, I1, I2, status);
    if (AFTER_VAPOUR && status == LOOKUP_VAPOUR_FOR_LIQUID) {
        for (int64_t k = DENSITY; k <= FIFTH; ++k) results(k) = (*vapour_made)(k);
    } else if (status != LOOKUP_NO_DATA) {
        const STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
        const DATA_SET_CURVES& d = c.DATA_SET_CURVES;
        const SECOND_LIQUID_TABLES& two = c.SECOND_LIQUID_TABLES;
        const bool two_liquids =
            two.SET_SECOND_LIQUID_FLAG(I1) == 1 && PH != PHASE_VAPOUR && phase != PHASE_FIRST_LIQUID;
        // The mixing of two liquids weighs them by their densities; each column is read on its
        // own, so a look-up without the mixing forms the density only when it is asked for.
        FArray<int64_t, 5> with_density{};
        ArrayRef<const int64_t> ask = wanted;
        if (two_liquids) {
            for (int64_t k = 1; k <= 5; ++k) with_density(k) = wanted(k);
            with_density(DENSITY) = 1;
            ask = with_density.flat();
        }
        INTERPOLATE_SET_PROPERTIES(c, n, flag, PH, T, PA, ask, I1, I2, ix.SET_LIQUID_POINT_COUNT,
                                   ix.SET_VAPOUR_POINT_COUNT, d.SET_PRESSURE, d.SET_LIQUID_TABLE, d.SET_VAPOUR_TABLE,
                                   results, logs);

        if (two_liquids) {
            // The split of the liquid between its two phases at (P, T).
            double t = T, h = 0.0, x = 0.0, dTdh = 0.0, dxdh = 0.0;
            int64_t region = 0;
            FArray<double, 2> split{};
            STREAM_STATE_FROM_SETS(c, stream, 0, FLASH_GIVEN_T, P, t, h, x, split, dTdh, dxdh, region);
            FArray<double, 6> first{}, second{};
            for (int64_t k = 1; k <= 5; ++k) first(k) = results(k);
            first(FRACTION) = split(1);
            if (split(2) >= LEAST_LIQUID_FRACTION) {
                INTERPOLATE_SET_PROPERTIES(c, n, flag, PHASE_LIQUID, T, PA, ask, I1, I2,
                                           two.SET_SECOND_LIQUID_COUNT, ix.SET_VAPOUR_POINT_COUNT, d.SET_PRESSURE,
                                           two.SET_SECOND_LIQUID_TABLE, d.SET_VAPOUR_TABLE, results, logs);
                if (phase != PHASE_SECOND_LIQUID && split(1) >= LEAST_LIQUID_FRACTION) {
                    for (int64_t k = 1; k <= 5; ++k) second(k) = results(k);
                    second(FRACTION) = split(2);
                    EFFECTIVE_LIQUID_PROPERTIES(c, stream, flag, T, P, first.flat(), second.flat(), ask,
                                                results);
                }
            }
        }
    }
    if (!asked(wanted, DENSITY)) results(DENSITY) = caller_density;
    return status;
}

}  // namespace

int64_t STREAM_PROPERTY_LOOKUP(Core& c, int64_t stream, int64_t flag, int64_t phase, double T, double P,
                               ArrayRef<const int64_t> wanted, ArrayRef<double> results, Holding<HeldViscosityLogs> logs) {
    return property_look_up<false>(c, stream, flag, phase, T, P, wanted, results, logs, nullptr);
}

int64_t liquid_look_up_after_vapour(Core& c, int64_t stream, int64_t flag, double T, double P,
                                    ArrayRef<const int64_t> wanted, ArrayRef<double> results,
                                    Holding<HeldViscosityLogs> logs, const FArray<double, 5>& vapour_made) {
    return property_look_up<true>(c, stream, flag, PHASE_LIQUID, T, P, wanted, results, logs, &vapour_made);
}

int64_t SET_POINT_PHASE_PROPERTIES(Core& c, int64_t stream, int64_t j, int64_t s, int64_t phase,
                                   ArrayRef<const int64_t> wanted, ArrayRef<double> results) {
    if (!valid_set(s) || j < 1 || j > PACKAGE_CURVE_POINTS)
        throw CoreError("SET_POINT_PHASE_PROPERTIES",
                        "curve point " + std::to_string(j) + " of set " + std::to_string(s) + " is outside the tables");
    const STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    const DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    const SECOND_LIQUID_TABLES& two = c.SECOND_LIQUID_TABLES;
    int64_t status = 0;
    for (int64_t k = 1; k <= 6; ++k) results(k) = MISSING_VALUE;
    const double T = d.CURVE_TEMPERATURE(j, s), x = d.CURVE_QUALITY(j, s);
    const bool liquid = phase != PHASE_VAPOUR;
    const int64_t second_points =
        two.SET_SECOND_LIQUID_FLAG(s) == 1 ? points_of(two.SET_SECOND_LIQUID_COUNT, s) : 0;

    // The table whose temperatures are searched.
    int64_t N = liquid ? points_of(ix.SET_LIQUID_POINT_COUNT, s) : points_of(ix.SET_VAPOUR_POINT_COUNT, s);
    ArrayRef<const double> Tcol = liquid ? column(d.SET_LIQUID_TABLE, 1, s) : column(d.SET_VAPOUR_TABLE, 1, s);
    if (liquid && N == 0 && second_points > 0) {
        N = second_points;
        Tcol = column(two.SET_SECOND_LIQUID_TABLE, 1, s);
    }

    if (N > 0) {
        const int64_t K = nearest_point(Tcol, N, T);
        if (std::abs(T - Tcol(K)) > POINT_TOLERANCE_K) status = 1;
        if (liquid) {
            for (int64_t k = 1; k <= 5; ++k) results(k) = d.SET_LIQUID_TABLE(K, k + 1, s);
            results(FRACTION) = 1.0 - x;
        } else {
            for (int64_t k = 1; k <= 4; ++k) results(k) = d.SET_VAPOUR_TABLE(K, k + 1, s);
            if (asked(wanted, FIFTH) && N > 1) {
                const int64_t K2 = K < N ? K + 1 : K - 1;
                results(FIFTH) = (d.SET_VAPOUR_TABLE(K2, 3, s) - d.SET_VAPOUR_TABLE(K, 3, s)) /
                                 (d.SET_VAPOUR_TABLE(K2, 1, s) - d.SET_VAPOUR_TABLE(K, 1, s));
            }
            results(FRACTION) = x;
        }

        if (liquid && second_points > 0) {
            const ArrayRef<const double> T2 = column(two.SET_SECOND_LIQUID_TABLE, 1, s);
            const int64_t K2 = nearest_point(T2, second_points, T);
            if (std::abs(T - T2(K2)) > POINT_TOLERANCE_K) status = 1;
            FArray<double, 6> first{}, second{};
            for (int64_t k = 1; k <= 5; ++k) {
                first(k) = results(k);
                second(k) = two.SET_SECOND_LIQUID_TABLE(K2, k + 1, s);
            }
            double w2 = two.CURVE_SECOND_LIQUID_FRACTION(j, s);
            double w1 = 1.0 - w2 - x;
            results(FRACTION) = w1;
            // Both liquids gone at a point means the point sits on the vanishing boundary: the
            // point before tells the split. The curves start in the liquid, so point 1 has none.
            if (w1 < LEAST_LIQUID_FRACTION && w2 < LEAST_LIQUID_FRACTION && j > 1) {
                w2 = two.CURVE_SECOND_LIQUID_FRACTION(j - 1, s);
                w1 = 1.0 - w2 - d.CURVE_QUALITY(j - 1, s);
            }
            const bool has_first = points_of(ix.SET_LIQUID_POINT_COUNT, s) > 0;
            if (!(w2 < LEAST_LIQUID_FRACTION && has_first)) {
                if (w1 >= LEAST_LIQUID_FRACTION) {
                    first(FRACTION) = w1;
                    second(FRACTION) = w2;
                    EFFECTIVE_LIQUID_PROPERTIES(c, stream, 0, T, d.SET_PRESSURE(s), first.flat(), second.flat(),
                                                wanted, results);
                    results(FRACTION) = 1.0 - x;
                } else {
                    for (int64_t k = 1; k <= 5; ++k) results(k) = second(k);
                }
            }
        }
    } else {
        status = 2;
    }
    for (int64_t k = 1; k <= 5; ++k)
        if (!asked(wanted, k)) results(k) = MISSING_VALUE;
    return status;
}

bool phase_extrapolation_limits(const Core& c, int64_t stream, double P, int64_t phase, double& low,
                                double& high) {
    int64_t PH = (phase == -1 || phase > 2) ? PHASE_LIQUID : phase;
    int64_t I1 = 0, I2 = 0, status = LOOKUP_GIVEN;
    BRACKET_PROPERTY_SETS(c, stream < 0 ? -stream : stream, P, PH, I1, I2, status);
    if (status == LOOKUP_NO_DATA) return false;
    const bool vapour = PH == PHASE_VAPOUR;
    const STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    const DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    bool judged = false;
    for (const int64_t s : {I1, I2}) {
        const int64_t N = points_of(vapour ? ix.SET_VAPOUR_POINT_COUNT : ix.SET_LIQUID_POINT_COUNT, s);
        if (N < 2) continue;
        const ArrayRef<const double> Tcol = vapour ? column(d.SET_VAPOUR_TABLE, 1, s) : column(d.SET_LIQUID_TABLE, 1, s);
        const double first_width = Tcol(2) - Tcol(1), last_width = Tcol(N) - Tcol(N - 1);
        if (!(first_width > 0.0) || !(last_width > 0.0)) continue;
        const double set_low = Tcol(1) + LOWEST_SEGMENT_FACTOR * held_width(first_width, vapour);
        const double set_high = Tcol(N - 1) + HIGHEST_SEGMENT_FACTOR * held_width(last_width, vapour);
        low = judged ? std::max(low, set_low) : set_low;
        high = judged ? std::min(high, set_high) : set_high;
        judged = true;
    }
    return judged;
}

}  // namespace wymo
