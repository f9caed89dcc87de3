#include "core/reports/output_texts.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "core/base/farray.h"
#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/materials/material_names.h"
#include "core/pages/page_control.h"
#include "core/pages/report_units.h"
#include "core/results/output_phase_blocks.h"
#include "core/run/blocks_q.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr int64_t MONITOR_SWITCH = 24;

constexpr int64_t DIFFERENCE_MODE = 2;

bool monitoring(const Core& c) { return c.QMONTR.JMNTRQ(MONITOR_SWITCH) == 1; }

void monitor_line(Core& c, std::string_view text) { c.units.write_line(c.QDVICE.MONTRQ, text); }

// Option table of each final-page entry.
constexpr std::array<int64_t, FINAL_PAGE_TEXTS> FINAL_PAGE_OPTIONS{
    21, 22, 14, 4, 30, 8, 8, 24, 24, 24, 12, 12, 29, 19, 15, 33, 33, 8, 8, 24, 24, 26, 24};

// The materials hold material numbers (the deck's codes already turned through the deck's
// material index), while option table 24 is in the deck's code order: the table would name
// another material. Their texts are the names of the numbers held, as the results file gives them,
// cut to the table's width so that the sheets keep their columns.
constexpr int64_t MATERIAL_OPTION = 24;

void material_text(Core& c, int64_t number, std::span<char> text, int64_t& length) {
    if (number <= 0) {
        // No material (a tube type not fitted): the table's own "UNSET".
        int64_t code = 0, option = MATERIAL_OPTION;
        OPTION_VALUE_TEXT(code, option, text, length);
        return;
    }
    const std::string shown = material_table_name(c, number);
    length = static_cast<int64_t>(shown.size());
    for (int64_t j = 0; j < length; ++j) text[static_cast<std::size_t>(j)] = shown[static_cast<std::size_t>(j)];
}

// A heading of the code listing: seven columns a name, as wide as a value's field; the first
// name right-aligned in its seven, each further one a comma and the name right-aligned in six.
std::string code_heading(std::span<const std::string_view> names) {
    std::string s;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) s += ',';
        s += format_A(i == 0 ? 7 : 6, names[i]);
    }
    return s;
}

}  // namespace

void WRTPRP(Core& c, OUTPUT_PHASE_VALUES& v) {
    for (int64_t q = 1; q <= REPORT_QUANTITIES; ++q) v.DTGNV(q) = 1.0;
    UNIT_LABEL_TEXT(REPORT_QUANTITY_KINDS.flat(), v.KUNOP, REPORT_QUANTITIES, v.NCHDTU.flat(), v.CHDTU.flat());
    TO_OUTPUT_UNITS(v.DTGNV.flat(), REPORT_QUANTITY_KINDS.flat(), DIFFERENCE_MODE, v.KUNOP, REPORT_QUANTITIES);

    if (!monitoring(c)) return;
    if (c.QDVICE.MONTRQ == c.QDVICE.MLNPRQ) REPORT_PAGE_CONTROL(c, 16, SECTION_CURRENT, 1);
    monitor_line(c, "");
    monitor_line(c, " WRTPRP:  MONITOR OUTPUT - JMNTRQ(24)=1");
    monitor_line(c, Line().A(" CONVERSION FACTORS DTGNV(): KUNOP").I(4, v.KUNOP).view());
    for (int64_t first = 1; first <= REPORT_QUANTITIES; first += 5) {
        Line line;
        line.X(1);
        for (int64_t q = first; q <= std::min<int64_t>(first + 4, REPORT_QUANTITIES); ++q) line.E(12, 4, v.DTGNV(q));
        monitor_line(c, line.view());
    }
    monitor_line(c, Line().A(" WRTPRP : OUTPUT UNITS CHDTU(): 1=S,2=B,3=M KUNOP").I(4, v.KUNOP).view());
    static constexpr std::array<int, 3> entry_columns{2, 26, 51};
    for (int64_t first = 1; first <= REPORT_QUANTITIES; first += 3) {
        Line line;
        for (int64_t k = 0; k < 3 && first + k <= REPORT_QUANTITIES; ++k) {
            const int64_t q = first + k;
            // The label at its length, so that the next entry's column is reached.
            const std::string_view label = v.CHDTU(q).view().substr(0, static_cast<std::size_t>(
                                                                            std::clamp<int64_t>(v.NCHDTU(q), 0, REPORT_UNIT_LABEL_LENGTH)));
            line.T(entry_columns[static_cast<std::size_t>(k)]).I(4, q).I(4, v.NCHDTU(q)).X(1).A(label);
        }
        monitor_line(c, line.view());
    }
    monitor_line(c, "");
    monitor_line(c, " *** END OF WRTPRP MONITOR OUTPUT ***");
}

