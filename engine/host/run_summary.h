#pragma once
// The one line with which `wymo run` sums up a calculated case for its user: duty, outlet
// temperatures and pressure losses, taken from the named results the host received and printed
// as the brief output prints them in the first output unit set, then the brief output's status.
//
//   duty 581.250 kW; outlet 50.0 C tube side, 41.5 C x-side; pressure loss 0.350 bar tube side,
//   0.0015 bar x-side; RUN SUCCESSFUL - WITH  0 WARNING(S)
#include <cstdint>
#include <string>
#include <string_view>

namespace wymo {

class ScalarMap;

// The status text of the brief output: run status 1 "RESULTS SUSPECT - SEE WARNING MESSAGES",
// 2 "RUN SUCCESSFUL - WITH XX WARNING(S)" with the warning count in place of XX (two columns),
// anything else blank. Trailing blanks removed.
std::string summary_status_text(int64_t run_status, int64_t warnings);

// The summary line from the results HtLdTotalTS, TempOutTS, TempOutOT, PresDropCalcTS and
// PresDropCalcOT (and the pitches TubePitFR and TubePitRD, which choose the width of the
// tube-side loss as on the sheet) in the unit set given (1 SI, 2 British, any other metric). A
// result that did not arrive prints "-".
std::string run_summary_line(const ScalarMap& results, int64_t unit_set, std::string_view status);

}  // namespace wymo
