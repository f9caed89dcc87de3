#include "core/reports/final_result_writer.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/reports/final_result_states.h"
#include "core/results/final_results.h"
#include "core/results/result_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/unit_words_blocks.h"
#include "core/unitresults/unit_heat_loads.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr double M = MISSING_VALUE;
constexpr double PI = 3.14159;               // the results' own value of pi
constexpr double DEGREE = 0.017453277777777776;  // 3.14159 / 180

// A divisor that gives a meaningful quotient: neither 0 nor a value that is not given.
bool divides(double divisor) { return divisor != 0.0 && is_given(divisor); }

// slot := numerator / divisor (times factor), stored plainly. The marker stays when the divisor
// does not divide, and when the numerator is itself not given: a marker divided by a number
// would leave the marker's band and reach the host as a tiny value.
void store_quotient(double& slot, double numerator, double divisor, double factor = 1.0) {
    if (divides(divisor) && is_given(numerator)) slot = numerator / divisor * factor;
}

// The slots of a quantity of each tube type.
constexpr TubeTypeSlots TUBE_OD = tube_type_slots("TubeOD");
constexpr TubeTypeSlots TUBE_ID = tube_type_slots("TubeID");
constexpr TubeTypeSlots FIN_BUNDLE_DIAMETER = tube_type_slots("FinBundDiam");
constexpr TubeTypeSlots TUBE_WALL = tube_type_slots("TubeThk");
constexpr TubeTypeSlots FIN_MAJOR_AXIS = tube_type_slots("FinMajAx");
constexpr TubeTypeSlots TUBE_MAJOR_AXIS = tube_type_slots("TubeMajAx");
constexpr TubeTypeSlots TUBE_INSIDE_MAJOR_AXIS = tube_type_slots("TubeInMajAx");
constexpr TubeTypeSlots FIN_MINOR_AXIS = tube_type_slots("FinMinAx");
constexpr TubeTypeSlots TUBE_MINOR_AXIS = tube_type_slots("TubeMinAx");
constexpr TubeTypeSlots TUBE_INSIDE_MINOR_AXIS = tube_type_slots("TubeInMinAx");
constexpr TubeTypeSlots FIN_HEIGHT = tube_type_slots("FinHeight");
constexpr TubeTypeSlots FIN_THICKNESS = tube_type_slots("FinThk");
constexpr TubeTypeSlots FIN_FREQUENCY = tube_type_slots("FinFrequency");
constexpr TubeTypeSlots TUBE_FLOW_AREA = tube_type_slots("TubeFlowArea");
constexpr TubeTypeSlots FIN_FLOW_AREA = tube_type_slots("FinMinFlowArea");
constexpr TubeTypeSlots FIN_ROOT_DIAMETER = tube_type_slots("FinRootDiam");
constexpr TubeTypeSlots FIN_TIP_DIAMETER = tube_type_slots("FinTipDiam");
constexpr TubeTypeSlots FIN_SURFACE_EFFICIENCY = tube_type_slots("FinSurfEff");
constexpr TubeTypeSlots TUBE_HYDRAULIC_DIAMETER = tube_type_slots("TubeHydDia");
constexpr TubeTypeSlots TUBE_LAST_ROW = tube_type_slots("TubeRowNo");
constexpr TubeTypeSlots FIN_TYPE = tube_type_slots("FinType");

// The fin tip diameter slot of tube type k: the plate depth for a tube in plate; otherwise the
// tip diameter, which for a shaped tube is its outside diameter plus twice the fin height. The
// input word QGTUBE.DIFNTQ(k) is left as the case gave it: the slot is where the result lives.
void store_fin_tip(const Core& c, double& slot, int64_t k) {
    const QGTUBE& t = c.QGTUBE;
    if (t.JTPFNQ(k) == FIN_TYPE_TUBE_IN_PLATE) {
        COPY_IF_SET(slot, t.XDFNLQ(k));
        return;
    }
    COPY_IF_SET(slot, t.JSHTUQ > TUBE_SHAPE_ROUND ? t.DITUEQ(k) + 2.0 * t.RDFNHQ(k) : t.DIFNTQ(k));
}

