/*
 * Ties each input variable of the exchange block to its cells and moves values and statuses
 * between the host's maps and the Core's blocks. SCALARS and ARRAYS hold the positions;
 * scalar_cell and range_of turn an entry into indices, and cells() turns those into a range of the
 * value block or the status block. TransferInputScalars and TransferInputArrays go through the
 * entries and hand link, cells, direction and force to the Transfer functions, which do the
 * moving. The two tables are also given out as spans, from which HostInputNames builds its lists.
 */
#include "engine/input_names.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/core.h"
#include "core/exchange/exchange_blocks.h"
#include "core/heat_transfer/insert_component_blocks.h"
#include "engine/transfer.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace {

// Row and field of each scalar; the comment gives the deck record and field it stands for.
constexpr InputScalarName SCALARS[] = {
    // Table 1, EXCH_OPTIONS
    {"DesignDimUnits", 1, 1, 6},  // 13.6
    {"CondCorrel", 1, 3, 1},  // 15.1
    {"OptItemNum", 1, 4, 5},  // 16.5
    {"DesCode", 1, 4, 6},  // 16.6
    {"EquipType", 1, 8, 1},  // 20.1
    {"CalcStepsPerTube", 1, 8, 2},  // 20.2
    {"TubeSideFlowDist", 1, 8, 3},  // 20.3
    {"XSideHeatTransType", 1, 8, 4},  // 20.4
    {"WymoProgMode", 1, 8, 5},  // 20.5
    {"SimOption", 1, 8, 6},  // 20.6
    {"NumMainIterations", 1, 9, 1},  // 21.1
    {"PercCalcDev", 1, 9, 3},  // 21.3
    {"PercDevDetCalc", 1, 9, 4},  // 21.4
    {"OptItemMax", 1, 9, 6},  // 21.6
    {"PeriodofOperation", 1, 10, 1},  // 30.1
    {"PowerCostperkWHr", 1, 10, 2},  // 30.2
    {"WymoOptCriteria", 1, 10, 3},  // 30.3
    {"DesignFixSizes", 1, 10, 4},  // 30.4
    // Table 2, EXCH_GEOMETRY
    {"BayPar", 2, 1, 1},  // 102.1
    {"BundPar", 2, 1, 2},  // 102.2
    {"FanPerBay", 2, 1, 3},  // 102.3
    {"DraftType", 2, 1, 4},  // 102.4
    {"FrameType", 2, 1, 5},  // 102.5
    {"HdType", 2, 2, 1},  // 103.1
    {"DepthInletHeader", 2, 2, 2},  // 103.2
    {"DepthOtherHeader", 2, 2, 3},  // 103.3
    {"NumPerfPassPlates", 2, 2, 4},  // 103.4
    {"TypeUbend", 2, 2, 5},  // 103.5
    {"TubePassPerBund", 2, 4, 1},  // 105.1
    {"TubeRowDeep", 2, 4, 2},  // 105.2
    {"TypeBundle", 2, 4, 3},  // 105.3
    {"FlowDirXside", 2, 4, 4},  // 105.4
    {"FlowDirBundle", 2, 4, 5},  // 105.5
    {"FlowOrientation", 2, 4, 6},  // 105.6
    {"RowsPerPass", 2, 5, 1},  // 106.1
    {"MaxTubesPerRowPerPass", 2, 5, 2},  // 106.2
    {"TypeTubeLayout", 2, 5, 3},  // 106.3
    {"TubeSupportMaxSpacing", 2, 5, 4},  // 106.4
    {"TubeSupportNum", 2, 5, 5},  // 106.5
    {"TubeSupportWidth", 2, 5, 6},  // 106.6
    {"NumCircuits", 2, 6, 1},  // 107.1
    {"HeaderWallTksInlet", 2, 6, 2},  // 107.2
    {"HeaderWallTksOther", 2, 6, 3},  // 107.3
    {"TubesheetTksInlet", 2, 6, 4},  // 107.4
    {"TubesheetTksOther", 2, 6, 5},  // 107.5
    {"LowfinMethod", 2, 6, 6},  // 107.6
    {"TubePerBund", 2, 34, 1},  // 109.1
    {"EffTubeLng", 2, 34, 2},  // 109.2
    {"TubeLng", 2, 34, 3},  // 109.3
    {"TubePitFR", 2, 34, 4},  // 109.4
    {"AngTubeLayOut", 2, 34, 5},  // 109.5
    {"TubePitRD", 2, 34, 6},  // 109.6
    {"TubeID", 2, 35, 1},  // 110.1
    {"TubeOD", 2, 35, 2},  // 110.2
    {"NumTubeTypes", 2, 35, 4},  // 110.4
    {"TubeShape", 2, 35, 5},  // 110.5
    {"XSideHeatTransCorr", 2, 35, 6},  // 110.6
    {"FinType", 2, 36, 1},  // 111.1
    {"FinFrequency", 2, 36, 2},  // 111.2
    {"FinTipDia", 2, 36, 3},  // 111.3
    {"FinThk", 2, 36, 4},  // 111.4
    {"TubeWallThk", 2, 46, 3},  // 126.3
    {"TubeMtl", 2, 50, 1},  // 141.1
    {"TubeThCo", 2, 50, 2},  // 141.2
    {"TubeDens", 2, 50, 3},  // 141.3
    {"HdMtl", 2, 51, 4},  // 142.4
    {"HdDens", 2, 51, 5},  // 142.5
    {"TubeSheetMtl", 2, 51, 6},  // 142.6
    {"LouverType", 2, 56, 1},  // 160.1
    {"AngLouver", 2, 56, 2},  // 160.2
    {"SteamCoil", 2, 56, 3},  // 160.3
    {"LouverControl", 2, 56, 4},  // 160.4
    {"FanPitControl", 2, 56, 5},  // 160.5
    {"FanDriveType", 2, 56, 6},  // 160.6
    {"PlenumDepth", 2, 57, 1},  // 161.1
    {"ClrGround", 2, 57, 2},  // 161.2
    {"ExitRecovCoef", 2, 57, 3},  // 161.3
    {"HtAbvBund", 2, 57, 4},  // 161.4
    {"FanGuardLossCoef", 2, 57, 5},  // 161.5
    {"FanSupptLossCoef", 2, 57, 6},  // 161.6
    {"FanDvEffy", 2, 58, 1},  // 162.1
    {"FanStatEffy", 2, 58, 2},  // 162.2
    {"FanOD", 2, 58, 3},  // 162.3
    {"FanSpeed", 2, 58, 4},  // 162.4
    {"TypeFanInlet", 2, 58, 5},  // 162.5
    {"NumSidesFanDrawAir", 2, 58, 6},  // 162.6
    {"FanCharactDiam", 2, 60, 1},  // 164.1
    {"FanCharactSpeed", 2, 60, 2},  // 164.2
    {"RefAirDens", 2, 60, 3},  // 164.3
    {"UseFanInputCrv", 2, 60, 4},  // 164.4
    {"LouverLossCoef", 2, 60, 5},  // 164.5
    {"TubeLngMax", 2, 65, 1},  // 170.1
    {"TubeLngMin", 2, 65, 2},  // 170.2
    {"TubePassBundMax", 2, 65, 3},  // 170.3
    {"TubePassBundMin", 2, 65, 4},  // 170.4
    {"TubeLngInc", 2, 65, 5},  // 170.5
    {"AreaExcesMin", 2, 65, 6},  // 170.6
    {"BundWidMax", 2, 66, 1},  // 171.1
    {"BundWidMin", 2, 66, 2},  // 171.2
    {"BayWidMax", 2, 66, 3},  // 171.3
    {"BayWidMin", 2, 66, 4},  // 171.4
    {"TubeRDBundMax", 2, 66, 5},  // 171.5
    {"TubeRDBundMin", 2, 66, 6},  // 171.6
    {"FanPwMax", 2, 67, 1},  // 172.1
    {"BundParMin", 2, 67, 2},  // 172.2
    {"BayParMin", 2, 67, 3},  // 172.3
    {"FanPerBayMin", 2, 67, 4},  // 172.4
    {"PresDsgnTS", 2, 67, 5},  // 172.5
    {"TempDsgnTS", 2, 67, 6},  // 172.6
    // Table 3, EXCH_PROCESS
    {"FlRaTS", 3, 1, 2},  // 202.2
    {"VapFrcInTS", 3, 1, 3},  // 202.3
    {"VapFrcOutTS", 3, 1, 4},  // 202.4
    {"CompSpcTS", 3, 1, 5},  // 202.5
    {"ApplTypeTS", 3, 1, 6},  // 202.6
    {"TempInTS", 3, 6, 1},  // 204.1
    {"TempOutTS", 3, 6, 2},  // 204.2
    {"PresOperInTS", 3, 6, 3},  // 204.3
    {"EstPrDrTS", 3, 6, 4},  // 204.4
    {"PresOperOutTS", 3, 6, 5},  // 204.5
    {"HtLdTotal", 3, 7, 1},  // 205.1
    {"HtcSpecLiqTS", 3, 8, 1},  // 206.1
    {"HtcSpec2PTS", 3, 8, 2},  // 206.2
    {"HtcSpecVapTS", 3, 8, 3},  // 206.3
    {"ViscTwoLiqPhase", 3, 9, 1},  // 210.1
    {"WetWallDesup", 3, 9, 2},  // 210.2
    {"StdMtls", 3, 9, 3},  // 210.3
    {"PrDrCalcTS", 3, 9, 4},  // 210.4
    {"WetWallDesupOT", 3, 9, 5},  // 210.5
    {"StdDims", 3, 9, 6},  // 210.6
    {"EnhanceTypeTS", 3, 11, 1},  // 220.1
    {"HtcCoefFactor", 3, 11, 3},  // 220.3
    {"FrictGradFactor", 3, 11, 4},  // 220.4
    {"EnhancePassStart", 3, 11, 5},  // 220.5
    {"EnhancePassEnd", 3, 11, 6},  // 220.6
    {"TwistTapeThk", 3, 12, 1},  // 221.1
    {"TwistTapePit", 3, 12, 2},  // 221.2
    {"CorrTS", 3, 12, 3},  // 221.3
    {"CodeStamp", 3, 12, 4},  // 221.4
    {"ReyNum1", 3, 13, 1},  // 230.1
    {"HtrFactor1", 3, 13, 2},  // 230.2
    {"FrictFactor1", 3, 13, 3},  // 230.3
    {"ReyNum2", 3, 13, 4},  // 230.4
    {"HtrFactor2", 3, 13, 5},  // 230.5
    {"FrictFactor2", 3, 13, 6},  // 230.6
    {"FoulOptionTS", 3, 14, 1},  // 240.1
    {"FoulResTS", 3, 14, 2},  // 240.2
    {"TubesideFoulThCo", 3, 14, 3},  // 240.3
    {"TubesideFoulThk", 3, 14, 4},  // 240.4
    {"FoulOnHtcDeltp", 3, 14, 5},  // 240.5
    {"FoulFluidCrvType", 3, 15, 1},  // 241.1
    {"FoulCrvID", 3, 15, 2},  // 241.2
    {"FoulResLiq", 3, 17, 1},  // 243.1
    {"FoulRes2ph", 3, 17, 2},  // 243.2
    {"FoulResVap", 3, 17, 3},  // 243.3
    {"FlRaAirSide", 3, 18, 2},  // 244.2
    {"VapFrcInOT", 3, 18, 3},  // 244.3
    {"VapFrcOutOT", 3, 18, 4},  // 244.4
    {"CompSpcOT", 3, 18, 5},  // 244.5
    {"PresOperInOT", 3, 23, 3},  // 245.3
    {"PrDrAlloOT", 3, 23, 4},  // 245.4
    {"PresOperOutOT", 3, 23, 5},  // 245.5
    {"HtcSpecOT", 3, 25, 3},  // 248.3
    {"ApplTypeOT", 3, 27, 1},  // 250.1
    {"TempAirInlet", 3, 28, 1},  // 251.1
    {"InletGaugePres", 3, 28, 2},  // 251.2
    {"HumidityOpt", 3, 28, 3},  // 251.3
    {"TempAmbiMN", 3, 28, 5},  // 251.5
    {"AltdAbvSea", 3, 28, 6},  // 251.6
    {"TempAirOutlet", 3, 29, 1},  // 252.1
    {"XsideFoulThk1", 3, 30, 1},  // 253.1
    {"XsideLastRowFoulThk1", 3, 30, 2},  // 253.2
    {"XsideFoulThk2", 3, 30, 3},  // 253.3
    {"Xside1stRowFoulThk2", 3, 30, 4},  // 253.4
    {"XsideFoulThCo", 3, 30, 5},  // 253.5
    {"FoulResOT", 3, 30, 6},  // 253.6
    {"VelXside", 3, 40, 1},  // 269.1
    {"DeltpXside", 3, 40, 2},  // 269.2
    {"VelMinOT", 3, 40, 3},  // 269.3
    {"VelMaxOT", 3, 40, 4},  // 269.4
    {"TempApprLim", 3, 40, 5},  // 269.5
    {"PrDrAlloTS", 3, 41, 2},  // 270.2
    {"VelMaxTS", 3, 41, 3},  // 270.3
    {"VelMinTS", 3, 41, 4},  // 270.4
    {"MaxRhov2TS", 3, 41, 5},  // 270.5
    {"MinRhov2TS", 3, 41, 6},  // 270.6
    {"RatioHumidity", 3, 50, 1},  // 280.1
    {"PercHumidity", 3, 50, 2},  // 280.2
    {"FoulOptionOT", 3, 50, 3},  // 280.3
    {"FlueGasRadiatingMoleFraction", 3, 50, 4},  // 280.4
    {"XsidePressureSpec", 3, 50, 5},  // 280.5
    {"FlueGasRadMoleFrac_CO2", 3, 50, 6},  // 280.6
    {"NumCurvTS", 3, 51, 1},  // 281.1
    {"NumPtsOnCrvTS", 3, 51, 2},  // 281.2
    {"TempRangeOptTS", 3, 51, 3},  // 281.3
    {"TempHighTS", 3, 51, 4},  // 281.4
    {"TempLowTS", 3, 51, 5},  // 281.5
    {"FlueGasRadMoleFrac_H2O", 3, 51, 6},  // 281.6
    {"NumCurvOT", 3, 53, 1},  // 283.1
    {"NumPtsOnCrvOT", 3, 53, 2},  // 283.2
    {"TempRangeOptOT", 3, 53, 3},  // 283.3
    {"TempHighOT", 3, 53, 4},  // 283.4
    {"TempLowOT", 3, 53, 5},  // 283.5
    {"TempOutMinOT", 3, 55, 2},  // 285.2
    {"TempOutMaxOT", 3, 55, 3},  // 285.3
    {"OptFlowItemMax", 3, 55, 4},  // 285.4
    {"PDNozTSMaxPerc", 3, 55, 5},  // 285.5
    // Table 4, EXCH_STRUCTURE
    {"WalkwayWidthBetweenBays", 4, 1, 1},  // 611.1
    {"WalkwayFloorTks", 4, 1, 2},  // 611.2
    {"WalkwayOffsetFromExpectedPosition", 4, 1, 3},  // 611.3
    {"WalkwayLengthBeyondCenterofEndFans", 4, 1, 4},  // 611.4
    {"WalkwayWidthforFans", 4, 1, 5},  // 611.5
    {"WalkwayFloorToHeaderBottomDist", 4, 2, 1},  // 612.1
    {"WalkwayHeaderWidth", 4, 2, 2},  // 612.2
    {"WalkwayRailingHt", 4, 2, 3},  // 612.3
    {"WalkwayRailingPostSpacing", 4, 2, 4},  // 612.4
    {"WalkwayatHeaderOffsetDist", 4, 2, 5},  // 612.5
    {"WalkwayforFansOffsetfromFanCntr", 4, 3, 1},  // 613.1
    {"WalkwayDistBelowFanRings", 4, 3, 2},  // 613.2
    {"FanMtrBodyDiam", 4, 5, 1},  // 615.1
    {"FanMtrBodyLength", 4, 5, 2},  // 615.2
    {"FanMtrShaftEndToFanCenterRadialDist", 4, 5, 3},  // 615.3
    {"FanMtrShaftEndToFanCenterVerDist", 4, 5, 4},  // 615.4
    {"FanMtrShaftLength", 4, 5, 5},  // 615.5
    {"FanRingLengthToFanDiaRatio", 4, 6, 1},  // 616.1
    {"FanMtrSectLengthFarShaftToMtrLengthRatio", 4, 6, 2},  // 616.2
    {"FanEntryLipWidthInRadialDir", 4, 6, 3},  // 616.3
    {"FanMtrSectDiaFarShaftToMtrDiaRatio", 4, 6, 4},  // 616.4
    {"FanCntrOffsetToPlenumCntr", 4, 6, 5},  // 616.5
    {"FanEntryHtAbvGrndToFanDiaRatio", 4, 7, 1},  // 617.1
    {"FanMtrAngleInXZPlane", 4, 7, 2},  // 617.2
    {"FanMtrAngleInXZPlaneLast", 4, 7, 3},  // 617.3
    {"FanMtrShaftDiam", 4, 7, 4},  // 617.4
    {"FanMtrOrientation", 4, 7, 5},  // 617.5
    {"FanMtrSectLengthNearShaftToMtrLengthRatio", 4, 8, 1},  // 618.1
    {"FanMtrSectDiaNearShaftToMtrDiaRatio", 4, 8, 2},  // 618.2
    {"FanMtrNearCornRadToMtrLengthRatio", 4, 8, 3},  // 618.3
    {"FanMtrFarCornRadToMtrLengthRatio", 4, 8, 4},  // 618.4
    {"TransPlenumClrToFanDiaRatio", 4, 8, 5},  // 618.5
    {"PlenumDepthToFanDiaRatio", 4, 9, 1},  // 619.1
    {"PosFanRingInPlenumToFanRingLengthRatio", 4, 9, 2},  // 619.2
    {"BundleDrainageAngle", 4, 11, 1},  // 621.1
    {"SideFrameAngletoHor", 4, 11, 2},  // 621.2
    {"SideFrameTopToLastTubeRowFinEdge", 4, 13, 1},  // 623.1
    {"SideFrameToNearTubeRowFinEdge", 4, 13, 2},  // 623.2
    {"SideFrameBotTo1stTubeRowFinEdge", 4, 13, 3},  // 623.3
    {"HeaderSideWallToTubeClr", 4, 13, 4},  // 623.4
    {"HeaderTopWallToTubeClr", 4, 13, 5},  // 623.5
    {"HeaderBotWallToTubeClr", 4, 14, 1},  // 624.1
    {"PlenumChambSideToBundFrameClr", 4, 14, 2},  // 624.2
    {"BundlesWithinBayClr", 4, 14, 3},  // 624.3
    {"BundleDistBetweenAdjBays", 4, 14, 4},  // 624.4
    {"PlenumChambSideToTubeSheetClr", 4, 14, 5},  // 624.5
    {"SideFrameWid", 4, 17, 1},  // 627.1
    {"TubesheetOrPlenumEndToSuppLegClr", 4, 17, 2},  // 627.2
    {"SuppLegNoInZDir", 4, 17, 3},  // 627.3
    {"SuppLegsSharedByBays", 4, 17, 4},  // 627.4
    {"SideframeOrPlenumSideToSuppLegClr", 4, 17, 5},  // 627.5
    {"SuppLegWidthXdir", 4, 18, 1},  // 628.1
    {"SuppLegDepthZdir", 4, 18, 2},  // 628.2
    {"TubePassNumOption", 4, 19, 3},  // 629.3
    {"BayParMax", 4, 20, 1},  // 630.1
    {"PlenumType", 4, 25, 1},  // 635.1
    {"FanSelectMethod", 4, 26, 4},  // 636.4
    {"FanMtrFarCornRad", 4, 26, 5},  // 636.5
    {"FanMtrNearCornRad", 4, 27, 1},  // 637.1
    {"FanMtrSectDiaFarShaft", 4, 27, 2},  // 637.2
    {"FanMtrSectDiaNearShaft", 4, 27, 3},  // 637.3
    {"FanMtrSectLengthFarShaft", 4, 27, 4},  // 637.4
    {"FanMtrSectLengthNearShaft", 4, 27, 5},  // 637.5
    {"TransPlenumClr", 4, 28, 1},  // 638.1
    {"PosFanRingInPlenum", 4, 28, 2},  // 638.2
    {"FanRingLength", 4, 28, 3},  // 638.3
    {"WalkwayforBay", 4, 31, 2},  // 641.2
    {"WalkwayforFan", 4, 31, 3},  // 641.3
    {"WalkwayforHeader", 4, 31, 4},  // 641.4
    {"tubINSInsertNumber", 4, 31, 5},  // 641.5
    {"FlowFractionAir", 4, 32, 5},  // 642.5
    {"BayMultipleServices", 4, 33, 1},  // 643.1
    {"BayWidth", 4, 33, 2},  // 643.2
    // Table 11, EXCH_DISTRIBUTION: column 1 (record 602), rows 1 and 2
    {"NumElmAlogBund", 11, 1, 1},
    {"NumElmAcrBund", 11, 2, 1},
};
// An entry lost or added by accident stops the build, so the number has to change together with
// the table. It guards the count only: an entry with a wrong row or field still compiles and would
// move the cell of another variable.
static_assert(std::size(SCALARS) == 281);

