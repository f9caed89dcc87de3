#pragma once
// The start of each package run: the package blocks back to their reset values.
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

struct Core;

// Stores the reset value of every member of the eight package blocks that has one (the marker
// for reals, 0 for integers), in every element, and touches nothing else: the members marked
// kept, COMPONENT_CURVE_STORE and every other block keep their values. The set-up driver calls
// it at the start of each package run of the table intake.
void INIT_PROPERTY_COMMONS(Core& c);

}  // namespace wymo
