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
//                                     names on standard output
//   wymo-screens text FILE.QZO [OUT.QZX]
//                                     the report-page file's text export (FILE.QZX), also shown
//                                     on standard output
//   wymo-screens --help | --version
//
// Every file is written whole through the programs' safe writer (never through a symbolic link),
// and a file not written is named with the system's reason.
//
// Exit status: 0 done, 1 the command failed (an input file that cannot be read, no drawing, no
// page, a file not written, a report that cannot be printed whole), 2 a usage or file problem found before anything is written: a bad
// argument, a missing target folder, or a target that is one of the command's own input files
// (under any of its names).
#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <sstream>
#include <memory>
#include <optional>
#include <string>

#include "core/base/output_file.h"
#include "core/core.h"
#include "core/run/platform_blocks.h"
#include "screens/library.h"
#include "wymo/version.h"

namespace {

using namespace wymo;

namespace fs = std::filesystem;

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

int help() {
    std::cout << USAGE
              << "\n"
                 "A developer's look at drawing files, screen pages and report-page files.\n"
                 "  convert   the drawing command file FILE.QZD into the drawing file FILE.ZFD beside it\n"
                 "  dump      the header and records of drawing n (1 when not given)\n"
                 "  svg       drawing n fitted into a W x H picture (800 x 600), SVG on standard output\n"
                 "  export    drawing 1 as a picture of fixed width (9800 units, 1000 an inch), OUT.SVG\n"
                 "            beside FILE\n"
                 "  page      merges the values (separated by '|') into the screen page KEYNNNN, appends\n"
                 "            it to the report-page file (./OUTPUT.QZO), shows it as text and draws it\n"
                 "            as SVG (KEYNNNN.svg beside the report, 800 x 500)\n"
                 "  print     the report-page file as SVG sheets beside it (FILE_001.svg, ...)\n"
                 "  text      the report-page file's text export (FILE.QZX), also on standard output\n"
                 "\n"
                 "exit status: 0 done, 1 the command failed (an input that cannot be read, no drawing,\n"
                 "             no page, a file not written, a report that cannot be printed whole),\n"
                 "             2 a usage or file problem found before anything is written (a bad\n"
                 "             argument, a missing target folder, a target that is one of the\n"
                 "             command's own inputs)\n";
    return 0;
}

// An input file that can be opened for reading; else says why not.
bool readable(const std::string& path) {
    struct stat st {};
    int problem = ::stat(path.c_str(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    if (problem == 0) {
        std::ifstream probe(path, std::ios::binary);
        if (!probe) problem = EACCES;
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

constexpr long LARGEST_PICTURE = 100000;

std::optional<int32_t> picture_size(const char* text) {
    const std::optional<int32_t> v = whole_number(text, 1, LARGEST_PICTURE);
    if (!v) std::cerr << "wymo-screens: picture size '" << text << "' is not a whole number in 1 .. " << LARGEST_PICTURE << '\n';
    return v;
}

// A file about to be written: its folder is there, it is a regular file or not there yet (never
// a device, FIFO, socket or folder, which is left as it is), and it is none of the inputs, under
// any of their names (a link, a second hard link, another spelling of the path). Prints the
// problem.
bool may_write(const std::string& target, std::initializer_list<std::string> inputs) {
    const fs::path folder = fs::path(target).parent_path().empty() ? fs::path(".") : fs::path(target).parent_path();
    struct stat st {};
    const int problem = ::stat(folder.c_str(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (problem != 0) {
        std::cerr << "wymo-screens: cannot write " << target << ": " << folder.string() << ": " << std::strerror(problem)
                  << '\n';
        return false;
    }
    for (const std::string& input : inputs) {
        std::error_code ec;
        if (!input.empty() && fs::equivalent(target, input, ec)) {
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

// Writes the text through the safe writer; else says why not.
bool written(const std::string& path, std::string_view text) {
    if (auto problem = replace_file(path, text)) {
        std::cerr << "wymo-screens: cannot write " << path << ": " << *problem << '\n';
        return false;
    }
    return true;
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

// The library started with the file's folder as its output folder; the name's file part.
std::string start_on(ScreenLibrary& lib, const std::string& path) {
    lib.start_library("", folder_of(path) + "DRAWING.QZO", "  ", "", "DRAWING");
    return path.substr(folder_part(path).size());
}

int convert(ScreenLibrary& lib, const std::string& path) {
    // The library reads NAME.QZD (the name as given when it has an extension) and writes NAME.ZFD
    // beside it: that file must not be the input under another name.
    const std::string name = path.substr(folder_part(path).size());
    const std::string source = name.find('.') == std::string::npos ? path + ".QZD" : path;
    if (!may_write(folder_part(source) + base_name(source) + ".ZFD", {source})) return 2;
    const int32_t r = lib.convert_drawing_file(start_on(lib, path));
    if (r == 1) std::cerr << "wymo-screens: " << path << " holds no drawing\n";
    return r == 0 ? 0 : 1;
}

int dump(ScreenLibrary& lib, const std::string& path, int32_t number) {
    int32_t n = 0, t = 0;
    if (!lib.read_drawing_header(path, n, t, number)) {
        std::cerr << "wymo-screens: cannot read drawing " << number << " of " << path << '\n';
        return 1;
    }
    std::vector<DrawingRecord> records;
    std::vector<char> pool;
    float ex = 0, ey = 0;
    lib.read_drawing_file(path, n, records, pool, ex, ey, number);
    std::printf("drawing %d: %d records, text pool %d bytes, extents %g x %g\n", number, n, t, ex, ey);
    for (const DrawingRecord& r : records) {
        std::printf("%c %12.4f %12.4f %12.4f %12.4f %12.4f %12.4f", r.command >= ' ' ? r.command : '?', r.x, r.y,
                    r.f3, r.f4, r.f5, r.f6);
        if (r.command == 'S' && r.f6 >= 0 && r.f5 >= 0 && r.f6 + r.f5 <= static_cast<float>(pool.size()))
            std::printf("  \"%.*s\"", static_cast<int>(r.f5), pool.data() + static_cast<std::size_t>(r.f6));
        std::printf("\n");
    }
    return 0;
}

int svg(ScreenLibrary& lib, const std::string& path, int32_t number, int32_t width, int32_t height) {
    PictureEntry entry;
    if (lib.load_drawing(entry.drawing, path, number) != 1) {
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
    std::cout << device.document();
    return 0;
}

int export_picture(ScreenLibrary& lib, const std::string& path, const std::string& picture) {
    // The picture is written beside the drawing file, as the library names it, unless its path
    // is absolute.
    if (!may_write(picture.starts_with('/') ? picture : folder_of(path) + picture, {path})) return 2;
    const std::string name = start_on(lib, path);
    const int32_t r = lib.export_drawing_metafile(name, picture, 0, 0);
    if (r != 0) std::cerr << "wymo-screens: no picture written for " << path << '\n';
    return r == 0 ? 0 : 1;
}

int page(ScreenLibrary& lib, int argc, char** argv) {
    const std::string id = argv[2];
    if (argc < 4 || id.size() != 8) return usage();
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
    if (program.back() != '/') program += '/';
    // A bare report name is a file of the current folder: its whole name is the base.
    const std::string out = folder_of(report);
    if (svg_path.empty()) {
        // Named as the library names the page: its id in capitals.
        std::string upper_id = id;
        for (char& ch : upper_id) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        svg_path = out + upper_id + ".svg";
    }
    if (!may_write(report, {}) || (!text_path.empty() && !may_write(text_path, {report})) ||
        !may_write(svg_path, {report}) || (!text_path.empty() && !may_write(svg_path, {text_path})))
        return 2;
    lib.start_library(program, report, "  ", "", base_name(report));
    std::string screen_id = id, answer = "      ";
    lib.screen_print_command("D   ", screen_id, values, pictures, answer);
    if (const std::optional<std::string>& problem = lib.report_write_problem()) {
        std::cerr << "wymo-screens: cannot append the page to " << *problem << '\n';
        return 1;
    }
    if (lib.last_page().empty()) {
        std::cerr << "wymo-screens: no page " << id << " in the language files of " << program << '\n';
        return 1;
    }
    SvgDevice device(width, height);
    device.fill(DeviceRect{0, 0, width, height});
    lib.set_screen_size(width, height);
    lib.set_screen_window(&device);
    lib.show_screen_page(lib.last_page(), lib.last_body());
    lib.set_screen_window(nullptr);
    if (text_path.empty()) std::cout << lib.screen_text();
    else if (!written(text_path, lib.screen_text())) return 1;
    return written(svg_path, device.document()) ? 0 : 1;
}

int text(ScreenLibrary& lib, const std::string& report, std::string target) {
    if (target.empty()) {
        const std::size_t dot = report.rfind('.');
        target = (dot == std::string::npos || dot < report.size() - 5 ? report : report.substr(0, dot)) + ".QZX";
    }
    if (!ScreenLibrary::file_exists(report)) {
        std::cerr << "wymo-screens: cannot read " << report << '\n';
        return 1;
    }
    if (!may_write(target, {report})) return 2;
    std::string text;
    if (auto problem = lib.export_report_text(report, target, &text)) {
        std::cerr << "wymo-screens: cannot write " << target << ": " << *problem << '\n';
        return 1;
    }
    // What was written, not what the file holds by the time it is read again.
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::cout << cp437_to_utf8(line) << '\n';
    }
    return 0;
}

int print(ScreenLibrary& lib, int argc, char** argv) {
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
    if (!ScreenLibrary::file_exists(report)) {
        std::cerr << "wymo-screens: cannot read " << report << '\n';
        return 1;
    }
    // A bare report name: the sheets go to the current folder under its whole base name.
    request.folder = folder_part(report);
    request.base = base_name(report);
    // No sheet is written over the report it prints (a link or second name of it), nor over
    // anything but a regular file.
    bool refused = false;
    request.may_write_sheet = [&](const std::string& sheet) {
        refused = !may_write(sheet, {report});
        return !refused;
    };
    lib.start_library("", report, "  ", "", request.base);
    // A print that would leave rows out is refused before a sheet is written.
    if (const ScreenLibrary::PrintLoss loss = lib.print_losses(report, request); loss.page != 0) {
        const auto rows = [](int32_t n) { return std::to_string(n) + (n == 1 ? " row" : " rows"); };
        std::cerr << "wymo-screens: " << report << " cannot be printed whole: page " << loss.page;
        if (loss.rows_past > 0) std::cerr << " has " << rows(loss.rows_past) << " past row " << REPORT_ROW_LIMIT;
        if (loss.rows_past > 0 && loss.rows_cut > 0) std::cerr << " and";
        if (loss.rows_cut > 0) std::cerr << " has " << rows(loss.rows_cut) << " wider than the page";
        std::cerr << "; nothing printed\n";
        return 1;
    }
    const int32_t r = lib.print_report_file(report, request);
    for (const std::string& sheet : lib.printed_sheets()) std::cout << sheet << '\n';
    if (refused) return 2;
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

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) return help();
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "wymo-screens " << wymo_version() << '\n';
        return 0;
    }
    if (argc < 3) return usage();
    const std::string command = argv[1], file = argv[2];
    // The commands that read a drawing or drawing command file first say so when it cannot be read.
    if ((command == "convert" || command == "dump" || command == "svg" || command == "export") && !readable(file))
        return 1;
    auto core = std::make_unique<Core>();
    core->platform.monitor_line = [](std::string_view, std::string_view line) { std::cerr << line << '\n'; };
    ScreenLibrary lib(*core);
    if (command == "convert" && argc == 3) return convert(lib, file);
    if (command == "dump" && argc <= 4) return dump(lib, file, argc == 4 ? std::atoi(argv[3]) : 1);
    if (command == "svg" && (argc == 3 || argc == 4 || argc == 6)) {
        const int32_t n = argc >= 4 ? std::atoi(argv[3]) : 1;
        if (argc != 6) return svg(lib, file, n, 800, 600);
        const std::optional<int32_t> w = picture_size(argv[4]), h = picture_size(argv[5]);
        return w && h ? svg(lib, file, n, *w, *h) : 2;
    }
    if (command == "export" && argc == 4) return export_picture(lib, file, argv[3]);
    if (command == "page") return page(lib, argc, argv);
    if (command == "print") return print(lib, argc, argv);
    if (command == "text" && (argc == 3 || argc == 4)) return text(lib, file, argc == 4 ? argv[3] : "");
    return usage();
}
