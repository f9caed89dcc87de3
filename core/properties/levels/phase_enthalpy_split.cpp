#include "core/properties/levels/phase_enthalpy_split.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/levels/level_table.h"
#include "core/properties/state/phase_properties.h"

namespace wymo {

namespace {

// Qualities below (above) these are liquid (vapour) points.
constexpr double LIQUID_BELOW_X = 1.0e-5;
constexpr double VAPOUR_ABOVE_X = 0.99999;
// A boiling range narrower than this (K) is a pure fluid's.
constexpr double PURE_FLUID_RANGE_K = 0.1;
// The excess coefficient needs a correlation of residual and x (1 - x) at least this large.
constexpr double LEAST_CORRELATION = 0.1;
// Between these qualities the rest of the residual is shared linearly between the phases;
// below all to the liquid, above all to the vapour.
constexpr double LIQUID_SHARE_X = 0.1;
constexpr double VAPOUR_SHARE_X = 0.9;
constexpr int64_t CURVE_POINTS = PACKAGE_CURVE_POINTS;

double specific_heat(Core& c, int64_t stream, int64_t phase, double T, double P) {
    const FArray<int64_t, 5> wanted{0, 1, 0, 0, 0};
    FArray<double, 5> results{};  // a stream without data for the phase leaves 0
    STREAM_PROPERTY_LOOKUP(c, stream, 0, phase, T, P, wanted.flat(), results.flat());
    return std::isfinite(results(2)) ? results(2) : 0.0;
}

}  // namespace

int64_t SPLIT_PHASE_ENTHALPIES(Core& c, int64_t stream, int64_t IB, int64_t ID, int64_t N, double P,
                               ArrayRef<const double> curve, ArrayRef<double> hL, ArrayRef<double> hV,
                               PACKAGE_STATUS& status) {
    N = std::clamp<int64_t>(N, 0, CURVE_POINTS);
    const auto T = [&](int64_t i) { return curve(i); };
    const auto h = [&](int64_t i) { return curve(CURVE_POINTS + i); };
    const auto x = [&](int64_t i) { return curve(2 * CURVE_POINTS + i); };

    bool liquid_given = false, vapour_given = false;
    for (int64_t i = 1; i <= N; ++i) {
        if (x(i) < LIQUID_BELOW_X) {
            hL(i) = h(i);
        } else if (x(i) > VAPOUR_ABOVE_X) {
            hV(i) = h(i);
        } else {
            liquid_given = liquid_given || is_given(hL(i));
            vapour_given = vapour_given || is_given(hV(i));
        }
    }
    if (IB < 1 || ID < 1 || IB > N || ID > N || ID < IB || (liquid_given && vapour_given)) return IB;

    const double hb = h(IB), hd = h(ID), Tb = T(IB), Td = T(ID);
    FArray<double, CURVE_POINTS> SL{}, SV{}, R{};
    double cpL_before = 0.0, cpV_before = 0.0;
    for (int64_t i = IB; i <= ID; ++i) {
        const double cpL = specific_heat(c, stream, PHASE_LIQUID, T(i), P);
        const double cpV = specific_heat(c, stream, PHASE_VAPOUR, T(i), P);
        if (i > IB) {
            SL(i) = SL(i - 1) + 0.5 * (cpL_before + cpL) * (T(i) - T(i - 1));
            SV(i) = SV(i - 1) + 0.5 * (cpV_before + cpV) * (T(i) - T(i - 1));
        }
        cpL_before = cpL;
        cpV_before = cpV;
        if (!liquid_given) hL(i) = hb;
        if (!vapour_given) hV(i) = hd;
    }
    if (std::abs(Td - Tb) < PURE_FLUID_RANGE_K) return IB;

    // The vapour's share of the excess over the sensible heats; without any sensible heat the
    // share says nothing, and half goes to each phase.
    const double sensible_sum = SL(ID) + SV(ID);
    double rho = sensible_sum != 0.0 ? SV(ID) / sensible_sum : 0.0;
    if (sensible_sum == 0.0 || !std::isfinite(rho)) {
        rho = 0.5;
        raise_level_table_warning(c, stream, ID, Td, P, status);
    }
    double U = 0.0, V = 0.0;
    for (int64_t i = IB; i <= ID; ++i) {
        const double q = x(i);
        const double sensible = (1.0 - q) * SL(i) + q * SV(i);
        const double base = (1.0 - q) * hb + q * (hd - SV(ID));
        R(i) = h(i) - sensible - base;
        U += R(i) * R(i);
        V += R(i) * q * (1.0 - q);
    }
    const double A = (IB + 1 < ID && std::abs(V) > LEAST_CORRELATION) ? U / V : 0.0;

    for (int64_t i = IB; i <= ID; ++i) {
        const double q = x(i), w = q * (1.0 - q);
        SL(i) += (1.0 - rho) * A * q;
        SV(i) += rho * A * (1.0 - q);
        const double C = R(i) - w * A;
        if (q <= LIQUID_SHARE_X) {
            SL(i) += C / (1.0 - q);
        } else if (q <= VAPOUR_SHARE_X) {
            const double phi = (VAPOUR_SHARE_X - q) / (VAPOUR_SHARE_X - LIQUID_SHARE_X);
            SL(i) += phi * C / (1.0 - q);
            SV(i) += (1.0 - phi) * C / q;
        } else {
            SV(i) += C / q;
        }
        // SV(ID) is still the sensible heat alone until the loop reaches the dew point.
        if (!liquid_given) hL(i) = hb + SL(i);
        if (!vapour_given) hV(i) = hd + SV(i) - SV(ID);
    }
    return IB;
}

void PREPARE_TABLE_LEVEL(Core& c, int64_t set, PACKAGE_STATUS& status) {
    if (set < 1 || set > PACKAGE_DATA_SETS)
        throw CoreError("PREPARE_TABLE_LEVEL", "set " + std::to_string(set) + " is outside 1-40");
    LEVEL_PROPERTY_TABLES& lv = c.LEVEL_PROPERTY_TABLES;
    DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    const STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    lv.LEVEL_PRESSURE(set) = d.SET_PRESSURE(set);
    for (int64_t i = 1; i <= CURVE_POINTS; ++i) lv.LEVEL_TEMPERATURE(i, set) = d.CURVE_TEMPERATURE(i, set);
    lv.LEVEL_BUBBLE_INDEX(set) = ix.CURVE_BUBBLE_INDEX(set);
    lv.LEVEL_DEW_INDEX(set) = ix.CURVE_DEW_INDEX(set);
    lv.LEVEL_POINT_COUNT(set) = ix.CURVE_POINT_COUNT(set);
    SPLIT_PHASE_ENTHALPIES(c, ix.SET_STREAM(set), ix.CURVE_BUBBLE_INDEX(set), ix.CURVE_DEW_INDEX(set),
                           ix.CURVE_POINT_COUNT(set), d.SET_PRESSURE(set),
                           ArrayRef<const double>(&d.SET_THX_CURVE(1, 1, set), 1, 3 * CURVE_POINTS),
                           ArrayRef<double>(&lv.LEVEL_LIQUID_ENTHALPY(1, set), 1, CURVE_POINTS),
                           ArrayRef<double>(&lv.LEVEL_VAPOUR_ENTHALPY(1, set), 1, CURVE_POINTS), status);
}

}  // namespace wymo
