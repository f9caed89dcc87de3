#include "core/unitresults/unit_heat_loads.h"

#include <cmath>
#include <string_view>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/properties/state/air_water.h"
#include "core/properties/state/component_services.h"
#include "core/properties/state/stream_state.h"
#include "core/properties/state/xside_state.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/message_blocks.h"
#include "core/run/messages.h"
#include "core/run/trace_print.h"
#include "core/unitresults/trace_line.h"
#include "data/message_ranges.h"

namespace wymo {

namespace {

constexpr double PI = 3.14159;  // the unit results' own value of pi
constexpr double SMALL = 1.0e-5;
constexpr int64_t SWITCH_ON = 1;
constexpr int64_t TRIAL_CALCULATION = 2;
constexpr int64_t HUMID_AIR = 2;  // JPHARQ (1 dry air, 3 another fluid)
constexpr int64_t TEMPERATURE_GIVEN = 1;
constexpr int64_t LINEAR = 0;
constexpr int64_t BUBBLE_POINT = 4;
constexpr int64_t DEW_POINT = 5;
constexpr int64_t LOADS_DIFFER = 5002;
constexpr int64_t LOADS_DIFFER_MUCH = 5003;
// Water over dry air, molar masses 18.01528 / 28.9645 as the humid-air routines take them.

// A quotient that cannot put an infinity or a NaN into a result word: a zero divisor (a bundle
// that was not set up) gives the missing-value marker, which the host never receives.
double quotient(double a, double b) {
    if (b == 0) return MISSING_VALUE;
    const double q = a / b;
    return std::isfinite(q) ? q : MISSING_VALUE;
}

double flat_oval_perimeter(double M, double N) { return PI * N + 2 * (M - N); }

// Latent heat of water at the saturation temperature of the vapour partial pressure of humid
// air of humidity ratio w at pressure P.
double humid_cp(Core& c, double w, double P, double T) {
    double rho = 0, cp = 0, x[6] = {};
    HUMID_AIR_PROPERTIES(c, w, P, T, rho, x[0], cp, x[1], x[2], x[3], x[4], x[5], HUMID_AIR);
    return cp;
}

// The values of the traces that are not results.
struct TraceValues {
    double SHARI = 0, SHARO = 0, SHARDI = 0, SHARDO = 0, TTARDI = 0, TTARDO = 0;
    double SHTSBP = 0, SHTSDP = 0, TTTSBP = 0, TTTSDP = 0;
};

void input_trace(Core& c) {
    const QGTUBE& t = c.QGTUBE;
    const QGBUND& b = c.QGBUND;
    const QHUNIT& h = c.QHUNIT;
    const auto& m = c.QMONTR.JMNTRQ;
    write_trace(c, "");
    write_trace(c, "S/R UQCALC INPUT TRACE");
    write_trace(c, TraceLine().name("JMNTRQ(7)").name("JMNTRQ(8)").name("JMNTRQ(9)").name("JMNTRQ(10)")
                       .name("JMNTRQ(13)").name("JMNTRQ(14)").name("JMNTRQ(15)"));
    write_trace(c, TraceLine().integer(m(7)).integer(m(8)).integer(m(9)).integer(m(10)).integer(m(13))
                       .integer(m(14)).integer(m(15)));
    write_trace(c, TraceLine().name("JMNTRQ(16)").name("JMNTRQ(20)").name("JOPTNQ").name("MONTRQ"));
    write_trace(c, TraceLine().integer(m(16)).integer(m(20)).integer(c.QCNTRL.JOPTNQ).integer(c.QDVICE.MONTRQ));
    write_trace(c, TraceLine().name("NTUBNQ").name("NTUFNQ(1)").name("NTUFNQ(2)").name("NTUFNQ(3)")
                       .name("NTUFNQ(4)").name("ARRTBQ(1)").name("ARRTBQ(2)"));
    write_trace(c, TraceLine().integer(b.NTUBNQ).integer(b.NTUFNQ(1)).integer(b.NTUFNQ(2)).integer(b.NTUFNQ(3))
                       .integer(b.NTUFNQ(4)).real(t.ARRTBQ(1)).real(t.ARRTBQ(2)));
    write_trace(c, TraceLine().name("ARRTBQ(3)").name("ARRTBQ(4)").name("CNEXMQ(1)").name("CNEXMQ(2)")
                       .name("CNEXMQ(3)").name("CNEXMQ(4)").name("CNEXMQ(5)"));
    write_trace(c, TraceLine().real(t.ARRTBQ(3)).real(t.ARRTBQ(4)).real(t.CNEXMQ(1)).real(t.CNEXMQ(2))
                       .real(t.CNEXMQ(3)).real(t.CNEXMQ(4)).real(t.CNEXMQ(5)));
    write_trace(c, TraceLine().name("DIFNRQ(1)").name("DIFNRQ(2)").name("DIFNRQ(3)").name("DIFNRQ(4)")
                       .name("DITUIQ(1)").name("DITUEQ(1)").name("ZDTUEQ"));
    write_trace(c, TraceLine().real(t.DIFNRQ(1)).real(t.DIFNRQ(2)).real(t.DIFNRQ(3)).real(t.DIFNRQ(4))
                       .real(t.DITUIQ(1)).real(t.DITUEQ(1)).real(t.ZDTUEQ));
    write_trace(c, TraceLine().name("JTPFNQ(1)").name("JTPFNQ(2)").name("JTPFNQ(3)").name("JTPFNQ(4)")
                       .name("NFNTPQ").name("NTUSPQ").name("NBNBYQ"));
    write_trace(c, TraceLine().integer(t.JTPFNQ(1)).integer(t.JTPFNQ(2)).integer(t.JTPFNQ(3))
                       .integer(t.JTPFNQ(4)).integer(t.NFNTPQ).integer(t.NTUSPQ).integer(c.QGUNIT.NBNBYQ));
    write_trace(c, TraceLine().name("NBYUNQ").name("ESARSQ(1)").name("ESARSQ(2)").name("ESARSQ(3)")
                       .name("ESARSQ(4)").name("HRTFSQ").name("HRXFSQ"));
    write_trace(c, TraceLine().integer(c.QGUNIT.NBYUNQ).real(h.ESARSQ(1)).real(h.ESARSQ(2)).real(h.ESARSQ(3))
                       .real(h.ESARSQ(4)).real(h.HRTFSQ).real(h.HRXFSQ));
    write_trace(c, TraceLine().name("HTTSSQ").name("HTXSSQ").name("HUTXSQ").name("GHARIU").name("PSARIU")
                       .name("TTARIU").name("GHAROU"));
    write_trace(c, TraceLine().real(h.HTTSSQ).real(h.HTXSSQ).real(h.HUTXSQ).real(c.UARINL.GHARIU)
                       .real(c.UARINL.PSARIU).real(c.UARINL.TTARIU).real(c.UAROUT.GHAROU));
    write_trace(c, TraceLine().name("PSAROU").name("TTAROU").name("GFARBU").name("GFTSIU").name("PSTSIU")
                       .name("SHTSIU").name("TTTSIU"));
    write_trace(c, TraceLine().real(c.UAROUT.PSAROU).real(c.UAROUT.TTAROU).real(c.UPUNIT.GFARBU)
                       .real(c.UTSINL.GFTSIU).real(c.UTSINL.PSTSIU).real(c.UTSINL.SHTSIU).real(c.UTSINL.TTTSIU));
    write_trace(c, TraceLine().name("XGTSIU").name("PSTSOU").name("SHTSOU").name("TTTSOU").name("XGTSOU")
                       .name("QDTSIQ"));
    write_trace(c, TraceLine().real(c.UTSINL.XGTSIU).real(c.UTSOUT.PSTSOU).real(c.UTSOUT.SHTSOU)
                       .real(c.UTSOUT.TTTSOU).real(c.UTSOUT.XGTSOU).real(c.QTHEAT.QDTSIQ));
}

// A grid over steps 1..steps and groups 1..groups, stored with the steps as leading dimension.
void print_grid(Core& c, std::string_view title, const ElementGrid& grid, int64_t steps, int64_t groups) {
    write_trace(c, title);
    PRINT_REAL_ARRAY(c, grid.flat(), 1, steps, steps, 1, groups, groups, c.QDVICE.MONTRQ);
}

}  // namespace

double ellipse_perimeter(double a, double b) {
    const double h = (a - b) * (a - b) / ((a + b) * (a + b));
    return PI * (a + b) * (3 - std::sqrt(4 - h));
}

int64_t check_heat_balance(Core& c, double QDTOT1, double QDTOT2, int64_t& IERFTL) {
    // In per cent of the tube-side load; a difference that is not a number raises nothing.
    const double D = std::fabs((std::fabs(QDTOT1) - std::fabs(QDTOT2)) / std::fabs(QDTOT1)) * 100;
    const int64_t N = D > 10 ? LOADS_DIFFER_MUCH : D >= 5 ? LOADS_DIFFER : 0;
    if (N == 0) return 0;
    c.MESSAGE_TABLES.action_words(message_slot(N, 3)) = 1;  // the text shows one value
    IERFTL = raise_message(c, N, {{1, D, UK_NONE}});
    return N;
}

PhaseParts tube_side_heat_loads(int64_t JPHTSQ, double hi, double ho, double hB, double hD, double G) {
    const double none = std::nan("");
    const bool heated = hi < ho;
    double d[3] = {none, none, none};  // enthalpy differences of the gas, two-phase and liquid parts
    auto set = [&d](double g, double t, double l) {
        d[0] = g;
        d[1] = t;
        d[2] = l;
    };
    if (hi == ho) {
        // nothing occurs; all three parts +1e-5 below
    } else if (JPHTSQ == PHASE_RULE_LIQUID) {
        set(none, none, hi - ho);
    } else if (JPHTSQ != PHASE_RULE_TWO_PHASE) {
        set(hi - ho, none, none);
    } else if (heated) {
        if (ho > hD) {
            if (hi < hD && hi <= hB)
                set(hD - ho, hB - hD, hi - hB);
            else if (hi < hD)
                set(hD - ho, hi - hD, none);
            else
                set(hi - ho, none, none);
        } else if (ho >= hB) {
            if (hi >= hB)
                set(none, hi - ho, none);
            else
                set(none, hB - ho, hi - hB);
        } else {
            set(none, none, hi - ho);
        }
    } else {
        if (hi > hD) {
            if (ho < hD && ho <= hB)
                set(hi - hD, hD - hB, hB - ho);
            else if (ho < hD)
                set(hi - hD, hD - ho, none);
            else
                set(hi - ho, none, none);
        } else if (hi >= hB) {
            if (ho >= hB)
                set(none, hi - ho, none);
            else
                set(none, hi - hB, hB - ho);
        } else {
            set(none, none, hi - ho);
        }
    }
    const double absent = heated ? -ABSENT_PHASE_LOAD : ABSENT_PHASE_LOAD;
    PhaseParts q{};
    for (int k = 1; k <= 3; ++k) q(k) = std::isnan(d[k - 1]) ? absent : d[k - 1] * G;
    return q;
}

void UQCALC(Core& c, const UnitHeatLoadArgs& a, int64_t& IERFTL) {
    const auto& mon = c.QMONTR.JMNTRQ;
    if (mon(20) == SWITCH_ON) input_trace(c);

    const QGTUBE& t = c.QGTUBE;
    const QGBUND& b = c.QGBUND;
    const QHUNIT& s = c.QHUNIT;
    const TUBE_ARRANGEMENT_MAPS& maps = c.TUBE_ARRANGEMENT_MAPS;
    const int64_t types = t.NFNTPQ;
    const int64_t steps = t.NTUSPQ;
    const int64_t groups = maps.NTUGM;
    const double NBU = static_cast<double>(c.QGUNIT.NBYUNQ * c.QGUNIT.NBNBYQ);
    const double sections = static_cast<double>(b.NRPBNQ);
    // Elements that do not fit a grid (or a group beyond the per-column counts) are left out.
    const bool grids_fit = steps > 0 && groups > 0 && groups <= GROUP_COLUMN_TUBE_COUNTS &&
                           steps * groups <= TUBE_TEMPERATURE_SLOTS;
    TraceValues tv;

    // Perimeters and the row-weighted mean dimensions.
    double P[5] = {0, 0, 0, 0, 0};
    double DE = 0, DI = 0, DR = 0, ME = 0, NE = 0, MI = 0, NI = 0, FT = 0;
    int64_t last_row = 0;
    for (int64_t i = 1; i <= types && i <= MAX_TUBE_TYPES; ++i) {
        const double rows = static_cast<double>(t.NFNLRQ(i) - last_row);
        last_row = t.NFNLRQ(i);
        if (t.JSHTUQ < 1) {
            P[i] = PI * t.DITUEQ(i);
            DE += t.DITUEQ(i) * rows;
            DI += t.DITUIQ(i) * rows;
            DR += t.DIFNRQ(i) * rows;
            continue;
        }
        P[i] = t.JSHTUQ == 1 ? ellipse_perimeter(t.DMTUEQ(i) / 2, t.DNTUEQ(i) / 2)
                             : flat_oval_perimeter(t.DMTUEQ(i), t.DNTUEQ(i));
        ME += t.DMTUEQ(i) * rows;
        NE += t.DNTUEQ(i) * rows;
        MI += t.DMTUIQ(i) * rows;
        NI += t.DNTUIQ(i) * rows;
        FT += t.DDFNRQ(i) * rows;
    }
    if (b.NTURWQ > 0) {
        const double n = static_cast<double>(b.NTURWQ);
        DE /= n, DI /= n, DR /= n, ME /= n, NE /= n, MI /= n, NI /= n, FT /= n;
    } else {
        DE = DI = DR = ME = NE = MI = NI = FT = 0;  // no rows: no mean dimensions
    }
    const bool elliptical = t.JSHTUQ == 1;
    auto shaped_perimeter = [elliptical](double M, double N) {
        return elliptical ? ellipse_perimeter(M / 2, N / 2) : flat_oval_perimeter(M, N);
    };

    // Areas.
    double bare = 0, finned = 0;
    for (int64_t i = 1; i <= MAX_TUBE_TYPES; ++i) {
        bare += static_cast<double>(b.NTUFNQ(i)) * P[i];
        finned += static_cast<double>(b.NTUFNQ(i)) * t.ARRTBQ(i) * P[i];
    }
    a.ARBNB = bare * t.ZDTUEQ;
    a.ARBNE = finned * t.ZDTUEQ;
    a.ARTFT = a.ARBNE * NBU;
    a.ARRTB = quotient(a.ARBNE, a.ARBNB);
    const double step_length = quotient(t.ZDTUEQ, static_cast<double>(steps));

    // Overall coefficient on the bare area.
    double mean_perimeter = 0;
    if (DE > SMALL) mean_perimeter = DE * PI;
    if (ME > SMALL) mean_perimeter = shaped_perimeter(ME, NE);
    if (mean_perimeter > 0)
        a.HUTXB = steps > 0 ? quotient(mean_perimeter * step_length * s.HUTXSQ * sections, a.ARBNB) : MISSING_VALUE;
    if (a.HUTXB > SMALL) a.HRTXB = 1 / a.HUTXB;

    // Mean film coefficients and fouling resistances.
    if (s.RHTSGQ > SMALL) a.HTTSG = s.AHTSGQ / s.RHTSGQ;
    if (s.RHTSTQ > SMALL) a.HTTST = s.AHTSTQ / s.RHTSTQ;
    if (s.RHTSLQ > SMALL) a.HTTSL = s.AHTSLQ / s.RHTSLQ;
    a.HTTSB = quotient(s.HUTXSQ, s.HTTSSQ);
    if (a.HTTSB > SMALL) a.HRTSB = 1 / a.HTTSB;
    a.HTXSB = quotient(s.HUTXSQ, s.HTXSSQ);
    if (a.HTXSB > SMALL) a.HRXSB = 1 / a.HTXSB;
    a.HRTFB = quotient(s.HRTFSQ, s.HUTXSQ);
    a.HRXFB = quotient(s.HRXFSQ, s.HUTXSQ);

    // Wall resistance, with the sleeve or fin root of the fin types that have one.
    double P0 = 0;
    if (types > 0) P0 = (P[1] + P[2] + P[3] + P[4]) / static_cast<double>(types);
    double wall_perimeter = 0, sleeve_perimeter = 0;
    if (DE > SMALL) {
        wall_perimeter = (DE + DI) * PI * 0.5;
        sleeve_perimeter = PI * (DR + DE) * 0.5;
        a.HRTWB = quotient((DE - DI) * P0, 2 * t.CNEXMQ(1) * wall_perimeter);
    }
    if (ME > SMALL) {
        wall_perimeter = 0.5 * (shaped_perimeter(ME, NE) + shaped_perimeter(MI, NI));
        sleeve_perimeter = 0.5 * (shaped_perimeter(ME + 2 * FT, NE + 2 * FT) + shaped_perimeter(ME, NE));
        a.HRTWB = quotient((ME - MI) * P0, 2 * t.CNEXMQ(1) * wall_perimeter);
    }
    for (int64_t i = 1; i <= types && i <= MAX_TUBE_TYPES; ++i) {
        const int64_t fin = t.JTPFNQ(i);
        const bool sleeved = fin == FIN_TYPE_L_FINNED || fin == FIN_TYPE_BIMETALLIC || fin == FIN_TYPE_SHOULDER_GROOVED ||
                             fin == FIN_TYPE_SERRATED;
        if (sleeved && wall_perimeter > 0 && a.HRTWB != MISSING_VALUE) {
            const double thickness = ME > SMALL ? t.DDFNRQ(i) : t.DIFNRQ(i) - t.DITUEQ(i);
            const double share = quotient(static_cast<double>(b.NTUFNQ(i)), static_cast<double>(b.NTUBNQ));
            const double term = quotient(thickness * P0, 2 * t.CNEXMQ(i + 1) * sleeve_perimeter);
            if (share != MISSING_VALUE && term != MISSING_VALUE) a.HRTWB += term * share;
        }
        a.ESARF(i) = steps > 0 ? quotient(s.ESARSQ(i) * sections / static_cast<double>(steps),
                                        static_cast<double>(b.NTUFNQ(i)))
                             : MISSING_VALUE;
    }

    // Bubble and dew points of the tube-side stream at its mean pressure.
    const double hi = c.UTSINL.SHTSIU, ho = c.UTSOUT.SHTSOU;
    double hB = 0, hD = 0;
    if (c.QCNTRL.JPHTSQ == PHASE_RULE_TWO_PHASE) {
        const double p_mean = (c.UTSINL.PSTSIU + c.UTSOUT.PSTSOU) / 2;
        double x = 0, slope = 0;
        STREAM_FLASH(c, 1, LINEAR, BUBBLE_POINT, p_mean, tv.TTTSBP, tv.SHTSBP, x, slope);
        x = 1;
        STREAM_FLASH(c, 1, LINEAR, DEW_POINT, p_mean, tv.TTTSDP, tv.SHTSDP, x, slope);
        hB = tv.SHTSBP;
        hD = tv.SHTSDP;
    }

    // Tube-side flows and loads.
    FArray<int64_t, 20> no_integers{};  // one value per stream
    FArray<double, 20> fraction{};
    a.GFTSU = c.UTSINL.GFTSIU * NBU * sections;
    STREAM_COMPOSITION_QUANTITY(c, QUANTITY_INCONDENSABLE, 1, 1, no_integers.flat(), fraction.flat());
    a.GFTSN = a.GFTSU * fraction(1);
    a.GFTSG(1) = c.UTSINL.XGTSIU * a.GFTSU - a.GFTSN;
    a.GFTSG(2) = c.UTSOUT.XGTSOU * a.GFTSU - a.GFTSN;
    a.GFTSL(1) = (1 - c.UTSINL.XGTSIU) * a.GFTSU;
    a.GFTSL(2) = (1 - c.UTSOUT.XGTSOU) * a.GFTSU;
    a.GFTSC = std::fabs(a.GFTSL(1) - a.GFTSL(2));
    fraction.fill(0);
    STREAM_COMPOSITION_QUANTITY(c, QUANTITY_WATER, 1, 1, no_integers.flat(), fraction.flat());
    a.GFTSS = a.GFTSU * fraction(1);
    a.QDTST = tube_side_heat_loads(c.QCNTRL.JPHTSQ, hi, ho, hB, hD, a.GFTSU);
    a.QDTOT(1) = a.QDTST(1) + a.QDTST(2) + a.QDTST(3);
    // In modes 3 and 4 the duty follows from the solved flow: the input word QTHEAT.QDTSIQ (the
    // case's tube-side heat load, declared in blocks_q.h) takes the calculated one.
    if (c.QCNTRL.JOPTNQ == MODE_TUBE_SIDE_FLOW || c.QCNTRL.JOPTNQ == MODE_XSIDE_FLOW)
        c.QTHEAT.QDTSIQ = std::fabs(a.QDTOT(1));

    const bool converged = c.QCNTRL.JCNVGQ != TRIAL_CALCULATION;
    if (converged && mon(9) == SWITCH_ON && grids_fit) {
        print_grid(c, "HUMIDITY VARIATION LEAVING BUNDLE", a.EXIT_HUMIDITY_GRID, steps, groups);
        ElementGrid celsius = a.EXIT_TEMPERATURE_GRID;
        for (double& v : celsius) v -= 273.15;
        print_grid(c, "TEMPERATURE VARIATION LEAVING BUNDLE", celsius, steps, groups);
    }

    // The rest stops at the first x-side state that fails; the monitor output is still written.
    [&] {
        const int64_t kind = c.QCNTRL.JPHARQ;
        const bool humid = kind == HUMID_AIR;
        const UARINL& in = c.UARINL;
        const UAROUT& out = c.UAROUT;
        double T_in = humid ? in.TTARIU : in.TTARA, T_out = out.TTAROU;
        double hxi = 0, hxo = 0;
        IERFTL = XXTHG(c, in.GHARIU, in.PSARIU, hxi, T_in, tv.SHARDI, tv.TTARDI, kind, TEMPERATURE_GIVEN);
        if (IERFTL == IERFTL_STOP) return;
        IERFTL = XXTHG(c, out.GHAROU, out.PSAROU, hxo, T_out, tv.SHARDO, tv.TTARDO, kind, TEMPERATURE_GIVEN);
        if (IERFTL == IERFTL_STOP) return;
        c.UARINL.SHARIU = tv.SHARI = hxi;
        c.UAROUT.SHAROU = tv.SHARO = hxo;

        // X-side flows and loads.
        a.GFARU = c.UPUNIT.GFARBU * NBU;
        a.GFARN = a.GFARU / (in.GHARIU + 1);
        a.GFARG(1) = a.GFARN * in.GHARIU;
        a.GFARG(2) = a.GFARN * out.GHAROU;
        a.GFARS = a.GFARG(1);
        a.GFARL(1) = 0;
        a.GFARL(2) = a.GFARS - a.GFARG(2);
        a.GFARC = a.GFARL(2) - a.GFARL(1);
        a.QDTOT(2) = (hxi - hxo) * a.GFARU;
        double cpi = 0, lambda_i = 0;
        if (humid) {
            cpi = humid_cp(c, in.GHARIU, in.PSARIU, in.TTARIU);
            const double cpo = humid_cp(c, out.GHAROU, out.PSAROU, out.TTAROU);
            lambda_i = humid_air_latent_heat(in.GHARIU, in.PSARIU);
            const double lambda_o = humid_air_latent_heat(out.GHAROU, out.PSAROU);
            a.QDXST(1) = a.GFARU * (cpi + cpo) / 2 * (in.TTARIU - out.TTAROU);
            a.QDXST(2) = a.GFARC * (lambda_i + lambda_o) / 2;
            a.QDXST(3) = a.QDTOT(2) - a.QDXST(1) - a.QDXST(2);
        } else {
            a.QDXST(1) = a.QDTOT(2);
            a.QDXST(2) = -SMALL;
            a.QDXST(3) = -SMALL;
        }

        // The x-side load of every element, from the state leaving it.
        if (converged && grids_fit && b.NTUBNQ > 0) {
            const double per_tube = c.UPUNIT.GFARBU * NBU * sections / (static_cast<double>(steps) * b.NTUBNQ);
            for (int64_t k = 1; k <= groups; ++k) {
                const double F = per_tube * static_cast<double>(maps.NTUGR(k));
                for (int64_t j = 1; j <= steps; ++j) {
                    const int64_t e = j + (k - 1) * steps;
                    const double w = a.EXIT_HUMIDITY_GRID(e);
                    double T = a.EXIT_TEMPERATURE_GRID(e), he = 0, unused_h = 0, unused_t = 0;
                    IERFTL = XXTHG(c, w, out.PSAROU, he, T, unused_h, unused_t, kind, TEMPERATURE_GIVEN);
                    if (IERFTL == IERFTL_STOP) return;
                    const double total = (hxi - he) * F;
                    a.TOTAL_LOAD_GRID(e) = total;
                    if (humid) {
                        const double T_exit = a.EXIT_TEMPERATURE_GRID(e);
                        const double cpe = humid_cp(c, w, out.PSAROU, T_exit);
                        const double Fw = F * (in.GHARIU - w) / (in.GHARIU + 1);
                        a.GASVAP_LOAD_GRID(e) = F * (cpi + cpe) / 2 * (in.TTARIU - T_exit);
                        a.LATENT_LOAD_GRID(e) = Fw * (lambda_i + humid_air_latent_heat(w, out.PSAROU)) / 2;
                        a.LIQUID_LOAD_GRID(e) = total - a.GASVAP_LOAD_GRID(e) - a.LATENT_LOAD_GRID(e);
                    } else {
                        a.GASVAP_LOAD_GRID(e) = total;
                        a.LATENT_LOAD_GRID(e) = -SMALL;
                        a.LIQUID_LOAD_GRID(e) = -SMALL;
                    }
                }
            }
            if (mon(9) == SWITCH_ON) {
                print_grid(c, "X-SIDE GAS/VAP HEAT LOAD", a.GASVAP_LOAD_GRID, steps, groups);
                print_grid(c, "X-SIDE LIQUID HEAT LOAD", a.LIQUID_LOAD_GRID, steps, groups);
                print_grid(c, "X-SIDE LATENT HEAT LOAD", a.LATENT_LOAD_GRID, steps, groups);
                print_grid(c, "X-SIDE TOTAL HEAT LOAD", a.TOTAL_LOAD_GRID, steps, groups);
            }
        }

        check_heat_balance(c, a.QDTOT(1), a.QDTOT(2), IERFTL);

        // Achieved over required duty, and the effective mean temperature difference.
        const double achieved = std::fabs(a.QDTOT(1));
        if (c.QTHEAT.QDTSIQ > SMALL)
            a.QDRTU = achieved / c.QTHEAT.QDTSIQ;
        else if (c.QPBUND.QDARIQ > SMALL)
            a.QDRTU = achieved / c.QPBUND.QDARIQ;
        else
            a.QDRTU = 0;
        a.TDEFM = 0;
        if (a.HUTXB > SMALL) {
            const double ua = a.HUTXB * c.WHUNIT.HTFACW * a.ARBNB * NBU;
            if (ua > 0) a.TDEFM = achieved / ua;
        }
    }();

    // Monitor output.
    const bool any = mon(7) == SWITCH_ON || mon(8) == SWITCH_ON || mon(9) == SWITCH_ON || mon(10) == SWITCH_ON ||
                     mon(14) == SWITCH_ON || mon(15) == SWITCH_ON || mon(16) == SWITCH_ON;
    if (!any) return;
    write_trace(c, "");
    write_trace(c, "S/R UQCALC MONITOR OUTPUT");
    if (mon(7) == SWITCH_ON) {
        write_trace(c, TraceLine().name("ARBNB").name("ARBNE").name("ARRTB").name("ARTFT"));
        write_trace(c, TraceLine().real(a.ARBNB).real(a.ARBNE).real(a.ARRTB).real(a.ARTFT));
    }
    if (mon(8) == SWITCH_ON) {
        write_trace(c, TraceLine().name("GFARU").name("GFARN").name("GFARG(1)").name("GFARG(2)").name("GFARL(1)")
                           .name("GFARL(2)").name("GFARC"));
        write_trace(c, TraceLine().real(a.GFARU).real(a.GFARN).real(a.GFARG(1)).real(a.GFARG(2)).real(a.GFARL(1))
                           .real(a.GFARL(2)).real(a.GFARC));
        write_trace(c, TraceLine().name("GFARS"));
        write_trace(c, TraceLine().real(a.GFARS));
    }
    if (mon(9) == SWITCH_ON) {
        write_trace(c, TraceLine().name("HUTXB").name("HRTXB").name("HTXSB").name("HRXSB").name("HRXFB")
                           .name("HRTWB"));
        write_trace(c, TraceLine().real(a.HUTXB).real(a.HRTXB).real(a.HTXSB).real(a.HRXSB).real(a.HRXFB).real(a.HRTWB));
        write_trace(c, TraceLine().name("SHARI").name("SHARO").name("SHARDI").name("SHARDO").name("ESARF(1)")
                           .name("ESARF(2)"));
        write_trace(c, TraceLine().real(tv.SHARI).real(tv.SHARO).real(tv.SHARDI).real(tv.SHARDO).real(a.ESARF(1))
                           .real(a.ESARF(2)));
        write_trace(c, TraceLine().name("QDTOT(2)").name("QDXST(1)").name("QDXST(2)").name("QDXST(3)"));
        write_trace(c, TraceLine().real(a.QDTOT(2)).real(a.QDXST(1)).real(a.QDXST(2)).real(a.QDXST(3)));
    }
    if (mon(10) == SWITCH_ON) {
        write_trace(c, TraceLine().name("TTARDI").name("TTARDO").name("TDEFM"));
        write_trace(c, TraceLine().real(tv.TTARDI).real(tv.TTARDO).real(a.TDEFM));
    }
    if (mon(14) == SWITCH_ON) {
        write_trace(c, TraceLine().name("GFTSU").name("GFTSN").name("GFTSG(1)").name("GFTSG(2)").name("GFTSL(1)")
                           .name("GFTSL(2)").name("GFTSC"));
        write_trace(c, TraceLine().real(a.GFTSU).real(a.GFTSN).real(a.GFTSG(1)).real(a.GFTSG(2)).real(a.GFTSL(1))
                           .real(a.GFTSL(2)).real(a.GFTSC));
        write_trace(c, TraceLine().name("GFTSS"));
        write_trace(c, TraceLine().real(a.GFTSS));
    }
    if (mon(15) == SWITCH_ON) {
        write_trace(c, TraceLine().name("HUTXB").name("HRTXB").name("HTTSB").name("HRTSB").name("HRTFB")
                           .name("HRTWB"));
        write_trace(c, TraceLine().real(a.HUTXB).real(a.HRTXB).real(a.HTTSB).real(a.HRTSB).real(a.HRTFB).real(a.HRTWB));
        write_trace(c, TraceLine().name("SHTSBP").name("SHTSDP"));
        write_trace(c, TraceLine().real(tv.SHTSBP).real(tv.SHTSDP));
        write_trace(c, TraceLine().name("QDTOT(1)").name("QDTST(1)").name("QDTST(2)").name("QDTST(3)")
                           .name("QDRTU"));
        write_trace(c, TraceLine().real(a.QDTOT(1)).real(a.QDTST(1)).real(a.QDTST(2)).real(a.QDTST(3)).real(a.QDRTU));
    }
    if (mon(16) == SWITCH_ON) {
        write_trace(c, TraceLine().name("TTTSBP").name("TTTSDP").name("TDEFM"));
        write_trace(c, TraceLine().real(tv.TTTSBP).real(tv.TTTSDP).real(a.TDEFM));
    }
    write_trace(c, TraceLine().name("IERFTL"));
    write_trace(c, TraceLine().integer(IERFTL));
}

void UQCALC(Core& c, int64_t& IERFTL) {
    WHUNIT& h = c.WHUNIT;
    WGFTSX& g = c.WGFTSX;
    WTTTUX& x = c.WTTTUX;
    UQCALC(c, {.EXIT_HUMIDITY_GRID = x.GHXOGW, .EXIT_TEMPERATURE_GRID = x.TTXOGW, .ARBNB = h.ARBNBW, .ARBNE = h.ARBNEW,
               .ARTFT = h.ARTFTW, .ARRTB = h.ARRTBW, .ESARF = h.ESARFW, .GFARU = g.GFARUW, .GFARL = g.GFARLW,
               .GFARG = g.GFARGW, .GFARC = g.GFARCW, .GFARN = g.GFARNW, .GFARS = g.GFARSW, .GFTSU = g.GFTSUW,
               .GFTSL = g.GFTSLW, .GFTSG = g.GFTSGW, .GFTSC = g.GFTSCW, .GFTSN = g.GFTSNW, .GFTSS = g.GFTSSW,
               .HRTFB = h.HRTFBW, .HRTSB = h.HRTSBW, .HRTWB = h.HRTWBW, .HRTXB = h.HRTXBW, .HRXFB = h.HRXFBW,
               .HRXSB = h.HRXSBW, .HTTSG = h.HTTSGW, .HTTST = h.HTTSTW, .HTTSL = h.HTTSLW, .HTTSB = h.HTTSBW,
               .HTXSB = h.HTXSBW, .HUTXB = h.HUTXBW, .LATENT_LOAD_GRID = x.QDX2GW, .GASVAP_LOAD_GRID = x.QDXVGW,
               .LIQUID_LOAD_GRID = x.QDXLGW, .TOTAL_LOAD_GRID = x.QDXTGW, .QDRTU = h.QDRTUW, .QDTST = h.QDTSTW,
               .QDXST = h.QDXSTW, .QDTOT = h.QDTOTW, .TDEFM = h.TDEFMW}, IERFTL);
}

}  // namespace wymo
