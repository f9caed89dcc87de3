#pragma once
// The property package's working blocks: everything the package set-up builds for up to 20
// streams and 40 data sets (pressure levels), and that the property evaluation reads for the rest
// of the run. Eight blocks are reset together by INIT_PROPERTY_COMMONS at the start of every
// package run; the ninth, COMPONENT_CURVE_STORE, holds the gathered property input and is cleared
// by the evaluation's own reset before the intake fills it.
//
// Conventions for every member:
// - Reals in SI (Pa, K, J/kg, kg/kmol, m2/s), integers int64_t, indices from 1.
// - Indices run innermost first, as the set-up routines address them: a member of "40 sets x 26
//   points" is indexed (point, set) and holds the 26 points of set 1, then those of set 2.
// - "marker" is MISSING_VALUE; "kept" marks a member that INIT_PROPERTY_COMMONS leaves alone: it
//   carries the previous package run's values until its writer stores new ones, and every reader
//   reads only what the same run has stored.
// - A fresh Core holds zero in every word; a package run starts with INIT_PROPERTY_COMMONS.
// - Members that are rows of one stored array (the T-h-x curve, the index triples, the stream
//   index record, the level derivatives, the working grid) are reached through accessor
//   functions of the same name, so CURVE_TEMPERATURE(i, s) reads as any other member.
//
// Other names in use for some of these members (the evaluation's view): SET_CURVE_DERIVATIVES
// is LEVEL_LATENT_HEAT with LEVEL_DTDH and LEVEL_DXDH; INTERACTION_MATRIX is BINARY_COEFFICIENTS;
// SET_CURVE_DEVIATIONS is CURVE_DEVIATION; COMPONENT_POINT_COUNTS is COMPONENT_LIQUID_POINT_COUNT
// and COMPONENT_GAS_POINT_COUNT; GRID_PHASE_SPLIT and PRESSURE_LEVEL_STATE are the WC_ members;
// CLAPEYRON_MIXTURES is CLAPEYRON_MIXTURE_INDEX with its two pair tables; SET_PHASE_INDICATOR is
// SET_PHASE_CODE; SET_PRINT_FLAGS is SET_OUTPUT_CODE; STREAM_COMPONENT_RANGE is
// STREAM_FIRST_COMPONENT and STREAM_LAST_COMPONENT; STREAM_MASS_FRACTIONS and
// STREAM_MOLE_FRACTIONS are STREAM_MASS_COMPOSITION and STREAM_COMPOSITION;
// COMPONENT_NUMBER_IN_STREAM is STREAM_COMPONENT_SLOT; the two-liquid viscosity rule code is
// PACKAGE_MIXING_CODE; the viscosity indicators are the LIQUID_ and VAPOUR_LOOKUP_ members; the
// boundary slopes dh/d ln p of the bubble liquid and dew vapour enthalpies are
// SET_BOUNDARY_FACTOR; CURVE_STORE_STREAM_COUNT is INPUT_STREAM_COUNT; STREAM_COMPONENT_RECORDS
// is CHECKED_COMPONENT_CONSTANTS; STREAM_COMPONENT_PRESENCE is INPUT_COMPONENT_PRESENT;
// LEVEL_BOUNDARY_TABLES is the BOUNDARY_ members.
#include <cstdint>

#include "core/base/farray.h"
#include "core/pages/page_blocks.h"

