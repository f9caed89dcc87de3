#include "core/checks/item_check_calls.h"

#include "core/checks/check_blocks.h"
#include "core/checks/item_check.h"

namespace wymo {

void check_real_item(Core& c, int64_t table_code, int64_t record, int64_t field, int64_t case_index,
                     int64_t unit_kind, int64_t klass, double& value, ItemLimits limits, CHECK_COUNTERS& counters) {
    int64_t unused_integer = 0;
    CHECK_ITEM_VALUE(c, table_code, record, field, case_index, 0, unit_kind, klass, value, unused_integer,
                     limits.absolute_min, limits.normal_min, limits.normal_max, limits.absolute_max, counters);
}

void check_integer_item(Core& c, int64_t table_code, int64_t record, int64_t field, int64_t case_index,
                        int64_t type_code, int64_t klass, int64_t& value, ItemLimits limits,
                        CHECK_COUNTERS& counters) {
    double real_value = static_cast<double>(value);
    CHECK_ITEM_VALUE(c, table_code, record, field, case_index, 0, type_code, klass, real_value, value,
                     limits.absolute_min, limits.normal_min, limits.normal_max, limits.absolute_max, counters);
}

}  // namespace wymo
