#include "core/input/input_preparation.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/input/calc_input_rules.h"
#include "core/results/result_resets.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/capacities.h"
#include "core/run/message_blocks.h"
#include "core/run/unit_words_blocks.h"
#include "core/run/user_curve_blocks.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr double M = MISSING_VALUE;
constexpr double PI = 3.14159;  // the input system's own value of pi, as the item check uses it

// Program calculation modes with a meaning of their own here.

constexpr int64_t NO_FANS = 3;              // fan configuration 3
constexpr int64_t INDUCED_DRAUGHT = 2;      // fan configuration 2
constexpr int64_t TABULATED_ENHANCEMENT = 4;
constexpr int64_t SEVERAL_SERVICES = 1;     // item 643.1
constexpr int64_t SCALED_CORRELATION = 5;   // x-side data-format code 5
constexpr int64_t XSIDE_PRESET = 4;         // JHIXSQ of a preset x-side coefficient
constexpr int64_t XSIDE_RESISTANCE_GIVEN = 1;  // x-side fouling option 1
constexpr int64_t XSIDE_LAYER_GIVEN = 2;

constexpr int64_t SWITCH_OFF = 2;  // monitor and print switches: 1 on, 2 off

// A value worked from a missing one stays missing: the marker times a factor or less a
// marker would leave the marker's band and read as a given value near zero.
double derived(double source, double value) { return is_given(source) ? value : M; }

// The tube-side application (1 liquid, 2 vapour, 3 two-phase) as the calculation's phase rule
// numbers it (1 liquid, 2 two-phase, 3 vapour); 0, an application not given, becomes 2, which
// keeps the qualities as given.
int64_t phase_rule(int64_t application) {
    if (application > 1) return 5 - application;
    if (application == 0) return 2;
    return application;
}

// Which side's duty the heat balance completes first: 1 the x-side's is fixed and the tube
// side's is not, 2 the other way round, 0 both or neither.
int64_t heat_balance_order(int64_t tube_side_fixed, int64_t x_side_fixed) {
    if (x_side_fixed == 1 && tube_side_fixed != 1) return 1;
    if (tube_side_fixed == 1 && x_side_fixed != 1) return 2;
    return 0;
}

int64_t frame_code(int64_t frame_type, int64_t fan_configuration) {
    if (frame_type != 1) return FRAME_FLAT;
    return fan_configuration == INDUCED_DRAUGHT ? FRAME_V : FRAME_A;
}

// Run control and options (table 1).
void copy_run_control(Core& c, int64_t mode, int64_t hot_side, int64_t heat_order) {
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    QCNTRL& q = c.QCNTRL;
    q.PROGRAM_MODE = k.CHK_OPTION_CODES(1);
    c.QTHEAT.TUBE_SIDE_APPLICATION = k.CHK_OPTION_CODES(3);
    q.JPHTSQ = phase_rule(k.CHK_OPTION_CODES(3));
    q.JPHARQ = k.CHK_OPTION_CODES(4);
    c.QTHEAT.TUBE_SIDE_HOT_CODE = hot_side;
    q.JEXCHQ = k.CHK_UNIT_CODES(1);
    q.JSTHTQ = 3 - hot_side;
    c.QGTUBE.NTUSPQ = k.CHK_OPTION_CODES(5);
    q.JDSTSQ = k.CHK_OPTION_CODES(6);
    q.JSWXRQ = k.CHK_OPTION_CODES(7);
    q.IITMXQ = k.CHK_OPTION_CODES(8);
    q.IITDMQ = 20;
    q.IITOLQ = 100;
    q.JREFXQ = SWITCH_OFF;  // the step routine turns the flooding table on
    q.LOW_FIN_METHOD = k.CHK_OPTION_CODES(9);
    q.JSWXSQ = k.CHK_OPTION_CODES(10);
    c.QTHEAT.JESTSQ = k.CHK_OPTION_CODES(11);
    c.QTHEAT.JWDTSQ = k.CHK_OPTION_CODES(12);
    c.QFANCH.JFACHQ = k.CHK_OPTION_CODES(13);
    c.QPBUND.JHUMIQ(1) = k.CHK_OPTION_CODES(14);
    c.QAIRDV.NBNDIQ = k.CHK_OPTION_CODES(16);
    c.QAIRDV.NBNDJQ = k.CHK_OPTION_CODES(17);
    q.JOPTNQ = mode;
    q.BALANCE_START = heat_order;
}

