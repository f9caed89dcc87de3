#include "core/run/file_paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/run/file_paths_internal.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"
#include "core/run/session_wrappers.h"

namespace wymo {

namespace fs = std::filesystem;
using namespace file_paths_detail;

namespace {

constexpr std::size_t PATH_FIELD = 256;

constexpr std::array<std::string_view, 8> LANGUAGE_KINDS{"LAN", "ENG", "GER", "FRE",
                                                         "ITA", "SPA", "CHI", "JPN"};

// The first three characters of a kind, blank-padded.
std::string kind_rule(std::string_view kind) {
    std::string k(kind.substr(0, 3));
    k.resize(3, ' ');
    return k;
}

bool is_language_kind(const std::string& k3) {
    return std::find(LANGUAGE_KINDS.begin(), LANGUAGE_KINDS.end(), k3) != LANGUAGE_KINDS.end();
}

bool is_system_databank(std::string_view name) {
    return std::find(SYSTEM_DATABANK_NAMES.begin(), SYSTEM_DATABANK_NAMES.end(), name) !=
           SYSTEM_DATABANK_NAMES.end();
}

// A path on a folder. An unset folder names no file: the run never falls back to whatever the
// process's current folder happens to hold.
BuiltPath on_folder(const FixedText<256>& folder, std::string_view sub, const std::string& file) {
    BuiltPath b;
    b.path = std::string(folder.trimmed()) + std::string(sub) + file;
    b.names_file = !folder.blank();
    return b;
}

}  // namespace

namespace file_paths_detail {

std::string_view trim_right(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

bool file_exists(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    return !ec && fs::exists(st) && !fs::is_directory(st);
}

BuiltPath build_path(Core& c, std::string_view name, std::string_view kind, int64_t location) {
    const RUN_FOLDERS& f = c.RUN_FOLDERS;
    const std::string bare(trim_right(name));
    const std::string default_name = bare + "." + std::string(trim_right(kind));
    const std::string k3 = kind_rule(kind);

    BuiltPath b;
    if (k3 == "TMP") {
        b = on_folder(f.temp_folder, "", default_name);
    } else if (k3 == "PDA") {
        const std::string file = bare + ".PDA";
        bool found = false;
        if (is_system_databank(bare)) {
            // A blank shared data folder leaves the bare file name, looked up where the process
            // runs: the platform sets the folder whenever the installation has one.
            const std::string candidate = std::string(f.shared_data_folder.trimmed()) + file;
            if (file_exists(candidate)) {
                b.path = candidate;
                b.names_file = true;
                found = true;
            }
        }
        if (!found) {
            b = location == 1 ? on_folder(f.program_folder, DATABANK_SUBFOLDER, file)
                              : on_folder(f.job_folder, "", file);
        }
    } else if (k3 == "RPD") {
        b = on_folder(f.program_folder, PROGRAM_SUBFOLDER, default_name);
    } else if (is_language_kind(k3)) {
        b = on_folder(f.program_folder, LANGUAGE_SUBFOLDER, default_name);
    } else {
        b = on_folder(f.job_folder, "", default_name);
    }
    // A path cut to its field would name another file: it names none instead.
    if (b.path.size() > PATH_FIELD) b.names_file = false;
    return b;
}

}  // namespace file_paths_detail

void BUILD_FILE_PATH(Core& c, FixedText<256>& path, std::string_view name, std::string_view kind,
                     int64_t location) {
    const BuiltPath b = build_path(c, name, kind, location);
    path = b.names_file ? std::string_view(b.path) : std::string_view();
}

void OPEN_CLOSE_UNIT(Core& c, int64_t action, int64_t unit, std::string_view name,
                     std::string_view kind, int64_t location, int64_t record_length, int64_t /*spare*/,
                     std::string_view attribute_code, int64_t& status) {
    status = 0;
    if (record_length == 0) record_length = 32000;
    auto code_at = [&](std::size_t pos) { return pos <= attribute_code.size() ? attribute_code[pos - 1] : ' '; };

    if (action == 2) {
        c.units.close(unit, code_at(2) == 'D' ? UnitCloseStatus::Delete : UnitCloseStatus::Keep);
        return;
    }

    const std::string k3 = kind_rule(kind);
    BuiltPath b;
    if (k3 == "TMP") {
        // The temp-file prefix and the unit in two digits, a leading blank or NUL becoming "0".
        std::string number = format_I(2, unit);
        for (char& ch : number)
            if (ch == ' ' || ch == CHAR_OF(0)) ch = '0';
        b = build_path(c, std::string(c.SESSION_SETTINGS.temp_file_prefix.view()) + number, "TMP", 2);
    } else if (k3 == "LAN") {
        b = build_path(c, name, c.SESSION_SETTINGS.language_code.view(), 1);
        if (c.SESSION_SETTINGS.language_code(1) == ' ') c.SESSION_SETTINGS.language_code = "ENG";
        if (!(b.names_file && file_exists(b.path))) b = build_path(c, name, "ENG", 1);
    } else if (k3 == "PDA" && location != 1) {
        b = build_path(c, name, kind, 2);
        if (!(b.names_file && file_exists(b.path)) && location == 4) b = build_path(c, name, kind, 1);
    } else {
        b = build_path(c, name, kind, 1);
    }

    const bool read_only = k3 == "RPD" || k3 == "PDA" || is_language_kind(k3);
    UnitOpenRequest request;
    request.name = b.path;
    request.action = read_only ? UnitAction::Read : UnitAction::ReadWrite;
    request.form = code_at(2) == 'F' ? UnitForm::Formatted : UnitForm::Unformatted;
    request.access = code_at(3) == 'D' ? UnitAccess::Direct : UnitAccess::Sequential;
    if (code_at(7) == 'A') request.access = UnitAccess::Append;
    const char st = code_at(5);
    request.status = st == 'O' ? UnitOpenStatus::Old : st == 'S' ? UnitOpenStatus::Scratch : UnitOpenStatus::Unknown;
    // Unformatted record lengths were counted in 4-byte words: a length that is no multiple of
    // four loses its remainder, as it always did.
    if (record_length > 0)
        request.record_length = request.form == UnitForm::Unformatted ? record_length / 4 * 4 : record_length;

    UnitStatus s = UnitStatus::OpenFailed;
    if (b.names_file) s = c.units.open(unit, request);
    if (s != UnitStatus::Ok) {
        // The unit stays closed, so the caller's first read fails; the status says so at once.
        c.units.close(unit);
        c.platform.report_failed_open(trim_right(b.path));
        status = iostat(s);
    }
}

void SESSION_SERVICE(Core& c, int64_t code, int64_t& result, std::string& text1, std::string& text2,
                     std::string& /*text3*/, int64_t location, int64_t, int64_t, int64_t, int64_t) {
    result = 0;
    // The query tries one path only: with location 4 a databank missing from the shared data
    // folder is looked for in the job folder alone. The deleting variant, the job-name request
    // and the session start have no callers and are not served.
    if (code == 3) {
        const BuiltPath b = build_path(c, text1, text2, location);
        if (!(b.names_file && file_exists(b.path))) result = 1;
    } else if (code == 2) {
        int64_t seconds = 0;
        DATE_TIME_TEXT(c, text1.data(), static_cast<int64_t>(text1.size()), text2.data(),
                       static_cast<int64_t>(text2.size()), seconds);
    }
}

void SESSION_SERVICE(Core& c, int64_t code, int64_t& result, std::string_view text1,
                     std::string_view text2, std::string_view text3, int64_t location, int64_t a,
                     int64_t b, int64_t d, int64_t e) {
    std::string t1(text1), t2(text2), t3(text3);
    SESSION_SERVICE(c, code, result, t1, t2, t3, location, a, b, d, e);
}

bool databank_path_taken(Core& c, std::string_view name, std::string_view kind, int64_t location) {
    // The query's path, and for a system databank the shared data folder's, which the query
    // passes over when it holds no file.
    std::vector<std::string> paths;
    const BuiltPath b = build_path(c, name, kind, location);
    if (b.names_file) paths.push_back(b.path);
    const std::string bare(trim_right(name));
    if (kind_rule(kind) == "PDA" && is_system_databank(bare))
        paths.push_back(std::string(c.RUN_FOLDERS.shared_data_folder.trimmed()) + bare + ".PDA");
    for (const std::string& path : paths) {
        if (path.empty() || file_exists(path)) continue;
        std::error_code ec;
        if (fs::exists(fs::symlink_status(path, ec)) && !ec) return true;
    }
    return false;
}

void SET_SESSION_FOLDERS(Core& c, std::string_view program_folder, std::string_view temp_folder,
                         std::string_view job_folder, std::string_view session_code,
                         std::string_view job_name, std::string_view option_string,
                         std::string_view temp_file_prefix) {
    c.RUN_FOLDERS.program_folder = program_folder;
    c.RUN_FOLDERS.temp_folder = temp_folder;
    c.RUN_FOLDERS.job_folder = job_folder;
    c.SESSION_SETTINGS.session_code = session_code;
    c.SESSION_SETTINGS.job_name = job_name;
    c.SESSION_SETTINGS.option_string = option_string;
    c.SESSION_SETTINGS.temp_file_prefix = temp_file_prefix;
    fill_shared_data_folder(c);
}

char CHAR_OF(int64_t code) { return static_cast<char>(static_cast<unsigned char>(code & 0xFF)); }

void fill_shared_data_folder(Core& c) {
    // The folder text as the platform gives it; one longer than the field is kept as far as it
    // fits, as the loader leaves a full field.
    c.RUN_FOLDERS.shared_data_folder =
        c.platform.shared_data_folder ? c.platform.shared_data_folder() : std::string();
}

}  // namespace wymo
