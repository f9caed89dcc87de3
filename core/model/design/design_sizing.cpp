/*
 * Works out whole-number layouts for a candidate exchanger: pass counts, fans, tubes per row,
 * bundles and bays. The functions share no state; results go back by value or through reference
 * arguments that are input and output at once. Widths and lengths are in metres, while fan
 * diameters are chosen in inches and converted back. WIDEN_CANDIDATE needs the tubes-per-row limit
 * that SIZE_TUBES_PER_ROW finds, and SIZE_BAY_COUNT turns tubes and bundles into a bay width.
 * Counts are cut toward zero, so 0.999 is added first where a minimum must be rounded up.
 */
#include "core/model/design/design_sizing.h"

#include <algorithm>
#include <cmath>

#include "core/base/whole_number.h"

namespace wymo {

namespace {

constexpr double METRES_PER_INCH = 25.4 / 1000.0;

// A diameter rounded down to whole inches: 12 in steps above 60 in, else 6 in steps. A negative
// diameter (a bay narrower than its edge gaps) is no fan.
double rounded_diameter(double d) {
    const double di = std::max(d, 0.0) / METRES_PER_INCH;
    // 59 in gives 54 in, and 71 in gives 60 in.
    const double inches = di > 60.0 ? 12.0 * std::trunc(di / 12.0) : 6.0 * std::trunc(di / 6.0);
    return inches * METRES_PER_INCH;
}

// Compares two layouts by total fan area: F1 fans limited by the bay width, and one fan more
// limited by the tube length. With L = 12 and W = 5, two fans of 144 in lose to three of 120 in. A
// tie keeps the fewer fans.
FanLayout estimated_layout(double L, double W, int64_t min_fans) {
    constexpr double gap = 0.0762;
    constexpr double pi = 3.14;
    constexpr double factor = 0.8;
    const int64_t F1 = count_toward_zero(L / W);
    const double D1 = rounded_diameter((W - 2.0 * gap) * factor);
    const double A1 = pi * D1 * D1 * 0.25 * static_cast<double>(F1);
    const int64_t F2 = F1 + 1;
    const double D2 = rounded_diameter((L - static_cast<double>(F2) * 2.0 * gap) / static_cast<double>(F2) * factor);
    const double A2 = pi * D2 * D2 * 0.25 * static_cast<double>(F2);
    FanLayout f = A2 > A1 ? FanLayout{F2, D2} : FanLayout{F1, D1};
    // The count is now at least F1 + 1, so each fan's share of the length is below the bay width
    // and the length alone sets the diameter.
    if (f.fans < min_fans) {
        f.fans = min_fans;
        f.diameter =
            rounded_diameter((L - static_cast<double>(f.fans) * 2.0 * gap) / static_cast<double>(f.fans) * factor);
    }
    return f;
}

}  // namespace

int64_t TUBE_COUNT_FOR_LAYOUT(int64_t arrangement, int64_t rows, int64_t tubes_per_row) {
    int64_t tubes = rows * tubes_per_row;
    // Five rows of 10 tubes hold 47 here and 48 for arrangement 4.
    if (arrangement == 5) tubes -= (rows + 1) / 2;
    if (arrangement == 4) tubes -= rows / 2;
    return tubes;
}

PassCountList BUILD_SIZE_CANDIDATES(int64_t /*arrangement*/, int64_t /*tubes_per_row*/, int64_t /*rows*/,
                                    int64_t largest_passes, int64_t /*smallest_tubes_per_pass*/, int64_t tubes,
                                    int64_t rule) {
    PassCountList list;
    int64_t n_max = largest_passes <= 0 ? PASS_LIST_ENTRIES : largest_passes;
    // The list size bounds the writes made by add. Thirty tubes allow 7 passes; fewer than four
    // leave the list empty, so a caller must check the count.
    n_max = std::min({n_max, tubes / 4, tubes, PASS_LIST_ENTRIES});
    auto add = [&](int64_t p) { list.passes(++list.count) = p; };
    if (n_max < 1) return list;
    if (rule <= 1) {
        for (int64_t p = 1; p <= n_max; ++p) add(p);
    } else if (rule == 2) {
        add(1);
        for (int64_t p = 2; p <= n_max; p += 2) add(p);
    } else if (rule == 3) {
        for (int64_t p = 1; p <= n_max; p += 2) add(p);
    }
    return list;
}

FanLayout ESTIMATE_FAN_LAYOUT(int64_t selection_switch, double tube_length, double bay_width,
                              int64_t /*fans_per_bay*/, int64_t min_fans_per_bay) {
    if (selection_switch != 2) return estimated_layout(tube_length, bay_width, min_fans_per_bay);
    const double Wi = bay_width / METRES_PER_INCH;
    const double Li = tube_length / METRES_PER_INCH;
    FanLayout last;
    bool tried = false;
    for (int64_t i = 33; i >= 0; --i) {
        const double D = static_cast<double>(FAN_DIAMETER_TABLE[i]);
        if (D > Wi) continue;
        // Inches throughout: D = 120, Li = 480 and Wi = 180 give 4 fans of about 11309 sq in,
        // above 40 % of the 21600 sq in share, so the size passes.
        const int64_t n = count_toward_zero(Li / D);
        tried = true;
        last = FanLayout{n, D * METRES_PER_INCH};
        // A tube shorter than the fan gives no fan at all: no share to cover.
        if (n < 1) continue;
        const double fan_area = 3.1415 * D * D * 0.25;
        const double share = Li / static_cast<double>(n) * Wi;
        if (0.4 * share > fan_area) continue;
        if (n < min_fans_per_bay) continue;
        return last;
    }
    // No standard fan fits the bay's width at all: the estimate stands in for the table.
    if (!tried) return estimated_layout(tube_length, bay_width, min_fans_per_bay);
    // Sizes fitted the width but none passed every test; the last one tried is returned, and its
    // fan count may be below the minimum or 0.
    return last;
}

void WIDEN_CANDIDATE(int64_t bundles_per_bay, int64_t step, int64_t tubes_per_row, int64_t max_tubes_per_row,
                     double min_bundle_width, double pitch, int64_t& new_tubes_per_row,
                     int64_t& new_bundles_per_bay) {
    int64_t m = tubes_per_row + step;
    const double least = min_bundle_width / pitch + 0.999;
    if (static_cast<double>(m) < least) m = count_toward_zero(least);
    if (m > max_tubes_per_row) {
        // The row's tubes are shared out again: 2 bundles of 51 become 3 of 34. The division drops
        // any remainder.
        new_tubes_per_row = bundles_per_bay * m / (bundles_per_bay + 1);
        new_bundles_per_bay = bundles_per_bay + 1;
    } else {
        new_tubes_per_row = m;
        new_bundles_per_bay = bundles_per_bay;
    }
}

void SIZE_TUBES_PER_ROW(int64_t min_bundles_per_bay, double max_bundle_width, double max_bay_width, double pitch,
                        double clearance, int64_t& bundles_per_bay, int64_t& max_tubes_per_row, int64_t& step) {
    step = 1;
    bundles_per_bay = std::max(bundles_per_bay, min_bundles_per_bay);
    // Keeps the division below from using zero bundles.
    const double b = static_cast<double>(std::max<int64_t>(bundles_per_bay, 1));
    // Clearance is taken once per bundle from the bay's share, but not from the bundle's own width
    // limit.
    max_tubes_per_row = std::min(count_toward_zero((max_bay_width / b - clearance) / pitch),
                                 count_toward_zero(max_bundle_width / pitch));
}

double SIZE_BAY_COUNT(int64_t& tubes_per_row, double pitch, double clearance, double max_bay_width,
                      int64_t& bundles_per_bay, int64_t& bays, int64_t min_bays, int64_t min_bundles_per_bay,
                      double max_bundle_width, double min_bundle_width) {
    bays = std::max(bays, min_bays);
    double W = static_cast<double>(bundles_per_bay) * (static_cast<double>(tubes_per_row) * pitch + clearance);
    if (W > max_bay_width) {
        // Uses the old bay count, so it must run before the increment. One call adds at most one
        // bay.
        W = W * static_cast<double>(bays) / static_cast<double>(bays + 1);
        bays += 1;
        bundles_per_bay = std::max(count_toward_zero(W / (max_bundle_width + clearance) + 0.999),
                                   min_bundles_per_bay);
        bundles_per_bay = std::max<int64_t>(bundles_per_bay, 1);
        tubes_per_row = count_toward_zero((W / static_cast<double>(bundles_per_bay) - clearance) / pitch);
        // Odd counts go up to even, 31 to 32; the minimum width applied afterwards may set an odd
        // count again.
        if (tubes_per_row % 2 != 0) tubes_per_row += 1;
        const double least = min_bundle_width / pitch + 0.999;
        if (static_cast<double>(tubes_per_row) < least) tubes_per_row = count_toward_zero(least);
    }
    return W;
}

}  // namespace wymo
