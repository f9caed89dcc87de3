#include "core/geometry/tube_groups.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "core/core.h"
#include "core/geometry/inlet_distribution.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/geometry/tube_pass_map.h"
#include "core/geometry/tube_row_trace.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/messages.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr int64_t ALIGNMENT_ROW_END = 1;    // the empty position of a short row at position NTURM
constexpr int64_t ALIGNMENT_ROW_START = 2;  // at position 1
constexpr int64_t U_BENDS_AT_EVERY_TURN = 3;

MessageLayout integer_fields(Core& c, int64_t N, int64_t fields) {
    return MessageLayout{fields, c.MESSAGE_TABLES.action_words(message_slot(N, 4))};
}

// Plane 1 or 2 of NTUPG from row 0, as a two-dimensional map (1:NTURM, 0:NTURW).
ShapedRef<int64_t, 2> plane_of(TUBE_ARRANGEMENT_MAPS& m, int64_t NTURM, int64_t NTURW, int64_t plane) {
    const int64_t first = 1 + (plane - 1) * NTURM * (NTURW + 1);
    return ShapedRef<int64_t, 2>(m.NTUPG.flat().from(first), DimExtent{1, NTURM}, DimExtent{0, NTURW});
}

void print_groups(Core& c, int64_t MONTR, ShapedRef<int64_t, 3> NTUGP, int64_t NTURM, int64_t NTURW) {
    for (int64_t k = 1; k <= 3; ++k)
        trace_map(c, MONTR, "NTUGP", NTUGP.flat().from(1 + (k - 1) * NTURM * NTURW), 1, NTURM, 1, NTURW, k);
}

// One row of the groups of IRTSGP. Returns false when the alignment cannot be represented.
class RowGrouping {
public:
    RowGrouping(ShapedRef<int64_t, 2> P, ShapedRef<int64_t, 2> G, ShapedRef<int64_t, 3> NTUGP, int64_t j,
                int64_t section)
        : P_(P), G_(G), NTUGP_(NTUGP), j_(j), section_(section) {}

    // Closes the group q over the run ending at l of m tubes, represented by its middle tube.
    void close(int64_t q, int64_t l, int64_t m, int64_t pass) {
        NTUGP_(q, j_, 1) = l - m / 2;
        NTUGP_(q, j_, 2) = m;
        NTUGP_(q, j_, 3) = pass;
    }
    // The last position of the section is left out of the compared range under alignment 1: it
    // joins the group of the position before it, which must then be of its pass. Returns false
    // when it cannot.
    bool take_last(int64_t e, int64_t q, int64_t& l, int64_t& m) {
        if (e >= section_ || P_(section_, j_) == 0) return true;
        if (P_(section_, j_) != P_(e, j_)) return false;
        l = section_;
        m += 1;
        G_(section_, j_) = q;
        return true;
    }

private:
    ShapedRef<int64_t, 2> P_, G_;
    ShapedRef<int64_t, 3> NTUGP_;
    int64_t j_, section_;
};

}  // namespace