namespace wymo {

// A component's phase code (line 402 field 3): liquid data only, vapour data only (a gas that
// does not condense), or either phase.
inline constexpr int64_t COMPONENT_LIQUID_ONLY = 0;
inline constexpr int64_t COMPONENT_VAPOUR_ONLY = 1;
inline constexpr int64_t COMPONENT_EITHER_PHASE = 2;

// Capacities of the package.
inline constexpr int64_t PACKAGE_STREAMS = 20;
inline constexpr int64_t PACKAGE_COMPONENTS = 20;      // component numbers across all streams
inline constexpr int64_t PACKAGE_DATA_SETS = 40;       // pressure levels across all streams
inline constexpr int64_t PACKAGE_TABLE_POINTS = 24;    // points of an input property table
inline constexpr int64_t PACKAGE_CURVE_POINTS = 26;    // table points plus bubble and dew point
inline constexpr int64_t PACKAGE_COMPONENT_POINTS = 12;  // points of a component table
inline constexpr int64_t PACKAGE_RECORD_COMPONENTS = 50;  // components of a data set's records
inline constexpr int64_t PACKAGE_BOUNDARY_ENTRIES = 6;    // boundary states per data set


// Tabulated points of each component (number 1-20).
struct COMPONENT_DATA_POINTS {
    // (point, row, component), marker. Rows: 1 saturation temperature, 2 liquid density, 3 liquid
    // specific heat, 4 liquid viscosity, 5 liquid conductivity, 6 surface tension, 7 vapour
    // pressure, 8 latent heat, 9 saturated vapour enthalpy.
    FArray<double, PACKAGE_COMPONENT_POINTS, 9, PACKAGE_COMPONENTS> COMPONENT_LIQUID_POINTS;
    // (point, row, component), marker. Rows: temperature, enthalpy, specific heat, viscosity,
    // thermal conductivity of the ideal gas.
    FArray<double, PACKAGE_COMPONENT_POINTS, 5, PACKAGE_COMPONENTS> COMPONENT_GAS_POINTS;
};

// Control words of the package, the component point counts, the working curve of a generated
// level and per-set values of the two-liquid split and the curve checks.
struct PROPERTY_PACKAGE_CONTROL {
    FArray<int64_t, PACKAGE_COMPONENTS> COMPONENT_LIQUID_POINT_COUNT;  // 0
    FArray<int64_t, PACKAGE_COMPONENTS> COMPONENT_GAS_POINT_COUNT;     // 0
    FArray<int64_t, PACKAGE_COMPONENTS> COMPONENT_POINTS_FROM_BANK;    // 0; 1 from the NEL40 bank
    FArray<double, PACKAGE_COMPONENTS, PACKAGE_COMPONENTS> BINARY_COEFFICIENTS;  // k(i, j), marker
    // (point, liquid 1 or 2, set), kept: mass fraction of the first and of the second liquid at
    // each curve point; their sum is 1 - quality.
    FArray<double, PACKAGE_CURVE_POINTS, 2, PACKAGE_DATA_SETS> LEVEL_LIQUID_SPLIT;
    // (T / h / x, set), kept: where the first of two liquids runs out.
    FArray<double, 3, PACKAGE_DATA_SETS> LIQUID_END_STATE;
    FArray<double, 2, PACKAGE_DATA_SETS> LIQUID_END_FRACTIONS;     // kept: the two liquid fractions there
    FArray<double, 2, PACKAGE_DATA_SETS> CURVE_END_SPECIFIC_HEAT;  // kept: (first / last point, set)
    FArray<int64_t, PACKAGE_DATA_SETS> LIQUID_END_INDEX;  // kept: curve index after which a liquid runs out
    FArray<int64_t, PACKAGE_DATA_SETS> LIQUID_END_PHASE;  // kept: which liquid (1 or 2)
    FArray<double, 76> REGRID_WORK_VALUES;                // kept: the regridding's values between steps

    // The working curve of the level being generated; marker unless said otherwise.
    double WC_PRESSURE;
    double WC_BUBBLE_TEMPERATURE;
    double WC_BUBBLE_START;      // bubble temperature where the search started
    double WC_DEW_TEMPERATURE;
    double WC_AUX_VALUE;         // vapour fraction of the bubble-side state, or a phase code
    FArray<double, PACKAGE_COMPONENTS> WC_BUBBLE_VAPOUR;  // first vapour at the bubble point
    FArray<double, PACKAGE_COMPONENTS> WC_DEW_LIQUID;     // first liquid at the dew point
    double WC_BUBBLE_SLOPE;      // kept: bubble-line dT/d ln p, K
    double WC_DEW_SLOPE;         // dew-line dT/d ln p, K
    int64_t WC_INCONDENSABLE_COUNT;  // 0
    // Element 0 the grid's pressure (WC_GRID_PRESSURE), elements 1-24 its temperatures
    // (WC_TEMPERATURE): routines take the grid as one array from element 0.
    FArrayB<double, Dim<0, PACKAGE_TABLE_POINTS>> WC_GRID;
    FArray<double, PACKAGE_TABLE_POINTS> WC_VAPOUR_FRACTION;
    FArray<double, PACKAGE_COMPONENTS, PACKAGE_TABLE_POINTS> WC_LIQUID_COMPOSITION;  // (component, point)
    FArray<double, PACKAGE_COMPONENTS, PACKAGE_TABLE_POINTS> WC_VAPOUR_COMPOSITION;  // (component, point)
    int64_t WC_BUBBLE_INDEX;  // 0
    int64_t WC_DEW_INDEX;     // 0
    int64_t WC_POINT_COUNT;   // 0

    int64_t PACKAGE_MESSAGE_ROUTING;  // kept: 1 routes property messages to the check-message list

    // Read by the Clausius-Clapeyron K-values; no package operation stores into them.
    FArray<double, PACKAGE_STREAMS> CLAPEYRON_REFERENCE;  // marker
    int64_t CLAPEYRON_MIXTURE_INDEX;                      // 0
    FArray<int64_t, 2, PACKAGE_STREAMS> CLAPEYRON_PSEUDO_COMPONENTS;    // 0: stream numbers
    FArray<int64_t, 2, PACKAGE_STREAMS> CLAPEYRON_INCONDENSABLE_FLAGS;  // 0

    PROPERTY_REPORT_CONTEXT PACKAGE_CONTEXT_COPY;  // 0: the driver's report context
    // (slot, set, array 1 or 2), kept: interpolation deviations of each set's curve (array 1
    // temperature, 2 quality); slot 1 of a set is its mean, which drives the deviation warning.
    FArray<double, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS, 2> CURVE_DEVIATION;
    FArray<double, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS> GENERATED_CURVE_VALUES;  // kept
    // (item, component set), kept: the first line 402 of each component data set.
    FArray<int64_t, 6, PACKAGE_COMPONENTS> PACKAGE_COMPONENT_HEADERS;
    int64_t PACKAGE_COMPONENT_SET_COUNT;  // kept

