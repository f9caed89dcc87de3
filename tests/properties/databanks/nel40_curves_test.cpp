#include "core/properties/databanks/nel40_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "core/core.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/run/message_blocks.h"
#include "properties/report_units.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// A databank for mixtures: whatever the composition, the liquid has molecular weight 50 and the
// vapour 40, and their enthalpies are the functions given (J/kg of T in K and P in Pa). Every
// request answers the status given.
class MixtureDatabank : public ComponentDatabank {
public:
    std::function<double(double, double)> liquid_h = [](double, double) { return 1.0e5; };
    std::function<double(double, double)> vapour_h = [](double, double) { return 5.0e5; };
    int64_t answer = 0;
    int64_t errors_after = 1000;  // requests beyond this many answer 9999
    int64_t requests = 0;
    void NEL40(Nel40Arguments& a) override {
        ++requests;
        a.status = requests > errors_after ? NEL40_NOT_AVAILABLE : answer;
        if (a.method == NEL40_LIQUID_PHASE) {
            a.NEL40_CONSTANTS(1) = 50.0;
            a.NEL40_LIQUID_VALUES(1) = 800.0;
            a.NEL40_LIQUID_VALUES(2) = 2000.0;
            a.NEL40_LIQUID_VALUES(3) = liquid_h(a.temperature, a.pressure);
            a.NEL40_LIQUID_VALUES(5) = 1e-3;
            a.NEL40_LIQUID_VALUES(6) = 0.12;
            a.NEL40_LIQUID_VALUES(7) = 0.02;
        } else if (a.method == NEL40_VAPOUR_PHASE) {
            a.NEL40_CONSTANTS(1) = 40.0;
            a.NEL40_GAS_VALUES(1) = 2.0;
            a.NEL40_GAS_VALUES(2) = 1000.0;
            a.NEL40_GAS_VALUES(3) = vapour_h(a.temperature, a.pressure);
            a.NEL40_GAS_VALUES(5) = 1e-5;
            a.NEL40_GAS_VALUES(6) = 0.02;
        }
    }
};

class Nel40CurvesTest : public ReportUnitsTest {
protected:
    PROPERTY_PACKAGE_CONTROL& pc = c.PROPERTY_PACKAGE_CONTROL;
    DATA_SET_CURVES& dc = c.DATA_SET_CURVES;
    STREAM_SET_INDEX& si = c.STREAM_SET_INDEX;
    MixtureDatabank* bank = nullptr;

    void install() {
        auto fake = std::make_unique<MixtureDatabank>();
        bank = fake.get();
        c.component_databank.databank = std::move(fake);
    }
    // Set 2 of stream 1 (components 1 and 2, codes 17 and 18), grid of the vapour fractions Q
    // from 300 K in steps of 10 K at 2 bar.
    void grid(std::vector<double> Q, int64_t nb, int64_t nd, double Tb, double Td, int64_t components = 2) {
        STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
        si.SET_STREAM(2) = 1;
        d.STREAM_FIRST_COMPONENT(1) = 1;
        d.STREAM_LAST_COMPONENT(1) = components;
        d.COMPONENT_BANK_CODE(1) = 17;
        d.COMPONENT_BANK_CODE(2) = 18;
        d.STREAM_COMPOSITION(1, 1) = 1.0 / static_cast<double>(components);
        d.STREAM_COMPOSITION(1, 2) = components == 2 ? 0.5 : 0.0;
        d.SET_PHASE_CODE(2) = 2;
        si.STREAM_MOL_WEIGHT(1) = 45.0;
        pc.WC_GRID(0) = 2.0e5;
        pc.WC_POINT_COUNT = static_cast<int64_t>(Q.size());
        for (int64_t k = 1; k <= pc.WC_POINT_COUNT; ++k) {
            pc.WC_TEMPERATURE(k) = 290.0 + 10.0 * k;
            pc.WC_VAPOUR_FRACTION(k) = Q[static_cast<size_t>(k - 1)];
        }
        pc.WC_BUBBLE_INDEX = nb;
        pc.WC_DEW_INDEX = nd;
        pc.WC_BUBBLE_TEMPERATURE = Tb;
        pc.WC_DEW_TEMPERATURE = Td;
        pc.WC_BUBBLE_SLOPE = 20.0;
        pc.WC_DEW_SLOPE = 25.0;
    }
    void generate() { GENERATE_NEL40_CURVES(c, context, 2, status); }
    void expect_finite() {
        for (int64_t i = 1; i <= 26; ++i)
            for (int64_t q = 1; q <= 3; ++q) EXPECT_TRUE(std::isfinite(dc.SET_THX_CURVE(i, q, 2))) << i << " " << q;
        for (int64_t f = 1; f <= 2; ++f) EXPECT_TRUE(std::isfinite(dc.SET_BOUNDARY_FACTOR(f, 2)));
    }
};