int64_t IRTSGP(Core& c, int64_t NRPBN, int64_t NTURM, int64_t NTURW, ShapedRef<int64_t, 3> NTUPG, int64_t& NTUGM,
               ShapedRef<int64_t, 3> NTUGP, int64_t& NTUGT, int64_t JBNUB, int64_t JLYBN, int64_t JMNTR2,
               int64_t JMNTR6, int64_t JRPBN, int64_t JTPBN, int64_t JTPBT, int64_t MONTR, int64_t flag) {
    const ShapedRef<int64_t, 2> P(NTUPG.flat(), DimExtent{1, NTURM}, DimExtent{0, NTURW});
    const ShapedRef<int64_t, 2> G(NTUPG.flat().from(1 + NTURM * (NTURW + 1)), DimExtent{1, NTURM},
                                  DimExtent{0, NTURW});
    NTUGT = 0;
    int64_t most = 0;
    // Only the first circuit section is grouped; the others repeat it. The section's own last
    // position plays the part of the row's last one, so circuits and short rows go together.
    const int64_t section = NRPBN > 1 ? NTURM / NRPBN : NTURM;
    int64_t s = 2, e = section;
    const bool staggered = JTPBN == BUNDLE_FEWER_IN_EVEN_ROWS || JTPBN == BUNDLE_FEWER_IN_ODD_ROWS;
    if (staggered) {
        if (JTPBT == ALIGNMENT_ROW_START)
            s = 3;
        else
            e -= 1;
    }
    const bool every_tube_alone = JLYBN == 2 && JBNUB == U_BENDS_AT_EVERY_TURN;
    bool failed = false;

    for (int64_t j = 1; j <= NTURW && !failed; ++j) {
        RowGrouping row(P, G, NTUGP, j, section);
        int64_t q = 1;
        int64_t r = 1;
        ++NTUGT;
        G(1, j) = 1;
        if (s == 3 && section >= 2) {
            // The short row's empty first position belongs to no group; positions 1 and 2 of a
            // full row open the first group together.
            if (P(1, j) == 0) G(1, j) = 0;
            G(2, j) = 1;
            if (P(1, j) != 0) {
                if (P(1, j) != P(2, j)) {
                    failed = true;
                    break;
                }
                ++r;
            }
        }
        if (s > e) {
            // No position to compare. The single-tube preset stands; otherwise the row's tubes
            // in the section form its one group when they share a pass.
            if (NTUGP(1, j, 2) == 0) {
                int64_t m = 0, last = 0, pass = 0;
                for (int64_t i = 1; i <= section; ++i) {
                    if (P(i, j) == 0) continue;
                    if (pass != 0 && P(i, j) != pass) failed = true;
                    pass = P(i, j);
                    ++m;
                    last = i;
                    G(i, j) = 1;
                }
                if (failed) break;
                if (m > 0) row.close(1, last, m, pass);
            }
        }
        for (int64_t k = s; k <= e; ++k) {
            const bool join = !every_tube_alone && P(k, j) == P(k - 1, j) && G(k, j - 1) == G(k - 1, j - 1);
            if (join && k < e) {
                ++r;
            } else if (join) {
                int64_t l = k, m = r + 1;
                if (!row.take_last(e, q, l, m)) {
                    failed = true;
                    break;
                }
                row.close(q, l, m, P(k, j));
                r = 1;
            } else {
                row.close(q, k - 1, r, P(k - 1, j));
                ++q;
                ++NTUGT;
                r = 1;
                if (k == e) {
                    int64_t l = k, m = 1;
                    if (!row.take_last(e, q, l, m)) {
                        failed = true;
                        break;
                    }
                    row.close(q, l, m, P(k, j));
                }
            }
            G(k, j) = q;
        }
        if (!failed) most = std::max(most, q);
    }
    if (failed)
        flag = 1;
    else
        NTUGM = most;

    if (JMNTR2 == 1) {
        trace_heading(c, MONTR, "IRTSGP", JMNTR2, JMNTR6);
        if (JMNTR6 == 1) {
            trace_section(c, MONTR, "INPUT DATA");
            trace_values(c, MONTR, {{"NRPBN", NRPBN}, {"NTURM", NTURM}, {"NTURW", NTURW}});
            trace_section(c, MONTR, "CONTROL DATA");
            trace_values(c, MONTR, {{"JBNUB", JBNUB}, {"JLYBN", JLYBN}, {"JRPBN", JRPBN}, {"JTPBN", JTPBN},
                                    {"JTPBT", JTPBT}, {"MONTR", MONTR}});
        }
        trace_section(c, MONTR, "INPUT/OUTPUT DATA");
        trace_map(c, MONTR, "NTUPG", P.flat(), 1, NTURM, 0, NTURW, 1);
        trace_map(c, MONTR, "NTUPG", G.flat(), 1, NTURM, 0, NTURW, 2);
        trace_section(c, MONTR, "OUTPUT DATA");
        trace_values(c, MONTR, {{"NTUGM", NTUGM}, {"NTUGT", NTUGT}});
        print_groups(c, MONTR, NTUGP, NTURM, NTURW);
        trace_flag(c, MONTR, flag);
    }
    return flag;
}

