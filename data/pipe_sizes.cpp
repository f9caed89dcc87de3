/*
 * Answers pipe size and wall questions from constant tables, keeping no state between calls. Both
 * size matches run through match_size, which sees a standard only as a SizeTable of limits and
 * accessor functions; the wall routines read the same rows. There a diameter or wall is multiplied
 * by unit_factor on the way in and the answer divided by it on the way out, so an unknown unit
 * must be turned away before the division. The stepped standard wall stands apart, with its own
 * table and fixed metres. Positions count from 1, while the plain arrays count from 0.
 */
#include "data/pipe_sizes.h"

#include <cmath>

#include "core/base/farray.h"

namespace wymo {

namespace {

// A row's place is part of its meaning: callers hold the size position, which is the array index
// plus 1, so inserting or reordering rows changes what stored positions refer to.
struct NominalSize {
    double nps;  // in
    double od;   // in
    double walls[NPS_WALL_COLUMNS];  // in, 0 where the size has no such wall
};

// Nominal pipe sizes with the schedule walls of the welded and seamless (and, for 5S and 10S,
// the stainless) wrought steel pipe standards, in inches.
//                  NPS     OD      5S     10S    10     20     30     STD    40     60     XS     80     100    120    140    160    XXS
constexpr NominalSize NOMINAL_PIPE_SIZES[NOMINAL_PIPE_SIZE_COUNT] = {
    /*  1 */ {0.125, 0.405,  {0,     0.049, 0,     0,     0,     0.068, 0.068, 0,     0.095, 0.095, 0,     0,     0,     0,     0}},
    /*  2 */ {0.25,  0.54,   {0,     0.065, 0,     0,     0,     0.088, 0.088, 0,     0.119, 0.119, 0,     0,     0,     0,     0}},
    /*  3 */ {0.375, 0.675,  {0,     0.065, 0,     0,     0,     0.091, 0.091, 0,     0.126, 0.126, 0,     0,     0,     0,     0}},
    /*  4 */ {0.5,   0.84,   {0.065, 0.083, 0,     0,     0,     0.109, 0.109, 0,     0.147, 0.147, 0,     0,     0,     0.188, 0.294}},
    /*  5 */ {0.75,  1.05,   {0.065, 0.083, 0,     0,     0,     0.113, 0.113, 0,     0.154, 0.154, 0,     0,     0,     0.219, 0.308}},
    /*  6 */ {1,     1.315,  {0.065, 0.109, 0,     0,     0,     0.133, 0.133, 0,     0.179, 0.179, 0,     0,     0,     0.25,  0.358}},
    /*  7 */ {1.25,  1.66,   {0.065, 0.109, 0,     0,     0,     0.14,  0.14,  0,     0.191, 0.191, 0,     0,     0,     0.25,  0.382}},
    /*  8 */ {1.5,   1.9,    {0.065, 0.109, 0,     0,     0,     0.145, 0.145, 0,     0.2,   0.2,   0,     0,     0,     0.281, 0.4}},
    /*  9 */ {2,     2.375,  {0.065, 0.109, 0,     0,     0,     0.154, 0.154, 0,     0.218, 0.218, 0,     0,     0,     0.344, 0.436}},
    /* 10 */ {2.5,   2.875,  {0.083, 0.12,  0,     0,     0,     0.203, 0.203, 0,     0.276, 0.276, 0,     0,     0,     0.375, 0.552}},
    /* 11 */ {3,     3.5,    {0.083, 0.12,  0,     0,     0,     0.216, 0.216, 0,     0.3,   0.3,   0,     0,     0,     0.438, 0.6}},
    /* 12 */ {3.5,   4,      {0.083, 0.12,  0,     0,     0,     0.226, 0.226, 0,     0.318, 0.318, 0,     0,     0,     0,     0.636}},
    /* 13 */ {4,     4.5,    {0.083, 0.12,  0,     0,     0,     0.237, 0.237, 0,     0.337, 0.337, 0,     0.438, 0,     0.531, 0.674}},
    /* 14 */ {5,     5.563,  {0.109, 0.134, 0,     0,     0,     0.258, 0.258, 0,     0.375, 0.375, 0,     0.5,   0,     0.625, 0.75}},
    /* 15 */ {6,     6.625,  {0.109, 0.134, 0,     0,     0,     0.28,  0.28,  0,     0.432, 0.432, 0,     0.562, 0,     0.719, 0.864}},
    /* 16 */ {8,     8.625,  {0.109, 0.148, 0,     0.25,  0.277, 0.322, 0.322, 0.406, 0.5,   0.5,   0.594, 0.719, 0.812, 0.906, 0.875}},
    /* 17 */ {10,    10.75,  {0.134, 0.165, 0,     0.25,  0.307, 0.365, 0.365, 0.5,   0.5,   0.594, 0.719, 0.844, 1,     1.125, 1}},
    /* 18 */ {12,    12.75,  {0.156, 0.18,  0,     0.25,  0.33,  0.375, 0.406, 0.562, 0.5,   0.688, 0.844, 1,     1.125, 1.312, 1}},
    /* 19 */ {14,    14,     {0.156, 0.188, 0.25,  0.312, 0.375, 0.375, 0.438, 0.594, 0.5,   0.75,  0.938, 1.094, 1.25,  1.406, 0}},
    /* 20 */ {16,    16,     {0.165, 0.188, 0.25,  0.312, 0.375, 0.375, 0.5,   0.656, 0.5,   0.844, 1.031, 1.219, 1.438, 1.594, 0}},
    /* 21 */ {18,    18,     {0.165, 0.188, 0.25,  0.312, 0.438, 0.375, 0.562, 0.75,  0.5,   0.938, 1.156, 1.375, 1.562, 1.781, 0}},
    /* 22 */ {20,    20,     {0.188, 0.218, 0.25,  0.375, 0.5,   0.375, 0.594, 0.812, 0.5,   1.031, 1.281, 1.5,   1.75,  1.969, 0}},
    /* 23 */ {22,    22,     {0.188, 0.218, 0.25,  0.375, 0.5,   0.375, 0,     0.875, 0.5,   1.125, 1.375, 1.625, 1.875, 2.125, 0}},
    /* 24 */ {24,    24,     {0.218, 0.25,  0.25,  0.375, 0.562, 0.375, 0.688, 0.969, 0.5,   1.218, 1.531, 1.812, 2.062, 2.344, 0}},
    /* 25 */ {26,    26,     {0,     0,     0.312, 0.5,   0,     0.375, 0,     0,     0.5,   0,     0,     0,     0,     0,     0}},
    /* 26 */ {28,    28,     {0,     0,     0.312, 0.5,   0.625, 0.375, 0,     0,     0.5,   0,     0,     0,     0,     0,     0}},
    /* 27 */ {30,    30,     {0.25,  0.312, 0.312, 0.5,   0.625, 0.375, 0,     0,     0.5,   0,     0,     0,     0,     0,     0}},
    /* 28 */ {32,    32,     {0,     0,     0.312, 0.5,   0.625, 0.375, 0.688, 0,     0.5,   0,     0,     0,     0,     0,     0}},
    /* 29 */ {34,    34,     {0,     0,     0.312, 0.5,   0.625, 0.375, 0.688, 0,     0.5,   0,     0,     0,     0,     0,     0}},
    /* 30 */ {36,    36,     {0,     0,     0.312, 0.5,   0.625, 0.375, 0.75,  0,     0.5,   0,     0,     0,     0,     0,     0}},
    /* 31 */ {42,    42,     {0,     0,     0,     0,     0,     0.375, 0,     0,     0.5,   0,     0,     0,     0,     0,     0}},
};
// Spot checks against a slipped row or column: a short initialiser list compiles and fills the
// rest with zeros. Index 8 is position 9 (NPS 2) and walls[5] is column 6, STD.
static_assert(NOMINAL_PIPE_SIZES[8].od == 2.375 && NOMINAL_PIPE_SIZES[8].walls[5] == 0.154);
static_assert(NOMINAL_PIPE_SIZES[17].walls[6] == 0.406 && NOMINAL_PIPE_SIZES[30].od == 42);

// The preferred walls of the metric sizes, mm.
constexpr FArray<double, METRIC_WALL_COUNT> METRIC_WALL_SERIES{
    1.6,  1.8,  2.0,  2.3,  2.6,  2.9,  3.2,  3.6,  4.0,  4.5,   // positions  1-10
    5.0,  5.4,  5.6,  6.3,  7.1,  8.0,  8.8,  10,   11,   12.5,  // positions 11-20
    14.2, 16,   17.5, 20,   22.2, 25,   28,   30,   32,   36,    // positions 21-30
    40,   45,   50,   55,   60,   65};                           // positions 31-36
static_assert(METRIC_WALL_SERIES(6) == 2.9 && METRIC_WALL_SERIES(36) == 65);

// The walls of a size are one unbroken run of METRIC_WALL_SERIES, so two positions describe them.
// DN 50 with 1 to 22 has the walls from 1.6 to 16 mm.
struct MetricSize {
    double dn;       // nominal size, mm
    double od;       // mm
    int64_t first;   // its walls: series positions first to last
    int64_t last;
};

constexpr MetricSize METRIC_PIPE_SIZES[METRIC_PIPE_SIZE_COUNT] = {
    {15, 21.3, 1, 12},   {20, 26.9, 1, 14},   {25, 33.7, 1, 16},   {32, 42.4, 1, 18},   // 1-4
    {40, 48.3, 1, 20},   {50, 60.3, 1, 22},   {65, 76.1, 1, 25},   {80, 88.9, 1, 27},   // 5-8
    {100, 114.3, 1, 29}, {125, 139.7, 1, 31}, {150, 168.3, 1, 34}, {200, 219.1, 2, 36},  // 9-12
    {250, 273, 3, 36},   {300, 323.9, 5, 36}, {350, 355.6, 5, 36}, {400, 406.4, 5, 36},  // 13-16
    {450, 457, 7, 36},   {500, 508, 7, 36},   {600, 610, 7, 36},   {700, 711, 9, 36},    // 17-20
    {800, 813, 9, 36},   {900, 914, 9, 36},   {1000, 1016, 9, 36}};                      // 21-23
static_assert(METRIC_PIPE_SIZES[5].od == 60.3 && METRIC_PIPE_SIZES[22].first == 9);

struct WallStep {
    double threshold;  // in
    double wall;       // in
};

// The standard-wall steps, applied in this order from a wall of 0.109 in.
constexpr double STANDARD_WALL_START = 0.109;
// Thresholds rise, but the walls do not: step 7 gives 0.438 and step 8 drops to 0.318. The order
// therefore decides the result, and taking the largest wall that applies would give a different
// one.
constexpr WallStep STANDARD_WALL_STEPS[20] = {
    {1.05, 0.188},  {1.315, 0.219}, {1.66, 0.25},   {1.9, 0.281},   {2.375, 0.344},   // steps  1-5
    {2.875, 0.375}, {3.5, 0.438},   {4, 0.318},     {4.5, 0.337},   {5.5625, 0.375},  // steps  6-10
    {6.625, 0.432}, {8.625, 0.5},   {10.75, 0.594}, {12.75, 0.688}, {14, 0.75},       // steps 11-15
    {16, 0.844},    {18, 0.938},    {20, 1.031},    {22, 1.125},    {24, 1.218}};     // steps 16-20
static_assert(STANDARD_WALL_STEPS[4].wall == 0.344 && STANDARD_WALL_STEPS[19].threshold == 24);

constexpr double INCH_PER_MM = 0.03937007874015748;
constexpr double INCH_PER_METRE = 39.37007874015748;

// The factor that turns a value of the unit code into inches (to_inches) or millimetres; 0 for
// a unit code the tables do not know.
double unit_factor(int64_t unit_code, bool to_inches) {
    // The 0 of the default case doubles as an error mark, and callers divide by the factor, so
    // they test for it first.
    switch (unit_code) {
        case 1: return to_inches ? 1.0 : 1.0 / INCH_PER_MM;
        case 2:
        case 3: return to_inches ? INCH_PER_MM : 1.0;
        case 4: return to_inches ? INCH_PER_METRE : 1000.0;
        default: return 0.0;
    }
}

// The position a mode-5 value names: the value truncated, 0 when that is not 1..count.
int64_t position_of(double value, int64_t count) {
    // The range is tested while the value is still a double, so a NaN or a huge value gives 0 and
    // never reaches the integer cast. With a count of 31, 9.7 gives 9, 31.9 gives 31 and 0.9 gives
    // 0.
    const double p = std::trunc(value);
    return (p >= 1.0 && p <= static_cast<double>(count)) ? static_cast<int64_t>(p) : 0;
}

// Returns 0 both for a position or column out of range and for a wall the size does not have, so
// callers need only one test. Position 9 with column 6 reads walls[5] of row 8, 0.154 in.
double nps_wall(int64_t size_position, int64_t column) {
    if (size_position < 1 || size_position > NOMINAL_PIPE_SIZE_COUNT || column < 1 || column > NPS_WALL_COLUMNS)
        return 0.0;
    return NOMINAL_PIPE_SIZES[size_position - 1].walls[column - 1];
}

double metric_wall(int64_t size_position, int64_t series_position) {
    if (size_position < 1 || size_position > METRIC_PIPE_SIZE_COUNT || series_position < 1 ||
        series_position > METRIC_WALL_COUNT)
        return 0.0;
    const MetricSize& s = METRIC_PIPE_SIZES[size_position - 1];
    // The series position counts from the size's own first wall, not from the start of the series.
    // DN 250 starts at 3, so position 1 gives 2.0 mm, position 34 gives 65 mm and position 35
    // lands on 37, past its last wall, and gives 0. The test against last also keeps the subscript
    // inside the series.
    const int64_t at = s.first + series_position - 1;
    return at <= s.last ? METRIC_WALL_SERIES(at) : 0.0;
}

// The mill under-tolerance: a wall meets a required thickness with 87.5 % of itself, except in
// mode 3, which asks for the wall itself.
double tolerance_factor(int64_t mode) { return mode == 3 ? 1.0 : 0.875; }

// What the nominal and metric matches share: the two standards differ only in their tables, the
// unit of the tables and the allowance of mode 3.
struct SizeTable {
    int64_t count;
    bool in_inches;
    double next_size_allowance;  // mode 3, in the table's unit
    int64_t walls_per_size;      // wall columns or series positions tried by mode 4
    // The nominal and od accessors take a position from 1 and check nothing, so it must lie in
    // 1..count. The wall accessor checks its own arguments and returns 0 where there is no wall.
    double (*nominal)(int64_t);
    double (*od)(int64_t);
    double (*wall)(int64_t, int64_t);
};

void match_size(const SizeTable& t, int64_t mode, int64_t unit_code, double value, double& result,
                int64_t& position) {
    // Cleared first, so that each early return below, and a search that finds nothing, reports 0
    // for both outputs.
    result = 0.0;
    position = 0;
    const double f = unit_factor(unit_code, t.in_inches);
    if (f == 0.0) return;
    if (mode == 5) {
        // The value is a position here and must not be scaled; only the answer is converted. On
        // the nominal table 9.7 with unit code 2 names position 9, and 2.375 in comes back as
        // 60.325 mm.
        const int64_t p = position_of(value, t.count);
        if (p != 0) result = t.od(p) / f;
        return;
    }
    const double x = value * f;
    // Sizes are tried from small to large. Modes 3 and 4 depend on this, since several sizes can
    // pass and the smallest has to win; in modes 1 and 2 the tolerance bands of neighbouring sizes
    // do not overlap.
    for (int64_t p = 1; p <= t.count; ++p) {
        const double od = t.od(p);
        // Zero means no match yet, which works because every nominal size and outside diameter in
        // the tables is positive.
        double answer = 0.0;
        switch (mode) {
            case 1:
                // The tolerance is a share of the outside diameter, so it widens with size. A
                // nominal match of 60.3 mm has x = 2.374 in, off 2.375 by about 0.0004 of it, and
                // answers NPS 2 at position 9.
                if (std::fabs(1.0 - x / od) < 0.005) answer = t.nominal(p);
                break;
            case 2:
                if (std::fabs(1.0 - x / t.nominal(p)) < 0.02) answer = od;
                break;
            case 3:
                // An x of 2.376 in still takes 2.375 thanks to the allowance, while 2.4 in moves
                // on to 2.875. Zero or a negative x gets the smallest size, and one beyond the
                // largest gets none.
                if (x <= od + t.next_size_allowance) answer = od;
                break;
            case 4:
                if (x <= od)
                    for (int64_t k = 1; k <= t.walls_per_size && answer == 0.0; ++k) {
                        const double w = t.wall(p, k);
                        // An absent wall has to be skipped: with w = 0 an x equal to the outside
                        // diameter would pass as a bore. For x = 2.067 in, position 9 matches at
                        // the 0.154 wall, since 2.375 - 0.308 = 2.067.
                        if (w > 0.0 && std::fabs(od - 2.0 * w - x) <= 0.001) answer = od;
                    }
                break;
            default: return;
        }
        if (answer != 0.0) {
            // The nominal size of mode 1 is converted like a diameter, so NPS 2 asked for in
            // millimetres comes back as 50.8, not as DN 50.
            result = answer / f;
            if (mode <= 3) position = p;
            return;
        }
    }
}

constexpr SizeTable NOMINAL_TABLE{
    NOMINAL_PIPE_SIZE_COUNT, true, 0.002, NPS_WALL_COLUMNS,
    [](int64_t p) { return NOMINAL_PIPE_SIZES[p - 1].nps; },
    [](int64_t p) { return NOMINAL_PIPE_SIZES[p - 1].od; },
    nps_wall};

// Mode 4 tries all 36 series positions for each size; metric_wall returns 0 past the size's last
// wall, which the search skips.
constexpr SizeTable METRIC_TABLE{
    METRIC_PIPE_SIZE_COUNT, false, 0.0, METRIC_WALL_COUNT,
    [](int64_t p) { return METRIC_PIPE_SIZES[p - 1].dn; },
    [](int64_t p) { return METRIC_PIPE_SIZES[p - 1].od; },
    metric_wall};

}  // namespace

void MATCH_NOMINAL_PIPE_SIZE(int64_t mode, int64_t unit_code, double value, double& result, int64_t& position) {
    match_size(NOMINAL_TABLE, mode, unit_code, value, result, position);
}

void MATCH_METRIC_PIPE_SIZE(int64_t mode, int64_t unit_code, double value, double& result, int64_t& position) {
    match_size(METRIC_TABLE, mode, unit_code, value, result, position);
}

void NPS_SCHEDULE_WALL(int64_t mode, int64_t unit_code, int64_t material_class, int64_t size_position,
                       int64_t wall_column, double required_wall, double& wall) {
    wall = 0.0;
    const double f = unit_factor(unit_code, true);
    // The size is checked here for all modes; the column is left to nps_wall, which answers 0 for
    // a bad one.
    if (f == 0.0 || size_position < 1 || size_position > NOMINAL_PIPE_SIZE_COUNT) return;
    double w_in = 0.0;
    if (mode == 1) {
        w_in = nps_wall(size_position, wall_column);
    } else if (mode >= 2) {
        const double r = required_wall * f;
        const double tol = tolerance_factor(mode);
        // The lighter stainless 5S wall is only for the higher material classes.
        for (int64_t k = material_class <= 2 ? 2 : 1; k <= NPS_WALL_COLUMNS; ++k) {
            const double w = nps_wall(size_position, k);
            // The columns do not rise steadily (at NPS 10 XXS is 1 in, below the 1.125 of 160), so
            // the whole row is scanned for the least wall. The 1e-7 lets a wall equal to the
            // requirement pass despite rounding. Absent walls must be skipped, or a requirement of
            // 0 would let them replace a real one. For NPS 2 and 0.15 in required, mode 2 rejects
            // 0.154 (0.13475 after tolerance) and takes 0.218; mode 3 takes 0.154.
            if (w != 0.0 && w * tol > r - 1.0e-7 && (w_in == 0.0 || w < w_in)) w_in = w;
        }
    }
    wall = w_in / f;
}

void METRIC_PIPE_WALL(int64_t mode, int64_t unit_code, int64_t /*material_class*/, int64_t size_position,
                      int64_t series_position, double required_wall, double& wall) {
    wall = 0.0;
    const double f = unit_factor(unit_code, false);
    if (f == 0.0 || size_position < 1 || size_position > METRIC_PIPE_SIZE_COUNT) return;
    double w_mm = 0.0;
    if (mode == 1) {
        w_mm = metric_wall(size_position, series_position);
    } else if (mode >= 2) {
        const double r = required_wall * f;
        const double tol = tolerance_factor(mode);
        // The search stays within the size's own run, so it cannot offer a series wall the size
        // lacks. For DN 50 and 4 mm required, mode 2 passes over 4.5 (3.9375 after tolerance) and
        // takes 5.0; mode 3 takes 4.0.
        const MetricSize& s = METRIC_PIPE_SIZES[size_position - 1];
        // The series rises, so the first wall that meets the requirement is the least.
        for (int64_t k = s.first; k <= s.last && w_mm == 0.0; ++k)
            if (METRIC_WALL_SERIES(k) * tol > r - 1.0e-7) w_mm = METRIC_WALL_SERIES(k);
    }
    wall = w_mm / f;
}

void STANDARD_PIPE_WALL(int64_t diameter_kind, double diameter, double& wall) {
    // The added 0.005 in lets a diameter that lies on a threshold, or a rounded metric one just
    // below it, pass the strict comparison. An outside diameter of 0.0603 m is 2.374 in, becomes
    // 2.379 and so reaches the 2.375 step, wall 0.344 in.
    const double x = diameter / 0.0254 + 0.005;
    double w = STANDARD_WALL_START;
    for (const WallStep& s : STANDARD_WALL_STEPS) {
        // For an inside diameter each step is tested with its own wall added on both sides, not
        // with the wall chosen so far. A bore of 0.05 m gives x = 1.9735: step 5 holds, as 1.9735
        // + 0.688 exceeds 2.375, and step 6 fails, as 2.7235 is below 2.875, leaving 0.344 in.
        const bool applies = diameter_kind == 2 ? x > s.threshold : x + 2.0 * s.wall > s.threshold;
        if (applies) w = s.wall;
    }
    wall = w * 0.0254;
}

}  // namespace wymo
