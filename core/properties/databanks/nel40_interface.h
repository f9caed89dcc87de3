#pragma once
// The one entry to the NEL40 component databank, and the report of a property point on which the
// databank gave a status above 0 (one range line per report unit, the user's own P message and a
// check-message entry 833). The databank itself lies outside the system; what sits behind the
// entry is the service installed in Core (component_databank_blocks.h).
#include <cstdint>

#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

struct Core;

// Point kinds of the range report.
inline constexpr int64_t POINT_SATURATION_LINE = 1;  // method 4
inline constexpr int64_t POINT_IDEAL_GAS = 2;        // method 7
inline constexpr int64_t POINT_LIQUID = 3;           // method 2
inline constexpr int64_t POINT_VAPOUR = 4;           // method 3

// Check code of a property point that the databank flagged.
inline constexpr int64_t CHECK_DATABANK_POINT = 833;

// Asks the installed databank with the record of the databank's own call, filled by name. Every
// member is the caller's own and is passed on as it is; the shipped databank sets the status to
// 9999 and writes nothing else.
void NEL40_INTERFACE(Core& c, Nel40Arguments call);

// A run starts: the installed databank lets go of the values it held for earlier runs. Its held
// values are what its calls would work out again, so they may serve every set-up of one run;
// letting go at each run keeps a host's many cases from filling its tables with states no later
// case asks for. The samples of a component's own equation that a set-up takes are held only in a
// run that sets its streams up again (the older road, then the input check).
void start_databank_run(Core& c, bool streams_set_up_again);

// A call of method 3 (its method word must say so) answered on the liquid's root of the databank's
// equation (ComponentDatabank::equation_liquid); a databank without one answers method 3 itself,
// whose single root its mixtures then have.
void nel40_equation_liquid(Core& c, Nel40Arguments call);

// The databank's call on a caller's areas: the pressure word, codes, composition and every result
// area of `areas`, with the caller's method, option, temperature, count and status.
Nel40Arguments nel40_arguments(Nel40Areas& areas, int64_t& method, int64_t& option, double& temperature,
                               int64_t& component_count, int64_t& status);

// One call with the caller's areas (pressure word, codes, composition and every result area) and
// option 1. Every result area is first set to the marker (codes 0, names blank) and the status to
// 9999, so a value or a status the databank does not deliver reads as missing, never as what an
// earlier call left.
void call_nel40(Core& c,
                int64_t method,           // in
                double temperature,       // in: K
                int64_t component_count,  // in: 1-20
                Nel40Areas& areas,        // in/out
                int64_t& status);         // out

// Class of a status above 0: 1 (error) for 104, 105 and above 200, else 2 (warning).
int64_t nel40_status_class(int64_t status);

// One line per report unit on a property point the databank flagged, in the context's unit set:
// the short form (defaults used) for a status of 200 or below other than 104 and 105, else the
// long form with the status and the debug codes of the point kind. On the first unit one line is
// reserved before the line, also for a kind other than 1-4, which writes nothing.
void REPORT_PROPERTY_RANGE_WARNING(Core& c,
                                   PROPERTY_REPORT_CONTEXT& context,     // in/out: page words
                                   int64_t kind,                         // in: point kind 1-4
                                   double temperature,                   // in: K
                                   const Nel40DebugCodes& liquid_codes,  // in
                                   const Nel40DebugCodes& gas_codes,     // in
                                   int64_t status);                      // in: status of the call

// What a user of the databank does with a point whose status is above 0: its own message (P34 of
// the component fetch, P35 of the curve generation; name "NEL40") of the point's class when the
// class differs from the series' last one (0 at a series' start) or the first unit's page is full,
// the range line, and check entry 833 with the point kind and codes 1, 2 and 5 of the kind's code
// area (liquid for kinds 1 and 3, gas for 2 and 4) at the point's temperature.
void report_databank_point(Core& c,
                           PROPERTY_REPORT_CONTEXT& context,     // in/out
                           int64_t message,                      // in: the user's P number
                           int64_t I1,                           // in: code or stream
                           int64_t IV1,                          // in: component or set
                           int64_t kind,                         // in: point kind 1-4
                           double temperature,                   // in: K
                           const Nel40DebugCodes& liquid_codes,  // in
                           const Nel40DebugCodes& gas_codes,     // in
                           int64_t point_status,                 // in: above 0
                           int64_t& series_class,                // in/out: class last raised
                           PACKAGE_STATUS& status);              // in/out

}  // namespace wymo
