#include "core/input/design_limit_checks.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/item_check.h"
#include "core/checks/item_check_calls.h"
#include "core/core.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"

namespace wymo {

namespace {

constexpr double M = MISSING_VALUE;

constexpr int64_t O = EXCH_CODE_OPTIONS;
constexpr int64_t G = EXCH_CODE_GEOMETRY;
constexpr int64_t P = EXCH_CODE_PROCESS;
constexpr int64_t S = EXCH_CODE_STRUCTURE;

constexpr int64_t DESIGN_SEARCH = 1;
constexpr int64_t SIMULATION = 3;
constexpr int64_t DESIGN_SERIES = 4;
constexpr int64_t US_CUSTOMARY = 2;
constexpr int64_t DRY_AIR = 1;
constexpr int64_t EQUIPMENT_WITHOUT_FANS = 2;  // equipment type 2: no fans, one bay
constexpr int64_t SINGLE_PASS_ORIENTATION = 3;
constexpr int64_t MATERIAL_STANDARD_AS_FIRST = 5;  // stands for standard 1 in the calculation
constexpr int64_t FIXED_SIZES_CODE = 19;  // the member of CHK_STANDARD_CODES holding design with fixed sizes

constexpr double PSI = 6894.757;  // Pa
constexpr double KELVIN_OFFSET = 273.15;

// Design pressure: 1.25 times the tube-side inlet pressure, rounded up to whole bar or to whole
// 50 psi; a quotient less than 0.01 above a whole number is not rounded up.
double design_pressure(double p, bool us) {
    if (us) return PSI * 50.0 * std::trunc(1.25 * p / PSI / 50.0 + 0.99) + 1.0e-5;
    return 100000.0 * std::trunc(1.25 * p / 100000.0 + 0.99);
}

// Design temperature: 100 K above the tube-side inlet temperature, rounded up to whole 50 degrees
// Celsius or Fahrenheit.
double design_temperature(double t, bool us) {
    const double t_celsius = t + 100.0 - KELVIN_OFFSET;
    if (us) return (50.0 * std::trunc((t_celsius * 1.8 + 32.0) / 50.0 + 0.99) - 32.0) / 1.8 + KELVIN_OFFSET;
    return 50.0 * std::trunc(t_celsius / 50.0 + 0.99) + KELVIN_OFFSET;
}

// The test of a row: a real range of the item's unit kind, or an integer test. A count kept in
// CHK_STANDARD_CODES is read as a real of no unit and comes back rounded.
constexpr int64_t REAL = IK_NONE;
constexpr int64_t LENGTH = IK_LENGTH;
constexpr int64_t PRESSURE = IK_PRESSURE;
constexpr int64_t TEMPERATURE = IK_TEMPERATURE;
constexpr int64_t DELTA_T = IK_TEMPERATURE_DIFFERENCE;
constexpr int64_t POWER = IK_POWER;
constexpr int64_t VELOCITY = IK_VELOCITY;
constexpr int64_t FLUX = IK_MOMENTUM_FLUX;  // momentum flux, density x velocity squared
constexpr int64_t RANGE = INTEGER_RANGE;
constexpr int64_t LIST = INTEGER_LIST;

// What a missing item gets.
constexpr int64_t DEFAULT_1 = CLASS_DEFAULT_1;
constexpr int64_t DEFAULT_2 = CLASS_DEFAULT_2;
constexpr int64_t DEFAULT_3 = CLASS_DEFAULT_3;
constexpr int64_t SILENT_1 = CLASS_SILENT;  // default 1, silent: read into a working value only

// M in a default column: nothing is placed, the member keeps what it holds. BY_RULE marks a
// default or limit that the row's rule works out from the process state or the rows before it;
// a default it does not work out is not placed.
constexpr double BY_RULE = M;

// The default placed in the member before the check, by dimensional standard.
struct Default {
    double metric;
    double us = metric;
};

// Where a row's value goes: CHK_LIMITS, CHK_SEARCH or CHK_STANDARD_CODES, or one of the widths
// read at the start for the search bounds (1 widest bundle, 2 narrowest bundle, 3 widest bay,
// 4 narrowest bay).
enum Block { TO_LIMITS, TO_SEARCH, TO_CODES, TO_READ };
struct Member {
    Block block;
    int64_t index;
};
constexpr Member LIMITS(int64_t i) { return {TO_LIMITS, i}; }
constexpr Member SEARCH(int64_t i) { return {TO_SEARCH, i}; }
constexpr Member CODES(int64_t i) { return {TO_CODES, i}; }
constexpr Member READ(int64_t i) { return {TO_READ, i}; }

// What a row needs, beyond the modes of its table, to be checked. Its default is placed in any
// case, so a row that is not checked leaves the default in its member; only a simulation takes
// no approach limit at all, not even the default.
enum When { ALWAYS, FANS, NOT_SIMULATION, SEARCH_MODES, LENGTHS_APART };

// The fixed geometry item that stands behind a search bound while design with fixed sizes is
// on; {} none.
struct Fixed {
    int64_t record = 0, field = 0;
};

// A default, class or limit that a row works out before its check, or what it does to its
// member after.
enum Rule {
    NONE,
    DESIGN_PRESSURE,     // rounded up from the tube-side inlet pressure; default 1 without one
    DESIGN_TEMPERATURE,  // rounded up from the tube-side inlet temperature; default 1 without one
    MATERIAL_STANDARD,   // a checked 5 is kept as 1
    SHORTEST_TUBE,       // up to the largest tube length
    MOST_PASSES,         // one pass for a single-pass flow orientation
    FEWEST_PASSES,       // up to the largest passes
    LENGTH_STEP,         // within the span of tube lengths
    EXCESS_SURFACE,      // kept as a fraction
    WIDEST_BUNDLE,       // inside the largest bay width read at the start
    NARROWEST_BUNDLE,    // inside the widest bundle and the smallest bay width read at the start
    WIDEST_BAY,          // around the widest bundle read at the start; without fans, the bundles' width
    NARROWEST_BAY,       // up to the widest bay; without fans, the bundles' width
    FEWEST_ROWS,         // up to the most rows
    MOST_BAYS,           // one bay without fans
    FEWEST_BAYS,         // up to the most bays
    DRY_AIR_FACE,        // a default only for dry air
    MOST_FLUX,           // a vapour below atmospheric pressure is light and may flow faster
    LEAST_FLUX,          // a default only without a smallest tube-side velocity
    LOWEST_OUTLET,       // 10 % of the way from the x-side to the tube-side inlet temperature
    HIGHEST_OUTLET,      // 80 % of the way
};

// One item: address, test, missing class, limits (absolute min, normal min, normal max, absolute
// max, in SI), default, member, condition, fixed geometry behind it, rule.
struct LimitRow {
    int64_t table, record, field;
    int64_t test;
    int64_t klass;
    ItemLimits limits;
    Default fallback;
    Member fills;
    When when;
    Fixed alternate;
    Rule rule;
};

// Every calculation mode. The design pressure and temperature default only with the process
// value they come from; the support spacing's default stands in every mode.
constexpr LimitRow EVERY_MODE_ROWS[] = {
    // item     test         missing    limits                      default          fills       when            fixed rule
    {G, 171, 1, LENGTH,      SILENT_1,  {0.01, 1, 10, 25},          {M},             READ(1),    ALWAYS,         {}, NONE},
    {G, 171, 2, LENGTH,      SILENT_1,  {0.01, 0.01, 5, 25},        {M},             READ(2),    ALWAYS,         {}, NONE},
    {G, 171, 3, LENGTH,      SILENT_1,  {0.01, 1, 50, 125},         {M},             READ(3),    ALWAYS,         {}, NONE},
    {G, 171, 4, LENGTH,      SILENT_1,  {0.01, 0.01, 25, 125},      {M},             READ(4),    ALWAYS,         {}, NONE},
    {O, 16, 6,  RANGE,       DEFAULT_3, {1, 1, 9, 9},               {1},             CODES(3),   ALWAYS,         {}, NONE},
    {O, 30, 1,  REAL,        DEFAULT_2, {0.1, 1e7, 3e7, 1e10},      {28800000},      LIMITS(17), FANS,           {}, NONE},
    {O, 30, 2,  REAL,        DEFAULT_2, {0.0001, 0.01, 0.5, 10},    {0.06},          LIMITS(18), FANS,           {}, NONE},
    {G, 172, 5, PRESSURE,    DEFAULT_1, {0, 1e5, 1e7, 1e10},        {BY_RULE},       LIMITS(2),  ALWAYS,         {}, DESIGN_PRESSURE},
    {G, 172, 6, TEMPERATURE, DEFAULT_1, {1, 273.15, 773.15, 10000}, {BY_RULE},       LIMITS(3),  ALWAYS,         {}, DESIGN_TEMPERATURE},
    {P, 210, 3, RANGE,       DEFAULT_3, {1, 1, 5, 5},               {1},             CODES(13),  ALWAYS,         {}, MATERIAL_STANDARD},
    {P, 210, 6, LIST,        DEFAULT_3, {1, 2, 3, 9},               {1},             CODES(14),  ALWAYS,         {}, NONE},
    {P, 221, 3, LENGTH,      DEFAULT_1, {0, 0, 0.025, 0.05},        {M},             LIMITS(4),  ALWAYS,         {}, NONE},
    {P, 221, 4, LIST,        DEFAULT_3, {1, 2, 2, 2},               {1},             CODES(15),  ALWAYS,         {}, NONE},
    {P, 251, 5, TEMPERATURE, DEFAULT_2, {100, 200, 315, 350},       {273.15},        LIMITS(5),  ALWAYS,         {}, NONE},
    {S, 624, 3, LENGTH,      DEFAULT_2, {0, 0, 1, 1},               {0.02, 0.01905}, SEARCH(8),  ALWAYS,         {}, NONE},
    {P, 285, 5, REAL,        DEFAULT_2, {0.1, 1, 50, 100},          {15},            LIMITS(16), ALWAYS,         {}, NONE},
    {P, 269, 5, DELTA_T,     DEFAULT_2, {0.01, 1, 100, 10000},      {1.11},          LIMITS(9),  NOT_SIMULATION, {}, NONE},
    {G, 106, 4, LENGTH,      DEFAULT_2, {0.01, 0.2, 2, 10},         {1.828, 1.8288}, SEARCH(9),  SEARCH_MODES,   {}, NONE},
};

// The design-search modes: the bounds within which the search may vary the exchanger.
constexpr LimitRow SEARCH_ROWS[] = {
    // item     test      missing    limits                          default        fills       when           fixed     rule
    {O, 16, 5,  REAL,     SILENT_1,  {0, 1, 1000, 10000},            {0},           CODES(2),   ALWAYS,        {},       NONE},
    {O, 21, 6,  REAL,     DEFAULT_3, {1, 1, 500, 500},               {500},         CODES(4),   ALWAYS,        {},       NONE},
    {O, 30, 4,  LIST,     DEFAULT_3, {1, 2, 2, 2},                   {2},           CODES(19),  ALWAYS,        {},       NONE},
    {G, 170, 1, LENGTH,   DEFAULT_2, {0.001, 2, 20, 50},             {10, 9.144},   SEARCH(1),  ALWAYS,        {109, 3}, NONE},
    {G, 170, 2, LENGTH,   DEFAULT_2, {0.001, 0.5, BY_RULE, BY_RULE}, {2, 1.8288},   SEARCH(2),  ALWAYS,        {109, 3}, SHORTEST_TUBE},
    {G, 170, 3, REAL,     DEFAULT_3, {1, 1, 50, 50},                 {16},          CODES(6),   ALWAYS,        {105, 1}, MOST_PASSES},
    {G, 170, 4, REAL,     DEFAULT_3, {1, 1, BY_RULE, BY_RULE},       {1},           CODES(7),   ALWAYS,        {105, 1}, FEWEST_PASSES},
    {G, 170, 5, LENGTH,   DEFAULT_2, {0.001, 0.1, BY_RULE, BY_RULE}, {0.5, 0.6096}, SEARCH(3),  LENGTHS_APART, {},       LENGTH_STEP},
    {G, 170, 6, REAL,     DEFAULT_2, {0, 0, 25, 100},                {0},           LIMITS(19), ALWAYS,        {},       EXCESS_SURFACE},
    {G, 171, 1, LENGTH,   DEFAULT_2, {0.01, 1, 10, 25},              {3, 2.4384},   SEARCH(4),  ALWAYS,        {},       WIDEST_BUNDLE},
    {G, 171, 2, LENGTH,   DEFAULT_2, {0.01, 0.01, BY_RULE, BY_RULE}, {1, 0.9144},   SEARCH(5),  ALWAYS,        {},       NARROWEST_BUNDLE},
    {G, 171, 3, LENGTH,   DEFAULT_2, {0.01, 1, 50, 125},             {6, 4.8768},   SEARCH(6),  FANS,          {643, 2}, WIDEST_BAY},
    {G, 171, 4, LENGTH,   DEFAULT_2, {0.01, 0.01, BY_RULE, BY_RULE}, {1, 0.9144},   SEARCH(7),  FANS,          {643, 2}, NARROWEST_BAY},
    {G, 171, 5, REAL,     DEFAULT_3, {1, 2, 100, 100},               {8},           CODES(8),   ALWAYS,        {105, 2}, NONE},
    {G, 171, 6, REAL,     DEFAULT_3, {1, 1, BY_RULE, BY_RULE},       {3},           CODES(9),   ALWAYS,        {105, 2}, FEWEST_ROWS},
    {G, 172, 1, POWER,    DEFAULT_1, {0.001, 0.1, 10000, 1e5},       {M},           LIMITS(1),  FANS,          {},       NONE},
    {G, 172, 2, REAL,     DEFAULT_3, {1, 1, 10, 50},                 {1},           CODES(10),  FANS,          {},       NONE},
    {S, 630, 1, REAL,     DEFAULT_3, {1, 1, 10, 100},                {100},         CODES(18),  FANS,          {},       MOST_BAYS},
    {G, 172, 3, REAL,     DEFAULT_3, {1, 1, BY_RULE, BY_RULE},       {1},           CODES(11),  FANS,          {102, 1}, FEWEST_BAYS},
    {G, 172, 4, REAL,     DEFAULT_3, {1, 1, 20, 100},                {1},           CODES(12),  FANS,          {102, 1}, NONE},
    {P, 269, 3, VELOCITY, DEFAULT_1, {0, 0.001, 100, 200},           {M},           LIMITS(7),  ALWAYS,        {},       NONE},
    {P, 269, 4, VELOCITY, DEFAULT_2, {0.001, 0.001, 100, 200},       {6},           LIMITS(8),  ALWAYS,        {},       DRY_AIR_FACE},
    {P, 270, 3, VELOCITY, DEFAULT_1, {1e-5, 0.001, 100, 200},        {M},           LIMITS(10), ALWAYS,        {},       NONE},
    {P, 270, 4, VELOCITY, DEFAULT_1, {1e-5, 0.001, 100, 200},        {M},           LIMITS(11), ALWAYS,        {},       NONE},
    {P, 270, 5, FLUX,     DEFAULT_2, {0.1, 100, 1e6, 1e7},           {10000},       LIMITS(12), ALWAYS,        {},       MOST_FLUX},
    {P, 270, 6, FLUX,     DEFAULT_2, {0.1, 100, 1e6, 1e7},           {1000},        LIMITS(13), ALWAYS,        {},       LEAST_FLUX},
    {S, 629, 3, LIST,     DEFAULT_3, {1, 2, 3, 3},                   {1},           CODES(17),  ALWAYS,        {},       NONE},
};

// A series of design searches: the optimisation criterion and the x-side outlet temperatures.
constexpr LimitRow SERIES_ROWS[] = {
    // item     test         missing    limits                 default    fills       when    fixed rule
    {O, 30, 3,  RANGE,       DEFAULT_3, {0, 0, 4, 4},          {1},       CODES(5),   ALWAYS, {}, NONE},
    {P, 285, 2, TEMPERATURE, DEFAULT_2, {100, 250, 500, 1000}, {BY_RULE}, LIMITS(14), ALWAYS, {}, LOWEST_OUTLET},
    {P, 285, 3, TEMPERATURE, DEFAULT_2, {100, 250, 500, 1000}, {BY_RULE}, LIMITS(15), ALWAYS, {}, HIGHEST_OUTLET},
    {P, 285, 4, REAL,        DEFAULT_3, {0, 0, 30, 30},        {10},      CODES(16),  ALWAYS, {}, NONE},
};

// A lost or doubled row shifts every check after it.
static_assert(std::size(EVERY_MODE_ROWS) == 18 && std::size(SEARCH_ROWS) == 27 && std::size(SERIES_ROWS) == 4);

// A row's default, class and limits while its rule works on them.
struct Pending {
    bool placed;
    double value;
    int64_t klass;
    ItemLimits limits;

