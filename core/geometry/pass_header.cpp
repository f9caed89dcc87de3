#include "core/geometry/pass_header.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/error.h"
#include "core/core.h"
#include "core/geometry/header_walls.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/geometry/tube_pass_map.h"
#include "core/geometry/tube_row_trace.h"
#include "core/run/blocks_q.h"
#include "core/run/messages.h"
#include "core/run/trace_print.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr double QUARTER_PI = 0.7853975;
constexpr int64_t D_HEADER = 2, MANIFOLD = 5, CO_CURRENT = 2, U_BEND = 1, HEADER_TURN = 2;

void title(Core& c, int64_t MONTR, const std::string& text) { write_trace_line(c, MONTR, " " + text); }

void print_ints(Core& c, int64_t MONTR, const std::string& name, ArrayRef<const int64_t> a, int64_t lo, int64_t hi) {
    title(c, MONTR, name);
    PRINT_INT_ARRAY(c, a, lo, std::max(hi, lo), hi, 1, 1, 1, MONTR);
}

void print_reals(Core& c, int64_t MONTR, const std::string& name, ArrayRef<const double> a, int64_t lo, int64_t hi) {
    title(c, MONTR, name);
    PRINT_REAL_ARRAY(c, a, lo, std::max(hi, lo), hi, 1, 1, 1, MONTR);
}

// Tube type of row r: the first type whose last row reaches r.
int64_t row_type(const QGTUBE& t, int64_t r) {
    if (r > t.NFNLRQ(3) && r <= t.NFNLRQ(4)) return 4;
    if (r > t.NFNLRQ(2) && r <= t.NFNLRQ(3)) return 3;
    if (r > t.NFNLRQ(1) && r <= t.NFNLRQ(2)) return 2;
    return 1;
}

void IPASSC_MONITOR_PRINT(Core& c, int64_t NTSPS, int64_t NTUGT, int64_t JMNTR, int64_t JMNTS, int64_t MONTR,
                          int64_t IERFTL) {
    const QGTUBE& t = c.QGTUBE;
    QGUNIT& u = c.QGUNIT;
    const QGBUND& b = c.QGBUND;
    TUBE_ARRANGEMENT_MAPS& maps = c.TUBE_ARRANGEMENT_MAPS;
    trace_heading(c, MONTR, "IPASSC", JMNTR, JMNTS);
    if (JMNTS == 1) {
        trace_section(c, MONTR, "INPUT DATA");
        trace_values(c, MONTR, {{"ANLYT", t.ANLYTQ}, {"DDHDI", u.DDHDIQ}, {"DDHDO", u.DDHDOQ}, {"DDTUP", t.DDTUPQ},
                                {"DITUI(1)", t.DITUIQ(1)}, {"DITUI(2)", t.DITUIQ(2)}, {"DITUI(3)", t.DITUIQ(3)},
                                {"DITUI(4)", t.DITUIQ(4)}, {"XDTUP", t.XDTUPQ}, {"YDTUP", t.YDTUPQ},
                                {"NTSPS", NTSPS}, {"NTUBN", b.NTUBNQ}, {"NTUGT", NTUGT}, {"NTURM", b.NTURMQ},
                                {"NTURP", b.NTURPQ}, {"NTUTR", b.NTUTRQ}, {"NTURW", b.NTURWQ}});
        print_ints(c, MONTR, "NRWPN(1:NTSPS)", u.NRWPNQ.flat(), 1, NTSPS);
        print_ints(c, MONTR, "NTRPN(1:NTSPS)", u.NTRPNQ.flat(), 1, NTSPS);
        title(c, MONTR, "NTUPG(1:NTURM,1:NTURW,1)");
        PRINT_INT_ARRAY_SECTION(c, pass_map_from_row_1(maps, b.NTURMQ), 1, b.NTURMQ, b.NTURMQ, 1, b.NTURWQ,
                                b.NTURWQ, MONTR);
        title(c, MONTR, "NTUST(1:2,1:NTSPS)");
        PRINT_INT_ARRAY(c, maps.NTUST.flat(), 1, 2, 2, 1, std::max<int64_t>(NTSPS, 1), NTSPS, MONTR);
        trace_section(c, MONTR, "CONTROL DATA");
        trace_values(c, MONTR, {{"JBNUB", u.JBNUBQ}, {"JFOTS", u.JFOTSQ}, {"JLYBN", b.JLYBNQ}, {"JLYTU", t.JLYTUQ},
                                {"JRPBN", b.JRPBNQ}, {"JTPBN", b.JTPBNQ}, {"JTPBT", b.JTPBTQ}, {"JTPHD", u.JTPHDQ},
                                {"JUCON", c.QCNTRL.JUCONQ}, {"MONTR", MONTR}, {"NFNLR(1)", t.NFNLRQ(1)},
                                {"NFNLR(2)", t.NFNLRQ(2)}, {"NFNLR(3)", t.NFNLRQ(3)}, {"NFNLR(4)", t.NFNLRQ(4)}});
    }
    trace_section(c, MONTR, "OUTPUT DATA");
    print_reals(c, MONTR, "ACHDP(0:NTSPS)", u.ACHDPQ.flat(0), 0, NTSPS);
    print_reals(c, MONTR, "DDPSH(1:NTSPS)", u.DDPSHQ.flat(), 1, NTSPS);
    print_reals(c, MONTR, "DDPSV(1:NTSPS)", u.DDPSVQ.flat(), 1, NTSPS);
    print_ints(c, MONTR, "JTPPC(1:NTSPS)", u.JTPPCQ.flat(), 1, NTSPS);
    print_ints(c, MONTR, "NTUPS(1:NTSPS)", u.NTUPSQ.flat(), 1, NTSPS);
    print_ints(c, MONTR, "NTUPC(1:NTUGT)", u.NTUPCQ.flat(), 1, std::min(NTUGT, TUBE_GROUP_ROW_SLOTS));
    trace_values(c, MONTR, {{"DDHDL", u.DDHDLQ}, {"DDHDW", u.DDHDWQ}, {"DDHDX", u.DDHDXQ}, {"DIHDI", u.DIHDIQ},
                            {"DIHDO", u.DIHDOQ}, {"IERFTL", IERFTL}});
}

}  // namespace

