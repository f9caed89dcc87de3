#include "core/reports/final_result_writer.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/reports/final_result_states.h"
#include "core/results/result_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/unit_words_blocks.h"
#include "core/unitresults/unit_heat_loads.h"

namespace wymo {

namespace {

constexpr double M = MISSING_VALUE;
constexpr double PI = 3.14159;               // the results' own value of pi
constexpr double DEGREE = 0.017453277777777776;  // 3.14159 / 180
constexpr int64_t INLINE_LAYOUT = 1;        // JTPBNQ of an inline bundle

// A divisor that gives a meaningful quotient: neither 0 nor a value that is not given.
bool divides(double divisor) { return divisor != 0.0 && is_given(divisor); }

// slot := numerator / divisor (times factor), stored plainly. The marker stays when the divisor
// does not divide, and when the numerator is itself not given: a marker divided by a number
// would leave the marker's band and reach the host as a tiny value.
void store_quotient(double& slot, double numerator, double divisor, double factor = 1.0) {
    if (divides(divisor) && is_given(numerator)) slot = numerator / divisor * factor;
}

// Slot of tube type k (1 to 4) in a run of four slots that need not be contiguous.
double& type_slot(FinalResultArray& a, const int64_t (&slots)[4], int64_t k) { return a(slots[k - 1]); }

// The fin tip diameter slot of tube type k: the plate depth for a tube in plate; otherwise the
// tip diameter, which for a shaped tube is its outside diameter plus twice the fin height. The
// input word QGTUBE.DIFNTQ(k) is left as the case gave it: the slot is where the result lives.
void store_fin_tip(const Core& c, double& slot, int64_t k) {
    const QGTUBE& t = c.QGTUBE;
    if (t.JTPFNQ(k) == FIN_TYPE_TUBE_IN_PLATE) {
        COPY_IF_SET(slot, t.XDFNLQ(k));
        return;
    }
    COPY_IF_SET(slot, t.JSHTUQ > 0 ? t.DITUEQ(k) + 2.0 * t.RDFNHQ(k) : t.DIFNTQ(k));
}

void fill_geometry(Core& c, FinalResultArray& WDGEOM) {
    const QGBUND& b = c.QGBUND;
    const WHUNIT& h = c.WHUNIT;
    WDGEOM(1) = c.QGUNIT.ANARFQ * PI / 180.0;
    COPY_IF_SET(WDGEOM(2), h.ARBNBW);
    COPY_IF_SET(WDGEOM(3), h.ARBNEW);
    COPY_IF_SET(WDGEOM(4), h.ARTFTW);
    COPY_IF_SET(WDGEOM(5), h.ARRTBW);
    COPY_IF_SET(WDGEOM(6), b.DDBNLQ);
    COPY_IF_SET(WDGEOM(7), b.DDBNWQ);
    COPY_IF_SET(WDGEOM(8), b.DDBNHQ);
    COPY_IF_SET(WDGEOM(48), c.QGTUBE.ZDTUEQ * b.DDBNWQ);
    INT_TO_REAL_IF_SET(WDGEOM(49), b.JLYBNQ);
}

// The values of tube type k, stored only for the types the bundle has.
void fill_tube_type(Core& c, int64_t k, FinalResultArray& WDGEOM, FinalResultArray& WDFLOW,
                    FinalResultArray& WDTUBE, FinalResultArray& WDUNIT) {
    const QGTUBE& t = c.QGTUBE;
    const QGBUND& b = c.QGBUND;
    if (k >= 2) {
        COPY_IF_SET(WDGEOM(9 + 2 * (k - 2)), t.DITUEQ(k));
        COPY_IF_SET(WDGEOM(10 + 2 * (k - 2)), t.DITUIQ(k));
    }
    COPY_IF_SET(WDGEOM(14 + k), b.DIBNHQ(k));
    COPY_IF_SET(WDGEOM(18 + k), t.DDTUWQ(k));
    COPY_IF_SET(WDGEOM(22 + k), t.DMFNDQ(k));
    COPY_IF_SET(WDGEOM(26 + k), t.DMTUEQ(k));
    COPY_IF_SET(WDGEOM(30 + k), t.DMTUIQ(k));
    COPY_IF_SET(WDGEOM(34 + k), t.DNFNDQ(k));
    COPY_IF_SET(WDGEOM(38 + k), t.DNTUEQ(k));
    COPY_IF_SET(WDGEOM(42 + k), t.DNTUIQ(k));

    COPY_IF_SET(type_slot(WDTUBE, {24, 25, 46, 47}, k), t.RDFNHQ(k));
    if (k >= 3) {
        COPY_IF_SET(WDTUBE(37 + (k - 3)), t.ZDFNTQ(k));
        COPY_IF_SET(WDTUBE(39 + (k - 3)), t.ZDFNFQ(k));
    }

    double& flow_area = WDFLOW(18 + k);
    COPY_IF_SET(flow_area, t.ACTUSQ(k));
    if (k >= 2 && flow_area < M) flow_area = 0.0;
    COPY_IF_SET(WDFLOW(22 + k), t.ACBNSQ(k) * static_cast<double>(b.NTURMQ) * static_cast<double>(t.NTUSPQ));

    double& root = type_slot(WDTUBE, {3, 33, 34, 43}, k);
    COPY_IF_SET(root, t.DIFNRQ(k));
    if (t.JSHTUQ > 0) COPY_IF_SET(root, t.DDFNRQ(k));
    COPY_IF_SET(type_slot(WDTUBE, {13, 14, 19, 20}, k), c.WHUNIT.ESARFW(k));
    COPY_IF_SET(WDUNIT(14 + k), t.DITUHQ(k));
    INT_TO_REAL_IF_SET(WDGEOM(50 + k), t.NFNLRQ(k));
}

// Returns the row-weighted surface efficiency as worked out, before the storing rule (0 when the
// bundle has no rows).
double fill_tube(Core& c, FinalResultArray& WDTUBE) {
    QGTUBE& t = c.QGTUBE;
    const QGBUND& b = c.QGBUND;
    COPY_IF_SET(WDTUBE(1), t.DITUEQ(1));
    COPY_IF_SET(WDTUBE(2), t.DITUIQ(1));
    store_fin_tip(c, WDTUBE(4), 1);
    store_fin_tip(c, WDTUBE(5), 2);
    COPY_IF_SET(WDTUBE(6), t.ZDTUEQ);
    COPY_IF_SET(WDTUBE(7), t.ZDFNTQ(1));
    COPY_IF_SET(WDTUBE(8), t.ZDFNTQ(2));
    COPY_IF_SET(WDTUBE(9), t.YDTUPQ);
    COPY_IF_SET(WDTUBE(10), t.ZDFNFQ(1));
    COPY_IF_SET(WDTUBE(11), t.ZDFNFQ(2));
    COPY_IF_SET(WDTUBE(12), t.XDTUPQ);
    COPY_IF_SET(WDTUBE(15), t.CNEXMQ(1));
    COPY_IF_SET(WDTUBE(16), t.CNEXMQ(2));
    COPY_IF_SET(WDTUBE(17), t.CNEXMQ(3));
    COPY_IF_SET(WDTUBE(18), t.ZDTUTQ);
    COPY_IF_SET(WDTUBE(21), t.DDFNWQ(1));
    COPY_IF_SET(WDTUBE(22), t.DDFNWQ(2));
    COPY_IF_SET(WDTUBE(23), t.DDTUPQ);
    COPY_IF_SET(WDTUBE(26), t.XDFNLQ(1));
    COPY_IF_SET(WDTUBE(27), t.XDFNLQ(2));
    COPY_IF_SET(WDTUBE(28), t.ZDFNPQ(1));
    COPY_IF_SET(WDTUBE(29), t.ZDFNPQ(2));
    COPY_IF_SET(WDTUBE(30), t.ZDFNSQ(1));
    COPY_IF_SET(WDTUBE(31), t.ZDFNSQ(2));
    COPY_IF_SET(WDTUBE(32), t.ZDTUTQ);
    // Types 3 and 4 outside their own blocks: whatever QGTUBE holds, without recalculation.
    for (int64_t k = 3; k <= 4; ++k)
        COPY_IF_SET(WDTUBE(35 + (k - 3)), t.JTPFNQ(k) == FIN_TYPE_TUBE_IN_PLATE ? t.XDFNLQ(k) : t.DIFNTQ(k));
    COPY_IF_SET(WDTUBE(41), t.CNEXMQ(4));
    COPY_IF_SET(WDTUBE(42), t.CNEXMQ(5));

    // Diagonal pitch and layout angle from the pitches as stored in slots 9 and 12.
    const double transverse = WDTUBE(9), longitudinal = WDTUBE(12);
    COPY_IF_SET(WDTUBE(44), std::sqrt(0.25 * transverse * transverse + longitudinal * longitudinal));
    if (b.JTPBNQ == INLINE_LAYOUT) COPY_IF_SET(WDTUBE(44), WDTUBE(9));
    if (divides(longitudinal)) COPY_IF_SET(WDTUBE(45), std::atan(0.5 * transverse / longitudinal));
    if (b.JTPBNQ == INLINE_LAYOUT) WDTUBE(45) = 1.571;

    // Surface efficiency of the bundle: each tube type's efficiency weighted by its rows.
    int64_t rows[5] = {0, 0, 0, 0, 0};
    rows[1] = t.NFNLRQ(1);
    for (int64_t k = 2; k <= 4; ++k) rows[k] = std::max<int64_t>(t.NFNLRQ(k) - t.NFNLRQ(k - 1), 0);
    double mean = 0.0;
    if (b.NTURWQ != 0) {
        const double sum = static_cast<double>(rows[1]) * WDTUBE(13) + static_cast<double>(rows[2]) * WDTUBE(14) +
                           static_cast<double>(rows[3]) * WDTUBE(19) + static_cast<double>(rows[4]) * WDTUBE(20);
        mean = sum / static_cast<double>(b.NTURWQ);
        COPY_IF_SET(WDTUBE(48), mean);
    }
    INT_TO_REAL_IF_SET(WDTUBE(49), t.NFNTPQ);
    INT_TO_REAL_IF_SET(WDTUBE(50), b.NRPBNQ);
    return mean;
}

void fill_unit(Core& c, FinalResultArray& WDUNIT) {
    const QGUNIT& u = c.QGUNIT;
    const QGBUND& b = c.QGBUND;
    const QGTUBE& t = c.QGTUBE;
    const QFANHW& f = c.QFANHW;
    const WHUNIT& h = c.WHUNIT;
    WDUNIT(1) = u.ANBNRQ;
    WDUNIT(2) = static_cast<double>(u.JFOTSQ);
    WDUNIT(3) = u.ANTUIQ * DEGREE;
    COPY_IF_SET(WDUNIT(4), u.DDHDIQ);
    COPY_IF_SET(WDUNIT(5), u.DDHDOQ);
    COPY_IF_SET(WDUNIT(6), h.DDUNDW);
    COPY_IF_SET(WDUNIT(7), h.DDUNLW);
    COPY_IF_SET(WDUNIT(8), h.DDUNWW);
    if (u.JSHFAQ == 3 || u.JSHFAQ == 4) COPY_IF_SET(WDUNIT(8), 0.5 * h.DDUNWW);  // one side of an A or V
    COPY_IF_SET(WDUNIT(9), u.DINZIQ);
    COPY_IF_SET(WDUNIT(10), u.DINZOQ);
    COPY_IF_SET(WDUNIT(11), u.DDHDWQ);
    COPY_IF_SET(WDUNIT(12), u.DDHDXQ);
    COPY_IF_SET(WDUNIT(13), u.PKPPPQ);
    if (c.QCNTRL.JEXCHQ != 2) COPY_IF_SET(WDUNIT(14), c.UNIT_RESULT_WORDS.SEARCH_BAY_WIDTH);
    INT_TO_REAL_IF_SET(WDUNIT(19), u.NBNBYQ);
    INT_TO_REAL_IF_SET(WDUNIT(20), u.NBYUNQ);
    INT_TO_REAL_IF_SET(WDUNIT(21), u.NFABYQ);
    INT_TO_REAL_IF_SET(WDUNIT(22), u.NNZINQ);
    INT_TO_REAL_IF_SET(WDUNIT(23), u.NNZOTQ);
    INT_TO_REAL_IF_SET(WDUNIT(24), b.NTSPSQ);
    INT_TO_REAL_IF_SET(WDUNIT(25), b.NTUBNQ);
    INT_TO_REAL_IF_SET(WDUNIT(26), b.NTURWQ);
    INT_TO_REAL_IF_SET(WDUNIT(27), u.NBYUNQ * u.NFABYQ);
    INT_TO_REAL_IF_SET(WDUNIT(28), u.JTPFAQ);
    INT_TO_REAL_IF_SET(WDUNIT(29), t.NFNLRQ(4));
    INT_TO_REAL_IF_SET(WDUNIT(30), u.JTPHDQ);
    for (int64_t k = 1; k <= std::min<int64_t>(t.NFNTPQ, MAX_TUBE_TYPES); ++k)
        INT_TO_REAL_IF_SET(WDUNIT(30 + k), t.JTPFNQ(k));
    INT_TO_REAL_IF_SET(WDUNIT(35), f.JTIPSQ);
    INT_TO_REAL_IF_SET(WDUNIT(36), f.JFCLSQ);
    INT_TO_REAL_IF_SET(WDUNIT(37), f.unnamed_after_JFCLSQ);
    INT_TO_REAL_IF_SET(WDUNIT(38), f.JSCIDQ);
    INT_TO_REAL_IF_SET(WDUNIT(39), u.JSHFAQ);
    INT_TO_REAL_IF_SET(WDUNIT(40), f.JTPLVQ);
    INT_TO_REAL_IF_SET(WDUNIT(41), t.JSHTUQ + 1);
    INT_TO_REAL_IF_SET(WDUNIT(42), b.JTPBNQ);
    INT_TO_REAL_IF_SET(WDUNIT(43), b.NTURPQ);
    INT_TO_REAL_IF_SET(WDUNIT(44), b.NTUTRQ);
    if (b.NTURWQ != 0) INT_TO_REAL_IF_SET(WDUNIT(46), b.NTUBNQ / b.NTURWQ);
    INT_TO_REAL_IF_SET(WDUNIT(47), c.QCNTRL.PROGRAM_MODE);
}

void fill_flow(Core& c, FinalResultArray& WDFLOW) {
    const WGFTSX& g = c.WGFTSX;
    WDFLOW(1) = g.GFTSUW;
    WDFLOW(2) = g.GFTSNW;
    WDFLOW(3) = g.GFTSGW(1) + g.GFTSNW;
    WDFLOW(4) = g.GFTSGW(2) + g.GFTSNW;
    WDFLOW(5) = g.GFTSLW(1);
    WDFLOW(6) = g.GFTSLW(2);
    WDFLOW(7) = g.GFTSCW;
    WDFLOW(8) = g.GFTSSW;
    WDFLOW(11) = g.GFARUW;
    WDFLOW(12) = g.GFARNW;
    WDFLOW(13) = g.GFARNW + g.GFARGW(1);
    WDFLOW(14) = g.GFARNW + g.GFARGW(2);
    WDFLOW(15) = g.GFARLW(1);
    WDFLOW(16) = g.GFARLW(2);
    WDFLOW(17) = g.GFARCW;
    WDFLOW(18) = g.GFARSW;
    WDFLOW(27) = c.QGBUND.ACBNFQ * static_cast<double>(c.QGBUND.NTURMQ) * static_cast<double>(c.QGTUBE.NTUSPQ);
    store_quotient(WDFLOW(28), g.GFTSGW(1) + g.GFTSNW, g.GFTSUW);
    store_quotient(WDFLOW(29), g.GFTSGW(2) + g.GFTSNW, g.GFTSUW);
    store_quotient(WDFLOW(30), g.GFARGW(1) + g.GFARNW, g.GFARUW);
    store_quotient(WDFLOW(31), g.GFARGW(2) + g.GFARNW, g.GFARUW);
    WDFLOW(32) = g.GFTSGW(1);
    WDFLOW(33) = g.GFTSGW(2);
}

void fill_heat(Core& c, FinalResultArray& WDHEAT, const FinalResultArray& WDGEOM) {
    const WHUNIT& h = c.WHUNIT;
    auto& s = WDHEAT;
    const double F = h.HTFACW;
    s(1) = h.QDTSTW(1);
    s(2) = h.QDTSTW(2);
    s(3) = h.QDTSTW(3);
    s(4) = h.QDXSTW(1);
    s(5) = h.QDXSTW(2);
    s(6) = h.QDXSTW(3);
    // A phase region a stream does not pass through keeps the load split's stand-in of 1e-5 W,
    // signed by the side's heating. It is no load: it prints and goes to the host as 0 (the
    // marker of a load never calculated stays the marker).
    for (int64_t i = 1; i <= 6; ++i)
        if (is_given(s(i)) && std::abs(s(i)) <= ABSENT_PHASE_LOAD) s(i) = 0.0;
    s(7) = h.QDTOTW(1);
    s(8) = h.QDTOTW(2);
    s(9) = h.HTTSBW;
    s(10) = h.HRTSBW;
    s(11) = h.HTXSBW;
    s(12) = h.HRXSBW;
    s(13) = h.HRTFBW;
    s(14) = h.HRXFBW;
    s(15) = h.HRTWBW;
    s(16) = h.HUTXBW;
    s(17) = h.HRTXBW;
    s(19) = h.QDRTUW;
    store_quotient(s(18), s(7), s(19));
    s(21) = s(10) + s(12) + s(15);
    store_quotient(s(20), 1.0, s(21));
    s(22) = h.TDEFMW;
    s(23) = h.ARRTBW;
    store_quotient(s(24), s(16), h.ARRTBW);
    COPY_IF_SET(s(25), h.HTTSGW);
    COPY_IF_SET(s(26), h.HTTSTW);
    COPY_IF_SET(s(27), h.HTTSLW);
    store_quotient(s(28), h.ARTFTW * F * s(16), s(20));
    s(29) = h.ARTFTW * F;
    if (divides(s(20)) && divides(F)) store_quotient(s(30), 1.0 / F, s(16) / s(20));
    store_quotient(s(31), 1.0, F);
    store_quotient(s(32), h.HRTFBW, F);
    store_quotient(s(33), h.HRXFBW, F);
    store_quotient(s(34), h.HRTXBW, F);
    for (int64_t i = 0; i < 3; ++i) store_quotient(s(35 + i), s(1 + i), s(7), 100.0);
    for (int64_t i = 0; i < 2; ++i) store_quotient(s(38 + i), s(4 + i), s(8), 100.0);
    if (h.HRTFBW > 1.0e-5) s(40) = 1.0 / h.HRTFBW;
    if (h.HRXFBW > 1.0e-5) s(41) = 1.0 / h.HRXFBW;
    store_quotient(s(43), h.HRTSBW, s(21), 100.0);
    store_quotient(s(44), h.HRXSBW, s(21), 100.0);
    store_quotient(s(45), h.HRTWBW, s(21), 100.0);
    store_quotient(s(46), h.HRTSBW, h.HRTXBW, 100.0);
    store_quotient(s(47), h.HRTFBW, h.HRTXBW, 100.0);
    store_quotient(s(48), h.HRXSBW, h.HRTXBW, 100.0);
    store_quotient(s(49), h.HRXFBW, h.HRTXBW, 100.0);
    store_quotient(s(50), h.HRTWBW, h.HRTXBW, 100.0);

    // The fouling the unit could carry at its excess surface, split between the sides as the
    // given fouling resistances are, or half and half when neither side has any.
    const double D = s(34) - s(21);
    const double fouling = h.HRTFBW + h.HRXFBW;
    const double Ft = fouling > 0.0 ? h.HRTFBW / fouling * D : 0.5 * D;
    const double Fx = fouling > 0.0 ? h.HRXFBW / fouling * D : 0.5 * D;
    const double S = Ft + Fx + h.HRTSBW + h.HRXSBW + h.HRTWBW;
    store_quotient(s(51), h.HRTSBW, S, 100.0);
    store_quotient(s(52), Ft, S, 100.0);
    store_quotient(s(53), h.HRXSBW, S, 100.0);
    store_quotient(s(54), Fx, S, 100.0);
    store_quotient(s(55), h.HRTWBW, S, 100.0);

    s(56) = c.QTFOUL.DDTFLQ;
    s(57) = c.QXFOUL.DDAF1Q;
    s(58) = c.QXFOUL.DDAF2Q;
    if (h.HRTWBW > 1.0e-5) s(59) = 1.0 / h.HRTWBW;
    store_quotient(s(60), s(28), s(23));
    store_quotient(s(61), s(29), s(23));
    store_quotient(s(62), WDGEOM(4), s(23));
    if (divides(F)) store_quotient(s(63), 1.0, h.HRTXBW / F);
    s(64) = c.QTFOUL.HRTFIQ;
    s(66) = h.HUTXBW * F;
    s(67) = 100.0 * (s(31) - 1.0);
    s(68) = static_cast<double>(c.QCNTRL.PROGRAM_MODE);
}

}  // namespace

void COPY_IF_SET(double& destination, double source) {
    if (is_given(source)) destination = source;
}

void INT_TO_REAL_IF_SET(double& destination, int64_t source) {
    if (source != 0) destination = static_cast<double>(source);
}

double end_point_mean_difference(double TTTSIU, double TTAROU, double TTTSOU, double TTARIU) {
    for (double T : {TTTSIU, TTAROU, TTTSOU, TTARIU})
        if (!is_given(T)) return M;
    const double d1 = std::abs(TTTSIU - TTAROU);
    const double d2 = std::abs(TTTSOU - TTARIU);
    if (d1 == 0.0 || d2 == 0.0) return M;
    const double r = d1 / d2;
    if (r > 1.0001 || r < 0.9999) return (d1 - d2) / std::log(d1 / d2);
    return d1;
}

void WRTFIN(Core& c,
            int64_t passes,
            FinalResultArray& WDGEOM,
            FinalResultArray& WDFLOW,
            FinalResultArray& WDHEAT,
            FinalResultArray& WDSTAT,
            FinalResultArray& WDPRES,
            FinalResultArray& WDPROP,
            FinalResultArray& WDTUBE,
            FinalResultArray& WDUNIT,
            FinalResultArray& WDFANS,
            FinalResultArray& WDMECH) {
    for (FinalResultArray* a : {&WDGEOM, &WDFLOW, &WDHEAT, &WDSTAT, &WDPRES, &WDPROP, &WDTUBE, &WDUNIT, &WDFANS, &WDMECH})
        a->fill(M);
    c.PASS_PRESSURE_DROP_ARRAYS.WDPASS.fill(M);

    fill_geometry(c, WDGEOM);
    const int64_t types = std::min<int64_t>(c.QGTUBE.NFNTPQ, MAX_TUBE_TYPES);
    for (int64_t k = 1; k <= types; ++k) fill_tube_type(c, k, WDGEOM, WDFLOW, WDTUBE, WDUNIT);
    const double surface_efficiency = fill_tube(c, WDTUBE);
    fill_unit(c, WDUNIT);
    fill_flow(c, WDFLOW);
    fill_heat(c, WDHEAT, WDGEOM);
    fill_final_states(c, passes, WDFLOW, WDHEAT, WDSTAT, WDPRES, WDPROP, WDFANS, WDMECH, surface_efficiency);
}

}  // namespace wymo
