// The x-side installation set-up: the fan checked or sized against the bay and the plenum, the
// fan area ratio, the default clearance and plenum depth, the sides of a fan and the inlet-state
// components of forced and induced draught. Expected values are worked by hand from the
// installation's own forms (pi 3.14159), each shown beside its check.
#include "core/model/xside/xside_installation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/geometry/tube_pitch.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/message_blocks.h"
#include "core/run/unit_words_blocks.h"
#include "core_test.h"
#include "data/message_ranges.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double RHO = 1.2;     // inlet density, kg/m3
constexpr double FLOW = 100.0;  // x-side flow per fan, kg/s

class XsideInstallation : public CoreTest {
protected:
    // A horizontal forced-draught unit of one bay: one bundle 12 m by 3.8 m, two fans, a side
    // frame allowance of 0.2 m (bay 4 m), a given fan of 3 m; no louvres.
    void SetUp() override {
        QGUNIT& u = c.QGUNIT;
        u.JTPFAQ = FORCED_DRAUGHT;
        u.JSHFAQ = FRAME_FLAT;
        u.ANARFQ = 0.0;
        u.NBYUNQ = 1;
        u.NBNBYQ = 1;
        u.NFABYQ = 2;
        u.GUNTXQ(qgunit_word::DDSFRQ) = 0.2;
        c.QGBUND.DDBNLQ = 12.0;
        c.QGBUND.DDBNWQ = 3.8;
        QFANHW& f = c.QFANHW;
        f.JFGIVQ = 1;
        f.DIFAEQ = 3.0;
        f.DHUNCQ = 10.0;
        f.DHPNAQ = 1.0;
        f.JTPFIQ = 1;
        c.QCNTRL.JUNOPQ = 1;
        c.QCNTRL.JPHARQ = 1;
        c.UPUNIT.GFARUU = 200.0;
        c.UPUNIT.UNIT_FLOW_UNSHARED = 200.0;
    }
    int64_t run() { return XSIDE_INSTALLATION_SETUP(c, RHO, FLOW, PDARX, 2); }
    // The fan velocity head of the fan as it stands after the call.
    double hf() const {
        const double G = FLOW / c.QFANHW.ACFAFQ;
        return G * G / (2.0 * RHO);
    }
    int64_t counted(int64_t n) const { return c.OCCURRENCE_COUNTS.count(message_ordinal(n)); }
    double real_slot(int64_t n, int64_t s) const { return c.MESSAGE_TABLES.real_parameters(message_slot(n, s)); }
    FArray<double, 13> PDARX{};
};

// The forced-draught components of the inlet state, each against its coefficient in fan
// velocity heads: guard 0.3, supports 0.2, fan inlet type 3 0.25; the plenum of a fan area ratio
// 0.5 recovers 0.4 heads (the limit), of 0.9 recovers 2 x 0.9 x 0.1 = 0.18 heads.
TEST_F(XsideInstallation, ForcedDraughtComponentsInFanVelocityHeads) {
    QFANHW& f = c.QFANHW;
    f.PKFAGQ = 0.3;
    f.PKFASQ = 0.2;
    f.JTPFIQ = 3;
    // A fan of 2 m over a face 6 m long, its width chosen for the area ratio.
    struct Case {
        double ratio, plenum_heads;
    };
    for (const Case k : {Case{0.5, -0.4}, Case{0.9, -0.18}}) {
        SCOPED_TRACE(k.ratio);
        f.DIFAEQ = 2.0;
        c.QGBUND.DDBNWQ = 0.7853975 * 4.0 / (6.0 * k.ratio);  // Af = 6 m x width
        c.QGUNIT.GUNTXQ(qgunit_word::DDSFRQ) = 10.0;  // a bay wide enough
        EXPECT_EQ(run(), 2);
        EXPECT_NEAR(f.ACRTPQ, k.ratio, 1e-12);
        const double h = hf();
        EXPECT_NEAR(h, std::pow(FLOW / 3.14159, 2) / 2.4, 1e-9);
        EXPECT_NEAR(PDARX(1), 0.0, 1e-12) << "a clearance of 5 diameters";
        EXPECT_NEAR(PDARX(2), 0.3 * h, 1e-9);
        EXPECT_NEAR(PDARX(3), 0.25 * h, 1e-9);
        EXPECT_NEAR(PDARX(4), 0.2 * h, 1e-9);
        EXPECT_NEAR(PDARX(6), k.plenum_heads * h, 1e-9);
        const auto& V = c.WPDARX.VUARXW;
        EXPECT_EQ(V(1), 0.0);
        EXPECT_NEAR(V(2), FLOW / 3.14159 / RHO, 1e-12);
        EXPECT_EQ(V(5), V(2));
        EXPECT_NEAR(V(7), k.ratio * V(2), 1e-12);
    }
}

