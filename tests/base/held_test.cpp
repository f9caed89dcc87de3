// The holder of a value under its form's arguments: a call takes the held value only for the very
// arguments (and tables' version) it was formed for, bit for bit; with the switch off there is no
// holder, and every call forms afresh.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/base/held.h"

namespace wymo {
namespace WYMO_TEST_FILE {

// Forms that count their calls in the context they read, so that a test sees whether the holder
// formed the value or took it; the value tells the arguments apart.
struct Counter {
    int64_t calls = 0;
    double scale = 1.0;  // a table the form reads
};

double form3(Counter& k, double a, int64_t b, bool c) {
    ++k.calls;
    return k.scale * (a * 10.0 + static_cast<double>(b) + (c ? 0.5 : 0.0));
}

std::optional<double> root_or_none(Counter& k, double x) {
    ++k.calls;
    if (x < 0.0) return std::nullopt;
    return std::sqrt(x);
}

double pure3(double a, int64_t b, bool c) { return a * 10.0 + static_cast<double>(b) + (c ? 0.5 : 0.0); }

class HeldTest : public ::testing::Test {
protected:
    Counter count;
    static constexpr uint64_t VERSION = 7;
    HELD_VALUE_CONTROL on{}, off{.on = false, .property_tables = 0};
};

// Each argument is in the key: a call that differs from the held one in any single argument, by
// its bits (-0 for 0, another NaN's bits), forms its own value; the same arguments take it.
TEST_F(HeldTest, EveryArgumentIsInTheKey) {
    struct Row {
        double a;
        int64_t b;
        bool c;
        bool formed;
        const char* why;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Row rows[] = {
        {1.0, 2, false, true, "the first call forms"},
        {1.0, 2, false, false, "the same arguments take it"},
        {1.5, 2, false, true, "the real changed"},
        {1.5, 3, false, true, "the integer changed"},
        {1.5, 3, true, true, "the logical changed"},
        {1.5, 3, true, false, "held again"},
        {0.0, 3, true, true, "zero"},
        {-0.0, 3, true, true, "minus zero is other bits"},
        {nan, 3, true, true, "a NaN"},
        {nan, 3, true, false, "the same NaN's bits match"},
    };
    Held<double, double, int64_t, bool> h;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const int64_t before = count.calls;
        const double v = held_call_on_tables(holding(on, h), VERSION, form3, count, r.a, r.b, r.c);
        EXPECT_EQ(count.calls - before, r.formed ? 1 : 0);
        const double fresh = pure3(r.a, r.b, r.c);
        EXPECT_EQ(std::bit_cast<uint64_t>(v), std::bit_cast<uint64_t>(fresh));
    }
}

// A plain form's holder holds the very bits of its arguments and takes them again.
TEST_F(HeldTest, APlainFormIsHeldUnderItsArguments) {
    Held<double, double, int64_t, bool> h;
    EXPECT_EQ(held_call(holding(on, h), pure3, -0.0, -2, true), -1.5);
    EXPECT_TRUE(h.held);
    EXPECT_EQ(h.key[0], std::bit_cast<uint64_t>(-0.0));
    EXPECT_EQ(h.key[1], static_cast<uint64_t>(int64_t{-2}));
    EXPECT_EQ(h.key[2], 1u);
    h.value = 99.0;  // what a later call takes, to show that it takes it
    EXPECT_EQ(held_call(holding(on, h), pure3, -0.0, -2, true), 99.0);
    EXPECT_EQ(held_call(holding(on, h), pure3, 0.0, -2, true), -1.5);
    h.value = 98.0;
    EXPECT_EQ(held_call(holding(off, h), pure3, 0.0, -2, true), -1.5);
    EXPECT_EQ(h.value, 98.0) << "with the switch off the holder is not reached";
}

// Off, every call forms its value, and what it leaves is not taken once the switch is on again.
TEST_F(HeldTest, OffFormsEveryTime) {
    Held<double, double, int64_t, bool> h;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(held_call_on_tables(holding(off, h), VERSION, form3, count, 1.0, 2, true), 12.5);
    EXPECT_EQ(count.calls, 3);
    held_call_on_tables(holding(on, h), VERSION, form3, count, 1.0, 2, true);
    EXPECT_EQ(count.calls, 4);
}

// The switch off makes no holder, nor any part of one: a record of holders handed on as its parts
// is switched off whole.
TEST_F(HeldTest, TheSwitchOffMakesNoHolderNorPart) {
    struct Record {
        Held<double, double, int64_t, bool> one;
    } record;
    EXPECT_TRUE(holding(on, record));
    EXPECT_TRUE(holding(on, record).part(&Record::one));
    EXPECT_FALSE(holding(off, record));
    EXPECT_FALSE(holding(off, record).part(&Record::one));
    EXPECT_FALSE(Holding<Record>().part(&Record::one));
    EXPECT_EQ(&*holding(on, record).part(&Record::one), &record.one);
}

// A form that fails (no value) is not held: the next call meets the failure again.
TEST_F(HeldTest, AFailureIsNotHeld) {
    Held<std::optional<double>, double> h;
    EXPECT_FALSE(held_call_on_tables(holding(on, h), VERSION, root_or_none, count, -1.0).has_value());
    EXPECT_FALSE(held_call_on_tables(holding(on, h), VERSION, root_or_none, count, -1.0).has_value());
    EXPECT_EQ(count.calls, 2);
    EXPECT_EQ(*held_call_on_tables(holding(on, h), VERSION, root_or_none, count, 4.0), 2.0);
    EXPECT_EQ(*held_call_on_tables(holding(on, h), VERSION, root_or_none, count, 4.0), 2.0);
    EXPECT_EQ(count.calls, 3);
}

// A form that reads tables is keyed on their version too: a value held before a write of the
// tables is formed again after it, at the same arguments.
TEST_F(HeldTest, ATableWriteGivesAFreshValue) {
    uint64_t version = VERSION;
    Held<double, double, int64_t, bool> h;
    EXPECT_EQ(held_call_on_tables(holding(on, h), version, form3, count, 3.0, 0, false), 30.0);
    count.scale = 2.0;  // written without a new version: the holder cannot know (writers bump it)
    EXPECT_EQ(held_call_on_tables(holding(on, h), version, form3, count, 3.0, 0, false), 30.0);
    ++version;
    EXPECT_EQ(held_call_on_tables(holding(on, h), version, form3, count, 3.0, 0, false), 60.0);
    EXPECT_EQ(count.calls, 2);
}

// Slots: keys alternating among as many flows as slots are each formed once; one more key takes
// the slot after the one filled last, and the key it displaced is formed again.
TEST_F(HeldTest, SlotsHoldAsManyKeysAsTheyHave) {
    HeldSlots<3, double, double, int64_t, bool> s;
    for (int pass = 0; pass < 4; ++pass)
        for (const double a : {1.0, 2.0, 3.0}) EXPECT_EQ(held_call(holding(on, s), pure3, a, 0, false), a * 10.0);
    // The slots hold the three keys, the first filled in the first slot.
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(s.slots[k].held);
    EXPECT_EQ(s.slots[0].key[0], std::bit_cast<uint64_t>(1.0));
    EXPECT_EQ(s.last_filled, 2);
    s.slots[1].value = 99.0;  // the slot of 2.0: taken while it holds it
    EXPECT_EQ(held_call(holding(on, s), pure3, 2.0, 0, false), 99.0);
    EXPECT_EQ(held_call(holding(on, s), pure3, 4.0, 0, false), 40.0);  // displaces 1.0, the first filled
    EXPECT_EQ(s.slots[0].key[0], std::bit_cast<uint64_t>(4.0));
    EXPECT_EQ(held_call(holding(on, s), pure3, 2.0, 0, false), 99.0);  // 2.0 still held
    EXPECT_EQ(held_call(holding(on, s), pure3, 1.0, 0, false), 10.0);  // formed again, into the next slot
    EXPECT_EQ(s.slots[1].key[0], std::bit_cast<uint64_t>(1.0));
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
