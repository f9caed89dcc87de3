#include "core/legacy_input/listing/geometry_groups.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>

#include "core/base/line_format.h"
#include "core/core.h"
#include "core/deck/deck_codes.h"
#include "core/legacy_input/listing/item_tables.h"
#include "core/materials/material_names.h"
#include "core/pages/report_units.h"

namespace wymo {

namespace {

constexpr std::size_t ITEM_TEXT = 51;
constexpr int64_t PASS_LAYOUT_RECORD = 10;  // record 108 of the description table
constexpr int64_t X_SIDE_METHOD_TABLE = 35;
constexpr int64_t TUBE_SHAPE_TABLE = 45;
constexpr int64_t MATERIAL_TABLE = 24;

std::string code_of_item(const ListingRecord& r, int64_t k) { return std::string(r.codes(k).view()); }

// Items of 58 characters: the code and a label with a number, or the code and an option line.
std::string counted(const ListingRecord& r, int64_t k) {
    return code_of_item(r, k) + listing_plain_label(r, k) + format_I(10, r.rounded(k));
}
std::string measured(const ListingRecord& r, int64_t k, const std::string& label, int decimals) {
    return code_of_item(r, k) + label + format_F(10, decimals, r.values(k));
}
std::string plain(const ListingRecord& r, int64_t k, int decimals) { return measured(r, k, listing_plain_label(r, k), decimals); }
std::string with_unit(const ListingRecord& r, int64_t k, int decimals = 2) {
    return measured(r, k, listing_label_with_unit(r, k), decimals);
}
std::string fan_curve(const ListingRecord& r, int64_t k, int decimals) {
    return measured(r, k, listing_fan_curve_label(r, k), decimals);
}

// The option of item k in table t: the index label of the code after the look-up.
std::string option(const ListingRecord& r, int64_t k, int64_t table) {
    int64_t code = r.rounded(k);
    const std::string text = listing_option_text(code, table);
    return code_of_item(r, k) + listing_option_line(r, k, code, text);
}
// The same, the index label showing the code as it arrived (an out-of-range code keeps its number).
std::string option_as_given(ListingRecord& r, int64_t k, int64_t table) {
    const int64_t given = r.rounded(k);
    const std::string text = listing_option_text(r.rounded(k), table);
    return code_of_item(r, k) + listing_option_line(r, k, given, text);
}
// The option line with one blank between label and text (items 105.4 and 105.6).
std::string option_one_blank(const ListingRecord& r, int64_t k, int64_t shown, const std::string& text) {
    FixedText<6> label;
    int64_t N1 = 0, N2 = 0, N3 = 0;
    FORMAT_INDEX_LABEL(label, 1, shown, N1, N2, N3, static_cast<int64_t>(text.size()));
    const std::string d = listing_description(r, k);
    return code_of_item(r, k) +
           listing_fitted(d.substr(0, static_cast<std::size_t>(std::max<int64_t>(N3, 1))) +
                      std::string(label.view().substr(0, static_cast<std::size_t>(N1))) + " " + text + " ",
                  ITEM_TEXT);
}

// Item 105.3: the bundle type, its second text ending in column 50.
std::string bundle_type(const ListingRecord& r) {
    const int64_t v = r.rounded(3);
    int64_t first = std::min<int64_t>(v, 2), second = v - 1;
    const std::string t = listing_option_text(first, 21);
    const std::string t2 = listing_option_text(second, 22);
    FixedText<6> label;
    int64_t N1 = 0, N2 = 0, N3 = 0;
    FORMAT_INDEX_LABEL(label, 1, v, N1, N2, N3, static_cast<int64_t>(t.size()));
    N3 = std::max<int64_t>(N3 - static_cast<int64_t>(t2.size()), 1);
    std::string text = listing_fitted(listing_description(r, 3).substr(0, static_cast<std::size_t>(N3)) +
                                  std::string(label.view().substr(0, static_cast<std::size_t>(N1))) + " " + t + " ",
                              ITEM_TEXT);
    const std::string tail = t2 + " ";
    text.replace(ITEM_TEXT - tail.size(), tail.size(), tail);
    return code_of_item(r, 3) + text;
}

// Item 105.4: the x-side flow direction, by the direction index of the angle.
std::string flow_direction(const ListingRecord& r) {
    const int64_t v = r.rounded(4);
    int64_t index = (std::llabs(v + 1) - 90) / 90 + 2;
    const std::string text = listing_option_text(index, 30);
    return option_one_blank(r, 4, v, text);
}

// Item 110.6: the x-side method. The options step may choose a method (4, 7) that has no text of
// its own; its number is listed as it stands, with no text, rather than "-" and "UNSET".
std::string x_side_method(const ListingRecord& r) {
    const int64_t given = r.rounded(6);
    int64_t code = given;
    std::string text = listing_option_text(code, X_SIDE_METHOD_TABLE);
    if (given > 0 && code == 0) {
        text.assign(1, ' ');
        code = given;
    }
    return code_of_item(r, 6) + listing_option_line(r, 6, code, text);
}

// The records hold some items in the program's codes and units, not the deck's: the lines show
// them as the deck gives them, so that the texts of the tables (in the deck's code order) and the
// degree labels say what the program holds.

// Item 110.5: the tube shape is held as its code + 1.
std::string tube_shape(const ListingRecord& r) {
    ListingRecord shown = r;
    shown.rounded(5) = rounded_item(deck_tube_shape(static_cast<double>(r.rounded(5))));
    return option(shown, 5, TUBE_SHAPE_TABLE);
}

// An angle held in radians, printed in degrees with 2 decimals under its degree label.
std::string angle_in_degrees(const ListingRecord& r, int64_t k) {
    ListingRecord shown = r;
    shown.values(k) = deck_angle_in_degrees(r.values(k));
    return plain(shown, k, 2);
}

// A material item holds a material number: the line names that material (as the results do) and
// shows the deck code that selects it, "-" for a number no deck code gives (the default fin
// material). The material table is in the deck's code order and would name another material.
std::string material(Core& c, const ListingRecord& r, int64_t k) {
    const int64_t number = r.rounded(k);
    std::string text;
    if (number > 0) {
        text = material_table_name(c, number);
    } else {
        int64_t none = 0;
        text = listing_option_text(none, MATERIAL_TABLE);
    }
    const int64_t code = number > 0 ? deck_material_code(static_cast<double>(number)) : 0;
    return code_of_item(r, k) + listing_option_line(r, k, code, text);
}

}  // namespace

void ECHO_GEOMETRY_GROUPS(Core& c, ListingRecord& r) {
    switch (r.group) {
        case 1: ECHO_PASS_TUBE_ARRANGEMENT(c, r); return;
        case 3: ECHO_TUBE_DETAILS(c, r); return;
        case 4: ECHO_FIN_DETAILS(c, r); return;
        case 5: ECHO_NONCIRCULAR_TUBE_DETAILS(c, r); return;
        case 6: ECHO_MATERIALS_DETAILS(c, r); return;
        case 7: ECHO_FAN_DETAILS(c, r); return;
        case 8:
            r.position += 3;
            ECHO_FAN_DETAILS(c, r);
            return;
        case 2: break;
        default: return;
    }
    // The pass layout: three sets of last tube number and pass number per record.
    if (r.rounded(1) == 0) return;
    if (r.row == r.first_row) {
        for (int64_t second = 0; second <= 1; ++second) {
            std::string text;
            for (int64_t k = 1 + second; k <= 6; k += 2)
                text += std::string(item_description_a(PASS_LAYOUT_RECORD, k).view().substr(0, 26));
            write_listing_line(c, "        " + text);
        }
    }
    const int64_t n = r.rounded(5) != 0 ? 6 : r.rounded(3) != 0 ? 4 : 2;
    Line l;
    l.X(1).A(r.codes(1).view()).X(4);
    for (int64_t k = 1; k <= n; ++k) l.I(5, r.rounded(k)).X(8);
    write_listing_line(c, l.view());
}

void ECHO_PASS_TUBE_ARRANGEMENT(Core& c, ListingRecord& r) {
    const int64_t n = r.item_count;
    switch (r.position) {
        case 1: {  // 102: the fan configuration lists 2 as 3 (no fans) and 3 as 2 (induced)
            write_listing_pair(c, counted(r, 1), counted(r, 2));
            if (n >= 3) {
                int64_t fans = r.rounded(4);
                if (fans == 2) fans = 3;
                else if (fans == 3) fans = 2;
                const std::string text = listing_option_text(fans, 29);
                write_listing_pair(c, counted(r, 3), code_of_item(r, 4) + listing_option_line(r, 4, fans, text));
            }
            if (n >= 5) write_listing_pair(c, option(r, 5, 19));
            return;
        }
        case 2:  // 103
            write_listing_pair(c, option(r, 1, 12), with_unit(r, 2));
            if (n >= 5) {
                write_listing_pair(c, with_unit(r, 3), plain(r, 4, 2));
                write_listing_pair(c, option(r, 5, 26));
            }
            return;
        case 3:  // 104
            write_listing_pair(c, counted(r, 1), counted(r, 2));
            if (n >= 3) write_listing_pair(c, with_unit(r, 3), with_unit(r, 4));
            return;
        case 4: {  // 105
            write_listing_pair(c, counted(r, 1), counted(r, 2));
            if (n >= 3) write_listing_pair(c, bundle_type(r), flow_direction(r));
            if (n >= 5) {
                int64_t orientation = r.rounded(6);
                const std::string text = listing_option_text(orientation, 4);
                write_listing_pair(c, plain(r, 5, 1), option_one_blank(r, 6, orientation, text));
            }
            return;
        }
        case 5:  // 106
            write_listing_pair(c, counted(r, 1), counted(r, 2));
            return;
        case 6:  // 107
            write_listing_heading(c, "** PASS AND TUBE ARRANGEMENTS **", 48);
            write_listing_pair(c, counted(r, 1));
            return;
        default: return;
    }
}

void ECHO_TUBE_DETAILS(Core& c, ListingRecord& r) {
    const int64_t n = r.item_count;
    if (r.position == 1) {  // 109
        write_listing_heading(c, "** TUBE DETAILS **", 52);
        write_listing_pair(c, counted(r, 1), with_unit(r, 2));
        if (n >= 3) write_listing_pair(c, with_unit(r, 3), with_unit(r, 4));
        if (n >= 5) write_listing_pair(c, angle_in_degrees(r, 5), with_unit(r, 6));
    } else if (r.position == 2) {  // 110
        write_listing_pair(c, with_unit(r, 1), with_unit(r, 2));
        if (n >= 3) write_listing_pair(c, with_unit(r, 3), counted(r, 4));
        if (n >= 5) write_listing_pair(c, tube_shape(r), x_side_method(r));
    }
}

void ECHO_FIN_DETAILS(Core& c, ListingRecord& r) {
    const int64_t n = r.item_count;
    const int64_t p = r.position;
    if (p == 1) write_listing_heading(c, "** FIN DETAILS **", 53);
    if (p == 1 || p == 4 || p == 6 || p == 8) {  // the fin types
        write_listing_pair(c, option(r, 1, 8), with_unit(r, 2));
        if (n >= 3) write_listing_pair(c, with_unit(r, 3), with_unit(r, 4));
        if (n >= 5) write_listing_pair(c, with_unit(r, 5), with_unit(r, 6));
    } else if (p == 2 || p == 5 || p == 7 || p == 9) {  // studs and serrations
        if (n >= 1) write_listing_pair(c, counted(r, 1), with_unit(r, 2));
        if (n >= 3) write_listing_pair(c, with_unit(r, 3), with_unit(r, 4));
    } else if (p == 3) {  // last rows of the fin types
        write_listing_pair(c, counted(r, 1), counted(r, 2));
        // 113.4 holds the inlet nozzle orientation, in radians.
        write_listing_pair(c, counted(r, 3), angle_in_degrees(r, 4));
    } else if (p == 10) {  // tube diameters of types 2 to 4
        for (int64_t k = 1; k <= 5; k += 2) write_listing_pair(c, with_unit(r, k), with_unit(r, k + 1));
    }
}

void ECHO_NONCIRCULAR_TUBE_DETAILS(Core& c, ListingRecord& r) {
    if (r.position == 1) write_listing_heading(c, "** NON-CIRCULAR TUBE DETAILS **", 49);
    if (r.position < 1 || r.position > 4) return;
    for (int64_t k = 1; k <= 5; k += 2) write_listing_pair(c, with_unit(r, k), with_unit(r, k + 1));
}

void ECHO_MATERIALS_DETAILS(Core& c, ListingRecord& r) {
    if (r.position == 1) write_listing_heading(c, "** EXCHANGER MATERIALS DETAILS **", 48);
    if (r.position < 1 || r.position > 3) return;
    write_listing_pair(c, material(c, r, 1), with_unit(r, 2));
    write_listing_pair(c, with_unit(r, 3), material(c, r, 4));
    if (r.position == 2) write_listing_pair(c, with_unit(r, 5));
    else write_listing_pair(c, with_unit(r, 5), with_unit(r, 6));
}

void ECHO_FAN_DETAILS(Core& c, ListingRecord& r) {
    switch (r.position) {
        case 1: {  // 160
            write_listing_heading(c, "** FAN AND HARDWARE DETAILS **", 48);
            // 160.2 is an angle held in radians, or with louvre type 5 a loss coefficient.
            const std::string louvre = r.rounded(1) == LOUVRE_LOSS_COEFFICIENT ? plain(r, 2, 2) : angle_in_degrees(r, 2);
            write_listing_pair(c, option_as_given(r, 1, 15), louvre);
            write_listing_pair(c, option_as_given(r, 3, 33));
            return;
        }
        case 2:  // 161
            for (int64_t k = 1; k <= 5; k += 2) write_listing_pair(c, with_unit(r, k), with_unit(r, k + 1));
            return;
        case 3:  // 162
            write_listing_pair(c, plain(r, 1, 2), plain(r, 2, 2));
            write_listing_pair(c, with_unit(r, 3), with_unit(r, 4));
            write_listing_pair(c, option_as_given(r, 5, 7), with_unit(r, 6));
            return;
        case 4:  // 164
            write_listing_heading(c, "** FAN PERFORMANCE DETAILS **", 48);
            write_listing_pair(c, with_unit(r, 1), with_unit(r, 2));
            write_listing_pair(c, with_unit(r, 3), option_as_given(r, 4, 32));
            return;
        case 5:
        case 6:
        case 7:
        case 8: {  // 165-168: the fan curve; points 3 and 4 with one decimal
            const int decimals = r.position == 6 ? 1 : 2;
            for (int64_t k = 1; k <= 5; k += 2) write_listing_pair(c, fan_curve(r, k, decimals), fan_curve(r, k + 1, decimals));
            return;
        }
        default: return;
    }
}

}  // namespace wymo
