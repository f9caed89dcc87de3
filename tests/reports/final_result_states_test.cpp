// The second half of the final result arrays: stream states, pressure drops, properties, fans,
// weights, costs and material names; every copied slot against the slot its host name reads,
// the gates, the x-side profile and the tube-side breakdown by hand, and the checks raised.
#include "core/reports/final_result_states.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "reports/converged_cooler.h"
#include "core/base/fixed_text.h"
#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/materials/material_names.h"
#include "core/properties/state/air_water.h"
#include "core/reports/final_result_writer.h"
#include "core/results/final_results.h"
#include "core/results/result_blocks.h"
#include "core/results/result_names.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/design_candidate_blocks.h"
#include "core/run/message_blocks.h"
#include "core/run/unit_words_blocks.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "testing/property_builder.h"
#include "run/run_test_files.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double M = MISSING_VALUE;
enum : int64_t { GEOM = 1, FLOW, HEAT, STAT, PRES, PROP, TUBE, UNIT, FANS, MECH };

class FinalStatesTest : public CoreTest {
protected:
    void SetUp() override { test_fixtures::fill_converged_cooler(c); }
    void run(int64_t passes = 2) {
        FINAL_RESULT_ARRAYS& a = c.FINAL_RESULT_ARRAYS;
        WRTFIN(c, passes, a.WDGEOM, a.WDFLOW, a.WDHEAT, a.WDSTAT, a.WDPRES, a.WDPROP, a.WDTUBE, a.WDUNIT, a.WDFANS,
               a.WDMECH);
    }
    double slot(int64_t array, int64_t s) { return final_result_array(c.FINAL_RESULT_ARRAYS, array)(s); }
    double named(const char* name) {
        const FinalResultSlot s = final_result_slot(name);
        EXPECT_NE(s.array, 0) << name;
        return s.array == 0 ? 0.0 : slot(s.array, s.slot);
    }
    int64_t counted(int64_t N) { return c.OCCURRENCE_COUNTS.count(message_ordinal(N)); }
    double real_parameter(int64_t N, int64_t s) { return c.MESSAGE_TABLES.real_parameters(message_slot(N, s)); }
    // Half of the tube-side stream is vapour at both ends.
    void two_phase() {
        c.WGFTSX.GFTSGW(1) = c.WGFTSX.GFTSGW(2) = 0.5 * c.WGFTSX.GFTSUW;
    }
};

using Setter = void (*)(Core&, double);
struct Copied {
    const char* name;
    int64_t array, slot;
    Setter set;
};
#define R(member) [](Core& c, double v) { c.member = v; }
#define I(member) [](Core& c, double v) { c.member = static_cast<int64_t>(v); }
#define QG(n) R(QGUNIT.GUNTXQ(n))
// An inlet and outlet pair: slot s from member(1), slot s + 1 from member(2).
#define PAIR(in, out, s, member) {in, PROP, s, R(member(1))}, {out, PROP, s + 1, R(member(2))}

