#pragma once
// The condensing coefficient of one step inside a tube: the film form of the condensate by
// inclination, the resistance of the vapour between the bulk and the condensate surface
// (weighted by the sensible-heat share of the load, with a high-mass-transfer correction), the
// treatment of a superheated vapour (dry wall: the vapour coefficient; wet wall: a blend), and
// on request the interface method for vapour with non-condensable gas in place of the simple
// gas resistance.
//
// Called at every pass of the wall-temperature iteration: nothing is kept between calls; the
// surface and wall temperatures are the caller's and may be moved here.
#include <cstdint>

#include "core/heat_transfer/condensation_blocks.h"
#include "core/heat_transfer/step_blocks.h"

namespace wymo {

struct Core;

// Condensation modes.
inline constexpr int64_t CONDENSE_INCLINED_OR_VERTICAL = 2;
inline constexpr int64_t CONDENSE_HORIZONTAL = 4;

// Status: 0, or 2 when the interface method did not give a usable flux (event 28; the simple gas
// resistance stands).
inline constexpr int64_t CONDENSATION_FALLBACK = 2;

// The arguments of CONDENSATION_WITH_NONCONDENSABLES in its order, filled by name: the inputs by
// value (arrays by const reference), the outputs and the in-out values as references to the
// caller's storage.
struct CondensationArgs {
    double T_b;                      // in: bulk, K
    double x;                        // in: quality
    double& T_i;                     // in/out: condensate surface, K
    double& T_w;                     // in/out: wall, K
    double T_c;                      // in: other stream, K
    double q;                        // in: heat-flux estimate, W/m2
    int64_t mode;                    // in: 2 or 4
    int64_t JWDTSQ;                  // in: 1 wet wall, 2 dry wall
    CondensationOptions& options;    // in/out
    double x_ref;                    // in: reflux limit quality
    double W;                        // in: flow in the tube, kg/s
    double d_o;                      // in: outside diameter, m
    double d_i;                      // in: bore, m
    double theta;                    // in: inclination, degrees
    double dpdz;                     // in: frictional gradient, Pa/m
    double h_v;                      // in: vapour alone, W/(m2 K)
    double K_o;                      // in: wall to other stream, W/(m2 K)
    double h_c;                      // in: convective two-phase, W/(m2 K)
    double& psi;                     // out: film share of mode 4
    const StepPropertyVector& prop;  // in: condensing stream
    CondensingResults& results;      // out
    int64_t& strat;                  // out: stratified top film
    int64_t& status;                 // out
    Holding<CondensationHeldValues> held = {};  // in/out: the step's held values
    // The share by which the saturated form goes over to the one-phase coefficient `h_one` as the
    // phases become one (see CLOSING_PHASES_SHARE); 0 leaves the condensing forms as they are.
    double closing_share = 0.0;  // in
    double h_one = 0.0;          // in: the stream's one-phase coefficient at its whole flow, W/(m2 K)
    // in: for a vapour above its dew point, the closing share of the phases the table holds at
    // its dew point, where a mixture's vapour condenses on a wet wall; 0 elsewhere.
    double dew_closing_share = 0.0;
    // in: the share of the surface's distance from the bulk that the forms read (1: the surface
    // as handed in). Below 1 where the passes' surface would lie at or beyond the wall (see
    // CONDENSATE_SURFACE_SHARE).
    double surface_share = 1.0;
};

// The share of the passes' condensate-surface distance from the bulk that the condensing forms
// read, from the last pass's condensing coefficient h_1 and gas-side value h_5 (W/(m2 K), any
// one reference surface) and the closing share of the phases. The passes place the surface at
// the heat flux over h_5 below the bulk and the wall at the flux over h_1; as the phases close
// the coefficient goes over to the one-phase one while h_5 stays the saturated form's own, h_1
// outgrows h_5 and the surface's fixed point lies below the wall, where it was reset to the
// middle pass after pass and the step's coefficient ended on either side of its swing. The
// share keeps the surface read at the passes' fixed point at least SURFACE_WALL_MARGIN of the
// bulk-to-wall distance above the wall, taking over smoothly with the closing share; 1 without a
// closing share or where the surface lies well above the wall, and wherever the values are not
// both positive. The missing marker the saturated form leaves in h_5 where its gas side has no
// resistance is a tiny positive value here: the surface is read at the bulk, where such a gas side
// has it, and not at the passes' estimate, which they leave unmoved without a gas-side value (read
// there, two near-critical marches no longer settled).
double CONDENSATE_SURFACE_SHARE(double h_1, double h_5, double closing_share);

// The share of the one-phase coefficient in the saturated condensing form of a stream whose phases
// have densities rho_l and rho_v: 0 up to a vapour PHASES_ALIKE_FOOT as dense as its liquid, rising
// smoothly (value and slope) to 1 where the two are one. The film, the vapour's sensible-heat
// resistance and its mass-transfer correction all rest on a liquid and a vapour that differ: as a
// two-phase region closes, the heat of change goes to 0 while the film correction stays at its
// floor, and the condensing coefficient would stay a fraction of the one-phase coefficient the
// same stream gets once the region has closed.
double CLOSING_PHASES_SHARE(double rho_l, double rho_v);

// The share of the superheated vapour's form in the condensing coefficient of a bulk at T_b of
// quality x, its dew point T_dew: 0 up to a band's foot above the dew point (a vapour just above
// it is not yet superheated) and inside the split, rising smoothly across the band to 1. The
// saturated form and the superheated form are blended by it, and so is everything the two forms
// take differently, such as the cross-section the vapour flows on.
double SUPERHEATED_FORM_SHARE(double T_b, double T_dew, double x);

// All coefficients refer to the caller's reference surface (that of K_o). Word 1 of the option
// record is set to 0 when a data set of the stream has a second liquid (event 27 per such set).
void CONDENSATION_WITH_NONCONDENSABLES(Core& c, const CondensationArgs& a);

}  // namespace wymo
