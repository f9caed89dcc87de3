#include "core/properties/temperature_grid.h"

#include <algorithm>
#include <cmath>

namespace wymo {

namespace {

// Equal steps from T(lo) = TL to T(hi) = TU.
void equal_steps(int64_t lo, int64_t hi, double TL, double TU, ArrayRef<double> T) {
    if (hi < lo) return;
    T(lo) = TL;
    if (hi == lo) return;
    const double step = (TU - TL) / static_cast<double>(hi - lo);
    for (int64_t k = lo + 1; k <= hi; ++k) T(k) = T(k - 1) + step;
}

}  // namespace

void SET_PROPERTY_TEMPERATURE_RANGE(int64_t n, double lower, double upper, double Tb, double Td, double weight,
                                    int64_t& ib, int64_t& id, ArrayRef<double> T) {
    double TL = lower, TU = upper;
    if (std::abs(TL - Tb) < 1.0) TL = Tb - 1.0;
    if (std::abs(Td - TU) < 1.0) TU = Td + 1.0;
    if (std::abs(TU - TL) < 1.0) TU = TL + 1.0;
    ib = 0;
    id = 0;
    int64_t lo = 1, hi = n;
    const bool wide = std::abs(Td - Tb) > 1.0;  // bubble and dew point apart by more than 1 K
    if (Tb < TL && Tb > 1.1) {
        lo = 2;
        ib = 1;
        T(1) = Tb;
        T(2) = TL;
    }
    if (Td > TU) {
        hi = n - 1;
        id = n;
        T(n) = Td;
        T(n - 1) = TU;
    }
    if (Td < TL && Td > 1.1) {
        id = lo + (wide ? 1 : 0);
        lo = id + 1;
        T(id) = Td;
        T(lo) = TL;
        if (wide) T(id - 1) = std::max(0.5 * (Td + Tb), Td - 10.0);
    }
    if (Tb > TU) {
        ib = hi - (wide ? 1 : 0);
        hi = ib - 1;
        T(ib) = Tb;
        T(hi) = TU;
        if (ib + 1 < id) T(ib + 1) = std::min(0.5 * (Td + Tb), Tb + 10.0);
        if (id == 0) T(ib + 1) = Tb + 1.0;
    }

    const bool overlapping = TL <= Td && Tb <= TU && !(Tb < TL && Td > TU);
    if (overlapping) {
        const bool liquid_span = TL < Tb, vapour_span = Td < TU;
        const double dL = liquid_span ? Tb - TL : 0.0;
        const double dV = vapour_span ? TU - Td : 0.0;
        const double d2 = TU - TL - dL - dV;
        const double S = dL + weight * d2 + dV;
        const int64_t N = hi - lo - 3;
        int64_t b_index = ib, d_index = id;
        if (liquid_span) b_index = static_cast<int64_t>(dL * static_cast<double>(N) / S) + 2;
        if (vapour_span) d_index = hi - 1 - static_cast<int64_t>(dV * static_cast<double>(N) / S);
        if (d_index > 0 && Td - Tb < 0.1) d_index = b_index + 1;
        const int64_t a = liquid_span ? b_index : lo;
        const int64_t b = vapour_span ? d_index : hi;
        const int64_t e = vapour_span && Td - Tb > 1.0 ? 1 : 0;
        // Too few points for the placement (fewer than the bubble and dew points with a point
        // between each and its bound need) would give indices off the grid and a zero step: the
        // grid then takes equal steps instead.
        const bool room = N >= 1 && S > 0.0 && (!liquid_span || (b_index >= 2 && b_index <= n)) &&
                          (!vapour_span || (d_index >= 1 && d_index < n)) && b - a - e > 0 &&
                          (b_index <= 0 || d_index <= 0 || b_index < d_index);
        if (room) {
            ib = b_index;
            id = d_index;
            const double liquid_step = liquid_span ? dL / static_cast<double>(ib - 1) : 0.0;
            const double vapour_step = vapour_span ? dV / static_cast<double>(n - id) : 0.0;
            const double two_phase_step = d2 / static_cast<double>(b - a - e);
            T(1) = TL;
            T(n) = TU;
            if (ib > 0) T(ib) = Tb;
            if (id > 0) T(id) = Td;
            for (int64_t k = lo + 1; k <= ib - 1; ++k) T(k) = T(k - 1) + liquid_step;
            for (int64_t k = a + 1; k <= b - e - 1; ++k) T(k) = T(k - 1) + two_phase_step;
            for (int64_t k = b + 1; k <= hi; ++k) T(k) = T(k - 1) + vapour_step;
            if (id >= 2 && e == 1) T(id - 1) = Td - 0.5 * two_phase_step;
            return;
        }
    }
    equal_steps(lo, hi, TL, TU, T);
}

}  // namespace wymo
