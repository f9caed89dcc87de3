#pragma once
// The line-printer report that `wymo run` keeps for its user: the import's pages (input listing),
// the calculation's pages, then pages of the host's own that close the report: every message of
// the run as listed (number, meaning, item, values), one count of what is listed, the design
// search's candidate table, the summary and the verdict. The runs' own closing banners ("PROGRAM
// FINISHED NORMALLY" or "PROGRAM CLOSED DOWN FOLLOWING A FATAL ERROR") are taken out of the
// middle: only the last run's banner stands, as the report's last line.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/run/run_files.h"

namespace wymo {

// How many of each kind of message a listing holds, read from the listed lines themselves
// ("error 8002 ...", "warning 619 ...", "note 8105 ...", "warning: line 110 ..."):
// - errors: every line listed as an error;
// - engine warnings: warnings of the calculation and of the engine's own checks (numbers 21 to
//   7999);
// - input-check findings: warnings and notes of the input check (8000 and up, not the package's);
// - package findings: the property package's and the component databank's (8831 to 8833);
// - deck-reading warnings: fields, lines and block names of the deck that could not be read as
//   written (the deck reader's 1 to 20, and the host's own without a number);
// - notes: the other notes.
// Every listed line falls in exactly one class.
struct MessageTally {
    int64_t errors = 0;
    int64_t engine_warnings = 0;
    int64_t check_findings = 0;
    int64_t package_findings = 0;
    int64_t deck_warnings = 0;
    int64_t notes = 0;
};
MessageTally tally_listed_messages(const std::vector<std::string>& listed);

// "-- listed: 2 engine warnings, 6 input-check findings, 0 package findings, 1 note"; errors and
// deck-reading warnings are named only when there are any.
std::string tally_line(const MessageTally& t);

// The words that close a row of the design search's candidate table: "THE DESIGN" for the row
// reported as the design (", short of: ..." when it fell short of a requirement, as a search that
// stopped at its candidate limit may leave it); "accepted, superseded" for a row that met every
// requirement before the reported design (`superseded`), "accepted" alone when no design came
// after it (the run failed or was stopped); "rejected: area, tube dp" naming what a row fell
// short of. `shortfalls` holds the CANDIDATE_SHORT_* bits; a negative value (the marker of a row
// not judged) gives no words but the design's.
std::string candidate_outcome_words(int64_t shortfalls, bool design, bool superseded);

// The heading of the candidate table: which proposals it lists and what its outcome words mean,
// with the excess of area the input asks for (a fraction, 0.1 for 10 %), which the "Reqd" column
// leaves out and the search adds. `x_ratio_is_the_fans`: the unit is an A- or V-frame, whose
// x-side DpRat column holds the fan's part of the drop, not the drop the search weighs.
std::string candidate_table_heading(double area_excess, bool x_ratio_is_the_fans);

// The line under the count that says what the results sheet's and the brief output's own count
// ("RUN SUCCESSFUL - WITH  1 WARNING(S)", given as `sheet_status`) counts, so that the two are not
// read as one; empty when the status holds no count.
std::string engine_count_line(std::string_view sheet_status);

// The report with the run's heading on every page. The deck reader's listing starts its pages
// before it has read the run's mode (the comment lines ahead of START) and its title (line 002,
// after START), so its first pages would be headed by a mode and a title the run does not have. A
// page whose heading holds neither title nor item takes the mode, title and item lines (records 2
// and 3) of the next heading that holds one. Pages with none after them (a failed short deck's,
// whose calculation wrote no page) take run_records, the run's records as the engine holds them
// at its end, when those name the run or the run failed; otherwise they keep their headings.
std::string with_run_headings(std::string_view report, std::span<const std::string> run_records = {},
                              bool run_failed = false);


// A closing banner line of a run's line-printer report.
bool is_closing_banner(std::string_view line);

// The text without its closing banner lines; the last one taken out goes to `last_banner`
// (left alone when there is none).
std::string without_closing_banners(std::string_view text, std::string& last_banner);

// The report as a run that ended so says it. For a stopped or failed run every word of success
// it holds says how the run ended instead: a closing banner ("PROGRAM FINISHED NORMALLY") becomes
// the end's banner of the same form, the message file's run-status banner ("RUN SUCCESSFUL",
// "RESULTS SUSPECT") the end's, and a sheet's status ("RUN SUCCESSFUL - WITH n WARNING(S)",
// "RESULTS SUSPECT - SEE WARNING MESSAGES") the end's status in the same columns where the blanks
// beside it leave room. A report that says success where the run did not succeed is a success
// reported for a failure: a run can fail after its reports were first written (its repeated
// results sheet, a file the engine could not write in full, results not written). A finished
// run's report is returned as it is.
std::string as_run_ended(std::string_view report, RunEnd end);
// One line of it: the line (without its end) as as_run_ended gives it.
std::string line_as_run_ended(std::string_view line, RunEnd end);

// The message file's run-status banner of the end: a blank line, stars, the status, stars and a
// blank line, each with its line end.
std::string run_status_banner(RunEnd end);

// The end that the last closing banner or run-status banner of the text says; none without one.
std::optional<RunEnd> last_said_end(std::string_view text);
// The end one line says; none when it is no banner.
std::optional<RunEnd> end_said_by(std::string_view line);

// What the host's closing pages hold, each part as lines without a line end.
struct ClosingSection {
    std::vector<std::string> messages;    // every message of the run as listed, import first
    std::string tally;                    // the count of what `messages` lists
    std::string engine_count;             // what the results sheet's own warning count counts; empty without one
    std::string candidates_heading;       // what the candidate table holds and what its words mean
    std::vector<std::string> candidates;  // the design search's candidate table, empty for other modes
    std::string summary;                  // the summary line; empty when the run has no results
    std::string verdict;                  // how the run ended
};

// The closing pages appended to a joined line-printer report: each page starts with the last page
// heading found in `report` (the carriage-control "1" line and the four heading lines; none when
// the report has none) and holds at most `page_length` lines. Lines wider than the page are
// broken at blanks, the rest indented. Then the banner, when one is given.
std::string closing_pages(std::string_view report, int64_t page_length, const ClosingSection& section,
                          std::string_view banner);

// A text's lines one at a time, each without its end and whether it had one (only the text's
// last line may lack it).
using LineSink = std::function<void(std::string_view line, bool ended)>;
// Hands a text's lines, in order, to the sink it is given: the same lines each time it is called.
using LineSource = std::function<void(const LineSink& sink)>;

// The joined line-printer report without ever holding it whole: the lines of
// with_run_headings(without_closing_banners(pages), run_records, run_failed) followed by those of
// closing_pages(that text, page_length, section, banner), handed to `put`. The pages are read
// twice: once for the headings, once to write.
void joined_report_lines(const LineSource& pages, std::span<const std::string> run_records, bool run_failed,
                         int64_t page_length, const ClosingSection& section, std::string_view banner,
                         const LineSink& put);

}  // namespace wymo
