#include "core/run/run_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/base/ascii_case.h"
#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/run/blocks_q.h"
#include "core/run/file_paths_internal.h"
#include "core/run/platform.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"
#include "core/run/unit_factors.h"
#include "include/wymo/host_monitor.h"

namespace wymo {

namespace fs = std::filesystem;
using file_paths_detail::trim_right;

namespace {

UnitOpenStatus open_status_of(std::string_view text) {
    const std::string_view t = trim_right(text);
    if (t == "OLD") return UnitOpenStatus::Old;
    if (t == "NEW") return UnitOpenStatus::New;
    if (t == "SCRATCH") return UnitOpenStatus::Scratch;
    if (t == "REPLACE") return UnitOpenStatus::Replace;
    return UnitOpenStatus::Unknown;
}

// The path is the input deck: the same name (in any case, for file systems that ignore it) or
// the same file under another name.
bool is_input_deck(const Core& c, std::string_view path) {
    const std::string_view deck = c.RUN_FOLDERS.input_file_name.trimmed();
    if (deck.empty() || path.empty()) return false;
    if (same_ignoring_case(deck, path)) return true;
    std::error_code ec;
    return fs::equivalent(fs::path(deck), fs::path(path), ec) && !ec;
}

// The name with the process id before the extension of its last component (FNAME4711.WYE),
// or after the name when it has no extension.
std::string with_process_id(std::string_view name, int64_t pid) {
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    const std::string id = std::to_string(pid);
    std::string s(name);
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return s + id;
    return s.insert(dot, id);
}

// The input name usable for naming run files, or empty when there is none.
std::string_view input_name(const Core& c) {
    const std::string_view n = c.RUN_FOLDERS.input_file_name.trimmed();
    if (c.RUN_FOLDERS.deck_unopened) return {};
    return n.size() <= LONGEST_INPUT_NAME ? n : std::string_view();
}

// The input name with its last character replaced by the letter.
std::string run_file_name(std::string_view input, char letter) {
    return std::string(input.substr(0, input.size() - 1)) + letter;
}

// The folder of the run's temporary files: the temp folder of the call, else the work folder.
std::string temp_folder(Core& c) {
    if (!c.RUN_FOLDERS.temp_folder.blank()) return std::string(c.RUN_FOLDERS.temp_folder.trimmed());
    return work_folder(c.platform);
}

std::string property_log_name(Core& c, std::string_view input) {
    const std::size_t n = input.size();
    const std::size_t from = n >= 4 ? n - 4 : 0;
    std::string three = n >= 1 ? std::string(input.substr(from, n - 1 - from)) : std::string();
    // In capitals whatever the deck's spelling: the import reads the user's deck ("cooler.wyi")
    // and the run the engine's own copy ("FNAME.WYI"), and one run folder should hold one log,
    // not PROPAD.wy beside PROPAD.WY.
    for (char& ch : three) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return temp_folder(c) + "PROPAD" + three;
}

// A derived name that is the input deck: told to the platform and, once the message file is
// open, written there.
bool refused_as_input_deck(Core& c, const std::string& name) {
    if (!is_input_deck(c, name)) return false;
    c.platform.report_failed_open(name);
    return true;
}

void write_refusal(Core& c, const std::string& name) {
    c.units.write_line(c.QDVICE.MWARNQ,
                       Line().A(" ** RUN FILE NOT OPENED, ITS NAME IS THE INPUT FILE: ").A(name).view());
}

std::string dashes(int n) { return std::string(static_cast<std::size_t>(n), '-'); }

}  // namespace

void SET_PROGRAM_IDENTITY(double& version, FixedText<1>& status, FixedText<6>& code_word,
                          FixedText<60>& title, IdentityRecord& identity) {
    constexpr int64_t major = 21, minor = 0, release_level = 1;
    version = major + 0.1 * minor;
    title = PROGRAM_TITLE;
    code_word = PROGRAM_CODE_WORD;
    identity.fill(0);
    identity(1) = 2007;
    identity(2) = 10;
    identity(3) = 1;
    identity(4) = 1;
    status = " ";
    if (release_level == 1) status = "T";
    if (release_level == 2) status = "N";
    if (release_level > 2) status = "X";
}

void OPEN_FILE_READWRITE(Core& c, int64_t unit, std::string_view name, std::string_view file_status,
                         int64_t& iostat_word) {
    const std::string first(trim_right(name));
    if (first.empty()) {
        // No name, no file: above all not one named by the process id alone.
        iostat_word = iostat(UnitStatus::BadAttributes);
        return;
    }
    const std::string names[2] = {first, with_process_id(first, c.platform.process_id())};
    UnitOpenRequest request;
    request.status = open_status_of(file_status);
    request.action = UnitAction::ReadWrite;
    UnitStatus s = UnitStatus::BadAttributes;
    std::string reason;
    for (const std::string& n : names) {
        // A file the run derives never replaces its input deck.
        if (is_input_deck(c, n)) {
            s = UnitStatus::OpenFailed;
            reason = "its name is the input deck's";
            break;
        }
        request.name = n;
        s = c.units.open(unit, request);
        if (s != UnitStatus::Ok) {
            reason = s == UnitStatus::OpenFailed ? c.units.last_open_failure() : unit_status_text(s);
            continue;
        }
        s = c.units.write_line(unit, " ");
        if (s == UnitStatus::Ok) s = c.units.rewind(unit);
        if (s == UnitStatus::Ok) break;
        reason = c.units.write_failures().empty() ? unit_status_text(s) : c.units.write_failures().back().reason;
    }
    if (s != UnitStatus::Ok) {
        c.units.close(unit);
        // A file of the run that cannot be made is lost as much as one cut short: the host
        // hears of both alike.
        c.units.record_write_failure(first, reason);
    }
    iostat_word = iostat(s);
}

void OPEN_RUN_FILES(Core& c, const RunContext& context) {
    QCNTRL& q = c.QCNTRL;
    QDVICE& d = c.QDVICE;
    RUN_FOLDERS& f = c.RUN_FOLDERS;

    q.JVAXCQ = 1;
    if (q.JVAXCQ == 1) {
        FixedText<17> date;
        RUN_DATE_TEXT(c, date);
        c.REPORT_HEADING_TEXTS.run_date = date.view().substr(0, 11);
        c.REPORT_HEADING_TEXTS.run_time =
            std::string(date.view().substr(12, 2)) + std::string(date.view().substr(15, 2));
    }
    q.JPPDSQ = 0;
    d.MLNMXQ = 85;
    d.MWOUTQ = OUTPUT_FORM_LINE_PRINTER;
    d.MREADQ = UNIT_INPUT_DECK;

    const bool named = q.JFILEQ == 3;
    f.deck_unopened = false;
    std::string_view input = input_name(c);
    std::vector<std::string> refused;  // derived names that would have replaced the input deck
    auto open_run_file = [&](int64_t unit, char letter) {
        if (input.empty()) return;
        const std::string name = run_file_name(input, letter);
        if (refused_as_input_deck(c, name)) {
            refused.push_back(name);
            return;
        }
        int64_t io = 0;
        OPEN_FILE_READWRITE(c, unit, name, "UNKNOWN", io);
    };

    if (named && !input.empty() && context(1) != 3) {
        // The deck is read, never written: opened for reading only, and never created.
        UnitOpenRequest deck;
        deck.name = input;
        deck.status = UnitOpenStatus::Old;
        deck.action = UnitAction::Read;
        c.units.open(d.MREADQ, deck);
        // An import of a deck that cannot be opened makes no run file: the run reports the deck.
        if (context(1) == 1 && !c.units.is_open(d.MREADQ)) {
            f.deck_unopened = true;
            input = {};
        }
    }
    // An import's deck is named with the reason where the run finds it unopened.
    if (named && f.input_file_name.trimmed().size() > LONGEST_INPUT_NAME && context(1) != 1)
        c.platform.report_failed_open(f.input_file_name.trimmed());

    const bool full = q.INOUTQ == 2;
    const bool some = q.INOUTQ > 0;
    d.MONTRQ = UNIT_MONITOR;
    if (named && full) open_run_file(d.MONTRQ, 'M');
    d.MLNPRQ = d.MLNP1Q = d.MLNP2Q = UNIT_LINE_PRINTER;
    if (named && full) open_run_file(d.MLNPRQ, 'L');
    d.MVDUSQ = UNIT_TERMINAL;
    d.MVDU1Q = UNIT_CONSOLE;
    if (named && full) open_run_file(d.MVDUSQ, 'T');
    d.MSUM1Q = UNIT_RUN_FILE_V;
    if (named && full) open_run_file(d.MSUM1Q, 'V');
    d.MINT1Q = UNIT_RUN_FILE_F;
    if (named && some) open_run_file(d.MINT1Q, 'F');
    d.MINT2Q = UNIT_STEP_RESULTS;
    if (named && some) open_run_file(d.MINT2Q, 'C');

    d.MPPDSQ = UNIT_PROPERTY_ERRORS;
    if (q.JFILEQ == 2 || q.JFILEQ == 1) {
        // The property error file of the other naming modes stays in the run's own folder: named
        // PPDERR in mode 2, an unnamed scratch file in mode 1.
        const std::string ppderr = temp_folder(c) + "PPDERR";
        UnitOpenRequest request;
        request.status = q.JFILEQ == 2 ? UnitOpenStatus::Unknown : UnitOpenStatus::Scratch;
        request.name = q.JFILEQ == 2 ? std::string_view(ppderr) : std::string_view();
        c.units.open(d.MPPDSQ, request);
    }

    d.MWARNQ = UNIT_MESSAGES;
    if (named) open_run_file(d.MWARNQ, 'E');

    const std::string_view year = c.REPORT_HEADING_TEXTS.program_date.view().substr(6, 4);
    c.units.write_line(d.MWARNQ, Line().A(" KOVEL WYMO ").A(year).A(" RUN ON ")
                                     .A(c.REPORT_HEADING_TEXTS.run_date.view()).A(" AT ")
                                     .A(c.REPORT_HEADING_TEXTS.run_time.view()).view());
    c.units.write_line(d.MWARNQ, Line().A(" INPUT FILE: ").A(reported_input_name(c)).view());
    for (const std::string& r : refused) write_refusal(c, r);
}

void PROPERTY_DATABANK_FILES(Core& c, int64_t action, int64_t selector, int64_t, int64_t) {
    SET_UNIT_FACTORS(c);
    double version = 0;
    FixedText<1> status;
    FixedText<6> code;
    FixedText<60> banner;
    PROPERTY_PACKAGE_IDENTITY(c, version, status, code, banner);
    PROPERTY_FILE_UNITS& p = c.PROPERTY_FILE_UNITS;
    p.control_word = 1;
    if (action == -2) {
        p.slots.fill(0);
        return;
    }
    p.slots(1) = UNIT_PROPERTY_OUTPUT;
    p.slots(2) = UNIT_PROPERTY_LOG;
    // Both names come from the input name; without a usable one neither file is opened.
    const std::string_view input = input_name(c);
    int64_t io = 0;
    if (selector == 0 || selector == 1) {
        if (action == 1) {
            if (!input.empty()) {
                const std::string name = run_file_name(input, PROPERTY_OUTPUT_LETTER);
                if (refused_as_input_deck(c, name))
                    write_refusal(c, name);
                else
                    OPEN_FILE_READWRITE(c, p.slots(1), name, "UNKNOWN", io);
            }
        } else {
            c.units.close(p.slots(1));
        }
    }
    if (selector == 0 || selector == 2) {
        if (action == 1) {
            if (!input.empty()) OPEN_FILE_READWRITE(c, p.slots(2), property_log_name(c, input), "UNKNOWN", io);
        } else {
            c.units.close(p.slots(2));
        }
    }
}

std::vector<std::string> closing_banner_lines(RunEnd end, bool line_printer) {
    if (end == RunEnd::failed) {
        const int n = line_printer ? 34 : 14;
        std::string banner = Line().A(line_printer ? "  ** " : " ** ").A(dashes(n)).A(" PROGRAM CLOSED DOWN ")
                                 .A("FOLLOWING A FATAL ERROR ").A(dashes(n)).A(" **").str();
        if (line_printer) return {std::move(banner)};
        return {" ", std::move(banner)};
    }
    // The stopped banner's longer words take one dash before them and four after.
    const bool stopped = end == RunEnd::stopped;
    const int dashes_each_side = line_printer ? 46 : 26;
    return {Line()
                .A(line_printer ? "+ " : " ")
                .A(dashes(dashes_each_side - (stopped ? 1 : 0)))
                .A(stopped ? " PROGRAM STOPPED BEFORE ITS END " : " PROGRAM FINISHED NORMALLY ")
                .A(dashes(dashes_each_side - (stopped ? 4 : 0)))
                .str()};
}

void END_RUN(Core& c, const IdentityRecord& identity, int64_t run_status, const RunContext& context) {
    const QDVICE& d = c.QDVICE;
    // The program kind enables the banners and the closing line; the close-down after an
    // exception passes kind 0 and writes nothing.
    if (identity(4) > 0) {
        // A run that the host's stop word ended early did not finish: its reports say so.
        tell_stop_moment(c.platform, STOP_MOMENT_CLOSING_BANNER);
        const RunEnd end = run_status != 2           ? RunEnd::failed
                           : run_stopped(c.STOP_FLAGS) ? RunEnd::stopped
                                                       : RunEnd::finished;
        for (const std::string& line : closing_banner_lines(end, false)) c.units.write_line(d.MVDUSQ, line);
        if (end == RunEnd::finished) c.platform.monitor_line(" ", " PROGRAM FINISHED NORMALLY  ");
        if (end == RunEnd::failed) c.platform.monitor_line(" ", " PROGRAM CLOSED DOWN FOLLOWING A FATAL ERROR ");
        if (d.MWOUTQ >= OUTPUT_FORM_LINE_PRINTER && c.QCNTRL.INOUTQ == 2)
            for (const std::string& line : closing_banner_lines(end, true)) c.units.write_line(d.MLNPRQ, line);
    }
    if (context(1) != 3) c.units.close(d.MREADQ);
    c.units.close(d.MLNPRQ);
    c.units.close(d.MONTRQ);
    c.units.close(d.MVDUSQ);
    c.units.close(d.MSUM1Q);
    c.units.close(d.MINT1Q);
    c.units.close(d.MWARNQ);
    if (c.QCNTRL.JUCONQ == 1) c.units.close(d.MUCONQ);
    c.units.close(d.MINT2Q);
}

void report_files_not_written(Core& c) {
    for (const UnitWriteFailure& f : c.units.take_write_failures())
        c.platform.monitor_line(KEY_FILE_NOT_WRITTEN, f.name + ": " + f.reason);
}

void COPY_PROPERTY_LOG(Core& c, int64_t unit) {
    if (unit <= 0) return;
    const int64_t log = c.PROPERTY_FILE_UNITS.slots(2);
    c.units.rewind(log);
    char buffer[80];
    // Any read that is not a record ends the copy, so a failing log cannot keep it going.
    while (c.units.read_line(log, std::span<char>(buffer)) == UnitStatus::Ok)
        c.units.write_line(unit, std::string_view(buffer, sizeof buffer));
    c.units.rewind(log);
}

}  // namespace wymo
