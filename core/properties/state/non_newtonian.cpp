/*
 * Computes the apparent viscosity of a power-law liquid in a tube and finds a stream's power-law
 * parameters at a pressure and temperature. One parameter routine interpolates tabulated
 * consistency and flow index, the other derives them from each set's exponents and reference shear
 * rate. Both start from Newtonian defaults, pick one or two data sets by pressure and blend
 * linearly between two. Core is only read; results leave through the reference arguments.
 */
#include "core/properties/state/non_newtonian.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"
#include "core/base/numeric.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/state/phase_properties.h"

namespace wymo {

namespace {

constexpr int64_t DENSITY = 1, SPECIFIC_HEAT = 2, VISCOSITY = 3, CONDUCTIVITY = 4;
constexpr int64_t REQUEST_LIQUID_SETS = 4;  // the bracket of the liquid sets, taken as it is
constexpr int64_t MODE_SHAPE_PRESERVING_HELD = 11;
constexpr int64_t OPTION_NEWTONIAN = 0, OPTION_POWER_LAW = 1, OPTION_TWO_EXPONENTS = 2;

bool usable_viscosity(double mu) { return std::isfinite(mu) && mu > 0.0; }

bool valid_set(int64_t s) { return s >= 1 && s <= PACKAGE_DATA_SETS; }

// Column 1 holds the consistency and column 2 the flow index, both over the temperatures of the
// set's liquid table. The range flag is dropped, so a T outside the table goes unreported.
double table_value(const Core& c, int64_t s, int64_t column, double T) {
    const int64_t n = c.STREAM_SET_INDEX.SET_LIQUID_POINT_COUNT(s);
    double y = 0, slope = 0;
    int64_t flag = 0;
    INTERPOLATE_TABLE(1, n, c.DATA_SET_CURVES.SET_LIQUID_TABLE.at(1, 1, s),
                      c.SECOND_LIQUID_TABLES.SET_NON_NEWTONIAN_TABLE.at(1, column, s), {}, MODE_SHAPE_PRESERVING_HELD, T, y,
                      slope, flag);
    return y;
}

// Exponent and consistency of one set at temperature T.
void set_power_law(const Core& c, int64_t s, double T, double Y, double& Z, double& W) {
    const PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    const int64_t n = c.STREAM_SET_INDEX.SET_LIQUID_POINT_COUNT(s);
    const double Tlo = n >= 1 ? c.DATA_SET_CURVES.SET_LIQUID_TABLE(1, 1, s) : MISSING_VALUE;
    const double Thi = n >= 1 ? c.DATA_SET_CURVES.SET_LIQUID_TABLE(std::min<int64_t>(n, 24), 1, s) : MISSING_VALUE;
    // The second exponent applies only above both table ends, whichever is the hotter, and only
    // when they lie at least 0.1 apart.
    const bool second = x.SET_NON_NEWTONIAN(s) == OPTION_TWO_EXPONENTS && std::abs(Thi - Tlo) >= 0.1 && T > Tlo &&
                        T > Thi;
    W = x.SET_POWER_LAW_EXPONENTS(second ? 2 : 1, s);
    // Makes the power law return Y at the reference rate: Y = 0.1, rate 100 and W = 0.5 give Z =
    // 0.1 / 0.1 = 1, and 1 * 100^-0.5 is 0.1 again.
    Z = Y / std::pow(x.SET_SHEAR_RATE(s), W - 1.0);
}

}  // namespace

void NON_NEWTONIAN_VISCOSITY(double G, double D, double A, double n, LiquidPropertyVector& v, double& Re, double& Pr) {
    double mu = v(VISCOSITY);
    // At n = 1 the expression would reduce to A, since (A / 8) * 8 * 1 = A; near 1 the vector's
    // own viscosity is kept instead.
    if (std::abs(n - 1.0) >= 0.001) mu = (A / 8.0) * std::pow((6.0 * n + 2.0) / n, n) * std::pow(G / (v(DENSITY) * D), n - 1.0);
    // Tested before the vector is written, so a rejected value leaves it unchanged.
    if (!usable_viscosity(mu)) {
        Re = Pr = MISSING_VALUE;
        return;
    }
    v(VISCOSITY) = mu;
    Re = G * D / mu;
    Pr = mu * v(SPECIFIC_HEAT) / v(CONDUCTIVITY);
}

void STREAM_NON_NEWTONIAN_PARAMETERS(const Core& c, int64_t stream, double P, double T, double& consistency,
                                     double& flow_index) {
    consistency = 0.01;
    flow_index = 1.0;
    if (c.SECOND_LIQUID_TABLES.NEWTONIAN_STREAM(stream) == 1) return;
    int64_t phase = REQUEST_LIQUID_SETS, s1 = 0, s2 = 0, status = 0;
    BRACKET_PROPERTY_SETS(c, stream, P, phase, s1, s2, status);
    // A stream without sets comes back as set 0, which leaves the defaults standing.
    if (!valid_set(s1) || !valid_set(s2)) return;
    consistency = table_value(c, s1, 1, T);
    flow_index = table_value(c, s1, 2, T);
    if (s2 == s1) return;
    const double P1 = c.DATA_SET_CURVES.SET_PRESSURE(s1), P2 = c.DATA_SET_CURVES.SET_PRESSURE(s2);
    // The clamp holds the end set's values outside the bracket. Sets at 1e5 and 3e5 with P =
    // -2.5e5 give f = 0.75.
    const double f = std::clamp((std::abs(P) - P1) / (P2 - P1), 0.0, 1.0);
    consistency = (1.0 - f) * consistency + f * table_value(c, s2, 1, T);
    flow_index = (1.0 - f) * flow_index + f * table_value(c, s2, 2, T);
}

void STREAM_POWER_LAW_PARAMETERS(const Core& c, int64_t stream, double P, double T, double, double Y, double& Z,
                                 double& W) {
    const STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    const auto option = [&](int64_t s) { return c.PROPERTY_EXCHANGE_CONTROL.SET_NON_NEWTONIAN(s); };
    W = 1.0;
    Z = Y;
    int64_t s1 = ix.STREAM_FIRST_LIQUID_SET(stream), s2 = ix.STREAM_LAST_LIQUID_SET(stream);
    if (!valid_set(s1) || !valid_set(s2)) return;
    // A power-law set paired with a Newtonian one is used alone, so pressure no longer matters.
    if (option(s1) == OPTION_NEWTONIAN && option(s2) == OPTION_POWER_LAW) s1 = s2;
    if (option(s1) == OPTION_POWER_LAW && option(s2) == OPTION_NEWTONIAN) s2 = s1;
    if (option(s1) == OPTION_NEWTONIAN && option(s2) == OPTION_NEWTONIAN) return;

    const auto pressure = [&](int64_t s) { return c.DATA_SET_CURVES.SET_PRESSURE(s); };
    int64_t a = s1, b = s1;
    double Pq = P;
    if (s1 != s2) {
        // Variant 1 stays with the first set, also for P near zero; a negative P forces
        // interpolation in its magnitude.
        int64_t variant = 1;
        if (P > 0.001) {
            variant = ix.SET_PRESSURE_DEPENDENCE(s1);
        } else if (P <= -0.001) {
            Pq = std::abs(P);
            variant = 2;
        }
        if (variant != 1) {
            // The levels' pressures may rise or fall from s1 to s2.
            const bool rising = pressure(s2) >= pressure(s1);
            const auto beyond_first = [&] { return rising ? Pq <= pressure(s1) : Pq >= pressure(s1); };
            const auto beyond_last = [&] { return rising ? Pq >= pressure(s2) : Pq <= pressure(s2); };
            if (beyond_first()) {
                a = b = s1;
            } else if (beyond_last()) {
                a = b = s2;
            } else if (s2 == s1 + 1) {
                a = s1;
                b = s2;
            } else {
                b = s2;
                // Finds the first set at or past Pq. For pressures 1, 2, 4, 8 and Pq = 3 that is
                // the third, so a is the second and f = 0.5. Starting at s1 + 1 keeps a within the
                // range.
                for (int64_t s = s1 + 1; s <= s2; ++s)
                    if (rising ? pressure(s) >= Pq : pressure(s) <= Pq) {
                        b = s;
                        break;
                    }
                a = b - 1;
            }
        }
    }
    set_power_law(c, a, T, Y, Z, W);
    // Also keeps the division below from becoming 0 / 0.
    if (b == a) return;
    double Zb = 0, Wb = 0;
    set_power_law(c, b, T, Y, Zb, Wb);
    const double f = (Pq - pressure(a)) / (pressure(b) - pressure(a));
    // Z is blended on its own, not recomputed from the blended W.
    Z += f * (Zb - Z);
    W += f * (Wb - W);
}

}  // namespace wymo