    void place(double v) {
        placed = true;
        value = v;
    }
    void withhold() { placed = false; }
};

// The rows of one call and the state they share: the process values and options that earlier
// section checks left, and the widths read at the start.
class DesignLimits {
public:
    DesignLimits(Core& c, CHECK_COUNTERS& counters) : c_(c), k_(c.CHECKED_INPUT), counters_(counters) {
        q_ = k_.CHK_OPTION_CODES(1);
        us_ = k_.CHK_STANDARD_CODES(1) == US_CUSTOMARY;
        fans_ = k_.CHK_UNIT_CODES(1) != EQUIPMENT_WITHOUT_FANS;
        // Twice the clearance from the side frame to the nearest fin edge: what a bay adds to its
        // bundles' width.
        cs_ = 2.0 * k_.CHK_STRUCTURE(18);
        p_tube_ = k_.CHK_STREAM_ENDS(1, 1, 1);
        t_tube_ = k_.CHK_STREAM_ENDS(2, 1, 1);
        t_x_ = k_.CHK_STREAM_ENDS(2, 1, 2);
    }

    bool searching() const { return q_ == DESIGN_SEARCH || q_ == DESIGN_SERIES; }
    bool series() const { return q_ == DESIGN_SERIES; }

    void apply(const LimitRow& r) {
        if (r.when == NOT_SIMULATION && q_ == SIMULATION) return;
        const double fallback = us_ ? r.fallback.us : r.fallback.metric;
        Pending p{fallback != M, fallback, r.klass, r.limits};
        derive(r.rule, p);
        if (p.placed) place(r.fills, p.value);
        if (checked(r.when)) check(r, p);
        settle(r.rule);
    }

private:
    double& search(int64_t i) { return k_.CHK_SEARCH(i); }
    int64_t& code(int64_t i) { return k_.CHK_STANDARD_CODES(i); }
    double& real(Member m) {
        if (m.block == TO_LIMITS) return k_.CHK_LIMITS(m.index);
        if (m.block == TO_SEARCH) return k_.CHK_SEARCH(m.index);
        return read_[m.index - 1];
    }
    double widest_bundle_read() const { return read_[0]; }
    double narrowest_bundle_read() const { return read_[1]; }
    double widest_bay_read() const { return read_[2]; }
    double narrowest_bay_read() const { return read_[3]; }

