#include "core/properties/eos/helmholtz.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr int64_t WATER = 1, AIR = 2, HYDROGEN = 3, NITROGEN = 5, ARGON = 8, AMMONIA = 9,
                  CARBON_DIOXIDE = 13, METHANE = 15, ETHANE = 16, PROPANE = 17, N_BUTANE = 18,
                  ISOBUTANE = 19, ETHYLENE = 26;

const HelmholtzEquation& equation(int64_t code) {
    const HelmholtzEquation* e = reference_equation(code);
    if (e == nullptr) throw std::runtime_error("no equation for code " + std::to_string(code));
    return *e;
}

std::vector<int64_t> codes_with_equation() {
    std::vector<int64_t> codes;
    for (int64_t code = 1; code <= 40; ++code)
        if (reference_equation(code) != nullptr) codes.push_back(code);
    return codes;
}

// Half a unit of the last of `digits` significant digits of v: the tolerance of a printed value.
double printed(double v, int digits) {
    return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(v))) - digits + 1);
}

// Speed of sound from the point's members, m/s: w^2 = (cp / cv) (dp/drho)_T / M.
double sound_speed(const HelmholtzEquation& e, const HelmholtzPoint& pt) {
    return std::sqrt(pt.cp / pt.cv * pt.dp_drho / e.molar_mass);
}

// Saturation s of e meets both conditions on the full evaluation: equal pressures and Gibbs
// energies, each phase stable.
void expect_coexisting(const HelmholtzEquation& e, const HelmholtzSaturation& s) {
    HelmholtzPoint l{}, v{};
    helmholtz_point(e, s.T, s.rho_liquid, l);
    helmholtz_point(e, s.T, s.rho_vapour, v);
    EXPECT_NEAR(l.p / s.p, 1.0, 1e-8) << s.T << " K";
    EXPECT_NEAR(v.p / s.p, 1.0, 1e-8) << s.T << " K";
    EXPECT_NEAR((l.g - v.g) / (e.gas_constant * s.T), 0.0, 1e-9) << s.T << " K";
    EXPECT_GT(l.dp_drho, 0.0) << s.T << " K";
    EXPECT_GT(v.dp_drho, 0.0) << s.T << " K";
}

}  // namespace WYMO_TEST_FILE

using namespace WYMO_TEST_FILE;

TEST(HelmholtzEquations, EveryCodeButTheTwoWithoutAFileHasOne) {
    EXPECT_EQ(codes_with_equation().size(), 38u);
    EXPECT_EQ(reference_equation(29), nullptr);  // 1,3-butadiene
    EXPECT_EQ(reference_equation(35), nullptr);  // ethylene glycol
    EXPECT_EQ(reference_equation(0), nullptr);
    EXPECT_EQ(reference_equation(41), nullptr);
    EXPECT_EQ(equation(PROPANE).name, "Propane");
    EXPECT_TRUE(equation(AIR).pseudo_pure);
    EXPECT_FALSE(equation(WATER).pseudo_pure);
}

// IAPWS-95 (Wagner and Pruss, J. Phys. Chem. Ref. Data 31 (2002) 387; IAPWS R6-95, table 6): the
// ideal-gas and residual parts and their derivatives at 500 K and 838.025 kg/m3, printed to nine
// digits.
TEST(HelmholtzEquations, WaterDerivativesAgreeWithTheIapwsTable) {
    const HelmholtzEquation& w = equation(WATER);
    HelmholtzDerivatives d{};
    helmholtz_derivatives(w, 500.0, 838.025 / w.molar_mass, d);
    struct Row { double got, published; const char* what; };
    const Row rows[] = {
        {d.a0, 0.204797733e1, "phi0"},        {d.a0_d, 0.384236747, "phi0_delta"},
        {d.a0_dd, -0.147637878, "phi0_dd"},   {d.a0_t, 0.904611106e1, "phi0_tau"},
        {d.a0_tt, -0.193249185e1, "phi0_tt"}, {d.ar, -0.342693206e1, "phir"},
        {d.ar_d, -0.364366650, "phir_delta"}, {d.ar_dd, 0.856063701, "phir_dd"},
        {d.ar_t, -0.581403435e1, "phir_tau"}, {d.ar_tt, -0.223440737e1, "phir_tt"},
        {d.ar_dt, -0.112176915e1, "phir_dt"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_NEAR(r.got, r.published, printed(r.published, 9));
    }
    EXPECT_EQ(d.a0_dt, 0.0);
}

// IAPWS R6-95 table 7: pressure, isochoric heat capacity, speed of sound and entropy at given T and
// density, nine digits. The row 647 K / 358 kg/m3 lies next to the critical point, where the
// nonanalytic terms carry cv. Each row's density is also found again from its pressure on the
// branch its side of the critical density names.
TEST(HelmholtzEquations, WaterSinglePhaseAgreesWithTheIapwsTable) {
    const HelmholtzEquation& w = equation(WATER);
    const double M = w.molar_mass;
    struct Row { double T, rho, p_MPa, cv_kJ, w_ms, s_kJ; };
    const Row rows[] = {
        {300, 0.9965560e3, 0.992418352e-1, 0.413018112e1, 0.150151914e4, 0.393062643},
        {300, 0.1005308e4, 0.200022515e2, 0.406798347e1, 0.153492501e4, 0.387405401},
        {300, 0.1188202e4, 0.700004704e3, 0.346135580e1, 0.244357992e4, 0.132609616},
        {500, 0.4350000, 0.999679423e-1, 0.150817541e1, 0.548314253e3, 0.794488271e1},
        {500, 0.4532000e1, 0.999938125, 0.166991025e1, 0.535739001e3, 0.682502725e1},
        {500, 0.8380250e3, 0.100003858e2, 0.322106219e1, 0.127128441e4, 0.256690919e1},
        {500, 0.1084564e4, 0.700000405e3, 0.307437693e1, 0.241200877e4, 0.203237509e1},
        {647, 0.3580000e3, 0.220384756e2, 0.618315728e1, 0.252145078e3, 0.432092307e1},
        {900, 0.2410000, 0.100062559, 0.175890657e1, 0.724027147e3, 0.916653194e1},
        {900, 0.5261500e2, 0.200000690e2, 0.193510526e1, 0.698445674e3, 0.659070225e1},
        {900, 0.8707690e3, 0.700000006e3, 0.266422350e1, 0.201933608e4, 0.417223802e1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.T) + " K, " + std::to_string(r.rho) + " kg/m3");
        HelmholtzPoint pt{};
        helmholtz_point(w, r.T, r.rho / M, pt);
        EXPECT_NEAR(pt.p / 1e6, r.p_MPa, printed(r.p_MPa, 9));
        EXPECT_NEAR(pt.cv / M / 1e3, r.cv_kJ, printed(r.cv_kJ, 9));
        EXPECT_NEAR(sound_speed(w, pt), r.w_ms, printed(r.w_ms, 9));
        EXPECT_NEAR(pt.s / M / 1e3, r.s_kJ, printed(r.s_kJ, 9));
        // The density found again from the printed pressure is as close as that pressure's last
        // digit allows: next to the critical point a small slope makes it wide.
        const HelmholtzBranch b = r.rho / M < w.rho_critical ? HelmholtzBranch::vapour : HelmholtzBranch::liquid;
        double rho = 0.0;
        ASSERT_TRUE(helmholtz_density(w, r.T, r.p_MPa * 1e6, b, rho));
        EXPECT_NEAR(rho, r.rho / M, 1.01 * printed(r.p_MPa, 9) * 1e6 / pt.dp_drho + 1e-12 * rho);
    }
}

