// The property package's set-up driver end to end: property lines of a deck through the intake,
// the data sets, the level build and the closing steps, as a run takes them; and the request
// words that shape a package run.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/package_report_blocks.h"
#include "core/properties/blocks/package_setup_blocks.h"
#include "core/properties/databanks/public_databank.h"
#include "core/properties/eos/srk.h"
#include "core/properties/intake/property_lines.h"
#include "core/properties/setup/package_setup.h"
#include "core/properties/state/stream_state.h"
#include "core/run/message_blocks.h"
#include "core/run/run_blocks.h"
#include "properties/property_check_fixture.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// Water condensing at 1.01325 bar, saturation 373.12 K (99.97 degC). Steam tables (IAPWS-95 as
// printed by Cengel & Boles, tables, interpolated to 99.97 degC): hf 419.04, hg
// 2675.5 kJ/kg (hfg 2256.5), subcooled water at 80 degC 335.02 kJ/kg, superheated steam at
// 1 bar and 150 degC 2776.6 kJ/kg; liquid and vapour properties at the same points.
std::string condensing_water_deck() {
    std::string d = read_example("forced_draught_water_cooler_si.wyi");
    d = with_line(d, "302 ", "302 1 0 2 1");
    d = with_line(d, "303 ", "303 1.01325 * 18.015 80 150");
    const char* lines[] = {"311 80 99.97",         "312 971.8 958.4",     "313 4.197 4.217",
                           "314 0.354 0.282",      "315 0.670 0.679",     "316 62.6 58.9",
                           "321 80 99.97 99.97 150", "322 335.02 419.04 2675.5 2776.6"};
    for (const char* l : lines) d = with_line(d, std::string(l, 4), l);
    return with_line(d, "323 ", "323 0 0 1 1\n"
                                "331 * * 99.97 150\n"
                                "332 * * 0.5977 0.5164\n"
                                "333 * * 2.080 1.980\n"
                                "334 * * 0.01227 0.01418\n"
                                "335 * * 0.02509 0.02880");
}

class PackageSetup : public PropertyCheckTest {
protected:
    PACKAGE_SETUP_REQUEST request{};
    FArray<double, PACKAGE_STREAMS> pressures{};

