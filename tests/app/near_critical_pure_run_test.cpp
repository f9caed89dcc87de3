// Pure streams near their critical point, rated on both roads: condensers and coolers from 0.8 to
// 1.1 of the critical pressure (outlets two-phase, vapour only, at the pseudo-critical
// temperature), each run's duty per kg against the component's reference equation of state
// evaluated directly between the run's own inlet and outlet states (a two-phase outlet as
// h_L + q (h_V - h_L) at the stream's pressure with the run's own quality). The equations
// themselves are held against their papers' check values elsewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/run_helpers.h"
#include "core/properties/eos/helmholtz.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/host_case.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;

// The propane condenser fixture's bundle with one databank component at P (bar) entering at
// T_in (C), its flow (kg/h) and air (kg/h at T_air, C) as given.
std::string pure_deck(int64_t code, double P, double T_in, double flow, double air, double T_air) {
    std::ifstream in(std::string(WYMO_TEST_FIXTURES) + "/propane_condenser/propane_condenser_si.wyi");
    const std::string fixture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t from = fixture.find("101 GEOM"), to = fixture.find("201 PROC S TUBE");
    const auto n = [](double v) { return std::to_string(v); };
    return "START WYMO6 B SIMU\n002 NC-1 PURE STREAM NEAR ITS CRITICAL POINT\n"
           "001 OPTS S OUTPUT AND CALCULATION OPTIONS\n010 1 0 1 60 1\n020 1 10 1 0\n021 50 5 0.1 0.01\n" +
           fixture.substr(from, to - from) + "201 PROC S TUBE SIDE\n202 1 " + n(flow) + " 1 0\n204 " + n(T_in) +
           " " + n(T_air + 5.0) + " " + n(P) + " 0.5\n240 1 0.00018\n301 S    1 PURE\n302 1 1 2 3 0 1100\n303 " +
           n(P) + " * * " + n(T_air - 5.0) + " " + n(T_in + 10.0) + " 1\n401 C    1 PURE\n402 1 1 2 3 " +
           std::to_string(code) + " -1.0\n201 PROC S X-SIDE: AMBIENT AIR\n202 2 " + n(air) + "\n204 " + n(T_air) +
           " * 1.01325\n250 1\n251 " + n(T_air) + " 0\nEXEC\nFINISH\n";
}

// The deck with line 141's materials user specified (code 1), so that both roads take the given
// conductivities and densities; with the material codes' defaults the default road takes the
// materials' own (note 8105). Empty if the deck has no line 141.
std::string with_given_materials(const std::string& deck) {
    const std::size_t at = deck.find("\n141 ");
    if (at == std::string::npos) return {};
    const std::size_t end = deck.find('\n', at + 1);
    return deck.substr(0, at) + "\n141 1 45 7850 1 205 2700" + deck.substr(end);
}

// The molar enthalpy (J/mol) of the equation's fluid at T and P: the liquid below the saturation
// temperature (or below Tc above Pc), else the vapour or the one fluid.
double reference_enthalpy(const HelmholtzEquation& e, double T, double P) {
    HelmholtzSaturation sat{};
    const bool liquid = P < e.p_critical ? helmholtz_saturation_at_p(e, P, sat) && T < sat.T : T < e.T_critical;
    double rho = 0.0;
    if (!helmholtz_density(e, T, P, liquid ? HelmholtzBranch::liquid : HelmholtzBranch::vapour, rho) &&
        !helmholtz_density(e, T, P, liquid ? HelmholtzBranch::vapour : HelmholtzBranch::liquid, rho))
        return NAN;
    HelmholtzPoint point{};
    helmholtz_point(e, T, rho, point);
    return point.h;
}

struct PureRun : PerKgRun {
    double reference = 0.0;  // J/kg
};

