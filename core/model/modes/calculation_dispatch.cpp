// The calculation-mode dispatcher (DISPATCH_CALCULATION_MODE) and its two small mode routines.
#include "core/model/modes/calculation_dispatch.h"

#include "core/core.h"
#include "core/heat_transfer/insert_data_blocks.h"
#include "core/heat_transfer/insert_selection.h"
#include "core/model/modes/checking_calculation.h"
#include "core/model/design/design_equations.h"
#include "core/model/design/design_xside.h"
#include "core/model/modes/main_calculation.h"
#include "core/model/modes/option_solvers.h"
#include "core/properties/state/air_water.h"
#include "core/results/result_resets.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/messages.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr int64_t FORCED_DRAUGHT = 1;
constexpr int64_t ON_CHARACTERISTIC = 3;
constexpr double PERCENT_SQUARED = 10000.0;  // the two efficiencies from percent

}  // namespace

void RUN_BACKWARD_CALCULATION(Core& c, int64_t& IERFTL) { IERFTL = BACKWARD_MAIN_CALCULATION(c, IERFTL); }

void RUN_DESIGN_EQUATIONS(Core& c, int64_t& IERFTL) {
    MDXPER(c, IERFTL);
    if (IERFTL != IERFTL_DONE) return;
    MDTPER(c, IERFTL);
}

void FAN_OPERATING_POINT_ON_CHARACTERISTIC(Core& c) {
    const QFANHW& fan = c.QFANHW;
    QFANCH& ch = c.QFANCH;
    double w = 0, P = 0, T = 0;
    if (c.QGUNIT.JTPFAQ == FORCED_DRAUGHT) {
        w = c.UARINL.GHARIU, P = c.UARINL.PSARIU, T = c.UARINL.TTARIU;
    } else {
        w = c.UAROUT.GHAROU, P = c.UAROUT.PSAROU, T = c.UAROUT.TTAROU;
    }
    double rho = 0, rho_c = 0, cp = 0, cp_c = 0, mu = 0, mu_c = 0, k = 0, k_c = 0;
    HUMID_AIR_PROPERTIES(c, w, P, T, rho, rho_c, cp, cp_c, mu, mu_c, k, k_c, c.QCNTRL.JPHARQ);

    // A value whose divisor is missing (no density, no characteristic diameter, speed or
    // density, no efficiencies) is left at 0 rather than made infinite.
    auto ratio = [](double num, double den) { return den > 0.0 ? num / den : 0.0; };
    const double V = ratio(c.UPUNIT.GFARFU, rho);
    const double dp = -c.WPDARX.PDARXW(5);
    const double sD = ratio(fan.DIFAEQ, ch.DIFACQ);
    const double sN = ratio(fan.RVFANQ, ch.RVFACQ);
    const double efficiencies = fan.EYFASQ * fan.EYFADQ;
    ch.DTFAOO(1) = V;
    ch.DTFAOO(2) = dp;
    ch.DTFAOO(3) = ratio(V, sD * sD * sD * sN);
    ch.DTFAOO(4) = ratio(dp, sD * sD * sN * sN * ratio(rho, ch.GDARCQ));
    ch.DTFAOO(5) = fan.EYFASQ;
    ch.DTFAOO(6) = ratio(ch.DTFAOO(3) * ch.DTFAOO(4) * PERCENT_SQUARED, efficiencies);
    ch.DTFAOO(7) = rho;
    ch.DTFAOO(8) = c.UPUNIT.GFARFU;
    ch.DTFAOO(9) = ratio(V * dp * PERCENT_SQUARED, efficiencies);
}

void DISPATCH_CALCULATION_MODE(Core& c, int64_t& IERFTL) {
    // 1. Resets.
    c.QCNTRL.FINAL_SOLVER_RUN = 0;
    RESET_POINT_RESULT_TABLES(c);
    c.WPDTSX.PDTSCW.fill(0.0);

    // 2. The solver of the mode.
    bool calculated = true;
    switch (c.QCNTRL.JOPTNQ) {
    case MODE_TUBE_OUTLET_TEMPERATURE: IERFTL = MFITAA(c, IERFTL); break;
    case MODE_TUBE_INLET_TEMPERATURE: RUN_BACKWARD_CALCULATION(c, IERFTL); break;
    case MODE_NATURAL_CONVECTION: IERFTL = MAOPT2(c, IERFTL); break;
    case MODE_TUBE_SIDE_FLOW: IERFTL = MAOPT3(c, IERFTL); break;
    case MODE_XSIDE_FLOW: IERFTL = MAOPT4(c, IERFTL); break;
    case MODE_TUBE_SIDE_FOULING: IERFTL = MAOPT5(c, IERFTL); break;
    case MODE_FACE_VELOCITY: IERFTL = MAOPT6(c, IERFTL); break;
    case MODE_BUNDLE_DROP: IERFTL = MAOPT7(c, IERFTL); break;
    case MODE_CHECKING:
    case MODE_DESIGN_SEARCH:
    case MODE_DESIGN_SEARCH_SERIES:
        if (c.QTHEAT.JESTSQ == ENHANCEMENT_INSERTS && c.INSERT_DATA.INSERT_SELECT_SPEC > 0) {
            SELECT_TUBE_INSERTS(c, IERFTL,
                                [&c](int64_t& status) { status = CHECKING_CALCULATION(c, status); });
        } else {
            IERFTL = CHECKING_CALCULATION(c, IERFTL);
        }
        break;
    case MODE_STANDARD_SIMULATION: IERFTL = MAIN_CALCULATION_OF_ORIENTATION(c, IERFTL); break;
    case MODE_DESIGN:
        if (c.QGTUBE.JSHTUQ <= TUBE_SHAPE_ROUND) {
            RUN_DESIGN_EQUATIONS(c, IERFTL);
        } else {
            IERFTL = raise_message(c, MSG_DESIGN_NON_CIRCULAR_TUBES);
        }
        break;
    default: calculated = false; break;
    }

    // 3. A failed solver ends the dispatch.
    if (calculated && IERFTL != IERFTL_DONE) return;

    // 4. The operating point on the fan characteristic.
    if (c.QFANCH.JFACHQ == ON_CHARACTERISTIC) FAN_OPERATING_POINT_ON_CHARACTERISTIC(c);
}

}  // namespace wymo