const Copied COPIED[] = {
    // Stream states.
    {"TempInTS", STAT, 1, R(UTSINL.TTTSIU)},
    {"TempOutTS", STAT, 2, R(UTSOUT.TTTSOU)},
    {"TempInOT", STAT, 3, R(UARINL.TTARIU)},
    {"TempOutOT", STAT, 4, R(UAROUT.TTAROU)},
    {"HumidityRatioInOT", STAT, 5, R(UARINL.GHARIU)},
    {"HumidityRatioOutOT", STAT, 6, R(UAROUT.GHAROU)},
    {"PresOperInTS", STAT, 7, R(UTSINL.PSTSIU)},
    {"PresOperOutTS", STAT, 8, R(UTSOUT.PSTSOU)},
    {"PresOperInOT", STAT, 9, R(UARINL.PSARIU)},
    {"PresOperOutOT", STAT, 10, R(UAROUT.PSAROU)},
    {"VelInTS", STAT, 13, R(WGFTSX.VUTSIW)},
    {"VelOutTS", STAT, 14, R(WGFTSX.VUTSOW)},
    {"VelInOT", STAT, 15, R(WGFTSX.VUARIW)},
    {"VelOutOT", STAT, 16, R(WGFTSX.VUAROW)},
    {"MolWtTS", STAT, 17, R(WSTPRP.OGTSSW)},
    {"MolWtOT", STAT, 18, R(WSTPRP.OGARSW)},
    {"VelInletNoz", STAT, 19, R(WGFTSX.VUNZIW)},
    {"VelTSInNoz", STAT, 19, R(WGFTSX.VUNZIW)},
    {"VelOutletNoz", STAT, 20, R(WGFTSX.VUNZOW)},
    {"VelTSOutNoz", STAT, 20, R(WGFTSX.VUNZOW)},
    {"VapFrcInTS", STAT, 21, R(UTSINL.XGTSIU)},
    {"VapFrcOutTS", STAT, 22, R(UTSOUT.XGTSOU)},
    {nullptr, STAT, 23, R(QGTUBE.GDEXMQ(1))},
    {"1stFinDens", STAT, 24, R(QGTUBE.GDEXMQ(2))},
    {"FinDens", STAT, 24, R(QGTUBE.GDEXMQ(2))},
    {"2ndFinDens", STAT, 25, R(QGTUBE.GDEXMQ(3))},
    {"3rdFinDens", STAT, 26, R(QGTUBE.GDEXMQ(4))},
    {"4thFinDens", STAT, 27, R(QGTUBE.GDEXMQ(5))},
    {nullptr, STAT, 28, R(QGTUBE.GDEXMQ(6))},
    {nullptr, STAT, 31, I(QGUNIT.NNZINQ)},
    {nullptr, STAT, 32, I(QGUNIT.NNZOTQ)},
    {"PresDesign", STAT, 33, R(QDESGN.PSDSNQ)},
    {"TempDesign", STAT, 34, R(QDESGN.TTDSNQ)},
    {"VelGroundClrOT", STAT, 35, R(WPDARX.VUARXW(1))},
    {"VelFanGuardOT", STAT, 36, R(WPDARX.VUARXW(2))},
    {"VelFanInletOT", STAT, 37, R(WPDARX.VUARXW(3))},
    {"VelFanSuptOT", STAT, 38, R(WPDARX.VUARXW(4))},
    {"VelFanOT", STAT, 39, R(WPDARX.VUARXW(5))},
    {"VelPlenumOT", STAT, 40, R(WPDARX.VUARXW(6))},
    {"VelPlenumPenaltyOT", STAT, 41, R(WPDARX.VUARXW(7))},
    {"VelSteamCoilOT", STAT, 42, R(WPDARX.VUARXW(8))},
    {"VelBundOT", STAT, 43, R(WPDARX.VUARXW(9))},
    {"VelLouversOT", STAT, 44, R(WPDARX.VUARXW(10))},
    {"VelExitOT", STAT, 45, R(WPDARX.VUARXW(11))},
    {"VelAccelerationOT", STAT, 46, R(WPDARX.VUARXW(12))},
    {"VelBuoyancyOT", STAT, 47, R(WPDARX.VUARXW(13))},
    {"TempDewPtTS", STAT, 48, R(QHUNIT.TTTSDQ)},
    {"TempBubPtTS", STAT, 49, R(QHUNIT.TTTSBQ)},
    {"EnthalpyInletTS", STAT, 50, R(UTSINL.SHTSIU)},
    {"EnthalpyOutletTS", STAT, 51, R(UTSOUT.SHTSOU)},
    {"EnthalpyInletOT", STAT, 52, R(UARINL.SHARIU)},
    {"EnthalpyOutletOT", STAT, 53, R(UAROUT.SHAROU)},
    {nullptr, STAT, 54, R(WSTPRP.OGTSGW(1))},
    {nullptr, STAT, 55, R(WSTPRP.OGTSGW(2))},
    // Pressure drops taken as they stand (the fan and plenum components change sign).
    {"PresDpGroundClrOT", PRES, 1, R(WPDARX.PDARXW(1))},
    {"PresDpFanGuardOT", PRES, 2, R(WPDARX.PDARXW(2))},
    {"PresDpFanInletOT", PRES, 3, R(WPDARX.PDARXW(3))},
    {"PresDpFanSuptOT", PRES, 4, R(WPDARX.PDARXW(4))},
    {"PresDpPlenumPenaltyOT", PRES, 7, R(WPDARX.PDARXW(7))},
    {"PresDpSteamCoilOT", PRES, 8, R(WPDARX.PDARXW(8))},
    {"PresDpBundOT", PRES, 9, R(WPDARX.PDARXW(9))},
    {"PresDpLouversOT", PRES, 10, R(WPDARX.PDARXW(10))},
    {"PresDpExitOT", PRES, 11, R(WPDARX.PDARXW(11))},
    {"PresDpAccelerationOT", PRES, 12, R(WPDARX.PDARXW(12))},
    {"PresDpBuoyancyOT", PRES, 13, R(WPDARX.PDARXW(13))},
    {"PresDpInNozTS", PRES, 14, R(WPDTSX.PDTS1W)},
    {"PresDpInHdTS", PRES, 15, R(WPDTSX.PDTS2W)},
    {"PresDpOutHdTS", PRES, 18, R(WPDTSX.PDTS3W)},
    {"PresDpOutNozTS", PRES, 19, R(WPDTSX.PDTS4W)},
    {"PresDropAlloTS", PRES, 22, R(QDESGN.PDTDMQ)},
    {"PresDropAlloOT", PRES, 23, R(QDESGN.PDXDBQ)},
    {"PresLossInNozTS", PRES, 50, R(WPDTSX.PLTS1W)},
    {"PresLossInHdTS", PRES, 51, R(WPDTSX.PLTS2W)},
    {"PresLossOutHdTS", PRES, 56, R(WPDTSX.PLTS3W)},
    {"PresLossOutNozTS", PRES, 57, R(WPDTSX.PLTS4W)},
    // Properties, with half of the tube-side stream vapour at both ends and round tubes.
    PAIR("DensLiqInTS", "DensLiqOutTS", 1, WSTPRP.GDTSLW),
    PAIR("ViscLiqInTS", "ViscLiqOutTS", 3, WSTPRP.VDTSLW),
    PAIR("SpHtLiqInTS", "SpHtLiqOutTS", 5, WSTPRP.CPTSLW),
    PAIR("ThCoLiqInTS", "ThCoLiqOutTS", 7, WSTPRP.CNTSLW),
    PAIR(nullptr, nullptr, 9, WSTPRP.SRTSLW),
    PAIR("DensVapInTS", "DensVapOutTS", 11, WSTPRP.GDTSGW),
    PAIR("DensVapInOT", "DensVapOutOT", 13, WSTPRP.GDARGW),
    PAIR("ViscVapInTS", "ViscVapOutTS", 15, WSTPRP.VDTSGW),
    PAIR("ViscVapInOT", "ViscVapOutOT", 17, WSTPRP.VDARGW),
    PAIR("SpHtVapInTS", "SpHtVapOutTS", 19, WSTPRP.CPTSGW),
    PAIR("SpHtVapInOT", "SpHtVapOutOT", 21, WSTPRP.CPARGW),
    PAIR("ThCoVapInTS", "ThCoVapOutTS", 23, WSTPRP.CNTSGW),
    PAIR("ThCoVapInOT", "ThCoVapOutOT", 25, WSTPRP.CNARGW),
    PAIR("LatHtInTS", "LatHtOutTS", 27, WSTPRP.SLTSGW),
    PAIR(nullptr, nullptr, 29, WSTPRP.SLARGW),
    PAIR("DIAReynNumVapInTS", "DIAReynNumVapOutTS", 31, WSTPRP.RETSGW),
    PAIR("DIAReynNumLiqInTS", "DIAReynNumLiqOutTS", 33, WSTPRP.RETSLW),
    PAIR("PranNumVapInTS", "PranNumVapOutTS", 35, WSTPRP.PNTSGW),
    PAIR("PranNumLiqInTS", "PranNumLiqOutTS", 37, WSTPRP.PNTSLW),
    PAIR("DIAReynNumVapInOT", "DIAReynNumVapOutOT", 39, WSTPRP.REARGW),
    PAIR("PranNumVapInOT", "PranNumVapOutOT", 41, WSTPRP.PNARGW),
    PAIR("HYDReynNumVapInOT", "HYDReynNumVapOutOT", 47, WSTPRP.REXHGW),
    PAIR("MolWtVapInTS", "MolWtVapOutTS", 49, WSTPRP.OGTSGW),
    // Fans and noise.
    {"GroundClearance", FANS, 1, R(QFANHW.DHUNCQ)},
    {"DistBundToExchExit", FANS, 2, R(QFANHW.DHBNEQ)},
    {"FanDiam", FANS, 3, R(QFANHW.DIFAEQ)},
    {"FanDriveEfficiency", FANS, 4, R(QFANHW.EYFADQ)},
    {"FanEfficiency", FANS, 5, R(QFANHW.EYFASQ)},
    {nullptr, FANS, 6, R(QFANHW.RVFANQ)},
    {"FanSpeedLow", FANS, 7, R(WNOISE.RVFANW(1))},
    {"FanSpeedHigh", FANS, 8, R(WNOISE.RVFANW(2))},
    {"FanSpeedActual", FANS, 9, R(WNOISE.RVFANW(3))},
    {"AirPerFanAct", FANS, 10, R(WNOISE.VRFANW)},
    {"VelFaceAct", FANS, 11, R(WNOISE.VUFACW)},
    {"VelOTFace", FANS, 11, R(WNOISE.VUFACW)},
    {"SoundLevLowPerFan", FANS, 12, R(WNOISE.WAFANW(1))},
    {"SoundLevHighPerFan", FANS, 13, R(WNOISE.WAFANW(2))},
    {nullptr, FANS, 14, R(WNOISE.WAFANW(3))},
    {"DesignTempSummer", FANS, 15, R(UARINL.TTARIU)},
    {"SoundLevLowPerUnit", FANS, 16, R(WNOISE.WAUNWW(1))},
    {"SoundLevHighPerUnit", FANS, 17, R(WNOISE.WAUNWW(2))},
    {nullptr, FANS, 18, R(WNOISE.WAUNWW(3))},
    {"DesignTempWinter", FANS, 19, R(QFANHW.TTFAWQ)},
    {"TempAmbientMn", FANS, 19, R(QFANHW.TTFAWQ)},
    {"BrakePowerSummer", FANS, 20, R(WNOISE.WWFASW)},
    {"SoundLevLowFrmFan", FANS, 21, R(WNOISE.PAFA1W(1))},
    {"SoundLevHighFrmFan", FANS, 22, R(WNOISE.PAFA1W(2))},
    {nullptr, FANS, 23, R(WNOISE.PAFA1W(3))},
    {"BrakePowerWinter", FANS, 24, R(WNOISE.WWFAWW)},
    {"SoundLevLowFrmBund", FANS, 25, R(WNOISE.PAFA3W(1))},
    {"SoundLevHighFrmBund", FANS, 26, R(WNOISE.PAFA3W(2))},
    {nullptr, FANS, 27, R(WNOISE.PAFA3W(3))},
    {"PlenumDepth", FANS, 28, R(QFANHW.DHPNAQ)},
    {"VelFaceStd", FANS, 29, R(WNOISE.VUSTDW)},
    {"AirPerFanStd", FANS, 30, R(WNOISE.VRSTDW)},
    {"StdDensity", FANS, 32, R(WNOISE.GDSTDW)},
    {"StdPres", FANS, 33, R(WNOISE.PSSTDW)},
    {"StdTemp", FANS, 34, R(WNOISE.TTSTDW)},
    {"Altitude", FANS, 35, R(QFANHW.DHALTQ)},
    {"DensAtFan", FANS, 36, R(WNOISE.GDFANW)},
    {"PresAtFan", FANS, 37, R(WNOISE.PSFANW)},
    {"TempFan", FANS, 38, R(WNOISE.TTFANW)},
    {"FanBladePitch", FANS, 42, R(WNOISE.PTBLDW)},
    {"FanHubDiam", FANS, 43, R(WNOISE.DIHUBW)},
    {"FanRPM", FANS, 44, R(QFANHW.RVFANQ)},
    {"SoundLevPressureFrmFan", FANS, 45, R(WNOISE.PASELW)},
    {"SoundLevPowerPerFan", FANS, 46, R(WNOISE.WASELW)},
    {"FanTipSpd", FANS, 47, R(WNOISE.VUTIPW)},
    {"NumBlades", FANS, 48, I(WNOISE.NBLADW)},
    {"SoundLevPowerPerUnit", FANS, 49, R(WNOISE.WAUNSW)},
    {"SoundLevPressureFrmBund", FANS, 50, R(WNOISE.PAUNAW)},
    {"FanVendor", FANS, 51, R(WNOISE.JFSELW)},
    // Weights, costs, nozzles, plates and volumes.
    {"WtInletHeader", MECH, 1, R(WEIGHT.GWHDIW)},
    {"WtOtherHeader", MECH, 2, R(WEIGHT.GWHDOW)},
    {"WtInletNoz", MECH, 3, R(WEIGHT.GWNZIW)},
    {"WtOutletNoz", MECH, 4, R(WEIGHT.GWNZOW)},
    {"WtTubeFin", MECH, 5, R(WEIGHT.GWTUFW)},
    {"WtFrameSupt", MECH, 6, R(WEIGHT.GWSFTW)},
    {"WtBundleEmpty", MECH, 7, R(WEIGHT.GWBNEW)},
    {"WtBundleFull", MECH, 8, R(WEIGHT.GWBNFW)},
    {"WtUnitEmpty", MECH, 9, R(WEIGHT.GWUNEW)},
    {"WtUnitFull", MECH, 10, R(WEIGHT.GWUNFW)},
    {"CostEquipment", MECH, 11, R(UNIT_RESULT_WORDS.CSTOTW)},
    {"CostLabor", MECH, 12, R(UNIT_RESULT_WORDS.CSLABW)},
    {"CostTubeMaterial", MECH, 13, R(UNIT_RESULT_WORDS.CSTUBW)},
    {"CostMaterial", MECH, 14, R(UNIT_RESULT_WORDS.CSMATW)},
    {"CostFans", MECH, 44, R(UNIT_RESULT_WORDS.CSFANW)},
    {"NozODInlet", MECH, 15, QG(qgunit_word::NOZZLE_OUTSIDE_DIAMETER)},
    {"NozODOutlet", MECH, 16, QG(qgunit_word::NOZZLE_OUTSIDE_DIAMETER + 1)},
    {"NozFlangeTksInlet", MECH, 17, QG(qgunit_word::NOZZLE_FLANGE_THICKNESS)},
    {"NozFlangeTksOutlet", MECH, 18, QG(qgunit_word::NOZZLE_FLANGE_THICKNESS + 1)},
    {"NozFlangeDiamInlet", MECH, 19, QG(qgunit_word::NOZZLE_FLANGE_DIAMETER)},
    {"NozFlangeDiamOutlet", MECH, 20, QG(qgunit_word::NOZZLE_FLANGE_DIAMETER + 1)},
    {"NozOrientationInlet", MECH, 21, QG(qgunit_word::NOZZLE_ORIENTATION)},
    {"NozOrientationOutlet", MECH, 22, QG(qgunit_word::NOZZLE_ORIENTATION + 1)},
    {"HeaderTksInletLong", MECH, 23, QG(qgunit_word::DDHLIQ)},
    {"HeaderTksInletShrt", MECH, 24, QG(qgunit_word::DDHWIQ)},
    {"TubesheetTksInlet", MECH, 25, QG(qgunit_word::DDTSHQ)},
    {"TubesheetTksOther", MECH, 26, QG(qgunit_word::DDTSOQ)},
    {"HeaderTksOtherLong", MECH, 27, QG(qgunit_word::DDHLOQ)},
    {"HeaderTksOtherShrt", MECH, 28, QG(qgunit_word::DDHWOQ)},
    {"HeaderCoverTksInlet", MECH, 29, QG(qgunit_word::DDPLTQ)},
    {"HeaderCoverTksOther", MECH, 29, QG(qgunit_word::DDPLTQ)},
    {"TubeSupportNum", MECH, 31, I(QGBUND.NSUPTQ)},
    {"TubeSupportWidth", MECH, 32, R(QGBUND.TUBE_SUPPORT_WIDTH)},
    {"VolInletheader", MECH, 33, R(WEIGHT.VLHDIW)},
    {"VolOtherheader", MECH, 34, R(WEIGHT.VLHDOW)},
    {"VolTubes", MECH, 35, R(WEIGHT.VLTUBW)},
    {"VolBundle", MECH, 36, R(WEIGHT.VLBNDW)},
    {"VolUnit", MECH, 37, R(WEIGHT.VLUNTW)},
    {"VolInletNoz", MECH, 38, R(WEIGHT.VLNZIW)},
    {"VolOutletNoz", MECH, 39, R(WEIGHT.VLNZOW)},
};

