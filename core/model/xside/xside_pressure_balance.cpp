#include "core/model/xside/xside_pressure_balance.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/core.h"
#include "core/geometry/geometry_trace.h"
#include "core/model/xside/xside_step_flow.h"
#include "core/model/xside/xside_installation.h"
#include "core/properties/state/air_water.h"
#include "core/properties/state/xside_state.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/messages.h"
#include "core/run/trace_print.h"
#include "core/run/calculation_control_blocks.h"
#include "data/code_words.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr int64_t ON = 1;
constexpr int64_t STEAM_COILS = 1;
constexpr int64_t SEVERAL_SERVICES = 1;
constexpr int64_t UK_SMALL_LENGTH_KIND = 1;
// What the stop of MSG_XSIDE_BALANCE_IMPOSSIBLE names in its integer slot.
constexpr int64_t NO_WEIGHT = 1;
constexpr int64_t DRY_AIR = 1;
constexpr int64_t TEMPERATURE_GIVEN = 1, ENTHALPY_GIVEN = 2;
constexpr int64_t STATE_FOUND = 2;
constexpr int64_t NO_FAN_AREA_RATIO = 2;
constexpr int64_t NO_FAN_FLOW = 3;
constexpr int64_t NO_DENSITY = 4;

// How far from 90 degrees a bundle angle may lie and still be upright: the input's round trip of
// 90 degrees leaves 7.5e-5.
constexpr double ROUND_TRIP_OF_RIGHT_ANGLE = 0.001;

int64_t impossible(Core& c, int64_t what) {
    return raise_message_as_stop(c, MSG_XSIDE_BALANCE_IMPOSSIBLE, {}, {{1, what}});
}

// The x-side mass flux through the face of the bundle, scaled to the whole bay when the bay
// serves several services.
double face_mass_flux(const Core& c, double GFARF) {
    double Gb = GFARF / (c.QGBUND.DDBNLQ * c.QGBUND.DDBNWQ);
    if (c.QFANHW.SHARED_BAY_SWITCH == SEVERAL_SERVICES) Gb *= c.UPUNIT.UNIT_FLOW_UNSHARED / c.UPUNIT.GFARUU;
    return Gb;
}

// The x-side mass flux through the face of one bundle from the bundle's own flow.
double bundle_face_mass_flux(const Core& c) { return c.UPUNIT.GFARBU / (c.QGBUND.DDBNLQ * c.QGBUND.DDBNWQ); }

// The plan factor of the plenum: the bundle length over the fan-side width of the bay,
// projected for an inclined bundle, doubled over half the width for an A- or V-frame.
double plan_factor(const Core& c) {
    const QGUNIT& u = c.QGUNIT;
    const double L = c.QGBUND.DDBNLQ;
    const double Lt = c.QFANHW.SHARED_BAY_SWITCH == SEVERAL_SERVICES
                          ? c.QFANHW.SHARED_BAY_WIDTH
                          : static_cast<double>(u.NFABYQ) * c.QGBUND.DDBNWQ * static_cast<double>(u.NBNBYQ);
    // The deck reader turns the angle into radians with a longer pi than the one the input check
    // turns it back with, so a given 90 degrees arrives as 90.0000745: a vertical bundle would
    // take the projection that tends to nothing there, and the recommended plenum depth would
    // collapse. An angle that close to 90 is 90.
    const double a = std::abs(u.ANARFQ - 90.0) < ROUND_TRIP_OF_RIGHT_ANGLE ? 90.0 : u.ANARFQ;
    double v = L / Lt;
    if (a > 0.0 && a < 90.0) v = std::cos(XSIDE_PI * a / 180.0) * L / Lt;
    if (a > 90.0 && a < 180.0) v = std::cos(XSIDE_PI * (180.0 - a) / 180.0) * L / Lt;
    if (u.JSHFAQ > FRAME_FLAT) v = 2.0 * std::cos(XSIDE_PI * a / 180.0) * L / (0.5 * Lt);
    return v;
}

