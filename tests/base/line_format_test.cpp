#include "core/base/line_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/base/error.h"
#include "core/base/fixed_text.h"

namespace wymo {

// Every expected string below is worked by hand from the Fortran edit rules. Where rounding
// depends on the binary value, the exact decimal expansion of the double is quoted in the row.

namespace WYMO_TEST_FILE {
struct IntRow { int w, m; int64_t v; const char* expected; const char* why; };
struct RealRow { int w, d, k; double v; const char* expected; const char* why; };
constexpr double INF = std::numeric_limits<double>::infinity();

TEST(FormatI, RightJustifiedMinimumDigitsAndStarFill) {
    const int64_t MIN = std::numeric_limits<int64_t>::min();
    const int64_t MAX = std::numeric_limits<int64_t>::max();
    const IntRow rows[] = {
        {4, -1, -32767, "****", "six characters in four"},
        {4, -1, 1234, "1234", "digits exactly fill"},
        {4, -1, 12345, "****", "one digit too many"},
        {4, -1, -123, "-123", "sign and digits exactly fill"},
        {4, -1, -1234, "****", "the sign is the one too many"},
        {3, -1, 0, "  0", "zero shows one digit"},
        {1, -1, 7, "7", "width one"},
        {1, -1, -1, "*", "width one has no room for a sign"},
        {19, -1, MAX, "9223372036854775807", "largest int64 fills 19"},
        {20, -1, MIN, "-9223372036854775808", "most negative int64 has a magnitude too"},
        {19, -1, MIN, "*******************", "most negative int64 one short"},
        {5, 3, 7, "  007", "Iw.m pads with leading zeros"},
        {5, 3, -7, " -007", "the sign goes before the zeros"},
        {4, 3, -7, "-007", "Iw.m exactly fills"},
        {3, 3, -7, "***", "m digits plus the sign overflow"},
        {5, 3, 12345, "12345", "more digits than m"},
        {3, 0, 0, "   ", "Iw.0 of zero is all blanks"},
        {3, 0, 5, "  5", "Iw.0 of a non-zero value"},
        {3, 1, 0, "  0", "Iw.1 of zero shows the zero"},
    };
    for (const IntRow& r : rows) {
        SCOPED_TRACE(r.why);
        const std::string s = r.m < 0 ? format_I(r.w, r.v) : format_I(r.w, r.m, r.v);
        EXPECT_EQ(s, r.expected);
        Line line;
        if (r.m < 0) line.I(r.w, r.v); else line.I(r.w, r.m, r.v);
        EXPECT_EQ(line.str(), r.expected);
    }
}

// The rounding rule on its own: nearest on the exact binary value, exact halves away from zero.
// printf would give 0.12, 2. and -0.12 for the first three (glibc rounds exact halves to even).
TEST(FormatF, RoundsTheExactBinaryValueWithHalvesAwayFromZero) {
    const RealRow rows[] = {
        {5, 2, 0, 0.125, " 0.13", "0.125 is exact: a half, away from zero"},
        {3, 0, 0, 2.5, " 3.", "2.5 is exact: a half, away from zero"},
        {6, 2, 0, -0.125, " -0.13", "negative half, away from zero"},
        {4, 0, 0, -2.5, " -3.", "negative half at d = 0"},
        {2, 0, 0, 1.5, "2.", "1.5 to 2 (half-even would agree: not the distinguishing case)"},
        {3, 0, 0, 0.5, " 1.", "0.5 to 1: the carry creates the integer digit"},
        {5, 3, 0, 0.0625, "0.063", "1/16 exact: half at the fourth decimal"},
        {6, 3, 0, -0.0625, "-0.063", "negative 1/16"},
        {4, 1, 0, 0.15, " 0.1", "0.1499999999999999944... is below the half"},
        {4, 1, 0, 0.35, " 0.3", "0.3499999999999999777... is below the half"},
        {5, 1, 0, 9.95, "  9.9", "9.9499999999999992894... is below the half"},
        {5, 1, 0, 99.95, "100.0", "99.9500000000000028421... is above: carry, exactly fills"},
        {4, 1, 0, 99.95, "****", "the same carry overflows a field one narrower"},
        {7, 1, 0, 1.05, "    1.1", "1.0500000000000000444... is above the half"},
        {6, 3, 0, 0.0005, " 0.001", "0.0005000000000000000104... is just above the half"},
        {6, 2, 0, 0.005, "  0.01", "0.005000000000000000104... is just above the half"},
        {5, 1, 0, 37.25, " 37.3", "37.25 exact: a half"},
    };
    for (const RealRow& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(format_F(r.w, r.d, r.v, r.k), r.expected);
    }
}

// Up to nine decimals are rounded in whole numbers of 64 bits; past that the general way takes
// over. Both sides of each limit, with values whose binary expansion is exact.
TEST(FormatF, WholeNumberRoundingAndItsLimits) {
    const RealRow rows[] = {
        {12, 9, 0, 0x1p-10, " 0.000976563", "2^-10 = 0.0009765625: a half at the tenth decimal, away"},
        {12, 9, 0, -0x1p-10, "-0.000976563", "the same half, negative"},
        {12, 9, 0, 0x1p-30, " 0.000000001", "2^-30 = 0.000000000931... rounds up to the ninth"},
        {12, 9, 0, 0x1p-32, " 0.000000000", "2^-32 = 0.000000000232... rounds to zero"},
        {12, 9, 0, 0x0.0000000000001p-1022, " 0.000000000", "the smallest subnormal"},
        {12, 10, 0, 0x1p-10, "0.0009765625", "ten decimals: the general way, every digit exact"},
        {21, 9, 0, 12345678901.5, "12345678901.500000000", "20 digits below 2^64"},
        {22, 9, 0, 98765432101.25, " 98765432101.250000000", "20 digits past 2^64: the general way"},
        {22, 0, 0, 0x1p64 - 0x1p11, " 18446744073709549568.", "the largest double below 2^64"},
        {22, 0, 0, 0x1p64, " 18446744073709551616.", "2^64 itself: the general way"},
    };
    for (const RealRow& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(format_F(r.w, r.d, r.v, r.k), r.expected);
    }
}

TEST(FormatF, WidthLeadingZeroSignAndScale) {
    const RealRow rows[] = {
        {5, 2, 0, 7, " 7.00", "an integral value gets its decimals"},
        {4, 3, 0, 0.5, ".500", "no room for the leading zero"},
        {5, 3, 0, 0.5, "0.500", "room for the leading zero, exactly fills"},
        {6, 3, 0, 0.5, " 0.500", "leading zero and a blank"},
        {3, 3, 0, 0.5, "***", "not even .500 fits"},
        {4, 2, 0, 0.004, "0.00", "rounds to zero, the zero fits"},
        {3, 2, 0, 0.004, ".00", "rounds to zero, no room for the zero"},
        {3, 0, 0, 0.4, " 0.", "d = 0: the zero is the only digit and must be written"},
        {2, 0, 0, 0.4, "0.", "d = 0: exactly fills"},
        {1, 0, 0, 0.0, "*", "d = 0: the mandatory zero and point need two"},
        {2, 0, 0, 9, "9.", "one digit and the point"},
        {2, 0, 0, 10, "**", "one digit too many"},
        {5, 2, 0, 0.0, " 0.00", "zero"},
        {5, 2, 0, -0.001, "-0.00", "a negative value rounding to zero keeps its sign"},
        {5, 2, 0, -0.0, "-0.00", "negative zero keeps its sign too"},
        {4, 2, 0, -0.001, "-.00", "signed zero, no room for the leading zero"},
        {3, 2, 0, -0.001, "***", "-.00 does not fit three"},
        {3, 0, 0, -0.4, "-0.", "signed zero at d = 0"},
        {7, 2, 0, -123.45, "-123.45", "-123.4500000000000028... exactly fills with its sign"},
        {6, 2, 0, -123.45, "******", "the sign is the one too many"},
        {11, 3, 0, 1234567.0, "1234567.000", "exactly fills"},
        {10, 3, 0, 1234567.0, "**********", "one too many"},
        {8, 3, 0, 1e-20, "   0.000", "the missing marker is far below the last decimal"},
        {10, 2, 0, 1e300, "**********", "far too large"},
        {10, 2, 0, -1e300, "**********", "far too large, negative"},
        {25, 1, 0, 1152921504606846976.0, "    1152921504606846976.0", "2^60, every digit exact"},
        {9, 4, 0, 3.0517578125e-05, "   0.0000", "2^-15 = 0.000030517578125 rounds down"},
        {9, 4, 0, 6.103515625e-05, "   0.0001", "2^-14 = 0.00006103515625 rounds up"},
        {6, 2, 1, 1.5, " 15.00", "1P: F shows the value times ten"},
        {6, 2, -1, 15, "  1.50", "-1P: F shows the value over ten"},
        {5, 2, 2, 0.125, "12.50", "2P moves the half out of the rounding"},
        {5, 2, 1, 99.95, "*****", "1P makes 999.50 which does not fit five"},
    };
    for (const RealRow& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(format_F(r.w, r.d, r.v, r.k), r.expected);
    }
}

TEST(FormatE, ExponentFormLeadingZeroAndScale) {
    const RealRow rows[] = {
        {12, 4, 0, 123.456, "  0.1235E+03", "0.1235 from 0.123456"},
        {10, 4, 0, 123.456, "0.1235E+03", "exactly fills with the leading zero"},
        {9, 4, 0, 123.456, ".1235E+03", "no room for the leading zero"},
        {8, 4, 0, 123.456, "********", "one too few"},
        {11, 4, 0, -123.456, "-0.1235E+03", "negative, exactly fills with the zero"},
        {10, 4, 0, -123.456, "-.1235E+03", "negative, the zero dropped"},
        {9, 4, 0, -123.456, "*********", "negative, one too few"},
        {12, 4, 0, 0.0, "  0.0000E+00", "zero has exponent +00"},
        {10, 3, 0, -0.0, "-0.000E+00", "negative zero keeps its sign"},
        {10, 3, 0, 0.125, " 0.125E+00", "exact, no rounding"},
        {9, 2, 0, 0.125, " 0.13E+00", "an exact half rounds away from zero"},
        {10, 3, 0, 0.99995, " 0.100E+01", "0.99995000000000000550... carries into the exponent"},
        {12, 4, 0, 1.23456e-99, "  0.1235E-98", "two-digit negative exponent"},
        {10, 3, 0, 1e100, " 0.100+101", "three-digit exponent drops the letter"},
        {12, 4, 0, 1.23456e-101, "  0.1235-100", "three-digit negative exponent"},
        {12, 4, 1, 123.456, "  1.2346E+02", "1P: one digit before the point, one more digit"},
        {10, 4, 1, 123.456, "1.2346E+02", "1P exactly fills"},
        {9, 4, 1, 123.456, "*********", "1P has no optional zero to drop"},
        {10, 3, 1, 0.0, " 0.000E+00", "1P zero"},
        {10, 3, 1, 9.99996, " 1.000E+01", "9.9999599999999997... carries to 10"},
        {11, 3, 1, -9.99996, " -1.000E+01", "negative carry"},
        {12, 4, 2, 123.456, "  12.346E+01", "2P: two digits before the point, d - 1 after"},
        {12, 4, -1, 123.456, "  0.0123E+04", "-1P: one zero after the point, d - 1 digits"},
        {6, 0, 1, 123.0, "1.E+02", "1P with d = 0: no digit after the point"},
    };
    for (const RealRow& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(format_E(r.w, r.d, r.v, r.k), r.expected);
    }
}

TEST(FormatD, SameAsEWithTheLetterD) {
    // Traces print reals as 1P D11.4.
    const RealRow rows[] = {
        {11, 4, 1, 1.0, " 1.0000D+00", "traces' 1P D11.4"},
        {11, 4, 1, -2.5e-3, "-2.5000D-03", "negative, exactly fills"},
        {11, 4, 1, 1e-20, " 1.0000D-20", "9.99999999999999945e-21 carries to 1.0000"},
        {11, 4, 0, 1e-20, " 0.1000D-19", "0P: the same carry into the exponent"},
        {11, 4, 1, 1e120, " 1.0000+120", "three-digit exponent drops the letter"},
        {10, 4, 1, -1.0, "**********", "one too few"},
    };
    for (const RealRow& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(format_D(r.w, r.d, r.v, r.k), r.expected);
    }
}

// The rounding a fixed-format field needs, across every form: exact halves (which a correctly
// rounded conversion would send to even) next to the values one ulp either side of them, carries
// into a new digit or exponent, scale factors that move the rounding place, and values whose
// exact expansion is long. Each value's exact binary expansion is quoted where it decides.
TEST(FormatReal, HalvesCarriesAndScaleFactorsInEveryForm) {
    struct Row { char form; int w, d, k; double v; const char* expected; const char* why; };
    const Row rows[] = {
        {'F', 7, 2, 0, 9.996, "  10.00", "9.99600000000000044... carries into a new integer digit"},
        {'F', 6, 2, 0, 9.995, "  9.99", "9.99499999999999921... is below the half"},
        {'F', 8, 4, 0, 1.03125, "  1.0313", "1 + 1/32 exact: a half at the fourth decimal (even: 1.0312)"},
        {'F', 8, 4, 0, -1.03125, " -1.0313", "negative half"},
        {'F', 8, 4, 0, std::nextafter(1.03125, 0.0), "  1.0312", "one ulp below the half"},
        {'F', 8, 4, 0, std::nextafter(1.03125, 2.0), "  1.0313", "one ulp above the half"},
        {'F', 6, 1, 1, 0.125, "   1.3", "1P makes 1.25: a half at the first decimal"},
        {'F', 6, 1, 1, 9.996, " 100.0", "1P makes 99.96, which carries to 100.0"},
        {'F', 5, 0, -1, 25.0, "   3.", "-1P makes 2.5: a half of an integer, at d = 0"},
        {'F', 5, 0, -1, 45.0, "   5.", "-1P makes 4.5 (even: 4.)"},
        {'F', 5, 0, -2, 1250.0, "  13.", "-2P makes 12.50 (even: 12.)"},
        {'F', 8, 0, 0, 1234.5, "   1235.", "a half at d = 0 (even: 1234.)"},
        {'F', 12, 9, 0, 0.0009765625, " 0.000976563", "2^-10 = 0.0009765625: a half at the ninth decimal"},
        {'F', 12, 2, 0, 123456789.125, "123456789.13", "a half behind nine integer digits, exactly fills"},
        {'F', 20, 17, 0, 0.1, " 0.10000000000000001", "0.1000000000000000055511...: 17 decimals"},
        {'F', 9, 3, 0, 0.0005, "    0.001", "0.0005000000000000000104... is just above the half"},
        {'E', 10, 3, 0, 0.0625, " 0.625E-01", "2^-4 exact in three digits: no rounding"},
        {'E', 9, 2, 0, 0.0625, " 0.63E-01", "a half in two digits (even: 0.62)"},
        {'E', 10, 3, 0, 1225.0, " 0.123E+04", "a half of an integer (even: 0.122)"},
        {'E', 10, 3, 0, std::nextafter(1225.0, 0.0), " 0.122E+04", "one ulp below it"},
        {'E', 10, 3, 0, std::nextafter(1225.0, 2000.0), " 0.123E+04", "one ulp above it"},
        {'E', 10, 3, 0, 999.5, " 0.100E+04", "a half that carries into the exponent"},
        {'E', 8, 1, 1, 2.25, " 2.3E+00", "1P: a half in two digits (even: 2.2)"},
        {'E', 11, 4, -1, 0.03125, " 0.0313E+00", "-1P: 2^-5 = 0.03125 a half in three digits"},
        {'E', 12, 4, 0, 1180591620717411303424.0, "  0.1181E+22", "2^70 rounded inside its integer digits"},
        {'E', 12, 4, 0, 1e22, "  0.1000E+23", "1e22 is exact"},
        {'E', 12, 4, 0, 4.9406564584124654e-324, "  0.4941-323", "the smallest subnormal, 2^-1074"},
        {'E', 12, 4, 0, 1.7976931348623157e308, "  0.1798+309", "the largest double"},
        {'D', 11, 4, 1, 1.03125, " 1.0313D+00", "1P D: a half in five digits"},
        {'D', 11, 4, 1, -1.2345e-150, "-1.2345-150", "-1.23449999999999989...e-150 rounds up to 1.2345"},
        {'D', 11, 4, 1, 0.1, " 1.0000D-01", "1P D of 0.1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const std::string s = r.form == 'F'   ? format_F(r.w, r.d, r.v, r.k)
                              : r.form == 'E' ? format_E(r.w, r.d, r.v, r.k)
                                              : format_D(r.w, r.d, r.v, r.k);
        EXPECT_EQ(s, r.expected);
    }
}

TEST(FormatReal, NanAndInfinitiesAsGfortranWritesThem) {
    const double NaN = std::nan("");
    const RealRow rows[] = {
        {8, 2, 0, INF, "Infinity", "the long form exactly fits"},
        {7, 2, 0, INF, "    Inf", "one short of the long form"},
        {3, 1, 0, INF, "Inf", "the short form exactly fits"},
        {2, 0, 0, INF, "**", "not even Inf"},
        {10, 2, 0, -INF, " -Infinity", "negative long form"},
        {8, 2, 0, -INF, "    -Inf", "negative long form needs nine"},
        {4, 1, 0, -INF, "-Inf", "negative short form exactly fits"},
        {3, 1, 0, -INF, "***", "no room for the sign"},
        {10, 3, 0, NaN, "       NaN", "NaN right-justified"},
        {3, 1, 0, NaN, "NaN", "NaN exactly fits"},
        {2, 1, 0, NaN, "**", "NaN does not fit"},
    };
    for (const RealRow& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(format_F(r.w, r.d, r.v), r.expected);
        EXPECT_EQ(format_E(r.w, r.d + 1, r.v), r.expected);
        EXPECT_EQ(format_D(r.w, r.d + 1, r.v, 1), r.expected);
    }
}

TEST(FormatA, TruncatesLongTextsAndPrecedesShortOnesWithBlanks) {
    EXPECT_EQ(format_A(5, "ABCDEFG"), "ABCDE");
    EXPECT_EQ(format_A(7, "ABCDEFG"), "ABCDEFG");
    // A fixed-length text's length is its declared length: its own trailing blanks fill the field.
    const FixedText<8> name = "AB";
    EXPECT_EQ(format_A(8, name.view()), "AB      ");
    // A text shorter than the field is preceded by blanks, as Fortran writes an A field.
    EXPECT_EQ(format_A(8, "AB"), "      AB");
    EXPECT_EQ(format_A(10, name.view()), "  AB      ");
    EXPECT_EQ(format_A(0, "AB"), "");
    EXPECT_EQ(Line().A("x y ").A("|").str(), "x y |");  // A: the full length, blanks included
    EXPECT_EQ(Line().A(3, "ABCDEFG").A(4, "Z").str(), "ABC   Z");
}

TEST(Line, ColumnsBlanksAndOverwriting) {
    EXPECT_EQ(Line().T(3).A("X").str(), "  X");                     // T forward pads with blanks
    EXPECT_EQ(Line().A("ABCDEF").T(2).A("xy").str(), "AxyDEF");     // T back overwrites
    EXPECT_EQ(Line().A("AB").X(3).A("C").str(), "AB   C");
    EXPECT_EQ(Line().A("AB").X(3).str(), "AB");                     // trailing X adds nothing
    EXPECT_EQ(Line().A("AB").T(9).str(), "AB");                     // nor a trailing T
    EXPECT_EQ(Line().T(10).A("Z").T(1).A("A").str(), "A        Z");  // the gap stays blank
    EXPECT_EQ(Line().A("ABCDEF").T(2).X(2).A("x").str(), "ABCxEF");  // X over written text keeps it
    EXPECT_EQ(Line().T(1).A("A").str(), "A");                       // T1 is the first column
    EXPECT_EQ(Line().T(5).A("ab").column(), 7);

    // "2: LN; 4: I3 NTSPS; 7: " PASS"; 20: F5.1 value"
    const std::string s =
        Line().T(2).A("LN").T(4).I(3, 12).T(7).A(" PASS").T(20).F(5, 1, 37.25).str();
    EXPECT_EQ(s, " LN 12 PASS         37.3");

    // Four F7.1 at columns 93, 100, 107, 114: each value ends in the column before the next.
    Line four;
    four.T(93).F(7, 1, 1.0).F(7, 1, -2.0).F(7, 1, 30.0).F(7, 1, 400.0);
    const std::string t = four.str();
    ASSERT_EQ(t.size(), 120u);
    EXPECT_EQ(t.substr(92), "    1.0   -2.0   30.0  400.0");
    EXPECT_EQ(t.substr(0, 92), std::string(92, ' '));
}

// The scale factor holds for the following E, D and F fields of the line until changed:
// ' ',I2,A,F6.0,1X,1P,E10.3,1X,0P,F8.2 and the same without the 0P.
TEST(Line, ScaleFactorHoldsUntilChanged) {
    Line with_0p;
    with_0p.A(" ").I(2, 3).A("R").F(6, 0, 12.5).X(1).P(1).E(10, 3, 123.456).X(1).P(0).F(8, 2, 1.5);
    EXPECT_EQ(with_0p.str(), "  3R   13.  1.235E+02     1.50");
    Line without_0p;
    without_0p.P(1).E(10, 3, 123.456).X(1).F(8, 2, 1.5).I(3, 5);
    EXPECT_EQ(without_0p.str(), " 1.235E+02    15.00  5");  // I is never scaled
}

TEST(Line, BrokenLayoutsThrowAndLeaveTheLineAlone) {
    Line line;
    line.A("AB");
    EXPECT_THROW(line.T(0), CoreError);
    EXPECT_THROW(line.X(-1), CoreError);
    EXPECT_THROW(line.I(0, 5), CoreError);
    EXPECT_THROW(line.F(0, 2, 1.0), CoreError);
    EXPECT_THROW(line.F(5, -1, 1.0), CoreError);
    EXPECT_THROW(line.E(10, 0, 1.0), CoreError);      // 0P needs d >= 1
    EXPECT_THROW(line.P(5).E(10, 3, 1.0), CoreError);  // k >= d + 2
    EXPECT_THROW(line.P(-3).D(10, 3, 1.0), CoreError); // k <= -d
    EXPECT_THROW(line.A(-1, "X"), CoreError);
    EXPECT_EQ(line.str(), "AB");
    EXPECT_THROW(format_E(10, 3, 1.0, 5), CoreError);
    EXPECT_THROW(format_I(-2, 1), CoreError);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