// IAPWS R6-95 table 8: the saturation states at 275, 450 and 625 K, nine digits. h and s are on
// the formulation's own reference (u' = s' = 0 at the triple point), which the equation keeps.
TEST(HelmholtzEquations, WaterSaturationAgreesWithTheIapwsTable) {
    const HelmholtzEquation& w = equation(WATER);
    const double M = w.molar_mass;
    struct Row { double T, p_MPa, rho_l, rho_v, h_l, h_v, s_l, s_v; };
    const Row rows[] = {
        {275, 0.698451167e-3, 0.999887406e3, 0.550664919e-2, 0.775972202e1, 0.250428995e4, 0.283094670e-1,
         0.910660121e1},
        {450, 0.932203564, 0.890341250e3, 0.481200360e1, 0.749161585e3, 0.277441078e4, 0.210865845e1,
         0.660921221e1},
        {625, 0.169082693e2, 0.567090385e3, 0.118290280e3, 0.168626976e4, 0.255071625e4, 0.380194683e1,
         0.518506121e1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.T) + " K");
        HelmholtzSaturation s{};
        ASSERT_TRUE(helmholtz_saturation_at_T(w, r.T, s));
        EXPECT_NEAR(s.p / 1e6, r.p_MPa, printed(r.p_MPa, 9));
        EXPECT_NEAR(s.rho_liquid * M, r.rho_l, printed(r.rho_l, 9));
        EXPECT_NEAR(s.rho_vapour * M, r.rho_v, printed(r.rho_v, 9));
        HelmholtzPoint l{}, v{};
        helmholtz_point(w, r.T, s.rho_liquid, l);
        helmholtz_point(w, r.T, s.rho_vapour, v);
        EXPECT_NEAR(l.h / M / 1e3, r.h_l, printed(r.h_l, 9));
        EXPECT_NEAR(v.h / M / 1e3, r.h_v, printed(r.h_v, 9));
        EXPECT_NEAR(l.s / M / 1e3, r.s_l, printed(r.s_l, 9));
        EXPECT_NEAR(v.s / M / 1e3, r.s_v, printed(r.s_v, 9));
        // and back from the pressure
        HelmholtzSaturation q{};
        ASSERT_TRUE(helmholtz_saturation_at_p(w, r.p_MPa * 1e6, q));
        EXPECT_NEAR(q.T, r.T, 1e-6);
    }
}

// Span and Wagner, J. Phys. Chem. Ref. Data 25 (1996) 1509, saturation table: carbon dioxide from
// its triple point to 0.9996 Tc, where the nonanalytic terms shape the coexistence curve; printed
// to five or six digits. At the triple point the table prints the equation's 0.51796 MPa (the
// measured value is 0.51795).
TEST(HelmholtzEquations, CarbonDioxideSaturationAgreesWithSpanAndWagner) {
    const HelmholtzEquation& co2 = equation(CARBON_DIOXIDE);
    const double M = co2.molar_mass;
    struct Row { double T, p_MPa, rho_l; int rho_l_digits; double rho_v; };
    const Row rows[] = {{216.592, 0.51796, 1178.46, 6, 13.761},
                        {250.0, 1.7850, 1045.97, 6, 46.644},
                        {300.0, 6.7131, 679.24, 5, 268.58},
                        {304.0, 7.3555, 0.0, 0, 0.0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.T) + " K");
        HelmholtzSaturation s{};
        ASSERT_TRUE(helmholtz_saturation_at_T(co2, r.T, s));
        EXPECT_NEAR(s.p / 1e6, r.p_MPa, printed(r.p_MPa, 5));
        if (r.rho_l > 0.0) {
            EXPECT_NEAR(s.rho_liquid * M, r.rho_l, printed(r.rho_l, r.rho_l_digits));
        }
        if (r.rho_v > 0.0) {
            EXPECT_NEAR(s.rho_vapour * M, r.rho_v, printed(r.rho_v, 5));
        }
    }
}

