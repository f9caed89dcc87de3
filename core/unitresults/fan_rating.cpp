#include "core/unitresults/fan_rating.h"

#include <cmath>
#include <string_view>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/properties/state/air_water.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/messages.h"
#include "core/unitresults/trace_line.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr double PI = 3.14159;  // the unit results' own value of pi
constexpr int64_t FORCED = 1;
constexpr int64_t INDUCED = 2;
constexpr int64_t SWITCH_ON = 1;

// Tip speed of a fan that moves the air power h = dp V / (rho r^2) with the constant k; the
// exponent is 0.333, not a third, as the rating's correlation was fitted.
double tip_speed(double h, double k) { return std::pow(h / k, 0.333); }

void write(Core& c, std::string_view text) { write_trace(c, text); }
void write(Core& c, const TraceLine& l) { write_trace(c, l); }

void input_trace(Core& c) {
    const QGBUND& b = c.QGBUND;
    const QGUNIT& u = c.QGUNIT;
    const QFANCH& ch = c.QFANCH;
    const QFANHW& f = c.QFANHW;
    write(c, "");
    write(c, "S/R UAFANS INPUT TRACE");
    write(c, TraceLine().name("JOPTNQ").name("MONTRQ").name("JMNTRQ(7)").name("DDBNLQ").name("DDBNWQ")
                 .name("NBYUNQ").name("NFABYQ"));
    write(c, TraceLine().integer(c.QCNTRL.JOPTNQ).integer(c.QDVICE.MONTRQ).integer(c.QMONTR.JMNTRQ(7))
                 .real(b.DDBNLQ).real(b.DDBNWQ).integer(u.NBYUNQ).integer(u.NFABYQ));
    write(c, TraceLine().name("DIFACQ").name("GDARCQ").name("RVFACQ").name("WAFACQ").name("JFACHQ"));
    write(c, TraceLine().real(ch.DIFACQ).real(ch.GDARCQ).real(ch.RVFACQ).real(ch.WAFACQ).integer(ch.JFACHQ));
    write(c, TraceLine().name("DIFAEQ").name("EYFADQ").name("EYFASQ").name("TTFAWQ").name("PDARXW(5)")
                 .name("JTPFAQ"));
    write(c, TraceLine().real(f.DIFAEQ).real(f.EYFADQ).real(f.EYFASQ).real(f.TTFAWQ).real(c.WPDARX.PDARXW(5))
                 .integer(u.JTPFAQ));
    write(c, TraceLine().name("GHARIU").name("PSARIU").name("TTARIU").name("GHAROU").name("PSAROU")
                 .name("TTAROU"));
    write(c, TraceLine().real(c.UARINL.GHARIU).real(c.UARINL.PSARIU).real(c.UARINL.TTARIU)
                 .real(c.UAROUT.GHAROU).real(c.UAROUT.PSAROU).real(c.UAROUT.TTAROU));
}

void output_trace(Core& c, const FanEstimates& PAFA1W, const FanEstimates& PAFA3W, const FanEstimates& RVFANW,
                  double VRFANW, const FanEstimates& WAFANW, const FanEstimates& WAUNWW, double WWFASW,
                  double WWFAWW, int64_t IERFTL) {
    write(c, "");
    write(c, "S/R UAFANS MONITOR OUTPUT");
    write(c, TraceLine().name("EYFADQ").name("PAFA1(1)").name("PAFA1(2)").name("PAFA1(3)").name("PAFA3(1)")
                 .name("PAFA3(2)").name("PAFA3(3)"));
    write(c, TraceLine().real(c.QFANHW.EYFADQ).real(PAFA1W(1)).real(PAFA1W(2)).real(PAFA1W(3)).real(PAFA3W(1))
                 .real(PAFA3W(2)).real(PAFA3W(3)));
    write(c, TraceLine().name("RVFAN(1)").name("RVFAN(2)").name("RVFAN(3)").name("VRFAN").name("WAFAN(1)")
                 .name("WAFAN(2)").name("WAFAN(3)"));
    write(c, TraceLine().real(RVFANW(1)).real(RVFANW(2)).real(RVFANW(3)).real(VRFANW).real(WAFANW(1))
                 .real(WAFANW(2)).real(WAFANW(3)));
    write(c, TraceLine().name("WAUNW(1)").name("WAUNW(2)").name("WAUNW(3)").name("WWFAS").name("WWFAW"));
    write(c, TraceLine().real(WAUNWW(1)).real(WAUNWW(2)).real(WAUNWW(3)).real(WWFASW).real(WWFAWW));
    write(c, TraceLine().name("IERFTL"));
    write(c, TraceLine().integer(IERFTL));
}

}  // namespace

