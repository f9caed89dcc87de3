#pragma once
// The arrangement of the tubes before any surface is set up: the pitches and layout code of a
// tube type, the tube-length balance of sheets and supports, and the bundle set-up by modes (1
// inclination, step length and tubes per row and type; 3 bundle dimensions and default header
// depths; 4 the tube-insert check). Lengths in m, angles in degrees.
#include <cstdint>

#include "core/base/farray.h"
#include "core/run/capacities.h"
#include "data/code_words.h"

namespace wymo {

struct Core;

using TubeTypeInts = FArrayB<int64_t, Dim<1, MAX_TUBE_TYPES>>;

// The width of a bundle of the given tubes per row at the transverse pitch (m): the bundle
// types 2 and 3 shift every other row by half a pitch to the side.
double bundle_width(int64_t tubes_per_row, double pitch, int64_t bundle_type);

// Completes the layout angle or the longitudinal pitch from the transverse pitch, sets the
// layout code and the diagonal pitch, and stops the case (3001) when the diagonal pitch is not
// above the tube (or fin root) diameter of round tubes; 3053 stops a staggered bundle at 90
// degrees, 3052 counts an in-line bundle given another angle (taken as 90). Never lowers
// IERFTL. A staggered bundle with neither an angle nor a longitudinal pitch has no diagonal
// pitch: the input checks always supply one, so that is a CoreError.
void IBNGPP(Core& c,
            double DIFNR,      // in: fin root diameter
            double DITUE,      // in: tube outside diameter
            double YDTUP,      // in: transverse pitch
            double& ANLYT,     // in/out: layout angle, degrees; 0 not given
            double& XDTUP,     // in/out: longitudinal pitch; 0 not given
            double& DDTUP,     // out: diagonal pitch
            int64_t& JLYTU,    // out: layout code
            int64_t switch1,   // in: 1 writes the trace
            int64_t switch2,   // in: 1 the trace lists the inputs
            int64_t JSHTU,     // in: tube shape, 0 round
            int64_t JTPBN,     // in: bundle type, 1 in-line
            int64_t JTPFN,     // in: fin code
            int64_t MONTR,     // in: monitor unit
            int64_t& IERFTL);  // in/out

void IBNGPP_MONITOR_PRINT(Core& c, double DIFNR, double DITUE, double YDTUP, double ANLYT, double XDTUP,
                          double DDTUP, int64_t JLYTU, int64_t switch1, int64_t switch2, int64_t JTPBN,
                          int64_t JTPFN, int64_t MONTR, int64_t IERFTL);

// The total tube length against the effective length, the two tube sheets and the supports.
// A support count below 1 is derived from the maximum spacing (per fan of a bay). A given
// effective length that differs from the balance (beyond 1e-6 relative) is kept and 619
// counted; modes 12 and 13 take the balance. A balance of 0 or less that would become the
// effective length stops the case: 619 is recorded at once with the total length and the
// balance. IERFTL: 0, 2 counted, 1 stop.
void TUBE_LENGTH_BALANCE(Core& c,
                         int64_t JOPTNQ,         // in: calculation mode
                         int64_t NFABYQ,         // in: fans per bay, 0 none
                         int64_t& supports,      // in/out: tube supports per bundle
                         double& ZDTUTQ,         // in/out: total tube length
                         double max_spacing,     // in: maximum support spacing
                         double support_width,   // in
                         double sheet_inlet,     // in: inlet tube-sheet thickness
                         double sheet_outlet,    // in: outlet tube-sheet thickness
                         double& ZDTUEQ,         // in/out: effective tube length
                         int64_t& IERFTL);       // out

// Modes of BUNDLE_ARRANGEMENT_SETUP.
inline constexpr int64_t ARRANGEMENT_TUBES = 1;
inline constexpr int64_t ARRANGEMENT_DIMENSIONS = 3;
inline constexpr int64_t ARRANGEMENT_INSERTS = 4;

// The arguments of BUNDLE_ARRANGEMENT_SETUP in its order but IERFTL, which follows the record,
// filled by name: the inputs by value, what it writes as references to the caller's words. The
// mode in brackets says which modes write a word.
struct BundleArrangementArgs {
    double ANARFQ;               // in: angle of the outside flow, degrees
    double ANBNRQ;               // in: tube-side flow direction (-90, 0, 90), degrees
    double& DDHDIQ;              // in/out: inlet header depth, m
    double& DDHDOQ;              // in/out: other header depth, m
    double DINZIQ;               // in: inlet nozzle inside diameter, m
    double DINZOQ;               // in: outlet nozzle inside diameter, m
    double XDTUPQ;               // in: longitudinal pitch, m
    double YDTUPQ;               // in: transverse pitch, m
    double ZDTUEQ;               // in: effective tube length, m
    double ZDTUTQ;               // in: total tube length, m
    const TubeTypeInts& NFNLRQ;  // in: last row of each tube type
    int64_t NFNTPQ;              // in: tube types
    int64_t NTUBNQ;              // in: tubes per bundle
    int64_t& NTURMQ;             // out (1), in (3): tubes in the longest row
    int64_t NTURWQ;              // in: rows
    int64_t NTUSPQ;              // in: steps per tube
    double& ACBNFQ;              // out (1): face area of one element, m2
    double& ANTUIQ;              // out (1): inclination, degrees
    double& DDBNHQ;              // out (3): bundle depth, m
    double& DDBNLQ;              // out (3): bundle length, m
    double& DDBNWQ;              // out (3): bundle width, m
    double& ZDTUSQ;              // out (1): step length, m
    int64_t& JFDTSQ;             // out (1): inclination class
    TubeTypeInts& NTUFNQ;        // out (1): tubes per tube type
    int64_t mode;                // in: 1, 3 or 4
    int64_t JBNUBQ;              // in: 3 every turn by U-bends
    int64_t JSHFAQ;              // in: frame type
    int64_t JTPBNQ;              // in: bundle type
    int64_t JTPHDQ;              // in: header type, 5 manifold
    int64_t NTSPSQ;              // in: passes
};

// Reads JOPTNQ, JDSTSQ, JPHTSQ (QCNTRL) and JESTSQ (QTHEAT); mode 1 may set JDSTSQ to 2.
// Mode 4 with tube inserts of enhancement type 6 needs the pass-insert check, which this build
// does not have: it throws rather than pass the inserts unchecked. Never lowers IERFTL.
void BUNDLE_ARRANGEMENT_SETUP(Core& c, const BundleArrangementArgs& a, int64_t& IERFTL);

}  // namespace wymo
