#pragma once
// Lays out a stream's component curves directly in the component-curve store, for the tests of
// the pressure-level interpolation, the curve K-values and the stream equilibrium: per level its
// points (T, h, quality) with the molar phase split and the composition of each phase, the
// bubble and dew points as its two boundary states, and the stream's components.
#include <cstdint>
#include <vector>

namespace wymo {

struct Core;

struct CurveLevelPoint {
    double T, h, x;                 // K, J/kg, vapour mass quality
    double vapour_moles;            // molar vapour fraction of the split (first liquid the rest)
    std::vector<double> liquid;     // mole fraction of each component in the first liquid
    std::vector<double> vapour;     // and in the vapour
};

struct CurveLevel {
    double pressure = 1.0e5;        // Pa
    int64_t phase_code = 2;         // 0 liquid only, 1 vapour only, 2 two-phase
    int64_t bubble = 0, dew = 0;    // point indices; 0 none (then no boundary states)
    std::vector<CurveLevelPoint> points;
    // Boundary slopes per unit ln p (T, h, x) of the bubble and the dew point, read when the
    // stream has one level.
    double bubble_slope[3] = {0, 0, 0}, dew_slope[3] = {0, 0, 0};
};

struct CurveStream {
    int64_t stream = 1;
    int64_t first_set = 1;
    bool pressure_dependent = true;
    std::vector<double> composition;  // stored mole fractions (presence 1 above 1e-10, else 2)
    std::vector<CurveLevel> levels;
};

// One stream on a freshly cleared store, as the intake gathers it. Phase molecular weights are
// 60 (liquid) and 40 (vapour) at every point; no second liquid.
void lay_out_component_curves(Core& c, const CurveStream& s);

// Two components whose vapour over liquid ratio is 2 and 0.5 at every point: levels at 1 and
// 2 bar, points 340, 350 (bubble), 360 (dew) and 370 K at 1 bar, all 6 K warmer at 2 bar;
// enthalpies 0, 100, 400, 420 kJ/kg; stored composition (0.5, 0.5).
CurveStream constant_ratio_stream();

// Two components whose ratio follows ln K = B (1/Tn - 1/T) - ln(P / 1 bar), Tn 300 K with B 2500 K
// and Tn 350 K with B 3000 K, on 26 points every 2 K from 300 K (bubble) to 350 K (dew), at 1 and
// 2 bar (the ratios of the second level halved).
CurveStream clapeyron_ratio_stream();

}  // namespace wymo
