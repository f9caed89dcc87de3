#pragma once
// The names under which the host receives the results, bound once each to where the value lives:
// a slot of the engine's result block, one of the material names, a pass table, the message
// categories or the insert results of the core. The result transfer walks this table; the writers
// of the final result arrays find the slot of a named quantity here. Names are the host's,
// case included.
//
// The result block is 129,988 eight-byte slots counted from 0: the ten final result arrays at
// 0-999 (100 slots each), then every result array at a fixed place, in the order of the layout
// below. Several names share a slot; each is written with the slot's value.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/results/final_results.h"
#include "core/results/point_result_blocks.h"
#include "core/results/result_blocks.h"
#include "core/results/result_callback.h"
#include "core/run/capacities.h"
#include "core/run/design_candidate_blocks.h"
#include "core/run/design_candidates.h"

namespace wymo {

// ---------------------------------------------------------------------------------------------
// Layout of the result block: every array in the order of its slots.

struct ResultBlockArray {
    std::string_view name;  // host name; empty for a final result array, whose slots are named one by one
    bool integer;           // 64-bit integers stored bit for bit
    int64_t length;
    int64_t argument;       // the callback argument that brings it
    int64_t start;          // first slot
};

namespace result_names_detail {
struct Column {
    std::string_view name;
    int64_t column;  // in its source area
};

inline constexpr std::string_view PASS_PRESSURE_DROP_NAMES[4] = {
    "arPresDpInTubeTS", "arPresDpAlongTubeTS", "arPresDpExitTubeTS", "arPresDpAcrossPassTS"};

// Design-candidate columns: the real ones in two runs, then the integer ones.
inline constexpr Column CANDIDATE_ARRAYS[19] = {
    {"arTubeLen", 1},     {"arAreaAct", 2},     {"arPrDrTube", 5},      {"arDpRatioTS", 10},
    {"arPrDrShell", 6},   {"arDpRatioOT", 11},  {"arTotPrice", 16},     {"arTotPower", 17},
    {"arCoCost", 18},     {"arAirFlow", 19},    {"arAirTempOut", 20},   {"arAirVelFace", 21},
    {"arAreaCalc", 3},    {"arAreaRatio", 4},
    {"arTubesInBundle", 8}, {"arRowsDeep", 9},  {"arTubePass", 12},     {"arBayP", 13},
    {"arBundlP", 14}};

// The 14 columns of the tube wall table in order; the first three are integers.
inline constexpr std::string_view TUBE_WALL_NAMES[14] = {
    "arTwTubePass",          "arTwTubeRow",           "arTwTubeGrp",
    "arTwTubeMeanMetalTemp", "arTwTSFoulTempMax",     "arTwTSFoulTempMin",
    "arTwTSTubeTempMax",     "arTwTSTubeTempMin",     "arTwOTBaseTubeTempMax",
    "arTwOTBaseTubeTempMin", "arTwOTFinTipTempMax",   "arTwOTFinTipTempMin",
    "arTwOTFinTipFoulTempMax", "arTwOTFinTipFoulTempMin"};

// The profile curves 1 to 24: tube side, then outside.
inline constexpr std::string_view PROFILE_CURVE_NAMES[24] = {
    "arTempPropTS",   "arPressurePropTS", "arQualityTS",      "arDensLiqTS",      "arSpecHtLiqTS",
    "arThermCondLiqTS", "arViscBulkLiqTS", "arSurfTensLiqTS", "arLatentHeatTS",   "arDensVapTS",
    "arSpecHtVapTS",  "arThermCondVapTS", "arViscBulkVapTS",  "arTempPropOT",     "arPressurePropOT",
    "arQualityOT",    "arDensVapOT",      "arSpecHtVapOT",    "arThermCondVapOT", "arViscBulkVapOT",
    "arDensLiqOT",    "arSpecHtLiqOT",    "arThermCondLiqOT", "arViscBulkLiqOT"};

constexpr int64_t candidate_argument(int64_t column) {
    for (int64_t i = 0; i < 19; ++i)
        if (CANDIDATE_COLUMNS_HANDED_OVER[i] == column) return result_argument::CANDIDATE_COLUMNS + i;
    return 0;
}

inline constexpr int64_t BLOCK_ARRAY_COUNT = 10 + 4 + 19 + 14 + 42 + 24;

constexpr std::array<ResultBlockArray, BLOCK_ARRAY_COUNT> build_layout() {
    std::array<ResultBlockArray, BLOCK_ARRAY_COUNT> a{};
    int64_t n = 0, next = 0;
    auto add = [&](std::string_view name, bool integer, int64_t length, int64_t argument) {
        a[n++] = ResultBlockArray{name, integer, length, argument, next};
        next += length;
    };
    for (int64_t k = 0; k < 10; ++k) add({}, false, FINAL_RESULT_SLOTS, result_argument::FINAL_ARRAYS + k);
    for (int64_t k = 0; k < 4; ++k) add(PASS_PRESSURE_DROP_NAMES[k], false, MAX_PASSES, result_argument::PASS_PRESSURE_DROPS + k);
    for (const Column& col : CANDIDATE_ARRAYS)
        add(col.name, is_integer_candidate_column(col.column), MAX_DESIGN_CANDIDATES, candidate_argument(col.column));
    for (int64_t k = 0; k < 14; ++k)
        add(TUBE_WALL_NAMES[k], k < 3, MAX_WALL_TEMPERATURE_GROUPS, result_argument::TUBE_WALL + k);
    int64_t point = 0;
    for (const PointTableInfo& t : POINT_TABLES)
        if (t.to_host) add(t.name, t.integer, MAX_RESULT_POINTS, result_argument::POINT_TABLES + point++);
    for (int64_t k = 0; k < 24; ++k) add(PROFILE_CURVE_NAMES[k], false, 12, result_argument::PROFILE_CURVES + k);
    return a;
}
}  // namespace result_names_detail

inline constexpr std::array<ResultBlockArray, result_names_detail::BLOCK_ARRAY_COUNT> RESULT_BLOCK_LAYOUT =
    result_names_detail::build_layout();

inline constexpr int64_t RESULT_BLOCK_SLOTS = 129988;

constexpr const ResultBlockArray* find_block_array(std::string_view name) {
    for (const ResultBlockArray& b : RESULT_BLOCK_LAYOUT)
        if (!name.empty() && b.name == name) return &b;
    return nullptr;
}

// The group boundaries of the layout, as the engine and the host agree on them.
static_assert(RESULT_BLOCK_LAYOUT.back().start + RESULT_BLOCK_LAYOUT.back().length == RESULT_BLOCK_SLOTS);
static_assert(find_block_array("arPresDpInTubeTS")->start == 1000);
static_assert(find_block_array("arTubeLen")->start == 1200);
static_assert(find_block_array("arAreaCalc")->start == 7200);
static_assert(find_block_array("arTubesInBundle")->start == 8200);
static_assert(find_block_array("arTwTubePass")->start == 10700);
static_assert(find_block_array("arTwTubeMeanMetalTemp")->start == 13700);
static_assert(find_block_array("arPassNoTS")->start == 24700);
static_assert(find_block_array("arFlowRegimeTSP")->start == 24700 + 41 * 2500);
static_assert(find_block_array("arTempPropTS")->start == 129700);

// ---------------------------------------------------------------------------------------------
// The names, their count pinned once at RESULT_NAMES.

enum class ResultKind : uint8_t {
    real_scalar,    // one slot of 0-999
    text_scalar,    // one material name
    array_element,  // a one-element host array: element 1 from one slot of 0-999
    real_array,
    integer_array,
    text_array,
};

enum class ResultSource : uint8_t {
    block,                // index: first slot of the result block
    material_name,        // index: name 1 to 6
    pass_table,           // index: 1 last tube numbers, 2 pass numbers
    message_categories,   // the message category list
    insert_part_numbers,  // the part numbers of the insert selections
    insert_results,       // index: column 1 to 5 of the insert result table
};

struct ResultBinding {
    std::string_view name;
    ResultKind kind;
    ResultSource source;
    int64_t index;
    int64_t length;  // elements written
};

namespace result_names_detail {
struct Scalar {
    int64_t position;
    std::string_view name;
    bool element = false;  // a one-element host array
};
inline constexpr bool ELEMENT = true;

// Real scalars and one-element arrays by slot; a slot not listed is not written to the host.
inline constexpr Scalar SCALARS[] = {
    // Positions 0-99: final result array 2
    {0, "FlRaTS"}, {1, "FlRaNonCondTS"}, {2, "FlRaVapInTS"}, {3, "FlRaVapOutTS"}, {4, "FlRaLiqInTS"},
    {5, "FlRaLiqOutTS"}, {6, "FlRaCondVapzTS"}, {10, "FlRaOT"}, {12, "FlRaVapInOT"},
    {13, "FlRaVapOutOT"}, {14, "FlRaLiqInOT"}, {15, "FlRaLiqOutOT"}, {16, "FlRaCondVapzOT"},
    {18, "1stTubeFlowArea"}, {19, "2ndTubeFlowArea"}, {20, "3rdTubeFlowArea"}, {21, "4thTubeFlowArea"},
    {22, "1stFinMinFlowArea"}, {23, "2ndFinMinFlowArea"}, {24, "3rdFinMinFlowArea"},
    {25, "4thFinMinFlowArea"}, {27, "MassQualVapInTS"}, {28, "MassQualVapOutTS"},
    {29, "MassQualVapInOT"}, {30, "MassQualVapOutOT"}, {31, "FlRaCondVapInTS"},
    {32, "FlRaCondVapOutTS"},
    // Positions 100-199: final result array 4
    {100, "TempInTS"}, {101, "TempOutTS"}, {102, "TempInOT"}, {103, "TempOutOT"},
    {104, "HumidityRatioInOT"}, {105, "HumidityRatioOutOT"}, {106, "PresOperInTS"},
    {107, "PresOperOutTS"}, {108, "PresOperInOT"}, {109, "PresOperOutOT"}, {110, "PresDropCalcTS"},
    {112, "VelInTS"}, {113, "VelOutTS"}, {114, "VelInOT"}, {115, "VelOutOT"}, {116, "MolWtTS"},
    {117, "MolWtOT"}, {118, "VelInletNoz"}, {118, "VelTSInNoz"}, {119, "VelOutletNoz"},
    {119, "VelTSOutNoz"}, {120, "VapFrcInTS"}, {121, "VapFrcOutTS"}, {123, "1stFinDens"},
    {123, "FinDens"}, {124, "2ndFinDens"}, {125, "3rdFinDens"}, {126, "4thFinDens"},
    {128, "Rhov2InletNoz"}, {129, "Rhov2OutletNoz"}, {132, "PresDesign"}, {133, "TempDesign"},
    {134, "VelGroundClrOT"}, {135, "VelFanGuardOT"}, {136, "VelFanInletOT"}, {137, "VelFanSuptOT"},
    {138, "VelFanOT"}, {139, "VelPlenumOT"}, {140, "VelPlenumPenaltyOT"}, {141, "VelSteamCoilOT"},
    {142, "VelBundOT"}, {143, "VelLouversOT"}, {144, "VelExitOT"}, {145, "VelAccelerationOT"},
    {146, "VelBuoyancyOT"}, {147, "TempDewPtTS"}, {148, "TempBubPtTS"}, {149, "EnthalpyInletTS"},
    {150, "EnthalpyOutletTS"}, {151, "EnthalpyInletOT"}, {152, "EnthalpyOutletOT"},
    // Positions 200-299: final result array 1
    {200, "AngOutSideFlow"}, {201, "AreaBareTubePerBundle"}, {202, "AreaExtendedSurfPerBundle"},
    {203, "Area"}, {203, "EffSurfTotal"}, {206, "BundleWidth"}, {208, "2ndTubeOD"}, {209, "2ndTubeID"},
    {210, "3rdTubeOD"}, {211, "3rdTubeID"}, {212, "4thTubeOD"}, {213, "4thTubeID"},
    {214, "1stFinBundDiam"}, {215, "2ndFinBundDiam"}, {216, "3rdFinBundDiam"}, {217, "4thFinBundDiam"},
    {218, "1stTubeThk"}, {218, "TubeWallThk"}, {219, "2ndTubeThk"}, {220, "3rdTubeThk"},
    {221, "4thTubeThk"}, {222, "1stFinMajAx"}, {223, "2ndFinMajAx"}, {224, "3rdFinMajAx"},
    {225, "4thFinMajAx"}, {226, "1stTubeMajAx"}, {227, "2ndTubeMajAx"}, {228, "3rdTubeMajAx"},
    {229, "4thTubeMajAx"}, {234, "1stFinMinAx"}, {235, "2ndFinMinAx"}, {236, "3rdFinMinAx"},
    {237, "4thFinMinAx"}, {238, "1stTubeMinAx"}, {239, "2ndTubeMinAx"}, {240, "3rdTubeMinAx"},
    {241, "4thTubeMinAx"}, {247, "AreaBundleFace"}, {248, "TypeTubeLayout"}, {250, "1stTubeRowNo"},
    {251, "2ndTubeRowNo"}, {252, "3rdTubeRowNo"},
    // Positions 300-399: final result array 3
    {300, "HtLdVaporTS"}, {301, "HtLd2PhaseTS"}, {302, "HtLdLiqTS"}, {303, "HtLdVaporOT"},
    {304, "HtLd2PhaseOT"}, {306, "HtLdTotal"}, {306, "HtLdTotalTS"}, {307, "HtLdTotalOT"},
    {308, "FilmCoefTS"}, {309, "FilmResTS"}, {310, "FilmCoefOT"}, {311, "FilmResOT"},
    {312, "FoulResTS"}, {313, "FoulResOT"}, {313, "FoulSpecOT"}, {314, "TubeWallRes"},
    {315, "OverCoefDirty"}, {316, "OverResDirty"}, {317, "HtLdTotalInput"}, {318, "DutyRatio"},
    {319, "BareCleanHTC"}, {319, "OverCoefClean"}, {320, "OverResClean"}, {321, "MTDCorrected"},
    {322, "AreaRatioFinnedToBare"}, {323, "TransferRate"}, {324, "FilmCoefVapSensibleTS"},
    {325, "FilmCoef2PhaseTS"}, {326, "FilmCoefLiqSensibleTS"}, {327, "AreaReqClean"},
    {328, "AreaReqDirty"}, {329, "AreaRatioClean"}, {330, "AreaRatioDirty"}, {331, "FoulMaxTS"},
    {332, "FoulMaxOT"}, {333, "OverResMaxDirty"}, {334, "HtLdVaporPctTS"}, {335, "HtLd2PhasePctTS"},
    {336, "HtLdLiqPctTS"}, {337, "HtLdVaporPctOT"}, {338, "HtLd2PhasePctOT"}, {339, "FoulCoefTS"},
    {340, "FoulCoefOT"}, {341, "AreaAoAi"}, {342, "ResCleanTSFilmPct"}, {343, "ResCleanOTFilmPct"},
    {344, "ResCleanTWPct"}, {345, "ResDirtyTSFilmPct"}, {346, "ResDirtyTSFoulPct"},
    {347, "ResDirtyOTFilmPct"}, {348, "ResDirtyOTFoulPct"}, {349, "ResDirtyTWPct"},
    {350, "ResMaxDirtyTSFilmPct"}, {351, "ResMaxDirtyTSFoulPct"}, {352, "ResMaxDirtyOTFilmPct"},
    {353, "ResMaxDirtyOTFoulPct"}, {354, "ResMaxDirtyTWPct"}, {355, "FoulThkTS"}, {356, "FoulThk1OT"},
    {357, "FoulThk2OT"}, {358, "TubeWallCoef"}, {359, "AreaReqCleanBare"}, {360, "AreaReqDirtyBare"},
    {361, "EffSurfTotalBare"}, {362, "OverCoefMaxDirty"}, {363, "FoulSpecTS"}, {364, "LMTDEndPoints"},
    {365, "BareServiceHTC"}, {366, "ExcessSurfDirty"}, {367, "WymoProgMode"}, {368, "LocFluidHS"},
    // Positions 400-499: final result array 5
    {400, "PresDpGroundClrOT"}, {401, "PresDpFanGuardOT"}, {402, "PresDpFanInletOT"},
    {403, "PresDpFanSuptOT"}, {404, "PresDpFanOT"}, {405, "PresDpPlenumOT"},
    {406, "PresDpPlenumPenaltyOT"}, {407, "PresDpSteamCoilOT"}, {408, "PresDpBundOT"},
    {409, "PresDpLouversOT"}, {410, "PresDpExitOT"}, {411, "PresDpAccelerationOT"},
    {412, "PresDpBuoyancyOT"}, {413, "PresDpInNozTS"}, {413, "arPresDpInNozTS", ELEMENT},
    {414, "PresDpInHdTS"}, {414, "arPresDpInHdTS", ELEMENT}, {415, "PresDpAcrossPassesTS"},
    {416, "PresDpThruTubesTS"}, {417, "PresDpOutHdTS"}, {417, "arPresDpOutHdTS", ELEMENT},
    {418, "PresDpOutNozTS"}, {418, "arPresDpOutNozTS", ELEMENT}, {419, "PresDropCalcOT"},
    {421, "PresDropAlloTS"}, {422, "PresDropAlloOT"}, {425, "PresDpPctGroundClrOT"},
    {426, "PresDpPctFanGuardOT"}, {427, "PresDpPctFanInletOT"}, {428, "PresDpPctFanSuptOT"},
    {429, "PresDpPctFanOT"}, {430, "PresDpPctPlenumOT"}, {431, "PresDpPctPlenumPenaltyOT"},
    {432, "PresDpPctSteamCoilOT"}, {433, "PresDpPctBundOT"}, {434, "PresDpPctLouversOT"},
    {435, "PresDpPctExitOT"}, {436, "PresDpPctAccelerationOT"}, {437, "PresDpPctBuoyancyOT"},
    {438, "PresDpPctInNozTS"}, {439, "PresDpPctInHdTS"}, {440, "PresDpPctThruTubesTS"},
    {441, "PresDpPctAcrossPassesTS"}, {442, "PresDpPctOutHdTS"}, {443, "PresDpPctOutNozTS"},
    {444, "DPratioTS"}, {445, "DPratioOT"}, {446, "PresDpEntryTubeTS"}, {447, "PresDpAlongTubeTS"},
    {448, "PresDpExitTubeTS"}, {449, "PresLossInNozTS"}, {450, "PresLossInHdTS"},
    {451, "PresLossEntryTubeTS"}, {452, "PresLossAlongTubeTS"}, {453, "PresLossExitTubeTS"},
    {454, "PresLossAcrossPassesTS"}, {455, "PresLossOutHdTS"}, {456, "PresLossOutNozTS"},
    {457, "PresLossCalcTS"}, {458, "PresDpPctEntryTubeTS"}, {459, "PresDpPctAlongTubeTS"},
    {460, "PresDpPctExitTubeTS"}, {461, "PressDropFrictionTS"}, {462, "PressDropMomentumChgTS"},
    {463, "PressDropGravityTS"},
    // Positions 500-599: final result array 6
    {500, "DensLiqInTS"}, {501, "DensLiqOutTS"}, {502, "ViscLiqInTS"}, {503, "ViscLiqOutTS"},
    {504, "SpHtLiqInTS"}, {505, "SpHtLiqOutTS"}, {506, "ThCoLiqInTS"}, {507, "ThCoLiqOutTS"},
    {510, "DensVapInTS"}, {511, "DensVapOutTS"}, {512, "DensVapInOT"}, {513, "DensVapOutOT"},
    {514, "ViscVapInTS"}, {515, "ViscVapOutTS"}, {516, "ViscVapInOT"}, {517, "ViscVapOutOT"},
    {518, "SpHtVapInTS"}, {519, "SpHtVapOutTS"}, {520, "SpHtVapInOT"}, {521, "SpHtVapOutOT"},
    {522, "ThCoVapInTS"}, {523, "ThCoVapOutTS"}, {524, "ThCoVapInOT"}, {525, "ThCoVapOutOT"},
    {526, "LatHtInTS"}, {527, "LatHtOutTS"}, {530, "DIAReynNumVapInTS"}, {531, "DIAReynNumVapOutTS"},
    {532, "DIAReynNumLiqInTS"}, {533, "DIAReynNumLiqOutTS"}, {534, "PranNumVapInTS"},
    {535, "PranNumVapOutTS"}, {536, "PranNumLiqInTS"}, {537, "PranNumLiqOutTS"},
    {538, "DIAReynNumVapInOT"}, {539, "DIAReynNumVapOutOT"}, {540, "PranNumVapInOT"},
    {541, "PranNumVapOutOT"}, {542, "HYDReynNumVapInTS"}, {543, "HYDReynNumVapOutTS"},
    {544, "HYDReynNumLiqInTS"}, {545, "HYDReynNumLiqOutTS"}, {546, "HYDReynNumVapInOT"},
    {547, "HYDReynNumVapOutOT"}, {548, "MolWtVapInTS"}, {549, "MolWtVapOutTS"},
    // Positions 600-699: final result array 7
    {600, "1stTubeOD"}, {600, "TubeOD"}, {601, "1stTubeID"}, {602, "1stFinRootDiam"},
    {603, "1stFinTipDiam"}, {603, "FinOD"}, {604, "2ndFinTipDiam"}, {605, "TubeLngEff"},
    {606, "1stFinThk"}, {606, "FinThk"}, {607, "2ndFinThk"}, {608, "TubePitFR"},
    {609, "1stFinFrequency"}, {610, "2ndFinFrequency"}, {611, "TubePitRD"}, {612, "1stFinSurfEff"},
    {613, "2ndFinSurfEff"}, {614, "TubeMtlThCo"}, {615, "1stFinCond"}, {616, "2ndFinCond"},
    {617, "TubeLngAct"}, {618, "3rdFinSurfEff"}, {619, "4thFinSurfEff"}, {623, "1stFinHeight"},
    {624, "2ndFinHeight"}, {632, "2ndFinRootDiam"}, {633, "3rdFinRootDiam"}, {634, "3rdFinTipDiam"},
    {635, "4thFinTipDiam"}, {636, "3rdFinThk"}, {637, "4thFinThk"}, {638, "3rdFinFrequency"},
    {639, "4thFinFrequency"}, {640, "3rdFinCond"}, {641, "4thFinCond"}, {642, "4thFinRootDiam"},
    {644, "AngTubeLayout"}, {645, "3rdFinHeight"}, {646, "4thFinHeight"},
    {647, "EffectivenessOfSurface"}, {648, "NumTubeTypes"}, {649, "NumCircuits"},
    // Positions 700-799: final result array 8
    {701, "FlowOrientation"}, {702, "AngTubeIncl"}, {703, "HeaderDepthInlet"}, {705, "UnitHeight"},
    {706, "UnitLength"}, {707, "UnitWidth"}, {708, "NozIDInlet"}, {709, "NozIDOutlet"},
    {711, "HeaderDepthOther"}, {713, "BayWidth"}, {714, "1stTubeHydDia"}, {715, "2ndTubeHydDia"},
    {716, "3rdTubeHydDia"}, {717, "4thTubeHydDia"}, {718, "BundleNum"}, {718, "BundlePar"},
    {719, "BayPar"}, {719, "BayPerUnit"}, {720, "FansPerBay"}, {721, "NumInletNoz"},
    {722, "NumOutletNoz"}, {723, "TubePassesPerBundle"}, {724, "TubesPerBundle"},
    {725, "TubeRowsDpPerBundle"}, {725, "TubeRowsDpPerUnit"}, {726, "NumFans"}, {727, "DraftType"},
    {729, "HeaderType"}, {729, "HeaderTypeInlet"}, {729, "HeaderTypeOther"}, {730, "1stFinType"},
    {730, "FinType"}, {731, "2ndFinType"}, {732, "3rdFinType"}, {733, "4thFinType"},
    {734, "FanDriveType"}, {735, "FanPitchCntr"}, {736, "CntrLouver"}, {737, "SteamCoil"},
    {738, "FrameType"}, {739, "LouverType"}, {740, "TubeShape"}, {741, "BundleType"},
    {742, "RowsPerPass"}, {743, "MaxTubesPerRowPerPass"}, {745, "TubesPerRowPerBundle"},
    {746, "ProgramMode"},
    // Positions 800-899: final result array 9
    {800, "GroundClearance"}, {801, "DistBundToExchExit"}, {802, "FanDiam"},
    {803, "FanDriveEfficiency"}, {804, "FanEfficiency"}, {806, "FanSpeedLow"}, {807, "FanSpeedHigh"},
    {808, "FanSpeedActual"}, {809, "AirPerFanAct"}, {810, "VelFaceAct"}, {810, "VelOTFace"},
    {811, "SoundLevLowPerFan"}, {812, "SoundLevHighPerFan"}, {814, "DesignTempSummer"},
    {815, "SoundLevLowPerUnit"}, {816, "SoundLevHighPerUnit"}, {818, "DesignTempWinter"},
    {818, "TempAmbientMn"}, {819, "BrakePowerSummer"}, {820, "SoundLevLowFrmFan"},
    {821, "SoundLevHighFrmFan"}, {823, "BrakePowerWinter"}, {824, "SoundLevLowFrmBund"},
    {825, "SoundLevHighFrmBund"}, {827, "PlenumDepth"}, {828, "VelFaceStd"}, {829, "AirPerFanStd"},
    {830, "FanCoverage"}, {831, "StdDensity"}, {832, "StdPres"}, {833, "StdTemp"}, {834, "Altitude"},
    {835, "DensAtFan"}, {836, "PresAtFan"}, {837, "TempFan"}, {838, "MassVelOT"},
    {839, "FinEfficiency"}, {840, "BrakePowerTotal"}, {841, "FanBladePitch"}, {842, "FanHubDiam"},
    {843, "FanRPM"}, {844, "SoundLevPressureFrmFan"}, {845, "SoundLevPowerPerFan"}, {846, "FanTipSpd"},
    {847, "NumBlades"}, {848, "SoundLevPowerPerUnit"}, {849, "SoundLevPressureFrmBund"},
    {850, "FanVendor"},
    // Positions 900-999: final result array 10
    {900, "WtInletHeader"}, {901, "WtOtherHeader"}, {902, "WtInletNoz"}, {903, "WtOutletNoz"},
    {904, "WtTubeFin"}, {905, "WtFrameSupt"}, {906, "WtBundleEmpty"}, {907, "WtBundleFull"},
    {908, "WtUnitEmpty"}, {909, "WtUnitFull"}, {910, "CostEquipment"}, {911, "CostLabor"},
    {912, "CostTubeMaterial"}, {913, "CostMaterial"}, {914, "NozODInlet"}, {915, "NozODOutlet"},
    {916, "NozFlangeTksInlet"}, {917, "NozFlangeTksOutlet"}, {918, "NozFlangeDiamInlet"},
    {919, "NozFlangeDiamOutlet"}, {920, "NozOrientationInlet"}, {921, "NozOrientationOutlet"},
    {922, "HeaderTksInletLong"}, {923, "HeaderTksInletShrt"}, {924, "TubesheetTksInlet"},
    {925, "TubesheetTksOther"}, {926, "HeaderTksOtherLong"}, {927, "HeaderTksOtherShrt"},
    {928, "HeaderCoverTksInlet"}, {928, "HeaderCoverTksOther"}, {929, "TubesheetTksTotal"},
    {930, "TubeSupportNum"}, {931, "TubeSupportWidth"}, {932, "VolInletheader"},
    {933, "VolOtherheader"}, {934, "VolTubes"}, {935, "VolBundle"}, {936, "VolUnit"},
    {937, "VolInletNoz"}, {938, "VolOutletNoz"}, {939, "CostOperating"},
    {940, "CostOperatingandEquipment"}, {941, "CostPowerperKwhr"}, {942, "PeriodofOperation"},
    {943, "CostFans"},
};

inline constexpr Column MATERIAL_NAMES[] = {
    {"TubeMtl", 1},   {"1stFinMat", 2}, {"FinMtl", 2},         {"2ndFinMat", 3},      {"3rdFinMat", 4},
    {"4thFinMat", 5}, {"HeaderMtl", 6}, {"HeaderMtlInlet", 6}, {"HeaderMtlOther", 6}};

inline constexpr Column INSERT_RESULTS[] = {{"arTubinsCalcDp", 1},      {"arTubinsStartPassRes", 2},
                                            {"arTubinsEndPassRes", 3},  {"arTubinsCalcHTC", 4},
                                            {"arTubinsNoTubes", 5}};

inline constexpr int64_t NAME_COUNT = static_cast<int64_t>(std::size(SCALARS)) + std::size(MATERIAL_NAMES) +
                                      (BLOCK_ARRAY_COUNT - 10) + 3 + 1 + std::size(INSERT_RESULTS);

constexpr std::array<ResultBinding, NAME_COUNT> build_names() {
    std::array<ResultBinding, NAME_COUNT> a{};
    int64_t n = 0;
    for (const Scalar& s : SCALARS)
        a[n++] = {s.name, s.element ? ResultKind::array_element : ResultKind::real_scalar, ResultSource::block,
                  s.position, 1};
    for (const Column& m : MATERIAL_NAMES)
        a[n++] = {m.name, ResultKind::text_scalar, ResultSource::material_name, m.column, 1};
    for (const ResultBlockArray& b : RESULT_BLOCK_LAYOUT)
        if (!b.name.empty())
            a[n++] = {b.name, b.integer ? ResultKind::integer_array : ResultKind::real_array, ResultSource::block,
                      b.start, b.length};
    a[n++] = {"arLastTubeNum", ResultKind::real_array, ResultSource::pass_table, 1, PASS_LAYOUT_PAIRS};
    a[n++] = {"arPassNum", ResultKind::real_array, ResultSource::pass_table, 2, PASS_LAYOUT_PAIRS};
    a[n++] = {"arKovelMsgs", ResultKind::integer_array, ResultSource::message_categories, 1, 50};
    a[n++] = {"arTubinsPartRes", ResultKind::text_array, ResultSource::insert_part_numbers, 1, 3};
    for (const Column& r : INSERT_RESULTS)
        a[n++] = {r.name, ResultKind::real_array, ResultSource::insert_results, r.column, 3};
    return a;
}
}  // namespace result_names_detail

inline constexpr std::array<ResultBinding, result_names_detail::NAME_COUNT> RESULT_NAMES =
    result_names_detail::build_names();
// The one place the count stands: a name lost from a table fails here, a name added raises it.
static_assert(RESULT_NAMES.size() == 605);

constexpr const ResultBinding* find_result_name(std::string_view name) {
    for (const ResultBinding& r : RESULT_NAMES)
        if (r.name == name) return &r;
    return nullptr;
}

// Where the writer of the final result arrays stores a named quantity: array 1 to 10 (in the
// order of FINAL_RESULT_ARRAYS) and slot 1 to 100; {0, 0} for a name that has no such slot.
struct FinalResultSlot {
    int64_t array;
    int64_t slot;
};
constexpr FinalResultSlot final_result_slot(std::string_view name) {
    for (const ResultBinding& r : RESULT_NAMES)
        if (r.name == name) {
            if (r.source != ResultSource::block || r.index >= 10 * FINAL_RESULT_SLOTS) break;
            return {FINAL_ARRAYS_HANDED_OVER[r.index / FINAL_RESULT_SLOTS], r.index % FINAL_RESULT_SLOTS + 1};
        }
    return {0, 0};
}
static_assert(final_result_slot("TempInTS").array == 4 && final_result_slot("TempInTS").slot == 1);

}  // namespace wymo
