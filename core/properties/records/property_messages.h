#pragma once
// The property package's messages: numbered errors ("*** ERROR Pn") and warnings ("** WARNING
// Pn"), the notes on failed points of one pressure level, and the package notes (banner, end
// lines, notes on stream data sets). Every package operation reports through PROPERTY_MESSAGE,
// which routes the message to the run's check-message list, counts it in the caller's status
// and writes its text to the context's report units.
#include <cstdint>
#include <span>
#include <string_view>

#include "core/base/fixed_text.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"

namespace wymo {

struct Core;

inline constexpr int64_t PROPERTY_ERROR = 1;
inline constexpr int64_t PROPERTY_WARNING = 2;
inline constexpr int64_t PROPERTY_POINT_NOTES = 3;    // failed points of one pressure level
inline constexpr int64_t PROPERTY_PACKAGE_NOTE = 4;   // banner, end lines, data-set notes

// Error P36: a two-phase set of a stream whose phase split at the set pressure could not be
// decided (I1 the stream, R1 the pressure in Pa, IV1 the set).
inline constexpr int64_t PHASE_UNDECIDED_ERROR = 36;
// Warning P58: a bubble (IV2 = 1) or dew (IV2 = 2) point of a set found beyond the set's
// temperatures and put where the phase test's walk ends, RV1 (K), the feed still splitting there
// (I1 the stream, R1 the pressure in Pa, IV1 the set).
inline constexpr int64_t BOUNDARY_AT_REACH_WARNING = 58;
inline constexpr int64_t BOUNDARY_BUBBLE = 1, BOUNDARY_DEW = 2;
// Warning P59: bubble and dew searches of a set that both converged, at RV1 and RV2 (K), whose
// split the phase test did not find: the set is laid out as one phase (I1 the stream, R1 the
// pressure in Pa, IV1 the set).
inline constexpr int64_t SPLIT_OVERRULED_WARNING = 59;

// Raises one property message.
//   kind 1 error, 2 warning: number is the P number; I1, R1, name, IV1-IV3, RV1-RV2 its values.
//   kind 3: number the bubble-point index, I1 the dew-point index, R1 the level's pressure (Pa),
//           N the number of points, IV(i) non-zero for each failed point, RV(i) its temperature
//           (K). Each failed point gives P61 (the bubble point), P62 (the dew point) or P63.
//   kind 4: number the note 1-6 (1 banner with N = 12 configuration values in IV, 2 successful
//           end, 3 end with fatal errors, 4 and 5 T-h-x code notes, 6 flow note).
// Routing: when PACKAGE_MESSAGE_ROUTING is 1 the message also goes to the check-message list
// (codes 801-835); a message the list counts as an error or warning is counted there only, and
// those with a code of their own (P18, P51-P54 errors; P16-P24, P38, P52-P55, P57 warnings)
// are then not written, nor are their frame lines. Otherwise errors and warnings are counted
// here; kind 3 counts one warning per failed point in any case; kind 4 counts nothing.
// On the first unit a package note 1-6 reserves its lines before its text is known, so one whose
// text comes out empty (note 4 with a T-h-x code other than 3-5) still takes them.
// Values are printed in the context's unit set (an unknown set code prints as SI); a value too
// wide for its field prints as asterisks. Values the arrays do not hold read as 0. A unit that
// is not open is passed over.
void PROPERTY_MESSAGE(Core& c,
                      PROPERTY_REPORT_CONTEXT& context,  // in/out: units, page state, unit set
                      int64_t kind,                      // in: 1-4
                      int64_t number,                    // in: P number, bubble index or note
                      int64_t I1,                        // in: first integer (or the dew index)
                      double R1,                         // in: first real, SI (or the pressure, Pa)
                      std::string_view name,             // in: text of 5 characters
                      int64_t N,                         // in: points (kind 3), values (note 1)
                      std::span<const int64_t> IV,       // in: IV1, IV2, ...
                      std::span<const double> RV,        // in: RV1, RV2, ... (SI)
                      PACKAGE_STATUS& status);           // in/out

}  // namespace wymo
