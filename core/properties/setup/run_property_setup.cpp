#include "core/properties/setup/run_property_setup.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/package_setup_blocks.h"
#include "core/properties/setup/package_setup.h"
#include "core/properties/state/component_services.h"
#include "core/properties/state/stream_record.h"
#include "core/properties/state/stream_state.h"
#include "core/run/message_counting.h"
#include "core/run/message_store.h"
#include "data/item_labels.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr int64_t TUBE_SIDE = 1, X_SIDE = 2;
constexpr int64_t X_SIDE_OTHER_FLUID = 3;
constexpr int64_t PHASE_SEPARATION_IN_HEADERS = 3, NO_DISTRIBUTION = 2;
constexpr int64_t LIQUID_ONLY = 0, VAPOUR_ONLY = 1, TWO_PHASE = 2;
constexpr int64_t APPLICATION_LIQUID = 1, APPLICATION_VAPOUR = 2, APPLICATION_TWO_PHASE = 3;  // item 202.6

// Where the checked input keeps what this set-up reads and writes.
constexpr int64_t OPT_APPLICATION = 3, OPT_X_SIDE = 4, OPT_DISTRIBUTION = 6, OPT_TWO_LIQUID_MIXING = 19;  // CHK_OPTION_CODES
constexpr int64_t RANGE_UPPER = 4, RANGE_LOWER = 5;                                  // CHK_PROPERTY_RANGES
constexpr int64_t STREAM_PHASE_WORD = 6;                                             // CHK_STREAM_CODES
constexpr int64_t END_PRESSURE = 1, END_TEMPERATURE = 2, QUALITY = 4, INLET = 1, OUTLET = 2;  // CHK_STREAM_ENDS

// Whether a tube side that the qualities of line 202 declare one phase reaches the other phase
// of its own two-phase data: cooled from its inlet towards the x-side inlet, a vapour whose dew
// point lies above that temperature condenses; heated, a liquid whose bubble point lies below it
// boils. The points are the stream's at its inlet pressure.
bool leaves_declared_phase(Core& c, const CHECKED_INPUT& k, int64_t application) {
    const double P = k.CHK_STREAM_ENDS(END_PRESSURE, INLET, TUBE_SIDE);
    const double t_in = k.CHK_STREAM_ENDS(END_TEMPERATURE, INLET, TUBE_SIDE);
    const double t_x = k.CHK_STREAM_ENDS(END_TEMPERATURE, INLET, X_SIDE);
    if (!(P > 0.0) || !is_given(t_in) || !is_given(t_x)) return false;
    FArray<double, STREAM_RECORD_SLOTS> record{};
    record(SLOT_PRESSURE) = P;
    record(SLOT_TEMPERATURE) = t_in;
    // A state outside the boiling range answers 1 with both points filled.
    STREAM_PROPERTY_RECORD(c, TUBE_SIDE, RECORD_EXTENDED, FLASH_GIVEN_T_VAPOUR, "", DEPTH_FULL, record.flat());
    const double dew = record(SLOT_DEW_TEMPERATURE), bubble = record(SLOT_BUBBLE_TEMPERATURE);
    if (application == APPLICATION_VAPOUR) return t_x < t_in && dew > 1.0 && t_x < dew;
    return t_x > t_in && bubble > 1.0 && t_x > bubble;
}

// A given tube-side quality (line 202 field 3 at the inlet, field 4 at the outlet) that a stream
// of one phase cannot have: the stream is rated in its phase, and the finding says which given
// quality gave way, and to what.
void name_overruled_qualities(Core& c, int64_t phase, CHECK_COUNTERS& counters) {
    constexpr int64_t RECORD = 202;
    constexpr double TOLERANCE = 1.0e-6;
    const double used = phase == LIQUID_ONLY ? 0.0 : 1.0;
    for (const int64_t end : {INLET, OUTLET}) {
        const double given = c.CHECKED_INPUT.CHK_STREAM_ENDS(QUALITY, end, TUBE_SIDE);
        if (IS_GIVEN(given) == 0 || std::fabs(given - used) <= TOLERANCE) continue;
        const int64_t field = end == INLET ? 3 : 4;
        ADD_CHECK_MESSAGE(c, {.severity = CHECK_WARNING, .code = CHECK_QUALITY_OVERRULED, .record = RECORD,
                              .field = field, .label_slot = item_label_index(RECORD) + field - 1,
                              .values = {given, used}},
                          counters);
    }
}

}  // namespace