    void SetUp() override {
        PropertyCheckTest::SetUp();
        request(4) = 3;
        request(5) = 1;
        request(6) = 1;
        request(13) = 20;
        request(16) = 1;
        request(17) = 1;
        request(18) = 5;
        pressures.fill(1.01325e5);
    }
    // The deck's property lines as the deck reader hands them to the line store.
    void store_lines(const std::string& deck) {
        store_property_lines(deck, status);
    }
    // The example decks' cooling water: one set at 5 bar, 40 to 100 degC.
    void store_cooling_water() {
        store_lines(read_example("forced_draught_water_cooler_si.wyi"));
        pressures(1) = 5.0e5;
    }
    // Propane and n-butane of the public databank as two component data sets, each with the
    // fraction given, at 10 bar.
    void run_propane_butane(const std::string& fraction) {
        c.component_databank.databank = std::make_unique<PublicComponentDatabank>();
        store_lines("301 S    1 PROPANE BUTANE\n302 1 2 2 3 0 1100\n303 10 * * 20 90 1\n"
                    "401 C    1 PROPANE\n402 1 1 2 3 17 " + fraction + "\n"
                    "401 C    1 N-BUTANE\n402 1 2 2 3 18 " + fraction + "\n");
        pressures(1) = 10.0e5;
        run(280.0, 370.0);
    }
    // The example gas cooler's natural gas, six components of the public databank, at 30 bar
    // from 170 to 400 K.
    void set_up_natural_gas_at_30_bar() {
        c.component_databank.databank = std::make_unique<PublicComponentDatabank>();
        store_lines(read_example("natural_gas_cooler_si.wyi"));
        pressures(1) = 30.0e5;
        run(170.0, 400.0);
    }
    void run(double a = 300.0, double b = 450.0) {
        const FArray<int64_t, 2> basis{1, 1};
        const FArray<double, PACKAGE_COMPONENTS, 2> compositions{};
        SETUP_STREAM_PROPERTIES(c, request, PACKAGE_COMPONENTS, 2, basis.flat(), compositions.flat(), pressures, a, b,
                                "WYMO6", status);
    }
    static int64_t count_containing(const TextLines& lines, const std::string& text) {
        int64_t n = 0;
        for (const std::string& l : lines) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(PackageSetup, CondensingWaterAgreesWithTheSteamTables) {
    store_lines(condensing_water_deck());
    run();
    ASSERT_EQ(status.errors, 0);
    EXPECT_EQ(status.warnings, 0);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.count, 0);

    const double P = 1.01325e5, Tsat = 373.12;
    double T = 0, h = 0, x = 0, dTdh = 0;
    STREAM_FLASH(c, 1, 0, 4, P, T, h, x, dTdh);
    EXPECT_NEAR(T, Tsat, 0.01);
    const double h_bubble = h;
    STREAM_FLASH(c, 1, 0, 5, P, T, h, x, dTdh);
    EXPECT_NEAR(T, Tsat, 0.01);
    const double h_dew = h;
    // The level's latent heat against hfg = 2257 kJ/kg at the normal boiling point.
    EXPECT_NEAR(h_dew - h_bubble, 2257.0e3, 0.005 * 2257.0e3);
    EXPECT_NEAR(c.LEVEL_PROPERTY_TABLES.LEVEL_LATENT_HEAT(2, 1), 2257.0e3, 0.005 * 2257.0e3);

    h = 0.5 * (h_bubble + h_dew);
    STREAM_FLASH(c, 1, 0, 2, P, T, h, x, dTdh);
    EXPECT_NEAR(x, 0.5, 1e-6);
    EXPECT_NEAR(T, Tsat, 0.01);
}

// Equimolar propane / n-butane at 10 bar given as tables: bubble 320.17 K (47.02 degC) and dew
// 332.34 K (59.19 degC) from an SRK calculation of our own for this test (constants of Poling,
// Prausnitz & O'Connell, 5th ed., appendix A; kij 0); the set-up keeps the given points, whatever
// the regrid and the curve checks do with the curve between them.
TEST_F(PackageSetup, MixtureTablesKeepTheirBubbleAndDewPoints) {
    std::string d = read_example("forced_draught_water_cooler_si.wyi");
    d = with_line(d, "302 ", "302 1 0 2 1");
    d = with_line(d, "303 ", "303 10 * 51.11 20 80");
    const char* lines[] = {"311 26.85 47.02", "312 530 510", "313 2.55 2.65", "314 0.12 0.10",
                           "315 0.100 0.094", "316 8.5 6.5", "321 26.85 47.02 51 55 59.19 76.85",
                           "322 0 52.4 160 280 400 434"};
    for (const char* l : lines) d = with_line(d, std::string(l, 4), l);
    d = with_line(d, "323 ", "323 0 0 0.3 0.65 1 1\n"
                             "331 * * * * 59.19 76.85\n"
                             "332 * * * * 21.5 19.5\n"
                             "333 * * * * 1.95 1.90\n"
                             "334 * * * * 0.0088 0.0093\n"
                             "335 * * * * 0.019 0.021");
    store_lines(d);
    pressures(1) = 10.0e5;
    run(290.0, 360.0);
    ASSERT_EQ(status.errors, 0);
    double T = 0, h = 0, x = 0, dTdh = 0;
    STREAM_FLASH(c, 1, 0, 4, 10.0e5, T, h, x, dTdh);
    EXPECT_NEAR(T, 320.17, 0.01);
    STREAM_FLASH(c, 1, 0, 5, 10.0e5, T, h, x, dTdh);
    EXPECT_NEAR(T, 332.34, 0.01);
}

// The same mixture as two databank components of the public databank, given as two component
// data sets of 0.5 mole fraction each: the generated curve's bubble and dew points lie within
// 1 K of the SRK values above.
TEST_F(PackageSetup, MixtureOfPublicDatabankComponentsAgreesWithSrk) {
    run_propane_butane("-0.5");
    ASSERT_EQ(status.errors, 0);
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    EXPECT_NEAR(d.STREAM_COMPOSITION(1, 1), 0.5, 1e-12);
    EXPECT_NEAR(d.STREAM_COMPOSITION(1, 2), 0.5, 1e-12);
    // A generated set's data are calculated, and the property report says so.
    EXPECT_EQ(c.LEVEL_PROPERTY_TABLES.LEVEL_HAS_PHASE_ENTHALPIES(1), ORIGIN_CALCULATED);
    double T = 0, h = 0, x = 0, dTdh = 0;
    STREAM_FLASH(c, 1, 0, 4, 10.0e5, T, h, x, dTdh);
    EXPECT_NEAR(T, 320.17, 1.0);
    STREAM_FLASH(c, 1, 0, 5, 10.0e5, T, h, x, dTdh);
    EXPECT_NEAR(T, 332.34, 1.0);
}

// The example gas cooler's rich natural gas at 30 bar, six databank components given as mole
// fractions: the generated curve's bubble and dew points lie within 0.05 K (the reference's
// printed digits) of 183.23 K and 284.04 K, from an SRK flash of our own for this test
// (successive substitution on the K-values, bisection in T) with the public databank's Tc, Pc and
// acentric factors and the pair coefficients of its binary pair table (0 for pairs the table
// lacks). The same flash without pair coefficients gives 183.99 K and 284.55 K, where the
// package's own stood while the table's coefficients did not reach its equilibrium.
TEST_F(PackageSetup, NaturalGasOfTheExampleCoolerAgreesWithSrk) {
    set_up_natural_gas_at_30_bar();
    ASSERT_EQ(status.errors, 0);
    EXPECT_NEAR(c.STREAM_COMPONENT_DEFINITIONS.STREAM_COMPOSITION(1, 1), 0.70, 1e-12);
    EXPECT_NEAR(c.STREAM_COMPONENT_DEFINITIONS.STREAM_COMPOSITION(1, 6), 0.03, 1e-12);
    double T = 0, h = 0, x = 0, dTdh = 0;
    STREAM_FLASH(c, 1, 0, 4, 30.0e5, T, h, x, dTdh);
    EXPECT_NEAR(T, 183.23, 0.05);
    STREAM_FLASH(c, 1, 0, 5, 30.0e5, T, h, x, dTdh);
    EXPECT_NEAR(T, 284.04, 0.05);
}

// The same gas's generated liquid table: methane and nitrogen are above their critical points
// over most of it, yet every liquid is a liquid (density 300-600 kg/m3, specific heat
// 1.5-5 kJ/(kg K), every value finite), and at 280 K, near the dew point, the density is within
// 15 % of the liquid root of an independent SRK calculation for the liquid there (about
// 490 kg/m3).
TEST_F(PackageSetup, NaturalGasOfTheExampleCoolerHasSoundLiquids) {
    set_up_natural_gas_at_30_bar();
    ASSERT_EQ(status.errors, 0);
    const auto& table = c.DATA_SET_CURVES.SET_LIQUID_TABLE;
    const int64_t n = c.STREAM_SET_INDEX.SET_LIQUID_POINT_COUNT(1);
    ASSERT_GE(n, 2);
    int64_t below = 0;
    for (int64_t i = 1; i <= n; ++i) {
        for (int64_t col = 1; col <= 6; ++col) EXPECT_TRUE(std::isfinite(table(i, col, 1))) << i << " " << col;
        EXPECT_GE(table(i, 2, 1), 300.0) << "at " << table(i, 1, 1) << " K";
        EXPECT_LE(table(i, 2, 1), 600.0) << "at " << table(i, 1, 1) << " K";
        EXPECT_GE(table(i, 3, 1), 1500.0) << "at " << table(i, 1, 1) << " K";
        EXPECT_LE(table(i, 3, 1), 5000.0) << "at " << table(i, 1, 1) << " K";
        if (table(i, 1, 1) <= 280.0) below = i;
    }
    // Methane and nitrogen above their critical points are values beyond the data: warnings 833
    // on liquid requests.
    const CheckMessageList& list = c.CHECK_MESSAGE_LIST;
    int64_t liquid_warnings = 0;
    for (int64_t e = 1; e <= list.count; ++e)
        liquid_warnings += list.code(e) == 833 && list.record(e) == 3 && list.severity(e) == CHECK_WARNING ? 1 : 0;
    EXPECT_GT(liquid_warnings, 0);
    ASSERT_TRUE(below >= 1 && below < n) << "no liquid points around 280 K";
    const double T1 = table(below, 1, 1), T2 = table(below + 1, 1, 1);
    const double rho = table(below, 2, 1) + (280.0 - T1) / (T2 - T1) * (table(below + 1, 2, 1) - table(below, 2, 1));
    EXPECT_NEAR(rho, 490.0, 0.15 * 490.0);
}

// One mixture behind the curve and the tables: the generated vapour's density at the table's
// hottest point (the feed as a vapour) is the vapour root of the SRK the package's VLE solves,
// with the stream's own pair coefficients (the databank's binary pair table for these components).
TEST_F(PackageSetup, NaturalGasVapourTableIsTheMixtureOfTheVle) {
    set_up_natural_gas_at_30_bar();
    ASSERT_EQ(status.errors, 0);
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    const int64_t first = d.STREAM_FIRST_COMPONENT(1), last = d.STREAM_LAST_COMPONENT(1);
    FArray<double, PACKAGE_COMPONENTS> x{};
    double M = 0.0;
    for (int64_t q = first; q <= last; ++q) {
        x(q) = d.STREAM_COMPOSITION(1, q);
        M += x(q) * d.COMPONENT_MOL_WEIGHT(q);
    }
    const int64_t v = c.STREAM_SET_INDEX.SET_VAPOUR_POINT_COUNT(1);
    ASSERT_GE(v, 1);
    const double T = c.DATA_SET_CURVES.SET_VAPOUR_TABLE(v, 1, 1);
    SrkPairMatrix am{}, bm{};
    double v_liquid = 0, v_vapour = 0, a = 0, b = 0;
    int64_t flag = 0;
    ASSERT_EQ(SRK_MIXTURE_PARAMETERS(c, first, last, T, 30.0e5, x.flat(), v_liquid, v_vapour, a, b, am, bm, flag),
              PROPERTY_DONE);
    EXPECT_NEAR(c.DATA_SET_CURVES.SET_VAPOUR_TABLE(v, 2, 1), M / v_vapour, 1e-6 * M / v_vapour) << "at " << T << " K";
}

// Positive fractions on line 402 are mass fractions: equal masses of propane (44.10 kg/kmol) and
// n-butane (58.12 kg/kmol) hold 0.5686 mole fraction of propane.
TEST_F(PackageSetup, MassFractionsOfComponentDataSetsBecomeMoleFractions) {
    run_propane_butane("0.5");
    ASSERT_EQ(status.errors, 0);
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    EXPECT_NEAR(d.STREAM_MASS_COMPOSITION(1, 1), 0.5, 1e-12);
    EXPECT_NEAR(d.STREAM_COMPOSITION(1, 1), 0.5686, 1e-3);
    EXPECT_NEAR(d.STREAM_COMPOSITION(1, 2), 0.4314, 1e-3);
}

// The run's set-up kind writes nothing of its own, and a clean run no closing line; kind 2 puts
// the banner and end note on the property report unit and the closing line on the log.
TEST_F(PackageSetup, KindThreeWritesNoEndNoteNorClosingLine) {
    store_cooling_water();
    c.PROPERTY_FILE_UNITS.slots(1) = FIRST;
    c.PROPERTY_FILE_UNITS.slots(2) = SECOND;
    run();
    ASSERT_EQ(status.errors, 0);
    ASSERT_EQ(status.warnings, 0);
    EXPECT_TRUE(written(FIRST).empty());
    EXPECT_TRUE(written(SECOND).empty());
}

TEST_F(PackageSetup, KindTwoWritesTheEndNoteAndTheClosingLine) {
    store_cooling_water();
    c.PROPERTY_FILE_UNITS.slots(1) = FIRST;
    c.PROPERTY_FILE_UNITS.slots(2) = SECOND;
    request(4) = 2;
    request(3) = 60;
    run();
    ASSERT_EQ(status.errors, 0);
    ASSERT_EQ(status.warnings, 0);
    const TextLines report = written(FIRST);
    const TextLines log = written(SECOND);
    EXPECT_EQ(count_containing(report, "ENTERED: - INTERFACE TO WYMO6"), 1);
    EXPECT_EQ(count_containing(report, "SUCCESSFULLY TERMINATED"), 1);
    ASSERT_EQ(log.size(), 1u);  // banner, reports and end note go to the first unit only
    EXPECT_EQ(log.back(), " *** NO PROPERTIES PACKAGE ERRORS OR WARNINGS");
}

// Kind 1 hands its own page state in and gets it back after the banner, the set's report and
// the end note: the page number that the last page heading shows, and the lines written since.
TEST_F(PackageSetup, KindOneReturnsItsPageState) {
    store_cooling_water();
    request(1) = FIRST;
    request(3) = 60;
    request(4) = 1;
    request(11) = 40;
    request(12) = 3;
    run();
    ASSERT_EQ(status.errors, 0);
    const TextLines text = written(FIRST);
    int64_t headings = 0, since = 0;
    for (const std::string& l : text) {
        ++since;
        if (l.rfind("1 ", 0) == 0) {
            ++headings;
            since = 1;
        }
    }
    ASSERT_GE(headings, 1);  // the banner starts a page
    EXPECT_EQ(request(12), 3 + headings);
    EXPECT_NEAR(static_cast<double>(request(11)), static_cast<double>(since), 1.0);
}

// Word 6 of 0 or above 20 asks for 20 streams; the caller describes 2, so streams 3-20 get no
// basis and no fractions (never a read beyond the caller's arrays) and, having no property
// input, end the run with P10 (check entry 801) each.
class PackageStreamCount : public PackageSetup, public ::testing::WithParamInterface<int64_t> {};

TEST_P(PackageStreamCount, ZeroOrAboveTwentyIsTwenty) {
    store_cooling_water();
    request(6) = GetParam();
    run();
    EXPECT_EQ(status.errors, 19);
    EXPECT_EQ(entries(801), 19);
}

INSTANTIATE_TEST_SUITE_P(Words, PackageStreamCount, ::testing::Values(0, 25));

// The run's bounds give every set its range before the intake; 2000 K is held to 1473.15 K.
TEST_F(PackageSetup, BoundsSetEverySetRangeBeforeTheIntake) {
    request(6) = 1;
    pressures(1) = 0.0;  // the run ends after the intake, leaving the ranges as set
    run(2000.0, 300.0);
    for (int64_t s : {1, 17, 40}) {
        EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_TEMPERATURE_RANGE(1, s), 300.0);
        EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_TEMPERATURE_RANGE(2, s), 1473.15);
    }
}