// Unit counts and codes (table 2).
void copy_unit_codes(Core& c, int64_t flow_direction, double outside_angle) {
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    QGUNIT& u = c.QGUNIT;
    QGBUND& b = c.QGBUND;
    const int64_t fan_configuration = k.CHK_UNIT_CODES(5);
    u.NBYUNQ = k.CHK_UNIT_CODES(2);
    u.NBNBYQ = k.CHK_UNIT_CODES(3);
    u.NFABYQ = fan_configuration == NO_FANS ? 0 : k.CHK_UNIT_CODES(4);
    u.JTPFAQ = fan_configuration;
    u.JSHFAQ = frame_code(k.CHK_UNIT_CODES(6), fan_configuration);
    u.JTPHDQ = k.CHK_UNIT_CODES(7);
    u.ANBNRQ = static_cast<double>(flow_direction);
    u.JFOTSQ = k.CHK_UNIT_CODES(9) == 0 ? 1 : k.CHK_UNIT_CODES(9);
    c.QGTUBE.JEXMTQ(6) = k.CHK_UNIT_CODES(10);
    c.QGTUBE.TUBESHEET_MATERIAL = k.CHK_UNIT_CODES(11);  // the tubesheet material, JEXMTQ(7)
    c.QFANHW.SHARED_BAY_SWITCH = k.CHK_UNIT_CODES(12);
    c.QTHEAT.JFDTSQ = tube_inclination(flow_direction, outside_angle);
    u.JBNUBQ = k.CHK_BUNDLE_CODES(1);
    b.NTSPSQ = k.CHK_BUNDLE_CODES(2);
    b.NTURWQ = k.CHK_BUNDLE_CODES(3);
    b.JTPBNQ = k.CHK_BUNDLE_CODES(4);
    b.NSUPTQ = k.CHK_BUNDLE_CODES(7);
    b.NRPBNQ = k.CHK_BUNDLE_CODES(8) == 0 ? 1 : k.CHK_BUNDLE_CODES(8);
    b.JLYBNQ = k.CHK_BUNDLE_CODES(10);
    b.NTUTRQ = b.JLYBNQ == 2 ? 0 : k.CHK_BUNDLE_CODES(5);
    b.NTUBNQ = k.CHK_BUNDLE_CODES(9);
}

// The design, cost and fan hardware values read in every mode (tables 3 and 4).
void copy_design_and_fans(Core& c) {
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    QDESGN& d = c.QDESGN;
    d.PSDSNQ = k.CHK_LIMITS(2);  // design pressure
    d.TTDSNQ = k.CHK_LIMITS(3);  // design temperature
    d.NOZZLE_DP_MAX_PERCENT = k.CHK_LIMITS(16);  // word 28, nozzle loss %
    d.OPERATING_PERIOD = k.CHK_LIMITS(17);
    d.POWER_PRICE = k.CHK_LIMITS(18);
    d.MIN_EXCESS_AREA = k.CHK_LIMITS(19);  // word 36, excess surface fraction
    d.VUTDMQ = k.CHK_LIMITS(10);
    d.VUTDNQ = k.CHK_LIMITS(11);
    d.WXTDMQ = k.CHK_LIMITS(12);
    d.WXTDNQ = k.CHK_LIMITS(13);
    d.ZDTDMQ = k.CHK_SEARCH(1);
    d.ZDTDNQ = k.CHK_SEARCH(2);
    // The least approach the heat balance may leave at either end (checking and design search).
    // A simulation has none; 0 then keeps the marker out of the comparison.
    d.MIN_APPROACH_TEMPERATURE = is_given(k.CHK_LIMITS(9)) ? k.CHK_LIMITS(9) : 0.0;
    // Outside the design search no step of the tube length is taken; the search sets its own.
    d.DESIGN_LIMITS(qdesgn_word::TUBE_LENGTH_STEP) = 100.0;

    QFANHW& h = c.QFANHW;
    QFANCH& f = c.QFANCH;
    h.TTFAWQ = k.CHK_LIMITS(5);
    h.DHALTQ = k.CHK_LIMITS(6);
    // The exit recovery is checked for induced draught only; a forced-draught unit exits the
    // bundle too, and without a coefficient it recovers nothing, not the marker's velocity heads.
    h.PKUNEQ = is_given(k.CHK_FAN_DATA(1)) ? k.CHK_FAN_DATA(1) : 0.0;
    h.PKFAGQ = k.CHK_FAN_DATA(2);
    h.PKFASQ = k.CHK_FAN_DATA(3);
    h.EYFADQ = k.CHK_FAN_DATA(4);
    h.EYFASQ = k.CHK_FAN_DATA(5);
    f.DIFACQ = k.CHK_FAN_DATA(6);
    f.RVFACQ = k.CHK_FAN_DATA(7);
    f.GDARCQ = k.CHK_FAN_DATA(8);
    h.PKLVIQ = k.CHK_FAN_DATA(9);
    f.VRARWQ = k.CHK_FAN_DATA(9);
    // The check keeps the louvre angle in radians; the fan routines work in degrees.
    h.ANLVOQ = derived(k.CHK_FAN_SIZE(1), k.CHK_FAN_SIZE(1) * 180.0 / 3.1415926);
    h.DHPNAQ = k.CHK_FAN_SIZE(2);
    h.DHUNCQ = k.CHK_FAN_SIZE(3);
    h.DHBNEQ = k.CHK_FAN_SIZE(4);
    h.DIFAEQ = k.CHK_FAN_SIZE(5);
    h.RVFANQ = k.CHK_FAN_SIZE(6);
    h.JTPFIQ = k.CHK_FAN_CODES(3);
    h.FAN_SIDES_GIVEN = static_cast<double>(k.CHK_FAN_CODES(4));
    h.JFGIVQ = k.CHK_FAN_CODES(6);
    h.JTIPSQ = k.CHK_FAN_CODES(2);              // fan drive type (160.6)
    h.JFCLSQ = k.CHK_FAN_CODES(1);              // fan pitch control (160.5)
    h.LOUVRE_CONTROL = k.CHK_FAN_CODES(9);  // louvre control (160.4)
    h.JTPLVQ = k.CHK_FAN_CODES(7);
    h.JSCIDQ = k.CHK_FAN_CODES(8);
}

