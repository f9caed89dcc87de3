#include "core/heat_transfer/step_trace.h"

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/run/blocks_q.h"

namespace wymo {

namespace {

constexpr int64_t SWITCH_ON = 1;
constexpr int64_t SWITCH_INPUT_TRACE = 21;
constexpr int TRACE_FIELD = 11;

}  // namespace

bool input_trace_on(const Core& c, int64_t MONTR) {
    return MONTR == 1 && c.QMONTR.JMNTRQ(SWITCH_INPUT_TRACE) == SWITCH_ON;
}

bool monitor_switch_on(const Core& c, int64_t MONTR, int64_t k) {
    return MONTR == 1 && c.QMONTR.JMNTRQ(k) == SWITCH_ON;
}

bool any_monitor_switch_on(const Core& c, int64_t MONTR, std::initializer_list<int64_t> switches) {
    if (MONTR != 1) return false;
    for (int64_t k : switches)
        if (monitor_switch_on(c, MONTR, k)) return true;
    return false;
}

void step_trace_heading(Core& c, int64_t unit, std::string_view routine, std::string_view kind) {
    c.units.write_line(unit, "");
    c.units.write_line(unit, Line().A(" S/R ").A(routine).A(" ").A(kind).view());
}

void step_trace_group(Core& c, int64_t unit, std::initializer_list<TraceItem> items) {
    Line names;
    Line values;
    for (const TraceItem& item : items) {
        names.A(TRACE_FIELD, item.name);
        if (item.is_integer) {
            values.I(TRACE_FIELD, item.integer);
        } else {
            values.E(TRACE_FIELD, 4, item.real);
        }
    }
    c.units.write_line(unit, names.view());
    c.units.write_line(unit, values.view());
}

void step_trace_text(Core& c, int64_t unit, std::string_view text) { c.units.write_line(unit, text); }

void step_trace_status(Core& c, int64_t unit, int64_t IERFTL) { step_trace_group(c, unit, {{"IERFTL", IERFTL}}); }

}  // namespace wymo