void fill_geometry(Core& c, const FinalResults& r) {
    const QGBUND& b = c.QGBUND;
    const WHUNIT& h = c.WHUNIT;
    r["AngOutSideFlow"] = c.QGUNIT.ANARFQ * PI / 180.0;
    COPY_IF_SET(r["AreaBareTubePerBundle"], h.ARBNBW);
    COPY_IF_SET(r["AreaExtendedSurfPerBundle"], h.ARBNEW);
    COPY_IF_SET(r["Area"], h.ARTFTW);
    COPY_IF_SET(r["AreaFinnedOverBare"], h.ARRTBW);
    COPY_IF_SET(r["BundleLength"], b.DDBNLQ);
    COPY_IF_SET(r["BundleWidth"], b.DDBNWQ);
    COPY_IF_SET(r["BundleDepth"], b.DDBNHQ);
    COPY_IF_SET(r["AreaBundleFace"], c.QGTUBE.ZDTUEQ * b.DDBNWQ);
    INT_TO_REAL_IF_SET(r["TypeTubeLayout"], b.JLYBNQ);
}

// The values of tube type k, stored only for the types the bundle has.
void fill_tube_type(Core& c, int64_t k, const FinalResults& r) {
    const QGTUBE& t = c.QGTUBE;
    const QGBUND& b = c.QGBUND;
    if (k >= 2) {  // type 1's diameters are stored with the tube details
        COPY_IF_SET(r[TUBE_OD(k)], t.DITUEQ(k));
        COPY_IF_SET(r[TUBE_ID(k)], t.DITUIQ(k));
    }
    COPY_IF_SET(r[FIN_BUNDLE_DIAMETER(k)], b.DIBNHQ(k));
    COPY_IF_SET(r[TUBE_WALL(k)], t.DDTUWQ(k));
    COPY_IF_SET(r[FIN_MAJOR_AXIS(k)], t.DMFNDQ(k));
    COPY_IF_SET(r[TUBE_MAJOR_AXIS(k)], t.DMTUEQ(k));
    COPY_IF_SET(r[TUBE_INSIDE_MAJOR_AXIS(k)], t.DMTUIQ(k));
    COPY_IF_SET(r[FIN_MINOR_AXIS(k)], t.DNFNDQ(k));
    COPY_IF_SET(r[TUBE_MINOR_AXIS(k)], t.DNTUEQ(k));
    COPY_IF_SET(r[TUBE_INSIDE_MINOR_AXIS(k)], t.DNTUIQ(k));

    COPY_IF_SET(r[FIN_HEIGHT(k)], t.RDFNHQ(k));
    if (k >= 3) {  // types 1 and 2 are stored with the tube details
        COPY_IF_SET(r[FIN_THICKNESS(k)], t.ZDFNTQ(k));
        COPY_IF_SET(r[FIN_FREQUENCY(k)], t.ZDFNFQ(k));
    }

    double& flow_area = r[TUBE_FLOW_AREA(k)];
    COPY_IF_SET(flow_area, t.ACTUSQ(k));
    if (k >= 2 && flow_area < M) flow_area = 0.0;
    COPY_IF_SET(r[FIN_FLOW_AREA(k)], t.ACBNSQ(k) * static_cast<double>(b.NTURMQ) * static_cast<double>(t.NTUSPQ));

    double& root = r[FIN_ROOT_DIAMETER(k)];
    COPY_IF_SET(root, t.DIFNRQ(k));
    if (t.JSHTUQ > TUBE_SHAPE_ROUND) COPY_IF_SET(root, t.DDFNRQ(k));
    COPY_IF_SET(r[FIN_SURFACE_EFFICIENCY(k)], c.WHUNIT.ESARFW(k));
    COPY_IF_SET(r[TUBE_HYDRAULIC_DIAMETER(k)], t.DITUHQ(k));
    INT_TO_REAL_IF_SET(r[TUBE_LAST_ROW(k)], t.NFNLRQ(k));
}

