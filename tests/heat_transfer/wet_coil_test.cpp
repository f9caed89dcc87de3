// Humid air on cold tubes: the dry/wet decision of a step, the wet iteration and the coil model.
#include "core/heat_transfer/wet_coil.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/core.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/heat_transfer/xside_htc.h"
#include "core/properties/state/air_water.h"
#include "core/run/blocks_q.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "run/run_test_files.h"

namespace wymo {

namespace WYMO_TEST_FILE {

int64_t count_of(const Core& c, int64_t N) { return c.OCCURRENCE_COUNTS.count(message_ordinal(N)); }
double mole_fraction(double w) { return w / (w + 0.6215469613259669); }
double saturation_pressure(double T_K) {
    double p = 0.0, T_c = T_K - 273.15;
    WATER_STEAM_PROPERTY(p, T_c, 8);
    return p;
}
double dew_point_K(double p_v) {
    double p = p_v, T_c = 0.0;
    WATER_STEAM_PROPERTY(p, T_c, 12);
    return T_c + 273.15;
}

constexpr double PI = 3.14159;
constexpr double D_O = 0.0254;

// ---------------------------------------------------------------------------------------------
// Independent values: psychrometry and the diffusion coefficient.

TEST(WetCoilProperties, DiffusionCoefficientOfWaterVapourInAir) {
    // Incropera and DeWitt, Table A.8: water vapour in air at 298 K and 1 atm, 0.26e-4 m2/s.
    EXPECT_NEAR(water_vapour_diffusivity(298.15, 101325.0), 2.5096e-5, 1e-8);
    EXPECT_NEAR(water_vapour_diffusivity(298.15, 101325.0) / 2.6e-5, 1.0, 0.05);
}

TEST(WetCoilProperties, MoleFractionAndHumidityRatio) {
    // w 0.01 at 101325 Pa: y = 0.01 / (0.01 + 18.015/28.96 ...) = 0.0158341, p_v = 1604.39 Pa.
    const double y = mole_fraction(0.01);
    EXPECT_NEAR(y, 0.0158341, 1e-7);
    EXPECT_NEAR(y * 101325.0, 1604.39, 0.01);
    // The iteration's inverse uses 18/28.96 rather than the exact ratio: within 0.1 %.
    EXPECT_NEAR(wet_coil_humidity_ratio(y) / 0.01, 1.0, 1e-3);
}

// ---------------------------------------------------------------------------------------------
// The condensate film.

TEST(WetCoilCondensateFilm, NusseltFormsAndTheirChanges) {
    struct Case {
        bool finned;
        double Re, Pr, Nu;
    };
    const double Re1_2 = 2460.0 * std::pow(2.0, -0.65);  // Pr 2: Re1 1568 < Re2 2466, Re3 3184
    const double Re2_10 = 5100.0 * std::pow(10.0, -1.05); // Pr 10: Re2 454.5 <= Re1 551.6
    const Case cases[] = {
        {false, 15.0, 3.0, 0.9 * std::pow(15.0, -1.0 / 3.0)},
        {false, 15.001, 3.0, 0.633 * std::pow(15.001, -0.22)},
        {false, 1.0e5, 3.0, 0.01925 * std::pow(1.0e5, 0.24) * std::pow(3.0, 0.66)},
        {true, 30.0, 3.0, 1.1 * std::pow(30.0, -0.333)},
        {true, 1000.0, 2.0, 0.756 * std::pow(1000.0, -0.22)},
        {true, 2000.0, 2.0, 0.756 * std::pow(Re1_2, -0.22)},
        {true, 3500.0, 2.0, 0.0038 * std::pow(3500.0, 0.4) * std::pow(2.0, 0.65)},
        {true, Re2_10 - 0.01, 10.0, 0.756 * std::pow(Re2_10 - 0.01, -0.22)},
        {true, Re2_10 + 0.01, 10.0, 0.0038 * std::pow(Re2_10 + 0.01, 0.4) * std::pow(10.0, 0.65)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "finned " << k.finned << " Re " << k.Re << " Pr " << k.Pr);
        EXPECT_NEAR(condensate_film_nusselt(k.finned, k.Re, k.Pr), k.Nu, 1e-12 * k.Nu);
    }
}

// ---------------------------------------------------------------------------------------------
// The coil model of one step.

struct Coil : CoreTest {
    double ARRTFB = 1.0, ARFN1 = 0.0, AROV1 = PI * D_O, CNFNM = 200.0, FINL = 0.0, ZDFNT = 0.0, FINH = 0.0;
    double GHARL = 0.01, GXARV = 1.0e-4, HTARU = 60.0, HTTSB = 2000.0, PSARL = 101325.0;
    double TTARL = 300.0, TTTSL = 280.0;
    double GXALL = -1, r = -1, HTARBV = -1, HTALB = -1, HUARB = -1, QFAROV = -1, QFARSN = -1, TTAL = 0.0;
    double effectiveness = -1;
    int64_t surface = -1, IERFTL = 1;
    // Annular fins of 0.4 mm, 57.15 mm across on the 25.4 mm tube, 433 a metre.
    void aluminium_fins() {
        ARFN1 = 1.81376;
        AROV1 = 1.81376 + 0.065976;
        ARRTFB = AROV1 / (PI * D_O);
        FINH = 0.015875;
        FINL = 0.5 * D_O * (0.05715 / D_O - 1.0) * (1.0 + 0.35 * std::log(0.05715 / D_O));
        ZDFNT = 0.0004;
    }
    void run() {
        QXCOLH(c, {.ARRTFB = ARRTFB, .ARFN1 = ARFN1, .AROV1 = AROV1, .CNFNM = CNFNM, .DITUE = D_O, .FINL = FINL,
                   .ZDFNT = ZDFNT, .R = 1.0, .GHARL = GHARL, .GXARV = GXARV, .FINH = FINH, .HTARU = HTARU,
                   .HTTSB = HTTSB, .ORARL = mole_fraction(GHARL), .PSARL = PSARL, .NTURM = 50, .TTARL = TTARL,
                   .TTTSL = TTTSL, .GXALL = GXALL, .r = r, .HTARBV = HTARBV, .HTALB = HTALB, .HUARB = HUARB,
                   .QFAROV = QFAROV, .QFARSN = QFARSN, .TTAL = TTAL, .wet_fin = 1, .surface = surface, .JITMX = 0,
                   .surface_effectiveness = &effectiveness},
                   IERFTL);
    }
};

TEST_F(Coil, WetPlainSurfaceBalancesAndFollowsTheLewisRelation) {
    HTTSB = 300.0;
    run();
    EXPECT_EQ(surface, WET_SURFACE_NORMAL);
    EXPECT_EQ(IERFTL, 2);  // 4033 counted, whatever the status was on entry
    EXPECT_EQ(count_of(c, 4033), 1);
    ASSERT_GT(GXALL, 0.0);
    const double T_dew = dew_point_K(mole_fraction(GHARL) * PSARL);
    EXPECT_LT(TTAL, T_dew);
    EXPECT_GT(TTAL, TTTSL);
    // The heat through the condensate and the tube side equals the heat from the air at the
    // surface temperature returned, closely enough that a step's result moves smoothly with its
    // inputs.
    const double U_c = 1.0 / (1.0 / HTALB + 1.0 / HTTSB);
    EXPECT_NEAR(QFAROV / (U_c * (TTAL - TTTSL)), 1.0, 1e-6);
    EXPECT_NEAR(QFARSN, QFAROV - r * GXALL, 1e-9 * QFAROV);
    EXPECT_NEAR(HUARB, QFAROV / (TTARL - TTTSL), 1e-9 * HUARB);
    // Lewis relation (Threlkeld): condensate flux about (h / cp) (w - w_s) with Le^(2/3) near 1.1;
    // the air's cp from the humid-air routine.
    double rho = 0, d = 0, cp = 0;
    HUMID_AIR_PROPERTIES(c, GHARL, PSARL, TTARL, rho, d, cp, d, d, d, d, d, 2);
    const double p_s = saturation_pressure(TTAL);
    const double w_s = 0.62198 * p_s / (PSARL - p_s);
    EXPECT_NEAR(GXALL / (HTARU / cp * (GHARL - w_s)), 1.1, 0.12);
}

TEST_F(Coil, DrySurfaceAboveTheDewPointTakesOnePass) {
    TTTSL = 285.0;
    HTTSB = 50.0;
    run();
    const double T_dew = dew_point_K(mole_fraction(GHARL) * PSARL);
    const double U_c = 1.0 / (1.0 / HTALB + 1.0 / HTTSB);
    const double Ts_d = (HTARU * TTARL + U_c * TTTSL) / (HTARU + U_c);
    ASSERT_GE(Ts_d, T_dew);
    EXPECT_DOUBLE_EQ(TTAL, Ts_d);
    EXPECT_EQ(GXALL, 0.0);
    EXPECT_NEAR(QFAROV, std::min(HTARU * (TTARL - T_dew), U_c * (T_dew - TTTSL)), 1e-9 * QFAROV);
    EXPECT_DOUBLE_EQ(QFARSN, QFAROV);
}

TEST_F(Coil, SurfaceBelowFreezingSetsTheFlag) {
    TTTSL = 250.0;
    HUARB = 123.0;
    run();
    EXPECT_EQ(surface, WET_SURFACE_FROZEN);
    EXPECT_EQ(count_of(c, 4021), 1);
    EXPECT_EQ(IERFTL, 2);
    EXPECT_EQ(HUARB, 123.0);  // results left as they were
}

TEST_F(Coil, SaturatedAirOnAFinnedTubeGoesOn) {
    // Saturated air: its dew point is its own temperature, the surface can meet the air's
    // temperature and the wet-fin factor takes its dry limit there instead of stopping the case.
    aluminium_fins();
    const double p_v = 2600.0;
    TTARL = dew_point_K(p_v);
    GHARL = 0.6215469613259669 * p_v / (PSARL - p_v);
    EXPECT_NEAR(dew_point_K(mole_fraction(GHARL) * PSARL), TTARL, 1e-9);
    HTTSB = 1.0e-3;  // the surface stays at the air's temperature
    run();
    EXPECT_EQ(count_of(c, 4019), 0);
    EXPECT_EQ(IERFTL, 2);
    EXPECT_TRUE(std::isfinite(HUARB));
}

TEST(WetCoilSensibleHeat, CorrectionForTheCondensingVapour) {
    // phi / (1 - e^-phi), by hand: e^-0.1 = 0.904837418, e^-1 = 0.367879441; below 0.1 the
    // series 1 + phi / 2.
    struct Case {
        double phi, factor;
    };
    for (const Case& k : {Case{0.0, 1.0}, Case{0.012, 1.006}, Case{0.1, 0.1 / 0.095162582},
                          Case{1.0, 1.0 / 0.632120559}}) {
        SCOPED_TRACE(k.phi);
        EXPECT_NEAR(sensible_heat_correction(k.phi), k.factor, 1e-8);
    }
}

TEST_F(Coil, FinnedSurfaceCorrectsItsSensibleHeatOnTheBareArea) {
    // Fins of near-infinite conductivity (surface effectiveness 1) and 23.6 times the bare
    // area: the sensible coefficient on the bare area is HTARU ARRTFB = 1414 W/m2 K, and the
    // condensate flux (per bare area) with the vapour's cp over that coefficient gives a phi of
    // about 0.01 and a correction near 1.005. Taken against the coefficient on the total
    // surface phi would be 23.6 times that and the correction about 1.13.
    aluminium_fins();
    CNFNM = 1.0e9;
    TTTSL = 278.0;
    HTTSB = 5000.0;
    run();
    ASSERT_GT(GXALL, 0.0);
    double cp_v = 0.0, T_c = TTAL - 273.15;
    WATER_STEAM_PROPERTY(cp_v, T_c, 5);
    const double h_bare = HTARU * ARRTFB;
    const double phi = GXALL * cp_v / h_bare;
    const double correction = phi / (1.0 - std::exp(-phi));
    EXPECT_GT(correction, 1.0);
    EXPECT_LT(correction, 1.03);
    // The sensible flux is the corrected coefficient times the air-to-surface difference, and
    // the surface balances the heat through the condensate and the tube side.
    EXPECT_NEAR(QFARSN / (h_bare * (TTARL - TTAL)), correction, 1e-6 * correction);
    const double U_c = 1.0 / (1.0 / HTALB + 1.0 / HTTSB);
    EXPECT_NEAR(QFAROV / (U_c * (TTAL - TTTSL)), 1.0, 1e-6);
    EXPECT_NEAR(effectiveness, 1.0, 1e-6);  // fins that conduct without loss
}

// ---------------------------------------------------------------------------------------------
// The step: dry or wet.

struct HumidStep : CoreTest {
    double A = (0.0635 - D_O) * 1.0, ARRTFB = 1.0, ARTUS = PI * D_O, ARFN1 = 0.0, AROV1 = PI * D_O;
    double CNFNM = 200.0, DIFNT = D_O, ZDFNT = 0.0, GXARS = 3.0, HTTSB = 2000.0, F5 = 1.0, H2 = 0.0;
    double PSARL = 101325.0, YDTUP = 0.0635, TTTSL = 280.0, ZDTUS = 1.0, GHARL = 0.01, TTARL = 300.0;
    double GXALL = -1, HTARBV = 50, HTALB = -1, HTAGB = 50, HTARU = 50, HUARB = 45, QFARLT = -1, QFARSN = -1;
    double TTAL = 290.0, TTARD = 0.0;
    int64_t kind = 0, JTPFN = 8, IERFTL = 2;

