// Unit stream properties: the sloping-bundle factor against the table by hand, and the x-side
// velocities, densities and messages of a dry-air unit checked against hand values.
#include "core/unitresults/unit_stream_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/properties/state/air_water.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/message_blocks.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "testing/property_builder.h"
#include "run/run_test_files.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double M = MISSING_VALUE;

class SlopingFactorTest : public CoreTest {};

TEST_F(SlopingFactorTest, TableCasesByHand) {
    struct Case {
        double theta, v, want;
        int64_t message;
    } cases[] = {
        // 40 deg is column 7 (w 1, so F = Ta); 3.2 m/s: row 2, s 0.4: 1.057 + 0.4 (1.047 - 1.057).
        {40.0, 3.2, 1.053, 0},
        {37.5, 2.5, 1.084, 0},     // row 2 at s 0: (1.095 + 1.073)/2
        {12.5, 3.75, 1.101, 0},    // row 3, s 0.5 between columns 12 and 13
        {40.0, 1.5, 1.073, 5007},  // taken at 2.5: row 1, s 0
        {40.0, 2.2, 1.073, 0},     // 2.0-2.5 m/s: row 1 held at s 0
        {40.0, 4.0, 1.039, 0},     // exactly 4.0: top of the last bracket, row 4
        {40.0, 4.5, 1.047 - 0.9998 * 0.008, 5008},  // taken at 3.9999: row 3, s 0.9998
        {70.0, 3.0, 1.0, 0},       {75.0, 3.0, 1.0, 0}, {5.0, 3.0, 1.0, 0}, {2.0, 3.0, 1.0, 0},
    };
    for (const Case& k : cases) {
        auto owner_k = std::make_unique<Core>();
        Core& fresh_c = *owner_k;
        int64_t IERFTL = 0;
        EXPECT_NEAR(sloping_bundle_factor(fresh_c, k.theta, k.v, IERFTL), k.want, 1e-9)
            << k.theta << " deg " << k.v << " m/s";
        for (int64_t N : {5007, 5008}) {
            EXPECT_EQ(fresh_c.OCCURRENCE_COUNTS.count(message_ordinal(N)), N == k.message ? 1 : 0)
                << N << " at " << k.v;
        }
        if (k.message == 0) continue;
        const MessageTables& m = fresh_c.MESSAGE_TABLES;
        EXPECT_EQ(IERFTL, 2);
        EXPECT_EQ(m.real_parameters(message_slot(k.message, 1)), k.v);
        EXPECT_EQ(m.real_parameters(message_slot(k.message, 2)), k.message == 5007 ? 2.5 : 3.9999);
        EXPECT_EQ(m.unit_kinds(message_slot(k.message, 2)), 10);
        EXPECT_EQ(m.action_words(message_slot(k.message, 3)), 4);
    }
    // Just below 4.0 m/s the factor meets the one at 4.0 instead of jumping to 1 there.
    int64_t IERFTL = 0;
    EXPECT_NEAR(sloping_bundle_factor(c, 40.0, 3.999, IERFTL), 1.039, 1e-4);
}

