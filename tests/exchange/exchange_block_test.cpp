#include "core/exchange/exchange_block.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <vector>

#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/exchange/exchange_blocks.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

struct IndexCase {
    int64_t table, record, field, case_number;
    int64_t i1, i2, i3;
    const char* why;
};

TEST(ExchangeRowIndex, ItemAddressesGiveTheirCells) {
    const IndexCase rows[] = {
        {1, 20, 5, 0, 5, 8, 1, "record 20 is the eighth options row"},
        {1, 30, 2, 0, 2, 10, 1, "record 30 is the last options row"},
        {1, 14, 1, 0, 1, 0, 1, "a record no row lists leaves index 2 at 0"},
        {2, 109, 3, 0, 3, 34, 1, "geometry rows 7-33 have no record: 109 is row 34"},
        {2, 172, 6, 0, 6, 67, 1, "last geometry row"},
        {3, 240, 1, 0, 1, 14, 1, "fouling option"},
        {3, 285, 5, 0, 5, 55, 1, "last process row"},
        {4, 629, 3, 0, 3, 19, 1, "structure row 19"},
        {4, 643, 2, 0, 2, 33, 1, "last structure row"},
        {5, 126, 4, 3, 4, 3, 5, "tube type 3, record 126 is position 5"},
        {5, 142, 1, 4, 1, 4, 7, "record 142 is position 7"},
        {5, 999, 2, 2, 2, 2, 1, "an unlisted record leaves index 3 at 1"},
        {9, 256, 6, 4, 6, 4, 3, "user correlations, record 256 is position 3"},
        {6, 165, 2, 8, 2, 8, 1, "fan curve point 8"},
        {7, 242, 5, 3, 5, 3, 1, "fouling curve point 3"},
        {8, 705, 6, 0, 1, 6, 1, "record 705 fields lie in field 1 of points 1-6"},
        {8, 710, 5, 16, 6, 16, 1, "record 710 fields lie in fields 2-6 of the case's point"},
        {8, 700, 4, 9, 4, 0, 1, "any other enhancement record: nothing more"},
        {10, 108, 2, 81, 81, 2, 1, "pass layout row 81, column 2"},
        {12, 750, 3, 2, 2, 3, 1, "insert row 2, column 3"},
        {11, 604, 2, 72, 72, 5, 1, "record 604 field 2 is column 5"},
        {11, 603, 1, 10, 10, 2, 1, "record 603 field 1 is column 2"},
        {11, 602, 2, 0, 2, 1, 1, "record 602 lies in column 1"},
        {13, 100, 4, 2, 4, 0, 1, "an unknown table: only the start values"},
    };
    for (const IndexCase& r : rows) {
        SCOPED_TRACE(r.why);
        int64_t i1 = -9, i2 = -9, i3 = -9;
        EXCHANGE_ROW_INDEX(1, r.table, r.record, r.field, r.case_number, i1, i2, i3);
        EXPECT_EQ(i1, r.i1);
        EXPECT_EQ(i2, r.i2);
        EXPECT_EQ(i3, r.i3);
    }
}

TEST(ExchangeRowIndex, OnlyModeOneTranslates) {
    int64_t i1 = -9, i2 = -9, i3 = -9;
    EXCHANGE_ROW_INDEX(2, 1, 20, 5, 0, i1, i2, i3);
    EXPECT_EQ(i1, -9);
    EXPECT_EQ(i2, -9);
    EXPECT_EQ(i3, -9);
}

