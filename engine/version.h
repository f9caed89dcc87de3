#pragma once

namespace wymo {

// The engine's version text, as the host program and the run files print it.
const char* wymo_version();

}  // namespace wymo
