// The tube-side heat-load set-up and the x-side radiation decision on the flash fixture
// (1 bar: 300 K h 0; 350 K 100 kJ/kg, x 0; 360 K 600 kJ/kg, x 1; 400 K 700 kJ/kg): liquid
// 2000 J/(kg K) from 300 K, boiling from 350 to 360 K, 50 kJ/kg per K of the two-phase range.
#include "core/geometry/tube_side_load.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/message_blocks.h"
#include "data/message_ranges.h"
#include "testing/property_builder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

int64_t counted(const Core& c, int64_t n) { return c.OCCURRENCE_COUNTS.count(message_ordinal(n)); }

// A hot liquid tube side, 1 kg/s from 340 to 310 K at 1 bar, one circuit of one bundle.
std::unique_ptr<Core> hot_liquid() {
    auto owner = std::make_unique<Core>();
    Core& c = *owner;
    start_property_layout(c);
    lay_out_stream(c, flash_test_stream());
    c.QCNTRL.JPHTSQ = 1;
    c.QCNTRL.JSTHTQ = 2;
    c.QCNTRL.JOPTNQ = 2;
    c.QTHEAT.TUBE_SIDE_HOT_CODE = 1;
    c.QTHEAT.JFDTSQ = 1;
    c.UTSINL.PSTSIU = 1.0e5;
    c.UTSINL.TTTSIU = 340.0;
    c.UTSINL.XGTSIU = MISSING_VALUE;
    c.UTSINL.GFTSIU = 1.0;
    c.UTSOUT.PSTSOU = 1.0e5;
    c.UTSOUT.TTTSOU = 310.0;
    c.UTSOUT.XGTSOU = MISSING_VALUE;
    c.QGUNIT.NBNBYQ = c.QGUNIT.NBYUNQ = 1;
    c.QGBUND.NRPBNQ = 1;
    c.UARINL.TTARIU = 305.0;
    return owner;
}

TEST(TubeSideLoad, DutyAgainstAGivenDuty) {
    // 1 kg/s x (80 - 20) kJ/kg = 60 kW. A given duty 4 % above: nothing; 6 % above: 3057;
    // 20 % below: nothing; none given and no x-side duty: the computed one.
    struct Row {
        double given, kept;
        int64_t flag, messages;
    };
    for (const Row& r : {Row{0.0, 60000.0, 0, 0}, Row{62400.0, 62400.0, 0, 0}, Row{63600.0, 63600.0, 2, 1},
                         Row{48000.0, 48000.0, 0, 0}}) {
        SCOPED_TRACE(r.given);
        auto k = hot_liquid();
        k->QTHEAT.QDTSIQ = r.given;
        EXPECT_EQ(IQLOAD(*k, 0), r.flag);
        EXPECT_DOUBLE_EQ(k->QTHEAT.QDTSIQ, r.kept);
        EXPECT_EQ(counted(*k, 3057), r.messages);
        EXPECT_NEAR(k->UTSOUT.SHTSOU, 20000.0, 1e-6);
        EXPECT_DOUBLE_EQ(k->UTSINL.GFTHIU, 1.0);
        EXPECT_DOUBLE_EQ(k->UTSOUT.GFTHOU, 1.0);
    }
}

TEST(TubeSideLoad, EndStateRules) {
    // Outlet above the inlet of a hot side: 3066 recorded, the routine goes on.
    auto k = hot_liquid();
    k->UTSOUT.TTTSOU = 345.0;
    EXPECT_EQ(IQLOAD(*k, 0), 1);
    EXPECT_EQ(k->MESSAGE_STORE.number(1), 3066);
    // No outlet temperature in a rating mode: the x-side inlet temperature.
    k = hot_liquid();
    k->UTSOUT.TTTSOU = MISSING_VALUE;
    IQLOAD(*k, 0);
    EXPECT_DOUBLE_EQ(k->UTSOUT.TTTSOU, 305.0);
    // Two-phase inlet at quality 0.5: saturation 355 K. 355.05 K given stays, 355.2 K counts
    // 3064 (below 1 MPa) and takes 355 K.
    for (double T : {355.05, 355.2}) {
        k = hot_liquid();
        k->QCNTRL.JPHTSQ = 2;
        k->UTSINL.TTTSIU = T;
        k->UTSINL.XGTSIU = 0.5;
        IQLOAD(*k, 0);
        EXPECT_NEAR(k->UTSINL.TTTSIU, T == 355.05 ? 355.05 : 355.0, 1e-9);
        EXPECT_NEAR(k->UTSINL.SHTSIU, 350000.0, 1e-6);
        EXPECT_DOUBLE_EQ(k->UTSINL.XGTSIU, 0.5);
        EXPECT_EQ(counted(*k, 3064), T == 355.05 ? 0 : 1);
    }
}

