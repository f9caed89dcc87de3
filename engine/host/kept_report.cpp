#include "engine/host/kept_report.h"

#include "engine/host/message_listing.h"

#include <charconv>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <cstdio>

#include "core/reports/message_summary.h"
#include "core/run/design_candidate_blocks.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr int64_t CHECK_FIRST = 8000;
constexpr int64_t CHECK_LAST = 8999;
constexpr std::size_t HEADING_LINES = 4;  // after the carriage-control "1"
constexpr std::size_t WIDTH = 120;        // of a message line on the page, after its control column
constexpr std::size_t TABLE_WIDTH = 131;  // of a candidate row: the line printer's 132 columns

std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The severity word and the number that start a listed line; number 0 when none follows.
void severity_and_number(std::string_view line, std::string_view& severity, int64_t& number) {
    const std::size_t word_end = line.find_first_of(" :");
    severity = line.substr(0, word_end);
    number = 0;
    if (word_end == std::string_view::npos || line[word_end] != ' ') return;
    const std::string_view rest = line.substr(word_end + 1);
    std::from_chars(rest.data(), rest.data() + rest.size(), number);
}

std::string counted(int64_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// The line broken at blanks into pieces of at most `width` characters, the later ones indented.
std::vector<std::string> broken(std::string_view line, std::size_t width = WIDTH) {
    constexpr std::string_view INDENT = "      ";
    std::vector<std::string> pieces;
    std::string rest(line);
    while (rest.size() > width) {
        std::size_t cut = rest.rfind(' ', width);
        if (cut == std::string::npos || cut <= INDENT.size()) cut = width;
        pieces.push_back(rest.substr(0, cut));
        rest = std::string(INDENT) + rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
    }
    pieces.push_back(rest);
    return pieces;
}

}  // namespace

MessageTally tally_listed_messages(const std::vector<std::string>& listed) {
    MessageTally t;
    for (const std::string& line : listed) {
        std::string_view severity;
        int64_t number = 0;
        severity_and_number(line, severity, number);
        if (severity == "error") ++t.errors;
        else if (is_package_finding(number)) ++t.package_findings;
        else if (number >= CHECK_FIRST && number <= CHECK_LAST) ++t.check_findings;
        // The deck reader's warnings are the deck's, not the calculation's: the results sheet's
        // count never holds them, so the engine's count here does not either.
        else if (severity == "warning") ++(number == 0 || is_deck_format_message(number) || is_deck_reader_input_message(number) ? t.deck_warnings : t.engine_warnings);
        else ++t.notes;
    }
    return t;
}

std::string tally_line(const MessageTally& t) {
    std::string line = "-- listed: ";
    if (t.errors > 0) line += counted(t.errors, "error", "errors") + ", ";
    line += counted(t.engine_warnings, "engine warning", "engine warnings") + ", ";
    if (t.deck_warnings > 0) line += counted(t.deck_warnings, "deck-reading warning", "deck-reading warnings") + ", ";
    line += counted(t.check_findings, "input-check finding", "input-check findings") + ", ";
    line += counted(t.package_findings, "package finding", "package findings") + ", ";
    line += counted(t.notes, "note", "notes");
    return line;
}

namespace {

// A line of a report being walked and whether it had its end.
struct WalkedLine {
    std::string text;
    bool ended = true;
};

// The lines a walk holds in view: a line and up to four after it, in slots whose text is kept
// from line to line (a report's lines are copied in, never allocated one by one).
class Window {
public:
    std::size_t size() const { return count_; }
    WalkedLine& operator[](std::size_t k) { return slots_[(first_ + k) % slots_.size()]; }
    const WalkedLine& operator[](std::size_t k) const { return slots_[(first_ + k) % slots_.size()]; }
    void push_back(std::string_view text, bool ended) {
        WalkedLine& slot = slots_[(first_ + count_) % slots_.size()];
        slot.text.assign(text);
        slot.ended = ended;
        ++count_;
    }
    void pop_front() {
        first_ = (first_ + 1) % slots_.size();
        --count_;
    }

private:
    std::array<WalkedLine, HEADING_LINES + 1> slots_;
    std::size_t first_ = 0, count_ = 0;
};

// The lines of a text, as a LineSource gives them.
void text_lines(std::string_view text, const LineSink& sink) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            sink(text.substr(at), false);
            break;
        }
        sink(text.substr(at, end - at), true);
        at = end + 1;
    }
}

