// The fan, plenum and structure checks: a forced-draught unit and an A-frame unit through the
// unit layout check and both of these, against their hand defaults; and the cases that turn on
// the draught, the fan selection, the louvre, the input fan curve, the standard and the mode.
#include <gtest/gtest.h>

#include <memory>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"
#include "core/input/fan_structure_checks.h"
#include "core/input/unit_layout_checks.h"
#include "core/run/message_blocks.h"
#include "core_test.h"
#include "input/exchange_items.h"

namespace wymo {

using namespace test;

namespace WYMO_TEST_FILE {

constexpr double M = MISSING_VALUE;

test::Item curve(int64_t field, int64_t point) { return {EXCH_CODE_FAN_CURVE, 165, field, point}; }

// A unit as the option and tube checks leave it: one tube type of 25.4 mm G-finned round tubes,
// metric standard, forced draught, equipment type 1; 40 tubes of 10 m in 4 rows and 2 passes.
struct Unit {
    std::unique_ptr<Core> owner = std::make_unique<Core>();
    Core& c = *owner;
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    CHECK_COUNTERS counters{};

    explicit Unit(int64_t calc_type, int64_t draught = 1) {
        k.CHK_OPTION_CODES(1) = calc_type;
        k.CHK_OPTION_CODES(2) = calc_type == 3 ? 1 : 0;
        k.CHK_OPTION_CODES(20) = CALC_TYPE_TO_MODE(calc_type, k.CHK_OPTION_CODES(2));
        k.CHK_STREAM_CODES(5, 1) = 1;
        k.CHK_UNIT_CODES(1) = 1;
        k.CHK_UNIT_CODES(5) = draught;
        k.CHK_UNIT_CODES(12) = 2;
        k.CHK_STANDARD_CODES(1) = 1;
        k.CHK_TUBE_CODES(1) = 1;
        k.CHK_TUBE_CODES(2) = 1;
        k.CHK_TUBE_TYPE_CODES(1, 1) = 2;
        k.CHK_TUBE_TYPES(2, 1) = 0.0254;
        give(c, geometry(109, 1), 40);
        give(c, geometry(105, 2), 4);
        give(c, geometry(105, 1), 2);
        give(c, geometry(109, 3), 10.0);
    }
    void check_fans() {
        CHECK_FAN_PLENUM_ITEMS(c, counters);
        CHECK_STRUCTURE_ITEMS(c, counters);
    }
    void check_all() {
        CHECK_UNIT_LAYOUT_ITEMS(c, counters);
        check_fans();
    }
};


// A 3 m fan at 300 rpm; every other fan, plenum and structure item from its default.
TEST(FanStructure, ForcedDraughtUnitTakesTheHandDefaults) {
    Unit u(3);
    give(u.c, geometry(162, 3), 3.0);
    give(u.c, geometry(162, 4), 300);
    u.check_all();
    const CHECKED_INPUT& k = u.k;
    EXPECT_EQ(u.counters.errors, 0);
    EXPECT_EQ(u.counters.warnings, 0);

    EXPECT_EQ(k.CHK_FAN_CODES(6), 1) << "fans given, not selected";
    EXPECT_EQ(k.CHK_UNIT_CODES(4), 2) << "fans per bay";
    EXPECT_EQ(item_status(u.c, geometry(102, 3)), 3);
    EXPECT_EQ(k.CHK_FAN_CODES(7), 0) << "no louvre";
    EXPECT_EQ(k.CHK_FAN_CODES(8), 2) << "no steam coil";
    EXPECT_EQ(item_status(u.c, geometry(161, 3)), 0) << "exit recovery only for induced draught";
    EXPECT_DOUBLE_EQ(k.CHK_FAN_DATA(4), 95.0);
    EXPECT_DOUBLE_EQ(k.CHK_FAN_DATA(5), 65.0);
    EXPECT_EQ(k.CHK_OPTION_CODES(13), 2) << "the input curve not used";
    EXPECT_EQ(item_status(u.c, geometry(164, 4)), 1);
    EXPECT_EQ(item_value(u.c, geometry(164, 4)), M);
    // Plenum depth 0.4 x 3 m, ground clearance 1.5 x 3 m.
    EXPECT_DOUBLE_EQ(k.CHK_STRUCTURE(14), 0.4);
    EXPECT_DOUBLE_EQ(k.CHK_FAN_SIZE(2), 1.2);
    EXPECT_DOUBLE_EQ(k.CHK_FAN_SIZE(3), 4.5);
    EXPECT_DOUBLE_EQ(k.CHK_FAN_SIZE(4), 0.0);
    EXPECT_EQ(k.CHK_FAN_CODES(3), 2) << "fan inlet type";
    EXPECT_EQ(k.CHK_FAN_CODES(4), 0) << "sides drawing air: missing";

    for (int64_t e = 1; e <= 5; ++e) EXPECT_EQ(k.CHK_WALKWAY_CODES(e), 1) << e;
    EXPECT_EQ(k.CHK_FAN_CODES(5), 0) << "motor orientation of forced draught";
    EXPECT_DOUBLE_EQ(k.CHK_STRUCTURE(1), 0.75);
    EXPECT_DOUBLE_EQ(k.CHK_STRUCTURE(9), 2.0);
    EXPECT_DOUBLE_EQ(k.CHK_STRUCTURE(18), 0.075);
    EXPECT_DOUBLE_EQ(k.CHK_STRUCTURE(28), 2.0);
    // Motor sections from the 0.5 m body length.
    const double L = 0.5;
    EXPECT_DOUBLE_EQ(k.CHK_FAN_MOTOR(2), L);
    EXPECT_DOUBLE_EQ(k.CHK_FAN_MOTOR(20), 0.2 * L);
    EXPECT_DOUBLE_EQ(k.CHK_FAN_MOTOR(21), 0.08 * L);
    EXPECT_DOUBLE_EQ(k.CHK_FAN_MOTOR(22), 0.15 * L) << "a section diameter from the length, not the body diameter";
    EXPECT_DOUBLE_EQ(k.CHK_FAN_MOTOR(23), 0.9 * L);
    EXPECT_DOUBLE_EQ(k.CHK_FAN_MOTOR(24), 1.1 * L);
    EXPECT_DOUBLE_EQ(k.CHK_FAN_MOTOR(25), 0.1 * L);
    // Transition plenum 1.1 x 3 m, fan ring 0.15 x 3 m, its position half the ring.
    EXPECT_DOUBLE_EQ(k.CHK_FAN_MOTOR(26), 3.3);
    EXPECT_DOUBLE_EQ(k.CHK_FAN_MOTOR(28), 0.45);
    EXPECT_DOUBLE_EQ(k.CHK_FAN_MOTOR(27), 0.225);
    EXPECT_EQ(item_status(u.c, structure(638, 2)), 2);
}

// Two bays of four bundles in A frames sharing a 12 m bay with another service, 9.1 m fans.
TEST(FanStructure, AFrameUnitTakesTheHandDefaults) {
    Unit u(2);
    u.k.CHK_UNIT_CODES(6) = 1;
    u.k.CHK_UNIT_CODES(12) = 1;
    give(u.c, geometry(102, 1), 2);
    give(u.c, geometry(102, 2), 4);
    give(u.c, structure(643, 2), 12.0);
    give(u.c, geometry(162, 3), 9.1);
    give(u.c, geometry(162, 4), 120);
    u.check_all();
    const CHECKED_INPUT& k = u.k;
    EXPECT_EQ(u.counters.errors, 0);
    EXPECT_EQ(k.CHK_UNIT_CODES(2), 2);
    EXPECT_EQ(k.CHK_UNIT_CODES(3), 4);
    EXPECT_DOUBLE_EQ(k.CHK_HEADERS(4), 45.0);
    EXPECT_EQ(item_status(u.c, geometry(105, 4)), 2);
    EXPECT_DOUBLE_EQ(k.CHK_HEADERS(10), 12.0);
    EXPECT_DOUBLE_EQ(k.CHK_FAN_SIZE(5), 9.1);
    EXPECT_DOUBLE_EQ(k.CHK_FAN_SIZE(2), 0.4 * 9.1);
    EXPECT_DOUBLE_EQ(k.CHK_FAN_SIZE(3), 1.5 * 9.1);
    EXPECT_DOUBLE_EQ(k.CHK_FAN_MOTOR(26), 1.1 * 9.1);
    EXPECT_DOUBLE_EQ(k.CHK_FAN_MOTOR(28), 0.15 * 9.1);
    EXPECT_DOUBLE_EQ(k.CHK_FAN_MOTOR(27), 0.5 * 0.15 * 9.1);
}

// The fan diameter's upper limits are the width of a shared bay, else 10 m (normal) and 15 m.
TEST(FanStructure, FanDiameterLimitedByTheBay) {
    struct Row {
        int64_t services;
        double bay, fan;
        int64_t status;
    };
    for (const Row r : {Row{1, 12.0, 12.5, 6}, Row{1, 12.0, 11.0, 4}, Row{2, M, 12.5, 5}, Row{2, M, 15.5, 6}}) {
        SCOPED_TRACE(testing::Message() << r.bay << " m bay, " << r.fan << " m fan");
        Unit u(3);
        u.k.CHK_UNIT_CODES(12) = r.services;
        give(u.c, structure(643, 2), r.bay);
        give(u.c, geometry(162, 3), r.fan);
        u.check_all();
        EXPECT_EQ(item_status(u.c, geometry(162, 3)), r.status);
    }
}

// A unit without fans still has what sits in the air's path: its louvres and its steam coil take
// their defaults (a checking run is given its air flow, so no chimney is read); no fan, plenum or
// structure item is looked at.
TEST(FanStructure, NoFansChecksOnlyLouvresAndSteamCoil) {
    Unit u(2, 3);
    u.k.CHK_FAN_CODES(6) = 7;
    u.check_fans();
    EXPECT_EQ(u.k.CHK_FAN_CODES(6), 1);
    EXPECT_EQ(u.c.CHECK_MESSAGE_LIST.count, 0);
    for (const test::Item at : {geometry(160, 1), geometry(160, 3)}) EXPECT_EQ(item_status(u.c, at), 3) << at.record;
    EXPECT_EQ(item_status(u.c, geometry(161, 4)), 0) << "no chimney outside a natural draught";
    EXPECT_EQ(u.k.CHK_FAN_CODES(7), 0) << "no louvre";
    EXPECT_EQ(u.k.CHK_FAN_CODES(8), 2) << "no steam coil";
    for (const test::Item at : {geometry(160, 2), geometry(160, 4), structure(636, 4), geometry(102, 3),
                                geometry(162, 1), geometry(160, 5), structure(635, 1), structure(611, 1),
                                structure(638, 1)})
        EXPECT_EQ(item_status(u.c, at), 0) << at.record << "." << at.field;
    EXPECT_EQ(u.k.CHK_STRUCTURE(1), M);
    EXPECT_EQ(u.counters.errors + u.counters.warnings, 0);
}

// The louvre of each kind, with fans and without. An angle louvre's loss, 900 / (90 - angle) and
// more, has no value at 90 degrees: the angle is refused there (and beyond), whether it comes in
// degrees or as the radians a host holds, and is held at 0; just below 90 it is taken.
TEST(FanStructure, LouvreTypes) {
    struct Row {
        int64_t draught;
        double type, angle;
        int64_t angle_status, coefficient_status, control_status;
        double radians;
        int64_t entry, errors;
        const char* why;
    };
    constexpr int64_t NONE = 0, REFUSED_AT_90 = CHECK_LOUVRE_ANGLE_REFUSED;
    const double pi = 3.141592653589793;
    const Row rows[] = {
        {1, 2, M, 2, 0, 3, 0.0, NONE, 0, "an angle louvre with no angle: 0, held as 0 rad"},
        {1, 3, 45, 4, 0, 3, 45.0 / 180.0 * 3.14159, NONE, 0, "held in radians with the checks' pi"},
        {1, 5, 45, 0, 2, 3, M, NONE, 0, "a louvre given by its loss coefficient: no angle"},
        {1, M, 45, 0, 0, 0, M, NONE, 0, "no louvre: neither, nor its control"},
        {3, 1, 30, 4, 0, 3, 30.0 / 180.0 * 3.14159, NONE, 0, "a unit without fans takes its louvre"},
        {3, 5, 45, 0, 2, 3, M, NONE, 0, "and a loss-coefficient louvre"},
        {1, 1, 89.9, 4, 0, 3, 89.9 / 180.0 * 3.14159, NONE, 0, "just below 90: taken"},
        {1, 1, 90, 6, 0, 3, 0.0, REFUSED_AT_90, 1, "90 degrees: refused, held at 0"},
        {1, 1, pi / 2.0, 6, 0, 3, 0.0, REFUSED_AT_90, 1, "90 degrees as a host's radians: refused"},
        {3, 4, 90, 6, 0, 3, 0.0, REFUSED_AT_90, 1, "without fans as with them"},
        {1, 1, 95, 6, 0, 3, 0.0, CHECK_OUTSIDE_ABSOLUTE, 1, "beyond the item's range: its own refusal"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Unit u(3, r.draught);
        give(u.c, geometry(160, 1), r.type);
        give(u.c, geometry(160, 2), r.angle);
        u.check_fans();
        EXPECT_EQ(item_status(u.c, geometry(160, 2)), r.angle_status);
        EXPECT_EQ(item_status(u.c, geometry(164, 5)), r.coefficient_status);
        EXPECT_EQ(item_status(u.c, geometry(160, 4)), r.control_status);
        EXPECT_DOUBLE_EQ(u.k.CHK_FAN_SIZE(1), r.radians);
        EXPECT_EQ(entry_code(u.c, geometry(160, 2)), r.entry);
        EXPECT_EQ(u.counters.errors, r.errors);
    }
}

TEST(FanStructure, InputFanCurve) {
    // A switch of 0, like a missing one, leaves the curve unused and is kept as 2.
    for (const double off : {0.0, M}) {
        Unit u(3);
        give(u.c, geometry(164, 4), off);
        give(u.c, curve(1, 1), 10.0);
        u.check_fans();
        EXPECT_EQ(u.k.CHK_OPTION_CODES(13), 2);
        EXPECT_EQ(item_status(u.c, curve(1, 1)), 0);
    }

    // Used: four points required, the flows never falling; the characteristic fan defaults to
    // the given one.
    Unit u(3);
    give(u.c, geometry(164, 4), 1);
    give(u.c, geometry(162, 3), 3.0);
    const double flow[4] = {150, 120, 300, 400}, pressure[4] = {200, 180, 150, 100}, eff[4] = {70, 72, 70, 65};
    for (int64_t p = 1; p <= 3; ++p) {
        give(u.c, curve(1, p), flow[p - 1]);
        give(u.c, curve(2, p), pressure[p - 1]);
        give(u.c, curve(3, p), eff[p - 1]);
    }
    u.check_fans();
    EXPECT_EQ(u.k.CHK_OPTION_CODES(13), 1);
    EXPECT_DOUBLE_EQ(u.k.CHK_FAN_DATA(6), 3.0);
    EXPECT_EQ(item_status(u.c, geometry(164, 1)), 2);
    EXPECT_EQ(item_status(u.c, geometry(164, 2)), 9) << "no fan speed to default from";
    EXPECT_DOUBLE_EQ(u.k.CHK_FAN_DATA(8), 1.2) << "reference air density";
    EXPECT_EQ(item_status(u.c, curve(1, 1)), 4);
    EXPECT_EQ(item_status(u.c, curve(1, 2)), 6) << "120 below the first point's 150";
    EXPECT_EQ(entry_code(u.c, curve(1, 2)), CHECK_OUTSIDE_ABSOLUTE);
    EXPECT_EQ(item_status(u.c, curve(1, 3)), 4);
    EXPECT_EQ(item_status(u.c, curve(1, 4)), 9) << "the fourth point is required";
    EXPECT_EQ(item_status(u.c, curve(1, 5)), 1) << "the fifth is not";
    EXPECT_EQ(u.k.CHK_FAN_CURVE(1, 5), M);
}

// Inch standard: the structural defaults in their inch sizes; the ratios as in metric.
TEST(FanStructure, InchStandardDefaults) {
    Unit u(3);
    u.k.CHK_STANDARD_CODES(1) = 2;
    u.check_fans();
    EXPECT_DOUBLE_EQ(u.k.CHK_STRUCTURE(1), 0.762) << "bay walkway width";
    EXPECT_DOUBLE_EQ(u.k.CHK_STRUCTURE(8), 0.9144) << "railing height";
    EXPECT_DOUBLE_EQ(u.k.CHK_STRUCTURE(9), 1.9812) << "post spacing";
    EXPECT_DOUBLE_EQ(u.k.CHK_FAN_MOTOR(2), 0.4572) << "motor body length";
    EXPECT_DOUBLE_EQ(u.k.CHK_STRUCTURE(3), 0.0) << "bay walkway offset, 0 in both";
    EXPECT_DOUBLE_EQ(u.k.CHK_STRUCTURE(13), 1.1);
    EXPECT_DOUBLE_EQ(u.k.CHK_FAN_MOTOR(6), 0.15);
    EXPECT_DOUBLE_EQ(u.k.CHK_FAN_MOTOR(20), 0.2 * 0.4572);
}

TEST(FanStructure, DesignSearchOnlyReadsFansAndSkipsDerivedSizes) {
    Unit u(1);
    give(u.c, geometry(102, 3), 3);
    give(u.c, geometry(162, 3), 4.0);
    u.check_fans();
    EXPECT_EQ(u.k.CHK_UNIT_CODES(4), 3);
    EXPECT_DOUBLE_EQ(u.k.CHK_FAN_SIZE(5), 4.0);
    for (const test::Item at : {geometry(102, 3), geometry(162, 3), geometry(161, 1), structure(623, 2), structure(636, 5),
                            structure(638, 1), structure(638, 2), structure(638, 3)})
        EXPECT_EQ(item_status(u.c, at), 0) << at.record << "." << at.field;
    EXPECT_EQ(u.k.CHK_FAN_SIZE(2), M) << "plenum depth";
    EXPECT_DOUBLE_EQ(u.k.CHK_FAN_SIZE(3), 6.0) << "the ground clearance in every mode";
    EXPECT_DOUBLE_EQ(u.k.CHK_STRUCTURE(18), 0.075) << "stored unchecked";
    EXPECT_EQ(u.k.CHK_FAN_MOTOR(20), M);
    EXPECT_EQ(u.k.CHK_FAN_MOTOR(26), M);
}

TEST(FanStructure, InducedDraught) {
    Unit u(3, 2);
    u.check_fans();
    EXPECT_EQ(u.k.CHK_FAN_CODES(5), 2) << "the motor below the fan";
    EXPECT_EQ(item_status(u.c, geometry(161, 3)), 2) << "exit pressure recovery checked";
    EXPECT_DOUBLE_EQ(u.k.CHK_FAN_DATA(1), 0.0);
}

// Fans to be selected: the fans per bay may stay missing (0), and the fan's own data are not asked.
TEST(FanStructure, FansToBeSelected) {
    Unit u(3);
    give(u.c, structure(636, 4), 2);
    u.check_fans();
    EXPECT_EQ(u.k.CHK_FAN_CODES(6), 2);
    EXPECT_EQ(u.k.CHK_UNIT_CODES(4), 0);
    EXPECT_EQ(item_status(u.c, geometry(102, 3)), 1);
    EXPECT_EQ(item_status(u.c, geometry(162, 1)), 0);
    EXPECT_EQ(u.k.CHK_OPTION_CODES(13), 0);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
