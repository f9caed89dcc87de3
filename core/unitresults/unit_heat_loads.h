#pragma once
// The unit's heat-transfer areas, mean coefficients and resistances, the flows of each phase on
// both sides, the tube-side and x-side heat loads split by phase, the x-side load of every
// calculation element, the duty ratio and effective mean temperature difference, and the check
// of the tube-side heat load against the x-side one (messages 5002 and 5003). First stage of the
// unit results after a converged case. SI throughout.
#include <cstdint>

#include "core/base/farray.h"
#include "core/run/capacities.h"

namespace wymo {

struct Core;

// One value per calculation element: step j of a tube (fastest) and the k-th group of a row,
// at (j - 1) + (k - 1) * NTUSPQ + 1.
using ElementGrid = FArrayB<double, Dim<1, TUBE_TEMPERATURE_SLOTS>>;
using PerTubeType = FArrayB<double, Dim<1, MAX_TUBE_TYPES>>;
using EndPair = FArrayB<double, Dim<1, 2>>;
using PhaseParts = FArrayB<double, Dim<1, 3>>;

// The driver passes the WHUNIT and WGFTSX members of the same names (with their final W) and
// the six grids of WTTTUX. IERFTL ends as the status of the last x-side state call or, after a
// heat-balance message, that message's action word; 1 means the later stages are skipped.
// An element grid is neither read nor written when steps x groups exceed its 4000 values.
void UQCALC(Core& c,
            const ElementGrid& EXIT_HUMIDITY_GRID,     // in: humidity ratio leaving each element
            const ElementGrid& EXIT_TEMPERATURE_GRID,  // in: temperature leaving each element, K
            double& ARBNB, double& ARBNE, double& ARTFT, double& ARRTB,
            PerTubeType& ESARF,
            double& GFARU, EndPair& GFARL, EndPair& GFARG, double& GFARC, double& GFARN, double& GFARS,
            double& GFTSU, EndPair& GFTSL, EndPair& GFTSG, double& GFTSC, double& GFTSN, double& GFTSS,
            double& HRTFB, double& HRTSB, double& HRTWB, double& HRTXB, double& HRXFB, double& HRXSB,
            double& HTTSG, double& HTTST, double& HTTSL,
            double& HTTSB, double& HTXSB, double& HUTXB,
            ElementGrid& LATENT_LOAD_GRID, ElementGrid& GASVAP_LOAD_GRID, ElementGrid& LIQUID_LOAD_GRID,
            ElementGrid& TOTAL_LOAD_GRID,
            double& QDRTU, PhaseParts& QDTST, PhaseParts& QDXST, EndPair& QDTOT, double& TDEFM,
            int64_t& IERFTL);

// The same with every argument taken from its block, as the unit-results driver calls it.
void UQCALC(Core& c, int64_t& IERFTL);

// The tube-side heat load of the gas, two-phase and liquid parts of a flow G going from enthalpy
// hi to ho, with the bubble and dew enthalpies hB and hD of a two-phase stream (JPHTSQ 2; else
// not read). A part that does not occur is 1e-5 with the sign of the load (-1e-5 when heated).
PhaseParts tube_side_heat_loads(int64_t JPHTSQ, double hi, double ho, double hB, double hD, double G);

// The heat-balance check: the difference of the two loads in per cent of the tube-side one;
// above 10 raises 5003, from 5 to 10 5002, with the difference in real slot 1 and IERFTL set to
// the message's action word. Returns the number raised, 0 for none.
int64_t check_heat_balance(Core& c, double QDTOT1, double QDTOT2, int64_t& IERFTL);

// The outside perimeter of an ellipse of semi-axes a and b (Ramanujan's first form).
double ellipse_perimeter(double a, double b);

}  // namespace wymo
