#pragma once
// The unit texts of an output pass and the integer results and final-page texts of a case, kept
// in OUTPUT_PHASE_VALUES for the summary sheet, the detail tables and the final results sheets.
#include <cstdint>

namespace wymo {

struct Core;
struct OUTPUT_PHASE_VALUES;

// For the unit set v.KUNOP (1 SI, 2 British, 3 metric): the 25-character label CHDTU, its length
// NCHDTU and the SI-to-output multiplier DTGNV of each of the 22 reported quantities. The
// temperature multiplier is that of a difference (no offset): the writers add the offset. With
// monitor switch 24 set, the values are listed on the monitor unit.
void WRTPRP(Core& c, OUTPUT_PHASE_VALUES& v);

// Copies the counts and codes of the case into the integer results of v and turns 23 coded input
// values into the texts FPTEXT (lengths NFPTXT) printed beside them on the final page. With
// monitor switch 24 set, the codes and the translations are listed on the monitor unit.
void WRTINT(Core& c, OUTPUT_PHASE_VALUES& v);

}  // namespace wymo