// Runs the deck on one road and gives its duty per kg and the equation's between its own states.
void run_pure(TempFolder& folder, const std::string& deck, bool older_road, int64_t code, double P, PureRun& out) {
    const std::string name = older_road ? "older.wyi" : "default.wyi";
    folder.write(name, deck);
    std::vector<std::string> args{"run", folder.file(name), "-q"};
    if (older_road) args.push_back("--deck-route");
    const Result r = run(args);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string messages = folder.read(name + ".wyE");
    EXPECT_TRUE(has(messages, "RUN SUCCESSFUL")) << messages;
    ASSERT_TRUE(read_per_kg(folder.file(name + ".results"), out));
    const double T_in = out.T_in;  // K in the results file
    const HelmholtzEquation& e = *reference_equation(code);
    const double Pa = P * 1e5;
    double h_out = reference_enthalpy(e, out.T_out, Pa);
    HelmholtzSaturation sat{};
    if (out.quality > 1e-6 && out.quality < 1.0 - 1e-6 && Pa < e.p_critical && helmholtz_saturation_at_p(e, Pa, sat)) {
        HelmholtzPoint liquid{}, vapour{};
        helmholtz_point(e, sat.T, sat.rho_liquid, liquid);
        helmholtz_point(e, sat.T, sat.rho_vapour, vapour);
        h_out = liquid.h + out.quality * (vapour.h - liquid.h);
    }
    out.reference = (reference_enthalpy(e, T_in, Pa) - h_out) / e.molar_mass;
}

