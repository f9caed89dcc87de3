// The insert component's client as the engine drives it: creation once, the general call with the
// host's values in the component's order, a failure that sticks, and the release.
#include "core/heat_transfer/insert_component.h"

#include <vector>

#include "core/core.h"
#include "core/heat_transfer/insert_component_blocks.h"
#include "core/heat_transfer/insert_data.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class InsertComponentTest : public CoreTest {
protected:
    int created = 0, released = 0;
    std::vector<InsertGeneralCall> calls;
    int32_t answer = 0;
    FArray<double, 20> values{};

    void SetUp() override {
        RESET_INSERT_COMPONENT(c);
        c.INSERT_COMPONENT_STATE.service.create = [this] {
            ++created;
            return 0;
        };
        c.INSERT_COMPONENT_STATE.service.general_calculation = [this](const InsertGeneralCall& call) {
            calls.push_back(call);
            return answer;
        };
        c.INSERT_COMPONENT_STATE.service.release = [this] { ++released; };
        for (int64_t i = 1; i <= 20; ++i) values(i) = static_cast<double>(i) + 0.75;
    }
};


TEST_F(InsertComponentTest, TheHostsValuesReachTheComponentInItsOrder) {
    EXPECT_EQ(INSERT_PASS_THROUGH(c, values, "AB"), 0);
    ASSERT_EQ(calls.size(), 1u);
    const InsertGeneralCall& k = calls[0];
    EXPECT_EQ(k.code, 1 + 20);
    EXPECT_EQ(k.value_2, 2.75);
    EXPECT_EQ(k.value_3, 3);
    EXPECT_EQ(k.value_5, 5);
    const std::array<double, 13> reals{6.75, 7.75, 8.75, 9.75, 13.75, 14.75, 10.75, 15.75, 0.0, 11.75, 16.75, 12.75, 17.75};
    EXPECT_EQ(k.reals, reals);
    EXPECT_EQ(k.flag, -1);
    EXPECT_EQ(k.span, 2 * 19.75);
    EXPECT_EQ(std::string(k.text.data(), 3), "AB ");
    INSERT_PASS_THROUGH(c, values, "AB");
    EXPECT_EQ(created, 1) << "one instance for the life of the core";
}

TEST_F(InsertComponentTest, AFailedCallIsAnsweredAgainWithoutCallingTheComponent) {
    answer = -5;
    EXPECT_EQ(INSERT_PASS_THROUGH(c, values, ""), -5);
    answer = 0;
    EXPECT_EQ(INSERT_PASS_THROUGH(c, values, ""), -5);
    EXPECT_EQ(calls.size(), 1u);
}

// A success code other than 0 (a positive code is a success) is not a failure to answer again.
TEST_F(InsertComponentTest, APositiveSuccessCodeLetsTheNextCallThrough) {
    answer = 1;
    EXPECT_EQ(INSERT_PASS_THROUGH(c, values, ""), 1);
    answer = 0;
    EXPECT_EQ(INSERT_PASS_THROUGH(c, values, ""), 0);
    EXPECT_EQ(calls.size(), 2u);
}

// The first value at the ends of the 32-bit range still gives a code within it.
TEST_F(InsertComponentTest, TheCallCodeStaysWithinItsRange) {
    const struct {
        double first;
        int32_t code;
    } cases[] = {{3.0e9, 2147483647}, {-3.0e9, -2147483648 + 20}, {-0.5, 20}};
    for (const auto& k : cases) {
        values(1) = k.first;
        INSERT_PASS_THROUGH(c, values, "");
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().code, k.code) << k.first;
    }
}

TEST_F(InsertComponentTest, WithoutAComponentNothingIsCalledAndSlotOneCounts) {
    c.INSERT_COMPONENT_STATE.service = InsertComponentService{};
    EXPECT_EQ(INSERT_PASS_THROUGH(c, values, ""), INSERT_COMPONENT_NOT_AVAILABLE);
    EXPECT_EQ(c.INSERT_COMPONENT_BLOCK.result_counts(1), 1);
    EXPECT_EQ(c.INSERT_COMPONENT_STATE.instance_count, 0);
    EXPECT_EQ(c.INSERT_COMPONENT_STATE.last_result, INSERT_COMPONENT_NOT_AVAILABLE);
}

TEST_F(InsertComponentTest, ReleaseOnceAndResetWithoutReleasing) {
    INSERT_PASS_THROUGH(c, values, "");
    RELEASE_INSERT_COMPONENT(c);
    RELEASE_INSERT_COMPONENT(c);
    EXPECT_EQ(released, 1);
    INSERT_PASS_THROUGH(c, values, "");
    RESET_INSERT_COMPONENT(c);
    EXPECT_EQ(released, 1) << "a reset forgets, it does not release";
    EXPECT_EQ(c.INSERT_COMPONENT_STATE.last_result, -1);
}

TEST_F(InsertComponentTest, ResetInsertDataBlanksThePartNumbersAndMarksTheResults) {
    c.INSERT_COMPONENT_BLOCK.result_part_numbers(1, 1) = 'X';
    c.INSERT_COMPONENT_BLOCK.result_table(2, 3) = 4.0;
    RESET_INSERT_DATA(c);
    EXPECT_EQ(c.INSERT_COMPONENT_BLOCK.result_part_numbers(1, 1), ' ');
    EXPECT_EQ(c.INSERT_COMPONENT_BLOCK.result_table(2, 3), MISSING_VALUE);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