void UAFANS(Core& c,
            const double& GDSTDW,
            FanEstimates& PAFA1W,
            FanEstimates& PAFA3W,
            FanEstimates& RVFANW,
            double& VRFANW,
            double& VRSTDW,
            FanEstimates& WAFANW,
            FanEstimates& WAUNWW,
            double& WWFASW,
            double& WWFAWW,
            int64_t& IERFTL) {
    if (c.QMONTR.JMNTRQ(20) == SWITCH_ON) input_trace(c);

    const QGUNIT& u = c.QGUNIT;
    const QFANHW& f = c.QFANHW;
    const int64_t draught = u.JTPFAQ;

    // The density at the fan: the inlet air of a forced-draught unit, the outlet air otherwise.
    double rho = 0, unused[7] = {};
    const bool at_outlet = draught == INDUCED;
    const int64_t status =
        HUMID_AIR_PROPERTIES(c, at_outlet ? c.UAROUT.GHAROU : c.UARINL.GHARIU,
                             at_outlet ? c.UAROUT.PSAROU : c.UARINL.PSARIU, at_outlet ? c.UAROUT.TTAROU : c.UARINL.TTARIU,
                             rho, unused[0], unused[1], unused[2], unused[3], unused[4], unused[5], unused[6],
                             c.QCNTRL.JPHARQ);
    if (status == 1) IERFTL = 1;

    // Natural draught has no fan: the flow of a bundle.
    VRFANW = (draught > INDUCED ? c.UPUNIT.GFARBU : c.UPUNIT.GFARFU) / rho;
    VRSTDW = VRFANW * rho / GDSTDW;

    const double rise = -c.WPDARX.PDARXW(5);  // the fan component is negative for a rise
    if (draught <= INDUCED && c.WPDARX.PDARXW(5) <= -1.0e-5) {
        const double D = f.DIFAEQ;
        const double r = 0.5 * D;
        const double h = rise * VRFANW / (rho * r * r);
        const double t1 = tip_speed(h, 0.00863);
        const double t2 = tip_speed(h, 0.03822);
        RVFANW(1) = t1 * 60.0 / (D * PI);
        RVFANW(2) = t2 * 60.0 / (D * PI);

        // Air power over both efficiencies, given in percent.
        WWFASW = rise * VRFANW * 10000.0 / (f.EYFADQ * f.EYFASQ);
        const bool forced = draught == FORCED;
        if (forced) {
            // Equal speed and flow: the power follows the density, at equal pressure 1 / T.
            WWFAWW = WWFASW * c.UARINL.TTARIU / f.TTFAWQ;
        } else {
            IERFTL = raise_message(c, MSG_WINTER_POWER_FORCED_ONLY);
            WWFAWW = 0.0;
        }

        const double L0 = 14.0 * std::log10(rise) + 10.0 * std::log10(D);
        WAFANW(1) = 28.0 * std::log10(t1) + L0 + (forced ? 22.0 : 19.0);
        WAFANW(2) = 28.0 * std::log10(t2) + L0 + (forced ? 16.0 : 13.0);

        const double fans = static_cast<double>(u.NFABYQ * u.NBYUNQ);
        const double bundle_face = c.QGBUND.DDBNLQ * c.QGBUND.DDBNWQ;
        const double A = bundle_face * static_cast<double>(u.NBNBYQ) / static_cast<double>(u.NFABYQ);
        const double S = PI * (0.00259 * A * A + 0.1477 * A + 1.0);
        const double R = std::sqrt(0.4 * A / PI);
        const double alpha = std::atan(0.4 * R), beta = std::atan(R);
        const double sa = std::sin(alpha), sb = std::sin(beta);
        const double directivity = 2.0 * (std::cos(alpha) - std::cos(beta)) / (sb * sb - sa * sa);
        const double unit_face = bundle_face * static_cast<double>(u.NBYUNQ * u.NBNBYQ);
        for (int64_t i = 1; i <= 2; ++i) {
            WAUNWW(i) = WAFANW(i) + 10.0 * std::log10(fans);
            PAFA1W(i) = WAUNWW(i) - 10.0 * std::log10(S) - 10.0 * std::log10(fans) + 10.0 * std::log10(directivity) -
                        (forced ? 0.6 : 1.8);
            PAFA3W(i) = WAUNWW(i) - 10.0 * std::log10(unit_face) - (forced ? 6.2 : 1.7);
        }
    }

    if (c.QFANCH.WAFACQ > 1.0e-5) RVFANW(3) = c.QFANCH.RVFACQ;

    if (c.QMONTR.JMNTRQ(7) == SWITCH_ON)
        output_trace(c, PAFA1W, PAFA3W, RVFANW, VRFANW, WAFANW, WAUNWW, WWFASW, WWFAWW, IERFTL);
}

}  // namespace wymo
