// Rating of given fans: a 3 m fan moving 60 m3/s against 150 Pa, worked by hand from the rating's
// own correlations, then checked against the fan laws, the air power and the additions of sound
// levels, which owe nothing to them.
#include "core/unitresults/fan_rating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/base/missing.h"
#include "core/properties/state/air_water.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/base/units.h"
#include "core/run/message_blocks.h"
#include "data/message_ranges.h"
#include "core_test.h"
#include "run/run_test_files.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double M = MISSING_VALUE;

class FanRatingTest : public CoreTest {
protected:
    // Two fans of 3 m over one bundle of 10 m x 6 m in one bay, forced draught; the air at the
    // fans is dry air of 1.2 kg/m3 at 35 C, and each fan moves 72 kg/s (60 m3/s) against 150 Pa.
    void SetUp() override {
        c.QCNTRL.JPHARQ = 1;
        QGUNIT& u = c.QGUNIT;
        u.JTPFAQ = 1;
        u.NFABYQ = 2;
        u.NBYUNQ = 1;
        u.NBNBYQ = 1;
        c.QGBUND.DDBNLQ = 10.0;
        c.QGBUND.DDBNWQ = 6.0;
        QFANHW& f = c.QFANHW;
        f.DIFAEQ = 3.0;
        f.EYFADQ = 95.0;
        f.EYFASQ = 70.0;
        f.TTFAWQ = 263.15;
        c.UARINL.TTARIU = 308.15;
        c.UARINL.PSARIU = pressure_for_density(1.2, 308.15);
        c.UAROUT = UAROUT{0.0, c.UARINL.PSARIU, 0.0, 308.15};
        c.UPUNIT.GFARFU = 72.0;
        c.UPUNIT.GFARBU = 144.0;
        c.WPDARX.PDARXW(5) = -150.0;
        w.GDSTDW = 1.2;
        for (auto* a : {&w.PAFA1W, &w.PAFA3W, &w.RVFANW, &w.WAFANW, &w.WAUNWW}) a->fill(M);
        w.VRFANW = w.VRSTDW = w.WWFASW = w.WWFAWW = M;
    }
    double density(double P, double T) {
        double rho = 0, x[7];
        HUMID_AIR_PROPERTIES(c, 0.0, P, T, rho, x[0], x[1], x[2], x[3], x[4], x[5], x[6], 1);
        return rho;
    }
    // Nearly an ideal gas: a few steps of density proportional to pressure.
    double pressure_for_density(double rho, double T) {
        double P = 101325.0;
        for (int i = 0; i < 20; ++i) P *= rho / density(P, T);
        return P;
    }
    int64_t rate() {
        int64_t IERFTL = 2;
        UAFANS(c, w.GDSTDW, w.PAFA1W, w.PAFA3W, w.RVFANW, w.VRFANW, w.VRSTDW, w.WAFANW, w.WAUNWW, w.WWFASW,
               w.WWFAWW, IERFTL);
        return IERFTL;
    }
    WNOISE& w = c.WNOISE;
};

TEST_F(FanRatingTest, GivenFanAtItsDesignPoint) {
    ASSERT_NEAR(density(c.UARINL.PSARIU, 308.15), 1.2, 1e-12);
    EXPECT_NEAR(c.UARINL.PSARIU, 106150.0, 150.0) << "1.2 kg/m3 at 35 C: about 1.0615 bar";
    EXPECT_EQ(rate(), 2);
    EXPECT_NEAR(w.VRFANW, 60.0, 1e-9);
    EXPECT_NEAR(w.VRSTDW, 60.0, 1e-9);
    // Worked by hand: h = 150 x 60 / (1.2 x 1.5^2) = 3333.33; t = (h / k)^0.333.
    EXPECT_NEAR(w.RVFANW(1), 461.64, 0.01);
    EXPECT_NEAR(w.RVFANW(2), 281.25, 0.01);
    EXPECT_EQ(w.RVFANW(3), M) << "no characteristic given";
    EXPECT_NEAR(w.WWFASW, 13533.8, 0.1);
    EXPECT_NEAR(w.WWFAWW, 15848.2, 0.1);
    EXPECT_NEAR(w.WAFANW(1), 109.33, 0.005);
    EXPECT_NEAR(w.WAFANW(2), 97.30, 0.005);
    EXPECT_NEAR(w.WAUNWW(1), 112.34, 0.005);
    EXPECT_NEAR(w.WAUNWW(2), 100.31, 0.005);
    EXPECT_NEAR(w.PAFA1W(1), 96.92, 0.005);
    EXPECT_NEAR(w.PAFA1W(2), 84.90, 0.005);
    EXPECT_NEAR(w.PAFA3W(1), 88.36, 0.005);
    EXPECT_NEAR(w.PAFA3W(2), 76.33, 0.005);
    for (auto* a : {&w.WAFANW, &w.WAUNWW, &w.PAFA1W, &w.PAFA3W}) EXPECT_EQ((*a)(3), M);
}