TEST(TubeSideLoad, QualityOfASetWithoutBoiling) {
    // A set without a two-phase range cannot place a quality: 3033 recorded, not its first point.
    auto owner = std::make_unique<Core>();
    Core& c = *owner;
    start_property_layout(c);
    lay_out_stream(c, one_level_stream(1, 0.0));
    c.QCNTRL.JPHTSQ = 2;
    c.QCNTRL.JOPTNQ = 1;
    c.UTSINL.PSTSIU = c.UTSOUT.PSTSOU = 1.0e5;
    c.UTSINL.TTTSIU = 400.0;
    c.UTSINL.XGTSIU = 0.5;
    c.UTSINL.GFTSIU = 1.0;
    EXPECT_EQ(IQLOAD(c, 0), 1);
    EXPECT_EQ(c.MESSAGE_STORE.number(1), 3033);
    EXPECT_EQ(c.UTSINL.GFTHIU, 0.0) << "header flows are not set after the stop";
}

TEST(TubeSideLoad, RefluxAndHeaderFlows) {
    // Hot two-phase (condensing 355 -> 352 K at quality 0.5 -> 0.2, mode 6 leaves the outlet
    // unchecked): 3 passes downflow 3060, 2 passes upflow 3061, horizontal neither.
    struct Row {
        int64_t passes, inclination, message;
    };
    for (const Row& r : {Row{3, -2, 3060}, Row{2, 2, 3061}, Row{3, 1, 0}}) {
        auto k = hot_liquid();
        k->QCNTRL.JPHTSQ = 2;
        k->QCNTRL.JOPTNQ = 6;
        k->UTSINL.TTTSIU = 355.0;
        k->UTSINL.XGTSIU = 0.5;
        k->UTSOUT.TTTSOU = 352.0;
        k->UTSOUT.XGTSOU = 0.2;
        k->QGBUND.NTSPSQ = r.passes;
        k->QTHEAT.JFDTSQ = r.inclination;
        EXPECT_EQ(IQLOAD(*k, 0), r.message == 0 ? 0 : 1) << r.passes;
        if (r.message != 0) {
            EXPECT_EQ(k->MESSAGE_STORE.number(1), r.message);
        }
    }
    // Frame 3 downflow: twice the flow through the inlet header; upflow: the outlet header.
    for (int64_t inclination : {-2, 2}) {
        auto k = hot_liquid();
        k->QGUNIT.JSHFAQ = 3;
        k->QTHEAT.JFDTSQ = inclination;
        IQLOAD(*k, 0);
        EXPECT_DOUBLE_EQ(k->UTSINL.GFTHIU, inclination < 0 ? 2.0 : 1.0);
        EXPECT_DOUBLE_EQ(k->UTSOUT.GFTHOU, inclination < 0 ? 1.0 : 2.0);
    }
}

TEST(XSideRadiation, WhereItCannotApply) {
    struct Row {
        int64_t kind, gas_flag;
        double T, co2, h2o;
        int64_t message, switch_after;
        const char* what;
    };
    const Row rows[] = {
        {3, 1, 673.15, 0.12, 0.1, 3043, 2, "a gas at 400 C exactly"},
        {1, 1, 700.0, 0.12, 0.1, 3041, 2, "air"},
        {3, 1, 700.0, 0.12, 0.1, 3071, 1, "default fractions: noted, radiation stays"},
        {3, 1, 700.0, 0.2, 0.15, 0, 1, "both given"},
        {3, 1, 700.0, 0.0, 0.15, 3042, 2, "no CO2"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto owner = std::make_unique<Core>();
        Core& c = *owner;
        c.QCNTRL.JSWXRQ = 1;
        c.QCNTRL.JPHARQ = r.kind;
        c.UARINL.TTARIU = r.T;
        c.UARINL.RADIATING_GAS_FLAG = r.gas_flag;
        c.QPBUND.FLXS1Q = r.co2;
        c.QPBUND.FLXS2Q = r.h2o;
        XSIDE_RADIATION_CHECK(c);
        EXPECT_EQ(c.QCNTRL.JSWXRQ, r.switch_after);
        if (r.message != 0) {
            EXPECT_EQ(counted(c, r.message), 1);
        }
        if (r.kind == 1) {
            EXPECT_EQ(c.QPBUND.FLXS1Q, 0.0);
        }
    }
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
