#pragma once
// The host's input variables as a whole: every name the engine reads of a case (the exchange
// block's scalars and arrays, the property data, the deck's property lines and texts), and what
// the engine asks of them all at once. An import replaces the case the maps hold: what an earlier
// import or a check set is cleared before the new deck's values are written, and what the host
// itself set is named. A value that is not a number, or is infinite, is named for the check that
// refuses it.
//
// Each walk goes once through the map's variables and picks the values it is after by the value
// alone; only those are then tested for being inputs, against the names made the first time they
// are asked for. A walk over fresh maps, or over maps with nothing of the kind, costs one pass and
// no name: the engine makes these walks on every import and transfer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wymo {

class ScalarMap;
class ArrayMap;

// How the engine reads an input variable.
enum class HostInputKind {
    none,       // not an input the engine reads (a result, a name of the host's own)
    number,     // a number, or an array of numbers element by element
    text,       // a text, or an array of texts (names)
    curve,      // an array of numbers laid out stream, curve, point
    component,  // an array of numbers laid out stream, component
};

// Every input name the engine reads, made when first asked for.
class HostInputNames {
public:
    HostInputKind scalar(std::string_view name);
    HostInputKind array(std::string_view name);

private:
    struct Name {
        std::string name;
        HostInputKind kind;
    };
    static HostInputKind find(const std::vector<Name>& list, std::string_view name);
    void make();
    bool made_ = false;
    std::vector<Name> scalars_;  // in name order
    std::vector<Name> arrays_;   // in name order; the fraction arrays of every component among them
};

// The input variables holding values the host set itself (a source other than 0 and 2: the
// user's 1, or a code of the host's own), by name.
struct VariablesSetByHost {
    std::vector<std::string> scalars;
    std::vector<std::string> arrays;
};

// Clears every input value that the engine set (source 2: an import, or a check that defaulted
// it) and every one that no read takes (source 0, which a check's default may have): the value,
// its source and its status. A value of any other source is the host's and stays. Returns the
// variables holding values the host set. A map in which no value or source was ever set is
// passed over.
VariablesSetByHost clear_values_set_by_engine(HostInputNames& names, ScalarMap* scalars, ArrayMap* arrays);

// One variable that still holds values the host set, as a line names it: the name, with the count
// of such values for an array ("BayPar", "LiquidDensity (7 values)"), and their sources ("source
// 1", "sources 1 and 3").
struct KeptVariable {
    std::string variable;
    std::string sources;
};
// Each of those variables that still holds values the host set (an import writes over the others),
// scalars first, each kind in name order.
std::vector<KeptVariable> variables_set_by_host(const VariablesSetByHost& found, const ScalarMap* scalars,
                                                const ArrayMap* arrays);

// Each number the engine would read (a source other than 0) that is not a number or is infinite,
// named with its place and value, scalars first, each kind in name order: "TubeOD: nan",
// "Temperature, stream 1, set 1, point 3: inf". A map that cannot hold one (no value set may be
// one) is passed over.
std::vector<std::string> values_not_finite(HostInputNames& names, const ScalarMap* scalars, const ArrayMap* arrays);

}  // namespace wymo
