#include "core/properties/reports/component_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "properties/report_units.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// The report of a methane component written by hand from the field lists (values divided by the
// unit table's factors; the critical density M / Vc = 16.04 / 0.0986 kg/m3).
const std::vector<std::string> SI_COMPONENT = {
    "  -----------------------------------------------------------------------------",
    "",
    "  *** COMPONENT  DATA - SET 1:         METHANE             ",
    "     OBTAINED FROM NEL40 DATA BANK FOR METHANE             ",
    " ",
    "           STREAM  COMPONENT      PHASE       DATA  DATA BANK",
    "           NUMBER     NUMBER                SOURCE       CODE",
    "                1          1          2          3         12",
    "                                                                      DATA SOURCE =3: PROPERTIES FROM  DELK  BANK: NEL40",
    "           MOL.WT  CRIT.TEMP  CRIT.PRES  CRIT.DENS   ACENTRIC",
    "                       DEG C        BAR      KG/M3     FACTOR",
    "            16.04     -82.59      45.99     162.68       0.01",
    "",
    "  *** SATURATED LIQUID PROPERTIES",
    "",
    "      TEMPERATURE    DENSITY  SPEC.HEAT  VISCOSITY    TH.COND. SURF.TENS.",
    "            DEG C      KG/M3    KJ/KG K     CPOISE      W/M K    DYNE/CM",
    "          -173.15     438.90      3.400     0.1500     0.2000     16.000",
    "          -123.15     376.00      4.000     0.0700     0.1500      6.000",
    "",
    "  *** SATURATION LINE PROPERTIES",
    "",
    "        VAP.PRESS. LATENT HT.  VAP.ENTH.",
    "              BAR      KJ/KG      KJ/KG",
    "          0.34000     510.00     600.00",
    "           10.400     420.00",
    "",
    "  *** IDEAL GAS PROPERTIES",
    "",
    "      TEMPERATURE   ENTHALPY  SPEC.HEAT  VISCOSITY    TH.COND.",
    "            DEG C      KJ/KG    KJ/KG K     CPOISE      W/M K",
    "            26.85     900.00      2.230    0.01100    0.03400",
    "",
    "  *** INTERACTION DATA FOR THIS COMPONENT (I)",
    "",
    "      DATA BANK CODE / DATA SET NO. FOR 2ND COMPONENT J,",
    "                                        AND INTERACTION PARAMETERS K(I,J)",
    "         CODE/SET(J)  K(I,J)   CODE/SET(J)  K(I,J)   CODE/SET(J)  K(I,J)",
    "           13   2     0.030",
    "  -----------------------------------------------------------------------------",
};
const std::vector<std::string> BRITISH_COMPONENT = {
    "  -----------------------------------------------------------------------------",
    "",
    "  *** COMPONENT  DATA - SET 1:         METHANE             ",
    "     OBTAINED FROM NEL40 DATA BANK FOR METHANE             ",
    " ",
    "           STREAM  COMPONENT      PHASE       DATA  DATA BANK",
    "           NUMBER     NUMBER                SOURCE       CODE",
    "                1          1          2          3         12",
    "                                                                      DATA SOURCE =3: PROPERTIES FROM  DELK  BANK: NEL40",
    "           MOL.WT  CRIT.TEMP  CRIT.PRES  CRIT.DENS   ACENTRIC",
    "                       DEG F       PSIA     LB/FT3     FACTOR",
    "            16.04    -116.66     667.03      10.16       0.01",
    "",
    "  *** SATURATED LIQUID PROPERTIES",
    "",
    "      TEMPERATURE    DENSITY  SPEC.HEAT  VISCOSITY    TH.COND. SURF.TENS.",
    "            DEG F     LB/FT3   BTU/LB F         CP BTU/H FT F    DYNE/CM",
    "          -279.67      27.40      0.812     0.1500     0.1156     16.000",
    "          -189.67      23.47      0.955     0.0700     0.0867      6.000",
    "",
    "  *** SATURATION LINE PROPERTIES",
    "",
    "        VAP.PRESS. LATENT HT.  VAP.ENTH.",
    "             PSIA     BTU/LB     BTU/LB",
    "          4.93128     219.26     257.95",
    "          150.839     180.57",
    "",
    "  *** IDEAL GAS PROPERTIES",
    "",
    "      TEMPERATURE   ENTHALPY  SPEC.HEAT  VISCOSITY    TH.COND.",
    "            DEG F     BTU/LB   BTU/LB F       CP   BTU/H FT F",
    "            80.33     386.93      0.533    0.01100    0.01964",
    "",
    "  *** INTERACTION DATA FOR THIS COMPONENT (I)",
    "",
    "      DATA BANK CODE / DATA SET NO. FOR 2ND COMPONENT J,",
    "                                        AND INTERACTION PARAMETERS K(I,J)",
    "         CODE/SET(J)  K(I,J)   CODE/SET(J)  K(I,J)   CODE/SET(J)  K(I,J)",
    "           13   2     0.030",
    "  -----------------------------------------------------------------------------",
};

