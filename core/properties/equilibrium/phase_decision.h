#pragma once
// Whether a two-phase data set's stream splits at the set pressure, and where its boundaries lie
// when the bubble and dew searches did not both settle them. The set's stream answers as the
// model it is: one component (its searches, or its own equation's line, stand), a near-pure feed
// (one condensable component above 90 %, whose boundaries follow its main component's line and
// are settled on its K-values) or a mixture (the searches confirmed, or replaced, by the phase
// test of the set's own K-value method).
#include <cstdint>
#include <functional>

#include "core/base/farray.h"

namespace wymo {

struct Core;
struct GridPhaseOutcome;

enum class PhaseDecision { SPLIT, ONE_PHASE, UNDECIDED };

// The kind of stream a set's feed is, fixed for the set and its pressure.
enum class StreamSetKind {
    ONE_COMPONENT,  // a single component with a fraction (its own equation or the package's line)
    NEAR_PURE,      // one condensable component above 90 %, a trace or more of others, SRK method
    MIXTURE,        // everything else
};

// What the grid and the phase decision read of a set's stream, formed once per set and pressure.
struct StreamSetModel {
    StreamSetKind kind = StreamSetKind::MIXTURE;
    int64_t main = 0;             // component of the largest share (0: no fraction)
    double main_share = 0.0;      // its share of the feed
    double main_Tc = 0.0;         // K, the package's constants of the main component
    double main_Pc = 0.0;         // Pa; a component alone on its own equation: that equation's
    double data_floor = 0.0;      // K: the lowest temperature of the main component's data
    bool own_equation = false;    // one component that its databank gives an equation of its own
    double feed = 0.0;            // the sum of the feed's fractions
    int64_t present = 0;          // the components with a fraction
    bool whole_feed = true;       // the fractions sum to 1 within the check's tolerance
    double pressure = 0.0;        // Pa
    // The main component's saturation line: its databank's own equation wherever it has one (a
    // component alone and a near-pure feed alike), else the package's line; and that line's
    // critical pressure, where the main component alone stops splitting.
    bool own_line = false;        // the line is the main component's own equation's
    double line_Pc = 0.0;         // Pa
    // A single component: its boundaries are its saturation line's, one temperature.
    bool one_component() const { return kind == StreamSetKind::ONE_COMPONENT; }
    // A single component that its databank gives an equation of its own: its line, its critical
    // pressure and its grid's points are that equation's.
    bool on_own_equation() const { return one_component() && own_equation; }
    // A near-pure feed: its boundaries follow its main component's line, settled on its K-values.
    bool near_pure() const { return kind == StreamSetKind::NEAR_PURE; }
    // One component above its critical pressure: no boundary at all.
    bool one_component_above_critical() const { return one_component() && main_Pc > 0.0 && pressure >= main_Pc; }
    // A near-pure feed below its main component's critical pressure on that component's own line:
    // it splits next to the line at every such pressure, as the main component alone does.
    bool near_pure_below_critical() const { return near_pure() && line_Pc > 0.0 && pressure < line_Pc; }
    // The main component's saturation temperature (K) at P (Pa) on the set's line; false (T
    // untouched) where the line has none there.
    bool main_saturation_temperature(Core& c, double P, double& T) const;
};

StreamSetModel stream_set_model(Core& c, int64_t first, int64_t last, int64_t method, double P,
                                ArrayRef<const double> z);

// The decision for a set whose bubble and dew searches have run (level_status 0 where each
// settled, the working curve holding their points): SPLIT with both boundaries in the working
// curve, ONE_PHASE, or UNDECIDED where the test did not settle. `outcome` receives the boundaries
// put at a limit and a split of settled searches that the decision overruled.
PhaseDecision decide_phase_split(Core& c, const StreamSetModel& model, int64_t first, int64_t last, int64_t method,
                                 double P, double lower, double upper, ArrayRef<const double> z,
                                 FArray<int64_t, 2>& level_status, GridPhaseOutcome& outcome);

// A phase test's answer at a temperature: PHASE_STABLE, PHASE_SPLITS or PHASE_UNDECIDED.
using PhaseVerdict = std::function<int64_t(double T)>;

// The splitting end of the bracket between `one_phase` and `splitting` (either may be the lower)
// once halved to `tolerance`. A temperature the test leaves undecided counts as neither answer:
// the bracket's quarter points are asked in its place, each settled answer narrowing it, and the
// halving ends where neither settles; so both ends always rest on settled answers.
double halved_phase_boundary(double one_phase, double splitting, double tolerance, const PhaseVerdict& verdict);

// From a temperature found splitting, steps of `step` (signed) while `within` holds and the test
// does not find the feed one phase: `split` ends at the last temperature found splitting, `next`
// at the first found one phase or the first not `within`. A temperature the test leaves undecided
// is stepped over as neither.
void walk_while_splitting(double& split, double& next, double step, const std::function<bool(double)>& within,
                          const PhaseVerdict& verdict);

}  // namespace wymo