// An entry reads: name, kind, table, field, place, number of elements, and whether the elements'
// statuses are moved too. What field and place mean depends on the kind, as range_of works out.
// The three entries with table 0 have no numbered table: TransferInputArrays names their storage
// itself, and their statuses are not moved.
constexpr InputArrayName ARRAYS[] = {
    {"arCoefDpCrv", InputArrayKind::tube_types, 9, 3, 3, 4, true},
    {"arCoefHtcCrv", InputArrayKind::tube_types, 9, 1, 3, 4, true},
    {"arDpParam1", InputArrayKind::tube_types, 9, 3, 2, 4, true},
    {"arDpParam2", InputArrayKind::tube_types, 9, 6, 2, 4, true},
    {"arExpDpCrv", InputArrayKind::tube_types, 9, 4, 3, 4, true},
    {"arExpHtcCrv", InputArrayKind::tube_types, 9, 2, 3, 4, true},
    {"arFanStatEffy", InputArrayKind::points, 6, 3, 0, 8, true},
    {"arFanStatPres", InputArrayKind::points, 6, 2, 0, 8, true},
    {"arFanVolFlow", InputArrayKind::points, 6, 1, 0, 8, true},
    {"arFinFrequency", InputArrayKind::tube_types, 5, 2, 2, 4, true},
    {"arFinHtAreaScale", InputArrayKind::tube_types, 5, 6, 2, 4, true},
    {"arFinMajAxis", InputArrayKind::tube_types, 5, 4, 5, 4, true},
    {"arFinMinAxis", InputArrayKind::tube_types, 5, 5, 5, 4, true},
    {"arFinRootDia", InputArrayKind::tube_types, 5, 5, 2, 4, true},
    {"arFinRootThk", InputArrayKind::tube_types, 5, 6, 5, 4, true},
    {"arFinSerrationLength", InputArrayKind::tube_types, 5, 4, 3, 4, true},
    {"arFinSerrationMethod", InputArrayKind::tube_types, 5, 5, 3, 4, true},
    {"arFinSerrationWidth", InputArrayKind::tube_types, 5, 3, 3, 4, true},
    {"arFinStuds", InputArrayKind::tube_types, 5, 1, 3, 4, true},
    {"arFinStudWidth", InputArrayKind::tube_types, 5, 2, 3, 4, true},
    {"arFinThk", InputArrayKind::tube_types, 5, 4, 2, 4, true},
    {"arFinTipDia", InputArrayKind::tube_types, 5, 3, 2, 4, true},
    {"arFinType", InputArrayKind::tube_types, 5, 1, 2, 4, true},
    {"arFlowParam1", InputArrayKind::tube_types, 9, 1, 2, 4, true},
    {"arFlowParam2", InputArrayKind::tube_types, 9, 4, 2, 4, true},
    {"arFoulParamLen", InputArrayKind::points, 7, 2, 0, 3, true},
    {"arFoulParamQual", InputArrayKind::points, 7, 3, 0, 3, true},
    {"arFoulParamTmp", InputArrayKind::points, 7, 4, 0, 3, true},
    {"arFoulParamVel", InputArrayKind::points, 7, 5, 0, 3, true},
    {"arFoulRes", InputArrayKind::points, 7, 1, 0, 3, true},
    {"arTubinsCalc", InputArrayKind::columns, 12, 1, 0, 3, true},
    {"arTubinsEndPass", InputArrayKind::columns, 12, 3, 0, 3, true},
    {"arTubinsPart", InputArrayKind::insert_names, 0, 0, 0, 3, false},
    {"arTubinsPartPrev", InputArrayKind::previous_insert_names, 0, 0, 0, 3, false},
    {"arTubinsStartPass", InputArrayKind::columns, 12, 2, 0, 3, true},
    {"arHtcParam1", InputArrayKind::tube_types, 9, 2, 2, 4, true},
    {"arHtcParam2", InputArrayKind::tube_types, 9, 5, 2, 4, true},
    {"arHtcScalar", InputArrayKind::tube_types, 9, 6, 3, 4, true},
    {"arLastTubeNum", InputArrayKind::columns, 10, 1, 0, 81, true},
    {"arPassNum", InputArrayKind::columns, 10, 2, 0, 81, true},
    {"arPerfInputTypeOT", InputArrayKind::tube_types, 9, 3, 1, 4, true},
    {"arPrdpScalar", InputArrayKind::tube_types, 9, 5, 3, 4, true},
    {"arTubeFinDens", InputArrayKind::tube_types, 5, 6, 6, 4, true},
    {"arTubeFinMtl", InputArrayKind::tube_types, 5, 4, 6, 4, true},
    {"arTubeFinThCo", InputArrayKind::tube_types, 5, 5, 6, 4, true},
    {"arTubeID", InputArrayKind::tube_types, 5, 1, 1, 4, true},
    {"arTubeInsert", InputArrayKind::tube_types, 5, 1, 7, 4, true},
    {"arTubeLastRow", InputArrayKind::tube_types, 5, 1, 4, 4, true},
    {"arTubeMajAxis", InputArrayKind::tube_types, 5, 1, 5, 4, true},
    {"arTubeMinAxis", InputArrayKind::tube_types, 5, 2, 5, 4, true},
    {"arTubeOD", InputArrayKind::tube_types, 5, 2, 1, 4, true},
    {"arTubeSurface", InputArrayKind::tube_types, 5, 2, 7, 4, true},
    {"arTubeWallRough", InputArrayKind::tube_types, 5, 3, 7, 4, true},
    {"arTubeWallThk", InputArrayKind::tube_types, 5, 3, 5, 4, true},
    {"arXFlowElement", InputArrayKind::columns, 11, 2, 0, 72, true},
    {"arXFlowValue", InputArrayKind::columns, 11, 3, 0, 72, true},
    {"arXTempElement", InputArrayKind::columns, 11, 4, 0, 72, true},
    {"arXTempValue", InputArrayKind::columns, 11, 5, 0, 72, true},
    {"EnhancementTSColburn", InputArrayKind::points, 8, 4, 0, 16, true},
    {"EnhancementTSFriction", InputArrayKind::points, 8, 3, 0, 16, true},
    {"EnhancementTSReNum", InputArrayKind::points, 8, 2, 0, 16, true},
    {"NozActualIDTS", InputArrayKind::fields, 2, 3, 3, 2, true},
    {"NozActualODTS", InputArrayKind::fields, 2, 5, 44, 2, true},
    {"NozFlangeDiamTS", InputArrayKind::fields, 2, 5, 42, 2, true},
    {"NozFlangeTksTS", InputArrayKind::fields, 2, 5, 40, 2, true},
    {"NozLengthTS", InputArrayKind::fields, 4, 1, 19, 2, true},
    {"NozNomSizeTS", InputArrayKind::fields, 4, 5, 28, 2, true},
    {"NozNumTS", InputArrayKind::fields, 2, 1, 3, 2, true},
    {"NozOrientationTS", InputArrayKind::fields, 2, 4, 38, 2, true},
    {"NozWallThkTS", InputArrayKind::fields, 4, 2, 29, 2, true},
    {"PressureReference", InputArrayKind::pressure_levels, 0, 0, 0, 10, false},
};
// As with the scalars, only the number of entries is checked. The element counts inside them
// matter just as much, since each one sets how many cells a transfer covers: the 8 of arFanVolFlow
// stands for field 1 of rows 1 to 8.
static_assert(std::size(ARRAYS) == 71);

