#include "core/core.h"

namespace wymo {

std::unique_ptr<Core> make_core() { return std::make_unique<Core>(); }

}  // namespace wymo