    void place(Member m, double value) {
        if (m.block == TO_CODES)
            code(m.index) = static_cast<int64_t>(value);
        else
            real(m) = value;
    }

    bool checked(When when) {
        switch (when) {
            case FANS: return fans_;
            case SEARCH_MODES: return searching();
            // A step needs room between the shortest and the longest tube.
            case LENGTHS_APART: return search(1) - search(2) >= 1.0e-4;
            default: return true;
        }
    }

    // A member of CHK_STANDARD_CODES is checked through a real copy and comes back as the
    // checked integer; a real member is checked in place.
    void check(const LimitRow& r, const Pending& p) {
        if (r.fills.block == TO_CODES) {
            int64_t& member = code(r.fills.index);
            double value = static_cast<double>(member);
            check_item(r, p, value, member);
        } else {
            int64_t unused = 0;
            check_item(r, p, real(r.fills), unused);
        }
    }
    void check_item(const LimitRow& r, const Pending& p, double& value, int64_t& integer) {
        int64_t klass = p.klass;
        const ItemLimits& l = p.limits;
        if (r.alternate.record != 0) {
            const AlternateItem alternate{code(FIXED_SIZES_CODE), r.alternate.record, r.alternate.field};
            CHECK_ITEM_WITH_ALTERNATE(c_, alternate, r.table, r.record, r.field, 0, 0, r.test, klass, value, integer,
                                      l.absolute_min, l.normal_min, l.normal_max, l.absolute_max, counters_);
        } else {
            CHECK_ITEM_VALUE(c_, r.table, r.record, r.field, 0, 0, r.test, klass, value, integer, l.absolute_min,
                             l.normal_min, l.normal_max, l.absolute_max, counters_);
        }
    }

