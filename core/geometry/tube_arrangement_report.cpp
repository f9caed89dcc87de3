#include "core/geometry/tube_arrangement_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/geometry/tube_pass_map.h"
#include "core/pages/page_blocks.h"
#include "core/pages/page_control.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr int64_t BLOCK_POSITIONS = 35;
constexpr int64_t IMAGE_COLUMNS = 120;

std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

class ReportOut {
public:
    ReportOut(Core& c, int64_t unit) : c_(c), unit_(unit), printer_(unit == c.QDVICE.MLNPRQ) {}
    void reserve(int64_t lines, int64_t section = 0, int64_t force = 0) {
        if (printer_) REPORT_PAGE_CONTROL(c_, lines, section, force);
    }
    void line(std::string_view text) { c_.units.write_line(unit_, trimmed(std::string(text))); }
    bool printer() const { return printer_; }

private:
    Core& c_;
    int64_t unit_;
    bool printer_;
};

// A 120-column image with 1-based columns.
struct Image {
    std::string s = std::string(static_cast<std::size_t>(IMAGE_COLUMNS), ' ');
    void put(int64_t col, char ch) {
        if (col >= 1 && col <= IMAGE_COLUMNS) s[static_cast<std::size_t>(col - 1)] = ch;
    }
    void put(int64_t col, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) put(col + static_cast<int64_t>(i), text[i]);
    }
};

// The half-column offset of the tubes of a row: 1 or 2 by bundle type and row parity.
int64_t stagger(int64_t JTPBN, int64_t row) {
    static constexpr std::array<int64_t, 5> odd{1, 1, 2, 1, 2}, even{1, 2, 1, 2, 1};
    const int64_t t = std::clamp<int64_t>(JTPBN, 1, 5) - 1;
    return row % 2 != 0 ? odd[static_cast<std::size_t>(t)] : even[static_cast<std::size_t>(t)];
}

struct Units {
    const char* temperature;
    const char* duty;
    double f, o, d;
};

Units output_units(int64_t JUNOP) {
    if (JUNOP == 2) return {"(F)", "(BTU/H)", 0.55556, 32.0, 0.293071};
    if (JUNOP == 3) return {"(C)", "(KCAL/H)", 1.0, 0.0, 1.163};
    return {"(C)", "(KW)", 1.0, 0.0, 1000.0};
}

// Starts a new page when the map would not fit on what is left of the page: on a page more than
// half used, whenever the map does not fit; otherwise only a map that a page can hold.
void reserve_page_for_the_map(Core& c, const TubeArrangementReportArgs& r, ReportOut& out) {
    const int64_t MLNMX = c.QDVICE.MLNMXQ;
    int64_t N = r.NTURM <= 34 ? r.NTURW + 13 : 2 * r.NTURW + 16;
    if (c.QMONTR.JMNTRQ(2) == 1) N += r.JTPBN >= BUNDLE_FEWER_IN_EVEN_ROWS ? 8 : 7;
    const int64_t R = MLNMX - c.REPORT_PAGE_STATE.lines_used;
    const bool force = R < MLNMX / 2 ? R < N : (N < MLNMX - 6 && R < N);
    out.reserve(r.form == 1 ? 8 : 4, 1, force ? 1 : 0);
}

