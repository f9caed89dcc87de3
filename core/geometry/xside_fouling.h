#pragma once
// The x-side fouling layer on the outside of every tube row: the layer thickness of each row from
// two given thicknesses and the rows they apply to, the fouled tube, fin root and fin tip
// dimensions and the fouled fin thickness and spacing row by row, and a stop of the case when
// the layer would close the gap between the tubes (3022), between the fin tips (3023) or
// between the fins (3024).
//
// Row 0 (the inlet face) takes row 1's layer on tube type 1. The fouled fin thickness and
// spacing have no row 0 in their block arrays: the routine keeps that row to itself and shows it
// in the trace only (nothing reads it; the single-row set-up takes the clean values).
#include <cstdint>

#include "core/base/farray.h"
#include "core/run/capacities.h"

namespace wymo {

struct Core;

using FoulRowTable = FArrayB<double, Dim<0, MAX_TUBE_ROWS>>;    // rows 0 to 100
using FoulRowTable1 = FArrayB<double, Dim<1, MAX_TUBE_ROWS>>;   // rows 1 to 100
using PerTubeType = FArrayB<double, Dim<1, MAX_TUBE_TYPES>>;
using PerTubeTypeInt = FArrayB<int64_t, Dim<1, MAX_TUBE_TYPES>>;

// The arguments of IFOULX in its order but IERFTL, which follows the record, filled by name: the
// inputs by value or as read-only references, the in/out row and the row tables as references
// to the caller's storage, written in place.
struct XsideFoulingArgs {
    double DDAF1;                 // in: layer thickness 1, m
    double DDAF2;                 // in: layer thickness 2, m
    const PerTubeType& DDFNR;     // in: fin root thickness, non-circular tubes, m
    double DDTUP;                 // in: diagonal pitch, m
    const PerTubeType& DIFNR;     // in: fin root diameter, m
    const PerTubeType& DIFNT;     // in: fin tip diameter, m
    const PerTubeType& DITUE;     // in: tube outside diameter, m
    const PerTubeType& DMFND;     // in: fin major dimension, m
    const PerTubeType& DMTUE;     // in: tube outside major axis, m
    const PerTubeType& DNFND;     // in: fin minor dimension, m
    const PerTubeType& DNTUE;     // in: tube outside minor axis, m
    int64_t& NAFR1;               // in/out: last row of thickness 1; 0 (not given) becomes NTURW
    int64_t NAFR2;                // in: first row of thickness 2
    const PerTubeTypeInt& NFNLR;  // in: last row of each tube type
    int64_t NTURW;                // in: rows, 1 to 100
    double XDTUP;                 // in: longitudinal pitch, m
    double YDTUP;                 // in: transverse pitch, m
    const PerTubeType& ZDFNS;     // in: fin spacing, m
    const PerTubeType& ZDFNT;     // in: fin thickness, m
    FoulRowTable& DDAFR;          // out: layer per row, m
    FoulRowTable& DDTFR;          // out: fouled fin root thickness (non-circular), m
    FoulRowTable& DIAFE;          // out: fouled tube diameter (round), m
    FoulRowTable& DIAFM;          // out: fouled tube major axis, m
    FoulRowTable& DIAFN;          // out: fouled tube minor axis, m
    FoulRowTable& DIAFR;          // out: fouled fin root diameter, m
    FoulRowTable& DIAFT;          // out: fouled fin tip diameter, m
    FoulRowTable& DIATM;          // out: fouled fin major dimension, m
    FoulRowTable& DIATN;          // out: fouled fin minor dimension, m
    FoulRowTable1& ZDAFS;         // out: fouled fin spacing, m
    FoulRowTable1& ZDAFT;         // out: fouled fin thickness, m
    int64_t switch1;              // in: 1 writes the trace
    int64_t switch2;              // in: 1 the trace lists the inputs
    int64_t JSHTU;                // in: tube shape, 0 round
    const PerTubeTypeInt& JTPFN;  // in: fin code per tube type
    int64_t MONTR;                // in: monitor unit
};

// Never lowers IERFTL; returns after the first failing test with the flag the message set (1),
// and rows after the failing row keep their earlier values. Reads the bundle type JTPBNQ (1
// in-line) of QGBUND.
void IFOULX(Core& c, const XsideFoulingArgs& a, int64_t& IERFTL);

// The trace of IFOULX's inputs and row tables. It takes IFOULX's arguments, of which it reads all
// but XDTUP, and the fouled fin spacing and thickness of row 0, which the row tables of the record
// cannot hold; it prints those tables from row 0.
void IFOULX_MONITOR_PRINT(Core& c, const XsideFoulingArgs& a, double ZDAFS0, double ZDAFT0, int64_t IERFTL);

}  // namespace wymo