int64_t IRTSS(Core& c, int64_t NTUGM, ShapedRef<const int64_t, 3> NTUGP, int64_t NTUGT,
              ShapedRef<const int64_t, 2> groups, int64_t NTURM, int64_t NTURW, ShapedRef<int64_t, 3> NTUSG,
              ShapedRef<int64_t, 2> NTUSS, int64_t JMNTR2, int64_t JMNTR6, int64_t MONTR, int64_t IERFTL) {
    const auto& G = groups;
    int64_t n = 1;
    bool stopped = false;
    for (int64_t j = NTURW; j >= 1 && !stopped; --j) {
        if (n > NTUGT) {
            IERFTL = raise_message(c, MSG_GROUP_COUNT_EXCEEDED);
            stopped = true;
            break;
        }
        for (int64_t g = 1; g <= NTUGM && (g == 1 || NTUGP(std::min(g, NTURM), j, 3) > 0); ++g) {
            const int64_t t = g <= NTURM ? NTUGP(g, j, 1) : 0;
            // A group number past the row, a representative outside it or more groups than
            // counted: the group tables disagree with themselves.
            if (g > NTURM || t < 1 || t > NTURM) {
                IERFTL = raise_message(c, MSG_GROUP_TABLES_DISAGREE);
                stopped = true;
                break;
            }
            if (n > NTUGT) {
                IERFTL = raise_message(c, MSG_GROUP_COUNT_EXCEEDED);
                stopped = true;
                break;
            }
            int64_t source = G(t, j - 1);
            // No tube before the representative (the empty first position of a short row under
            // the row-start alignment): the tube after it, of the same group, gives the source.
            if (t < NTURM && source == 0 && G(t + 1, j) == G(t, j)) source = G(t + 1, j - 1);
            NTUSS(1, n) = NTUGP(g, j, 3);
            NTUSS(2, n) = j;
            NTUSS(3, n) = g;
            NTUSS(4, n) = source;
            NTUSS(5, n) = G(t, 0);
            NTUSG(g, j, 1) = source;
            NTUSG(g, j, 2) = G(t, 0);
            ++n;
        }
    }

    if (!stopped) {
        // Collected with the rows descending; ordered by pass, then row, the groups of a row
        // keeping their ascending order.
        const int64_t entries = n - 1;
        std::vector<int64_t> order(static_cast<std::size_t>(entries));
        std::iota(order.begin(), order.end(), 1);
        std::stable_sort(order.begin(), order.end(), [&](int64_t a, int64_t b) {
            if (NTUSS(1, a) != NTUSS(1, b)) return NTUSS(1, a) < NTUSS(1, b);
            return NTUSS(2, a) < NTUSS(2, b);
        });
        std::vector<int64_t> copy;
        copy.reserve(static_cast<std::size_t>(5 * entries));
        for (int64_t a : order)
            for (int64_t w = 1; w <= 5; ++w) copy.push_back(NTUSS(w, a));
        for (int64_t k = 1; k <= entries; ++k)
            for (int64_t w = 1; w <= 5; ++w) NTUSS(w, k) = copy[static_cast<std::size_t>(5 * (k - 1) + (w - 1))];
    }

    if (JMNTR2 == 1) {
        trace_heading(c, MONTR, "IRTSS", JMNTR2, JMNTR6);
        if (JMNTR6 == 1) {
            trace_section(c, MONTR, "INPUT DATA");
            trace_values(c, MONTR, {{"NTUGM", NTUGM}, {"NTUGT", NTUGT}, {"NTURM", NTURM}, {"NTURW", NTURW}});
            for (int64_t k = 1; k <= 3; ++k)
                trace_map(c, MONTR, "NTUGP", NTUGP.flat().from(1 + (k - 1) * NTURM * NTURW), 1, NTURM, 1, NTURW, k);
            trace_map(c, MONTR, "NTUPG", G.flat(), 1, NTURM, 0, NTURW, 2);
            trace_section(c, MONTR, "CONTROL DATA");
            trace_values(c, MONTR, {{"MONTR", MONTR}});
        }
        trace_section(c, MONTR, "OUTPUT DATA");
        for (int64_t k = 1; k <= 2; ++k)
            trace_int_table(c, MONTR, "NTUSG", NTUSG.flat().from(1 + (k - 1) * NTUGM * NTURW), 1, NTUGM, NTUGM, 1,
                            NTURW);
        trace_int_table(c, MONTR, "NTUSS", NTUSS.flat(), 1, 5, 5, 1, NTUGT);
        trace_flag(c, MONTR, IERFTL);
    }
    return IERFTL;
}

