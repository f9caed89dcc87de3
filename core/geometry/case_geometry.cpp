#include "core/geometry/case_geometry.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/core.h"
#include "core/geometry/case_geometry_blocks.h"
#include "core/geometry/header_walls.h"
#include "core/geometry/pass_header.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/geometry/tube_arrangement_report.h"
#include "core/geometry/tube_pass_map.h"
#include "core/geometry/tube_groups.h"
#include "core/geometry/tube_pitch.h"
#include "core/geometry/tube_side_load.h"
#include "core/geometry/tube_surface.h"
#include "core/geometry/xside_fouling.h"
#include "core/materials/material_property.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/messages.h"
#include "data/code_words.h"
#include "data/item_labels.h"
#include "data/message_names.h"

namespace wymo {

namespace {

// An area scaler at or below this leaves the fins without surface.
constexpr double AREA_SCALER_ZERO = 1.0e-5;
// Check code of the note that a tube type's fins carry no surface (area scaler 0).
constexpr int64_t CHECK_FINS_WITHOUT_SURFACE = 109;

// An area scaler of 0 takes the fins' surface out of the x-side area on every finned type: only
// the bare tube between the fins is left, and the x-side coefficient is that of this surface
// (or of the plain bank, where it is higher). The note comes once a run for each tube type,
// however many candidates set the geometry up.
void note_fins_without_surface(Core& c, int64_t tube_type) {
    const CheckMessageList& L = c.CHECK_MESSAGE_LIST;
    for (int64_t i = 1; i <= std::min<int64_t>(L.count, CHECK_LIST_CAPACITY); ++i)
        if (L.code(i) == CHECK_FINS_WITHOUT_SURFACE && L.case_index(i) == tube_type) return;
    CHECK_COUNTERS own{};
    ADD_CHECK_MESSAGE(c, {.severity = CHECK_NOTE, .code = CHECK_FINS_WITHOUT_SURFACE, .record = 111, .field = 6,
                          .case_index = tube_type, .label_slot = item_label_index(111) + 5},
                      own);
}


constexpr double QUARTER_PI = 0.7853975;
constexpr int64_t BOX = 1, D_HEADER = 2, PLUG = 3, COVER_PLATE = 4, MANIFOLD = 5;

// The words of QGUNIT between PKPPPQ's neighbours and JBNUBQ that the driver reads and writes:
// the given walls of the two headers and their tube sheets (items 107.2-107.5), and the plates
// the driver sizes (two per header: spanning the bundle depth and its width) and the computed
// flat-plate thickness.
constexpr int64_t WALL_INLET = qgunit_word::HEADER_WALL_GIVEN, WALL_OUTLET = qgunit_word::HEADER_WALL_GIVEN + 1;
constexpr int64_t SHEET_INLET = qgunit_word::DDTSHQ, SHEET_OUTLET = qgunit_word::DDTSOQ;
// Each header's pair: its long-side plates, then its short-side plates.
constexpr int64_t PLATES_INLET = qgunit_word::DDHLIQ, PLATES_OUTLET = qgunit_word::DDHLOQ;
constexpr int64_t FLAT_PLATE = qgunit_word::DDPLTQ;
static_assert(qgunit_word::DDHWIQ == PLATES_INLET + 1 && qgunit_word::DDHWOQ == PLATES_OUTLET + 1);

// A wall that cannot be sized stops the case: no allowable stress, or no thickness in reach.
int64_t not_sized(Core& c) { return raise_message_as_stop(c, MSG_HEADER_WALL_NOT_SIZED); }

// Word n (1001-1022) of QGUNIT's header block: walls, tube sheets and plates of the headers.
double& header_word(QGUNIT& u, int64_t n) { return u.GUNTXQ(n); }

// The monitor switches every set-up routine of the case takes.
struct SetupMonitor {
    int64_t MONTR = 0;  // monitor unit switch
    int64_t JMNTR = 0;  // geometry monitor (JMNTRQ(2))
    int64_t JMNTS = 0;  // geometry detail monitor (JMNTRQ(6))
};

// What the walls and plates of the headers are sized from.
struct HeaderSizing {
    int64_t JTPHD = 0;     // header type
    int64_t standard = 0;  // design code of the walls (item 13.6)
    double P_design = 0;   // design pressure, Pa
    double T_design = 0;   // design temperature, K
    double D = 0;          // bundle depth across the rows, m
    double W = 0;          // bundle width across the tubes of a row, m
};

// The support count and header depths are derived in place: the first call of a run keeps the
// input's own values, and every later call (the next design candidate) starts from them.
void keep_or_restore_given_geometry(Core& c, int64_t call_number) {
    CASE_GEOMETRY_INPUT& given = c.CASE_GEOMETRY_INPUT;
    QGBUND& b = c.QGBUND;
    QGUNIT& u = c.QGUNIT;
    if (call_number == 1 || !given.taken) {
        given.NSUPTQ = b.NSUPTQ;
        given.DDHDIQ = u.DDHDIQ;
        given.DDHDOQ = u.DDHDOQ;
        given.taken = true;
    } else {
        b.NSUPTQ = given.NSUPTQ;
        u.DDHDIQ = given.DDHDIQ;
        u.DDHDOQ = given.DDHDOQ;
    }
}

// Pitches of tube type 1. The flag is not kept: a failure here is found again by the type's
// surface call.
void tube_pitches(Core& c, const SetupMonitor& m, int64_t IERFTL) {
    QGTUBE& t = c.QGTUBE;
    IBNGPP(c, t.DIFNRQ(1), t.DITUEQ(1), t.YDTUPQ, t.ANLYTQ, t.XDTUPQ, t.DDTUPQ, t.JLYTUQ, 2, 2, t.JSHTUQ,
           c.QGBUND.JTPBNQ, t.JTPFNQ(1), m.MONTR, IERFTL);
}

HeaderSizing header_sizing(const Core& c) {
    const QGTUBE& t = c.QGTUBE;
    const QGBUND& b = c.QGBUND;
    HeaderSizing h;
    h.JTPHD = c.QGUNIT.JTPHDQ;
    h.standard = c.QDESGN.DIMENSIONAL_STANDARD;
    h.P_design = c.QDESGN.PSDSNQ;
    h.T_design = c.QDESGN.TTDSNQ;
    h.D = static_cast<double>(b.NTURWQ) * t.XDTUPQ;
    h.W = b.NTURWQ > 0 ? static_cast<double>(b.NTUBNQ / b.NTURWQ) * t.YDTUPQ : 0.0;
    return h;
}

// The first of the two plate words of the header at this end (0 inlet, 1 outlet).
int64_t plates_of(int64_t end) { return end == 0 ? PLATES_INLET : PLATES_OUTLET; }

// A wall given for the header at this end stands for both its plates. Returns true when one was.
bool given_wall_taken(QGUNIT& u, int64_t end) {
    const double given = header_word(u, end == 0 ? WALL_INLET : WALL_OUTLET);
    if (!(given > 1e-5)) return false;  // not given (the marker or 0), or not a number: sized
    header_word(u, plates_of(end)) = header_word(u, plates_of(end) + 1) = given;
    return true;
}

// The walls of a box or plug header: where no wall is given, the rule sizes the plate spanning the depth and the one spanning the width. Returns
// false when a wall cannot be sized.
bool size_box_header_walls(Core& c, const HeaderSizing& h, double stress) {
    QGUNIT& u = c.QGUNIT;
    for (int64_t end = 0; end < 2; ++end) {
        if (given_wall_taken(u, end)) continue;
        const int64_t plates = plates_of(end);
        double spanning_D = 0.0, spanning_W = 0.0;
        if (BOX_HEADER_WALL_THICKNESS(h.standard, h.P_design, 1, stress, h.D, h.W, spanning_D, spanning_W) ==
            THICKNESS_NOT_FOUND)
            return false;
        // Each plate into the word that names it: the long side is the longer of D and W (W when
        // they are equal), in a real bundle its width.
        const bool D_longer = h.D > h.W;
        header_word(u, plates) = D_longer ? spanning_D : spanning_W;
        header_word(u, plates + 1) = D_longer ? spanning_W : spanning_D;
    }
    return true;
}

// Depth of the inlet D-header, m: the given one, else at least 0.3 m and the rows' depth (which
// becomes the bundle's height word).
double inlet_header_depth(Core& c, double rows_depth) {
    double depth = c.QGUNIT.DDHDIQ;
    if (depth <= 1e-20) {
        depth = 0.3;
        c.QGBUND.DDBNHQ = rows_depth;
        depth = std::max(depth, c.QGBUND.DDBNHQ);
    }
    return depth;
}

// Depth of the outlet D-header, m: the given one, else the inlet's when an even pass count brings
// the stream back to the inlet end of a one- or two-ended bundle, else as the inlet's rule.
double outlet_header_depth(Core& c, double rows_depth) {
    QGBUND& b = c.QGBUND;
    const QGUNIT& u = c.QGUNIT;
    double depth = u.DDHDOQ;
    if (depth <= 1e-20) {
        b.DDBNHQ = rows_depth;
        if (b.NTSPSQ % 2 == 0 && u.JBNUBQ < 3) depth = inlet_header_depth(c, rows_depth);
        else depth = u.JBNUBQ <= 3 ? std::max(0.3, b.DDBNHQ) : 0.3;
    }
    return depth;
}

// The walls of a D-header not given, from the radius of its section: both plates of a header take
// one thickness. Returns false when a wall cannot be sized.
bool size_d_header_walls(Core& c, const HeaderSizing& h, double stress, const SetupMonitor& m, int64_t IERFTL) {
    QGUNIT& u = c.QGUNIT;
    const double rows_depth = static_cast<double>(c.QGBUND.NTURWQ) * c.QGTUBE.XDTUPQ;
    for (int64_t end = 0; end < 2; ++end) {
        if (given_wall_taken(u, end)) continue;
        const int64_t plates = plates_of(end);
        const double depth = end == 0 ? inlet_header_depth(c, rows_depth) : outlet_header_depth(c, rows_depth);
        double area = 0.0, radius = 0.0, thickness = 0.0;
        int64_t flag = IERFTL;
        IPDHDA(c, h.D, depth, area, radius, 0, 0, m.MONTR, flag);
        if (D_HEADER_WALL_THICKNESS(h.standard, h.P_design, 1, stress, h.D, h.W, radius, thickness) ==
            THICKNESS_NOT_FOUND)
            return false;
        header_word(u, plates) = header_word(u, plates + 1) = thickness;
    }
    return true;
}

// Header walls of every header type but the manifold, in the header material (JEXMTQ(6)) at the
// design temperature. Returns false when a wall cannot be sized.
bool size_header_walls(Core& c, const HeaderSizing& h, const SetupMonitor& m, int64_t IERFTL) {
    if (h.JTPHD == MANIFOLD) return true;
    const double stress = allowable_stress(c, c.QGTUBE.JEXMTQ(6), h.T_design);
    if (h.JTPHD != D_HEADER) return size_box_header_walls(c, h, stress);
    return size_d_header_walls(c, h, stress, m, IERFTL);
}

// The flat plate of box, D-, plug and cover-plate headers in the plate material, and the tube
// sheets it gives where none is given (the outlet sheet only on a one-ended bundle); a header
// without flat plates leaves the three words missing. Returns false when the plate cannot be
// sized.
bool size_flat_plates(Core& c, const HeaderSizing& h) {
    QGUNIT& u = c.QGUNIT;
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    const int64_t flat_code = (h.JTPHD == BOX || h.JTPHD == D_HEADER)        ? 11
                              : (h.JTPHD == PLUG || h.JTPHD == COVER_PLATE) ? 6
                                                                            : 0;
    if (flat_code == 0) {
        header_word(u, FLAT_PLATE) = header_word(u, SHEET_INLET) = header_word(u, SHEET_OUTLET) = MISSING_VALUE;
        return true;
    }
    const double plate_stress = allowable_stress(c, c.QGTUBE.TUBESHEET_MATERIAL, h.T_design);
    double flat = 0.0;
    if (FLAT_PLATE_THICKNESS(flat_code, h.standard, k.CHK_STANDARD_CODES(3), h.P_design, plate_stress, 0.0,
                             k.CHK_LIMITS(4), 1, h.D, h.W, header_word(u, WALL_INLET), header_word(u, WALL_OUTLET),
                             flat) == THICKNESS_NOT_FOUND)
        return false;
    header_word(u, FLAT_PLATE) = flat;
    if (header_word(u, SHEET_INLET) <= 1e-5) header_word(u, SHEET_INLET) = std::max(flat, c.QGTUBE.DITUEQ(1));
    if (header_word(u, SHEET_OUTLET) <= 1e-5)
        header_word(u, SHEET_OUTLET) = u.JBNUBQ == 1 ? header_word(u, SHEET_INLET) : 0.0;
    return true;
}

// The tube-length balance between the tube sheets; it starts the flag afresh.
void tube_length_balance(Core& c, int64_t& IERFTL) {
    QGTUBE& t = c.QGTUBE;
    QGUNIT& u = c.QGUNIT;
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    TUBE_LENGTH_BALANCE(c, c.QCNTRL.JOPTNQ, u.NFABYQ, c.QGBUND.NSUPTQ, t.ZDTUTQ, k.CHK_SEARCH(9), k.CHK_BUNDLE(7),
                        header_word(u, SHEET_INLET), header_word(u, SHEET_OUTLET), t.ZDTUEQ, IERFTL);
}

// One part of the bundle arrangement set-up (tubes, dimensions or inserts, by mode).
void bundle_arrangement(Core& c, int64_t mode, int64_t& IERFTL) {
    QGTUBE& t = c.QGTUBE;
    QGBUND& b = c.QGBUND;
    QGUNIT& u = c.QGUNIT;
    BUNDLE_ARRANGEMENT_SETUP(c, {.ANARFQ = u.ANARFQ, .ANBNRQ = u.ANBNRQ, .DDHDIQ = u.DDHDIQ, .DDHDOQ = u.DDHDOQ,
                                 .DINZIQ = u.DINZIQ, .DINZOQ = u.DINZOQ, .XDTUPQ = t.XDTUPQ, .YDTUPQ = t.YDTUPQ,
                                 .ZDTUEQ = t.ZDTUEQ, .ZDTUTQ = t.ZDTUTQ, .NFNLRQ = t.NFNLRQ, .NFNTPQ = t.NFNTPQ,
                                 .NTUBNQ = b.NTUBNQ, .NTURMQ = b.NTURMQ, .NTURWQ = b.NTURWQ, .NTUSPQ = t.NTUSPQ,
                                 .ACBNFQ = b.ACBNFQ, .ANTUIQ = u.ANTUIQ, .DDBNHQ = b.DDBNHQ, .DDBNLQ = b.DDBNLQ,
                                 .DDBNWQ = b.DDBNWQ, .ZDTUSQ = t.ZDTUSQ, .JFDTSQ = c.QTHEAT.JFDTSQ,
                                 .NTUFNQ = b.NTUFNQ, .mode = mode, .JBNUBQ = u.JBNUBQ, .JSHFAQ = u.JSHFAQ,
                                 .JTPBNQ = b.JTPBNQ, .JTPHDQ = u.JTPHDQ, .NTSPSQ = b.NTSPSQ}, IERFTL);
}

// Outside perimeter of a shaped tube of major and minor dimensions, m: an ellipse (tube shape 1,
// Ramanujan's first approximation) or a flat oval.
double shaped_tube_perimeter(int64_t JSHTU, double major, double minor) {
    if (JSHTU == TUBE_SHAPE_ELLIPTICAL) {
        const double a = major / 2.0, bb = minor / 2.0, r = (a - bb) / (a + bb);
        return 3.14159 * (a + bb) * (3.0 - std::sqrt(4.0 - r * r));
    }
    return 3.14159 * minor + 2.0 * (major - minor);
}

// The fin tip of a finned type must clear the diagonal pitch, and on an in-line bundle the
// longitudinal pitch as well: either stops the case.
void check_fin_tip_clearance(Core& c, int64_t n, int64_t& IERFTL) {
    const QGTUBE& t = c.QGTUBE;
    if (t.JTPFNQ(n) == FIN_TYPE_TUBE_IN_PLATE || t.JTPFNQ(n) == FIN_TYPE_PLAIN) return;
    static constexpr int64_t TIP_MESSAGES[] = {
        MSG_FIN_TIP_ABOVE_DIAGONAL_PITCH_TYPE_1, MSG_FIN_TIP_ABOVE_DIAGONAL_PITCH_TYPE_2,
        MSG_FIN_TIP_ABOVE_DIAGONAL_PITCH_TYPE_3, MSG_FIN_TIP_ABOVE_DIAGONAL_PITCH_TYPE_4};
    const int64_t JUNOP = c.QCNTRL.JUNOPQ;
    if (t.DIFNTQ(n) > t.DDTUPQ) {
        IERFTL = raise_message_as_stop(c, TIP_MESSAGES[n - 1],
                                       {{1, t.DIFNTQ(n), UK_SMALL_LENGTH}, {2, t.DDTUPQ, UK_SMALL_LENGTH}}, {},
                                       MessageLayout{4, JUNOP});
    } else if (c.QGBUND.JTPBNQ == BUNDLE_IN_LINE && t.DIFNTQ(n) > t.XDTUPQ) {
        IERFTL = raise_message_as_stop(c, MSG_IN_LINE_FIN_TIP_ABOVE_PITCH,
                                       {{1, t.DIFNTQ(n), UK_SMALL_LENGTH}, {2, t.XDTUPQ, UK_SMALL_LENGTH}},
                                       {{1, n}}, MessageLayout{5, JUNOP});
    }
}

// The outside surface of tube type n; a shaped tube then takes its hydraulic inside diameter and
// an outside diameter of the same perimeter ratio. Returns the type's outside perimeter, m.
double tube_type_surface(Core& c, int64_t n, const SetupMonitor& m, double& XDBNL, int64_t& IERFTL) {
    QGTUBE& t = c.QGTUBE;
    QGBUND& b = c.QGBUND;
    t.ACTUSQ(n) = QUARTER_PI * t.DITUIQ(n) * t.DITUIQ(n);
    IBNDLE(c, {.ARHTM = t.ARHTMQ(n), .DDFNR = t.DDFNRQ(n), .DDFNW = t.DDFNWQ(n), .DDFSL = t.DDFSLQ(n),
               .DDFSW = t.DDFSWQ(n), .DIFNR = t.DIFNRQ(n), .DITUE = t.DITUEQ(n), .DMFND = t.DMFNDQ(n),
               .DMTUE = t.DMTUEQ(n), .DMTUI = t.DMTUIQ(n), .DNFND = t.DNFNDQ(n), .DNTUE = t.DNTUEQ(n),
               .DNTUI = t.DNTUIQ(n), .NFNCR = t.NFNCRQ(n), .NFNLP = n == 1 ? 0 : t.NFNLRQ(n - 1),
               .NFNLR = t.NFNLRQ(n), .NTUBN = b.NTUBNQ, .NTUFN = b.NTUFNQ(n), .NTURW = b.NTURWQ,
               .XDFNL = t.XDFNLQ(n), .YDTUP = t.YDTUPQ, .ZDFNF = t.ZDFNFQ(n), .ZDFNT = t.ZDFNTQ(n),
               .ZDTUS = t.ZDTUSQ, .ANLYT = t.ANLYTQ, .DIFNT = t.DIFNTQ(n), .XDTUP = t.XDTUPQ, .ACBNE = t.ACBNEQ(n),
               .ACBNS = t.ACBNSQ(n), .ACFNS = t.ACFNSQ(n), .ACTUS = t.ACTUSQ(n), .ARRTB = t.ARRTBQ(n),
               .ARRTF = t.ARRTFQ(n), .DDFNP = t.DDFNPQ(n), .DDTUP = t.DDTUPQ, .DIBNH = b.DIBNHQ(n),
               .DITUH = t.DITUHQ(n), .JLYTU = t.JLYTUQ, .NTURM = b.NTURMQ, .RDFNH = t.RDFNHQ(n), .XDBNL = XDBNL,
               .ZDFNP = t.ZDFNPQ(n), .ZDFNS = t.ZDFNSQ(n), .IFNT = n, .switch1 = m.JMNTR, .switch2 = m.JMNTS,
               .JSCID = 0, .JSHTU = t.JSHTUQ, .JSWXS = c.QCNTRL.JSWXSQ, .JTPBN = b.JTPBNQ, .JTPFN = t.JTPFNQ(n),
               .MONTR = m.MONTR}, IERFTL);
    if (t.JSHTUQ <= TUBE_SHAPE_ROUND) return 3.14159 * t.DITUEQ(n);
    t.DITUIQ(n) = t.DITUHQ(n);
    t.DITUEQ(n) = t.DITUHQ(n) + 2.0 * t.DDTUWQ(n);
    const double Pi = shaped_tube_perimeter(t.JSHTUQ, t.DMTUIQ(n), t.DNTUIQ(n));
    const double Po = shaped_tube_perimeter(t.JSHTUQ, t.DMTUEQ(n), t.DNTUEQ(n));
    t.DITUEQ(n) = t.DITUIQ(n) * Po / Pi;
    return Po;
}

// The outside surface of every tube type with its checks: an area scaler above 1 is counted, one
// of 0 noted; the first type's face area grows by half a tube where the rows are shifted; a fin
// tip that does not clear the pitches stops the case. P receives each type's outside perimeter.
void tube_type_surfaces(Core& c, const SetupMonitor& m, double (&P)[5], double& XDBNL, int64_t& IERFTL) {
    QGTUBE& t = c.QGTUBE;
    QGBUND& b = c.QGBUND;
    for (int64_t n = 1; n <= std::min<int64_t>(t.NFNTPQ, 4); ++n) {
        P[n] = tube_type_surface(c, n, m, XDBNL, IERFTL);
        if (t.ARHTMQ(n) > 1.00001)
            IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_AREA_SCALER_ABOVE_1, {{1, t.ARHTMQ(n), UK_NONE}},
                                                          {{1, n}}, MessageLayout{2, c.QCNTRL.JUNOPQ}));
        if (t.JTPFNQ(n) != FIN_TYPE_PLAIN && std::fabs(t.ARHTMQ(n)) <= AREA_SCALER_ZERO) note_fins_without_surface(c, n);
        if (n == 1 && (b.JTPBNQ == BUNDLE_SHIFTED_RIGHT || b.JTPBNQ == BUNDLE_SHIFTED_LEFT))
            b.ACBNFQ *= (static_cast<double>(b.NTURMQ) + 0.5) / static_cast<double>(b.NTURMQ);
        check_fin_tip_clearance(c, n, IERFTL);
        if (IERFTL == IERFTL_STOP) return;
    }
}

