// The final result arrays of a case: every slot the writer fills, checked against the slot that
// the host name reads, the three ways of storing, the tube-type blocks, the slots worked from
// others (by hand on the converged cooler) and the quotients whose divisor is 0.
#include "core/reports/final_result_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>

#include "reports/converged_cooler.h"
#include "core/base/missing.h"
#include "core/results/final_results.h"
#include "core/results/result_blocks.h"
#include "core/results/result_names.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/unit_words_blocks.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double M = MISSING_VALUE;
enum : int64_t { GEOM = 1, FLOW, HEAT, STAT, PRES, PROP, TUBE, UNIT, FANS, MECH };

class FinalResultWriterTest : public CoreTest {
protected:
    void SetUp() override { test_fixtures::fill_converged_cooler(c); }
    void run() {
        FINAL_RESULT_ARRAYS& a = c.FINAL_RESULT_ARRAYS;
        WRTFIN(c, c.QGBUND.NTSPSQ, a.WDGEOM, a.WDFLOW, a.WDHEAT, a.WDSTAT, a.WDPRES, a.WDPROP, a.WDTUBE, a.WDUNIT,
               a.WDFANS, a.WDMECH);
    }
    double slot(int64_t array, int64_t s) { return final_result_array(c.FINAL_RESULT_ARRAYS, array)(s); }
    double named(const char* name) {
        const FinalResultSlot s = final_result_slot(name);
        EXPECT_NE(s.array, 0) << name;
        return s.array == 0 ? 0.0 : slot(s.array, s.slot);
    }
};

// A slot that takes one source as it stands: the host name that reads it (null for "-"), its
// array and slot as the tables give them, and how the source is set.
using Setter = void (*)(Core&, double);
struct Copied {
    const char* name;
    int64_t array, slot;
    Setter set;
};
#define R(member) [](Core& c, double v) { c.member = v; }
#define I(member) [](Core& c, double v) { c.member = static_cast<int64_t>(v); }

