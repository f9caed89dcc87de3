#include "core/driver/all_blocks_trace.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/run/block_tables.h"
#include "core/run/blocks_q.h"
#include "core/run/capacities.h"
#include "core/run/trace_print.h"

namespace wymo {

namespace {

constexpr int64_t NAMES_PER_LINE = 7;
constexpr int FIELD = 11;

// How far a large array is printed; each count is held to the array's capacity.
enum class Extent {
    whole,            // every element
    grid,             // all, only when the bundle grid is set
    steps,            // NTUSPQ values
    pass_boundaries,  // NTSPSQ + 1 values from index 0
    passes,           // NTSPSQ values
    pass_drops,       // 3 NTSPSQ values
    tube_groups,      // the tube groups of the tube arrangement maps
    row_groups,       // NTURMQ times the groups per row
    rows_from_0,      // NTURWQ + 1 values from index 0
    rows,             // NTURWQ values
    pass_by_group,    // NTSPSQ rows by the groups per pass
    surfaces,         // 10 NTSPSQ times the groups per pass
    six_integers,     // one line of six integers under the heading
};

struct LargeArray {
    std::string_view name;
    std::string_view bounds;  // as the heading shows them
    Extent extent;
};

constexpr LargeArray LARGE_ARRAYS[] = {
    {"GXARDQ", "144", Extent::grid},
    {"TTARDQ", "144", Extent::grid},
    {"DTFACQ", "12,15", Extent::whole},
    {"DTFAOO", "9", Extent::whole},
    {"NTUPIQ", "162", Extent::whole},
    {"JMNTRQ", "24", Extent::whole},
    {"PDARXW", "13", Extent::whole},
    {"JPDCLQ", "1:NTUSPQ", Extent::steps},
    {"ACHDPQ", "0:NTSPSA", Extent::pass_boundaries},
    {"DDPSHQ", "1:NTSPSA", Extent::passes},
    {"DDPSVQ", "1:NTSPSA", Extent::passes},
    {"JTPPCQ", "1:NTSPSA", Extent::passes},
    {"NRWPNQ", "1:NTSPSA", Extent::passes},
    {"NTRPNQ", "1:NTSPSA", Extent::passes},
    {"NTUPSQ", "1:NTSPSA", Extent::passes},
    {"PDTSCW", "1:NTSPSA", Extent::passes},
    {"PDTSPW", "1:NTSPSA*3", Extent::pass_drops},
    {"NTUPCQ", "1:NTUGRA", Extent::tube_groups},
    {"VUTLFW", "1:NTUGSA", Extent::tube_groups},
    {"VUTVFW", "1:NTUGSA", Extent::tube_groups},
    {"VUTSFW", "1:NTUGSA", Extent::tube_groups},
    {"JPSFLW", "1:NTUGSA", Extent::tube_groups},
    {"JRWFLW", "1:NTUGSA", Extent::tube_groups},
    {"JGPFLW", "1:NTUGSA", Extent::tube_groups},
    {"NUCONQ", "1:NTURMA*NTUGRA", Extent::row_groups},
    {"ACAFSQ", "0:NTURWA", Extent::rows_from_0},
    {"AFRTBQ", "0:NTURWA", Extent::rows_from_0},
    {"AFRTFQ", "0:NTURWA", Extent::rows_from_0},
    {"DDAFRQ", "0:NTURWA", Extent::rows_from_0},
    {"DDTFRQ", "0:NTURWA", Extent::rows_from_0},
    {"DIAFEQ", "0:NTURWA", Extent::rows_from_0},
    {"DIAFHQ", "0:NTURWA", Extent::rows_from_0},
    {"DIAFMQ", "0:NTURWA", Extent::rows_from_0},
    {"DIAFNQ", "0:NTURWA", Extent::rows_from_0},
    {"DIAFRQ", "0:NTURWA", Extent::rows_from_0},
    {"DIAFTQ", "0:NTURWA", Extent::rows_from_0},
    {"DIAM2Q", "0:NTURWA", Extent::rows_from_0},
    {"DIAN2Q", "0:NTURWA", Extent::rows_from_0},
    {"HRAFBQ", "0:NTURWA", Extent::rows_from_0},
    {"RDAFHQ", "1:NTURWA", Extent::rows},
    {"ZDAFSQ", "1:NTURWA", Extent::rows},
    {"ZDAFTQ", "1:NTURWA", Extent::rows},
    {"TTTUWW", "1:NTUGSA*2/3", Extent::pass_by_group},
    {"TTTUXW", "1:NTUGSA*20/3", Extent::surfaces},
    {"NTUDSQ", "1:6", Extent::six_integers},
    {"JPRTRQ", "1:6", Extent::six_integers},
};

const LargeArray* find_large(std::string_view name) {
    for (const LargeArray& a : LARGE_ARRAYS)
        if (a.name == name) return &a;
    return nullptr;
}

// The counts of the tube arrangement maps of the geometry set-up. Those maps are not part of this
// build, so their counts are 0 and the arrays they bound print their headings alone.
struct ArrangementCounts {
    int64_t tube_groups = 0;
    int64_t groups_per_pass = 0;
    int64_t groups_per_row = 0;
};

// A count of the case held to 0..capacity, so that no print reaches past an array.
int64_t held(int64_t n, int64_t capacity) { return std::clamp<int64_t>(n, 0, capacity); }

// One scalar or small-array element of a block: its name as the heading shows it and its word.
struct Item {
    std::string name;
    WordType type;
    const std::byte* word;
};

class Trace {
public:
    Trace(Core& c) : c_(c), unit_(c.QDVICE.MONTRQ) {}

