#include "core/geometry/tube_pitch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/core.h"
#include "core/geometry/geometry_trace.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/case_services_blocks.h"
#include "core/run/messages.h"
#include "data/message_names.h"
#include "data/code_words.h"

namespace wymo {

namespace {

bool fins_on_a_root(int64_t code) { return code <= 6 || code == 9 || code == 10; }

}  // namespace

double bundle_width(int64_t tubes_per_row, double pitch, int64_t bundle_type) {
    const bool shifted = bundle_type == BUNDLE_SHIFTED_RIGHT || bundle_type == BUNDLE_SHIFTED_LEFT;
    return static_cast<double>(tubes_per_row) * pitch + (shifted ? 0.5 * pitch : 0.0);
}

void IBNGPP(Core& c, double DIFNR, double DITUE, double YDTUP, double& ANLYT, double& XDTUP, double& DDTUP,
            int64_t& JLYTU, int64_t switch1, int64_t switch2, int64_t JSHTU, int64_t JTPBN, int64_t JTPFN,
            int64_t MONTR, int64_t& IERFTL) {
    const double D_ref = fins_on_a_root(JTPFN) ? DIFNR : DITUE;
    const bool inline_bundle = JTPBN == BUNDLE_IN_LINE;
    if (!inline_bundle && std::fabs(ANLYT - 90.0) < 0.01)
        IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_STAGGERED_AT_90, {{1, ANLYT, UK_NONE}}, {},
                                                      MessageLayout{1, c.QCNTRL.JUNOPQ}));
    if (inline_bundle) {
        if (ANLYT > 1.0e-5 && std::fabs(ANLYT - 90.0) > 0.01)
            IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_IN_LINE_ANGLE_SET_90, {{1, ANLYT, UK_NONE}}, {},
                                                          MessageLayout{1, c.QCNTRL.JUNOPQ}));
        ANLYT = 90.0;
    }

    double theta = ANLYT * 3.14159 / 180.0;
    if (ANLYT <= 1.0e-5) {
        if (!(XDTUP > 1.0e-5))
            throw CoreError("IBNGPP", "a staggered bundle with neither a layout angle nor a longitudinal pitch");
        theta = std::atan(0.5 * YDTUP / XDTUP);
        ANLYT = 180.0 * theta / 3.14159;
    } else if (std::fabs(ANLYT - 90.0) > 1.0e-5) {
        if (XDTUP <= 1.0e-5) XDTUP = 0.5 * YDTUP / std::tan(theta);
    } else {
        if (XDTUP <= 1.0e-5) XDTUP = YDTUP;
    }

    if (std::fabs(ANLYT - 90.0) > 1.0e-5) {
        JLYTU = LAYOUT_STAGGERED_OTHER;
        if (std::fabs(ANLYT - 30.0) <= 0.05) JLYTU = LAYOUT_STAGGERED_30;
        if (std::fabs(ANLYT - 45.0) <= 0.05) JLYTU = LAYOUT_STAGGERED_45;
        if (std::fabs(ANLYT - 60.0) <= 0.05) JLYTU = LAYOUT_STAGGERED_60;
    } else {
        JLYTU = std::fabs(YDTUP - XDTUP) <= 1.0e-5 ? LAYOUT_INLINE_SQUARE : LAYOUT_INLINE_RECTANGULAR;
    }
    const bool inline_layout = JLYTU == LAYOUT_INLINE_SQUARE || JLYTU == LAYOUT_INLINE_RECTANGULAR;
    DDTUP = inline_layout ? YDTUP : 0.5 * YDTUP / std::sin(theta);

    if (JSHTU == TUBE_SHAPE_ROUND && DDTUP <= D_ref)
        IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_DIAGONAL_PITCH_TOO_SMALL,
                                                      {{1, DDTUP, UK_SMALL_LENGTH}, {2, D_ref, UK_SMALL_LENGTH}}, {},
                                                      MessageLayout{4, c.QCNTRL.JUNOPQ}));

    if (switch1 == 1)
        IBNGPP_MONITOR_PRINT(c, DIFNR, DITUE, YDTUP, ANLYT, XDTUP, DDTUP, JLYTU, switch1, switch2, JTPBN, JTPFN, MONTR,
                             IERFTL);
}

void IBNGPP_MONITOR_PRINT(Core& c, double DIFNR, double DITUE, double YDTUP, double ANLYT, double XDTUP,
                          double DDTUP, int64_t JLYTU, int64_t switch1, int64_t switch2, int64_t JTPBN,
                          int64_t JTPFN, int64_t MONTR, int64_t IERFTL) {
    write_trace_heading(c, MONTR, "IBNGPP", switch1, switch2);
    if (switch2 == 1) {
        write_trace_section(c, MONTR, "INPUT DATA");
        write_trace_list(c, MONTR, TraceList().add("DIFNR", DIFNR).add("DITUE", DITUE).add("YDTUP", YDTUP));
        write_trace_section(c, MONTR, "CONTROL DATA");
        write_trace_list(c, MONTR, TraceList().add("JTPBN", JTPBN).add("JTPFN", JTPFN).add("MONTR", MONTR));
    }
    write_trace_section(c, MONTR, "INPUT/OUTPUT DATA");
    write_trace_list(c, MONTR, TraceList().add("ANLYT", ANLYT).add("XDTUP", XDTUP));
    write_trace_section(c, MONTR, "OUTPUT DATA");
    write_trace_list(c, MONTR, TraceList().add("DDTUP", DDTUP).add("JLYTU", JLYTU).add("IERFTL", IERFTL));
}