    double& WC_GRID_PRESSURE() { return WC_GRID(0); }
    double WC_GRID_PRESSURE() const { return WC_GRID(0); }
    double& WC_TEMPERATURE(int64_t i) { return WC_GRID(grid_point(i)); }
    double WC_TEMPERATURE(int64_t i) const { return WC_GRID(grid_point(i)); }

private:
    static int64_t grid_point(int64_t i) {
#ifdef WYMO_BOUNDS_CHECK
        if (i < 1) farray_detail::out_of_bounds(i, 1, PACKAGE_TABLE_POINTS);
#endif
        return i;
    }
};

// Origin words of a set's data: 0 estimated, 1 given by the input, 2 calculated.
inline constexpr int64_t ORIGIN_ESTIMATED = 0;
inline constexpr int64_t ORIGIN_INPUT = 1;
inline constexpr int64_t ORIGIN_CALCULATED = 2;

// The level table of each data set: filled by the level build and the intake, read by the
// evaluation. Marker or 0 unless said otherwise.
struct LEVEL_PROPERTY_TABLES {
    FArray<double, PACKAGE_DATA_SETS> LEVEL_PRESSURE;
    // (point, set)
    FArray<double, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS> LEVEL_TEMPERATURE;
    FArray<double, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS> LEVEL_LIQUID_ENTHALPY;
    FArray<double, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS> LEVEL_VAPOUR_ENTHALPY;
    FArray<double, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS> LEVEL_VAPOUR_FRACTION;  // 0 bubble, 1 dew
    FArray<double, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS> LEVEL_LIQUID_MOL_WEIGHT;
    FArray<double, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS> LEVEL_VAPOUR_MOL_WEIGHT;
    FArray<double, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS> LEVEL_SPARE_VALUES;
    // (component slot, point, set)
    FArray<double, PACKAGE_COMPONENTS, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS> LEVEL_LIQUID_COMPOSITION;
    FArray<double, PACKAGE_COMPONENTS, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS> LEVEL_VAPOUR_COMPOSITION;
    // (value, component slot, set): databank code, molecular weight, critical data, diffusion volume
    FArray<double, 6, PACKAGE_COMPONENTS, PACKAGE_DATA_SETS> LEVEL_COMPONENT_DATA;
    FArray<int64_t, PACKAGE_DATA_SETS> LEVEL_BUBBLE_INDEX;
    FArray<int64_t, PACKAGE_DATA_SETS> LEVEL_DEW_INDEX;
    FArray<int64_t, PACKAGE_DATA_SETS> LEVEL_POINT_COUNT;
    FArray<int64_t, PACKAGE_DATA_SETS> LEVEL_BUBBLE_ADDED;  // 2 when the build added the bubble point
    FArray<int64_t, PACKAGE_DATA_SETS> LEVEL_DEW_ADDED;     // 2 when it added the dew point
    FArray<int64_t, PACKAGE_DATA_SETS> LEVEL_COMPOSITION_BASIS;      // 1 mass, 2 molar
    // The origin words of the set's data (ORIGIN_*); the first is printed beside the molecular
    // weight of the property report.
    FArray<int64_t, PACKAGE_DATA_SETS> LEVEL_HAS_PHASE_ENTHALPIES;
    FArray<int64_t, PACKAGE_DATA_SETS> LEVEL_HAS_PHASE_MOL_WEIGHTS;
    // Above 0 with component data, 2 for a generated level; 1 prints the component count.
    FArray<int64_t, PACKAGE_DATA_SETS> LEVEL_HAS_COMPONENTS;
    FArray<int64_t, PACKAGE_DATA_SETS> LEVEL_HAS_COMPOSITIONS;  // above 0 with phase compositions
    FArray<int64_t, PACKAGE_DATA_SETS> LEVEL_COMPONENT_COUNT;
    // (point, set), J/kg: apparent latent heat. Only point 26 of each set is reset (marker);
    // points 1-25 are kept.
    FArray<double, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS> LEVEL_LATENT_HEAT;
    // (point, 1 dT/dh or 2 dx/dh, set): the 26 dT/dh values of a set, then its 26 dx/dh values.
    FArray<double, PACKAGE_CURVE_POINTS, 2, PACKAGE_DATA_SETS> LEVEL_DERIVATIVES;
    // (value, stream): two values of the regridding, values 27 and 28 of the stream record.
    FArray<double, 2, PACKAGE_STREAMS> STREAM_REGRID_VALUES;

