#pragma once
// Rules that both input routes apply when they fill the calculation blocks: the exchange-block
// route from the checked input, the older route from the completed deck.
#include <algorithm>
#include <cstdint>
#include <span>

namespace wymo {

// 1 horizontal tubes; 2 tubes up or down, 3 when the outside flow also meets them at a slant;
// negative when the tube side flows downwards. flow_direction: the bundle angle in degrees.
int64_t tube_inclination(int64_t flow_direction, double outside_angle);

struct Core;

// Before a design search the search sizes the bundle: no tubes, rows, passes or pass shape, and one
// bay, bundle, fan and circuit until its first proposal.
void reset_design_search_geometry(Core& c);

// The flow of one circuit; without a count of bundles, bays and circuits there is none (the
// missing marker), never a division by zero.
double flow_per_circuit(double total_flow, int64_t circuits);

// Pass-layout words written as row x 100 + tube become row x 1000 + tube when no word's row part
// lies above the rows; a layout already in the second form has row parts above the rows and
// stays. The row part is the truncated hundreds. Words hold integers or reals.
template <class T>
void recode_pass_layout(std::span<T> words, int64_t rows) {
    int64_t highest = 0;
    for (T v : words) highest = std::max(highest, static_cast<int64_t>(v / 100));
    if (highest > rows) return;
    for (T& v : words) {
        const int64_t row = static_cast<int64_t>(v / 100);
        v = static_cast<T>(row * 1000 + static_cast<int64_t>(v - static_cast<T>(100 * row)));
    }
}

}  // namespace wymo
