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

namespace wymo {

struct Core;

// Fin codes.
inline constexpr int64_t FIN_PLATE = 7;
inline constexpr int64_t FIN_PLAIN = 8;
inline constexpr int64_t FIN_SERRATED = 9;
inline constexpr int64_t STUD_CIRCULAR = 11;
inline constexpr int64_t STUD_RECTANGULAR = 12;
inline constexpr int64_t STUD_ELLIPTICAL = 13;
inline constexpr int64_t STUD_LENTICULAR = 14;
inline constexpr int64_t STUD_CHAMFERED = 15;

// Area and perimeter of a non-circular section of major axis M and minor axis m: elliptical
// (shape 1) or flat-sided oval (any other non-zero shape: a rectangle closed by two half circles).
double noncircular_area(double M, double m, int64_t JSHTU);
double noncircular_perimeter(double M, double m, int64_t JSHTU);

// Perimeter and cross-section of one stud of code 11-15, width W and thickness t; 0 and 0 for
// another code. A lenticular stud is the lens of two circular arcs through the ends of its width.
void stud_section(int64_t code, double W, double t, double& perimeter, double& area);

// IERFTL out: 1 stops the case (IBNGPP's stop, 3054, 3072), 2 a counted message (3029 and
// IBNGPP's), otherwise as passed in.
void IBNDLE(Core& c,
            double ARHTM,       //  1 in: area scaler of the fin surface
            double DDFNR,       //  2 in: fin root thickness, non-circular tubes
            double DDFNW,       //  3 in: stud width
            double DDFSL,       //  4 in: serration length (trace only)
            double DDFSW,       //  5 in: serration width
            double DIFNR,       //  6 in: fin root diameter
            double DITUE,       //  7 in: tube outside diameter
            double DMFND,       //  8 in: fin major axis
            double DMTUE,       //  9 in: tube outside major axis
            double DMTUI,       // 10 in: tube inside major axis
            double DNFND,       // 11 in: fin minor axis
            double DNTUE,       // 12 in: tube outside minor axis
            double DNTUI,       // 13 in: tube inside minor axis
            int64_t NFNCR,      // 14 in: studs per crown
            int64_t NFNLP,      // 15 in: last row of the previous tube type, 0 for the first
            int64_t NFNLR,      // 16 in: last row of this tube type
            int64_t NTUBN,      // 17 in: tubes per bundle (trace only)
            int64_t NTUFN,      // 18 in: tubes of this tube type
            int64_t NTURW,      // 19 in: rows
            double& XDFNL,      // 20 in/out: plate length in the flow direction, plate fins
            double YDTUP,       // 21 in: transverse pitch
            double ZDFNF,       // 22 in: fins (stud crowns) per metre
            double ZDFNT,       // 23 in: fin (stud) thickness
            double ZDTUS,       // 24 in: step length along the tube
            double& ANLYT,      // 25 in/out: layout angle, degrees
            double& DIFNT,      // 26 in/out: fin tip diameter; set for plate fins
            double& XDTUP,      // 27 in/out: longitudinal pitch
            double& ACBNE,      // 28 out: free-flow area per tube and step in the plane of the centres
            double& ACBNS,      // 29 out: minimum free-flow area per tube and step
            double& ACFNS,      // 30 out: cross-section of one stud
            double& ACTUS,      // 31 out: inside flow area, non-circular tubes
            double& ARRTB,      // 32 out: outside over bare outside surface
            double& ARRTF,      // 33 out: fin share of the outside surface
            double& DDFNP,      // 34 out: perimeter of one stud
            double& DDTUP,      // 35 out: diagonal pitch
            double& DIBNH,      // 36 out: x-side hydraulic diameter of the type's rows
            double& DITUH,      // 37 in/out: inside hydraulic diameter, non-circular tubes
            int64_t& JLYTU,     // 38 out: layout code
            int64_t NTURM,      // 39 in: tubes per row
            double& RDFNH,      // 40 out: fin (stud) height
            double& XDBNL,      // 41 out: depth of the type's rows in the flow direction
            double& ZDFNP,      // 42 out: fin pitch
            double& ZDFNS,      // 43 out: fin spacing (clear gap)
            int64_t IFNT,       // 44 in: tube-type slot
            int64_t switch1,    // 45 in: 1 writes the traces
            int64_t switch2,    // 46 in: 1 the traces list the inputs
            int64_t JSCID,      // 47 in: 1 a single row: no diagonal openings
            int64_t JSHTU,      // 48 in: tube shape, 0 circular, 1 elliptical, else flat-sided oval
            int64_t JSWXS,      // 49 in: x-side method word
            int64_t JTPBN,      // 50 in: bundle type
            int64_t JTPFN,      // 51 in: fin code
            int64_t MONTR,      // 52 in: monitor unit
            int64_t& IERFTL);   // 53 in/out

void IBNGFN(Core& c, double ARHTM, double DDTUP, double DIFNR, double DIFNT, double DITUE, int64_t NFNLP,
            int64_t NFNLR, int64_t NTUFN, int64_t NTURM, int64_t NTURW, double XDTUP, double YDTUP, double ZDFNF,
            double ZDFNT, double ZDTUS, double& ACBNE, double& ACBNS, double& ARRTB, double& ARRTF, double& DIBNH,
            double& RDFNH, double& XDBNL, double& ZDFNP, double& ZDFNS, int64_t JLYTU, int64_t switch1,
            int64_t switch2, int64_t JSCID, int64_t JTPBN, int64_t MONTR, int64_t IERFTL);

void IBNGSF(Core& c, double ARHTM, double DDFSL, double DDFSW, double DDTUP, double DIFNR, double DIFNT,
            double DITUE, int64_t NFNLP, int64_t NFNLR, int64_t NTUFN, int64_t NTURM, int64_t NTURW, double XDTUP,
            double YDTUP, double ZDFNF, double ZDFNT, double ZDTUS, double& ACBNE, double& ACBNS, double& ARRTB,
            double& ARRTF, double& DIBNH, double& RDFNH, double& XDBNL, double& ZDFNP, double& ZDFNS, int64_t JLYTU,
            int64_t switch1, int64_t switch2, int64_t JSCID, int64_t JTPBN, int64_t MONTR, int64_t IERFTL);

void IBNGNC(Core& c, double ARHTM, double DDFNR, double DMFND, double DMTUE, double DMTUI, double DNFND,
            double DNTUE, double DNTUI, int64_t NFNLP, int64_t NFNLR, int64_t NTUFN, int64_t NTURM, int64_t NTURW,
            double XDTUP, double YDTUP, double ZDFNF, double ZDFNT, double ZDTUS, double& ACBNS, double& ACTUS,
            double& ARRTB, double& ARRTF, double& DIBNH, double& DITUH, double& RDFNH, double& XDBNL, double& ZDFNP,
            double& ZDFNS, int64_t JLYTU, int64_t switch1, int64_t switch2, int64_t JSCID, int64_t JSHTU,
            int64_t JTPBN, int64_t MONTR, int64_t IERFTL);

void IBNGTP(Core& c, double ARHTM, double DDTUP, double DITUE, int64_t NFNLP, int64_t NFNLR, int64_t NTUFN,
            int64_t NTURM, int64_t NTURW, double XDFNL, double XDTUP, double YDTUP, double ZDFNF, double ZDFNT,
            double ZDTUS, double& ACBNS, double& ARRTB, double& ARRTF, double& DIBNH, double& DIFNT, double& RDFNH,
            double& XDBNL, double& ZDFNP, double& ZDFNS, int64_t JLYTU, int64_t switch1, int64_t switch2,
            int64_t JSCID, int64_t JTPBN, int64_t MONTR, int64_t IERFTL);

void NONCIRCULAR_PLATE_FIN_GEOMETRY(Core& c, double ARHTM, double DDTUP, double DMTUE, double DMTUI, double DNTUE,
                                    double DNTUI, int64_t NFNLP, int64_t NFNLR, int64_t NTUFN, int64_t NTURM,
                                    int64_t NTURW, double XDFNL, double XDTUP, double YDTUP, double ZDFNF,
                                    double ZDFNT, double ZDTUS, double& ACBNS, double& ACTUS, double& ARRTB,
                                    double& ARRTF, double& DIBNH, double& DITUH, double& XDBNL, double& ZDFNP,
                                    double& ZDFNS, int64_t JLYTU, int64_t switch1, int64_t switch2, int64_t JSCID,
                                    int64_t JSHTU, int64_t JTPBN, int64_t MONTR, int64_t IERFTL);

void IBNGPT(Core& c, double DDTUP, double DITUE, int64_t NFNLP, int64_t NFNLR, int64_t NTUFN, int64_t NTURM,
            int64_t NTURW, double XDTUP, double YDTUP, double ZDTUS, double& ACBNS, double& DIBNH, double& XDBNL,
            int64_t JLYTU, int64_t switch1, int64_t switch2, int64_t JSCID, int64_t JTPBN, int64_t MONTR,
            int64_t IERFTL);

// Codes 11 to 15 only: for any other code it returns at once, without results or trace.
void IBNGST(Core& c, double ARHTM, double DDFNW, double DDTUP, double DIFNT, double DITUE, int64_t NFNCR,
            int64_t NFNLP, int64_t NFNLR, int64_t NTUFN, int64_t NTURM, int64_t NTURW, double XDTUP, double YDTUP,
            double ZDFNF, double ZDFNT, double ZDTUS, double& ACBNS, double& ACFNS, double& ARRTB, double& ARRTF,
            double& DDFNP, double& DIBNH, double& RDFNH, double& XDBNL, double& ZDFNP, double& ZDFNS, int64_t JLYTU,
            int64_t switch1, int64_t switch2, int64_t JSCID, int64_t JTPBN, int64_t JTPFN, int64_t MONTR,
            int64_t IERFTL);

}  // namespace wymo