// Component 1, methane from the NEL40 bank, in stream 1 with ethane (component 2, code 13); an
// SRK data set of the package's own VLE makes the interaction section wanted.
class ComponentReport : public ReportUnitsTest {
protected:
    static constexpr int64_t BANK = 43;

    void SetUp() override {
        ReportUnitsTest::SetUp();
        context.second_unit = SECOND;
        STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
        PROPERTY_PACKAGE_CONTROL& p = c.PROPERTY_PACKAGE_CONTROL;
        c.PROPERTY_NAME_STORE.COMPONENT_NAME(1) = "METHANE";
        c.PROPERTY_NAME_STORE.COMPONENT_BANK_NAME(1) = "METHANE";
        c.PROPERTY_NAME_STORE.COMPONENT_NAME(2) = "ETHANE";
        d.STREAM_FIRST_COMPONENT(1) = 1;
        d.STREAM_LAST_COMPONENT(1) = 2;
        d.STREAM_COMPONENT_SLOT(1, 1) = 1;
        d.STREAM_COMPONENT_SLOT(1, 2) = 2;
        for (int64_t k : {1, 2}) {
            d.COMPONENT_DATA_SOURCE(k) = 3;
            d.COMPONENT_PHASE_CODE(k) = 2;
        }
        d.COMPONENT_BANK_CODE(1) = 12;
        d.COMPONENT_BANK_CODE(2) = 13;
        d.COMPONENT_MOL_WEIGHT(1) = 16.04;
        d.COMPONENT_CRITICAL_T(1) = 190.56;
        d.COMPONENT_CRITICAL_P(1) = 45.99e5;
        d.COMPONENT_CRITICAL_DENSITY(1) = 0.0986;  // m3/kmol
        d.COMPONENT_ACENTRIC_FACTOR(1) = 0.011;
        d.SET_STREAM_TAG(1, 1) = 1;
        d.SET_VLE_METHOD(1) = 1;
        d.SET_DATA_SOURCE(1) = 3;
        // The SRK mixture reads the entry below the diagonal; the other one must not be printed.
        p.BINARY_COEFFICIENTS(2, 1) = 0.03;
        p.BINARY_COEFFICIENTS(1, 2) = 0.5;

        const double sat[2][9] = {{100, 438.9, 3400, 1.5e-4, 0.2, 0.016, 0.34e5, 5.1e5, 6e5},
                                  {150, 376.0, 4000, 0.7e-4, 0.15, 0.006, 10.4e5, 4.2e5, MISSING_VALUE}};
        set_saturated(2, [&](int64_t k, int64_t r) { return sat[k - 1][r - 1]; });
        const double gas[5] = {300, 9e5, 2230, 1.1e-5, 0.034};
        p.COMPONENT_GAS_POINT_COUNT(1) = 1;
        for (int64_t r = 1; r <= 5; ++r) c.COMPONENT_DATA_POINTS.COMPONENT_GAS_POINTS(1, r, 1) = gas[r - 1];
    }