// The fan inlet loss coefficient of induced draught by the fan inlet type.
double induced_inlet_coefficient(int64_t type) {
    switch (type) {
        case 1: case 6: return 0.0;
        case 2: return 0.2;
        case 3: return 0.15;
        case 4: return 0.1;
        case 5: return 0.05;
        default: return 0.3;
    }
}

// The plenum penalty: the components it scales grow by F - 1 when the plenum is shallower than
// recommended and F exceeds 1.05; warned unless a fan-curve trial runs.
int64_t plenum_penalty(Core& c, double D, double a, double b, double sum, FArray<double, 13>& PDARX, int64_t IERFTL) {
    QFANHW& f = c.QFANHW;
    PDARX(7) = 0.0;
    const double r = f.DHPNAQ / f.DHPNMQ;
    if (!(r < 1.0)) return IERFTL;
    const double F = std::pow(r, a * D - b);
    if (!(F > 1.05)) return IERFTL;
    PDARX(7) = (F - 1.0) * sum;
    if (c.CALCULATION_CONTROL_WORDS.FAN_CURVE_TRIAL_FLAG != 0) return IERFTL;
    return raise_message(c, MSG_PLENUM_SHALLOW,
                         {{1, f.DHPNAQ, UK_SMALL_LENGTH_KIND}, {2, f.DHPNMQ, UK_SMALL_LENGTH_KIND}}, {},
                         MessageLayout{4, c.QCNTRL.JUNOPQ});
}

void input_trace(Core& c, double GDARI, double GFARF, double PSARI, const ShapedRef<const double, 3>& GHARS,
                 const ShapedRef<const double, 2>& GXARI, const ShapedRef<const int64_t, 3>& NTUGP,
                 const ShapedRef<const int64_t, 3>& NTUSG, const ShapedRef<const double, 3>& PDARL,
                 const ShapedRef<const double, 3>& TTARS) {
    const int64_t u = c.QDVICE.MONTRQ;
    write_trace_line(c, u, " S/R PXACAL INPUT TRACE");
    TraceList l;
    l.add("GDARI", GDARI).add("GFARF", GFARF).add("PSARI", PSARI);
    write_trace_list(c, u, l);
    const int64_t NTUSP = GHARS.upper(1), NTUGM = GHARS.upper(2), NTURW = GHARS.upper(3);
    const int64_t NL = PDARL.lower(1), NH = PDARL.upper(1);
    auto planes = [&](const char* title, const ShapedRef<const double, 3>& A, int64_t I1, int64_t I2) {
        write_trace_line(c, u, title);
        for (int64_t r = 0; r <= NTURW; ++r) {
            write_trace_line(c, u, " ROW " + std::to_string(r));
            PRINT_REAL_ARRAY(c, ArrayRef<const double>(&A(I1, 1, r), 1, (I2 - I1 + 1) * NTUGM), I1, I2, I2, 1, NTUGM,
                             NTUGM, u);
        }
    };
    planes(" GHARS(1:NTUSP,1:NTUGM,0:NTURW)", GHARS, 1, NTUSP);
    write_trace_line(c, u, " GXARI(1:NBNDI,1:NBNDJ)");
    PRINT_REAL_ARRAY(c, GXARI.flat(), 1, GXARI.upper(1), GXARI.upper(1), 1, GXARI.upper(2), GXARI.upper(2), u);
    for (int64_t p = 1; p <= 3; ++p) {
        write_trace_line(c, u, " NTUGP(1:NTURM,1:NTURW," + std::to_string(p) + ")");
        const int64_t NTURM = NTUGP.upper(1);
        PRINT_INT_ARRAY(c, ArrayRef<const int64_t>(&NTUGP(1, 1, p), 1, NTURM * NTUGP.upper(2)), 1, NTURM, NTURM, 1,
                        NTUGP.upper(2), NTUGP.upper(2), u);
    }
    for (int64_t p = 1; p <= 2; ++p) {
        write_trace_line(c, u, " NTUSG(1:NTUGM,1:NTURW," + std::to_string(p) + ")");
        PRINT_INT_ARRAY(c, ArrayRef<const int64_t>(&NTUSG(1, 1, p), 1, NTUGM * NTURW), 1, NTUGM, NTUGM, 1, NTURW,
                        NTURW, u);
    }
    planes(" PDARL(NBNDL:NBNDH,1:NTUGM,0:NTURW)", PDARL, NL, NH);
    planes(" TTARS(1:NTUSP,1:NTUGM,0:NTURW)", TTARS, 1, NTUSP);
    const QAIRDV& a = c.QAIRDV;
    TraceList w;
    w.add("JIDARQ", a.JIDARQ).add("JSCIDQ", c.QFANHW.JSCIDQ).add("JTPFAQ", c.QGUNIT.JTPFAQ).add("NBNDIQ", a.NBNDIQ)
        .add("NBNDJQ", a.NBNDJQ).add("NBNDLQ", a.NBNDLQ).add("NBNDHQ", a.NBNDHQ);
    write_trace_list(c, u, w);
    TraceList n;
    n.add("NTUGMQ", NTUGM).add("NTURMQ", c.QGBUND.NTURMQ).add("NTURWQ", c.QGBUND.NTURWQ).add("NTUSPQ", c.QGTUBE.NTUSPQ);
    write_trace_list(c, u, n);
    write_trace_line(c, u, " JPDCLQ(1:NTUSPQ)");
    PRINT_INT_ARRAY(c, c.QGTUBE.JPDCLQ.flat(), 1, c.QGTUBE.NTUSPQ, c.QGTUBE.NTUSPQ, 1, 1, 1, u);
}

}  // namespace

