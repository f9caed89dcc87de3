#pragma once
// The messages the engine raises, each under a name that says what happened, beside the table of
// their texts (message_texts.h). A raise names its message here rather than spell its number; a
// new message is its text in that table and its name here, and the names test checks every name
// against the table (a text of its own, one name a number, ascending).
#include <cstdint>

namespace wymo {

// deck format: warnings recorded for the line they concern
inline constexpr int64_t MSG_DECK_ENDS_BEFORE_EXEC = 1;
inline constexpr int64_t MSG_DECK_SECOND_START = 2;
inline constexpr int64_t MSG_DECK_PROGRAM_WORD_UNKNOWN = 3;
inline constexpr int64_t MSG_DECK_CHANGE_NOT_SUPPORTED = 4;
inline constexpr int64_t MSG_DECK_LINE_IGNORED = 5;
inline constexpr int64_t MSG_DECK_SECOND_OPTIONS_HEADER = 6;
inline constexpr int64_t MSG_DECK_SECOND_GEOMETRY_HEADER = 7;
inline constexpr int64_t MSG_DECK_THIRD_PROCESS_HEADER = 8;
inline constexpr int64_t MSG_DECK_SECOND_TUBE_SIDE_202 = 9;
inline constexpr int64_t MSG_DECK_SECOND_XSIDE_202 = 10;
inline constexpr int64_t MSG_DECK_SECOND_DISTRIBUTION_HEADER = 11;
inline constexpr int64_t MSG_DECK_WORD_MISSPELT = 12;
inline constexpr int64_t MSG_DECK_TOO_MANY_BLOCKS = 13;
inline constexpr int64_t MSG_DECK_UNIT_SET_UNKNOWN = 14;
inline constexpr int64_t MSG_DECK_VALUES_PAST_SIXTH = 15;
inline constexpr int64_t MSG_DECK_MODE_UNKNOWN = 16;
inline constexpr int64_t MSG_DECK_NOT_OPENED = 17;
inline constexpr int64_t MSG_DECK_VALUE_CUT_AT_WIDTH = 18;
inline constexpr int64_t MSG_DECK_MATERIAL_NOT_IN_TABLE = 19;
inline constexpr int64_t MSG_DECK_COMPONENT_COUNT_DIFFERS = 20;

// input data
inline constexpr int64_t MSG_TUBE_PASSES_MISSING = 503;
inline constexpr int64_t MSG_TUBE_ROWS_MISSING = 504;
inline constexpr int64_t MSG_BUNDLE_NOT_DESCRIBED = 505;
inline constexpr int64_t MSG_TUBE_COUNT_MISSING = 506;
inline constexpr int64_t MSG_TUBE_FLOW_MISSING_FOR_BALANCE = 507;
inline constexpr int64_t MSG_INSIDE_DIAMETER_NOT_BELOW_OUTSIDE = 508;
inline constexpr int64_t MSG_TRANSVERSE_PITCH_BELOW_OUTSIDE_DIAMETER = 509;
inline constexpr int64_t MSG_LAST_ROW_BEYOND_ROWS_TYPE_1 = 510;
inline constexpr int64_t MSG_DISTRIBUTION_NEEDS_SIMU_OR_SIM0 = 511;
inline constexpr int64_t MSG_ROWS_PER_PASS_ABOVE_ROWS = 512;
inline constexpr int64_t MSG_FIN_TIP_NOT_ABOVE_TUBE_OUTSIDE = 513;
inline constexpr int64_t MSG_FIN_TIP_ABOVE_TRANSVERSE_PITCH = 514;
inline constexpr int64_t MSG_FIN_THICKNESS_REDUCED = 515;
inline constexpr int64_t MSG_TUBE_INLET_PRESSURE_MISSING = 522;
inline constexpr int64_t MSG_TUBE_DROP_NOT_BELOW_INLET_PRESSURE = 523;
inline constexpr int64_t MSG_XSIDE_FLOW_MISSING_FOR_BALANCE = 524;
inline constexpr int64_t MSG_XSIDE_METHOD_HIGH_FINS_ONLY = 532;
inline constexpr int64_t MSG_ROWS_NOT_SHARED_EVENLY_BY_FIN_TYPES = 534;
inline constexpr int64_t MSG_TYPE_1_INSIDE_DIAMETER_MISSING = 537;
inline constexpr int64_t MSG_TUBE_INLET_MISSING_FOR_BALANCE = 545;
inline constexpr int64_t MSG_TUBE_OUTLET_MISSING_FOR_BALANCE = 546;
inline constexpr int64_t MSG_XSIDE_INLET_TEMPERATURE_MISSING = 547;
inline constexpr int64_t MSG_FIN_TIP_NOT_ABOVE_FIN_ROOT = 548;
inline constexpr int64_t MSG_FAN_CURVE_TOO_FEW_POINTS = 550;
inline constexpr int64_t MSG_XSIDE_METHOD_2_CORRECTED = 551;
inline constexpr int64_t MSG_XSIDE_METHOD_3_CORRECTED = 552;
inline constexpr int64_t MSG_XSIDE_METHOD_1_CORRECTED = 553;
inline constexpr int64_t MSG_XSIDE_METHOD_4_CORRECTED = 554;
inline constexpr int64_t MSG_DISTRIBUTION_WITH_U_BENDS = 556;
// A number the host gave is not one (not a number, an infinity); the text names it and its place.
inline constexpr int64_t MSG_HOST_VALUE_NOT_FINITE = 557;
inline constexpr int64_t MSG_TUBE_SIDE_DUTY_RECOMPUTED = 558;
inline constexpr int64_t MSG_PROPERTY_INPUT_ERRORS = 559;
inline constexpr int64_t MSG_XSIDE_OUTLET_RECOMPUTED = 560;
inline constexpr int64_t MSG_TOTAL_LENGTH_BELOW_EFFECTIVE = 561;
inline constexpr int64_t MSG_HUMIDITY_RATIO_ABOVE_LIMIT = 562;
inline constexpr int64_t MSG_INLET_AIR_SUPERSATURATED = 563;
inline constexpr int64_t MSG_INLET_NOZZLE_SIZE_MISSING = 564;
inline constexpr int64_t MSG_OUTLET_NOZZLE_SIZE_MISSING = 565;
inline constexpr int64_t MSG_PRANDTL_EXPONENT_NOT_NEEDED = 566;
inline constexpr int64_t MSG_FOULING_OPTION_IN_MODE_5 = 567;
inline constexpr int64_t MSG_HEAT_LOAD_IN_MODE_5 = 568;
inline constexpr int64_t MSG_TUBE_OUTLET_CROSSES_XSIDE_INLET = 569;
inline constexpr int64_t MSG_XSIDE_DATA_NOT_FOUND_TYPE_1 = 570;
inline constexpr int64_t MSG_XSIDE_DATA_NOT_FOUND_TYPE_2 = 571;
inline constexpr int64_t MSG_XSIDE_DATABANK_NOT_FOUND = 572;
inline constexpr int64_t MSG_RELATIVE_HUMIDITY_INDETERMINATE = 573;
inline constexpr int64_t MSG_HUMIDITY_FOR_DRY_AIR = 574;
inline constexpr int64_t MSG_HUMIDITY_PARAMETER_UNKNOWN = 575;
inline constexpr int64_t MSG_SINGLE_ROW_PLAIN_TUBES = 576;
inline constexpr int64_t MSG_NATURAL_CONVECTION_HORIZONTAL_AIR = 577;
inline constexpr int64_t MSG_LAST_ROW_BEYOND_ROWS_TYPE_2 = 588;
inline constexpr int64_t MSG_LAST_ROW_BEYOND_ROWS_TYPE_3 = 589;
inline constexpr int64_t MSG_XSIDE_DATA_NOT_FOUND_TYPE_3 = 590;
inline constexpr int64_t MSG_XSIDE_DATA_NOT_FOUND_TYPE_4 = 591;
inline constexpr int64_t MSG_XSIDE_DATA_IDENTITY_TAKEN = 592;
inline constexpr int64_t MSG_LAYOUT_ANGLE_VERSUS_BUNDLE_TYPE = 593;
inline constexpr int64_t MSG_SYMMETRICAL_WITHOUT_ROWS_PER_PASS = 595;
inline constexpr int64_t MSG_SYMMETRICAL_WITHOUT_TUBES_PER_ROW = 596;
inline constexpr int64_t MSG_SINGLE_ROW_PFR_METHOD = 598;
inline constexpr int64_t MSG_SINGLE_ROW_NOT_VALIDATED = 599;
inline constexpr int64_t MSG_FIN_ROOT_REPLACED = 600;
inline constexpr int64_t MSG_A_V_FRAME_INLET_DISTRIBUTION = 604;
inline constexpr int64_t MSG_FOULING_OPTION_WITHOUT_DATA = 606;
inline constexpr int64_t MSG_A_V_FRAME_ODD_BUNDLES = 607;
inline constexpr int64_t MSG_TUBE_PERFORMANCE_DATA_TWO_PHASE = 608;
inline constexpr int64_t MSG_ENHANCEMENT_TOO_FEW_POINTS = 609;
inline constexpr int64_t MSG_HEAT_SCALING_FOR_FIN_TYPE_1 = 610;
inline constexpr int64_t MSG_HEAT_SCALING_FOR_FIN_TYPE_2 = 611;
inline constexpr int64_t MSG_HEAT_SCALING_FOR_FIN_TYPE_3 = 612;
inline constexpr int64_t MSG_HEAT_SCALING_FOR_FIN_TYPE_4 = 613;
inline constexpr int64_t MSG_LIQUID_X_SIDE = 614;
inline constexpr int64_t MSG_NO_PHASE_SEPARATION = 615;
inline constexpr int64_t MSG_PLAIN_TUBE_METHODS_USED = 616;
inline constexpr int64_t MSG_TUBE_SIDE_HEATED_NATURAL_CONVECTION = 617;
inline constexpr int64_t MSG_TUBE_LENGTH_BALANCE = 619;
inline constexpr int64_t MSG_FACE_VELOCITY_LOW = 620;
inline constexpr int64_t MSG_MORE_THAN_50_PASSES = 621;
inline constexpr int64_t MSG_MORE_THAN_100_ROWS = 622;
inline constexpr int64_t MSG_MORE_THAN_20000_TUBES = 623;
inline constexpr int64_t MSG_LAST_ROW_OF_TYPE_MISSING = 624;
inline constexpr int64_t MSG_INSERT_COMPONENT_NOT_CREATED = 625;
inline constexpr int64_t MSG_INSERT_CODE_1 = 626;
inline constexpr int64_t MSG_INSERT_CODE_4 = 627;
inline constexpr int64_t MSG_INSERT_CODE_8 = 628;
inline constexpr int64_t MSG_INSERT_CODE_9 = 629;
inline constexpr int64_t MSG_INSERT_CODE_11 = 630;
inline constexpr int64_t MSG_INSERT_CHECK_CALL_FAILED = 631;
inline constexpr int64_t MSG_INSERT_CODE_10 = 632;
inline constexpr int64_t MSG_INSERT_SELECTION_UNUSABLE = 633;
inline constexpr int64_t MSG_INSERT_CHECK_NO_DESIGNATION = 634;
inline constexpr int64_t MSG_INSERT_SELECTION_TWICE = 635;
inline constexpr int64_t MSG_INSERT_SELECTION_OUTSIDE_CHECKING = 636;
inline constexpr int64_t MSG_INSERT_ENTRY_INVALID = 637;
inline constexpr int64_t MSG_SERVICES_PER_BAY_OUT_OF_RANGE = 638;
inline constexpr int64_t MSG_SERVICES_PER_BAY_OUTSIDE_MODE_9 = 639;
inline constexpr int64_t MSG_ALLOWED_TUBE_DROP_DEFAULTED = 640;
inline constexpr int64_t MSG_TUBE_SIDE_ABOVE_DESIGN_TEMPERATURE = 641;
inline constexpr int64_t MSG_TUBE_SIDE_ABOVE_DESIGN_PRESSURE = 642;
// The deck reader's findings on values it reads for the property input and on fields a mode does
// not read: each names its deck line and field (or column), as the deck-format messages do.
inline constexpr int64_t MSG_DECK_PROPERTY_UNIT_LETTER_UNKNOWN = 643;
inline constexpr int64_t MSG_DECK_COMPONENT_FRACTION_BEYOND_ONE = 644;
inline constexpr int64_t MSG_DECK_COMPONENT_FRACTIONS_NORMALISED = 645;
inline constexpr int64_t MSG_DECK_XSIDE_204_TEMPERATURE_UNUSED = 646;
inline constexpr int64_t MSG_DECK_COUNT_NOT_WHOLE = 647;
inline constexpr int64_t MSG_DECK_COMPONENT_FRACTION_SIGNS_MIXED = 648;
inline constexpr int64_t MSG_DECK_TEXT_BESIDE_UNIT_LETTER = 649;
inline constexpr int64_t MSG_DECK_401_WITHOUT_402 = 650;
inline constexpr int64_t MSG_DECK_402_WITHOUT_401 = 651;
inline constexpr int64_t MSG_DECK_COMPONENT_GIVEN_TWICE = 652;
inline constexpr int64_t MSG_DECK_LINE_GIVEN_TWICE = 653;
inline constexpr int64_t MSG_DECK_202_STREAM_NOT_GIVEN = 654;
inline constexpr int64_t MSG_DECK_THX_POINTS_DIFFER = 655;
inline constexpr int64_t MSG_DECK_COMPONENT_FRACTIONS_ALL_ZERO = 656;
inline constexpr int64_t MSG_DECK_TABLE_POINT_OUT_OF_RANGE = 657;
inline constexpr int64_t MSG_DECK_STREAM_MOL_WEIGHT_NOT_USED = 658;
inline constexpr int64_t MSG_DECK_LINE_NUMBER_UNREADABLE = 659;
inline constexpr int64_t MSG_DECK_PROPERTY_LINE_OUTSIDE_SET = 660;
constexpr bool is_deck_reader_input_message(int64_t N) {
    return N >= MSG_DECK_PROPERTY_UNIT_LETTER_UNKNOWN && N <= MSG_DECK_PROPERTY_LINE_OUTSIDE_SET;
}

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
inline constexpr int64_t MSG_TUBE_INLET_QUALITY_OUTSIDE_DATA = 3033;
inline constexpr int64_t MSG_TUBE_OUTLET_QUALITY_OUTSIDE_DATA = 3034;
inline constexpr int64_t MSG_PASS_GROUPS_FULL = 3035;
inline constexpr int64_t MSG_NO_FLOW_AREA_BETWEEN_PASSES = 3036;
inline constexpr int64_t MSG_SYMMETRICAL_ARRANGEMENT_GOES_ON = 3037;
inline constexpr int64_t MSG_U_BEND_WITHOUT_GROUP = 3038;
inline constexpr int64_t MSG_RADIATION_NOT_FOR_AIR = 3041;
inline constexpr int64_t MSG_RADIATION_WITHOUT_CO2_H2O = 3042;
inline constexpr int64_t MSG_RADIATION_TOO_COOL = 3043;
inline constexpr int64_t MSG_TUBE_INLET_QUALITY_MISFIT = 3046;
inline constexpr int64_t MSG_TUBE_OUTLET_QUALITY_MISFIT = 3047;
inline constexpr int64_t MSG_TUBE_INLET_TEMPERATURE_MISFIT = 3048;
inline constexpr int64_t MSG_TUBE_OUTLET_TEMPERATURE_MISFIT = 3049;
inline constexpr int64_t MSG_DISTRIBUTION_MAY_NOT_WORK = 3050;
inline constexpr int64_t MSG_U_BENDS_UNEQUAL_PASSES = 3051;
inline constexpr int64_t MSG_IN_LINE_ANGLE_SET_90 = 3052;
inline constexpr int64_t MSG_STAGGERED_AT_90 = 3053;
inline constexpr int64_t MSG_NON_CIRCULAR_NEEDS_HIGH_FINS = 3054;
inline constexpr int64_t MSG_SEPARATION_NEEDS_HORIZONTAL = 3055;
inline constexpr int64_t MSG_GIVEN_DUTY_ABOVE_COMPUTED = 3056;
inline constexpr int64_t MSG_GIVEN_DUTY_ABOVE_COMPUTED_SMALL = 3057;
inline constexpr int64_t MSG_XSIDE_INLET_VERSUS_DISTRIBUTION = 3058;
inline constexpr int64_t MSG_A_V_FRAME_HORIZONTAL_TUBES = 3059;
inline constexpr int64_t MSG_REFLUX_DOWNFLOW_TOO_MANY_PASSES = 3060;
inline constexpr int64_t MSG_REFLUX_UPFLOW_TOO_MANY_PASSES = 3061;
inline constexpr int64_t MSG_AREA_SCALER_ABOVE_1 = 3062;
inline constexpr int64_t MSG_DESIGN_INCLINED_TUBES = 3063;
inline constexpr int64_t MSG_TUBE_INLET_TEMPERATURE_MISFIT_LOW_PRESSURE = 3064;
inline constexpr int64_t MSG_TUBE_OUTLET_TEMPERATURE_MISFIT_LOW_PRESSURE = 3065;
inline constexpr int64_t MSG_TUBE_OUTLET_VERSUS_INLET_TEMPERATURE = 3066;
inline constexpr int64_t MSG_TUBE_OUTLET_QUALITY_MISFIT_LOW_PRESSURE = 3067;
inline constexpr int64_t MSG_TUBE_OUTLET_QUALITY_OUTSIDE_DATA_LOW_PRESSURE = 3068;
inline constexpr int64_t MSG_IN_LINE_FIN_TIP_ABOVE_PITCH = 3069;
inline constexpr int64_t MSG_ZERO_XSIDE_MASS_FLUX = 3070;
inline constexpr int64_t MSG_DEFAULT_RADIATING_FRACTIONS = 3071;
inline constexpr int64_t MSG_TUBE_OPENINGS_CLOSED = 3072;
inline constexpr int64_t MSG_INSERT_CALL_FAILED = 3073;
inline constexpr int64_t MSG_INSERT_RECORD_TWO_PHASE = 3074;
inline constexpr int64_t MSG_INSERT_CODE_2 = 3075;
inline constexpr int64_t MSG_INSERT_CODE_51 = 3076;
inline constexpr int64_t MSG_INSERT_CODE_52 = 3077;
inline constexpr int64_t MSG_TUBE_LAYOUT_NOT_BUILT = 3078;
inline constexpr int64_t MSG_INSERT_CODE_54 = 3079;

// main calculation and convergence
inline constexpr int64_t MSG_HEADER_WALL_NOT_SIZED = 3080;
inline constexpr int64_t MSG_CALCULATION_ARRAYS_EXCEEDED = 3501;
inline constexpr int64_t MSG_FORWARD_ITERATION_LIMIT = 3503;
inline constexpr int64_t MSG_TUBE_FLOW_OPTION_LIMIT = 3504;
inline constexpr int64_t MSG_XSIDE_FLOW_OPTION_LIMIT = 3505;
inline constexpr int64_t MSG_NATURAL_CONVECTION_OPTION_LIMIT = 3506;
inline constexpr int64_t MSG_TUBE_PRESSURE_TOO_LOW = 3507;
inline constexpr int64_t MSG_BACKWARD_ITERATION_LIMIT = 3508;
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
inline constexpr int64_t MSG_MACH_ABOVE_0_9 = 3523;
inline constexpr int64_t MSG_MACH_ABOVE_0_9_XSIDE_FLOW = 3524;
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
inline constexpr int64_t MSG_BAYS_ABOVE_MAXIMUM = 3539;
inline constexpr int64_t MSG_FAN_CURVE_CONTINUED = 3540;

// step heat transfer
inline constexpr int64_t MSG_FOULING_PARAMETER_OUTSIDE = 4001;
inline constexpr int64_t MSG_FOULING_VELOCITY_BELOW_RECOMMENDED = 4002;
inline constexpr int64_t MSG_FOULING_VELOCITY_BELOW_CURVES = 4003;
inline constexpr int64_t MSG_FOULING_VELOCITY_NEAR_ZERO = 4004;
inline constexpr int64_t MSG_FOULING_METHOD_UNKNOWN = 4005;
inline constexpr int64_t MSG_USER_XSIDE_FLUX_BELOW_RANGE = 4006;
inline constexpr int64_t MSG_USER_XSIDE_FLUX_ABOVE_RANGE = 4007;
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
inline constexpr int64_t MSG_USER_XSIDE_RE_BELOW_RANGE = 4024;
inline constexpr int64_t MSG_USER_XSIDE_RE_ABOVE_RANGE = 4025;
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
inline constexpr int64_t MSG_INLET_NOZZLE_EROSION = 4515;
inline constexpr int64_t MSG_USER_DROP_BELOW_FIRST_POINT = 4516;
inline constexpr int64_t MSG_USER_DROP_ABOVE_SECOND_POINT = 4517;
inline constexpr int64_t MSG_OUTLET_NOZZLE_EROSION = 4518;
inline constexpr int64_t MSG_FAN_DIAMETER_CALCULATED = 4519;
inline constexpr int64_t MSG_FAN_DIAMETER_COVERAGE_REDUCED = 4520;
inline constexpr int64_t MSG_FAN_DIAMETER_PLENUM_REDUCED = 4521;
inline constexpr int64_t MSG_INSERT_BORE_RANGE = 4522;
inline constexpr int64_t MSG_INSERT_RE_RANGE = 4523;
inline constexpr int64_t MSG_FAN_COVERAGE_BELOW_40 = 4524;
inline constexpr int64_t MSG_TUBE_SIDE_PROPERTIES_MISSING = 4525;
inline constexpr int64_t MSG_FAN_SIDES_DIFFER = 4526;
inline constexpr int64_t MSG_ESCOA_DROP_GAP_FLUX_RANGE = 4527;
inline constexpr int64_t MSG_PLAIN_DROP_TRANSVERSE_PITCH_RATIO = 4528;
inline constexpr int64_t MSG_PLAIN_DROP_LONGITUDINAL_PITCH_RATIO = 4529;
inline constexpr int64_t MSG_PLAIN_DROP_RE_RANGE = 4530;
inline constexpr int64_t MSG_NO_STANDARD_FAN = 4531;
inline constexpr int64_t MSG_XSIDE_OUTLET_SUPERSATURATED = 4532;
inline constexpr int64_t MSG_BAYS_ABOVE_MAXIMUM_EQUIPMENT_2 = 4533;
inline constexpr int64_t MSG_XSIDE_BALANCE_IMPOSSIBLE = 4534;

// final calculation (unit results)
inline constexpr int64_t MSG_LOADS_DIFFER = 5002;
inline constexpr int64_t MSG_LOADS_DIFFER_MUCH = 5003;
inline constexpr int64_t MSG_WINTER_POWER_FORCED_ONLY = 5004;
inline constexpr int64_t MSG_XSIDE_INLET_NEAR_SONIC = 5005;
inline constexpr int64_t MSG_XSIDE_OUTLET_NEAR_SONIC = 5006;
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
inline constexpr int64_t MSG_COST_DATABANK_WORD_REFUSED = 5019;
inline constexpr int64_t MSG_COST_BEYOND_RESULTS = 5020;
// recorded directly, whatever its action word, as 5507 is
inline constexpr int64_t MSG_COST_DATABANK_BYTES_PAST_RECORD = 5503;

// run driver
inline constexpr int64_t MSG_STOP_NOT_NAMED = 5506;
inline constexpr int64_t MSG_MATERIAL_DATABANK_WORD_REFUSED = 5507;
inline constexpr int64_t MSG_ENGINE_FAILURE = 5508;
inline constexpr int64_t MSG_CASE_COUNT_ZERO = 5509;
inline constexpr int64_t MSG_RUN_KIND_NOT_AVAILABLE = 5510;

// x-side property calculation
inline constexpr int64_t MSG_XSIDE_ENTHALPY_NOT_CONVERGED = 6006;

// message bookkeeping: the count of numbers raised outside the ranges is recorded under this one
inline constexpr int64_t MSG_NUMBERS_OUTSIDE_RANGES = 6032;

}  // namespace wymo
