#include "engine/host/command_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <utility>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/base/input_text.h"
#include "core/base/output_file.h"
#include "core/base/output_lock.h"
#include "core/base/stop_signals.h"
#include "core/base/sudden_end.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/deck/deck_format.h"
#include "core/driver/design_candidate_record.h"
#include "core/driver/engine_init.h"
#include "core/driver/run_engine.h"
#include "core/pages/page_control.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/reports/message_summary.h"
#include "core/run/platform.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_files.h"
#include "core/unitresults/cost_databank_files.h"
#include "core/unitresults/cost_estimate.h"
#include "data/code_words.h"
#include "engine/host/kept_report.h"
#include "engine/host/message_listing.h"
#include "engine/host/run_summary.h"
#include "engine/input_reference.h"
#include "engine/result_name_reference.h"
#include "core/run/blocks_q.h"
#include "core/run/design_candidate_blocks.h"
#include "wymo/case_file.h"
#include "wymo/engine.h"
#include "wymo/host_case.h"
#include "wymo/host_monitor.h"
#include "wymo/variable_maps.h"
#include "wymo/version.h"
#include "data/message_names.h"

namespace wymo {

namespace fs = std::filesystem;

namespace {

// The comment line that opens a case file the program writes: where a reader learns what its
// names are.
constexpr std::string_view CASE_HEADER =
    "NAME SOURCE/STATUS VALUE, values in SI; each name's deck line and field, label, unit, default "
    "and ranges: input_reference.txt (share/doc/wymo/ of the installed package, docs/ of the "
    "source) or `wymo inputs NAME`";
// The comment lines after it that carry the warnings the deck's reading gave, one a line as listed.
constexpr std::string_view DECK_WARNING_MARK = "the deck gave: ";

void print_usage(std::ostream& out) {
    out << "usage: wymo import DECK [-o CASE] [options]\n"
           "       wymo check DECK|CASE [-o CASE | --in-place] [--trace] [options]\n"
           "       wymo run DECK|CASE [-o RESULTS] [--deck-route] [options]\n"
           "       wymo cost-databanks WORDS [-o FOLDER]\n"
           "       wymo names [PATTERN]\n"
           "       wymo inputs [PATTERN]\n"
           "       wymo --help | --version\n"
           "\n"
           "Rates, checks and designs air-cooled crossflow heat exchangers.\n"
           "\n"
           "  import DECK    read an input deck, convert it to SI and write the case as named SI\n"
           "                 variables with their source and status (DECK.case, or CASE); an\n"
           "                 import that ends with a fatal error writes no case\n"
           "  check INPUT    check a case: INPUT is an input deck (imported first) or a case file\n"
           "                 (a name ending in .case); writes the checked case with every status\n"
           "                 (DECK.case for a deck; for a case file NAME.checked.case beside it,\n"
           "                 the file itself with --in-place, or CASE)\n"
           "  run INPUT      import (a deck), check and calculate the case; writes the named SI results\n"
           "                 that received a value in the case-file format (DECK.results, or\n"
           "                 RESULTS; never over the input), keeps the report files beside it\n"
           "                 (or in --run-files) as RESULTS without .results plus .wyL\n"
           "                 (line-printer report: the import's input listing, the calculation's\n"
           "                 pages, then every message of the run, one count of them, a design\n"
           "                 search's candidates, the summary and the verdict), .wyT (terminal\n"
           "                 report: its closing line, unless --deck-route and the START line ask\n"
           "                 for the terminal form), .wyV (brief output) and .wyE (message file),\n"
           "                 and prints a one-line summary; the results file opens with '#' lines\n"
           "                 naming the input, run date, engine version, verdict and count; the\n"
           "                 reports are in SI, line-printer form, 85 lines a page unless\n"
           "                 --deck-route is given\n"
           "  names [PATTERN]  list every result name the engine writes (or those holding PATTERN,\n"
           "                 ignoring case): kind, SI unit, what fills it and what it means\n"
           "  inputs [PATTERN]  list every input item the input check reads (or the lines holding\n"
           "                 PATTERN, ignoring case): deck line and field, input name, label, units,\n"
           "                 default, normal and allowed range\n"
           "  cost-databanks WORDS  write the four standard cost databanks of the cost estimate\n"
           "                 (N_STDOPR, N_STDLAB, N_STDMTL and, when given, N_STDPRC) from a\n"
           "                 filled copy of the word list cost_databanks.txt (share/doc/wymo/templates/\n"
           "                 of the installed package, data/templates/ of the source), into FOLDER\n"
           "                 (-o; made when it is not there yet, in a folder that is) or the folder\n"
           "                 of WORDS\n"
           "\n"
           "options (anywhere on the line; -- ends them):\n"
           "  -o CASE, --output=CASE  the case (or results) file to write; - writes it to standard output\n"
           "                    (the listing then goes to standard error)\n"
           "  --in-place        check: write the checked case over the case file read\n"
           "  --deck-route      run: check and calculate through the older deck road, with its\n"
           "                    own input rules and defaults (its answers can differ: it takes\n"
           "                    line 141's conductivities whatever the material); it follows\n"
           "                    010.1 units of output, 010.4 lines a page, the START line's output\n"
           "                    form (T terminal, L line printer, B both) and line 011's report\n"
           "                    switches (011.6 = 1 prints the formatted input data pages)\n"
           "  --run-files DIR   keep the run files (report, monitor and message files) in DIR; run\n"
           "                    keeps the reports there and, named as they are, .wyM (monitor),\n"
           "                    .wyC (step results), .wyF and .wyP (property output); without it\n"
           "                    they go to a private folder removed at the end\n"
           "  --trace           check: write the all-blocks trace into the monitor file (the run\n"
           "                    file ending in M); the run files are then kept, in the case file's\n"
           "                    folder unless --run-files says otherwise\n"
           "  --no-databank     answer every databank component \"not available\" (without it the\n"
           "                    public component data answer them)\n"
           "  --no-held-values  work out every value afresh instead of taking one held from an\n"
           "                    earlier call with the same arguments: the same results, slower\n"
           "  --material-table FILE  answer the ASME material numbers from this table (the layout\n"
           "                    of the built-in public-data table) instead of the built-in one\n"
           "  --si              show every value in SI, not in the deck's own units\n"
           "  -q, --quiet       list only the errors and the verdict\n"
           "  -v, --verbose     also show the engine's monitor lines on standard error\n"
           "  --raw             list each message as it came: number, entry type, 165 columns\n"
           "  -h, --help        show this text\n"
           "  --version         print the engine version\n"
           "\n"
           "Messages are listed on standard output, one a line: error, warning or note, the\n"
           "number (8000 + code for an input-check finding) and what it means, the item with its\n"
           "deck line and field, and its values in the units of the deck block they came from\n"
           "(angles in degrees). Fields that could not be read as numbers, numbers above 1E15\n"
           "(they count as not given) and fixed-form fields holding more than one number are\n"
           "listed as warnings. The last line is the verdict. Ctrl-C (or SIGTERM, SIGHUP)\n"
           "asks the running engine to stop; the run then ends as interrupted, keeps its reports,\n"
           "writes no results or case and removes its private run folder. A second one ends the\n"
           "program at once and removes the private run folder.\n"
           "\n"
           "exit status: 0 the run ended without a fatal error, 1 the input has fatal errors\n"
           "             (for run: the run ended with a fatal error, input or calculation),\n"
           "             2 a usage or file problem, or a results, case or report file that\n"
           "             could not be written, 3 interrupted (a stop signal, or the engine's\n"
           "             stop word set through the host); a lock file or private folder that\n"
           "             could not be removed is named at the end and changes no status\n";
}

struct Options {
    std::string command;
    std::string input;
    std::string output;
    std::string run_files;
    bool trace = false;
    bool quiet = false;
    bool verbose = false;
    bool raw = false;
    bool si = false;
    bool in_place = false;
    bool deck_route = false;
    bool no_databank = false;
    bool no_held_values = false;
    bool help = false;
    bool version = false;
    std::string material_table;
};

// Parses the arguments after the program name; a problem is reported and gives nullopt. Options
// may come before, between or after the command and its input; "--" ends them.
std::optional<Options> parse(int argc, const char* const* argv, std::ostream& err) {
    Options o;
    std::vector<std::string_view> plain;
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (options_ended || a == "-" || a.empty() || a[0] != '-') {
            plain.push_back(a);
            continue;
        }
        // --name=value, or --name value / -o value.
        std::string_view name = a;
        std::optional<std::string_view> inline_value;
        if (a.starts_with("--")) {
            if (const std::size_t eq = a.find('='); eq != std::string_view::npos) {
                name = a.substr(0, eq);
                inline_value = a.substr(eq + 1);
            }
        }
        auto value = [&](std::string& into) {
            if (inline_value) {
                into = std::string(*inline_value);
            } else if (i + 1 < argc) {
                into = argv[++i];
            } else {
                err << "wymo: " << name << " needs a value\n";
                return false;
            }
            if (into.empty()) {
                err << "wymo: " << name << " needs a value\n";
                return false;
            }
            return true;
        };
        auto flag = [&](bool& into) {
            if (inline_value) {
                err << "wymo: " << name << " takes no value\n";
                return false;
            }
            into = true;
            return true;
        };
        bool ok = true;
        if (name == "--") options_ended = true;
        else if (name == "-o" || name == "--output") ok = value(o.output);
        else if (name == "--run-files") ok = value(o.run_files);
        else if (name == "--trace") ok = flag(o.trace);
        else if (name == "-q" || name == "--quiet") ok = flag(o.quiet);
        else if (name == "-v" || name == "--verbose") ok = flag(o.verbose);
        else if (name == "--raw") ok = flag(o.raw);
        else if (name == "--si") ok = flag(o.si);
        else if (name == "--in-place") ok = flag(o.in_place);
        else if (name == "--deck-route") ok = flag(o.deck_route);
        else if (name == "--no-databank") ok = flag(o.no_databank);
        else if (name == "--no-held-values") ok = flag(o.no_held_values);
        else if (name == "--material-table") ok = value(o.material_table);
        else if (name == "--public-databank") ok = true;  // the default now; kept for older scripts
        else if (name == "-h" || name == "--help") ok = flag(o.help);
        else if (name == "--version") ok = flag(o.version);
        else {
            err << "wymo: unknown option '" << a << "'\n";
            ok = false;
        }
        if (!ok) return std::nullopt;
    }
    if (o.help || o.version) return o;
    if (!plain.empty() && (plain[0] == "names" || plain[0] == "inputs") && plain.size() <= 2) {
        o.command = plain[0];
        if (plain.size() == 2) o.input = plain[1];
        return o;
    }
    if (plain.size() != 2 ||
        (plain[0] != "import" && plain[0] != "check" && plain[0] != "run" && plain[0] != "cost-databanks")) {
        err << "wymo: expected 'import DECK', 'check DECK|CASE', 'run DECK|CASE', 'cost-databanks WORDS', 'names [PATTERN]' or 'inputs [PATTERN]'\n";
        return std::nullopt;
    }
    o.command = plain[0];
    o.input = plain[1];
    if (o.trace && o.command != "check") {
        err << "wymo: --trace belongs to check\n";
        return std::nullopt;
    }
    if (o.in_place && !(o.command == "check" && o.input.ends_with(".case"))) {
        err << "wymo: --in-place belongs to the check of a case file\n";
        return std::nullopt;
    }
    if (o.deck_route && o.command != "run") {
        err << "wymo: --deck-route belongs to run\n";
        return std::nullopt;
    }
    if (o.in_place && !o.output.empty()) {
        err << "wymo: -o and --in-place exclude each other\n";
        return std::nullopt;
    }
    return o;
}

// A file to read: present, not a folder, readable. The problem, when there is one.
std::optional<std::string> unreadable(const std::string& path, std::string_view what) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (!fs::exists(st)) return "no " + std::string(what) + " '" + path + "': no such file";
    if (fs::is_directory(st)) return "'" + path + "' is a folder, not " + std::string(what == "case file" ? "a " : "an ") + std::string(what);
    // Asked without opening it: a FIFO's open would wait for its writer.
    if (::access(path.c_str(), R_OK) != 0) return "cannot read " + std::string(what) + " '" + path + "': " + std::strerror(errno);
    return std::nullopt;
}