    void finned() {
        STEP_GEOMETRY& g = c.STEP_GEOMETRY;
        set_DITUEG(g, D_O);
        DIFNRG(g) = D_O;
        DIFNTG(g) = 0.05715;
        set_YDTUPG(g, 0.0635);
        set_XDTUPG(g, 0.055);
        set_DDTUPG(g, std::sqrt(0.055 * 0.055 + 0.25 * 0.0635 * 0.0635));
        set_JLYTUG(g, 1);
        A = 0.0326;
        ACBNSG(g) = A;
        ACBNEG(g) = 0.02;
        ZDSTPG(g) = 1.0;
        ZDTULG(g) = 10.0;
        set_NTURWG(g, 4);
        set_KTURWG(g, 2);
        RDFNHG(g) = 0.015875;
        ZDFNTG(g) = 0.0004;
        ZDFNPG(g) = 1.0 / 433.0;
        ZDFNSG(g) = 1.0 / 433.0 - 0.0004;
        ARPRMG(g) = 0.065976;
        ARFING(g) = 1.81376;
        c.QGTUBE.CNEXMQ(2) = CNFNM;
        DIFNT = 0.05715;
        ZDFNT = 0.0004;
        ARFN1 = 1.81376;
        AROV1 = 1.81376 + 0.065976;
        ARRTFB = AROV1 / (PI * D_O);
        GXARS = 2.5;
        JTPFN = 1;
    }
    void run() {
        QXDHUM(c,
               {.A = A, .ARRTFB = ARRTFB, .ARTUS = ARTUS, .ARFN1 = ARFN1, .AROV1 = AROV1, .CNFNM = CNFNM,
                .DIFNT = DIFNT, .DITUE = D_O, .ZDFNT = ZDFNT, .GXARS = GXARS, .HTTSB = HTTSB, .F5 = F5, .H2 = H2,
                .PSARL = PSARL, .YDTUP = YDTUP, .TTTSL = TTTSL, .ZDTUS = ZDTUS, .NTURM = 50, .NTURW = 4,
                .GHARL = GHARL, .TTARL = TTARL, .GXALL = GXALL, .HTARBV = HTARBV, .HTALB = HTALB, .HTAGB = HTAGB,
                .HTARU = HTARU, .HUARB = HUARB, .QFARLT = QFARLT, .QFARSN = QFARSN, .TTAL = TTAL, .TTARD = TTARD,
                .user_kind = kind, .JITMX = 0, .JSWXSQ = 4, .JTPFN = JTPFN, .ILAYT = 1, .KTURW = 2},
               IERFTL);
    }
    // The plain bank's own coefficient at the air state.
    double plain_bank() {
        double rho = 0, d = 0, cp = 0, mu = 0, k = 0, h = 0, m = 0;
        HUMID_AIR_PROPERTIES(c, GHARL, PSARL, TTARL, rho, d, cp, d, mu, d, k, d, 2);
        XSIDE_BASE_HTC(ROW_FACTOR_PLAIN, GXARS * ZDTUS * YDTUP, A, cp * mu / k, cp * mu / k, D_O, k, mu, 1, 2, h, m);
        return h;
    }
};

TEST_F(HumidStep, DewPointOfTheAir) {
    run();
    // 1604.39 Pa of vapour: the ASHRAE saturation table (1.5990 kPa at 14 C, 1.7058 kPa at
    // 15 C) puts the dew point at 14.05 C.
    EXPECT_NEAR(TTARD, 273.15 + 14.05, 0.05);
}

TEST_F(HumidStep, DryStepsLeaveNoCondensate) {
    struct Case {
        const char* what;
        double TTTSL, GHARL, PSARL;
        bool dew_point_formed;
    };
    const Case cases[] = {
        {"tube side within 0.01 K of the air", 300.0 - 0.005, 0.01, 101325.0, false},
        {"too little vapour", 280.0, 0.0039999, 1.0e5, false},
        {"dry surface above the dew point", 295.0, 0.005, 101325.0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TTTSL = k.TTTSL;
        GHARL = k.GHARL;
        PSARL = k.PSARL;
        TTARD = 0.0;
        GXALL = HTALB = QFARLT = -1.0;
        HTARBV = HUARB = 45.0;
        run();
        EXPECT_EQ(GXALL, 0.0);
        EXPECT_EQ(HTALB, 0.0);
        EXPECT_EQ(QFARLT, 0.0);
        EXPECT_EQ(HTARBV, 45.0);
        EXPECT_EQ(HUARB, 45.0);
        EXPECT_EQ(IERFTL, 2);
        EXPECT_EQ(count_of(c, 4033), 0);
        if (k.dew_point_formed) {
            EXPECT_GT(TTARD, 270.0);
            const double U_d = 1.0 / (1.0 / HTTSB + 1.0 / HTAGB);
            EXPECT_NEAR(QFARSN, U_d * (TTARL - TTTSL), 1e-9 * QFARSN);
        } else {
            EXPECT_EQ(TTARD, 0.0);
        }
    }
}

TEST_F(HumidStep, PlainTubesAndTheUserData) {
    TTTSL = 295.0;
    GHARL = 0.005;
    run();
    const double h = plain_bank();
    EXPECT_NEAR(HTAGB, h, 1e-9 * h);
    EXPECT_EQ(HTARU, HTAGB);
    kind = 5;
    F5 = 2.0;
    run();
    EXPECT_NEAR(HTAGB, 2.0 * h, 1e-9 * h);
    kind = 3;
    H2 = 77.0;
    run();
    EXPECT_EQ(HTAGB, 77.0);
    EXPECT_EQ(HTARU, 77.0);
}

TEST_F(HumidStep, UserFactorActsBeforeTheDryTest) {
    // With the plain bank's coefficient the surface is wet; ten times that coefficient brings
    // the dry surface near the air's temperature, above the dew point.
    TTTSL = 275.0;
    GHARL = 0.01;
    HTTSB = 100.0;
    run();
    ASSERT_GT(GXALL, 0.0);
    kind = 5;
    F5 = 10.0;
    run();
    EXPECT_EQ(GXALL, 0.0);
}

TEST_F(HumidStep, LowFinsStop) {
    JTPFN = 10;
    run();
    EXPECT_EQ(IERFTL, 1);
    EXPECT_EQ(HTAGB, 50.0);
    EXPECT_EQ(GXALL, -1.0);
}

TEST_F(HumidStep, SurfaceBelowFreezingMakesTheStepDry) {
    TTTSL = 250.0;
    run();
    EXPECT_EQ(GXALL, 0.0);
    EXPECT_EQ(HTALB, 0.0);
    EXPECT_EQ(QFARLT, 0.0);
    EXPECT_EQ(HUARB, 45.0);  // the first pass set no coefficients
    EXPECT_EQ(count_of(c, 4021), 1);
}

TEST_F(HumidStep, WetFinnedStepConvergesAndDehumidifiesMoreWhenColder) {
    finned();
    TTARL = 300.0;
    GHARL = 0.015;
    HTTSB = 3000.0;
    double last_share = 0.0;
    for (double T_c : {288.0, 283.0, 278.0}) {
        SCOPED_TRACE(T_c);
        const int64_t before = count_of(c, 4033);
        TTTSL = T_c;
        TTAL = 290.0;
        run();
        EXPECT_EQ(IERFTL, 2);
        ASSERT_GT(GXALL, 0.0);
        EXPECT_LE(count_of(c, 4033) - before, 20);
        EXPECT_EQ(count_of(c, 4018), 0);  // converged before the pass limit
        // Both fluxes add up to the overall coefficient's flux.
        EXPECT_NEAR((QFARSN + QFARLT) / (HUARB * (TTARL - TTTSL)), 1.0, 1e-9);
        EXPECT_GT(TTAL, TTTSL);
        EXPECT_LT(TTAL, TTARD);
        const double share = QFARLT / (QFARLT + QFARSN);
        EXPECT_GT(share, last_share);
        last_share = share;
    }
}

TEST_F(HumidStep, TracesFollowTheirSwitches) {
    TempFolder dir;
    const std::string file = dir.file("monitor.WYM");
    UnitOpenRequest request;
    request.name = file;
    request.status = UnitOpenStatus::Replace;
    c.QDVICE.MONTRQ = 14;
    ASSERT_EQ(c.units.open(14, request), UnitStatus::Ok);
    c.QMONTR.JMNTRQ(21) = 1;
    c.QMONTR.JMNTRQ(9) = 1;
    run();  // wet, monitor level 0: the coil model's pass trace and input monitor stay off
    c.units.close(14);
    std::istringstream in(file_bytes(file));
    std::vector<std::string> ls;
    for (std::string l; std::getline(in, l);) ls.push_back(l);
    const auto at = [&](const std::string& text) {
        return std::find(ls.begin(), ls.end(), text) - ls.begin();
    };
    const auto n = static_cast<std::ptrdiff_t>(ls.size());
    ASSERT_LT(at(" S/R QXDHUM INPUT TRACE"), n);
    EXPECT_EQ(ls[at(" S/R QXDHUM INPUT TRACE") + 1], "      ARFN1      AROV1     ARRTFB      ARTUS      CNFNM      DIFNT");
    EXPECT_LT(at(" S/R QXDHUM INPUT TRACE"), at(" S/R QXCOLH MONITOR OUTPUT"));
    EXPECT_LT(at(" S/R QXCOLH MONITOR OUTPUT"), at(" S/R QXDHUM OUTPUT TRACE"));
    EXPECT_LT(at(" S/R QXDHUM OUTPUT TRACE"), at(" S/R QXDHUM MONITOR OUTPUT"));
    EXPECT_LT(at(" S/R QXDHUM MONITOR OUTPUT"), n);
    EXPECT_EQ(at(" S/R QXCOLH TRACE"), n);
    EXPECT_EQ(at(" S/R QXCOLH MONITOR INPUT"), n);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
