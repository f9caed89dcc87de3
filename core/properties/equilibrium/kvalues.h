#pragma once
// Equilibrium ratios K = y / x of the components of a range at (T, P), by the caller's VLE method:
//
//   -100            a Clausius-Clapeyron line through the dew point of each of the two
//                   pseudo-components of the current two-stream mixture (CLAPEYRON_ tables)
//   other negative  the component curves of stream -method (y / x along its levels)
//   1               the Soave-Redlich-Kwong equation of state: K = phi_L / phi_V; a component
//                   holding over 90 % of both phases, below its critical temperature and
//                   pressure, goes over by that share to the K its own saturation line gives
//                   it in the pure limit: its databank's own equation's line and critical point
//                   where it has one (held once per pressure), else the package's line
//   6               not computed: condensable K-values stay as the caller holds them
//   0, other        ideal: K = p_sat(T) / P
//
// An incondensable package component (vapour data only) gets K = 1e20 in the ideal, SRK and
// method 6 answers. Compositions and K-values are indexed by component number: package numbers
// 1..20 for the ideal and SRK methods, the stream's curve slots 1..50 for the curve method. A
// vector shorter than the range asked, or a range outside its method's components, is refused
// with status 3 and nothing written, as is a pressure not above 0.
//
// Status: 0 normal; -1 the SRK method found the trivial solution (both compositions on a single
// root of the same kind and no K-value more than 0.1 away from 1); above 0 a failed evaluation
// (3 refused or the equation of state refused its input; 9999 the NEL40 databank is not
// available; otherwise the status of the stream record or databank call that failed).
#include <cstdint>

#include "core/base/farray.h"

