#include "core/legacy_input/legacy_input.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/line_format.h"
#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/checks/check_message_list.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/deck/deck_format.h"
#include "core/deck/deck_units.h"
#include "core/exchange/exchange_block.h"
#include "core/input/deck_reader.h"
#include "core/input/deck_writer.h"
#include "core/input/tube_fin_checks.h"
#include "core/legacy_input/legacy_code_checks.h"
#include "core/legacy_input/legacy_input_blocks.h"
#include "core/legacy_input/legacy_tables.h"
#include "core/legacy_input/package_listing.h"
#include "core/pages/page_blocks.h"
#include "core/properties/records/property_records.h"
#include "core/properties/records/property_work_tables.h"
#include "core/properties/setup/package_setup.h"
#include "core/properties/state/component_services.h"
#include "core/results/point_result_blocks.h"
#include "core/results/result_blocks.h"
#include "core/results/result_callback.h"
#include "core/results/result_resets.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/design_candidate_blocks.h"
#include "core/run/design_candidates.h"
#include "core/run/message_counting.h"
#include "core/run/messages.h"
#include "core/run/platform_blocks.h"
#include "core/run/trace_print.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr int64_t RUN_KIND_IMPORT_DECK = 1, RUN_KIND_CHECK_DECK = 2;
constexpr int64_t CONTROL_LINE_FINISH = 4;
constexpr int64_t PHASE_SEPARATION_IN_HEADERS = 3, DISTRIBUTION_OFF = 2;

int64_t code_of(double v) { return deck_code(v); }

template <class Step, class... Args>
void required(const Step& step, const char* name, Core& c, Args&... args) {
    if (!step) throw CoreError("LEGACY_INPUT", std::string("the step ") + name + " is not installed");
    step(c, args...);
}

// The calculation members that the deck-to-blocks step fills only in part.
void clear_calculation_members(Core& c) {
    // Every QGTUBE word but the four reals stored after ZDTUTQ, which the route never touches.
    const auto kept = c.QGTUBE.RGTUIQ;
    c.QGTUBE = QGTUBE{};
    c.QGTUBE.RGTUIQ = kept;
    c.QPBUND.JHIXSQ.fill(0);
    c.QPBUND.JPIXSQ.fill(0);
    c.QPBUND.JXUSEQ.fill(0);
    c.QTHEAT.JESTSQ = 0;
    c.QTHEAT.JHITSQ = 0;
    c.QTHEAT.JPITSQ = 0;
    c.QCNTRL.JDSTSQ = 0;
    c.QCNTRL.JSWXSQ = 0;
    c.QCNTRL.JSWXRQ = 0;
    c.QAIRDV.JIDARQ = 0;
    c.QGUNIT.JTPPCQ.fill(2);
}

// The result arrays the result step hands to the engine, so that a check run hands none of an
// earlier run's values: reals to the marker, integers to -32767. The point counts stay.
void reset_host_result_arrays(Core& c) {
    c.TUBE_WALL_TEMPERATURE_TABLE.numbers.fill(MISSING_INTEGER);
    c.TUBE_WALL_TEMPERATURE_TABLE.temperatures.fill(MISSING_VALUE);
    POINT_RESULT_TABLES& p = c.POINT_RESULT_TABLES;
    for (const PointTableInfo& t : POINT_TABLES) {
        if (t.integer) {
            std::fill_n(point_integers(p, t), MAX_RESULT_POINTS, MISSING_INTEGER);
        } else {
            std::fill_n(point_reals(p, t), MAX_RESULT_POINTS, MISSING_VALUE);
        }
    }
    for (int64_t col = 1; col <= DESIGN_CANDIDATE_COLUMNS; ++col) {
        std::byte* words = candidate_column(c.DESIGN_CANDIDATE_TABLE, col);
        if (is_integer_candidate_column(col)) {
            std::fill_n(reinterpret_cast<int64_t*>(words), MAX_DESIGN_CANDIDATES, MISSING_INTEGER);
        } else {
            std::fill_n(reinterpret_cast<double*>(words), MAX_DESIGN_CANDIDATES, MISSING_VALUE);
        }
    }
    c.WSTPRP.PROPERTY_PROFILE_CURVES.fill(MISSING_VALUE);
    c.FINAL_RESULT_ARRAYS.WDLTNO.fill(MISSING_VALUE);
    c.FINAL_RESULT_ARRAYS.WDPSNO.fill(MISSING_VALUE);
}

