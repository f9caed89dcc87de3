#include "core/unitresults/pipe_walls.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/base/numeric.h"
#include "core/base/whole_number.h"
#include "core/core.h"
#include "core/materials/material_property.h"
#include "data/pipe_sizes.h"

namespace wymo {

namespace {

constexpr double INCH_PER_MM = 0.03937007874015748;
constexpr double INCH_PER_M = 39.37007874015748;

// Inches per unit of the unit code; 0 for a code outside 1-4.
double inches_per_unit(int64_t unit_code) {
    switch (unit_code) {
        case 1: return 1.0;
        case 2: case 3: return INCH_PER_MM;
        case 4: return INCH_PER_M;
        default: return 0.0;
    }
}

// Least walls (in) by diameter class 1-8: {code 3, code 1 or 2} x {material class up to 2, above}.
constexpr std::array<double, 7> DIAMETER_CLASS_FROM{7, 12.5, 23.5, 29.5, 39.5, 60.5, 80.5};
constexpr std::array<std::array<double, 8>, 2> LEAST_WALL_CODE_3{{
    {0.375, 0.375, 0.375, 0.375, 0.4375, 0.5, 0.5, 0.5},      // material class up to 2
    {0.125, 0.125, 0.1875, 0.1875, 0.25, 0.3125, 0.3125, 0.375},  // above 2
}};
constexpr std::array<std::array<double, 8>, 2> LEAST_WALL_CODE_1_2{{
    {0.3125, 0.3125, 0.3125, 0.3125, 0.375, 0.4375, 0.5, 0.5},
    {0.125, 0.125, 0.125, 0.1875, 0.25, 0.25, 0.3125, 0.375},
}};

// Standard walls (in) by the diameter (in) exceeded; 0.288 before 0.277 as the table stands.
struct StdWallRow {
    double exceeds;
    double wall;
};
constexpr std::array<StdWallRow, 18> STD_WALLS{{
    {0.405, 0.068}, {0.54, 0.088},  {0.675, 0.091}, {0.84, 0.113},  {1.05, 0.133},  {1.315, 0.14},
    {1.66, 0.145},  {1.9, 0.154},   {2.375, 0.203}, {2.875, 0.216}, {3.5, 0.226},   {4.0, 0.237},
    {4.5, 0.258},   {5.563, 0.288}, {6.625, 0.277}, {8.625, 0.307}, {10.75, 0.33},  {12.75, 0.375},
}};
static_assert(STD_WALLS[13].wall == 0.288 && STD_WALLS[14].wall == 0.277);

// Rounding steps of the computed walls by unit code: 1/16 inch, and 1 mm for rounding system 2.
double rounding_step(int64_t unit_code, int64_t rounding_system) {
    const bool mm = rounding_system == 2;
    switch (unit_code) {
        case 1: return mm ? INCH_PER_MM : 0.0625;
        case 2: case 3: return mm ? 1.0 : 1.5875;
        case 4: return mm ? 0.001 : 0.0015875;
        default: return 0.0;
    }
}

// Standard pipe tables by the pipe standard.
void next_size_up(int64_t pipe_standard, int64_t unit_code, double d, double& od, int64_t& position) {
    if (pipe_standard <= 1) {
        MATCH_NOMINAL_PIPE_SIZE(3, unit_code, d, od, position);
    } else {
        MATCH_METRIC_PIPE_SIZE(3, unit_code, d, od, position);
    }
}

double lightest_wall(int64_t pipe_standard, int64_t mode, int64_t unit_code, int64_t material_class,
                     int64_t position, double required) {
    double w = 0.0;
    if (pipe_standard <= 1) {
        NPS_SCHEDULE_WALL(mode, unit_code, material_class, position, 0, required, w);
    } else {
        METRIC_PIPE_WALL(mode, unit_code, material_class, position, 0, required, w);
    }
    return w;
}

}  // namespace

double CYLINDER_WALL_OD_FORMULA(double P, double D, double S, double E, double c) {
    return P * 0.5 * D / (S * E + 0.4 * P) + c;
}

double CYLINDER_WALL_ID_FORMULA(double P, double D, double S, double E, double c) {
    return P * 0.5 * D / (S * E - 0.6 * P) + c;
}

void CYLINDER_WALL_FORMULA_SELECT(double inside_diameter, double outside_diameter, double P, double S, double E,
                                  int64_t design_code, double c, double& t) {
    if (design_code > 10) return;
    if (outside_diameter > 0.0) {
        t = CYLINDER_WALL_OD_FORMULA(P, outside_diameter, S, E, c);
    } else if (inside_diameter > 0.0) {
        t = CYLINDER_WALL_ID_FORMULA(P, inside_diameter, S, E, c);
    }
}

double STD_PIPE_WALL_THICKNESS(double diameter_in) {
    double wall = 0.0;
    for (const StdWallRow& r : STD_WALLS)
        if (diameter_in > r.exceeds) wall = r.wall;
    return wall;
}

double LEAST_PIPE_WALL(int64_t unit_code, int64_t material_class, int64_t pipe_kind, int64_t class_code,
                       double diameter) {
    const double per_unit = inches_per_unit(unit_code);
    if (per_unit == 0.0) return 0.0;
    const double d = diameter * per_unit;
    int64_t diameter_class = 1;
    for (double from : DIAMETER_CLASS_FROM)
        if (d >= from) ++diameter_class;
    const bool low_alloy = material_class <= 2;
    const bool standard = pipe_kind == 2;
    double wall = 0.0;
    if (class_code == 3 || class_code == 1 || class_code == 2) {
        const double standard_limit = class_code == 3 ? 29.5 : 23.5;
        const auto& table = class_code == 3 ? LEAST_WALL_CODE_3 : LEAST_WALL_CODE_1_2;
        if (standard && !low_alloy && d <= 8.626) {
            wall = 0.109;
        } else if (standard && low_alloy && d <= standard_limit) {
            wall = STD_PIPE_WALL_THICKNESS(d);
        } else if (low_alloy && diameter_class <= 2) {
            wall = STD_PIPE_WALL_THICKNESS(d);
        } else {
            wall = table[low_alloy ? 0 : 1][static_cast<std::size_t>(diameter_class - 1)];
        }
    }
    return wall / per_unit;
}

void MAXIMUM_PIPE_DIAMETER(Core& c, int64_t material, double& diameter) {
    constexpr double ROOM_K = 300.0;
    double cls = 0.0, kind = 9999.0;
    MATERIAL_PROPERTY(c, MATERIAL_CLASS, MATERIAL_UNITS_PURE_SI, material, ROOM_K, cls);
    if (material > 100) {
        MATERIAL_PROPERTY(c, MATERIAL_KIND, MATERIAL_UNITS_PURE_SI, material, ROOM_K, kind);
        kind = std::round(kind);
    }
    if (kind == 51.0 || kind == 101.0) {
        diameter = 0.0;
    } else {
        diameter = std::round(cls) <= 2.0 ? 0.60961 : 0.32386;
    }
}

void NOZZLE_HEADER_WALL_DESIGN(Core& c, int64_t unit_code, int64_t rounding_system, double given_diameter,
                               int64_t material, double pressure, double temperature, int64_t pipe_kind,
                               int64_t formula_code, int64_t pipe_standard, double corrosion,
                               int64_t inspection_class, double& largest_standard, int64_t diameter_kind,
                               int64_t& pipe_flag, double& outside_diameter, double& inside_diameter) {
    const bool outside_given = diameter_kind == 1;
    // A design without an answer keeps the given diameter on both sides: no wall, never a
    // negative, infinite or undefined one.
    auto no_wall = [&] {
        pipe_flag = PIPE_NO_WALL;
        outside_diameter = given_diameter;
        inside_diameter = given_diameter;
    };
    const double s = rounding_step(unit_code, rounding_system);
    double d_max_m = 0.0;
    MAXIMUM_PIPE_DIAMETER(c, material, d_max_m);
    // The largest standard pipe is found in metres; the design compares it in its own unit.
    const double per_unit = inches_per_unit(unit_code);
    const double d_max = per_unit > 0.0 ? d_max_m * INCH_PER_M / per_unit : 0.0;
    if (pipe_flag == PIPE_ASK_LARGEST) largest_standard = d_max;
    if (s == 0.0 || !std::isfinite(given_diameter) || !std::isfinite(pressure) || !std::isfinite(corrosion)) {
        no_wall();
        return;
    }

    double S = 0.0, class_value = 0.0;
    MATERIAL_PROPERTY(c, MATERIAL_ALLOWABLE_STRESS, unit_code, material, temperature, S);
    MATERIAL_PROPERTY(c, MATERIAL_CLASS, unit_code, material, temperature, class_value);
    // The walls compare the class only with small codes (2 and below is a low alloy); a class of
    // no whole number reaches them as the nearest bound, never through an undefined cast.
    const int64_t material_class = count_toward_zero(class_value);
    const double E = inspection_class <= 1 ? 0.7 : inspection_class == 2 ? 0.85 : 1.0;
    if (!(S > 0.0) || (!outside_given && !(S * E - 0.6 * pressure > 0.0))) {
        no_wall();
        return;
    }

    // Every call starts from no wall: a formula code above 10 leaves it at 0, never at the
    // previous call's wall.
    double t = 0.0;
    double d0 = 0.0, i0 = 0.0;
    if (outside_given) {
        CYLINDER_WALL_FORMULA_SELECT(0.0, given_diameter, pressure, S, E, formula_code, corrosion, t);
        d0 = given_diameter;
        i0 = d0 - 2.0 * t;
    } else {
        CYLINDER_WALL_FORMULA_SELECT(given_diameter, 0.0, pressure, S, E, formula_code, corrosion, t);
        i0 = given_diameter;
        d0 = i0 + 2.0 * t;
    }

    // Standard pipe: each pass takes a larger size, so the loop ends within the table's sizes.
    constexpr int SIZES = 32;
    for (int pass = 0; pass < SIZES && d0 <= d_max; ++pass) {
        pipe_flag = PIPE_STANDARD;
        int64_t position = 0;
        double d = 0.0;
        next_size_up(pipe_standard, unit_code, d0, d, position);
        outside_diameter = d;
        if (d == 0.0) break;  // above the table: the computed wall
        t = 0.0;
        CYLINDER_WALL_FORMULA_SELECT(0.0, d, pressure, S, 1.0, formula_code, corrosion, t);
        double w = lightest_wall(pipe_standard, 2, unit_code, material_class, position, t);
        if (w == 0.0) break;
        const double w_least = LEAST_PIPE_WALL(unit_code, material_class, 2, pipe_kind, d - 2.0 * w);
        // No allowed wall reaching the least wall in full: the computed wall, not a wall of 0.
        if (w_least > w) w = lightest_wall(pipe_standard, 3, unit_code, material_class, position, w_least);
        if (w == 0.0) break;
        const double i = d - 2.0 * w;
        inside_diameter = i;
        if ((outside_given ? d : i) >= given_diameter - 0.00001) return;
        d0 = d + 0.0001;
    }

    pipe_flag = PIPE_COMPUTED;
    if (outside_given) {
        // The diameter stays as it is when nothing was tried or it is the size just tried, else it
        // goes up to the fabrication step; a diameter short of the given one tries again above it.
        for (int pass = 0; pass < 3; ++pass) {
            if (outside_diameter != 0.0 && outside_diameter != d0) {
                outside_diameter = ROUND_TO_STEP(d0, 1, s);
            } else {
                outside_diameter = d0;
            }
            const double d = outside_diameter;
            t = 0.0;
            CYLINDER_WALL_FORMULA_SELECT(0.0, d, pressure, S, E, formula_code, corrosion, t);
            const double w_least = LEAST_PIPE_WALL(unit_code, material_class, 1, pipe_kind, d - 2.0 * t);
            const double w = ROUND_TO_STEP(std::max(t, w_least), 1, s);
            inside_diameter = d - 2.0 * w;
            if (d >= given_diameter - 0.00001) break;
            d0 = d + 0.0001;
        }
    } else {
        if (inside_diameter != 0.0 && inside_diameter != i0) {
            inside_diameter = ROUND_TO_STEP(i0, 1, s);
        } else {
            inside_diameter = i0;
        }
        const double i = inside_diameter;
        t = 0.0;
        CYLINDER_WALL_FORMULA_SELECT(i, 0.0, pressure, S, E, formula_code, corrosion, t);
        const double w_least = LEAST_PIPE_WALL(unit_code, material_class, 1, pipe_kind, i);
        const double w = ROUND_TO_STEP(std::max(t, w_least), 1, s);
        outside_diameter = i + 2.0 * w;
    }
}

}  // namespace wymo