// Walks the lines (without the closing banners when `drop_banners`) with the four after each in
// view: `visit` sees each line first in the window, the lines after it following (fewer at the
// end), and may change those; then `done` takes it. Five lines are held at a time, never more.
template <typename Visit, typename Done>
void walk_with_lookahead(const LineSource& source, bool drop_banners, const Visit& visit, const Done& done) {
    Window window;
    const auto step = [&] {
        visit(window);
        done(window[0]);
        window.pop_front();
    };
    source([&](std::string_view line, bool ended) {
        if (drop_banners && is_closing_banner(line)) return;
        window.push_back(line, ended);
        if (window.size() == HEADING_LINES + 1) step();
    });
    while (window.size() > 0) step();
}

// Whether the window starts with a page heading: the eject "1", then the line with "KOVEL WYMO"
// and "PAGE:" and three more.
bool starts_heading(const Window& w) {
    return w.size() == HEADING_LINES + 1 && w[0].text == "1" && w[1].text.find("KOVEL WYMO") != std::string::npos &&
           w[1].text.find("PAGE:") != std::string::npos;
}

// Whether the heading's third record (caption " *** ", title, "*** ITEM:", item) names the run.
bool names_the_run(std::string_view record) {
    const std::size_t title = record.find(" *** ");
    const std::size_t item = record.rfind("*** ITEM:");
    if (title == std::string_view::npos || item == std::string_view::npos || item < title + 5) return false;
    const auto blank = [](std::string_view t) { return t.find_first_not_of(' ') == std::string_view::npos; };
    return !blank(record.substr(title + 5, item - title - 5)) || !blank(record.substr(item + 9));
}

// with_run_headings a line at a time (read twice: which headings take which records, then the
// lines with them), the closing banners left out first when `drop_banners`. The last heading as
// written goes to `last_heading`.
void headed_lines(const LineSource& source, bool drop_banners, std::span<const std::string> run_records,
                  bool run_failed, const LineSink& put, std::vector<std::string>& last_heading) {
    // Headings [first, last) take the records: those that name no run take the next that does.
    struct Taken {
        int64_t first = 0, last = 0;
        std::string record2, record3;
    };
    std::vector<Taken> taken;
    int64_t headings = 0, waiting_from = 0;  // headings from waiting_from on name no run yet
    walk_with_lookahead(
        source, drop_banners,
        [&](Window& w) {
            if (!starts_heading(w)) return;
            const int64_t h = headings++;
            if (!names_the_run(w[3].text)) return;
            if (waiting_from < h) taken.push_back({waiting_from, h, w[2].text, w[3].text});
            waiting_from = h + 1;
        },
        [](const WalkedLine&) {});
    if (waiting_from < headings && run_records.size() == 2 && (run_failed || names_the_run(run_records[1])))
        taken.push_back({waiting_from, headings, run_records[0], run_records[1]});
    int64_t heading = 0;
    std::size_t next = 0;
    walk_with_lookahead(
        source, drop_banners,
        [&](Window& w) {
            if (!starts_heading(w)) return;
            const int64_t h = heading++;
            while (next < taken.size() && taken[next].last <= h) ++next;
            if (next < taken.size() && taken[next].first <= h) {
                w[2].text = taken[next].record2;
                w[3].text = taken[next].record3;
            }
            last_heading.clear();
            for (std::size_t k = 0; k < w.size(); ++k) last_heading.push_back(w[k].text);
        },
        [&](const WalkedLine& l) { put(l.text, l.ended); });
}

}  // namespace