void WRTINT(Core& c, OUTPUT_PHASE_VALUES& v) {
    const bool monitor = monitoring(c);
    if (monitor && c.QDVICE.MONTRQ == c.QDVICE.MLNPRQ) REPORT_PAGE_CONTROL(c, 36, SECTION_CURRENT, 0);

    const auto& bund = c.QGBUND;
    const auto& unit = c.QGUNIT;
    const auto& tube = c.QGTUBE;
    v.JANBN = 3;
    v.JSHFA = unit.JSHFAQ;
    v.JTPBN = bund.JTPBNQ;
    v.JTPBT = bund.JTPBTQ;
    v.JTPFA = unit.JTPFAQ;
    v.NBNBY = unit.NBNBYQ;
    v.NBYUN = unit.NBYUNQ;
    v.NFABY = unit.NFABYQ;
    for (int64_t t = 1; t <= 4; ++t) v.NFNLR(t + 1) = tube.NFNLRQ(t);
    v.NNZIN = unit.NNZINQ;
    v.NNZOT = unit.NNZOTQ;
    v.NTSPS = bund.NTSPSQ;
    v.NTUBN = bund.NTUBNQ;
    v.tube_groups = c.TUBE_ARRANGEMENT_MAPS.NTUGT;
    v.NTUGS = c.TUBE_ARRANGEMENT_MAPS.NTUGS;
    v.NTUGT = c.TUBE_ARRANGEMENT_MAPS.NTUGT;
    v.NTURM = bund.NTURMQ;
    v.NTURW = bund.NTURWQ;

    // The codes this routine keeps for itself.
    const double ANARF = unit.ANARFQ;
    const int64_t JANAR = ANARF >= 89.99999 ? 2 : ANARF <= -90.00001 ? 3 : 1;
    const int64_t JFOTS = unit.JFOTSQ;
    const int64_t JMTTU = tube.JEXMTQ(1);
    const int64_t JMTF1 = tube.JEXMTQ(2), JMTF2 = tube.JEXMTQ(3), JMTF3 = tube.JEXMTQ(4), JMTF4 = tube.JEXMTQ(5);
    const int64_t JMTHD = tube.JEXMTQ(6);
    const int64_t JTPF1 = tube.JTPFNQ(1), JTPF2 = tube.JTPFNQ(2), JTPF3 = tube.JTPFNQ(3), JTPF4 = tube.JTPFNQ(4);
    const int64_t JTPHD = unit.JTPHDQ;
    const int64_t JTPLV = c.QFANHW.JTPLVQ;
    const int64_t JTPLT = JTPLV == 0 ? 2 : 1;
    const int64_t JSCID = c.QFANHW.JSCIDQ;
    const int64_t JTPFI = c.QFANHW.JTPFIQ;

    if (monitor) {
        monitor_line(c, "");
        monitor_line(c, "  WRTINT:  MONITOR OUTPUT - JMNTRQ(24)=1 ");
        // Each line of eight values under a heading that names them.
        const std::array<std::string_view, 40> names{
            "JANAR", "JANBN", "JFOTS", "JMTF1", "JMTF2", "JMTF3", "JMTF4", "JMTTU",
            "JSCID", "JSHFA", "JTPBN", "JTPF1", "JTPF2", "JTPF3", "JTPF4", "JTPFA",
            "JTPFI", "JTPHD", "JTPLV", "JTPLT", "JTPBT", "NBNBY", "NBYUN", "NFABY",
            "NFNCR1", "NFNCR2", "NFNCR3", "NFNCR4", "NFNLR1", "NFNLR2", "NFNLR3", "NFNLR4",
            "NNZIN", "NNZOT", "NTSPS", "NTUBN", "NTUGS", "NTUGT", "NTURM", "NTURW"};
        const std::array<int64_t, 40> codes{
            JANAR, v.JANBN, JFOTS, JMTF1, JMTF2, JMTF3, JMTF4, JMTTU,
            JSCID, v.JSHFA, v.JTPBN, JTPF1, JTPF2, JTPF3, JTPF4, v.JTPFA,
            JTPFI, JTPHD, JTPLV, JTPLT, v.JTPBT, v.NBNBY, v.NBYUN, v.NFABY,
            tube.NFNCRQ(1), tube.NFNCRQ(2), tube.NFNCRQ(3), tube.NFNCRQ(4),
            v.NFNLR(2), v.NFNLR(3), v.NFNLR(4), v.NFNLR(5),
            v.NNZIN, v.NNZOT, v.NTSPS, v.NTUBN, v.NTUGS, v.NTUGT, v.NTURM, v.NTURW};
        for (std::size_t first = 0; first < codes.size(); first += 8) {
            monitor_line(c, code_heading(std::span(names).subspan(first, 8)));
            Line line;
            for (std::size_t i = first; i < first + 8; ++i) line.X(2).I(4, codes[i]).X(1);
            monitor_line(c, line.view());
        }
    }

    const std::array<int64_t, FINAL_PAGE_TEXTS> entry_codes{
        v.JTPBN == BUNDLE_IN_LINE ? 1 : 2, v.JTPBN == BUNDLE_IN_LINE ? 0 : v.JTPBN - 1, v.JANBN, JFOTS, JANAR, JTPF1,
        JTPF2,
        JMTTU, JMTF1, JMTF2, JTPHD, JTPHD, v.JTPFA, v.JSHFA == 2 ? 0 : 1, JTPLV, JTPLT, JSCID,
        JTPF3, JTPF4, JMTF3, JMTF4, unit.JBNUBQ, JMTHD};
    std::array<int64_t, FINAL_PAGE_TEXTS> used_codes{}, used_options{};
    for (int64_t k = 1; k <= FINAL_PAGE_TEXTS; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        used_codes[i] = entry_codes[i];
        used_options[i] = FINAL_PAGE_OPTIONS[i];
        if (used_options[i] == MATERIAL_OPTION)
            material_text(c, used_codes[i], std::span<char>(v.FPTEXT(k).c), v.NFPTXT(k));
        else
            OPTION_VALUE_TEXT(used_codes[i], used_options[i], std::span<char>(v.FPTEXT(k).c), v.NFPTXT(k));
    }

    if (!monitor) return;
    monitor_line(c, " FINAL PAGE   TRANSLATION  INPUT  NUMBER OF   ACTUAL TEXT");
    monitor_line(c, "     ENTRY    TABLE NUM.    CODE   CHARS.");
    for (int64_t k = 1; k <= FINAL_PAGE_TEXTS; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const int64_t n = std::clamp<int64_t>(v.NFPTXT(k), 0, FINAL_PAGE_TEXT_LENGTH);
        monitor_line(c, Line()
                            .X(7).I(3, k)
                            .X(10).I(3, used_options[i])
                            .X(5).I(3, used_codes[i])
                            .X(5).I(3, v.NFPTXT(k))
                            .X(8).A(v.FPTEXT(k).view().substr(0, static_cast<std::size_t>(n)))
                            .view());
    }
    monitor_line(c, "");
    monitor_line(c, " *** END OF WRTINT MONITOR OUTPUT *** ");
    monitor_line(c, "");
}

}  // namespace wymo
