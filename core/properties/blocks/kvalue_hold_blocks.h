#pragma once
// What the K-values hold from one evaluation to the next.
#include <cstdint>

#include "core/base/held.h"

namespace wymo {

// The near-pure go-over at full weight at one pressure for a main component with an equation of
// its own (see kvalues.cpp): the shift of its ln K and the equation's critical point.
struct OwnLineShift {
    bool own = false;    // the component has an equation of its own
    double shift = 0.0;  // of ln K; 0 where the go-over does not act at the pressure
    double Tc = 0.0;     // K
    double Pc = 0.0;     // Pa
};

// Held under the component's number, data source and bank code, its listed Tc, Pc and acentric
// factor and the pressure: all that the SRK equation of the component alone and its equation's
// line read. A few pressures: a stream's levels and its outlet are asked in turn.
using HeldOwnLineShifts = HeldSlots<4, OwnLineShift, int64_t, int64_t, int64_t, double, double, double, double>;

struct KVALUE_HOLDS {
    HeldOwnLineShifts own_line_shifts{};
};

}  // namespace wymo
