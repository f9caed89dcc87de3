#pragma once
// Working shapes of the direct (mode-2) intake of the property package: the work table in which
// the stream item completion merges a data set's liquid table, T-h-x curve and vapour table
// before the item checks store them in SI.
#include <cstdint>

#include "core/base/farray.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/package_setup_blocks.h"

namespace wymo {

// Rows of the merged work table (point, row); the rows between the groups stay the marker.
inline constexpr int64_t MODE2_WORK_ROWS = 27;
inline constexpr int64_t WORK_ROW_LIQUID = 1;         // 1-6 temperature, density, cp, viscosity, conductivity, surface tension
inline constexpr int64_t WORK_ROW_CURVE = 11;         // 11-13 temperature, enthalpy (or heat load), quality
inline constexpr int64_t WORK_ROW_VAPOUR = 21;        // 21-25 temperature, density (or -Z), cp, viscosity, conductivity
inline constexpr int64_t WORK_ROW_CONSISTENCY = 26;   // power-law consistency A of each liquid point
inline constexpr int64_t WORK_ROW_FLOW_INDEX = 27;    // power-law exponent n of each liquid point

using MODE2_WORK_TABLE = FArray<double, PACKAGE_TABLE_POINTS, MODE2_WORK_ROWS>;

// A caller-supplied property table of one pressure level: 24 columns of 24 points, in SI, column
// c point p at (p, c) (element 24 (c - 1) + p): 1 temperature, 2 specific enthalpy, 3 quality,
// 4-6 liquid, vapour and second-liquid phase enthalpies, 7-9 their molecular weights, 10 the
// second-liquid mass fraction, 11-15 liquid density, specific heat, viscosity, conductivity and
// surface tension, 16-20 the same of the second liquid, 21-24 vapour density, specific heat,
// viscosity and conductivity.
inline constexpr int64_t ADDED_SET_COLUMNS = 24;
using AddedSetTable = FArray<double, PACKAGE_TABLE_POINTS, ADDED_SET_COLUMNS>;

}  // namespace wymo
