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
#include "data/code_words.h"
#include "data/message_ranges.h"
#include "data/message_names.h"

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
    const int64_t N = D > 10 ? MSG_LOADS_DIFFER_MUCH : D >= 5 ? MSG_LOADS_DIFFER : 0;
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

namespace {

// The counts of the case that every step of the unit heat loads reads.
struct UnitCounts {
    int64_t types = 0;       // tube types of the bundle
    int64_t steps = 0;       // calculation steps along a tube
    int64_t groups = 0;      // tube groups of a row
    double NBU = 0;          // bundles of the unit (bays times bundles a bay)
    double sections = 0;     // tube-side sections of a bundle
    bool grids_fit = false;  // the element grids hold steps x groups values
    bool converged = false;  // not a trial calculation: the element grids are the case's own
};

UnitCounts unit_counts(const Core& c) {
    UnitCounts n;
    n.types = c.QGTUBE.NFNTPQ;
    n.steps = c.QGTUBE.NTUSPQ;
    n.groups = c.TUBE_ARRANGEMENT_MAPS.NTUGM;
    n.NBU = static_cast<double>(c.QGUNIT.NBYUNQ * c.QGUNIT.NBNBYQ);
    n.sections = static_cast<double>(c.QGBUND.NRPBNQ);
    // Elements that do not fit a grid (or a group beyond the per-column counts) are left out.
    n.grids_fit = n.steps > 0 && n.groups > 0 && n.groups <= GROUP_COLUMN_TUBE_COUNTS &&
                  n.steps * n.groups <= TUBE_TEMPERATURE_SLOTS;
    n.converged = c.QCNTRL.JCNVGQ != TRIAL_CALCULATION;
    return n;
}

// Outside perimeter of a shaped tube of major and minor dimensions M and N, m: an ellipse
// (tube shape 1) or a flat oval.
double shaped_perimeter(int64_t JSHTU, double M, double N) {
    return JSHTU == TUBE_SHAPE_ELLIPTICAL ? ellipse_perimeter(M / 2, N / 2) : flat_oval_perimeter(M, N);
}

// The outside perimeter of every tube type and the row-weighted mean dimensions of the bundle:
// round tubes give outside, inside and fin-root diameters, shaped tubes their major and minor
// dimensions outside and inside and the fin-root thickness, m.
struct MeanTubeDimensions {
    double P[5] = {0, 0, 0, 0, 0};  // outside perimeter of tube types 1-4 (0 unused), m
    double DE = 0, DI = 0, DR = 0, ME = 0, NE = 0, MI = 0, NI = 0, FT = 0;
};

MeanTubeDimensions mean_tube_dimensions(const Core& c, const UnitCounts& n) {
    const QGTUBE& t = c.QGTUBE;
    MeanTubeDimensions m;
    int64_t last_row = 0;
    for (int64_t i = 1; i <= n.types && i <= MAX_TUBE_TYPES; ++i) {
        const double rows = static_cast<double>(t.NFNLRQ(i) - last_row);
        last_row = t.NFNLRQ(i);
        if (t.JSHTUQ <= TUBE_SHAPE_ROUND) {
            m.P[i] = PI * t.DITUEQ(i);
            m.DE += t.DITUEQ(i) * rows;
            m.DI += t.DITUIQ(i) * rows;
            m.DR += t.DIFNRQ(i) * rows;
            continue;
        }
        m.P[i] = shaped_perimeter(t.JSHTUQ, t.DMTUEQ(i), t.DNTUEQ(i));
        m.ME += t.DMTUEQ(i) * rows;
        m.NE += t.DNTUEQ(i) * rows;
        m.MI += t.DMTUIQ(i) * rows;
        m.NI += t.DNTUIQ(i) * rows;
        m.FT += t.DDFNRQ(i) * rows;
    }
    if (c.QGBUND.NTURWQ > 0) {
        const double rows = static_cast<double>(c.QGBUND.NTURWQ);
        m.DE /= rows, m.DI /= rows, m.DR /= rows, m.ME /= rows, m.NE /= rows, m.MI /= rows, m.NI /= rows,
            m.FT /= rows;
    } else {
        m.DE = m.DI = m.DR = m.ME = m.NE = m.MI = m.NI = m.FT = 0;  // no rows: no mean dimensions
    }
    return m;
}

// Bare and finned areas of a bundle and of the unit, and the overall coefficient the march left
// (per unit tube surface of a step) put on the bare area of a bundle.
void unit_areas(const Core& c, const UnitCounts& n, const MeanTubeDimensions& m, const UnitHeatLoadArgs& a) {
    const QGTUBE& t = c.QGTUBE;
    const QGBUND& b = c.QGBUND;
    double bare = 0, finned = 0;
    for (int64_t i = 1; i <= MAX_TUBE_TYPES; ++i) {
        bare += static_cast<double>(b.NTUFNQ(i)) * m.P[i];
        finned += static_cast<double>(b.NTUFNQ(i)) * t.ARRTBQ(i) * m.P[i];
    }
    a.ARBNB = bare * t.ZDTUEQ;
    a.ARBNE = finned * t.ZDTUEQ;
    a.ARTFT = a.ARBNE * n.NBU;
    a.ARRTB = quotient(a.ARBNE, a.ARBNB);
    const double step_length = quotient(t.ZDTUEQ, static_cast<double>(n.steps));

    double mean_perimeter = 0;
    if (m.DE > SMALL) mean_perimeter = m.DE * PI;
    if (m.ME > SMALL) mean_perimeter = shaped_perimeter(t.JSHTUQ, m.ME, m.NE);
    if (mean_perimeter > 0)
        a.HUTXB = n.steps > 0 ? quotient(mean_perimeter * step_length * c.QHUNIT.HUTXSQ * n.sections, a.ARBNB)
                              : MISSING_VALUE;
    if (a.HUTXB > SMALL) a.HRTXB = 1 / a.HUTXB;
}

// Mean film coefficients of each tube-side phase and of both sides, and the fouling resistances,
// all on the bare area: the march's sums are per unit tube surface.
void mean_film_coefficients(const Core& c, const UnitHeatLoadArgs& a) {
    const QHUNIT& s = c.QHUNIT;
    if (s.RHTSGQ > SMALL) a.HTTSG = s.AHTSGQ / s.RHTSGQ;
    if (s.RHTSTQ > SMALL) a.HTTST = s.AHTSTQ / s.RHTSTQ;
    if (s.RHTSLQ > SMALL) a.HTTSL = s.AHTSLQ / s.RHTSLQ;
    a.HTTSB = quotient(s.HUTXSQ, s.HTTSSQ);
    if (a.HTTSB > SMALL) a.HRTSB = 1 / a.HTTSB;
    a.HTXSB = quotient(s.HUTXSQ, s.HTXSSQ);
    if (a.HTXSB > SMALL) a.HRXSB = 1 / a.HTXSB;
    a.HRTFB = quotient(s.HRTFSQ, s.HUTXSQ);
    a.HRXFB = quotient(s.HRXFSQ, s.HUTXSQ);
}

// Wall resistance on the mean perimeter, plus the sleeve or fin root of the fin types that have
// one (weighted by their share of the tubes), and the mean surface effectiveness of each type.
void wall_resistance_and_effectiveness(const Core& c, const UnitCounts& n, const MeanTubeDimensions& m,
                                       const UnitHeatLoadArgs& a) {
    const QGTUBE& t = c.QGTUBE;
    const QGBUND& b = c.QGBUND;
    double P0 = 0;
    if (n.types > 0) P0 = (m.P[1] + m.P[2] + m.P[3] + m.P[4]) / static_cast<double>(n.types);
    double wall_perimeter = 0, sleeve_perimeter = 0;
    if (m.DE > SMALL) {
        wall_perimeter = (m.DE + m.DI) * PI * 0.5;
        sleeve_perimeter = PI * (m.DR + m.DE) * 0.5;
        a.HRTWB = quotient((m.DE - m.DI) * P0, 2 * t.CNEXMQ(1) * wall_perimeter);
    }
    if (m.ME > SMALL) {
        wall_perimeter = 0.5 * (shaped_perimeter(t.JSHTUQ, m.ME, m.NE) + shaped_perimeter(t.JSHTUQ, m.MI, m.NI));
        sleeve_perimeter = 0.5 * (shaped_perimeter(t.JSHTUQ, m.ME + 2 * m.FT, m.NE + 2 * m.FT) +
                                  shaped_perimeter(t.JSHTUQ, m.ME, m.NE));
        a.HRTWB = quotient((m.ME - m.MI) * P0, 2 * t.CNEXMQ(1) * wall_perimeter);
    }
    for (int64_t i = 1; i <= n.types && i <= MAX_TUBE_TYPES; ++i) {
        const int64_t fin = t.JTPFNQ(i);
        const bool sleeved = fin == FIN_TYPE_L_FINNED || fin == FIN_TYPE_BIMETALLIC || fin == FIN_TYPE_SHOULDER_GROOVED ||
                             fin == FIN_TYPE_SERRATED;
        if (sleeved && wall_perimeter > 0 && a.HRTWB != MISSING_VALUE) {
            const double thickness = m.ME > SMALL ? t.DDFNRQ(i) : t.DIFNRQ(i) - t.DITUEQ(i);
            const double share = quotient(static_cast<double>(b.NTUFNQ(i)), static_cast<double>(b.NTUBNQ));
            const double term = quotient(thickness * P0, 2 * t.CNEXMQ(i + 1) * sleeve_perimeter);
            if (share != MISSING_VALUE && term != MISSING_VALUE) a.HRTWB += term * share;
        }
        a.ESARF(i) = n.steps > 0 ? quotient(c.QHUNIT.ESARSQ(i) * n.sections / static_cast<double>(n.steps),
                                            static_cast<double>(b.NTUFNQ(i)))
                                 : MISSING_VALUE;
    }
}

// Bubble and dew points of a two-phase tube-side stream at its mean pressure, into the trace
// values; the enthalpies bound the load split by phase.
void tube_side_bubble_and_dew_points(Core& c, TraceValues& tv) {
    if (c.QCNTRL.JPHTSQ != PHASE_RULE_TWO_PHASE) return;
    const double p_mean = (c.UTSINL.PSTSIU + c.UTSOUT.PSTSOU) / 2;
    double x = 0, slope = 0;
    STREAM_FLASH(c, 1, LINEAR, BUBBLE_POINT, p_mean, tv.TTTSBP, tv.SHTSBP, x, slope);
    x = 1;
    STREAM_FLASH(c, 1, LINEAR, DEW_POINT, p_mean, tv.TTTSDP, tv.SHTSDP, x, slope);
}

// Tube-side flows of the unit by phase (incondensables and water from the stream's composition)
// and the tube-side load of each phase part.
void tube_side_flows_and_loads(Core& c, const UnitCounts& n, const TraceValues& tv, const UnitHeatLoadArgs& a) {
    FArray<int64_t, 20> no_integers{};  // one value per stream
    FArray<double, 20> fraction{};
    a.GFTSU = c.UTSINL.GFTSIU * n.NBU * n.sections;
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
    a.QDTST = tube_side_heat_loads(c.QCNTRL.JPHTSQ, c.UTSINL.SHTSIU, c.UTSOUT.SHTSOU, tv.SHTSBP, tv.SHTSDP, a.GFTSU);
    a.QDTOT(1) = a.QDTST(1) + a.QDTST(2) + a.QDTST(3);
}

// The duty the case asked for, W. In modes 3 and 4 a flow was solved for to meet the case's
// outlet state, so the load achieved is the one required; the input word QTHEAT.QDTSIQ is left
// as the case gave it.
double required_duty(const Core& c, const UnitHeatLoadArgs& a) {
    if (c.QCNTRL.JOPTNQ == MODE_TUBE_SIDE_FLOW || c.QCNTRL.JOPTNQ == MODE_XSIDE_FLOW) return std::fabs(a.QDTOT(1));
    return c.QTHEAT.QDTSIQ;
}

void print_exit_grids(Core& c, const UnitCounts& n, const UnitHeatLoadArgs& a) {
    print_grid(c, "HUMIDITY VARIATION LEAVING BUNDLE", a.EXIT_HUMIDITY_GRID, n.steps, n.groups);
    ElementGrid celsius = a.EXIT_TEMPERATURE_GRID;
    for (double& v : celsius) v -= 273.15;
    print_grid(c, "TEMPERATURE VARIATION LEAVING BUNDLE", celsius, n.steps, n.groups);
}

// The x-side inlet state the element loads are measured from.
struct XsideInlet {
    double T = 0;       // temperature, K
    double h = 0;       // enthalpy, J/kg
    double cp = 0;      // specific heat of humid air, J/(kg K) (humid air only)
    double latent = 0;  // latent heat of its water, J/kg (humid air only)
};

// Enthalpies of the x-side stream entering and leaving the unit (into UARINL.SHARIU and
// UAROUT.SHAROU as well), with the dew-point states in the trace values. Returns false when an
// x-side state stops the stage.
bool xside_end_enthalpies(Core& c, TraceValues& tv, XsideInlet& in_state, double& hxo, int64_t& IERFTL) {
    const int64_t kind = c.QCNTRL.JPHARQ;
    const UARINL& in = c.UARINL;
    const UAROUT& out = c.UAROUT;
    // The air the elements take in: the flow-weighted mean of an inlet profile. A profile is
    // shifted onto the given inlet temperature only beyond 0.1 K of it, so up to there the
    // elements take air a little off the given value. Humid air as dry, or its enthalpy rise
    // would start from a temperature no element sees.
    double T_in = in.TTARA, T_out = out.TTAROU;
    double hxi = 0;
    IERFTL = XXTHG(c, in.GHARIU, in.PSARIU, hxi, T_in, tv.SHARDI, tv.TTARDI, kind, TEMPERATURE_GIVEN);
    if (IERFTL == IERFTL_STOP) return false;
    IERFTL = XXTHG(c, out.GHAROU, out.PSAROU, hxo, T_out, tv.SHARDO, tv.TTARDO, kind, TEMPERATURE_GIVEN);
    if (IERFTL == IERFTL_STOP) return false;
    c.UARINL.SHARIU = tv.SHARI = hxi;
    c.UAROUT.SHAROU = tv.SHARO = hxo;
    in_state.T = T_in;
    in_state.h = hxi;
    return true;
}

// X-side flows of the unit by phase and the x-side load: for humid air split into the sensible
// part (mean specific heat), the latent part of the condensate and the rest as liquid; any other
// stream is all gas/vapour.
void xside_flows_and_loads(Core& c, const UnitCounts& n, XsideInlet& in_state, double hxo,
                           const UnitHeatLoadArgs& a) {
    const UARINL& in = c.UARINL;
    const UAROUT& out = c.UAROUT;
    a.GFARU = c.UPUNIT.GFARBU * n.NBU;
    a.GFARN = a.GFARU / (in.GHARIU + 1);
    a.GFARG(1) = a.GFARN * in.GHARIU;
    a.GFARG(2) = a.GFARN * out.GHAROU;
    a.GFARS = a.GFARG(1);
    a.GFARL(1) = 0;
    a.GFARL(2) = a.GFARS - a.GFARG(2);
    a.GFARC = a.GFARL(2) - a.GFARL(1);
    a.QDTOT(2) = (in_state.h - hxo) * a.GFARU;
    if (c.QCNTRL.JPHARQ == HUMID_AIR) {
        in_state.cp = humid_cp(c, in.GHARIU, in.PSARIU, in_state.T);
        const double cpo = humid_cp(c, out.GHAROU, out.PSAROU, out.TTAROU);
        in_state.latent = humid_air_latent_heat(in.GHARIU, in.PSARIU);
        const double lambda_o = humid_air_latent_heat(out.GHAROU, out.PSAROU);
        a.QDXST(1) = a.GFARU * (in_state.cp + cpo) / 2 * (in_state.T - out.TTAROU);
        a.QDXST(2) = a.GFARC * (in_state.latent + lambda_o) / 2;
        a.QDXST(3) = a.QDTOT(2) - a.QDXST(1) - a.QDXST(2);
    } else {
        a.QDXST(1) = a.QDTOT(2);
        a.QDXST(2) = -SMALL;
        a.QDXST(3) = -SMALL;
    }
}

// The x-side load of every element of a converged case, split as the unit's, from the state
// leaving it and the flow its group stands for. Returns false when an x-side state stops the stage.
bool xside_element_loads(Core& c, const UnitCounts& n, const XsideInlet& in_state, const UnitHeatLoadArgs& a,
                         int64_t& IERFTL) {
    if (!n.converged || !n.grids_fit || c.QGBUND.NTUBNQ <= 0) return true;
    const int64_t kind = c.QCNTRL.JPHARQ;
    const bool humid = kind == HUMID_AIR;
    const UARINL& in = c.UARINL;
    const UAROUT& out = c.UAROUT;
    const double per_tube =
        c.UPUNIT.GFARBU * n.NBU * n.sections / (static_cast<double>(n.steps) * c.QGBUND.NTUBNQ);
    for (int64_t k = 1; k <= n.groups; ++k) {
        const double F = per_tube * static_cast<double>(c.TUBE_ARRANGEMENT_MAPS.NTUGR(k));
        for (int64_t j = 1; j <= n.steps; ++j) {
            const int64_t e = j + (k - 1) * n.steps;
            const double w = a.EXIT_HUMIDITY_GRID(e);
            double T = a.EXIT_TEMPERATURE_GRID(e), he = 0, unused_h = 0, unused_t = 0;
            IERFTL = XXTHG(c, w, out.PSAROU, he, T, unused_h, unused_t, kind, TEMPERATURE_GIVEN);
            if (IERFTL == IERFTL_STOP) return false;
            const double total = (in_state.h - he) * F;
            a.TOTAL_LOAD_GRID(e) = total;
            if (humid) {
                const double T_exit = a.EXIT_TEMPERATURE_GRID(e);
                const double cpe = humid_cp(c, w, out.PSAROU, T_exit);
                const double Fw = F * (in.GHARIU - w) / (in.GHARIU + 1);
                a.GASVAP_LOAD_GRID(e) = F * (in_state.cp + cpe) / 2 * (in_state.T - T_exit);
                a.LATENT_LOAD_GRID(e) = Fw * (in_state.latent + humid_air_latent_heat(w, out.PSAROU)) / 2;
                a.LIQUID_LOAD_GRID(e) = total - a.GASVAP_LOAD_GRID(e) - a.LATENT_LOAD_GRID(e);
            } else {
                a.GASVAP_LOAD_GRID(e) = total;
                a.LATENT_LOAD_GRID(e) = -SMALL;
                a.LIQUID_LOAD_GRID(e) = -SMALL;
            }
        }
    }
    if (c.QMONTR.JMNTRQ(9) == SWITCH_ON) {
        print_grid(c, "X-SIDE GAS/VAP HEAT LOAD", a.GASVAP_LOAD_GRID, n.steps, n.groups);
        print_grid(c, "X-SIDE LIQUID HEAT LOAD", a.LIQUID_LOAD_GRID, n.steps, n.groups);
        print_grid(c, "X-SIDE LATENT HEAT LOAD", a.LATENT_LOAD_GRID, n.steps, n.groups);
        print_grid(c, "X-SIDE TOTAL HEAT LOAD", a.TOTAL_LOAD_GRID, n.steps, n.groups);
    }
    return true;
}

// Achieved over required duty (the x-side duty when no tube-side one is required), and the
// effective mean temperature difference of the achieved duty over the unit's UA.
void duty_ratio_and_mean_difference(const Core& c, const UnitCounts& n, double required,
                                    const UnitHeatLoadArgs& a) {
    const double achieved = std::fabs(a.QDTOT(1));
    if (required > SMALL)
        a.QDRTU = achieved / required;
    else if (c.QPBUND.QDARIQ > SMALL)
        a.QDRTU = achieved / c.QPBUND.QDARIQ;
    else
        a.QDRTU = 0;
    a.TDEFM = 0;
    if (a.HUTXB > SMALL) {
        const double ua = a.HUTXB * c.WHUNIT.HTFACW * a.ARBNB * n.NBU;
        if (ua > 0) a.TDEFM = achieved / ua;
    }
}

// The stage's monitor output, by the switches that ask for it.
void monitor_output(Core& c, const UnitHeatLoadArgs& a, const TraceValues& tv, int64_t IERFTL) {
    const auto& mon = c.QMONTR.JMNTRQ;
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

}  // namespace

void UQCALC(Core& c, const UnitHeatLoadArgs& a, int64_t& IERFTL) {
    if (c.QMONTR.JMNTRQ(20) == SWITCH_ON) input_trace(c);
    const UnitCounts n = unit_counts(c);
    const MeanTubeDimensions m = mean_tube_dimensions(c, n);
    unit_areas(c, n, m, a);
    mean_film_coefficients(c, a);
    wall_resistance_and_effectiveness(c, n, m, a);

    TraceValues tv;
    tube_side_bubble_and_dew_points(c, tv);
    tube_side_flows_and_loads(c, n, tv, a);
    const double required = required_duty(c, a);
    if (n.converged && c.QMONTR.JMNTRQ(9) == SWITCH_ON && n.grids_fit) print_exit_grids(c, n, a);

    // The x-side part stops at the first x-side state that fails; the monitor output is still
    // written.
    XsideInlet in_state;
    double hxo = 0;
    if (xside_end_enthalpies(c, tv, in_state, hxo, IERFTL)) {
        xside_flows_and_loads(c, n, in_state, hxo, a);
        if (xside_element_loads(c, n, in_state, a, IERFTL)) {
            check_heat_balance(c, a.QDTOT(1), a.QDTOT(2), IERFTL);
            duty_ratio_and_mean_difference(c, n, required, a);
        }
    }
    monitor_output(c, a, tv, IERFTL);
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
