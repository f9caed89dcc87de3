#pragma once
// The traces of the step routines in the monitor file. A trace starts with a blank line and the
// heading " S/R <routine> INPUT TRACE" (or "MONITOR OUTPUT"); then each group of values is a line
// of names, right-aligned in 11 columns, and a line of values under them: reals in 11 columns
// with 4 significant digits, integers in 11 columns. A monitor output ends with the status word.
//
//   if (input_trace_on(c, MONTR)) {
//       step_trace_heading(c, unit, "QTPROP", TRACE_INPUT);
//       step_trace_group(c, unit, {{"PSTSL", PSTSL}, {"SHTSL", SHTSL}, {"JPHTS", JPHTS}});
//   }
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace wymo {

struct Core;

inline constexpr std::string_view TRACE_INPUT = "INPUT TRACE";
inline constexpr std::string_view TRACE_MONITOR = "MONITOR OUTPUT";

// One named value of a trace line.
struct TraceItem {
    TraceItem(std::string_view name_, double value) : name(name_), real(value) {}
    TraceItem(std::string_view name_, int64_t value) : name(name_), integer(value), is_integer(true) {}
    TraceItem(std::string_view name_, int value) : TraceItem(name_, static_cast<int64_t>(value)) {}
    std::string_view name;
    double real = 0.0;
    int64_t integer = 0;
    bool is_integer = false;
};

// The input trace of a step routine: monitor level 1 and switch 21 on.
bool input_trace_on(const Core& c, int64_t MONTR);
// A monitor output controlled by switch k (1 to 24): monitor level 1 and the switch on.
bool monitor_switch_on(const Core& c, int64_t MONTR, int64_t k);
// Any of the switches on, by the same rule, in one call.
bool any_monitor_switch_on(const Core& c, int64_t MONTR, std::initializer_list<int64_t> switches);

// The blank line and the heading; `kind` is TRACE_INPUT, TRACE_MONITOR or a kept older text.
void step_trace_heading(Core& c, int64_t unit, std::string_view routine, std::string_view kind);
// One line of names and one of values.
void step_trace_group(Core& c, int64_t unit, std::initializer_list<TraceItem> items);
// A line of text as it stands.
void step_trace_text(Core& c, int64_t unit, std::string_view text);
// The status word, last in a monitor output.
void step_trace_status(Core& c, int64_t unit, int64_t IERFTL);

}  // namespace wymo
