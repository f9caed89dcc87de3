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
#include "core/base/filled.h"
#include "core/base/fixed_text.h"
#include "core/base/missing.h"

namespace wymo {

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
    ExchOptions<double> EXCH_OPTIONS = filled<ExchOptions<double>>(MISSING_VALUE);
    ExchGeometry<double> EXCH_GEOMETRY = filled<ExchGeometry<double>>(MISSING_VALUE);
    ExchProcess<double> EXCH_PROCESS = filled<ExchProcess<double>>(MISSING_VALUE);
    ExchStructure<double> EXCH_STRUCTURE = filled<ExchStructure<double>>(MISSING_VALUE);
    ExchTubeTypes<double> EXCH_TUBE_TYPES = filled<ExchTubeTypes<double>>(MISSING_VALUE);
    ExchFanCurve<double> EXCH_FAN_CURVE = filled<ExchFanCurve<double>>(MISSING_VALUE);
    ExchFoulingCurve<double> EXCH_FOULING_CURVE =
        filled<ExchFoulingCurve<double>>(MISSING_VALUE);
    ExchEnhancement<double> EXCH_ENHANCEMENT = filled<ExchEnhancement<double>>(MISSING_VALUE);
    ExchUserCorrelations<double> EXCH_USER_CORRELATIONS =
        filled<ExchUserCorrelations<double>>(MISSING_VALUE);
    ExchPassLayout<double> EXCH_PASS_LAYOUT = filled<ExchPassLayout<double>>(MISSING_VALUE);
    ExchDistribution<double> EXCH_DISTRIBUTION = filled<ExchDistribution<double>>(MISSING_VALUE);
    ExchInserts<double> EXCH_INSERTS = filled<ExchInserts<double>>(MISSING_VALUE);
    // The insert designations (host text array arTubinsPart), blank-padded, no terminator; a
    // designation whose first character is a zero character is empty for the host.
    FArray<FixedText<50>, 3> EXCH_INSERT_NAMES = filled<FArray<FixedText<50>, 3>>(EMPTY_INSERT_NAME);
    // The reference pressures (host array PressureReference), Pa.
    FArray<double, 5, 2> EXCH_PRESSURE_LEVELS = filled<FArray<double, 5, 2>>(MISSING_VALUE);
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

}  // namespace wymo