    template <class Value>
    void set_saturated(int64_t n, Value value) {
        c.PROPERTY_PACKAGE_CONTROL.COMPONENT_LIQUID_POINT_COUNT(1) = n;
        for (int64_t k = 1; k <= n; ++k)
            for (int64_t r = 1; r <= 9; ++r) c.COMPONENT_DATA_POINTS.COMPONENT_LIQUID_POINTS(k, r, 1) = value(k, r);
    }
    void restart() {
        for (int64_t unit : {FIRST, SECOND, BANK}) c.units.close(unit);
        context = PROPERTY_REPORT_CONTEXT{};
        SetUp();
    }
    static Lines starting_with(const Lines& lines, const std::string& head) {
        Lines out;
        for (const std::string& l : lines)
            if (l.rfind(head, 0) == 0) out.push_back(l);
        return out;
    }
};


// The report line for line in SI and British units. Reservations: 12 at the start, then the
// three sections (2 + 5 points, 2 + 5, 1 + 5), the interaction section (0 / 3 + 7) and the
// closing rule.
TEST_F(ComponentReport, ReportLineForLine) {
    struct Case { int64_t unit_set; const std::vector<std::string>* expected; };
    for (const Case& k : {Case{1, &SI_COMPONENT}, Case{2, &BRITISH_COMPONENT}}) {
        SCOPED_TRACE(k.unit_set);
        restart();
        context.unit_set = k.unit_set;
        PRINT_COMPONENT_DATA(c, context, 1, COMPONENT_REPORT, 1, 0);
        EXPECT_EQ(written(FIRST), *k.expected);
        EXPECT_TRUE(written(SECOND).empty());
        EXPECT_EQ(context.lines_used, 12 + 7 + 7 + 6 + 7 + 1);
    }
}

// The phase indicator chooses the sections: 0 the saturated liquid, 1 the ideal gas, 2 all three.
TEST_F(ComponentReport, PhaseIndicatorChoosesTheSections) {
    struct Case { int64_t phase; int64_t saturated, line, gas; };
    for (const Case& k : {Case{0, 1, 0, 0}, Case{1, 0, 0, 1}, Case{2, 1, 1, 1}}) {
        SCOPED_TRACE(k.phase);
        restart();
        c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_PHASE_CODE(1) = k.phase;
        PRINT_COMPONENT_DATA(c, context, 1, COMPONENT_REPORT, 1, 0);
        const Lines lines = written(FIRST);
        EXPECT_EQ(count_containing(lines, "*** SATURATED LIQUID PROPERTIES"), k.saturated);
        EXPECT_EQ(count_containing(lines, "*** SATURATION LINE PROPERTIES"), k.line);
        EXPECT_EQ(count_containing(lines, "*** IDEAL GAS PROPERTIES"), k.gas);
    }
}

// Nine saturated points as property lines: six values on " 411 ", three on " 411A". The vapour
// pressures cross 100 Pa between points 6 and 7: line 421 takes the exponent form of its small
// first point, 421A the fixed form of its seventh.
TEST_F(ComponentReport, PropertyLinesOfNinePoints) {
    set_saturated(9, [](int64_t k, int64_t r) {
        if (r == 1) return 100.0 + 10.0 * k;
        if (r == 7) return k <= 6 ? 50.0 : 500.0;
        return r == 9 ? 6e5 : 1.0;
    });
    PRINT_COMPONENT_DATA(c, context, 0, COMPONENT_CARD_ECHO, 1, 1);
    const Lines lines = written(FIRST);
    const Lines first = starting_with(lines, " 411 "), more = starting_with(lines, " 411A");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(more.size(), 1u);
    EXPECT_EQ(first[0].size(), 5u + 6 * 11);
    EXPECT_EQ(more[0], " 411A    -103.15     -93.15     -83.15");
    EXPECT_EQ(starting_with(lines, " 421 ")[0].substr(5, 11), "  0.500E-03");
    EXPECT_EQ(starting_with(lines, " 421A")[0].substr(5, 11), "     0.0050");
    EXPECT_EQ(starting_with(lines, " 423A").size(), 1u);
}

