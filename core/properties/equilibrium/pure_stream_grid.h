#pragma once
// Grid temperatures of a set that bends sharply across its range: a stream above its critical
// pressure (points crowded about the specific-heat peak) and a component alone on its databank's
// own equation near its critical pressure, whose points lie by the enthalpy's bend on that
// equation. SETUP_STREAM_TEMPERATURE_GRID lays its grid through them.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

// Of a component's critical pressure: below it a component alone on its own equation, and a
// near-pure feed on its main component's, takes the general layout (see own_split_grid).
inline constexpr double SPLIT_BEND_FROM = 0.7;

struct Core;
struct StreamSetModel;

// n grid temperatures T(1..n) from `lower` to `upper` of a set above its critical pressure,
// closer together about the pseudo-critical temperature; z the feed by component number. A
// mixture whose table the databank gives (`from_databank`) lays them next to its critical point
// by the bend of the databank's own enthalpy; a component alone on its own equation (`model`, the
// set's at P) lays them about that equation's peak.
void one_phase_grid(Core& c, const StreamSetModel& model, int64_t first, int64_t last, int64_t n, double P,
                    double lower, double upper, ArrayRef<const double> z, ArrayRef<double> T, bool from_databank);

// The share of a mixture's one-phase grid laid by the bend of the databank's method 3 enthalpy
// (one_phase_grid), for the feed z at P: all of it with the feed's reduced pressure (P over the
// mole-fraction mean of its components' critical pressures) within 0.2 of 1, where the specific
// heat peaks sharply, none beyond 0.3, a smooth blend between; 0 where no component has a
// critical pressure.
double near_critical_bend_share(const Core& c, int64_t first, int64_t last, ArrayRef<const double> z, double P);

// n grid temperatures T(1..n) of component j alone on its databank's own equation at P near its
// critical pressure Pc (Tc its critical temperature), its saturation temperature Ts inside the
// bounds: the bubble point at ib, the dew point at id = ib + 1, both at Ts. False (T untouched)
// where the general layout stands.
bool own_split_grid(Core& c, int64_t j, int64_t n, double Ts, double Tc, double P, double Pc, double lower,
                    double upper, int64_t& ib, int64_t& id, ArrayRef<double> T);

// n grid temperatures of a near-pure feed (the set's model: its main component on its databank's
// own equation, the line and critical point the model holds for it, at the model's pressure), its
// bubble point Tb and dew point Td a narrow split: the grid its main component alone lays about
// its saturation temperature, the liquid's points moved to end at Tb (index ib) and the vapour's
// to start at Td (index id = ib + 1). False (T untouched) where that component alone has the
// general layout.
bool near_pure_split_grid(Core& c, const StreamSetModel& model, int64_t n, double Tb, double Td, double lower,
                          double upper, int64_t& ib, int64_t& id, ArrayRef<double> T);
// The liquid's points 1..ib and the vapour's id..n of a near-pure feed's split too wide for the
// grid above, where that grid stands, laid by the general layout on its n points (its bubble
// point Tb at ib, its dew point Td at id, the bounds at 1 and n; the model's main share the main
// component's share of the feed): moved toward the places that grid's sides hold on every point of the table,
// stretched or shrunk to their counts, wholly for a trace of up to 0.1 % or a split up to 0.1 K
// wide and going over to the general layout's places by 0.2 % and 0.2 K. The general layout's
// vapour points lie at equal steps above the dew point, one straight segment over the bend a
// near-pure vapour has there near its main component's critical pressure, where that grid's points
// follow the bend. T untouched where that grid is not laid. Returns the share the moved places
// took (0 where T is untouched).
double near_pure_wide_split_sides(Core& c, const StreamSetModel& model, int64_t n, double Tb, double Td, double lower,
                                  double upper, int64_t ib, int64_t id, ArrayRef<double> T);

}  // namespace wymo