void TUBE_LENGTH_BALANCE(Core& c, int64_t JOPTNQ, int64_t NFABYQ, int64_t& supports, double& ZDTUTQ,
                         double max_spacing, double support_width, double sheet_inlet, double sheet_outlet,
                         double& ZDTUEQ, int64_t& IERFTL) {
    IERFTL = 0;
    // Supports per fan of a bay; a quotient that is no number (no spacing given) derives none
    // rather than convert an infinity to an integer.
    const double q = NFABYQ != 0 ? ZDTUTQ / static_cast<double>(NFABYQ) / max_spacing : ZDTUTQ / max_spacing;
    const int64_t n = std::isfinite(q) && std::fabs(q) < 1.0e9 ? static_cast<int64_t>(std::trunc(q)) : 0;
    if (supports < 1) supports = NFABYQ != 0 ? NFABYQ * (n + 1) - 1 : n;
    const double supports_length = static_cast<double>(supports) * support_width;

    if (ZDTUTQ > 1.0e-5) {
        const double L = ZDTUTQ - sheet_inlet - sheet_outlet - supports_length;
        if (ZDTUEQ <= 1.0e-5 || JOPTNQ == MODE_DESIGN_SEARCH || JOPTNQ == MODE_DESIGN_SEARCH_SERIES) {
            if (!(L > 0.0)) {
                // Sheets and supports take the whole tube: no length is left to transfer heat.
                IERFTL = raise_message_as_stop(c, MSG_TUBE_LENGTH_BALANCE, {{1, ZDTUTQ, UK_LENGTH}, {2, L, UK_LENGTH}});
                return;
            }
            ZDTUEQ = L;
        } else if (std::fabs(ZDTUEQ - L) > 1.0e-6 * std::max(std::fabs(ZDTUEQ), std::fabs(L))) {
            // A deck converted between unit sets carries round-off in both lengths; only a
            // real difference is worth a message.
            IERFTL = raise_message(c, MSG_TUBE_LENGTH_BALANCE, {{1, ZDTUEQ, UK_LENGTH}, {2, L, UK_LENGTH}});
        }
    }
    if (ZDTUEQ > 1.0e-5 && ZDTUTQ <= 1.0e-5) ZDTUTQ = ZDTUEQ + sheet_inlet + sheet_outlet + supports_length;
}

