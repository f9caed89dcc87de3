#include "core/geometry/tube_pass_map.h"

#include <algorithm>

#include "core/core.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/geometry/tube_row_trace.h"
#include "core/run/capacities.h"
#include "core/run/messages.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr int64_t TUBE_CODE_ROW = 1000;  // a tube code is row x 1000 + position in the row

// The width of one circuit section. Below one circuit the bundle is read as one section, so that
// no division by zero is possible whatever reaches here.
int64_t section_width(int64_t NTURM, int64_t NRPBN) { return NTURM / std::max<int64_t>(NRPBN, 1); }

// A message with integer values only: its field count is set, the unit-set word kept as it is.
MessageLayout integer_fields(Core& c, int64_t N, int64_t fields) {
    return MessageLayout{fields, c.MESSAGE_TABLES.action_words(message_slot(N, 4))};
}

void print_pairs(Core& c, int64_t MONTR, ArrayRef<const int64_t> NTUPI, int64_t NTUPM) {
    trace_int_table(c, MONTR, "NTUPI", NTUPI, 1, 2, 2, 1, NTUPM);
}

void print_map(Core& c, int64_t MONTR, ShapedRef<int64_t, 2> NTUPG, int64_t NTURM, int64_t NTURW) {
    trace_map(c, MONTR, "NTUPG", NTUPG.flat(), 1, NTURM, 1, NTURW, 1);
}

// Zeroes words defined+1..words of a map (words capped at its buffer) and moves the count on.
template <class Map>
void define_words(Map& map, int64_t words, int64_t& defined) {
    const ArrayRef<int64_t> all = map.flat();
    words = std::min(words, all.size());
    if (words <= defined) return;
    std::fill(all.data() + defined, all.data() + words, int64_t{0});
    defined = words;
}

}  // namespace

void define_arrangement_maps(TUBE_ARRANGEMENT_MAPS& maps, int64_t NTURM, int64_t NTURW) {
    const int64_t positions = std::max<int64_t>(NTURM, 0), rows = std::max<int64_t>(NTURW, 0);
    // A row holds at most one group per position; all rows at most one per tube position, or the
    // count a failed alignment leaves.
    const int64_t row_groups = std::max(maps.NTUGM, positions);
    const int64_t groups = std::max(maps.NTUGT, positions * rows);
    define_words(maps.NTUPG, 2 * positions * (rows + 1), maps.NTUPG_defined_words);
    define_words(maps.NTUGP, 3 * positions * rows, maps.NTUGP_defined_words);
    define_words(maps.NTUSG, 2 * row_groups * rows, maps.NTUSG_defined_words);
    define_words(maps.NTUSS, 5 * groups, maps.NTUSS_defined_words);
}

ShapedRef<int64_t, 3> pass_map_view(TUBE_ARRANGEMENT_MAPS& maps, int64_t NTURM, int64_t NTURW) {
    return ShapedRef<int64_t, 3>(maps.NTUPG.flat(), DimExtent{1, NTURM}, DimExtent{0, NTURW}, DimExtent{1, 2});
}

ArrayRef<int64_t> pass_map_from_row_1(TUBE_ARRANGEMENT_MAPS& maps, int64_t NTURM) {
    return maps.NTUPG.flat().from(NTURM + 1);
}

ArrayRef<int64_t> face_row(TUBE_ARRANGEMENT_MAPS& maps, int64_t NTURM, int64_t NTURW, int64_t plane) {
    const int64_t first = 1 + (plane - 1) * NTURM * (NTURW + 1);
    const ArrayRef<int64_t> from = maps.NTUPG.flat().from(first);
    return ArrayRef<int64_t>(from.data(), 1, std::min(NTURM, from.size()));
}