int64_t XSIDE_PLENUM_LOUVRE_LOSSES(Core& c, double GDARI, double mean_density, double outlet_density, double GFARF,
                                   FArray<double, 13>& PDARX, int64_t IERFTL) {
    QFANHW& f = c.QFANHW;
    const int64_t fans = c.QGUNIT.JTPFAQ;
    auto& V = c.WPDARX.VUARXW;
    const double ri = GDARI, rm = mean_density, ro = outlet_density;
    if (!(ri > 0.0 && rm > 0.0 && ro > 0.0)) return impossible(c, NO_DENSITY);
    const double Kl = louvre_loss_coefficient(c);
    const double Gb = face_mass_flux(c, GFARF);

    if (fans >= NO_FANS_DRAUGHT) {
        // No fan carries the flow: the louvres see the bundle's own face flux.
        const double G = bundle_face_mass_flux(c);
        PDARX(10) = Kl * G * G / (2.0 * ro);
        V(10) = G / ro;
        return IERFTL;
    }

    if (!(f.ACRTPQ > 0.0)) return impossible(c, NO_FAN_AREA_RATIO);
    double Gf = GFARF / f.ACFAFQ;
    if (c.QFANHW.SHARED_BAY_SWITCH == SEVERAL_SERVICES) Gf *= c.UPUNIT.UNIT_FLOW_UNSHARED / c.UPUNIT.GFARUU;
    if (!(Gf > 0.0)) return impossible(c, NO_FAN_FLOW);
    const double hf = Gf * Gf / (2.0 * ro);
    const double hb = f.ACRTPQ * f.ACRTPQ * hf;
    const double hbi = hb * ro / ri;
    const double hbm = hb * ro / rm;
    const double v = plan_factor(c);

    if (fans == FORCED_DRAUGHT) {
        PDARX(10) = Kl * hb;
        PDARX(11) = 0.0 - f.PKUNEQ * hb;  // a unit without recovery reports 0, not -0
        const double D = PDARX(8) / hbi + PDARX(9) / hbm + Kl;
        const double u = Gf * f.ACRTPQ / ri;
        f.DHPNMQ = 0.57 * f.DIFAEQ * (1.0 - f.ACRTPQ) / std::sqrt(f.ACRTPQ) * u / std::sqrt(D + 1.0e-10) * v;
        IERFTL = plenum_penalty(c, D, 0.007, 0.26, PDARX(6) + PDARX(8) + PDARX(9) + PDARX(10) + PDARX(11), PDARX,
                                IERFTL);
        V(10) = V(11) = f.ACRTPQ * Gb / ro;
        return IERFTL;
    }

    PDARX(6) = 0.0;
    const double D = PDARX(8) / hbi + PDARX(9) / hbm + PDARX(10) / hbi;
    const double u = Gf * f.ACRTPQ / ro;
    f.DHPNMQ = 0.253 * f.DIFAEQ * (1.0 - f.ACRTPQ) / std::sqrt(u) * v;
    IERFTL = plenum_penalty(c, D, 0.011, 0.31, PDARX(6) + PDARX(8) + PDARX(9) + PDARX(10), PDARX, IERFTL);
    PDARX(3) = induced_inlet_coefficient(f.JTPFIQ) * hf;
    PDARX(4) = f.PKFASQ * hf;
    PDARX(2) = f.PKFAGQ * hf;
    PDARX(11) = 0.0 - f.PKUNEQ * hf;
    V(2) = V(3) = V(4) = V(5) = Gb / ro;
    V(6) = V(7) = f.ACRTPQ * V(2);
    return IERFTL;
}