    void derive(Rule rule, Pending& p) {
        ItemLimits& l = p.limits;
        switch (rule) {
            case DESIGN_PRESSURE:
                if (is_given(p_tube_)) {
                    p.place(design_pressure(p_tube_, us_));
                    p.klass = DEFAULT_2;
                }
                break;
            case DESIGN_TEMPERATURE:
                if (is_given(t_tube_)) {
                    p.place(design_temperature(t_tube_, us_));
                    p.klass = DEFAULT_2;
                }
                break;
            case SHORTEST_TUBE: {
                const double longest = search(1);
                if (p.value > longest) p.value = std::max(0.2 * longest, 0.001);
                l.normal_max = l.absolute_max = longest;
                break;
            }
            case MOST_PASSES:
                if (k_.CHK_UNIT_CODES(9) == SINGLE_PASS_ORIENTATION) p.value = l.normal_max = 1.0;
                break;
            case FEWEST_PASSES: l.normal_max = l.absolute_max = static_cast<double>(code(6)); break;
            case LENGTH_STEP: {
                const double span = search(1) - search(2);
                if (p.value > span) p.value = std::max(0.2 * span, 0.001);
                l.normal_max = std::min(span, 1.0);
                l.absolute_max = std::min(span, 5.0);
                break;
            }
            case WIDEST_BUNDLE: {
                const double bay = widest_bay_read();
                if (is_given(bay)) {
                    if (p.value > bay - cs_) p.value = bay - cs_;
                    l.normal_max = l.absolute_max = bay;
                }
                break;
            }
            case NARROWEST_BUNDLE: {
                const double widest = search(4), bay = narrowest_bay_read();
                if (p.value > widest) p.value = std::max(0.2 * widest, 0.01);
                if (is_given(bay) && p.value > bay) p.value = bay;
                const double w = std::max(widest, widest_bundle_read());
                l.normal_max = std::min(w, 5.0);
                l.absolute_max = std::min(w, 25.0);
                if (is_given(bay) && is_given(narrowest_bundle_read())) {
                    l.normal_max = std::min(bay, l.normal_max);
                    l.absolute_max = std::min(bay, l.absolute_max);
                }
                break;
            }
            case WIDEST_BAY: {
                const double bundle = widest_bundle_read();
                if (is_given(bundle) && p.value < bundle + cs_) p.value = bundle + cs_;
                // Without fans the unit is one bay around its bundles.
                if (!fans_) p.value = search(4) + cs_;
                break;
            }
            case NARROWEST_BAY: {
                const double bundle = narrowest_bundle_read(), widest = search(6);
                if (is_given(bundle) && p.value < bundle) p.value = bundle;
                if (p.value > widest) p.value = std::max(0.2 * widest, 0.01);
                l.normal_max = l.absolute_max = widest;
                if (!fans_) p.value = search(5) + cs_;
                break;
            }
            case FEWEST_ROWS: {
                const int64_t most = code(8);
                if (most < 3) p.value = static_cast<double>(most);
                l.normal_max = l.absolute_max = static_cast<double>(most);
                break;
            }
            case MOST_BAYS:
                if (!fans_) p.value = 1.0;
                break;
            case FEWEST_BAYS: l.normal_max = l.absolute_max = static_cast<double>(code(18)); break;
            case DRY_AIR_FACE:
                if (k_.CHK_OPTION_CODES(4) != DRY_AIR) {
                    p.withhold();
                    p.klass = DEFAULT_1;
                }
                break;
            // Below atmospheric pressure a vapour is light: its momentum flux limit rises.
            case MOST_FLUX:
                if (p_tube_ < 100000.0) p.value = 1.0e9 / std::max(1000.0, p_tube_);
                break;
            case LEAST_FLUX:
                if (is_given(k_.CHK_LIMITS(11))) {
                    p.withhold();
                    p.klass = DEFAULT_1;
                }
                break;
            case LOWEST_OUTLET: p.place(t_x_ + 0.1 * (t_tube_ - t_x_)); break;
            case HIGHEST_OUTLET: p.place(t_x_ + 0.8 * (t_tube_ - t_x_)); break;
            default: break;
        }
    }

