#include "core/input/fan_structure_checks.h"

#include <algorithm>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"
#include "core/input/item_rows.h"
#include "core/run/block_layout.h"
#include "data/code_words.h"
#include "data/item_labels.h"

namespace wymo {

namespace {

constexpr int64_t G = EXCH_CODE_GEOMETRY;
constexpr int64_t S = EXCH_CODE_STRUCTURE;
constexpr int64_t FC = EXCH_CODE_FAN_CURVE;
constexpr double M = MISSING_VALUE;

constexpr int64_t INDUCED_DRAUGHT = 2;
constexpr int64_t NO_FANS = 3;
constexpr int64_t FANS_GIVEN = 1;  // fan selection method 1: the fans are given, not selected

// The pi with which the louvre angle is held in radians.
constexpr double PI_AS_WRITTEN = 3.14159;
// The louvre opening angle, degrees, from which the louvre's loss has no value.
constexpr double LOUVRE_ANGLE_LIMIT = 90.0;

// The fan and plenum items in the order of their checks, numbered from 1. A preset of the
// missing marker is derived by the check or absent.
//                                                                                       metric  inch
constexpr DefaultedItem FAN_PLENUM_ITEMS[31] = {
    {{G, 160, 1, INTEGER_RANGE, 3, {0, 0, 5, 5}}, 0, 0},                         //  1 louvre type
    {{G, 164, 5, IK_NONE, 2, {0, 0, 1, 100}}, 0, 0},                             //  2 louvre loss coefficient
    {{G, 160, 2, IK_ANGLE, 2, {0, 0, 90, 90}}, 0, 0},                            //  3 louvre opening angle
    {{G, 160, 4, INTEGER_LIST, 3, {0, 1, 2, 3}}, 0, 0},                          //  4 louvre control
    {{G, 160, 3, INTEGER_LIST, 3, {1, 2, 2, 2}}, 2, 2},                          //  5 steam coil
    {{S, 636, 4, INTEGER_LIST, 3, {1, 2, 2, 2}}, 1, 1},                          //  6 fan selection method
    {{G, 102, 3, IK_NONE, 3, {1, 1, 10, 10}}, 2, 2},                             //  7 fans per bay
    {{G, 162, 3, IK_LENGTH, CLASS_DEFAULT_1, {0.1, 0.2, 10, 15}}, M, M},               //  8 fan diameter (W, W')
    {{G, 102, 3, IK_NONE, CLASS_SILENT, {0, 0, 10, 10}}, M, M},                        //  9 fans per bay, search
    {{G, 162, 3, IK_LENGTH, CLASS_SILENT, {0.1, 0.2, 15, 15}}, M, M},                  // 10 fan diameter, search
    {{G, 161, 3, IK_NONE, 2, {0, 0.3, 0.72, 1}}, 0, 0},                          // 11 exit pressure recovery
    {{G, 161, 5, IK_NONE, 2, {0, 0, 1, 1}}, 0, 0},                               // 12 fan guard loss
    {{G, 161, 6, IK_NONE, 2, {0, 0, 1, 1}}, 0, 0},                               // 13 fan support loss
    {{G, 162, 1, IK_NONE, 2, {1, 60, 95, 100}}, 95, 95},                         // 14 drive efficiency %
    {{G, 162, 2, IK_NONE, 2, {1, 60, 90, 100}}, 65, 65},                         // 15 static efficiency %
    {{G, 162, 4, IK_NONE, CLASS_DEFAULT_1, {1, 100, 3000, 10000}}, M, M},              // 16 fan speed, rpm
    {{G, 164, 4, IK_NONE, CLASS_DEFAULT_1, {0, 0, 1, 2}}, M, M},                       // 17 use the input curve
    {{G, 164, 1, IK_LENGTH, 2, {0, 0.1, 15, 15}}, M, M},                         // 18 characteristic diameter
    {{G, 164, 2, IK_NONE, 2, {1, 100, 3000, 10000}}, M, M},                      // 19 characteristic speed
    {{G, 164, 3, IK_DENSITY, 2, {0.6, 0.6, 2.7, 89.7}}, 1.2, 1.2},               // 20 reference air density
    {{FC, 165, 1, IK_VOLUME_FLOW, CLASS_REQUIRED, {1, 100, 100000, 1000000}}, M, M},   // 21 curve flow (F)
    {{FC, 165, 2, IK_PRESSURE, CLASS_REQUIRED, {0.25, 50, 2500, 2500}}, M, M},         // 22 curve static pressure
    {{FC, 165, 3, IK_NONE, CLASS_REQUIRED, {1, 60, 90, 100}}, M, M},                   // 23 curve efficiency %
    {{S, 619, 1, IK_NONE, 2, {0.01, 0.05, 5, 10}}, 0.4, 0.4},                    // 24 plenum depth / fan diameter
    {{G, 161, 1, IK_LENGTH, 2, {0.001, 0.001, 75, 75}}, M, M},                   // 25 plenum depth
    {{G, 161, 2, IK_LENGTH, 2, {0, 0, 25, 25}}, M, M},                           // 26 ground clearance
    {{G, 161, 4, IK_LENGTH, 2, {0, 0, 20, 20}}, 0, 0},                           // 27 chimney height
    {{G, 160, 5, INTEGER_LIST, 3, {0, 1, 2, 3}}, 0, 0},                          // 28 fan pitch control
    {{G, 160, 6, INTEGER_LIST, 3, {0, 1, 2, 3}}, 0, 0},                          // 29 fan drive type
    {{G, 162, 5, INTEGER_RANGE, 3, {1, 1, 7, 7}}, 2, 2},                         // 30 fan inlet type
    {{G, 162, 6, IK_NONE, CLASS_DEFAULT_1, {1, 1, 4, 4}}, M, M},                       // 31 sides drawing air
};
static_assert(FAN_PLENUM_ITEMS[23].row.record == 619 && FAN_PLENUM_ITEMS[30].row.field == 6);

// The members a structure item fills.
enum class Member { WALKWAY_CODES, FAN_CODES, STRUCTURE, FAN_MOTOR };
using enum Member;

struct StructureItem {
    DefaultedItem item;
    Member member;
    int64_t element;
};

// The structure items 1-54, numbered from 1: all in the structure table; the reals default 2.
//                                                                                   metric  inch
constexpr StructureItem STRUCTURE_ITEMS[54] = {
    {{{S, 635, 1, INTEGER_LIST, 3, {1, 2, 2, 2}}, 1, 1}, WALKWAY_CODES, 1},          //  1 plenum type
    {{{S, 641, 3, INTEGER_LIST, 3, {1, 2, 2, 2}}, 1, 1}, WALKWAY_CODES, 4},          //  2 fan walkway
    {{{S, 617, 5, INTEGER_LIST, 3, {0, 1, 2, 2}}, 0, 0}, FAN_CODES, 5},              //  3 motor orientation
    {{{S, 618, 5, IK_NONE, 2, {1, 1, 2, 2}}, 1.1, 1.1}, STRUCTURE, 13},              //  4 transition / fan diameter
    {{{S, 627, 4, INTEGER_LIST, 3, {1, 2, 2, 2}}, 1, 1}, WALKWAY_CODES, 2},          //  5 legs shared by bays
    {{{S, 641, 2, INTEGER_LIST, 3, {1, 2, 2, 2}}, 1, 1}, WALKWAY_CODES, 3},          //  6 bay walkway
    {{{S, 641, 4, INTEGER_LIST, 3, {1, 2, 2, 2}}, 1, 1}, WALKWAY_CODES, 5},          //  7 header walkway
    {{{S, 611, 1, IK_LENGTH, 2, {0.1, 0.3, 5, 10}}, 0.75, 0.762}, STRUCTURE, 1},     //  8 bay walkway width
    {{{S, 611, 3, IK_LENGTH, 2, {-10, -10, 15, 15}}, 0, 0}, STRUCTURE, 3},           //  9 bay walkway offset
    {{{S, 611, 4, IK_LENGTH, 2, {0, 0, 5, 10}}, 1.0, 0.9144}, STRUCTURE, 4},         // 10 fan walkway beyond fans
    {{{S, 611, 5, IK_LENGTH, 2, {0.1, 0.3, 5, 10}}, 1.5, 1.524}, STRUCTURE, 5},      // 11 fan walkway width
    {{{S, 613, 1, IK_LENGTH, 2, {-10, -7, 7, 15}}, 0, 0}, STRUCTURE, 11},            // 12 fan walkway offset
    {{{S, 612, 1, IK_LENGTH, 2, {0.1, 0.3, 2.5, 10}}, 0.8, 0.8128}, STRUCTURE, 6},   // 13 floor to header bottom
    {{{S, 612, 2, IK_LENGTH, 2, {0.1, 0.3, 5, 10}}, 0.75, 0.762}, STRUCTURE, 7},     // 14 header walkway width
    {{{S, 612, 5, IK_LENGTH, 2, {0, 0, 1.5, 15}}, 0.3, 0.3048}, STRUCTURE, 10},      // 15 header walkway offset
    {{{S, 611, 2, IK_LENGTH, 2, {0.001, 0.005, 0.5, 1}}, 0.1, 0.1016}, STRUCTURE, 2},  // 16 floor thickness
    {{{S, 612, 3, IK_LENGTH, 2, {0.1, 0.1, 2.5, 5}}, 1.0, 0.9144}, STRUCTURE, 8},    // 17 railing height
    {{{S, 612, 4, IK_LENGTH, 2, {0.1, 0.1, 3, 5}}, 2.0, 1.9812}, STRUCTURE, 9},      // 18 post spacing
    {{{S, 613, 2, IK_LENGTH, 2, {0.1, 0.5, 5, 15}}, 2.1, 2.0828}, STRUCTURE, 12},    // 19 below the fan rings
    {{{S, 621, 1, IK_ANGLE, 2, {-90, -90, 90, 90}}, 0, 0}, STRUCTURE, 15},           // 20 drainage angle
    {{{S, 621, 2, IK_ANGLE, 2, {-60, -60, 60, 60}}, 0, 0}, STRUCTURE, 16},           // 21 side frame angle
    {{{S, 623, 1, IK_LENGTH, 2, {0, 0, 2, 2}}, 0.1, 0.1016}, STRUCTURE, 17},         // 22 frame top to last row
    {{{S, 623, 2, IK_LENGTH, 2, {0.001, 0.01, 2, 2}}, 0.075, 0.0762}, STRUCTURE, 18},  // 23 frame to nearest tube
    {{{S, 623, 3, IK_LENGTH, 2, {0, 0, 2, 2}}, 0.1, 0.1016}, STRUCTURE, 19},         // 24 frame bottom to row 1
    {{{S, 623, 4, IK_LENGTH, 2, {0, 0, 0.3, 1}}, 0.05, 0.0508}, STRUCTURE, 20},      // 25 header side wall
    {{{S, 623, 5, IK_LENGTH, 2, {0, 0, 0.3, 1}}, 0.05, 0.0508}, STRUCTURE, 21},      // 26 header top wall
    {{{S, 624, 1, IK_LENGTH, 2, {0, 0, 0.3, 1}}, 0.05, 0.0508}, STRUCTURE, 22},      // 27 header bottom wall
    {{{S, 624, 2, IK_LENGTH, 2, {-5, -5, 5, 5}}, 0.1, 0.1016}, STRUCTURE, 23},       // 28 plenum to bundle frame
    {{{S, 624, 4, IK_LENGTH, 2, {0, 0, 3, 5}}, 0.15, 0.1524}, STRUCTURE, 24},        // 29 bundles of adjacent bays
    {{{S, 624, 5, IK_LENGTH, 2, {-5, -5, 5, 5}}, 0.05, 0.0508}, STRUCTURE, 25},      // 30 plenum to tubesheet
    {{{S, 627, 2, IK_LENGTH, 2, {-2, -2, 2, 2}}, 0, 0}, STRUCTURE, 27},              // 31 end to support leg
    {{{S, 627, 3, IK_NONE, 2, {2, 2, 15, 15}}, 2, 2}, STRUCTURE, 28},                // 32 legs in Z
    {{{S, 627, 5, IK_LENGTH, 2, {-2, -2, 3, 3}}, 0, 0}, STRUCTURE, 29},              // 33 side to support leg
    {{{S, 628, 1, IK_LENGTH, 2, {0.01, 0.01, 2, 2}}, 0.2, 0.2032}, STRUCTURE, 30},   // 34 leg width X
    {{{S, 628, 2, IK_LENGTH, 2, {0.01, 0.01, 2, 2}}, 0.2, 0.2032}, STRUCTURE, 31},   // 35 leg depth Z
    {{{S, 615, 1, IK_LENGTH, 2, {0.01, 0.1, 1, 5}}, 0.35, 0.3556}, FAN_MOTOR, 1},    // 36 motor body diameter
    {{{S, 615, 2, IK_LENGTH, 2, {0.01, 0.1, 2, 5}}, 0.5, 0.4572}, FAN_MOTOR, 2},     // 37 motor body length L
    {{{S, 615, 3, IK_LENGTH, 2, {0, 0, 5, 5}}, 1.0, 0.9144}, FAN_MOTOR, 3},          // 38 shaft end, radial
    {{{S, 615, 4, IK_LENGTH, 2, {0, 0, 1, 1}}, 1.0, 0.9144}, FAN_MOTOR, 4},          // 39 shaft end, vertical
    {{{S, 615, 5, IK_LENGTH, 2, {0.01, 0.1, 1, 5}}, 0.15, 0.1524}, FAN_MOTOR, 5},    // 40 shaft length
    {{{S, 616, 1, IK_NONE, 2, {0.01, 0.05, 2, 2}}, 0.15, 0.15}, FAN_MOTOR, 6},       // 41 ring length / fan diameter
    {{{S, 616, 2, IK_NONE, 2, {1, 1, 2, 2}}, 1.1, 1.1}, FAN_MOTOR, 7},               // 42 far section / L
    {{{S, 616, 3, IK_LENGTH, 2, {0, 0, 0.5, 0.5}}, 0.05, 0.0508}, FAN_MOTOR, 8},     // 43 entry lip width
    {{{S, 616, 4, IK_NONE, 2, {0.01, 0.1, 1, 1}}, 0.15, 0.15}, FAN_MOTOR, 9},        // 44 far section diameter ratio
    {{{S, 616, 5, IK_LENGTH, 2, {-5, -5, 5, 5}}, 0, 0}, FAN_MOTOR, 10},              // 45 fan centre offset
    {{{S, 617, 1, IK_NONE, 2, {0.1, 0.1, 10, 10}}, 1.5, 1.5}, FAN_MOTOR, 11},        // 46 entry height / fan diameter
    {{{S, 617, 2, IK_ANGLE, 2, {-180, -180, 180, 180}}, 0, 0}, FAN_MOTOR, 12},       // 47 motor angle
    {{{S, 617, 3, IK_ANGLE, 2, {-180, -180, 180, 180}}, 0, 0}, FAN_MOTOR, 13},       // 48 last motor angle
    {{{S, 617, 4, IK_LENGTH, 2, {0.001, 0.01, 0.5, 1}}, 0.05, 0.0508}, FAN_MOTOR, 14},  // 49 shaft diameter
    {{{S, 618, 1, IK_NONE, 2, {0.01, 0.01, 1, 1}}, 0.1, 0.1}, FAN_MOTOR, 15},        // 50 near section / L
    {{{S, 618, 2, IK_NONE, 2, {0.01, 0.01, 1, 1}}, 0.9, 0.9}, FAN_MOTOR, 16},        // 51 near diameter ratio
    {{{S, 618, 3, IK_NONE, 2, {0.01, 0.01, 1, 1}}, 0.08, 0.08}, FAN_MOTOR, 17},      // 52 near corner / L
    {{{S, 618, 4, IK_NONE, 2, {0.01, 0.01, 1, 1}}, 0.2, 0.2}, FAN_MOTOR, 18},        // 53 far corner / L
    {{{S, 619, 2, IK_NONE, 2, {0.01, 0.01, 1, 1}}, 0.5, 0.5}, FAN_MOTOR, 19},        // 54 ring position / ring length
};
static_assert(STRUCTURE_ITEMS[36].item.inch_default == 0.4572 && STRUCTURE_ITEMS[53].element == 19);

// The motor dimensions derived from the motor body length L: each preset is a checked ratio
// (a `CHK_FAN_MOTOR` element) times L.
struct DerivedMotorItem {
    ItemRow row;
    int64_t ratio_element;
    int64_t element;
};
constexpr DerivedMotorItem DERIVED_MOTOR_ITEMS[6] = {
    {{S, 636, 5, IK_LENGTH, 2, {0.001, 0.1, 2, 5}}, 18, 20},   // 55 far corner radius
    {{S, 637, 1, IK_LENGTH, 2, {0.001, 0.1, 2, 5}}, 17, 21},   // 56 near corner radius
    {{S, 637, 2, IK_LENGTH, 2, {0.001, 0.1, 2, 5}}, 9, 22},    // 57 far section diameter
    {{S, 637, 3, IK_LENGTH, 2, {0.001, 0.1, 2, 5}}, 16, 23},   // 58 near section diameter
    {{S, 637, 4, IK_LENGTH, 2, {0.01, 0.1, 4, 10}}, 7, 24},    // 59 far section length
    {{S, 637, 5, IK_LENGTH, 2, {0.001, 0.1, 2, 5}}, 15, 25}};  // 60 near section length

constexpr ItemRow TRANSITION_CLEARANCE{S, 638, 1, IK_LENGTH, 2, {0.01, 0.2, 20, 30}};  // 61
constexpr ItemRow FAN_RING_LENGTH{S, 638, 3, IK_LENGTH, 2, {0.001, 0.2, 20, 30}};      // 62
constexpr ItemRow FAN_RING_POSITION{S, 638, 2, IK_LENGTH, 2, {0.001, 0.2, 20, 30}};    // 63

const DefaultedItem& fan_item(int64_t n) { return FAN_PLENUM_ITEMS[n - 1]; }

// Checks fan item n with its table preset.
CheckedItem check_fan_item(Core& c, int64_t n, CHECK_COUNTERS& counters) {
    return check_item_row(c, fan_item(n).row, fan_item(n).preset(false), counters);
}

// A default from a given base value (the fan diameter, fan speed, ring length) with default 2,
// or default 1 (the item stays missing) without one.
CheckedItem check_scaled(Core& c, ItemRow row, double factor, double base, int64_t class_without,
                         CHECK_COUNTERS& counters) {
    const bool known = IS_GIVEN(base) != 0;
    row.class_code = known ? CLASS_DEFAULT_2 : class_without;
    return check_item_row(c, row, known ? factor * base : M, counters);
}

// The louvre opening angle in degrees. The louvre's loss, 900 / (90 - angle) and more, has no
// value at 90 degrees and none a louvre can have beyond, so an angle at or above 90 is refused
// here rather than pass the check and stop the run later. The item's row keeps its limits (90
// ends its range); the refusal is a finding of its own naming the item, which is marked refused
// for the host. A refused angle is held at the preset, 0.
double check_louvre_angle(Core& c, CHECK_COUNTERS& counters) {
    const ItemRow& row = fan_item(3).row;
    const double angle = check_fan_item(c, 3, counters).value;
    if (!(angle >= LOUVRE_ANGLE_LIMIT)) return angle;
    ADD_CHECK_MESSAGE(c, {.severity = CHECK_ERROR, .code = CHECK_LOUVRE_ANGLE_REFUSED, .record = row.record,
                          .field = row.field, .label_slot = item_label_index(row.record) + row.field - 1,
                          .values = {angle}},
                      counters);
    int64_t i1 = 0, i2 = 0, i3 = 0;
    EXCHANGE_ROW_INDEX(1, row.table_code, row.record, row.field, 0, i1, i2, i3);
    const int64_t status = GET_ITEM_STATUS(c, row.table_code, i1, i2, i3);
    SET_ITEM_STATUS(c, row.table_code, i1, i2, i3, status - status % 100 + ITEM_REJECTED);
    return fan_item(3).preset(false);
}

bool exchanger_given(const CHECKED_INPUT& k) { return k.CHK_OPTION_CODES(1) == 2 || k.CHK_OPTION_CODES(1) == 3; }

void check_fan_curve(Core& c, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    for (int64_t p = 1; p <= 8; ++p) {
        // Four points make a curve; the others may be missing.
        const int64_t klass = p <= 4 ? CLASS_REQUIRED : CLASS_DEFAULT_1;
        // A curve's flow never falls from one point to the next.
        const double F = p == 1 ? 1.0 : std::max(1.0, k.CHK_FAN_CURVE(1, p - 1));
        ItemRow flow = fan_item(21).row;
        flow.class_code = klass;
        flow.limits[0] = F;
        flow.limits[1] = std::max(100.0, F);
        k.CHK_FAN_CURVE(1, p) = check_item_row(c, flow, M, counters, p).value;
        for (int64_t e = 2; e <= 3; ++e) {
            ItemRow row = fan_item(20 + e).row;
            row.class_code = klass;
            k.CHK_FAN_CURVE(e, p) = check_item_row(c, row, M, counters, p).value;
        }
    }
}

void store(CHECKED_INPUT& k, Member member, int64_t element, const CheckedItem& v) {
    switch (member) {
        case WALKWAY_CODES: k.CHK_WALKWAY_CODES(element) = v.integer; break;
        case FAN_CODES: k.CHK_FAN_CODES(element) = v.integer; break;
        case STRUCTURE: k.CHK_STRUCTURE(element) = v.value; break;
        case FAN_MOTOR: k.CHK_FAN_MOTOR(element) = v.value; break;
    }
}

}  // namespace

void CHECK_FAN_PLENUM_ITEMS(Core& c, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    k.CHK_FAN_CODES(6) = FANS_GIVEN;
    const int64_t draught = k.CHK_UNIT_CODES(5);

    // Louvres and a steam coil sit in the air's path with fans or without: a unit without fans
    // takes them too, as the older deck road always did.
    const int64_t louvre = check_fan_item(c, 1, counters).integer;
    k.CHK_FAN_CODES(7) = louvre;
    if (louvre == 5) k.CHK_FAN_DATA(9) = check_fan_item(c, 2, counters).value;
    if (louvre >= 1 && louvre <= 4) k.CHK_FAN_SIZE(1) = check_louvre_angle(c, counters) / 180.0 * PI_AS_WRITTEN;
    if (louvre > 0) k.CHK_FAN_CODES(9) = check_fan_item(c, 4, counters).integer;
    k.CHK_FAN_CODES(8) = check_fan_item(c, 5, counters).integer;

    // Without fans the chimney above the bundle is the whole driving height of a natural
    // draught. Any other mode is given its air flow and forms no buoyancy, so it neither reads
    // nor refuses a chimney.
    if (draught == NO_FANS) {
        // Fans given with the code of a unit without fans contradict it: the unit is rated
        // without them, and the warning names both lines.
        const double fans = check_item_row(c, fan_item(9).row, M, counters).value;
        const double diameter = check_item_row(c, fan_item(10).row, M, counters).value;
        if ((is_given(fans) && fans > 0.0) || is_given(diameter)) {
            const ItemRow& row = fan_item(is_given(fans) && fans > 0.0 ? 9 : 10).row;
            CHECK_COUNTERS own{};
            const bool by_equipment = k.CHK_UNIT_CODES(1) != 1;
            ADD_CHECK_MESSAGE(c, {.severity = CHECK_WARNING,
                                  .code = by_equipment ? CHECK_FANS_WITHOUT_FAN_EQUIPMENT : CHECK_FANS_WITHOUT_FAN_UNIT,
                                  .record = row.record, .field = row.field,
                                  .label_slot = item_label_index(row.record) + row.field - 1,
                                  .values = {is_given(fans) ? fans : 0.0, is_given(diameter) ? diameter : 0.0},
                                  .kinds = {0, IK_LENGTH}},
                              own);
        }
        if (k.CHK_OPTION_CODES(20) == MODE_NATURAL_CONVECTION)
            k.CHK_FAN_SIZE(4) = check_fan_item(c, 27, counters).value;
        return;
    }

    k.CHK_FAN_CODES(6) = check_fan_item(c, 6, counters).integer;
    const bool fans_given = k.CHK_FAN_CODES(6) == FANS_GIVEN;

    if (exchanger_given(k)) {
        ItemRow fans = fan_item(7).row;
        if (!fans_given) fans.class_code = CLASS_DEFAULT_1;
        k.CHK_UNIT_CODES(4) = check_item_row(c, fans, fans_given ? fan_item(7).preset(false) : M, counters).integer;
        // A fan wider than the bay that holds it is no fan of this unit.
        const double bay = k.CHK_HEADERS(10);
        ItemRow diameter = fan_item(8).row;
        diameter.limits[2] = IS_GIVEN(bay) ? bay : 10.0;
        diameter.limits[3] = IS_GIVEN(bay) ? bay : 15.0;
        k.CHK_FAN_SIZE(5) = check_item_row(c, diameter, M, counters).value;
    } else {
        k.CHK_UNIT_CODES(4) = check_fan_item(c, 9, counters).integer;
        k.CHK_FAN_SIZE(5) = check_fan_item(c, 10, counters).value;
    }

    if (draught == INDUCED_DRAUGHT) k.CHK_FAN_DATA(1) = check_fan_item(c, 11, counters).value;
    k.CHK_FAN_DATA(2) = check_fan_item(c, 12, counters).value;
    k.CHK_FAN_DATA(3) = check_fan_item(c, 13, counters).value;

    if (fans_given) {
        k.CHK_FAN_DATA(4) = check_fan_item(c, 14, counters).value;
        k.CHK_FAN_DATA(5) = check_fan_item(c, 15, counters).value;
        k.CHK_FAN_SIZE(6) = check_fan_item(c, 16, counters).value;
        const int64_t use_curve = check_fan_item(c, 17, counters).integer;
        k.CHK_OPTION_CODES(13) = use_curve == 0 ? 2 : use_curve;
        if (k.CHK_OPTION_CODES(13) == 1) {
            k.CHK_FAN_DATA(6) = check_scaled(c, fan_item(18).row, 1.0, k.CHK_FAN_SIZE(5), CLASS_REQUIRED, counters).value;
            k.CHK_FAN_DATA(7) = check_scaled(c, fan_item(19).row, 1.0, k.CHK_FAN_SIZE(6), CLASS_REQUIRED, counters).value;
            k.CHK_FAN_DATA(8) = check_fan_item(c, 20, counters).value;
            check_fan_curve(c, counters);
        }
    }

    k.CHK_STRUCTURE(14) = check_fan_item(c, 24, counters).value;
    const double fan_diameter = k.CHK_FAN_SIZE(5);
    if (exchanger_given(k))
        k.CHK_FAN_SIZE(2) = check_scaled(c, fan_item(25).row, k.CHK_STRUCTURE(14), fan_diameter, CLASS_DEFAULT_1, counters).value;
    k.CHK_FAN_SIZE(3) = check_scaled(c, fan_item(26).row, 1.5, fan_diameter, CLASS_DEFAULT_1, counters).value;
    k.CHK_FAN_SIZE(4) = check_fan_item(c, 27, counters).value;
    k.CHK_FAN_CODES(1) = check_fan_item(c, 28, counters).integer;
    k.CHK_FAN_CODES(2) = check_fan_item(c, 29, counters).integer;
    k.CHK_FAN_CODES(3) = check_fan_item(c, 30, counters).integer;
    k.CHK_FAN_CODES(4) = check_fan_item(c, 31, counters).integer;
}

void CHECK_STRUCTURE_ITEMS(Core& c, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    const int64_t draught = k.CHK_UNIT_CODES(5);
    if (draught == NO_FANS) return;
    const bool inch = k.CHK_STANDARD_CODES(1) == 2;

    auto check = [&](int64_t n) {
        const StructureItem& s = STRUCTURE_ITEMS[n - 1];
        double preset = s.item.preset(inch);
        // An induced-draught motor hangs below the fan.
        if (n == 3 && draught == INDUCED_DRAUGHT) preset = 2;
        store(k, s.member, s.element, check_item_row(c, s.item.row, preset, counters));
    };
    auto check_range = [&](int64_t first, int64_t last) {
        for (int64_t n = first; n <= last; ++n) check(n);
    };

    check_range(1, 7);
    constexpr int64_t PRESENT = 1;
    const bool bay_walkway = k.CHK_WALKWAY_CODES(3) == PRESENT;
    const bool fan_walkway = k.CHK_WALKWAY_CODES(4) == PRESENT;
    const bool header_walkway = k.CHK_WALKWAY_CODES(5) == PRESENT;
    if (bay_walkway) check_range(8, 9);
    if (fan_walkway) check_range(10, 12);
    if (header_walkway) check_range(13, 15);
    if (bay_walkway || fan_walkway || header_walkway) check_range(16, 19);

    check_range(20, 22);
    if (exchanger_given(k))
        check(23);
    else
        k.CHK_STRUCTURE(18) = STRUCTURE_ITEMS[22].item.preset(inch);
    check_range(24, 54);

    if (!exchanger_given(k)) return;

    // The section diameters too scale with the body length L, not with the body diameter.
    const double L = k.CHK_FAN_MOTOR(2);
    for (const DerivedMotorItem& d : DERIVED_MOTOR_ITEMS)
        k.CHK_FAN_MOTOR(d.element) = check_item_row(c, d.row, k.CHK_FAN_MOTOR(d.ratio_element) * L, counters).value;

    const double fan_diameter = k.CHK_FAN_SIZE(5);
    k.CHK_FAN_MOTOR(26) = check_scaled(c, TRANSITION_CLEARANCE, k.CHK_STRUCTURE(13), fan_diameter, CLASS_DEFAULT_1, counters).value;
    k.CHK_FAN_MOTOR(28) = check_scaled(c, FAN_RING_LENGTH, k.CHK_FAN_MOTOR(6), fan_diameter, CLASS_DEFAULT_1, counters).value;
    k.CHK_FAN_MOTOR(27) = check_scaled(c, FAN_RING_POSITION, k.CHK_FAN_MOTOR(19), k.CHK_FAN_MOTOR(28), CLASS_DEFAULT_1, counters).value;
}

}  // namespace wymo