int64_t IRTSB(Core& c, const TubePassMapArgs& a, int64_t IERFTL) {
    // The case's extent from row 1: plane 1 rows 1..NTURW, then all of plane 2; what lies beyond
    // no reader of this case's shape reaches.
    const int64_t extent = std::max<int64_t>(a.NTURM, 0) * (2 * std::max<int64_t>(a.NTURW, 0) + 1);
    for (int64_t k = a.NTUPG.lo(); k <= std::min(a.NTUPG.hi(), a.NTUPG.lo() + extent - 1); ++k) a.NTUPG(k) = 0;
    const ShapedRef<int64_t, 2> map(a.NTUPG, DimExtent{1, a.NTURM}, DimExtent{1, a.NTURW});

    a.JLYBN = a.NTURP > 0 ? 1 : 2;
    a.JRPBN = a.NRPBN > 1 ? 1 : 2;
    int64_t NTUPM = 0;
    if (a.JLYBN == 1) {
        IERFTL = IRTSBS(c, a.NRPBN, a.NTSPS, a.NTUBN, a.NTURP, a.NTURM, a.NTURW, a.NTUTR, map, a.JFOTS, a.JMNTR2,
                        a.JMNTR6, a.JRPBN, a.JTPBN, a.MONTR, IERFTL);
    } else {
        // A pair whose tube code is 0 or negative ends the list.
        while (NTUPM < PASS_LAYOUT_PAIRS && a.NTUPI(2 * NTUPM + 1) > 0) ++NTUPM;
        IERFTL = IRTSBN(c, a.NRPBN, a.NTSPS, a.NTUBN, a.NTUPI, NTUPM, a.NTURM, a.NTURW, map, a.JMNTR2, a.JMNTR6,
                        a.JRPBN, a.JTPBN, a.MONTR, IERFTL);
        // Derived whatever came back: after a stop the pass geometry still finds the sets filled.
        for (int64_t p = 1; p <= a.NTSPS; ++p) {
            a.NRWPN(p) = 0;
            a.NTRPN(p) = 0;
            for (int64_t j = 1; j <= a.NTURW; ++j) {
                int64_t in_row = 0;
                for (int64_t i = 1; i <= a.NTURM; ++i)
                    if (map(i, j) == p) ++in_row;
                if (in_row > 0) ++a.NRWPN(p);
                a.NTRPN(p) = std::max(a.NTRPN(p), in_row);
            }
        }
    }

    if (a.JMNTR2 == 1 || a.JMNTR6 == 1) {
        trace_heading(c, a.MONTR, "IRTSB", a.JMNTR2, a.JMNTR6);
        if (a.JMNTR6 == 1) {
            trace_section(c, a.MONTR, "INPUT DATA");
            trace_values(c, a.MONTR,
                         {{"JFOTS", a.JFOTS}, {"JTPBN", a.JTPBN}, {"NRPBN", a.NRPBN}, {"NTSPS", a.NTSPS},
                          {"NTUBN", a.NTUBN}, {"NTURM", a.NTURM}, {"NTURP", a.NTURP}, {"NTURW", a.NTURW},
                          {"NTUTR", a.NTUTR}});
            if (a.JLYBN == 2) print_pairs(c, a.MONTR, a.NTUPI, NTUPM);
            trace_section(c, a.MONTR, "CONTROL DATA");
            trace_values(c, a.MONTR, {{"MONTR", a.MONTR}});
        }
        trace_section(c, a.MONTR, "OUTPUT DATA");
        trace_values(c, a.MONTR, {{"JLYBN", a.JLYBN}, {"JRPBN", a.JRPBN}});
        trace_int_list(c, a.MONTR, "NRWPN", a.NRWPN, a.NTSPS);
        trace_int_list(c, a.MONTR, "NTRPN", a.NTRPN, a.NTSPS);
        print_map(c, a.MONTR, map, a.NTURM, a.NTURW);
        trace_flag(c, a.MONTR, IERFTL);
    }
    return IERFTL;
}

