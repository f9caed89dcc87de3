#include "core/properties/curves/curve_deviation.h"

#include <algorithm>
#include <cmath>

#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/state/stream_state.h"

namespace wymo {

void CHECK_CURVE_DEVIATION(Core& c, int64_t k, double lower, double upper) {
    if (k < 1 || k > PACKAGE_DATA_SETS) return;
    FArray<double, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS, 2>& dev = c.PROPERTY_PACKAGE_CONTROL.CURVE_DEVIATION;
    for (int64_t j = 1; j <= PACKAGE_CURVE_POINTS; ++j) dev(j, k, 1) = dev(j, k, 2) = 0.0;

    const int64_t s = c.STREAM_SET_INDEX.SET_STREAM(k);
    const int64_t n = std::clamp<int64_t>(c.STREAM_SET_INDEX.CURVE_POINT_COUNT(k), 0, PACKAGE_CURVE_POINTS);
    const double P = c.DATA_SET_CURVES.SET_PRESSURE(k);
    const DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    double sum_T = 0.0, sum_x = 0.0, h_min = 1.0e10, h_max = -1.0e10;
    for (int64_t j = 2; j <= n; ++j) {
        const double h0 = d.CURVE_ENTHALPY(j - 1, k);
        const double h1 = d.CURVE_ENTHALPY(j, k);
        const double step = (h1 - h0) / 4.0;
        double dT = 0.0, dx = 0.0;
        for (int q = 1; q <= 3; ++q) {
            double TA = 0.0, xA = 0.0, hA = h0 + q * step, slopeA = 0.0;
            STREAM_STATE_DIRECT(c, s, 0, FLASH_GIVEN_H, P, TA, hA, xA, slopeA);
            double TB = 0.0, xB = 0.0, hB = h0 + q * step, slopeB = 0.0;
            STREAM_FLASH(c, s, 1, FLASH_GIVEN_H, P, TB, hB, xB, slopeB);
            dT += std::abs(TB - TA);
            dx += std::abs(xB - xA);
        }
        // Three points, divided by four: the report and the warning take half of it again.
        dev(j, k, 1) = dT / 4.0;
        dev(j, k, 2) = dx / 4.0;
        if (d.CURVE_TEMPERATURE(j - 1, k) > lower - 0.1 && d.CURVE_TEMPERATURE(j, k) < upper + 0.1) {
            sum_T += dev(j, k, 1) * dev(j, k, 1) * (h1 - h0);
            sum_x += dev(j, k, 2) * dev(j, k, 2) * (h1 - h0);
            h_min = std::min(h_min, h0);
            h_max = std::max(h_max, h1);
        }
    }
    // Intervals of no enthalpy width alone in the range leave no width to weigh by: the mean is
    // then 0, not 0/0.
    const double width = h_max - h_min;
    if (width == 0.0) return;
    dev(1, k, 1) = std::sqrt(std::abs(sum_T / width));
    dev(1, k, 2) = std::sqrt(std::abs(sum_x / width));
}

}  // namespace wymo
