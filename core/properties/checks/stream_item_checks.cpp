#include "core/properties/checks/stream_item_checks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <span>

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

// Item column: K is the point (or the component) the row is checked for.
constexpr int64_t K = 0;
// Mode column: the set's enthalpy mode (3 for T-h-x codes 1, 4 and 5, else -3) and quality mode
// (3 for T-h-x codes 3 and 5, else -3).
constexpr int64_t H = 10, X = 11;

// Where a row's value comes from, at point k: work table row r, minus work table row r (the
// compressibility), stream property record column c, the set's header item of the row's line and
// item, word w of component k's constant record, or gap-filled second-liquid work column c.
enum From { FROM_WT, FROM_MINUS_WT, FROM_SR, FROM_HEADER, FROM_CC, FROM_FILLED };
struct Source {
    From from;
    int64_t index;
};
constexpr Source WT(int64_t r) { return {FROM_WT, r}; }
constexpr Source MINUS_WT(int64_t r) { return {FROM_MINUS_WT, r}; }
constexpr Source SR(int64_t c) { return {FROM_SR, c}; }
constexpr Source CC(int64_t w) { return {FROM_CC, w}; }
constexpr Source FILLED(int64_t c) { return {FROM_FILLED, c}; }
constexpr Source HEADER{FROM_HEADER, 0};
static_assert(WORK_ROW_LIQUID == 1 && WORK_ROW_CURVE == 11 && WORK_ROW_VAPOUR == 21 && WORK_ROW_CONSISTENCY == 26 &&
              WORK_ROW_FLOW_INDEX == 27);  // the work table rows the tables name

// Where the accepted SI value goes, at point k: a row of the set's liquid, vapour or second-liquid
// table, a column of its power-law table, word w of component k's level data, or one value.
enum To {
    TO_BASIS,           // LEVEL_COMPOSITION_BASIS, through the integer output
    TO_LIQUID,          // SET_LIQUID_TABLE row
    TO_NON_NEWTONIAN,   // SET_NON_NEWTONIAN_TABLE column (A, n)
    TO_CURVE_T,         // CURVE_TEMPERATURE
    TO_CURVE_H,         // CURVE_ENTHALPY
    TO_CURVE_X,         // CURVE_QUALITY
    TO_SECOND_X,        // CURVE_SECOND_LIQUID_FRACTION
    TO_NOTHING,         // acceptance only
    TO_STREAM_MW,       // STREAM_MOL_WEIGHT of the set's stream
    TO_VAPOUR,          // SET_VAPOUR_TABLE row
    TO_DENSITY_FROM_Z,  // the vapour density P M / (Z R T), whatever the check of Z finds
    TO_CANDIDATE,       // the candidate stream molecular weight
    TO_LIQUID_H,        // LEVEL_LIQUID_ENTHALPY
    TO_VAPOUR_H,        // LEVEL_VAPOUR_ENTHALPY
    TO_LIQUID_MW,       // LEVEL_LIQUID_MOL_WEIGHT
    TO_VAPOUR_MW,       // LEVEL_VAPOUR_MOL_WEIGHT
    TO_SECOND_H,        // CURVE_SECOND_LIQUID_ENTHALPY
    TO_SECOND_MW,       // CURVE_SECOND_LIQUID_MOL_WEIGHT
    TO_SECOND_TABLE,    // SET_SECOND_LIQUID_TABLE row
    TO_COMPONENT,       // LEVEL_COMPONENT_DATA word
};
struct Target {
    To to;
    int64_t index = 0;
};
constexpr Target LIQUID_TABLE(int64_t r) { return {TO_LIQUID, r}; }
constexpr Target NON_NEWTONIAN(int64_t c) { return {TO_NON_NEWTONIAN, c}; }
constexpr Target VAPOUR_TABLE(int64_t r) { return {TO_VAPOUR, r}; }
constexpr Target SECOND_TABLE(int64_t r) { return {TO_SECOND_TABLE, r}; }
constexpr Target COMPONENT_DATA(int64_t w) { return {TO_COMPONENT, w}; }

// When a row is checked, beyond its step reaching it. Exactly one of the three enthalpy rows of a
// curve point applies, in this order of precedence.
enum When {
    ALWAYS,
    NEWTONIAN,            // the set's liquid is not a power-law liquid
    POWER_LAW,            // it is
    LINE_310_HEAT_LOADS,  // a one-level stream of property package 5 (line 304 item 3): line 310 heat loads
    HEAT_LOAD_FLOW,       // a set flow other than 1 kg/s: the enthalpy is a heat load
    SPECIFIC_ENTHALPY,    // otherwise
    COMPRESSIBILITY,      // the vapour rows hold -Z
    DENSITIES,            // they hold densities
    VAPOUR_ONLY,          // the accepted qualities are all vapour
    LIQUID_ONLY,          // they are all liquid
};

