#include "core/geometry/pass_layout.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"
#include "core/deck/deck_format.h"

namespace wymo {

namespace {

// The layout both forms write, pass numbers as counted before pass-numbering code 2 turns them.
struct Layout {
    int64_t pairs = 0;
    FArray<int64_t, PASS_LAYOUT_ENTRIES> last_tube{};
    FArray<int64_t, PASS_LAYOUT_ENTRIES> pass{};
    int64_t type = 1;
    int64_t error = 0;
};

// The whole counts of the arguments, as the rules use them.
struct Counts {
    double R;   // rows
    double P;   // passes, at least 1
    double c;   // circuits, at least 1
    double Tc;  // tubes of one circuit
};

// The counts arrive as reals holding whole numbers; a value that is unordered or beyond any
// bundle must not reach an integer conversion.
bool is_whole_count(double x) { return x >= 0.0 && x <= 1.0e9; }

int64_t code_of(double x) { return std::fabs(x) <= 1.0e9 ? static_cast<int64_t>(std::lround(x)) : 0; }

Layout failed() {
    Layout L;
    L.error = 1;
    return L;
}

bool add_pair(Layout& L, double last_tube, int64_t pass) {
    if (L.pairs >= PASS_LAYOUT_ENTRIES) return false;
    ++L.pairs;
    L.last_tube(L.pairs) = static_cast<int64_t>(std::trunc(last_tube));
    L.pass(L.pairs) = pass;
    return true;
}

Layout lay_out(int64_t hot_code, const Counts& n, double arrangement, double rows_per_pass,
               double max_tubes_per_row_per_pass, bool test_row_2) {
    // Beyond 100 rows there is no room; without a row or a tube there is nothing to lay out, and
    // a layout of no pair must not pass for one.
    if (!(n.R >= 1.0 && n.R <= MAX_LAYOUT_ROWS) || !(n.Tc >= 1.0 && n.Tc <= 1.0e9) || !is_whole_count(n.P))
        return failed();
    const int64_t R = static_cast<int64_t>(n.R);
    const int64_t P = static_cast<int64_t>(n.P);
    const int64_t Tc = static_cast<int64_t>(n.Tc);
    const int64_t t0 = Tc / R;
    const int64_t code = code_of(arrangement);

    FArray<int64_t, MAX_LAYOUT_ROWS> tubes_in_row{};
    int64_t sum = 0;
    for (int64_t i = 1; i <= R; ++i) {
        const bool odd = i % 2 == 1;
        tubes_in_row(i) = t0 + ((code == 4 && odd) || (code == 5 && !odd) ? 1 : 0);
        sum += tubes_in_row(i);
    }
    if (sum != Tc) return failed();

    Layout L;
    const double p_r = n.P / n.R;
    const int64_t p_i = static_cast<int64_t>(std::max(p_r, 1.0));
    if (tubes_in_row(1) % p_i != 0)
        L.type = 2;
    else if (test_row_2 && R >= 2 && tubes_in_row(2) % p_i != 0)
        L.type = 2;

    const double G = rows_per_pass;
    const bool given_rows_per_pass = G > 1.0 && n.R / n.P < G && std::fmod(n.R, G) == 0.0 &&
                                     std::fmod(n.P, n.R / G) == 0.0;
    if (given_rows_per_pass) {
        L.type = 1;
        const double groups = std::trunc(n.Tc / n.R / max_tubes_per_row_per_pass + 0.9);
        if (!(groups * n.R <= PASS_LAYOUT_ENTRIES)) return failed();
        const int64_t n_g = static_cast<int64_t>(groups);
        for (int64_t i = 1; i <= R; ++i) {
            const int64_t h = static_cast<int64_t>(std::trunc(static_cast<double>(i) / G + 0.9999));
            for (int64_t j = 1; j <= n_g; ++j) {
                const int64_t q = h % 2 == 0 ? P - ((h - 1) * n_g + j) + 1 : P - ((h - 1) * n_g + (n_g - j) + 1) + 1;
                // A largest tubes per row that does not fit the passes numbers some groups
                // outside 1..P; such a layout is no layout.
                if (q < 1 || q > P) return failed();
                add_pair(L, i * 1000.0 + j * static_cast<double>(tubes_in_row(i)) / n_g, q);
            }
        }
    } else if (R / P >= 1) {
        if (P > PASS_LAYOUT_ENTRIES) return failed();
        const int64_t r0 = R / P;
        const int64_t e = R % P;
        if (e > 0) L.type = 2;
        int64_t m = 0;
        for (int64_t j = 1; j <= P; ++j) {
            // The left-over rows go to the last passes of a cooled stream and to the first of a
            // heated one.
            const bool extra = (hot_code != TUBE_SIDE_HEATED && j > P - e) || (hot_code == TUBE_SIDE_HEATED && j <= e);
            m += r0 + (extra ? 1 : 0);
            add_pair(L, m * 1000.0 + tubes_in_row(m), P - j + 1);
        }
    } else if (p_r > 1.0) {
        if (P > PASS_LAYOUT_ENTRIES) return failed();
        FArray<int64_t, MAX_LAYOUT_ROWS> passes_in_row{};
        for (int64_t i = 1; i <= R; ++i) passes_in_row(i) = P / R;
        const int64_t rest = P % R;
        for (int64_t k = 1; k <= rest; ++k) ++passes_in_row(hot_code != TUBE_SIDE_HEATED ? k : R - k + 1);
        if (rest > 0) L.type = 2;
        int64_t q = P;
        for (int64_t i = 1; i <= R; ++i) {
            const int64_t n_i = passes_in_row(i);
            for (int64_t j = 1; j <= n_i; ++j)
                add_pair(L, i * 1000.0 + j * static_cast<double>(tubes_in_row(i)) / n_i,
                         i % 2 == 0 ? q - j + 1 : q - n_i + j);
            q -= n_i;
        }
    }
    if (L.pairs == 0) return failed();
    return L;
}

Counts counts_of(double tubes, double rows, double passes, double circuits) {
    Counts n{};
    n.R = std::trunc(rows);
    n.P = std::trunc(std::max(passes, 1.0));
    n.c = std::trunc(std::max(circuits, 1.0));
    n.Tc = std::trunc(tubes / n.c);
    return n;
}

int64_t numbered(int64_t q, int64_t P, double pass_numbering) {
    return code_of(pass_numbering) == 2 ? P - q + 1 : q;
}

}  // namespace

void DISTRIBUTE_TUBES_PER_ROW(int64_t hot_code, double tubes, double rows, double passes, double arrangement,
                              double& rows_per_pass, double max_tubes_per_row_per_pass, double pass_numbering,
                              double circuits, FArray<double, 6, 67>& DTGM, int64_t& layout_type,
                              int64_t& error_flag) {
    const int64_t first_row = deck_record_row(SECTION_GEOMETRY, 108, 0);
    for (int64_t r = first_row; r < first_row + PASS_LAYOUT_ENTRIES / 3; ++r)
        for (int64_t f = 1; f <= 6; ++f) DTGM(f, r) = MISSING_VALUE;

    const Counts n = counts_of(tubes, rows, passes, circuits);
    const Layout L = lay_out(hot_code, n, arrangement, rows_per_pass, max_tubes_per_row_per_pass, false);
    layout_type = L.type;
    error_flag = L.error;
    if (L.error != 0) return;

    const int64_t P = static_cast<int64_t>(n.P);
    for (int64_t e = 1; e <= L.pairs; ++e) {
        const int64_t record = static_cast<int64_t>(std::trunc(e / 3.0 + 0.99));  // 1 is record 108
        const int64_t at = e - 3 * (record - 1);
        DTGM(2 * at - 1, first_row + record - 1) = static_cast<double>(L.last_tube(e));
        DTGM(2 * at, first_row + record - 1) = static_cast<double>(numbered(L.pass(e), P, pass_numbering));
    }

    if (L.type != 1) return;
    if (!(rows_per_pass > 0.0)) rows_per_pass = std::trunc(std::max(1.0, n.R / n.P));
    const int64_t row_106 = deck_record_row(SECTION_GEOMETRY, 106, 0);
    DTGM(2, row_106) = std::trunc(std::min(tubes / n.P / rows_per_pass / n.c, tubes / n.R) + 0.99);
    DTGM(1, row_106) = rows_per_pass;
}

void DISTRIBUTE_TUBES_PER_ROW_TABLE(int64_t hot_code, double tubes, double rows, double passes, double arrangement,
                                    double rows_per_pass, double max_tubes_per_row_per_pass,
                                    double pass_numbering, double circuits, PassLayoutTable& table,
                                    int64_t& layout_type, int64_t& error_flag) {
    table.fill(0);
    const Counts n = counts_of(tubes, rows, passes, circuits);
    const Layout L = lay_out(hot_code, n, arrangement, rows_per_pass, max_tubes_per_row_per_pass, true);
    layout_type = L.type;
    error_flag = L.error;
    if (L.error != 0) return;
    for (int64_t e = 1; e <= L.pairs; ++e) {
        table(e, 1) = L.last_tube(e);
        table(e, 2) = numbered(L.pass(e), static_cast<int64_t>(n.P), pass_numbering);
    }
}

}  // namespace wymo
