#include "core/balance/tube_side_balance.h"

#include <cmath>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/state/stream_state.h"
#include "core/run/messages.h"

namespace wymo {

namespace {

constexpr double OPEN = 1e-5;  // the mark of an end enthalpy still to be found
constexpr int64_t STREAM = 1, LINEAR = 0;

bool two_phase_quality(double x) { return is_given(x) && x > 0.0 && x < 1.0; }

// Enthalpy of one end at pressure P; a temperature flash leaves the quality cell untouched.
double end_enthalpy(Core& c, double P, double& T, double x, int64_t temperature_type, bool quality_ok) {
    double h = 0.0, dTdh = 0.0;
    if (is_given(T) && two_phase_quality(x)) {
        double xx = x;
        STREAM_FLASH(c, STREAM, LINEAR, 3, P, T, h, xx, dTdh);
        return h;
    }
    if (is_given(T)) {
        double xx = 0.0;
        STREAM_FLASH(c, STREAM, LINEAR, temperature_type, P, T, h, xx, dTdh);
        return h;
    }
    if (quality_ok) {
        double xx = x;
        STREAM_FLASH(c, STREAM, LINEAR, 3, P, T, h, xx, dTdh);
        return h;
    }
    return OPEN;
}

}  // namespace

int64_t TUBE_SIDE_BALANCE(Core& c, int64_t hot_code, double& T1, double& x1, double& T2, double& x2, double& bubble,
                          double& dew, int64_t JPHTS, double P1, double dP, double& G, int64_t JPHAR, double& Q,
                          int64_t IERFTL) {
    (void)JPHTS;
    (void)JPHAR;
    const bool hot = hot_code == 1;
    const double P2 = dP > 1e-5 ? P1 - dP : P1;
    // Inlet and outlet enthalpies: a hot inlet and a cold outlet given by temperature take the
    // vapour side of a pure fluid.
    const double h1 = end_enthalpy(c, P1, T1, x1, hot ? -1 : 1, is_given(x1));
    const double h2 = end_enthalpy(c, P2, T2, x2, hot ? 1 : -1, is_given(x2) && std::fabs(x1 - x2) > 1e-5);

    // Saturation at the inlet pressure; a set without a two-phase range has neither.
    {
        double h = 0.0, x = 0.0, dTdh = 0.0;
        STREAM_FLASH(c, STREAM, LINEAR, 4, P1, bubble, h, x, dTdh);
        const int64_t status = STREAM_FLASH(c, STREAM, LINEAR, 5, P1, dew, h, x, dTdh);
        if (status == 1) bubble = dew = MISSING_VALUE;
    }

    const bool G_given = is_given(G) && G > 1e-5, Q_given = is_given(Q) && Q > 1e-5;
    const bool h1_known = h1 != OPEN, h2_known = h2 != OPEN;
    if (G_given && Q_given && h1_known && h2_known) {
        IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_TUBE_SIDE_DUTY_RECOMPUTED));
        Q = G * std::fabs(h1 - h2);
    } else if (!G_given && Q_given && h1_known && h2_known) {
        G = Q / std::fabs(h1 - h2);
    } else if (!Q_given && G_given && h1_known && h2_known) {
        Q = G * std::fabs(h1 - h2);
    } else if (!h1_known && G_given && Q_given && h2_known) {
        double h = hot ? h2 + Q / G : h2 - Q / G, dTdh = 0.0;
        STREAM_FLASH(c, STREAM, LINEAR, 2, P1, T1, h, x1, dTdh);
    } else if (!h2_known && G_given && Q_given && h1_known) {
        double h = hot ? h1 - Q / G : h1 + Q / G, dTdh = 0.0;
        STREAM_FLASH(c, STREAM, LINEAR, 2, P2, T2, h, x2, dTdh);
    }
    return IERFTL;
}

}  // namespace wymo
