#pragma once
// The checked and defaulted input of one check or calculation run. The input check resets it and
// then fills it section by section, each section reading only what the sections before it have
// settled; the input preparation copies it into the calculation blocks, and the design search and
// the property set-up read it at run time. An element that no section fills keeps its reset value:
// the missing marker for reals, 0 for integers.
//
// 23 real arrays, then 11 integer arrays, back to back; the first index runs fastest.
#include <cstddef>
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/missing.h"
#include "core/input/input_blocks.h"

namespace wymo {

struct Core;

// Every real element := the missing marker, every integer element := 0.
void RESET_CHECKED_INPUT(Core& c);

}  // namespace wymo