class UnitStreamPropertiesTest : public CoreTest {
protected:
    // A forced-draught unit on dry air: one bundle, 100 tubes per row, 4 rows, least flow area of
    // one element 0.02 m2, face area 0.05 m2, 50 kg/s of air at 1 bar, 300 K in, 330 K out.
    void SetUp() override {
        c.QCNTRL.JPHARQ = 1;
        c.QCNTRL.JPHTSQ = 1;
        c.QGUNIT.JTPFAQ = 1;
        c.QGUNIT.JSHFAQ = 1;
        c.QGTUBE.NTUSPQ = 100;
        c.QGTUBE.NFNTPQ = 1;
        c.QGTUBE.DITUIQ(1) = 0.0212;
        c.QGTUBE.DITUEQ(1) = 0.0254;
        c.QGTUBE.ACBNSQ(1) = 0.02;
        c.QGBUND.NTURMQ = 1;
        c.QGBUND.NTURWQ = 4;
        c.QGBUND.NTSPSQ = 1;
        c.QGBUND.NRPBNQ = 1;
        c.QGBUND.ACBNFQ = 0.05;
        c.QGUNIT.NTUPSQ(1) = 50;
        c.QGUNIT.NBNBYQ = c.QGUNIT.NBYUNQ = c.QGUNIT.NNZINQ = c.QGUNIT.NNZOTQ = 1;
        c.QGUNIT.DINZIQ = c.QGUNIT.DINZOQ = 0.1;
        c.UARINL.PSARIU = 1e5;
        c.UARINL.TTARIU = 300.0;
        c.UAROUT.PSAROU = 0.999e5;
        c.UAROUT.TTAROU = 330.0;
        c.UTSOUT.TTTSOU = 350.0;
        c.UPUNIT.GFARBU = 50.0;
        c.WPDARX.PDARXW(8) = 100.0;
        c.WPDARX.PDARXW(9) = 20.0;
        c.WNOISE.GDFANW = c.WNOISE.PSFANW = c.WNOISE.TTFANW = M;
    }
    double density(double P, double T) {
        double rho = 0, x[7];
        HUMID_AIR_PROPERTIES(c, 0.0, P, T, rho, x[0], x[1], x[2], x[3], x[4], x[5], x[6], 1);
        return rho;
    }
    int64_t count(int64_t N) { return c.OCCURRENCE_COUNTS.count(message_ordinal(N)); }
    int64_t run() {
        int64_t IERFTL = 0;
        UAPROP(c, IERFTL);
        return IERFTL;
    }
};

TEST_F(UnitStreamPropertiesTest, XSideVelocitiesAndDensitiesByHand) {
    run();
    const WNOISE& n = c.WNOISE;
    // Least area 100 x 0.02 = 2 m2: 25 kg/m2 s over the inlet and outlet densities.
    EXPECT_NEAR(c.WGFTSX.VUARIW, 25.0 / density(1e5, 300.0), 1e-9);
    EXPECT_NEAR(c.WGFTSX.VUAROW, 25.0 / density(0.999e5, 330.0), 1e-9);
    // Face: 50 / (rho_f x 5 m2), rho_f at the inlet pressure less PDARXW(8).
    const double rho_f = density(1e5 - 100.0, 300.0);
    EXPECT_NEAR(n.VUFACW, 10.0 / rho_f, 1e-9);
    // Standard air 0.075 lb/ft3 = 1.2014 kg/m3.
    EXPECT_NEAR(n.GDSTDW, 1.2014, 1.2014 * 0.003);
    EXPECT_EQ(n.PSSTDW, 101300.0);
    EXPECT_EQ(n.TTSTDW, 294.25);
    EXPECT_NEAR(n.VUSTDW, n.VUFACW * rho_f / n.GDSTDW, 1e-12);
    // Forced draught: the fan point at the inlet temperature.
    EXPECT_EQ(n.TTFANW, 300.0);
    EXPECT_NEAR(n.GDFANW, density(n.PSFANW, 300.0), 1e-12);
    EXPECT_EQ(c.WSTPRP.OGARSW, 28.96);
    EXPECT_EQ(count(5005) + count(5006) + count(620) + count(3538), 0);
    EXPECT_EQ(c.WPDARX.PDARXW(8), 100.0) << "a flat bundle keeps its losses";
}