// The heading of the form, then the note on the columns and the head of the row labels.
void write_heading(const Core& c, const TubeArrangementReportArgs& r, ReportOut& out) {
    out.line("");
    if (r.form == 1) {
        out.line("  GEOMETRY OF THE FRONT HEADER - PASS NUMBERS");
        out.line("  " + std::string(43, '*'));
        out.line("");
        out.line("          TUBES SELECTED FOR A GROUP ARE:");
        out.line("          1) ALL IN THE SAME PASS");
        out.line("          2) ALL IN THE SAME ROW");
        out.line("          3) ALL RECEIVE AIR FROM SAME SOURCE (I.E. THE FANS OR ANOTHER GROUP OF TUBES)");
    } else {
        out.line("  GEOMETRY OF THE FRONT HEADER - REPRESENTATIVE TUBE GROUP NUMBERS");
        out.line("  " + std::string(64, '*'));
        if (c.QGBUND.JRPBNQ == 1) {
            out.line("  NOTE: ONLY FIRST SECTION OF REPEATED BUNDLE SHOWN");
        } else {
            out.line("");
            out.line("");
        }
    }

    const bool wide = r.NTURM >= BLOCK_POSITIONS;
    out.reserve(wide ? 4 : 3);
    if (wide) {
        out.line("");
        out.line(std::string(25, ' ') + "NOTE:- EACH ROW IS SHOWN IN GROUPS OF 35 TUBES");
    }
    if (r.form == 1)
        out.line("   TUBE     * INDICATES THE TUBES USED IN THE HEAT TRANSFER CALCULATION");
    else
        out.line("   TUBE" + std::string(wide ? 18 : 5, ' ') + "FOR DEBUGGING PURPOSES ONLY - SHOWS ORDER OF CALCULATION");
    out.line(" ROW/TYPE");
}

// The counts of the map on the monitor unit, when the geometry monitor asks for them.
void write_monitor_lines(Core& c, const TubeArrangementReportArgs& r) {
    const int64_t JMNTR2 = c.QMONTR.JMNTRQ(2), MONTR = c.QDVICE.MONTRQ;
    if (JMNTR2 != 1) return;
    c.units.write_line(MONTR, Line().A("SUBROUTINE WRTSAH - MONITOR LEVEL").I(2, JMNTR2).view());
    c.units.write_line(MONTR, "");
    const std::string pad(25, ' ');
    auto value = [&](std::string_view label, int64_t v) { c.units.write_line(MONTR, Line().A(pad).A(label).I(3, v).view()); };
    value("NUMBER OF ROWS                       = ", r.NTURW);
    value("MAXIMUM NUMBER OF TUBES PER ROW      = ", r.NTURM);
    value("NUMBER OF PASSES                     = ", r.NTSPS);
    value("NUMBER OF REPRESENTATIVE TUBE GROUPS = ", r.NTUGT);
    value("BUNDLE TYPE                          = ", r.JTPBN);
    if (r.JTPBN >= BUNDLE_FEWER_IN_EVEN_ROWS) value("BUNDLE TRANSFORMATION TYPE           = ", r.JTPBT);
}

// The number a tube position shows: its pass in the arrangement report, else the group of the
// calculation sequence it belongs to (one past the last when none).
int64_t shown_number(const TubeArrangementReportArgs& r, int64_t k, int64_t row) {
    const int64_t pass = r.NTUPG(k, row, 1);
    if (r.form == 1) return pass;
    for (int64_t g = 1; g <= r.NTUGT; ++g)
        if (r.NTUSS(1, g) == pass && r.NTUSS(2, g) == row && r.NTUSS(3, g) == r.NTUPG(k, row, 2)) return g;
    return r.NTUGT + 1;
}

// Whether position k of a row is the representative tube of one of the row's groups.
bool marked(const TubeArrangementReportArgs& r, int64_t k, int64_t row) {
    for (int64_t q = 1; q <= r.NTUGM; ++q) {
        const int64_t at = r.NTUGP(q, row, 1);
        if (at == k) return true;
        if (!(at > k || q + 1 >= r.NTURM || r.NTUGP(q + 1, row, 3) > 0)) return false;
    }
    return false;
}

// The tube type of a row, 0 when no type's rows hold it.
int64_t row_type(const TubeArrangementReportArgs& r, int64_t row) {
    for (int64_t t = 1; t <= 4; ++t)
        if (r.NFNLR(t - 1) < row && row <= r.NFNLR(t)) return t;
    return 0;
}