std::string with_run_headings(std::string_view report, std::span<const std::string> run_records, bool run_failed) {
    std::string text;
    text.reserve(report.size());
    std::vector<std::string> last_heading;
    headed_lines([&](const LineSink& sink) { text_lines(report, sink); }, false, run_records, run_failed,
                 [&](std::string_view line, bool ended) {
                     text += line;
                     if (ended) text += '\n';
                 },
                 last_heading);
    return text;
}

namespace {

struct LimitWord {
    int64_t bit;
    std::string_view word;
};
// In the order the search resizes for them; the velocities cannot be short in a recorded row
// (the table refuses such a candidate) but are named should one be.
constexpr LimitWord LIMIT_WORDS[] = {
    {CANDIDATE_SHORT_AREA, "area"},           {CANDIDATE_SHORT_TUBE_DROP, "tube dp"},
    {CANDIDATE_SHORT_XSIDE_DROP, "x dp"},     {CANDIDATE_SHORT_FAN_POWER, "fan power"},
    {CANDIDATE_SHORT_FACE_VELOCITY, "face vel"}, {CANDIDATE_SHORT_TUBE_VELOCITY, "tube vel"}};

constexpr std::string_view DESIGN_WORDS = "THE DESIGN";

}  // namespace

std::string candidate_outcome_words(int64_t shortfalls, bool design, bool superseded) {
    if (shortfalls < 0) return design ? std::string(DESIGN_WORDS) : std::string();
    std::string which;
    for (const LimitWord& l : LIMIT_WORDS)
        if ((shortfalls & l.bit) != 0) which += (which.empty() ? "" : ", ") + std::string(l.word);
    if (design) return std::string(DESIGN_WORDS) + (which.empty() ? "" : ", short of: " + which);
    if (!which.empty()) return "rejected: " + which;
    return superseded ? "accepted, superseded" : "accepted";
}

std::string candidate_table_heading(double area_excess, bool x_ratio_is_the_fans) {
    char percent[32];
    std::snprintf(percent, sizeof percent, "%g", area_excess * 100.0);
    const bool excess = area_excess > 0.0;
    // The search weighs the x-side drop without the fan's own part; an A- or V-frame's x-side
    // DpRat column is the fan's part, so there the words say what is weighed instead.
    const std::string drops = x_ratio_is_the_fans
                                  ? "tube dp (tube-side DpRat above 1), x dp (the x-side drop without the fan's "
                                    "part above its limit; the x-side DpRat of an A- or V-frame is the fan's part "
                                    "over that limit)"
                                  : "tube dp or x dp (DpRat above 1)";
    return "DESIGN CANDIDATES: every proposal the design search calculated in full within its velocity limits, in "
           "the order calculated, and what the search made of it. THE DESIGN is the unit reported; \"accepted, "
           "superseded\": it met the area required and every limit, and a later candidate replaced it; "
           "\"rejected\": it fell short of what follows: area (Actual below " +
           (excess ? "Reqd plus the " + std::string(percent) + " % excess asked for" : std::string("Reqd")) + "), " +
           drops + ", fan power (above its limit). Reqd is the area the duty requires" +
           (excess ? ", without the excess." : ".") +
           " Pwr is the fan shaft power of the unit in the season that needs more, summer or winter (the summary "
           "line gives summer's); Cost is the operating cost of that power.";
}

std::string engine_count_line(std::string_view sheet_status) {
    if (sheet_status.find("WARNING(S)") == std::string_view::npos) return {};
    return "-- the results sheet's \"" + std::string(sheet_status) +
           "\" is the calculation's own count: each raise of its warnings, the notes it counts as warnings "
           "included; deck-reading and input-check messages are not in it";
}

bool is_closing_banner(std::string_view line) {
    // Both forms frame the text with dashes: "+ ----- PROGRAM FINISHED NORMALLY -----" on the
    // line printer, " ----- PROGRAM FINISHED NORMALLY -----" on the terminal, and the fatal
    // one between "**"; a stopped run's says so in place of the first.
    constexpr std::string_view DASHES = "---------- PROGRAM ";
    return line.find(DASHES) != std::string_view::npos &&
           (line.find(" PROGRAM FINISHED NORMALLY ") != std::string_view::npos ||
            line.find(" PROGRAM STOPPED BEFORE ITS END ") != std::string_view::npos ||
            line.find(" PROGRAM CLOSED DOWN FOLLOWING A FATAL ERROR ") != std::string_view::npos);
}

