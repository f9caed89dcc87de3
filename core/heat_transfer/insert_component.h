#pragma once
// The client of the outside tube-insert calculation component, as far as the engine class drives
// it: the instance's reset, creation and release, the reset of the insert results before a
// transfer, and the host's general call passed through to the component.
#include <cstdint>
#include <string_view>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// No instance, count 0, last result -1; an instance that exists is not released.
void RESET_INSERT_COMPONENT(Core& c);

// Makes the instance when none exists; the last result takes the creation's status, and a failed
// creation sets the count of result slot 1 (message 625) to 1. Returns the status (0 also when an
// instance existed already).
int32_t CREATE_INSERT_COMPONENT(Core& c);

// Releases the instance when one exists; a second call does nothing.
void RELEASE_INSERT_COMPONENT(Core& c);

// The three result part numbers blank and the 3 x 5 result table the missing marker.
void RESET_INSERT_DATA(Core& c);

// The host's general call: values 1, 3 and 5 taken as integers, value 18 not used. When an earlier
// call failed its code is returned again and nothing is called; when the instance cannot be made,
// the creation's status is returned. Otherwise the component's result code, kept and returned.
int32_t INSERT_PASS_THROUGH(Core& c,
                            const FArray<double, 20>& values,  // in: the host's 20 numbers
                            std::string_view text);            // in: cut or blank-padded to 50
}  // namespace wymo
