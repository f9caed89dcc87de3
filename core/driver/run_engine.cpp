#include "core/driver/run_engine.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/fixed_text.h"
#include "core/base/input_file.h"
#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/deck/deck_format.h"
#include "core/driver/all_blocks_trace.h"
#include "core/driver/case_output.h"
#include "core/reports/message_summary.h"
#include "core/driver/design_candidate_record.h"
#include "core/driver/legacy_route.h"
#include "core/geometry/case_geometry.h"
#include "core/materials/material_property.h"
#include "core/balance/air_side_balance.h"
#include "core/balance/tube_side_balance.h"
#include "core/model/modes/calculation_dispatch.h"
#include "core/model/design/design_search.h"
#include "core/model/design/design_search_blocks.h"
#include "core/model/modes/fan_curve.h"
#include "core/model/step/model_blocks.h"
#include "core/properties/databanks/nel40_interface.h"
#include "core/properties/state/air_water.h"
#include "core/run/blocks_u.h"
#include "core/run/calculation_control_blocks.h"
#include "core/run/blocks_w.h"
#include "core/run/design_candidate_blocks.h"
#include "core/unitresults/unit_results_driver.h"
#include "data/item_labels.h"
#include "core/driver/send_results.h"
#include "core/input/calc_input_rules.h"
#include "core/input/deck_checked_values.h"
#include "core/input/deck_import.h"
#include "core/input/input_check.h"
#include "core/input/input_preparation.h"
#include "core/legacy_input/legacy_code_checks.h"
#include "core/legacy_input/legacy_input.h"
#include "core/legacy_input/legacy_input_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/file_paths.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core/run/message_store.h"
#include "core/run/messages.h"
#include "core/run/platform_blocks.h"
#include "core/run/platform.h"
#include "core/run/run_blocks.h"
#include "core/run/unit_words_blocks.h"
#include "data/message_names.h"
#include "data/code_words.h"

