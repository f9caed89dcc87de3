/*
 * Checks how property input held in set records, component lines and pair lines is read into the
 * stream, set and component tables. The helpers from the Mode2Test fixture write the input, read()
 * then runs the intake for the given number of streams, and the tests look at the resulting links,
 * converted codes, names and messages. All input, including the system pressures, must be in place
 * before read(). Messages are found by code and record number in the message list, so tests that
 * look for them turn routing on first.
 */
#include "core/properties/intake/direct_intake.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/run/message_blocks.h"
#include "core/run/run_blocks.h"
#include "properties/mode2_fixture.h"

namespace wymo {
namespace WYMO_TEST_FILE {

class DirectIntakeTest : public Mode2Test {};

TEST_F(DirectIntakeTest, RepeatedLevelIsDroppedAndStreamsKeepTheirSets) {
    route(true);
    // The arguments are the set, its stream and its reference pressure; a fourth, where given, is
    // the data source.
    open_set(1, 1, 5.0e5);
    open_set(2, 1, 5.0002e5);  // 4e-5 apart: the same level
    open_set(3, 2, 3.0e5);
    read(2);
    const auto& index = c.STREAM_SET_INDEX;
    ASSERT_EQ(entries(CHECK_REPEATED_LEVEL), 1);
    const int64_t e = last_entry(CHECK_REPEATED_LEVEL);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(e), 1);
    EXPECT_DOUBLE_EQ(c.CHECK_MESSAGE_LIST.values(1, e), 100000.0) << "the set's pressure is still its reset value";
    EXPECT_EQ(index.STREAM_FIRST_SET(1), 1);
    EXPECT_EQ(index.STREAM_LAST_SET(1), 1);
    // The dropped set is only detached, by stream number 0. Later sets are not renumbered, so
    // stream 2 still starts at set 3.
    EXPECT_EQ(index.SET_STREAM(2), 0);
    EXPECT_EQ(index.STREAM_FIRST_SET(2), 3);
    EXPECT_DOUBLE_EQ(c.DATA_SET_CURVES.SET_PRESSURE(3), 3.0e5);
}

TEST_F(DirectIntakeTest, StreamWithoutASetGetsOneAppendedAtItsSystemPressure) {
    open_set(1, 1, 5.0e5);
    pressures(2) = 2.0e5;
    // Two streams are read but only one set is open, so the new set takes the next free number, 2.
    read(2);
    const auto& index = c.STREAM_SET_INDEX;
    EXPECT_EQ(index.SET_STREAM(2), 2);
    EXPECT_EQ(index.STREAM_FIRST_SET(2), 2);
    EXPECT_EQ(index.STREAM_LAST_SET(2), 2);
    EXPECT_DOUBLE_EQ(c.DATA_SET_CURVES.SET_PRESSURE(2), 2.0e5);
}

TEST_F(DirectIntakeTest, OmittedReferencePressureIsTheSystemPressureInTheSetsUnit) {
    // Pa per unit: bar, psi (lbf/in2), kgf/cm2 (9.80665 N over 1e-4 m2).
    struct Row { int64_t unit_set; double pa_per_unit; };
    // Unit sets 4 to 6 use the same pressure units as 1 to 3, so each factor appears twice.
    const Row rows[] = {{1, 1.0e5}, {2, 6894.76}, {3, 98066.5}, {4, 1.0e5}, {5, 6894.76}, {6, 98066.5}};
    for (int64_t k = 0; k < 6; ++k) {
        open_set(k + 1, k + 1, MISSING_VALUE);
        c.PROPERTY_EXCHANGE_CONTROL.SET_UNIT_SET(k + 1) = rows[k].unit_set;
        pressures(k + 1) = 7.0e5;
    }
    read(6);
    for (int64_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(rows[k].unit_set);
        // The pressure is written back into the set's own record in its own unit, not in Pa: 7.0e5
        // Pa becomes 7 bar, about 101.5 psi or about 7.14 kgf/cm2.
        EXPECT_NEAR(c.PROPERTY_SET_RECORDS(item_field(7), item_row(7), k + 1), 7.0e5 / rows[k].pa_per_unit, 1.0e-9);
    }
}

TEST_F(DirectIntakeTest, DataSourceAndOutputCodeItems) {
    struct Row { double source; int64_t stored; int64_t negative; const char* why; };
    const Row rows[] = {{-3.0, 3, 1, "a negative source keeps the flag and its magnitude"},
                        {8.0, -1, 0, "8 stands for -1"},
                        {9.0, -2, 0, "9 stands for -2"}};
    for (int64_t k = 0; k < 3; ++k) open_set(k + 1, k + 1, 1.0e5 * (k + 1), rows[k].source);
    // The output item packs four codes into the decimal digits of one number. 1203 is split from
    // the left into 1, 2, 0 and 3, and the zero counts as a code of its own.
    header(1, 6, 1203.0);
    read(3);
    const auto& def = c.STREAM_COMPONENT_DEFINITIONS;
    for (int64_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(rows[k].why);
        EXPECT_EQ(def.SET_DATA_SOURCE(k + 1), rows[k].stored);
        // The flag records the sign of the input, not of the stored source: -3 is stored as 3 with
        // the flag set, while 8 is stored as -1 without it.
        EXPECT_EQ(def.SET_SOURCE_NEGATIVE(k + 1), rows[k].negative);
    }
    const int64_t digits[4] = {1, 2, 0, 3};
    for (int64_t d = 1; d <= 4; ++d) EXPECT_EQ(def.SET_OUTPUT_CODE(d, 1), digits[d - 1]);
}

TEST_F(DirectIntakeTest, PairLineFillsBothCoefficientsAndZeroesTheDiagonal) {
    open_set(1, 1, 5.0e5);
    auto& control = c.PROPERTY_EXCHANGE_CONTROL;
    control.PAIR_LINE_COUNT = 1;
    control.PAIR_LINE_COMPONENT(1) = 2;
    // The sign tells how the partner is named: a negative value is the component number itself, so
    // -4 pairs component 2 with component 4.
    control.PAIR_LINE_VALUES(1, 1) = -4.0;  // partner: component 4 given directly
    control.PAIR_LINE_VALUES(2, 1) = 0.05;
    read(1);
    // One line must fill both halves of the matrix, so that a lookup gives 0.05 in either order of
    // the pair.
    const auto& K = c.PROPERTY_PACKAGE_CONTROL.BINARY_COEFFICIENTS;
    EXPECT_DOUBLE_EQ(K(2, 4), 0.05);
    EXPECT_DOUBLE_EQ(K(4, 2), 0.05);
    EXPECT_DOUBLE_EQ(K(2, 2), 0.0);
    EXPECT_EQ(status.errors, 0);
}

TEST_F(DirectIntakeTest, SetNameIsComposedFromTheFirstComponents) {
    open_set(1, 1, 5.0e5, 3.0);
    header(1, 2, 3.0);
    const char* names[3] = {"WATER", "AIR", "HYDRO"};
    for (int64_t j = 1; j <= 3; ++j) {
        component(j, 1, j, 2, 1.0, 0.3);
        c.PROPERTY_NAME_STORE.COMPONENT_NAME(j) = names[j - 1];
    }
    read(1);
    // Each name is padded to six characters and the names are joined by slashes, so three of them
    // fill exactly 20 characters. The full name begins with the same 20.
    EXPECT_EQ(c.PROPERTY_NAME_STORE.SET_SHORT_NAME(1).view(), "WATER /AIR   /HYDRO ");
    EXPECT_EQ(c.PROPERTY_EXCHANGE_CONTROL.SET_FULL_NAME(1).view().substr(0, 20), "WATER /AIR   /HYDRO ");
    const auto& def = c.STREAM_COMPONENT_DEFINITIONS;
    EXPECT_EQ(def.STREAM_FIRST_COMPONENT(1), 1);
    EXPECT_EQ(def.STREAM_LAST_COMPONENT(1), 3);
    EXPECT_EQ(def.STREAM_COMPONENT_NUMBER(1, 2), 2);
    EXPECT_EQ(def.STREAM_COMPONENT_SLOT(1, 3), 3);
    // The three fractions add up to 0.9 and are stored as given; the intake does not scale them to
    // 1 here.
    EXPECT_DOUBLE_EQ(def.STREAM_MASS_COMPOSITION(1, 2), 0.3);
}

TEST_F(DirectIntakeTest, TwentyFirstComponentFromADataSetIsRefusedWithP5) {
    route(true);
    // These twenty fill the component table completely, so the one that stream 2 brings through
    // its set finds no room.
    for (int64_t j = 1; j <= 20; ++j) component(j, 1, j, 2, 1.0, 0.05);
    open_set(1, 1, 5.0e5);
    open_set(2, 2, 5.0e5, 3.0);
    header(2, 5, 7.0);  // a databank component: the stream's only component
    read(2);
    // The total counts the components asked for, including the refused one, so it can exceed the
    // 20 places and must not be used unchecked as a loop limit over them. Stream 2 shows the
    // refusal by a first component of 0.
    EXPECT_EQ(c.PROPERTY_EXCHANGE_CONTROL.COMPONENT_TOTAL, 21);
    bool p5 = false;
    for (int64_t i = 1; i <= c.CHECK_MESSAGE_LIST.count; ++i)
        p5 = p5 || (c.CHECK_MESSAGE_LIST.code(i) == 832 && c.CHECK_MESSAGE_LIST.record(i) == 5);
    EXPECT_TRUE(p5);
    EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.STREAM_FIRST_COMPONENT(2), 0);
}



