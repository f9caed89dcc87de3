#include "core/reports/final_result_states.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "core/base/fixed_text.h"
#include "core/base/line_format.h"
#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/checks/check_message_list.h"
#include "core/core.h"
#include "core/materials/material_names.h"
#include "core/pages/page_control.h"
#include "core/properties/state/air_water.h"
#include "core/properties/state/stream_state.h"
#include "core/reports/final_result_writer.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/design_candidate_blocks.h"
#include "core/run/message_blocks.h"
#include "core/run/messages.h"
#include "core/run/unit_words_blocks.h"

namespace wymo {

namespace {

constexpr double M = MISSING_VALUE;
constexpr int64_t FORCED_DRAUGHT = 1;
constexpr int64_t INDUCED_DRAUGHT = 2;
constexpr int64_t NO_FANS = 3;
constexpr int64_t FANS_SELECTED = 2;       // JFGIVQ
constexpr int64_t MONITOR_FINAL_RESULTS = 24;
constexpr int64_t SWITCH_ON = 1;
constexpr int64_t CALCULATION_ONLY_MODE = 3;  // the program mode that takes no note of the outlet

bool divides(double divisor) { return divisor != 0.0 && is_given(divisor); }

// slot := numerator / divisor x factor when both are meaningful; otherwise the marker stays.
void store_quotient(double& slot, double numerator, double divisor, double factor = 1.0) {
    if (divides(divisor) && is_given(numerator)) slot = numerator / divisor * factor;
}

// The x-side pressure drops, their profile and shares, and the tube-side breakdown with its
// shares of the total tube-side drop.
void fill_pressure_drops(Core& c, int64_t P, FinalResultArray& WDPRES) {
    const WPDARX& x = c.WPDARX;
    const WPDTSX& t = c.WPDTSX;
    auto& s = WDPRES;
    s(20) = 0.0;
    s(21) = 0.0;
    COPY_IF_SET(s(22), c.QDESGN.PDTDMQ);
    COPY_IF_SET(s(23), c.QDESGN.PDXDBQ);
    s(25) = 0.0;
    for (int64_t i = 1; i <= 13; ++i) {
        s(i) = x.PDARXW(i);
        s(25) += x.PDARXW(i);
    }

    // The pressure profile along the x-side path, in the order the air meets the components.
    double Q[14] = {};
    const int64_t draught = c.QGUNIT.JTPFAQ;
    if (draught == FORCED_DRAUGHT) {
        double sum = 0.0;
        for (int64_t m = 1; m <= 13; ++m) Q[m] = sum += x.PDARXW(m);
    } else if (draught == INDUCED_DRAUGHT) {
        constexpr int64_t ORDER[14] = {0, 1, 10, 8, 9, 6, 7, 3, 4, 5, 2, 11, 12, 13};
        Q[1] = x.PDARXW(1);
        for (int64_t m = 2; m <= 13; ++m) Q[m] = Q[m - 1] + x.PDARXW(ORDER[m]);
    } else {
        Q[8] = x.PDARXW(8);
        for (int64_t m = 9; m <= 13; ++m) Q[m] = Q[m - 1] + x.PDARXW(m);
    }
    double highest = 0.0, lowest = 1.0e6;
    for (int64_t m = 1; m <= 13; ++m) {
        if (Q[m] >= highest) highest = Q[m];
        if (Q[m] <= lowest) lowest = Q[m];
    }
    const double R = highest - lowest;
    for (int64_t i = 1; i <= 13; ++i) store_quotient(s(25 + i), std::abs(x.PDARXW(i)), R, 100.0);

    // The calculated x-side drop: with fans the drop the fans overcome. The fan component is
    // stored as a rise (negative), so its negative is the drop.
    s(20) = c.QGUNIT.NFABYQ != 0 ? -s(5) : s(25);
    s(21) = s(20) - (s(8) + s(9) + s(10));

    // Tube side: sums over the passes of each part of the per-pass tables.
    s(16) = 0.0;
    s(17) = 0.0;
    double Mj[5], Fj[5], Gj[5];
    std::fill(std::begin(Mj), std::end(Mj), M);
    std::fill(std::begin(Fj), std::end(Fj), M);
    std::fill(std::begin(Gj), std::end(Gj), M);
    for (int64_t k = 1; k <= P; ++k) {
        s(16) += t.PDTSCW(k);
        for (int64_t e = 3 * (k - 1) + 1; e <= 3 * k; ++e) s(17) += t.PDTSPW(e);
        for (int64_t j = 1; j <= 4; ++j) {
            if (j == 4 && k >= P) break;  // no connection after the last pass
            const int64_t e = k + (j - 1) * P;
            Mj[j] += t.PDTSMW(e);
            Fj[j] += t.PDTSFW(e);
            Gj[j] += t.PDTSGW(e);
        }
    }
    s(47) = Mj[1] + Fj[1] + Gj[1];
    s(48) = Mj[2] + Fj[2] + Gj[2];
    s(49) = Mj[3] + Fj[3] + Gj[3];
    s(50) = t.PLTS1W;
    s(51) = t.PLTS2W;
    s(52) = Fj[1];
    s(53) = Fj[2];
    s(54) = Fj[3];
    s(55) = Fj[4];
    s(56) = t.PLTS3W;
    s(57) = t.PLTS4W;
    s(58) = 0.0;
    for (int64_t i = 50; i <= 57; ++i) s(58) += s(i);
    s(62) = t.PLTS1W + t.PLTS2W + t.PLTS3W + t.PLTS4W + Fj[1] + Fj[2] + Fj[3] + Fj[4];
    s(63) = (t.PDTS1W - t.PLTS1W) + (t.PDTS2W - t.PLTS2W) + (t.PDTS3W - t.PLTS3W) + (t.PDTS4W - t.PLTS4W) + Mj[1] +
            Mj[2] + Mj[3] + Mj[4];
    s(64) = Gj[2];
    s(14) = t.PDTS1W;
    s(15) = t.PDTS2W;
    s(18) = t.PDTS3W;
    s(19) = t.PDTS4W;
    const double T = s(14) + s(15) + s(16) + s(17) + s(18) + s(19);
    store_quotient(s(39), s(14), T, 100.0);
    store_quotient(s(40), s(15), T, 100.0);
    store_quotient(s(41), s(17), T, 100.0);
    store_quotient(s(42), s(16), T, 100.0);
    store_quotient(s(43), s(18), T, 100.0);
    store_quotient(s(44), s(19), T, 100.0);
    store_quotient(s(59), s(47), T, 100.0);
    store_quotient(s(60), s(48), T, 100.0);
    store_quotient(s(61), s(49), T, 100.0);
}

// Values after one blank each in 12-column exponent fields, n to a line.
void print_values(Core& c, int64_t unit, const double* first, int64_t count, int64_t per_line) {
    for (int64_t i = 0; i < count; i += per_line) {
        Line l;
        for (int64_t j = i; j < std::min(count, i + per_line); ++j) l.X(1).E(12, 4, first[j]);
        c.units.write_line(unit, l.view());
    }
}

void print_monitor(Core& c, int64_t P, const FinalResultArray& WDPRES) {
    const int64_t unit = c.QDVICE.MONTRQ;
    if (unit == c.QDVICE.MLNPRQ) REPORT_PAGE_CONTROL(c, 16, 0, 1);
    const WPDTSX& t = c.WPDTSX;
    auto write = [&](std::string_view text) { c.units.write_line(unit, text); };
    write("");
    write(" WRTFIN:   MONITOR OUTPUT - JMNTRQ(24)=1");
    write("  WDPRES IN PURE SI UNITS ");
    write(" OUTPUT VALUES:       X-SIDE PD");
    print_values(c, unit, &WDPRES(1), 13, 5);
    write(std::string(22, ' ') + "TUBESIDE PD");
    print_values(c, unit, &WDPRES(14), 12, 5);
    write(" INPUT VALUES:       PDS");
    write("       PDTS1W      PDTS2W      PDTS3W      PDTS4W");
    const double ends[4] = {t.PDTS1W, t.PDTS2W, t.PDTS3W, t.PDTS4W};
    print_values(c, unit, ends, 4, 5);
    write("       PDTSCW ");
    print_values(c, unit, &t.PDTSCW(1), P, 5);
    write("       PDTSPW ");
    print_values(c, unit, &t.PDTSPW(1), 3 * P, 5);
    write("");
    write(" *** END OF WRTFIN MONITOR OUTPUT ***");
    write("");
}

// The per-pass drops: into, along and out of the tubes, and across the connection to the next.
void fill_pass_table(Core& c, int64_t P) {
    auto& W = c.PASS_PRESSURE_DROP_ARRAYS.WDPASS;
    const WPDTSX& t = c.WPDTSX;
    for (int64_t k = 1; k <= P; ++k) {
        W(k, 1) = t.PDTSPW(k);
        W(k, 2) = t.PDTSPW(k + P);
        W(k, 3) = t.PDTSPW(k + 2 * P);
        if (k < P) W(k, 4) = t.PDTSCW(k);
    }
}

// The note of a given x-side outlet temperature that the calculation did not reach.
void note_outlet_temperature(Core& c) {
    const double given = kept_xside_outlet_temperature(c.CHECK_MESSAGE_LIST);
    const double calculated = c.UAROUT.TTAROU;
    if (!is_given(given) || c.QCNTRL.PROGRAM_MODE == CALCULATION_ONLY_MODE) return;
    if (std::abs(given - calculated) <= 0.01) return;
    CHECK_COUNTERS own{};
    ADD_CHECK_MESSAGE(c, {.severity = 3, .code = 102, .values = {calculated, given, 0.0, 0.0}, .kinds = {1, 1, 0, 0}},
                      own);
}

// Humid air leaving above saturation: the outlet humidity ratio against the saturation ratio at
// the outlet temperature and pressure.
void check_outlet_humidity(Core& c, const FinalResultArray& WDFLOW, const FinalResultArray& WDSTAT) {
    if (!(WDFLOW(31) > 0.0001)) return;
    double ps = 0.0;
    double T_C = c.UAROUT.TTAROU - 273.15;
    WATER_STEAM_PROPERTY(ps, T_C, 8);
    if (!std::isfinite(ps)) return;
    // At or above the boiling point at the outlet pressure there is no saturation limit.
    if (!(ps > 0.0) || !(c.UAROUT.PSAROU > ps)) return;
    const double ws = 0.622 / (c.UAROUT.PSAROU / ps - 1.0);
    if (WDSTAT(6) > ws) raise_message(c, MSG_XSIDE_OUTLET_SUPERSATURATED, {{1, WDSTAT(6), UK_NONE}, {2, ws, UK_NONE}});
}

void fill_properties(Core& c, const FinalResultArray& WDFLOW, FinalResultArray& WDPROP) {
    const WSTPRP& p = c.WSTPRP;
    const bool round = c.QGTUBE.JSHTUQ == 0;
    for (int64_t j = 1; j <= 2; ++j) {
        const double q = WDFLOW(27 + j);
        auto s = [&](int64_t inlet_slot) -> double& { return WDPROP(inlet_slot + j - 1); };
        if (q < 1.0) {
            COPY_IF_SET(s(1), p.GDTSLW(j));
            COPY_IF_SET(s(3), p.VDTSLW(j));
            COPY_IF_SET(s(5), p.CPTSLW(j));
            COPY_IF_SET(s(7), p.CNTSLW(j));
            COPY_IF_SET(s(9), p.SRTSLW(j));
        }
        if (q > 0.0) {
            COPY_IF_SET(s(11), p.GDTSGW(j));
            COPY_IF_SET(s(15), p.VDTSGW(j));
            COPY_IF_SET(s(19), p.CPTSGW(j));
            COPY_IF_SET(s(23), p.CNTSGW(j));
            COPY_IF_SET(s(27), p.SLTSGW(j));
            COPY_IF_SET(s(49), p.OGTSGW(j));
        }
        COPY_IF_SET(s(13), p.GDARGW(j));
        COPY_IF_SET(s(17), p.VDARGW(j));
        COPY_IF_SET(s(21), p.CPARGW(j));
        COPY_IF_SET(s(25), p.CNARGW(j));
        COPY_IF_SET(s(29), p.SLARGW(j));
        const bool vapour = q > 1.0e-5, liquid = q < 0.99999;
        if (round) {
            if (vapour) COPY_IF_SET(s(31), p.RETSGW(j));
            if (liquid) COPY_IF_SET(s(33), p.RETSLW(j));
            if (vapour) COPY_IF_SET(s(35), p.PNTSGW(j));
            if (liquid) COPY_IF_SET(s(37), p.PNTSLW(j));
            COPY_IF_SET(s(39), p.REARGW(j));
        }
        COPY_IF_SET(s(41), p.PNARGW(j));
        if (c.QGTUBE.JSHTUQ > 0) {
            if (vapour) COPY_IF_SET(s(43), p.RETHGW(j));
            if (liquid) COPY_IF_SET(s(45), p.RETHLW(j));
        }
        COPY_IF_SET(s(47), p.REXHGW(j));
    }
}

// The bubble and dew points of the tube-side stream, each at the pressure of the end where the
// stream is at that point: a falling quality has its bubble point at the outlet.
void fill_phase_points(Core& c, const FinalResultArray& WDFLOW, const FinalResultArray& WDSTAT) {
    const double q_in = WDFLOW(28), q_out = WDFLOW(29);
    if (!(std::abs(q_in - q_out) >= 1.0e-5)) return;
    const bool condensing = q_in > q_out;
    const double P_bubble = condensing ? WDSTAT(8) : WDSTAT(7);
    const double P_dew = condensing ? WDSTAT(7) : WDSTAT(8);
    double h = 0.0, x = 0.0, dTdh = 0.0;
    STREAM_FLASH(c, 1, 0, 4, P_bubble, c.QHUNIT.TTTSBQ, h, x, dTdh);
    STREAM_FLASH(c, 1, 0, 5, P_dew, c.QHUNIT.TTTSDQ, h, x, dTdh);
}

void fill_states(Core& c, const FinalResultArray& WDFLOW, FinalResultArray& WDHEAT, FinalResultArray& WDSTAT,
                 FinalResultArray& WDPRES, FinalResultArray& WDPROP) {
    const UTSINL& ti = c.UTSINL;
    const UTSOUT& to = c.UTSOUT;
    const UARINL& ai = c.UARINL;
    const UAROUT& ao = c.UAROUT;
    const QDESGN& d = c.QDESGN;
    const WGFTSX& g = c.WGFTSX;
    const QGTUBE& tube = c.QGTUBE;
    auto& s = WDSTAT;

    COPY_IF_SET(s(1), ti.TTTSIU);
    COPY_IF_SET(s(2), to.TTTSOU);
    // A design temperature that was not given sets no limit.
    if (is_given(d.TTDSNQ) && std::max(ti.TTTSIU, to.TTTSOU) > d.TTDSNQ)
        raise_message(c, MSG_TUBE_SIDE_ABOVE_DESIGN_TEMPERATURE, {{1, d.TTDSNQ, UK_TEMPERATURE}});

    COPY_IF_SET(s(3), ai.TTARIU);
    COPY_IF_SET(s(4), ao.TTAROU);
    note_outlet_temperature(c);

    COPY_IF_SET(WDHEAT(65), end_point_mean_difference(ti.TTTSIU, ao.TTAROU, to.TTTSOU, ai.TTARIU));
    if (c.QCNTRL.JPHARQ == 2) {
        s(5) = ai.GHARIU;
        s(6) = ao.GHAROU;
        check_outlet_humidity(c, WDFLOW, WDSTAT);
    }

    COPY_IF_SET(s(7), ti.PSTSIU);
    COPY_IF_SET(s(8), to.PSTSOU);
    if (is_given(d.PSDSNQ) && std::max(ti.PSTSIU, to.PSTSOU) > d.PSDSNQ)
        raise_message(c, MSG_TUBE_SIDE_ABOVE_DESIGN_PRESSURE, {{1, d.PSDSNQ, UK_PRESSURE}});

    COPY_IF_SET(s(9), ai.PSARIU);
    COPY_IF_SET(s(10), ao.PSAROU);
    s(11) = s(7) - s(8);
    COPY_IF_SET(s(12), s(9) - s(10));
    COPY_IF_SET(s(13), g.VUTSIW);
    COPY_IF_SET(s(14), g.VUTSOW);
    COPY_IF_SET(s(15), g.VUARIW);
    COPY_IF_SET(s(16), g.VUAROW);
    if (WDFLOW(28) > 0.0 || WDFLOW(29) > 0.0) COPY_IF_SET(s(17), c.WSTPRP.OGTSSW);
    if (c.WSTPRP.OGARSW > 0.0) COPY_IF_SET(s(18), c.WSTPRP.OGARSW);
    COPY_IF_SET(s(19), g.VUNZIW);
    COPY_IF_SET(s(20), g.VUNZOW);
    s(21) = ti.XGTSIU;
    s(22) = to.XGTSOU;
    store_quotient(WDPRES(45), s(11), WDPRES(22));
    store_quotient(WDPRES(46), WDPRES(20), WDPRES(23));
    for (int64_t m = 1; m <= 6; ++m) COPY_IF_SET(s(22 + m), tube.GDEXMQ(m));
    fill_properties(c, WDFLOW, WDPROP);
    COPY_IF_SET(s(29), nozzle_momentum_flux(s(21), s(19), WDPROP(1), WDPROP(11)));
    COPY_IF_SET(s(30), nozzle_momentum_flux(s(22), s(20), WDPROP(2), WDPROP(12)));
    INT_TO_REAL_IF_SET(s(31), c.QGUNIT.NNZINQ);
    INT_TO_REAL_IF_SET(s(32), c.QGUNIT.NNZOTQ);
    COPY_IF_SET(s(33), d.PSDSNQ);
    COPY_IF_SET(s(34), d.TTDSNQ);
    for (int64_t i = 1; i <= 13; ++i) COPY_IF_SET(s(34 + i), c.WPDARX.VUARXW(i));

    fill_phase_points(c, WDFLOW, WDSTAT);
    if (c.QHUNIT.TTTSDQ > 0.0) COPY_IF_SET(s(48), c.QHUNIT.TTTSDQ);
    if (c.QHUNIT.TTTSBQ > 0.0) COPY_IF_SET(s(49), c.QHUNIT.TTTSBQ);
    COPY_IF_SET(s(50), ti.SHTSIU);
    COPY_IF_SET(s(51), to.SHTSOU);
    COPY_IF_SET(s(52), ai.SHARIU);
    COPY_IF_SET(s(53), ao.SHAROU);
    COPY_IF_SET(s(54), c.WSTPRP.OGTSGW(1));
    COPY_IF_SET(s(55), c.WSTPRP.OGTSGW(2));
}

void fill_fans(Core& c, const FinalResultArray& WDPROP, FinalResultArray& WDFANS, double X) {
    const QFANHW& f = c.QFANHW;
    const WNOISE& w = c.WNOISE;
    const QGUNIT& u = c.QGUNIT;
    const QGBUND& b = c.QGBUND;
    const bool E = c.QCNTRL.JEXCHQ != 2;
    auto& s = WDFANS;
    auto E_copy = [&](int64_t slot, double v) {
        if (E) COPY_IF_SET(s(slot), v);
    };
    COPY_IF_SET(s(1), f.DHUNCQ);
    COPY_IF_SET(s(2), f.DHBNEQ);
    E_copy(3, f.DIFAEQ);
    COPY_IF_SET(s(4), f.EYFADQ);
    COPY_IF_SET(s(5), f.EYFASQ);
    COPY_IF_SET(s(6), f.RVFANQ);
    for (int64_t i = 1; i <= 3; ++i) COPY_IF_SET(s(6 + i), w.RVFANW(i));
    COPY_IF_SET(s(10), w.VRFANW);
    COPY_IF_SET(s(11), w.VUFACW);
    for (int64_t i = 1; i <= 3; ++i) COPY_IF_SET(s(11 + i), w.WAFANW(i));
    E_copy(15, c.UARINL.TTARIU);
    for (int64_t i = 1; i <= 3; ++i) COPY_IF_SET(s(15 + i), w.WAUNWW(i));
    E_copy(19, f.TTFAWQ);
    COPY_IF_SET(s(20), w.WWFASW);
    for (int64_t i = 1; i <= 3; ++i) COPY_IF_SET(s(20 + i), w.PAFA1W(i));
    COPY_IF_SET(s(24), w.WWFAWW);
    for (int64_t i = 1; i <= 3; ++i) COPY_IF_SET(s(24 + i), w.PAFA3W(i));
    COPY_IF_SET(s(28), f.DHPNAQ);
    E_copy(29, w.VUSTDW);
    E_copy(30, w.VRSTDW);
    E_copy(32, w.GDSTDW);
    E_copy(33, w.PSSTDW);
    E_copy(34, w.TTSTDW);
    COPY_IF_SET(s(35), f.DHALTQ);
    E_copy(36, w.GDFANW);
    E_copy(37, w.PSFANW);
    E_copy(38, w.TTFANW);
    if (is_given(w.VUFACW) && is_given(WDPROP(13))) COPY_IF_SET(s(39), w.VUFACW * WDPROP(13));

    // The fin efficiency from the surface efficiency X and the ratio r of total to bare area.
    bool finned = false;
    for (int64_t k = 1; k <= std::min<int64_t>(c.QGTUBE.NFNTPQ, MAX_TUBE_TYPES); ++k)
        finned = finned || c.QGTUBE.JTPFNQ(k) != FIN_TYPE_PLAIN;
    const double r = c.WHUNIT.ARRTBW;
    if (X > 0.0 && finned && divides(r)) COPY_IF_SET(s(40), 1.0 - (1.0 - X) * (1.0 + 1.0 / r));

    if (E && is_given(w.WWFAWW))
        COPY_IF_SET(s(41), w.WWFAWW * static_cast<double>(u.NFABYQ) * static_cast<double>(u.NBYUNQ));

    // The fans' swept area over the bundle face of a bay, in percent.
    const double face = b.DDBNWQ * b.DDBNLQ;
    const double bundles = static_cast<double>(u.NBNBYQ);
    if (face > 0.0 && E && bundles != 0.0 && is_given(f.DIFAEQ))
        COPY_IF_SET(s(31), 314.159 * f.DIFAEQ * f.DIFAEQ * static_cast<double>(u.NFABYQ) / (4.0 * face * bundles));
    // Only a coverage actually worked out is checked.
    if (u.JTPFAQ != NO_FANS && is_given(s(31)) && s(31) < 40.0)
        raise_message(c, MSG_FAN_COVERAGE_BELOW_40, {{1, s(31), UK_NONE}});

    COPY_IF_SET(s(42), w.PTBLDW);
    COPY_IF_SET(s(43), w.DIHUBW);
    COPY_IF_SET(s(44), f.RVFANQ);
    if (f.JFGIVQ == FANS_SELECTED) COPY_IF_SET(s(44), w.RVSELW);
    COPY_IF_SET(s(45), w.PASELW);
    COPY_IF_SET(s(46), w.WASELW);
    COPY_IF_SET(s(47), w.VUTIPW);
    INT_TO_REAL_IF_SET(s(48), w.NBLADW);
    COPY_IF_SET(s(49), w.WAUNSW);
    COPY_IF_SET(s(50), w.PAUNAW);
    COPY_IF_SET(s(51), w.JFSELW);
}

void fill_mechanics(Core& c, FinalResultArray& WDHEAT, FinalResultArray& WDMECH) {
    const WEIGHT& w = c.WEIGHT;
    const UNIT_RESULT_WORDS& k = c.UNIT_RESULT_WORDS;
    const auto& q = c.QGUNIT.unnamed_after_PKPPPQ_words1001_1022;
    namespace W = qgunit_word;
    auto& s = WDMECH;
    const double weights[10] = {w.GWHDIW, w.GWHDOW, w.GWNZIW, w.GWNZOW, w.GWTUFW,
                                w.GWSFTW, w.GWBNEW, w.GWBNFW, w.GWUNEW, w.GWUNFW};
    for (int64_t i = 1; i <= 10; ++i) COPY_IF_SET(s(i), weights[i - 1]);
    COPY_IF_SET(s(11), k.CSTOTW);
    COPY_IF_SET(s(12), k.CSLABW);
    COPY_IF_SET(s(13), k.CSTUBW);
    COPY_IF_SET(s(14), k.CSMATW);
    COPY_IF_SET(s(44), k.CSFANW);
    for (int64_t end = 0; end <= 1; ++end) {
        COPY_IF_SET(s(15 + end), q(W::NOZZLE_OUTSIDE_DIAMETER + end));
        COPY_IF_SET(s(17 + end), q(W::NOZZLE_FLANGE_THICKNESS + end));
        COPY_IF_SET(s(19 + end), q(W::NOZZLE_FLANGE_DIAMETER + end));
        s(21 + end) = q(W::NOZZLE_ORIENTATION + end);
    }
    COPY_IF_SET(s(23), q(W::DDHLIQ));
    COPY_IF_SET(s(24), q(W::DDHWIQ));
    COPY_IF_SET(s(25), q(W::DDTSHQ));
    COPY_IF_SET(s(26), q(W::DDTSOQ));
    COPY_IF_SET(s(27), q(W::DDHLOQ));
    COPY_IF_SET(s(28), q(W::DDHWOQ));
    COPY_IF_SET(s(29), q(W::DDPLTQ));
    if (is_given(q(W::DDTSHQ)) && is_given(q(W::DDTSOQ))) COPY_IF_SET(s(30), q(W::DDTSHQ) + q(W::DDTSOQ));
    INT_TO_REAL_IF_SET(s(31), c.QGBUND.NSUPTQ);
    COPY_IF_SET(s(32), c.QGBUND.TUBE_SUPPORT_WIDTH);
    const double volumes[7] = {w.VLHDIW, w.VLHDOW, w.VLTUBW, w.VLBNDW, w.VLUNTW, w.VLNZIW, w.VLNZOW};
    for (int64_t i = 0; i < 7; ++i) COPY_IF_SET(s(33 + i), volumes[i]);

    WDHEAT(69) = static_cast<double>(c.QTHEAT.TUBE_SIDE_HOT_CODE);

    // The operating cost of the candidate before the current one of a design search.
    const DESIGN_CANDIDATE_TABLE& t = c.DESIGN_CANDIDATE_TABLE;
    const int64_t n = t.candidate_counter;
    if (n > 1 && n - 1 <= MAX_DESIGN_CANDIDATES) {
        s(40) = t.operating_cost(n - 1);
        s(41) = t.operating_cost(n - 1) + t.price(n - 1);
        s(42) = c.QDESGN.POWER_PRICE;
        s(43) = c.QDESGN.OPERATING_PERIOD;
    }
}

void fill_material_names(Core& c) {
    auto& names = c.MATERIAL_NAME_TEXTS.WDMATL;
    for (int64_t k = 1; k <= MATERIAL_SLOTS; ++k) {
        FixedText<80> text;
        MATERIAL_NAME_TEXT(c, 3, c.QGTUBE.JEXMTQ(k), text);
        names(k) = text.view().substr(0, MATERIAL_NAME_LENGTH);
    }
}

}  // namespace

double nozzle_momentum_flux(double x, double v, double liquid_density, double vapour_density) {
    if (!is_given(v)) return M;
    double rho = M;
    if (x <= 0.0) {
        rho = liquid_density;
    } else if (x >= 1.0) {
        rho = vapour_density;
    } else if (divides(vapour_density) && divides(liquid_density)) {
        rho = 1.0 / (x / vapour_density + (1.0 - x) / liquid_density);
    }
    if (!is_given(rho)) return M;
    return rho * v * v;
}

void fill_final_states(Core& c,
                       int64_t passes,
                       const FinalResultArray& WDFLOW,
                       FinalResultArray& WDHEAT,
                       FinalResultArray& WDSTAT,
                       FinalResultArray& WDPRES,
                       FinalResultArray& WDPROP,
                       FinalResultArray& WDFANS,
                       FinalResultArray& WDMECH,
                       double surface_efficiency) {
    const int64_t P = std::clamp<int64_t>(passes, 0, MAX_PASSES);
    fill_pressure_drops(c, P, WDPRES);
    if (c.QMONTR.JMNTRQ(MONITOR_FINAL_RESULTS) == SWITCH_ON) print_monitor(c, P, WDPRES);
    fill_pass_table(c, P);
    fill_states(c, WDFLOW, WDHEAT, WDSTAT, WDPRES, WDPROP);
    fill_fans(c, WDPROP, WDFANS, surface_efficiency);
    fill_mechanics(c, WDHEAT, WDMECH);
    // The fan and plenum components go to the host as the rise and the gain they are; a unit
    // without fans has none, which is 0, not the -0 a plain negation makes of it.
    WDPRES(5) = 0.0 - WDPRES(5);
    WDPRES(6) = 0.0 - WDPRES(6);
    fill_material_names(c);
}

}  // namespace wymo
