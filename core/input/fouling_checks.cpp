#include "core/input/fouling_checks.h"

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/item_check.h"
#include "core/checks/item_check_calls.h"
#include "core/core.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr int64_t P = EXCH_CODE_PROCESS;
constexpr int64_t F = EXCH_CODE_FOULING_CURVE;

constexpr int64_t ROUND = 1;
constexpr int64_t SIMULATION_FOR_TUBE_FOULING = 7;

// Tube-side fouling forms.
constexpr int64_t RESISTANCE = 1;
constexpr int64_t LAYER = 2;
constexpr int64_t FLUID_CURVE = 3;
constexpr int64_t CURVE_OF_VELOCITY = 4;
constexpr int64_t CURVE_OF_LENGTH = 7;
constexpr int64_t BY_PHASE = 8;
// The fouling layer is used in both the heat transfer and the pressure drop unless told otherwise.
constexpr int64_t LAYER_IN_BOTH = 2;

// X-side fouling options.
constexpr int64_t X_RESISTANCE = 1;
constexpr int64_t X_LAYERS = 2;
constexpr int64_t X_RESISTANCE_ON_FINS = 3;

constexpr ItemLimits RESISTANCE_LIMITS{0.0, 0.0, 0.01, 10.0};        // m2 K/W
constexpr ItemLimits CURVE_RESISTANCE{1.0e-5, 1.0e-5, 0.01, 10.0};  // m2 K/W
constexpr ItemLimits LAYER_CONDUCTIVITY{0.1, 10.0, 100.0, 1000.0};   // W/(m K)

// The variable of a fouling curve: its field of record 242 (also its row in CHK_FOULING_CURVE),
// unit kind, lowest value at point 1 and upper limits.
struct CurveVariable {
    int64_t field, unit_kind;
    double lowest, normal_max, absolute_max;
};
constexpr CurveVariable CURVE_VARIABLES[] = {
    {5, IK_VELOCITY, 0.0, 100.0, 200.0},          // form 4
    {4, IK_TEMPERATURE, 173.15, 773.15, 10000.0},  // form 5
    {3, IK_NONE, 0.0, 1.0, 1.0},                   // form 6, quality
    {2, IK_LENGTH, 0.001, 13.0, 13.0},             // form 7
};

// Three points of resistance against one variable; the variable may not fall along the curve.
void check_fouling_curve(Core& c, int64_t form, CHECK_COUNTERS& counters) {
    auto& curve = c.CHECKED_INPUT.CHK_FOULING_CURVE;
    const CurveVariable& v = CURVE_VARIABLES[form - CURVE_OF_VELOCITY];
    for (int64_t p = 1; p <= 3; ++p) {
        check_real_item(c, F, 242, 1, p, IK_FOULING_RESISTANCE, p <= 2 ? CLASS_REQUIRED : CLASS_DEFAULT_1, curve(1, p),
                        CURVE_RESISTANCE, counters);
        // A third point counts once its resistance is there.
        const int64_t klass = p <= 2 || counters.last_result == 0 ? CLASS_REQUIRED : CLASS_DEFAULT_1;
        const double low = p == 1 ? v.lowest : curve(v.field, p - 1);
        check_real_item(c, F, 242, v.field, p, v.unit_kind, klass, curve(v.field, p),
                        {low, low, v.normal_max, v.absolute_max}, counters);
    }
}

}  // namespace

