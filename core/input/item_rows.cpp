#include "core/input/item_rows.h"

#include <cmath>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/item_check.h"

namespace wymo {

CheckedItem check_item_row(Core& c, const ItemRow& row, double preset, CHECK_COUNTERS& counters, int64_t case_index) {
    int64_t klass = row.class_code;
    double value = preset;
    int64_t integer = IS_GIVEN(preset) && std::fabs(preset) <= 1.0e9 ? nearest_integer(preset) : 0;
    CHECK_ITEM_VALUE(c, row.table_code, row.record, row.field, case_index, 0, row.type_code, klass, value, integer,
                     row.limits[0], row.limits[1], row.limits[2], row.limits[3], counters);
    return {value, integer};
}

}  // namespace wymo
