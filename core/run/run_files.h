#pragma once
// The file side of a run: the program identity and heading texts, the run files named from the
// input deck with the message-file header, the property package's two files, the close-down with
// its banners, the copy of the property log, and the engine reset.
//
// Run files are named from the input deck by replacing its last character with the file's
// letter. A derived name that is the input deck itself (a deck named "CASE.DAT" gives the
// terminal report "CASE.DAT") is refused: the input deck is never opened for writing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"
#include "core/run/run_blocks.h"

namespace wymo {

struct Core;

// {year, month, day, program kind, six zeros}.
using IdentityRecord = FArray<int64_t, 10>;
// {run kind (1 import, 2 check, 3 execute), 0, engine address, run mode}.
using RunContext = FArray<int64_t, 4>;

// The longest input name that run files are named from: a longer one may have been cut to its
// 255-character field, and names derived from a cut path land in the wrong place.
inline constexpr std::size_t LONGEST_INPUT_NAME = 253;

// A check and a calculation read the deck of this name in the run folder, and name their run
// files from it: the longest run folder leaves it room within the longest input name.
inline constexpr std::string_view RUN_DECK_NAME = "FNAME.WYI";
inline constexpr std::size_t LONGEST_RUN_FOLDER = LONGEST_INPUT_NAME - RUN_DECK_NAME.size();
static_assert(LONGEST_RUN_FOLDER == 244);

// Units of the run files.
inline constexpr int64_t UNIT_CONSOLE = 6;
inline constexpr int64_t UNIT_RUN_FILE_F = 12;
inline constexpr int64_t UNIT_MONITOR = 14;
inline constexpr int64_t UNIT_INPUT_DECK = 15;
inline constexpr int64_t UNIT_LINE_PRINTER = 16;
inline constexpr int64_t UNIT_TERMINAL = 17;
inline constexpr int64_t UNIT_PROPERTY_ERRORS = 18;
inline constexpr int64_t UNIT_RUN_FILE_V = 19;
inline constexpr int64_t UNIT_MESSAGES = 23;
inline constexpr int64_t UNIT_PROPERTY_OUTPUT = 31;
inline constexpr int64_t UNIT_PROPERTY_LOG = 32;
inline constexpr int64_t UNIT_STEP_RESULTS = 61;

// Letters of the run files in the order they are opened: monitor, line-printer report, terminal
// report, V, F, C (step results), message file.
inline constexpr std::array<char, 7> RUN_FILE_LETTERS{'M', 'L', 'T', 'V', 'F', 'C', 'E'};
// The property package's output file takes this letter.
inline constexpr char PROPERTY_OUTPUT_LETTER = 'P';

inline constexpr std::string_view PROGRAM_TITLE = "CROSSFLOW HEAT EXCHANGER SIMULATION PROGRAM";
inline constexpr std::string_view PROGRAM_CODE_WORD = "WYMO";

// The program's version, status letter, code word, title and identity record.
void SET_PROGRAM_IDENTITY(double& version,          // out: 21.0
                          FixedText<1>& status,     // out: "T"
                          FixedText<6>& code_word,  // out: "WYMO"
                          FixedText<60>& title,     // out
                          IdentityRecord& identity);  // out: {2007, 10, 1, 1, 0...}

// Sets the unit numbers of QDVICE, opens the run files named from the input deck and writes the
// message-file header. A file that cannot be opened does not stop the run: it goes on record with
// the files not written in full, which the run's end sends to the host.
void OPEN_RUN_FILES(Core& c, const RunContext& context);

// Opens the unit on the file for reading and writing and proves it writable with one blank
// record, then rewinds so that the run's first record replaces it. A file that cannot be opened
// or written is tried once more with the process id before the extension (FNAME4711.WYE); when
// that fails too, the file goes on the unit table's record of files not written, with the
// system's reason.
void OPEN_FILE_READWRITE(Core& c,
                         int64_t unit,                  // in
                         std::string_view name,         // in: up to 255 characters
                         std::string_view file_status,  // in: "UNKNOWN", "OLD", ...
                         int64_t& iostat);              // out: 0 on success

// The property package's output file (unit 31) and log (unit 32). Action 1 opens, -2 clears the
// slots, any other closes; selector 0 both files, 1 the output file only, 2 the log only.
void PROPERTY_DATABANK_FILES(Core& c, int64_t action, int64_t selector, int64_t, int64_t);

// How a run ended, as its closing banners say it.
enum class RunEnd { finished, stopped, failed };

// The closing banner of a run's report: the line-printer form ("+ ---- PROGRAM FINISHED NORMALLY
// ----", 120 columns) or the terminal form (80 columns; the failed one has a blank line before
// it). One text for the engine's reports and for a host that rewrites a kept report's end.
std::vector<std::string> closing_banner_lines(RunEnd end, bool line_printer);

// The closing banners and monitor line, then every unit of the run closed.
void END_RUN(Core& c, const IdentityRecord& identity, int64_t run_status, const RunContext& context);

// Sends the host one monitor line (KEY_FILE_NOT_WRITTEN) for each file of the run that could not
// be written in full, "name: reason", and empties the record. Once at the end of every run, before
// its final line.
void report_files_not_written(Core& c);

// Appends the property log's lines to the unit (nothing for a unit of 0 or less).
void COPY_PROPERTY_LOG(Core& c, int64_t unit);

}  // namespace wymo
