#include "core/results/result_callback.h"

#include "core/core.h"
#include "core/results/final_results.h"
#include "core/results/point_result_blocks.h"
#include "core/results/result_blocks.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/capacities.h"
#include "core/run/design_candidate_blocks.h"
#include "core/run/design_candidates.h"
#include "core/run/message_blocks.h"

namespace wymo {

ResultCallbackArgs gather_result_areas(Core& c) {
    ResultCallbackArgs args;
    auto& area = args.area;
    namespace arg = result_argument;

    for (int64_t i = 0; i < 10; ++i)
        area[arg::FINAL_ARRAYS + i] = final_result_array(c.FINAL_RESULT_ARRAYS, FINAL_ARRAYS_HANDED_OVER[i]).data();
    area[arg::INLET_ENTHALPY] = &c.UTSINL.SHTSIU;
    area[arg::OUTLET_ENTHALPY] = &c.UTSOUT.SHTSOU;
    for (int64_t i = 0; i < 19; ++i)
        area[arg::CANDIDATE_COLUMNS + i] = candidate_column(c.DESIGN_CANDIDATE_TABLE, CANDIDATE_COLUMNS_HANDED_OVER[i]);
    for (int64_t k = 1; k <= 4; ++k)
        area[arg::PASS_PRESSURE_DROPS + k - 1] = &c.PASS_PRESSURE_DROP_ARRAYS.WDPASS(1, k);
    for (int64_t k = 1; k <= 3; ++k) area[arg::TUBE_WALL + k - 1] = &c.TUBE_WALL_TEMPERATURE_TABLE.numbers(1, k);
    for (int64_t k = 4; k <= 14; ++k) area[arg::TUBE_WALL + k - 1] = &c.TUBE_WALL_TEMPERATURE_TABLE.temperatures(1, k);
    int64_t n = arg::POINT_TABLES;
    for (const PointTableInfo& t : POINT_TABLES)
        if (t.to_host) area[n++] = point_reals(c.POINT_RESULT_TABLES, t);
    area[arg::MATERIAL_NAMES] = c.MATERIAL_NAME_TEXTS.WDMATL(1).c;
    args.material_name_length = MATERIAL_NAME_LENGTH;
    for (int64_t k = 1; k <= PROFILE_CURVES; ++k)
        area[arg::PROFILE_CURVES + k - 1] = &c.WSTPRP.PROPERTY_PROFILE_CURVES(1, k);
    area[arg::MESSAGE_CATEGORIES] = c.MESSAGE_CATEGORY_LIST.data();
    area[arg::PASS_TABLES] = c.FINAL_RESULT_ARRAYS.WDLTNO.data();
    area[arg::PASS_TABLES + 1] = c.FINAL_RESULT_ARRAYS.WDPSNO.data();
    return args;
}

}  // namespace wymo