// Each run ends RUN SUCCESSFUL with its duty per kg within 2 % of the equation's between its own
// states (3 % within 2 % of Pc), the two roads within 1 % of each other, and the duty continuous
// between 73.80 and 73.85 bar, either side of carbon dioxide's critical pressure in the databank's
// constants (73.83 bar; 73.773 on its equation): the two ratios within 1.5 %. Before, the table's liquid froze
// above 0.95 Tc and the runs gave 7-18 % over below Pc (a cooler at 72.5 bar whose vapour stays
// above its dew point 16 % over, its points 8 K apart across the bend), and a set at 73.80 bar was
// rated two-phase. Coolers just above Pc leaving at the pseudo-critical temperature gave 4-10 %
// off (ethane at 1.005 Pc 1.099): the table's points, at equal temperature steps drawn to the
// peak, left most of the enthalpy's rise across it between two of them.
TEST(NearCriticalPureRun, DutyPerKgAgainstTheReferenceEquationOnBothRoads) {
    constexpr int64_t NITROGEN = 5, AMMONIA = 9, CO2 = 13, SULFUR_DIOXIDE = 14, METHANE = 15, ETHANE = 16, PROPANE = 17,
                      ETHANOL = 34, R22 = 38;
    struct Case {
        const char* label;
        int64_t code;
        double P, T_in, air, T_air;  // bar, C, kg/h, C
        const char* outlet;          // "two-phase", "vapour" or "any"
        // Line 141's materials user specified: where the air side holds the coefficient and the air
        // does not pinch the set, the default road's own material values alone move the duty by
        // about 1 % (ammonia at 0.95 Pc), which is not what the roads' comparison measures.
        bool given_materials = false;
    };
    const Case cases[] = {
        {"carbon dioxide condenser at 0.85 Pc", CO2, 62.7, 60.0, 60000.0, 15.0, "two-phase"},
        {"carbon dioxide condenser at 0.9 Pc", CO2, 66.4, 60.0, 60000.0, 15.0, "two-phase"},
        {"carbon dioxide cooler at 72.5 bar", CO2, 72.5, 60.0, 15000.0, 20.0, "vapour"},
        {"carbon dioxide at 73.80 bar", CO2, 73.80, 100.0, 300000.0, 20.0, "any"},
        {"carbon dioxide at 73.85 bar", CO2, 73.85, 100.0, 300000.0, 20.0, "any"},
        {"carbon dioxide at 1.1 Pc", CO2, 81.0, 100.0, 300000.0, 20.0, "any"},
        {"ammonia condenser at 0.9 Pc", AMMONIA, 102.0, 170.0, 40000.0, 60.0, "any"},
        {"propane condenser at 0.95 Pc", PROPANE, 40.4, 130.0, 30000.0, 40.0, "any"},
        {"R22 condenser at 0.9 Pc", R22, 44.9, 120.0, 60000.0, 40.0, "any"},
        {"ethane at 1.01 Pc", ETHANE, 49.2, 80.0, 300000.0, 20.0, "any"},
        // Coolers just above Pc whose outlet sits at the pseudo-critical temperature, within a
        // few tenths of a kelvin of the specific heat's peak.
        {"ethane cooler at 1.005 Pc", ETHANE, 48.97, 72.2, 40000.0, 16.2, "vapour"},
        {"ethane cooler at 1.02 Pc", ETHANE, 49.70, 72.2, 40000.0, 16.2, "vapour"},
        {"propane cooler at 1.005 Pc", PROPANE, 42.72, 136.7, 40000.0, 80.7, "vapour"},
        {"R22 cooler at 1.005 Pc", R22, 50.15, 136.1, 15000.0, 80.1, "vapour"},
        {"R22 cooler at 1.02 Pc", R22, 50.90, 136.1, 15000.0, 80.1, "vapour"},
        {"carbon dioxide cooler at 1.02 Pc", CO2, 75.25, 71.0, 15000.0, 15.0, "vapour"},
        // Condensers whose first wet steps sat where the horizontal film's coefficient fell by a
        // quarter as the last liquid went, or where the top film's shear enhancement switched on
        // with a step: they cycled there to the sweep limit.
        {"propane condenser at 0.8 Pc", PROPANE, 34.01, 136.7, 300000.0, 80.7, "two-phase"},
        {"propane condenser at 0.85 Pc, less air", PROPANE, 36.14, 136.7, 40000.0, 80.7, "any"},
        {"carbon dioxide condenser at 0.9 Pc, less air", CO2, 66.40, 71.0, 40000.0, 15.0, "two-phase"},
        // Condensers whose vapour meets a wet wall in the first steps of a pass and whose tube
        // groups share the pass's flow, a pass whose change hardly answers a group's flow (87.013
        // against 87.018 Pa with 4 % more flow): the shares creep, 1e-5 of a share a sweep and 0.9
        // of the last step, and with the condensate surface of a pure condensing node at its
        // saturation crept to the sweep limit; the step that takes a steady creep the rest of its
        // way settles them by sweep 39-43.
        {"ammonia condenser at 0.85 Pc", AMMONIA, 96.59, 172.25, 300000.0, 116.25, "two-phase"},
        {"R22 condenser at 0.8 Pc, less air", R22, 39.92, 136.1, 40000.0, 80.1, "two-phase"},
        {"ammonia condenser at 0.95 Pc", AMMONIA, 107.95, 172.25, 300000.0, 116.25, "any", true},
        // Condensers whose flow shares swung round the balance of their pass to the sweep limit:
        // a pass's change, 20-60 Pa, hardly depends on a group's flow and answers it a sweep late
        // through the air field. The redistribution now halves its step on a pass that swings.
        {"carbon dioxide condenser at 70.08 bar", CO2, 70.08, 71.0, 300000.0, 15.0, "any"},
        {"carbon dioxide condenser at 72.30 bar", CO2, 72.30, 71.0, 300000.0, 15.0, "any"},
        {"propane condenser at 41.66 bar", PROPANE, 41.66, 136.7, 40000.0, 80.7, "two-phase"},
        // A condenser whose node just past the dew point condensed against the condensate surface
        // the superheated node before it had left below saturation: its U drifted with that node
        // and the run ended at the sweep limit on the default road.
        {"carbon dioxide condenser at 0.9 Pc, 300,000 kg/h of air", CO2, 66.40, 71.0, 300000.0, 15.0, "any"},
        // Condensers within a few per cent of Pc whose vapour meets a wet wall: the superheated
        // form's film stayed the bare film while the saturated form's went over to the one-phase
        // coefficient, so the band just above the dew point stepped between the two (by a third
        // of the way at 0.995 Pc) and a node in it swung from sweep to sweep to the sweep limit.
        {"R22 condenser at 48.90 bar", R22, 48.90, 136.1, 40000.0, 80.1, "any"},
        {"propane condenser at 0.995 Pc", PROPANE, 42.30, 136.7, 300000.0, 80.7, "any"},
        {"ethane condenser at 0.95 Pc", ETHANE, 46.29, 72.2, 300000.0, 16.2, "any"},
        // A condenser at 0.995 Pc whose node sat just above the dew point, where the vapour's
        // coefficient went from the split's share of the bore to the whole bore at once (a fifth of
        // the node's coefficient within 0.04 K): it swung from sweep to sweep to the sweep limit on
        // the default road. The vapour now goes over to the whole bore across the band where the
        // superheated form takes over.
        {"ethane condenser at 0.995 Pc", ETHANE, 48.48, 72.2, 300000.0, 16.2, "any"},
        // Coolers leaving just above the dew point within 2 % of Pc, where the vapour's specific
        // heat falls from its peak at the dew point within a few tenths of a kelvin: the table's
        // points, drawn to the dew point by a width taken from Tc and the reduced pressure, left
        // that fall between the dew point and the next point, and the straight line between them
        // rated methane at 0.995 Pc 4.8 % over the equation, ethanol at 0.98 Pc 3.9 %.
        {"methane cooler at 0.995 Pc", METHANE, 45.76, -42.59, 40000.0, -98.59, "vapour", true},
        {"methane cooler at 0.98 Pc", METHANE, 45.07, -42.59, 40000.0, -98.59, "vapour", true},
        {"ethanol cooler at 0.98 Pc", ETHANOL, 61.43, 281.56, 40000.0, 225.56, "vapour", true},
        {"ethanol cooler at 0.995 Pc", ETHANOL, 62.37, 281.56, 40000.0, 225.56, "vapour", true},
        // A condenser at 0.995 Pc whose second pass's flow shares swung round their balance on the
        // older road and settled one sweep past the deck's limit: with the vapour's points laid by
        // the equation's bend it settles within it on both roads.
        {"propane condenser at 0.995 Pc, less air", PROPANE, 42.30, 136.7, 40000.0, 80.7, "any"},
        // Condensers leaving as a liquid, with line 141's materials given, that ended at the deck's
        // sweep limit on both roads: their elements' changes crept through the last hundredths of
        // a per cent. With the liquid's points laid by its bend as well they settle within it.
        {"nitrogen condenser at 0.995 Pc, less air", NITROGEN, 33.79, -106.96, 40000.0, -162.96, "any", true},
        {"sulfur dioxide condenser at 0.9 Pc, more air", SULFUR_DIOXIDE, 70.98, 197.49, 300000.0, 141.49, "any", true},
    };
    TempFolder folder;
    double ratio_below = 0.0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        PureRun roads[2];
        for (int older = 0; older <= 1; ++older) {
            const std::string deck = pure_deck(k.code, k.P, k.T_in, 3500.0, k.air, k.T_air);
            run_pure(folder, k.given_materials ? with_given_materials(deck) : deck, older == 1, k.code, k.P,
                     roads[older]);
            if (testing::Test::HasFatalFailure()) return;
        }
        const double Pc = reference_equation(k.code)->p_critical / 1e5;
        const double bound = std::abs(k.P / Pc - 1.0) <= 0.02 ? 0.03 : 0.02;
        for (const PureRun& r : roads) EXPECT_NEAR(r.per_kg / r.reference, 1.0, bound) << r.per_kg;
        EXPECT_NEAR(roads[1].per_kg / roads[0].per_kg, 1.0, 0.01);
        if (std::string(k.outlet) == "two-phase") { EXPECT_GT(roads[0].quality, 0.05); EXPECT_LT(roads[0].quality, 0.95); }
        if (std::string(k.outlet) == "vapour") { EXPECT_NEAR(roads[0].quality, 1.0, 1e-9); }
        const double ratio = roads[0].per_kg / roads[0].reference;
        if (k.P == 73.80) ratio_below = ratio;
        if (k.P == 73.85) { EXPECT_NEAR(ratio / ratio_below, 1.0, 0.015); }
    }
}