// The shipped databank answers 9999 to every request: one P35 error line, the range line of
// every liquid point (300 K is 26.85 C), twelve entries 833 of class error, 13 errors counted,
// and tables of zeros, never a NaN.
TEST_F(Nel40CurvesTest, ShippedDatabankEndsInCountedErrors) {
    grid(std::vector<double>(12, 0.0), 0, 0, 0.0, 0.0);
    generate();
    const Lines out = written(FIRST);
    EXPECT_EQ(count_containing(out, " *** ERROR P35 *** PROPERTY ERRORS FROM NEL40:"), 1);
    EXPECT_EQ(count_containing(out, " *** LIQUID PROPERTIES AT  26.85 C: NEL40 DEBUG CODE =9999 ( 0 0 0 0 0 )"), 1);
    EXPECT_EQ(count_containing(out, ": NEL40 DEBUG CODE =9999"), 12);
    EXPECT_EQ(count_containing(out, "VAPOUR PROPERTIES"), 0);
    const CheckMessageList& list = c.CHECK_MESSAGE_LIST;
    ASSERT_EQ(list.count, 12);
    for (int64_t e = 1; e <= 12; ++e) {
        EXPECT_EQ(list.code(e), 833);
        EXPECT_EQ(list.severity(e), 1);
        EXPECT_EQ(list.record(e), 3);  // a liquid request
    }
    EXPECT_EQ(status.errors, 13);
    EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(2), 0);
    EXPECT_EQ(dc.SET_BOUNDARY_FACTOR(1, 2), 1.0);
    EXPECT_EQ(dc.SET_BOUNDARY_FACTOR(2, 2), 1.0);
    expect_finite();
}

// A two-phase grid on the shipped databank: molecular weights of 0 would make the vapour mass
// fraction 0 / 0; it takes the molar fraction instead and everything stays finite.
TEST_F(Nel40CurvesTest, ShippedDatabankTwoPhaseGridStaysFinite) {
    grid({0.0, 0.3, 0.6, 1.0}, 1, 4, 300.0, 330.0);
    generate();
    expect_finite();
    EXPECT_DOUBLE_EQ(dc.CURVE_QUALITY(2, 2), 0.3);
    EXPECT_GT(status.errors, 0);
}

// Liquid M 50, h 1e5 and vapour M 40, h 5e5 at a molar vapour fraction 0.5: w = 20 / 45 = 4/9,
// h = 5/9 x 1e5 + 4/9 x 5e5 = 277,777.8 J/kg. No message on status 0.
TEST_F(Nel40CurvesTest, MixtureCurveFromBothPhases) {
    install();
    grid({0.0, 0.5, 1.0}, 1, 3, 300.0, 320.0);
    generate();
    EXPECT_NEAR(dc.CURVE_QUALITY(2, 2), 4.0 / 9.0, 1e-12);
    EXPECT_NEAR(dc.CURVE_ENTHALPY(2, 2), 277777.78, 0.01);
    EXPECT_EQ(dc.SET_LIQUID_TABLE(2, 2, 2), 800.0);
    EXPECT_EQ(dc.SET_VAPOUR_TABLE(1, 3, 2), 1000.0);  // vapour table from the bubble point on
    EXPECT_EQ(dc.SET_PAIR_TABLE(1, 2, 2), 40.0);
    EXPECT_EQ(si.SET_LIQUID_POINT_COUNT(2), 3);
    EXPECT_EQ(si.SET_VAPOUR_POINT_COUNT(2), 3);
    EXPECT_EQ(si.STREAM_SURFACE_TENSION_GIVEN(1), 1);
    EXPECT_EQ(status.errors + status.warnings, 0);
    EXPECT_EQ(written(FIRST).size(), 0u);
}