// The words of the fan selection that have no place in the blocks: the least fans per bay in
// every mode (the design search keeps its own copy), the code stamp (221.4) as the margin
// option, whose values 1 and 2 are the option's own, and the side allowance (624.3).
void copy_fan_selection_words(Core& c) {
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    UNIT_RESULT_WORDS& w = c.UNIT_RESULT_WORDS;
    w.NFAMNQ = k.CHK_UNIT_CODES(5) == NO_FANS ? 0 : k.CHK_STANDARD_CODES(12);
    w.JFMRGQ = k.CHK_STANDARD_CODES(15);
    w.DDSIDQ = k.CHK_SEARCH(8);
    w.JSTDMQ = k.CHK_STANDARD_CODES(13);  // the material standard of the cost estimate (210.3)
}

// The fan curve: NFACHQ is the highest point whose flow is given, not the number of points
// given, so a gap in the curve is carried to the fan routines as a point.
void copy_fan_curve(Core& c) {
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    QFANCH& f = c.QFANCH;
    f.NFACHQ = 0;
    for (int64_t p = 1; p <= 8; ++p) {
        for (int64_t i = 1; i <= 3; ++i) f.DTFACQ(p, i) = k.CHK_FAN_CURVE(i, p);
        if (is_given(k.CHK_FAN_CURVE(1, p))) f.NFACHQ = p;
    }
}

// Fouling (table 5).
void copy_fouling(Core& c, int64_t curve_group) {
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    QTFOUL& t = c.QTFOUL;
    QXFOUL& x = c.QXFOUL;
    t.JTFSWQ = k.CHK_FOULING_CODES(1);
    t.JTFSPQ = k.CHK_FOULING_CODES(2);
    t.JTFSHQ = 2;
    t.JTFFIQ = k.CHK_FOULING_CODES(3);
    t.JTFCSQ = k.CHK_FOULING_CODES(4);
    const int64_t xside_option = k.CHK_FOULING_CODES(5);
    x.JAFOPQ = xside_option;
    t.HRTFIQ = k.CHK_FOULING(1);
    t.CNTFMQ = k.CHK_FOULING(2);
    t.DDTFIQ = k.CHK_FOULING(3);
    t.DDTFLQ = k.CHK_FOULING(3);
    for (int64_t r = 1; r <= PHASE_REGIONS; ++r) t.HRTFPQ(r) = k.CHK_FOULING(3 + r);
    x.HRAFCQ = k.CHK_FOULING(11);
    x.CNAFMQ = k.CHK_FOULING(12);
    x.DDAF1Q = k.CHK_FOULING(13);
    x.NAFR1Q = nearest_integer(k.CHK_FOULING(14));
    x.DDAF2Q = k.CHK_FOULING(15);
    x.NAFR2Q = nearest_integer(k.CHK_FOULING(16));

    // Groups 4 to 7 are curves against velocity, temperature, quality and length, held in rows
    // 5 down to 2 of the curve beside the resistance in row 1.
    if (curve_group > 3 && curve_group < 8) {
        for (int64_t p = 1; p <= FOULING_CURVE_POINTS; ++p) {
            t.HRTFVQ(p) = k.CHK_FOULING_CURVE(1, p);
            t.ZZTFPQ(p) = k.CHK_FOULING_CURVE(9 - curve_group, p);
        }
    }
    if (xside_option == XSIDE_RESISTANCE_GIVEN) {
        x.CNAFMQ = 0.0;
        x.DDAF1Q = 0.0;
        x.DDAF2Q = 0.0;
        x.NAFR1Q = 0;
        x.NAFR2Q = 0;
    } else if (xside_option == XSIDE_LAYER_GIVEN) {
        x.HRAFCQ = 0.0;
    }
}