// Returns the row-weighted surface efficiency as worked out, before the storing rule (0 when the
// bundle has no rows).
double fill_tube(Core& c, const FinalResults& r) {
    QGTUBE& t = c.QGTUBE;
    const QGBUND& b = c.QGBUND;
    COPY_IF_SET(r["1stTubeOD"], t.DITUEQ(1));
    COPY_IF_SET(r["1stTubeID"], t.DITUIQ(1));
    store_fin_tip(c, r["1stFinTipDiam"], 1);
    store_fin_tip(c, r["2ndFinTipDiam"], 2);
    COPY_IF_SET(r["TubeLngEff"], t.ZDTUEQ);
    COPY_IF_SET(r["1stFinThk"], t.ZDFNTQ(1));
    COPY_IF_SET(r["2ndFinThk"], t.ZDFNTQ(2));
    COPY_IF_SET(r["TubePitFR"], t.YDTUPQ);
    COPY_IF_SET(r["1stFinFrequency"], t.ZDFNFQ(1));
    COPY_IF_SET(r["2ndFinFrequency"], t.ZDFNFQ(2));
    COPY_IF_SET(r["TubePitRD"], t.XDTUPQ);
    COPY_IF_SET(r["TubeMtlThCo"], t.CNEXMQ(1));
    COPY_IF_SET(r["1stFinCond"], t.CNEXMQ(2));
    COPY_IF_SET(r["2ndFinCond"], t.CNEXMQ(3));
    COPY_IF_SET(r["TubeLngAct"], t.ZDTUTQ);
    COPY_IF_SET(r["1stStudWidth"], t.DDFNWQ(1));
    COPY_IF_SET(r["2ndStudWidth"], t.DDFNWQ(2));
    COPY_IF_SET(r["TubePitDiag"], t.DDTUPQ);
    COPY_IF_SET(r["1stFinPlateLength"], t.XDFNLQ(1));
    COPY_IF_SET(r["2ndFinPlateLength"], t.XDFNLQ(2));
    COPY_IF_SET(r["1stFinPitch"], t.ZDFNPQ(1));
    COPY_IF_SET(r["2ndFinPitch"], t.ZDFNPQ(2));
    COPY_IF_SET(r["1stFinSpacing"], t.ZDFNSQ(1));
    COPY_IF_SET(r["2ndFinSpacing"], t.ZDFNSQ(2));
    COPY_IF_SET(r["TubeLngTotal"], t.ZDTUTQ);
    // Types 3 and 4 outside their own blocks: whatever QGTUBE holds, without recalculation.
    for (int64_t k = 3; k <= 4; ++k)
        COPY_IF_SET(r[FIN_TIP_DIAMETER(k)], t.JTPFNQ(k) == FIN_TYPE_TUBE_IN_PLATE ? t.XDFNLQ(k) : t.DIFNTQ(k));
    COPY_IF_SET(r["3rdFinCond"], t.CNEXMQ(4));
    COPY_IF_SET(r["4thFinCond"], t.CNEXMQ(5));

    // Diagonal pitch and layout angle from the pitches as stored.
    const double transverse = r["TubePitFR"], longitudinal = r["TubePitRD"];
    COPY_IF_SET(r["TubePitDiagFromPitches"], std::sqrt(0.25 * transverse * transverse + longitudinal * longitudinal));
    if (b.JTPBNQ == BUNDLE_IN_LINE) COPY_IF_SET(r["TubePitDiagFromPitches"], r["TubePitFR"]);
    if (divides(longitudinal)) COPY_IF_SET(r["AngTubeLayout"], std::atan(0.5 * transverse / longitudinal));
    if (b.JTPBNQ == BUNDLE_IN_LINE) r["AngTubeLayout"] = 1.571;

    // Surface efficiency of the bundle: each tube type's efficiency weighted by its rows.
    int64_t rows[5] = {0, 0, 0, 0, 0};
    rows[1] = t.NFNLRQ(1);
    for (int64_t k = 2; k <= 4; ++k) rows[k] = std::max<int64_t>(t.NFNLRQ(k) - t.NFNLRQ(k - 1), 0);
    double mean = 0.0;
    if (b.NTURWQ != 0) {
        const auto E = [&](int64_t k) { return static_cast<double>(rows[k]) * r[FIN_SURFACE_EFFICIENCY(k)]; };
        const double sum = E(1) + E(2) + E(3) + E(4);
        mean = sum / static_cast<double>(b.NTURWQ);
        COPY_IF_SET(r["EffectivenessOfSurface"], mean);
    }
    INT_TO_REAL_IF_SET(r["NumTubeTypes"], t.NFNTPQ);
    INT_TO_REAL_IF_SET(r["NumCircuits"], b.NRPBNQ);
    return mean;
}