// Every equation meets the critical point stated with it: there (dp/drho)_T vanishes and p is the
// critical pressure. The older equations (the refrigerants R13 and R114, n-heptane, methanol)
// were not constrained to it and miss by up to 4 % of pc/rho_c in the slope and 0.3 % in p; a
// term read with a wrong form or sign misses by far more (one Gaussian of ammonia's alone moves
// the slope by order 1).
TEST(HelmholtzEquations, EveryEquationMeetsItsCriticalPoint) {
    for (int64_t code : codes_with_equation()) {
        const HelmholtzEquation& e = equation(code);
        SCOPED_TRACE(std::string(e.name));
        HelmholtzPoint pt{};
        helmholtz_point(e, e.T_critical, e.rho_critical, pt);
        EXPECT_NEAR(pt.p / e.p_critical, 1.0, 5e-3);
        EXPECT_NEAR(pt.dp_drho * e.rho_critical / e.p_critical, 0.0, 0.05);
        if (!e.pseudo_pure && code != 33 && code != 37 && code != 40 && code != 22) {
            // The modern equations meet it closely.
            EXPECT_NEAR(pt.dp_drho * e.rho_critical / e.p_critical, 0.0, 3e-3);
        }
    }
}

// Each file gives one state with its equation (pressure, enthalpy and entropy on the reference
// state its offset terms set, computed by the file's makers from the same coefficients): every
// term kind, the ideal-gas part with its integration constants included, must give it back to
// round-off. n-heptane's cp0 (two Aly-Lee terms) gives the file's enthalpies and entropies only
// to a constant (-30.68 kJ/mol and -143.9 J/(mol K), the same at 183 and 594 K, so no heat
// capacity or difference moves): its integration constants are taken zero at its T0, where the
// file's offset assumes others, and its pressure alone is held.
TEST(HelmholtzEquations, EveryEquationGivesBackTheStateItsFileStates) {
    for (int64_t code : codes_with_equation()) {
        const HelmholtzEquation& e = equation(code);
        SCOPED_TRACE(std::string(e.name));
        const HelmholtzState& a = e.anchor;
        HelmholtzPoint pt{};
        helmholtz_point(e, a.T, a.rho, pt);
        EXPECT_NEAR(pt.p / a.p, 1.0, 1e-6);
        if (code == 22) continue;
        EXPECT_NEAR(pt.h, a.h, 1e-6 * e.gas_constant * a.T);
        EXPECT_NEAR(pt.s, a.s, 1e-6 * e.gas_constant);
    }
}

// The solvers evaluate each term's factor in tau once per temperature and only its part in delta
// at each density; the full evaluation takes both at every point. Each equation's densities and
// saturated states, solved so, give back their pressure and equal Gibbs energies in the full
// evaluation, every kind of term included (Gaussian, double-exponential, Gao, nonanalytic).
TEST(HelmholtzEquations, SolvedStatesAgreeWithTheFullEvaluation) {
    for (int64_t code : codes_with_equation()) {
        const HelmholtzEquation& e = equation(code);
        SCOPED_TRACE(std::string(e.name));
        for (double tr : {0.75, 0.9, 1.2}) {
            const double T = tr * e.T_critical;
            for (double pr : {0.05, 0.5, 1.5}) {
                const double p = pr * e.p_critical;
                for (HelmholtzBranch b : {HelmholtzBranch::vapour, HelmholtzBranch::liquid}) {
                    double rho = 0.0;
                    if (!helmholtz_density(e, T, p, b, rho)) continue;
                    HelmholtzPoint pt{};
                    helmholtz_point(e, T, rho, pt);
                    // A stiff liquid's pressure moves by more than 1e-9 over the solver's last
                    // step in density, a part in 10^12.
                    EXPECT_NEAR(pt.p / p, 1.0, 1e-9 + 1e-12 * rho * pt.dp_drho / p) << "T/Tc " << tr << " p/pc " << pr;
                    EXPECT_GT(pt.dp_drho, 0.0);
                }
            }
        }
        if (e.pseudo_pure) continue;
        const double T = 0.8 * e.T_critical;
        HelmholtzSaturation s{};
        if (T < helmholtz_saturation_low_end(e)) continue;
        ASSERT_TRUE(helmholtz_saturation_at_T(e, T, s));
        HelmholtzPoint L{}, V{};
        helmholtz_point(e, T, s.rho_liquid, L);
        helmholtz_point(e, T, s.rho_vapour, V);
        EXPECT_NEAR(L.p / s.p, 1.0, 1e-8);
        EXPECT_NEAR(V.p / s.p, 1.0, 1e-9);
        EXPECT_NEAR((L.g - V.g) / (e.gas_constant * T), 0.0, 1e-9);
    }
}