int64_t IPASSC(Core& c, int64_t IERFTL) {
    const QGTUBE& t = c.QGTUBE;
    QGUNIT& u = c.QGUNIT;
    const QGBUND& b = c.QGBUND;
    TUBE_ARRANGEMENT_MAPS& maps = c.TUBE_ARRANGEMENT_MAPS;
    const int64_t JMNTR = c.QMONTR.JMNTRQ(13), JMNTS = c.QMONTR.JMNTRQ(6), MONTR = c.QDVICE.MONTRQ;
    const int64_t NTSPS = b.NTSPSQ, NTURM = b.NTURMQ, NTURW = b.NTURWQ, NTUGT = maps.NTUGT;
    const double XDTUP = t.XDTUPQ, YDTUP = t.YDTUPQ;
    if (NTSPS < 1 || NTSPS > MAX_PASSES || NTURM < 1 || NTURW < 1)
        throw CoreError("IPASSC", "passes, rows or positions outside the bundle's capacities");

    const ShapedRef<const int64_t, 2> NTUPG(pass_map_from_row_1(maps, NTURM), DimExtent{1, NTURM},
                                            DimExtent{1, NTURW});

    auto finish = [&](int64_t flag) {
        if (JMNTR == 1) IPASSC_MONITOR_PRINT(c, NTSPS, NTUGT, JMNTR, JMNTS, MONTR, flag);
        return flag;
    };

    // 1. The header's length along the rows and its extent across them.
    u.DDHDLQ = static_cast<double>(NTURM) * YDTUP;
    u.DDHDWQ = static_cast<double>(NTURW) * XDTUP;
    const double DDHDW = u.DDHDWQ;

    // 2. Tubes, widest row extent and height of every pass.
    int64_t total = 0;
    for (int64_t i = 1; i <= NTSPS; ++i) {
        int64_t count = 0, widest = 0;
        for (int64_t j = 1; j <= NTURW; ++j) {
            int64_t in_row = 0;
            for (int64_t k = 1; k <= NTURM; ++k)
                if (NTUPG(k, j) == i) ++in_row;
            count += in_row;
            widest = std::max(widest, in_row);
        }
        u.DDPSHQ(i) = static_cast<double>(widest) * YDTUP;
        if (count == 0) {
            IERFTL = raise_message(c, MSG_PASS_WITHOUT_TUBES, {}, {{1, i}});
            return finish(IERFTL);
        }
        u.NTUPSQ(i) = count;
        total += count;
        u.DDPSVQ(i) = static_cast<double>((NTURM / 2 + count) / NTURM) * XDTUP;
        if (u.DDPSVQ(i) <= 1e-5) u.DDPSVQ(i) = XDTUP;
    }

    // 3. U-bends join only passes of equal tube counts.
    if (u.JBNUBQ > 1) {
        for (int64_t i = 2; i <= NTSPS; ++i) {
            if (u.NTUPSQ(i - 1) != u.NTUPSQ(i) && (u.JBNUBQ == 3 || (u.JBNUBQ == 2 && i % 2 == 0))) {
                IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_U_BENDS_UNEQUAL_PASSES));
                u.JBNUBQ = 1;
                break;
            }
        }
    }

    // 4. Every tube of the bundle belongs to a pass.
    if (total != b.NTUBNQ) {
        IERFTL = raise_message(c, MSG_PASS_TUBE_COUNT);
        return finish(IERFTL);
    }

    // 5. Headers and turns.
    const int64_t JTPHD = u.JTPHDQ;
    const bool co_current = u.JFOTSQ == CO_CURRENT;
    double ADH = 0.0, RDH = 0.0;
    for (int64_t i = 0; i <= NTSPS; ++i) {
        const double HD = (i % 2 == 0) ? u.DDHDIQ : u.DDHDOQ;
        if (i == 0) {
            const double height = u.DDPSVQ(1);
            if (JTPHD == D_HEADER) {
                IPDHDA(c, DDHDW, u.DDHDIQ, ADH, RDH, JMNTR, JMNTS, MONTR, IERFTL);
                const double y1 = co_current ? DDHDW - height : 0.0;
                const double y2 = co_current ? DDHDW : height;
                IPDHED(c, ADH, u.DDHDLQ, DDHDW, u.DDPSHQ(1), y1, y2, RDH, u.DDHDIQ, u.ACHDPQ(0), u.DIHDIQ, 1, JMNTR,
                       JMNTS, MONTR, IERFTL);
            } else if (JTPHD == MANIFOLD) {
                u.ACHDPQ(0) = QUARTER_PI * u.DDHDIQ * u.DDHDIQ;
                u.DIHDIQ = u.DDHDIQ;
            } else {
                u.ACHDPQ(0) = u.DDHDIQ * height;
                u.DIHDIQ = 4.0 * u.ACHDPQ(0) / (2.0 * (u.DDHDIQ + height));
            }
            continue;
        }
        u.DDHDXQ = HD;
        // The other header's section serves every later turn and the outlet header.
        if (i == 1 && JTPHD == D_HEADER) IPDHDA(c, DDHDW, u.DDHDOQ, ADH, RDH, JMNTR, JMNTS, MONTR, IERFTL);
        if (i < NTSPS) {
            const bool ubend = u.JBNUBQ == 3 || (u.JBNUBQ == 2 && i % 2 != 0);
            u.JTPPCQ(i) = ubend ? U_BEND : HEADER_TURN;
            if (ubend) {
                auto rows_of = [&](int64_t p) { return b.JLYBNQ == 2 ? u.NRWPNQ(p) : b.NTURPQ; };
                int64_t before = 0;
                if (co_current) {
                    for (int64_t p = 1; p <= i - 1; ++p) before += rows_of(p);
                } else {
                    for (int64_t p = NTSPS; p >= i + 1; --p) before += rows_of(p);
                }
                const int64_t rows = rows_of(i);
                const int64_t tubes = b.JLYBNQ == 2 ? u.NTRPNQ(i) : b.NTUTRQ;
                double area = 0.0;
                for (int64_t r = before + 1; r <= before + rows; ++r) {
                    const double d = t.DITUIQ(row_type(t, r));
                    area += QUARTER_PI * d * d * static_cast<double>(tubes);
                }
                u.ACHDPQ(i) = area;
            } else {
                IPHEAD(c, {.ACHDD = ADH, .ANLYT = t.ANLYTQ, .DDHDD = HD, .DDHDL = u.DDHDLQ, .DDHDW = DDHDW,
                           .DDTUP = t.DDTUPQ, .MTSPS = i, .NTURM = NTURM, .NTURW = NTURW, .RRHDD = RDH, .XDTUP = XDTUP,
                           .YDTUP = YDTUP, .ACHDP = u.ACHDPQ(i), .JLYTU = t.JLYTUQ, .JMNTR = JMNTR, .JMNTS = JMNTS,
                           .JTPBN = b.JTPBNQ, .JTPBT = b.JTPBTQ, .JTPHD = JTPHD, .MONTR = MONTR, .NTUPG = NTUPG},
                           IERFTL);
            }
        }
        if (i == NTSPS) {
            const double height = u.DDPSVQ(NTSPS);
            if (JTPHD == D_HEADER) {
                const double y1 = co_current ? 0.0 : DDHDW - height;
                const double y2 = co_current ? height : DDHDW;
                IPDHED(c, ADH, u.DDHDLQ, DDHDW, u.DDPSHQ(NTSPS), y1, y2, RDH, HD, u.ACHDPQ(NTSPS), u.DIHDOQ, 1, JMNTR,
                       JMNTS, MONTR, IERFTL);
            } else if (JTPHD == MANIFOLD) {
                u.ACHDPQ(NTSPS) = QUARTER_PI * u.DDHDOQ * u.DDHDOQ;
                u.DIHDOQ = u.DDHDOQ;
            } else {
                u.ACHDPQ(NTSPS) = HD * height;
                u.DIHDOQ = 4.0 * u.ACHDPQ(NTSPS) / (2.0 * (HD + height));
            }
        }
    }

    // 6. U-bend connections between the representative tube groups.
    const int64_t groups = std::min(NTUGT, TUBE_GROUP_ROW_SLOTS);
    for (int64_t g = 1; g <= groups; ++g) u.NTUPCQ(g) = 0;
    bool any_ubend = false;
    for (int64_t i = 1; i < NTSPS; ++i) any_ubend = any_ubend || u.JTPPCQ(i) == U_BEND;
    if (any_ubend) {
        const ShapedRef<const int64_t, 2> NTUSS(maps.NTUSS.flat(), DimExtent{1, 5}, DimExtent{1, NTUGT});
        const ShapedRef<const int64_t, 2> NTUST(maps.NTUST.flat(), DimExtent{1, 2}, DimExtent{1, NTSPS});
        IERFTL = IPUTUB(c, {.JTPPC = u.JTPPCQ.flat(), .NRPBN = b.NRPBNQ, .NRWPN = u.NRWPNQ.flat(),
                            .NTRPN = u.NTRPNQ.flat(), .NTSPS = NTSPS, .NTUGT = NTUGT, .NTURM = NTURM, .NTURP = b.NTURPQ,
                            .NTURW = NTURW, .NTUSS = NTUSS, .NTUTR = b.NTUTRQ, .NTUST = NTUST, .NTUPC = u.NTUPCQ.flat(),
                            .JBNUB = u.JBNUBQ, .JLYBN = b.JLYBNQ, .JMNTR = JMNTR, .JMNTS = JMNTS, .JRPBN = b.JRPBNQ,
                            .JTPBN = b.JTPBNQ, .JUCON = c.QCNTRL.JUCONQ, .MONTR = MONTR}, IERFTL);
    }
    return finish(IERFTL);
}

