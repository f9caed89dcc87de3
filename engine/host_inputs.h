#pragma once
// The host's input variables as a whole: every name the engine reads of a case (the exchange
// block's scalars and arrays, the property data, the deck's property lines and texts), and what
// the engine asks of them all at once. An import replaces the case the maps hold: what an earlier
// import or a check set is cleared before the new deck's values are written, and what the host
// itself set is named. A value that is not a number, or is infinite, is named for the check that
// refuses it. And a digest tells whether the host has changed its maps since the engine last read
// or wrote them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wymo {

class ScalarMap;
class ArrayMap;

struct HostInputNames {
    std::vector<std::string> scalars;           // numbers, and the deck's title, item and run texts
    std::vector<std::string> arrays;            // element by element, no layout of their own
    std::vector<std::string> curve_arrays;      // laid out stream, curve, point
    std::vector<std::string> component_arrays;  // laid out stream, component
    std::vector<std::string> fraction_arrays;   // a component's phase fractions (Comp01LiqMoleFrc, ...)
};

// Every input name the engine reads.
HostInputNames host_input_names();

// A digest of every input variable the maps hold (its values, sources and layout), a null map
// digested as absent: equal digests, the engine would read the same case from the maps.
uint64_t host_inputs_digest(const HostInputNames& names, const ScalarMap* scalars, const ArrayMap* arrays);

// Clears every input value that the engine set (source 2: an import, or a check that defaulted
// it) and every one that no read takes (source 0, which a check's default may have): the value,
// its source and its status. A value of any other source is the host's and stays.
void clear_values_set_by_engine(const HostInputNames& names, ScalarMap* scalars, ArrayMap* arrays);

// Each input variable holding values the host set itself (source 1), one line each: the name and
// how many values ("BayPar", "LiquidDensity (7 values)").
std::vector<std::string> variables_set_by_host(const HostInputNames& names, const ScalarMap* scalars,
                                               const ArrayMap* arrays);

// Each number the engine would read (a source other than 0) that is not a number or is infinite,
// named with its place and value: "TubeOD: nan", "Temperature, stream 1, set 1, point 3: inf".
std::vector<std::string> values_not_finite(const HostInputNames& names, const ScalarMap* scalars,
                                           const ArrayMap* arrays);

}  // namespace wymo