// The equation's saturation at P (Pa) found from its pressure alone, not from its density or
// saturation solvers: at each T the roots of p(T, rho) = P found by a scan of rho from 0.05 to 3
// times the critical density and bisection, the lightest the vapour and the densest the liquid;
// the saturation temperature in [lo, hi] (K) where their Gibbs energies meet, by bisection (a
// single root denser than critical: below it; a single lighter one: above it). `h_liquid` and
// `h_vapour` (J/mol) the roots' enthalpies there. False where lo and hi do not bracket it.
bool saturation_from_roots(const HelmholtzEquation& e, double P, double lo, double hi, double& T, double& h_liquid,
                           double& h_vapour) {
    const auto pressure = [&](double t, double rho) {
        HelmholtzPoint point{};
        helmholtz_point(e, t, rho, point);
        return point.p - P;
    };
    const auto parted = [&](double t, double& hl, double& hv) {
        constexpr int SCAN = 600;
        double roots[2] = {0.0, 0.0};  // the lightest and the densest
        int count = 0;
        double r0 = 0.05 * e.rho_critical, f0 = pressure(t, r0);
        for (int i = 1; i <= SCAN; ++i) {
            double r1 = e.rho_critical * (0.05 + 2.95 * i / SCAN), f1 = pressure(t, r1);
            if ((f0 < 0.0) != (f1 < 0.0)) {
                double a = r0, b = r1, fa = f0;
                for (int k = 0; k < 60; ++k) {
                    const double m = 0.5 * (a + b), fm = pressure(t, m);
                    if ((fm < 0.0) == (fa < 0.0)) { a = m; fa = fm; } else { b = m; }
                }
                roots[count == 0 ? 0 : 1] = 0.5 * (a + b);
                ++count;
            }
            r0 = r1;
            f0 = f1;
        }
        if (count == 0) return 0.0;
        if (count == 1) return roots[0] > e.rho_critical ? 1e300 : -1e300;
        HelmholtzPoint L{}, V{};
        helmholtz_point(e, t, roots[1], L);
        helmholtz_point(e, t, roots[0], V);
        hl = L.h;
        hv = V.h;
        return V.g - L.g;
    };
    double hl = 0.0, hv = 0.0;
    if (!(parted(lo, hl, hv) > 0.0) || !(parted(hi, hl, hv) < 0.0)) return false;
    for (int i = 0; i < 60 && hi - lo > 1e-7; ++i) {
        const double mid = 0.5 * (lo + hi);
        (parted(mid, hl, hv) > 0.0 ? lo : hi) = mid;
    }
    T = 0.5 * (lo + hi);
    return parted(lo, h_liquid, h_vapour) > 0.0 && parted(hi, hl, hv) < 0.0 && h_liquid < h_vapour;
}

