#include "core/input/material_value_notes.h"

#include "core/base/missing.h"
#include "core/checks/check_message_list.h"
#include "core/checks/item_check.h"
#include "core/checks/item_check_calls.h"
#include "core/core.h"
#include "core/exchange/exchange_blocks.h"
#include "core/materials/material_property.h"
#include "core/run/platform_blocks.h"
#include "data/item_labels.h"

namespace wymo {

namespace {

constexpr ItemLimits ANY_VALUE{-1.0e20, -1.0e20, 1.0e20, 1.0e20};
constexpr ItemLimits TEMPERATURE_READ{0.0, 0.0, 10000.0, 10000.0};  // K
constexpr int64_t NOTE = 3;

// A value read silently: it reaches the answer only when it lies within the limits; nothing is
// counted, entered or written back.
double read_silently(Core& c, int64_t table_code, int64_t record, int64_t field, int64_t case_index,
                     int64_t unit_kind, ItemLimits limits) {
    CHECK_COUNTERS own{};
    double value = MISSING_VALUE;
    check_real_item(c, table_code, record, field, case_index, unit_kind, CLASS_SILENT, value, limits, own);
    return value;
}

}  // namespace

double material_note_conductivity_temperature(Core& c) {
    const double tube_in = read_silently(c, EXCH_CODE_PROCESS, 204, 1, 0, IK_TEMPERATURE, TEMPERATURE_READ);
    const double x_in = read_silently(c, EXCH_CODE_PROCESS, 251, 1, 0, IK_TEMPERATURE, TEMPERATURE_READ);
    if (!is_given(tube_in) || !is_given(x_in)) return MATERIAL_DENSITY_TEMPERATURE;
    return (tube_in + x_in) / 2.0;
}

void NOTE_MATERIAL_VALUE_NOT_USED(Core& c, int64_t table_code, int64_t record, int64_t field, int64_t case_index,
                                  int64_t unit_kind, int64_t material) {
    // The older deck road fills the calculation blocks itself and takes the given value whatever
    // the material: the note would say the opposite of what that run does.
    if (c.platform.input_source_selector != INPUT_SOURCE_EXCHANGE) return;
    const double given = read_silently(c, table_code, record, field, case_index, unit_kind, ANY_VALUE);
    if (!is_given(given)) return;
    const bool conductivity = unit_kind == IK_THERMAL_CONDUCTIVITY;
    const double T = conductivity ? material_note_conductivity_temperature(c) : MATERIAL_DENSITY_TEMPERATURE;
    double own = 0.0;
    MATERIAL_PROPERTY(c, conductivity ? MATERIAL_CONDUCTIVITY : MATERIAL_DENSITY, MATERIAL_UNITS_PURE_SI, material, T,
                      own);
    if (!(own > 0.0)) own = 0.0;
    CHECK_COUNTERS counted{};
    ADD_CHECK_MESSAGE(c, {.severity = NOTE, .code = MATERIAL_VALUE_NOT_USED, .record = record, .field = field,
                          .case_index = case_index, .label_slot = item_label_index(record) + field - 1,
                          .values = {given, own, conductivity && own > 0.0 ? T : 0.0, 0.0},
                          .kinds = {unit_kind, unit_kind, conductivity ? IK_TEMPERATURE : 0, 0}},
                      counted);
}

}  // namespace wymo