TEST(FindRecordPosition, FirstMatchOrUnchanged) {
    const FArray<int64_t, 5> list{7, 0, 9, 9, 11};
    struct Row { int64_t count, record, want; const char* why; };
    const Row rows[] = {{5, 9, 3, "first of two matches"},  {5, 11, 5, "last entry"},
                        {4, 11, -1, "beyond the count"},    {5, 8, -1, "no match leaves it"},
                        {0, 7, -1, "count 0 searches none"}, {-3, 7, -1, "negative count searches none"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        int64_t position = -1;
        FIND_RECORD_POSITION(r.count, list.flat(), r.record, position);
        EXPECT_EQ(position, r.want);
    }
}

TEST(CalcTypeToMode, TypesAndSimulationOptions) {
    struct Row { int64_t type, sub, mode; const char* why; };
    const Row rows[] = {
        {1, 0, 12, "design search"},         {1, 5, 12, "design search ignores the option"},
        {2, 3, 8, "checking"},               {3, 9, 7, "last simulation option"},
        {3, 2, 0, "first simulation option"}, {3, 1, 9, "option 1 is the standard simulation"},
        {3, -4, 9, "negative option too"},   {4, 0, 13, "series of design searches"},
        {5, 3, 9, "unknown type"},           {0, 0, 9, "missing type (marker rounds to 0)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(CALC_TYPE_TO_MODE(r.type, r.sub), r.mode);
    }
    // Mode 10 (design) is never derived from the deck's type and option words.
    for (int64_t type = 0; type <= 5; ++type)
        for (int64_t sub = 0; sub <= 9; ++sub) EXPECT_NE(CALC_TYPE_TO_MODE(type, sub), 10) << type << " " << sub;
}

// ---- The whole block, cell by cell -------------------------------------------------------------

using CellKey = std::array<int64_t, 4>;  // table code, index 1, index 2, index 3

struct TableView {
    int64_t code;
    double* data;
    int64_t e1, e2, e3;
};

std::vector<TableView> tables_of(EXCHANGE_BLOCK& x) {
    return {{1, x.EXCH_OPTIONS.data(), 6, 20, 1},           {2, x.EXCH_GEOMETRY.data(), 6, 100, 1},
            {3, x.EXCH_PROCESS.data(), 6, 100, 1},          {4, x.EXCH_STRUCTURE.data(), 6, 50, 1},
            {5, x.EXCH_TUBE_TYPES.data(), 6, 4, 10},        {6, x.EXCH_FAN_CURVE.data(), 6, 8, 1},
            {7, x.EXCH_FOULING_CURVE.data(), 6, 3, 1},      {8, x.EXCH_ENHANCEMENT.data(), 6, 16, 1},
            {9, x.EXCH_USER_CORRELATIONS.data(), 6, 4, 10}, {10, x.EXCH_PASS_LAYOUT.data(), 81, 2, 1},
            {11, x.EXCH_DISTRIBUTION.data(), 72, 5, 1},     {12, x.EXCH_INSERTS.data(), 3, 3, 1}};
}

// Calls f(key, value) for every value cell of the twelve tables.
template <class F>
void for_each_cell(EXCHANGE_BLOCK& x, F f) {
    for (const TableView& t : tables_of(x))
        for (int64_t k = 1; k <= t.e3; ++k)
            for (int64_t j = 1; j <= t.e2; ++j)
                for (int64_t i = 1; i <= t.e1; ++i)
                    f(CellKey{t.code, i, j, k}, t.data[(i - 1) + t.e1 * ((j - 1) + t.e2 * (k - 1))]);
}

// Each deck value encodes where it came from: array * 1e6 + row * 10 + field (the input vector:
// 6e6 + element * 10; the reference pressures 7e6 + column * 10 + field). A value in the wrong
// cell names its true source in the failure message.
double code(int64_t array, int64_t row, int64_t field) { return array * 1.0e6 + row * 10.0 + field; }
enum : int64_t { OP = 1, GM = 2, PR = 3, DS = 4, PF = 5, WI = 6, PL = 7 };
double wymo(int64_t element) { return code(WI, element, 0); }

// Selector groups as bits.
enum : unsigned { G_OPTIONS = 1, G_GEOMETRY = 2, G_PROCESS = 4, G_STRUCTURE = 8, G_ENHANCEMENT = 16,
                  G_DISTRIBUTION = 32, G_PRESSURE = 64 };

struct Expected {
    double value;
    unsigned groups;
};

// Where every deck value must land, written out from the layout of the deck rows and the
// exchange tables, independently of the copy's own tables.
std::map<CellKey, Expected> expected_copies() {
    std::map<CellKey, Expected> m;
    auto put = [&](unsigned g, int64_t t, int64_t i1, int64_t i2, int64_t i3, double v) {
        auto [it, fresh] = m.try_emplace(CellKey{t, i1, i2, i3}, Expected{v, g});
        if (!fresh) {
            EXPECT_EQ(it->second.value, v) << "two sources for one cell";
            it->second.groups |= g;
        }
    };
    // Options: rows 1-9 whole but 15.1, 16.5 and 16.6, whose deck cells (012.1 general interface,
    // 013.5-6 trace switches) mean something else.
    for (int64_t r = 1; r <= 9; ++r)
        for (int64_t f = 1; f <= 6; ++f)
            if (!(r == 3 && f == 1) && !(r == 4 && f >= 5)) put(G_OPTIONS, 1, f, r, 1, code(OP, r, f));
    // Geometry: rows 1-6, 34-60, 65-67 whole, but 113.4-5 (nozzle orientations; the deck's
    // 113.4 is the fourth fin type's last row).
    for (int64_t r = 1; r <= 67; ++r)
        if (r <= 6 || (r >= 34 && r <= 60) || r >= 65)
            for (int64_t f = 1; f <= 6; ++f)
                if (!(r == 38 && (f == 4 || f == 5))) put(G_GEOMETRY, 2, f, r, 1, code(GM, r, f));
    // Pass layout 108-108Z: pairs (last tube, pass).
    for (int64_t r = 7; r <= 33; ++r)
        for (int64_t k = 1; k <= 3; ++k) {
            put(G_GEOMETRY, 10, 3 * (r - 7) + k, 1, 1, code(GM, r, 2 * k - 1));
            put(G_GEOMETRY, 10, 3 * (r - 7) + k, 2, 1, code(GM, r, 2 * k));
        }
    // Fan curve 165-168: two points a row.
    for (int64_t k = 1; k <= 4; ++k)
        for (int64_t f = 1; f <= 3; ++f) {
            put(G_GEOMETRY, 6, f, 2 * k - 1, 1, code(GM, 60 + k, f));
            put(G_GEOMETRY, 6, f, 2 * k, 1, code(GM, 60 + k, f + 3));
        }
    // Tube types: (type, position, field) from (geometry row, field).
    auto tube = [&](int64_t type, int64_t pos, int64_t f_lo, int64_t f_hi, int64_t row, int64_t src_lo) {
        for (int64_t f = f_lo; f <= f_hi; ++f) put(G_GEOMETRY, 5, f, type, pos, code(GM, row, src_lo + f - f_lo));
    };
    tube(1, 1, 1, 2, 35, 1); tube(2, 1, 1, 2, 45, 1); tube(3, 1, 1, 2, 45, 3); tube(4, 1, 1, 2, 45, 5);
    tube(1, 2, 1, 6, 36, 1); tube(2, 2, 1, 6, 39, 1); tube(3, 2, 1, 6, 41, 1); tube(4, 2, 1, 6, 43, 1);
    tube(1, 3, 1, 5, 37, 1); tube(2, 3, 1, 4, 40, 1); tube(3, 3, 1, 4, 42, 1); tube(4, 3, 1, 4, 44, 1);
    tube(1, 4, 1, 1, 38, 1); tube(2, 4, 1, 1, 38, 2); tube(3, 4, 1, 1, 38, 3); tube(4, 4, 1, 1, 38, 4);
    tube(1, 5, 1, 6, 46, 1); tube(2, 5, 1, 6, 47, 1); tube(3, 5, 1, 6, 48, 1); tube(4, 5, 1, 6, 49, 1);
    tube(1, 6, 4, 6, 50, 4); tube(2, 6, 4, 6, 51, 1); tube(3, 6, 4, 6, 52, 1); tube(4, 6, 4, 6, 52, 4);
    for (int64_t t = 1; t <= 4; ++t) put(G_GEOMETRY | G_STRUCTURE, 5, 1, t, 7, wymo(143 + t));
    // Process rows whole, row 14 (record 240) included.
    for (int64_t r : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                      28, 29, 30, 40, 41})
        for (int64_t f = 1; f <= 6; ++f) put(G_PROCESS, 3, f, r, 1, code(PR, r, f));
    put(G_PROCESS, 3, 1, 27, 1, code(PR, 27, 1));
    // Fouling curve 242: the encoded fouling option is none of 5-7, so parameters go to field 5.
    for (int64_t k = 1; k <= 3; ++k) {
        put(G_PROCESS, 7, 1, k, 1, code(PR, 16, 2 * k - 1));
        put(G_PROCESS, 7, 5, k, 1, code(PR, 16, 2 * k));
    }
    // User correlations: (type, position, field) from (process row, field).
    auto corr = [&](int64_t type, int64_t pos, int64_t f, int64_t row, int64_t src) {
        put(G_PROCESS, 9, f, type, pos, code(PR, row, src));
    };
    corr(1, 1, 3, 27, 3); corr(2, 1, 3, 27, 5); corr(3, 1, 3, 35, 1); corr(4, 1, 3, 35, 3);
    for (int64_t f = 1; f <= 6; ++f) {
        corr(1, 2, f, 31, f);
        corr(2, 2, f, 32, f);
        const bool pd = f == 3 || f == 6;  // pressure-drop parameters come from the other row
        corr(3, 2, f, pd ? 36 : 37, f);
        corr(4, 2, f, pd ? 37 : 36, f);
        corr(1, 3, f, 33, f);
        corr(2, 3, f, 34, f);
        corr(3, 3, f, 38, f);
        corr(4, 3, f, 39, f);
    }
    // Structure from the input vector.
    for (int64_t r = 1; r <= 18; ++r)
        for (int64_t f = 1; f <= 5; ++f) put(G_STRUCTURE, 4, f, r, 1, wymo(5 * (r - 1) + f));
    auto vec = [&](int64_t t, int64_t r, std::initializer_list<int64_t> fields, std::initializer_list<int64_t> elems) {
        auto e = elems.begin();
        for (int64_t f : fields) put(G_STRUCTURE, t, f, r, 1, wymo(*e++));
    };
    vec(4, 19, {1, 2, 3}, {91, 92, 93});
    vec(4, 20, {1}, {96});
    vec(4, 25, {2}, {121});
    vec(4, 26, {3, 4}, {129, 130});
    vec(4, 27, {1, 2, 3, 4, 5}, {131, 132, 133, 134, 135});
    vec(4, 28, {1, 2, 3, 5, 6}, {136, 137, 138, 140, 141});
    vec(4, 29, {2, 3}, {142, 143});
    vec(4, 31, {1, 2, 3, 4, 5}, {151, 152, 153, 154, 155});
    vec(4, 32, {1, 2, 3, 4, 5}, {156, 157, 158, 159, 160});
    vec(4, 33, {1, 2}, {161, 162});
    vec(3, 50, {1, 2, 3, 4, 5}, {94, 95, 97, 98, 139});
    vec(3, 51, {1, 2, 3, 4, 5}, {101, 102, 103, 104, 105});
    vec(3, 53, {1, 2, 3, 4, 5}, {111, 112, 113, 114, 115});
    vec(3, 55, {2, 3, 4, 5}, {122, 123, 124, 125});
    vec(1, 10, {1, 2, 3}, {126, 127, 128});
    // Enhancement: 702 in field 1 of points 1-6; 710-710G two points a row in fields 2-4.
    for (int64_t k = 1; k <= 6; ++k) put(G_ENHANCEMENT, 8, 1, k, 1, code(PF, 1, k));
    for (int64_t j = 1; j <= 8; ++j)
        for (int64_t f = 1; f <= 3; ++f) {
            put(G_ENHANCEMENT, 8, f + 1, 2 * j - 1, 1, code(PF, j + 2, f));
            put(G_ENHANCEMENT, 8, f + 1, 2 * j, 1, code(PF, j + 2, f + 3));
        }
    // Distribution: 602 in column 1; 603 pairs in columns 2-3, 604 pairs in columns 4-5.
    put(G_DISTRIBUTION, 11, 1, 1, 1, code(DS, 1, 1));
    put(G_DISTRIBUTION, 11, 2, 1, 1, code(DS, 1, 2));
    for (int64_t r = 2; r <= 25; ++r)
        for (int64_t k = 1; k <= 3; ++k) {
            put(G_DISTRIBUTION, 11, 3 * (r - 2) + k, 2, 1, code(DS, r, 2 * k - 1));
            put(G_DISTRIBUTION, 11, 3 * (r - 2) + k, 3, 1, code(DS, r, 2 * k));
            put(G_DISTRIBUTION, 11, 3 * (r - 2) + k, 4, 1, code(DS, r + 24, 2 * k - 1));
            put(G_DISTRIBUTION, 11, 3 * (r - 2) + k, 5, 1, code(DS, r + 24, 2 * k));
        }
    // Reference pressures into process rows 45 and 46.
    for (int64_t f = 1; f <= 5; ++f) {
        put(G_PRESSURE, 3, f, 45, 1, code(PL, 1, f));
        put(G_PRESSURE, 3, f, 46, 1, code(PL, 2, f));
    }
    return m;
}

class DeckToExchangeTest : public CoreTest {
protected:
    // Every deck cell holds its own code.
    void encode_deck() {
        DeckArrays& d = c.deck_arrays;
        for (int64_t r = 1; r <= 9; ++r)
            for (int64_t f = 1; f <= 6; ++f) d.DTOP(f, r) = code(OP, r, f);
        for (int64_t r = 1; r <= 67; ++r)
            for (int64_t f = 1; f <= 6; ++f) d.DTGM(f, r) = code(GM, r, f);
        for (int64_t r = 1; r <= 41; ++r)
            for (int64_t f = 1; f <= 6; ++f) d.DTPR(f, r) = code(PR, r, f);
        for (int64_t r = 1; r <= 49; ++r)
            for (int64_t f = 1; f <= 6; ++f) d.DTDS(f, r) = code(DS, r, f);
        for (int64_t r = 1; r <= 200; ++r)
            for (int64_t f = 1; f <= 6; ++f) d.DTPF(f, r) = code(PF, r, f);
        for (int64_t e = 1; e <= 1000; ++e) d.WymoInput(e) = wymo(e);
        for (int64_t col = 1; col <= 2; ++col)
            for (int64_t f = 1; f <= 5; ++f) c.EXCHANGE_BLOCK.EXCH_PRESSURE_LEVELS(f, col) = code(PL, col, f);
    }
    int64_t copy(int64_t selector) {
        int64_t mode = -1;
        const DeckArrays& d = c.deck_arrays;
        DECK_TO_EXCHANGE(c, selector, d.DTOP, d.DTGM, d.DTPR, d.DTDS, d.DTPF, d.WymoInput, mode);
        return mode;
    }
};

TEST_F(DeckToExchangeTest, EveryDeckValueLandsInItsCellAndNowhereElse) {
    const std::map<CellKey, Expected> want = expected_copies();
    struct Row { int64_t selector; unsigned groups; const char* why; };
    const unsigned all = G_OPTIONS | G_GEOMETRY | G_PROCESS | G_STRUCTURE | G_ENHANCEMENT | G_DISTRIBUTION | G_PRESSURE;
    const Row rows[] = {
        {0, all, "0 copies every group"},        {1, G_OPTIONS, "options"},
        {-7, G_OPTIONS, "a negative selector is the options"},
        {2, G_GEOMETRY, "geometry"},             {3, G_PROCESS, "process"},
        {4, G_STRUCTURE, "structure"},           {8, G_ENHANCEMENT, "enhancement"},
        {11, G_DISTRIBUTION, "distribution"},    {12, G_PRESSURE, "pressure levels"},
        {5, 0, "an unknown selector copies nothing"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        RESET_EXCHANGE_BLOCK(c);
        encode_deck();
        const int64_t mode = copy(r.selector);
        // The encoded calculation type is no type at all: the standard simulation.
        EXPECT_EQ(mode, (r.groups & G_OPTIONS) ? 9 : -1);
        int64_t wrong = 0;
        for_each_cell(c.EXCHANGE_BLOCK, [&](const CellKey& k, double v) {
            auto it = want.find(k);
            const double expect = (it != want.end() && (it->second.groups & r.groups)) ? it->second.value : MISSING_VALUE;
            if (v != expect && ++wrong <= 10)
                ADD_FAILURE() << "table " << k[0] << " (" << k[1] << "," << k[2] << "," << k[3] << ") holds "
                              << v << ", expected " << expect;
        });
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(DeckToExchangeTest, AllMarkerDeckLeavesMarkersAndStandardSimulation) {
    const DeckArrays& d = c.deck_arrays;  // a fresh core: every deck value is the marker
    int64_t mode = -1;
    DECK_TO_EXCHANGE(c, 0, d.DTOP, d.DTGM, d.DTPR, d.DTDS, d.DTPF, d.WymoInput, mode);
    EXPECT_EQ(mode, 9);
    int64_t not_marker = 0;
    for_each_cell(c.EXCHANGE_BLOCK, [&](const CellKey&, double v) { not_marker += v != MISSING_VALUE; });
    EXPECT_EQ(not_marker, 0);
}

TEST_F(DeckToExchangeTest, CalculationTypeAndOptionGiveTheProgramMode) {
    struct Row { double type, option; int64_t mode; const char* why; };
    const Row rows[] = {{3.0, 9.0, 7, "simulation option 9"},  {2.6, 4.4, 2, "nearest whole: 3 and 4 gives 2"},
                        {1.0, MISSING_VALUE, 12, "design search"}, {4.0, 0.0, 13, "series"},
                        {1.0e30, 3.0, 9, "a value with no whole number is no type"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        c.deck_arrays.DTOP(5, 8) = r.type;
        c.deck_arrays.DTOP(6, 8) = r.option;
        EXPECT_EQ(copy(1), r.mode);
    }
}

// Deck cells whose item at the same place means something else. Each row sets deck values and
// states every exchange cell they may reach; the rest of the deck is missing.
TEST_F(DeckToExchangeTest, ItemsOfAnotherMeaningFollowTheItem) {
    DeckArrays& d = c.deck_arrays;
    const EXCHANGE_BLOCK& x = c.EXCHANGE_BLOCK;
    auto fresh = [&] {
        d.DTOP.fill(MISSING_VALUE);
        d.DTGM.fill(MISSING_VALUE);
        RESET_EXCHANGE_BLOCK(c);
    };

    // Trace switches and the general interface are no design options.
    fresh();
    for (int64_t f = 1; f <= 6; ++f) d.DTOP(f, 3) = d.DTOP(f, 4) = 1.0;
    copy(1);
    EXPECT_EQ(x.EXCH_OPTIONS(1, 3), MISSING_VALUE) << "15.1 condensation model";
    EXPECT_EQ(x.EXCH_OPTIONS(5, 4), MISSING_VALUE) << "16.5 design-mode iterations";
    EXPECT_EQ(x.EXCH_OPTIONS(6, 4), MISSING_VALUE) << "16.6 design code";
    EXPECT_EQ(x.EXCH_OPTIONS(1, 4), 1.0) << "the other cells of the row as before";

    // The last rows of the four fin types: the fourth goes to tube type 4, not to the nozzles.
    fresh();
    for (int64_t f = 1; f <= 4; ++f) d.DTGM(f, 38) = 10.0 * f;
    d.DTGM(5, 38) = 99.0;  // unused in the deck
    copy(2);
    for (int64_t t = 1; t <= 4; ++t) EXPECT_EQ(x.EXCH_TUBE_TYPES(1, t, 4), 10.0 * t) << "tube type " << t;
    EXPECT_EQ(x.EXCH_GEOMETRY(4, 38), MISSING_VALUE) << "113.4 inlet nozzle orientation";
    EXPECT_EQ(x.EXCH_GEOMETRY(5, 38), MISSING_VALUE) << "113.5 outlet nozzle orientation";

    // Frame: copied as read. A 2 is the deck's V and also its "N", so it is not turned into a
    // frame unit; the item check refuses it.
    struct Frame { double deck, item; };
    for (const Frame r : {Frame{1.0, 1.0}, Frame{2.0, 2.0}, Frame{0.0, 0.0}, Frame{3.0, 3.0},
                          Frame{MISSING_VALUE, MISSING_VALUE}}) {
        fresh();
        d.DTGM(5, 1) = r.deck;
        copy(2);
        EXPECT_EQ(x.EXCH_GEOMETRY(5, 1), r.item) << "deck 102.5 = " << r.deck;
    }

    // Louvres: types 1-4 carry an angle in 160.2; K (5) a loss coefficient, which is item 164.5.
    struct Louvre { double type; double angle_item, coefficient_item; };
    const double AS_READ = 0.3;
    for (const Louvre r : {Louvre{1.0, AS_READ, MISSING_VALUE}, Louvre{4.0, AS_READ, MISSING_VALUE},
                           Louvre{5.0, MISSING_VALUE, AS_READ}}) {
        fresh();
        d.DTGM(1, 56) = r.type;
        d.DTGM(2, 56) = AS_READ;
        copy(2);
        EXPECT_EQ(x.EXCH_GEOMETRY(1, 56), r.type);
        EXPECT_EQ(x.EXCH_GEOMETRY(2, 56), r.angle_item) << "160.2 angle, louvre type " << r.type;
        EXPECT_EQ(x.EXCH_GEOMETRY(5, 60), r.coefficient_item) << "164.5 coefficient, louvre type " << r.type;
    }
}

// The fouling option of record 240 places the parameter of each fouling-curve pair: velocity
// (4) field 5, temperature (5) field 4, quality (6) field 3, length (7) field 2.
TEST_F(DeckToExchangeTest, FoulingOptionPlacesTheCurveParameter) {
    struct Row { double option; int64_t field; };
    for (const Row r : {Row{4.0, 5}, Row{5.0, 4}, Row{6.0, 3}, Row{7.0, 2}, Row{MISSING_VALUE, 5}}) {
        SCOPED_TRACE(r.option);
        RESET_EXCHANGE_BLOCK(c);
        c.deck_arrays.DTPR(1, 14) = r.option;
        for (int64_t f = 1; f <= 6; ++f) c.deck_arrays.DTPR(f, 16) = 10.0 * f;
        copy(3);
        EXPECT_EQ(c.EXCHANGE_BLOCK.EXCH_PROCESS(1, 14), r.option);  // the option itself is kept
        for (int64_t k = 1; k <= 3; ++k)
            for (int64_t f = 1; f <= 6; ++f) {
                const double want = f == 1 ? 10.0 * (2 * k - 1) : f == r.field ? 10.0 * (2 * k) : MISSING_VALUE;
                EXPECT_EQ(c.EXCHANGE_BLOCK.EXCH_FOULING_CURVE(f, k), want) << "point " << k << " field " << f;
            }
    }
}

TEST_F(CoreTest, ResetsRestoreTheStartingBlock) {
    const std::unique_ptr<Core> fresh = make_core();
    c.EXCHANGE_BLOCK.EXCH_DISTRIBUTION(72, 5) = 3.0;
    c.EXCHANGE_BLOCK.EXCH_TUBE_TYPES(6, 4, 10) = 2.0;
    c.EXCHANGE_STATUS.EXCH_INSERTS(3, 3) = 304;
    c.EXCHANGE_STATUS.EXCH_OPTIONS(1, 1) = -300;
    c.EXCHANGE_BLOCK.EXCH_INSERT_NAMES(2) = "INSERT B";
    c.EXCHANGE_BLOCK.EXCH_PRESSURE_LEVELS(5, 2) = 1.0e5;

    RESET_EXCHANGE_BLOCK(c);
    EXPECT_EQ(c.EXCHANGE_BLOCK.EXCH_DISTRIBUTION(72, 5), MISSING_VALUE);
    EXPECT_EQ(c.EXCHANGE_BLOCK.EXCH_TUBE_TYPES(6, 4, 10), MISSING_VALUE);
    EXPECT_EQ(c.EXCHANGE_STATUS.EXCH_INSERTS(3, 3), 0);
    EXPECT_EQ(c.EXCHANGE_STATUS.EXCH_OPTIONS(1, 1), 0);
    EXPECT_EQ(c.EXCHANGE_BLOCK.EXCH_INSERT_NAMES(2), "INSERT B");  // texts have their own reset
    EXPECT_EQ(c.EXCHANGE_BLOCK.EXCH_PRESSURE_LEVELS(5, 2), 1.0e5);

    RESET_EXCHANGE_TEXTS(c);
    for (int64_t k = 1; k <= 3; ++k) {
        const FixedText<50>& name = c.EXCHANGE_BLOCK.EXCH_INSERT_NAMES(k);
        EXPECT_EQ(name(1), '\0');  // the host reads an empty text up to the zero character
        EXPECT_EQ(name.view().substr(1), std::string(49, ' '));
    }
    EXPECT_EQ(c.EXCHANGE_BLOCK.EXCH_PRESSURE_LEVELS(5, 2), MISSING_VALUE);

    // A fresh core starts as both resets leave it.
    Core& f = *fresh;
    int64_t differ = 0;
    for_each_cell(f.EXCHANGE_BLOCK, [&](const CellKey&, double v) { differ += v != MISSING_VALUE; });
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(std::memcmp(&f.EXCHANGE_STATUS, &c.EXCHANGE_STATUS, sizeof(EXCHANGE_STATUS)), 0);
    EXPECT_EQ(std::memcmp(&f.EXCHANGE_BLOCK.EXCH_INSERT_NAMES, &c.EXCHANGE_BLOCK.EXCH_INSERT_NAMES,
                          sizeof c.EXCHANGE_BLOCK.EXCH_INSERT_NAMES), 0);
    EXPECT_EQ(std::memcmp(&f.EXCHANGE_BLOCK.EXCH_PRESSURE_LEVELS, &c.EXCHANGE_BLOCK.EXCH_PRESSURE_LEVELS,
                          sizeof c.EXCHANGE_BLOCK.EXCH_PRESSURE_LEVELS), 0);
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
