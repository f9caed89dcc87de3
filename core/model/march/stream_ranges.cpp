#include "core/model/march/stream_ranges.h"

#include <algorithm>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/state/component_services.h"
#include "core/properties/state/phase_properties.h"
#include "core/run/blocks_q.h"
#include "core/run/messages.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr int64_t TUBE_SIDE_STREAM = 1;
constexpr int64_t OTHER_FLUID_STREAM = 2;  // the x-side fluid when it is neither dry nor humid air
constexpr int64_t XSIDE_OTHER_FLUID = 3, XSIDE_OTHER_FLUID_ALT = -1;

// A few kelvin past the ends of a table is the short tail any interpolated answer may have; a
// quarter of the range beyond them the data no longer describe the state.
constexpr double LEAST_MARGIN_K = 5.0;
constexpr double MARGIN_SHARE_OF_RANGE = 0.25;

bool x_side_is_other_fluid(const Core& c) {
    return c.QCNTRL.JPHARQ == XSIDE_OTHER_FLUID || c.QCNTRL.JPHARQ == XSIDE_OTHER_FLUID_ALT;
}

// The limits of the phase lookups a state of quality x uses at T: the liquid's while liquid is
// present, the vapour's while vapour is.
void note_limits(const Core& c, int64_t stream, double T, double P, double x, ReachedStreamStates& r) {
    if (r.beyond_limit == 1) return;
    for (const int64_t phase : {PHASE_LIQUID, PHASE_VAPOUR}) {
        if (phase == PHASE_LIQUID ? !(x < 1.0) : !(x > 0.0)) continue;
        double low = 0.0, high = 0.0;
        if (!phase_extrapolation_limits(c, stream, P, phase, low, high)) continue;
        if (T >= low && T <= high) continue;
        r.beyond_limit = 1;
        r.beyond_temperature = T;
        r.limit = T < low ? low : high;
        return;
    }
}

void note(ReachedStreamStates& r, double T) {
    r.coldest = r.nodes == 0 ? T : std::min(r.coldest, T);
    r.hottest = r.nodes == 0 ? T : std::max(r.hottest, T);
    ++r.nodes;
}

// The temperatures in the output unit set, the stream as the integer.
int64_t raise_for_stream(Core& c, int64_t N, int64_t stream, double T, double low, double high, double limit) {
    const MessageLayout layout{N == MSG_STATE_BEYOND_EXTRAPOLATION_LIMIT ? 8 : 6, c.QCNTRL.JUNOPQ};
    if (N == MSG_STATE_BEYOND_EXTRAPOLATION_LIMIT)
        return raise_message(c, N,
                             {{1, T, UK_TEMPERATURE}, {2, low, UK_TEMPERATURE}, {3, high, UK_TEMPERATURE},
                              {4, limit, UK_TEMPERATURE}},
                             {{1, stream}}, layout);
    return raise_message(c, N, {{1, T, UK_TEMPERATURE}, {2, low, UK_TEMPERATURE}, {3, high, UK_TEMPERATURE}},
                         {{1, stream}}, layout);
}

int64_t judge(Core& c, int64_t stream, const ReachedStreamStates& r, int64_t IERFTL) {
    if (r.nodes == 0) return IERFTL;
    double low = 0.0, high = 0.0;
    const bool ranged = stream_table_range(c, stream, low, high);
    if (r.beyond_limit == 1) {
        const int64_t raised = raise_for_stream(c, MSG_STATE_BEYOND_EXTRAPOLATION_LIMIT, stream, r.beyond_temperature,
                                                ranged ? low : 0.0, ranged ? high : 0.0, r.limit);
        return raised != 0 ? raised : IERFTL;
    }
    if (!ranged) return IERFTL;
    const double margin = std::max(LEAST_MARGIN_K, MARGIN_SHARE_OF_RANGE * (high - low));
    const double below = low - r.coldest, above = r.hottest - high;
    if (!(std::max(below, above) > margin)) return IERFTL;
    const double T = above >= below ? r.hottest : r.coldest;
    return keep_stop_flag(IERFTL, raise_for_stream(c, MSG_STATE_FAR_OUTSIDE_TABLE, stream, T, low, high, 0.0));
}

}  // namespace

int64_t raise_state_beyond_limit(Core& c, int64_t stream, double T, double low, double high, double limit) {
    return raise_for_stream(c, MSG_STATE_BEYOND_EXTRAPOLATION_LIMIT, stream, T, low, high, limit);
}

bool stream_table_range(Core& c, int64_t stream, double& low, double& high) {
    FArray<int64_t, 2> codes{};
    FArray<double, 2> range{};
    STREAM_COMPOSITION_QUANTITY(c, QUANTITY_TEMPERATURE_RANGE, 1, stream, codes.flat(), range.flat());
    low = range(1);
    high = range(2);
    return is_given(low) && is_given(high) && high > low;
}

void clear_reached_states(Core& c) {
    c.STEP_BALANCE_STATE.reached_tube_side = {};
    c.STEP_BALANCE_STATE.reached_x_side = {};
}

void note_reached_states(Core& c, const MarchNode& n) {
    STEP_BALANCE_STATE& s = c.STEP_BALANCE_STATE;
    note(s.reached_tube_side, n.TTTSL);
    note_limits(c, TUBE_SIDE_STREAM, n.TTTSL, n.PSTSL, n.XGTSL, s.reached_tube_side);
    if (!x_side_is_other_fluid(c)) return;
    // Another fluid's x-side properties come by the cubic table interpolation, which goes on
    // along a straight line without a limit: only its range is judged.
    note(s.reached_x_side, n.TTARL);
}

int64_t judge_reached_states(Core& c, int64_t IERFTL) {
    const STEP_BALANCE_STATE& s = c.STEP_BALANCE_STATE;
    IERFTL = judge(c, TUBE_SIDE_STREAM, s.reached_tube_side, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    return judge(c, OTHER_FLUID_STREAM, s.reached_x_side, IERFTL);
}

}  // namespace wymo