// Each source set to a value of its own reaches the slot its host name reads, and that slot is
// the one the name table gives.
TEST_F(FinalStatesTest, EverySourceReachesTheSlotItsNameReads) {
    int64_t n = 0;
    for (const Copied& r : COPIED) {
        const double value = static_cast<double>(11 + n++);
        SCOPED_TRACE(std::string(r.name ? r.name : "-") + " " + std::to_string(r.array) + "/" + std::to_string(r.slot));
        if (r.name != nullptr) {
            const FinalResultSlot s = final_result_slot(r.name);
            EXPECT_EQ(s.array, r.array);
            EXPECT_EQ(s.slot, r.slot);
        }
        test_fixtures::fill_converged_cooler(c);
        c.QCNTRL.JPHARQ = 2;  // humid air: the humidity slots are stored
        two_phase();
        r.set(c, value);
        run();
        EXPECT_EQ(slot(r.array, r.slot), value);
    }
}
#undef PAIR
#undef QG
#undef R
#undef I

// The gates: phase of the tube-side stream, tube shape, the exchange kind, the fan source and
// the candidate counter.
TEST_F(FinalStatesTest, GatedSlots) {
    WSTPRP& p = c.WSTPRP;
    for (int64_t j = 1; j <= 2; ++j) {
        p.GDTSLW(j) = 990.0;
        p.GDTSGW(j) = 5.0;
        p.RETSGW(j) = 1.0e4;
        p.RETSLW(j) = 2.0e4;
        p.RETHGW(j) = 3.0e4;
        p.RETHLW(j) = 4.0e4;
        p.REARGW(j) = 5.0e3;
        p.OGTSGW(j) = 18.0;
    }
    // Quality exactly 1: no liquid slots; exactly 0: no vapour slots.
    c.WGFTSX.GFTSGW(1) = c.WGFTSX.GFTSGW(2) = c.WGFTSX.GFTSUW;
    run();
    EXPECT_EQ(named("DensLiqInTS"), M);
    EXPECT_EQ(named("DIAReynNumLiqOutTS"), M);
    EXPECT_EQ(named("DensVapInTS"), 5.0);
    EXPECT_EQ(named("DIAReynNumVapInTS"), 1.0e4);
    c.WGFTSX.GFTSGW(1) = c.WGFTSX.GFTSGW(2) = 0.0;
    run();
    EXPECT_EQ(named("DensVapInTS"), M);
    EXPECT_EQ(named("MolWtVapOutTS"), M);
    EXPECT_EQ(named("DIAReynNumVapInTS"), M);
    EXPECT_EQ(named("DensLiqOutTS"), 990.0);
    EXPECT_EQ(named("DIAReynNumLiqInTS"), 2.0e4);
    EXPECT_EQ(named("DIAReynNumVapInOT"), 5.0e3);
    EXPECT_EQ(named("HYDReynNumLiqInTS"), M);

    // Shaped tubes: hydraulic Reynolds numbers of the tube side, no diameter-based ones.
    c.QGTUBE.JSHTUQ = 1;
    two_phase();
    run();
    EXPECT_EQ(named("HYDReynNumVapInTS"), 3.0e4);
    EXPECT_EQ(named("HYDReynNumLiqOutTS"), 4.0e4);
    EXPECT_EQ(named("DIAReynNumVapInTS"), M);
    EXPECT_EQ(named("DIAReynNumLiqInTS"), M);
    EXPECT_EQ(named("DIAReynNumVapInOT"), M);

    // The exchange kind 2 keeps the fan-side slots of the design to itself.
    WNOISE& w = c.WNOISE;
    w.VUSTDW = w.VRSTDW = w.PSSTDW = w.TTSTDW = w.GDFANW = w.PSFANW = w.TTFANW = w.WWFAWW = 1.5;
    c.QCNTRL.JEXCHQ = 2;
    run();
    for (int64_t s : {3, 15, 19, 29, 30, 31, 32, 33, 34, 36, 37, 38, 41}) EXPECT_EQ(slot(FANS, s), M) << s;
    EXPECT_EQ(counted(4524), 0) << "no coverage worked out, none checked";
    c.QCNTRL.JEXCHQ = 1;
    run();
    for (int64_t s : {3, 15, 19, 29, 30, 32, 33, 34, 36, 37, 38, 41}) EXPECT_NE(slot(FANS, s), M) << s;
    EXPECT_EQ(slot(FANS, 41), 1.5 * 2 * 1);  // winter power x 2 fans x 1 bay

    // Fans selected: the speed of the selection.
    c.QFANHW.RVFANQ = 300.0;
    w.RVSELW = 280.0;
    run();
    EXPECT_EQ(named("FanRPM"), 300.0);
    c.QFANHW.JFGIVQ = 2;
    run();
    EXPECT_EQ(named("FanRPM"), 280.0);

    // The operating cost of the candidate before the current one, only past the first.
    DESIGN_CANDIDATE_TABLE& t = c.DESIGN_CANDIDATE_TABLE;
    t.operating_cost(2) = 1000.0;
    t.price(2) = 5.0e4;
    c.QDESGN.POWER_PRICE = 0.12;
    c.QDESGN.OPERATING_PERIOD = 3.6e7;
    t.candidate_counter = 1;
    run();
    for (int64_t s = 40; s <= 43; ++s) EXPECT_EQ(slot(MECH, s), M) << s;
    t.candidate_counter = 3;
    run();
    EXPECT_EQ(named("CostOperating"), 1000.0);
    EXPECT_EQ(named("CostOperatingandEquipment"), 51000.0);
    EXPECT_EQ(named("CostPowerperKwhr"), 0.12);
    EXPECT_EQ(named("PeriodofOperation"), 3.6e7);
    // An equipment cost beyond the results' range is not written, nor the sum that holds it; the
    // operating cost alone stands.
    t.price(2) = 2.0e17;
    run();
    EXPECT_EQ(named("CostOperating"), 1000.0);
    EXPECT_EQ(named("CostOperatingandEquipment"), M);
}

