// The tube-side heat balance on the flash fixture (1 bar: 300 K h 0; 350 K 100 kJ/kg, x 0;
// 360 K 600 kJ/kg, x 1; 400 K 700 kJ/kg): liquid 2000 J/(kg K) from 300 K, boiling 350-360 K.
#include "core/balance/tube_side_balance.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/run/message_blocks.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "testing/property_builder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

struct Ends {
    double T1, x1, T2, x2, G, Q;
};

class TubeSideBalance : public CoreTest {
protected:
    void SetUp() override {
        start_property_layout(c);
        lay_out_stream(c, flash_test_stream());
    }
    double bubble = 0.0, dew = 0.0;
    int64_t run(Ends& e, int64_t hot = 1) {
        return TUBE_SIDE_BALANCE(c, hot, e.T1, e.x1, e.T2, e.x2, bubble, dew, 1, 1.0e5, 0.0, e.G, 1, e.Q, 0);
    }
    int64_t counted(int64_t n) const { return c.OCCURRENCE_COUNTS.count(message_ordinal(n)); }
};

TEST_F(TubeSideBalance, TheOpenQuantityOfEachState) {
    const double M = MISSING_VALUE;
    // Hot liquid 340 -> 310 K: h 80 and 20 kJ/kg.
    Ends flow{340.0, M, 310.0, M, 0.0, 60000.0};  // flow open: 60 kW / 60 kJ/kg
    EXPECT_EQ(run(flow), 0);
    EXPECT_DOUBLE_EQ(flow.G, 1.0);
    Ends duty{340.0, M, 310.0, M, 2.0, 0.0};  // duty open
    run(duty);
    EXPECT_DOUBLE_EQ(duty.Q, 120000.0);
    Ends outlet{340.0, M, M, M, 1.0, 30000.0};  // outlet open: h2 = 80 - 30 kJ/kg -> 325 K
    run(outlet);
    EXPECT_NEAR(outlet.T2, 325.0, 1e-9);
    EXPECT_NEAR(outlet.x2, 0.0, 1e-12);
    Ends inlet{M, M, 310.0, M, 1.0, 30000.0};  // inlet open: h1 = 20 + 30 kJ/kg -> 325 K
    run(inlet);
    EXPECT_NEAR(inlet.T1, 325.0, 1e-9);
    EXPECT_NEAR(bubble, 350.0, 1e-9);
    EXPECT_NEAR(dew, 360.0, 1e-9);
    EXPECT_EQ(c.MESSAGE_STORE.count + counted(558), 0);
}

TEST_F(TubeSideBalance, QualityAndOverspecifiedEnds) {
    // Inlet at quality 0.4: the temperature becomes the fixture's 350 + 0.4 x 10 = 354 K.
    Ends e{350.0, 0.4, 310.0, MISSING_VALUE, 1.0, 0.0};
    run(e);
    EXPECT_NEAR(e.T1, 354.0, 1e-9);
    // h1 = 100 + 0.4 x 500 = 300 kJ/kg, h2 = 20 kJ/kg.
    EXPECT_NEAR(e.Q, 280000.0, 1e-6);
    // Flow, duty and both ends known: 558 counted, the duty from the flow.
    Ends all{340.0, MISSING_VALUE, 310.0, MISSING_VALUE, 1.0, 50000.0};
    EXPECT_EQ(run(all), 2);
    EXPECT_EQ(counted(558), 1);
    EXPECT_DOUBLE_EQ(all.Q, 60000.0);
}

TEST(TubeSideBalanceNoBoiling, DewStatusClearsBothSaturationCells) {
    auto owner = std::make_unique<Core>();
    Core& c = *owner;
    start_property_layout(c);
    lay_out_stream(c, one_level_stream(1, 0.0));
    double T1 = 400.0, x1 = MISSING_VALUE, T2 = 350.0, x2 = MISSING_VALUE, b = 0.0, d = 0.0, G = 1.0, Q = 0.0;
    TUBE_SIDE_BALANCE(c, 1, T1, x1, T2, x2, b, d, 1, 1.0e5, 0.0, G, 1, Q, 0);
    EXPECT_EQ(b, MISSING_VALUE);
    EXPECT_EQ(d, MISSING_VALUE);
    // 200 kJ/kg over 200 K: 50 kJ/kg for 50 K.
    EXPECT_NEAR(Q, 50000.0, 1e-6);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
