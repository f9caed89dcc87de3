/*
 * Works out the weight, working hours and material cost of a box made of plates and of a single
 * drilled plate. Each estimate first looks up the material's price, density and class, and returns
 * zeros when that fails. Weight and cost then follow from the dimensions, hours from seam lengths
 * and hole work. Hole work takes its feed from a table chosen by class, operation, diameter and
 * the stored machining speed, so the core's standard cost data must be loaded beforehand. Hours
 * are returned unpriced.
 */
#include "core/unitresults/cost_elements.h"

#include <algorithm>

#include "core/base/whole_number.h"
#include "core/core.h"
#include "core/materials/material_blocks.h"
#include "core/materials/material_names.h"
#include "core/materials/material_property.h"

namespace wymo {

// Indexed by operation, then by class less 1. Each row holds a speed break and four straight
// lines, slope and intercept over the hole diameter: two for diameters up to 1, then two for
// larger ones, each pair ordered slow, fast. The all-zero rows give a feed of 0, which
// drilling_hours turns into no drilling time.
const FeedLines HOLE_FEED_TABLES[2][FEED_CLASSES] = {
    {
        {160, {{0.0172, 0.003}, {0.0093, -0.0007}, {0.005, 0.0148}, {0.012, -0.0037}}},
        {140, {{0.0136, 0.003}, {0.008, 0}, {0.004, 0.012}, {0.012, -0.0037}}},
        {93, {{0.0092, 0.003}, {0.008, 0}, {0.004, 0.008}, {0.007, 0.0005}}},
        {108, {{0.008, 0.002}, {0.008, 0.002}, {0.004, 0.006}, {0.004, 0.006}}},
        {133, {{0.008, 0.002}, {0.008, 0}, {0.004, 0.006}, {0.008, -0.002}}},
        {168, {{0.0128, 0.003}, {0.0128, 0.003}, {0.004, 0.012}, {0.004, 0.012}}},
        {68, {{0.008, 0}, {0.008, 0}, {0.004, 0.004}, {0.004, 0.004}}},
        {133, {{0.01, 0.002}, {0.01, 0.002}, {0.006, 0.006}, {0.006, 0.006}}},
        {68, {{0.008, 0}, {0.008, 0}, {0.004, 0.004}, {0.004, 0.004}}},
        {235, {{0.0128, 0.003}, {0.0128, 0.003}, {0.004, 0.012}, {0.004, 0.012}}},
        {0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    },
    {
        {210, {{0.0106, 0.0045}, {0.0114, 0.005}, {0.009, 0.0062}, {0.007, 0.0092}}},
        {180, {{0.0103, 0.004}, {0.0131, 0.005}, {0.008, 0.006}, {0.007, 0.0112}}},
        {133, {{0.0091, 0.003}, {0.0103, 0.006}, {0.006, 0.006}, {0.007, 0.0092}}},
        {115, {{0.0077, 0.0035}, {0.0089, 0.0035}, {0.005, 0.0062}, {0.004, 0.0083}}},
        {247, {{0.0103, 0.006}, {0.0103, 0.006}, {0.006, 0.0103}, {0.006, 0.0103}}},
        {233, {{0.0089, 0.0045}, {0.0063, 0.006}, {0.007, 0.0062}, {0.008, 0.0033}}},
        {45, {{0.0051, 0.005}, {0.0051, 0.005}, {0.004, 0.006}, {0.004, 0.006}}},
        {115, {{0.0131, 0.005}, {0.012, 0.004}, {0.007, 0.0112}, {0.009, 0.0068}}},
        {45, {{0.0051, 0.005}, {0.0051, 0.005}, {0.004, 0.006}, {0.004, 0.006}}},
        {295, {{0.0117, 0.0035}, {0.0117, 0.0035}, {0.005, 0.0102}, {0.005, 0.0102}}},
        {0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    },
};

namespace {

// Divides seam and drilling times, so 0.5 doubles them; handling time and the length-based hours
// are not divided by it.
constexpr double SHOP_EFFICIENCY = 0.5;
constexpr double FIRST_SEAMS_RATE = 2;   // in/min
constexpr double SECOND_SEAMS_RATE = 1;  // in/min
constexpr int64_t PLATE_FORM = 6;
constexpr int64_t PLUG_HEADER = 3;

// Material of an element: price, density (lb/in3) and class; false when there is no material or
// no positive price even for index 1 (the element then weighs and costs nothing).
bool element_material(Core& c, int64_t material, int64_t standard, double& price, double& density, int64_t& cls) {
    if (material <= 0) return false;
    int64_t code = 0;
    MATERIAL_STANDARD_CODE(c, standard, material, PLATE_FORM, 0.0, code);
    MATERIAL_PROPERTY(c, MATERIAL_PRICE, MATERIAL_UNITS_PURE_SI, code, 0.0, price);
    MATERIAL_PROPERTY(c, MATERIAL_DENSITY, MATERIAL_UNITS_US, code, 0.0, density);
    if (price <= 0) {
        // The price of material index 1; the density of the material asked for stays.
        MATERIAL_STANDARD_CODE(c, standard, 1, PLATE_FORM, 0.0, code);
        MATERIAL_PROPERTY(c, MATERIAL_PRICE, MATERIAL_UNITS_PURE_SI, 1, 0.0, price);
        if (price <= 0) return false;
    }
    double class_value = 0;
    // After the price fallback, code belongs to material index 1, so the class and hence the feeds
    // are index 1's, while the density is still that of the material asked for.
    MATERIAL_PROPERTY(c, MATERIAL_CLASS, MATERIAL_UNITS_US, code, 0.0, class_value);
    // Only the feed classes are read (PIECEWISE_COST_RATE clamps to them); a damaged record's
    // class of no number reads as the first.
    cls = clamped_whole(class_value, 1, FEED_CLASSES, 1);
    return true;
}

// Machining time (h) of N holes through thickness t at feed rate f; none when there is no feed.
double drilling_hours(int64_t N, double t, double f) {
    // Written as a negation so that a NaN feed is caught along with a zero or negative one;
    // dividing by it would spoil the total hours.
    if (!(f > 0)) return 0;
    return static_cast<double>(N) * t / (f * 60) / SHOP_EFFICIENCY;
}

// The three hole times B, E and F of N holes of diameter d through thickness t over length L.
void hole_hours(Core& c, int64_t cls, int64_t N, double d, double t, double L, double& B, double& E, double& F) {
    const STANDARD_COST_DATA& data = c.STANDARD_COST_DATA;
    double f1 = 0, f2 = 0, r1 = 0, r2 = 0;
    PIECEWISE_COST_RATE(cls, data.machining, d, f1, f2, r1, r2);
    // The handling minutes per hole (labour word 33) go into B alone, and remain even when the
    // feed is 0.
    B = drilling_hours(N, t, f1) + static_cast<double>(N) * data.labour(33) / 60;
    E = drilling_hours(N, t, f2);
    // One hour per 12 in of length and never under one: 90 in gives 7.5, 6 in gives 1. It does not
    // depend on N.
    F = std::max(L / 12, 1.0);
}

}  // namespace

// For each operation, r is the feed read off the table line and f the feed rate, r times the turns
// per minute that speed v gives at diameter d. The diameter divides, so it must be above zero.
void PIECEWISE_COST_RATE(int64_t c_class, const FArray<float, 2000>& machining, double d, double& f1, double& f2,
                         double& r1, double& r2) {
    const int64_t cls = std::clamp<int64_t>(c_class, 1, FEED_CLASSES);
    double* f[2] = {&f1, &f2};
    double* r[2] = {&r1, &r2};
    for (int64_t k = 1; k <= 2; ++k) {
        const FeedLines& lines = HOLE_FEED_TABLES[k - 1][cls - 1];
        const double v = machining(20 * k + cls);
        // Class 1, first operation, d = 0.75, v = 2400: the limit is 12 x 160 = 1920, so column 1
        // applies, r = 0.0093 x 0.75 - 0.0007 = 0.006275 and f is about 6.39. A diameter of
        // exactly 1 or a speed exactly at the limit stays in the lower column.
        const int64_t column = (d > 1 ? 2 : 0) + (v > 12 * lines.speed_break ? 1 : 0);
        *r[k - 1] = lines.line[column][0] * d + lines.line[column][1];
        *f[k - 1] = v / (d * 3.1416) * *r[k - 1];
    }
}

void BOX_ELEMENT_COST(Core& c, int64_t header_type, int64_t material, int64_t standard, double L, double D,
                      double W, double t, double tp, int64_t N, double d, double& weight, double& hours,
                      double& material_cost) {
    weight = hours = material_cost = 0;
    double price = 0, rho = 0;
    int64_t cls = 0;
    if (!element_material(c, material, standard, price, rho, cls)) return;
    // Four walls of thickness t plus one L by W face of thickness tp; dimensions are in inches to
    // match the density.
    weight = 2 * (L + W) * D * t * rho + L * W * tp * rho;
    material_cost = weight * price * (1 + c.STANDARD_COST_DATA.labour(36) / 100);
    const double S1 = 4 * (L + D) + 4 * (W + D) + 2 * (W + L);
    const double S2 = 4 * D + 4 * (L + W);
    const double T1 = S1 / (FIRST_SEAMS_RATE * 60) / SHOP_EFFICIENCY;
    const double T2 = S2 / (SECOND_SEAMS_RATE * 60) / SHOP_EFFICIENCY;
    double T3 = 0;
    if (header_type == PLUG_HEADER) {
        double B = 0, E = 0, F = 0;
        hole_hours(c, cls, N, d, tp, L, B, E, F);
        // B counts four times in all, handling time included.
        T3 = B + E + F + 3 * B;
    }
    hours = T1 + T2 + T3;
}

// The whole perimeter is charged at both seam rates: L = 50 and W = 10 give 120 in, so 2 h + 4 h.
// Hole times are added for every plate, so even N = 0 carries the length-based hours.
void PLATE_ELEMENT_COST(Core& c, int64_t material, int64_t standard, double L, double W, double t, int64_t N,
                        double d, double& weight, double& hours, double& material_cost) {
    weight = hours = material_cost = 0;
    double price = 0, rho = 0;
    int64_t cls = 0;
    if (!element_material(c, material, standard, price, rho, cls)) return;
    weight = L * W * t * rho;
    material_cost = weight * price * (1 + c.STANDARD_COST_DATA.labour(36) / 100);
    const double S = 2 * (L + W);
    double B = 0, E = 0, F = 0;
    hole_hours(c, cls, N, d, t, L, B, E, F);
    hours = S / (FIRST_SEAMS_RATE * 60) / SHOP_EFFICIENCY + S / (SECOND_SEAMS_RATE * 60) / SHOP_EFFICIENCY + B + E + F;
}

}  // namespace wymo