// The cells of a table from (i1, i2[, i3]) to the table's end, in the value block or the status
// block alike (they share member names and shapes).
template <class Block>
auto cells(Block& b, int64_t table, int64_t i1, int64_t i2, int64_t i3) {
    // The return type is deduced, so every case has to yield the same type for a given block. The
    // value block and the status block are separate instantiations of the template.
    switch (table) {
        // In tables 1 to 4 the first index is the field within a row and the second is the row,
        // the reverse of the order in which SCALARS lists them. scalar_cell makes the exchange.
        case 1: return b.EXCH_OPTIONS.at(i1, i2);
        case 2: return b.EXCH_GEOMETRY.at(i1, i2);
        case 3: return b.EXCH_PROCESS.at(i1, i2);
        case 4: return b.EXCH_STRUCTURE.at(i1, i2);
        // Tables 5 and 9 are the ones with a third index. Here i1 is the field, i2 the tube type
        // and i3 the group of fields, which ARRAYS calls the place. The other tables ignore i3, so
        // callers pass 1 for it.
        case 5: return b.EXCH_TUBE_TYPES.at(i1, i2, i3);
        // Tables 6 to 8 hold curves: i1 is the field and i2 the point, so one array of a curve is
        // the same field taken from successive rows.
        case 6: return b.EXCH_FAN_CURVE.at(i1, i2);
        case 7: return b.EXCH_FOULING_CURVE.at(i1, i2);
        case 8: return b.EXCH_ENHANCEMENT.at(i1, i2);
        case 9: return b.EXCH_USER_CORRELATIONS.at(i1, i2, i3);
        // In tables 10 to 12 the indices change their roles: i1 runs down the elements and i2
        // picks the column. An array therefore lies in adjacent cells, and arPassNum is column 2
        // from its first element on.
        case 10: return b.EXCH_PASS_LAYOUT.at(i1, i2);
        case 11: return b.EXCH_DISTRIBUTION.at(i1, i2);
        // Stands for table 12. Any number without a case of its own also ends up here, so a new
        // table needs its case before entries refer to it.
        default: return b.EXCH_INSERTS.at(i1, i2);
    }
}

