#include "core/properties/records/property_records.h"

#include <algorithm>

#include "core/core.h"
#include "core/deck/deck_format.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/run/run_blocks.h"

namespace wymo {

namespace {

constexpr int64_t COPY_TO_COLUMN = 1;
constexpr int64_t COPY_TO_TABLE = 2;
constexpr int64_t COPY_COMPONENT_HEADERS = 3;

// Density data count only above this: a table of zeros holds none.
constexpr double DENSITY_PRESENT = 1.0e-10;

// The tables of a data-set record that have a column of their own in the stream property record:
// (first table, first column, number of tables) per group.
struct TableRun {
    int64_t first_table, first_column, count;
};
constexpr TableRun TABLE_COLUMNS[] = {
    {1, 11, 6},   // liquid group: temperature, density, specific heat, viscosity, conductivity, surface tension
    {7, 21, 3},   // curve: temperature, enthalpy, vapour fraction
    {13, 31, 5},  // vapour group: temperature, density, specific heat, viscosity, conductivity
};

bool any_above(ArrayRef<const double> values, double limit) {
    for (int64_t i = 1; i <= SET_TABLE_POINTS; ++i)
        if (values(i) > limit) return true;
    return false;
}

// The first line 402 of every component data set, opened or not, and the number opened, for the
// package set-up. The headers are codes and counts: each value's integer part, a missing one 0.
void copy_component_headers(Core& c) {
    static_assert(PACKAGE_COMPONENTS == MAX_COMPONENT_SETS);
    PROPERTY_PACKAGE_CONTROL& p = c.PROPERTY_PACKAGE_CONTROL;
    for (int64_t k = 1; k <= MAX_COMPONENT_SETS; ++k)
        for (int64_t f = 1; f <= RECORD_FIELDS; ++f)
            p.PACKAGE_COMPONENT_HEADERS(f, k) = deck_integer_part(c.COMPONENT_LINE_STORE(f, 1, k));
    p.PACKAGE_COMPONENT_SET_COUNT = c.PROPERTY_EXCHANGE_CONTROL.COMPONENT_SET_COUNT;
}

}  // namespace

void RESET_PROPERTY_INPUT_STORES(Core& c) { reset_property_input_stores(c, PROPERTY_LINE_FORMAT_FREE); }

void reset_property_input_stores(Core& c, int64_t width) {
    c.COMPONENT_LINE_STORE.fill(MISSING_VALUE);
    c.PROPERTY_SET_RECORDS.fill(MISSING_VALUE);
    c.STREAM_PROPERTY_RECORDS.fill(MISSING_VALUE);
    c.COMPONENT_CONSTANT_RECORDS.fill(MISSING_VALUE);
    c.SET_PHASE_COMPOSITIONS.fill(MISSING_VALUE);
    reset_property_input_words(c, width);
}

void reset_property_input_words(Core& c, int64_t width) {
    PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    PROPERTY_NAME_STORE& names = c.PROPERTY_NAME_STORE;

    for (int64_t k = 1; k <= MAX_COMPONENT_SETS; ++k) {
        names.COMPONENT_NAME(k).fill_blank();
        names.COMPONENT_BANK_NAME(k).fill_blank();
        x.COMPONENT_UNIT_SET(k) = 1;
        x.COMPONENT_LINE_STYLE(k) = LINE_STYLE_TABLES;
    }

    for (int64_t d = 1; d <= MAX_PROPERTY_SETS; ++d) {
        names.SET_SHORT_NAME(d).fill_blank();
        names.SET_BANK_NAME(d).fill_blank();
        x.SET_FULL_NAME(d).fill_blank();
        x.SET_UNIT_SET(d) = 0;
        x.SET_LINE_STYLE(d) = LINE_STYLE_TABLES;
        x.SET_NON_NEWTONIAN(d) = 0;
        c.COMPONENT_CONSTANT_LINE_COUNT(d) = 0;
    }
    x.SET_LINE305.fill(MISSING_VALUE);

    x.PAIR_LINE_VALUES.fill(MISSING_VALUE);
    x.PAIR_LINE_COMPONENT.fill(0);


    x.COMPONENT_SET_COUNT = 0;
    x.PROPERTY_SET_COUNT = 0;
    x.PAIR_LINE_COUNT = 0;
    x.LINE_SET_KIND = 0;

    // The bank files and the report files start on the property file service's default units.
    for (int64_t i = 1; i <= 4; ++i) c.PROPERTY_FILE_UNITS.bank_file_units(i) = c.PROPERTY_FILE_UNITS.slots(i + 2);

    c.PROPERTY_LINE_FORMAT = width != 0 ? PROPERTY_LINE_FORMAT_FREE : PROPERTY_LINE_FORMAT_FIXED;
}

void COPY_SET_TABLE_COLUMN(int64_t code, ArrayRef<double> table, ArrayRef<double> column) {
    if (code != COPY_TO_COLUMN && code != COPY_TO_TABLE) return;
    for (int64_t p = 0; p < SET_TABLE_POINTS; ++p) {
        double& t = table(table.lo() + p);
        double& k = column(column.lo() + p);
        if (code == COPY_TO_COLUMN)
            k = t;
        else
            t = k;
    }
}

void COPY_SET_RECORD_BLOCKS(Core& c, int64_t code, int64_t first, int64_t last) {
    // Code 3 copies no data set whatever the range: the per-set copies are those of codes 1 and 2.
    if (code == COPY_COMPONENT_HEADERS) {
        copy_component_headers(c);
        return;
    }
    if (code != COPY_TO_COLUMN && code != COPY_TO_TABLE) return;
    if (first < 2) first = 1;
    // No caller passes more than the stores hold; a larger last must not run past them.
    last = std::min(last, MAX_PROPERTY_SETS);
    for (int64_t d = first; d <= last; ++d) {
        for (int64_t row = 1; row <= 3; ++row) {
            for (int64_t f = 1; f <= RECORD_FIELDS; ++f) {
                double& record = c.PROPERTY_SET_RECORDS(f, row, d);
                double& column = c.STREAM_PROPERTY_RECORDS(f, row + 1, d);
                if (code == COPY_TO_COLUMN)
                    column = record;
                else
                    record = column;
            }
        }
        for (const TableRun& run : TABLE_COLUMNS)
            for (int64_t k = 0; k < run.count; ++k)
                COPY_SET_TABLE_COLUMN(code, c.PROPERTY_SET_RECORDS.at(1, set_table_row(run.first_table + k), d),
                                      c.STREAM_PROPERTY_RECORDS.at(1, run.first_column + k, d));
    }
}

void ANY_SET_TABLE_VALUES(Core& c, int64_t, int64_t, int64_t& liquid, int64_t& vapour, int64_t& second) {
    const Core& k = c;
    liquid = any_above(k.PROPERTY_SET_RECORDS.at(1, set_table_row(TABLE_LIQUID_DENSITY), 1), DENSITY_PRESENT) ? 1 : 0;
    vapour = any_above(k.PROPERTY_SET_RECORDS.at(1, set_table_row(TABLE_VAPOUR_DENSITY), 1), DENSITY_PRESENT) ? 1 : 0;
    second = any_above(k.STREAM_PROPERTY_RECORDS.at(1, COLUMN_SECOND_LIQUID_DENSITY, 1), DENSITY_PRESENT) ? 1 : 0;
}

}  // namespace wymo