// Interaction parameters of component 1 with partners 2 to 8: three lines, partners 2-4, 5-7, 8.
TEST_F(ComponentReport, InteractionParametersThreeToALine) {
    c.STREAM_COMPONENT_DEFINITIONS.STREAM_LAST_COMPONENT(1) = 8;
    for (int64_t J = 2; J <= 8; ++J) c.PROPERTY_PACKAGE_CONTROL.BINARY_COEFFICIENTS(J, 1) = 0.01 * J;
    PRINT_INTERACTION_DATA(c, context, 1, COMPONENT_REPORT, 1, 8, c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_BANK_CODE);
    const Lines lines = written(FIRST);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[6].size(), 5u + 3 * 22);
    EXPECT_EQ(lines[8], "            0   8     0.080");
    EXPECT_EQ(context.lines_used, (8 - 1 - 1) / 3 + 7);
}

// The interaction section of a databank component needs an SRK set of the databank (method above
// 0, source 3) in a stream holding the component; the set's stream is its stream word, or where
// the direct intake wrote none, the stream the table intake tied the set to (a run's sets). A run
// fills its matrix for exactly those streams, so its report shows the coefficients it uses.
TEST_F(ComponentReport, InteractionSectionForTheSetsOfEitherIntake) {
    struct Case { const char* why; int64_t word, tie, method, source, first; int64_t sections; };
    for (const Case& k : {Case{"stream word", 1, 0, 1, 3, 1, 1}, Case{"table intake's tie", 0, 1, 1, 3, 1, 1},
                          Case{"neither", 0, 0, 1, 3, 1, 0}, Case{"tie to a set without SRK", 0, 1, 0, 3, 1, 0},
                          Case{"tie to a set of tables", 0, 1, 1, 1, 1, 0},
                          Case{"component outside the stream", 0, 1, 1, 3, 2, 0}}) {
        SCOPED_TRACE(k.why);
        restart();
        STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
        d.SET_STREAM_TAG(1, 1) = k.word;
        c.STREAM_SET_INDEX.SET_STREAM(1) = k.tie;
        d.SET_VLE_METHOD(1) = k.method;
        d.SET_DATA_SOURCE(1) = k.source;
        d.STREAM_FIRST_COMPONENT(1) = k.first;
        PRINT_COMPONENT_DATA(c, context, 1, COMPONENT_REPORT, 1, 0);
        const Lines lines = written(FIRST);
        EXPECT_EQ(count_containing(lines, "*** INTERACTION DATA FOR THIS COMPONENT (I)"), k.sections);
        EXPECT_EQ(count_containing(lines, "           13   2     0.030"), k.sections);
    }
}

// Above 10 the third constant is the critical density itself; at or below, a molar volume.
TEST_F(ComponentReport, CriticalDensityFromEitherForm) {
    struct Case { double vc; const char* shown; };
    for (const Case& k : {Case{0.0986, "   162.68"}, Case{162.5, "   162.50"}, Case{10.0, "     1.60"}}) {
        SCOPED_TRACE(k.vc);
        restart();
        c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_CRITICAL_DENSITY(1) = k.vc;
        PRINT_COMPONENT_DATA(c, context, 1, COMPONENT_REPORT, 1, 0);
        EXPECT_EQ(written(FIRST)[11].substr(41, 9), k.shown);
    }
}

