#pragma once
// A fresh core with the screen library on it, a test folder, a settings folder inside it, a
// program folder and an output folder, and a clock the test sets.
#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "core/run/platform_blocks.h"
#include "core_test.h"
#include "run/run_test_files.h"
#include "screens/library.h"

namespace wymo {

class ScreensTest : public CoreTest {
protected:
    TempFolder dir;
    std::string root = folder_text(dir);
    std::string prog = root + "prog/";
    std::string out = root + "out/";
    int64_t clock_ms = 0;
    std::time_t calendar = 0;
    std::map<std::string, std::string> env;
    std::vector<std::string> monitor;
    std::unique_ptr<ScreenLibrary> owner_lib = make_library();
    ScreenLibrary& lib = *owner_lib;

    std::unique_ptr<ScreenLibrary> make_library() {
        ScreenLibraryOptions o;
        o.settings_folder = root + "settings/";
        o.process_clock_ms = [this] { return clock_ms; };
        o.calendar_time = [this] { return calendar; };
        o.environment = [this](const char* name) -> std::optional<std::string> {
            auto it = env.find(name);
            if (it == env.end()) return std::nullopt;
            return it->second;
        };
        c.platform.monitor_line = [this](std::string_view, std::string_view line) { monitor.emplace_back(line); };
        std::filesystem::create_directories(out);
        auto l = std::make_unique<ScreenLibrary>(c, o);
        l->start_library(prog, out + "RUN1.QZO", "1 ", "OPT", "RUN1");
        return l;
    }
    std::string settings() const { return root + "settings/QLAMSCRN.INI"; }
};

}  // namespace wymo
