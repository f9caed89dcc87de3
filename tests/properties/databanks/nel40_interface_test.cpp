#include "core/properties/databanks/nel40_interface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/base/missing.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "properties/report_units.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// Remembers what it was asked and what the areas held on entry; answers with a molecular weight.
class RecordingDatabank : public ComponentDatabank {
public:
    int64_t method = 0, option = 0, count = 0, code = 0;
    double temperature = 0, pressure = 0, fraction = 0;
    bool areas_marked = false;

    void NEL40(Nel40Arguments& a) override {
        method = a.method;
        option = a.option;
        temperature = a.temperature;
        pressure = a.pressure;
        count = a.component_count;
        code = a.component_codes(1);
        fraction = a.composition(1);
        areas_marked = a.NEL40_CONSTANTS(8) == MISSING_VALUE && a.NEL40_GAS_VALUES(12) == MISSING_VALUE &&
                       a.further_results_4(1) == MISSING_VALUE && a.general_results(20) == MISSING_VALUE &&
                       a.NEL40_LIQUID_CODES(1) == 0 && a.NEL40_GAS_CODES(12) == 0 && a.NEL40_NAMES(1).blank();
        a.NEL40_CONSTANTS(1) = 18.015;
        a.status = 0;
    }
};

// Answers the equation's liquid itself (a density of 1) where `has_liquid`, else declines it.
class LiquidRootDatabank : public RecordingDatabank {
public:
    bool has_liquid = false;
    bool equation_liquid(Nel40Arguments& a) override {
        if (!has_liquid) return false;
        a.NEL40_GAS_VALUES(1) = 1.0;
        a.status = 0;
        return true;
    }
};


using Nel40Interface = ReportUnitsTest;

// The shipped databank says "not available" and leaves every area as the caller had it.
TEST_F(Nel40Interface, ShippedDatabankAnswersNotAvailableAndWritesNothingElse) {
    Nel40Areas a;
    a.names.fill("KEPT");
    a.general.fill(2.0);
    a.constants.fill(3.0);
    a.liquid.fill(4.0);
    a.gas.fill(5.0);
    a.further_4.fill(6.0);
    a.liquid_codes.fill(7);
    a.gas_codes.fill(8);
    int64_t method = 1, option = 1, count = 1, status = 0;
    double T = 300.0, P = 1e5;
    const Nel40Arguments call{.method = method,
                              .option = option,
                              .temperature = T,
                              .pressure = P,
                              .component_count = count,
                              .component_codes = a.component_codes,
                              .composition = a.composition,
                              .work_cell = a.work_cell,
                              .NEL40_NAMES = a.names,
                              .general_results = a.general,
                              .NEL40_CONSTANTS = a.constants,
                              .NEL40_LIQUID_VALUES = a.liquid,
                              .NEL40_GAS_VALUES = a.gas,
                              .further_results_1 = a.further_1,
                              .further_results_2 = a.further_2,
                              .further_results_3 = a.further_3,
                              .further_results_4 = a.further_4,
                              .NEL40_LIQUID_CODES = a.liquid_codes,
                              .NEL40_GAS_CODES = a.gas_codes,
                              .status = status};
    NEL40_INTERFACE(c, call);
    EXPECT_EQ(status, NEL40_NOT_AVAILABLE);
    EXPECT_EQ(a.names(20), "KEPT");
    EXPECT_EQ(a.general(20), 2.0);
    EXPECT_EQ(a.constants(8), 3.0);
    EXPECT_EQ(a.liquid(1), 4.0);
    EXPECT_EQ(a.gas(12), 5.0);
    EXPECT_EQ(a.further_4(12), 6.0);
    EXPECT_EQ(a.liquid_codes(12), 7);
    EXPECT_EQ(a.gas_codes(1), 8);
    EXPECT_EQ(T, 300.0);
    EXPECT_EQ(P, 1e5);

    // Nor is there a databank once a host has taken it out.
    c.component_databank.databank.reset();
    status = 0;
    NEL40_INTERFACE(c, call);
    EXPECT_EQ(status, NEL40_NOT_AVAILABLE);
}

// An installed databank receives the caller's words and areas; every result area was marked
// before the call, so what the databank does not deliver reads as missing afterwards.
TEST_F(Nel40Interface, InstalledDatabankAnswersThroughTheCallersAreas) {
    auto fake = std::make_unique<RecordingDatabank>();
    RecordingDatabank& seen = *fake;
    c.component_databank.databank = std::move(fake);

    Nel40Areas a;
    a.constants.fill(3.0);  // left by an earlier call
    a.liquid_codes.fill(5);
    a.pressure = 2.0e5;
    a.component_codes(1) = 1;
    a.composition(1) = 1.0;
    int64_t status = -1;
    call_nel40(c, NEL40_SATURATION_AT_T, 350.0, 1, a, status);

    EXPECT_EQ(seen.method, NEL40_SATURATION_AT_T);
    EXPECT_EQ(seen.option, 1);
    EXPECT_EQ(seen.temperature, 350.0);
    EXPECT_EQ(seen.pressure, 2.0e5);
    EXPECT_EQ(seen.count, 1);
    EXPECT_EQ(seen.code, 1);
    EXPECT_EQ(seen.fraction, 1.0);
    EXPECT_TRUE(seen.areas_marked);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(a.constants(1), 18.015);
    EXPECT_EQ(a.constants(2), MISSING_VALUE);
}

