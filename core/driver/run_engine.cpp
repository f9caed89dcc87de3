#include "core/driver/run_engine.h"

#include "core/base/fixed_text.h"
#include "core/base/line_format.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/driver/all_blocks_trace.h"
#include "core/driver/send_results.h"
#include "core/input/deck_import.h"
#include "core/input/input_check.h"
#include "core/input/input_preparation.h"
#include "core/pages/page_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/file_paths.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core/run/message_store.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"

namespace wymo {

namespace {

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

// Refuses the run kind with the general program check; the run ends with a fatal error.
void refuse_run_kind(Core& c, int64_t run_kind, int64_t& run_status) {
    c.MESSAGE_TABLES.integer_parameters(message_slot(RUN_KIND_NOT_AVAILABLE, 1)) = run_kind;
    RECORD_MESSAGE(c, RUN_KIND_NOT_AVAILABLE, 0, 1);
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
}

// The final status line of an import or an execution: a fatal error first, then a stop by the
// host, then (an execution only) convergence problems. An import computes nothing, so the
// convergence word that an earlier execution left says nothing about it.
std::string_view final_line(const Core& c, int64_t run_kind, int64_t run_status) {
    if (run_status == 1) return FINAL_FATAL;
    if (stop_word_set(c.STOP_FLAGS)) return FINAL_STOPPED;
    if (run_kind != RUN_KIND_IMPORT && c.QCNTRL.JCNVGQ == 2) return FINAL_CONVERGENCE;
    return FINAL_SUCCESS;
}

}  // namespace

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

    RunWords w;
    w.DTGM.fill(MISSING_VALUE);
    out_word_1 = 0;
    out_word_2 = 0;
    empty_message_store(c);
    OPEN_RUN_FILES(c, context);
    PROPERTY_DATABANK_FILES(c, 1, 0, 0, 0);

    // Input phase.
    w.pass_counter = 1;
    c.REPORT_PAGE_STATE.run_phase = RUN_PHASE_INPUT;
    if (run_kind == RUN_KIND_IMPORT) {
        // The import's messages go to the host once, so that a failed import says why: the deck
        // reader's, and the findings of the property conversion in a check list of its own.
        empty_check_list(c);
        IMPORT_INPUT_DECK(c, w.run_status, w.second_import_word, w.restart_word);
        SEND_RESULTS_TO_HOST(c, w.run_status, context);
    } else if (run_kind == RUN_KIND_CHECK || run_kind == RUN_KIND_CALCULATE) {
        CHECK_INPUT_DATA(c, w.run_status);
        PREPARE_CALC_INPUT(c, w.DTGM);
        // The counted input messages are recorded, and a failed check says so and sends its
        // messages, in a check run as in a calculation: the host learns why its input failed.
        if (w.second_import_word == 2) COUNT_MESSAGE(c, COUNT_FLUSH);
        if (w.run_status == 1) c.platform.monitor_line(KEY_INPUT_FAILED, TEXT_INPUT_FAILED);
        if (run_kind == RUN_KIND_CHECK) {
            end_check_run(c, w, identity, context);
            return -1;
        }
        // The calculation needs the thermal model, which this build does not hold.
        if (w.run_status == 2) refuse_run_kind(c, run_kind, w.run_status);
    } else {
        refuse_run_kind(c, run_kind, w.run_status);
    }

    // Failure send, then the close-down.
    if (w.run_status != 2 && output_level > 0 && c.MESSAGE_STORE.host_sends == 0)
        SEND_RESULTS_TO_HOST(c, w.run_status, context);
    if (run_kind != RUN_KIND_IMPORT && context(4) == 0) COPY_PROPERTY_LOG(c, c.QDVICE.MWARNQ);
    PROPERTY_DATABANK_FILES(c, -1, 0, 0, 0);
    END_RUN(c, identity, w.run_status, context);
    c.platform.monitor_line(KEY_FINAL, final_line(c, run_kind, w.run_status));
    out_word_1 = 0;
    out_word_2 = 0;
    return -1;
}

}  // namespace wymo
