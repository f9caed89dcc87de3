// The checked input copied and derived into the calculation blocks. Each test sets only the
// checked values the rule reads, on a checked input as the input check's reset leaves it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/deck/deck_blocks.h"
#include "core/input/input_preparation.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/message_blocks.h"
#include "core/run/unit_words_blocks.h"
#include "core/run/user_curve_blocks.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double M = MISSING_VALUE;

class InputPreparation : public CoreTest {
protected:
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    void prepare() { PREPARE_CALC_INPUT(c, c.deck_arrays.DTGM); }
};

bool given(double v) { return IS_GIVEN(v) == 1; }


// A design starts from the longest tube allowed; every other mode from the effective length.
TEST_F(InputPreparation, ProgramModeTenTakesTheMaximumTubeLengthAsEffective) {
    k.CHK_BUNDLE(2) = 6.0;
    k.CHK_SEARCH(1) = 12.0;
    for (int64_t mode : {9, 10, 11}) {
        SCOPED_TRACE(mode);
        k.CHK_OPTION_CODES(20) = mode;
        prepare();
        EXPECT_EQ(c.QCNTRL.JOPTNQ, mode);
        EXPECT_DOUBLE_EQ(c.QGTUBE.ZDTUEQ, mode == 10 ? 12.0 : 6.0);
    }
}