// The range that starts at a scalar's cell; callers take its element 1. TubeOD, listed as table 2,
// row 35, field 2, becomes EXCH_GEOMETRY.at(2, 35). The same entry serves the value block and the
// status block, which keeps a value and its status at matching places.
template <class Block>
auto scalar_cell(Block& b, const InputScalarName& s) {
    // Table 11 is laid out by columns, so its row goes first: NumElmAcrBund, row 2 and field 1, is
    // at(2, 1). With the usual exchange it would be at(1, 2), which is the first element of
    // arXFlowElement.
    return s.table == 11 ? cells(b, 11, s.row, s.field, 1) : cells(b, s.table, s.field, s.row, 1);
}

// The first cell of an array range and the step from one element's cell to the next.
struct Range {
    // i3 counts only for the tables with three indices. step is measured in cells as they are
    // stored, with the first index running fastest, and not in rows or columns.
    int64_t i1, i2, i3, step;
};

// Turns an entry of ARRAYS into a starting cell and a step. The table number is not looked at
// here, so the kind has to suit the layout of the table that the entry names.
Range range_of(const InputArrayName& a) {
    constexpr int64_t FIELDS = 6;  // one tube type or point is one row of six fields further
    switch (a.kind) {
        // The place picks the group of fields and the step goes from one tube type to the next.
        // arTubeOD, with field 2, place 1 and 4 elements, starts at (2, 1, 1) and goes on to (2,
        // 2, 1), (2, 3, 1) and (2, 4, 1).
        case InputArrayKind::tube_types: return {a.field, 1, a.place, FIELDS};
        // The place is not used, which is why these entries carry 0 for it. arFanStatPres starts
        // at (2, 1) and, six cells further each time, reaches (2, 8) with its eighth element.
        case InputArrayKind::points: return {a.field, 1, 1, FIELDS};
        // Here field is the number of the column, and the elements follow each other without a
        // gap. arXFlowValue is column 3 of table 11, from row 1 to row 72.
        case InputArrayKind::columns: return {1, a.field, 1, 1};
        // The elements are neighbouring cells, and place is the row of the first one. NozNumTS
        // takes fields 1 and 2 of row 3 in table 2, and NozActualIDTS takes fields 3 and 4 of the
        // same row.
        case InputArrayKind::fields: return {a.field, a.place, 1, 1};
        // The remaining kinds have cases of their own in TransferInputArrays, which does not call
        // this function for them.
        default: return {1, 1, 1, 1};
    }
}

