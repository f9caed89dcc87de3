#pragma once
// The working property tables: every stream data set in one shape, a header of 26 items and a
// table of 24 points by 40 property columns, whichever road the data came by (75-row records,
// 49-column records or the host). The package set-up copies the records in and reads them here;
// the deck import copies in, converts to SI and completes each set's tables, and copies back so
// that the host receives SI data.
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/records/property_messages.h"
#include "core/properties/records/property_records.h"

namespace wymo {

struct Core;

// Working column of each record column 10-49 of STREAM_PROPERTY_RECORDS; 0 none.
inline constexpr FArrayB<int64_t, Dim<10, 49>> RECORD_COLUMN_MAP{
    23,  1,  4,  5,  6,  7,  8, 10, 25, 26,   // record columns 10-19
    24, 21, 22, 13,  2, 12, 32,  9, 19, 39,   // 20-29
    33, 11, 14, 15, 16, 17, 18, 20,  0,  0,   // 30-39
     0, 31, 34, 35, 36, 37, 38, 40,  0,  0};  // 40-49
static_assert(RECORD_COLUMN_MAP(24) == 2 && RECORD_COLUMN_MAP(41) == 31 && RECORD_COLUMN_MAP(49) == 0);

// Quantity types (those of CONVERT_UNIT_VALUE) of the working columns; 0 not converted.
inline constexpr FArray<int64_t, WORK_COLUMNS> WORK_COLUMN_QUANTITY{
    1, 9, 0, 3, 4, 5, 6, 7, 0, 9,    // columns  1-10
    1, 9, 0, 3, 4, 5, 6, 0, 0, 24,   // 11-20
    1, 9, 10, 8, 5, 0, 0, 0, 0, 0,   // 21-30
    1, 9, 0, 3, 4, 5, 6, 7, 0, 9};   // 31-40
static_assert(WORK_COLUMN_QUANTITY(23) == 10 && WORK_COLUMN_QUANTITY(25) == 5);

// Quantity types of the 26 header items; 0 or below not converted (-1 counts, -2 switches and
// codes, -9 items left as they are).
inline constexpr FArray<int64_t, WORK_HEADER_ITEMS> WORK_HEADER_QUANTITY{
    -1, -1, -2, -2, -2, -9, 8, 11, 0, 1,   // items  1-10
     1, -9, -9, -2, -9, -2, -2, -1, 0, 0,  // 11-20
     0, -9, -9, -9, 24, 1};                // 21-26
static_assert(WORK_HEADER_QUANTITY(8) == 11 && WORK_HEADER_QUANTITY(25) == 24);

// Every header and point the marker, the counts, unit sets and stream sets 0.
void RESET_PROPERTY_WORK_TABLES(Core& c);

// The host holds a data set's curves table by table (Temperature[], LiquidDensity[], ...), and a
// case is checked and calculated from them in that layout. Each data set in point layout (lines
// 310, 320 and 330, a line a point) is set to the table layout with its table rows cleared, so that
// the working tables copied back (code 2 below) reach the host as whole tables, not as rows of
// points read as tables.
void SET_POINT_LAYOUT_SETS_TO_TABLES(Core& c);

// Code 1 copies the property records into the working tables, code 2 the working tables back;
// any other code copies nothing. A set in point layout (lines 310/320/330) is read and written
// in its own layout.
void COPY_PROPERTY_EXCHANGE_TABLES(Core& c,
                                   int64_t code);  // in: 1 records to tables, 2 back

// Code 2 converts every data set from its unit set to SI and completes its tables (T-h-x
// order, liquid and vapour tables at the curve points, heat loads, compressibility factors);
// code 1 converts from SI to each set's unit set (0 takes the default). Check entries 82-86 go to
// the check-message list and are counted in the status.
void CONVERT_PROPERTY_TABLES(Core& c,
                             int64_t code,              // in: 1 from SI, 2 to SI
                             int64_t default_unit_set,  // in: for sets of unit set 0 (code 1)
                             PACKAGE_STATUS& status);   // in/out

// Rebuilds working column m of data set s: place i takes point map1(i) (none when 0), and when
// map2(i) is another point, the value interpolated between the two at the curve temperature of
// place i. Places beyond n become the marker.
void PLACE_COLUMN_AT_CURVE_POINTS(Core& c,
                                  int64_t m,                     // in: working column
                                  const FArray<int64_t, 24>& map1,  // in: nearest point per place
                                  const FArray<int64_t, 24>& map2,  // in: second point per place
                                  int64_t s,                     // in: data set
                                  int64_t n);                    // in: places

// Column m of set s between points j and k at the curve temperature of place `place`, linear in
// the temperature of the column's own table (1/density for the vapour density), held near the
// range of the two values.
void INTERPOLATE_AT_CURVE_TEMPERATURE(Core& c,
                                      int64_t place,   // in: curve place, 1-24
                                      int64_t m,       // in: working column
                                      int64_t j,       // in: first point
                                      int64_t k,       // in: second point
                                      int64_t s,       // in: data set
                                      double& result); // out

// Item (1-26) of the k-th data set of a stream, or with item 0 that set's number; the marker
// when there is none or the item lies outside 0-26.
double GET_SET_HEADER_VALUE(Core& c, int64_t item, int64_t stream, int64_t k);

// Data sets of stream a become stream b and those of b become a.
void SWAP_SET_STREAM_NUMBERS(Core& c, int64_t a, int64_t b);

// Data sets of stream st (1-20) become stream map(st) where that is not 0.
void MAP_SET_STREAM_NUMBERS(Core& c, const FArray<int64_t, WORK_STREAMS>& map);

// Groups the data sets by stream 1, 2, ... in the order of the stream numbers.
void COMPACT_SET_STREAM_NUMBERS(Core& c);

// Exchanges streams 1 and 2 of all data sets and groups them again.
void RENUMBER_PROPERTY_STREAMS(Core& c);

// Entry n of fixed code list 1 (40 entries), 2 (26) or 3 (6); -9 outside.
int64_t GET_PROPERTY_TABLE_CODE(int64_t list, int64_t n);

}  // namespace wymo
