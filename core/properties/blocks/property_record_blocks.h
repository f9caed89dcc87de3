#pragma once
// The property exchange records and input stores: where the property input of a run lands,
// whichever road it takes (property lines of the deck, the bank files, or the host's property
// curves written by the engine's property transfer). The working property tables and the package
// set-up read them; the line storing and the host transfer write them.
//
// Every real is in the units of its data set (SET_UNIT_SET; 0 = SI as stored), a real that is not
// given holds the missing marker, counts and codes that are not given hold 0. All indices count
// from 1. A fresh Core holds every store as the reset leaves it.
//
// The host transfer addresses these stores by fixed offsets within a record (a table of 24 points
// is 24 consecutive values, one component's constants 12, one point's compositions 150), so the
// shapes and storage orders below are part of the contract and are pinned by the asserts.
#include <cstddef>
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/filled.h"
#include "core/base/fixed_text.h"
#include "core/base/missing.h"

namespace wymo {

// ---- Capacities -----------------------------------------------------------------------------------

inline constexpr int64_t MAX_PROPERTY_SETS = 40;         // stream data sets, numbered across all streams
inline constexpr int64_t MAX_COMPONENT_SETS = 20;        // component data sets
inline constexpr int64_t MAX_SET_COMPONENTS = 50;        // components per data set in the constant
                                                         // and composition records
inline constexpr int64_t SET_TABLE_POINTS = 24;          // points of a stream table
inline constexpr int64_t COMPONENT_TABLE_POINTS = 12;    // points of a component table
inline constexpr int64_t MAX_PAIR_LINES = 10;            // binary-coefficient lines
inline constexpr int64_t RECORD_FIELDS = 6;              // values per row of the line records
inline constexpr int64_t SET_RECORD_ROWS = 75;           // rows of a stream data-set record
inline constexpr int64_t SET_RECORD_TABLES = 18;         // 24-point tables of a data-set record
inline constexpr int64_t STREAM_RECORD_COLUMNS = 49;     // one column per property line 301-349
inline constexpr int64_t COMPONENT_CONSTANT_WORDS = 12;  // constants per component
inline constexpr int64_t COMPONENT_LINE_ROWS = 59;       // rows of a component data-set record
inline constexpr int64_t PHASE_FRACTIONS = 3;            // liquid, vapour, second liquid
inline constexpr int64_t LINE_GROUP_COUNTERS = 4;        // groups 1-3 and the lines 402
inline constexpr int64_t SET_NAME_LENGTH = 40;
inline constexpr int64_t PROPERTY_NAME_LENGTH = 20;

// Width arguments of the reset: free-format lines of up to 72 columns, or fixed fields.
inline constexpr int64_t PROPERTY_LINE_FORMAT_FREE = 72;
inline constexpr int64_t PROPERTY_LINE_FORMAT_FIXED = 2;

// Layout words: table layout (each table on its own rows) or point layout (one row per point).
inline constexpr int64_t LINE_STYLE_POINTS = 0;
inline constexpr int64_t LINE_STYLE_TABLES = 1;

// ---- Record shapes ----------------------------------------------------------------------------------

// (field, row, data set). Rows 1-3 are the 18 header items (lines 302-304); rows 4-75 are three
// groups of six 24-point tables (liquid properties, temperature-enthalpy-quality curve, vapour
// properties). Header item i is value i of the record; table t starts at value 19 + 24 (t - 1).
struct PropertySetRecords : FArray<double, RECORD_FIELDS, SET_RECORD_ROWS, MAX_PROPERTY_SETS> {};
// (point, column, data set): column c holds the points of property line 300 + c.
struct StreamPropertyRecords : FArray<double, SET_TABLE_POINTS, STREAM_RECORD_COLUMNS, MAX_PROPERTY_SETS> {};
// (word, component, data set).
struct ComponentConstantRecords : FArray<double, COMPONENT_CONSTANT_WORDS, MAX_SET_COMPONENTS, MAX_PROPERTY_SETS> {};
// (phase, component, point, data set): mole fraction of the component in the liquid, the vapour
// and the second liquid at a table point.
struct SetPhaseCompositions : FArray<double, PHASE_FRACTIONS, MAX_SET_COMPONENTS, SET_TABLE_POINTS, MAX_PROPERTY_SETS> {};
// (field, row, component data set): rows 1-20 the lines 402, 21-23 the lines 403-405, 24-59
// three groups of six 12-point tables, two rows a table.
struct ComponentLineStore : FArray<double, RECORD_FIELDS, COMPONENT_LINE_ROWS, MAX_COMPONENT_SETS> {};
// Lines 350 stored, per data set.
struct ComponentConstantLineCounts : FArray<int64_t, MAX_PROPERTY_SETS> {};

static_assert(PropertySetRecords::offset(1, 1, 2) == 450, "a data-set record is 450 values");

static_assert(StreamPropertyRecords::offset(1, 1, 2) == 49 * 24);

static_assert(ComponentConstantRecords::offset(1, 2, 1) == 12, "the host steps 12 values a component");

static_assert(SetPhaseCompositions::offset(1, 1, 2, 1) == 150, "the host steps 150 values a point");

static_assert(SetPhaseCompositions::offset(1, 2, 1, 1) == 3);

// Header items of a data-set record that the host transfer and the checks address (value i = item i).
inline constexpr int64_t ITEM_STREAM = 1;           // stream number of the set
inline constexpr int64_t ITEM_VLE_COMPONENTS = 2;   // number of VLE components
inline constexpr int64_t ITEM_PHASE = 3;            // 0 liquid, 1 vapour, 2 two-phase
inline constexpr int64_t ITEM_DATA_SOURCE = 4;
inline constexpr int64_t ITEM_PRESSURE = 7;         // pressure of the set
inline constexpr int64_t ITEM_HEAT_LOAD_FLOW = 8;   // flow to which heat loads refer
inline constexpr int64_t ITEM_PACKAGE = 15;         // property package (databank to use)
inline constexpr int64_t ITEM_COMPOSITION_BASIS = 17;
inline constexpr int64_t ITEM_COMPONENT_COUNT = 18;

// Table numbers t = 6 (g - 1) + k of table k in group g.
inline constexpr int64_t TABLE_LIQUID_TEMPERATURE = 1;       // tables 1-6: liquid group
inline constexpr int64_t TABLE_LIQUID_DENSITY = 2;
inline constexpr int64_t TABLE_CURVE_TEMPERATURE = 7;        // tables 7-9: T-h-x curve
inline constexpr int64_t TABLE_VAPOUR_TEMPERATURE = 13;      // tables 13-17: vapour group
inline constexpr int64_t TABLE_VAPOUR_DENSITY = 14;

// First row of table t (1..18) in the table layout.
constexpr int64_t set_table_row(int64_t t) { return 4 + 4 * (t - 1); }
static_assert(PropertySetRecords::offset(1, set_table_row(1), 1) == 18, "table 1 starts at value 19");

static_assert(PropertySetRecords::offset(1, set_table_row(14), 1) == 18 + 24 * 13);

// Header item i (1..18) as (field, row).
constexpr int64_t item_field(int64_t i) { return (i - 1) % RECORD_FIELDS + 1; }
constexpr int64_t item_row(int64_t i) { return (i - 1) / RECORD_FIELDS + 1; }

// Columns of a stream property record that the host writes.
inline constexpr int64_t COLUMN_HEAT_LOAD = 10;
inline constexpr int64_t COLUMN_LIQUID_MOL_WEIGHT = 27;
inline constexpr int64_t COLUMN_SECOND_LIQUID_DENSITY = 42;

// Words of a component's constants.
inline constexpr int64_t CONSTANT_MOL_WEIGHT = 2;
inline constexpr int64_t CONSTANT_CRITICAL_TEMPERATURE = 3;
inline constexpr int64_t CONSTANT_CRITICAL_PRESSURE = 4;
inline constexpr int64_t CONSTANT_COMPOSITION = 7;
inline constexpr int64_t CONSTANT_ACENTRIC_FACTOR = 8;
inline constexpr int64_t CONSTANT_DIPOLE_MOMENT = 9;
inline constexpr int64_t CONSTANT_NORMAL_BOILING_POINT = 10;
inline constexpr int64_t CONSTANT_MOLAR_VOLUME = 11;

// The counts, per-set words, binary-coefficient lines and names that go with the records. The
// members keep this order: the host transfer reaches the set count and the per-set unit sets at
// fixed places after the component line store.
struct PROPERTY_EXCHANGE_CONTROL {
    // The binary-coefficient lines 441, one row of six per line.
    FArray<double, RECORD_FIELDS, MAX_PAIR_LINES> PAIR_LINE_VALUES =
        filled<FArray<double, RECORD_FIELDS, MAX_PAIR_LINES>>(MISSING_VALUE);
    int64_t COMPONENT_SET_COUNT = 0;  // component data sets opened (at most 20)
    int64_t PROPERTY_SET_COUNT = 0;   // stream data sets opened (at most 40), host curves included
    int64_t PAIR_LINE_COUNT = 0;      // rows of PAIR_LINE_VALUES in use (at most 10)
    FArray<int64_t, MAX_PAIR_LINES> PAIR_LINE_COMPONENT{};  // component data set of each row
    int64_t COMPONENT_TOTAL = 0;      // components including those made from stream data sets
    FArray<int64_t, MAX_COMPONENT_SETS> COMPONENT_UNIT_SET =
        filled<FArray<int64_t, MAX_COMPONENT_SETS>>(int64_t{1});
    FArray<int64_t, MAX_PROPERTY_SETS> SET_UNIT_SET{};  // 0: the set's values are SI as stored
    FArray<int64_t, MAX_COMPONENT_SETS> COMPONENT_LINE_STYLE =
        filled<FArray<int64_t, MAX_COMPONENT_SETS>>(LINE_STYLE_TABLES);
    FArray<int64_t, MAX_PROPERTY_SETS> SET_LINE_STYLE =
        filled<FArray<int64_t, MAX_PROPERTY_SETS>>(LINE_STYLE_TABLES);
    int64_t LINE_SET_KIND = 0;  // the next lines belong to a data set of kind 0 stream, 1 component
    // Running counts of the current data set's lines of groups 1, 2, 3 and of its lines 402.
    FArray<int64_t, LINE_GROUP_COUNTERS> LINE_GROUP_COUNTS{};
    FArray<FixedText<SET_NAME_LENGTH>, MAX_PROPERTY_SETS> SET_FULL_NAME{};
    // The six items of line 305 of each stream data set (header items 19-24).
    FArray<double, RECORD_FIELDS, MAX_PROPERTY_SETS> SET_LINE305 =
        filled<FArray<double, RECORD_FIELDS, MAX_PROPERTY_SETS>>(MISSING_VALUE);
    FArray<double, MAX_PROPERTY_SETS> SET_SHEAR_RATE =
        filled<FArray<double, MAX_PROPERTY_SETS>>(MISSING_VALUE);
    FArray<double, 2, MAX_PROPERTY_SETS> SET_POWER_LAW_EXPONENTS =
        filled<FArray<double, 2, MAX_PROPERTY_SETS>>(MISSING_VALUE);
    // 0 none, 1 line 305 given, 3 lines 318/319 given (the intake later sets 0, 1 or 2).
    FArray<int64_t, MAX_PROPERTY_SETS> SET_NON_NEWTONIAN{};
};

// Word places, counted from 0: a lost or resized member shifts everything after it.
static_assert(offsetof(PROPERTY_EXCHANGE_CONTROL, COMPONENT_SET_COUNT) == 60 * 8);

static_assert(offsetof(PROPERTY_EXCHANGE_CONTROL, PROPERTY_SET_COUNT) == 61 * 8);

static_assert(offsetof(PROPERTY_EXCHANGE_CONTROL, COMPONENT_TOTAL) == 73 * 8);

static_assert(offsetof(PROPERTY_EXCHANGE_CONTROL, SET_UNIT_SET) == 94 * 8);

static_assert(offsetof(PROPERTY_EXCHANGE_CONTROL, SET_FULL_NAME) == 199 * 8);

static_assert(offsetof(PROPERTY_EXCHANGE_CONTROL, SET_LINE305) == 199 * 8 + 40 * 40);

static_assert(sizeof(PROPERTY_EXCHANGE_CONTROL) == 199 * 8 + 40 * 40 + (240 + 40 + 80 + 40) * 8);

// The 20-character names of the data sets, blank-padded.
struct PROPERTY_NAME_STORE {
    FArray<FixedText<PROPERTY_NAME_LENGTH>, MAX_COMPONENT_SETS> COMPONENT_NAME{};       // from the deck
    FArray<FixedText<PROPERTY_NAME_LENGTH>, MAX_COMPONENT_SETS> COMPONENT_BANK_NAME{};  // component bank file
    FArray<FixedText<PROPERTY_NAME_LENGTH>, MAX_PROPERTY_SETS> SET_SHORT_NAME{};        // from the deck
    FArray<FixedText<PROPERTY_NAME_LENGTH>, MAX_PROPERTY_SETS> SET_BANK_NAME{};         // stream bank file
};

// A record store with every value the marker: the starting value of the stores in Core.
template <class A>
constexpr A marked_records() {
    return filled<A>(MISSING_VALUE);
}

// What the line storing keeps between lines beyond the exchange control words.
struct PROPERTY_LINE_STATE {
    // Set when the last opening line was refused because the data sets were all taken: the data
    // lines that follow belong to no data set and are dropped (the warning said so) rather than
    // stored over the last data set.
    int64_t opening_refused = 0;
    // True (-1) only while the engine imports into a core that nothing has touched yet: the five
    // record stores still hold the marker their construction filled in, so the first reset of
    // the stores (a deck's START line) has nothing to fill. Storing any line clears it, and so
    // does that reset; the engine clears it after the import.
    int64_t stores_hold_marker = 0;
    // The values the last line stored takes from its fields, a scale factor included (at most
    // the 12 a line is read for); 0 when it stored none by field (an opening line, a line not
    // recognised). The deck reader names what stands after them.
    int64_t fields_taken = 0;
    // Per stream 1-20, the unit set (1-6) the opening line 301 of the stream's first data set
    // gave its lines, kept when its line 302 names the stream; 0 for a stream no line 302 named.
    // The import leaves every data set in SI: this is what tells the listing the units the
    // stream's lines were typed in.
    FArray<int64_t, 20> stream_typed_unit_set{};
};

// The working property tables (property_work_tables.h): headers and points of the data sets in SI.
inline constexpr int64_t WORK_HEADER_ITEMS = 26;
inline constexpr int64_t WORK_COLUMNS = 40;
inline constexpr int64_t WORK_STREAMS = 20;

// Working columns of WORK_SET_POINTS that the completion names.
inline constexpr int64_t WORK_LIQUID_TEMPERATURE = 1;
inline constexpr int64_t WORK_LIQUID_ENTHALPY = 2;
inline constexpr int64_t WORK_LIQUID_DENSITY = 4;
inline constexpr int64_t WORK_LIQUID_MOL_WEIGHT = 9;
inline constexpr int64_t WORK_VAPOUR_TEMPERATURE = 11;
inline constexpr int64_t WORK_VAPOUR_ENTHALPY = 12;
inline constexpr int64_t WORK_QUALITY = 13;
inline constexpr int64_t WORK_VAPOUR_DENSITY = 14;           // or -z, a compressibility factor
inline constexpr int64_t WORK_COMPRESSIBILITY = 18;
inline constexpr int64_t WORK_VAPOUR_MOL_WEIGHT = 19;
inline constexpr int64_t WORK_CURVE_TEMPERATURE = 21;
inline constexpr int64_t WORK_CURVE_ENTHALPY = 22;           // or the heat load, with a flow
inline constexpr int64_t WORK_HEAT_LOAD = 23;

// Header items beyond the 18 of the records: 19-24 line 305, 25-26 points 1-2 of line 306.
inline constexpr int64_t WORK_ITEM_MOL_WEIGHT = 9;

// A core leaves the tables undefined (0.3 MB it would fill twice): RESET_PROPERTY_WORK_TABLES
// fills them before any reader, at the intake and, the first time, at an import's copy-in.
struct PROPERTY_WORK_TABLES {
    int64_t WORK_SET_COUNT = 0;
    // (data set, item): items 1-18 those of lines 302-304, 19-24 line 305, 25-26 line 306.
    FArray<double, MAX_PROPERTY_SETS, WORK_HEADER_ITEMS> WORK_SET_HEADER;
    // (data set, point, working column).
    FArray<double, MAX_PROPERTY_SETS, SET_TABLE_POINTS, WORK_COLUMNS> WORK_SET_POINTS;
    FArray<int64_t, MAX_PROPERTY_SETS> WORK_SET_UNIT_SET;
    // (1 first, 2 last data set, stream): 0 when none is recorded.
    FArray<int64_t, 2, WORK_STREAMS> WORK_STREAM_SETS;
    bool reset_once = false;  // true once RESET_PROPERTY_WORK_TABLES has filled the tables
};

// Kept between calls: the phase word of the bubble/dew messages (P54 error, P57), "BUBBLE" or
// "   DEW"; six blanks until the first such message.
struct PropertyMessageState {
    FixedText<6> phase_word;
};

}  // namespace wymo
