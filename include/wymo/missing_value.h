#pragma once
// The missing-value marker, on both sides of the host exchange.
//
// Into the engine: a host variable that is empty, or whose text does not read as a number, reads
// as MISSING_VALUE (0 as an integer): the item is "not given", and the check defaults it or
// reports it missing.
// Out of the engine: a value that holds the marker (a real equal to MISSING_VALUE, an integer
// equal to 0 or MISSING_INTEGER) is never written to the host, so the host variable keeps what it
// held. In maps made fresh for the results (prepare_result_maps of wymo/host_case.h) a result that
// did not come stays empty: test ScalarLink::isEmpty() before reading it, since an empty variable
// read as a real gives MISSING_VALUE, which prints as 0.000 and is no result at all.
#include <cstdint>

namespace wymo {

// A real that is not given holds this value.
inline constexpr double MISSING_VALUE = 1.0e-20;
// Integer tables that are not set hold this value.
inline constexpr int64_t MISSING_INTEGER = -32767;

}  // namespace wymo