// Components whose equations' own critical points lie above their listed ones (R13: 303.05 K and
// 39.73 bar on its equation where the databank lists 301.88 K and 38.79 bar), condensed just above
// the listed Pc, where the equation still condenses. Each run's duty per kg within 3 % of the
// equation's between its own states, its saturation found from the equation's roots alone, on
// both roads; its outlet on the phase the equation gives it. Before, the stream's phase and its
// vapour branch were taken from the listed constants: R13 at 38.90 bar was rated one-phase at 0.824
// of the equation, its outlet at 28.79 C (below its saturation, 302.7 K) called vapour.
TEST(NearCriticalPureRun, EquationsClosingAboveTheirListedCriticalPoint) {
    constexpr int64_t N_HEPTANE = 22, R13 = 37, R114 = 40;
    struct Case {
        const char* label;
        int64_t code;
        double P, T_in, air, T_air;  // bar, C, kg/h, C
    };
    const Case cases[] = {
        {"R13 at 38.90 bar", R13, 38.90, 80.0, 40000.0, 10.0},
        {"R13 at 38.90 bar, less air (a vapour just above its dew point)", R13, 38.90, 80.0, 12000.0, 20.0},
        {"R114 at 33.00 bar", R114, 33.00, 190.0, 300000.0, 100.0},
        {"n-heptane at 27.50 bar", N_HEPTANE, 27.50, 320.0, 40000.0, 220.0},
    };
    TempFolder folder;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        const HelmholtzEquation& e = *reference_equation(k.code);
        const double Pa = k.P * 1e5;
        double Ts = 0.0, hl = 0.0, hv = 0.0;
        ASSERT_TRUE(saturation_from_roots(e, Pa, e.T_critical - 2.0, e.T_critical + 5.0, Ts, hl, hv));
        ASSERT_GT(Ts, e.T_critical);  // the equation condenses above the listed Tc at this pressure
        PureRun roads[2];
        for (int older = 0; older <= 1; ++older) {
            run_pure(folder, pure_deck(k.code, k.P, k.T_in, 3500.0, k.air, k.T_air), older == 1, k.code, k.P,
                     roads[older]);
            if (testing::Test::HasFatalFailure()) return;
        }
        for (const PureRun& r : roads) {
            const double h_in = reference_enthalpy(e, r.T_in, Pa);  // a vapour well above Ts
            double h_out = 0.0;
            if (r.quality > 1e-6 && r.quality < 1.0 - 1e-6) {
                EXPECT_NEAR(r.T_out, Ts, 0.05);
                h_out = hl + r.quality * (hv - hl);
            } else {
                double rho = 0.0;
                const bool liquid = r.T_out < Ts;
                EXPECT_NEAR(r.quality, liquid ? 0.0 : 1.0, 1e-6) << r.T_out << " K against " << Ts;
                ASSERT_TRUE(helmholtz_density(e, r.T_out, Pa, liquid ? HelmholtzBranch::liquid : HelmholtzBranch::vapour, rho));
                HelmholtzPoint point{};
                helmholtz_point(e, r.T_out, rho, point);
                h_out = point.h;
            }
            EXPECT_NEAR(r.per_kg / ((h_in - h_out) / e.molar_mass), 1.0, 0.03) << r.per_kg;
        }
        EXPECT_NEAR(roads[1].per_kg / roads[0].per_kg, 1.0, 0.01);
    }
}

