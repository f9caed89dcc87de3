#pragma once
// The library's settings file: a small INI file of [Section] lines and key=value lines. Section
// and key names match in any letter case; values keep their own.
#include <optional>
#include <string>
#include <string_view>

namespace wymo {

// The value of the key in the section of the file, cut to 79 characters (the width the library
// reads settings into); none when the file, the section or the key is missing.
std::optional<std::string> read_setting(const std::string& file,
                                        std::string_view section,
                                        std::string_view key);

// Sets the key of the section to the value, adding the section or the key when missing and
// keeping every other line. The file is written whole through the programs' safe writer (never
// through a symbolic link). The system's reason when it cannot be written.
std::optional<std::string> write_setting(const std::string& file, std::string_view section, std::string_view key,
                                         std::string_view value);

}  // namespace wymo