// One row of positions first..last (block blk, right border in column w): row and type, then
// each tube's number in three columns, staggered by the bundle type, with the marks.
Image map_row(const TubeArrangementReportArgs& r, int64_t blk, int64_t first, int64_t last, int64_t w, int64_t row) {
    Image img;
    img.put(1, format_I(3, row));
    img.put(4, '/');
    const int64_t type = row_type(r, row);
    if (type > 0) img.put(5, static_cast<char>('0' + type));
    if (blk == 1) img.put(8, '/');
    if (last == r.NTURM) img.put(w, '/');
    int64_t shift = stagger(r.JTPBN, row);
    const bool short_row = (row % 2 == 0 && r.JTPBN == BUNDLE_FEWER_IN_EVEN_ROWS) ||
                           (row % 2 != 0 && r.JTPBN == BUNDLE_FEWER_IN_ODD_ROWS);
    if (blk > 1 && r.JTPBT == 2 && short_row) shift -= 3;
    int64_t shown = 0;
    for (int64_t k = first; k <= last; ++k) {
        if (r.NTUPG(k, row, 1) == 0) continue;
        const int64_t p = 3 * shown + shift + 10;
        ++shown;
        const int64_t v = shown_number(r, k, row);
        const int64_t units = v % 10, tens = (v / 10) % 10;
        if (units != 0 && v % 100 > r.NTUGT) {
            img.put(p + 1, '0');
        } else {
            img.put(p + 1, static_cast<char>('0' + units));
            if (v >= 10) img.put(p, static_cast<char>('0' + tens));
        }
        if (v >= 100) img.put(p - 1, static_cast<char>('0' + (v / 100) % 10));
        if (r.form == 1 && v < 100 && marked(r, k, row)) img.put(v >= 10 ? p - 1 : p, '*');
    }
    return img;
}

// The map, in blocks of 35 positions framed by a border, row NTURW at the top.
void write_map(const TubeArrangementReportArgs& r, ReportOut& out) {
    const int64_t blocks = (r.NTURM + BLOCK_POSITIONS - 1) / BLOCK_POSITIONS;
    for (int64_t blk = 1; blk <= blocks; ++blk) {
        const int64_t first = BLOCK_POSITIONS * (blk - 1) + 1, last = std::min(BLOCK_POSITIONS * blk, r.NTURM);
        const int64_t w = 3 * (last - first + 1) + 14;
        Image border;
        border.put(8, '+');
        for (int64_t col = 9; col < w; ++col) border.put(col, '-');
        border.put(w, '+');
        out.reserve(1);
        out.line(" " + border.s);
        for (int64_t row = r.NTURW; row >= 1; --row) {
            out.reserve(1);
            // Appended, not " " + a temporary: that form draws a false -Wrestrict from g++ 12.
            std::string text(" ");
            text += map_row(r, blk, first, last, w, row).s;
            out.line(text);
        }
        out.reserve(1);
        out.line(" " + border.s);
    }
}

// The U-bend chains of a tabled U-bend bundle: every group of pass 1 opens a chain, which one
// scan in group order extends by each group fed from its last entry. The chains are built in the
// work table NUCON (NTURM entries each), then listed as many a line as fit 120 columns.
void write_ubend_chains(const Core& c, const TubeArrangementReportArgs& r, ReportOut& out) {
    out.line("  U-BEND CONNECTIONS:");
    const int64_t capacity = r.NUCON.size();
    const int64_t max_chains = r.NTURM > 0 ? capacity / r.NTURM : 0;
    int64_t chains = 0, length = 0;
    std::vector<int64_t> lengths;
    for (int64_t g = 1; g <= r.NTUGT && chains < max_chains; ++g) {
        if (r.NTUSS(1, g) != 1) continue;
        const int64_t base = chains * r.NTURM;
        for (int64_t e = 1; e <= r.NTURM; ++e) r.NUCON(r.NUCON.lo() + base + e - 1) = 0;
        r.NUCON(r.NUCON.lo() + base) = g;
        length = 1;
        for (int64_t h = 1; h <= r.NTUGT && length < r.NTURM; ++h) {
            if (c.QGUNIT.NTUPCQ(h) == r.NUCON(r.NUCON.lo() + base + length - 1) && h != 0) {
                r.NUCON(r.NUCON.lo() + base + length) = h;
                ++length;
            }
        }
        lengths.push_back(length);
        ++chains;
    }
    if (chains == 0) return;
    // Each chain takes the width of the last one built.
    const int64_t W = 4 * length + 1;
    const int64_t K = std::max<int64_t>(IMAGE_COLUMNS / W, 1);
    const int64_t lines = static_cast<int64_t>(static_cast<double>(chains) / static_cast<double>(K) + 0.99);
    int64_t next = 0;
    for (int64_t l = 1; l <= lines; ++l) {
        std::string text;
        for (int64_t j = 1; j <= K && next < chains; ++j, ++next) {
            std::string chain;
            const int64_t base = next * r.NTURM;
            for (int64_t e = 0; e < lengths[static_cast<std::size_t>(next)]; ++e) {
                if (e > 0) chain += '-';
                chain += format_I(3, 3, r.NUCON(r.NUCON.lo() + base + e));
            }
            text.resize(static_cast<std::size_t>((j - 1) * W), ' ');
            text += chain;
        }
        out.line("  " + text);
    }
}