    double& LEVEL_DTDH(int64_t i, int64_t s) { return LEVEL_DERIVATIVES(i, 1, s); }
    double LEVEL_DTDH(int64_t i, int64_t s) const { return LEVEL_DERIVATIVES(i, 1, s); }
    double& LEVEL_DXDH(int64_t i, int64_t s) { return LEVEL_DERIVATIVES(i, 2, s); }
    double LEVEL_DXDH(int64_t i, int64_t s) const { return LEVEL_DERIVATIVES(i, 2, s); }
};

// The streams' components and the per-set codes. Marker or 0 unless said otherwise.
struct STREAM_COMPONENT_DEFINITIONS {
    int64_t PACKAGE_INPUT_MODE;  // kept: 1 intake through the working tables, 2 direct intake
    // (stream, component number)
    FArray<double, PACKAGE_STREAMS, PACKAGE_COMPONENTS> STREAM_MASS_COMPOSITION;
    FArray<double, PACKAGE_STREAMS, PACKAGE_COMPONENTS> STREAM_COMPOSITION;  // mole fractions
    FArray<double, PACKAGE_COMPONENTS, 4> COMPONENT_AUX_VALUES;  // (component, row)
    FArray<double, PACKAGE_DATA_SETS> SET_HEAT_LOAD_FLOW;        // kg/s
    FArray<double, 2, PACKAGE_DATA_SETS> SET_TEMPERATURE_RANGE;  // (lower / upper, set), K
    FArray<double, PACKAGE_DATA_SETS> SET_SPARE_VALUE;
    FArray<int64_t, PACKAGE_STREAMS> STREAM_FIRST_COMPONENT;
    FArray<int64_t, PACKAGE_STREAMS> STREAM_LAST_COMPONENT;
    FArray<int64_t, PACKAGE_STREAMS, PACKAGE_COMPONENTS> STREAM_COMPONENT_NUMBER;  // (stream, slot)
    FArray<int64_t, PACKAGE_STREAMS, PACKAGE_COMPONENTS> STREAM_COMPONENT_SLOT;    // (stream, component)
    FArray<int64_t, PACKAGE_COMPONENTS> COMPONENT_DATA_SOURCE;  // 3 the NEL40 bank, 4 and 5 PPDS
    FArray<int64_t, PACKAGE_DATA_SETS> SET_DATA_SOURCE;  // 1, 2 input tables; 3 and up generated
    FArray<int64_t, PACKAGE_COMPONENTS> COMPONENT_BANK_CODE;
    FArray<int64_t, PACKAGE_DATA_SETS> SET_BANK_CODE;
    FArray<int64_t, PACKAGE_STREAMS> STREAM_ALL_NEL40;
    FArray<int64_t, PACKAGE_STREAMS> STREAM_ALL_PPDS;
    FArray<int64_t, PACKAGE_COMPONENTS> COMPONENT_SOURCE_NEGATIVE;
    FArray<int64_t, PACKAGE_DATA_SETS> SET_SOURCE_NEGATIVE;
    FArray<int64_t, PACKAGE_DATA_SETS> SET_COMPONENT_COUNT;
    FArray<int64_t, PACKAGE_DATA_SETS> SET_PHASE_CODE;  // 0 liquid only, 1 vapour only, 2 two-phase
    FArray<int64_t, 4, PACKAGE_DATA_SETS> SET_OUTPUT_CODE;  // (digit, set), thousands first
    FArray<int64_t, PACKAGE_DATA_SETS> SET_VLE_METHOD;
    FArray<int64_t, PACKAGE_DATA_SETS> SET_THX_CODE;  // 1 none ... 5 replace T-h-x
    // (word, set): 1 the set's stream, 2 set to 4 when NEL40 curves are not generated. Only
    // word 4 is reset (0); words 1-3 are kept.
    FArray<int64_t, 4, PACKAGE_DATA_SETS> SET_STREAM_TAG;
    FArray<double, PACKAGE_COMPONENTS> COMPONENT_CRITICAL_T;        // K
    FArray<double, PACKAGE_COMPONENTS> COMPONENT_CRITICAL_P;        // Pa
    FArray<double, PACKAGE_COMPONENTS> COMPONENT_CRITICAL_DENSITY;  // kg/m3, later m3/kmol
    FArray<double, PACKAGE_COMPONENTS> COMPONENT_VP_LOW_T;          // K
    FArray<double, PACKAGE_COMPONENTS> COMPONENT_VP_LOW_LN_P;       // ln(Pa)
    FArray<double, PACKAGE_COMPONENTS> COMPONENT_ACENTRIC_FACTOR;
    FArray<double, PACKAGE_COMPONENTS, 4> COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS;  // (component, A-D)
    FArray<double, PACKAGE_COMPONENTS> COMPONENT_MOL_WEIGHT;
    FArray<int64_t, PACKAGE_COMPONENTS> COMPONENT_PHASE_CODE;  // COMPONENT_LIQUID_ONLY, ... below
    FArray<double, PACKAGE_DATA_SETS> SET_DIFFUSION_COEFF;  // m2/s
    FArray<double, PACKAGE_DATA_SETS> SET_DIFFUSION_REF_T;  // K
    // (point, set): gas-side mass-transfer factor. Only point 26 of each set is reset (marker);
    // points 1-25 are kept.
    FArray<double, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS> LEVEL_MASS_TRANSFER_FACTOR;
    FArray<double, PACKAGE_DATA_SETS> SET_INCONDENSABLE_FRACTION;
    FArray<double, PACKAGE_COMPONENTS> COMPONENT_DIFFUSION_PARAMETER;
    FArray<double, 2, PACKAGE_DATA_SETS> SET_PAIR_DIFFUSION_VOLUMES;  // incondensable, condensable
    FArray<double, 2, PACKAGE_DATA_SETS> SET_PAIR_MOL_WEIGHTS;
    FArray<int64_t, PACKAGE_DATA_SETS> SET_DIFFUSION_METHOD;
    FArray<int64_t, PACKAGE_DATA_SETS> SET_DIFFUSION_TYPE;
};

// The data sets' T-h-x curves and property tables. Marker or 0 unless said otherwise.
struct DATA_SET_CURVES {
    FArray<double, 2, PACKAGE_STREAMS> LIQUID_LOOKUP_RANGE;  // (indicator, stream)
    FArray<double, 2, PACKAGE_STREAMS> VAPOUR_LOOKUP_RANGE;
    int64_t PACKAGE_MIXING_CODE;
    FArray<int64_t, PACKAGE_STREAMS> LIQUID_LOOKUP_COUNT;
    FArray<int64_t, PACKAGE_STREAMS> VAPOUR_LOOKUP_COUNT;
    FArray<double, PACKAGE_DATA_SETS> SET_PRESSURE;  // Pa
    // (point, 1 T / 2 h / 3 x, set): the 26 temperatures of a set, its 26 enthalpies, its 26
    // qualities; the next set starts 78 values on. Read as CURVE_TEMPERATURE(i, s) and the like.
    FArray<double, PACKAGE_CURVE_POINTS, 3, PACKAGE_DATA_SETS> SET_THX_CURVE;
    FArray<double, 2, PACKAGE_DATA_SETS> SET_BOUNDARY_SLOPE;   // (bubble / dew, set): dT/d ln p, K
    FArray<double, 2, PACKAGE_DATA_SETS> SET_BOUNDARY_FACTOR;  // (bubble / dew, set)
    // (point, row, set). Rows: temperature, density, specific heat, viscosity, conductivity,
    // surface tension (liquid only).
    FArray<double, PACKAGE_TABLE_POINTS, 6, PACKAGE_DATA_SETS> SET_LIQUID_TABLE;
    FArray<double, PACKAGE_TABLE_POINTS, 5, PACKAGE_DATA_SETS> SET_VAPOUR_TABLE;
    // (point, 1 liquid / 2 vapour, set): phase molecular weight at each point of the table.
    FArray<double, PACKAGE_TABLE_POINTS, 2, PACKAGE_DATA_SETS> SET_PAIR_TABLE;