int64_t IRTST(Core& c, int64_t NTSPS, int64_t NTUGT, ShapedRef<const int64_t, 2> NTUSS, int64_t& NTUGS,
              ShapedRef<int64_t, 2> NTUST, int64_t JMNTR2, int64_t JMNTR6, int64_t MONTR, int64_t IERFTL) {
    int64_t runs = 0, largest_pass = 0;
    NTUGS = 1;
    for (int64_t n = 1; n <= NTUGT; ++n) {
        if (n == 1 || NTUSS(1, n) != NTUSS(1, n - 1)) ++runs;
        // More runs than passes are counted (3015 follows) but have no place in the table.
        if (runs > NTSPS) continue;
        if (n == 1 || NTUSS(1, n) != NTUSS(1, n - 1)) {
            NTUST(1, runs) = 0;
            NTUST(2, runs) = n;
        }
        NTUST(1, runs) += 1;
        if (NTUST(1, runs) > NTUGS) {
            NTUGS = NTUST(1, runs);
            largest_pass = NTUSS(1, n);
        }
    }
    const int64_t allowed = NTSPS > 0 ? SEQUENCE_GROUP_LIMIT / NTSPS : 0;
    if (NTUGS > allowed) {
        // The first pass in the sequence that holds that many groups.
        IERFTL = raise_message(c, MSG_PASS_GROUPS_FULL, {}, {{1, NTUGS}, {2, largest_pass}, {3, allowed}},
                               integer_fields(c, MSG_PASS_GROUPS_FULL, 3));
    }
    if (runs != NTSPS) IERFTL = raise_message(c, MSG_GROUP_RUNS_VERSUS_PASSES);

    if (JMNTR2 == 1) {
        trace_heading(c, MONTR, "IRTST", JMNTR2, JMNTR6);
        if (JMNTR6 == 1) {
            trace_section(c, MONTR, "INPUT DATA");
            trace_values(c, MONTR, {{"NTSPS", NTSPS}, {"NTUGT", NTUGT}});
            trace_int_table(c, MONTR, "NTUSS", NTUSS.flat(), 1, 5, 5, 1, NTUGT);
            trace_section(c, MONTR, "CONTROL DATA");
            trace_values(c, MONTR, {{"MONTR", MONTR}});
        }
        trace_section(c, MONTR, "OUTPUT DATA");
        trace_values(c, MONTR, {{"NTUGS", NTUGS}});
        trace_int_table(c, MONTR, "NTUST", NTUST.flat(), 1, 2, 2, 1, std::min(runs, NTSPS));
        trace_flag(c, MONTR, IERFTL);
    }
    return IERFTL;
}

void IRTSTR(Core& c, int64_t NTURM, int64_t NTURW, int64_t& JTPBT, ShapedRef<int64_t, 2> NTUPG, int64_t JMNTR2,
            int64_t JMNTR6, int64_t JTPBN, int64_t MONTR, int64_t IERFTL) {
    for (int64_t j = 1; j <= NTURW; ++j) {
        if (!is_short_row(JTPBN, j) || NTURM < 1) continue;
        if (JTPBT == ALIGNMENT_ROW_END) {
            for (int64_t i = NTURM; i >= 2; --i) NTUPG(i, j) = NTUPG(i - 1, j);
            NTUPG(1, j) = 0;
        } else {
            for (int64_t i = 1; i <= NTURM - 1; ++i) NTUPG(i, j) = NTUPG(i + 1, j);
            NTUPG(NTURM, j) = 0;
        }
    }
    JTPBT = JTPBT == ALIGNMENT_ROW_END ? ALIGNMENT_ROW_START : ALIGNMENT_ROW_END;

    if (JMNTR2 == 1) {
        trace_heading(c, MONTR, "IRTSTR", JMNTR2, JMNTR6);
        if (JMNTR6 == 1) {
            trace_section(c, MONTR, "INPUT DATA");
            trace_values(c, MONTR, {{"NTURM", NTURM}, {"NTURW", NTURW}});
            trace_section(c, MONTR, "CONTROL DATA");
            trace_values(c, MONTR, {{"JTPBN", JTPBN}, {"MONTR", MONTR}});
        }
        trace_section(c, MONTR, "INPUT/OUTPUT DATA");
        trace_values(c, MONTR, {{"JTPBT", JTPBT}});
        trace_map(c, MONTR, "NTUPG", NTUPG.flat(), 1, NTURM, 1, NTURW, 1);
        trace_flag(c, MONTR, IERFTL);
    }
}