// An input that is no regular file: a device is never read (it may never end, and opening one
// may do more than read it); a FIFO or a pipe is read as its writer sends it, but has no folder
// of its own, so nothing is written beside it (`beside`: the command would name its output from
// the input). The reason, or nothing; a missing input or a folder is said where it is read.
std::optional<std::string> input_kind_problem(const std::string& path, bool beside) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) return std::nullopt;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "cannot read '" + path + "': it is a device, not a regular file";
    if (!beside) return std::nullopt;
    return "'" + path + "' is no regular file (a FIFO or a pipe), and nothing is written beside it: -o names the output";
}

bool same_file(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::absolute(a, ec) == fs::absolute(b, ec) || fs::equivalent(a, b, ec);
}

bool is_case_file(std::string_view path) { return path.size() > 5 && path.substr(path.size() - 5) == ".case"; }

// The engine's line "name: reason" of a file it could not write in full, split at its last ": "
// (a system's reason holds none).
std::pair<std::string, std::string> file_not_written(const std::string& line) {
    const std::size_t colon = line.rfind(": ");
    if (colon == std::string::npos) return {line, {}};
    return {line.substr(0, colon), line.substr(colon + 2)};
}

// The row number of a design candidate's line as the engine sent it (blank padding taken off):
// its first 3 columns, in a line of 98; 0 for the table's headings and the swept search's step
// lines.
int64_t candidate_row(std::string_view line) {
    constexpr std::size_t CANDIDATE_LINE_WIDTH = 98;
    if (line.size() != CANDIDATE_LINE_WIDTH) return 0;
    const std::string_view field = line.substr(0, 3);
    const std::size_t first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) return 0;
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(field.data() + first, field.data() + field.size(), n);
    return ec == std::errc() && end == field.data() + field.size() ? n : 0;
}

// The verdict's words for a command whose engine files were not all written.
constexpr std::string_view FILES_NOT_WRITTEN = "-- the engine could not write its files in full";
// The verdict's words for a deck that never reached the engine (its copy into the run folder,
// or its path, failed; the line before says why).
constexpr std::string_view DECK_NOT_IMPORTED = "-- the deck could not be imported";

// A name ending in '/' (or none) is the run folder, whose run files the engine refused to make.
std::string file_not_written_text(const std::string& name, const std::string& reason) {
    if (name.empty() || name.back() == '/') return "the engine wrote no run file in '" + name + "': " + reason;
    return "the engine could not write its file '" + name + "' in full: " + reason;
}

// The host monitor of the program: monitor lines to standard error as they come, messages kept
// for the listing, and the outcome that the lines tell.
class ProgramMonitor : public HostMonitor {
public:
    ProgramMonitor(std::ostream& err, bool verbose) : err_(err), verbose_(verbose) {}

    void WinMon(std::string_view key, std::string_view line) override {
        if (key == KEY_FINAL) final_line_ = line;
        if (key == KEY_INPUT_FAILED) input_failed_ = true;
        // The design-candidate table shares its key with the unit results' failure line.
        if (key == DESIGN_CANDIDATE_KEY && line != TEXT_CALCULATION_FAILED) {
            std::string l(line);
            l.erase(l.find_last_not_of(' ') + 1);
            candidate_lines_.push_back(std::move(l));
        }
        if (key == KEY_FAILED_OPEN && !is_absent_cost_data_line(key, line)) failed_opens_.emplace_back(line);
        if (key == KEY_FILE_NOT_WRITTEN) files_not_written_.emplace_back(line);
        // The cost estimate names the databank it could not read on the console; without it the
        // run has no costs, which a reader should learn without -v.
        for (const std::string_view said : {COST_DATABANK_UNREAD_LINE, COST_DATABANK_ABSENT_LINE}) {
            const std::size_t at = line.find(said.substr(1));
            if (at == std::string_view::npos) continue;
            std::string bank(line.substr(at + said.size() - 1));
            bank.erase(bank.find_last_not_of(' ') + 1);
            if (cost_databank_unread_.empty()) cost_databank_unread_ = bank;
        }
        if (!verbose_) return;
        // Cost data are optional: the failed opens of their files, and the estimate's stop that
        // follows, stay off the screen; the listing's one note on the missing estimate says it.
        if (is_absent_cost_data_line(key, line)) return;
        std::string l(line);
        l.erase(l.find_last_not_of(' ') + 1);
        err_ << (key == " " ? "" : std::string(key) + " ") << l << "\n";
    }
    void QTVWinMsg(int32_t number, int32_t type, std::string_view text) override {
        messages_.push_back({number, type, std::string(text)});
    }

    struct Message {
        int64_t number, type;
        std::string text;
    };
    const std::vector<Message>& messages() const { return messages_; }
    // The lines of the design-candidate table as the engine sent them, without their padding.
    const std::vector<std::string>& candidate_lines() const { return candidate_lines_; }
    bool fatal() const { return final_line_ == FINAL_FATAL || input_failed_; }
    bool input_failed() const { return input_failed_; }
    // The monitor lines of the files that could not be opened, cost databanks aside.
    const std::vector<std::string>& failed_opens() const { return failed_opens_; }
    // The engine's lines "name: reason" of the files it could not write in full.
    const std::vector<std::string>& files_not_written() const { return files_not_written_; }
    void forget_files_not_written() { files_not_written_.clear(); }
    // The first standard cost databank that could not be read, empty when none failed.
    const std::string& cost_databank_unread() const { return cost_databank_unread_; }
    // The engine's own verdict: the run saw the stop word and ended early.
    bool stopped() const { return final_line_ == FINAL_STOPPED; }
    // The verdict line as the engine sent it, without its padding.
    std::string verdict() const {
        std::string l = final_line_;
        l.erase(l.find_last_not_of(' ') + 1);
        return l;
    }
    void clear() {
        messages_.clear();
        candidate_lines_.clear();
        final_line_.clear();
        input_failed_ = false;
        cost_databank_unread_.clear();
        failed_opens_.clear();
        files_not_written_.clear();
    }

private:
    // A failed open of one of the standard cost databanks, or the line with which the cost
    // estimate gives up reading them.
    static bool is_absent_cost_data_line(std::string_view key, std::string_view line) {
        for (const std::string_view said : {COST_DATABANK_UNREAD_LINE, COST_DATABANK_ABSENT_LINE})
            if (line.find(said.substr(1)) != std::string_view::npos) return true;
        if (key != KEY_FAILED_OPEN) return false;
        const std::size_t slash = line.find_last_of('/');
        const std::string_view name = slash == std::string_view::npos ? line : line.substr(slash + 1);
        for (std::string_view bank : {"N_STDOPR.", "N_STDLAB.", "N_STDMTL.", "N_STDPRC."})
            if (name.starts_with(bank)) return true;
        return false;
    }

    std::ostream& err_;
    bool verbose_;
    std::vector<Message> messages_;
    std::vector<std::string> candidate_lines_;
    std::string final_line_;
    bool input_failed_ = false;
    std::string cost_databank_unread_;
    std::vector<std::string> failed_opens_;
    std::vector<std::string> files_not_written_;
};

// The engine a stop signal reaches while one of its calls runs: the first signal asks it to stop,
// so that the run closes its files and removes its private folder as at any end.
std::atomic<Engine*> engine_to_stop{nullptr};

void stop_the_engine() {
    if (Engine* e = engine_to_stop.load()) e->Stop(0);
}

bool stop_asked() { return StopSignals::asked(); }

// The engine a stop signal reaches while one of its calls runs.
class InterruptStopsEngine {
public:
    explicit InterruptStopsEngine(Engine& e) { engine_to_stop.store(&e); }
    ~InterruptStopsEngine() { engine_to_stop.store(nullptr); }
    InterruptStopsEngine(const InterruptStopsEngine&) = delete;
    InterruptStopsEngine& operator=(const InterruptStopsEngine&) = delete;
};

struct ListingStyle {
    bool raw = false;
    bool errors_only = false;
    ListingUnits units{};
};

// One line a message; the readable form lists a property-package finding that the package
// repeats once, with its count. The raw form keeps every message as it came.
std::vector<std::string> listed_lines(const ProgramMonitor& m, const ListingStyle& style) {
    std::vector<ListedLine> lines;
    std::vector<std::string> raw;
    InputsOutsideNormalRange outside_normal;  // also those that -q leaves out
    for (const ProgramMonitor::Message& msg : m.messages()) {
        outside_normal.note(msg.number, msg.text);
        if (style.errors_only && message_severity(msg.type) != "error") continue;
        if (style.raw)
            raw.push_back(raw_message(msg.number, msg.type, msg.text));
        else
            lines.push_back({msg.number, readable_message(msg.number, msg.type, msg.text, style.units) +
                                             outside_normal.pointer(msg.number, msg.type)});
    }
    return style.raw ? raw : fold_repeated_package_findings(lines);
}

