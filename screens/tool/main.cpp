// wymo-screens: a developer's look at drawing files.
//   wymo-screens convert FILE.QZD     the drawing command file into FILE.ZFD beside it
//   wymo-screens dump FILE.ZFD [n]    header and records of drawing n (1 when not given)
//   wymo-screens svg FILE.ZFD [n] [W H]
//                                     drawing n fitted into a W x H picture (800 x 600), as SVG
//                                     on standard output, everything drawn inside the picture
//   wymo-screens export FILE.ZFD OUT.SVG
//                                     drawing 1 as the library's fixed-width picture, beside FILE
//   wymo-screens page KEYNNNN VALUES [--program DIR] [--report FILE.QZO] [--pictures TEXT]
//                     [--svg FILE] [--size W H] [--text FILE]
//                                     merges the values (separated by '|') into the screen page
//                                     KEYNNNN (record NNNN of KEY.<language> under DIR/DAT/LAN/),
//                                     appends it to the report-page file (./OUTPUT.QZO), shows
//                                     the screen as text (UTF-8, on standard output or into the
//                                     file) and draws it as SVG (KEYNNNN.svg beside the report,
//                                     800 x 500)
//   wymo-screens print FILE.QZO [--copies n] [--pages a-b]
//                                     prints the report-page file as SVG sheets beside it
//                                     (FILE_001.svg, ...), one, two or four pages a sheet as the
//                                     settings file's [Print Format] Output says; the sheets'
//                                     names on standard output. A sheet is numbered as in a print
//                                     of the whole report, whatever the range (one holding only
//                                     some of its pages names them: FILE_002_page3.svg); the
//                                     second and later copies are FILE_001_copy2.svg, ...
//   wymo-screens text FILE.QZO [OUT.QZX]
//                                     the report-page file's text export (FILE.QZX), also shown
//                                     on standard output
//   wymo-screens --help | --version
//
// Every file is written whole through the programs' safe writer (never through a symbolic link),
// and a file not written is named with the system's reason; standard output is written by the
// same writer and checked, so that a full disk under it is a failure too. The names print and
// text derive keep the report's extension unless it is .QZO: reports that differ only in their
// extensions (a run's X.wyi.wyL and X.wyi.wyV) never write the same file.
//
// An input that is a device is refused; one that is no regular file (a FIFO) is read up to 64 MiB.
//
// Exit status: 0 done, 1 the command failed (an input file that cannot be read, no drawing, no
// page, a file not written, a report that cannot be printed whole), 2 a usage or file problem found before anything is written: a bad
// argument, a missing target folder, or a target that is one of the command's own input files
// (under any of its names), 3 stopped by a signal before anything was written. A lock file or
// private folder the command could not remove (a full disk, an I/O error) is named at its end and
// changes no status: what was written stands.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/input_text.h"
#include "core/base/output_file.h"
#include "core/base/output_lock.h"
#include "core/base/stop_signals.h"
#include "core/core.h"
#include "core/run/platform_blocks.h"
#include "screens/commit_together.h"
#include "screens/library.h"
#include "wymo/version.h"

