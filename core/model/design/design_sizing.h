#pragma once
// The sizing steps of the design search: the pass counts a bundle may take, the fan layout of a
// bay, the tubes of a layout, and the three steps that widen a candidate, find its largest tubes
// per row and settle its bays. Pure calculations on their arguments; none raises a message.
#include <cstdint>

#include "core/model/design/design_search_blocks.h"
#include "core/unitresults/fan_selection.h"

namespace wymo {

// Fans per bay and fan diameter of a bay.
struct FanLayout {
    int64_t fans = 0;
    double diameter = 0.0;  // m
};

// The tubes of a bundle of rows x tubes per row: arrangement 5 has one tube fewer in every odd
// row, 4 in every even row.
int64_t TUBE_COUNT_FOR_LAYOUT(int64_t arrangement, int64_t rows, int64_t tubes_per_row);

// The pass counts of a bundle of the given tubes under the pass-count rule (1 or below any count,
// 2 one and the even counts, 3 the odd counts, other codes none), up to the largest passes (100
// when 0 or less), a quarter of the tubes and the tubes. Arrangement, tubes per row, rows and
// the smallest tubes per pass do not change the list; they are the interface's.
PassCountList BUILD_SIZE_CANDIDATES(int64_t arrangement, int64_t tubes_per_row, int64_t rows,
                                    int64_t largest_passes, int64_t smallest_tubes_per_pass, int64_t tubes,
                                    int64_t rule);

// Fans per bay and fan diameter for a bay: switch 2 selects the largest standard diameter that
// fits the bay and covers 40 % of its share; any other switch estimates one from the bay width or
// the tube length, rounded down to whole 6 in (12 in above 60 in).
FanLayout ESTIMATE_FAN_LAYOUT(int64_t selection_switch, double tube_length, double bay_width,
                              int64_t fans_per_bay, int64_t min_fans_per_bay);

// One step wider: tubes per row + step, at least the smallest bundle width; past the largest
// tubes per row one bundle more shares the tubes.
void WIDEN_CANDIDATE(int64_t bundles_per_bay, int64_t step, int64_t tubes_per_row, int64_t max_tubes_per_row,
                     double min_bundle_width, double pitch, int64_t& new_tubes_per_row,
                     int64_t& new_bundles_per_bay);

// The largest tubes per row of a bundle in a bay; bundles per bay raised to the minimum. The
// step is 1.
void SIZE_TUBES_PER_ROW(int64_t min_bundles_per_bay, double max_bundle_width, double max_bay_width, double pitch,
                        double clearance, int64_t& bundles_per_bay, int64_t& max_tubes_per_row, int64_t& step);

// Bays and bay width for the tubes per row: one bay more when the bay grows past its largest
// width, the bundles and tubes per row of the bay then fitted again. Returns the bay width (m).
double SIZE_BAY_COUNT(int64_t& tubes_per_row, double pitch, double clearance, double max_bay_width,
                      int64_t& bundles_per_bay, int64_t& bays, int64_t min_bays, int64_t min_bundles_per_bay,
                      double max_bundle_width, double min_bundle_width);

}  // namespace wymo
