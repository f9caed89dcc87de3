#include "core/properties/records/property_messages.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/run/message_blocks.h"
#include "core/run/messages.h"
#include "core/run/unit_factors.h"
#include "core_test.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using Lines = std::vector<std::string>;

const std::string STARS = " " + std::string(78, '*');

class PropertyMessageTest : public CoreTest {
protected:
    static constexpr int64_t FIRST = 31, SECOND = 32;
    TempFolder folder;
    PROPERTY_REPORT_CONTEXT context{};
    PACKAGE_STATUS status{};

    void SetUp() override {
        SET_UNIT_FACTORS(c);
        double version = 0;
        FixedText<1> letter;
        FixedText<6> code;
        FixedText<60> banner;
        PROPERTY_PACKAGE_IDENTITY(c, version, letter, code, banner);
        for (int64_t unit : {FIRST, SECOND}) {
            const std::string name = folder.file(std::to_string(unit) + ".txt");
            ASSERT_EQ(c.units.open(unit, {name, UnitOpenStatus::Replace, UnitAction::Write}), UnitStatus::Ok);
        }
        context.lines_per_page = 60;
        context.unit_set = 1;
    }

    void raise(int64_t kind, int64_t number, int64_t I1, double R1, std::string_view name,
               std::vector<int64_t> IV = {}, std::vector<double> RV = {}, int64_t N = 0) {
        PROPERTY_MESSAGE(c, context, kind, number, I1, R1, name, N, IV, RV, status);
    }

