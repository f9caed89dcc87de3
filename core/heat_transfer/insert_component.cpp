#include "core/heat_transfer/insert_component.h"

#include <algorithm>
#include <cmath>

#include "core/core.h"
#include "core/heat_transfer/insert_component_blocks.h"

namespace wymo {

namespace {
// The host's numbers that the component takes as integers arrive as reals: truncated, and held
// to the 32-bit range less `room`, so that neither the conversion nor an offset added after it
// can overflow.
int32_t truncated(double v, double room = 0.0) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0 - room));
}

// The component's code of the general call: the host's first value moved past the codes the
// client's own calls use.
constexpr int32_t GENERAL_CODE_OFFSET = 20;
}  // namespace

void RESET_INSERT_COMPONENT(Core& c) {
    INSERT_COMPONENT_STATE& s = c.INSERT_COMPONENT_STATE;
    s.instance_count = 0;
    s.last_result = -1;
}

int32_t CREATE_INSERT_COMPONENT(Core& c) {
    INSERT_COMPONENT_STATE& s = c.INSERT_COMPONENT_STATE;
    if (s.instance_count > 0) return 0;
    const int32_t status = s.service.create ? s.service.create() : INSERT_COMPONENT_NOT_AVAILABLE;
    if (status >= 0) s.instance_count = 1;
    s.last_result = status;
    if (status < 0) c.INSERT_COMPONENT_BLOCK.result_counts(1) = 1;
    return status;
}

void RELEASE_INSERT_COMPONENT(Core& c) {
    INSERT_COMPONENT_STATE& s = c.INSERT_COMPONENT_STATE;
    if (s.instance_count <= 0) return;
    if (s.service.release) s.service.release();
    s.instance_count -= 1;
}

void RESET_INSERT_DATA(Core& c) {
    INSERT_COMPONENT_BLOCK& b = c.INSERT_COMPONENT_BLOCK;
    b.result_part_numbers.fill(' ');
    b.result_table.fill(MISSING_VALUE);
}

int32_t INSERT_PASS_THROUGH(Core& c, const FArray<double, 20>& v, std::string_view text) {
    INSERT_COMPONENT_STATE& s = c.INSERT_COMPONENT_STATE;
    InsertGeneralCall call;
    call.code = truncated(v(1), GENERAL_CODE_OFFSET) + GENERAL_CODE_OFFSET;
    call.value_2 = v(2);
    call.value_3 = truncated(v(3));
    call.value_4 = v(4);
    call.value_5 = truncated(v(5));
    call.reals = {v(6), v(7), v(8), v(9), v(13), v(14), v(10), v(15), 0.0, v(11), v(16), v(12), v(17)};
    call.text.fill(' ');
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), call.text.size()), call.text.begin());
    call.value_19 = v(19);
    call.value_20 = v(20);
    call.flag = -1;
    call.span = 2.0 * std::max(v(19), v(2));

    const int32_t created = CREATE_INSERT_COMPONENT(c);
    if (created < 0) return created;
    // Only a failure (a negative code) is answered again; a success of any code lets the next
    // call through.
    if (s.pass_through_result < 0) return s.pass_through_result;
    s.pass_through_result = s.service.general_calculation ? s.service.general_calculation(call)
                                                          : INSERT_COMPONENT_NOT_AVAILABLE;
    return s.pass_through_result;
}

}  // namespace wymo
