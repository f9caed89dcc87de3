#pragma once
// The outside surface of one tube type: fin and bare surface per metre of tube and their ratio
// to the bare tube, the free-flow openings between neighbouring tubes per calculation step, the
// depth of the type's rows in the flow direction and the x-side hydraulic diameter of those rows;
// for non-circular tubes also the inside flow area and hydraulic diameter.
//
// IBNDLE settles the pitches (IBNGPP), then hands the work to one surface routine by fin code,
// tube shape and x-side method word:
//   IBNGFN   finned circular tubes (codes up to 6, 9, 10)
//   IBNGSF   serrated fins (9) on circular tubes with the ESCOA method (method word 3)
//   IBNGNC   finned non-circular tubes
//   IBNGTP   circular tubes in continuous plate fins (7)
//   NONCIRCULAR_PLATE_FIN_GEOMETRY   non-circular tubes in plate fins
//   IBNGPT   plain circular tubes (8)
//   IBNGST   studded circular tubes (11 to 15)
// The formulas keep the constants 3.14159 for pi, 0.7853975 for pi/4 and 1.570795 for pi/2,
// on which results depend in their last digits. All SI. A surface routine writes only its own
// outputs and never changes IERFTL; each writes its trace when the first switch is 1.
#include <cstdint>

#include "data/code_words.h"

