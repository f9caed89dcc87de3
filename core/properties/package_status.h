#pragma once
// The status block and the report context that travel with every property-input call and with
// the deck reader; defined with the property package's blocks and messages.
#include "core/properties/package_blocks.h"
#include "core/properties/property_messages.h"