// One bay with one fan draws from 4 sides (s = 2): a clearance of 0.5 D gives Kg = 2 x 2.55 x
// (1.44/4 - 0.25) = 0.561 without a warning, 0.25 D gives 2 x 2.55 x (0.36 - 0.0625) = 1.51725 and
// 4501, 1.2 D / 2 or more gives 0. Induced draught: 0.583 Lf / s is the limit, Kg = s x 15.9 x
// (0.34/n - (clearance/Lf)^2) in face velocity heads.
TEST_F(XsideInstallation, GroundClearanceCoefficient) {
    c.QGUNIT.NFABYQ = 1;
    QFANHW& f = c.QFANHW;
    struct Case {
        double clearance_in_diameters, Kg;
        int64_t warnings;
    };
    for (const Case k : {Case{0.5, 0.561, 0}, Case{0.25, 1.51725, 1}, Case{0.6, 0.0, 0}, Case{0.9, 0.0, 0}}) {
        SCOPED_TRACE(k.clearance_in_diameters);
        f.DIFAEQ = 3.0;
        f.DHUNCQ = k.clearance_in_diameters * 3.0;
        const int64_t before = counted(4501);
        EXPECT_EQ(run(), 2);
        EXPECT_NEAR(PDARX(1), k.Kg * hf(), 1e-9 * hf());
        EXPECT_EQ(counted(4501) - before, k.warnings);
        if (k.warnings) {
            EXPECT_DOUBLE_EQ(real_slot(4501, 1), 0.75);
            EXPECT_NEAR(real_slot(4501, 2), 1.51725 * hf(), 1e-9 * hf());
        }
    }

    // Induced draught, Lf = 12 m, one fan of 3 m over 12 m x 3.8 m: ratio 7.0685775 / 45.6.
    c.QGUNIT.JTPFAQ = INDUCED_DRAUGHT;
    f.DHUNCQ = 1.2;  // below 0.583 x 12 / 4 = 1.749: 4501
    PDARX.fill(0.0);
    EXPECT_EQ(run(), 2);
    const double ratio = 0.7853975 * 9.0 / 45.6;
    EXPECT_NEAR(f.ACRTPQ, ratio, 1e-12);
    const double Kg = 2.0 * 15.9 * (0.34 / 4.0 - 0.01);
    EXPECT_NEAR(PDARX(1), Kg * ratio * ratio * hf(), 1e-9);
    EXPECT_EQ(counted(4501), 2);
    EXPECT_EQ(PDARX(2), 0.0) << "the fan-side components of induced draught come after a sweep";
    EXPECT_NEAR(c.WPDARX.VUARXW(10), ratio * FLOW / f.ACFAFQ / RHO, 1e-12);
    f.DHUNCQ = 0.6 * 12.0 / 2.0;
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(PDARX(1), 0.0);
}

// Louvres of induced draught: type 1 at 30 degrees 0.25 + 900/60 - 3.3 - 10 = 1.95, type 4 at 45
// degrees 0.05 + 20 - 4.95 - 10 = 5.1, type 5 the given coefficient, none 0.
TEST_F(XsideInstallation, LouvreCoefficients) {
    c.QGUNIT.JTPFAQ = INDUCED_DRAUGHT;
    QFANHW& f = c.QFANHW;
    struct Case {
        int64_t type;
        double angle, K;
    };
    f.PKLVIQ = 7.5;
    for (const Case k : {Case{1, 30.0, 1.95}, Case{4, 45.0, 5.1}, Case{5, 89.9, 7.5}, Case{0, 30.0, 0.0}}) {
        SCOPED_TRACE(k.type);
        f.JTPLVQ = k.type;
        f.ANLVOQ = k.angle;
        EXPECT_NEAR(louvre_loss_coefficient(c), k.K, 1e-12);
        EXPECT_EQ(run(), 2);
        EXPECT_NEAR(PDARX(10), k.K * f.ACRTPQ * f.ACRTPQ * hf(), 1e-9);
    }
    f.JTPLVQ = 2;
    f.ANLVOQ = 90.0;
    EXPECT_THROW(louvre_loss_coefficient(c), CoreError) << "the input checks keep the angle below 90 degrees";
}