// The checking mode's deck of the same stream: the outlet at T_out (C) given, the duty the table's
// enthalpy between the inlet and that outlet; the table spans lower..T_in + 10 C.
std::string checking_deck(int64_t code, double P, double T_in, double T_out, double lower) {
    const double T_air = T_out - 30.0;
    std::string deck = pure_deck(code, P, T_in, 3500.0, 40000.0, T_air);
    const auto swap = [&](const std::string& from, const std::string& to) {
        const std::size_t at = deck.find(from);
        if (at != std::string::npos) deck.replace(at, from.size(), to);
    };
    const auto n = [](double v) { return std::to_string(v); };
    swap("B SIMU", "B CHEC");
    swap("\n020 1 10 1 0", "\n020 1 10 2 0");  // the checking mode takes no tube-side flow distribution
    swap("\n204 " + n(T_in) + " " + n(T_air + 5.0) + " ", "\n204 " + n(T_in) + " " + n(T_out) + " ");
    swap("\n303 " + n(P) + " * * " + n(T_air - 5.0) + " ", "\n303 " + n(P) + " * * " + n(lower) + " ");
    return deck;
}

// A liquid a few hundredths of a kelvin below its bubble point above 0.99 Pc, and a vapour a few
// kelvin above its dew point at 0.98 Pc whose table starts far below saturation: the outlet lies
// where the enthalpy bends most, the liquid's rise into its bubble point or the vapour's fall from
// its dew point. Each checking run's duty per kg within 1 % of the equation's between the same
// states, on both roads. Before, the liquid's points next to its bubble point lay a kelvin and more
// apart across the rise (carbon dioxide at 73.75 bar 0.05 K subcooled 0.938 of the equation, sulphur
// dioxide at 0.995 Pc 0.2 K subcooled 0.969), and the vapour got its share of the points by its
// temperature span alone, 6 of 24 beside a liquid from 5 C (methanol 3 K above its dew point 1.026).
TEST(NearCriticalPureRun, OutletsWhereTheEnthalpyBendsMostOnBothRoads) {
    constexpr int64_t H2S = 11, CO2 = 13, SO2 = 14, METHANOL = 33;
    struct Case {
        const char* label;
        int64_t code;
        double P, T_in, from_saturation, lower;  // bar, C, K (below 0 subcooled), C
    };
    const Case cases[] = {
        {"carbon dioxide at 73.75 bar, 0.05 K subcooled", CO2, 73.75, 60.0, -0.05, 10.0},
        {"sulphur dioxide at 0.995 Pc, 0.2 K subcooled", SO2, 78.47, 197.5, -0.2, 120.0},
        {"hydrogen sulphide at 0.995 Pc, 0.2 K subcooled", H2S, 89.55, 140.0, -0.2, 65.0},
        {"methanol at 80.5 bar from 5 C, 3 K above its dew point", METHANOL, 80.5, 280.0, 3.0, 5.0},
        {"sulphur dioxide at 0.98 Pc from 5 C, 3 K above its dew point", SO2, 77.29, 197.5, 3.0, 5.0},
    };
    TempFolder folder;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        HelmholtzSaturation sat{};
        ASSERT_TRUE(helmholtz_saturation_at_p(*reference_equation(k.code), k.P * 1e5, sat));
        const double T_out = sat.T - 273.15 + k.from_saturation;
        const std::string deck = checking_deck(k.code, k.P, k.T_in, T_out, k.lower);
        ASSERT_NE(deck.find(" " + std::to_string(k.lower) + " "), std::string::npos) << deck;
        for (int older = 0; older <= 1; ++older) {
            PureRun r;
            run_pure(folder, deck, older == 1, k.code, k.P, r);
            if (testing::Test::HasFatalFailure()) return;
            EXPECT_NEAR(r.quality, k.from_saturation > 0.0 ? 1.0 : 0.0, 1e-9);
            EXPECT_NEAR(r.T_out - 273.15, T_out, 0.02);  // the march ends within its own tolerance of it
            EXPECT_NEAR(r.per_kg / r.reference, 1.0, 0.01) << (older == 1 ? "older road " : "default road ") << r.per_kg;
        }
    }
}

