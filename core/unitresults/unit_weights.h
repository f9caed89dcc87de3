#pragma once
// Metal weights of one bundle (headers, nozzles with flanges, tubes with U-bends and fins, side
// frames and supports), the bundle and the unit empty and full of water, and the metal and
// inside volumes of the result arrays. SI: m, m3, kg/m3, kg.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// Reads the geometry blocks and writes WEIGHT. A density of 0 (1e-5 or less) with a material
// number is looked up at 298.15 K and written back into GDEXMQ, so a later case keeps it; with
// material number 0 it stays as given and the parts of that material weigh 0.
void UNIT_WEIGHTS(Core& c);

// The nozzle wall (mm) of a bore (mm) from the two pipe tables: bores up to 127 mm in the small
// table, larger ones in the large table; the wall of the nearer table bore (the upper one at the
// midpoint), the first wall below the first bore and the last above the last.
double NOZZLE_WALL_MM(double bore_mm);

// The flange pressure class at the design pressure (Pa) and temperature (K): at least 150, and
// the 300 class only where the class-150 line does not hold it.
double FLANGE_CLASS(double design_pressure, double design_temperature);

// The metal volume (m3) of a flange of the class for a bore d (m).
double FLANGE_VOLUME(double flange_class, double d);

// The two nozzle wall tables: bores and walls in mm.
struct NozzleWallTable {
    int64_t rows;
    double bore[11];
    double wall[11];
};
inline constexpr NozzleWallTable SMALL_BORE_WALLS{
    11,
    {11.7, 15.6, 20.7, 29.5, 34.0, 42.8, 54.0, 66.6, 87.3, 109.5, 131.8},
    {4.78, 5.56, 6.35, 6.35, 7.14, 8.74, 9.52, 11.13, 13.49, 15.88, 18.26}};
inline constexpr NozzleWallTable LARGE_BORE_WALLS{
    10,
    {122.3, 146.4, 193.7, 242.8, 289.0, 317.5, 363.5, 409.6, 455.6, 547.7, 0},
    {9.52, 10.97, 12.7, 15.09, 17.47, 19.05, 21.44, 23.82, 26.19, 30.96, 0}};

}  // namespace wymo