// No diameter given, 12 m by 3.8 m, two fans: bay 4 m, D = 2 sqrt(12 x 0.4 x 3.8 / 2 / 3.14159) = 3.4076 m,
// which fits the bay and the plenum length of 6 m: 4519 with 0, 4 m and 3.4076 m. One fan: 4.8191 m, above
// the bay, becomes 3.6 m (4520). Plenum length 3 m (6 m, two fans) below a given 3.5 m: 2.97 m (4521).
TEST_F(XsideInstallation, GivenFanCheckedAgainstBayAndPlenum) {
    QFANHW& f = c.QFANHW;
    f.DIFAEQ = MISSING_VALUE;
    EXPECT_EQ(run(), 2);
    EXPECT_NEAR(c.UNIT_RESULT_WORDS.SEARCH_BAY_WIDTH, 4.0, 1e-12);
    EXPECT_NEAR(f.DIFAEQ, 3.4076, 5e-5);
    EXPECT_EQ(counted(4519), 1);
    EXPECT_NEAR(real_slot(4519, 1), 0.0, 1e-12);
    EXPECT_NEAR(real_slot(4519, 2), 4.0, 1e-12);
    EXPECT_NEAR(real_slot(4519, 3), 3.4076, 5e-5);
    EXPECT_EQ(c.MESSAGE_TABLES.unit_kinds(message_slot(4519, 3)), 1);
    EXPECT_EQ(c.MESSAGE_TABLES.action_words(message_slot(4519, 3)), 6);
    EXPECT_EQ(counted(4520) + counted(4521), 0);
    EXPECT_NEAR(f.ACFAFQ, 0.7853975 * f.DIFAEQ * f.DIFAEQ, 1e-12);
    EXPECT_NEAR(f.ACRTPQ, f.ACFAFQ / (6.0 * 3.8), 1e-12);

    c.QGUNIT.NFABYQ = 1;
    f.DIFAEQ = 4.5;  // not below the bay width either
    EXPECT_EQ(run(), 2);
    EXPECT_NEAR(f.DIFAEQ, 3.6, 1e-12);
    EXPECT_EQ(counted(4520), 1);
    EXPECT_NEAR(real_slot(4520, 1), 2.0 * std::sqrt(12.0 * 0.4 * 3.8 / 3.14159), 1e-12);
    EXPECT_NEAR(real_slot(4520, 3), 3.6, 1e-12);

    c.QGUNIT.NFABYQ = 2;
    c.QGBUND.DDBNLQ = 6.0;
    f.DIFAEQ = 3.5;
    EXPECT_EQ(run(), 2);
    EXPECT_NEAR(f.DIFAEQ, 2.97, 1e-12);
    EXPECT_EQ(counted(4521), 1);
    EXPECT_EQ(c.MESSAGE_TABLES.integer_parameters(message_slot(4521, 1)), 2);
    EXPECT_NEAR(real_slot(4521, 2), 3.0, 1e-12);
    EXPECT_EQ(counted(4519), 1);
}

// The face length per fan: horizontal, 89 and 90 degrees the bundle length per fan; 60 degrees
// cos 60 of it; 120 degrees likewise; an A-frame at 60 degrees twice the cosine (the length per
// fan again) over half the bundle width. Seen through the fan area ratio of a 1.8 m fan.
TEST_F(XsideInstallation, FaceLengthPerFanByInclinationAndFrame) {
    QFANHW& f = c.QFANHW;
    const double fan = 0.7853975 * 1.8 * 1.8;
    struct Case {
        double angle;
        int64_t shape;
        double Lf, Wf;
    };
    const double c60 = std::cos(3.14159 / 3.0);
    for (const Case k : {Case{0.0, 2, 6.0, 3.8}, Case{89.0, 2, 6.0, 3.8}, Case{90.0, 2, 6.0, 3.8},
                         Case{60.0, 2, 6.0 * c60, 3.8}, Case{120.0, 2, 6.0 * c60, 3.8},
                         Case{60.0, 3, 12.0 * c60, 1.9}, Case{60.0, 4, 12.0 * c60, 1.9}}) {
        SCOPED_TRACE(k.angle);
        c.QGUNIT.ANARFQ = k.angle;
        c.QGUNIT.JSHFAQ = k.shape;
        f.DIFAEQ = 1.8;
        EXPECT_EQ(run(), 2);
        EXPECT_NEAR(f.ACRTPQ, fan / (k.Lf * k.Wf), 1e-12);
        EXPECT_NEAR(c.UNIT_RESULT_WORDS.SEARCH_BAY_WIDTH, k.shape > 2 ? 2.0 : 4.0, 1e-12);
    }
    c.QGUNIT.ANARFQ = 90.0;
    EXPECT_THROW(run(), CoreError) << "a frame angle of 90 degrees is the input checks' to refuse";
}

