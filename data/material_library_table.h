#pragma once
// The engine's own material table for the ASME number range, from public data: one block per
// material number. Its layout is the one a host table must follow to replace it.
#include <string_view>

namespace wymo {

// The built-in table (layout in data/material_library_table.cpp).
extern const std::string_view BUILT_IN_MATERIAL_TABLE;

}  // namespace wymo
