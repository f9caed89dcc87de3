#pragma once
// The one entry of the calculation core. The engine class calls it once for each import, check or
// execute call; one call is one run: the run's folders and identity, an empty message store, the
// run files and the property files, the input phase of its run kind, the messages to the host,
// the close-down and, for an import or an execution, one final status line.
#include <cstdint>
#include <string_view>

#include "core/base/farray.h"
#include "core/results/result_callback.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_files.h"
#include "include/wymo/host_monitor.h"

namespace wymo {

struct Core;

// Run kinds, word 1 of the context record.
inline constexpr int64_t RUN_KIND_IMPORT = 1;
inline constexpr int64_t RUN_KIND_CHECK = 2;
inline constexpr int64_t RUN_KIND_CALCULATE = RUN_KIND_EXECUTE;  // the result callback's own word

// The general program check refuses a run kind that is not known with MSG_RUN_KIND_NOT_AVAILABLE,
// recorded at once as an error with the run kind as its first integer; the run ends with a fatal
// error. A count of tubes, rows, steps or series steps of 0 where the case set-up divides by it
// is MSG_CASE_COUNT_ZERO.

// Monitor keys and texts of the main routine, each sent at its full fixed length. The keys and
// texts a host tells the outcome by (the input failed, the verdict) are the host monitor's.
inline constexpr std::string_view TEXT_INPUT_FAILED = "-- fatal error detected in input data   ";
inline constexpr std::string_view KEY_BALANCE_FAILED = "WY2";
inline constexpr std::string_view TEXT_BALANCE_FAILED = "-- fatal error detected in calculations  ";
inline constexpr std::string_view KEY_CALCULATION_FAILED = "WY3";
inline constexpr std::string_view KEY_UNIT_RESULTS_FAILED = "WY4";
inline constexpr std::string_view TEXT_CALCULATION_FAILED = "-- fatal error detected in calculations ";
// A design search that ends on a proposal it did not take into its candidate table (the tube-side
// pressure ran out, a velocity or the drop factor broke its limit, or its calculation failed on
// the pressure) fails with MSG_DESIGN_SEARCH_ENDED_ON_REJECTED, recorded directly as an error: the
// blocks hold that proposal's results, not a design, so the run fails instead of reporting them.
inline constexpr std::string_view KEY_OUTPUT_FAILED = "WY5";
inline constexpr std::string_view TEXT_OUTPUT_FAILED = "-- fatal error detected in output       ";

// Run kind 3 from the case set-up on, on the blocks that the input phase filled: the heat balance
// and approach check, the calculation of the case (or the design search, or the swept search
// with its rerun), the unit results and the candidate table. Returns true when the output phase
// follows, false after a fatal error (run_status 1, its monitor line sent).
bool EXECUTE_CASE(Core& c,
                  int64_t& run_status,             // in/out: 2 on entry; 1 after a fatal error
                  FArray<double, 6, 67>& DTGM);    // in/out: the run's geometry deck array

// Texts are passed whole, their trailing blanks not counting. Folder texts end in '/'. Returns
// logical true (-1) always; the outcome reaches the host as monitor lines and messages.
int64_t RUN_ENGINE(Core& c,
                   int64_t& output_level,                 // in/out: raised to 2 by the identity
                   const RunContext& context,             // in: run kind, 0, engine, run mode
                   std::string_view input_deck_path,      // in: the deck; run files are named from it
                   std::string_view engine_folder,        // in: the engine's folder, no trailing '/'
                   std::string_view temp_folder,          // in: folder of run and temporary files
                   std::string_view temp_folder_again,    // in: kept, read by nothing
                   std::string_view stream_bank_path,     // in
                   std::string_view component_bank_path,  // in
                   std::string_view temp_folder_copy,     // in: kept, read by nothing
                   int64_t naming_mode,                   // in: 3 run files named from the deck
                   int64_t& out_word_1,                   // out: 0 after an import or execution
                   int64_t& out_word_2);                  // out: the same

}  // namespace wymo