void XSIDE_ACCEL_BUOYANCY(Core& c, double GDARI, double mean_density, double outlet_density, double GFARF,
                          FArray<double, 13>& PDARX) {
    const QFANHW& f = c.QFANHW;
    const bool fanless = c.QGUNIT.JTPFAQ >= NO_FANS_DRAUGHT;
    // The mass flux through the bundle face: from the fan's flow and area ratio with fans, from the
    // bundle's own flow without (a unit without fans has neither a fan flow nor a fan area).
    const double G = fanless ? bundle_face_mass_flux(c) : GFARF * f.ACRTPQ / f.ACFAFQ;
    PDARX(12) = G * G * (1.0 / outlet_density - 1.0 / GDARI);
    // A unit without fans rated for anything but its natural draught is given its air flow: no
    // column drives it, and a buoyancy booked as a gain would cancel the bundle's friction in
    // the x-side loss it reports.
    if (fanless && c.QCNTRL.JOPTNQ != MODE_NATURAL_CONVECTION) {
        PDARX(13) = 0.0;
        return;
    }
    const double beta = XSIDE_PI * c.QGUNIT.ANARFQ / 180.0;
    const double hb = c.QGBUND.DDBNHQ * std::cos(beta);
    const double he = std::abs(f.DHBNEQ) * std::cos(beta);
    PDARX(13) = -9.81 * (GDARI * (hb + he) - mean_density * hb - outlet_density * he);
    if (std::abs(PDARX(13)) <= 1.0e-5) PDARX(13) = 0.0;
}