// The converged cooler by hand: forced draught, fans rising 150 Pa against a bundle of 120 Pa,
// a plenum of 10 Pa and an exit of 20 Pa.
TEST_F(FinalStatesTest, ConvergedCoolerByHand) {
    c.QDESGN.PDXDBQ = 200.0;
    c.QDESGN.PDTDMQ = 70000.0;
    c.QGTUBE.NFNTPQ = 1;
    run();
    EXPECT_EQ(named("TempOutTS"), 323.15);
    EXPECT_EQ(named("TempOutOT"), 314.694);
    EXPECT_EQ(named("PresDropCalcTS"), 35000.0);
    EXPECT_EQ(named("DPratioTS"), 0.5);
    // The fans overcome 150 Pa: the drop is positive, and so is its ratio to the allowed drop.
    EXPECT_EQ(named("PresDropCalcOT"), 150.0);
    EXPECT_EQ(named("DPratioOT"), 0.75);
    EXPECT_EQ(slot(PRES, 21), 30.0);  // 150 less the steam coil, bundle and louvres
    EXPECT_EQ(named("PresDpFanOT"), 150.0);
    EXPECT_EQ(named("PresDpPlenumOT"), -10.0);
    EXPECT_EQ(slot(PRES, 25), 0.0);  // with fans the components close the balance
    // Profile 0, 0, 0, 0, -150, -140, -140, -140, -20, -20, 0, ...: range 150.
    EXPECT_NEAR(named("PresDpPctFanOT"), 100.0, 1e-12);
    EXPECT_NEAR(named("PresDpPctBundOT"), 80.0, 1e-12);
    EXPECT_NEAR(named("PresDpPctPlenumOT"), 100.0 / 15.0, 1e-12);
    EXPECT_NEAR(named("PresDpPctExitOT"), 40.0 / 3.0, 1e-12);
    EXPECT_EQ(named("PresDpPctGroundClrOT"), 0.0);
    // Momentum flux of all-liquid nozzles at the liquid density.
    c.WSTPRP.GDTSLW(1) = 980.0;
    c.WGFTSX.VUNZIW = 1.5;
    run();
    EXPECT_NEAR(named("Rhov2InletNoz"), 980.0 * 2.25, 1e-9);
    // Mass velocity at the face from the face velocity and the x-side inlet density.
    c.WNOISE.VUFACW = 3.0;
    c.WSTPRP.GDARGW(1) = 1.16;
    run();
    EXPECT_NEAR(named("MassVelOT"), 3.48, 1e-12);
    // Fin efficiency: X = 0.85, r = 23.5637, 1 - 0.15 (1 + 1/23.5637) = 0.843634.
    EXPECT_NEAR(named("FinEfficiency"), 1.0 - 0.15 * (1.0 + 1.0 / 23.5637), 1e-12);
    EXPECT_NEAR(named("FinEfficiency"), 0.843634, 1e-6);
    c.QGTUBE.JTPFNQ(1) = 8;  // plain tubes have no fins
    run();
    EXPECT_EQ(named("FinEfficiency"), M);
    EXPECT_EQ(slot(HEAT, 69), 1.0);
    EXPECT_NEAR(slot(HEAT, 65), 23.980029, 1e-5);
}