TEST_F(FanRatingTest, PowerAgreesWithTheAirPowerAndTheFanLaws) {
    rate();
    // Air power dp V = 9000 W through a drive of 95 % and a fan of 70 %.
    EXPECT_NEAR(w.WWFASW, 150.0 * 60.0 / 0.665, 1e-6);
    // The fan engineer's rule: hp = cfm x in wg / 6356 for the air power.
    const double cfm = 60.0 * 2118.88, in_wg = 150.0 / 249.089;
    EXPECT_NEAR(cfm * in_wg / 6356.0 / 0.001341022 / 0.665 / w.WWFASW, 1.0, 0.003);
    // Winter: the same speed and volume flow in air 308.15 / 263.15 times as dense.
    EXPECT_NEAR(w.WWFAWW / w.WWFASW, 1.17101, 1e-5);

    // Twice the speed by the fan laws: twice the flow, four times the rise, eight times the power.
    const double speed = w.RVFANW(1), power = w.WWFASW;
    c.UPUNIT.GFARFU = 144.0;
    c.WPDARX.PDARXW(5) = -600.0;
    rate();
    EXPECT_NEAR(w.RVFANW(1) / speed, std::pow(8.0, 0.333), 1e-12);  // 1.99861
    EXPECT_NEAR(w.RVFANW(1) / speed, 2.0, 0.0014);
    EXPECT_NEAR(w.WWFASW / power, 8.0, 1e-12);
}

TEST_F(FanRatingTest, SoundLevelsAddAsTheirSourcesDo) {
    rate();
    const double fan = w.WAFANW(1), unit = w.WAUNWW(1), near_fan = w.PAFA1W(1), near_bundle = w.PAFA3W(1);
    // Twice the flow at equal rise: 28 x 0.333 x log10 2 = 2.807 dB more per fan.
    c.UPUNIT.GFARFU = 144.0;
    rate();
    EXPECT_NEAR(w.WAFANW(1) - fan, 28.0 * 0.333 * std::log10(2.0), 1e-9);
    EXPECT_NEAR(w.WAFANW(1) - fan, 2.807, 0.001);

    // Two bays of equal fans: twice the sources, 10 log10 2 more for the unit, the same near
    // the fan and the bundle.
    c.UPUNIT.GFARFU = 72.0;
    c.QGUNIT.NBYUNQ = 2;
    rate();
    EXPECT_NEAR(w.WAFANW(1), fan, 1e-9);
    EXPECT_NEAR(w.WAUNWW(1) - unit, 3.010, 0.001);
    EXPECT_NEAR(w.PAFA1W(1), near_fan, 1e-9);
    EXPECT_NEAR(w.PAFA3W(1), near_bundle, 1e-9);
}

// The published form for air-cooler fans, PWL = 56 + 30 log10(tip speed / 1000 ft/min) +
// 10 log10(hp), lies between the two estimates for this fan.
TEST_F(FanRatingTest, PublishedFanNoiseFormLiesBetweenTheEstimates) {
    rate();
    const double tip_ft_min = w.RVFANW(1) * 3.14159 * 3.0 * 3.280839895;
    const double hp = w.WWFASW * 0.001341022;
    const double published = 56.0 + 30.0 * std::log10(tip_ft_min / 1000.0) + 10.0 * std::log10(hp);
    EXPECT_NEAR(published, 103.2, 0.05);
    EXPECT_LT(w.WAFANW(2), published);
    EXPECT_GT(w.WAFANW(1), published);
}

