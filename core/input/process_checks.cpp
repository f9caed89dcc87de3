#include "core/input/process_checks.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/item_check.h"
#include "core/checks/item_check_calls.h"
#include "core/core.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"
#include "core/input/calc_input_rules.h"
#include "core/run/message_counting.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr double M = MISSING_VALUE;

constexpr int64_t P = EXCH_CODE_PROCESS;

// Calculation types (item 20.5) and simulation options (item 20.6) that the rules name.
constexpr int64_t DESIGN_SEARCH = 1;
constexpr int64_t CHECKING = 2;
constexpr int64_t SIMULATION = 3;
constexpr int64_t DESIGN_SERIES = 4;
constexpr int64_t FINDS_TUBE_INLET_TEMPERATURE = 3;
constexpr int64_t FINDS_TUBE_FLOW = 5;

constexpr int64_t APPLICATION_LIQUID = 1;
constexpr int64_t APPLICATION_TWO_PHASE = 3;
constexpr int64_t XSIDE_OTHER_GAS = 3;
constexpr int64_t HOT = 1;  // side role: the side gives off heat

constexpr int64_t TUBE_SIDE = 1;
constexpr int64_t X_SIDE = 2;
constexpr int64_t INLET = 1;
constexpr int64_t OUTLET = 2;
constexpr int64_t PRESSURE = 1;
constexpr int64_t TEMPERATURE = 2;
constexpr int64_t QUALITY = 4;


constexpr double SEA_LEVEL_PRESSURE = 101326.2;  // Pa, the atmosphere fit at altitude 0

constexpr ItemLimits FLOW_READ{0.001, 0.1, 1.0e5, 1.0e9};             // kg/s
constexpr ItemLimits END_TEMPERATURE_READ{73.15, 73.15, 2273.15, 2273.15};  // K
constexpr ItemLimits INLET_TEMPERATURE{73.15, 223.15, 773.15, 2273.15};     // K
constexpr ItemLimits QUALITY_RANGE{0.0, 0.0, 1.0, 1.0};