void clear_flags(DeckArrays& d) {
    d.IDTOP.fill(0);
    d.IDTGM.fill(0);
    d.IDTPR.fill(0);
    d.IDTDS.fill(0);
    d.IDTPF.fill(0);
}

void run_route(Core& c, int64_t& status, int64_t& JEXEC, int64_t& JINPUT, int64_t pass, const ContextRecord& context,
               FArray<double, 6, 67>& DTGM, DeckLineSource* source) {
    LEGACY_WORK_ARRAYS& w = c.LEGACY_WORK_ARRAYS;
    DeckArrays& d = w.deck;
    const int64_t kind = context.words(1);
    // The counts and control word of an earlier call would fail or silence this one.
    w.IERRDT = PACKAGE_STATUS{};
    w.ICNTRL = 0;
    d.DTGM = DTGM;

    if (kind == RUN_KIND_IMPORT_DECK) RESET_EXCHANGE_TEXTS(c);
    CHECK_COUNTERS cleared;
    ADD_CHECK_MESSAGE(c, {.code = CHECK_LIST_CLEAR}, cleared);
    clear_calculation_members(c);
    for (int64_t k = 1; k <= 4; ++k) w.FIN_IDENTITY_TEXTS(k).fill_blank();
    w.listing = PROPERTY_REPORT_CONTEXT{c.QDVICE.MLNPRQ, c.QDVICE.MVDUSQ, c.QDVICE.MLNMXQ, 0, 0, 0, 1};
    COUNT_MESSAGE(c, COUNT_RESET_ALL);

    d.WymoInput.fill(MISSING_VALUE);
    if (kind < RUN_KIND_CHECK_DECK) {
        if (source != nullptr) {
            READ_INPUT_DECK(c, w.ICNTRL, w.IERRDT, w.listing, w.FIN_IDENTITY_TEXTS, d, JEXEC, JINPUT, status, *source);
        } else {
            READ_INPUT_DECK(c, w.ICNTRL, w.IERRDT, w.listing, w.FIN_IDENTITY_TEXTS, d, JEXEC, JINPUT, status);
        }
    } else {
        reset_host_result_arrays(c);
        clear_flags(d);
        status = 2;
        if (w.steps.get_deck_arrays) w.steps.get_deck_arrays(c);
        for (int64_t section : {1, 2, 3, 4, 8, 11})
            EXCHANGE_TO_DECK(c, section, d.DTOP, d.DTGM, d.DTPR, d.DTDS, d.DTPF, d.WymoInput, w.program_mode);
        // The road reads tube type 1's values from that type's own items: one the host gave in
        // the bundle's spelling is taken, or refused where the exchange-block check that follows
        // the road on selector 2 would refuse it, since on selector 1 none follows.
        TAKE_BUNDLE_SPELLINGS(c, d.DTGM, c.platform.input_source_selector == INPUT_SOURCE_DECK_ONLY, status);
        // The host simulator's identity stands in for the deck's START word and title line.
        c.DECK_TEXTS.run_number = "1";
        c.DECK_TEXTS.run_identifier = "1";
        c.DECK_TEXTS.title = "TORVA";
        // The deck's page length (010.4) holds from this run's first printed line, as when the
        // run reads the deck itself: the package listing goes on the page the deck's listing
        // left, and the options step sets the same length later.
        take_lines_per_page(c, d.DTOP(4, 1));
        // So does the output form of the deck's START line (terminal, line printer or both),
        // which the deck arrays do not keep: the import left it with the reader's state.
        if (c.deck_reader.output_form != 0) c.QDVICE.MWOUTQ = c.deck_reader.output_form;
    }
    // The listing takes a value above 1e15 as not given: so does the route, before anything
    // reads it (a deck read here, or a case the exchange block holds).
    LEGACY_DROP_VALUES_NOT_GIVEN(d);
    FLAG_GIVEN_VALUES_UNUSED(d.DTOP, d.DTGM, d.DTPR, d.DTDS, d.DTPF, d.IDTOP, d.IDTGM, d.IDTPR, d.IDTDS, d.IDTPF);
    if (w.IERRDT.errors > 0) status = 1;

    if (kind == RUN_KIND_IMPORT_DECK) {
        WRITE_INPUT_DECK(c, 0, UNIT_SET_PURE_SI, " ", d.DTDS, d.DTGM, d.DTOP, d.DTPF, d.DTPR);
        PACKAGE_STATUS conversion{};
        COPY_PROPERTY_EXCHANGE_TABLES(c, 1);
        CONVERT_PROPERTY_TABLES(c, 2, 0, conversion);
        // A set refused here (its curve enthalpies with no temperatures to read them at) ends the
        // import as the default road's does.
        if (conversion.errors > 0) status = 1;
        COPY_PROPERTY_EXCHANGE_TABLES(c, 2);
        if (w.steps.put_deck_arrays) w.steps.put_deck_arrays(c);
        // The case goes to the exchange block too, as the default road's import puts it there:
        // the host is given the deck's values, and a check or a calculation on this road takes
        // the deck arrays back from the exchange block, the exact inverse of this copy. Without
        // it they would take back an empty block and fail for want of every item. Without a START
        // line in this call the arrays hold an earlier deck, which is no part of this import.
        if (c.deck_reader.data_set_started)
            DECK_TO_EXCHANGE(c, 0, d.DTOP, d.DTGM, d.DTPR, d.DTDS, d.DTPF, d.WymoInput, w.program_mode);
        return;
    }

    if (pass == 1) {
        if (c.QDVICE.MWOUTQ >= OUTPUT_FORM_LINE_PRINTER) LEGACY_PACKAGE_LISTING(c, c.QDVICE.MLNPRQ);
        if (c.QDVICE.MWOUTQ != OUTPUT_FORM_LINE_PRINTER) LEGACY_PACKAGE_LISTING(c, c.QDVICE.MVDUSQ);
    }
    // A count or code that is not whole is taken as the input check takes it, to the nearest
    // whole number (the deck reader named it), not cut to its integer part: 2.5 passes are 3 on
    // both roads.
    ROUND_DECK_WHOLE_NUMBERS(d);
    // No code or count is used before it is known to be one the tables and loops take.
    if (status == 2 && (JEXEC == 2 || JINPUT == 2)) LEGACY_CHECK_CODES(c, d, status);
    if (status == 2 && (JEXEC == 2 || JINPUT == 2)) LEGACY_EQUIPMENT_WITHOUT_FANS(d);
    if (status == 2 && (JEXEC == 2 || JINPUT == 2)) {
        LEGACY_TABLE_DEFAULTS(d.DTOP, d.DTGM, d.DTPR, d.DTDS, d.IDTOP, d.IDTGM, d.IDTPR, d.IDTDS);
        required(w.steps.deck_to_options, "LEGACY_DECK_TO_OPTIONS", c, status);
        if (status == 2) {
            if (code_of(d.DTOP(5, 4)) == 1 && w.ICNTRL != CONTROL_LINE_FINISH)
                DGWINP(c, d.DTOP, d.DTGM, d.DTPR, d.DTDS, d.DTPF, w.ICNTRL, w.IERRDT, JEXEC, JINPUT, c.QCNTRL.JOPTNQ);
            required(w.steps.deck_to_common, "LEGACY_DECK_TO_COMMON", c, status);
            if (code_of(d.DTOP(1, 4)) == 1) required(w.steps.all_blocks_trace, "DTWOUT", c);
            LEGACY_PROPERTY_START(c, d.DTOP, d.DTPR, d.DTDS, c.REPORT_PAGE_STATE.lines_used,
                                  c.REPORT_PAGE_STATE.page_number, status);
            if (status == 2) RESET_RESULT_WORDS(c);
        }
    }
    if (code_of(d.DTOP(6, 2)) == 1 && w.ICNTRL != CONTROL_LINE_FINISH && c.QDVICE.MWOUTQ != OUTPUT_FORM_TERMINAL && c.QCNTRL.INOUTQ == 2)
        required(w.steps.item_dispatch, "LEGACY_ITEM_DISPATCH", c);
    if (kind == RUN_KIND_CHECK_DECK && w.steps.put_deck_arrays) w.steps.put_deck_arrays(c);
}

}  // namespace

