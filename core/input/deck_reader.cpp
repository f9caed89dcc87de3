#include "core/input/deck_reader.h"

#include <algorithm>
#include <memory>
#include <array>
#include <bit>
#include <cmath>
#include <string_view>

#include "core/base/line_format.h"
#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/deck/deck_codes.h"
#include "core/deck/deck_format.h"
#include "core/pages/page_blocks.h"
#include "core/pages/page_control.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/intake/property_lines.h"
#include "core/properties/records/property_range_check.h"
#include "core/run/blocks_q.h"
#include "core/run/messages.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"
#include "core/run/unit_factors.h"
#include "data/code_words.h"
#include "data/message_names.h"

namespace wymo {

bool UnitDeckSource::next_line(std::string& line) {
    return c_.units.read_line(unit_, line) == UnitStatus::Ok;
}

bool TextDeckSource::next_line(std::string& line) {
    if (pos_ >= text_.size()) return false;
    const std::size_t end = text_.find('\n', pos_);
    if (end == std::string::npos) {
        line = text_.substr(pos_);
        pos_ = text_.size();
    } else {
        line = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
    }
    return true;
}

namespace {

// A column of a line; columns outside 1-80 read as blank.
char column(const DeckLine& line, int64_t col) {
    return col >= 1 && col <= DECK_LINE_LENGTH ? line(static_cast<std::size_t>(col)) : ' ';
}

// The texts of columns first..last (clipped to the line).
std::string_view columns(const DeckLine& line, int64_t first, int64_t last) {
    first = std::max<int64_t>(first, 1);
    last = std::min<int64_t>(last, DECK_LINE_LENGTH);
    if (last < first) return {};
    return line.view().substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

std::string_view trim_blanks(std::string_view s) {
    const std::size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

int64_t nearest_integer(double v) { return deck_integer_part(v >= 0.0 ? v + 0.5 : v - 0.5); }

// Whether the field that starts at `start` and was read to `last` takes in the line's last read
// column: a fixed-form field by its ten columns, a free-form one by what was read of it.
bool field_holds_width(int64_t form_word, int64_t start, int64_t last, int64_t width) {
    const int64_t end = form_word == FORM_FIXED ? start + 9 : last;
    return start <= width && end >= width;
}

// The slot of the fin identity that a field of a line carries, 0 for none.
int64_t identity_slot(int64_t item_number, int64_t field) {
    if (item_number == 250) return field == 4 ? 1 : (field == 6 ? 2 : 0);
    if (item_number == 258) return field == 2 ? 3 : (field == 4 ? 4 : 0);
    return 0;
}

std::string non_blank(std::string_view text, std::size_t limit) {
    std::string out;
    for (char ch : text)
        if (ch != ' ' && out.size() < limit) out += ch;
    return out;
}

// Records deck-format message N for the line just read: its number and letter, a character or
// field of it (0 none) and its place in the deck file; the reals carry what the message shows
// beside them. Every slot is written, so no value of an earlier line stays behind.
// Old decks keep a sequence number in columns 73-80.
constexpr int64_t DECK_SEQUENCE_COLUMN = 73;

void deck_message(Core& c, int64_t N, int64_t klass, int64_t item_number, int64_t letter, int64_t at,
                  const std::array<double, 4>& reals = {}) {
    record_message_with(c, N, klass, {{1, reals[0], 0}, {2, reals[1], 0}, {3, reals[2], 0}, {4, reals[3], 0}},
                        {{1, item_number}, {2, letter}, {3, at}, {4, c.deck_reader.lines_read}});
}

void listing_write(Core& c, int64_t unit, std::string_view text) {
    // A listing unit that is not open (the import road opens none) takes nothing.
    if (unit >= 1) c.units.write_line(unit, text);
}

std::string trim_right(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return std::string(s);
}

bool lists_line_printer(const Core& c) { return c.QDVICE.MWOUTQ == OUTPUT_FORM_LINE_PRINTER || c.QDVICE.MWOUTQ == OUTPUT_FORM_BOTH; }
bool lists_terminal(const Core& c) { return c.QDVICE.MWOUTQ == OUTPUT_FORM_TERMINAL || c.QDVICE.MWOUTQ == OUTPUT_FORM_BOTH; }

// ---------------------------------------------------------------------------------------------

// Decodes a START, EXEC or FINISH line. A misspelt START line is not decoded: the START text
// and form word of the last decoded one stand.
void PARSE_CONTROL_LINE(Core& c,
                        PROPERTY_REPORT_CONTEXT& LISTING_UNITS,
                        const DeckLine& line,
                        int64_t& control_kind,
                        FixedText<15>& start_text,
                        int64_t& form_word,
                        PACKAGE_STATUS& status) {
    const int64_t P = line(1) == ' ' ? 2 : 1;
    auto misspelt = [&](std::string_view rest) {
        int64_t wrong = 0;
        for (std::size_t i = 0; i < rest.size(); ++i)
            if (column(line, P + 1 + static_cast<int64_t>(i)) != rest[i]) wrong = P + 1 + static_cast<int64_t>(i);
        if (wrong != 0) INPUT_WARNING(c, LISTING_UNITS, 2, 0, wrong, line, status);
        return wrong != 0;
    };
    const char kind = column(line, P);
    if (kind == 'E') {
        misspelt("XEC");
        control_kind = CONTROL_EXEC;
        return;
    }
    if (kind == 'F') {
        misspelt("INI");
        control_kind = CONTROL_FINISH;
        return;
    }
    if (kind != 'S' || misspelt("TART")) return;

    int64_t Q = P + 6;
    auto skip_blanks = [&](int n) {
        for (int i = 0; i < n && column(line, Q) == ' '; ++i) ++Q;
    };
    auto pass_non_blanks = [&](int n) {
        for (int i = 0; i < n && column(line, Q) != ' '; ++i) ++Q;
    };
    auto copy_into_start_text = [&](std::size_t first, int64_t count) {
        for (int64_t i = 0; i < count; ++i) start_text(first + static_cast<std::size_t>(i)) = column(line, Q + i);
    };
    start_text.fill_blank();
    skip_blanks(3);
    copy_into_start_text(1, 5);  // program word
    Q += 6;
    skip_blanks(3);
    form_word = FORM_FREE;
    if (column(line, Q) == 'F') {
        if (column(line, Q + 1) == 'I') form_word = FORM_FIXED;
        Q += 2;
        pass_non_blanks(2);
    }
    skip_blanks(3);
    // The output form letter; any other character leaves the form as it was.
    int64_t form = 0;
    switch (column(line, Q)) {
        case 'T': form = OUTPUT_FORM_TERMINAL; break;
        case 'L': form = OUTPUT_FORM_LINE_PRINTER; break;
        case 'B': form = OUTPUT_FORM_BOTH; break;
        default: break;
    }
    if (form != 0) {
        c.QDVICE.MWOUTQ = form;
        c.deck_reader.output_form = form;
    }
    Q += 1;
    pass_non_blanks(1);
    skip_blanks(2);
    copy_into_start_text(6, 5);  // mode keyword
    Q += 4;
    pass_non_blanks(10);
    skip_blanks(10);
    copy_into_start_text(11, 4);  // run number
    LISTING_UNITS.run_number += 1;
    control_kind = CONTROL_START;
}

// The mode of a keyword of the START line, -1 for an unknown keyword.
int64_t mode_of_keyword(std::string_view keyword) {
    if (keyword.size() == 5 && keyword.substr(0, 3) == "SIM" && keyword[3] >= '0' && keyword[3] <= '7' &&
        keyword[4] == ' ')
        return keyword[3] - '0';
    if (keyword == "CHEC ") return 8;
    if (keyword == "SIMU " || keyword == "SIMUL") return 9;
    if (keyword == "DESI ") return 10;
    if (keyword == "DESS ") return 12;
    return -1;
}

// The unit set of a block header or a property opening line is read from one column, 10 (11 on
// an indented line), and a name or heading starts two columns after it: text in the column
// between (a name begun early, `301 S  1 MAKEUP WATER`, whose M would be read as metric) means the
// letter read is not the one the user placed. Refused, with both columns' characters.
void refuse_text_beside_unit_letter(Core& c, int64_t item_number, int64_t letter, const DeckLine& line, int64_t shift) {
    const auto code = [&](int64_t col) { return static_cast<double>(static_cast<unsigned char>(column(line, col))); };
    deck_message(c, MSG_DECK_TEXT_BESIDE_UNIT_LETTER, 1, item_number, letter, 11 + shift,
                 {code(10 + shift), code(11 + shift)});
    c.deck_reader.refused = true;
}

// A block header: checks its name, counts the block and returns its unit set and heading.
void CHECK_BLOCK_HEADER(Core& c,
                        const PROPERTY_REPORT_CONTEXT& LISTING_UNITS,
                        int64_t item_number,
                        std::string_view block_name,
                        int64_t& block_count,
                        int64_t block_limit,
                        const DeckLine& line,
                        int64_t& unit_set,
                        FixedText<53>& heading,
                        PACKAGE_STATUS& status) {
    const int64_t s = deck_line_shift(line);
    int64_t wrong = 0;
    for (int64_t i = 0; i < 4; ++i)
        if (column(line, 5 + s + i) != block_name[static_cast<std::size_t>(i)]) wrong = 5 + s + i;
    if (wrong != 0) INPUT_WARNING(c, LISTING_UNITS, 2, item_number, wrong, line, status);
    block_count += 1;
    if (block_count > block_limit) INPUT_WARNING(c, LISTING_UNITS, 3, item_number, 0, line, status);
    switch (column(line, 10 + s)) {
        case ' ': case 'S': case '1': unit_set = 1; break;
        case 'B': case '2': unit_set = 2; break;
        case 'M': case '3': unit_set = 3; break;
        default:
            INPUT_WARNING(c, LISTING_UNITS, 2, item_number, 10 + s, line, status);
            unit_set = 1;
    }
    // The heading starts in column 12 whatever the shift, so column 11 of an unshifted header
    // is blank; a letter there (`201 PROC  B`) was meant for column 10, and a heading begun there
    // has its first letter read as the unit set. Either way the block's units are not what the
    // deck says: refused. A performance block's units are never converted, so its letter is
    // only warned about.
    if (s == 0 && column(line, 11) != ' ' && item_number != 701) refuse_text_beside_unit_letter(c, item_number, 0, line, 0);
    heading = columns(line, 12, 64);  // whatever the shift
}

// Line 002: the run identifier (up to 8 characters, ended by a blank after at least one) and the
// title after it.
void READ_TITLE_LINE(const DeckLine& line, FixedText<8>& identifier, FixedText<52>& title) {
    const int64_t P = line(1) == ' ' ? 2 : 1;
    if (columns(line, P, P + 2) != "002") return;
    identifier.fill_blank();
    title.fill_blank();
    std::size_t id_length = 0, title_length = 0;
    bool identifier_open = true;
    for (int64_t col = P + 4; col <= DECK_LINE_LENGTH; ++col) {
        const char ch = column(line, col);
        if (identifier_open) {
            if (ch == ' ' && id_length > 0) {
                identifier_open = false;
                continue;
            }
            identifier(++id_length) = ch;
            if (id_length == identifier.size()) identifier_open = false;
        } else if (title_length < title.size()) {
            title(++title_length) = ch;
        }
    }
}

// The row of a record in its section; a record the section does not hold is not recognised.
int64_t FIND_DECK_RECORD(Core& c, int64_t section, int64_t item_number, int64_t letter) {
    const int64_t row = deck_record_row(section, item_number, letter);
    if (row == 0) deck_message(c, MSG_DECK_LINE_IGNORED, 2, item_number, letter, 0);
    return row;
}

// A header's unit set and heading go to a word and a slot of their own, but for two blocks: the
// process header's wait for the 202 line that says its side, and performance data are never
// converted.
constexpr int64_t HELD_UNTIL_SIDE = 0;
constexpr int64_t NEVER_CONVERTED = -1;

// The block headers: the name checked in columns 5-8, the count of such blocks in the data set and
// how many are allowed, the fatal message for one block more (0: none, the header warns I3 and its
// block has no heading slot), the unit-set word and the heading slot (from it on, a block each).
struct BlockHeader {
    int64_t item_number;
    std::string_view name;
    int64_t DeckReaderState::*count;
    int64_t limit;
    int64_t fatal_message;
    int64_t unit_set_word;
    int64_t heading_slot;
};

constexpr BlockHeader BLOCK_HEADERS[] = {
    // line, name, count, limit, fatal, unit set, heading
    {1, "OPTS", &DeckReaderState::options_blocks, 1, MSG_DECK_SECOND_OPTIONS_HEADER, UNITS_OPTIONS, 1},
    {101, "GEOM", &DeckReaderState::geometry_blocks, 1, MSG_DECK_SECOND_GEOMETRY_HEADER, UNITS_GEOMETRY, 2},
    {201, "PROC", &DeckReaderState::process_blocks, 2, MSG_DECK_THIRD_PROCESS_HEADER, HELD_UNTIL_SIDE, HELD_UNTIL_SIDE},
    {601, "DIST", &DeckReaderState::distribution_blocks, 1, MSG_DECK_SECOND_DISTRIBUTION_HEADER, UNITS_DISTRIBUTION, 5},
    {701, "PERF", &DeckReaderState::performance_blocks, PERFORMANCE_BLOCKS, 0, NEVER_CONVERTED, 6},
};

const BlockHeader* block_header(int64_t item_number) {
    for (const BlockHeader& h : BLOCK_HEADERS)
        if (h.item_number == item_number) return &h;
    return nullptr;
}

// A block header line; one block too many of a kind with a fatal message stops the deck.
void read_block_header(Core& c,
                       const BlockHeader& h,
                       const ParsedDeckLine& p,
                       PACKAGE_STATUS& status,
                       const PROPERTY_REPORT_CONTEXT& LISTING_UNITS,
                       int64_t& reader_status) {
    DeckReaderState& r = c.deck_reader;
    int64_t& count = r.*h.count;
    if (h.fatal_message != 0 && count >= h.limit) {
        reader_status = 1;
        RECORD_MESSAGE(c, h.fatal_message, 0, 1);
        return;
    }
    const int64_t before = count;
    int64_t unit_set = 0;
    FixedText<53> heading;
    CHECK_BLOCK_HEADER(c, LISTING_UNITS, h.item_number, h.name, count, h.limit, p.line, unit_set, heading, status);
    if (h.unit_set_word == HELD_UNTIL_SIDE)
        r.process_unit_set = unit_set;
    else if (h.unit_set_word != NEVER_CONVERTED)
        deck_block_unit_set(c, h.unit_set_word) = unit_set;
    if (h.heading_slot == HELD_UNTIL_SIDE) {
        r.process_heading = heading;
        r.process_heading_pending = true;
    } else if (before < h.limit) {
        c.DECK_TEXTS.headings(h.heading_slot + before) = heading;
    }
    // A performance block numbers its 710 lines afresh; a block past the last one has no section,
    // so its lines are not recognised.
    if (h.count == &DeckReaderState::performance_blocks) r.performance_710_lines = -1;
}

template <class A>
void store_row(A& array, int64_t row, const DeckValues& values) {
    for (int64_t k = 1; k <= DECK_VALUES; ++k) array(k, row) = values(k);
}

void store_property_line(Core& c, const ParsedDeckLine& p, PACKAGE_STATUS& status,
                         PROPERTY_REPORT_CONTEXT& LISTING_UNITS);

// Stores one item line by its number. Returns the row it went to, 0 when it went to no row.
int64_t STORE_DECK_ITEM(Core& c,
                        const ParsedDeckLine& p,
                        PACKAGE_STATUS& status,
                        PROPERTY_REPORT_CONTEXT& LISTING_UNITS,
                        DeckArrays& deck,
                        int64_t& reader_status) {
    DeckReaderState& r = c.deck_reader;
    DeckTexts& texts = c.DECK_TEXTS;
    const int64_t n = p.item_number;
    const int64_t s = deck_line_shift(p.line);
    auto fatal = [&](int64_t message) {
        reader_status = 1;
        RECORD_MESSAGE(c, message, 0, 1);
        return int64_t{0};
    };
    auto not_recognised = [&]() {
        deck_message(c, MSG_DECK_LINE_IGNORED, reader_status, n, p.letter, 0);
        return int64_t{0};
    };
    auto into = [&](int64_t section, auto& array, int64_t letter) {
        const int64_t row = FIND_DECK_RECORD(c, section, n, letter);
        if (row != 0) store_row(array, row, p.values);
        if (row >= 1 && row <= 67 && section == SECTION_GEOMETRY) r.geometry_line_places(row) = r.lines_read;
        if (row >= 1 && row <= 9 && section == SECTION_OPTIONS) r.option_line_places(row) = r.lines_read;
        if (row >= 1 && row <= 41 && (section == SECTION_TUBE_SIDE || section == SECTION_X_SIDE))
            r.process_line_places(row) = r.lines_read;
        return row;
    };

    if (const BlockHeader* h = block_header(n)) {
        read_block_header(c, *h, p, status, LISTING_UNITS, reader_status);
        return 0;
    }
    if (n == 2) {
        READ_TITLE_LINE(p.line, texts.run_identifier, texts.title);
        return 0;
    }
    if (n <= 5) {
        texts.comments(n - 2) = columns(p.line, 5 + s, 68 + s);
        return 0;
    }
    if (n <= 21) {
        const int64_t row = into(SECTION_OPTIONS, deck.DTOP, p.letter);
        take_lines_per_page(c, deck.DTOP(4, 1));
        return row;
    }
    if (n <= 100) return not_recognised();
    if (n >= 141 && n <= 143 && p.letter == 0) r.material_line_places(n - 140) = r.lines_read;
    if (n <= 170) return into(SECTION_GEOMETRY, deck.DTGM, p.letter);
    if (n <= 200) return not_recognised();
    if (n == 202) {
        // The stream identification picks the side; each side has one 202 line per data set.
        // A stream number above 1E15 is not given, as everywhere: the tube side, as when left out.
        if (IS_GIVEN(p.values(1)) && deck_integer_part(p.values(1)) >= 2) {
            if (r.x_side_read) return fatal(MSG_DECK_SECOND_XSIDE_202);
            r.x_side_read = true;
            r.current_side = 2;
            r.process_section = SECTION_X_SIDE;
            deck_block_unit_set(c, UNITS_X_SIDE) = r.process_unit_set;
        } else {
            if (r.tube_side_read && p.values(1) > 1.0 && !IS_GIVEN(p.values(1))) {
                // Not "a second tube-side 202 line": the user wrote a stream number the deck
                // cannot hold (an x-side's 2 typed as 1E16, say), and the line is named with it.
                deck_message(c, MSG_DECK_202_STREAM_NOT_GIVEN, 1, 202, p.letter, 1, {p.values(1)});
                reader_status = 1;
                return 0;
            }
            if (r.tube_side_read) return fatal(MSG_DECK_SECOND_TUBE_SIDE_202);
            r.tube_side_read = true;
            r.current_side = 1;
            r.process_section = SECTION_TUBE_SIDE;
            deck_block_unit_set(c, UNITS_TUBE_SIDE) = r.process_unit_set;
        }
        // A process header comes before the 202 line that says which side its block is.
        if (r.process_heading_pending) {
            texts.headings(r.current_side == 1 ? 3 : 4) = r.process_heading;
            r.process_heading_pending = false;
        }
        return into(r.process_section, deck.DTPR, p.letter);
    }
    if (n == 204 && p.letter == 0 && r.current_side >= 1) {
        // The later line stands, as it always has; the user is told which line was not used.
        int64_t& place = r.side_204_places(r.current_side);
        if (place != 0)
            deck_message(c, MSG_DECK_LINE_GIVEN_TWICE, 2, 204, 0, 0,
                         {static_cast<double>(place), static_cast<double>(r.current_side)});
        place = r.lines_read;
        if (r.process_section == SECTION_X_SIDE) r.x_side_204_place = r.lines_read;
    }
    if (n <= 270) return into(r.process_section, deck.DTPR, p.letter);
    if (n <= 300) return not_recognised();
    if (n <= 441) {
        if (n == 302 && deck_integer_part(p.values(1) + 0.00001) == 1) {
            // A phase above 1E15 is not given: the liquid, as when left out.
            const int64_t q = IS_GIVEN(p.values(3)) ? deck_integer_part(p.values(3) + 0.00001) : 0;
            deck.DTPR(6, 1) = q <= 0 ? 1.0 : (q == 1 ? 3.0 : 2.0);
        }
        store_property_line(c, p, status, LISTING_UNITS);
        return 0;
    }
    if (n <= 600) return not_recognised();
    if (n <= 700) return into(SECTION_DISTRIBUTION, deck.DTDS, p.letter);
    // 702-710. The letter of a 710 line is its place in the block: 710, 710A, ... 710G.
    int64_t letter = p.letter;
    if (n == 710) letter = ++r.performance_710_lines;
    return into(SECTION_PERFORMANCE + r.performance_blocks, deck.DTPF, letter);
}

void echo_line(Core& c, const PROPERTY_REPORT_CONTEXT& LISTING_UNITS, const ParsedDeckLine& p) {
    if (c.QCNTRL.INOUTQ != 2) return;
    const std::string echo = trim_right("     " + std::string(columns(p.line, 1, 75)));
    if (lists_line_printer(c)) {
        if (p.kind != KIND_FINISH) REPORT_PAGE_CONTROL(c, 1, 1, 0);
        listing_write(c, LISTING_UNITS.first_unit, echo);
    }
    if (lists_terminal(c)) listing_write(c, LISTING_UNITS.second_unit, echo);
}

void start_listing(Core& c, const PROPERTY_REPORT_CONTEXT& LISTING_UNITS) {
    if (c.QCNTRL.INOUTQ != 2) return;
    auto heading = [&](int64_t unit) {
        listing_write(c, unit, "");
        listing_write(c, unit, "      THE FOLLOWING DATA INPUT LINES WERE SUPPLIED");
        listing_write(c, unit, "");
    };
    if (lists_line_printer(c)) {
        REPORT_PAGE_CONTROL(c, 7, 1, 1);
        heading(LISTING_UNITS.first_unit);
    }
    if (lists_terminal(c)) {
        // The deck as the host names it (the user's, not a private copy the engine reads).
        const std::string name = c.platform.reported_input_name.empty() ? c.units.inquire(c.QDVICE.MREADQ).name
                                                                        : c.platform.reported_input_name;
        listing_write(c, LISTING_UNITS.second_unit, "");
        listing_write(c, LISTING_UNITS.second_unit, trim_right(Line().A(" INPUT FILE: ").A(108, name + std::string(108, ' ')).view()));
        heading(LISTING_UNITS.second_unit);
    }
}

// The x-side pressure factor to SI of the unit set: 1 for pure SI (set 0).
double pressure_factor(int64_t unit_set) {
    return unit_set >= 1 && unit_set <= UNIT_SET_COUNT ? UNIT_FACTORS_TO_SI(8, unit_set) : 1.0;
}

// Forgets the stream data set's table lines, as a new reader state holds them: at every opening
// line and at the deck's start, member by member (a whole new state to copy from would clear far
// more than these).
void forget_table_lines(DeckReaderState& r) {
    if (r.table_lines_noted) {
        r.table_points_given.fill(0);
        r.table_points_skipped.fill(0);
        r.table_point_places.fill(0);
        r.table_point_letters.fill(0);
        r.table_point_fields.fill(0);
        r.table_lines_noted = false;
    }
    r.stream_set_unit_set = 1;
    r.stream_set_points = false;
}

// The material number of a deck code; 0 for a code outside the table or one of its empty codes.
double material_number(double code) {
    const int64_t i = code >= 1.0 && code < static_cast<double>(DECK_MATERIAL_INDEX.count) + 1.0
                          ? deck_integer_part(code)
                          : 0;
    return i >= 1 && i <= DECK_MATERIAL_INDEX.count ? static_cast<double>(DECK_MATERIAL_INDEX(i)) : 0.0;
}

// The place in the deck file of a record's line (no letter), 0 when not given.
int64_t deck_line_place(const Core& c, const DeckWholeField& w) {
    switch (w.section) {
        case SECTION_OPTIONS: return c.deck_reader.option_line_places(w.row);
        case SECTION_GEOMETRY: return c.deck_reader.geometry_line_places(w.row);
        default: return c.deck_reader.process_line_places(w.row);
    }
}

// The values the rest of the program takes in other codes or units than the deck gives them.
void finish_deck(Core& c, DeckArrays& deck) {
    auto& DTOP = deck.DTOP;
    auto& DTGM = deck.DTGM;
    auto& DTPR = deck.DTPR;
    auto& W = deck.WymoInput;

    DTPR(6, 1) = 0.0;  // tube-side application: settled by the checks, not by the deck

    const int64_t mode = c.QCNTRL.JOPTNQ;
    DTOP(5, 8) = mode == 10 ? 4.0 : (mode == 12 ? 1.0 : (mode == 8 ? 2.0 : 3.0));
    DTOP(6, 8) = mode == 9 ? 1.0 : static_cast<double>(mode + 2);

    // Inlet humidity: 251.3 says which kind the value of 251.4 is.
    const int64_t humidity_kind = nearest_integer(DTPR(3, 28));
    if (humidity_kind == 1) W(94) = DTPR(4, 28);
    if (humidity_kind == 2) W(95) = DTPR(4, 28);

    // The bundle pressure drop of 270.1 is given in Pa; 204.4 is in the x-side block's pressure
    // unit and is converted with it later.
    if (DTPR(1, 41) > 0.00001) DTPR(4, 23) = DTPR(1, 41) / pressure_factor(deck_block_unit_set(c, UNITS_X_SIDE));

    // Only x-side option 2 takes its inlet temperature from line 204 field 1: under another, a
    // different value there would pass for the inlet temperature while line 251 field 1 is used.
    if (nearest_integer(DTPR(1, 27)) != 2 && IS_GIVEN(DTPR(1, 23)) && std::abs(DTPR(1, 23)) > MISSING_VALUE &&
        DTPR(1, 23) != DTPR(1, 28) && c.deck_reader.x_side_204_place != 0)
        record_message_with(c, MSG_DECK_XSIDE_204_TEMPERATURE_UNUSED, 2, {{1, 0.0, 0}, {2, 0.0, 0}, {3, 0.0, 0}, {4, 0.0, 0}},
                            {{1, 204}, {2, 0}, {3, 1}, {4, c.deck_reader.x_side_204_place}});
    switch (nearest_integer(DTPR(1, 27))) {
        case 3: DTPR(1, 27) = 1.0; W(139) = 1.0; break;
        case 4: DTPR(1, 27) = 2.0; W(139) = 1.0; break;
        case 2:
            DTPR(1, 27) = 3.0;
            DTPR(1, 28) = DTPR(1, 23);
            DTPR(1, 29) = DTPR(2, 23);
            W(139) = 2.0;
            break;
        default: DTPR(1, 27) = 1.0;
    }

    // Angles to radians. Line 160 with louvre type K carries a loss coefficient, not an angle.
    auto to_radians = [](double& v) {
        if (std::abs(v) > 0.00001 && IS_GIVEN(v)) v *= 3.1415926 / 180.0;
    };
    to_radians(DTGM(5, 34));  // 109.5 layout angle
    to_radians(DTGM(4, 4));   // 105.4 x-side flow direction
    if (louvre_type(DTGM(1, 56)) != LOUVRE_LOSS_COEFFICIENT) to_radians(DTGM(2, 56));  // 160.2 louvre angle

    // The number of tube types (110.4) as the input check takes it: rounded to the nearest whole
    // number, and a value that is not given or below 1e-20 in size is missing there, which the
    // check defaults to 1. The fin materials follow the same count, so that 0 rates as 1 does
    // and 1.6 as 2 does; a count below 1 is refused by the check.
    const double given_types = DTGM(4, 35);
    const int64_t fin_types =
        !IS_GIVEN(given_types) || std::abs(given_types) < 1.0e-20 ? 1 : nearest_integer(given_types);
    // A code outside the table (or one of its empty codes) takes the material a field left out
    // takes, and says so with its line and field: it never passes as a material in silence.
    // A negative or fractional code is no code of the table either (-3 is not carbon steel, 1.5 not
    // the user-specified material); a field left out, above 1E15 or 0 takes the default in silence.
    auto material = [&](double& v, double floor, double fallback, int64_t line, int64_t field) {
        if (!IS_GIVEN(v) || std::abs(v) <= floor) {
            v = fallback;
            return;
        }
        const double code = v;
        v = code == std::trunc(code) ? material_number(code) : 0.0;
        if (v != 0.0) return;
        v = fallback;
        record_message_with(c, MSG_DECK_MATERIAL_NOT_IN_TABLE, 2, {{1, code, 0}, {2, fallback, 0}},
                            {{1, line}, {2, 0}, {3, field}, {4, c.deck_reader.material_line_places(line - 140)}});
    };
    material(DTGM(1, 50), 1.0e-20, 1.0, 141, 1);                        // 141.1 tube
    if (fin_types >= 1) material(DTGM(4, 50), 0.00001, 62.0, 141, 4);   // 141.4 first fin
    if (fin_types >= 2) material(DTGM(1, 51), 1.0e-20, 62.0, 142, 1);   // 142.1 second fin
    material(DTGM(4, 51), 1.0e-20, 1.0, 142, 4);                        // 142.4 header
    if (fin_types >= 3) material(DTGM(1, 52), 1.0e-20, 62.0, 143, 1);   // 143.1 third fin
    if (fin_types >= 4) material(DTGM(4, 52), 1.0e-20, 62.0, 143, 4);   // 143.4 fourth fin

    // The counts of the geometry lines are whole numbers: a fraction is taken to the nearest one
    // by the input check, and is named.
    for (const auto& [line, field] : GEOMETRY_COUNT_FIELDS) {
        const int64_t row = deck_record_row(SECTION_GEOMETRY, line, 0);
        const double v = DTGM(field, row);
        if (!deck_count_not_whole(v)) continue;
        record_message_with(c, MSG_DECK_COUNT_NOT_WHOLE, 2,
                            {{1, v, 0}, {2, deck_nearest_whole(v), 0}, {3, 0.0, 0}, {4, 0.0, 0}},
                            {{1, line}, {2, 0}, {3, field}, {4, c.deck_reader.geometry_line_places(row)}});
    }
    // So are the whole-number codes: each road takes the nearest whole number, and says so.
    for (const DeckWholeField& w : WHOLE_CODE_FIELDS) {
        const double v = deck_field_value(deck, w);
        if (!deck_count_not_whole(v)) continue;
        record_message_with(c, MSG_DECK_COUNT_NOT_WHOLE, 2,
                            {{1, v, 0}, {2, deck_nearest_whole(v), 0}, {3, 0.0, 0}, {4, 0.0, 0}},
                            {{1, w.line}, {2, 0}, {3, w.field}, {4, deck_line_place(c, w)}});
    }

    const int64_t shape = deck_integer_part(DTGM(5, 35) + 0.00001);  // 110.5
    if (shape >= 0 && shape <= 2) DTGM(5, 35) = static_cast<double>(shape + 1);

    const int64_t fans = deck_integer_part(DTGM(4, 1) + 0.00001);  // 102.4: 2 and 3 change places
    if (fans == 2) DTGM(4, 1) = 3.0;
    if (fans == 3) DTGM(4, 1) = 2.0;

    if (DTGM(1, 7) > 0.00001 && DTGM(2, 7) > 0.00001) DTGM(3, 5) = 2.0;  // 108 gives a pass layout
}

// START line steps after message 2. Returns false when the deck stops.
bool start_data_set(Core& c,
                    const ParsedDeckLine& p,
                    PACKAGE_STATUS& status,
                    PROPERTY_REPORT_CONTEXT& LISTING_UNITS,
                    DeckArrays& deck,
                    int64_t& data_set_word,
                    int64_t& reader_status) {
    DeckReaderState& r = c.deck_reader;
    PARSE_CONTROL_LINE(c, LISTING_UNITS, p.line, r.control_kind, r.start_text, r.form_word, status);
    const std::string_view program = r.start_text.view().substr(0, 5);
    if (program == "WYMO5") {
        c.QCNTRL.JPROGQ = 1;
    } else if (program == "WYMO6") {
        c.QCNTRL.JPROGQ = 2;
    } else {
        reader_status = 1;
        RECORD_MESSAGE(c, MSG_DECK_PROGRAM_WORD_UNKNOWN, 0, 1);
        return false;
    }
    c.QCNTRL.JREFXQ = 0;  // flooding table off
    // An unknown keyword leaves the mode as it was, and 020.5 and 020.6 follow that mode.
    const int64_t mode = mode_of_keyword(r.start_text.view().substr(5, 5));
    if (mode >= 0) c.QCNTRL.JOPTNQ = mode;
    else deck_message(c, MSG_DECK_MODE_UNKNOWN, 2, 0, 0, 0);

    // The reader's state of the deck before, set back member by member to what a new state
    // holds (a whole new state to copy from would clear far more than these).
    r.options_blocks = r.geometry_blocks = r.process_blocks = 0;
    r.distribution_blocks = r.performance_blocks = 0;
    r.current_side = 0;
    r.tube_side_read = r.x_side_read = false;
    r.side_204_places.fill(0);
    r.x_side_204_place = 0;
    r.component_set_place = 0;
    r.component_set_402_lines = 0;
    r.component_set_stream_places.fill(0);
    r.component_number_places.fill(0);
    r.stream_components.fill(DeckReaderState::StreamComponents{});
    r.open_property_set = PROPERTY_SET_NONE;
    forget_table_lines(r);
    r.stream_set_stream = 0;
    r.stream_303_places.fill(0);
    r.process_section = 0;
    r.process_unit_set = 1;
    r.process_heading_pending = false;
    r.performance_710_lines = -1;
    RESET_DECK_ARRAYS(c, deck, data_set_word);
    c.DECK_TEXTS.run_number = r.start_text.view().substr(10, 5);
    start_listing(c, LISTING_UNITS);

    PropertyLineValues no_values{};
    no_values.fill(MISSING_VALUE);
    PropertyLineImage image = p.line.view();
    int64_t property_form = r.form_word == FORM_FIXED ? 0 : 72;
    STORE_PROPERTY_DATA_LINE(c, LISTING_UNITS, 0, property_form, no_values, image, status);
    return true;
}

}  // namespace

void RESET_DECK_ARRAYS(Core& c, DeckArrays& deck, int64_t& data_set_word) {
    deck.DTOP.fill(MISSING_VALUE);
    deck.DTGM.fill(MISSING_VALUE);
    deck.DTPR.fill(MISSING_VALUE);
    deck.DTDS.fill(MISSING_VALUE);
    deck.DTPF.fill(MISSING_VALUE);
    deck.IDTOP.fill(0);
    deck.IDTGM.fill(0);
    deck.IDTPR.fill(0);
    deck.IDTDS.fill(0);
    deck.IDTPF.fill(0);
    for (const UnusedFields& u : UNUSED_FIELD_TABLE) {
        for (int64_t k = u.first_field; k <= u.last_field; ++k) {
            switch (u.array) {
                case 1: deck.IDTOP(k, u.row) = 5; break;
                case 2: deck.IDTGM(k, u.row) = 5; break;
                case 3: deck.IDTPR(k, u.row) = 5; break;
                case 4: deck.IDTDS(k, u.row) = 5; break;
                default: deck.IDTPF(k, u.row) = 5; break;
            }
        }
    }
    data_set_word = 2;
    for (int64_t k = UNITS_OPTIONS; k <= UNITS_DISTRIBUTION; ++k) deck_block_unit_set(c, k) = 1;
    DeckTexts& t = c.DECK_TEXTS;
    for (int64_t i = 1; i <= 3; ++i) t.comments(i).fill_blank();
    t.run_identifier.fill_blank();
    t.title.fill_blank();
    for (int64_t i = 1; i <= 40; ++i) t.further_texts(i).fill_blank();
    t.run_number.fill_blank();
    // A deck starts its report at page 1 with no section; the run phase, and the phase the
    // section began in, belong to the main routine's passes and stay.
    const REPORT_PAGE_STATE kept = c.REPORT_PAGE_STATE;
    c.REPORT_PAGE_STATE = REPORT_PAGE_STATE{};
    c.REPORT_PAGE_STATE.run_phase = kept.run_phase;
    c.REPORT_PAGE_STATE.section_phase = kept.section_phase;
}

namespace {

// A stream whose component count (line 302 field 2) is not the number of its component lines 402:
// components above the count are not used, and a count above the lines asks for components that
// have no line. Named at the 302 line, with the count, the lines and the highest component number
// given, and the place of the first line 402 the count leaves out.
void name_component_count_mismatches(Core& c) {
    // Fractions typed to six places and more sum to 1 within this.
    constexpr double FRACTION_SUM_TOLERANCE = 1.0e-6;
    const DeckReaderState& r = c.deck_reader;
    for (int64_t stream = 1; stream <= 2; ++stream) {
        const DeckReaderState::StreamComponents& s = r.stream_components(stream);
        // A stream whose line 402 was refused as given twice is named by that refusal alone.
        if (s.lines == 0 || !IS_GIVEN(s.count) || s.count_place == 0 || s.line_refused) continue;
        const int64_t count = deck_integer_part(s.count + 0.00001);
        if (count == s.lines && s.highest <= count) continue;
        record_message_with(c, MSG_DECK_COMPONENT_COUNT_DIFFERS, 2,
                            {{1, s.count, 0},
                             {2, static_cast<double>(s.lines), 0},
                             {3, static_cast<double>(s.highest), 0},
                             {4, static_cast<double>(s.beyond_place), 0}},
                            {{1, 302}, {2, 0}, {3, 2}, {4, s.count_place}});
    }
    // The property set-up divides a stream's fractions by their sum: one that is not 1 (a
    // fraction typed as a per cent, say) changes the make-up, and the note gives the sum.
    for (int64_t stream = 1; stream <= 2; ++stream) {
        const DeckReaderState::StreamComponents& s = r.stream_components(stream);
        // Fractions given as 0 throughout leave nothing to divide by: the stream has no make-up.
        if (s.fractions == 0 && s.zero_fractions > 0 && !s.fraction_refused) {
            record_message_with(c, MSG_DECK_COMPONENT_FRACTIONS_ALL_ZERO, 1,
                                {{1, 0.0, 0}, {2, static_cast<double>(stream), 0}, {3, 0.0, 0}, {4, 0.0, 0}},
                                {{1, 402}, {2, 0}, {3, 6}, {4, s.first_zero_place}});
            c.deck_reader.refused = true;
        }
        if (s.fractions == 0 || s.fraction_refused || std::abs(s.fraction_sum - 1.0) <= FRACTION_SUM_TOLERANCE) continue;
        record_message_with(c, MSG_DECK_COMPONENT_FRACTIONS_NORMALISED, 2,
                            {{1, s.fraction_sum, 0}, {2, static_cast<double>(stream), 0}, {3, 0.0, 0}, {4, 0.0, 0}},
                            {{1, 402}, {2, 0}, {3, 6}, {4, s.first_fraction_place}});
    }
}

// The tables whose every point the property input holds to a range, whatever the set: the
// permitted range in SI by the unit kind of the value (0 none). The checks of the property input
// apply after the points are lined up with the T-h-x curve, where a point that lies off the curve
// (a temperature of -1E30) is dropped unseen; so each point is held to them as it is read.
struct TablePointRange {
    int64_t line, kind;
    double low, high;
};
constexpr TablePointRange TABLE_POINT_RANGES[] = {
    {311, 1, 1, 5000},     {312, 3, 10, 20000},     {313, 4, 0.1, 100000}, {314, 5, 1e-7, 99999},
    {315, 6, 0.0001, 200}, {321, 1, 1, 5000},       {323, 0, 0, 1},        {331, 1, 1, 5000},
    {333, 4, 0.1, 100000}, {334, 5, 1e-8, 0.01},    {335, 6, 0.0001, 20},
};

const TablePointRange* table_point_range(int64_t line) {
    for (const TablePointRange& t : TABLE_POINT_RANGES)
        if (t.line == line) return &t;
    return nullptr;
}

// A stream data set's table line: each point outside its table's permitted range is refused with
// its line and field (in table layout a line is one table; in point layout a point of its group,
// field k the group's table k). A scale factor is applied first, as the storing applies it.
void check_table_points(Core& c, const ParsedDeckLine& p, const PropertyLineValues& values) {
    DeckReaderState& r = c.deck_reader;
    const int64_t n = p.item_number;
    if (n < 310 || n > 339) return;
    const int64_t b = p.line(1) == ' ' ? 1 : 0;
    const char marker = p.line(static_cast<std::size_t>(b + 4));
    const bool scaled = marker == '*' || marker == '/';
    double f = 1.0;
    if (scaled) {
        if (!IS_GIVEN(values(1)) || values(1) == 0.0) return;
        f = marker == '*' ? values(1) : 1.0 / values(1);
    }
    const int64_t first = scaled ? 2 : 1;
    for (int64_t k = first; k <= PROPERTY_LINE_VALUES; ++k) {
        const double v = values(k);
        if (!IS_GIVEN(v)) continue;
        const int64_t table = r.stream_set_points ? n - n % 10 + (k - first + 1) : n;
        const TablePointRange* t = table_point_range(table);
        if (t == nullptr) continue;
        const double si = property_value_in_si(t->kind == 0 ? 0 : r.stream_set_unit_set, t->kind, f * v);
        // Each limit by its own size: the round-off of a unit conversion, where a tolerance on
        // the whole range would let a viscosity of -50 cP or a conductivity of 0 pass.
        if (si >= t->low - 1.0e-6 * std::abs(t->low) && si <= t->high + 1.0e-6 * std::abs(t->high)) continue;
        const int64_t set = t->kind == 0 ? 0 : r.stream_set_unit_set;
        deck_message(c, MSG_DECK_TABLE_POINT_OUT_OF_RANGE, 1, n, p.letter, k,
                     {f * v, property_value_in_set(set, t->kind, t->low), property_value_in_set(set, t->kind, t->high),
                      static_cast<double>(table)});
        r.refused = true;
    }
}

// A stream data set's table line 311-316, 321-323 or 331-335 in table layout: the points it
// stores, as the storing stores them. A line without row letter holds points 1-12 (a scale
// factor, "*" or "/" in the marker column, stands before them: its points 1-11 are fields 2-12,
// and point 12 is left without value); a line marked A, B or C holds points 7-12, 13-18 or 19-24.
// A later line over the same points replaces them, values left out included: where an earlier
// line of the table typed any of them, the later line is named as given twice, with the points it
// takes over and the earlier line's place (a line marked A after a plain line of six values
// continues it and is not named).
void note_table_line(Core& c, const ParsedDeckLine& p, const PropertyLineValues& values,
                     const std::vector<PropertyLineField>& fields) {
    DeckReaderState& r = c.deck_reader;
    const int64_t n = p.item_number;
    const bool tracked = (n >= 311 && n <= 316) || (n >= 321 && n <= 323) || (n >= 331 && n <= 335);
    if (!tracked || r.stream_set_points) return;
    r.table_lines_noted = true;
    const int64_t b = p.line(1) == ' ' ? 1 : 0;
    const char marker = p.line(static_cast<std::size_t>(b + 4));
    const bool scaled = marker == '*' || marker == '/';
    // A scaled line without its factor is not stored (the storing warns of it).
    if (scaled && (!IS_GIVEN(values(1)) || (marker == '/' && values(1) == 0.0))) return;
    const int64_t letter = marker >= 'A' && marker <= 'C' ? marker - 'A' + 1 : 0;
    const int64_t first_point = 6 * letter + 1, points = letter == 0 ? 12 : 6, e = scaled ? 1 : 0;
    const int64_t t = n - 310;
    // The row reaches its last field typed: a given value, or a "*" that leaves its point out on
    // purpose, also where no value follows it (a blank field after the last value is no field).
    int64_t last_typed = 0;
    for (int64_t field = e + 1; field <= std::min(e + points, PROPERTY_LINE_VALUES); ++field) {
        const std::size_t i = static_cast<std::size_t>(field - 1);
        if (IS_GIVEN(values(field)) || (i < fields.size() && !fields[i].text.empty())) last_typed = field;
    }
    const int64_t covered = ((int64_t{1} << points) - 1) << (first_point - 1);
    if (const int64_t typed = (r.table_points_given(t) | r.table_points_skipped(t)) & covered; typed != 0) {
        const int64_t point = std::countr_zero(static_cast<uint64_t>(typed)) + 1;
        deck_message(c, MSG_DECK_LINE_GIVEN_TWICE, 2, n, p.letter, 0,
                     {static_cast<double>(r.table_point_places(point, t)), 0.0, static_cast<double>(first_point),
                      static_cast<double>(first_point + points - 1)});
    }
    for (int64_t i = 1; i <= points; ++i) {
        const int64_t point = first_point + i - 1, field = e + i;
        const int64_t bit = int64_t{1} << (point - 1);
        const bool given = field <= PROPERTY_LINE_VALUES && IS_GIVEN(values(field));
        r.table_points_given(t) = given ? r.table_points_given(t) | bit : r.table_points_given(t) & ~bit;
        const bool skipped = !given && field <= last_typed;
        r.table_points_skipped(t) = skipped ? r.table_points_skipped(t) | bit : r.table_points_skipped(t) & ~bit;
        r.table_point_places(point, t) = r.lines_read;
        r.table_point_letters(point, t) = p.letter;
        r.table_point_fields(point, t) = field;
    }
}

// Ends the table lines of a stream data set: each row of the liquid group (312-316) and of the
// vapour group (332-335) against its temperature line 311 or 331, and the T-h-x lines 322 and 323
// against 321. Where both give points and one holds a value at a point where the other
// has none, the first such point is refused: named at the line and field that leave it without
// value, or, where no line of that table reaches the point, at the line that gives it.
void close_table_lines(Core& c) {
    DeckReaderState& r = c.deck_reader;
    struct Pair {
        int64_t reference, row;
    };
    constexpr Pair PAIRS[] = {{311, 312}, {311, 313}, {311, 314}, {311, 315}, {311, 316}, {321, 322},
                              {321, 323}, {331, 332}, {331, 333}, {331, 334}, {331, 335}};
    const auto has_lines = [&](int64_t t) {
        for (int64_t point = 1; point <= SET_TABLE_POINTS; ++point)
            if (r.table_point_places(point, t) != 0) return true;
        return false;
    };
    // A quality row that gives no value ("323", all "*") is no row; nor is one of a set whose
    // phase (line 302 field 3) is liquid only or vapour only, whose qualities are that phase's
    // at every point whatever the row holds at some: the property checks hold it to them.
    const int64_t set = std::clamp<int64_t>(c.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT, 1, MAX_PROPERTY_SETS);
    const double phase = c.PROPERTY_SET_RECORDS(item_field(ITEM_PHASE), item_row(ITEM_PHASE), set);
    const bool one_phase = is_given(phase) && (phase == 0.0 || phase == 1.0);
    const bool quality_read = r.table_points_given(323 - 310) != 0 && !one_phase;
    for (const Pair& pair : PAIRS) {
        const int64_t ref = pair.reference - 310, row = pair.row - 310;
        if (r.stream_set_points || !has_lines(ref) || !has_lines(row)) continue;
        // A curve temperature line that gives no value ("321", all "*") is no line 321, as a
        // quality row without value is no row: the property set-up pairs the curve with a
        // one-phase table's temperatures or refuses it, in one message, as when the line is left out.
        if (pair.reference == 321 && r.table_points_given(ref) == 0) continue;
        // A one-phase set's qualities are its phase's whatever the row holds: a row that runs past
        // the curve's temperatures is not refused, but named, since the value it runs on to is
        // taken for nothing.
        const bool ignored_row = pair.row == 323 && one_phase;
        if (pair.row == 323 && !quality_read && !ignored_row) continue;
        // A row's point left out on purpose stays as it always was: the property set-up takes the
        // points a row gives. A row cut short or run long is what pairs values with the wrong
        // temperatures. The T-h-x curve loses any point without its pair: its enthalpies and its
        // vapour fractions are each held to 321 at every point.
        const bool curve = pair.reference == 321;
        const int64_t skipped = curve ? 0 : r.table_points_skipped(ref) | r.table_points_skipped(row);
        int64_t differ = (r.table_points_given(ref) ^ r.table_points_given(row)) & ~skipped;
        if (ignored_row) differ &= r.table_points_given(row);
        if (differ == 0) continue;
        const int64_t point = std::countr_zero(static_cast<uint64_t>(differ)) + 1;
        const bool reference_gives = ((r.table_points_given(ref) >> (point - 1)) & 1) != 0;
        const int64_t lacking = reference_gives ? row : ref, giving = reference_gives ? ref : row;
        // A line of the lacking table that stored the point without value is named at its field;
        // where none reaches the point, the line that gives it is named. A row's point beyond its
        // temperatures is named on the row, where the fault is.
        const bool reached = r.table_point_places(point, lacking) != 0 && !(!curve && !reference_gives);
        const int64_t named = reached ? lacking : giving, other = reached ? giving : lacking;
        record_message_with(c, MSG_DECK_THX_POINTS_DIFFER, ignored_row ? 2 : 1,
                            {{1, static_cast<double>(310 + other), 0},
                             {2, static_cast<double>(r.table_point_places(point, other)), 0},
                             {3, reached ? 1.0 : 0.0, 0},
                             {4, static_cast<double>(r.table_point_letters(point, other)), 0}},
                            {{1, 310 + named},
                             {2, r.table_point_letters(point, named)},
                             {3, r.table_point_fields(point, named)},
                             {4, r.table_point_places(point, named)}});
        if (!ignored_row) r.refused = true;
    }
    forget_table_lines(r);
}

// Ends the component data set being read: one without a line 402 names no stream and would be
// rated as an empty component.
void close_component_set(Core& c) {
    DeckReaderState& r = c.deck_reader;
    if (r.component_set_place != 0 && r.component_set_402_lines == 0) {
        record_message_with(c, MSG_DECK_401_WITHOUT_402, 1, {{1, 0.0, 0}, {2, 0.0, 0}, {3, 0.0, 0}, {4, 0.0, 0}},
                            {{1, 401}, {2, 0}, {3, 0}, {4, r.component_set_place}});
        r.refused = true;
    }
    r.component_set_place = 0;
    r.component_set_402_lines = 0;
    r.component_set_stream_places.fill(0);
}

// Line 302's component count and each line 402 of a stream, for the comparison at the deck's end;
// a line 402's fraction (field 6) is a mass fraction when positive, a mole fraction when negative,
// and one above 1 in size is neither: refused, named with its line.
void note_component_line(Core& c, const ParsedDeckLine& p) {
    DeckReaderState& r = c.deck_reader;
    const double fraction = p.values(6);
    const bool refused = p.item_number == 402 && IS_GIVEN(fraction) && !(std::abs(fraction) <= 1.0);
    if (refused) {
        deck_message(c, MSG_DECK_COMPONENT_FRACTION_BEYOND_ONE, 1, 402, p.letter, 6, {fraction});
        r.refused = true;
    }
    const int64_t stream = deck_integer_part(p.values(1) + 0.00001);
    DeckReaderState::StreamComponents* named = stream >= 1 && stream <= 2 ? &r.stream_components(stream) : nullptr;
    if (p.item_number == 402 && r.component_set_place == 0) {
        // Before any line 401, or among a stream's lines (a component's 401 and 402 swapped):
        // the line would be stored with no component of its own, or with the stream's. Its
        // stream is named by this refusal alone: no count or sum beside it.
        deck_message(c, MSG_DECK_402_WITHOUT_401, 1, 402, p.letter, 0);
        r.refused = true;
        if (named != nullptr) named->fraction_refused = named->line_refused = true;
        return;
    }
    if (p.item_number == 402) ++r.component_set_402_lines;
    if (named == nullptr) return;
    DeckReaderState::StreamComponents& s = *named;
    s.fraction_refused = s.fraction_refused || refused;
    if (p.item_number == 302) {
        s.count = p.values(2);
        s.count_place = r.lines_read;
        return;
    }
    const int64_t number = IS_GIVEN(p.values(2)) ? deck_integer_part(p.values(2) + 0.00001) : 0;
    // One component set holds one line 402 a stream (the set-up takes the first and leaves the
    // rest unused), and one component number of a stream belongs to one set: a line that gives
    // either again is refused with the place of the line that gave it first, and neither its
    // fraction nor its count goes into the stream's notes.
    int64_t& in_set = r.component_set_stream_places(stream);
    int64_t* by_number = number >= 1 && number <= 20 ? &r.component_number_places(stream, number) : nullptr;
    const int64_t earlier = in_set != 0 ? in_set : (by_number != nullptr ? *by_number : 0);
    if (earlier != 0) {
        deck_message(c, MSG_DECK_COMPONENT_GIVEN_TWICE, 1, 402, p.letter, in_set != 0 ? 1 : 2,
                     {static_cast<double>(stream), static_cast<double>(earlier), static_cast<double>(number)});
        r.refused = true;
        s.fraction_refused = true;
        s.line_refused = true;
        return;
    }
    in_set = r.lines_read;
    if (by_number != nullptr) *by_number = r.lines_read;
    if (IS_GIVEN(fraction) && fraction == 0.0 && s.zero_fractions++ == 0) s.first_zero_place = r.lines_read;
    if (IS_GIVEN(fraction) && std::abs(fraction) > MISSING_VALUE) {
        s.fraction_sum += std::abs(fraction);
        if (s.fractions++ == 0) {
            s.first_fraction_place = r.lines_read;
            s.first_fraction_mass = fraction > 0.0;
        } else if ((fraction > 0.0) != s.first_fraction_mass && !s.fraction_signs_mixed) {
            // The set-up would read a stream whose signs are mixed as mole fractions by size: a
            // sign that differs from the first fraction's cannot be meant either way, so the
            // first such line is refused.
            deck_message(c, MSG_DECK_COMPONENT_FRACTION_SIGNS_MIXED, 1, 402, p.letter, 6,
                         {fraction, static_cast<double>(s.first_fraction_place), s.first_fraction_mass ? 1.0 : 2.0});
            r.refused = true;
            s.fraction_signs_mixed = true;
            s.fraction_refused = true;
        }
    }
    s.lines += 1;
    s.highest = std::max(s.highest, number);
    if (s.beyond_place == 0 && IS_GIVEN(s.count) && number > deck_integer_part(s.count + 0.00001))
        s.beyond_place = r.lines_read;
}

void keep_unreadable(DeckReaderState& r, const ParsedDeckLine& p, int64_t field, std::string_view text,
                     int64_t problem) {
    ++r.unreadable_count;
    if (r.unreadable_count > UNREADABLE_FIELDS_KEPT) return;
    UnreadableField& u = r.unreadable(r.unreadable_count);
    u.item_number = p.item_number;
    u.letter = p.letter;
    u.field = field;
    u.text = text;
    u.problem = problem;
}

// The data set a property line belongs to. An opening line 301 or 401 without its kind letter,
// S or C, in its kind column (column 5, 6 on an indented line) opens none; nor does one indented
// by more than a blank, which is not read as a line 301 at all. Lines with no sound opening line
// before them would be stored into a data set of no unit set and rated in SI, whatever units they
// were written in: the first such line, or the opening line that failed, is refused with its
// line, and the lines after it are passed over until the next sound opening line. A line 402
// before any line 401 is named by message 651 of its own. False: the line is not to be stored.
bool within_data_set(Core& c, const ParsedDeckLine& p) {
    DeckReaderState& r = c.deck_reader;
    const int64_t n = p.item_number;
    if (n == 301 || n == 401) {
        const int64_t b = deck_line_shift(p.line);
        const char kind = p.line(static_cast<std::size_t>(b + 5));
        const char wanted = n == 301 ? 'S' : 'C';
        if (kind == wanted) {
            r.open_property_set = n == 301 ? PROPERTY_SET_STREAM : PROPERTY_SET_COMPONENT;
            return true;
        }
        close_table_lines(c);
        close_component_set(c);
        deck_message(c, MSG_DECK_PROPERTY_LINE_OUTSIDE_SET, 1, n, p.letter, b + 5,
                     {static_cast<double>(static_cast<unsigned char>(kind)), static_cast<double>(wanted)});
        r.open_property_set = PROPERTY_SET_REFUSED;
        r.refused = true;
        return false;
    }
    if (r.open_property_set == PROPERTY_SET_REFUSED) return false;
    if (r.open_property_set != PROPERTY_SET_NONE) return true;
    r.open_property_set = PROPERTY_SET_REFUSED;
    r.refused = true;
    if (n == 402) return true;
    deck_message(c, MSG_DECK_PROPERTY_LINE_OUTSIDE_SET, 1, n, p.letter, 0, {0.0, 0.0});
    return false;
}

// Lines 302 and 402 as the deck reader read them; the other data lines read here field by field,
// so that a token that is not a number loses only its own field, each such field kept to be
// named, and what stands after the fields the line's storing takes named too. The opening lines
// 301 and 401 hold a name, which the storing reads from the image.
void store_property_line(Core& c, const ParsedDeckLine& p, PACKAGE_STATUS& status,
                         PROPERTY_REPORT_CONTEXT& LISTING_UNITS) {
    DeckReaderState& r = c.deck_reader;
    const int64_t n = p.item_number;
    const bool opening = n == 301 || n == 401;
    if (!within_data_set(c, p)) return;
    PropertyLineValues values{};
    values.fill(MISSING_VALUE);
    PropertyLineImage image = p.line.view();
    int64_t line_number = n;
    const bool as_read = n == 302 || n == 402;
    std::vector<PropertyLineField> fields;
    if (as_read)
        for (int64_t k = 1; k <= DECK_VALUES; ++k) values(k) = p.values(k);
    else if (!opening)
        READ_DECK_PROPERTY_LINE(c.PROPERTY_LINE_FORMAT, image, ArrayRef<double>(values.data(), 1, PROPERTY_LINE_VALUES),
                                fields);
    // A value above 1E15 is not given, on these lines as on every other: the storing and the
    // property checks take it as left out (it is named as such with the line's other fields).
    for (double& v : values)
        if (v > 1.0 && !IS_GIVEN(v)) v = MISSING_VALUE;
    if (opening) {
        // A component data set is opened by a line 401 with C in its kind column, and ended by
        // the next opening line; one that ends without a line 402 is named at its 401.
        const int64_t b = image(1) == ' ' ? 1 : 0;
        const char kind = image(static_cast<std::size_t>(b + 5));
        if ((n == 401 && kind == 'C') || (n == 301 && kind == 'S')) {
            close_table_lines(c);
            close_component_set(c);
            if (n == 401) r.component_set_place = r.lines_read;
            const char letter = image(static_cast<std::size_t>(b + 10));
            r.stream_set_unit_set = std::string_view("2B").find(letter) != std::string_view::npos   ? 2
                                    : std::string_view("3M").find(letter) != std::string_view::npos ? 3
                                    : letter == '4'                                                 ? 4
                                    : letter == '6'                                                 ? 6
                                                                                                    : 1;
            r.stream_set_points = false;
            r.stream_set_stream = 0;
        }
    }
    // The codes and counts of lines 302 and 402 (402's fraction, field 6, aside) are whole numbers,
    // which the property input would cut to their whole part: a fraction (a databank code 1.5,
    // a phase 1.5) is taken to the nearest whole number, halves away from zero, and named.
    std::optional<ParsedDeckLine> rounded;
    if (as_read) {
        const int64_t whole_fields = n == 302 ? 6 : 5;
        for (int64_t k = 1; k <= whole_fields; ++k) {
            const double v = values(k);
            if (!IS_GIVEN(v) || !std::isfinite(v) || v == std::trunc(v) || std::abs(v) > 1.0e9) continue;
            const double whole = std::round(v);
            record_message_with(c, MSG_DECK_COUNT_NOT_WHOLE, 2, {{1, v, 0}, {2, whole, 0}, {3, 0.0, 0}, {4, 0.0, 0}},
                                {{1, n}, {2, p.letter}, {3, k}, {4, r.lines_read}});
            values(k) = whole;
            if (!rounded) rounded = p;
            rounded->values(k) = whole;
        }
    }
    const ParsedDeckLine& line_read = rounded ? *rounded : p;
    if (n == 302) {
        const int64_t stream = IS_GIVEN(values(1)) ? deck_integer_part(values(1) + 0.00001) : 0;
        r.stream_set_stream = stream >= 1 && stream <= 2 ? stream : 0;
    }
    if (n == 303 && p.letter == 0 && r.stream_set_stream != 0 && r.stream_303_places(r.stream_set_stream) == 0)
        r.stream_303_places(r.stream_set_stream) = r.lines_read;
    if (opening) {
        // The unit-set letter in column 10 (11 on an indented line): any other character would
        // read the data set's lines in SI units, which a letter given for them cannot mean.
        const int64_t b = image(1) == ' ' ? 1 : 0;
        const char letter = image(static_cast<std::size_t>(b + 10));
        if (std::string_view(" 1S2B3M46").find(letter) == std::string_view::npos) {
            deck_message(c, MSG_DECK_PROPERTY_UNIT_LETTER_UNKNOWN, 1, n, p.letter, b + 10,
                         {static_cast<double>(static_cast<unsigned char>(letter))});
            r.refused = true;
        } else if (image(static_cast<std::size_t>(b + 11)) != ' ') {
            refuse_text_beside_unit_letter(c, n, p.letter, p.line, b);
        }
    }
    const int64_t code = as_read || !opening ? PROPERTY_LINE_AS_READ : PROPERTY_LINE_REREAD;
    STORE_PROPERTY_DATA_LINE(c, LISTING_UNITS, code, line_number, values, image, status);
    r.property_fields_taken = c.property_line_state.fields_taken;

    if (as_read) {
        keep_unreadable_fields(r, p);
        note_component_line(c, line_read);
        return;
    }
    if (opening) {
        keep_unreadable_fields(r, p, FIELD_ABOVE_GIVEN_LIMIT);
        return;
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const PropertyLineField& f = fields[i];
        const int64_t field = static_cast<int64_t>(i) + 1;
        if (f.unreadable) keep_unreadable(r, p, field, f.text, FIELD_NOT_A_NUMBER);
        else if (!IS_GIVEN(f.value) && f.value > 1.0) keep_unreadable(r, p, field, f.text, FIELD_ABOVE_GIVEN_LIMIT);
    }
    if (n == 310 || n == 320 || n == 330) r.stream_set_points = true;
    if (r.open_property_set == PROPERTY_SET_STREAM) note_table_line(c, p, values, fields);
    if (r.component_set_place == 0) check_table_points(c, p, values);
    const int64_t taken = r.property_fields_taken;
    if (taken > 0 && static_cast<int64_t>(fields.size()) > taken) {
        std::string after;
        for (std::size_t i = static_cast<std::size_t>(taken); i < fields.size(); ++i)
            after.append(after.empty() ? "" : " ").append(fields[i].text.empty() ? "-" : fields[i].text);
        keep_unreadable(r, p, taken + 1, after, FIELD_PAST_LINE_FIELDS);
    }
}

}  // namespace

void keep_unreadable_fields(DeckReaderState& r, const ParsedDeckLine& p, std::optional<int64_t> only) {
    if (only) {
        for (int64_t k = 1; k <= DECK_VALUES; ++k) {
            const std::size_t f = static_cast<std::size_t>(k);
            if (p.read_problem[f] == *only) keep_unreadable(r, p, k, p.unreadable_text[f], p.read_problem[f]);
        }
        return;
    }
    if (p.tab) keep_unreadable(r, p, 0, "", FIELD_NOT_A_NUMBER);
    for (int64_t k = 1; k <= DECK_VALUES; ++k) {
        const std::size_t f = static_cast<std::size_t>(k);
        if (p.unreadable[f] || p.read_problem[f] != FIELD_NOT_A_NUMBER)
            keep_unreadable(r, p, k, p.unreadable_text[f], p.read_problem[f]);
    }
}

int64_t PARSE_DECK_LINE(DeckLineSource* source,
                        int64_t form_word,
                        ParsedDeckLine& p,
                        FinIdentityTexts& FIN_IDENTITY_TEXTS) {
    if (source != nullptr) {
        std::string raw;
        if (!source->next_line(raw)) return 100;
        while (!raw.empty() && raw.back() == '\r') raw.pop_back();
        p.line = raw;
    }
    const int64_t width = deck_read_width(form_word, p.line);
    // A value whose characters stand on both sides of the last column read is cut there. What
    // stands past that column after a blank (old decks keep sequence numbers in columns 73-80)
    // is not read either, but cuts no value.
    const bool runs_past_width = width < DECK_LINE_LENGTH && p.line(static_cast<std::size_t>(width)) != ' ' &&
                                 p.line(static_cast<std::size_t>(width + 1)) != ' ';
    p.cut_field = 0;
    p.cut_value = MISSING_VALUE;
    p.text_past_width = 0;
    if (form_word == FORM_FIXED && !runs_past_width)
        for (int64_t col = width + 1; col <= std::min<int64_t>(width + 8, DECK_SEQUENCE_COLUMN - 1); ++col)
            if (p.line(static_cast<std::size_t>(col)) != ' ') {
                p.text_past_width = col;
                break;
            }
    for (int64_t col = width + 1; col <= DECK_LINE_LENGTH; ++col) p.line(static_cast<std::size_t>(col)) = ' ';

    const int64_t s = deck_line_shift(p.line);
    const int64_t line_status = s == 1 ? -1 : 0;
    p.item_number = 0;
    p.letter = 0;
    p.values.fill(MISSING_VALUE);
    p.unreadable.fill(false);
    p.read_problem.fill(FIELD_NOT_A_NUMBER);
    p.tab = p.line.view().substr(0, static_cast<std::size_t>(width)).find('\t') != std::string_view::npos;
    p.kind = deck_character_kind(column(p.line, 1 + s));
    if (p.kind < 0 || p.kind > 9) return line_status;
    const int64_t d2 = deck_character_kind(column(p.line, 2 + s));
    const int64_t d3 = deck_character_kind(column(p.line, 3 + s));
    if (d2 < 0 || d2 > 9 || d3 < 0 || d3 > 9) return line_status;
    p.item_number = 100 * p.kind + 10 * d2 + d3;
    const char letter = column(p.line, 4 + s);
    p.letter = letter >= 'A' && letter <= 'Z' ? letter - 'A' + 1 : 0;

    int64_t start = 5 + s;
    for (int64_t k = 1; k <= DECK_VALUES; ++k) {
        const int64_t slot = identity_slot(p.item_number, k);
        if (start > width) {
            if (slot != 0) FIN_IDENTITY_TEXTS(slot).fill_blank();
            continue;
        }
        DeckLine text;
        int64_t last = 0, offending = 0;
        double value = MISSING_VALUE;
        EXTRACT_FIELD(form_word, p.line, start, text, last, value, offending);
        int64_t text_end = last;  // an identity text: the field's characters to here
        if (offending > 0) {
            // A field in error is read again as a code word: up to three characters from the
            // offending one, stopped by a blank, ',' or '/'. The field ends at the character after
            // that word, whether or not it matched, and the next field starts after it: in a
            // longer word, that character is passed over and the rest begins the next field.
            int64_t word = 0;  // the whole word, up to a blank, ',' or '/'
            while (offending + word <= width) {
                const char ch = column(p.line, offending + word);
                if (ch == ' ' || ch == ',' || ch == '/') break;
                ++word;
            }
            const int64_t length = std::min<int64_t>(word, 3);
            const int64_t code = deck_code_word(columns(p.line, offending, offending + length - 1), p.item_number);
            if (code != 0) value = static_cast<double>(code);
            last = offending + length;
            text_end = offending + word;
            if (code == 0 && slot == 0) {
                // The field as it stands: from its first character to the end of the bad word.
                std::string_view own = trim_blanks(columns(p.line, start, std::min(text_end, width)));
                if (!own.empty() && (own.back() == ',' || own.back() == '/')) own.remove_suffix(1);
                p.unreadable[static_cast<std::size_t>(k)] = true;
                p.unreadable_text[static_cast<std::size_t>(k)] = std::string(own);
            }
        }
        if (slot != 0) {
            // Fixed form: the field's ten columns. Free form: the field to the end of its word,
            // without the separator that ended it, so that the next fields stay out of it.
            std::string_view own = text.view();
            if (form_word != FORM_FIXED) {
                int64_t end = std::min(text_end, width);
                const char closing = column(p.line, end);
                if (closing == ',' || closing == '/') --end;
                own = columns(p.line, start, end);
            }
            FIN_IDENTITY_TEXTS(slot) = non_blank(own, 10);
        }
        if (offending == 0 && slot == 0) {
            // A number beyond the largest a deck can give is read, but taken as not given. A
            // fixed-form field ends at its tenth column whatever it holds, and its number at the
            // first blank after a digit: anything after that blank is not read at all ("0.79375 0"
            // in one field gives 0.79375, and the 0 is lost).
            const int64_t field_end =
                form_word == FORM_FIXED ? std::min(start + 9, width) : std::min(last, width);
            int64_t problem = FIELD_NOT_A_NUMBER;
            if (!IS_GIVEN(value) && value > 1.0) problem = FIELD_ABOVE_GIVEN_LIMIT;
            else if (form_word == FORM_FIXED && last < field_end &&
                     !trim_blanks(columns(p.line, last + 1, field_end)).empty())
                problem = FIELD_TEXT_AFTER_NUMBER;
            if (problem != FIELD_NOT_A_NUMBER) {
                std::string_view own = trim_blanks(columns(p.line, start, field_end));
                if (!own.empty() && (own.back() == ',' || own.back() == '/')) own.remove_suffix(1);
                p.read_problem[static_cast<std::size_t>(k)] = problem;
                p.unreadable_text[static_cast<std::size_t>(k)] = std::string(own);
            }
        }
        p.values(k) = value;
        if (runs_past_width && p.cut_field == 0 && field_holds_width(form_word, start, last, width)) {
            p.cut_field = k;
            p.cut_value = value;
        }
        start = form_word == FORM_FIXED ? start + 10 : last + 1;
    }
    // Free form: fields after the sixth are not read. They are counted, and the first values
    // kept, so that the reader can name what was dropped. Fixed form has no room for them.
    p.fields_past_sixth = 0;
    p.values_past_sixth = {};
    for (int64_t guard = 0; form_word != FORM_FIXED && start <= width && guard < DECK_LINE_LENGTH; ++guard) {
        if (columns(p.line, start, width).find_first_not_of(" ,/") == std::string_view::npos) break;
        DeckLine text;
        int64_t last = 0, offending = 0;
        double value = MISSING_VALUE;
        EXTRACT_FIELD(form_word, p.line, start, text, last, value, offending);
        if (offending > 0) {
            // A field in error ends with its word, as above.
            last = offending;
            while (last + 1 <= width && std::string_view(" ,/").find(column(p.line, last + 1)) == std::string_view::npos)
                ++last;
            value = MISSING_VALUE;
        }
        if (p.fields_past_sixth < static_cast<int64_t>(p.values_past_sixth.size()))
            p.values_past_sixth[static_cast<std::size_t>(p.fields_past_sixth)] = IS_GIVEN(value) ? value : 0.0;
        ++p.fields_past_sixth;
        if (runs_past_width && p.cut_field == 0 && field_holds_width(form_word, start, last, width)) {
            p.cut_field = DECK_VALUES + p.fields_past_sixth;
            p.cut_value = value;
        }
        start = std::max(last, start) + 1;
    }
    return line_status;
}

void INPUT_WARNING(Core& c,
                   const PROPERTY_REPORT_CONTEXT& LISTING_UNITS,
                   int64_t warning_code,
                   int64_t item_number,
                   int64_t column_number,
                   const DeckLine& line,
                   PACKAGE_STATUS& status) {
    status.last_result = -1;
    status.warnings += 1;

    const std::string stars = " " + std::string(78, '*');
    auto part = [&](std::initializer_list<std::string> lines) {
        if (LISTING_UNITS.first_unit >= 1) {
            REPORT_PAGE_CONTROL(c, static_cast<int64_t>(lines.size()), 0, 0);
            for (const std::string& l : lines) listing_write(c, LISTING_UNITS.first_unit, l);
        }
        for (const std::string& l : lines) listing_write(c, LISTING_UNITS.second_unit, l);
    };
    part({"", stars});
    if (warning_code == 2) {
        part({"", trim_right("    " + std::string(line.view()))});
        std::string marker = "    " + std::string(DECK_LINE_LENGTH, ' ');
        if (column_number >= 1 && column_number <= DECK_LINE_LENGTH)
            marker[static_cast<std::size_t>(3 + column_number)] = '*';
        part({trim_right(marker)});
        part({"",
              Line().A(" ** WARNING I2 **  LINE ").I(3, item_number).A(" ,  CHARACTER ").I(2, column_number)
                  .A("  IS INCORRECT :-").str(),
              std::string(18, ' ') + " SOME INPUT DATA MAY BE MIS-INTERPRETED"});
    } else {
        part({"", Line().A(" ** WARNING I3 **  TOO MANY INPUT BLOCKS BEGINNING").A(" LINE ").I(3, item_number).str(),
              std::string(18, ' ') + " SUBSEQUENT DATA IN THIS BLOCK ARE IGNORED"});
    }
    if (LISTING_UNITS.first_unit >= 1) {
        REPORT_PAGE_CONTROL(c, 2, 0, 0);
        listing_write(c, LISTING_UNITS.first_unit, "");
        listing_write(c, LISTING_UNITS.first_unit, stars);
    }
    // The listing is not open on the import road, and a host reads no listing: the warning also
    // goes out by number. A header's column 10 is its unit-set letter, which the block names do
    // not reach.
    const bool unit_set_letter =
        warning_code == 2 && item_number != 0 && column_number == 10 + deck_line_shift(line);
    if (warning_code == 3) {
        deck_message(c, MSG_DECK_TOO_MANY_BLOCKS, 2, item_number, 0, 0);
    } else if (unit_set_letter && item_number != 701) {
        // Read in SI, a British or metric block would be rated on numbers the user did not mean
        // (a lower-case b is no British set): refused, as an opening line's unknown letter is.
        // A performance block's units are never converted: its letter is only warned about.
        deck_message(c, MSG_DECK_PROPERTY_UNIT_LETTER_UNKNOWN, 1, item_number, 0, column_number,
                     {static_cast<double>(static_cast<unsigned char>(line(static_cast<std::size_t>(column_number))))});
        c.deck_reader.refused = true;
    } else if (unit_set_letter) {
        deck_message(c, MSG_DECK_UNIT_SET_UNKNOWN, 2, item_number, 0, column_number);
    } else {
        deck_message(c, MSG_DECK_WORD_MISSPELT, 2, item_number, 0, column_number);
    }
}

namespace {
// A line that begins with a digit but whose next two characters are not digits (240 typed as
// 24O) is passed over like any line that is not a deck line; it was meant as one, so the user is
// told which line was not read, at its first character that is not a digit.
void warn_unreadable_line_number(Core& c, const ParsedDeckLine& p) {
    if (p.kind < 0 || p.kind > 9 || p.item_number != 0) return;
    const int64_t s = deck_line_shift(p.line);
    int64_t at = 2 + s;
    if (deck_character_kind(column(p.line, at)) >= 0 && deck_character_kind(column(p.line, at)) <= 9) ++at;
    const auto code = [&](int64_t col) { return static_cast<double>(static_cast<unsigned char>(column(p.line, col))); };
    deck_message(c, MSG_DECK_LINE_NUMBER_UNREADABLE, 2, 0, 0, at, {code(1 + s), code(2 + s), code(3 + s)});
}
// A line indented by two blanks, or led by a tab, is a blank line (or one of no kind) and is
// passed over, whatever follows: its meaning stays so. When what follows reads as a data line (a
// line number 001-710, then a blank, a tab or one letter) the user meant it as one, and is told
// that it was not read, at the column its number starts in.
void warn_indented_data_line(Core& c, const ParsedDeckLine& p) {
    if (p.kind != KIND_BLANK && p.kind != KIND_OTHER) return;
    int64_t at = 1;
    bool tab = false;
    while (at <= DECK_LINE_LENGTH && (column(p.line, at) == ' ' || column(p.line, at) == '\t')) {
        tab = tab || column(p.line, at) == '\t';
        ++at;
    }
    if (at == 1 || at + 2 > DECK_LINE_LENGTH) return;  // not indented, or nothing after the lead
    int64_t n = 0;
    for (int64_t k = 0; k < 3; ++k) {
        const char ch = column(p.line, at + k);
        if (ch < '0' || ch > '9') return;
        n = 10 * n + (ch - '0');
    }
    const auto ends = [&](int64_t col) { return column(p.line, col) == ' ' || column(p.line, col) == '\t'; };
    const char after = column(p.line, at + 3);
    const bool letter = after >= 'A' && after <= 'Z' && ends(at + 4);
    if (n < 1 || n > 710 || !(ends(at + 3) || letter)) return;
    const auto code = [&](int64_t col) { return static_cast<double>(static_cast<unsigned char>(column(p.line, col))); };
    deck_message(c, MSG_DECK_LINE_NUMBER_UNREADABLE, 2, n, letter ? after - 'A' + 1 : 0, at,
                 {code(at), code(at + 1), code(at + 2), tab ? 1.0 : 0.0});
}
void name_component_count_mismatches(Core& c);
void close_component_set(Core& c);
void close_table_lines(Core& c);
}  // namespace

void READ_INPUT_DECK(Core& c,
                     int64_t& control_kind,
                     PACKAGE_STATUS& status,
                     PROPERTY_REPORT_CONTEXT& LISTING_UNITS,
                     FinIdentityTexts& FIN_IDENTITY_TEXTS,
                     DeckArrays& deck,
                     int64_t& data_set_word,
                     int64_t& restart_word,
                     int64_t& reader_status,
                     DeckLineSource& source) {
    // The reader starts each deck from a new state, made in place: a new state assigned over the
    // old one would be made beside it and copied, twice the state's size at every deck.
    std::destroy_at(&c.deck_reader);
    std::construct_at(&c.deck_reader);
    DeckReaderState& r = c.deck_reader;
    ParsedDeckLine p;
    auto stop = [&](int64_t message) {
        reader_status = 1;
        RECORD_MESSAGE(c, message, 0, 1);
        control_kind = r.control_kind;
    };

    while (restart_word == 2 && r.control_kind < CONTROL_EXEC) {
        FinIdentityTexts identities = FIN_IDENTITY_TEXTS;
        if (PARSE_DECK_LINE(&source, r.form_word, p, identities) == 100) return stop(MSG_DECK_ENDS_BEFORE_EXEC);
        ++r.lines_read;
        const bool control_or_blank = p.kind >= KIND_START && p.kind <= KIND_COMMENT;
        const bool item = p.kind >= 0 && p.kind <= 9 && p.item_number >= 1 && p.item_number <= 710;
        warn_indented_data_line(c, p);
        if (!control_or_blank && !item) {
            warn_unreadable_line_number(c, p);
            continue;
        }

        if (p.kind == KIND_START) {
            if (r.control_kind == CONTROL_START) deck_message(c, MSG_DECK_SECOND_START, reader_status, 0, 0, 0);
            if (!start_data_set(c, p, status, LISTING_UNITS, deck, data_set_word, reader_status)) {
                control_kind = r.control_kind;
                return;
            }
            r.data_set_started = true;
        }
        echo_line(c, LISTING_UNITS, p);

        if (item) {
            const int64_t row = STORE_DECK_ITEM(c, p, status, LISTING_UNITS, deck, reader_status);
            if (row != 0) keep_unreadable_fields(r, p);
            // A value cut at the last column read gives a number the user did not write. Only
            // lines of values are looked at: a header's heading and the comment lines are texts.
            const bool value_line = row != 0 || (p.item_number > 301 && p.item_number <= 441 && p.item_number != 401);
            if (value_line && p.cut_field != 0)
                deck_message(c, MSG_DECK_VALUE_CUT_AT_WIDTH, 2, p.item_number, p.letter, p.cut_field,
                             {IS_GIVEN(p.cut_value) ? p.cut_value : 0.0});
            // Past the last column nothing is read, and a row keeps its count: a value pushed
            // there whole would be lost without a word. Named at the fixed field it stands in.
            if (value_line && p.cut_field == 0 && p.text_past_width != 0) {
                const int64_t first = 5 + deck_line_shift(p.line);
                deck_message(c, MSG_DECK_VALUE_CUT_AT_WIDTH, 2, p.item_number, p.letter,
                             (p.text_past_width - first) / 10 + 1, {});
            }
            // A record line in free form keeps six fields, and so do lines 302 and 402, which the
            // deck reader reads for the property input; what stands after them is not read.
            const bool six_fields = row != 0 || p.item_number == 302 || p.item_number == 402;
            if (six_fields && p.fields_past_sixth > 0)
                deck_message(c, MSG_DECK_VALUES_PAST_SIXTH, 2, p.item_number, p.letter, DECK_VALUES + 1,
                             p.values_past_sixth);
            if (row != 0 && (p.item_number == 250 || p.item_number == 258)) {
                // The arrays keep 1.0 where a fin's data identity is given; the text travels apart.
                const int64_t first = p.item_number == 250 ? 1 : 3;
                const int64_t fields[2] = {p.item_number == 250 ? 4 : 2, p.item_number == 250 ? 6 : 4};
                for (int64_t i = 0; i < 2; ++i) {
                    FixedText<10>& id = identities(first + i);
                    if (id == "*") id.fill_blank();
                    FIN_IDENTITY_TEXTS(first + i) = id;
                    if (!id.blank()) deck.DTPR(fields[i], row) = 1.0;
                }
            }
            if (reader_status != 2) {
                control_kind = r.control_kind;
                return;
            }
        } else if (p.kind == KIND_EXEC) {
            const bool started = r.control_kind == CONTROL_START;
            PARSE_CONTROL_LINE(c, LISTING_UNITS, p.line, r.control_kind, r.start_text, r.form_word, status);
            // A data set without a START line has no program word and no fresh arrays.
            if (!started) return stop(MSG_DECK_PROGRAM_WORD_UNKNOWN);
            data_set_word = 2;
            restart_word = 2;
        } else if (p.kind == KIND_CHANGE) {
            return stop(MSG_DECK_CHANGE_NOT_SUPPORTED);
        } else if (p.kind == KIND_FINISH) {
            data_set_word = r.control_kind == CONTROL_START ? 2 : 1;
            PARSE_CONTROL_LINE(c, LISTING_UNITS, p.line, r.control_kind, r.start_text, r.form_word, status);
            restart_word = 1;
        }
    }
    control_kind = r.control_kind;
    if (r.data_set_started) close_table_lines(c);
    if (r.data_set_started) close_component_set(c);
    if (r.data_set_started) name_component_count_mismatches(c);
    // A value that cannot be meant was named where it was met; the deck fails now that each is.
    if (r.refused) reader_status = 1;
    // Without a START line in this call (a FINISH after the last data set, or a deck already
    // finished) the arrays still hold the data set read before, already derived: deriving again
    // would turn its angles and material numbers a second time.
    if (r.data_set_started) finish_deck(c, deck);
}

void READ_INPUT_DECK(Core& c,
                     int64_t& control_kind,
                     PACKAGE_STATUS& status,
                     PROPERTY_REPORT_CONTEXT& LISTING_UNITS,
                     FinIdentityTexts& FIN_IDENTITY_TEXTS,
                     DeckArrays& deck,
                     int64_t& data_set_word,
                     int64_t& restart_word,
                     int64_t& reader_status) {
    UnitDeckSource source(c, c.QDVICE.MREADQ);
    READ_INPUT_DECK(c, control_kind, status, LISTING_UNITS, FIN_IDENTITY_TEXTS, deck, data_set_word, restart_word,
                    reader_status, source);
}

}  // namespace wymo