// In the design-search modes the search supplies the counts per candidate.
TEST_F(InputPreparation, DesignSearchModesLeaveTheCountsToTheSearch) {
    k.CHK_BUNDLE_CODES(9) = 160;  // tubes per bundle
    k.CHK_BUNDLE_CODES(3) = 4;    // rows deep
    k.CHK_BUNDLE_CODES(2) = 2;    // passes
    k.CHK_BUNDLE_CODES(5) = 40;   // tubes per row per pass
    k.CHK_BUNDLE(1) = 2.0;        // rows per pass
    k.CHK_UNIT_CODES(2) = 3;      // bays
    k.CHK_UNIT_CODES(3) = 2;      // bundles per bay
    k.CHK_UNIT_CODES(4) = 2;      // fans per bay
    k.CHK_BUNDLE_CODES(8) = 2;    // circuits
    k.CHK_STANDARD_CODES(12) = 2;  // minimum fans per bay
    k.CHK_STANDARD_CODES(8) = 2;   // maximum rows
    k.CHK_STANDARD_CODES(17) = 2;  // pass counts: one and the even
    k.CHK_LIMITS(1) = 30000.0;     // largest fan power, W
    k.CHK_SEARCH(3) = 0.5;         // tube length step, m
    struct Row {
        int64_t mode, min_rows, fan_configuration;
        double rows_word, fans_word, max_rows_word, step_word;
        const char* why;
    };
    const Row rows[] = {
        {11, 1, 1, 0.0, 0.0, 0.0, 100.0, "not a search: counts as checked, no step of the length"},
        {12, 1, 1, 2.0, 2.0, 2.0, 0.5, "a minimum of one row becomes two"},
        {13, 3, 1, 3.0, 2.0, 3.0, 0.5, "the series of searches; the most rows raised to the fewest"},
        {12, 1, 3, 2.0, 0.0, 2.0, 0.5, "no fans: no minimum of fans"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const auto fresh = std::make_unique<Core>();  // the counts of the row before are gone
        Core& d = *fresh;
        d.CHECKED_INPUT = k;
        d.CHECKED_INPUT.CHK_OPTION_CODES(20) = r.mode;
        d.CHECKED_INPUT.CHK_STANDARD_CODES(9) = r.min_rows;
        d.CHECKED_INPUT.CHK_UNIT_CODES(5) = r.fan_configuration;
        PREPARE_CALC_INPUT(d, d.deck_arrays.DTGM);
        const bool search = r.mode >= 12;
        EXPECT_EQ(d.QGBUND.NTUBNQ, search ? 0 : 160);
        EXPECT_EQ(d.QGBUND.NTURWQ, search ? 0 : 4);
        EXPECT_EQ(d.QGBUND.NTSPSQ, search ? 0 : 2);
        EXPECT_EQ(d.QGBUND.NTURPQ, search ? 0 : 2);
        EXPECT_EQ(d.QGBUND.NTUTRQ, search ? 0 : 40);
        EXPECT_EQ(d.QGUNIT.NBYUNQ, search ? 1 : 3);
        EXPECT_EQ(d.QGUNIT.NBNBYQ, search ? 1 : 2);
        EXPECT_EQ(d.QGUNIT.NFABYQ, search ? 1 : (r.fan_configuration == 3 ? 0 : 2));
        EXPECT_EQ(d.QGBUND.NRPBNQ, search ? 1 : 2);
        EXPECT_EQ(d.QDESGN.DESIGN_LIMITS(qdesgn_word::MIN_ROWS), r.rows_word);
        EXPECT_EQ(d.QDESGN.DESIGN_LIMITS(qdesgn_word::MIN_FANS_PER_BAY), r.fans_word);
        EXPECT_EQ(d.QDESGN.DESIGN_LIMITS(qdesgn_word::MAX_ROWS), r.max_rows_word);
        EXPECT_EQ(d.QDESGN.DESIGN_LIMITS(qdesgn_word::TUBE_LENGTH_STEP), r.step_word);
        EXPECT_EQ(d.QDESGN.DESIGN_LIMITS(qdesgn_word::PASS_COUNT_RULE), search ? 2.0 : 0.0);
        EXPECT_EQ(d.QDESGN.DESIGN_LIMITS(qdesgn_word::MAX_FAN_POWER), search ? 30000.0 : 0.0);
    }
}

// NFACHQ is the highest point whose flow is given, not the number of points given.
TEST_F(InputPreparation, FanCurveEndsAtTheLastPointWithAFlow) {
    for (int64_t p : {1, 2, 5}) {
        k.CHK_FAN_CURVE(1, p) = 10.0 * p;   // m3/s
        k.CHK_FAN_CURVE(2, p) = 200.0 - p;  // Pa
        k.CHK_FAN_CURVE(3, p) = 70.0;       // %
    }
    prepare();
    EXPECT_EQ(c.QFANCH.NFACHQ, 5);
    EXPECT_DOUBLE_EQ(c.QFANCH.DTFACQ(5, 1), 50.0);
    EXPECT_DOUBLE_EQ(c.QFANCH.DTFACQ(5, 2), 195.0);
    EXPECT_DOUBLE_EQ(c.QFANCH.DTFACQ(2, 3), 70.0);
    EXPECT_EQ(c.QFANCH.DTFACQ(3, 1), M);
}

// Entries written as row x 100 + tube become row x 1000 + tube, unless a row part is beyond the
// rows of the bundle (15 > 14): then the layout is taken as written.
TEST_F(InputPreparation, PassLayoutIsReencodedOnlyWhenNoRowPartExceedsTheRows) {
    for (int64_t rows : {20, 14}) {
        SCOPED_TRACE(rows);
        k.CHK_BUNDLE_CODES(3) = rows;
        k.CHK_PASS_LAYOUT(1, 1) = 1203;
        k.CHK_PASS_LAYOUT(2, 1) = 1;
        k.CHK_PASS_LAYOUT(1, 2) = 1504;
        k.CHK_PASS_LAYOUT(2, 2) = 2;
        prepare();
        const bool recoded = rows == 20;
        EXPECT_EQ(k.CHK_PASS_LAYOUT(1, 1), recoded ? 12003 : 1203);
        EXPECT_EQ(k.CHK_PASS_LAYOUT(1, 2), recoded ? 15004 : 1504);
        EXPECT_EQ(c.QGBUND.NTUPIQ(1), recoded ? 12003 : 1203);
        EXPECT_EQ(c.QGBUND.NTUPIQ(2), 1);  // pass numbers are below 100 and stay
        EXPECT_EQ(c.QGBUND.NTUPIQ(3), recoded ? 15004 : 1504);
        EXPECT_EQ(c.QGBUND.NTUPIQ(4), 2);
    }
}

// The data-format code's digits choose, per tube type, the curve-form coefficients or which
// member pairs take the two-point parameters.
TEST_F(InputPreparation, XSideDataFormatCodeSplitsIntoItsDigits) {
    k.CHK_TUBE_CODES(1) = 4;
    k.CHK_USER_CORRELATIONS(1, 1) = 3332.0;
    k.CHK_USER_CORRELATIONS(1, 2) = 1111.0;
    k.CHK_USER_CORRELATIONS(1, 3) = 5.0;
    for (int64_t t = 1; t <= 4; ++t)
        for (int64_t e = 2; e <= 11; ++e) k.CHK_USER_CORRELATIONS(e, t) = 10.0 * t + e;
    k.CHK_USER_CORRELATIONS(12, 4) = 1.5;  // scaled standard correlation for type 4
    k.CHK_USER_CORRELATIONS(13, 4) = 0.8;
    prepare();
    const QPBUND& x = c.QPBUND;

    EXPECT_EQ(x.JHIXSQ(1), 3);
    EXPECT_EQ(x.JPIXSQ(1), 3);
    EXPECT_EQ(x.JFIXSQ(1), 3);
    EXPECT_EQ(x.JMIXSQ(1), 2);
    EXPECT_EQ(x.HPXSCQ(1), 18.0);  // items 256.1 to 256.4
    EXPECT_EQ(x.HPXSEQ(1), 19.0);
    EXPECT_EQ(x.PPXSCQ(1), 20.0);
    EXPECT_EQ(x.PPXSEQ(1), 21.0);
    EXPECT_EQ(x.FPXS1Q(1), 0.0);   // the two-point parameters are not taken
    EXPECT_EQ(x.GXAR1Q(1), 0.0);

    EXPECT_EQ(x.JHIXSQ(2), 1);
    EXPECT_EQ(x.JMIXSQ(2), 1);
    EXPECT_EQ(x.GXAR1Q(2), 22.0);  // 254.1 and 254.4
    EXPECT_EQ(x.GXAR2Q(2), 25.0);
    EXPECT_EQ(x.HTAR1Q(2), 23.0);  // 254.2 and 254.5
    EXPECT_EQ(x.HTAR2Q(2), 26.0);
    EXPECT_EQ(x.PDAR1Q(2), 24.0);  // 254.3 and 254.6
    EXPECT_EQ(x.PDAR2Q(2), 27.0);
    EXPECT_EQ(x.HPXSCQ(2), 0.0);

    EXPECT_EQ(x.JHIXSQ(3), 5);
    EXPECT_EQ(x.JHIXSQ(4), 5);  // from its scaling factor
    EXPECT_EQ(x.HTXSGQ(4), 1.5);
    EXPECT_EQ(x.PDXSGQ(4), 0.8);
    EXPECT_EQ(x.PDXSCQ, M);
}

TEST_F(InputPreparation, PresetXSideCoefficientMarksEveryTubeType) {
    k.CHK_XSIDE(7) = 45.0;  // W/m2 K
    prepare();
    EXPECT_EQ(c.QPBUND.HTARFQ(3), 45.0);
    for (int64_t t = 1; t <= 4; ++t) EXPECT_EQ(c.QPBUND.JHIXSQ(t), 4);
}

// A liquid stays liquid and a vapour stays vapour, whatever qualities were given; a two-phase
// stream keeps them.
TEST_F(InputPreparation, PhaseRuleSetsTheTubeSideQualities) {
    struct Row {
        int64_t application, rule;
        double x_in, x_out;
    };
    for (const Row& r : {Row{1, 1, 0.0, 0.0}, Row{2, 3, 1.0, 1.0}, Row{3, 2, 0.2, 0.8}, Row{0, 2, 0.2, 0.8}}) {
        SCOPED_TRACE(r.application);
        k.CHK_OPTION_CODES(3) = r.application;
        k.CHK_STREAM_ENDS(4, 1, 1) = 0.2;
        k.CHK_STREAM_ENDS(4, 2, 1) = 0.8;
        prepare();
        EXPECT_EQ(c.QCNTRL.JPHTSQ, r.rule);
        EXPECT_EQ(c.QTHEAT.TUBE_SIDE_APPLICATION, r.application);
        EXPECT_EQ(c.UTSINL.XGTSIU, r.x_in);
        EXPECT_EQ(c.UTSOUT.XGTSOU, r.x_out);
        EXPECT_EQ(c.UTSOUT.XGTSRU, r.x_out);
    }
}

TEST_F(InputPreparation, TubeInclinationCodeFromFlowDirectionAndOutsideAngle) {
    struct Row {
        int64_t direction;
        double angle;
        int64_t code;
    };
    const Row rows[] = {{0, 45.0, 1},  {90, 0.0, 2},   {90, 45.0, 3},   {90, 90.0, 2}, {90, 120.0, 3},
                        {90, 5.0, 2},  {90, 85.0, 2},  {90, 175.0, 2},  {-90, 0.0, -2}, {-90, 45.0, -3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.direction << " deg, outside flow at " << r.angle);
        k.CHK_UNIT_CODES(8) = r.direction;
        k.CHK_HEADERS(4) = r.angle;
        prepare();
        EXPECT_EQ(c.QTHEAT.JFDTSQ, r.code);
        EXPECT_EQ(c.QGUNIT.ANBNRQ, static_cast<double>(r.direction));
    }
}

TEST_F(InputPreparation, HeatBalanceOrderFrameAndFanCodes) {
    struct Row {
        int64_t tube_fixed, x_fixed, order, frame, fan_configuration, frame_code;
    };
    const Row rows[] = {{0, 1, 1, 0, 1, 2}, {1, 0, 2, 1, 1, 3}, {1, 1, 0, 1, 2, 4}, {0, 0, 0, 0, 2, 2}};
    for (const Row& r : rows) {
        k.CHK_STREAM_CODES(7, 1) = r.tube_fixed;
        k.CHK_STREAM_CODES(7, 2) = r.x_fixed;
        k.CHK_UNIT_CODES(6) = r.frame;
        k.CHK_UNIT_CODES(5) = r.fan_configuration;
        k.CHK_STREAM_CODES(5, 1) = 1;  // the tube side is the hot stream
        prepare();
        EXPECT_EQ(c.QCNTRL.BALANCE_START, r.order);
        EXPECT_EQ(c.QGUNIT.JSHFAQ, r.frame_code);
        EXPECT_EQ(c.QCNTRL.JSTHTQ, 2);
        EXPECT_EQ(c.QTHEAT.TUBE_SIDE_HOT_CODE, 1);
    }
}

// ln 1000 = 6.907755279, ln 0.01 = -4.605170186, ln 0.004 = -5.521460918.
TEST_F(InputPreparation, TabulatedEnhancementBecomesUserCurveOne) {
    k.CHK_OPTION_CODES(11) = 4;
    for (int64_t p = 1; p <= 16; ++p) {
        k.CHK_ENHANCEMENT_CURVE(1, p) = 1000.0 * p;
        k.CHK_ENHANCEMENT_CURVE(2, p) = 0.01;
        k.CHK_ENHANCEMENT_CURVE(3, p) = 0.004;
    }
    prepare();
    const USER_CURVE_SELECT& u = c.USER_CURVE_SELECT;
    EXPECT_EQ(u.NUCTSQ, 1);
    EXPECT_EQ(u.UCKNDQ(1), 1);
    EXPECT_EQ(u.UCKN2Q(1), 2);
    EXPECT_EQ(u.UCFRSQ(1), 1);
    EXPECT_EQ(u.UCLASQ(1), 16);
    EXPECT_NEAR(u.UCLREQ(1, 1), 6.907755279, 1e-9);
    EXPECT_NEAR(u.UCLREQ(16, 1), std::log(16000.0), 1e-12);
    EXPECT_NEAR(u.UCLFFQ(1, 1), -4.605170186, 1e-9);
    EXPECT_NEAR(u.UCLCJQ(1, 1), -5.521460918, 1e-9);
    EXPECT_EQ(u.UCLREQ(1, 2), M);
}

// The curve ends before the first point that has no usable values: a missing Reynolds number,
// and equally a missing or non-positive friction or Colburn factor, whose logarithm would put a
// NaN or an infinity into the curve.
TEST_F(InputPreparation, EnhancementCurveEndsBeforeAPointWithoutALogarithm) {
    struct Row {
        int64_t point;
        int64_t value;
        double bad;
        int64_t points;
    };
    const Row rows[] = {{1, 1, M, 0}, {3, 1, M, 2}, {3, 2, 0.0, 2}, {2, 3, -0.004, 1}, {4, 2, M, 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::Message() << "point " << r.point << " value " << r.value << " = " << r.bad);
        k.CHK_OPTION_CODES(11) = 4;
        for (int64_t p = 1; p <= 5; ++p) {
            k.CHK_ENHANCEMENT_CURVE(1, p) = 1000.0 * p;
            k.CHK_ENHANCEMENT_CURVE(2, p) = 0.01;
            k.CHK_ENHANCEMENT_CURVE(3, p) = 0.004;
        }
        k.CHK_ENHANCEMENT_CURVE(r.value, r.point) = r.bad;
        prepare();
        const USER_CURVE_SELECT& u = c.USER_CURVE_SELECT;
        EXPECT_EQ(u.NUCTSQ, 1);  // still selected, even with no point
        EXPECT_EQ(u.UCLASQ(1), r.points);
        for (int64_t p = 1; p <= 16; ++p) {
            EXPECT_TRUE(std::isfinite(u.UCLREQ(p, 1)));
            EXPECT_TRUE(std::isfinite(u.UCLFFQ(p, 1)));
            EXPECT_TRUE(std::isfinite(u.UCLCJQ(p, 1)));
            if (p > r.points) {
                EXPECT_EQ(u.UCLREQ(p, 1), M);
            }
        }
    }
    k.CHK_OPTION_CODES(11) = 2;
    prepare();
    EXPECT_EQ(c.USER_CURVE_SELECT.NUCTSQ, 0);
    EXPECT_EQ(c.USER_CURVE_SELECT.UCLASQ(1), 0);
    EXPECT_EQ(c.USER_CURVE_SELECT.UCLREQ(1, 1), M);
}

// Round tubes: the wall from the diameters, (25.4 - 21.18) / 2 = 2.11 mm. Other shapes take
// their axes, the inner ones one wall in from the outer, and no diameters.
TEST_F(InputPreparation, RoundTubeWallsAndNonRoundAxes) {
    k.CHK_TUBE_CODES(1) = 2;
    k.CHK_TUBE_CODES(2) = 1;  // round
    for (int64_t t = 1; t <= 2; ++t) {
        k.CHK_TUBE_TYPES(1, t) = 0.02118;
        k.CHK_TUBE_TYPES(2, t) = 0.0254;
        k.CHK_TUBE_TYPES(3, t) = 0.0015;  // a given wall, replaced
        k.CHK_TUBE_TYPES(4, t) = 0.036;   // major and minor axis outside
        k.CHK_TUBE_TYPES(5, t) = 0.014;
        k.CHK_TUBE_TYPES(13, t) = 0.057;  // fin tip
        k.CHK_TUBE_TYPE_CODES(5, t) = t;  // surface type
        k.CHK_TUBE_TYPES(28, t) = 1.0e-5 * t;  // roughness
    }
    prepare();
    EXPECT_NEAR(c.QGTUBE.DDTUWQ(1), 0.00211, 1e-12);
    EXPECT_NEAR(c.QGTUBE.DDTUWQ(2), 0.00211, 1e-12);
    EXPECT_EQ(c.QGTUBE.DMTUEQ(1), M);  // axes belong to other shapes
    EXPECT_EQ(c.QGTUBE.JFRTSQ(1), 0);
    EXPECT_EQ(c.QGTUBE.JFRTSQ(2), 1);
    EXPECT_EQ(c.QGTUBE.RGTUIQ(2), 2.0e-5);

    k.CHK_TUBE_CODES(2) = 3;  // flat-sided oval
    prepare();
    EXPECT_EQ(c.QGTUBE.JSHTUQ, 2);
    EXPECT_EQ(c.QGTUBE.DDTUWQ(1), 0.0015);
    EXPECT_EQ(c.QGTUBE.DMTUEQ(1), 0.036);
    EXPECT_EQ(c.QGTUBE.DNTUEQ(1), 0.014);
    EXPECT_NEAR(c.QGTUBE.DMTUIQ(1), 0.033, 1e-12);
    EXPECT_NEAR(c.QGTUBE.DNTUIQ(1), 0.011, 1e-12);
    EXPECT_EQ(c.QGTUBE.DITUEQ(1), 0.0);
    EXPECT_EQ(c.QGTUBE.DITUIQ(1), 0.0);
    EXPECT_EQ(c.QGTUBE.DIFNTQ(1), 0.0);
    EXPECT_EQ(c.QGTUBE.XDFNLQ(1), 0.057);
    EXPECT_EQ(c.QGTUBE.DITUEQ(3), M);  // beyond the tube types: copied, not derived
}

// Groups 4 to 7 are curves against velocity, temperature, quality and length; other groups
// write no curve.
TEST_F(InputPreparation, FoulingCurveTakesTheVariableItsGroupNames) {
    for (int64_t g = 3; g <= 8; ++g) {
        SCOPED_TRACE(g);
        const auto fresh = std::make_unique<Core>();
        Core& d = *fresh;
        CHECKED_INPUT& ki = d.CHECKED_INPUT;
        ki.CHK_FOULING_CODES(1) = g;
        for (int64_t p = 1; p <= 3; ++p)
            for (int64_t row = 1; row <= 5; ++row) ki.CHK_FOULING_CURVE(row, p) = 10.0 * row + p;
        PREPARE_CALC_INPUT(d, d.deck_arrays.DTGM);
        const bool curve = g > 3 && g < 8;
        EXPECT_EQ(d.QTFOUL.HRTFVQ(2), curve ? 12.0 : 0.0);
        EXPECT_EQ(d.QTFOUL.ZZTFPQ(2), curve ? 10.0 * (9 - g) + 2 : 0.0);
        EXPECT_EQ(d.QTFOUL.JTFSWQ, g);
    }
}

TEST_F(InputPreparation, XSideFoulingOptionClearsTheOtherForm) {
    for (int64_t option : {1, 2}) {
        k.CHK_FOULING_CODES(5) = option;
        k.CHK_FOULING(11) = 0.0002;  // resistance
        k.CHK_FOULING(12) = 1.5;     // layer conductivity
        k.CHK_FOULING(13) = 0.0003;  // layer 1 and its last row
        k.CHK_FOULING(14) = 2.0;
        k.CHK_FOULING(15) = 0.0001;  // layer 2 and its first row
        k.CHK_FOULING(16) = 3.0;
        prepare();
        const QXFOUL& x = c.QXFOUL;
        EXPECT_EQ(x.JAFOPQ, option);
        EXPECT_EQ(x.HRAFCQ, option == 1 ? 0.0002 : 0.0);
        EXPECT_EQ(x.DDAF1Q, option == 1 ? 0.0 : 0.0003);
        EXPECT_EQ(x.NAFR1Q, option == 1 ? 0 : 2);
        EXPECT_EQ(x.NAFR2Q, option == 1 ? 0 : 3);
        EXPECT_EQ(x.CNAFMQ, option == 1 ? 0.0 : 1.5);
    }
}

// A bay that several services share gives this service its fraction of the air.
TEST_F(InputPreparation, SeveralServicesShareTheAirFlow) {
    k.CHK_XSIDE(1) = 50.0;       // kg/s
    k.CHK_ITERATION(3) = 0.4;    // flow fraction of air
    for (int64_t services : {0, 1}) {
        k.CHK_UNIT_CODES(12) = services;
        prepare();
        EXPECT_DOUBLE_EQ(c.UPUNIT.GFARUU, services == 1 ? 20.0 : 50.0);
        EXPECT_DOUBLE_EQ(c.UPUNIT.UNIT_FLOW_UNSHARED, 50.0);
        EXPECT_EQ(c.QFANHW.SHARED_BAY_SWITCH, services);
    }
}

// The fan codes of the selection and the report, and the selection's words beside the blocks:
// the least fans per bay in every mode (none without fans), the code stamp as margin option
// and the spacing between bundles as side allowance.
TEST_F(InputPreparation, FanSelectionWordsAndCodes) {
    k.CHK_FAN_CODES(1) = 3;        // fan pitch control, the class code
    k.CHK_FAN_CODES(2) = 2;        // fan drive type, the tip-speed code
    k.CHK_FAN_CODES(9) = 1;        // louvre control
    k.CHK_FAN_CODES(6) = 2;        // fans to be selected
    k.CHK_STANDARD_CODES(12) = 4;  // least fans per bay
    k.CHK_STANDARD_CODES(15) = 2;  // code stamp
    k.CHK_SEARCH(8) = 0.02;
    for (int64_t fans : {1, 3}) {
        k.CHK_UNIT_CODES(5) = fans;
        prepare();
        EXPECT_EQ(c.QFANHW.JFCLSQ, 3);
        EXPECT_EQ(c.QFANHW.JTIPSQ, 2);
        EXPECT_EQ(c.QFANHW.LOUVRE_CONTROL, 1);
        EXPECT_EQ(c.QFANHW.JFGIVQ, 2);
        EXPECT_EQ(c.UNIT_RESULT_WORDS.NFAMNQ, fans == 3 ? 0 : 4);
        EXPECT_EQ(c.UNIT_RESULT_WORDS.JFMRGQ, 2);
        EXPECT_EQ(c.UNIT_RESULT_WORDS.DDSIDQ, 0.02);
    }
}

// The given x-side outlet temperature waits beside the check list for the final results.
TEST_F(InputPreparation, GivenOutletTemperatureIsKeptInEntryZero) {
    c.CHECK_MESSAGE_LIST.values(1, 0) = 999.0;
    prepare();
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.values(1, 0), M);
    k.CHK_STREAM_ENDS(2, 2, 2) = 318.15;
    prepare();
    EXPECT_EQ(c.UAROUT.TTAROU, 318.15);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.values(1, 0), 318.15);
}

