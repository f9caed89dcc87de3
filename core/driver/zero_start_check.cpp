#include "core/driver/zero_start_check.h"

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>

#include "core/checks/check_blocks.h"
#include "core/deck/deck_blocks.h"
#include "core/exchange/exchange_blocks.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/heat_transfer/insert_component_blocks.h"
#include "core/heat_transfer/insert_data_blocks.h"
#include "core/heat_transfer/step_blocks.h"
#include "core/input/input_blocks.h"
#include "core/legacy_input/legacy_input_blocks.h"
#include "core/materials/material_blocks.h"
#include "core/model/design/design_equations_blocks.h"
#include "core/model/modes/main_calculation_blocks.h"
#include "core/model/step/model_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/component_service_blocks.h"
#include "core/properties/blocks/generated_level_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/package_report_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/blocks/stream_curve_blocks.h"
#include "core/results/output_phase_blocks.h"
#include "core/results/point_result_blocks.h"
#include "core/results/result_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/design_candidate_blocks.h"
#include "core/run/message_blocks.h"
#include "core/run/platform_blocks.h"
#include "core/run/case_services_blocks.h"
#include "core/geometry/case_geometry_blocks.h"
#include "core/model/design/design_search_blocks.h"
#include "core/run/run_blocks.h"
#include "core/run/step_geometry_blocks.h"
#include "core/run/unit_words_blocks.h"
#include "core/run/user_curve_blocks.h"
#include "core/run/calculation_control_blocks.h"
#include "core/run/zero_start_blocks.h"

namespace wymo {

namespace {

// Whether a block value-initialised over zero bytes leaves every byte zero: each member's own
// starting value is zero then (padding, which no initialiser writes, stays as it was).
template <class Block>
bool starts_as_zero_bytes() {
    void* storage = std::calloc(1, sizeof(Block));
    if (storage == nullptr) throw std::bad_alloc();
    ::new (storage) Block();
    static_assert(std::is_trivially_destructible_v<Block>);
    const auto* bytes = static_cast<const unsigned char*>(storage);
    bool zero = true;
    for (std::size_t i = 0; i < sizeof(Block); ++i) zero = zero && bytes[i] == 0;
    std::free(storage);
    return zero;
}

}  // namespace

std::string first_block_not_starting_zeroed() {
#define WYMO_ZERO_START_CHECK(T, NAME) \
    if (!starts_as_zero_bytes<T>()) return #NAME;
    WYMO_ZERO_START_BLOCKS(WYMO_ZERO_START_CHECK)
#undef WYMO_ZERO_START_CHECK
    return {};
}

}  // namespace wymo