// Every set's option record starts at mixing rule 3 (the old DELK rule) and generation word 1,
// whatever an earlier run left there.
TEST_F(PackageSetup, OptionRecordsStartAtTheOldDelkRule) {
    c.PACKAGE_SET_WORDS.SET_MIXING_RULE(17) = 2;
    c.PACKAGE_SET_WORDS.SET_OPTION_RECORD(2, 40) = 4;
    pressures(1) = 0.0;  // the run ends after the intake
    run();
    for (int64_t s : {1, 17, 40}) {
        EXPECT_EQ(c.PACKAGE_SET_WORDS.SET_MIXING_RULE(s), 3);
        EXPECT_EQ(c.PACKAGE_SET_WORDS.SET_OPTION_RECORD(2, s), 1);
    }
}

// A stream pressure of 0, or one that is not a number, is P16 once for its stream; the run ends
// with the fatal note (check entry 835).
class PackageUnusablePressure : public PackageSetup, public ::testing::WithParamInterface<double> {};

TEST_P(PackageUnusablePressure, IsP16) {
    store_cooling_water();
    request(6) = 2;
    pressures(2) = GetParam();
    run();
    EXPECT_GE(status.errors, 1);
    EXPECT_EQ(entries(831), 1);
    const int64_t e = last_entry(831);
    ASSERT_GT(e, 0);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(e), 16);  // the P number
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.field(e), 2);    // the stream
    EXPECT_EQ(entries(835), 1);
}

