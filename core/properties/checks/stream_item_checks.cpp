#include "core/properties/checks/stream_item_checks.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/mode2_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/records/property_messages.h"
#include "core/properties/records/property_range_check.h"
#include "core/properties/state/non_newtonian.h"
#include "core/run/message_blocks.h"

namespace wymo {

namespace {

constexpr int64_t SEVERITY_ACCEPTED = 0;
constexpr int64_t SEVERITY_ABSENT = -2;
// The compressibility input's own gas constant, J/(kmol K).
constexpr double GAS_CONSTANT_COMPRESSIBILITY = 8314.8;
// Shear state at which a power-law liquid's apparent viscosity is taken.
constexpr double POWER_LAW_MASS_FLUX = 1000.0;  // kg/(m2 s)
constexpr double POWER_LAW_DIAMETER = 0.01;     // m

struct Limits {
    double permitted_min, expected_min, expected_max, permitted_max;
};

// One data set's checks: the context copy in the set's unit set and the values every call shares.
class SetChecker {
public:
    SetChecker(Core& c, const PROPERTY_REPORT_CONTEXT& context, int64_t s, int64_t level, PACKAGE_STATUS& status)
        : c_(c), ctx_(context), level_(level), status_(status) {
        ctx_.unit_set = c.PROPERTY_EXCHANGE_CONTROL.SET_UNIT_SET(s);
        stream_ = c.STREAM_SET_INDEX.SET_STREAM(s);
    }

    // Checks `source` (left as given) into `target`; returns the last severity.
    int64_t check(int64_t mode, int64_t kind, int64_t line, int64_t item, double source, double& target,
                  const char* label, const Limits& l) {
        double value = source;
        int64_t integer = 0;
        CHECK_INPUT_RANGE(c_, ctx_, mode, kind, stream_, level_, line, item, value, target, integer,
                          RangeLabel(label), l.permitted_min, l.expected_min, l.expected_max, l.permitted_max,
                          status_);
        return status_.last_result;
    }
    // The same check into a scratch value, for acceptance only.
    int64_t accept(int64_t mode, int64_t kind, int64_t line, int64_t item, double source, const char* label,
                   const Limits& l) {
        double scratch = MISSING_VALUE;
        return check(mode, kind, line, item, source, scratch, label, l);
    }
    // The same check with its integer output as the target.
    int64_t check_integer(int64_t mode, int64_t line, int64_t item, double source, int64_t& target, const char* label,
                          const Limits& l) {
        double value = source, scratch = MISSING_VALUE;
        CHECK_INPUT_RANGE(c_, ctx_, mode, 0, stream_, level_, line, item, value, scratch, target, RangeLabel(label),
                          l.permitted_min, l.expected_min, l.expected_max, l.permitted_max, status_);
        return status_.last_result;
    }

