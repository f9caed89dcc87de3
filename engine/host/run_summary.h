#pragma once
// The one line with which `wymo run` sums up a calculated case for its user: duty, outlet
// temperatures and the tube-side loss as the brief output prints them in the first output unit
// set, the x-side loss (Pa in SI), the bare and extended areas, the fan shaft power of the unit
// and its weight to three significant figures, then the brief output's status.
//
//   duty 581.250 kW (x-side heated); outlet 50.0 C tube side, 41.5 C x-side; pressure loss 0.350 bar tube side,
//   150 Pa x-side; area 301 m2 bare, 6550 m2 extended; fan shaft power 30.1 kW (unit, summer);
//   weight 9870 kg empty, 10500 kg full; RUN SUCCESSFUL
#include <cstdint>
#include <string>
#include <string_view>

namespace wymo {

class ScalarMap;

// The status text of the brief output: run status 1 "RESULTS SUSPECT - SEE WARNING MESSAGES",
// 2 "RUN SUCCESSFUL - WITH XX WARNING(S)" with the warning count in place of XX (two columns),
// anything else blank. Trailing blanks removed.
std::string summary_status_text(int64_t run_status, int64_t warnings);

// The same status without the warning count (the listing counts what it lists): "RUN
// SUCCESSFUL", "RESULTS SUSPECT - SEE WARNING MESSAGES", or empty.
std::string summary_status_word(int64_t run_status);

// The summary line from the results HtLdTotalTS, TempOutTS, TempOutOT, PresDropCalcTS,
// PresDropCalcOT, EffSurfTotalBare, EffSurfTotal, BrakePowerSummer (a fan's) times NumFans,
// WtUnitEmpty and WtUnitFull (and the pitches TubePitFR and TubePitRD, which choose the width of
// the tube-side loss as on the sheet) in the unit set given (1 SI, 2 British, any other metric).
// A result that did not arrive prints "-". The duty is a magnitude, followed by the side it
// heats: "(x-side heated)" when the tube side gives heat (HtLdTotalTS above 0), "(tube side
// heated)" when it takes heat (a chilled-water coil cooling air).
std::string run_summary_line(const ScalarMap& results, int64_t unit_set, std::string_view status);

}  // namespace wymo