TEST_F(FinalStatesTest, ProfileByDraught) {
    WPDARX& x = c.WPDARX;
    for (int64_t i = 1; i <= 13; ++i) x.PDARXW(i) = 0.0;
    // Forced draught, 10, 20 and 30 Pa first: profile 10, 30, 60, 60, ...; range 50.
    x.PDARXW(1) = 10.0;
    x.PDARXW(2) = 20.0;
    x.PDARXW(3) = 30.0;
    run();
    EXPECT_NEAR(slot(PRES, 26), 20.0, 1e-12);
    EXPECT_NEAR(slot(PRES, 27), 40.0, 1e-12);
    EXPECT_NEAR(slot(PRES, 28), 60.0, 1e-12);
    EXPECT_EQ(slot(PRES, 30), 0.0);

    // A fan of 100 Pa rise, guard 10, plenum 5, bundle 60, louvres 50, exit 20.
    for (int64_t i = 1; i <= 13; ++i) x.PDARXW(i) = 0.0;
    x.PDARXW(5) = -100.0;
    x.PDARXW(2) = 10.0;
    x.PDARXW(6) = 5.0;
    x.PDARXW(9) = 60.0;
    x.PDARXW(10) = 50.0;
    x.PDARXW(11) = 20.0;
    struct Row {
        int64_t draught;
        double range;
        const char* path;
    };
    for (const Row r : {Row{1, 135.0, "0 10 10 10 -90 -85 -85 -85 -25 25 45: -90 to 45"},
                        Row{2, 115.0, "louvres, coil, bundle, plenum first: 0 50 50 110 115 ... -> 0 to 115"},
                        Row{3, 130.0, "from the coil on: 0 .. 0 60 110 130"}}) {
        SCOPED_TRACE(r.path);
        c.QGUNIT.JTPFAQ = r.draught;
        run();
        EXPECT_NEAR(named("PresDpPctFanOT"), 100.0 * 100.0 / r.range, 1e-9);
        EXPECT_NEAR(named("PresDpPctBundOT"), 100.0 * 60.0 / r.range, 1e-9);
    }
    // Without fans the drop is the sum of the components.
    c.QGUNIT.NFABYQ = 0;
    run();
    EXPECT_EQ(named("PresDropCalcOT"), 45.0);

    // All components 0: no range, the shares keep the marker.
    for (int64_t i = 1; i <= 13; ++i) x.PDARXW(i) = 0.0;
    run();
    for (int64_t s = 26; s <= 38; ++s) EXPECT_EQ(slot(PRES, s), M) << s;
}