void list_messages(const ProgramMonitor& m, const ListingStyle& style, std::ostream& out) {
    for (const std::string& line : listed_lines(m, style)) out << line << "\n";
}

// The fields of the deck just read that were not numbers, and the lines with tabs: each a warning
// of the host program (the engine raises no message for them), one a line. A line with a tab
// gets one warning naming its unread fields: what follows a tab is not read as the user meant.
void list_unreadable_fields(Core& c, std::ostream& out) {
    const DeckReaderState& r = c.deck_reader;
    const int64_t kept = std::min<int64_t>(r.unreadable_count, UNREADABLE_FIELDS_KEPT);
    auto line_name = [](const UnreadableField& u) {
        std::string line = std::to_string(1000 + u.item_number).substr(1);
        if (u.letter != 0) line += static_cast<char>('A' + u.letter - 1);
        return line;
    };
    for (int64_t i = 1; i <= kept; ++i) {
        const UnreadableField& u = r.unreadable(i);
        if (u.field != 0) {
            out << "warning: line " << line_name(u) << " field " << u.field << " \"" << u.text.trimmed() << "\" ";
            if (u.problem == FIELD_PAST_LINE_FIELDS)
                out << "stands after the line's " << (u.field - 1) << " field" << (u.field == 2 ? "" : "s")
                    << ": not read\n";
            else if (u.problem == FIELD_TEXT_AFTER_NUMBER)
                out << "holds more than one number: only the first is read (in fixed form each field has "
                       "its own ten columns)\n";
            else if (u.problem == FIELD_ABOVE_GIVEN_LIMIT)
                out << "is above 1E15, the largest value a deck gives: taken as not given\n";
            else if (deck_number_with_capital_exponent(u.text.trimmed()))
                out << "is not a number (a deck writes an exponent with a capital E, as in 1.5E-06): taken as not "
                       "given\n";
            else
                out << "is not a number: taken as not given\n";
            continue;
        }
        std::string fields;
        for (; i + 1 <= kept && r.unreadable(i + 1).field != 0 && r.unreadable(i + 1).item_number == u.item_number &&
               r.unreadable(i + 1).letter == u.letter;
             ++i)
            fields += (fields.empty() ? "" : ", ") + std::to_string(r.unreadable(i + 1).field);
        out << "warning: line " << line_name(u) << " has a tab character";
        if (!fields.empty()) out << ": field" << (fields.size() > 1 ? "s " : " ") << fields << " not read as numbers (taken as not given)";
        out << "; separate fields with blanks, ',' or '/'\n";
    }
    if (r.unreadable_count > kept)
        out << "warning: " << (r.unreadable_count - kept) << " more fields could not be read as numbers\n";
}

int64_t count_values(const ScalarMap& s, const ArrayMap& a) {
    int64_t n = 0;
    for (const auto& [name, link] : s.entries()) n += link.isEmpty() ? 0 : 1;  // with a value
    for (const auto& [name, link] : a.entries()) n += link.nonEmptySize() > 0 ? 1 : 0;
    return n;
}

// Makes the folder and any missing folder above it, each readable by the user alone: run files
// can hold a client's process data. A folder that exists keeps its mode. The system's reason
// when it cannot.
std::optional<std::string> make_private_folder(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return std::nullopt;
    fs::path built;
    for (const fs::path& part : folder) {
        built /= part;
        if (fs::is_directory(built, ec)) continue;
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) return std::strerror(errno);
    }
    if (!fs::is_directory(folder, ec)) return "not a folder";
    return std::nullopt;
}

// The folder a file would be written into can take it: the system's reason when it cannot.
std::optional<std::string> unwritable_folder(const fs::path& file) {
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return folder.string() + ": " + std::strerror(errno);
    if (!S_ISDIR(st.st_mode)) return folder.string() + ": " + std::strerror(ENOTDIR);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return folder.string() + ": " + std::strerror(errno);
    return std::nullopt;
}

// The whole text of a file, read in blocks (a character at a time costs far more on report
// files of a few hundred kilobytes), or nothing when it cannot be opened.
std::optional<std::string> file_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    std::array<char, 65536> block;
    while (in.read(block.data(), block.size()) || in.gcount() > 0)
        text.append(block.data(), static_cast<std::size_t>(in.gcount()));
    return text;
}

// The whole text of an input file, through the programs' one stop-aware reader: a FIFO that
// nobody writes used to hold the program for good, a stop signal only saying "stopping".
InputRead read_input(const std::string& path, std::string& text, std::string& why) {
    return read_input_text(path, text, why, &stop_asked);
}

// Copies the text read from `file` to a new file in the folder that no link redirects: under
// the file's own name when no file has it (or one with the same text already does), else under
// NAME-2, NAME-3, ... with the extension kept. Never replaces a file. The copy's path, or the
// system's reason in `why`.
std::optional<fs::path> copy_into_folder(const fs::path& file, const std::string& text, const fs::path& folder,
                                         std::string& why) {
    const fs::path stem = file.stem(), extension = file.extension();
    why = std::strerror(EIO);
    for (int n = 1; n <= 99; ++n) {
        const fs::path name = n == 1 ? file.filename() : fs::path(stem.string() + "-" + std::to_string(n) + extension.string());
        const fs::path copy = folder / name;
        const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            why = std::strerror(errno);
            if (errno != EEXIST) return std::nullopt;
            std::error_code ec;
            if (!fs::is_symlink(fs::symlink_status(copy, ec)) && file_text(copy) == text) return copy;
            continue;
        }
        // A short write is followed by another, which gives the system's reason (a full disk).
        int write_error = 0;
        for (std::size_t done = 0; write_error == 0 && done < text.size();) {
            const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
            if (wrote < 0 && errno != EINTR) write_error = errno;
            if (wrote > 0) done += static_cast<std::size_t>(wrote);
        }
        const int close_error = ::close(fd) == 0 ? 0 : errno;
        if (write_error == 0 && close_error == 0) return copy;
        why = std::strerror(write_error != 0 ? write_error : close_error);
        ::unlink(copy.c_str());
        return std::nullopt;
    }
    why = "no free name for the copy";
    return std::nullopt;
}

class Run {
public:
    Run(const Options& o, std::ostream& out, std::ostream& err, const MomentHook& at_moment,
        std::vector<std::string>& leftovers)
        : o_(o), case_out_(out), listing_(o.output == "-" ? err : out), err_(err), at_moment_(at_moment),
          leftovers_(leftovers), monitor_(err, o.verbose), engine_(&monitor_) {
        if (at_moment_) engine_.platform().stop_moment = at_moment_;
        prepare_host_maps(scalars_, arrays_);
        engine_.UseComponentDatabank(o.no_databank ? Engine::DatabankChoice::NotAvailable
                                                   : Engine::DatabankChoice::Public);
        style_.raw = o.raw;
        style_.errors_only = o.quiet;
        style_.units.si = o.si;
        // The reports name the user's input, not the copy the engine reads.
        engine_.SetReportedInputName(o.input);
        if (o.deck_route) engine_.SetInputSource(INPUT_SOURCE_DECK_THEN_CHECK);
        if (o.no_held_values) engine_.SetHeldValues(false);
        // The engine's private folder in the temporary folder, when the system would not let it
        // go, is named at the end with what else the command could not remove.
        engine_.platform().private_work_folder.report_left_behind(left_behind());
    }

    // What the command made and could not remove, "PATH: reason", for the end of the command.
    LeftBehindReport left_behind() {
        return [&leftovers = leftovers_](const std::string& path, const std::string& reason) {
            leftovers.push_back(path + ": " + reason);
        };
    }

