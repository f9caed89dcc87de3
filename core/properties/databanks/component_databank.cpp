#include "core/properties/databanks/component_databank.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/databanks/nel40_interface.h"
#include "core/properties/records/property_messages.h"
#include "data/component_codes.h"

namespace wymo {

namespace {

constexpr int64_t P33_NO_DATA = 33;   // error: no data; warning: well above the critical point
constexpr int64_t P34_POINT_DATA = 34;
constexpr std::string_view DATABANK_NAME = "NEL40";

// Twelve points span eleven equal steps.
constexpr int64_t FETCH_POINTS = PACKAGE_COMPONENT_POINTS;
constexpr double FETCH_STEPS = FETCH_POINTS - 1;
// The wanted range is widened by this much above its upper end, and a liquid range narrower than
// the minimum span is widened to it, within the saturation line's bounds.
constexpr double UPPER_MARGIN = 11.0;
constexpr double LIQUID_MIN_SPAN = 50.0;
// The ideal gas is tabulated between these bounds at most.
constexpr double GAS_HIGHEST_T = 1473.0;
constexpr double GAS_HIGHEST_START = 473.0;
// Ranges starting above this are moved to a whole degree Celsius with a whole-kelvin step.
constexpr double WHOLE_DEGREES_FROM = 50.0;

// The nearest whole number, halves away from zero.
double nearest_whole(double x) { return std::round(x); }

// Moves the start to a whole degree Celsius (the nearest kelvin + 0.15) and makes a step above
// 1.01 K whole, as the tables have always been laid out.
void whole_degree_start(double& lo, double& step, double hi) {
    lo = nearest_whole(lo) + 0.15;
    step = (hi - lo) / FETCH_STEPS;
    if (step > 1.01) step = nearest_whole(step);
}

void fetch_message(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t kind, int64_t j, int64_t code, double R1,
                   PACKAGE_STATUS& status) {
    const int64_t IV[] = {j};
    PROPERTY_MESSAGE(c, context, kind, P33_NO_DATA, code, R1, DATABANK_NAME, 0, IV, {}, status);
}

}  // namespace

void LOOKUP_COMPONENT_CODE(int64_t data_source, const FixedText<PROPERTY_NAME_LENGTH>& name, int64_t& result) {
    result = 0;
    if (data_source != SOURCE_NEL40 && data_source != SOURCE_PPDS && data_source != SOURCE_PPDS_VLE &&
        data_source != SOURCE_DIPPR)
        return;
    int64_t first = 0;
    for (int64_t col = 1; col < PROPERTY_NAME_LENGTH && first == 0; ++col)
        if (name(static_cast<std::size_t>(col)) != ' ') first = col;
    if (first == 0) return;

    char key[COMPONENT_KEY_LENGTH];
    for (int64_t k = 0; k < COMPONENT_KEY_LENGTH; ++k) {
        const int64_t col = first + k;
        key[k] = col <= PROPERTY_NAME_LENGTH ? name(static_cast<std::size_t>(col)) : ' ';
    }
    const std::string_view wanted(key, COMPONENT_KEY_LENGTH);
    int64_t e = 0;
    for (int64_t i = 1; i <= COMPONENT_CODE_KEYS && e == 0; ++i)
        if (COMPONENT_CODE_TABLE(i) == wanted) e = i;
    if (e == 0) return;

    if (e <= DATABANK_COMPONENTS) result = e;
    else if (e <= 2 * DATABANK_COMPONENTS) result = e - DATABANK_COMPONENTS;
    else if (e <= LAST_FURTHER_KEY) result = FURTHER_KEY_COMPONENTS(e - FIRST_FURTHER_KEY + 1);
    else result = 0;  // "PETRO": no component of the tables

    if (data_source == SOURCE_PPDS || data_source == SOURCE_PPDS_VLE) result = PPDS_NUMBERS(result);
    else if (data_source == SOURCE_DIPPR && result != 0) result = DIPPR_NUMBERS(result);
    // Only the PPDS source knows a petroleum fraction.
    if (data_source != SOURCE_PPDS && result == NO_OUTSIDE_NUMBER) result = 0;
}

void FILL_BINARY_PAIR_COEFFICIENTS(int64_t first, int64_t last, const FArray<int64_t, PACKAGE_COMPONENTS>& codes,
                                   const FArray<int64_t, PACKAGE_COMPONENTS>& sources,
                                   FArray<double, PACKAGE_COMPONENTS, PACKAGE_COMPONENTS>& K) {
    for (int64_t i = first; i <= last; ++i) {
        if (sources(i) != SOURCE_NEL40) continue;
        for (int64_t j = i + 1; j <= last; ++j) {
            if (sources(j) != SOURCE_NEL40) continue;
            const int64_t key = 100 * std::min(codes(i), codes(j)) + std::max(codes(i), codes(j));
            for (const BinaryPair& pair : BINARY_PAIR_TABLE) {
                if (pair.key != key) continue;
                K(i, j) = pair.k;
                K(j, i) = pair.k;
                break;
            }
        }
    }
}

void FETCH_NEL40_COMPONENT(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t j, int64_t code, double T1, double T2,
                           PACKAGE_STATUS& status) {
    STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    PROPERTY_PACKAGE_CONTROL& counts = c.PROPERTY_PACKAGE_CONTROL;
    COMPONENT_DATA_POINTS& points = c.COMPONENT_DATA_POINTS;
    PROPERTY_NAME_STORE& names = c.PROPERTY_NAME_STORE;

    Nel40Areas a;
    a.pressure = MISSING_VALUE;  // nothing here is asked at a pressure
    a.work_cell = MISSING_VALUE;
    a.component_codes(1) = code;
    a.composition(1) = 1.0;
    int64_t e = 0;
    call_nel40(c, NEL40_CONSTANTS_OF_COMPONENT, MISSING_VALUE, 1, a, e);

    names.COMPONENT_BANK_NAME(j) = a.names(1);
    if (names.COMPONENT_NAME(j).blank()) names.COMPONENT_NAME(j) = a.names(1);
    const Nel40Constants& k = a.constants;
    d.COMPONENT_MOL_WEIGHT(j) = k(1);
    d.COMPONENT_CRITICAL_T(j) = k(2);
    d.COMPONENT_CRITICAL_P(j) = k(3);
    // The critical molar volume, m3/kmol; a density not delivered, or not above 0, gives none.
    d.COMPONENT_CRITICAL_DENSITY(j) =
        IS_GIVEN(k(1)) && IS_GIVEN(k(4)) && k(4) > 0.0 ? k(1) / k(4) : MISSING_VALUE;
    d.COMPONENT_ACENTRIC_FACTOR(j) = k(5);
    d.COMPONENT_VP_LOW_T(j) = k(6);
    d.COMPONENT_VP_LOW_LN_P(j) = k(8) > 1.0 ? std::log(k(8)) : 0.0;

    // Without constants there is nothing to tabulate from: a databank that is not there is
    // reported as one without data for the code.
    if (e == NEL40_NO_DATA || e == NEL40_NOT_AVAILABLE) {
        fetch_message(c, context, PROPERTY_ERROR, j, code, 0.0, status);
        status.last_result = 2;
        return;
    }

    const double Tc = d.COMPONENT_CRITICAL_T(j);
    const double Tmin = d.COMPONENT_VP_LOW_T(j) + 0.1;
    const int64_t phase = d.COMPONENT_PHASE_CODE(j);
    if (phase != 1) {
        double lo = std::min(T1, T2);
        double hi = std::max(T1, T2) + UPPER_MARGIN;
        if (lo > 1.5 * Tc) fetch_message(c, context, PROPERTY_WARNING, j, code, Tc, status);
        // The saturation line ends short of the critical point.
        const double Tmax = 0.989 * Tc;
        if (lo > Tmax || hi < Tmin) {
            lo = Tmin;
            hi = Tmax;
        } else {
            lo = std::max(lo, Tmin);
            hi = std::min(hi, Tmax);
            const double D = LIQUID_MIN_SPAN - (hi - lo);
            if (D > 0.0) {
                lo = std::max(Tmin, lo - D / 2.0);
                hi = std::min(Tmax, hi + D / 2.0);
            }
        }
        if (lo > WHOLE_DEGREES_FROM) {
            double step = 0.0;
            whole_degree_start(lo, step, hi);
            hi = std::min(Tmax, lo + FETCH_STEPS * step);
            lo = std::max(Tmin, lo);
        }
        const double step = (hi - lo) / FETCH_STEPS;
        int64_t series = 0;
        double T = lo;
        for (int64_t i = 1; i <= FETCH_POINTS; ++i) {
            if (i > 1) T += step;
            call_nel40(c, NEL40_SATURATION_AT_T, T, 1, a, e);
            if (e > 0)
                report_databank_point(c, context, P34_POINT_DATA, code, j, POINT_SATURATION_LINE, T, a.liquid_codes,
                                      a.gas_codes, e, series, status);
            const double row[9] = {T, a.liquid(1), a.liquid(2), a.liquid(5), a.liquid(6),
                                   a.liquid(7), a.liquid(10), a.liquid(8), a.gas(3)};
            for (int64_t r = 1; r <= 9; ++r) points.COMPONENT_LIQUID_POINTS(i, r, j) = row[r - 1];
        }
        counts.COMPONENT_LIQUID_POINT_COUNT(j) = FETCH_POINTS;
        counts.COMPONENT_POINTS_FROM_BANK(j) = 1;
    }
    if (phase == 1) {
        counts.COMPONENT_LIQUID_POINT_COUNT(j) = 0;
        counts.COMPONENT_POINTS_FROM_BANK(j) = 0;
    } else if (phase == 0) {
        counts.COMPONENT_GAS_POINT_COUNT(j) = 0;
        return;
    }

    double lo = std::min(T1, T2);
    const double span = std::max(T1, T2) + UPPER_MARGIN - lo;
    lo = std::max(lo, Tmin);
    const double hi = std::min(lo + span, GAS_HIGHEST_T);
    lo = std::min(lo, GAS_HIGHEST_START);
    double step = 0.0;
    if (lo > WHOLE_DEGREES_FROM) {
        // The upper end is not held again once the step is whole, so the last points may pass it.
        whole_degree_start(lo, step, hi);
        lo = std::max(Tmin, lo);
    } else {
        step = (hi - lo) / FETCH_STEPS;
    }
    int64_t series = 0;
    double T = lo;
    for (int64_t i = 1; i <= FETCH_POINTS; ++i) {
        if (i > 1) T += step;
        call_nel40(c, NEL40_IDEAL_GAS, T, 1, a, e);
        if (e > 0)
            report_databank_point(c, context, P34_POINT_DATA, code, j, POINT_IDEAL_GAS, T, a.liquid_codes,
                                  a.gas_codes, e, series, status);
        const double row[5] = {T, a.gas(3), a.gas(2), a.gas(5), a.gas(6)};
        for (int64_t r = 1; r <= 5; ++r) points.COMPONENT_GAS_POINTS(i, r, j) = row[r - 1];
    }
    counts.COMPONENT_GAS_POINT_COUNT(j) = FETCH_POINTS;
}

}  // namespace wymo
