#include "core/input/item_rows.h"

#include <array>
#include <cmath>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/checks/item_check.h"
#include "core/exchange/exchange_block.h"
#include "data/item_labels.h"

namespace wymo {

CheckedItem check_item_row(Core& c, const ItemRow& row, double preset, CHECK_COUNTERS& counters, int64_t case_index) {
    int64_t klass = row.class_code;
    double value = preset;
    int64_t integer = IS_GIVEN(preset) && std::fabs(preset) <= 1.0e9 ? nearest_integer(preset) : 0;
    CHECK_ITEM_VALUE(c, row.table_code, row.record, row.field, case_index, 0, row.type_code, klass, value, integer,
                     row.limits[0], row.limits[1], row.limits[2], row.limits[3], counters);
    return {value, integer};
}

// A material code: an allowed whole number. One that is not whole names no material, though it
// rounds to one (2.5 is not material 3), and is refused as the older road refuses it.
void check_material_code(Core& c, int64_t table_code, int64_t record, int64_t field, int64_t case_index, int64_t& code,
                         ItemLimits limits, CHECK_COUNTERS& counters) {
    // The value as given, read before the check writes its integer back.
    int64_t i1 = 0, i2 = 0, i3 = 0;
    EXCHANGE_ROW_INDEX(1, table_code, record, field, case_index, i1, i2, i3);
    const double given = GET_ITEM_VALUE(c, table_code, i1, i2, i3);
    check_integer_item(c, table_code, record, field, case_index, INTEGER_RANGE, CLASS_DEFAULT_3, code, limits, counters);
    if (counters.last_result != 0 || !is_given(given) || !std::isfinite(given) || given == std::trunc(given)) return;
    // The entry carries the codes allowed, as the check's own refusal of a code out of range does.
    const std::array<double, 3> allowed = encode_allowed_integers(
        INTEGER_RANGE, {limits.absolute_min, limits.normal_min, limits.normal_max, limits.absolute_max});
    ADD_CHECK_MESSAGE(c, {.severity = CHECK_ERROR, .code = CHECK_NOT_ALLOWED, .record = record, .field = field,
                          .case_index = case_index, .label_slot = item_label_index(record) + field - 1,
                          .values = {given, allowed[0], allowed[1], allowed[2]},
                          .kinds = {INTEGER_RANGE, INTEGER_RANGE, INTEGER_RANGE}},
                      counters);
}

}  // namespace wymo