void LEGACY_INPUT(Core& c, int64_t& status, int64_t& JEXEC, int64_t& JINPUT, int64_t pass, const ContextRecord& context,
                  FArray<double, 6, 67>& DTGM) {
    run_route(c, status, JEXEC, JINPUT, pass, context, DTGM, nullptr);
    DTGM = c.LEGACY_WORK_ARRAYS.deck.DTGM;
}

void LEGACY_INPUT(Core& c, int64_t& status, int64_t& JEXEC, int64_t& JINPUT, int64_t pass, const ContextRecord& context,
                  FArray<double, 6, 67>& DTGM, DeckLineSource& source) {
    run_route(c, status, JEXEC, JINPUT, pass, context, DTGM, &source);
    DTGM = c.LEGACY_WORK_ARRAYS.deck.DTGM;
}

void DGWINP(Core& c, const FArray<double, 6, 9>& DTOP, const FArray<double, 6, 67>& DTGM,
            const FArray<double, 6, 41>& DTPR, const FArray<double, 6, 49>& DTDS, const FArray<double, 6, 200>& DTPF,
            int64_t ICNTRL, const PACKAGE_STATUS& IERRDT, int64_t JEXEC, int64_t JINPUT, int64_t JOPTNQ) {
    const int64_t u = c.QDVICE.MONTRQ;
    auto write = [&](std::string_view record) { c.units.write_line(u, record); };
    write(" ");
    write(" S/R DGWINP TRACE OUTPUT OF INPUT DATA ARRAYS");
    write("");
    write("      ICNTRL  IERRDT(1)  IERRDT(2)  IERRDT(3)      JOPTN     JINPUT      JEXEC");
    write(Line().X(1).I(11, ICNTRL).I(11, IERRDT.errors).I(11, IERRDT.last_result).I(11, IERRDT.warnings)
              .I(11, JOPTNQ).I(11, JINPUT).I(11, JEXEC).view());
    write("    JUNIT(0)   JUNIT(1)   JUNIT(2)   JUNIT(3)  JUNIT(46)");
    write(Line().X(1).I(11, c.QCNTRL.JUNIT(0)).I(11, c.QCNTRL.JUNIT(1)).I(11, c.QCNTRL.JUNIT(2))
              .I(11, c.QCNTRL.JUNIT(3)).I(11, c.QCNTRL.JUNIT(46)).view());
    write(" OPTION BLOCK USER DEFINED COMMENTS:");
    for (int64_t k = 1; k <= 3; ++k) write(std::string(9, ' ') + std::string(c.DECK_TEXTS.comments(k).view()));
    write(" DTOP(6,NDTOP)");
    PRINT_REAL_ARRAY(c, DTOP.flat(), 1, 6, 6, 1, 9, 9, u);
    write(" DTGM(6,NDTGM)");
    PRINT_REAL_ARRAY(c, DTGM.flat(), 1, 6, 6, 1, 67, 67, u);
    write(" DTPR(6,NDTPR)");
    PRINT_REAL_ARRAY(c, DTPR.flat(), 1, 6, 6, 1, 41, 41, u);
    write(" DTDS(6,NDTDS)");
    PRINT_REAL_ARRAY(c, DTDS.flat(), 1, 6, 6, 1, 49, 49, u);
    write(" DTPF(6,NDTPF)");
    PRINT_REAL_ARRAY(c, DTPF.flat(), 1, 6, 6, 1, 200, 200, u);
}

