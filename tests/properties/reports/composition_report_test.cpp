#include "core/properties/reports/composition_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "properties/report_units.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// Percentages written by hand from the field lists: mass percentages are 100 z M / sum(z M) of
// methane (16.04), ethane (30.07) and propane (44.1).
const std::vector<std::string> SI_FIRST = {
    "  -----------------------------------------------------------------------------",
    "",
    "  *** COMPOSITION  OF  STREAM  1  AT   1.000 BAR   ",
    "",
    "  *** MASS(A) / MOLE(B) PERCENTAGES IN LIQUID PHASE AT GIVEN TEMPERATURES (C)  ",
    "",
    " TEMP-   : OVERALL :  COMPONENT NO. AND NAME",
    " ERATURE :  (MOLE) :  1=METHANE     2=ETHANE      3=PROPANE    ",
    "                         A     B       A     B       A     B   ",
    "   -73.15  100.00     31.01 50.00   34.88 30.00   34.11 20.00  ",
    "   -23.15   40.00     15.64 30.00   34.20 35.00   50.16 35.00  ",
    "    26.85    0.00      4.33 10.00   24.33 30.00   71.35 60.00  ",
    " (   6.85)   0.0       2.05  5.00   19.18 25.00   78.77 70.00  ",
    "",
    "  *** MASS(A) / MOLE(B) PERCENTAGES IN VAPOUR PHASE AT GIVEN TEMPERATURES (C)  ",
    "",
    " TEMP-   : OVERALL :  COMPONENT NO. AND NAME",
    " ERATURE :  (MOLE) :  1=METHANE     2=ETHANE      3=PROPANE    ",
    "                         A     B       A     B       A     B   ",
    "   -73.15    0.00     65.65 80.00   23.07 15.00   11.28  5.00  ",
    "   -23.15   60.00     41.74 60.00   39.13 30.00   19.13 10.00  ",
    "    26.85  100.00     31.01 50.00   34.88 30.00   34.11 20.00  ",
    " (   6.85) 100.0      31.01 50.00   34.88 30.00   34.11 20.00  ",
    "  -----------------------------------------------------------------------------",
};
const std::vector<std::string> SI_SECOND = {
    "  -----------------------------------------------------------------------------",
    "",
    "  *** COMPOSITION  OF  STREAM  1  AT   1.000 BAR   ",
    "",
    "  *** MASS(A) / MOLE(B) PERCENTAGES IN LIQUID PHASE AT GIVEN TEMPERATURES (C)  ",
    "",
    " TEMP-  :OVERALL: COMPONENT NO.",
    " ERATURE: (MOLE):  1A    1B     2A    2B     3A    3B ",
    "   -73.15*****  31.01 50.00  34.88 30.00  34.11 20.00",
    "   -23.1540.00  15.64 30.00  34.20 35.00  50.16 35.00",
    "    26.85 0.00   4.33 10.00  24.33 30.00  71.35 60.00",
    " (   6.85)   0   2.05  5.00  19.18 25.00  78.77 70.00",
    "",
    "  *** MASS(A) / MOLE(B) PERCENTAGES IN VAPOUR PHASE AT GIVEN TEMPERATURES (C)  ",
    "",
    " TEMP-  :OVERALL: COMPONENT NO.",
    " ERATURE: (MOLE):  1A    1B     2A    2B     3A    3B ",
    "   -73.15 0.00  65.65 80.00  23.07 15.00  11.28  5.00",
    "   -23.1560.00  41.74 60.00  39.13 30.00  19.13 10.00",
    "    26.85*****  31.01 50.00  34.88 30.00  34.11 20.00",
    " (   6.85) 100  31.01 50.00  34.88 30.00  34.11 20.00",
};
const std::vector<std::string> BRITISH_FIRST = {
    "  -----------------------------------------------------------------------------",
    "",
    "  *** COMPOSITION  OF  STREAM  1  AT  14.504 PSIA  ",
    "",
    "  *** MASS(A) / MOLE(B) PERCENTAGES IN LIQUID PHASE AT GIVEN TEMPERATURES (F)  ",
    "",
    " TEMP-   : OVERALL :  COMPONENT NO. AND NAME",
    " ERATURE :  (MOLE) :  1=METHANE     2=ETHANE      3=PROPANE    ",
    "                         A     B       A     B       A     B   ",
    "   -99.67  100.00     31.01 50.00   34.88 30.00   34.11 20.00  ",
    "    -9.67   40.00     15.64 30.00   34.20 35.00   50.16 35.00  ",
    "    80.33    0.00      4.33 10.00   24.33 30.00   71.35 60.00  ",
    " (  44.33)   0.0       2.05  5.00   19.18 25.00   78.77 70.00  ",
    "",
    "  *** MASS(A) / MOLE(B) PERCENTAGES IN VAPOUR PHASE AT GIVEN TEMPERATURES (F)  ",
    "",
    " TEMP-   : OVERALL :  COMPONENT NO. AND NAME",
    " ERATURE :  (MOLE) :  1=METHANE     2=ETHANE      3=PROPANE    ",
    "                         A     B       A     B       A     B   ",
    "   -99.67    0.00     65.65 80.00   23.07 15.00   11.28  5.00  ",
    "    -9.67   60.00     41.74 60.00   39.13 30.00   19.13 10.00  ",
    "    80.33  100.00     31.01 50.00   34.88 30.00   34.11 20.00  ",
    " (  44.33) 100.0      31.01 50.00   34.88 30.00   34.11 20.00  ",
    "  -----------------------------------------------------------------------------",
};

