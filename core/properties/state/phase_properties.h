#pragma once
// Transport and thermal properties of one phase of a process stream at a temperature and pressure,
// from the property tables that the property package keeps per data set (a liquid, a vapour and,
// where the stream forms two liquid phases, a second-liquid table of up to 24 points over
// temperature). The pressure is bracketed between two data sets, each set's table interpolated in
// temperature and the two blended linearly in pressure; two liquid phases are mixed into one
// effective liquid, with emulsion rules for the viscosity. Called at every step of the march for
// both phases: everything works in place on the package's fixed tables.
//
// Results and request flags are five values in the order density kg/m3, specific heat J/(kg K),
// viscosity Pa s, thermal conductivity W/(m K) and surface tension N/m; a result is computed only
// when its flag is 1. For the vapour the fifth is not a surface tension but d(cp)/dT, J/(kg K2).
// A result not asked is left as it came in. Counts read from the package are held to the tables'
// 24 points; a set with no points of a table gives nothing from it.
#include <cstdint>

#include "core/base/farray.h"
#include "core/checks/check_blocks.h"
#include "core/properties/blocks/held_lookup_blocks.h"
#include "core/properties/blocks/package_blocks.h"

namespace wymo {

struct Core;

// Phase requests. 1 (or -1) the liquid: the first liquid mixed with the second where both exist;
// 2 the vapour; 3 the first liquid alone; 4 the second liquid alone where it exists. Codes above
// 4 are taken as 1. 0 and codes below -1 are not requests (CoreError).
inline constexpr int64_t PHASE_LIQUID = 1;
inline constexpr int64_t PHASE_VAPOUR = 2;
inline constexpr int64_t PHASE_FIRST_LIQUID = 3;
inline constexpr int64_t PHASE_SECOND_LIQUID = 4;

// Statuses of the lookup: 0 the phase asked was given; 1 vapour was asked but the sets have no
// vapour data, liquid properties are returned; 2 liquid was asked without liquid data, vapour
// properties are returned; 3 neither phase has data, the results are as they came in.
inline constexpr int64_t LOOKUP_GIVEN = 0;
inline constexpr int64_t LOOKUP_LIQUID_FOR_VAPOUR = 1;
inline constexpr int64_t LOOKUP_VAPOUR_FOR_LIQUID = 2;
inline constexpr int64_t LOOKUP_NO_DATA = 3;

// The tables as the interpolation reads them, so that the second-liquid ones can stand in for
// the liquid ones: counts per set, pressures per set, tables (point, column, set).
using SetCounts = FArray<int64_t, PACKAGE_DATA_SETS>;
using SetPressures = FArray<double, PACKAGE_DATA_SETS>;
using LiquidTables = FArray<double, PACKAGE_TABLE_POINTS, 6, PACKAGE_DATA_SETS>;
using VapourTables = FArray<double, PACKAGE_TABLE_POINTS, 5, PACKAGE_DATA_SETS>;

// The properties of a phase of a stream at (T, P). The pressure may be given negated: the tables
// are read at |P| and the liquid split taken in the ln P mode of the stream flash. The density is
// computed when asked or when two liquids are mixed (the mixing needs it), and put back as it came
// in when it was not asked.
// Returns the status.
int64_t STREAM_PROPERTY_LOOKUP(Core& c,
                               int64_t stream,                  // in: 1..20
                               int64_t flag,                    // in: 0 linear, else table-interpolation mode
                               int64_t phase,                   // in: phase request
                               double T,                        // in: K
                               double P,                        // in: Pa
                               ArrayRef<const int64_t> wanted,  // in: five request flags
                               ArrayRef<double> results,        // in/out: five results
                               Holding<HeldViscosityLogs> logs = {});  // in/out: the caller's held logarithms

// STREAM_PROPERTY_LOOKUP of the liquid right after a vapour look-up of the stream at the same T
// and P with the same flag and request flags, whose results `vapour_made` holds (five): a stream
// without liquid data (one above its critical pressure) has the bracket answer the liquid from its
// vapour data, which is that look-up again, and takes its results.
int64_t liquid_look_up_after_vapour(Core& c, int64_t stream, int64_t flag, double T, double P,
                                    ArrayRef<const int64_t> wanted, ArrayRef<double> results,
                                    Holding<HeldViscosityLogs> logs, const FArray<double, 5>& vapour_made);

// The two data sets whose pressures bracket |P| among the stream's sets of the phase (1 and 4 the
// sets with liquid data, 2 those with vapour data, others all sets); both the same when one set
// is used. When the asked phase has no data in them it switches once to the other phase (status
// 2 from liquid to vapour, 1 from vapour to liquid); when that has none either, status 3. Phase 4 takes the bracket as it is; other phases take, of a pair where only one set
// has a two-phase range, that set. The status is left alone otherwise: the caller sets it to 0.
void BRACKET_PROPERTY_SETS(const Core& c,
                           int64_t stream,    // in
                           double P,          // in: Pa
                           int64_t& phase,    // in/out
                           int64_t& first,    // out: data set
                           int64_t& second,   // out: data set
                           int64_t& status);  // in/out

// One phase table interpolated in temperature on one or two sets and blended in pressure. With
// flag 0: linear in the segment (viscosity linear in ln mu), held to 100 segment widths below
// the first point and 101 above; the vapour density through the group 1/(rho (T + TOFF)) and
// scaled with the pressure. Floors from the table's end values keep extrapolated values sensible;
// a liquid surface tension never falls below 1e-4 N/m.
void INTERPOLATE_SET_PROPERTIES(const Core& c,
                                int64_t stream,                  // in: not read
                                int64_t flag,                    // in
                                int64_t phase,                   // in: 2 vapour, else liquid
                                double T,                        // in: K
                                double PA,                       // in: |P|, Pa
                                ArrayRef<const int64_t> wanted,  // in: five request flags
                                int64_t first,                   // in: data set
                                int64_t second,                  // in: data set
                                const SetCounts& liquid_counts,  // in
                                const SetCounts& vapour_counts,  // in
                                const SetPressures& pressures,   // in: Pa
                                const LiquidTables& liquid,      // in
                                const VapourTables& vapour,      // in
                                ArrayRef<double> results,        // in/out: five results
                                Holding<HeldViscosityLogs> logs = {});  // in/out: the caller's held logarithms

// The effective liquid of two liquid phases. Each record holds density, specific heat, viscosity,
// conductivity, surface tension and the phase's mass fraction of the whole stream. Density by
// volume, specific heat by mass, conductivity and surface tension by volume fraction; the
// viscosity by the package's two-liquid rule (0 or 5 the default: rule 1, or rule 4 for stream 1
// with more than 1 % vapour; 1 to 4 that rule; any other code leaves the viscosity result as it
// is). Raises the stream's viscosity-excess indicator when the result exceeds 1.5 times the more
// viscous liquid's viscosity, and its phase-inversion indicator where the rule says the
// continuous phase may change.
void EFFECTIVE_LIQUID_PROPERTIES(Core& c,
                                 int64_t stream,                      // in: 1..20
                                 int64_t flag,                        // in: not read
                                 double T,                            // in: K, for the indicators
                                 double P,                            // in: not read
                                 ArrayRef<const double> first_liquid,   // in: six values
                                 ArrayRef<const double> second_liquid,  // in: six values
                                 ArrayRef<const int64_t> wanted,      // in: five request flags
                                 ArrayRef<double> results);           // in/out: five results

// As EFFECTIVE_LIQUID_PROPERTIES with the viscosity by rule 2 and no indicators. No routine of the
// calculation calls it.
void EFFECTIVE_LIQUID_PROPERTIES_ALT(Core& c,
                                     int64_t stream,                        // in: not read
                                     int64_t flag,                          // in: not read
                                     double T,                              // in: not read
                                     double P,                              // in: not read
                                     ArrayRef<const double> first_liquid,   // in: six values
                                     ArrayRef<const double> second_liquid,  // in: six values
                                     ArrayRef<const int64_t> wanted,        // in: five request flags
                                     ArrayRef<double> results);             // in/out: five results

// n = 0 clears both viscosity indicators of every stream; then for streams 1..n (at most 20) each
// raised indicator becomes a check warning: 876 the viscosity excess, 877 a possible phase
// inversion, with the lowest and highest temperature at which it was raised. No routine of the
// calculation calls it.
void REPORT_EMULSION_VISCOSITY_WARNINGS(Core& c,
                                        int64_t n,                // in
                                        PACKAGE_STATUS& status);  // in/out

// The properties of one phase (1 liquid, 2 vapour) at curve point j of data set s, from the
// table point nearest the point's temperature; the sixth result is the phase's mass fraction of
// the stream at the point. Results start as the missing marker, and those not asked end as it.
// Returns the status: 0; 1 the nearest table point lies more than 0.001 K from the curve point
// (its values are used all the same); 2 the phase has no table points. A set or point outside
// the blocks is a program error (CoreError).
int64_t SET_POINT_PHASE_PROPERTIES(Core& c,
                                   int64_t stream,                  // in: for the indicators
                                   int64_t j,                       // in: curve point 1..26
                                   int64_t s,                       // in: data set 1..40
                                   int64_t phase,                   // in: 1 liquid, 2 vapour
                                   ArrayRef<const int64_t> wanted,  // in: five request flags
                                   ArrayRef<double> results);       // out: six results

// Where the linear lookup (flag 0) of a phase of a stream at |P| stops extrapolating: below `low`
// the segment factor is held at 100 first-segment widths under the first point, above `high` at
// 101 last-segment widths over the last segment's start, and beyond them every property of the
// phase stays as it is there, whatever the temperature. Of two bracketing sets the nearer limits.
// The phase is taken as the lookup takes it (switched where the sets hold only the other phase).
// Returns false where nothing is held: no data, or no table of two points or more with rising
// end segments (a one-point table gives its values at every temperature).
bool phase_extrapolation_limits(const Core& c,
                                int64_t stream,  // in: 1..20 (negated: the same)
                                double P,        // in: Pa
                                int64_t phase,   // in: phase request, as the lookup's
                                double& low,     // out: K
                                double& high);   // out: K

}  // namespace wymo