namespace {

using namespace wymo;

namespace fs = std::filesystem;

// The exit status of a command that a stop signal ended before it wrote anything.
constexpr int STOPPED = 3;

// Ctrl-C, SIGTERM or SIGHUP: the first asks the command to stop at its next safe point (a wait
// for another command writing the same file, a print's next page, or before a page's files are
// put in place), so that it ends with status 3, writes nothing and removes its temporaries; the
// second ends the program at once, removing its temporaries and private folders first.
bool stop_asked() { return StopSignals::asked(); }

// A command that a stop ended before it put its files in place says so.
int stopped(const std::string& what) {
    std::cerr << "wymo-screens: stopped; " << what << " not written\n";
    return STOPPED;
}

// The status of a command whose files' locks were not taken: a stop during the wait for another
// command (3), or a lock file that cannot be used, named (1). Nothing is written.
int not_locked(const OutputLocks& locked, const std::string& what) {
    if (locked.outcome() == OutputLocks::Outcome::stopped) return stopped(what);
    std::cerr << "wymo-screens: cannot lock " << what << ": the lock file " << locked.problem() << "; nothing written\n";
    return 1;
}

// A command waiting for another's lock says so once; a lock file it made and could not remove
// is named at its end.
LockNotes lock_notes(std::vector<std::string>& left) {
    return LockNotes{[](const std::string& file) {
                         std::cerr << "wymo-screens: waiting for another command writing the same names (" << file
                                   << ")\n";
                     },
                     &left};
}

constexpr const char* USAGE =
    "usage: wymo-screens convert FILE.QZD\n"
    "       wymo-screens dump FILE.ZFD [n]\n"
    "       wymo-screens svg FILE.ZFD [n] [W H]\n"
    "       wymo-screens export FILE.ZFD OUT.SVG\n"
    "       wymo-screens page KEYNNNN VALUES [--program DIR] [--report FILE.QZO] [--pictures TEXT]\n"
    "                         [--svg FILE] [--size W H] [--text FILE]\n"
    "       wymo-screens print FILE.QZO [--copies n] [--pages a-b]\n"
    "       wymo-screens text FILE.QZO [OUT.QZX]\n"
    "       wymo-screens --help | --version\n";

int usage() {
    std::cerr << USAGE;
    return 2;
}

void help(std::string& out) {
    out += std::string(USAGE) +
           "\n"
                 "A developer's look at drawing files, screen pages and report-page files.\n"
                 "  convert   the drawing command file FILE.QZD into the drawing file FILE.ZFD beside it\n"
                 "  dump      the header and records of drawing n (1 when not given)\n"
                 "  svg       drawing n fitted into a W x H picture (800 x 600), SVG on standard output\n"
                 "  export    drawing 1 as a picture of fixed width (9800 units, 1000 an inch), OUT.SVG\n"
                 "            beside FILE\n"
                 "  page      merges the values (separated by '|') into the screen page KEYNNNN, appends\n"
                 "            it to the report-page file (./OUTPUT.QZO), shows it as text and draws it\n"
                 "            as SVG (KEYNNNN.svg beside the report, 800 x 500)\n"
                 "  print     the report-page file as SVG sheets beside it (FILE_001.svg, ...), each\n"
                 "            numbered as in a print of the whole report (one holding only some of its\n"
                 "            pages names them: FILE_002_page3.svg); copies FILE_001_copy2.svg, ...\n"
                 "  an input that is a device is refused; a FIFO is read up to 64 MiB\n"
                 "  text      the report-page file's text export (FILE.QZX), also on standard output\n"
                 "  print and text name their files after the report without .QZO, any other extension\n"
                 "  kept (X.wyi.wyL gives X.wyi.wyL.QZX)\n"
                 "\n"
                 "exit status: 0 done, 1 the command failed (an input that cannot be read, no drawing,\n"
                 "             no page, a file not written, a report that cannot be printed whole),\n"
                 "             2 a usage or file problem found before anything is written (a bad\n"
                 "             argument, a missing target folder, a target that is one of the\n"
                 "             command's own inputs), 3 stopped by a signal (Ctrl-C, SIGTERM, SIGHUP)\n"
                 "             before anything was written; a lock file or private folder that\n"
                 "             could not be removed is named at the end and changes no status\n";
}

// Sends what a command has for standard output through the safe writer's own loop, checked: a
// full disk or a closed pipe under it is a failure named with the system's reason.
bool standard_output_written(std::string& out) {
    if (out.empty()) return true;
    const std::optional<std::string> problem = write_whole(STDOUT_FILENO, out);
    out.clear();
    if (problem) std::cerr << "wymo-screens: cannot write standard output: " << *problem << '\n';
    return !problem;
}

// An input file that can be opened for reading; else says why not. One that is no regular file
// is asked without opening it: a FIFO's open would wait for its writer. A device is refused: it
// may send without end (/dev/zero), and nothing is written beside it (/dev/null.QZX).
bool readable(const std::string& path) {
    struct stat st {};
    int problem = ::stat(path.c_str(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    if (problem == 0 && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))) {
        std::cerr << "wymo-screens: cannot read " << path << ": " << not_regular_problem(st.st_mode).value_or("") << '\n';
        return false;
    }
    if (problem == 0 && S_ISREG(st.st_mode)) {
        std::ifstream probe(path, std::ios::binary);
        if (!probe) problem = EACCES;
    } else if (problem == 0 && ::access(path.c_str(), R_OK) != 0) {
        problem = errno;
    }
    if (problem != 0) std::cerr << "wymo-screens: cannot read " << path << ": " << std::strerror(problem) << '\n';
    return problem == 0;
}

// A whole number in lo..hi, the whole argument read; nothing for anything else. Picture sizes are
// bounded well below the range of the device's 32-bit coordinates, which add margins to them.
std::optional<int32_t> whole_number(const char* text, long lo, long hi) {
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < lo || v > hi) return std::nullopt;
    return static_cast<int32_t>(v);
}

// A drawing's number in its file, 1 to the most a drawing file holds: anything else (0, a
// negative, a number past them, a word) would show drawing 1 under another number's heading.
std::optional<int32_t> drawing_number(const char* text) {
    const std::optional<int32_t> v = whole_number(text, 1, MAX_DRAWINGS_IN_FILE);
    if (!v) std::cerr << "wymo-screens: drawing number '" << text << "' is not a whole number in 1 .. " << MAX_DRAWINGS_IN_FILE << '\n';
    return v;
}

constexpr long LARGEST_PICTURE = 100000;

std::optional<int32_t> picture_size(const char* text) {
    const std::optional<int32_t> v = whole_number(text, 1, LARGEST_PICTURE);
    if (!v) std::cerr << "wymo-screens: picture size '" << text << "' is not a whole number in 1 .. " << LARGEST_PICTURE << '\n';
    return v;
}

// The same file, whether there yet or not: two names of one existing file (a link, a second
// hard link), or two spellings of one path.
bool same_file(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    const fs::path ca = fs::weakly_canonical(a, ec);
    if (ec) return false;
    const fs::path cb = fs::weakly_canonical(b, ec);
    return !ec && ca == cb;
}