bool one_of(int64_t v, std::initializer_list<int64_t> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// A process item read silently: it reaches the result only when it lies within the limits;
// nothing is entered or written back (a warning is still counted).
double read_silently(Core& c, int64_t record, int64_t field, int64_t unit_kind, ItemLimits limits,
                     CHECK_COUNTERS& counters) {
    double value = M;
    check_real_item(c, P, record, field, 0, unit_kind, CLASS_SILENT, value, limits, counters);
    return value;
}

// The x-side inlet pressure, absolute or from a gauge pressure and the altitude. Returns it, or
// the marker when an absolute pressure is required and missing.
double check_xside_inlet_pressure(Core& c, int64_t xside_application, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    int64_t pressure_form = 1;
    check_integer_item(c, P, 280, 5, 0, INTEGER_LIST, CLASS_DEFAULT_3, pressure_form, {1, 2, 1000, 2000}, counters);
    // 1000 and 2000 are older spellings of 1 and 2.
    if (pressure_form >= 1000) pressure_form /= 1000;
    k.CHK_OPTION_CODES(15) = pressure_form;

    double& inlet = k.CHK_STREAM_ENDS(PRESSURE, INLET, X_SIDE);
    if (pressure_form != 1) {
        // The atmosphere stands for air; another gas has no pressure to fall back on.
        const bool other_gas = xside_application == XSIDE_OTHER_GAS;
        inlet = other_gas ? M : SEA_LEVEL_PRESSURE;
        check_real_item(c, P, 245, 3, 0, IK_PRESSURE, other_gas ? CLASS_REQUIRED : CLASS_DEFAULT_2, inlet, {100.0, 1.0e5, 1.0e7, 1.0e8},
                        counters);
        return inlet;
    }

    double& gauge = k.CHK_XSIDE(8);
    gauge = 0.0;
    const ItemLimits gauge_limits{-1.0e5, 0.0, 1.0e5, 1.0e7};
    check_real_item(c, P, 251, 2, 0, IK_PRESSURE, CLASS_DEFAULT_2, gauge, gauge_limits, counters);
    double& altitude = k.CHK_LIMITS(6);
    altitude = 0.0;
    check_real_item(c, P, 251, 6, 0, IK_LENGTH, CLASS_DEFAULT_2, altitude, {-1.0e4, 0.0, 5000.0, HIGHEST_ALTITUDE}, counters);
    const double atmosphere = atmospheric_pressure(altitude);
    // A vacuum gauge reading below the atmosphere at the site leaves no pressure to calculate
    // with: the gauge pressure is checked again against what the site allows, which rejects it,
    // and its default stands as for any rejected value.
    if (gauge + atmosphere < LOWEST_XSIDE_INLET_PRESSURE) {
        gauge = 0.0;
        check_real_item(c, P, 251, 2, 0, IK_PRESSURE, CLASS_DEFAULT_2, gauge,
                        {LOWEST_XSIDE_INLET_PRESSURE - atmosphere, gauge_limits.normal_min, gauge_limits.normal_max,
                         gauge_limits.absolute_max},
                        counters);
    }
    inlet = gauge + atmosphere;
    return inlet;
}

// Whether each side's heat load is fixed by the input, and whether the x-side flow is.
struct HeatLoads {
    bool tube_side = false;  // D
    bool x_side = false;     // E
    bool xside_flow = false;  // F
    bool either() const { return tube_side || x_side; }  // B
};

// The end temperatures of both streams for the property range: the checked ones, the missing
// ones estimated from them in a fixed order. A missing value holds the marker, about 0 K, while
// the estimates are formed: in a max it drops out, in a min it wins, so that the x-side outlet
// of a cold tube side falls to just above the tube-side inlet, the widest range.
struct EndTemperatures {
    double tube_in, tube_out, x_in, x_out;
};

EndTemperatures estimate_for_range(EndTemperatures e, bool tube_side_hot) {
    auto estimate = [](double& v, double estimate_value) {
        if (!is_given(v)) v = estimate_value;
    };
    if (tube_side_hot) {
        estimate(e.x_in, std::max({273.15, e.x_out - 10.0, e.tube_out - 10.0}));
        estimate(e.tube_in, std::max({473.15, e.x_out + 100.0, e.tube_out + 50.0}));
        estimate(e.x_out, std::min(e.tube_in - 1.0, std::max({323.15, e.tube_out, e.x_in + 20.0})));
        estimate(e.tube_out, std::max(e.tube_in - 200.0, e.x_in + 10.0));
    } else {
        estimate(e.x_in, std::max({323.15, e.x_out + 10.0, e.tube_out + 10.0}));
        estimate(e.tube_in, std::max({273.15, e.x_out - 100.0, e.tube_out - 50.0}));
        estimate(e.x_out, std::max(e.tube_in + 1.0, std::min({323.15, e.tube_out, e.x_in - 20.0})));
        estimate(e.tube_out, std::min(e.tube_in + 20.0, e.x_in - 10.0));
    }
    return e;
}

// The property set-up items of stream s: temperature range, points, pressure levels and the
// level pressures, and the composition basis.
void check_property_set(Core& c, int64_t s, int64_t xside_application, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    const int64_t range_record = s == TUBE_SIDE ? 281 : 283;
    const int64_t level_record = 274 + s;
    const int64_t stream_record = s == TUBE_SIDE ? 202 : 244;

    int64_t temperature_option = 1;
    check_integer_item(c, P, range_record, 3, 0, INTEGER_LIST, CLASS_DEFAULT_3, temperature_option, {1, 2, 2, 2}, counters);
    k.CHK_STREAM_CODES(3, s) = temperature_option;
    if (temperature_option == 1) {
        const ItemLimits range{1.0, s == TUBE_SIDE ? 273.15 : 233.15, 773.15, 10273.15};
        double& upper = k.CHK_PROPERTY_RANGES(4, s);
        double& lower = k.CHK_PROPERTY_RANGES(5, s);
        check_real_item(c, P, range_record, 4, 0, IK_TEMPERATURE, CLASS_DEFAULT_2, upper, range, counters);
        check_real_item(c, P, range_record, 5, 0, IK_TEMPERATURE, CLASS_DEFAULT_2, lower, range, counters);
        // One property point per 5 K of the range, 5 to 22 of them.
        int64_t points = nearest_integer(0.2 * (upper - lower));
        if (points < 6) points = 5;
        if (points > 21) points = 22;
        k.CHK_STREAM_CODES(2, s) = points;
        check_integer_item(c, P, range_record, 2, 0, IK_NONE, CLASS_DEFAULT_3, k.CHK_STREAM_CODES(2, s), {1, 1, 24, 24},
                           counters);
    }

    // The pressure span the levels must cover, from the stream's end pressures.
    const double p_in = k.CHK_STREAM_ENDS(PRESSURE, INLET, s);
    const double p_out = k.CHK_STREAM_ENDS(PRESSURE, OUTLET, s);
    double p_max = 0.0, p_min = 0.0, ratio = 0.0;
    if (is_given(p_in)) {
        p_max = is_given(p_out) ? std::max(p_in, p_out) : p_in;
        p_min = is_given(p_out) ? std::min({0.98 * p_max, p_in, p_out}) : 0.9 * p_max;
        ratio = p_min / p_max;
    } else if (is_given(p_out)) {
        p_min = p_out;
        p_max = 1.1 * p_out;
        ratio = p_min / p_max;
    } else if (s == TUBE_SIDE || xside_application == XSIDE_OTHER_GAS) {
        p_max = 500000.0;
        p_min = 100000.0;
        ratio = 0.95;
    } else {
        p_max = 110000.0;
        p_min = 100000.0;
        ratio = 0.9090909090909091;
    }
    // One more level each time the span exceeds what one step of the level ratio r covers; a
    // high pressure, where properties change less with pressure, allows wider steps.
    const double r = std::min(0.95, 0.2 * p_max / 5.0e6 + 0.7);
    int64_t& levels = k.CHK_STREAM_CODES(1, s);
    levels = 2;
    if (ratio < r) levels = 3;
    if (ratio < r * r) levels = 4;
    if (ratio < r * r * r) levels = 5;
    check_integer_item(c, P, range_record, 1, 0, IK_NONE, CLASS_DEFAULT_3, levels, {1, 1, 5, 5}, counters);

    double step = p_min / p_max;
    if (levels > 2) step = std::pow(p_min / p_max, 1.0 / static_cast<double>(levels - 1));
    double w = p_max;
    for (int64_t j = 1; j <= levels; ++j) {
        double normal_min = 0.7 * p_min, normal_max = 1.4 * p_max;
        if (j > 2) {
            const double previous = k.CHK_PROPERTY_RANGES(5 + j - 1, s);
            if (step > 1.0) normal_min = previous;
            if (step < 1.0) normal_max = previous;
        }
        if (j > 1) w *= step;
        double& level = k.CHK_PROPERTY_RANGES(5 + j, s);
        level = w;
        // A first level given well below the span leaves the top of the span to the second.
        if (j == 2 && std::fabs(k.CHK_PROPERTY_RANGES(6, s)) < std::min(0.99 * p_max, 1.01 * p_min)) level = p_max;
        check_real_item(c, P, level_record, j, 0, IK_PRESSURE, CLASS_DEFAULT_2, level, {1.0, normal_min, normal_max, 1.0e8},
                        counters);
    }
    // The host reads the levels back as the stream's reference pressures: what the exchange
    // table holds now, checked or defaulted up to the level count, as given beyond it.
    for (int64_t j = 1; j <= 5; ++j) {
        int64_t i1 = 0, i2 = 0, i3 = 0;
        EXCHANGE_ROW_INDEX(1, P, level_record, j, 0, i1, i2, i3);
        c.EXCHANGE_BLOCK.EXCH_PRESSURE_LEVELS(j, s) = GET_ITEM_VALUE(c, P, i1, i2, i3);
    }

    int64_t& composition = k.CHK_STREAM_CODES(4, s);
    composition = 1;
    check_integer_item(c, P, stream_record, 5, 0, INTEGER_LIST, CLASS_DEFAULT_3, composition, {1, 2, 3, 3}, counters);
}

}  // namespace

