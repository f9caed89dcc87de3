// The property package's unit factors and labels, its identity record and the run date text.
#include "core/run/unit_factors.h"

#include <cmath>
#include <string>

#include "core/core.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// Hand calculations with the printed factors: 32 x 0.55555555 + 255.37222 = 273.1499976 and
// 212 x 0.55555555 + 255.37222 = 373.1499966 (the factors are rounded, so not 273.15 / 373.15).
TEST_F(CoreTest, ConversionsUseThePrintedDecimals) {
    SET_UNIT_FACTORS(c);
    const auto& f = c.PROPERTY_UNIT_TABLE.UNIT_FACTOR_TABLE;
    EXPECT_NEAR(32.0 * f(1, 2) + f(2, 2), 273.1499976, 1e-9);
    EXPECT_NEAR(212.0 * f(1, 2) + f(2, 2), 373.1499966, 1e-9);
    EXPECT_NEAR(20.0 * f(1, 1) + f(2, 1), 293.15, 1e-12);
    EXPECT_DOUBLE_EQ(1.0 * f(8, 3), 98066.5);    // 1 kgf/cm2 in Pa
    EXPECT_DOUBLE_EQ(1.0 * f(10, 2), 0.29307);   // 1 Btu/h in W
    EXPECT_NEAR(3600.0 * f(11, 1), 1.0000008, 1e-12);  // 3600 kg/h in kg/s
    EXPECT_DOUBLE_EQ(f(10, 3), 1.16301);         // heat load, beside 1.163 for conductivity
    EXPECT_DOUBLE_EQ(f(6, 3), 1.163);
}

// Every factor against NIST Special Publication 811 (2008), Appendix B (IT calorie and Btu),
// within 2e-5 relative: the factors are rounded to 5 or 6 figures. Deliberate coarser roundings
// are listed with their own tolerance.
TEST_F(CoreTest, FactorsAgreeWithNistSp811) {
    SET_UNIT_FACTORS(c);
    const double lb = 0.45359237, ft = 0.3048, in = 0.0254, btu = 1055.05585262, kcal = 4186.8;
    const double degF = 5.0 / 9.0, pi = 3.14159265358979323846;
    struct Ref { int64_t row, set; double value; double tol; const char* what; };
    const Ref refs[] = {
        {1, 2, degF, 2e-5, "K per deg F"},
        {2, 2, 459.67 * degF, 2e-5, "deg F zero in K"},
        {2, 1, 273.15, 2e-5, "deg C zero in K"},
        {3, 2, lb / (ft * ft * ft), 2e-5, "lb/ft3"},
        {4, 1, 1000.0, 2e-5, "kJ/kg K"},
        {4, 2, btu / lb * 9.0 / 5.0, 2e-5, "Btu/lb F"},
        {4, 3, kcal, 2e-5, "kcal/kg K"},
        {5, 1, 1e-3, 2e-5, "centipoise"},
        {6, 2, btu / 3600.0 / ft * 9.0 / 5.0, 2e-5, "Btu/h ft F"},
        {6, 3, kcal / 3600.0, 2e-5, "kcal/h m K"},
        {7, 1, 1e-3, 2e-5, "dyne/cm"},
        {8, 1, 1e5, 2e-5, "bar"},
        {8, 2, 4.4482216152605 / (in * in), 2e-5, "psi"},
        {8, 3, 9.80665e4, 2e-5, "kgf/cm2"},
        {9, 2, btu / lb, 2e-5, "Btu/lb"},
        {9, 3, kcal, 2e-5, "kcal/kg"},
        {10, 1, 1000.0, 2e-5, "kW"},
        {10, 2, btu / 3600.0, 2e-5, "Btu/h"},
        {10, 3, kcal / 3600.0, 2e-5, "kcal/h"},
        {11, 1, 1.0 / 3600.0, 2e-5, "kg/h"},
        {11, 2, lb / 3600.0, 2e-5, "lb/h"},
        {12, 1, 1e-3, 2e-5, "mm"},
        {12, 2, in, 2e-5, "in"},
        {13, 2, ft * ft, 2e-5, "ft2"},
        {14, 2, ft * ft * ft, 2e-5, "ft3"},
        {15, 2, 1.0 / in, 2e-5, "fins/in"},
        {16, 1, pi / 180.0, 2e-5, "degree"},
        {17, 2, ft, 2e-5, "ft/s"},
        {18, 2, btu / 3600.0 / (ft * ft) * 9.0 / 5.0, 2e-5, "Btu/h ft2 F"},
        {18, 3, kcal / 3600.0, 2e-5, "kcal/h m2 K"},
        {19, 2, 1.0 / (btu / 3600.0 / (ft * ft) * 9.0 / 5.0), 2e-5, "ft2 F h/Btu"},
        // Deliberate rounding: 3600 / 4186.8 = 0.859845 is kept as 0.8598 (5.3e-5 low).
        {19, 3, 3600.0 / kcal, 6e-5, "m2 K h/kcal"},
        {20, 2, btu / 3600.0 / (ft * ft), 2e-5, "Btu/h ft2"},
        {20, 3, kcal / 3600.0, 2e-5, "kcal/h m2"},
        {21, 1, 1e6, 2e-5, "MN/m2"},
        {21, 2, 1e6 * 4.4482216152605 / (in * in), 2e-5, "Mpsia"},
        {21, 3, 1e6 * 9.80665e4, 2e-5, "Mkgf/cm2"},
        {22, 2, lb, 2e-5, "lb"},
        {23, 2, lb / ft, 2e-5, "lb/ft s2"},
        {24, 2, ft * ft / 3600.0, 2e-5, "ft2/h"},
        {25, 2, ft, 2e-5, "ft"},
    };
    const auto& f = c.PROPERTY_UNIT_TABLE.UNIT_FACTOR_TABLE;
    for (const Ref& r : refs) {
        SCOPED_TRACE(r.what);
        EXPECT_NEAR(f(r.row, r.set) / r.value, 1.0, r.tol);
    }
    // The SI and metric sets agree with SI itself wherever their unit is the SI unit.
    for (int64_t q : {3, 6, 13, 14, 15, 17, 18, 19, 20, 22, 23, 24, 25}) EXPECT_EQ(f(q, 1), 1.0) << q;
    for (int64_t s = 1; s <= 3; ++s) EXPECT_EQ(f(16, s), 0.017453) << "the angle is rounded alike";
}