// Tube side of two passes: per-pass parts at entry k + (j - 1) P, the connection after pass 1
// at entry 1 + 3P; every part a distinct number so that a wrong entry shows.
TEST_F(FinalStatesTest, TubeSideBreakdownAndPassTable) {
    WPDTSX& t = c.WPDTSX;
    const int64_t P = 2;
    for (int64_t e = 1; e <= 8; ++e) {
        t.PDTSMW(e) = 1.0 * e;
        t.PDTSFW(e) = 10.0 * e;
        t.PDTSGW(e) = 100.0 * e;
    }
    for (int64_t e = 1; e <= 6; ++e) t.PDTSPW(e) = 1000.0 * e;
    t.PDTSCW(1) = 500.0;
    t.PDTSCW(2) = 0.0;
    t.PDTS1W = 40.0;
    t.PDTS2W = 30.0;
    t.PDTS3W = 20.0;
    t.PDTS4W = 10.0;
    t.PLTS1W = 4.0;
    t.PLTS2W = 3.0;
    t.PLTS3W = 2.0;
    t.PLTS4W = 1.0;
    run(P);
    // M1 = 1 + 2, M2 = 3 + 4, M3 = 5 + 6, M4 = 7 (entry 1 + 3P only); F, G ten and a hundred times.
    EXPECT_NEAR(named("PresDpEntryTubeTS"), 3 + 30 + 300, 1e-9);
    EXPECT_NEAR(named("PresDpAlongTubeTS"), 7 + 70 + 700, 1e-9);
    EXPECT_NEAR(named("PresDpExitTubeTS"), 11 + 110 + 1100, 1e-9);
    EXPECT_NEAR(named("PresLossEntryTubeTS"), 30, 1e-9);
    EXPECT_NEAR(named("PresLossAlongTubeTS"), 70, 1e-9);
    EXPECT_NEAR(named("PresLossExitTubeTS"), 110, 1e-9);
    EXPECT_NEAR(named("PresLossAcrossPassesTS"), 70, 1e-9);
    EXPECT_NEAR(named("PressDropGravityTS"), 700, 1e-9);
    EXPECT_NEAR(named("PressDropFrictionTS"), 10 + 30 + 70 + 110 + 70, 1e-9);
    EXPECT_NEAR(named("PressDropMomentumChgTS"), (36 + 27 + 18 + 9) + (3 + 7 + 11 + 7), 1e-9);
    EXPECT_NEAR(named("PresLossCalcTS"), 4 + 3 + 30 + 70 + 110 + 70 + 2 + 1, 1e-9);
    EXPECT_EQ(named("PresDpAcrossPassesTS"), 500.0);
    EXPECT_EQ(named("PresDpThruTubesTS"), 21000.0);
    // T = 40 + 30 + 500 + 21000 + 20 + 10 = 21600.
    EXPECT_NEAR(named("PresDpPctThruTubesTS"), 100.0 * 21000.0 / 21600.0, 1e-9);
    EXPECT_NEAR(named("PresDpPctAcrossPassesTS"), 100.0 * 500.0 / 21600.0, 1e-9);
    EXPECT_NEAR(named("PresDpPctEntryTubeTS"), 100.0 * 333.0 / 21600.0, 1e-9);

    const auto& W = c.PASS_PRESSURE_DROP_ARRAYS.WDPASS;
    EXPECT_EQ(W(1, 1), 1000.0);
    EXPECT_EQ(W(2, 1), 2000.0);
    EXPECT_EQ(W(1, 2), 3000.0);
    EXPECT_EQ(W(2, 3), 6000.0);
    EXPECT_EQ(W(1, 4), 500.0);
    EXPECT_EQ(W(2, 4), M);
    EXPECT_EQ(W(3, 1), M);

    // One pass: no connection, so part 4 and column 4 keep the marker; nothing across passes.
    t.PDTSCW(1) = 0.0;
    run(1);
    EXPECT_EQ(W(1, 1), 1000.0);
    EXPECT_EQ(W(1, 2), 2000.0);
    EXPECT_EQ(W(1, 3), 3000.0);
    EXPECT_EQ(W(1, 4), M);
    EXPECT_EQ(named("PresLossAcrossPassesTS"), M);
    EXPECT_EQ(named("PresDpAcrossPassesTS"), 0.0);

    // Forty passes: the connection of pass 39 lies at entry 39 + 120 = 159 and is read.
    const int64_t many = 40;
    for (int64_t e = 1; e <= PASS_PART_ENTRIES; ++e) t.PDTSFW(e) = 0.0;
    t.PDTSFW(159) = 7.0;
    for (int64_t k = 1; k <= many; ++k) t.PDTSCW(k) = 1.0;
    run(many);
    EXPECT_NEAR(named("PresLossAcrossPassesTS"), 7.0, 1e-12);
    EXPECT_EQ(W(39, 4), 1.0);
    EXPECT_EQ(W(40, 4), M);
    // A zero total leaves the tube-side shares at the marker.
    t.PDTS1W = t.PDTS2W = t.PDTS3W = t.PDTS4W = 0.0;
    for (int64_t e = 1; e <= 150; ++e) t.PDTSPW(e) = 0.0;
    for (int64_t k = 1; k <= many; ++k) t.PDTSCW(k) = 0.0;
    run(many);
    for (int64_t s : {39, 40, 41, 42, 43, 44, 59, 60, 61}) EXPECT_EQ(slot(PRES, s), M) << s;
}

