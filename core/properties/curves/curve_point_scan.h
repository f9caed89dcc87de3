#pragma once
// Completion of one property column of an input table: every point of the table that has no
// value gets one interpolated in temperature between its neighbours that have values (or
// extrapolated from the end pair), held within a plausible band of those values.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

// Interpolation forms.
inline constexpr int64_t SCAN_LINEAR = 0;
inline constexpr int64_t SCAN_LINEAR_IN_T_PLUS_100 = 1;  // V (T + 100) linear: vapour densities
inline constexpr int64_t SCAN_LOGARITHMIC = 2;           // ln V linear: viscosities

// Over the points with a use mark other than 0, the supports are those whose value is given
// (IS_GIVEN) and whose temperature lies at least 0.001 from the previous support's (the first
// compared with 0). When there is at least one support and a marked point without a value, each
// such point gets the only support's value, or the value of the form between the supports that
// bracket it (the first or last pair beyond the ends), then held within [r x smallest, 1.4 x
// largest support] (r = 0.05 for clamp kind 1, else 0.5), raised to at least 1.9 for clamp kind 2
// when the smallest support is at least 1.9, and held within the bounds that are given. Given
// values never change. Form 1 divides by T + 100 (the temperatures in the table's own units); at
// T = -100 the point takes the linear form instead.
void SCAN_CURVE_POINTS(int64_t n,                         // in: points, at most 24
                       ArrayRef<const int64_t> use,       // in: use mark per point, 0 not used
                       int64_t form,                      // in: SCAN_*
                       ArrayRef<const double> X,          // in: temperatures
                       ArrayRef<double> V,                // in/out: values
                       int64_t& filled,                   // out: points filled
                       int64_t clamp_kind,                // in: 0, 1 or 2
                       double upper,                      // in: upper bound, the marker for none
                       double lower);                     // in: lower bound, the marker for none

}  // namespace wymo
