#pragma once
// Shared between the file-path service and the run files; not for other subsystems.
#include <cstdint>
#include <string>
#include <string_view>

namespace wymo {

struct Core;

namespace file_paths_detail {

// A path as the rules build it. names_file is false when the path rests on an unset folder or
// does not fit its field; path then holds what could be built (for the failure report only).
struct BuiltPath {
    std::string path;
    bool names_file = false;
};

BuiltPath build_path(Core& c, std::string_view name, std::string_view kind, int64_t location);

// A regular file (or a link to one) is at the path.
bool file_exists(const std::string& path);

std::string_view trim_right(std::string_view s);

}  // namespace file_paths_detail

}  // namespace wymo
