#include "core/model/modes/checking_calculation.h"

#include <algorithm>
#include <cmath>

#include "core/core.h"
#include "core/model/modes/main_calculation.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/messages.h"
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
    const int64_t application = c.QTHEAT.unnamed_after_MENP2Q;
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
    for (;;) {
        c.UTSOUT.PSTSOU = PSTSO, c.UTSOUT.TTTSOU = TTTSO, c.UTSOUT.XGTSOU = XGTSO;
        IERFTL = MAIN_CALCULATION_OF_ORIENTATION(c, IERFTL);
        if (IERFTL != IERFTL_DONE) return IERFTL;
        if (design_search) {
            if (changes_phase(c, c.UTSOUT.XGTSOU)) {
                const double dp = (c.UTSINL.PSTSIU - c.UTSOUT.PSTSOU) / factor;
                const double allowed = std::max(c.WPDTSX.unnamed_after_PDTS4W(1), c.QDESGN.PDTDMQ);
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

    q.FINAL_SOLVER_RUN = 1;
    if (full_test_on_entry) q.JCNVGQ = FULL_TEST;
    if (HTFACW >= REPORT_LIMIT) IERFTL = raise_message(c, MSG_MORE_THAN_HALF_UNDERSIZED);
    c.WHUNIT.unnamed_after_HTFACW = HTFACW >= 1.0e-5 ? 1.0 / HTFACW : 0.0;
    // The final run starts from the outlet state the last trial left.
    return MAIN_CALCULATION_OF_ORIENTATION(c, IERFTL);
}

}  // namespace wymo
