#pragma once
// Completion of a two-phase level after its curve and phase arrays are in place: the stream's
// molecular weight and the vapour compressibility at the dew point, the phase molecular weights
// and vapour fraction over the two-phase range where the input or the generation left them
// unset, and what the condensation of a vapour with incondensable gas needs: the incondensable
// fraction, the molecular weights and Fuller diffusion volumes of an incondensable/condensable
// pair (from the component data, or estimated from the shape of the curve), the pair's
// diffusion coefficient by Fuller's relation and a gas-side mass-transfer factor per point.
// Warnings P21 (compressibility or molecular weight out of the expected range), P22 (estimated
// molecular weights unreliable) and P23 (estimated pair unreliable) are counted in the status.
#include <cstdint>

#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

struct Core;

inline constexpr double FULLER_CONSTANT = 1.01325e-7;  // D in m2/s with P in bar, M in kg/kmol

// Fuller's binary diffusion coefficient (m2/s) of a gas pair at T and P:
//   D = 1.01325e-7 T^1.75 sqrt(1/M1 + 1/M2) / (P_bar (V1^(1/3) + V2^(1/3))^2)
double fuller_diffusion_coefficient(double T,    // in: K
                                    double P,    // in: Pa
                                    double M1,   // in: kg/kmol
                                    double M2,   // in: kg/kmol
                                    double V1,   // in: diffusion volume
                                    double V2);  // in: diffusion volume

// The set's level table has a two-phase range that COMPLETE_LEVEL_PHASE_DATA can fill: a stream,
// and a bubble-point index below the dew-point index within the curve. A set whose vapour
// fractions never rise from liquid to vapour between two points has none.
bool LEVEL_HAS_TWO_PHASE_RANGE(const Core& c, int64_t set);

// The check entry of a two-phase set without that range: an error of the set's stream, with
// the set's pressure.
inline constexpr int64_t CHECK_NO_TWO_PHASE_RANGE = 820;

void COMPLETE_LEVEL_PHASE_DATA(Core& c,
                               PROPERTY_REPORT_CONTEXT& context,  // in/out: for the warnings
                               int64_t set,                       // in: 1..40, a two-phase set
                               PACKAGE_STATUS& status);           // in/out

}  // namespace wymo