void CHECK_FOULING_ITEMS(Core& c, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    const bool round = k.CHK_TUBE_CODES(2) == ROUND;
    // The thickest layer leaves 20 % of the bore open, and 20 % of the gap between tubes.
    const double largest_tube_layer =
        round ? 0.4 * k.CHK_TUBE(1) : 0.4 * (k.CHK_TUBE_TYPES(5, 1) - 2.0 * k.CHK_TUBE_TYPES(3, 1));
    const double gap = k.CHK_BUNDLE(4) - (round ? k.CHK_TUBE(2) : k.CHK_TUBE_TYPES(5, 1));
    const double largest_x_layer = 0.4 * gap;

    int64_t& form = k.CHK_FOULING_CODES(1);
    form = RESISTANCE;
    // A simulation for the tube-side fouling resistance finds it itself.
    if (k.CHK_OPTION_CODES(2) != SIMULATION_FOR_TUBE_FOULING)
        check_integer_item(c, P, 240, 1, 0, INTEGER_RANGE, CLASS_DEFAULT_3, form, {1, 1, 8, 8}, counters);
    k.CHK_FOULING_CODES(2) = 0;

    if (form == RESISTANCE) {
        k.CHK_FOULING(1) = 0.0;
        check_real_item(c, P, 240, 2, 0, IK_FOULING_RESISTANCE, CLASS_DEFAULT_2, k.CHK_FOULING(1), RESISTANCE_LIMITS,
                        counters);
    } else if (form == LAYER) {
        check_integer_item(c, P, 240, 5, 0, INTEGER_LIST, CLASS_DEFAULT_3, k.CHK_FOULING_CODES(2), {0, 1, 2, 2}, counters);
        // 0 is no integer the item check takes as given: it stands for the usual use.
        if (k.CHK_FOULING_CODES(2) == 0) k.CHK_FOULING_CODES(2) = LAYER_IN_BOTH;
        check_real_item(c, P, 240, 3, 0, IK_THERMAL_CONDUCTIVITY, CLASS_REQUIRED, k.CHK_FOULING(2), LAYER_CONDUCTIVITY,
                        counters);
        check_real_item(c, P, 240, 4, 0, IK_LENGTH, CLASS_REQUIRED, k.CHK_FOULING(3),
                        {1.0e-5, 1.0e-5, largest_tube_layer, largest_tube_layer}, counters);
    } else if (form == FLUID_CURVE) {
        k.CHK_FOULING_CODES(3) = 1;
        check_integer_item(c, P, 241, 1, 0, INTEGER_LIST, CLASS_DEFAULT_3, k.CHK_FOULING_CODES(3), {1, 1, 1, 1}, counters);
        k.CHK_FOULING_CODES(4) = 1;
        check_integer_item(c, P, 241, 2, 0, INTEGER_LIST, CLASS_DEFAULT_3, k.CHK_FOULING_CODES(4), {1, 2, 3, 4}, counters);
    } else if (form >= CURVE_OF_VELOCITY && form <= CURVE_OF_LENGTH) {
        check_fouling_curve(c, form, counters);
    } else if (form == BY_PHASE) {
        for (int64_t region = 1; region <= 3; ++region) {
            k.CHK_FOULING(3 + region) = 0.0;
            check_real_item(c, P, 243, region, 0, IK_FOULING_RESISTANCE, CLASS_DEFAULT_2, k.CHK_FOULING(3 + region),
                            CURVE_RESISTANCE, counters);
        }
    }

    // A resistance on the fins alone needs fins.
    bool finned = false;
    for (int64_t t = 1; t <= k.CHK_TUBE_CODES(1) && t <= 4; ++t)
        if (k.CHK_TUBE_TYPE_CODES(1, t) != FIN_TYPE_PLAIN) finned = true;
    int64_t& x_option = k.CHK_FOULING_CODES(5);
    x_option = X_RESISTANCE;
    check_integer_item(c, P, 280, 3, 0, INTEGER_LIST, CLASS_DEFAULT_3, x_option,
                       {1, 2, 2, finned ? double(X_RESISTANCE_ON_FINS) : 2.0}, counters);
    if (x_option == X_RESISTANCE || x_option == X_RESISTANCE_ON_FINS) {
        k.CHK_FOULING(11) = 0.0;
        check_real_item(c, P, 253, 6, 0, IK_FOULING_RESISTANCE, CLASS_DEFAULT_2, k.CHK_FOULING(11), RESISTANCE_LIMITS,
                        counters);
    } else if (x_option == X_LAYERS) {
        const ItemLimits thickness{0.0, 0.0, largest_x_layer, largest_x_layer};
        check_real_item(c, P, 253, 5, 0, IK_THERMAL_CONDUCTIVITY, CLASS_REQUIRED, k.CHK_FOULING(12), LAYER_CONDUCTIVITY,
                        counters);
        check_real_item(c, P, 253, 1, 0, IK_LENGTH, CLASS_REQUIRED, k.CHK_FOULING(13), thickness, counters);
        check_real_item(c, P, 253, 3, 0, IK_LENGTH, CLASS_DEFAULT_1, k.CHK_FOULING(15), thickness, counters);
        check_real_item(c, P, 253, 2, 0, IK_NONE, CLASS_DEFAULT_1, k.CHK_FOULING(14), {1.0, 1.0, 100.0, 100.0}, counters);
        const double first_row = k.CHK_FOULING(14);
        check_real_item(c, P, 253, 4, 0, IK_NONE, CLASS_DEFAULT_1, k.CHK_FOULING(16), {first_row, first_row, 100.0, 100.0},
                        counters);
    }
}

}  // namespace wymo
