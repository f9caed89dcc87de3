#include "core/input/design_limit_checks.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/item_check.h"
#include "core/checks/item_check_calls.h"
#include "core/core.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"

namespace wymo {

namespace {

constexpr double M = MISSING_VALUE;

constexpr int64_t SILENT_DEFAULT_1 = 11;

constexpr int64_t O = EXCH_CODE_OPTIONS;
constexpr int64_t G = EXCH_CODE_GEOMETRY;
constexpr int64_t P = EXCH_CODE_PROCESS;
constexpr int64_t S = EXCH_CODE_STRUCTURE;

constexpr int64_t DESIGN_SEARCH = 1;
constexpr int64_t SIMULATION = 3;
constexpr int64_t DESIGN_SERIES = 4;
constexpr int64_t US_CUSTOMARY = 2;
constexpr int64_t DRY_AIR = 1;
constexpr int64_t EQUIPMENT_WITHOUT_FANS = 2;  // equipment type 2: no fans, one bay
constexpr int64_t SINGLE_PASS_ORIENTATION = 3;
constexpr int64_t MATERIAL_STANDARD_AS_FIRST = 5;  // stands for standard 1 in the calculation

constexpr double PSI = 6894.757;  // Pa
constexpr double KELVIN_OFFSET = 273.15;

// Design pressure: 1.25 times the tube-side inlet pressure, rounded up to whole bar or to whole
// 50 psi; a quotient less than 0.01 above a whole number is not rounded up.
double design_pressure(double p, bool us) {
    if (us) return PSI * 50.0 * std::trunc(1.25 * p / PSI / 50.0 + 0.99) + 1.0e-5;
    return 100000.0 * std::trunc(1.25 * p / 100000.0 + 0.99);
}

// Design temperature: 100 K above the tube-side inlet temperature, rounded up to whole 50 degrees
// Celsius or Fahrenheit.
double design_temperature(double t, bool us) {
    const double t_celsius = t + 100.0 - KELVIN_OFFSET;
    if (us) return (50.0 * std::trunc((t_celsius * 1.8 + 32.0) / 50.0 + 0.99) - 32.0) / 1.8 + KELVIN_OFFSET;
    return 50.0 * std::trunc(t_celsius / 50.0 + 0.99) + KELVIN_OFFSET;
}

// The rows of the table: a real or an integer member, checked directly or, when `alternate` is
// given, through the fixed geometry behind it.
struct Rows {
    Core& c;
    CHECK_COUNTERS& counters;

