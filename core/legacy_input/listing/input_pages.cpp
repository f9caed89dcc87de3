#include "core/legacy_input/listing/input_pages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>
#include <string>

#include "core/base/error.h"
#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/deck/deck_format.h"
#include "core/legacy_input/legacy_input_blocks.h"
#include "core/legacy_input/listing/distribution_performance.h"
#include "core/legacy_input/listing/process_pages.h"
#include "core/legacy_input/listing/item_tables.h"
#include "core/pages/page_control.h"
#include "core/pages/report_units.h"
#include "core/run/blocks_q.h"
#include "data/option_texts.h"

namespace wymo {

namespace {

constexpr int64_t ITEM_TEXT = 51, ITEM_LABEL = 41;
constexpr std::string_view STATUS_LETTERS = " DXCFU ==";
constexpr std::string_view CONTINUATION_LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int64_t FLAG_NOT_LISTED = 7;
constexpr int64_t DISTRIBUTION_UNIT_BLOCK = 45;  // JUNIT entry of the distribution and performance pages
constexpr int64_t ENHANCEMENT_FROM_CURVES = 4, CURVES_USED = 2;

int64_t code_of(double v) { return deck_code(v); }

// The page title: two blank lines, the title from its column, and a blank line when asked.
void page_title(Core& c, std::string_view title, int column, bool blank_after) {
    write_listing_line(c, "");
    write_listing_line(c, "");
    write_listing_line(c, Line().T(column).A(title).view());
    if (blank_after) write_listing_line(c, "");
}

// One group of a page table: its rows, reservation and the item count of each row.
struct PageGroup {
    int64_t first_row;
    int64_t last_row;
    int64_t lines;
    std::array<int64_t, 10> items;  // by position
};

constexpr const char* GEOMETRY_CODES[GEOMETRY_ROWS] = {
    "102", "103", "104", "105", "106", "107", "108", "108", "108", "108", "108", "108", "108", "108",
    "108", "108", "108", "108", "108", "108", "108", "108", "108", "108", "108", "108", "108", "108",
    "108", "108", "108", "108", "108", "109", "110", "111", "112", "113", "114", "115", "116", "117",
    "118", "119", "120", "121", "122", "123", "124", "141", "142", "143", "144", "145", "146", "160",
    "161", "162", "163", "164", "165", "166", "167", "168", "170", "171", "172"};
constexpr const char* TUBE_SIDE_CODES[TUBE_SIDE_ROWS] = {"202", "203", "203", "203", "203", "204",
                                                         "205", "206", "210", "211", "220", "221",
                                                         "230", "240", "241", "242", "243"};
constexpr const char* X_SIDE_CODES[X_SIDE_ROWS] = {"202", "203", "203", "203", "203", "204", "205", "206",
                                                   "210", "250", "251", "252", "253", "254", "255", "256",
                                                   "257", "258", "259", "260", "261", "262", "265", "270"};

// The record of one row: codes, descriptions, kinds, values (converted when asked) and labels.
struct RecordPreparation {
    int64_t continuation = 0;
    std::string_view record_code;
    int64_t description_record = 0;  // 0: no descriptions
    bool table_a = true;
    int64_t items = 0;
    bool convert = true;            // values converted and labels prepared
    int64_t unit_set = 0;
    int64_t label_width = GEOMETRY_LABEL_WIDTH;
};

void prepare_record(const ListingDeckPart& part, int64_t row, const RecordPreparation& p, ListingRecord& r) {
    FArray<char, 6> markers{};
    FArray<int64_t, 6> flags{};
    UNPACK_ITEM_DESCRIPTORS(part, row, 6, markers, flags, r.rounded);
    BUILD_COLUMN_CODES(p.continuation, flags, p.record_code, markers, r.codes);
    for (int64_t k = 1; k <= 6; ++k) {
        r.descriptions(k).fill_blank();
        if (p.description_record > 0 && k <= p.items) {
            const ItemDescription& d =
                p.table_a ? item_description_a(p.description_record, k) : item_description_b(p.description_record, k);
            r.descriptions(k) = d.view();
            r.descriptions(k)(40) = '=';
        }
        r.kinds(k) = part.kind(k, row);
        r.values(k) = p.convert ? part.value(k, row) : 0.0;
        r.labels(k).fill_blank();
        r.label_lengths(k) = 1;
    }
    r.item_count = p.items;
    r.row = row;
    r.field_count = 6;
}

// Values to the page's unit set and the unit labels, in the page's label width.
void convert_and_label(ListingRecord& r, int64_t unit_set, int64_t label_width) {
    TO_OUTPUT_UNITS(r.values.flat(), std::as_const(r.kinds).flat(), 1, unit_set, 6);
    if (label_width == GEOMETRY_LABEL_WIDTH) {
        FArray<FixedText<GEOMETRY_LABEL_WIDTH>, 6> labels{};
        UNIT_LABEL_TEXT<GEOMETRY_LABEL_WIDTH>(std::as_const(r.kinds).flat(), unit_set, 6,
                                              r.label_lengths.flat(), labels.flat());
        for (int64_t k = 1; k <= 6; ++k) {
            r.labels(k) = labels(k).view();
            r.label_lengths(k) = std::min<int64_t>(r.label_lengths(k), GEOMETRY_LABEL_WIDTH);
        }
    } else {
        UNIT_LABEL_TEXT<PROCESS_LABEL_WIDTH>(std::as_const(r.kinds).flat(), unit_set, 6,
                                             r.label_lengths.flat(), r.labels.flat());
    }
}

// The process pages: the flow group and the fixed groups of one side.
void process_page(Core& c, const ListingDeckPart& part, int64_t unit_set, const ListingBody& body, bool tube_side) {
    const PageGroup tube_groups[] = {
        {1, 1, 7, {5}}, {2, 5, 0, {}}, {6, 8, 7, {4, 1, 3}}, {9, 10, 5, {2, 3}}, {11, 13, 9, {6, 2, 6}},
        {14, 17, 11, {6, 2, 6, 3}}};
    const PageGroup x_groups[] = {{1, 1, 7, {5}},          {2, 5, 0, {}},           {6, 8, 7, {4, 1, 3}},
                                  {9, 10, 8, {2, 6}},      {11, 13, 12, {6, 4, 6}}, {14, 15, 10, {6, 6}},
                                  {16, 17, 10, {6, 6}},    {18, 20, 14, {4, 6, 6}}, {21, 22, 10, {6, 6}},
                                  {23, 23, 3, {2}}};
    const std::span<const PageGroup> groups =
        tube_side ? std::span<const PageGroup>(tube_groups) : std::span<const PageGroup>(x_groups);
    const char* const* codes = tube_side ? TUBE_SIDE_CODES : X_SIDE_CODES;

    // The flow records given, their leading given flows, and the basis of the flows.
    FArray<int64_t, 5> given{};
    double total = 0;
    int64_t used = 0, given_sum = 0;
    for (int64_t row = 2; row <= 5; ++row) {
        if (!(part.value(1, row) > 1.0e-5)) continue;
        int64_t n = 0;
        while (n < 6 && 3600.0 * part.value(n + 1, row) >= 1.0e-5) {
            total += part.value(n + 1, row);
            ++n;
        }
        given(row) = n;
        given_sum += n;
        ++used;
    }
    int64_t basis = rounded_item(part.value(5, 1));
    if (basis == 0) basis = 1;
    if (total <= 1.0) basis += 2;

    for (std::size_t g = 0; g < groups.size(); ++g) {
        const PageGroup& pg = groups[g];
        const bool flow_group = g == 1;
        const int64_t last = flow_group ? 1 + used : pg.last_row;
        const int64_t lines = flow_group ? (given_sum == 0 ? 0 : (given_sum + 1) / 2 + 2) : pg.lines;
        REPORT_PAGE_CONTROL(c, lines, INPUT_PAGES_SECTION, 0);
        if (g == 0) {
            if (tube_side) page_title(c, "**** PROCESS DATA - TUBESIDE ****", 45, true);
            else page_title(c, "**** PROCESS DATA - X-SIDE ****", 46, true);
        }
        for (int64_t row = pg.first_row; row <= last; ++row) {
            const int64_t position = row - pg.first_row + 1;
            RecordPreparation p;
            p.continuation = flow_group ? position - 1 : 0;
            p.record_code = codes[row - 1];
            p.table_a = false;
            p.description_record = tube_side ? tube_side_description_record(row) : x_side_description_record(row);
            p.items = flow_group ? given(row) : pg.items[static_cast<std::size_t>(position - 1)];
            ListingRecord r;
            prepare_record(part, row, p, r);
            if (tube_side && row == 16) {
                // The fouling parameters follow the fouling option of 240.1.
                const int64_t option = code_of(part.value(1, 14));
                const int64_t kind = option == 4 ? 10 : option == 5 ? 3 : option == 7 ? 1 : 0;
                for (int64_t k : {2, 4, 6}) r.kinds(k) = kind;
            }
            if (!tube_side && (row == 11 || row == 12)) {
                // The humidity follows its parameter: 3 and 4 are temperatures.
                const int64_t parameter = r.rounded(3);
                r.kinds(4) = parameter == 3 || parameter == 4 ? 3 : 0;
            }
            if (!flow_group || basis <= 2) convert_and_label(r, unit_set, PROCESS_LABEL_WIDTH);
            else for (int64_t k = 1; k <= 6; ++k) r.values(k) = part.value(k, row);
            r.position = position;
            r.group = static_cast<int64_t>(g) + 1;
            r.first_row = pg.first_row;
            r.basis = basis;
            r.report_unit = c.QDVICE.MLNPRQ;
            body(c, r);
            basis = r.basis;  // the flows' look-up resets a code outside its texts
        }
    }
}

}  // namespace

std::string listing_fitted(std::string s, std::size_t width) {
    s.resize(width, ' ');
    return s;
}


std::string listing_description(const ListingRecord& r, int64_t k) { return std::string(r.descriptions(k).view()); }

std::string listing_unit_text(const ListingRecord& r, int64_t k) {
    return std::string(r.labels(k).view().substr(0, static_cast<std::size_t>(r.label_lengths(k))));
}

// The three label forms of 41 characters.
std::string listing_plain_label(const ListingRecord& r, int64_t k) { return listing_description(r, k).substr(0, ITEM_LABEL); }
std::string listing_label_with_unit(const ListingRecord& r, int64_t k) {
    const std::string d = listing_description(r, k);
    const std::size_t L = static_cast<std::size_t>(r.label_lengths(k));
    return d.substr(0, 38 - L) + listing_unit_text(r, k) + d.substr(38, 3);
}
std::string listing_fan_curve_label(const ListingRecord& r, int64_t k) {
    if (r.label_lengths(k) > 1) return listing_label_with_unit(r, k);
    const std::string d = listing_description(r, k);
    return d.substr(0, 38) + " " + d.substr(38, 2);
}

// The option line: the description cut to N3, the index label, N2 blanks and the text ending in
// column 51. `shown` is the number of the index label.
std::string listing_option_line(const ListingRecord& r, int64_t k, int64_t shown, const std::string& text) {
    FixedText<6> label;
    int64_t N1 = 0, N2 = 0, N3 = 0;
    FORMAT_INDEX_LABEL(label, 1, shown, N1, N2, N3, static_cast<int64_t>(text.size()));
    const std::string d = listing_description(r, k);
    return listing_fitted(d.substr(0, static_cast<std::size_t>(std::max<int64_t>(N3, 0))) +
                      std::string(label.view().substr(0, static_cast<std::size_t>(N1))) +
                      std::string(static_cast<std::size_t>(N2), ' ') + text,
                  ITEM_TEXT);
}

void write_listing_line(Core& c, std::string_view line) {
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    c.units.write_line(c.QDVICE.MLNPRQ, line);
}

void write_listing_pair(Core& c, const std::string& first, const std::string& second) {
    std::string s = " " + first;
    if (!second.empty()) s += "  " + second;
    write_listing_line(c, s);
}

void write_listing_heading(Core& c, std::string_view text, int column) {
    write_listing_line(c, "");
    write_listing_line(c, Line().T(column).A(text).view());
}

std::string listing_option_text(int64_t& code, int64_t table) {
    char buf[OPTION_TEXT_FIELD];
    std::fill(std::begin(buf), std::end(buf), ' ');
    int64_t t = table, length = 0;
    OPTION_VALUE_TEXT(code, t, std::span<char>(buf, OPTION_TEXT_FIELD), length);
    return std::string(buf, static_cast<std::size_t>(length));
}

int64_t rounded_item(double v) {
    if (!(std::fabs(v) < 9.0e18)) return 0;
    return static_cast<int64_t>(std::llround(v));
}

void UNPACK_ITEM_DESCRIPTORS(const ListingDeckPart& part, int64_t row, int64_t field_count, FArray<char, 6>& markers,
                             FArray<int64_t, 6>& flags, FArray<int64_t, 6>& rounded) {
    for (int64_t k = 1; k <= 6; ++k) rounded(k) = rounded_item(part.value(k, row));
    for (int64_t k = 1; k <= std::min<int64_t>(field_count, 6); ++k) {
        flags(k) = part.flag(k, row);
        markers(k) = part.marker(k, row);
    }
}

void BUILD_COLUMN_CODES(int64_t continuation, const FArray<int64_t, 6>& flags, std::string_view record_code,
                        const FArray<char, 6>& markers, FArray<FixedText<7>, 6>& codes) {
    const char letter =
        continuation >= 1 && continuation <= 26 ? CONTINUATION_LETTERS[static_cast<std::size_t>(continuation - 1)] : '.';
    for (int64_t k = 1; k <= 6; ++k) {
        const int64_t f = flags(k);
        FixedText<7>& code = codes(k);
        code.fill_blank();
        if (f == FLAG_NOT_LISTED) continue;
        // A flag outside the letters' string is shown with a blank letter rather than read past it.
        const char status = f >= 0 && f < static_cast<int64_t>(STATUS_LETTERS.size())
                                ? STATUS_LETTERS[static_cast<std::size_t>(f)]
                                : ' ';
        if (k <= 2) {
            for (std::size_t i = 0; i < 3 && i < record_code.size(); ++i) code.c[i] = record_code[i];
            code(4) = letter;
        } else {
            code(4) = '.';
        }
        code(5) = static_cast<char>('0' + k);
        code(6) = status;
        code(7) = markers(k);
    }
}

void FORMAT_INDEX_LABEL(FixedText<6>& label, int64_t form, int64_t n, int64_t& L, int64_t& N2, int64_t& N3,
                        int64_t LT) {
    std::string digits;
    if (n < 1) {
        digits = "-";
    } else {
        digits = n > 9999 ? "****" : std::to_string(n);
        if (form == 1) digits = "(" + digits + ")";
    }
    label = digits;
    L = std::max<int64_t>(static_cast<int64_t>(label.trimmed_size()), 1);
    N2 = std::max<int64_t>(13 - LT, 1);
    N3 = 51 - LT - L - N2;
}

void CHOOSE_NUMBER_FORMAT(FixedText<10>& text, int64_t d, double value) {
    if (d < 1 || d > 10) throw CoreError("CHOOSE_NUMBER_FORMAT", "no number layout " + std::to_string(d));
    text = d == 1 ? format_E(10, 4, value) : format_F(10, static_cast<int>(d - 2), value);
}

void ECHO_GEOMETRIC_DATA(Core& c, const ListingDeckPart& part, int64_t unit_set) {
    const PageGroup groups[] = {
        {1, 6, 16, {5, 5, 4, 6, 2, 1}},
        {7, 7, 3, {6}},
        {34, 35, 8, {6, 6}},
        {36, 45, 27, {6, 4, 4, 6, 4, 6, 4, 6, 4, 6}},
        {46, 49, 14, {6, 6, 6, 6}},
        {50, 52, 11, {6, 5, 6}},
        {56, 58, 10, {3, 6, 6}},
        {60, 64, 16, {4, 6, 6, 6, 6}},
    };
    for (std::size_t g = 0; g < std::size(groups); ++g) {
        const PageGroup& pg = groups[g];
        int64_t last = pg.last_row, lines = pg.lines;
        const bool pass_layout = g == 1;
        if (pass_layout) {
            // 108 and as many continuation records as have a first value.
            int64_t n = 0;
            for (int64_t row = 8; row <= 33; ++row)
                if (rounded_item(part.value(1, row)) != 0) ++n;
            last = 7 + n;
            lines = 3 + n;
        }
        REPORT_PAGE_CONTROL(c, lines, INPUT_PAGES_SECTION, 0);
        if (g == 0) page_title(c, "**** GEOMETRIC DATA ****", 49, true);
        for (int64_t row = pg.first_row; row <= last; ++row) {
            const int64_t position = row - pg.first_row + 1;
            const bool continuation = pass_layout && position > 1;
            RecordPreparation p;
            p.continuation = pass_layout ? position - 1 : 0;
            p.record_code = GEOMETRY_CODES[row - 1];
            p.description_record = continuation ? 0 : geometry_description_record(row);
            p.items = pass_layout ? 6 : pg.items[static_cast<std::size_t>(position - 1)];
            p.convert = !continuation;
            ListingRecord r;
            prepare_record(part, row, p, r);
            if (!continuation) convert_and_label(r, unit_set, GEOMETRY_LABEL_WIDTH);
            r.position = position;
            r.group = static_cast<int64_t>(g) + 1;
            r.first_row = pg.first_row;
            ECHO_GEOMETRY_GROUPS(c, r);
        }
    }
}

void ECHO_TUBESIDE_PROCESS_DATA(Core& c, const ListingDeckPart& part, int64_t unit_set, const ListingBody& body) {
    process_page(c, part, unit_set, body, true);
}

void ECHO_XSIDE_PROCESS_DATA(Core& c, const ListingDeckPart& part, int64_t unit_set, const ListingBody& body) {
    process_page(c, part, unit_set, body, false);
}

void ECHO_INLET_DISTRIBUTION_DATA(Core& c, const ListingDeckPart& part, int64_t unit_set, const ListingBody& body) {
    auto used = [&](int64_t first, int64_t last) {
        int64_t n = 0;
        for (int64_t row = first; row <= last; ++row)
            if (rounded_item(part.value(1, row)) != 0) ++n;
        return n;
    };
    const int64_t c2 = used(2, 25), c3 = used(26, 49);
    const PageGroup groups[] = {{1, 1, 6, {2}}, {2, 1 + c2, 6 + c2, {}}, {26, 25 + c3, 5 + c3, {}}};
    const char* codes[] = {"602", "603", "604"};
    for (std::size_t g = 0; g < std::size(groups); ++g) {
        const PageGroup& pg = groups[g];
        REPORT_PAGE_CONTROL(c, pg.lines, INPUT_PAGES_SECTION, 0);
        if (g == 0) page_title(c, "**** X-SIDE INLET DISTRIBUTION ****", 47, false);
        for (int64_t row = pg.first_row; row <= pg.last_row; ++row) {
            const int64_t position = row - pg.first_row + 1;
            RecordPreparation p;
            p.continuation = g == 0 ? 0 : position - 1;
            p.record_code = codes[g];
            p.description_record = position == 1 ? distribution_description_record(row) : 0;
            p.items = g == 0 ? 2 : 6;
            ListingRecord r;
            prepare_record(part, row, p, r);
            convert_and_label(r, unit_set, GEOMETRY_LABEL_WIDTH);
            r.position = position;
            r.group = static_cast<int64_t>(g) + 1;
            r.first_row = pg.first_row;
            body(c, r);
        }
    }
}

void ECHO_PERFORMANCE_DATA(Core& c, const ListingDeckPart& part, int64_t r0, const ListingBody& body) {
    int64_t used = 0;
    for (int64_t row = r0 + 2; row <= r0 + 9; ++row)
        if (rounded_item(part.value(1, row)) != 0 || rounded_item(part.value(4, row)) != 0) ++used;
    const PageGroup groups[] = {{1, 1, 6, {3}}, {2, 2, 0, {0}}, {3, 10, 3 + 1 + used, {}}};
    const char* codes[] = {"702", "703", "710"};
    for (std::size_t g = 0; g < std::size(groups); ++g) {
        const PageGroup& pg = groups[g];
        REPORT_PAGE_CONTROL(c, pg.lines, INPUT_PAGES_SECTION, 0);
        if (g == 0) page_title(c, "**** PERFORMANCE DATA ****", 48, false);
        if (g == 1) continue;  // 703 is not listed
        for (int64_t set_row = pg.first_row; set_row <= pg.last_row; ++set_row) {
            RecordPreparation p;
            p.record_code = codes[g];
            p.table_a = false;
            p.description_record = performance_description_record(set_row);
            p.items = g == 0 ? 3 : 6;
            ListingRecord r;
            prepare_record(part, r0 + set_row - 1, p, r);
            r.row = set_row;
            r.position = set_row - pg.first_row + 1;
            r.group = static_cast<int64_t>(g) + 1;
            r.first_row = pg.first_row;
            r.set_first_row = r0;
            for (int64_t k = 1; k <= 6; ++k) r.values(k) = part.value(k, r0 + set_row - 1);
            body(c, r);
        }
    }
}

void LEGACY_ITEM_DISPATCH(Core& c, const DeckArrays& d, const ListingBodies& bodies) {
    // The markers would show an item changed since the last listing; every listing starts afresh.
    static_assert(sizeof(FArray<char, 6, 9>) == 54);
    FArray<char, 6, 9> m_options;
    FArray<char, 6, GEOMETRY_ROWS> m_geometry;
    FArray<char, 6, PROCESS_ROWS> m_process;
    FArray<char, 6, DISTRIBUTION_ROWS> m_distribution;
    FArray<char, 6, PERFORMANCE_ROWS> m_performance;
    m_options.fill(' ');
    m_geometry.fill(' ');
    m_process.fill(' ');
    m_distribution.fill(' ');
    m_performance.fill(' ');
    auto kinds = [](int64_t section) { return ITEM_UNIT_KIND_TABLE[static_cast<std::size_t>(section)].data(); };
    // The options records have no kinds: the geometry kinds stand in, unread.
    const ListingDeckPart options{&d.DTOP(1, 1), &d.IDTOP(1, 1), &m_options(1, 1), kinds(UNIT_KIND_GEOMETRY), 9};
    ECHO_OPTIONS_DATA(c, options);
    const ListingDeckPart geometry{&d.DTGM(1, 1), &d.IDTGM(1, 1), &m_geometry(1, 1), kinds(UNIT_KIND_GEOMETRY),
                                   GEOMETRY_ROWS};
    ECHO_GEOMETRIC_DATA(c, geometry, c.QCNTRL.JUNIT(1));

    const ListingDeckPart tube{&d.DTPR(1, 1), &d.IDTPR(1, 1), &m_process(1, 1), kinds(UNIT_KIND_PROCESS),
                               TUBE_SIDE_ROWS};
    const ListingDeckPart x_side{&d.DTPR(1, 18), &d.IDTPR(1, 18), &m_process(1, 18),
                                 kinds(UNIT_KIND_PROCESS + TUBE_SIDE_ROWS), X_SIDE_ROWS};
    if (bodies.tube_side) ECHO_TUBESIDE_PROCESS_DATA(c, tube, c.QCNTRL.JUNIT(2), bodies.tube_side);
    if (bodies.x_side) ECHO_XSIDE_PROCESS_DATA(c, x_side, c.QCNTRL.JUNIT(3), bodies.x_side);

    if (bodies.distribution && (d.DTDS(1, 1) > 1.0 || d.DTDS(2, 1) > 1.0)) {
        const ListingDeckPart dist{&d.DTDS(1, 1), &d.IDTDS(1, 1), &m_distribution(1, 1),
                                   kinds(UNIT_KIND_DISTRIBUTION), DISTRIBUTION_ROWS};
        ECHO_INLET_DISTRIBUTION_DATA(c, dist, c.QCNTRL.JUNIT(DISTRIBUTION_UNIT_BLOCK), bodies.distribution);
    }
    if (bodies.performance && code_of(d.DTPR(1, 11)) == ENHANCEMENT_FROM_CURVES) {
        const ListingDeckPart perf{&d.DTPF(1, 1), &d.IDTPF(1, 1), &m_performance(1, 1), kinds(UNIT_KIND_PERFORMANCE),
                                   PERFORMANCE_ROWS};
        for (int64_t s = 1; s <= 20; ++s) {
            const int64_t r = 10 * (s - 1) + 1;
            if (code_of(d.DTPF(3, r)) != CURVES_USED) continue;
            ECHO_PERFORMANCE_DATA(c, perf, r, bodies.performance);
            break;
        }
    }
}

void LEGACY_ITEM_DISPATCH(Core& c) {
    ListingBodies bodies;
    PointUnitFlags flags{};  // kept from one record of the x-side page to the next
    bodies.tube_side = ECHO_TUBESIDE_GROUPS;
    bodies.x_side = [&flags](Core& core, ListingRecord& r) { ECHO_XSIDE_GROUPS(core, r, flags); };
    bodies.distribution = ECHO_DISTRIBUTION_ITEMS;
    bodies.performance = ECHO_PERFORMANCE_ITEMS;
    LEGACY_ITEM_DISPATCH(c, c.LEGACY_WORK_ARRAYS.deck, bodies);
}

void install_legacy_item_dispatch(LegacyRouteSteps& steps) {
    steps.item_dispatch = [](Core& c) { LEGACY_ITEM_DISPATCH(c); };
}

}  // namespace wymo
