#pragma once
// The case's message reports besides the stored messages: the run-status banner and the list of
// calculation events in the message file, and the boxed banner page of the terminal report.
#include <cstdint>
#include <string_view>

namespace wymo {

struct Core;

// Status lines of the run-status banner, 46 characters each.
inline constexpr std::string_view BANNER_SUSPECT = "*** RESULTS SUSPECT - SEE WARNING MESSAGES ***";
inline constexpr std::string_view BANNER_SUCCESS = "***             RUN SUCCESSFUL             ***";
// A run stopped through the host's stop word: its results are those of an unfinished calculation.
inline constexpr std::string_view BANNER_STOPPED = "***       RUN STOPPED BEFORE ITS END       ***";
static_assert(BANNER_STOPPED.size() == BANNER_SUCCESS.size());
// A run that a fatal error ended: the messages that follow say why.
inline constexpr std::string_view BANNER_FATAL = "***     RUN ENDED WITH A FATAL ERROR       ***";
static_assert(BANNER_FATAL.size() == BANNER_SUCCESS.size());

// Writes to the message file MWARNQ an empty record, 46 "*", the status line, 46 "*" and an
// empty record, each printed line after one blank. The status: ended with a fatal error when
// run_status is 1 (the run's status word: 2 success), stopped when the run's stop was decided so,
// suspect when JWARNQ is 1 (the flush found 5003, 3507 or one of 3502-3506), else success, naming the
// warnings recorded in the run (a two-digit field, "**" above 99) when there are any.
void write_run_status_banner(Core& c, int64_t run_status);

// The brief output (MSUM1Q) of a run that ended with a fatal error: it has no summary to give, so
// it says that the run failed and why: every error entry of the run's message store, then
// `failure` (a failure that escaped the calculation, with its message number) when given. Written
// after anything the run put there before, so that it is the file's last word; nothing when the
// brief output is not open.
inline constexpr std::string_view FAILED_BRIEF_OUTPUT_HEADING = "THE RUN ENDED WITH A FATAL ERROR; NO SUMMARY. THE ERRORS:";
void write_failed_brief_output(Core& c, std::string_view failure);

// Modes of WRITE_MESSAGE_SUMMARY.
inline constexpr int64_t SUMMARY_PLAIN = 1;  // the plain list to the plain unit
inline constexpr int64_t SUMMARY_PAGED = 2;  // the paged list with its package heading to the package unit
inline constexpr int64_t SUMMARY_BOTH = 3;

// Lists every calculation event counted in the case, in number order: two empty records, then
//   " MESSAGE NUMBER:" I4 "    TYPE: " A1 "    NUMBER OF OCCURENCES:" I5
// an empty record and the event's four text lines (a blank and two 37-character pieces each).
// The paged list starts with a page and three heading lines and asks room for 8 lines before each
// event (PACKAGE_PAGE_HEADER); its counters live for this call only. An event without a text
// lists a blank type and blank lines.
void WRITE_MESSAGE_SUMMARY(Core& c, int64_t plain_unit, int64_t package_unit, int64_t lines_per_page,
                           int64_t mode);

// The calculation option in words for the mode JOPTNQ (0 to 9, 27 characters); empty for a
// mode without one.
std::string_view calculation_option_text(int64_t JOPTNQ);

// Sets the kept option text from JOPTNQ (another mode keeps the last one), then, unless the
// output form is the line printer only (MWOUTQ 2) or the print level INOUTQ is not 2, writes the
// fifteen records of the boxed banner to the terminal unit MVDUSQ: program line, release, run
// date and time and the option, framed by "*" in columns 2 and 80.
void WRITE_BANNER_PAGE(Core& c);

}  // namespace wymo