TEST_F(InputPreparation, DistributionPairsWithMissingValuesAsZero) {
    k.CHK_OPTION_CODES(16) = 2;
    k.CHK_OPTION_CODES(17) = 1;
    k.CHK_DISTRIBUTION(1, 1) = 11.0;
    k.CHK_DISTRIBUTION(2, 1) = 60.0;
    k.CHK_DISTRIBUTION(3, 1) = 11.0;
    k.CHK_DISTRIBUTION(4, 1) = 305.0;
    k.CHK_DISTRIBUTION(1, 2) = 21.0;  // element 21: its values missing
    k.CHK_DISTRIBUTION(3, 2) = 21.0;
    prepare();
    const QAIRDV& a = c.QAIRDV;
    EXPECT_EQ(a.NBNDIQ, 2);
    EXPECT_EQ(a.NBNDJQ, 1);
    EXPECT_EQ(a.GXARDQ(1), 11.0);
    EXPECT_EQ(a.GXARDQ(2), 60.0);
    EXPECT_EQ(a.TTARDQ(2), 305.0);
    EXPECT_EQ(a.GXARDQ(3), 21.0);
    EXPECT_EQ(a.GXARDQ(4), 0.0);
    EXPECT_EQ(a.TTARDQ(4), 0.0);
    EXPECT_EQ(a.GXARDQ(5), M);  // beyond the two elements, as the result reset leaves it
}