TEST_F(FanRatingTest, InducedDraughtRatesAtTheOutletAndHasNoWinterPower) {
    rate();
    const double forced_fan = w.WAFANW(1), forced_1m = w.PAFA1W(1), forced_bundle = w.PAFA3W(2);
    c.QGUNIT.JTPFAQ = 2;
    c.UARINL.PSARIU = 2.0 * c.UARINL.PSARIU;  // the inlet no longer matters
    EXPECT_EQ(rate(), 2) << "5004 is counted, the case goes on";
    EXPECT_NEAR(w.VRFANW, 60.0, 1e-9) << "the outlet density";
    EXPECT_EQ(w.WWFAWW, 0.0);
    EXPECT_EQ(c.OCCURRENCE_COUNTS.count(message_ordinal(5004)), 1);
    EXPECT_NEAR(forced_fan - w.WAFANW(1), 3.0, 1e-9);             // 22 against 19
    EXPECT_NEAR(forced_1m - w.PAFA1W(1), 3.0 + 1.2, 1e-9);        // and 0.6 against 1.8
    EXPECT_NEAR(forced_bundle - w.PAFA3W(2), 3.0 - 4.5, 1e-9);    // and 6.2 against 1.7
}

TEST_F(FanRatingTest, WithoutAFanRiseOnlyTheFlowsAreWritten) {
    struct Case {
        const char* what;
        int64_t draught;
        double rise_component;
        double flow;
    };
    for (const Case k : {Case{"natural draught", 3, -150.0, 144.0 / 1.2}, Case{"no rise", 1, 0.0, 60.0},
                         Case{"a drop across the fan", 1, 5.0, 60.0}, Case{"a rise below 1e-5 Pa", 1, -0.5e-5, 60.0}}) {
        SetUp();
        c.QGUNIT.JTPFAQ = k.draught;
        c.WPDARX.PDARXW(5) = k.rise_component;
        EXPECT_EQ(rate(), 2) << k.what;
        EXPECT_NEAR(w.VRFANW, k.flow, 1e-9) << k.what;
        EXPECT_NEAR(w.VRSTDW, k.flow, 1e-9) << k.what;
        EXPECT_EQ(w.RVFANW(1), M) << k.what;
        EXPECT_EQ(w.WWFASW, M) << k.what;
        EXPECT_EQ(w.WAUNWW(1), M) << k.what;
        EXPECT_EQ(c.OCCURRENCE_COUNTS.count(message_ordinal(5004)), 0) << k.what;
    }
}

TEST_F(FanRatingTest, AGivenCharacteristicGivesTheActualSpeed) {
    c.QFANCH.WAFACQ = 1.0;
    c.QFANCH.RVFACQ = 300.0;
    c.WPDARX.PDARXW(5) = 0.0;  // even when the estimates are skipped
    rate();
    EXPECT_EQ(w.RVFANW(3), 300.0);
    EXPECT_EQ(w.RVFANW(1), M);
}

TEST_F(FanRatingTest, WinterAtTheDesignTemperatureNeedsTheDesignPower) {
    c.QFANHW.TTFAWQ = 308.15;
    rate();
    EXPECT_EQ(w.WWFAWW, w.WWFASW);
}

TEST_F(FanRatingTest, TracesGoToTheMonitorUnitWhenSwitchedOn) {
    TempFolder dir;
    const std::string path = dir.file("TRACE.WYM");
    UnitOpenRequest r;
    r.name = path;
    c.QDVICE.MONTRQ = 14;
    c.units.open(14, r);
    c.QMONTR.JMNTRQ(20) = 1;
    c.QMONTR.JMNTRQ(7) = 1;
    rate();
    c.units.close(14);
    const std::string text = file_bytes(path);
    EXPECT_NE(text.find("\nS/R UAFANS INPUT TRACE\n     JOPTNQ     MONTRQ  JMNTRQ(7)     DDBNLQ"), std::string::npos);
    EXPECT_NE(text.find("\n 3.0000D+00 9.5000D+01 7.0000D+01 2.6315D+02-1.5000D+02          1\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\nS/R UAFANS MONITOR OUTPUT\n"), std::string::npos);
    EXPECT_NE(text.find("\n     IERFTL\n          2\n"), std::string::npos);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