// One temperature's terms in tau, formed once, serve several density solves and heat capacities
// there. They give the numbers the routes that form their own give, to the bit, on every equation
// (each kind of term), both branches, the compressed liquid and beyond Tc; and the heat
// capacities meet IAPWS R6-95 table 7's cv and speed of sound for water, nine digits.
TEST(HelmholtzEquations, OneTemperaturesTermsGiveTheSameNumbers) {
    for (const int64_t code : codes_with_equation()) {
        const HelmholtzEquation& e = equation(code);
        SCOPED_TRACE(std::string(e.name));
        for (const double tr : {0.75, 0.95, 1.02, 1.5}) {
            const double T = tr * e.T_critical;
            HelmholtzTemperatureTerms terms{};
            helmholtz_temperature_terms(e, T, terms);
            for (const double pr : {0.05, 0.5, 0.98, 1.5}) {
                const double p = pr * e.p_critical;
                for (const HelmholtzBranch b : {HelmholtzBranch::vapour, HelmholtzBranch::liquid}) {
                    double own = 0.0, shared = 0.0;
                    const bool found = helmholtz_density(e, T, p, b, own);
                    ASSERT_EQ(helmholtz_density(e, terms, p, b, shared), found) << tr << " Tc, " << pr << " Pc";
                    if (!found) continue;
                    EXPECT_EQ(shared, own) << tr << " Tc, " << pr << " Pc";
                    // From a close root, as a sampled sequence starts.
                    double near_own = 0.0, near_shared = 0.0;
                    ASSERT_EQ(helmholtz_density(e, T, 1.001 * p, b, near_own, own),
                              helmholtz_density(e, terms, 1.001 * p, b, near_shared, own));
                    EXPECT_EQ(near_shared, near_own);
                    HelmholtzPoint point{};
                    helmholtz_point(e, T, own, point);
                    HelmholtzHeatCapacities heat{};
                    helmholtz_heat_capacities(e, terms, own, heat);
                    EXPECT_EQ(heat.cp, point.cp);
                    EXPECT_EQ(heat.cv, point.cv);
                    EXPECT_EQ(heat.dp_drho, point.dp_drho);
                }
                if (code == AIR || !(tr < 1.0) || !(pr > 1.0)) continue;
                double own = 0.0, shared = 0.0;
                const bool found = helmholtz_compressed_density(e, T, p, own);
                ASSERT_EQ(helmholtz_compressed_density(e, terms, p, shared), found);
                if (found) {
                    EXPECT_EQ(shared, own);
                }
            }
        }
    }
    const HelmholtzEquation& w = equation(WATER);
    const double M = w.molar_mass;
    struct Row { double T, rho, cv_kJ, w_ms; };
    const Row rows[] = {{300, 0.9965560e3, 0.413018112e1, 0.150151914e4},
                        {500, 0.4350000, 0.150817541e1, 0.548314253e3},
                        {647, 0.3580000e3, 0.618315728e1, 0.252145078e3},
                        {900, 0.8707690e3, 0.266422350e1, 0.201933608e4}};
    for (const Row& r : rows) {
        HelmholtzTemperatureTerms terms{};
        helmholtz_temperature_terms(w, r.T, terms);
        HelmholtzHeatCapacities heat{};
        helmholtz_heat_capacities(w, terms, r.rho / M, heat);
        EXPECT_NEAR(heat.cv / M / 1e3, r.cv_kJ, printed(r.cv_kJ, 9)) << r.T << " K";
        EXPECT_NEAR(std::sqrt(heat.cp / heat.cv * heat.dp_drho / M), r.w_ms, printed(r.w_ms, 9)) << r.T << " K";
    }
    HelmholtzTemperatureTerms terms{};
    helmholtz_temperature_terms(w, 500.0, terms);
    HelmholtzHeatCapacities none{};
    helmholtz_heat_capacities(w, terms, 0.0, none);
    EXPECT_TRUE(std::isnan(none.cp) && std::isnan(none.cv) && std::isnan(none.dp_drho));
    double rho = -1.0;
    EXPECT_FALSE(helmholtz_density(w, terms, -1.0, HelmholtzBranch::vapour, rho));
    EXPECT_EQ(rho, -1.0);  // untouched
}

// Normal boiling points as the papers of the equations print them (K, to 0.001 K): IAPWS-95;
// Span et al. 2000 (nitrogen); Tegeler et al. 1999 (argon); Setzmann and Wagner 1991 (methane);
// Buecker and Wagner 2006 (ethane, n-butane, isobutane); Lemmon et al. 2009 (propane); Leachman et
// al. 2009 (normal hydrogen); Smukala et al. 2000 (ethylene).
TEST(HelmholtzEquations, NormalBoilingPointsAgreeWithThePapers) {
    struct Row { int64_t code; double T; };
    const Row rows[] = {{WATER, 373.124},  {NITROGEN, 77.355}, {ARGON, 87.302},    {METHANE, 111.667},
                        {ETHANE, 184.569}, {PROPANE, 231.036}, {N_BUTANE, 272.660}, {ISOBUTANE, 261.401},
                        {HYDROGEN, 20.369}, {ETHYLENE, 169.379}};
    for (const Row& r : rows) {
        const HelmholtzEquation& e = equation(r.code);
        SCOPED_TRACE(std::string(e.name));
        HelmholtzSaturation s{};
        ASSERT_TRUE(helmholtz_saturation_at_p(e, 101325.0, s));
        EXPECT_NEAR(s.T, r.T, 1e-3);
        EXPECT_NEAR(s.p, 101325.0, 1e-6);
    }
}

// Triple-point saturation states as the papers print them: pressure and the two densities
// (mol/dm3). Methane: Setzmann and Wagner 1991; nitrogen: Span et al. 2000; argon: Tegeler et al.
// 1999; propane: Lemmon et al. 2009. Tolerances are half a unit of the last printed digit; the
// thinnest vapours (methane's, propane's) are left out.
TEST(HelmholtzEquations, TriplePointsAgreeWithThePapers) {
    struct Row { int64_t code; double p_Pa, p_tol, rho_l, rho_l_tol, rho_v, rho_v_tol; };
    const Row rows[] = {{METHANE, 11696.0, 0.6, 28.142, 5e-4, 0.0, 1.0},
                        {NITROGEN, 12519.8, 0.06, 30.957, 5e-4, 0.024070, 5e-6},
                        {ARGON, 68891.0, 2.0, 35.465, 5e-4, 0.10149, 5e-5},
                        {PROPANE, 1.72e-4, 5e-7, 16.626, 5e-4, 0.0, 1.0}};
    for (const Row& r : rows) {
        const HelmholtzEquation& e = equation(r.code);
        SCOPED_TRACE(std::string(e.name));
        HelmholtzSaturation s{};
        ASSERT_TRUE(helmholtz_saturation_at_T(e, e.T_triple, s));
        EXPECT_NEAR(s.p, r.p_Pa, r.p_tol);
        EXPECT_NEAR(s.rho_liquid / 1e3, r.rho_l, r.rho_l_tol);
        EXPECT_NEAR(s.rho_vapour / 1e3, r.rho_v, r.rho_v_tol);
    }
}

