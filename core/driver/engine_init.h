#pragma once
// The top of the core: the engine's initialisation and reset, and the close-down after a failure
// escaped a core call. These call down into every subsystem; no subsystem calls them.
#include <cstdint>

namespace wymo {

struct Core;

// Empties the property input stores, registers the property areas with the engine and fills the
// unit table. Returns logical true (-1).
int64_t ENGINE_INIT(Core& c);

// Installs the services of the higher subsystems that the case set-up calls through Core.
void INSTALL_CASE_SERVICES(Core& c);

// The reset before the import and transfer calls. Returns logical true (-1).
int64_t ENGINE_RESET(Core& c);

// ENGINE_RESET for a core that nothing has read into or calculated with since it was built: the
// property record stores still hold the marker their construction put there and are not filled
// again. Any other core takes ENGINE_RESET. Returns logical true (-1).
int64_t engine_reset_of_new_core(Core& c);

// Closes the run's files after a failure escaped a core call. Returns 0.
int64_t CLOSE_AFTER_EXCEPTION(Core& c, int64_t naming_mode);

}  // namespace wymo
