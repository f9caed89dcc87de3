#include "core/properties/levels/level_phase_data.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/components/component_properties.h"
#include "core/properties/records/property_messages.h"
#include "core/properties/state/phase_properties.h"

namespace wymo {

namespace {

constexpr double R = 8314.3;  // J/(kmol K)
constexpr int64_t VAPOUR = 2;
constexpr int64_t TABLE_CODES = 40;  // databank codes with a diffusion-volume entry

// Vapour density, specific heat and conductivity of the stream at (T, P), linear in its tables.
struct VapourState {
    double rho = 0.0, cp = 0.0, k = 0.0;
};

VapourState vapour_at(Core& c, int64_t stream, double T, double P, bool all) {
    FArray<int64_t, 5> wanted{1, all ? 1 : 0, 0, all ? 1 : 0, 0};
    FArray<double, 5> results{};
    STREAM_PROPERTY_LOOKUP(c, stream, 0, VAPOUR, T, P, wanted.flat(), results.flat());
    return {results(1), results(2), results(4)};
}

// A databank code outside the table (a petroleum fraction, say) estimates from M like code 0.
void diffusion_volume(int64_t code, double M, double& volume) {
    if (code > TABLE_CODES) code = 0;
    COMPONENT_DIFFUSION_VOLUME(code, M, volume);
}

void warn(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t number, int64_t stream, double P,
          std::span<const double> values, PACKAGE_STATUS& status) {
    PROPERTY_MESSAGE(c, context, PROPERTY_WARNING, number, stream, P, "", 0, {}, values, status);
}

}  // namespace

double fuller_diffusion_coefficient(double T, double P, double M1, double M2, double V1, double V2) {
    const double sum = std::pow(V1, 0.33333) + std::pow(V2, 0.33333);
    return FULLER_CONSTANT * std::pow(T, 1.75) * std::sqrt(1.0 / M1 + 1.0 / M2) / (1.0e-5 * P * sum * sum);
}

bool LEVEL_HAS_TWO_PHASE_RANGE(const Core& c, int64_t set) {
    if (set < 1 || set > PACKAGE_DATA_SETS) return false;
    const LEVEL_PROPERTY_TABLES& lv = c.LEVEL_PROPERTY_TABLES;
    const int64_t n = c.STREAM_SET_INDEX.SET_STREAM(set);
    const int64_t IB = lv.LEVEL_BUBBLE_INDEX(set), ID = lv.LEVEL_DEW_INDEX(set);
    return n >= 1 && n <= PACKAGE_STREAMS && IB >= 1 && ID > IB && ID <= PACKAGE_CURVE_POINTS;
}

namespace {

// The two-phase range of one set's level table and the accessors its steps read and complete.
struct LevelRange {
    LEVEL_PROPERTY_TABLES& lv;
    const DATA_SET_CURVES& dc;
    int64_t s = 0;   // the set
    int64_t n = 0;   // its stream
    int64_t IB = 0;  // bubble-point index of the level
    int64_t ID = 0;  // dew-point index of the level
    double P = 0;    // the level's pressure, Pa

