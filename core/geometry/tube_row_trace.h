#pragma once
// The building blocks of the monitor prints of the tube-row, map and group routines: the heading
// with the two switches, a section title, named scalars seven to a line (names right-aligned over
// their values), and arrays under a title that gives their bounds, all to the monitor unit.
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "core/base/farray.h"
#include "core/geometry/geometry_trace.h"

namespace wymo {

struct Core;

// Two empty lines and the heading with the switches; an empty line and a section title; named
// scalars seven to a line: the layout of every geometry trace.
void trace_heading(Core& c, int64_t MONTR, std::string_view routine, int64_t JMNTR2, int64_t JMNTR6);
void trace_section(Core& c, int64_t MONTR, std::string_view title);
void trace_values(Core& c, int64_t MONTR, std::initializer_list<TraceValue> values);
// A one-dimensional integer (real) array, elements 1..n, under "NAME(IMN=1, IMX=n)".
void trace_int_list(Core& c, int64_t MONTR, std::string_view name, ArrayRef<const int64_t> a, int64_t n);
void trace_real_list(Core& c, int64_t MONTR, std::string_view name, ArrayRef<const double> a, int64_t n);
// A two-dimensional integer (real) array of declared rows IMN..IMX, printed to I2 by JMN..J2.
void trace_int_table(Core& c, int64_t MONTR, std::string_view name, ArrayRef<const int64_t> a, int64_t IMN,
                     int64_t IMX, int64_t I2, int64_t JMN, int64_t J2);
void trace_real_table(Core& c, int64_t MONTR, std::string_view name, ArrayRef<const double> a, int64_t IMN,
                      int64_t IMX, int64_t I2, int64_t JMN, int64_t J2);
// A map section IMN..IMX by JMN..JMX of plane KDM, through the dense section print, under
// "NAME(IMN=..., IMX=..., JMN=..., JMX=..., KDM=...)"; a starts at element (IMN, JMN).
void trace_map(Core& c, int64_t MONTR, std::string_view name, ArrayRef<const int64_t> a, int64_t IMN, int64_t IMX,
               int64_t JMN, int64_t JMX, int64_t KDM);
// The closing line "     IERFTL" with the flag.
void trace_flag(Core& c, int64_t MONTR, int64_t IERFTL);

}  // namespace wymo
