#include "core/input/option_default_checks.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/item_check.h"
#include "core/checks/item_check_calls.h"
#include "core/core.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"
#include "core/run/message_blocks.h"
#include "data/code_words.h"
#include "data/item_labels.h"

namespace wymo {

namespace {

constexpr double M = MISSING_VALUE;

constexpr int64_t O = EXCH_CODE_OPTIONS;
constexpr int64_t G = EXCH_CODE_GEOMETRY;
constexpr int64_t S = EXCH_CODE_STRUCTURE;
constexpr int64_t D = EXCH_CODE_DISTRIBUTION;

constexpr int64_t ROUND = 1;

constexpr int64_t TUBE_SIDE_HOT = 1;
constexpr int64_t MULTIPLE_SERVICES = 1;
constexpr int64_t A_OR_V_FRAME = 1;
constexpr int64_t U_BEND_NONE = 1;

// The x-side method (item 110.6) the tube types call for: the P.F.R. forms for non-round tubes,
// tubes in plate, studs and a single row; the maker's method for other round finned tubes in
// several rows, with its window set for a hot tube side in one-inch tubes at 9 to 11 fins per
// inch; ESCOA for serrated fins, and then for the whole bundle.

// A distribution set whose element code is not above this ends the list of its kind.
constexpr double SET_END = 1.0e-5;

constexpr int64_t MOST_ELEMENTS = 72;
// The flow-weighted mean may differ from the x-side inlet temperature by this much before the
// element temperatures are shifted, K.
constexpr double MEAN_TEMPERATURE_TOLERANCE = 0.1;

// The last tube type decides, unless a serrated type puts the whole bundle on ESCOA.
int64_t method_option(const CHECKED_INPUT& k, int64_t tube_types) {
    const int64_t shape = k.CHK_TUBE_CODES(2);
    const int64_t rows = k.CHK_BUNDLE_CODES(3);
    int64_t option = XSIDE_METHOD_MAKER;
    for (int64_t t = 1; t <= tube_types; ++t) {
        const int64_t fin = k.CHK_TUBE_TYPE_CODES(1, t);
        if (shape != ROUND || fin == FIN_TYPE_TUBE_IN_PLATE || fin > FIN_TYPE_LOW_FIN) {
            option = XSIDE_METHOD_PFR_IN_LINE;
        } else if (fin == FIN_TYPE_SERRATED) {
            return XSIDE_METHOD_ESCOA;
        } else if (rows == 1) {
            option = XSIDE_METHOD_PFR_IN_LINE;
        } else {
            const double Do = k.CHK_TUBE_TYPES(2, t);         // m
            const double density = k.CHK_TUBE_TYPES(12, t);   // fins per m
            const double thickness = k.CHK_TUBE_TYPES(14, t);  // m
            const bool one_inch = k.CHK_STREAM_CODES(5, 1) == TUBE_SIDE_HOT && Do >= 0.025 && Do < 0.032 &&
                                  density >= 350.0 && density <= 440.0 && thickness >= 2.5e-4 && thickness <= 4.7e-4;
            option = one_inch ? XSIDE_METHOD_MAKER_WINDOW : XSIDE_METHOD_MAKER;
        }
    }
    return option;
}

// The methods item 110.6 may hold, or nothing when the item is not checked.
std::optional<ItemLimits> allowed_methods(int64_t option, int64_t last_fin, int64_t rows) {
    constexpr double PFR = XSIDE_METHOD_PFR_IN_LINE, MAKER = XSIDE_METHOD_MAKER, ESCOA = XSIDE_METHOD_ESCOA;
    if (option == XSIDE_METHOD_ESCOA) return ItemLimits{ESCOA, ESCOA, ESCOA, ESCOA};
    if (last_fin == FIN_TYPE_TUBE_IN_PLATE || last_fin == FIN_TYPE_PLAIN || last_fin == FIN_TYPE_LOW_FIN)
        return std::nullopt;
    if (rows == 1) return ItemLimits{PFR, PFR, PFR, PFR};
    // Absolute range up to the window set, normal range the maker's method and ESCOA.
    if (last_fin <= FIN_TYPE_LOW_FIN) return ItemLimits{PFR, MAKER, ESCOA, XSIDE_METHOD_MAKER_WINDOW};
    return std::nullopt;  // studs
}

// The x-side inlet distribution: elements along and across, then per element the flow and
// temperature element codes, the flow share and the inlet temperature; the temperatures are
// shifted so that their flow-weighted mean is the x-side inlet temperature.
void check_distribution(Core& c, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    const double t_x_in = k.CHK_STREAM_ENDS(2, 1, 2);
    int64_t& along = k.CHK_OPTION_CODES(16);
    int64_t& across = k.CHK_OPTION_CODES(17);
    check_integer_item(c, D, 602, 1, 0, IK_NONE, CLASS_DEFAULT_3, along, {1, 1, 12, 12}, counters);
    check_integer_item(c, D, 602, 2, 0, IK_NONE, CLASS_DEFAULT_3, across, {1, 1, 6, 6}, counters);

    const int64_t n = std::min(MOST_ELEMENTS, along * across);
    const ItemLimits element_code{11, 11, 126, 126};  // tens along, units across
    int64_t accepted = 0;
    double share_sum = 0.0;
    for (int64_t e = 1; e <= n; ++e) {
        auto DI = [&](int64_t v) -> double& { return k.CHK_DISTRIBUTION(v, e); };
        DI(1) = M;
        check_real_item(c, D, 603, 1, e, IK_NONE, CLASS_DEFAULT_1, DI(1), element_code, counters);
        DI(3) = DI(1);
        check_real_item(c, D, 604, 1, e, IK_NONE, CLASS_DEFAULT_1, DI(3), element_code, counters);
        DI(2) = 100.0 / static_cast<double>(n);
        check_real_item(c, D, 603, 2, e, IK_NONE, CLASS_DEFAULT_1, DI(2), {0.0, 0.0, 100.0, 100.0}, counters);
        if (counters.last_result == 0) ++accepted;
        DI(4) = is_given(t_x_in) ? t_x_in : M;
        check_real_item(c, D, 604, 2, e, IK_TEMPERATURE, CLASS_DEFAULT_1, DI(4), {100.0, 250.0, 500.0, 1000.0}, counters);
        if (counters.last_result == 0) ++accepted;
        share_sum += DI(2);
    }

    // The sets of each kind count up to the first empty one (an element code not above 1e-5):
    // a set after it is never read, which the user hears of. A temperature set that takes its
    // flow set's element code was not written by the user, and is not named.
    for (const auto& [record, code_value, value_value, kind] :
         {std::tuple{int64_t{603}, int64_t{1}, int64_t{2}, IK_NONE}, std::tuple{int64_t{604}, int64_t{3}, int64_t{4}, IK_TEMPERATURE}}) {
        int64_t first_empty = 0;
        for (int64_t e = 1; e <= n; ++e) {
            const bool set = k.CHK_DISTRIBUTION(code_value, e) > SET_END;
            const bool written = record == 603 || is_given(c.EXCHANGE_BLOCK.EXCH_DISTRIBUTION(e, 4));
            if (!set && first_empty == 0) first_empty = e;
            if (set && written && first_empty != 0) {
                ADD_CHECK_MESSAGE(c, {.severity = CHECK_WARNING, .code = CHECK_DISTRIBUTION_SETS_IGNORED,
                                      .record = record, .field = 1, .case_index = e,
                                      .label_slot = item_label_index(record),
                                      .values = {k.CHK_DISTRIBUTION(code_value, e), k.CHK_DISTRIBUTION(value_value, e)},
                                      .kinds = {IK_NONE, kind}},
                                  counters);
                break;
            }
        }
    }

    // Nothing accepted: no distribution of the user's, the x-side enters uniformly.
    if (accepted == 0) {
        along = 1;
        across = 1;
        return;
    }
    // Shares that are all 0 have no mean to weigh; the geometry reports elements without flow.
    // Without an x-side inlet temperature (itself an error) there is nothing to shift towards.
    if (!(share_sum > 0.0) || !is_given(t_x_in)) return;
    double mean = 0.0;
    for (int64_t e = 1; e <= n; ++e) mean += k.CHK_DISTRIBUTION(2, e) / share_sum * k.CHK_DISTRIBUTION(4, e);
    if (std::fabs(mean - t_x_in) <= MEAN_TEMPERATURE_TOLERANCE) return;
    // The distribution gives the shape; the inlet temperature gives the level.
    const double shift = t_x_in - mean;
    for (int64_t e = 1; e <= n; ++e) k.CHK_DISTRIBUTION(4, e) += shift;
    ADD_CHECK_MESSAGE(c, {.severity = CHECK_WARNING, .code = CHECK_DISTRIBUTION_SHIFTED,
                          .values = {shift, mean, t_x_in},
                          .kinds = {IK_TEMPERATURE_DIFFERENCE, IK_TEMPERATURE, IK_TEMPERATURE}}, counters);
}

// A design search proposes its own bundle and lets the x-side enter uniformly: a distribution
// given with it (more than one element along or across) is not used, and a note says so.
void note_distribution_not_searched(Core& c, CHECK_COUNTERS& counters) {
    const double along = c.EXCHANGE_BLOCK.EXCH_DISTRIBUTION(1, 1), across = c.EXCHANGE_BLOCK.EXCH_DISTRIBUTION(2, 1);
    auto more_than_one = [](double v) { return is_given(v) && v >= 1.5; };
    if (!more_than_one(along) && !more_than_one(across)) return;
    ADD_CHECK_MESSAGE(c, {.severity = CHECK_NOTE, .code = CHECK_DISTRIBUTION_NOT_SEARCHED, .record = 602,
                          .field = 1, .label_slot = item_label_index(602),
                          .values = {is_given(along) ? along : 1.0, is_given(across) ? across : 1.0}},
                      counters);
}

}  // namespace

void CHECK_OPTION_DEFAULTS(Core& c, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    const int64_t tube_types = k.CHK_TUBE_CODES(1);
    if (tube_types < 1 || tube_types > 4)
        throw CoreError("CHECK_OPTION_DEFAULTS", "number of tube types " + std::to_string(tube_types) + " is not 1 to 4");
    const int64_t mode = k.CHK_OPTION_CODES(20);

    // At least two sweeps: the last allowed sweep is the final one, which collects the results
    // (the exit grids of the last row and the x-side outlet among them), and the first sweep
    // collects nothing and has no x-side pressure balance. With one sweep the case would end on
    // an x-side outlet no sweep computed.
    k.CHK_OPTION_CODES(8) = 300;
    check_integer_item(c, O, 21, 1, 0, IK_NONE, CLASS_DEFAULT_3, k.CHK_OPTION_CODES(8),
                       {LEAST_MAIN_ITERATIONS, 5, 1000, 10000}, counters);
    k.CHK_ITERATION(1) = 0.2;
    check_real_item(c, O, 21, 3, 0, IK_NONE, CLASS_DEFAULT_2, k.CHK_ITERATION(1), {1.0e-6, 0.001, 1.0, 100.0}, counters);
    k.CHK_ITERATION(2) = 4.0;
    check_real_item(c, O, 21, 4, 0, IK_NONE, CLASS_DEFAULT_2, k.CHK_ITERATION(2), {1.0e-6, 0.001, 10.0, 100.0}, counters);
    k.CHK_OPTION_CODES(5) = 12;
    check_integer_item(c, O, 20, 2, 0, IK_NONE, CLASS_DEFAULT_3, k.CHK_OPTION_CODES(5), {1, 3, 20, 20}, counters);

    // Only a bay that several services share splits its air between them.
    k.CHK_ITERATION(3) = 1.0;
    if (k.CHK_UNIT_CODES(12) == MULTIPLE_SERVICES) {
        k.CHK_ITERATION(3) = M;
        check_real_item(c, S, 642, 5, 0, IK_NONE, CLASS_REQUIRED, k.CHK_ITERATION(3), {0.01, 0.05, 0.95, 0.98}, counters);
    }

    k.CHK_OPTION_CODES(6) = 2;
    if (k.CHK_BUNDLE_CODES(1) == U_BEND_NONE) {
        const bool any = mode == 0 || mode == 9;
        check_integer_item(c, O, 20, 3, 0, INTEGER_LIST, CLASS_DEFAULT_3, k.CHK_OPTION_CODES(6),
                           any ? ItemLimits{1, 2, 3, 3} : ItemLimits{2, 3, 3, 3}, counters);
    }

    // The host numbers the condensation models the other way round from the calculation; the
    // exchange table keeps the host's code.
    int64_t condensation = 2;
    check_integer_item(c, O, 15, 1, 0, INTEGER_LIST, CLASS_DEFAULT_3, condensation, {0, 1, 2, 2}, counters);
    k.CHK_OPTION_CODES(22) = condensation == 1 ? 2 : 1;

    k.CHK_OPTION_CODES(7) = 2;
    check_integer_item(c, O, 20, 4, 0, INTEGER_LIST, CLASS_DEFAULT_3, k.CHK_OPTION_CODES(7), {1, 2, 2, 2}, counters);

    const int64_t last_fin = k.CHK_TUBE_TYPE_CODES(1, tube_types);
    if (last_fin == FIN_TYPE_LOW_FIN) {
        k.CHK_OPTION_CODES(9) = 1;
        check_integer_item(c, G, 107, 6, 0, INTEGER_LIST, CLASS_DEFAULT_3, k.CHK_OPTION_CODES(9), {1, 2, 3, 3}, counters);
    }

    const int64_t option = method_option(k, tube_types);
    k.CHK_OPTION_CODES(10) = option;
    if (const std::optional<ItemLimits> methods = allowed_methods(option, last_fin, k.CHK_BUNDLE_CODES(3)))
        check_integer_item(c, G, 110, 6, 0, INTEGER_LIST, CLASS_DEFAULT_3, k.CHK_OPTION_CODES(10), *methods, counters);

    // A design proposes its own bundle, and an A- or V-frame or several circuits have no inlet
    // face that one grid describes: their x-side enters uniformly.
    k.CHK_OPTION_CODES(16) = 1;
    k.CHK_OPTION_CODES(17) = 1;
    if (!is_design_search(mode) && k.CHK_UNIT_CODES(6) != A_OR_V_FRAME && k.CHK_BUNDLE_CODES(8) == 1)
        check_distribution(c, counters);
    else if (is_design_search(mode))
        note_distribution_not_searched(c, counters);
}

}  // namespace wymo
