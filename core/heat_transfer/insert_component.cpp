#include "core/heat_transfer/insert_component.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/core.h"
#include "core/heat_transfer/insert_component_blocks.h"
#include "core/properties/state/stream_record.h"
#include "core/run/messages.h"
#include "data/message_names.h"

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


namespace {

struct SlotRow {
    int32_t code;  // the component's code; 0 for a slot counted directly
    int64_t klass;
    int64_t message;
};
constexpr SlotRow SLOTS[INSERT_RESULT_SLOTS] = {
    {0, 1, MSG_INSERT_COMPONENT_NOT_CREATED},
    {0, 4, MSG_INSERT_CALL_FAILED},
    {0, 4, MSG_INSERT_RECORD_TWO_PHASE},
    {1, 1, MSG_INSERT_CODE_1},
    {2, 4, MSG_INSERT_CODE_2},
    {4, 1, MSG_INSERT_CODE_4},
    {8, 1, MSG_INSERT_CODE_8},
    {9, 1, MSG_INSERT_CODE_9},
    {11, 1, MSG_INSERT_CODE_11},
    {0, 1, MSG_INSERT_CHECK_CALL_FAILED},
    {10, 1, MSG_INSERT_CODE_10},
    {0, 1, MSG_INSERT_SELECTION_UNUSABLE},
    {0, 1, MSG_INSERT_CHECK_NO_DESIGNATION},
    {51, 4, MSG_INSERT_CODE_51},
    {52, 4, MSG_INSERT_CODE_52},
    {54, 4, MSG_INSERT_CODE_54},
};

// Codes at and above this one are warnings with which the result is still used.
constexpr int32_t FIRST_WARNING_CODE = 50;
// The component takes the entry's calculation type moved past the host's general codes.
constexpr int32_t CALL_CODE_OFFSET = 20;

void count_slot(Core& c, int64_t slot) { c.INSERT_COMPONENT_BLOCK.result_counts(slot) += 1; }

InsertName buffer_name(const Core& c) {
    InsertName n;
    for (int64_t i = 1; i <= INSERT_NAME_LENGTH; ++i) n[static_cast<std::size_t>(i - 1)] = c.INSERT_COMPONENT_BLOCK.designation_buffer(i);
    return n;
}

std::string_view view_of(const InsertName& n) { return std::string_view(n.data(), n.size()); }

// 16-bit and 32-bit words of the component's calls, held to their ranges.
int16_t word16(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }
int32_t word32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN + CALL_CODE_OFFSET, INT32_MAX - CALL_CODE_OFFSET)); }

bool have_instance(Core& c) { return CREATE_INSERT_COMPONENT(c) >= 0 && c.INSERT_COMPONENT_STATE.instance_count > 0; }

// The record of the wall state: the bulk record's pressure at the wall temperature, flashed for
// the stream.
FArray<double, STREAM_RECORD_SLOTS> wall_record(Core& c, int64_t stream, ArrayRef<const double> record,
                                                double wall_temperature) {
    FArray<double, STREAM_RECORD_SLOTS> w{};
    for (int64_t k = 1; k <= STEP_VECTOR_SLOTS; ++k) w(k) = record(k);
    w(SLOT_PRESSURE) = record(SLOT_PRESSURE);
    w(SLOT_TEMPERATURE) = wall_temperature;
    STREAM_PROPERTY_RECORD(c, stream, 1, 1, "", DEPTH_PHASES, w.flat());
    return w;
}

constexpr int64_t PHASE_TWO = 2;

}  // namespace

int64_t insert_slot_message(int64_t slot) { return SLOTS[slot - 1].message; }
int64_t insert_slot_class(int64_t slot) { return SLOTS[slot - 1].klass; }

void CLEAR_INSERT_CODES(Core& c) { c.INSERT_COMPONENT_BLOCK.result_counts.fill(0); }

int32_t RECORD_INSERT_CODE(Core& c, int32_t code, int32_t failure, std::optional<double> value,
                           std::optional<std::string_view> text) {
    int32_t r = 1;
    if (failure != 0) {
        count_slot(c, INSERT_SLOT_CALL_FAILED);
        r = -1;
    }
    if (code != 0) {
        for (int64_t slot = 1; slot <= INSERT_RESULT_SLOTS; ++slot) {
            if (SLOTS[slot - 1].code != code) continue;
            count_slot(c, slot);
            return code < FIRST_WARNING_CODE ? -1 : r;
        }
    }
    if (value && *value == 0.0) r = -1;
    if (text && INSERT_NAME_VALID(*text) == 0) r = -1;
    return r;
}

