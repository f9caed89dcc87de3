#include "core/run/platform.h"
#include "core/run/platform_blocks.h"

#include "core/base/sudden_end.h"
#include "core/core.h"
#include "core/run/run_blocks.h"

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <vector>

namespace wymo {

namespace fs = std::filesystem;

std::string_view reported_input_name(const Core& c) {
    if (!c.platform.reported_input_name.empty()) return c.platform.reported_input_name;
    return c.RUN_FOLDERS.input_file_name.trimmed();
}

PrivateFolder::PrivateFolder(PrivateFolder&& o) noexcept
    : path_(std::move(o.path_)), held_slot_(o.held_slot_), left_behind_(std::move(o.left_behind_)) {
    o.path_.clear();
    o.held_slot_ = -1;
}

PrivateFolder& PrivateFolder::operator=(PrivateFolder&& o) noexcept {
    if (this != &o) {
        remove();
        path_ = std::move(o.path_);
        held_slot_ = o.held_slot_;
        left_behind_ = std::move(o.left_behind_);
        o.path_.clear();
        o.held_slot_ = -1;
    }
    return *this;
}

PrivateFolder::~PrivateFolder() { remove(); }

const std::string& PrivateFolder::path() {
    if (!path_.empty()) return path_;
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    // mkdtemp makes the folder with mode 0700 under a name of its own choosing, so another user
    // can neither predict nor pre-create it.
    std::string pattern = (base / "wymo-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const SignalsHeldOff held_off;
    if (::mkdtemp(buf.data()) != nullptr) {
        path_ = std::string(buf.data()) + "/";
        held_slot_ = hold_for_sudden_end(buf.data(), HeldKind::folder);
    }
    return path_;
}

void PrivateFolder::remove() {
    if (path_.empty()) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
    if (ec && left_behind_) left_behind_(path_.substr(0, path_.size() - 1), ec.message());
    // Held until it is gone: a signal that ends the program during the removal finishes it.
    release_sudden_end_hold(held_slot_);
    held_slot_ = -1;
    path_.clear();
}

LocalTime system_local_time() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

namespace {

std::string shared_data_folder_from_setting() {
    const char* v = std::getenv("WYMO_DATA_DIR");
    if (v == nullptr || *v == '\0') return {};
    std::string s(v);
    if (s.back() != '/') s += '/';
    return s;
}

std::string folder_of_running_program() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path().string();
}

}  // namespace

PlatformServices::PlatformServices()
    : shared_data_folder(shared_data_folder_from_setting),
      report_failed_open([](std::string_view path) {
          std::cerr << "wymo: cannot open file " << path << '\n';
      }),
      process_id([] { return static_cast<int64_t>(::getpid()); }),
      engine_folder(folder_of_running_program),
      clock(system_local_time),
      monitor_line([](std::string_view, std::string_view) {}),
      monitor_coded_message([](int64_t, int64_t, std::string_view) {}) {}

std::string work_folder(PlatformServices& p) {
    if (!p.host_work_folder.empty()) {
        std::string f = p.host_work_folder;
        if (f.back() != '/') f += '/';
        return f;
    }
    return p.private_work_folder.path();
}

}  // namespace wymo
