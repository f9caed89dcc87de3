#pragma once
// The 25-character labels of the input items, six slots per input record, that name an item
// in a check message. The label of field f of record r is ITEM_LABEL_TABLE(ITEM_LABEL_INDEX(r)
// + f - 1). A slot that no label is written to reads as blanks, so an entry of an unlabelled
// item sends a blank label rather than zero characters that would cut the host's text short.
//
// Both tables are constant and built at compile time: the input check's per-run build of the
// labels has nothing to do, and nothing of them lives in Core. The records 300-550 of the stream
// property data have labels of their own (GET_STREAM_DATA_LABEL), never looked up here.
#include <cstdint>
#include <string_view>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"

namespace wymo {

inline constexpr int64_t ITEM_LABEL_RECORDS = 750;  // index by record number 1-750
inline constexpr int64_t ITEM_LABEL_SLOTS = 515;
inline constexpr int64_t ITEM_LABEL_LENGTH = 25;

using ItemLabel = FixedText<ITEM_LABEL_LENGTH>;

// Slot of each record's first label, 0 for a record without labels.
extern const FArray<int64_t, ITEM_LABEL_RECORDS> ITEM_LABEL_INDEX;
extern const FArray<ItemLabel, ITEM_LABEL_SLOTS> ITEM_LABEL_TABLE;

// ITEM_LABEL_INDEX(record), 0 for a record number outside the index.
int64_t item_label_index(int64_t record);
// ITEM_LABEL_TABLE(slot), blanks for a slot outside the table.
ItemLabel item_label_at(int64_t slot);

}  // namespace wymo
