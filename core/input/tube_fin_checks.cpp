#include "core/input/tube_fin_checks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/checks/item_check.h"
#include "core/checks/item_check_calls.h"
#include "core/core.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"
#include "core/input/item_rows.h"
#include "core/input/material_value_notes.h"
#include "core/run/message_blocks.h"
#include "core/run/platform_blocks.h"
#include "data/code_words.h"
#include "data/item_labels.h"

namespace wymo {

namespace {

constexpr double M = MISSING_VALUE;
// The geometry routines and the item checks write pi so; the defaults depend on it.
constexpr double PI_AS_WRITTEN = 3.14159;

constexpr int64_t WRITTEN_BACK = 1102;  // input ignored, default 2, source 0: status 102
// A tube type 1 value that the bundle item filled asks for no source of its own: the host's value
// stays in the bundle item it gave (which the check does not write back over), so the copy is
// only shown, and clearing the bundle item leaves nothing of it behind. A value the engine set in
// both items keeps its source in both.

constexpr int64_t ROUND = 1;
constexpr int64_t USER_MATERIAL = 41;  // the material whose conductivity and density come with the input

constexpr int64_t G = EXCH_CODE_GEOMETRY;
constexpr int64_t T = EXCH_CODE_TUBE_TYPES;

constexpr ItemLimits LENGTH_READ{0.0, 0.0, 10.0, 10.0};  // m
constexpr ItemLimits ANY_VALUE{-1.0e20, -1.0e20, 1.0e20, 1.0e20};
// The given conductivities and densities of line 141 (tube, fins).
constexpr ItemLimits TUBE_CONDUCTIVITY{0.0, 100.0, 300.0, 10000.0};  // W/m K
constexpr ItemLimits TUBE_DENSITY{0.0, 2000.0, 10000.0, 1.0e6};      // kg/m3
constexpr ItemLimits FIN_CONDUCTIVITY{0.1, 100.0, 300.0, 10000.0};   // W/m K
constexpr ItemLimits FIN_DENSITY{0.1, 2000.0, 10000.0, 1.0e6};       // kg/m3
// The same values given beside a named material (the older road takes them): the refusal limits
// stay, but the normal band is that of the metals tubes and fins are made of (from the alloy
// steels and titanium, near 7 W/m K and 4500 kg/m3, to copper and the heavy metals), so that a
// carbon-steel tube's own 45 W/m K is not flagged while 0.001 W/m K is.
struct NormalBand {
    double low, high;
};
constexpr NormalBand METAL_CONDUCTIVITY{5.0, 500.0};  // W/m K
constexpr NormalBand METAL_DENSITY{1500.0, 22000.0};  // kg/m3
constexpr ItemLimits with_band(ItemLimits refusal, NormalBand band) {
    return {refusal.absolute_min, band.low, band.high, refusal.absolute_max};
}

// The older deck road takes line 141's conductivities and densities whatever the material (a value
// left out there is the material's own): given, each is refused by the limits of the user-specified
// material, whose values the default road takes, and warned of outside the metals' band.
bool takes_given_material_values(const Core& c) { return c.platform.input_source_selector != INPUT_SOURCE_EXCHANGE; }

// A value read silently: it reaches `value` only when it lies within the limits; nothing is
// counted, entered or written back.
void read_silently(Core& c, int64_t table_code, int64_t record, int64_t field, int64_t case_index,
                   int64_t unit_kind, ItemLimits limits, double& value, CHECK_COUNTERS& counters) {
    check_real_item(c, table_code, record, field, case_index, unit_kind, CLASS_SILENT, value, limits, counters);
}

// Completes the outside diameter, inside diameter and wall of a round tube from those given, by
// the first rule that applies. A given wall wins over a given inside diameter: the inside
// diameter check then reports the one that does not fit.
void complete_round_tube(double& Do, double& Di, double& w, double default_wall, double default_od) {
    const bool od = is_given(Do), id = is_given(Di), wall = is_given(w);
    if (od && id && wall) {
        Di = Do - 2.0 * w;
    } else if (od && id) {
        w = (Do - Di) / 2.0;
    } else if (od && wall) {
        Di = Do - 2.0 * w;
    } else if (id && wall) {
        Do = Di + 2.0 * w;
    } else if (id) {
        w = default_wall;
        Do = Di + 2.0 * w;
    } else if (od) {
        w = default_wall;
        Di = Do - 2.0 * w;
    } else {
        if (!wall) w = default_wall;
        Do = default_od;
        Di = Do - 2.0 * w;
    }
}

// Check code of the note that names a missing geometry value and the default taken for it.
constexpr int64_t CHECK_GEOMETRY_DEFAULT_TAKEN = 101;

void note_default_taken(Core& c, int64_t record, int64_t field, int64_t t, double taken) {
    CHECK_COUNTERS own{};
    ADD_CHECK_MESSAGE(c, {.severity = CHECK_NOTE, .code = CHECK_GEOMETRY_DEFAULT_TAKEN, .record = record,
                          .field = field, .case_index = t, .label_slot = item_label_index(record) + field - 1,
                          .values = {taken}, .kinds = {IK_LENGTH}},
                      own);
}

// The fin root diameter must reach the tube wall for fins wound or extruded on the tube itself.
bool fin_sits_on_tube(int64_t fin_type) { return is_high_fin_type(fin_type) || fin_type == FIN_TYPE_SERRATED; }

struct TubeWork {
    double pitch = 0.0;  // transverse pitch, m; 0 when not given
    int64_t rows = 0;    // tube rows deep; 0 when not given
    int64_t shape = ROUND;
};

// Each of the round tube's diameters and wall, and each fin value of type 1, stands in two items:
// the bundle's (geometry table) and tube type 1's. Given both, with two values, neither can be
// taken for an edit of the other: each such pair is an error naming both values, the bundle item
// first. Two values that one value reached by two roads can be are one value: a bore worked out
// as Do - 2w against the one given, a value in millimetres or inches taken to metres, and a value
// a host kept in single precision and wrote back (a float keeps about seven digits: 433.07 comes
// back as 433.07000732421875, a 57.15 mm tip 3.4 nm off). Lengths within 0.1 um, and other values
// within 1e-6 of the larger, are one: no tube or fin is told from another by that, and a float's
// round trip stays well inside it.
struct TwoSpellings {
    int64_t record, field, unit_kind, code;
};
// The pairs of a round tube (outside and inside diameter, wall) and of the fins (frequency,
// thickness, tip diameter).
constexpr TwoSpellings TUBE_SPELLINGS[] = {{110, 2, IK_LENGTH, CHECK_TUBE_DIAMETER_GIVEN_TWICE},
                                           {110, 1, IK_LENGTH, CHECK_TUBE_DIAMETER_GIVEN_TWICE},
                                           {126, 3, IK_LENGTH, CHECK_TUBE_VALUE_GIVEN_TWICE}};
constexpr TwoSpellings FIN_SPELLINGS[] = {{111, 2, IK_PER_LENGTH, CHECK_TUBE_VALUE_GIVEN_TWICE},
                                          {111, 3, IK_LENGTH, CHECK_TUBE_VALUE_GIVEN_TWICE},
                                          {111, 4, IK_LENGTH, CHECK_TUBE_VALUE_GIVEN_TWICE}};
constexpr double SAME_LENGTH = 1.0e-7;        // m
constexpr double SAME_RELATIVE = 1.0e-6;      // of the larger value, for values that are no lengths

bool one_value(double a, double b, int64_t unit_kind) {
    if (a == b) return true;
    if (unit_kind == IK_LENGTH) return std::fabs(a - b) <= SAME_LENGTH;
    return std::fabs(a - b) <= SAME_RELATIVE * std::max(std::fabs(a), std::fabs(b));
}

// True when the pairs that apply to the tube shape and fin type hold two values somewhere, so that
// the check writes none of the bundle items back over the host's.
bool spellings_differ(Core& c, int64_t shape, int64_t fin_type, CHECK_COUNTERS& counters) {
    bool differ = false;
    const auto compare = [&](const TwoSpellings& p) {
        if (given_in_two_values(c, p.record, p.field, p.unit_kind, p.code, counters)) differ = true;
    };
    if (shape == ROUND)
        for (const TwoSpellings& p : TUBE_SPELLINGS) compare(p);
    if (fin_type == FIN_TYPE_PLAIN) return differ;
    for (const TwoSpellings& p : FIN_SPELLINGS)
        if (!(p.field == 3 && fin_type == FIN_TYPE_TUBE_IN_PLATE)) compare(p);
    return differ;
}

// The tube of tube type t, round or not. Leaves the working diameters and wall in Do, Di, w.
void check_tube(Core& c, int64_t t, int64_t fin_type, int64_t shape, double& Do, double& Di, double& w,
                CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    auto TT = [&](int64_t e) -> double& { return k.CHK_TUBE_TYPES(e, t); };
    Do = M;
    Di = M;
    w = M;
    if (shape == ROUND) {
        if (t == 1) {
            read_silently(c, G, 126, 3, 0, IK_LENGTH, LENGTH_READ, w, counters);
            read_silently(c, G, 110, 2, 0, IK_LENGTH, LENGTH_READ, Do, counters);
            read_silently(c, G, 110, 1, 0, IK_LENGTH, LENGTH_READ, Di, counters);
        }
        if (!is_given(w)) read_silently(c, T, 126, 3, t, IK_LENGTH, LENGTH_READ, w, counters);
        if (!is_given(Do)) read_silently(c, T, 110, 2, t, IK_LENGTH, LENGTH_READ, Do, counters);
        if (!is_given(Di)) read_silently(c, T, 110, 1, t, IK_LENGTH, LENGTH_READ, Di, counters);
        const double default_wall = t == 1 ? DEFAULT_TUBE_WALL : k.CHK_TUBE_TYPES(3, t - 1);
        const double default_od = t == 1 ? DEFAULT_TUBE_OD : k.CHK_TUBE_TYPES(2, t - 1);
        const bool given_od = is_given(Do), given_id = is_given(Di), given_wall = is_given(w);
        complete_round_tube(Do, Di, w, default_wall, default_od);
        // A diameter the deck left out is taken from the other one and a wall, or from the built-in
        // tube: the rating and the weights rest on it, so it is named with the value taken.
        // Only a value resting on the built-in tube or wall: one the other two items give is the
        // user's own, and a later tube type takes the first type's.
        if (t == 1 && !given_od && !(given_id && given_wall)) note_default_taken(c, 110, 2, t, Do);
        if (t == 1 && !given_id && !(given_od && given_wall)) note_default_taken(c, 110, 1, t, Di);

        TT(2) = Do;
        check_real_item(c, T, 110, 2, t, IK_LENGTH, CLASS_DEFAULT_2, TT(2),
                        {std::max(1.0e-4, Di), std::max(0.005, Di), 0.1, 10.0}, counters);
        // The inside diameter must agree with the outside diameter and wall to about 0.1 %.
        const double bore = Do - 2.0 * w;
        const double lo = std::max(0.995 * Di, 0.999 * bore);
        const double hi = std::min({1.005 * Di, 1.001 * bore, Do});
        TT(1) = Di;
        check_real_item(c, T, 110, 1, t, IK_LENGTH, CLASS_DEFAULT_2, TT(1), {lo, lo, hi, hi}, counters);
        TT(3) = w;
        const ItemLimits wall_limits{1.0e-5, 1.0e-5, 0.4 * Do, 0.4 * Do};
        check_real_item(c, T, 126, 3, t, IK_LENGTH, CLASS_DEFAULT_2, TT(3), wall_limits, counters);
        // A wall derived from the diameters (an inside diameter of 0 leaves half the outside one)
        // is entered as the default, which the item check does not test: it must still be a
        // wall. When the user gave both diameters and no wall, the finding names the inside
        // diameter, the value the user wrote, against the bore that the wall limits leave.
        if (counters.last_result == -2) {
            if (given_od && given_id && !given_wall)
                check_derived_value(c, 110, 1, t, IK_LENGTH, Di,
                                    {Do - 2.0 * wall_limits.absolute_max, Do - 2.0 * wall_limits.absolute_max,
                                     Do - 2.0 * wall_limits.absolute_min, Do - 2.0 * wall_limits.absolute_min},
                                    counters);
            else
                check_derived_value(c, 126, 3, t, IK_LENGTH, w, wall_limits, counters);
        }
        return;
    }

    TT(4) = M;
    TT(5) = M;
    check_real_item(c, T, 126, 1, t, IK_LENGTH, CLASS_REQUIRED, TT(4), {0.001, 0.005, 0.1, 1.0}, counters);
    const double a = TT(4);
    check_real_item(c, T, 126, 2, t, IK_LENGTH, CLASS_REQUIRED, TT(5), {1.0e-4, 0.002, 0.999 * a, 0.999 * a}, counters);
    const double b = TT(5);
    TT(3) = DEFAULT_TUBE_WALL;
    const ItemLimits wall_limits{1.0e-5, 1.0e-5, 0.4 * b, 0.4 * b};
    check_real_item(c, T, 126, 3, t, IK_LENGTH, CLASS_DEFAULT_2, TT(3), wall_limits, counters);
    // A minor axis too small for the preset wall leaves no bore.
    if (counters.last_result == -2 && is_given(b)) check_derived_value(c, 126, 3, t, IK_LENGTH, TT(3), wall_limits, counters);
    w = TT(3);
    if (fin_type == FIN_TYPE_PLAIN) return;
    TT(18) = M;
    TT(17) = M;
    check_real_item(c, T, 126, 4, t, IK_LENGTH, CLASS_DEFAULT_1, TT(18), {0.001, 0.005, 0.1, 1.0}, counters);
    const double A = TT(18);
    check_real_item(c, T, 126, 5, t, IK_LENGTH, CLASS_DEFAULT_1, TT(17), {1.0e-4, 0.002, 0.999 * A, 0.999 * A}, counters);
    // The fin correlations of a non-round tube refer to a one-inch tube of the same wall.
    Do = DEFAULT_TUBE_OD;
    Di = DEFAULT_TUBE_OD - 2.0 * w;
    TT(2) = Do;
    TT(1) = Di;
}

// The fins of tube type t (not plain). Do is the working outside diameter.
void check_fins(Core& c, int64_t t, int64_t fin_type, const TubeWork& tube, double Do, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    auto TT = [&](int64_t e) -> double& { return k.CHK_TUBE_TYPES(e, t); };
    const bool studded = fin_type >= FIN_TYPE_STUD_CIRCULAR;

    double bundle_density = M, bundle_tip = M, bundle_thickness = M;
    if (t == 1) {
        read_silently(c, G, 111, 2, 0, IK_PER_LENGTH, {0.0, 0.0, 10000.0, 10000.0}, bundle_density, counters);
        if (fin_type != FIN_TYPE_TUBE_IN_PLATE) read_silently(c, G, 111, 3, 0, IK_LENGTH, LENGTH_READ, bundle_tip, counters);
        read_silently(c, G, 111, 4, 0, IK_LENGTH, LENGTH_READ, bundle_thickness, counters);
        // The silent reads let 0 through, but a fin density or thickness of 0 would become a
        // divisor below (fin thickness limits, studs per crown): such a bundle value is no preset.
        if (!(bundle_density > 0.0)) bundle_density = M;
        if (!(bundle_thickness > 0.0)) bundle_thickness = M;
    }

    // Studs have no usual crown density to fall back on: theirs is required unless the bundle
    // gives one.
    double& density = TT(12);
    density = studded ? M : 433.0;
    int64_t klass = studded ? CLASS_REQUIRED : CLASS_DEFAULT_2;
    if (is_given(bundle_density)) {
        density = bundle_density;
        klass = CLASS_DEFAULT_2;
    }
    check_real_item(c, T, 111, 2, t, IK_PER_LENGTH, klass, density,
                    studded ? ItemLimits{1.0, 10.0, 100.0, 100000.0} : ItemLimits{1.0, 80.0, 1000.0, 100000.0}, counters);

    double& root = TT(15);
    root = Do;
    if (tube.shape == ROUND) {
        const double r = fin_sits_on_tube(fin_type) ? Do : 1.0e-4;
        check_real_item(c, T, 111, 5, t, IK_LENGTH, CLASS_DEFAULT_2, root, {r, r, 10.0, 10.0}, counters);
    }

    if (fin_type != FIN_TYPE_TUBE_IN_PLATE) {
        double& tip = TT(13);
        tip = M;
        ItemLimits limits{1.0e-4, 1.0e-4, 10.0, 10.0};
        klass = CLASS_REQUIRED;
        if (fin_type == FIN_TYPE_LOW_FIN) {
            const double lo = k.CHK_TUBE_TYPES(2, t) > 1.0e-20 ? k.CHK_TUBE_TYPES(2, t) : 1.0e-4;
            limits = {lo, lo, 10.0, 10.0};
        } else if (Do > 1.0e-20) {
            tip = studded ? Do + 0.0508 : 2.25 * Do;
            klass = CLASS_DEFAULT_2;
            const double lo = 1.001 * std::min(Do, root);
            // Fins of neighbouring round tubes must not overlap: the tip stays within the pitch.
            double hi = 10.0;
            if (tube.shape == ROUND) hi = tube.pitch > 0.001 ? tube.pitch : 2.3622 * Do;
            limits = {lo, lo, hi, hi};
        }
        if (is_given(bundle_tip)) {
            tip = bundle_tip;
            klass = CLASS_DEFAULT_2;
        }
        check_real_item(c, T, 111, 3, t, IK_LENGTH, klass, tip, limits, counters);
    }

    double& thickness = TT(14);
    thickness = studded ? 0.013 : 2.8e-4;
    klass = CLASS_DEFAULT_2;
    if (is_given(bundle_thickness)) {
        thickness = bundle_thickness;
        klass = CLASS_DEFAULT_2;
    }
    // The fins of one metre may fill at most 80 % of it normally, 99 % at the outside.
    check_real_item(c, T, 111, 4, t, IK_LENGTH, klass, thickness, {1.0e-5, 1.0e-4, 0.8 / density, 0.99 / density},
                    counters);
    if (fin_type == FIN_TYPE_L_FINNED || fin_type == FIN_TYPE_BIMETALLIC) {
        TT(16) = 2.8e-4;
        check_real_item(c, T, 126, 6, t, IK_LENGTH, CLASS_DEFAULT_2, TT(16), {1.0e-5, 1.0e-4, 0.0015, 1.0}, counters);
    }

    int64_t fin_material = 62;
    check_material_code(c, T, 141, 4, t, fin_material, {1, 1, 62, 62}, counters);
    k.CHK_TUBE_TYPE_CODES(3, t) = fin_material;
    if (fin_material == USER_MATERIAL) {
        TT(26) = M;
        TT(27) = M;
        check_real_item(c, T, 141, 6, t, IK_DENSITY, CLASS_REQUIRED, TT(26), FIN_DENSITY, counters);
        check_real_item(c, T, 141, 5, t, IK_THERMAL_CONDUCTIVITY, CLASS_REQUIRED, TT(27), FIN_CONDUCTIVITY, counters);
    } else if (takes_given_material_values(c)) {
        double density = M, conductivity = M;
        check_real_item(c, T, 141, 6, t, IK_DENSITY, CLASS_DEFAULT_1, density, with_band(FIN_DENSITY, METAL_DENSITY),
                        counters);
        check_real_item(c, T, 141, 5, t, IK_THERMAL_CONDUCTIVITY, CLASS_DEFAULT_1, conductivity,
                        with_band(FIN_CONDUCTIVITY, METAL_CONDUCTIVITY),
                        counters);
    } else {
        NOTE_MATERIAL_VALUE_NOT_USED(c, T, 141, 5, t, IK_THERMAL_CONDUCTIVITY, fin_material);
        NOTE_MATERIAL_VALUE_NOT_USED(c, T, 141, 6, t, IK_DENSITY, fin_material);
    }

    if (fin_type == FIN_TYPE_SERRATED) {
        TT(21) = M;
        check_real_item(c, T, 112, 4, t, IK_LENGTH, CLASS_DEFAULT_1, TT(21), {1.0e-5, 0.005, 0.05, 1.0}, counters);
        TT(22) = 0.008;
        check_real_item(c, T, 112, 3, t, IK_LENGTH, CLASS_DEFAULT_1, TT(22), {1.0e-5, 0.001, 0.01, 1.0}, counters);
    }

    if (studded) {
        double& studs = TT(23);
        studs = M;
        klass = CLASS_REQUIRED;
        if (fin_type == FIN_TYPE_STUD_CIRCULAR) {
            // Round studs of the given thickness side by side around the tube.
            studs = std::trunc(PI_AS_WRITTEN * Do / thickness);
            klass = CLASS_DEFAULT_2;
        }
        check_real_item(c, T, 112, 1, t, IK_NONE, klass, studs, {1.0, 10.0, 50.0, 250.0}, counters);
        if (fin_type == FIN_TYPE_STUD_CIRCULAR) {
            TT(24) = thickness;
        } else {
            klass = CLASS_REQUIRED;
            TT(24) = M;
            if (studs > 1.0) {
                const double width = PI_AS_WRITTEN * Do / studs - 0.001 * studs;
                // A crown too crowded for the rule leaves no width to take: the host must give it.
                if (width > 0.0) {
                    TT(24) = width;
                    klass = CLASS_DEFAULT_2;
                }
            }
            check_real_item(c, T, 112, 2, t, IK_LENGTH, klass, TT(24), {0.001, 0.005, 0.1, 1.0}, counters);
        }
    }
}

// The completed tube and the fins of tube type 1 go back into the bundle items that were not
// given, to show the host one consistent set. A bundle item the host gave stays as given, with its
// source: moved to no source it would be lost at the next read, and the value that tube type 1
// keeps would then outlive the host's clearing of it. It is marked accepted; the calculation takes
// the completed value all the same.
void write_back_bundle(Core& c, int64_t fin_type, double Do, double Di, double w, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    auto put = [&](int64_t record, int64_t field, int64_t unit_kind, int64_t element, double value) {
        k.CHK_TUBE(element) = value;
        double given = given_item_value(c, G, record, field, 0, unit_kind);
        // The same value in tube type 1's item is one value, checked there: it takes that verdict.
        const double twin = given_item_value(c, T, record, field, 1, unit_kind);
        if (is_given(given) && is_given(twin) && one_value(given, twin, unit_kind)) {
            int64_t g1 = 0, g2 = 0, g3 = 0, t1 = 0, t2 = 0, t3 = 0;
            EXCHANGE_ROW_INDEX(1, G, record, field, 0, g1, g2, g3);
            EXCHANGE_ROW_INDEX(1, T, record, field, 1, t1, t2, t3);
            SET_ITEM_STATUS(c, G, g1, g2, g3, GET_ITEM_STATUS(c, T, t1, t2, t3) % 100);
            return;
        }
        // A given value is the completed one, to the 0.1 % that the bore's check allows; one the
        // completion could not take (beyond its reading limits, a fin density of 0) is refused,
        // not passed over.
        const double spread = std::max(SAME_LENGTH, 0.001 * std::fabs(value));
        if (is_given(given))
            check_real_item(c, G, record, field, 0, unit_kind, CLASS_DEFAULT_2, given,
                            {value - spread, value - spread, value + spread, value + spread}, counters);
        else
            check_real_item(c, G, record, field, 0, unit_kind, WRITTEN_BACK, k.CHK_TUBE(element), ANY_VALUE, counters);
    };
    put(110, 2, IK_LENGTH, 2, Do);
    put(126, 3, IK_LENGTH, 3, w);
    put(110, 1, IK_LENGTH, 1, Di);
    if (fin_type == FIN_TYPE_PLAIN) return;
    put(111, 2, IK_PER_LENGTH, 12, k.CHK_TUBE_TYPES(12, 1));
    if (fin_type != FIN_TYPE_TUBE_IN_PLATE) put(111, 3, IK_LENGTH, 13, k.CHK_TUBE_TYPES(13, 1));
    put(111, 4, IK_LENGTH, 14, k.CHK_TUBE_TYPES(14, 1));
}

}  // namespace

bool given_in_two_values(Core& c, int64_t record, int64_t field, int64_t type_code, int64_t code,
                         CHECK_COUNTERS& counters) {
    const double bundle = given_item_value(c, G, record, field, 0, type_code);
    const double own = given_item_value(c, T, record, field, 1, type_code);
    const int64_t unit_kind = type_code < 0 ? IK_NONE : type_code;
    if (!is_given(bundle) || !is_given(own) || one_value(bundle, own, unit_kind)) return false;
    ADD_CHECK_MESSAGE(c, {.severity = CHECK_ERROR, .code = code, .record = record, .field = field, .case_index = 1,
                          .label_slot = item_label_index(record) + field - 1, .values = {bundle, own},
                          .kinds = {unit_kind, unit_kind}},
                      counters);
    return true;
}

void TAKE_BUNDLE_SPELLINGS(Core& c, FArray<double, 6, 67>& DTGM, bool check, int64_t& status) {
    constexpr TwoSpellings FIN_TYPE{111, 1, INTEGER_RANGE, CHECK_TUBE_VALUE_GIVEN_TWICE};
    // The pairs that count as the item check takes them: the tube's for round tubes, the fins'
    // for finned ones, the tip diameter but for plate fins. Tube type 1's fin type is its own,
    // else the bundle's, else the check's default.
    const double shape_given = given_item_value(c, G, 110, 5, 0, INTEGER_LIST);
    const bool round = !is_given(shape_given) || std::llround(shape_given) == ROUND;
    double fin_given = given_item_value(c, T, 111, 1, 1, INTEGER_RANGE);
    if (!is_given(fin_given)) fin_given = given_item_value(c, G, 111, 1, 0, INTEGER_RANGE);
    const int64_t fin_type = is_given(fin_given) ? std::llround(fin_given) : 2;
    std::vector<TwoSpellings> pairs{FIN_TYPE};
    if (round) pairs.insert(pairs.end(), std::begin(TUBE_SPELLINGS), std::end(TUBE_SPELLINGS));
    if (fin_type != FIN_TYPE_PLAIN)
        for (const TwoSpellings& p : FIN_SPELLINGS)
            if (!(p.field == 3 && fin_type == FIN_TYPE_TUBE_IN_PLATE)) pairs.push_back(p);

    CHECK_COUNTERS counters{};
    bool refused = false;
    if (check)
        for (const TwoSpellings& p : pairs)
            if (given_in_two_values(c, p.record, p.field, p.unit_kind, p.code, counters)) refused = true;
    if (refused) {
        status = 1;
        return;
    }
    // Tube type 1's row holds what its own items gave; a bundle value given alone takes its place.
    for (const TwoSpellings& p : pairs) {
        const double bundle = given_item_value(c, G, p.record, p.field, 0, p.unit_kind);
        if (!is_given(bundle) || is_given(given_item_value(c, T, p.record, p.field, 1, p.unit_kind))) continue;
        TubeTypeItemSource at;
        if (TUBE_TYPE_ITEM_SOURCE(p.record, p.field, 1, at) && !at.process) DTGM(at.row_field, at.row) = bundle;
    }
    if (!check || !round) return;
    // The road works the wall out of the two diameters when it has both, and would drop a wall
    // that does not fit them in silence: the inside diameter must agree with the outside diameter
    // and wall as the bore check asks.
    TubeTypeItemSource od, id, wall;
    TUBE_TYPE_ITEM_SOURCE(110, 2, 1, od);
    TUBE_TYPE_ITEM_SOURCE(110, 1, 1, id);
    TUBE_TYPE_ITEM_SOURCE(126, 3, 1, wall);
    const double Do = DTGM(od.row_field, od.row), Di = DTGM(id.row_field, id.row), w = DTGM(wall.row_field, wall.row);
    if (!is_given(Do) || !is_given(Di) || !is_given(w)) return;
    // Given all three, the wall settles the bore, and the given inside diameter is held to it.
    const double bore = Do - 2.0 * w;
    const double lo = 0.999 * bore;
    const double hi = std::min(1.001 * bore, Do);
    if (!check_derived_value(c, 110, 1, 1, IK_LENGTH, Di, {lo, lo, hi, hi}, counters)) status = 1;
}

void CHECK_TUBE_FIN_ITEMS(Core& c, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    const int64_t NT = k.CHK_TUBE_CODES(1);
    if (NT < 1 || NT > 4)
        throw CoreError("CHECK_TUBE_FIN_ITEMS", "number of tube types " + std::to_string(NT) + " is not 1 to 4");

    TubeWork tube;
    // A missing pitch goes back as 0 with default kind 2, so the unit layout check finds it
    // missing again and applies its own rule.
    check_real_item(c, G, 109, 4, 0, IK_LENGTH, CLASS_DEFAULT_2, tube.pitch, {0.0, 0.0, 10.0, 10.0}, counters);
    double rows_real = 0.0;
    int64_t klass = CLASS_SILENT;
    CHECK_ITEM_VALUE(c, G, 105, 2, 0, 0, IK_NONE, klass, rows_real, tube.rows, 0.0, 0.0, 10000.0, 10000.0, counters);
    check_integer_item(c, G, 110, 5, 0, INTEGER_LIST, CLASS_DEFAULT_3, tube.shape, {1, 2, 3, 3}, counters);
    k.CHK_TUBE_CODES(2) = tube.shape;
    int64_t material = 1;
    check_material_code(c, G, 141, 1, 0, material, {1, 1, 100000, 100000}, counters);
    k.CHK_TUBE_CODES(4) = material;
    if (material == USER_MATERIAL) {
        k.CHK_TUBE(5) = M;
        k.CHK_TUBE(6) = M;
        check_real_item(c, G, 141, 2, 0, IK_THERMAL_CONDUCTIVITY, CLASS_REQUIRED, k.CHK_TUBE(5), TUBE_CONDUCTIVITY, counters);
        check_real_item(c, G, 141, 3, 0, IK_DENSITY, CLASS_REQUIRED, k.CHK_TUBE(6), TUBE_DENSITY, counters);
    } else if (takes_given_material_values(c)) {
        double conductivity = M, density = M;
        check_real_item(c, G, 141, 2, 0, IK_THERMAL_CONDUCTIVITY, CLASS_DEFAULT_1, conductivity,
                        with_band(TUBE_CONDUCTIVITY, METAL_CONDUCTIVITY), counters);
        check_real_item(c, G, 141, 3, 0, IK_DENSITY, CLASS_DEFAULT_1, density, with_band(TUBE_DENSITY, METAL_DENSITY),
                        counters);
    } else {
        NOTE_MATERIAL_VALUE_NOT_USED(c, G, 141, 2, 0, IK_THERMAL_CONDUCTIVITY, material);
        NOTE_MATERIAL_VALUE_NOT_USED(c, G, 141, 3, 0, IK_DENSITY, material);
    }

    for (int64_t t = 1; t <= NT; ++t) {
        auto TC = [&](int64_t e) -> int64_t& { return k.CHK_TUBE_TYPE_CODES(e, t); };
        const int64_t fin_type = TC(1);

        k.CHK_TUBE_TYPES(25, t) = 1.0;
        check_real_item(c, T, 111, 6, t, IK_NONE, CLASS_DEFAULT_2, k.CHK_TUBE_TYPES(25, t), {0.0, 1.0, 3.0, 10.0}, counters);

        // Each tube type is a run of rows after the one before; the last one ends at the last row.
        if (t < NT) {
            const double low = t == 1 ? 1.0 : static_cast<double>(k.CHK_TUBE_TYPE_CODES(2, t - 1) + 1);
            const double high = tube.rows > 1 ? static_cast<double>(tube.rows - 1) : 1000.0;
            double last_real = M;
            TC(2) = 0;
            klass = CLASS_REQUIRED;
            CHECK_ITEM_VALUE(c, T, 113, 1, t, 0, IK_NONE, klass, last_real, TC(2), low, low, high, high, counters);
        } else {
            TC(2) = tube.rows;
        }
        TC(4) = 1;
        check_integer_item(c, T, 142, 1, t, INTEGER_LIST, CLASS_DEFAULT_3, TC(4), {1, 1, 7, 7}, counters);
        // A surface code of 0 counts as not given and becomes code 1.
        TC(5) = 1;
        check_integer_item(c, T, 142, 2, t, INTEGER_RANGE, CLASS_DEFAULT_3, TC(5), {0, 0, 4, 4}, counters);
        if (TC(5) == 4) {
            k.CHK_TUBE_TYPES(28, t) = 2.0e-5;
            check_real_item(c, T, 142, 3, t, IK_LENGTH, CLASS_DEFAULT_2, k.CHK_TUBE_TYPES(28, t), {0.0, 1.0e-6, 2.0e-4, 2.0e-3},
                            counters);
        }

        double Do = M, Di = M, w = M;
        const bool given_twice = t == 1 && spellings_differ(c, tube.shape, fin_type, counters);
        check_tube(c, t, fin_type, tube.shape, Do, Di, w, counters);
        if (fin_type == FIN_TYPE_PLAIN)
            TC(3) = 0;
        else
            check_fins(c, t, fin_type, tube, Do, counters);
        if (t == 1 && tube.shape == ROUND && !given_twice) write_back_bundle(c, fin_type, Do, Di, w, counters);
    }
}

}  // namespace wymo