TEST_F(InputPreparation, FixedSettingsOfEveryRun) {
    c.QMONTR.JMNTRQ(3) = 1;
    c.deck_arrays.DTGM(2, 34) = 6.0;
    prepare();
    for (int64_t i = 1; i <= 24; ++i) EXPECT_EQ(c.QMONTR.JMNTRQ(i), 2);
    const int64_t print_switches[] = {1, 1, 1, 1, 2, 2};
    for (int64_t i = 1; i <= 6; ++i) EXPECT_EQ(c.QCNTRL.JPRTRQ(i), print_switches[i - 1]);
    for (int64_t p = 1; p <= 50; ++p) EXPECT_EQ(c.QGUNIT.JTPPCQ(p), 2);
    EXPECT_EQ(c.QCNTRL.JFACEQ, 1);
    EXPECT_EQ(c.QCNTRL.JUNOPQ, 1);
    EXPECT_EQ(c.QCNTRL.JUNRSQ, 0);
    EXPECT_EQ(c.QCNTRL.JPROGQ, 2);
    EXPECT_EQ(c.QCNTRL.IITDMQ, 20);
    EXPECT_EQ(c.QCNTRL.IITOLQ, 100);
    EXPECT_EQ(c.QCNTRL.JREFXQ, 2);  // flooding table off
    EXPECT_EQ(c.QCNTRL.JCNVGQ, 1);
    EXPECT_EQ(c.QTFOUL.JTFSHQ, 2);
    EXPECT_EQ(c.deck_arrays.DTGM(2, 34), M);
}

