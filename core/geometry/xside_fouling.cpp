#include "core/geometry/xside_fouling.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/line_format.h"
#include "core/base/missing.h"
#include "core/core.h"
#include "core/geometry/geometry_trace.h"
#include "core/run/blocks_q.h"
#include "core/run/messages.h"
#include "core/run/trace_print.h"
#include "data/code_words.h"

namespace wymo {

namespace {

// Fins with a root and a tip: codes up to 6, 9 and 10.
bool has_fin_tip(int64_t code) { return code <= 6 || code == 9 || code == 10; }
// Fins with a thickness and a spacing: the same and plate fins (7).
bool has_fin_gap(int64_t code) { return code <= 7 || code == 9 || code == 10; }

// The gap test values, shown in the trace as they stand at each test.
struct GapValues {
    double FCHECK = 0.0;  // fouled diameter against the pitches, round tubes
    double FCHCKD = 0.0;  // against the diagonal (in-line: longitudinal) pitch, non-circular tubes
    double FCHCKT = 0.0;  // against the transverse pitch, non-circular tubes
};

void trace_gaps(Core& c, int64_t unit, const GapValues& g) {
    write_trace_list(c, unit, TraceList().add("FCHECK", g.FCHECK).add("FCHCKD", g.FCHCKD).add("FCHCKT", g.FCHCKT));
}

}  // namespace

void IFOULX(Core& c, const XsideFoulingArgs& a, int64_t& IERFTL) {
    if (a.NTURW < 1 || a.NTURW > MAX_TUBE_ROWS)
        throw CoreError("IFOULX",
                        "tube rows " + std::to_string(a.NTURW) + " outside 1.." + std::to_string(MAX_TUBE_ROWS));
    const bool trace = a.switch1 == 1;
    if (trace) {
        write_trace_heading(c, a.MONTR, "IFOULX", a.switch1, a.switch2);
        write_trace_section(c, a.MONTR, "CALCULATIONS");
    }

    // Layer thickness by row: thickness 1 up to row NAFR1, a straight line to thickness 2 at row
    // NAFR2, thickness 2 after it. Thickness 2 starts after the later of the two rows: when
    // NAFR2 lies below NAFR1 (or is not given) it must not overwrite the rows of thickness 1.
    if (a.NAFR1 == 0) a.NAFR1 = a.NTURW;
    for (int64_t i = 1; i <= std::min(a.NAFR1, a.NTURW); ++i) a.DDAFR(i) = a.DDAF1;
    if (a.NAFR1 < a.NTURW) {
        for (int64_t i = std::max<int64_t>(a.NAFR1 + 1, 1); i <= std::min(a.NAFR2, a.NTURW); ++i)
            a.DDAFR(i) = static_cast<double>(a.NAFR2 - i) * (a.DDAF1 - a.DDAF2) /
                             static_cast<double>(a.NAFR2 - a.NAFR1) + a.DDAF2;
        for (int64_t i = std::max<int64_t>(std::max(a.NAFR1, a.NAFR2) + 1, 1); i <= a.NTURW; ++i) a.DDAFR(i) = a.DDAF2;
    }
    a.DDAFR(0) = a.DDAFR(1);

    // Row 0 of the fin thickness and spacing has no place in the block.
    double ZDAFS0 = MISSING_VALUE, ZDAFT0 = MISSING_VALUE;
    auto zdafs = [&](int64_t j) -> double& { return j == 0 ? ZDAFS0 : a.ZDAFS(j); };
    auto zdaft = [&](int64_t j) -> double& { return j == 0 ? ZDAFT0 : a.ZDAFT(j); };

    const bool inline_bundle = c.QGBUND.JTPBNQ == BUNDLE_IN_LINE;
    const bool round = a.JSHTU == TUBE_SHAPE_ROUND;
    GapValues g;
    // A non-circular tube (or fin contour) of axes M, m against the pitches.
    auto noncircular_gaps = [&](double M, double m) {
        g.FCHCKD = inline_bundle ? M : std::sqrt(std::pow(a.XDTUP - M + m, 2) + 0.25 * a.YDTUP * a.YDTUP) - m;
        g.FCHCKT = m;
    };
    auto fail = [&](int64_t number, double delta) {
        IERFTL = keep_stop_flag(IERFTL, raise_message(c, number, {{1, delta, UK_SMALL_LENGTH}}, {},
                                                      MessageLayout{2, c.QCNTRL.JUNOPQ}));
    };

    int64_t k = 1;
    bool failed = false;
    for (int64_t j = 0; j <= a.NTURW && !failed; ++j) {
        const double delta = a.DDAFR(j);
        if (j > 0) {
            if (j > a.NFNLR(3) && j <= a.NFNLR(4)) k = 4;
            else if (j > a.NFNLR(2) && j <= a.NFNLR(3)) k = 3;
            else if (j > a.NFNLR(1) && j <= a.NFNLR(2)) k = 2;
        }
        const bool layer = delta > 1.0e-20;

        // The fouled tube; the gap between tubes must stay open (an equal value closes it).
        bool open = true;
        if (round) {
            a.DIAFE(j) = a.DITUE(k) + 2.0 * delta;
            g.FCHECK = a.DIAFE(j);
            open = a.DDTUP > g.FCHECK && a.YDTUP > g.FCHECK;
        } else {
            a.DIAFM(j) = a.DMTUE(k) + 2.0 * delta;
            a.DIAFN(j) = a.DNTUE(k) + 2.0 * delta;
            noncircular_gaps(a.DIAFM(j), a.DIAFN(j));
            open = (inline_bundle ? a.XDTUP : a.DDTUP) > g.FCHCKD && a.YDTUP > g.FCHCKT;
        }
        if (trace) trace_gaps(c, a.MONTR, g);
        if (!open) {
            fail(3022, delta);
            failed = true;
            break;
        }

        const int64_t code = a.JTPFN(k);
        if (has_fin_tip(code)) {
            // The fin tips may just touch: an equal value passes.
            if (round) {
                a.DIAFR(j) = layer ? a.DIFNR(k) + 2.0 * delta : a.DIFNR(k);
                a.DIAFT(j) = layer ? a.DIFNT(k) + 2.0 * delta : a.DIFNT(k);
                g.FCHECK = a.DIAFT(j);
                open = a.DDTUP >= g.FCHECK && a.YDTUP >= g.FCHECK;
            } else {
                a.DDTFR(j) = layer ? a.DDFNR(k) + delta : a.DDFNR(k);
                a.DIATM(j) = layer ? a.DMFND(k) + 2.0 * delta : a.DMFND(k);
                a.DIATN(j) = layer ? a.DNFND(k) + 2.0 * delta : a.DNFND(k);
                noncircular_gaps(a.DIATM(j), a.DIATN(j));
                open = (inline_bundle ? a.XDTUP : a.DDTUP) >= g.FCHCKD && a.YDTUP >= g.FCHCKT;
            }
            if (trace) trace_gaps(c, a.MONTR, g);
            if (!open) {
                fail(3023, delta);
                failed = true;
                break;
            }
        }
        if (has_fin_gap(code)) {
            zdaft(j) = layer ? a.ZDFNT(k) + 2.0 * delta : a.ZDFNT(k);
            zdafs(j) = layer ? a.ZDFNS(k) - 2.0 * delta : a.ZDFNS(k);
            if (!(zdafs(j) > 1.0e-5)) {
                fail(3024, delta);
                failed = true;
            }
        }
    }

    if (trace) IFOULX_MONITOR_PRINT(c, a, ZDAFS0, ZDAFT0, IERFTL);
}

void IFOULX_MONITOR_PRINT(Core& c, const XsideFoulingArgs& a, double ZDAFS0, double ZDAFT0, int64_t IERFTL) {
    FoulRowTable ZDAFS{}, ZDAFT{};
    ZDAFS(0) = ZDAFS0;
    ZDAFT(0) = ZDAFT0;
    for (int64_t j = 1; j <= MAX_TUBE_ROWS; ++j) {
        ZDAFS(j) = a.ZDAFS(j);
        ZDAFT(j) = a.ZDAFT(j);
    }

    write_trace_heading(c, a.MONTR, "IFOULX", a.switch1, a.switch2);
    if (a.switch2 == 1) {
        write_trace_section(c, a.MONTR, "INPUT DATA");
        TraceList in;
        in.add("DDAF1", a.DDAF1).add("DDAF2", a.DDAF2).add("DDFNR", a.DDFNR.flat(), 1, 4).add("DDTUP", a.DDTUP);
        in.add("DIFNR", a.DIFNR.flat(), 1, 4).add("DIFNT", a.DIFNT.flat(), 1, 4).add("DITUE", a.DITUE.flat(), 1, 4);
        in.add("DMFND", a.DMFND.flat(), 1, 4).add("DMTUE", a.DMTUE.flat(), 1, 4).add("DNFND", a.DNFND.flat(), 1, 4);
        in.add("DNTUE", a.DNTUE.flat(), 1, 4).add("YDTUP", a.YDTUP).add("ZDFNS", a.ZDFNS.flat(), 1, 4);
        in.add("ZDFNT", a.ZDFNT.flat(), 1, 4).add("NAFR1", a.NAFR1).add("NAFR2", a.NAFR2);
        in.add("NFNLR", a.NFNLR.flat(), 1, 4).add("NTURW", a.NTURW);
        write_trace_list(c, a.MONTR, in);
        write_trace_section(c, a.MONTR, "CONTROL DATA");
        write_trace_list(c, a.MONTR,
                         TraceList().add("JSHTU", a.JSHTU).add("JTPFN", a.JTPFN.flat(), 1, 4).add("MONTR", a.MONTR));
    }
    write_trace_section(c, a.MONTR, "OUTPUT DATA");
    const std::pair<const char*, const FoulRowTable*> tables[] = {
        {"DDAFR", &a.DDAFR}, {"DDTFR", &a.DDTFR}, {"DIAFE", &a.DIAFE}, {"DIAFM", &a.DIAFM},
        {"DIAFN", &a.DIAFN}, {"DIAFR", &a.DIAFR}, {"DIAFT", &a.DIAFT}, {"DIATM", &a.DIATM},
        {"DIATN", &a.DIATN}, {"ZDAFS", &ZDAFS},   {"ZDAFT", &ZDAFT}};
    for (const auto& [name, table] : tables) {
        write_trace_line(c, a.MONTR,
                         Line().A(" ").A(name).A("(IMN=").I(3, 0).A(", IMX=").I(3, a.NTURW).A(")").view());
        PRINT_REAL_ARRAY(c, table->flat(0), 0, MAX_TUBE_ROWS, a.NTURW, 1, 1, 1, a.MONTR);
    }
    write_trace_line(c, a.MONTR, Line().A("     IERFTL").I(11, IERFTL).view());
}

}  // namespace wymo
