// Numbered array tables of the traces: layouts, block arrangement and the bounds message.
#include "core/run/trace_print.h"

#include <sstream>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/core.h"
#include "core_test.h"
#include "run/run_test_files.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class TracePrintTest : public CoreTest {
protected:
    TempFolder dir;
    static constexpr int64_t unit = 14;
    const std::string trace = dir.file("trace.WYM");

    void SetUp() override {
        UnitOpenRequest request;
        request.name = trace;
        request.status = UnitOpenStatus::Replace;
        ASSERT_EQ(c.units.open(unit, request), UnitStatus::Ok);
    }
    std::vector<std::string> lines() {
        c.units.close(unit);
        std::vector<std::string> out;
        std::istringstream in(file_bytes(trace));
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    // The blocks as "first-last:down lines", e.g. "1-7:3,2,1|8-10:3,2,1|": the numbers across
    // from each number line, the line numbers of the value lines in order. Checks the frame of
    // every block (number line repeated after the values, then a line of one blank).
    std::string blocks() {
        const std::vector<std::string> ls = lines();
        std::string sig;
        std::size_t k = 0;
        while (k < ls.size()) {
            const std::string head = ls[k++];
            std::vector<int64_t> across;
            std::string h = head;
            for (char& ch : h) if (ch == '*') ch = ' ';
            std::istringstream hs(h);
            for (int64_t n; hs >> n;) across.push_back(n);
            sig += std::to_string(across.front()) + "-" + std::to_string(across.back()) + ":";
            std::string down;
            while (k < ls.size() && ls[k] != head) {
                std::istringstream vs(ls[k++]);
                int64_t n = 0;
                vs >> n;
                down += (down.empty() ? "" : ",") + std::to_string(n);
            }
            EXPECT_LT(k, ls.size()) << "number line repeated after the values";
            ++k;
            EXPECT_TRUE(k < ls.size() && ls[k] == " ") << "a line of one blank ends a block";
            ++k;
            sig += down + "|";
        }
        return sig;
    }
};

// Element (i, j) of an NI x NJ array with bounds from 1 is i*100 + j, stored column by column.
std::vector<double> reals(int64_t NI, int64_t NJ) {
    std::vector<double> a;
    for (int64_t j = 1; j <= NJ; ++j)
        for (int64_t i = 1; i <= NI; ++i) a.push_back(static_cast<double>(i * 100 + j));
    return a;
}
std::vector<int64_t> ints(int64_t NI, int64_t NJ) {
    std::vector<int64_t> a;
    for (int64_t j = 1; j <= NJ; ++j)
        for (int64_t i = 1; i <= NI; ++i) a.push_back(i * 100 + j);
    return a;
}
template <class T>
ArrayRef<const T> view(const std::vector<T>& v) {
    return ArrayRef<const T>(v.data(), 1, static_cast<int64_t>(v.size()));
}

TEST_F(TracePrintTest, RealTableLayout) {
    // 2 x 2, columns across (a tie keeps columns across), last row first.
    const std::vector<double> a{123.4, -0.005, 1.0, 0.0};
    PRINT_REAL_ARRAY(c, view(a), 1, 2, 2, 1, 2, 2, unit);
    const std::vector<std::string> expected{
        "             1         2",
        "    2   -5.000E-03 0.000E+00",
        "    1    1.234E+02 1.000E+00",
        "             1         2",
        " "};
    EXPECT_EQ(lines(), expected);
}

TEST_F(TracePrintTest, IntegerTableLayoutWithOverflow) {
    // 1 x 2: columns across; the integer marker does not fit four columns.
    const std::vector<int64_t> a{-32767, 42};
    PRINT_INT_ARRAY(c, view(a), 1, 1, 1, 1, 2, 2, unit);
    const std::vector<std::string> expected{
        "           1*  2*",
        "    1   ****  42",
        "           1*  2*",
        " "};
    EXPECT_EQ(lines(), expected);
}