namespace wymo {

struct Core;

// VLE method codes.
inline constexpr int64_t VLE_CLAUSIUS_CLAPEYRON = -100;
inline constexpr int64_t VLE_IDEAL = 0;
inline constexpr int64_t VLE_SRK = 1;
inline constexpr int64_t VLE_NONE = 6;

inline constexpr int64_t KVALUE_REFUSED = 3;
inline constexpr int64_t KVALUE_TRIVIAL = -1;
inline constexpr double K_INCONDENSABLE = 1.0e20;
inline constexpr double K_CLAPEYRON_INCONDENSABLE = 1.0e10;

// Phase-root pair: (kind of the liquid composition's root, kind of the vapour composition's
// root), 1 liquid-like, 2 vapour-like; (1, 2) unless the SRK method finds otherwise.
using PhaseRootPair = FArray<int64_t, 2>;

void K_VALUES(Core& c,
              int64_t first,              // in: first component number
              int64_t last,               // in: last component number
              int64_t method,             // in: VLE method code
              double T,                   // in: K
              double P,                   // in: Pa
              ArrayRef<const double> x,   // in: liquid mole fractions (SRK only)
              ArrayRef<const double> y,   // in: vapour mole fractions (SRK only)
              ArrayRef<double> K,         // in/out: K-values by component number
              PhaseRootPair& roots,       // out
              int64_t& status);           // out

// Michelsen's tangent-plane test of the feed z at (T, P) on the Soave-Redlich-Kwong equation
// alone (the K-values' near-pure anchor left out): from a vapour-like and a liquid-like trial phase
// (Wilson's K-values), successive substitution ln W = ln z + ln phi(z) - ln phi(W), each phase on
// its root of least Gibbs energy. The feed splits where a trial phase reaches a negative distance
// (sum W above 1), and is one phase where both trials settle on the feed or on a positive
// distance; a trial that does neither within its iterations leaves the test undecided. `incipient`
// receives the normalised trial phase of the split (0 where the feed is stable): the vapour-like
// one, when both split, where `prefer_vapour`.
inline constexpr int64_t PHASE_STABLE = 0;
inline constexpr int64_t PHASE_SPLITS = 1;
inline constexpr int64_t PHASE_UNDECIDED = 2;
int64_t SRK_PHASE_STABILITY(Core& c,
                            int64_t first,               // in: first component number
                            int64_t last,                // in: last component number
                            double T,                    // in: K
                            double P,                    // in: Pa
                            ArrayRef<const double> z,    // in: feed mole fractions by component number
                            bool prefer_vapour,          // in: which trial phase `incipient` returns
                            ArrayRef<double> incipient); // out: by component number

// Whether phases or a feed holding `share` of component m (0: none) are near-pure for the SRK
// K-values' go-over to m's own saturation line: the share above the go-over's threshold, m
// condensable. Where the go-over acts on a near-pure feed (below the component's critical
// temperature and pressure, fading before them), a bubble or dew point of those K-values lies off
// the equation's own phase boundary by design.
bool near_pure_share(const Core& c, int64_t m, double share);

// The phase test of a set's own K-value method at T and P: the SRK method's is the tangent-plane
// test above; every other method's K-values do not depend on the phases' compositions, and the
// feed splits exactly where sum z K and sum z / K both exceed 1 (between its bubble and dew
// points by those K-values), the incipient phase z K / sum z K (vapour) or z / K / sum z / K
// (liquid). K-values the method refuses, or that are not positive and finite, leave it undecided.
int64_t K_MODEL_PHASE_STABILITY(Core& c,
                                int64_t first,               // in: first component number
                                int64_t last,                // in: last component number
                                int64_t method,              // in: the set's VLE method
                                double T,                    // in: K
                                double P,                    // in: Pa
                                ArrayRef<const double> z,    // in: feed mole fractions by component number
                                bool prefer_vapour,          // in: which trial phase `incipient` returns
                                ArrayRef<double> incipient); // out: by component number

// The same, with `nearest` how near the feed is to splitting, smaller the nearer: for the SRK
// method the least over its trials of the tangent-plane distance of a trial that settled on a
// stationary phase off the feed, or of 1 less the ratio by which the steps of a trial falling back
// onto the feed shrank at its end (that ratio nears 1 where the feed's Gibbs energy flattens next
// to a split); 0 where the feed splits or the test is undecided, and 0 for the other methods,
// which have no such measure.
int64_t K_MODEL_PHASE_STABILITY(Core& c, int64_t first, int64_t last, int64_t method, double T, double P,
                                ArrayRef<const double> z, bool prefer_vapour, ArrayRef<double> incipient,
                                double& nearest);

// Wilson's estimate of ln K of package component i at T and P from its critical constants and
// acentric factor, ln(Pc / P) + 5.373 (1 + omega) (1 - Tc / T); 0 for a component without them.
double wilson_ln_k(const Core& c, int64_t i, double T, double P);

// ln K of the SRK method from d = ln phi_L - ln phi_V: tails beyond +-20 compressed
// logarithmically, the result held to -75..75.
double limited_srk_ln_k(double d);

// K(1) and K(2) of the two pseudo-components of the current Clapeyron mixture, whatever range
// was asked: 1e10 for one flagged incondensable, else p_sat / P from the line through the dew
// point of its stream (dew temperature and dew-line slope dT/d ln P from the stream property
// record at (P, T); a negative stream number is a NEL40 stream). Nothing fills the mixture
// tables in a calculation run: a mixture index outside 1..20 or a pseudo-component without a
// stream gives status 3 with K untouched, as does a record whose dew point gives no line. A
// failed record or databank call passes its status on, K of that pseudo-component untouched.
void KVALUE_CLAPEYRON(Core& c,
                      int64_t first,             // in: not read
                      int64_t last,              // in: not read
                      int64_t method,            // in: not read
                      double T,                  // in: K
                      double P,                  // in: Pa
                      ArrayRef<const double> x,  // in: not read
                      ArrayRef<const double> y,  // in: not read
                      ArrayRef<double> K,        // out: K(1), K(2)
                      PhaseRootPair& roots,      // out: (1, 2)
                      int64_t& status);          // out

// Fills a stream property record for one NEL40 databank component (mole fraction 1) from the
// state given in slots 21 to 24: temperature for flash type 1 and every negative type, enthalpy
// for 2, quality otherwise; at or below the critical pressure against the saturation line at P,
// above it as vapour. Slots 1..30 (depth 1 or below) or 1..50 are set to 0 except 21 to 25 and
// then filled with the phase properties, the state, latent heat, molecular weight, saturation
// temperature and its slope per ln P (slots 6 and 16, below the critical pressure), critical
// point and sensitivities. Status: that of the last databank call; a call that answers with an
// error (104, 105 or above 200, 9999 when no databank is installed) ends the fill there with the
// record untouched.
void PHASE_STATE_AT_T_OR_H(Core& c,
                           int64_t component,        // in: NEL40 databank code (a NEL40 stream)
                           int64_t depth,            // in: above 1 the 50-slot record
                           int64_t flash_type,       // in
                           ArrayRef<double> record,  // in/out: 30 or 50 slots
                           int64_t& status);         // out

// K(c) = y_c / x_c of components 1..n of the stream's component curves at (P, T) (state entries
// 1 and 2; P by the sign rules of BRACKET_PRESSURE_LEVELS, replaced by |P|), along each level's
// two-phase points with ratios held to 1000 and K at least 1e-4, blended linearly in pressure
// between two levels. A stream without levels, or more components than K holds, gives status 3
// with K untouched; otherwise 0.
void TABLE_K_VALUES(Core& c,
                    int64_t stream,           // in: 1..20
                    int64_t mode,             // in: interpolation mode of INTERPOLATE_TABLE
                    int64_t code,             // in: curve code (1 temperature)
                    FArray<double, 4>& state, // in/out: (P, T, h, x)
                    ArrayRef<double> K,       // out: by curve slot
                    int64_t& status);         // out

}  // namespace wymo