namespace wymo {

namespace {

// The system's reason why the file cannot be opened for reading, or why it is no deck (a
// folder, a FIFO, a device). Asked without waiting: a FIFO that nobody writes would never answer.
std::string open_failure_reason(const std::string& name) {
    if (name.empty()) return "no file was named";
    // The run's file names are made from the deck's path: a longer one is not opened at all.
    if (name.size() > LONGEST_INPUT_NAME)
        return "its path is longer than the " + std::to_string(LONGEST_INPUT_NAME) + " characters the engine takes";
    if (auto problem = regular_input_problem(name)) return *problem;
    return "it could not be read";
}

// An import needs its deck: one that cannot be opened is reported as that, with its name and
// the system's reason, and not as a deck that ended early.
bool import_deck_opened(Core& c) {
    if (c.units.is_open(c.QDVICE.MREADQ)) return true;
    const std::string name(c.RUN_FOLDERS.input_file_name.trimmed());
    const std::string reason = open_failure_reason(name);
    c.platform.report_failed_open(name + ": " + reason);
    RECORD_MESSAGE(c, MSG_DECK_NOT_OPENED, 0, 1);
    // The message itself carries the deck's name and the reason ("NAME: reason"), so that a host
    // that keeps only the messages learns them; a name too long for the entry keeps its end.
    MessageStore& s = c.MESSAGE_STORE;
    if (s.count >= 1 && s.count <= MESSAGE_STORE_CAPACITY && s.number(s.count) == MSG_DECK_NOT_OPENED) {
        const std::size_t room = static_cast<std::size_t>(MESSAGE_TEXT_LENGTH) - reason.size() - 2;
        const std::string shown = name.size() <= room ? name : "..." + name.substr(name.size() - (room - 3));
        s.text(s.count) = shown + ": " + reason;
    }
    return false;
}


// The words of one run, kept between its steps; every call starts from these values.
struct RunWords {
    int64_t run_status = 2;          // 2 success, 1 fatal error
    int64_t second_import_word = 2;  // counted messages are flushed after the input phase when 2
    int64_t restart_word = 2;
    int64_t pass_counter = 0;
    FArray<double, 6, 67> DTGM{};    // the run's geometry deck array, handed to the phases
};


// Fills the run's folders from the call's texts: the program folder is the engine folder's
// parent, up to and including its last '/'; blank when the text holds none.
void set_run_folders(Core& c, std::string_view input_deck_path, std::string_view engine_folder,
                     std::string_view temp_folder, std::string_view temp_folder_again,
                     std::string_view stream_bank_path, std::string_view component_bank_path,
                     std::string_view temp_folder_copy) {
    RUN_FOLDERS& f = c.RUN_FOLDERS;
    f.engine_folder_text = engine_folder;
    const std::string_view engine = f.engine_folder_text.trimmed();
    const std::size_t slash = engine.rfind('/');
    f.program_folder = slash == std::string_view::npos ? std::string_view() : engine.substr(0, slash + 1);
    f.temp_folder = temp_folder;
    f.input_file_name = input_deck_path;
    f.temp_folder_copy = temp_folder;
    f.stream_bank_path = stream_bank_path;
    f.component_bank_path = component_bank_path;
    f.second_temp_folder_copy = temp_folder_again;
    f.short_temp_folder = temp_folder_copy;
    for (int64_t i = 1; i <= 50; ++i) f.unit_slots(i) = i;
}

// The program date " 1-10-2007" and tag "(EXE)" of the heading texts from the identity record.
void set_heading_identity(Core& c, const IdentityRecord& identity, const FixedText<1>& status_letter) {
    REPORT_HEADING_TEXTS& h = c.REPORT_HEADING_TEXTS;
    h.program_date = Line().I(2, identity(3)).A("-").I(2, identity(2)).A("-").I(4, identity(1)).view();
    switch (identity(4)) {
        case 0: h.program_tag = "(DLL)"; break;
        case 1: h.program_tag = "(EXE)"; break;
        case 2: h.program_tag = "(PC) "; break;
        case 3: h.program_tag = "(NT) "; break;
        default: break;
    }
    h.status_letter = status_letter.view();
}

void empty_check_list(Core& c) {
    CHECK_COUNTERS counters;
    ADD_CHECK_MESSAGE(c, {.code = CHECK_LIST_CLEAR}, counters);
}

// The older road from the input to the calculation blocks, its steps installed first.
void legacy_input(Core& c, RunWords& w, const RunContext& context) {
    if (!c.LEGACY_WORK_ARRAYS.steps.deck_to_common) install_legacy_route(c);
    ContextRecord record;
    record.words = context;
    LEGACY_INPUT(c, w.run_status, w.second_import_word, w.restart_word, w.pass_counter, record, w.DTGM);
}

// Refuses the run kind with the general program check; the run ends with a fatal error.
void refuse_run_kind(Core& c, int64_t run_kind, int64_t& run_status) {
    c.MESSAGE_TABLES.integer_parameters(message_slot(MSG_RUN_KIND_NOT_AVAILABLE, 1)) = run_kind;
    RECORD_MESSAGE(c, MSG_RUN_KIND_NOT_AVAILABLE, 0, 1);
    run_status = 1;
}

// A number the host gave that is none (not a number, an infinity) has no meaning that a check or
// a default could give it: the case is refused, each such value named with its place (the first
// whole, the others as far as the message's text holds them).
void refuse_host_values_not_finite(Core& c, int64_t& run_status) {
    const std::vector<std::string>& values = c.platform.host_values_not_finite;
    if (values.empty()) return;
    std::string head = values.front(), tail;
    if (values.size() > 1) head += "; " + std::to_string(values.size() - 1) + " more: ";
    for (std::size_t i = 1; i < values.size(); ++i) tail += (i > 1 ? "; " : "") + values[i];
    record_message_with_text(c, MSG_HOST_VALUE_NOT_FINITE, 1, head, tail);
    run_status = 1;
}

// The end of a check run: its messages to the host, the all-blocks trace when the host asked
// for it, the close-down; no final status line.
void end_check_run(Core& c, RunWords& w, const IdentityRecord& identity, const RunContext& context) {
    if (c.platform.all_blocks_trace) c.QMONTR.JMNTRQ(1) = 1;
    SEND_RESULTS_TO_HOST(c, w.run_status, context);
    if (c.QMONTR.JMNTRQ(1) == 1) {
        const DeckArrays& d = c.deck_arrays;
        DTWOUT(c, d.DTOP, w.DTGM, d.DTPR, d.DTDS, d.DTPF, d.IDTOP, d.IDTGM, d.IDTPR, d.IDTDS, d.IDTPF, 2);
    }
    END_RUN(c, identity, w.run_status, context);
    PROPERTY_DATABANK_FILES(c, -1, 0, 0, 0);
    report_files_not_written(c);
}

// Stops the case set-up on a count it would divide by that is 0 (a deck can give one). The count
// is input data, so the host hears of it as of a failed input.
bool refuse_zero_count(Core& c, int64_t count, int64_t& run_status) {
    if (count > 0) return false;
    c.MESSAGE_TABLES.integer_parameters(message_slot(MSG_CASE_COUNT_ZERO, 1)) = count;
    RECORD_MESSAGE(c, MSG_CASE_COUNT_ZERO, 0, 1);
    run_status = 1;
    c.platform.monitor_line(KEY_INPUT_FAILED, TEXT_INPUT_FAILED);
    return true;
}

// A design-search candidate whose calculation failed after its tube-side pressure ran out
// (message 3507, stored or still counted) says only that this geometry is too tight for the
// tube-side flow: the search goes on with its next proposal. Any other failure ends the run.

// The ten inputs that every design-search candidate starts from.
struct CandidateInputs {
    double TTTSOU, PSTSOU, XGTSOU, XGTSIU, TTAROU, DINZIQ, DINZOQ, DHUNCQ, DHPNAQ, QDTSIQ;
};

CandidateInputs keep_candidate_inputs(const Core& c) {
    return {c.UTSOUT.TTTSOU, c.UTSOUT.PSTSOU, c.UTSOUT.XGTSOU, c.UTSINL.XGTSIU, c.UAROUT.TTAROU,
            c.QGUNIT.DINZIQ, c.QGUNIT.DINZOQ, c.QFANHW.DHUNCQ, c.QFANHW.DHPNAQ, c.QTHEAT.QDTSIQ};
}

void restore_candidate_inputs(Core& c, const CandidateInputs& k) {
    c.UTSOUT.TTTSOU = k.TTTSOU;
    c.UTSOUT.PSTSOU = k.PSTSOU;
    c.UTSOUT.XGTSOU = k.XGTSOU;
    c.UTSINL.XGTSIU = k.XGTSIU;
    c.UAROUT.TTAROU = k.TTAROU;
    c.QGUNIT.DINZIQ = k.DINZIQ;
    c.QGUNIT.DINZOQ = k.DINZOQ;
    c.QFANHW.DHUNCQ = k.DHUNCQ;
    c.QFANHW.DHPNAQ = k.DHPNAQ;
    c.QTHEAT.QDTSIQ = k.QDTSIQ;
}

// The case values kept at the case set-up.
struct CaseValues {
    double outlet_temperature = 0, input_duty = 0, inlet_quality = 0, outlet_quality = 0;
};

// The x-side flow of the unit from the required face velocity, at the dry-air density of the
// inlet. Returns false after a zero count stopped the run.
bool air_flow_from_face_velocity(Core& c, int64_t& run_status) {
    QGTUBE& t = c.QGTUBE;
    QGBUND& b = c.QGBUND;
    if (refuse_zero_count(c, t.NTUSPQ, run_status)) return false;
    double rho = 0, d1 = 0, d2 = 0, d3 = 0, d4 = 0, d5 = 0, d6 = 0, d7 = 0;
    HUMID_AIR_PROPERTIES(c, c.UARINL.GHARIU, c.UARINL.PSARIU, c.UARINL.TTARIU, rho, d1, d2, d3, d4, d5, d6, d7, 0);
    if (t.ZDTUSQ <= 1e-5) t.ZDTUSQ = (t.ZDTUEQ > 1e-5 ? t.ZDTUEQ : t.ZDTUTQ) / static_cast<double>(t.NTUSPQ);
    if (b.NTURMQ <= 0) {
        if (refuse_zero_count(c, b.NTURWQ, run_status)) return false;
        b.NTURMQ = b.NTUBNQ / b.NTURWQ;
    }
    const double half = (b.JTPBNQ == BUNDLE_SHIFTED_RIGHT || b.JTPBNQ == BUNDLE_SHIFTED_LEFT) ? 0.5 : 0.0;
    c.UPUNIT.GFARUU = c.QPBUND.VUXSRQ * rho * t.YDTUPQ * t.ZDTUSQ * (static_cast<double>(b.NTURMQ) + half) *
                      static_cast<double>(t.NTUSPQ * c.QGUNIT.NBYUNQ * c.QGUNIT.NBNBYQ);
    return true;
}

// The heat balance of the case in the order the input preparation chose, then the approach check.
void case_heat_balance(Core& c, CaseValues& cv, int64_t& run_status) {
    const int64_t hot = c.QTHEAT.TUBE_SIDE_HOT_CODE;
    double& Q = c.QTHEAT.QDTSIQ;
    double& total_flow = c.UTSINL.TUBE_SIDE_TOTAL_FLOW;
    const int64_t circuits = c.QGUNIT.NBYUNQ * c.QGUNIT.NBNBYQ * c.QGBUND.NRPBNQ;
    auto tube_side = [&] {
        double x1 = cv.inlet_quality, x2 = cv.outlet_quality, bubble = 0, dew = 0;
        run_status = TUBE_SIDE_BALANCE(c, hot, c.UTSINL.TTTSIU, x1, c.UTSOUT.TTTSOU, x2, bubble, dew, c.QCNTRL.JPHTSQ,
                                       c.UTSINL.PSTSIU, 0.0, total_flow, c.QCNTRL.JPHARQ, Q, run_status);
        c.UTSINL.XGTSIU = x1;
        c.UTSOUT.XGTSOU = x2;
        c.UTSINL.GFTSIU = flow_per_circuit(total_flow, circuits);
    };
    auto air_side = [&](int64_t mode) {
        run_status = AIR_SIDE_BALANCE(c, Q, c.QCNTRL.JPHARQ, hot, mode, c.UARINL.GHARIU, c.UPUNIT.GFARUU,
                                      c.UARINL.TTARIU, c.UAROUT.TTAROU, c.UARINL.PSARIU, run_status);
    };
    if (c.QCNTRL.BALANCE_START == 1) {
        air_side(2);
        if (run_status != 1) tube_side();
    } else {
        Q = cv.input_duty;
        tube_side();
        if (run_status != 1) air_side(1);
        c.DESIGN_CANDIDATE_TABLE.kept_duty = Q;
    }
    if (run_status == 1) return;
    const double Tt1 = c.UTSINL.TTTSIU, Tt2 = c.UTSOUT.TTTSOU, Ta1 = c.UARINL.TTARIU, Ta2 = c.UAROUT.TTAROU;
    const bool tube_hot = hot == 1;
    run_status = APPROACH_CHECK(c, hot, c.QCNTRL.JOPTNQ, c.QGUNIT.JFOTSQ, c.QCNTRL.JPHARQ,
                                c.QDESGN.MIN_APPROACH_TEMPERATURE, Q, c.UARINL.PSARIU, c.UARINL.GHARIU,
                                tube_hot ? Tt1 : Ta1, tube_hot ? Tt2 : Ta2, tube_hot ? Ta1 : Tt1,
                                tube_hot ? Ta2 : Tt2, run_status);
}

// A rating that takes the x-side flow as given (modes 0, 1, 3, 5 and 9; the others solve for it,
// or run the balance anyway) with no flow but both x-side temperatures: the input check let the
// flow out because the heat balance gives it, G = Q / |h2 - h1|, so the balance has to run.
// Mode 3 solves for the tube-side flow: there only a given duty can fix the x-side flow.
bool xside_flow_from_balance(const Core& c) {
    const int64_t mode = c.QCNTRL.JOPTNQ;
    const bool takes_flow = mode == 0 || mode == 1 || mode == 3 || mode == 5 || mode == 9;
    constexpr double NOT_GIVEN = 1e-5;  // the balance's own threshold
    return takes_flow && c.UPUNIT.GFARUU <= NOT_GIVEN && c.QPBUND.VUXSRQ <= NOT_GIVEN &&
           c.UARINL.TTARIU > NOT_GIVEN && c.UAROUT.TTAROU > NOT_GIVEN;
}

// Check code of the note that names an x-side flow the heat balance gave (its value, kg/s).
constexpr int64_t CHECK_XSIDE_FLOW_FROM_BALANCE = 108;

// The x-side flow that the heat balance gave in place of one not given: the rating ends at
// other outlets and another duty than a given flow would, so the note names the flow taken.
void note_xside_flow_from_balance(Core& c) {
    CHECK_COUNTERS own{};
    ADD_CHECK_MESSAGE(c, {.severity = CHECK_NOTE, .code = CHECK_XSIDE_FLOW_FROM_BALANCE, .record = 244, .field = 2,
                          .label_slot = item_label_index(244) + 1, .values = {c.UPUNIT.GFARUU},
                          .kinds = {IK_MASS_FLOW}},
                      own);
}

enum class CaseEnd { output, failed };

// A search or series that ends without a design to report fails: after a proposal that reached its
// calculation (one not accepted) with message 5017, before any with nothing more to say.
// The message names what the last proposal fell short of, with the line that sets each limit,
// so that the user learns which limit to widen.
std::string limits_not_met(Core& c) {
    struct Limit {
        int64_t bit;
        const char* what;
    };
    constexpr Limit LIMITS[] = {
        {CANDIDATE_SHORT_AREA, "area required plus excess (line 170 field 6)"},
        {CANDIDATE_SHORT_TUBE_DROP, "tube-side drop allowed (x-side line 270 field 2)"},
        {CANDIDATE_SHORT_XSIDE_DROP, "x-side drop allowed (x-side line 204 field 4)"},
        {CANDIDATE_SHORT_FAN_POWER, "fan power limit"},
        {CANDIDATE_SHORT_FACE_VELOCITY, "face velocity (x-side line 265 fields 3, 4)"},
        {CANDIDATE_SHORT_TUBE_VELOCITY, "tube-side velocity (x-side line 270 field 3)"}};
    const int64_t bits = design_candidate_shortfalls(c);
    std::string text;
    for (const Limit& l : LIMITS)
        if ((bits & l.bit) != 0) text += (text.empty() ? "" : ", ") + std::string(l.what);
    return text.empty() ? std::string() : "the last proposal missed: " + text;
}

CaseEnd search_without_design(Core& c, int64_t& run_status, bool tried) {
    if (tried) {
        const std::string missed = limits_not_met(c);
        if (missed.empty())
            RECORD_MESSAGE(c, MSG_DESIGN_SEARCH_ENDED_ON_REJECTED, 0, 1);
        else
            record_message_with_text(c, MSG_DESIGN_SEARCH_ENDED_ON_REJECTED, 1, missed, "");
    }
    run_status = 1;
    COUNT_MESSAGE(c, COUNT_FLUSH);
    c.platform.monitor_line(KEY_CALCULATION_FAILED, TEXT_CALCULATION_FAILED);
    return CaseEnd::failed;
}

CaseEnd execute_case(Core& c, int64_t& run_status, FArray<double, 6, 67>& DTGM) {
    QCNTRL& q = c.QCNTRL;
    DESIGN_CANDIDATE_TABLE& d = c.DESIGN_CANDIDATE_TABLE;
    d.best_series_step = 0;
    d.best_low_value = 1e20;
    d.best_high_value = -1e20;
    d.last_accepted_candidate = 0;
    d.search_state = 0;
    d.proposal_step = 1;
    d.candidate_counter = 1;
    d.shortfalls.fill(MISSING_INTEGER);
    d.design_candidate = 0;
    int64_t case_number = 1;

    // Case set-up.
    q.JCNVGQ = 1;
    int64_t series_steps = 0, step_index = 1;
    double step_width = 0;
    if (q.JOPTNQ == MODE_DESIGN_SEARCH_SERIES) {
        series_steps = c.QDESGN.SERIES_STEPS;
        if (refuse_zero_count(c, series_steps, run_status)) return CaseEnd::failed;
        if (series_steps > 1)
            step_width = (c.QDESGN.SERIES_HIGHEST_OUTLET - c.QDESGN.SERIES_LOWEST_OUTLET) /
                         static_cast<double>(series_steps - 1);
        c.UAROUT.TTAROU = c.QDESGN.SERIES_HIGHEST_OUTLET;
        d.current_outlet_temperature = c.UAROUT.TTAROU;
        c.UPUNIT.GFARUU = 0;
    }
    CaseValues cv;
    cv.outlet_temperature = c.UTSOUT.TTTSOU;
    d.kept_duty = c.QTHEAT.QDTSIQ;
    cv.input_duty = c.QTHEAT.QDTSIQ;
    cv.inlet_quality = c.UTSINL.XGTSIU;
    cv.outlet_quality = c.UTSOUT.XGTSOU;
    const bool design_search_run = is_design_search(q.JOPTNQ);

    // What the blocks hold when a series of searches ends without its final search: the last
    // proposal calculated in any step, and whether it went into the candidate table.
    bool any_tried = false;
    bool last_accepted = false;
    // A search that ends with its results reports its last calculation: the design is that
    // candidate's row when it was recorded.
    auto reported = [&] {
        if (design_search_run) d.design_candidate = last_accepted ? d.last_accepted_candidate : 0;
        return CaseEnd::output;
    };
    for (;;) {  // one pass per step of the case (one, or each series step and the rerun)
        c.UTSOUT.TTTSOU = cv.outlet_temperature;
        if (q.JOPTNQ != MODE_DESIGN_SEARCH && q.JOPTNQ != MODE_DESIGN_SEARCH_SERIES && c.QPBUND.VUXSRQ > 1e-5 && c.UPUNIT.GFARUU <= 1e-5) {
            if (!air_flow_from_face_velocity(c, run_status)) return CaseEnd::failed;
        }
        const bool flow_from_balance = xside_flow_from_balance(c);
        if (q.JOPTNQ == MODE_TUBE_SIDE_FLOW && flow_from_balance) {
            // The tube-side flow is the unknown: the given duty alone sets the x-side flow.
            c.QTHEAT.QDTSIQ = cv.input_duty;
            run_status = AIR_SIDE_BALANCE(c, c.QTHEAT.QDTSIQ, q.JPHARQ, c.QTHEAT.TUBE_SIDE_HOT_CODE, 1,
                                          c.UARINL.GHARIU, c.UPUNIT.GFARUU, c.UARINL.TTARIU, c.UAROUT.TTAROU,
                                          c.UARINL.PSARIU, run_status);
            if (run_status == 1) {
                COUNT_MESSAGE(c, COUNT_FLUSH);
                c.platform.monitor_line(KEY_BALANCE_FAILED, TEXT_BALANCE_FAILED);
                return CaseEnd::failed;
            }
        } else if (is_design_search(q.JOPTNQ) || q.JOPTNQ == MODE_CHECKING || flow_from_balance ||
                   (q.JOPTNQ <= MODE_STANDARD_SIMULATION && q.JOPTNQ != MODE_TUBE_SIDE_FLOW && IS_GIVEN(c.UTSINL.TUBE_SIDE_TOTAL_FLOW) == 0)) {
            if (refuse_zero_count(c, c.QGUNIT.NBYUNQ * c.QGUNIT.NBNBYQ * c.QGBUND.NRPBNQ, run_status))
                return CaseEnd::failed;
            case_heat_balance(c, cv, run_status);
            if (run_status == 1) {
                COUNT_MESSAGE(c, COUNT_FLUSH);
                c.platform.monitor_line(KEY_BALANCE_FAILED, TEXT_BALANCE_FAILED);
                return CaseEnd::failed;
            }
            d.current_outlet_temperature = c.UAROUT.TTAROU;
        }
        if (flow_from_balance) note_xside_flow_from_balance(c);
        const CandidateInputs kept = keep_candidate_inputs(c);
        c.MESSAGE_STORE.candidate_start = c.MESSAGE_STORE.count + 1;

        bool step_ended = false;  // the design search of a series step has ended
        bool skipped = false;  // a failed search candidate goes on without a count reset
        bool candidate_tried = false;  // a proposal of this search reached its calculation
        for (;;) {  // candidate loop
            if (!skipped) COUNT_MESSAGE(c, COUNT_RESET_CASE);
            skipped = false;
            if (design_search_run) {
                if (stop_word_set(c.STOP_FLAGS)) return CaseEnd::output;
                NEXT_DESIGN_CANDIDATE(c, d.proposal_step, DTGM, run_status);
                ++d.proposal_step;
                d.search_state = c.DESIGN_SEARCH_MEMORY.DESIGN_SEARCH_STATE;
                if ((d.search_state & 1) != 0) {
                    // A search that ends before any proposal reached its calculation (its start
                    // point already needs more bays than allowed, say), or on a proposal it did not
                    // accept, has no design to report: the run ends as failed.
                    if (q.JOPTNQ == MODE_DESIGN_SEARCH) {
                        if (candidate_tried && last_accepted) return reported();
                        return search_without_design(c, run_status, candidate_tried);
                    }
                    step_ended = true;
                    break;
                }
                restore_candidate_inputs(c, kept);
                q.JCNVGQ = 1;
                if (run_status == 1) {
                    c.platform.monitor_line(KEY_CALCULATION_FAILED, TEXT_CALCULATION_FAILED);
                    return CaseEnd::failed;
                }
                drop_candidate_entries(c);
                c.STEP_BALANCE_STATE.TUBE_PRESSURE_RAN_OUT = 0;
            }
            c.REPORT_PAGE_STATE.run_phase = RUN_PHASE_CALCULATION;
            candidate_tried = true;
            any_tried = true;
            run_status = CALCULATE_CASE(c, case_number, run_status);
            ++case_number;
            if (run_status == 1) {
                COUNT_MESSAGE(c, COUNT_FLUSH);
                c.platform.monitor_line(KEY_BALANCE_FAILED, TEXT_BALANCE_FAILED);
                return CaseEnd::failed;
            }
            c.CALCULATION_CONTROL_WORDS.FAN_CURVE_TRIAL_FLAG = 0;
            // The fan-curve switch with a fan type that has no curve to meet: the dispatcher
            // calculates the case, so that its results are not left from the set-up.
            if (c.QFANCH.JFACHQ == 1 && c.QGUNIT.JTPFAQ != 3) run_status = FAN_CURVE_OPERATING_POINT(c, run_status);
            else DISPATCH_CALCULATION_MODE(c, run_status);
            if (run_status == 1) {
                // The failed candidate is skipped: the next proposal follows, without a count
                // reset, so that its messages still count in the next candidate's.
                if (design_search_run && message_raised_for_candidate(c, MSG_TUBE_PRESSURE_TOO_LOW)) {
                    run_status = 2;
                    skipped = true;
                    last_accepted = false;
                    continue;
                }
                c.platform.monitor_line(KEY_CALCULATION_FAILED, TEXT_CALCULATION_FAILED);
                return CaseEnd::failed;
            }
            if (q.JOPTNQ != MODE_DESIGN) {
                // A search candidate is priced with the bay width of its proposal, the one its
                // results report; the installation set-up's width (with the side allowances) is
                // what the next proposal starts from, so it is put back.
                double& bay_width = c.UNIT_RESULT_WORDS.SEARCH_BAY_WIDTH;
                const double installed_bay_width = bay_width;
                if (design_search_run) bay_width = c.DESIGN_SEARCH_MEMORY.DESIGN_PROPOSAL.bay_width;
                ESTIMATE_UNIT_RESULTS(c, run_status);
                bay_width = installed_bay_width;
                last_accepted = RECORD_DESIGN_CANDIDATE(c);
                if (run_status == 1) {
                    c.platform.monitor_line(KEY_UNIT_RESULTS_FAILED, TEXT_CALCULATION_FAILED);
                    return CaseEnd::failed;
                }
            }
            if (!design_search_run) return CaseEnd::output;
            const int64_t second_stop = c.QDESGN.SECOND_STOP_COUNT;
            if (d.candidate_counter > largest_candidate_count(c) ||
                (second_stop > 0 && d.candidate_counter - 1 == second_stop))
                return reported();
        }
        if (!step_ended) return reported();

        // End of a step of the swept search.
        CHOOSE_BEST_SERIES_STEP(c);
        ++step_index;
        if (step_index > series_steps) {
            if (q.JOPTNQ != MODE_DESIGN_SEARCH_SERIES) return reported();
            if (!START_SERIES_RERUN(c)) {
                // Without its final search the series reports what its last calculation left:
                // a design only when that proposal was accepted. Steps that never reached a
                // calculation leave the marker, and a rejected proposal is no design either.
                if (any_tried && last_accepted) return reported();
                return search_without_design(c, run_status, any_tried);
            }
        } else {
            d.current_outlet_temperature -= step_width;
            c.UAROUT.TTAROU = d.current_outlet_temperature;
            c.UPUNIT.GFARUU = 0;
            c.QTHEAT.QDTSIQ = d.kept_duty;
            d.search_state = 0;
            d.proposal_step = 1;
        }
        c.DESIGN_SEARCH_MEMORY.DESIGN_SEARCH_STATE = 0;
    }
}

// The final status line of an import or an execution: a fatal error first, then a stop by the
// host, then (an execution only) convergence problems. An import computes nothing, so the
// convergence word that an earlier execution left says nothing about it.
std::string_view final_line(const Core& c, int64_t run_kind, int64_t run_status) {
    if (run_status == 1) return FINAL_FATAL;
    tell_stop_moment(c.platform, STOP_MOMENT_FINAL_LINE);
    if (run_stopped(c.STOP_FLAGS)) return FINAL_STOPPED;
    if (run_kind != RUN_KIND_IMPORT && c.QCNTRL.JCNVGQ == 2) return FINAL_CONVERGENCE;
    return FINAL_SUCCESS;
}

}  // namespace

bool EXECUTE_CASE(Core& c, int64_t& run_status, FArray<double, 6, 67>& DTGM) {
    return execute_case(c, run_status, DTGM) == CaseEnd::output;
}

int64_t RUN_ENGINE(Core& c, int64_t& output_level, const RunContext& context, std::string_view input_deck_path,
                   std::string_view engine_folder, std::string_view temp_folder, std::string_view temp_folder_again,
                   std::string_view stream_bank_path, std::string_view component_bank_path,
                   std::string_view temp_folder_copy, int64_t naming_mode, int64_t& out_word_1,
                   int64_t& out_word_2) {
    const int64_t run_kind = context(1);

    // Start of a call, every run kind.
    fill_shared_data_folder(c);
    double version = 0;
    FixedText<1> status_letter;
    FixedText<6> code_word;
    FixedText<60> title;
    IdentityRecord identity;
    SET_PROGRAM_IDENTITY(version, status_letter, code_word, title, identity);
    set_run_folders(c, input_deck_path, engine_folder, temp_folder, temp_folder_again, stream_bank_path,
                    component_bank_path, temp_folder_copy);
    c.QCNTRL.JFILEQ = naming_mode;
    if (identity(4) > 0) output_level = 2;
    c.QCNTRL.INOUTQ = output_level;
    c.QCNTRL.VERSNQ = version;
    set_heading_identity(c, identity, status_letter);

    c.STOP_FLAGS.decision = {};
    // The lines read count this call's deck only: a count left by an import says nothing of
    // what a host transferred since.
    c.deck_reader.lines_read = 0;
    RunWords w;
    w.DTGM.fill(MISSING_VALUE);
    out_word_1 = 0;
    out_word_2 = 0;
    empty_message_store(c);
    OPEN_RUN_FILES(c, context);
    PROPERTY_DATABANK_FILES(c, 1, 0, 0, 0);

    // Input phase. The host chooses the road (the exchange block unless it asks otherwise).
    const int64_t selector = c.platform.input_source_selector;
    start_databank_run(c, selector == INPUT_SOURCE_DECK_THEN_CHECK &&
                              (run_kind == RUN_KIND_CHECK || run_kind == RUN_KIND_CALCULATE));
    w.pass_counter = 1;
    c.REPORT_PAGE_STATE.run_phase = RUN_PHASE_INPUT;
    // An import vouches for the values it hands over only once its deck has been read and accepted.
    if (run_kind == RUN_KIND_IMPORT) KEEP_DECK_CHECKED_VALUES(c, false);
    if (run_kind == RUN_KIND_IMPORT && !import_deck_opened(c)) {
        w.run_status = 1;
        SEND_RESULTS_TO_HOST(c, w.run_status, context);
    } else if (run_kind == RUN_KIND_IMPORT && selector == INPUT_SOURCE_DECK_ONLY) {
        legacy_input(c, w, context);
        // What an earlier import on the default road kept describes another deck: a later case
        // check must not skip checks against it.
        KEEP_DECK_CHECKED_VALUES(c, false);
        SEND_RESULTS_TO_HOST(c, w.run_status, context);
    } else if (run_kind == RUN_KIND_IMPORT) {
        // The import's messages go to the host once, so that a failed import says why: the deck
        // reader's, and the findings of the property conversion in a check list of its own.
        empty_check_list(c);
        IMPORT_INPUT_DECK(c, w.run_status, w.second_import_word, w.restart_word);
        if (w.run_status == 2 && c.deck_reader.data_set_started) CHECK_OLDER_ROAD_OPTIONS(c, c.deck_arrays, w.run_status);
        KEEP_DECK_CHECKED_VALUES(c, w.run_status == 2 && c.deck_reader.data_set_started);
        SEND_RESULTS_TO_HOST(c, w.run_status, context);
    } else if (run_kind == RUN_KIND_CHECK || run_kind == RUN_KIND_CALCULATE) {
        if (selector == INPUT_SOURCE_EXCHANGE) {
            CHECK_INPUT_DATA(c, w.run_status);
            PREPARE_CALC_INPUT(c, w.DTGM);
        } else {
            // The older road fills the calculation blocks itself, with the deck's report
            // settings; the exchange-block check then adds its findings, and no preparation
            // overrides what the road set.
            legacy_input(c, w, context);
            // The check starts a fresh list and an accepted status: after a road that refused
            // its input it would drop the road's findings and report the input as accepted.
            if (selector == INPUT_SOURCE_DECK_THEN_CHECK && w.run_status != 1) CHECK_INPUT_DATA(c, w.run_status);
        }
        refuse_host_values_not_finite(c, w.run_status);
        // The counted input messages are recorded, and a failed check says so and sends its
        // messages, in a check run as in a calculation: the host learns why its input failed.
        if (w.second_import_word == 2) COUNT_MESSAGE(c, COUNT_FLUSH);
        if (w.run_status == 1) c.platform.monitor_line(KEY_INPUT_FAILED, TEXT_INPUT_FAILED);
        if (run_kind == RUN_KIND_CHECK) {
            end_check_run(c, w, identity, context);
            return -1;
        }
        const bool output = w.run_status == 2 && EXECUTE_CASE(c, w.run_status, w.DTGM);
        // The calculation has finished (or ended): a stop from here on no longer changes what it
        // produced, so the run's outcome is decided once, here, and every report reads it.
        tell_stop_moment(c.platform, STOP_MOMENT_DECISION);
        decide_stop(c.STOP_FLAGS);
        // Before the reports, which list the run's messages, and again after them, which may
        // end the run themselves.
        name_unexplained_stop(c, w.run_status);
        if (output) FINISH_CASE_OUTPUT(c, w.run_status, context, w.DTGM);
        name_unexplained_stop(c, w.run_status);
        // A run that failed before its output phase still says so in its message file, as the
        // output phase's banner would have.
        if (!output && w.run_status == 1) write_run_status_banner(c, w.run_status);
        // Whatever the output phase wrote before it failed, the brief output ends saying why.
        if (w.run_status == 1) write_failed_brief_output(c, {});
    } else {
        refuse_run_kind(c, run_kind, w.run_status);
    }

    // An import, a check, or a run that never reached its calculation: decided at its close-down.
    decide_stop(c.STOP_FLAGS);

    // Failure send, then the close-down.
    if (w.run_status != 2 && output_level > 0 && c.MESSAGE_STORE.host_sends == 0)
        SEND_RESULTS_TO_HOST(c, w.run_status, context);
    if (run_kind != RUN_KIND_IMPORT && context(4) == 0) COPY_PROPERTY_LOG(c, c.QDVICE.MWARNQ);
    PROPERTY_DATABANK_FILES(c, -1, 0, 0, 0);
    END_RUN(c, identity, w.run_status, context);
    report_files_not_written(c);
    c.platform.monitor_line(KEY_FINAL, final_line(c, run_kind, w.run_status));
    out_word_1 = 0;
    out_word_2 = 0;
    return -1;
}

}  // namespace wymo
