#pragma once
// The input's own values of the words the case geometry derives in place. The support count and
// the header depths are written back into the input members when they are derived; every design
// candidate after the first starts again from the values the input gave, so that it derives its
// own rather than inherit the first candidate's.
#include <cstdint>

namespace wymo {

struct CASE_GEOMETRY_INPUT {
    int64_t NSUPTQ = 0;   // supports per tube, as given (0: derive)
    double DDHDIQ = 0.0;  // inlet header depth (m), as given (1e-20 or below: default)
    double DDHDOQ = 0.0;  // other header depth (m), as given
    bool taken = false;   // set by the first call of a run
};

}  // namespace wymo
