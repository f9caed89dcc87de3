#pragma once
// The messages the engine raises, each under a name that says what happened, beside the table of
// their texts (message_texts.h). A raise names its message here rather than spell its number; a
// new message is its text in that table and its name here, and the names test checks every name
// against the table (a text of its own, one name a number, ascending).
#include <cstdint>

namespace wymo {

// deck format: warnings recorded for the line they concern
inline constexpr int64_t MSG_DECK_SECOND_START = 2;
inline constexpr int64_t MSG_DECK_PROGRAM_WORD_UNKNOWN = 3;
inline constexpr int64_t MSG_DECK_LINE_IGNORED = 5;
inline constexpr int64_t MSG_DECK_WORD_MISSPELT = 12;
inline constexpr int64_t MSG_DECK_TOO_MANY_BLOCKS = 13;
inline constexpr int64_t MSG_DECK_UNIT_SET_UNKNOWN = 14;
inline constexpr int64_t MSG_DECK_VALUES_PAST_SIXTH = 15;
inline constexpr int64_t MSG_DECK_MODE_UNKNOWN = 16;
inline constexpr int64_t MSG_DECK_NOT_OPENED = 17;
inline constexpr int64_t MSG_DECK_VALUE_CUT_AT_WIDTH = 18;

// input data
inline constexpr int64_t MSG_DISTRIBUTION_NEEDS_SIMU_OR_SIM0 = 511;
inline constexpr int64_t MSG_FIN_THICKNESS_REDUCED = 515;
inline constexpr int64_t MSG_XSIDE_METHOD_HIGH_FINS_ONLY = 532;
inline constexpr int64_t MSG_DISTRIBUTION_WITH_U_BENDS = 556;
inline constexpr int64_t MSG_TUBE_SIDE_DUTY_RECOMPUTED = 558;
inline constexpr int64_t MSG_XSIDE_OUTLET_RECOMPUTED = 560;
inline constexpr int64_t MSG_SINGLE_ROW_PFR_METHOD = 598;
inline constexpr int64_t MSG_SINGLE_ROW_NOT_VALIDATED = 599;
inline constexpr int64_t MSG_FIN_ROOT_REPLACED = 600;
inline constexpr int64_t MSG_A_V_FRAME_ODD_BUNDLES = 607;
inline constexpr int64_t MSG_PLAIN_TUBE_METHODS_USED = 616;
inline constexpr int64_t MSG_TUBE_LENGTH_BALANCE = 619;
inline constexpr int64_t MSG_FACE_VELOCITY_LOW = 620;
inline constexpr int64_t MSG_SERVICES_PER_BAY_OUT_OF_RANGE = 638;
inline constexpr int64_t MSG_SERVICES_PER_BAY_OUTSIDE_MODE_9 = 639;
inline constexpr int64_t MSG_ALLOWED_TUBE_DROP_DEFAULTED = 640;
inline constexpr int64_t MSG_TUBE_SIDE_ABOVE_DESIGN_TEMPERATURE = 641;
inline constexpr int64_t MSG_TUBE_SIDE_ABOVE_DESIGN_PRESSURE = 642;

// geometry set-up and array sizes
inline constexpr int64_t MSG_DIAGONAL_PITCH_TOO_SMALL = 3001;
inline constexpr int64_t MSG_GROUP_ARRAY_FULL = 3002;
inline constexpr int64_t MSG_ARRANGEMENT_TUBE_OUT_OF_RANGE = 3005;
inline constexpr int64_t MSG_ARRANGEMENT_PASS_OR_ROW_OUT_OF_RANGE = 3006;
inline constexpr int64_t MSG_ARRANGEMENT_TUBE_COUNT = 3007;
inline constexpr int64_t MSG_SYMMETRICAL_TUBE_COUNT = 3008;
inline constexpr int64_t MSG_INLET_DISTRIBUTION_SETUP = 3009;
inline constexpr int64_t MSG_DISTRIBUTION_ALONG_MISFIT = 3011;
inline constexpr int64_t MSG_DISTRIBUTION_ACROSS_MISFIT = 3012;
inline constexpr int64_t MSG_ELEMENTS_ALONG_VERSUS_FANS = 3013;
inline constexpr int64_t MSG_DISTRIBUTION_FLOWS_MISFIT = 3014;
inline constexpr int64_t MSG_GROUP_RUNS_VERSUS_PASSES = 3015;
inline constexpr int64_t MSG_ARRANGEMENT_NOT_HANDLED = 3016;
inline constexpr int64_t MSG_PASS_WITHOUT_TUBES = 3017;
inline constexpr int64_t MSG_PASS_TUBE_COUNT = 3018;
inline constexpr int64_t MSG_GROUP_COUNT_EXCEEDED = 3019;
inline constexpr int64_t MSG_GROUP_TABLES_DISAGREE = 3020;
inline constexpr int64_t MSG_HEADER_DEPTH_ABOVE_HALF_WIDTH = 3025;
inline constexpr int64_t MSG_FIN_TIP_ABOVE_DIAGONAL_PITCH_TYPE_1 = 3027;
inline constexpr int64_t MSG_FIN_TIP_ABOVE_DIAGONAL_PITCH_TYPE_2 = 3028;
inline constexpr int64_t MSG_PLATE_FIN_LENGTH_SHORT = 3029;
inline constexpr int64_t MSG_FIN_TIP_ABOVE_DIAGONAL_PITCH_TYPE_3 = 3031;
inline constexpr int64_t MSG_FIN_TIP_ABOVE_DIAGONAL_PITCH_TYPE_4 = 3032;
inline constexpr int64_t MSG_PASS_GROUPS_FULL = 3035;
inline constexpr int64_t MSG_NO_FLOW_AREA_BETWEEN_PASSES = 3036;
inline constexpr int64_t MSG_SYMMETRICAL_ARRANGEMENT_GOES_ON = 3037;
inline constexpr int64_t MSG_U_BEND_WITHOUT_GROUP = 3038;
inline constexpr int64_t MSG_RADIATION_NOT_FOR_AIR = 3041;
inline constexpr int64_t MSG_RADIATION_WITHOUT_CO2_H2O = 3042;
inline constexpr int64_t MSG_RADIATION_TOO_COOL = 3043;
inline constexpr int64_t MSG_DISTRIBUTION_MAY_NOT_WORK = 3050;
inline constexpr int64_t MSG_U_BENDS_UNEQUAL_PASSES = 3051;
inline constexpr int64_t MSG_IN_LINE_ANGLE_SET_90 = 3052;
inline constexpr int64_t MSG_STAGGERED_AT_90 = 3053;
inline constexpr int64_t MSG_NON_CIRCULAR_NEEDS_HIGH_FINS = 3054;
inline constexpr int64_t MSG_SEPARATION_NEEDS_HORIZONTAL = 3055;
inline constexpr int64_t MSG_XSIDE_INLET_VERSUS_DISTRIBUTION = 3058;
inline constexpr int64_t MSG_A_V_FRAME_HORIZONTAL_TUBES = 3059;
inline constexpr int64_t MSG_AREA_SCALER_ABOVE_1 = 3062;
inline constexpr int64_t MSG_DESIGN_INCLINED_TUBES = 3063;
inline constexpr int64_t MSG_IN_LINE_FIN_TIP_ABOVE_PITCH = 3069;
inline constexpr int64_t MSG_ZERO_XSIDE_MASS_FLUX = 3070;
inline constexpr int64_t MSG_DEFAULT_RADIATING_FRACTIONS = 3071;
inline constexpr int64_t MSG_TUBE_OPENINGS_CLOSED = 3072;

// main calculation and convergence
inline constexpr int64_t MSG_HEADER_WALL_NOT_SIZED = 3080;
inline constexpr int64_t MSG_CALCULATION_ARRAYS_EXCEEDED = 3501;
inline constexpr int64_t MSG_TUBE_PRESSURE_TOO_LOW = 3507;
inline constexpr int64_t MSG_NO_BUOYANCY_DROP = 3510;
inline constexpr int64_t MSG_SOLVER_NO_NEXT_STEP = 3512;
inline constexpr int64_t MSG_FAN_CURVE_NO_OPERATING_POINT = 3513;
inline constexpr int64_t MSG_ALL_DESIGNS_TUBE_DROP_HIGH = 3514;
inline constexpr int64_t MSG_DESIGN_LENGTH_LOOP_LIMIT = 3515;
inline constexpr int64_t MSG_BACKWARD_METHOD_CROSS = 3516;
inline constexpr int64_t MSG_DESIGN_HEAT_DIRECTION = 3517;
inline constexpr int64_t MSG_PRESSURE_RECOVERY_IN_REDISTRIBUTION = 3518;
inline constexpr int64_t MSG_MORE_THAN_HALF_UNDERSIZED = 3519;
inline constexpr int64_t MSG_DESIGN_LOSS_AND_RECOVERY = 3520;
inline constexpr int64_t MSG_OUTER_LOOP_LIMIT = 3521;
inline constexpr int64_t MSG_CLEAN_DUTY_RATIO_BELOW_1 = 3522;
inline constexpr int64_t MSG_DESIGN_NON_CIRCULAR_TUBES = 3525;
inline constexpr int64_t MSG_TUBE_SIDE_FLOW_MISSING = 3526;
inline constexpr int64_t MSG_XSIDE_INLET_MISSING = 3527;
inline constexpr int64_t MSG_XSIDE_FLOW_MISSING = 3528;
inline constexpr int64_t MSG_TUBE_INLET_BELOW_LIMIT = 3529;
inline constexpr int64_t MSG_TUBE_OUTLET_BELOW_LIMIT = 3530;
inline constexpr int64_t MSG_XSIDE_INLET_NOT_BEYOND_OUTLET = 3531;
inline constexpr int64_t MSG_XSIDE_SOLVER_TUBE_FLOW_MISSING = 3532;
inline constexpr int64_t MSG_DISTRIBUTION_WITH_THIS_OPTION = 3533;
inline constexpr int64_t MSG_HEAT_LOAD_MISSING = 3534;
inline constexpr int64_t MSG_FAN_CURVE_SPLINE_FAILED = 3537;
inline constexpr int64_t MSG_APPROACH_TEMPERATURE = 3538;
inline constexpr int64_t MSG_FAN_CURVE_CONTINUED = 3540;

// step heat transfer
inline constexpr int64_t MSG_FOULING_PARAMETER_OUTSIDE = 4001;
inline constexpr int64_t MSG_FOULING_VELOCITY_BELOW_RECOMMENDED = 4002;
inline constexpr int64_t MSG_FOULING_VELOCITY_BELOW_CURVES = 4003;
inline constexpr int64_t MSG_FOULING_VELOCITY_NEAR_ZERO = 4004;
inline constexpr int64_t MSG_FOULING_METHOD_UNKNOWN = 4005;
inline constexpr int64_t MSG_ENHANCEMENT_RE_BELOW = 4008;
inline constexpr int64_t MSG_ENHANCEMENT_RE_ABOVE = 4009;
inline constexpr int64_t MSG_ENHANCEMENT_TWO_PHASE_DROPPED = 4010;
inline constexpr int64_t MSG_XSIDE_TEMPERATURE_RANGE = 4013;
inline constexpr int64_t MSG_XSIDE_INDICATOR_RANGE = 4014;
inline constexpr int64_t MSG_XSIDE_HUMIDITY_RANGE = 4015;
inline constexpr int64_t MSG_XSIDE_PHASE_RANGE = 4016;
inline constexpr int64_t MSG_WET_COIL_PASS_20 = 4017;
inline constexpr int64_t MSG_WET_ITERATION_LIMIT = 4018;
inline constexpr int64_t MSG_LOW_FINS_HUMID_AIR = 4020;
inline constexpr int64_t MSG_CONDENSATE_SURFACE_FROZEN = 4021;
inline constexpr int64_t MSG_USER_XSIDE_DATA_OUTSIDE_DESIGN = 4022;
inline constexpr int64_t MSG_STEP_XSIDE_TEMPERATURE_RANGE = 4023;
inline constexpr int64_t MSG_WALL_BELOW_DEW_POINT = 4026;
inline constexpr int64_t MSG_STREAM_BELOW_DEW_POINT = 4027;
inline constexpr int64_t MSG_NON_CIRCULAR_NEEDS_USER_XSIDE_DATA = 4028;
inline constexpr int64_t MSG_FLOODING_UNCERTAIN = 4029;
inline constexpr int64_t MSG_FLOODING_APPROACHED = 4030;
inline constexpr int64_t MSG_REFLUX_RANGE_ABOVE_10K = 4031;
inline constexpr int64_t MSG_NON_CIRCULAR_NOT_PLATE_FINS = 4032;
inline constexpr int64_t MSG_MOISTURE_CONDENSING = 4033;

// pressure drop calculation
inline constexpr int64_t MSG_STATE_FAR_OUTSIDE_TABLE = 4034;
inline constexpr int64_t MSG_STATE_BEYOND_EXTRAPOLATION_LIMIT = 4035;
inline constexpr int64_t MSG_GROUND_CLEARANCE_SMALL = 4501;
inline constexpr int64_t MSG_PLENUM_SHALLOW = 4502;
inline constexpr int64_t MSG_PFR_DROP_RE_RANGE = 4503;
inline constexpr int64_t MSG_LOW_FIN_DROP_RE_RANGE = 4504;
inline constexpr int64_t MSG_LOW_FIN_DROP_PITCHES = 4505;
inline constexpr int64_t MSG_DROP_FEWER_THAN_6_ROWS = 4506;
inline constexpr int64_t MSG_IN_LINE_FACTOR_USED = 4507;
inline constexpr int64_t MSG_ESDU_DROP_PITCH_RATIO = 4508;
inline constexpr int64_t MSG_ESDU_DROP_RE_RANGE = 4509;
inline constexpr int64_t MSG_ESDU_DROP_LAYOUT = 4510;
inline constexpr int64_t MSG_VOID_FRACTION_NOT_FORMED = 4511;
inline constexpr int64_t MSG_VOID_FRACTION_RANGE = 4512;
inline constexpr int64_t MSG_USER_DROP_BELOW_FIRST_POINT = 4516;
inline constexpr int64_t MSG_USER_DROP_ABOVE_SECOND_POINT = 4517;
inline constexpr int64_t MSG_FAN_DIAMETER_CALCULATED = 4519;
inline constexpr int64_t MSG_FAN_DIAMETER_COVERAGE_REDUCED = 4520;
inline constexpr int64_t MSG_FAN_DIAMETER_PLENUM_REDUCED = 4521;
inline constexpr int64_t MSG_INSERT_BORE_RANGE = 4522;
inline constexpr int64_t MSG_INSERT_RE_RANGE = 4523;
inline constexpr int64_t MSG_FAN_COVERAGE_BELOW_40 = 4524;
inline constexpr int64_t MSG_TUBE_SIDE_PROPERTIES_MISSING = 4525;
inline constexpr int64_t MSG_FAN_SIDES_DIFFER = 4526;
inline constexpr int64_t MSG_ESCOA_DROP_GAP_FLUX_RANGE = 4527;
inline constexpr int64_t MSG_NO_STANDARD_FAN = 4531;
inline constexpr int64_t MSG_XSIDE_OUTLET_SUPERSATURATED = 4532;
inline constexpr int64_t MSG_XSIDE_BALANCE_IMPOSSIBLE = 4534;

// final calculation (unit results)
inline constexpr int64_t MSG_LOADS_DIFFER = 5002;
inline constexpr int64_t MSG_LOADS_DIFFER_MUCH = 5003;
inline constexpr int64_t MSG_WINTER_POWER_FORCED_ONLY = 5004;
inline constexpr int64_t MSG_SLOPE_VELOCITY_BELOW_TABLE = 5007;
inline constexpr int64_t MSG_SLOPE_VELOCITY_ABOVE_TABLE = 5008;
inline constexpr int64_t MSG_DESIGN_SEARCH_TEMPERATURE_CROSS = 5009;
inline constexpr int64_t MSG_XSIDE_DROP_ABOVE_ALLOWED = 5012;
inline constexpr int64_t MSG_TUBE_SIDE_DROP_ABOVE_ALLOWED = 5013;
inline constexpr int64_t MSG_DIRTY_AREA_EXCEEDS_SURFACE = 5014;
inline constexpr int64_t MSG_DESIGN_LAYOUT_FAILED = 5015;
inline constexpr int64_t MSG_DESIGN_SEARCH_STALLED = 5016;
inline constexpr int64_t MSG_DESIGN_SEARCH_ENDED_ON_REJECTED = 5017;
inline constexpr int64_t MSG_RESULT_NOT_FINITE = 5018;

// run driver
inline constexpr int64_t MSG_ENGINE_FAILURE = 5508;
inline constexpr int64_t MSG_CASE_COUNT_ZERO = 5509;
inline constexpr int64_t MSG_RUN_KIND_NOT_AVAILABLE = 5510;

// x-side property calculation
inline constexpr int64_t MSG_XSIDE_ENTHALPY_NOT_CONVERGED = 6006;

// message bookkeeping: the count of numbers raised outside the ranges is recorded under this one
inline constexpr int64_t MSG_NUMBERS_OUTSIDE_RANGES = 6032;

}  // namespace wymo
