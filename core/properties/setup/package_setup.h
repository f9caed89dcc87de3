#pragma once
// The one entry of the property package: a run of the package for up to 20 streams, from the
// intake of the property input to the level tables, curve checks and reports that the property
// evaluation reads for the rest of the run.
#include <cstdint>
#include <string_view>

#include "core/base/farray.h"
#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/package_setup_blocks.h"

namespace wymo {

struct Core;

// Resets the package blocks and builds them anew: banner, the intake of the property input
// (input mode 1; the direct intake of mode 2 runs only when the input-mode word holds 2, which
// this routine never leaves there), per stream its data sets, per data set its grid or NEL40
// curves, level table, regrid, curve check and reports, then the component curve ends, phase
// split and boundary table. An error counted by the intake or the data-set set-up skips the
// building steps; the closing steps (component reports, end note, the line " *** NO PROPERTIES
// PACKAGE ERRORS OR WARNINGS") always run. status is cleared on entry and counts every message.
// Streams beyond those the caller describes get basis 0 and no fractions, whatever word 6 asks;
// a stream pressure below 0.1 Pa, or one that is not a finite number, is error P16.
void SETUP_STREAM_PROPERTIES(Core& c,
                             PACKAGE_SETUP_REQUEST& request,                    // in/out: 11, 12 for kind 1
                             int64_t component_count,                           // in: fractions per stream
                             int64_t streams_given,                             // in: n, streams described
                             ArrayRef<const int64_t> basis_flags,               // in: n; non-zero mass
                             ArrayRef<const double> compositions,               // in: component_count x n
                             const FArray<double, PACKAGE_STREAMS>& pressures,  // in: per stream, Pa
                             double bound_a,                                    // in: K
                             double bound_b,                                    // in: K, either order
                             std::string_view name,                             // in: 5 characters
                             PACKAGE_STATUS& status);                           // out/in: counts

// Per data set of the stream whose data source is 3 or more: the temperature grid from
// component data (12 points) with its point notes, and the NEL40 curves where the stream asks
// for them; then every set's working curve is stored for the level build.
void SETUP_STREAM_SET_GRIDS(Core& c,
                            PROPERTY_REPORT_CONTEXT& context,                // in/out: messages
                            int64_t stream,                                  // in: 1..20
                            const FArray<double, PACKAGE_DATA_SETS>& low_T,  // in: per set, K
                            const FArray<double, PACKAGE_DATA_SETS>& high_T, // in: per set, K
                            PACKAGE_STATUS& status);                         // in/out

}  // namespace wymo
