#include "core/properties/databanks/own_equation_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "core/core.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/databanks/component_databank.h"
#include "core/properties/databanks/nel40_interface.h"
#include "core/properties/databanks/public_databank.h"

namespace wymo {

namespace {

constexpr int64_t DATABANK_CODES = 40;

// The databank code of package component j where its databank gives it alone an equation of its
// own, with that equation's critical point; 0 where it has none.
int64_t own_code(Core& c, int64_t j, double& Tc, double& Pc) {
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    if (j < 1 || j > PACKAGE_COMPONENTS || d.COMPONENT_DATA_SOURCE(j) != SOURCE_NEL40) return 0;
    const int64_t code = d.COMPONENT_BANK_CODE(j);
    ComponentDatabank* bank = c.component_databank.databank.get();
    if (bank == nullptr || code < 1 || code > DATABANK_CODES) return 0;
    return bank->own_critical_point(code, Tc, Pc) && Tc > 0.0 && Pc > 0.0 ? code : 0;
}

// One call of component `code` alone at T and P; false where the databank answered an error
// other than `allowed`.
bool ask(Core& c, int64_t code, int64_t method, double T, double P, Nel40Areas& a, int64_t allowed = 0) {
    a.component_codes(1) = code;
    a.composition(1) = 1.0;
    a.pressure = P;
    int64_t status = 0;
    call_nel40(c, method, T, 1, a, status);
    return !(status > 0 && status != allowed && nel40_status_class(status) == 1);
}

}  // namespace

bool own_critical_point(Core& c, int64_t j, double& Tc, double& Pc) {
    double Tc_own = 0.0, Pc_own = 0.0;
    if (own_code(c, j, Tc_own, Pc_own) == 0) return false;
    Tc = Tc_own;
    Pc = Pc_own;
    return true;
}

bool own_saturation_temperature(Core& c, int64_t j, double P, double& T) {
    double Tc = 0.0, Pc = 0.0;
    const int64_t code = own_code(c, j, Tc, Pc);
    if (code == 0 || !(P > 0.0) || !(P < Pc)) return false;
    // Below the critical pressure method 5 answers "above the critical pressure" only where its
    // phases at the saturation temperature are no stable fluid (a hair below the critical point:
    // methanol at 82.155-82.157 bar). The temperature is the line's all the same: without it a
    // search off the line put methanol's saturation at 82.156 bar 0.14 K above its critical
    // temperature, its liquid's side laid by fixed widths, a liquid 0.3 K below Tc 35 kJ/kg high.
    Nel40Areas a{};
    if (!ask(c, code, NEL40_SATURATION_AT_P, Tc, P, a, PUBLIC_ABOVE_CRITICAL_P)) return false;
    const double t = a.liquid(11);
    if (!(t > 0.0) || !std::isfinite(t)) return false;
    T = t;
    return true;
}

bool own_specific_heat(Core& c, int64_t j, double T, double P, bool liquid, double& rho, double& cp) {
    double Tc = 0.0, Pc = 0.0;
    const int64_t code = own_code(c, j, Tc, Pc);
    if (code == 0 || !(T > 0.0) || !(P > 0.0)) return false;
    double value = 0.0, root = rho;
    if (!c.component_databank.databank->own_specific_heat(code, T, P, liquid, root, value) || !std::isfinite(value))
        return false;
    rho = root;
    cp = value;
    return true;
}

bool own_pseudo_critical_temperature(Core& c, int64_t j, double P, double& T, OwnSpecificHeatSamples* found) {
    // The specific heat's peak runs from the critical point along a line whose temperature rises by
    // some 0.15-0.3 Tc per Pc (carbon dioxide at 1.1 Pc: 3.5 K above Tc): the search spans twice
    // the steeper from just below Tc, scanned and then narrowed about the highest scanned point.
    constexpr int SCAN_POINTS = 24;
    constexpr int NARROWING_STEPS = 40;
    constexpr double SPAN_PER_PC = 0.6;  // of Tc per Pc above it
    constexpr double LEAST_SPAN = 2.0;   // K
    // K: the grids about the peak crowd their first samples within 0.1 K of it and then resolve
    // its flanks by their own samples; a hundredth of a kelvin is close enough.
    constexpr double PEAK_TOLERANCE = 0.01;
    double Tc = 0.0, Pc = 0.0;
    const int64_t code = own_code(c, j, Tc, Pc);
    if (code == 0 || !(P >= Pc)) return false;
    if (found != nullptr) found->count = 0;
    // Each density solve starts on the parabola through the roots of the three samples nearest in
    // temperature found so far (ahead of the scan, or about the narrowing's point between them):
    // across the peak the density falls by half within 2 K (1.02 Pc), and the last root alone
    // lies a scan step behind. A parabola bent past half or twice the nearest root is no better
    // than that root.
    constexpr int MOST_SAMPLES = SCAN_POINTS + 1 + 2 + NARROWING_STEPS;
    std::array<double, MOST_SAMPLES> known_t{}, known_rho{};
    int known = 0;
    const auto start = [&](double t) {
        std::array<int, 3> nearest{-1, -1, -1};  // by distance from t
        for (int k = 0; k < known; ++k) {
            int at = 3;
            while (at > 0 && (nearest[at - 1] < 0 || std::abs(known_t[k] - t) < std::abs(known_t[nearest[at - 1]] - t)))
                --at;
            if (at == 3) continue;
            for (int m = 2; m > at; --m) nearest[m] = nearest[m - 1];
            nearest[at] = k;
        }
        if (nearest[0] < 0) return 0.0;
        const double closest = known_rho[nearest[0]];
        if (nearest[2] < 0) return closest;
        double guess = 0.0;
        for (int m = 0; m < 3; ++m) {
            double term = known_rho[nearest[m]];
            for (int s = 0; s < 3; ++s)
                if (s != m) term *= (t - known_t[nearest[s]]) / (known_t[nearest[m]] - known_t[nearest[s]]);
            guess += term;
        }
        return std::isfinite(guess) && guess > 0.5 * closest && guess < 2.0 * closest ? guess : closest;
    };
    const auto cp = [&](double t) {
        double v = 0.0, rho = start(t);
        if (!own_specific_heat(c, j, t, P, false, rho, v)) return 0.0;
        if (known < MOST_SAMPLES) {
            known_t[static_cast<std::size_t>(known)] = t;
            known_rho[static_cast<std::size_t>(known++)] = rho;
        }
        if (found != nullptr && found->count < OwnSpecificHeatSamples::MOST && v > 0.0) {
            const auto at = static_cast<std::size_t>(found->count++);
            found->t[at] = t;
            found->cp[at] = v;
            found->rho[at] = rho;
        }
        return v;
    };
    const double lo = Tc - 0.5, hi = Tc + std::max(LEAST_SPAN, SPAN_PER_PC * Tc * (P / Pc - 1.0));
    const double step = (hi - lo) / SCAN_POINTS;
    int best = 0;
    double best_cp = -1.0;
    for (int i = 0; i <= SCAN_POINTS; ++i) {
        const double v = cp(lo + step * i);
        if (v > best_cp) {
            best_cp = v;
            best = i;
        }
    }
    if (best == 0 || best == SCAN_POINTS || !(best_cp > 0.0)) return false;
    // Golden-section narrowing within the scan's neighbours of the highest point.
    constexpr double GOLDEN = 0.6180339887498949;
    double a_t = lo + step * (best - 1), b_t = lo + step * (best + 1);
    double x1 = b_t - GOLDEN * (b_t - a_t), x2 = a_t + GOLDEN * (b_t - a_t);
    double f1 = cp(x1), f2 = cp(x2);
    for (int i = 0; i < NARROWING_STEPS && b_t - a_t > PEAK_TOLERANCE; ++i) {
        if (f1 > f2) {
            b_t = x2;
            x2 = x1;
            f2 = f1;
            x1 = b_t - GOLDEN * (b_t - a_t);
            f1 = cp(x1);
        } else {
            a_t = x1;
            x1 = x2;
            f1 = f2;
            x2 = a_t + GOLDEN * (b_t - a_t);
            f2 = cp(x2);
        }
    }
    T = 0.5 * (a_t + b_t);
    return true;
}

}  // namespace wymo
