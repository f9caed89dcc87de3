#include "core/pages/page_control.h"

#include <string_view>

#include "core/base/fixed_text.h"
#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "data/code_words.h"
#include "core/deck/deck_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/platform.h"
#include "core/run/run_blocks.h"

namespace wymo {

namespace {

// Kind of data, by run phase (entry 2 is the monitor output's).
constexpr FixedText<22> PAGE_KIND_TEXTS[] = {"", "MONITOR OUTPUT", "DATA USED BY PROGRAM", "CALCULATED DATA"};

struct SectionTitle {
    int64_t section;
    int64_t blanks;  // before the title, within its 44 columns
    const char* title;
};
constexpr SectionTitle SECTION_TITLE_ROWS[] = {
    {3, 12, "FORMATTED INPUT DATA"},
    {4, 9, "GEOMETRIC DATA"},
    {5, 9, "GEOMETRIC DATA - CONTINUED"},
    {6, 9, "PROCESS DATA   - TUBESIDE"},
    {7, 9, "PROCESS DATA   - X-SIDE"},
    {8, 7, "DISTRIBUTION DATA   - X-SIDE"},
    {9, 0, "USER INPUT PHYSICAL PROPERTY DATA - TUBESIDE"},
    {10, 0, "USER INPUT PHYSICAL PROPERTY DATA - X-SIDE"},
    {11, 3, "PACKAGE PHYSICAL PROPERTY DATA - TUBESIDE"},
    {12, 3, "PACKAGE PHYSICAL PROPERTY DATA - X-SIDE"},
    {13, 3, "CALCULATED STREAM DATA - TUBESIDE"},
    {14, 3, "CALCULATED STREAM DATA - X-SIDE"},
    {15, 6, "TUBESIDE AND X-SIDE CONDITIONS"},
    {16, 16, "FINAL TABLES"},
    {17, 13, "FATAL ERROR MESSAGE"},
    {18, 14, "WARNING MESSAGES"}};

// Entry e is the title of section e + 1; entry 1 is blank.
constexpr FArray<FixedText<44>, 17> make_section_titles() {
    FArray<FixedText<44>, 17> t{};
    for (const SectionTitle& r : SECTION_TITLE_ROWS) {
        int64_t length = 0;
        while (r.title[length] != '\0') ++length;
        if (r.section - 1 < 2 || r.section - 1 > 17 || r.blanks + length > 44) throw "a title outside its 44 columns";
        for (int64_t j = 0; j < length; ++j) t(r.section - 1)(static_cast<std::size_t>(r.blanks + j + 1)) = r.title[j];
    }
    return t;
}
constexpr FArray<FixedText<44>, 17> PAGE_SECTION_TITLES = make_section_titles();
static_assert(PAGE_SECTION_TITLES(3).view().substr(0, 23) == "         GEOMETRIC DATA");
static_assert(PAGE_SECTION_TITLES(17).view().substr(14) == "WARNING MESSAGES              ");

// Indexed by the calculation mode from 0; modes 8 and 10 have a blank caption.
constexpr FixedText<27> PAGE_MODE_CAPTIONS[11] = {
    "TUBESIDE OUTLET TEMPERATURE", "TUBESIDE INLET TEMPERATURE", "NATURAL CONVECTION", "TUBESIDE FLOWRATE",
    "X-SIDE FLOWRATE", "TUBESIDE FOULING RESISTANCE", "X-SIDE FACE VELOCITY", "X-SIDE BUNDLE PRESSURE DROP", "",
    "STANDARD SIMULATION", ""};

constexpr FixedText<46> PAGE_LEGEND_TEXTS[2] = {" (F=FATAL ERROR, D=DEFAULT, X=USER DEFAULT, C=",
                                                "CALCULATED, U=UNUSED, BLANK=INPUT VALUE)"};

constexpr std::string_view BRAND_LETTERS = "DELK";

// The caption of the calculation mode. The captions end at mode 10: the design searches (12, 13)
// and any mode outside the table show a blank caption, as the checking and design modes do.
std::string_view mode_caption(int64_t mode) {
    if (mode < 0 || mode > 10) return PAGE_MODE_CAPTIONS[8].view();
    return PAGE_MODE_CAPTIONS[mode].view();
}

// The mode word is printed whole: its field takes two of the ten blanks that follow it, so that
// "DESIGN SEARCH" (13 characters) fits and the rest of the record keeps its columns.
constexpr int MODE_WORD_FIELD = 13;
constexpr int BLANKS_AFTER_MODE_WORD = 21 - MODE_WORD_FIELD;
std::string_view mode_word(int64_t mode) {
    switch (mode) {
        case 8: return "CHECKING";
        case 10: return "DESIGN MODE";
        case 12: return "DESIGN SEARCH";
        default: return "SIMULATION";
    }
}

// A text left-aligned in w columns: blank-padded, or cut at w.
std::string left(std::string_view text, std::size_t w) {
    std::string s(text.substr(0, w));
    s.resize(w, ' ');
    return s;
}

void write(Core& c, std::string_view record) { c.units.write_line(c.QDVICE.MLNPRQ, record); }

}  // namespace

std::array<std::string, 2> run_heading_records(const Core& c) {
    const DeckTexts& deck = c.DECK_TEXTS;
    const int64_t mode = c.QCNTRL.JOPTNQ;
    // A deck whose START line gives no run number leaves the run field out rather than show it
    // empty.
    const std::string_view run = deck.run_number.view().substr(0, 4);
    const bool run_given = run.find_first_not_of(' ') != std::string_view::npos;
    return {std::string(Line().X(2).A(BRAND_LETTERS.substr(1, 1)).X(4)
                            .A(left(mode_word(mode), static_cast<std::size_t>(MODE_WORD_FIELD)))
                            .X(BLANKS_AFTER_MODE_WORD)
                            .A("IMPORTANT - SEE USER MANUAL FOR NOTE ON PRODUCT/SERVICE LIABILITY")
                            .X(14).A(run_given ? "RUN :    " : "         ").A(run).view()),
            std::string(Line().X(3).A(BRAND_LETTERS.substr(2, 1)).X(3).A(mode_caption(mode)).A(" *** ").X(6)
                            .A(deck.title.view()).X(6).A("*** ITEM:").A(deck.run_identifier.view()).view())};
}

namespace {

void write_heading(Core& c) {
    const REPORT_HEADING_TEXTS& h = c.REPORT_HEADING_TEXTS;
    const std::string_view release = h.program_date.view();
    write(c, Line().X(1).A(BRAND_LETTERS.substr(0, 1)).X(5).A("CROSSFLOW HEAT EXCHANGER SIMULATION PROGRAM").X(4)
                 .A("KOVEL WYMO ").A(release.substr(6, 4)).X(1).A(h.status_letter.view()).A("   RELEASE DATE ")
                 .A(release).X(10).A("PAGE:").I(8, c.REPORT_PAGE_STATE.page_number).view());
    for (const std::string& record : run_heading_records(c)) write(c, record);
    write(c, Line().X(4).A(BRAND_LETTERS.substr(3, 1)).X(2).A(std::string(76, '-')).A(" RUN DATE: ")
                 .A(h.run_date.view()).A("  TIME: ").A(h.run_time.view()).A("HRS").view());
    write(c, Line().X(2).A("INPUT FILE: ").A(left(reported_input_name(c), 108)).view());
    write(c, Line().X(2).A("TUBSIDE OPTIONS USED: ").A(left(tube_side_option_list(c), 110)).view());
    write(c, Line().X(2).A("X-SIDE OPTIONS USED:  ").A(left(x_side_option_list(c), 110)).view());
}

// The block that names the kind of data and the section; returns its lines.
int64_t write_section_block(Core& c, int64_t section) {
    if (section == SECTION_MONITOR) {
        write(c, " ");
        write(c, Line().X(2).A(PAGE_KIND_TEXTS[1].view()).view());
        return 1;
    }
    if (section < SECTION_FIRST_TITLED || section > SECTION_LAST) return 0;
    // Reports are written in the input (3) and calculation (4) phases; any other phase names no
    // kind of data rather than reading outside the table.
    const int64_t phase = c.REPORT_PAGE_STATE.run_phase;
    const std::string_view kind =
        (phase >= 1 && phase <= RUN_PHASE_CALCULATION) ? PAGE_KIND_TEXTS[phase - 1].view() : PAGE_KIND_TEXTS[0].view();
    std::string legend;
    if (section <= SECTION_LAST_WITH_LEGEND)
        legend = std::string(PAGE_LEGEND_TEXTS[0].view()) + std::string(PAGE_LEGEND_TEXTS[1].view());
    write(c, " ");
    write(c, Line().X(2).A(kind).X(14).A("***** ").A(PAGE_SECTION_TITLES(section - 1).view()).A(" *****").view());
    write(c, Line().X(2).A(left(legend, 118)).view());
    return 3;
}

// Appends an entry to an option list: a comma directly after the previous entry.
void append_entry(std::string& list, std::string_view entry) {
    if (!list.empty()) list += ',';
    list += entry;
}

}  // namespace

std::string tube_side_option_list(const Core& c) {
    std::string list;
    if (c.QCNTRL.JDSTSQ == 1) append_entry(list, "FLOW DISTRIBUTION");
    if (c.QCNTRL.JDSTSQ == 3) append_entry(list, "FLOW DIST.AND SEPARATION");
    if (c.QTHEAT.JHITSQ == 1 || c.QTHEAT.JPITSQ == 1) append_entry(list, "USER INPUT DATA");
    if (c.QTHEAT.JESTSQ > 1) append_entry(list, "ENHANCEMENT");
    return list;
}

std::string x_side_option_list(const Core& c, std::string_view other_method) {
    bool user_data = false;
    for (int64_t i = 1; i <= 4; ++i) user_data = user_data || c.QPBUND.JHIXSQ(i) > 0 || c.QPBUND.JPIXSQ(i) > 0;
    bool any_switch_set = false;
    for (int64_t i = 1; i <= 4; ++i) any_switch_set = any_switch_set || c.QPBUND.JHIXSQ(i) != 0 || c.QPBUND.JPIXSQ(i) != 0;
    std::string list;
    const int64_t method = c.QCNTRL.JSWXSQ;
    if (method > 0 && !any_switch_set) {
        const std::string_view caption = xside_method(method).caption;
        append_entry(list, left(caption.empty() ? other_method : caption, 12));
    }
    if (c.QAIRDV.JIDARQ == 1) append_entry(list, "INLET DISTRIBUTION");
    if (user_data) append_entry(list, "USER INPUT DATA");
    if (c.QCNTRL.JSWXRQ == 1) append_entry(list, "RADIATION INCLUDED");
    if (c.QFANCH.JFACHQ == 1) append_entry(list, "FAN INPUT CURVE");
    return list;
}

void REPORT_PAGE_CONTROL(Core& c, int64_t lines, int64_t section, int64_t force) {
    if (c.QDVICE.MWOUTQ < OUTPUT_FORM_LINE_PRINTER || c.QCNTRL.INOUTQ != 2) return;
    REPORT_PAGE_STATE& page = c.REPORT_PAGE_STATE;
    int64_t s = section;
    if (s == SECTION_CURRENT) s = page.current_section;
    if (s > SECTION_LAST) s = SECTION_PLAIN;
    bool new_page = false;
    // A section change, and the first call after the run phase has changed, start a page.
    if (100 * page.run_phase + s != 100 * page.section_phase + page.current_section) {
        new_page = true;
        page.current_section = s;
        page.section_phase = page.run_phase;
    }
    if (page.lines_used + lines >= c.QDVICE.MLNMXQ) new_page = true;
    if (force > 0) new_page = true;
    if (!new_page) {
        page.lines_used += lines;
        return;
    }
    write(c, "1");
    page.page_number += 1;
    write_heading(c);
    page.lines_used = lines + PAGE_HEADING_LINES;
    page.lines_used += write_section_block(c, page.current_section);
}

}  // namespace wymo
