#pragma once
// The older input route: from the input deck (import) or the exchange block (check, execute) to
// the deck arrays with their defaults, through the options and deck-to-blocks steps, to the
// started property package and the input listings. The main routine does not take it; direct
// callers do.
#include <cstdint>

#include "core/base/farray.h"
#include "core/checks/check_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/package_setup_blocks.h"

namespace wymo {

struct Core;
struct ContextRecord;
class DeckLineSource;

// The route, for the context record's run kind: 1 reads the deck and converts it to SI; 2 and 3
// take the exchange block, apply the table defaults and the later steps. status: 2 success, 1 a
// fatal error in the input. The deck-reader counts and control word start afresh at every call.
// The working set keeps its own copy of the geometry array; DTGM receives it when the route ends.
void LEGACY_INPUT(Core& c,
                  int64_t& status,                 // in/out
                  int64_t& JEXEC,                  // in/out: case word
                  int64_t& JINPUT,                 // in/out: restart word
                  int64_t pass,                    // in: the main routine's outer pass, from 1
                  const ContextRecord& context,    // in
                  FArray<double, 6, 67>& DTGM);    // in/out
// The same, reading the deck of an import from the given lines instead of the unit MREADQ.
void LEGACY_INPUT(Core& c, int64_t& status, int64_t& JEXEC, int64_t& JINPUT, int64_t pass,
                  const ContextRecord& context, FArray<double, 6, 67>& DTGM, DeckLineSource& source);

// The trace of the route's input arrays on the monitor unit MONTRQ.
void DGWINP(Core& c,
            const FArray<double, 6, 9>& DTOP,
            const FArray<double, 6, 67>& DTGM,
            const FArray<double, 6, 41>& DTPR,
            const FArray<double, 6, 49>& DTDS,
            const FArray<double, 6, 200>& DTPF,
            int64_t ICNTRL,
            const PACKAGE_STATUS& IERRDT,
            int64_t JEXEC,
            int64_t JINPUT,
            int64_t JOPTNQ);

// What the property start hands to the package set-up, built from the deck arrays.
struct LegacyPropertyInputs {
    PACKAGE_SETUP_REQUEST request{};
    FArray<int64_t, 2> basis{};                    // 1 mass composition
    FArray<double, PACKAGE_COMPONENTS, 2> flows{};  // component flows per stream
    FArray<double, PACKAGE_STREAMS> pressures{};    // Pa
    double tube_side_temperature = 0;               // K
    double x_side_temperature = 0;                  // K
};
LegacyPropertyInputs legacy_property_inputs(const Core& c,
                                            const FArray<double, 6, 9>& DTOP,
                                            const FArray<double, 6, 41>& DTPR,
                                            const FArray<double, 6, 49>& DTDS,
                                            int64_t lines_used,
                                            int64_t page_number);

// Starts the property package from the deck arrays: sets the tube-side phase switch, switches the
// tube-side flow distribution off (615) without a two-phase stream, and raises 559 for errors of
// the package and 614 for a liquid-only x-side stream. status becomes 1 on a fatal error.
void LEGACY_PROPERTY_START(Core& c,
                           const FArray<double, 6, 9>& DTOP,
                           const FArray<double, 6, 41>& DTPR,
                           const FArray<double, 6, 49>& DTDS,
                           int64_t& lines_used,   // in/out: of the line-printer report
                           int64_t& page_number,  // in/out
                           int64_t& status);      // in/out

// The tube-side phase switch of the package's phase code for the tube-side stream: 0 or less
// liquid only (1), 1 gas only (3), above 1 two-phase (2).
int64_t tube_side_phase_switch(int64_t phase_code);

}  // namespace wymo
