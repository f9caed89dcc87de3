#pragma once
// The exchange block's routines: resets, item addresses, the calculation mode of a calculation type,
// and the copy of an imported deck into the block and back.
#include "core/base/farray.h"
#include "core/exchange/exchange_blocks.h"

namespace wymo {

struct Core;

// Every value cell of the twelve tables := the missing marker; every status cell := 0.
void RESET_EXCHANGE_BLOCK(Core& c);

// Each insert designation := a zero character and 49 blanks (empty for the host); the ten
// reference pressures := the missing marker.
void RESET_EXCHANGE_TEXTS(Core& c);

// Mode 1 turns an item address (table code, record number, field 1-6, case) into the indices of
// its cell: tables 1-4 (index 1, index 2), tables 5 and 9 (index 1, index 2, index 3), the others
// (index 1, index 2). The case is the tube type (tables 5, 9), the curve point (6-8) or the row
// of a repeated record (10-12). A record missing from its table's list leaves index 2 at 0
// (tables 1-4) or index 3 at 1 (tables 5, 9). The reverse mode 2 has no caller and is not built:
// any mode other than 1 leaves the indices as they are.
void EXCHANGE_ROW_INDEX(int64_t MODE,          // in: 1 item address to indices
                        int64_t table_code,    // in: 1 to 12
                        int64_t record,        // in: deck record number, e.g. 105
                        int64_t field,         // in: 1 to 6
                        int64_t case_number,   // in: tube type, curve point or row
                        int64_t& index_1,      // out
                        int64_t& index_2,      // out
                        int64_t& index_3);     // out

// Position (1..count) of the first list entry equal to the record number; position unchanged when
// no entry is, or when the count is 0 or less.
void FIND_RECORD_POSITION(int64_t count,              // in: entries of the list to search
                          ArrayRef<const int64_t> list,  // in: record numbers from position 1
                          int64_t record,             // in
                          int64_t& position);         // in/out

// Where the deck gives an item of a tube type (records 110, 111, 112, 113, 126 and 141 of the
// tube-type table; 250, 254 and 256 of the user correlations): the row and field of the geometry
// deck rows (or, for the user correlations, the process deck rows) that the copy takes it from.
// False for another record, or a type or field that no copy fills.
struct TubeTypeItemSource {
    bool process = false;  // a process deck row (else a geometry one)
    int64_t row = 0;
    int64_t row_field = 0;
};
bool TUBE_TYPE_ITEM_SOURCE(int64_t record,              // in
                           int64_t field,               // in: 1 to 6
                           int64_t tube_type,           // in: 1 to 4
                           TubeTypeItemSource& source);  // out

// The program calculation mode (the value JOPTNQ takes) of a calculation type and sub-option.
int64_t CALC_TYPE_TO_MODE(int64_t calc_type,    // in: 1 design search, 2 checking, 3 simulation,
                                                //     4 series of design searches
                          int64_t sub_option);  // in: simulation option

// Copies the deck arrays, already in SI, into the exchange block; every value moves unchanged and
// cells that no rule names keep what they held. Where a deck cell means something else than the
// item at the same place, the copy follows the item: 012.1, 013.5 and 013.6 do not reach options
// 15.1, 16.5 and 16.6; 113.4 is the fourth tube type's last row, not a nozzle orientation (113.4-5
// of the geometry table are not filled); a V frame (102.5 = 2) is an A- or V-frame unit (1); with
// louvre type K (160.1 = 5) 160.2 is the loss coefficient 164.5, and angle 160.2 is not filled. The selector picks the groups: 0 all; 1 or any
// negative value the options (and the program mode); 2 geometry; 3 process; 4 structure (from the
// input vector); 8 enhancement; 11 distribution; 12 the pressure levels; any other value nothing.
void DECK_TO_EXCHANGE(Core& c,
                      int64_t selector,                    // in
                      const FArray<double, 6, 9>& DTOP,    // in: options deck rows
                      const FArray<double, 6, 67>& DTGM,   // in: geometry deck rows
                      const FArray<double, 6, 41>& DTPR,   // in: process deck rows
                      const FArray<double, 6, 49>& DTDS,   // in: distribution deck rows
                      const FArray<double, 6, 200>& DTPF,  // in: performance deck rows
                      const FArray<double, 1000>& WymoInput,  // in: engine input vector
                      int64_t& program_mode);              // out: set by the options group only

// The way back: the sections named by the code are copied from the exchange block into the deck
// arrays and the input vector over the same cells, each unchanged, so that a deck copied in and
// back out returns bit for bit in every cell the copy names; cells no rule names keep what they
// held. Codes: 0 all of the following, 1 options (and the program mode of the calculation type
// and sub-option), 2 geometry, 3 process, 4 structure (into the input vector), 8 enhancement,
// 11 distribution; any other code nothing.
void EXCHANGE_TO_DECK(Core& c,
                      int64_t section,                  // in
                      FArray<double, 6, 9>& DTOP,       // in/out: options deck rows
                      FArray<double, 6, 67>& DTGM,      // in/out: geometry deck rows
                      FArray<double, 6, 41>& DTPR,      // in/out: process deck rows
                      FArray<double, 6, 49>& DTDS,      // in/out: distribution deck rows
                      FArray<double, 6, 200>& DTPF,     // in/out: performance deck rows
                      FArray<double, 1000>& WymoInput,  // in/out: engine input vector
                      int64_t& program_mode);           // out: set by the options section only

}  // namespace wymo
