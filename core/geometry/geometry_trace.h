#pragma once
// The monitor traces of the geometry routines share one layout: two empty lines and the heading
// "SUBROUTINE name - MONITOR LEVEL " with the two monitor switches (I3 each), then sections
// ("INPUT DATA", "CONTROL DATA", "OUTPUT DATA", ...) each after an empty line, each a list of
// named values written as pairs of lines: up to seven names right-aligned in 11 columns after
// one blank, and below them the values after one blank in 11 columns, reals as 1PE11.4 and
// integers as I11.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// One named value of a trace list.
struct TraceValue {
    TraceValue(std::string name_, double v) : name(std::move(name_)), real(v), is_integer(false) {}
    TraceValue(std::string name_, int64_t v) : name(std::move(name_)), integer(v), is_integer(true) {}
    std::string name;
    double real = 0.0;
    int64_t integer = 0;
    bool is_integer;
};

// A list built up in order; arrays add one entry per element, named "NAME(i)".
class TraceList {
public:
    TraceList& add(std::string name, double v) { items_.emplace_back(std::move(name), v); return *this; }
    TraceList& add(std::string name, int64_t v) { items_.emplace_back(std::move(name), v); return *this; }
    TraceList& add(std::string name, ArrayRef<const double> a, int64_t first, int64_t last);
    TraceList& add(std::string name, ArrayRef<const int64_t> a, int64_t first, int64_t last);
    const std::vector<TraceValue>& items() const { return items_; }

private:
    std::vector<TraceValue> items_;
};

// Two empty lines and the heading with the two switches.
void write_trace_heading(Core& c, int64_t unit, std::string_view routine, int64_t switch1, int64_t switch2);
// An empty line and the section title.
void write_trace_section(Core& c, int64_t unit, std::string_view title);
// The name and value lines of the list, seven a pair.
void write_trace_list(Core& c, int64_t unit, const TraceList& list);
// One text line as given.
void write_trace_line(Core& c, int64_t unit, std::string_view text);

}  // namespace wymo