void IPHEAD(Core& c, const TurnAreaArgs& a, int64_t& IERFTL) {
    // 1. Row-to-row distance and transverse face width.
    a.ACHDP = 0.0;
    const bool inline_layout = a.JLYTU == LAYOUT_INLINE_SQUARE || a.JLYTU == LAYOUT_INLINE_RECTANGULAR;
    double sx = a.XDTUP, sy = a.YDTUP;
    if (!inline_layout) {
        const double angle = a.ANLYT * 0.01745;
        sx = a.DDTUP * std::cos(angle);
        sy = a.DDTUP * std::sin(angle);
    }
    // 2. Stagger direction of each row.
    auto direction = [&](int64_t j) {
        if (a.JTPBN == BUNDLE_IN_LINE) return 1;
        const bool even = j % 2 == 0;
        if (even && (a.JTPBN == BUNDLE_SHIFTED_LEFT || (a.JTPBN == BUNDLE_FEWER_IN_EVEN_ROWS && a.JTPBT == 2) ||
                     (a.JTPBN == BUNDLE_FEWER_IN_ODD_ROWS && a.JTPBT == 1)))
            return 2;
        if (!even && (a.JTPBN == BUNDLE_SHIFTED_RIGHT || (a.JTPBN == BUNDLE_FEWER_IN_EVEN_ROWS && a.JTPBT == 1) ||
                      (a.JTPBN == BUNDLE_FEWER_IN_ODD_ROWS && a.JTPBT == 2)))
            return 2;
        return 1;
    };
    const int64_t m = a.MTSPS;
    auto next_pass = [&](int64_t k, int64_t j) {
        return k >= 1 && k <= a.NTURM && j >= 1 && j <= a.NTURW && a.NTUPG(k, j) == m + 1;
    };
    // 3. Faces between a tube of pass m and a tube of pass m + 1: side faces per row, row faces
    //    per boundary b (between rows b and b + 1).
    const auto row_slots = static_cast<std::size_t>(a.NTURW + 1);
    std::vector<int64_t> side(row_slots, 0), across(row_slots, 0);
    for (int64_t j = 1; j <= a.NTURW; ++j) {
        const int64_t d = direction(j);
        for (int64_t k = 1; k <= a.NTURM; ++k) {
            if (a.NTUPG(k, j) != m) continue;
            side[static_cast<std::size_t>(j)] += (next_pass(k - 1, j) ? 1 : 0) + (next_pass(k + 1, j) ? 1 : 0);
            int64_t up = next_pass(k, j + 1) ? 1 : 0, down = next_pass(k, j - 1) ? 1 : 0;
            if (!inline_layout) {
                up += next_pass(d == 2 ? k - 1 : k + 1, j + 1) ? 1 : 0;
                down += next_pass(d == 1 ? k + 1 : k - 1, j - 1) ? 1 : 0;
            }
            if (j < a.NTURW) across[static_cast<std::size_t>(j)] += up;
            if (j > 1) across[static_cast<std::size_t>(j - 1)] += down;
        }
    }
    // 4. Face areas.
    for (int64_t j = 1; j <= a.NTURW; ++j) {
        const int64_t n = side[static_cast<std::size_t>(j)];
        if (n == 0) continue;
        double face = sx * a.DDHDD;
        if (a.JTPHD == D_HEADER) {
            double edh = 0.0;
            IPDHED(c, a.ACHDD, a.DDHDL, a.DDHDW, 0.0, static_cast<double>(a.NTURW - j) * sx,
                   static_cast<double>(a.NTURW - j + 1) * sx, a.RRHDD, a.DDHDD, face, edh, 1, a.JMNTR, a.JMNTS,
                   a.MONTR, IERFTL);
        }
        a.ACHDP += static_cast<double>(n) * face;
    }
    for (int64_t bnd = 1; bnd < a.NTURW; ++bnd) {
        const int64_t n = across[static_cast<std::size_t>(bnd)];
        if (n == 0) continue;
        double depth = a.DDHDD;
        if (a.JTPHD == D_HEADER) {
            const double tt = static_cast<double>(bnd) * a.XDTUP - a.DDHDW / 2.0;
            depth = std::sqrt(std::max(0.0, a.RRHDD * a.RRHDD - tt * tt));
            if (a.DDHDD < a.RRHDD) depth -= a.RRHDD - a.DDHDD;
        }
        a.ACHDP += static_cast<double>(n) * sy * depth;
    }
    // 5. The trace.
    if (a.JMNTR == 1) {
        trace_heading(c, a.MONTR, "IPHEAD", a.JMNTR, a.JMNTS);
        if (a.JMNTS == 1) {
            trace_section(c, a.MONTR, "INPUT DATA");
            trace_values(c, a.MONTR, {{"ACHDD", a.ACHDD}, {"ANLYT", a.ANLYT}, {"DDHDD", a.DDHDD}, {"DDHDL", a.DDHDL},
                                      {"DDHDW", a.DDHDW}, {"DDTUP", a.DDTUP}, {"MTSPS", a.MTSPS}, {"NTURM", a.NTURM},
                                      {"NTURW", a.NTURW}, {"RRHDD", a.RRHDD}, {"XDTUP", a.XDTUP}, {"YDTUP", a.YDTUP}});
            trace_section(c, a.MONTR, "CONTROL DATA");
            trace_values(c, a.MONTR, {{"JLYTU", a.JLYTU}, {"JTPBN", a.JTPBN}, {"JTPBT", a.JTPBT}, {"JTPHD", a.JTPHD},
                                      {"MONTR", a.MONTR}});
            trace_map(c, a.MONTR, "NTUPG", a.NTUPG.flat(), 1, a.NTURM, 1, a.NTURW, 1);
        }
        trace_section(c, a.MONTR, "OUTPUT DATA");
        trace_values(c, a.MONTR, {{"ACHDP", a.ACHDP}, {"IERFTL", IERFTL}});
    }
}

