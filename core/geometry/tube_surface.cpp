#include "core/geometry/tube_surface.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/core.h"
#include "core/geometry/geometry_trace.h"
#include "core/geometry/tube_pitch.h"
#include "core/run/blocks_q.h"
#include "core/run/messages.h"

namespace wymo {

namespace {

constexpr double PI = 3.14159;
constexpr double PI_4 = 0.7853975;
constexpr double PI_2 = 1.570795;

// R1: fin pitch and the clear gap between fins.
void fin_pitch(double ZDFNF, double ZDFNT, double& ZDFNP, double& ZDFNS) {
    ZDFNP = 1.0 / ZDFNF;
    ZDFNS = ZDFNP - ZDFNT;
}

// R2: the smallest opening. In-line banks (layout 1 or 5) and single rows have no diagonal
// opening to compare.
double min_gap(double gt, double gd, int64_t JLYTU, int64_t JSCID) {
    const bool inline_bank = (JLYTU & ~int64_t{4}) == 1;
    return inline_bank || JSCID == 1 ? gt : std::min(gt, gd);
}

// R4: the depth of the type's rows, from the front of the fins (first type) or half a pitch
// before its first row, to the back of the fins (last type) or half a pitch after its last row.
double row_depth(int64_t NFNLP, int64_t NFNLR, int64_t NTURW, double XDTUP, double D) {
    const bool first = NFNLP == 0, last = NFNLR == NTURW;
    const double rows = static_cast<double>(NFNLR), previous = static_cast<double>(NFNLP);
    if (first && last) return (rows - 1.0) * XDTUP + D;
    if (first) return (rows - 0.5) * XDTUP + 0.5 * D;
    if (last) return (rows - previous - 0.5) * XDTUP + 0.5 * D;
    return (rows - previous) * XDTUP;
}

bool design_mode(const Core& c) {
    const int64_t m = c.QCNTRL.JOPTNQ;
    return m == 10 || m == 12 || m == 13;
}

// R5: Dh = 4 L Amin / A over the tubes of the type; the design modes take one tube per row.
double hydraulic_diameter(const Core& c, bool per_row_in_design, double XDBNL, double gmin, double A,
                          int64_t NTURM, int64_t NTUFN, int64_t NTURW) {
    if (per_row_in_design && design_mode(c)) return 4.0 * XDBNL * gmin / (A * static_cast<double>(NTURW));
    return 4.0 * XDBNL * gmin * static_cast<double>(NTURM) / (A * static_cast<double>(NTUFN));
}

// R7: the inside of a non-circular tube.
void tube_inside(double DMTUI, double DNTUI, int64_t JSHTU, double& ACTUS, double& DITUH) {
    ACTUS = noncircular_area(DMTUI, DNTUI, JSHTU);
    DITUH = 4.0 * ACTUS / noncircular_perimeter(DMTUI, DNTUI, JSHTU);
}

// The trace of a surface routine: heading, the inputs (one list, or reals and integers apart)
// and controls when the second switch is 1, the outputs always, IERFTL last among them.
void surface_trace(Core& c, const char* name, int64_t switch1, int64_t switch2, int64_t MONTR,
                   const TraceList& inputs, const TraceList* integer_inputs, const TraceList& controls,
                   TraceList outputs, int64_t IERFTL) {
    write_trace_heading(c, MONTR, name, switch1, switch2);
    if (switch2 == 1) {
        write_trace_section(c, MONTR, "INPUT DATA");
        write_trace_list(c, MONTR, inputs);
        if (integer_inputs) write_trace_list(c, MONTR, *integer_inputs);
        write_trace_section(c, MONTR, "CONTROL DATA");
        write_trace_list(c, MONTR, controls);
    }
    write_trace_section(c, MONTR, "OUTPUT DATA");
    write_trace_list(c, MONTR, outputs.add("IERFTL", IERFTL));
}

}  // namespace

double noncircular_area(double M, double m, int64_t JSHTU) {
    return JSHTU == 1 ? PI_4 * M * m : PI_4 * m * m + (M - m) * m;
}

double noncircular_perimeter(double M, double m, int64_t JSHTU) {
    if (JSHTU != 1) return PI * m + 2.0 * (M - m);
    const double a = M / 2.0, b = m / 2.0;
    const double q = (a - b) * (a - b) / ((a + b) * (a + b));
    return PI * (a + b) * (3.0 - std::sqrt(4.0 - q));
}

void stud_section(int64_t code, double W, double t, double& perimeter, double& area) {
    perimeter = 0.0;
    area = 0.0;
    switch (code) {
        case STUD_CIRCULAR:
            perimeter = PI * t;
            area = PI_4 * t * t;
            break;
        case STUD_RECTANGULAR:
            perimeter = 2.0 * (W + t);
            area = W * t;
            break;
        case STUD_ELLIPTICAL:
            perimeter = PI * std::sqrt(0.5 * (W * W + t * t));
            area = PI_4 * W * t;
            break;
        case STUD_LENTICULAR: {
            // Two arcs of radius R meet at the ends of the width W, the lens t thick. T is the
            // half-angle of each arc, sin T = (W/2)/R: a lens as thick as wide is a circle.
            const double M = W / t;
            const double R = 0.25 * t * (M * M + 1.0);
            const double T = std::atan2(W / 2.0, R - t / 2.0);
            perimeter = 4.0 * R * T;
            area = R * R * (2.0 * T - std::sin(2.0 * T));
            break;
        }
        case STUD_CHAMFERED:
            perimeter = 1.2 * W + 4.0 * std::sqrt(0.04 * W * W + 0.0625 * t * t);
            area = 0.8 * W * t;
            break;
        default:
            break;
    }
}

void IBNGFN(Core& c, double ARHTM, double DDTUP, double DIFNR, double DIFNT, double DITUE, int64_t NFNLP,
            int64_t NFNLR, int64_t NTUFN, int64_t NTURM, int64_t NTURW, double XDTUP, double YDTUP, double ZDFNF,
            double ZDFNT, double ZDTUS, double& ACBNE, double& ACBNS, double& ARRTB, double& ARRTF, double& DIBNH,
            double& RDFNH, double& XDBNL, double& ZDFNP, double& ZDFNS, int64_t JLYTU, int64_t switch1,
            int64_t switch2, int64_t JSCID, int64_t JTPBN, int64_t MONTR, int64_t IERFTL) {
    RDFNH = 0.5 * (DIFNT - DIFNR);
    fin_pitch(ZDFNF, ZDFNT, ZDFNP, ZDFNS);
    // The root with the fin metal spread over the fin pitch blocks the flow like a plain tube.
    const double De = DIFNR + 2.0 * ZDFNT * ZDFNF * RDFNH;
    const double gt = YDTUP - De, gd = 2.0 * (DDTUP - De);
    const double gmin = min_gap(gt, gd, JLYTU, JSCID);
    ACBNS = gmin * ZDTUS;
    ACBNE = gt * ZDTUS;
    // Both faces and the tip of every fin, then the bare root between the fins.
    const double Af = ARHTM * PI_2 * (DIFNT * DIFNT - DIFNR * DIFNR + 2.0 * DIFNT * ZDFNT) * ZDFNF;
    const double A = Af + PI * DIFNR * ZDFNS * ZDFNF;
    ARRTF = Af / A;
    ARRTB = A / (PI * DITUE);
    XDBNL = row_depth(NFNLP, NFNLR, NTURW, XDTUP, DIFNT);
    DIBNH = hydraulic_diameter(c, true, XDBNL, gmin, A, NTURM, NTUFN, NTURW);
    if (switch1 != 1) return;
    TraceList in;
    in.add("ARHTM", ARHTM).add("DDTUP", DDTUP).add("DIFNR", DIFNR).add("DIFNT", DIFNT).add("DITUE", DITUE);
    in.add("NFNLP", NFNLP).add("NFNLR", NFNLR).add("NTUFN", NTUFN).add("NTURM", NTURM).add("NTURW", NTURW);
    in.add("XDTUP", XDTUP).add("YDTUP", YDTUP).add("ZDFNF", ZDFNF).add("ZDFNT", ZDFNT).add("ZDTUS", ZDTUS);
    TraceList out;
    out.add("ACBNE", ACBNE).add("ACBNS", ACBNS).add("ARRTB", ARRTB).add("ARRTF", ARRTF).add("DIBNH", DIBNH);
    out.add("RDFNH", RDFNH).add("XDBNL", XDBNL).add("ZDFNP", ZDFNP).add("ZDFNS", ZDFNS);
    surface_trace(c, "IBNGFN", switch1, switch2, MONTR, in, nullptr,
                  TraceList().add("JLYTU", JLYTU).add("JSCID", JSCID).add("JTPBN", JTPBN).add("MONTR", MONTR), out,
                  IERFTL);
}

void IBNGSF(Core& c, double ARHTM, double DDFSL, double DDFSW, double DDTUP, double DIFNR, double DIFNT,
            double DITUE, int64_t NFNLP, int64_t NFNLR, int64_t NTUFN, int64_t NTURM, int64_t NTURW, double XDTUP,
            double YDTUP, double ZDFNF, double ZDFNT, double ZDTUS, double& ACBNE, double& ACBNS, double& ARRTB,
            double& ARRTF, double& DIBNH, double& RDFNH, double& XDBNL, double& ZDFNP, double& ZDFNS, int64_t JLYTU,
            int64_t switch1, int64_t switch2, int64_t JSCID, int64_t JTPBN, int64_t MONTR, int64_t IERFTL) {
    RDFNH = 0.5 * (DIFNT - DIFNR);
    fin_pitch(ZDFNF, ZDFNT, ZDFNP, ZDFNS);
    const double De = DIFNR + 2.0 * ZDFNT * ZDFNF * RDFNH;
    const double gt = YDTUP - De, gd = 2.0 * (DDTUP - De);
    const double gmin = min_gap(gt, gd, JLYTU, JSCID);
    ACBNS = gmin * ZDTUS;
    ACBNE = gt * ZDTUS;
    // The method's surface in inches and square feet per foot: segments above a solid band
    // 0.2 in high at the root, whose mean diameter is dr + 0.2 and whose two faces add 0.4 pi.
    const double w = DDFSW / 0.0254, dr = DIFNR / 0.0254, h = RDFNH / 0.0254, s = ZDFNS / 0.0254;
    const double t = ZDFNT / 0.0254, n = ZDFNF * 0.0254;
    const double S = (2.0 * h - 0.4) * (w + t) + w * t;
    const double Af = ARHTM * (PI * n * (dr + 0.2) * S / (12.0 * w) + 1.256636 * n * (dr + 0.2) / 12.0);
    double A = Af + PI * dr * s * n / 12.0;
    ARRTF = Af / A;
    A = 0.3048 * A;
    ARRTB = A / (PI * DITUE);
    XDBNL = row_depth(NFNLP, NFNLR, NTURW, XDTUP, DIFNT);
    DIBNH = hydraulic_diameter(c, true, XDBNL, gmin, A, NTURM, NTUFN, NTURW);
    if (switch1 != 1) return;
    TraceList in;
    in.add("ARHTM", ARHTM).add("DDFSL", DDFSL).add("DDFSW", DDFSW).add("DDTUP", DDTUP).add("DIFNR", DIFNR);
    in.add("DIFNT", DIFNT).add("DITUE", DITUE).add("NFNLP", NFNLP).add("NFNLR", NFNLR).add("NTUFN", NTUFN);
    in.add("NTURM", NTURM).add("NTURW", NTURW).add("XDTUP", XDTUP).add("YDTUP", YDTUP).add("ZDFNF", ZDFNF);
    in.add("ZDFNT", ZDFNT).add("ZDTUS", ZDTUS);
    TraceList out;
    out.add("ACBNE", ACBNE).add("ACBNS", ACBNS).add("ARRTB", ARRTB).add("ARRTF", ARRTF).add("DIBNH", DIBNH);
    out.add("RDFNH", RDFNH).add("XDBNL", XDBNL).add("ZDFNP", ZDFNP).add("ZDFNS", ZDFNS);
    surface_trace(c, "IBNGSF", switch1, switch2, MONTR, in, nullptr,
                  TraceList().add("JLYTU", JLYTU).add("JSCID", JSCID).add("JTPBN", JTPBN).add("MONTR", MONTR), out,
                  IERFTL);
}

void IBNGNC(Core& c, double ARHTM, double DDFNR, double DMFND, double DMTUE, double DMTUI, double DNFND,
            double DNTUE, double DNTUI, int64_t NFNLP, int64_t NFNLR, int64_t NTUFN, int64_t NTURM, int64_t NTURW,
            double XDTUP, double YDTUP, double ZDFNF, double ZDFNT, double ZDTUS, double& ACBNS, double& ACTUS,
            double& ARRTB, double& ARRTF, double& DIBNH, double& DITUH, double& RDFNH, double& XDBNL, double& ZDFNP,
            double& ZDFNS, int64_t JLYTU, int64_t switch1, int64_t switch2, int64_t JSCID, int64_t JSHTU,
            int64_t JTPBN, int64_t MONTR, int64_t IERFTL) {
    tube_inside(DMTUI, DNTUI, JSHTU, ACTUS, DITUH);
    const double Rmaj = DMTUE + 2.0 * DDFNR, Rmin = DNTUE + 2.0 * DDFNR;  // the fin root contour
    RDFNH = 0.25 * (DMFND - Rmaj + DNFND - Rmin);
    fin_pitch(ZDFNF, ZDFNT, ZDFNP, ZDFNS);
    const double f = 1.0 - ZDFNT * ZDFNF;  // open share of the tube length between the fins
    const double gt = (YDTUP - Rmin) * f;
    const double gd = 2.0 * (std::sqrt(std::pow(XDTUP - Rmaj + Rmin, 2) + std::pow(0.5 * YDTUP, 2)) - Rmin) * f;
    const double gmin = min_gap(gt, gd, JLYTU, JSCID);
    ACBNS = gmin * ZDTUS;
    double Af = JSHTU == 1 ? PI_2 * (DMFND * DNFND - Rmaj * Rmin)
                           : 2.0 * (noncircular_area(DMFND, DNFND, JSHTU) - noncircular_area(Rmaj, Rmin, JSHTU));
    const double Pf = noncircular_perimeter(DMFND, DNFND, JSHTU);
    Af = ARHTM * (Af + Pf * ZDFNT) * ZDFNF;
    const double A = Af + ZDFNF * noncircular_perimeter(Rmaj, Rmin, JSHTU) * ZDFNS;
    ARRTF = Af / A;
    ARRTB = A / noncircular_perimeter(DMTUE, DNTUE, JSHTU);
    XDBNL = row_depth(NFNLP, NFNLR, NTURW, XDTUP, DMFND);
    DIBNH = hydraulic_diameter(c, false, XDBNL, gmin, A, NTURM, NTUFN, NTURW);
    if (switch1 != 1) return;
    TraceList in, ints;
    in.add("ARHTM", ARHTM).add("DDFNR", DDFNR).add("DMFND", DMFND).add("DMTUE", DMTUE).add("DMTUI", DMTUI);
    in.add("DNFND", DNFND).add("DNTUE", DNTUE).add("DNTUI", DNTUI).add("XDTUP", XDTUP).add("YDTUP", YDTUP);
    in.add("ZDFNF", ZDFNF).add("ZDFNT", ZDFNT).add("ZDTUS", ZDTUS);
    ints.add("NFNLP", NFNLP).add("NFNLR", NFNLR).add("NTUFN", NTUFN).add("NTURM", NTURM).add("NTURW", NTURW);
    TraceList out;
    out.add("ACBNS", ACBNS).add("ACTUS", ACTUS).add("ARRTB", ARRTB).add("ARRTF", ARRTF).add("DIBNH", DIBNH);
    out.add("DITUH", DITUH).add("RDFNH", RDFNH).add("XDBNL", XDBNL).add("ZDFNP", ZDFNP).add("ZDFNS", ZDFNS);
    surface_trace(c, "IBNGNC", switch1, switch2, MONTR, in, &ints,
                  TraceList().add("JLYTU", JLYTU).add("JSCID", JSCID).add("JSHTU", JSHTU).add("JTPBN", JTPBN)
                      .add("MONTR", MONTR),
                  out, IERFTL);
}

void IBNGTP(Core& c, double ARHTM, double DDTUP, double DITUE, int64_t NFNLP, int64_t NFNLR, int64_t NTUFN,
            int64_t NTURM, int64_t NTURW, double XDFNL, double XDTUP, double YDTUP, double ZDFNF, double ZDFNT,
            double ZDTUS, double& ACBNS, double& ARRTB, double& ARRTF, double& DIBNH, double& DIFNT, double& RDFNH,
            double& XDBNL, double& ZDFNP, double& ZDFNS, int64_t JLYTU, int64_t switch1, int64_t switch2,
            int64_t JSCID, int64_t JTPBN, int64_t MONTR, int64_t IERFTL) {
    DIFNT = 2.0 * std::sqrt(XDTUP * YDTUP / PI);  // the disc with the plate area of one tube
    RDFNH = 0.5 * (DIFNT - DITUE);
    fin_pitch(ZDFNF, ZDFNT, ZDFNP, ZDFNS);
    const double f = 1.0 - ZDFNT * ZDFNF;
    const double gt = (YDTUP - DITUE) * f, gd = 2.0 * (DDTUP - DITUE) * f;
    const double gmin = min_gap(gt, gd, JLYTU, JSCID);
    ACBNS = gmin * ZDTUS;
    const double Af = ARHTM * PI_2 * (DIFNT * DIFNT - DITUE * DITUE) * ZDFNF;  // the two faces only
    const double A = Af + PI * DITUE * ZDFNS * ZDFNF;
    ARRTF = Af / A;
    ARRTB = A / (PI * DITUE);
    XDBNL = static_cast<double>(NFNLR - NFNLP) * XDTUP;
    DIBNH = hydraulic_diameter(c, true, XDBNL, gmin, A, NTURM, NTUFN, NTURW);
    if (switch1 != 1) return;
    TraceList in;
    in.add("ARHTM", ARHTM).add("DDTUP", DDTUP).add("DITUE", DITUE).add("NFNLP", NFNLP).add("NFNLR", NFNLR);
    in.add("NTUFN", NTUFN).add("NTURM", NTURM).add("NTURW", NTURW).add("XDFNL", XDFNL).add("XDTUP", XDTUP);
    in.add("YDTUP", YDTUP).add("ZDFNF", ZDFNF).add("ZDFNT", ZDFNT).add("ZDTUS", ZDTUS);
    TraceList out;
    out.add("ACBNS", ACBNS).add("ARRTB", ARRTB).add("ARRTF", ARRTF).add("DIBNH", DIBNH).add("DIFNT", DIFNT);
    out.add("RDFNH", RDFNH).add("XDBNL", XDBNL).add("ZDFNP", ZDFNP).add("ZDFNS", ZDFNS);
    surface_trace(c, "IBNGTP", switch1, switch2, MONTR, in, nullptr,
                  TraceList().add("JLYTU", JLYTU).add("JSCID", JSCID).add("JTPBN", JTPBN).add("MONTR", MONTR), out,
                  IERFTL);
}

void NONCIRCULAR_PLATE_FIN_GEOMETRY(Core& c, double ARHTM, double DDTUP, double DMTUE, double DMTUI, double DNTUE,
                                    double DNTUI, int64_t NFNLP, int64_t NFNLR, int64_t NTUFN, int64_t NTURM,
                                    int64_t NTURW, double XDFNL, double XDTUP, double YDTUP, double ZDFNF,
                                    double ZDFNT, double ZDTUS, double& ACBNS, double& ACTUS, double& ARRTB,
                                    double& ARRTF, double& DIBNH, double& DITUH, double& XDBNL, double& ZDFNP,
                                    double& ZDFNS, int64_t JLYTU, int64_t switch1, int64_t switch2, int64_t JSCID,
                                    int64_t JSHTU, int64_t JTPBN, int64_t MONTR, int64_t IERFTL) {
    tube_inside(DMTUI, DNTUI, JSHTU, ACTUS, DITUH);
    fin_pitch(ZDFNF, ZDFNT, ZDFNP, ZDFNS);
    const double f = 1.0 - ZDFNT * ZDFNF;
    const double gt = (YDTUP - DNTUE) * f;
    // Rows closer than the flat length of the tubes overlap along the flow: the diagonal opening
    // is then what half a transverse pitch leaves beside the tube.
    const double gd = XDTUP > DMTUE - DNTUE
                          ? 2.0 * (std::sqrt(std::pow(XDTUP - DMTUE + DNTUE, 2) + std::pow(0.5 * YDTUP, 2)) - DNTUE) * f
                          : 2.0 * (0.5 * YDTUP - DNTUE) * f;
    const double gmin = min_gap(gt, gd, JLYTU, JSCID);
    ACBNS = gmin * ZDTUS;
    const double Af = ARHTM * 2.0 * (XDTUP * YDTUP - noncircular_area(DMTUE, DNTUE, JSHTU)) * ZDFNF;
    const double Po = noncircular_perimeter(DMTUE, DNTUE, JSHTU);
    const double A = Af + ZDFNF * Po * ZDFNS;
    ARRTF = Af / A;
    ARRTB = A / Po;
    XDBNL = static_cast<double>(NFNLR - NFNLP) * XDTUP;
    DIBNH = hydraulic_diameter(c, true, XDBNL, gmin, A, NTURM, NTUFN, NTURW);
    if (switch1 != 1) return;
    TraceList in, ints;
    in.add("ARHTM", ARHTM).add("DDTUP", DDTUP).add("DMTUE", DMTUE).add("DMTUI", DMTUI).add("DNTUE", DNTUE);
    in.add("DNTUI", DNTUI).add("XDFNL", XDFNL).add("XDTUP", XDTUP).add("YDTUP", YDTUP).add("ZDFNF", ZDFNF);
    in.add("ZDFNT", ZDFNT).add("ZDTUS", ZDTUS);
    ints.add("NFNLP", NFNLP).add("NFNLR", NFNLR).add("NTUFN", NTUFN).add("NTURM", NTURM).add("NTURW", NTURW);
    TraceList out;
    out.add("ACBNS", ACBNS).add("ACTUS", ACTUS).add("ARRTB", ARRTB).add("ARRTF", ARRTF).add("DIBNH", DIBNH);
    out.add("DITUH", DITUH).add("XDBNL", XDBNL).add("ZDFNP", ZDFNP).add("ZDFNS", ZDFNS);
    // Its trace carries the heading of the round-tube plate-fin routine, as the reports expect.
    surface_trace(c, "IBNGTP", switch1, switch2, MONTR, in, &ints,
                  TraceList().add("JLYTU", JLYTU).add("JSCID", JSCID).add("JSHTU", JSHTU).add("JTPBN", JTPBN)
                      .add("MONTR", MONTR),
                  out, IERFTL);
}

void IBNGPT(Core& c, double DDTUP, double DITUE, int64_t NFNLP, int64_t NFNLR, int64_t NTUFN, int64_t NTURM,
            int64_t NTURW, double XDTUP, double YDTUP, double ZDTUS, double& ACBNS, double& DIBNH, double& XDBNL,
            int64_t JLYTU, int64_t switch1, int64_t switch2, int64_t JSCID, int64_t JTPBN, int64_t MONTR,
            int64_t IERFTL) {
    const double gt = YDTUP - DITUE, gd = 2.0 * (DDTUP - DITUE);
    const double gmin = min_gap(gt, gd, JLYTU, JSCID);
    ACBNS = gmin * ZDTUS;
    XDBNL = row_depth(NFNLP, NFNLR, NTURW, XDTUP, DITUE);
    DIBNH = hydraulic_diameter(c, true, XDBNL, gmin, PI * DITUE, NTURM, NTUFN, NTURW);
    if (switch1 != 1) return;
    TraceList in;
    in.add("DDTUP", DDTUP).add("DITUE", DITUE).add("NFNLP", NFNLP).add("NFNLR", NFNLR).add("NTUFN", NTUFN);
    in.add("NTURM", NTURM).add("NTURW", NTURW).add("XDTUP", XDTUP).add("YDTUP", YDTUP).add("ZDTUS", ZDTUS);
    surface_trace(c, "IBNGPT", switch1, switch2, MONTR, in, nullptr,
                  TraceList().add("JLYTU", JLYTU).add("JSCID", JSCID).add("JTPBN", JTPBN).add("MONTR", MONTR),
                  TraceList().add("ACBNS", ACBNS).add("DIBNH", DIBNH).add("XDBNL", XDBNL), IERFTL);
}

void IBNGST(Core& c, double ARHTM, double DDFNW, double DDTUP, double DIFNT, double DITUE, int64_t NFNCR,
            int64_t NFNLP, int64_t NFNLR, int64_t NTUFN, int64_t NTURM, int64_t NTURW, double XDTUP, double YDTUP,
            double ZDFNF, double ZDFNT, double ZDTUS, double& ACBNS, double& ACFNS, double& ARRTB, double& ARRTF,
            double& DDFNP, double& DIBNH, double& RDFNH, double& XDBNL, double& ZDFNP, double& ZDFNS, int64_t JLYTU,
            int64_t switch1, int64_t switch2, int64_t JSCID, int64_t JTPBN, int64_t JTPFN, int64_t MONTR,
            int64_t IERFTL) {
    if (JTPFN < STUD_CIRCULAR || JTPFN > STUD_CHAMFERED) return;
    RDFNH = 0.5 * (DIFNT - DITUE);
    fin_pitch(ZDFNF, ZDFNT, ZDFNP, ZDFNS);
    const double De = DITUE + 2.0 * ZDFNT * ZDFNF * RDFNH;
    const double gt = YDTUP - De, gd = 2.0 * (DDTUP - De);
    const double gmin = min_gap(gt, gd, JLYTU, JSCID);
    ACBNS = gmin * ZDTUS;
    stud_section(JTPFN, DDFNW, ZDFNT, DDFNP, ACFNS);
    const double studs = static_cast<double>(NFNCR) * ZDFNF;
    const double Af = ARHTM * (DDFNP * RDFNH + ACFNS) * studs;  // sides and tip of every stud
    const double A = PI * DITUE + DDFNP * RDFNH * studs;        // the whole tube and the stud sides
    ARRTF = Af / A;
    ARRTB = A / (PI * DITUE);
    XDBNL = row_depth(NFNLP, NFNLR, NTURW, XDTUP, DIFNT);
    DIBNH = hydraulic_diameter(c, true, XDBNL, gmin, A, NTURM, NTUFN, NTURW);
    if (switch1 != 1) return;
    TraceList in;
    in.add("ARHTM", ARHTM).add("DDFNW", DDFNW).add("DDTUP", DDTUP).add("DIFNT", DIFNT).add("DITUE", DITUE);
    in.add("NFNCR", NFNCR).add("NFNLP", NFNLP).add("NFNLR", NFNLR).add("NTUFN", NTUFN).add("NTURM", NTURM);
    in.add("NTURW", NTURW).add("XDTUP", XDTUP).add("YDTUP", YDTUP).add("ZDFNF", ZDFNF).add("ZDFNT", ZDFNT);
    in.add("ZDTUS", ZDTUS);
    TraceList out;
    out.add("ACBNS", ACBNS).add("ACFNS", ACFNS).add("ARRTB", ARRTB).add("ARRTF", ARRTF).add("DDFNP", DDFNP);
    out.add("DIBNH", DIBNH).add("RDFNH", RDFNH).add("XDBNL", XDBNL).add("ZDFNP", ZDFNP).add("ZDFNS", ZDFNS);
    surface_trace(c, "IBNGST", switch1, switch2, MONTR, in, nullptr,
                  TraceList().add("JLYTU", JLYTU).add("JSCID", JSCID).add("JTPBN", JTPBN).add("JTPFN", JTPFN)
                      .add("MONTR", MONTR),
                  out, IERFTL);
}

void IBNDLE(Core& c, double ARHTM, double DDFNR, double DDFNW, double DDFSL, double DDFSW, double DIFNR, double DITUE,
            double DMFND, double DMTUE, double DMTUI, double DNFND, double DNTUE, double DNTUI, int64_t NFNCR,
            int64_t NFNLP, int64_t NFNLR, int64_t NTUBN, int64_t NTUFN, int64_t NTURW, double& XDFNL, double YDTUP,
            double ZDFNF, double ZDFNT, double ZDTUS, double& ANLYT, double& DIFNT, double& XDTUP, double& ACBNE,
            double& ACBNS, double& ACFNS, double& ACTUS, double& ARRTB, double& ARRTF, double& DDFNP, double& DDTUP,
            double& DIBNH, double& DITUH, int64_t& JLYTU, int64_t NTURM, double& RDFNH, double& XDBNL,
            double& ZDFNP, double& ZDFNS, int64_t IFNT, int64_t switch1, int64_t switch2, int64_t JSCID,
            int64_t JSHTU, int64_t JSWXS, int64_t JTPBN, int64_t JTPFN, int64_t MONTR, int64_t& IERFTL) {
    IBNGPP(c, DIFNR, DITUE, YDTUP, ANLYT, XDTUP, DDTUP, JLYTU, switch1, switch2, JSHTU, JTPBN, JTPFN, MONTR, IERFTL);
    if (IERFTL != 1) {
        // Plain tubes: their routine leaves the ratios at these.
        ARRTB = 1.0;
        ARRTF = 0.0;
        const bool round = JSHTU == 0;
        if (JTPFN <= 6 || JTPFN == 9 || JTPFN == 10) {
            if (!round)
                IBNGNC(c, ARHTM, DDFNR, DMFND, DMTUE, DMTUI, DNFND, DNTUE, DNTUI, NFNLP, NFNLR, NTUFN, NTURM, NTURW,
                       XDTUP, YDTUP, ZDFNF, ZDFNT, ZDTUS, ACBNS, ACTUS, ARRTB, ARRTF, DIBNH, DITUH, RDFNH, XDBNL,
                       ZDFNP, ZDFNS, JLYTU, switch1, switch2, JSCID, JSHTU, JTPBN, MONTR, IERFTL);
            else if (JSWXS == 3 && JTPFN == FIN_SERRATED)
                IBNGSF(c, ARHTM, DDFSL, DDFSW, DDTUP, DIFNR, DIFNT, DITUE, NFNLP, NFNLR, NTUFN, NTURM, NTURW, XDTUP,
                       YDTUP, ZDFNF, ZDFNT, ZDTUS, ACBNE, ACBNS, ARRTB, ARRTF, DIBNH, RDFNH, XDBNL, ZDFNP, ZDFNS,
                       JLYTU, switch1, switch2, JSCID, JTPBN, MONTR, IERFTL);
            else
                IBNGFN(c, ARHTM, DDTUP, DIFNR, DIFNT, DITUE, NFNLP, NFNLR, NTUFN, NTURM, NTURW, XDTUP, YDTUP, ZDFNF,
                       ZDFNT, ZDTUS, ACBNE, ACBNS, ARRTB, ARRTF, DIBNH, RDFNH, XDBNL, ZDFNP, ZDFNS, JLYTU, switch1,
                       switch2, JSCID, JTPBN, MONTR, IERFTL);
        } else if (JTPFN == FIN_PLATE) {
            // The plates must reach over the type's rows: a missing length becomes that depth
            // with a note, a length short of 90 % of it that depth with 3029 counted.
            const double L = static_cast<double>(NFNLR - NFNLP) * XDTUP;
            if (!is_given(XDFNL)) {
                XDFNL = L;
                CHECK_COUNTERS own{};
                CheckEntry note{.severity = 3, .code = 101, .record = IFNT};
                note.values[0] = XDFNL;
                note.kinds[0] = 12;
                ADD_CHECK_MESSAGE(c, note, own);
            } else if (XDFNL < 0.9 * L) {
                IERFTL = keep_stop_flag(
                    IERFTL, raise_message(c, 3029, {{1, XDFNL, UK_SMALL_LENGTH}, {2, L, UK_SMALL_LENGTH}}, {{1, IFNT}},
                                          MessageLayout{5, c.QCNTRL.JUNOPQ}));
                XDFNL = L;
            }
            if (!round)
                NONCIRCULAR_PLATE_FIN_GEOMETRY(c, ARHTM, DDTUP, DMTUE, DMTUI, DNTUE, DNTUI, NFNLP, NFNLR, NTUFN, NTURM,
                                               NTURW, XDFNL, XDTUP, YDTUP, ZDFNF, ZDFNT, ZDTUS, ACBNS, ACTUS, ARRTB,
                                               ARRTF, DIBNH, DITUH, XDBNL, ZDFNP, ZDFNS, JLYTU, switch1, switch2,
                                               JSCID, JSHTU, JTPBN, MONTR, IERFTL);
            else
                IBNGTP(c, ARHTM, DDTUP, DITUE, NFNLP, NFNLR, NTUFN, NTURM, NTURW, XDFNL, XDTUP, YDTUP, ZDFNF, ZDFNT,
                       ZDTUS, ACBNS, ARRTB, ARRTF, DIBNH, DIFNT, RDFNH, XDBNL, ZDFNP, ZDFNS, JLYTU, switch1, switch2,
                       JSCID, JTPBN, MONTR, IERFTL);
        } else if (!round) {
            // Plain and studded tubes come only round.
            IERFTL = keep_stop_flag(IERFTL, raise_message(c, 3054));
        } else if (JTPFN == FIN_PLAIN) {
            IBNGPT(c, DDTUP, DITUE, NFNLP, NFNLR, NTUFN, NTURM, NTURW, XDTUP, YDTUP, ZDTUS, ACBNS, DIBNH, XDBNL, JLYTU,
                   switch1, switch2, JSCID, JTPBN, MONTR, IERFTL);
        } else {
            IBNGST(c, ARHTM, DDFNW, DDTUP, DIFNT, DITUE, NFNCR, NFNLP, NFNLR, NTUFN, NTURM, NTURW, XDTUP, YDTUP, ZDFNF,
                   ZDFNT, ZDTUS, ACBNS, ACFNS, ARRTB, ARRTF, DDFNP, DIBNH, RDFNH, XDBNL, ZDFNP, ZDFNS, JLYTU, switch1,
                   switch2, JSCID, JTPBN, JTPFN, MONTR, IERFTL);
        }
    }

    if (switch1 == 1) {
        write_trace_heading(c, MONTR, "IBNDLE", switch1, switch2);
        if (switch2 == 1) {
            write_trace_section(c, MONTR, "INPUT DATA");
            TraceList in;
            in.add("ARHTM", ARHTM).add("DDFNR", DDFNR).add("DDFNW", DDFNW).add("DDFSL", DDFSL).add("DDFSW", DDFSW);
            in.add("DIFNR", DIFNR).add("DITUE", DITUE).add("DMFND", DMFND).add("DMTUE", DMTUE).add("DMTUI", DMTUI);
            in.add("DNFND", DNFND).add("DNTUE", DNTUE).add("DNTUI", DNTUI).add("NFNCR", NFNCR).add("NFNLP", NFNLP);
            in.add("NFNLR", NFNLR).add("NTUBN", NTUBN).add("NTUFN", NTUFN).add("NTURW", NTURW).add("XDFNL", XDFNL);
            in.add("YDTUP", YDTUP).add("ZDFNF", ZDFNF).add("ZDFNT", ZDFNT).add("ZDTUS", ZDTUS);
            write_trace_list(c, MONTR, in);
            write_trace_section(c, MONTR, "CONTROL DATA");
            write_trace_list(c, MONTR, TraceList().add("IFNT", IFNT).add("JSCID", JSCID).add("JSHTU", JSHTU)
                                           .add("JSWXS", JSWXS).add("JTPBN", JTPBN).add("JTPFN", JTPFN)
                                           .add("MONTR", MONTR));
            write_trace_list(c, MONTR, TraceList().add("IERFTL", IERFTL));
        }
        write_trace_section(c, MONTR, "INPUT/OUTPUT DATA");
        write_trace_list(c, MONTR,
                         TraceList().add("ANLYT", ANLYT).add("DIFNT", DIFNT).add("DITUH", DITUH).add("XDTUP", XDTUP));
        write_trace_section(c, MONTR, "OUTPUT DATA");
        TraceList out;
        out.add("ACBNS", ACBNS).add("ACFNS", ACFNS).add("ACTUS", ACTUS).add("ARRTB", ARRTB).add("ARRTF", ARRTF);
        out.add("DDFNP", DDFNP).add("DDTUP", DDTUP).add("DIBNH", DIBNH).add("JLYTU", JLYTU).add("NTURM", NTURM);
        out.add("RDFNH", RDFNH).add("XDBNL", XDBNL).add("ZDFNP", ZDFNP).add("ZDFNS", ZDFNS);
        write_trace_list(c, MONTR, out);
    }

    // The openings between the tubes have closed. The action word decides: a stop, or counted
    // with the flag as it was.
    if (ACBNS < 0.0 && raise_message(c, 3072) == 1) IERFTL = 1;
}

}  // namespace wymo
