#pragma once
// The user friction and heat-transfer curves of the step correlations: up to 20 curves, each a
// run of points in three shared point tables (natural logarithms of the Reynolds number, the
// Fanning friction factor and the Colburn factor j), and the curve each side uses now. Curve
// slot n holds, in its four code words, the curve's kind, its form, its first point and its last
// point; the first and last point count in the point tables taken as one run of 320 points, curve
// slot n's own column starting at point 16 (n - 1) + 1.
//
// The input preparation writes the tube-side performance curve into slot 1 (kind 1, form 2,
// first point 1, last point the number of points) and selects it; the insert performance adds a
// curve of 16 points per insert type after the highest curve in use.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

inline constexpr int64_t USER_CURVES = 20;
inline constexpr int64_t USER_CURVE_POINTS = 16;  // points of one curve's column

struct USER_CURVE_SELECT {
    FArray<int64_t, USER_CURVES> UCKNDQ{};  // kind of the curve
    FArray<int64_t, USER_CURVES> UCKN2Q{};  // form of the curve
    FArray<int64_t, USER_CURVES> UCFRSQ{};  // first point
    FArray<int64_t, USER_CURVES> UCLASQ{};  // last point
    int64_t NUCTSQ = 0;                     // current tube-side curve, 0 none
    int64_t XSIDE_CURVE_SET = 0;       // current x-side curve, 0 none
    // Point first, curve second.
    FArray<double, USER_CURVE_POINTS, USER_CURVES> UCLREQ{};  // ln Reynolds number
    FArray<double, USER_CURVE_POINTS, USER_CURVES> UCLFFQ{};  // ln friction factor
    FArray<double, USER_CURVE_POINTS, USER_CURVES> UCLCJQ{};  // ln Colburn factor
};

}  // namespace wymo