    ~Run() {
        tell_moment(MOMENT_REMOVING_PRIVATE);
        // Held for a sudden end until it is gone: a second signal during the removal finishes it.
        if (!staging_folder_.empty()) {
            std::error_code ec;
            fs::remove_all(staging_folder_, ec);
            if (ec) leftovers_.push_back(staging_folder_ + ": " + ec.message());
        }
        release_sudden_end_hold(staging_hold_);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    int main() {
        if (auto problem = input_kind_problem(o_.input, o_.output.empty() || o_.in_place || reports_beside_input())) {
            err_ << "wymo: " << *problem << "\n";
            return refused();
        }
        if (!output_usable() || !prepare_run_folder()) return refused();
        if (!o_.material_table.empty()) {
            std::string error;
            if (!engine_.UseMaterialTable(o_.material_table, error)) {
                err_ << "wymo: " << error << "\n";
                return refused();
            }
        }
        if (o_.command == "run") return run();
        // An import or a check writes its case and run files under its names' locks, taken
        // before it starts: it is short, and the run files it keeps in --run-files (NAME.wyL and
        // the rest, under the lock of NAME.wyL as a run or check keeps them) are among them.
        std::vector<fs::path> names;
        if (!to_stdout()) names.emplace_back(output_path());
        if (!kept_files_folder_.empty()) names.push_back(fs::path(kept_files_folder_) / (fs::path(o_.input).stem().string() + ".wyL"));
        if (o_.command == "import" && !o_.run_files.empty()) names.push_back(fs::path(o_.run_files) / "FNAME.WYL");
        tell_moment(MOMENT_LOCKING);
        const OutputLocks locked(names, &stop_asked, lock_notes());
        if (!locked.taken()) return not_locked(locked);
        tell_moment(MOMENT_OUTPUTS_LOCKED);
        if (o_.command == "check") return check();
        return import();
    }

private:
    bool to_stdout() const { return o_.output == "-"; }

    // A run whose results go to standard output keeps its reports beside its input, unless
    // --run-files names their folder.
    bool reports_beside_input() const { return o_.command == "run" && to_stdout() && o_.run_files.empty(); }

    // A command waiting for another's lock says so once (a long wait never looks like a hang); a
    // lock file it made and could not remove is named at its end.
    LockNotes lock_notes() {
        return LockNotes{[this](const std::string& file) {
                             err_ << "wymo: waiting for another command writing the same names (" << file << ")\n";
                         },
                         &leftovers_};
    }

    // The command could not lock its output names: a stop came during the wait for another
    // command writing them, or a lock file cannot be used. Nothing is written.
    int not_locked(const OutputLocks& locked) {
        if (locked.outcome() == OutputLocks::Outcome::stopped) {
            listing_ << "-- " << o_.command
                     << " interrupted while waiting for another command writing the same names; nothing written\n";
            return EXIT_INTERRUPTED;
        }
        err_ << "wymo: cannot lock the output names: the lock file " << locked.problem() << "\n";
        listing_ << "-- " << o_.command << " not finished: its output names cannot be locked; nothing written\n";
        return EXIT_USAGE;
    }

    // A command refused before it started (the line before says why) ends with its verdict too.
    int refused() {
        listing_ << "-- " << o_.command << " not started; nothing written\n";
        return EXIT_USAGE;
    }

    void tell_moment(std::string_view moment) const {
        if (at_moment_) at_moment_(moment);
    }

    // Where the case goes: -o, the case read (--in-place), NAME.checked.case beside a case
    // read, or DECK.case beside a deck.
    std::string output_path() const {
        if (!o_.output.empty()) return o_.output;
        if (o_.command == "run") return default_results_path();
        if (o_.command == "check" && is_case_file(o_.input)) {
            if (o_.in_place) return o_.input;
            return o_.input.substr(0, o_.input.size() - 5) + ".checked.case";
        }
        return o_.input + ".case";
    }

    // The output can be written, checked before anything runs: its folder exists and takes
    // files, and it is not the input (unless --in-place says so).
    bool output_usable() {
        if (o_.command == "run") return run_outputs_usable();
        if (to_stdout()) return true;
        if (auto problem = unwritable_folder(output_path())) {
            err_ << "wymo: cannot write the case '" << output_path() << "': " << *problem << "\n";
            return false;
        }
        if (auto problem = output_target_problem(output_path())) {
            err_ << "wymo: the case is not written to '" << output_path() << "': " << *problem << "\n";
            return false;
        }
        if (!o_.in_place && same_file(output_path(), o_.input)) {
            err_ << "wymo: the case would be written over the input '" << o_.input
                 << "'; -o names another file" << (is_case_file(o_.input) ? ", --in-place allows it" : "") << "\n";
            return false;
        }
        return true;
    }

    bool prepare_run_folder() {
        std::string folder = o_.run_files;
        if (folder.empty() && o_.trace) {
            const fs::path parent = to_stdout() ? fs::path() : fs::path(output_path()).parent_path();
            folder = parent.empty() ? "." : parent.string();
        }
        if (folder.empty()) return true;
        // The engine's run files have fixed names: a run, a check or an import stages them in a
        // private folder of its own inside the named one, so that commands sharing it never take
        // each other's files; the files kept from them go to the named folder under names from
        // the input, each under its lock, and the private one goes at the end.
        std::string staging = (fs::path(folder) / "wymo-run-XXXXXX").string();
        // The engine names its run files in the private folder: one too long for those names
        // is refused before anything is made.
        if (staging.size() + 1 > LONGEST_RUN_FOLDER) {
            err_ << "wymo: cannot use '" << folder << "' for the run files: its path is too long (the run's private folder in it "
                 << "would be " << staging.size() + 1 << " characters, the engine takes " << LONGEST_RUN_FOLDER << ")\n";
            return false;
        }
        if (auto problem = make_private_folder(folder)) {
            err_ << "wymo: cannot use '" << folder << "' for the run files: " << *problem << "\n";
            return false;
        }
        if (folder.back() != '/') folder += '/';
        if (o_.command == "check" || o_.command == "import") kept_files_folder_ = folder;
        {
            // Made and held for a sudden end with no signal in between.
            const SignalsHeldOff held_off;
            if (::mkdtemp(staging.data()) == nullptr) {
                const int error = errno;
                err_ << "wymo: cannot make a private folder in '" << folder << "' for the run files: "
                     << std::strerror(error) << "\n";
                return false;
            }
            staging_hold_ = hold_for_sudden_end(staging, HeldKind::folder);
        }
        staging_folder_ = staging + "/";
        engine_.SetRunFolder(staging_folder_);
        return true;
    }

    // The deck is imported from a copy in the run folder, so that the run files named from it
    // land there and never beside the user's deck. The copy never replaces a file there. Empty,
    // with the problem reported, when there is no run folder or the copy cannot be made: the
    // run files are then never made beside the deck instead. `stopped` when a stop signal ended
    // the wait for a deck that is no regular file.
    std::string deck_in_run_folder(const std::string& deck, bool& stopped) {
        const std::string folder = work_folder(std::as_const(engine_).core().platform);
        if (folder.empty()) {
            err_ << "wymo: cannot make a private run folder in the temporary folder: " << std::strerror(errno) << "\n";
            return {};
        }
        std::string text, why;
        const InputRead read = read_input(deck, text, why);
        if (read == InputRead::stopped) {
            stopped = true;
            err_ << "wymo: stopped while waiting for the deck '" << deck << "' to be written\n";
            return {};
        }
        if (read == InputRead::failed) {
            err_ << "wymo: cannot read input deck '" << deck << "': " << why << "\n";
            return {};
        }
        tell_moment(MOMENT_DECK_OPENED);
        const std::optional<fs::path> copy = copy_into_folder(deck, text, folder, why);
        if (!copy) {
            err_ << "wymo: cannot copy the deck into the run folder as '" << (fs::path(folder) / fs::path(deck).filename()).string()
                 << "': " << why << "\n";
            return {};
        }
        return copy->string();
    }

    // Imports the deck into the maps; the exit status of the import.
    int import_deck(const std::string& deck) {
        InterruptStopsEngine interrupt(engine_);
        bool stopped = false;
        const std::string path = deck_in_run_folder(deck, stopped);
        if (stopped) return EXIT_INTERRUPTED;
        if (path.empty()) return EXIT_USAGE;
        if (path.size() > LONGEST_INPUT_NAME) {
            err_ << "wymo: the deck's path '" << path << "' is longer than the engine's " << LONGEST_INPUT_NAME
                 << " characters; --run-files with a shorter folder helps\n";
            return EXIT_USAGE;
        }
        engine_.ImportZRI(path.c_str(), &scalars_, &arrays_);
        imported_copy_ = path;
        tell_moment(MOMENT_IMPORTED);
        const bool cut_short = take_files_not_written();
        const bool si = style_.units.si;
        style_.units = deck_listing_units(engine_.core());
        style_.units.si = si;
        if (!o_.quiet) listing_ << "import " << deck << "\n";
        // A deck the engine could not open: its name and the system's reason, as the engine
        // gave them, beside the message.
        for (const ProgramMonitor::Message& m : monitor_.messages())
            if (m.number == MSG_DECK_NOT_OPENED)
                for (const std::string& line : monitor_.failed_opens()) err_ << "wymo: " << line << "\n";
        std::ostringstream said;
        list_messages(monitor_, style_, said);
        listing_ << said.str();
        keep_messages("import");
        std::ostringstream unreadable;
        list_unreadable_fields(engine_.core(), unreadable);
        if (!o_.quiet) listing_ << unreadable.str();
        std::istringstream lines(unreadable.str());
        for (std::string line; std::getline(lines, line);) report_messages_.push_back(line);
        // The warnings of the deck's reading go with the case a check writes of it: a run of that
        // case reads no deck, and would not say them otherwise.
        deck_warnings_.clear();
        for (const std::string& text : {said.str(), unreadable.str()}) {
            std::istringstream listed(text);
            for (std::string line; std::getline(listed, line);)
                if (line.starts_with("warning")) deck_warnings_.push_back(line);
        }
        // The message file keeps them with the import's messages.
        if (!unreadable.str().empty()) {
            if (kept_messages_.find(" MESSAGES OF THE IMPORT\n") == std::string::npos) kept_messages_ += " MESSAGES OF THE IMPORT\n";
            kept_messages_ += unreadable.str();
        }
        if (monitor_.fatal()) return EXIT_INPUT_FATAL;
        if (stop_asked()) return EXIT_INTERRUPTED;
        return cut_short ? EXIT_USAGE : EXIT_RUN_OK;
    }

    // The files that the engine could not write in full in its last call, each named with the
    // system's reason; they count for the run's verdict. A cut-short file is removed at once,
    // so that none is ever taken for a whole one. True when there was one.
    bool take_files_not_written() {
        const std::string folder = work_folder(std::as_const(engine_).core().platform);
        for (const std::string& line : monitor_.files_not_written()) {
            const auto [name, reason] = file_not_written(line);
            err_ << "wymo: " << file_not_written_text(name, reason) << "\n";
            files_cut_short_.push_back(fs::path(name).lexically_normal());
            std::error_code ec;
            if (!folder.empty() && name.starts_with(folder) && fs::is_regular_file(fs::symlink_status(name, ec)))
                fs::remove(name, ec);
        }
        const bool any = !monitor_.files_not_written().empty();
        monitor_.forget_files_not_written();
        return any;
    }

    // The engine's file was cut short (or never made) in this run.
    bool cut_short(const fs::path& file) const {
        return std::find(files_cut_short_.begin(), files_cut_short_.end(), file.lexically_normal()) !=
               files_cut_short_.end();
    }

    // The text written to standard output (-o -) reached it; a problem is reported.
    bool written_to_stdout(const std::string& text) {
        case_out_ << text;
        if (case_out_.flush()) return true;
        err_ << "wymo: cannot write to standard output\n";
        return false;
    }

    bool write_case() {
        std::string header(CASE_HEADER);
        for (const std::string& w : deck_warnings_) header += "\n" + std::string(DECK_WARNING_MARK) + w;
        if (to_stdout()) return written_to_stdout(write_case_text(scalars_, arrays_, true, header));
        const CaseFileStatus w = write_case_file(output_path(), scalars_, arrays_, true, header);
        if (!w.ok) {
            err_ << "wymo: " << w.message << "\n";
            return false;
        }
        if (!o_.quiet) listing_ << "case " << output_path() << ": " << count_values(scalars_, arrays_) << " variables\n";
        return true;
    }

    // The input can be read; a problem is reported.
    bool input_usable(bool deck) {
        if (auto problem = unreadable(o_.input, deck ? "input deck" : "case file")) {
            err_ << "wymo: " << *problem << "\n";
            return false;
        }
        return true;
    }

    // The import's verdict is decided once; the run files it keeps in --run-files are written
    // from it, as a check's are: a stopped or failed import's say so, and a file that cannot be
    // written in full (a full disk) leaves none of this import's saying that it finished.
    int import() {
        if (!input_usable(true)) return refused();
        const int imported = import_deck(o_.input);
        RunEnd end = RunEnd::failed;
        std::string verdict;
        if (imported == EXIT_USAGE) {
            verdict = std::string(files_cut_short_.empty() ? DECK_NOT_IMPORTED : FILES_NOT_WRITTEN) + "; no case written";
        } else if (imported == EXIT_INTERRUPTED) {
            end = RunEnd::stopped;
            verdict = "-- import interrupted; no case written";
        } else if (imported != EXIT_RUN_OK) {
            verdict = "-- import ended with a fatal error; no case written";
        } else {
            end = RunEnd::finished;
            verdict = "-- import completed";
        }
        std::vector<std::string> not_written;
        KeptFiles files = stage_kept_files(end, not_written);
        // The case not written fails the import: its run files say so.
        if (imported == EXIT_RUN_OK && !write_case()) return case_not_written(files, not_written);
        commit_kept_files(files, not_written);
        if (imported == EXIT_RUN_OK && stop_asked()) listing_ << "stop came after the import had finished; case written\n";
        listing_ << verdict << run_files_missing(not_written) << "\n";
        return imported == EXIT_RUN_OK && !not_written.empty() ? EXIT_USAGE : imported;
    }

    // The input of a check or a run into the host maps: a case file read, or a deck imported.
    // Anything but EXIT_RUN_OK ends the command; `not_done` names what an import failure stops.
    int load_input(const char* not_done) {
        const bool from_case = is_case_file(o_.input);
        // A results file read as a deck would fail on its first line with a word about CHANGE
        // lines; it is named for what it is.
        if (o_.input.ends_with(".results")) {
            err_ << "wymo: '" << o_.input << "' is a results file of a run, not a deck or a case; give the case or "
                 << "deck it was run from (its '# input:' line names it)\n";
            listing_ << "-- a results file was given for the input; nothing " << not_done << "\n";
            return EXIT_USAGE;
        }
        if (!input_usable(!from_case)) return refused();
        if (from_case) {
            std::string text, why;
            InputRead read = InputRead::read;
            {
                InterruptStopsEngine interrupt(engine_);
                read = read_input(o_.input, text, why);
            }
            if (read == InputRead::stopped) {
                err_ << "wymo: stopped while waiting for the case file '" << o_.input << "' to be written\n";
                listing_ << "-- interrupted before the case was read; nothing " << not_done << "\n";
                return EXIT_INTERRUPTED;
            }
            if (read == InputRead::failed) {
                err_ << "wymo: cannot read case file '" << o_.input << "': " << why << "\n";
                listing_ << "-- the case file could not be read; nothing " << not_done << "\n";
                return EXIT_USAGE;
            }
            // A name the engine does not read stops the case here, before anything is checked
            // or calculated; each line of the fault names the file.
            const CaseFileStatus r = read_case_text(text, scalars_, arrays_);
            if (!r.ok) {
                std::size_t at = 0;
                while (at <= r.message.size()) {
                    std::size_t end = r.message.find('\n', at);
                    if (end == std::string::npos) end = r.message.size();
                    err_ << "wymo: " << o_.input << ": " << r.message.substr(at, end - at) << "\n";
                    at = end + 1;
                }
                listing_ << "-- the case file could not be read; nothing " << not_done << "\n";
                return EXIT_USAGE;
            }
            for (const std::string& w : r.warnings) listing_ << "warning: " << o_.input << ": " << w << "\n";
            // The warnings its deck gave, as the check that wrote the case kept them: listed and
            // counted as the deck's run lists and counts them, and kept in a case checked again.
            deck_warnings_.clear();
            const std::string mark = "# " + std::string(DECK_WARNING_MARK);
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);) {
                if (!line.starts_with(mark)) continue;
                deck_warnings_.push_back(line.substr(mark.size()));
                listing_ << deck_warnings_.back() << "\n";
                report_messages_.push_back(deck_warnings_.back());
            }
        } else if (const int imported = import_deck(o_.input); imported != EXIT_RUN_OK) {
            if (imported == EXIT_INPUT_FATAL)
                listing_ << "-- import ended with a fatal error; nothing " << not_done << "\n";
            if (imported == EXIT_INTERRUPTED) listing_ << "-- import interrupted; nothing " << not_done << "\n";
            if (imported == EXIT_USAGE)
                listing_ << (files_cut_short_.empty() ? DECK_NOT_IMPORTED : FILES_NOT_WRITTEN) << "; nothing "
                         << not_done << "\n";
            return imported;
        }
        return EXIT_RUN_OK;
    }

    // The run files of a check or an import kept in the folder named for them (--run-files, or
    // the case's with --trace), named after the input: NAME.wyL, .wyT, .wyV, .wyE, .wyM, .wyC,
    // .wyF and .wyP, each the import's file (a deck's) followed by the check's, as a run keeps
    // them. The engine's own names (FNAME.WY*, PROPAD.WY) and the deck's copy stay in the private
    // folder and go with it. Each is written once, from the command's verdict (`end`): a stopped
    // or failed command's files say so, and the reports end with the one banner of that end. All
    // are made ready first and put in place together after the case, with the stop signals held
    // off for the renames, so that a second signal leaves either none of them or all saying how
    // the command ended. The files that could not be made ready are named in `not_written`.
    struct KeptFiles {
        std::vector<StagedFile> staged;
        fs::path monitor;  // the kept monitor file (which holds the trace), empty when none
    };
    KeptFiles stage_kept_files(RunEnd end, std::vector<std::string>& not_written) {
        KeptFiles files;
        if (kept_files_folder_.empty() || staging_folder_.empty()) return files;
        const std::string stem = fs::path(o_.input).stem().string();
        for (const auto& group : {REPORTS, RUN_FILES}) {
            for (const auto& [letter, what] : group) {
                std::vector<fs::path> parts;
                if (!imported_copy_.empty()) parts.push_back(imported_copy_.substr(0, imported_copy_.size() - 1) + letter);
                if (o_.command == "check") parts.push_back(fs::path(staging_folder_) / (std::string("FNAME.WY") + letter));
                const fs::path to = fs::path(kept_files_folder_) / (stem + ".wy" + letter);
                // A file the engine could not write in full (it said so) is not kept in part; the
                // verdict names it, so that an earlier command's file of its name is not taken for
                // this one's.
                if (std::any_of(parts.begin(), parts.end(), [&](const fs::path& p) { return cut_short(p); })) {
                    not_written.push_back(to.string());
                    continue;
                }
                std::string text, banner;
                bool any = false;
                for (const fs::path& part : parts) {
                    std::error_code ec;
                    any = any || fs::exists(part, ec);
                    // The import's and the check's closing banners: only the last stands, at the end.
                    text += letter == 'L' || letter == 'T' ? without_closing_banners(run_file_text(part), banner)
                                                           : run_file_text(part);
                }
                if (!any) continue;
                if (!banner.empty()) text += banner + "\n";
                if (same_file(to.string(), o_.input)) continue;
                StagedFile staged;
                staged.report_left_behind(left_behind());
                if (auto problem = staged.stage(to, as_run_ended(text, end))) {
                    err_ << "wymo: cannot write the run file '" << to.string() << "': " << *problem << "\n";
                    not_written.push_back(to.string());
                    continue;
                }
                files.staged.push_back(std::move(staged));
                if (letter == 'M') files.monitor = to;
            }
        }
        return files;
    }

    // Puts the staged run files in place; those that cannot be are named in `not_written`. The
    // stop signals wait for the renames: a second one, which ends the program at once, would
    // otherwise leave some of this command's files beside an earlier command's.
    void commit_kept_files(KeptFiles& files, std::vector<std::string>& not_written) {
        const SignalsHeldOff renames_together;
        for (StagedFile& f : files.staged)
            if (auto problem = f.commit()) {
                err_ << "wymo: cannot write the run file '" << f.path().string() << "': " << *problem << "\n";
                not_written.push_back(f.path().string());
            }
    }

    // An import or check whose case could not be written: the run files it staged as finished
    // are staged again as failed and put in place, and the listing says what was not written.
    int case_not_written(KeptFiles& files, std::vector<std::string>& not_written) {
        not_written.clear();
        files = stage_kept_files(RunEnd::failed, not_written);
        commit_kept_files(files, not_written);
        listing_ << "-- case not written" << run_files_missing(not_written) << "\n";
        return EXIT_USAGE;
    }

    // "; run file(s) not written: A, B", or nothing.
    static std::string run_files_missing(const std::vector<std::string>& not_written) {
        if (not_written.empty()) return {};
        std::string names;
        for (const std::string& n : not_written) names += (names.empty() ? "" : ", ") + n;
        return std::string("; run file") + (not_written.size() == 1 ? "" : "s") + " not written: " + names;
    }

    int check() {
        std::vector<std::string> not_written;
        // An input that could not be loaded has said so (its verdict included); the run files
        // of its import say how it ended.
        if (const int loaded = load_input("checked"); loaded != EXIT_RUN_OK) {
            KeptFiles files = stage_kept_files(loaded == EXIT_INTERRUPTED ? RunEnd::stopped : RunEnd::failed, not_written);
            commit_kept_files(files, not_written);
            return loaded;
        }

        monitor_.clear();
        engine_.SetTrace(o_.trace);
        bool completed = false;
        {
            InterruptStopsEngine interrupt(engine_);
            engine_.TransferData(&scalars_, &arrays_);
            tell_moment(MOMENT_TRANSFERRED);
            completed = engine_.CheckData(&scalars_, &arrays_);
            tell_moment(MOMENT_CHECKED);
        }
        take_files_not_written();
        if (!o_.quiet) listing_ << "check " << o_.input << "\n";
        list_messages(monitor_, style_, listing_);

        // The check's verdict, decided once; its run files are written from it. A check that a
        // failure cut short has statuses for part of the input only: its case is not written as
        // if the whole input had been checked.
        RunEnd end = RunEnd::finished;
        int status = EXIT_RUN_OK;
        std::string verdict;
        bool case_due = false;  // the whole input was checked: its case is written
        if (stop_asked()) {
            end = RunEnd::stopped;
            status = EXIT_INTERRUPTED;
            verdict = "-- check interrupted; no case written";
        } else if (!completed) {
            end = RunEnd::failed;
            status = EXIT_INPUT_FATAL;
            verdict = "-- the check ended with a fatal error; no case written";
        } else if (!files_cut_short_.empty()) {
            end = RunEnd::failed;
            status = EXIT_USAGE;
            verdict = std::string(FILES_NOT_WRITTEN) + "; no case written";
        } else if (monitor_.fatal()) {
            end = RunEnd::failed;
            status = EXIT_INPUT_FATAL;
            verdict = "-- fatal errors in the input";
            case_due = true;
        } else {
            verdict = "-- input accepted";
            case_due = true;
        }
        KeptFiles files = stage_kept_files(end, not_written);
        // The case not written fails the check: its run files say so.
        if (case_due && !write_case()) return case_not_written(files, not_written);
        commit_kept_files(files, not_written);
        if (case_due && o_.trace && !o_.quiet && !files.monitor.empty()) listing_ << "trace " << files.monitor.string() << "\n";
        if (case_due && stop_asked()) listing_ << "stop came after the check had finished; case written\n";
        listing_ << verdict << run_files_missing(not_written) << "\n";
        // A run file that could not be written is a file problem, as for a run.
        return status == EXIT_RUN_OK && !not_written.empty() ? EXIT_USAGE : status;
    }

    // ---- wymo run ----

    // DECK.results beside a deck; for a case file NAME.results beside it.
    std::string default_results_path() const {
        const std::string base = is_case_file(o_.input) ? o_.input.substr(0, o_.input.size() - 5) : o_.input;
        return base + ".results";
    }

    // The report files are named from the results file (without its ".results"), so two runs in
    // one folder keep their own; beside the results file, or in --run-files when given.
    fs::path report_path(char letter) const {
        std::string base = to_stdout() ? default_results_path() : output_path();
        if (base.ends_with(".results")) base.resize(base.size() - 8);
        fs::path name = fs::path(base).filename();
        name += std::string(".wy") + letter;
        if (!o_.run_files.empty()) return fs::path(o_.run_files) / name;
        return fs::path(base).parent_path() / name;
    }

    static constexpr std::array<std::pair<char, std::string_view>, 4> REPORTS{{
        {'L', "line-printer report: input listing, messages, result tables and final results sheet"},
        {'T', "terminal report: its closing line (the line-printer form writes no terminal sheet; --deck-route with T or B on the START line gives it)"},
        {'V', "brief output: the one-page summary"},
        {'E', "message file: the runs' headers, run status, event summary, then the messages as listed"},
    }};

    // The engine's other run files, kept beside the reports when --run-files names a folder for
    // them (without it they go with the private run folder).
    static constexpr std::array<std::pair<char, std::string_view>, 4> RUN_FILES{{
        {'M', "monitor file: the engine's monitor lines"},
        {'C', "step results file: the tube-side steps as the calculation wrote them"},
        {'F', "run file F"},
        {'P', "property output file: the property package's own output"},
    }};

    // The files a run keeps under names from the results file: the reports, and with
    // --run-files the other run files too.
    std::vector<std::pair<char, std::string_view>> kept_letters() const {
        std::vector<std::pair<char, std::string_view>> letters(REPORTS.begin(), REPORTS.end());
        if (!o_.run_files.empty()) letters.insert(letters.end(), RUN_FILES.begin(), RUN_FILES.end());
        return letters;
    }
    static bool is_report(char letter) {
        return std::any_of(REPORTS.begin(), REPORTS.end(), [&](const auto& r) { return r.first == letter; });
    }

    static constexpr std::string_view TERMINAL_SHEET =
        "terminal report: input listing, result tables and final results sheet in the 80-column terminal form";

    // The calculation wrote the terminal form of its reports (the deck road, on a START line
    // that asks for T or B).
    bool terminal_form() const { return engine_.core().QDVICE.MWOUTQ != OUTPUT_FORM_LINE_PRINTER; }

    // The results and the report files can be written, and none of them is the input.
    bool run_outputs_usable() {
        if (!to_stdout()) {
            if (auto problem = unwritable_folder(output_path())) {
                err_ << "wymo: cannot write the results '" << output_path() << "': " << *problem << "\n";
                return false;
            }
            if (same_file(output_path(), o_.input)) {
                err_ << "wymo: the results would be written over the input '" << o_.input << "'; -o names another file\n";
                return false;
            }
            if (auto problem = output_target_problem(output_path())) {
                err_ << "wymo: the results are not written to '" << output_path() << "': " << *problem << "\n";
                return false;
            }
        }
        for (const auto& [letter, what] : kept_letters()) {
            const fs::path report = report_path(letter);
            if (same_file(report.string(), o_.input)) {
                err_ << "wymo: the report file '" << report.string() << "' would be written over the input '" << o_.input
                     << "'; -o names another results file\n";
                return false;
            }
            if (auto problem = output_target_problem(report)) {
                err_ << "wymo: the " << (is_report(letter) ? "report" : "run") << " file is not written to '" << report.string() << "': " << *problem << "\n";
                return false;
            }
            if (o_.run_files.empty()) {
                if (auto problem = unwritable_folder(report)) {
                    err_ << "wymo: cannot write the report files: " << *problem << "\n";
                    return false;
                }
            }
        }
        return true;
    }

    // The messages just listed, every one whatever -q says, for the kept message file: the engine
    // writes none of them there itself.
    void keep_messages(std::string_view run) {
        ListingStyle all = style_;
        all.errors_only = false;
        // The kept line-printer report lists them readably whatever --raw says; without --raw the
        // message file takes the same lines, made once.
        ListingStyle readable = all;
        readable.raw = false;
        std::vector<std::string> report = listed_lines(monitor_, readable);
        std::string lines;
        for (const std::string& line : all.raw ? listed_lines(monitor_, all) : report) lines += line + "\n";
        for (std::string& line : report) report_messages_.push_back(std::move(line));
        if (lines.empty()) return;
        kept_messages_ += " MESSAGES OF THE " + std::string(run == "import" ? "IMPORT" : "CALCULATION") + "\n" + lines;
    }

    // The text of a run file, empty when it is missing or holds only its blank test record.
    static std::string run_file_text(const fs::path& file) {
        std::string text = file_text(file).value_or(std::string());
        if (text.find_first_not_of(" \r\n") == std::string::npos) text.clear();
        return text;
    }

    // Numbers the page headings of a joined line-printer report 1, 2, 3, ... a line at a time
    // (`page` the count so far): each run starts its own count (an import's deck restarts it at
    // its START line), and the kept report is one.
    static void renumber_page(std::string& line, int64_t& page) {
        constexpr std::string_view MARK = "PAGE:";
        constexpr std::size_t FIELD = 8;  // the heading's page number field
        const std::size_t at = line.find(MARK);
        if (at == std::string::npos || line.find("KOVEL WYMO") == std::string::npos || at + MARK.size() + FIELD > line.size())
            return;
        std::string number = std::to_string(++page);
        if (number.size() < FIELD) number.insert(0, FIELD - number.size(), ' ');
        if (number.size() == FIELD) line.replace(at + MARK.size(), FIELD, number);
    }

    // The lines of a kept file's parts, each part as run_file_text gives it (none when it holds
    // only its blank test record), joined as their texts would be, read a line at a time: a
    // report of hundreds of kilobytes is never held whole. The terminal report's parts lose
    // their closing banners first, each on its own.
    static void run_file_lines(const std::vector<fs::path>& parts, bool drop_banners, const LineSink& put) {
        std::string carried;  // a line read in part, or a part's last line without its end
        bool carrying = false;
        std::array<char, 65536> block;
        for (const fs::path& part : parts) {
            if (blank_run_file(part)) continue;
            std::ifstream in(part, std::ios::binary);
            std::string partial;  // this part's line that runs on past the block read
            const auto line = [&](std::string_view text) {
                if (drop_banners && is_closing_banner(text)) return;
                if (!carrying) return put(text, true);
                carried += text;
                carrying = false;
                put(carried, true);
            };
            while (in.read(block.data(), block.size()) || in.gcount() > 0) {
                const std::string_view got(block.data(), static_cast<std::size_t>(in.gcount()));
                for (std::size_t at = 0; at < got.size();) {
                    const std::size_t end = got.find('\n', at);
                    if (end == std::string_view::npos) {
                        partial.append(got.substr(at));
                        break;
                    }
                    if (partial.empty()) {
                        line(got.substr(at, end - at));
                    } else {
                        partial.append(got.substr(at, end - at));
                        line(partial);
                        partial.clear();
                    }
                    at = end + 1;
                }
            }
            // The part's last line without its end runs on into the next part's first.
            if (!partial.empty() && !(drop_banners && is_closing_banner(partial))) {
                if (carrying) carried += partial;
                else carried = partial;
                carrying = true;
            }
        }
        if (carrying) put(carried, false);
    }

    // Whether a run file is missing or holds only its blank test record (blanks and line ends).
    static bool blank_run_file(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::array<char, 65536> block;
        while (in.read(block.data(), block.size()) || in.gcount() > 0)
            if (std::string_view(block.data(), static_cast<std::size_t>(in.gcount())).find_first_not_of(" \r\n") !=
                std::string_view::npos)
                return false;
        return true;
    }

    // The design search's candidate table, for its kept report: the lines as the engine sent
    // them, each candidate's followed by what the search made of it. Other modes record their
    // case as a candidate too, which is no table to keep. A run that failed or was stopped reports
    // no unit, so no row is its design and none was superseded by one.
    std::vector<std::string> design_candidates(bool unit_reported) const {
        const Core& c = engine_.core();
        if (!is_design_search(c.QCNTRL.JOPTNQ)) return {};
        const DESIGN_CANDIDATE_TABLE& t = c.DESIGN_CANDIDATE_TABLE;
        const int64_t design = unit_reported ? t.design_candidate : 0;
        std::vector<std::string> lines;
        for (const std::string& line : monitor_.candidate_lines()) {
            const int64_t n = candidate_row(line);
            if (n < 1 || n > MAX_DESIGN_CANDIDATES) lines.push_back(line);
            else lines.push_back(line + "  " + candidate_outcome_words(t.shortfalls(n), n == design, n < design));
        }
        return lines;
    }

    // The results file's header: what a results file found later needs to be traced to its run.
    std::string results_header(const std::string& tally, const std::string& status) const {
        const Core& c = engine_.core();
        const std::string time = c.REPORT_HEADING_TEXTS.run_time.str();
        const std::string date = c.REPORT_HEADING_TEXTS.run_date.str() + " " +
                                 (time.size() == 4 ? time.substr(0, 2) + ":" + time.substr(2) : time);
        return "results of wymo run\ninput: " + o_.input + "\nrun on: " + date +
               "\nengine version: " + wymo_version() + "\nverdict: run completed; " + status + "\nmessages " +
               tally.substr(3) + "\n";
    }

    // Copies the engine's report files of the run to their own names; with --run-files the
    // engine's other run files too (the import's and the calculation's joined, as the message
    // files are), and the engine's copies go. The line-printer report and the message file begin with the import's
    // (its input listing and messages, its message-file header), whose pages the calculation's
    // page numbers continue. Each is written whole under a temporary name and then renamed, so a
    // failed write leaves an earlier report as it was; never through a link. A report that the
    // calculation (when it ran) did not make is not written either. Every file kept is written
    // from the run's one verdict (`end`): its last banner says how the run ended, and none says
    // success for a run that did not succeed, whatever the engine wrote into it before the run
    // failed or stopped. The files kept, with what each holds.
    std::vector<std::pair<fs::path, std::string_view>> keep_report_files(const ClosingSection& closing, RunEnd end) {
        std::vector<std::pair<fs::path, std::string_view>> kept;
        const std::string folder = work_folder(std::as_const(engine_).core().platform);
        for (const auto& [letter, what] : kept_letters()) {
            const fs::path from = fs::path(folder) / (std::string("FNAME.WY") + letter);
            std::vector<fs::path> parts;
            // On the deck road the terminal report follows the deck's START line, as the import's
            // listing did: the two join as the line-printer reports do.
            const bool report = is_report(letter);
            const bool joined = !report || letter == 'L' || letter == 'E' || (letter == 'T' && terminal_form());
            if (!imported_copy_.empty() && joined)
                parts.push_back(imported_copy_.substr(0, imported_copy_.size() - 1) + letter);
            parts.push_back(from);
            bool any = false;
            for (const fs::path& part : parts) {
                std::error_code ec;
                any = any || fs::exists(part, ec);
            }
            const fs::path to = report_path(letter);
            if (const auto cut = std::find_if(parts.begin(), parts.end(), [&](const fs::path& p) { return cut_short(p); });
                cut != parts.end()) {
                err_ << "wymo: the report file '" << to.string() << "' is not written: the engine's "
                     << cut->filename().string() << " is cut short\n";
                reports_not_written_.push_back(to.string());
                continue;
            }
            if (!any) {
                // The engine makes its other run files only at some print levels.
                if (calculated_ && report) {
                    err_ << "wymo: the report file '" << to.string() << "' is not written: the engine made no "
                         << from.filename().string() << "\n";
                    reports_not_written_.push_back(to.string());
                }
                continue;
            }
            // A failed run's brief output has no summary to give: it says that the run failed
            // and why, never reads as a summary (one written before the run failed included).
            std::string_view kept_what = what;
            std::string failed_brief;
            if (letter == 'V' && end == RunEnd::failed) {
                failed_brief = "\n " + std::string(FAILED_BRIEF_OUTPUT_HEADING) + "\n\n";
                for (const std::string& m : report_messages_)
                    if (m.starts_with("error")) failed_brief += " " + m + "\n";
                failed_brief += " " + closing.verdict + "\n";
                kept_what = "brief output: the run ended with a fatal error, and the errors that ended it";
            }
            // Copied a line at a time: the parts read, changed as the run's end says and written,
            // never held whole (a design search's report grows with its candidates).
            const char kind = letter;  // a lambda takes no structured binding
            const auto write = [&](const PieceWriter& put) {
                if (!failed_brief.empty()) {
                    put(failed_brief);
                    return;
                }
                std::optional<RunEnd> said;  // the end the last banner of the message file says
                const bool finished = end == RunEnd::finished;
                const LineSink as_ended = [&](std::string_view line, bool ended) {
                    if (finished) {
                        put(line);
                    } else {
                        const std::string changed = line_as_run_ended(line, end);
                        if (kind == 'E')
                            if (const std::optional<RunEnd> e = end_said_by(changed)) said = e;
                        put(changed);
                    }
                    if (ended) put("\n");
                };
                if (kind == 'L') {
                    // The runs' closing banners out, the run's heading on its first pages, then the
                    // host's closing pages and the banner of the run's end (never an earlier run's:
                    // the import's "PROGRAM FINISHED NORMALLY" is no word on a run stopped or
                    // failed after it), every page heading numbered.
                    int64_t page = 0;
                    joined_report_lines([&](const LineSink& sink) { run_file_lines(parts, false, sink); },
                                        run_heading_records(engine_.core()), end != RunEnd::finished,
                                        engine_.core().QDVICE.MLNMXQ, closing, closing_banner_lines(end, true).back(),
                                        [&](std::string_view line, bool ended) {
                                            if (line.find("PAGE:") == std::string_view::npos) return as_ended(line, ended);
                                            std::string numbered(line);
                                            renumber_page(numbered, page);
                                            as_ended(numbered, ended);
                                        });
                } else {
                    // Only the banner of the run's end ends the terminal report.
                    run_file_lines(parts, kind == 'T', as_ended);
                }
                if (kind == 'T')
                    for (const std::string& line : closing_banner_lines(end, false)) put(line + "\n");
                // The message file's last run-status banner is the run's end, also where the engine
                // wrote none (a run stopped before its calculation) or an earlier one.
                if (kind == 'E' && end != RunEnd::finished && said != end) put(run_status_banner(end));
                if (kind == 'E' && !kept_messages_.empty()) put("\n" + kept_messages_);
            };
            if (auto problem = replace_file_in_pieces(to, write)) {
                err_ << "wymo: cannot write the report file '" << to.string() << "': " << *problem << "\n";
                reports_not_written_.push_back(to.string());
                continue;
            }
            std::error_code ec;
            if (!o_.run_files.empty())
                for (const fs::path& part : parts)
                    if (!same_file(part.string(), to.string()) && !same_file(part.string(), o_.input)) fs::remove(part, ec);
            kept.emplace_back(to, letter == 'T' && terminal_form() ? TERMINAL_SHEET : kept_what);
        }
        return kept;
    }

    int run() {
        if (const int loaded = load_input("calculated"); loaded != EXIT_RUN_OK) return loaded;
        // One run at a time on its output name, from before its calculation: a run whose names
        // cannot be locked is refused before it calculates, not after.
        tell_moment(MOMENT_LOCKING);
        const OutputLocks locked(to_stdout() ? std::vector<fs::path>{report_path('L')}
                                               : std::vector<fs::path>{fs::path(output_path()), report_path('L')},
                                 &stop_asked, lock_notes());
        if (!locked.taken()) return not_locked(locked);
        tell_moment(MOMENT_OUTPUTS_LOCKED);

        // The calculation checks the input itself and sends the check's messages with its own.
        // On the deck road a deck's import goes straight on to the calculation: the exchange
        // block still holds the deck's report settings, which have no host names.
        monitor_.clear();
        {
            InterruptStopsEngine interrupt(engine_);
            if (!(o_.deck_route && !imported_copy_.empty())) {
                engine_.TransferData(&scalars_, &arrays_);
                tell_moment(MOMENT_TRANSFERRED);
            }
            if (!stop_asked()) {
                engine_.Execute();
                calculated_ = true;
                tell_moment(MOMENT_CALCULATED);
            }
        }
        take_files_not_written();
        if (!o_.quiet) listing_ << "run " << o_.input << "\n";
        list_messages(monitor_, style_, listing_);
        keep_messages("calculation");
        if (!monitor_.cost_databank_unread().empty()) {
            const std::string note = "note: no cost estimate: the standard cost databank " +
                                     monitor_.cost_databank_unread() +
                                     " could not be read (wymo cost-databanks writes them)";
            if (!o_.quiet) listing_ << note << "\n";
            report_messages_.push_back(note);
        }
        const std::string tally = tally_line(tally_listed_messages(report_messages_));
        if (!o_.quiet) listing_ << tally << "\n";

        // The run's verdict, decided once, here; every file the run keeps is written from it.
        // A run stopped early holds the results of an unfinished calculation (a design search's
        // last candidate, say): they are not written as if they were the answer. The stop was
        // decided by the engine when the calculation ran (its final line reads that decision, as
        // every report does), here when the stop came before it could start. A stop that came
        // later changes nothing. Files that the engine could not write stop the run: its reports
        // are incomplete, and a full disk would fail the results as well.
        const bool stopped = monitor_.stopped() || (!calculated_ && stop_asked());
        RunEnd end = RunEnd::finished;
        int status = EXIT_RUN_OK;
        std::string verdict;
        if (monitor_.fatal()) {
            verdict = monitor_.input_failed() ? "-- fatal errors in the input" : "-- the run ended with a fatal error";
            end = RunEnd::failed;
            status = EXIT_INPUT_FATAL;
        } else if (stopped) {
            verdict = monitor_.stopped() ? monitor_.verdict() : std::string("-- run interrupted");
            end = RunEnd::stopped;
            status = EXIT_INTERRUPTED;
        } else if (!files_cut_short_.empty()) {
            verdict = std::string(FILES_NOT_WRITTEN);
            end = RunEnd::failed;
            status = EXIT_USAGE;
        }
        ClosingSection closing{.messages = report_messages_,
                               .tally = tally,
                               .engine_count = {},
                               .candidates_heading = candidate_table_heading(
                                   engine_.core().QDESGN.MIN_EXCESS_AREA,
                                   x_side_drop_is_the_fans(engine_.core())),
                               .candidates = design_candidates(end == RunEnd::finished),
                               .summary = {},
                               .verdict = {}};
        auto reports_missing = [&] {
            std::string names;
            for (const std::string& r : reports_not_written_) names += (names.empty() ? "" : ", ") + r;
            return std::string("; report file") + (reports_not_written_.size() == 1 ? "" : "s") + " not written: " + names;
        };
        auto list_reports = [&](const auto& reports) {
            if (o_.quiet) return;
            for (const auto& [path, what] : reports)
                listing_ << (is_report(path.extension().string().back()) ? "report " : "run file ") << path.string() << ": "
                         << what << "\n";
        };
        // A run that ends without results: its reports are kept, saying how it ended. The files
        // of its names that it did not write (an earlier run's results, or a report this run
        // made none of) are left as they were and named as an earlier run's, so that no one
        // takes them for this run's.
        auto earlier_runs = [&](const std::vector<std::pair<fs::path, std::string_view>>& kept) {
            std::vector<fs::path> files;
            if (!to_stdout()) files.emplace_back(output_path());
            for (const auto& [letter, what] : kept_letters()) files.push_back(report_path(letter));
            std::string names;
            for (const fs::path& f : files) {
                std::error_code ec;
                const bool this_run = std::any_of(kept.begin(), kept.end(), [&](const auto& k) { return k.first == f; });
                if (this_run || !fs::exists(fs::symlink_status(f, ec))) continue;
                names += (names.empty() ? "" : ", ") + f.string();
            }
            return names.empty() ? names : "; left as an earlier run wrote them: " + names;
        };
        auto ended_without_results = [&] {
            closing.verdict = verdict + "; no results written";
            const auto kept = keep_report_files(closing, end);
            list_reports(kept);
            listing_ << closing.verdict << (!reports_not_written_.empty() ? reports_missing() : "") << earlier_runs(kept)
                     << "\n";
            return status;
        };
        if (end != RunEnd::finished) return ended_without_results();

        // A host creates every result name before it asks for the results: the engine writes
        // only names the maps hold.
        ScalarMap results;
        ArrayMap result_arrays;
        prepare_result_maps(results, result_arrays);
        engine_.TransferResults(&results, &result_arrays);
        const Core& c = engine_.core();
        const std::string status_word = summary_status_word(c.QCNTRL.JWARNQ);
        const std::string header = results_header(tally, status_word);
        // Results that cannot be written (a full disk) still leave the reports kept, which
        // then say that the run ended without them, and the verdict names any report not
        // written as well.
        bool results_written = true;
        if (to_stdout()) {
            results_written = written_to_stdout(write_case_text(results, result_arrays, true, header));
        } else {
            const CaseFileStatus w = write_case_file(output_path(), results, result_arrays, true, header);
            if (!w.ok) {
                err_ << "wymo: " << w.message << "\n";
                results_written = false;
            } else if (!o_.quiet) {
                listing_ << "results " << output_path() << ": " << count_values(results, result_arrays) << " variables\n";
            }
        }
        if (!results_written) {
            closing.verdict = "-- results not written";
            const auto kept = keep_report_files(closing, RunEnd::failed);
            list_reports(kept);
            listing_ << closing.verdict << (!reports_not_written_.empty() ? reports_missing() : "") << earlier_runs(kept)
                     << "\n";
            return EXIT_USAGE;
        }
        tell_moment(MOMENT_RESULTS_WRITTEN);
        closing.summary = run_summary_line(results, c.QCNTRL.JUNOPQ, status_word);
        closing.verdict = "-- run completed";
        closing.engine_count = engine_count_line(summary_status_text(c.QCNTRL.JWARNQ, c.QCNTRL.MESSAGE_COUNTERS(1, 1)));
        list_reports(keep_report_files(closing, end));
        tell_moment(MOMENT_REPORTS_KEPT);
        listing_ << closing.summary << "\n";
        // A stop after the decision: the run finished, and says that the stop came too late to
        // change it (the signal's own note said "stopping").
        if (stop_asked()) listing_ << "stop came after the calculation had finished; results written\n";
        if (!reports_not_written_.empty()) {
            listing_ << "-- run completed" << reports_missing() << "\n";
            return EXIT_USAGE;
        }
        listing_ << "-- run completed\n";
        return EXIT_RUN_OK;
    }

    const Options& o_;
    std::ostream& case_out_;  // the case itself, with -o -
    std::ostream& listing_;   // messages and the verdict: standard error when the case takes the output
    std::ostream& err_;
    const MomentHook& at_moment_;  // a test's hook at the moments a stop may come
    std::vector<std::string>& leftovers_;  // what the command could not remove, named at its end
    ProgramMonitor monitor_;
    Engine engine_;
    ScalarMap scalars_;
    ArrayMap arrays_;
    ListingStyle style_;
    std::string imported_copy_;  // the deck file the engine imported, when it imported one
    std::string kept_messages_;  // the messages of the runs, as listed, for the kept message file
    std::vector<std::string> report_messages_;  // every message of the runs, readable, for the kept report
    std::vector<std::string> deck_warnings_;    // the deck reading's warnings, carried in a written case
    std::vector<std::string> reports_not_written_;  // the report files named in the verdict
    std::vector<fs::path> files_cut_short_;  // the engine's files not written in full, as it named them
    std::string staging_folder_;  // the run's private folder inside --run-files, removed at the end
    std::string kept_files_folder_;  // where a check or an import keeps its run files; empty: nowhere
    int staging_hold_ = -1;       // its hold for removal at a sudden end
    bool calculated_ = false;     // the calculation ran: each of its reports is to arrive
};

}  // namespace

