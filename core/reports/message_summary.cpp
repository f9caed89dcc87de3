/*
 * Writes fixed-format text records for a run: a closing status banner, an error list for a failed
 * run, a summary of counted calculation events and a framed title page. The four writers take
 * their data from the shared Core and send each record through its unit table; none of them calls
 * another. Small local helpers build the event lines and the framed records as complete strings
 * first. The title page also stores the option text in the output phase values, even when the page
 * itself is not printed.
 */
#include "core/reports/message_summary.h"

#include <algorithm>
#include <string>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/pages/package_page_control.h"
#include "core/results/output_phase_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/message_blocks.h"
#include "core/run/platform.h"
#include "core/run/run_blocks.h"
#include "data/code_words.h"
#include "include/wymo/host_monitor.h"

namespace wymo {

namespace {

constexpr int64_t BANNER_WIDTH = 46;
constexpr int64_t PAGE_WIDTH = 80;       // columns of a banner page record
// Two blank lines, the number line, one blank and four text lines: 2 + 1 + 1 + 4 = 8. Change it
// together with the writes in WRITE_MESSAGE_SUMMARY.
constexpr int64_t EVENT_BLOCK_LINES = 8;  // what one event takes on a page

void write(Core& c, int64_t unit, std::string_view record) { c.units.write_line(unit, record); }

// The event's number line: number, type letter and count.
std::string event_line(const CalcEventTable& e, int64_t k) {
    return std::string(Line()
                           .A(" MESSAGE NUMBER:")
                           .I(4, k)
                           .A("    TYPE: ")
                           .A(e.type_letters(k).view())
                           .A("    NUMBER OF OCCURENCES:")
                           .I(5, e.counts(k))
                           .view());
}

// Text line m (1-4) of event k: pieces 2m - 1 and 2m after one blank.
std::string event_text_line(const CalcEventTable& e, int64_t k, int64_t m) {
    return std::string(Line().A(" ").A(e.text_pieces(2 * m - 1, k).view()).A(e.text_pieces(2 * m, k).view()).view());
}

// A framed record of the banner page: "*" in columns 2 and 80, the text from column `column`
// (cut before column 80).
std::string framed(std::string_view text = {}, int64_t column = 3) {
    std::string r(PAGE_WIDTH, ' ');
    r[1] = '*';
    r[PAGE_WIDTH - 1] = '*';
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Columns count from 1 and string indexes from 0: a text at column 23 starts at index 22
        // and has room for 57 characters, up to index 78.
        const std::size_t at = static_cast<std::size_t>(column - 1) + i;
        if (at >= static_cast<std::size_t>(PAGE_WIDTH - 1)) break;
        r[at] = text[i];
    }
    return r;
}

}  // namespace

// The first matching case wins: fatal status, then a stopped run, then the suspect flag, and the
// warning count only when none of these holds.
void write_run_status_banner(Core& c, int64_t run_status) {
    const int64_t unit = c.QDVICE.MWARNQ;
    const std::string stars(BANNER_WIDTH, '*');
    std::string status;
    // Comes before the stop flags are read, so a stop flagged by the time this call returns can
    // still choose the banner.
    tell_stop_moment(c.platform, STOP_MOMENT_STATUS_BANNER);
    if (run_status == 1) {
        status = BANNER_FATAL;
    } else if (run_stopped(c.STOP_FLAGS)) {
        status = BANNER_STOPPED;
    } else if (c.QCNTRL.JWARNQ == 1) {
        status = BANNER_SUSPECT;
    } else {
        const int64_t warnings = c.QCNTRL.MESSAGE_COUNTERS(1, 1);
        // The two-column count keeps the line at the banner width: 27 + 2 + 17 = 46 characters.
        if (warnings == 0) status = BANNER_SUCCESS;
        else status = Line().A("***    RUN SUCCESSFUL WITH ").I(2, warnings).A(" WARNINGS     ***").view();
    }
    write(c, unit, "");
    write(c, unit, " " + stars);
    write(c, unit, " " + status);
    write(c, unit, " " + stars);
    write(c, unit, "");
}

// Lists the stored messages of error type in store order, then the failure text if there is one.
// Writes nothing when the unit is not open.
void write_failed_brief_output(Core& c, std::string_view failure) {
    const int64_t unit = c.QDVICE.MSUM1Q;
    if (!c.units.is_open(unit)) return;
    const MessageStore& m = c.MESSAGE_STORE;
    write(c, unit, "");
    write(c, unit, Line().A(" ").A(FAILED_BRIEF_OUTPUT_HEADING).view());
    write(c, unit, "");
    // The upper limit keeps the loop inside the store even if the count exceeds its capacity.
    for (int64_t k = 1; k <= std::min<int64_t>(m.count, MESSAGE_STORE_CAPACITY); ++k) {
        const int64_t type = m.entry_type(k);
        // A type that does not survive narrowing to 32 bits is skipped, as it could otherwise turn
        // into a valid error type.
        if (type != static_cast<int32_t>(type) || !is_error_entry(static_cast<int32_t>(type))) continue;
        write(c, unit, Line().A(" ERROR ").A(std::to_string(m.number(k))).A(" ").A(m.text(k).trimmed()).view());
    }
    if (!failure.empty()) write(c, unit, Line().A(" ").A(failure).view());
}

