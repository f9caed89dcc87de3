#pragma once
// The convergence test of a sweep: every node of every representative tube group against its
// value of the previous sweep. Each element is classed open, converged or oscillating; the test
// counts the converged and oscillating elements and forms the overall error of the computed end,
// the mean and the largest element error, then keeps the present values for the next test.
#include <cstdint>

#include "core/model/march/sweeps.h"

namespace wymo {

struct Core;

// The element states of the test.
inline constexpr int64_t ELEMENT_OPEN = 1;
inline constexpr int64_t ELEMENT_CONVERGED = 2;
inline constexpr int64_t ELEMENT_CONVERGED_AFTER_OSCILLATION = 3;
inline constexpr int64_t ELEMENT_OSCILLATING = 4;
inline constexpr int64_t ELEMENT_OPEN_AFTER_OSCILLATION = 5;

// What a test finds (errors in per cent, signed where the test keeps a sign).
struct ConvergenceResult {
    double ERTSOV = 0, ERTSAV = 0, ERTSMX = 0;
    int64_t IERMX = 0, JERMX = 0, KERMX = 0;
    int64_t NITCN = 0, NITOS = 0;
    double BDFTSA = 0;
};

// SHTSI and SHTSO are the inlet and outlet enthalpies of the sweep just made; previous_end the
// computed end of the previous sweep (forward: the outlet, backward: the inlet), replaced by the
// present one. An inlet equal to the outlet (within 1e-5 J/kg) is measured against a difference
// of 100 J/kg, in a copy: the caller's enthalpies stay as they are.
void MFITBE(Core& c, IterationArrays& a, double SHRTS, double SHTSI, double SHTSO, double& previous_end,
            int64_t IIT, int64_t JITMX, ConvergenceResult& out);
void MBITBE(Core& c, IterationArrays& a, double SHRTS, double SHTSI, double SHTSO, double& previous_end,
            int64_t IIT, int64_t JITMX, ConvergenceResult& out);

}  // namespace wymo