// Component-bank lines: one pass on the bank unit, no reservation, heading, stream lines or
// closing rule; line 401 carries the code in three one-digit columns.
TEST_F(ComponentReport, BankLines) {
    ASSERT_EQ(c.units.open(BANK, {folder.file("bank.txt"), UnitOpenStatus::Replace, UnitAction::Write}),
              UnitStatus::Ok);
    PRINT_COMPONENT_DATA(c, context, BANK, COMPONENT_BANK_EXPORT, 1, 1);
    c.units.close(BANK);
    std::istringstream in(folder.read("bank.txt"));
    Lines bank;
    for (std::string l; std::getline(in, l);) bank.push_back(l);
    EXPECT_TRUE(written(FIRST).empty());
    EXPECT_EQ(context.lines_used, 0);
    ASSERT_GE(bank.size(), 6u);
    EXPECT_EQ(bank[0], "");
    EXPECT_EQ(bank[3], " 401 C012 S METHANE             ");
    EXPECT_EQ(bank[4], " ");
    EXPECT_EQ(starting_with(bank, " 403   ").size(), 1u);
    EXPECT_EQ(starting_with(bank, " 411 ").size(), 1u);
    EXPECT_EQ(count_containing(bank, "NO INTERACTION DATA INPUT"), 1);
}

// A databank code of four digits (a petroleum fraction's 9999) does not fit line 401: the
// component is left out of the bank and the report units say so.
TEST_F(ComponentReport, FourDigitCodeIsNotExported) {
    c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_BANK_CODE(1) = 9999;
    ASSERT_EQ(c.units.open(BANK, {folder.file("bank.txt"), UnitOpenStatus::Replace, UnitAction::Write}),
              UnitStatus::Ok);
    PRINT_COMPONENT_DATA(c, context, BANK, COMPONENT_BANK_EXPORT, 1, 0);
    c.units.close(BANK);
    EXPECT_TRUE(folder.read("bank.txt").empty());
    const Lines first = written(FIRST);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(first[0].find("COMPONENT DATA SET  1 NOT WRITTEN TO THE BANK FILE"), std::string::npos);
}

// The component list of a stream goes to the first open unit only, without a closing rule.
TEST_F(ComponentReport, StreamListOnTheFirstOpenUnit) {
    context.first_unit = 0;
    PRINT_COMPONENT_DATA(c, context, 0, COMPONENT_CARD_ECHO, -1, 0);
    EXPECT_TRUE(written(FIRST).empty());
    const Lines second = written(SECOND);
    ASSERT_EQ(second.size(), 5u);
    EXPECT_EQ(second[3], " 401+2          1          1          2          3         12    METHANE             ");
    EXPECT_EQ(second[4].substr(0, 7), " 401+2 ");
}

// Card echo of the stored lines 441 of the component: three pairs, two when the fifth value is
// not given, one when the third is not given either.
TEST_F(ComponentReport, InteractionInputLines) {
    PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    x.PAIR_LINE_COUNT = 3;
    const double values[3][6] = {{2, 0.1, 3, 0.2, 4, 0.3},
                                 {2, 0.1, 3, 0.2, MISSING_VALUE, MISSING_VALUE},
                                 {2, 0.1, MISSING_VALUE, MISSING_VALUE, MISSING_VALUE, MISSING_VALUE}};
    for (int64_t l = 1; l <= 3; ++l) {
        x.PAIR_LINE_COMPONENT(l) = 1;
        for (int64_t k = 1; k <= 6; ++k) x.PAIR_LINE_VALUES(k, l) = values[l - 1][k - 1];
    }
    PRINT_INTERACTION_DATA(c, context, 0, COMPONENT_CARD_ECHO, 1, 0, c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_BANK_CODE);
    const Lines lines = starting_with(written(FIRST), " 441");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], " 441            2.      0.100         3.      0.200         4.      0.300");
    EXPECT_EQ(lines[1].size(), 7u + 2 * 22);
    EXPECT_EQ(lines[2].size(), 7u + 22);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
