#pragma once
// Weight, shop hours and material cost of a rectangular header box and of a flat plate drilled
// for the tubes, and the feed rates of the two hole operations behind their hole times. Inches,
// pounds, hours and the currency of the standard cost data, which must be in memory.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

inline constexpr int64_t FEED_CLASSES = 12;

// Feed lines of one material class and hole operation: the speed break (the speed is compared
// with 12 x break) and (slope, intercept) of the feed per revolution for d <= 1 in below and
// above the break, then d > 1 in below and above.
struct FeedLines {
    double speed_break;
    double line[4][2];
};
extern const FeedLines HOLE_FEED_TABLES[2][FEED_CLASSES];

// Feed rates f1, f2 (in/min) and feeds per revolution r1, r2 (in) of the two hole operations for
// material class c and hole diameter d (in), from the machining speeds of "N_STDMTL" (words
// 20 + c and 40 + c). A class above 12 reads as 12, one below 1 as 1.
void PIECEWISE_COST_RATE(int64_t c_class,
                         const FArray<float, 2000>& machining,
                         double d,
                         double& f1, double& f2, double& r1, double& r2);

// A header box of header type `header_type` (plug holes timed for type 3 only) from material
// index `material` under `standard`: four side plates (two L x D, two W x D) of thickness t and
// one L x W plate of thickness tp, N holes of diameter d. No material, or no positive price even
// for index 1: all three outputs 0.
void BOX_ELEMENT_COST(Core& c, int64_t header_type, int64_t material, int64_t standard, double L, double D,
                      double W, double t, double tp, int64_t N, double d,
                      double& weight, double& hours, double& material_cost);

// A flat plate L x W x t drilled for N tubes of outside diameter d.
void PLATE_ELEMENT_COST(Core& c, int64_t material, int64_t standard, double L, double W, double t, int64_t N,
                        double d, double& weight, double& hours, double& material_cost);

}  // namespace wymo