TEST(FinalStatesNozzle, MomentumFlux) {
    // Homogeneous density 1 / (0.5 / 10 + 0.5 / 1000) = 19.80 kg/m3 at 2 m/s: 79.21.
    EXPECT_NEAR(nozzle_momentum_flux(0.5, 2.0, 1000.0, 10.0), 4.0 / (0.05 + 0.0005), 1e-12);
    EXPECT_NEAR(nozzle_momentum_flux(0.5, 2.0, 1000.0, 10.0), 79.21, 0.005);
    EXPECT_EQ(nozzle_momentum_flux(0.0, 2.0, 1000.0, 10.0), 4000.0);
    EXPECT_EQ(nozzle_momentum_flux(-0.1, 2.0, 1000.0, M), 4000.0);
    EXPECT_EQ(nozzle_momentum_flux(1.0, 2.0, 1000.0, 10.0), 40.0);
    EXPECT_EQ(nozzle_momentum_flux(0.5, M, 1000.0, 10.0), M);
    EXPECT_EQ(nozzle_momentum_flux(0.5, 2.0, 1000.0, M), M);
    EXPECT_EQ(nozzle_momentum_flux(0.0, 2.0, M, 10.0), M);
}

TEST_F(FinalStatesTest, FanCoverage) {
    // Two fans of 3 m on a bay of two bundles of 3 m x 10 m: 314.159 x 9 x 2 / (4 x 3 x 10 x 2).
    c.QFANHW.DIFAEQ = 3.0;
    c.QGBUND.DDBNWQ = 3.0;
    c.QGBUND.DDBNLQ = 10.0;
    c.QGUNIT.NBNBYQ = 2;
    c.QGUNIT.NFABYQ = 2;
    run();
    EXPECT_NEAR(named("FanCoverage"), 23.562, 5e-4);
    EXPECT_NEAR(named("FanCoverage"), 100.0 * 2 * 3.14159 * 1.5 * 1.5 / 60.0, 1e-9);
    EXPECT_EQ(counted(4524), 1);
    EXPECT_NEAR(real_parameter(4524, 1), named("FanCoverage"), 1e-12);
    c.QGUNIT.JTPFAQ = 3;  // no fans: nothing to warn of
    run();
    EXPECT_EQ(counted(4524), 1);
    c.QGUNIT.JTPFAQ = 1;
    c.QFANHW.DIFAEQ = 5.0;  // 65.4 %
    run();
    EXPECT_EQ(counted(4524), 1);
    c.QGBUND.DDBNWQ = 0.0;  // no bundle face: no coverage, no warning
    c.QFANHW.DIFAEQ = 3.0;
    run();
    EXPECT_EQ(named("FanCoverage"), M);
    EXPECT_EQ(counted(4524), 1);
}

TEST_F(FinalStatesTest, HumidAirAboveSaturation) {
    // Saturation pressure of water at 35 C is 5628.6 Pa (IAPWS-IF97 tables), the ratio at
    // 101325 Pa 0.622 / (101325 / 5628.6 - 1) = 0.0366. The property fit gives 5662.7 Pa, within
    // 1 % of it, and so 0.0368: 0.0370 lies above either, 0.0360 below.
    double ps = 0.0, T = 35.0;
    WATER_STEAM_PROPERTY(ps, T, 8);
    EXPECT_NEAR(ps, 5628.6, 0.01 * 5628.6);
    const double ws = 0.622 / (101325.0 / ps - 1.0);
    EXPECT_NEAR(ws, 0.0366, 0.0004);

    c.QCNTRL.JPHARQ = 2;
    c.UAROUT.TTAROU = 308.15;
    c.UAROUT.PSAROU = 101325.0;
    c.UAROUT.GHAROU = 0.0360;
    run();
    EXPECT_EQ(counted(4532), 0);
    EXPECT_EQ(named("HumidityRatioOutOT"), 0.0360);
    c.UAROUT.GHAROU = 0.0370;
    run();
    EXPECT_EQ(counted(4532), 1);
    EXPECT_EQ(real_parameter(4532, 1), 0.0370);
    EXPECT_NEAR(real_parameter(4532, 2), ws, 1e-12);
    // No vapour leaving (outlet quality 0.0001 or less): no check.
    c.WGFTSX.GFARNW = 0.0;
    run();
    EXPECT_EQ(counted(4532), 1);
    // Dry air stores no humidity.
    c.QCNTRL.JPHARQ = 1;
    run();
    EXPECT_EQ(named("HumidityRatioOutOT"), M);
}

