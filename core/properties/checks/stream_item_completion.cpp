/*
 * Range-checks the component data and the data sets of the property intake. Components come first:
 * missing point values are carried forward, then scalars and tables are checked in place. Each
 * data set is then copied without repeated points into a work table, its own liquid and vapour
 * tables are emptied, and the item check refills them from that copy. Both passes share one
 * status, whose running error count decides whether a component is printed and how a set is
 * reported. Within a set the order matters: source and second-liquid substitution, merging, item
 * check, reports, and then the scaling of enthalpies by flow.
 */
#include "core/properties/checks/stream_item_completion.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/core.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/mode2_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/package_setup_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/checks/stream_item_checks.h"
#include "core/properties/records/property_messages.h"
#include "core/properties/records/property_range_check.h"
#include "core/properties/reports/component_report.h"
#include "core/properties/reports/property_echo.h"
#include "core/properties/reports/property_report.h"
#include "core/run/run_blocks.h"
#include "core/run/unit_factors.h"

namespace wymo {

namespace {

constexpr int64_t SOURCE_CARDS_BANK_ONLY = 6;
// Lies below 3, so the source test in COMPLETE_STREAM_ITEMS has to exclude it explicitly.
constexpr int64_t SOURCE_BANK_NOT_FOUND = -2;
constexpr int64_t KIND_SPECIFIC_ENTHALPY = 9;
// The REQUEST_ constants are positions in the setup request, not values to compare against.
constexpr int64_t REQUEST_REPORT_KIND = 4;
constexpr int64_t REQUEST_REPORT_FORM = 10;
constexpr int64_t REQUEST_DIFFUSION = 15;

// Two nested ranges in ascending order, the outer one permitted and the inner one expected. The
// brace lists below fill the members by position, so their order must not change.
struct Limits {
    double permitted_min, expected_min, expected_max, permitted_max;
};

// One row of a component table check: position, unit kind, the limits.
struct PointRow {
    int64_t row;
    int64_t kind;
    Limits limits;
};

// Fetched as [r - 1] while r also selects the table column, so the entries must stay in row order
// without gaps. Rows 1 to 6 apply to any component with a liquid phase, rows 7 to 9 only when it
// has a vapour phase as well.
constexpr PointRow SATURATION_ROWS[] = {
    {1, 1, {1.0, 75.0, 1000.0, 2000.0}},          // temperature
    {2, 3, {10.0, 100.0, 3000.0, 10000.0}},       // liquid density
    {3, 4, {0.1, 500.0, 10000.0, 100000.0}},      // liquid specific heat
    {4, 5, {1.0e-7, 1.0e-5, 0.1, 99999.0}},       // liquid viscosity
    {5, 6, {1.0e-4, 0.02, 2.0, 200.0}},           // liquid thermal conductivity
    {6, 7, {0.0, 1.0e-4, 0.1, 10.0}},             // surface tension
    {7, 8, {1.0e-9, 100.0, 3.0e7, 1.0e8}},        // vapour pressure
    {8, 9, {0.0, 10000.0, 2.5e6, 3.0e6}},         // latent heat
    {9, 9, {-1.0e9, -1.0e7, 1.0e7, 1.0e9}},       // saturated vapour enthalpy
};
// Indexed in the same way as SATURATION_ROWS. Rows 2 and 3 are alternatives, and component()
// decides which of them is required.
constexpr PointRow GAS_ROWS[] = {
    {1, 1, {1.0, 75.0, 1000.0, 2000.0}},          // temperature
    {2, 9, {-1.0e9, -1.0e7, 1.0e7, 1.0e9}},       // enthalpy
    {3, 4, {0.1, 500.0, 20000.0, 100000.0}},      // specific heat
    {4, 5, {1.0e-8, 1.0e-6, 0.001, 0.01}},        // viscosity
    {5, 6, {1.0e-4, 0.005, 2.0, 20.0}},           // thermal conductivity
};

// Keeps two report contexts: caller_ refers to the caller's own and is used for printing, while
// work_ is a private copy whose unit set is replaced for each component or data set before its
// checks. Changing the unit set in work_ therefore never reaches the caller.
class Completion {
public:
    Completion(Core& c, PROPERTY_REPORT_CONTEXT& context, const PACKAGE_SETUP_REQUEST& request, PACKAGE_STATUS& status)
        : c_(c), caller_(context), work_(context), request_(request), status_(status) {}