// A vapour enthalpy 2000 (T - 273.15) J/kg at any pressure: the dew enthalpy slope is 2000 times
// the dew line's slope (25 K), whether the dew point is a grid point or is added behind the grid,
// where its index is its curve position.
TEST_F(Nel40CurvesTest, DewEnthalpySlope) {
    install();
    bank->vapour_h = [](double T, double) { return 2000.0 * (T - 273.15); };
    grid({0.0, 0.5, 1.0}, 1, 3, 300.0, 320.0);
    generate();
    EXPECT_NEAR(dc.SET_BOUNDARY_FACTOR(2, 2), 2000.0 * 25.0, 1e-6);
    // Bubble liquid at 1e5 J/kg everywhere: no change along the bubble line.
    EXPECT_NEAR(dc.SET_BOUNDARY_FACTOR(1, 2), 0.0, 1e-9);

    grid({0.0, 0.5, 0.8}, 1, 0, 300.0, 335.0);
    generate();
    EXPECT_EQ(c.LEVEL_PROPERTY_TABLES.LEVEL_DEW_ADDED(2), 1);
    EXPECT_EQ(si.CURVE_POINT_COUNT(2), 4);
    EXPECT_EQ(si.CURVE_DEW_INDEX(2), 4);
    EXPECT_EQ(dc.CURVE_TEMPERATURE(4, 2), 335.0);
    EXPECT_NEAR(dc.CURVE_ENTHALPY(4, 2), 2000.0 * (335.0 - 273.15), 1e-6);
    EXPECT_NEAR(dc.SET_BOUNDARY_FACTOR(2, 2), 2000.0 * 25.0, 1e-6);
}

// A bubble temperature below the grid but above 0.9 T(1): curve point 1, every grid point one up.
TEST_F(Nel40CurvesTest, BubblePointAddedInFront) {
    install();
    grid({0.3, 0.6, 1.0}, 0, 3, 280.0, 320.0);
    generate();
    EXPECT_EQ(si.CURVE_BUBBLE_INDEX(2), 1);
    EXPECT_EQ(si.CURVE_DEW_INDEX(2), 4);
    EXPECT_EQ(si.CURVE_POINT_COUNT(2), 4);
    EXPECT_EQ(dc.CURVE_TEMPERATURE(1, 2), 280.0);
    EXPECT_EQ(dc.CURVE_ENTHALPY(1, 2), 1.0e5);
    EXPECT_EQ(dc.CURVE_TEMPERATURE(2, 2), 300.0);
    EXPECT_EQ(c.LEVEL_PROPERTY_TABLES.LEVEL_VAPOUR_MOL_WEIGHT(1, 2), 40.0);
    EXPECT_EQ(c.LEVEL_PROPERTY_TABLES.LEVEL_LIQUID_MOL_WEIGHT(1, 2), 45.0);
}

// Status 103 raises nothing and the answers are stored; liquid water (code 1) alone gets the
// latent heat at 0 C added to its curve enthalpies.
TEST_F(Nel40CurvesTest, SilentStatusAndLiquidWater) {
    install();
    bank->answer = 103;
    grid(std::vector<double>(4, 0.0), 0, 0, 0.0, 0.0, 1);
    c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_BANK_CODE(1) = NEL40_WATER;
    generate();
    EXPECT_EQ(status.errors + status.warnings, 0);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.count, 0);
    EXPECT_EQ(written(FIRST).size(), 0u);
    EXPECT_EQ(dc.CURVE_ENTHALPY(1, 2), 1.0e5 + 2547000.0);
}

// Within one set a series of warnings prints WARNING P35 once; the change to errors prints
// ERROR P35, and the errors that follow print no further P35.
TEST_F(Nel40CurvesTest, P35OncePerSeriesOfOneClass) {
    install();
    bank->answer = 50;
    bank->errors_after = 3;
    grid(std::vector<double>(6, 0.0), 0, 0, 0.0, 0.0);
    generate();
    const Lines out = written(FIRST);
    EXPECT_EQ(count_containing(out, " ** WARNING P35 ** PROPERTY WARNING FROM NEL40:"), 1);
    EXPECT_EQ(count_containing(out, " ** LIQUID PROPERTIES AT"), 3);
    EXPECT_EQ(count_containing(out, "ERROR P35"), 1);
    EXPECT_EQ(status.warnings, 1 + 3);
    EXPECT_EQ(status.errors, 1 + 3);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
