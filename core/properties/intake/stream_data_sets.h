#pragma once
// The package's data sets of one stream, built from the gathered and range-tested property input
// of the component-curve store.
#include <cstdint>

#include "core/base/farray.h"
#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

struct Core;

// Fills the stream's index record, and per data set its point counts, curve indexes, codes,
// temperature range, pressure, T-h-x curve, property tables and the phase molecular weights and
// enthalpies of its level tables; then the stream's component slots and, for a stream of
// components, its composition and mixture molecular weight. A stream of tables without a
// molecular weight gets one from its phase tables, from the ideal gas at its first vapour set's
// last point, or 100.001 kg/kmol. Vapour table point j of curve point k is k - o, o the curve
// points before the first vapour point of a two-phase set. A stream above the gathered count
// raises P10; a pure databank liquid's upper temperature limit above its boiling point is
// lowered to it with warning P37. A stream outside 1..20 is a program error (CoreError).
void SETUP_STREAM_DATA_SETS(Core& c,
                            PROPERTY_REPORT_CONTEXT& context,    // in/out: messages
                            int64_t stream,                      // in: 1..20
                            int64_t basis,                       // in: non-zero mass, 0 mole fractions
                            ArrayRef<const double> composition,  // in: fraction of the k-th component
                            PACKAGE_STATUS& status);             // in/out

}  // namespace wymo