    void line(std::string_view text) { c_.units.write_line(unit_, Line().A(" ").A(text).view()); }

    void blocks() {
        const ArrangementCounts maps;
        for (const BlockInfo& b : ALL_BLOCKS) {
            line("");
            line("COMMON /" + std::string(b.name) + "/");
            std::byte* base = b.address(c_);
            std::vector<Item> items;
            for (const BlockMemberInfo& m : b.members) {
                if (!m.named) continue;
                if (const LargeArray* large = find_large(m.name)) {
                    flush(items);
                    print_large(*large, m, base, maps);
                } else {
                    add_items(items, m, base);
                }
            }
            flush(items);
        }
    }

    // The five deck arrays (or their flag arrays, named with the prefix "I") under one heading;
    // the first follows the heading at once, each other one after an empty line.
    template <class T>
    void deck_arrays(std::string_view heading, std::string_view prefix, const FArray<T, 6, 9>& op,
                     const FArray<T, 6, 67>& gm, const FArray<T, 6, 41>& pr, const FArray<T, 6, 49>& ds,
                     const FArray<T, 6, 200>& pf) {
        line("");
        line(heading);
        line(std::string(prefix) + "DTOP");
        deck_array_body(op);
        deck_array(prefix, "DTGM", gm);
        deck_array(prefix, "DTPR", pr);
        deck_array(prefix, "DTDS", ds);
        deck_array(prefix, "DTPF", pf);
    }

    template <class T, int64_t... N>
    void deck_array(std::string_view prefix, std::string_view name, const FArray<T, N...>& a) {
        line("");
        line(std::string(prefix) + std::string(name));
        deck_array_body(a);
    }

    // A deck array as 6 rows (the fields) by its records.
    template <class T, int64_t... N>
    void deck_array_body(const FArray<T, N...>& a) {
        constexpr int64_t rows = 6;
        const int64_t records = static_cast<int64_t>(a.size()) / rows;
        print(a.flat(), 1, rows, rows, 1, records, records);
    }

private:
    // "ESARSQ(1)"; a member name too long for the field beside its index is cut, so that the
    // index always shows and a blank stays between the headings.
    static std::string element_name(const BlockMemberInfo& m, int64_t k) {
        std::string index = "(";
        int64_t rest = k;
        for (int64_t d = 0; d < m.rank; ++d) {
            const int64_t extent = m.upper[d] - m.lower[d] + 1;
            if (d > 0) index += ',';
            index += std::to_string(m.lower[d] + rest % extent);
            rest /= extent;
        }
        index += ')';
        const std::size_t room = FIELD - 1 > index.size() ? FIELD - 1 - index.size() : 1;
        return std::string(m.name.substr(0, room)) + index;
    }

    static void add_items(std::vector<Item>& items, const BlockMemberInfo& m, std::byte* base) {
        for (int64_t k = 0; k < m.words; ++k)
            items.push_back({m.rank == 0 ? std::string(m.name) : element_name(m, k), m.type,
                             base + m.offset + 8 * static_cast<std::size_t>(k)});
    }

    // Lines of up to seven names right-aligned in 11 columns, each over a line of the values:
    // integers whole, reals in exponent form with one digit before the point and four after it.
    void flush(std::vector<Item>& items) {
        for (std::size_t first = 0; first < items.size(); first += NAMES_PER_LINE) {
            const std::size_t last = std::min(items.size(), first + NAMES_PER_LINE);
            Line names, values;
            names.A(" ");
            values.A(" ").P(1);
            for (std::size_t i = first; i < last; ++i) {
                names.A(FIELD, items[i].name);
                if (items[i].type == WordType::integer)
                    values.I(FIELD, *reinterpret_cast<const int64_t*>(items[i].word));
                else
                    values.E(FIELD, 4, *reinterpret_cast<const double*>(items[i].word));
            }
            c_.units.write_line(unit_, names.view());
            c_.units.write_line(unit_, values.view());
        }
        items.clear();
    }