LegacyPropertyInputs legacy_property_inputs(const Core& c, const FArray<double, 6, 9>& DTOP,
                                            const FArray<double, 6, 41>& DTPR, const FArray<double, 6, 49>& DTDS,
                                            int64_t lines_used, int64_t page_number) {
    LegacyPropertyInputs in;
    PACKAGE_SETUP_REQUEST& r = in.request;
    const bool printed = c.QCNTRL.INOUTQ == 2;
    r(1) = c.QDVICE.MWOUTQ > OUTPUT_FORM_TERMINAL && printed ? c.QDVICE.MLNPRQ : 0;
    r(2) = c.QDVICE.MWOUTQ != OUTPUT_FORM_LINE_PRINTER && printed ? c.QDVICE.MVDUSQ : 0;
    r(3) = c.QDVICE.MLNMXQ;
    r(4) = code_of(DTOP(2, 1));
    r(5) = code_of(DTOP(1, 1));
    r(6) = code_of(DTPR(1, 27)) > 2 ? 2 : 1;  // x-side option 250.1: another fluid is a stream
    r(11) = lines_used;
    r(12) = page_number;
    r(13) = 20;
    r(16) = 1;
    r(17) = 1;

    // Rows of the tube side (202, 203-203C, 204) and of the x-side, 17 rows further on.
    constexpr int64_t X_SIDE_ROWS = 17;
    for (int64_t s = 1; s <= 2; ++s) {
        const int64_t offset = s == 1 ? 0 : X_SIDE_ROWS;
        in.basis(s) = code_of(DTPR(5, 1 + offset)) == 1 ? 1 : 0;
        int64_t k = 0;
        for (int64_t row = 2; row <= 5; ++row)
            for (int64_t f = 1; f <= (row == 5 ? 2 : 6); ++f) {
                const double v = DTPR(f, row + offset);
                in.flows(++k, s) = v < 1.0e-19 ? 0.0 : v;
            }
    }
    in.pressures(1) = DTPR(3, 6) - DTPR(4, 6) / 2.0;
    in.pressures(2) = c.UARINL.PSARIU;
    in.tube_side_temperature = DTPR(1, 6);
    in.x_side_temperature = c.UARINL.TTARIU;
    if (!(in.x_side_temperature > MISSING_VALUE)) {
        // The extreme of the x-side inlet distribution (records 604-604W, fields 2, 4, 6) up to
        // the first unset temperature: the lowest when the air comes in colder than the tube side.
        const double first = DTDS(2, 26);
        const bool colder = first < in.tube_side_temperature;
        double extreme = first;
        for (int64_t row = 26; row <= 49; ++row) {
            bool ended = false;
            for (int64_t f = 2; f <= 6; f += 2) {
                const double t = DTDS(f, row);
                if (!(t > MISSING_VALUE)) {
                    ended = true;
                    break;
                }
                extreme = colder ? std::min(extreme, t) : std::max(extreme, t);
            }
            if (ended) break;
        }
        in.x_side_temperature = extreme;
    }
    return in;
}