// Bundle values and nozzles (table 6). QGUNIT word n counts the 22 words before JBNUBQ.
void copy_bundle(Core& c, int64_t mode) {
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    QGBUND& b = c.QGBUND;
    QGTUBE& t = c.QGTUBE;
    QGUNIT& u = c.QGUNIT;
    auto word = [&](int64_t n) -> double& { return u.GUNTXQ(n); };
    b.NTURPQ = b.JLYBNQ == 2 ? 0 : static_cast<int64_t>(k.CHK_BUNDLE(1));
    // A design finds the length itself and starts from the longest tube allowed.
    t.ZDTUEQ = mode == MODE_DESIGN ? k.CHK_SEARCH(1) : k.CHK_BUNDLE(2);
    t.ZDTUTQ = k.CHK_BUNDLE(3);
    t.YDTUPQ = k.CHK_BUNDLE(4);
    t.ANLYTQ = k.CHK_BUNDLE(5);
    t.XDTUPQ = k.CHK_BUNDLE(6);
    u.NNZINQ = nearest_integer(k.CHK_NOZZLES(1, 1));
    u.NNZOTQ = nearest_integer(k.CHK_NOZZLES(1, 2));
    u.DINZIQ = k.CHK_NOZZLES(2, 1);
    u.DINZOQ = k.CHK_NOZZLES(2, 2);
    word(19) = k.CHK_NOZZLES(2, 1);
    word(20) = k.CHK_NOZZLES(2, 2);
    word(5) = k.CHK_NOZZLES(5, 1);
    word(6) = k.CHK_NOZZLES(5, 2);
    word(1) = k.CHK_NOZZLES(6, 1);
    word(2) = k.CHK_NOZZLES(6, 2);
    word(21) = k.CHK_NOZZLES(6, 1);
    word(22) = k.CHK_NOZZLES(6, 2);
    // The support width and flange thicknesses the calculation took (their defaults among them)
    // are the ones its results report, not a 0 that no step used.
    b.TUBE_SUPPORT_WIDTH = k.CHK_BUNDLE(7);
    word(qgunit_word::NOZZLE_FLANGE_THICKNESS) = k.CHK_NOZZLES(9, 1);
    word(qgunit_word::NOZZLE_FLANGE_THICKNESS + 1) = k.CHK_NOZZLES(9, 2);
    for (int64_t end = 1; end <= 2; ++end) {
        const double orientation = k.CHK_NOZZLES(8, end);  // degrees
        word(6 + end) = derived(orientation, orientation * PI / 180.0);
    }
}

// Tube and fin data per tube type (table 7), with the walls of round tubes and the axes of the
// others.
void copy_tube_types(Core& c) {
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    QGTUBE& t = c.QGTUBE;
    t.NFNTPQ = k.CHK_TUBE_CODES(1);
    t.JSHTUQ = k.CHK_TUBE_CODES(2) - 1;
    t.JEXMTQ(1) = k.CHK_TUBE_CODES(4);
    t.GDEXMQ(1) = k.CHK_TUBE(6);
    t.CNEXMQ(1) = k.CHK_TUBE(5);
    const int64_t n = std::clamp<int64_t>(t.NFNTPQ, 0, MAX_TUBE_TYPES);

    for (int64_t j = 1; j <= MAX_TUBE_TYPES; ++j) {
        auto TT = [&](int64_t e) { return k.CHK_TUBE_TYPES(e, j); };
        t.JTPFNQ(j) = k.CHK_TUBE_TYPE_CODES(1, j);
        t.NFNLRQ(j) = j <= n ? k.CHK_TUBE_TYPE_CODES(2, j) : 0;
        t.JEXMTQ(j + 1) = k.CHK_TUBE_TYPE_CODES(3, j);
        t.DITUIQ(j) = TT(1);
        t.DITUEQ(j) = TT(2);
        t.DDTUWQ(j) = TT(3);
        t.ZDFNFQ(j) = TT(12);
        t.DIFNTQ(j) = TT(13);
        t.XDFNLQ(j) = TT(13);
        t.ZDFNTQ(j) = TT(14);
        t.DIFNRQ(j) = TT(15);
        t.NFNCRQ(j) = nearest_integer(TT(23));
        t.DDFNWQ(j) = TT(24);
        t.ARHTMQ(j) = TT(25);
        t.GDEXMQ(j + 1) = TT(26);
        t.CNEXMQ(j + 1) = TT(27);
        if (j > n) continue;
        t.JFRTSQ(j) = k.CHK_TUBE_TYPE_CODES(5, j) - 1;  // friction form: the surface code less 1
        t.RGTUIQ(j) = TT(28);
    }

    for (int64_t j = 1; j <= n; ++j) {
        auto TT = [&](int64_t e) { return k.CHK_TUBE_TYPES(e, j); };
        if (t.JSHTUQ == TUBE_SHAPE_ROUND) {
            t.DDTUWQ(j) = is_given(t.DITUEQ(j)) && is_given(t.DITUIQ(j)) ? 0.5 * (t.DITUEQ(j) - t.DITUIQ(j)) : M;
            continue;
        }
        t.DMTUEQ(j) = TT(4);
        t.DNTUEQ(j) = TT(5);
        t.DMFNDQ(j) = TT(18);
        t.DNFNDQ(j) = TT(17);
        t.DDFNRQ(j) = TT(16);
        const bool wall = is_given(t.DDTUWQ(j));
        t.DMTUIQ(j) = wall ? derived(t.DMTUEQ(j), t.DMTUEQ(j) - 2.0 * t.DDTUWQ(j)) : M;
        t.DNTUIQ(j) = wall ? derived(t.DNTUEQ(j), t.DNTUEQ(j) - 2.0 * t.DDTUWQ(j)) : M;
        t.DITUIQ(j) = 0.0;
        t.DITUEQ(j) = 0.0;
        t.DIFNTQ(j) = 0.0;
    }
}

