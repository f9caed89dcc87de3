#pragma once
// The section check of where the x-side performance comes from: per tube type the user data (two
// points or a curve, in the form its data-format code names) or scaling factors on the built-in
// correlations; the preset x-side coefficient; the face velocity and bundle pressure drop that
// some simulations solve for; the inlet humidity of humid air with its saturation limit; and the
// radiating gas fractions when gas radiation is to be calculated.
//
// Besides CHECKED_INPUT it sets the x-side radiation flag in UARINL (the sixth word after TTARIU),
// which the tube-side heat-load set-up reads.
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"

namespace wymo {

struct Core;

// The largest humidity ratio the input may give (kg water per kg dry air). It also stands for the
// saturation humidity ratio when the inlet air is at or above the boiling point of water at the
// inlet pressure: no humidity within this limit saturates it.
inline constexpr double HUMIDITY_RATIO_LIMIT = 0.8;

// Ratio of the molar masses of water and air as the humidity checks write it.
inline constexpr double WATER_AIR_MASS_RATIO = 0.622;

// Check code of the refusal of a data-format code (line 250 field 3 and its tube-type fields) that
// gives user data in no form the calculation reads: the host receives message 8112, an error,
// with the code given.
inline constexpr int64_t CHECK_DATA_FORMAT_REFUSED = 112;
// Check code of the warning that a data-format code rates with its user data read only in part
// (left aside, or with a flow parameter of 0 unconverted): the host receives message 8115, with the
// code given.
inline constexpr int64_t CHECK_DATA_FORMAT_IN_PART = 115;
// Check codes of the warnings on a heat-transfer scaling factor (line 256 field 6) given beside a
// data-format code other than 5: on the older road it replaces the user's heat-transfer data with
// the built-in correlation scaled by it (message 8117); on the default road it is not used (8118).
// Each carries the factor.
inline constexpr int64_t CHECK_SCALING_REPLACES_USER_DATA = 117;
inline constexpr int64_t CHECK_SCALING_NOT_USED = 118;

// Fills CHK_USER_CORRELATIONS(1-13, 1..tube types), CHK_XSIDE(3, 7, 9-16) and
// CHK_OPTION_CODES(14, 23). Reads the calculation options, tube types and fin types, and the
// x-side inlet state that earlier section checks left in CHECKED_INPUT. Every finding is a check
// entry counted in `counters`; nothing stops the check.
void CHECK_PROPERTY_SOURCE_ITEMS(Core& c,
                                 CHECK_COUNTERS& counters);  // in/out

}  // namespace wymo
