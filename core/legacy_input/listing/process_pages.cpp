#include "core/legacy_input/listing/process_pages.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/base/line_format.h"
#include "core/core.h"
#include "core/run/blocks_q.h"

namespace wymo {

namespace {

constexpr int64_t FLOW_BASIS_TABLE = 34;
constexpr int64_t FOULING_PARAMETER_COLUMN = 15, DITTO_COLUMN = 21;

std::string code(const ListingRecord& r, int64_t k) { return std::string(r.codes(k).view()); }

// Items of 58 columns: a 41-column label with a 10-column number, or a 51-column text.
std::string number_item(const ListingRecord& r, int64_t k, const std::string& label, int decimals) {
    return code(r, k) + listing_fitted(label, 41) + format_F(10, decimals, r.values(k));
}
std::string unit_item(const ListingRecord& r, int64_t k, int decimals) {
    return number_item(r, k, listing_label_with_unit(r, k), decimals);
}
std::string plain_item(const ListingRecord& r, int64_t k, int decimals) {
    return number_item(r, k, listing_plain_label(r, k), decimals);
}
// The option line of item k: the text of a copy of its code, the index label of the code as it came.
std::string option_item(const ListingRecord& r, int64_t k, int64_t lookup) {
    const std::string text = listing_option_text(lookup, std::llabs(r.kinds(k)));
    return code(r, k) + listing_option_line(r, k, r.rounded(k), text);
}

void line(Core& c, const std::string& first, const std::string& second = {}) {
    std::string s = " " + first;
    if (!second.empty()) s += "  " + second;
    write_listing_line(c, s);
}

void heading(Core& c, std::string_view text, int column) {
    write_listing_line(c, "");
    write_listing_line(c, Line().T(column).A(text).view());
}

// The short option line of the enhancement options: at most 35 description characters.
std::string short_option_item(const ListingRecord& r, int64_t k) {
    int64_t lookup = r.rounded(k);
    const std::string text = listing_option_text(lookup, std::llabs(r.kinds(k)));
    FixedText<6> label;
    int64_t N1 = 0, N2 = 0, N3 = 0;
    const int64_t LT = static_cast<int64_t>(text.size());
    FORMAT_INDEX_LABEL(label, 1, r.rounded(k), N1, N2, N3, LT);
    const int64_t kept = std::min<int64_t>(50 - N1 - LT, 35);
    std::string s = kept >= 1 ? listing_description(r, k).substr(0, static_cast<std::size_t>(kept)) : std::string();
    s += std::string(label.view().substr(0, static_cast<std::size_t>(N1)));
    s += std::string(static_cast<std::size_t>(std::max<int64_t>(13 - LT, 1)), ' ') + text;
    return code(r, k) + listing_fitted(s, 51);
}

}  // namespace

void ECHO_STREAM_IDENTITY(Core& c, ListingRecord& r) {
    // Identification 2 is listed with the text of 5 (the x-side stream).
    const int64_t lookup = r.rounded(1) == 2 ? 5 : r.rounded(1);
    line(c, option_item(r, 1, lookup), unit_item(r, 2, 0));
    line(c, plain_item(r, 3, 3), plain_item(r, 4, 3));
    line(c, option_item(r, 5, r.rounded(5)));
}

void ECHO_FLOWRATES(Core& c, ListingRecord& r) {
    const std::string basis = listing_option_text(r.basis, FLOW_BASIS_TABLE);
    const bool fractions = r.basis == 3 || r.basis == 4;
    auto item = [&](int64_t k) {
        const std::string d = listing_description(r, k);
        std::string label;
        if (fractions) {
            label = basis + d.substr(13, 28);
        } else {
            const std::size_t L1 = static_cast<std::size_t>(r.label_lengths(1));
            label = basis + d.substr(13, 38 - L1 - 13) + listing_unit_text(r, 1) + d.substr(38, 3);
        }
        return number_item(r, k, label, fractions ? 2 : 0);
    };
    const int64_t n = r.item_count;
    for (int64_t k = 1; k <= 5; k += 2) {
        if (n < k) break;
        line(c, item(k), n >= k + 1 ? item(k + 1) : std::string());
    }
}

void ECHO_STREAM_CHARACTERISTICS(Core& c, ListingRecord& r) {
    switch (r.position) {
        case 1:  // 204
            line(c, unit_item(r, 1, 2), unit_item(r, 2, 2));
            line(c, unit_item(r, 3, 3), unit_item(r, 4, 3));
            return;
        case 2:  // 205: the heat load alone
            line(c, unit_item(r, 1, 1));
            return;
        case 3:  // 206
            line(c, unit_item(r, 1, 4), unit_item(r, 2, 4));
            line(c, unit_item(r, 3, 4));
            return;
        default: return;
    }
}

void ECHO_TUBESIDE_GROUPS(Core& c, ListingRecord& r) {
    switch (r.group) {
        case 1: ECHO_STREAM_IDENTITY(c, r); return;
        case 2:
            if (r.position == 1) heading(c, "** FLOWRATES/FRACTIONS **", 49);
            ECHO_FLOWRATES(c, r);
            return;
        case 3:
            if (r.position == 1) heading(c, "** STREAM CHARACTERISTICS **", 46);
            ECHO_STREAM_CHARACTERISTICS(c, r);
            return;
        case 4:
            if (r.position == 1) {  // 210: an out-of-range code is reset and listed "-"
                heading(c, "** CALCULATION OPTIONS **", 49);
                std::string items[2];
                for (int64_t k = 1; k <= 2; ++k) {
                    const std::string text = listing_option_text(r.rounded(k), std::llabs(r.kinds(k)));
                    items[k - 1] = code(r, k) + listing_option_line(r, k, r.rounded(k), text);
                }
                line(c, items[0], items[1]);
            } else {  // 211
                line(c, plain_item(r, 1, 3), plain_item(r, 2, 3));
                line(c, code(r, 3) + listing_plain_label(r, 3) + format_I(10, r.rounded(3)));
            }
            return;
        case 5:
            if (r.position == 1) heading(c, "** TUBESIDE ENHANCEMENT **", 49);
            ECHO_TUBESIDE_ENHANCEMENT(c, r);
            return;
        case 6:
            if (r.position == 1) heading(c, "** FOULING DETAILS **", 51);
            ECHO_TUBESIDE_FOULING(c, r);
            return;
        default: return;
    }
}

void ECHO_TUBESIDE_ENHANCEMENT(Core& c, ListingRecord& r) {
    switch (r.position) {
        case 1:  // 220
            line(c, short_option_item(r, 1), short_option_item(r, 2));
            line(c, unit_item(r, 3, 3), unit_item(r, 4, 3));
            line(c, unit_item(r, 5, 3), unit_item(r, 6, 3));
            return;
        case 2:  // 221
            line(c, unit_item(r, 1, 2), unit_item(r, 2, 2));
            return;
        case 3:  // 230
            line(c, unit_item(r, 1, 1), unit_item(r, 2, 6));
            line(c, unit_item(r, 3, 4), unit_item(r, 4, 1));
            line(c, unit_item(r, 5, 6), unit_item(r, 6, 4));
            return;
        default: return;
    }
}

void ECHO_TUBESIDE_FOULING(Core& c, ListingRecord& r) {
    switch (r.position) {
        case 1:  // 240
            line(c, option_item(r, 1, r.rounded(1)), unit_item(r, 2, 6));
            line(c, unit_item(r, 3, 4), unit_item(r, 4, 3));
            line(c, option_item(r, 5, r.rounded(5)));
            return;
        case 2: {  // 241: index lines, the number in parentheses ending in column 51
            std::string items[2];
            for (int64_t k = 1; k <= 2; ++k) {
                FixedText<6> label;
                int64_t N1 = 0, N2 = 0, N3 = 0;
                FORMAT_INDEX_LABEL(label, 1, r.rounded(k), N1, N2, N3, 0);
                items[k - 1] = code(r, k) +
                               listing_fitted(listing_description(r, k).substr(0, static_cast<std::size_t>(38 - N1)) +
                                                  std::string(13, ' ') +
                                                  std::string(label.view().substr(0, static_cast<std::size_t>(N1))),
                                              51);
            }
            line(c, items[0], items[1]);
            return;
        }
        case 3: {  // 242: the parameter named by the fouling method, then ditto marks
            std::string labels[6];
            for (int64_t k = 1; k <= 6; ++k) labels[k - 1] = listing_label_with_unit(r, k);
            const char* name = nullptr;
            switch (c.QTFOUL.JTFSWQ) {
                case 4: name = "  (VELOCITY) "; break;
                case 5: name = "(TEMPERATURE)"; break;
                case 6: name = "  (QUALITY)  "; break;
                case 7: name = "  (LENGTH)   "; break;
                default: break;
            }
            if (name != nullptr) labels[1].replace(FOULING_PARAMETER_COLUMN - 1, 13, name);
            labels[3][DITTO_COLUMN - 1] = '"';
            labels[5][DITTO_COLUMN - 1] = '"';
            for (int64_t k = 1; k <= 5; k += 2)
                line(c, number_item(r, k, labels[k - 1], 4), number_item(r, k + 1, labels[k], 3));
            return;
        }
        case 4:  // 243
            line(c, unit_item(r, 1, 4), unit_item(r, 2, 3));
            line(c, unit_item(r, 3, 4));
            return;
        default: return;
    }
}

}  // namespace wymo