std::string without_closing_banners(std::string_view text, std::string& last_banner) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        if (is_closing_banner(line))
            last_banner = std::string(line);
        else
            kept.append(text.substr(at, next - at));
        at = next;
    }
    return kept;
}

namespace {

// The status a results sheet or a brief output gives for a run that did not finish.
constexpr std::string_view STATUS_STOPPED = "RUN STOPPED BEFORE ITS END - UNFINISHED";
constexpr std::string_view STATUS_FAILED = "RUN ENDED WITH A FATAL ERROR";

std::string_view status_banner_of(RunEnd end) {
    return end == RunEnd::failed ? BANNER_FATAL : end == RunEnd::stopped ? BANNER_STOPPED : BANNER_SUCCESS;
}

// The status line of a run-status banner: framed by "***", not the stars around it.
bool is_status_banner(std::string_view line) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    const std::string_view body = line.substr(first);
    return body.size() == BANNER_SUCCESS.size() && body.starts_with("***") && body.ends_with("***") &&
           body.find_first_not_of('*') != std::string_view::npos;
}

// `to` in place of line[at, at + length), the line keeping its length where the blanks after
// the piece (then before it) leave room for a longer text.
void replace_in_columns(std::string& line, std::size_t at, std::size_t length, std::string_view to) {
    std::string text(to);
    if (text.size() < length) text.append(length - text.size(), ' ');
    std::size_t extra = text.size() - length;
    std::size_t after = 0;
    while (extra > 0 && at + length + after < line.size() && line[at + length + after] == ' ') ++after, --extra;
    std::size_t before = 0;
    while (extra > 0 && at > before + 1 && line[at - before - 1] == ' ' && line[at - before - 2] == ' ') ++before, --extra;
    line.replace(at - before, before + length + after, text);
}

// The sheet status of success in the line: where it starts and its length; npos when none.
std::pair<std::size_t, std::size_t> success_status(std::string_view line) {
    constexpr std::string_view SUSPECT = "RESULTS SUSPECT - SEE WARNING MESSAGES";
    constexpr std::string_view SUCCESS = "RUN SUCCESSFUL - WITH ";
    constexpr std::string_view COUNTED = " WARNING(S)";
    if (const std::size_t at = line.find(SUSPECT); at != std::string_view::npos) return {at, SUSPECT.size()};
    const std::size_t at = line.find(SUCCESS);
    if (at == std::string_view::npos) return {std::string_view::npos, 0};
    const std::size_t count_end = line.find(COUNTED, at + SUCCESS.size());
    if (count_end == std::string_view::npos || count_end > at + SUCCESS.size() + 3) return {std::string_view::npos, 0};
    return {at, count_end + COUNTED.size() - at};
}

}  // namespace

std::optional<RunEnd> end_said_by(std::string_view line) {
    if (is_closing_banner(line)) {
        if (line.find(" PROGRAM STOPPED BEFORE ITS END ") != std::string_view::npos) return RunEnd::stopped;
        if (line.find(" PROGRAM FINISHED NORMALLY ") != std::string_view::npos) return RunEnd::finished;
        return RunEnd::failed;
    }
    if (!is_status_banner(line)) return std::nullopt;
    if (line.find(BANNER_FATAL) != std::string_view::npos) return RunEnd::failed;
    if (line.find(BANNER_STOPPED) != std::string_view::npos) return RunEnd::stopped;
    return RunEnd::finished;  // success, with or without warnings, or suspect results
}

std::string run_status_banner(RunEnd end) {
    const std::string stars(BANNER_SUCCESS.size(), '*');
    return "\n " + stars + "\n " + std::string(status_banner_of(end)) + "\n " + stars + "\n\n";
}