    double& CURVE_TEMPERATURE(int64_t i, int64_t s) { return SET_THX_CURVE(i, 1, s); }
    double CURVE_TEMPERATURE(int64_t i, int64_t s) const { return SET_THX_CURVE(i, 1, s); }
    double& CURVE_ENTHALPY(int64_t i, int64_t s) { return SET_THX_CURVE(i, 2, s); }
    double CURVE_ENTHALPY(int64_t i, int64_t s) const { return SET_THX_CURVE(i, 2, s); }
    double& CURVE_QUALITY(int64_t i, int64_t s) { return SET_THX_CURVE(i, 3, s); }
    double CURVE_QUALITY(int64_t i, int64_t s) const { return SET_THX_CURVE(i, 3, s); }
};

// Which data sets belong to which stream, and the per-set point counts. 0 or marker.
struct STREAM_SET_INDEX {
    FArray<double, PACKAGE_STREAMS> STREAM_MOL_WEIGHT;  // kg/kmol
    // (word, stream): first and last set over all the stream's sets, over its sets with liquid
    // data and over its sets with vapour data; 0 when there are none.
    FArray<int64_t, 6, PACKAGE_STREAMS> STREAM_INDEX_RECORD;
    FArray<int64_t, PACKAGE_DATA_SETS> SET_LIQUID_POINT_COUNT;
    FArray<int64_t, PACKAGE_DATA_SETS> SET_VAPOUR_POINT_COUNT;
    // (word, set): bubble index (0 without a two-phase range), dew index, point count of the
    // set's T-h-x curve.
    FArray<int64_t, 3, PACKAGE_DATA_SETS> CURVE_INDEX_TRIPLE;
    FArray<int64_t, PACKAGE_DATA_SETS> SET_STREAM;
    FArray<int64_t, PACKAGE_STREAMS> STREAM_SURFACE_TENSION_GIVEN;
    FArray<int64_t, PACKAGE_DATA_SETS> SET_CURVE_FLAG;           // 1 after the data-set set-up
    FArray<int64_t, PACKAGE_DATA_SETS> SET_PRESSURE_DEPENDENCE;  // 1 one level, 2 several levels