int64_t IRTSBS(Core& c, int64_t NRPBN, int64_t NTSPS, int64_t NTUBN, int64_t NTURP, int64_t NTURM, int64_t NTURW,
               int64_t NTUTR, ShapedRef<int64_t, 2> NTUPG, int64_t JFOTS, int64_t JMNTR2, int64_t JMNTR6,
               int64_t JRPBN, int64_t JTPBN, int64_t MONTR, int64_t IERFTL) {
    const int64_t circuits = std::max<int64_t>(NRPBN, 1);
    const int64_t w = section_width(NTURM, NRPBN);
    int64_t n = 0;
    bool stopped = false;

    if (JFOTS > 2) {
        if (NTURM != NTUTR) {
            // The layout disagrees with itself; the calculation goes on with the rows and the
            // tube count, which the message shows.
            IERFTL = keep_stop_flag(IERFTL,
                                    raise_message(c, MSG_SYMMETRICAL_ARRANGEMENT_GOES_ON, {}, {{1, NTURW}, {2, NTUBN}},
                                                  integer_fields(c, MSG_SYMMETRICAL_ARRANGEMENT_GOES_ON, 2)));
        }
        for (int64_t j = 1; j <= NTURW; ++j)
            for (int64_t i = 1; i <= NTURM; ++i) NTUPG(i, j) = 1;
        // Counted as the other layouts count: the first section, multiplied by the circuits below.
        n = w * NTURW;
    } else {
        const int64_t s = NTURP > 0 ? NTURW / NTURP : 0;
        const int64_t b = NTUTR > 0 ? w / NTUTR : 0;
        // Every block takes one pass: any other number of blocks would number passes outside
        // 1..NTSPS (0 reads as "no tube", negatives index nothing), so it stops here, unfilled.
        if (s * b != NTSPS) {
            IERFTL = raise_message(c, MSG_SYMMETRICAL_TUBE_COUNT);
            stopped = true;
        } else {
            int64_t pass = JFOTS == 1 ? NTSPS : 1;
            const int64_t step = JFOTS == 1 ? -1 : 1;
            for (int64_t k = 1; k <= s; ++k) {
                for (int64_t v = 1; v <= b; ++v) {
                    const int64_t l = k % 2 == 1 ? v : b + 1 - v;  // serpentine
                    for (int64_t j = (k - 1) * NTURP + 1; j <= k * NTURP; ++j) {
                        for (int64_t i = (l - 1) * NTUTR + 1; i <= l * NTUTR; ++i) {
                            NTUPG(i, j) = pass;
                            ++n;
                            for (int64_t m = 2; m <= circuits; ++m) NTUPG((m - 1) * w + i, j) = pass;
                        }
                    }
                    pass += step;
                }
            }
        }
    }

    if (!stopped) {
        if (JTPBN == BUNDLE_FEWER_IN_EVEN_ROWS || JTPBN == BUNDLE_FEWER_IN_ODD_ROWS) {
            for (int64_t j = 1; j <= NTURW; ++j) {
                if (!is_short_row(JTPBN, j)) continue;
                for (int64_t m = 1; m <= circuits; ++m)
                    if (m * w >= 1) NTUPG(m * w, j) = 0;
                --n;
            }
        }
        if (JRPBN == 1) n *= circuits;
        if (n != NTUBN) IERFTL = raise_message(c, MSG_SYMMETRICAL_TUBE_COUNT);
    }

    if (JMNTR2 == 1) {
        trace_heading(c, MONTR, "IRTSBS", JMNTR2, JMNTR6);
        if (JMNTR6 == 1) {
            trace_section(c, MONTR, "INPUT DATA");
            trace_values(c, MONTR, {{"NTURM", NTURM}, {"NTURW", NTURW}, {"NTUTR", NTUTR}, {"NRPBN", NRPBN},
                                    {"NTSPS", NTSPS}, {"NTUBN", NTUBN}, {"NTURP", NTURP}});
            trace_section(c, MONTR, "CONTROL DATA");
            trace_values(c, MONTR, {{"JFOTS", JFOTS}, {"JRPBN", JRPBN}, {"JTPBN", JTPBN}, {"MONTR", MONTR}});
        }
        trace_section(c, MONTR, "OUTPUT DATA");
        print_map(c, MONTR, NTUPG, NTURM, NTURW);
        trace_flag(c, MONTR, IERFTL);
    }
    return IERFTL;
}

