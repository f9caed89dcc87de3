#pragma once
// The one exception type of the core: only for what must not happen (a broken invariant, a
// checked-build bounds error, a failed file service). Everything else reports through numbered
// messages and status words.
#include <stdexcept>
#include <string>

namespace wymo {

struct CoreError : std::runtime_error {
    CoreError(const std::string& routine, const std::string& what)
        : std::runtime_error(routine + ": " + what), routine_name(routine) {}
    std::string routine_name;
};

}  // namespace wymo
