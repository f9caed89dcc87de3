#include "core/exchange/exchange_block.h"

#include <cmath>
#include <iterator>
#include <string>

#include "core/base/error.h"
#include "core/core.h"
#include "core/exchange/exchange_blocks.h"

namespace wymo {

namespace {

// Record number of each row of exchange tables 1-4 and each position of tables 5 and 9; 0 marks a
// row that no record number addresses.
constexpr FArray<int64_t, 10> OPTIONS_RECORDS{
    13, 0, 15, 16, 0, 0, 0, 20, 21, 30};  // rows 1-10
static_assert(OPTIONS_RECORDS(8) == 20);

constexpr FArray<int64_t, 67> GEOMETRY_RECORDS{
    102, 103, 104, 105, 106, 107,   0,   0,   0,   0,   // rows  1-10
      0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   // rows 11-20
      0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   // rows 21-30
      0,   0,   0, 109, 110, 111, 112, 113,   0, 120,   // rows 31-40
      0, 122,   0, 124,   0, 126,   0,   0,   0, 141,   // rows 41-50
    142,   0,   0,   0,   0, 160, 161, 162,   0, 164,   // rows 51-60
      0,   0,   0,   0, 170, 171, 172};                 // rows 61-67
static_assert(GEOMETRY_RECORDS(34) == 109 && GEOMETRY_RECORDS(46) == 126 && GEOMETRY_RECORDS(67) == 172);

constexpr FArray<int64_t, 55> PROCESS_RECORDS{
    202,   0,   0,   0,   0, 204, 205, 206, 210,   0,   // rows  1-10
    220, 221, 230, 240, 241,   0, 243, 244,   0,   0,   // rows 11-20
      0,   0, 245,   0, 248,   0, 250, 251, 252, 253,   // rows 21-30
      0,   0,   0,   0,   0,   0,   0,   0,   0, 269,   // rows 31-40
    270,   0,   0,   0, 275, 276,   0,   0,   0, 280,   // rows 41-50
    281,   0, 283,   0, 285};                           // rows 51-55
static_assert(PROCESS_RECORDS(14) == 240 && PROCESS_RECORDS(40) == 269 && PROCESS_RECORDS(55) == 285);

constexpr FArray<int64_t, 33> STRUCTURE_RECORDS{
    611, 612, 613,   0, 615, 616, 617, 618, 619,   0,   // rows  1-10
    621,   0, 623, 624,   0,   0, 627, 628, 629, 630,   // rows 11-20
      0,   0,   0,   0, 635, 636, 637, 638, 639,   0,   // rows 21-30
    641, 642, 643};                                     // rows 31-33
static_assert(STRUCTURE_RECORDS(19) == 629 && STRUCTURE_RECORDS(33) == 643);

constexpr FArray<int64_t, 7> TUBE_TYPE_RECORDS{110, 111, 112, 113, 126, 141, 142};  // positions 1-7
static_assert(TUBE_TYPE_RECORDS(5) == 126);

constexpr FArray<int64_t, 3> USER_CORRELATION_RECORDS{250, 254, 256};  // positions 1-3

template <int64_t N>
void find_in(const FArray<int64_t, N>& list, int64_t record, int64_t& position) {
    FIND_RECORD_POSITION(N, list.flat(), record, position);
}

// ---- The copy between the deck arrays and the exchange block ----------------------------------
// One walk over the cells serves both directions: each (exchange cell, deck cell) pair it names
// is copied deck to exchange block on the import, and exchange block to deck on the older input
// route. A deck array is const in the first direction, so a slip that would write the deck there
// does not compile.

// Moves one cell in the walk's direction, unchanged (bit for bit).
template <bool ToDeck, class DeckCell>
void move_cell(double& exchange_cell, DeckCell& deck_cell) {
    if constexpr (ToDeck) {
        deck_cell = exchange_cell;
    } else {
        exchange_cell = deck_cell;
    }
}

// Tube-type and user-correlation cells: fields first..last of (tube type, position) from a deck
// row's fields starting at source_field.
struct TubeTypeCopy {
    int64_t tube_type, position, first_field, last_field;
    int64_t source_row, source_field;
};

// Table 5 (tube types) from the geometry deck rows 35-52.
constexpr TubeTypeCopy TUBE_TYPE_COPIES[] = {
    // type, position (record), fields,  from DTGM (row, first field)
    {1, 1, 1, 2, 35, 1}, {2, 1, 1, 2, 45, 1}, {3, 1, 1, 2, 45, 3}, {4, 1, 1, 2, 45, 5},  // 110
    {1, 2, 1, 6, 36, 1}, {2, 2, 1, 6, 39, 1}, {3, 2, 1, 6, 41, 1}, {4, 2, 1, 6, 43, 1},  // 111
    {1, 3, 1, 5, 37, 1}, {2, 3, 1, 4, 40, 1}, {3, 3, 1, 4, 42, 1}, {4, 3, 1, 4, 44, 1},  // 112
    {1, 4, 1, 1, 38, 1}, {2, 4, 1, 1, 38, 2}, {3, 4, 1, 1, 38, 3}, {4, 4, 1, 1, 38, 4},  // 113
    {1, 5, 1, 6, 46, 1}, {2, 5, 1, 6, 47, 1}, {3, 5, 1, 6, 48, 1}, {4, 5, 1, 6, 49, 1},  // 126
    {1, 6, 4, 6, 50, 4}, {2, 6, 4, 6, 51, 1}, {3, 6, 4, 6, 52, 1}, {4, 6, 4, 6, 52, 4},  // 141
};

// Table 9 (user correlations) from the process deck rows 27 and 31-39. Mind record 254: tube
// types 3 and 4 draw fields 3 and 6 from the other fin's row.
constexpr TubeTypeCopy USER_CORRELATION_COPIES[] = {
    // type, position (record), fields,  from DTPR (row, first field)
    {1, 1, 3, 3, 27, 3}, {2, 1, 3, 3, 27, 5}, {3, 1, 3, 3, 35, 1}, {4, 1, 3, 3, 35, 3},  // 250
    {1, 2, 1, 6, 31, 1}, {2, 2, 1, 6, 32, 1},                                            // 254
    {3, 2, 1, 2, 37, 1}, {3, 2, 4, 5, 37, 4}, {3, 2, 3, 3, 36, 3}, {3, 2, 6, 6, 36, 6},  // 254
    {4, 2, 1, 2, 36, 1}, {4, 2, 4, 5, 36, 4}, {4, 2, 3, 3, 37, 3}, {4, 2, 6, 6, 37, 6},  // 254
    {1, 3, 1, 6, 33, 1}, {2, 3, 1, 6, 34, 1}, {3, 3, 1, 6, 38, 1}, {4, 3, 1, 6, 39, 1},  // 256
};

template <std::size_t N>
bool find_copy_source(const TubeTypeCopy (&copies)[N], int64_t position, int64_t field, int64_t tube_type,
                      int64_t& row, int64_t& row_field) {
    for (const TubeTypeCopy& k : copies)
        if (k.tube_type == tube_type && k.position == position && field >= k.first_field && field <= k.last_field) {
            row = k.source_row;
            row_field = k.source_field + field - k.first_field;
            return true;
        }
    return false;
}

// Cells of tables 1, 3 and 4 filled from the input vector: fields first..last of (table, row)
// from the elements starting at first_element.
struct VectorCopy {
    int64_t table, row, first_field, last_field;
    int64_t first_element;
};

constexpr VectorCopy STRUCTURE_VECTOR_COPIES[] = {
    // table, row, fields, from WymoInput element
    {4, 19, 1, 3, 91},  {4, 20, 1, 1, 96},  {4, 25, 2, 2, 121}, {4, 26, 3, 4, 129},
    {4, 27, 1, 5, 131}, {4, 28, 1, 3, 136}, {4, 28, 5, 6, 140}, {4, 29, 2, 3, 142},
    {4, 31, 1, 5, 151}, {4, 32, 1, 5, 156}, {4, 33, 1, 2, 161},
    {3, 50, 1, 2, 94},  {3, 50, 3, 4, 97},  {3, 50, 5, 5, 139}, {3, 51, 1, 5, 101},
    {3, 53, 1, 5, 111}, {3, 55, 2, 5, 122},
    {1, 10, 1, 3, 126},
};

// Tube-insert selection of tube types 1-4 (table 5, position 7, field 1).
constexpr int64_t TUBE_INSERT_FIRST_ELEMENT = 144;

double& two_index_cell(EXCHANGE_BLOCK& x, int64_t table, int64_t field, int64_t row) {
    switch (table) {
        case EXCH_CODE_OPTIONS: return x.EXCH_OPTIONS(field, row);
        case EXCH_CODE_GEOMETRY: return x.EXCH_GEOMETRY(field, row);
        case EXCH_CODE_PROCESS: return x.EXCH_PROCESS(field, row);
        case EXCH_CODE_STRUCTURE: return x.EXCH_STRUCTURE(field, row);
        default: break;
    }
    throw CoreError("DECK_TO_EXCHANGE", "no row table with code " + std::to_string(table));
}

template <bool ToDeck, class Deck>
void copy_rows(FArray<double, 6, 100>& table, Deck& deck, int64_t first_row, int64_t last_row) {
    for (int64_t r = first_row; r <= last_row; ++r)
        for (int64_t f = 1; f <= 6; ++f) move_cell<ToDeck>(table(f, r), deck(f, r));
}

template <bool ToDeck, class Deck>
void copy_tube_types(FArray<double, 6, 4, 10>& table, Deck& deck, const TubeTypeCopy* first,
                     const TubeTypeCopy* last) {
    for (const TubeTypeCopy* k = first; k != last; ++k)
        for (int64_t f = k->first_field; f <= k->last_field; ++f)
            move_cell<ToDeck>(table(f, k->tube_type, k->position), deck(k->source_field + (f - k->first_field), k->source_row));
}

// Deck rows first..last that hold three (a, b) pairs each, fields (1, 2), (3, 4) and (5, 6): pair k
// of row r goes to table row 3 (r - first) + k, its a into column a_column and its b into the next.
template <bool ToDeck, int64_t TableRows, int64_t TableColumns, class Deck>
void copy_pairs(FArray<double, TableRows, TableColumns>& table, int64_t a_column, Deck& deck, int64_t first,
                int64_t last) {
    for (int64_t r = first; r <= last; ++r)
        for (int64_t k = 1; k <= 3; ++k) {
            move_cell<ToDeck>(table(3 * (r - first) + k, a_column), deck(2 * k - 1, r));
            move_cell<ToDeck>(table(3 * (r - first) + k, a_column + 1), deck(2 * k, r));
        }
}

// Deck rows first.. that hold two points of three values each, fields 1-3 and 4-6: the points of
// the j-th row are table points 2j - 1 and 2j, their values in fields first_field.. of the table.
template <bool ToDeck, int64_t Points, class Deck>
void copy_point_pairs(FArray<double, 6, Points>& table, int64_t first_field, Deck& deck, int64_t first, int64_t rows) {
    for (int64_t j = 1; j <= rows; ++j)
        for (int64_t f = 0; f < 3; ++f) {
            move_cell<ToDeck>(table(first_field + f, 2 * j - 1), deck(1 + f, first + j - 1));
            move_cell<ToDeck>(table(first_field + f, 2 * j), deck(4 + f, first + j - 1));
        }
}

// The nearest whole number of a deck value taken as a code. Not-a-number and values beyond the
// integer range read as 0, which no code uses.
int64_t nearest_whole(double v) {
    if (!(std::fabs(v) < 9.0e18)) return 0;
    return std::llround(v);
}

// Option cells whose deck cell at the same place means something else: 012.1 (general
// interface) is no condensation model (15.1), and the trace switches 013.5 and 013.6 are no
// design-mode iteration count (16.5) or design code (16.6). The deck has no line for these items,
// so they keep what they held and the check gives them their defaults; the way back leaves the
// deck's own switches as they are.
bool deck_option_clashes(int64_t field, int64_t row) {
    return (row == 3 && field == 1) || (row == 4 && (field == 5 || field == 6));
}

template <bool ToDeck, class Deck>
void copy_options(Core& c, Deck& DTOP, int64_t& program_mode) {
    EXCHANGE_BLOCK& x = c.EXCHANGE_BLOCK;
    for (int64_t r = 1; r <= 9; ++r)
        for (int64_t f = 1; f <= 6; ++f)
            if (!deck_option_clashes(f, r)) move_cell<ToDeck>(x.EXCH_OPTIONS(f, r), DTOP(f, r));
    // Record 20 (row 8): field 5 the calculation type, field 6 the simulation option.
    program_mode = CALC_TYPE_TO_MODE(nearest_whole(x.EXCH_OPTIONS(5, 8)), nearest_whole(x.EXCH_OPTIONS(6, 8)));
}

template <bool ToDeck, class Vector>
void copy_tube_inserts(EXCHANGE_BLOCK& x, Vector& WymoInput) {
    for (int64_t t = 1; t <= 4; ++t) move_cell<ToDeck>(x.EXCH_TUBE_TYPES(1, t, 7), WymoInput(TUBE_INSERT_FIRST_ELEMENT + t - 1));
}

// Louvre type K (160.1 = 5) carries a loss coefficient in 160.2, not an opening angle. On the way
// back field 1 of the row has been moved before this is asked, so both directions see the same.
template <class Deck>
bool louvre_type_k(Deck& DTGM) {
    return nearest_whole(DTGM(1, 56)) == 5;
}

template <bool ToDeck, class Deck, class Vector>
void copy_geometry(Core& c, Deck& DTGM, Vector& WymoInput) {
    EXCHANGE_BLOCK& x = c.EXCHANGE_BLOCK;
    copy_rows<ToDeck>(x.EXCH_GEOMETRY, DTGM, 1, 6);
    copy_rows<ToDeck>(x.EXCH_GEOMETRY, DTGM, 34, 37);
    // Record 113 is moved by tube type below: its deck fields 4-5 (the fourth fin type's last
    // row, unused) are not the inlet and outlet nozzle orientations of geometry item 113.4-5.
    for (int64_t f : {1, 2, 3, 6}) move_cell<ToDeck>(x.EXCH_GEOMETRY(f, 38), DTGM(f, 38));
    copy_rows<ToDeck>(x.EXCH_GEOMETRY, DTGM, 39, 55);
    // 102.5 is moved as read. The deck's frame words give A 1 and V 2, but "N" (no) gives 2 as
    // well, so a 2 cannot be mapped to either meaning: the item check ({0, 1}) refuses it with a
    // clear message rather than a guess turning "no frame" into a frame unit.
    // A type-K louvre's 160.2 belongs to the loss coefficient 164.5; the angle 160.2 keeps what
    // it held.
    for (int64_t f = 1; f <= 6; ++f)
        if (f != 2 || !louvre_type_k(DTGM)) move_cell<ToDeck>(x.EXCH_GEOMETRY(f, 56), DTGM(f, 56));
    copy_rows<ToDeck>(x.EXCH_GEOMETRY, DTGM, 57, 60);
    copy_rows<ToDeck>(x.EXCH_GEOMETRY, DTGM, 65, 67);
    if (louvre_type_k(DTGM)) move_cell<ToDeck>(x.EXCH_GEOMETRY(5, 60), DTGM(2, 56));
    // Records 108 to 108Z: (last tube number, pass number) pairs, 81 layout rows.
    copy_pairs<ToDeck>(x.EXCH_PASS_LAYOUT, 1, DTGM, 7, 33);
    // Records 165-168: fan-curve points (volume flow, static pressure, efficiency).
    copy_point_pairs<ToDeck>(x.EXCH_FAN_CURVE, 1, DTGM, 61, 4);
    copy_tube_types<ToDeck>(x.EXCH_TUBE_TYPES, DTGM, std::begin(TUBE_TYPE_COPIES), std::end(TUBE_TYPE_COPIES));
    copy_tube_inserts<ToDeck>(x, WymoInput);
}

// The fouling option of record 240 decides which field of the fouling curve takes the parameter
// of each (resistance, parameter) pair of record 242: 5 temperature field 4, 6 quality field 3,
// 7 length field 2, any other (4 velocity among them) field 5.
int64_t fouling_parameter_field(double fouling_option) {
    switch (nearest_whole(fouling_option)) {
        case 5: return 4;
        case 6: return 3;
        case 7: return 2;
        default: return 5;
    }
}

template <bool ToDeck, class Deck>
void copy_process(Core& c, Deck& DTPR) {
    EXCHANGE_BLOCK& x = c.EXCHANGE_BLOCK;
    copy_rows<ToDeck>(x.EXCH_PROCESS, DTPR, 1, 13);
    copy_rows<ToDeck>(x.EXCH_PROCESS, DTPR, 15, 15);
    copy_rows<ToDeck>(x.EXCH_PROCESS, DTPR, 17, 26);
    copy_rows<ToDeck>(x.EXCH_PROCESS, DTPR, 28, 30);
    copy_rows<ToDeck>(x.EXCH_PROCESS, DTPR, 40, 41);
    // Record 240 (row 14) whole: its field 1, the fouling option, also places the curve below
    // (moved first, so both directions read the same option).
    copy_rows<ToDeck>(x.EXCH_PROCESS, DTPR, 14, 14);
    const int64_t parameter_field = fouling_parameter_field(DTPR(1, 14));
    for (int64_t k = 1; k <= 3; ++k) {
        move_cell<ToDeck>(x.EXCH_FOULING_CURVE(1, k), DTPR(2 * k - 1, 16));
        move_cell<ToDeck>(x.EXCH_FOULING_CURVE(parameter_field, k), DTPR(2 * k, 16));
    }
    move_cell<ToDeck>(x.EXCH_PROCESS(1, 27), DTPR(1, 27));
    copy_tube_types<ToDeck>(x.EXCH_USER_CORRELATIONS, DTPR, std::begin(USER_CORRELATION_COPIES),
                            std::end(USER_CORRELATION_COPIES));
}

template <bool ToDeck, class Vector>
void copy_structure(Core& c, Vector& WymoInput) {
    EXCHANGE_BLOCK& x = c.EXCHANGE_BLOCK;
    for (int64_t r = 1; r <= 18; ++r)
        for (int64_t f = 1; f <= 5; ++f) move_cell<ToDeck>(x.EXCH_STRUCTURE(f, r), WymoInput(5 * (r - 1) + f));
    for (const VectorCopy& k : STRUCTURE_VECTOR_COPIES)
        for (int64_t f = k.first_field; f <= k.last_field; ++f)
            move_cell<ToDeck>(two_index_cell(x, k.table, f, k.row), WymoInput(k.first_element + (f - k.first_field)));
    copy_tube_inserts<ToDeck>(x, WymoInput);
}

template <bool ToDeck, class Deck>
void copy_enhancement(Core& c, Deck& DTPF) {
    EXCHANGE_BLOCK& x = c.EXCHANGE_BLOCK;
    // Record 702 of the first performance block: its six values in field 1 of points 1-6.
    for (int64_t k = 1; k <= 6; ++k) move_cell<ToDeck>(x.EXCH_ENHANCEMENT(1, k), DTPF(k, 1));
    // Records 710 to 710G: sixteen points of three values, in fields 2-4.
    copy_point_pairs<ToDeck>(x.EXCH_ENHANCEMENT, 2, DTPF, 3, 8);
}

template <bool ToDeck, class Deck>
void copy_distribution(Core& c, Deck& DTDS) {
    EXCHANGE_BLOCK& x = c.EXCHANGE_BLOCK;
    move_cell<ToDeck>(x.EXCH_DISTRIBUTION(1, 1), DTDS(1, 1));
    move_cell<ToDeck>(x.EXCH_DISTRIBUTION(2, 1), DTDS(2, 1));
    // Records 603 (rows 2-25) and 604 (rows 26-49): (element, value) pairs, 72 rows each.
    copy_pairs<ToDeck>(x.EXCH_DISTRIBUTION, 2, DTDS, 2, 25);
    copy_pairs<ToDeck>(x.EXCH_DISTRIBUTION, 4, DTDS, 26, 49);
}

void copy_pressure_levels(Core& c) {
    EXCHANGE_BLOCK& x = c.EXCHANGE_BLOCK;
    for (int64_t f = 1; f <= 5; ++f) {
        x.EXCH_PROCESS(f, 45) = x.EXCH_PRESSURE_LEVELS(f, 1);
        x.EXCH_PROCESS(f, 46) = x.EXCH_PRESSURE_LEVELS(f, 2);
    }
}

}  // namespace

void RESET_EXCHANGE_BLOCK(Core& c) {
    c.EXCHANGE_BLOCK.EXCH_OPTIONS.fill(MISSING_VALUE);
    c.EXCHANGE_BLOCK.EXCH_GEOMETRY.fill(MISSING_VALUE);
    c.EXCHANGE_BLOCK.EXCH_PROCESS.fill(MISSING_VALUE);
    c.EXCHANGE_BLOCK.EXCH_STRUCTURE.fill(MISSING_VALUE);
    c.EXCHANGE_BLOCK.EXCH_TUBE_TYPES.fill(MISSING_VALUE);
    c.EXCHANGE_BLOCK.EXCH_FAN_CURVE.fill(MISSING_VALUE);
    c.EXCHANGE_BLOCK.EXCH_FOULING_CURVE.fill(MISSING_VALUE);
    c.EXCHANGE_BLOCK.EXCH_ENHANCEMENT.fill(MISSING_VALUE);
    c.EXCHANGE_BLOCK.EXCH_USER_CORRELATIONS.fill(MISSING_VALUE);
    c.EXCHANGE_BLOCK.EXCH_PASS_LAYOUT.fill(MISSING_VALUE);
    c.EXCHANGE_BLOCK.EXCH_DISTRIBUTION.fill(MISSING_VALUE);
    c.EXCHANGE_BLOCK.EXCH_INSERTS.fill(MISSING_VALUE);
    c.EXCHANGE_STATUS = EXCHANGE_STATUS{};
}

void RESET_EXCHANGE_TEXTS(Core& c) {
    c.EXCHANGE_BLOCK.EXCH_INSERT_NAMES.fill(EMPTY_INSERT_NAME);
    c.EXCHANGE_BLOCK.EXCH_PRESSURE_LEVELS.fill(MISSING_VALUE);
}

void FIND_RECORD_POSITION(int64_t count, ArrayRef<const int64_t> list, int64_t record, int64_t& position) {
    for (int64_t k = 1; k <= count; ++k) {
        if (list(k) == record) {
            position = k;
            return;
        }
    }
}

void EXCHANGE_ROW_INDEX(int64_t MODE, int64_t table_code, int64_t record, int64_t field, int64_t case_number,
                        int64_t& index_1, int64_t& index_2, int64_t& index_3) {
    if (MODE != 1) return;
    index_1 = field;
    index_2 = 0;
    index_3 = 1;
    switch (table_code) {
        case EXCH_CODE_OPTIONS: find_in(OPTIONS_RECORDS, record, index_2); break;
        case EXCH_CODE_GEOMETRY: find_in(GEOMETRY_RECORDS, record, index_2); break;
        case EXCH_CODE_PROCESS: find_in(PROCESS_RECORDS, record, index_2); break;
        case EXCH_CODE_STRUCTURE: find_in(STRUCTURE_RECORDS, record, index_2); break;
        case EXCH_CODE_TUBE_TYPES:
            find_in(TUBE_TYPE_RECORDS, record, index_3);
            index_2 = case_number;
            break;
        case EXCH_CODE_USER_CORRELATIONS:
            find_in(USER_CORRELATION_RECORDS, record, index_3);
            index_2 = case_number;
            break;
        case EXCH_CODE_FAN_CURVE:
        case EXCH_CODE_FOULING_CURVE: index_2 = case_number; break;
        case EXCH_CODE_ENHANCEMENT:
            // Record 705's six fields lie in field 1 of points 1-6; record 710's five fields in
            // fields 2-6 of the point given by the case.
            if (record == 705) {
                index_1 = 1;
                index_2 = field;
            } else if (record == 710) {
                index_1 = field + 1;
                index_2 = case_number;
            }
            break;
        case EXCH_CODE_PASS_LAYOUT:
        case EXCH_CODE_INSERTS:
            index_1 = case_number;
            index_2 = field;
            break;
        case EXCH_CODE_DISTRIBUTION:
            // Record 602 in column 1; 603's two fields in columns 2-3 and 604's in columns 4-5 of
            // the row given by the case.
            if (record == 602) {
                index_1 = field;
                index_2 = 1;
            } else {
                index_1 = case_number;
                index_2 = record == 604 ? field + 3 : field + 1;
            }
            break;
        default: break;
    }
}

int64_t CALC_TYPE_TO_MODE(int64_t calc_type, int64_t sub_option) {
    switch (calc_type) {
        case 1: return 12;  // design search
        case 2: return 8;   // checking
        case 3: return sub_option >= 2 ? sub_option - 2 : 9;  // simulation options 0-7 from 2-9
        case 4: return 13;  // series of design searches
        default: return 9;  // standard simulation
    }
}

void DECK_TO_EXCHANGE(Core& c, int64_t selector, const FArray<double, 6, 9>& DTOP, const FArray<double, 6, 67>& DTGM,
                      const FArray<double, 6, 41>& DTPR, const FArray<double, 6, 49>& DTDS,
                      const FArray<double, 6, 200>& DTPF, const FArray<double, 1000>& WymoInput,
                      int64_t& program_mode) {
    const bool all = selector == 0;
    if (all || selector == 1 || selector < 0) copy_options<false>(c, DTOP, program_mode);
    if (all || selector == 2) copy_geometry<false>(c, DTGM, WymoInput);
    if (all || selector == 3) copy_process<false>(c, DTPR);
    if (all || selector == 4) copy_structure<false>(c, WymoInput);
    if (all || selector == 8) copy_enhancement<false>(c, DTPF);
    if (all || selector == 11) copy_distribution<false>(c, DTDS);
    if (all || selector == 12) copy_pressure_levels(c);
}

void EXCHANGE_TO_DECK(Core& c, int64_t section, FArray<double, 6, 9>& DTOP, FArray<double, 6, 67>& DTGM,
                      FArray<double, 6, 41>& DTPR, FArray<double, 6, 49>& DTDS, FArray<double, 6, 200>& DTPF,
                      FArray<double, 1000>& WymoInput, int64_t& program_mode) {
    const bool all = section == 0;
    if (all || section == 1) copy_options<true>(c, DTOP, program_mode);
    if (all || section == 2) copy_geometry<true>(c, DTGM, WymoInput);
    if (all || section == 3) copy_process<true>(c, DTPR);
    if (all || section == 4) copy_structure<true>(c, WymoInput);
    if (all || section == 8) copy_enhancement<true>(c, DTPF);
    if (all || section == 11) copy_distribution<true>(c, DTDS);
}

bool TUBE_TYPE_ITEM_SOURCE(int64_t record, int64_t field, int64_t tube_type, TubeTypeItemSource& source) {
    int64_t position = 0;
    find_in(TUBE_TYPE_RECORDS, record, position);
    if (position != 0 &&
        find_copy_source(TUBE_TYPE_COPIES, position, field, tube_type, source.row, source.row_field)) {
        source.process = false;
        return true;
    }
    position = 0;
    find_in(USER_CORRELATION_RECORDS, record, position);
    if (position != 0 &&
        find_copy_source(USER_CORRELATION_COPIES, position, field, tube_type, source.row, source.row_field)) {
        source.process = true;
        return true;
    }
    return false;
}

}  // namespace wymo