const Copied COPIED[] = {
    {"AreaBareTubePerBundle", GEOM, 2, R(WHUNIT.ARBNBW)},
    {"AreaExtendedSurfPerBundle", GEOM, 3, R(WHUNIT.ARBNEW)},
    {"Area", GEOM, 4, R(WHUNIT.ARTFTW)},
    {"EffSurfTotal", GEOM, 4, R(WHUNIT.ARTFTW)},
    {nullptr, GEOM, 5, R(WHUNIT.ARRTBW)},
    {nullptr, GEOM, 6, R(QGBUND.DDBNLQ)},
    {"BundleWidth", GEOM, 7, R(QGBUND.DDBNWQ)},
    {nullptr, GEOM, 8, R(QGBUND.DDBNHQ)},
    {"2ndTubeOD", GEOM, 9, R(QGTUBE.DITUEQ(2))},
    {"2ndTubeID", GEOM, 10, R(QGTUBE.DITUIQ(2))},
    {"3rdTubeOD", GEOM, 11, R(QGTUBE.DITUEQ(3))},
    {"3rdTubeID", GEOM, 12, R(QGTUBE.DITUIQ(3))},
    {"4thTubeOD", GEOM, 13, R(QGTUBE.DITUEQ(4))},
    {"4thTubeID", GEOM, 14, R(QGTUBE.DITUIQ(4))},
    {"1stFinBundDiam", GEOM, 15, R(QGBUND.DIBNHQ(1))},
    {"2ndFinBundDiam", GEOM, 16, R(QGBUND.DIBNHQ(2))},
    {"3rdFinBundDiam", GEOM, 17, R(QGBUND.DIBNHQ(3))},
    {"4thFinBundDiam", GEOM, 18, R(QGBUND.DIBNHQ(4))},
    {"1stTubeThk", GEOM, 19, R(QGTUBE.DDTUWQ(1))},
    {"TubeWallThk", GEOM, 19, R(QGTUBE.DDTUWQ(1))},
    {"2ndTubeThk", GEOM, 20, R(QGTUBE.DDTUWQ(2))},
    {"3rdTubeThk", GEOM, 21, R(QGTUBE.DDTUWQ(3))},
    {"4thTubeThk", GEOM, 22, R(QGTUBE.DDTUWQ(4))},
    {"1stFinMajAx", GEOM, 23, R(QGTUBE.DMFNDQ(1))},
    {"2ndFinMajAx", GEOM, 24, R(QGTUBE.DMFNDQ(2))},
    {"3rdFinMajAx", GEOM, 25, R(QGTUBE.DMFNDQ(3))},
    {"4thFinMajAx", GEOM, 26, R(QGTUBE.DMFNDQ(4))},
    {"1stTubeMajAx", GEOM, 27, R(QGTUBE.DMTUEQ(1))},
    {"2ndTubeMajAx", GEOM, 28, R(QGTUBE.DMTUEQ(2))},
    {"3rdTubeMajAx", GEOM, 29, R(QGTUBE.DMTUEQ(3))},
    {"4thTubeMajAx", GEOM, 30, R(QGTUBE.DMTUEQ(4))},
    {nullptr, GEOM, 31, R(QGTUBE.DMTUIQ(1))},
    {nullptr, GEOM, 32, R(QGTUBE.DMTUIQ(2))},
    {nullptr, GEOM, 33, R(QGTUBE.DMTUIQ(3))},
    {nullptr, GEOM, 34, R(QGTUBE.DMTUIQ(4))},
    {"1stFinMinAx", GEOM, 35, R(QGTUBE.DNFNDQ(1))},
    {"2ndFinMinAx", GEOM, 36, R(QGTUBE.DNFNDQ(2))},
    {"3rdFinMinAx", GEOM, 37, R(QGTUBE.DNFNDQ(3))},
    {"4thFinMinAx", GEOM, 38, R(QGTUBE.DNFNDQ(4))},
    {"1stTubeMinAx", GEOM, 39, R(QGTUBE.DNTUEQ(1))},
    {"2ndTubeMinAx", GEOM, 40, R(QGTUBE.DNTUEQ(2))},
    {"3rdTubeMinAx", GEOM, 41, R(QGTUBE.DNTUEQ(3))},
    {"4thTubeMinAx", GEOM, 42, R(QGTUBE.DNTUEQ(4))},
    {nullptr, GEOM, 43, R(QGTUBE.DNTUIQ(1))},
    {nullptr, GEOM, 44, R(QGTUBE.DNTUIQ(2))},
    {nullptr, GEOM, 45, R(QGTUBE.DNTUIQ(3))},
    {nullptr, GEOM, 46, R(QGTUBE.DNTUIQ(4))},
    {"TypeTubeLayout", GEOM, 49, I(QGBUND.JLYBNQ)},
    {"1stTubeRowNo", GEOM, 51, I(QGTUBE.NFNLRQ(1))},
    {"2ndTubeRowNo", GEOM, 52, I(QGTUBE.NFNLRQ(2))},
    {"3rdTubeRowNo", GEOM, 53, I(QGTUBE.NFNLRQ(3))},
    {nullptr, GEOM, 54, I(QGTUBE.NFNLRQ(4))},
    // Tube-type values of the other arrays.
    {"1stFinHeight", TUBE, 24, R(QGTUBE.RDFNHQ(1))},
    {"2ndFinHeight", TUBE, 25, R(QGTUBE.RDFNHQ(2))},
    {"3rdFinHeight", TUBE, 46, R(QGTUBE.RDFNHQ(3))},
    {"4thFinHeight", TUBE, 47, R(QGTUBE.RDFNHQ(4))},
    {"3rdFinThk", TUBE, 37, R(QGTUBE.ZDFNTQ(3))},
    {"4thFinThk", TUBE, 38, R(QGTUBE.ZDFNTQ(4))},
    {"3rdFinFrequency", TUBE, 39, R(QGTUBE.ZDFNFQ(3))},
    {"4thFinFrequency", TUBE, 40, R(QGTUBE.ZDFNFQ(4))},
    {"1stTubeFlowArea", FLOW, 19, R(QGTUBE.ACTUSQ(1))},
    {"2ndTubeFlowArea", FLOW, 20, R(QGTUBE.ACTUSQ(2))},
    {"3rdTubeFlowArea", FLOW, 21, R(QGTUBE.ACTUSQ(3))},
    {"4thTubeFlowArea", FLOW, 22, R(QGTUBE.ACTUSQ(4))},
    {"1stFinRootDiam", TUBE, 3, R(QGTUBE.DIFNRQ(1))},
    {"2ndFinRootDiam", TUBE, 33, R(QGTUBE.DIFNRQ(2))},
    {"3rdFinRootDiam", TUBE, 34, R(QGTUBE.DIFNRQ(3))},
    {"4thFinRootDiam", TUBE, 43, R(QGTUBE.DIFNRQ(4))},
    {"1stFinSurfEff", TUBE, 13, R(WHUNIT.ESARFW(1))},
    {"2ndFinSurfEff", TUBE, 14, R(WHUNIT.ESARFW(2))},
    {"3rdFinSurfEff", TUBE, 19, R(WHUNIT.ESARFW(3))},
    {"4thFinSurfEff", TUBE, 20, R(WHUNIT.ESARFW(4))},
    {"1stTubeHydDia", UNIT, 15, R(QGTUBE.DITUHQ(1))},
    {"2ndTubeHydDia", UNIT, 16, R(QGTUBE.DITUHQ(2))},
    {"3rdTubeHydDia", UNIT, 17, R(QGTUBE.DITUHQ(3))},
    {"4thTubeHydDia", UNIT, 18, R(QGTUBE.DITUHQ(4))},
    // Tube and fin details.
    {"1stTubeOD", TUBE, 1, R(QGTUBE.DITUEQ(1))},
    {"TubeOD", TUBE, 1, R(QGTUBE.DITUEQ(1))},
    {"1stTubeID", TUBE, 2, R(QGTUBE.DITUIQ(1))},
    {"1stFinTipDiam", TUBE, 4, R(QGTUBE.DIFNTQ(1))},
    {"FinOD", TUBE, 4, R(QGTUBE.DIFNTQ(1))},
    {"2ndFinTipDiam", TUBE, 5, R(QGTUBE.DIFNTQ(2))},
    {"TubeLngEff", TUBE, 6, R(QGTUBE.ZDTUEQ)},
    {"1stFinThk", TUBE, 7, R(QGTUBE.ZDFNTQ(1))},
    {"FinThk", TUBE, 7, R(QGTUBE.ZDFNTQ(1))},
    {"2ndFinThk", TUBE, 8, R(QGTUBE.ZDFNTQ(2))},
    {"TubePitFR", TUBE, 9, R(QGTUBE.YDTUPQ)},
    {"1stFinFrequency", TUBE, 10, R(QGTUBE.ZDFNFQ(1))},
    {"2ndFinFrequency", TUBE, 11, R(QGTUBE.ZDFNFQ(2))},
    {"TubePitRD", TUBE, 12, R(QGTUBE.XDTUPQ)},
    {"TubeMtlThCo", TUBE, 15, R(QGTUBE.CNEXMQ(1))},
    {"1stFinCond", TUBE, 16, R(QGTUBE.CNEXMQ(2))},
    {"2ndFinCond", TUBE, 17, R(QGTUBE.CNEXMQ(3))},
    {"TubeLngAct", TUBE, 18, R(QGTUBE.ZDTUTQ)},
    {nullptr, TUBE, 21, R(QGTUBE.DDFNWQ(1))},
    {nullptr, TUBE, 22, R(QGTUBE.DDFNWQ(2))},
    {nullptr, TUBE, 23, R(QGTUBE.DDTUPQ)},
    {nullptr, TUBE, 26, R(QGTUBE.XDFNLQ(1))},
    {nullptr, TUBE, 27, R(QGTUBE.XDFNLQ(2))},
    {nullptr, TUBE, 28, R(QGTUBE.ZDFNPQ(1))},
    {nullptr, TUBE, 29, R(QGTUBE.ZDFNPQ(2))},
    {nullptr, TUBE, 30, R(QGTUBE.ZDFNSQ(1))},
    {nullptr, TUBE, 31, R(QGTUBE.ZDFNSQ(2))},
    {nullptr, TUBE, 32, R(QGTUBE.ZDTUTQ)},
    {"3rdFinTipDiam", TUBE, 35, R(QGTUBE.DIFNTQ(3))},
    {"4thFinTipDiam", TUBE, 36, R(QGTUBE.DIFNTQ(4))},
    {"3rdFinCond", TUBE, 41, R(QGTUBE.CNEXMQ(4))},
    {"4thFinCond", TUBE, 42, R(QGTUBE.CNEXMQ(5))},
    {"NumCircuits", TUBE, 50, I(QGBUND.NRPBNQ)},
    // Unit layout, counts and codes.
    {nullptr, UNIT, 1, R(QGUNIT.ANBNRQ)},
    {"FlowOrientation", UNIT, 2, I(QGUNIT.JFOTSQ)},
    {"HeaderDepthInlet", UNIT, 4, R(QGUNIT.DDHDIQ)},
    {nullptr, UNIT, 5, R(QGUNIT.DDHDOQ)},
    {"UnitHeight", UNIT, 6, R(WHUNIT.DDUNDW)},
    {"UnitLength", UNIT, 7, R(WHUNIT.DDUNLW)},
    {"UnitWidth", UNIT, 8, R(WHUNIT.DDUNWW)},
    {"NozIDInlet", UNIT, 9, R(QGUNIT.DINZIQ)},
    {"NozIDOutlet", UNIT, 10, R(QGUNIT.DINZOQ)},
    {nullptr, UNIT, 11, R(QGUNIT.DDHDWQ)},
    {"HeaderDepthOther", UNIT, 12, R(QGUNIT.DDHDXQ)},
    {nullptr, UNIT, 13, R(QGUNIT.PKPPPQ)},
    {"BayWidth", UNIT, 14, R(UNIT_RESULT_WORDS.SEARCH_BAY_WIDTH)},
    {"BundleNum", UNIT, 19, I(QGUNIT.NBNBYQ)},
    {"BundlePar", UNIT, 19, I(QGUNIT.NBNBYQ)},
    {"BayPar", UNIT, 20, I(QGUNIT.NBYUNQ)},
    {"BayPerUnit", UNIT, 20, I(QGUNIT.NBYUNQ)},
    {"FansPerBay", UNIT, 21, I(QGUNIT.NFABYQ)},
    {"NumInletNoz", UNIT, 22, I(QGUNIT.NNZINQ)},
    {"NumOutletNoz", UNIT, 23, I(QGUNIT.NNZOTQ)},
    {"TubePassesPerBundle", UNIT, 24, I(QGBUND.NTSPSQ)},
    {"TubesPerBundle", UNIT, 25, I(QGBUND.NTUBNQ)},
    {"TubeRowsDpPerBundle", UNIT, 26, I(QGBUND.NTURWQ)},
    {"TubeRowsDpPerUnit", UNIT, 26, I(QGBUND.NTURWQ)},
    {"DraftType", UNIT, 28, I(QGUNIT.JTPFAQ)},
    {nullptr, UNIT, 29, I(QGTUBE.NFNLRQ(4))},
    {"HeaderType", UNIT, 30, I(QGUNIT.JTPHDQ)},
    {"HeaderTypeInlet", UNIT, 30, I(QGUNIT.JTPHDQ)},
    {"HeaderTypeOther", UNIT, 30, I(QGUNIT.JTPHDQ)},
    {"1stFinType", UNIT, 31, I(QGTUBE.JTPFNQ(1))},
    {"FinType", UNIT, 31, I(QGTUBE.JTPFNQ(1))},
    {"2ndFinType", UNIT, 32, I(QGTUBE.JTPFNQ(2))},
    {"3rdFinType", UNIT, 33, I(QGTUBE.JTPFNQ(3))},
    {"4thFinType", UNIT, 34, I(QGTUBE.JTPFNQ(4))},
    {"FanDriveType", UNIT, 35, I(QFANHW.JTIPSQ)},
    {"FanPitchCntr", UNIT, 36, I(QFANHW.JFCLSQ)},
    {"CntrLouver", UNIT, 37, I(QFANHW.LOUVRE_CONTROL)},
    {"SteamCoil", UNIT, 38, I(QFANHW.JSCIDQ)},
    {"FrameType", UNIT, 39, I(QGUNIT.JSHFAQ)},
    {"LouverType", UNIT, 40, I(QFANHW.JTPLVQ)},
    {"BundleType", UNIT, 42, I(QGBUND.JTPBNQ)},
    {"RowsPerPass", UNIT, 43, I(QGBUND.NTURPQ)},
    {"MaxTubesPerRowPerPass", UNIT, 44, I(QGBUND.NTUTRQ)},
    {"ProgramMode", UNIT, 47, I(QCNTRL.PROGRAM_MODE)},
    // Flows.
    {"FlRaTS", FLOW, 1, R(WGFTSX.GFTSUW)},
    {"FlRaNonCondTS", FLOW, 2, R(WGFTSX.GFTSNW)},
    {"FlRaLiqInTS", FLOW, 5, R(WGFTSX.GFTSLW(1))},
    {"FlRaLiqOutTS", FLOW, 6, R(WGFTSX.GFTSLW(2))},
    {"FlRaCondVapzTS", FLOW, 7, R(WGFTSX.GFTSCW)},
    {nullptr, FLOW, 8, R(WGFTSX.GFTSSW)},
    {"FlRaOT", FLOW, 11, R(WGFTSX.GFARUW)},
    {nullptr, FLOW, 12, R(WGFTSX.GFARNW)},
    {"FlRaLiqInOT", FLOW, 15, R(WGFTSX.GFARLW(1))},
    {"FlRaLiqOutOT", FLOW, 16, R(WGFTSX.GFARLW(2))},
    {"FlRaCondVapzOT", FLOW, 17, R(WGFTSX.GFARCW)},
    {nullptr, FLOW, 18, R(WGFTSX.GFARSW)},
    {"FlRaCondVapInTS", FLOW, 32, R(WGFTSX.GFTSGW(1))},
    {"FlRaCondVapOutTS", FLOW, 33, R(WGFTSX.GFTSGW(2))},
    // Heat loads, coefficients and areas.
    {"HtLdVaporTS", HEAT, 1, R(WHUNIT.QDTSTW(1))},
    {"HtLd2PhaseTS", HEAT, 2, R(WHUNIT.QDTSTW(2))},
    {"HtLdLiqTS", HEAT, 3, R(WHUNIT.QDTSTW(3))},
    {"HtLdVaporOT", HEAT, 4, R(WHUNIT.QDXSTW(1))},
    {"HtLd2PhaseOT", HEAT, 5, R(WHUNIT.QDXSTW(2))},
    {nullptr, HEAT, 6, R(WHUNIT.QDXSTW(3))},
    {"HtLdTotal", HEAT, 7, R(WHUNIT.QDTOTW(1))},
    {"HtLdTotalTS", HEAT, 7, R(WHUNIT.QDTOTW(1))},
    {"HtLdTotalOT", HEAT, 8, R(WHUNIT.QDTOTW(2))},
    {"FilmCoefTS", HEAT, 9, R(WHUNIT.HTTSBW)},
    {"FilmResTS", HEAT, 10, R(WHUNIT.HRTSBW)},
    {"FilmCoefOT", HEAT, 11, R(WHUNIT.HTXSBW)},
    {"FilmResOT", HEAT, 12, R(WHUNIT.HRXSBW)},
    {"FoulResTS", HEAT, 13, R(WHUNIT.HRTFBW)},
    {"FoulResOT", HEAT, 14, R(WHUNIT.HRXFBW)},
    {"FoulSpecOT", HEAT, 14, R(WHUNIT.HRXFBW)},
    {"TubeWallRes", HEAT, 15, R(WHUNIT.HRTWBW)},
    {"OverCoefDirty", HEAT, 16, R(WHUNIT.HUTXBW)},
    {"OverResDirty", HEAT, 17, R(WHUNIT.HRTXBW)},
    {"DutyRatio", HEAT, 19, R(WHUNIT.QDRTUW)},
    {"MTDCorrected", HEAT, 22, R(WHUNIT.TDEFMW)},
    {"AreaRatioFinnedToBare", HEAT, 23, R(WHUNIT.ARRTBW)},
    {"FilmCoefVapSensibleTS", HEAT, 25, R(WHUNIT.HTTSGW)},
    {"FilmCoef2PhaseTS", HEAT, 26, R(WHUNIT.HTTSTW)},
    {"FilmCoefLiqSensibleTS", HEAT, 27, R(WHUNIT.HTTSLW)},
    {"FoulThkTS", HEAT, 56, R(QTFOUL.DDTFLQ)},
    {"FoulThk1OT", HEAT, 57, R(QXFOUL.DDAF1Q)},
    {"FoulThk2OT", HEAT, 58, R(QXFOUL.DDAF2Q)},
    {"FoulSpecTS", HEAT, 64, R(QTFOUL.HRTFIQ)},
    {"WymoProgMode", HEAT, 68, I(QCNTRL.PROGRAM_MODE)},
    {"LocFluidHS", HEAT, 69, I(QTHEAT.TUBE_SIDE_HOT_CODE)},
};
#undef R
#undef I

