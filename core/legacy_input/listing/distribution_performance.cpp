// The bodies of the x-side inlet distribution page and the performance page.
#include "core/legacy_input/listing/distribution_performance.h"

#include <cstdlib>
#include <string>

#include "core/base/line_format.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/legacy_input/listing/item_tables.h"

namespace wymo {

namespace {

std::string first(std::string_view text, std::size_t n) { return std::string(text.substr(0, n)); }

// A text cut or blank-padded to n characters.
std::string fitted(std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
}

// Item k of record 702 (2 or 3): the index label of the code as it came in columns 36-40 and the
// option text in the last `width` columns of the description, over the frame's "=".
void complete_option_item(ListingRecord& r, int64_t k, std::size_t width) {
    r.kinds(k) = std::llabs(r.kinds(k));
    // The look-up gets a copy because it may change the code it is passed; the label below is
    // built from the record's own number instead.
    int64_t code = r.rounded(k);
    const std::string text = listing_option_text(code, r.kinds(k));
    FixedText<6> label;
    int64_t L = 0, N2 = 0, N3 = 0;
    FORMAT_INDEX_LABEL(label, 1, r.rounded(k), L, N2, N3, static_cast<int64_t>(text.size()));
    std::string d(r.descriptions(k).view());
    d.replace(35, 5, fitted(first(label.view(), static_cast<std::size_t>(L)), 5));
    // Both replacements keep the length of the description. Width 7 fills columns 45 to 51 and
    // width 8 columns 44 to 51, so the text ends in the same column either way.
    d.replace(51 - width, width, fitted(text, width));
    r.descriptions(k) = d;
}

}  // namespace

// Group 1 is a single line of two counts. Groups 2 and 3 share a layout of three side-by-side
// blocks, with the heading written only at the group's first row and a data line for each row.
void ECHO_DISTRIBUTION_ITEMS(Core& c, ListingRecord& r) {
    if (r.group == 1) {
        write_listing_line(c, "");
        write_listing_line(c, Line()
                                  .X(1)
                                  .A(r.codes(1).view())
                                  .A(first(r.descriptions(1).view(), 41))
                                  .I(10, r.rounded(1))
                                  .X(2)
                                  .A(r.codes(2).view())
                                  .A(first(r.descriptions(2).view(), 41))
                                  .I(10, r.rounded(2))
                                  .view());
        return;
    }
    if (r.group != 2 && r.group != 3) return;
    if (r.row == r.first_row) {
        const int64_t record = r.group;  // table A record 2 (603) or 3 (604)
        auto d = [&](int64_t k) { return item_description_a(record, k).view(); };
        // Print columns of the three blocks, 32 apart; the data line below computes the same 20,
        // 52 and 84 on its own, so both must change together.
        constexpr int starts[] = {20, 52, 84};
        write_listing_line(c, "");
        write_listing_line(c, Line().T(45).A(d(1)).view());
        Line two, three, four;
        for (int p = 0; p < 3; ++p) {
            two.T(starts[p]).A(first(d(2), 24));
            three.T(starts[p]).A(first(d(3), 24));
            four.T(starts[p]).A(first(d(4), 24));
        }
        std::string line3(three.view());
        std::string line4(four.view());
        for (int p = 0; p < 3; ++p) {
            // The blocks repeat one heading text, so the block number is written over it. These
            // are string indices from 0: for the second block 52 + 3 - 1 = 54, which is column 55.
            line3[static_cast<std::size_t>(starts[p] + 3 - 1)] = static_cast<char>('1' + p);
            if (r.group == 3) line3[static_cast<std::size_t>(starts[p] + 18 - 1)] = static_cast<char>('1' + p);
            line4[static_cast<std::size_t>(starts[p] + 23 - 1)] = static_cast<char>('1' + p);
        }
        write_listing_line(c, two.view());
        write_listing_line(c, line3);
        if (r.group == 2) {
            write_listing_line(c, line4);
            write_listing_line(c, "");  // the normalised flux has no unit
        } else {
            const std::string label = first(r.labels(2).view(), static_cast<std::size_t>(r.label_lengths(2)));
            write_listing_line(c, Line().T(35).A(label).T(67).A(label).T(99).A(label).view());
        }
    }
    // Items 1, 3 and 5 are the numbers, and the last non-zero one decides; the first pair is
    // printed even when empty. Items 1, 0.9, 2, 1.1, 0, 0 give two pairs, at columns 20 and 52.
    const int64_t pairs = r.rounded(5) != 0 ? 3 : r.rounded(3) != 0 ? 2 : 1;
    Line l;
    l.X(1).A(first(r.codes(1).view(), 4));
    for (int64_t p = 1; p <= pairs; ++p) {
        const int column = 20 + 32 * static_cast<int>(p - 1);
        l.T(column).I(4, r.rounded(2 * p - 1)).T(column + 10).F(9, 2, r.values(2 * p));
    }
    write_listing_line(c, l.view());
}

void ECHO_PERFORMANCE_ITEMS(Core& c, ListingRecord& r) {
    if (r.group == 1) {
        // Integer division with ten rows to a set: first row 1 gives option 1 and first row 11
        // gives option 2.
        const int64_t s = r.set_first_row / 10 + 1;
        // The option titles follow the first five headings. The range test comes first, so an
        // option past the last heading gets 53 blanks instead of indexing beyond it.
        const std::string title = s >= 1 && s + 5 <= DECK_HEADINGS ? std::string(c.DECK_TEXTS.headings(5 + s).view())
                                                                   : std::string(53, ' ');
        write_listing_line(c, Line().T(9).A("OPTION ").I(2, s).A(": ").A(title).view());
        // Must precede the line below, which prints description 2 whole and takes the option text
        // from it.
        complete_option_item(r, 2, 7);
        write_listing_line(c, Line()
                                  .X(1)
                                  .A(r.codes(1).view())
                                  .A(first(r.descriptions(1).view(), 41))
                                  .I(10, r.rounded(1))
                                  .X(2)
                                  .A(r.codes(2).view())
                                  .A(r.descriptions(2).view())
                                  .view());
        complete_option_item(r, 3, 8);
        write_listing_line(c, Line().X(1).A(r.codes(3).view()).A(r.descriptions(3).view()).view());
        return;
    }
    if (r.row == r.first_row) {
        const int64_t record = 9 + r.group;  // table B record 12: the descriptions of 710
        // Cut widths and gaps put the headings at columns 9, 27, 45, 66, 84 and 102, each one
        // column left of its value field below.
        auto d = [&](int64_t k, std::size_t n) { return first(item_description_b(record, k).view(), n); };
        write_listing_line(c, "");
        write_listing_line(c, Line()
                                  .T(9)
                                  .A(d(1, 15)).X(3).A(d(2, 15)).X(3).A(d(3, 16)).X(5)
                                  .A(d(1, 15)).X(3).A(d(2, 15)).X(3).A(d(3, 16))
                                  .view());
    }
    // A row is left out when neither half has a first value above 1.0e-5, which also covers the
    // marker and NaN; one filled half is enough to print both. The heading is already written by
    // then.
    if (!(r.values(1) > 1.0e-5 || r.values(4) > 1.0e-5)) return;
    write_listing_line(c, Line()
                              .X(1)
                              .A(first(r.codes(1).view(), 4))
                              .T(10).F(11, 0, r.values(1))
                              .T(28).F(11, 5, r.values(2))
                              .T(46).F(11, 5, r.values(3))
                              .T(67).F(11, 0, r.values(4))
                              .T(85).F(11, 5, r.values(5))
                              .T(103).F(11, 5, r.values(6))
                              .view());
}

}  // namespace wymo
