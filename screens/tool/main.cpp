// wymo-screens: a developer's look at drawing files.
//   wymo-screens convert FILE.QZD     the drawing command file into FILE.ZFD beside it
//   wymo-screens dump FILE.ZFD [n]    header and records of drawing n (1 when not given)
//   wymo-screens svg FILE.ZFD [n] [W H]
//                                     drawing n fitted into a W x H picture (800 x 600), as SVG
//                                     on standard output
//   wymo-screens export FILE.ZFD OUT.SVG
//                                     drawing 1 as the library's fixed-width picture, beside FILE
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "core/core.h"
#include "core/run/platform_blocks.h"
#include "screens/library.h"

namespace {

using namespace wymo;

int usage() {
    std::cerr << "usage: wymo-screens convert FILE.QZD\n"
                 "       wymo-screens dump FILE.ZFD [n]\n"
                 "       wymo-screens svg FILE.ZFD [n] [W H]\n"
                 "       wymo-screens export FILE.ZFD OUT.SVG\n";
    return 2;
}

// The library started with the file's folder as its output folder; the name's file part.
std::string start_on(ScreenLibrary& lib, const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "./" : path.substr(0, slash + 1);
    lib.start_library("", folder + "DRAWING.QZO", "  ", "", "DRAWING");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int convert(ScreenLibrary& lib, const std::string& path) {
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
    if (width <= 0 || height <= 0) return usage();
    PictureEntry entry;
    if (lib.load_drawing(entry.drawing, path, number) != 1) {
        std::cerr << "wymo-screens: cannot read drawing " << number << " of " << path << '\n';
        return 1;
    }
    entry.kind = 4;
    SvgDevice device(width, height);
    lib.render_drawing(entry, device, DeviceRect{0, 0, width, height});
    std::cout << device.document();
    return 0;
}

int export_picture(ScreenLibrary& lib, const std::string& path, const std::string& picture) {
    const std::string name = start_on(lib, path);
    const int32_t r = lib.export_drawing_metafile(name, picture, 0, 0);
    if (r != 0) std::cerr << "wymo-screens: no picture written for " << path << '\n';
    return r == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string command = argv[1], file = argv[2];
    auto core = std::make_unique<Core>();
    core->platform.monitor_line = [](std::string_view, std::string_view line) { std::cerr << line << '\n'; };
    ScreenLibrary lib(*core);
    if (command == "convert" && argc == 3) return convert(lib, file);
    if (command == "dump" && argc <= 4) return dump(lib, file, argc == 4 ? std::atoi(argv[3]) : 1);
    if (command == "svg" && (argc == 3 || argc == 4 || argc == 6)) {
        const int32_t n = argc >= 4 ? std::atoi(argv[3]) : 1;
        return argc == 6 ? svg(lib, file, n, std::atoi(argv[4]), std::atoi(argv[5])) : svg(lib, file, n, 800, 600);
    }
    if (command == "export" && argc == 4) return export_picture(lib, file, argv[3]);
    return usage();
}