// Each source set to a value of its own reaches the slot that its host name reads, and the slot
// of the table is the one the name table gives, so a slip in either shows.
TEST_F(FinalResultWriterTest, EverySourceReachesTheSlotItsNameReads) {
    c.QGTUBE.NFNTPQ = 4;  // every tube type present
    int64_t n = 0;
    for (const Copied& r : COPIED) {
        const double value = static_cast<double>(11 + n++);  // whole, so that integer sources hold it
        SCOPED_TRACE(std::string(r.name ? r.name : "-") + " " + std::to_string(r.array) + "/" + std::to_string(r.slot));
        if (r.name != nullptr) {
            const FinalResultSlot s = final_result_slot(r.name);
            EXPECT_EQ(s.array, r.array);
            EXPECT_EQ(s.slot, r.slot);
        }
        test_fixtures::fill_converged_cooler(c);
        c.QGTUBE.NFNTPQ = 4;
        r.set(c, value);
        run();
        EXPECT_EQ(slot(r.array, r.slot), value);
    }
}

// The slots worked from others, on the converged cooler; every expected value worked by hand
// from the fixture's inputs (resistances 0.0005 + 0.0020 + 0.0001 clean, 0.0029 dirty,
// F = 0.9, extended area 1833.97 m2, area ratio 23.5637).
TEST_F(FinalResultWriterTest, WorkedSlotsOfTheConvergedCooler) {
    run();
    struct Worked {
        const char* name;
        double value;
        double tolerance;
    };
    const Worked rows[] = {
        {"AngOutSideFlow", 1.570795, 1e-9},         // 90 x 3.14159 / 180
        {"AreaBundleFace", 15.8496, 1e-9},          // 6.096 x 2.6
        {"EffectivenessOfSurface", 0.85, 1e-12},    // 4 rows of 0.85 over 4 rows
        {"NumTubeTypes", 1.0, 0.0},
        {"AngTubeIncl", 0.0, 0.0},
        {"NumFans", 2.0, 0.0},                      // 1 bay x 2 fans
        {"TubeShape", 1.0, 0.0},                    // round tubes are shape 1 for the host
        {"TubesPerRowPerBundle", 40.0, 0.0},        // 160 / 4
        {"1stFinMinFlowArea", 7.48, 1e-9},          // 0.0187 x 40 tubes x 10 steps
        {"FlRaVapInTS", 0.0, 0.0},
        {"FlRaVapInOT", 50.0, 0.0},                 // all of the air is the gas
        {"FlRaVapOutOT", 50.0, 0.0},
        {"MassQualVapInTS", 0.0, 0.0},
        {"MassQualVapOutTS", 0.0, 0.0},
        {"MassQualVapInOT", 1.0, 0.0},
        {"MassQualVapOutOT", 1.0, 0.0},
        {"HtLdTotalInput", 581250.0, 1e-6},         // the load at a duty ratio of 1
        {"OverResClean", 0.0026, 1e-15},
        {"BareCleanHTC", 384.615385, 1e-5},         // 1 / 0.0026
        {"OverCoefClean", 384.615385, 1e-5},
        {"TransferRate", 14.633847, 1e-5},          // 344.8276 / 23.5637
        {"AreaReqClean", 1479.824069, 1e-5},        // 1833.97 x 0.9 x 344.8276 / 384.6154
        {"AreaReqDirty", 1650.573, 1e-6},           // 1833.97 x 0.9
        {"AreaRatioClean", 1.239316, 1e-6},         // (1 / 0.9) / (344.8276 / 384.6154)
        {"AreaRatioDirty", 1.111111, 1e-6},
        {"FoulMaxTS", 0.000222222, 1e-9},
        {"FoulMaxOT", 0.000111111, 1e-9},
        {"OverResMaxDirty", 0.003222222, 1e-9},
        {"HtLdVaporPctTS", 0.0, 0.0},               // regions not met: their stand-in loads are 0
        {"HtLd2PhasePctTS", 0.0, 0.0},
        {"HtLdLiqPctTS", 100.0, 1e-9},
        {"HtLdVaporPctOT", 0.0, 0.0},               // the x-side's own parts over its total
        {"HtLd2PhasePctOT", 0.0, 0.0},
        {"FoulCoefTS", 5000.0, 1e-9},
        {"FoulCoefOT", 10000.0, 1e-9},
        {"ResCleanTSFilmPct", 19.230769, 1e-5},     // 0.0005 / 0.0026
        {"ResCleanOTFilmPct", 76.923077, 1e-5},
        {"ResCleanTWPct", 3.846154, 1e-5},
        {"ResDirtyTSFilmPct", 17.241379, 1e-5},     // 0.0005 / 0.0029
        {"ResDirtyTSFoulPct", 6.896552, 1e-5},
        {"ResDirtyOTFilmPct", 68.965517, 1e-5},
        {"ResDirtyOTFoulPct", 3.448276, 1e-5},
        {"ResDirtyTWPct", 3.448276, 1e-5},
        // The fouling the excess surface allows, 0.0032222 - 0.0026, split 2 : 1 as 0.0002 : 0.0001.
        {"ResMaxDirtyTSFilmPct", 15.517241, 1e-5},  // 0.0005 / 0.0032222
        {"ResMaxDirtyTSFoulPct", 12.873563, 1e-5},
        {"ResMaxDirtyOTFilmPct", 62.068966, 1e-5},
        {"ResMaxDirtyOTFoulPct", 6.436782, 1e-5},
        {"ResMaxDirtyTWPct", 3.103448, 1e-5},
        {"TubeWallCoef", 10000.0, 1e-9},
        {"AreaReqCleanBare", 62.801006, 1e-5},      // 1479.824 / 23.5637
        {"AreaReqDirtyBare", 70.047276, 1e-5},
        {"EffSurfTotalBare", 77.830307, 1e-5},      // back to the bare area
        {"OverCoefMaxDirty", 310.344828, 1e-5},     // 0.9 / 0.0029
        {"LMTDEndPoints", 23.980029, 1e-5},         // (28.456 - 20) / ln(28.456 / 20)
        {"BareServiceHTC", 310.344828, 1e-5},
        {"ExcessSurfDirty", 11.111111, 1e-5},
        {"LocFluidHS", 1.0, 0.0},
        {"WymoProgMode", 2.0, 0.0},
    };
    for (const Worked& r : rows) EXPECT_NEAR(named(r.name), r.value, r.tolerance) << r.name;
    // Slots that no name reads: the element face of the bundle, in m2.
    EXPECT_NEAR(slot(FLOW, 27), 15.84, 1e-9);  // 0.0396 x 40 x 10
}