// The tube-side performance curve of enhancement type 4 as user curve 1. A point counts only
// when all three of its values are positive: a logarithm of a missing or non-positive value
// would hand the step correlations a NaN or an infinite curve point. The enhancement check
// leaves the accepted points first and in order, so on checked input the curve ends where the
// points end.
void set_user_curves(Core& c, int64_t enhancement_type) {
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    USER_CURVE_SELECT& u = c.USER_CURVE_SELECT;
    u.UCKNDQ.fill(0);
    u.UCKN2Q.fill(0);
    u.UCFRSQ.fill(0);
    u.UCLASQ.fill(0);
    u.NUCTSQ = 0;
    u.XSIDE_CURVE_SET = 0;
    u.UCLREQ.fill(M);
    u.UCLFFQ.fill(M);
    u.UCLCJQ.fill(M);
    if (enhancement_type != TABULATED_ENHANCEMENT) return;

    u.NUCTSQ = 1;
    u.UCKNDQ(1) = 1;
    u.UCKN2Q(1) = 2;
    u.UCFRSQ(1) = 1;
    auto usable = [](double v) { return is_given(v) && v > 0.0; };
    for (int64_t p = 1; p <= USER_CURVE_POINTS; ++p) {
        const double re = k.CHK_ENHANCEMENT_CURVE(1, p);
        const double f = k.CHK_ENHANCEMENT_CURVE(2, p);
        const double j = k.CHK_ENHANCEMENT_CURVE(3, p);
        if (!(usable(re) && usable(f) && usable(j))) break;
        u.UCLREQ(p, 1) = std::log(re);
        u.UCLFFQ(p, 1) = std::log(f);
        u.UCLCJQ(p, 1) = std::log(j);
        u.UCLASQ(1) = p;
    }
}

// Headers, frames and accuracies (table 8).
void copy_headers(Core& c) {
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    QGUNIT& u = c.QGUNIT;
    auto word = [&](int64_t n) -> double& { return u.GUNTXQ(n); };
    u.DDHDIQ = k.CHK_HEADERS(1);
    u.DDHDOQ = k.CHK_HEADERS(2);
    u.PKPPPQ = k.CHK_HEADERS(3);
    u.ANARFQ = k.CHK_HEADERS(4);
    for (int64_t i = 1; i <= 4; ++i) word(8 + i) = k.CHK_HEADERS(4 + i);  // walls and tubesheets
    word(18) = derived(k.CHK_STRUCTURE(18), 2.0 * k.CHK_STRUCTURE(18));  // both side frames
    c.QGTUBE.GDEXMQ(6) = k.CHK_HEADERS(9);
    c.QFANHW.SHARED_BAY_WIDTH = k.CHK_HEADERS(10);  // bay width
    c.QCNTRL.SHRTOQ = k.CHK_ITERATION(1);
    c.QCNTRL.SHRTSQ = k.CHK_ITERATION(2);
    c.QCNTRL.JCNVGQ = 1;
}

// The x-side user correlation codes of each tube type: the data-format code's four digits say,
// for heat transfer, pressure drop, flow parameter and form, whether the user's data replace
// the standard correlation.
void set_xside_correlations(Core& c) {
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    QPBUND& x = c.QPBUND;
    const int64_t n = c.QGTUBE.NFNTPQ;
    x.HTARFQ(3) = k.CHK_XSIDE(7);
    for (int64_t j = 1; j <= MAX_TUBE_TYPES; ++j) {
        auto UC = [&](int64_t e) { return k.CHK_USER_CORRELATIONS(e, j); };
        x.JHIXSQ(j) = is_given(x.HTARFQ(3)) ? XSIDE_PRESET : 0;
        x.JPIXSQ(j) = 0;
        x.JFIXSQ(j) = 0;
        x.JMIXSQ(j) = 0;
        const int64_t code = nearest_integer(UC(1));
        if (code == SCALED_CORRELATION) {
            x.JHIXSQ(j) = SCALED_CORRELATION;
        } else if (code > 0) {
            x.JHIXSQ(j) = code / 1000 % 10;
            x.JPIXSQ(j) = code / 100 % 10;
            x.JFIXSQ(j) = code / 10 % 10;
            x.JMIXSQ(j) = code % 10;
        }
        if (x.JMIXSQ(j) > 1) {
            x.HPXSCQ(j) = UC(8);
            x.HPXSEQ(j) = UC(9);
            x.PPXSCQ(j) = UC(10);
            x.PPXSEQ(j) = UC(11);
        } else {
            (x.JFIXSQ(j) > 1 ? x.FPXS1Q(j) : x.GXAR1Q(j)) = UC(2);
            (x.JFIXSQ(j) > 1 ? x.FPXS2Q(j) : x.GXAR2Q(j)) = UC(5);
            (x.JHIXSQ(j) > 1 ? x.HPXS1Q(j) : x.HTAR1Q(j)) = UC(3);
            (x.JHIXSQ(j) > 1 ? x.HPXS2Q(j) : x.HTAR2Q(j)) = UC(6);
            (x.JPIXSQ(j) > 1 ? x.PPXS1Q(j) : x.PDAR1Q(j)) = UC(4);
            (x.JPIXSQ(j) > 1 ? x.PPXS2Q(j) : x.PDAR2Q(j)) = UC(7);
        }
        x.PDXSCQ = M;
        if (is_given(UC(12)) && j <= n) {
            x.JHIXSQ(j) = SCALED_CORRELATION;
            x.HTXSGQ(j) = UC(12);  // heat-transfer scaling factor
            x.PDXSGQ(j) = UC(13);
        }
    }
}

