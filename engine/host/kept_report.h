#pragma once
// The line-printer report that `wymo run` keeps for its user: the import's pages (input listing),
// the calculation's pages, then pages of the host's own that close the report: every message of
// the run as listed (number, meaning, item, values), one count of what is listed, the design
// search's candidate table, the summary and the verdict. The runs' own closing banners ("PROGRAM
// FINISHED NORMALLY" or "PROGRAM CLOSED DOWN FOLLOWING A FATAL ERROR") are taken out of the
// middle: only the last run's banner stands, as the report's last line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wymo {

// How many of each kind of message a listing holds, read from the listed lines themselves
// ("error 8002 ...", "warning 619 ...", "note 8105 ...", "warning: line 110 ..."):
// - errors: every line listed as an error;
// - engine warnings: warnings of the calculation and of the engine's own checks (numbers below
//   8000);
// - input-check findings: warnings and notes of the input check (8000 and up, not the package's);
// - package findings: the property package's and the component databank's (8831 to 8833);
// - deck-reading warnings: fields and lines of the deck that could not be read (no number);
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

// A closing banner line of a run's line-printer report.
bool is_closing_banner(std::string_view line);

// The text without its closing banner lines; the last one taken out goes to `last_banner`
// (left alone when there is none).
std::string without_closing_banners(std::string_view text, std::string& last_banner);

// What the host's closing pages hold, each part as lines without a line end.
struct ClosingSection {
    std::vector<std::string> messages;    // every message of the run as listed, import first
    std::string tally;                    // the count of what `messages` lists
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

}  // namespace wymo
