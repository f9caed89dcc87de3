#include "core/run/unit_entry.h"

#include <filesystem>
#include <span>
#include <system_error>

#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/core.h"

namespace wymo {

int64_t UNIT_OPEN_UNKNOWN(Core& c, const int32_t& unit, std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    UnitStatus s = c.units.open(unit, {.name = name, .status = UnitOpenStatus::Unknown});
    if (s == UnitStatus::OpenFailed && !name.empty()) {
        // With no action given a file that may only be read is still opened, for reading: the
        // bank files reached through this entry are only read.
        std::error_code ec;
        if (std::filesystem::is_regular_file(std::filesystem::path(name), ec))
            s = c.units.open(unit, {.name = name, .status = UnitOpenStatus::Old, .action = UnitAction::Read});
    }
    return to_logical(s == UnitStatus::Ok);
}

int64_t UNIT_READ_LINE(Core& c, const int32_t& unit, char* line, int64_t line_length) {
    if (line == nullptr || line_length <= 0) return 0;
    const std::span<char> buffer(line, static_cast<std::size_t>(line_length));
    return c.units.read_line(unit, buffer) == UnitStatus::Ok ? line_length : 0;
}

void UNIT_CLOSE(Core& c, const int32_t& unit) { c.units.close(unit); }

void UNIT_REWIND(Core& c, const int32_t& unit) { c.units.rewind(unit); }

void UNIT_BACKSPACE(Core& c, const int32_t& unit) { c.units.backspace(unit); }

}  // namespace wymo
