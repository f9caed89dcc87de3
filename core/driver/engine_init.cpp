#include "core/driver/engine_init.h"

#include <algorithm>
#include <string>

#include "core/base/units.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/driver/run_engine.h"
#include "core/exchange/exchange_block.h"
#include "core/heat_transfer/insert_data.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/reports/message_summary.h"
#include "core/run/blocks_q.h"
#include "core/properties/records/property_records.h"
#include "core/results/result_blocks.h"
#include "core/run/case_services_blocks.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"
#include "core/run/run_files.h"
#include "core/run/unit_factors.h"
#include "data/message_names.h"

namespace wymo {

namespace {

void reset_exchange(Core& c) {
    RESET_EXCHANGE_BLOCK(c);
    register_stop_word(c);
}

void register_and_set_up(Core& c) {
    c.core_area_pointers.property_input = &c.PROPERTY_EXCHANGE_CONTROL;
    c.core_area_pointers.stream_property_records = c.STREAM_PROPERTY_RECORDS.data();
    c.core_area_pointers.stream_compositions = &c.STREAM_COMPOSITION_RESULTS;
    SET_UNIT_FACTORS(c);
    INSTALL_CASE_SERVICES(c);
}

}  // namespace

int64_t ENGINE_INIT(Core& c) {
    RESET_PROPERTY_INPUT_STORES(c);
    register_and_set_up(c);
    return -1;
}

void INSTALL_CASE_SERVICES(Core& c) { c.case_services.check_pass_inserts = CHECK_PASS_INSERTS; }

int64_t ENGINE_RESET(Core& c) {
    reset_exchange(c);
    ENGINE_INIT(c);
    return -1;
}

int64_t engine_reset_of_new_core(Core& c) {
    reset_exchange(c);
    reset_property_input_words(c, PROPERTY_LINE_FORMAT_FREE);
    register_and_set_up(c);
    return -1;
}

void start_case_afresh(Core& c) { renew_case_state(c); }

DeckReportWords deck_report_words(const Core& c) {
    DeckReportWords w;
    w.output_form = c.deck_reader.output_form;
    const auto& sets = c.QCNTRL.JUNIT;
    w.unit_sets.assign(sets.data(), sets.data() + sets.size());
    return w;
}

void put_back_deck_report_words(Core& c, const DeckReportWords& words) {
    c.deck_reader.output_form = words.output_form;
    auto& sets = c.QCNTRL.JUNIT;
    if (words.unit_sets.size() == static_cast<std::size_t>(sets.size()))
        std::copy(words.unit_sets.begin(), words.unit_sets.end(), sets.data());
}

STOP_FLAGS* register_stop_word(Core& c) {
    c.core_area_pointers.stop_flags = &c.STOP_FLAGS;
    return c.core_area_pointers.stop_flags;
}

int64_t CLOSE_AFTER_EXCEPTION(Core& c, int64_t /*naming_mode*/) {
    IdentityRecord identity{};
    identity(4) = 0;
    RunContext context{};
    context(1) = 1;
    const int64_t run_status = 1;
    END_RUN(c, identity, run_status, context);
    PROPERTY_DATABANK_FILES(c, -1, 0, 0, 0);
    return 0;
}

int64_t CLOSE_AFTER_FAILURE(Core& c, std::string_view what, bool final_line) {
    // The banners go through the run's own close-down as a failed run's do; a failure of the
    // file service itself may strike again there, and then the plain close-down follows.
    // The message file and the brief output end saying that the run failed and why, after
    // whatever the run had written there as a success before the failure.
    const std::string failure = "ERROR " + std::to_string(MSG_ENGINE_FAILURE) + " " + std::string(what);
    try {
        if (c.units.is_open(c.QDVICE.MWARNQ)) write_run_status_banner(c, 1);
        write_failed_brief_output(c, failure);
    } catch (...) {
    }
    try {
        IdentityRecord identity{};
        identity(4) = 1;
        RunContext context{};
        context(1) = 1;
        END_RUN(c, identity, 1, context);
    } catch (...) {
    }
    try {
        CLOSE_AFTER_EXCEPTION(c, 3);
    } catch (...) {
    }
    c.platform.monitor_coded_message(MSG_ENGINE_FAILURE, ENGINE_FAILURE_ENTRY_TYPE, what);
    c.platform.monitor_line(KEY_CALCULATION_FAILED, TEXT_CALCULATION_FAILED);
    report_files_not_written(c);
    if (final_line) c.platform.monitor_line(KEY_FINAL, FINAL_FATAL);
    return 0;
}

}  // namespace wymo
