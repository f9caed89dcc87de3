#include "core/core.h"

std::unique_ptr<Core> make_core() { return std::make_unique<Core>(); }
