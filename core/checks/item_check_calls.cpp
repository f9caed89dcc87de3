/*
 * Routes a section check's items through CHECK_ITEM_VALUE, supplying whichever of the real and
 * integer variables the caller does not want. The other two functions stay outside that path: one
 * reads a cell and its status without changing them, the other tests a number handed in directly
 * and touches no table.
 */
#include "core/checks/item_check_calls.h"

#include <algorithm>
#include <cmath>

#include "core/checks/check_blocks.h"
#include "core/checks/item_check.h"
#include "core/exchange/exchange_block.h"
#include "core/base/missing.h"
#include "data/item_labels.h"

namespace wymo {

void check_real_item(Core& c, int64_t table_code, int64_t record, int64_t field, int64_t case_index,
                     int64_t unit_kind, int64_t klass, double& value, ItemLimits limits, CHECK_COUNTERS& counters) {
    // Receives the rounded value and is dropped. A rejected item leaves `value` at the caller's
    // default, so only the counters tell it from an accepted one.
    int64_t unused_integer = 0;
    CHECK_ITEM_VALUE(c, table_code, record, field, case_index, 0, unit_kind, klass, value, unused_integer,
                     limits.absolute_min, limits.normal_min, limits.normal_max, limits.absolute_max, counters);
}

double given_item_value(Core& c, int64_t table_code, int64_t record, int64_t field, int64_t case_index,
                        int64_t type_code) {
    int64_t i1 = 0, i2 = 0, i3 = 0;
    EXCHANGE_ROW_INDEX(1, table_code, record, field, case_index, i1, i2, i3);
    const double value = GET_ITEM_VALUE(c, table_code, i1, i2, i3);
    const int64_t status = GET_ITEM_STATUS(c, table_code, i1, i2, i3);
    // Keep in step with the `missing` test of CHECK_ITEM_VALUE; a class with +1000 is not known
    // here.
    const bool none = IS_GIVEN(value) == 0 || status == 2 || status == 3 ||
                      (type_code < 0 && std::fabs(value) < MISSING_VALUE);
    return none ? MISSING_VALUE : value;
}

void check_integer_item(Core& c, int64_t table_code, int64_t record, int64_t field, int64_t case_index,
                        int64_t type_code, int64_t klass, int64_t& value, ItemLimits limits,
                        CHECK_COUNTERS& counters) {
    // Default rule 2 writes the real variable into the table, so it must start from the same
    // default.
    double real_value = static_cast<double>(value);
    CHECK_ITEM_VALUE(c, table_code, record, field, case_index, 0, type_code, klass, real_value, value,
                     limits.absolute_min, limits.normal_min, limits.normal_max, limits.absolute_max, counters);
}

bool check_derived_value(Core& c, int64_t record, int64_t field, int64_t case_index, int64_t unit_kind, double value,
                         ItemLimits limits, CHECK_COUNTERS& counters) {
    // Normal limits only scale the tolerance: 0.005 and 0.2 give 2.05e-7.
    double t = 1.0e-6 * (std::fabs(limits.normal_min) + std::fabs(limits.normal_max));
    const double m = std::min(std::fabs(limits.absolute_min), std::fabs(limits.absolute_max));
    // The cap keeps a small limit meaningful: with a minimum of 1e-6, zero still fails. A limit
    // near zero sets no cap, which would otherwise remove the tolerance.
    if (m > 1.0e-10) t = std::min(t, 0.5 * m);
    // Written as a test for inside, so NaN fails it and is reported.
    if (value >= limits.absolute_min - t && value <= limits.absolute_max + t) return true;
    ADD_CHECK_MESSAGE(c, {.severity = CHECK_ERROR, .code = CHECK_OUTSIDE_ABSOLUTE, .record = record, .field = field,
                          .case_index = case_index, .label_slot = item_label_index(record) + field - 1,
                          .values = {value, limits.absolute_min, limits.absolute_max},
                          .kinds = {unit_kind, unit_kind, unit_kind}},
                      counters);
    return false;
}

}  // namespace wymo
