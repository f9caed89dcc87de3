#pragma once
// The exchange block: the core's store of the host's input variables. The engine fills it from the
// host's variable maps, the import path fills it from the deck arrays of an input deck, and the
// input check reads every item from it, writes defaulted values back and leaves a check code per
// item in the status table of the same shape beside it.
//
// Twelve tables, each with a table code 1 to 12 by which the item accessors address it; indices
// are 1-based and the first index runs fastest. A value cell holds an SI value or the missing
// marker; a status cell holds the item's check code (0 none, 1-3 default rule, 4 accepted, 5
// outside the normal range, 6 outside the absolute range or not allowed, 7 optional and missing,
// 9 required and missing, 10 accepted and already 10), plus 100, 200 or 300 when the host's source
// of the item is to become 0, 1 or 2; the engine rewrites such a cell to -100, -200 or -300 once
// it has set the source.
#include <cstddef>
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/fixed_text.h"
#include "core/base/missing.h"

namespace wymo {

struct Core;

namespace exchange_detail {
template <class A, class T>
constexpr A filled(T value) {
    A a{};
    a.fill(value);
    return a;
}
}  // namespace exchange_detail

// Table codes, as the item accessors and the row-index routine take them.
inline constexpr int64_t EXCH_CODE_OPTIONS = 1;
inline constexpr int64_t EXCH_CODE_GEOMETRY = 2;
inline constexpr int64_t EXCH_CODE_PROCESS = 3;
inline constexpr int64_t EXCH_CODE_STRUCTURE = 4;
inline constexpr int64_t EXCH_CODE_TUBE_TYPES = 5;
inline constexpr int64_t EXCH_CODE_FAN_CURVE = 6;
inline constexpr int64_t EXCH_CODE_FOULING_CURVE = 7;
inline constexpr int64_t EXCH_CODE_ENHANCEMENT = 8;
inline constexpr int64_t EXCH_CODE_USER_CORRELATIONS = 9;
inline constexpr int64_t EXCH_CODE_PASS_LAYOUT = 10;
inline constexpr int64_t EXCH_CODE_DISTRIBUTION = 11;
inline constexpr int64_t EXCH_CODE_INSERTS = 12;

// The twelve shapes, shared by the value tables and the status tables.
template <class T>
using ExchOptions = FArray<T, 6, 20>;  // field, row (record list of the row index routine)
template <class T>
using ExchGeometry = FArray<T, 6, 100>;  // field, row
template <class T>
using ExchProcess = FArray<T, 6, 100>;  // field, row
template <class T>
using ExchStructure = FArray<T, 6, 50>;  // field, row
template <class T>
using ExchTubeTypes = FArray<T, 6, 4, 10>;  // field, tube type, position
template <class T>
using ExchFanCurve = FArray<T, 6, 8>;  // field, point (record 165)
template <class T>
using ExchFoulingCurve = FArray<T, 6, 3>;  // field, point (record 242)
template <class T>
using ExchEnhancement = FArray<T, 6, 16>;  // field, point (records 705 and 710)
template <class T>
using ExchUserCorrelations = FArray<T, 6, 4, 10>;  // field, tube type, position
template <class T>
using ExchPassLayout = FArray<T, 81, 2>;  // row, column (record 108)
template <class T>
using ExchDistribution = FArray<T, 72, 5>;  // row, column (records 602, 603, 604)
template <class T>
using ExchInserts = FArray<T, 3, 3>;  // row, column (record 750)

// A zero character followed by 49 blanks: what the host reads as no designation.
inline constexpr FixedText<50> EMPTY_INSERT_NAME = [] {
    FixedText<50> t;
    t.c[0] = '\0';
    return t;
}();

struct EXCHANGE_BLOCK {
    ExchOptions<double> EXCH_OPTIONS = exchange_detail::filled<ExchOptions<double>>(MISSING_VALUE);
    ExchGeometry<double> EXCH_GEOMETRY = exchange_detail::filled<ExchGeometry<double>>(MISSING_VALUE);
    ExchProcess<double> EXCH_PROCESS = exchange_detail::filled<ExchProcess<double>>(MISSING_VALUE);
    ExchStructure<double> EXCH_STRUCTURE = exchange_detail::filled<ExchStructure<double>>(MISSING_VALUE);
    ExchTubeTypes<double> EXCH_TUBE_TYPES = exchange_detail::filled<ExchTubeTypes<double>>(MISSING_VALUE);
    ExchFanCurve<double> EXCH_FAN_CURVE = exchange_detail::filled<ExchFanCurve<double>>(MISSING_VALUE);
    ExchFoulingCurve<double> EXCH_FOULING_CURVE =
        exchange_detail::filled<ExchFoulingCurve<double>>(MISSING_VALUE);
    ExchEnhancement<double> EXCH_ENHANCEMENT = exchange_detail::filled<ExchEnhancement<double>>(MISSING_VALUE);
    ExchUserCorrelations<double> EXCH_USER_CORRELATIONS =
        exchange_detail::filled<ExchUserCorrelations<double>>(MISSING_VALUE);
    ExchPassLayout<double> EXCH_PASS_LAYOUT = exchange_detail::filled<ExchPassLayout<double>>(MISSING_VALUE);
    ExchDistribution<double> EXCH_DISTRIBUTION = exchange_detail::filled<ExchDistribution<double>>(MISSING_VALUE);
    ExchInserts<double> EXCH_INSERTS = exchange_detail::filled<ExchInserts<double>>(MISSING_VALUE);
    // The insert designations (host text array arTubinsPart), blank-padded, no terminator; a
    // designation whose first character is a zero character is empty for the host.
    FArray<FixedText<50>, 3> EXCH_INSERT_NAMES = exchange_detail::filled<FArray<FixedText<50>, 3>>(EMPTY_INSERT_NAME);
    // The reference pressures (host array PressureReference), Pa.
    FArray<double, 5, 2> EXCH_PRESSURE_LEVELS = exchange_detail::filled<FArray<double, 5, 2>>(MISSING_VALUE);
};

// Beside each value table a status table of the same shape and the same name.
struct EXCHANGE_STATUS {
    ExchOptions<int64_t> EXCH_OPTIONS{};
    ExchGeometry<int64_t> EXCH_GEOMETRY{};
    ExchProcess<int64_t> EXCH_PROCESS{};
    ExchStructure<int64_t> EXCH_STRUCTURE{};
    ExchTubeTypes<int64_t> EXCH_TUBE_TYPES{};
    ExchFanCurve<int64_t> EXCH_FAN_CURVE{};
    ExchFoulingCurve<int64_t> EXCH_FOULING_CURVE{};
    ExchEnhancement<int64_t> EXCH_ENHANCEMENT{};
    ExchUserCorrelations<int64_t> EXCH_USER_CORRELATIONS{};
    ExchPassLayout<int64_t> EXCH_PASS_LAYOUT{};
    ExchDistribution<int64_t> EXCH_DISTRIBUTION{};
    ExchInserts<int64_t> EXCH_INSERTS{};
};

// The twelve tables lie back to back in table-code order; a lost or resized table shifts these.
static_assert(offsetof(EXCHANGE_BLOCK, EXCH_TUBE_TYPES) == (120 + 600 + 600 + 300) * 8);
static_assert(offsetof(EXCHANGE_BLOCK, EXCH_INSERTS) == 2784 * 8);
static_assert(offsetof(EXCHANGE_BLOCK, EXCH_INSERT_NAMES) == 2793 * 8);
static_assert(sizeof(EXCHANGE_STATUS) == 2793 * 8);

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

}  // namespace wymo
