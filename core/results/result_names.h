#pragma once
// The names under which the host receives the results, bound once each to where the value lives:
// a slot of the engine's result block, one of the material names, a pass table, the message
// categories or the insert results of the core. The result transfer walks this table; the writer
// of the final result arrays (WRTFIN) addresses every slot it fills by its name here, looked up
// while compiling. Names are the host's, case included.
//
// A new scalar result is its row in SCALARS (array and slot), the one line of the writer that
// fills it (r["Name"] = ...), and its meaning and unit in the reference of the result names
// (engine/result_name_reference.cpp, whose test names the file to regenerate); the count of
// names below rises by one.
//
// The result block is 129,988 eight-byte slots counted from 0: the ten final result arrays at
// 0-999 (100 slots each), then every result array at a fixed place, in the order of the layout
// below. Several names share a slot; each is written with the slot's value.
#include <array>
#include <cstdint>
#include <string_view>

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

// The ten final result arrays, numbered as final_result_array(a, k) takes them: a slot of the
// tables below is array and slot 1-100, the way the writer fills it and the reports read it.
enum class FinalArray : int64_t { GEOM = 1, FLOW, HEAT, STAT, PRES, PROP, TUBE, UNIT, FANS, MECH };

namespace result_names_detail {
enum class Use : uint8_t {
    host,     // a real scalar of the host
    element,  // a one-element host array: its element 1
    reports,  // read by the reports only; not handed to the host, and not counted among the names
};
inline constexpr Use ELEMENT = Use::element;
inline constexpr Use REPORTS = Use::reports;

struct Scalar {
    FinalArray array;
    int64_t slot;  // 1 to 100
    std::string_view name;
    Use use = Use::host;
};

// The block position (0-999) of a slot: the final arrays stand in the block in the order of
// FINAL_ARRAYS_HANDED_OVER, 100 slots each.
constexpr int64_t block_position(FinalArray array, int64_t slot) {
    for (int64_t i = 0; i < 10; ++i)
        if (FINAL_ARRAYS_HANDED_OVER[i] == static_cast<int64_t>(array)) return i * FINAL_RESULT_SLOTS + slot - 1;
    return -1;
}

using enum FinalArray;

// Every slot the writer of the final result arrays fills, by name, in the order of the block;
// several names may share a slot. A slot not listed is not written to the host, and a REPORTS
// name is the writer's and the reports' own.
inline constexpr Scalar SCALARS[] = {
    // Final result array 2, WDFLOW: flows and flow areas (block positions 0-99)
    {FLOW, 1, "FlRaTS"}, {FLOW, 2, "FlRaNonCondTS"}, {FLOW, 3, "FlRaVapInTS"}, {FLOW, 4, "FlRaVapOutTS"},
    {FLOW, 5, "FlRaLiqInTS"}, {FLOW, 6, "FlRaLiqOutTS"}, {FLOW, 7, "FlRaCondVapzTS"},
    {FLOW, 8, "FlRaWaterTS", REPORTS}, {FLOW, 11, "FlRaOT"}, {FLOW, 12, "FlRaNonCondOT", REPORTS},
    {FLOW, 13, "FlRaVapInOT"}, {FLOW, 14, "FlRaVapOutOT"}, {FLOW, 15, "FlRaLiqInOT"}, {FLOW, 16, "FlRaLiqOutOT"},
    {FLOW, 17, "FlRaCondVapzOT"}, {FLOW, 18, "FlRaVapInletOT", REPORTS}, {FLOW, 19, "1stTubeFlowArea"},
    {FLOW, 20, "2ndTubeFlowArea"}, {FLOW, 21, "3rdTubeFlowArea"}, {FLOW, 22, "4thTubeFlowArea"},
    {FLOW, 23, "1stFinMinFlowArea"}, {FLOW, 24, "2ndFinMinFlowArea"}, {FLOW, 25, "3rdFinMinFlowArea"},
    {FLOW, 26, "4thFinMinFlowArea"}, {FLOW, 27, "AreaFaceFlowTotal", REPORTS}, {FLOW, 28, "MassQualVapInTS"},
    {FLOW, 29, "MassQualVapOutTS"}, {FLOW, 30, "MassQualVapInOT"}, {FLOW, 31, "MassQualVapOutOT"},
    {FLOW, 32, "FlRaCondVapInTS"}, {FLOW, 33, "FlRaCondVapOutTS"},
    // Final result array 4, WDSTAT: stream states, velocities (block positions 100-199)
    {STAT, 1, "TempInTS"}, {STAT, 2, "TempOutTS"}, {STAT, 3, "TempInOT"}, {STAT, 4, "TempOutOT"},
    {STAT, 5, "HumidityRatioInOT"}, {STAT, 6, "HumidityRatioOutOT"}, {STAT, 7, "PresOperInTS"},
    {STAT, 8, "PresOperOutTS"}, {STAT, 9, "PresOperInOT"}, {STAT, 10, "PresOperOutOT"}, {STAT, 11, "PresDropCalcTS"},
    {STAT, 12, "PresDiffInOutOT", REPORTS}, {STAT, 13, "VelInTS"}, {STAT, 14, "VelOutTS"}, {STAT, 15, "VelInOT"},
    {STAT, 16, "VelOutOT"}, {STAT, 17, "MolWtTS"}, {STAT, 18, "MolWtOT"}, {STAT, 19, "VelInletNoz"},
    {STAT, 19, "VelTSInNoz"}, {STAT, 20, "VelOutletNoz"}, {STAT, 20, "VelTSOutNoz"}, {STAT, 21, "VapFrcInTS"},
    {STAT, 22, "VapFrcOutTS"}, {STAT, 23, "TubeMtlDens", REPORTS}, {STAT, 24, "1stFinDens"}, {STAT, 24, "FinDens"},
    {STAT, 25, "2ndFinDens"}, {STAT, 26, "3rdFinDens"}, {STAT, 27, "4thFinDens"},
    {STAT, 28, "HeaderMtlDens", REPORTS}, {STAT, 29, "Rhov2InletNoz"}, {STAT, 30, "Rhov2OutletNoz"},
    {STAT, 31, "InletNozPerBundle", REPORTS}, {STAT, 32, "OutletNozPerBundle", REPORTS}, {STAT, 33, "PresDesign"},
    {STAT, 34, "TempDesign"}, {STAT, 35, "VelGroundClrOT"}, {STAT, 36, "VelFanGuardOT"}, {STAT, 37, "VelFanInletOT"},
    {STAT, 38, "VelFanSuptOT"}, {STAT, 39, "VelFanOT"}, {STAT, 40, "VelPlenumOT"}, {STAT, 41, "VelPlenumPenaltyOT"},
    {STAT, 42, "VelSteamCoilOT"}, {STAT, 43, "VelBundOT"}, {STAT, 44, "VelLouversOT"}, {STAT, 45, "VelExitOT"},
    {STAT, 46, "VelAccelerationOT"}, {STAT, 47, "VelBuoyancyOT"}, {STAT, 48, "TempDewPtTS"},
    {STAT, 49, "TempBubPtTS"}, {STAT, 50, "EnthalpyInletTS"}, {STAT, 51, "EnthalpyOutletTS"},
    {STAT, 52, "EnthalpyInletOT"}, {STAT, 53, "EnthalpyOutletOT"}, {STAT, 54, "MolWtGasInTS", REPORTS},
    {STAT, 55, "MolWtGasOutTS", REPORTS},
    // Final result array 1, WDGEOM: bundle and tube types (block positions 200-299)
    {GEOM, 1, "AngOutSideFlow"}, {GEOM, 2, "AreaBareTubePerBundle"}, {GEOM, 3, "AreaExtendedSurfPerBundle"},
    {GEOM, 4, "Area"}, {GEOM, 4, "EffSurfTotal"}, {GEOM, 5, "AreaFinnedOverBare", REPORTS},
    {GEOM, 6, "BundleLength", REPORTS}, {GEOM, 7, "BundleWidth"}, {GEOM, 8, "BundleDepth", REPORTS},
    {GEOM, 9, "2ndTubeOD"}, {GEOM, 10, "2ndTubeID"}, {GEOM, 11, "3rdTubeOD"}, {GEOM, 12, "3rdTubeID"},
    {GEOM, 13, "4thTubeOD"}, {GEOM, 14, "4thTubeID"}, {GEOM, 15, "1stFinBundDiam"}, {GEOM, 16, "2ndFinBundDiam"},
    {GEOM, 17, "3rdFinBundDiam"}, {GEOM, 18, "4thFinBundDiam"}, {GEOM, 19, "1stTubeThk"}, {GEOM, 19, "TubeWallThk"},
    {GEOM, 20, "2ndTubeThk"}, {GEOM, 21, "3rdTubeThk"}, {GEOM, 22, "4thTubeThk"}, {GEOM, 23, "1stFinMajAx"},
    {GEOM, 24, "2ndFinMajAx"}, {GEOM, 25, "3rdFinMajAx"}, {GEOM, 26, "4thFinMajAx"}, {GEOM, 27, "1stTubeMajAx"},
    {GEOM, 28, "2ndTubeMajAx"}, {GEOM, 29, "3rdTubeMajAx"}, {GEOM, 30, "4thTubeMajAx"},
    {GEOM, 31, "1stTubeInMajAx", REPORTS}, {GEOM, 32, "2ndTubeInMajAx", REPORTS},
    {GEOM, 33, "3rdTubeInMajAx", REPORTS}, {GEOM, 34, "4thTubeInMajAx", REPORTS}, {GEOM, 35, "1stFinMinAx"},
    {GEOM, 36, "2ndFinMinAx"}, {GEOM, 37, "3rdFinMinAx"}, {GEOM, 38, "4thFinMinAx"}, {GEOM, 39, "1stTubeMinAx"},
    {GEOM, 40, "2ndTubeMinAx"}, {GEOM, 41, "3rdTubeMinAx"}, {GEOM, 42, "4thTubeMinAx"},
    {GEOM, 43, "1stTubeInMinAx", REPORTS}, {GEOM, 44, "2ndTubeInMinAx", REPORTS},
    {GEOM, 45, "3rdTubeInMinAx", REPORTS}, {GEOM, 46, "4thTubeInMinAx", REPORTS}, {GEOM, 48, "AreaBundleFace"},
    {GEOM, 49, "TypeTubeLayout"}, {GEOM, 51, "1stTubeRowNo"}, {GEOM, 52, "2ndTubeRowNo"}, {GEOM, 53, "3rdTubeRowNo"},
    {GEOM, 54, "4thTubeRowNo", REPORTS},
    // Final result array 3, WDHEAT: heat loads, coefficients, resistances (block positions 300-399)
    {HEAT, 1, "HtLdVaporTS"}, {HEAT, 2, "HtLd2PhaseTS"}, {HEAT, 3, "HtLdLiqTS"}, {HEAT, 4, "HtLdVaporOT"},
    {HEAT, 5, "HtLd2PhaseOT"}, {HEAT, 6, "HtLdLiqOT", REPORTS}, {HEAT, 7, "HtLdTotal"}, {HEAT, 7, "HtLdTotalTS"},
    {HEAT, 8, "HtLdTotalOT"}, {HEAT, 9, "FilmCoefTS"}, {HEAT, 10, "FilmResTS"}, {HEAT, 11, "FilmCoefOT"},
    {HEAT, 12, "FilmResOT"}, {HEAT, 13, "FoulResTS"}, {HEAT, 14, "FoulResOT"}, {HEAT, 14, "FoulSpecOT"},
    {HEAT, 15, "TubeWallRes"}, {HEAT, 16, "OverCoefDirty"}, {HEAT, 17, "OverResDirty"}, {HEAT, 18, "HtLdTotalInput"},
    {HEAT, 19, "DutyRatio"}, {HEAT, 20, "BareCleanHTC"}, {HEAT, 20, "OverCoefClean"}, {HEAT, 21, "OverResClean"},
    {HEAT, 22, "MTDCorrected"}, {HEAT, 23, "AreaRatioFinnedToBare"}, {HEAT, 24, "TransferRate"},
    {HEAT, 25, "FilmCoefVapSensibleTS"}, {HEAT, 26, "FilmCoef2PhaseTS"}, {HEAT, 27, "FilmCoefLiqSensibleTS"},
    {HEAT, 28, "AreaReqClean"}, {HEAT, 29, "AreaReqDirty"}, {HEAT, 30, "AreaRatioClean"},
    {HEAT, 31, "AreaRatioDirty"}, {HEAT, 32, "FoulMaxTS"}, {HEAT, 33, "FoulMaxOT"}, {HEAT, 34, "OverResMaxDirty"},
    {HEAT, 35, "HtLdVaporPctTS"}, {HEAT, 36, "HtLd2PhasePctTS"}, {HEAT, 37, "HtLdLiqPctTS"},
    {HEAT, 38, "HtLdVaporPctOT"}, {HEAT, 39, "HtLd2PhasePctOT"}, {HEAT, 40, "FoulCoefTS"}, {HEAT, 41, "FoulCoefOT"},
    {HEAT, 42, "AreaAoAi"}, {HEAT, 43, "ResCleanTSFilmPct"}, {HEAT, 44, "ResCleanOTFilmPct"},
    {HEAT, 45, "ResCleanTWPct"}, {HEAT, 46, "ResDirtyTSFilmPct"}, {HEAT, 47, "ResDirtyTSFoulPct"},
    {HEAT, 48, "ResDirtyOTFilmPct"}, {HEAT, 49, "ResDirtyOTFoulPct"}, {HEAT, 50, "ResDirtyTWPct"},
    {HEAT, 51, "ResMaxDirtyTSFilmPct"}, {HEAT, 52, "ResMaxDirtyTSFoulPct"}, {HEAT, 53, "ResMaxDirtyOTFilmPct"},
    {HEAT, 54, "ResMaxDirtyOTFoulPct"}, {HEAT, 55, "ResMaxDirtyTWPct"}, {HEAT, 56, "FoulThkTS"},
    {HEAT, 57, "FoulThk1OT"}, {HEAT, 58, "FoulThk2OT"}, {HEAT, 59, "TubeWallCoef"}, {HEAT, 60, "AreaReqCleanBare"},
    {HEAT, 61, "AreaReqDirtyBare"}, {HEAT, 62, "EffSurfTotalBare"}, {HEAT, 63, "OverCoefMaxDirty"},
    {HEAT, 64, "FoulSpecTS"}, {HEAT, 65, "LMTDEndPoints"}, {HEAT, 66, "BareServiceHTC"},
    {HEAT, 67, "ExcessSurfDirty"}, {HEAT, 68, "WymoProgMode"}, {HEAT, 69, "LocFluidHS"},
    // Final result array 5, WDPRES: pressure drops (block positions 400-499)
    {PRES, 1, "PresDpGroundClrOT"}, {PRES, 2, "PresDpFanGuardOT"}, {PRES, 3, "PresDpFanInletOT"},
    {PRES, 4, "PresDpFanSuptOT"}, {PRES, 5, "PresDpFanOT"}, {PRES, 6, "PresDpPlenumOT"},
    {PRES, 7, "PresDpPlenumPenaltyOT"}, {PRES, 8, "PresDpSteamCoilOT"}, {PRES, 9, "PresDpBundOT"},
    {PRES, 10, "PresDpLouversOT"}, {PRES, 11, "PresDpExitOT"}, {PRES, 12, "PresDpAccelerationOT"},
    {PRES, 13, "PresDpBuoyancyOT"}, {PRES, 14, "PresDpInNozTS"}, {PRES, 14, "arPresDpInNozTS", ELEMENT},
    {PRES, 15, "PresDpInHdTS"}, {PRES, 15, "arPresDpInHdTS", ELEMENT}, {PRES, 16, "PresDpAcrossPassesTS"},
    {PRES, 17, "PresDpThruTubesTS"}, {PRES, 18, "PresDpOutHdTS"}, {PRES, 18, "arPresDpOutHdTS", ELEMENT},
    {PRES, 19, "PresDpOutNozTS"}, {PRES, 19, "arPresDpOutNozTS", ELEMENT}, {PRES, 20, "PresDropCalcOT"},
    {PRES, 21, "PresDpOutsideBundleOT", REPORTS}, {PRES, 22, "PresDropAlloTS"}, {PRES, 23, "PresDropAlloOT"},
    {PRES, 25, "PresDpSumOT", REPORTS}, {PRES, 26, "PresDpPctGroundClrOT"}, {PRES, 27, "PresDpPctFanGuardOT"},
    {PRES, 28, "PresDpPctFanInletOT"}, {PRES, 29, "PresDpPctFanSuptOT"}, {PRES, 30, "PresDpPctFanOT"},
    {PRES, 31, "PresDpPctPlenumOT"}, {PRES, 32, "PresDpPctPlenumPenaltyOT"}, {PRES, 33, "PresDpPctSteamCoilOT"},
    {PRES, 34, "PresDpPctBundOT"}, {PRES, 35, "PresDpPctLouversOT"}, {PRES, 36, "PresDpPctExitOT"},
    {PRES, 37, "PresDpPctAccelerationOT"}, {PRES, 38, "PresDpPctBuoyancyOT"}, {PRES, 39, "PresDpPctInNozTS"},
    {PRES, 40, "PresDpPctInHdTS"}, {PRES, 41, "PresDpPctThruTubesTS"}, {PRES, 42, "PresDpPctAcrossPassesTS"},
    {PRES, 43, "PresDpPctOutHdTS"}, {PRES, 44, "PresDpPctOutNozTS"}, {PRES, 45, "DPratioTS"}, {PRES, 46, "DPratioOT"},
    {PRES, 47, "PresDpEntryTubeTS"}, {PRES, 48, "PresDpAlongTubeTS"}, {PRES, 49, "PresDpExitTubeTS"},
    {PRES, 50, "PresLossInNozTS"}, {PRES, 51, "PresLossInHdTS"}, {PRES, 52, "PresLossEntryTubeTS"},
    {PRES, 53, "PresLossAlongTubeTS"}, {PRES, 54, "PresLossExitTubeTS"}, {PRES, 55, "PresLossAcrossPassesTS"},
    {PRES, 56, "PresLossOutHdTS"}, {PRES, 57, "PresLossOutNozTS"}, {PRES, 58, "PresLossCalcTS"},
    {PRES, 59, "PresDpPctEntryTubeTS"}, {PRES, 60, "PresDpPctAlongTubeTS"}, {PRES, 61, "PresDpPctExitTubeTS"},
    {PRES, 62, "PressDropFrictionTS"}, {PRES, 63, "PressDropMomentumChgTS"}, {PRES, 64, "PressDropGravityTS"},
    // Final result array 6, WDPROP: stream properties (block positions 500-599)
    {PROP, 1, "DensLiqInTS"}, {PROP, 2, "DensLiqOutTS"}, {PROP, 3, "ViscLiqInTS"}, {PROP, 4, "ViscLiqOutTS"},
    {PROP, 5, "SpHtLiqInTS"}, {PROP, 6, "SpHtLiqOutTS"}, {PROP, 7, "ThCoLiqInTS"}, {PROP, 8, "ThCoLiqOutTS"},
    {PROP, 9, "SurfTensLiqInTS", REPORTS}, {PROP, 10, "SurfTensLiqOutTS", REPORTS}, {PROP, 11, "DensVapInTS"},
    {PROP, 12, "DensVapOutTS"}, {PROP, 13, "DensVapInOT"}, {PROP, 14, "DensVapOutOT"}, {PROP, 15, "ViscVapInTS"},
    {PROP, 16, "ViscVapOutTS"}, {PROP, 17, "ViscVapInOT"}, {PROP, 18, "ViscVapOutOT"}, {PROP, 19, "SpHtVapInTS"},
    {PROP, 20, "SpHtVapOutTS"}, {PROP, 21, "SpHtVapInOT"}, {PROP, 22, "SpHtVapOutOT"}, {PROP, 23, "ThCoVapInTS"},
    {PROP, 24, "ThCoVapOutTS"}, {PROP, 25, "ThCoVapInOT"}, {PROP, 26, "ThCoVapOutOT"}, {PROP, 27, "LatHtInTS"},
    {PROP, 28, "LatHtOutTS"}, {PROP, 29, "LatHtInOT", REPORTS}, {PROP, 30, "LatHtOutOT", REPORTS},
    {PROP, 31, "DIAReynNumVapInTS"}, {PROP, 32, "DIAReynNumVapOutTS"}, {PROP, 33, "DIAReynNumLiqInTS"},
    {PROP, 34, "DIAReynNumLiqOutTS"}, {PROP, 35, "PranNumVapInTS"}, {PROP, 36, "PranNumVapOutTS"},
    {PROP, 37, "PranNumLiqInTS"}, {PROP, 38, "PranNumLiqOutTS"}, {PROP, 39, "DIAReynNumVapInOT"},
    {PROP, 40, "DIAReynNumVapOutOT"}, {PROP, 41, "PranNumVapInOT"}, {PROP, 42, "PranNumVapOutOT"},
    {PROP, 43, "HYDReynNumVapInTS"}, {PROP, 44, "HYDReynNumVapOutTS"}, {PROP, 45, "HYDReynNumLiqInTS"},
    {PROP, 46, "HYDReynNumLiqOutTS"}, {PROP, 47, "HYDReynNumVapInOT"}, {PROP, 48, "HYDReynNumVapOutOT"},
    {PROP, 49, "MolWtVapInTS"}, {PROP, 50, "MolWtVapOutTS"},
    // Final result array 7, WDTUBE: tube and fin details (block positions 600-699)
    {TUBE, 1, "1stTubeOD"}, {TUBE, 1, "TubeOD"}, {TUBE, 2, "1stTubeID"}, {TUBE, 3, "1stFinRootDiam"},
    {TUBE, 4, "1stFinTipDiam"}, {TUBE, 4, "FinOD"}, {TUBE, 5, "2ndFinTipDiam"}, {TUBE, 6, "TubeLngEff"},
    {TUBE, 7, "1stFinThk"}, {TUBE, 7, "FinThk"}, {TUBE, 8, "2ndFinThk"}, {TUBE, 9, "TubePitFR"},
    {TUBE, 10, "1stFinFrequency"}, {TUBE, 11, "2ndFinFrequency"}, {TUBE, 12, "TubePitRD"},
    {TUBE, 13, "1stFinSurfEff"}, {TUBE, 14, "2ndFinSurfEff"}, {TUBE, 15, "TubeMtlThCo"}, {TUBE, 16, "1stFinCond"},
    {TUBE, 17, "2ndFinCond"}, {TUBE, 18, "TubeLngAct"}, {TUBE, 19, "3rdFinSurfEff"}, {TUBE, 20, "4thFinSurfEff"},
    {TUBE, 21, "1stStudWidth", REPORTS}, {TUBE, 22, "2ndStudWidth", REPORTS}, {TUBE, 23, "TubePitDiag", REPORTS},
    {TUBE, 24, "1stFinHeight"}, {TUBE, 25, "2ndFinHeight"}, {TUBE, 26, "1stFinPlateLength", REPORTS},
    {TUBE, 27, "2ndFinPlateLength", REPORTS}, {TUBE, 28, "1stFinPitch", REPORTS}, {TUBE, 29, "2ndFinPitch", REPORTS},
    {TUBE, 30, "1stFinSpacing", REPORTS}, {TUBE, 31, "2ndFinSpacing", REPORTS}, {TUBE, 32, "TubeLngTotal", REPORTS},
    {TUBE, 33, "2ndFinRootDiam"}, {TUBE, 34, "3rdFinRootDiam"}, {TUBE, 35, "3rdFinTipDiam"},
    {TUBE, 36, "4thFinTipDiam"}, {TUBE, 37, "3rdFinThk"}, {TUBE, 38, "4thFinThk"}, {TUBE, 39, "3rdFinFrequency"},
    {TUBE, 40, "4thFinFrequency"}, {TUBE, 41, "3rdFinCond"}, {TUBE, 42, "4thFinCond"}, {TUBE, 43, "4thFinRootDiam"},
    {TUBE, 44, "TubePitDiagFromPitches", REPORTS}, {TUBE, 45, "AngTubeLayout"}, {TUBE, 46, "3rdFinHeight"},
    {TUBE, 47, "4thFinHeight"}, {TUBE, 48, "EffectivenessOfSurface"}, {TUBE, 49, "NumTubeTypes"},
    {TUBE, 50, "NumCircuits"},
    // Final result array 8, WDUNIT: unit layout, counts and codes (block positions 700-799)
    {UNIT, 1, "FlowDirectionTS", REPORTS}, {UNIT, 2, "FlowOrientation"}, {UNIT, 3, "AngTubeIncl"},
    {UNIT, 4, "HeaderDepthInlet"}, {UNIT, 5, "HeaderDepthOpposite", REPORTS}, {UNIT, 6, "UnitHeight"},
    {UNIT, 7, "UnitLength"}, {UNIT, 8, "UnitWidth"}, {UNIT, 9, "NozIDInlet"}, {UNIT, 10, "NozIDOutlet"},
    {UNIT, 11, "HeaderWidth", REPORTS}, {UNIT, 12, "HeaderDepthOther"}, {UNIT, 13, "PassPlateVelHeads", REPORTS},
    {UNIT, 14, "BayWidth"}, {UNIT, 15, "1stTubeHydDia"}, {UNIT, 16, "2ndTubeHydDia"}, {UNIT, 17, "3rdTubeHydDia"},
    {UNIT, 18, "4thTubeHydDia"}, {UNIT, 19, "BundleNum"}, {UNIT, 19, "BundlePar"}, {UNIT, 20, "BayPar"},
    {UNIT, 20, "BayPerUnit"}, {UNIT, 21, "FansPerBay"}, {UNIT, 22, "NumInletNoz"}, {UNIT, 23, "NumOutletNoz"},
    {UNIT, 24, "TubePassesPerBundle"}, {UNIT, 25, "TubesPerBundle"}, {UNIT, 26, "TubeRowsDpPerBundle"},
    {UNIT, 26, "TubeRowsDpPerUnit"}, {UNIT, 27, "NumFans"}, {UNIT, 28, "DraftType"},
    {UNIT, 29, "4thTubeLastRow", REPORTS}, {UNIT, 30, "HeaderType"}, {UNIT, 30, "HeaderTypeInlet"},
    {UNIT, 30, "HeaderTypeOther"}, {UNIT, 31, "1stFinType"}, {UNIT, 31, "FinType"}, {UNIT, 32, "2ndFinType"},
    {UNIT, 33, "3rdFinType"}, {UNIT, 34, "4thFinType"}, {UNIT, 35, "FanDriveType"}, {UNIT, 36, "FanPitchCntr"},
    {UNIT, 37, "CntrLouver"}, {UNIT, 38, "SteamCoil"}, {UNIT, 39, "FrameType"}, {UNIT, 40, "LouverType"},
    {UNIT, 41, "TubeShape"}, {UNIT, 42, "BundleType"}, {UNIT, 43, "RowsPerPass"}, {UNIT, 44, "MaxTubesPerRowPerPass"},
    {UNIT, 46, "TubesPerRowPerBundle"}, {UNIT, 47, "ProgramMode"},
    // Final result array 9, WDFANS: fans and noise (block positions 800-899)
    {FANS, 1, "GroundClearance"}, {FANS, 2, "DistBundToExchExit"}, {FANS, 3, "FanDiam"},
    {FANS, 4, "FanDriveEfficiency"}, {FANS, 5, "FanEfficiency"}, {FANS, 6, "FanSpeedGiven", REPORTS},
    {FANS, 7, "FanSpeedLow"}, {FANS, 8, "FanSpeedHigh"}, {FANS, 9, "FanSpeedActual"}, {FANS, 10, "AirPerFanAct"},
    {FANS, 11, "VelFaceAct"}, {FANS, 11, "VelOTFace"}, {FANS, 12, "SoundLevLowPerFan"},
    {FANS, 13, "SoundLevHighPerFan"}, {FANS, 14, "SoundLevThirdPerFan", REPORTS}, {FANS, 15, "DesignTempSummer"},
    {FANS, 16, "SoundLevLowPerUnit"}, {FANS, 17, "SoundLevHighPerUnit"}, {FANS, 18, "SoundLevThirdPerUnit", REPORTS},
    {FANS, 19, "DesignTempWinter"}, {FANS, 19, "TempAmbientMn"}, {FANS, 20, "BrakePowerSummer"},
    {FANS, 21, "SoundLevLowFrmFan"}, {FANS, 22, "SoundLevHighFrmFan"}, {FANS, 23, "SoundLevThirdFrmFan", REPORTS},
    {FANS, 24, "BrakePowerWinter"}, {FANS, 25, "SoundLevLowFrmBund"}, {FANS, 26, "SoundLevHighFrmBund"},
    {FANS, 27, "SoundLevThirdFrmBund", REPORTS}, {FANS, 28, "PlenumDepth"}, {FANS, 29, "VelFaceStd"},
    {FANS, 30, "AirPerFanStd"}, {FANS, 31, "FanCoverage"}, {FANS, 32, "StdDensity"}, {FANS, 33, "StdPres"},
    {FANS, 34, "StdTemp"}, {FANS, 35, "Altitude"}, {FANS, 36, "DensAtFan"}, {FANS, 37, "PresAtFan"},
    {FANS, 38, "TempFan"}, {FANS, 39, "MassVelOT"}, {FANS, 40, "FinEfficiency"}, {FANS, 41, "BrakePowerTotal"},
    {FANS, 42, "FanBladePitch"}, {FANS, 43, "FanHubDiam"}, {FANS, 44, "FanRPM"}, {FANS, 45, "SoundLevPressureFrmFan"},
    {FANS, 46, "SoundLevPowerPerFan"}, {FANS, 47, "FanTipSpd"}, {FANS, 48, "NumBlades"},
    {FANS, 49, "SoundLevPowerPerUnit"}, {FANS, 50, "SoundLevPressureFrmBund"}, {FANS, 51, "FanVendor"},
    // Final result array 10, WDMECH: weights, volumes and costs (block positions 900-999)
    {MECH, 1, "WtInletHeader"}, {MECH, 2, "WtOtherHeader"}, {MECH, 3, "WtInletNoz"}, {MECH, 4, "WtOutletNoz"},
    {MECH, 5, "WtTubeFin"}, {MECH, 6, "WtFrameSupt"}, {MECH, 7, "WtBundleEmpty"}, {MECH, 8, "WtBundleFull"},
    {MECH, 9, "WtUnitEmpty"}, {MECH, 10, "WtUnitFull"}, {MECH, 11, "CostEquipment"}, {MECH, 12, "CostLabor"},
    {MECH, 13, "CostTubeMaterial"}, {MECH, 14, "CostMaterial"}, {MECH, 15, "NozODInlet"}, {MECH, 16, "NozODOutlet"},
    {MECH, 17, "NozFlangeTksInlet"}, {MECH, 18, "NozFlangeTksOutlet"}, {MECH, 19, "NozFlangeDiamInlet"},
    {MECH, 20, "NozFlangeDiamOutlet"}, {MECH, 21, "NozOrientationInlet"}, {MECH, 22, "NozOrientationOutlet"},
    {MECH, 23, "HeaderTksInletLong"}, {MECH, 24, "HeaderTksInletShrt"}, {MECH, 25, "TubesheetTksInlet"},
    {MECH, 26, "TubesheetTksOther"}, {MECH, 27, "HeaderTksOtherLong"}, {MECH, 28, "HeaderTksOtherShrt"},
    {MECH, 29, "HeaderCoverTksInlet"}, {MECH, 29, "HeaderCoverTksOther"}, {MECH, 30, "TubesheetTksTotal"},
    {MECH, 31, "TubeSupportNum"}, {MECH, 32, "TubeSupportWidth"}, {MECH, 33, "VolInletheader"},
    {MECH, 34, "VolOtherheader"}, {MECH, 35, "VolTubes"}, {MECH, 36, "VolBundle"}, {MECH, 37, "VolUnit"},
    {MECH, 38, "VolInletNoz"}, {MECH, 39, "VolOutletNoz"}, {MECH, 40, "CostOperating"},
    {MECH, 41, "CostOperatingandEquipment"}, {MECH, 42, "CostPowerperKwhr"}, {MECH, 43, "PeriodofOperation"},
    {MECH, 44, "CostFans"},
};

inline constexpr Column MATERIAL_NAMES[] = {
    {"TubeMtl", 1},   {"1stFinMat", 2}, {"FinMtl", 2},         {"2ndFinMat", 3},      {"3rdFinMat", 4},
    {"4thFinMat", 5}, {"HeaderMtl", 6}, {"HeaderMtlInlet", 6}, {"HeaderMtlOther", 6}};

inline constexpr Column INSERT_RESULTS[] = {{"arTubinsCalcDp", 1},      {"arTubinsStartPassRes", 2},
                                            {"arTubinsEndPassRes", 3},  {"arTubinsCalcHTC", 4},
                                            {"arTubinsNoTubes", 5}};

constexpr int64_t host_scalar_count() {
    int64_t n = 0;
    for (const Scalar& s : SCALARS) n += s.use != Use::reports ? 1 : 0;
    return n;
}

inline constexpr int64_t NAME_COUNT = host_scalar_count() + std::size(MATERIAL_NAMES) + (BLOCK_ARRAY_COUNT - 10) + 3 +
                                      1 + std::size(INSERT_RESULTS);

constexpr std::array<ResultBinding, NAME_COUNT> build_names() {
    std::array<ResultBinding, NAME_COUNT> a{};
    int64_t n = 0;
    for (const Scalar& s : SCALARS)
        if (s.use != Use::reports)
            a[n++] = {s.name, s.use == Use::element ? ResultKind::array_element : ResultKind::real_scalar,
                      ResultSource::block, block_position(s.array, s.slot), 1};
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

// ---------------------------------------------------------------------------------------------
// The slots of the final result arrays by name, for the writer and the reports.

// Where the writer of the final result arrays stores a named quantity: array 1 to 10 (in the
// order of FINAL_RESULT_ARRAYS) and slot 1 to 100; {0, 0} for a name that has no such slot.
struct FinalResultSlot {
    int64_t array;
    int64_t slot;
};
constexpr FinalResultSlot final_result_slot(std::string_view name) {
    for (const result_names_detail::Scalar& s : result_names_detail::SCALARS)
        if (s.name == name) return {static_cast<int64_t>(s.array), s.slot};
    return {0, 0};
}

// The slot of a name, found while compiling: a name the table does not hold does not compile.
consteval FinalResultSlot result_slot(std::string_view name) {
    const FinalResultSlot s = final_result_slot(name);
    if (s.array == 0) throw "not the name of a final result slot";
    return s;
}

// A slot named where it is used: final_results["HtLdTotal"] (see FinalResults in
// final_results.h); the name is looked up while compiling, never at run time.
struct ResultSlotName {
    FinalResultSlot at;
    consteval ResultSlotName(const char* name) : at(result_slot(name)) {}  // NOLINT: implicit by design
};

// A run of count slots of one array from the slot of a name, each slot of the run named in the
// table: run(i) is the i-th, 1 to count, for the writer's loops over a block word's elements.
struct ResultSlotRun {
    int64_t array;
    int64_t first;
    int64_t count;
    constexpr FinalResultSlot operator()(int64_t i) const { return {array, first + i - 1}; }
};
consteval ResultSlotRun result_run(std::string_view first, int64_t count) {
    const FinalResultSlot s = result_slot(first);
    for (int64_t i = 1; i < count; ++i) {
        bool named = false;
        for (const result_names_detail::Scalar& r : result_names_detail::SCALARS)
            named = named || (static_cast<int64_t>(r.array) == s.array && r.slot == s.slot + i);
        if (!named || s.slot + i > FINAL_RESULT_SLOTS) throw "a slot of the run has no name";
    }
    return {s.array, s.slot, count};
}

// The slots of a quantity of each of the four tube types, named "1st", "2nd", "3rd" and "4th"
// before the same stem ("FinHeight": "1stFinHeight" ... "4thFinHeight"); of(k), k = 1 to 4. The
// four need not stand side by side, nor in one array.
struct TubeTypeSlots {
    FinalResultSlot at[MAX_TUBE_TYPES];
    constexpr FinalResultSlot operator()(int64_t k) const { return at[k - 1]; }
};
consteval TubeTypeSlots tube_type_slots(std::string_view stem) {
    constexpr std::string_view ORDINALS[4] = {"1st", "2nd", "3rd", "4th"};
    TubeTypeSlots t{};
    for (int64_t k = 0; k < 4; ++k) {
        t.at[k] = {0, 0};
        for (const result_names_detail::Scalar& r : result_names_detail::SCALARS)
            if (r.name.size() == 3 + stem.size() && r.name.substr(0, 3) == ORDINALS[k] && r.name.substr(3) == stem)
                t.at[k] = {static_cast<int64_t>(r.array), r.slot};
        if (t.at[k].array == 0) throw "a tube type's slot has no name";
    }
    return t;
}

static_assert(final_result_slot("TempInTS").array == 4 && final_result_slot("TempInTS").slot == 1);
static_assert(result_slot("HtLdTotal").array == 3 && result_slot("HtLdTotal").slot == 7);

}  // namespace wymo
