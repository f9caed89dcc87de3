#pragma once
// The design-candidate table of a run: each accepted design-search candidate (or the calculated
// case of the other modes, as candidate 1) becomes one row, with a line on the host monitor; in
// the search swept over the air outlet temperature each step is reported, the best step chosen
// by the run's criterion and the final design search set up at its conditions.
#include <cstdint>
#include <string>
#include <string_view>

namespace wymo {

struct Core;

// The monitor key of the table's headings, candidate lines and series-step lines.
inline constexpr std::string_view DESIGN_CANDIDATE_KEY = "WY4";

// After the cost estimate of every calculated case except in design mode 10. In the design
// search (JOPTNQ 12 or more) a candidate is refused (nothing stored or sent) when it was not
// calculated in full (PRESSURE_DROP_FACTOR not 1, or its tube-side pressure ran out), or its face
// or tube-side velocity exceeds a limit that is set (above 1e-5). An accepted candidate fills its
// row, is preceded by the four heading lines when it is the run's first, and is sent as one line.
// A ratio whose divisor is 0 or not given is stored as the marker; no row past the table's last
// is written. Returns true when the candidate was recorded.
bool RECORD_DESIGN_CANDIDATE(Core& c);

// At the end of a step of the swept search: sends the step's flow and outlet temperature, then
// makes the step's last accepted candidate the best when it beats the best so far by the run's
// criterion (1 price, 2 price and operating cost, 3 area, 4 highest face velocity; strictly, so
// an equal later value or a value that does not compare never wins). A candidate without a price
// never wins on price.
void CHOOSE_BEST_SERIES_STEP(Core& c);

// After the last step: the final design search (JOPTNQ 12) at the best step's x-side flow, outlet
// temperature and face velocity, with the kept duty; sends the conditions. Returns false, with a
// monitor line and nothing changed, when no step accepted a candidate: the run then goes on to
// its output phase.
bool START_SERIES_RERUN(Core& c);

// The largest number of candidates a design search may accept: the input's, within the table.
int64_t largest_candidate_count(const Core& c);

// Whether the table's x-side drop (and its DpRat) is the fan's part of the drop, as for an A- or
// V-frame, rather than the drop without it that the design search weighs.
bool x_side_drop_is_the_fans(const Core& c);

// The candidate line of row n as sent (98 characters, blank-padded to 120).
std::string candidate_line(const Core& c, int64_t n);

}  // namespace wymo
