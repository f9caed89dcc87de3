#include "core/properties/records/property_range_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/core.h"
#include "core/run/message_blocks.h"
#include "properties/property_check_fixture.h"

namespace wymo {

namespace WYMO_TEST_FILE {

const std::string STARS = " " + std::string(78, '*');
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double UNTOUCHED = -7.0;  // what the outputs hold before a call
constexpr int64_t UNTOUCHED_INTEGER = -7;

RangeLabel label(const char* text) { return RangeLabel(text); }

class RangeCheck : public PropertyCheckTest {
protected:
    double si = UNTOUCHED;
    int64_t integer = UNTOUCHED_INTEGER;

    // One check of a value; the outputs start as UNTOUCHED.
    double check(int64_t mode, int64_t kind, double value, double pmin, double emin, double emax, double pmax,
                 int64_t line = 312, int64_t item = 3, int64_t level = 2, int64_t number = 1,
                 const char* name = "Liquid Density") {
        si = UNTOUCHED;
        integer = UNTOUCHED_INTEGER;
        CHECK_INPUT_RANGE(c, context, mode, kind, number, level, line, item, value, si, integer, label(name), pmin,
                          emin, emax, pmax, status);
        return value;
    }
    double line_check(int64_t line_kind, double value, double pmin, double emin, double emax, double pmax,
                      int64_t kind = 0, int64_t block = 0, int64_t occurrence = 1, int64_t item = 3) {
        CHECK_LINE_VALUE(c, context, 4, kind, line_kind, block, occurrence, item, 1, value, pmin, emin, emax, pmax,
                         status);
        return value;
    }
};


// Tolerances are 1e-6 (|expected min| + |expected max|), below also at most half a permitted
// minimum above 1e-10. Expected 200-3000: 0.0032. Expected 1e-7 to 1e-3: 1.0001e-9 above, and
// 5e-10 below (half the permitted minimum 1e-9).
TEST_F(RangeCheck, OutcomesAtTheTolerances) {
    struct Row {
        double value, pmin, emin, emax, pmax;
        int64_t last;
        const char* why;
    };
    const Row rows[] = {
        {3000.003, 100, 200, 3000, 5000, 0, "within 0.0032 above the expected maximum"},
        {3000.004, 100, 200, 3000, 5000, -1, "beyond it: above expected"},
        {199.9968, 100, 200, 3000, 5000, 0, "within 0.0032 below the expected minimum"},
        {199.9967, 100, 200, 3000, 5000, -1, "below expected"},
        {5000.0032, 100, 200, 3000, 5000, -1, "within the tolerance of the permitted maximum"},
        {5000.0033, 100, 200, 3000, 5000, 1, "above permitted"},
        {1.0e-3 + 1.0e-9, 1e-9, 1e-7, 1e-3, 1, 0, "upper tolerance 1.0001e-9"},
        {1.0e-3 + 1.0002e-9, 1e-9, 1e-7, 1e-3, 1, -1, "beyond 1.0001e-9"},
        {1.0e-7 - 4.9e-10, 1e-9, 1e-7, 1e-3, 1, 0, "lower tolerance 5e-10, not 1.0001e-9"},
        {1.0e-7 - 5.1e-10, 1e-9, 1e-7, 1e-3, 1, -1, "below expected"},
        {5.1e-10, 1e-9, 1e-7, 1e-3, 1, -1, "within half the permitted minimum of it"},
        {4.9e-10, 1e-9, 1e-7, 1e-3, 1, 1, "below permitted"},
        {NaN, 0, 0, 1, 1, 1, "a value that is no number is rejected"},
        {5.0e18, 0, 0, 1e19, 1e19, 0, "between 1e15 and 1e19 a value is given here"},
    };
    route(true);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        status = {};
        check(3, 0, r.value, r.pmin, r.emin, r.emax, r.pmax);
        EXPECT_EQ(status.last_result, r.last);
        EXPECT_EQ(status.errors, r.last == 1 ? 1 : 0);
        EXPECT_EQ(status.warnings, r.last == -1 ? 1 : 0);
        if (r.last == 1) EXPECT_EQ(si, UNTOUCHED) << "a rejected value leaves the SI output";
        else EXPECT_EQ(si, r.value);
    }
}

// Conversion from the unit set of context word 7: 20 deg C is 293.15 K; in set 4 (absolute
// temperatures) 20 stays 20 K; 68 deg F is 68 x 0.55555555 + 255.37222 = 293.1499974 K; 5 bar is
// 5e5 Pa and 5 kgf/cm2 490332.5 Pa; set 0 is SI as given; kind 0 is never converted. The integer
// output rounds halves away from zero and is left alone above 100000.
TEST_F(RangeCheck, ConversionAndTheIntegerOutput) {
    struct Row {
        int64_t unit_set, kind;
        double value, si;
        int64_t integer;
        const char* why;
    };
    const Row rows[] = {
        {1, 1, 20, 293.15, 293, "deg C"},
        {4, 1, 20, 20, 20, "absolute SI temperatures: no offset"},
        {2, 1, 68, 293.1499974, 293, "deg F"},
        {5, 1, 540, 299.999997, 300, "absolute British: Rankine"},
        {1, 8, 5, 5.0e5, UNTOUCHED_INTEGER, "bar: above 100000 the integer output stays"},
        {3, 8, 5, 490332.5, UNTOUCHED_INTEGER, "kgf/cm2"},
        {0, 8, 7, 7, 7, "already SI"},
        {2, 0, 2.5, 2.5, 3, "dimensionless: half rounds up"},
        {2, 0, -2.5, -2.5, -3, "and away from zero below"},
        {1, 0, 150000, 150000, UNTOUCHED_INTEGER, "150000 leaves the integer output"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        context.unit_set = r.unit_set;
        const double value = check(-3, r.kind, r.value, -1e9, -1e9, 1e9, 1e9);
        EXPECT_NEAR(si, r.si, 1e-9 * std::abs(r.si));
        EXPECT_EQ(integer, r.integer);
        EXPECT_EQ(value, r.value) << "the given value is left as given";
    }
    context.unit_set = 7;
    EXPECT_THROW(check(3, 1, 1, 0, 0, 1, 1), CoreError);
}

// Missing items: above 1e19 or in the marker's band; zero too for |mode| 2 and 4. A positive
// mode makes them an error, a negative one passes them silently; |mode| 3 and 4 clear the
// outputs, 1 and 2 keep what the caller placed there.
TEST_F(RangeCheck, MissingItemsByMode) {
    struct Row {
        int64_t mode;
        double value;
        int64_t last, errors;
        double si;
        int64_t integer;
        const char* why;
    };
    const Row rows[] = {
        {3, MISSING_VALUE, 1, 1, MISSING_VALUE, 0, "required: P1, outputs cleared"},
        {-3, MISSING_VALUE, -2, 0, MISSING_VALUE, 0, "optional: silent"},
        {1, 2.0e19, 1, 1, UNTOUCHED, UNTOUCHED_INTEGER, "above 1e19, |mode| 1 keeps the outputs"},
        {-2, 0.0, -2, 0, UNTOUCHED, UNTOUCHED_INTEGER, "zero is missing for |mode| 2"},
        {4, 0.0, 1, 1, MISSING_VALUE, 0, "and for |mode| 4"},
        {-1, 0.0, 0, 0, 0.0, 0, "zero is a number for |mode| 1"},
        {-3, 0.0, 0, 0, 0.0, 0, "and for |mode| 3"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        status = {};
        const double value = check(r.mode, 0, r.value, 0, 0, 10, 10);
        EXPECT_EQ(status.last_result, r.last);
        EXPECT_EQ(status.errors, r.errors);
        EXPECT_EQ(si, r.si);
        EXPECT_EQ(integer, r.integer);
        if (r.last == 0) EXPECT_EQ(value, r.value);
        else EXPECT_EQ(value, MISSING_VALUE) << "a missing item is set to the marker";
    }
}

// Routing on: one entry per counted outcome, code = severity (1 expected, 2 permitted, 3
// missing), class warning for 1 and error otherwise, the line, the item as given, the stream,
// the item's label slot (record 312 owns stream label slots 37-42) and the SI value with the
// range of the code; nothing is printed. The list takes its 500th entry, never a 501st, while the
// status goes on counting.
TEST_F(RangeCheck, RoutedEntriesAndAFullList) {
    route(true);
    check(3, 3, 3500, 10, 200, 3000, 20000);   // above expected
    check(3, 3, 5, 10, 200, 3000, 20000);      // below permitted
    check(3, 3, MISSING_VALUE, 10, 200, 3000, 20000);
    const CheckMessageList& L = c.CHECK_MESSAGE_LIST;
    ASSERT_EQ(L.count, 3);
    const struct {
        int64_t code, severity;
        double v1, v2, v3;
    } want[] = {{1, CHECK_WARNING, 3500, 200, 3000}, {2, CHECK_ERROR, 5, 10, 20000}, {3, CHECK_ERROR, MISSING_VALUE, 0, 0}};
    for (int64_t i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(L.code(i), want[i - 1].code);
        EXPECT_EQ(L.severity(i), want[i - 1].severity);
        EXPECT_EQ(L.record(i), 312);
        EXPECT_EQ(L.field(i), 3);
        EXPECT_EQ(L.case_index(i), 1);
        EXPECT_EQ(L.label_slot(i), 39);
        EXPECT_EQ(L.values(1, i), want[i - 1].v1);
        EXPECT_EQ(L.values(2, i), want[i - 1].v2);
        EXPECT_EQ(L.values(3, i), want[i - 1].v3);
        EXPECT_EQ(L.unit_kinds(1, i), 3);
        EXPECT_EQ(L.unit_kinds(4, i), 0);
    }
    EXPECT_EQ(L.warnings, 1);
    EXPECT_EQ(L.errors, 2);
    EXPECT_TRUE(written(FIRST).empty());

    c.CHECK_MESSAGE_LIST.count = 499;
    check(3, 3, 5, 10, 200, 3000, 20000);
    EXPECT_EQ(L.count, 500);
    EXPECT_EQ(L.code(500), 2);
    check(3, 3, 5, 10, 200, 3000, 20000);
    EXPECT_EQ(L.count, 500);
    EXPECT_EQ(status.errors, 4) << "counted although the list is full";
}

// Routing off: the package's own texts on both units; the first unit with its star line and page
// count. Shown values in the item's unit set: -500 deg F against 1-10000 K shows the range as
// -457.87 deg F (1 K) and 17540.33 deg F (10000 K, in exponent form above 1000).
TEST_F(RangeCheck, PrintedMessages) {
    check(3, 3, 3500, 10, 200, 3000, 20000);
    context.unit_set = 2;
    check(3, 1, -500, 1, 20, 1500, 10000, 311, 1, 0, 1, "Liquid Temperature");
    context.unit_set = 1;
    check(3, 0, -1, 0, 1, 100, 1.0e9, 313, 2, 0, 1, "Permitted to a billion");
    check(3, 0, MISSING_VALUE, 0, 0, 1, 1, 351, 13, 0, 2, "Component Constant");
    const TextLines want = {
        "", STARS, "",
        " ** WARNING P11 *  Stream 1 item 312.3  :  Liquid Density : kg/m3               ",
        " Input value ( 3500.00 ) is above expected range (  200.00  /  3000.00 )",
        " ( Pressure level 2 of this stream )",
        "", STARS, "",
        " *** ERROR P2 ***  Stream 1 item 311.1  :  Liquid Temperature : deg F           ",
        " Input value ( -500.00 ) is below permitted range ( -457.87 / 0.175E+05 )",
        "", STARS, "",
        " *** ERROR P2 ***  Stream 1 item 313.2  :  Permitted to a billion               ",
        " Input value (  -1.00000 ) is below permitted range (  0.00 / 0.100E+10 )",
        "", STARS, "",
        " *** ERROR P1 ***  Stream 2 item 351. 1 :  Component Constant            ",
        " Input value omitted",
        " ( Pressure level 1 phase component 3 of this stream )",
    };
    EXPECT_EQ(written(FIRST), want);
    const TextLines second = written(SECOND);
    ASSERT_EQ(second.size(), 14u) << "no star lines on the second unit";
    EXPECT_EQ(second[1], want[3]);
    EXPECT_EQ(context.lines_used, 6 + 5 + 5 + 5) << "6 lines only for a level above 0";
    EXPECT_EQ(status.errors, 3);
    EXPECT_EQ(status.warnings, 1);
}

// The deck-line variant: no tolerances; an accepted value lies above the expected minimum and not
// above the expected maximum; the permitted minimum itself is an error even for an optional
// item, while an optional item beyond the permitted range is treated as omitted (marker, last
// severity -2, nothing counted).
TEST_F(RangeCheck, LineValueBounds) {
    struct Row {
        int64_t line_kind;
        double value;
        int64_t last, errors, warnings;
        double result;
        const char* why;
    };
    const Row rows[] = {
        {-4, 1.0, 1, 1, 0, 1.0, "the permitted minimum is an error, even optional"},
        {4, 0.5, 1, 1, 0, 0.5, "below permitted, required"},
        {-4, 0.5, -2, 0, 0, MISSING_VALUE, "below permitted, optional: omitted"},
        {-4, 20.5, -2, 0, 0, MISSING_VALUE, "above permitted, optional: omitted"},
        {4, 20.5, 1, 1, 0, 20.5, "above permitted, required"},
        {4, 2.0, -1, 0, 1, 2.0, "the expected minimum is a warning"},
        {4, 10.0, 0, 0, 0, 10.0, "the expected maximum is accepted"},
        {4, 10.0 + 1e-12, -1, 0, 1, 10.0 + 1e-12, "no tolerance above"},
        {4, NaN, 1, 1, 0, NaN, "no number"},
        {11, 0.0, 1, 1, 0, MISSING_VALUE, "zero is missing on lines 302 on"},
        {-11, 0.0, -2, 0, 0, MISSING_VALUE, "optional there: silent"},
        {4, 0.0, 1, 1, 0, 0.0, "zero is a number in a block (and below permitted)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        status = {};
        const double v = line_check(r.line_kind, r.value, 1, 2, 10, 20);
        EXPECT_EQ(status.last_result, r.last);
        EXPECT_EQ(status.errors, r.errors);
        EXPECT_EQ(status.warnings, r.warnings);
        if (std::isnan(r.result)) EXPECT_TRUE(std::isnan(v));
        else EXPECT_EQ(v, r.result);
    }
    context.unit_set = 1;
    EXPECT_NEAR(line_check(4, 20, 0, 0, 1000, 1000, 1), 293.15, 1e-9) << "converted in place";
    EXPECT_THROW(line_check(12, 1, 0, 0, 1, 1, 0, 0, 0), CoreError) << "line 441 needs an occurrence";
    EXPECT_THROW(line_check(7, 1, 0, 0, 1, 1), CoreError);
}

// Where the deck-line variant places its item, and its printed frame. Routed, an optional item
// treated as omitted takes no entry: nothing was counted for it.
TEST_F(RangeCheck, LineValueLocationAndTexts) {
    line_check(4, 15, 1, 2, 10, 20, 0, 0, 2, 3);     // block 310, second occurrence
    line_check(1, 1.5, 1, 2, 10, 20, 0, 1, 8, 9);    // item 9 of block 410 is block 420: line 423
    line_check(11, 0.5, 1, 2, 10, 20, 0, 0, 0, 8);   // line 304, item 2
    line_check(-10, 50, 1, 2, 10, 20, 0, 0, 3, 4);   // line 402, occurrence 3: omitted
    line_check(10, 1.0e6, 1, 2, 10, 20, 0, 0, 0, 1); // line 403
    line_check(10, MISSING_VALUE, 1, 2, 10, 20, 0, 0, 0, 1);
    const std::string b18(18, ' '), b19(19, ' ');
    const TextLines want = {
        "", STARS, "", " ** WARNING P11 ** LINE 310  ITEM 3, IN SET  1  OF STREAM DATA:",
        "+" + std::string(66, ' ') + "OCCURENCE  2",
        b19 + "INPUT VALUE (     15.00 ) IS ABOVE EXPECTED RANGE", "", STARS,
        "", STARS, "", " ** WARNING P11 ** LINE 423A ITEM 2, IN SET  1  OF COMPONENT DATA:",
        b19 + "INPUT VALUE (      1.50 ) IS BELOW EXPECTED RANGE", "", STARS,
        "", STARS, "", " *** ERROR P2 *** LINE 304  ITEM 2, IN SET  1  OF STREAM DATA:",
        b18 + "INPUT VALUE (     0.500 ) IS BELOW PERMITTED RANGE", "", STARS,
        "", STARS, "", " ** WARNING P11 ** LINE 402  ITEM 4, IN SET  1  OF COMPONENT DATA:",
        "+" + std::string(66, ' ') + "OCCURENCE  3",
        b18 + "INPUT VALUE IS ABOVE PERMITTED RANGE - TREATED AS IF OMITTED", "", STARS,
        "", STARS, "", " *** ERROR P2 *** LINE 403  ITEM 1, IN SET  1  OF COMPONENT DATA:",
        b18 + "INPUT VALUE ( 0.10000E+07 ) IS ABOVE PERMITTED RANGE", "", STARS,
        "", STARS, "", " *** ERROR P1 *** LINE 403  ITEM 1, IN SET  1  OF COMPONENT DATA:",
        b18 + "NO INPUT VALUE SUPPLIED", "", STARS,
    };
    EXPECT_EQ(written(FIRST), want);
    EXPECT_EQ(context.lines_used, 6 * 9);

    route(true);
    status = {};
    line_check(-10, 50, 1, 2, 10, 20, 0, 0, 3, 4);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.count, 0);
    line_check(4, 15, 1, 2, 10, 20, 0, 0, 2, 3);
    line_check(11, 0.5, 1, 2, 10, 20, 0, 0, 0, 8);
    const CheckMessageList& L = c.CHECK_MESSAGE_LIST;
    ASSERT_EQ(L.count, 2);
    EXPECT_EQ(L.code(1), 1);
    EXPECT_EQ(L.record(1), 310);
    EXPECT_EQ(L.field(1), 3);
    EXPECT_EQ(L.case_index(1), 4) << "the stream word of the context";
    EXPECT_EQ(L.label_slot(1), 25 + 2) << "stream label slots of record 310 start at 25";
    EXPECT_EQ(L.code(2), 2);
    EXPECT_EQ(L.record(2), 304);
    EXPECT_EQ(L.label_slot(2), 13 + 1);
    EXPECT_EQ(L.values(2, 2), 1.0);
    EXPECT_EQ(L.values(3, 2), 20.0);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