    void print_large(const LargeArray& a, const BlockMemberInfo& m, std::byte* base, const ArrangementCounts& maps) {
        const QGTUBE& t = c_.QGTUBE;
        const QGBUND& b = c_.QGBUND;
        const int64_t capacity = m.words;
        const int64_t passes = held(b.NTSPSQ, MAX_PASSES);
        const int64_t rows = held(b.NTURWQ, MAX_TUBE_ROWS);
        if (a.extent == Extent::grid && c_.QAIRDV.NBNDIQ * c_.QAIRDV.NBNDJQ <= 0) return;
        line(std::string(a.name) + "(" + std::string(a.bounds) + ")");

        const int64_t lo = m.lower[0];
        int64_t n = 0;
        switch (a.extent) {
            case Extent::whole:
            case Extent::grid: n = capacity; break;
            case Extent::steps: n = held(t.NTUSPQ, capacity); break;
            case Extent::pass_boundaries: n = passes + 1; break;
            case Extent::passes: n = passes; break;
            case Extent::pass_drops: n = held(3 * passes, capacity); break;
            case Extent::tube_groups: n = held(maps.tube_groups, capacity); break;
            case Extent::row_groups: n = held(b.NTURMQ * maps.groups_per_row, capacity); break;
            case Extent::rows_from_0: n = rows + 1; break;
            case Extent::rows: n = rows; break;
            case Extent::surfaces: n = held(10 * passes * maps.groups_per_pass, capacity); break;
            case Extent::pass_by_group: {
                const int64_t groups = passes > 0 ? held(maps.groups_per_pass, capacity / passes) : 0;
                if (groups > 0) print_member(m, base, 1, passes, passes, 1, groups, groups);
                return;
            }
            case Extent::six_integers: {
                Line l;
                l.A(" ");
                for (int64_t k = 0; k < 6; ++k) l.I(FIELD, integer_words(base, m)[k]);
                c_.units.write_line(unit_, l.view());
                return;
            }
        }
        if (m.rank == 2) {
            print_member(m, base, m.lower[0], m.upper[0], m.upper[0], m.lower[1], m.upper[1], m.upper[1]);
        } else if (n > 0) {
            print_member(m, base, 1, 1, 1, lo, lo + capacity - 1, lo + n - 1);
        }
    }

    void print_member(const BlockMemberInfo& m, std::byte* base, int64_t IMN, int64_t IMX, int64_t I2, int64_t JMN,
                      int64_t JMX, int64_t J2) {
        const int64_t lo = m.rank == 2 ? 1 : m.lower[0];
        if (m.type == WordType::integer)
            print(ArrayRef<const int64_t>(integer_words(base, m), lo, lo + m.words - 1), IMN, IMX, I2, JMN, JMX, J2);
        else
            print(ArrayRef<const double>(real_words(base, m), lo, lo + m.words - 1), IMN, IMX, I2, JMN, JMX, J2);
    }

    void print(ArrayRef<const double> a, int64_t IMN, int64_t IMX, int64_t I2, int64_t JMN, int64_t JMX, int64_t J2) {
        PRINT_REAL_ARRAY(c_, a, IMN, IMX, I2, JMN, JMX, J2, unit_);
    }
    void print(ArrayRef<const int64_t> a, int64_t IMN, int64_t IMX, int64_t I2, int64_t JMN, int64_t JMX,
               int64_t J2) {
        PRINT_INT_ARRAY(c_, a, IMN, IMX, I2, JMN, JMX, J2, unit_);
    }

    Core& c_;
    int64_t unit_;
};

}  // namespace

void DTWOUT(Core& c, const FArray<double, 6, 9>& DTOP, const FArray<double, 6, 67>& DTGM,
            const FArray<double, 6, 41>& DTPR, const FArray<double, 6, 49>& DTDS, const FArray<double, 6, 200>& DTPF,
            const FArray<int64_t, 6, 9>& IDTOP, const FArray<int64_t, 6, 67>& IDTGM,
            const FArray<int64_t, 6, 41>& IDTPR, const FArray<int64_t, 6, 49>& IDTDS,
            const FArray<int64_t, 6, 200>& IDTPF, int64_t selector) {
    Trace t(c);
    t.line("SUBROUTINE DTWOUT TRACE");
    t.line("");
    if (selector == 2) {
        t.blocks();
        return;
    }
    t.deck_arrays("INPUT DATA BLOCK FLAG ARRAYS", "I", IDTOP, IDTGM, IDTPR, IDTDS, IDTPF);
    t.deck_arrays("INPUT DATA BLOCK ARRAYS", "", DTOP, DTGM, DTPR, DTDS, DTPF);
}

}  // namespace wymo