int64_t COUNT_INSERT_ERRORS(Core& c) {
    int64_t n = 0;
    for (int64_t slot = 1; slot <= INSERT_RESULT_SLOTS; ++slot)
        if (SLOTS[slot - 1].klass == 1 && c.INSERT_COMPONENT_BLOCK.result_counts(slot) > 0) ++n;
    return n;
}

void REPORT_INSERT_ERRORS(Core& c, int64_t& fatal) {
    for (int64_t slot = 1; slot <= INSERT_RESULT_SLOTS; ++slot) {
        if (c.INSERT_COMPONENT_BLOCK.result_counts(slot) == 0) continue;
        if (raise_message(c, SLOTS[slot - 1].message) == 1) fatal = 1;
    }
}

int64_t INSERT_NAME_VALID(std::string_view text) {
    bool blank = true, only_x = true;
    for (std::size_t i = 0; i < static_cast<std::size_t>(INSERT_NAME_LENGTH); ++i) {
        const char ch = i < text.size() ? text[i] : ' ';
        if (ch != ' ') blank = false;
        if (ch != 'X') only_x = false;
    }
    return blank || only_x ? 0 : 1;
}

FixedText<INSERT_NAME_LENGTH> pad_insert_name(std::string_view text) {
    FixedText<INSERT_NAME_LENGTH> t;
    std::size_t i = 0;
    for (; i < t.size() && i < text.size() && text[i] != ' ' && text[i] != '\0'; ++i) t.c[i] = text[i];
    for (; i < t.size(); ++i) t.c[i] = 'X';
    return t;
}

FixedText<INSERT_NAME_LENGTH> unpad_insert_name(std::string_view text) {
    std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(INSERT_NAME_LENGTH));
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
    while (n > 0 && text[n - 1] == 'X') --n;
    return FixedText<INSERT_NAME_LENGTH>(text.substr(0, n));
}

void SET_INSERT_NAME(Core& c, std::string_view text) {
    const FixedText<INSERT_NAME_LENGTH> t = pad_insert_name(text);
    for (int64_t i = 1; i <= INSERT_NAME_LENGTH; ++i) c.INSERT_COMPONENT_BLOCK.designation_buffer(i) = t(static_cast<std::size_t>(i));
}

FixedText<INSERT_NAME_LENGTH> GET_INSERT_NAME(Core& c) { return unpad_insert_name(view_of(buffer_name(c))); }

InsertPhaseSet PICK_PHASE_SET(Core& c, ArrayRef<const double> record) {
    InsertPhaseSet p;
    const double x = record(SLOT_QUALITY);
    p.phase = x <= 1.0e-6 ? 0 : (x >= 0.999999 ? 1 : PHASE_TWO);
    if (p.phase == PHASE_TWO) count_slot(c, INSERT_SLOT_TWO_PHASE);
    const int64_t base = p.phase == 1 ? SLOT_VAPOUR_DENSITY : SLOT_LIQUID_DENSITY;
    p.density = record(base);
    p.specific_heat = record(base + 1);
    p.viscosity = record(base + 2);
    p.conductivity = record(base + 3);
    return p;
}

int32_t INSERT_CHECK_CALL(Core& c, int64_t type, double bore, int32_t& status, int32_t& failure) {
    int32_t result = INSERT_CHECK_NO_COMPONENT;
    status = 0;
    failure = 0;
    if (have_instance(c)) result = 1;
    const InsertName name = buffer_name(c);
    const bool valid = INSERT_NAME_VALID(view_of(name)) == 1;
    if (!valid && type > 1 && result == 1) {
        count_slot(c, INSERT_SLOT_NO_DESIGNATION);
        result = INSERT_CHECK_NO_DESIGNATION;
    }
    if (result == 1 && bore > 1.0e-19 && valid) {
        // Water at a Reynolds number of 20000: W = Re pi D mu / 4 = 15.70795 D with mu 0.001.
        InsertCoefficientCall k;
        k.code = word32(type) + CALL_CODE_OFFSET;
        k.sub_code = 0;
        k.pass = 1;
        k.mass_flow = 15.70795 * bore;
        k.bore = bore;
        k.length = 1.0;
        k.specific_heat = 4183.0;
        k.conductivity = 0.6;
        k.bulk_viscosity = 0.001;
        k.wall_viscosity = 0.001;
        k.designation = name;
        double h = 0.0;
        failure = c.INSERT_COMPONENT_STATE.service.coefficient(k, status, h);
        if (failure < 0) {
            count_slot(c, INSERT_SLOT_CALL_FAILED);
            count_slot(c, INSERT_SLOT_CHECK_FAILED);
            result = INSERT_CHECK_CALL_FAILED;
        }
        if (status != 0) {
            result = INSERT_CHECK_REJECTED;
            RECORD_INSERT_CODE(c, status, 0);
        }
    }
    c.INSERT_COMPONENT_STATE.last_result = failure;
    return result;
}

