#include "core/input/deck_writer.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/error.h"
#include "core/base/line_format.h"
#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/deck/deck_codes.h"
#include "core/deck/deck_format.h"
#include "core/deck/deck_units.h"

namespace wymo {

namespace {

constexpr int64_t I = QTY_INTEGER_CODE;
constexpr int64_t T = QTY_TEMPERATURE;
constexpr int64_t RHO = QTY_DENSITY;
constexpr int64_t K = QTY_THERMAL_CONDUCTIVITY;
constexpr int64_t P = QTY_PRESSURE;
constexpr int64_t Q = QTY_HEAT_DUTY;
constexpr int64_t M = QTY_MASS_FLOW;
constexpr int64_t L = QTY_LENGTH;
constexpr int64_t PL = QTY_PER_LENGTH;
constexpr int64_t V = QTY_VELOCITY;
constexpr int64_t H = QTY_HEAT_TRANSFER_COEFFICIENT;
constexpr int64_t R = QTY_FOULING_RESISTANCE;
constexpr int64_t G = QTY_MOMENTUM_FLUX;
constexpr int64_t PS = QTY_SMALL_PRESSURE;

using Types = FArray<int64_t, 6>;
constexpr Types NONE{0, 0, 0, 0, 0, 0};

// A record the writer handles: its label, its row in the block's deck array and the quantity
// type of each field. Records whose field types depend on other fields are typed in code. A field
// of type 0 is read and written as it stands in every unit set: a dimensional value there (such as
// a header wall in 107 or a stud width in 112) is in SI, whatever the block's unit set.
struct Record {
    const char* label;
    int64_t row;
    Types types;
};

constexpr Record OPTION_RECORDS[] = {
    {"010 ", 1, {I, I, 0, 0, 0, 0}},
    {"011 ", 2, {I, I, 0, 0, 0, 0}},
    {"020 ", 8, {I, I, 0, 0, 0, 0}}};

constexpr Types FIN{0, PL, L, L, L, 0};  // 111, 114, 116, 118
constexpr Types ALL_L{L, L, L, L, L, L};
constexpr Record GEOMETRY_HEAD[] = {
    {"102 ", 1, NONE}, {"103 ", 2, {0, L, L, 0, 0, 0}}, {"104 ", 3, {0, 0, L, L, 0, 0}},
    {"105 ", 4, NONE}, {"106 ", 5, NONE},                {"107 ", 6, NONE}};
// 108 and 108A-108Z (rows 7-33) follow in code.
constexpr Record GEOMETRY_TAIL[] = {
    {"109 ", 34, {0, L, L, L, 0, L}}, {"110 ", 35, {L, L, L, 0, 0, 0}}, {"111 ", 36, FIN},
    {"112 ", 37, NONE},  {"113 ", 38, NONE},  {"114 ", 39, FIN},  {"115 ", 40, NONE},
    {"116 ", 41, FIN},   {"117 ", 42, NONE},  {"118 ", 43, FIN},  {"119 ", 44, NONE},
    {"120 ", 45, ALL_L}, {"121 ", 46, ALL_L}, {"122 ", 47, ALL_L}, {"123 ", 48, ALL_L},
    {"124 ", 49, ALL_L},
    {"141 ", 50, {0, K, RHO, 0, K, RHO}}, {"142 ", 51, {0, K, RHO, 0, RHO, 0}},
    {"143 ", 52, {0, K, RHO, 0, K, RHO}},
    {"160 ", 56, NONE}, {"161 ", 57, {L, L, 0, L, 0, 0}}, {"162 ", 58, {0, 0, L, 0, 0, 0}},
    {"170 ", 65, {L, L, 0, 0, 0, 0}}};

// Rows within a side's part of the process array (tube side from row 1, x-side from row 18).
constexpr Record SIDE_HEAD[] = {
    {"202 ", 1, {0, M, 0, 0, 0, 0}}, {"203 ", 2, NONE}, {"203A", 3, NONE}, {"203B", 4, NONE},
    {"203C", 5, NONE}, {"204 ", 6, {T, T, P, P, 0, 0}}, {"205 ", 7, {Q, 0, 0, 0, 0, 0}},
    {"206 ", 8, {H, H, H, 0, 0, 0}}, {"210 ", 9, NONE}};
constexpr Record TUBE_SIDE_TAIL[] = {
    {"220 ", 11, NONE}, {"221 ", 12, {L, L, 0, 0, 0, 0}}, {"230 ", 13, NONE},
    {"240 ", 14, {0, R, K, L, 0, 0}}, {"241 ", 15, NONE}};
constexpr int64_t ROW_242 = 16;
constexpr Record ROW_243 = {"243 ", 17, {R, R, R, 0, 0, 0}};
// X-side rows in the whole process array.
constexpr Record XSIDE_TAIL[] = {
    {"250 ", 27, NONE}, {"251 ", 28, {T, PS, 0, 0, T, L}}, {"252 ", 29, {T, 0, 0, 0, T, 0}},
    {"253 ", 30, {L, 0, L, 0, K, R}}, {"254 ", 31, NONE}, {"255 ", 32, NONE}, {"256 ", 33, NONE},
    {"257 ", 34, NONE}, {"258 ", 35, NONE}, {"259 ", 36, NONE}, {"260 ", 37, NONE},
    {"261 ", 38, NONE}, {"262 ", 39, NONE}, {"265 ", 40, {V, 0, 0, 0, 0, 0}},
    {"270 ", 41, {0, P, V, V, G, G}}};
// User data of a fin (254, 255, 259, 260): the heat-transfer parameters are coefficients when the
// tens digit of the fin's data format code is 1. Row of the record, field of its code.
struct FinUserData {
    int64_t row;
    int64_t code_field;
    int64_t code_row;
};
constexpr FinUserData FIN_USER_DATA[] = {{31, 3, 27}, {32, 5, 27}, {36, 1, 35}, {37, 3, 35}};

ArrayRef<double> row_of(double* base_of_row) { return ArrayRef<double>(base_of_row, 1, 6); }
template <int64_t ROWS>
ArrayRef<double> row_of(FArray<double, 6, ROWS>& a, int64_t r) { return row_of(&a(1, r)); }

// Deck values reach the writer as they were read, up to about 1E34: far beyond the integer range.
// Every integer taken of one goes through the reader's integer part, which holds such a value at
// the ends of the range instead of converting it. This one rounds first, halves away from zero.
int64_t nearest_whole(double v) { return deck_integer_part(std::round(v)); }

// The tens digit of a data format code, signed as the code: 213 gives 1, -213 gives -1. The
// digit is the remainder of the whole tens, so that a code too large for an integer still gives
// one without overflowing.
int64_t tens_digit(double code) { return deck_integer_part(std::fmod(std::trunc(code / 10.0), 10.0)); }

// One field of ten columns.
std::string deck_field(double unconverted, double v, int64_t type) {
    if (!IS_GIVEN(unconverted)) return "         *";
    int64_t n;
    if (std::abs(v) < 1.0e-20) n = 8;
    else if (v < 0) n = deck_integer_part(std::log10(-v)) + 2;
    else n = deck_integer_part(std::log10(v)) + 1;
    int64_t decimals;
    if (type == QTY_TEMPERATURE || type == QTY_TEMPERATURE_DIFFERENCE) {
        decimals = 4;
    } else if (type == QTY_INTEGER_CODE) {
        decimals = 0;
    } else {
        if (n < 1) n = 1;
        decimals = n < 8 ? 8 - n : 0;
    }
    std::string f = format_F(10, static_cast<int>(decimals), v);
    // Trailing zeros of the decimals go; the point always stands before them, so it stops this.
    while (f.size() == 10 && f[9] == '0') f = std::string(1, ' ').append(f, 0, 9);  // " " + ... trips g++ 12's -Wrestrict
    return f;
}

std::string deck_line_of(std::string_view label, int64_t from, int64_t to, ArrayRef<const double> row,
                         const Types& types) {
    bool any_given = false;
    std::string line(label.substr(0, 4));
    line.resize(4, ' ');
    for (int64_t k = 1; k <= 6; ++k) {
        const double u = row(k);
        if (IS_GIVEN(u)) any_given = true;
        line += deck_field(u, CONVERT_UNIT_VALUE(types(k), from, to, u), types(k));
    }
    return any_given ? line : std::string();
}

char unit_set_letter(int64_t set) { return set == UNIT_SET_BRITISH ? 'B' : set == UNIT_SET_METRIC ? 'M' : 'S'; }

// Writes or converts, as the unit says.
// Why the last write failed, in the system's words where the file layer kept them.
std::string last_write_failure(const Core& c) {
    const std::vector<UnitWriteFailure>& f = c.units.write_failures();
    return f.empty() ? std::string(unit_status_text(UnitStatus::IoError)) : f.back().reason;
}

struct Walk {
    Core& c;
    int64_t unit;
    int64_t to;