INSTANTIATE_TEST_SUITE_P(Pressures, PackageUnusablePressure, ::testing::Values(0.0, std::nan("")));

// Request word 17 of 2 still runs the table intake, and the mode word holds 1 afterwards.
TEST_F(PackageSetup, InputModeIsAlwaysTheTableIntake) {
    store_cooling_water();
    request(17) = 2;
    run();
    EXPECT_EQ(status.errors, 0);
    EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.PACKAGE_INPUT_MODE, 1);
    EXPECT_EQ(c.STREAM_SET_INDEX.CURVE_POINT_COUNT(1), 7);
}

// An out-of-range liquid viscosity stops the package after the intake: check entry 2 (host
// message 8002) and the package's fatal note (835), and no level table is built.
TEST_F(PackageSetup, BadPropertyDataEndsWithTheFatalNote) {
    const std::string deck = read_example("forced_draught_water_cooler_si.wyi");
    store_lines(with_line(deck, "314 ", "314 1.0E-8 0.547 0.466 0.404 0.354 0.315 0.282"));
    run();
    EXPECT_EQ(status.errors, 1);
    EXPECT_EQ(entries(2), 1);
    EXPECT_EQ(entries(835), 1);
    EXPECT_EQ(c.STREAM_SET_INDEX.STREAM_FIRST_SET(1), 0);
}