// The scalars' places in SCALARS, in the order of their names.
constexpr auto SCALAR_ORDER = [] {
    // Worked out at compile time, so SCALARS can stay in the order of the tables and no sorting is
    // done at run time. An int16_t is wide enough for the 281 places.
    std::array<int16_t, std::size(SCALARS)> order{};
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int16_t>(i);
    // Names compare by character code, capitals before small letters, so tubINSInsertNumber comes
    // after the names that begin with a capital. The walk in TransferInputScalars needs this order
    // to agree with the order of the map.
    std::sort(order.begin(), order.end(), [](int16_t a, int16_t b) { return SCALARS[a].name < SCALARS[b].name; });
    return order;
}();

}  // namespace

// Both spans look straight into the constant tables above, so they stay valid for the whole run
// and nothing is copied. The entries come in the order of the tables, not sorted by name; a caller
// that wants to search them has to sort its own copy, as HostInputNames does.
std::span<const InputScalarName> input_scalar_names() { return SCALARS; }
std::span<const InputArrayName> input_array_names() { return ARRAYS; }

// Moves the value and the status of each scalar in SCALARS. direction and force are passed on as
// they are, for the Transfer functions to act on. Variables in the map that SCALARS does not list
// are stepped over and left alone.
void TransferInputScalars(Core& c, ScalarMap& scalars, int64_t direction, int64_t force) {
    // The names are taken in the map's own order, so one walk of the map finds them all, where a
    // look-up each would walk its tree from the root for every name.
    const auto& entries = scalars.entries();
    // This position only moves forward. Were the map ordered in another way than SCALAR_ORDER,
    // names already passed would be taken as absent.
    auto next = entries.begin();
    for (const int16_t k : SCALAR_ORDER) {
        // The loop below skips the map's names that sort before this one and stops at the first
        // that does not. That is either the name itself or a later one; in the second case the
        // link is null and the position stays, ready for the next scalar.
        const InputScalarName& s = SCALARS[k];
        while (next != entries.end() && std::string_view(next->first) < s.name) ++next;
        // The map itself is the caller's to write: only its listing is held const.
        ScalarLink* link = next != entries.end() && next->first == s.name ? const_cast<ScalarLink*>(&next->second)
                                                                           : nullptr;
        // A scalar that the map does not hold is still handed on, with a null link, so both calls
        // are made for every entry of SCALARS.
        TransferScalar(link, scalar_cell(c.EXCHANGE_BLOCK, s)(1), direction, force);
        // Uses the same link and the same indices as the value, only in the status block. If the
        // two calls took different entries, a status would end up with another variable's value.
        TransferScalarStatus(link, scalar_cell(c.EXCHANGE_STATUS, s)(1), direction, force);
    }
}