    void check(const AlternateItem* alternate, int64_t table, int64_t record, int64_t field, int64_t type_code,
               int64_t klass, double& real, int64_t& integer, ItemLimits l) {
        if (alternate)
            CHECK_ITEM_WITH_ALTERNATE(c, *alternate, table, record, field, 0, 0, type_code, klass, real, integer,
                                      l.absolute_min, l.normal_min, l.normal_max, l.absolute_max, counters);
        else
            CHECK_ITEM_VALUE(c, table, record, field, 0, 0, type_code, klass, real, integer, l.absolute_min,
                             l.normal_min, l.normal_max, l.absolute_max, counters);
    }
    void real(int64_t table, int64_t record, int64_t field, int64_t unit_kind, int64_t klass, double& member,
              ItemLimits l, const AlternateItem* alternate = nullptr) {
        int64_t unused = 0;
        check(alternate, table, record, field, unit_kind, klass, member, unused, l);
    }
    // A count read as a real and kept as an integer.
    void count(int64_t table, int64_t record, int64_t field, int64_t klass, int64_t& member, ItemLimits l,
               const AlternateItem* alternate = nullptr) {
        double value = static_cast<double>(member);
        check(alternate, table, record, field, IK_NONE, klass, value, member, l);
    }
    void code(int64_t table, int64_t record, int64_t field, int64_t test, int64_t& member, ItemLimits l) {
        check_integer_item(c, table, record, field, 0, test, CLASS_DEFAULT_3, member, l, counters);
    }
};

}  // namespace

void CHECK_ITEM_WITH_ALTERNATE(Core& c, const AlternateItem& alternate, int64_t table_code, int64_t record,
                               int64_t field, int64_t case_index, int64_t label_position, int64_t type_code,
                               int64_t& class_code, double& real_value, int64_t& integer_value, double absolute_min,
                               double normal_min, double normal_max, double absolute_max, CHECK_COUNTERS& counters) {
    if (alternate.switch_code == FIXED_SIZES) {
        double real_copy = real_value;
        int64_t integer_copy = integer_value;
        int64_t alternate_class = CLASS_DEFAULT_1;
        const int64_t alternate_table = alternate.record >= 600 && alternate.record <= 699 ? S : G;
        CHECK_ITEM_VALUE(c, alternate_table, alternate.record, alternate.field, 0, 0, type_code, alternate_class,
                         real_copy, integer_copy, absolute_min, normal_min, normal_max, absolute_max, counters);
        if (counters.last_result == 0) {
            real_value = real_copy;
            integer_value = integer_copy;
        }
    }
    CHECK_ITEM_VALUE(c, table_code, record, field, case_index, label_position, type_code, class_code, real_value,
                     integer_value, absolute_min, normal_min, normal_max, absolute_max, counters);
}

void CHECK_DESIGN_LIMITS(Core& c, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    auto& L = k.CHK_LIMITS;
    auto& D = k.CHK_SEARCH;
    auto& N = k.CHK_STANDARD_CODES;
    Rows rows{c, counters};

    const int64_t q = k.CHK_OPTION_CODES(1);
    const bool search = q == DESIGN_SEARCH || q == DESIGN_SERIES;
    const bool us = N(1) == US_CUSTOMARY;
    const bool fans = k.CHK_UNIT_CODES(1) != EQUIPMENT_WITHOUT_FANS;
    // Twice the clearance from the side frame to the nearest fin edge: what a bay adds to its
    // bundles' width.
    const double cs = 2.0 * k.CHK_STRUCTURE(18);
    const double p_tube = k.CHK_STREAM_ENDS(1, 1, 1);
    const double t_tube = k.CHK_STREAM_ENDS(2, 1, 1);
    const double t_x = k.CHK_STREAM_ENDS(2, 1, 2);

    constexpr ItemLimits WIDTH_READ{0.01, 1.0, 10.0, 25.0};
    double widest_bundle = M, narrowest_bundle = M, widest_bay = M, narrowest_bay = M;
    rows.real(G, 171, 1, IK_LENGTH, SILENT_DEFAULT_1, widest_bundle, WIDTH_READ);
    rows.real(G, 171, 2, IK_LENGTH, SILENT_DEFAULT_1, narrowest_bundle, {0.01, 0.01, 5.0, 25.0});
    rows.real(G, 171, 3, IK_LENGTH, SILENT_DEFAULT_1, widest_bay, {0.01, 1.0, 50.0, 125.0});
    rows.real(G, 171, 4, IK_LENGTH, SILENT_DEFAULT_1, narrowest_bay, {0.01, 0.01, 25.0, 125.0});

    N(3) = 1;
    rows.code(O, 16, 6, INTEGER_RANGE, N(3), {1, 1, 9, 9});
    L(17) = 28800000.0;
    if (fans) rows.real(O, 30, 1, IK_NONE, CLASS_DEFAULT_2, L(17), {0.1, 1.0e7, 3.0e7, 1.0e10});
    L(18) = 0.06;
    if (fans) rows.real(O, 30, 2, IK_NONE, CLASS_DEFAULT_2, L(18), {0.0001, 0.01, 0.5, 10.0});

    int64_t klass = CLASS_DEFAULT_1;
    if (is_given(p_tube)) {
        klass = CLASS_DEFAULT_2;
        L(2) = design_pressure(p_tube, us);
    }
    rows.real(G, 172, 5, IK_PRESSURE, klass, L(2), {0.0, 100000.0, 1.0e7, 1.0e10});
    klass = CLASS_DEFAULT_1;
    if (is_given(t_tube)) {
        klass = CLASS_DEFAULT_2;
        L(3) = design_temperature(t_tube, us);
    }
    rows.real(G, 172, 6, IK_TEMPERATURE, klass, L(3), {1.0, 273.15, 773.15, 10000.0});

    N(13) = 1;
    rows.code(P, 210, 3, INTEGER_RANGE, N(13), {1, 1, 5, 5});
    if (N(13) == MATERIAL_STANDARD_AS_FIRST) N(13) = 1;
    N(14) = 1;
    rows.code(P, 210, 6, INTEGER_LIST, N(14), {1, 2, 3, 9});
    rows.real(P, 221, 3, IK_LENGTH, CLASS_DEFAULT_1, L(4), {0.0, 0.0, 0.025, 0.05});
    N(15) = 1;
    rows.code(P, 221, 4, INTEGER_LIST, N(15), {1, 2, 2, 2});
    L(5) = 273.15;
    rows.real(P, 251, 5, IK_TEMPERATURE, CLASS_DEFAULT_2, L(5), {100.0, 200.0, 315.0, 350.0});
    D(8) = us ? 0.01905 : 0.02;
    rows.real(S, 624, 3, IK_LENGTH, CLASS_DEFAULT_2, D(8), {0.0, 0.0, 1.0, 1.0});
    L(16) = 15.0;
    rows.real(P, 285, 5, IK_NONE, CLASS_DEFAULT_2, L(16), {0.1, 1.0, 50.0, 100.0});
    if (q != SIMULATION) {
        L(9) = 1.11;
        rows.real(P, 269, 5, IK_TEMPERATURE_DIFFERENCE, CLASS_DEFAULT_2, L(9), {0.01, 1.0, 100.0, 10000.0});
    }
    D(9) = us ? 1.8288 : 1.828;
    if (!search) return;

    rows.real(G, 106, 4, IK_LENGTH, CLASS_DEFAULT_2, D(9), {0.01, 0.2, 2.0, 10.0});
    N(2) = 0;
    rows.count(O, 16, 5, SILENT_DEFAULT_1, N(2), {0.0, 1.0, 1000.0, 10000.0});
    N(4) = 500;
    rows.count(O, 21, 6, CLASS_DEFAULT_3, N(4), {1.0, 1.0, 500.0, 500.0});
    N(19) = 2;
    rows.code(O, 30, 4, INTEGER_LIST, N(19), {1, 2, 2, 2});

    AlternateItem alternate{N(19), 109, 3};
    const AlternateItem* fixed = &alternate;

    // Tube length: the range, then the step within it.
    D(1) = us ? 9.144 : 10.0;
    rows.real(G, 170, 1, IK_LENGTH, CLASS_DEFAULT_2, D(1), {0.001, 2.0, 20.0, 50.0}, fixed);
    const double longest = D(1);
    D(2) = us ? 1.8288 : 2.0;
    if (D(2) > longest) D(2) = std::max(0.2 * longest, 0.001);
    rows.real(G, 170, 2, IK_LENGTH, CLASS_DEFAULT_2, D(2), {0.001, 0.5, longest, longest}, fixed);
    const double span = longest - D(2);

    alternate.record = 105;
    alternate.field = 1;
    const bool single_pass = k.CHK_UNIT_CODES(9) == SINGLE_PASS_ORIENTATION;
    N(6) = single_pass ? 1 : 16;
    rows.count(G, 170, 3, CLASS_DEFAULT_3, N(6), {1.0, 1.0, single_pass ? 1.0 : 50.0, 50.0}, fixed);
    const double most_passes = static_cast<double>(N(6));
    N(7) = 1;
    rows.count(G, 170, 4, CLASS_DEFAULT_3, N(7), {1.0, 1.0, most_passes, most_passes}, fixed);

    D(3) = us ? 0.6096 : 0.5;
    if (D(3) > span) D(3) = std::max(0.2 * span, 0.001);
    if (span >= 1.0e-4)
        rows.real(G, 170, 5, IK_LENGTH, CLASS_DEFAULT_2, D(3), {0.001, 0.1, std::min(span, 1.0), std::min(span, 5.0)});
    L(19) = 0.0;
    rows.real(G, 170, 6, IK_NONE, CLASS_DEFAULT_2, L(19), {0.0, 0.0, 25.0, 100.0});
    L(19) *= 0.01;

    // Bundle widths inside the bay widths.
    D(4) = us ? 2.4384 : 3.0;
    if (is_given(widest_bay) && D(4) > widest_bay - cs) D(4) = widest_bay - cs;
    const double widest_max = is_given(widest_bay) ? widest_bay : 10.0;
    const double widest_abs = is_given(widest_bay) ? widest_bay : 25.0;
    rows.real(G, 171, 1, IK_LENGTH, CLASS_DEFAULT_2, D(4), {0.01, 1.0, widest_max, widest_abs});
    D(5) = us ? 0.9144 : 1.0;
    if (D(5) > D(4)) D(5) = std::max(0.2 * D(4), 0.01);
    if (is_given(narrowest_bay) && D(5) > narrowest_bay) D(5) = narrowest_bay;
    const double w = std::max(D(4), widest_bundle);
    double narrowest_max = std::min(w, 5.0), narrowest_abs = std::min(w, 25.0);
    if (is_given(narrowest_bay) && is_given(narrowest_bundle)) {
        narrowest_max = std::min(narrowest_bay, narrowest_max);
        narrowest_abs = std::min(narrowest_bay, narrowest_abs);
    }
    rows.real(G, 171, 2, IK_LENGTH, CLASS_DEFAULT_2, D(5), {0.01, 0.01, narrowest_max, narrowest_abs});
    // In a staggered bundle the tubes reach half a pitch less far to one side.
    const int64_t bundle_type = k.CHK_BUNDLE_CODES(4);
    if (bundle_type == 2 || bundle_type == 3) {
        D(4) -= 0.5 * k.CHK_BUNDLE(4);
        D(5) -= 0.5 * k.CHK_BUNDLE(4);
    }

    alternate.record = 643;
    alternate.field = 2;
    D(6) = us ? 4.8768 : 6.0;
    if (is_given(widest_bundle) && D(6) < widest_bundle + cs) D(6) = widest_bundle + cs;
    if (fans)
        rows.real(G, 171, 3, IK_LENGTH, CLASS_DEFAULT_2, D(6), {0.01, 1.0, 50.0, 125.0}, fixed);
    else
        D(6) = D(4) + cs;
    D(7) = us ? 0.9144 : 1.0;
    if (is_given(narrowest_bundle) && D(7) < narrowest_bundle) D(7) = narrowest_bundle;
    if (D(7) > D(6)) D(7) = std::max(0.2 * D(6), 0.01);
    if (fans)
        rows.real(G, 171, 4, IK_LENGTH, CLASS_DEFAULT_2, D(7), {0.01, 0.01, D(6), D(6)}, fixed);
    else
        D(7) = D(5) + cs;

    alternate.record = 105;
    alternate.field = 2;
    N(8) = 8;
    rows.count(G, 171, 5, CLASS_DEFAULT_3, N(8), {1.0, 2.0, 100.0, 100.0}, fixed);
    const double most_rows = static_cast<double>(N(8));
    N(9) = N(8) < 3 ? N(8) : 3;
    rows.count(G, 171, 6, CLASS_DEFAULT_3, N(9), {1.0, 1.0, most_rows, most_rows}, fixed);

    if (fans) rows.real(G, 172, 1, IK_POWER, CLASS_DEFAULT_1, L(1), {0.001, 0.1, 10000.0, 100000.0});
    N(10) = 1;
    if (fans) rows.count(G, 172, 2, CLASS_DEFAULT_3, N(10), {1.0, 1.0, 10.0, 50.0});
    alternate.record = 102;
    alternate.field = 1;
    N(18) = 100;
    if (fans)
        rows.count(S, 630, 1, CLASS_DEFAULT_3, N(18), {1.0, 1.0, 10.0, 100.0});
    else
        N(18) = 1;
    const double most_bays = static_cast<double>(N(18));
    N(11) = 1;
    if (fans) rows.count(G, 172, 3, CLASS_DEFAULT_3, N(11), {1.0, 1.0, most_bays, most_bays}, fixed);
    // The fixed geometry behind the fans per bay is the bays per unit, as it always was.
    N(12) = 1;
    if (fans) rows.count(G, 172, 4, CLASS_DEFAULT_3, N(12), {1.0, 1.0, 20.0, 100.0}, fixed);

    constexpr ItemLimits FACE_VELOCITY{0.001, 0.001, 100.0, 200.0};
    rows.real(P, 269, 3, IK_VELOCITY, CLASS_DEFAULT_1, L(7), {0.0, 0.001, 100.0, 200.0});
    const bool dry_air = k.CHK_OPTION_CODES(4) == DRY_AIR;
    if (dry_air) L(8) = 6.0;
    rows.real(P, 269, 4, IK_VELOCITY, dry_air ? CLASS_DEFAULT_2 : CLASS_DEFAULT_1, L(8), FACE_VELOCITY);
    constexpr ItemLimits TUBE_VELOCITY{1.0e-5, 0.001, 100.0, 200.0};
    rows.real(P, 270, 3, IK_VELOCITY, CLASS_DEFAULT_1, L(10), TUBE_VELOCITY);
    rows.real(P, 270, 4, IK_VELOCITY, CLASS_DEFAULT_1, L(11), TUBE_VELOCITY);
    // Below atmospheric pressure a vapour is light: its momentum flux limit rises.
    constexpr ItemLimits MOMENTUM_FLUX{0.1, 100.0, 1.0e6, 1.0e7};
    L(12) = p_tube < 100000.0 ? 1.0e9 / std::max(1000.0, p_tube) : 10000.0;
    rows.real(P, 270, 5, IK_MOMENTUM_FLUX, CLASS_DEFAULT_2, L(12), MOMENTUM_FLUX);
    const bool lowest_velocity_given = is_given(L(11));
    if (!lowest_velocity_given) L(13) = 1000.0;
    rows.real(P, 270, 6, IK_MOMENTUM_FLUX, lowest_velocity_given ? CLASS_DEFAULT_1 : CLASS_DEFAULT_2, L(13), MOMENTUM_FLUX);
    N(17) = 1;
    rows.code(S, 629, 3, INTEGER_LIST, N(17), {1, 2, 3, 3});

    if (q != DESIGN_SERIES) return;
    N(5) = 1;
    rows.code(O, 30, 3, INTEGER_RANGE, N(5), {0, 0, 4, 4});
    constexpr ItemLimits OUTLET_TEMPERATURE{100.0, 250.0, 500.0, 1000.0};
    L(14) = t_x + 0.1 * (t_tube - t_x);
    rows.real(P, 285, 2, IK_TEMPERATURE, CLASS_DEFAULT_2, L(14), OUTLET_TEMPERATURE);
    L(15) = t_x + 0.8 * (t_tube - t_x);
    rows.real(P, 285, 3, IK_TEMPERATURE, CLASS_DEFAULT_2, L(15), OUTLET_TEMPERATURE);
    N(16) = 10;
    rows.count(P, 285, 4, CLASS_DEFAULT_3, N(16), {0.0, 0.0, 30.0, 30.0});
}

}  // namespace wymo
