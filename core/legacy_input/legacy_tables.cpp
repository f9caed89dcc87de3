/*
 * Replaces missing deck fields by fixed defaults and prints the deck arrays for debugging. Each
 * entry of one constant table names a target array and row; LEGACY_TABLE_DEFAULTS walks the table,
 * apply writes value and flag together, and two distribution items are then filled outside the
 * table. The two dumps only read the arrays: one writes through the core's units and leaves out
 * later rows without given values, the other puts every row into a text file.
 */
#include "core/legacy_input/legacy_tables.h"

#include <fstream>
#include <string_view>

#include "core/base/line_format.h"
#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/run/run_blocks.h"

namespace wymo {

namespace {

constexpr double NONE = MISSING_VALUE;  // no default for the field

enum DeckArray { OPTIONS, GEOMETRY, PROCESS };

// Rows are counted from 1 and must fit the target array: 9 for the options, 67 for the geometry,
// 41 for the process data. No two entries share an array and row, so their order has no effect.
struct DefaultRow {
    DeckArray array;
    int64_t row;      // the deck array's own row
    int64_t record;   // the deck record, for the reader
    double value[6];  // in SI, as the deck arrays are when defaults are applied
};

// The route's default table. 109.5 is the layout angle in radians (30 degrees).
constexpr DefaultRow LEGACY_DEFAULT_TABLES[] = {
    {OPTIONS, 1, 10, {1, 2, 2, 85, 0, NONE}},
    {OPTIONS, 2, 11, {1, 1, 1, 1, 2, 2}},
    {OPTIONS, 3, 12, {1, NONE, NONE, NONE, NONE, NONE}},
    {OPTIONS, 4, 13, {2, 2, 2, 2, 0, 0}},
    {OPTIONS, 5, 14, {2, 2, 2, 2, 2, 2}},
    {OPTIONS, 6, 15, {2, 2, 2, 2, 2, 2}},
    {OPTIONS, 7, 16, {2, 2, 2, 2, 2, 2}},
    {OPTIONS, 8, 20, {0, 12, 2, NONE, 1, NONE}},
    {OPTIONS, 9, 21, {300, 20, 0.2, 4, 100, 500}},
    {GEOMETRY, 1, 102, {1, 1, NONE, 1, NONE, NONE}},
    {GEOMETRY, 2, 103, {1, NONE, NONE, 0, 1, NONE}},
    {GEOMETRY, 3, 104, {1, 1, NONE, NONE, NONE, NONE}},
    {GEOMETRY, 4, 105, {NONE, NONE, 2, 0, 0, 1}},
    {GEOMETRY, 5, 106, {NONE, NONE, NONE, NONE, NONE, NONE}},
    {GEOMETRY, 34, 109, {NONE, NONE, NONE, NONE, 0.5236, NONE}},
    {GEOMETRY, 35, 110, {NONE, NONE, 1, 1, NONE, NONE}},
    {GEOMETRY, 36, 111, {2, NONE, NONE, 0.00028, NONE, NONE}},
    {GEOMETRY, 50, 141, {1, NONE, NONE, 62, NONE, NONE}},
    {GEOMETRY, 51, 142, {NONE, NONE, NONE, 1, NONE, NONE}},
    {PROCESS, 1, 202, {1, NONE, NONE, NONE, 1, NONE}},           // tube side
    {PROCESS, 6, 204, {NONE, NONE, 100000, NONE, NONE, NONE}},   // tube side
    {PROCESS, 14, 240, {1, NONE, NONE, NONE, 2, 2}},             // tube side
    {PROCESS, 18, 202, {2, NONE, 1, NONE, 1, NONE}},             // x-side
    {PROCESS, 27, 250, {1, NONE, NONE, NONE, NONE, NONE}},       // x-side
    {PROCESS, 28, 251, {NONE, 0, 1, 0, 273.15, 0}},              // x-side
};

// The marker itself, not the wider test of a given value: a value above 1e15 is not replaced.
bool is_marker(double v) { return v > 1.0e-21 && v < 1.0e-19; }

template <int64_t Rows>
void apply(const DefaultRow& d, FArray<double, 6, Rows>& values, FArray<int64_t, 6, Rows>& flags) {
    for (int64_t f = 1; f <= 6; ++f) {
        const double v = d.value[f - 1];
        // Both tests matter: the first protects input, the second keeps a field without a default
        // from being flagged. With options row 1 wholly missing, fields 1 to 5 become 1, 2, 2, 85
        // and 0 with flag 1, while field 6 keeps the marker and its flag.
        if (is_marker(values(f, d.row)) && !is_marker(v)) {
            values(f, d.row) = v;
            flags(f, d.row) = 1;
        }
    }
}

template <int64_t Rows>
void dump_rows(Core& c, int64_t unit, std::string_view title, const FArray<double, 6, Rows>& a) {
    c.units.write_line(unit, title);
    for (int64_t r = 1; r <= Rows; ++r) {
        // The test reads six consecutive elements from field 1 of row r, which relies on the
        // fields of a row lying next to each other in storage.
        if (r != 1 && ANY_GIVEN_VALUE(6, a.at(1, r)) == 0) continue;
        Line l;
        l.I(5, r);
        // Three decimals hide small numbers: a default of 0.00028 and the marker both print as
        // 0.000, the same as a true zero.
        for (int64_t f = 1; f <= 6; ++f) l.F(15, 3, a(f, r));
        c.units.write_line(unit, l.view());
    }
}

// Rows carry no number here, so none may be skipped: a row is found by counting lines after the
// title.
template <int64_t Rows>
void file_rows(std::ofstream& out, std::string_view title, const FArray<double, 6, Rows>& a) {
    out << ' ' << title << '\n';
    for (int64_t r = 1; r <= Rows; ++r) {
        Line l;
        for (int64_t f = 1; f <= 6; ++f) l.F(15, 3, a(f, r));
        out << l.view() << '\n';
    }
}

}  // namespace

void LEGACY_TABLE_DEFAULTS(FArray<double, 6, 9>& DTOP, FArray<double, 6, 67>& DTGM, FArray<double, 6, 41>& DTPR,
                           FArray<double, 6, 49>& DTDS, FArray<int64_t, 6, 9>& IDTOP, FArray<int64_t, 6, 67>& IDTGM,
                           FArray<int64_t, 6, 41>& IDTPR, FArray<int64_t, 6, 49>& IDTDS) {
    for (const DefaultRow& d : LEGACY_DEFAULT_TABLES) {
        switch (d.array) {
            case OPTIONS: apply(d, DTOP, IDTOP); break;
            case GEOMETRY: apply(d, DTGM, IDTGM); break;
            case PROCESS: apply(d, DTPR, IDTPR); break;
        }
    }
    // 602.1-2: the elements along and across the bundle, one each when not given.
    for (int64_t f = 1; f <= 2; ++f) {
        if (!is_marker(DTDS(f, 1))) continue;
        DTDS(f, 1) = 1.0;
        IDTDS(f, 1) = 1;
    }
}

int64_t ANY_GIVEN_VALUE(int64_t n, ArrayRef<const double> values) {
    for (int64_t i = 1; i <= n; ++i)
        if (IS_GIVEN(values(i)) == 1) return 1;
    return 0;
}

void DUMP_DECK_ARRAYS(Core& c, int64_t kind, int64_t unit, const FArray<double, 6, 9>& DTOP,
                      const FArray<double, 6, 67>& DTGM, const FArray<double, 6, 41>& DTPR,
                      const FArray<double, 6, 49>& DTDS, const FArray<double, 6, 200>& DTPF,
                      const FArray<double, 1000>& WymoInput) {
    if (kind == 1 || kind == 2) {
        c.units.write_line(unit, "");
        c.units.write_line(unit, kind == 1 ? " ******* Basic Input ********" : " ***** Input + Defaults *****");
        c.units.write_line(unit, "");
    }
    dump_rows(c, unit, " **** DTOP() array", DTOP);
    dump_rows(c, unit, " **** DTGM() array", DTGM);
    dump_rows(c, unit, " **** DTPR() array", DTPR);
    dump_rows(c, unit, " **** DTDS() array", DTDS);
    dump_rows(c, unit, " **** DTPF() array", DTPF);
    c.units.write_line(unit, "  WymoInput() array");
    for (int64_t b = 1; b <= 17; ++b) {
        const int64_t first = 10 * (b - 1) + 1;
        // The view starts at this block, so the ten values tested are the ten printed; block 17
        // covers elements 161 to 170.
        if (b != 1 && ANY_GIVEN_VALUE(10, WymoInput.flat().from(first)) == 0) continue;
        Line l;
        l.I(5, first);
        for (int64_t e = first; e < first + 10; ++e) l.F(12, 3, WymoInput(e));
        c.units.write_line(unit, l.view());
    }
}

std::string deck_arrays_dump_path(const Core& c) {
    // The deck's folder, not its name cut by a fixed count: a short name would give a negative
    // length, and a longer one would leave part of it in the dump's name.
    const std::string_view name = c.RUN_FOLDERS.input_file_name.trimmed();
    const std::size_t slash = name.find_last_of("/\\");
    // The separator stays in the folder part: runs/a.dat gives runs/InputArrays.txt, and a name
    // without a separator gives a path relative to the working directory.
    const std::string folder = slash == std::string_view::npos ? std::string() : std::string(name.substr(0, slash + 1));
    return folder + "InputArrays.txt";
}

bool DUMP_DECK_ARRAYS_FILE(Core& c, const FArray<double, 6, 9>& DTOP, const FArray<double, 6, 67>& DTGM,
                           const FArray<double, 6, 41>& DTPR, const FArray<double, 6, 49>& DTDS,
                           const FArray<double, 1000>& WymoInput, const FArray<double, 6, 200>& DTPF) {
    // An earlier dump is overwritten; binary mode keeps line ends as a bare newline on Windows
    // too. The stream creates no folder, so a missing one ends in false.
    std::ofstream out(deck_arrays_dump_path(c), std::ios::binary | std::ios::trunc);
    if (!out) return false;
    file_rows(out, "DTOP Array", DTOP);
    file_rows(out, "DTGM Array", DTGM);
    file_rows(out, "DTPR Array", DTPR);
    file_rows(out, "DTDS Array", DTDS);
    out << " WymoInput Array\n";
    for (int64_t b = 0; b < 100; ++b) {
        Line l;
        for (int64_t e = 10 * b + 1; e <= 10 * b + 10; ++e) l.F(15, 3, WymoInput(e));
        out << l.view() << '\n';
    }
    file_rows(out, "DTPF Array", DTPF);
    // Flushing first brings out errors of the buffered writes, which would otherwise surface only
    // in the destructor, after the result was returned.
    return static_cast<bool>(out.flush());
}

}  // namespace wymo