TEST_F(UnitStreamPropertiesTest, InducedDraughtTakesTheFanPointAtTheOutletTemperature) {
    c.QGUNIT.JTPFAQ = 2;
    auto& dp = c.WPDARX.PDARXW;
    for (int64_t k = 1; k <= 10; ++k) dp(k) = 10.0 * k;  // 10, 20, ..., 100 Pa
    run();
    // Fan: components 1, 10, 8, 9, 6, 7, 3, 4 = 10+100+80+90+60+70+30+40 = 480 Pa below the inlet.
    EXPECT_NEAR(c.WNOISE.PSFANW, 1e5 - 480.0, 1e-9);
    EXPECT_EQ(c.WNOISE.TTFANW, 330.0);
    EXPECT_NEAR(c.WNOISE.GDFANW, density(1e5 - 480.0, 330.0), 1e-12);
    // Face: components 1, 8, 10 = 190 Pa, at the inlet temperature.
    EXPECT_NEAR(c.WNOISE.VUFACW, 10.0 / density(1e5 - 190.0, 300.0), 1e-9);
}

TEST_F(UnitStreamPropertiesTest, MonitorOutputGoesToTheMonitorUnitWhenSwitchedOn) {
    TempFolder dir;
    const std::string path = dir.file("TRACE.WYM");
    UnitOpenRequest r;
    r.name = path;
    c.QDVICE.MONTRQ = 14;
    c.units.open(14, r);
    c.QMONTR.JMNTRQ(8) = 1;
    c.QMONTR.JMNTRQ(20) = 1;
    run();
    c.units.close(14);
    const std::string text = file_bytes(path);
    EXPECT_NE(text.find("\nS/R UAPROP MONITOR OUTPUT\n   REARG(1)   REARG(2)   REXHG(1)   REXHG(2)      VUARI"
                        "      VUARO      VUFAC\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n     IERFTL\n"), std::string::npos) << text;
    EXPECT_NE(text.find("S/R UAPROP INPUT TRACE\n  JMNTRQ(8) JMNTRQ(12) JMNTRQ(14) JMNTRQ(18)     MONTRQ     ACBNFQ"
                        "     NTSPSQ\n          1          0          0          0         14 5.0000D-02          1\n"),
              std::string::npos) << text;
    EXPECT_NE(text.find("\n  NTUPSQ(1)  NTUPSQ(M)\n         50         50\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("CNARG(1)"), std::string::npos) << "only the groups switched on";
}

TEST_F(UnitStreamPropertiesTest, HumidAirLatentHeatAtTheDewPoint) {
    // w 0.01 at 1 bar: vapour pressure 1583.4 Pa, saturated at 13.8 C, where steam tables give
    // a latent heat of 2466.6 kJ/kg (2466.6 at 13.8 C between 2468.5 at 13 and 2466.1 at 14).
    c.QCNTRL.JPHARQ = 2;
    c.UARINL.GHARIU = 0.01;
    run();
    EXPECT_NEAR(c.WSTPRP.SLARGW(1), 2466.6e3, 2466.6e3 * 0.003);
    EXPECT_EQ(c.WSTPRP.OGARSW, 28.96);
}

TEST_F(UnitStreamPropertiesTest, MessagesOfTheStage) {
    // Outlet within 0.05 K of the air inlet: 3538 (exactly 0.05 K apart: none).
    c.UTSOUT.TTTSOU = 300.04;
    c.QGTUBE.ACBNSQ(1) = 0.0005;  // 1000 kg/m2 s: above half the speed of sound at both ends
    c.QDESGN.MIN_FACE_VELOCITY = 1e3;  // face velocity below its least value
    c.QCNTRL.JUNOPQ = 2;
    run();
    EXPECT_EQ(count(3538), 1);
    EXPECT_EQ(count(5005), 1);
    EXPECT_EQ(count(5006), 1);
    EXPECT_EQ(count(620), 1);
    const MessageTables& m = c.MESSAGE_TABLES;
    // Mach number by hand from c = sqrt(1.3 P / rho) (331.31 m/s at 101325 Pa, 1.2 kg/m3).
    const double v = c.WGFTSX.VUARIW;
    EXPECT_NEAR(m.real_parameters(message_slot(5005, 2)), v / std::sqrt(1.3e5 / density(1e5, 300.0)), 1e-12);
    EXPECT_EQ(m.action_words(message_slot(5005, 3)), 3);
    EXPECT_EQ(m.action_words(message_slot(5005, 4)), 2);
    EXPECT_EQ(m.real_parameters(message_slot(620, 2)), 1e3);
    EXPECT_EQ(m.unit_kinds(message_slot(620, 1)), 10);
    EXPECT_EQ(m.unit_kinds(message_slot(620, 2)), 10);
    c.UTSOUT.TTTSOU = 300.05;
    run();
    EXPECT_EQ(count(3538), 1) << "0.05 K apart: no second one";
}

// The face velocity (10 / rho_f = 8.6 m/s here) is held against the least face velocity of the
// design limits, only when one is given; the least tube-side rho v^2 beside it (1000 by default)
// is no velocity and raises nothing.
TEST_F(UnitStreamPropertiesTest, FaceVelocityAgainstItsGivenLeastValue) {
    const double face = 10.0 / density(1e5 - 100.0, 300.0);
    struct Case {
        double least, rho_v2;
        int64_t raised;
    };
    for (const Case k : {Case{face + 0.01, 0.0, 1}, Case{face - 0.01, 0.0, 0}, Case{0.0, 1e3, 0},
                         Case{M, 1e3, 0}, Case{1e-6, 0.0, 0}}) {
        SCOPED_TRACE(k.least);
        c.QDESGN.MIN_FACE_VELOCITY = k.least;
        c.QDESGN.WXTDNQ = k.rho_v2;
        const int64_t before = count(620);
        run();
        EXPECT_NEAR(c.WNOISE.VUFACW, face, 1e-9);
        EXPECT_EQ(count(620) - before, k.raised);
    }
    EXPECT_EQ(c.MESSAGE_TABLES.real_parameters(message_slot(620, 2)), face + 0.01);
}

TEST_F(UnitStreamPropertiesTest, NoFansLeaveTheFanPointMarkerAndSlopingBundlesScaleTheirLosses) {
    c.QGUNIT.JTPFAQ = 3;
    c.QGUNIT.JSHFAQ = 3;
    c.QGUNIT.ANTUIQ = 50.0;  // 40 deg from the horizontal
    c.UPUNIT.GFARBU = 50.0 * 3.2 / (10.0 / density(1e5 - 100.0, 300.0));  // face velocity 3.2 m/s
    run();
    EXPECT_EQ(c.WNOISE.GDFANW, M);
    EXPECT_EQ(c.WNOISE.PSFANW, M);
    EXPECT_NEAR(c.WNOISE.VUFACW, 3.2, 1e-9);
    EXPECT_NEAR(c.WPDARX.PDARXW(8), 105.3, 1e-6);
    EXPECT_NEAR(c.WPDARX.PDARXW(9), 21.06, 1e-6);
}

TEST_F(UnitStreamPropertiesTest, TubeSideVelocitiesOfALiquidByHandAndThroughAFouledBore) {
    // A liquid of 800 kg/m3 (h = 1000 (T - 300) J/kg): 10 kg/s into a first pass of 50 tubes of
    // 21.2 mm bore: G = 10 / (50 x 0.7853975 x 0.0212^2) = 566.59 kg/m2 s, 0.7082 m/s.
    start_property_layout(c);
    lay_out_stream(c, one_level_stream(1, 0.0, {{300, 800, 2000, 1e-3, 0.1, 0.02},
                                                {500, 800, 2000, 1e-3, 0.1, 0.02}}));
    c.UTSINL.GFTSIU = 10.0;
    c.UTSINL.PSTSIU = c.UTSOUT.PSTSOU = 1e5;
    c.UTSINL.TTTSIU = 360.0;
    c.UTSOUT.SHTSOU = 40000.0;
    c.WSTPRP.RETSGW(1) = c.WSTPRP.RETHGW(2) = c.WSTPRP.PNTSGW(1) = 7.0;
    run();
    const WSTPRP& r = c.WSTPRP;
    EXPECT_NEAR(c.UTSOUT.TTTSOU, 340.0, 1e-6) << "the outlet is flashed at its enthalpy";
    EXPECT_NEAR(c.WGFTSX.VUTSIW, 0.7082373, 1e-6);
    EXPECT_NEAR(c.WGFTSX.VUTSOW, 0.7082373, 1e-6);
    EXPECT_NEAR(r.RETSLW(1), 566.58981 * 0.0212 / 1e-3, 1e-3);
    EXPECT_NEAR(r.PNTSLW(2), 20.0, 1e-9);
    EXPECT_EQ(r.GDTSGW(1), 1e-20);
    EXPECT_EQ(r.CNTSGW(2), 1e-20);
    EXPECT_EQ(r.RETSGW(1), 7.0);
    EXPECT_EQ(r.RETHGW(2), 7.0);
    EXPECT_EQ(r.PNTSGW(1), 7.0);
    // Two tube types: the inlet takes the last type's bore (here 25 mm), the outlet the first's;
    // with the type means at both ends (JFOTSQ 2) both ends take the mean bore 23.1 mm.
    c.QGTUBE.NFNTPQ = 2;
    c.QGTUBE.DITUIQ(2) = 0.025;
    run();
    EXPECT_NEAR(c.WGFTSX.VUTSIW, 0.7082373 * std::pow(0.0212 / 0.025, 2), 1e-6);
    EXPECT_NEAR(c.WGFTSX.VUTSOW, 0.7082373, 1e-6);
    c.QGUNIT.JFOTSQ = 2;
    run();
    EXPECT_NEAR(c.WGFTSX.VUTSIW, 0.7082373 * std::pow(0.0212 / 0.0231, 2), 1e-6);
    EXPECT_EQ(c.WGFTSX.VUTSIW, c.WGFTSX.VUTSOW);
    c.QGUNIT.JFOTSQ = 0;
    c.QGTUBE.NFNTPQ = 1;
    // A 0.5 mm layer: the velocity rises by (21.2 / 20.2)^2 = 1.10146.
    c.QTFOUL.JTFSPQ = 1;
    c.QTFOUL.JTFSWQ = 2;
    c.QTFOUL.DDTFIQ = 0.0005;
    c.QTFOUL.CNTFMQ = 1.0;
    run();
    EXPECT_NEAR(c.WGFTSX.VUTSIW, 0.7082373 * 1.1014606, 1e-6);
}

// The outlet is flashed at its enthalpy the way the march reads the curve, piecewise linear:
// a liquid whose specific heat doubles at 400 K (curve 300 K 0, 400 K 100, 500 K 300 kJ/kg)
// leaves at 350 K with 50 kJ/kg and, 20 kJ/kg below the curve's first point, at 280 K along the
// first segment. (A cubic through the three points reads other temperatures at both: beyond the
// first point a subcooled condensate came out colder than the air that cooled it.)
TEST_F(UnitStreamPropertiesTest, TheOutletIsFlashedAlongTheCurveAsTheMarchReadsIt) {
    StreamLayout bent = one_level_stream(1, 0.0, {{300, 800, 1000, 1e-3, 0.1, 0.02}, {400, 800, 1000, 1e-3, 0.1, 0.02},
                                                  {500, 800, 2000, 1e-3, 0.1, 0.02}});
    bent.levels[0].curve = {{300.0, 0.0, 0.0}, {400.0, 1.0e5, 0.0}, {500.0, 3.0e5, 0.0}};
    start_property_layout(c);
    lay_out_stream(c, bent);
    c.UTSINL.GFTSIU = 10.0;
    c.UTSINL.PSTSIU = c.UTSOUT.PSTSOU = 1e5;
    c.UTSINL.TTTSIU = 450.0;
    for (const auto& [h, T] : {std::pair{5.0e4, 350.0}, std::pair{-2.0e4, 280.0}, std::pair{2.0e5, 450.0}}) {
        c.UTSOUT.SHTSOU = h;
        run();
        EXPECT_NEAR(c.UTSOUT.TTTSOU, T, 1e-9) << h;
    }
}

TEST_F(UnitStreamPropertiesTest, ArgumentFormWritesOnlyItsArguments) {
    // An A-frame unit on humid air at 40 deg from the horizontal, 3.2 m/s face velocity: the
    // argument form fills the caller's words and leaves the result blocks alone, and its values
    // are those the block form gives.
    c.QCNTRL.JPHARQ = 2;
    c.UARINL.GHARIU = c.UAROUT.GHAROU = 0.01;
    c.QGUNIT.JSHFAQ = 3;
    c.QGUNIT.ANTUIQ = 50.0;
    EndValues CNTSL, CNTSG, CPTSL, CPTSG, GDTSL, GDTSG, OGTSGW, PNTSL, PNTSG, RETHL, RETHG, RETSL, RETSG,
        REXHG, SLTSG, SRTSL, VDTSL, VDTSG, CNARG, CPARG, GDARG, PNARG, REARG, SLARG, VDARG;
    double OGTSS = 0, OGARS = 0, VUARI = 0, VUARO = 0, VUFAC = 0, VUNZI = 0, VUNZO = 0, VUTSI = 0, VUTSO = 0,
           GDSTDW = 0, PSSTDW = 0, TTSTDW = 0, GDFANW = 0, PSFANW = 0, TTFANW = 0, VUSTDW = 0;
    int64_t IERFTL = 0;
    UAPROP(c, {.CNTSL = CNTSL, .CNTSG = CNTSG, .CPTSL = CPTSL, .CPTSG = CPTSG, .GDTSL = GDTSL, .GDTSG = GDTSG,
               .OGTSS = OGTSS, .OGTSGW = OGTSGW, .PNTSL = PNTSL, .PNTSG = PNTSG, .RETHL = RETHL, .RETHG = RETHG,
               .RETSL = RETSL, .RETSG = RETSG, .REXHG = REXHG, .SLTSG = SLTSG, .SRTSL = SRTSL, .VDTSL = VDTSL,
               .VDTSG = VDTSG, .CNARG = CNARG, .CPARG = CPARG, .GDARG = GDARG, .OGARS = OGARS, .PNARG = PNARG,
               .REARG = REARG, .SLARG = SLARG, .VDARG = VDARG, .VUARI = VUARI, .VUARO = VUARO, .VUFAC = VUFAC,
               .VUNZI = VUNZI, .VUNZO = VUNZO, .VUTSI = VUTSI, .VUTSO = VUTSO, .GDSTDW = GDSTDW, .PSSTDW = PSSTDW,
               .TTSTDW = TTSTDW, .GDFANW = GDFANW, .PSFANW = PSFANW, .TTFANW = TTFANW, .VUSTDW = VUSTDW}, IERFTL);
    EXPECT_EQ(c.WNOISE.VUFACW, 0.0);
    EXPECT_EQ(c.WNOISE.GDFANW, M);
    EXPECT_EQ(c.WSTPRP.GDARGW(1), 0.0);
    EXPECT_EQ(c.WGFTSX.VUARIW, 0.0);
    EXPECT_EQ(PSSTDW, 101300.0);
    EXPECT_EQ(OGARS, 28.96);
    // The sloping factor acts on the block's pressure changes whichever form is called.
    const double F = c.WPDARX.PDARXW(8) / 100.0;
    EXPECT_GT(F, 1.0);
    c.WPDARX.PDARXW(8) = 100.0;
    c.WPDARX.PDARXW(9) = 20.0;
    run();
    const WSTPRP& r = c.WSTPRP;
    EXPECT_EQ(c.WPDARX.PDARXW(8), 100.0 * F);
    EXPECT_EQ(r.GDARGW(1), GDARG(1));
    EXPECT_EQ(r.GDARGW(2), GDARG(2));
    EXPECT_EQ(r.SLARGW(2), SLARG(2));
    EXPECT_EQ(r.REXHGW(2), REXHG(2));
    EXPECT_EQ(c.WGFTSX.VUARIW, VUARI);
    EXPECT_EQ(c.WNOISE.VUFACW, VUFAC);
    EXPECT_EQ(c.WNOISE.GDFANW, GDFANW);
    EXPECT_EQ(c.WNOISE.VUSTDW, VUSTDW);
    // Humid air is lighter than dry air at the same state.
    EXPECT_LT(GDSTDW, 1.2014);
}

TEST_F(UnitStreamPropertiesTest, GasCoolerHasNoLiquidValuesAndGasVelocitiesByHand) {
    // A gas of 5 kg/m3, cp 1000 J/(kg K), 2e-5 Pa s, 0.03 W/(m K) (h = 1000 (T - 300) J/kg),
    // 10 kg/s into 50 tubes of 21.2 mm: G = 566.59 kg/m2 s; Re = G Di / mu = 600585;
    // Pr = 1000 x 2e-5 / 0.03 = 0.6667.
    start_property_layout(c);
    lay_out_stream(c, one_level_stream(1, 1.0, {}, {{300, 5, 1000, 2e-5, 0.03}, {500, 5, 1000, 2e-5, 0.03}}));
    c.QCNTRL.JPHTSQ = 3;
    c.UTSINL.GFTSIU = 10.0;
    c.UTSINL.PSTSIU = c.UTSOUT.PSTSOU = 1e5;
    c.UTSINL.TTTSIU = 450.0;
    c.UTSINL.XGTSIU = 1.0;
    c.UTSOUT.SHTSOU = 50000.0;
    c.WGFTSX.GFTSUW = 10.0;  // the unit's flow, of the heat-load stage
    c.WSTPRP.RETSLW.fill(7.0);
    c.WSTPRP.PNTSLW.fill(7.0);
    run();
    const WSTPRP& r = c.WSTPRP;
    EXPECT_NEAR(c.UTSOUT.TTTSOU, 350.0, 1e-6);
    EXPECT_NEAR(c.UTSOUT.XGTSOU, 1.0, 1e-12);
    for (int k = 1; k <= 2; ++k) {
        EXPECT_EQ(r.GDTSLW(k), 1e-20);
        EXPECT_EQ(r.VDTSLW(k), 1e-20);
        EXPECT_EQ(r.SRTSLW(k), 1e-20);
        EXPECT_EQ(r.RETSLW(k), 7.0) << "no liquid viscosity: the liquid numbers are not formed";
        EXPECT_EQ(r.PNTSLW(k), 7.0);
        EXPECT_NEAR(r.GDTSGW(k), 5.0, 0.25);  // as the package gives the table value at 1 bar
        EXPECT_NEAR(r.RETSGW(k), 566.58981 * 0.0212 / 2e-5, 0.01);
        EXPECT_NEAR(r.PNTSGW(k), 2.0 / 3.0, 1e-12);
    }
    EXPECT_NEAR(c.WGFTSX.VUTSIW, 566.58981 / r.GDTSGW(1), 1e-4);
    EXPECT_NEAR(c.WGFTSX.VUTSOW, 566.58981 / r.GDTSGW(2), 1e-4);
    // Nozzles of 0.1 m: 10 / (0.7853975 x 0.01) = 1273.24 kg/m2 s over the gas density.
    EXPECT_NEAR(c.WGFTSX.VUNZIW, 10.0 / (0.7853975 * 0.01) / r.GDTSGW(1), 1e-9);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