// Tube-side and x-side process data (table 9).
void copy_process(Core& c) {
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    QTHEAT& h = c.QTHEAT;
    auto ends = [&](int64_t quantity, int64_t end, int64_t side) { return k.CHK_STREAM_ENDS(quantity, end, side); };

    const double total_flow = k.CHK_TUBESIDE(1);
    c.UTSINL.TUBE_SIDE_TOTAL_FLOW = total_flow;
    // The flow of one circuit; without a count of bundles, bays and circuits there is none.
    const int64_t circuits = c.QGUNIT.NBNBYQ * c.QGUNIT.NBYUNQ * c.QGBUND.NRPBNQ;
    c.UTSINL.GFTSIU = flow_per_circuit(total_flow, circuits);
    h.QDTSIQ = k.CHK_TUBESIDE(2);
    c.WPDTSX.TUBE_SIDE_DP_ESTIMATE = k.CHK_TUBESIDE(3);  // estimated tube-side pressure drop
    c.QDESGN.PDTDMQ = k.CHK_TUBESIDE(4);
    for (int64_t r = 1; r <= PHASE_REGIONS; ++r) h.HTTSFQ(r) = k.CHK_TUBESIDE(4 + r);
    h.HTTSMQ = k.CHK_TUBESIDE(12);
    h.PGTSMQ = k.CHK_TUBESIDE(13);
    h.MENP1Q = nearest_integer(k.CHK_TUBESIDE(14));
    h.MENP2Q = nearest_integer(k.CHK_TUBESIDE(15));
    h.TETTTQ = k.CHK_TUBESIDE(16);
    h.TETTPQ = k.CHK_TUBESIDE(17);
    h.RETS1Q = k.CHK_TUBESIDE(21);
    h.HJTS1Q = k.CHK_TUBESIDE(22);
    h.CFTS1Q = k.CHK_TUBESIDE(23);
    h.RETS2Q = k.CHK_TUBESIDE(24);
    h.HJTS2Q = k.CHK_TUBESIDE(25);
    h.CFTS2Q = k.CHK_TUBESIDE(26);
    h.JHITSQ = is_given(h.HTTSFQ(1)) || is_given(h.HTTSFQ(2)) || is_given(h.HTTSFQ(3)) || is_given(h.HJTS1Q) ? 1 : 2;
    h.JPITSQ = is_given(h.CFTS1Q) ? 1 : 2;

    // A bay that several services share gives this one its fraction of the air; the second
    // word keeps the whole flow.
    const double air_flow = k.CHK_XSIDE(1);
    c.UPUNIT.GFARUU = air_flow;
    c.UPUNIT.UNIT_FLOW_UNSHARED = air_flow;
    if (k.CHK_UNIT_CODES(12) == SEVERAL_SERVICES)
        c.UPUNIT.GFARUU = derived(air_flow, air_flow * k.CHK_ITERATION(3));

    c.QPBUND.PDXSRQ = k.CHK_XSIDE(3);
    c.QPBUND.VUXSRQ = k.CHK_XSIDE(9);
    c.QDESGN.PDXDBQ = k.CHK_XSIDE(4);
    c.UARINL.PSARIU = ends(1, 1, 2);
    c.QPBUND.FLXS1Q = k.CHK_XSIDE(15);  // CO2 mole fraction
    c.QPBUND.FLXS2Q = k.CHK_XSIDE(16);  // H2O mole fraction
    c.UTSINL.PSTSIU = ends(1, 1, 1);
    const double estimated_drop = k.CHK_TUBESIDE(3);
    c.UTSOUT.PSTSOU = derived(c.UTSINL.PSTSIU, c.UTSINL.PSTSIU - (is_given(estimated_drop) ? estimated_drop : 0.0));
    c.UARINL.GHARIU = k.CHK_XSIDE(10);
    c.UTSINL.TTTSIU = ends(2, 1, 1);
    c.UTSOUT.TTTSOU = ends(2, 2, 1);
    c.UARINL.TTARIU = ends(2, 1, 2);
    c.UARINL.SATURATION_RATIO = k.CHK_XSIDE(14);  // saturation humidity ratio
    c.UARINL.SATURATION_PRESSURE = k.CHK_XSIDE(13);  // water saturation pressure

    // The given x-side outlet temperature is kept apart for the final results, since the
    // calculation overwrites TTAROU.
    c.UAROUT.TTAROU = ends(2, 2, 2);
    kept_xside_outlet_temperature(c.CHECK_MESSAGE_LIST) = is_given(c.UAROUT.TTAROU) ? c.UAROUT.TTAROU : M;

    // A liquid stays liquid and a vapour stays vapour whatever qualities were given.
    double quality_in = ends(4, 1, 1);
    double quality_out = ends(4, 2, 1);
    if (c.QCNTRL.JPHTSQ == PHASE_RULE_LIQUID) quality_in = quality_out = 0.0;
    if (c.QCNTRL.JPHTSQ == PHASE_RULE_VAPOUR) quality_in = quality_out = 1.0;
    c.UTSINL.XGTSIU = quality_in;
    c.UTSOUT.XGTSOU = quality_out;
    c.UTSOUT.XGTSRU = quality_out;
}

