#pragma once
// The deck arrays: one row of six fields per input deck record, filled anew by the deck reader at
// each START line, converted to SI in place and then copied into the exchange block. A value not
// given holds the missing marker. Beside each array a flag array of the same shape: 0 input value,
// 1 default, 2 user default, 3 calculated, 4 fatal error, 5 unused (the reader sets only 0 and 5).
//
// Indices are (field 1-6, row); the rows are the arrays' own, not the deck's record numbers.
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/missing.h"

namespace wymo {

struct DeckArrays {
    FArray<double, 6, 9> DTOP = filled<FArray<double, 6, 9>>(MISSING_VALUE);      // options 010-021
    FArray<double, 6, 67> DTGM = filled<FArray<double, 6, 67>>(MISSING_VALUE);    // geometry 102-172
    FArray<double, 6, 41> DTPR = filled<FArray<double, 6, 41>>(MISSING_VALUE);    // process: tube side
                                                                                   // rows 1-17, x-side 18-41
    FArray<double, 6, 49> DTDS = filled<FArray<double, 6, 49>>(MISSING_VALUE);    // distribution 602-604
    FArray<double, 6, 200> DTPF = filled<FArray<double, 6, 200>>(MISSING_VALUE);  // performance blocks
                                                                                   // 1-20, ten rows each
    FArray<int64_t, 6, 9> IDTOP{};
    FArray<int64_t, 6, 67> IDTGM{};
    FArray<int64_t, 6, 41> IDTPR{};
    FArray<int64_t, 6, 49> IDTDS{};
    FArray<int64_t, 6, 200> IDTPF{};
    // The engine input vector: items of the deck that have no row of their own (structure and
    // layout items, humidity and x-side option words) and that the copy into the exchange block
    // reads from elements 1-162.
    FArray<double, 1000> WymoInput = filled<FArray<double, 1000>>(MISSING_VALUE);

private:
    template <class A>
    static constexpr A filled(double value) {
        A a{};
        a.fill(value);
        return a;
    }
};

}  // namespace wymo