    int64_t& STREAM_FIRST_SET(int64_t n) { return STREAM_INDEX_RECORD(1, n); }
    int64_t STREAM_FIRST_SET(int64_t n) const { return STREAM_INDEX_RECORD(1, n); }
    int64_t& STREAM_LAST_SET(int64_t n) { return STREAM_INDEX_RECORD(2, n); }
    int64_t STREAM_LAST_SET(int64_t n) const { return STREAM_INDEX_RECORD(2, n); }
    int64_t& STREAM_FIRST_LIQUID_SET(int64_t n) { return STREAM_INDEX_RECORD(3, n); }
    int64_t STREAM_FIRST_LIQUID_SET(int64_t n) const { return STREAM_INDEX_RECORD(3, n); }
    int64_t& STREAM_LAST_LIQUID_SET(int64_t n) { return STREAM_INDEX_RECORD(4, n); }
    int64_t STREAM_LAST_LIQUID_SET(int64_t n) const { return STREAM_INDEX_RECORD(4, n); }
    int64_t& STREAM_FIRST_VAPOUR_SET(int64_t n) { return STREAM_INDEX_RECORD(5, n); }
    int64_t STREAM_FIRST_VAPOUR_SET(int64_t n) const { return STREAM_INDEX_RECORD(5, n); }
    int64_t& STREAM_LAST_VAPOUR_SET(int64_t n) { return STREAM_INDEX_RECORD(6, n); }
    int64_t STREAM_LAST_VAPOUR_SET(int64_t n) const { return STREAM_INDEX_RECORD(6, n); }
    int64_t& CURVE_BUBBLE_INDEX(int64_t s) { return CURVE_INDEX_TRIPLE(1, s); }
    int64_t CURVE_BUBBLE_INDEX(int64_t s) const { return CURVE_INDEX_TRIPLE(1, s); }
    int64_t& CURVE_DEW_INDEX(int64_t s) { return CURVE_INDEX_TRIPLE(2, s); }
    int64_t CURVE_DEW_INDEX(int64_t s) const { return CURVE_INDEX_TRIPLE(2, s); }
    int64_t& CURVE_POINT_COUNT(int64_t s) { return CURVE_INDEX_TRIPLE(3, s); }
    int64_t CURVE_POINT_COUNT(int64_t s) const { return CURVE_INDEX_TRIPLE(3, s); }
};

// Second liquid phase and power-law liquids. Marker or 0.
struct SECOND_LIQUID_TABLES {
    FArray<double, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS> CURVE_SECOND_LIQUID_FRACTION;  // (point, set)
    FArray<double, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS> SECOND_LIQUID_SPARE;
    FArray<double, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS> CURVE_SECOND_LIQUID_ENTHALPY;
    FArray<double, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS> CURVE_SECOND_LIQUID_MOL_WEIGHT;
    FArray<double, PACKAGE_TABLE_POINTS, 6, PACKAGE_DATA_SETS> SET_SECOND_LIQUID_TABLE;  // as the liquid table
    FArray<double, PACKAGE_TABLE_POINTS, 2, PACKAGE_DATA_SETS> SET_NON_NEWTONIAN_TABLE;  // consistency, exponent
    FArray<int64_t, PACKAGE_DATA_SETS> SET_SECOND_LIQUID_COUNT;
    FArray<int64_t, PACKAGE_DATA_SETS> SET_SECOND_LIQUID_FLAG;
    FArray<int64_t, PACKAGE_DATA_SETS> SET_POWER_LAW_FLAG;
    FArray<int64_t, PACKAGE_STREAMS> NEWTONIAN_STREAM;
};

// Links of one stream to another's data sets. Nothing in the package stores into them, so they
// hold their reset values and a link never applies.
struct STREAM_LINKS {
    FArray<double, 4, PACKAGE_STREAMS> LINK_VALUES;         // marker
    FArray<double, 4, PACKAGE_STREAMS> LINK_RECORD_VALUES;  // marker
    FArray<double, PACKAGE_STREAMS> LINK_TEMPERATURE;       // marker
    FArray<int64_t, PACKAGE_STREAMS> LINKED_STREAM;         // 0
    FArray<int64_t, PACKAGE_STREAMS> LINK_SPARE;            // 0
    FArray<int64_t, PACKAGE_STREAMS> STREAM_KIND_CODE;      // 0
};

// The gathered property input, per stream and per data set, in SI: written by the gathering of
// the stream input, the T-h-x checks, the table intake and the component curve ends; cleared (0
// and marker) by the evaluation's reset before the intake. Not touched by INIT_PROPERTY_COMMONS.
// A core leaves it undefined (1.6 MB it would clear twice): every reader runs after that reset.
struct COMPONENT_CURVE_STORE {
    int64_t INPUT_STREAM_COUNT;  // highest stream number with data
    // Per stream.
    FArray<int64_t, PACKAGE_STREAMS> INPUT_FIRST_SET;
    FArray<int64_t, PACKAGE_STREAMS> INPUT_LAST_SET;
    FArray<int64_t, PACKAGE_STREAMS> PHASE_ENTHALPY_GIVEN;
    FArray<int64_t, PACKAGE_STREAMS> PHASE_MOL_WEIGHT_GIVEN;  // 1 with the liquid one, 2 without
    FArray<int64_t, PACKAGE_STREAMS> NON_NEWTONIAN_GIVEN;
    FArray<int64_t, PACKAGE_STREAMS> INPUT_VLE_COMPONENT_COUNT;
    FArray<int64_t, PACKAGE_STREAMS> INPUT_SOURCE_KIND;
    FArray<int64_t, PACKAGE_STREAMS> INPUT_OUTPUT_CODE;
    FArray<int64_t, PACKAGE_STREAMS> INPUT_LEVEL_MODE;  // 1 several levels, 2 one level
    FArray<int64_t, PACKAGE_STREAMS> INPUT_PROPERTY_PACKAGE;
    FArray<double, PACKAGE_STREAMS> INPUT_HEAT_LOAD_FLOW;  // kg/s
    FArray<int64_t, PACKAGE_STREAMS> INPUT_HEAT_LOAD_MODE;
    FArray<double, PACKAGE_STREAMS> INPUT_MOL_WEIGHT;
    FArray<int64_t, PACKAGE_STREAMS> INPUT_COMPOSITION_BASIS;
    FArray<int64_t, PACKAGE_STREAMS> INPUT_COMPONENT_COUNT;
    FArray<int64_t, PACKAGE_STREAMS> COMPONENT_MOL_WEIGHTS_KNOWN;
    FArray<int64_t, PACKAGE_STREAMS> PHASE_COMPOSITIONS_GIVEN;
    FArray<int64_t, PACKAGE_STREAMS> INPUT_STREAM_BANK_CODE;
    FArray<int64_t, 2, PACKAGE_STREAMS> INPUT_STREAM_COMPONENT_RANGE;  // (first / last, stream)
    FArray<double, 2, PACKAGE_STREAMS> INPUT_STREAM_T_LIMITS;          // (lower / upper, stream), K
    FArray<int64_t, PACKAGE_STREAMS> INPUT_STREAM_VLE_METHOD;
    // (component, stream) over the stream's component records.
    FArray<int64_t, PACKAGE_RECORD_COMPONENTS, PACKAGE_STREAMS> INPUT_COMPONENT_PRESENT;  // 1 present, 2 listed
    FArray<double, PACKAGE_RECORD_COMPONENTS, PACKAGE_STREAMS> STREAM_COMPONENT_MOL_WEIGHTS;
    FArray<double, PACKAGE_RECORD_COMPONENTS, PACKAGE_STREAMS> STREAM_COMPONENT_MASS_FRACTIONS;
    FArray<double, PACKAGE_RECORD_COMPONENTS, PACKAGE_STREAMS> STREAM_COMPONENT_FRACTIONS;  // mole
    FArray<int64_t, PACKAGE_RECORD_COMPONENTS, PACKAGE_STREAMS> INPUT_GAS_CANDIDATE;
    FArray<int64_t, PACKAGE_RECORD_COMPONENTS, PACKAGE_STREAMS> STREAM_COMPONENT_FLAGS;  // 1 incondensable
    FArray<int64_t, 12, PACKAGE_STREAMS> COMPONENT_CONSTANT_COUNTS;  // (constant, stream)
    // (constant, component, slot 1 or 2 in the order streams with components were met)
    FArray<double, 12, PACKAGE_RECORD_COMPONENTS, 2> CHECKED_COMPONENT_CONSTANTS;
    // Per component number: its stream, number in the stream, phase indicator, databank code.
    FArray<int64_t, PACKAGE_COMPONENTS> INPUT_COMPONENT_STREAM;
    FArray<int64_t, PACKAGE_COMPONENTS> INPUT_COMPONENT_NUMBER;
    FArray<int64_t, PACKAGE_COMPONENTS> INPUT_COMPONENT_PHASE;
    FArray<int64_t, PACKAGE_COMPONENTS> INPUT_COMPONENT_BANK_CODE;
    // Per component number: the fraction of its first line 402 (item 6) as given, 0 when omitted;
    // positive a mass fraction, negative a mole fraction by its magnitude.
    FArray<double, PACKAGE_COMPONENTS> INPUT_COMPONENT_FRACTION;