void fill_unit(Core& c, const FinalResults& r) {
    const QGUNIT& u = c.QGUNIT;
    const QGBUND& b = c.QGBUND;
    const QGTUBE& t = c.QGTUBE;
    const QFANHW& f = c.QFANHW;
    const WHUNIT& h = c.WHUNIT;
    r["FlowDirectionTS"] = u.ANBNRQ;
    r["FlowOrientation"] = static_cast<double>(u.JFOTSQ);
    r["AngTubeIncl"] = u.ANTUIQ * DEGREE;
    COPY_IF_SET(r["HeaderDepthInlet"], u.DDHDIQ);
    COPY_IF_SET(r["HeaderDepthOpposite"], u.DDHDOQ);
    COPY_IF_SET(r["UnitHeight"], h.DDUNDW);
    COPY_IF_SET(r["UnitLength"], h.DDUNLW);
    COPY_IF_SET(r["UnitWidth"], h.DDUNWW);
    if (u.JSHFAQ == FRAME_A || u.JSHFAQ == FRAME_V) COPY_IF_SET(r["UnitWidth"], 0.5 * h.DDUNWW);  // one side of an A or V
    COPY_IF_SET(r["NozIDInlet"], u.DINZIQ);
    COPY_IF_SET(r["NozIDOutlet"], u.DINZOQ);
    COPY_IF_SET(r["HeaderWidth"], u.DDHDWQ);
    COPY_IF_SET(r["HeaderDepthOther"], u.DDHDXQ);
    COPY_IF_SET(r["PassPlateVelHeads"], u.PKPPPQ);
    if (c.QCNTRL.JEXCHQ != 2) COPY_IF_SET(r["BayWidth"], c.UNIT_RESULT_WORDS.SEARCH_BAY_WIDTH);
    INT_TO_REAL_IF_SET(r["BundlePar"], u.NBNBYQ);
    INT_TO_REAL_IF_SET(r["BayPerUnit"], u.NBYUNQ);
    INT_TO_REAL_IF_SET(r["FansPerBay"], u.NFABYQ);
    INT_TO_REAL_IF_SET(r["NumInletNoz"], u.NNZINQ);
    INT_TO_REAL_IF_SET(r["NumOutletNoz"], u.NNZOTQ);
    INT_TO_REAL_IF_SET(r["TubePassesPerBundle"], b.NTSPSQ);
    INT_TO_REAL_IF_SET(r["TubesPerBundle"], b.NTUBNQ);
    INT_TO_REAL_IF_SET(r["TubeRowsDpPerBundle"], b.NTURWQ);
    INT_TO_REAL_IF_SET(r["NumFans"], u.NBYUNQ * u.NFABYQ);
    INT_TO_REAL_IF_SET(r["DraftType"], u.JTPFAQ);
    INT_TO_REAL_IF_SET(r["4thTubeLastRow"], t.NFNLRQ(4));
    INT_TO_REAL_IF_SET(r["HeaderType"], u.JTPHDQ);
    for (int64_t k = 1; k <= std::min<int64_t>(t.NFNTPQ, MAX_TUBE_TYPES); ++k) INT_TO_REAL_IF_SET(r[FIN_TYPE(k)], t.JTPFNQ(k));
    INT_TO_REAL_IF_SET(r["FanDriveType"], f.JTIPSQ);
    INT_TO_REAL_IF_SET(r["FanPitchCntr"], f.JFCLSQ);
    INT_TO_REAL_IF_SET(r["CntrLouver"], f.LOUVRE_CONTROL);
    INT_TO_REAL_IF_SET(r["SteamCoil"], f.JSCIDQ);
    INT_TO_REAL_IF_SET(r["FrameType"], u.JSHFAQ);
    INT_TO_REAL_IF_SET(r["LouverType"], f.JTPLVQ);
    INT_TO_REAL_IF_SET(r["TubeShape"], t.JSHTUQ + 1);
    INT_TO_REAL_IF_SET(r["BundleType"], b.JTPBNQ);
    INT_TO_REAL_IF_SET(r["RowsPerPass"], b.NTURPQ);
    INT_TO_REAL_IF_SET(r["MaxTubesPerRowPerPass"], b.NTUTRQ);
    if (b.NTURWQ != 0) INT_TO_REAL_IF_SET(r["TubesPerRowPerBundle"], b.NTUBNQ / b.NTURWQ);
    INT_TO_REAL_IF_SET(r["ProgramMode"], c.QCNTRL.PROGRAM_MODE);
}

