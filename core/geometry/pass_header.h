#pragma once
// The tube-side flow geometry of the passes and headers of a bundle, from its tube-pass map:
// tubes, width and height of each pass in the header, the flow areas of the inlet header, of
// every turn from one pass to the next and of the outlet header, the hydraulic diameters of the
// two end headers, whether each turn is made in a header or by U-bends, and which representative
// tube group feeds which through a U-bend.
//
// Heights in a header run across the rows along the tube plate, from 0 at the outer edge of the
// last row to DDHDW at the outer edge of row 1; the header's depth runs out from the tube plate.
// Turn i leads from pass i to pass i + 1; index 0 stands for the inlet header, NTSPS for the
// outlet header.
//
// Every output is recomputed from the blocks on every call: the tube-side pressure routines call
// the set-up again with new header depths and rely on the pass data coming out as before.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// The pass and header set-up of a case. Its arguments are the members of QGTUBE, QGUNIT,
// QGBUND, QMONTR (switches 13 and 6), QDVICE and of the tube arrangement maps (the pass map, the
// groups, their sequence and per-pass table), read and written there; JBNUBQ is set to 1 when
// U-bends do not fit the tube counts. Returns IERFTL: 1 on 3017, 3018 or 3038 (recorded, the
// case stops, outputs not yet reached keep their values), 2 after 3051 (counted), else as it came.
int64_t IPASSC(Core& c, int64_t IERFTL);

// Flow area of the turn from pass MTSPS to MTSPS + 1 in a header of depth DDHDD: the faces
// through which tubes of the one pass border tubes of the other in the map, each counted once.
void IPHEAD(Core& c,
            double ACHDD,                        // in: area of the whole D-section
            double ANLYT,                        // in: layout angle, degrees
            double DDHDD,                        // in: depth of the header of the turn
            double DDHDL, double DDHDW,          // in: header length; extent across the rows
            double DDTUP,                        // in: diagonal pitch
            int64_t MTSPS,                       // in: the pass whose turn is wanted
            int64_t NTURM, int64_t NTURW,        // in
            double RRHDD,                        // in: D-section radius
            double XDTUP, double YDTUP,          // in: longitudinal and transverse pitch
            double& ACHDP,                       // out: area of the turn
            int64_t JLYTU, int64_t JMNTR, int64_t JMNTS, int64_t JTPBN, int64_t JTPBT, int64_t JTPHD,
            int64_t MONTR,
            ShapedRef<const int64_t, 2> NTUPG,   // in: the pass map, (1:NTURM, 1:NTURW)
            int64_t& IERFTL);

// Area and hydraulic diameter of the horizontal band between heights DVERTL1 < DVERTL2 of a
// D-section: a flat side of extent DDH on the tube plate and an arc of radius RDH whose centre
// lies on the centre line at WDH - RDH from the plate.
void IPDHED(Core& c,
            double ADH,                          // in: area of the whole section
            double ALDH,                         // in: header length (traced only)
            double DDH,                          // in: section extent across the rows
            double DHORIZ,                       // in: traced only
            double DVERTL1, double DVERTL2,      // in: lower and upper height of the band
            double RDH,                          // in: arc radius
            double WDH,                          // in: header depth
            double& APH,                         // out: band area
            double& EDH,                         // out: band hydraulic diameter
            int64_t ISECT, int64_t JMNTR, int64_t JMNTS, int64_t MONTR, int64_t& IERFTL);

// The groups that feed each representative tube group through a U-bend (0: fed from a header).
// Returns IERFTL: 1 on 3038 (recorded) when the groups of a pass do not divide evenly among its
// rows or a U-bend joins passes of unequal group counts, else as it came.
int64_t IPUTUB(Core& c,
               ArrayRef<const int64_t> JTPPC,       // in: turn types, 1..NTSPS-1
               int64_t NRPBN,
               ArrayRef<const int64_t> NRWPN, ArrayRef<const int64_t> NTRPN,  // in: per pass
               int64_t NTSPS, int64_t NTUGT, int64_t NTURM, int64_t NTURP, int64_t NTURW,
               ShapedRef<const int64_t, 2> NTUSS,   // in: (1:5, 1:NTUGT)
               int64_t NTUTR,
               ShapedRef<const int64_t, 2> NTUST,   // in: (1:2, 1:NTSPS)
               ArrayRef<int64_t> NTUPC,             // out: 1..NTUGT
               int64_t JBNUB, int64_t JLYBN, int64_t JMNTR, int64_t JMNTS, int64_t JRPBN, int64_t JTPBN,
               int64_t JUCON, int64_t MONTR, int64_t IERFTL);

}  // namespace wymo