    bool writing() const { return unit != DECK_CONVERT_IN_PLACE; }
    void text(std::string_view s) const {
        if (writing() && c.units.write_line(unit, s) != UnitStatus::Ok)
            throw CoreError("WRITE_INPUT_DECK", "cannot write the deck " + c.units.inquire(unit).name + ": " +
                                                    last_write_failure(c));
    }
    void header(std::string_view name) const {
        if (writing()) text(std::string(name) + unit_set_letter(to));
    }
    void record(std::string_view label, int64_t from, ArrayRef<double> row, const Types& types) const {
        FORMAT_DECK_RECORD(c, label, unit, from, to, row, types);
    }
};

std::string letter_label(const char* number, int64_t letter) {  // letter 0: none
    std::string s(number);
    s += letter == 0 ? ' ' : static_cast<char>('A' + letter - 1);
    return s;
}

// Every record the writer handles, in deck order, written or converted as the walk says.
void walk_records(Core& c, const Walk& w, FArray<double, 6, 49>& DTDS, FArray<double, 6, 67>& DTGM,
                  FArray<double, 6, 9>& DTOP, FArray<double, 6, 200>& DTPF, FArray<double, 6, 41>& DTPR) {
    int64_t from = deck_block_unit_set(c, UNITS_OPTIONS);
    w.header("001 OPTS ");
    for (const Record& r : OPTION_RECORDS) w.record(r.label, from, row_of(DTOP, r.row), r.types);

    from = deck_block_unit_set(c, UNITS_GEOMETRY);
    w.header("101 GEOM ");
    for (const Record& r : GEOMETRY_HEAD) w.record(r.label, from, row_of(DTGM, r.row), r.types);
    for (int64_t letter = 0; letter <= 26; ++letter)
        w.record(letter_label("108", letter), from, row_of(DTGM, 7 + letter), NONE);
    for (const Record& r : GEOMETRY_TAIL) w.record(r.label, from, row_of(DTGM, r.row), r.types);

    // Tube side.
    from = deck_block_unit_set(c, UNITS_TUBE_SIDE);
    w.header("201 PROC ");
    for (const Record& r : SIDE_HEAD) w.record(r.label, from, row_of(DTPR, r.row), r.types);
    for (const Record& r : TUBE_SIDE_TAIL) w.record(r.label, from, row_of(DTPR, r.row), r.types);
    {
        // The parameter of the fouling curve is of the kind the fouling option names.
        const int64_t option = deck_integer_part(DTPR(1, 14) + 0.00001);
        if (option >= 4 && option <= 7) {
            const int64_t kinds[] = {V, T, 0, L};
            const int64_t p = kinds[option - 4];
            w.record("242 ", from, row_of(DTPR, ROW_242), Types{R, p, R, p, R, p});
        }
    }
    w.record(ROW_243.label, from, row_of(DTPR, ROW_243.row), ROW_243.types);

    // X-side.
    from = deck_block_unit_set(c, UNITS_X_SIDE);
    w.header("201 PROC ");
    for (const Record& r : SIDE_HEAD) w.record(r.label, from, row_of(DTPR, X_SIDE_FIRST_ROW - 1 + r.row), r.types);
    for (const Record& r : XSIDE_TAIL) {
        Types types = r.types;
        for (const FinUserData& f : FIN_USER_DATA) {
            if (f.row != r.row) continue;
            if (tens_digit(DTPR(f.code_field, f.code_row)) == 1) types = Types{0, H, 0, 0, H, 0};
        }
        w.record(r.label, from, row_of(DTPR, r.row), types);
    }

    // Distribution, only with more than one element along or across the bundle.
    if (deck_integer_part(DTDS(1, 1)) > 1 || deck_integer_part(DTDS(2, 1)) >= 2) {
        from = deck_block_unit_set(c, UNITS_DISTRIBUTION);
        w.header("601 DIST ");
        w.record("602 ", from, row_of(DTDS, 1), NONE);
        for (int64_t letter = 0; letter <= 23; ++letter)
            w.record(letter_label("603", letter), from, row_of(DTDS, 2 + letter), NONE);
        for (int64_t letter = 0; letter <= 23; ++letter)
            w.record(letter_label("604", letter), from, row_of(DTDS, 26 + letter), Types{0, T, 0, T, 0, T});
    }

    // Performance blocks: never converted. A block is handled when one of its 710 rows holds a
    // value. Every block up to the last one handled gets its header, so that the reader finds
    // each block's lines again under the same block number (lines before any header are not
    // recognised, and a skipped header would move the later blocks down by one).
    auto handled = [&](int64_t n) {
        const int64_t first = PERFORMANCE_BLOCK_ROWS * (n - 1) + 1;
        for (int64_t r = first + 2; r <= first + PERFORMANCE_BLOCK_ROWS - 1; ++r)
            for (int64_t k = 1; k <= 6; ++k)
                if (DTPF(k, r) > 1.0e-20) return true;
        return false;
    };
    int64_t last_handled = 0;
    for (int64_t n = 1; n <= PERFORMANCE_BLOCKS; ++n)
        if (handled(n)) last_handled = n;
    for (int64_t n = 1; n <= last_handled; ++n) {
        w.header("701 PERF ");
        if (!handled(n)) continue;
        const int64_t first = PERFORMANCE_BLOCK_ROWS * (n - 1) + 1;
        w.record("702 ", UNIT_SET_PURE_SI, row_of(DTPF, first), NONE);
        for (int64_t r = first + 2; r <= first + PERFORMANCE_BLOCK_ROWS - 1; ++r)
            w.record("710 ", UNIT_SET_PURE_SI, row_of(DTPF, r), NONE);
    }

}

// The reader turns some deck values into the program's codes and units once it has read them:
// angles into radians, material codes into material numbers, the tube shape and fan
// configuration into other codes, the x-side option into an option and a word of the input
// vector. A deck written from read arrays gives them back in the deck's own form, so that it
// reads back to the same values.
void to_deck_codes(const Core& c, FArray<double, 6, 67>& DTGM, FArray<double, 6, 41>& DTPR) {
    auto to_degrees = [](double& v) { v = deck_angle_in_degrees(v); };
    to_degrees(DTGM(5, 34));  // 109.5 layout angle
    to_degrees(DTGM(4, 4));   // 105.4 x-side flow direction
    if (louvre_type(DTGM(1, 56)) != LOUVRE_LOSS_COEFFICIENT) to_degrees(DTGM(2, 56));  // 160.2, unless a loss coefficient

    // A material number back to its deck code; a number without a code is left out, and the
    // reader then gives the field its default again.
    auto material_code = [](double& v) {
        if (!IS_GIVEN(v)) return;
        const int64_t code = deck_material_code(v);
        v = code > 0 ? static_cast<double>(code) : MISSING_VALUE;
    };
    const double fin_types = DTGM(4, 35);  // 110.4
    material_code(DTGM(1, 50));                                // 141.1 tube
    if (!(fin_types < 1.0e-20)) material_code(DTGM(4, 50));    // 141.4 first fin
    if (fin_types >= 2.0) material_code(DTGM(1, 51));          // 142.1 second fin
    material_code(DTGM(4, 51));                                // 142.4 header
    if (fin_types >= 3.0) material_code(DTGM(1, 52));          // 143.1 third fin
    if (fin_types >= 4.0) material_code(DTGM(4, 52));          // 143.4 fourth fin

    DTGM(5, 35) = deck_tube_shape(DTGM(5, 35));  // 110.5
    const int64_t fans = deck_integer_part(DTGM(4, 1) + 0.00001);  // 102.4: 2 and 3 change places
    if (fans == 2) DTGM(4, 1) = 3.0;
    if (fans == 3) DTGM(4, 1) = 2.0;

    // 250.1: a held 1 came from the deck's 3 only when the reader marked the input vector so; a
    // deck's 1 (or unknown code) is held as 1 as well and goes back as it was.
    const int64_t kind = nearest_whole(DTPR(1, 27));
    if (kind == 2 || kind == 3 || (kind == 1 && c.deck_arrays.WymoInput(139) == 1.0))
        DTPR(1, 27) = static_cast<double>(deck_xside_option(kind));
}

}  // namespace

int64_t deck_line_of_row(bool process, int64_t row) {
    auto number = [](std::string_view label) {
        return label.size() == 4 && label[3] == ' '
                   ? (label[0] - '0') * 100 + (label[1] - '0') * 10 + (label[2] - '0')
                   : 0;
    };
    auto search = [&](const auto& records, int64_t wanted) -> int64_t {
        for (const Record& r : records)
            if (r.row == wanted) return number(r.label);
        return 0;
    };
    if (!process) {
        if (const int64_t line = search(GEOMETRY_HEAD, row)) return line;
        return search(GEOMETRY_TAIL, row);
    }
    if (row >= 1 && row < X_SIDE_FIRST_ROW) {
        if (const int64_t line = search(SIDE_HEAD, row)) return line;
        if (row == ROW_242) return 242;
        if (row == ROW_243.row) return 243;
        return search(TUBE_SIDE_TAIL, row);
    }
    if (const int64_t line = search(SIDE_HEAD, row - X_SIDE_FIRST_ROW + 1)) return line;
    return search(XSIDE_TAIL, row);
}

int64_t deck_field_quantity_type(int64_t line, bool x_side, int64_t field) {
    if (field < 1 || field > 6) return -1;
    auto search = [&](const auto& records) -> int64_t {
        for (const Record& r : records) {
            const std::string_view label = r.label;
            if (label.size() == 4 && label[3] == ' ' &&
                (label[0] - '0') * 100 + (label[1] - '0') * 10 + (label[2] - '0') == line)
                return r.types(field);
        }
        return -1;
    };
    // A line the reader takes that the writer neither converts nor writes keeps its values as
    // they stand: they are read in SI whatever the block's unit set (the fan lines 164-168 among
    // them). The fouling curve 242 and the user data of the fins are typed by other fields.
    auto as_read = [&](int64_t section) -> int64_t {
        if (line == 242 || line == 254 || line == 255 || line == 259 || line == 260) return -1;
        return deck_record_row(section, line, 0) != 0 ? 0 : -1;
    };
    int64_t type = -1;
    if (line >= 200 && line < 300) {
        type = search(SIDE_HEAD);
        if (type < 0) type = x_side ? search(XSIDE_TAIL) : search(TUBE_SIDE_TAIL);
        if (type < 0 && !x_side && line == 243) type = ROW_243.types(field);
        if (type < 0) type = as_read(x_side ? SECTION_X_SIDE : SECTION_TUBE_SIDE);
        return type;
    }
    if (line >= 700) return as_read(SECTION_PERFORMANCE + 1);  // never converted
    if (line >= 600 && line < 700) {
        if (line == 604) return field % 2 == 0 ? T : 0;  // (element, temperature) pairs
        return as_read(SECTION_DISTRIBUTION);
    }
    type = search(OPTION_RECORDS);
    if (type < 0) type = search(GEOMETRY_HEAD);
    if (type < 0) type = search(GEOMETRY_TAIL);
    if (type < 0) type = as_read(line < 100 ? SECTION_OPTIONS : SECTION_GEOMETRY);
    return type;
}

std::string deck_record_line(std::string_view label, int64_t from_set, int64_t to_set, ArrayRef<const double> row,
                             const FArray<int64_t, 6>& types) {
    return deck_line_of(label, from_set, to_set, row, types);
}

void FORMAT_DECK_RECORD(Core& c, std::string_view label, int64_t unit, int64_t from_set, int64_t to_set,
                        ArrayRef<double> row, const FArray<int64_t, 6>& types) {
    if (unit == DECK_CONVERT_IN_PLACE) {
        for (int64_t k = 1; k <= 6; ++k) row(k) = CONVERT_UNIT_VALUE(types(k), from_set, to_set, row(k));
        return;
    }
    const std::string line = deck_line_of(label, from_set, to_set, row, types);
    if (!line.empty() && c.units.write_line(unit, line) != UnitStatus::Ok)
        throw CoreError("FORMAT_DECK_RECORD", "cannot write deck line " + std::string(label) + " to " +
                                                  c.units.inquire(unit).name + ": " + last_write_failure(c));
}

void WRITE_INPUT_DECK(Core& c, int64_t start_selector, int64_t target_set, std::string_view file_name,
                      FArray<double, 6, 49>& DTDS, FArray<double, 6, 67>& DTGM, FArray<double, 6, 9>& DTOP,
                      FArray<double, 6, 200>& DTPF, FArray<double, 6, 41>& DTPR) {
    std::string_view name = file_name;
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    const bool write_file = name.size() >= 6;
    if (write_file) {
        // A deck holds its values in the deck's own units: SI (deg C, bar, mm), British or Metric.
        if (target_set < UNIT_SET_SI || target_set > UNIT_SET_METRIC)
            throw CoreError("WRITE_INPUT_DECK", "a deck cannot be written in unit set " + std::to_string(target_set));
        UnitOpenRequest request;
        request.name = name;
        request.status = UnitOpenStatus::Unknown;
        request.action = UnitAction::Write;
        if (const UnitStatus s = c.units.open(DECK_WRITER_UNIT, request); s != UnitStatus::Ok)
            throw CoreError("WRITE_INPUT_DECK", "cannot open the deck " + std::string(name) + " for writing: " +
                                                    (s == UnitStatus::OpenFailed ? c.units.last_open_failure()
                                                                                 : std::string(unit_status_text(s))));
    }
    const Walk w{c, write_file ? DECK_WRITER_UNIT : DECK_CONVERT_IN_PLACE, target_set};

    if (write_file && start_selector >= 1 && start_selector <= 6) {
        constexpr const char* MODES[] = {"SIMU", "SIM0", "SIM1", "SIM2", "SIM3", "SIM4"};
        std::string start = std::string("START WYMO6 FIX B ") + MODES[start_selector - 1];
        start.resize(60, ' ');
        w.text(start + "0");
    }

    if (write_file) {
        // Written from copies: writing leaves the arrays as they are.
        FArray<double, 6, 67> gm = DTGM;
        FArray<double, 6, 41> pr = DTPR;
        to_deck_codes(c, gm, pr);
        walk_records(c, w, DTDS, gm, DTOP, DTPF, pr);
    } else {
        walk_records(c, w, DTDS, DTGM, DTOP, DTPF, DTPR);
    }

    if (write_file) {
        w.text("EXEC");
        w.text("FINISH");
        // The close writes what is still buffered: a deck cut short there is no deck.
        const std::string written = c.units.inquire(DECK_WRITER_UNIT).name;
        if (c.units.close(DECK_WRITER_UNIT) != UnitStatus::Ok)
            throw CoreError("WRITE_INPUT_DECK", "cannot write the deck " + written + ": " + last_write_failure(c));
    }
}

}  // namespace wymo
