#pragma once
// The tube-pass map of a bundle: for every tube position of every row, the tube-side pass of the
// tube there, or 0 where there is none. Row 1 is the row the x-side stream meets first; position
// i runs 1..NTURM across a row. Two ways to describe the passes:
//   symmetrical      every pass takes NTURP adjacent rows and NTUTR adjacent tubes of each of
//                    them, the passes laid out in serpentine order (counter-current puts the last
//                    pass at row 1, co-current the first); cross flow is one pass everywhere;
//   non-symmetrical  an ordered list of (last tube of a set as row x 1000 + position, pass) pairs
//                    read along the rows of the first circuit section.
// Circuits repeat the first section across the row; bundle types 4 and 5 lack the last tube of
// every circuit section in their even (4) or odd (5) rows. The tube count of the map is checked
// against NTUBN.
//
// Every routine returns IERFTL: as it came when no message is raised; 1 when the case stops
// (3005-3008, recorded); 2 when 3037 was counted.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;
struct TUBE_ARRANGEMENT_MAPS;

// NTUPG(1:NTURM, 0:NTURW, 1:2) of the tube arrangement maps, in the case's own shape.
ShapedRef<int64_t, 3> pass_map_view(TUBE_ARRANGEMENT_MAPS& maps, int64_t NTURM, int64_t NTURW);
// The map from NTUPG(1, 1, 1) to the end of its buffer: plane 1 from row 1, as the map routines
// take it.
ArrayRef<int64_t> pass_map_from_row_1(TUBE_ARRANGEMENT_MAPS& maps, int64_t NTURM);
// Row 0 of a plane, positions 1..NTURM: the face element across (plane 1), the face source group
// (plane 2).
ArrayRef<int64_t> face_row(TUBE_ARRANGEMENT_MAPS& maps, int64_t NTURM, int64_t NTURW, int64_t plane);

// Zeroes the words of NTUPG, NTUGP, NTUSG and NTUSS that a case of NTURM positions and NTURW rows
// can address (with the maps' own NTUGM and NTUGT, a failed alignment's count included) and that
// no earlier call reached; words already defined keep their values. Called before the maps'
// first writer and before their readers, so no read meets an undefined word.
void define_arrangement_maps(TUBE_ARRANGEMENT_MAPS& maps, int64_t NTURM, int64_t NTURW);

// The arguments of IRTSB in its order but the caller's flag IERFTL, which follows the record,
// filled by name at the call; the outputs are the caller's storage (references and array views),
// written in place. The map NTUPG is handed over as plane 1 of the tube arrangement maps from row 1
// to the end of the buffer (NTUPG(1, 1, 1) onwards); IRTSB first clears the case's extent of it
// (both planes, rows 1 on), so nothing of an earlier case or candidate survives where no rule
// reaches.
struct TubePassMapArgs {
    int64_t JFOTS;                  // in: 1 counter-current, 2 co-current, 3 cross flow
    int64_t JTPBN;                  // in: bundle type 1-5
    int64_t NRPBN;                  // in: circuits
    int64_t NTSPS;                  // in: passes
    int64_t NTUBN;                  // in: tubes in the bundle, all circuits
    ArrayRef<const int64_t> NTUPI;  // in: 81 (code, pass) pairs, from element 1
    int64_t NTURM;                  // in: most positions in a row
    int64_t NTURP;                  // in: rows per pass; above 0 the symmetrical layout
    int64_t NTURW;                  // in: rows
    int64_t NTUTR;                  // in: tubes per row of a pass (symmetrical)
    int64_t& JLYBN;                 // out: 1 symmetrical, 2 non-symmetrical
    int64_t& JRPBN;                 // out: 1 more than one circuit, else 2
    ArrayRef<int64_t> NRWPN;        // out: per pass, rows holding a tube of it (non-symm.)
    ArrayRef<int64_t> NTRPN;        // out: per pass, most of its tubes in a row (non-symm.)
    ArrayRef<int64_t> NTUPG;        // out: the map, plane 1 from row 1
    int64_t JMNTR2;                 // in: 1 writes the monitor print
    int64_t JMNTR6;                 // in: 1 adds input and control data
    int64_t MONTR;                  // in: monitor unit
};

// IERFTL in: the caller's flag.
int64_t IRTSB(Core& c, const TubePassMapArgs& a, int64_t IERFTL);

int64_t IRTSBS(Core& c, int64_t NRPBN, int64_t NTSPS, int64_t NTUBN, int64_t NTURP, int64_t NTURM, int64_t NTURW,
               int64_t NTUTR,
               ShapedRef<int64_t, 2> NTUPG,  // out: (1:NTURM, 1:NTURW)
               int64_t JFOTS, int64_t JMNTR2, int64_t JMNTR6, int64_t JRPBN, int64_t JTPBN, int64_t MONTR,
               int64_t IERFTL);

int64_t IRTSBN(Core& c, int64_t NRPBN, int64_t NTSPS, int64_t NTUBN, ArrayRef<const int64_t> NTUPI,
               int64_t NTUPM,  // in: pairs in use
               int64_t NTURM, int64_t NTURW,
               ShapedRef<int64_t, 2> NTUPG,  // out: (1:NTURM, 1:NTURW)
               int64_t JMNTR2, int64_t JMNTR6, int64_t JRPBN, int64_t JTPBN, int64_t MONTR, int64_t IERFTL);

// A short row lacks the last tube of each circuit section: the even rows of bundle type 4, the
// odd rows of type 5.
constexpr bool is_short_row(int64_t JTPBN, int64_t j) {
    return (JTPBN == 4 && j % 2 == 0) || (JTPBN == 5 && j % 2 != 0);
}

}  // namespace wymo
