/*
 * Returns the x-side pressure drop across one tube row for a trial flow. PXTUBE gathers the row's
 * geometry, turns the element's mass flow into section, gap and face fluxes, and takes the gas
 * density and viscosity from the humid-air routine. It then uses the user's pressure-drop data if
 * the row's tube type has them, and otherwise picks a correlation by tube shape, fin type and
 * method word. The user's data end up as two points of drop against face flux, written back into
 * the shared QPBUND block, and a log-log line through them gives the drop. Stops travel through
 * the IERFTL status, and a user's multiplier is applied last.
 */
#include "core/heat_transfer/xside_dp_element.h"

#include <cmath>

#include "core/core.h"
#include "core/heat_transfer/friction_factors.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/heat_transfer/step_trace.h"
#include "core/heat_transfer/xside_dp_banks.h"
#include "core/properties/state/air_water.h"
#include "core/run/blocks_q.h"
#include "data/code_words.h"
#include "core/run/messages.h"

namespace wymo {

namespace {

constexpr int64_t SWITCH_ON = 1;
constexpr int64_t MONITOR_XSIDE_DP = 5;

// The element's geometry, clean or fouled.
struct Element {
    // Both initialisations in element_geometry fill these by position, so a change of order here
    // must be made in both lists there.
    double A, D_h, d_r, d_f, d_o, h_f, s_f, t_f;
};

// The clean values are indexed by tube type, with the section of row 0 taken from its own entry.
// The fouled values are indexed by row and replace all eight dimensions together, so the two sets
// are never mixed.
Element element_geometry(const Core& c, int64_t t, int64_t row) {
    const QGTUBE& q = c.QGTUBE;
    Element e{row == 0 ? q.ACBNSQ(0) : q.ACBNSQ(t), c.QGBUND.DIBNHQ(t), q.DIFNRQ(t), q.DIFNTQ(t), q.DITUEQ(t),
              q.RDFNHQ(t), q.ZDFNSQ(t), q.ZDFNTQ(t)};
    const QXFOUL& x = c.QXFOUL;
    if (x.DDAF1Q > 1.0e-5 || x.DDAF2Q > 1.0e-5) {
        // The fouled arrays are read from row 1 on; row 0 borrows the entries of row 1.
        const int64_t r = row == 0 ? 1 : row;
        e = {x.ACAFSQ(r), x.DIAFHQ(r), x.DIAFRQ(r), x.DIAFTQ(r), x.DIAFEQ(r), x.RDAFHQ(r), x.ZDAFSQ(r), x.ZDAFTQ(r)};
    }
    return e;
}

// The rows that carry one tube fewer: even rows (row 0 among them) of bundle type 4, odd rows of 5.
double flow_factor(const Core& c, int64_t row) {
    // The caller multiplies the element's flow by this factor. With NTURMQ = 20, row 2 of type 4
    // gets 19/20 = 0.95 and row 3 gets 1.
    const int64_t type = c.QGBUND.JTPBNQ;
    const bool even = row % 2 == 0;
    if ((type == 4 && even) || (type == 5 && !even)) {
        const double n = static_cast<double>(c.QGBUND.NTURMQ);
        return (n - 1.0) / n;
    }
    return 1.0;
}

// Straight line in log10 coordinates, which also serves outside the two points. All arguments must
// be above 0 and x_1 must differ from x_2. Through (1, 10) and (100, 1000) at x = 10 it gives 3 -
// 2 * (2 - 1) / 2 = 2, that is 100.
double loglog_line(double x_1, double x_2, double x, double y_1, double y_2) {
    const double ly_1 = std::log10(y_1), ly_2 = std::log10(y_2);
    return std::pow(10.0, ly_2 - (ly_2 - ly_1) * (std::log10(x_2) - std::log10(x)) /
                                     (std::log10(x_2) - std::log10(x_1)));
}

// The user's pressure-drop data of tube type t: the derived points, written back, then the line
// at the face flux.
void user_data_drop(Core& c, int64_t t, double G_face, double rho, double mu, double& PDBNR, int64_t& IERFTL) {
    QPBUND& p = c.QPBUND;
    const QGTUBE& q = c.QGTUBE;
    // Kinds 2 and 3 give a coefficient on G^2 / rho, with and without the factor one half; any
    // other kind gives the drop itself. Form 2 is a power law, coefficient times flow to an
    // exponent. Flow kind 2 builds the Reynolds number on DITUEQ, kind 3 on the hydraulic
    // diameter.
    const int64_t kind = p.JPIXSQ(t), form = p.JMIXSQ(t), flow = p.JFIXSQ(t);
    // The same flow passes both areas, so face flux = section flux * this ratio: at 0.5, a section
    // flux of 8 is a face flux of 4.
    const double section_per_face = q.ACBNSQ(t) / c.QGBUND.ACBNFQ;
    if (form == 2) {
        if (flow == 1) {
            // The points lie a decade either side of the current flux, so they move with every
            // trial flow: a flux of 3 gives 0.3 and 30. A power law is straight in log-log
            // coordinates, so the line through them returns the law itself.
            p.GXAR1Q(t) = 0.1 * G_face;
            p.GXAR2Q(t) = 10.0 * G_face;
        } else {
            // These are Reynolds numbers, fixed whatever the flow; a flow outside them is served
            // by continuing the line.
            p.FPXS1Q(t) = 1000.0;
            p.FPXS2Q(t) = 2.0e6;
        }
    }
    // Section fluxes of the two points: from the Reynolds numbers for flow kinds 2 and 3, from
    // the face fluxes for flow kind 1.
    double G_1 = 0.0, G_2 = 0.0;
    if (flow == 2 || flow == 3) {
        const double d = flow == 2 ? q.DITUEQ(t) : c.QGBUND.DIBNHQ(t);
        // G = Re * mu / d with the viscosity of this call, so the same Reynolds numbers give new
        // fluxes when the gas temperature changes. Re 10000, mu 2e-5 and d 0.025 give 8. The face
        // fluxes must be stored here, before the laws and the curve below read them.
        G_1 = p.FPXS1Q(t) * mu / d;
        G_2 = p.FPXS2Q(t) * mu / d;
        p.GXAR1Q(t) = G_1 * section_per_face;
        p.GXAR2Q(t) = G_2 * section_per_face;
    } else {
        G_1 = p.GXAR1Q(t) / section_per_face;
        G_2 = p.GXAR2Q(t) / section_per_face;
    }
    if (kind == 2 || kind == 3) {
        // Only an equation fills the two coefficients; with two-point data they are the user's own
        // and stay as they are.
        if (form == 2) {
            // The law's flow parameter: the face flux for flow kind 1, else the Reynolds number.
            const double x_1 = flow == 1 ? p.GXAR1Q(t) : p.FPXS1Q(t);
            const double x_2 = flow == 1 ? p.GXAR2Q(t) : p.FPXS2Q(t);
            p.PPXS1Q(t) = p.PPXSCQ(t) * std::pow(x_1, p.PPXSEQ(t));
            p.PPXS2Q(t) = p.PPXSCQ(t) * std::pow(x_2, p.PPXSEQ(t));
        }
        const double half = kind == 2 ? 0.5 : 1.0;
        // The section flux belongs here, not the face flux. A coefficient of 0.4 at G = 8 and rho
        // = 1.2 gives 0.4 * 0.5 * 64 / 1.2 = 10.7 Pa for kind 2 and twice that for kind 3.
        p.PDAR1Q(t) = p.PPXS1Q(t) * half * G_1 * G_1 / rho;
        p.PDAR2Q(t) = p.PPXS2Q(t) * half * G_2 * G_2 / rho;
    } else if (form == 2) {
        // Here the law yields the drop directly, with the face flux as its variable even when the
        // range was set by Reynolds numbers. Two-point data of this kind need no step: their drops
        // are already in place.
        p.PDAR1Q(t) = p.PPXSCQ(t) * std::pow(p.GXAR1Q(t), p.PPXSEQ(t));
        p.PDAR2Q(t) = p.PPXSCQ(t) * std::pow(p.GXAR2Q(t), p.PPXSEQ(t));
    }
    XSIDE_DP_USER_CURVE(c, p.GXAR1Q(t), p.GXAR2Q(t), G_face, p.PDAR1Q(t), p.PDAR2Q(t), PDBNR, form, IERFTL);
}

// Status 1 to 3 picks the message by position in OUTSIDE and replaces IERFTL with what raising it
// returns; any other status leaves IERFTL alone.
void euler_status_message(Core& c, int64_t status, double value, const FArray<double, 2>& limits, int64_t& IERFTL) {
    if (status < 1 || status > 3) return;
    constexpr int64_t OUTSIDE[3] = {MSG_PLAIN_DROP_TRANSVERSE_PITCH_RATIO, MSG_PLAIN_DROP_LONGITUDINAL_PITCH_RATIO,
                                    MSG_PLAIN_DROP_RE_RANGE};
    const int64_t number = OUTSIDE[status - 1];
    IERFTL = raise_message(c, number, {{1, value, UK_NONE}, {2, limits(1), UK_NONE}, {3, limits(2), UK_NONE}}, {},
                           MessageLayout{3, c.QCNTRL.JUNOPQ});
}

}  // namespace

void XSIDE_DP_USER_CURVE(Core& c, double x_1, double x_2, double x, double y_1, double y_2, double& PDBNR,
                         int64_t form, int64_t& IERFTL) {
    int64_t flag = 0;
    // The flag comes back as 1 below the first point, 2 above the second and 0 between them.
    LOGLOG_TWO_POINT_INTERP(x_1, x_2, x, y_1, y_2, flag, PDBNR, IERFTL);
    const MessageLayout layout{4, c.QCNTRL.JUNIT(1)};
    // Every form but the equation reads the data as two points (the input check lets no other form
    // through): the interpolation stops beyond them, and the stop is named, never silent.
    if (form != 2 && flag == 1)
        IERFTL = raise_message(c, MSG_USER_DROP_BELOW_FIRST_POINT, {{1, x, UK_MASS_FLUX}, {2, x_1, UK_MASS_FLUX}}, {},
                               layout);
    if (form != 2 && flag == 2)
        IERFTL = raise_message(c, MSG_USER_DROP_ABOVE_SECOND_POINT, {{1, x, UK_MASS_FLUX}, {2, x_2, UK_MASS_FLUX}}, {},
                               layout);
    if (form == 2) {
        // An equation is a law, not two measurements: beyond the derived points it continues.
        if (flag != 0) PDBNR = loglog_line(x_1, x_2, x, y_1, y_2);
        // Replaces whatever status the interpolation left, so an equation does not stop the case
        // for lying outside its derived points.
        IERFTL = 2;
    }
}

// IERFTL comes in by value, so the updated status reaches the caller only as the return value.
// When it comes in as a stop, PDBNR and VUARS keep what the caller had in them.
int64_t PXTUBE(Core& c, double GFARSP, double GHARM, double PSARL, double TTARM, double TTARW, double& PDBNR,
               double& VUARS, int64_t KTUSP, int64_t KTUGM, int64_t KTURW, int64_t IERFTL) {
    const int64_t unit = c.QDVICE.MONTRQ;
    const bool trace = c.QMONTR.JMNTRQ(MONITOR_XSIDE_DP) == SWITCH_ON;
    if (trace) {
        step_trace_heading(c, unit, "PXTUBE", TRACE_INPUT);
        step_trace_group(c, unit, {{"GFARSP", GFARSP}, {"GHARM", GHARM}, {"PSARL", PSARL}, {"TTARM", TTARM}});
    }
    const QGTUBE& q = c.QGTUBE;
    const QCNTRL& k = c.QCNTRL;
    const int64_t t = tube_type_of_row(c, KTURW);
    const Element e = element_geometry(c, t, KTURW);
    const double phi = flow_factor(c, KTURW);
    const double W = phi * GFARSP;
    const double G = W / e.A;
    // The user's curves are drawn against the flux on the face area, the correlations mostly
    // against the flux in the free-flow section; both come from the same reduced flow W.
    const double G_face = W / c.QGBUND.ACBNFQ;
    const int64_t fin = q.JTPFNQ(t);
    // The gap flux of round tubes; flat tubes have no gap area of their own, and their narrowest
    // section lies in the plane of the tube centres, so their free-flow flux stands for it.
    double G_E = 0.0;
    if (q.JSHTUQ == TUBE_SHAPE_ROUND && (is_high_fin_type(fin) || fin == FIN_TYPE_SERRATED || fin == FIN_TYPE_LOW_FIN))
        G_E = W / q.ACBNEQ(t);
    if (q.JSHTUQ == TUBE_SHAPE_FLAT_OVAL) G_E = G;

    double rho = 0, mu = 0, mu_w = 0, scratch = 0, rho_w = 0;
    // Two look-ups at one humidity and pressure: the gas temperature gives rho and mu for every
    // form, the wall temperature gives mu_w, which only the plain-tube bank form reads. Outputs
    // that are not needed all land in scratch.
    HUMID_AIR_PROPERTIES(c, GHARM, PSARL, TTARM, rho, scratch, scratch, scratch, mu, scratch, scratch, scratch,
                         k.JPHARQ);
    HUMID_AIR_PROPERTIES(c, GHARM, PSARL, TTARW, rho_w, scratch, scratch, scratch, mu_w, scratch, scratch, scratch,
                         k.JPHARQ);

    // Writes PDBNR, VUARS and IERFTL through its captures. It returns false only for the Mach
    // stop; other stops show in IERFTL alone, so the caller has to test both.
    auto compute = [&]() {
        PDBNR = 0.0;
        // Velocity G / rho over sound speed sqrt(1.4 * P / rho), with one rho cancelled. G = 10 at
        // 101325 Pa and rho = 1.2 gives 10 / 412.6 = 0.024.
        const double Ma = G / std::sqrt(1.4 * PSARL * rho);
        if (Ma > 0.9 && !is_design_mode(k.JOPTNQ)) {
            IERFTL = raise_message(c, k.JOPTNQ == MODE_XSIDE_FLOW ? MSG_MACH_ABOVE_0_9_XSIDE_FLOW : MSG_MACH_ABOVE_0_9,
                                   {{1, Ma, UK_NONE}}, {}, MessageLayout{1, k.JUNOPQ});
            return false;
        }
        const QPBUND& p = c.QPBUND;
        if (KTURW == 0) {
            // No steam coil stands in front: no drop of its own.
            if (c.QFANHW.JSCIDQ != 1) return true;
            // The coil has its own section and hydraulic diameter at index 0, while the fin type
            // and the remaining dimensions are those of the tube type found for the row.
            const double G_0 = W / q.ACBNSQ(0);
            const double D_h0 = c.QGBUND.DIBNHQ(0);
            const double Re_0 = G_0 * D_h0 / mu;
            // Only data of kind 1, direct drops, serve the coil, and they are read from tube type
            // 1; with kinds 2 and 3 a correlation is used.
            if (p.JPIXSQ(1) == 1) {
                XSIDE_DP_USER_CURVE(c, p.GXAR1Q(1), p.GXAR2Q(1), G_face, p.PDAR1Q(1), p.PDAR2Q(1), PDBNR, p.JMIXSQ(1),
                                    IERFTL);
            } else if (fin < FIN_TYPE_TUBE_IN_PLATE) {
                // The method word has no say for the coil: high fins and serrated fins take the
                // P.F.R. forms whatever it is.
                XSIDE_DP_PFR_HIGH_FIN(c, D_h0, rho, G_0, Re_0, PDBNR, IERFTL);
            } else if (fin == FIN_TYPE_TUBE_IN_PLATE) {
                XSIDE_DP_FIN_TYPE7(c, D_h0, rho, G_0, Re_0, PDBNR, IERFTL);
            } else if (fin == FIN_TYPE_PLAIN) {
                XSIDE_DP_PLAIN_TUBES_ESDU(c, e.d_o, rho, G_face, G_face * e.d_o / mu, PDBNR, IERFTL);
            } else if (fin == FIN_TYPE_SERRATED) {
                XSIDE_DP_PFR_FIN_TYPE9(c, D_h0, rho, G_0, Re_0, PDBNR, IERFTL);
            } else if (fin == FIN_TYPE_LOW_FIN) {
                XSIDE_DP_LOW_FIN(c, e.d_r, e.d_f, rho, G_0, e.h_f, G_0 * e.d_r / mu, e.s_f, PDBNR, IERFTL);
            } else {
                XSIDE_DP_FIN_TYPE_ABOVE10(c, D_h0, rho, G_0, Re_0, PDBNR, fin);
            }
            VUARS = G_0 / rho;
            return true;
        }

        const int64_t method = k.JSWXSQ;
        const XsideDropForm form = xside_method(method).drop;
        const double Re_h = G * e.D_h / mu;
        // The order matters: user data win over every correlation, and the elliptical shape is
        // settled before the fin type is looked at.
        if (p.JPIXSQ(t) >= 1) {
            user_data_drop(c, t, G_face, rho, mu, PDBNR, IERFTL);
        } else if (q.JSHTUQ == TUBE_SHAPE_ELLIPTICAL) {
            // Depends on the velocity alone: 3 m/s gives 1.255 * 3^1.685 = 8.0 Pa.
            PDBNR = 1.255 * std::pow(G / rho, 1.685);
        } else if (is_high_fin_type(fin)) {
            if (form == XsideDropForm::maker) {
                XSIDE_DP_FIN_GEOMETRY_METHOD(c, e.d_o, e.d_r, e.d_f, c.QGBUND.NTURMQ, c.QGBUND.NTURWQ, q.XDTUPQ,
                                             q.YDTUPQ, q.ZDFNFQ(t), e.t_f, q.ZDTUEQ, W, rho, mu, TTARM, method, PDBNR,
                                             e.A);
            } else if (form == XsideDropForm::escoa) {
                // This form works on the gap flux with the Reynolds number on the root diameter,
                // not on G and the hydraulic diameter as the P.F.R. form does.
                XSIDE_DP_ESCOA(c, e.d_r, rho, G_E, G_E * e.d_r / mu, PDBNR, t, IERFTL);
            } else {
                // Method 1 and every word without a pressure-drop method of its own take the
                // P.F.R. form, as the x-side heat transfer does.
                XSIDE_DP_PFR_HIGH_FIN(c, e.D_h, rho, G, Re_h, PDBNR, IERFTL);
            }
        } else if (fin == FIN_TYPE_TUBE_IN_PLATE) {
            XSIDE_DP_FIN_TYPE7(c, e.D_h, rho, G, Re_h, PDBNR, IERFTL);
        } else if (fin == FIN_TYPE_PLAIN) {
            int64_t status = 0;
            double value = 0.0;
            FArray<double, 2> limits{};
            const int64_t rows = c.QGBUND.NTURWQ;
            XSIDE_DP_PLAIN_TUBES_EULER(W, e.A, e.d_o, q.YDTUPQ, q.XDTUPQ, rows, mu, mu_w, rho, c.QGBUND.JTPBNQ,
                                       k.JSTHTQ, PDBNR, status, value, limits);
            euler_status_message(c, status, value, limits, IERFTL);
            // The bank form returns the drop of all rows, while this routine answers for one: 120
            // Pa over 4 rows becomes 30.
            PDBNR /= static_cast<double>(rows);
        } else if (fin == FIN_TYPE_SERRATED) {
            if (form == XsideDropForm::escoa) {
                XSIDE_DP_ESCOA(c, e.d_r, rho, G_E, G_E * e.d_r / mu, PDBNR, t, IERFTL);
            } else {
                XSIDE_DP_PFR_FIN_TYPE9(c, e.D_h, rho, G, Re_h, PDBNR, IERFTL);
            }
        } else if (fin == FIN_TYPE_LOW_FIN) {
            XSIDE_DP_LOW_FIN(c, e.d_r, e.d_f, rho, G, e.h_f, G * e.d_r / mu, e.s_f, PDBNR, IERFTL);
        } else {
            XSIDE_DP_FIN_TYPE_ABOVE10(c, e.D_h, rho, G, Re_h, PDBNR, fin);
        }
        VUARS = G / rho;
        return true;
    };

    // The tests run left to right, so a stopped call never computes and a stop raised inside
    // compute leaves the drop unscaled. A multiplier of 1e-20 or less counts as not given; 1.1
    // turns 30 Pa into 33.
    if (IERFTL != IERFTL_STOP && compute() && IERFTL != IERFTL_STOP && c.QPBUND.PDXSCQ > 1.0e-20) PDBNR *= c.QPBUND.PDXSCQ;

    // Traced after a stop as well, so the output shows the status that ended the case.
    if (trace) {
        step_trace_heading(c, unit, "PXTUBE", "OUTPUT TRACE");
        step_trace_group(c, unit, {{"KTUSP", KTUSP}, {"KTUGM", KTUGM}, {"KTURW", KTURW}, {"PDBNR", PDBNR},
                                   {"IERFTL", IERFTL}});
    }
    return IERFTL;
}

}  // namespace wymo