// Limits worked out at the point from the set: the expected and permitted ranges of a heat load
// scale with the set's flow; the quality expects 1 in a vapour-only set and 0 in a liquid-only
// one; a point wholly of one phase must give that phase the point's own enthalpy (within 1 J/kg).
enum Bound { AS_GIVEN, PER_FLOW, BY_PHASE, LIQUID_POINT_ENTHALPY, VAPOUR_POINT_ENTHALPY };

// One check of CHECK_INPUT_RANGE: label, line and item, mode, unit kind, limits (permitted
// minimum, expected minimum, expected maximum, permitted maximum, in SI), where the value comes
// from and where the SI value goes, when the row applies and how its limits are worked out.
struct ItemRow {
    const char* label;
    int64_t line, item;
    int64_t mode, kind;
    Limits limits;
    Source from;
    Target to;
    When when = ALWAYS;
    Bound bound = AS_GIVEN;
};

constexpr ItemRow BASIS_ROW = {"Mole/Mass Phase Compositions", 304, 5, -3, 0, {0, 1, 3, 3}, HEADER, {TO_BASIS}};

// A liquid point. The temperature comes first: the point's findings are counted from after it.
constexpr ItemRow LIQUID_POINT_ROWS[] = {
    {"Temperature for Liq.Properties", 311, K, 3,  1, {1, 20, 1500, 5000},       WT(1),  LIQUID_TABLE(1)},
    {"Liquid Density",                 312, K, 3,  3, {10, 200, 3000, 20000},    WT(2),  LIQUID_TABLE(2)},
    {"Liquid Specific Heat",           313, K, 3,  4, {0.1, 500, 30000, 100000}, WT(3),  LIQUID_TABLE(3)},
    {"Liquid Viscosity (dynamic)",     314, K, 3,  5, {1e-7, 1e-5, 1, 99999},    WT(4),  LIQUID_TABLE(4),  NEWTONIAN},
    {"Liquid Thermal Conductivity",    315, K, 3,  6, {0.0001, 0.02, 2, 200},    WT(5),  LIQUID_TABLE(5)},
    {"Surface Tension",                316, K, -3, 7, {0, 0.0001, 0.1, 10},      WT(6),  LIQUID_TABLE(6)},
    {"non-Newtonian parameter A",      318, K, 3,  7, {0, 0.001, 100000, 1e10},  WT(26), NON_NEWTONIAN(1), POWER_LAW},
    {"non-Newtonian shear exponent n", 319, K, 3,  0, {0.1, 0.1, 2, 10},         WT(27), NON_NEWTONIAN(2), POWER_LAW},
};

// A T-h-x point. The temperature comes first, also into the level's temperatures; the quality
// comes last, and enters the set's quality range only when accepted without a message.
constexpr ItemRow CURVE_POINT_ROWS[] = {
    {"Temperature for T-h-x Data",     321, K, 3, 1,  {1, 20, 1500, 5000},    WT(11), {TO_CURVE_T}},
    {"Stream Heat Load",               310, K, H, 10, {-1e9, -1e7, 1e7, 1e9}, SR(10), {TO_CURVE_H}, LINE_310_HEAT_LOADS,
     PER_FLOW},
    {"Stream Heat Load",               322, K, H, 10, {-1e9, -1e7, 1e7, 1e9}, WT(12), {TO_CURVE_H}, HEAT_LOAD_FLOW,
     PER_FLOW},
    {"Stream Specific Enthalpy",       322, K, H, 9,  {-1e9, -2e7, 2e7, 1e9}, WT(12), {TO_CURVE_H}, SPECIFIC_ENTHALPY},
    {"Quality (Vapour Mass Fraction)", 323, K, X, 0,  {0, 0, 1, 1},           WT(13), {TO_CURVE_X}, ALWAYS,
     BY_PHASE},
};

// A point carries a second liquid when both are accepted without a message.
constexpr ItemRow SECOND_LIQUID_TEST_ROWS[] = {
    {"2nd Liq.Phase Mass Fraction", 330, K, -3, 0, {0, 0, 1, 1},           SR(30), {TO_SECOND_X}},
    {"2nd Liq.Density",             342, K, -3, 3, {10, 10, 10000, 10000}, SR(42), {TO_NOTHING}},
};