int64_t TUBE_ROW_SETUP(Core& c, int64_t IERFTL) {
    QGBUND& b = c.QGBUND;
    QGUNIT& u = c.QGUNIT;
    QAIRDV& a = c.QAIRDV;
    TUBE_ARRANGEMENT_MAPS& m = c.TUBE_ARRANGEMENT_MAPS;
    const int64_t JMNTR2 = c.QMONTR.JMNTRQ(2), JMNTR6 = c.QMONTR.JMNTRQ(6), MONTR = c.QDVICE.MONTRQ;
    const int64_t NTURM = b.NTURMQ, NTURW = b.NTURWQ;
    const ShapedRef<int64_t, 3> map = pass_map_view(m, NTURM, NTURW);
    const ShapedRef<int64_t, 3> NTUGP(m.NTUGP.flat(), DimExtent{1, NTURM}, DimExtent{1, NTURW}, DimExtent{1, 3});

    IERFTL = IRTSB(c,
                   {.JFOTS = u.JFOTSQ,
                    .JTPBN = b.JTPBNQ,
                    .NRPBN = b.NRPBNQ,
                    .NTSPS = b.NTSPSQ,
                    .NTUBN = b.NTUBNQ,
                    .NTUPI = b.NTUPIQ.flat(),
                    .NTURM = NTURM,
                    .NTURP = b.NTURPQ,
                    .NTURW = NTURW,
                    .NTUTR = b.NTUTRQ,
                    .JLYBN = b.JLYBNQ,
                    .JRPBN = b.JRPBNQ,
                    .NRWPN = u.NRWPNQ.flat(),
                    .NTRPN = u.NTRPNQ.flat(),
                    .NTUPG = pass_map_from_row_1(m, NTURM),
                    .JMNTR2 = JMNTR2,
                    .JMNTR6 = JMNTR6,
                    .MONTR = MONTR},
                   IERFTL);
    if (IERFTL != IERFTL_STOP)
        IERFTL = IRTSI(c, a.GXARDQ.flat(), NTURM, a.TTARDQ.flat(), a.GXARI.flat(), a.JIDARQ, a.NTUDSQ.flat(),
                       face_row(m, NTURM, NTURW, 1), face_row(m, NTURM, NTURW, 2), c.UARINL.TTARA, a.TTARI.flat(),
                       JMNTR2, JMNTR6, b.JRPBNQ, MONTR, a.NBNDIQ, a.NBNDJQ, IERFTL);
    if (IERFTL != IERFTL_STOP)
        IERFTL = IRTSCL(c, c.UPUNIT.GFARUU, a.GXARI.flat(), u.NBNBYQ, a.NBNDIQ, a.NBNDJQ, u.NBYUNQ, u.NFABYQ,
                        c.QGTUBE.NTUSPQ, c.UPUNIT.GFARBU, c.UPUNIT.GFARFU, c.QGTUBE.JPDCLQ.flat(), a.NBNDHQ,
                        a.NBNDLQ, a.JIDARQ, JMNTR2, JMNTR6, MONTR, IERFTL);

    if (IERFTL != IERFTL_STOP) {
        int64_t cases = b.JTPBNQ >= BUNDLE_FEWER_IN_EVEN_ROWS ? 2 : 1;
        b.JTPBTQ = ALIGNMENT_ROW_END;
        IERFTL = 2;
        int64_t f[4] = {0, 2, 2, 2};
        int64_t first_groups = 0;
        for (int64_t k = 1; k <= cases; ++k) {
            for (int64_t w = 1; w <= 3; ++w)
                for (int64_t j = 1; j <= NTURW; ++j)
                    for (int64_t i = 1; i <= NTURM; ++i) NTUGP(i, j, w) = 0;
            if (b.NTURPQ == 1 && b.NTUTRQ == 1) {
                // Rows of one tube of one pass each: the passes run down (counter-current) or up
                // from row 1, one a row.
                for (int64_t j = 1; j <= NTURW && NTURM >= 1; ++j) {
                    NTUGP(1, j, 1) = 1;
                    NTUGP(1, j, 2) = 1;
                    NTUGP(1, j, 3) = u.JFOTSQ == 1 ? b.NTSPSQ - (j - 1) : j;
                }
            }
            f[k] = IRTSGP(c, b.NRPBNQ, NTURM, NTURW, map, m.NTUGM, NTUGP, m.NTUGT, u.JBNUBQ, b.JLYBNQ, JMNTR2, JMNTR6,
                          b.JRPBNQ, b.JTPBNQ, b.JTPBTQ, MONTR, f[k]);
            if (f[k] == 1) m.NTUGT = UNREPRESENTABLE_GROUP_COUNT;
            if (f[k] == 1 && b.JTPBNQ <= BUNDLE_SHIFTED_LEFT) break;
            if (f[k] != 1) {
                const ShapedRef<int64_t, 3> NTUSG(m.NTUSG.flat(), DimExtent{1, m.NTUGM}, DimExtent{1, NTURW},
                                                  DimExtent{1, 2});
                const ShapedRef<int64_t, 2> NTUSS(m.NTUSS.flat(), DimExtent{1, 5}, DimExtent{1, m.NTUGT});
                IERFTL = IRTSS(c, m.NTUGM, NTUGP, m.NTUGT, plane_of(m, NTURM, NTURW, 2), NTURM, NTURW, NTUSG, NTUSS,
                               JMNTR2, JMNTR6, MONTR, IERFTL);
                if (IERFTL == IERFTL_STOP) return IERFTL;
                const ShapedRef<int64_t, 2> NTUST(m.NTUST.flat(), DimExtent{1, 2},
                                                  DimExtent{1, std::max<int64_t>(b.NTSPSQ, 0)});
                IERFTL = IRTST(c, b.NTSPSQ, m.NTUGT, NTUSS, m.NTUGS, NTUST, JMNTR2, JMNTR6, MONTR, IERFTL);
                if (IERFTL == IERFTL_STOP) return IERFTL;
            }
            if (cases >= 2 && k <= 2) {
                // Alignment 2 is kept unless it gives more groups than alignment 1 (a failed
                // alignment counts 10000); then the map goes back and alignment 1 is rebuilt.
                if (k == 1) first_groups = m.NTUGT;
                if (k == 2 && first_groups < m.NTUGT) cases = 3;
                if (k == 1 || cases == 3) {
                    const ShapedRef<int64_t, 2> plane1(pass_map_from_row_1(m, NTURM), DimExtent{1, NTURM},
                                                       DimExtent{1, NTURW});
                    IRTSTR(c, NTURM, NTURW, b.JTPBTQ, plane1, JMNTR2, JMNTR6, b.JTPBNQ, MONTR, IERFTL);
                }
            }
        }
        if ((b.JTPBNQ <= BUNDLE_SHIFTED_LEFT && f[1] == 1) ||
            (b.JTPBNQ >= BUNDLE_FEWER_IN_EVEN_ROWS && f[1] == 1 && f[2] == 1)) {
            IERFTL = raise_message(c, MSG_ARRANGEMENT_NOT_HANDLED);
        }
    }

    // The per-group tube counts and the six per-group result arrays of the report hold 200
    // groups a row; a row of more (a table layout with U-bends at every turn makes every tube a
    // group) stops the case before anything is written past them.
    if (m.NTUGM > GROUP_COLUMN_TUBE_COUNTS) {
        if (IERFTL != IERFTL_STOP)
            IERFTL = raise_message(c, MSG_GROUP_ARRAY_FULL, {}, {{1, m.NTUGM}, {2, GROUP_COLUMN_TUBE_COUNTS}},
                                   integer_fields(c, MSG_GROUP_ARRAY_FULL, 2));
        return IERFTL;
    }
    for (int64_t k = 1; k <= m.NTUGM; ++k) {
        m.NTUGR(k) = 0;
        for (int64_t j = 1; j <= NTURW && k <= NTURM; ++j) m.NTUGR(k) += NTUGP(k, j, 2);
    }
    return IERFTL;
}

}  // namespace wymo
