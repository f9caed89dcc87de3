// The insert component's calls: the designation's padding, the classification of the component's
// codes into the sixteen slots, the check, coefficient and selection calls against a scripted
// component, and what a case gets when there is no component at all.
#include <cmath>
#include <string>

#include "core/core.h"
#include "core/heat_transfer/insert_component.h"
#include "core/heat_transfer/insert_component_blocks.h"
#include "core/properties/state/stream_record.h"
#include "core/run/message_blocks.h"
#include "core_test.h"
#include "heat_transfer/insert_fake.h"

namespace wymo {

namespace WYMO_TEST_FILE {

std::string x_run(std::string head) { return head + std::string(50 - head.size(), 'X'); }
std::string blank_run(std::string head) { return head + std::string(50 - head.size(), ' '); }

class InsertCalls : public CoreTest {
protected:
    ScriptedInsertComponent fake;

    void SetUp() override { fake.install(c); }

    int64_t count(int64_t slot) const { return c.INSERT_COMPONENT_BLOCK.result_counts(slot); }
    int64_t counted_slots() const {
        int64_t n = 0;
        for (int64_t k = 1; k <= 16; ++k) n += count(k) > 0 ? 1 : 0;
        return n;
    }
    std::string buffer() const {
        std::string s;
        for (int64_t i = 1; i <= 50; ++i) s += c.INSERT_COMPONENT_BLOCK.designation_buffer(i);
        return s;
    }
};

TEST(InsertNames, PaddingValidityAndTheHostsForm) {
    const struct {
        const char* text;
        std::string padded, host;
        int64_t valid;
    } rows[] = {
        {"ABC", x_run("ABC"), blank_run("ABC"), 1},
        {"AB CD", x_run("AB"), blank_run("AB"), 1},  // what follows the blank does not reach the component
        {"", x_run(""), blank_run(""), 0},
        {"AXB", x_run("AXB"), blank_run("AXB"), 1},  // an 'X' of its own survives
        {"TUBEX", x_run("TUBEX"), blank_run("TUBE"), 1},  // a trailing 'X' of its own is taken as padding
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(std::string(pad_insert_name(r.text).view()), r.padded);
        EXPECT_EQ(std::string(unpad_insert_name(r.padded).view()), r.host);
        EXPECT_EQ(INSERT_NAME_VALID(r.padded), r.valid);
    }
    const std::string full(50, 'Q');
    EXPECT_EQ(std::string(pad_insert_name(full).view()), full);
    EXPECT_EQ(std::string(pad_insert_name(std::string("AB\0CD", 5)).view()), x_run("AB"));
    EXPECT_EQ(INSERT_NAME_VALID(std::string(50, ' ')), 0);
    EXPECT_EQ(INSERT_NAME_VALID("X1"), 1);
}

TEST_F(InsertCalls, TheBufferHoldsThePaddedFormAndGivesBackTheHostsForm) {
    SET_INSERT_NAME(c, "ABC");
    EXPECT_EQ(buffer(), x_run("ABC"));
    EXPECT_EQ(std::string(GET_INSERT_NAME(c).view()), blank_run("ABC"));
}

TEST_F(InsertCalls, CodesCountTheirSlotsAndCodesBelowFiftyReject) {
    const struct {
        int32_t code, failure;
        double value;
        int32_t result;
        int64_t slot;  // 0: nothing counted
    } rows[] = {
        {3, 0, 5.0, 1, 0},     // not in the table: accepted, not counted
        {54, 0, 5.0, 1, 16},   // a warning: counted, the value used
        {51, 0, 5.0, 1, 14},
        {4, 0, 5.0, -1, 6},    // an error: counted, rejected
        {1, 0, 5.0, -1, 4},
        {11, 0, 5.0, -1, 9},
        {0, -7, 5.0, -1, 2},   // a failed call
        {0, 0, 0.0, -1, 0},    // a result of exactly 0 is no answer
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        CLEAR_INSERT_CODES(c);
        EXPECT_EQ(RECORD_INSERT_CODE(c, r.code, r.failure, r.value), r.result);
        EXPECT_EQ(counted_slots(), r.slot == 0 ? 0 : 1);
        if (r.slot > 0) {
            EXPECT_EQ(count(r.slot), 1);
        }
    }
    EXPECT_EQ(RECORD_INSERT_CODE(c, 0, 0, std::nullopt, x_run("")), -1) << "a returned text of 'X' alone";
    EXPECT_EQ(RECORD_INSERT_CODE(c, 54, -1, 5.0), -1) << "a warning code does not lift a failed call";
}

TEST_F(InsertCalls, WithoutAComponentTheCaseStopsWith625AndNothingIsCalled) {
    c.INSERT_COMPONENT_STATE.service.create = [] { return INSERT_COMPONENT_NOT_AVAILABLE; };
    SET_INSERT_NAME(c, "TI-12");
    int32_t status = 7, failure = 7;
    EXPECT_EQ(INSERT_CHECK_CALL(c, 3, 0.02, status, failure), INSERT_CHECK_NO_COMPONENT);
    EXPECT_EQ(count(1), 1);
    EXPECT_EQ(counted_slots(), 1) << "no slot 13: there is no component to need a designation";
    EXPECT_TRUE(fake.coefficient_calls.empty());
    int64_t fatal = 0;
    REPORT_INSERT_ERRORS(c, fatal);
    EXPECT_EQ(fatal, 1);
    EXPECT_EQ(c.MESSAGE_STORE.number(1), 625);
    EXPECT_EQ(COUNT_INSERT_ERRORS(c), 1);
}

TEST_F(InsertCalls, WarningsAloneAreCountedButDoNotStop) {
    RECORD_INSERT_CODE(c, 54, 0, 1.0);
    RECORD_INSERT_CODE(c, 0, -1, 1.0);
    int64_t fatal = 0;
    REPORT_INSERT_ERRORS(c, fatal);
    EXPECT_EQ(fatal, 0);
    EXPECT_EQ(c.MESSAGE_STORE.count, 0);
    EXPECT_EQ(COUNT_INSERT_ERRORS(c), 0);
}

// Water at Re 20000 through 1 m of tube: W = Re pi D mu / 4, so W / D = 20000 x 3.14159 x 0.001 / 4
// = 15.70795 kg/(s m).
TEST_F(InsertCalls, TheCheckCallDescribesWaterAtReynolds20000) {
    const double D = 0.02;
    SET_INSERT_NAME(c, "TI-12");
    int32_t status = 0, failure = 0;
    EXPECT_EQ(INSERT_CHECK_CALL(c, 3, D, status, failure), 1);
    ASSERT_EQ(fake.coefficient_calls.size(), 1u);
    const InsertCoefficientCall& k = fake.coefficient_calls[0];
    EXPECT_EQ(k.code, 23);
    EXPECT_EQ(k.pass, 1);
    EXPECT_NEAR(4.0 * k.mass_flow / (3.14159 * k.bore * k.bulk_viscosity), 20000.0, 1e-9);
    EXPECT_EQ(k.bore, D);
    EXPECT_EQ(k.length, 1.0);
    EXPECT_EQ(k.specific_heat, 4183.0);
    EXPECT_EQ(k.conductivity, 0.6);
    EXPECT_EQ(k.wall_viscosity, 0.001);
    EXPECT_EQ(ScriptedInsertComponent::text(k.designation), x_run("TI-12"));
}

TEST_F(InsertCalls, TheCheckCallsOutcomes) {
    const struct {
        const char* why;
        const char* name;
        int64_t type;
        int32_t status, failure, result;
        int64_t slot_a, slot_b;
        size_t calls;
    } rows[] = {
        {"type 1 may be blank", "", 1, 0, 0, 1, 0, 0, 0},
        {"type 3 needs a designation", "", 3, 0, 0, INSERT_CHECK_NO_DESIGNATION, 13, 0, 0},
        {"rejected by code 4", "TI-1", 3, 4, 0, INSERT_CHECK_REJECTED, 6, 0, 1},
        {"code 3 is still no pass", "TI-1", 3, 3, 0, INSERT_CHECK_REJECTED, 0, 0, 1},
        {"the call failed", "TI-1", 3, 0, -9, INSERT_CHECK_CALL_FAILED, 2, 10, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        CLEAR_INSERT_CODES(c);
        fake.coefficient_calls.clear();
        fake.coefficient_status = r.status;
        fake.failure = r.failure;
        SET_INSERT_NAME(c, r.name);
        int32_t status = 0, failure = 0;
        EXPECT_EQ(INSERT_CHECK_CALL(c, r.type, 0.02, status, failure), r.result);
        EXPECT_EQ(fake.coefficient_calls.size(), r.calls);
        EXPECT_EQ(counted_slots(), (r.slot_a > 0) + (r.slot_b > 0));
        if (r.slot_a > 0) {
            EXPECT_EQ(count(r.slot_a), 1);
        }
        if (r.slot_b > 0) {
            EXPECT_EQ(count(r.slot_b), 1);
        }
        EXPECT_EQ(c.INSERT_COMPONENT_STATE.last_result, r.failure);
    }
}

TEST_F(InsertCalls, ATwoPhaseBulkStateMakesNoCallAndTheValuesStay) {
    FArray<double, 50> record{};
    record(SLOT_QUALITY) = 0.5;
    int32_t status = 0;
    double h = 123.0, change = 0.0, gradient = -40.0;
    EXPECT_FALSE(INSERT_HTC_CALL(c, 3, 0, 1, 0.1, 0.02, 6.0, 1, record.flat(), 300.0, status, h));
    EXPECT_FALSE(INSERT_DP_CALL(c, 3, 0, 1, 0.1, 0.02, 0.5, record.flat(), record.flat(), status, change, gradient));
    EXPECT_EQ(h, 123.0);
    EXPECT_EQ(gradient, -40.0);
    EXPECT_EQ(change, -20.0) << "the change starts as gradient x length";
    EXPECT_GE(count(3), 2);
    EXPECT_TRUE(fake.coefficient_calls.empty());
    EXPECT_TRUE(fake.pressure_calls.empty());
}

// The component gives the change negative for a drop: the gradient comes back positive per metre
// of drop. A rejected answer leaves the caller's gradient.
TEST_F(InsertCalls, ThePressureCallTakesTheComponentsChange) {
    FArray<double, 50> bulk{}, wall{};
    bulk(SLOT_LIQUID_DENSITY) = 1000.0;
    bulk(SLOT_LIQUID_VISCOSITY) = 1.0e-3;
    wall(SLOT_LIQUID_VISCOSITY) = 2.0e-3;
    SET_INSERT_NAME(c, "TI-1");
    int32_t status = 0;
    double change = 0.0, gradient = 0.0;
    EXPECT_TRUE(INSERT_DP_CALL(c, 5, -1, 2, 0.3, 0.02, 0.1, bulk.flat(), wall.flat(), status, change, gradient));
    ASSERT_EQ(fake.pressure_calls.size(), 1u);
    const InsertPressureCall& k = fake.pressure_calls[0];
    EXPECT_EQ(k.code, 25);
    EXPECT_EQ(k.sub_code, -1);
    EXPECT_EQ(k.pass, 2);
    EXPECT_EQ(k.wall_viscosity, 2.0e-3);
    EXPECT_EQ(k.density, 1000.0);
    // G = 0.3 / (0.25 x 3.14159 x 0.0004) = 954.9305; dp/dx = 4 x 0.005 x G^2 / 2000 / 0.02.
    const double G = 0.3 / (0.25 * 3.14159 * 0.0004);
    EXPECT_NEAR(gradient, 4.0 * 0.005 * G * G / 2000.0 / 0.02, 1e-9);
    EXPECT_NEAR(change, gradient * 0.1, 1e-12);
    fake.pressure_status = 8;
    const double kept = gradient;
    EXPECT_FALSE(INSERT_DP_CALL(c, 5, -1, 2, 0.6, 0.02, 0.1, bulk.flat(), wall.flat(), status, change, gradient));
    EXPECT_EQ(gradient, kept);
    EXPECT_EQ(count(7), 1);
}

TEST_F(InsertCalls, TheSelectionCallTakesItsDesignationOrCountsSlot12) {
    FArray<double, 50> liquid{};
    liquid(SLOT_LIQUID_VISCOSITY) = 1.0e-3;
    const InsertSelectionStates states{liquid.flat(), liquid.flat(), liquid.flat(), liquid.flat()};
    FixedText<50> name("kept");
    int32_t status = 0;

    fake.selection_answer = "TI-77";
    EXPECT_TRUE(INSERT_SELECT_CALL(c, 120, 2, 6.0, 0.02, 50000.0, 3.0, states, 0.005, status, name));
    EXPECT_EQ(status, 54) << "a fouling resistance above 0.004 is the component's warning";
    EXPECT_EQ(count(16), 1);
    EXPECT_EQ(name, "TI-77");
    EXPECT_EQ(buffer(), blank_run("TI-77"));
    ASSERT_EQ(fake.selection_calls.size(), 1u);
    EXPECT_EQ(fake.selection_calls[0].tubes, 120);

    fake.selection_answer = "";
    EXPECT_FALSE(INSERT_SELECT_CALL(c, 120, 2, 6.0, 0.02, 50000.0, 3.0, states, 0.0, status, name));
    EXPECT_EQ(count(12), 1);
    EXPECT_EQ(name, "TI-77") << "a rejected answer leaves the designation";
}

TEST_F(InsertCalls, AnAcceptedRenameReplacesTheBuffer) {
    SET_INSERT_NAME(c, "TI-1");
    FixedText<50> name("TI-1");
    int32_t status = 0;
    fake.proposals = {"TI-2", ""};
    EXPECT_EQ(INSERT_RENAME_CALL(c, 5.0e4, 6.0e4, name, status), 1);
    EXPECT_EQ(name, "TI-2");
    EXPECT_EQ(buffer(), blank_run("TI-2"));
    EXPECT_EQ(INSERT_RENAME_CALL(c, 5.0e4, 6.0e4, name, status), -1) << "a blank proposal is no designation";
    EXPECT_EQ(name, "TI-2");
    int16_t flag = 0;
    fake.accept_in_round = 1;
    EXPECT_EQ(INSERT_GEOMETRY_CALL(c, 5.0e4, 4.0e4, status, flag), 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(fake.rated.back(), blank_run("TI-2"));
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
