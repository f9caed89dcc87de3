#include "engine/host/kept_report.h"

#include "engine/host/message_listing.h"

#include <charconv>

namespace wymo {

namespace {

constexpr int64_t CHECK_FIRST = 8000;
constexpr int64_t CHECK_LAST = 8999;
constexpr std::size_t HEADING_LINES = 4;  // after the carriage-control "1"
constexpr std::size_t WIDTH = 120;        // of a message line on the page, after its control column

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

// The line broken at blanks into pieces of at most WIDTH characters, the later ones indented.
std::vector<std::string> broken(std::string_view line) {
    constexpr std::string_view INDENT = "      ";
    std::vector<std::string> pieces;
    std::string rest(line);
    while (rest.size() > WIDTH) {
        std::size_t cut = rest.rfind(' ', WIDTH);
        if (cut == std::string::npos || cut <= INDENT.size()) cut = WIDTH;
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
        else if (severity == "warning") ++(number == 0 ? t.deck_warnings : t.engine_warnings);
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

std::string closing_pages(std::string_view report, int64_t page_length, const ClosingSection& section,
                          std::string_view banner) {
    // The last page heading of the report: "1", then the line with the page number and three more.
    std::vector<std::string> heading;
    const std::vector<std::string_view> report_lines = lines_of(report);
    for (std::size_t k = report_lines.size(); k-- > 0;) {
        if (report_lines[k] != "1" || k + HEADING_LINES >= report_lines.size()) continue;
        const std::string_view first = report_lines[k + 1];
        if (first.find("KOVEL WYMO") == std::string_view::npos || first.find("PAGE:") == std::string_view::npos) continue;
        for (std::size_t h = 0; h <= HEADING_LINES; ++h) heading.emplace_back(report_lines[k + h]);
        break;
    }

    std::vector<std::string> body;
    auto add = [&](std::string_view line) {
        for (const std::string& piece : broken(line)) body.push_back(" " + piece);
    };
    add("MESSAGES OF THE RUN");
    body.emplace_back();
    if (section.messages.empty()) add("no messages");
    for (const std::string& m : section.messages) add(m);
    add(section.tally);
    if (!section.candidates.empty()) {
        body.emplace_back();
        add("DESIGN CANDIDATES: the proposals the design search accepted, in the order calculated");
        body.emplace_back();
        for (const std::string& c : section.candidates) add(c);
    }
    body.emplace_back();
    if (!section.summary.empty()) add(section.summary);
    add(section.verdict);

    std::string out;
    const int64_t room = page_length - static_cast<int64_t>(heading.size()) - 1;  // a blank under the heading
    int64_t used = room;                                                        // a page starts at once
    for (const std::string& line : body) {
        if (used >= room && !heading.empty() && room > 0) {
            for (const std::string& h : heading) out += h + "\n";
            out += "\n";
            used = 0;
        }
        out += line + "\n";
        ++used;
    }
    if (!banner.empty()) out += std::string(banner) + "\n";
    return out;
}

}  // namespace wymo
