#pragma once
// The stream composition results of a case: for each stream, at its inlet and its outlet state,
// the composition of the whole stream and of each phase as mole and mass fractions, and the flow
// of each component in each phase. The tables live in STREAM_COMPOSITION_RESULTS, which the
// engine reads in place when it hands the results to the host.
//
// Rows of a table (value 0 the phase share, values 1..NC the component fractions; in the flow
// tables both multiplied by the row's flow): 1-5 mole basis, 6-10 mass basis, each the whole
// stream, the liquid, the vapour, the second liquid and both liquids together. Rows 4, 5, 9 and
// 10 are filled only when a second liquid is present.
#include <cstdint>

#include "core/base/farray.h"
#include "core/properties/equilibrium/stream_vle.h"

namespace wymo {

struct Core;

inline constexpr double PHASE_PRESENT = 1.0e-6;  // a phase share above this counts as present
inline constexpr int64_t STREAM_STATE_WORDS = 8;  // inlet P, T, h, x then outlet P, T, h, x

// The phase split of a stream at one state, as the property package returns it.
struct StreamStateSplit {
    SlotVector x1{}, y{}, x2{};   // component mole fractions of the liquid, vapour, second liquid
    PhaseTriple shares{};         // phase mole shares y1, y2, y3
    PhaseTriple mol_weights{};    // phase molecular weights M1, M2, M3
    double second_liquid = 0.0;   // mass share A of the second liquid
    double quality = 0.0;         // vapour mass quality x of the state
    int64_t components = 0;       // NC
};

// The ten rows of one state: fractions and flows, value 0..50 of rows 1..10.
using CompositionRows = FArrayB<double, Dim<0, 50>, Dim<1, 10>>;

// Fills the rows of one state from its split and the stream's own vectors (mass fractions,
// molecular weights and mole fractions of components 1..NC) for a stream of the given mass flow
// (kg/s). Rows that do not apply keep what the caller put in them. NC must be at least 1.
void COMPOSITION_ROWS_AT_STATE(StreamStateSplit split,          // in
                               ArrayRef<const double> mass,      // in: NC values
                               ArrayRef<const double> mol_weights,  // in: NC values
                               ArrayRef<const double> mole,      // in: NC values
                               double flow,                      // in: kg/s
                               CompositionRows& fractions,       // in/out
                               CompositionRows& flows);          // in/out

// The composition tables of streams 1..count (at most 20) from their mass flows (kg/s) and
// states: stream s's inlet state is states(8 (s - 1) + 1..4) and its outlet state the next four
// words, each pressure (Pa), temperature (K), enthalpy (J/kg) and vapour mass quality. A stream
// without components, or whose component-data code is not 1, keeps the marker in every row.
void STREAM_RESULTS(Core& c,
                    int64_t count,                  // in
                    ArrayRef<const double> flows,   // in: count values
                    ArrayRef<const double> states);  // in: 8 count values

}  // namespace wymo
