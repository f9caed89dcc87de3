#pragma once
// A check for scans across a switch or hand-over: no step between neighbouring points is larger
// than twice the larger of the steps beside it plus a share of the value, so a jump stands out
// against a smooth (even a steep) run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace wymo {

// values[i] is the scan's point at first + spacing * i; relative is the share of the value a
// step may add to twice its neighbours'.
inline void expect_no_jump(const std::vector<double>& values, double first, double spacing, double relative) {
    for (std::size_t i = 1; i + 2 < values.size(); ++i) {
        const double step = std::abs(values[i + 1] - values[i]);
        const double beside = std::max(std::abs(values[i] - values[i - 1]), std::abs(values[i + 2] - values[i + 1]));
        EXPECT_LE(step, 2.0 * beside + relative * std::abs(values[i]))
            << "at " << first + spacing * static_cast<double>(i);
    }
}

}  // namespace wymo