TEST_F(FinalStatesTest, DesignLimitsAndTheOutletNote) {
    c.QDESGN.TTDSNQ = c.UTSINL.TTTSIU - 1.0;  // 1 K below the inlet
    c.QDESGN.PSDSNQ = c.UTSINL.PSTSIU - 1.0;
    run();
    EXPECT_EQ(counted(641), 1);
    EXPECT_EQ(real_parameter(641, 1), c.UTSINL.TTTSIU - 1.0);
    EXPECT_EQ(counted(642), 1);
    EXPECT_EQ(real_parameter(642, 1), c.UTSINL.PSTSIU - 1.0);
    c.QDESGN.TTDSNQ = c.UTSINL.TTTSIU;  // at the limit: none
    c.QDESGN.PSDSNQ = M;                // not given: no limit
    run();
    EXPECT_EQ(counted(641), 1);
    EXPECT_EQ(counted(642), 1);

    CheckMessageList& L = c.CHECK_MESSAGE_LIST;
    struct Row {
        double off;
        int64_t mode;
        bool noted;
    };
    for (const Row r : {Row{0.02, 2, true}, Row{0.005, 2, false}, Row{0.02, 3, false}}) {
        SCOPED_TRACE(r.off);
        L.count = 0;
        kept_xside_outlet_temperature(L) = c.UAROUT.TTAROU + r.off;
        c.QCNTRL.PROGRAM_MODE = r.mode;
        run();
        ASSERT_EQ(L.count, r.noted ? 1 : 0);
        if (!r.noted) continue;
        EXPECT_EQ(L.code(1), 102);
        EXPECT_EQ(L.severity(1), 3);
        EXPECT_EQ(L.record(1), 0);
        EXPECT_EQ(L.field(1), 0);
        EXPECT_EQ(L.values(1, 1), c.UAROUT.TTAROU);
        EXPECT_EQ(L.values(2, 1), c.UAROUT.TTAROU + 0.02);
        EXPECT_EQ(L.values(3, 1), 0.0);
        EXPECT_EQ(L.unit_kinds(1, 1), 1);
        EXPECT_EQ(L.unit_kinds(2, 1), 1);
        EXPECT_EQ(L.unit_kinds(3, 1), 0);
    }
}

// The bubble and dew points of a stream whose quality changes, each at the pressure of its own
// end: the flash fixture boils at 350 K and condenses at 360 K at 1 bar, 10 K higher at 2 bar.
TEST_F(FinalStatesTest, BubbleAndDewPoints) {
    start_property_layout(c);
    lay_out_stream(c, flash_test_stream());
    c.UTSINL.PSTSIU = 2.0e5;
    c.UTSOUT.PSTSOU = 1.0e5;
    WGFTSX& g = c.WGFTSX;
    // Condensing, quality 1 to 0: the bubble point at the outlet, the dew point at the inlet.
    g.GFTSGW(1) = g.GFTSUW;
    g.GFTSGW(2) = 0.0;
    run();
    EXPECT_NEAR(named("TempBubPtTS"), 350.0, 1e-9);
    EXPECT_NEAR(named("TempDewPtTS"), 370.0, 1e-9);
    // Boiling, 0 to 1: both at the other ends.
    g.GFTSGW(1) = 0.0;
    g.GFTSGW(2) = g.GFTSUW;
    run();
    EXPECT_NEAR(named("TempBubPtTS"), 360.0, 1e-9);
    EXPECT_NEAR(named("TempDewPtTS"), 360.0, 1e-9);
    // A quality that does not change leaves the points as they were.
    c.QHUNIT.TTTSBQ = 0.0;
    c.QHUNIT.TTTSDQ = 300.0;
    g.GFTSGW(1) = g.GFTSGW(2) = 0.0;
    run();
    EXPECT_EQ(named("TempBubPtTS"), M);
    EXPECT_EQ(named("TempDewPtTS"), 300.0);
}

TEST_F(FinalStatesTest, MaterialNamesAndTheMonitorPrint) {
    c.QGTUBE.JEXMTQ(1) = 1;
    c.QGTUBE.JEXMTQ(6) = 2;
    run();
    const auto& names = c.MATERIAL_NAME_TEXTS.WDMATL;
    for (int64_t k : {1, 6}) {
        FixedText<80> full;
        MATERIAL_NAME_TEXT(c, 3, c.QGTUBE.JEXMTQ(k), full);
        EXPECT_FALSE(full.trimmed().empty());
        EXPECT_EQ(names(k).view(), full.view().substr(0, 24)) << k;
    }
    EXPECT_TRUE(names(2).trimmed().empty());  // no fin material given

    // The monitor print: the x-side drops five to a line, then the tube side, then the inputs.
    TempFolder dir;
    const std::string file = dir.file("monitor.WYM");
    UnitOpenRequest request;
    request.name = file;
    request.status = UnitOpenStatus::Replace;
    c.QDVICE.MONTRQ = 14;
    ASSERT_EQ(c.units.open(14, request), UnitStatus::Ok);
    c.QMONTR.JMNTRQ(24) = 1;
    c.WPDTSX.PDTSCW(1) = 500.0;
    c.WPDTSX.PDTSCW(2) = 0.0;
    run(2);
    c.units.close(14);
    std::istringstream in(file_bytes(file));
    std::vector<std::string> ls;
    for (std::string l; std::getline(in, l);) ls.push_back(l);
    ASSERT_EQ(ls.size(), 22u);
    EXPECT_EQ(ls[0], "");
    EXPECT_EQ(ls[1], " WRTFIN:   MONITOR OUTPUT - JMNTRQ(24)=1");
    EXPECT_EQ(ls[2], "  WDPRES IN PURE SI UNITS ");
    EXPECT_EQ(ls[3], " OUTPUT VALUES:       X-SIDE PD");
    EXPECT_EQ(ls[4], "   0.0000E+00   0.0000E+00   0.0000E+00   0.0000E+00  -0.1500E+03");
    EXPECT_EQ(ls[6], "   0.2000E+02   0.0000E+00   0.0000E+00");
    EXPECT_EQ(ls[7], std::string(22, ' ') + "TUBESIDE PD");
    EXPECT_EQ(ls[11], " INPUT VALUES:       PDS");
    EXPECT_EQ(ls[14], "       PDTSCW ");
    EXPECT_EQ(ls[15], "   0.5000E+03   0.0000E+00");
    EXPECT_EQ(ls[16], "       PDTSPW ");
    EXPECT_EQ(ls[20], " *** END OF WRTFIN MONITOR OUTPUT ***");
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