namespace wymo {

struct Core;

// Area and perimeter of a non-circular section of major axis M and minor axis m: elliptical
// (shape 1) or flat-sided oval (any other non-zero shape: a rectangle closed by two half circles).
double noncircular_area(double M, double m, int64_t JSHTU);
double noncircular_perimeter(double M, double m, int64_t JSHTU);

// Perimeter and cross-section of one stud of code 11-15, width W and thickness t; 0 and 0 for
// another code. A lenticular stud is the lens of two circular arcs through the ends of its width.
void stud_section(int64_t code, double W, double t, double& perimeter, double& area);

// The arguments of IBNDLE in its order but its status IERFTL, which follows the record, filled by
// name at the call: the inputs by value, what it writes (in/out and out) as references to the
// caller's storage, which it writes in place.
// The record itself is read only; a surface routine's record below binds to the same storage.
struct TubeTypeSurfaceArgs {
    double ARHTM;     // in: area scaler of the fin surface, 1
    double DDFNR;     // in: fin root thickness of non-circular tubes, m
    double DDFNW;     // in: stud width, m
    double DDFSL;     // in: serration length (trace only), m
    double DDFSW;     // in: serration width, m
    double DIFNR;     // in: fin root diameter, m
    double DITUE;     // in: tube outside diameter, m
    double DMFND;     // in: fin major axis, m
    double DMTUE;     // in: tube outside major axis, m
    double DMTUI;     // in: tube inside major axis, m
    double DNFND;     // in: fin minor axis, m
    double DNTUE;     // in: tube outside minor axis, m
    double DNTUI;     // in: tube inside minor axis, m
    int64_t NFNCR;    // in: studs per crown
    int64_t NFNLP;    // in: last row of the previous tube type, 0 for the first
    int64_t NFNLR;    // in: last row of this tube type
    int64_t NTUBN;    // in: tubes per bundle (trace only)
    int64_t NTUFN;    // in: tubes of this tube type
    int64_t NTURW;    // in: rows
    double& XDFNL;    // in/out: plate length in the flow direction, plate fins, m
    double YDTUP;     // in: transverse pitch, m
    double ZDFNF;     // in: fins (stud crowns) per metre, 1/m
    double ZDFNT;     // in: fin (stud) thickness, m
    double ZDTUS;     // in: step length along the tube, m
    double& ANLYT;    // in/out: layout angle, degrees
    double& DIFNT;    // in/out: fin tip diameter, m; set for plate fins
    double& XDTUP;    // in/out: longitudinal pitch, m
    double& ACBNE;    // out: free-flow area per tube and step in the plane of the centres, m2
    double& ACBNS;    // out: minimum free-flow area per tube and step, m2
    double& ACFNS;    // out: cross-section of one stud, m2
    double& ACTUS;    // out: inside flow area, non-circular tubes, m2
    double& ARRTB;    // out: outside over bare outside surface, 1
    double& ARRTF;    // out: fin share of the outside surface, 1
    double& DDFNP;    // out: perimeter of one stud, m
    double& DDTUP;    // out: diagonal pitch, m
    double& DIBNH;    // out: x-side hydraulic diameter of the type's rows, m
    double& DITUH;    // in/out: inside hydraulic diameter, non-circular tubes, m
    int64_t& JLYTU;   // out: layout code
    int64_t NTURM;    // in: tubes per row
    double& RDFNH;    // out: fin (stud) height, m
    double& XDBNL;    // out: depth of the type's rows in the flow direction, m
    double& ZDFNP;    // out: fin pitch, m
    double& ZDFNS;    // out: fin spacing (clear gap), m
    int64_t IFNT;     // in: tube-type slot
    int64_t switch1;  // in: 1 writes the traces
    int64_t switch2;  // in: 1 the traces list the inputs
    int64_t JSCID;    // in: 1 a single row: no diagonal openings
    int64_t JSHTU;    // in: tube shape, 0 circular, 1 elliptical, else flat-sided oval
    int64_t JSWXS;    // in: x-side method word
    int64_t JTPBN;    // in: bundle type
    int64_t JTPFN;    // in: fin code
    int64_t MONTR;    // in: monitor unit
};

// IERFTL out: 1 stops the case (IBNGPP's stop, 3054, 3072), 2 a counted message (3029 and
// IBNGPP's), otherwise as passed in.
void IBNDLE(Core& c, const TubeTypeSurfaceArgs& a, int64_t& IERFTL);

// The surface routines, each with its own arguments in its order: inputs, the outputs it writes,
// then the controls; the caller's IERFTL follows the record and reaches only the trace.
struct FinnedTubeSurfaceArgs {
    double ARHTM;     // in: area scaler of the fin surface, 1
    double DDTUP;     // in: diagonal pitch, m
    double DIFNR;     // in: fin root diameter, m
    double DIFNT;     // in: fin tip diameter, m
    double DITUE;     // in: tube outside diameter, m
    int64_t NFNLP;    // in: last row of the previous tube type, 0 for the first
    int64_t NFNLR;    // in: last row of this tube type
    int64_t NTUFN;    // in: tubes of this tube type
    int64_t NTURM;    // in: tubes per row
    int64_t NTURW;    // in: rows
    double XDTUP;     // in: longitudinal pitch, m
    double YDTUP;     // in: transverse pitch, m
    double ZDFNF;     // in: fins (stud crowns) per metre, 1/m
    double ZDFNT;     // in: fin (stud) thickness, m
    double ZDTUS;     // in: step length along the tube, m
    double& ACBNE;    // out: free-flow area per tube and step in the plane of the centres, m2
    double& ACBNS;    // out: minimum free-flow area per tube and step, m2
    double& ARRTB;    // out: outside over bare outside surface, 1
    double& ARRTF;    // out: fin share of the outside surface, 1
    double& DIBNH;    // out: x-side hydraulic diameter of the type's rows, m
    double& RDFNH;    // out: fin (stud) height, m
    double& XDBNL;    // out: depth of the type's rows in the flow direction, m
    double& ZDFNP;    // out: fin pitch, m
    double& ZDFNS;    // out: fin spacing (clear gap), m
    int64_t JLYTU;    // in: layout code
    int64_t switch1;  // in: 1 writes the traces
    int64_t switch2;  // in: 1 the traces list the inputs
    int64_t JSCID;    // in: 1 a single row: no diagonal openings
    int64_t JTPBN;    // in: bundle type
    int64_t MONTR;    // in: monitor unit
};
void IBNGFN(Core& c, const FinnedTubeSurfaceArgs& a, int64_t IERFTL);

struct SerratedFinSurfaceArgs {
    double ARHTM;     // in: area scaler of the fin surface, 1
    double DDFSL;     // in: serration length (trace only), m
    double DDFSW;     // in: serration width, m
    double DDTUP;     // in: diagonal pitch, m
    double DIFNR;     // in: fin root diameter, m
    double DIFNT;     // in: fin tip diameter, m
    double DITUE;     // in: tube outside diameter, m
    int64_t NFNLP;    // in: last row of the previous tube type, 0 for the first
    int64_t NFNLR;    // in: last row of this tube type
    int64_t NTUFN;    // in: tubes of this tube type
    int64_t NTURM;    // in: tubes per row
    int64_t NTURW;    // in: rows
    double XDTUP;     // in: longitudinal pitch, m
    double YDTUP;     // in: transverse pitch, m
    double ZDFNF;     // in: fins (stud crowns) per metre, 1/m
    double ZDFNT;     // in: fin (stud) thickness, m
    double ZDTUS;     // in: step length along the tube, m
    double& ACBNE;    // out: free-flow area per tube and step in the plane of the centres, m2
    double& ACBNS;    // out: minimum free-flow area per tube and step, m2
    double& ARRTB;    // out: outside over bare outside surface, 1
    double& ARRTF;    // out: fin share of the outside surface, 1
    double& DIBNH;    // out: x-side hydraulic diameter of the type's rows, m
    double& RDFNH;    // out: fin (stud) height, m
    double& XDBNL;    // out: depth of the type's rows in the flow direction, m
    double& ZDFNP;    // out: fin pitch, m
    double& ZDFNS;    // out: fin spacing (clear gap), m
    int64_t JLYTU;    // in: layout code
    int64_t switch1;  // in: 1 writes the traces
    int64_t switch2;  // in: 1 the traces list the inputs
    int64_t JSCID;    // in: 1 a single row: no diagonal openings
    int64_t JTPBN;    // in: bundle type
    int64_t MONTR;    // in: monitor unit
};
void IBNGSF(Core& c, const SerratedFinSurfaceArgs& a, int64_t IERFTL);

struct NoncircularFinSurfaceArgs {
    double ARHTM;     // in: area scaler of the fin surface, 1
    double DDFNR;     // in: fin root thickness of non-circular tubes, m
    double DMFND;     // in: fin major axis, m
    double DMTUE;     // in: tube outside major axis, m
    double DMTUI;     // in: tube inside major axis, m
    double DNFND;     // in: fin minor axis, m
    double DNTUE;     // in: tube outside minor axis, m
    double DNTUI;     // in: tube inside minor axis, m
    int64_t NFNLP;    // in: last row of the previous tube type, 0 for the first
    int64_t NFNLR;    // in: last row of this tube type
    int64_t NTUFN;    // in: tubes of this tube type
    int64_t NTURM;    // in: tubes per row
    int64_t NTURW;    // in: rows
    double XDTUP;     // in: longitudinal pitch, m
    double YDTUP;     // in: transverse pitch, m
    double ZDFNF;     // in: fins (stud crowns) per metre, 1/m
    double ZDFNT;     // in: fin (stud) thickness, m
    double ZDTUS;     // in: step length along the tube, m
    double& ACBNS;    // out: minimum free-flow area per tube and step, m2
    double& ACTUS;    // out: inside flow area, non-circular tubes, m2
    double& ARRTB;    // out: outside over bare outside surface, 1
    double& ARRTF;    // out: fin share of the outside surface, 1
    double& DIBNH;    // out: x-side hydraulic diameter of the type's rows, m
    double& DITUH;    // out: inside hydraulic diameter, non-circular tubes, m
    double& RDFNH;    // out: fin (stud) height, m
    double& XDBNL;    // out: depth of the type's rows in the flow direction, m
    double& ZDFNP;    // out: fin pitch, m
    double& ZDFNS;    // out: fin spacing (clear gap), m
    int64_t JLYTU;    // in: layout code
    int64_t switch1;  // in: 1 writes the traces
    int64_t switch2;  // in: 1 the traces list the inputs
    int64_t JSCID;    // in: 1 a single row: no diagonal openings
    int64_t JSHTU;    // in: tube shape, 0 circular, 1 elliptical, else flat-sided oval
    int64_t JTPBN;    // in: bundle type
    int64_t MONTR;    // in: monitor unit
};
void IBNGNC(Core& c, const NoncircularFinSurfaceArgs& a, int64_t IERFTL);

struct PlateFinSurfaceArgs {
    double ARHTM;     // in: area scaler of the fin surface, 1
    double DDTUP;     // in: diagonal pitch, m
    double DITUE;     // in: tube outside diameter, m
    int64_t NFNLP;    // in: last row of the previous tube type, 0 for the first
    int64_t NFNLR;    // in: last row of this tube type
    int64_t NTUFN;    // in: tubes of this tube type
    int64_t NTURM;    // in: tubes per row
    int64_t NTURW;    // in: rows
    double XDFNL;     // in: plate length in the flow direction (trace only), m
    double XDTUP;     // in: longitudinal pitch, m
    double YDTUP;     // in: transverse pitch, m
    double ZDFNF;     // in: fins (stud crowns) per metre, 1/m
    double ZDFNT;     // in: fin (stud) thickness, m
    double ZDTUS;     // in: step length along the tube, m
    double& ACBNS;    // out: minimum free-flow area per tube and step, m2
    double& ARRTB;    // out: outside over bare outside surface, 1
    double& ARRTF;    // out: fin share of the outside surface, 1
    double& DIBNH;    // out: x-side hydraulic diameter of the type's rows, m
    double& DIFNT;    // out: diameter of the disc with the plate area of one tube, m
    double& RDFNH;    // out: fin (stud) height, m
    double& XDBNL;    // out: depth of the type's rows in the flow direction, m
    double& ZDFNP;    // out: fin pitch, m
    double& ZDFNS;    // out: fin spacing (clear gap), m
    int64_t JLYTU;    // in: layout code
    int64_t switch1;  // in: 1 writes the traces
    int64_t switch2;  // in: 1 the traces list the inputs
    int64_t JSCID;    // in: 1 a single row: no diagonal openings
    int64_t JTPBN;    // in: bundle type
    int64_t MONTR;    // in: monitor unit
};
void IBNGTP(Core& c, const PlateFinSurfaceArgs& a, int64_t IERFTL);

struct NoncircularPlateFinSurfaceArgs {
    double ARHTM;     // in: area scaler of the fin surface, 1
    double DDTUP;     // in: diagonal pitch, m
    double DMTUE;     // in: tube outside major axis, m
    double DMTUI;     // in: tube inside major axis, m
    double DNTUE;     // in: tube outside minor axis, m
    double DNTUI;     // in: tube inside minor axis, m
    int64_t NFNLP;    // in: last row of the previous tube type, 0 for the first
    int64_t NFNLR;    // in: last row of this tube type
    int64_t NTUFN;    // in: tubes of this tube type
    int64_t NTURM;    // in: tubes per row
    int64_t NTURW;    // in: rows
    double XDFNL;     // in: plate length in the flow direction (trace only), m
    double XDTUP;     // in: longitudinal pitch, m
    double YDTUP;     // in: transverse pitch, m
    double ZDFNF;     // in: fins (stud crowns) per metre, 1/m
    double ZDFNT;     // in: fin (stud) thickness, m
    double ZDTUS;     // in: step length along the tube, m
    double& ACBNS;    // out: minimum free-flow area per tube and step, m2
    double& ACTUS;    // out: inside flow area, non-circular tubes, m2
    double& ARRTB;    // out: outside over bare outside surface, 1
    double& ARRTF;    // out: fin share of the outside surface, 1
    double& DIBNH;    // out: x-side hydraulic diameter of the type's rows, m
    double& DITUH;    // out: inside hydraulic diameter, non-circular tubes, m
    double& XDBNL;    // out: depth of the type's rows in the flow direction, m
    double& ZDFNP;    // out: fin pitch, m
    double& ZDFNS;    // out: fin spacing (clear gap), m
    int64_t JLYTU;    // in: layout code
    int64_t switch1;  // in: 1 writes the traces
    int64_t switch2;  // in: 1 the traces list the inputs
    int64_t JSCID;    // in: 1 a single row: no diagonal openings
    int64_t JSHTU;    // in: tube shape, 0 circular, 1 elliptical, else flat-sided oval
    int64_t JTPBN;    // in: bundle type
    int64_t MONTR;    // in: monitor unit
};
void NONCIRCULAR_PLATE_FIN_GEOMETRY(Core& c, const NoncircularPlateFinSurfaceArgs& a, int64_t IERFTL);

struct PlainTubeSurfaceArgs {
    double DDTUP;     // in: diagonal pitch, m
    double DITUE;     // in: tube outside diameter, m
    int64_t NFNLP;    // in: last row of the previous tube type, 0 for the first
    int64_t NFNLR;    // in: last row of this tube type
    int64_t NTUFN;    // in: tubes of this tube type
    int64_t NTURM;    // in: tubes per row
    int64_t NTURW;    // in: rows
    double XDTUP;     // in: longitudinal pitch, m
    double YDTUP;     // in: transverse pitch, m
    double ZDTUS;     // in: step length along the tube, m
    double& ACBNS;    // out: minimum free-flow area per tube and step, m2
    double& DIBNH;    // out: x-side hydraulic diameter of the type's rows, m
    double& XDBNL;    // out: depth of the type's rows in the flow direction, m
    int64_t JLYTU;    // in: layout code
    int64_t switch1;  // in: 1 writes the traces
    int64_t switch2;  // in: 1 the traces list the inputs
    int64_t JSCID;    // in: 1 a single row: no diagonal openings
    int64_t JTPBN;    // in: bundle type
    int64_t MONTR;    // in: monitor unit
};
void IBNGPT(Core& c, const PlainTubeSurfaceArgs& a, int64_t IERFTL);

// Codes 11 to 15 only: for any other code it returns at once, without results or trace.
struct StuddedTubeSurfaceArgs {
    double ARHTM;     // in: area scaler of the fin surface, 1
    double DDFNW;     // in: stud width, m
    double DDTUP;     // in: diagonal pitch, m
    double DIFNT;     // in: fin tip diameter, m
    double DITUE;     // in: tube outside diameter, m
    int64_t NFNCR;    // in: studs per crown
    int64_t NFNLP;    // in: last row of the previous tube type, 0 for the first
    int64_t NFNLR;    // in: last row of this tube type
    int64_t NTUFN;    // in: tubes of this tube type
    int64_t NTURM;    // in: tubes per row
    int64_t NTURW;    // in: rows
    double XDTUP;     // in: longitudinal pitch, m
    double YDTUP;     // in: transverse pitch, m
    double ZDFNF;     // in: fins (stud crowns) per metre, 1/m
    double ZDFNT;     // in: fin (stud) thickness, m
    double ZDTUS;     // in: step length along the tube, m
    double& ACBNS;    // out: minimum free-flow area per tube and step, m2
    double& ACFNS;    // out: cross-section of one stud, m2
    double& ARRTB;    // out: outside over bare outside surface, 1
    double& ARRTF;    // out: fin share of the outside surface, 1
    double& DDFNP;    // out: perimeter of one stud, m
    double& DIBNH;    // out: x-side hydraulic diameter of the type's rows, m
    double& RDFNH;    // out: fin (stud) height, m
    double& XDBNL;    // out: depth of the type's rows in the flow direction, m
    double& ZDFNP;    // out: fin pitch, m
    double& ZDFNS;    // out: fin spacing (clear gap), m
    int64_t JLYTU;    // in: layout code
    int64_t switch1;  // in: 1 writes the traces
    int64_t switch2;  // in: 1 the traces list the inputs
    int64_t JSCID;    // in: 1 a single row: no diagonal openings
    int64_t JTPBN;    // in: bundle type
    int64_t JTPFN;    // in: fin code
    int64_t MONTR;    // in: monitor unit
};
void IBNGST(Core& c, const StuddedTubeSurfaceArgs& a, int64_t IERFTL);

}  // namespace wymo