TEST_F(FinalResultWriterTest, StoringRules) {
    struct Case {
        double source;
        bool copied;
    };
    for (const Case k : {Case{2.0e-20, false}, Case{2.0e15, false}, Case{1.0e-22, true}, Case{0.0, true},
                         Case{-3.0, true}, Case{1.0e15, true}}) {
        double slot = M;
        COPY_IF_SET(slot, k.source);
        EXPECT_EQ(slot, k.copied ? k.source : M) << k.source;
    }
    double integer_slot = M;
    INT_TO_REAL_IF_SET(integer_slot, 0);
    EXPECT_EQ(integer_slot, M);
    INT_TO_REAL_IF_SET(integer_slot, -2);
    EXPECT_EQ(integer_slot, -2.0);

    c.QFANHW.JTPLVQ = 0;               // no louvres: the host hears nothing of them
    c.WHUNIT.QDTSTW(3) = M;            // a plain slot copies even the marker
    c.WGFTSX.GFTSLW(1) = 2.0e15;       // and a value the copy-if-set would not take
    c.WHUNIT.ARBNBW = 2.0e15;
    run();
    EXPECT_EQ(named("LouverType"), M);
    EXPECT_EQ(named("HtLdLiqTS"), M);
    EXPECT_EQ(named("FlRaLiqInTS"), 2.0e15);
    EXPECT_EQ(named("AreaBareTubePerBundle"), M);
}

