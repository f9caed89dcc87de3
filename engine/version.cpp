#include "wymo/version.h"

namespace wymo {

const char* wymo_version() { return WYMO_VERSION; }

}  // namespace wymo