// The x-side fouling resistance of option 3 refers to the finned surface: converted to the bare
// surface, in place (so once a run).
void fouling_resistance_to_bare_surface(Core& c, const double (&P)[5]) {
    const QGTUBE& t = c.QGTUBE;
    const QGBUND& b = c.QGBUND;
    QXFOUL& x = c.QXFOUL;
    double bare = 0.0, finned = 0.0;
    for (int64_t n = 1; n <= 4; ++n) {
        bare += static_cast<double>(b.NTUFNQ(n)) * P[n] * t.ZDTUEQ;
        finned += static_cast<double>(b.NTUFNQ(n)) * t.ARRTBQ(n) * P[n] * t.ZDTUEQ;
    }
    if (x.JAFOPQ == 3 && bare > 0.0) x.HRAFCQ = x.HRAFCQ / finned * bare;
}

// The surface of a single row of type 1 (element 0 of the slot arrays), from the arrangement's
// dimensions; the type's fin tip is kept as it was.
void single_row_surface(Core& c, const SetupMonitor& m, double& XDBNL, int64_t& IERFTL) {
    QGTUBE& t = c.QGTUBE;
    QGBUND& b = c.QGBUND;
    const double saved_tip = t.DIFNTQ(1);
    bundle_arrangement(c, ARRANGEMENT_DIMENSIONS, IERFTL);
    double ACFNS = 0.0, DDFNP = 0.0, RDFNH = 0.0, ZDFNS = 0.0, ZDFNP = t.ZDFNPQ(1), DDTUP = t.DDTUPQ;
    double XDFNL = t.XDFNLQ(1), ANLYT = t.ANLYTQ, XDTUP = t.XDTUPQ, ACTUS = t.ACTUSQ(1), DITUH = t.DITUHQ(1);
    int64_t JLYTU = t.JLYTUQ;
    IBNDLE(c, {.ARHTM = t.ARHTMQ(1), .DDFNR = t.DDFNRQ(1), .DDFNW = t.DDFNWQ(1), .DDFSL = t.DDFSLQ(1),
               .DDFSW = t.DDFSWQ(1), .DIFNR = t.DIFNRQ(1), .DITUE = t.DITUEQ(1), .DMFND = t.DMFNDQ(1),
               .DMTUE = t.DMTUEQ(1), .DMTUI = t.DMTUIQ(1), .DNFND = t.DNFNDQ(1), .DNTUE = t.DNTUEQ(1),
               .DNTUI = t.DNTUIQ(1), .NFNCR = t.NFNCRQ(1), .NFNLP = 0, .NFNLR = 1, .NTUBN = b.NTURMQ / 2,
               .NTUFN = t.NFNLRQ(1) > 0 ? b.NTUFNQ(1) / (2 * t.NFNLRQ(1)) : 0, .NTURW = 1, .XDFNL = XDFNL,
               .YDTUP = 2.0 * t.YDTUPQ, .ZDFNF = t.ZDFNFQ(1), .ZDFNT = t.ZDFNTQ(1), .ZDTUS = t.ZDTUSQ,
               .ANLYT = ANLYT, .DIFNT = t.DIFNTQ(1), .XDTUP = XDTUP, .ACBNE = t.ACBNEQ(0), .ACBNS = t.ACBNSQ(0),
               .ACFNS = ACFNS, .ACTUS = ACTUS, .ARRTB = t.ARRTBQ(0), .ARRTF = t.ARRTFQ(0), .DDFNP = DDFNP,
               .DDTUP = DDTUP, .DIBNH = b.DIBNHQ(0), .DITUH = DITUH, .JLYTU = JLYTU, .NTURM = b.NTURMQ / 2,
               .RDFNH = RDFNH, .XDBNL = XDBNL, .ZDFNP = ZDFNP, .ZDFNS = ZDFNS, .IFNT = 1, .switch1 = m.JMNTR,
               .switch2 = m.JMNTS, .JSCID = 1, .JSHTU = t.JSHTUQ, .JSWXS = c.QCNTRL.JSWXSQ, .JTPBN = b.JTPBNQ,
               .JTPFN = t.JTPFNQ(1), .MONTR = m.MONTR}, IERFTL);
    if (IERFTL == IERFTL_STOP) return;
    t.DIFNTQ(1) = saved_tip;
}

