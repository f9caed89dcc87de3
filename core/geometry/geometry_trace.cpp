#include "core/geometry/geometry_trace.h"

#include <algorithm>
#include <string>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"

namespace wymo {

namespace {
constexpr std::size_t NAMES_PER_LINE = 7;
}

TraceList& TraceList::add(std::string name, ArrayRef<const double> a, int64_t first, int64_t last) {
    for (int64_t i = first; i <= last; ++i) items_.emplace_back(name + "(" + std::to_string(i) + ")", a(i));
    return *this;
}

TraceList& TraceList::add(std::string name, ArrayRef<const int64_t> a, int64_t first, int64_t last) {
    for (int64_t i = first; i <= last; ++i) items_.emplace_back(name + "(" + std::to_string(i) + ")", a(i));
    return *this;
}

void write_trace_heading(Core& c, int64_t unit, std::string_view routine, int64_t switch1, int64_t switch2) {
    c.units.write_line(unit, "");
    c.units.write_line(unit, "");
    std::string name(routine);
    if (name.size() < 6) name.resize(6, ' ');  // names of five letters keep the dash in its column
    c.units.write_line(unit, Line().A("SUBROUTINE ").A(name).A(" - MONITOR LEVEL ").I(3, switch1).I(3, switch2).view());
}

void write_trace_section(Core& c, int64_t unit, std::string_view title) {
    c.units.write_line(unit, "");
    c.units.write_line(unit, Line().A(" ").A(title).view());
}

void write_trace_list(Core& c, int64_t unit, const TraceList& list) {
    const std::vector<TraceValue>& v = list.items();
    for (std::size_t first = 0; first < v.size(); first += NAMES_PER_LINE) {
        const std::size_t last = std::min(v.size(), first + NAMES_PER_LINE);
        Line names, values;
        names.X(1);
        values.X(1);
        for (std::size_t k = first; k < last; ++k) {
            names.A(11, v[k].name);
            if (v[k].is_integer)
                values.I(11, v[k].integer);
            else
                values.P(1).E(11, 4, v[k].real);
        }
        c.units.write_line(unit, names.view());
        c.units.write_line(unit, values.view());
    }
}

void write_trace_line(Core& c, int64_t unit, std::string_view text) { c.units.write_line(unit, text); }

}  // namespace wymo
