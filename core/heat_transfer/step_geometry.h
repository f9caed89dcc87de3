#pragma once
// Named members of the step geometry record, and the routine that fills its tube-type members at
// the start of every step.
//
// The correlations address the record by vector and position; here every member has its name.
// A member held in one place is read and written through a reference accessor:
//     DITUIG(c.STEP_GEOMETRY) = 0.02;
// A member kept in several places is read through its accessor and written only through its
// setter, which writes every copy, so no correlation can read a stale copy:
//     set_DITUEG(c.STEP_GEOMETRY, 0.025);
// NTURWG, NTURMG and KTURWG are integer words stored in the real vector 6: they are read and
// written as integers (bit for bit), never as reals.
#include <cstdint>
#include <cstring>

#include "core/run/blocks_q.h"
#include "core/run/step_geometry_blocks.h"

namespace wymo {

struct Core;

#define WYMO_STEP_MEMBER(TYPE, NAME, VECTOR, ELEMENT)                                   \
    inline TYPE& NAME(STEP_GEOMETRY& g) { return g.VECTOR(ELEMENT); }                  \
    inline TYPE NAME(const STEP_GEOMETRY& g) { return g.VECTOR(ELEMENT); }

// Tube data of the tube type.
WYMO_STEP_MEMBER(double, DITUIG, real_vector_4, 2)   // tube inside diameter, m
WYMO_STEP_MEMBER(double, RDTUPG, real_vector_4, 4)   // tube pitch over outside diameter
WYMO_STEP_MEMBER(double, DIBNHG, real_vector_4, 8)   // x-side hydraulic diameter, m
WYMO_STEP_MEMBER(double, DITUBG, real_vector_4, 10)  // tube-side flow bore, m
// Fin data of the tube type.
WYMO_STEP_MEMBER(double, DIFNRG, real_vector_3, 1)   // fin root diameter, m
WYMO_STEP_MEMBER(double, ZDTUWG, real_vector_3, 2)   // tube wall thickness, m
WYMO_STEP_MEMBER(double, ZDFNPG, real_vector_3, 3)   // fin pitch, m
WYMO_STEP_MEMBER(double, RDFNHG, real_vector_3, 4)   // fin height, m
WYMO_STEP_MEMBER(double, ZDFNTG, real_vector_3, 5)   // fin thickness, m
WYMO_STEP_MEMBER(double, DIFNTG, real_vector_3, 6)   // fin tip diameter, m
WYMO_STEP_MEMBER(double, ZDFNSG, real_vector_3, 7)   // fin spacing, m
WYMO_STEP_MEMBER(double, ARPRMG, real_vector_3, 8)   // prime outside area per metre of tube, m
WYMO_STEP_MEMBER(double, ARFING, real_vector_3, 9)   // fin area per metre of tube, m
WYMO_STEP_MEMBER(double, DDFNWG, real_vector_3, 10)  // stud width, m
WYMO_STEP_MEMBER(int64_t, NFNCRG, integer_vector_3, 1)
WYMO_STEP_MEMBER(int64_t, JFNLOG, integer_vector_3, 2)  // 1 low-finned tubes
WYMO_STEP_MEMBER(int64_t, JSWXCG, integer_vector_3, 4)  // low-fin correlation option
// Tube-side enhancement of the pass.
WYMO_STEP_MEMBER(double, TETTTG, real_vector_5, 1)      // twisted-tape thickness, m
WYMO_STEP_MEMBER(double, TETTPG, real_vector_5, 2)      // twisted-tape twist pitch, m
WYMO_STEP_MEMBER(double, RGTUIG, real_vector_5, 3)      // tube-side wall roughness, m
WYMO_STEP_MEMBER(int64_t, JESTSG, integer_vector_5, 1)  // tube-side surface: 0 plain, 2 twisted tape
WYMO_STEP_MEMBER(int64_t, JFRTSG, integer_vector_5, 2)  // tube-side friction form
// Flow areas and lengths.
WYMO_STEP_MEMBER(double, ACBNSG, real_vector_6, 1)   // element free-flow area, m2
WYMO_STEP_MEMBER(double, ACBNEG, real_vector_6, 3)   // element free-flow area in the transverse gap, m2
WYMO_STEP_MEMBER(double, ZDTULG, real_vector_6, 16)  // tube length, m
WYMO_STEP_MEMBER(double, ZDSTPG, real_vector_6, 17)  // step length, m

#undef WYMO_STEP_MEMBER

// Members kept in several places.
inline double DITUEG(const STEP_GEOMETRY& g) { return g.real_vector_4(1); }  // tube outside diameter, m
inline double DDTUPG(const STEP_GEOMETRY& g) { return g.real_vector_4(3); }  // tube pitch, m
inline double XDTUPG(const STEP_GEOMETRY& g) { return g.real_vector_4(5); }  // longitudinal pitch, m
inline double YDTUPG(const STEP_GEOMETRY& g) { return g.real_vector_4(6); }  // transverse pitch, m
inline double ACTUSG(const STEP_GEOMETRY& g) { return g.real_vector_4(7); }  // element area x step, m3
inline int64_t JLYTUG(const STEP_GEOMETRY& g) { return g.integer_vector_4(1); }  // correlation layout

inline void set_DITUEG(STEP_GEOMETRY& g, double v) {
    g.real_vector_4(1) = v;
    g.real_vector_1(5) = v;
    g.real_vector_1(23) = v;
    g.real_vector_4(9) = v;
}
inline void set_DDTUPG(STEP_GEOMETRY& g, double v) { g.real_vector_4(3) = g.real_vector_1(9) = v; }
inline void set_XDTUPG(STEP_GEOMETRY& g, double v) { g.real_vector_4(5) = g.real_vector_1(20) = v; }
inline void set_YDTUPG(STEP_GEOMETRY& g, double v) { g.real_vector_4(6) = g.real_vector_1(21) = v; }
inline void set_ACTUSG(STEP_GEOMETRY& g, double v) { g.real_vector_4(7) = g.real_vector_1(16) = v; }
inline void set_JLYTUG(STEP_GEOMETRY& g, int64_t v) { g.integer_vector_4(1) = g.integer_vector_1(6) = v; }

// Integer words in the real vector 6.
namespace step_geometry_detail {
inline int64_t integer_word(const STEP_GEOMETRY& g, int64_t element) {
    int64_t v;
    std::memcpy(&v, &g.real_vector_6(element), sizeof v);
    return v;
}
inline void set_integer_word(STEP_GEOMETRY& g, int64_t element, int64_t v) {
    std::memcpy(&g.real_vector_6(element), &v, sizeof v);
}
}  // namespace step_geometry_detail

inline int64_t NTURWG(const STEP_GEOMETRY& g) { return step_geometry_detail::integer_word(g, 26); }  // tube rows
inline int64_t NTURMG(const STEP_GEOMETRY& g) { return step_geometry_detail::integer_word(g, 28); }  // tubes per row
inline int64_t KTURWG(const STEP_GEOMETRY& g) { return step_geometry_detail::integer_word(g, 31); }  // row of the step
inline void set_NTURWG(STEP_GEOMETRY& g, int64_t v) { step_geometry_detail::set_integer_word(g, 26, v); }
inline void set_NTURMG(STEP_GEOMETRY& g, int64_t v) { step_geometry_detail::set_integer_word(g, 28, v); }
inline void set_KTURWG(STEP_GEOMETRY& g, int64_t v) { step_geometry_detail::set_integer_word(g, 31, v); }

// The low-fin correlation option of the run control.
inline int64_t JSWXVQ(const QCNTRL& q) { return q.LOW_FIN_METHOD; }

// The correlation layout code of a bundle layout code; any other code leaves `current`.
int64_t correlation_layout(int64_t JLYTUQ, int64_t current);

// The tube type (1 to 4) of a tube row: the type whose last row NFNLRQ the row does not pass;
// a row beyond the last type's rows counts as type 1.
int64_t tube_type_of_row(const Core& c, int64_t row);

// The bare outside perimeter of one tube of type t, m: the perimeter the step's outside surface,
// and so every heat flux per that surface, is taken on.
double outside_perimeter(const QGTUBE& q, int64_t t);

// Fills the tube-type members of the step geometry record for the row and gives the step's
// outside surface, which it also stores into ARTUSQ.
void STEP_TUBE_GEOMETRY(Core& c,
                        int64_t row,               // in: tube row of the step
                        double& ARTUS,             // out: outside surface of the step, m2
                        double& area_per_metre,    // out: total outside area per metre of tube, m
                        int64_t& tube_type,        // out: 1 to 4
                        double& ZDTUS);            // in/out: step length, m

}  // namespace wymo