// Components whose equations close above their listed critical pressure whatever their critical
// temperature against the listed one: hydrogen sulphide's closes at 373.10 K and 90.0 bar where the
// databank lists 373.53 K and 89.63 bar, hydrogen chloride's own point lies above its listed 83.1
// bar. Between the two pressures the equation still condenses, and a vapour cooled to just above
// its saturation is rated as the vapour the equation gives there, within 3 % of the equation
// between the run's own states on both roads, its saturation found from the equation's roots
// alone. Before, the listed point decided the phase where the equation's critical temperature lay
// below the listed one: hydrogen sulphide at 89.8 bar boiled at 373.66 K, above the equation's
// critical temperature, and its vapour 0.15 K above saturation was called liquid.
TEST(NearCriticalPureRun, AVapourJustAboveSaturationBetweenTheListedAndTheOwnCriticalPressure) {
    constexpr int64_t HYDROGEN_CHLORIDE = 10, H2S = 11;
    struct Case {
        const char* label;
        int64_t code;
        double P, T_in, above, lower;  // bar, C, K above saturation, C
    };
    const Case cases[] = {
        {"hydrogen sulphide at 89.8 bar, 0.15 K above saturation", H2S, 89.8, 140.0, 0.15, 65.0},
        {"hydrogen chloride at 83.11 bar, 0.02 K above saturation", HYDROGEN_CHLORIDE, 83.11, 90.0, 0.02, 20.0},
    };
    TempFolder folder;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        const HelmholtzEquation& e = *reference_equation(k.code);
        double Ts = 0.0, hl = 0.0, hv = 0.0;
        ASSERT_TRUE(saturation_from_roots(e, k.P * 1e5, e.T_critical - 3.0, e.T_critical + 3.0, Ts, hl, hv));
        const double T_out = Ts - 273.15 + k.above;
        const std::string deck = checking_deck(k.code, k.P, k.T_in, T_out, k.lower);
        for (int older = 0; older <= 1; ++older) {
            PureRun r;
            run_pure(folder, deck, older == 1, k.code, k.P, r);
            if (testing::Test::HasFatalFailure()) return;
            EXPECT_NEAR(r.quality, 1.0, 1e-9);
            EXPECT_NEAR(r.T_out - 273.15, T_out, 0.02);
            double rho = 0.0;
            ASSERT_TRUE(helmholtz_density(e, r.T_out, k.P * 1e5, HelmholtzBranch::vapour, rho));
            HelmholtzPoint in{}, out{};
            double rho_in = 0.0;
            ASSERT_TRUE(helmholtz_density(e, r.T_in, k.P * 1e5, HelmholtzBranch::vapour, rho_in));
            helmholtz_point(e, r.T_in, rho_in, in);
            helmholtz_point(e, r.T_out, rho, out);
            EXPECT_NEAR(r.per_kg / ((in.h - out.h) / e.molar_mass), 1.0, 0.03)
                << (older == 1 ? "older road " : "default road ") << r.per_kg;
        }
    }
}