// Each message of the intake from its own case (routing on: errors other than the routed ones
// reach the list as 831 with the P number first, warnings as 832; P52 as 822).
TEST_F(DirectIntakeTest, EachFailureRaisesItsMessage) {
    // number is compared with the record field of the message. That is the P number for code 831,
    // but not for the 822 row, where the code itself stands for P52. arrange is stored as a
    // function so that it runs after the resets in the loop, not while the table is built.
    struct Row { int64_t code; int64_t number; const char* why; std::function<void()> arrange; };
    const Row rows[] = {
        {831, 41, "set source 4 without the PPDS databank", [this] { open_set(1, 1, 5.0e5, 4.0); }},
        {831, 32, "set source 7 without the DIPPR databank", [this] { open_set(1, 1, 5.0e5, 7.0); }},
        {831, 21, "stream bank set not found (no bank file open)",
         [this] { open_set(1, 1, 5.0e5, 2.0); header(1, 5, 12.0); }},
        {831, 22, "component bank set not found",
         [this] {
             open_set(1, 1, 5.0e5);
             component(1, 1, 1, 2, 2.0, 1.0);
             // Item 5 of the component line names the bank set wanted, here 7.
             c.COMPONENT_LINE_STORE(5, 1, 1) = 7.0;
         }},
        {831, 42, "component source 4 without the PPDS databank",
         [this] { open_set(1, 1, 5.0e5); component(1, 1, 1, 2, 4.0, 1.0); }},
        {831, 14, "NEL40 component without a code or a known name",
         [this] {
             open_set(1, 1, 5.0e5);
             component(1, 1, 1, 2, 3.0, 1.0);
             // The loop puts the control word back to 0 before each row, so this setting reaches
             // only this case.
             c.PROPERTY_FILE_UNITS.control_word = 1;
         }},
        {822, 1, "a two-phase set with a liquid table only and a liquid curve",
         [this] {
             open_set(1, 1, 5.0e5);
             header(1, 3, 2.0);
             for (int64_t j = 1; j <= 2; ++j) {
                 table(1, 1, j, 300.0 + 10.0 * j);
                 table(1, 2, j, 900.0);
                 table(1, 7, j, 300.0 + 10.0 * j);
                 table(1, 8, j, 1000.0 * j);
                 // Quality 0 at both points makes the curve purely liquid, which contradicts the
                 // phase 2 in the header.
                 table(1, 9, j, 0.0);
             }
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        c.CHECK_MESSAGE_LIST = CheckMessageList{};
        c.PROPERTY_EXCHANGE_CONTROL = PROPERTY_EXCHANGE_CONTROL{};
        // Unused items must read as missing. A fill with zeros would pass for given values and
        // could raise other messages.
        c.PROPERTY_SET_RECORDS.fill(MISSING_VALUE);
        c.COMPONENT_LINE_STORE.fill(MISSING_VALUE);
        c.PROPERTY_FILE_UNITS.control_word = 0;
        status = PACKAGE_STATUS{};
        // Routing is switched on after the resets, so none of them can undo it, and before read(),
        // which raises the messages.
        route(true);
        r.arrange();
        read(1);
        // Any entry with the right code and number is enough, since a case may raise further
        // messages besides its own.
        bool raised = false;
        for (int64_t i = 1; i <= c.CHECK_MESSAGE_LIST.count; ++i)
            raised = raised || (c.CHECK_MESSAGE_LIST.code(i) == r.code && c.CHECK_MESSAGE_LIST.record(i) == r.number);
        EXPECT_TRUE(raised);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