// The x-side conditions of each group column on the printer, eight groups a block: tubes, inlet
// and mean outlet temperature and humidity, the summed duties by phase and the shares of duty
// and area. Only for a converged case with more than one group a row or with humid air.
void write_xside_conditions(Core& c, const TubeArrangementReportArgs& r) {
    if (c.QCNTRL.JCNVGQ == 2 || !(r.NTUGM > 1 || c.QCNTRL.JPHARQ == 2)) return;
    const QGBUND& b = c.QGBUND;
    ReportOut printer(c, c.QDVICE.MLNPRQ);
    const Units un = output_units(c.QCNTRL.JUNOPQ);
    const int64_t NTUSP = std::max<int64_t>(c.QGTUBE.NTUSPQ, 1);
    auto at = [&](ArrayRef<const double> a, int64_t s, int64_t g) { return a(a.lo() + (g - 1) * NTUSP + s - 1); };
    auto mean = [&](ArrayRef<const double> a, int64_t g) {
        double sum = 0.0;
        for (int64_t s = 1; s <= NTUSP; ++s) sum += at(a, s, g);
        return sum / static_cast<double>(NTUSP);
    };
    auto total = [&](ArrayRef<const double> a, int64_t g) {
        double sum = 0.0;
        for (int64_t s = 1; s <= NTUSP; ++s) sum += at(a, s, g);
        return sum;
    };
    auto temp = [&](double T) { return (T - 273.15) / un.f + un.o; };
    double all_duty = 0.0;
    for (int64_t g = 1; g <= r.NTUGM; ++g) all_duty += total(r.QDTOT, g);
    const bool small = std::fabs(total(r.QDGP, 1) / un.d) < 1000.0;
    const int64_t nblocks = static_cast<int64_t>(static_cast<double>(r.NTUGM) / 8.0 + 0.99);
    for (int64_t blk = 1; blk <= nblocks; ++blk) {
        const int64_t g1 = 8 * (blk - 1) + 1, g2 = std::min(8 * blk, r.NTUGM);
        printer.reserve(15);
        printer.line("");
        if (blk == 1) {
            printer.line("  X-SIDE CONDITIONS FOR EACH TUBE GROUP");
            printer.line("  " + std::string(37, '*'));
        }
        auto row = [&](std::string_view label, const char* unit_label, auto field) {
            Line l;
            l.A("  ").A(label);
            if (unit_label != nullptr) l.T(17).A(unit_label);  // left in its 8 columns
            l.T(25);
            for (int64_t g = g1; g <= g2; ++g) field(l, g);
            printer.line(l.view());
        };
        const double tubes = static_cast<double>(b.NTUBNQ);
        row("GROUP        ", nullptr, [&](Line& l, int64_t g) { l.I(11, g); });
        row("NO.OF TUBES  ", nullptr, [&](Line& l, int64_t g) {
            l.I(11, b.NRPBNQ * c.TUBE_ARRANGEMENT_MAPS.NTUGR(g));
        });
        row("INLET TEMP.  ", un.temperature, [&](Line& l, int64_t) { l.F(11, 2, temp(c.UARINL.TTARIU)); });
        row("OUTLET TEMP. ", un.temperature, [&](Line& l, int64_t g) { l.F(11, 2, temp(mean(r.TTARO, g))); });
        row("INLET HUMIDITY RATIO", nullptr, [&](Line& l, int64_t) { l.F(11, 3, c.UARINL.GHARIU); });
        row("OUTLET HUMIDITY RATIO", nullptr, [&](Line& l, int64_t g) { l.F(11, 3, mean(r.GHARO, g)); });
        auto duty = [&](ArrayRef<const double> a) {
            return [&, a](Line& l, int64_t g) { l.F(11, small ? 3 : 0, total(a, g) / un.d); };
        };
        row("GAS PHASE DUTY", un.duty, duty(r.QDGP));
        row("TWO-PHASE DUTY", un.duty, duty(r.QDTP));
        row("LIQ.PHASE DUTY", un.duty, duty(r.QDLP));
        row("TOTAL DUTY   ", un.duty, duty(r.QDTOT));
        // Before any heat-transfer calculation every duty is 0: the shares are then 0.
        row("% OF TOTAL DUTY", nullptr, [&](Line& l, int64_t g) {
            l.F(11, 1, all_duty != 0.0 ? 100.0 * total(r.QDTOT, g) / all_duty : 0.0);
        });
        row("% OF TOTAL H.T.AREA", nullptr, [&](Line& l, int64_t g) {
            const double share = static_cast<double>(b.NRPBNQ * c.TUBE_ARRANGEMENT_MAPS.NTUGR(g));
            l.F(11, 1, tubes > 0.0 ? 100.0 * share / tubes : 0.0);
        });
    }
}

}  // namespace

