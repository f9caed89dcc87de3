#pragma once
// The x-side inlet distribution over the bundle face and the x-side flows per bundle and fan.
//
// The face is a grid of NBNDI elements along the tubes by NBNDJ across the row (at most 12 x 6),
// element (I, J) named by the code 10 I + J. Sets (code, value) give the normalised mass flux
// (1 the mean) and the inlet temperature; a set covers every element up to its own in element
// order (along-major), and where sets overlap the first set in input order wins. Every tube
// position of the face (row 0 of the tube-pass map) is given its element across and its x-side
// source group; the mean inlet temperature is weighted by the mass flux. The flows give the
// bundle and the most loaded fan, and the steps of a tube at which the x-side pressure drop is
// evaluated.
//
// Every routine returns IERFTL: as it came when no message is raised; 1 when the case stops
// (3009, 3011-3014, recorded); 2 when 3070 was counted.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

inline constexpr int64_t DISTRIBUTION_SETS = 72;   // (code, value) sets of each kind
inline constexpr int64_t MAX_ELEMENTS_ACROSS = 6;  // NTUDS entries
inline constexpr int64_t SET_KIND_MASS_FLUX = 1;
inline constexpr int64_t SET_KIND_TEMPERATURE = 2;
inline constexpr double ZERO_FLOW_FLUX = 1.0e-4;   // stands for an element without flow

int64_t IRTSI(Core& c,
              ArrayRef<const double> GXARD,  // in: 72 mass-flux sets (code, flux), from element 1
              int64_t NTURM,                 // in: positions in a row
              ArrayRef<const double> TTARD,  // in: 72 temperature sets (code, K)
              ArrayRef<double> GXARI,        // out: flux grid, 72 values, (NBNDI, NBNDJ) in use
              int64_t& JIDAR,                // out: 1 a distribution in force, 2 a uniform inlet
              ArrayRef<int64_t> NTUDS,       // out: (1:6) positions of a row in each element across
              ArrayRef<int64_t> face_element,  // out: NTUPG(1:NTURM, 0, 1), element across
              ArrayRef<int64_t> face_source,   // out: NTUPG(1:NTURM, 0, 2), x-side source group
              double& TTARA,                 // in/out: preset to the unit inlet temperature; mean, K
              ArrayRef<double> TTARI,        // out: temperature grid, like GXARI, K
              int64_t JMNTR2, int64_t JMNTR6,
              int64_t JRPBN,                 // in: 1 more than one circuit
              int64_t MONTR,
              int64_t NBNDI, int64_t NBNDJ,  // in: elements along, across
              int64_t IERFTL);

// Writes one kind of sets into its grid, from the last set back to the first.
int64_t IRTSID(Core& c,
               ArrayRef<const double> sets,  // in: GXARD or TTARD
               int64_t count,                // in: sets in use (NARDG or NARDT)
               ArrayRef<double> grid,        // in/out: GXARI or TTARI
               int64_t JMNTR2, int64_t JMNTR6,
               int64_t KTYPE,                // in: 1 mass flux, 2 temperature
               int64_t MONTR, int64_t NBNDI, int64_t NBNDJ, int64_t IERFTL);

// Deals the positions of the face out to the elements across, NTUDS(J) to element J.
int64_t IRTSIG(Core& c, ArrayRef<const double> GXARI, ArrayRef<const int64_t> NTUDS, int64_t NTURM,
               ArrayRef<const double> TTARI, ArrayRef<int64_t> face_element, ArrayRef<int64_t> face_source,
               int64_t JMNTR2, int64_t JMNTR6, int64_t MONTR, int64_t NBNDI, int64_t NBNDJ, int64_t IERFTL);

int64_t IRTSCL(Core& c,
               double GFARU,                  // in: x-side mass flow of the unit, kg/s
               ArrayRef<const double> GXARI,  // in: flux grid
               int64_t NBNBY, int64_t NBNDI, int64_t NBNDJ, int64_t NBYUN,
               int64_t NFABY,                 // in: fans per bay, 0 for none
               int64_t NTUSP,                 // in: steps along a tube, 1-20
               double& GFARB,                 // out: x-side flow of one bundle, kg/s
               double& GFARF,                 // out: of one fan (the most loaded one), kg/s
               ArrayRef<int64_t> JPDCL,       // out: (1:NTUSP) pressure-drop steps
               int64_t& NBNDH, int64_t& NBNDL,  // out: along elements of the most loaded fan
               int64_t JIDAR, int64_t JMNTR2, int64_t JMNTR6, int64_t MONTR, int64_t IERFTL);

}  // namespace wymo