// The range lines as the report prints them. Temperatures by hand: 300 K = 26.85 C = 80.33 F
// ((300 - 273.15) x 1.8 + 32); the absolute sets print 300.00 K, set 5 the Fahrenheit-scale value
// 1.8 x 300 = 540.00 with " F". Codes: liquid code i is i, gas code i is 20 + i, so the order of
// the codes in a long line shows which entry went where.
TEST_F(Nel40Interface, RangeLinesByKindStatusAndUnitSet) {
    Nel40DebugCodes zeros{}, liquid{}, gas{};
    for (int64_t i = 1; i <= NEL40_PHASE_VALUES; ++i) {
        liquid(i) = i;
        gas(i) = 20 + i;
    }
    Nel40DebugCodes odd = zeros;
    odd(1) = -10;  // outside -9..99: asterisks
    struct Row {
        int64_t unit_set, kind;
        double T;
        int64_t status;
        const Nel40DebugCodes* codes;
        std::string line;
    };
    const std::string short_sat = " BEYOND RANGE OF DATA: DEFAULT VALUES USED";
    const std::string short_mix = " USE DEFAULT VALUES FOR ONE OR MORE COMPONENTS";
    const Row rows[] = {
        {1, 3, 300.0, 9999, &zeros, " *** LIQUID PROPERTIES AT  26.85 C: NEL40 DEBUG CODE =9999 ( 0 0 0 0 0 )"},
        {1, 1, 300.0, 200, &liquid, " ** SATURATION LINE AT  26.85 C" + short_sat},
        {1, 1, 300.0, 201, &liquid, " *** SATURATION LINE AT  26.85 C: NEL40 DEBUG CODE = 201 ( 1 2 5 6 710 823 )"},
        {1, 2, 300.0, 104, &liquid, " *** IDEAL GAS AT  26.85 C: NEL40 DEBUG CODE = 104 (232225 6 )"},
        {1, 4, 300.0, 105, &liquid, " *** VAPOUR PROPERTIES AT  26.85 C: NEL40 DEBUG CODE = 105 (212225 6 )"},
        {1, 3, 300.0, 103, &liquid, " ** LIQUID PROPERTIES AT  26.85 C" + short_mix},
        {1, 4, 300.0, 106, &liquid, " ** VAPOUR PROPERTIES AT  26.85 C" + short_mix},
        {2, 2, 300.0, 106, &liquid, " ** IDEAL GAS AT  80.33 F" + short_sat},
        {3, 2, 300.0, 106, &liquid, " ** IDEAL GAS AT  26.85 C" + short_sat},
        {4, 2, 300.0, 106, &liquid, " ** IDEAL GAS AT 300.00 K" + short_sat},
        {5, 2, 300.0, 106, &liquid, " ** IDEAL GAS AT 540.00 F" + short_sat},
        {6, 2, 300.0, 106, &liquid, " ** IDEAL GAS AT 300.00 K" + short_sat},
        {1, 3, 300.0, 10000, &zeros, " *** LIQUID PROPERTIES AT  26.85 C: NEL40 DEBUG CODE =**** ( 0 0 0 0 0 )"},
        {1, 3, 300.0, 9999, &odd, " *** LIQUID PROPERTIES AT  26.85 C: NEL40 DEBUG CODE =9999 (** 0 0 0 0 )"},
        {1, 1, 10273.15, 1, &zeros, " ** SATURATION LINE AT******* C" + short_sat},
    };
    context.second_unit = SECOND;
    for (const Row& r : rows) {
        context.unit_set = r.unit_set;
        const Nel40DebugCodes& g = r.codes == &liquid ? gas : zeros;
        REPORT_PROPERTY_RANGE_WARNING(c, context, r.kind, r.T, *r.codes, g, r.status);
    }
    const Lines first = written(FIRST), second = written(SECOND);
    ASSERT_EQ(first.size(), std::size(rows));
    EXPECT_EQ(second, first);
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], rows[i].line) << "row " << i + 1;
    EXPECT_EQ(context.lines_used, static_cast<int64_t>(std::size(rows)));  // one line reserved each
}

// Without a first unit nothing is reserved; a kind outside 1-4 writes nothing but still reserves.
TEST_F(Nel40Interface, SecondUnitOnlyAndUnknownKind) {
    const Nel40DebugCodes zeros{};
    context.first_unit = 0;
    context.second_unit = SECOND;
    REPORT_PROPERTY_RANGE_WARNING(c, context, 3, 300.0, zeros, zeros, 9999);
    EXPECT_EQ(context.lines_used, 0);
    EXPECT_EQ(written(SECOND).size(), 1u);

    context.first_unit = FIRST;
    context.second_unit = 0;
    REPORT_PROPERTY_RANGE_WARNING(c, context, 5, 300.0, zeros, zeros, 9999);
    EXPECT_EQ(context.lines_used, 1);
    EXPECT_TRUE(written(FIRST).empty());
}

// The equation's liquid comes from a databank that has one; any other answers method 3 itself.
TEST_F(Nel40Interface, EquationLiquidFromTheDatabankOrElseMethodThree) {
    for (const int kind : {0, 1, 2}) {  // no such ask, one declined, one answered
        SCOPED_TRACE(kind);
        auto owned = kind == 0 ? std::make_unique<RecordingDatabank>() : std::make_unique<LiquidRootDatabank>();
        RecordingDatabank* bank = owned.get();
        if (kind == 2) static_cast<LiquidRootDatabank*>(bank)->has_liquid = true;
        c.component_databank.databank = std::move(owned);
        Nel40Areas a;
        a.pressure = 40e5;
        a.gas.fill(5.0);
        int64_t method = NEL40_VAPOUR_PHASE, option = 1, count = 2, status = 9;
        double T = 360.0;
        nel40_equation_liquid(c, nel40_arguments(a, method, option, T, count, status));
        EXPECT_EQ(status, 0);
        EXPECT_EQ(bank->method, kind == 2 ? 0 : NEL40_VAPOUR_PHASE);
        EXPECT_EQ(a.gas(1), kind == 2 ? 1.0 : 5.0);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
