#pragma once
// Grid temperatures of a set that bends sharply across its range: a stream above its critical
// pressure (points crowded about the specific-heat peak) and a component alone on its databank's
// own equation near its critical pressure, whose points lie by the enthalpy's bend on that
// equation. SETUP_STREAM_TEMPERATURE_GRID lays its grid through them.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;
struct StreamSetModel;

// n grid temperatures T(1..n) from `lower` to `upper` of a set above its critical pressure,
// closer together about the pseudo-critical temperature; z the feed by component number. A
// mixture whose table the databank gives (`from_databank`) lays them next to its critical point
// by the bend of the databank's own enthalpy; a component alone on its own equation (`model`, the
// set's at P) lays them about that equation's peak.
void one_phase_grid(Core& c, const StreamSetModel& model, int64_t first, int64_t last, int64_t n, double P,
                    double lower, double upper, ArrayRef<const double> z, ArrayRef<double> T, bool from_databank);

// n grid temperatures T(1..n) of component j alone on its databank's own equation at P near its
// critical pressure Pc (Tc its critical temperature), its saturation temperature Ts inside the
// bounds: the bubble point at ib, the dew point at id = ib + 1, both at Ts. False (T untouched)
// where the general layout stands.
bool own_split_grid(Core& c, int64_t j, int64_t n, double Ts, double Tc, double P, double Pc, double lower,
                    double upper, int64_t& ib, int64_t& id, ArrayRef<double> T);

// n grid temperatures of a near-pure feed whose main component j is on its databank's own
// equation (Tc its critical temperature), its bubble point Tb and dew point Td a narrow split: the
// grid its main component alone lays about its saturation temperature at P, the liquid's points
// moved to end at Tb (index ib) and the vapour's to start at Td (index id = ib + 1). False (T
// untouched) where that component alone has the general layout.
bool near_pure_split_grid(Core& c, int64_t j, int64_t n, double Tb, double Td, double Tc, double P, double lower,
                          double upper, int64_t& ib, int64_t& id, ArrayRef<double> T);

}  // namespace wymo