    // Per data set.
    FArray<int64_t, PACKAGE_DATA_SETS> INPUT_SET_SLOT;
    FArray<double, PACKAGE_DATA_SETS> INPUT_SET_PRESSURE;  // Pa
    FArray<int64_t, PACKAGE_DATA_SETS> INPUT_SET_PHASE;
    FArray<int64_t, PACKAGE_DATA_SETS> THX_PHASE_CODE;  // 0 liquid, 1 vapour, 2 two-phase
    FArray<int64_t, PACKAGE_DATA_SETS> THX_POINT_COUNT;
    FArray<int64_t, PACKAGE_DATA_SETS> THX_ENTHALPY_POINT_COUNT;
    FArray<int64_t, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS> THX_POINT_ORDER;  // input point at each position
    // (phase 1 liquid / 2 vapour / 3 second liquid, set)
    FArray<int64_t, 3, PACKAGE_DATA_SETS> THX_PHASE_FIRST_POINT;
    FArray<int64_t, 3, PACKAGE_DATA_SETS> THX_PHASE_LAST_POINT;
    FArray<int64_t, PACKAGE_DATA_SETS> THX_BUBBLE_POINT;
    FArray<int64_t, PACKAGE_DATA_SETS> THX_DEW_POINT;
    FArray<int64_t, 2, PACKAGE_DATA_SETS> THX_BOUNDARY_FOUND;  // (bubble / dew, set)
    FArray<int64_t, PACKAGE_DATA_SETS> THX_SECOND_LIQUID;
    FArray<int64_t, PACKAGE_CURVE_POINTS, 3, PACKAGE_DATA_SETS> THX_PHASE_POINTS;  // (slot, phase, set)
    // (position, 1 T / 2 h / 3 x, set): the set's ordered curve record. Read as
    // THX_CURVE_TEMPERATURE(i, s) and the like.
    FArray<double, PACKAGE_CURVE_POINTS, 3, PACKAGE_DATA_SETS> THX_CURVE;
    // (position, column, set), temperature first.
    FArray<double, PACKAGE_TABLE_POINTS, 6, PACKAGE_DATA_SETS> THX_LIQUID_TABLE;
    FArray<double, PACKAGE_TABLE_POINTS, 6, PACKAGE_DATA_SETS> THX_VAPOUR_TABLE;
    FArray<double, PACKAGE_TABLE_POINTS, 6, PACKAGE_DATA_SETS> THX_SECOND_LIQUID_TABLE;
    FArray<double, PACKAGE_TABLE_POINTS, PACKAGE_DATA_SETS> INPUT_HEAT_LOAD_TABLE;  // W
    FArray<double, PACKAGE_TABLE_POINTS, 2, PACKAGE_DATA_SETS> INPUT_NON_NEWTONIAN_TABLE;
    // (point, phase 1 liquid / 2 vapour / 3 second liquid, set)
    FArray<double, PACKAGE_CURVE_POINTS, 3, PACKAGE_DATA_SETS> INPUT_PHASE_ENTHALPIES;
    FArray<double, PACKAGE_CURVE_POINTS, 3, PACKAGE_DATA_SETS> THX_PHASE_MOL_WEIGHTS;
    FArray<double, PACKAGE_CURVE_POINTS, 3, PACKAGE_DATA_SETS> LEVEL_PHASE_SPLIT;  // molar split
    FArray<double, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS> THX_SECOND_LIQUID_FRACTION;
    // (component, point, set): phase mole fractions.
    FArray<double, PACKAGE_RECORD_COMPONENTS, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS> THX_LIQUID_COMPOSITION;
    FArray<double, PACKAGE_RECORD_COMPONENTS, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS> THX_VAPOUR_COMPOSITION;
    FArray<double, PACKAGE_RECORD_COMPONENTS, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS> THX_SECOND_LIQUID_COMPOSITION;

