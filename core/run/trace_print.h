#pragma once
// Numbered tables of a two-dimensional array (or its leading section IMN..I2 by JMN..J2) for the
// traces in the monitor file. The caller writes any heading first. The array is stored column by
// column with declared bounds IMN..IMX and JMN..JMX: element (i, j) lies at position
// (i - IMN) + (j - JMN) * (IMX - IMN + 1) of the view, counted from its lower bound.
//
// A table is printed in blocks of W numbers across (7 for reals, 16 for integers, 24 for the
// section print): number line, value lines, number line again, a line of one blank. The real and
// integer prints put whichever index needs fewer lines across; the section print always puts the
// first index across. Bounds outside the declared ones give one message line and no table.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

void PRINT_REAL_ARRAY(Core& c, ArrayRef<const double> A, int64_t IMN, int64_t IMX, int64_t I2,
                      int64_t JMN, int64_t JMX, int64_t J2, int64_t unit);
void PRINT_INT_ARRAY(Core& c, ArrayRef<const int64_t> A, int64_t IMN, int64_t IMX, int64_t I2,
                     int64_t JMN, int64_t JMX, int64_t J2, int64_t unit);
void PRINT_INT_ARRAY_SECTION(Core& c, ArrayRef<const int64_t> A, int64_t IMN, int64_t IMX,
                             int64_t I2, int64_t JMN, int64_t JMX, int64_t J2, int64_t unit);

}  // namespace wymo