// A stream of one databank component (line 302: one component, data source 3, databank code 7)
// with no databank behind the interface: the fetch finds no data, error P33 (entry 831 with the
// P number and the code), and the run ends with the fatal note.
TEST_F(PackageSetup, DatabankComponentWithoutADatabankIsP33) {
    store_lines(with_line(read_example("forced_draught_water_cooler_si.wyi"), "302 ", "302 1 1 0 3 7"));
    pressures(1) = 5.0e5;
    run();
    EXPECT_EQ(status.errors, 1);
    const int64_t e = last_entry(831);
    ASSERT_GT(e, 0);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(e), 33);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.field(e), 7);
    EXPECT_EQ(entries(835), 1);
}


// A mixture whose phase no test can decide at the set pressure: propane and n-butane at 10 bar
// (two-phase from 320 to 332 K), n-butane's acentric factor then lost, so that the mixture's
// equation refuses every state; the bubble and dew searches fail and the stability test
// settles nothing. The grid set-up raises error P36 naming the stream, the data set and the
// pressure, and the package counts an error, which ends it with its fatal note rather than a
// table laid out on a phase nobody decided. Printed, the message names them too.
TEST_F(PackageSetup, AnUndecidablePhaseIsP36) {
    run_propane_butane("-0.5");
    ASSERT_EQ(status.errors, 0);
    c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_ACENTRIC_FACTOR(2) = std::nan("");
    FArray<double, PACKAGE_DATA_SETS> low{}, high{};
    low.fill(280.0);
    high.fill(370.0);
    const int64_t phase = c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(1);
    for (const bool routed : {true, false}) {
        SCOPED_TRACE(routed ? "routed" : "printed");
        route(routed);
        c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(1) = phase;
        c.CHECK_MESSAGE_LIST.count = 0;
        PACKAGE_STATUS found{};
        SETUP_STREAM_SET_GRIDS(c, context, 1, low, high, found);
        EXPECT_EQ(found.errors, 1);
        if (routed) {
            const int64_t e = last_entry(831);
            ASSERT_GT(e, 0);
            EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(e), 36);
            EXPECT_EQ(c.CHECK_MESSAGE_LIST.field(e), 1) << "the stream";
            EXPECT_EQ(c.CHECK_MESSAGE_LIST.case_index(e), 1) << "the data set";
            EXPECT_DOUBLE_EQ(c.CHECK_MESSAGE_LIST.values(1, e), 10.0e5) << "the pressure";
        } else {
            const TextLines lines = written(FIRST);
            EXPECT_GE(count_containing(lines, " *** ERROR P36 *** STREAM 1 (SET 1 OF STREAM DATA) AT  10.000 BAR"), 1);
        }
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
