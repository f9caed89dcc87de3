#include "core/unitresults/fan_selection.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"
#include "core/base/whole_number.h"
#include "core/core.h"
#include "core/run/unit_words_blocks.h"
#include "data/code_words.h"

namespace wymo {

namespace {

// Conversions of the selection, kept as its tables were made.
constexpr double M_TO_IN = 39.37007874015748;
constexpr double M_TO_FT = 3.280839895013123;
constexpr double KG_M3_TO_LB_FT3 = 0.06242797372531442;
constexpr double KG_S_TO_LB_H = 7936.507936507936;
constexpr double PA_TO_IN_WG = 0.00401474213311279;
constexpr double CFM_PER_M3_S = 2118.88019724232;
constexpr double HP_PER_W = 0.001341021858656296;
constexpr double IN2_PER_M2 = 1549.9969;
constexpr double PI = 3.1415;  // the selection's own value of pi
constexpr double E = 2.718;    // and of e

// Lengths reach the selection in metres and are turned into inches, which leaves a whole inch a
// few 1e-15 short (10 ft gives 119.99999999999997 in). Comparisons at a whole inch and the count
// of whole fans along a tube allow for that much, so that a length of exactly so many inches
// counts as that many.
constexpr double INCH_SLACK = 1.0e-6;

constexpr int64_t INDUCED = 2;
constexpr int64_t NO_FANS = 3;

// Eight hubs and, per fan class, the fan diameters (in) and blade counts each hub serves.
struct Hub {
    int64_t diameter;
    int64_t least_fan[2], greatest_fan[2];
    int64_t least_blades[2], greatest_blades[2];
};
constexpr Hub FAN_BLADE_TABLES[8] = {
    {18, {36, 0}, {48, 0}, {2, 0}, {4, 0}},        {27, {48, 0}, {120, 0}, {3, 0}, {6, 0}},
    {33, {60, 60}, {144, 144}, {3, 3}, {7, 6}},    {40, {72, 72}, {168, 168}, {3, 3}, {8, 8}},
    {49, {96, 96}, {216, 216}, {3, 3}, {10, 8}},   {60, {108, 108}, {264, 264}, {3, 3}, {12, 12}},
    {73, {132, 132}, {288, 288}, {6, 6}, {15, 12}}, {90, {168, 168}, {336, 312}, {6, 6}, {18, 12}}};

// Diameter search: from the largest standard size that fits the bay width W, the first whose
// fan covers at least 40 % of the face it serves with at least the least fans per bay. With
// none, D and n are those of the last size tried.
void search_diameter(double BL, double W, int64_t least_fans, int64_t& D, int64_t& n) {
    for (int64_t k = FAN_DIAMETER_COUNT - 1; k >= 0; --k) {
        const int64_t d = FAN_DIAMETER_TABLE[k];
        if (static_cast<double>(d) > W) continue;
        D = d;
        const double fan_area = PI * static_cast<double>(d * d) * 0.25;
        n = count_toward_zero((BL + INCH_SLACK) / static_cast<double>(d));
        const double served = BL / static_cast<double>(n) * W;
        if (0.4 * served <= fan_area && n >= least_fans) return;
    }
}

// The first standard size, from the largest, within 3 in of the given diameter; 0 for none.
int64_t match_diameter(double Dg) {
    for (int64_t k = FAN_DIAMETER_COUNT - 1; k >= 0; --k) {
        const double d = static_cast<double>(FAN_DIAMETER_TABLE[k]);
        if (d - 3.0 - INCH_SLACK <= Dg && Dg <= d + 3.0 + INCH_SLACK) return FAN_DIAMETER_TABLE[k];
    }
    return 0;
}

}  // namespace

int64_t FAN_SELECTION(Core& c, const FanSelectionArgs& a) {
    int64_t& D = c.UNIT_RESULT_WORDS.FAN_SELECTION_DIAMETER;
    int64_t& n = c.UNIT_RESULT_WORDS.FAN_SELECTION_COUNT;

    const double BL = a.tube_length * M_TO_FT * 12.0;
    const double OD = a.tube_diameter * M_TO_IN;
    const double PT = a.pitch * M_TO_IN;
    const bool induced = a.draught == INDUCED;
    const double rho = (induced ? a.outlet_density : a.inlet_density) * KG_M3_TO_LB_FT3;
    const double rho_std = a.standard_density * KG_M3_TO_LB_FT3;
    const double flow = a.unit_air_flow * KG_S_TO_LB_H;
    const double Dg = a.diameter_in * M_TO_FT * 12.0;
    const double dp = a.static_pressure * PA_TO_IN_WG;
    const double side = a.side_allowance * M_TO_IN;

    const double bay_count = static_cast<double>(a.bays);
    const double Q = flow / (rho * bay_count * 60.0);  // ft3/min through one bay
    const double Qstd = Q * rho / rho_std;

    const double bundles = static_cast<double>(a.bundles_per_bay);
    const double tubes = static_cast<double>(a.tubes_per_row);
    const double bay_area = BL * PT * tubes * bundles;
    double W = PT * (bundles * tubes - 1.0) + (OD / 2.0 + 0.5) * 2.0 + side * (bundles + 1.0);
    if (BL < W) W = BL;

    if (a.mode == 1 && Dg <= 1.0e-5) {
        if (a.draught == NO_FANS) return IERFTL_DONE;
        if (W < 24.0 || W > 336.0) return IERFTL_STOP;
        search_diameter(BL, W, a.least_fans_per_bay, D, n);
    }
    if (Dg > 1.0e-5) {
        const int64_t matched = match_diameter(Dg);
        if (matched == 0) return IERFTL_STOP;
        D = matched;
    }

    if (a.given_fans_per_bay > 0) n = a.given_fans_per_bay;
    if (n < 1) n = 1;
    const double fans = static_cast<double>(n);
    const double q = Q / fans;

    const double Dd = static_cast<double>(D);
    a.diameter_out = Dd / 12.0 / M_TO_FT;
    a.fans_per_bay_out = n;
    if (a.mode == 1) return IERFTL_DONE;

    // Fan class codes 0 to 2 select the first row of the blade tables, 3 the second.
    const int64_t row = std::max<int64_t>(1, static_cast<int64_t>(static_cast<double>(a.fan_class) - 0.999)) - 1;
    const bool margins = a.margin_option == 1;
    const double tip_limit = a.tip_speed_code == 3 ? 16000.0 : 12000.0;  // ft/min
    const double Nmax = tip_limit * 12.0 / (PI * Dd);
    const double r = rho / 0.075;  // against standard air

    double best = 0.0;
    bool accepted = false;
    a.efficiency = 0.0;
    for (const Hub& hub : FAN_BLADE_TABLES) {
        if (Dd < static_cast<double>(hub.least_fan[row]) || Dd > static_cast<double>(hub.greatest_fan[row])) continue;
        const double h = static_cast<double>(hub.diameter);
        double hub_factor = 2.05 - Dd / (2.0 * h);
        if (hub_factor < 1.0 || Dd / h > 2.25) hub_factor = 1.0;

        const double v = 1.27 * q / (Dd * Dd - h * h) * 144.0;  // through the annulus, ft/min
        const double pv = 6.2e-8 * v * v * r;
        const double P = pv + dp;  // total pressure, in wg
        double clearance = 0.03 * Dd / 12.0;
        double pv_margin = 0.0;
        if (margins) {
            clearance = std::clamp(0.005 * Dd, 0.375, 0.75);
            const double vm = 1.1 * v;
            pv_margin = 6.2e-8 * vm * vm * r;
        }

        for (int64_t b = hub.least_blades[row]; b <= hub.greatest_blades[row]; ++b) {
            const double blade_term = 3.8e-8 * r * h * static_cast<double>(b);
            const double N = std::sqrt(hub_factor * P / blade_term);
            if (N > Nmax) continue;
            if (margins && std::sqrt(hub_factor * (pv_margin + 1.19 * dp) / blade_term) > Nmax) continue;

            const double x = v / ((h / 12.0) * N);
            const double eta0 = (0.028 * Dd / h + 0.8) * (1.0 - 1.4 * clearance / (Dd / 12.0));
            const double shape = x - 1.7 - 0.23 * Dd / h;
            const double eta = eta0 * std::pow(E, -0.16 * shape * shape);
            const double hp = P * q / (eta * 6356.0) * 1.05;
            const double tip = PI * Dd / 12.0 * N;  // ft/min
            const double PWL = 30.0 * std::log10(tip * 0.001) + 56.0 + 10.0 * std::log10(hp);
            const double SPL = 10.0 - 20.0 * std::log10(Dd / 12.0) + PWL - (induced ? 3.0 : 0.0);
            if (PWL > 120.0 || SPL > 120.0) continue;
            if (eta < best) continue;  // a later candidate wins a tie

            best = eta;
            accepted = true;
            a.efficiency = 100.0 * eta;
            a.hub_diameter = h / M_TO_IN;
            a.shaft_power = hp / HP_PER_W;
            a.flow_per_fan = Q / fans / CFM_PER_M3_S;
            a.standard_flow_per_fan = Qstd / fans / CFM_PER_M3_S;
            a.blades = b;
            a.blade_pitch_figure = x;
            a.tip_speed = tip / 60.0 / M_TO_FT;
            a.speed = N;
            a.sound_pressure = SPL;
            a.sound_power = PWL;
            a.unit_sound_power = PWL + 10.0 * std::log10(bay_count * fans);
            a.bundle_sound_pressure = a.unit_sound_power - 10.0 * std::log10(bay_area * bay_count / IN2_PER_M2);
        }
    }
    if (!accepted) {
        // Nothing of another case may stand as this case's fan: the values of the result reset.
        for (double* out : {&a.hub_diameter, &a.shaft_power, &a.flow_per_fan, &a.standard_flow_per_fan,
                            &a.blade_pitch_figure, &a.tip_speed, &a.speed, &a.sound_pressure, &a.sound_power,
                            &a.bundle_sound_pressure, &a.unit_sound_power})
            *out = MISSING_VALUE;
        a.blades = 0;
    }
    return IERFTL_DONE;
}

}  // namespace wymo
