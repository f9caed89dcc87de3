#pragma once
// The section check of the process data of both streams: the pressures and allowed pressure drops,
// the x-side inlet pressure (given absolute, or a gauge pressure at an altitude), the heat duty,
// the flows, the four end temperatures and the tube-side qualities, and for each stream that needs
// property tables the temperature range, the number of property points, the pressure levels and
// the pressure of each level.
//
// Whether a flow or an end temperature is required depends on what the calculation solves for
// and on whether either side's heat load is already fixed by the input: a quantity that the
// calculation finds, or that the heat balance gives, is optional. The check reads the calculation
// type, the simulation option, both applications and the side roles from CHECKED_INPUT, as the
// calculation option check left them.
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"

namespace wymo {

struct Core;

// The lowest absolute x-side inlet pressure the calculation accepts, Pa: the absolute minimum of
// a given inlet pressure, and the least that a gauge pressure at an altitude may come to.
inline constexpr double LOWEST_XSIDE_INLET_PRESSURE = 100.0;
// The highest altitude accepted, m. The atmosphere fit below holds within 0.02 % to 5 km (the
// normal limit) and is 6.5 % low at 11 km, the top of the troposphere; above that it falls away
// from the atmosphere, to nothing at about 16.7 km.
inline constexpr double HIGHEST_ALTITUDE = 11000.0;

// The pressure of the standard atmosphere at an altitude (m above sea level), Pa, by the cubic fit
// used when the x-side pressure is given as a gauge pressure at an altitude (item 280.5 = 1).
double atmospheric_pressure(double altitude);

// Fills CHK_STREAM_ENDS (pressures, temperatures, qualities), CHK_TUBESIDE(1-4), CHK_XSIDE(1, 4,
// 8), CHK_LIMITS(6), CHK_OPTION_CODES(15), CHK_PROPERTY_RANGES(4-10, s) and CHK_STREAM_CODES(1-4,
// 7, s), s = 1 and, for an x-side of another gas, 2; and the stream's five reference pressures of
// the exchange block. May count message 640. Every finding is a check entry counted in `counters`;
// nothing stops the check.
void CHECK_PROCESS_ITEMS(Core& c,
                         CHECK_COUNTERS& counters);  // in/out

}  // namespace wymo