// Every equation's saturation reaches down to its triple point, R114's and R13's too, whose files
// start their range (and the ancillary equations that start the solve) 93 K and 6 K above it: the
// two phases there at one pressure and one Gibbs energy, and the saturation at that pressure back
// at the triple point.
TEST(HelmholtzEquations, SaturationReachesTheTriplePoint) {
    for (int64_t code : codes_with_equation()) {
        const HelmholtzEquation& e = equation(code);
        if (e.pseudo_pure) continue;
        SCOPED_TRACE(std::string(e.name));
        EXPECT_EQ(helmholtz_saturation_low_end(e), e.T_triple);
        HelmholtzSaturation s{}, q{};
        ASSERT_TRUE(helmholtz_saturation_at_T(e, e.T_triple, s));
        HelmholtzPoint L{}, V{};
        helmholtz_point(e, e.T_triple, s.rho_liquid, L);
        helmholtz_point(e, e.T_triple, s.rho_vapour, V);
        EXPECT_GT(s.rho_liquid, 2.0 * e.rho_critical);
        // A cold liquid's pressure is a small difference of large terms: it meets a vapour
        // pressure of millipascals (propane's) only to its round-off, a part in 10^12 of rho dp/drho.
        EXPECT_NEAR(L.p, s.p, 1e-8 * s.p + 1e-12 * s.rho_liquid * L.dp_drho);
        EXPECT_NEAR(V.p / s.p, 1.0, 1e-8);
        EXPECT_NEAR((L.g - V.g) / (e.gas_constant * e.T_triple), 0.0, 1e-9);
        ASSERT_TRUE(helmholtz_saturation_at_p(e, s.p, q));
        EXPECT_NEAR(q.T / e.T_triple, 1.0, 1e-9);
    }
}

// Identities every equation must satisfy, over a grid of vapour, supercritical and liquid states
// of all 38: the density solved from a point's own pressure is the point's density; cp is
// (dh/dT)_p and cp/T is (ds/dT)_p (central differences at constant p on the solved density);
// cp0 is dh0/dT; and the Gibbs energy g = h - T s.
TEST(HelmholtzEquations, EveryEquationIsConsistentOverAGrid) {
    for (int64_t code : codes_with_equation()) {
        const HelmholtzEquation& e = equation(code);
        SCOPED_TRACE(std::string(e.name));
        struct State { double T_r, p_r; HelmholtzBranch b; };
        const State states[] = {{0.8, 0.05, HelmholtzBranch::vapour}, {0.95, 0.3, HelmholtzBranch::vapour},
                                {1.1, 1.0, HelmholtzBranch::vapour},  {1.3, 1.5, HelmholtzBranch::vapour},
                                {2.0, 0.5, HelmholtzBranch::vapour},  {1.05, 2.0, HelmholtzBranch::liquid},
                                {0.7, 1.0, HelmholtzBranch::liquid},  {0.8, 0.5, HelmholtzBranch::liquid}};
        for (const State& st : states) {
            const double T = st.T_r * e.T_critical, p = st.p_r * e.p_critical;
            if (T < e.T_saturation_min || T > e.T_max) continue;
            SCOPED_TRACE(std::to_string(st.T_r) + " Tc, " + std::to_string(st.p_r) + " pc");
            double rho = 0.0;
            ASSERT_TRUE(helmholtz_density(e, T, p, st.b, rho));
            HelmholtzPoint pt{};
            helmholtz_point(e, T, rho, pt);
            EXPECT_NEAR(pt.p / p, 1.0, 1e-9);
            EXPECT_GT(pt.dp_drho, 0.0);
            EXPECT_NEAR(pt.g, pt.h - T * pt.s, 1e-9 * (std::fabs(pt.h) + T * std::fabs(pt.s)));
            const double dT = 1e-4 * T;
            double rho_up = 0.0, rho_down = 0.0;
            ASSERT_TRUE(helmholtz_density(e, T + dT, p, st.b, rho_up));
            ASSERT_TRUE(helmholtz_density(e, T - dT, p, st.b, rho_down));
            HelmholtzPoint up{}, down{};
            helmholtz_point(e, T + dT, rho_up, up);
            helmholtz_point(e, T - dT, rho_down, down);
            EXPECT_NEAR((up.h - down.h) / (2 * dT) / pt.cp, 1.0, 1e-5);
            EXPECT_NEAR((up.s - down.s) / (2 * dT) * T / pt.cp, 1.0, 1e-5);
            EXPECT_NEAR((up.h0 - down.h0) / (2 * dT) / pt.cp0, 1.0, 1e-6);
            EXPECT_GT(pt.cv, 0.0);
            EXPECT_GE(pt.cp, pt.cv);
        }
    }
}