    // Boundary states of each set for interpolating bubble and dew states in ln p: entry 1 the
    // bubble state, the last entry the dew state, near-boundary entries between.
    FArray<double, 3, PACKAGE_BOUNDARY_ENTRIES, PACKAGE_DATA_SETS> BOUNDARY_STATES;  // (T / h / x, entry, set)
    FArray<double, 3, PACKAGE_BOUNDARY_ENTRIES, PACKAGE_DATA_SETS> BOUNDARY_DERIVATIVES;  // per unit ln p
    FArray<double, 2, PACKAGE_DATA_SETS> BOUNDARY_SLOPES;      // copy of SET_BOUNDARY_SLOPE
    FArray<double, 2, PACKAGE_DATA_SETS> BOUNDARY_FACTORS;     // copy of SET_BOUNDARY_FACTOR
    FArray<double, 2, PACKAGE_DATA_SETS> BOUNDARY_EXTRA_PAIR;  // a further pair, 0 when set
    FArray<int64_t, PACKAGE_DATA_SETS> BOUNDARY_ENTRY_COUNT;

    double& THX_CURVE_TEMPERATURE(int64_t i, int64_t s) { return THX_CURVE(i, 1, s); }
    double THX_CURVE_TEMPERATURE(int64_t i, int64_t s) const { return THX_CURVE(i, 1, s); }
    double& THX_CURVE_ENTHALPY(int64_t i, int64_t s) { return THX_CURVE(i, 2, s); }
    double THX_CURVE_ENTHALPY(int64_t i, int64_t s) const { return THX_CURVE(i, 2, s); }
    double& THX_CURVE_QUALITY(int64_t i, int64_t s) { return THX_CURVE(i, 3, s); }
    double THX_CURVE_QUALITY(int64_t i, int64_t s) const { return THX_CURVE(i, 3, s); }
};

}  // namespace wymo
