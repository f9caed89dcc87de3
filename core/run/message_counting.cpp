#include "core/run/message_counting.h"

#include <algorithm>

#include "core/core.h"
#include "core/run/blocks_q.h"
#include "core/run/message_blocks.h"
#include "core/run/message_store.h"
#include "data/message_actions.h"
#include "data/message_categories.h"
#include "data/message_entry_types.h"
#include "data/message_units.h"
#include "data/message_names.h"

namespace wymo {

namespace {

// The count of every stray number is recorded at the flush under MSG_NUMBERS_OUTSIDE_RANGES.
// Counts carried over a case reset: MSG_ENHANCEMENT_TWO_PHASE_DROPPED (4010) always, the others
// only outside the design-search modes 12 and 13.
constexpr int64_t KEPT_OUTSIDE_SEARCH[] = {
    MSG_MORE_THAN_HALF_UNDERSIZED,    MSG_GROUND_CLEARANCE_SMALL,         MSG_PLENUM_SHALLOW,
    MSG_INLET_NOZZLE_EROSION,         MSG_FAN_DIAMETER_CALCULATED,        MSG_FAN_DIAMETER_COVERAGE_REDUCED,
    MSG_FAN_DIAMETER_PLENUM_REDUCED,  MSG_FAN_SIDES_DIFFER,               MSG_NO_STANDARD_FAN};

// Numbers whose count at the flush marks the results as suspect (JWARNQ 1).
// The numbers after MSG_CALCULATION_ARRAYS_EXCEEDED up to the option solvers' limits are the
// iteration limits (3502, which no routine raises, among them). A tube-side pressure that ran out
// (3507) was replaced by a share of the pass's entry pressure: the outlet pressure, the loss and
// every state after it rest on that made-up pressure, not on the stream.
bool marks_results_suspect(int64_t N) {
    return (N > MSG_CALCULATION_ARRAYS_EXCEEDED && N <= MSG_NATURAL_CONVECTION_OPTION_LIMIT) ||
           N == MSG_TUBE_PRESSURE_TOO_LOW || N == MSG_LOADS_DIFFER_MUCH;
}

// The ranges from 3501 on are dropped by the case and trial resets; input and geometry stay.
constexpr int64_t FIRST_CASE_RANGE = 4;

void reset_case_ranges(OccurrenceCounts& o) {
    for (int64_t k = message_range_start(FIRST_CASE_RANGE); k <= MESSAGE_NUMBER_COUNT; ++k) o.count(k) = 0;
    o.overflow = 0;
}

void flush(Core& c) {
    const OccurrenceCounts& o = c.OCCURRENCE_COUNTS;
    for (int64_t r = 1; r <= MESSAGE_RANGE_COUNT; ++r) {
        if (r == FIRST_CASE_RANGE) c.QCNTRL.JWARNQ = 2;
        const MessageRange& g = MESSAGE_RANGE_TABLE[r - 1];
        for (int64_t N = g.first; N <= g.last; ++N) {
            const int64_t n = o.count(message_ordinal(N));
            if (n <= 0) continue;
            const int64_t action = message_action_of(N);
            if (action == 1 || action == 2) RECORD_MESSAGE(c, N, n, action);
            if (marks_results_suspect(N)) c.QCNTRL.JWARNQ = 1;
        }
    }
    if (o.overflow > 0) RECORD_MESSAGE(c, MSG_NUMBERS_OUTSIDE_RANGES, o.overflow, 2);
}

void clear_event_details(CalcEventTable& e) {
    e.details.fill(0);
    e.reals.fill(0.0);
}

}  // namespace

void COUNT_MESSAGE(Core& c, int64_t n) {
    OccurrenceCounts& o = c.OCCURRENCE_COUNTS;
    if (n == COUNT_FLUSH) {
        flush(c);
    } else if (n == COUNT_RESET_ALL) {
        o = OccurrenceCounts{};
    } else if (n == COUNT_RESET_TRIAL) {
        reset_case_ranges(o);
    } else if (n == COUNT_RESET_CASE) {
        const bool search = is_design_search(c.QCNTRL.JOPTNQ);
        int64_t kept[1 + std::size(KEPT_OUTSIDE_SEARCH)];
        kept[0] = o.count(message_ordinal(MSG_ENHANCEMENT_TWO_PHASE_DROPPED));
        for (std::size_t k = 0; k < std::size(KEPT_OUTSIDE_SEARCH); ++k)
            kept[k + 1] = o.count(message_ordinal(KEPT_OUTSIDE_SEARCH[k]));
        reset_case_ranges(o);
        o.count(message_ordinal(MSG_ENHANCEMENT_TWO_PHASE_DROPPED)) = kept[0];
        if (!search)
            for (std::size_t k = 0; k < std::size(KEPT_OUTSIDE_SEARCH); ++k)
                o.count(message_ordinal(KEPT_OUTSIDE_SEARCH[k])) = kept[k + 1];
    } else if (const int64_t k = message_ordinal(n); k != 0) {
        ++o.count(k);
    } else {
        ++o.overflow;  // any other number, a negative one included
    }
}

bool message_raised_for_candidate(const Core& c, int64_t N) {
    const MessageStore& s = c.MESSAGE_STORE;
    for (int64_t i = std::max<int64_t>(s.candidate_start, 1); i <= std::min(s.count, MESSAGE_STORE_CAPACITY); ++i)
        if (s.number(i) == N) return true;
    const int64_t k = message_ordinal(N);
    return k != 0 && c.OCCURRENCE_COUNTS.count(k) > 0;
}

void COUNT_CALC_EVENT(Core& c, int64_t k) {
    CalcEventTable& e = c.CALC_EVENT_TABLE;
    if (e.armed == 0) {
        e.counts.fill(0);
        clear_event_details(e);
        return;
    }
    if (k >= 1 && k <= CALC_EVENT_COUNT) ++e.counts(k);
}

void STORE_EVENT_DETAILS(Core& c, int64_t w, int64_t k, int64_t I1, int64_t I2, int64_t I3, int64_t I4,
                         double R1, double R2, double R3, double R4, int64_t U1, int64_t U2, int64_t U3,
                         int64_t U4) {
    CalcEventTable& e = c.CALC_EVENT_TABLE;
    if (e.armed == 0) {
        clear_event_details(e);
        return;
    }
    if (k < 1 || k > CALC_EVENT_COUNT) return;
    const int64_t d[10] = {w, 500 + k, I1, I2, I3, I4, U1, U2, U3, U4};
    for (int64_t j = 1; j <= 10; ++j) e.details(j, k) = d[j - 1];
    const double r[4] = {R1, R2, R3, R4};
    for (int64_t j = 1; j <= 4; ++j) e.reals(j, k) = r[j - 1];
}

void COPY_CALC_EVENTS(const Core& c, FArray<int64_t, CALC_EVENT_COUNT>& counts, int64_t& armed,
                      FArray<int64_t, 10, CALC_EVENT_COUNT>& details, FArray<double, 4, CALC_EVENT_COUNT>& reals) {
    const CalcEventTable& e = c.CALC_EVENT_TABLE;
    counts = e.counts;
    armed = e.armed;
    details = e.details;
    reals = e.reals;
}

void RESET_CALC_EVENTS(Core& c) {
    c.CALC_EVENT_TABLE.armed = 0;
    COUNT_CALC_EVENT(c, 0);
    c.CALC_EVENT_TABLE.armed = 1;
}

void MAP_MESSAGE_CATEGORIES(int64_t count, ArrayRef<const int64_t> numbers, MessageCategoryList& list) {
    list.fill(0);
    const int64_t n = std::min(count, numbers.size());  // never past the numbers given
    for (int64_t i = 1; i <= n; ++i)
        if (const int64_t category = message_category_of(numbers(numbers.lo() + i - 1)); category != 0)
            ADD_MESSAGE_CATEGORY(category, list);
}

void ADD_MESSAGE_CATEGORY(int64_t category, MessageCategoryList& list) {
    int64_t found = 0;  // categories are never 0, so the list's used part ends at the first 0
    while (found < MESSAGE_CATEGORY_LIMIT && list(found + 1) != 0) {
        if (list(found + 1) == category) return;
        ++found;
    }
    if (found < MESSAGE_CATEGORY_LIMIT) list(found + 1) = category;
}

}  // namespace wymo
