#pragma once
// The tables of one data set of a stream whose properties come from the NEL40 databank: at every
// point of the grid that the temperature grid set-up left in the working curve, the databank is
// asked for the liquid properties of the point's liquid and the vapour properties of its vapour,
// and the set's liquid and vapour tables, T-h-x curve, level arrays and boundary slopes are
// written from the answers.
//
// While the set's requests run, the databank holds the stream's pair coefficients (the entries of
// BINARY_COEFFICIENTS for its components, 0 where none is given), the ones its VLE uses; it gets
// its own back when the generation ends.
//
// A request does not stop the generation: the tables take the result areas whatever the status,
// and an area the databank does not write keeps the previous request's values (zeros before the
// first). A point whose status is an error or a warning is reported with P35 (once per series of
// one class, again at a page break), a range line on each report unit and check entry 833, all
// counted in the status block; with the shipped databank (9999 on every request) every grid
// request is an error, so the set-up ends with errors, while every table value stays finite.
#include <cstdint>

#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

struct Core;

// Databank code of water, whose liquid enthalpy the databank counts from the vapour's zero: a
// one-component liquid-only set of it gets the latent heat at 0 C added to its curve enthalpies.
inline constexpr int64_t NEL40_WATER = 1;
inline constexpr double WATER_ENTHALPY_OFFSET = 2547000.0;  // J/kg

void GENERATE_NEL40_CURVES(Core& c,
                           PROPERTY_REPORT_CONTEXT& context,  // in/out: report units, page state
                           int64_t set,                       // in: 1..40
                           PACKAGE_STATUS& status);           // in/out: errors, severity, warnings

}  // namespace wymo
