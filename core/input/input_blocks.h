#pragma once
// The input subsystem's blocks: the check-message list and its counter record, the checked
// input, the deck arrays and texts of the deck last read, the reader's state and what the import
// road keeps. Data only; the routines are in the headers of their topics.
#include <cstddef>
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/filled.h"
#include "core/base/fixed_text.h"
#include "core/base/missing.h"
#include "core/properties/package_blocks.h"

namespace wymo {

// The check-message list: the run's check findings that the host shows beside the input items.
// The list keeps its first 500 findings; a finding that arrives when it is full is still
// counted in the caller's counter record (check_message_list.h).
inline constexpr int64_t CHECK_LIST_CAPACITY = 500;

// Entry severities.
inline constexpr int64_t CHECK_ERROR = 1;
inline constexpr int64_t CHECK_WARNING = 2;
inline constexpr int64_t CHECK_NOTE = 3;

struct CheckMessageList {
    int64_t count = 0;     // entries in use, 0 to 500
    int64_t errors = 0;    // entries of severity 1
    int64_t notes = 0;     // entries of severity 3
    int64_t warnings = 0;  // entries of severity 2
    FArray<int64_t, CHECK_LIST_CAPACITY> code{};        // check code; 0 in an empty entry
    FArray<int64_t, CHECK_LIST_CAPACITY> severity{};    // 1 error, 2 warning, 3 note; others counted nowhere
    FArray<int64_t, CHECK_LIST_CAPACITY> record{};      // record number of the item, 0 for none
    FArray<int64_t, CHECK_LIST_CAPACITY> field{};       // field number of the item
    FArray<int64_t, CHECK_LIST_CAPACITY> case_index{};  // tube type, point, element, stream or data set
    FArray<int64_t, CHECK_LIST_CAPACITY> label_slot{};  // slot in ITEM_LABEL_TABLE, or a caller's integer
    // Values 1-4 of each entry. Position 0 belongs to no entry: the input preparation keeps the
    // given x-side outlet temperature in value (1, 0).
    FArrayB<double, Dim<1, 4>, Dim<0, CHECK_LIST_CAPACITY>> values{};
    FArray<int64_t, 4, CHECK_LIST_CAPACITY> unit_kinds{};  // input unit kind of each value, 0 none
};

// The counter record of the input checks. The input check owns one and hands it to every item
// check and every list operation, which count into it beside the list's own counters.
struct CHECK_COUNTERS {
    int64_t errors = 0;
    // Of the last item check: 0 accepted, -1 warning, 1 error, -2 missing (defaulted or
    // optional). The list's count queries leave their answer here.
    int64_t last_result = 0;
    int64_t warnings = 0;
};

static_assert(sizeof(CHECK_COUNTERS) == 3 * 8 && offsetof(CHECK_COUNTERS, warnings) == 2 * 8);

// The property package counts its errors and warnings in a record of the same three words.
using PACKAGE_STATUS = CHECK_COUNTERS;

// The checked and defaulted input of one check or calculation run (checked_input.h): 23 real
// arrays, then 11 integer arrays, back to back; the first index runs fastest.
namespace checked_input_detail {
template <int64_t... N>
constexpr FArray<double, N...> unset() {
    FArray<double, N...> a{};
    a.fill(MISSING_VALUE);
    return a;
}
}  // namespace checked_input_detail

struct CHECKED_INPUT {
    template <int64_t... N>
    static constexpr FArray<double, N...> unset() { return checked_input_detail::unset<N...>(); }