// A ternary stream generated at 1 bar on three grid points, 200, 250 and 300 K: the bubble point
// is grid point 1, the dew point (280 K) lies between grid points and gets a line of its own.
class CompositionReport : public ReportUnitsTest {
protected:
    FArray<int64_t, PACKAGE_COMPONENTS> numbers{};
    FArray<FixedText<20>, PACKAGE_COMPONENTS> names{};
    FArray<double, PACKAGE_COMPONENTS> mass{}, mole{}, mol_weights{};
    int64_t first = 1, last = 3;

    void SetUp() override {
        ReportUnitsTest::SetUp();
        context.second_unit = SECOND;
        PROPERTY_PACKAGE_CONTROL& p = c.PROPERTY_PACKAGE_CONTROL;
        const double M[3] = {16.04, 30.07, 44.1}, feed[3] = {0.5, 0.3, 0.2};
        const char* component[3] = {"METHANE", "ETHANE", "PROPANE"};
        double S = 0.0;
        for (int i = 0; i < 3; ++i) S += feed[i] * M[i];
        for (int64_t i = 1; i <= 3; ++i) {
            numbers(i) = i;
            names(i) = component[i - 1];
            mol_weights(i) = M[i - 1];
            mole(i) = feed[i - 1];
            mass(i) = feed[i - 1] * M[i - 1] / S;
        }
        p.WC_GRID_PRESSURE() = 1.0e5;
        p.WC_POINT_COUNT = 3;
        const double T[3] = {200.0, 250.0, 300.0}, V[3] = {0.0, 0.6, 1.0};
        const double XL[3][3] = {{0.5, 0.3, 0.2}, {0.3, 0.35, 0.35}, {0.1, 0.3, 0.6}};
        const double YV[3][3] = {{0.8, 0.15, 0.05}, {0.6, 0.3, 0.1}, {0.5, 0.3, 0.2}};
        const double xd[3] = {0.05, 0.25, 0.7};
        for (int64_t k = 1; k <= 3; ++k) {
            p.WC_TEMPERATURE(k) = T[k - 1];
            p.WC_VAPOUR_FRACTION(k) = V[k - 1];
            for (int64_t i = 1; i <= 3; ++i) {
                p.WC_LIQUID_COMPOSITION(i, k) = XL[k - 1][i - 1];
                p.WC_VAPOUR_COMPOSITION(i, k) = YV[k - 1][i - 1];
            }
        }
        for (int64_t i = 1; i <= 3; ++i) p.WC_DEW_LIQUID(i) = xd[i - 1];
        p.WC_BUBBLE_INDEX = 1;
        p.WC_DEW_INDEX = 0;
        p.WC_BUBBLE_TEMPERATURE = 200.0;
        p.WC_DEW_TEMPERATURE = 280.0;
    }

    void print(int64_t flag) {
        PRINT_STREAM_COMPOSITION(c, context, flag, 1, first, last, numbers, names, mass, mole, mol_weights);
    }
    void restart() {
        for (int64_t unit : {FIRST, SECOND}) c.units.close(unit);
        context = PROPERTY_REPORT_CONTEXT{};
        ReportUnitsTest::SetUp();
        context.second_unit = SECOND;
    }
};


// Both layouts line for line; the second prints a phase share of 100.00 as asterisks. The
// reservations: liquid (1 dew line + 3 points + 10), vapour (3 - 1 + 1 lines + 7), closing rule.
TEST_F(CompositionReport, TwoPhaseSetInBothLayouts) {
    print(3);
    EXPECT_EQ(written(FIRST), SI_FIRST);
    EXPECT_EQ(written(SECOND), SI_SECOND);
    EXPECT_EQ(context.lines_used, 14 + 10 + 1);
}

