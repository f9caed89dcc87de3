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
int64_t not_sized(Core& c) { return raise_message_as_stop(c, HEADER_WALL_NOT_SIZED); }

}  // namespace

int64_t CALCULATE_CASE(Core& c, int64_t call_number, int64_t IERFTL) {
    QGTUBE& t = c.QGTUBE;
    QGBUND& b = c.QGBUND;
    QGUNIT& u = c.QGUNIT;
    QCNTRL& q = c.QCNTRL;
    QXFOUL& x = c.QXFOUL;
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    TUBE_ARRANGEMENT_MAPS& maps = c.TUBE_ARRANGEMENT_MAPS;
    const int64_t MONTR = c.QDVICE.MONTRQ, JMNTR = c.QMONTR.JMNTRQ(2), JMNTS = c.QMONTR.JMNTRQ(6);
    auto word = [&](int64_t n) -> double& { return u.unnamed_after_PKPPPQ_words1001_1022(n); };
    const int64_t standard = c.QDESGN.unnamed_after_NTDPNQ_word25;  // item 13.6
    const double P_design = c.QDESGN.PSDSNQ;
    const double T_design = c.QDESGN.TTDSNQ;

    // The support count and header depths are derived in place: the first call of a run keeps
    // the input's own values, and every later call (the next design candidate) starts from them.
    CASE_GEOMETRY_INPUT& given = c.CASE_GEOMETRY_INPUT;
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

    // 1.
    const int64_t JTPHD = u.JTPHDQ;
    const int64_t flat_code = (JTPHD == BOX || JTPHD == D_HEADER) ? 11 : (JTPHD == PLUG || JTPHD == COVER_PLATE) ? 6 : 0;

    // 2. Pitches of tube type 1; a failure here is found again by the type's surface call.
    {
        int64_t flag = IERFTL;
        IBNGPP(c, t.DIFNRQ(1), t.DITUEQ(1), t.YDTUPQ, t.ANLYTQ, t.XDTUPQ, t.DDTUPQ, t.JLYTUQ, 2, 2, t.JSHTUQ, b.JTPBNQ,
               t.JTPFNQ(1), MONTR, flag);
    }

    // 3.-8. Header walls and tube plates.
    const double D = static_cast<double>(b.NTURWQ) * t.XDTUPQ;
    const double W = b.NTURWQ > 0 ? static_cast<double>(b.NTUBNQ / b.NTURWQ) * t.YDTUPQ : 0.0;
    if (JTPHD != MANIFOLD) {
        const double header_stress = allowable_stress(c, t.JEXMTQ(6), T_design);
        if (JTPHD != D_HEADER) {
            for (int64_t end = 0; end < 2; ++end) {
                const double given = word(end == 0 ? WALL_INLET : WALL_OUTLET);
                const int64_t plates = end == 0 ? PLATES_INLET : PLATES_OUTLET;
                if (given > 1e-5) {
                    word(plates) = word(plates + 1) = given;
                    continue;
                }
                double spanning_D = 0.0, spanning_W = 0.0;
                if (BOX_HEADER_WALL_THICKNESS(standard, P_design, 1, header_stress, D, W, spanning_D, spanning_W) ==
                    THICKNESS_NOT_FOUND)
                    return not_sized(c);
                // Each plate into the word that names it: the long side is the longer of D and W
                // (W when they are equal), in a real bundle its width.
                const bool D_longer = D > W;
                word(plates) = D_longer ? spanning_D : spanning_W;
                word(plates + 1) = D_longer ? spanning_W : spanning_D;
            }
        } else {
            const double rows_depth = static_cast<double>(b.NTURWQ) * t.XDTUPQ;
            auto inlet_depth = [&] {
                double depth = u.DDHDIQ;
                if (depth <= 1e-20) {
                    depth = 0.3;
                    b.DDBNHQ = rows_depth;
                    depth = std::max(depth, b.DDBNHQ);
                }
                return depth;
            };
            for (int64_t end = 0; end < 2; ++end) {
                const double given = word(end == 0 ? WALL_INLET : WALL_OUTLET);
                const int64_t plates = end == 0 ? PLATES_INLET : PLATES_OUTLET;
                if (given > 1e-5) {
                    word(plates) = word(plates + 1) = given;
                    continue;
                }
                double depth = 0.0;
                if (end == 0) {
                    depth = inlet_depth();
                } else {
                    depth = u.DDHDOQ;
                    if (depth <= 1e-20) {
                        b.DDBNHQ = rows_depth;
                        if (b.NTSPSQ % 2 == 0 && u.JBNUBQ < 3) depth = inlet_depth();
                        else depth = u.JBNUBQ <= 3 ? std::max(0.3, b.DDBNHQ) : 0.3;
                    }
                }
                double area = 0.0, radius = 0.0, thickness = 0.0;
                int64_t flag = IERFTL;
                IPDHDA(c, D, depth, area, radius, 0, 0, MONTR, flag);
                if (D_HEADER_WALL_THICKNESS(standard, P_design, 1, header_stress, D, W, radius, thickness) ==
                    THICKNESS_NOT_FOUND)
                    return not_sized(c);
                word(plates) = word(plates + 1) = thickness;
            }
        }
    }
    if (flat_code != 0) {
        const double plate_stress = allowable_stress(c, t.unnamed_after_JEXMTQ(1), T_design);
        double flat = 0.0;
        if (FLAT_PLATE_THICKNESS(flat_code, standard, k.CHK_STANDARD_CODES(3), P_design, plate_stress, 0.0,
                                 k.CHK_LIMITS(4), 1, D, W, word(WALL_INLET), word(WALL_OUTLET), flat) ==
            THICKNESS_NOT_FOUND)
            return not_sized(c);
        word(FLAT_PLATE) = flat;
        if (word(SHEET_INLET) <= 1e-5) word(SHEET_INLET) = std::max(flat, t.DITUEQ(1));
        if (word(SHEET_OUTLET) <= 1e-5) word(SHEET_OUTLET) = u.JBNUBQ == 1 ? word(SHEET_INLET) : 0.0;
    } else {
        word(FLAT_PLATE) = word(SHEET_INLET) = word(SHEET_OUTLET) = MISSING_VALUE;
    }

    // 9. The tube-length balance starts the flag afresh.
    TUBE_LENGTH_BALANCE(c, q.JOPTNQ, u.NFABYQ, b.NSUPTQ, t.ZDTUTQ, k.CHK_SEARCH(9), k.CHK_BUNDLE(7),
                        word(SHEET_INLET), word(SHEET_OUTLET), t.ZDTUEQ, IERFTL);
    if (IERFTL == 1) return IERFTL;

    // 10.
    auto arrangement = [&](int64_t mode) {
        BUNDLE_ARRANGEMENT_SETUP(c, {.ANARFQ = u.ANARFQ, .ANBNRQ = u.ANBNRQ, .DDHDIQ = u.DDHDIQ, .DDHDOQ = u.DDHDOQ,
                                     .DINZIQ = u.DINZIQ, .DINZOQ = u.DINZOQ, .XDTUPQ = t.XDTUPQ, .YDTUPQ = t.YDTUPQ,
                                     .ZDTUEQ = t.ZDTUEQ, .ZDTUTQ = t.ZDTUTQ, .NFNLRQ = t.NFNLRQ, .NFNTPQ = t.NFNTPQ,
                                     .NTUBNQ = b.NTUBNQ, .NTURMQ = b.NTURMQ, .NTURWQ = b.NTURWQ, .NTUSPQ = t.NTUSPQ,
                                     .ACBNFQ = b.ACBNFQ, .ANTUIQ = u.ANTUIQ, .DDBNHQ = b.DDBNHQ, .DDBNLQ = b.DDBNLQ,
                                     .DDBNWQ = b.DDBNWQ, .ZDTUSQ = t.ZDTUSQ, .JFDTSQ = c.QTHEAT.JFDTSQ,
                                     .NTUFNQ = b.NTUFNQ, .mode = mode, .JBNUBQ = u.JBNUBQ, .JSHFAQ = u.JSHFAQ,
                                     .JTPBNQ = b.JTPBNQ, .JTPHDQ = JTPHD, .NTSPSQ = b.NTSPSQ}, IERFTL);
    };
    arrangement(ARRANGEMENT_TUBES);

    // 11. The outside surface of every tube type.
    double P[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    double XDBNL = 0.0;
    for (int64_t n = 1; n <= std::min<int64_t>(t.NFNTPQ, 4); ++n) {
        P[n] = 0.0;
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
                   .ZDFNP = t.ZDFNPQ(n), .ZDFNS = t.ZDFNSQ(n), .IFNT = n, .switch1 = JMNTR, .switch2 = JMNTS,
                   .JSCID = 0, .JSHTU = t.JSHTUQ, .JSWXS = q.JSWXSQ, .JTPBN = b.JTPBNQ, .JTPFN = t.JTPFNQ(n),
                   .MONTR = MONTR}, IERFTL);
        if (t.JSHTUQ > 0) {
            t.DITUIQ(n) = t.DITUHQ(n);
            t.DITUEQ(n) = t.DITUHQ(n) + 2.0 * t.DDTUWQ(n);
            auto perimeter = [&](double major, double minor) {
                if (t.JSHTUQ == 1) {
                    const double a = major / 2.0, bb = minor / 2.0, r = (a - bb) / (a + bb);
                    return 3.14159 * (a + bb) * (3.0 - std::sqrt(4.0 - r * r));
                }
                return 3.14159 * minor + 2.0 * (major - minor);
            };
            const double Pi = perimeter(t.DMTUIQ(n), t.DNTUIQ(n)), Po = perimeter(t.DMTUEQ(n), t.DNTUEQ(n));
            P[n] = Po;
            t.DITUEQ(n) = t.DITUIQ(n) * Po / Pi;
        } else {
            P[n] = 3.14159 * t.DITUEQ(n);
        }
        if (t.ARHTMQ(n) > 1.00001)
            IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_AREA_SCALER_ABOVE_1, {{1, t.ARHTMQ(n), UK_NONE}},
                                                          {{1, n}}, MessageLayout{2, q.JUNOPQ}));
        if (t.JTPFNQ(n) != FIN_TYPE_PLAIN && std::fabs(t.ARHTMQ(n)) <= AREA_SCALER_ZERO) note_fins_without_surface(c, n);
        if (n == 1 && (b.JTPBNQ == BUNDLE_SHIFTED_RIGHT || b.JTPBNQ == BUNDLE_SHIFTED_LEFT))
            b.ACBNFQ *= (static_cast<double>(b.NTURMQ) + 0.5) / static_cast<double>(b.NTURMQ);
        if (t.JTPFNQ(n) != FIN_TYPE_TUBE_IN_PLATE && t.JTPFNQ(n) != FIN_TYPE_PLAIN) {
            static constexpr int64_t TIP_MESSAGES[] = {3027, 3028, 3031, 3032};
            if (t.DIFNTQ(n) > t.DDTUPQ) {
                IERFTL = raise_message_as_stop(c, TIP_MESSAGES[n - 1],
                                               {{1, t.DIFNTQ(n), UK_SMALL_LENGTH}, {2, t.DDTUPQ, UK_SMALL_LENGTH}}, {},
                                               MessageLayout{4, q.JUNOPQ});
            } else if (b.JTPBNQ == 1 && t.DIFNTQ(n) > t.XDTUPQ) {
                IERFTL = raise_message_as_stop(c, 3069,
                                               {{1, t.DIFNTQ(n), UK_SMALL_LENGTH}, {2, t.XDTUPQ, UK_SMALL_LENGTH}},
                                               {{1, n}}, MessageLayout{5, q.JUNOPQ});
            }
        }
        if (IERFTL == 1) return IERFTL;
    }

    // 12. The x-side fouling resistance of option 3 refers to the finned surface: converted to
    //     the bare surface once per run, in place.
    if (call_number == 1) {
        double bare = 0.0, finned = 0.0;
        for (int64_t n = 1; n <= 4; ++n) {
            bare += static_cast<double>(b.NTUFNQ(n)) * P[n] * t.ZDTUEQ;
            finned += static_cast<double>(b.NTUFNQ(n)) * t.ARRTBQ(n) * P[n] * t.ZDTUEQ;
        }
        if (x.unnamed_after_NAFR2Q == 3 && bare > 0.0) x.HRAFCQ = x.HRAFCQ / finned * bare;
    }

    // 13. The single row of type 1 (element 0 of the slot arrays).
    const double saved_tip = t.DIFNTQ(1);
    arrangement(ARRANGEMENT_DIMENSIONS);
    {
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
                   .RDFNH = RDFNH, .XDBNL = XDBNL, .ZDFNP = ZDFNP, .ZDFNS = ZDFNS, .IFNT = 1, .switch1 = JMNTR,
                   .switch2 = JMNTS, .JSCID = 1, .JSHTU = t.JSHTUQ, .JSWXS = q.JSWXSQ, .JTPBN = b.JTPBNQ,
                   .JTPFN = t.JTPFNQ(1), .MONTR = MONTR}, IERFTL);
    }
    if (IERFTL == 1) return IERFTL;
    t.DIFNTQ(1) = saved_tip;

    // 14. The fouling layer row by row.
    IFOULX(c, {.DDAF1 = x.DDAF1Q, .DDAF2 = x.DDAF2Q, .DDFNR = t.DDFNRQ, .DDTUP = t.DDTUPQ, .DIFNR = t.DIFNRQ,
               .DIFNT = t.DIFNTQ, .DITUE = t.DITUEQ, .DMFND = t.DMFNDQ, .DMTUE = t.DMTUEQ, .DNFND = t.DNFNDQ,
               .DNTUE = t.DNTUEQ, .NAFR1 = x.NAFR1Q, .NAFR2 = x.NAFR2Q, .NFNLR = t.NFNLRQ, .NTURW = b.NTURWQ,
               .XDTUP = t.XDTUPQ, .YDTUP = t.YDTUPQ, .ZDFNS = t.ZDFNSQ, .ZDFNT = t.ZDFNTQ, .DDAFR = x.DDAFRQ,
               .DDTFR = x.DDTFRQ, .DIAFE = x.DIAFEQ, .DIAFM = x.DIAFMQ, .DIAFN = x.DIAFNQ, .DIAFR = x.DIAFRQ,
               .DIAFT = x.DIAFTQ, .DIATM = x.DIAM2Q, .DIATN = x.DIAN2Q, .ZDAFS = x.ZDAFSQ, .ZDAFT = x.ZDAFTQ,
               .switch1 = JMNTR, .switch2 = JMNTS, .JSHTU = t.JSHTUQ, .JTPFN = t.JTPFNQ, .MONTR = MONTR}, IERFTL);
    if (IERFTL == 1) return IERFTL;

    // 15. The fouled surface of every row, with the row's tube type.
    {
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
                       .ACBNE = x.unnamed_after_ACAFSQ(j), .ACBNS = x.ACAFSQ(j), .ACFNS = ACFNS, .ACTUS = t.ACTUSQ(n),
                       .ARRTB = x.AFRTBQ(j), .ARRTF = x.AFRTFQ(j), .DDFNP = DDFNP, .DDTUP = t.DDTUPQ,
                       .DIBNH = x.DIAFHQ(j), .DITUH = t.DITUHQ(n), .JLYTU = t.JLYTUQ, .NTURM = b.NTURMQ,
                       .RDFNH = x.RDAFHQ(j), .XDBNL = XDBNL, .ZDFNP = t.ZDFNPQ(n), .ZDFNS = x.ZDAFSQ(j), .IFNT = n,
                       .switch1 = JMNTR, .switch2 = JMNTS, .JSCID = 0, .JSHTU = t.JSHTUQ, .JSWXS = q.JSWXSQ,
                       .JTPBN = b.JTPBNQ, .JTPFN = t.JTPFNQ(n), .MONTR = MONTR}, IERFTL);
            if (IERFTL == 1) return IERFTL;
        }
    }

    // 16. The sizes of the map and group arrays.
    auto size_check = [&](int64_t size, int64_t limit) {
        if (size <= limit) return false;
        IERFTL = raise_message_as_stop(c, 3002, {}, {{1, size}, {2, limit}}, MessageLayout{2, q.JUNOPQ});
        return true;
    };
    if (size_check(3 * b.NTURWQ * b.NTURMQ, 60000) || size_check(2 * (b.NTURWQ + 1) * b.NTURMQ, 40400) ||
        size_check(2 * b.NTSPSQ, 100))
        return IERFTL;

    // 17. Tube rows, inlet distribution and groups; the mean distribution temperature replaces a
    //     given x-side inlet temperature more than 0.5 K away.
    UARINL& air = c.UARINL;
    air.TTARA = air.TTARIU;
    // The maps start undefined: the set-up writes them, and mode 10, which skips it, still reports
    // them. A failed alignment widens the sequence table the readers take.
    define_arrangement_maps(maps, b.NTURMQ, b.NTURWQ);
    if (q.JOPTNQ != MODE_DESIGN) IERFTL = TUBE_ROW_SETUP(c, IERFTL);
    define_arrangement_maps(maps, b.NTURMQ, b.NTURWQ);
    if (air.TTARIU > 1e-20 && c.QAIRDV.JIDARQ == 1 && std::fabs(air.TTARA - air.TTARIU) > 0.5) {
        // Shown in the unit set of the deck's x-side process block.
        IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_XSIDE_INLET_VERSUS_DISTRIBUTION,
                                                      {{1, air.TTARIU, UK_TEMPERATURE}, {2, air.TTARA, UK_TEMPERATURE}},
                                                      {}, MessageLayout{4, q.JUNIT(3)}));
        air.TTARIU = air.TTARA;
    }
    if (air.TTARIU <= 1e-20) air.TTARIU = air.TTARA;
    if (IERFTL == 1) return IERFTL;

    // 18.
    if (size_check(5 * maps.NTUGT, 100000) || size_check(2 * b.NTURWQ * maps.NTUGM, 40000)) return IERFTL;

    // 19. The tube-insert set-up.
    arrangement(ARRANGEMENT_INSERTS);

    // 20.-21. Pass and header geometry; a turn without flow area stops the case, with the
    //         arrangement in the report so that it can be seen.
    if (q.JOPTNQ != MODE_DESIGN) {
        IERFTL = IPASSC(c, IERFTL);
        if (IERFTL == 1) return IERFTL;
    }
    if (!is_design_mode(q.JOPTNQ)) {
        for (int64_t l = 1; l < b.NTSPSQ; ++l) {
            if (u.ACHDPQ(l) >= 1e-5) continue;
            IERFTL = raise_message_as_stop(c, 3036, {}, {{1, l}, {2, l + 1}}, MessageLayout{2, q.JUNOPQ});
            if (q.JPRTRQ(2) == 1 && c.QDVICE.MWOUTQ != 1) write_tube_arrangement_report(c, ARRANGEMENT_REPORT);
            return IERFTL;
        }
    }

    // 22. The process side.
    XSIDE_RADIATION_CHECK(c);
    IERFTL = IQLOAD(c, IERFTL);
    if (IERFTL != 1) IDHMID(c, IERFTL);
    return IERFTL;
}

}  // namespace wymo
