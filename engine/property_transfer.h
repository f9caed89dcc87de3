#pragma once
// The property-data transfer: the host's property curves, component constants and compositions
// of both sides (tube side, outside) between its variable maps and the core's property exchange
// records. Three uses: reading the host's data into the records (direction 1), the check call's
// look-ups that move nothing (direction 0, no force), and writing the records of an imported deck
// to the host with source 2 (direction 0, force).
//
// Data sets are numbered in the order the transfer meets them: the tube side's curves first, then
// the outside's. A side's component constants, composition, composition code and component count
// belong to its first data set.
//
// The host's counts (streams, curves, points per curve, components) are checked against what the
// records hold before anything of a side is moved: a side that does not fit is not transferred
// at all, and the transfer says so on the monitor. In the direction into the core a refused side
// takes no data sets, so the next side's curves start where it would have started.
//
// A host variable that the transfer looks up and the maps do not hold ends it (the databank
// choices and the symbol array they select, Temperature, PressureReference and, before any side
// is moved, CompMolecularWeight); what was moved before stays moved. The result names that
// variable, and the monitor says so unless it is the tube side's databank choice, whose absence
// means the host supplies no property data.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wymo {

struct Core;
class ScalarMap;
class ArrayMap;

// A monitor line: a 3-character key and its text.
using MonitorLineSink = std::function<void(std::string_view key, std::string_view text)>;

// The key of the transfer's refusal lines.
inline constexpr std::string_view PROPERTY_TRANSFER_MONITOR_KEY = "WYP";

// The two sides the host describes, and the limits of their layout on the host's arrays.
inline constexpr int64_t PROPERTY_SIDES = 2;  // tube side, outside

// What the engine object keeps of its property transfers.
struct PropertyTransferState {
    int16_t component_count_ts = 0;  // of the last transfer that got past the databank look-ups
    int16_t component_count_ot = 0;
    MonitorLineSink monitor;         // refusals go here; none installed: they go nowhere
};

// What ended a transfer early for want of a host variable. Counts refused are not in it: the
// monitor reports those.
struct PropertyTransferResult {
    std::string_view missing;  // the host variable whose absence ended the transfer; empty when none
};

PropertyTransferResult TransferPropertyData(Core& c,
                                            PropertyTransferState& state,
                                            ArrayMap& A,         // in/out: the host's array variables
                                            ScalarMap& S,        // in/out: the host's scalar variables
                                            int64_t direction,   // in: 1 host to core, 0 core to host
                                            int64_t force);      // in: direction 0: write all, source 2

// Direction 0 only: an array of that name with fewer than count streams gets count streams.
void EnsureStreamCount(ArrayMap& A, std::string_view name, int64_t count, int64_t direction);

// The host variables the transfer reads and writes, for a host that lays out its maps before a
// transfer: the scalars; the arrays laid out per curve point (streams, curves per stream, points
// per curve; Temperature gives the layout); the arrays laid out per component (streams, one set,
// components per stream); and the arrays with no layout of their own (the compositions and the
// reference pressures). The fraction arrays of each component (Comp01LiqMoleFrc, ...) are not
// listed: a host creates them for the components it has.
struct PropertyDataNames {
    std::vector<std::string_view> scalars;
    std::vector<std::string_view> curve_arrays;
    std::vector<std::string_view> component_arrays;
    std::vector<std::string_view> plain_arrays;
};
PropertyDataNames property_data_names();

// The phase-fraction arrays the transfer reads for each component a side may have:
// Comp01LiqMoleFrc, Comp01VapMoleFrc, Comp01Liq2MoleFrc, ... to the most components of a set.
std::vector<std::string> fraction_array_names();

int16_t GetComponentCountTS(const PropertyTransferState& state);
int16_t GetComponentCountOT(const PropertyTransferState& state);

}  // namespace wymo