namespace {

// Arc sine as the arc tangent of x / sqrt(1 - x^2); 1.57 where |x| is within 1e-5 of 1.
double arc_sine(double x) {
    if (std::fabs(std::fabs(x) - 1.0) <= 1e-5) return x < 0.0 ? -1.57 : 1.57;
    return std::atan(x / std::sqrt(1.0 - x * x));
}

struct BandLine {
    double area;      // between the line and the section's edge on its side
    double width;     // from the tube plate to the arc
    double distance;  // from the centre line
    bool above;
};

BandLine band_line(double y, double h, double ADH, double R, double WDH, double cc, double theta_c) {
    if (std::fabs(y - h) <= 1e-6) return {ADH / 2.0, WDH, 0.0, false};
    double delta = std::fabs(y - h);
    if (std::fabs(delta - R) <= 1e-6) delta = R;
    double W = WDH - R;
    if (delta < R) W += std::sqrt(R * R - delta * delta);
    const double e = cc + W;
    const double theta_e = arc_sine(e / R);
    const double A = 0.5 * R * R * (theta_e - theta_c) +
                     0.5 * (e * std::sqrt(R * R + 1e-5 - e * e) - cc * std::sqrt(R * R + 1e-5 - cc * cc)) - W * delta;
    return {A, W, delta, y > h + 1e-6};
}

}  // namespace

