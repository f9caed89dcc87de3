#pragma once
// The x-side installation of a unit with fans, settled once at the start of every main
// calculation: the fan (sized by the fan selection, or a given diameter checked against the bay
// and the plenum), the fan area and its ratio to the face area, the default ground clearance and
// plenum depth, and the x-side pressure-change components that depend on the inlet state alone.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// Fan arrangement words (JTPFAQ) of the x-side routines.
inline constexpr int64_t FORCED_DRAUGHT = 1;
inline constexpr int64_t INDUCED_DRAUGHT = 2;
inline constexpr int64_t NO_FANS_DRAUGHT = 3;

// Pi as the x-side routines take it.
inline constexpr double XSIDE_PI = 3.14159;

// Forced draught: components 1 ground clearance, 2 fan guard, 3 fan inlet, 4 fan supports and
// 6 plenum, velocities 1 to 7; induced draught: components 1 and 10 (louvres), velocities 1 and
// 10. Writes ACFAFQ, ACRTPQ, the bay width SEARCH_BAY_WIDTH, JFSELW and, when the fans are to be
// selected, GDXDIU and GDXDOU; may replace DIFAEQ, NFABYQ, DHUNCQ and DHPNAQ and set JFGIVQ to 1.
// Does nothing without fans. Every message it raises is counted: returns IERFTL, 2 unless a
// message with a stopping action word was raised (1).
int64_t XSIDE_INSTALLATION_SETUP(Core& c,
                                 double GDARI,           // in: x-side inlet density, kg/m3
                                 double GFARF,           // in: x-side flow per fan, kg/s
                                 FArray<double, 13>& PDARX,  // in/out: the x-side components, Pa
                                 int64_t IERFTL);

// The width of a bay (m) holding bundles of the given width side by side, each with its side
// frames; an A- or V-frame holds half of them on each side; a bay shared by several services
// has the width given for it. The rating's bay width, and the one a design proposal reports.
double installed_bay_width(const Core& c, double bundle_width, int64_t bundles_per_bay);

// The louvre loss coefficient of the louvre type JTPLVQ: 0 without louvres, the angle form of
// the types 1 to 4, the given coefficient PKLVIQ for type 5 and above. A louvre angle of 90
// degrees or more is the input checks' to refuse (CoreError).
double louvre_loss_coefficient(const Core& c);

}  // namespace wymo
