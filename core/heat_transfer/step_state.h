#pragma once
// The state of a step before its film coefficients: the tube-side temperature, quality and
// boiling range (QTPROP), which side is hot with the hot and cold values and the starting
// coefficients at the first step of a tube (SET_HOT_COLD_SIDES), and the property vector of each
// side (QAPROP). None of them raises a message or changes the status word.
#include <cstdint>

#include "core/base/farray.h"
#include "core/heat_transfer/step_blocks.h"
#include "core/run/capacities.h"

namespace wymo {

struct Core;

// Tube-side temperature, quality and dT/dh at (PSTSL, SHTSL); for phase option 2 also the bubble
// and dew points at PSTSL, else those four are 0. The flash status is not examined.
void QTPROP(Core& c,
            double PSTSL,                                   // in: tube-side pressure, Pa
            double SHTSL,                                   // in: tube-side enthalpy, J/kg
            double& DTTSS,                                  // out: dT/dh, K kg/J
            double& SHTSB,                                  // out: bubble enthalpy, J/kg
            double& SHTSD,                                  // out: dew enthalpy, J/kg
            double& TTTSB,                                  // out: bubble temperature, K
            double& TTTSD,                                  // out: dew temperature, K
            double& TTTSL,                                  // out: tube-side temperature, K
            double& XGTSL,                                  // out: tube-side quality
            int64_t MONTR,                                  // in: monitor level
            const FArray<int64_t, MONITOR_SWITCHES>& JMNTRQ,  // in: monitor switches
            int64_t JPHTS,                                  // in: tube-side phase option
            int64_t monitor_unit,                           // in
            int64_t IERFTL);                                // in: status, for the trace only

// The arguments of SET_HOT_COLD_SIDES in its order, filled by name: the inputs by value (arrays by
// const reference), the outputs and the in-out values as references to the caller's storage.
struct HotColdSidesArgs {
    double GHARL;                 // in: x-side humidity ratio, kg/kg
    double& HTARB;                // in/out: x-side coefficient, W/(m2 K)
    double& HTTSB_vapour;         // out: vapour copy of HTTSB
    double& HTTSB_two_phase;      // out: two-phase copy of HTTSB
    double& HTTSB_liquid;         // out: liquid copy of HTTSB
    double& HTTSB;                // in/out: tube-side coefficient, W/(m2 K)
    double PSARL;                 // in: x-side pressure, Pa
    double PSTSL;                 // in: tube-side pressure, Pa
    double SHTSL;                 // in: tube-side enthalpy, J/kg
    double TTARL;                 // in: x-side temperature, K
    double TTTSL;                 // in: tube-side temperature, K
    double XGTSL;                 // in: tube-side quality
    double& GCOLD;                // out: cold-side humidity ratio
    double& GHOT;                 // out: hot-side humidity ratio
    double& HTTSI;                // in/out: two-phase tube-side coefficient
    double& PCOLD;                // out: Pa
    double& PHOT;                 // out: Pa
    double& HCOLD;                // in/out: J/kg (x-side: kept)
    double& HHOT;                 // in/out: J/kg (x-side: kept)
    double& TCOLD;                // out: K
    double& THOT;                 // out: K
    double& QUALC;                // out
    double& QUALH;                // out
    int64_t& IHOT;                // out: 1 x-side hot, 2 tube side hot
    int64_t& IPHASC;              // out: phase request of the cold side
    int64_t& IPHASH;              // out: phase request of the hot side
    int64_t& phase_state;         // out: tube side 0 liquid, 1 vapour, 2 two-phase
    FArray<int64_t, 2>& streams;  // out: stream of the hot side, of the cold side
    int64_t& JQDTS;               // out: 1 for heat direction 2, else -1
    int64_t JPHTS;                // in: tube-side phase option
    int64_t JSTHT;                // in: heat direction
    int64_t KTUSP;                // in: step
    int64_t KTUSPI;               // in: first step of the tube
};

// Which side is hot and the hot and cold values (see the table of step_blocks.h's side codes):
// the tube side when TTTSL >= TTARL, the x-side otherwise (also when either is not a number).
// At the first step of a tube (KTUSP == KTUSPI) the starting coefficients are reset.
void SET_HOT_COLD_SIDES(Core& c, const HotColdSidesArgs& a);

// The property vectors of the hot and the cold side: humid air for the x-side, the stream
// property record of the tube-side stream (full when its phase request is 2) for the tube side.
// Both vectors are cleared first.
void QAPROP(Core& c,
            double GCOLD, double GHOT,    // in: humidity ratios
            double PCOLD, double PHOT,    // in: Pa
            double HCOLD, double HHOT,    // in: J/kg
            double TCOLD, double THOT,    // in: K
            double& QUALC,                // in/out: the full record's quality
            double& QUALH,                // in/out
            const FArray<int64_t, 2>& streams,  // in
            StepPropertyVector& PROPC,    // out
            StepPropertyVector& PROPH,    // out
            int64_t IHOT,                 // in
            int64_t IPHASC,               // in
            int64_t IPHASH,               // in
            int64_t MONTR,                // in: monitor level
            int64_t& IERFTL);             // in/out: unchanged, shown in the trace

}  // namespace wymo
