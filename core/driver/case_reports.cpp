#include "core/driver/case_reports.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/driver/all_blocks_trace.h"
#include "core/driver/run_engine.h"
#include "core/driver/send_results.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/geometry/tube_arrangement_report.h"
#include "core/geometry/tube_pass_map.h"
#include "core/heat_transfer/insert_data.h"
#include "core/reports/detail_tables_fans_flows.h"
#include "core/reports/detail_tables_walls_drops.h"
#include "core/reports/final_result_writer.h"
#include "core/reports/final_sheet_narrow.h"
#include "core/reports/final_sheet_wide.h"
#include "core/reports/message_summary.h"
#include "core/reports/output_texts.h"
#include "core/reports/result_summary.h"
#include "core/reports/stream_names.h"
#include "core/results/output_phase_blocks.h"
#include "core/results/result_blocks.h"
#include "core/results/final_results.h"
#include "core/results/result_names.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_w.h"
#include "core/run/message_blocks.h"
#include "core/run/unit_words_blocks.h"
#include "core/run/message_counting.h"
#include "core/run/message_store.h"
#include "core/run/platform_blocks.h"
#include "core/run/messages.h"
#include "data/code_words.h"
#include "data/message_units.h"

namespace wymo {

namespace {

constexpr int64_t FULL_REPORTS = 2;   // print level with the printed reports
constexpr int64_t NO_FAN_CURVE = 2;

// Step 1 and 2: nothing of the last case is shown in this one.
void clear_working_values(Core& c) {
    OUTPUT_PHASE_VALUES& v = c.OUTPUT_PHASE_VALUES;
    for (int64_t k = 1; k <= REPORT_QUANTITIES; ++k) {
        v.CHDTU(k).fill_blank();
        v.NCHDTU(k) = 0;
    }
    for (int64_t k = 1; k <= FINAL_PAGE_TEXTS; ++k) {
        v.FPTEXT(k).fill_blank();
        v.NFPTXT(k) = 0;
    }
    FINAL_RESULT_ARRAYS& a = c.FINAL_RESULT_ARRAYS;
    for (FinalResultArray* r : {&a.WDGEOM, &a.WDFLOW, &a.WDHEAT, &a.WDSTAT, &a.WDPRES, &a.WDPROP, &a.WDTUBE,
                                &a.WDUNIT, &a.WDFANS, &a.WDMECH})
        r->fill(MISSING_VALUE);
    a.WDLTNO.fill(MISSING_VALUE);
    a.WDPSNO.fill(MISSING_VALUE);
}

// Step 5: the case's own consistency checks on what it reports. Each is counted (action 2);
// its action word becomes the run status.
void raise_final_checks(Core& c, int64_t& run_status) {
    const FINAL_RESULT_ARRAYS& a = c.FINAL_RESULT_ARRAYS;
    // A rating whose dirty surface need is above the surface it has.
    if (a.WDUNIT(47) == 2.0 && a.WDHEAT(29) > a.WDGEOM(4))
        run_status =
            raise_message(c, MSG_DIRTY_AREA_EXCEEDS_SURFACE, {{1, a.WDHEAT(29), UK_AREA}, {2, a.WDGEOM(4), UK_AREA}});
    if (a.WDSTAT(11) > a.WDPRES(22))
        run_status =
            raise_message(c, MSG_TUBE_SIDE_DROP_ABOVE_ALLOWED,
                          {{1, a.WDSTAT(11), UK_PRESSURE_DIFFERENCE}, {2, a.WDPRES(22), UK_PRESSURE_DIFFERENCE}});
    if (a.WDPRES(20) > a.WDPRES(23))
        run_status = raise_message(
            c, MSG_XSIDE_DROP_ABOVE_ALLOWED,
            {{1, a.WDPRES(20), UK_SMALL_PRESSURE_DIFFERENCE}, {2, a.WDPRES(23), UK_SMALL_PRESSURE_DIFFERENCE}});
    // A cost the results cannot hold (above 1E15, which reads as not given) is left out of them
    // with the totals that hold it: the run says so rather than drop it in silence.
    const UNIT_RESULT_WORDS& w = c.UNIT_RESULT_WORDS;
    const double largest = std::max({w.CSTOTW, w.CSLABW, w.CSTUBW, w.CSMATW, w.CSFANW});
    if (largest > 1.0e15) run_status = keep_stop_flag(run_status, raise_message(c, MSG_COST_BEYOND_RESULTS, {{1, largest, 0}}));
}

// The host name of slot s of final result array k, or an empty view for a slot nobody reads.
std::string_view final_result_name(int64_t k, int64_t s) {
    for (const ResultBinding& r : RESULT_NAMES) {
        if (r.source != ResultSource::block || r.index >= 10 * FINAL_RESULT_SLOTS) continue;
        if (FINAL_ARRAYS_HANDED_OVER[r.index / FINAL_RESULT_SLOTS] == k && r.index % FINAL_RESULT_SLOTS + 1 == s)
            return r.name;
    }
    return {};
}

// A result that is not a number (a NaN or an infinity from a failed solve) is never handed on
// as an answer: the case stops with 5018, its integers the array and slot, and the monitor
// names the quantity. The missing-value marker is a number and passes.
void refuse_non_finite_results(Core& c, int64_t& run_status) {
    FINAL_RESULT_ARRAYS& a = c.FINAL_RESULT_ARRAYS;
    for (int64_t k = 1; k <= 10; ++k) {
        const FinalResultArray& r = final_result_array(a, k);
        for (int64_t s = 1; s <= FINAL_RESULT_SLOTS; ++s) {
            if (std::isfinite(r(s))) continue;
            run_status = raise_message(c, MSG_RESULT_NOT_FINITE, {}, {{1, k}, {2, s}});
            const std::string_view name = final_result_name(k, s);
            const std::string which = name.empty() ? "array " + std::to_string(k) + " slot " + std::to_string(s)
                                                   : std::string(name);
            c.platform.monitor_line(KEY_OUTPUT_FAILED, "-- result " + which + " is not a finite number");
            return;
        }
    }
}

bool calculation_events_counted(const Core& c) {
    for (int64_t k = 1; k <= CALC_EVENT_COUNT; ++k)
        if (c.CALC_EVENT_TABLE.counts(k) > 0) return true;
    return false;
}

// Step 12.3: the summary sheet and the detail tables, first pass only.
void write_first_pass_reports(Core& c) {
    OUTPUT_PHASE_VALUES& v = c.OUTPUT_PHASE_VALUES;
    FINAL_RESULT_ARRAYS& a = c.FINAL_RESULT_ARRAYS;
    const QCNTRL& q = c.QCNTRL;
    WRITE_RESULT_SUMMARY(c, {.FPTEXT = v.FPTEXT, .JSHTUQ = c.QGTUBE.JSHTUQ, .JTPFNQ = c.QGTUBE.JTPFNQ.flat(),
                             .unit_set = v.KUNOP, .NBNBY = v.NBNBY, .NBYUN = v.NBYUN, .NFABY = v.NFABY,
                             .NFPTXT = v.NFPTXT, .NCHDTU = v.NCHDTU, .NFNLR = v.NFNLR, .NTSPS = v.NTSPS,
                             .NTUBN = v.NTUBN, .NTURW = v.NTURW, .WDGEOM = a.WDGEOM, .WDFLOW = a.WDFLOW,
                             .WDHEAT = a.WDHEAT, .WDSTAT = a.WDSTAT, .WDPRES = a.WDPRES, .WDPROP = a.WDPROP,
                             .WDTUBE = a.WDTUBE, .WDUNIT = a.WDUNIT, .WDFANS = a.WDFANS, .WDMECH = a.WDMECH});
    if (q.JPRTRQ(3) == 1) {
        const TUBE_ARRANGEMENT_MAPS& m = c.TUBE_ARRANGEMENT_MAPS;
        const int64_t passes = std::max<int64_t>(v.NTSPS, 0);
        const int64_t most = std::max<int64_t>(v.NTUGS, 0);
        const int64_t groups = std::max<int64_t>(v.NTUGT, 0);
        WTTTUX& w = c.WTTTUX;
        WRITE_TUBE_WALL_TEMPERATURES(
            c, v.CHDTU, v.NCHDTU, v.NTSPS, m.NTUPG.flat(), v.NTUGS, v.NTUGT, v.NTURM, v.NTURW,
            ShapedRef<const int64_t, 2>(m.NTUSS.flat(), DimExtent{1, 5}, DimExtent{1, groups}),
            ShapedRef<const int64_t, 2>(m.NTUST.flat(), DimExtent{1, 2}, DimExtent{1, passes}), v.DTGNV,
            ShapedRef<const double, 2>(w.TTTUWW.flat(), DimExtent{1, passes}, DimExtent{1, most}),
            ShapedRef<const double, 4>(w.TTTUXW.flat(), DimExtent{1, passes}, DimExtent{1, most}, DimExtent{1, 5},
                                       DimExtent{1, 2}));
    }
    if (q.JPRTRQ(4) == 1) {
        const WPDTSX& t = c.WPDTSX;
        WRITE_TUBESIDE_PRESSURE_DROPS(c, v.CHDTU, v.NCHDTU, v.NTSPS, v.DTGNV, t.PDTSCW.flat(), t.PDTSPW.flat(),
                                      t.PDTS1W, t.PDTS2W, t.PDTS3W, t.PDTS4W);
        WRITE_XSIDE_PRESSURE_DROPS(c, v.CHDTU, v.JTPFA, v.NCHDTU, a.WDPRES);
    }
    if (c.QFANCH.JFACHQ != NO_FAN_CURVE) WRITE_FAN_CHARACTERISTIC(c);
    if (q.JPRTRQ(5) == 1) WRITE_FAN_NOISE_DETAILS(c, v.CHDTU, v.FPTEXT, v.NCHDTU, v.NFPTXT, a.WDFANS);
    {
        InletGrid flows{}, shares{}, temperatures{};
        FArray<int64_t, INLET_GRID_COLUMNS> columns{};
        WRITE_INLET_DISTRIBUTION(c, v.DTGNV, v.CHDTU, v.NCHDTU, c.QAIRDV.GXARI.flat(), c.QAIRDV.TTARI.flat(), flows,
                                 shares, temperatures, columns);
    }
    if (q.JPRTRQ(2) == 1 && c.QDVICE.MWOUTQ != OUTPUT_FORM_TERMINAL) {
        write_tube_arrangement_report(c, ARRANGEMENT_REPORT);
        if (c.QMONTR.JMNTRQ(2) == 1) write_tube_arrangement_report(c, CALCULATION_ORDER_MAP);
        // The flooding-table switch: the word after the report switches.
        if (q.JREFXQ == 1) WRITE_FLOODING_TABLE(c);
    }
}

// The final results sheet in the forms the output form asks for, from one set of values.
void write_final_sheets(Core& c, int64_t run_status) {
    const int64_t form = c.QDVICE.MWOUTQ;
    const FinalSheetValues values =
        fill_final_sheet_values(c, c.OUTPUT_PHASE_VALUES, c.FINAL_RESULT_ARRAYS, run_status);
    if (form >= OUTPUT_FORM_LINE_PRINTER) WRITE_FINAL_RESULTS_WIDE(c, values);
    if (form != OUTPUT_FORM_LINE_PRINTER) WRITE_FINAL_RESULTS_NARROW(c, values);
}

}  // namespace

void store_pass_layout(Core& c) {
    FINAL_RESULT_ARRAYS& a = c.FINAL_RESULT_ARRAYS;
    const auto& pairs = c.QGBUND.NTUPIQ;
    int64_t k = 0;
    for (int64_t i = 1; i <= 2 * PASS_LAYOUT_PAIRS - 1 && k < PASS_LAYOUT_PAIRS; i += 2) {
        if (pairs(i) < 1) break;
        ++k;
        a.WDLTNO(k) = static_cast<double>(pairs(i));
        a.WDPSNO(k) = static_cast<double>(pairs(i + 1));
    }
}

int64_t output_pass_count(const Core& c) {
    const int64_t repeat = c.QCNTRL.JUNRSQ;
    return repeat != 0 && repeat != c.QCNTRL.JUNOPQ ? 2 : 1;
}

void WRITE_CASE_REPORTS(Core& c, int64_t& run_status, const RunContext& context, const FArray<double, 6, 67>& DTGM) {
    OUTPUT_PHASE_VALUES& v = c.OUTPUT_PHASE_VALUES;
    FINAL_RESULT_ARRAYS& a = c.FINAL_RESULT_ARRAYS;
    QCNTRL& q = c.QCNTRL;
    QDVICE& d = c.QDVICE;

    clear_working_values(c);
    store_pass_layout(c);
    // The reports read the tube arrangement maps to the case's shape, also when the case stopped
    // before its set-up reached them.
    define_arrangement_maps(c.TUBE_ARRANGEMENT_MAPS, c.QGBUND.NTURMQ, c.QGBUND.NTURWQ);
    WRTINT(c, v);
    WRTFIN(c, v.NTSPS, a.WDGEOM, a.WDFLOW, a.WDHEAT, a.WDSTAT, a.WDPRES, a.WDPROP, a.WDTUBE, a.WDUNIT, a.WDFANS,
           a.WDMECH);
    raise_final_checks(c, run_status);
    refuse_non_finite_results(c, run_status);
    COUNT_MESSAGE(c, COUNT_FLUSH);
    write_run_status_banner(c, run_status);

    if (calculation_events_counted(c)) {
        if (q.INOUTQ > 1) RECORD_MESSAGE(c, CALC_EVENTS_NUMBER, 0, run_status);
        WRITE_MESSAGE_SUMMARY(c, d.MWARNQ, d.MLNPRQ, d.MLNMXQ, SUMMARY_PLAIN);
    }
    // A design run wrote its report during the search and sends nothing further.
    if (q.JOPTNQ == MODE_DESIGN) return;

    if (q.INOUTQ == FULL_REPORTS) WRITE_BANNER_PAGE(c);
    const int64_t passes = output_pass_count(c);
    for (int64_t p = 1; p <= passes; ++p) {
        d.MLNPRQ = p == 1 ? d.MLNP1Q : d.MLNP2Q;
        v.KUNOP = p == 1 ? q.JUNOPQ : q.JUNRSQ;
        WRTPRP(c, v);
        if (p == 1 && q.INOUTQ == FULL_REPORTS) write_first_pass_reports(c);
        set_stream_identifications(c);
        if (q.JPRTRQ(1) == 1 && q.INOUTQ == FULL_REPORTS) write_final_sheets(c, run_status);
    }

    if (c.QTHEAT.JESTSQ == ENHANCEMENT_INSERTS) INSERT_OUTPUT_NAMES(c);
    if (q.INOUTQ >= 1) SEND_RESULTS_TO_HOST(c, run_status, context);
    if (c.QMONTR.JMNTRQ(1) == 1) {
        const DeckArrays& deck = c.deck_arrays;
        DTWOUT(c, deck.DTOP, DTGM, deck.DTPR, deck.DTDS, deck.DTPF, deck.IDTOP, deck.IDTGM, deck.IDTPR, deck.IDTDS,
               deck.IDTPF, 2);
    }
}

}  // namespace wymo