void WRTSAH(Core& c, const TubeArrangementReportArgs& r) {
    // A tabled U-bend bundle lists its chains on the printer whatever the form.
    const bool table_ubends = c.QGBUND.JLYBNQ == 2 && c.QGUNIT.JBNUBQ == 3;
    ReportOut out(c, (r.form == 1 || table_ubends) ? c.QDVICE.MLNPRQ : c.QDVICE.MONTRQ);
    reserve_page_for_the_map(c, r, out);
    write_heading(c, r, out);
    write_monitor_lines(c, r);
    write_map(r, out);
    if (r.form == 2 && table_ubends) write_ubend_chains(c, r, out);
    if (r.form != 1) return;
    write_xside_conditions(c, r);
    out.reserve(1);
    out.line(" " + std::string(120, '-'));
}

void write_tube_arrangement_report(Core& c, int64_t form) {
    QGBUND& b = c.QGBUND;
    TUBE_ARRANGEMENT_MAPS& m = c.TUBE_ARRANGEMENT_MAPS;
    WTTTUX& w = c.WTTTUX;
    const int64_t NTURM = b.NTURMQ, NTURW = b.NTURWQ;
    FArrayB<int64_t, Dim<0, 4>> NFNLR{};
    for (int64_t t = 1; t <= 4; ++t) NFNLR(t) = c.QGTUBE.NFNLRQ(t);
    const ShapedRef<const int64_t, 3> NTUGP(m.NTUGP.flat(), DimExtent{1, NTURM}, DimExtent{1, NTURW}, DimExtent{1, 3});
    const ShapedRef<const int64_t, 2> NTUSS(m.NTUSS.flat(), DimExtent{1, 5}, DimExtent{1, m.NTUGT});
    WRTSAH(c, {.GHARO = w.GHXOGW.flat(),
               .TTARO = w.TTXOGW.flat(),
               .QDTP = w.QDX2GW.flat(),
               .QDGP = w.QDXVGW.flat(),
               .QDLP = w.QDXLGW.flat(),
               .QDTOT = w.QDXTGW.flat(),
               .JTPBN = b.JTPBNQ,
               .JTPBT = b.JTPBTQ,
               .NFNLR = NFNLR.flat(0),
               .NTSPS = b.NTSPSQ,
               .NTUGM = m.NTUGM,
               .NTUGP = NTUGP,
               .NTUGT = m.NTUGT,
               .NTUPG = pass_map_view(m, NTURM, NTURW),
               .NTURM = NTURM,
               .NTURW = NTURW,
               .NTUSS = NTUSS,
               .NUCON = c.QGUNIT.NUCONQ.flat(),
               .form = form});
}

}  // namespace wymo
