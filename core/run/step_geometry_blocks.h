#pragma once
// The step geometry work area: the record through which every correlation of a step learns the
// geometry and options of the step's tube type. It is six pairs of a real vector and an integer
// vector; the correlations address its elements by vector and position, and the step heat
// transfer fills them at the start of every step. The input check resets all of it at the start
// of every run: reals to the missing-value marker, integers to 0.
#include <cstddef>
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct STEP_GEOMETRY {
    FArray<double, 25> real_vector_1{};      // copies of the tube-type values below
    FArray<int64_t, 9> integer_vector_1{};
    FArray<double, 7> real_vector_2{};       // x-side and fin-efficiency values
    FArray<int64_t, 3> integer_vector_2{};
    FArray<double, 10> real_vector_3{};      // fin geometry of the tube type
    FArray<int64_t, 4> integer_vector_3{};
    FArray<double, 10> real_vector_4{};      // tube diameters, pitches, bore
    FArray<int64_t, 2> integer_vector_4{};
    FArray<double, 3> real_vector_5{};       // twisted tape and roughness
    FArray<int64_t, 4> integer_vector_5{};
    FArray<double, 159> real_vector_6{};     // flow areas, lengths and the step's row
    FArray<int64_t, 7> integer_vector_6{};
};

inline constexpr std::size_t STEP_GEOMETRY_REALS = 25 + 7 + 10 + 10 + 3 + 159;
inline constexpr std::size_t STEP_GEOMETRY_INTEGERS = 9 + 3 + 4 + 2 + 4 + 7;
// The pairs follow one another with nothing between them.
static_assert(sizeof(STEP_GEOMETRY) == (STEP_GEOMETRY_REALS + STEP_GEOMETRY_INTEGERS) * 8);
static_assert(offsetof(STEP_GEOMETRY, integer_vector_6) == (STEP_GEOMETRY_REALS + STEP_GEOMETRY_INTEGERS - 7) * 8);

}  // namespace wymo