bool INSERT_HTC_CALL(Core& c, int64_t type, int64_t sub_code, int64_t pass, double mass_flow, double bore,
                     double length, int64_t stream, ArrayRef<const double> record, double wall_temperature,
                     int32_t& status, double& coefficient) {
    status = 0;
    if (!have_instance(c)) return false;
    const InsertPhaseSet bulk = PICK_PHASE_SET(c, record);
    if (bulk.phase == PHASE_TWO) return false;
    const FArray<double, STREAM_RECORD_SLOTS> w = wall_record(c, stream, record, wall_temperature);
    const InsertPhaseSet wall = PICK_PHASE_SET(c, w.flat());
    if (wall.phase == PHASE_TWO) return false;
    InsertCoefficientCall k;
    k.code = word32(type) + CALL_CODE_OFFSET;
    k.sub_code = word16(sub_code);
    k.pass = word32(pass);
    k.mass_flow = mass_flow;
    k.bore = bore;
    k.length = length;
    k.specific_heat = bulk.specific_heat;
    k.conductivity = bulk.conductivity;
    k.bulk_viscosity = bulk.viscosity;
    k.wall_viscosity = wall.viscosity;
    k.designation = buffer_name(c);
    double result = 0.0;
    const int32_t failure = c.INSERT_COMPONENT_STATE.service.coefficient(k, status, result);
    if (RECORD_INSERT_CODE(c, status, failure, result) != 1) return false;
    coefficient = result;
    return true;
}

namespace {
bool pressure_call(Core& c, int64_t type, int64_t sub_code, int64_t pass, double mass_flow, double bore,
                   double length, const InsertPhaseSet& bulk, const InsertPhaseSet& second, int32_t& status,
                   double& pressure_change, double& gradient) {
    InsertPressureCall k;
    k.code = word32(type) + CALL_CODE_OFFSET;
    k.sub_code = word16(sub_code);
    k.pass = word32(pass);
    k.mass_flow = mass_flow;
    k.bore = bore;
    k.bulk_viscosity = bulk.viscosity;
    k.wall_viscosity = second.viscosity;
    k.density = bulk.density;
    k.length = length;
    k.designation = buffer_name(c);
    double result = 0.0;
    const int32_t failure = c.INSERT_COMPONENT_STATE.service.pressure_change(k, status, result);
    if (RECORD_INSERT_CODE(c, status, failure, result) != 1) return false;
    // The component gives the change negative for a drop.
    pressure_change = -result;
    gradient = -result / length;
    return true;
}
}  // namespace

bool INSERT_DP_CALL(Core& c, int64_t type, int64_t sub_code, int64_t pass, double mass_flow, double bore,
                    double length, ArrayRef<const double> record, ArrayRef<const double> second_record,
                    int32_t& status, double& pressure_change, double& gradient) {
    status = 0;
    pressure_change = gradient * length;
    if (!have_instance(c)) return false;
    const InsertPhaseSet bulk = PICK_PHASE_SET(c, record);
    const InsertPhaseSet second = PICK_PHASE_SET(c, second_record);
    if (bulk.phase == PHASE_TWO || second.phase == PHASE_TWO) return false;
    return pressure_call(c, type, sub_code, pass, mass_flow, bore, length, bulk, second, status, pressure_change,
                         gradient);
}

