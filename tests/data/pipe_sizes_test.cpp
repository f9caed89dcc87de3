// The pipe-size standards: the five size matches, the schedule and metric wall choices and the
// standard-wall steps, by the cases worked by hand; and the tables against the published
// standards they come from.
#include <gtest/gtest.h>

#include <cstdint>

#include "data/pipe_sizes.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// Works the pipe-size lookups through hand-worked cases and then through whole tables. Four small
// wrappers turn the routines' output arguments into return values and preset them to -1, so an
// output left unwritten shows up against the 0 expected from an unanswered lookup. The first three
// tests cover the selection rules by mode, unit and size; the last two read the size and wall
// tables back against numbers typed in from the standards. The tests share only the wrappers and
// the column numbers, so their order does not matter.
struct Match {
    double result;
    int64_t position;
};

Match nominal(int64_t mode, int64_t unit, double value) {
    Match m{-1, -1};
    MATCH_NOMINAL_PIPE_SIZE(mode, unit, value, m.result, m.position);
    return m;
}

Match metric(int64_t mode, int64_t unit, double value) {
    Match m{-1, -1};
    MATCH_METRIC_PIPE_SIZE(mode, unit, value, m.result, m.position);
    return m;
}

// Mode 1 reads the wall in the given column, and its cases pass required as 0. Modes 2 and 3
// choose a wall by required, and their cases pass column as 0. A returned 0 means that no wall
// fits or that an argument is out of range.
double nps_wall(int64_t mode, int64_t unit, int64_t klass, int64_t size, int64_t column, double required) {
    double w = -1;
    NPS_SCHEDULE_WALL(mode, unit, klass, size, column, required, w);
    return w;
}

// The literal 1 stands where nps_wall passes klass, so no metric case varies it. In mode 1 series
// numbers the walls of one size, counted from 1.
double metric_wall(int64_t mode, int64_t unit, int64_t size, int64_t series, double required) {
    double w = -1;
    METRIC_PIPE_WALL(mode, unit, 1, size, series, required, w);
    return w;
}

// Columns of the nominal wall table.
enum Column : int64_t { S5 = 1, S10S, SCH10, SCH20, SCH30, STD, SCH40, SCH60, XS, SCH80, SCH100, SCH120, SCH140, SCH160, XXS };


