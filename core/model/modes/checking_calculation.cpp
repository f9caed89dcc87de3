#include "core/model/modes/checking_calculation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "core/base/units.h"
#include "core/core.h"
#include "core/model/design/design_search_blocks.h"
#include "core/model/modes/main_calculation.h"
#include "core/model/step/model_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/calculation_control_blocks.h"
#include "core/run/held_value_blocks.h"
#include "core/run/message_blocks.h"
#include "core/run/messages.h"
#include "core/run/unit_words_blocks.h"
#include "data/code_words.h"
#include "data/message_units.h"

namespace wymo {

namespace {

constexpr int64_t FULL_TEST = 1, TRIAL = 2;
constexpr int64_t UNIFORM_INLET = 2;
constexpr int64_t APPLICATION_PHASE_CHANGE = 3, APPLICATION_UNDEFINED = 0;
constexpr double REPORT_LIMIT = 2.0;
constexpr double START = 1.05;
constexpr double TOLERANCE = 1.0e-5;
constexpr double SMALLEST_STEP = 0.001;
constexpr double SCALED = 1.0e-6;
constexpr double LOWEST_TEMPERATURE = 33.15;  // K

bool changes_phase(Core& c, double XGTSO) {
    const int64_t application = c.QTHEAT.TUBE_SIDE_APPLICATION;
    return application == APPLICATION_PHASE_CHANGE ||
           (application == APPLICATION_UNDEFINED && XGTSO != c.UTSINL.XGTSIU);
}

// The input checks in their order; returns the status (1 after a refusal).
int64_t check_input(Core& c, double G, int64_t IERFTL) {
    if (c.QAIRDV.JIDARQ == UNIFORM_INLET) {
        if (c.QTHEAT.QDTSIQ < 1.0e-5) IERFTL = raise_message(c, MSG_HEAT_LOAD_MISSING);
    } else if (G < 0.001) {
        IERFTL = raise_message(c, MSG_TUBE_SIDE_FLOW_MISSING);
    }
    if (IERFTL != IERFTL_DONE) return IERFTL;
    if (c.UPUNIT.GFARUU < 1.0e-5) IERFTL = raise_message(c, MSG_XSIDE_FLOW_MISSING);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    if (c.UTSINL.TTTSIU < LOWEST_TEMPERATURE)
        IERFTL = raise_message(c, MSG_TUBE_INLET_BELOW_LIMIT, {{1, LOWEST_TEMPERATURE, UK_TEMPERATURE}});
    if (IERFTL != IERFTL_DONE) return IERFTL;
    if (c.UTSOUT.TTTSOU < LOWEST_TEMPERATURE)
        IERFTL = raise_message(c, MSG_TUBE_OUTLET_BELOW_LIMIT, {{1, LOWEST_TEMPERATURE, UK_TEMPERATURE}});
    return IERFTL;
}

template <class T>
void append_bytes(std::vector<std::byte>& out, const T& value) {
    const auto* p = reinterpret_cast<const std::byte*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

// The case as the trials of a checking calculation read it: the input and set-up blocks of the
// case, the tube-side and x-side ends, the input's estimated tube-side drop, the search's bay
// width, the fan-curve trial word and the version of the streams' property tables. Left
// out are the words a rating writes before it reads them, which still hold the last rating's
// values here: the current step's area (ARTUSQ), the fan-area ratio and recommended plenum depth
// of the installation set-up, the x-side outlet but for its temperature, the unit sums (QHUNIT),
// and the bundle's group connections (NTUPCQ, NUCONQ), which the case geometry builds from the
// pass layout in QGBUND.
std::vector<std::byte> case_words(const Core& c) {
    std::vector<std::byte> w;
    w.reserve(48 * 1024);
    QGTUBE tube = c.QGTUBE;
    tube.ARTUSQ = 0.0;
    QFANHW fan = c.QFANHW;
    fan.ACRTPQ = fan.DHPNMQ = 0.0;
    const QGUNIT& u = c.QGUNIT;
    const auto* unit_bytes = reinterpret_cast<const std::byte*>(&u);
    w.insert(w.end(), unit_bytes, reinterpret_cast<const std::byte*>(&u.NTUPCQ));
    append_bytes(w, u.NTUPSQ);
    append_bytes(w, tube);
    append_bytes(w, fan);
    append_bytes(w, c.QCNTRL);
    append_bytes(w, c.QMONTR);
    append_bytes(w, c.QGBUND);
    append_bytes(w, c.QXFOUL);
    append_bytes(w, c.QTFOUL);
    append_bytes(w, c.QPBUND);
    append_bytes(w, c.QAIRDV);
    append_bytes(w, c.QTHEAT);
    append_bytes(w, c.QDESGN);
    append_bytes(w, c.QFANCH);
    append_bytes(w, c.UARINL);
    append_bytes(w, c.UAROUT.TTAROU);
    append_bytes(w, c.UPUNIT);
    append_bytes(w, c.UTSINL);
    append_bytes(w, c.UTSOUT);
    append_bytes(w, c.WPDTSX.TUBE_SIDE_DP_ESTIMATE);  // the estimated tube-side drop of the input
    append_bytes(w, c.UNIT_RESULT_WORDS.SEARCH_BAY_WIDTH);
    append_bytes(w, c.CALCULATION_CONTROL_WORDS.FAN_CURVE_TRIAL_FLAG);
    append_bytes(w, c.STEP_BALANCE_STATE.TUBE_PRESSURE_RAN_OUT);
    append_bytes(w, c.HELD_VALUE_CONTROL.property_tables);  // the streams' tables the trials flash on
    return w;
}

// What the trials may leave beyond the blocks the final run takes from them: messages stored or
// counted, calculation events, lines written to the run files. The parameter slots of a message
// are left out: they are read only for a number that is counted or stored, and every occurrence
// that counts or stores it fills them first. So are the event texts, which nothing writes.
constexpr std::size_t EVENT_BYTES = offsetof(CalcEventTable, type_letters);
struct TrialTraces {
    int64_t stored = 0;
    int64_t file_writes = 0;
    OccurrenceCounts counts{};
    std::array<std::byte, EVENT_BYTES> events{};
};

TrialTraces trial_traces(const Core& c) {
    TrialTraces t;
    t.stored = c.MESSAGE_STORE.count;
    t.file_writes = c.units.writes();
    t.counts = c.OCCURRENCE_COUNTS;
    std::memcpy(t.events.data(), &c.CALC_EVENT_TABLE, EVENT_BYTES);
    return t;
}

bool same_traces(const TrialTraces& a, const TrialTraces& b) {
    return a.stored == b.stored && a.file_writes == b.file_writes &&
           std::memcmp(&a.counts, &b.counts, sizeof(OccurrenceCounts)) == 0 &&
           std::memcmp(a.events.data(), b.events.data(), EVENT_BYTES) == 0;
}

bool same_words(const std::vector<std::byte>& a, const std::vector<std::byte>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

// The search's held trials for a design-search rating whose trials can be held, under the held
// values' switch: the insert selection rates each insert through this calculation with the
// component's own state, so it is left out.
Holding<DESIGN_SEARCH_MEMORY> trial_holds(Core& c) {
    if (!is_design_search(c.QCNTRL.JOPTNQ) || c.QTHEAT.JESTSQ == ENHANCEMENT_INSERTS) return {};
    return holding(c.HELD_VALUE_CONTROL, c.DESIGN_SEARCH_MEMORY);
}

const HeldCheckingTrials* held_for(const DESIGN_SEARCH_MEMORY& m, const std::vector<std::byte>& words) {
    for (const HeldCheckingTrials& h : m.held_trials)
        if (!h.case_words.empty() && same_words(h.case_words, words)) return &h;
    return nullptr;
}

void hold(Core& c, DESIGN_SEARCH_MEMORY& m, std::vector<std::byte> words) {
    HeldCheckingTrials& h = m.held_trials[static_cast<std::size_t>(m.next_held)];
    m.next_held = (m.next_held + 1) % HELD_CHECKING_TRIALS;
    h.case_words = std::move(words);
    h.HTFACW = c.WHUNIT.HTFACW;
    h.PRESSURE_DROP_FACTOR = c.WPDTSX.PRESSURE_DROP_FACTOR;
    h.inlet = c.UTSINL;
    h.outlet = c.UTSOUT;
}

}  // namespace

int64_t MAIN_CALCULATION_OF_ORIENTATION(Core& c, int64_t IERFTL) {
    return c.QGUNIT.JFOTSQ >= 2 ? MFITAA(c, IERFTL) : MCITAA(c, IERFTL);
}

int64_t CHECKING_CALCULATION(Core& c, int64_t IERFTL) {
    QCNTRL& q = c.QCNTRL;
    double& HTFACW = c.WHUNIT.HTFACW;
    double& factor = c.WPDTSX.PRESSURE_DROP_FACTOR;
    const double G = c.UTSINL.GFTSIU * static_cast<double>(c.QGUNIT.NBNBYQ * c.QGUNIT.NBYUNQ * c.QGBUND.NRPBNQ);

    IERFTL = check_input(c, G, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    std::vector<std::byte> words;
    const HeldCheckingTrials* held = nullptr;
    const Holding<DESIGN_SEARCH_MEMORY> trials = trial_holds(c);
    if (trials) {
        words = case_words(c);
        held = held_for(*trials, words);
    }
    const bool full_test_on_entry = q.JCNVGQ == FULL_TEST;
    if (full_test_on_entry) q.JCNVGQ = TRIAL;

    const double Q = std::fabs(c.QTHEAT.QDTSIQ);
    const double PSTSO = c.UTSOUT.PSTSOU, TTTSO = c.UTSOUT.TTTSOU, XGTSO = c.UTSOUT.XGTSOU;
    const bool design_search = is_design_search(q.JOPTNQ);
    HTFACW = 1.0;
    factor = 1.0;
    if (design_search && changes_phase(c, XGTSO)) factor = SCALED;

    double step = START;
    HTFACW = START;
    const TrialTraces before = words.empty() || held != nullptr ? TrialTraces{} : trial_traces(c);
    // A case rated before in this search: its trials would find the same factor and leave the
    // same ends, so the final run starts from what they left.
    if (held != nullptr) {
        HTFACW = held->HTFACW;
        factor = held->PRESSURE_DROP_FACTOR;
        c.UTSINL = held->inlet;
        c.UTSOUT = held->outlet;
    }
    while (held == nullptr) {
        c.UTSOUT.PSTSOU = PSTSO, c.UTSOUT.TTTSOU = TTTSO, c.UTSOUT.XGTSOU = XGTSO;
        IERFTL = MAIN_CALCULATION_OF_ORIENTATION(c, IERFTL);
        if (IERFTL != IERFTL_DONE) return IERFTL;
        if (design_search) {
            if (changes_phase(c, c.UTSOUT.XGTSOU)) {
                const double dp = (c.UTSINL.PSTSIU - c.UTSOUT.PSTSOU) / factor;
                const double allowed = std::max(c.WPDTSX.TUBE_SIDE_DP_ESTIMATE, c.QDESGN.PDTDMQ);
                // The scaled drop leaves the candidate acceptable: the same trial with the full
                // pressure changes.
                if (dp < 2.0 * allowed && factor != 1.0) {
                    factor = 1.0;
                    continue;
                }
            }
        } else {
            factor = 1.0;
        }
        const double D = std::fabs(G * (c.UTSINL.SHTSIU - c.UTSOUT.SHTSOU));
        const double r = Q / D;
        step /= 2.0;
        if (r > 1.0) HTFACW += step;
        else if (r < 1.0) HTFACW -= step;
        if (std::fabs(1.0 - r) <= TOLERANCE || step < SMALLEST_STEP) break;
    }

    if (!words.empty() && held == nullptr && c.STEP_BALANCE_STATE.TUBE_PRESSURE_RAN_OUT == 0 &&
        same_traces(before, trial_traces(c)))
        hold(c, *trials, std::move(words));
    q.FINAL_SOLVER_RUN = 1;
    if (full_test_on_entry) q.JCNVGQ = FULL_TEST;
    if (HTFACW >= REPORT_LIMIT) IERFTL = raise_message(c, MSG_MORE_THAN_HALF_UNDERSIZED);
    c.WHUNIT.HTFACW_RECIPROCAL = HTFACW >= 1.0e-5 ? 1.0 / HTFACW : 0.0;
    // The final run starts from the outlet state the last trial left.
    return MAIN_CALCULATION_OF_ORIENTATION(c, IERFTL);
}

}  // namespace wymo