TEST_F(FinalResultWriterTest, TwoTubeTypesLeaveTheSlotsOfTypesThreeAndFourAtTheMarker) {
    QGTUBE& t = c.QGTUBE;
    t.NFNTPQ = 2;
    for (int64_t k = 2; k <= 4; ++k) {
        t.DITUEQ(k) = 0.03;
        t.DITUIQ(k) = 0.025;
        t.DIFNTQ(k) = 0.06 + 0.001 * k;
        t.ACTUSQ(k) = 4.0e-4;
        t.ACBNSQ(k) = 0.02;
        t.CNEXMQ(k + 1) = 200.0 + k;
    }
    c.QGBUND.DIBNHQ(3) = 0.005;
    c.QGBUND.DIBNHQ(4) = 0.005;
    run();
    for (int64_t s : {11, 12, 13, 14, 17, 18}) EXPECT_EQ(slot(GEOM, s), M) << s;
    for (int64_t s : {21, 22, 25, 26}) EXPECT_EQ(slot(FLOW, s), M) << s;
    EXPECT_EQ(slot(GEOM, 9), 0.03);
    EXPECT_EQ(slot(FLOW, 20), 4.0e-4);
    // Filled outside the tube-type blocks: whatever QGTUBE holds.
    EXPECT_EQ(named("3rdFinTipDiam"), 0.063);
    EXPECT_EQ(named("4thFinTipDiam"), 0.064);
    EXPECT_EQ(named("3rdFinCond"), 203.0);
    EXPECT_EQ(named("4thFinCond"), 204.0);
    // A flow area of type 2 to 4 below the marker is reported as none.
    t.ACTUSQ(2) = -1.0;
    run();
    EXPECT_EQ(named("2ndTubeFlowArea"), 0.0);
}