TEST_F(CoreTest, LabelsAreRightAlignedInTenCharacters) {
    SET_UNIT_FACTORS_ENTRY(c);
    const auto& l = c.PROPERTY_UNIT_TABLE.PROPERTY_UNIT_LABELS;
    EXPECT_EQ(l(1, 1).view(), "     deg C");
    EXPECT_EQ(l(2, 2).view(), "     deg F");
    EXPECT_EQ(l(5, 3).view(), "centipoise");
    EXPECT_EQ(l(18, 2).view(), "Btu/h ft2F");
    EXPECT_EQ(l(4, 3).view(), " kCal/kg K");
    EXPECT_EQ(l(24, 2).view(), "     ft2/h");
}

TEST_F(CoreTest, PackageIdentityRecord) {
    double version = 0;
    FixedText<1> status("X");
    FixedText<6> code;
    FixedText<60> banner;
    PROPERTY_PACKAGE_IDENTITY(c, version, status, code, banner);
    EXPECT_EQ(version, 7.0);
    EXPECT_EQ(status.view(), " ");
    EXPECT_EQ(code.view(), "PPP   ");
    const std::string expected = std::string(" 7.00 15.04.08PPP   DELK Physical Property Package") +
                                 std::string(30, ' ');
    EXPECT_EQ(c.PROPERTY_UNIT_TABLE.PACKAGE_IDENTITY_RECORD.view(), expected);
}

TEST_F(CoreTest, RunDateTextFromTheClock) {
    struct Row { LocalTime t; const char* text; };
    const Row rows[] = {
        {{2026, 3, 5, 9, 7, 30}, "05-MAR-2026 09:07"},
        {{2024, 12, 31, 23, 59, 59}, "31-DEC-2024 23:59"},
        {{2025, 1, 1, 0, 0, 0}, "01-JAN-2025 00:00"},
    };
    for (const Row& r : rows) {
        c.platform.clock = [&] { return r.t; };
        FixedText<17> text;
        RUN_DATE_TEXT(c, text);
        EXPECT_EQ(text.view(), r.text);
    }
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