void IPDHED(Core& c, double ADH, double ALDH, double DDH, double DHORIZ, double DVERTL1, double DVERTL2, double RDH,
            double WDH, double& APH, double& EDH, int64_t ISECT, int64_t JMNTR, int64_t JMNTS, int64_t MONTR,
            int64_t& IERFTL) {
    if (JMNTS == 1) {
        write_trace_line(c, MONTR, "");
        write_trace_line(c, MONTR, " S/R IPDHED - INPUT TRACE");
        trace_values(c, MONTR, {{"ADH", ADH}, {"ALDH", ALDH}, {"DDH", DDH}, {"DHORIZ", DHORIZ}, {"DVERTL(1)", DVERTL1},
                                {"DVERTL(2)", DVERTL2}, {"RDH", RDH}, {"WDH", WDH}, {"ISECT", ISECT}, {"JMNTS", JMNTS},
                                {"JMNTR", JMNTR}, {"MONTR", MONTR}});
    }
    const double R = RDH, h = DDH / 2.0, cc = R - WDH;
    const double theta_c = arc_sine(cc / R);
    const BandLine l1 = band_line(DVERTL1, h, ADH, R, WDH, cc, theta_c);
    const BandLine l2 = band_line(DVERTL2, h, ADH, R, WDH, cc, theta_c);
    if (!l1.above && !l2.above) APH = l2.area - l1.area;
    else if (!l1.above) APH = (ADH - l2.area) - l1.area;
    else APH = l1.area - l2.area;
    // The arc between the two lines subtends, at its centre (WDH - R from the plate), the angles
    // atan(delta / (R - WDH + W)) on either side of the centre line; for a section of half a
    // circle or more this is not atan(delta / (R + W)), which is the half of it.
    auto angle = [&](const BandLine& l) {
        const double beta = std::atan2(l.distance, R - WDH + l.width);
        return l.above ? -beta : beta;
    };
    const double P = (DVERTL2 - DVERTL1) + l1.width + l2.width + R * (angle(l1) - angle(l2));
    EDH = 4.0 * APH / P;
    if (JMNTR == 1) {
        write_trace_line(c, MONTR, "");
        write_trace_line(c, MONTR, " S/R IPDHED - MONITOR OUTPUT");
        trace_values(c, MONTR, {{"APH", APH}, {"EDH", EDH}, {"IERFTL", IERFTL}});
    }
}