int import_deck(Core& c, const std::string& path, std::ostream& out, std::ostream& err) {
    if (auto problem = unreadable(path, "input deck")) {
        err << "wymo: " << *problem << "\n";
        return EXIT_USAGE;
    }
    ProgramMonitor monitor(err, false);
    c.platform.monitor_line = [&monitor](std::string_view key, std::string_view line) { monitor.WinMon(key, line); };
    c.platform.monitor_coded_message = [&monitor](int64_t number, int64_t type, std::string_view text) {
        monitor.QTVWinMsg(static_cast<int32_t>(number), static_cast<int32_t>(type), text);
    };
    ENGINE_RESET(c);
    const std::string folder = work_folder(c.platform);
    RunContext context{};
    context(1) = RUN_KIND_IMPORT;
    context(4) = -1;
    int64_t level = 0, out_1 = 0, out_2 = 0;
    RUN_ENGINE(c, level, context, path, "", folder, folder, folder + "SBANKI.TMP", folder + "CBANKI.TMP", folder, 3,
               out_1, out_2);
    out << "import " << path << "\n";
    list_messages(monitor, ListingStyle{}, out);
    for (const std::string& line : monitor.files_not_written()) {
        const auto [name, reason] = file_not_written(line);
        err << "wymo: " << file_not_written_text(name, reason) << "\n";
    }
    const bool cut_short = !monitor.files_not_written().empty();
    out << (monitor.fatal() ? "-- import ended with a fatal error"
            : cut_short     ? FILES_NOT_WRITTEN
                            : "-- import completed")
        << "\n";
    return monitor.fatal() ? EXIT_INPUT_FATAL : cut_short ? EXIT_USAGE : EXIT_RUN_OK;
}