// Saturation of every equation (but air) from 0.6 Tc to the critical point: the two phases have
// equal pressure and Gibbs energy, the pressure is the file's ancillary equation's within 10 %
// (fitted to the equation; n-octane's strays most, 6 % at 0.6 Tc: a root off the branch would
// miss by orders), and the curve has no step: on a grid even in ln(1 - T/Tc), where the
// coexistence densities change by a near-constant factor from point to point, each increment of
// p, rho_l and rho_v keeps its sign and stays within a factor of two of its neighbour.
// Five equations do not close their coexistence curve at the critical temperature stated with
// them (n-heptane's densities still differ by a third at 0.9999 Tc, hydrogen chloride's by a
// fifth; methanol, R13 and R114 likewise): the band below Tc closes it, steeply, and for them the
// density increments are only held to a tenth of the critical density.
TEST(HelmholtzEquations, SaturationOfEveryEquationHasNoStepUpToTheCriticalPoint) {
    for (int64_t code : codes_with_equation()) {
        const HelmholtzEquation& e = equation(code);
        if (e.pseudo_pure) continue;
        SCOPED_TRACE(std::string(e.name));
        std::vector<HelmholtzSaturation> curve;
        constexpr int64_t POINTS = 240;
        const double u_first = std::log(0.4), u_last = std::log(1e-7);
        for (int64_t i = 0; i <= POINTS; ++i) {
            const double u = u_first + (u_last - u_first) * static_cast<double>(i) / POINTS;
            const double T = e.T_critical * (1.0 - std::exp(u));
            if (T < helmholtz_saturation_low_end(e)) continue;
            HelmholtzSaturation s{};
            ASSERT_TRUE(helmholtz_saturation_at_T(e, T, s)) << T << " K";
            if (T < e.T_critical * (1.0 - HELMHOLTZ_CRITICAL_BAND)) {
                expect_coexisting(e, s);
                if (T <= 0.99 * e.T_critical) {
                    const HelmholtzAncillary& a = e.p_saturation;
                    const double theta = 1.0 - T / a.T_r;
                    double sum = 0.0;
                    for (size_t k = 0; k < a.n.size(); ++k) sum += a.n[k] * std::pow(theta, a.t[k]);
                    const double p_anc = a.y_r * std::exp(a.tau_r ? sum * a.T_r / T : sum);
                    EXPECT_NEAR(s.p / p_anc, 1.0, 0.1) << T << " K";
                }
            }
            curve.push_back(s);
        }
        ASSERT_GT(curve.size(), 100u);
        const bool closed_by_the_band = (code == 10 || code == 22 || code == 33 || code == 37 || code == 40);
        for (size_t i = 2; i < curve.size(); ++i) {
            const auto check = [&](double a0, double a1, double a2, const char* what) {
                const double d1 = a1 - a0, d2 = a2 - a1;
                EXPECT_GT(d1 * d2, 0.0) << what << " turns at " << curve[i - 1].T << " K";
                if (closed_by_the_band && what[0] == 'r') {
                    EXPECT_LT(std::fabs(d2), 0.1 * e.rho_critical) << what << " jumps at " << curve[i].T << " K";
                    return;
                }
                EXPECT_LT(std::fabs(d2 / d1), 2.0) << what << " jumps at " << curve[i].T << " K";
                EXPECT_GT(std::fabs(d2 / d1), 0.5) << what << " stalls at " << curve[i].T << " K";
            };
            check(curve[i - 2].p, curve[i - 1].p, curve[i].p, "p");
            check(curve[i - 2].rho_liquid, curve[i - 1].rho_liquid, curve[i].rho_liquid, "rho_l");
            check(curve[i - 2].rho_vapour, curve[i - 1].rho_vapour, curve[i].rho_vapour, "rho_v");
        }
    }
}

// An equation closed at its own critical point above its file's (R13, R114, ...) saturates up to
// that point: past its file's Tc, where its ancillaries give both phases the critical density,
// each state still meets both conditions (equal pressures and Gibbs energies, checked on the
// full evaluation), its phases apart and ordered. In the band below Tc the state drawn from its two
// edge solutions is the same to the bit whether a caller keeps the edges across calls or not,
// and the kept edges are solved once.
TEST(HelmholtzEquations, SaturationUpToAnEquationsOwnCriticalPoint) {
    int closed = 0;
    for (int64_t code : codes_with_equation()) {
        HelmholtzEquation own{};
        if (!helmholtz_own_critical_point(equation(code), own)) continue;
        ++closed;
        SCOPED_TRACE(std::string(own.name));
        const double file_Tc = equation(code).T_critical;
        for (double x : {0.02, 0.005, 0.002, 0.001, 5e-4, 3e-4}) {
            const double T = own.T_critical * (1.0 - x);
            HelmholtzSaturation s{};
            ASSERT_TRUE(helmholtz_saturation_at_T(own, T, s)) << T << " K";
            expect_coexisting(own, s);
            EXPECT_GT(s.rho_liquid, 1.01 * s.rho_vapour) << T << " K";
            if (T > file_Tc) {
                EXPECT_LT(s.p, own.p_critical) << T << " K";
            }
        }
    }
    EXPECT_GE(closed, 4);
    for (int64_t code : {CARBON_DIOXIDE, int64_t{37}}) {
        HelmholtzEquation own{};
        const HelmholtzEquation& e = helmholtz_own_critical_point(equation(code), own) ? own : equation(code);
        SCOPED_TRACE(std::string(e.name));
        HelmholtzBandEdges kept;
        for (double x : {5e-5, 1e-5, 1e-7, 0.0}) {
            const double T = e.T_critical * (1.0 - x);
            HelmholtzSaturation alone{}, with_kept{};
            ASSERT_TRUE(helmholtz_saturation_at_T(e, T, alone)) << T << " K";
            ASSERT_TRUE(helmholtz_saturation_at_T(e, T, with_kept, &kept)) << T << " K";
            EXPECT_TRUE(kept.solved && kept.found);
            EXPECT_EQ(alone.p, with_kept.p);
            EXPECT_EQ(alone.rho_liquid, with_kept.rho_liquid);
            EXPECT_EQ(alone.rho_vapour, with_kept.rho_vapour);
        }
        // Kept edges are read, not solved again: edges marked solved but not met refuse the band.
        HelmholtzBandEdges failed;
        failed.solved = true;
        HelmholtzSaturation s{};
        EXPECT_FALSE(helmholtz_saturation_at_T(e, e.T_critical * (1.0 - 5e-5), s, &failed));
        HelmholtzSaturation at_p{}, at_p_kept{};
        ASSERT_TRUE(helmholtz_saturation_at_p(e, 0.99995 * e.p_critical, at_p));
        ASSERT_TRUE(helmholtz_saturation_at_p(e, 0.99995 * e.p_critical, at_p_kept, &kept));
        EXPECT_EQ(at_p.T, at_p_kept.T);
    }
}