void fill_flow(Core& c, const FinalResults& r) {
    const WGFTSX& g = c.WGFTSX;
    r["FlRaTS"] = g.GFTSUW;
    r["FlRaNonCondTS"] = g.GFTSNW;
    r["FlRaVapInTS"] = g.GFTSGW(1) + g.GFTSNW;
    r["FlRaVapOutTS"] = g.GFTSGW(2) + g.GFTSNW;
    r["FlRaLiqInTS"] = g.GFTSLW(1);
    r["FlRaLiqOutTS"] = g.GFTSLW(2);
    r["FlRaCondVapzTS"] = g.GFTSCW;
    r["FlRaWaterTS"] = g.GFTSSW;
    r["FlRaOT"] = g.GFARUW;
    r["FlRaNonCondOT"] = g.GFARNW;
    r["FlRaVapInOT"] = g.GFARNW + g.GFARGW(1);
    r["FlRaVapOutOT"] = g.GFARNW + g.GFARGW(2);
    r["FlRaLiqInOT"] = g.GFARLW(1);
    r["FlRaLiqOutOT"] = g.GFARLW(2);
    r["FlRaCondVapzOT"] = g.GFARCW;
    r["FlRaVapInletOT"] = g.GFARSW;
    r["AreaFaceFlowTotal"] =
        c.QGBUND.ACBNFQ * static_cast<double>(c.QGBUND.NTURMQ) * static_cast<double>(c.QGTUBE.NTUSPQ);
    store_quotient(r["MassQualVapInTS"], g.GFTSGW(1) + g.GFTSNW, g.GFTSUW);
    store_quotient(r["MassQualVapOutTS"], g.GFTSGW(2) + g.GFTSNW, g.GFTSUW);
    store_quotient(r["MassQualVapInOT"], g.GFARGW(1) + g.GFARNW, g.GFARUW);
    store_quotient(r["MassQualVapOutOT"], g.GFARGW(2) + g.GFARNW, g.GFARUW);
    r["FlRaCondVapInTS"] = g.GFTSGW(1);
    r["FlRaCondVapOutTS"] = g.GFTSGW(2);
}

// The phase loads of each side (vapour, two-phase, liquid), and their shares of the side's load.
constexpr ResultSlotRun PHASE_LOADS = result_run("HtLdVaporTS", 6);
constexpr ResultSlotRun TUBE_SIDE_LOAD_SHARES = result_run("HtLdVaporPctTS", 3);
constexpr ResultSlotRun XSIDE_LOAD_SHARES = result_run("HtLdVaporPctOT", 2);

