#pragma once
// Output files of the programs: a target is a regular file or a name not yet taken, and a file
// is replaced only once its new text is whole.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace wymo {

// Why the path cannot take an output file, or nothing: a path that names a device, a FIFO, a
// socket or a folder (through any link) is no place for one, and is left as it is; nor, unless
// links are allowed, is a symbolic link (a file written beside others of a run, where a planted
// link must not be quietly replaced).
std::optional<std::string> output_target_problem(const std::filesystem::path& path, bool links_allowed = true);

// Writes the text to a fresh file beside the target and renames it over the target, so that a
// full disk or a failed write leaves an earlier file as it was, never cut short. The file gets
// the mode the earlier one had, or that of a file created anew under the user's umask. Refuses
// a target that output_target_problem refuses. The system's reason when it fails.
std::optional<std::string> replace_file(const std::filesystem::path& path, std::string_view text,
                                        bool links_allowed = true);

}  // namespace wymo