// The x-side inlet distribution: element numbers and values in pairs; a missing share or
// temperature becomes 0.
void copy_distribution(Core& c, int64_t elements) {
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    QAIRDV& a = c.QAIRDV;
    const int64_t n = std::clamp<int64_t>(elements, 0, DISTRIBUTION_GRID_ELEMENTS);
    for (int64_t e = 1; e <= n; ++e) {
        a.GXARDQ(2 * e - 1) = k.CHK_DISTRIBUTION(1, e);
        a.GXARDQ(2 * e) = k.CHK_DISTRIBUTION(2, e);
        a.TTARDQ(2 * e - 1) = k.CHK_DISTRIBUTION(3, e);
        a.TTARDQ(2 * e) = k.CHK_DISTRIBUTION(4, e);
        if (a.GXARDQ(2 * e) < 1.0e-19) a.GXARDQ(2 * e) = 0.0;
        if (a.TTARDQ(2 * e) < 1.0e-19) a.TTARDQ(2 * e) = 0.0;
    }
}

// Standards and design codes read in every mode, then the pass layout. A layout written as
// row x 100 + tube, which no row number of the bundle contradicts, is re-encoded to the
// row x 1000 + tube form of the geometry; a layout already in that form has a row part above
// the rows and stays.
void copy_standards_and_pass_layout(Core& c) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    QDESGN& d = c.QDESGN;
    d.DIMENSIONAL_STANDARD = k.CHK_STANDARD_CODES(1);
    d.SECOND_STOP_COUNT = k.CHK_STANDARD_CODES(2);
    d.MAX_CANDIDATES = k.CHK_STANDARD_CODES(4);
    d.NTDPMQ = k.CHK_STANDARD_CODES(6);
    d.NTDPNQ = k.CHK_STANDARD_CODES(7);

    auto& layout = k.CHK_PASS_LAYOUT;
    recode_pass_layout(std::span<int64_t>(layout.data(), 2 * PASS_LAYOUT_PAIRS), c.QGBUND.NTURWQ);
    for (int64_t m = 1; m <= PASS_LAYOUT_PAIRS; ++m) {
        c.QGBUND.NTUPIQ(2 * m - 1) = layout(1, m);
        c.QGBUND.NTUPIQ(2 * m) = layout(2, m);
    }
}

// The design search supplies the counts per candidate; it starts from the limits of the
// search. At least two rows deep: a single row has no row-to-row flow.
void set_design_search(Core& c) {
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    QDESGN& d = c.QDESGN;
    reset_design_search_geometry(c);

    auto word = [&](int64_t n) -> double& { return d.DESIGN_LIMITS(n); };
    using namespace qdesgn_word;
    word(MIN_ROWS) = static_cast<double>(std::max<int64_t>(k.CHK_STANDARD_CODES(9), 2));
    word(MAX_ROWS) = std::max(static_cast<double>(k.CHK_STANDARD_CODES(8)), word(MIN_ROWS));
    word(MAX_BUNDLE_WIDTH) = k.CHK_SEARCH(4);
    word(MIN_BUNDLE_WIDTH) = k.CHK_SEARCH(5);
    word(MAX_BAY_WIDTH) = k.CHK_SEARCH(6);
    word(MIN_BAY_WIDTH) = k.CHK_SEARCH(7);
    word(MAX_FAN_POWER) = k.CHK_LIMITS(1);
    word(MIN_BUNDLES_PER_BAY) = static_cast<double>(k.CHK_STANDARD_CODES(10));
    word(MIN_BAYS) = static_cast<double>(k.CHK_STANDARD_CODES(11));
    word(MAX_BAYS) = static_cast<double>(k.CHK_STANDARD_CODES(18));
    word(PASS_COUNT_RULE) = static_cast<double>(k.CHK_STANDARD_CODES(17));
    word(MIN_FANS_PER_BAY) = k.CHK_UNIT_CODES(5) == NO_FANS ? 0.0 : static_cast<double>(k.CHK_STANDARD_CODES(12));
    word(TUBE_LENGTH_STEP) = k.CHK_SEARCH(3);
    d.SERIES_LOWEST_OUTLET = k.CHK_LIMITS(14);
    d.SERIES_HIGHEST_OUTLET = k.CHK_LIMITS(15);
    d.SERIES_STEPS = k.CHK_STANDARD_CODES(16);
    d.SERIES_CRITERION = k.CHK_STANDARD_CODES(5);
    d.MAX_FACE_VELOCITY = k.CHK_LIMITS(8);        // maximum face velocity
    d.MIN_FACE_VELOCITY = k.CHK_LIMITS(7);  // minimum face velocity
}

