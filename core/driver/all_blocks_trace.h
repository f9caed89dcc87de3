#pragma once
// The all-blocks trace: the state of the calculation core written to the monitor file for
// inspection, either every named block under its name or the input deck arrays with their flags.
// It computes nothing and changes nothing.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// Selector 2: the 29 named blocks in alphabetical order of their names; every named member,
// scalars and small arrays as lines of up to seven names over their values, large arrays under
// their name and capacity bounds, as far as the counts of the case reach (never past the
// capacity). Any other selector: the ten deck arrays, the flag arrays first. Every line goes to
// the monitor unit MONTRQ.
void DTWOUT(Core& c,
            const FArray<double, 6, 9>& DTOP,
            const FArray<double, 6, 67>& DTGM,
            const FArray<double, 6, 41>& DTPR,
            const FArray<double, 6, 49>& DTDS,
            const FArray<double, 6, 200>& DTPF,
            const FArray<int64_t, 6, 9>& IDTOP,
            const FArray<int64_t, 6, 67>& IDTGM,
            const FArray<int64_t, 6, 41>& IDTPR,
            const FArray<int64_t, 6, 49>& IDTDS,
            const FArray<int64_t, 6, 200>& IDTPF,
            int64_t selector);

}  // namespace wymo
