#pragma once
// Labels of the items of a stream's property data (records 302-550), with the stream number
// and, for component items, the component number written into the text.
#include <cstdint>

#include "core/base/fixed_text.h"

namespace wymo {

// The label of item (record, position) of the stream: for a record and position that have a
// label, that label blank-padded to 25 characters; otherwise the label as passed. Then, for
// records 350-351 and 401-550, the component number into character 12 (11-12 from 10 on), and
// in every case the stream number into character 5 (4-5 from 10 on). A number that does not fit
// its field (below 0, above 99) fills the field with '*'. No state, no failure.
void GET_STREAM_DATA_LABEL(int64_t stream,            // in: 1-20
                           int64_t record,            // in: 302-550
                           int64_t position,          // in: field or point number
                           FixedText<25>& label);     // in/out

// The stored labels of the stream property records 302-346: six 25-character slots a record, in
// the order 302-305, 310-316, 318-319, 321-336, 341-346 (35 records, 210 slots). They match the
// labels above except where a text is cut to 25 characters or worded for the store ("Str. ?
// Property Set/StrNo", "Str.  (No.components)", "Str.  Quality"). The store is the same in every
// run, so it is a constant table rather than a block filled at each property set-up.
inline constexpr int64_t STREAM_DATA_LABEL_SLOTS = 210;

// The slot of the first of the record's six labels (the value the item label index holds for
// records 302-346), 0 for a record without stored labels.
int64_t stream_data_label_slot(int64_t record);
// The label in a slot 1-210; blanks outside the store.
FixedText<25> stream_data_label_at(int64_t slot);

}  // namespace wymo