void SETUP_RUN_PROPERTIES(Core& c, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    const int64_t x_side = k.CHK_OPTION_CODES(OPT_X_SIDE);

    // The run's set-up kind: no report unit, no closing line; messages go to the check list.
    PACKAGE_SETUP_REQUEST request{};
    request(4) = 3;
    request(5) = 1;
    request(6) = x_side == X_SIDE_OTHER_FLUID ? 2 : 1;
    request(13) = 20;  // dyne/cm, for liquids given without a surface tension
    request(16) = 1;
    request(17) = 1;
    request(18) = k.CHK_OPTION_CODES(OPT_TWO_LIQUID_MIXING);

    // The compositions come from the property input, so the rows stay empty.
    const FArray<int64_t, 2> basis{1, 1};
    const FArray<double, PACKAGE_COMPONENTS, 2> compositions{};
    FArray<double, PACKAGE_STREAMS> pressures{};
    pressures(TUBE_SIDE) = k.CHK_STREAM_ENDS(1, 1, TUBE_SIDE);
    pressures(X_SIDE) = k.CHK_STREAM_ENDS(1, 1, X_SIDE);
    const double lower = std::min(k.CHK_PROPERTY_RANGES(RANGE_LOWER, TUBE_SIDE), k.CHK_PROPERTY_RANGES(RANGE_LOWER, X_SIDE));
    const double upper = std::max(k.CHK_PROPERTY_RANGES(RANGE_UPPER, TUBE_SIDE), k.CHK_PROPERTY_RANGES(RANGE_UPPER, X_SIDE));

    // The package starts its status from zero; the input check's counts are carried over it.
    const int64_t errors_before = counters.errors, warnings_before = counters.warnings;
    SETUP_STREAM_PROPERTIES(c, request, PACKAGE_COMPONENTS, 2, basis.flat(), compositions.flat(), pressures, lower,
                            upper, "WYMO6", counters);
    counters.errors += errors_before;
    counters.warnings += warnings_before;

    FArray<int64_t, 2> phase{};
    FArray<double, 2> unused{};
    STREAM_COMPOSITION_QUANTITY(c, QUANTITY_PHASE_INDICATOR, 2, 1, phase.flat(), unused.flat());
    for (int64_t side = TUBE_SIDE; side <= X_SIDE; ++side) k.CHK_STREAM_CODES(STREAM_PHASE_WORD, side) = phase(side) + 1;

    // Data of one phase only overrule the tube-side application, as the option check's table
    // flags do for tables given in the input. Data the package generates (from the databank,
    // for components whose lines 402 field 3 give their phase) have no table for that check to
    // see, and the package has just settled their phase (P51): the qualities then follow that
    // phase, as they do on the older deck road, not a phase change the data cannot make.
    const STREAM_SET_INDEX& sets = c.STREAM_SET_INDEX;
    const int64_t first_set = sets.STREAM_FIRST_SET(TUBE_SIDE);
    int64_t& application = k.CHK_OPTION_CODES(OPT_APPLICATION);
    const bool generated = first_set >= 1 && first_set <= PACKAGE_DATA_SETS &&
                           c.STREAM_COMPONENT_DEFINITIONS.SET_DATA_SOURCE(first_set) > 2;
    if (generated && (phase(TUBE_SIDE) == LIQUID_ONLY || phase(TUBE_SIDE) == VAPOUR_ONLY)) {
        // The user hears of it as from the option check, which warned already of one phase.
        if (application != APPLICATION_LIQUID && application != APPLICATION_VAPOUR)
            ADD_CHECK_MESSAGE(c, {.severity = CHECK_WARNING, .code = CHECK_SINGLE_PHASE_APPLICATION}, counters);
        application = phase(TUBE_SIDE) + 1;
        name_overruled_qualities(c, phase(TUBE_SIDE), counters);
    }

    // Generated two-phase data and qualities that declare one phase the stream leaves on its way
    // to the x-side's temperature (a vapour that condenses): the stream is rated as it is, over
    // its phase change, as the older deck road rates it, not as a liquid on a gas's film.
    if (generated && phase(TUBE_SIDE) == TWO_PHASE &&
        (application == APPLICATION_LIQUID || application == APPLICATION_VAPOUR) &&
        leaves_declared_phase(c, k, application))
        application = APPLICATION_TWO_PHASE;

    if (phase(TUBE_SIDE) != TWO_PHASE && k.CHK_OPTION_CODES(OPT_DISTRIBUTION) == PHASE_SEPARATION_IN_HEADERS) {
        counters.warnings += 1;
        k.CHK_OPTION_CODES(OPT_DISTRIBUTION) = NO_DISTRIBUTION;
        COUNT_MESSAGE(c, MSG_NO_PHASE_SEPARATION);
    }
    if (phase(X_SIDE) == LIQUID_ONLY) {
        counters.errors += 1;
        RECORD_MESSAGE(c, MSG_LIQUID_X_SIDE, 0, 1);
    }
    // Every checked x-side option is 1, 2 or 3, so the set-up ends here: the air of options 1
    // and 2 takes its properties from the air correlations and needs no data set.
}

}  // namespace wymo