void fill_heat(Core& c, const FinalResults& r) {
    const WHUNIT& h = c.WHUNIT;
    const double F = h.HTFACW;
    r["HtLdVaporTS"] = h.QDTSTW(1);
    r["HtLd2PhaseTS"] = h.QDTSTW(2);
    r["HtLdLiqTS"] = h.QDTSTW(3);
    r["HtLdVaporOT"] = h.QDXSTW(1);
    r["HtLd2PhaseOT"] = h.QDXSTW(2);
    r["HtLdLiqOT"] = h.QDXSTW(3);
    // A phase region a stream does not pass through keeps the load split's stand-in of 1e-5 W,
    // signed by the side's heating. It is no load: it prints and goes to the host as 0 (the
    // marker of a load never calculated stays the marker).
    for (int64_t i = 1; i <= 6; ++i) {
        double& load = r[PHASE_LOADS(i)];
        if (is_given(load) && std::abs(load) <= ABSENT_PHASE_LOAD) load = 0.0;
    }
    r["HtLdTotalTS"] = h.QDTOTW(1);
    r["HtLdTotalOT"] = h.QDTOTW(2);
    r["FilmCoefTS"] = h.HTTSBW;
    r["FilmResTS"] = h.HRTSBW;
    r["FilmCoefOT"] = h.HTXSBW;
    r["FilmResOT"] = h.HRXSBW;
    r["FoulResTS"] = h.HRTFBW;
    r["FoulResOT"] = h.HRXFBW;
    r["TubeWallRes"] = h.HRTWBW;
    r["OverCoefDirty"] = h.HUTXBW;
    r["OverResDirty"] = h.HRTXBW;
    r["DutyRatio"] = h.QDRTUW;
    store_quotient(r["HtLdTotalInput"], r["HtLdTotalTS"], r["DutyRatio"]);
    r["OverResClean"] = r["FilmResTS"] + r["FilmResOT"] + r["TubeWallRes"];
    store_quotient(r["OverCoefClean"], 1.0, r["OverResClean"]);
    r["MTDCorrected"] = h.TDEFMW;
    r["AreaRatioFinnedToBare"] = h.ARRTBW;
    store_quotient(r["TransferRate"], r["OverCoefDirty"], h.ARRTBW);
    COPY_IF_SET(r["FilmCoefVapSensibleTS"], h.HTTSGW);
    COPY_IF_SET(r["FilmCoef2PhaseTS"], h.HTTSTW);
    COPY_IF_SET(r["FilmCoefLiqSensibleTS"], h.HTTSLW);
    store_quotient(r["AreaReqClean"], h.ARTFTW * F * r["OverCoefDirty"], r["OverCoefClean"]);
    r["AreaReqDirty"] = h.ARTFTW * F;
    if (divides(r["OverCoefClean"]) && divides(F))
        store_quotient(r["AreaRatioClean"], 1.0 / F, r["OverCoefDirty"] / r["OverCoefClean"]);
    store_quotient(r["AreaRatioDirty"], 1.0, F);
    store_quotient(r["FoulMaxTS"], h.HRTFBW, F);
    store_quotient(r["FoulMaxOT"], h.HRXFBW, F);
    store_quotient(r["OverResMaxDirty"], h.HRTXBW, F);
    for (int64_t i = 1; i <= 3; ++i)
        store_quotient(r[TUBE_SIDE_LOAD_SHARES(i)], r[PHASE_LOADS(i)], r["HtLdTotalTS"], 100.0);
    for (int64_t i = 1; i <= 2; ++i)
        store_quotient(r[XSIDE_LOAD_SHARES(i)], r[PHASE_LOADS(3 + i)], r["HtLdTotalOT"], 100.0);
    if (h.HRTFBW > 1.0e-5) r["FoulCoefTS"] = 1.0 / h.HRTFBW;
    if (h.HRXFBW > 1.0e-5) r["FoulCoefOT"] = 1.0 / h.HRXFBW;
    const double clean = r["OverResClean"];
    store_quotient(r["ResCleanTSFilmPct"], h.HRTSBW, clean, 100.0);
    store_quotient(r["ResCleanOTFilmPct"], h.HRXSBW, clean, 100.0);
    store_quotient(r["ResCleanTWPct"], h.HRTWBW, clean, 100.0);
    store_quotient(r["ResDirtyTSFilmPct"], h.HRTSBW, h.HRTXBW, 100.0);
    store_quotient(r["ResDirtyTSFoulPct"], h.HRTFBW, h.HRTXBW, 100.0);
    store_quotient(r["ResDirtyOTFilmPct"], h.HRXSBW, h.HRTXBW, 100.0);
    store_quotient(r["ResDirtyOTFoulPct"], h.HRXFBW, h.HRTXBW, 100.0);
    store_quotient(r["ResDirtyTWPct"], h.HRTWBW, h.HRTXBW, 100.0);

    // The fouling the unit could carry at its excess surface, split between the sides as the
    // given fouling resistances are, or half and half when neither side has any.
    const double D = r["OverResMaxDirty"] - clean;
    const double fouling = h.HRTFBW + h.HRXFBW;
    const double Ft = fouling > 0.0 ? h.HRTFBW / fouling * D : 0.5 * D;
    const double Fx = fouling > 0.0 ? h.HRXFBW / fouling * D : 0.5 * D;
    const double S = Ft + Fx + h.HRTSBW + h.HRXSBW + h.HRTWBW;
    store_quotient(r["ResMaxDirtyTSFilmPct"], h.HRTSBW, S, 100.0);
    store_quotient(r["ResMaxDirtyTSFoulPct"], Ft, S, 100.0);
    store_quotient(r["ResMaxDirtyOTFilmPct"], h.HRXSBW, S, 100.0);
    store_quotient(r["ResMaxDirtyOTFoulPct"], Fx, S, 100.0);
    store_quotient(r["ResMaxDirtyTWPct"], h.HRTWBW, S, 100.0);

    r["FoulThkTS"] = c.QTFOUL.DDTFLQ;
    r["FoulThk1OT"] = c.QXFOUL.DDAF1Q;
    r["FoulThk2OT"] = c.QXFOUL.DDAF2Q;
    if (h.HRTWBW > 1.0e-5) r["TubeWallCoef"] = 1.0 / h.HRTWBW;
    store_quotient(r["AreaReqCleanBare"], r["AreaReqClean"], r["AreaRatioFinnedToBare"]);
    store_quotient(r["AreaReqDirtyBare"], r["AreaReqDirty"], r["AreaRatioFinnedToBare"]);
    store_quotient(r["EffSurfTotalBare"], r["Area"], r["AreaRatioFinnedToBare"]);
    if (divides(F)) store_quotient(r["OverCoefMaxDirty"], 1.0, h.HRTXBW / F);
    r["FoulSpecTS"] = c.QTFOUL.HRTFIQ;
    r["BareServiceHTC"] = h.HUTXBW * F;
    r["ExcessSurfDirty"] = 100.0 * (r["AreaRatioDirty"] - 1.0);
    r["WymoProgMode"] = static_cast<double>(c.QCNTRL.PROGRAM_MODE);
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

    const FinalResults r(WDGEOM, WDFLOW, WDHEAT, WDSTAT, WDPRES, WDPROP, WDTUBE, WDUNIT, WDFANS, WDMECH);
    fill_geometry(c, r);
    const int64_t types = std::min<int64_t>(c.QGTUBE.NFNTPQ, MAX_TUBE_TYPES);
    for (int64_t k = 1; k <= types; ++k) fill_tube_type(c, k, r);
    const double surface_efficiency = fill_tube(c, r);
    fill_unit(c, r);
    fill_flow(c, r);
    fill_heat(c, r);
    fill_final_states(c, passes, r, surface_efficiency);
}

}  // namespace wymo
