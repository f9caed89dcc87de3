// Stages 16-26 of the older route's options step on small deck arrays: the heat-balance
// messages by calculation type, pressures, the inlet distribution, the temperature cross, the
// inlet pressure and humidity, limits, nozzles, further defaults, property levels and inserts.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "core/base/missing.h"
#include "core/deck/deck_blocks.h"
#include "core/deck/deck_format.h"
#include "core/exchange/exchange_blocks.h"
#include "core/legacy_input/legacy_block_words.h"
#include "core/legacy_input/legacy_options.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core/run/message_store.h"
#include "core_test.h"
#include "legacy_input/deck_arrays_test.h"
#include "data/message_ranges.h"

namespace wymo {
namespace WYMO_TEST_FILE {

constexpr double M = MISSING_VALUE;

class LegacyProcessTest : public legacy_test::DeckArraysTest {
protected:
    double& level(int64_t k) {
        return c.EXCHANGE_BLOCK.EXCH_PRESSURE_LEVELS((k - 1) % 5 + 1, (k - 1) / 5 + 1);
    }

    // A sound simulation (type 3, mode 9) of 2 passes, 4 rows, 96 tubes; a cooled tube side at
    // 350 -> 320 K and 500000 Pa with air at 300 -> 310 K: the balance closes, nothing to report.
    // The sound case from fresh arrays, with 2 in nozzles.
    void sound_case(int64_t type = 3, int64_t sub = 1) {
        d = DeckArrays{};
        DeckArraysTest::sound_case(type, sub);
        v(140) = 9;
        v(141) = 9;
    }
    void run() {
        empty_message_store(c);
        COUNT_MESSAGE(c, COUNT_RESET_ALL);
        c.EXCHANGE_BLOCK.EXCH_PRESSURE_LEVELS.fill(M);
        status = 2;
        LEGACY_DECK_TO_OPTIONS(c, d, status);
    }
    std::vector<int64_t> recorded() const {
        std::vector<int64_t> r;
        for (int64_t i = 1; i <= c.MESSAGE_STORE.count; ++i) r.push_back(c.MESSAGE_STORE.number(i));
        return r;
    }
    bool raised(int64_t n) const {
        const auto r = recorded();
        return counted(n) > 0 || std::find(r.begin(), r.end(), n) != r.end();
    }
    double real_slot(int64_t n, int64_t s) const { return c.MESSAGE_TABLES.real_parameters(message_slot(n, s)); }
    int64_t kind_slot(int64_t n, int64_t s) const { return c.MESSAGE_TABLES.unit_kinds(message_slot(n, s)); }
    int64_t int_slot(int64_t n, int64_t s) const { return c.MESSAGE_TABLES.integer_parameters(message_slot(n, s)); }
};

TEST_F(LegacyProcessTest, SoundCaseRaisesNothing) {
    sound_case();
    run();
    EXPECT_EQ(status, 2);
    EXPECT_TRUE(recorded().empty());
}

// The balance messages by calculation type and heat load, in the order of their cell.
TEST_F(LegacyProcessTest, HeatBalanceMessagesByTypeAndLoad) {
    struct Case {
        const char* what;
        int64_t type, sub;
        double Q, WT, TI, TO, q_out, WX, V, XI, XO;
        std::vector<int64_t> messages;
    } cases[] = {
        {"design, Q given, no x-side flow or temperatures", 1, 1, 5e5, 10, 350, 320, M, M, M, M, M, {524, 547}},
        {"checking, face velocity for the flow", 2, 1, M, M, 350, 320, M, M, 2.5, 300, 310, {}},
        {"checking, nothing of the x-side", 2, 1, M, M, 350, 320, M, M, M, M, M, {507, 524, 547}},
        {"design, Q unset, outlet quality 0 defines the outlet", 1, 1, M, 10, 350, M, 0.0, 50, M, 300, 310, {}},
        {"design, Q unset, outlet and XO undefined", 1, 1, M, 10, 350, M, M, 50, M, 300, M, {546}},
        {"simulation mode 9: no outlet needed", 3, 1, M, 10, 350, M, M, 50, M, 300, M, {}},
        {"simulation mode 3: no flow needed, outlet is", 3, 5, M, M, 350, M, M, 50, M, 300, M, {546}},
        {"simulation: XI, WX, TI, WT missing", 3, 1, M, M, M, 320, M, M, M, M, M, {547, 524, 545, 507}},
        {"series of design searches: nothing", 4, 1, M, M, M, M, M, M, M, M, M, {}},
    };
    for (const Case& k : cases) {
        sound_case(k.type, k.sub);
        ts(205, 1) = k.Q;
        ts(202, 2) = k.WT;
        ts(204, 1) = k.TI;
        ts(204, 2) = k.TO;
        ts(202, 4) = k.q_out;
        xs(202, 2) = k.WX;
        xs(265, 1) = k.V;
        xs(251, 1) = k.XI;
        xs(252, 1) = k.XO;
        if (!(k.XI > M)) ds(604, 1) = 11;  // an inlet distribution keeps 547 of the distribution away
        run();
        std::vector<int64_t> balance;
        for (int64_t n : recorded())
            if (n == 507 || n == 524 || n == 545 || n == 546 || n == 547) balance.push_back(n);
        EXPECT_EQ(balance, k.messages) << k.what;
        EXPECT_EQ(status, k.messages.empty() ? 2 : 1) << k.what;
    }
    // Flags 4 on the items in error.
    sound_case(1);
    ts(205, 1) = 5e5;
    xs(202, 2) = M;
    xs(251, 1) = M;
    xs(252, 1) = M;
    ds(604, 1) = 11;
    run();
    EXPECT_EQ(xsf(202, 2), 4);
    EXPECT_EQ(xsf(251, 1), 4);
    EXPECT_EQ(tsf(202, 2), 0);
}

TEST_F(LegacyProcessTest, BalanceStartsFromTheXSideOnlyWithoutALoad) {
    int64_t& start = c.QCNTRL.BALANCE_START;
    sound_case();
    ts(202, 2) = M;
    run();
    EXPECT_EQ(start, 1) << "x-side complete, tube-side flow missing";
    sound_case();
    run();
    EXPECT_EQ(start, 0) << "the tube side closes its own balance";
    start = 7;
    ts(205, 1) = 5e5;
    run();
    EXPECT_EQ(start, 7) << "not written with a heat load";
}

TEST_F(LegacyProcessTest, TubeSidePressureAndDrop) {
    sound_case();
    run();
    EXPECT_EQ(ts(204, 4), 50000);
    EXPECT_EQ(tsf(204, 4), 3);
    // The default road's rule, from the inlet pressure of 5 bar with no drop given: the
    // estimate min(0.2 P, 0.01 (P + 1e6)) = 15 kPa, the allowed drop max(min(0.1 P, 25 kPa), 15 kPa).
    EXPECT_EQ(xs(270, 2), 25000) << "the allowed drop defaults as on the default road";
    EXPECT_EQ(xsf(270, 2), 3);

    sound_case();
    xs(270, 2) = 20000;
    xsf(270, 2) = 6;
    run();
    EXPECT_EQ(ts(204, 4), 20000) << "the allowed drop is taken";
    EXPECT_EQ(tsf(204, 4), 0) << "its flag left alone";

    sound_case();
    ts(204, 4) = 600000;
    run();
    EXPECT_TRUE(raised(523));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(tsf(204, 4), 4);
    EXPECT_EQ(real_slot(523, 1), 600000);
    EXPECT_EQ(real_slot(523, 2), 500000);
    EXPECT_EQ(kind_slot(523, 1), 13);
    EXPECT_EQ(kind_slot(523, 2), 12);

    sound_case();
    ts(204, 3) = M;
    run();
    EXPECT_TRUE(raised(522));
    EXPECT_EQ(tsf(204, 3), 4);
}

TEST_F(LegacyProcessTest, UserCorrelationRecords) {
    sound_case();
    xs(257, 5) = 0.33;
    xs(261, 6) = 1.2;
    run();
    EXPECT_EQ(counted(566), 1);
    EXPECT_EQ(counted(612), 1) << "fin type 3";
    EXPECT_EQ(real_slot(612, 1), 1.2);
    EXPECT_EQ(counted(610) + counted(611) + counted(613), 0);
}

TEST_F(LegacyProcessTest, InletDistributionCompletion) {
    sound_case();
    ds(602, 1) = 3;
    run();
    EXPECT_EQ(ds(602, 2), 1);
    sound_case();
    ds(602, 1) = 3;
    ds(602, 2) = M;
    ds(603, 1) = 31;
    run();
    EXPECT_EQ(ds(604, 1), 31) << "the last element of a 3 x 1 grid";
    EXPECT_EQ(ds(604, 2), 300) << "XI";
    sound_case();
    ds(602, 2) = 2;
    ds(604, 1) = 12;
    run();
    EXPECT_EQ(ds(602, 1), 1);
    EXPECT_EQ(ds(603, 1), 12);
    EXPECT_EQ(ds(603, 2), 1.0);
    sound_case();
    xs(251, 1) = M;
    run();
    EXPECT_TRUE(raised(547));
}

TEST_F(LegacyProcessTest, TemperatureCross) {
    sound_case();
    xs(251, 1) = 330;
    xs(252, 1) = 340;
    run();
    EXPECT_TRUE(raised(569));
    EXPECT_EQ(real_slot(569, 1), 320);
    EXPECT_EQ(real_slot(569, 2), 350);
    EXPECT_EQ(real_slot(569, 3), 330);
    EXPECT_EQ(status, 1);
    sound_case();
    ts(204, 1) = 300;
    ts(204, 2) = 330;
    xs(251, 1) = 320;  // heated stream leaving above the air inlet
    xs(252, 1) = 310;
    run();
    EXPECT_TRUE(raised(569));
}

// The inlet pressure from the altitude against the standard atmosphere
// p = 101325 (1 - 2.25577e-5 h)^5.25588: 89874.6 Pa at 1000 m and 70108.5 Pa at 3000 m; the
// cubic lies within 11 Pa of it.
TEST_F(LegacyProcessTest, InletPressureFromAltitude) {
    for (double h : {1000.0, 3000.0}) {
        sound_case();
        xs(250, 1) = 2;
        xs(251, 6) = h;
        xs(251, 2) = 0;     // gauge 0
        xs(251, 3) = 2;     // relative humidity
        xs(251, 4) = 50;
        run();
        const double PS = c.UARINL.SATURATION_PRESSURE;
        const double WS = c.UARINL.SATURATION_RATIO;
        const double PI = 0.6215469613259669 * PS / WS + PS;  // the pressure the ratio was made with
        const double standard = 101325 * std::pow(1 - 2.25577e-5 * h, 5.25588);
        EXPECT_NEAR(PI, h == 1000 ? 89876.5 : 70119.2, 0.1) << h;
        EXPECT_NEAR(PI, standard, 11) << h;
    }
}

// Saturation at 40 C: the system's law exp(23.2189 - 3842.56 / (T + 228.6)) gives 7428.04 Pa;
// IF97 gives 7384.4 Pa, and the ratio 0.621945 x 7384.4 / (101325 - 7384.4) = 0.048890, the
// system's 0.0491696 lies 0.6 % above it.
TEST_F(LegacyProcessTest, HumidityLimits) {
    sound_case();
    xs(250, 1) = 2;
    xs(251, 1) = 313.15;
    xs(252, 1) = 320;
    ts(204, 2) = 330;
    v(139) = 2;
    xs(204, 3) = 101325;
    xs(251, 3) = 2;
    xs(251, 4) = 120;
    run();
    const double PS = c.UARINL.SATURATION_PRESSURE;
    const double WS = c.UARINL.SATURATION_RATIO;
    EXPECT_NEAR(PS, 7428.04, 0.01);
    EXPECT_NEAR(WS, 0.0491696, 1e-7);
    EXPECT_NEAR(WS, 0.048890, 0.0491696 * 0.007);
    EXPECT_EQ(xs(251, 4), 100);
    EXPECT_EQ(xsf(251, 4), 3);
    EXPECT_EQ(counted(563), 1);
    EXPECT_EQ(real_slot(563, 1), 313.15);
    EXPECT_EQ(real_slot(563, 2), 101325);
    EXPECT_EQ(real_slot(563, 3), 120);
    EXPECT_EQ(real_slot(563, 4), WS);

    // Humidity ratio 1.0 at 363.15 K: PS/PI 0.692, above the 0.8 limit's ratio.
    sound_case();
    xs(250, 1) = 2;
    xs(251, 1) = 363.15;
    xs(252, 1) = 340;
    ts(204, 1) = 400;
    ts(204, 2) = 370;
    v(139) = 2;
    xs(204, 3) = 101325;
    xs(251, 3) = 1;
    xs(251, 4) = 1.0;
    run();
    EXPECT_EQ(xs(251, 4), 0.8);
    EXPECT_EQ(counted(562), 1);
    EXPECT_EQ(counted(563), 0);

    // Relative humidity above the boiling point: 573, and the stages after it stay undone.
    sound_case();
    xs(250, 1) = 2;
    xs(251, 1) = 374.15;
    xs(252, 1) = 380;
    ts(204, 1) = 420;
    ts(204, 2) = 390;
    v(139) = 2;
    xs(204, 3) = 101325;
    xs(251, 3) = 2;
    xs(251, 4) = 50;
    run();
    EXPECT_NEAR(c.UARINL.SATURATION_PRESSURE, 104888, 1);
    EXPECT_TRUE(raised(573));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(xs(270, 1), M);
    EXPECT_EQ(g(119, 5), M) << "no nozzles";
    EXPECT_EQ(level(1), M) << "no levels";

    // Dry air with a humidity: counted only.
    sound_case();
    xs(251, 4) = 0.01;
    run();
    EXPECT_EQ(counted(574), 1);
    EXPECT_EQ(xs(251, 4), 0.01);
}

// An inlet pressure that is not given never leaves a negative saturation ratio nor lowers the
// humidity to one.
TEST_F(LegacyProcessTest, UnsetInletPressureGivesNoNegativeRatio) {
    sound_case();
    xs(250, 1) = 2;
    v(139) = 2;
    xs(204, 3) = M;
    xs(251, 3) = 1;
    xs(251, 4) = 0.01;
    run();
    EXPECT_FALSE(c.UARINL.SATURATION_RATIO < 0);
    EXPECT_EQ(xs(251, 4), 0.01);
    v(139) = 2;
    xs(204, 3) = -5000;  // below zero: the ratio test would come to the comparison
    run();
    EXPECT_FALSE(c.UARINL.SATURATION_RATIO < 0);
    EXPECT_EQ(xs(251, 4), 0.01);
}

TEST_F(LegacyProcessTest, ProcessLimitDefaults) {
    sound_case();
    run();
    EXPECT_EQ(xs(265, 5), 1.11);
    EXPECT_EQ(xs(270, 1), 200);
    EXPECT_EQ(xs(270, 5), 8928);
    EXPECT_EQ(xs(270, 6), 1000);
    EXPECT_EQ(xsf(270, 6), 3);
    EXPECT_EQ(xs(204, 4), 200) << "allowed x-side drop";
    EXPECT_EQ(xs(251, 6), 0) << "altitude";
    sound_case();
    xs(270, 3) = 3;
    xs(270, 4) = 0.5;
    run();
    EXPECT_EQ(xs(270, 5), M) << "a maximum velocity given: no rho v squared";
    EXPECT_EQ(xs(270, 6), M);
}

TEST_F(LegacyProcessTest, NozzlesFromThePipeTables) {
    struct Case {
        double code, od, id, wall;
        double expected_od, expected_id;
        bool message;
    } cases[] = {
        {9, M, M, M, 0.060325, M, false},   // 2 in: 2.375 in
        {46, M, M, M, 0.0603, M, false},    // DN 50
        {36, M, M, M, M, M, true},          // between the tables: nothing
        {0, 0.06, 0.05, M, 0.06, 0.05, false},
        {0, M, 0.05, 0.004, 0.058, 0.05, false},
        {0, 0.06, M, 0.004, 0.06, 0.052, false},
    };
    for (const Case& k : cases) {
        sound_case();
        v(140) = k.code;
        g(119, 5) = k.od;
        g(104, 3) = k.id;
        v(142) = k.wall;
        run();
        EXPECT_NEAR(g(119, 5), k.expected_od, 1e-12) << k.code;
        if (k.expected_id > M) {
            EXPECT_NEAR(g(104, 3), k.expected_id, 1e-12) << k.code;
        }
        if (k.code == 0 && k.od > M && k.id > M) {
            EXPECT_NEAR(v(142), 0.005, 1e-12);
        }
        EXPECT_EQ(counted(564) == 1, k.message || !(g(104, 3) > M)) << k.code;
    }
    // Without an inside diameter the count and the diameter are flagged calculated.
    sound_case();
    v(140) = 36;
    run();
    EXPECT_EQ(gf(104, 1), 3);
    EXPECT_EQ(gf(104, 3), 3);
    EXPECT_EQ(real_slot(564, 1), 8928);
    EXPECT_EQ(kind_slot(564, 1), 39);
    // No message in a design.
    sound_case(1);  // mode 12
    v(140) = 36;
    run();
    EXPECT_EQ(counted(564), 0);
}

TEST_F(LegacyProcessTest, FurtherDefaults) {
    sound_case();
    g(113, 5) = 0;
    run();
    EXPECT_EQ(g(113, 4), 1.5707628671658203);
    EXPECT_EQ(g(113, 5), -1.5707628671658203);
    EXPECT_EQ(gf(113, 5), 3);
    EXPECT_EQ(g(115, 5), 0.025);
    EXPECT_EQ(g(115, 6), 0.025);
    EXPECT_EQ(ts(221, 4), 1);
    EXPECT_EQ(op(13, 6), 1);
    EXPECT_EQ(ts(210, 6), 1);
    EXPECT_EQ(op(20, 4), 2);
    EXPECT_EQ(ts(210, 2), 1);
}

TEST_F(LegacyProcessTest, PropertyLevels) {
    sound_case();
    v(101) = 3;
    run();
    EXPECT_EQ(level(1), 500000);
    EXPECT_EQ(level(2), 475000);
    EXPECT_EQ(level(3), 450000);
    EXPECT_EQ(level(4), M);
    EXPECT_EQ(level(6), M) << "dry air: no x-side levels";
    EXPECT_EQ(v(104), 350);
    EXPECT_EQ(v(105), 320);
    EXPECT_EQ(v(111), 1);

    sound_case();
    xs(250, 1) = 3;
    v(111) = 2;
    run();
    EXPECT_EQ(level(6), 101325);
    EXPECT_EQ(level(7), 96258.75);
    EXPECT_EQ(level(8), M);
    EXPECT_EQ(v(114), 310) << "XO";
    EXPECT_EQ(v(115), 300) << "XI";

    // A count above five is held to the five levels of its side.
    sound_case();
    xs(250, 1) = 3;
    v(101) = 8;
    v(111) = 12;
    run();
    EXPECT_EQ(level(5), 450000) << "five levels still span the pressure drop";
    EXPECT_EQ(level(6), 101325) << "the x-side levels are the x-side's";
    EXPECT_EQ(level(10), 101325 * std::pow(0.95, 4));
}

TEST_F(LegacyProcessTest, InsertsSetUp) {
    sound_case();
    ts(220, 1) = 5;
    c.EXCHANGE_BLOCK.EXCH_INSERTS(1, 1) = 2;
    run();
    EXPECT_EQ(v(155), 1);
    EXPECT_EQ(c.QTHEAT.MENP1Q, 1);
    EXPECT_EQ(c.QTHEAT.MENP2Q, 2) << "all passes";
    sound_case(1);
    ts(220, 1) = 5;
    c.EXCHANGE_BLOCK.EXCH_INSERTS(1, 1) = 1;  // a selection outside checking: 636
    run();
    EXPECT_TRUE(raised(636));
    EXPECT_EQ(status, 1);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
