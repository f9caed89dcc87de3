#pragma once
// Phase equilibrium of a range of components by a VLE method code (kvalues.h): the isothermal
// flash of a feed into liquid and vapour (Rachford-Rice, Newton in the vapour fraction), and the
// bubble and dew temperatures of a liquid and of a vapour at a pressure (Newton on ln sum(K x)
// or ln sum(y / K) against 1/T, with the K-values at T + 1 K for the slope). Every K-value comes
// from K_VALUES; none of the three writes a message.
//
// Accepted: 100 <= P <= 1e8 Pa and 5 <= T <= 1000 K. The flash refuses a temperature outside
// that range; the bubble- and dew-point searches start from 400 K instead. Each search makes at
// most 20 iterations.
//
// Compositions and K-values are indexed by component number; a range the vectors do not cover
// is refused. Status word: each K-value evaluation first sets it to its own result (0, -1 for the
// trivial SRK solution, above 0 failed), and the solvers add to it:
//   3  refused input (P or T outside the range, a feed, liquid or vapour sum outside 0.99..1.01,
//      a range the vectors do not cover) or a failed K-value evaluation (its status + 3);
//   1  the flash did not converge in 20 iterations;
//   2  the bubble- or dew-point search did not converge (T back to the previous estimate).
// The bubble point returns 1 alone when an incondensable component in the liquid makes some
// K x above 1e10; the dew point returns 1 alone when sum y / K is below 1e-9 (only incondensable
// components in the vapour). A converged result may carry -1 from a trivial SRK solution.
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

inline constexpr int64_t VLE_REFUSED = 3;
inline constexpr int64_t FLASH_NOT_CONVERGED = 1;
inline constexpr int64_t SEARCH_NOT_CONVERGED = 2;
inline constexpr int64_t SEARCH_INCONDENSABLE = 1;

// Splits the feed z at (T, P): x and y normalised for the vapour mole fraction V found. V comes in
// as the starting value (outside 0..1 the search starts from 0.5). The K-values are evaluated on
// the first iteration, and on every iteration for method codes 3 and above, with the current x
// and y (so x and y on entry are the SRK method's compositions). A refused P or T sets the
// status to 3 whatever the word held.
void ISOTHERMAL_FLASH(Core& c,
                      int64_t first,             // in: first component number
                      int64_t last,              // in: last component number
                      int64_t method,            // in: VLE method code
                      double T,                  // in: K
                      double P,                  // in: Pa
                      ArrayRef<const double> z,  // in: feed mole fractions
                      ArrayRef<double> x,        // in/out: liquid mole fractions
                      ArrayRef<double> y,        // in/out: vapour mole fractions
                      double& V,                 // in/out: vapour mole fraction
                      ArrayRef<double> K,        // in/out: K-values of the last evaluation
                      int64_t& status);          // in/out

// The flash whose K-values follow its phases: each pass takes the K-values of the last pass's
// liquid and vapour and solves Rachford-Rice for them exactly, until the K-values settle. Next to
// a mixture's critical point K-values taken once from an estimate of the phases are no guide (the
// estimate between a bubble and a dew point can pass through the feed itself); started from a
// neighbouring state of the same split (a boundary's incipient phase, the point beside) the
// passes carry the phases to their own. x, y and V are the start on entry and the result; a pass
// that ends on the trivial solution (every ln K within 1e-6 of 0) or an unsettled end returns 1,
// a refused input 3, as ISOTHERMAL_FLASH does.
void ITERATED_ISOTHERMAL_FLASH(Core& c,
                               int64_t first,             // in: first component number
                               int64_t last,              // in: last component number
                               int64_t method,            // in: VLE method code
                               double T,                  // in: K
                               double P,                  // in: Pa
                               ArrayRef<const double> z,  // in: feed mole fractions
                               ArrayRef<double> x,        // in/out: liquid mole fractions
                               ArrayRef<double> y,        // in/out: vapour mole fractions
                               double& V,                 // in/out: vapour mole fraction
                               ArrayRef<double> K,        // out: K-values of the last pass
                               int64_t& status);          // out

// The vapour's mass fraction of the feed z at (T, P) on the method's own equilibrium: the phase
// test, then the iterated flash from the test's incipient phase (taken first as the vapour, then
// as the liquid). Mass by the molecular weights M (kg/kmol, by component number). False, quality
// untouched, where the test finds the feed one phase or undecided, or no flash settles inside
// the split.
bool FEED_VAPOUR_QUALITY(Core& c,
                         int64_t first,             // in: first component number
                         int64_t last,              // in: last component number
                         int64_t method,            // in: VLE method code
                         double T,                  // in: K
                         double P,                  // in: Pa
                         ArrayRef<const double> z,  // in: feed mole fractions
                         ArrayRef<const double> M,  // in: molecular weights, kg/kmol
                         double& quality);          // out: vapour mass fraction

// The bubble point (`bubble`) or dew point of the feed z at P on the method's K-values settled to
// the last digits: from the start T and incipient phase (the vapour of a bubble point, the liquid
// of a dew point), the incipient phase settled at each temperature, the temperature by secant
// steps on ln of its sum. T and incipient return the point; status 1 where it does not settle or
// the phase falls onto the feed, 3 a refused input, both with T and incipient untouched.
void SETTLED_BOUNDARY(Core& c,
                      int64_t first,                // in
                      int64_t last,                 // in
                      int64_t method,               // in
                      bool bubble,                  // in: the bubble point, else the dew point
                      double& T,                    // in/out: K
                      double P,                     // in: Pa
                      ArrayRef<const double> z,     // in: feed mole fractions
                      ArrayRef<double> incipient,   // in/out: incipient phase
                      ArrayRef<double> K,           // out
                      int64_t& status);             // out

// Bubble temperature of the liquid x at P; y returns the incipient vapour (from the last
// normalisation). T is the starting estimate and the result. The first five iterations answer an
// SRK root of the wrong kind (liquid on a vapour-like root, vapour on a liquid-like one) by
// scaling T by 0.9 or 1.1. A refused pressure returns 3 with T untouched.
void BUBBLE_POINT(Core& c,
                  int64_t first,             // in
                  int64_t last,              // in
                  int64_t method,            // in
                  double& T,                 // in/out: K
                  double P,                  // in: Pa
                  ArrayRef<const double> x,  // in: liquid mole fractions
                  ArrayRef<double> y,        // in/out: vapour (SRK composition on entry)
                  ArrayRef<double> K,        // out
                  int64_t& status);          // out

// Dew temperature of the vapour y at P; x returns the incipient liquid. Convergence needs two
// evaluations with |ln sum y / K| <= 0.001 (not necessarily in a row). A refused pressure
// returns 3 with T untouched.
void DEW_POINT(Core& c,
               int64_t first,             // in
               int64_t last,              // in
               int64_t method,            // in
               double& T,                 // in/out: K
               double P,                  // in: Pa
               ArrayRef<double> x,        // in/out: liquid (SRK composition on entry)
               ArrayRef<const double> y,  // in: vapour mole fractions
               ArrayRef<double> K,        // out
               int64_t& status);          // out

}  // namespace wymo
