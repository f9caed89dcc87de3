#pragma once
// The standard-package listing that opens the printed output of a run on the older input route,
// and the identities of the two packages it lists beside the property package.
#include <cstdint>

#include "core/base/fixed_text.h"

namespace wymo {

struct Core;

// The dummy interface to the outside property databank: "NEL40", version 0.00.
void DUMMY_PACKAGE_IDENTITY(double& version,         // out
                            FixedText<1>& status,    // out: a blank
                            FixedText<6>& code,      // out
                            FixedText<60>& title);   // out

// The standard heat transfer and pressure drop package: "KELPA", version 4.50.
void STANDARD_PACKAGE_IDENTITY(double& version,
                               FixedText<1>& status,
                               FixedText<6>& code,
                               FixedText<60>& title);

// Lists the three packages of the program on the report unit. On the line-printer unit it first
// reserves its 12 lines, even when the print level (other than 2) lets it write nothing.
void LEGACY_PACKAGE_LISTING(Core& c, int64_t unit);

}  // namespace wymo