void set_fixed_settings(Core& c) {
    c.QMONTR.JMNTRQ.fill(SWITCH_OFF);
    c.QCNTRL.JFACEQ = 1;
    for (int64_t i = 1; i <= 4; ++i) c.QCNTRL.JPRTRQ(i) = 1;
    c.QCNTRL.JPRTRQ(5) = SWITCH_OFF;
    c.QCNTRL.JPRTRQ(6) = SWITCH_OFF;
    c.QCNTRL.JUNOPQ = 1;
    c.QCNTRL.JUNRSQ = 0;
    c.QGUNIT.JTPPCQ.fill(2);
}

}  // namespace

int64_t tube_inclination(int64_t flow_direction, double outside_angle) {
    if (flow_direction == 0) return 1;
    const bool slant = (outside_angle > 5.0 && outside_angle < 85.0) || (outside_angle > 95.0 && outside_angle < 175.0);
    const int64_t code = slant ? 3 : 2;
    return flow_direction == -90 ? -code : code;
}

void reset_design_search_geometry(Core& c) {
    QGBUND& b = c.QGBUND;
    QGUNIT& u = c.QGUNIT;
    b.NTUBNQ = 0;
    b.NTURWQ = 0;
    b.NTSPSQ = 0;
    b.NTURPQ = 0;
    b.NTUTRQ = 0;
    u.NBYUNQ = 1;
    u.NBNBYQ = 1;
    u.NFABYQ = 1;
    b.NRPBNQ = 1;
}

TubeSideDrops default_tube_side_drops(double inlet_pressure, double estimated, double allowed) {
    const bool p_given = is_given(inlet_pressure);
    if (!is_given(estimated)) {
        if (allowed > 1.0)
            estimated = allowed;
        else if (p_given)
            estimated = std::min(0.2 * inlet_pressure, 0.01 * (inlet_pressure + 1.0e6));
    }
    if (!is_given(allowed) && p_given) allowed = std::max(std::min(0.1 * inlet_pressure, 25000.0), estimated);
    return {estimated, allowed};
}

double flow_per_circuit(double total_flow, int64_t circuits) {
    return is_given(total_flow) && circuits >= 1 ? total_flow / static_cast<double>(circuits) : M;
}

void PREPARE_CALC_INPUT(Core& c, FArray<double, 6, 67>& DTGM) {
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    const int64_t mode = k.CHK_OPTION_CODES(20);
    const int64_t tube_side_fixed = k.CHK_STREAM_CODES(7, 1);
    const int64_t x_side_fixed = k.CHK_STREAM_CODES(7, 2);
    const int64_t hot_side = k.CHK_STREAM_CODES(5, 1);
    const int64_t fouling_group = k.CHK_FOULING_CODES(1);
    const int64_t distribution_elements = k.CHK_OPTION_CODES(16) * k.CHK_OPTION_CODES(17);
    const int64_t flow_direction = k.CHK_UNIT_CODES(8);
    const int64_t enhancement_type = k.CHK_OPTION_CODES(11);
    const double outside_angle = k.CHK_HEADERS(4);

    c.QCNTRL.JPROGQ = 2;
    DTGM.fill(M);
    RESET_RESULT_VALUES(c);
    RESET_RESULT_WORDS(c);

    copy_run_control(c, mode, hot_side, heat_balance_order(tube_side_fixed, x_side_fixed));
    copy_unit_codes(c, flow_direction, outside_angle);
    copy_design_and_fans(c);
    copy_fan_curve(c);
    copy_fan_selection_words(c);
    copy_fouling(c, fouling_group);
    copy_bundle(c, mode);
    copy_tube_types(c);
    set_user_curves(c, enhancement_type);
    copy_headers(c);
    set_xside_correlations(c);
    copy_process(c);
    copy_distribution(c, distribution_elements);
    copy_standards_and_pass_layout(c);
    if (is_design_search(mode)) set_design_search(c);
    set_fixed_settings(c);
}

}  // namespace wymo
