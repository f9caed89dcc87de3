#include "core/heat_transfer/reflux_flooding.h"

#include <cmath>

#include "core/core.h"
#include "core/heat_transfer/step_blocks.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/heat_transfer/step_trace.h"
#include "core/properties/state/phase_properties.h"
#include "core/run/blocks_q.h"
#include "core/run/messages.h"
#include "data/code_words.h"

namespace wymo {

namespace {
constexpr double G = 9.81;
constexpr int64_t SWITCH_OUTPUT = 14;
constexpr double SAFETY_DIVISOR = 1.6;
}  // namespace

void QRTVEL(Core& c, double GFTVI, double GFTVO, double PSTSI, double PSTSO, double TTTSI, double TTTSO, double& VUTL,
            double& VUTV, double& VUTF, int64_t trace, int64_t KTURW, int64_t MONTR, int64_t& IERFTL) {
    VUTL = VUTV = VUTF = 0.0;
    if (input_trace_on(c, trace)) {
        step_trace_heading(c, MONTR, "QRTVEL", TRACE_INPUT);
        step_trace_group(c, MONTR, {{"GFTVI", GFTVI}, {"GFTVO", GFTVO}, {"PSTSI", PSTSI}, {"PSTSO", PSTSO}});
        step_trace_group(c, MONTR, {{"TTTSI", TTTSI}, {"TTTSO", TTTSO}, {"KTURW", KTURW}});
    }

    FArray<double, 5> liquid{}, vapour{};
    static constexpr FArray<int64_t, 5> LIQUID_WANTED{1, 0, 1, 0, 1};
    static constexpr FArray<int64_t, 5> VAPOUR_WANTED{1, 0, 0, 0, 0};
    IERFTL = STREAM_PROPERTY_LOOKUP(c, STREAM_TUBE_SIDE, 1, PHASE_LIQUID, TTTSO, PSTSO, LIQUID_WANTED.flat(),
                                    liquid.flat());
    IERFTL = STREAM_PROPERTY_LOOKUP(c, STREAM_TUBE_SIDE, 1, PHASE_VAPOUR, TTTSI, PSTSI, VAPOUR_WANTED.flat(),
                                    vapour.flat());
    const double rho_L = liquid(1), mu_L = liquid(3), sigma = liquid(5), rho_V = vapour(1);

    const QGTUBE& t = c.QGTUBE;
    const int64_t type = tube_type_of_row(c, KTURW);
    const double A = t.ACTUSQ(type);
    const bool round = t.JSHTUQ == TUBE_SHAPE_ROUND;
    const double D1 = round ? t.DITUIQ(type) : t.DITUHQ(type);
    const double D2 = t.DMTUIQ(type);

    VUTL = (GFTVI - GFTVO) / (rho_L * A);
    VUTV = GFTVI / (rho_V * A);
    const double drho = rho_L - rho_V;
    const int64_t incline = c.QTHEAT.JFDTSQ;
    if (incline == 3 || incline == -3) {
        const double v = c.QGUNIT.ANTUIQ;
        const double Fr = rho_L * VUTL * VUTL / (drho * G * D1);
        const double Oh = std::sqrt(rho_L * D1 * sigma) / mu_L;
        const double c1 = 0.079143 + v * (0.0049705 + v * (1.5183e-4 - 1.9852e-6 * v));
        const double c2 = 18.49 - v * (1.9471 - v * (0.067058 - 5.3227e-4 * v));
        const double K = c1 * std::exp(-(c2 * std::pow(Fr, 0.6) / std::pow(Oh, 0.2)));
        VUTF = std::sqrt(K * drho * G * (round ? D1 : D2) / rho_V);
    } else {
        const double q = VUTL * D1 * 0.25;
        const double Q = q * std::pow(G * std::pow(drho / sigma, 3), 0.25);
        // Without condensate the Kutateladze form has no finite value: no flooding limit.
        if (Q > 0.0) {
            const double Bo = D1 * D1 * G * drho / sigma;
            const double F = std::pow(mu_L / 0.001 + 1.0, -0.18);
            const double K = 0.286 * std::pow(Bo, 0.26) * std::pow(Q, -0.22) * F;
            VUTF = K * std::pow(G * sigma * drho, 0.25) / std::sqrt(rho_V);
        }
    }
    VUTF /= SAFETY_DIVISOR;

    IERFTL = raise_message(c, MSG_FLOODING_UNCERTAIN);
    if (VUTF > 0.0 && VUTV > 0.8 * VUTF)
        IERFTL = raise_message(c, MSG_FLOODING_APPROACHED, {{1, VUTV, UK_VELOCITY}, {2, VUTF, UK_VELOCITY}}, {},
                               MessageLayout{4, c.QCNTRL.JUNOPQ});

    if (monitor_switch_on(c, trace, SWITCH_OUTPUT)) {
        step_trace_heading(c, MONTR, "QRTVEL", TRACE_MONITOR);
        step_trace_group(c, MONTR, {{"VUTL", VUTL}, {"VUTF", VUTF}, {"VUTV", VUTV}, {"KTURW", KTURW}});
        step_trace_status(c, MONTR, IERFTL);
    }
}

}  // namespace wymo
