#include "core/properties/state/stream_record.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/base/numeric.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/state/component_services.h"
#include "core/properties/state/phase_properties.h"
#include "core/properties/state/set_interpolation.h"
#include "core/properties/state/stream_state.h"

namespace wymo {

namespace {

constexpr double M = MISSING_VALUE;

// Region limits of the quality: a quality of exactly 0.99999 counts as vapour, one of exactly
// 1e-5 as two-phase.
constexpr double LIQUID_BELOW_X = 1.0e-5;
constexpr double VAPOUR_ABOVE_X = 0.99999;
// The interpolated vapour density is held below this share of the liquid's.
constexpr double VAPOUR_DENSITY_LIMIT = 0.99;
// The temperature sensitivities are differences over this step below the state, K.
constexpr double SENSITIVITY_STEP_K = 1.0;
// Phase enthalpies closer than this (J/kg) give no enthalpy balance for kind 3.
constexpr double LEAST_LATENT_DIFFERENCE = 1.0;
// A superheated mixture reads its vapour's heat-capacity slope this far (K) below the dew point,
// and goes over to its own over this much superheat (K).
constexpr double BELOW_DEW_K = 1.0e-3;
constexpr double DEW_HAND_OVER_K = 1.0;

constexpr double FILL_PHASES = 24.0;
constexpr double FILL_STEP_VECTOR = 30.0;
constexpr double FILL_EXTENDED = 45.0;

// Link codes (STREAM_LINKS.STREAM_KIND_CODE): 1 takes the link temperature for a state with
// vapour, 1 to 3 the link factor as stream factor, 11 a factor on the phase fractions.
constexpr int64_t LINK_TEMPERATURE_CODE = 1;
constexpr int64_t LINK_FACTOR_LAST_CODE = 3;
constexpr int64_t LINK_FRACTIONS_CODE = 11;

constexpr int64_t ALL_FIVE[5] = {1, 1, 1, 1, 1};
constexpr int64_t DENSITY_AND_VISCOSITY[5] = {1, 0, 1, 0, 0};
constexpr int64_t DENSITY_ONLY[5] = {1, 0, 0, 0, 0};
constexpr int64_t CP_SLOPE_ONLY[5] = {0, 0, 0, 0, 1};

ArrayRef<const int64_t> flags(const int64_t (&f)[5]) { return ArrayRef<const int64_t>(f, 1, 5); }

// One phase look-up, linear, into five values that start at the marker.
int64_t look_up(Core& c, int64_t stream, int64_t phase, double T, double P, const int64_t (&wanted)[5],
                FArray<double, 5>& out, Holding<HeldViscosityLogs> logs) {
    out.fill(M);
    return STREAM_PROPERTY_LOOKUP(c, stream, 0, phase, T, P, flags(wanted), out.flat(), logs);
}

double relative_change(double at_step, double at_state) {
    return std::abs(2.0 * (at_step - at_state) / (at_step + at_state));
}

// A step's non-zero status replaces the record's; a zero one leaves an earlier failure standing.
void keep_failure(int64_t& status, int64_t step_status) {
    if (step_status != 0) status = step_status;
}

}  // namespace

int64_t STREAM_PROPERTY_RECORD(Core& c, int64_t stream, int64_t kind, int64_t flash_type, std::string_view /*text*/,
                               int64_t depth, ArrayRef<double> record, Holding<HeldViscosityLogs> logs) {
    if (kind < RECORD_EQUILIBRIUM || kind > RECORD_SATURATION_SIDE)
        throw CoreError("STREAM_PROPERTY_RECORD", "request kind " + std::to_string(kind) + " is not 0 to 4");
    const bool extended = kind == RECORD_EXTENDED || kind == RECORD_NON_EQUILIBRIUM;
    const int64_t needed = extended ? STREAM_RECORD_SLOTS : STEP_VECTOR_SLOTS;
    if (record.lo() != 1 || record.hi() < needed)
        throw CoreError("STREAM_PROPERTY_RECORD", "kind " + std::to_string(kind) + " fills " +
                                                      std::to_string(needed) + " slots, the record has " +
                                                      std::to_string(record.size()));
    auto& R = record;
    int64_t status = 0;
    const int64_t n = stream < 0 ? -stream : stream;
    if (n < 1 || n > PACKAGE_STREAMS)
        throw CoreError("STREAM_PROPERTY_RECORD", "stream " + std::to_string(stream) + " outside 1-20");

    if (flash_type != 0) {
        double dxdh = 0.0;
        int64_t region = 0;
        status = STREAM_FLASH_SOLVE(c, stream, 1, flash_type, R(SLOT_PRESSURE), R(SLOT_TEMPERATURE), R(SLOT_ENTHALPY),
                                    R(SLOT_QUALITY), R(SLOT_DTDH), dxdh, region);
        if (extended) R(SLOT_REGION) = static_cast<double>(region);
    }
    for (int64_t k = 1; k <= SLOT_FILL_MARK; ++k) R(k) = M;
    for (int64_t k = SLOT_DHDX; k <= STEP_VECTOR_SLOTS; ++k) R(k) = M;

    const STREAM_LINKS& links = c.STREAM_LINKS;
    const int64_t link = links.STREAM_KIND_CODE(n);
    if (link == LINK_TEMPERATURE_CODE && R(SLOT_QUALITY) > LIQUID_BELOW_X) R(SLOT_TEMPERATURE) = links.LINK_TEMPERATURE(n);
    const double P = R(SLOT_PRESSURE), T = R(SLOT_TEMPERATURE), x = R(SLOT_QUALITY);
    double TL = T, TV = T;

    if (kind == RECORD_EXTENDED) {
        R(SLOT_LIQUID_OFFSET) = R(SLOT_VAPOUR_OFFSET) = 0.0;
    } else if (kind == RECORD_NON_EQUILIBRIUM) {
        TL = T + R(SLOT_LIQUID_OFFSET);
        TV = TL + R(SLOT_VAPOUR_OFFSET);
    } else if (kind == RECORD_SATURATION_SIDE) {
        // The missing phase is taken at its boundary: a failed flash leaves it at T.
        double Tb = 0.0, hb = 0.0, xb = 0.0, slope = 0.0;
        if (x > VAPOUR_ABOVE_X && STREAM_FLASH(c, n, 1, FLASH_DEW, P, Tb, hb, xb, slope) == 0) TL = Tb;
        if (x < LIQUID_BELOW_X && STREAM_FLASH(c, n, 1, FLASH_BUBBLE, P, Tb, hb, xb, slope) == 0) TV = Tb;
    }

    // Vapour first: without vapour data it answers with the liquid's values, which then stand
    // for both phases.
    FArray<double, 5> v{}, l{};
    const int64_t vapour_status = look_up(c, n, PHASE_VAPOUR, TV, P, ALL_FIVE, v, logs);
    for (int64_t k = 1; k <= 4; ++k) R(SLOT_VAPOUR_DENSITY + k - 1) = v(k);
    const double vapour_cp_slope = v(5);
    if (vapour_status > 0) {
        for (int64_t k = 1; k <= 4; ++k) R(k) = v(k);
        R(SLOT_SURFACE_TENSION) = vapour_cp_slope;
    } else {
        // A stream without liquid data answers the liquid's look-up from its vapour data: at the
        // vapour's own temperature, the look-up above.
        l.fill(M);
        const int64_t liquid_status =
            TL == TV ? liquid_look_up_after_vapour(c, n, 0, TL, P, flags(ALL_FIVE), l.flat(), logs, v)
                     : look_up(c, n, PHASE_LIQUID, TL, P, ALL_FIVE, l, logs);
        for (int64_t k = 1; k <= 5; ++k) R(k) = l(k);
        if (liquid_status == LOOKUP_GIVEN)
            R(SLOT_VAPOUR_DENSITY) = std::min(R(SLOT_VAPOUR_DENSITY), VAPOUR_DENSITY_LIMIT * R(SLOT_LIQUID_DENSITY));
    }
    R(SLOT_FILL_MARK) = FILL_PHASES;
    if (depth == DEPTH_PHASES) return status;

    if (x < VAPOUR_ABOVE_X) {
        look_up(c, n, PHASE_LIQUID, TL - SENSITIVITY_STEP_K, P, DENSITY_AND_VISCOSITY, l, logs);
        R(SLOT_LIQUID_DENSITY_CHANGE) = relative_change(l(1), R(SLOT_LIQUID_DENSITY));
        R(SLOT_LIQUID_VISCOSITY_SLOPE) = std::log(R(SLOT_LIQUID_VISCOSITY) / l(3));
    }
    if (x > LIQUID_BELOW_X) {
        look_up(c, n, PHASE_VAPOUR, TV - SENSITIVITY_STEP_K, P, DENSITY_ONLY, v, logs);
        R(SLOT_VAPOUR_DENSITY_CHANGE) = relative_change(v(1), R(SLOT_VAPOUR_DENSITY));
    }
    if (depth == DEPTH_SENSITIVITIES) return status;

    keep_failure(status, INTERPOLATE_SET_BOUNDARIES(c, n, P, T, R));

    R(SLOT_VAPOUR_CP_PER_QUALITY) = M;
    if (STREAM_PHASE_INDICATOR(c, n) == 2) {
        // At the dew point the term reads the saturated vapour's slope, as a state just below it
        // does, and goes over to the superheated vapour's own across the first kelvin above it:
        // the terms the two give differ in size and sign (7,400 and -890 J/(kg K) for carbon
        // dioxide with 5 % methane near its critical pressure), and the mass-transfer correction
        // that reads the term stepped with them, so that a node at the dew point swung from sweep to sweep. The
        // dT/dh and dh/dx it is formed with are the dew point's on both sides.
        double cp_slope = vapour_cp_slope;
        const double dew = R(SLOT_DEW_TEMPERATURE);
        if (x > VAPOUR_ABOVE_X && is_given(dew) && TV > dew && TV < dew + DEW_HAND_OVER_K) {
            // A look-up that fails there leaves the state's own slope: a missing value blended in
            // would be a wrong number, not a softer one.
            if (look_up(c, n, PHASE_VAPOUR, dew - BELOW_DEW_K, P, CP_SLOPE_ONLY, v, logs) == 0 && is_given(v(5)))
                cp_slope = v(5) + smootherstep((TV - dew) / DEW_HAND_OVER_K) * (cp_slope - v(5));
        }
        R(SLOT_VAPOUR_CP_PER_QUALITY) = cp_slope * R(SLOT_DTDH) * R(SLOT_DHDX);
    }
    R(SLOT_FILL_MARK) = FILL_STEP_VECTOR;
    R(SLOT_STREAM_TYPE) = static_cast<double>(STREAM_TYPE_CODE(c, n));
    const bool factor_link = link >= 1 && link <= LINK_FACTOR_LAST_CODE;
    R(SLOT_STREAM_FACTOR) = factor_link ? links.LINK_RECORD_VALUES(1, n) : 1.0;
    if (!extended) return status;

    R(SLOT_FILL_MARK) = FILL_EXTENDED;
    for (int64_t k = SLOT_LIQUID_FRACTION; k <= STREAM_RECORD_SLOTS; ++k) R(k) = 0.0;
    double hL = R(SLOT_LIQUID_ENTHALPY), hV = R(SLOT_VAPOUR_ENTHALPY);
    keep_failure(status, INTERPOLATE_SET_CURVE_VALUES(c, n, 1, FLASH_GIVEN_T, P, TL, TV, hL, hV));
    R(SLOT_LIQUID_ENTHALPY) = hL;
    R(SLOT_VAPOUR_ENTHALPY) = hV;

    if (kind == RECORD_NON_EQUILIBRIUM) {
        // The vapour share that the enthalpy balance of the two phases gives.
        double q = x;
        if (std::abs(hV - hL) > LEAST_LATENT_DIFFERENCE) q = (R(SLOT_ENTHALPY) - hL) / (hV - hL);
        q = std::clamp(q, 0.0, 1.0);
        R(SLOT_VAPOUR_FRACTION) = q;
        R(SLOT_LIQUID_FRACTION) = 1.0 - q;
    } else {
        R(SLOT_LIQUID_FRACTION) = 1.0 - x;
        R(SLOT_VAPOUR_FRACTION) = x;
    }
    if (link == LINK_FRACTIONS_CODE) {
        const double F = links.LINK_RECORD_VALUES(1, n);
        R(SLOT_LIQUID_FRACTION) = F - 2.0 + x;
        R(SLOT_VAPOUR_FRACTION) = x;
        R(SLOT_STREAM_FACTOR) = R(SLOT_LIQUID_FRACTION) + R(SLOT_VAPOUR_FRACTION);
        R(SLOT_QUALITY) = R(SLOT_STREAM_FACTOR) != 0.0 ? std::clamp(x / R(SLOT_STREAM_FACTOR), 0.0, 1.0) : 0.0;
    }

    double ratio = M;
    FArray<double, SET_POINT_VALUES> V{};
    INTERPOLATE_SET_POINT_VALUES(c, n, 1, T, P, ratio, V.flat());
    R(SLOT_LIQUID_MOL_WEIGHT) = V(1);
    R(SLOT_VAPOUR_MOL_WEIGHT) = V(2);
    R(SLOT_CONDENSABLE_FRACTION) = V(6);
    R(SLOT_CONDENSABLE_SLOPE) = V(16);
    R(SLOT_CONDENSING_MOL_WEIGHT) = V(4);
    R(SLOT_DIFFUSION_COEFFICIENT) = V(7);
    R(SLOT_MASS_TRANSFER_RATIO) = ratio;

    R(SLOT_LINK_CODE) = static_cast<double>(link);
    R(SLOT_HOMOGENEOUS_DENSITY) = 1.0 / (x / R(SLOT_VAPOUR_DENSITY) + (1.0 - x) / R(SLOT_LIQUID_DENSITY));
    return status;
}

}  // namespace wymo
