/*
 * Finds a phase value by choosing sets in pressure, reading each set's table in temperature and
 * blending the two readings. The search runs in a loop because a phase without table points hands
 * over to the other phase, whose own first and last sets need a new bracket. The helpers expect a
 * checked set number, which the entry routine ensures before it calls them.
 */
#include "core/properties/state/set_bracket.h"

#include <algorithm>
#include <cmath>

#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

namespace {

// Held to the table size so that the point search cannot run past the arrays; a count of 0 is what
// marks a set as having no table.
int64_t point_count(const STREAM_SET_INDEX& ix, int64_t phase, int64_t set) {
    const int64_t n = phase == 1 ? ix.SET_LIQUID_POINT_COUNT(set) : ix.SET_VAPOUR_POINT_COUNT(set);
    return std::clamp<int64_t>(n, 0, PACKAGE_TABLE_POINTS);
}

double table_temperature(const DATA_SET_CURVES& d, int64_t phase, int64_t i, int64_t set) {
    return phase == 1 ? d.SET_LIQUID_TABLE(i, 1, set) : d.SET_VAPOUR_TABLE(i, 1, set);
}

// The set's value at T: held to the table's ends, linear between its points.
double value_in_set(const Core& c, int64_t phase, int64_t set, double T) {
    const DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    const int64_t n = point_count(c.STREAM_SET_INDEX, phase, set);
    if (n <= 1) return d.SET_PAIR_TABLE(1, phase, set);
    // The search ends at n - 1 at the latest, so point i + 1 exists even for a temperature above
    // the table.
    int64_t i = 1;
    while (i < n - 1 && T > table_temperature(d, phase, i + 1, set)) ++i;
    const double t0 = table_temperature(d, phase, i, set);
    const double t1 = table_temperature(d, phase, i + 1, set);
    double f = t1 != t0 ? (T - t0) / (t1 - t0) : 0.0;
    // With 18 at 300 K and 20 at 320 K, a temperature of 330 K gives 1.5, held to 1, and so 20.
    f = std::clamp(f, 0.0, 1.0);
    const double m0 = d.SET_PAIR_TABLE(i, phase, set);
    return m0 + f * (d.SET_PAIR_TABLE(i + 1, phase, set) - m0);
}

bool valid_set(int64_t s) { return s >= 1 && s <= PACKAGE_DATA_SETS; }

}  // namespace

void BRACKET_PROPERTY_ENTRY(const Core& c, int64_t stream, int64_t phase, double temperature,
                            double pressure, double& result, int64_t& flag) {
    flag = 0;
    if (stream < 1 || stream > PACKAGE_STREAMS) {
        result = 0.0;
        flag = 1;
        return;
    }
    const STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    const DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    if (temperature < 0.0) {
        result = ix.STREAM_MOL_WEIGHT(stream);
        if (result < 1.0) flag = 1;
        return;
    }
    const double p = std::fabs(pressure);
    int64_t ph = phase == 1 ? 1 : 2;
    // A search that switches phase more than once each way would alternate for ever.
    int switches = 0;
    for (;;) {
        const int64_t j1 = ph == 1 ? ix.STREAM_FIRST_LIQUID_SET(stream) : ix.STREAM_FIRST_VAPOUR_SET(stream);
        const int64_t j2 = ph == 1 ? ix.STREAM_LAST_LIQUID_SET(stream) : ix.STREAM_LAST_VAPOUR_SET(stream);
        if (!valid_set(j1) || !valid_set(j2)) {
            result = 0.0;
            flag = 1;
            return;
        }
        const double p1 = d.SET_PRESSURE(j1), p2 = d.SET_PRESSURE(j2);
        // The first set is the default that the two empty branches below keep. Unlike the level
        // bracket, a pressure beyond the first set takes that set alone and does not extrapolate.
        int64_t lo = j1, hi = j1;
        if (j1 == j2 || p < 0.001) {
        } else if ((p1 < p2 && p <= p1) || (p2 < p1 && p >= p1)) {
        } else if ((p1 < p2 && p >= p2) || (p2 < p1 && p <= p2)) {
            lo = hi = j2;
        } else {
            const bool rising = p1 <= p2;
            lo = j1;
            hi = j1 + 1;
            // With sets at 1, 2 and 5 bar and p = 3 bar, the pair moves up once, to 2 and 5 bar.
            while (p1 != p2 && hi < j2 && (rising ? d.SET_PRESSURE(hi) < p : d.SET_PRESSURE(hi) > p)) {
                ++lo;
                ++hi;
            }
        }
        const bool has_lo = point_count(ix, ph, lo) > 0, has_hi = point_count(ix, ph, hi) > 0;
        if (!has_lo && !has_hi) {
            const int64_t other = ph == 1 ? 2 : 1;
            // Returns with flag 0 and the result untouched, so a caller must set the result
            // beforehand to recognise this case.
            if (ph == 1 && point_count(ix, 2, lo) == 0 && point_count(ix, 2, hi) == 0) return;
            if (++switches > 2) {
                result = 0.0;
                flag = 1;
                return;
            }
            ph = other;
            continue;
        }
        // A set without points is replaced by its partner. Both readings are then equal and the
        // pressure weight has no effect.
        int64_t set_lo = has_lo ? lo : hi, set_hi = has_hi ? hi : lo;
        if (d.SET_PAIR_TABLE(1, ph, set_lo) < 0.1 || d.SET_PAIR_TABLE(1, ph, set_hi) < 0.1) {
            result = 0.0;
            flag = 1;
            return;
        }
        const double v_lo = value_in_set(c, ph, set_lo, temperature);
        if (lo == hi) {
            result = v_lo;
            return;
        }
        const double v_hi = value_in_set(c, ph, set_hi, temperature);
        const double dp = d.SET_PRESSURE(hi) - d.SET_PRESSURE(lo);
        // For sets at 2 and 5 bar, 3 bar gives a weight of 1/3, so readings of 18 and 21 blend to
        // 19. Equal pressures give weight 0, the lower set's reading.
        const double w = dp != 0.0 ? (p - d.SET_PRESSURE(lo)) / dp : 0.0;
        result = v_lo + w * (v_hi - v_lo);
        return;
    }
}

}  // namespace wymo