int64_t PXACAL(Core& c, double GDARI, double GFARF, ShapedRef<const double, 3> GHARS, ShapedRef<const double, 2> GXARI,
               ShapedRef<const int64_t, 3> NTUGP, ShapedRef<const int64_t, 3> NTUSG, ShapedRef<const double, 3> PDARL,
               double PSARI, ShapedRef<const double, 3> TTARS, ShapedRef<const double, 3> VUARL,
               FArray<double, 13>& PDARX, double& PSARO, double& GHARO, double& PSAR7, ShapedRef<double, 2> PSARL,
               double& TTARO, FArray<double, 13>& VUARXW, int64_t IERFTL) {
    const auto& JMNTR = c.QMONTR.JMNTRQ;
    if (JMNTR(19) == ON) input_trace(c, GDARI, GFARF, PSARI, GHARS, GXARI, NTUGP, NTUSG, PDARL, TTARS);

    const QAIRDV& a = c.QAIRDV;
    const int64_t NTURW = c.QGBUND.NTURWQ, NTUSP = c.QGTUBE.NTUSPQ, NTUGM = PDARL.upper(2);
    const int64_t NL = a.NBNDLQ, NH = a.NBNDHQ;
    // The inlet mass-flux ratio at a position along the tube (a band or a step), by the grid rule
    // of the step flows.
    auto ratio = [&](int64_t position, int64_t j, int64_t row) {
        double flow = 0, d = 0;
        INTERPOLATE_GROUP_FROM_GRID(c, GXARI, flow, d, position, 0, a.JIDARQ, j, row);
        return d;
    };
    // The weight of a group's element: its ratio times its share of the tubes of its grid column.
    auto weight = [&](double d, int64_t l, int64_t row, int64_t j) {
        return d * static_cast<double>(NTUGP(l, row, 2)) / static_cast<double>(a.NTUDSQ(j));
    };

    // Steam coil, over the groups of the first row.
    PDARX(8) = 0.0;
    VUARXW(8) = 0.0;
    if (c.QFANHW.JSCIDQ == STEAM_COILS) {
        double S = 0.0;
        for (int64_t l = 1; l <= NTUGM && NTUGP(l, 1, 2) != 0; ++l) {
            const int64_t j = NTUSG(l, 1, 2);
            for (int64_t N = NL; N <= NH; ++N) {
                const double w = weight(ratio(N, j, 1), l, 1, j);
                PDARX(8) += PDARL(N, l, 0) * w;
                VUARXW(8) += VUARL(N, l, 0) * w;
                S += w;
            }
        }
        if (!(S > 0.0)) return impossible(c, NO_WEIGHT);
        PDARX(8) /= S;
        VUARXW(8) /= S;
    }

    // Bundle: the element drops summed along the air path back from every group of the last row.
    // A group the last row does not hold has no tubes and weighs nothing.
    PDARX(9) = 0.0;
    VUARXW(9) = 0.0;
    double S = 0.0;
    for (int64_t l = 1; l <= NTUGM; ++l) {
        const bool held = NTUGP(l, NTURW, 2) != 0;
        const int64_t j = held ? NTUSG(l, NTURW, 2) : 0;
        for (int64_t N = NL; N <= NH; ++N) {
            PSARL(N, l) = 0.0;
            if (!held) continue;
            const double w = weight(ratio(N, j, NTURW), l, NTURW, j);
            for (int64_t r = NTURW, m = l; r >= 1 && m >= 1; m = NTUSG(m, r, 1), --r) PSARL(N, l) += PDARL(N, m, r);
            VUARXW(9) += VUARL(N, l, 1) * w;
            PDARX(9) += PSARL(N, l) * w;
            S += w;
        }
    }
    if (!(S > 0.0)) return impossible(c, NO_WEIGHT);
    PDARX(9) /= S;
    VUARXW(9) /= S;

    // The air leaving the bundle, mixed over the steps of every group of the last row. Dry air
    // mixes to the mean of the steps' enthalpies: its specific heat rises with temperature, so
    // the mean temperature of streams that leave far apart (a condenser's condensing and
    // subcooling steps) carries less heat than they do.
    GHARO = TTARO = S = 0.0;
    double h_mixed = 0.0, unused_h = 0.0, unused_T = 0.0;
    bool mix_enthalpies = c.QCNTRL.JPHARQ == DRY_AIR;
    for (int64_t l = 1; l <= NTUGM; ++l) {
        if (NTUGP(l, NTURW, 2) == 0) continue;
        const int64_t j = NTUSG(l, NTURW, 2);
        for (int64_t N = 1; N <= NTUSP; ++N) {
            const double w = weight(ratio(N, j, NTURW), l, NTURW, j);
            GHARO += GHARS(N, l, NTURW) * w;
            TTARO += TTARS(N, l, NTURW) * w;
            S += w;
            if (mix_enthalpies) {
                double h = 0.0, T = TTARS(N, l, NTURW);
                mix_enthalpies = XXTHG(c, 0.0, PSARO, h, T, unused_h, unused_T, DRY_AIR, TEMPERATURE_GIVEN) ==
                                 STATE_FOUND;
                h_mixed += h * w;
            }
        }
    }
    if (!(S > 0.0)) return impossible(c, NO_WEIGHT);
    GHARO /= S;
    TTARO /= S;
    if (mix_enthalpies) {
        double h = h_mixed / S, T = TTARO;
        if (XXTHG(c, 0.0, PSARO, h, T, unused_h, unused_T, DRY_AIR, ENTHALPY_GIVEN) == STATE_FOUND) TTARO = T;
    }

    double ro = 0, unused = 0;
    HUMID_AIR_PROPERTIES(c, GHARO, PSARO, TTARO, ro, unused, unused, unused, unused, unused, unused, unused,
                         c.QCNTRL.JPHARQ);
    const double rm = (GDARI + ro) / 2.0;
    IERFTL = XSIDE_PLENUM_LOUVRE_LOSSES(c, GDARI, rm, ro, GFARF, PDARX, IERFTL);
    // 4502 is counted, so a stop here is the losses' own: the balance cannot be formed.
    if (IERFTL == IERFTL_STOP) return IERFTL;
    XSIDE_ACCEL_BUOYANCY(c, GDARI, rm, ro, GFARF, PDARX);

    switch (c.QGUNIT.JTPFAQ) {
        case FORCED_DRAUGHT:
            PSAR7 = PSARO + PDARX(13) + PDARX(12) + PDARX(11) + PDARX(10) + PDARX(9) + PDARX(8);
            PDARX(5) = PSARI - PDARX(1) - PDARX(2) - PDARX(3) - PDARX(4) - PSAR7 - PDARX(7) - PDARX(6);
            break;
        case INDUCED_DRAUGHT:
            PSAR7 = PSARI - PDARX(1) - PDARX(10);
            PDARX(5) = PSAR7 - PDARX(8) - PDARX(9) - PDARX(6) - PDARX(7) - PDARX(4) - PSARO - PDARX(13) - PDARX(12) -
                       PDARX(11) - PDARX(2) - PDARX(3);
            break;
        default:
            PSAR7 = PSARI;
            PSARO = PSARI - PDARX(8) - PDARX(9) - PDARX(10);
            break;
    }

    const double Pb = PSAR7 - PDARX(8);
    for (int64_t l = 1; l <= NTUGM; ++l)
        for (int64_t N = NL; N <= NH; ++N) PSARL(N, l) = Pb - PSARL(N, l);

    if (JMNTR(10) == ON || JMNTR(11) == ON) {
        const int64_t u = c.QDVICE.MONTRQ;
        write_trace_line(c, u, " S/R PXACAL MONITOR OUTPUT");
        if (JMNTR(10) == ON) {
            TraceList l;
            l.add("GHARO", GHARO).add("TTARO", TTARO);
            write_trace_list(c, u, l);
        }
        if (JMNTR(11) == ON) {
            TraceList l;
            l.add("PSAR7", PSAR7).add("PSARO", PSARO);
            write_trace_list(c, u, l);
            write_trace_line(c, u, " PDARX(1:13)");
            PRINT_REAL_ARRAY(c, PDARX.flat(), 1, 13, 13, 1, 1, 1, u);
            write_trace_line(c, u, " PSARL(NBNDL:NBNDH,1:NTUGM)");
            PRINT_REAL_ARRAY(c, PSARL.flat(), NL, NH, NH, 1, NTUGM, NTUGM, u);
        }
        TraceList s;
        s.add("IERFTL", IERFTL);
        write_trace_list(c, u, s);
    }
    return IERFTL;
}

}  // namespace wymo