TEST_F(CompositionReport, BritishUnits) {
    context.unit_set = 2;
    print(1);
    EXPECT_EQ(written(FIRST), BRITISH_FIRST);
    EXPECT_TRUE(written(SECOND).empty());
}

// Options 4 and 5 print temperatures from absolute zero: option 4 in kelvin, option 5 on the
// British scale, still labelled F.
TEST_F(CompositionReport, AbsoluteTemperatureOptions) {
    struct Case { int64_t option; const char* label; const char* first_point; };
    for (const Case& k : {Case{4, " (K)  ", "   200.00"}, Case{5, " (F)  ", "   360.00"}}) {
        SCOPED_TRACE(k.option);
        restart();
        context.unit_set = k.option;
        print(1);
        const Lines lines = written(FIRST);
        EXPECT_EQ(lines[4].substr(lines[4].size() - 6), k.label);
        EXPECT_EQ(lines[9].substr(0, 9), k.first_point);
    }
}

// Flag 1 with no first unit and flag 2 with no second unit write and reserve nothing; a single
// component whose number in the stream is negative writes nothing on either unit.
TEST_F(CompositionReport, NothingWritten) {
    struct Case { int64_t flag, first_unit, second_unit; int64_t first, last, number; };
    for (const Case& k : {Case{0, FIRST, SECOND, 1, 3, 1}, Case{1, 0, SECOND, 1, 3, 1}, Case{2, FIRST, 0, 1, 3, 1},
                          Case{3, FIRST, SECOND, 2, 2, -1}}) {
        restart();
        context.first_unit = k.first_unit;
        context.second_unit = k.second_unit;
        first = k.first;
        last = k.last;
        numbers(2) = k.number;
        print(k.flag);
        EXPECT_TRUE(written(FIRST).empty());
        EXPECT_TRUE(written(SECOND).empty());
        EXPECT_EQ(context.lines_used, 0);
    }
}

// A single component: the boiling statement at the grid's bubble temperature.
TEST_F(CompositionReport, SingleComponentBoilingPoint) {
    first = last = 2;
    print(1);
    const Lines lines = written(FIRST);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[4], "  *** SINGLE COMPONENT  -  BOILING POINT  -73.15 (C)  ");
    EXPECT_EQ(context.lines_used, 6);
}

// A liquid-only set prints its first grid point, the single-phase statement at the last grid
// temperature, then the bubble and dew lines.
TEST_F(CompositionReport, LiquidOnlySet) {
    PROPERTY_PACKAGE_CONTROL& p = c.PROPERTY_PACKAGE_CONTROL;
    p.WC_BUBBLE_INDEX = 0;
    p.WC_BUBBLE_TEMPERATURE = 320.0;
    p.WC_DEW_TEMPERATURE = 340.0;
    p.WC_VAPOUR_FRACTION(1) = 0.0;
    print(1);
    const Lines lines = written(FIRST);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[9].substr(0, 9), "   -73.15");
    EXPECT_EQ(lines[11], " STREAM 1 IS SINGLE PHASE: COMPOSITION IS UNCHANGED UP TO  26.85 DEGREES.");
    EXPECT_EQ(lines[12].substr(0, 17), " (  46.85) 100.0 ");
    EXPECT_EQ(lines[13].substr(0, 17), " (  66.85)   0.0 ");
    EXPECT_EQ(context.lines_used, 15 + 1);  // (1 + 1) x 1 + 3 + 10, and the closing rule
}

// Eight components take two lines a point in the first layout, the second starting with 21
// blanks; the reservations still count (8 - 1) / 8 + 1 = 1 line a point.
TEST_F(CompositionReport, EightComponentsTakeTwoLinesAPoint) {
    for (int64_t i = 4; i <= 8; ++i) {
        numbers(i) = i;
        names(i) = "OTHER";
        mol_weights(i) = 50.0;
    }
    last = 8;
    print(1);
    const Lines lines = written(FIRST);
    ASSERT_GE(lines.size(), 13u);
    EXPECT_EQ(lines[8], std::string(21, ' ') + " 8=OTHER      ");           // heads, component 8
    EXPECT_EQ(lines[10], std::string(21, ' ') + "    A     B   ");          // its letters
    EXPECT_EQ(lines[11].substr(0, 9), "   -73.15");
    EXPECT_EQ(lines[11].size(), 21u + 7 * 14);
    EXPECT_EQ(lines[12], std::string(21, ' ') + "  0.00  0.00  ");          // point 1, component 8
    EXPECT_EQ(context.lines_used, 14 + 10 + 1);
    EXPECT_EQ(count_containing(lines, "-73.15"), 2);  // one point line a table, plus its continuation
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
