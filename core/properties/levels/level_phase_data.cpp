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

void COMPLETE_LEVEL_PHASE_DATA(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t set, PACKAGE_STATUS& status) {
    if (set < 1 || set > PACKAGE_DATA_SETS)
        throw CoreError("COMPLETE_LEVEL_PHASE_DATA", "set " + std::to_string(set) + " outside 1..40");
    LEVEL_PROPERTY_TABLES& lv = c.LEVEL_PROPERTY_TABLES;
    STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    const DATA_SET_CURVES& dc = c.DATA_SET_CURVES;
    const int64_t s = set;
    const int64_t n = c.STREAM_SET_INDEX.SET_STREAM(s);
    const int64_t IB = lv.LEVEL_BUBBLE_INDEX(s), ID = lv.LEVEL_DEW_INDEX(s);
    if (!LEVEL_HAS_TWO_PHASE_RANGE(c, s))
        throw CoreError("COMPLETE_LEVEL_PHASE_DATA", "set " + std::to_string(s) + " has no two-phase range");
    const double P = lv.LEVEL_PRESSURE(s);
    auto T = [&](int64_t i) { return lv.LEVEL_TEMPERATURE(i, s); };
    auto x = [&](int64_t i) { return dc.CURVE_QUALITY(i, s); };
    auto MV = [&](int64_t i) -> double& { return lv.LEVEL_VAPOUR_MOL_WEIGHT(i, s); };
    auto ML = [&](int64_t i) -> double& { return lv.LEVEL_LIQUID_MOL_WEIGHT(i, s); };
    auto v = [&](int64_t i) -> double& { return lv.LEVEL_VAPOUR_FRACTION(i, s); };
    const double Td = T(ID), Tb = T(IB);

    double& M_stream = c.STREAM_SET_INDEX.STREAM_MOL_WEIGHT(n);
    const double rho_d = vapour_at(c, n, Td, P, false).rho;
    if (M_stream < 0.1) M_stream = is_given(MV(ID)) ? MV(ID) : R * Td * rho_d / P;
    const double M = M_stream;
    // Without a vapour density the compressibility cannot be formed: taken as an ideal gas.
    double Z = rho_d > 0.0 ? P * M / (R * Td * rho_d) : 1.0;
    if (Z < 0.5 || Z > 1.3 || M < 1.9 || M > 1000.0) {
        const double values[] = {Z, M};
        warn(c, context, 21, n, P, values, status);
    }

    bool unreliable = false;
    double Lb = 0.0;
    for (int64_t i = ID - 1; i >= IB; --i) {
        if (!is_given(MV(i))) {
            const double rho = vapour_at(c, n, T(i), P, false).rho;
            double mv = Z * R * T(i) * rho / P;
            Lb = M / ((1000.0 / M) * (1.0 - x(i)) + 1.0);
            const double Ub = M / std::max(x(i), 1.0e-4);
            if (mv > Ub || mv < Lb) unreliable = true;
            MV(i) = std::max(Lb, std::min(mv, Ub));
        }
        if (!is_given(v(i))) {
            double vi = M > 0.0 ? x(i) * MV(i) / M : x(i);
            if (vi > 0.99999) {
                MV(i) /= vi;
                Z /= vi;
                vi = 0.99999;
                unreliable = true;
            }
            v(i) = vi;
        }
        if (!is_given(ML(i))) {
            const double w = std::min(v(i), 0.999999);
            const double ML0 = M * std::min(100.0, (1.0 - w * MV(i) / M) / (1.0 - w));
            ML(i) = std::max({2.0, Lb, std::min(ML0, 1000.0)});
            if (std::abs(ML(i) - ML0) > 0.1) unreliable = true;
        }
    }
    v(ID) = 1.0;
    MV(ID) = M;
    if (!is_given(ML(ID))) {
        ML(ID) = ML(ID - 1);
        if (ID >= IB + 2) {
            const double dv = v(ID - 1) - v(ID - 2);
            if (dv > 1.0e-5 && ML(ID - 1) > 1.0e-5) {
                const double g = (ML(ID - 1) - ML(ID - 2)) / dv;
                ML(ID) = ML(ID - 1) * std::min(1.2, std::max(0.8, 1.0 + g * (1.0 - v(ID - 1)) / ML(ID - 1)));
            }
        }
    }
    if (unreliable && d.SET_DIFFUSION_METHOD(s) != 0) warn(c, context, 22, n, P, {}, status);

    auto pair_M = [&](int64_t member) -> double& { return d.SET_PAIR_MOL_WEIGHTS(member, s); };
    auto pair_V = [&](int64_t member) -> double& { return d.SET_PAIR_DIFFUSION_VOLUMES(member, s); };
    const int64_t NC = std::min(lv.LEVEL_COMPONENT_COUNT(s), PACKAGE_COMPONENTS);
    int64_t code = 0;
    bool coefficient_wanted = true;
    if (lv.LEVEL_HAS_COMPONENTS(s) > 0 && NC >= 1) {
        FArray<double, PACKAGE_COMPONENTS> K{};
        auto data = [&](int64_t value, int64_t k) -> double& { return lv.LEVEL_COMPONENT_DATA(value, k, s); };
        auto y_at = [&](int64_t k, int64_t i) { return lv.LEVEL_VAPOUR_COMPOSITION(k, i, s); };
        double S = 0.0;
        for (int64_t k = 1; k <= NC; ++k) {
            const double yk = std::max(y_at(k, ID), 1.0e-6);
            K(k) = lv.LEVEL_LIQUID_COMPOSITION(k, ID, s) / yk;
            if (K(k) < 0.1) S += yk;
            if (!is_given(data(6, k))) diffusion_volume(nearest_integer(data(1, k)), data(2, k), data(6, k));
        }
        if (NC == 1) {
            S = 0.0;
            pair_M(1) = pair_M(2) = data(2, 1);
            pair_V(1) = pair_V(2) = data(6, 1);
        } else if (NC == 2) {
            const int64_t a = K(2) < K(1) ? 2 : 1, b = 3 - a;
            S = y_at(a, ID);
            pair_M(1) = data(2, a);
            pair_V(1) = data(6, a);
            pair_M(2) = data(2, b);
            pair_V(2) = data(6, b);
        } else {
            const double threshold = S < 1.0e-4 ? 0.5 : 0.1;
            S = 0.0;
            for (int64_t k = 1; k <= NC; ++k)
                if (K(k) < threshold) S += y_at(k, ID);
            d.SET_INCONDENSABLE_FRACTION(s) = S;
            if (S < 1.0e-10) {
                code = -2;
                coefficient_wanted = false;
            } else {
                double sums[4] = {0.0, 0.0, 0.0, 0.0};  // incondensable V, M; condensable V, M
                for (int64_t j = IB; j <= ID; ++j) {
                    double wi = 0.0, vi = 0.0, mi = 0.0, wc = 0.0, vc = 0.0, mc = 0.0;
                    for (int64_t k = 1; k <= NC; ++k) {
                        if (K(k) < threshold) {
                            const double weight = y_at(k, j);
                            wi += weight;
                            vi += weight * data(6, k);
                            mi += weight * data(2, k);
                        } else {
                            const double weight = y_at(k, std::max(j, IB + 1)) + 1.0e-6;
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
        }
        if (coefficient_wanted) d.SET_INCONDENSABLE_FRACTION(s) = std::min(S, v(IB + 1));
    } else {
        // The pair estimated from the shape of the curve: a mixture with an incondensable gas
        // condenses slowly at first and fast towards the dew point.
        int64_t flag = 0;
        double fraction = 0.0;
        bool estimated = false;
        if (lv.LEVEL_BUBBLE_ADDED(s) == 2 && IB + 2 < ID && Td - Tb > 0.1) {
            auto Tc = [&](int64_t i) { return dc.CURVE_TEMPERATURE(i, s); };
            const double s1 = (Tc(IB + 2) - Tc(IB + 1)) / std::max(x(IB + 2) - x(IB + 1), 1.0e-6);
            const double s2 = (Tc(IB + 3) - Tc(IB + 2)) / std::max(x(IB + 3) - x(IB + 2), 1.0e-6);
            const double g2 = (x(ID) - x(ID - 1)) / std::max(Tc(ID) - Tc(ID - 1), 1.0e-4);
            const double divisor = 3.0 * s1 - s2;
            const double f0 = divisor != 0.0 && g2 != 0.0 ? 2.0 / divisor / g2 : 1.0;
            if (f0 < 0.75) {
                estimated = true;
                const double f = std::min(f0, 0.99);
                double q = 1.0 - f;
                if (f > 0.1) flag = 1;
                if (v(IB + 1) > 0.999) flag = 2;
                const double H = std::min(v(IB + 1), 0.999);
                const double I = MV(IB + 1), J = MV(ID);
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
            pair_M(1) = pair_M(2) = MV(IB + 1);
        }
        d.SET_INCONDENSABLE_FRACTION(s) = fraction;
        if (flag != 0 && d.SET_DIFFUSION_METHOD(s) != 0) warn(c, context, 23, n, P, {}, status);
        const int64_t type_code = -d.SET_DIFFUSION_TYPE(s);
        auto pair_volumes = [&](int64_t set_of) {
            const double f = d.SET_INCONDENSABLE_FRACTION(set_of);
            double m1 = d.SET_PAIR_MOL_WEIGHTS(1, set_of), m2 = d.SET_PAIR_MOL_WEIGHTS(2, set_of);
            diffusion_volume(f > 0.8 ? type_code : 0, m1, d.SET_PAIR_DIFFUSION_VOLUMES(1, set_of));
            diffusion_volume(f < 0.2 ? type_code : 0, m2, d.SET_PAIR_DIFFUSION_VOLUMES(2, set_of));
        };
        pair_volumes(s);
        const int64_t before = s - 1;
        if (before >= 1 && c.STREAM_SET_INDEX.SET_STREAM(before) == n) {
            double smallest = std::min(d.SET_INCONDENSABLE_FRACTION(s), d.SET_INCONDENSABLE_FRACTION(before));
            const bool two_before = before - 1 >= 1 && c.STREAM_SET_INDEX.SET_STREAM(before - 1) == n;
            if (two_before) smallest = std::min(smallest, d.SET_INCONDENSABLE_FRACTION(before - 1));
            d.SET_INCONDENSABLE_FRACTION(s) = d.SET_INCONDENSABLE_FRACTION(before) = smallest;
            if (two_before) d.SET_INCONDENSABLE_FRACTION(before - 1) = smallest;
            for (int64_t member = 1; member <= 2; ++member) {
                const double mean = 0.5 * (d.SET_PAIR_MOL_WEIGHTS(member, s) + d.SET_PAIR_MOL_WEIGHTS(member, before));
                d.SET_PAIR_MOL_WEIGHTS(member, s) = d.SET_PAIR_MOL_WEIGHTS(member, before) = mean;
            }
            pair_volumes(s);
            for (int64_t member = 1; member <= 2; ++member)
                d.SET_PAIR_DIFFUSION_VOLUMES(member, before) = d.SET_PAIR_DIFFUSION_VOLUMES(member, s);
        }
        code = 4;
    }

    if (!is_given(d.SET_DIFFUSION_REF_T(s))) d.SET_DIFFUSION_REF_T(s) = Td;
    const bool coefficient_given = is_given(d.SET_DIFFUSION_COEFF(s));
    if (coefficient_given) {
        code = 1;
    } else if (code == 0) {
        if (NC == 2) code = 2;
        if (NC > 2) code = 3;
    }
    if (d.SET_DIFFUSION_METHOD(s) == -1) d.SET_DIFFUSION_METHOD(s) = code;
    const double Tref = d.SET_DIFFUSION_REF_T(s);
    if (code > 0 && !coefficient_given)
        d.SET_DIFFUSION_COEFF(s) = fuller_diffusion_coefficient(Tref, P, pair_M(1), pair_M(2), pair_V(1), pair_V(2));
    if (!is_given(d.SET_DIFFUSION_COEFF(s))) return;
    const double M2 = pair_M(2);
    for (int64_t i = IB; i <= ID; ++i) {
        const VapourState g = vapour_at(c, n, T(i), P, true);
        const double Di = d.SET_DIFFUSION_COEFF(s) * std::pow(T(i) / Tref, 1.75);
        double factor = 0.0;
        // A point without vapour properties has no mass-transfer factor to give.
        if (g.rho > 0.0 && g.cp > 0.0 && g.k > 0.0)
            factor = M2 * P / (R * T(i) * g.rho * g.cp) * std::pow(g.rho * g.cp * Di / g.k, 0.66666);
        d.LEVEL_MASS_TRANSFER_FACTOR(i, s) = factor;
    }
}

}  // namespace wymo