std::optional<RunEnd> last_said_end(std::string_view text) {
    std::optional<RunEnd> said;
    for (const std::string_view line : lines_of(text))
        if (const std::optional<RunEnd> end = end_said_by(line)) said = end;
    return said;
}

std::string line_as_run_ended(std::string_view text, RunEnd end) {
    std::string line(text);
    if (end == RunEnd::finished) return line;
    if (const std::optional<RunEnd> said = end_said_by(line); said && *said != end) {
        if (is_closing_banner(line)) {
            const bool line_printer = line.starts_with("+ ") || line.starts_with("  ** ");
            line = closing_banner_lines(end, line_printer).back();
        } else {
            const std::size_t first = line.find_first_not_of(' ');
            line = line.substr(0, first) + std::string(status_banner_of(end));
        }
    } else if (const auto [status_at, length] = success_status(line); status_at != std::string_view::npos) {
        replace_in_columns(line, status_at, length, end == RunEnd::stopped ? STATUS_STOPPED : STATUS_FAILED);
    }
    return line;
}

std::string as_run_ended(std::string_view report, RunEnd end) {
    if (end == RunEnd::finished) return std::string(report);
    std::string out;
    out.reserve(report.size());
    text_lines(report, [&](std::string_view line, bool ended) {
        out += line_as_run_ended(line, end);
        if (ended) out += '\n';
    });
    return out;
}

namespace {

// The closing pages under the heading (its five lines; none when empty), a line at a time.
void closing_page_lines(const std::vector<std::string>& heading, int64_t page_length, const ClosingSection& section,
                        std::string_view banner, const LineSink& put) {
    std::vector<std::string> body;
    auto add = [&](std::string_view line) {
        for (const std::string& piece : broken(line)) body.push_back(" " + piece);
    };
    add("MESSAGES OF THE RUN");
    body.emplace_back();
    if (section.messages.empty()) add("no messages");
    for (const std::string& m : section.messages) add(m);
    add(section.tally);
    if (!section.engine_count.empty()) add(section.engine_count);
    if (!section.candidates.empty()) {
        body.emplace_back();
        add(section.candidates_heading);
        body.emplace_back();
        // A row stays whole up to the page's full width, its outcome words beside its figures.
        for (const std::string& c : section.candidates)
            for (const std::string& piece : broken(c, TABLE_WIDTH)) body.push_back(" " + piece);
    }
    body.emplace_back();
    if (!section.summary.empty()) add(section.summary);
    add(section.verdict);

    const int64_t room = page_length - static_cast<int64_t>(heading.size()) - 1;  // a blank under the heading
    int64_t used = room;                                                        // a page starts at once
    for (const std::string& line : body) {
        if (used >= room && !heading.empty() && room > 0) {
            for (const std::string& h : heading) put(h, true);
            put("", true);
            used = 0;
        }
        put(line, true);
        ++used;
    }
    if (!banner.empty()) put(banner, true);
}

}  // namespace

std::string closing_pages(std::string_view report, int64_t page_length, const ClosingSection& section,
                          std::string_view banner) {
    // The last page heading of the report: "1", then the line with the page number and three more.
    std::vector<std::string> heading;
    walk_with_lookahead([&](const LineSink& sink) { text_lines(report, sink); }, false,
                        [&](const Window& w) {
                            if (!starts_heading(w)) return;
                            heading.clear();
                            for (std::size_t k = 0; k < w.size(); ++k) heading.push_back(w[k].text);
                        },
                        [](const WalkedLine&) {});
    std::string out;
    closing_page_lines(heading, page_length, section, banner, [&](std::string_view line, bool) {
        out += line;
        out += '\n';
    });
    return out;
}

void joined_report_lines(const LineSource& pages, std::span<const std::string> run_records, bool run_failed,
                         int64_t page_length, const ClosingSection& section, std::string_view banner,
                         const LineSink& put) {
    std::vector<std::string> heading;
    headed_lines(pages, true, run_records, run_failed, put, heading);
    closing_page_lines(heading, page_length, section, banner, put);
}

}  // namespace wymo