    Lines written(int64_t unit) {
        c.units.close(unit);
        std::istringstream in(folder.read(std::to_string(unit) + ".txt"));
        Lines out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
};


// The texts as the catalogue gives them, on the second unit (no page control, no closing frame
// line). Unit conversions checked by hand: 689476 Pa = 100 psia (6894.76 Pa/psia); an error of
// 2.0 K is 3.6 F; 300 K = 540 R; 400 K = 126.85 C.
TEST_F(PropertyMessageTest, TextsOfTheCatalogue) {
    struct Row {
        int64_t kind, number, I1;
        double R1;
        const char* name;
        std::vector<int64_t> IV;
        std::vector<double> RV;
        int64_t unit_set;
        Lines text;  // after the opening star line
    };
    const std::string b17(17, ' '), b18(18, ' ');
    const Row rows[] = {
        {2, 1, 305, 0.0, "     ", {3}, {}, 1,
         {"", " ** WARNING P1 ** LINE 305 SET  3 OF STREAM DATA.", b17 + " LINE NOT RECOGNISED: DATA IGNORED."}},
        {2, 3, 312, 1234.5, "     ", {2}, {}, 1,
         {"", " ** WARNING P3 ** CHANGE DATA LINE 312, IN SET  2 FOR COMP OR STRE DATA.",
          b17 + " DATA ITEM ( 0.123E+04) NOT RECOGNISED: REST OF LINE IGNORED."}},
        {1, 10, 2, 0.0, "Vap. ", {}, {}, 1,
         {"", " *** ERROR P10 *** NO PROPERTY DATA GIVEN FOR STREAM 2:",
          std::string(19, ' ') + "Vap. DATA EXPECTED."}},
        {1, 18, 1, 0.0, "     ", {4}, {}, 1,
         {"", " *** ERROR P18 *** ENTHALPIES FOR STREAM 1 DO NOT INCREASE WITH TEMPERATURE, OR",
          b18 + " CHANGE BY A ONLY MINIMAL AMOUNT (STREAM DATA SET 4)"}},
        {1, 52, 1, 689476.0, "     ", {}, {}, 2,
         {"", " *** ERROR P52 *** PRESSURE LEVEL100.000  PSIA, FOR STREAM 1 IN INCORRECT ORDER:",
          b18 + " PRESSURES MUST INCREASE OR DECREASE."}},
        {2, 38, 1, 2.0, "     ", {3}, {}, 2,
         {"", " ** WARNING P38 ** FOR STREAM 1 (SET 3 OF STREAM DATA) THE ESTIMATED",
          b18 + " MEAN ERROR IN INTERPOLATING T-H DATA IS  2.0K /  3.6F."}},
        {2, 37, 2, 400.0, "     ", {}, {}, 1,
         {"", " ** WARNING P37 ** STREAM 2 IS A PURE LIQUID FROM NEL40. THE UPPER TEMP.LIMIT",
          b18 + " HAS BEEN SET TO NEAR THE BOILING POINT 126.9C / 260.3F"}},
        {2, 33, 17, 300.0, "METHA", {}, {}, 5,
         {"", " ** WARNING P33 ** COMPONENT (METHA CODE 17 ) COULD BE SET AS AN INCONDENSIBLE.",
          b18 + " TEMPERATURE RANGE IS WELL ABOVE CRITICAL POINT 540.0K"}},
        {1, 54, 1, 0.0, "     ", {1, 2}, {300.0, 300.5}, 5,
         {"", " *** ERROR P54 *** BUBBLE POINTS AT PRESSURE LEVELS 1 AND 2 FOR STREAM  1,",
          b18 + "  540.00 AND  540.90 F : THESE ARE IMPLAUSIBLY CLOSE"}},
        {2, 54, 1, 0.0, "     ", {2}, {2.0e5, 1.0e5}, 1,
         {"", " ** WARNING P54 ** STREAM 1 DATA INPUT/CALCULATED AT   2.00 bar /   29.0 psi.",
          b18 + " THE EXCHANGER PRESSURE IS   1.00 bar /   14.5 psi.",
          b18 + " SIGNIFICANT EXTRAPOLATION ERRORS ARE LIKELY."}},
        {1, 32, 4, 0.0, "DIPPR", {2}, {}, 1,
         {"", " *** ERROR P32 *** PROGRAM NOT LINKED TO DIPPR:",
          b18 + " LINE 402 ITEM 4 IS 7 FOR SET  4 OF COMP DATA"}},
        // A boundary put where the phase test's walk ended: 173.15 K is -100 C, 573.15 K 300 C,
        // 10 bar 145.04 psia.
        {2, 58, 1, 10.0e5, "     ", {2, 1}, {173.15}, 1,
         {"", " ** WARNING P58 ** STREAM 1 (SET 2 OF STREAM DATA) AT  10.000 BAR /  145.04 PSIA:",
          b18 + " BUBBLE POINT PUT AT -100.0 C (SEARCH LIMIT); STILL TWO-PHASE"}},
        {2, 58, 3, 10.0e5, "     ", {1, 2}, {573.15}, 1,
         {"", " ** WARNING P58 ** STREAM 3 (SET 1 OF STREAM DATA) AT  10.000 BAR /  145.04 PSIA:",
          b18 + " DEW POINT PUT AT  300.0 C (SEARCH LIMIT); STILL TWO-PHASE"}},
        {2, 58, 1, 10.0e5, "     ", {1, 3}, {600.0}, 1, {}},  // neither point named: the frame alone
        // Converged searches overruled to one phase: both their points, 253.15 K -20 C.
        {2, 59, 2, 2.8e5, "     ", {1}, {253.15, 253.2}, 1,
         {"", " ** WARNING P59 ** STREAM 2 (SET 1 OF STREAM DATA) AT   2.800 BAR /   40.61 PSIA:",
          b18 + " BUBBLE POINT  -20.00 AND DEW POINT  -19.95 C NOT CONFIRMED; SET TAKEN AS ONE PHASE"}},
        {2, 12, 3, 0.0, "     ", {4}, {}, 1, {}},  // no constant named: the frame alone
        {1, 99, 1, 0.0, "     ", {}, {}, 1, {}},   // not in the catalogue: the frame alone
    };
    context.first_unit = 0;
    context.second_unit = SECOND;
    for (const Row& r : rows) {
        context.unit_set = r.unit_set;
        raise(r.kind, r.number, r.I1, r.R1, r.name, r.IV, r.RV);
    }
    Lines expected;
    for (const Row& r : rows) {
        expected.push_back("");
        expected.push_back(STARS);
        expected.insert(expected.end(), r.text.begin(), r.text.end());
    }
    const Lines got = written(SECOND);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "line " << i + 1;
    EXPECT_EQ(status.errors, 6);
    EXPECT_EQ(status.warnings, 11);
}

// Pressures printed in fixed units whatever the unit set: bar by the unit table's 100000 Pa, and
// psi by the texts' own factors. At 1e7 Pa by hand: 100 bar; 1e7 / 6894.8 = 1450.368 psia for
// P21-P24, 1e7 / 6895 = 1450.33 psi for P54. The unit table's 6894.76 would print 1450.38 and
// 1450.4, so a factor taken from the wrong place shows in the last digit.
TEST_F(PropertyMessageTest, PressuresInBarAndPsi) {
    context.second_unit = SECOND;
    context.unit_set = 3;  // metric: the fixed units do not follow the set
    raise(2, 22, 1, 1.0e7, "     ");
    raise(2, 54, 1, 0.0, "     ", {0}, {1.0e7, 1.0e7});
    const Lines got = written(SECOND);
    ASSERT_EQ(got.size(), 10u);
    EXPECT_EQ(got[3], " ** WARNING P22 ** STREAM 1 AT100.000 BAR /1450.37 PSIA,");
    EXPECT_EQ(got[8], " ** WARNING P54 ** STREAM 1 DATA INPUT/CALCULATED AT 100.00 bar / 1450.3 psi.");
}

// With routing on, a message with a check code of its own is counted by the check-message list
// and not written; the others are entered under their code and still written. A full list
// counts nothing, so the message is counted and written here.
TEST_F(PropertyMessageTest, RoutedMessagesGoToTheCheckList) {
    struct Row {
        int64_t kind, number;
        std::vector<int64_t> IV;
        int64_t code;
        bool written;
        const char* why;
    };
    const Row rows[] = {
        {1, 18, {4}, 802, false, "error with a code of its own"},
        {1, 10, {}, 801, true, "error entered but still written"},
        {2, 38, {3}, 821, false, "warning with a code of its own"},
        {2, 1, {3}, 832, true, "any other warning"},
        {1, 33, {2}, 831, true, "any other error"},
    };
    c.PROPERTY_PACKAGE_CONTROL.PACKAGE_MESSAGE_ROUTING = 1;
    context.second_unit = SECOND;
    int64_t entries = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const PACKAGE_STATUS before = status;
        raise(r.kind, r.number, 2, 1.5, "Vap. ", r.IV);
        ASSERT_EQ(c.CHECK_MESSAGE_LIST.count, ++entries);
        EXPECT_EQ(c.CHECK_MESSAGE_LIST.code(entries), r.code);
        EXPECT_EQ(c.CHECK_MESSAGE_LIST.severity(entries), r.kind);
        EXPECT_EQ(status.errors - before.errors, r.kind == 1 ? 1 : 0);  // counted once, by the list
        EXPECT_EQ(status.warnings - before.warnings, r.kind == 2 ? 1 : 0);
        EXPECT_EQ(status.last_result, r.kind == 1 ? 1 : -1);
    }
    // P18: stream and set in the first two integers, R1 as the value.
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(1), 2);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.field(1), 4);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.values(1, 1), 1.5);
    // P10 as "Vap. ": phase code 1 in the second integer. Any other error: number, I1, IV1.
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.field(2), 1);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(5), 33);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.case_index(5), 2);

    // The store receives each entry as 8000 + its check code.
    RECORD_MESSAGE(c, CHECK_LIST_NUMBER, 0, 1);
    ASSERT_GE(c.MESSAGE_STORE.count, 2);
    EXPECT_EQ(c.MESSAGE_STORE.number(1), 8802);
    EXPECT_EQ(c.MESSAGE_STORE.number(2), 8801);

    // The list full: P18 is counted here and written.
    c.CHECK_MESSAGE_LIST.count = CHECK_LIST_CAPACITY;
    raise(1, 18, 2, 0.0, "     ", {4});
    EXPECT_EQ(status.errors, 4);

    const Lines got = written(SECOND);
    const auto has = [&](const std::string& s) {
        for (const std::string& l : got)
            if (l.rfind(s, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(has(" *** ERROR P10 ***"));
    EXPECT_TRUE(has(" ** WARNING P1 **"));
    EXPECT_TRUE(has(" *** ERROR P33 ***"));
    EXPECT_FALSE(has(" ** WARNING P38 **"));
    // Only the P18 of the full list reaches the unit.
    int64_t p18 = 0;
    for (const std::string& l : got) p18 += l.rfind(" *** ERROR P18 ***", 0) == 0;
    EXPECT_EQ(p18, 1);
}

// Three failed points of one level, the first at the bubble point: one frame, the heading with
// the level's pressure, P61 and two P63, the closing frame when the page has room; three
// warnings, with routing off and on alike.
TEST_F(PropertyMessageTest, FailedPointsOfOneLevel) {
    for (int64_t routing : {0, 1}) {
        SCOPED_TRACE(routing);
        c.PROPERTY_PACKAGE_CONTROL.PACKAGE_MESSAGE_ROUTING = routing;
        c.CHECK_MESSAGE_LIST = CheckMessageList{};
        status = PACKAGE_STATUS{};
        context.first_unit = FIRST;
        context.lines_used = 0;
        // Points 2 (the bubble point), 4 and 5 failed; the dew point is point 6.
        raise(3, 2, 6, 2.5e5, "DELK ", {0, 1, 0, 1, 1, 0}, {300, 310, 320, 330.04, 340, 350}, 6);
        EXPECT_EQ(status.warnings, 3);
        EXPECT_EQ(status.errors, 0);
        EXPECT_EQ(c.CHECK_MESSAGE_LIST.count, routing == 1 ? 3 : 0);  // one note entry a point
        EXPECT_EQ(context.lines_used, 8 + 3 + 3 + 2);
    }
    const std::string b18(18, ' ');
    const Lines one = {"", STARS, "",
                       " *** MESSAGES FROM V.L.E. AND PHYSICAL PROPERTY CALCULATIONS,  AT    2.50  BAR ", "",
                       "", " ** WARNING P61 ** DELK BUBBLE POINT FAILURE.",
                       b18 + " TEMPERATURE   36.9 C  IS AN APPROXIMATION.",
                       "", " ** WARNING P63 ** DELK FLASH CALCULATION FAILURE.",
                       b18 + " COMPOSITIONS AT TEMPERATURE   56.9 C  ARE APPROXIMATIONS.",
                       "", " ** WARNING P63 ** DELK FLASH CALCULATION FAILURE.",
                       b18 + " COMPOSITIONS AT TEMPERATURE   66.9 C  ARE APPROXIMATIONS.",
                       "", STARS};
    Lines expected = one;
    expected.insert(expected.end(), one.begin(), one.end());
    EXPECT_EQ(written(FIRST), expected);
}

// Page control and frames on the first unit: a warning reserves 7 lines and closes with a
// frame line; P34 and P35 as warnings have no closing frame and give back 2 lines; P54 takes one
// more. The second unit never gets the closing frame.
TEST_F(PropertyMessageTest, FramesAndLinesOnTheFirstUnit) {
    context.first_unit = FIRST;
    context.second_unit = SECOND;
    struct Row { int64_t number; int64_t lines; bool closing; };
    const Row rows[] = {{33, 7, true}, {34, 5, false}, {35, 5, false}, {54, 8, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.number);
        context.lines_used = 10;
        raise(2, r.number, 1, 0.0, "NEL40", {1}, {1.0e5, 1.0e5});
        EXPECT_EQ(context.lines_used, 10 + r.lines);
    }
    const Lines first = written(FIRST), second = written(SECOND);
    int64_t first_frames = 0, second_frames = 0;
    for (const std::string& l : first) first_frames += l == STARS;
    for (const std::string& l : second) second_frames += l == STARS;
    EXPECT_EQ(first_frames, 4 + 2);  // an opening frame each, closing ones for P33 and P54
    EXPECT_EQ(second_frames, 4);
}

// The phase word of the bubble/dew messages is kept between raises: 0 names the bubble point,
// 1 the dew point, 0.5 keeps the last word (blank before the first).
TEST_F(PropertyMessageTest, BubbleOrDewWordIsKept) {
    context.second_unit = SECOND;
    const double words[] = {0.5, 1.0, 0.5, 0.0};
    for (double w : words) raise(2, 57, 3, w, "     ", {1, 2}, {350.0, 349.0});
    std::vector<std::string> heads;
    for (const std::string& l : written(SECOND))
        if (l.rfind(" ** WARNING P57 ** ", 0) == 0) heads.push_back(l.substr(19, 6));
    EXPECT_EQ(heads, (std::vector<std::string>{"      ", "   DEW", "   DEW", "BUBBLE"}));
}

// The banner opens a new page and counts its 8 lines; note 4 with a code that has no action
// reserves its 7 lines but writes nothing; note 2 ends the run.
TEST_F(PropertyMessageTest, PackageNotes) {
    context.first_unit = FIRST;
    context.page_number = 0;
    const std::vector<int64_t> config = {20, 20, 40, 24, 12, 1, 0, 0, 0, 0, 0, 0};
    raise(4, 1, 0, 0.0, "WYMO6", config, {}, 12);
    EXPECT_EQ(context.page_number, 1);
    EXPECT_EQ(context.lines_used, 1 + 8);
    raise(4, 4, 3, 0.0, "     ", {2});
    EXPECT_EQ(context.lines_used, 9 + 7);
    raise(4, 2, 0, 0.0, "     ");
    EXPECT_EQ(status.errors + status.warnings, 0);  // notes count nothing
    const std::string equals = " " + std::string(78, '=');
    const Lines expected = {
        "1 DELK Physical Property Package: MOD  7.00   15.04.08" + std::string(15, ' ') + "PAGE  P01",
        equals, "",
        " *** DELK Physical Property Package ENTERED: - INTERFACE TO WYMO6", "",
        " ( MOD  7.00 :  15.04.08  CONFIGURATION:-",
        "   S=20, C=20, SP=40: NS=24, NC=12: NEL40=1, PPDS=0, DIPPR=0:",
        "   SBANK= 0, 0, CBANK= 0, 0 )", "",
        "", " *** DELK Physical Property Package SUCCESSFULLY TERMINATED ", "", equals};
    EXPECT_EQ(written(FIRST), expected);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
