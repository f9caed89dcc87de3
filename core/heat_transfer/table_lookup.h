#pragma once
// Interpolation in a table of reals on a rectangular grid of up to seven dimensions: the first
// dimension varies fastest, so with sizes n_1 .. n_d the value at the indices (i_1 .. i_d) is
// element 1 + sum (i_k - 1) s_k, s_1 = 1, s_k = s_(k-1) n_(k-1). Per dimension an order (0 the
// lower node, 1 linear) and an option word (bit 0 set: continue the end slope beyond the axis;
// clear: hold the end value). Works in fixed storage: at most 30 points per axis and 2^7 corner
// combinations.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

inline constexpr int64_t LOOKUP_DIMENSIONS = 7;
inline constexpr int64_t VCSZMX = 30;  // points per axis
// A flag that only the look-up's refusal of an over-long axis writes.
inline constexpr int64_t LOOKUP_REFUSED = -2;

using LookupInts = FArray<int64_t, LOOKUP_DIMENSIONS>;
using LookupReals = FArray<double, LOOKUP_DIMENSIONS>;

// The interpolated value. A point outside an axis of order 1 sets that dimension's flag to -1;
// flags are never cleared here. All seven sizes take part in the limit check (the caller sets
// those beyond d to 0): a size above 30 writes two console lines and returns 0 with every flag
// at -2, reading no axis and no table value.
double LOOKUP(Core& c,
              ArrayRef<const double> table,  // in: the grid values
              int64_t d,                     // in: dimensions, 1 to 7
              const LookupInts& orders,      // in
              const LookupReals& point,      // in
              const LookupInts& sizes,       // in
              ArrayRef<const double> axis_1, ArrayRef<const double> axis_2, ArrayRef<const double> axis_3,
              ArrayRef<const double> axis_4, ArrayRef<const double> axis_5, ArrayRef<const double> axis_6,
              ArrayRef<const double> axis_7,  // in: strictly ascending, from 1
              const LookupInts& options,      // in
              LookupInts& flags);             // in/out

// The one or two nodes of an axis that carry x, and their weights. An order above 1 writes two
// console lines and works as order 1.
void INTRP1(Core& c,
            int64_t order,                   // in
            double x,                        // in
            int64_t n,                       // in: points of the axis
            ArrayRef<const double> vector,   // in: the axis, from 1
            int64_t option,                  // in: bit 0 set, extrapolate
            int64_t& m,                      // out: 1 or 2 nodes
            FArray<int64_t, 2>& indices,     // out
            int64_t& flag,                   // in/out: -1 outside the axis (order 1)
            FArray<double, 2>& weights);     // out

// The bracketing nodes of x in V_1 < .. < V_n: lower 0 below the axis, upper 0 above it, both the
// node's index on a node (within 1e-6 of an interval).
void BRACKET_IN_VECTOR(double x, int64_t n, ArrayRef<const double> V,
                       int64_t& upper,   // out
                       int64_t& lower);  // out

}  // namespace wymo