// The x-side fouling layer row by row.
void fouling_layers(Core& c, const SetupMonitor& m, int64_t& IERFTL) {
    QGTUBE& t = c.QGTUBE;
    QXFOUL& x = c.QXFOUL;
    IFOULX(c, {.DDAF1 = x.DDAF1Q, .DDAF2 = x.DDAF2Q, .DDFNR = t.DDFNRQ, .DDTUP = t.DDTUPQ, .DIFNR = t.DIFNRQ,
               .DIFNT = t.DIFNTQ, .DITUE = t.DITUEQ, .DMFND = t.DMFNDQ, .DMTUE = t.DMTUEQ, .DNFND = t.DNFNDQ,
               .DNTUE = t.DNTUEQ, .NAFR1 = x.NAFR1Q, .NAFR2 = x.NAFR2Q, .NFNLR = t.NFNLRQ, .NTURW = c.QGBUND.NTURWQ,
               .XDTUP = t.XDTUPQ, .YDTUP = t.YDTUPQ, .ZDFNS = t.ZDFNSQ, .ZDFNT = t.ZDFNTQ, .DDAFR = x.DDAFRQ,
               .DDTFR = x.DDTFRQ, .DIAFE = x.DIAFEQ, .DIAFM = x.DIAFMQ, .DIAFN = x.DIAFNQ, .DIAFR = x.DIAFRQ,
               .DIAFT = x.DIAFTQ, .DIATM = x.DIAM2Q, .DIATN = x.DIAN2Q, .ZDAFS = x.ZDAFSQ, .ZDAFT = x.ZDAFTQ,
               .switch1 = m.JMNTR, .switch2 = m.JMNTS, .JSHTU = t.JSHTUQ, .JTPFN = t.JTPFNQ, .MONTR = m.MONTR},
           IERFTL);
}