// Next to the critical point the compressed liquid is a root or nothing: every density given
// meets its pressure on the full evaluation and is stable. Where an equation's liquid branch does
// not come down to p there (its own critical point a hair above its file's), the search closed on
// the spinodal and gave it for a root: benzene at its critical pressure 0.16 K below Tc had a
// heat capacity of -3e17 J/(kg K), ammonia, chlorine, ethane and nineteen others as wild.
TEST(HelmholtzEquations, CompressedLiquidNextToTheCriticalPointIsARootOrNone) {
    const auto root_or_none = [](const HelmholtzEquation& e, double pr, double dT) {
        const double T = e.T_critical - dT, p = pr * e.p_critical;
        double rho = -1.0;
        if (!helmholtz_compressed_density(e, T, p, rho)) return rho == -1.0;  // untouched
        HelmholtzPoint pt{};
        helmholtz_point(e, T, rho, pt);
        return std::fabs(pt.p / p - 1.0) <= 1e-8 && pt.dp_drho > 0.0 && pt.cp > 0.0;
    };
    for (int64_t code : codes_with_equation()) {
        const HelmholtzEquation& e = equation(code);
        for (double pr : {0.9999, 0.99995, 1.0, 1.00005, 1.0001, 1.0005, 1.001})
            for (double dT = 1e-5; dT < 0.3 && !e.pseudo_pure; dT *= 1.3)
                ASSERT_TRUE(root_or_none(e, pr, dT)) << e.name << " at " << pr << " pc, " << dT << " K below Tc";
    }
}

// The branches: a root returned lies on the branch named, metastable parts included, and a branch
// that does not reach the pressure gives no root rather than the other branch's. Water at 450 K
// (saturation 0.932 MPa, IAPWS table 8): a vapour a part in 1e6 above it is the saturated vapour,
// a liquid a part in 1e6 below it the saturated liquid; a vapour at 20 times it is past the
// vapour spinodal and there is none.
TEST(HelmholtzEquations, DensityKeepsToTheBranchNamed) {
    const HelmholtzEquation& w = equation(WATER);
    const double M = w.molar_mass, p_sat = 0.932203564e6;
    double rho = 0.0;
    ASSERT_TRUE(helmholtz_density(w, 450.0, p_sat * (1 + 1e-6), HelmholtzBranch::vapour, rho));
    EXPECT_NEAR(rho * M / 4.81200360, 1.0, 1e-5);
    ASSERT_TRUE(helmholtz_density(w, 450.0, p_sat * (1 - 1e-6), HelmholtzBranch::liquid, rho));
    EXPECT_NEAR(rho * M / 890.341250, 1.0, 1e-6);
    rho = -1.0;
    EXPECT_FALSE(helmholtz_density(w, 450.0, 20 * p_sat, HelmholtzBranch::vapour, rho));
    EXPECT_EQ(rho, -1.0);  // untouched
    // Above Tc the two branches name the one root.
    double rv = 0.0, rl = 0.0;
    ASSERT_TRUE(helmholtz_density(w, 700.0, 25e6, HelmholtzBranch::vapour, rv));
    ASSERT_TRUE(helmholtz_density(w, 700.0, 25e6, HelmholtzBranch::liquid, rl));
    EXPECT_NEAR(rv / rl, 1.0, 1e-10);
}

// The compressed liquid, every equation but air's, from 0.4 Tc (its lowest saturation temperature
// where that is higher) to 0.999 Tc at 1 to 10 Pc (to the equation's highest pressure): the root
// meets the pressure to a part in 10^12 of it or of the density (a stiff liquid's pressure moves
// by more than that in one ulp of density), the pressure rises with density there, and it is the
// densest root: on a scan up to the denser of 3 rho_c and 5 % over the root (0.2 % steps), every
// point lies above the pressure. Water against IAPWS-95's check values (table 7: 300 K and 500 K
// at some 700 MPa, 3.7 and 3.4 rho_c, denser than a start at three times rho_c would reach
// without climbing), and no answer where T or p is no state.
TEST(HelmholtzEquations, CompressedLiquidIsTheDensestRoot) {
    for (const int64_t code : codes_with_equation()) {
        if (code == AIR) continue;
        const HelmholtzEquation& e = equation(code);
        const double low = helmholtz_saturation_low_end(e);
        for (const double tr : {0.4, 0.55, 0.7, 0.85, 0.95, 0.99, 0.999}) {
            const double T = tr * e.T_critical;
            if (T < low) continue;
            for (const double pr : {1.0, 1.01, 1.5, 3.0, 10.0}) {
                const double P = pr * e.p_critical;
                if (P > e.p_max) continue;
                SCOPED_TRACE("code " + std::to_string(code) + " at " + std::to_string(tr) + " Tc, " +
                             std::to_string(pr) + " Pc");
                double rho = 0.0;
                ASSERT_TRUE(helmholtz_compressed_density(e, T, P, rho));
                HelmholtzPoint at{};
                helmholtz_point(e, T, rho, at);
                EXPECT_NEAR(at.p, P, 1e-12 * (P + rho * at.dp_drho));
                EXPECT_GT(at.dp_drho, 0.0);
                EXPECT_GT(rho, e.rho_critical);
                const double top = std::max(1.05 * rho, 3.0 * e.rho_critical);
                for (double r = rho * 1.002; r < top; r *= 1.002) {
                    HelmholtzPoint denser{};
                    helmholtz_point(e, T, r, denser);
                    if (!(denser.p > P)) {
                        ADD_FAILURE() << "a denser root near " << r << " mol/m3 (" << denser.p << " Pa)";
                        break;
                    }
                }
            }
        }
    }
    const HelmholtzEquation& w = equation(WATER);
    struct Published { double T, P, rho; };  // K, Pa, kg/m3
    for (const Published r : {Published{300.0, 700.004704e6, 1188.202}, Published{500.0, 700.000405e6, 1084.564}}) {
        double rho = 0.0;
        ASSERT_TRUE(helmholtz_compressed_density(w, r.T, r.P, rho));
        EXPECT_NEAR(rho * w.molar_mass, r.rho, printed(r.rho, 7)) << r.T << " K";
    }
    double rho = -1.0;
    EXPECT_FALSE(helmholtz_compressed_density(w, 0.0, 2.0 * w.p_critical, rho));
    EXPECT_FALSE(helmholtz_compressed_density(w, 500.0, std::numeric_limits<double>::quiet_NaN(), rho));
    EXPECT_EQ(rho, -1.0);  // untouched
}