bool INSERT_STEP_DP_CALL(Core& c, int64_t type, int64_t sub_code, int64_t pass, double mass_flow, double bore,
                         double length, int64_t stream, ArrayRef<const double> record, double wall_temperature,
                         int32_t& status, double& pressure_change, double& gradient) {
    status = 0;
    pressure_change = gradient * length;
    if (!have_instance(c)) return false;
    const InsertPhaseSet bulk = PICK_PHASE_SET(c, record);
    if (bulk.phase == PHASE_TWO) return false;
    const FArray<double, STREAM_RECORD_SLOTS> w = wall_record(c, stream, record, wall_temperature);
    const InsertPhaseSet second = PICK_PHASE_SET(c, w.flat());
    if (second.phase == PHASE_TWO) return false;
    return pressure_call(c, type, sub_code, pass, mass_flow, bore, length, bulk, second, status, pressure_change,
                         gradient);
}

bool INSERT_SELECT_CALL(Core& c, int64_t tubes, int64_t passes, double length, double bore,
                        double maximum_pressure_drop, double mass_flow, const InsertSelectionStates& states,
                        double fouling_resistance, int32_t& status, FixedText<INSERT_NAME_LENGTH>& designation) {
    status = 0;
    if (!have_instance(c)) return false;
    // No phase test here: the component is told what the records hold.
    const InsertPhaseSet in = PICK_PHASE_SET(c, states.inlet);
    const InsertPhaseSet in_wall = PICK_PHASE_SET(c, states.inlet_wall);
    const InsertPhaseSet out = PICK_PHASE_SET(c, states.outlet);
    const InsertPhaseSet out_wall = PICK_PHASE_SET(c, states.outlet_wall);
    InsertSelectionCall k;
    k.tubes = word16(tubes);
    k.passes = word16(passes);
    k.length = length;
    k.bore = bore;
    k.maximum_pressure_drop = maximum_pressure_drop;
    k.mass_flow = mass_flow;
    k.inlet_viscosity = in.viscosity;
    k.outlet_viscosity = out.viscosity;
    k.inlet_wall_viscosity = in_wall.viscosity;
    k.outlet_wall_viscosity = out_wall.viscosity;
    k.inlet_density = in.density;
    k.outlet_density = out.density;
    k.fouling_resistance = fouling_resistance;
    std::string returned;
    const int32_t failure = c.INSERT_COMPONENT_STATE.service.selection(k, status, returned);
    // A fouling resistance beyond the component's range is told as its own warning code.
    constexpr double FOULING_LIMIT = 0.004;
    if (status == 0 && fouling_resistance > FOULING_LIMIT) status = 54;
    const FixedText<INSERT_NAME_LENGTH> text(returned);
    if (RECORD_INSERT_CODE(c, status, failure, std::nullopt, text.view()) != 1) {
        count_slot(c, INSERT_SLOT_NO_SELECTION);
        return false;
    }
    for (int64_t i = 1; i <= INSERT_NAME_LENGTH; ++i) c.INSERT_COMPONENT_BLOCK.designation_buffer(i) = text(static_cast<std::size_t>(i));
    designation = text;
    return true;
}

int32_t INSERT_GEOMETRY_CALL(Core& c, double allowed, double rated, int32_t& status, int16_t& flag) {
    status = 0;
    flag = 0;
    if (!have_instance(c)) return -1;
    const int32_t failure = c.INSERT_COMPONENT_STATE.service.acceptance(buffer_name(c), allowed, rated, status, flag);
    return RECORD_INSERT_CODE(c, status, failure);
}

int32_t INSERT_RENAME_CALL(Core& c, double allowed, double rated, FixedText<INSERT_NAME_LENGTH>& designation,
                           int32_t& status) {
    status = 0;
    if (!have_instance(c)) return -1;
    InsertName kept = buffer_name(c);
    std::string next;
    const int32_t failure = c.INSERT_COMPONENT_STATE.service.rename(allowed, rated, kept, status, next);
    const FixedText<INSERT_NAME_LENGTH> text(next);
    const int32_t r = RECORD_INSERT_CODE(c, status, failure, std::nullopt, text.view());
    if (r == 1) {
        for (int64_t i = 1; i <= INSERT_NAME_LENGTH; ++i) c.INSERT_COMPONENT_BLOCK.designation_buffer(i) = text(static_cast<std::size_t>(i));
        designation = text;
    }
    return r;
}

}  // namespace wymo