TEST_F(FinalResultWriterTest, LayoutAnglesAndUnitShape) {
    // Equilateral staggered layout: the diagonal pitch equals the transverse pitch, at 30 degrees.
    run();
    EXPECT_NEAR(slot(TUBE, 44), 0.0634986, 1e-7);
    EXPECT_NEAR(named("AngTubeLayout"), 0.52360, 1e-4);
    EXPECT_NEAR(named("AngTubeLayout") * 180.0 / std::numbers::pi, 30.00, 0.01);

    c.QGBUND.JTPBNQ = 1;  // inline
    c.QGUNIT.ANTUIQ = 90.0;
    c.QGUNIT.JSHFAQ = 3;  // A-frame: the width of one side
    c.QGBUND.NTUBNQ = 161;
    run();
    EXPECT_EQ(slot(TUBE, 44), slot(TUBE, 9));
    EXPECT_EQ(named("AngTubeLayout"), 1.571);
    EXPECT_NEAR(named("AngTubeIncl"), 1.570795, 1e-9);
    EXPECT_EQ(named("UnitWidth"), 1.4);
    EXPECT_EQ(named("TubesPerRowPerBundle"), 40.0);  // 161 / 4 truncated
    c.QGUNIT.JSHFAQ = 4;
    run();
    EXPECT_EQ(named("UnitWidth"), 1.4);
}

