// The run-status banner and the calculation-event list in the message file, and the boxed banner
// page of the terminal report: records laid out by hand from their field lists.
#include "core/reports/message_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/results/output_phase_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/message_blocks.h"
#include "core/run/run_blocks.h"
#include "core_test.h"
#include "unit_capture.h"

namespace wymo {
namespace WYMO_TEST_FILE {

constexpr int64_t UNIT_E = 23;   // message file
constexpr int64_t UNIT_L = 16;   // line-printer report
constexpr int64_t UNIT_T = 17;   // terminal report

const std::string STARS = " " + std::string(46, '*');

// A text piece of an event, blank-filled to its 37 characters.
std::string piece(const std::string& s) { return s + std::string(37 - s.size(), ' '); }

TEST_F(CoreTest, RunStatusBannerNamesTheOutcome) {
    c.QDVICE.MWARNQ = UNIT_E;
    struct Row {
        int64_t JWARNQ, warnings;
        std::string status;
        const char* why;
        int64_t run_status = 2;
    };
    const Row rows[] = {
        {2, 0, "***             RUN SUCCESSFUL             ***", "no warnings"},
        {2, 3, "***    RUN SUCCESSFUL WITH  3 WARNINGS     ***", "three warnings, a two-digit field"},
        {2, 99, "***    RUN SUCCESSFUL WITH 99 WARNINGS     ***", "the widest count"},
        {2, 100, "***    RUN SUCCESSFUL WITH ** WARNINGS     ***", "above 99 the field overflows"},
        {1, 0, "*** RESULTS SUSPECT - SEE WARNING MESSAGES ***", "5003 counted, no warning recorded"},
        {1, 3, "*** RESULTS SUSPECT - SEE WARNING MESSAGES ***", "suspect whatever the count"},
        {2, 0, "***     RUN ENDED WITH A FATAL ERROR       ***", "a failed run never reads successful", 1},
        {1, 3, "***     RUN ENDED WITH A FATAL ERROR       ***", "failed before suspect", 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        test_fixtures::UnitCapture e(c, UNIT_E);
        c.QCNTRL.JWARNQ = r.JWARNQ;
        c.QCNTRL.MESSAGE_COUNTERS(1, 1) = r.warnings;
        write_run_status_banner(c, r.run_status);
        EXPECT_EQ(e.records(), (std::vector<std::string>{"", STARS, " " + r.status, STARS, ""}));
        EXPECT_EQ(r.status.size(), 46u);
    }
}

class MessageSummaryTest : public CoreTest {
protected:
    test_fixtures::UnitCapture plain{c, UNIT_E};
    test_fixtures::UnitCapture package{c, UNIT_L};
    CalcEventTable& e = c.CALC_EVENT_TABLE;

    void describe(int64_t k, const char* type, const std::string& words) {
        e.type_letters(k) = type;
        e.text_pieces(1, k) = words;
    }
};

TEST_F(MessageSummaryTest, PlainListOfTwoEventsInNumberOrder) {
    e.counts(17) = 1;
    e.counts(3) = 2;
    describe(3, "W", "STRATIFIED FLOW ASSUMED");
    e.text_pieces(2, 3) = "IN THE HORIZONTAL TUBE";
    e.text_pieces(8, 3) = "LAST PIECE";
    // Event 17 has no text: a blank type and blank lines.
    WRITE_MESSAGE_SUMMARY(c, UNIT_E, UNIT_L, 60, SUMMARY_PLAIN);
    const std::string blank_line = " " + std::string(74, ' ');
    const std::vector<std::string> expected = {
        "",
        "",
        " MESSAGE NUMBER:   3    TYPE: W    NUMBER OF OCCURENCES:    2",
        "",
        " " + piece("STRATIFIED FLOW ASSUMED") + piece("IN THE HORIZONTAL TUBE"),
        blank_line,
        blank_line,
        " " + piece("") + piece("LAST PIECE"),
        "",
        "",
        " MESSAGE NUMBER:  17    TYPE:      NUMBER OF OCCURENCES:    1",
        "",
        blank_line,
        blank_line,
        blank_line,
        blank_line,
    };
    EXPECT_EQ(plain.records(), expected);
    EXPECT_TRUE(package.records().empty());  // mode 1 writes no package pages
}

TEST_F(MessageSummaryTest, PagedListStartsTheSeventhEventOnPageTwo) {
    for (int64_t k = 1; k <= 7; ++k) e.counts(k * 5) = k;
    WRITE_MESSAGE_SUMMARY(c, UNIT_E, UNIT_L, 60, SUMMARY_BOTH);
    const std::vector<std::string> pages = package.records();
    const std::string head = "1 DELK STANDARD HEAT TRANSFER AND PRESSURE GRADIENT PACKAGE: KELPA       PAGE H";
    // Page 1: heading, a blank and three lines; six blocks of 8 (13, 21, ..., 53 lines used);
    // the seventh would reach 61 of 60 lines.
    const std::vector<std::string> opening = {
        head + "01",
        "",
        " THE FOLLOWING EXECUTION TIME MESSAGES WERE GENERATED IN THE KELPA PACKAGE",
        " FOR LOCAL HEAT TRANSFER AND PRESSURE GRADIENT CALCULATIONS",
        " (TYPE: E=ERROR, W=WARNING, I=INFORMATION)",
    };
    ASSERT_EQ(pages.size(), 5u + 7u * 8u + 1u);
    EXPECT_EQ(std::vector<std::string>(pages.begin(), pages.begin() + 5), opening);
    EXPECT_EQ(pages[5 + 6 * 8], head + "02");
    EXPECT_EQ(pages[5 + 6 * 8 + 3], " MESSAGE NUMBER:  35    TYPE:      NUMBER OF OCCURENCES:    7");
    // Mode 3 writes the plain list as well, without any heading.
    const std::vector<std::string> list = plain.records();
    ASSERT_EQ(list.size(), 7u * 8u);
    EXPECT_EQ(list[2], " MESSAGE NUMBER:   5    TYPE:      NUMBER OF OCCURENCES:    1");
    for (const std::string& r : list) EXPECT_NE(r.rfind("1 DELK", 0), 0u);
}

class BannerPageTest : public CoreTest {
protected:
    test_fixtures::UnitCapture terminal{c, UNIT_T};
    void SetUp() override {
        c.QDVICE.MVDUSQ = UNIT_T;
        c.QDVICE.MWOUTQ = 3;
        c.QCNTRL.INOUTQ = 2;
        c.QCNTRL.JOPTNQ = 9;
        REPORT_HEADING_TEXTS& h = c.REPORT_HEADING_TEXTS;
        h.program_date = " 1-10-2007";
        h.status_letter = "T";
        h.run_date = "05-MAR-2024";
        h.run_time = "1407";
    }
};

// A framed record: "*" in columns 2 and 80, text from the column given.
std::string framed(const std::string& text = "", std::size_t column = 3) {
    std::string r(80, ' ');
    r[1] = '*';
    r[79] = '*';
    r.replace(column - 1, text.size(), text);
    return r;
}

TEST_F(BannerPageTest, FifteenFramedRecordsOnTheTerminalUnit) {
    WRITE_BANNER_PAGE(c);
    const std::string rule = " " + std::string(79, '*');
    const std::vector<std::string> expected = {
        " ",
        rule,
        framed(),
        framed("    DELK CROSSFLOW HEAT EXCHANGER PROGRAM    ", 19),
        framed(),
        framed("KOVEL WYMO 2007 T RELEASED  1-10-2007", 23),
        framed(std::string(37, '-'), 23),
        framed(),
        framed("(IMPORTANT - SEE USER MANUAL FOR NOTE ON PRODUCT/SERVICE LIABILITY)", 8),
        framed(),
        framed("RUN DATE: 05-MAR-2024  TIME: 1407 HRS", 23),
        framed(),
        framed("CALCULATION OPTION: STANDARD SIMULATION", 18),
        framed(),
        rule,
    };
    const std::vector<std::string> records = terminal.records();
    EXPECT_EQ(records, expected);
    ASSERT_EQ(records.size(), 15u);
    EXPECT_EQ(records[12].substr(17, 20), "CALCULATION OPTION: ");  // from column 18
}

TEST_F(BannerPageTest, OptionTextIsKeptAndTheFormDecidesTheWriting) {
    struct Row {
        int64_t JOPTNQ, form, level;
        bool written;
        std::string option;
        const char* why;
    };
    const Row rows[] = {
        {9, 2, 2, false, "STANDARD SIMULATION", "line printer only: no page, the text still set"},
        {11, 1, 2, true, "STANDARD SIMULATION", "a mode without a text keeps the last one"},
        {0, 3, 1, false, "TUBESIDE OUTLET TEMPERATURE", "print level 1: no page"},
        {7, 1, 2, true, "X-SIDE BUNDLE PRESSURE DROP", "terminal only"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        c.QCNTRL.JOPTNQ = r.JOPTNQ;
        c.QDVICE.MWOUTQ = r.form;
        c.QCNTRL.INOUTQ = r.level;
        WRITE_BANNER_PAGE(c);
        EXPECT_EQ(c.OUTPUT_PHASE_VALUES.banner_option_text.trimmed(), r.option);
        const std::vector<std::string> records = terminal.records();
        ASSERT_EQ(records.size(), r.written ? 15u : 0u);
        if (r.written) {
            EXPECT_EQ(records[12], framed("CALCULATION OPTION: " + r.option, 18));
        }
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