// The two roads rate one deck from the same inputs alike: an ammonia condenser at 0.9 Pc with
// 300,000 kg/h of air, its outlet still two-phase, whose line 141 names its materials user
// specified (code 1), so that both roads take the given conductivities and densities. With the
// material codes' defaults the default road takes the materials' own values (fins 234 against
// the given 205 W/m K, note 8105) where the older road keeps line 141's: that alone put the
// roads' duties 1.1 % apart here (a surface effectiveness 0.835 against 0.816 on a
// coefficient the air side holds, in a set the air does not pinch), the most of any pure
// stream from 0.8 to 1.1 Pc.
TEST(NearCriticalPureRun, BothRoadsGiveOneAnswerFromTheSameMaterials) {
    constexpr int64_t AMMONIA = 9;
    constexpr double P = 102.27;
    const std::string deck = with_given_materials(pure_deck(AMMONIA, P, 172.25, 3500.0, 300000.0, 116.25));
    ASSERT_FALSE(deck.empty());
    TempFolder folder;
    PureRun roads[2];
    for (int older = 0; older <= 1; ++older) {
        run_pure(folder, deck, older == 1, AMMONIA, P, roads[older]);
        if (testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(roads[0].quality, 0.05);
    EXPECT_LT(roads[0].quality, 0.95);
    EXPECT_NEAR(roads[1].per_kg / roads[0].per_kg, 1.0, 1e-6);
    EXPECT_NEAR(roads[1].quality, roads[0].quality, 1e-6);
    for (const PureRun& r : roads) EXPECT_NEAR(r.per_kg / r.reference, 1.0, 0.02);
}

// A run that ended at the deck's sweep limit (warning 3503, RESULTS SUSPECT) on both roads and
// now settles within it, at the duty it settles to given 300 sweeps. The deck asks every element
// to settle to 0.01 % (the engine's default is 4 %) within 50 sweeps (default 300). Carbon dioxide
// at 0.995 Pc with less air leaves 0.09 K below its bubble point, where the liquid's specific heat
// rises steeply into it: its outlet sits where its enthalpy hardly moves its temperature, and the
// flow shares of its second pass answer their balance with a scatter that their steps chased
// round it for 60-70 sweeps, on both roads alike; the steering now holds the shares of a pass that
// swung back twice, and the run settles within the deck's sweeps on each road, its duty that of
// the longer run to 0.1 % and the roads within 1 % of each other.
TEST(NearCriticalPureRun, SlowTailSettlesWithinTheSweepLimit) {
    struct Case {
        const char* label;
        int64_t code;
        double f, air;  // of the equation's Pc; kg/h, entering at Tc + 40 K with air at Tc - 16 K
    };
    constexpr int64_t CO2 = 13;
    const Case cases[] = {
        {"carbon dioxide condenser at 0.995 Pc, less air", CO2, 0.995, 40000.0},
    };
    TempFolder folder;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        const HelmholtzEquation& e = *reference_equation(k.code);
        const double P = std::round(k.f * e.p_critical / 1e3) / 100.0, Tc = e.T_critical - 273.15;
        const std::string deck = with_given_materials(pure_deck(k.code, P, Tc + 40.0, 3500.0, k.air, Tc - 16.0));
        ASSERT_FALSE(deck.empty());
        std::string longer = deck;
        const std::size_t limit = longer.find("\n021 50 ");
        ASSERT_NE(limit, std::string::npos);
        longer.replace(limit, 8, "\n021 300 ");
        PureRun within[2], roads[2];
        for (int older = 0; older <= 1; ++older) {
            SCOPED_TRACE(older == 1 ? "older road" : "default road");
            run_pure(folder, deck, older == 1, k.code, P, within[older]);
            if (testing::Test::HasFatalFailure()) return;
            EXPECT_FALSE(has(folder.read((older == 1 ? "older" : "default") + std::string(".wyi.wyE")), "3503"));
            run_pure(folder, longer, older == 1, k.code, P, roads[older]);
            if (testing::Test::HasFatalFailure()) return;
            EXPECT_NEAR(roads[older].per_kg / roads[older].reference, 1.0, 0.03);
            EXPECT_NEAR(within[older].per_kg / roads[older].per_kg, 1.0, 1e-3);
        }
        EXPECT_NEAR(roads[1].per_kg / roads[0].per_kg, 1.0, 0.01);
    }
}

// The databank's warnings on a pure liquid name what was done. Carbon dioxide condensed at 70 bar
// and nitrogen at 33.79 bar, subcooled to near the air: the liquid's density, specific heat and
// enthalpy come from the component's equation, in range, and only its viscosity, conductivity and
// surface tension are carried on by corresponding states, from 0.95 of the critical temperature
// (published Tc 304.13 K and 126.19 K). So every liquid point the listing warns of lies above
// that, each worded as the corresponding-states liquid it is, and none below.
TEST(NearCriticalPureRun, LiquidWarningsOnlyWhereCorrespondingStatesCarryTheLiquid) {
    struct Case {
        int64_t code;
        double P, T_in, air, T_air, Tc;  // bar, C, kg/h, C, K
    };
    const Case cases[] = {{13, 70.0, 71.0, 300000.0, 15.0, 304.13}, {5, 33.79, -106.96, 40000.0, -162.96, 126.19}};
    TempFolder folder;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        folder.write("pure.wyi", pure_deck(k.code, k.P, k.T_in, 3500.0, k.air, k.T_air));
        const Result r = run({"run", folder.file("pure.wyi"), "-q"});
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const std::string messages = folder.read("pure.wyi.wyE");
        const std::string point = "liquid properties of stream 1 (line 302 field 1, stream data set 1) at ";
        int warned = 0;
        for (std::size_t at = messages.find(point); at != std::string::npos; at = messages.find(point, at + 1)) {
            const std::size_t end = messages.find('\n', at);
            const std::string line = messages.substr(at, end - at);
            const double T = std::stod(line.substr(point.size()));
            EXPECT_GT(T, 0.95 * k.Tc) << line;
            EXPECT_TRUE(has(line, "a liquid above them by corresponding states")) << line;
            ++warned;
        }
        EXPECT_GT(warned, 0) << messages;
    }
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
