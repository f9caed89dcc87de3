#include "core/results/result_resets.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/core.h"
#include "core/results/final_results.h"
#include "core/results/point_result_blocks.h"
#include "core/results/result_blocks.h"
#include "core/run/block_tables.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_w.h"
#include "core/run/design_candidate_blocks.h"
#include "core/run/design_candidates.h"

namespace wymo {

namespace {

const BlockMemberInfo& member_of(const BlockInfo& block, std::string_view name) {
    const BlockMemberInfo* m = find_member(block, name);
    if (m == nullptr) throw CoreError("result reset", std::string(block.name) + " has no member " + std::string(name));
    return *m;
}

// Every word of a block from the member `first` to the member `last`, both whole, in storage
// order and unnamed words included: reals := marker, integers := 0.
void clear_members(Core& c, std::string_view block_name, std::string_view first, std::string_view last) {
    const BlockInfo* block = find_block(block_name);
    if (block == nullptr) throw CoreError("result reset", "no block " + std::string(block_name));
    const std::size_t from = member_of(*block, first).offset;
    const std::size_t to = member_of(*block, last).offset;
    std::byte* base = block->address(c);
    for (const BlockMemberInfo& m : block->members) {
        if (m.offset < from || m.offset > to) continue;
        if (m.type == WordType::real)
            fill_elements(real_words(base, m), static_cast<std::size_t>(m.words), MISSING_VALUE);
        else
            fill_elements(integer_words(base, m), static_cast<std::size_t>(m.words), int64_t{0});
    }
}

void clear_block(Core& c, std::string_view block_name) {
    const BlockInfo* block = find_block(block_name);
    if (block == nullptr) throw CoreError("result reset", "no block " + std::string(block_name));
    clear_members(c, block_name, block->members.front().name, block->members.back().name);
}

template <class A>
void mark(A& a) {
    a.fill(MISSING_VALUE);
}

// Entries 1..n of every table of the group.
void clear_points(POINT_RESULT_TABLES& p, PointGroup group, int64_t n) {
    for (const PointTableInfo& t : POINT_TABLES) {
        if (t.group != group) continue;
        if (t.integer)
            fill_elements(point_integers(p, t), static_cast<std::size_t>(n), MISSING_INTEGER);
        else
            fill_elements(point_reals(p, t), static_cast<std::size_t>(n), MISSING_VALUE);
    }
}

// The points a counter may have filled: every stored point and one more, or all of them when
// the counter is out of range.
int64_t points_to_clear(int64_t counter) {
    return counter >= 1 && counter <= MAX_RESULT_POINTS ? counter : MAX_RESULT_POINTS;
}

}  // namespace

void RESET_RESULT_VALUES(Core& c) {
    // Geometry that the input preparation and the geometry set-up fill anew. The unnamed words
    // between ZDTUTQ and JEXMTQ and those after NTUSPQ (material names among them) are kept.
    clear_members(c, "QGTUBE", "ACBNEQ", "ZDTUTQ");
    clear_members(c, "QGTUBE", "JEXMTQ", "NTUSPQ");

    c.QCNTRL.JDSTSQ = 0;
    c.QCNTRL.JSWXSQ = 0;
    c.QCNTRL.JSWXRQ = 0;
    c.QTHEAT.JESTSQ = 0;
    c.QTHEAT.JHITSQ = 0;
    c.QTHEAT.JPITSQ = 0;
    c.QPBUND.JHIXSQ.fill(0);
    c.QPBUND.JPIXSQ.fill(0);
    c.QPBUND.JXUSEQ.fill(0);

    c.QGUNIT.JTPPCQ.fill(2);  // connection type of every pass

    for (int64_t col = 1; col <= DESIGN_CANDIDATE_COLUMNS; ++col) {
        std::byte* words = candidate_column(c.DESIGN_CANDIDATE_TABLE, col);
        if (is_integer_candidate_column(col))
            fill_elements(reinterpret_cast<int64_t*>(words), std::size_t{MAX_DESIGN_CANDIDATES}, MISSING_INTEGER);
        else
            fill_elements(reinterpret_cast<double*>(words), std::size_t{MAX_DESIGN_CANDIDATES}, MISSING_VALUE);
    }

    c.TUBE_WALL_TEMPERATURE_TABLE.numbers.fill(MISSING_INTEGER);
    mark(c.TUBE_WALL_TEMPERATURE_TABLE.temperatures);

    POINT_RESULT_TABLES& p = c.POINT_RESULT_TABLES;
    clear_points(p, PointGroup::tube_side_step, MAX_RESULT_POINTS);
    clear_points(p, PointGroup::x_side_step, MAX_RESULT_POINTS);
    clear_points(p, PointGroup::tube_side_pressure, MAX_RESULT_POINTS);
    p.POINT_COUNT_TS = 1;
    p.POINT_COUNT_OT = 1;
    p.POINT_COUNT_TSP = 1;

    clear_block(c, "WSTPRP");  // the property profile curves with it

    // The whole output-phase area, not just the pass tables: a run that stops before its output
    // phase still hands these to the engine, and an earlier run's values must not reach the host
    // as this run's.
    FINAL_RESULT_ARRAYS& f = c.FINAL_RESULT_ARRAYS;
    for (int64_t k = 1; k <= 10; ++k) mark(final_result_array(f, k));
    mark(f.WDLTNO);
    mark(f.WDPSNO);
    mark(c.PASS_PRESSURE_DROP_ARRAYS.WDPASS);
    for (auto& name : c.MATERIAL_NAME_TEXTS.WDMATL) name.fill_blank();

    clear_block(c, "QAIRDV");  // distribution grids to the marker, their counts to 0
}

void RESET_RESULT_WORDS(Core& c) {
    clear_members(c, "WGFTSX", "GFARBW", "VUTSOW");  // the per-group arrays after it are kept

    WHUNIT& h = c.WHUNIT;
    clear_members(c, "WHUNIT", "ARBNBW", "HRXSBW");
    h.HTFACW = 1.0;  // the word after it is kept
    clear_members(c, "WHUNIT", "HTTSBW", "HTTSLW");
    h.QDRTUW = MISSING_VALUE;
    h.QDTSTW(1) = MISSING_VALUE;
    h.QDTSTW(2) = MISSING_VALUE;  // QDTSTW(3) is kept
    clear_members(c, "WHUNIT", "QDXSTW", "TDEFMW");

    clear_members(c, "QHUNIT", "RHTSGQ", "AHTSLQ");  // the phase sums of the march

    WNOISE& w = c.WNOISE;
    mark(w.PAFA1W);
    mark(w.PAFA3W);
    mark(w.RVFANW);
    w.VRFANW = MISSING_VALUE;
    w.VUFACW = MISSING_VALUE;
    mark(w.WAFANW);
    mark(w.WAUNWW);
    w.WWFASW = MISSING_VALUE;
    w.WWFAWW = MISSING_VALUE;
    // The fan-selection words; GDFANW, TTFANW and PSFANW before them are kept.
    for (double* word : {&w.PTBLDW, &w.DIHUBW, &w.RVSELW, &w.PASELW, &w.WASELW, &w.VUTIPW, &w.PAUNAW, &w.WAUNSW,
                         &w.JFSELW})
        *word = MISSING_VALUE;
    w.NBLADW = 0;

    mark(c.WPDARX.PDARXW);
    // The divisor of a candidate's x-side pressure drop: nothing else writes it.
    c.WPDARX.XSIDE_DROP_DIVISOR = 1.0;

    WPDTSX& t = c.WPDTSX;
    mark(t.PDTSCW);
    mark(t.PDTSPW);
    t.PDTS1W = MISSING_VALUE;
    t.PDTS2W = MISSING_VALUE;
    t.PDTS3W = MISSING_VALUE;
    t.PDTS4W = MISSING_VALUE;
    t.PRESSURE_DROP_FACTOR = 1.0;

    // REXHGW and the unnamed words are left to RESET_RESULT_VALUES.
    WSTPRP& s = c.WSTPRP;
    for (auto* pair : {&s.CNARGW, &s.CNTSGW, &s.CNTSLW, &s.CPARGW, &s.CPTSGW, &s.CPTSLW, &s.GDARGW, &s.GDTSGW,
                       &s.GDTSLW, &s.PNARGW, &s.PNTSGW, &s.PNTSLW, &s.REARGW, &s.RETSGW, &s.RETSLW, &s.SLARGW,
                       &s.SLTSGW, &s.SRTSLW, &s.VDARGW, &s.VDTSGW, &s.VDTSLW})
        mark(*pair);
    s.OGARSW = MISSING_VALUE;
    s.OGTSSW = MISSING_VALUE;
}

void RESET_POINT_RESULT_TABLES(Core& c) {
    POINT_RESULT_TABLES& p = c.POINT_RESULT_TABLES;

    clear_points(p, PointGroup::tube_side_pressure, points_to_clear(p.POINT_COUNT_TSP));
    p.POINT_COUNT_TSP = 1;

    // The x-side group may hold more points than the tube-side one; clearing both up to the
    // tube-side count alone would hand points of an earlier calculation to the host as current.
    const int64_t n = std::max(points_to_clear(p.POINT_COUNT_TS), points_to_clear(p.POINT_COUNT_OT));
    clear_points(p, PointGroup::tube_side_step, n);
    clear_points(p, PointGroup::x_side_step, n);
    p.POINT_COUNT_TS = 1;
    p.POINT_COUNT_OT = 1;
}

namespace {
template <int64_t Rows>
void flag_given(const FArray<double, 6, Rows>& values, FArray<int64_t, 6, Rows>& flags) {
    for (int64_t i = 0; i < values.size(); ++i)
        if (values.v[i] > MISSING_VALUE) flags.v[i] = 6;
}
}  // namespace

void FLAG_GIVEN_VALUES_UNUSED(const FArray<double, 6, 9>& DTOP, const FArray<double, 6, 67>& DTGM,
                              const FArray<double, 6, 41>& DTPR, const FArray<double, 6, 49>& DTDS,
                              const FArray<double, 6, 200>& DTPF, FArray<int64_t, 6, 9>& IDTOP,
                              FArray<int64_t, 6, 67>& IDTGM, FArray<int64_t, 6, 41>& IDTPR,
                              FArray<int64_t, 6, 49>& IDTDS, FArray<int64_t, 6, 200>& IDTPF) {
    flag_given(DTOP, IDTOP);
    flag_given(DTGM, IDTGM);
    flag_given(DTPR, IDTPR);
    flag_given(DTDS, IDTDS);
    flag_given(DTPF, IDTPF);
}

}  // namespace wymo