// The fouled surface of every row, with the row's tube type.
void fouled_row_surfaces(Core& c, const SetupMonitor& m, double& XDBNL, int64_t& IERFTL) {
    QGTUBE& t = c.QGTUBE;
    QGBUND& b = c.QGBUND;
    QXFOUL& x = c.QXFOUL;
    double ACFNS = 0.0, DDFNP = 0.0;
    for (int64_t j = 1; j <= b.NTURWQ; ++j) {
        int64_t n = 1;
        if (t.NFNLRQ(3) < j && j <= t.NFNLRQ(4)) n = 4;
        else if (t.NFNLRQ(2) < j && j <= t.NFNLRQ(3)) n = 3;
        else if (t.NFNLRQ(1) < j && j <= t.NFNLRQ(2)) n = 2;
        IBNDLE(c, {.ARHTM = t.ARHTMQ(n), .DDFNR = x.DDTFRQ(j), .DDFNW = t.DDFNWQ(n), .DDFSL = t.DDFSLQ(n),
                   .DDFSW = t.DDFSWQ(n), .DIFNR = x.DIAFRQ(j), .DITUE = x.DIAFEQ(j), .DMFND = x.DIAM2Q(j),
                   .DMTUE = x.DIAFMQ(j), .DMTUI = t.DMTUIQ(n), .DNFND = x.DIAN2Q(j), .DNTUE = x.DIAFNQ(j),
                   .DNTUI = t.DNTUIQ(n), .NFNCR = t.NFNCRQ(n), .NFNLP = n == 1 ? 0 : t.NFNLRQ(n - 1),
                   .NFNLR = t.NFNLRQ(n), .NTUBN = b.NTUBNQ, .NTUFN = b.NTUFNQ(n), .NTURW = b.NTURWQ,
                   .XDFNL = t.XDFNLQ(n), .YDTUP = t.YDTUPQ, .ZDFNF = t.ZDFNFQ(n), .ZDFNT = x.ZDAFTQ(j),
                   .ZDTUS = t.ZDTUSQ, .ANLYT = t.ANLYTQ, .DIFNT = x.DIAFTQ(j), .XDTUP = t.XDTUPQ,
                   .ACBNE = x.ACAFEQ(j), .ACBNS = x.ACAFSQ(j), .ACFNS = ACFNS, .ACTUS = t.ACTUSQ(n),
                   .ARRTB = x.AFRTBQ(j), .ARRTF = x.AFRTFQ(j), .DDFNP = DDFNP, .DDTUP = t.DDTUPQ,
                   .DIBNH = x.DIAFHQ(j), .DITUH = t.DITUHQ(n), .JLYTU = t.JLYTUQ, .NTURM = b.NTURMQ,
                   .RDFNH = x.RDAFHQ(j), .XDBNL = XDBNL, .ZDFNP = t.ZDFNPQ(n), .ZDFNS = x.ZDAFSQ(j), .IFNT = n,
                   .switch1 = m.JMNTR, .switch2 = m.JMNTS, .JSCID = 0, .JSHTU = t.JSHTUQ, .JSWXS = c.QCNTRL.JSWXSQ,
                   .JTPBN = b.JTPBNQ, .JTPFN = t.JTPFNQ(n), .MONTR = m.MONTR}, IERFTL);
        if (IERFTL == IERFTL_STOP) return;
    }
}

