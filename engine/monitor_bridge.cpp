#include "engine/monitor_bridge.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <string>

#include "core/base/ascii_case.h"
#include "wymo/host_monitor.h"

namespace wymo {

namespace {
// A copy of exactly the text, with a terminating zero after it.
std::string terminated(std::string_view text) { return std::string(text); }

int32_t low_word(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

}  // namespace

void MonitorMessage(HostMonitor* monitor, std::string_view key, std::string_view line) {
    if (monitor == nullptr) return;
    const std::string k = terminated(key), l = terminated(line);
    monitor->WinMon(std::string_view(k), std::string_view(l));
}

void MonitorStatusLine(HostMonitor* monitor, std::string_view line) { MonitorMessage(monitor, " ", line); }

void MonitorNumberedMessage(HostMonitor* monitor, int64_t number, std::string_view text) {
    if (monitor == nullptr) return;
    const std::string t = terminated(text);
    monitor->WinMsg(low_word(number), std::string_view(t));
}

void MonitorCodedMessage(HostMonitor* monitor, int64_t number, int64_t entry_type, std::string_view text) {
    if (monitor == nullptr) return;
    const std::string t = terminated(text);
    monitor->QTVWinMsg(low_word(number), low_word(entry_type), std::string_view(t));
}

int64_t GetEngineFolder(std::span<char> buffer) {
    // The module that holds this function: the engine library, or the program it is linked into.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&GetEngineFolder), &info) == 0 || info.dli_fname == nullptr) return 0;
    char resolved[PATH_MAX];
    const char* path = realpath(info.dli_fname, resolved) != nullptr ? resolved : info.dli_fname;
    const std::string_view p(path);
    if (p.size() > buffer.size()) return 0;
    std::copy(p.begin(), p.end(), buffer.begin());
    const std::size_t slash = p.rfind('/');
    return slash == std::string_view::npos ? 0 : static_cast<int64_t>(slash);
}

int64_t DetectHostKind(std::string_view main_program) {
    struct Host {
        std::string_view name;
        int64_t kind;
    };
    static constexpr Host HOSTS[] = {
        {"Torva.exe", 1}, {"torvaengine.exe", 1}, {"Ksmain.exe", 2}, {"Kovelsim.exe", 2}};
    int64_t kind = 0;
    for (const Host& h : HOSTS)
        if (contains_ignoring_case(main_program, h.name)) kind = h.kind;
    return kind;
}

std::string_view main_program_path(std::span<char> buffer) {
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size()) return {};
    return std::string_view(buffer.data(), static_cast<std::size_t>(n));
}

int32_t settle_run_mode(int32_t host_mode, int64_t host_kind) {
    int32_t mode = host_mode;
    if (mode == 3 || mode == 4) {
        mode += static_cast<int32_t>(host_kind);
        if (mode == 3 || mode == 4) mode = 5;
    }
    return mode;
}

}  // namespace wymo