constexpr ItemRow STREAM_MOL_WEIGHT_ROW = {"Stream Molecular Weight", 303, 3, 4, 0, {2, 2, 1000, 5000}, HEADER,
                                           {TO_STREAM_MW}};

// A vapour point. The temperature comes first, as for a liquid point.
constexpr ItemRow VAPOUR_POINT_ROWS[] = {
    {"Temperature for Vap.Properties", 331, K, 3, 1, {1, 20, 1500, 5000},        WT(21),       VAPOUR_TABLE(1)},
    {"Vapour Compressibility",         332, K, 3, 0, {0.01, 0.5, 1.3, 100},      MINUS_WT(22), {TO_DENSITY_FROM_Z},
     COMPRESSIBILITY},
    {"Vapour Density",                 332, K, 3, 3, {1e-6, 0.001, 1000, 10000}, WT(22),       VAPOUR_TABLE(2),
     DENSITIES},
    {"Vapour Specific Heat",           333, K, 3, 4, {0.1, 400, 30000, 100000},  WT(23),       VAPOUR_TABLE(3)},
    {"Vapour Viscosity",               334, K, 3, 5, {1e-8, 1e-6, 0.001, 0.01},  WT(24),       VAPOUR_TABLE(4)},
    {"Vapour Thermal Conductivity",    335, K, 3, 6, {0.0001, 0.005, 2, 20},     WT(25),       VAPOUR_TABLE(5)},
};

// The stream's molecular weight from the phase of a single-phase set, at point 1.
constexpr ItemRow CANDIDATE_ROWS[] = {
    {"Vapour Phase Molecular Weight", 328, 1, -1, 0, {1.9, 1.9, 1000, 5000}, SR(28), {TO_CANDIDATE}, VAPOUR_ONLY},
    {"Liquid Phase Molecular Weight", 327, 1, -1, 0, {1.9, 1.9, 1000, 5000}, SR(27), {TO_CANDIDATE}, LIQUID_ONLY},
};

// The phase data of a two-phase curve point; each that is not absent marks the level as having
// phase enthalpies (the first two) or phase molecular weights (the last two).
constexpr ItemRow PHASE_ROWS[] = {
    {"Liquid Phase Enthalpy",         324, K, -3, 9, {-1e9, -2e7, 2e7, 1e9}, SR(24), {TO_LIQUID_H}, ALWAYS,
     LIQUID_POINT_ENTHALPY},
    {"Vapour Phase Enthalpy",         325, K, -3, 9, {-1e9, -2e7, 2e7, 1e9}, SR(25), {TO_VAPOUR_H}, ALWAYS,
     VAPOUR_POINT_ENTHALPY},
    {"Liquid Phase Molecular Weight", 327, K, -3, 0, {1.9, 1.9, 1000, 5000}, SR(27), {TO_LIQUID_MW}},
    {"Vapour Phase Molecular Weight", 328, K, -3, 0, {1.9, 1.9, 1000, 5000}, SR(28), {TO_VAPOUR_MW}},
};

// A point carrying a second liquid: its phase data, then its properties from the filled columns.
constexpr ItemRow SECOND_PHASE_ROWS[] = {
    {"2nd Liquid Phase Enthalpy",      326, K, -3, 9, {-1e9, -2e7, 2e7, 1e9}, SR(26), {TO_SECOND_H}},
    {"2nd Liq.Phase Molecular Weight", 329, K, -3, 0, {1.9, 1.9, 1000, 5000}, SR(29), {TO_SECOND_MW}},
    {"2nd Liq.Phase Mass Fraction",    330, K, 3,  0, {0, 0, 0.99, 1},        SR(30), {TO_SECOND_X}},
};
constexpr ItemRow SECOND_TABLE_ROWS[] = {
    {"2nd Liq.Density",              342, K, 3,  3, {10, 200, 3000, 10000},    FILLED(1), SECOND_TABLE(2)},
    {"2nd Liq.Specific Heat",        343, K, 3,  4, {0.1, 500, 30000, 100000}, FILLED(2), SECOND_TABLE(3)},
    {"2nd Liq.Viscosity (dynamic)",  344, K, 3,  5, {1e-7, 1e-5, 1, 99999},    FILLED(3), SECOND_TABLE(4)},
    {"2nd Liq.Thermal Conductivity", 345, K, 3,  6, {0.0001, 0.02, 2, 200},    FILLED(4), SECOND_TABLE(5)},
    {"2nd Liq.Surface Tension",      346, K, -3, 7, {0, 0.0001, 0.1, 10},      FILLED(5), SECOND_TABLE(6)},
};