double atmospheric_pressure(double altitude) {
    const double h = altitude;
    return ((0.0005774026 - 1.34343e-8 * h) * h - 12.01363) * h + SEA_LEVEL_PRESSURE;
}

void CHECK_PROCESS_ITEMS(Core& c, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    const int64_t calc_type = k.CHK_OPTION_CODES(1);
    const int64_t sim_option = k.CHK_OPTION_CODES(2);
    const int64_t application = k.CHK_OPTION_CODES(3);
    const int64_t xside_application = k.CHK_OPTION_CODES(4);
    auto ends = [&](int64_t quantity, int64_t end, int64_t side) -> double& {
        return k.CHK_STREAM_ENDS(quantity, end, side);
    };

    // A liquid is taken to be at atmospheric pressure unless told otherwise; a vapour or a
    // two-phase stream's properties depend on its pressure too much for a guess.
    double& p_tube = ends(PRESSURE, INLET, TUBE_SIDE);
    const bool liquid = application == APPLICATION_LIQUID;
    p_tube = liquid ? 100000.0 : M;
    check_real_item(c, P, 204, 3, 0, IK_PRESSURE, liquid ? CLASS_DEFAULT_2 : CLASS_REQUIRED, p_tube, {100.0, 1000.0, 1.0e7, 1.0e8},
                    counters);

    const double p_x = check_xside_inlet_pressure(c, xside_application, counters);

    // The tube-side pressure drops: each defaults from the other, or from the inlet pressure.
    const double allowed_read = read_silently(c, 270, 2, IK_PRESSURE, {1.0, 1.0, 1.0e8, 1.0e8}, counters);
    const double estimated_read = read_silently(c, 204, 4, IK_PRESSURE, {-1.0e5, 1.0, 1.0e8, 1.0e8}, counters);
    const auto [estimated, allowed] = default_tube_side_drops(p_tube, estimated_read, allowed_read);
    if (!is_given(allowed_read) && is_given(p_tube)) {
        // A design sizes the tube side to this drop: the user is told that it was not given.
        if (calc_type == DESIGN_SEARCH || calc_type == DESIGN_SERIES) {
            counters.warnings += 1;
            COUNT_MESSAGE(c, MSG_ALLOWED_TUBE_DROP_DEFAULTED);
        }
    }
    double& estimated_drop = k.CHK_TUBESIDE(3);
    estimated_drop = estimated;
    check_real_item(c, P, 204, 4, 0, IK_PRESSURE, CLASS_DEFAULT_2, estimated_drop, {-1.0e5, 0.0, 0.5 * p_tube, 0.95 * p_tube},
                    counters);
    double& allowed_drop = k.CHK_TUBESIDE(4);
    allowed_drop = allowed;
    check_real_item(c, P, 270, 2, 0, IK_PRESSURE, CLASS_DEFAULT_2, allowed_drop, {10.0, 1000.0, 0.5 * p_tube, 0.95 * p_tube},
                    counters);
    // A drop that would leave no pressure has been rejected above; the outlet stays unknown
    // rather than becoming a pressure of 0 or less for the levels below.
    if (is_given(p_tube) && is_given(estimated_drop) && p_tube - estimated_drop > 0.0)
        ends(PRESSURE, OUTLET, TUBE_SIDE) = p_tube - estimated_drop;

    double& xside_drop = k.CHK_XSIDE(4);
    xside_drop = is_given(p_x) ? std::min(200.0, 0.5 * p_x) : M;
    check_real_item(c, P, 245, 4, 0, IK_PRESSURE, CLASS_DEFAULT_2, xside_drop, {10.0, 100.0, 0.5 * p_x, 0.95 * p_x}, counters);
    if (is_given(p_x) && is_given(xside_drop)) ends(PRESSURE, OUTLET, X_SIDE) = p_x - xside_drop;

    double& duty = k.CHK_TUBESIDE(2);
    duty = M;
    check_real_item(c, P, 205, 1, 0, IK_POWER, CLASS_DEFAULT_1, duty, {1.0, 1000.0, 1.0e9, 1.0e10}, counters);

    const double tube_flow_read = read_silently(c, 202, 2, IK_MASS_FLOW, FLOW_READ, counters);
    const double xside_flow_read = read_silently(c, 244, 2, IK_MASS_FLOW, FLOW_READ, counters);
    // A required face velocity fixes the air flow of a given exchanger only.
    const double face_velocity_read = calc_type == CHECKING || calc_type == SIMULATION
                                          ? read_silently(c, 269, 1, IK_VELOCITY, {0.001, 0.01, 100.0, 200.0}, counters)
                                          : M;
    const double t_tube_in = read_silently(c, 204, 1, IK_TEMPERATURE, END_TEMPERATURE_READ, counters);
    const double t_tube_out = read_silently(c, 204, 2, IK_TEMPERATURE, END_TEMPERATURE_READ, counters);
    const double t_x_in = read_silently(c, 251, 1, IK_TEMPERATURE, END_TEMPERATURE_READ, counters);
    const double t_x_out = read_silently(c, 252, 1, IK_TEMPERATURE, END_TEMPERATURE_READ, counters);
    const double quality_out = read_silently(c, 202, 4, IK_NONE, QUALITY_RANGE, counters);

    HeatLoads fixed;
    fixed.tube_side = is_given(duty) || (is_given(tube_flow_read) && is_given(t_tube_in) && is_given(t_tube_out)) ||
                      (is_given(tube_flow_read) && is_given(t_tube_in) && is_given(quality_out) &&
                       application == APPLICATION_TWO_PHASE);
    fixed.xside_flow = is_given(xside_flow_read) || is_given(face_velocity_read);
    fixed.x_side = fixed.xside_flow && is_given(t_x_in) && is_given(t_x_out);
    k.CHK_STREAM_CODES(7, TUBE_SIDE) = fixed.tube_side ? 1 : 0;
    k.CHK_STREAM_CODES(7, X_SIDE) = fixed.x_side ? 1 : 0;
    const bool B = fixed.either();

    // What the calculation solves for, or what the heat balance gives, is optional. The option
    // that solves for the tube-side flow has no tube-side heat load of its own: there only a
    // given duty lets the balance find a missing x-side flow, and without one the flow has to
    // be given rather than fail in the calculation.
    const bool balance_gives_xside_flow = sim_option != FINDS_TUBE_FLOW || is_given(duty);
    const bool xside_flow_optional =
        one_of(sim_option, {4, 6, 8, 9}) || calc_type == DESIGN_SERIES ||
        (B && is_given(t_x_in) && (fixed.xside_flow || (is_given(t_x_out) && balance_gives_xside_flow)));
    double& xside_flow = k.CHK_XSIDE(1);
    xside_flow = M;
    check_real_item(c, P, 244, 2, 0, IK_MASS_FLOW, xside_flow_optional ? CLASS_DEFAULT_1 : CLASS_REQUIRED, xside_flow, FLOW_READ,
                    counters);

    const bool tube_flow_optional = (sim_option == FINDS_TUBE_FLOW && (B || fixed.xside_flow)) ||
                                    (B && is_given(t_tube_in) && is_given(t_tube_out));
    double& tube_flow = k.CHK_TUBESIDE(1);
    tube_flow = M;
    check_real_item(c, P, 202, 2, 0, IK_MASS_FLOW, tube_flow_optional ? CLASS_DEFAULT_1 : CLASS_REQUIRED, tube_flow,
                    {0.001, 0.1, 1000.0, 1.0e6}, counters);

    double& tube_in = ends(TEMPERATURE, INLET, TUBE_SIDE);
    tube_in = M;
    check_real_item(c, P, 204, 1, 0, IK_TEMPERATURE, sim_option == FINDS_TUBE_INLET_TEMPERATURE ? CLASS_DEFAULT_1 : CLASS_REQUIRED,
                    tube_in, INLET_TEMPERATURE, counters);
    double& x_in = ends(TEMPERATURE, INLET, X_SIDE);
    x_in = M;
    check_real_item(c, P, 251, 1, 0, IK_TEMPERATURE, CLASS_REQUIRED, x_in, INLET_TEMPERATURE, counters);

    // Each outlet lies between the two inlets.
    ItemLimits outlet{73.15, 73.15, 2273.15, 2273.15};
    if (is_given(tube_in) && is_given(x_in)) {
        const double lo = std::min(tube_in, x_in), hi = std::max(tube_in, x_in);
        outlet = {lo, lo, hi, hi};
    }
    const bool tube_out_optional = (calc_type == SIMULATION && one_of(sim_option, {1, 2, 4, 8, 9})) ||
                                   (B && is_given(tube_flow_read) && is_given(t_tube_in));
    double& tube_out = ends(TEMPERATURE, OUTLET, TUBE_SIDE);
    tube_out = M;
    check_real_item(c, P, 204, 2, 0, IK_TEMPERATURE, tube_out_optional ? CLASS_DEFAULT_1 : CLASS_REQUIRED, tube_out, outlet,
                    counters);
    const bool x_out_optional = sim_option > 0 || calc_type == DESIGN_SERIES ||
                                (B && fixed.xside_flow && is_given(t_x_in)) ||
                                (fixed.xside_flow && is_given(t_x_in) && is_given(quality_out));
    double& x_out = ends(TEMPERATURE, OUTLET, X_SIDE);
    x_out = M;
    check_real_item(c, P, 252, 1, 0, IK_TEMPERATURE, x_out_optional ? CLASS_DEFAULT_1 : CLASS_REQUIRED, x_out, outlet, counters);

    ends(QUALITY, INLET, TUBE_SIDE) = M;
    check_real_item(c, P, 202, 3, 0, IK_NONE, CLASS_DEFAULT_1, ends(QUALITY, INLET, TUBE_SIDE), QUALITY_RANGE, counters);
    ends(QUALITY, OUTLET, TUBE_SIDE) = M;
    check_real_item(c, P, 202, 4, 0, IK_NONE, CLASS_DEFAULT_1, ends(QUALITY, OUTLET, TUBE_SIDE), QUALITY_RANGE, counters);

    const EndTemperatures e =
        estimate_for_range({tube_in, tube_out, x_in, x_out}, k.CHK_STREAM_CODES(5, TUBE_SIDE) == HOT);
    k.CHK_PROPERTY_RANGES(4, TUBE_SIDE) = std::max(e.tube_in, e.tube_out);
    k.CHK_PROPERTY_RANGES(5, TUBE_SIDE) = std::min(e.tube_in, e.tube_out);
    k.CHK_PROPERTY_RANGES(4, X_SIDE) = std::max(e.x_in, e.x_out);
    k.CHK_PROPERTY_RANGES(5, X_SIDE) = std::min(e.x_in, e.x_out);

    // Air has built-in properties; only another gas needs tables of its own.
    check_property_set(c, TUBE_SIDE, xside_application, counters);
    if (xside_application == XSIDE_OTHER_GAS) check_property_set(c, X_SIDE, xside_application, counters);
}

}  // namespace wymo
