#include "core/input/deck_checked_values.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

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

// The values as the case holds them now: of the one part asked, or of every part; the others
// stay as a fresh record has them.
DeckCheckedValues values_now(Core& c, std::optional<DeckCheckedPart> only) {
    DeckCheckedValues v;
    const PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    if (!only || *only == DeckCheckedPart::component_fractions) {
        v.component_sets = x.COMPONENT_SET_COUNT;
        for (int64_t k = 1; k <= MAX_COMPONENT_SETS; ++k)
            for (int64_t r = 1; r <= 20; ++r) {
                v.component_streams(r, k) = c.COMPONENT_LINE_STORE(1, r, k);
                v.component_fractions(r, k) = c.COMPONENT_LINE_STORE(6, r, k);
            }
    }
    if (!only || *only == DeckCheckedPart::curve_points) {
        v.property_sets = x.PROPERTY_SET_COUNT;
        for (int64_t s = 1; s <= MAX_PROPERTY_SETS; ++s)
            for (int64_t p = 1; p <= SET_TABLE_POINTS; ++p) {
                const auto given = [&](int64_t table) {
                    return IS_GIVEN(c.PROPERTY_SET_RECORDS(1 + (p - 1) % 6, set_table_row(table) + (p - 1) / 6, s));
                };
                v.curve_points_given(p, s) =
                    (given(TABLE_CURVE_TEMPERATURE) ? 1 : 0) + (given(TABLE_CURVE_TEMPERATURE + 1) ? 2 : 0);
            }
    }
    if (!only || *only == DeckCheckedPart::geometry_counts) {
        int64_t n = 0;
        for (const auto& [line, field] : GEOMETRY_COUNT_FIELDS) {
            int64_t i1 = 0, i2 = 0, i3 = 0;
            EXCHANGE_ROW_INDEX(1, EXCH_CODE_GEOMETRY, line, field, 0, i1, i2, i3);
            v.geometry_counts(++n) = GET_ITEM_VALUE(c, EXCH_CODE_GEOMETRY, i1, i2, i3);
        }
    }
    return v;
}

// Equal as stored: a NaN the host sent is the same NaN still.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

template <class Array>
bool same_values(const Array& a, const Array& b) {
    return std::equal(a.begin(), a.end(), b.begin(), [](auto x, auto y) { return same(static_cast<double>(x), static_cast<double>(y)); });
}

}  // namespace

void KEEP_DECK_CHECKED_VALUES(Core& c, bool accepted) {
    DeckCheckedValues& kept = c.DECK_IMPORT.checked;
    kept = accepted ? values_now(c, std::nullopt) : DeckCheckedValues{};
    kept.kept = accepted;
}

bool checked_as_read(Core& c, DeckCheckedPart part) {
    if (c.deck_reader.lines_read != 0) return true;
    const DeckCheckedValues& kept = c.DECK_IMPORT.checked;
    if (!kept.kept) return false;
    const DeckCheckedValues now = values_now(c, part);
    switch (part) {
        case DeckCheckedPart::component_fractions:
            return now.component_sets == kept.component_sets && same_values(now.component_streams, kept.component_streams) &&
                   same_values(now.component_fractions, kept.component_fractions);
        case DeckCheckedPart::curve_points:
            return now.property_sets == kept.property_sets && same_values(now.curve_points_given, kept.curve_points_given);
        case DeckCheckedPart::geometry_counts:
            return same_values(now.geometry_counts, kept.geometry_counts);
    }
    return false;
}

}  // namespace wymo