// An array of the set-up that would outgrow its capacity stops the case (MSG_GROUP_ARRAY_FULL).
// Returns true then.
bool array_too_large(Core& c, int64_t size, int64_t limit, int64_t& IERFTL) {
    if (size <= limit) return false;
    IERFTL = raise_message_as_stop(c, MSG_GROUP_ARRAY_FULL, {}, {{1, size}, {2, limit}},
                                   MessageLayout{2, c.QCNTRL.JUNOPQ});
    return true;
}

// The map and group arrays the rows and passes fill.
bool maps_too_large(Core& c, int64_t& IERFTL) {
    const QGBUND& b = c.QGBUND;
    return array_too_large(c, 3 * b.NTURWQ * b.NTURMQ, 60000, IERFTL) ||
           array_too_large(c, 2 * (b.NTURWQ + 1) * b.NTURMQ, 40400, IERFTL) ||
           array_too_large(c, 2 * b.NTSPSQ, 100, IERFTL);
}

// The group arrays the rows' set-up sized.
bool groups_too_large(Core& c, int64_t& IERFTL) {
    const TUBE_ARRANGEMENT_MAPS& maps = c.TUBE_ARRANGEMENT_MAPS;
    return array_too_large(c, 5 * maps.NTUGT, 100000, IERFTL) ||
           array_too_large(c, 2 * c.QGBUND.NTURWQ * maps.NTUGM, 40000, IERFTL);
}