    void settle(Rule rule) {
        switch (rule) {
            case MATERIAL_STANDARD:
                if (code(13) == MATERIAL_STANDARD_AS_FIRST) code(13) = 1;
                break;
            case EXCESS_SURFACE: k_.CHK_LIMITS(19) *= 0.01; break;
            // In a staggered bundle the tubes reach half a pitch less far to one side.
            case NARROWEST_BUNDLE:
                if (k_.CHK_BUNDLE_CODES(4) == 2 || k_.CHK_BUNDLE_CODES(4) == 3) {
                    search(4) -= 0.5 * k_.CHK_BUNDLE(4);
                    search(5) -= 0.5 * k_.CHK_BUNDLE(4);
                }
                break;
            default: break;
        }
    }

    Core& c_;
    CHECKED_INPUT& k_;
    CHECK_COUNTERS& counters_;
    int64_t q_ = 0;
    bool us_ = false, fans_ = true;
    double cs_ = 0.0, p_tube_ = M, t_tube_ = M, t_x_ = M;
    double read_[4] = {M, M, M, M};  // widest bundle, narrowest bundle, widest bay, narrowest bay
};

}  // namespace

void CHECK_ITEM_WITH_ALTERNATE(Core& c, const AlternateItem& alternate, int64_t table_code, int64_t record,
                               int64_t field, int64_t case_index, int64_t label_position, int64_t type_code,
                               int64_t& class_code, double& real_value, int64_t& integer_value, double absolute_min,
                               double normal_min, double normal_max, double absolute_max, CHECK_COUNTERS& counters) {
    if (alternate.switch_code == FIXED_SIZES) {
        double real_copy = real_value;
        int64_t integer_copy = integer_value;
        int64_t alternate_class = CLASS_DEFAULT_1;
        const int64_t alternate_table = alternate.record >= 600 && alternate.record <= 699 ? S : G;
        CHECK_ITEM_VALUE(c, alternate_table, alternate.record, alternate.field, 0, 0, type_code, alternate_class,
                         real_copy, integer_copy, absolute_min, normal_min, normal_max, absolute_max, counters);
        if (counters.last_result == 0) {
            real_value = real_copy;
            integer_value = integer_copy;
        }
    }
    CHECK_ITEM_VALUE(c, table_code, record, field, case_index, label_position, type_code, class_code, real_value,
                     integer_value, absolute_min, normal_min, normal_max, absolute_max, counters);
}

void CHECK_DESIGN_LIMITS(Core& c, CHECK_COUNTERS& counters) {
    DesignLimits limits(c, counters);
    for (const LimitRow& r : EVERY_MODE_ROWS) limits.apply(r);
    if (!limits.searching()) return;
    for (const LimitRow& r : SEARCH_ROWS) limits.apply(r);
    if (!limits.series()) return;
    for (const LimitRow& r : SERIES_ROWS) limits.apply(r);
}

}  // namespace wymo
