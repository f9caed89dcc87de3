#pragma once
// The blocks of the input deck: the deck arrays and texts of the deck last read, the form words
// and control kinds, and what the reader keeps while it reads one deck. Data only.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/filled.h"
#include "core/base/fixed_text.h"
#include "core/base/missing.h"

namespace wymo {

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

// A field of an item line that the reader could not read as a number (nor as a code word), read
// as a number too large to count as given or read only in part, or a line with a tab in it: kept so that the host can name each one. The field still counts as not
// given, as the reader always took it; this record changes no value.
inline constexpr int64_t UNREADABLE_FIELDS_KEPT = 40;
// What is wrong with a kept field:
inline constexpr int64_t FIELD_NOT_A_NUMBER = 0;       // neither a number nor a code word: not given
// A number above 1e15, which every reader of the deck takes as not given.
inline constexpr int64_t FIELD_ABOVE_GIVEN_LIMIT = 1;
// A fixed-form field whose ten columns hold more after its number: the rest is not read.
inline constexpr int64_t FIELD_TEXT_AFTER_NUMBER = 2;
// A property line's values after the fields its storing takes: not read. The field is the first
// of them, the text what stands there.
inline constexpr int64_t FIELD_PAST_LINE_FIELDS = 3;
struct UnreadableField {
    int64_t item_number = 0;  // the line's number, e.g. 110
    int64_t letter = 0;       // 0 or 1-26 (A-Z)
    int64_t field = 0;        // from 1; 0 for a line with a tab character
    FixedText<20> text{};     // the field as it stands (cut at 20 characters)
    int64_t problem = FIELD_NOT_A_NUMBER;
};

// Control kinds of the last control line read.
inline constexpr int64_t CONTROL_NONE = 0;
inline constexpr int64_t CONTROL_START = 1;
inline constexpr int64_t CONTROL_EXEC = 2;
inline constexpr int64_t CONTROL_FINISH = 4;

// The counts of the geometry lines (bays, bundles, fans, passes, rows, tubes, circuits, supports,
// studs, last rows), each a line and field: whole numbers, a fraction taken to the nearest one by
// the input check, and named wherever the value comes from.
inline constexpr std::array<std::array<int64_t, 2>, 14> GEOMETRY_COUNT_FIELDS{{{102, 1}, {102, 2}, {102, 3},
                                                                         {105, 1}, {105, 2}, {106, 1},
                                                                         {106, 2}, {106, 5}, {107, 1},
                                                                         {109, 1}, {112, 1}, {113, 1},
                                                                         {113, 2}, {113, 3}}};

// The codes and counts beside the geometry counts that both roads read as whole numbers: the
// input check takes each to the nearest whole number, and so does the older road, which would
// otherwise cut it to its integer part (105.3 = 1.5 a bundle of type 2 on one road and 1 on the
// other). Each is a deck section (1 options, 2 geometry, 3 tube side, 4 x-side), line and field.
// Left out: the codes the reader itself turns (102.4, 110.5, 160.1, 250.1, the materials, 251.3),
// which both roads take as the reader leaves them, and the options the older road alone reads.
// The row of each in its deck array is written beside it (the reader reads these at every deck;
// a lookup of each record would cost more than the rest of the check), and a test holds each row
// to the record table.
struct DeckWholeField {
    int64_t section, line, field, row;
};
inline constexpr DeckWholeField WHOLE_CODE_FIELDS[] = {
    {1, 20, 1, 8},    {1, 20, 2, 8},    {1, 20, 3, 8},    {1, 20, 4, 8},                       // application, steps, switches
    {2, 102, 5, 1},   {2, 103, 1, 2},   {2, 103, 5, 2},   {2, 104, 1, 3},   {2, 104, 2, 3},    // frame, headers, nozzles
    {2, 105, 3, 4},   {2, 105, 6, 4},   {2, 106, 3, 5},   {2, 110, 4, 35},  {2, 110, 6, 35},   // bundle, flow, layout, fins
    {2, 111, 1, 36},  {2, 114, 1, 39},  {2, 116, 1, 41},  {2, 118, 1, 43},                     // fin type codes
    {2, 115, 1, 40},  {2, 117, 1, 42},  {2, 119, 1, 44},                                       // studs per crown
    {2, 160, 3, 56},  {2, 162, 5, 58},  {2, 164, 4, 60},  {2, 170, 3, 65},  {2, 170, 4, 65},   // louvres, fans, design
    {3, 210, 1, 9},   {3, 210, 2, 9},   {3, 220, 1, 11},  {3, 220, 5, 11},  {3, 220, 6, 11},   // tube-side options
    {3, 240, 1, 14},  {3, 240, 5, 14},  {3, 241, 1, 15},  {3, 241, 2, 15},                     // fouling
    {4, 253, 2, 30},  {4, 253, 4, 30}};                                                        // x-side fouling rows

// The data set that the property lines being read belong to (DeckReaderState::open_property_set).
inline constexpr int64_t PROPERTY_SET_NONE = 0;
inline constexpr int64_t PROPERTY_SET_STREAM = 1;
inline constexpr int64_t PROPERTY_SET_COMPONENT = 2;
inline constexpr int64_t PROPERTY_SET_REFUSED = 3;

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
    // The output form the last START line asked for (T 1 terminal, L 2 line printer, B 3 both),
    // 0 when it named none: the deck road's calculation takes it over the run's own line printer.
    int64_t output_form = 0;
    // A START line cleared the deck arrays in this call: they hold only this deck's lines.
    bool data_set_started = false;
    int64_t lines_read = 0;         // lines of the deck file read in this call: the current line's place
    // Fields not read as numbers, in the order met; the count goes on past the ones kept.
    FArray<UnreadableField, UNREADABLE_FIELDS_KEPT> unreadable{};
    int64_t unreadable_count = 0;
    // The fields the last property line took (its storing's count); 0 when it took none by field.
    int64_t property_fields_taken = 0;
    // Each stream's component count (line 302 field 2) against its component lines 402, so that a
    // count that drops or lacks a component is named with both lines. Stream 1 the tube side,
    // 2 the x-side, as field 1 of either line says.
    struct StreamComponents {
        double count = MISSING_VALUE;  // as line 302 gives it
        int64_t count_place = 0;  // the 302 line's place in the deck file
        int64_t lines = 0;        // lines 402 of the stream
        int64_t highest = 0;      // the highest component number on them
        int64_t beyond_place = 0; // the place of the first whose number is above the count
        double fraction_sum = 0.0;     // of the sizes of the fractions given (line 402 field 6)
        int64_t fractions = 0;         // lines 402 that give a fraction
        int64_t first_fraction_place = 0;  // the place of the first of them
        bool fraction_refused = false;     // one of them above 1 in size, or signs mixed (named on their own)
        bool first_fraction_mass = false;  // the first fraction given is positive: a mass fraction
        bool fraction_signs_mixed = false; // a later one's sign differs (the first such named)
        bool line_refused = false;         // a line 402 of the stream was refused as given twice
        int64_t zero_fractions = 0;        // lines 402 that give a fraction of 0
        int64_t first_zero_place = 0;      // the place of the first of them
    };
    FArray<StreamComponents, 2> stream_components{};
    // The places in the deck file of the material lines 141, 142 and 143, 0 when not given: their
    // codes are turned into material numbers at the deck's end, where a code outside the table
    // is named with its line.
    FArray<int64_t, 3> material_line_places{};
    // The place of the x-side's line 204, 0 when not given: its first field is the inlet
    // temperature only under x-side option 2, and is named where another option leaves it unread.
    int64_t x_side_204_place = 0;
    // The place in the deck file of each geometry row's line (the rows of DTGM), 0 when not given.
    FArray<int64_t, 67> geometry_line_places{};
    // The same for the rows of the options (DTOP) and of the process sides (DTPR).
    FArray<int64_t, 9> option_line_places{};
    FArray<int64_t, 41> process_line_places{};
    // The place of each side's line 204 (tube side, x-side), 0 when not given: a second one
    // stands, and is named with the place of the one it replaces.
    FArray<int64_t, 2> side_204_places{};
    // The component data set being read: the place of its line 401 (0 when no component set is
    // open: before the first, or after a stream's line 301), how many lines 402 it has, and the
    // place of its line 402 for stream 1 and for stream 2. A set without a line 402 belongs to no
    // stream and would pass as an empty component; a second line 402 for one stream is not used.
    int64_t component_set_place = 0;
    int64_t component_set_402_lines = 0;
    FArray<int64_t, 2> component_set_stream_places{};
    // The place of the line 402 that gave each component number (1-20) of stream 1 and 2.
    FArray<int64_t, 2, 20> component_number_places{};
    // The data set the property lines belong to: none opened yet, a stream set (a line 301 with S
    // in its kind column), a component set (401 with C), or refused (an opening line with another
    // kind letter, or lines with no opening line before them, named once; the lines after it
    // until the next sound opening line are not stored, and the deck fails).
    int64_t open_property_set = PROPERTY_SET_NONE;
    // The stream data set being read, in table layout: for each table line 311-316, 321-322 and
    // 331-335 (index line - 310), the points (bit p - 1 for point p of 24) at which the storing
    // holds a value, and for each point the line that stored it last (0 none): its place in the
    // deck file, its letter and its field. A row whose points are not its temperature line's
    // would be paired with other temperatures, and a T-h-x point without its pair is dropped.
    FArray<int64_t, 25> table_points_given{};
    // The points a line leaves out before a later value of its own ("*", or a token not read):
    // left out on purpose, not a row cut short or run long.
    FArray<int64_t, 25> table_points_skipped{};
    FArray<int64_t, 24, 25> table_point_places{};
    FArray<int64_t, 24, 25> table_point_letters{};
    FArray<int64_t, 24, 25> table_point_fields{};
    // A table line has been noted since these were last cleared: a deck or data set without any
    // leaves them as they are, clear already.
    bool table_lines_noted = false;
    // The unit set of that data set's line 301 (1-6), and whether a line 310, 320 or 330 has put
    // it in point layout (a line is then a point, its fields the tables of its group).
    int64_t stream_set_unit_set = 1;
    bool stream_set_points = false;
    // The stream (1 or 2) that the open stream data set's line 302 names, 0 before it; and the
    // place of the line 303 of each stream's first data set, 0 when not given. The set-up reads
    // the stream's molecular weight from that line, and names it where it does not take it.
    int64_t stream_set_stream = 0;
    FArray<int64_t, 2> stream_303_places{};
    // A value that cannot be meant was refused (named by its own message): the deck is read to
    // its end, so that every such value is named, and then fails.
    bool refused = false;
};

}  // namespace wymo