void BUNDLE_ARRANGEMENT_SETUP(Core& c, const BundleArrangementArgs& a, int64_t& IERFTL) {
    if (a.mode == ARRANGEMENT_TUBES) {
        if (a.NTURWQ < 1) throw CoreError("BUNDLE_ARRANGEMENT_SETUP", "a bundle without tube rows");
        a.ZDTUSQ = a.ZDTUEQ / static_cast<double>(a.NTUSPQ);

        constexpr double deg = 0.017453277777777776;  // 3.14159/180
        a.ANTUIQ = 90.0 - std::acos(std::sin(deg * a.ANARFQ) * std::sin(deg * a.ANBNRQ)) / deg;
        // The inclination comes back through the rounded constant; a value within 0.01 of one
        // of the given angles is that angle.
        for (double snap : {a.ANARFQ, a.ANBNRQ, 180.0 - a.ANARFQ, a.ANARFQ - 180.0, -a.ANARFQ, -a.ANBNRQ})
            if (std::fabs(a.ANTUIQ - snap) < 0.01) a.ANTUIQ = snap;
        int64_t klass = 0;
        if (a.ANTUIQ > -5.0 && a.ANTUIQ < 5.0) {
            a.ANTUIQ = 0.0;
            klass = 1;
        } else if (a.ANTUIQ > 85.0) {
            a.ANTUIQ = 90.0;
            klass = 2;
        } else if (a.ANTUIQ < -85.0) {
            a.ANTUIQ = -90.0;
            klass = -2;
        } else {
            klass = a.ANTUIQ >= 0.0 ? 3 : -3;
        }
        a.JFDTSQ = klass;

        QCNTRL& q = c.QCNTRL;
        if ((klass == 3 || klass == -3) && q.JOPTNQ == MODE_DESIGN)
            IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_DESIGN_INCLINED_TUBES));
        if (std::fabs(a.ANTUIQ) > 5.0 && q.JDSTSQ == 1 && q.JPHTSQ == PHASE_RULE_TWO_PHASE)
            IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_DISTRIBUTION_MAY_NOT_WORK));
        if (q.JDSTSQ == 3 && std::fabs(a.ANARFQ) > 0.001) {
            IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_SEPARATION_NEEDS_HORIZONTAL));
            q.JDSTSQ = 2;
        }
        if (klass == 1 && a.JSHFAQ > FRAME_FLAT) {
            // A frame of A or V shape cannot hold horizontal tubes: a stop whatever the tables say.
            IERFTL = raise_message_as_stop(c, MSG_A_V_FRAME_HORIZONTAL_TUBES);
        }

        a.ACBNFQ = a.YDTUPQ * a.ZDTUSQ;

        int64_t e = 0;
        if (a.JTPBNQ == BUNDLE_FEWER_IN_EVEN_ROWS) e = a.NTURWQ / 2;
        if (a.JTPBNQ == BUNDLE_FEWER_IN_ODD_ROWS) e = (a.NTURWQ + 1) / 2;
        a.NTURMQ = (a.NTUBNQ + e) / a.NTURWQ;
        const int64_t T_odd = a.NTURMQ - (a.JTPBNQ == BUNDLE_FEWER_IN_ODD_ROWS ? 1 : 0);
        const int64_t T_even = a.NTURMQ - (a.JTPBNQ == BUNDLE_FEWER_IN_EVEN_ROWS ? 1 : 0);
        auto tubes_in_rows = [&](int64_t first, int64_t last) {
            int64_t sum = 0;
            for (int64_t i = first; i <= last; ++i) sum += i % 2 == 1 ? T_odd : T_even;
            return sum;
        };
        const int64_t types = std::min<int64_t>(a.NFNTPQ, MAX_TUBE_TYPES);
        if (types >= 1) a.NTUFNQ(1) = tubes_in_rows(1, a.NFNLRQ(1));
        for (int64_t n = 2; n <= types; ++n) a.NTUFNQ(n) = tubes_in_rows(a.NFNLRQ(n - 1) + 1, a.NFNLRQ(n));
        return;
    }

    if (a.mode == ARRANGEMENT_DIMENSIONS) {
        a.DDBNHQ = static_cast<double>(a.NTURWQ) * a.XDTUPQ;
        a.DDBNWQ = bundle_width(a.NTURMQ, a.YDTUPQ, a.JTPBNQ);
        const bool even_passes_without_ubends = a.JBNUBQ < 3 && a.NTSPSQ % 2 == 0;
        if (a.DDHDIQ <= 1.0e-20) {
            double d = std::max({0.3, 1.5 * a.DINZIQ, a.DDBNHQ});
            if (a.JTPHDQ < 5 && even_passes_without_ubends) d = std::max(d, 1.5 * a.DINZOQ);
            if (a.JTPHDQ == 5) d = std::max(d, a.DINZIQ);
            a.DDHDIQ = d;
        }
        if (a.DDHDOQ <= 1.0e-20) {
            if (even_passes_without_ubends) {
                // Both nozzles sit on the inlet header: the other header matches it.
                a.DDHDIQ = std::max(a.DDHDIQ, 1.5 * a.DINZOQ);
                a.DDHDOQ = a.DDHDIQ;
            } else {
                double d = 0.3;
                if ((a.JTPHDQ < 5 && a.JBNUBQ < 3) || a.JBNUBQ == 3) d = std::max({d, 1.5 * a.DINZOQ, a.DDBNHQ});
                a.DDHDOQ = d;
            }
            if (a.JTPHDQ == 5) a.DDHDOQ = std::max(a.DDHDOQ, a.DINZOQ);
        }
        a.DDBNLQ = a.ZDTUTQ;
        return;
    }

    if (a.mode == ARRANGEMENT_INSERTS) {
        // Only the older input route sets the tube-insert enhancement type.
        if (c.QTHEAT.JESTSQ != ENHANCEMENT_INSERTS) return;
        if (!c.case_services.check_pass_inserts)
            throw CoreError("BUNDLE_ARRANGEMENT_SETUP", "tube inserts to check, but no pass-insert check is installed");
        const TUBE_ARRANGEMENT_MAPS& maps = c.TUBE_ARRANGEMENT_MAPS;
        const int64_t groups = std::clamp<int64_t>(maps.NTUGT, 0, SEQUENCE_WORDS / 5);
        const ShapedRef<const int64_t, 2> NTUSS(maps.NTUSS.flat(), DimExtent{1, 5}, DimExtent{1, groups});
        int64_t fatal = 0;
        c.case_services.check_pass_inserts(c, NTUSS, groups, fatal);
        if (fatal == 1) IERFTL = 1;
        return;
    }
    throw CoreError("BUNDLE_ARRANGEMENT_SETUP", "mode " + std::to_string(a.mode) + " is not 1, 3 or 4");
}

}  // namespace wymo