// Tube rows, inlet distribution and groups (not in mode 10, which takes them from the search);
// the mean distribution temperature replaces a given x-side inlet temperature more than 0.5 K
// away, and stands for one not given.
void tube_rows_and_inlet_distribution(Core& c, int64_t& IERFTL) {
    const QGBUND& b = c.QGBUND;
    TUBE_ARRANGEMENT_MAPS& maps = c.TUBE_ARRANGEMENT_MAPS;
    UARINL& air = c.UARINL;
    air.TTARA = air.TTARIU;
    // The maps start undefined: the set-up writes them, and mode 10, which skips it, still reports
    // them. A failed alignment widens the sequence table the readers take.
    define_arrangement_maps(maps, b.NTURMQ, b.NTURWQ);
    if (c.QCNTRL.JOPTNQ != MODE_DESIGN) IERFTL = TUBE_ROW_SETUP(c, IERFTL);
    define_arrangement_maps(maps, b.NTURMQ, b.NTURWQ);
    if (air.TTARIU > 1e-20 && c.QAIRDV.JIDARQ == 1 && std::fabs(air.TTARA - air.TTARIU) > 0.5) {
        // Shown in the unit set of the deck's x-side process block.
        IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_XSIDE_INLET_VERSUS_DISTRIBUTION,
                                                      {{1, air.TTARIU, UK_TEMPERATURE}, {2, air.TTARA, UK_TEMPERATURE}},
                                                      {}, MessageLayout{4, c.QCNTRL.JUNIT(3)}));
        air.TTARIU = air.TTARA;
    }
    if (air.TTARIU <= 1e-20) air.TTARIU = air.TTARA;
}

