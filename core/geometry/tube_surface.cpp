/*
 * Works out, for the tubes of one type in a bank, the openings left for the flow, the outside
 * surface per unit tube length, the share the fins have in it, the depth of the rows and the
 * hydraulic diameter. IBNDLE is the way in: it calls IBNGPP for pitches and layout, then picks one
 * surface routine by fin type, tube shape and, for serrated fins, the x-side method. Results
 * return through output members of a const argument block, so those members have to be references.
 * IBNDLE reads them again for its own trace and for the closing check on the opening.
 */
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
#include "data/code_words.h"

namespace wymo {

namespace {

// PI_4 and PI_2 are exact fractions of this same rounded value. Giving one of them more digits
// alone would break identities the formulas rest on, such as a non-circular tube with equal axes
// coming out as a circle.
constexpr double PI = 3.14159;
constexpr int64_t CHECK_GEOMETRY_DEFAULT_TAKEN = 101;  // a missing plate length took the rows' depth
constexpr double PI_4 = 0.7853975;
constexpr double PI_2 = 1.570795;

// R1: fin pitch and the clear gap between fins.
void fin_pitch(double ZDFNF, double ZDFNT, double& ZDFNP, double& ZDFNS) {
    // ZDFNF is a count of fins per unit tube length and must not be zero. With 400 fins per metre,
    // each 0.0004 thick, the pitch is 0.0025 and the clear gap 0.0021.
    ZDFNP = 1.0 / ZDFNF;
    ZDFNS = ZDFNP - ZDFNT;
}

// R2: the smallest opening. In-line banks (layout 1 or 5) and single rows have no diagonal
// opening to compare.
double min_gap(double gt, double gd, int64_t JLYTU, int64_t JSCID) {
    // Clearing the bit worth 4 turns layout 5 into 1 and 7 into 3, so one comparison finds both
    // in-line codes.
    const bool inline_bank = (JLYTU & ~int64_t{4}) == 1;
    // With gt 0.035 and gd 0.030 a staggered bank gives 0.030, an in-line one 0.035. A negative
    // opening is passed on unclipped, because the closing check in IBNDLE recognises closed tubes
    // by that sign.
    return inline_bank || JSCID == 1 ? gt : std::min(gt, gd);
}

// The openings of round tubes carrying fins or studs: the root with the fin metal spread over the
// fin pitch blocks the flow like a plain tube. The gap across the flow and the least gap.
struct FinnedGaps {
    // Both are widths per tube, which the callers turn into areas with ZDTUS; least is at most
    // across.
    double across, least;
};
// Takes the root diameter as an argument so that fins on a root (DIFNR) and studs straight on the
// tube (DITUE) share one formula.
FinnedGaps finned_gaps(double root, double RDFNH, double ZDFNT, double ZDFNF, double YDTUP, double DDTUP, int64_t JLYTU,
                       int64_t JSCID) {
    // The metal of both sides, 2 t h per fin times the fins per unit length, becomes an added
    // width. A root of 0.025 with fins 0.0125 high, 0.0004 thick and 400 per metre gives 0.025 +
    // 0.004 = 0.029.
    const double De = root + 2.0 * ZDFNT * ZDFNF * RDFNH;
    // The stream through one gap across the flow splits into two diagonal gaps, so the diagonal
    // counts twice before the two are compared.
    const double gt = YDTUP - De, gd = 2.0 * (DDTUP - De);
    return {gt, min_gap(gt, gd, JLYTU, JSCID)};
}

// R4: the depth of the type's rows, from the front of the fins (first type) or half a pitch
// before its first row, to the back of the fins (last type) or half a pitch after its last row.
double row_depth(int64_t NFNLP, int64_t NFNLR, int64_t NTURW, double XDTUP, double D) {
    // NFNLP is the last row before this type and NFNLR the type's own last row, both counted from
    // the front of the bank. The four cases are cut so that the depths of successive types add up
    // to the whole bank: six rows at pitch 0.1 with D 0.05, split after rows 2 and 4, give 0.175 +
    // 0.2 + 0.175 = 0.55, the same as the single-type case.
    const bool first = NFNLP == 0, last = NFNLR == NTURW;
    const double rows = static_cast<double>(NFNLR), previous = static_cast<double>(NFNLP);
    if (first && last) return (rows - 1.0) * XDTUP + D;
    if (first) return (rows - 0.5) * XDTUP + 0.5 * D;
    if (last) return (rows - previous - 0.5) * XDTUP + 0.5 * D;
    // A type with neighbours on both sides owns half a pitch beyond its first and last rows, which
    // makes whole pitches and leaves D out.
    return (rows - previous) * XDTUP;
}

// Mode 11 is not among these and takes the ordinary tube counts.
bool design_mode(const Core& c) {
    const int64_t m = c.QCNTRL.JOPTNQ;
    return m == 10 || m == 12 || m == 13;
}

// R5: Dh = 4 L Amin / A over the tubes of the type; the design modes take one tube per row.
double hydraulic_diameter(const Core& c, bool per_row_in_design, double XDBNL, double gmin, double A,
                          int64_t NTURM, int64_t NTUFN, int64_t NTURW) {
    // One tube in each of NTURW rows replaces the ratio NTURM / NTUFN. Both forms agree when NTUFN
    // is NTURM times NTURW, as with 10 tubes in each of 6 rows, where 10/60 equals 1/6.
    if (per_row_in_design && design_mode(c)) return 4.0 * XDBNL * gmin / (A * static_cast<double>(NTURW));
    // A and gmin are both per unit tube length, so the tube length cancels and must not be
    // multiplied in. Depth 0.55, gap 0.05, surface 0.157, NTURM 10 and NTUFN 60 give 1.1 / 9.42,
    // about 0.117.
    return 4.0 * XDBNL * gmin * static_cast<double>(NTURM) / (A * static_cast<double>(NTUFN));
}

// R7: the inside of a non-circular tube.
void tube_inside(double DMTUI, double DNTUI, int64_t JSHTU, double& ACTUS, double& DITUH) {
    // The area has to be set first because the next line reads it back. For equal axes the second
    // result falls back to the plain diameter.
    ACTUS = noncircular_area(DMTUI, DNTUI, JSHTU);
    DITUH = 4.0 * ACTUS / noncircular_perimeter(DMTUI, DNTUI, JSHTU);
}

// The trace of a surface routine: heading, the inputs (one list, or reals and integers apart)
// and controls when the second switch is 1, the outputs always, IERFTL last among them.
void surface_trace(Core& c, const char* name, int64_t switch1, int64_t switch2, int64_t MONTR,
                   const TraceList& inputs, const TraceList* integer_inputs, const TraceList& controls,
                   TraceList outputs, int64_t IERFTL) {
    // Writes without testing the first switch itself; the surface routines return beforehand
    // unless it is 1.
    write_trace_heading(c, MONTR, name, switch1, switch2);
    if (switch2 == 1) {
        write_trace_section(c, MONTR, "INPUT DATA");
        write_trace_list(c, MONTR, inputs);
        if (integer_inputs) write_trace_list(c, MONTR, *integer_inputs);
        write_trace_section(c, MONTR, "CONTROL DATA");
        write_trace_list(c, MONTR, controls);
    }
    write_trace_section(c, MONTR, "OUTPUT DATA");
    // The list is taken by value, so adding IERFTL changes this copy and not the caller's list.
    write_trace_list(c, MONTR, outputs.add("IERFTL", IERFTL));
}

}  // namespace

// Any shape code other than elliptical is taken as flat-sided: a circle of the short axis m cut in
// two, with a rectangle (M - m) by m between the halves. Axes 0.05 and 0.02 give 0.000785 as an
// ellipse and 0.000914 flat-sided. M must be the long axis.
double noncircular_area(double M, double m, int64_t JSHTU) {
    return JSHTU == TUBE_SHAPE_ELLIPTICAL ? PI_4 * M * m : PI_4 * m * m + (M - m) * m;
}

// Same split of shapes as the area: two half circles and two flats, or an ellipse by approximation
// since it has no closed formula.
double noncircular_perimeter(double M, double m, int64_t JSHTU) {
    if (JSHTU != TUBE_SHAPE_ELLIPTICAL) return PI * m + 2.0 * (M - m);
    const double a = M / 2.0, b = m / 2.0;
    // Runs from 0 for a circle to 1 for an ellipse squeezed flat, which keeps the root below
    // between 3 and 4. Both axes at zero would divide zero by zero.
    const double q = (a - b) * (a - b) / ((a + b) * (a + b));
    // Axes 0.05 and 0.02 give q = 0.184 and a perimeter of about 0.115. With q = 0 the bracket is
    // 1 and the circle comes out.
    return PI * (a + b) * (3.0 - std::sqrt(4.0 - q));
}

// W is the width of the stud section and t its thickness; the circular stud takes its diameter
// from t and ignores W.
void stud_section(int64_t code, double W, double t, double& perimeter, double& area) {
    // Zeroed first so that a code outside the switch yields an empty section and not whatever the
    // caller's variables held.
    perimeter = 0.0;
    area = 0.0;
    switch (code) {
        case FIN_TYPE_STUD_CIRCULAR:
            perimeter = PI * t;
            area = PI_4 * t * t;
            break;
        case FIN_TYPE_STUD_RECTANGULAR:
            perimeter = 2.0 * (W + t);
            area = W * t;
            break;
        case FIN_TYPE_STUD_ELLIPTICAL:
            // A circle whose diameter is the root mean square of the two axes, a simpler
            // approximation than the one used for elliptical tubes; W equal to t gives the exact
            // circle.
            perimeter = PI * std::sqrt(0.5 * (W * W + t * t));
            area = PI_4 * W * t;
            break;
        case FIN_TYPE_STUD_LENTICULAR: {
            // Two arcs of radius R meet at the ends of the width W, the lens t thick. T is the
            // half-angle of each arc, sin T = (W/2)/R: a lens as thick as wide is a circle.
            const double M = W / t;
            // Radius of an arc with chord W and rise t/2, that is (W * W + t * t) / (4 t). W 0.02
            // and t 0.01 give M = 2 and R = 0.0125.
            const double R = 0.25 * t * (M * M + 1.0);
            // R - t/2 turns negative once the lens is thicker than wide; atan2 then still gives
            // the right angle above 90 degrees, which an arcsine would not.
            const double T = std::atan2(W / 2.0, R - t / 2.0);
            // Two arcs of angle 2T each. For W 0.02 and t 0.01, T is 0.927 and the perimeter about
            // 0.0464.
            perimeter = 4.0 * R * T;
            // Two circular segments back to back, about 0.00014 in the same example.
            area = R * R * (2.0 * T - std::sin(2.0 * T));
            break;
        }
        case FIN_TYPE_STUD_CHAMFERED:
            perimeter = 1.2 * W + 4.0 * std::sqrt(0.04 * W * W + 0.0625 * t * t);
            area = 0.8 * W * t;
            break;
        default:
            break;
    }
}

// Solid round fins, and also serrated ones when the x-side method is not ESCOA. Surfaces are per
// unit tube length, and ARHTM scales the fin part alone, never the bare root.
void IBNGFN(Core& c, const FinnedTubeSurfaceArgs& a, int64_t IERFTL) {
    a.RDFNH = 0.5 * (a.DIFNT - a.DIFNR);
    fin_pitch(a.ZDFNF, a.ZDFNT, a.ZDFNP, a.ZDFNS);
    const FinnedGaps g = finned_gaps(a.DIFNR, a.RDFNH, a.ZDFNT, a.ZDFNF, a.YDTUP, a.DDTUP, a.JLYTU, a.JSCID);
    a.ACBNS = g.least * a.ZDTUS;
    a.ACBNE = g.across * a.ZDTUS;
    // Both faces and the tip of every fin, then the bare root between the fins.
    const double Af = a.ARHTM * PI_2 * (a.DIFNT * a.DIFNT - a.DIFNR * a.DIFNR + 2.0 * a.DIFNT * a.ZDFNT) * a.ZDFNF;
    // With DIFNT 0.05, DIFNR 0.025, fins 0.0004 thick, 400 per metre and ARHTM 1, the fins give
    // 1.203 and the root 0.066, so A is 1.269. The fin share is then 0.948 and the ratio to a bare
    // tube of 0.025 about 16.2.
    const double A = Af + PI * a.DIFNR * a.ZDFNS * a.ZDFNF;
    a.ARRTF = Af / A;
    a.ARRTB = A / (PI * a.DITUE);
    a.XDBNL = row_depth(a.NFNLP, a.NFNLR, a.NTURW, a.XDTUP, a.DIFNT);
    a.DIBNH = hydraulic_diameter(c, true, a.XDBNL, g.least, A, a.NTURM, a.NTUFN, a.NTURW);
    if (a.switch1 != 1) return;
    TraceList in;
    in.add("ARHTM", a.ARHTM).add("DDTUP", a.DDTUP).add("DIFNR", a.DIFNR).add("DIFNT", a.DIFNT).add("DITUE", a.DITUE);
    in.add("NFNLP", a.NFNLP).add("NFNLR", a.NFNLR).add("NTUFN", a.NTUFN).add("NTURM", a.NTURM).add("NTURW", a.NTURW);
    in.add("XDTUP", a.XDTUP).add("YDTUP", a.YDTUP).add("ZDFNF", a.ZDFNF).add("ZDFNT", a.ZDFNT).add("ZDTUS", a.ZDTUS);
    TraceList out;
    out.add("ACBNE", a.ACBNE).add("ACBNS", a.ACBNS).add("ARRTB", a.ARRTB).add("ARRTF", a.ARRTF).add("DIBNH", a.DIBNH);
    out.add("RDFNH", a.RDFNH).add("XDBNL", a.XDBNL).add("ZDFNP", a.ZDFNP).add("ZDFNS", a.ZDFNS);
    surface_trace(c, "IBNGFN", a.switch1, a.switch2, a.MONTR, in, nullptr,
                  TraceList().add("JLYTU", a.JLYTU).add("JSCID", a.JSCID).add("JTPBN", a.JTPBN).add("MONTR", a.MONTR),
                  out, IERFTL);
}

// Openings, depth and hydraulic diameter follow the solid-fin routine in metres; only the surface
// is worked in inches and feet, because the constants 0.2, 0.4 and 1.256636 belong to those units.
void IBNGSF(Core& c, const SerratedFinSurfaceArgs& a, int64_t IERFTL) {
    a.RDFNH = 0.5 * (a.DIFNT - a.DIFNR);
    fin_pitch(a.ZDFNF, a.ZDFNT, a.ZDFNP, a.ZDFNS);
    const FinnedGaps g = finned_gaps(a.DIFNR, a.RDFNH, a.ZDFNT, a.ZDFNF, a.YDTUP, a.DDTUP, a.JLYTU, a.JSCID);
    a.ACBNS = g.least * a.ZDTUS;
    a.ACBNE = g.across * a.ZDTUS;
    // The method's surface in inches and square feet per foot: segments above a solid band
    // 0.2 in high at the root, whose mean diameter is dr + 0.2 and whose two faces add 0.4 pi.
    const double w = a.DDFSW / 0.0254, dr = a.DIFNR / 0.0254, h = a.RDFNH / 0.0254, s = a.ZDFNS / 0.0254;
    // A count per metre becomes a count per inch by multiplying, where the lengths above divide:
    // 400 per metre is 10.16 per inch.
    const double t = a.ZDFNT / 0.0254, n = a.ZDFNF * 0.0254;
    // Surface of one segment above the band: two faces of width w and two side edges of thickness
    // t, each h - 0.2 high, plus the tip w by t.
    const double S = (2.0 * h - 0.4) * (w + t) + w * t;
    // PI * (dr + 0.2) / w is the number of segments around one fin. Dividing by 12 turns square
    // inches per inch of tube into square feet per foot.
    const double Af = a.ARHTM * (PI * n * (dr + 0.2) * S / (12.0 * w) + 1.256636 * n * (dr + 0.2) / 12.0);
    double A = Af + PI * dr * s * n / 12.0;
    // Taken while Af and A are still in the same unit. Once A is converted below, Af is not, and
    // the ratio would be wrong.
    a.ARRTF = Af / A;
    // Square feet per foot to square metres per metre, needed because DITUE and the depth below
    // are in metres.
    A = 0.3048 * A;
    a.ARRTB = A / (PI * a.DITUE);
    a.XDBNL = row_depth(a.NFNLP, a.NFNLR, a.NTURW, a.XDTUP, a.DIFNT);
    a.DIBNH = hydraulic_diameter(c, true, a.XDBNL, g.least, A, a.NTURM, a.NTUFN, a.NTURW);
    if (a.switch1 != 1) return;
    TraceList in;
    in.add("ARHTM", a.ARHTM).add("DDFSL", a.DDFSL).add("DDFSW", a.DDFSW).add("DDTUP", a.DDTUP).add("DIFNR", a.DIFNR);
    in.add("DIFNT", a.DIFNT).add("DITUE", a.DITUE).add("NFNLP", a.NFNLP).add("NFNLR", a.NFNLR).add("NTUFN", a.NTUFN);
    in.add("NTURM", a.NTURM).add("NTURW", a.NTURW).add("XDTUP", a.XDTUP).add("YDTUP", a.YDTUP).add("ZDFNF", a.ZDFNF);
    in.add("ZDFNT", a.ZDFNT).add("ZDTUS", a.ZDTUS);
    TraceList out;
    out.add("ACBNE", a.ACBNE).add("ACBNS", a.ACBNS).add("ARRTB", a.ARRTB).add("ARRTF", a.ARRTF).add("DIBNH", a.DIBNH);
    out.add("RDFNH", a.RDFNH).add("XDBNL", a.XDBNL).add("ZDFNP", a.ZDFNP).add("ZDFNS", a.ZDFNS);
    surface_trace(c, "IBNGSF", a.switch1, a.switch2, a.MONTR, in, nullptr,
                  TraceList().add("JLYTU", a.JLYTU).add("JSCID", a.JSCID).add("JTPBN", a.JTPBN).add("MONTR", a.MONTR),
                  out, IERFTL);
}

// Fins on elliptical or flat-sided tubes. The long axis M lies along the flow and the short one
// faces it, so the openings use the short axis and the row depth the long one. ACBNE is not set
// here.
void IBNGNC(Core& c, const NoncircularFinSurfaceArgs& a, int64_t IERFTL) {
    tube_inside(a.DMTUI, a.DNTUI, a.JSHTU, a.ACTUS, a.DITUH);
    const double Rmaj = a.DMTUE + 2.0 * a.DDFNR, Rmin = a.DNTUE + 2.0 * a.DDFNR;  // the fin root contour
    // Mean of the fin heights at the two axes: 0.08 over 0.05 and 0.04 over 0.02 give heights of
    // 0.015 and 0.010, hence 0.0125.
    a.RDFNH = 0.25 * (a.DMFND - Rmaj + a.DNFND - Rmin);
    fin_pitch(a.ZDFNF, a.ZDFNT, a.ZDFNP, a.ZDFNS);
    const double f = 1.0 - a.ZDFNT * a.ZDFNF;  // open share of the tube length between the fins
    const double gt = (a.YDTUP - Rmin) * f;
    // XDTUP - Rmaj + Rmin is the distance along the flow between the centres of the facing rounded
    // ends of neighbouring rows. The diagonal runs between those centres and loses one short axis.
    const double gd = 2.0 * (std::sqrt(std::pow(a.XDTUP - Rmaj + Rmin, 2) + std::pow(0.5 * a.YDTUP, 2)) - Rmin) * f;
    const double gmin = min_gap(gt, gd, a.JLYTU, a.JSCID);
    a.ACBNS = gmin * a.ZDTUS;
    // Two faces of a single fin; the tip and the number of fins come in further down. Both
    // branches subtract the root contour from the fin outline.
    double Af = a.JSHTU == TUBE_SHAPE_ELLIPTICAL
                    ? PI_2 * (a.DMFND * a.DNFND - Rmaj * Rmin)
                    : 2.0 * (noncircular_area(a.DMFND, a.DNFND, a.JSHTU) - noncircular_area(Rmaj, Rmin, a.JSHTU));
    const double Pf = noncircular_perimeter(a.DMFND, a.DNFND, a.JSHTU);
    Af = a.ARHTM * (Af + Pf * a.ZDFNT) * a.ZDFNF;
    const double A = Af + a.ZDFNF * noncircular_perimeter(Rmaj, Rmin, a.JSHTU) * a.ZDFNS;
    a.ARRTF = Af / A;
    // Compared with the bare tube, not the root contour, so DDFNR raises this ratio.
    a.ARRTB = A / noncircular_perimeter(a.DMTUE, a.DNTUE, a.JSHTU);
    a.XDBNL = row_depth(a.NFNLP, a.NFNLR, a.NTURW, a.XDTUP, a.DMFND);
    // Unlike the other routines this one passes false, so design modes also use the given tube
    // counts.
    a.DIBNH = hydraulic_diameter(c, false, a.XDBNL, gmin, A, a.NTURM, a.NTUFN, a.NTURW);
    if (a.switch1 != 1) return;
    TraceList in, ints;
    in.add("ARHTM", a.ARHTM).add("DDFNR", a.DDFNR).add("DMFND", a.DMFND).add("DMTUE", a.DMTUE).add("DMTUI", a.DMTUI);
    in.add("DNFND", a.DNFND).add("DNTUE", a.DNTUE).add("DNTUI", a.DNTUI).add("XDTUP", a.XDTUP).add("YDTUP", a.YDTUP);
    in.add("ZDFNF", a.ZDFNF).add("ZDFNT", a.ZDFNT).add("ZDTUS", a.ZDTUS);
    ints.add("NFNLP", a.NFNLP).add("NFNLR", a.NFNLR).add("NTUFN", a.NTUFN).add("NTURM", a.NTURM).add("NTURW", a.NTURW);
    TraceList out;
    out.add("ACBNS", a.ACBNS).add("ACTUS", a.ACTUS).add("ARRTB", a.ARRTB).add("ARRTF", a.ARRTF).add("DIBNH", a.DIBNH);
    out.add("DITUH", a.DITUH).add("RDFNH", a.RDFNH).add("XDBNL", a.XDBNL).add("ZDFNP", a.ZDFNP).add("ZDFNS", a.ZDFNS);
    surface_trace(c, "IBNGNC", a.switch1, a.switch2, a.MONTR, in, &ints,
                  TraceList().add("JLYTU", a.JLYTU).add("JSCID", a.JSCID).add("JSHTU", a.JSHTU).add("JTPBN", a.JTPBN)
                      .add("MONTR", a.MONTR),
                  out, IERFTL);
}

// Each tube is given an equal share of the plate, treated as a round fin of the same area. DIFNT
// is therefore overwritten here, whatever the caller had in it.
void IBNGTP(Core& c, const PlateFinSurfaceArgs& a, int64_t IERFTL) {
    a.DIFNT = 2.0 * std::sqrt(a.XDTUP * a.YDTUP / PI);  // the disc with the plate area of one tube
    // Pitches of 0.06 and 0.05 make a disc of 0.0618; on a tube of 0.025 the equivalent fin is
    // 0.0184 high.
    a.RDFNH = 0.5 * (a.DIFNT - a.DITUE);
    fin_pitch(a.ZDFNF, a.ZDFNT, a.ZDFNP, a.ZDFNS);
    const double f = 1.0 - a.ZDFNT * a.ZDFNF;
    const double gt = (a.YDTUP - a.DITUE) * f, gd = 2.0 * (a.DDTUP - a.DITUE) * f;
    const double gmin = min_gap(gt, gd, a.JLYTU, a.JSCID);
    a.ACBNS = gmin * a.ZDTUS;
    const double Af = a.ARHTM * PI_2 * (a.DIFNT * a.DIFNT - a.DITUE * a.DITUE) * a.ZDFNF;  // the two faces only
    const double A = Af + PI * a.DITUE * a.ZDFNS * a.ZDFNF;
    a.ARRTF = Af / A;
    a.ARRTB = A / (PI * a.DITUE);
    // Plates reach half a pitch beyond the outer rows, so every row counts a whole pitch and no
    // end case is needed: four rows at 0.06 give 0.24.
    a.XDBNL = static_cast<double>(a.NFNLR - a.NFNLP) * a.XDTUP;
    a.DIBNH = hydraulic_diameter(c, true, a.XDBNL, gmin, A, a.NTURM, a.NTUFN, a.NTURW);
    if (a.switch1 != 1) return;
    TraceList in;
    in.add("ARHTM", a.ARHTM).add("DDTUP", a.DDTUP).add("DITUE", a.DITUE).add("NFNLP", a.NFNLP).add("NFNLR", a.NFNLR);
    in.add("NTUFN", a.NTUFN).add("NTURM", a.NTURM).add("NTURW", a.NTURW).add("XDFNL", a.XDFNL).add("XDTUP", a.XDTUP);
    in.add("YDTUP", a.YDTUP).add("ZDFNF", a.ZDFNF).add("ZDFNT", a.ZDFNT).add("ZDTUS", a.ZDTUS);
    TraceList out;
    out.add("ACBNS", a.ACBNS).add("ARRTB", a.ARRTB).add("ARRTF", a.ARRTF).add("DIBNH", a.DIBNH).add("DIFNT", a.DIFNT);
    out.add("RDFNH", a.RDFNH).add("XDBNL", a.XDBNL).add("ZDFNP", a.ZDFNP).add("ZDFNS", a.ZDFNS);
    surface_trace(c, "IBNGTP", a.switch1, a.switch2, a.MONTR, in, nullptr,
                  TraceList().add("JLYTU", a.JLYTU).add("JSCID", a.JSCID).add("JTPBN", a.JTPBN).add("MONTR", a.MONTR),
                  out, IERFTL);
}

// Works on the true plate rectangle, with no equivalent disc, so RDFNH and DIFNT are not set here.
void NONCIRCULAR_PLATE_FIN_GEOMETRY(Core& c, const NoncircularPlateFinSurfaceArgs& a, int64_t IERFTL) {
    tube_inside(a.DMTUI, a.DNTUI, a.JSHTU, a.ACTUS, a.DITUH);
    fin_pitch(a.ZDFNF, a.ZDFNT, a.ZDFNP, a.ZDFNS);
    const double f = 1.0 - a.ZDFNT * a.ZDFNF;
    const double gt = (a.YDTUP - a.DNTUE) * f;
    // Rows closer than the flat length of the tubes overlap along the flow: the diagonal opening
    // is then what half a transverse pitch leaves beside the tube.
    const double gd =
        a.XDTUP > a.DMTUE - a.DNTUE
            ? 2.0 * (std::sqrt(std::pow(a.XDTUP - a.DMTUE + a.DNTUE, 2) + std::pow(0.5 * a.YDTUP, 2)) - a.DNTUE) * f
            : 2.0 * (0.5 * a.YDTUP - a.DNTUE) * f;
    // The two forms of gd meet where XDTUP equals DMTUE - DNTUE. Without the second, the square
    // would make the opening grow again as the rows move closer.
    const double gmin = min_gap(gt, gd, a.JLYTU, a.JSCID);
    a.ACBNS = gmin * a.ZDTUS;
    // Two faces of one tube's plate rectangle less the hole for the tube; the plate edges are not
    // counted.
    const double Af = a.ARHTM * 2.0 * (a.XDTUP * a.YDTUP - noncircular_area(a.DMTUE, a.DNTUE, a.JSHTU)) * a.ZDFNF;
    const double Po = noncircular_perimeter(a.DMTUE, a.DNTUE, a.JSHTU);
    const double A = Af + a.ZDFNF * Po * a.ZDFNS;
    a.ARRTF = Af / A;
    a.ARRTB = A / Po;
    a.XDBNL = static_cast<double>(a.NFNLR - a.NFNLP) * a.XDTUP;
    a.DIBNH = hydraulic_diameter(c, true, a.XDBNL, gmin, A, a.NTURM, a.NTUFN, a.NTURW);
    if (a.switch1 != 1) return;
    TraceList in, ints;
    in.add("ARHTM", a.ARHTM).add("DDTUP", a.DDTUP).add("DMTUE", a.DMTUE).add("DMTUI", a.DMTUI).add("DNTUE", a.DNTUE);
    in.add("DNTUI", a.DNTUI).add("XDFNL", a.XDFNL).add("XDTUP", a.XDTUP).add("YDTUP", a.YDTUP).add("ZDFNF", a.ZDFNF);
    in.add("ZDFNT", a.ZDFNT).add("ZDTUS", a.ZDTUS);
    ints.add("NFNLP", a.NFNLP).add("NFNLR", a.NFNLR).add("NTUFN", a.NTUFN).add("NTURM", a.NTURM).add("NTURW", a.NTURW);
    TraceList out;
    out.add("ACBNS", a.ACBNS).add("ACTUS", a.ACTUS).add("ARRTB", a.ARRTB).add("ARRTF", a.ARRTF).add("DIBNH", a.DIBNH);
    out.add("DITUH", a.DITUH).add("XDBNL", a.XDBNL).add("ZDFNP", a.ZDFNP).add("ZDFNS", a.ZDFNS);
    // Its trace carries the heading of the round-tube plate-fin routine, as the reports expect.
    surface_trace(c, "IBNGTP", a.switch1, a.switch2, a.MONTR, in, &ints,
                  TraceList().add("JLYTU", a.JLYTU).add("JSCID", a.JSCID).add("JSHTU", a.JSHTU).add("JTPBN", a.JTPBN)
                      .add("MONTR", a.MONTR),
                  out, IERFTL);
}

// Sets no surface ratios, since IBNDLE has already put them at 1 and 0 before the call.
void IBNGPT(Core& c, const PlainTubeSurfaceArgs& a, int64_t IERFTL) {
    // For YDTUP 0.06, DDTUP 0.04 and DITUE 0.025, gt is 0.035 and gd 0.030, so the diagonal rules
    // in a staggered bank.
    const double gt = a.YDTUP - a.DITUE, gd = 2.0 * (a.DDTUP - a.DITUE);
    const double gmin = min_gap(gt, gd, a.JLYTU, a.JSCID);
    a.ACBNS = gmin * a.ZDTUS;
    a.XDBNL = row_depth(a.NFNLP, a.NFNLR, a.NTURW, a.XDTUP, a.DITUE);
    a.DIBNH = hydraulic_diameter(c, true, a.XDBNL, gmin, PI * a.DITUE, a.NTURM, a.NTUFN, a.NTURW);
    if (a.switch1 != 1) return;
    TraceList in;
    in.add("DDTUP", a.DDTUP).add("DITUE", a.DITUE).add("NFNLP", a.NFNLP).add("NFNLR", a.NFNLR).add("NTUFN", a.NTUFN);
    in.add("NTURM", a.NTURM).add("NTURW", a.NTURW).add("XDTUP", a.XDTUP).add("YDTUP", a.YDTUP).add("ZDTUS", a.ZDTUS);
    surface_trace(c, "IBNGPT", a.switch1, a.switch2, a.MONTR, in, nullptr,
                  TraceList().add("JLYTU", a.JLYTU).add("JSCID", a.JSCID).add("JTPBN", a.JTPBN).add("MONTR", a.MONTR),
                  TraceList().add("ACBNS", a.ACBNS).add("DIBNH", a.DIBNH).add("XDBNL", a.XDBNL), IERFTL);
}

void IBNGST(Core& c, const StuddedTubeSurfaceArgs& a, int64_t IERFTL) {
    // Other types leave without a trace and with their outputs as they came.
    if (!is_stud_type(a.JTPFN) || a.JTPFN > FIN_TYPE_STUD_CHAMFERED) return;
    a.RDFNH = 0.5 * (a.DIFNT - a.DITUE);
    fin_pitch(a.ZDFNF, a.ZDFNT, a.ZDFNP, a.ZDFNS);
    const FinnedGaps g = finned_gaps(a.DITUE, a.RDFNH, a.ZDFNT, a.ZDFNF, a.YDTUP, a.DDTUP, a.JLYTU, a.JSCID);
    a.ACBNS = g.least * a.ZDTUS;
    stud_section(a.JTPFN, a.DDFNW, a.ZDFNT, a.DDFNP, a.ACFNS);
    // Studs per unit tube length: NFNCR around the tube times the rings per unit length, so 20
    // around and 40 rings per metre make 800.
    const double studs = static_cast<double>(a.NFNCR) * a.ZDFNF;
    const double Af = a.ARHTM * (a.DDFNP * a.RDFNH + a.ACFNS) * studs;  // sides and tip of every stud
    // The tips are missing on purpose: each has the same area as the footprint its stud covers on
    // the tube, which is counted as bare here.
    const double A = PI * a.DITUE + a.DDFNP * a.RDFNH * studs;          // the whole tube and the stud sides
    a.ARRTF = Af / A;
    a.ARRTB = A / (PI * a.DITUE);
    a.XDBNL = row_depth(a.NFNLP, a.NFNLR, a.NTURW, a.XDTUP, a.DIFNT);
    a.DIBNH = hydraulic_diameter(c, true, a.XDBNL, g.least, A, a.NTURM, a.NTUFN, a.NTURW);
    if (a.switch1 != 1) return;
    TraceList in;
    in.add("ARHTM", a.ARHTM).add("DDFNW", a.DDFNW).add("DDTUP", a.DDTUP).add("DIFNT", a.DIFNT).add("DITUE", a.DITUE);
    in.add("NFNCR", a.NFNCR).add("NFNLP", a.NFNLP).add("NFNLR", a.NFNLR).add("NTUFN", a.NTUFN).add("NTURM", a.NTURM);
    in.add("NTURW", a.NTURW).add("XDTUP", a.XDTUP).add("YDTUP", a.YDTUP).add("ZDFNF", a.ZDFNF).add("ZDFNT", a.ZDFNT);
    in.add("ZDTUS", a.ZDTUS);
    TraceList out;
    out.add("ACBNS", a.ACBNS).add("ACFNS", a.ACFNS).add("ARRTB", a.ARRTB).add("ARRTF", a.ARRTF).add("DDFNP", a.DDFNP);
    out.add("DIBNH", a.DIBNH).add("RDFNH", a.RDFNH).add("XDBNL", a.XDBNL).add("ZDFNP", a.ZDFNP).add("ZDFNS", a.ZDFNS);
    surface_trace(c, "IBNGST", a.switch1, a.switch2, a.MONTR, in, nullptr,
                  TraceList().add("JLYTU", a.JLYTU).add("JSCID", a.JSCID).add("JTPBN", a.JTPBN).add("JTPFN", a.JTPFN)
                      .add("MONTR", a.MONTR),
                  out, IERFTL);
}

// The argument block gathers what any of the routines may need, and each call below copies out its
// part. Designated initialisers must follow the member order of the target struct, so reordering a
// struct breaks these calls.
void IBNDLE(Core& c, const TubeTypeSurfaceArgs& a, int64_t& IERFTL) {
    IBNGPP(c, a.DIFNR, a.DITUE, a.YDTUP, a.ANLYT, a.XDTUP, a.DDTUP, a.JLYTU, a.switch1, a.switch2, a.JSHTU, a.JTPBN,
           a.JTPFN, a.MONTR, IERFTL);
    // A stop after IBNGPP skips the surfaces and the two ratios, but not the trace or the closing
    // check below, which then see ACBNS as it came in.
    if (IERFTL != IERFTL_STOP) {
        // Plain tubes: their routine leaves the ratios at these.
        a.ARRTB = 1.0;
        a.ARRTF = 0.0;
        const bool round = a.JSHTU == TUBE_SHAPE_ROUND;
        // Shape is tested before method, so a serrated fin on a non-circular tube goes to IBNGNC
        // even under ESCOA.
        if (is_high_fin_type(a.JTPFN) || a.JTPFN == FIN_TYPE_SERRATED || a.JTPFN == FIN_TYPE_LOW_FIN) {
            if (!round)
                IBNGNC(c, {.ARHTM = a.ARHTM, .DDFNR = a.DDFNR, .DMFND = a.DMFND, .DMTUE = a.DMTUE, .DMTUI = a.DMTUI,
                           .DNFND = a.DNFND, .DNTUE = a.DNTUE, .DNTUI = a.DNTUI, .NFNLP = a.NFNLP, .NFNLR = a.NFNLR,
                           .NTUFN = a.NTUFN, .NTURM = a.NTURM, .NTURW = a.NTURW, .XDTUP = a.XDTUP, .YDTUP = a.YDTUP,
                           .ZDFNF = a.ZDFNF, .ZDFNT = a.ZDFNT, .ZDTUS = a.ZDTUS, .ACBNS = a.ACBNS, .ACTUS = a.ACTUS,
                           .ARRTB = a.ARRTB, .ARRTF = a.ARRTF, .DIBNH = a.DIBNH, .DITUH = a.DITUH, .RDFNH = a.RDFNH,
                           .XDBNL = a.XDBNL, .ZDFNP = a.ZDFNP, .ZDFNS = a.ZDFNS, .JLYTU = a.JLYTU, .switch1 = a.switch1,
                           .switch2 = a.switch2, .JSCID = a.JSCID, .JSHTU = a.JSHTU, .JTPBN = a.JTPBN,
                           .MONTR = a.MONTR}, IERFTL);
            else if (a.JSWXS == XSIDE_METHOD_ESCOA && a.JTPFN == FIN_TYPE_SERRATED)
                IBNGSF(c, {.ARHTM = a.ARHTM, .DDFSL = a.DDFSL, .DDFSW = a.DDFSW, .DDTUP = a.DDTUP, .DIFNR = a.DIFNR,
                           .DIFNT = a.DIFNT, .DITUE = a.DITUE, .NFNLP = a.NFNLP, .NFNLR = a.NFNLR, .NTUFN = a.NTUFN,
                           .NTURM = a.NTURM, .NTURW = a.NTURW, .XDTUP = a.XDTUP, .YDTUP = a.YDTUP, .ZDFNF = a.ZDFNF,
                           .ZDFNT = a.ZDFNT, .ZDTUS = a.ZDTUS, .ACBNE = a.ACBNE, .ACBNS = a.ACBNS, .ARRTB = a.ARRTB,
                           .ARRTF = a.ARRTF, .DIBNH = a.DIBNH, .RDFNH = a.RDFNH, .XDBNL = a.XDBNL, .ZDFNP = a.ZDFNP,
                           .ZDFNS = a.ZDFNS, .JLYTU = a.JLYTU, .switch1 = a.switch1, .switch2 = a.switch2,
                           .JSCID = a.JSCID, .JTPBN = a.JTPBN, .MONTR = a.MONTR}, IERFTL);
            else
                IBNGFN(c, {.ARHTM = a.ARHTM, .DDTUP = a.DDTUP, .DIFNR = a.DIFNR, .DIFNT = a.DIFNT, .DITUE = a.DITUE,
                           .NFNLP = a.NFNLP, .NFNLR = a.NFNLR, .NTUFN = a.NTUFN, .NTURM = a.NTURM, .NTURW = a.NTURW,
                           .XDTUP = a.XDTUP, .YDTUP = a.YDTUP, .ZDFNF = a.ZDFNF, .ZDFNT = a.ZDFNT, .ZDTUS = a.ZDTUS,
                           .ACBNE = a.ACBNE, .ACBNS = a.ACBNS, .ARRTB = a.ARRTB, .ARRTF = a.ARRTF, .DIBNH = a.DIBNH,
                           .RDFNH = a.RDFNH, .XDBNL = a.XDBNL, .ZDFNP = a.ZDFNP, .ZDFNS = a.ZDFNS, .JLYTU = a.JLYTU,
                           .switch1 = a.switch1, .switch2 = a.switch2, .JSCID = a.JSCID, .JTPBN = a.JTPBN,
                           .MONTR = a.MONTR}, IERFTL);
        } else if (a.JTPFN == FIN_TYPE_TUBE_IN_PLATE) {
            // The plates must reach over the type's rows: a missing length becomes that depth
            // with a note, a length short of 90 % of it that depth with 3029 counted.
            const double L = static_cast<double>(a.NFNLR - a.NFNLP) * a.XDTUP;
            // The length does not enter the surfaces, which come from the pitches; it is carried
            // into the traces and back to the caller. The note leaves IERFTL alone.
            if (!is_given(a.XDFNL)) {
                a.XDFNL = L;
                CHECK_COUNTERS own{};
                CheckEntry note{.severity = CHECK_NOTE, .code = CHECK_GEOMETRY_DEFAULT_TAKEN, .record = a.IFNT};
                note.values[0] = a.XDFNL;
                note.kinds[0] = 12;
                ADD_CHECK_MESSAGE(c, note, own);
            } else if (a.XDFNL < 0.9 * L) {
                // Raised before the length is replaced, so the message shows the given one. For
                // four rows at 0.06 the depth is 0.24 and the limit 0.216: 0.20 is replaced, 0.22
                // stays as given.
                const int64_t action = raise_message(c, MSG_PLATE_FIN_LENGTH_SHORT,
                                                     {{1, a.XDFNL, UK_SMALL_LENGTH}, {2, L, UK_SMALL_LENGTH}},
                                                     {{1, a.IFNT}}, MessageLayout{5, c.QCNTRL.JUNOPQ});
                IERFTL = keep_stop_flag(IERFTL, action);
                a.XDFNL = L;
            }
            if (!round)
                NONCIRCULAR_PLATE_FIN_GEOMETRY(c, {.ARHTM = a.ARHTM, .DDTUP = a.DDTUP, .DMTUE = a.DMTUE,
                                                   .DMTUI = a.DMTUI, .DNTUE = a.DNTUE, .DNTUI = a.DNTUI,
                                                   .NFNLP = a.NFNLP, .NFNLR = a.NFNLR, .NTUFN = a.NTUFN,
                                                   .NTURM = a.NTURM, .NTURW = a.NTURW, .XDFNL = a.XDFNL,
                                                   .XDTUP = a.XDTUP, .YDTUP = a.YDTUP, .ZDFNF = a.ZDFNF,
                                                   .ZDFNT = a.ZDFNT, .ZDTUS = a.ZDTUS, .ACBNS = a.ACBNS,
                                                   .ACTUS = a.ACTUS, .ARRTB = a.ARRTB, .ARRTF = a.ARRTF,
                                                   .DIBNH = a.DIBNH, .DITUH = a.DITUH, .XDBNL = a.XDBNL,
                                                   .ZDFNP = a.ZDFNP, .ZDFNS = a.ZDFNS, .JLYTU = a.JLYTU,
                                                   .switch1 = a.switch1, .switch2 = a.switch2, .JSCID = a.JSCID,
                                                   .JSHTU = a.JSHTU, .JTPBN = a.JTPBN, .MONTR = a.MONTR}, IERFTL);
            else
                IBNGTP(c, {.ARHTM = a.ARHTM, .DDTUP = a.DDTUP, .DITUE = a.DITUE, .NFNLP = a.NFNLP, .NFNLR = a.NFNLR,
                           .NTUFN = a.NTUFN, .NTURM = a.NTURM, .NTURW = a.NTURW, .XDFNL = a.XDFNL, .XDTUP = a.XDTUP,
                           .YDTUP = a.YDTUP, .ZDFNF = a.ZDFNF, .ZDFNT = a.ZDFNT, .ZDTUS = a.ZDTUS, .ACBNS = a.ACBNS,
                           .ARRTB = a.ARRTB, .ARRTF = a.ARRTF, .DIBNH = a.DIBNH, .DIFNT = a.DIFNT, .RDFNH = a.RDFNH,
                           .XDBNL = a.XDBNL, .ZDFNP = a.ZDFNP, .ZDFNS = a.ZDFNS, .JLYTU = a.JLYTU, .switch1 = a.switch1,
                           .switch2 = a.switch2, .JSCID = a.JSCID, .JTPBN = a.JTPBN, .MONTR = a.MONTR}, IERFTL);
        } else if (!round) {
            // Plain and studded tubes come only round.
            IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_NON_CIRCULAR_NEEDS_HIGH_FINS));
        } else if (a.JTPFN == FIN_TYPE_PLAIN) {
            IBNGPT(c, {.DDTUP = a.DDTUP, .DITUE = a.DITUE, .NFNLP = a.NFNLP, .NFNLR = a.NFNLR, .NTUFN = a.NTUFN,
                       .NTURM = a.NTURM, .NTURW = a.NTURW, .XDTUP = a.XDTUP, .YDTUP = a.YDTUP, .ZDTUS = a.ZDTUS,
                       .ACBNS = a.ACBNS, .DIBNH = a.DIBNH, .XDBNL = a.XDBNL, .JLYTU = a.JLYTU, .switch1 = a.switch1,
                       .switch2 = a.switch2, .JSCID = a.JSCID, .JTPBN = a.JTPBN, .MONTR = a.MONTR}, IERFTL);
        } else {
            // Takes every fin type not caught above; IBNGST itself turns away those that are not
            // studs.
            IBNGST(c, {.ARHTM = a.ARHTM, .DDFNW = a.DDFNW, .DDTUP = a.DDTUP, .DIFNT = a.DIFNT, .DITUE = a.DITUE,
                       .NFNCR = a.NFNCR, .NFNLP = a.NFNLP, .NFNLR = a.NFNLR, .NTUFN = a.NTUFN, .NTURM = a.NTURM,
                       .NTURW = a.NTURW, .XDTUP = a.XDTUP, .YDTUP = a.YDTUP, .ZDFNF = a.ZDFNF, .ZDFNT = a.ZDFNT,
                       .ZDTUS = a.ZDTUS, .ACBNS = a.ACBNS, .ACFNS = a.ACFNS, .ARRTB = a.ARRTB, .ARRTF = a.ARRTF,
                       .DDFNP = a.DDFNP, .DIBNH = a.DIBNH, .RDFNH = a.RDFNH, .XDBNL = a.XDBNL, .ZDFNP = a.ZDFNP,
                       .ZDFNS = a.ZDFNS, .JLYTU = a.JLYTU, .switch1 = a.switch1, .switch2 = a.switch2, .JSCID = a.JSCID,
                       .JTPBN = a.JTPBN, .JTPFN = a.JTPFN, .MONTR = a.MONTR}, IERFTL);
        }
    }

    // Comes after the chosen routine has written its own trace, and is written even after a stop.
    if (a.switch1 == 1) {
        write_trace_heading(c, a.MONTR, "IBNDLE", a.switch1, a.switch2);
        if (a.switch2 == 1) {
            write_trace_section(c, a.MONTR, "INPUT DATA");
            TraceList in;
            // Printed after the work is done, so XDFNL shows the length as completed or replaced,
            // not necessarily the one given.
            in.add("ARHTM", a.ARHTM).add("DDFNR", a.DDFNR).add("DDFNW", a.DDFNW).add("DDFSL", a.DDFSL);
            in.add("DDFSW", a.DDFSW).add("DIFNR", a.DIFNR).add("DITUE", a.DITUE).add("DMFND", a.DMFND);
            in.add("DMTUE", a.DMTUE).add("DMTUI", a.DMTUI).add("DNFND", a.DNFND).add("DNTUE", a.DNTUE);
            in.add("DNTUI", a.DNTUI).add("NFNCR", a.NFNCR).add("NFNLP", a.NFNLP).add("NFNLR", a.NFNLR);
            in.add("NTUBN", a.NTUBN).add("NTUFN", a.NTUFN).add("NTURW", a.NTURW).add("XDFNL", a.XDFNL);
            in.add("YDTUP", a.YDTUP).add("ZDFNF", a.ZDFNF).add("ZDFNT", a.ZDFNT).add("ZDTUS", a.ZDTUS);
            write_trace_list(c, a.MONTR, in);
            write_trace_section(c, a.MONTR, "CONTROL DATA");
            write_trace_list(c, a.MONTR, TraceList().add("IFNT", a.IFNT).add("JSCID", a.JSCID).add("JSHTU", a.JSHTU)
                                           .add("JSWXS", a.JSWXS).add("JTPBN", a.JTPBN).add("JTPFN", a.JTPFN)
                                           .add("MONTR", a.MONTR));
            // The flag before the closing check; a stop raised there does not show in this trace.
            // Here it depends on the second switch, while the surface routines print it with their
            // outputs.
            write_trace_list(c, a.MONTR, TraceList().add("IERFTL", IERFTL));
        }
        write_trace_section(c, a.MONTR, "INPUT/OUTPUT DATA");
        write_trace_list(c, a.MONTR, TraceList().add("ANLYT", a.ANLYT).add("DIFNT", a.DIFNT).add("DITUH", a.DITUH)
                                         .add("XDTUP", a.XDTUP));
        write_trace_section(c, a.MONTR, "OUTPUT DATA");
        TraceList out;
        // For a type that does not set one of these, such as ACFNS without studs, the value
        // printed is the one the caller passed in.
        out.add("ACBNS", a.ACBNS).add("ACFNS", a.ACFNS).add("ACTUS", a.ACTUS).add("ARRTB", a.ARRTB);
        out.add("ARRTF", a.ARRTF).add("DDFNP", a.DDFNP).add("DDTUP", a.DDTUP).add("DIBNH", a.DIBNH);
        out.add("JLYTU", a.JLYTU).add("NTURM", a.NTURM).add("RDFNH", a.RDFNH).add("XDBNL", a.XDBNL);
        out.add("ZDFNP", a.ZDFNP).add("ZDFNS", a.ZDFNS);
        write_trace_list(c, a.MONTR, out);
    }

    // The openings between the tubes have closed. The action word decides: a stop, or counted
    // with the flag as it was.
    if (a.ACBNS < 0.0 && raise_message(c, MSG_TUBE_OPENINGS_CLOSED) == 1) IERFTL = 1;
}

}  // namespace wymo
