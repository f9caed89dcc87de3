/*
 * Turns flow quality into a void fraction by way of a slip ratio fitted to the phases' property
 * ratios, the mass flux and the inclination. Both public routines settle the nearly single-phase
 * ends first, then check the inputs, and only then evaluate the one correlation they share. PGVOID
 * takes an angle in degrees, can write traces and raises messages. VOID_FRACTION takes the sine
 * and returns a status, going through a held result when the caller hands one in.
 */
#include "core/heat_transfer/void_fraction.h"

#include <algorithm>
#include <cmath>

#include "core/base/numeric.h"
#include "core/core.h"
#include "core/heat_transfer/step_trace.h"
#include "core/run/blocks_q.h"
#include "core/run/messages.h"

namespace wymo {

namespace {

constexpr double PI_STEP = 3.14159;
constexpr int64_t SWITCH_ON = 1;

struct Slip {
    double S;
    double alpha;
    bool in_range;
};

// The slip correlation at quality x and sine s of the inclination.
Slip slip_correlation(double G, double x, double rho_l, double rho_v, double mu_l, double mu_v, double d, double s) {
    // The ratio of vapour to liquid volume flow, which needs x strictly between 0 and 1; the
    // callers' early returns keep the ends out. With x = 0.1 and densities of 1000 and 10, u = 100
    // / 9 = 11.1.
    const double u = x * rho_l / ((1.0 - x) * rho_v);
    const double L = std::log10(u);
    const double N = std::log10(rho_v / rho_l) + 0.2 * std::log10(mu_l / mu_v);
    // Held at 1 for fluxes below 10, so the divisor R + 0.7563 in the fit cannot reach zero or
    // change sign.
    const double R = std::max(1.0, std::log10(std::fabs(G)));

    double C = 0.0;
    // The end bands also catch sines slightly past 1, which the callers admit up to 1.0001 and
    // which would put a negative number under the root below.
    if (s > 0.999) {
        C = 1.482;
    } else if (std::fabs(s) < 0.001) {
        C = 1.667;
    } else if (s < -0.999) {
        C = 1.081;
    } else {
        const double cosine = std::sqrt(1.0 - s * s);
        const double w = 2.0 * s * cosine;
        const double phi = std::atan(s / cosine) * 180.0 / PI_STEP;
        // For s = 0.5, phi is 30 and w is 0.866, so C = 1.667 - 0.062 + 0.214 = 1.819.
        C = phi > 0.0 ? 1.667 - 0.00206 * phi + 0.247 * w : 0.00652 * phi + 1.667 + 0.772 * w;
    }
    const double Y = -C * N * (0.1292 * N * (1.0 - 0.3792 * L) * (N + 4.007) * (0.1377 * R + 1.0) + 1.0) / (R + 0.7563);
    // The fit can give a slip below 1; the vapour never lags the liquid here.
    const double S = std::max(1.0, std::pow(10.0, Y));
    const bool in_range = d >= 0.009 && d <= 0.216 && G >= 11.0 && G <= 9086.0 && N >= -3.77 && N <= -0.108;
    // More slip means less void: at u = 11.1 a slip of 1 gives 0.92 and a slip of 2 gives 0.85.
    return {S, 1.0 / (S / u + 1.0), in_range};
}

}  // namespace

int64_t PGVOID(Core& c, double ANTUT, double DITUI, double GDTGB, double GDTLB, double GXTSR, double VDTGB,
               double VDTLB, double XGTSL, double& VNTSG, double& VURTS, int64_t IERFTL) {
    const int64_t unit = c.QDVICE.MONTRQ;
    if (c.QMONTR.JMNTRQ(6) == SWITCH_ON) {
        step_trace_heading(c, unit, "PGVOID", TRACE_INPUT);
        step_trace_group(c, unit, {{"ANTUT", ANTUT}, {"DITUI", DITUI}, {"GDTGB", GDTGB}, {"GDTLB", GDTLB}});
        step_trace_group(c, unit, {{"GXTSR", GXTSR}, {"VDTGB", VDTGB}, {"VDTLB", VDTLB}, {"XGTSL", XGTSL}});
    }

    // A lambda, so that its early returns still reach the closing trace and the return of the
    // status.
    auto work = [&]() {
        double theta = ANTUT * PI_STEP / 180.0;
        if (std::fabs(theta) <= 1.0e-5) theta = 0.0;
        const double s = std::sin(theta);
        VURTS = 1.0;
        VNTSG = 0.0;
        if (XGTSL < 1.0e-5) return;
        VNTSG = 1.0;
        if (XGTSL > 0.99999) return;
        // Written so that a NaN fails the test as well.
        const bool valid = GDTGB > 0.0 && GDTLB > 0.0 && VDTGB > 0.0 && VDTLB > 0.0 && DITUI > 0.0 && GXTSR > 0.0 &&
                           s >= -1.0001 && s <= 1.0001;
        if (!valid) {
            IERFTL = raise_message(c, MSG_VOID_FRACTION_NOT_FORMED);
            return;
        }
        const Slip r = slip_correlation(GXTSR, XGTSL, GDTLB, GDTGB, VDTLB, VDTGB, DITUI, s);
        VNTSG = r.alpha;
        VURTS = r.S;
        if (!r.in_range) IERFTL = raise_message(c, MSG_VOID_FRACTION_RANGE);
    };
    work();

    if (c.QMONTR.JMNTRQ(17) == SWITCH_ON) {
        step_trace_heading(c, unit, "PGVOID", TRACE_MONITOR);
        step_trace_group(c, unit, {{"VNTSG", VNTSG}, {"VURTS", VURTS}});
        step_trace_status(c, unit, IERFTL);
    }
    return IERFTL;
}

namespace {

VoidFractionValues void_fraction_values(double G, double x, double rho_l, double rho_v, double mu_l, double mu_v,
                                        double d, double s) {
    VoidFractionValues v{};
    // Passes no holding, so this call computes directly instead of coming back through held_call.
    VOID_FRACTION(G, x, rho_l, rho_v, mu_l, mu_v, d, s, v.slip, v.alpha, v.status);
    return v;
}

}  // namespace

void VOID_FRACTION(double G, double x, double rho_l, double rho_v, double mu_l, double mu_v, double d, double s,
                   double& slip, double& alpha, int64_t& status, Holding<HeldVoidFraction> held) {
    if (held) {
        const VoidFractionValues v = held_call(held, void_fraction_values, G, x, rho_l, rho_v, mu_l, mu_v, d, s);
        slip = v.slip;
        alpha = v.alpha;
        status = v.status;
        return;
    }
    status = VOID_IN_RANGE;
    slip = 1.0;
    alpha = 0.0;
    if (x < 1.0e-6) return;
    alpha = 1.0;
    if (x > 0.9999) return;
    // Set ahead of the check, so rejected inputs leave with this status and with slip and void
    // fraction both 1.
    status = VOID_NOT_FORMED;
    const bool valid = rho_v > 0.0 && rho_l > 0.0 && mu_l > 0.0 && mu_v > 0.0 && d > 0.0 && std::fabs(G) > 0.001 &&
                       s >= -1.0001 && s <= 1.0001;
    if (!valid) return;
    const Slip r = slip_correlation(G, x, rho_l, rho_v, mu_l, mu_v, d, s);
    slip = r.S;
    alpha = r.alpha;
    status = r.in_range ? VOID_IN_RANGE : VOID_OUT_OF_RANGE;
}

}  // namespace wymo
