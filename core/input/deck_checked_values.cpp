#include "core/input/deck_checked_values.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/base/missing.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"
#include "core/input/input_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"

namespace wymo {

namespace {

// Each value as the case holds it now, read as the case checks read it.
int64_t component_sets(const Core& c) { return std::clamp<int64_t>(c.PROPERTY_EXCHANGE_CONTROL.COMPONENT_SET_COUNT, 0, MAX_COMPONENT_SETS); }
int64_t property_sets(const Core& c) { return std::clamp<int64_t>(c.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT, 0, MAX_PROPERTY_SETS); }

// What the case check of the property tables reads at a point, as bits: which of the tables it
// reads give the point a value (bit t - 1 for table t), and whether its vapour fraction is
// missing, 0, 1 or another value (a liquid row is held to the points wholly liquid, a vapour row
// to those wholly vapour).
constexpr int64_t LAST_TABLE = TABLE_VAPOUR_TEMPERATURE + 4;
constexpr int64_t FRACTION_BITS = int64_t{3} << LAST_TABLE;

double table_value(const Core& c, int64_t table, int64_t p, int64_t s) {
    return c.PROPERTY_SET_RECORDS(1 + (p - 1) % 6, set_table_row(table) + (p - 1) / 6, s);
}

std::size_t kept_point(int64_t p, int64_t s) {
    return static_cast<std::size_t>((s - 1) * SET_TABLE_POINTS + p - 1);
}

int64_t table_point_code(const Core& c, int64_t p, int64_t s) {
    const auto value = [&](int64_t table) { return table_value(c, table, p, s); };
    int64_t bits = IS_GIVEN(value(TABLE_CURVE_TEMPERATURE)) ? int64_t{1} << (TABLE_CURVE_TEMPERATURE - 1) : 0;
    for (const int64_t table : CASE_CHECKED_TABLES)
        if (IS_GIVEN(value(table))) bits |= int64_t{1} << (table - 1);
    const double x = value(TABLE_CURVE_TEMPERATURE + 2);
    const int64_t fraction = !IS_GIVEN(x) ? 0 : x == 0.0 ? 1 : x == 1.0 ? 2 : 3;
    return bits | fraction << LAST_TABLE;
}

// The n-th geometry count.
double geometry_count(Core& c, std::size_t n) {
    const auto& [line, field] = GEOMETRY_COUNT_FIELDS[n];
    int64_t i1 = 0, i2 = 0, i3 = 0;
    EXCHANGE_ROW_INDEX(1, EXCH_CODE_GEOMETRY, line, field, 0, i1, i2, i3);
    return GET_ITEM_VALUE(c, EXCH_CODE_GEOMETRY, i1, i2, i3);
}

// Equal as stored: a NaN the host sent is the same NaN still.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

// Only the data sets in use are kept and compared, as the checks read only those: the words
// beyond them are never looked at, so the record is not cleared (a case check is short, and
// clearing the record is most of what keeping it would cost).
void KEEP_DECK_CHECKED_VALUES(Core& c, bool accepted) {
    DeckCheckedValues& kept = c.deck_checked_values;
    kept.kept = accepted;
    // The import's tables are the deck's: what an earlier reading of the maps noted is of another case.
    FORGET_HOST_LEFT_OUT_POINTS(c);
    if (!accepted) return;
    kept.component_sets = component_sets(c);
    for (int64_t k = 1; k <= kept.component_sets; ++k)
        for (int64_t r = 1; r <= 20; ++r) {
            kept.component_streams(r, k) = c.COMPONENT_LINE_STORE(1, r, k);
            kept.component_fractions(r, k) = c.COMPONENT_LINE_STORE(6, r, k);
        }
    kept.property_sets = property_sets(c);
    kept.curve_temperatures.resize(static_cast<std::size_t>(kept.property_sets * SET_TABLE_POINTS));
    for (int64_t s = 1; s <= kept.property_sets; ++s)
        for (int64_t p = 1; p <= SET_TABLE_POINTS; ++p) {
            kept.table_points(p, s) = table_point_code(c, p, s);
            kept.curve_temperatures[kept_point(p, s)] = table_value(c, TABLE_CURVE_TEMPERATURE, p, s);
        }
    for (std::size_t n = 0; n < GEOMETRY_COUNT_FIELDS.size(); ++n)
        kept.geometry_counts(static_cast<int64_t>(n) + 1) = geometry_count(c, n);
}

bool checked_as_read(Core& c, DeckCheckedPart part) {
    if (c.deck_reader.lines_read != 0) return true;
    const DeckCheckedValues& kept = c.deck_checked_values;
    if (!kept.kept) return false;
    switch (part) {
        case DeckCheckedPart::component_fractions:
            if (component_sets(c) != kept.component_sets) return false;
            for (int64_t k = 1; k <= kept.component_sets; ++k)
                for (int64_t r = 1; r <= 20; ++r)
                    if (!same(c.COMPONENT_LINE_STORE(1, r, k), kept.component_streams(r, k)) ||
                        !same(c.COMPONENT_LINE_STORE(6, r, k), kept.component_fractions(r, k)))
                        return false;
            return true;
        case DeckCheckedPart::geometry_counts:
            for (std::size_t n = 0; n < GEOMETRY_COUNT_FIELDS.size(); ++n)
                if (!same(geometry_count(c, n), kept.geometry_counts(static_cast<int64_t>(n) + 1))) return false;
            return true;
    }
    return false;
}

int64_t table_point_changes(const Core& c, int64_t p, int64_t s) {
    constexpr int64_t EVERY_TABLE = (int64_t{1} << LAST_TABLE) - 1;
    if (c.deck_reader.lines_read != 0) return 0;
    const DeckCheckedValues& kept = c.deck_checked_values;
    if (!kept.kept || s > kept.property_sets) return EVERY_TABLE;
    // The check of every table at the point reads its curve temperature and its phase: a
    // temperature moved, even from one value to another, makes the point another point.
    const double kept_temperature = kept.curve_temperatures[kept_point(p, s)];
    if (!same(table_value(c, TABLE_CURVE_TEMPERATURE, p, s), kept_temperature)) return EVERY_TABLE;
    const int64_t changed = table_point_code(c, p, s) ^ kept.table_points(p, s);
    const int64_t read_by_all = int64_t{1} << (TABLE_CURVE_TEMPERATURE - 1) | FRACTION_BITS;
    return (changed & read_by_all) != 0 ? EVERY_TABLE : changed;
}

void FORGET_HOST_LEFT_OUT_POINTS(Core& c) { c.deck_checked_values.host_left_out.clear(); }

bool row_may_leave_points_out(int64_t table) {
    return (table > TABLE_LIQUID_TEMPERATURE && table < TABLE_CURVE_TEMPERATURE) || table == TABLE_CURVE_TEMPERATURE + 1 ||
           (table > TABLE_VAPOUR_TEMPERATURE && table <= LAST_TABLE);
}

void NOTE_HOST_LEFT_OUT_POINT(Core& c, int64_t table, int64_t p, int64_t s) {
    if (!row_may_leave_points_out(table) || p < 1 || p > SET_TABLE_POINTS || s < 1 || s > MAX_PROPERTY_SETS) return;
    std::vector<int64_t>& notes = c.deck_checked_values.host_left_out;
    if (notes.size() < static_cast<std::size_t>(s * SET_TABLE_POINTS))
        notes.resize(static_cast<std::size_t>(s * SET_TABLE_POINTS), 0);
    notes[kept_point(p, s)] |= int64_t{1} << (table - 1);
}

bool host_left_out(const Core& c, int64_t table, int64_t p, int64_t s) {
    if (p < 1 || p > SET_TABLE_POINTS || s < 1 || table < 1 || table > LAST_TABLE) return false;
    const std::vector<int64_t>& notes = c.deck_checked_values.host_left_out;
    return kept_point(p, s) < notes.size() && (notes[kept_point(p, s)] >> (table - 1) & 1) != 0;
}

}  // namespace wymo
