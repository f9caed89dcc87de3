#pragma once
// The host's input variables as a whole: every name the engine reads of a case (the exchange
// block's scalars and arrays, the property data, the deck's property lines and texts), and what
// the engine asks of them all at once. An import replaces the case the maps hold: what an earlier
// import or a check set is cleared before the new deck's values are written, and what the host
// itself set is named. A value that is not a number, or is infinite, is named for the check that
// refuses it. And a digest tells whether the host has changed its maps since the engine last read
// or wrote them.
//
// Each walk goes through the map's variables and the names side by side, both in name order, so
// that it costs one pass over the map and none of a look-up a name: the engine makes these walks
// on every import, transfer and check.
#include <cstdint>
#include <string>
#include <vector>

namespace wymo {

class ScalarMap;
class ArrayMap;

// How the engine reads an input variable.
enum class HostInputKind {
    number,     // a number, or an array of numbers element by element
    text,       // a text, or an array of texts (names)
    curve,      // an array of numbers laid out stream, curve, point
    component,  // an array of numbers laid out stream, component
};

struct HostInputName {
    std::string name;
    HostInputKind kind;
};

struct HostInputNames {
    std::vector<HostInputName> scalars;  // in name order
    std::vector<HostInputName> arrays;   // in name order; the fraction arrays of every component among them
};

// Every input name the engine reads.
HostInputNames host_input_names();

// A digest of every input variable a map holds (its values, sources and layout), a null map
// digested as absent: equal digests, the engine would read the same from the map.
uint64_t host_inputs_digest(const HostInputNames& names, const ScalarMap* scalars);
uint64_t host_inputs_digest(const HostInputNames& names, const ArrayMap* arrays);

// Clears every input value that the engine set (source 2: an import, or a check that defaulted
// it) and every one that no read takes (source 0, which a check's default may have): the value,
// its source and its status. A value of any other source is the host's and stays.
void clear_values_set_by_engine(const HostInputNames& names, ScalarMap* scalars, ArrayMap* arrays);

// Each input variable holding values the host set itself (source 1), one line each, scalars first,
// each kind in name order: the name and how many values ("BayPar", "LiquidDensity (7 values)").
std::vector<std::string> variables_set_by_host(const HostInputNames& names, const ScalarMap* scalars,
                                               const ArrayMap* arrays);

// Each number the engine would read (a source other than 0) that is not a number or is infinite,
// named with its place and value, scalars first, each kind in name order: "TubeOD: nan",
// "Temperature, stream 1, set 1, point 3: inf".
std::vector<std::string> values_not_finite(const HostInputNames& names, const ScalarMap* scalars,
                                           const ArrayMap* arrays);

}  // namespace wymo