    double T(int64_t i) const { return lv.LEVEL_TEMPERATURE(i, s); }                   // K
    double x(int64_t i) const { return dc.CURVE_QUALITY(i, s); }                       // vapour mass fraction
    double& MV(int64_t i) const { return lv.LEVEL_VAPOUR_MOL_WEIGHT(i, s); }           // kg/kmol
    double& ML(int64_t i) const { return lv.LEVEL_LIQUID_MOL_WEIGHT(i, s); }           // kg/kmol
    double& v(int64_t i) const { return lv.LEVEL_VAPOUR_FRACTION(i, s); }              // vapour mole fraction
    double y(int64_t k, int64_t i) const { return lv.LEVEL_VAPOUR_COMPOSITION(k, i, s); }  // mole fraction
};

// The set's range; a set outside 1..40 or without a two-phase range is a caller's fault.
LevelRange level_range(Core& c, int64_t set) {
    if (set < 1 || set > PACKAGE_DATA_SETS)
        throw CoreError("COMPLETE_LEVEL_PHASE_DATA", "set " + std::to_string(set) + " outside 1..40");
    LEVEL_PROPERTY_TABLES& lv = c.LEVEL_PROPERTY_TABLES;
    if (!LEVEL_HAS_TWO_PHASE_RANGE(c, set))
        throw CoreError("COMPLETE_LEVEL_PHASE_DATA", "set " + std::to_string(set) + " has no two-phase range");
    return {.lv = lv, .dc = c.DATA_SET_CURVES, .s = set, .n = c.STREAM_SET_INDEX.SET_STREAM(set),
            .IB = lv.LEVEL_BUBBLE_INDEX(set), .ID = lv.LEVEL_DEW_INDEX(set), .P = lv.LEVEL_PRESSURE(set)};
}

// The stream's molecular weight, completed in STREAM_SET_INDEX where not given (the dew point's
// vapour, else the ideal gas at the dew-point density), and the vapour compressibility at the dew
// point; either out of the expected range gives warning 21. Returns M, Z into Z.
double stream_mol_weight_and_compressibility(Core& c, PROPERTY_REPORT_CONTEXT& context, const LevelRange& L,
                                             double& Z, PACKAGE_STATUS& status) {
    const double Td = L.T(L.ID);
    double& M_stream = c.STREAM_SET_INDEX.STREAM_MOL_WEIGHT(L.n);
    const double rho_d = vapour_at(c, L.n, Td, L.P, false).rho;
    if (M_stream < 0.1) M_stream = is_given(L.MV(L.ID)) ? L.MV(L.ID) : R * Td * rho_d / L.P;
    const double M = M_stream;
    // Without a vapour density the compressibility cannot be formed: taken as an ideal gas.
    Z = rho_d > 0.0 ? L.P * M / (R * Td * rho_d) : 1.0;
    if (Z < 0.5 || Z > 1.3 || M < 1.9 || M > 1000.0) {
        const double values[] = {Z, M};
        warn(c, context, 21, L.n, L.P, values, status);
    }
    return M;
}

// The phase molecular weights and vapour fraction of the points below the dew point that the
// input or generation left unset, from the dew point down, each bounded to what the stream's M
// allows (the lower bound carried from the last point that estimated a vapour weight). Returns
// true when a bound or limit had to act: the estimates are then unreliable.
bool complete_two_phase_points(Core& c, const LevelRange& L, double M, double Z) {
    bool unreliable = false;
    double Lb = 0.0;
    for (int64_t i = L.ID - 1; i >= L.IB; --i) {
        if (!is_given(L.MV(i))) {
            const double rho = vapour_at(c, L.n, L.T(i), L.P, false).rho;
            double mv = Z * R * L.T(i) * rho / L.P;
            Lb = M / ((1000.0 / M) * (1.0 - L.x(i)) + 1.0);
            const double Ub = M / std::max(L.x(i), 1.0e-4);
            if (mv > Ub || mv < Lb) unreliable = true;
            L.MV(i) = std::max(Lb, std::min(mv, Ub));
        }
        if (!is_given(L.v(i))) {
            double vi = M > 0.0 ? L.x(i) * L.MV(i) / M : L.x(i);
            if (vi > 0.99999) {
                L.MV(i) /= vi;
                Z /= vi;
                vi = 0.99999;
                unreliable = true;
            }
            L.v(i) = vi;
        }
        if (!is_given(L.ML(i))) {
            const double w = std::min(L.v(i), 0.999999);
            const double ML0 = M * std::min(100.0, (1.0 - w * L.MV(i) / M) / (1.0 - w));
            L.ML(i) = std::max({2.0, Lb, std::min(ML0, 1000.0)});
            if (std::abs(L.ML(i) - ML0) > 0.1) unreliable = true;
        }
    }
    return unreliable;
}

// The dew point: all vapour of the stream's M; a liquid weight not given follows the last point's,
// extrapolated in vapour fraction within 20 %.
void complete_dew_point(const LevelRange& L, double M) {
    const int64_t ID = L.ID;
    L.v(ID) = 1.0;
    L.MV(ID) = M;
    if (is_given(L.ML(ID))) return;
    L.ML(ID) = L.ML(ID - 1);
    if (ID >= L.IB + 2) {
        const double dv = L.v(ID - 1) - L.v(ID - 2);
        if (dv > 1.0e-5 && L.ML(ID - 1) > 1.0e-5) {
            const double g = (L.ML(ID - 1) - L.ML(ID - 2)) / dv;
            L.ML(ID) = L.ML(ID - 1) * std::min(1.2, std::max(0.8, 1.0 + g * (1.0 - L.v(ID - 1)) / L.ML(ID - 1)));
        }
    }
}

// The components of a set's level that have a share of its stream, by their slots. One listed
// with none (a zero fraction) takes no part in the diffusing pair: a mixture of two with a third
// listed at 0 took the three-component road, its pair and incondensable share other than the
// same mixture's without the third. A level whose every component lacks a share keeps them all.
struct PresentComponents {
    FArray<int64_t, PACKAGE_COMPONENTS> slots{};
    int64_t count = 0;
    int64_t slot(int64_t i) const { return slots(i); }
};

PresentComponents present_components(const LevelRange& L, int64_t NC) {
    PresentComponents p;
    for (int64_t k = 1; k <= NC; ++k)
        if (L.y(k, L.ID) > 0.0 || L.lv.LEVEL_LIQUID_COMPOSITION(k, L.ID, L.s) > 0.0) p.slots(++p.count) = k;
    if (p.count == 0)
        for (int64_t k = 1; k <= NC; ++k) p.slots(++p.count) = k;
    return p;
}

// The incondensable/condensable pair of a set with component data: equilibrium ratios at the
// dew point pick the incondensables (K below 0.1, else the one or two components); the pair's
// weights and diffusion volumes are their vapour-weighted means over the range, the volumes of
// the components completed where not given. Returns the diffusion code so far: -2 for a mixture
// without incondensables (no coefficient then), else 0.
int64_t diffusion_pair_from_components(const LevelRange& L, STREAM_COMPONENT_DEFINITIONS& d,
                                       const PresentComponents& present) {
    const int64_t s = L.s, IB = L.IB, ID = L.ID, NC = present.count;
    auto pair_M = [&](int64_t member) -> double& { return d.SET_PAIR_MOL_WEIGHTS(member, s); };
    auto pair_V = [&](int64_t member) -> double& { return d.SET_PAIR_DIFFUSION_VOLUMES(member, s); };
    // Component i of the present ones: its slot's words.
    auto data = [&](int64_t value, int64_t i) -> double& {
        return L.lv.LEVEL_COMPONENT_DATA(value, present.slot(i), s);
    };
    auto y = [&](int64_t i, int64_t point) { return L.y(present.slot(i), point); };
    FArray<double, PACKAGE_COMPONENTS> K{};
    double S = 0.0;
    for (int64_t k = 1; k <= NC; ++k) {
        const double yk = std::max(y(k, ID), 1.0e-6);
        K(k) = L.lv.LEVEL_LIQUID_COMPOSITION(present.slot(k), ID, s) / yk;
        if (K(k) < 0.1) S += yk;
        if (!is_given(data(6, k))) diffusion_volume(nearest_integer(data(1, k)), data(2, k), data(6, k));
    }
    if (NC == 1) {
        S = 0.0;
        pair_M(1) = pair_M(2) = data(2, 1);
        pair_V(1) = pair_V(2) = data(6, 1);
    } else if (NC == 2) {
        const int64_t a = K(2) < K(1) ? 2 : 1, b = 3 - a;
        S = y(a, ID);
        pair_M(1) = data(2, a);
        pair_V(1) = data(6, a);
        pair_M(2) = data(2, b);
        pair_V(2) = data(6, b);
    } else {
        const double threshold = S < 1.0e-4 ? 0.5 : 0.1;
        S = 0.0;
        for (int64_t k = 1; k <= NC; ++k)
            if (K(k) < threshold) S += y(k, ID);
        d.SET_INCONDENSABLE_FRACTION(s) = S;
        if (S < 1.0e-10) return -2;
        double sums[4] = {0.0, 0.0, 0.0, 0.0};  // incondensable V, M; condensable V, M
        for (int64_t j = IB; j <= ID; ++j) {
            double wi = 0.0, vi = 0.0, mi = 0.0, wc = 0.0, vc = 0.0, mc = 0.0;
            for (int64_t k = 1; k <= NC; ++k) {
                if (K(k) < threshold) {
                    const double weight = y(k, j);
                    wi += weight;
                    vi += weight * data(6, k);
                    mi += weight * data(2, k);
                } else {
                    const double weight = y(k, std::max(j, IB + 1)) + 1.0e-6;
                    wc += weight;
                    vc += weight * data(6, k);
                    mc += weight * data(2, k);
                }
            }
            wi = std::max(wi, 1.0e-20);
            sums[0] += vi / wi;
            sums[1] += mi / wi;
            if (wc > 0.0) {
                sums[2] += vc / wc;
                sums[3] += mc / wc;
            }
        }
        const double points = static_cast<double>(ID - IB + 1);
        pair_V(1) = sums[0] / points;
        pair_M(1) = sums[1] / points;
        pair_V(2) = sums[2] / points;
        pair_M(2) = sums[3] / points;
    }
    d.SET_INCONDENSABLE_FRACTION(s) = std::min(S, L.v(IB + 1));
    return 0;
}

// The pair's molecular weights and the incondensable fraction estimated from the shape of a
// generated curve (bubble point added): a mixture with an incondensable gas condenses slowly at
// first and fast towards the dew point. Without that shape the pair is the first point's vapour,
// with no incondensables. Returns the flag of an unreliable estimate (0 none).
int64_t pair_from_curve_shape(const LevelRange& L, STREAM_COMPONENT_DEFINITIONS& d) {
    const int64_t s = L.s, IB = L.IB, ID = L.ID;
    auto pair_M = [&](int64_t member) -> double& { return d.SET_PAIR_MOL_WEIGHTS(member, s); };
    int64_t flag = 0;
    double fraction = 0.0;
    bool estimated = false;
    if (L.lv.LEVEL_BUBBLE_ADDED(s) == 2 && IB + 2 < ID && L.T(ID) - L.T(IB) > 0.1) {
        auto Tc = [&](int64_t i) { return L.dc.CURVE_TEMPERATURE(i, s); };
        const double s1 = (Tc(IB + 2) - Tc(IB + 1)) / std::max(L.x(IB + 2) - L.x(IB + 1), 1.0e-6);
        const double s2 = (Tc(IB + 3) - Tc(IB + 2)) / std::max(L.x(IB + 3) - L.x(IB + 2), 1.0e-6);
        const double g2 = (L.x(ID) - L.x(ID - 1)) / std::max(Tc(ID) - Tc(ID - 1), 1.0e-4);
        const double divisor = 3.0 * s1 - s2;
        const double f0 = divisor != 0.0 && g2 != 0.0 ? 2.0 / divisor / g2 : 1.0;
        if (f0 < 0.75) {
            estimated = true;
            const double f = std::min(f0, 0.99);
            double q = 1.0 - f;
            if (f > 0.1) flag = 1;
            if (L.v(IB + 1) > 0.999) flag = 2;
            const double H = std::min(L.v(IB + 1), 0.999);
            const double I = L.MV(IB + 1), J = L.MV(ID);
            const double Kmin = 0.5 * H * std::min(I, J);
            double Lw = (J - H * I) / (1.0 - H);
            if (Lw < Kmin) flag = 3;
            Lw = std::max(Lw, Kmin);
            double Nw = (I - (1.0 - q) * Lw) / q;
            if (Nw < 2.0) {
                flag = 4;
                Nw = 2.0;
                q = std::min(1.0, std::max(0.0, (Lw - I) / std::max(1.0, Lw - 2.0)));
            }
            pair_M(1) = Nw;
            pair_M(2) = Lw;
            const double span = Tc(ID) - Tc(IB + 1);
            const double share = span > 0.0 ? (Tc(IB + 1) - Tc(1)) / span : 1.0;
            fraction = H * q * std::min(1.0, share * share);
        }
    }
    if (!estimated) {
        fraction = 0.0;
        pair_M(1) = pair_M(2) = L.MV(IB + 1);
    }
    d.SET_INCONDENSABLE_FRACTION(s) = fraction;
    return flag;
}

// The diffusion volumes of an estimated pair of set_of: the stream's diffusion type where the
// member is mostly incondensable (or mostly condensable), else estimated from its weight.
void estimated_pair_volumes(STREAM_COMPONENT_DEFINITIONS& d, int64_t type_code, int64_t set_of) {
    const double f = d.SET_INCONDENSABLE_FRACTION(set_of);
    double m1 = d.SET_PAIR_MOL_WEIGHTS(1, set_of), m2 = d.SET_PAIR_MOL_WEIGHTS(2, set_of);
    diffusion_volume(f > 0.8 ? type_code : 0, m1, d.SET_PAIR_DIFFUSION_VOLUMES(1, set_of));
    diffusion_volume(f < 0.2 ? type_code : 0, m2, d.SET_PAIR_DIFFUSION_VOLUMES(2, set_of));
}

// The estimated pair of a set with the previous set (or two) of the same stream: one smallest
// incondensable fraction for all, the mean weights of this set and the one before, and the
// volumes of those weights for both.
void share_estimated_pair_with_previous_sets(const Core& c, const LevelRange& L, STREAM_COMPONENT_DEFINITIONS& d,
                                             int64_t type_code) {
    const int64_t s = L.s, n = L.n;
    const int64_t before = s - 1;
    if (before < 1 || c.STREAM_SET_INDEX.SET_STREAM(before) != n) return;
    double smallest = std::min(d.SET_INCONDENSABLE_FRACTION(s), d.SET_INCONDENSABLE_FRACTION(before));
    const bool two_before = before - 1 >= 1 && c.STREAM_SET_INDEX.SET_STREAM(before - 1) == n;
    if (two_before) smallest = std::min(smallest, d.SET_INCONDENSABLE_FRACTION(before - 1));
    d.SET_INCONDENSABLE_FRACTION(s) = d.SET_INCONDENSABLE_FRACTION(before) = smallest;
    if (two_before) d.SET_INCONDENSABLE_FRACTION(before - 1) = smallest;
    for (int64_t member = 1; member <= 2; ++member) {
        const double mean = 0.5 * (d.SET_PAIR_MOL_WEIGHTS(member, s) + d.SET_PAIR_MOL_WEIGHTS(member, before));
        d.SET_PAIR_MOL_WEIGHTS(member, s) = d.SET_PAIR_MOL_WEIGHTS(member, before) = mean;
    }
    estimated_pair_volumes(d, type_code, s);
    for (int64_t member = 1; member <= 2; ++member)
        d.SET_PAIR_DIFFUSION_VOLUMES(member, before) = d.SET_PAIR_DIFFUSION_VOLUMES(member, s);
}

// The pair of a set without component data, estimated from its curve (warning 23 when the
// estimate is unreliable and a diffusion method is asked for). Returns the diffusion code 4.
int64_t diffusion_pair_from_curve(Core& c, PROPERTY_REPORT_CONTEXT& context, const LevelRange& L,
                                  STREAM_COMPONENT_DEFINITIONS& d, PACKAGE_STATUS& status) {
    const int64_t flag = pair_from_curve_shape(L, d);
    if (flag != 0 && d.SET_DIFFUSION_METHOD(L.s) != 0) warn(c, context, 23, L.n, L.P, {}, status);
    const int64_t type_code = -d.SET_DIFFUSION_TYPE(L.s);
    estimated_pair_volumes(d, type_code, L.s);
    share_estimated_pair_with_previous_sets(c, L, d, type_code);
    return 4;
}

// The diffusion method (a given coefficient is code 1; a set with components 2 for a pair, 3 for
// a mixture), the reference temperature (the dew point where not given) and Fuller's coefficient
// where it is wanted and not given. Returns false when the set has no coefficient.
bool diffusion_method_and_coefficient(const LevelRange& L, STREAM_COMPONENT_DEFINITIONS& d, int64_t code, int64_t NC) {
    const int64_t s = L.s;
    if (!is_given(d.SET_DIFFUSION_REF_T(s))) d.SET_DIFFUSION_REF_T(s) = L.T(L.ID);
    const bool coefficient_given = is_given(d.SET_DIFFUSION_COEFF(s));
    if (coefficient_given) {
        code = 1;
    } else if (code == 0) {
        if (NC == 2) code = 2;
        if (NC > 2) code = 3;
    }
    if (d.SET_DIFFUSION_METHOD(s) == -1) d.SET_DIFFUSION_METHOD(s) = code;
    if (code > 0 && !coefficient_given)
        d.SET_DIFFUSION_COEFF(s) =
            fuller_diffusion_coefficient(d.SET_DIFFUSION_REF_T(s), L.P, d.SET_PAIR_MOL_WEIGHTS(1, s),
                                         d.SET_PAIR_MOL_WEIGHTS(2, s), d.SET_PAIR_DIFFUSION_VOLUMES(1, s),
                                         d.SET_PAIR_DIFFUSION_VOLUMES(2, s));
    return is_given(d.SET_DIFFUSION_COEFF(s));
}

// The gas-side mass-transfer factor of every point of the range, from the vapour's properties
// and the coefficient carried to the point's temperature.
void mass_transfer_factors(Core& c, const LevelRange& L, STREAM_COMPONENT_DEFINITIONS& d) {
    const int64_t s = L.s;
    const double Tref = d.SET_DIFFUSION_REF_T(s);
    const double M2 = d.SET_PAIR_MOL_WEIGHTS(2, s);
    for (int64_t i = L.IB; i <= L.ID; ++i) {
        const VapourState g = vapour_at(c, L.n, L.T(i), L.P, true);
        const double Di = d.SET_DIFFUSION_COEFF(s) * std::pow(L.T(i) / Tref, 1.75);
        double factor = 0.0;
        // A point without vapour properties has no mass-transfer factor to give.
        if (g.rho > 0.0 && g.cp > 0.0 && g.k > 0.0)
            factor = M2 * L.P / (R * L.T(i) * g.rho * g.cp) * std::pow(g.rho * g.cp * Di / g.k, 0.66666);
        d.LEVEL_MASS_TRANSFER_FACTOR(i, s) = factor;
    }
}

}  // namespace

void COMPLETE_LEVEL_PHASE_DATA(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t set, PACKAGE_STATUS& status) {
    const LevelRange L = level_range(c, set);
    STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    double Z = 1.0;
    const double M = stream_mol_weight_and_compressibility(c, context, L, Z, status);
    const bool unreliable = complete_two_phase_points(c, L, M, Z);
    complete_dew_point(L, M);
    if (unreliable && d.SET_DIFFUSION_METHOD(L.s) != 0) warn(c, context, 22, L.n, L.P, {}, status);

    const int64_t listed = std::min(L.lv.LEVEL_COMPONENT_COUNT(L.s), PACKAGE_COMPONENTS);
    const bool from_components = L.lv.LEVEL_HAS_COMPONENTS(L.s) > 0 && listed >= 1;
    const PresentComponents present = from_components ? present_components(L, listed) : PresentComponents{};
    const int64_t code = from_components ? diffusion_pair_from_components(L, d, present)
                                         : diffusion_pair_from_curve(c, context, L, d, status);
    if (!diffusion_method_and_coefficient(L, d, code, from_components ? present.count : listed)) return;
    mass_transfer_factors(c, L, d);
}

}  // namespace wymo
