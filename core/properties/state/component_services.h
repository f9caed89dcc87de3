#pragma once
// Questions about the components of the property package's streams, and the resets of the
// component-curve store that the reading of the property input makes before it fills the store.
//
// A stream's components are read in two places: the package's own compositions (a consecutive
// range of package components per stream, with their constants) and the gathered input in the
// component-curve store (up to 50 component slots per stream, with the fractions, molecular weights
// and incondensable flags as the input gave them). The fraction questions prefer the store; the
// per-set questions read the stream's data sets.
//
// Where the store's words live in COMPONENT_CURVE_STORE: the stream's component count is
// INPUT_COMPONENT_COUNT, the count of each component vector (code 1 to 12) is
// COMPONENT_CONSTANT_COUNTS, the checked component records of streams 1 and 2 are
// CHECKED_COMPONENT_CONSTANTS, the stream's curve status word (0 no component curves, 1 present,
// 2 present and flagged by the checks) is PHASE_COMPOSITIONS_GIVEN, and the two per-set words of
// the stream's first store set are THX_BOUNDARY_FOUND.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// Codes of STREAM_COMPOSITION_QUANTITY. Per stream 1..n unless said otherwise; "int" results go
// to the integer array, the others to the real array.
inline constexpr int64_t QUANTITY_FLAG_WORD = 1;             // int: the stream's surface-tension flag
inline constexpr int64_t QUANTITY_INCONDENSABLE = 2;         // mass fraction of incondensables (-2 mole)
inline constexpr int64_t QUANTITY_WATER = 3;                 // mass fraction of water (-3 mole)
inline constexpr int64_t QUANTITY_PHASE_INDICATOR = 4;       // int: first set 0 liquid, 1 vapour, 2 two-phase; -1 no set
inline constexpr int64_t QUANTITY_RANGE_CHECK = 5;           // int: minus the curve points, plus range overruns
inline constexpr int64_t QUANTITY_TEMPERATURE_RANGE = 6;     // one stream: lowest and highest set temperature, K
inline constexpr int64_t QUANTITY_SET_PRESSURES = 7;         // one stream: first and last set pressure, Pa
inline constexpr int64_t QUANTITY_STREAM_TYPE = 8;           // int: stream type code of the first set
inline constexpr int64_t QUANTITY_CARBON_DIOXIDE = 9;        // mass fraction of CO2 (-9 mole)
inline constexpr int64_t QUANTITY_INCONDENSABLE_MW = 10;     // mean molecular weight of the incondensables
inline constexpr int64_t QUANTITY_DIFFUSION = 11;            // diffusion coefficient, m2/s (-11 its reference T)
inline constexpr int64_t QUANTITY_DIFFUSION_GROUP = 12;      // G D / M (-12 the incondensable fraction G)

// One quantity per stream, or for codes 6 and 7 two values of the one stream given. The results
// hold at least n entries (two for codes 6 and 7); for code 5 reals(1) and reals(2) carry the
// temperature range in (K). Codes 2, -2, 3, -3 and 10 come from the component-curve store when it
// holds components of any of the streams. An unknown code returns without a result. n above 20,
// or a stream outside 1..20 for codes 6 and 7, is a program error (CoreError).
void STREAM_COMPOSITION_QUANTITY(Core& c,
                                 int64_t code,                // in
                                 int64_t n,                   // in: streams 1..n
                                 int64_t stream,              // in: codes 6 and 7
                                 ArrayRef<int64_t> integers,  // out
                                 ArrayRef<double> reals);     // in (code 5) / out

// The package components of stream 1..20 that take part in its physics: from the first to the
// last of its listed components that has a fraction. A component listed with no share (a zero
// fraction, or one the reading refused) stays listed for the reports and messages, but a stream
// whose other components are all it holds is that stream: a single component with a fraction is
// that component alone, on its own equation where it has one. A stream with no fraction at all
// answers its listed range. A stream outside 1..20 is a program error (CoreError).
struct ComponentRange {
    int64_t first = 0;
    int64_t last = 0;
};
ComponentRange PRESENT_COMPONENT_RANGE(const Core& c, int64_t stream);

// Codes 4 and 8 of STREAM_COMPOSITION_QUANTITY for one stream 1..20: the phase code of its first
// set (-1 without sets) and its stream type code (0 without sets).
int64_t STREAM_PHASE_INDICATOR(const Core& c, int64_t stream);
int64_t STREAM_TYPE_CODE(const Core& c, int64_t stream);

// The store's answer to codes 2, -2, 3, -3 and 10 of STREAM_COMPOSITION_QUANTITY, and 11 (a
// per-stream code from the two words of the stream's first store set) and 12 (the curve status
// word), for streams 1..n, each evaluated on its own. count returns the number of streams without
// components in the store; their results are 0, except for codes 11 and 12.
void SUM_FLAGGED_COMPONENT_CURVES(const Core& c,
                                  int64_t code,             // in
                                  int64_t n,                // in: 0..20
                                  ArrayRef<double> results,  // out: n values
                                  int64_t& count);          // out

// Component slots 1..n of one stream's vector in the store: code 0 the incondensable flags (as
// reals), 1 the mass fractions, 2 the molecular weights, 7 the mole fractions, any other code k
// (3..12) constant k of the slot's checked record, which the store keeps for streams 1 and 2 only
// (the marker for other streams). mismatch is 1 when the store's count of the vector (for code 0
// that of code 1) differs from the stream's component count, else 0.
void GET_STREAM_COMPONENT_VECTOR(const Core& c,
                                 int64_t stream,           // in: 1..20
                                 int64_t code,             // in: 0..12
                                 int64_t n,                // in: 0..50
                                 ArrayRef<double> values,  // out: n values
                                 int64_t& mismatch);       // out

// The six diffusivity work arrays from the stream's checked component records: constants 3, 4, 8,
// 9 and 10, and 1000 times constant 11 (cm3/mol from m3/kmol; a missing constant 11 stays the
// marker). A stream without records (other than 1 and 2) leaves every array at the marker.
void COPY_DIFFUSIVITY_COMPONENT_DATA(Core& c,
                                     int64_t stream);  // in: 1..20

// Normalised mass and mole fractions of n components from given mass (basis 1) or mole (any
// other basis) fractions; a molecular weight below 1 is taken as 1 and, with more than one
// component, raises the flag. Fractions that are not given stay the marker (counted in the sums
// at that size). When no fraction exceeds 1e-10 both outputs are copies of the input.
void NORMALISE_FRACTIONS(int64_t basis,                       // in: 1 mass, else mole
                         int64_t n,                           // in
                         ArrayRef<const double> fractions,    // in: n values
                         ArrayRef<const double> mol_weights,  // in: n values, kg/kmol
                         ArrayRef<double> mass,               // out: n values
                         ArrayRef<double> mole,               // out: n values
                         int64_t& flag);                      // out: 1 a molecular weight below 1

// Every integer of the component-curve store to 0, every real to the marker.
void CLEAR_COMPONENT_CURVE_STORE(Core& c);
// The diffusivity work arrays and pair cache to the marker.
void CLEAR_DIFFUSIVITY_WORK(Core& c);
// The four stream result curve tables to the marker, their phase flags and counts to 0.
void CLEAR_STREAM_CURVE_TABLES(Core& c);

}  // namespace wymo