// Defaults: clearance 1.5 D and plenum 0.4 D when not given; in the design searches always.
// Sides: a given number that differs from the table's is taken, with 4526. No fans: nothing.
TEST_F(XsideInstallation, DefaultsSidesAndNoFans) {
    QFANHW& f = c.QFANHW;
    f.DHUNCQ = MISSING_VALUE;
    f.DHPNAQ = 0.0;
    EXPECT_EQ(run(), 2);
    EXPECT_NEAR(f.DHUNCQ, 4.5, 1e-12);
    EXPECT_NEAR(f.DHPNAQ, 1.2, 1e-12);
    f.DHUNCQ = 2.0;
    f.DHPNAQ = 2.0;
    c.QCNTRL.JOPTNQ = 12;
    EXPECT_EQ(run(), 2);
    EXPECT_NEAR(f.DHUNCQ, 4.5, 1e-12);
    EXPECT_NEAR(f.DHPNAQ, 1.2, 1e-12);
    c.QCNTRL.JOPTNQ = 0;

    // One bay, two fans: 3 sides. A given 2.5 replaces it: 1.2 D / sqrt(2.5) = 2.2768 m is above a
    // clearance of 1.5 m, so Kg = sqrt(2.5) x 2.55 x (1.44/2.5 - 0.25).
    f.DHUNCQ = 1.5;
    f.FAN_SIDES_GIVEN = 2.5;
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(counted(4526), 1);
    EXPECT_NEAR(real_slot(4526, 1), 2.5, 1e-12);
    EXPECT_NEAR(real_slot(4526, 2), 3.0, 1e-12);
    EXPECT_NEAR(PDARX(1), std::sqrt(2.5) * 2.55 * (0.576 - 0.25) * hf(), 1e-9);
    f.FAN_SIDES_GIVEN = 3.0;
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(counted(4526), 1) << "the table's own number";

    c.QGUNIT.JTPFAQ = NO_FANS_DRAUGHT;
    f.ACFAFQ = f.ACRTPQ = 7.0;
    c.UNIT_RESULT_WORDS.SEARCH_BAY_WIDTH = 7.0;
    PDARX.fill(7.0);
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(f.ACFAFQ, 7.0);
    EXPECT_EQ(f.ACRTPQ, 7.0);
    EXPECT_EQ(c.UNIT_RESULT_WORDS.SEARCH_BAY_WIDTH, 7.0);
    for (int64_t i = 1; i <= 13; ++i) EXPECT_EQ(PDARX(i), 7.0);
}