// The approach limit the design checks settled reaches the approach check of the heat balance:
// left at 0 it let a design search size a unit for any terminal approach short of a cross.
TEST_F(InputPreparation, ApproachLimitReachesTheApproachCheck) {
    struct Row { double limit, expected; const char* why; };
    const Row rows[] = {
        {1.11, 1.11, "the checks' default"},
        {0.3, 0.3, "a limit the deck gives"},
        {M, 0.0, "a simulation has none: no marker in the comparison"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        k.CHK_LIMITS(9) = r.limit;
        prepare();
        EXPECT_DOUBLE_EQ(c.QDESGN.MIN_APPROACH_TEMPERATURE, r.expected);
    }
}

// The exit recovery coefficient is checked for induced draught only: a forced-draught unit without
// one recovers nothing, where the marker made its exit drop 1e-20 velocity heads.
TEST_F(InputPreparation, ExitRecoveryNotGivenRecoversNothing) {
    k.CHK_FAN_DATA(1) = M;
    prepare();
    EXPECT_EQ(c.QFANHW.PKUNEQ, 0.0);
    k.CHK_FAN_DATA(1) = 0.5;
    prepare();
    EXPECT_EQ(c.QFANHW.PKUNEQ, 0.5);
}

// Values worked from others: a factor, a divisor or a difference must not turn a missing value
// into a small number that counts as given. Given values convert as they should.
TEST_F(InputPreparation, DerivedValuesOfMissingInputStayMissing) {
    k.CHK_UNIT_CODES(2) = 4;      // bays
    k.CHK_UNIT_CODES(3) = 1;      // bundles per bay
    k.CHK_BUNDLE_CODES(8) = 5;    // circuits: 20 in all, and 1e-20 / 20 would count as given
    k.CHK_UNIT_CODES(12) = 1;     // several services
    k.CHK_ITERATION(3) = 0.05;
    prepare();
    EXPECT_FALSE(given(c.UTSINL.GFTSIU));
    EXPECT_FALSE(given(c.UPUNIT.GFARUU));
    EXPECT_FALSE(given(c.UTSOUT.PSTSOU));
    EXPECT_FALSE(given(c.QFANHW.ANLVOQ));
    EXPECT_FALSE(given(c.QGUNIT.GUNTXQ(7)));

    k.CHK_TUBESIDE(1) = 40.0;              // kg/s in all
    k.CHK_XSIDE(1) = 100.0;
    k.CHK_STREAM_ENDS(1, 1, 1) = 6.0e5;    // Pa
    k.CHK_TUBESIDE(3) = 0.5e5;
    k.CHK_FAN_SIZE(1) = 3.1415926 / 4.0;   // louvre open at 45 degrees, held in radians
    k.CHK_NOZZLES(8, 1) = 90.0;            // degrees
    prepare();
    EXPECT_DOUBLE_EQ(c.UTSINL.GFTSIU, 2.0);
    EXPECT_DOUBLE_EQ(c.UTSINL.TUBE_SIDE_TOTAL_FLOW, 40.0);
    EXPECT_DOUBLE_EQ(c.UPUNIT.GFARUU, 5.0);
    EXPECT_DOUBLE_EQ(c.UTSOUT.PSTSOU, 5.5e5);
    EXPECT_NEAR(c.QFANHW.ANLVOQ, 45.0, 1e-12);
    EXPECT_NEAR(c.QGUNIT.GUNTXQ(7), 1.570795, 1e-12);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