TEST_F(TracePrintTest, SectionTableLayout) {
    // 2 x 2: first index across, second index from the top down.
    const std::vector<int64_t> a{1, 2, 3, 4};
    PRINT_INT_ARRAY_SECTION(c, view(a), 1, 2, 2, 1, 2, 2, unit);
    const std::vector<std::string> expected{
        "         1* 2*",
        "   2     3  4",
        "   1     1  2",
        "         1* 2*",
        " "};
    EXPECT_EQ(lines(), expected);
}

TEST_F(TracePrintTest, RealBlocksByLineCount) {
    struct Row { int64_t NR, NC; const char* blocks; const char* why; };
    const Row rows[] = {
        {5, 3, "1-5:1,2,3|", "fewer columns: rows across"},
        {3, 5, "1-5:3,2,1|", "fewer rows: columns across, last row first"},
        {3, 10, "1-7:3,2,1|8-10:3,2,1|", "12 is not below 12: columns across"},
        {20, 2, "1-7:1,2|8-14:1,2|15-20:1,2|", "15 < 22: rows across"},
        {1, 1, "1-1:1|", "one element"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        SetUp();
        const std::vector<double> a = reals(r.NR, r.NC);
        PRINT_REAL_ARRAY(c, view(a), 1, r.NR, r.NR, 1, r.NC, r.NC, unit);
        EXPECT_EQ(blocks(), r.blocks);
    }
}

TEST_F(TracePrintTest, IntegerBlocksOfSixteen) {
    const std::vector<int64_t> a = ints(16, 16);
    PRINT_INT_ARRAY(c, view(a), 1, 16, 16, 1, 16, 16, unit);
    EXPECT_EQ(blocks(), "1-16:16,15,14,13,12,11,10,9,8,7,6,5,4,3,2,1|");  // a tie: columns across
}

TEST_F(TracePrintTest, SectionBlocksOfTwentyFour) {
    const std::vector<int64_t> a = ints(30, 4);
    PRINT_INT_ARRAY_SECTION(c, view(a), 1, 30, 30, 1, 4, 4, unit);
    EXPECT_EQ(blocks(), "1-24:4,3,2,1|25-30:4,3,2,1|");
}

TEST_F(TracePrintTest, LeadingSectionUsesTheDeclaredBounds) {
    // Declared 0..4 by 2..5; print 0..1 by 2..3. Element (i, j) is at (i - 0) + (j - 2) * 5.
    std::vector<double> a(20, 0.0);
    a[0 + (3 - 2) * 5] = 7.0;  // (0, 3)
    a[1 + (2 - 2) * 5] = 9.0;  // (1, 2)
    PRINT_REAL_ARRAY(c, view(a), 0, 4, 1, 2, 5, 3, unit);
    const std::vector<std::string> ls = lines();
    ASSERT_EQ(ls.size(), 5u);  // 2 x 2: columns across, rows 1 then 0
    EXPECT_EQ(ls[0], "             2         3");
    EXPECT_EQ(ls[1], "    1    9.000E+00 0.000E+00");
    EXPECT_EQ(ls[2], "    0    0.000E+00 7.000E+00");
}

TEST_F(TracePrintTest, WrongBoundsGiveOneMessageLine) {
    const std::string message = "  ARRAY NOT PRINTED DUE TO INCORRECT DIMENSIONS";
    const std::vector<double> r = reals(3, 3);
    const std::vector<int64_t> n = ints(3, 3);
    PRINT_REAL_ARRAY(c, view(r), 1, 3, 3, 1, 3, 4, unit);      // J2 above JMX
    PRINT_INT_ARRAY(c, view(n), 1, 3, 0, 1, 3, 3, unit);       // I2 below IMN
    PRINT_INT_ARRAY_SECTION(c, view(n), 1, 3, 4, 1, 3, 3, unit);  // I2 above IMX
    EXPECT_EQ(lines(), (std::vector<std::string>{message, message, message}));
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