// The constants of phase component k; its items are 6 (k - 1) + the item here. A component
// counts as valid when its identifier is accepted and its molecular weight kept.
constexpr ItemRow COMPONENT_ROWS[] = {
    {"Identifier for Phase Component", 350, 1, -3, 0, {1, 1, 40, 40},          CC(1), COMPONENT_DATA(1)},
    {"Molecular wt. /phase component", 350, 2, -3, 0, {1.9, 1.9, 1000, 5000},  CC(2), COMPONENT_DATA(2)},
    {"Critical Temp./phase component", 350, 3, -3, 1, {5, 50, 750, 100000},    CC(3), COMPONENT_DATA(3)},
    {"Crit.Pressure /phase component", 350, 4, -3, 8, {200000, 1e6, 3e7, 1e9}, CC(4), COMPONENT_DATA(4)},
    {"Diffusion Parm/phase component", 350, 6, -3, 0, {0.1, 2, 300, 10000},    CC(6), COMPONENT_DATA(6)},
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

// The checks of one data set: the context copy in the set's unit set, the set's values that the
// rows' conditions and limits read, and what the steps carry from one to the next.
class SetItems {
public:
    SetItems(Core& c, const PROPERTY_REPORT_CONTEXT& context, int64_t s, int64_t level, const MODE2_WORK_TABLE& work,
             PACKAGE_STATUS& status)
        : c_(c), ctx_(context), s_(s), level_(level), work_(work), status_(status),
          curves_(c.DATA_SET_CURVES), index_(c.STREAM_SET_INDEX), lv_(c.LEVEL_PROPERTY_TABLES),
          second_(c.SECOND_LIQUID_TABLES) {
        ctx_.unit_set = c.PROPERTY_EXCHANGE_CONTROL.SET_UNIT_SET(s);
        n_ = index_.SET_STREAM(s);
        const auto& def = c.STREAM_COMPONENT_DEFINITIONS;
        F_ = def.SET_HEAT_LOAD_FLOW(s);
        const int64_t thx = def.SET_THX_CODE(s);
        phase_ = def.SET_PHASE_CODE(s);
        enthalpy_mode_ = (thx == 1 || thx == 4 || thx == 5) ? 3 : -3;
        quality_mode_ = (thx == 3 || thx == 5) ? 3 : -3;
        power_law_ = second_.SET_POWER_LAW_FLAG(s) == 1;
        pressure_ = curves_.SET_PRESSURE(s);
    }

    void run(int64_t liquid_points, int64_t curve_points, int64_t vapour_points);

private:
    // Checks row r for point k (component k, whose items start at item_offset + 1) and returns
    // the last severity.
    int64_t check(const ItemRow& r, int64_t k, int64_t item_offset = 0) {
        double value = source(r, k);
        double scratch = MISSING_VALUE;
        int64_t integer = 0;
        double& si = target(r.to, k, scratch);
        int64_t& integer_out = r.to.to == TO_BASIS ? lv_.LEVEL_COMPOSITION_BASIS(s_) : integer;
        const int64_t mode = r.mode == H ? enthalpy_mode_ : (r.mode == X ? quality_mode_ : r.mode);
        const Limits l = bounded(r, k);
        CHECK_INPUT_RANGE(c_, ctx_, mode, r.kind, n_, level_, r.line, r.item == K ? k : item_offset + r.item, value, si,
                          integer_out, RangeLabel(r.label), l.permitted_min, l.expected_min, l.expected_max,
                          l.permitted_max, status_);
        if (r.to.to == TO_DENSITY_FROM_Z) curves_.SET_VAPOUR_TABLE(k, 2, s_) = factor_ / (value * vapour(k, 1));
        return status_.last_result;
    }
    // Checks the rows that apply for point k; returns the last severity.
    int64_t check_all(std::span<const ItemRow> rows, int64_t k) {
        for (const ItemRow& r : rows)
            if (applies(r.when)) check(r, k);
        return status_.last_result;
    }

    double header(int64_t line, int64_t item) const { return c_.PROPERTY_SET_RECORDS(item, line - 301, s_); }
    double record(int64_t column, int64_t k) const { return c_.STREAM_PROPERTY_RECORDS(k, column, s_); }
    double& vapour(int64_t k, int64_t r) { return curves_.SET_VAPOUR_TABLE(k, r, s_); }

    double source(const ItemRow& r, int64_t k) const {
        switch (r.from.from) {
            case FROM_WT: return work_(k, r.from.index);
            case FROM_MINUS_WT: return -work_(k, r.from.index);
            case FROM_SR: return record(r.from.index, k);
            case FROM_HEADER: return header(r.line, r.item);
            case FROM_CC: return c_.COMPONENT_CONSTANT_RECORDS(r.from.index, k, s_);
            case FROM_FILLED: return filled_(k, r.from.index);
        }
        return MISSING_VALUE;
    }

    double& target(Target t, int64_t k, double& scratch) {
        switch (t.to) {
            case TO_LIQUID: return curves_.SET_LIQUID_TABLE(k, t.index, s_);
            case TO_NON_NEWTONIAN: return second_.SET_NON_NEWTONIAN_TABLE(k, t.index, s_);
            case TO_CURVE_T: return curves_.CURVE_TEMPERATURE(k, s_);
            case TO_CURVE_H: return curves_.CURVE_ENTHALPY(k, s_);
            case TO_CURVE_X: return curves_.CURVE_QUALITY(k, s_);
            case TO_SECOND_X: return second_.CURVE_SECOND_LIQUID_FRACTION(k, s_);
            case TO_STREAM_MW: return index_.STREAM_MOL_WEIGHT(n_);
            case TO_VAPOUR: return curves_.SET_VAPOUR_TABLE(k, t.index, s_);
            case TO_CANDIDATE: return candidate_;
            case TO_LIQUID_H: return lv_.LEVEL_LIQUID_ENTHALPY(k, s_);
            case TO_VAPOUR_H: return lv_.LEVEL_VAPOUR_ENTHALPY(k, s_);
            case TO_LIQUID_MW: return lv_.LEVEL_LIQUID_MOL_WEIGHT(k, s_);
            case TO_VAPOUR_MW: return lv_.LEVEL_VAPOUR_MOL_WEIGHT(k, s_);
            case TO_SECOND_H: return second_.CURVE_SECOND_LIQUID_ENTHALPY(k, s_);
            case TO_SECOND_MW: return second_.CURVE_SECOND_LIQUID_MOL_WEIGHT(k, s_);
            case TO_SECOND_TABLE: return second_.SET_SECOND_LIQUID_TABLE(k, t.index, s_);
            case TO_COMPONENT: return lv_.LEVEL_COMPONENT_DATA(t.index, k, s_);
            default: return scratch;  // the basis (integer output), acceptance, Z
        }
    }

    bool line_310_heat_loads() const { return level_ == 0 && nearest_integer(header(304, 3)) == 5; }
    bool heat_load_flow() const { return std::abs(F_ - 1.0) > 0.001; }

    bool applies(When w) const {
        switch (w) {
            case NEWTONIAN: return !power_law_;
            case POWER_LAW: return power_law_;
            case LINE_310_HEAT_LOADS: return line_310_heat_loads();
            case HEAT_LOAD_FLOW: return !line_310_heat_loads() && heat_load_flow();
            case SPECIFIC_ENTHALPY: return !line_310_heat_loads() && !heat_load_flow();
            case COMPRESSIBILITY: return compressibility_;
            case DENSITIES: return !compressibility_;
            case VAPOUR_ONLY: return highest_quality_ >= 1.0e-5 && lowest_quality_ > 0.99999;
            case LIQUID_ONLY: return highest_quality_ < 1.0e-5;
            default: return true;
        }
    }

    Limits bounded(const ItemRow& r, int64_t k) const {
        Limits l = r.limits;
        auto around_point_enthalpy = [&] {
            const double h = curves_.CURVE_ENTHALPY(k, s_);
            l.expected_min = h - 1.0;
            l.expected_max = h + 1.0;
        };
        switch (r.bound) {
            case PER_FLOW:
                l = {l.permitted_min * F_, l.expected_min * F_, l.expected_max * F_, l.permitted_max * F_};
                break;
            case BY_PHASE:
                if (phase_ == 1) l.expected_min = 1.0;
                if (phase_ == 0) l.expected_max = 0.0;
                break;
            case LIQUID_POINT_ENTHALPY:
                if (second_.SET_SECOND_LIQUID_FLAG(s_) != 1 && curves_.CURVE_QUALITY(k, s_) < 1.0e-5)
                    around_point_enthalpy();
                break;
            case VAPOUR_POINT_ENTHALPY:
                if (curves_.CURVE_QUALITY(k, s_) > 0.99999) around_point_enthalpy();
                break;
            default: break;
        }
        return l;
    }

    void check_liquid_points(int64_t count);
    void check_curve_points(int64_t count);
    void find_second_liquid_points(int64_t count);
    void check_vapour_points(int64_t count);
    void take_one_phase_mol_weight();
    void check_phase_data(int64_t curve_points);
    void check_components();
    void drop_point(const FindingMark& mark, int64_t& dropped, int64_t count, int64_t code, double& temperature);

    Core& c_;
    PROPERTY_REPORT_CONTEXT ctx_;
    int64_t s_, level_;
    const MODE2_WORK_TABLE& work_;
    PACKAGE_STATUS& status_;
    DATA_SET_CURVES& curves_;
    STREAM_SET_INDEX& index_;
    LEVEL_PROPERTY_TABLES& lv_;
    SECOND_LIQUID_TABLES& second_;
    int64_t n_ = 0;  // the set's stream
    double F_ = 0.0;  // heat-load flow, kg/s
    int64_t phase_ = 0, enthalpy_mode_ = 0, quality_mode_ = 0;
    bool power_law_ = false;
    double pressure_ = 0.0;
    bool compressibility_ = false;
    double factor_ = 0.0;  // P M / R of the compressibility input
    double lowest_quality_ = 1.0, highest_quality_ = 0.0;
    double candidate_ = MISSING_VALUE;
    FArray<int64_t, PACKAGE_TABLE_POINTS> second_mask_{};
    FArray<double, PACKAGE_TABLE_POINTS, 5> filled_;  // second-liquid columns 42-46, gaps filled
    int64_t valid_components_ = 0;
};

void SetItems::run(int64_t liquid_points, int64_t curve_points, int64_t vapour_points) {
    // Mass fractions (1) unless the set says mole fractions (2; a 3 means the same).
    lv_.LEVEL_COMPOSITION_BASIS(s_) = 1;
    check(BASIS_ROW, 0);
    if (lv_.LEVEL_COMPOSITION_BASIS(s_) == 3) lv_.LEVEL_COMPOSITION_BASIS(s_) = 2;

    check_liquid_points(liquid_points);
    check_curve_points(curve_points);
    find_second_liquid_points(std::max(curve_points, liquid_points));

    // Row 22 negative: the vapour rows hold -Z, turned into densities with the stream's M.
    if (vapour_points > 0 && n_ > 0 && index_.STREAM_MOL_WEIGHT(n_) > 0.0 && work_(1, WORK_ROW_VAPOUR + 1) < 0.0) {
        compressibility_ = true;
        factor_ = pressure_ * index_.STREAM_MOL_WEIGHT(n_) / GAS_CONSTANT_COMPRESSIBILITY;
        check(STREAM_MOL_WEIGHT_ROW, 0);
    }
    check_vapour_points(vapour_points);

    if (curve_points == 0) {
        if (vapour_points > 0) highest_quality_ = 1.0;
        if (liquid_points > 0) lowest_quality_ = 0.0;
    }
    take_one_phase_mol_weight();

    const bool two_phase =
        highest_quality_ >= 1.0e-5 && lowest_quality_ <= 0.99999 && lowest_quality_ <= highest_quality_;
    if (two_phase || second_.SET_SECOND_LIQUID_FLAG(s_) != 0) {
        check_phase_data(curve_points);
        if (lv_.LEVEL_COMPONENT_COUNT(s_) != 0) {
            check_components();
            return;
        }
    }

    const int64_t lines = c_.COMPONENT_CONSTANT_LINE_COUNT(s_);
    const int64_t listed = lv_.LEVEL_COMPONENT_COUNT(s_);
    if ((valid_components_ != 0 || lines != 0) && (valid_components_ != listed || lines != listed)) {
        const int64_t iv[3] = {listed, lines, valid_components_};
        PROPERTY_MESSAGE(c_, ctx_, 2, 20, n_, 0.0, "     ", 0, iv, {}, status_);
    }

    // A level without component lines takes those of the stream's previous level.
    if (s_ > 1 && lines == 0 && index_.SET_STREAM(s_ - 1) == index_.SET_STREAM(s_) &&
        c_.COMPONENT_CONSTANT_LINE_COUNT(s_ - 1) != 0) {
        for (int64_t j = 1; j <= listed && j <= MAX_SET_COMPONENTS; ++j)
            for (int64_t w = 1; w <= 10; ++w)
                c_.COMPONENT_CONSTANT_RECORDS(w, j, s_) = c_.COMPONENT_CONSTANT_RECORDS(w, j, s_ - 1);
    }
}

// A point whose property checks raised an error is dropped while another of its kind remains: its
// findings give way to one warning and its temperature moves out of the table's range.
void SetItems::drop_point(const FindingMark& mark, int64_t& dropped, int64_t count, int64_t code,
                          double& temperature) {
    if (status_.errors > mark.errors && dropped < count - 1) {
        withdraw_findings(c_, mark, status_);
        ++dropped;
        ADD_CHECK_MESSAGE(c_, {.severity = CHECK_WARNING, .code = code, .record = n_, .values = {temperature, pressure_},
                               .kinds = {1, 8}}, status_);
        temperature += DROPPED_POINT_OFFSET;
    }
}

void SetItems::check_liquid_points(int64_t count) {
    const std::span<const ItemRow> rows(LIQUID_POINT_ROWS);
    int64_t dropped = 0;
    for (int64_t k = 1; k <= count; ++k) {
        check(rows.front(), k);
        const FindingMark mark = mark_findings(c_, status_);
        check_all(rows.subspan(1), k);
        if (power_law_) {
            // The viscosity of a power-law liquid is its apparent viscosity at the reference shear.
            LiquidPropertyVector v;
            for (int64_t r = 1; r <= 4; ++r) v(r) = curves_.SET_LIQUID_TABLE(k, r + 1, s_);
            double Re = 0.0, Pr = 0.0;
            NON_NEWTONIAN_VISCOSITY(POWER_LAW_MASS_FLUX, POWER_LAW_DIAMETER, second_.SET_NON_NEWTONIAN_TABLE(k, 1, s_),
                                    second_.SET_NON_NEWTONIAN_TABLE(k, 2, s_), v, Re, Pr);
            curves_.SET_LIQUID_TABLE(k, 4, s_) = v(3);
        }
        drop_point(mark, dropped, count, CHECK_LIQUID_POINT_DROPPED, curves_.SET_LIQUID_TABLE(k, 1, s_));
    }
}

void SetItems::check_curve_points(int64_t count) {
    const std::span<const ItemRow> rows(CURVE_POINT_ROWS);
    for (int64_t k = 1; k <= count; ++k) {
        check(rows.front(), k);
        lv_.LEVEL_TEMPERATURE(k, s_) = curves_.CURVE_TEMPERATURE(k, s_);
        // The quality, checked last, counts towards the set's phases only when it drew no message.
        if (check_all(rows.subspan(1), k) == SEVERITY_ACCEPTED) {
            lowest_quality_ = std::min(lowest_quality_, curves_.CURVE_QUALITY(k, s_));
            highest_quality_ = std::max(highest_quality_, curves_.CURVE_QUALITY(k, s_));
        }
    }
}

void SetItems::find_second_liquid_points(int64_t count) {
    second_.SET_SECOND_LIQUID_FLAG(s_) = 0;
    second_.SET_SECOND_LIQUID_COUNT(s_) = 0;
    for (int64_t k = 1; k <= count; ++k) {
        bool carries = true;
        for (const ItemRow& r : SECOND_LIQUID_TEST_ROWS)
            if (carries && check(r, k) != SEVERITY_ACCEPTED) carries = false;
        if (!carries) continue;
        second_.SET_SECOND_LIQUID_FLAG(s_) = 1;
        second_mask_(k) = 1;
        second_.SET_SECOND_LIQUID_COUNT(s_) += 1;
    }
}

void SetItems::check_vapour_points(int64_t count) {
    const std::span<const ItemRow> rows(VAPOUR_POINT_ROWS);
    int64_t dropped = 0;
    for (int64_t k = 1; k <= count; ++k) {
        check(rows.front(), k);
        const FindingMark mark = mark_findings(c_, status_);
        check_all(rows.subspan(1), k);
        drop_point(mark, dropped, count, CHECK_VAPOUR_POINT_DROPPED, vapour(k, 1));
    }
}

// A single-phase set names the stream's molecular weight through its phase's value at point 1.
void SetItems::take_one_phase_mol_weight() {
    if (n_ <= 0 || is_given(index_.STREAM_MOL_WEIGHT(n_)) || second_.SET_SECOND_LIQUID_FLAG(s_) != 0) return;
    candidate_ = MISSING_VALUE;
    for (const ItemRow& r : CANDIDATE_ROWS)
        if (applies(r.when)) check(r, 1);
    if (is_given(candidate_)) index_.STREAM_MOL_WEIGHT(n_) = candidate_;
}

void SetItems::check_phase_data(int64_t curve_points) {
    const bool has_second = second_.SET_SECOND_LIQUID_FLAG(s_) == 1;
    if (has_second) {
        for (int64_t col = 1; col <= 5; ++col) {
            for (int64_t k = 1; k <= PACKAGE_TABLE_POINTS; ++k) filled_(k, col) = record(41 + col, k);
            int64_t filled = 0;
            FILL_TABLE_GAPS(PACKAGE_TABLE_POINTS, ArrayRef<const int64_t>(&second_mask_(1), 1, PACKAGE_TABLE_POINTS),
                            ArrayRef<double>(&filled_(1, col), 1, PACKAGE_TABLE_POINTS), filled);
        }
    }
    lv_.LEVEL_HAS_PHASE_ENTHALPIES(s_) = 0;
    lv_.LEVEL_HAS_PHASE_MOL_WEIGHTS(s_) = 0;
    lv_.LEVEL_HAS_COMPOSITIONS(s_) = 0;
    lv_.LEVEL_HAS_COMPONENTS(s_) = lv_.LEVEL_COMPONENT_COUNT(s_) > 0 ? 1 : 0;
    for (int64_t k = 1; k <= std::max(curve_points, second_.SET_SECOND_LIQUID_COUNT(s_)); ++k) {
        const double x = curves_.CURVE_QUALITY(k, s_);
        for (const ItemRow& r : PHASE_ROWS) {
            const bool enthalpy = r.to.to == TO_LIQUID_H || r.to.to == TO_VAPOUR_H;
            if (check(r, k) != SEVERITY_ABSENT)
                (enthalpy ? lv_.LEVEL_HAS_PHASE_ENTHALPIES(s_) : lv_.LEVEL_HAS_PHASE_MOL_WEIGHTS(s_)) = 1;
        }
        double x2 = 0.0;
        if (has_second && second_mask_(k) != 0) {
            check_all(SECOND_PHASE_ROWS, k);
            x2 = second_.CURVE_SECOND_LIQUID_FRACTION(k, s_);
            second_.SET_SECOND_LIQUID_TABLE(k, 1, s_) = curves_.CURVE_TEMPERATURE(k, s_);
            check_all(SECOND_TABLE_ROWS, k);
        } else {
            second_.SET_SECOND_LIQUID_TABLE(k, 1, s_) = curves_.CURVE_TEMPERATURE(k, s_) + DROPPED_POINT_OFFSET;
        }
        if (n_ > 0 && !is_given(index_.STREAM_MOL_WEIGHT(n_))) {
            double candidate = MISSING_VALUE;
            if (1.0 - x - x2 > 0.9999999) candidate = lv_.LEVEL_LIQUID_MOL_WEIGHT(k, s_);
            if (x > 0.9999999) candidate = lv_.LEVEL_VAPOUR_MOL_WEIGHT(k, s_);
            if (x2 > 0.9999999) candidate = second_.CURVE_SECOND_LIQUID_MOL_WEIGHT(k, s_);
            if (is_given(candidate)) index_.STREAM_MOL_WEIGHT(n_) = candidate;
        }
    }
    if (lv_.LEVEL_HAS_PHASE_MOL_WEIGHTS(s_) == 1 || lv_.LEVEL_HAS_PHASE_ENTHALPIES(s_) == 1)
        lv_.LEVEL_POINT_COUNT(s_) = curve_points;
}

void SetItems::check_components() {
    for (int64_t j = 1; j <= lv_.LEVEL_COMPONENT_COUNT(s_) && j <= PACKAGE_COMPONENTS; ++j) {
        int64_t result[std::size(COMPONENT_ROWS)] = {};
        for (std::size_t i = 0; i < std::size(COMPONENT_ROWS); ++i)
            result[i] = check(COMPONENT_ROWS[i], j, 6 * (j - 1));
        const int64_t identifier = result[0], mol_weight = result[1];
        if (identifier == SEVERITY_ACCEPTED && range_value_kept(mol_weight)) ++valid_components_;
    }
    if (valid_components_ > 0 && valid_components_ == lv_.LEVEL_COMPONENT_COUNT(s_)) lv_.LEVEL_HAS_COMPOSITIONS(s_) = 1;
}

}  // namespace

void CHECK_STREAM_PROPERTY_ITEMS(Core& c, const PROPERTY_REPORT_CONTEXT& context, int64_t s, int64_t level,
                                 int64_t liquid_points, int64_t curve_points, int64_t vapour_points,
                                 const MODE2_WORK_TABLE& work, PACKAGE_STATUS& status) {
    SetItems(c, context, s, level, work, status).run(liquid_points, curve_points, vapour_points);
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