// A file about to be written: its folder is there, it is a regular file or not there yet (never
// a device, FIFO, socket or folder, which is left as it is), and it is none of the inputs, under
// any of their names (a link, a second hard link, another spelling of the path). Prints the
// problem.
bool may_write(const std::string& target, const std::vector<std::string>& inputs) {
    const fs::path folder = fs::path(target).parent_path().empty() ? fs::path(".") : fs::path(target).parent_path();
    struct stat st {};
    const int problem = ::stat(folder.c_str(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (problem != 0) {
        std::cerr << "wymo-screens: cannot write " << target << ": " << folder.string() << ": " << std::strerror(problem)
                  << '\n';
        return false;
    }
    for (const std::string& input : inputs) {
        if (!input.empty() && same_file(target, input)) {
            std::cerr << "wymo-screens: " << target << " is the input " << input << "; it is not written over\n";
            return false;
        }
    }
    if (auto not_regular = output_target_problem(target)) {
        std::cerr << "wymo-screens: " << target << " is not written: " << *not_regular << '\n';
        return false;
    }
    return true;
}

// A report only read is locked (so that it is read while no page is being appended to it) where
// its folder takes the lock file; in a folder the user may not write it is read without one. An
// append replaces the report whole by a rename, so even then a read sees it before or after the
// append, never in between.
bool folder_takes_locks(const std::string& report) {
    const fs::path folder = fs::path(report).parent_path().empty() ? fs::path(".") : fs::path(report).parent_path();
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// The folder part of a path, ending in '/', or "" for a bare name.
std::string folder_part(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The folder part, or "./" for a bare name: the folder the library writes beside the file in.
std::string folder_of(const std::string& path) {
    const std::string folder = folder_part(path);
    return folder.empty() ? "./" : folder;
}

// The file part of a path without its last extension.
std::string base_name(const std::string& path) {
    std::string base = path.substr(folder_part(path).size());
    if (const std::size_t dot = base.rfind('.'); dot != std::string::npos) base.resize(dot);
    return base;
}

// The name's extension after its last '.' (not the folder's), without the dot; "" for none.
std::string extension_of(const std::string& path) {
    const std::string name = path.substr(folder_part(path).size());
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// The extension in every mix of letter cases ("QZO", "qZO", ...).
std::vector<std::string> letter_cases(const std::string& extension) {
    std::vector<std::string> out{""};
    for (char ch : extension) {
        std::vector<std::string> next;
        const auto upper = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        const auto lower = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        for (const std::string& s : out) {
            next.push_back(s + upper);
            if (lower != upper) next.push_back(s + lower);
        }
        out = std::move(next);
    }
    return out;
}

// Another file than the input, there now, whose derived files would take the same names as the
// input's: the first of the candidates that is there and is not the input, or nothing.
std::optional<std::string> other_input(const std::string& input, const std::vector<std::string>& candidates) {
    for (const std::string& c : candidates) {
        struct stat st {};
        if (c != input && ::stat(c.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !same_file(c, input)) return c;
    }
    return std::nullopt;
}

// What a report's own outputs (its text export, its printed sheets) are named after: the report's
// path without ".QZO" (in any letter case), else its whole path, so that two reports whose names
// differ only in their extensions never write one file. Two reports still share it, S and S.QZO:
// when both are there, neither's outputs are written, and the message says so (nothing).
std::optional<std::string> report_stem(const std::string& report) {
    const bool own_extension = same_ignoring_case(extension_of(report), "QZO");
    const std::string stem = own_extension ? report.substr(0, report.size() - 4) : report;
    std::vector<std::string> others;
    if (own_extension) others.push_back(stem);
    else
        for (const std::string& e : letter_cases("QZO")) others.push_back(stem + "." + e);
    if (const std::optional<std::string> other = other_input(report, others)) {
        std::cerr << "wymo-screens: " << report << " and " << *other << " would write files of the same names ("
                  << stem << ".QZX, " << stem << "_001.svg); name the export, or rename one of them\n";
        return std::nullopt;
    }
    return stem;
}

// An input as the library reads it. A regular file is read where it is. Anything else (a FIFO; a
// device was refused before) is read once, whole up to the shared reader's limit, into a private folder of
// the command's own under the same name, and the library (which opens a file by its name, and a
// print more than once) reads that copy: the wait for its writer ends at the first stop signal.
// What a command writes keeps the input's own name and folder.
class InputCopy {
public:
    // Its private folder, when it cannot be removed at the end, is added to `leftovers`.
    explicit InputCopy(std::vector<std::string>& leftovers) : leftovers_(leftovers) {}
    // 0 when the input can be read (`path()` reads it), else the command's status: 1 it could
    // not be read (said, with the reason), 3 a stop came while it was awaited.
    int take(const std::string& input) {
        read_path_ = input;
        struct stat st {};
        if (::stat(input.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return 0;
        std::string text, why;
        const InputRead read = read_input_text(input, text, why, stop_asked);
        if (read == InputRead::stopped) {
            std::cerr << "wymo-screens: stopped while waiting for " << input << "; nothing written\n";
            return STOPPED;
        }
        if (read == InputRead::read) {
            std::error_code ec;
            const fs::path temporary = fs::temp_directory_path(ec);
            if (ec) {
                why = "no temporary folder for its copy: " + ec.message();
            } else {
                folder_ = std::make_unique<FolderBeside>(temporary.string() + "/", &leftovers_);
                read_path_ = folder_->path() + "/" + input.substr(folder_part(input).size());
                if (folder_->problem()) why = *folder_->problem();
                else if (auto problem = replace_file(read_path_, text)) why = *problem;
            }
        }
        if (!why.empty()) {
            std::cerr << "wymo-screens: cannot read " << input << ": " << why << '\n';
            return 1;
        }
        return 0;
    }
    const std::string& path() const { return read_path_; }
    bool copied() const { return folder_ != nullptr; }
    // The private folder, ending in '/'.
    std::string folder() const { return folder_ ? folder_->path() + "/" : std::string(); }

private:
    std::vector<std::string>& leftovers_;
    std::unique_ptr<FolderBeside> folder_;
    std::string read_path_;
};

// Puts a file the library wrote into the private folder of an input's copy at its target.
int put_from_copy(const std::string& made, const std::string& target) {
    std::string text, why;
    std::optional<std::string> problem;
    if (read_input_text(made, text, why, nullptr) != InputRead::read) problem = made + ": " + why;
    else problem = replace_file(target, text);
    if (!problem) return 0;
    std::cerr << "wymo-screens: cannot write " << target << ": " << *problem << '\n';
    return 1;
}

// Says what the library's last write could not do, naming the file and the reason.
void say_write_problem(const ScreenLibrary& lib, const std::string& fallback) {
    std::cerr << "wymo-screens: cannot write " << lib.write_problem().value_or(fallback) << '\n';
}

// The library started with the file's folder as its output folder; the name's file part.
std::string start_on(ScreenLibrary& lib, const std::string& path) {
    lib.start_library("", folder_of(path) + "DRAWING.QZO", "  ", "", "DRAWING");
    return path.substr(folder_part(path).size());
}

int convert(ScreenLibrary& lib, const std::string& path, std::vector<std::string>& left) {
    // The library reads NAME.QZD (the name as given when it has an extension) and writes NAME.ZFD
    // beside it: that file must not be the input under another name, and only a command file
    // (.QZD in any letter case) is converted, so that no two inputs write one drawing file in
    // silence (X.txt and X.QZD would both make X.ZFD).
    const std::string name = path.substr(folder_part(path).size());
    const std::string source = name.find('.') == std::string::npos ? path + ".QZD" : path;
    if (!same_ignoring_case(extension_of(source), "QZD")) {
        std::cerr << "wymo-screens: " << path << " is not a drawing command file (.QZD); nothing converted\n";
        return 2;
    }
    const std::string stem = source.substr(0, source.size() - 4);
    std::vector<std::string> others;
    for (const std::string& e : letter_cases("QZD")) others.push_back(stem + "." + e);
    if (const std::optional<std::string> other = other_input(source, others)) {
        std::cerr << "wymo-screens: " << source << " and " << *other << " would both be converted into " << stem
                  << ".ZFD; rename one of them\n";
        return 2;
    }
    if (!may_write(stem + ".ZFD", {source})) return 2;
    InputCopy input(left);
    if (const int status = input.take(source)) return status;
    const int32_t r = lib.convert_drawing_file(start_on(lib, input.copied() ? input.path() : path));
    if (r == 1) std::cerr << "wymo-screens: " << path << " holds no drawing; " << stem << ".ZFD not written\n";
    if (r < 0) say_write_problem(lib, stem + ".ZFD");
    if (r == 0 && input.copied())
        return put_from_copy(input.path().substr(0, input.path().size() - 4) + ".ZFD", stem + ".ZFD");
    return r == 0 ? 0 : 1;
}

int dump(ScreenLibrary& lib, const std::string& path, int32_t number, std::string& out, std::vector<std::string>& left) {
    InputCopy input(left);
    if (const int status = input.take(path)) return status;
    int32_t n = 0, t = 0;
    if (!lib.read_drawing_header(input.path(), n, t, number)) {
        std::cerr << "wymo-screens: cannot read drawing " << number << " of " << path << '\n';
        return 1;
    }
    std::vector<DrawingRecord> records;
    std::vector<char> pool;
    float ex = 0, ey = 0;
    lib.read_drawing_file(input.path(), n, records, pool, ex, ey, number);
    char line[256];
    std::snprintf(line, sizeof line, "drawing %d: %d records, text pool %d bytes, extents %g x %g\n", number, n, t, ex, ey);
    out += line;
    for (const DrawingRecord& r : records) {
        std::snprintf(line, sizeof line, "%c %12.4f %12.4f %12.4f %12.4f %12.4f %12.4f",
                      r.command >= ' ' ? r.command : '?', r.x, r.y, r.f3, r.f4, r.f5, r.f6);
        out += line;
        if (r.command == 'S' && r.f6 >= 0 && r.f5 >= 0 && r.f6 + r.f5 <= static_cast<float>(pool.size()))
            out += "  \"" + std::string(pool.data() + static_cast<std::size_t>(r.f6), static_cast<std::size_t>(r.f5)) + "\"";
        out += '\n';
    }
    return 0;
}

int svg(ScreenLibrary& lib, const std::string& path, int32_t number, int32_t width, int32_t height, std::string& out,
        std::vector<std::string>& left) {
    InputCopy input(left);
    if (const int status = input.take(path)) return status;
    PictureEntry entry;
    if (lib.load_drawing(entry.drawing, input.path(), number) != 1) {
        std::cerr << "wymo-screens: cannot read drawing " << number << " of " << path << '\n';
        return 1;
    }
    entry.kind = 4;
    // Drawn as onto a sheet, without the window's clip at the drawing's extent: a frame on the
    // extent's edge and a text's cell, which stands above its reference point, reach past it. A
    // first drawing finds how far they reach past the picture's edges; the second is fitted into
    // the picture less those margins, so that everything drawn lies inside the picture.
    lib.set_printing(true);
    DeviceRect target{0, 0, width, height};
    SvgDevice probe(width, height);
    lib.render_drawing(entry, probe, target);
    if (const std::optional<InkBox>& ink = probe.ink()) {
        auto beyond = [](double v) { return v > 0 ? static_cast<int32_t>(std::ceil(v)) : 0; };
        const DeviceRect inset{beyond(-ink->left), beyond(-ink->top), width - beyond(ink->right - width),
                               height - beyond(ink->bottom - height)};
        if (inset.width() > 0 && inset.height() > 0) target = inset;
    }
    SvgDevice device(width, height);
    device.fill(DeviceRect{0, 0, width, height});
    lib.render_drawing(entry, device, target);
    lib.set_printing(false);
    out += device.document();
    return 0;
}

int export_picture(ScreenLibrary& lib, const std::string& path, const std::string& picture, std::vector<std::string>& left) {
    // The picture is written beside the drawing file, as the library names it, unless its path
    // is absolute.
    const std::string target = picture.starts_with('/') ? picture : folder_of(path) + picture;
    if (!may_write(target, {path})) return 2;
    InputCopy input(left);
    if (const int status = input.take(path)) return status;
    // Working on a copy, the library writes the picture beside it, and it is put in place after.
    const std::string made = input.copied() ? target.substr(folder_part(target).size()) : picture;
    const std::string name = start_on(lib, input.copied() ? input.path() : path);
    const int32_t r = lib.export_drawing_metafile(name, made, 0, 0);
    if (r == 1)
        std::cerr << "wymo-screens: " << target << " not written: drawing 1 of " << path
                  << " has nothing to draw (no records, or no width or height)\n";
    if (r < 0) say_write_problem(lib, target);
    if (r == 0 && input.copied()) return put_from_copy(input.folder() + made, target);
    return r == 0 ? 0 : 1;
}

// A page key: the language file's four characters and the record's four digits (CHEK0001).
bool page_key(const std::string& id) {
    return id.size() == 8 && id.find_first_of("/.") == std::string::npos &&
           std::all_of(id.begin() + 4, id.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// The files a page reads: its report and the report's drawing file, each picture file its
// picture references name (a bare name, looked for beside the report and in the program folder, as
// the library looks for it; ".QZD" added to a name without an extension), the language files of
// its key (KEY.<language>, KEYINDX.<language>) and the settings file (its language).
std::vector<std::string> page_inputs(const ScreenLibrary& lib, const std::string& id, const std::string& program,
                                     const std::string& report, const std::string& pictures) {
    const std::string folder = folder_of(report);
    std::vector<std::string> inputs{report, folder + base_name(report) + ".ZFD", lib.settings_file()};
    for (std::size_t open = pictures.find_first_of("<{"); open != std::string::npos;
         open = pictures.find_first_of("<{", open + 1)) {
        std::istringstream words(pictures.substr(open + 1, pictures.find_first_of(">}", open) - open - 1));
        std::string name;
        if (!(words >> name) || name.find('/') != std::string::npos) continue;
        if (name.find('.') == std::string::npos) name += ".QZD";
        inputs.push_back(folder + name);
        inputs.push_back(program + name);
    }
    std::error_code ec;
    const std::string key = id.substr(0, 4);
    for (const fs::directory_entry& e : fs::directory_iterator(program + "DAT/LAN/", ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() >= 4 && same_ignoring_case(name.substr(0, 4), key)) inputs.push_back(e.path().string());
    }
    return inputs;
}

int page(ScreenLibrary& lib, int argc, char** argv, std::string& out, bool& wrote, std::vector<std::string>& left) {
    if (argc < 4) {
        std::cerr << "wymo-screens: page needs a page key and its values\n";
        return usage();
    }
    const std::string id = argv[2];
    if (!page_key(id)) {
        std::cerr << "wymo-screens: page key '" << id
                  << "' is not a language file's four characters and a record's four digits (such as CHEK0001)\n";
        return usage();
    }
    std::string values;
    for (char ch : std::string(argv[3])) values += ch == '|' ? VALUE_END : ch;
    if (!values.empty() || std::string(argv[3]).empty()) values += VALUE_END;
    values += LIST_END;
    std::string program = "./", report = "./OUTPUT.QZO", pictures, svg_path, text_path;
    int32_t width = 800, height = 500;
    for (int i = 4; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--program" && i + 1 < argc) program = argv[++i];
        else if (a == "--report" && i + 1 < argc) report = argv[++i];
        else if (a == "--pictures" && i + 1 < argc) pictures = argv[++i];
        else if (a == "--svg" && i + 1 < argc) svg_path = argv[++i];
        else if (a == "--text" && i + 1 < argc) text_path = argv[++i];
        else if (a == "--size" && i + 2 < argc) {
            const std::optional<int32_t> w = picture_size(argv[++i]), h = picture_size(argv[++i]);
            if (!w || !h) return 2;
            width = *w;
            height = *h;
        } else return usage();
    }
    if (width < 80 || height < 25) return usage();
    if (program.empty() || program.back() != '/') program += '/';
    // The pages are read from the program folder's language files: a folder that is not there
    // is named as such, not taken for one without the page.
    for (const std::string& folder : {program, program + "DAT/LAN/"}) {
        struct stat st {};
        const int problem = ::stat(folder.c_str(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
        if (problem != 0) {
            std::cerr << "wymo-screens: cannot read the language files in " << folder << ": " << std::strerror(problem)
                      << '\n';
            return 1;
        }
    }
    // A bare report name is a file of the current folder: its whole name is the base, and the
    // library, which looks in no folder it is not given, is given ./NAME (so that it finds the
    // page's drawings there, as print does).
    const std::string folder = folder_of(report);
    const std::string library_report = folder + report.substr(folder_part(report).size());
    // The library appends the page to the report-page file of the name's folder and base name
    // and ".QZO": a name it would not keep (another extension, none, ".qzo", ".QZO" alone) is
    // refused, never taken for that other file, which the checks and locks below would miss.
    if (const std::string appended = ScreenLibrary::report_file_of(folder, base_name(report));
        appended != library_report) {
        std::cerr << "wymo-screens: cannot append the page to " << report
                  << ": a report-page file's name is its base name and .QZO (the page would go to " << appended
                  << ", another file); nothing written\n";
        return 2;
    }
    if (svg_path.empty()) {
        // Named as the library names the page: its id in capitals.
        std::string upper_id = id;
        for (char& ch : upper_id) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        svg_path = folder + upper_id + ".svg";
    }
    // The page reads its report, the report's drawing file, the pictures it names and its language
    // files: its picture and text are written over none of them.
    std::vector<std::string> inputs = page_inputs(lib, id, program, report, pictures);
    if (!may_write(report, {}) || (!text_path.empty() && !may_write(text_path, inputs)) ||
        !may_write(svg_path, inputs) || (!text_path.empty() && !may_write(svg_path, {text_path})))
        return 2;
    // The page reads the report and its drawing file, adds to them and puts them in place under
    // their locks (and those of its picture and text), taken before it reads: two pages appended
    // to one report at once both land, one after the other.
    std::vector<fs::path> locked_names{report, folder + base_name(report) + ".ZFD", svg_path};
    if (!text_path.empty()) locked_names.emplace_back(text_path);
    const OutputLocks locked(locked_names, &stop_asked, lock_notes(left));
    if (!locked.taken()) return not_locked(locked, report + " and the page's other files");
    lib.start_library(program, library_report, "  ", "", base_name(report));
    // The page's appends (its drawings, the page itself) are held, made ready with its picture and
    // text, and made last: a target that cannot be written leaves the report as it was, and a
    // second try does not append the page twice.
    lib.hold_page_writes(true);
    std::string screen_id = id, answer = "      ";
    lib.screen_print_command("D   ", screen_id, values, pictures, answer);
    if (lib.write_problem()) {
        say_write_problem(lib, report);
        return 1;
    }
    if (lib.last_page().empty()) {
        std::cerr << "wymo-screens: no page " << id << " (record " << id.substr(4) << " of " << id.substr(0, 4)
                  << ".<language>) in the language files in " << program << "DAT/LAN/\n";
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> files;  // in the order they are put in place
    for (const ScreenLibrary::HeldWrite& w : lib.held_writes()) {
        for (const std::string& own : {svg_path, text_path})
            if (!own.empty() && same_file(w.path, own)) {
                std::cerr << "wymo-screens: " << own << " is the page's "
                          << (w.path == library_report ? "report" : "drawing file") << " " << w.path
                          << "; it is not written over\n";
                return 2;
            }
    }
    // The page's record may name pictures in its own header: now that it is read, those are
    // inputs too.
    inputs = page_inputs(lib, id, program, report, lib.picture_references());
    if ((!text_path.empty() && !may_write(text_path, inputs)) || !may_write(svg_path, inputs)) return 2;
    SvgDevice device(width, height);
    device.fill(DeviceRect{0, 0, width, height});
    lib.set_screen_size(width, height);
    lib.set_screen_window(&device);
    lib.show_screen_page(lib.last_page(), lib.last_body());
    lib.set_screen_window(nullptr);
    files.emplace_back(svg_path, device.document());
    if (!text_path.empty()) files.emplace_back(text_path, lib.screen_text());
    // The report last: its drawing file first, so that the page's index lines never name a
    // drawing that is not there.
    for (const ScreenLibrary::HeldWrite& w : lib.held_writes())
        if (w.path != library_report) files.emplace_back(w.path, w.text);
    for (const ScreenLibrary::HeldWrite& w : lib.held_writes())
        if (w.path == library_report) files.emplace_back(w.path, w.text);
    std::vector<StagedFile> staged(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        if (auto problem = staged[i].stage(files[i].first, files[i].second)) {
            std::cerr << "wymo-screens: cannot write " << files[i].first << ": " << *problem << "; "
                      << (files[i].first == library_report ? "" : report + " not appended to, ") << "nothing written\n";
            return 1;
        }
    if (stop_asked()) return stopped(report + " and the page's other files");
    if (text_path.empty()) {
        out += lib.screen_text();
        if (!standard_output_written(out)) {
            std::cerr << "wymo-screens: " << report << " not appended to, nothing written\n";
            return 1;
        }
    }
    // Put in place together: a file that cannot be put in place puts back those before it.
    const CommitOutcome put = commit_together(staged, "");
    left.insert(left.end(), put.leftovers.begin(), put.leftovers.end());
    if (!put.problem) return 0;
    std::cerr << "wymo-screens: cannot write " << *put.problem << "; ";
    if (put.not_put_back.empty()) {
        std::cerr << report << " not appended to, nothing written\n";
    } else {
        wrote = true;
        std::cerr << "written and not put back:";
        for (const std::string& left : put.not_put_back) std::cerr << ' ' << left << ';';
        // The report is put in place last: a failure leaves it as it was.
        std::cerr << ' ' << report << " not appended to\n";
    }
    return 1;
}

int text(ScreenLibrary& lib, const std::string& report, std::string target, std::string& out,
         std::vector<std::string>& left) {
    if (!readable(report)) return 1;
    if (target.empty()) {
        const std::optional<std::string> stem = report_stem(report);
        if (!stem) return 2;
        target = *stem + ".QZX";
    }
    if (!may_write(target, {report})) return 2;
    // Read while no page is being appended to the report, where its folder takes a lock.
    std::vector<fs::path> locked_names{target};
    if (folder_takes_locks(report)) locked_names.emplace_back(report);
    const OutputLocks locked(locked_names, &stop_asked, lock_notes(left));
    if (!locked.taken()) return not_locked(locked, target);
    InputCopy input(left);
    if (const int status = input.take(report)) return status;
    std::string text;
    if (auto problem = lib.export_report_text(input.path(), target, &text)) {
        std::cerr << "wymo-screens: cannot write " << target << ": " << *problem << '\n';
        return 1;
    }
    // What was written, not what the file holds by the time it is read again.
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out += cp437_to_utf8(line) + '\n';
    }
    return 0;
}

int print(ScreenLibrary& lib, int argc, char** argv, std::string& out, bool& wrote, std::vector<std::string>& left) {
    const std::string report = argv[2];
    PrintRequest request;
    bool pages_given = false;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--copies" && i + 1 < argc) {
            const std::optional<int32_t> copies = whole_number(argv[++i], 1, 999);
            if (!copies) {
                std::cerr << "wymo-screens: copies '" << argv[i] << "' is not a whole number in 1 .. 999\n";
                return 2;
            }
            request.copies = *copies;
        } else if (a == "--pages" && i + 1 < argc) {
            const std::string range = argv[++i];
            const std::size_t dash = range.find('-');
            const std::optional<int32_t> from =
                dash == std::string::npos ? std::nullopt : whole_number(range.substr(0, dash).c_str(), 1, INT32_MAX);
            const std::optional<int32_t> to =
                dash == std::string::npos ? std::nullopt : whole_number(range.substr(dash + 1).c_str(), 1, INT32_MAX);
            if (!from || !to || *from > *to) {
                std::cerr << "wymo-screens: page range '" << range << "' is not FIRST-LAST with 1 <= FIRST <= LAST\n";
                return 2;
            }
            request.from_page = *from;
            request.to_page = *to;
            pages_given = true;
        } else {
            return usage();
        }
    }
    if (!readable(report)) return 1;
    // The sheets go beside the report (the current folder for a bare name) under its name.
    const std::optional<std::string> stem = report_stem(report);
    if (!stem) return 2;
    request.folder = folder_part(*stem);
    request.base = stem->substr(request.folder.size());
    request.stop_asked = &stop_asked;
    // No sheet is written over the report it prints (a link or second name of it), nor over
    // anything but a regular file.
    bool refused = false;
    const std::vector<std::string> inputs{report, folder_of(report) + base_name(report) + ".ZFD"};
    request.may_write_sheet = [&](const std::string& sheet) {
        refused = !may_write(sheet, inputs);
        return !refused;
    };
    // One print of the report at a time (two at once would mix their sheets), reading it while no
    // page is being appended to it where its folder takes a lock.
    std::vector<fs::path> locked_names{*stem + "_001.svg"};
    if (folder_takes_locks(report)) locked_names.emplace_back(report);
    const OutputLocks locked(locked_names, &stop_asked, lock_notes(left));
    if (!locked.taken()) return not_locked(locked, "the sheets of " + report);
    InputCopy input(left);
    if (const int status = input.take(report)) return status;
    // A bare name is a file of the current folder: its pictures are looked for there, as for
    // ./NAME (the library looks in no folder it is not given).
    lib.start_library("", folder_of(report) + report.substr(folder_part(report).size()), "  ", "", base_name(report));
    // A print that would leave rows out is refused before a sheet is written.
    if (const ScreenLibrary::PrintLoss loss = lib.print_losses(input.path(), request); loss.page != 0) {
        std::cerr << "wymo-screens: " << ScreenLibrary::print_loss_text(report, loss) << "; nothing printed\n";
        return 1;
    } else if (loss.asked > PRINT_PAGE_LIMIT) {
        const int64_t wanted = loss.asked / request.copies;
        // A print takes the pages of its range, every copy counted, up to the print's own limit: a
        // report with more is printed in ranges, never cut short in silence.
        std::cerr << "wymo-screens: " << report << " has " << loss.pages << " pages; a print takes at most "
                  << PRINT_PAGE_LIMIT << (pages_given ? ", the range asks for " + std::to_string(wanted) : std::string())
                  << (request.copies > 1 ? ", every copy counted: " + std::to_string(request.copies) + " copies of " +
                                               std::to_string(wanted) + " ask for " +
                                               std::to_string(wanted * request.copies)
                                         : std::string())
                  << " (--pages FIRST-LAST chooses them); nothing printed\n";
        return 1;
    }
    const int32_t r = lib.print_report_file(input.path(), request);
    for (const std::string& sheet : lib.printed_sheets()) out += sheet + '\n';
    wrote = !lib.printed_sheets().empty();
    if (refused) return 2;
    if (r == -3 && stop_asked()) return stopped("the sheets of " + report);
    if (r == -2) {
        // A sheet that could not be written: a failure, not a stop (status 3 is a stop's).
        std::cerr << "wymo-screens: printing " << report << " failed: cannot write "
                  << lib.write_problem().value_or("a sheet") << '\n';
        return 1;
    }
    if (r != 0) {
        std::cerr << "wymo-screens: printing " << report << " failed (" << r << ")\n";
        return 1;
    }
    if (pages_given && lib.printed_page_count() == 0) {
        std::cerr << "wymo-screens: " << report << " has no page in the range " << request.from_page << "-"
                  << request.to_page << '\n';
        return 1;
    }
    return 0;
}

// `wrote` is set when a command that fails leaves a file it put in place.
int run(int argc, char** argv, std::string& out, bool& wrote, std::vector<std::string>& left) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        help(out);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        out += "wymo-screens " + std::string(wymo_version()) + '\n';
        return 0;
    }
    if (argc < 3) return usage();
    const std::string command = argv[1], file = argv[2];
    // The commands that read a drawing or drawing command file first say so when it cannot be read.
    if ((command == "convert" || command == "dump" || command == "svg" || command == "export") && !readable(file))
        return 1;
    auto core = std::make_unique<Core>();
    core->platform.monitor_line = [](std::string_view, std::string_view line) { std::cerr << line << '\n'; };
    ScreenLibraryOptions options;
    options.stop_asked = &stop_asked;
    ScreenLibrary lib(*core, std::move(options));
    if (command == "convert" && argc == 3) return convert(lib, file, left);
    if (command == "dump" && argc <= 4) {
        const std::optional<int32_t> n = argc == 4 ? drawing_number(argv[3]) : 1;
        return n ? dump(lib, file, *n, out, left) : 2;
    }
    if (command == "svg" && (argc == 3 || argc == 4 || argc == 6)) {
        const std::optional<int32_t> number = argc >= 4 ? drawing_number(argv[3]) : 1;
        if (!number) return 2;
        const int32_t n = *number;
        if (argc != 6) return svg(lib, file, n, 800, 600, out, left);
        const std::optional<int32_t> w = picture_size(argv[4]), h = picture_size(argv[5]);
        return w && h ? svg(lib, file, n, *w, *h, out, left) : 2;
    }
    if (command == "export" && argc == 4) return export_picture(lib, file, argv[3], left);
    if (command == "page") return page(lib, argc, argv, out, wrote, left);
    if (command == "print") return print(lib, argc, argv, out, wrote, left);
    if (command == "text" && (argc == 3 || argc == 4)) return text(lib, file, argc == 4 ? argv[3] : "", out, left);
    return usage();
}

}  // namespace

int main(int argc, char** argv) {
    // Everything for standard output is gathered and written at the end by one checked writer
    // (page writes its own before it appends): a command whose output did not get there fails.
    std::string out;
    const StopSignals signals("wymo-screens: stopping (a second stop signal ends the program)\n", nullptr);
    bool wrote = false;
    std::vector<std::string> left;
    int status = run(argc, argv, out, wrote, left);
    // What the command made and the system would not let it remove (a full disk, an I/O error) is
    // named, so that nothing stays unsaid; it changes no status: what was written stands.
    for (const std::string& path : left)
        std::cerr << "wymo-screens: could not remove " << path << "; it may be removed while no command runs\n";
    // A stop that ended a wait for another command's lock (the write then failed) is the stop's,
    // unless a file was put in place: the status then says the command failed, and its message
    // what it wrote.
    if (status == 1 && stop_asked() && !wrote) status = STOPPED;
    if (!standard_output_written(out)) return status == 0 ? 1 : status;
    return status;
}
