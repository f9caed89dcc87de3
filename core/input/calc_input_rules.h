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

// The tube-side pressure drops a case leaves out (Pa), from its inlet pressure P: the estimated
// drop (204.4) takes the allowed drop when that exceeds 1 Pa, else min(0.2 P, 0.01 (P + 1e6)); the
// allowed drop (270.2), to which the nozzles and a design are sized, max(min(0.1 P, 25 kPa), the
// estimated drop). A drop given stays; without P a drop left out stays missing. Both roads take
// the allowed drop from here, so that one deck sizes one set of nozzles on either.
struct TubeSideDrops {
    double estimated;  // Pa, the missing marker when neither it nor P is given
    double allowed;    // Pa, likewise
};
TubeSideDrops default_tube_side_drops(double inlet_pressure,  // in: Pa, the missing marker when not given
                                      double estimated,       // in: Pa, 204.4 as given or the missing marker
                                      double allowed);        // in: Pa, 270.2 as given or the missing marker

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
