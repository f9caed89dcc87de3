#include "core/geometry/tube_row_trace.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/run/trace_print.h"

namespace wymo {

namespace {


void write(Core& c, int64_t MONTR, const Line& l) { c.units.write_line(MONTR, l.view()); }

std::string bound(std::string_view label, int64_t v) { return std::string(label) + format_I(5, v); }

}  // namespace

void trace_heading(Core& c, int64_t MONTR, std::string_view routine, int64_t JMNTR2, int64_t JMNTR6) {
    write_trace_heading(c, MONTR, routine, JMNTR2, JMNTR6);
}

void trace_section(Core& c, int64_t MONTR, std::string_view title) { write_trace_section(c, MONTR, title); }

void trace_values(Core& c, int64_t MONTR, std::initializer_list<TraceValue> values) {
    TraceList list;
    for (const TraceValue& v : values) {
        if (v.is_integer) list.add(v.name, v.integer);
        else list.add(v.name, v.real);
    }
    write_trace_list(c, MONTR, list);
}

void trace_int_list(Core& c, int64_t MONTR, std::string_view name, ArrayRef<const int64_t> a, int64_t n) {
    write(c, MONTR, Line().A(" ").A(name).A(bound("(IMN=", 1)).A(bound(", IMX=", n)).A(")"));
    PRINT_INT_ARRAY(c, a, 1, std::max<int64_t>(n, 1), n, 1, 1, 1, MONTR);
}

void trace_real_list(Core& c, int64_t MONTR, std::string_view name, ArrayRef<const double> a, int64_t n) {
    write(c, MONTR, Line().A(" ").A(name).A(bound("(IMN=", 1)).A(bound(", IMX=", n)).A(")"));
    PRINT_REAL_ARRAY(c, a, 1, std::max<int64_t>(n, 1), n, 1, 1, 1, MONTR);
}

void trace_int_table(Core& c, int64_t MONTR, std::string_view name, ArrayRef<const int64_t> a, int64_t IMN,
                     int64_t IMX, int64_t I2, int64_t JMN, int64_t J2) {
    write(c, MONTR, Line().A(" ").A(name).A(bound("(IMN=", IMN)).A(bound(", IMX=", I2)).A(bound(", JMN=", JMN))
                        .A(bound(", JMX=", J2)).A(")"));
    PRINT_INT_ARRAY(c, a, IMN, IMX, I2, JMN, std::max(J2, JMN), J2, MONTR);
}

void trace_real_table(Core& c, int64_t MONTR, std::string_view name, ArrayRef<const double> a, int64_t IMN,
                      int64_t IMX, int64_t I2, int64_t JMN, int64_t J2) {
    write(c, MONTR, Line().A(" ").A(name).A(bound("(IMN=", IMN)).A(bound(", IMX=", I2)).A(bound(", JMN=", JMN))
                        .A(bound(", JMX=", J2)).A(")"));
    PRINT_REAL_ARRAY(c, a, IMN, IMX, I2, JMN, std::max(J2, JMN), J2, MONTR);
}

void trace_map(Core& c, int64_t MONTR, std::string_view name, ArrayRef<const int64_t> a, int64_t IMN, int64_t IMX,
               int64_t JMN, int64_t JMX, int64_t KDM) {
    write(c, MONTR, Line().A(" ").A(name).A(bound("(IMN=", IMN)).A(bound(", IMX=", IMX)).A(bound(", JMN=", JMN))
                        .A(bound(", JMX=", JMX)).A(bound(", KDM=", KDM)).A(")"));
    PRINT_INT_ARRAY_SECTION(c, a, IMN, std::max(IMX, IMN), IMX, JMN, std::max(JMX, JMN), JMX, MONTR);
}

void trace_flag(Core& c, int64_t MONTR, int64_t IERFTL) {
    c.units.write_line(MONTR, "");
    write(c, MONTR, Line().A("     IERFTL").I(6, IERFTL));
}

}  // namespace wymo
