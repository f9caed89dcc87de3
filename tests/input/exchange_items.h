#pragma once
// Exchange items as the section checks address them (table code, record, field, case): give a
// value, read back the value and status the check wrote, and find the check entry of an item.
#include <cstdint>

#include "core/core.h"
#include "core/exchange/exchange_block.h"
#include "core/input/item_check.h"

namespace wymo {

struct ItemAt {
    int64_t table, record, field, case_index = 0;
};

inline void cell_of(const ItemAt& at, int64_t& i1, int64_t& i2, int64_t& i3) {
    EXCHANGE_ROW_INDEX(1, at.table, at.record, at.field, at.case_index, i1, i2, i3);
}

// As the host's transfer gives an item: its value, and a status that no check has written.
inline void give(Core& c, const ItemAt& at, double value) {
    int64_t i1 = 0, i2 = 0, i3 = 0;
    cell_of(at, i1, i2, i3);
    SET_ITEM_VALUE(c, at.table, i1, i2, i3, value);
    SET_ITEM_STATUS(c, at.table, i1, i2, i3, 0);
}

inline double item_value(Core& c, const ItemAt& at) {
    int64_t i1 = 0, i2 = 0, i3 = 0;
    cell_of(at, i1, i2, i3);
    return GET_ITEM_VALUE(c, at.table, i1, i2, i3);
}

inline int64_t item_status(Core& c, const ItemAt& at) {
    int64_t i1 = 0, i2 = 0, i3 = 0;
    cell_of(at, i1, i2, i3);
    return GET_ITEM_STATUS(c, at.table, i1, i2, i3);
}

// The check code of the first entry on the item, 0 when the list holds none.
inline int64_t entry_code(const Core& c, const ItemAt& at) {
    const CheckMessageList& L = c.CHECK_MESSAGE_LIST;
    for (int64_t i = 1; i <= L.count; ++i)
        if (L.record(i) == at.record && L.field(i) == at.field && L.case_index(i) == at.case_index) return L.code(i);
    return 0;
}

inline ItemAt geometry(int64_t record, int64_t field) { return {EXCH_CODE_GEOMETRY, record, field}; }
inline ItemAt structure(int64_t record, int64_t field) { return {EXCH_CODE_STRUCTURE, record, field}; }

}  // namespace wymo