// Moves each array in ARRAYS, looking it up in the map by its name. Most entries share the default
// case; the other cases are for arrays whose storage has no table number, and those move no
// statuses.
void TransferInputArrays(Core& c, ArrayMap& arrays, int64_t direction, int64_t force) {
    for (const InputArrayName& a : ARRAYS) {
        switch (a.kind) {
            case InputArrayKind::insert_names:
                // The names are handed over as one run of 3 * 50 = 150 characters beginning at the
                // first name: 50 for each of the three elements that the entry lists. A change to
                // the element count or to the length of a name has to be made here as well.
                TransferArrayText(arrays, 1, a.elements, 1, a.name,
                                  ArrayRef<char>(c.EXCHANGE_BLOCK.EXCH_INSERT_NAMES(1).c, 1, 3 * 50), direction,
                                  force);
                break;
            case InputArrayKind::previous_insert_names:
                // These names are kept in the insert component block and not in the exchange
                // block, so this case reads or writes another part of the Core than the one above.
                TransferArrayText(arrays, 1, a.elements, 1, a.name,
                                  c.INSERT_COMPONENT_BLOCK.previous_part_numbers.flat(), direction, force);
                break;
            case InputArrayKind::pressure_levels:
                // The levels lie one after the other, so the step is 1 and the block's flat view
                // serves as the range for the 10 elements.
                TransferArray(arrays, 1, a.elements, 1, a.name, c.EXCHANGE_BLOCK.EXCH_PRESSURE_LEVELS.flat(),
                              direction, force);
                break;
            default: {
                const Range r = range_of(a);
                // Looked up once and used for both transfers below, so the values and the statuses
                // go to or come from the same variable.
                ArrayLink* link = arrays[a.name];
                // The range reaches to the end of the table; the element count and the step decide
                // which of its cells are used. With 4 elements and a step of 6, these are the
                // cells 0, 6, 12 and 18 places after the first.
                TransferArray(link, 1, a.elements, r.step, cells(c.EXCHANGE_BLOCK, a.table, r.i1, r.i2, r.i3),
                              direction, force);
                // The statuses take the same start and step in the status block, which works
                // because the two blocks have the same shapes. Element i of the one therefore
                // belongs to element i of the other.
                if (a.status)
                    TransferArrayStatus(link, 1, a.elements, r.step, cells(c.EXCHANGE_STATUS, a.table, r.i1, r.i2, r.i3),
                                        direction, force);
            }
        }
    }
}

}  // namespace wymo