TEST_F(FinalResultWriterTest, EndPointDifferenceAndFoulingSplit) {
    EXPECT_NEAR(end_point_mean_difference(350.0, 330.0, 320.0, 310.0), 10.0 / std::log(2.0), 1e-9);  // 14.427
    EXPECT_NEAR(10.0 / std::log(2.0), 14.427, 1e-3);
    EXPECT_EQ(end_point_mean_difference(350.0, 330.0, 330.0, 310.0), 20.0);     // equal differences
    EXPECT_EQ(end_point_mean_difference(350.0, 330.0, 330.0015, 310.0), 20.0);  // within 1.0001
    EXPECT_EQ(end_point_mean_difference(350.0, 350.0, 330.0, 310.0), M);        // no logarithm of 0
    EXPECT_EQ(end_point_mean_difference(M, 330.0, 330.0, 310.0), M);

    // Neither side fouled: the allowed fouling split half and half.
    c.WHUNIT.HRTFBW = 0.0;
    c.WHUNIT.HRXFBW = 0.0;
    c.WHUNIT.HRTXBW = 0.0026;
    run();
    const double half = 0.5 * (0.0026 / 0.9 - 0.0026);
    const double S = 2 * half + 0.0026;
    EXPECT_NEAR(named("ResMaxDirtyTSFoulPct"), half / S * 100.0, 1e-9);
    EXPECT_NEAR(named("ResMaxDirtyOTFoulPct"), half / S * 100.0, 1e-9);
    EXPECT_EQ(named("FoulCoefTS"), M);
    EXPECT_EQ(named("FoulCoefOT"), M);
}

// A quotient whose divisor is 0 or not given leaves its slot at the marker: nothing infinite,
// undefined or near 1e20 reaches the host.
TEST_F(FinalResultWriterTest, ZeroDivisorsLeaveTheMarker) {
    struct Case {
        const char* what;
        void (*set)(Core&);
        std::initializer_list<const char*> marked;
    };
    const Case cases[] = {
        {"duty ratio 0", [](Core& c) { c.WHUNIT.QDRTUW = 0.0; }, {"HtLdTotalInput"}},
        {"clean resistance 0",
         [](Core& c) { c.WHUNIT.HRTSBW = c.WHUNIT.HRXSBW = c.WHUNIT.HRTWBW = 0.0; },
         {"BareCleanHTC", "AreaReqClean", "AreaRatioClean", "AreaReqCleanBare", "ResCleanTSFilmPct",
          "ResCleanOTFilmPct", "ResCleanTWPct"}},
        {"no area ratio", [](Core& c) { c.WHUNIT.ARRTBW = M; },
         {"TransferRate", "AreaReqCleanBare", "AreaReqDirtyBare", "EffSurfTotalBare"}},
        {"no loads", [](Core& c) { c.WHUNIT.QDTOTW(1) = c.WHUNIT.QDTOTW(2) = 0.0; },
         {"HtLdVaporPctTS", "HtLd2PhasePctTS", "HtLdLiqPctTS", "HtLdVaporPctOT", "HtLd2PhasePctOT"}},
        {"no resistances",
         [](Core& c) {
             WHUNIT& h = c.WHUNIT;
             h.HRTSBW = h.HRXSBW = h.HRTWBW = h.HRTFBW = h.HRXFBW = h.HRTXBW = 0.0;
         },
         {"ResDirtyTSFilmPct", "ResDirtyTSFoulPct", "ResDirtyOTFilmPct", "ResDirtyOTFoulPct", "ResDirtyTWPct",
          "OverCoefMaxDirty", "ResMaxDirtyTSFilmPct", "ResMaxDirtyTSFoulPct", "ResMaxDirtyOTFilmPct",
          "ResMaxDirtyOTFoulPct", "ResMaxDirtyTWPct", "BareCleanHTC"}},
        {"no flows", [](Core& c) { c.WGFTSX.GFTSUW = c.WGFTSX.GFARUW = 0.0; },
         {"MassQualVapInTS", "MassQualVapOutTS", "MassQualVapInOT", "MassQualVapOutOT"}},
        {"no rows", [](Core& c) { c.QGBUND.NTURWQ = 0; }, {"TubesPerRowPerBundle", "EffectivenessOfSurface"}},
        {"no longitudinal pitch", [](Core& c) { c.QGTUBE.XDTUPQ = 0.0; }, {"AngTubeLayout"}},
    };
    for (const Case& k : cases) {
        test_fixtures::fill_converged_cooler(c);
        k.set(c);
        run();
        for (const char* name : k.marked) EXPECT_EQ(named(name), M) << k.what << ": " << name;
        for (int64_t a = 1; a <= 10; ++a)
            for (int64_t s = 1; s <= FINAL_RESULT_SLOTS; ++s) {
                const double v = slot(a, s);
                EXPECT_TRUE(std::isfinite(v) && std::abs(v) < 1.0e15) << k.what << ": " << a << "/" << s << " " << v;
            }
    }
}