int64_t IPUTUB(Core& c, const UBendConnectionArgs& a, int64_t IERFTL) {
    auto print = [&](int64_t flag) {
        if (a.JMNTR != 1) return flag;
        trace_heading(c, a.MONTR, "IPUTUB", a.JMNTR, a.JMNTS);
        if (a.JMNTS == 1) {
            trace_section(c, a.MONTR, "INPUT DATA");
            trace_values(c, a.MONTR, {{"NTSPS", a.NTSPS}, {"NTUGT", a.NTUGT}, {"NTURM", a.NTURM}, {"NTURW", a.NTURW}});
            print_ints(c, a.MONTR, "JTPPC(1:NTSPS)", a.JTPPC, 1, a.NTSPS);
            title(c, a.MONTR, "NTUST(1:2,1:NTSPS)");
            PRINT_INT_ARRAY(c, a.NTUST.flat(), 1, 2, 2, 1, a.NTSPS, a.NTSPS, a.MONTR);
            trace_section(c, a.MONTR, "CONTROL DATA");
            trace_values(c, a.MONTR, {{"JBNUB", a.JBNUB}, {"JLYBN", a.JLYBN}, {"JMNTR", a.JMNTR}, {"JMNTS", a.JMNTS},
                                      {"JRPBN", a.JRPBN}, {"JTPBN", a.JTPBN}, {"JUCON", a.JUCON}});
        }
        trace_section(c, a.MONTR, "OUTPUT DATA");
        print_ints(c, a.MONTR, "NTUPC(1:NTUGT)", a.NTUPC, 1, a.NTUGT);
        trace_values(c, a.MONTR, {{"IERFTL", flag}});
        return flag;
    };

    // 1. The group list: pass after pass, row after row of the pass, the groups of each row; the
    //    rows of an even pass are taken in reverse where its U-bends arrive at its far row.
    std::vector<int64_t> rows(static_cast<std::size_t>(a.NTSPS + 1)), per_row(static_cast<std::size_t>(a.NTSPS + 1));
    std::vector<int64_t> list(1, 0);
    int64_t before = 0;
    for (int64_t p = 1; p <= a.NTSPS; ++p) {
        const int64_t r_p = std::max<int64_t>(a.JLYBN == 1 ? a.NTURP : a.NRWPN(p), 1);
        const int64_t g_p = a.NTUST(1, p) / r_p;
        // Groups that do not divide evenly among the rows of their pass would be joined to the
        // wrong groups of the next pass.
        if (a.NTUST(1, p) % r_p != 0) return print(raise_message(c, MSG_U_BEND_WITHOUT_GROUP));
        rows[static_cast<std::size_t>(p)] = r_p;
        per_row[static_cast<std::size_t>(p)] = g_p;
        const bool reversed = p % 2 == 0 && (a.JTPBN == BUNDLE_IN_LINE || (a.JTPBN > BUNDLE_IN_LINE && r_p % 2 != 0));
        for (int64_t r = 1; r <= r_p; ++r)
            for (int64_t tt = 1; tt <= g_p; ++tt)
                list.push_back((reversed ? r_p - r : r - 1) * g_p + tt + before);
        before += a.NTUST(1, p);
    }
    const int64_t last = static_cast<int64_t>(list.size()) - 1;
    if (last != a.NTUGT) return print(raise_message(c, MSG_U_BEND_WITHOUT_GROUP));

    // 2. Each group of a pass entered through U-bends is fed by the group at the same place in the
    //    previous pass's block; the passes must then hold as many groups.
    for (int64_t n = last; n >= 1; --n) {
        const int64_t p = a.NTUSS(1, n);
        if (p < 1 || p > a.NTSPS) return print(raise_message(c, MSG_U_BEND_WITHOUT_GROUP));
        const int64_t block = per_row[static_cast<std::size_t>(p)] * rows[static_cast<std::size_t>(p)];
        const int64_t m = n - block;
        const int64_t target = list[static_cast<std::size_t>(n)];
        if (m < 1 || p == 1 || a.JTPPC(p - 1) != U_BEND) {
            a.NTUPC(target) = 0;
            continue;
        }
        const int64_t previous = per_row[static_cast<std::size_t>(p - 1)] * rows[static_cast<std::size_t>(p - 1)];
        if (previous != block || target == 0) return print(raise_message(c, MSG_U_BEND_WITHOUT_GROUP));
        a.NTUPC(target) = list[static_cast<std::size_t>(m)];
    }
    return print(IERFTL);
}

}  // namespace wymo
