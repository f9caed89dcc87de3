#pragma once
// Representative tube groups, their calculation sequence and the tube-row set-up of a case.
//
// Adjacent tubes of one row and one pass whose tubes at the same positions in the row before
// belong to one group (for row 1: whose face positions have one x-side source group) behave alike
// and form one group; the thermal model calculates the middle tube of each group, weighted by its
// tube count. For bundle types 4 and 5 the empty position of the short rows can sit at the row
// end (alignment 1) or the row start (alignment 2); the alignment with fewer groups is kept. The
// groups are put in their order of calculation (by pass, then row, then group) and every pass
// gets its count of groups and the index of its first one in that order.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

inline constexpr int64_t SEQUENCE_GROUP_LIMIT = 6000;  // groups of all passes together, per pass 6000 div NTSPS

// The whole tube-row, pass and group set-up of a case: the tube-pass map, the x-side inlet
// distribution and flows, then the groups, sequence and per-pass table of each alignment tried,
// and the tubes per group column NTUGR. Every argument of the set-up is a member of the named
// blocks (QGBUND, QGUNIT, QGTUBE, QAIRDV, UPUNIT, UARINL, QMONTR, QDVICE) or of the tube
// arrangement maps, read and written there; TTARA must hold its preset (the unit inlet
// temperature). Returns IERFTL: 1 when the case must stop, else 2.
//
// Bundles of several circuits group their first section, its own last position taking the part
// of the row end for the short rows of types 4 and 5. A row with no position to compare (one
// position, or two under alignment 2) keeps the single-tube preset where it applies; otherwise
// its tubes form one group when they share a pass, and the alignment fails when they do not.
// A row of more than 200 groups stops the case with 3002 before the column counts are written.
int64_t TUBE_ROW_SETUP(Core& c, int64_t IERFTL);

// The groups of one alignment; returns the flag, 1 when the alignment cannot be represented
// (NTUGM is then left unwritten), else the flag as it came.
int64_t IRTSGP(Core& c, int64_t NRPBN, int64_t NTURM, int64_t NTURW,
               ShapedRef<int64_t, 3> NTUPG,  // in/out: (1:NTURM, 0:NTURW, 1:2)
               int64_t& NTUGM,
               ShapedRef<int64_t, 3> NTUGP,  // out: (1:NTURM, 1:NTURW, 1:3)
               int64_t& NTUGT, int64_t JBNUB, int64_t JLYBN, int64_t JMNTR2, int64_t JMNTR6, int64_t JRPBN,
               int64_t JTPBN, int64_t JTPBT, int64_t MONTR, int64_t flag);

// The calculation sequence. Returns IERFTL: 1 on 3019 or 3020, else as it came.
int64_t IRTSS(Core& c, int64_t NTUGM,
              ShapedRef<const int64_t, 3> NTUGP,  // in: (1:NTURM, 1:NTURW, 1:3)
              int64_t NTUGT,
              ShapedRef<const int64_t, 2> groups,  // in: NTUPG plane 2, (1:NTURM, 0:NTURW)
              int64_t NTURM, int64_t NTURW,
              ShapedRef<int64_t, 3> NTUSG,  // out: (1:NTUGM, 1:NTURW, 1:2)
              ShapedRef<int64_t, 2> NTUSS,  // out: (1:5, 1:NTUGT)
              int64_t JMNTR2, int64_t JMNTR6, int64_t MONTR, int64_t IERFTL);

// The per-pass table. Returns IERFTL: 1 on 3035 or 3015, else as it came.
int64_t IRTST(Core& c, int64_t NTSPS, int64_t NTUGT,
              ShapedRef<const int64_t, 2> NTUSS,  // in: (1:5, 1:NTUGT)
              int64_t& NTUGS,
              ShapedRef<int64_t, 2> NTUST,  // out: (1:2, 1:NTSPS)
              int64_t JMNTR2, int64_t JMNTR6, int64_t MONTR, int64_t IERFTL);

// Moves the empty position of every short row to the other end of the row and switches JTPBT
// between 1 (row end) and 2 (row start).
void IRTSTR(Core& c, int64_t NTURM, int64_t NTURW, int64_t& JTPBT,
            ShapedRef<int64_t, 2> NTUPG,  // in/out: plane 1, (1:NTURM, 1:NTURW)
            int64_t JMNTR2, int64_t JMNTR6, int64_t JTPBN, int64_t MONTR, int64_t IERFTL);

}  // namespace wymo