// A shaped tube's fin tip diameter is worked afresh (outside diameter plus twice the fin
// height: 25.4 + 2 x 15 = 55.4 mm) into the results; the geometry's input word keeps its value.
TEST_F(FinalResultWriterTest, ShapedTubesReportTheirFinTipAndLeaveTheInput) {
    QGTUBE& t = c.QGTUBE;
    t.JSHTUQ = 1;
    t.NFNTPQ = 2;
    t.DITUEQ(1) = t.DITUEQ(2) = 0.0254;
    t.RDFNHQ(1) = t.RDFNHQ(2) = 0.015;
    t.DDFNRQ(1) = 0.027;
    t.DIFNTQ(1) = 0.05;
    t.DIFNTQ(2) = 0.06;
    run();
    EXPECT_EQ(t.DIFNTQ(1), 0.05);
    EXPECT_EQ(t.DIFNTQ(2), 0.06);
    EXPECT_NEAR(named("FinOD"), 0.0554, 1e-12);
    EXPECT_NEAR(named("2ndFinTipDiam"), 0.0554, 1e-12);
    EXPECT_EQ(named("1stFinRootDiam"), 0.027);  // the shaped tube's own root dimension wins
    EXPECT_EQ(named("TubeShape"), 2.0);

    t.JTPFNQ(1) = 7;  // tube in plate: the plate depth, no recalculation
    t.XDFNLQ(1) = 0.1;
    t.DIFNTQ(1) = 0.07;
    run();
    EXPECT_EQ(named("FinOD"), 0.1);
    EXPECT_EQ(t.DIFNTQ(1), 0.07);
}

TEST_F(FinalResultWriterTest, EveryOtherSlotKeepsTheMarker) {
    FINAL_RESULT_ARRAYS& a = c.FINAL_RESULT_ARRAYS;
    a.WDSTAT(1) = 5.0;  // left from an earlier case
    c.UTSINL.TTTSIU = M;
    c.PASS_PRESSURE_DROP_ARRAYS.WDPASS(3, 1) = 5.0;  // a pass the unit does not have
    run();
    EXPECT_EQ(a.WDSTAT(1), M);
    EXPECT_EQ(c.PASS_PRESSURE_DROP_ARRAYS.WDPASS(3, 1), M);
    for (int64_t s : {47, 50}) EXPECT_EQ(a.WDGEOM(s), M) << s;
    for (int64_t s : {9, 10}) EXPECT_EQ(a.WDFLOW(s), M) << s;
    EXPECT_EQ(named("AreaAoAi"), M);
    c.UNIT_RESULT_WORDS.SEARCH_BAY_WIDTH = 3.0;
    run();
    EXPECT_EQ(named("BayWidth"), 3.0);
    c.QCNTRL.JEXCHQ = 2;  // no bay width of the design limits for this equipment
    run();
    EXPECT_EQ(named("BayWidth"), M);
}

// A phase region that a stream does not pass through holds the load split's stand-in of 1e-5 W,
// signed by the side's heating (+1e-5 on a cooled side, -1e-5 on a heated one): no load, so the
// host receives 0 for it, and 0 prints. The marker of a load never worked stays the marker; real
// loads, however small above the stand-in, stay.
TEST_F(FinalResultWriterTest, AbsentPhaseLoadsAreZero) {
    struct Row { double load, stored; const char* why; };
    const Row rows[] = {
        {1.0e-5, 0.0, "cooled side's stand-in"}, {-1.0e-5, 0.0, "heated side's stand-in"},
        {3.0e-6, 0.0, "below the stand-in"},     {M, M, "never worked: the marker"},
        {2.0e-5, 2.0e-5, "a load above it"},     {-753173.0, -753173.0, "a real x-side load"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        test_fixtures::fill_converged_cooler(c);
        c.WHUNIT.QDTSTW(2) = r.load;
        c.WHUNIT.QDXSTW(3) = r.load;
        run();
        EXPECT_EQ(named("HtLd2PhaseTS"), r.stored);
        EXPECT_EQ(slot(HEAT, 6), r.stored);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