// Fans to be selected: the bay of the selection's own test (240 in tubes, 39 tubes at 2.5 in, 1 in
// tubes, 1.5 in side allowance: 100 in) takes two 96 in fans; JFSELW 2.0 and both densities kept.
// A bay narrower than the smallest fan fails: 4531, the fans count as given from then on and the
// diameter goes through the checks.
TEST_F(XsideInstallation, FanSelectionSizesOrFallsBackToTheChecks) {
    constexpr double IN = 1.0 / 39.37007874015748;
    c.QGTUBE.ZDTUTQ = 240.0 * IN;
    c.QGTUBE.DITUEQ(1) = 1.0 * IN;
    c.QGTUBE.YDTUPQ = 2.5 * IN;
    c.QGBUND.NTURMQ = 39;
    c.UNIT_RESULT_WORDS.DDSIDQ = 1.5 * IN;
    c.QGBUND.DDBNLQ = 240.0 * IN;
    c.QGBUND.DDBNWQ = 100.0 * IN;
    c.UAROUT.GHAROU = 0.0;
    c.UAROUT.PSAROU = 1.0e5;
    c.UAROUT.TTAROU = 330.0;
    QFANHW& f = c.QFANHW;
    f.JFGIVQ = 2;
    f.DIFAEQ = MISSING_VALUE;
    c.QGUNIT.NFABYQ = 3;
    EXPECT_EQ(run(), 2);
    EXPECT_NEAR(f.DIFAEQ, 96.0 * IN, 1e-12);
    EXPECT_EQ(c.QGUNIT.NFABYQ, 2);
    EXPECT_EQ(c.WNOISE.JFSELW, 2.0);
    EXPECT_EQ(c.UDESGN.GDXDIU, RHO);
    EXPECT_NEAR(c.UDESGN.GDXDOU, 1.0e5 / (287.05 * 330.0), 2e-3) << "dry air near the ideal gas";
    // The face stood with three fans when the selection ran: 80 in x 100 in.
    EXPECT_NEAR(f.ACRTPQ, 0.7853975 * 96.0 * 96.0 / (80.0 * 100.0), 1e-9);
    EXPECT_EQ(counted(4519) + counted(4531), 0);

    c.QGTUBE.ZDTUTQ = 20.0 * IN;
    f.DIFAEQ = MISSING_VALUE;
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(counted(4531), 1);
    EXPECT_EQ(f.JFGIVQ, 1);
    EXPECT_EQ(c.WNOISE.JFSELW, 1.0);
    EXPECT_EQ(counted(4519), 1);

    // In the design searches the densities are kept but the search sizes the fan itself.
    f.JFGIVQ = 2;
    f.DIFAEQ = 2.0;
    c.QCNTRL.JOPTNQ = 13;
    c.UDESGN.GDXDIU = 0.0;
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(c.UDESGN.GDXDIU, RHO);
    EXPECT_EQ(f.DIFAEQ, 2.0);
    EXPECT_EQ(c.WNOISE.JFSELW, 1.0);
}

// The bay a rating installs and a design proposal reports, by hand: 16 tubes at 63.5 mm,
// staggered with shifted rows (type 2) 16.5 pitches = 1.04775 m, in-line (type 1) 1.016 m; two
// bundles with 0.15 m of side frames each; half of them on each side of an A-frame; a shared bay
// its given width.
TEST_F(XsideInstallation, InstalledBayWidthByHand) {
    c.QGUNIT.GUNTXQ(qgunit_word::DDSFRQ) = 0.15;
    struct Case {
        int64_t bundle_type, bundles, shape;
        bool shared;
        double width;
    };
    for (const Case k : {Case{2, 1, FRAME_FLAT, false, 1.19775}, Case{1, 1, FRAME_FLAT, false, 1.166},
                         Case{2, 2, FRAME_FLAT, false, 2.3955}, Case{2, 2, FRAME_FLAT + 1, false, 1.19775},
                         Case{2, 2, FRAME_FLAT, true, 5.5}}) {
        c.QGUNIT.JSHFAQ = k.shape;
        c.QFANHW.SHARED_BAY_SWITCH = k.shared ? 1 : 0;
        c.QFANHW.SHARED_BAY_WIDTH = 5.5;
        const double bundle = bundle_width(16, 0.0635, k.bundle_type);
        EXPECT_NEAR(installed_bay_width(c, bundle, k.bundles), k.width, 1e-12) << k.bundle_type << " " << k.bundles;
    }
}

// A bay shared by several services: the bay and face width are the given bay width and the fan
// mass flux is scaled by the whole flow over this service's flow.
TEST_F(XsideInstallation, SharedBay) {
    QFANHW& f = c.QFANHW;
    f.SHARED_BAY_SWITCH = 1;
    f.SHARED_BAY_WIDTH = 5.0;
    c.UPUNIT.GFARUU = 100.0;  // half of the bay's 200 kg/s
    f.DIFAEQ = 3.0;
    f.PKFAGQ = 1.0;
    EXPECT_EQ(run(), 2);
    EXPECT_EQ(c.UNIT_RESULT_WORDS.SEARCH_BAY_WIDTH, 5.0);
    EXPECT_NEAR(f.ACRTPQ, 0.7853975 * 9.0 / (6.0 * 5.0), 1e-12);
    const double G = 2.0 * FLOW / f.ACFAFQ;
    EXPECT_NEAR(PDARX(2), G * G / (2.0 * RHO), 1e-9);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