// Pass and header geometry (not in mode 10); outside the design modes a turn without flow area
// stops the case, with the arrangement in the report so that it can be seen.
void passes_and_header_areas(Core& c, int64_t& IERFTL) {
    QCNTRL& q = c.QCNTRL;
    if (q.JOPTNQ != MODE_DESIGN) {
        IERFTL = IPASSC(c, IERFTL);
        if (IERFTL == IERFTL_STOP) return;
    }
    if (is_design_mode(q.JOPTNQ)) return;
    for (int64_t l = 1; l < c.QGBUND.NTSPSQ; ++l) {
        if (c.QGUNIT.ACHDPQ(l) >= 1e-5) continue;
        IERFTL = raise_message_as_stop(c, MSG_NO_FLOW_AREA_BETWEEN_PASSES, {}, {{1, l}, {2, l + 1}},
                                       MessageLayout{2, q.JUNOPQ});
        if (q.JPRTRQ(2) == 1 && c.QDVICE.MWOUTQ != OUTPUT_FORM_TERMINAL) write_tube_arrangement_report(c, ARRANGEMENT_REPORT);
        return;
    }
}

// The process side: the x-side radiation check, the tube-side end states and load, and the
// humid-air inlet of the x-side.
void process_side(Core& c, int64_t& IERFTL) {
    XSIDE_RADIATION_CHECK(c);
    IERFTL = IQLOAD(c, IERFTL);
    if (IERFTL != IERFTL_STOP) IDHMID(c, IERFTL);
}

}  // namespace

