#pragma once
// The component curves of the gathered input brought into step with the finished level tables:
// the bubble and dew points that the level build added are opened in the component curves, the
// phase split and phase molecular weights are completed at every point, the components that stay
// in the vapour are flagged, and the boundary table for interpolating bubble and dew states
// between levels in ln p is built.
#include <cstdint>

#include "core/base/farray.h"
#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/records/property_messages.h"

namespace wymo {

struct Core;

// Opens a first point for the bubble point and a last point for the dew point of every
// two-phase set whose intake curve lacked them, copying the finished curve's state into them, and
// gives a stream of a single two-phase set its two boundary entries. Set 0 treats every set, a
// set number that set only (and then completes the counts of a set the intake left empty from
// the finished curve). A full curve of 26 points takes no further point: its end stays as it is.
void ADD_COMPONENT_CURVE_ENDS(Core& c,
                              PROPERTY_REPORT_CONTEXT& context,  // in: not read
                              int64_t set,                       // in: 0 all sets, else that set
                              PACKAGE_STATUS& status);           // in: not read

// Opens point `position` (1 .. count + 1) in every per-point array of the set's component curves
// and raises every index at or beyond it; the point count grows by one. Refused, changing
// nothing, when the set already holds 26 points or the position is out of range.
void INSERT_CURVE_POINT(Core& c,
                        int64_t position,  // in
                        int64_t stream,    // in: whose component count tells the arrays to move
                        int64_t set);      // in

// Moves points count .. position of one per-point array up by one place (point `position`
// keeps its value); nothing moves beyond the array's last point.
void CURVE_INSERT_SHIFT(ArrayRef<double> values,  // in/out: points from 1
                        int64_t count,            // in: points held
                        int64_t position);        // in
void CURVE_INSERT_SHIFT(ArrayRef<int64_t> values, int64_t count, int64_t position);

// Raises the index by one when it is at or beyond the position.
void CURVE_INSERT_INDEX(int64_t& index,     // in/out
                        int64_t position);  // in

// Per stream: the mixture molecular weight when not given, the phase molecular weights and
// molar phase split at every component-curve point, and the incondensable flags (1 stays in the
// vapour across the first set's two-phase range, 2 condenses) decided on the first set.
void COMPONENT_PHASE_SPLIT(Core& c);

// Per stream of several levels, all two-phase: the boundary entries of every set (bubble state,
// optional near-bubble and near-dew states where the curves are coarse near a boundary, dew
// state) with their derivatives over ln p between neighbouring levels.
void BUILD_BOUNDARY_TABLE(Core& c);

}  // namespace wymo