namespace {

// The four cost databanks from a filled word list, into -o FOLDER or the list's own folder.
int write_cost_databank_files(const Options& o, std::ostream& out, std::ostream& err) {
    std::optional<std::string> problem = unreadable(o.input, "word list");
    if (!problem) problem = input_kind_problem(o.input, o.output.empty());
    if (problem) {
        err << "wymo: " << *problem << "\n";
        return EXIT_USAGE;
    }
    std::string words, why;
    if (read_input_text(o.input, words, why, nullptr) != InputRead::read) {
        err << "wymo: cannot read word list '" << o.input << "': " << why << "\n";
        return EXIT_USAGE;
    }
    std::string folder = o.output.empty() ? fs::path(o.input).parent_path().string() : o.output;
    if (folder.empty()) folder = ".";
    // A folder named by -o that is not there yet is made (its parent must be); anything else at
    // that name is refused before a bank is written.
    if (!o.output.empty()) {
        std::error_code ec;
        const fs::file_status there = fs::symlink_status(folder, ec);
        if (!fs::exists(there)) {
            if (!fs::create_directory(folder, ec) || ec) {
                err << "wymo: cannot make the folder '" << folder << "' for the cost databanks: "
                    << (ec ? ec.message() : std::string("not made")) << "\n";
                return EXIT_USAGE;
            }
            out << "wymo: made the folder " << folder << "\n";
        } else if (!fs::is_directory(fs::status(folder, ec))) {
            err << "wymo: '" << folder << "' (-o) is not a folder: the cost databanks go into a folder\n";
            return EXIT_USAGE;
        }
    }
    std::vector<std::string> done;
    const auto not_written = write_cost_databanks(words, folder, &done);
    for (const std::string& d : done) out << "wymo: " << d << "\n";
    if (not_written) {
        err << "wymo: " << o.input << ": " << *not_written << "\n";
        return EXIT_USAGE;
    }
    out << "wymo: cost databanks written to " << folder << "\n";
    return EXIT_RUN_OK;
}

}  // namespace

