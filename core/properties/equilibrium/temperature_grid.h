#pragma once
// The temperature grid of a data set whose tables are generated from component data: the
// bubble and dew temperatures at the set pressure (marched up from a low pressure, or from the
// pressure of the stream's previous set, in steps of at most 5 bar), grid temperatures that put
// the bubble and dew points on grid points and give the two-phase range more points than its
// length alone would, and the equilibrium phase split at every grid point. The results stay in
// the working curve of PROPERTY_PACKAGE_CONTROL (the WC_ members), where the table builders read
// them: the pressure-level state (WC_PRESSURE, the bubble and dew temperatures, compositions and
// slopes, WC_AUX_VALUE and WC_INCONDENSABLE_COUNT) carries from one set of a stream to the next;
// the grid (WC_GRID_PRESSURE, WC_TEMPERATURE, WC_VAPOUR_FRACTION, the compositions and indices)
// is rebuilt for every set. None of these routines writes a message.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;
struct StreamSetModel;

// Kinds of SET_PROPERTY_PRESSURE_LEVELS.
inline constexpr int64_t LEVELS_BUBBLE_ONLY = 1;
inline constexpr int64_t LEVELS_DEW_ONLY = 2;
inline constexpr int64_t LEVELS_BOTH = 3;
// Skip switch of SETUP_STREAM_TEMPERATURE_GRID that suppresses every equilibrium calculation.
inline constexpr int64_t GRID_NO_EQUILIBRIUM = 2;
// Skip switch of a set whose tables the component databank generates at the grid's points.
inline constexpr int64_t GRID_FROM_DATABANK = 1;
// Added to a bubble or dew status whose temperature was repaired after the two crossed.
inline constexpr int64_t STATUS_REPAIRED = 10;
// Share of the two-phase range in the grid, per kelvin, against 1 for the single-phase spans.
inline constexpr double GRID_TWO_PHASE_WEIGHT = 3.0;

// Grid of one data set at `pressure` between the bounds, for the feed z (mole fractions by
// component number). A point count outside 2..24 means 24; a negative count completes the grid
// already in the working curve (its first |count| points) with the dew and bubble points of a
// two-phase set instead of laying a new one. Phase code 0 liquid, 1 vapour, 2 two-phase; a
// two-phase set whose stream has no split at the pressure (one component above its critical
// pressure, or a mixture whose bubble and dew searches do not both find their points and that the
// tangent-plane test of its equation finds one phase at every temperature of the set) is laid
// out as a vapour set, without bubble or dew point, and the table builders then take it as one.
// Where the test finds a split that a search missed, the boundary the test gives stands for that
// search's point. A near-pure feed on the SRK method (one condensable component above 90 %) has
// its bubble and dew points and its two-phase points settled on its K-values to their last
// digits: next to its main component's critical point the searches end a tenth of a kelvin and
// more off, on a side that changes with the pressure, and a one-pass flash keeps its start. Point
// status j: the bubble status at the bubble index, the dew status at the dew index, the flash
// status at a two-phase point, 0 elsewhere. The outcome says where the phase of a two-phase set
// could not be decided (the searches failed and the test did not settle; the set is then laid
// out as one phase) and where a boundary the test found beyond the bounds still split the feed as
// far as its walk reaches (half the lower bound below it, half the upper bound above it), so that
// the boundary stands at the walk's end (or at the lowest temperature of the main component's
// data, below which no bubble point is put); and where bubble and dew searches that both
// converged were overruled to one phase, with their points; the caller reports each.
struct GridPhaseOutcome {
    bool decided = true;
    double bubble_at_reach = 0.0;   // K: the bubble point put at the walk's end, 0 none
    double dew_at_reach = 0.0;      // K: the dew point put at the walk's end, 0 none
    double overruled_bubble = 0.0;  // K: the bubble point of converged searches overruled, 0 none
    double overruled_dew = 0.0;     // K: their dew point
};
GridPhaseOutcome SETUP_STREAM_TEMPERATURE_GRID(Core& c,
                                               int64_t first,                 // in: first component number
                                               int64_t last,                  // in: last component number
                                               int64_t point_count,           // in: 12 from the set-up
                                               int64_t skip,                  // in: 2 no equilibrium
                                               int64_t method,                // in: VLE method code
                                               int64_t phase_code,            // in: 0, 1 or 2
                                               double pressure,               // in: set pressure, Pa
                                               double lower,                  // in: lower temperature bound, K
                                               double upper,                  // in: upper temperature bound, K
                                               ArrayRef<const double> z,      // in: feed, 20 by component number
                                               ArrayRef<int64_t> point_status);  // out: 24

// Bubble and/or dew temperature of the feed at `pressure`, continuing the pressure-level state
// of the working curve. statuses(1) bubble, statuses(2) dew: 0 found; the statuses of
// BUBBLE_POINT and DEW_POINT otherwise, raised by 10 for a temperature repaired after the two
// crossed. `model` is the stream set's at `pressure` (stream_set_model): a single component
// takes its line at `pressure` at once, on its own equation where it has one.
void SET_PROPERTY_PRESSURE_LEVELS(Core& c,
                                  const StreamSetModel& model,  // in
                                  int64_t first,               // in
                                  int64_t last,                // in
                                  int64_t kind,                // in: 1 bubble, 2 dew, 3 both
                                  int64_t method,              // in: VLE method code
                                  double pressure,             // in: Pa
                                  ArrayRef<const double> z,    // in: feed, 20 by component number
                                  ArrayRef<int64_t> statuses);  // out: 2

// n grid temperatures from `lower` to `upper`, ascending, with the bubble and dew temperatures
// on grid points (indices 0 when they are not on the grid). Bubble or dew points outside the
// bounds are put in front of or behind them. A two-phase range overlapping the bounds gets a
// share of the points by its length times `weight`; the last two-phase interval is halved. When
// the points are too few for that placement the grid takes equal steps between the bounds.
void SET_PROPERTY_TEMPERATURE_RANGE(int64_t n,           // in: 2..24
                                    double lower,        // in: K
                                    double upper,        // in: K
                                    double Tb,           // in: bubble temperature, K (0 none)
                                    double Td,           // in: dew temperature, K (0 none)
                                    double weight,       // in: two-phase weight
                                    int64_t& ib,         // out: bubble index
                                    int64_t& id,         // out: dew index
                                    ArrayRef<double> T); // out: n temperatures, K

// Bubble temperature of a grid without a bubble point (incondensable components) estimated
// below it: the vapour fractions V1, V2 at its first two points T1, T2 extrapolated linearly in
// 1/T to zero, r = V1 / (|V2 - V1| + 1e-6) at most 100 steps of 1/T2 - 1/T1 back.
double bubble_temperature_below_grid(double T1, double T2, double V1, double V2);

}  // namespace wymo