int64_t IRTSBN(Core& c, int64_t NRPBN, int64_t NTSPS, int64_t NTUBN, ArrayRef<const int64_t> NTUPI, int64_t NTUPM,
               int64_t NTURM, int64_t NTURW, ShapedRef<int64_t, 2> NTUPG, int64_t JMNTR2, int64_t JMNTR6,
               int64_t JRPBN, int64_t JTPBN, int64_t MONTR, int64_t IERFTL) {
    const int64_t circuits = std::max<int64_t>(NRPBN, 1);
    const int64_t w = section_width(NTURM, NRPBN);
    // The fill reads the map along the rows of the first section: position p lies in row
    // ceil(p / w) at (p - 1) mod w + 1.
    const ArrayRef<int64_t> compressed = NTUPG.flat();
    auto row_of = [w](int64_t p) { return w > 0 ? (p + w - 1) / w : 0; };

    int64_t n = 1;  // corrected by -1 at the end
    int64_t q = 1;
    int64_t last_row = 0;  // row of the last position filled, kept from set to set
    bool stopped = false;
    for (int64_t k = 1; k <= NTUPM && !stopped; ++k) {
        const int64_t code = NTUPI(2 * k - 1);
        const int64_t P = NTUPI(2 * k);
        const int64_t r = code / TUBE_CODE_ROW;
        const int64_t t = code - TUBE_CODE_ROW * r;
        if (P <= 0 || P > NTSPS || r <= 0 || r > NTURW) {
            IERFTL = raise_message(c, MSG_ARRANGEMENT_PASS_OR_ROW_OUT_OF_RANGE);
            stopped = true;
            break;
        }
        if (t <= 0 || t > NTURM) {
            IERFTL = raise_message(c, MSG_ARRANGEMENT_TUBE_OUT_OF_RANGE);
            stopped = true;
            break;
        }
        const int64_t z = (r - 1) * w + t;
        for (int64_t p = q; p <= z; ++p) {
            compressed(p) = P;
            last_row = row_of(p);
            if (p == last_row * w && is_short_row(JTPBN, last_row))
                compressed(p) = 0;
            else
                ++n;
        }
        q = z + 1;
        // A set ending just before the empty last position of a short row skips it.
        if (last_row >= 1 && q == last_row * w && is_short_row(JTPBN, last_row) && q <= compressed.hi()) {
            compressed(q) = 0;
            ++q;
        }
    }

    if (!stopped) {
        n -= 1;
        if (JRPBN == 1) n *= circuits;
        if (n != NTUBN) {
            IERFTL = raise_message(c, MSG_ARRANGEMENT_TUBE_COUNT);
        } else if (JRPBN == 1) {
            // From the last row and position back, so no compressed value is overwritten before
            // it is copied.
            for (int64_t r = NTURW; r >= 1; --r)
                for (int64_t t = w; t >= 1; --t) {
                    const int64_t pass = compressed((r - 1) * w + t);
                    for (int64_t m = 1; m <= circuits; ++m) NTUPG(t + (m - 1) * w, r) = pass;
                }
            // Positions past the last whole section would otherwise keep compressed values of
            // later rows: tubes that no one counted.
            for (int64_t r = 1; r <= NTURW; ++r)
                for (int64_t i = circuits * w + 1; i <= NTURM; ++i) NTUPG(i, r) = 0;
        }
    }

    if (JMNTR2 == 1) {
        trace_heading(c, MONTR, "IRTSBN", JMNTR2, JMNTR6);
        if (JMNTR6 == 1) {
            trace_section(c, MONTR, "INPUT DATA");
            trace_values(c, MONTR, {{"NTURM", NTURM}, {"NTURW", NTURW}, {"NRPBN", NRPBN}, {"NTSPS", NTSPS},
                                    {"NTUBN", NTUBN}, {"NTUPM", NTUPM}});
            print_pairs(c, MONTR, NTUPI, NTUPM);
            trace_section(c, MONTR, "CONTROL DATA");
            trace_values(c, MONTR, {{"JRPBN", JRPBN}, {"JTPBN", JTPBN}, {"MONTR", MONTR}});
        }
        trace_section(c, MONTR, "OUTPUT DATA");
        print_map(c, MONTR, NTUPG, NTURM, NTURW);
        trace_flag(c, MONTR, IERFTL);
    }
    return IERFTL;
}

}  // namespace wymo