int run_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    return run_command_line(argc, argv, out, err, MomentHook{});
}

int run_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                     const MomentHook& at_moment) {
    // A command line that names no command it can start ends with its verdict as every other
    // ending does.
    constexpr std::string_view USAGE_VERDICT = "-- usage error; nothing done\n";
    if (argc < 2) {
        print_usage(err);
        out << USAGE_VERDICT;
        return EXIT_USAGE;
    }
    const std::optional<Options> o = parse(argc, argv, err);
    if (!o) {
        err << "(wymo --help shows the usage)\n";
        out << USAGE_VERDICT;
        return EXIT_USAGE;
    }
    if (o->help) {
        print_usage(out);
        return EXIT_RUN_OK;
    }
    if (o->version) {
        out << "wymo " << wymo_version() << "\n";
        return EXIT_RUN_OK;
    }
    if (o->command == "cost-databanks") return write_cost_databank_files(*o, out, err);
    // A reference is written to standard output, often into a file: a write that failed (a full
    // disk) must not end with success, or a cut file would pass for the reference.
    auto reference_written = [&](const std::string& text) {
        out << text;
        if (out.flush()) return EXIT_RUN_OK;
        err << "wymo: the " << o->command << " reference could not be written to standard output\n";
        return EXIT_USAGE;
    };
    if (o->command == "names") return reference_written(result_name_reference(o->input));
    if (o->command == "inputs") return reference_written(input_reference(input_reference_items(), o->input));
    // Outlives the run, so that a signal that comes while the run's private folder is being
    // removed still finds the handler.
    const StopSignals signals("wymo: stopping (a second stop signal ends the program)\n", stop_the_engine);
    std::vector<std::string> leftovers;
    const int status = Run(*o, out, err, at_moment, leftovers).main();
    // What the command made and the system would not let it remove (a full disk, an I/O error) is
    // named once everything is let go of; it changes no status: what was written stands.
    for (const std::string& path : leftovers)
        err << "wymo: could not remove " << path << "; it may be removed while no command runs\n";
    return status;
}

}  // namespace wymo