    PROPERTY_REPORT_CONTEXT& context() { return ctx_; }
    int64_t stream() const { return stream_; }

private:
    Core& c_;
    PROPERTY_REPORT_CONTEXT ctx_;
    int64_t level_;
    int64_t stream_ = 0;
    PACKAGE_STATUS& status_;
};

// Where the findings of one liquid or vapour point start, so that a dropped point can take back
// exactly its own: the list entries after the mark and the counts it added. The list's clear
// keeps the entries before the mark and adjusts the list's own counters; the caller's counts are
// set back to the mark, so nothing counted before the point is lost, also when the list was empty
// or routing is off (the point's printed lines then stand, but its counts do not).
struct FindingMark {
    int64_t entries = 0;
    int64_t errors = 0;
    int64_t warnings = 0;
};

FindingMark mark_findings(const Core& c, const PACKAGE_STATUS& status) {
    return {c.CHECK_MESSAGE_LIST.count, status.errors, status.warnings};
}

void withdraw_findings(Core& c, const FindingMark& mark, PACKAGE_STATUS& status) {
    if (c.CHECK_MESSAGE_LIST.count > mark.entries) {
        PACKAGE_STATUS list_only{};
        ADD_CHECK_MESSAGE(c, {.code = CHECK_LIST_CLEAR, .record = mark.entries}, list_only);
    }
    status.errors = mark.errors;
    status.warnings = mark.warnings;
}

double header_item(const Core& c, int64_t s, int64_t item) {
    return c.PROPERTY_SET_RECORDS(item_field(item), item_row(item), s);
}

constexpr Limits TEMPERATURE{1.0, 20.0, 1500.0, 5000.0};
constexpr Limits LIQUID_DENSITY{10.0, 200.0, 3000.0, 20000.0};
constexpr Limits LIQUID_CP{0.1, 500.0, 30000.0, 100000.0};
constexpr Limits LIQUID_VISCOSITY{1.0e-7, 1.0e-5, 1.0, 99999.0};
constexpr Limits LIQUID_CONDUCTIVITY{0.0001, 0.02, 2.0, 200.0};
constexpr Limits SURFACE_TENSION{0.0, 0.0001, 0.1, 10.0};
constexpr Limits PHASE_MOL_WEIGHT{1.9, 1.9, 1000.0, 5000.0};

}  // namespace

void CHECK_STREAM_PROPERTY_ITEMS(Core& c, const PROPERTY_REPORT_CONTEXT& context, int64_t s, int64_t level,
                                 int64_t liquid_points, int64_t curve_points, int64_t vapour_points,
                                 const MODE2_WORK_TABLE& work, PACKAGE_STATUS& status) {
    auto& curves = c.DATA_SET_CURVES;
    auto& index = c.STREAM_SET_INDEX;
    auto& lv = c.LEVEL_PROPERTY_TABLES;
    auto& second = c.SECOND_LIQUID_TABLES;
    const auto& def = c.STREAM_COMPONENT_DEFINITIONS;
    const auto& sr = c.STREAM_PROPERTY_RECORDS;
    auto record = [&](int64_t column, int64_t k) { return sr(k, column, s); };

    SetChecker check(c, context, s, level, status);
    const int64_t n = check.stream();
    int64_t valid_components = 0;

    // Mass fractions (1) unless the set says mole fractions (2; a 3 means the same).
    lv.LEVEL_COMPOSITION_BASIS(s) = 1;
    check.check_integer(-3, 304, 5, header_item(c, s, 17), lv.LEVEL_COMPOSITION_BASIS(s),
                        "Mole/Mass Phase Compositions", {0.0, 1.0, 3.0, 3.0});
    if (lv.LEVEL_COMPOSITION_BASIS(s) == 3) lv.LEVEL_COMPOSITION_BASIS(s) = 2;

    const bool power_law = second.SET_POWER_LAW_FLAG(s) == 1;
    const double pressure = curves.SET_PRESSURE(s);
    int64_t dropped = 0;
    for (int64_t k = 1; k <= liquid_points; ++k) {
        auto row = [&](int64_t r) -> double& { return curves.SET_LIQUID_TABLE(k, r, s); };
        check.check(3, 1, 311, k, work(k, 1), row(1), "Temperature for Liq.Properties", TEMPERATURE);
        const FindingMark mark = mark_findings(c, status);
        check.check(3, 3, 312, k, work(k, 2), row(2), "Liquid Density", LIQUID_DENSITY);
        check.check(3, 4, 313, k, work(k, 3), row(3), "Liquid Specific Heat", LIQUID_CP);
        if (!power_law)
            check.check(3, 5, 314, k, work(k, 4), row(4), "Liquid Viscosity (dynamic)", LIQUID_VISCOSITY);
        check.check(3, 6, 315, k, work(k, 5), row(5), "Liquid Thermal Conductivity", LIQUID_CONDUCTIVITY);
        check.check(-3, 7, 316, k, work(k, 6), row(6), "Surface Tension", SURFACE_TENSION);
        if (power_law) {
            double& A = second.SET_NON_NEWTONIAN_TABLE(k, 1, s);
            double& flow_index = second.SET_NON_NEWTONIAN_TABLE(k, 2, s);
            check.check(3, 7, 318, k, work(k, WORK_ROW_CONSISTENCY), A, "non-Newtonian parameter A",
                        {0.0, 0.001, 100000.0, 1.0e10});
            check.check(3, 0, 319, k, work(k, WORK_ROW_FLOW_INDEX), flow_index, "non-Newtonian shear exponent n",
                        {0.1, 0.1, 2.0, 10.0});
            LiquidPropertyVector v;
            for (int64_t r = 1; r <= 4; ++r) v(r) = row(r + 1);
            double Re = 0.0, Pr = 0.0;
            NON_NEWTONIAN_VISCOSITY(POWER_LAW_MASS_FLUX, POWER_LAW_DIAMETER, A, flow_index, v, Re, Pr);
            row(4) = v(3);
        }
        if (status.errors > mark.errors && dropped < liquid_points - 1) {
            withdraw_findings(c, mark, status);
            ++dropped;
            ADD_CHECK_MESSAGE(c, {.severity = 2, .code = CHECK_LIQUID_POINT_DROPPED, .record = n,
                                  .values = {row(1), pressure}, .kinds = {1, 8}}, status);
            row(1) += DROPPED_POINT_OFFSET;
        }
    }

    // Curve points: the enthalpy is a specific enthalpy, or a heat load for the set's flow.
    const double F = def.SET_HEAT_LOAD_FLOW(s);
    const int64_t thx = def.SET_THX_CODE(s);
    const int64_t phase = def.SET_PHASE_CODE(s);
    const int64_t enthalpy_mode = (thx == 1 || thx == 4 || thx == 5) ? 3 : -3;
    const int64_t quality_mode = (thx == 3 || thx == 5) ? 3 : -3;
    const Limits heat_load{-1.0e9 * F, -1.0e7 * F, 1.0e7 * F, 1.0e9 * F};
    double lowest_quality = 1.0, highest_quality = 0.0;
    for (int64_t k = 1; k <= curve_points; ++k) {
        check.check(3, 1, 321, k, work(k, WORK_ROW_CURVE), curves.CURVE_TEMPERATURE(k, s), "Temperature for T-h-x Data",
                    TEMPERATURE);
        lv.LEVEL_TEMPERATURE(k, s) = curves.CURVE_TEMPERATURE(k, s);
        double& h = curves.CURVE_ENTHALPY(k, s);
        if (level == 0 && nearest_integer(header_item(c, s, 15)) == 5)
            check.check(enthalpy_mode, 10, 310, k, record(10, k), h, "Stream Heat Load", heat_load);
        else if (std::abs(F - 1.0) > 0.001)
            check.check(enthalpy_mode, 10, 322, k, work(k, WORK_ROW_CURVE + 1), h, "Stream Heat Load", heat_load);
        else
            check.check(enthalpy_mode, 9, 322, k, work(k, WORK_ROW_CURVE + 1), h, "Stream Specific Enthalpy",
                        {-1.0e9, -2.0e7, 2.0e7, 1.0e9});
        const Limits quality{0.0, phase == 1 ? 1.0 : 0.0, phase == 0 ? 0.0 : 1.0, 1.0};
        if (check.check(quality_mode, 0, 323, k, work(k, WORK_ROW_CURVE + 2), curves.CURVE_QUALITY(k, s),
                        "Quality (Vapour Mass Fraction)", quality) == SEVERITY_ACCEPTED) {
            lowest_quality = std::min(lowest_quality, curves.CURVE_QUALITY(k, s));
            highest_quality = std::max(highest_quality, curves.CURVE_QUALITY(k, s));
        }
    }

    // A point with an accepted second-liquid fraction and density carries a second liquid.
    FArray<int64_t, PACKAGE_TABLE_POINTS> second_mask{};
    second.SET_SECOND_LIQUID_FLAG(s) = 0;
    second.SET_SECOND_LIQUID_COUNT(s) = 0;
    for (int64_t k = 1; k <= std::max(curve_points, liquid_points); ++k) {
        if (check.check(-3, 0, 330, k, record(30, k), second.CURVE_SECOND_LIQUID_FRACTION(k, s),
                        "2nd Liq.Phase Mass Fraction", {0.0, 0.0, 1.0, 1.0}) != SEVERITY_ACCEPTED)
            continue;
        if (check.accept(-3, 3, 342, k, record(42, k), "2nd Liq.Density", {10.0, 10.0, 10000.0, 10000.0}) !=
            SEVERITY_ACCEPTED)
            continue;
        second.SET_SECOND_LIQUID_FLAG(s) = 1;
        second_mask(k) = 1;
        second.SET_SECOND_LIQUID_COUNT(s) += 1;
    }

    // Row 22 negative: the vapour rows hold -Z, turned into densities with the stream's M.
    bool compressibility = false;
    double factor = 0.0;
    if (vapour_points > 0 && n > 0 && index.STREAM_MOL_WEIGHT(n) > 0.0 && work(1, WORK_ROW_VAPOUR + 1) < 0.0) {
        compressibility = true;
        factor = pressure * index.STREAM_MOL_WEIGHT(n) / GAS_CONSTANT_COMPRESSIBILITY;
        check.check(4, 0, 303, 3, header_item(c, s, 9), index.STREAM_MOL_WEIGHT(n), "Stream Molecular Weight",
                    {2.0, 2.0, 1000.0, 5000.0});
    }
    dropped = 0;
    for (int64_t k = 1; k <= vapour_points; ++k) {
        auto row = [&](int64_t r) -> double& { return curves.SET_VAPOUR_TABLE(k, r, s); };
        auto given = [&](int64_t r) { return work(k, WORK_ROW_VAPOUR + r - 1); };
        check.check(3, 1, 331, k, given(1), row(1), "Temperature for Vap.Properties", TEMPERATURE);
        const FindingMark mark = mark_findings(c, status);
        if (compressibility) {
            double Z = -given(2), scratch = MISSING_VALUE;
            int64_t integer = 0;
            CHECK_INPUT_RANGE(c, check.context(), 3, 0, n, level, 332, k, Z, scratch, integer,
                              RangeLabel("Vapour Compressibility"), 0.01, 0.5, 1.3, 100.0, status);
            row(2) = factor / (Z * row(1));
        } else {
            check.check(3, 3, 332, k, given(2), row(2), "Vapour Density", {1.0e-6, 0.001, 1000.0, 10000.0});
        }
        check.check(3, 4, 333, k, given(3), row(3), "Vapour Specific Heat", {0.1, 400.0, 30000.0, 100000.0});
        check.check(3, 5, 334, k, given(4), row(4), "Vapour Viscosity", {1.0e-8, 1.0e-6, 0.001, 0.01});
        check.check(3, 6, 335, k, given(5), row(5), "Vapour Thermal Conductivity", {0.0001, 0.005, 2.0, 20.0});
        if (status.errors > mark.errors && dropped < vapour_points - 1) {
            withdraw_findings(c, mark, status);
            ++dropped;
            ADD_CHECK_MESSAGE(c, {.severity = 2, .code = CHECK_VAPOUR_POINT_DROPPED, .record = n,
                                  .values = {row(1), pressure}, .kinds = {1, 8}}, status);
            row(1) += DROPPED_POINT_OFFSET;
        }
    }

    if (curve_points == 0) {
        if (vapour_points > 0) highest_quality = 1.0;
        if (liquid_points > 0) lowest_quality = 0.0;
    }

    // A single-phase set names the stream's molecular weight through its phase's value at point 1.
    if (n > 0 && !is_given(index.STREAM_MOL_WEIGHT(n)) && second.SET_SECOND_LIQUID_FLAG(s) == 0) {
        double candidate = MISSING_VALUE;
        if (highest_quality >= 1.0e-5 && lowest_quality > 0.99999)
            check.check(-1, 0, 328, 1, record(28, 1), candidate, "Vapour Phase Molecular Weight", PHASE_MOL_WEIGHT);
        if (highest_quality < 1.0e-5)
            check.check(-1, 0, 327, 1, record(27, 1), candidate, "Liquid Phase Molecular Weight", PHASE_MOL_WEIGHT);
        if (is_given(candidate)) index.STREAM_MOL_WEIGHT(n) = candidate;
    }

    const bool two_phase =
        highest_quality >= 1.0e-5 && lowest_quality <= 0.99999 && lowest_quality <= highest_quality;
    if (two_phase || second.SET_SECOND_LIQUID_FLAG(s) != 0) {
        FArray<double, PACKAGE_TABLE_POINTS, 5> second_columns;
        if (second.SET_SECOND_LIQUID_FLAG(s) == 1) {
            for (int64_t col = 1; col <= 5; ++col) {
                for (int64_t k = 1; k <= PACKAGE_TABLE_POINTS; ++k) second_columns(k, col) = record(41 + col, k);
                int64_t filled = 0;
                FILL_TABLE_GAPS(PACKAGE_TABLE_POINTS, ArrayRef<const int64_t>(&second_mask(1), 1, PACKAGE_TABLE_POINTS),
                                ArrayRef<double>(&second_columns(1, col), 1, PACKAGE_TABLE_POINTS), filled);
            }
        }
        lv.LEVEL_HAS_PHASE_ENTHALPIES(s) = 0;
        lv.LEVEL_HAS_PHASE_MOL_WEIGHTS(s) = 0;
        lv.LEVEL_HAS_COMPOSITIONS(s) = 0;
        lv.LEVEL_HAS_COMPONENTS(s) = lv.LEVEL_COMPONENT_COUNT(s) > 0 ? 1 : 0;
        const bool has_second = second.SET_SECOND_LIQUID_FLAG(s) == 1;
        for (int64_t k = 1; k <= std::max(curve_points, second.SET_SECOND_LIQUID_COUNT(s)); ++k) {
            const double x = curves.CURVE_QUALITY(k, s);
            const double h = curves.CURVE_ENTHALPY(k, s);
            // A point wholly of one phase must give that phase the point's own enthalpy.
            const Limits liquid_h = (!has_second && x < 1.0e-5) ? Limits{-1.0e9, h - 1.0, h + 1.0, 1.0e9}
                                                                 : Limits{-1.0e9, -2.0e7, 2.0e7, 1.0e9};
            const Limits vapour_h = x > 0.99999 ? Limits{-1.0e9, h - 1.0, h + 1.0, 1.0e9}
                                                : Limits{-1.0e9, -2.0e7, 2.0e7, 1.0e9};
            if (check.check(-3, 9, 324, k, record(24, k), lv.LEVEL_LIQUID_ENTHALPY(k, s), "Liquid Phase Enthalpy",
                            liquid_h) != SEVERITY_ABSENT)
                lv.LEVEL_HAS_PHASE_ENTHALPIES(s) = 1;
            if (check.check(-3, 9, 325, k, record(25, k), lv.LEVEL_VAPOUR_ENTHALPY(k, s), "Vapour Phase Enthalpy",
                            vapour_h) != SEVERITY_ABSENT)
                lv.LEVEL_HAS_PHASE_ENTHALPIES(s) = 1;
            if (check.check(-3, 0, 327, k, record(27, k), lv.LEVEL_LIQUID_MOL_WEIGHT(k, s),
                            "Liquid Phase Molecular Weight", PHASE_MOL_WEIGHT) != SEVERITY_ABSENT)
                lv.LEVEL_HAS_PHASE_MOL_WEIGHTS(s) = 1;
            if (check.check(-3, 0, 328, k, record(28, k), lv.LEVEL_VAPOUR_MOL_WEIGHT(k, s),
                            "Vapour Phase Molecular Weight", PHASE_MOL_WEIGHT) != SEVERITY_ABSENT)
                lv.LEVEL_HAS_PHASE_MOL_WEIGHTS(s) = 1;
            double x2 = 0.0;
            auto second_row = [&](int64_t r) -> double& { return second.SET_SECOND_LIQUID_TABLE(k, r, s); };
            if (has_second && second_mask(k) != 0) {
                check.check(-3, 9, 326, k, record(26, k), second.CURVE_SECOND_LIQUID_ENTHALPY(k, s),
                            "2nd Liquid Phase Enthalpy", {-1.0e9, -2.0e7, 2.0e7, 1.0e9});
                check.check(-3, 0, 329, k, record(29, k), second.CURVE_SECOND_LIQUID_MOL_WEIGHT(k, s),
                            "2nd Liq.Phase Molecular Weight", PHASE_MOL_WEIGHT);
                check.check(3, 0, 330, k, record(30, k), second.CURVE_SECOND_LIQUID_FRACTION(k, s),
                            "2nd Liq.Phase Mass Fraction", {0.0, 0.0, 0.99, 1.0});
                x2 = second.CURVE_SECOND_LIQUID_FRACTION(k, s);
                second_row(1) = curves.CURVE_TEMPERATURE(k, s);
                check.check(3, 3, 342, k, second_columns(k, 1), second_row(2), "2nd Liq.Density",
                            {10.0, 200.0, 3000.0, 10000.0});
                check.check(3, 4, 343, k, second_columns(k, 2), second_row(3), "2nd Liq.Specific Heat", LIQUID_CP);
                check.check(3, 5, 344, k, second_columns(k, 3), second_row(4), "2nd Liq.Viscosity (dynamic)",
                            LIQUID_VISCOSITY);
                check.check(3, 6, 345, k, second_columns(k, 4), second_row(5), "2nd Liq.Thermal Conductivity",
                            LIQUID_CONDUCTIVITY);
                check.check(-3, 7, 346, k, second_columns(k, 5), second_row(6), "2nd Liq.Surface Tension",
                            SURFACE_TENSION);
            } else {
                second_row(1) = curves.CURVE_TEMPERATURE(k, s) + DROPPED_POINT_OFFSET;
            }
            if (n > 0 && !is_given(index.STREAM_MOL_WEIGHT(n))) {
                double candidate = MISSING_VALUE;
                if (1.0 - x - x2 > 0.9999999) candidate = lv.LEVEL_LIQUID_MOL_WEIGHT(k, s);
                if (x > 0.9999999) candidate = lv.LEVEL_VAPOUR_MOL_WEIGHT(k, s);
                if (x2 > 0.9999999) candidate = second.CURVE_SECOND_LIQUID_MOL_WEIGHT(k, s);
                if (is_given(candidate)) index.STREAM_MOL_WEIGHT(n) = candidate;
            }
        }
        if (lv.LEVEL_HAS_PHASE_MOL_WEIGHTS(s) == 1 || lv.LEVEL_HAS_PHASE_ENTHALPIES(s) == 1)
            lv.LEVEL_POINT_COUNT(s) = curve_points;
        if (lv.LEVEL_COMPONENT_COUNT(s) != 0) {
            for (int64_t j = 1; j <= lv.LEVEL_COMPONENT_COUNT(s) && j <= PACKAGE_COMPONENTS; ++j) {
                auto constant = [&](int64_t w) { return c.COMPONENT_CONSTANT_RECORDS(w, j, s); };
                auto data = [&](int64_t w) -> double& { return lv.LEVEL_COMPONENT_DATA(w, j, s); };
                const int64_t at = 6 * (j - 1);
                const int64_t id = check.check(-3, 0, 350, at + 1, constant(1), data(1),
                                               "Identifier for Phase Component", {1.0, 1.0, 40.0, 40.0});
                const int64_t mw = check.check(-3, 0, 350, at + 2, constant(2), data(2),
                                               "Molecular wt. /phase component", PHASE_MOL_WEIGHT);
                check.check(-3, 1, 350, at + 3, constant(3), data(3), "Critical Temp./phase component",
                            {5.0, 50.0, 750.0, 100000.0});
                check.check(-3, 8, 350, at + 4, constant(4), data(4), "Crit.Pressure /phase component",
                            {200000.0, 1.0e6, 3.0e7, 1.0e9});
                check.check(-3, 0, 350, at + 6, constant(6), data(6), "Diffusion Parm/phase component",
                            {0.1, 2.0, 300.0, 10000.0});
                if (id == SEVERITY_ACCEPTED && range_value_kept(mw)) ++valid_components;
            }
            if (valid_components > 0 && valid_components == lv.LEVEL_COMPONENT_COUNT(s))
                lv.LEVEL_HAS_COMPOSITIONS(s) = 1;
            return;
        }
    }

    const int64_t lines = c.COMPONENT_CONSTANT_LINE_COUNT(s);
    const int64_t listed = lv.LEVEL_COMPONENT_COUNT(s);
    if ((valid_components != 0 || lines != 0) && (valid_components != listed || lines != listed)) {
        const int64_t iv[3] = {listed, lines, valid_components};
        PROPERTY_MESSAGE(c, check.context(), 2, 20, n, 0.0, "     ", 0, iv, {}, status);
    }

    // A level without component lines takes those of the stream's previous level.
    if (s > 1 && lines == 0 && index.SET_STREAM(s - 1) == index.SET_STREAM(s) &&
        c.COMPONENT_CONSTANT_LINE_COUNT(s - 1) != 0) {
        for (int64_t j = 1; j <= listed && j <= MAX_SET_COMPONENTS; ++j)
            for (int64_t w = 1; w <= 10; ++w)
                c.COMPONENT_CONSTANT_RECORDS(w, j, s) = c.COMPONENT_CONSTANT_RECORDS(w, j, s - 1);
    }
}

void FILL_TABLE_GAPS(int64_t n, ArrayRef<const int64_t> mask, ArrayRef<double> column, int64_t& count) {
    if (n < 1) return;
    double prev = column(1);
    for (int64_t k = 1; k <= n; ++k) {
        if (mask(k) == 0) continue;
        const double next = column(std::min(k + 1, n));
        if (!is_given(column(k))) {
            if (is_given(prev) && is_given(next)) {
                column(k) = 0.5 * (prev + next);
                ++count;
            } else if (is_given(prev)) {
                column(k) = prev;
                ++count;
            } else if (is_given(next)) {
                column(k) = next;
                for (int64_t j = 1; j < k; ++j)
                    if (!is_given(column(j))) column(j) = next;
                ++count;
            }
        }
        if (is_given(column(k))) prev = column(k);
    }
}

void FILL_TABLE_GAPS_ALT(int64_t n, ArrayRef<const int64_t> mask, ArrayRef<const double> x, ArrayRef<double> y,
                         int64_t& count) {
    auto last_given_below = [&](int64_t k) {
        for (int64_t j = k - 1; j >= 1; --j)
            if (is_given(y(j))) return j;
        return int64_t{0};
    };
    auto first_given_above = [&](int64_t k) {
        for (int64_t j = k + 1; j <= n; ++j)
            if (is_given(y(j))) return j;
        return int64_t{0};
    };
    for (int64_t k = 1; k <= n; ++k) {
        if (mask(k) == 0 || is_given(y(k))) continue;
        const int64_t lo = last_given_below(k), hi = first_given_above(k);
        int64_t a = 0, b = 0;
        if (lo > 0 && hi > 0) {
            a = lo;
            b = hi;
        } else if (lo > 0) {
            a = last_given_below(lo);
            b = lo;
        } else if (hi > 0) {
            a = hi;
            b = first_given_above(hi);
        } else {
            continue;
        }
        // A lone given entry has no second point to set a slope: it is carried as it stands.
        if (a == 0) a = b;
        if (b == 0) b = a;
        LINEAR_INTERPOLATE(x(a), y(a), x(b), y(b), x(k), y(k));
        ++count;
    }
}

void LINEAR_INTERPOLATE(double x1, double y1, double x2, double y2, double x, double& y) {
    y = x1 != x2 ? y1 + (y2 - y1) / (x2 - x1) * (x - x1) : y1;
}

}  // namespace wymo