TEST(HelmholtzEquations, InputsThatAreNoStateGiveNoAnswer) {
    const HelmholtzEquation& w = equation(WATER);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row { double T, p; const char* why; };
    const Row rows[] = {{0.0, 1e5, "zero temperature"},  {-300.0, 1e5, "negative temperature"},
                        {300.0, 0.0, "zero pressure"},   {300.0, -1e5, "negative pressure"},
                        {nan, 1e5, "temperature NaN"},   {300.0, nan, "pressure NaN"},
                        {inf, 1e5, "infinite temperature"}, {300.0, inf, "infinite pressure"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        double rho = -1.0;
        EXPECT_FALSE(helmholtz_density(w, r.T, r.p, HelmholtzBranch::vapour, rho));
        EXPECT_FALSE(helmholtz_density(w, r.T, r.p, HelmholtzBranch::liquid, rho));
        EXPECT_EQ(rho, -1.0);
        HelmholtzSaturation s{-1, -1, -1, -1};
        if (!(r.T > 0.0 && std::isfinite(r.T))) {
            EXPECT_FALSE(helmholtz_saturation_at_T(w, r.T, s));
        }
        if (!(r.p > 0.0 && std::isfinite(r.p))) {
            EXPECT_FALSE(helmholtz_saturation_at_p(w, r.p, s));
        }
        EXPECT_EQ(s.T, -1.0);
    }
    HelmholtzPoint pt{};
    helmholtz_point(w, 0.0, 1000.0, pt);
    EXPECT_TRUE(std::isnan(pt.p) && std::isnan(pt.h) && std::isnan(pt.cp));
    helmholtz_point(w, 300.0, -1.0, pt);
    EXPECT_TRUE(std::isnan(pt.p) && std::isnan(pt.g));
}

// The ends of the saturation curve: at the critical temperature the two densities meet at the
// critical state the curve leads to, within 0.1 % of the file's critical pressure and 0.5 % of its
// density, and the pressure there gives that state back; above them, below the equation's lowest
// saturation temperature and for air (a mixture: a bubble and a dew line) there is none. At the
// critical point itself the nonanalytic terms of water and carbon dioxide leave every member
// finite.
TEST(HelmholtzEquations, SaturationEndsAtTheCriticalPointAndWhereTheEquationDoes) {
    for (int64_t code : {WATER, CARBON_DIOXIDE, PROPANE, AMMONIA}) {
        const HelmholtzEquation& e = equation(code);
        SCOPED_TRACE(std::string(e.name));
        HelmholtzSaturation s{}, q{};
        ASSERT_TRUE(helmholtz_saturation_at_T(e, e.T_critical, s));
        EXPECT_NEAR(s.p / e.p_critical, 1.0, 1e-3);
        EXPECT_EQ(s.rho_liquid, s.rho_vapour);
        EXPECT_NEAR(s.rho_liquid / e.rho_critical, 1.0, 5e-3);
        ASSERT_TRUE(helmholtz_saturation_at_p(e, s.p, q));
        EXPECT_EQ(q.T, e.T_critical);
        EXPECT_FALSE(helmholtz_saturation_at_T(e, e.T_critical * (1 + 1e-9), q));
        EXPECT_FALSE(helmholtz_saturation_at_p(e, s.p * (1 + 1e-9), q));
        EXPECT_FALSE(helmholtz_saturation_at_T(e, helmholtz_saturation_low_end(e) * (1 - 1e-9), q));
        // Just inside the band and just outside it the states are close: no step at its edge.
        HelmholtzSaturation in{}, out{};
        const double edge = e.T_critical * (1.0 - HELMHOLTZ_CRITICAL_BAND);
        ASSERT_TRUE(helmholtz_saturation_at_T(e, edge * (1 + 1e-10), in));
        ASSERT_TRUE(helmholtz_saturation_at_T(e, edge * (1 - 1e-10), out));
        EXPECT_NEAR(in.rho_liquid / out.rho_liquid, 1.0, 1e-6);
        EXPECT_NEAR(in.rho_vapour / out.rho_vapour, 1.0, 1e-6);
        EXPECT_NEAR(in.p / out.p, 1.0, 1e-8);
        HelmholtzPoint pt{};
        helmholtz_point(e, e.T_critical, e.rho_critical, pt);
        for (double v : {pt.p, pt.h, pt.s, pt.cp, pt.cv, pt.dp_drho, pt.g}) EXPECT_TRUE(std::isfinite(v));
    }
    HelmholtzSaturation s{};
    EXPECT_FALSE(helmholtz_saturation_at_T(equation(AIR), 100.0, s));
    EXPECT_FALSE(helmholtz_saturation_at_p(equation(AIR), 1e6, s));
    // R114's file starts its range at 273.15 K; its saturation runs on to its triple point.
    EXPECT_TRUE(helmholtz_saturation_at_T(equation(40), 270.0, s));
    EXPECT_FALSE(helmholtz_saturation_at_T(equation(40), 180.0, s));
}

}  // namespace wymo