int64_t CALCULATE_CASE(Core& c, int64_t call_number, int64_t IERFTL) {
    const SetupMonitor m{c.QDVICE.MONTRQ, c.QMONTR.JMNTRQ(2), c.QMONTR.JMNTRQ(6)};
    keep_or_restore_given_geometry(c, call_number);
    tube_pitches(c, m, IERFTL);

    const HeaderSizing h = header_sizing(c);
    if (!size_header_walls(c, h, m, IERFTL) || !size_flat_plates(c, h)) return not_sized(c);

    tube_length_balance(c, IERFTL);
    if (IERFTL == IERFTL_STOP) return IERFTL;
    bundle_arrangement(c, ARRANGEMENT_TUBES, IERFTL);

    double P[5] = {0.0, 0.0, 0.0, 0.0, 0.0};  // outside perimeter of tube types 1-4, m
    double XDBNL = 0.0;                       // depth of a type's rows, m, as the surface calls leave it
    tube_type_surfaces(c, m, P, XDBNL, IERFTL);
    if (IERFTL == IERFTL_STOP) return IERFTL;
    if (call_number == 1) fouling_resistance_to_bare_surface(c, P);

    single_row_surface(c, m, XDBNL, IERFTL);
    if (IERFTL == IERFTL_STOP) return IERFTL;
    fouling_layers(c, m, IERFTL);
    if (IERFTL == IERFTL_STOP) return IERFTL;
    fouled_row_surfaces(c, m, XDBNL, IERFTL);
    if (IERFTL == IERFTL_STOP) return IERFTL;
    if (maps_too_large(c, IERFTL)) return IERFTL;

    tube_rows_and_inlet_distribution(c, IERFTL);
    if (IERFTL == IERFTL_STOP) return IERFTL;
    if (groups_too_large(c, IERFTL)) return IERFTL;
    bundle_arrangement(c, ARRANGEMENT_INSERTS, IERFTL);

    passes_and_header_areas(c, IERFTL);
    if (IERFTL == IERFTL_STOP) return IERFTL;
    process_side(c, IERFTL);
    return IERFTL;
}

}  // namespace wymo
