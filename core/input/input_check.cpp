#include "core/input/input_check.h"

#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/core.h"
#include "core/input/checked_input.h"
#include "core/input/design_limit_checks.h"
#include "core/input/enhancement_checks.h"
#include "core/input/fan_structure_checks.h"
#include "core/input/fouling_checks.h"
#include "core/input/option_checks.h"
#include "core/input/option_default_checks.h"
#include "core/input/process_checks.h"
#include "core/input/property_source_checks.h"
#include "core/input/tube_fin_checks.h"
#include "core/input/unit_layout_checks.h"
#include "core/properties/setup/run_property_setup.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core/run/step_geometry_blocks.h"

namespace wymo {

namespace {

constexpr int64_t INPUT_ACCEPTED = 2;
constexpr int64_t INPUT_FATAL = 1;

// The step geometry work area of the previous run must not reach this one's correlations.
void RESET_CHECK_TABLES(Core& c) {
    STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    g.real_vector_1.fill(MISSING_VALUE);
    g.real_vector_2.fill(MISSING_VALUE);
    g.real_vector_3.fill(MISSING_VALUE);
    g.real_vector_4.fill(MISSING_VALUE);
    g.real_vector_5.fill(MISSING_VALUE);
    g.real_vector_6.fill(MISSING_VALUE);
    g.integer_vector_1.fill(0);
    g.integer_vector_2.fill(0);
    g.integer_vector_3.fill(0);
    g.integer_vector_4.fill(0);
    g.integer_vector_5.fill(0);
    g.integer_vector_6.fill(0);
}

}  // namespace

void CHECK_INPUT_ITEMS(Core& c) {
    RESET_CHECKED_INPUT(c);
    RESET_CHECK_TABLES(c);

    // Keeping no entry empties the whole list and zeroes its counters and the record with it.
    CHECK_COUNTERS& counters = c.CHECK_COUNTERS;
    ADD_CHECK_MESSAGE(c, {.code = CHECK_LIST_CLEAR, .field = CHECK_LIST_CAPACITY}, counters);
    COUNT_MESSAGE(c, COUNT_RESET_ALL);
    // The item labels are constant tables (data/item_labels.h): there is nothing to build.

    // Every section runs whatever the earlier ones found, so that one run reports every fault;
    // each reads what the sections before it left in CHECKED_INPUT.
    CHECK_CALC_OPTIONS(c, counters);
    CHECK_TUBE_FIN_ITEMS(c, counters);
    CHECK_UNIT_LAYOUT_ITEMS(c, counters);
    CHECK_FAN_PLENUM_ITEMS(c, counters);
    CHECK_STRUCTURE_ITEMS(c, counters);
    CHECK_PROCESS_ITEMS(c, counters);
    CHECK_OPTION_DEFAULTS(c, counters);
    CHECK_ENHANCEMENT_ITEMS(c, counters);
    CHECK_PROPERTY_SOURCE_ITEMS(c, counters);
    CHECK_FOULING_ITEMS(c, counters);
    CHECK_DESIGN_LIMITS(c, counters);
}

void CHECK_INPUT_DATA(Core& c, int64_t& status) {
    status = INPUT_ACCEPTED;
    CHECK_INPUT_ITEMS(c);
    CHECK_COUNTERS& counters = c.CHECK_COUNTERS;

    // The property package needs input that passed every section; its own errors count here
    // too and fail the check like any other.
    if (counters.errors == 0) SETUP_RUN_PROPERTIES(c, counters);

    if (counters.errors > 0) status = INPUT_FATAL;
}

}  // namespace wymo
