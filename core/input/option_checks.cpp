#include "core/input/option_checks.h"

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/item_check.h"
#include "core/checks/item_check_calls.h"
#include "core/core.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"
#include "core/input/tube_fin_checks.h"
#include "core/properties/records/property_records.h"
#include "core/run/message_blocks.h"

namespace wymo {

namespace {

constexpr double M = MISSING_VALUE;

// Qualities this close to 1 or 0 count as all vapour or all liquid.
constexpr double ALL_VAPOUR = 0.99999;
constexpr double ALL_LIQUID = 1.0e-5;

constexpr int64_t TUBE_SIDE_GIVES_HEAT = 1;
constexpr int64_t TUBE_SIDE_TAKES_HEAT = 2;

constexpr int64_t APPLICATION_LIQUID = 1;
constexpr int64_t APPLICATION_VAPOUR = 2;
constexpr int64_t APPLICATION_TWO_PHASE = 3;

constexpr int64_t SILENT_DEFAULT_1 = 11;

constexpr ItemLimits TEMPERATURE_READ{0.0, 0.0, 10000.0, 10000.0};  // K
constexpr ItemLimits QUALITY_READ{0.0, 0.0, 1.0, 1.0};
constexpr ItemLimits FIN_TYPES{1, 1, 15, 15};

// A value read silently: it reaches `value` only when it lies within the limits.
double read_silently(Core& c, int64_t table_code, int64_t record, int64_t field, int64_t unit_kind,
                     ItemLimits limits, CHECK_COUNTERS& counters) {
    double value = M;
    check_real_item(c, table_code, record, field, 0, unit_kind, SILENT_DEFAULT_1, value, limits, counters);
    return value;
}

bool both_given(double a, double b) { return IS_GIVEN(a) == 1 && IS_GIVEN(b) == 1; }

// The tube side takes up heat when any of the four tests whose two values are given holds; with
// consistent end values they never disagree, and data that give only one pair still decide.
int64_t tube_side_role(double t_tube_in, double t_tube_out, double t_air_in, double t_air_out, double x_in,
                       double x_out) {
    const bool takes_heat = (both_given(t_air_in, t_tube_in) && t_air_in > t_tube_in) ||
                            (both_given(t_air_out, t_air_in) && t_air_out < t_air_in) ||
                            (both_given(t_tube_out, t_tube_in) && t_tube_out > t_tube_in) ||
                            (both_given(x_out, x_in) && x_out > x_in);
    return takes_heat ? TUBE_SIDE_TAKES_HEAT : TUBE_SIDE_GIVES_HEAT;
}

// The tube-side application that the end qualities imply; a single quality decides only where
// the side's role makes the other end the same phase (a vapour cooled without condensing, a
// liquid warmed without boiling).
int64_t application_from_qualities(double x_in, double x_out, int64_t role) {
    const bool in_given = IS_GIVEN(x_in) == 1, out_given = IS_GIVEN(x_out) == 1;
    if (in_given && out_given) {
        if (x_in > ALL_VAPOUR && x_out > ALL_VAPOUR) return APPLICATION_VAPOUR;
        if (x_in < ALL_LIQUID && x_out < ALL_LIQUID) return APPLICATION_LIQUID;
    } else if (out_given) {
        if (x_out > ALL_VAPOUR && role == TUBE_SIDE_GIVES_HEAT) return APPLICATION_VAPOUR;
        if (x_out < ALL_LIQUID && role == TUBE_SIDE_TAKES_HEAT) return APPLICATION_LIQUID;
    } else if (in_given) {
        if (x_in > ALL_VAPOUR && role == TUBE_SIDE_TAKES_HEAT) return APPLICATION_VAPOUR;
        if (x_in < ALL_LIQUID && role == TUBE_SIDE_GIVES_HEAT) return APPLICATION_LIQUID;
    }
    return APPLICATION_TWO_PHASE;
}

}  // namespace

void CHECK_CALC_OPTIONS(Core& c, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;

    int64_t calc_type = 1;
    check_integer_item(c, EXCH_CODE_OPTIONS, 20, 5, 0, INTEGER_LIST, 3, calc_type, {1, 2, 3, 4}, counters);
    k.CHK_OPTION_CODES(1) = calc_type;
    int64_t sim_option = 0;
    if (calc_type == 3) {
        sim_option = 1;
        check_integer_item(c, EXCH_CODE_OPTIONS, 20, 6, 0, INTEGER_RANGE, 3, sim_option, {1, 1, 9, 9}, counters);
    }
    k.CHK_OPTION_CODES(2) = sim_option;
    const int64_t program_mode = CALC_TYPE_TO_MODE(calc_type, sim_option);
    k.CHK_OPTION_CODES(20) = program_mode;

    const double t_tube_in = read_silently(c, EXCH_CODE_PROCESS, 204, 1, IK_TEMPERATURE, TEMPERATURE_READ, counters);
    const double t_tube_out = read_silently(c, EXCH_CODE_PROCESS, 204, 2, IK_TEMPERATURE, TEMPERATURE_READ, counters);
    const double t_air_in = read_silently(c, EXCH_CODE_PROCESS, 251, 1, IK_TEMPERATURE, TEMPERATURE_READ, counters);
    const double t_air_out = read_silently(c, EXCH_CODE_PROCESS, 252, 1, IK_TEMPERATURE, TEMPERATURE_READ, counters);
    const double x_in = read_silently(c, EXCH_CODE_PROCESS, 202, 3, IK_NONE, QUALITY_READ, counters);
    const double x_out = read_silently(c, EXCH_CODE_PROCESS, 202, 4, IK_NONE, QUALITY_READ, counters);

    const int64_t role = tube_side_role(t_tube_in, t_tube_out, t_air_in, t_air_out, x_in, x_out);
    k.CHK_STREAM_CODES(5, 1) = role;
    k.CHK_STREAM_CODES(5, 2) = 3 - role;

    // The property data of the first data set say which phases the tube side has data for; a
    // second liquid counts as liquid.
    int64_t liquid_flag = 0, vapour_flag = 0, second_flag = 0;
    ANY_SET_TABLE_VALUES(c, 0, 1, liquid_flag, vapour_flag, second_flag);
    const bool liquid_data = liquid_flag == 1 || second_flag == 1;
    const bool vapour_data = vapour_flag == 1;

    int64_t application = application_from_qualities(x_in, x_out, role);
    if (application == APPLICATION_TWO_PHASE) {
        if (liquid_data && !vapour_data) application = APPLICATION_LIQUID;
        if (vapour_data && !liquid_data) application = APPLICATION_VAPOUR;
    } else if (liquid_data && vapour_data) {
        application = APPLICATION_TWO_PHASE;
    }
    check_integer_item(c, EXCH_CODE_PROCESS, 202, 6, 0, INTEGER_LIST, 3, application, {0, 1, 2, 3}, counters);
    k.CHK_OPTION_CODES(3) = application;
    if (application == APPLICATION_LIQUID || application == APPLICATION_VAPOUR)
        ADD_CHECK_MESSAGE(c, {.severity = CHECK_WARNING, .code = CHECK_SINGLE_PHASE_APPLICATION}, counters);
    // Data for one phase only overrule what the host said: the calculation can use no other.
    if (vapour_data && !liquid_data) k.CHK_OPTION_CODES(3) = APPLICATION_VAPOUR;
    if (liquid_data && !vapour_data) k.CHK_OPTION_CODES(3) = APPLICATION_LIQUID;

    int64_t xside_application = 1;
    check_integer_item(c, EXCH_CODE_PROCESS, 250, 1, 0, INTEGER_LIST, 3, xside_application, {1, 2, 3, 3}, counters);
    k.CHK_OPTION_CODES(4) = xside_application;

    int64_t equipment = 1;
    check_integer_item(c, EXCH_CODE_OPTIONS, 20, 1, 0, INTEGER_LIST, 3, equipment, {1, 2, 3, 3}, counters);
    k.CHK_UNIT_CODES(1) = equipment;

    // Without the air-cooled equipment there are no fans and no shared bays to ask about.
    int64_t fan_configuration = 3, frame_type = 0, multiple_services = 2;
    if (equipment == 1) {
        // A design search sizes the fans, so it cannot do without them.
        const bool search = calc_type == 1 || calc_type == 4;
        fan_configuration = 1;
        check_integer_item(c, EXCH_CODE_GEOMETRY, 102, 4, 0, INTEGER_LIST, 3, fan_configuration,
                           search ? ItemLimits{1, 1, 2, 2} : ItemLimits{1, 2, 3, 3}, counters);
        if (calc_type == 2 || calc_type == 3)
            check_integer_item(c, EXCH_CODE_GEOMETRY, 102, 5, 0, INTEGER_LIST, 3, frame_type, {0, 0, 1, 1}, counters);
        if (program_mode == 9)
            check_integer_item(c, EXCH_CODE_STRUCTURE, 643, 1, 0, INTEGER_LIST, 3, multiple_services, {1, 1, 2, 2},
                               counters);
    }
    k.CHK_UNIT_CODES(5) = fan_configuration;
    k.CHK_UNIT_CODES(6) = frame_type;
    k.CHK_UNIT_CODES(12) = multiple_services;

    int64_t standard = 1;
    check_integer_item(c, EXCH_CODE_OPTIONS, 13, 6, 0, INTEGER_LIST, 3, standard, {1, 1, 2, 2}, counters);
    k.CHK_STANDARD_CODES(1) = standard;

    // A design search proposes its own bundle: only a given exchanger has several tube types.
    int64_t tube_types = 1;
    if (calc_type == 2 || calc_type == 3)
        check_integer_item(c, EXCH_CODE_GEOMETRY, 110, 4, 0, INTEGER_LIST, 3, tube_types, {1, 2, 3, 4}, counters);
    k.CHK_TUBE_CODES(1) = tube_types;

    double bundle_fin_real = M;
    int64_t bundle_fin = 2;
    int64_t klass = SILENT_DEFAULT_1;
    CHECK_ITEM_VALUE(c, EXCH_CODE_GEOMETRY, 111, 1, 0, 0, INTEGER_RANGE, klass, bundle_fin_real, bundle_fin,
                     FIN_TYPES.absolute_min, FIN_TYPES.normal_min, FIN_TYPES.normal_max, FIN_TYPES.absolute_max,
                     counters);

    // The fin type of tube type 1 stands in two items, the bundle's and its own: given both, with
    // two values, neither can be taken for an edit of the other, and the case is refused naming
    // both. Tube type 1 takes the bundle's fin type when it has none of its own; each further tube
    // type takes the one before it.
    const double bundle_given = given_item_value(c, EXCH_CODE_GEOMETRY, 111, 1, 0, INTEGER_RANGE);
    const bool given_twice = given_in_two_values(c, 111, 1, INTEGER_RANGE, CHECK_TUBE_VALUE_GIVEN_TWICE, counters);
    int64_t fin_type = bundle_fin;
    for (int64_t t = 1; t <= tube_types; ++t) {
        check_integer_item(c, EXCH_CODE_TUBE_TYPES, 111, 1, t, INTEGER_RANGE, 3, fin_type, FIN_TYPES, counters);
        k.CHK_TUBE_TYPE_CODES(1, t) = fin_type;
    }

    // What counts for the bundle is tube type 1. Its fin type goes back into the bundle's item when
    // the host gave none there; one the host gave stays, with its source, and is checked as given:
    // not given twice, it is tube type 1's fin type when it is one at all, and a value out of range
    // (which tube type 1 could not take) is refused naming the fin types allowed, not passed over.
    const int64_t first_fin = k.CHK_TUBE_TYPE_CODES(1, 1);
    int64_t bundle_fin_out = first_fin;
    if (!is_given(bundle_given))
        check_integer_item(c, EXCH_CODE_GEOMETRY, 111, 1, 0, INTEGER_RANGE, 1102, bundle_fin_out, FIN_TYPES, counters);
    else if (!given_twice)
        check_integer_item(c, EXCH_CODE_GEOMETRY, 111, 1, 0, INTEGER_RANGE, 3, bundle_fin_out, FIN_TYPES, counters);
    bundle_fin_out = first_fin;
    k.CHK_TUBE_CODES(3) = bundle_fin_out;
}

}  // namespace wymo
