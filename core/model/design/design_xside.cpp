#include "core/model/design/design_xside.h"

#include <cmath>

#include "core/base/line_format.h"
#include "core/core.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/heat_transfer/xside_dp_element.h"
#include "core/heat_transfer/xside_htc.h"
#include "core/materials/material_property.h"
#include "core/model/step/model_blocks.h"
#include "core/pages/page_control.h"
#include "core/properties/state/air_water.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/messages.h"
#include "core/base/units.h"
#include "data/code_words.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr double PI_DESIGN = 3.14159;
constexpr double FIRST_FLOW = 1.0;    // kg/s through one element
constexpr double TRIAL_FACTOR = 3.0;  // the first trial, times the first point
constexpr double TOLERANCE = 0.005;   // of the target drop
constexpr int64_t FIXED_COEFFICIENT = 4;  // x-side data form: a given coefficient

}  // namespace

int64_t design_flow_trials(const Core& c) { return c.DESIGN_MARCH_STATE.flow_trials; }

namespace {

// The x-side inlet's properties, the ones the search and the coefficient need.
struct XsideInlet {
    double rho = 0, rho_c = 0, cp = 0, cp_c = 0, mu = 0, mu_c = 0, k = 0, k_c = 0;
};

// What the flow search found: the last flow formed, the last flow evaluated (the coefficient is
// taken there) and its bundle drop.
struct FlowSearch {
    double flow = 0.0;       // kg/s through one element
    double evaluated = 0.0;  // kg/s
    double PDBNR2 = 0.0;     // bundle drop at the evaluated flow, Pa
};

// The inlet properties; the design keeps the density and specific heat. True when they could
// not be formed (IERFTL says why).
bool inlet_properties_fail(Core& c, XsideInlet& p, int64_t& IERFTL) {
    const UARINL& in = c.UARINL;
    IERFTL = HUMID_AIR_PROPERTIES(c, in.GHARIU, in.PSARIU, in.TTARIU, p.rho, p.rho_c, p.cp, p.cp_c, p.mu, p.mu_c, p.k,
                                  p.k_c, c.QCNTRL.JPHARQ);
    c.UDESGN.GDXDIU = p.rho;
    c.UDESGN.CPXDIU = p.cp;
    return IERFTL != IERFTL_DONE;
}

// The element flow whose bundle drop meets the allowed x-side drop: secant steps in base-10
// logarithms of flow and drop from 1 and 3 kg/s, kept on the target's two sides once a step has
// passed it. The search ends on a drop within the tolerance of the target or past the outer-loop
// limit; the first trial is always made. False when the case stops: no positive target, a trial
// that does not move the drop (MSG_OUTER_LOOP_LIMIT), or a callee.
bool search_element_flow(Core& c, FlowSearch& r, int64_t& IERFTL) {
    const UARINL& in = c.UARINL;
    const int64_t rows = c.QGBUND.NTURWQ;
    const double target = c.QDESGN.PDXDBQ;
    auto bundle_drop = [&](double flow, double& drop) {
        double row_drop = 0.0, velocity = 0.0;
        IERFTL = PXTUBE(c, flow, in.GHARIU, in.PSARIU, in.TTARIU, in.TTARIU, row_drop, velocity, 1, 1, 1, IERFTL);
        drop = row_drop * static_cast<double>(rows);
        return IERFTL == IERFTL_DONE;
    };
    if (!(target > 0.0)) {
        IERFTL = raise_message_as_stop(c, MSG_OUTER_LOOP_LIMIT);
        return false;
    }
    double& PDBNR2 = r.PDBNR2;
    if (!bundle_drop(FIRST_FLOW, PDBNR2)) return false;
    const double P_star = std::log10(target);
    double L1 = 0.0, P1 = std::log10(PDBNR2), L2 = 0.0, P2 = 0.0;
    int64_t& trials = c.DESIGN_MARCH_STATE.flow_trials;
    trials = 0;
    bool bracketed = false;
    double& flow = r.flow;
    flow = TRIAL_FACTOR * FIRST_FLOW, r.evaluated = FIRST_FLOW;
    double Lt = std::log10(flow);
    auto settled = [&] { return std::fabs(target - PDBNR2) / target <= TOLERANCE || trials > c.QCNTRL.IITOLQ; };
    while (trials == 0 || !settled()) {
        ++trials;
        if (!bundle_drop(flow, PDBNR2)) return false;
        r.evaluated = flow;
        const double Pt = std::log10(PDBNR2);
        double L_new = 0.0;
        const bool secant_on_lower = !bracketed || std::fabs(Pt - P1) >= std::fabs(P_star - P1);
        const double denominator = secant_on_lower ? Pt - P1 : P2 - Pt;
        if (denominator == 0.0 || !std::isfinite(Pt)) {
            IERFTL = raise_message_as_stop(c, MSG_OUTER_LOOP_LIMIT);
            return false;
        }
        if (!bracketed) {
            L_new = L1 + (Lt - L1) * (P_star - P1) / (Pt - P1);
            if (L_new >= Lt) {
                L1 = Lt, P1 = Pt;
            } else {
                L2 = Lt, P2 = Pt;
                bracketed = true;
            }
        } else if (secant_on_lower) {
            L_new = L1 + (Lt - L1) * (P_star - P1) / (Pt - P1);
            L2 = Lt, P2 = Pt;
        } else {
            L_new = L2 - (L2 - Lt) * (P2 - P_star) / (P2 - Pt);
            L1 = Lt, P1 = Pt;
        }
        Lt = L_new;
        flow = std::pow(10.0, L_new);
    }
    return true;
}

// The step geometry of tube type 1 that the coefficient forms read. Returns the correlation's
// layout code.
int64_t set_design_step_geometry(Core& c) {
    const QGTUBE& q = c.QGTUBE;
    const int64_t layout = correlation_layout(q.JLYTUQ, 1);
    STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    const double area = PI_DESIGN * q.DITUEQ(1) * q.ARRTBQ(1);
    ARFING(g) = q.ARRTFQ(1) * area;
    ARPRMG(g) = area - ARFING(g);
    RDFNHG(g) = q.RDFNHQ(1);
    ZDFNTG(g) = q.ZDFNTQ(1);
    DIFNRG(g) = q.DIFNRQ(1);
    DIFNTG(g) = q.DIFNTQ(1);
    ZDFNPG(g) = q.ZDFNPQ(1);
    ZDFNSG(g) = q.ZDFNSQ(1);
    DDFNWG(g) = q.DDFNWQ(1);
    set_DITUEG(g, q.DITUEQ(1));
    set_XDTUPG(g, q.XDTUPQ);
    set_YDTUPG(g, q.YDTUPQ);
    set_NTURWG(g, c.QGBUND.NTURWQ);
    ZDSTPG(g) = q.ZDTUSQ;
    ACBNEG(g) = q.ACBNEQ(1);
    set_JLYTUG(g, layout);
    return layout;
}

// The x-side coefficient by fin type at the flow evaluated last: plain and low-fin tubes from the
// base form (a low fin with its fin efficiency), the other fins from the finned-bank form at the
// fin's equivalent height and thickness.
void set_xside_coefficient(Core& c, const XsideInlet& p, double evaluated, int64_t layout) {
    const UARINL& in = c.UARINL;
    QGTUBE& q = c.QGTUBE;
    UDESGN& d = c.UDESGN;
    STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    const int64_t rows = c.QGBUND.NTURWQ;
    const double Pr = p.cp * p.mu / p.k;
    const int64_t fin_type = q.JTPFNQ(1);
    double m = 0.0;
    if (fin_type == FIN_TYPE_PLAIN || fin_type == FIN_TYPE_LOW_FIN) {
        XSIDE_BASE_HTC(ROW_FACTOR_FINNED, evaluated, q.ACBNSQ(1), Pr, Pr, q.DITUEQ(1), p.k, p.mu, layout, rows,
                       d.HTXDBU, m);
        if (fin_type == FIN_TYPE_LOW_FIN) {
            const double h0 = d.HTXDBU;
            double h = 0.0;
            XSIDE_FINNED_HTC_DESIGN(g, h, h0, evaluated, q.ACBNSQ(1), p.mu, p.k, Pr, layout, m);
            const double eta = FIN_EFFICIENCY(g, h, q.CNEXMQ(2));
            d.HTXDBU = FIN_EFFECTIVE_COEFFICIENT(c, h, eta, q.DITUEQ(1), h0);
        }
    } else {
        if (q.CNEXMQ(2) <= 1.0e-5)
            MATERIAL_PROPERTY(c, MATERIAL_CONDUCTIVITY, MATERIAL_UNITS_PURE_SI, q.JEXMTQ(2), in.TTARIU, q.CNEXMQ(2));
        double L_e = 0.0, t_e = 0.0, h = 0.0;
        XSIDE_FINNED_BANK_HTC(g, evaluated, q.ACBNSQ(1), p.rho, p.mu, p.cp, Pr, q.DITUEQ(1), layout, L_e, t_e,
                              in.TTARIU, in.TTARIU, q.CNEXMQ(2), h, m, finned_bank_fin_class(fin_type),
                              c.QCNTRL.JSWXSQ);
        const double height = RDFNHG(g), thickness = ZDFNTG(g);
        RDFNHG(g) = L_e;
        ZDFNTG(g) = t_e;
        const double eta = FIN_EFFICIENCY(g, h, q.CNEXMQ(2));
        // No floor in this branch: the finned coefficient stands as the correlation gives it.
        d.HTXDBU = FIN_EFFECTIVE_COEFFICIENT(c, h, eta, q.DITUEQ(1), 0.0);
        RDFNHG(g) = height;
        ZDFNTG(g) = thickness;
    }
}

// The search's trials, the face mass flux, the inlet density, the drop reached against the
// allowed one, and the coefficient, for the engineer following the design on the line printer.
void report_xside_design(Core& c, const XsideInlet& p, const FlowSearch& r) {
    const UDESGN& d = c.UDESGN;
    REPORT_PAGE_CONTROL(c, 4, 1, 0);
    if (c.QDVICE.MWOUTQ >= OUTPUT_FORM_LINE_PRINTER) {
        const int64_t unit = c.QDVICE.MLNPRQ;
        c.units.write_line(unit, "");
        c.units.write_line(unit, Line().X(1).A("S/R MDXPER - DESIGN RESULTS ").view());
        c.units.write_line(
            unit, Line().X(1).A("     IITDES     GXXDMU      GDARI     PDBNR2").A("     PDBNOR     HTXDBU").view());
        c.units.write_line(unit, Line()
                                     .X(1)
                                     .I(11, c.DESIGN_MARCH_STATE.flow_trials)
                                     .F(11, 4, d.GXXDMU)
                                     .F(11, 4, p.rho)
                                     .F(11, 4, r.PDBNR2)
                                     .F(11, 4, c.QDESGN.PDXDBQ)
                                     .F(11, 4, d.HTXDBU)
                                     .view());
    }
}

}  // namespace

// The tube-length march then takes the coefficient as given: the fixed coefficient of tube type 1.
void MDXPER(Core& c, int64_t& IERFTL) {
    XsideInlet inlet;
    if (inlet_properties_fail(c, inlet, IERFTL)) return;
    FlowSearch search;
    if (!search_element_flow(c, search, IERFTL)) return;
    c.UDESGN.GXXDMU = search.flow / (c.QGTUBE.YDTUPQ * c.QGTUBE.ZDTUSQ);
    const int64_t layout = set_design_step_geometry(c);
    set_xside_coefficient(c, inlet, search.evaluated, layout);
    c.QPBUND.JHIXSQ(1) = FIXED_COEFFICIENT;
    c.QPBUND.HTARFQ(3) = c.UDESGN.HTXDBU;
    report_xside_design(c, inlet, search);
}

}  // namespace wymo
