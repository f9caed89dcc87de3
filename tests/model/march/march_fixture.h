#pragma once
// A bundle of constant coefficients for the march tests: plain tubes (25.4 mm outside, 21.2 mm
// bore), liquid water inside (h = 4180 (T - 280) J/kg, density linear from 1000 kg/m3 at 280 K to
// 937 kg/m3 at 400 K), a gas outside with c_p 1000 J/(kg K) (x-side kind 3, the property tables
// of stream 2), the tube-side coefficient and the x-side coefficient given, no fouling, so that
// the overall coefficient is the same at every node. The groups, rows and passes are laid out by
// the test; the fixture owns the field arrays of the calculation level.
#include <cstdint>
#include <vector>

#include "core/base/farray.h"
#include "core/model/march/sweeps.h"

namespace wymo {

struct Core;

struct MarchTestGroup {
    int64_t pass, row, group, tubes;  // group: its number within the row
};

class MarchTestBundle {
public:
    // Groups in the order of calculation (the groups of a pass consecutive). Every row holds
    // tubes_per_row tubes; passes are joined by return headers.
    MarchTestBundle(Core& c, int64_t steps, int64_t rows, int64_t passes, int64_t tubes_per_row,
                    std::vector<MarchTestGroup> groups);
    // Uniform field: the x-side at T_air everywhere, the tube side at the enthalpy h everywhere.
    void fill(double T_air, double h_tube);
    IterationArrays arrays();

    static double h_water(double T) { return 4180.0 * (T - 280.0); }
    static double T_water(double h) { return 280.0 + h / 4180.0; }
    static double water_density(double T) { return 1000.0 - 63.0 * (T - 280.0) / 120.0; }
    static constexpr double D_O = 0.0254, D_I = 0.0212, CP_X = 1000.0, CP_T = 4180.0;

    Core& c;
    int64_t steps, rows, passes, tubes_per_row, NTUGM, NTUGT;
    std::vector<MarchTestGroup> groups;
    std::vector<double> SHTSS, SHTSU, DFTSSH, GHARS, TTARS, PDARL, VUARL, PSARL, GFTSRG, GXARI;
    std::vector<int64_t> IITCN, NTUGP, NTUSG, NTUSS, NTUST;
};

}  // namespace wymo