int64_t tube_side_phase_switch(int64_t phase_code) {
    if (phase_code <= 0) return 1;
    return phase_code == 1 ? 3 : 2;
}

void LEGACY_PROPERTY_START(Core& c, const FArray<double, 6, 9>& DTOP, const FArray<double, 6, 41>& DTPR,
                           const FArray<double, 6, 49>& DTDS, int64_t& lines_used, int64_t& page_number,
                           int64_t& status) {
    LegacyPropertyInputs in = legacy_property_inputs(c, DTOP, DTPR, DTDS, lines_used, page_number);
    // The curve's qualities name one phase when they all lie on one side, but a first data set
    // whose own tables give liquid and vapour densities is two-phase data, as the default road
    // reads it (before the package generates anything): the deck's phase switch (202.6, two-phase
    // unless given) stands then, so an inlet quality the curve cannot place is refused rather than
    // rated in silence as the curve's phase.
    int64_t liquid = 0, vapour = 0, second = 0;
    ANY_SET_TABLE_VALUES(c, 0, 1, liquid, vapour, second);
    const bool two_phase_data = (liquid == 1 || second == 1) && vapour == 1;
    PACKAGE_STATUS package{};
    SETUP_STREAM_PROPERTIES(c, in.request, PACKAGE_COMPONENTS, 2, in.basis.flat(), in.flows.flat(), in.pressures,
                            in.tube_side_temperature, in.x_side_temperature, "WYMO6", package);
    FArray<int64_t, 2> phase{};
    FArray<double, 2> work{};
    STREAM_COMPOSITION_QUANTITY(c, QUANTITY_PHASE_INDICATOR, 1, 1, phase.flat(), work.flat());
    if (!two_phase_data) c.QCNTRL.JPHTSQ = tube_side_phase_switch(phase(1));
    auto raise = [&](int64_t n) {
        if (raise_message(c, n) == 1) status = 1;
    };
    if (c.QCNTRL.JPHTSQ != PHASE_RULE_TWO_PHASE && c.QCNTRL.JDSTSQ == PHASE_SEPARATION_IN_HEADERS) {
        raise(MSG_NO_PHASE_SEPARATION);
        c.QCNTRL.JDSTSQ = DISTRIBUTION_OFF;
    }
    lines_used = in.request(11);
    page_number = in.request(12);
    if (package.errors > 0) {
        status = 1;
        raise(MSG_PROPERTY_INPUT_ERRORS);
    }
    if (in.request(6) == 2) {
        STREAM_COMPOSITION_QUANTITY(c, QUANTITY_PHASE_INDICATOR, 2, 1, phase.flat(), work.flat());
        if (phase(2) == 0) raise(MSG_LIQUID_X_SIDE);
    }
}

}  // namespace wymo