    FArray<double, 30> CHK_LIMITS = unset<30>();          // design, operating, cost limits
    FArray<double, 20> CHK_BUNDLE = unset<20>();          // rows per pass, lengths, pitches
    FArray<double, 20> CHK_SEARCH = unset<20>();          // design-search steps and limits
    FArray<double, 20> CHK_FAN_SIZE = unset<20>();        // louver, plenum, fan size and speed
    FArray<double, 10, 2> CHK_NOZZLES = unset<10, 2>();   // value, end (1 inlet, 2 outlet)
    FArray<double, 30, 4> CHK_TUBE_TYPES = unset<30, 4>();  // value, tube type
    FArray<double, 20> CHK_TUBE = unset<20>();            // bundle tube, fin, material
    FArray<double, 20> CHK_HEADERS = unset<20>();         // headers, flow angle, bay width
    FArray<double, 6, 3> CHK_INSERTS = unset<6, 3>();     // value, insert
    FArray<double, 40> CHK_FAN_MOTOR = unset<40>();       // motor, fan ring, plenum
    FArray<double, 40> CHK_STRUCTURE = unset<40>();       // walkways, frames, legs
    FArray<double, 10> CHK_ITERATION = unset<10>();       // accuracies, air flow fraction
    FArray<double, 10, 2> CHK_PROPERTY_RANGES = unset<10, 2>();  // value, side (1 tube, 2 x)
    FArray<double, 30> CHK_TUBESIDE = unset<30>();        // flow, duty, drops, enhancement
    FArray<double, 20> CHK_XSIDE = unset<20>();           // flow, drops, humidity, gases
    // Quantity (1 pressure, 2 temperature, 4 quality), end (1 inlet, 2 outlet), side (1 tube, 2 x).
    FArray<double, 4, 2, 2> CHK_STREAM_ENDS = unset<4, 2, 2>();
    FArray<double, 4, 72> CHK_DISTRIBUTION = unset<4, 72>();  // value, element
    FArray<double, 20> CHK_FAN_DATA = unset<20>();        // efficiencies, loss coefficients
    FArray<double, 20> CHK_FOULING = unset<20>();         // tube-side and x-side fouling
    FArray<double, 5, 3> CHK_FOULING_CURVE = unset<5, 3>();  // value, point
    FArray<double, 5, 8> CHK_FAN_CURVE = unset<5, 8>();      // value, point
    FArray<double, 20, 4> CHK_USER_CORRELATIONS = unset<20, 4>();  // value, tube type
    FArray<double, 3, 16> CHK_ENHANCEMENT_CURVE = unset<3, 16>();  // value, point