void WRITE_MESSAGE_SUMMARY(Core& c, int64_t plain_unit, int64_t package_unit, int64_t lines_per_page,
                           int64_t mode) {
    const CalcEventTable& e = c.CALC_EVENT_TABLE;
    const bool plain = mode == SUMMARY_PLAIN || mode == SUMMARY_BOTH;
    const bool paged = mode == SUMMARY_PAGED || mode == SUMMARY_BOTH;
    int64_t lines_used = 1;
    int64_t page = 0;
    if (paged) {
        PACKAGE_PAGE_HEADER(c, package_unit, lines_per_page, lines_used, page, -1);
        write(c, package_unit, "");
        write(c, package_unit, " THE FOLLOWING EXECUTION TIME MESSAGES WERE GENERATED IN THE KELPA PACKAGE");
        write(c, package_unit, " FOR LOCAL HEAT TRANSFER AND PRESSURE GRADIENT CALCULATIONS");
        write(c, package_unit, " (TYPE: E=ERROR, W=WARNING, I=INFORMATION)");
        // The blank and the three heading lines just written. Event blocks are not added here;
        // their size goes to PACKAGE_PAGE_HEADER instead.
        lines_used += 4;
    }
    for (int64_t k = 1; k <= CALC_EVENT_COUNT; ++k) {
        if (e.counts(k) <= 0) continue;
        const std::string head = event_line(e, k);
        if (plain) {
            write(c, plain_unit, "");
            write(c, plain_unit, "");
            write(c, plain_unit, head);
        }
        if (paged) {
            // Called before the block's first line and with its full size, so the page decision
            // covers the whole event.
            PACKAGE_PAGE_HEADER(c, package_unit, lines_per_page, lines_used, page, EVENT_BLOCK_LINES);
            write(c, package_unit, "");
            write(c, package_unit, "");
            write(c, package_unit, head);
        }
        // Pass 0 is the plain unit, pass 1 the paged one; each is skipped when the mode leaves it
        // out.
        for (int64_t unit_pass = 0; unit_pass < 2; ++unit_pass) {
            if (unit_pass == 0 ? !plain : !paged) continue;
            const int64_t unit = unit_pass == 0 ? plain_unit : package_unit;
            write(c, unit, "");
            for (int64_t m = 1; m <= 4; ++m) write(c, unit, event_text_line(e, k, m));
        }
    }
}

// The returned view points at a string literal, so it stays valid after the call. An option
// outside the range gives an empty view.
std::string_view calculation_option_text(int64_t JOPTNQ) {
    constexpr std::string_view TEXTS[10] = {
        "TUBESIDE OUTLET TEMPERATURE", "TUBESIDE INLET TEMPERATURE ", "NATURAL CONVECTION         ",
        "TUBESIDE FLOWRATE          ", "X-SIDE FLOWRATE            ", "TUBESIDE FOULING RESISTANCE",
        "X-SIDE FACE VELOCITY       ", "X-SIDE BUNDLE PRESSURE DROP", "CHECKING OPTION            ",
        "STANDARD SIMULATION        "};
    if (JOPTNQ < MODE_TUBE_OUTLET_TEMPERATURE || JOPTNQ > MODE_STANDARD_SIMULATION) return {};
    // The option is the index itself, without an offset, so the table order must follow the mode
    // values.
    return TEXTS[JOPTNQ];
}

void WRITE_BANNER_PAGE(Core& c) {
    FixedText<BANNER_OPTION_TEXT_LENGTH>& option = c.OUTPUT_PHASE_VALUES.banner_option_text;
    const std::string_view text = calculation_option_text(c.QCNTRL.JOPTNQ);
    // An unknown option leaves the text already stored, and the page below prints that.
    if (!text.empty()) option = text;
    if (c.QDVICE.MWOUTQ == OUTPUT_FORM_LINE_PRINTER || c.QCNTRL.INOUTQ != 2) return;

    const REPORT_HEADING_TEXTS& h = c.REPORT_HEADING_TEXTS;
    const std::string_view release = h.program_date.view();  // day-month-year, the year last
    const int64_t unit = c.QDVICE.MVDUSQ;
    // One blank and 79 stars, so the rule spans columns 2 to 80 like the frame.
    const std::string rule = " " + std::string(PAGE_WIDTH - 1, '*');
    // As long as the program title, whose visible part also starts in column 23 (19 plus four
    // blanks).
    const std::string dashes(37, '-');
    write(c, unit, " ");
    write(c, unit, rule);
    write(c, unit, framed());
    write(c, unit, framed("    DELK CROSSFLOW HEAT EXCHANGER PROGRAM    ", 19));
    write(c, unit, framed());
    // The last four characters of the date serve as the year, so the date text must hold at least
    // four.
    write(c, unit, framed(std::string("KOVEL WYMO ") + std::string(release.substr(release.size() - 4)) + " " +
                              std::string(h.status_letter.view()) + " RELEASED " + std::string(release),
                          23));
    write(c, unit, framed(dashes, 23));
    write(c, unit, framed());
    write(c, unit, framed("(IMPORTANT - SEE USER MANUAL FOR NOTE ON PRODUCT/SERVICE LIABILITY)", 8));
    write(c, unit, framed());
    write(c, unit, framed(std::string("RUN DATE: ") + std::string(h.run_date.view()) + "  TIME: " +
                              std::string(h.run_time.view()) + " HRS",
                          23));
    write(c, unit, framed());
    write(c, unit, framed(std::string("CALCULATION OPTION: ") + std::string(option.view()), 18));
    write(c, unit, framed());
    write(c, unit, rule);
}

}  // namespace wymo
