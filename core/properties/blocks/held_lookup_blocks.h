#pragma once
// What a caller of the property look-up may hold from one look-up to the next.
#include "core/base/held.h"

namespace wymo {

// The natural logarithms of two neighbouring viscosities of a liquid table.
struct ViscosityLogs {
    double ln_lower, ln_upper;
};

// The logarithms of the two neighbouring viscosities (Pa s) of a liquid table that a look-up last
// read, held for the next under the two table values: the look-ups of a step, and the steps after
// it, mostly fall between the same two points.
using HeldViscosityLogs = Held<ViscosityLogs, double, double>;

}  // namespace wymo