    FArray<int64_t, 20> CHK_BUNDLE_CODES{};       // passes, rows, bundle type, layout, supports
    FArray<int64_t, 30> CHK_STANDARD_CODES{};     // dimensional standard, design code, search integers
    FArray<int64_t, 20> CHK_FAN_CODES{};          // fan and louver options
    FArray<int64_t, 2, 81> CHK_PASS_LAYOUT{};     // (1 last tube number, 2 pass number), entry
    FArray<int64_t, 20> CHK_WALKWAY_CODES{};      // walkways and support legs
    FArray<int64_t, 10, 4> CHK_TUBE_TYPE_CODES{};  // code, tube type
    FArray<int64_t, 20> CHK_TUBE_CODES{};         // tube types, shape, fin type, material, inserts
    FArray<int64_t, 20> CHK_UNIT_CODES{};         // equipment, bays, bundles, fans, headers, materials
    FArray<int64_t, 20> CHK_FOULING_CODES{};      // fouling options
    FArray<int64_t, 30> CHK_OPTION_CODES{};       // calculation type and options, program mode
    FArray<int64_t, 10, 2> CHK_STREAM_CODES{};    // code, side (1 tube, 2 x); code 6 the property
                                                  // set-up's phase: 0 none, 1 liquid, 2 vapour, 3 both
};

inline constexpr std::size_t CHECKED_INPUT_REALS = 975;
inline constexpr std::size_t CHECKED_INPUT_INTEGERS = 402;
// The integers follow the last real with nothing between; a resized member shifts these.
static_assert(offsetof(CHECKED_INPUT, CHK_BUNDLE_CODES) == CHECKED_INPUT_REALS * 8);
static_assert(sizeof(CHECKED_INPUT) == (CHECKED_INPUT_REALS + CHECKED_INPUT_INTEGERS) * 8);

// The deck arrays: one row of six fields per input deck record, filled anew by the deck reader at
// each START line, converted to SI in place and then copied into the exchange block. A value not
// given holds the missing marker. Beside each array a flag array of the same shape: 0 input value,
// 1 default, 2 user default, 3 calculated, 4 fatal error, 5 unused (the reader sets only 0 and 5).
//
// Indices are (field 1-6, row); the rows are the arrays' own, not the deck's record numbers.
struct DeckArrays {
    FArray<double, 6, 9> DTOP = filled<FArray<double, 6, 9>>(MISSING_VALUE);      // options 010-021
    FArray<double, 6, 67> DTGM = filled<FArray<double, 6, 67>>(MISSING_VALUE);    // geometry 102-172
    FArray<double, 6, 41> DTPR = filled<FArray<double, 6, 41>>(MISSING_VALUE);    // process: tube side
                                                                                   // rows 1-17, x-side 18-41
    FArray<double, 6, 49> DTDS = filled<FArray<double, 6, 49>>(MISSING_VALUE);    // distribution 602-604
    FArray<double, 6, 200> DTPF = filled<FArray<double, 6, 200>>(MISSING_VALUE);  // performance blocks
                                                                                   // 1-20, ten rows each
    FArray<int64_t, 6, 9> IDTOP{};
    FArray<int64_t, 6, 67> IDTGM{};
    FArray<int64_t, 6, 41> IDTPR{};
    FArray<int64_t, 6, 49> IDTDS{};
    FArray<int64_t, 6, 200> IDTPF{};
    // The engine input vector: items of the deck that have no row of their own (structure and
    // layout items, humidity and x-side option words) and that the copy into the exchange block
    // reads from elements 1-162.
    FArray<double, 1000> WymoInput = filled<FArray<double, 1000>>(MISSING_VALUE);

private:
    template <class A>
    static constexpr A filled(double value) {
        A a{};
        a.fill(value);
        return a;
    }
};

// Form words: before the START line free form of 80 columns; after it free or fixed form of 64.
inline constexpr int64_t FORM_BEFORE_START = 80;
inline constexpr int64_t FORM_FREE = 1;
inline constexpr int64_t FORM_FIXED = 2;

// The texts a deck fills. The START line blanks all but the headings; a header line replaces its
// block's heading.
inline constexpr int64_t DECK_HEADINGS = 25;  // 1 options, 2 geometry, 3 tube side, 4 x-side,
                                              // 5 distribution, 6-25 performance blocks 1-20
struct DeckTexts {
    FArray<FixedText<53>, DECK_HEADINGS> headings{};
    FArray<FixedText<64>, 3> comments{};  // lines 003, 004, 005
    FixedText<8> run_identifier{};        // line 002
    FixedText<52> title{};                // line 002
    FixedText<5> run_number{};            // START line; printed in the report page headings
    FArray<FixedText<40>, 40> further_texts{};
};

// The identities of the performance data of the first to fourth fin (fields 250.4, 250.6, 258.2,
// 258.4); the deck arrays keep only 1.0 in a field whose identity is not blank.
using FinIdentityTexts = FArray<FixedText<10>, 4>;

// Control kinds of the last control line read.
inline constexpr int64_t CONTROL_NONE = 0;
inline constexpr int64_t CONTROL_START = 1;
inline constexpr int64_t CONTROL_EXEC = 2;
inline constexpr int64_t CONTROL_FINISH = 4;

// What the reader keeps while it reads one deck. Every read starts from a fresh one, so nothing
// of an earlier deck (its process side, a header's unit set, its START words) reaches the next.
struct DeckReaderState {
    int64_t control_kind = CONTROL_NONE;
    int64_t options_blocks = 0;
    int64_t geometry_blocks = 0;
    int64_t process_blocks = 0;
    int64_t distribution_blocks = 0;
    int64_t performance_blocks = 0;
    int64_t current_side = 0;       // 0 none, 1 tube side, 2 x-side
    bool tube_side_read = false;    // a 202 line of the side was read since the START line
    bool x_side_read = false;
    int64_t process_section = 0;    // SECTION_TUBE_SIDE or SECTION_X_SIDE; 0 before any 202 line
    int64_t process_unit_set = 1;   // of the last "201 PROC" header; SI until one is read
    FixedText<53> process_heading{};  // of that header, placed when its 202 line picks the side
    bool process_heading_pending = false;
    int64_t performance_710_lines = -1;  // 710 lines of the current performance block, less one
    int64_t form_word = FORM_BEFORE_START;
    FixedText<15> start_text{};     // program word, mode keyword, run number
    // A START line cleared the deck arrays in this call: they hold only this deck's lines.
    bool data_set_started = false;
};

// What the import road keeps: it lives on after the call in the program's storage.
struct DECK_IMPORT {
    // The deck status block: input warnings of the reader and the property lines' warnings and
    // errors. The reader's START line clears it.
    PACKAGE_STATUS deck_status{};
    // The status block of the property tables' conversion.
    PACKAGE_STATUS property_status{};
    // Listing units of the reader: line-printer and terminal report, lines per page, two words
    // of 0, the START count, and 1. On this road the report units are not open.
    PROPERTY_REPORT_CONTEXT listing_units{};
    FinIdentityTexts fin_identity_texts{};
    // The START line selector handed to the deck writer; it matters only when a file is written,
    // which the import never does.
    int64_t start_selector = 0;
    // The program mode that the copy into the exchange block derives from records 020.5-6.
    int64_t program_mode = 0;
};

}  // namespace wymo