TEST(PipeSizes, SizeMatchCases) {
    struct Row {
        bool metric_table;
        int64_t mode, unit;
        double value;
        double result;
        // Modes 4 and 5 give position 0 even when a size is found, so in these rows it is a result
        // of 0 that marks a failed lookup.
        int64_t position;
        const char* why;
    };
    // The allowances differ by mode: 2.40 in is 1.05 % off 2.375 and is refused in mode 1, while
    // 2.03 is 1.5 % off NPS 2 and is taken in mode 2. In mode 5 the value is a position, so the
    // unit applies to the answer alone: position 4 is 0.840 in, which comes back as 0.021336 m.
    const Row rows[] = {
        {false, 1, PIPE_UNIT_MM, 60.3, 50.8, 9, "60.3 mm is NPS 2 (|1 - 2.37402/2.375| = 0.0004), answered in mm"},
        {false, 1, PIPE_UNIT_INCH, 2.40, 0, 0, "1 % off every outside diameter: no size"},
        {false, 2, PIPE_UNIT_INCH, 2.0, 2.375, 9, "NPS 2 to its outside diameter"},
        {false, 2, PIPE_UNIT_INCH, 2.03, 2.375, 9, "within 2 % of NPS 2"},
        {false, 3, PIPE_UNIT_METRE, 0.1, 0.1016, 12, "the next size up from 3.94 in is NPS 3 1/2"},
        {false, 3, PIPE_UNIT_INCH, 4.001, 4.0, 12, "4.001 <= 4 + 0.002 still takes NPS 3 1/2"},
        {false, 4, PIPE_UNIT_INCH, 2.067, 2.375, 0, "NPS 2 standard wall: 2.375 - 2 x 0.154; no position"},
        {false, 5, PIPE_UNIT_INCH, 9.7, 2.375, 0, "position 9 truncated from 9.7"},
        {false, 5, PIPE_UNIT_METRE, 4, 0.021336, 0, "position 4, NPS 1/2, in metres"},
        {false, 5, PIPE_UNIT_INCH, 0, 0, 0, "no position 0"},
        {false, 5, PIPE_UNIT_INCH, 32, 0, 0, "no position 32"},
        {true, 1, PIPE_UNIT_MM, 60.3, 50, 6, "60.3 mm is DN 50"},
        {true, 2, PIPE_UNIT_METRE, 0.1, 0.1143, 9, "DN 100 to its outside diameter in metres"},
        {true, 3, PIPE_UNIT_MM, 60.31, 76.1, 7, "metric sizes take no allowance in mode 3"},
        {true, 4, PIPE_UNIT_METRE, 0.0545, 0.0603, 0, "DN 50 with the 2.9 mm wall"},
        {true, 5, PIPE_UNIT_METRE, 23, 1.016, 0, "the last metric position"},
        {true, 5, PIPE_UNIT_METRE, 24, 0, 0, "no position 24"},
        {false, 2, 0, 2.0, 0, 0, "unit code 0 is no unit: nothing matched"},
        {false, 2, 5, 2.0, 0, 0, "nor is 5"},
        {false, 6, PIPE_UNIT_INCH, 2.0, 0, 0, "no mode 6"},
        {true, 0, PIPE_UNIT_MM, 60.3, 0, 0, "no mode 0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const Match m = r.metric_table ? metric(r.mode, r.unit, r.value) : nominal(r.mode, r.unit, r.value);
        // The 1 + keeps the tolerance above zero for rows that expect 0, and the result scales it
        // for answers in mm: 50.8 is allowed about 5e-8.
        EXPECT_NEAR(m.result, r.result, 1e-9 * (1 + r.result));
        EXPECT_EQ(m.position, r.position);
    }
}

// In mode 2 a wall counts at 0.875 of its listed thickness, in mode 3 at its full thickness. For
// 0.13 in at NPS 2 the listed 0.154 counts as 0.13475 and is enough.
TEST(PipeSizes, WallChoiceCases) {
    // NPS 2 is position 9, DN 15 position 1.
    EXPECT_DOUBLE_EQ(nps_wall(2, PIPE_UNIT_INCH, 1, 9, 0, 0.13), 0.154) << "0.109 x 0.875 = 0.095 falls short";
    // The 5S wall would be thick enough, as 0.065 x 0.875 = 0.0569 covers 0.05, so the class alone
    // makes the difference between this case and the next.
    EXPECT_DOUBLE_EQ(nps_wall(2, PIPE_UNIT_INCH, 1, 9, 0, 0.05), 0.109) << "class 1 may not take 5S";
    EXPECT_DOUBLE_EQ(nps_wall(2, PIPE_UNIT_INCH, 3, 9, 0, 0.05), 0.065) << "class 3 takes 5S";
    // Equality is enough here. Under mode 2 the same wall would count as 0.13475 and be refused.
    EXPECT_DOUBLE_EQ(nps_wall(3, PIPE_UNIT_INCH, 1, 9, 0, 0.154), 0.154) << "mode 3: the wall itself suffices";
    EXPECT_DOUBLE_EQ(nps_wall(2, PIPE_UNIT_INCH, 1, 9, 0, 0.5), 0.0) << "beyond XXS 0.436: no wall";
    EXPECT_NEAR(nps_wall(1, PIPE_UNIT_MM, 1, 9, SCH160, 0), 0.344 * 25.4, 1e-9) << "mode 1 in mm";
    // Position 31 is a valid size, so this 0 comes from a table entry without a wall; the next two
    // come from a size and a unit code out of range.
    EXPECT_DOUBLE_EQ(nps_wall(1, PIPE_UNIT_INCH, 1, 31, SCH40, 0), 0.0) << "NPS 42 has no schedule 40";
    EXPECT_DOUBLE_EQ(nps_wall(1, PIPE_UNIT_INCH, 1, 32, STD, 0), 0.0) << "no size 32";
    EXPECT_DOUBLE_EQ(nps_wall(1, 7, 1, 9, STD, 0), 0.0) << "no unit code 7";

    EXPECT_DOUBLE_EQ(metric_wall(2, PIPE_UNIT_MM, 1, 0, 5.0), 0.0) << "5.4 x 0.875 = 4.725 falls short of 5";
    // The thinner 5.0 counts as 4.375 and falls short of 4.7, while 5.4 counts as 4.725 and just
    // covers it.
    EXPECT_DOUBLE_EQ(metric_wall(2, PIPE_UNIT_MM, 1, 0, 4.7), 5.4);
    // The required wall equals a listed one across a change of units, so rounding must not push
    // the choice on to a thicker wall.
    EXPECT_NEAR(metric_wall(3, PIPE_UNIT_METRE, 6, 0, 0.0029), 0.0029, 1e-12) << "mode 3 in metres";
    // The series number starts at the size's own first wall, not at a thickness common to all
    // sizes: number 1 is 1.6 mm at position 1, 1.8 here and 4.0 at position 23.
    EXPECT_DOUBLE_EQ(metric_wall(1, PIPE_UNIT_MM, 12, 1, 0), 1.8) << "DN 200's walls start at 1.8 mm";
    EXPECT_DOUBLE_EQ(metric_wall(1, PIPE_UNIT_MM, 1, 13, 0), 0.0) << "DN 15 has twelve walls";
}

TEST(PipeSizes, StandardWallSteps) {
    struct Row {
        int64_t kind;
        // The diameter goes in and the wall comes out in metres, but the expected wall is kept in
        // inches as the step table is usually read, hence the factor 0.0254 in the comparison.
        double diameter_m, wall_in;
        const char* why;
    };
    // Kind 2 takes an outside diameter and kind 1 an inside one, to which twice the step's own
    // wall is added before it is compared. A diameter below every step still gets a wall, 0.109
    // in, where the size lookups would answer 0.
    const Row rows[] = {
        {2, 0.0603, 0.344, "OD 2.374 in + 0.005 passes 2.375: step 5"},
        {1, 0.05, 0.344, "ID 1.9685 in: step 5 is the last with x + 2w > T"},
        {2, 0.021336, 0.109, "NPS 1/2 outside diameter: below every step"},
        {2, 0.1143, 0.337, "4.5 in + 0.005 passes step 9 (4.5), not step 10"},
        {2, 0.5588, 1.125, "22 in: step 19, not yet step 20"},
        {2, 0.6096, 1.218, "24 in + 0.005 passes the last step, 24"},
        {1, 0.0254, 0.219, "ID 1 in: with their walls steps 1 and 2 pass, step 3 (1.505 < 1.66) does not"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        double w = -1;
        STANDARD_PIPE_WALL(r.kind, r.diameter_m, w);
        EXPECT_NEAR(w, r.wall_in * 0.0254, 1e-12);
    }
}

// ASME B36.10M (welded and seamless wrought steel pipe), table 1: outside diameters in inches of
// NPS 1/8 to 42, and the walls of NPS 2, 4, 8, 12 and 24 by schedule; the 5S and 10S walls of
// NPS 2 from ASME B36.19M. Printed to three decimals: the table must agree exactly.
TEST(PipeSizes, NominalSizesAgreeWithAsmeB36) {
    const double nps[31] = {0.125, 0.25, 0.375, 0.5, 0.75, 1, 1.25, 1.5, 2, 2.5, 3, 3.5, 4, 5, 6, 8,
                            10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 42};
    const double od[31] = {0.405, 0.540, 0.675, 0.840, 1.050, 1.315, 1.660, 1.900, 2.375, 2.875, 3.500,
                           4.000, 4.500, 5.563, 6.625, 8.625, 10.750, 12.750, 14, 16, 18, 20, 22, 24,
                           26, 28, 30, 32, 34, 36, 42};
    // Each outside diameter is read by position and then sent back through the mode 1 match, which
    // must find the same position and not a neighbour. Both arrays hold 31 entries, so they have
    // to grow with NOMINAL_PIPE_SIZE_COUNT or the loop reads past their end.
    for (int64_t p = 1; p <= NOMINAL_PIPE_SIZE_COUNT; ++p) {
        SCOPED_TRACE(p);
        EXPECT_DOUBLE_EQ(nominal(5, PIPE_UNIT_INCH, static_cast<double>(p)).result, od[p - 1]);
        const Match back = nominal(1, PIPE_UNIT_INCH, od[p - 1]);
        EXPECT_EQ(back.position, p);
        EXPECT_DOUBLE_EQ(back.result, nps[p - 1]);
    }
    struct Wall {
        int64_t position;
        Column column;
        double wall;
    };
    // Column order is not thickness order: at position 16 XXS (0.875) is thinner than SCH160
    // (0.906), and at position 24 SCH30 (0.562) is thicker than STD (0.375). A search for the
    // thinnest sufficient wall cannot rely on the columns being sorted.
    const Wall walls[] = {
        {9, S5, 0.065},      {9, S10S, 0.109},     {9, STD, 0.154},      {9, SCH40, 0.154},
        {9, XS, 0.218},      {9, SCH80, 0.218},    {9, SCH160, 0.344},   {9, XXS, 0.436},
        {13, STD, 0.237},    {13, XS, 0.337},      {13, SCH120, 0.438},  {13, SCH160, 0.531},
        {13, XXS, 0.674},    {16, SCH20, 0.250},   {16, SCH30, 0.277},   {16, STD, 0.322},
        {16, SCH60, 0.406},  {16, XS, 0.500},      {16, SCH100, 0.594},  {16, SCH120, 0.719},
        {16, SCH140, 0.812}, {16, SCH160, 0.906},  {16, XXS, 0.875},     {18, SCH20, 0.250},
        {18, SCH30, 0.330},  {18, STD, 0.375},     {18, SCH40, 0.406},   {18, SCH60, 0.562},
        {18, XS, 0.500},     {18, SCH80, 0.688},   {18, SCH100, 0.844},  {18, SCH120, 1.000},
        {18, SCH140, 1.125}, {18, SCH160, 1.312},  {18, XXS, 1.000},     {24, SCH10, 0.250},
        {24, SCH20, 0.375},  {24, SCH30, 0.562},   {24, STD, 0.375},     {24, SCH40, 0.688},
        {24, SCH60, 0.969},  {24, XS, 0.500},      {24, SCH80, 1.218},   {24, SCH160, 2.344},
    };
    for (const Wall& w : walls) {
        SCOPED_TRACE(testing::Message() << "position " << w.position << " column " << w.column);
        // Class 1 is passed even for the 5S entry, which mode 1 still returns; the class limits
        // the choice in mode 2, not a direct reading.
        EXPECT_DOUBLE_EQ(nps_wall(1, PIPE_UNIT_INCH, 1, w.position, w.column, 0), w.wall);
    }
}

// EN 10220 (seamless and welded steel tubes, dimensions), series 1 from DN 15 to DN 1000, outside
// diameters in mm; and its preferred walls, the same as ISO 4200's, read through DN 15 (1.6 to
// 5.4 mm) and DN 1000 (4.0 to 65 mm).
TEST(PipeSizes, MetricSizesAgreeWithEn10220) {
    const double od[23] = {21.3, 26.9, 33.7, 42.4, 48.3, 60.3, 76.1, 88.9, 114.3, 139.7, 168.3, 219.1,
                           273.0, 323.9, 355.6, 406.4, 457.0, 508.0, 610.0, 711.0, 813.0, 914.0, 1016.0};
    // As in the nominal test, the array length of 23 has to follow METRIC_PIPE_SIZE_COUNT. The way
    // back checks the position only, not the DN.
    for (int64_t p = 1; p <= METRIC_PIPE_SIZE_COUNT; ++p) {
        SCOPED_TRACE(p);
        EXPECT_DOUBLE_EQ(metric(5, PIPE_UNIT_MM, static_cast<double>(p)).result, od[p - 1]);
        EXPECT_EQ(metric(1, PIPE_UNIT_MM, od[p - 1]).position, p);
    }
    const double dn15[12] = {1.6, 1.8, 2.0, 2.3, 2.6, 2.9, 3.2, 3.6, 4.0, 4.5, 5.0, 5.4};
    for (int64_t k = 1; k <= 12; ++k) EXPECT_DOUBLE_EQ(metric_wall(1, PIPE_UNIT_MM, 1, k, 0), dn15[k - 1]) << k;
    const double dn1000[28] = {4.0, 4.5, 5.0, 5.4, 5.6, 6.3, 7.1, 8.0, 8.8, 10, 11, 12.5, 14.2, 16,
                               17.5, 20, 22.2, 25, 28, 30, 32, 36, 40, 45, 50, 55, 60, 65};
    for (int64_t k = 1; k <= 28; ++k) EXPECT_DOUBLE_EQ(metric_wall(1, PIPE_UNIT_MM, 23, k, 0), dn1000[k - 1]) << k;
    // One number past the last wall of the last size must answer 0.
    EXPECT_DOUBLE_EQ(metric_wall(1, PIPE_UNIT_MM, 23, 29, 0), 0.0);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
