/*
 * Builds the tab-separated reference of the engine's result names by joining a hand-written table
 * of units and meanings to the name tables the engine itself uses. The flow starts in rows(),
 * which merges the bindings with the stream composition arrays into one list without repeats and
 * gives each row its kind and the subsystem that fills it. result_name_reference() filters that
 * list by a pattern and looks up the note of each name left. The unit lookups go straight to the
 * notes and never build the list. Two further functions compare notes and names in both
 * directions, so that a name without a note, or a note without a name, can be found. The shared
 * tables are constants, so no call changes state and the order of calls is free.
 */
#include "engine/result_name_reference.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

#include "core/results/result_names.h"
#include "engine/result_names.h"
#include "wymo/result_units.h"

namespace wymo {

namespace {

// One entry of the table below. All three fields are views of string literals, which live as long
// as the program, so the table can be constexpr and a unit taken from it can be handed to a caller
// without a copy. The entries are filled by position: name, then unit, then meaning. All three
// have the same type, so swapping two of them still compiles and merely prints the wrong column.
struct Note {
    // The key that joins a note to a result name. It has to match the engine's spelling character
    // by character, case included, so "VolInletheader" with its small h must not be tidied up here
    // alone: the lookup would then miss, and the row would show "?" as its unit. For a stream
    // composition array the key is the whole name with its side, such as "FracMoleStreamTS", not
    // the stem.
    std::string_view name;
    // Printed as it stands in the SI UNIT column and returned by the unit lookups, so its spelling
    // is part of the output. Besides the words explained here, the table uses "text" for names of
    // materials and parts, "currency" for money with no particular currency named, and %, deg,
    // 1/min, h and dB(A) where the value is held that way. Angles differ among themselves:
    // AngOutSideFlow is in rad, while AngTubeLayout, AngTubeIncl and FanBladePitch are in deg. A
    // unit may hold blanks but not a tab.
    std::string_view unit;     // SI; "-" dimensionless, "code" an integer code, "count" a number of things
    // Becomes the last field of a printed line, so it must hold neither a tab nor a line break:
    // either would spoil the promise of one line a name with exactly five fields. The preamble
    // sends readers to the words "same slot as" to learn which names share a value, so a new alias
    // should use those words too.
    std::string_view meaning;
};

// One row a result name; slots shared by several names say so.
constexpr Note NOTES[] = {
    {"FlRaTS", "kg/s", "tube-side flow rate"},
    {"FlRaNonCondTS", "kg/s", "tube-side non-condensable flow rate"},
    {"FlRaVapInTS", "kg/s", "tube-side vapour flow rate, inlet"},
    {"FlRaVapOutTS", "kg/s", "tube-side vapour flow rate, outlet"},
    {"FlRaLiqInTS", "kg/s", "tube-side liquid flow rate, inlet"},
    {"FlRaLiqOutTS", "kg/s", "tube-side liquid flow rate, outlet"},
    {"FlRaCondVapzTS", "kg/s", "tube-side flow condensed or vaporised"},
    {"FlRaOT", "kg/s", "x-side flow rate"},
    {"FlRaVapInOT", "kg/s", "x-side vapour flow rate, inlet"},
    {"FlRaVapOutOT", "kg/s", "x-side vapour flow rate, outlet"},
    {"FlRaLiqInOT", "kg/s", "x-side liquid flow rate, inlet"},
    {"FlRaLiqOutOT", "kg/s", "x-side liquid flow rate, outlet"},
    {"FlRaCondVapzOT", "kg/s", "x-side flow condensed or vaporised"},
    {"1stTubeFlowArea", "m2", "tube-side flow area of the first tube type"},
    {"2ndTubeFlowArea", "m2", "tube-side flow area of the second tube type"},
    {"3rdTubeFlowArea", "m2", "tube-side flow area of the third tube type"},
    {"4thTubeFlowArea", "m2", "tube-side flow area of the fourth tube type"},
    {"1stFinMinFlowArea", "m2", "x-side minimum flow area of the first tube type"},
    {"2ndFinMinFlowArea", "m2", "x-side minimum flow area of the second tube type"},
    {"3rdFinMinFlowArea", "m2", "x-side minimum flow area of the third tube type"},
    {"4thFinMinFlowArea", "m2", "x-side minimum flow area of the fourth tube type"},
    {"MassQualVapInTS", "-", "tube-side vapour mass quality, inlet"},
    {"MassQualVapOutTS", "-", "tube-side vapour mass quality, outlet"},
    {"MassQualVapInOT", "-", "x-side vapour mass quality, inlet"},
    {"MassQualVapOutOT", "-", "x-side vapour mass quality, outlet"},
    {"FlRaCondVapInTS", "kg/s", "tube-side condensed or vaporised flow, inlet"},
    {"FlRaCondVapOutTS", "kg/s", "tube-side condensed or vaporised flow, outlet"},
    {"TempInTS", "K", "tube-side temperature, inlet"},
    {"TempOutTS", "K", "tube-side temperature, outlet"},
    {"TempInOT", "K", "x-side temperature, inlet"},
    {"TempOutOT", "K", "x-side temperature, outlet"},
    {"HumidityRatioInOT", "kg/kg", "x-side inlet humidity ratio"},
    {"HumidityRatioOutOT", "kg/kg", "x-side outlet humidity ratio"},
    {"PresOperInTS", "Pa", "tube-side operating pressure, inlet"},
    {"PresOperOutTS", "Pa", "tube-side operating pressure, outlet"},
    {"PresOperInOT", "Pa", "x-side operating pressure, inlet"},
    {"PresOperOutOT", "Pa", "x-side operating pressure, outlet"},
    {"PresDropCalcTS", "Pa", "calculated tube-side pressure drop"},
    {"VelInTS", "m/s", "tube-side velocity, inlet"},
    {"VelOutTS", "m/s", "tube-side velocity, outlet"},
    {"VelInOT", "m/s", "x-side velocity, inlet"},
    {"VelOutOT", "m/s", "x-side velocity, outlet"},
    {"MolWtTS", "kg/kmol", "tube-side molecular weight"},
    {"MolWtOT", "kg/kmol", "x-side molecular weight"},
    {"VelInletNoz", "m/s", "velocity in the inlet nozzle; same slot as VelTSInNoz"},
    {"VelTSInNoz", "m/s", "velocity in the inlet nozzle"},
    {"VelOutletNoz", "m/s", "velocity in the outlet nozzle; same slot as VelTSOutNoz"},
    {"VelTSOutNoz", "m/s", "velocity in the outlet nozzle"},
    {"VapFrcInTS", "-", "tube-side vapour fraction, inlet"},
    {"VapFrcOutTS", "-", "tube-side vapour fraction, outlet"},
    {"1stFinDens", "kg/m3", "density of the fin material of the first tube type (not fins a metre)"},
    {"FinDens", "kg/m3", "density of the fin material of the first tube type; same slot as 1stFinDens"},
    {"2ndFinDens", "kg/m3", "density of the fin material of the second tube type"},
    {"3rdFinDens", "kg/m3", "density of the fin material of the third tube type"},
    {"4thFinDens", "kg/m3", "density of the fin material of the fourth tube type"},
    {"Rhov2InletNoz", "kg/(m s2)", "rho v2 in the inlet nozzle"},
    {"Rhov2OutletNoz", "kg/(m s2)", "rho v2 in the outlet nozzle"},
    {"PresDesign", "Pa", "design pressure"},
    {"TempDesign", "K", "design temperature"},
    {"VelGroundClrOT", "m/s", "x-side velocity at the ground clearance"},
    {"VelFanGuardOT", "m/s", "x-side velocity at the fan guard"},
    {"VelFanInletOT", "m/s", "x-side velocity at the fan inlet"},
    {"VelFanSuptOT", "m/s", "x-side velocity at the fan supports"},
    {"VelFanOT", "m/s", "x-side velocity at the fan"},
    {"VelPlenumOT", "m/s", "x-side velocity at the plenum"},
    {"VelPlenumPenaltyOT", "m/s", "x-side velocity at the plenum penalty"},
    {"VelSteamCoilOT", "m/s", "x-side velocity at the steam coil"},
    {"VelBundOT", "m/s", "x-side velocity at the bundle"},
    {"VelLouversOT", "m/s", "x-side velocity at the louvers"},
    {"VelExitOT", "m/s", "x-side velocity at the exit"},
    {"VelAccelerationOT", "m/s", "x-side velocity at the acceleration"},
    {"VelBuoyancyOT", "m/s", "x-side velocity at the buoyancy (stack effect)"},
    {"TempDewPtTS", "K", "dew point of the tube-side stream"},
    {"TempBubPtTS", "K", "bubble point of the tube-side stream"},
    {"EnthalpyInletTS", "J/kg", "tube-side specific enthalpy, inlet"},
    {"EnthalpyOutletTS", "J/kg", "tube-side specific enthalpy, outlet"},
    {"EnthalpyInletOT", "J/kg", "x-side specific enthalpy, inlet"},
    {"EnthalpyOutletOT", "J/kg", "x-side specific enthalpy, outlet"},
    {"AngOutSideFlow", "rad", "angle of the x-side flow to the tubes"},
    {"AreaBareTubePerBundle", "m2", "bare tube surface of one bundle"},
    {"AreaExtendedSurfPerBundle", "m2", "extended (finned) surface of one bundle"},
    {"Area", "m2", "total effective (extended) surface of the unit; same slot as EffSurfTotal"},
    {"EffSurfTotal", "m2", "total effective (extended) surface of the unit"},
    {"BundleWidth", "m", "bundle width"},
    {"2ndTubeOD", "m", "tube outside diameter of the second tube type"},
    {"2ndTubeID", "m", "tube inside diameter of the second tube type"},
    {"3rdTubeOD", "m", "tube outside diameter of the third tube type"},
    {"3rdTubeID", "m", "tube inside diameter of the third tube type"},
    {"4thTubeOD", "m", "tube outside diameter of the fourth tube type"},
    {"4thTubeID", "m", "tube inside diameter of the fourth tube type"},
    {"1stFinBundDiam", "m", "fin diameter in the bundle of the first tube type"},
    {"2ndFinBundDiam", "m", "fin diameter in the bundle of the second tube type"},
    {"3rdFinBundDiam", "m", "fin diameter in the bundle of the third tube type"},
    {"4thFinBundDiam", "m", "fin diameter in the bundle of the fourth tube type"},
    {"1stTubeThk", "m", "tube wall thickness of the first tube type"},
    {"TubeWallThk", "m", "tube wall thickness (first tube type)"},
    {"2ndTubeThk", "m", "tube wall thickness of the second tube type"},
    {"3rdTubeThk", "m", "tube wall thickness of the third tube type"},
    {"4thTubeThk", "m", "tube wall thickness of the fourth tube type"},
    {"1stFinMajAx", "m", "fin major axis of the first tube type"},
    {"2ndFinMajAx", "m", "fin major axis of the second tube type"},
    {"3rdFinMajAx", "m", "fin major axis of the third tube type"},
    {"4thFinMajAx", "m", "fin major axis of the fourth tube type"},
    {"1stTubeMajAx", "m", "tube major axis of the first tube type"},
    {"2ndTubeMajAx", "m", "tube major axis of the second tube type"},
    {"3rdTubeMajAx", "m", "tube major axis of the third tube type"},
    {"4thTubeMajAx", "m", "tube major axis of the fourth tube type"},
    {"1stFinMinAx", "m", "fin minor axis of the first tube type"},
    {"2ndFinMinAx", "m", "fin minor axis of the second tube type"},
    {"3rdFinMinAx", "m", "fin minor axis of the third tube type"},
    {"4thFinMinAx", "m", "fin minor axis of the fourth tube type"},
    {"1stTubeMinAx", "m", "tube minor axis of the first tube type"},
    {"2ndTubeMinAx", "m", "tube minor axis of the second tube type"},
    {"3rdTubeMinAx", "m", "tube minor axis of the third tube type"},
    {"4thTubeMinAx", "m", "tube minor axis of the fourth tube type"},
    {"AreaBundleFace", "m2", "face area of the bundle"},
    {"TypeTubeLayout", "code", "tube layout code"},
    {"1stTubeRowNo", "count", "first tube row of the first tube type"},
    {"2ndTubeRowNo", "count", "first tube row of the second tube type"},
    {"3rdTubeRowNo", "count", "first tube row of the third tube type"},
    {"HtLdVaporTS", "W", "tube-side heat load of the vapour zone"},
    {"HtLd2PhaseTS", "W", "tube-side heat load of the two-phase zone"},
    {"HtLdLiqTS", "W", "tube-side heat load of the liquid zone"},
    {"HtLdVaporOT", "W", "x-side heat load of the vapour zone"},
    {"HtLd2PhaseOT", "W", "x-side heat load of the two-phase zone"},
    {"HtLdTotal", "W", "duty of the unit, the same slot as HtLdTotalTS"},
    {"HtLdTotalTS", "W", "duty of the unit from the tube-side balance (the heat load; use this for the duty)"},
    {"HtLdTotalOT", "W", "duty of the unit from the x-side balance"},
    {"FilmCoefTS", "W/(m2 K)", "tube-side film coefficient, on the bare outside tube surface (the inside one times d_i/d_o)"},
    {"FilmResTS", "m2 K/W", "tube-side film resistance, on the bare outside tube surface"},
    {"FilmCoefOT", "W/(m2 K)", "x-side film coefficient, on the bare outside tube surface (the fins' coefficient with their efficiency, times finned/bare)"},
    {"FilmResOT", "m2 K/W", "x-side film resistance, on the bare outside tube surface"},
    {"FoulResTS", "m2 K/W", "tube-side fouling resistance, on the bare outside tube surface (the one given on the inside surface times d_o/d_i)"},
    {"FoulResOT", "m2 K/W", "x-side fouling resistance, on the bare outside tube surface, as given"},
    {"FoulSpecOT", "m2 K/W", "x-side fouling resistance as specified, on the bare outside tube surface; same slot as FoulResOT"},
    {"TubeWallRes", "m2 K/W", "tube wall resistance, on the bare outside tube surface"},
    {"OverCoefDirty", "W/(m2 K)", "overall heat transfer coefficient, fouled, on the bare outside tube surface"},
    {"OverResDirty", "m2 K/W", "overall resistance, fouled, on the bare outside tube surface: the sum of the film, fouling and wall resistances"},
    {"HtLdTotalInput", "W", "duty the input asked for (required duty)"},
    {"DutyRatio", "-", "calculated duty over required duty"},
    {"BareCleanHTC", "W/(m2 K)", "overall heat transfer coefficient, clean, on the bare surface"},
    {"OverCoefClean", "W/(m2 K)", "overall heat transfer coefficient, clean; same slot as BareCleanHTC"},
    {"OverResClean", "m2 K/W", "overall resistance, clean, on the bare outside tube surface"},
    {"MTDCorrected", "K", "corrected mean temperature difference"},
    {"AreaRatioFinnedToBare", "-", "finned (fins and the tube between them) over bare outside tube surface"},
    {"TransferRate", "W/(m2 K)", "overall heat transfer coefficient, fouled, on the finned surface: OverCoefDirty / AreaRatioFinnedToBare"},
    {"FilmCoefVapSensibleTS", "W/(m2 K)", "tube-side film coefficient, vapour sensible zone, on the bare outside tube surface"},
    {"FilmCoef2PhaseTS", "W/(m2 K)", "tube-side film coefficient, two-phase zone, on the bare outside tube surface"},
    {"FilmCoefLiqSensibleTS", "W/(m2 K)", "tube-side film coefficient, liquid sensible zone, on the bare outside tube surface"},
    {"AreaReqClean", "m2", "surface required clean"},
    {"AreaReqDirty", "m2", "surface required fouled"},
    {"AreaRatioClean", "-", "surface available over surface required clean"},
    {"AreaRatioDirty", "-", "surface available over surface required fouled"},
    {"FoulMaxTS", "m2 K/W", "largest allowed tube-side fouling resistance"},
    {"FoulMaxOT", "m2 K/W", "largest allowed x-side fouling resistance"},
    {"OverResMaxDirty", "m2 K/W", "overall resistance at the largest allowed fouling"},
    {"HtLdVaporPctTS", "%", "tube-side share of the duty in the vapour zone"},
    {"HtLd2PhasePctTS", "%", "tube-side share of the duty in the two-phase zone"},
    {"HtLdLiqPctTS", "%", "tube-side share of the duty in the liquid zone"},
    {"HtLdVaporPctOT", "%", "x-side share of the duty in the vapour zone"},
    {"HtLd2PhasePctOT", "%", "x-side share of the duty in the two-phase zone"},
    {"FoulCoefTS", "W/(m2 K)", "tube-side fouling coefficient, on the bare outside tube surface (1/FoulResTS)"},
    {"FoulCoefOT", "W/(m2 K)", "x-side fouling coefficient, on the bare outside tube surface (1/FoulResOT)"},
    {"AreaAoAi", "-", "outside over inside tube surface"},
    {"ResCleanTSFilmPct", "%", "share of the clean overall resistance in the tube-side film"},
    {"ResCleanOTFilmPct", "%", "share of the clean overall resistance in the x-side film"},
    {"ResCleanTWPct", "%", "share of the clean overall resistance in the tube wall"},
    {"ResDirtyTSFilmPct", "%", "share of the fouled overall resistance in the tube-side film"},
    {"ResDirtyTSFoulPct", "%", "share of the fouled overall resistance in the tube-side fouling"},
    {"ResDirtyOTFilmPct", "%", "share of the fouled overall resistance in the x-side film"},
    {"ResDirtyOTFoulPct", "%", "share of the fouled overall resistance in the x-side fouling"},
    {"ResDirtyTWPct", "%", "share of the fouled overall resistance in the tube wall"},
    {"ResMaxDirtyTSFilmPct", "%", "share of the overall resistance at the largest fouling in the tube-side film"},
    {"ResMaxDirtyTSFoulPct", "%", "share of the overall resistance at the largest fouling in the tube-side fouling"},
    {"ResMaxDirtyOTFilmPct", "%", "share of the overall resistance at the largest fouling in the x-side film"},
    {"ResMaxDirtyOTFoulPct", "%", "share of the overall resistance at the largest fouling in the x-side fouling"},
    {"ResMaxDirtyTWPct", "%", "share of the overall resistance at the largest fouling in the tube wall"},
    {"FoulThkTS", "m", "tube-side fouling layer thickness"},
    {"FoulThk1OT", "m", "x-side fouling layer thickness, first"},
    {"FoulThk2OT", "m", "x-side fouling layer thickness, second"},
    {"TubeWallCoef", "W/(m2 K)", "tube wall coefficient, on the bare outside tube surface"},
    {"AreaReqCleanBare", "m2", "bare surface required clean"},
    {"AreaReqDirtyBare", "m2", "bare surface required fouled"},
    {"EffSurfTotalBare", "m2", "total bare tube surface of the unit"},
    {"OverCoefMaxDirty", "W/(m2 K)", "overall coefficient at the largest allowed fouling"},
    {"FoulSpecTS", "m2 K/W", "tube-side fouling resistance as specified, on the inside tube surface"},
    {"LMTDEndPoints", "K", "log mean temperature difference from the end temperatures"},
    {"BareServiceHTC", "W/(m2 K)", "overall heat transfer coefficient in service, on the bare surface"},
    {"ExcessSurfDirty", "%", "excess surface over the fouled requirement"},
    {"WymoProgMode", "code", "program mode (calculation type code of the input)"},
    {"LocFluidHS", "code", "which stream is hot: 1 tube side, 2 x-side"},
    {"PresDpGroundClrOT", "Pa", "x-side pressure drop across the ground clearance"},
    {"PresDpFanGuardOT", "Pa", "x-side pressure drop across the fan guard"},
    {"PresDpFanInletOT", "Pa", "x-side pressure drop across the fan inlet"},
    {"PresDpFanSuptOT", "Pa", "x-side pressure drop across the fan supports"},
    {"PresDpFanOT", "Pa", "x-side pressure drop across the fan"},
    {"PresDpPlenumOT", "Pa", "x-side pressure drop across the plenum"},
    {"PresDpPlenumPenaltyOT", "Pa", "x-side pressure drop across the plenum penalty"},
    {"PresDpSteamCoilOT", "Pa", "x-side pressure drop across the steam coil"},
    {"PresDpBundOT", "Pa", "x-side pressure drop across the bundle"},
    {"PresDpLouversOT", "Pa", "x-side pressure drop across the louvers"},
    {"PresDpExitOT", "Pa", "x-side pressure drop across the exit"},
    {"PresDpAccelerationOT", "Pa", "x-side pressure drop across the acceleration"},
    {"PresDpBuoyancyOT", "Pa", "x-side pressure drop across the buoyancy (stack effect)"},
    {"PresDpInNozTS", "Pa", "tube-side pressure drop across the inlet nozzle"},
    {"PresDpInHdTS", "Pa", "tube-side pressure drop across the inlet header"},
    {"PresDpAcrossPassesTS", "Pa", "tube-side pressure drop across the pass turns"},
    {"PresDpThruTubesTS", "Pa", "tube-side pressure drop across the tubes"},
    {"PresDpOutHdTS", "Pa", "tube-side pressure drop across the outlet header"},
    {"PresDpOutNozTS", "Pa", "tube-side pressure drop across the outlet nozzle"},
    {"PresDropCalcOT", "Pa", "calculated x-side pressure drop"},
    {"PresDropAlloTS", "Pa", "allowed tube-side pressure drop"},
    {"PresDropAlloOT", "Pa", "allowed x-side pressure drop"},
    {"PresDpPctGroundClrOT", "%", "share of the x-side pressure drop taken by the ground clearance"},
    {"PresDpPctFanGuardOT", "%", "share of the x-side pressure drop taken by the fan guard"},
    {"PresDpPctFanInletOT", "%", "share of the x-side pressure drop taken by the fan inlet"},
    {"PresDpPctFanSuptOT", "%", "share of the x-side pressure drop taken by the fan supports"},
    {"PresDpPctFanOT", "%", "share of the x-side pressure drop taken by the fan"},
    {"PresDpPctPlenumOT", "%", "share of the x-side pressure drop taken by the plenum"},
    {"PresDpPctPlenumPenaltyOT", "%", "share of the x-side pressure drop taken by the plenum penalty"},
    {"PresDpPctSteamCoilOT", "%", "share of the x-side pressure drop taken by the steam coil"},
    {"PresDpPctBundOT", "%", "share of the x-side pressure drop taken by the bundle"},
    {"PresDpPctLouversOT", "%", "share of the x-side pressure drop taken by the louvers"},
    {"PresDpPctExitOT", "%", "share of the x-side pressure drop taken by the exit"},
    {"PresDpPctAccelerationOT", "%", "share of the x-side pressure drop taken by the acceleration"},
    {"PresDpPctBuoyancyOT", "%", "share of the x-side pressure drop taken by the buoyancy (stack effect)"},
    {"PresDpPctInNozTS", "%", "share of the tube-side pressure drop taken by the inlet nozzle"},
    {"PresDpPctInHdTS", "%", "share of the tube-side pressure drop taken by the inlet header"},
    {"PresDpPctThruTubesTS", "%", "share of the tube-side pressure drop taken by the tubes"},
    {"PresDpPctAcrossPassesTS", "%", "share of the tube-side pressure drop taken by the pass turns"},
    {"PresDpPctOutHdTS", "%", "share of the tube-side pressure drop taken by the outlet header"},
    {"PresDpPctOutNozTS", "%", "share of the tube-side pressure drop taken by the outlet nozzle"},
    {"DPratioTS", "-", "tube-side pressure drop over the allowed one"},
    {"DPratioOT", "-", "x-side pressure drop over the allowed one"},
    {"PresDpEntryTubeTS", "Pa", "tube-side pressure drop across the tube entries"},
    {"PresDpAlongTubeTS", "Pa", "tube-side pressure drop across the tube lengths"},
    {"PresDpExitTubeTS", "Pa", "tube-side pressure drop across the tube exits"},
    {"PresLossInNozTS", "Pa", "tube-side pressure loss (friction) in the inlet nozzle"},
    {"PresLossInHdTS", "Pa", "tube-side pressure loss (friction) in the inlet header"},
    {"PresLossEntryTubeTS", "Pa", "tube-side pressure loss (friction) in the tube entries"},
    {"PresLossAlongTubeTS", "Pa", "tube-side pressure loss (friction) in the tube lengths"},
    {"PresLossExitTubeTS", "Pa", "tube-side pressure loss (friction) in the tube exits"},
    {"PresLossAcrossPassesTS", "Pa", "tube-side pressure loss (friction) in the pass turns"},
    {"PresLossOutHdTS", "Pa", "tube-side pressure loss (friction) in the outlet header"},
    {"PresLossOutNozTS", "Pa", "tube-side pressure loss (friction) in the outlet nozzle"},
    {"PresLossCalcTS", "Pa", "calculated tube-side pressure loss (friction part of the drop)"},
    {"PresDpPctEntryTubeTS", "%", "share of the tube-side pressure drop taken by the tube entries"},
    {"PresDpPctAlongTubeTS", "%", "share of the tube-side pressure drop taken by the tube lengths"},
    {"PresDpPctExitTubeTS", "%", "share of the tube-side pressure drop taken by the tube exits"},
    {"PressDropFrictionTS", "Pa", "tube-side pressure drop by friction"},
    {"PressDropMomentumChgTS", "Pa", "tube-side pressure change by momentum"},
    {"PressDropGravityTS", "Pa", "tube-side pressure change by gravity"},
    {"DensLiqInTS", "kg/m3", "tube-side liquid density, inlet"},
    {"DensLiqOutTS", "kg/m3", "tube-side liquid density, outlet"},
    {"ViscLiqInTS", "Pa s", "tube-side liquid viscosity, inlet"},
    {"ViscLiqOutTS", "Pa s", "tube-side liquid viscosity, outlet"},
    {"SpHtLiqInTS", "J/(kg K)", "tube-side liquid specific heat, inlet"},
    {"SpHtLiqOutTS", "J/(kg K)", "tube-side liquid specific heat, outlet"},
    {"ThCoLiqInTS", "W/(m K)", "tube-side liquid thermal conductivity, inlet"},
    {"ThCoLiqOutTS", "W/(m K)", "tube-side liquid thermal conductivity, outlet"},
    {"DensVapInTS", "kg/m3", "tube-side vapour density, inlet"},
    {"DensVapOutTS", "kg/m3", "tube-side vapour density, outlet"},
    {"DensVapInOT", "kg/m3", "x-side vapour density, inlet"},
    {"DensVapOutOT", "kg/m3", "x-side vapour density, outlet"},
    {"ViscVapInTS", "Pa s", "tube-side vapour viscosity, inlet"},
    {"ViscVapOutTS", "Pa s", "tube-side vapour viscosity, outlet"},
    {"ViscVapInOT", "Pa s", "x-side vapour viscosity, inlet"},
    {"ViscVapOutOT", "Pa s", "x-side vapour viscosity, outlet"},
    {"SpHtVapInTS", "J/(kg K)", "tube-side vapour specific heat, inlet"},
    {"SpHtVapOutTS", "J/(kg K)", "tube-side vapour specific heat, outlet"},
    {"SpHtVapInOT", "J/(kg K)", "x-side vapour specific heat, inlet"},
    {"SpHtVapOutOT", "J/(kg K)", "x-side vapour specific heat, outlet"},
    {"ThCoVapInTS", "W/(m K)", "tube-side vapour thermal conductivity, inlet"},
    {"ThCoVapOutTS", "W/(m K)", "tube-side vapour thermal conductivity, outlet"},
    {"ThCoVapInOT", "W/(m K)", "x-side vapour thermal conductivity, inlet"},
    {"ThCoVapOutOT", "W/(m K)", "x-side vapour thermal conductivity, outlet"},
    {"LatHtInTS", "J/kg", "tube-side latent heat, inlet"},
    {"LatHtOutTS", "J/kg", "tube-side latent heat, outlet"},
    {"DIAReynNumVapInTS", "-", "tube-side vapour Reynolds number on the diameter, inlet"},
    {"DIAReynNumVapOutTS", "-", "tube-side vapour Reynolds number on the diameter, outlet"},
    {"DIAReynNumLiqInTS", "-", "tube-side liquid Reynolds number on the diameter, inlet"},
    {"DIAReynNumLiqOutTS", "-", "tube-side liquid Reynolds number on the diameter, outlet"},
    {"PranNumVapInTS", "-", "tube-side vapour Prandtl number, inlet"},
    {"PranNumVapOutTS", "-", "tube-side vapour Prandtl number, outlet"},
    {"PranNumLiqInTS", "-", "tube-side liquid Prandtl number, inlet"},
    {"PranNumLiqOutTS", "-", "tube-side liquid Prandtl number, outlet"},
    {"DIAReynNumVapInOT", "-", "x-side vapour Reynolds number on the diameter, inlet"},
    {"DIAReynNumVapOutOT", "-", "x-side vapour Reynolds number on the diameter, outlet"},
    {"PranNumVapInOT", "-", "x-side vapour Prandtl number, inlet"},
    {"PranNumVapOutOT", "-", "x-side vapour Prandtl number, outlet"},
    {"HYDReynNumVapInTS", "-", "tube-side vapour Reynolds number on the hydraulic diameter, inlet"},
    {"HYDReynNumVapOutTS", "-", "tube-side vapour Reynolds number on the hydraulic diameter, outlet"},
    {"HYDReynNumLiqInTS", "-", "tube-side liquid Reynolds number on the hydraulic diameter, inlet"},
    {"HYDReynNumLiqOutTS", "-", "tube-side liquid Reynolds number on the hydraulic diameter, outlet"},
    {"HYDReynNumVapInOT", "-", "x-side vapour Reynolds number on the hydraulic diameter, inlet"},
    {"HYDReynNumVapOutOT", "-", "x-side vapour Reynolds number on the hydraulic diameter, outlet"},
    {"MolWtVapInTS", "kg/kmol", "tube-side vapour molecular weight, inlet"},
    {"MolWtVapOutTS", "kg/kmol", "tube-side vapour molecular weight, outlet"},
    {"1stTubeOD", "m", "tube outside diameter of the first tube type"},
    {"TubeOD", "m", "tube outside diameter (first tube type)"},
    {"1stTubeID", "m", "tube inside diameter of the first tube type"},
    {"1stFinRootDiam", "m", "fin root diameter of the first tube type"},
    {"1stFinTipDiam", "m", "fin tip diameter of the first tube type"},
    {"FinOD", "m", "fin tip diameter (first tube type)"},
    {"2ndFinTipDiam", "m", "fin tip diameter of the second tube type"},
    {"TubeLngEff", "m", "effective tube length"},
    {"1stFinThk", "m", "fin thickness of the first tube type"},
    {"FinThk", "m", "fin thickness (first tube type)"},
    {"2ndFinThk", "m", "fin thickness of the second tube type"},
    {"TubePitFR", "m", "tube pitch across the flow (transverse)"},
    {"1stFinFrequency", "1/m", "fin frequency (fins a metre) of the first tube type"},
    {"2ndFinFrequency", "1/m", "fin frequency (fins a metre) of the second tube type"},
    {"TubePitRD", "m", "tube pitch along the flow (row pitch)"},
    {"1stFinSurfEff", "-", "fin surface efficiency of the first tube type"},
    {"2ndFinSurfEff", "-", "fin surface efficiency of the second tube type"},
    {"TubeMtlThCo", "W/(m K)", "thermal conductivity of the tube material"},
    {"1stFinCond", "W/(m K)", "fin thermal conductivity of the first tube type"},
    {"2ndFinCond", "W/(m K)", "fin thermal conductivity of the second tube type"},
    {"TubeLngAct", "m", "actual tube length"},
    {"3rdFinSurfEff", "-", "fin surface efficiency of the third tube type"},
    {"4thFinSurfEff", "-", "fin surface efficiency of the fourth tube type"},
    {"1stFinHeight", "m", "fin height of the first tube type"},
    {"2ndFinHeight", "m", "fin height of the second tube type"},
    {"2ndFinRootDiam", "m", "fin root diameter of the second tube type"},
    {"3rdFinRootDiam", "m", "fin root diameter of the third tube type"},
    {"3rdFinTipDiam", "m", "fin tip diameter of the third tube type"},
    {"4thFinTipDiam", "m", "fin tip diameter of the fourth tube type"},
    {"3rdFinThk", "m", "fin thickness of the third tube type"},
    {"4thFinThk", "m", "fin thickness of the fourth tube type"},
    {"3rdFinFrequency", "1/m", "fin frequency (fins a metre) of the third tube type"},
    {"4thFinFrequency", "1/m", "fin frequency (fins a metre) of the fourth tube type"},
    {"3rdFinCond", "W/(m K)", "fin thermal conductivity of the third tube type"},
    {"4thFinCond", "W/(m K)", "fin thermal conductivity of the fourth tube type"},
    {"4thFinRootDiam", "m", "fin root diameter of the fourth tube type"},
    {"AngTubeLayout", "deg", "tube layout angle"},
    {"3rdFinHeight", "m", "fin height of the third tube type"},
    {"4thFinHeight", "m", "fin height of the fourth tube type"},
    {"EffectivenessOfSurface", "-", "surface effectiveness (weighted fin efficiency)"},
    {"NumTubeTypes", "count", "tube types in the bundle"},
    {"NumCircuits", "count", "tube-side circuits"},
    {"FlowOrientation", "code", "flow orientation code"},
    {"AngTubeIncl", "deg", "tube inclination"},
    {"HeaderDepthInlet", "m", "inlet header depth"},
    {"UnitHeight", "m", "unit height"},
    {"UnitLength", "m", "unit length"},
    {"UnitWidth", "m", "unit width"},
    {"NozIDInlet", "m", "inlet nozzle inside diameter"},
    {"NozIDOutlet", "m", "outlet nozzle inside diameter"},
    {"HeaderDepthOther", "m", "other header depth"},
    {"BayWidth", "m", "bay width"},
    {"1stTubeHydDia", "m", "hydraulic diameter of the first tube type"},
    {"2ndTubeHydDia", "m", "hydraulic diameter of the second tube type"},
    {"3rdTubeHydDia", "m", "hydraulic diameter of the third tube type"},
    {"4thTubeHydDia", "m", "hydraulic diameter of the fourth tube type"},
    {"BundleNum", "count", "bundles per bay; same slot as BundlePar"},
    {"BundlePar", "count", "bundles per bay"},
    {"BayPar", "count", "bays per unit"},
    {"BayPerUnit", "count", "bays per unit; same slot as BayPar"},
    {"FansPerBay", "count", "fans per bay"},
    {"NumInletNoz", "count", "inlet nozzles"},
    {"NumOutletNoz", "count", "outlet nozzles"},
    {"TubePassesPerBundle", "count", "tube passes per bundle"},
    {"TubesPerBundle", "count", "tubes per bundle"},
    {"TubeRowsDpPerBundle", "count", "tube rows deep per bundle; same slot as TubeRowsDpPerUnit"},
    {"TubeRowsDpPerUnit", "count", "tube rows deep"},
    {"NumFans", "count", "fans of the unit"},
    {"DraftType", "code", "draught type code (forced, induced)"},
    {"HeaderType", "code", "header type code; same slot as HeaderTypeInlet and HeaderTypeOther"},
    {"HeaderTypeInlet", "code", "inlet header type code"},
    {"HeaderTypeOther", "code", "other (return/outlet) header type code"},
    {"1stFinType", "code", "fin type code of the first tube type"},
    {"FinType", "code", "fin type code of the first tube type"},
    {"2ndFinType", "code", "fin type code of the second tube type"},
    {"3rdFinType", "code", "fin type code of the third tube type"},
    {"4thFinType", "code", "fin type code of the fourth tube type"},
    {"FanDriveType", "code", "fan drive type code"},
    {"FanPitchCntr", "code", "fan pitch control code"},
    {"CntrLouver", "code", "louver control code"},
    {"SteamCoil", "code", "steam coil code"},
    {"FrameType", "code", "frame type code"},
    {"LouverType", "code", "louver type code"},
    {"TubeShape", "code", "tube shape code"},
    {"BundleType", "code", "bundle type code"},
    {"RowsPerPass", "count", "tube rows per pass"},
    {"MaxTubesPerRowPerPass", "count", "largest number of tubes of a row in a pass"},
    {"TubesPerRowPerBundle", "count", "tubes per row per bundle"},
    {"ProgramMode", "code", "program mode of the run (code)"},
    {"GroundClearance", "m", "ground clearance under the unit"},
    {"DistBundToExchExit", "m", "distance from bundle to unit exit"},
    {"FanDiam", "m", "fan diameter"},
    {"FanDriveEfficiency", "%", "fan drive efficiency"},
    {"FanEfficiency", "%", "fan static efficiency"},
    {"FanSpeedLow", "1/min", "fan speed, first estimate of the rating of given fans (tip-speed constant 0.00863: the higher speed of the two)"},
    {"FanSpeedHigh", "1/min", "fan speed, second estimate of the rating of given fans (tip-speed constant 0.03822: the lower speed of the two)"},
    {"FanSpeedActual", "1/min", "fan speed"},
    {"AirPerFanAct", "m3/s", "x-side volume flow through one fan at fan conditions"},
    {"VelFaceAct", "m/s", "face velocity at actual conditions; same slot as VelOTFace"},
    {"VelOTFace", "m/s", "face velocity at actual conditions"},
    {"SoundLevLowPerFan", "dB(A)", "sound power level of one fan re 1e-12 W, first estimate (with FanSpeedLow)"},
    {"SoundLevHighPerFan", "dB(A)", "sound power level of one fan re 1e-12 W, second estimate (with FanSpeedHigh)"},
    {"DesignTempSummer", "K", "summer design x-side inlet temperature for the fans"},
    {"SoundLevLowPerUnit", "dB(A)", "sound power level of the unit (all fans) re 1e-12 W, first estimate"},
    {"SoundLevHighPerUnit", "dB(A)", "sound power level of the unit (all fans) re 1e-12 W, second estimate"},
    {"DesignTempWinter", "K", "winter design x-side inlet temperature for the fans; same slot as TempAmbientMn"},
    {"TempAmbientMn", "K", "winter design x-side inlet temperature for the fans"},
    {"BrakePowerSummer", "W", "fan shaft power of ONE fan at the summer design temperature (per fan: times NumFans for the unit)"},
    {"SoundLevLowFrmFan", "dB(A)", "sound pressure level 1 m from the fan re 2e-5 Pa, first estimate"},
    {"SoundLevHighFrmFan", "dB(A)", "sound pressure level 1 m from the fan re 2e-5 Pa, second estimate"},
    {"BrakePowerWinter", "W", "fan shaft power of ONE fan at the winter design temperature (per fan)"},
    {"SoundLevLowFrmBund", "dB(A)", "sound pressure level 0.3 m from the bundle re 2e-5 Pa, first estimate"},
    {"SoundLevHighFrmBund", "dB(A)", "sound pressure level 0.3 m from the bundle re 2e-5 Pa, second estimate"},
    {"PlenumDepth", "m", "plenum depth"},
    {"VelFaceStd", "m/s", "face velocity at standard conditions"},
    {"AirPerFanStd", "m3/s", "x-side volume flow through one fan at standard conditions"},
    {"FanCoverage", "%", "swept area of the fans over the bundle face area of a bay"},
    {"StdDensity", "kg/m3", "density of the standard x-side state"},
    {"StdPres", "Pa", "pressure of the standard x-side state"},
    {"StdTemp", "K", "temperature of the standard x-side state"},
    {"Altitude", "m", "site altitude"},
    {"DensAtFan", "kg/m3", "x-side density at the fan"},
    {"PresAtFan", "Pa", "x-side pressure at the fan"},
    {"TempFan", "K", "x-side temperature at the fan"},
    {"MassVelOT", "kg/(s m2)", "x-side mass velocity in the bundle"},
    {"FinEfficiency", "-", "fin efficiency"},
    {"BrakePowerTotal", "W", "winter shaft power of one fan times the number of fans (not the summer power; 0 for induced draught)"},
    {"FanBladePitch", "deg", "fan blade pitch angle"},
    {"FanHubDiam", "m", "fan hub diameter"},
    {"FanRPM", "1/min", "fan speed"},
    {"SoundLevPressureFrmFan", "dB(A)", "sound pressure level from the selected fans re 2e-5 Pa"},
    {"SoundLevPowerPerFan", "dB(A)", "sound power level of one selected fan re 1e-12 W"},
    {"FanTipSpd", "m/s", "fan tip speed"},
    {"NumBlades", "count", "number of fan blades"},
    {"SoundLevPowerPerUnit", "dB(A)", "sound power level of the unit with the selected fans re 1e-12 W"},
    {"SoundLevPressureFrmBund", "dB(A)", "sound pressure level from the bundle with the selected fans re 2e-5 Pa"},
    {"FanVendor", "code", "fan vendor code"},
    {"WtInletHeader", "kg", "inlet header weight"},
    {"WtOtherHeader", "kg", "other header weight"},
    {"WtInletNoz", "kg", "inlet nozzle weight"},
    {"WtOutletNoz", "kg", "outlet nozzle weight"},
    {"WtTubeFin", "kg", "weight of tubes and fins"},
    {"WtFrameSupt", "kg", "weight of frame and supports"},
    {"WtBundleEmpty", "kg", "bundle weight, empty"},
    {"WtBundleFull", "kg", "bundle weight, full of the tube-side fluid"},
    {"WtUnitEmpty", "kg", "unit weight, empty"},
    {"WtUnitFull", "kg", "unit weight, full of the tube-side fluid"},
    {"CostEquipment", "currency", "equipment price from the cost databanks (not sent without them)"},
    {"CostLabor", "currency", "labour cost from the cost databanks"},
    {"CostTubeMaterial", "currency", "tube material cost from the cost databanks"},
    {"CostMaterial", "currency", "material cost from the cost databanks"},
    {"NozODInlet", "m", "inlet nozzle outside diameter"},
    {"NozODOutlet", "m", "outlet nozzle outside diameter"},
    {"NozFlangeTksInlet", "m", "inlet nozzle flange thickness"},
    {"NozFlangeTksOutlet", "m", "outlet nozzle flange thickness"},
    {"NozFlangeDiamInlet", "m", "inlet nozzle flange diameter"},
    {"NozFlangeDiamOutlet", "m", "outlet nozzle flange diameter"},
    {"NozOrientationInlet", "code", "inlet nozzle orientation code"},
    {"NozOrientationOutlet", "code", "outlet nozzle orientation code"},
    {"HeaderTksInletLong", "m", "inlet header wall thickness, long side"},
    {"HeaderTksInletShrt", "m", "inlet header wall thickness, short side"},
    {"TubesheetTksInlet", "m", "inlet tubesheet thickness"},
    {"TubesheetTksOther", "m", "other tubesheet thickness"},
    {"HeaderTksOtherLong", "m", "other header wall thickness, long side"},
    {"HeaderTksOtherShrt", "m", "other header wall thickness, short side"},
    {"HeaderCoverTksInlet", "m", "header cover plate thickness; same slot as HeaderCoverTksOther"},
    {"HeaderCoverTksOther", "m", "header cover plate thickness"},
    {"TubesheetTksTotal", "m", "tubesheet thickness, total"},
    {"TubeSupportNum", "count", "tube supports"},
    {"TubeSupportWidth", "m", "tube support width"},
    {"VolInletheader", "m3", "inlet header volume"},
    {"VolOtherheader", "m3", "other header volume"},
    {"VolTubes", "m3", "tube volume"},
    {"VolBundle", "m3", "bundle volume (tube side)"},
    {"VolUnit", "m3", "unit volume (tube side)"},
    {"VolInletNoz", "m3", "inlet nozzle volume"},
    {"VolOutletNoz", "m3", "outlet nozzle volume"},
    {"CostOperating", "currency", "operating cost of the fans over the period of operation at the power price"},
    {"CostOperatingandEquipment", "currency", "operating cost plus equipment cost; equals CostOperating when no cost databanks give equipment prices"},
    {"CostPowerperKwhr", "currency/kWh", "power price used for the operating cost, per kWh"},
    {"PeriodofOperation", "h", "period of operation used for the operating cost"},
    {"CostFans", "currency", "price of the fans from the cost databanks"},
    {"arPresDpInNozTS", "Pa", "tube-side pressure drop across the inlet nozzle (one element)"},
    {"arPresDpInHdTS", "Pa", "tube-side pressure drop across the inlet header (one element)"},
    {"arPresDpOutHdTS", "Pa", "tube-side pressure drop across the outlet header (one element)"},
    {"arPresDpOutNozTS", "Pa", "tube-side pressure drop across the outlet nozzle (one element)"},
    {"TubeMtl", "text", "tube material name"},
    {"1stFinMat", "text", "fin material name of the first tube type"},
    {"FinMtl", "text", "fin material name of the first tube type"},
    {"2ndFinMat", "text", "fin material name of the second tube type"},
    {"3rdFinMat", "text", "fin material name of the third tube type"},
    {"4thFinMat", "text", "fin material name of the fourth tube type"},
    {"HeaderMtl", "text", "header material name"},
    {"HeaderMtlInlet", "text", "inlet header material name"},
    {"HeaderMtlOther", "text", "other header material name"},
    {"arPresDpInTubeTS", "Pa", "tube-side pressure drop at the tube entries, by pass"},
    {"arPresDpAlongTubeTS", "Pa", "tube-side pressure drop along the tubes, by pass"},
    {"arPresDpExitTubeTS", "Pa", "tube-side pressure drop at the tube exits, by pass"},
    {"arPresDpAcrossPassTS", "Pa", "tube-side pressure drop across the pass turn, by pass"},
    {"arTubeLen", "m", "tube length of each design candidate"},
    {"arAreaAct", "m2", "surface of each design candidate"},
    {"arPrDrTube", "Pa", "tube-side pressure drop of each design candidate"},
    {"arDpRatioTS", "-", "tube-side pressure drop over the allowed one, each design candidate"},
    {"arPrDrShell", "Pa", "x-side pressure drop of each design candidate (of an A- or V-frame: the fan's part)"},
    {"arDpRatioOT", "-", "x-side pressure drop over the allowed one, each design candidate (of an A- or V-frame: the fan's part)"},
    {"arTotPrice", "currency", "price of each design candidate (cost databanks)"},
    {"arTotPower", "W", "fan power of each design candidate"},
    {"arCoCost", "currency", "operating cost of each design candidate"},
    {"arAirFlow", "kg/s", "x-side flow of each design candidate"},
    {"arAirTempOut", "K", "x-side outlet temperature of each design candidate"},
    {"arAirVelFace", "m/s", "face velocity of each design candidate"},
    {"arAreaCalc", "m2", "surface required by each design candidate"},
    {"arAreaRatio", "-", "surface over required surface, each design candidate"},
    {"arTubesInBundle", "count", "tubes per bundle of each design candidate"},
    {"arRowsDeep", "count", "tube rows of each design candidate"},
    {"arTubePass", "count", "tube passes of each design candidate"},
    {"arBayP", "count", "bays of each design candidate"},
    {"arBundlP", "count", "bundles per bay of each design candidate"},
    {"arTwTubePass", "count", "pass of each tube wall temperature group"},
    {"arTwTubeRow", "count", "row of each group"},
    {"arTwTubeGrp", "count", "tube group of each group"},
    {"arTwTubeMeanMetalTemp", "K", "mean metal temperature of each group"},
    {"arTwTSFoulTempMax", "K", "largest tube-side fouling surface temperature"},
    {"arTwTSFoulTempMin", "K", "smallest tube-side fouling surface temperature"},
    {"arTwTSTubeTempMax", "K", "largest inner tube wall temperature"},
    {"arTwTSTubeTempMin", "K", "smallest inner tube wall temperature"},
    {"arTwOTBaseTubeTempMax", "K", "largest fin root (outer tube) temperature"},
    {"arTwOTBaseTubeTempMin", "K", "smallest fin root (outer tube) temperature"},
    {"arTwOTFinTipTempMax", "K", "largest fin tip temperature"},
    {"arTwOTFinTipTempMin", "K", "smallest fin tip temperature"},
    {"arTwOTFinTipFoulTempMax", "K", "largest fouled fin tip temperature"},
    {"arTwOTFinTipFoulTempMin", "K", "smallest fouled fin tip temperature"},
    {"arPassNoTS", "count", "pass of each tube-side step point"},
    {"arRowNoTS", "count", "row of each tube-side step point"},
    {"arVapFracTS", "-", "tube-side vapour fraction at each step point"},
    {"arDistAlongExchTS", "m", "distance along the tube of each tube-side step point"},
    {"arPressureTS", "Pa", "tube-side pressure at each step point"},
    {"arTempTS", "K", "tube-side temperature at each step point"},
    {"arTempMetalTS", "K", "tube wall temperature at each step point"},
    {"arHeatTransCoefTS", "W/(m2 K)", "tube-side heat transfer coefficient at each step point, on the bare outside tube surface"},
    {"arFoulResTS", "m2 K/W", "tube-side fouling resistance at each step point, on the bare outside tube surface"},
    {"arCondCoefTS", "W/(m2 K)", "tube-side condensing coefficient at each step point"},
    {"arConvCoefTS", "W/(m2 K)", "tube-side convective coefficient at each step point"},
    {"arNuclCoefTS", "W/(m2 K)", "tube-side nucleate boiling coefficient at each step point"},
    {"arHeatFluxTS", "W/m2", "heat flux at each tube-side step point"},
    {"arHtLdTS", "W", "heat load of each tube-side step"},
    {"arFlowRateVapTS", "kg/s", "tube-side vapour flow at each step point"},
    {"arFlowRateLiqTS", "kg/s", "tube-side liquid flow at each step point"},
    {"arPassNoOT", "count", "pass of each x-side element"},
    {"arRowNoOT", "count", "row of each x-side element"},
    {"arOvrlCoefOT", "W/(m2 K)", "overall coefficient of each x-side element, on the bare outside tube surface"},
    {"arDistAlongExchOT", "m", "distance along the tube of each x-side element"},
    {"arPresDropOT", "Pa", "x-side pressure drop of each element"},
    {"arFlRaLiqMovedOT", "kg/s", "x-side liquid (condensate) flow of each element"},
    {"arTempInOT", "K", "x-side inlet temperature of each element"},
    {"arTempOutOT", "K", "x-side outlet temperature of each element"},
    {"arFoulResOT", "m2 K/W", "x-side fouling resistance of each element, on the bare outside tube surface"},
    {"arFinTipTempOT", "K", "fin tip temperature of each element"},
    {"arFinRootTempOT", "K", "fin root temperature of each element"},
    {"arHeatTransCoefOT", "W/(m2 K)", "x-side coefficient of each element, on the bare outside tube surface"},
    {"arFlRaVapOT", "kg/s", "x-side vapour flow of each element"},
    {"arHumidityRatioOT", "kg/kg", "x-side humidity ratio of each element"},
    {"arTempDewPtOT", "K", "x-side dew point of each element"},
    {"arPassNoTSP", "count", "pass of each tube-side pressure point"},
    {"arRowNoTSP", "count", "row of each tube-side pressure point"},
    {"arDistAlongExchTSP", "m", "distance along the tube of each pressure point"},
    {"arPresDropFrictTSP", "Pa", "tube-side friction pressure drop at each pressure point"},
    {"arPresDropMomTSP", "Pa", "tube-side momentum pressure change at each pressure point"},
    {"arPresDropGravityTSP", "Pa", "tube-side gravity pressure change at each pressure point"},
    {"arXFlowTSP", "-", "flow-pattern map X coordinate at each pressure point"},
    {"arYFlowTSP", "-", "flow-pattern map Y coordinate at each pressure point"},
    {"arPresDropTotalTSP", "Pa", "tube-side total pressure drop at each pressure point"},
    {"arFlowPatternTSP", "code", "flow pattern code at each pressure point"},
    {"arFlowRegimeTSP", "code", "flow regime code at each pressure point"},
    {"arTempPropTS", "K", "temperature of each point of the tube-side property profile"},
    {"arPressurePropTS", "Pa", "pressure of each tube-side profile point"},
    {"arQualityTS", "-", "vapour quality of each tube-side profile point"},
    {"arDensLiqTS", "kg/m3", "liquid density of each tube-side profile point"},
    {"arSpecHtLiqTS", "J/(kg K)", "liquid specific heat of each tube-side profile point"},
    {"arThermCondLiqTS", "W/(m K)", "liquid thermal conductivity of each tube-side profile point"},
    {"arViscBulkLiqTS", "Pa s", "liquid viscosity of each tube-side profile point"},
    {"arSurfTensLiqTS", "N/m", "surface tension of each tube-side profile point"},
    {"arLatentHeatTS", "J/kg", "latent heat of each tube-side profile point"},
    {"arDensVapTS", "kg/m3", "vapour density of each tube-side profile point"},
    {"arSpecHtVapTS", "J/(kg K)", "vapour specific heat of each tube-side profile point"},
    {"arThermCondVapTS", "W/(m K)", "vapour thermal conductivity of each tube-side profile point"},
    {"arViscBulkVapTS", "Pa s", "vapour viscosity of each tube-side profile point"},
    {"arTempPropOT", "K", "temperature of each point of the x-side property profile"},
    {"arPressurePropOT", "Pa", "pressure of each x-side profile point"},
    {"arQualityOT", "-", "vapour quality of each x-side profile point"},
    {"arDensVapOT", "kg/m3", "vapour density of each x-side profile point"},
    {"arSpecHtVapOT", "J/(kg K)", "vapour specific heat of each x-side profile point"},
    {"arThermCondVapOT", "W/(m K)", "vapour thermal conductivity of each x-side profile point"},
    {"arViscBulkVapOT", "Pa s", "vapour viscosity of each x-side profile point"},
    {"arDensLiqOT", "kg/m3", "liquid density of each x-side profile point"},
    {"arSpecHtLiqOT", "J/(kg K)", "liquid specific heat of each x-side profile point"},
    {"arThermCondLiqOT", "W/(m K)", "liquid thermal conductivity of each x-side profile point"},
    {"arViscBulkLiqOT", "Pa s", "liquid viscosity of each x-side profile point"},
    {"arLastTubeNum", "count", "last tube number of each pass layout pair"},
    {"arPassNum", "count", "pass number of each pass layout pair"},
    {"arKovelMsgs", "code", "message categories of the run (a category flag per message range)"},
    {"arTubinsPartRes", "text", "part numbers of the selected tube inserts, per insert"},
    {"arTubinsCalcDp", "Pa", "tube-side pressure drop with each insert"},
    {"arTubinsStartPassRes", "count", "first pass of each insert"},
    {"arTubinsEndPassRes", "count", "last pass of each insert"},
    {"arTubinsCalcHTC", "W/(m2 K)", "tube-side coefficient with each insert"},
    {"arTubinsNoTubes", "count", "tubes with each insert"},
    {"FracMoleStreamTS", "-", "tube-side mole fractions of the stream, per component (element 1 the total)"},
    {"FracMoleStreamOT", "-", "x-side mole fractions of the stream, per component (element 1 the total)"},
    {"FracMoleLiqInTS", "-", "tube-side liquid mole fractions at the inlet"},
    {"FracMoleLiqInOT", "-", "x-side liquid mole fractions at the inlet"},
    {"FracMoleVapInTS", "-", "tube-side vapour mole fractions at the inlet"},
    {"FracMoleVapInOT", "-", "x-side vapour mole fractions at the inlet"},
    {"FracMoleLiq2InTS", "-", "tube-side second-liquid mole fractions at the inlet"},
    {"FracMoleLiq2InOT", "-", "x-side second-liquid mole fractions at the inlet"},
    {"FracMassStreamTS", "-", "tube-side mass fractions of the stream"},
    {"FracMassStreamOT", "-", "x-side mass fractions of the stream"},
    {"FracMassLiqInTS", "-", "tube-side liquid mass fractions at the inlet"},
    {"FracMassLiqInOT", "-", "x-side liquid mass fractions at the inlet"},
    {"FracMassVapInTS", "-", "tube-side vapour mass fractions at the inlet"},
    {"FracMassVapInOT", "-", "x-side vapour mass fractions at the inlet"},
    {"FracMassLiq2InTS", "-", "tube-side second-liquid mass fractions at the inlet"},
    {"FracMassLiq2InOT", "-", "x-side second-liquid mass fractions at the inlet"},
    {"FlowMassStreamTS", "kg/s", "tube-side component mass flows of the stream (written from the inlet, then the outlet flows: the outlet value stands)"},
    {"FlowMassStreamOT", "kg/s", "x-side component mass flows of the stream (written from the inlet, then the outlet flows: the outlet value stands)"},
    {"FlowMassLiqInTS", "kg/s", "tube-side liquid component mass flows at the inlet"},
    {"FlowMassLiqInOT", "kg/s", "x-side liquid component mass flows at the inlet"},
    {"FlowMassVapInTS", "kg/s", "tube-side vapour component mass flows at the inlet"},
    {"FlowMassVapInOT", "kg/s", "x-side vapour component mass flows at the inlet"},
    {"FlowMassLiq2InTS", "kg/s", "tube-side second-liquid component mass flows at the inlet"},
    {"FlowMassLiq2InOT", "kg/s", "x-side second-liquid component mass flows at the inlet"},
    {"FracMoleLiqOutTS", "-", "tube-side liquid mole fractions at the outlet"},
    {"FracMoleLiqOutOT", "-", "x-side liquid mole fractions at the outlet"},
    {"FracMoleVapOutTS", "-", "tube-side vapour mole fractions at the outlet"},
    {"FracMoleVapOutOT", "-", "x-side vapour mole fractions at the outlet"},
    {"FracMoleLiq2OutTS", "-", "tube-side second-liquid mole fractions at the outlet"},
    {"FracMoleLiq2OutOT", "-", "x-side second-liquid mole fractions at the outlet"},
    {"FracMassLiqOutTS", "-", "tube-side liquid mass fractions at the outlet"},
    {"FracMassLiqOutOT", "-", "x-side liquid mass fractions at the outlet"},
    {"FracMassVapOutTS", "-", "tube-side vapour mass fractions at the outlet"},
    {"FracMassVapOutOT", "-", "x-side vapour mass fractions at the outlet"},
    {"FracMassLiq2OutTS", "-", "tube-side second-liquid mass fractions at the outlet"},
    {"FracMassLiq2OutOT", "-", "x-side second-liquid mass fractions at the outlet"},
    {"FlowMassLiqOutTS", "kg/s", "tube-side liquid component mass flows at the outlet"},
    {"FlowMassLiqOutOT", "kg/s", "x-side liquid component mass flows at the outlet"},
    {"FlowMassVapOutTS", "kg/s", "tube-side vapour component mass flows at the outlet"},
    {"FlowMassVapOutOT", "kg/s", "x-side vapour component mass flows at the outlet"},
    {"FlowMassLiq2OutTS", "kg/s", "tube-side second-liquid component mass flows at the outlet"},
    {"FlowMassLiq2OutOT", "kg/s", "x-side second-liquid component mass flows at the outlet"},
};

// Looks a note up by exact, case-sensitive comparison, unlike holds(), which ignores case:
// "TempInTS" is found, "tempints" is not. The pointer leads into the constant table, so it stays
// valid for the whole run and nobody has to free it. The callers must be ready for a null pointer.
const Note* find_note(std::string_view name) {
    // A plain scan from the top. The table follows subject rather than the alphabet, so a binary
    // search would not work on it. If a name were noted twice, the first entry would win and the
    // second would never be shown.
    for (const Note& n : NOTES)
        if (n.name == name) return &n;
    // Null tells "no note" apart from a note whose unit is "-", which is a real entry meaning
    // dimensionless. Each caller turns it into its own answer: "?" in the reference, an empty view
    // from the unit lookup, or a line in the list of names without notes.
    return nullptr;
}

// What fills a name: every scalar is written by the output phase's final-results writer
// (core/reports) from the subsystem named here; the arrays come from their own tables.
std::string_view filled_by(const ResultBinding& r) {
    // The source is settled before the index is looked at, because only results of the block
    // source are sorted by their place further down. The other sources return at once, whatever
    // their index is. There is no default label, so a compiler that warns about unhandled
    // enumerators can point here when a ResultSource is added; without a case of its own, such a
    // value would drop through to the index tests and get a label from them.
    switch (r.source) {
        // The returned text lands in the FILLED BY column and is a literal, so the view handed
        // back outlives both this call and the binding. The part in brackets is the source
        // directory, which has to be kept in step by hand when a subsystem moves.
        case ResultSource::material_name: return "materials (core/materials)";
        case ResultSource::pass_table: return "tube-pass map (core/geometry)";
        case ResultSource::message_categories: return "message store (core/run)";
        // Two sources share one answer: the part numbers and the other insert results are told
        // apart as sources, yet the reader is sent to the same subsystem for both.
        case ResultSource::insert_part_numbers:
        case ResultSource::insert_results: return "tube inserts (core/heat_transfer)";
        // Leaves the switch instead of returning, since for block results the source alone does
        // not name a subsystem; the index has to decide.
        case ResultSource::block: break;
    }
    // Splits the block in two. Indices below ten groups of FINAL_RESULT_SLOTS are looked up by
    // division, and the ones from there on by the start of known arrays. The factor 10 has to
    // equal the number of labels in BY_HUNDRED: a larger factor would let the division run past
    // the end of that array.
    if (r.index < 10 * FINAL_RESULT_SLOTS) {
        // The position in this list is the group number, so the order is fixed by the layout of
        // the slots and an entry cannot be inserted or moved for looks. An eleventh label would
        // not compile, while a list one short would leave the last group with an empty text. The
        // array is local, but the views in it refer to literals, so returning one of them by value
        // is sound.
        constexpr std::string_view BY_HUNDRED[10] = {
            "heat balance, flow areas (core/model, core/geometry)",
            "stream states (core/model, core/properties)",
            "bundle geometry (core/geometry)",
            "heat transfer (core/model)",
            "pressure drops (core/model, core/heat_transfer)",
            "property evaluation (core/properties)",
            "tube and fin geometry (core/geometry)",
            "unit layout (core/geometry)",
            "fans and noise (core/unitresults)",
            "weights, costs (core/unitresults)"};
        // Whole-number division drops the place within the group and keeps the group. If a group
        // had 100 slots, index 0 to 99 would give 0, the heat balance, and index 834 would give 8,
        // fans and noise. The test above keeps the quotient at 9 or less, and the index must not
        // be negative.
        return BY_HUNDRED[r.index / FINAL_RESULT_SLOTS];
    }
    // From here the groups differ in size, so each is bounded by the start of the first array of
    // the next one. The tests work as a ladder: they rely on the four arrays starting in rising
    // order, arTubeLen, arTwTubePass, arPassNoTS, arTempPropTS, and the first test that holds
    // wins. Reordering the lines would label early arrays with a later group. The result of
    // find_block_array is used without a test, so each name given to it here must be one it knows;
    // renaming one of these arrays means changing it here as well.
    if (r.index < find_block_array("arTubeLen")->start) return "pass pressure drops (core/model)";
    // The comparison is strict, so the boundary array belongs to the group it opens. An index
    // equal to the start of arTubeLen fails the test before and is caught here, as a design
    // candidate. Thanks to the line above there is no need to test the lower end again.
    if (r.index < find_block_array("arTwTubePass")->start) return "design candidates (core/driver)";
    // Reached only by indices at or past the start of arTwTubePass. To put a new group between two
    // of these, add a line at the matching place with the start of the group that follows it.
    if (r.index < find_block_array("arPassNoTS")->start) return "tube wall table (core/reports)";
    // Takes everything from arPassNoTS up to the element before arTempPropTS, whatever the arrays
    // in between are called; the test looks at places, not at names.
    if (r.index < find_block_array("arTempPropTS")->start) return "step march (core/model/march)";
    // The rest, with no upper limit. An array placed behind the profiles would also be called a
    // property profile until a further test is put in front of this line.
    return "property profiles (core/properties)";
}

// Writes the KIND column. Five forms can come out: "scalar", "text", "array[n]", "integer[n]" and
// "texts[n]", where n is the length in the binding. A script that reads the column should be ready
// for all five. The text is built anew on each call, since the length is part of it, which is why
// an owning string is returned here and not a view as in filled_by().
std::string kind_text(const ResultBinding& r) {
    // As in filled_by(), no default label, so a new ResultKind can be reported by the compiler. If
    // it were left without a case it would be printed as a real array.
    switch (r.kind) {
        case ResultKind::real_scalar: return "scalar";
        case ResultKind::text_scalar: return "text";
        // A single element of an array gets the array notation with a length of 1, and the length
        // in the binding is not consulted. It is kept apart from "scalar" because the reader meets
        // it as an array, even though it has one value.
        case ResultKind::array_element: return "array[1]";
        // Integers have a word of their own because the marker for elements that were not computed
        // differs: the preamble gives -32767 for integers and 1.0e-20 for reals, so a reader needs
        // the kind to know which one to test for.
        case ResultKind::integer_array: return "integer[" + std::to_string(r.length) + "]";
        case ResultKind::text_array: return "texts[" + std::to_string(r.length) + "]";
        // Breaks out to the return after the switch, which doubles as the ending that each path
        // through the function needs.
        case ResultKind::real_array: break;
    }
    // The real array form, such as "array[25]" for a binding with length 25. The composition rows
    // in rows() spell out the same form themselves, as they have no binding to pass in here; a
    // change of the notation has to be made in both places.
    return "array[" + std::to_string(r.length) + "]";
}

// Tells whether the pattern occurs anywhere in the name, ignoring case. The pattern is plain text:
// "*" or "." stand for themselves. For example "total" and "HtLdTotalTS" become "total" and
// "htldtotalts", the search finds it at position 4, and the answer is true. "total*" would match
// no name, as no name holds a star.
bool holds(std::string_view name, std::string_view pattern) {
    // Both sides go through the same lambda, so a pattern typed in capitals works as well as one
    // in small letters. Lowering only one side would make the match depend on how the user typed
    // it.
    auto lower = [](std::string_view s) {
        // Works on a copy, because a view gives no right to change the characters it refers to,
        // and those of a literal must not be written at all.
        std::string l(s);
        // The parameter is unsigned char on purpose. std::tolower is defined only for values that
        // fit an unsigned char, and for EOF; where plain char is signed, a byte above 127 in a
        // typed pattern would arrive as a negative number and the behaviour would be undefined.
        std::transform(l.begin(), l.end(), l.begin(), [](unsigned char ch) { return std::tolower(ch); });
        return l;
    };
    // An empty pattern matches everything. The search would say so too, since an empty text is
    // found at position 0, but testing it first saves two lowered copies a name when the whole
    // list is wanted.
    return pattern.empty() || lower(name).find(lower(pattern)) != std::string::npos;
}

// A line of the reference before its note is attached. Unit and meaning are left out on purpose:
// they are looked up by name when needed, so the two checks at the end can use the same rows to
// learn which names have no note.
struct Row {
    // Owned, not a view, because the name of a composition array is put together from a stem and a
    // side in rows() and exists nowhere else. A view of that local string would dangle as soon as
    // the loop went on.
    std::string name;
    std::string kind;
    // A view is enough here, since each value put in is a string literal, whether it comes from
    // filled_by() or from the composition loop. Text built at run time must not be stored in this
    // field unless its type is changed to an owning string.
    std::string_view filled_by;
};

// Every name in the order the engine writes them, each once.
std::vector<Row> rows() {
    // Filled in two passes, first the bindings and then the compositions, and never sorted
    // afterwards. The order of the printed reference is therefore the order of the source tables.
    std::vector<Row> all;
    // Remembers the names already taken. It is shared by both passes, so a composition array whose
    // name was already bound is not listed a second time. The vector keeps the order and the set
    // answers "seen before?"; the set alone would put the names in alphabetical order.
    std::set<std::string, std::less<>> seen;
    // A name may be bound more than once. The second member of the result of emplace is true only
    // when the name was new, so the first binding decides the kind and the subsystem shown, and
    // later ones for the same name are dropped without a word.
    for (const ResultBinding& r : RESULT_NAMES)
        if (seen.emplace(r.name).second) all.push_back({std::string(r.name), kind_text(r), filled_by(r)});
    // The side is the outer loop, so all tube-side arrays come first and the x-side ones follow,
    // rather than in pairs. The two suffixes are the same ones that end the names in the notes;
    // another side would need its own notes for each stem.
    for (std::string_view side : {"TS", "OT"})
        for (const StreamResultArray& s : STREAM_RESULT_ARRAYS) {
            // Joins stem and side into the full result name: a stem "FracMoleStream" gives
            // "FracMoleStreamTS" in the first round and "FracMoleStreamOT" in the second. The side
            // is turned into a string first because the usual + for strings does not take a
            // string_view.
            std::string name = std::string(s.stem) + std::string(side);
            // The length is one more than the number of components, because the first element
            // holds the total, as the note of FracMoleStreamTS says; with 40 components the kind
            // would read "array[41]". The plus has to be worked out inside to_string, as here, or
            // the text would become "401". Insert is given the name by copy, since the row needs
            // it as well.
            if (seen.insert(name).second)
                all.push_back({name, "array[" + std::to_string(COMPOSITION_COMPONENTS + 1) + "]",
                               "stream compositions (core/reports)"});
        }
    // Returned by value and built anew on each call. Callers own their list and may keep it, but
    // one that needs it several times should hold on to it rather than call again.
    return all;
}

// The text users read before the table, and also a contract for scripts: what it says of fields,
// tabs and the blank line must stay true of result_name_reference(), so change the two together.
// The adjacent literals form one text, so each line carries its own \n, and the last lone one
// makes the blank line before the heading. As a number for the fouling rule: 0.002 m2 K/W given on
// the finned surface, with AreaRatioFinnedToBare at 20, is 0.0001 on the bare one. Fan powers per
// fan work likewise: 4 fans at 3000 W need 12000 W.
constexpr std::string_view PREAMBLE =
    "Result names of the engine: NAME, KIND (scalar, text, or array[n] with its length), SI UNIT,\n"
    "FILLED BY (the engine's subsystem; every scalar is written by the output phase's final-results\n"
    "writer from it), MEANING. Generated by `wymo names`; `wymo names PATTERN` lists the names that\n"
    "hold PATTERN.\n"
    "Layout: after this preamble and one blank line, a heading line and one line a name, each of\n"
    "exactly five fields separated by one tab character; no field holds a tab, and a unit may hold\n"
    "blanks (W/(m2 K)), so split on tabs, not on white space. The unit of one name is also\n"
    "wymo::result_unit(name) of <wymo/result_units.h>.\n"
    "Traps:\n"
    "- The duty is HtLdTotalTS (the tube-side balance; HtLdTotal is the same value).\n"
    "- BrakePowerSummer and BrakePowerWinter are the shaft power of ONE fan; BrakePowerTotal is the\n"
    "  WINTER power of one fan times the number of fans, and 0 for induced draught. The unit's\n"
    "  summer power is BrakePowerSummer x NumFans.\n"
    "- CostOperatingandEquipment equals CostOperating when no cost databanks give the equipment\n"
    "  prices (CostEquipment is then not written).\n"
    "- Markers: a name missing from the results file received no value (the engine never writes\n"
    "  the missing-value marker 1.0e-20, nor an integer 0 or -32767 in a scalar). In an array the\n"
    "  elements past the last computed one hold 1.0e-20 (reals) or -32767 (integers).\n"
    "- FanSpeedLow and FanSpeedHigh are the first and second estimates of the speed of given fans\n"
    "  (the first is the higher), not a low and a high speed; the Low and High sound levels are the\n"
    "  same two estimates. SoundLev*PerFan and *PerUnit are sound power levels (re 1e-12 W),\n"
    "  *FrmFan and *FrmBund sound pressure levels (re 2e-5 Pa).\n"
    "- Efficiencies and FanCoverage are in percent (%), as are the Pct names.\n"
    "- Several names share one value (a note says \"same slot as\"); temperatures are in K, pressures\n"
    "  in Pa, flows in kg/s, heat loads in W, whatever units the deck used.\n"
    "- Surfaces: every film coefficient, fouling, wall and overall coefficient or resistance is on\n"
    "  the bare outside tube surface (pi d_o per metre of tube), where they add up (OverResDirty is\n"
    "  their sum). The tube-side fouling you give (FoulSpecTS) is on the inside surface; FoulResTS\n"
    "  is it times d_o/d_i. The x-side fouling (FoulResOT) is on the bare surface as given, not on\n"
    "  the finned one: a resistance R given on the finned surface is R / AreaRatioFinnedToBare here.\n"
    "- OverCoefDirty is the surface mean of the march's step coefficients, each step taken whole at\n"
    "  one state (vapour, two-phase or liquid), and MTDCorrected is HtLdTotalTS over it times the\n"
    "  bare surface. In a condenser both move by a step, about (condensing U - liquid U) / number\n"
    "  of steps, when the end of condensation passes into the next step, while the duty moves\n"
    "  smoothly: read them as the march's means, not as a smooth function of the case.\n"
    "\n";

}  // namespace

// Produces the whole reference as one string and prints nothing itself, so the caller decides
// where it goes. An empty pattern gives preamble, heading and all names; any other gives the
// heading and the names that hold it. The result always ends in a line break and is never empty,
// as the heading is written in each case.
std::string result_name_reference(std::string_view pattern) {
    // The preamble belongs to the full listing only. A filtered call starts with the heading as
    // its first line, so a script reading filtered output has nothing to skip but that one line.
    // Both branches are made strings so that the conditional has one type.
    std::string text = pattern.empty() ? std::string(PREAMBLE) : std::string();
    // Five titles and four tabs, in the same order as the fields put together in the loop; a
    // column added in one place has to be added in the other. It is written before any name is
    // tested, so a pattern that fits nothing yields this line alone, which is how a caller can
    // recognise an empty result.
    text += "NAME\tKIND\tSI UNIT\tFILLED BY\tMEANING\n";
    // The list returned by rows() is a temporary, but a range-based for keeps it alive until the
    // loop ends, so the references to its rows are good throughout the body.
    for (const Row& r : rows()) {
        // Only the name is searched, not the unit or the meaning. The pattern "fan" brings up
        // FanDiam but not BrakePowerSummer, although the meaning of the latter speaks of the fan
        // shaft power. The test stands before the note lookup, so names that are filtered out cost
        // no scan of the table.
        if (!holds(r.name, pattern)) continue;
        // May be null for a name the engine has but the table lacks. Such a name is still listed,
        // with placeholders, so the reference stays complete even while a note is waiting to be
        // written.
        const Note* n = find_note(r.name);
        // Puts the five fields together with four tabs and a line break. The placeholders "?" and
        // "(no description)" are needed to keep that count: a name without a note still gives five
        // filled fields, and "?" cannot be mistaken for the "-" of a dimensionless value. The
        // views are turned into strings because + does not join a string and a string_view in the
        // usual library. For FanDiam the line starts with its name and kind, has "m" third and
        // ends in "fan diameter".
        text += r.name + '\t' + r.kind + '\t' + std::string(n ? n->unit : "?") + '\t' + std::string(r.filled_by) + '\t' +
                std::string(n ? n->meaning : "(no description)") + "\n";
    }
    return text;
}

// Gives the unit of one name from the notes alone, without building the rows, so it is cheap
// enough for single questions. It does not ask whether the engine really writes that name: a note
// is all it needs. The spelling must be exact; there is no search for parts of a name as in the
// reference.
std::string_view result_name_unit(std::string_view name) {
    // The same lookup the reference uses, so the unit returned here and the one printed for a name
    // cannot drift apart.
    const Note* n = find_note(name);
    // An unknown name gives an empty view, not the "?" of the printed table, so a caller tests
    // with empty(). That is distinct from "-", which says the name is known and has no dimension.
    // A unit that is found refers to a literal and may be kept for as long as the program runs.
    return n ? n->unit : std::string_view();
}

// The name under which the preamble offers the unit lookup to users of <wymo/result_units.h>. It
// forwards without adding anything, so exact spelling, the empty answer for an unknown name and
// the lifetime of the view are the same as for result_name_unit().
std::string_view result_unit(std::string_view name) { return result_name_unit(name); }

// Lists the names that the reference would print with "?" and "(no description)". An empty result
// means each name the engine can write has a note. It uses the same rows as the reference,
// composition arrays included, so a new stem shows up here twice, once for each side, until both
// notes are written.
std::vector<std::string> result_names_without_notes() {
    std::vector<std::string> missing;
    // The name is copied into the result, which it has to be: the rows belong to the temporary
    // list of this loop and are gone once it ends. As rows() lists a name only once, no name is
    // reported twice, and the report keeps the order of the reference.
    for (const Row& r : rows())
        if (find_note(r.name) == nullptr) missing.emplace_back(r.name);
    return missing;
}

// The check in the other direction: notes whose name matches nothing in the rows, as happens when
// a result is renamed or a key is misspelt. Such a note never appears in the reference, although
// result_name_unit() still answers for it. When this list and the one from
// result_names_without_notes() are both empty, the notes and the engine cover the same set of
// names. A misspelt key usually shows in both lists: the wrong form here and the right one there.
std::vector<std::string> notes_without_result_names() {
    // The std::less<> comparator lets the set be asked with a string_view directly. With the
    // default comparator, contains() would take only a std::string, and each note would have to be
    // copied into one first.
    std::set<std::string, std::less<>> names;
    // The names are gathered into a set once, before the notes are gone through. Calling rows()
    // inside the loop below would build the full list again for each note.
    for (const Row& r : rows()) names.insert(r.name);
    std::vector<std::string> extra;
    // Goes through the notes in table order, so the report reads from top to bottom of the table
    // and an entry is easy to find. The comparison is case-sensitive, like find_note(), so a key
    // that differs only in a capital letter is reported here. emplace_back makes the owning string
    // from the view; push_back would not, because that conversion is explicit.
    for (const Note& n : NOTES)
        if (!names.contains(n.name)) extra.emplace_back(n.name);
    return extra;
}

}  // namespace wymo
