#pragma once
// The design search: which candidate exchanger comes next. The first call of a search sizes a
// start point from the duty's flows and the design limits; every later call resizes the last
// evaluated candidate from its area, pressure drops, velocities and fan power; each call writes
// the proposal into the geometry blocks and the deck's pass-layout records, or ends the search.
// The search keeps what it learnt between calls (DESIGN_SEARCH_MEMORY) so that it does not
// propose again a geometry that failed, and every loop of it ends by itself or at a cap.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// The search ends itself when it cannot go on: a candidate whose tubes cannot be laid out in
// passes (MSG_DESIGN_LAYOUT_FAILED), and a resize that found no pass count for its tubes or
// reached the cap of its widening steps (MSG_DESIGN_SEARCH_STALLED). Counted; the blocks keep the
// last candidate written.
// Widening steps one loop of a resize may take.
inline constexpr int64_t DESIGN_WIDENING_CAP = 10000;

// call_number: 1 for the first call of a search, then 2, 3, ...; DTGM: the deck geometry records,
// of which 106 and 108-108Z are rewritten; status: 2 on entry, 2 when the search ends on the bay
// limit. The search is over when bit 0 of DESIGN_SEARCH_MEMORY.DESIGN_SEARCH_STATE is set.
void NEXT_DESIGN_CANDIDATE(Core& c, int64_t call_number, FArray<double, 6, 67>& DTGM, int64_t& status);

// The requirements the calculated candidate falls short of, as the search judges it before its
// next proposal: CANDIDATE_SHORT_* bits (core/run/design_candidate_blocks.h), 0 when it meets them
// all. The area required is the rating's with the input's excess of area.
int64_t design_candidate_shortfalls(const Core& c);

// The last candidate against the requirements: fills DESIGN_PROPOSAL with what changes, or sets
// the search state to -1. Called by NEXT_DESIGN_CANDIDATE from the second call on.
void RESIZE_DESIGN_CANDIDATE(Core& c, int64_t call_number);

}  // namespace wymo
