// Prints "NAME ns/call" for each x-side correlation on the Briggs and Young bank: staggered
// annular fins on d_r 25.4 mm, D_f 57.15 mm, 433 fins/m, t 0.4 mm, air at 300 K, G 3 to 8 kg/m2 s.
// The inputs vary from call to call and every result is summed, so no call can be hoisted.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <memory>

#include "core/core.h"
#include "core/heat_transfer/step_blocks.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/heat_transfer/xside_film.h"
#include "core/heat_transfer/xside_htc.h"

void time_step_driver(long long calls);  // step_bench.cpp

namespace {

using namespace wymo;

constexpr int64_t CALLS = 2000000;
constexpr double RHO = 1.177, MU = 1.846e-5, CP = 1007.0, K = 0.02624, PR = CP * MU / K, AREA = 0.0381;

double mass_flux(int64_t i) { return 3.0 + 5.0 * static_cast<double>(i % 1000) / 1000.0; }

template <class F>
void time_form(const char* name, F&& form) {
    double sink = 0.0;
    for (int64_t i = 0; i < CALLS / 20; ++i) sink += form(i);  // warm-up
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < CALLS; ++i) sink += form(i);
    const auto stop = std::chrono::steady_clock::now();
    const double ns = std::chrono::duration<double, std::nano>(stop - start).count() / static_cast<double>(CALLS);
    std::printf("%s %.1f ns/call\n", name, ns);
    if (!std::isfinite(sink)) std::printf("  (%s gave a value that is not a number)\n", name);
}

}  // namespace

// "wymo_bench step [calls]" times the step driver alone, on `calls` calls (100000 by default):
// the form scripts/bench.sh counts instructions of.
int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "step") {
        time_step_driver(argc > 2 ? std::atoll(argv[2]) : 100000);
        return 0;
    }
    auto owner = std::make_unique<Core>();
    STEP_GEOMETRY& g = owner->STEP_GEOMETRY;
    set_DITUEG(g, 0.0254);
    DIFNRG(g) = 0.0254;
    DIFNTG(g) = 0.05715;
    RDFNHG(g) = 0.015875;
    ZDFNTG(g) = 0.0004;
    ZDFNPG(g) = 1.0 / 433.0;
    ZDFNSG(g) = 1.0 / 433.0 - 0.0004;
    ARFING(g) = 1.81376;
    ARPRMG(g) = 0.065976;
    set_YDTUPG(g, 0.0635);
    set_XDTUPG(g, 0.055);
    ZDSTPG(g) = 1.0;
    set_NTURWG(g, 4);
    ACBNEG(g) = 0.02;
    JSWXCG(g) = 1;

    time_form("XSIDE_BASE_HTC", [&](int64_t i) {
        double h = 0, m = 0;
        XSIDE_BASE_HTC(ROW_FACTOR_PLAIN, mass_flux(i) * AREA, AREA, PR, PR, 0.0254, K, MU, 1, 4, h, m);
        return h;
    });
    time_form("XSIDE_FINNED_BANK_HTC", [&](int64_t i) {
        double h = 0, m = 0, L_e = 0, t_e = 0;
        XSIDE_FINNED_BANK_HTC(g, mass_flux(i) * AREA, AREA, RHO, MU, CP, PR, 0.0254, 1, L_e, t_e, 300.0, 320.0,
                              200.0, h, m, FIN_CLASS_ANNULAR, 4);
        return h;
    });
    time_form("FIN_EFFICIENCY", [&](int64_t i) { return FIN_EFFICIENCY(g, 10.0 * mass_flux(i), 200.0); });
    time_form("FIN_EFFICIENCY_ESCOA", [&](int64_t i) {
        return FIN_EFFICIENCY_ESCOA(g, 10.0 * mass_flux(i), 200.0, 0.015875, 0.0, FIN_CLASS_ANNULAR);
    });
    time_form("XSIDE_FINNED_HTC", [&](int64_t i) {
        double h = 0, m = 0;
        XSIDE_FINNED_HTC_SETUP(g, h, mass_flux(i) * AREA, AREA, MU, K, PR, 0.0635, 1, m);
        return h;
    });
    // The step's x-side coefficient on the same bank: plain-bank start, finned form, fin
    // efficiency on the equivalent fin and the floor.
    set_JLYTUG(g, 1);
    set_KTURWG(g, 2);
    ACBNSG(g) = AREA;
    StepPropertyVector gas{};
    gas(PROP_VAPOUR_DENSITY) = RHO;
    gas(PROP_VAPOUR_CP) = CP;
    gas(PROP_VAPOUR_VISCOSITY) = MU;
    gas(PROP_VAPOUR_CONDUCTIVITY) = K;
    gas(PROP_TEMPERATURE) = 300.0;
    const FArray<double, 2> conductivities{40.0, 200.0};
    time_form("XSIDE_SINGLE_PHASE_COEFFICIENT", [&](int64_t i) {
        double h = 0, eta = 0, radiation = 0;
        XSIDE_SINGLE_PHASE_COEFFICIENT(*owner, 1, FIN_CLASS_ANNULAR, 4, mass_flux(i) * AREA, conductivities, 0.0, gas,
                                       1.9e-5, 0.0275, 1008.0, 320.0, 0, 0.0, 0.0, h, eta, radiation);
        return h;
    });
    time_step_driver(100000);
    return 0;
}
