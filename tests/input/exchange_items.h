#pragma once
// Tests of the section checks: exchange items given, set and read by their address (table code,
// record, field, case), and the check entries of the run as a plain list that compares and
// prints, or the code of the entry on one item.
#include <cstdint>
#include <ostream>
#include <vector>

#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/run/message_blocks.h"

namespace wymo::test {

// An item address: exchange table code, record, field, case (tube type; 0 none).
struct Item {
    int64_t table, record, field, case_index = 0;
};

inline void locate(Item i, int64_t& i1, int64_t& i2, int64_t& i3) {
    EXCHANGE_ROW_INDEX(1, i.table, i.record, i.field, i.case_index, i1, i2, i3);
}
inline void put_item(Core& c, Item i, double value) {
    int64_t i1 = 0, i2 = 0, i3 = 0;
    locate(i, i1, i2, i3);
    SET_ITEM_VALUE(c, i.table, i1, i2, i3, value);
}
inline double item_value(Core& c, Item i) {
    int64_t i1 = 0, i2 = 0, i3 = 0;
    locate(i, i1, i2, i3);
    return GET_ITEM_VALUE(c, i.table, i1, i2, i3);
}
inline int64_t item_status(Core& c, Item i) {
    int64_t i1 = 0, i2 = 0, i3 = 0;
    locate(i, i1, i2, i3);
    return GET_ITEM_STATUS(c, i.table, i1, i2, i3);
}

// One check entry by code and item.
struct Entry {
    int64_t code, record, field, case_index;
    bool operator==(const Entry&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << "{" << e.code << ", " << e.record << "." << e.field << " [" << e.case_index << "]}";
}
inline std::vector<Entry> check_entries(const Core& c) {
    std::vector<Entry> out;
    const CheckMessageList& l = c.CHECK_MESSAGE_LIST;
    for (int64_t n = 1; n <= l.count; ++n) out.push_back({l.code(n), l.record(n), l.field(n), l.case_index(n)});
    return out;
}

// As the host's transfer gives an item: its value, and a status that no check has written.
inline void give(Core& c, Item i, double value) {
    put_item(c, i, value);
    int64_t i1 = 0, i2 = 0, i3 = 0;
    locate(i, i1, i2, i3);
    SET_ITEM_STATUS(c, i.table, i1, i2, i3, 0);
}

// The check code of the first entry on the item, 0 when the list holds none.
inline int64_t entry_code(const Core& c, Item at) {
    const CheckMessageList& L = c.CHECK_MESSAGE_LIST;
    for (int64_t i = 1; i <= L.count; ++i)
        if (L.record(i) == at.record && L.field(i) == at.field && L.case_index(i) == at.case_index) return L.code(i);
    return 0;
}

inline Item geometry(int64_t record, int64_t field) { return {EXCH_CODE_GEOMETRY, record, field}; }
inline Item structure(int64_t record, int64_t field) { return {EXCH_CODE_STRUCTURE, record, field}; }

// Density data for the first property data set: a liquid, a vapour or a second-liquid density.
inline void give_liquid_density(Core& c) { c.PROPERTY_SET_RECORDS(1, 8, 1) = 800.0; }
inline void give_vapour_density(Core& c) { c.PROPERTY_SET_RECORDS(1, 56, 1) = 5.0; }
inline void give_second_liquid_density(Core& c) { c.STREAM_PROPERTY_RECORDS(1, 42, 1) = 900.0; }

}  // namespace wymo::test
