#pragma once
// Labels of the items of a stream's property data (records 302-550), with the stream number
// and, for component items, the component number written into the text.
#include <cstdint>

#include "core/base/fixed_text.h"

// The label of item (record, position) of the stream: for a record and position that have a
// label, that label blank-padded to 25 characters; otherwise the label as passed. Then, for
// records 350-351 and 401-550, the component number into character 12 (11-12 from 10 on), and
// in every case the stream number into character 5 (4-5 from 10 on). A number that does not fit
// its field (below 0, above 99) fills the field with '*'. No state, no failure.
void GET_STREAM_DATA_LABEL(int64_t stream,            // in: 1-20
                           int64_t record,            // in: 302-550
                           int64_t position,          // in: field or point number
                           FixedText<25>& label);     // in/out