    void component(int64_t j);
    void data_set(int64_t n);

private:
    // The value goes in by reference, so the check can change it in place; code that still needs
    // the value as entered must copy it beforehand. A negative line_kind marks an item that is
    // optional here, a positive one an item that is required.
    int64_t line(int64_t stream, int64_t kind, int64_t line_kind, int64_t style, int64_t point, int64_t position,
                 int64_t number, double& value, const Limits& l) {
        CHECK_LINE_VALUE(c_, work_, stream, kind, line_kind, style, point, position, number, value, l.permitted_min,
                         l.expected_min, l.expected_max, l.permitted_max, status_);
        return status_.last_result;
    }
    void merge(int64_t n, MODE2_WORK_TABLE& work, int64_t& liquid, int64_t& curve, int64_t& vapour);

    Core& c_;
    PROPERTY_REPORT_CONTEXT& caller_;
    PROPERTY_REPORT_CONTEXT work_;
    const PACKAGE_SETUP_REQUEST& request_;
    PACKAGE_STATUS& status_;
};

void Completion::component(int64_t j) {
    auto& def = c_.STREAM_COMPONENT_DEFINITIONS;
    auto& points = c_.COMPONENT_DATA_POINTS;
    const auto& control = c_.PROPERTY_PACKAGE_CONTROL;
    const int64_t style = c_.PROPERTY_EXCHANGE_CONTROL.COMPONENT_LINE_STYLE(j);
    work_.unit_set = c_.PROPERTY_EXCHANGE_CONTROL.COMPONENT_UNIT_SET(j);
    const int64_t errors = status_.errors;
    // Copied before the first checks touch the fields, so that the second, stricter check under
    // the vapour-pressure equation starts from the values as entered rather than from already
    // processed ones.
    double critical_t = def.COMPONENT_CRITICAL_T(j), critical_p = def.COMPONENT_CRITICAL_P(j);

    line(0, 0, 10, style, 0, 1, j, def.COMPONENT_MOL_WEIGHT(j), {1.0, 2.0, 300.0, 100000.0});
    line(0, 1, -10, style, 0, 2, j, def.COMPONENT_CRITICAL_T(j), {5.0, 75.0, 750.0, 100000.0});
    line(0, 8, -10, style, 0, 3, j, def.COMPONENT_CRITICAL_P(j), {200000.0, 1.0e6, 3.0e7, 1.0e9});
    line(0, 3, -10, style, 0, 4, j, def.COMPONENT_CRITICAL_DENSITY(j), {100.0, 150.0, 800.0, 10000.0});
    line(0, 0, -10, style, 0, 5, j, def.COMPONENT_ACENTRIC_FACTOR(j), {-5.0, -0.4, 0.8, 5.0});
    {
        // The check works on a local copy, which leaves the stored line entry unchanged; integer
        // only fills an argument and is not read afterwards.
        double value = c_.COMPONENT_LINE_STORE(6, 21, j);
        int64_t integer = 0;
        CHECK_INPUT_RANGE(c_, work_, -3, 0, j, 0, 403, 6, value, def.COMPONENT_DIFFUSION_PARAMETER(j), integer,
                          RangeLabel("Diffusion Parameter"), 0.1, 2.0, 300.0, 10000.0, status_);
    }

    // With the vapour-pressure equation in force its constants and the critical point it is
    // reduced by are required, and tabulated vapour pressures become optional.
    const bool equation = is_given(def.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS(j, 1));
    if (equation) {
        line(0, 1, 10, style, 0, 2, j, critical_t, {5.0, 75.0, 750.0, 100000.0});
        line(0, 8, 10, style, 0, 3, j, critical_p, {200000.0, 1.0e6, 3.0e7, 1.0e9});
        constexpr Limits COEFFICIENTS[4] = {
            {-12.0, -10.0, -6.0, -5.0}, {-6.0, -1.0, 3.0, 6.0}, {-14.0, -8.0, 0.0, 9.0}, {-100.0, -10.0, 10.0, 20.0}};
        for (int64_t k = 1; k <= 4; ++k)
            line(0, 0, 10, style, 0, 12 + k, j, def.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS(j, k), COEFFICIENTS[k - 1]);
    }

    const int64_t phase = def.COMPONENT_PHASE_CODE(j);
    // The count is capped at the table size, so that a larger stored count cannot index past the
    // last point.
    const int64_t NL = std::min<int64_t>(control.COMPONENT_LIQUID_POINT_COUNT(j), PACKAGE_COMPONENT_POINTS);
    auto liquid = [&](int64_t p, int64_t r) -> double& { return points.COMPONENT_LIQUID_POINTS(p, r, j); };
    // A point without a value takes its predecessor's, so that the tables have no holes.
    auto carry = [](auto&& at, int64_t p, int64_t first_row, int64_t last_row) {
        // The first row passed is 2 or higher, so a point never inherits a temperature. Values
        // travel one point per call: a viscosity given only at point 1 reaches point 2 while p is
        // 1 and point 3 while p is 2.
        for (int64_t r = first_row; r <= last_row; ++r)
            if (!is_given(at(p + 1, r))) at(p + 1, r) = at(p, r);
    };
    if (phase != 1) {
        // Read at the first point before any carrying. If it is given there, carrying supplies it
        // to all later points and row 9 is required; otherwise row 9 stays optional throughout.
        const bool saturated_enthalpy = is_given(liquid(1, 9));
        for (int64_t p = 1; p <= NL; ++p) {
            // Must run before point p is checked, because the check may alter the value in place
            // and the next point would then inherit a processed value and have it processed again.
            if (p < NL) carry(liquid, p, 2, 6);
            for (int64_t r = 1; r <= 6; ++r) {
                const PointRow& row = SATURATION_ROWS[r - 1];
                line(0, row.kind, r == 6 ? -1 : 1, style, p, r, j, liquid(p, r), row.limits);
            }
            // Phase 0 is liquid only, so vapour pressure, latent heat and saturated vapour
            // enthalpy are not checked.
            if (phase == 0) continue;
            if (p < NL) carry(liquid, p, 7, 9);
            for (int64_t r = 7; r <= 9; ++r) {
                const PointRow& row = SATURATION_ROWS[r - 1];
                int64_t line_kind = 1;
                if (r == 7 && equation) line_kind = -1;
                if (r == 9 && !saturated_enthalpy) line_kind = -1;
                line(0, row.kind, line_kind, style, p, r, j, liquid(p, r), row.limits);
            }
        }
    }

    if (phase != 0) {
        auto gas = [&](int64_t p, int64_t r) -> double& { return points.COMPONENT_GAS_POINTS(p, r, j); };
        const int64_t NV = std::min<int64_t>(control.COMPONENT_GAS_POINT_COUNT(j), PACKAGE_COMPONENT_POINTS);
        // The one given at the first point of enthalpy and specific heat is the required one.
        const bool enthalpy_required = is_given(gas(1, 2)) && !is_given(gas(1, 3));
        for (int64_t p = 1; p <= NV; ++p) {
            if (p < NV) carry(gas, p, 2, 5);
            for (int64_t r = 1; r <= 5; ++r) {
                const PointRow& row = GAS_ROWS[r - 1];
                // Specific heat is the required item when both or neither are given at the first
                // point; enthalpy is required only when it stands there alone.
                int64_t line_kind = 3;
                if (r == 2 && !enthalpy_required) line_kind = -3;
                if (r == 3 && enthalpy_required) line_kind = -3;
                line(0, row.kind, line_kind, style, p, r, j, gas(p, r), row.limits);
            }
        }
    }

    if (status_.errors > errors) PRINT_COMPONENT_DATA(c_, caller_, 0, 1, j, style);
}

// Liquid table, curve and vapour table of set n into the work table, each without repeats, the
// tables emptied for the item checks to refill.
void Completion::merge(int64_t n, MODE2_WORK_TABLE& work, int64_t& liquid, int64_t& curve, int64_t& vapour) {
    auto& d = c_.DATA_SET_CURVES;
    const auto& sr = c_.STREAM_PROPERTY_RECORDS;
    const int64_t u = c_.PROPERTY_EXCHANGE_CONTROL.SET_UNIT_SET(n);

    double h_min = 1.0e20, h_max = -1.0e20;
    for (int64_t p = 1; p <= PACKAGE_TABLE_POINTS; ++p) {
        const double h = d.CURVE_ENTHALPY(p, n);
        if (!is_given(h)) continue;
        h_min = std::min(h_min, h);
        h_max = std::max(h_max, h);
    }
    // An enthalpy span of 500000 gives a tolerance of 5, while small spans stay at 1. With no
    // enthalpy given the span is negative and the floor of 1 applies. The division brings the
    // tolerance into the set's own units.
    double tol = std::max(1.0, 1.0e-5 * (h_max - h_min));
    if (u >= 1 && u <= 6)
        tol /= c_.PROPERTY_UNIT_TABLE.UNIT_FACTOR_TABLE(KIND_SPECIFIC_ENTHALPY, unit_set_column(u));

    int64_t given_liquid = 0, given_vapour = 0;
    // Starting values far from real data, so that the first usable point is not taken for a
    // repeat.
    double last_liquid = -1000.0, last_vapour = -1000.0;
    double last_T = 1.0e20, last_h = 1.0e20, last_x = 1.0e20;
    liquid = curve = vapour = 0;
    for (int64_t p = 1; p <= PACKAGE_TABLE_POINTS; ++p) {
        // Handles point p of one table: counts it if it holds any property besides temperature,
        // appends it to the work table unless it repeats the last kept point, then clears the
        // source row.
        auto table_point = [&](auto& table, int64_t rows, int64_t first_row, int64_t& kept, int64_t& given,
                               double& last) {
            bool has = false;
            for (int64_t r = 2; r <= rows; ++r) has = has || is_given(table(p, r, n));
            if (has) {
                ++given;
                // Compared with the last kept point, not the last one seen. Temperatures 300,
                // 300.0005 and 310 keep two points of three given; the properties of the repeat
                // are discarded, not merged.
                if (std::abs(table(p, 1, n) - last) >= 0.001) {
                    ++kept;
                    for (int64_t r = 1; r <= rows; ++r) {
                        double v = table(p, r, n);
                        if (!is_given(v) && kept >= 2) v = work(kept - 1, first_row + r - 1);
                        work(kept, first_row + r - 1) = v;
                    }
                    last = table(p, 1, n);
                    if (first_row == WORK_ROW_LIQUID) {
                        // Read at the source index p but stored at the kept index, so both stay
                        // with their point after repeats have been removed.
                        work(kept, WORK_ROW_CONSISTENCY) = sr(p, 18, n);
                        work(kept, WORK_ROW_FLOW_INDEX) = sr(p, 19, n);
                    }
                }
            }
            // Done for every p, including repeats and rows with a temperature alone, so no old
            // entry survives beside the refilled ones.
            for (int64_t r = 1; r <= rows; ++r) table(p, r, n) = MISSING_VALUE;
        };
        table_point(d.SET_LIQUID_TABLE, 6, WORK_ROW_LIQUID, liquid, given_liquid, last_liquid);

        const double T = d.CURVE_TEMPERATURE(p, n), h = d.CURVE_ENTHALPY(p, n), x = d.CURVE_QUALITY(p, n);
        // Enthalpy must move, and temperature or quality with it. Boiling at constant temperature
        // from quality 0.2 to 0.3 is kept; a temperature change at unchanged enthalpy is dropped.
        if (is_given(T) && is_given(h) && std::abs(h - last_h) >= tol &&
            (std::abs(T - last_T) >= 0.001 || std::abs(x - last_x) >= 1.0e-4)) {
            ++curve;
            work(curve, WORK_ROW_CURVE) = T;
            work(curve, WORK_ROW_CURVE + 1) = h;
            work(curve, WORK_ROW_CURVE + 2) = x;
            last_T = T;
            last_h = h;
            last_x = x;
        }

        table_point(d.SET_VAPOUR_TABLE, 5, WORK_ROW_VAPOUR, vapour, given_vapour, last_vapour);
    }

    auto& index = c_.STREAM_SET_INDEX;
    // Has to precede the assignments below, since the curve test needs the count from before
    // merging.
    if ((given_liquid > 0 && given_liquid != liquid) || curve != index.CURVE_POINT_COUNT(n) ||
        (given_vapour > 0 && given_vapour != vapour))
        ADD_CHECK_MESSAGE(c_, {.severity = CHECK_WARNING, .code = CHECK_REPEATED_POINTS, .record = index.SET_STREAM(n),
                               .values = {d.SET_PRESSURE(n)}, .kinds = {8}}, status_);
    index.SET_LIQUID_POINT_COUNT(n) = liquid;
    index.CURVE_POINT_COUNT(n) = curve;
    index.SET_VAPOUR_POINT_COUNT(n) = vapour;
    // The first kept points take what they lack from the points after them.
    for (int64_t p = liquid - 1; p >= 1; --p)
        for (int64_t r = 2; r <= 6; ++r)
            if (!is_given(work(p, r))) work(p, r) = work(p + 1, r);
    // Runs from the end towards the start so that a value can pass through several points: one
    // given first at point 3 reaches point 2, then point 1. Later gaps were already filled from
    // the preceding point during merging.
    for (int64_t p = vapour - 1; p >= 1; --p)
        for (int64_t r = WORK_ROW_VAPOUR + 1; r <= WORK_ROW_VAPOUR + 4; ++r)
            if (!is_given(work(p, r))) work(p, r) = work(p + 1, r);
}

void Completion::data_set(int64_t n) {
    auto& index = c_.STREAM_SET_INDEX;
    auto& def = c_.STREAM_COMPONENT_DEFINITIONS;
    auto& d = c_.DATA_SET_CURVES;
    const auto& sr = c_.STREAM_PROPERTY_RECORDS;
    work_.unit_set = c_.PROPERTY_EXCHANGE_CONTROL.SET_UNIT_SET(n);
    const int64_t errors = status_.errors;
    const int64_t s = index.SET_STREAM(n);
    if (s == 0) return;
    if (request_(REQUEST_DIFFUSION) == 1) def.SET_DIFFUSION_METHOD(n) = -1;

    // Changing the source to 3 has to come before the tests below, which use it to choose between
    // tables and generated properties.
    if (def.SET_DATA_SOURCE(n) == 1 && index.SET_LIQUID_POINT_COUNT(n) < 1 && index.SET_VAPOUR_POINT_COUNT(n) < 1 &&
        def.STREAM_FIRST_COMPONENT(s) > 0) {
        def.SET_DATA_SOURCE(n) = 3;
        const int64_t generated[1] = {3};
        PROPERTY_MESSAGE(c_, work_, PROPERTY_WARNING, 14, n, 0.0, "     ", 0, generated, {}, status_);
    }
    // Goes on only if there are tables to check (source below 3) or a curve code other than 1.
    if (!(def.SET_DATA_SOURCE(n) < 3 || def.SET_THX_CODE(n) != 1)) return;

    MODE2_WORK_TABLE work;
    work.fill(MISSING_VALUE);

    // Second-liquid properties without liquid ones stand for the liquid below the dew point.
    bool liquid_given = false, second_given = false;
    for (int64_t p = 1; p <= PACKAGE_TABLE_POINTS; ++p) {
        for (int64_t r = 2; r <= 6; ++r) liquid_given = liquid_given || is_given(d.SET_LIQUID_TABLE(p, r, n));
        for (int64_t col = 42; col <= 46; ++col) second_given = second_given || is_given(sr(p, col, n));
    }
    if (!liquid_given && second_given)
        for (int64_t p = 1; p <= PACKAGE_TABLE_POINTS; ++p) {
            // Points at or above this quality have no liquid left and are skipped; a point without
            // a quality is copied. Columns 42 to 46 land in rows 2 to 6, and this must precede
            // merge(), which reads and then empties the liquid table.
            const double x = d.CURVE_QUALITY(p, n);
            if (is_given(x) && x >= 0.99999) continue;
            d.SET_LIQUID_TABLE(p, 1, n) = d.CURVE_TEMPERATURE(p, n);
            for (int64_t r = 2; r <= 6; ++r) d.SET_LIQUID_TABLE(p, r, n) = sr(p, 40 + r, n);
        }

    int64_t liquid = 0, curve = 0, vapour = 0;
    merge(n, work, liquid, curve, vapour);

    // For source 3 and above the item check gets zero liquid and vapour points and only the curve
    // is passed on, although merge() has already stored the table counts.
    const bool tables = def.SET_DATA_SOURCE(n) <= 2;
    const int64_t L = tables ? liquid : 0, V = tables ? vapour : 0;
    // Level within the stream: with sets 5 to 8, set 7 gives 3. A stream with a single set gives
    // 0.
    const int64_t k = index.STREAM_FIRST_SET(s) == index.STREAM_LAST_SET(s) ? 0 : n + 1 - index.STREAM_FIRST_SET(s);
    CHECK_STREAM_PROPERTY_ITEMS(c_, work_, n, k, L, index.CURVE_POINT_COUNT(n), V, work, status_);

    const int64_t phase = def.SET_PHASE_CODE(n);
    const int64_t points = index.CURVE_POINT_COUNT(n);
    std::string_view missing = "     ";
    // Later tests override earlier ones, so a two-phase set lacking everything reports "L+Vap" and
    // not "T-h-x". Phase 0 needs liquid, phase 1 vapour, and phase 2 both tables and a curve.
    if (def.SET_DATA_SOURCE(n) < 3) {
        if (phase != 1 && L == 0) missing = "Liq. ";
        if (phase != 0 && V == 0) missing = "Vap. ";
        if (phase == 2 && points == 0) missing = "T-h-x";
        if (phase == 2 && L == 0 && V == 0) missing = "L+Vap";
    } else if (def.SET_THX_CODE(n) > 1 && phase == 2 && points < 1) {
        missing = "T-h  ";
    }
    // Only the stream's first set reports a gap: later levels would repeat it.
    if (missing != "     " && k < 2)
        PROPERTY_MESSAGE(c_, work_, PROPERTY_ERROR, 10, s, 0.0, missing, 2, {}, {}, status_);

    const int64_t style = c_.PROPERTY_EXCHANGE_CONTROL.SET_LINE_STYLE(n);
    if (status_.errors == errors) {
        if (def.SET_OUTPUT_CODE(1, n) > 0) {
            // caller_ is the caller's own context, so the second unit is switched off only for
            // this report and restored afterwards.
            const int64_t second_unit = caller_.second_unit;
            if (request_(REQUEST_REPORT_KIND) < 10) caller_.second_unit = 0;
            if (request_(REQUEST_REPORT_FORM) == 0) PRINT_STREAM_PROPERTY_INPUT(c_, caller_, n);
            else if (request_(REQUEST_REPORT_FORM) == 1) PROPERTY_REPORT(c_, caller_, 0, 0, n, style);
            caller_.second_unit = second_unit;
        }
    } else {
        // A set with errors is always shown, so that the rejected input can be read.
        if (request_(REQUEST_REPORT_FORM) == 0) PRINT_STREAM_PROPERTY_INPUT(c_, caller_, n);
        else if (request_(REQUEST_REPORT_FORM) == 1) PROPERTY_REPORT(c_, caller_, 0, 1, n, style);
    }

    // Follows the reports, which therefore show the undivided enthalpies. A flow of 2.5 turns
    // 500000 into 200000; a flow close to 1, zero or negative leaves the curve as it is.
    const double F = def.SET_HEAT_LOAD_FLOW(n);
    if (points > 0 && std::abs(F - 1.0) >= 1.0e-4 && F > 1.0e-6)
        for (int64_t p = 1; p <= points; ++p) d.CURVE_ENTHALPY(p, n) /= F;

    // Uses the stored counts rather than L and V, so tables not passed to the item check still
    // call for a curve of at least two points.
    const bool both_tables = index.SET_LIQUID_POINT_COUNT(n) > 0 && index.SET_VAPOUR_POINT_COUNT(n) > 0;
    if ((phase == 2 || both_tables) && points < 2)
        ADD_CHECK_MESSAGE(c_, {.severity = CHECK_ERROR, .code = CHECK_TOO_FEW_CURVE_POINTS, .record = s,
                               .values = {d.SET_PRESSURE(n)}, .kinds = {8}}, status_);
}

}  // namespace

void COMPLETE_STREAM_ITEMS(Core& c, PROPERTY_REPORT_CONTEXT& context, const PACKAGE_SETUP_REQUEST& request,
                           PACKAGE_STATUS& status) {
    Completion completion(c, context, request, status);
    // Clamping keeps a negative or oversized count from running the loop outside the component
    // arrays; the set count below is treated alike.
    const int64_t components = std::clamp<int64_t>(c.PROPERTY_EXCHANGE_CONTROL.COMPONENT_SET_COUNT, 0, PACKAGE_COMPONENTS);
    for (int64_t j = 1; j <= components; ++j) {
        const int64_t source = c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_DATA_SOURCE(j);
        if ((source < 3 || source == SOURCE_CARDS_BANK_ONLY) && source != SOURCE_BANK_NOT_FOUND) completion.component(j);
    }
    const int64_t sets = std::clamp<int64_t>(c.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT, 0, PACKAGE_DATA_SETS);
    for (int64_t n = 1; n <= sets; ++n) completion.data_set(n);
}

}  // namespace wymo
