// The deck reader on tiny decks: control lines and START words, blocks and their unit sets,
// process sides, performance blocks, every numbered message with its run status, the input
// warnings with their texts, the derivations after reading, CRLF decks, and that nothing of one
// deck reaches the next. Expected values are the deck rules worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/deck/deck_format.h"
#include "core/input/deck_reader.h"
#include "core/legacy_input/legacy_code_checks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/message_blocks.h"
#include "core/run/unit_factors.h"
#include "core_test.h"
#include "data/message_names.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double M = MISSING_VALUE;
// The reader's own degree-to-radian factor.
constexpr double DEG = 3.1415926 / 180.0;

class DeckReaderTest : public CoreTest {
protected:
    struct Result {
        int64_t control_kind = -9;
        int64_t data_set_word = 0;
        int64_t restart_word = 2;
        int64_t reader_status = 2;
    };

    PACKAGE_STATUS status{};
    PROPERTY_REPORT_CONTEXT listing{};
    FinIdentityTexts ids{};
    DeckArrays& deck = c.deck_arrays;

    Result read(const std::string& text) {
        Result r;
        TextDeckSource source(text);
        READ_INPUT_DECK(c, r.control_kind, status, listing, ids, deck, r.data_set_word, r.restart_word,
                        r.reader_status, source);
        return r;
    }
    // A data set: a START line, the body, an EXEC line.
    Result read_set(const std::string& body, const std::string& start = "START WYMO6 B SIMU") {
        return read(start + "\n" + body + (body.empty() ? "" : "\n") + "EXEC\n");
    }
    bool recorded(int64_t number) const {
        for (int64_t i = 1; i <= c.MESSAGE_STORE.count; ++i)
            if (c.MESSAGE_STORE.number(i) == number) return true;
        return false;
    }
    int64_t message_warnings() const { return c.QCNTRL.MESSAGE_COUNTERS(1, 1); }
    int64_t message_errors() const { return c.QCNTRL.MESSAGE_COUNTERS(2, 1); }
    int64_t& units(int64_t k) { return deck_block_unit_set(c, k); }
};

// ---------------------------------------------------------------------------------------------
// Control lines

TEST_F(DeckReaderTest, StartLineWords) {
    struct Row {
        const char* start;
        int64_t JPROGQ;
        bool fixed;
        int64_t MWOUTQ;
        int64_t JOPTNQ;
        const char* run_number;
        const char* why;
    };
    const Row rows[] = {
        {"START WYMO6 FIX B SIMU", 2, true, 3, 9, "", "the writer's form"},
        {"START WYMO6 B DESS", 2, false, 3, 12, "", "no form word: free form"},
        {"START WYMO6 B SIMUL", 2, false, 3, 9, "", "SIMUL is the standard simulation too"},
        {"START WYMO5 FIX T SIM3 0042", 1, true, 1, 3, "0042", "older program word, run number"},
        {"START  WYMO6  FIX  L  CHEC", 2, true, 2, 8, "", "extra blanks between the words"},
        {"START WYMO6 FIX1 B SIMU", 2, true, 3, 9, "", "a form word of four characters"},
        {" START WYMO6 L DESI R7", 2, false, 2, 10, "R7", "shifted START line"},
        {"START WYMO6 FIX B SIM0 ABCDEF", 2, true, 3, 0, "ABCD", "the run number keeps four characters"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.start) + ": " + r.why);
        c.QDVICE.MWOUTQ = 0;
        // Line 105 tells the forms apart: fixed form reads only the first ten columns' number.
        const Result res = read_set("105 1.5 2.5", r.start);
        EXPECT_EQ(res.reader_status, 2);
        EXPECT_EQ(c.QCNTRL.JPROGQ, r.JPROGQ);
        EXPECT_EQ(c.QDVICE.MWOUTQ, r.MWOUTQ);
        EXPECT_EQ(c.QCNTRL.JOPTNQ, r.JOPTNQ);
        EXPECT_EQ(c.DECK_TEXTS.run_number, r.run_number);
        EXPECT_DOUBLE_EQ(deck.DTGM(1, 4), 1.5);
        EXPECT_EQ(IS_GIVEN(deck.DTGM(2, 4)), r.fixed ? 0 : 1);
        EXPECT_EQ(status.warnings, 0);
    }
}

// Calculation type 020.5 and simulation option 020.6 follow from the mode keyword.
TEST_F(DeckReaderTest, ModeKeywordSetsCalculationTypeAndOption) {
    struct Row {
        const char* keyword;
        double type, option;
    };
    const Row rows[] = {{"SIM0", 3, 2}, {"SIM7", 3, 9}, {"CHEC", 2, 10},
                        {"SIMU", 3, 1}, {"DESI", 4, 12}, {"DESS", 1, 14}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.keyword);
        read_set("", std::string("START WYMO6 FIX B ") + r.keyword);
        EXPECT_DOUBLE_EQ(deck.DTOP(5, 8), r.type);
        EXPECT_DOUBLE_EQ(deck.DTOP(6, 8), r.option);
    }
}

// An unknown keyword leaves the mode of the deck read before, and 020.5 and 020.6 follow that
// mode: 10 (design) gives calculation type 4 and option 10 + 2. No warning: the keyword is no
// misspelt control word.
TEST_F(DeckReaderTest, UnknownKeywordKeepsTheMode) {
    read_set("", "START WYMO6 FIX B DESI");
    ASSERT_EQ(c.QCNTRL.JOPTNQ, 10);
    const Result r = read_set("", "START WYMO6 FIX B SIM8");
    EXPECT_EQ(r.reader_status, 2);
    EXPECT_EQ(c.QCNTRL.JOPTNQ, 10);
    EXPECT_DOUBLE_EQ(deck.DTOP(5, 8), 4.0);
    EXPECT_DOUBLE_EQ(deck.DTOP(6, 8), 12.0);
    EXPECT_EQ(status.warnings, 0);
}

TEST_F(DeckReaderTest, ExecAndFinishWords) {
    struct Row {
        const char* deck;
        int64_t control_kind, data_set_word, restart_word, warnings;
        const char* why;
    };
    const Row rows[] = {
        {"START WYMO6 B SIMU\nEXEC\nFINISH\n", 2, 2, 2, 0, "EXEC ends the data set; FINISH is not read"},
        {"START WYMO6 B SIMU\nFINISH\n", 4, 2, 1, 0, "FINISH after START: a data set was read"},
        {"FINISH\n", 4, 1, 1, 0, "FINISH alone: the deck ended, no data set"},
        {"START WYMO6 B SIMU\nEXEX\n", 2, 2, 2, 1, "a misspelt EXEC still acts, with a warning"},
        {"START WYMO6 B SIMU\n FINAL\n", 4, 2, 1, 1, "FINI compared; a shifted misspelt FINISH"},
        {"START WYMO6 B SIMU\nFINITO\n", 4, 2, 1, 0, "only F I N I are compared"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        status = {};
        const Result res = read(r.deck);
        EXPECT_EQ(res.reader_status, 2);
        EXPECT_EQ(res.control_kind, r.control_kind);
        EXPECT_EQ(res.data_set_word, r.data_set_word);
        EXPECT_EQ(res.restart_word, r.restart_word);
        EXPECT_EQ(status.warnings, r.warnings);
    }
}

// Reading goes on only while the restart word is 2: a deck already finished reads nothing.
TEST_F(DeckReaderTest, FinishedDeckReadsNothing) {
    Result r;
    r.restart_word = 1;
    TextDeckSource source("START WYMO6 B SIMU\n105 7\nEXEC\n");
    READ_INPUT_DECK(c, r.control_kind, status, listing, ids, deck, r.data_set_word, r.restart_word,
                    r.reader_status, source);
    EXPECT_EQ(r.control_kind, CONTROL_NONE);
    EXPECT_EQ(IS_GIVEN(deck.DTGM(1, 4)), 0);
}

// A deck of two data sets: the call that reads only the closing FINISH leaves the data set read
// before as it was; its angles and codes are not derived a second time.
TEST_F(DeckReaderTest, ClosingFinishLeavesTheLastDataSetAlone) {
    TextDeckSource source("START WYMO6 B SIMU\n102 1 2 1 2\n109 216 9000 9150 63.5 30\n141 2\nEXEC\nFINISH\n");
    Result first, last;
    READ_INPUT_DECK(c, first.control_kind, status, listing, ids, deck, first.data_set_word, first.restart_word,
                    first.reader_status, source);
    ASSERT_EQ(first.control_kind, CONTROL_EXEC);
    READ_INPUT_DECK(c, last.control_kind, status, listing, ids, deck, last.data_set_word, last.restart_word,
                    last.reader_status, source);
    EXPECT_EQ(last.control_kind, CONTROL_FINISH);
    EXPECT_EQ(last.data_set_word, 1);
    EXPECT_NEAR(deck.DTGM(5, 34), 0.5235987667, 1e-10) << "30 degrees, turned into radians once";
    EXPECT_DOUBLE_EQ(deck.DTGM(4, 1), 3.0) << "fan configuration 2 read as 3, not swapped back";
    EXPECT_DOUBLE_EQ(deck.DTGM(1, 50), 1.0) << "tube material code 2 is material 1, not mapped again to 41";
    // A deck already finished reads nothing and derives nothing either.
    Result none;
    none.restart_word = 1;
    TextDeckSource empty("");
    READ_INPUT_DECK(c, none.control_kind, status, listing, ids, deck, none.data_set_word, none.restart_word,
                    none.reader_status, empty);
    EXPECT_NEAR(deck.DTGM(5, 34), 0.5235987667, 1e-10);
}

// ---------------------------------------------------------------------------------------------
// Messages

TEST_F(DeckReaderTest, EveryNumberedMessageWithItsRunStatus) {
    const std::string S = "START WYMO6 B SIMU\n";
    struct Row {
        int64_t message;
        std::string deck;
        int64_t reader_status;
        bool fatal;
        const char* why;
    };
    const Row rows[] = {
        {1, S + "105 1\n", 1, true, "end of file before EXEC or FINISH"},
        {2, S + S + "EXEC\n", 2, false, "a second START line"},
        {3, "START WYMO7 B SIMU\nEXEC\n", 1, true, "an unknown program word"},
        {3, "STRAT WYMO6 B SIMU\nEXEC\n", 1, true, "a misspelt START line is not decoded"},
        {3, "105 1\nEXEC\n", 1, true, "EXEC without a START line"},
        {4, S + "CHANGE\nEXEC\n", 1, true, "change mode"},
        {5, S + "050 1\nEXEC\n", 2, false, "a number between the blocks"},
        {5, S + "017 1\nEXEC\n", 2, false, "a number inside the options range without a record"},
        {5, S + "171 1\nEXEC\n", 2, false, "records 171 and 172 have no line"},
        {5, S + "203 1\nEXEC\n", 2, false, "a process record before any 202 line"},
        {5, S + "202 1\n250 1\nEXEC\n", 2, false, "an x-side record on the tube side"},
        {5, S + "300 1\nEXEC\n", 2, false, "line 300"},
        {5, S + "442 1\nEXEC\n", 2, false, "above the property lines"},
        {5, S + "702 1\nEXEC\n", 2, false, "a performance line before its header"},
        {6, S + "001 OPTS\n001 OPTS\nEXEC\n", 1, true, "a second options header"},
        {7, S + "101 GEOM\n101 GEOM\nEXEC\n", 1, true, "a second geometry header"},
        {8, S + "201 PROC\n201 PROC\n201 PROC\nEXEC\n", 1, true, "a third process header"},
        {9, S + "202 1\n202 1.9\nEXEC\n", 1, true, "a second tube-side 202 line"},
        {9, S + "202 1\n202 2\n202\nEXEC\n", 1, true, "tube side again after the x-side"},
        {10, S + "202 2\n202 3\nEXEC\n", 1, true, "a second x-side 202 line"},
        {11, S + "601 DIST\n601 DIST\nEXEC\n", 1, true, "a second distribution header"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.message) + ": " + r.why);
        auto fresh = std::make_unique<Core>();
        Core& k = *fresh;
        Result res;
        PACKAGE_STATUS st{};
        PROPERTY_REPORT_CONTEXT lu{};
        FinIdentityTexts fi{};
        TextDeckSource source(r.deck);
        READ_INPUT_DECK(k, res.control_kind, st, lu, fi, k.deck_arrays, res.data_set_word, res.restart_word,
                        res.reader_status, source);
        EXPECT_EQ(res.reader_status, r.reader_status);
        ASSERT_GE(k.MESSAGE_STORE.count, 1);
        EXPECT_EQ(k.MESSAGE_STORE.number(k.MESSAGE_STORE.count), r.message);
        // Fatal messages are errors (entry type 1), the others warnings (type 2).
        EXPECT_EQ(k.MESSAGE_STORE.entry_type(k.MESSAGE_STORE.count), r.fatal ? 1 : 2);
        EXPECT_EQ(k.QCNTRL.MESSAGE_COUNTERS(r.fatal ? 2 : 1, 2), 1) << "counted in the deck-format range";
        // A fatal fault skips the derivations after reading; the others reach them.
        EXPECT_EQ(k.deck_arrays.DTOP(5, 8) == 3.0, !r.fatal);
    }
}

// A fatal fault stops the reading at once: lines after it are not stored.
TEST_F(DeckReaderTest, FatalFaultStopsAtTheLine) {
    const Result r = read_set("105 1\n202 1\n202 1\n105 9");
    EXPECT_EQ(r.reader_status, 1);
    EXPECT_DOUBLE_EQ(deck.DTGM(1, 4), 1.0);
    EXPECT_TRUE(recorded(9));
}

// A second START line replaces what was read before it.
TEST_F(DeckReaderTest, SecondStartStartsAfresh) {
    const Result r = read("START WYMO6 B SIMU\n105 1 2\nSTART WYMO6 FIX T DESS\n105 3\nEXEC\n");
    EXPECT_EQ(r.reader_status, 2);
    EXPECT_TRUE(recorded(2));
    EXPECT_DOUBLE_EQ(deck.DTGM(1, 4), 3.0);
    EXPECT_EQ(IS_GIVEN(deck.DTGM(2, 4)), 0);
    EXPECT_EQ(c.QCNTRL.JOPTNQ, 12);
    EXPECT_EQ(listing.run_number, 2) << "START lines counted";
}

// ---------------------------------------------------------------------------------------------
// Input warnings

TEST_F(DeckReaderTest, WarningTextsOnTheListing) {
    TempFolder dir;
    ASSERT_EQ(c.units.open(17, UnitOpenRequest{dir.file("deck.T"), UnitOpenStatus::Replace}), UnitStatus::Ok);
    listing.second_unit = 17;
    std::string body = "001 OPTX\n";
    for (int i = 0; i < 21; ++i) body += "701 PERF\n";
    read_set(body);
    c.units.close(17);
    const std::string stars = " " + std::string(78, '*');
    const std::string expected_i2 = "\n" + stars + "\n\n    001 OPTX\n           *\n\n"
                                    " ** WARNING I2 **  LINE   1 ,  CHARACTER  8  IS INCORRECT :-\n"
                                    "                   SOME INPUT DATA MAY BE MIS-INTERPRETED\n";
    const std::string expected_i3 = "\n" + stars + "\n\n"
                                    " ** WARNING I3 **  TOO MANY INPUT BLOCKS BEGINNING LINE 701\n"
                                    "                   SUBSEQUENT DATA IN THIS BLOCK ARE IGNORED\n";
    EXPECT_EQ(dir.read("deck.T"), expected_i2 + expected_i3);
    EXPECT_EQ(status.warnings, 2);
    EXPECT_EQ(status.last_result, -1);
}

TEST_F(DeckReaderTest, HeaderNamesAndUnitSets) {
    struct Row {
        const char* header;
        int64_t unit_slot;  // JUCONQ index
        int64_t unit_set;
        int64_t warnings;
        bool refused;       // the deck stops at its end: the block's units are not what it says
        const char* why;
    };
    const Row rows[] = {
        {"001 OPTS", UNITS_OPTIONS, 1, 0, false, "blank is SI"},
        {"001 OPTS S", UNITS_OPTIONS, 1, 0, false, ""},
        {"101 GEOM B", UNITS_GEOMETRY, 2, 0, false, "British"},
        {"101 GEOM 3", UNITS_GEOMETRY, 3, 0, false, "Metric by digit"},
        {"101 GEOM Q", UNITS_GEOMETRY, 1, 1, true, "unknown character: the listing's warning, and refused"},
        {"101 GEOM m", UNITS_GEOMETRY, 1, 1, true, "lower case is not accepted"},
        {"001 OPTX M", UNITS_OPTIONS, 3, 1, false, "a misspelt name still opens the block"},
        {" 601 DIST 2", UNITS_DISTRIBUTION, 2, 0, false, "shifted header"},
        {"101 GEOM  B", UNITS_GEOMETRY, 1, 0, true, "a letter in column 11 is no unit set"},
        {"101 GEOM BUNDLE", UNITS_GEOMETRY, 2, 0, true, "a heading begun in column 10: its B is no unit set"},
        {" 101 GEOM B BUNDLE", UNITS_GEOMETRY, 2, 0, false, "shifted: the heading still starts in column 12"},
        {"701 PERF q", UNITS_GEOMETRY, 1, 1, false, "a performance block's units are never converted: warned"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.header) + " " + r.why);
        status = {};
        const Result res = read_set(r.header);
        EXPECT_EQ(units(r.unit_slot), r.unit_set);
        EXPECT_EQ(status.warnings, r.warnings);
        EXPECT_EQ(res.reader_status, r.refused ? 1 : 2);
    }
}

// A warning before the START line is cleared with the status block when the START line resets
// the property input; one after it counts.
TEST_F(DeckReaderTest, WarningsBeforeStartDoNotCount) {
    read("101 GEOQ\nSTART WYMO6 B SIMU\nEXEC\n");
    EXPECT_EQ(status.warnings, 0);
    read("START WYMO6 B SIMU\n101 GEOQ\nEXEC\n");
    EXPECT_EQ(status.warnings, 1);
}

// ---------------------------------------------------------------------------------------------
// Blocks, sides and texts

TEST_F(DeckReaderTest, ProcessSidesTakeTheirHeadersUnitSetAndHeading) {
    read_set("201 PROC B TUBE SIDE\n202 1 5\n204 50 40\n201 PROC M AIR SIDE\n202 2 7\n204 20 30");
    EXPECT_EQ(units(UNITS_TUBE_SIDE), 2);
    EXPECT_EQ(units(UNITS_X_SIDE), 3);
    EXPECT_DOUBLE_EQ(deck.DTPR(2, 1), 5.0);
    EXPECT_DOUBLE_EQ(deck.DTPR(1, 6), 50.0);
    EXPECT_DOUBLE_EQ(deck.DTPR(2, 18), 7.0);
    EXPECT_DOUBLE_EQ(deck.DTPR(1, 23), 20.0);
    EXPECT_EQ(c.DECK_TEXTS.headings(3), "TUBE SIDE");
    EXPECT_EQ(c.DECK_TEXTS.headings(4), "AIR SIDE");
    EXPECT_TRUE(c.DECK_TEXTS.headings(2).blank()) << "the geometry heading is not overwritten";
}

TEST_F(DeckReaderTest, StreamIdentificationPicksTheSide) {
    struct Row {
        const char* line;
        int64_t row;
    };
    for (Row r : {Row{"202 1.9 5", 1}, Row{"202 2.0 5", 18}, Row{"202 * 5", 1}, Row{"202 7 5", 18}}) {
        SCOPED_TRACE(r.line);
        read_set(r.line);
        EXPECT_DOUBLE_EQ(deck.DTPR(2, r.row), 5.0);
    }
    // The x-side first, then the tube side.
    const Result res = read_set("202 2 5\n202 1 6");
    EXPECT_EQ(res.reader_status, 2);
    EXPECT_DOUBLE_EQ(deck.DTPR(2, 18), 5.0);
    EXPECT_DOUBLE_EQ(deck.DTPR(2, 1), 6.0);
}

// Without a process header a side's values are in the deck's SI units, like every other block.
TEST_F(DeckReaderTest, ProcessWithoutHeaderIsSI) {
    read_set("202 1\n202 2");
    EXPECT_EQ(units(UNITS_TUBE_SIDE), 1);
    EXPECT_EQ(units(UNITS_X_SIDE), 1);
}

TEST_F(DeckReaderTest, PerformanceBlocksAndTheir710Lines) {
    std::string body = "701 PERF   FIRST\n702 1 2 3 4\n";
    for (int i = 1; i <= 9; ++i) body += "710 " + std::to_string(i) + "\n";
    body += "701 PERF   SECOND\n702 11\n710B 12\n";
    const Result r = read_set(body);
    EXPECT_EQ(r.reader_status, 2);
    EXPECT_DOUBLE_EQ(deck.DTPF(1, 1), 1.0);
    for (int i = 1; i <= 8; ++i) EXPECT_DOUBLE_EQ(deck.DTPF(1, 2 + i), i) << "710 line " << i;
    EXPECT_TRUE(recorded(5)) << "a ninth 710 line";
    EXPECT_DOUBLE_EQ(deck.DTPF(1, 11), 11.0);
    EXPECT_DOUBLE_EQ(deck.DTPF(1, 13), 12.0) << "the letter of a 710 line is its place";
    EXPECT_EQ(c.DECK_TEXTS.headings(6), "FIRST");
    EXPECT_EQ(c.DECK_TEXTS.headings(7), "SECOND");
    EXPECT_EQ(deck.IDTPF(4, 1), 5) << "702.4-6 of block 1 are unused";
    EXPECT_EQ(deck.IDTPF(4, 11), 0);
}

// A 21st performance block warns; its lines find no row and its heading no slot.
TEST_F(DeckReaderTest, TwentyFirstPerformanceBlock) {
    std::string body;
    for (int i = 1; i <= 21; ++i) body += "701 PERF   BLOCK " + std::to_string(i) + "\n";
    body += "702 5\n";
    const Result r = read_set(body);
    EXPECT_EQ(r.reader_status, 2);
    EXPECT_EQ(status.warnings, 1);
    EXPECT_TRUE(recorded(5));
    EXPECT_EQ(c.DECK_TEXTS.headings(25), "BLOCK 20");
    for (int64_t row = 1; row <= 200; ++row) EXPECT_EQ(IS_GIVEN(deck.DTPF(1, row)), 0) << row;
}

TEST_F(DeckReaderTest, TitleCommentsAndHeadingColumns) {
    read_set("002 RUN-7 AIR COOLER TITLE\n003 first comment\n 005  third, shifted\n"
             " 101 GEOM B 1234567890");
    EXPECT_EQ(c.DECK_TEXTS.run_identifier, "RUN-7");
    EXPECT_EQ(c.DECK_TEXTS.title, "AIR COOLER TITLE");
    EXPECT_EQ(c.DECK_TEXTS.comments(1), "first comment");
    EXPECT_EQ(c.DECK_TEXTS.comments(3), " third, shifted");
    // The heading is columns 12-64 whatever the shift.
    EXPECT_EQ(c.DECK_TEXTS.headings(2), " 1234567890");
    // An eight-character identifier closes itself; the title follows directly.
    read_set("002 ABCDEFGHTITLE");
    EXPECT_EQ(c.DECK_TEXTS.run_identifier, "ABCDEFGH");
    EXPECT_EQ(c.DECK_TEXTS.title, "TITLE");
}

TEST_F(DeckReaderTest, LinesPerPage) {
    struct Row {
        const char* value;
        int64_t lines;
    };
    for (Row r : {Row{"60", 60}, Row{"100", 85}, Row{"30", 30}, Row{"25", 50}, Row{"130", 50}}) {
        SCOPED_TRACE(r.value);
        c.QDVICE.MLNMXQ = 50;
        read_set(std::string("010 1 1 1 ") + r.value);
        EXPECT_EQ(c.QDVICE.MLNMXQ, r.lines);
    }
}

TEST_F(DeckReaderTest, FinIdentities) {
    read_set("202 2\n250 1 2 11 ABC 12 *\n258 11 XYZ 12 LONGIDENTITY99");
    EXPECT_EQ(ids(1), "ABC");
    EXPECT_TRUE(ids(2).blank()) << "a '*' identity is blank";
    EXPECT_DOUBLE_EQ(deck.DTPR(4, 27), 1.0);
    EXPECT_EQ(IS_GIVEN(deck.DTPR(6, 27)), 0);
    EXPECT_DOUBLE_EQ(deck.DTPR(5, 27), 12.0) << "free form: the identity does not take the next field";
    EXPECT_EQ(ids(3), "XYZ");
    EXPECT_EQ(ids(4), "LONGIDENTI") << "ten characters kept";
    EXPECT_DOUBLE_EQ(deck.DTPR(2, 35), 1.0);
    EXPECT_DOUBLE_EQ(deck.DTPR(3, 35), 12.0);
    EXPECT_DOUBLE_EQ(deck.DTPR(4, 35), 1.0);
    // An identity of more than three letters keeps its whole word, while the fields after it are
    // read by the word rule: XYZ and the 1 after it end field 2, and 23 is field 3.
    read_set("202 2\n258 11 XYZ123 12");
    EXPECT_EQ(ids(3), "XYZ123");
    EXPECT_DOUBLE_EQ(deck.DTPR(3, 35), 23.0);
    EXPECT_DOUBLE_EQ(deck.DTPR(4, 35), 1.0) << "12 stands in the fourth fin's identity field";
    // Fixed form: the field's ten columns, blanks removed.
    read_set("202 2\n250         1         2        11  AB  CD", "START WYMO6 FIX B SIMU");
    EXPECT_EQ(ids(1), "ABCD");
}

TEST_F(DeckReaderTest, ResetFlagsUnusedFieldsAndClearsTexts) {
    read_set("002 OLD TITLE\n003 old\n105 1");
    read_set("");
    EXPECT_TRUE(c.DECK_TEXTS.title.blank());
    EXPECT_TRUE(c.DECK_TEXTS.comments(1).blank());
    EXPECT_EQ(IS_GIVEN(deck.DTGM(1, 4)), 0);
    struct Row {
        int64_t flag, expected;
        const char* field;
    };
    const Row rows[] = {
        {deck.IDTOP(6, 1), 5, "010.6"},  {deck.IDTOP(5, 1), 0, "010.5"}, {deck.IDTOP(2, 3), 5, "012.2"},
        {deck.IDTGM(3, 5), 5, "106.3"},  {deck.IDTGM(1, 53), 5, "144.1"}, {deck.IDTGM(6, 67), 5, "172.6"},
        {deck.IDTGM(4, 67), 0, "172.4"}, {deck.IDTPR(5, 6), 5, "204.5 tube side"},
        {deck.IDTPR(4, 6), 0, "204.4 tube side"}, {deck.IDTPR(3, 22), 5, "203C.3 x-side"},
        {deck.IDTPR(3, 5), 0, "203C.3 tube side"}, {deck.IDTPR(1, 29), 5, "252.1"},
        {deck.IDTDS(3, 1), 5, "602.3"},   {deck.IDTPF(4, 1), 5, "702.4"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.flag, r.expected) << r.field;
}

// ---------------------------------------------------------------------------------------------
// Derivations after reading

TEST_F(DeckReaderTest, XSideOptionAndHumidity) {
    struct Row {
        const char* option;
        double becomes, W139;
    };
    for (Row r : {Row{"1", 1, M}, Row{"2", 3, 2}, Row{"3", 1, 1}, Row{"4", 2, 1}, Row{"*", 1, M}}) {
        SCOPED_TRACE(r.option);
        deck.WymoInput(139) = M;
        read_set(std::string("202 2\n204 20 35\n250 ") + r.option);
        EXPECT_DOUBLE_EQ(deck.DTPR(1, 27), r.becomes);
        EXPECT_DOUBLE_EQ(deck.WymoInput(139), r.W139);
        if (r.becomes == 3) {
            EXPECT_DOUBLE_EQ(deck.DTPR(1, 28), 20.0) << "251.1 from the x-side inlet";
            EXPECT_DOUBLE_EQ(deck.DTPR(1, 29), 35.0) << "252.1 from the x-side outlet";
        }
    }
    read_set("202 2\n251 30 0 2 0.012");
    EXPECT_DOUBLE_EQ(deck.WymoInput(95), 0.012);
    read_set("202 2\n251 30 0 1 55");
    EXPECT_DOUBLE_EQ(deck.WymoInput(94), 55.0);
}

// 270.1 (Pa) is placed in 204.4 in the x-side block's own pressure unit: bar in SI decks, psi in
// British, kgf/cm2 in Metric (factors 1e5, 6894.76, 98066.5 Pa per unit).
TEST_F(DeckReaderTest, BundlePressureDropInTheBlocksUnit) {
    struct Row {
        const char* header;
        double pa_per_unit;
    };
    for (Row r : {Row{"201 PROC S", 1.0e5}, Row{"201 PROC B", 6894.76}, Row{"201 PROC M", 98066.5}}) {
        SCOPED_TRACE(r.header);
        read_set(std::string(r.header) + "\n202 2\n204 20 35 1.013 0.5\n270 150");
        EXPECT_NEAR(deck.DTPR(4, 23) * r.pa_per_unit, 150.0, 1e-9);
        EXPECT_DOUBLE_EQ(deck.DTPR(1, 41), 150.0) << "270.1 itself stays";
    }
    read_set("202 2\n204 20 35 1.013 0.5\n270 0.000001");
    EXPECT_DOUBLE_EQ(deck.DTPR(4, 23), 0.5) << "a drop of 1e-5 or less leaves 204.4";
}

TEST_F(DeckReaderTest, AnglesToRadians) {
    read_set("105 4 6 2 90\n109 216 9000 9150 63.5 30\n160 A 45");
    EXPECT_NEAR(deck.DTGM(5, 34), 0.5235987667, 1e-10);
    EXPECT_DOUBLE_EQ(deck.DTGM(4, 4), 90 * DEG);
    EXPECT_DOUBLE_EQ(deck.DTGM(2, 56), 45 * DEG);
    read_set("105 4 6 2 -30\n109 216 9000 9150 63.5 0");
    EXPECT_DOUBLE_EQ(deck.DTGM(5, 34), 0.0);
    EXPECT_DOUBLE_EQ(deck.DTGM(4, 4), -30 * DEG) << "a negative angle is an angle too";
    // Louvre type K gives a loss coefficient in 160.2, not an angle.
    read_set("160 K 2.5");
    EXPECT_DOUBLE_EQ(deck.DTGM(1, 56), 5.0);
    EXPECT_DOUBLE_EQ(deck.DTGM(2, 56), 2.5);
}

TEST_F(DeckReaderTest, MaterialCodes) {
    struct Row {
        const char* l110;
        const char* l141;
        const char* l142;
        const char* l143;
        double tube, fin1, fin2, header, fin3, fin4;
        const char* why;
    };
    const Row rows[] = {
        {"110 * * * 1", "141 2 * * 16", "142 5 * * 3", "143 7 * * 9", 1, 61, 5, 6, 7, 9,
         "one fin type: fins 2-4 keep their codes"},
        {"110 * * * 4", "141", "142", "143", 1, 62, 62, 1, 62, 62, "missing codes take their defaults"},
        {"110 * * * 4", "141 1 * * 48", "142 47 * * 29", "143 60 * * 0.5", 41, 62, 58, 1, 62, 62,
         "codes without a material and outside 1-48 take the field's default (warning 19 names each)"},
        // The check takes 110.4 = 0 as missing and defaults it to 1, and rounds 1.6 to 2: the
        // materials follow the count the check takes.
        {"110 * * * 0", "141 3 * * 3", "142", "143", 6, 6, M, 1, M, M, "no fin types: read as one"},
        {"110 * * * 1.6", "141 3 * * 3", "142 5 * * 3", "143", 6, 6, 36, 6, M, M, "1.6 fin types: read as two"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const int64_t stored_before = c.MESSAGE_STORE.count;
        read_set(std::string(r.l110) + "\n" + r.l141 + "\n" + r.l142 + "\n" + r.l143);
        const double got[6] = {deck.DTGM(1, 50), deck.DTGM(4, 50), deck.DTGM(1, 51),
                               deck.DTGM(4, 51), deck.DTGM(1, 52), deck.DTGM(4, 52)};
        const double want[6] = {r.tube, r.fin1, r.fin2, r.header, r.fin3, r.fin4};
        int64_t named = 0;  // each code outside the table is named once, by its line and field
        for (int64_t i = stored_before + 1; i <= c.MESSAGE_STORE.count; ++i)
            named += c.MESSAGE_STORE.number(i) == MSG_DECK_MATERIAL_NOT_IN_TABLE;
        EXPECT_EQ(named, std::string(r.why).find("warning 19") != std::string::npos ? 4 : 0);
        for (int i = 0; i < 6; ++i) {
            if (want[i] == M)
                EXPECT_EQ(IS_GIVEN(got[i]), 0) << i;
            else
                EXPECT_DOUBLE_EQ(got[i], want[i]) << i;
        }
    }
}

TEST_F(DeckReaderTest, TubeShapeFanConfigurationAndPassLayout) {
    struct Row {
        const char* shape;
        double becomes;
    };
    for (Row r : {Row{"*", 1}, Row{"0", 1}, Row{"1", 2}, Row{"2", 3}, Row{"3", 3}}) {
        SCOPED_TRACE(r.shape);
        read_set(std::string("110 * * * * ") + r.shape);
        EXPECT_DOUBLE_EQ(deck.DTGM(5, 35), r.becomes);
    }
    for (Row r : {Row{"1", 1}, Row{"2", 3}, Row{"3", 2}, Row{"F", 1}}) {
        SCOPED_TRACE(r.shape);
        read_set(std::string("102 2 1 2 ") + r.shape);
        EXPECT_DOUBLE_EQ(deck.DTGM(4, 1), r.becomes);
    }
    read_set("108 40 1 80 2");
    EXPECT_DOUBLE_EQ(deck.DTGM(3, 5), 2.0);
    read_set("108 40");
    EXPECT_EQ(IS_GIVEN(deck.DTGM(3, 5)), 0);
}

// ---------------------------------------------------------------------------------------------
// Property lines

TEST_F(DeckReaderTest, PropertyLinesGoToThePropertyInput) {
    const Result r = read_set("202 1\n301 S    1 LIGHT GAS OIL\n302 1 0 1 4 5 6\n303 7\n402 9");
    // A line 402 with no line 401 before it belongs to no component: the deck is refused at its end.
    EXPECT_EQ(r.reader_status, 1);
    const PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    EXPECT_EQ(c.PROPERTY_LINE_FORMAT, PROPERTY_LINE_FORMAT_FREE);
    EXPECT_EQ(x.PROPERTY_SET_COUNT, 1);
    EXPECT_EQ(c.PROPERTY_NAME_STORE.SET_SHORT_NAME(1), "LIGHT GAS OIL");
    EXPECT_EQ(x.SET_UNIT_SET(1), 1);
    // 302 with the values as the reader read them, 303 re-read from its text.
    EXPECT_DOUBLE_EQ(c.PROPERTY_SET_RECORDS(1, 1, 1), 1.0);
    EXPECT_DOUBLE_EQ(c.PROPERTY_SET_RECORDS(3, 1, 1), 1.0);
    EXPECT_DOUBLE_EQ(c.PROPERTY_SET_RECORDS(6, 1, 1), 6.0);
    EXPECT_DOUBLE_EQ(c.PROPERTY_SET_RECORDS(1, 2, 1), 7.0);
    // 402 in a stream data set is no stream line: one property warning in the deck status.
    EXPECT_EQ(status.warnings, 1);
    // 302 sets the tube-side application for a moment; the end of reading clears it.
    EXPECT_DOUBLE_EQ(deck.DTPR(6, 1), 0.0);

    read_set("", "START WYMO6 FIX B SIMU");
    EXPECT_EQ(c.PROPERTY_LINE_FORMAT, PROPERTY_LINE_FORMAT_FIXED) << "fixed form";
    EXPECT_EQ(x.PROPERTY_SET_COUNT, 0) << "the START line empties the stores";
    EXPECT_EQ(status.warnings, 0);
}

// A line 402's fraction is read by the deck's one number reader, as every value field is: an
// exponent written E (or a sign after a digit) is read, a lower-case e or a D is not a number
// (the field goes not given, kept to be named, with the spelling the rules read where there is
// one), a sign alone has no digit. The same field on line 105 reads the same.
TEST_F(DeckReaderTest, AComponentFractionReadsAsEveryValueField) {
    struct Row {
        const char* field;
        double value;          // M: not given
        bool named;            // kept among the fields that were not numbers
        bool capital_reads;    // written with a capital E it is a number
    };
    const Row rows[] = {
        {"0.000001", 1e-6, false, false},  {"1E-06", 1e-6, false, false},   {"1E-6", 1e-6, false, false},
        {"-1.0E-06", -1e-6, false, false}, {"1-6", 1e-6, false, false},     {"1e-06", M, true, true},
        {"-1.5e-3", M, true, true},        {"1.0D-06", M, true, true},      {"1d-6", M, true, true},
        {"-", M, false, false},            {"1e-06x", M, true, false},      {"abc", M, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.field);
        read_set(std::string("105 ") + r.field + "\n202 1\n301 S    1 GAS\n302 1 1 2 3 0 1100\n303 10 * * 20 90 1\n"
                 "401 C    1 PROPANE\n402 1 1 2 3 17 " + r.field);
        const double fraction = c.COMPONENT_LINE_STORE(6, 1, 1), passes = deck.DTGM(1, 4);
        if (r.value == M) {
            EXPECT_EQ(IS_GIVEN(fraction), 0) << fraction;
            EXPECT_EQ(IS_GIVEN(passes), 0) << passes;
        } else {
            EXPECT_DOUBLE_EQ(fraction, r.value);
            EXPECT_DOUBLE_EQ(passes, r.value);
        }
        const DeckReaderState& state = c.deck_reader;
        bool named = false;
        for (int64_t i = 1; i <= std::min<int64_t>(state.unreadable_count, UNREADABLE_FIELDS_KEPT); ++i) {
            const UnreadableField& u = state.unreadable(i);
            if (u.item_number == 402 && u.field == 6) {
                named = true;
                EXPECT_EQ(u.text.trimmed(), r.field);
            }
        }
        EXPECT_EQ(named, r.named);
        EXPECT_EQ(deck_number_with_capital_exponent(r.field), r.capital_reads);
    }
}

// With the full print level every line taken is echoed after the listing heading, to the
// terminal and to the line-printer report by the output form of the START line.
TEST_F(DeckReaderTest, ListingEchoesTheDeck) {
    TempFolder dir;
    ASSERT_EQ(c.units.open(16, UnitOpenRequest{dir.file("deck.L"), UnitOpenStatus::Replace}), UnitStatus::Ok);
    ASSERT_EQ(c.units.open(17, UnitOpenRequest{dir.file("deck.T"), UnitOpenStatus::Replace}), UnitStatus::Ok);
    listing.first_unit = 16;
    listing.second_unit = 17;
    c.QCNTRL.INOUTQ = 2;
    c.QDVICE.MLNMXQ = 85;
    c.QDVICE.MLNPRQ = 16;
    read("START WYMO6 B SIMU\n105 1\n777 ignored\nEXEC\n");
    c.units.close(16);
    c.units.close(17);
    const std::string heading = "\n      THE FOLLOWING DATA INPUT LINES WERE SUPPLIED\n\n";
    const std::string echo = "     START WYMO6 B SIMU\n     105 1\n     EXEC\n";
    // The line-printer listing opens a page: the eject record and the seven heading records.
    const std::string L = dir.read("deck.L");
    std::size_t after_page_heading = 0;
    for (int i = 0; i < 8; ++i) after_page_heading = L.find('\n', after_page_heading) + 1;
    EXPECT_EQ(L.substr(0, 2), "1\n");
    EXPECT_EQ(L.substr(2, 16), " D     CROSSFLOW");
    EXPECT_EQ(L.substr(after_page_heading), heading + echo);
    EXPECT_EQ(dir.read("deck.T"), "\n INPUT FILE:\n" + heading + echo);
    // Page 1 counts the 7 lines reserved, its 7 heading lines, and one more each echoed line.
    EXPECT_EQ(c.REPORT_PAGE_STATE.page_number, 1);
    EXPECT_EQ(c.REPORT_PAGE_STATE.lines_used, 7 + 7 + 3);
}

// A deck starts its report at page 1; the run phase is the main routine's and stays.
TEST_F(DeckReaderTest, StartLineResetsThePageButNotTheRunPhase) {
    c.REPORT_PAGE_STATE = REPORT_PAGE_STATE{5, RUN_PHASE_CALCULATION, RUN_PHASE_INPUT, 30, 9};
    read_set("");
    const REPORT_PAGE_STATE& p = c.REPORT_PAGE_STATE;
    EXPECT_EQ(p.current_section, 0);
    EXPECT_EQ(p.lines_used, 0);
    EXPECT_EQ(p.page_number, 0);
    EXPECT_EQ(p.run_phase, RUN_PHASE_CALCULATION);
    EXPECT_EQ(p.section_phase, RUN_PHASE_INPUT);
}

// ---------------------------------------------------------------------------------------------
// Line ends, sources and state between decks

TEST_F(DeckReaderTest, CrlfDecksReadLikeLfDecks) {
    const std::string lf =
        "START WYMO6 FIX B SIMU 0001\n002 CRLF A TITLE\n101 GEOM B GEOMETRY\n"
        "109        216      9000      9150      63.5        30        55\n"
        "202         2\n250         2         1        11      FIN1\nEXEC\n";
    std::string crlf;
    for (char ch : lf) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);

    read(lf);
    const DeckArrays expected = deck;
    const DeckTexts texts = c.DECK_TEXTS;
    ASSERT_DOUBLE_EQ(expected.DTGM(6, 34), 55.0);

    auto same = [&](const char* how) {
        SCOPED_TRACE(how);
        EXPECT_EQ(0, std::memcmp(&deck, &expected, sizeof(DeckArrays)));
        EXPECT_EQ(c.DECK_TEXTS.title, texts.title);
        EXPECT_EQ(c.DECK_TEXTS.headings(2), texts.headings(2));
        EXPECT_EQ(c.DECK_TEXTS.run_number, texts.run_number);
        EXPECT_EQ(ids(1), "FIN1");
        EXPECT_EQ(status.warnings, 0);
    };
    deck = DeckArrays{};
    read(crlf);
    same("CRLF from memory");

    TempFolder dir;
    dir.write("case.wyi", crlf);
    c.QDVICE.MREADQ = 15;
    ASSERT_EQ(c.units.open(15, UnitOpenRequest{dir.file("case.wyi"), UnitOpenStatus::Old, UnitAction::Read}),
              UnitStatus::Ok);
    deck = DeckArrays{};
    Result r;
    READ_INPUT_DECK(c, r.control_kind, status, listing, ids, deck, r.data_set_word, r.restart_word, r.reader_status);
    EXPECT_EQ(r.reader_status, 2);
    same("CRLF through the deck unit");
}

// Nothing of one deck reaches the next: not its process side, not its process unit set.
TEST_F(DeckReaderTest, NoStateLeaksFromOneDeckToTheNext) {
    read_set("201 PROC B\n202 2\n204 1");
    ASSERT_EQ(units(UNITS_X_SIDE), 2);
    const Result r = read_set("204 7\n202 2");
    EXPECT_EQ(r.reader_status, 2);
    EXPECT_TRUE(recorded(5)) << "204 before any 202 of this deck";
    EXPECT_EQ(IS_GIVEN(deck.DTPR(1, 23)), 0);
    EXPECT_EQ(units(UNITS_X_SIDE), 1) << "no header in this deck: SI";
}

// ---------------------------------------------------------------------------------------------
// Values cut at the last column read

// A line is read to column 64 (65 when shifted by a leading blank): a value whose characters
// stand on both sides of that column is cut, and the reader says so with warning 18, naming the
// line, the field and the value read. Text that stands wholly past the column, in the eight
// columns after it, is not read: it is named the same way, at the fixed field it stands in (a
// value typed twice on a full line pushes the sixth there, and the row keeps its count). A
// sequence number in columns 73-80, as old decks keep, stays silent, as do the texts: comments,
// a header's heading, the title and comment lines, a property set's name.
TEST_F(DeckReaderTest, ValueCutAtTheLastColumnIsWarned) {
    // The head, blanks to the column given, then the tail from that column.
    auto line = [&](const std::string& head, const std::string& tail, std::size_t column) {
        std::string l = head;
        l.resize(column - 1, ' ');
        return l + tail;
    };
    struct Row {
        const char* start;
        std::string line;
        int64_t field;  // 0: silent
        double value_read;
        const char* why;
        std::string before = "";  // a line the row's line needs before it (a property line its data set's opening)
    };
    const char* FIX = "START WYMO6 FIX B SIMU";
    const char* FREE = "START WYMO6 B SIMU";
    const Row rows[] = {
        {FIX, line("105", "1234567", 60), 6, 12345, "digits in columns 60-66: 12345 read"},
        {FIX, "312      992.2     988.0     983.2     977.8     971.8      2712.5", 6, 2712,
         "a property line's last point in columns 61-66", "301 S    1 WATER"},
        {FIX, line(" 105", "1234567", 61), 6, 12345, "shifted: read to column 65, cut there"},
        {FREE, line("109 160 6096 6221.8 63.5 30", "54.991", 62), 6, 54, "free form is cut the same way"},
        {FIX, line("105", "12345", 60), 0, 0, "ends in column 64: nothing cut"},
        {FIX, line(" 105", "123456", 60), 0, 0, "shifted, ends in column 65: nothing cut"},
        {FIX, line("105         2         4", "00000010", 73), 0, 0, "a sequence number after a blank gap"},
        {FIX, line(line("105", "12345", 60), "9", 66), 7, 0, "a blank in column 65: nothing cut, but 9 is not read"},
        {FIX, line(line("312      992.2     988.0     983.2     977.8     971.8", "965.3", 59), "958.4", 65), 7, 0,
         "a value typed twice pushes the sixth wholly past column 64", "301 S    1 WATER"},
        {FIX, line(" 105", "9", 67), 7, 0, "shifted: text in column 67, past 65"},
        {FIX, line("* a comment", "that runs on past column sixty-four", 50), 0, 0, "a comment line"},
        {FIX, line("101 GEOM S BUNDLE", "A HEADING THAT RUNS PAST SIXTY-FOUR", 50), 0, 0, "a header's heading"},
        {FIX, line("003 a comment line", "that runs on past column sixty-four", 50), 0, 0, "a comment text line"},
        {FIX, line("301 S    1 COOLING WATER", "AND A LONG NAME PAST SIXTY-FOUR", 50), 0, 0, "a property set's name"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line + ": " + r.why);
        c.MESSAGE_STORE = MessageStore{};
        const Result res = read_set(r.before.empty() ? r.line : r.before + "\n" + r.line, r.start);
        EXPECT_EQ(res.reader_status, 2);
        int64_t found = 0;
        for (int64_t i = 1; i <= c.MESSAGE_STORE.count; ++i) {
            if (c.MESSAGE_STORE.number(i) != MSG_DECK_VALUE_CUT_AT_WIDTH) continue;
            ++found;
            const std::string text(c.MESSAGE_STORE.text(i).view());
            EXPECT_EQ(std::stoll(text.substr(68, 6)), std::stoll(r.line.substr(r.line[0] == ' ' ? 1 : 0, 3)));
            EXPECT_EQ(std::stoll(text.substr(82, 6)), r.field);
            EXPECT_EQ(std::stoll(text.substr(89, 6)), r.before.empty() ? 2 : 3) << "its place after START";
            EXPECT_NEAR(std::stod(text.substr(0, 12)), r.value_read, 1e-9 * r.value_read);
        }
        EXPECT_EQ(found, r.field == 0 ? 0 : 1);
    }
}

// A line indented by two blanks or led by a tab is no deck line and stays unread, but one that
// reads as a data line is named (659) with its number and the column the number starts in; a
// line with one leading blank is a deck line, and an indented comment or text is no data line.
TEST_F(DeckReaderTest, IndentedDataLinesAreNamedAndStillNotRead) {
    struct Row {
        std::string line;
        int64_t item;  // 0: nothing named
        int64_t letter, at, tab;
        const char* why;
    };
    const Row rows[] = {
        {"  240 1 0.00018", 240, 0, 3, 0, "two blanks"},
        {"\t240 1 0.00018", 240, 0, 2, 1, "a tab"},
        {" \t240 1 0.00018", 240, 0, 3, 1, "a blank, then a tab"},
        {"     108A 8 1", 108, 1, 6, 0, "five blanks before a continued line"},
        {"  301 S    1 COOLING WATER", 301, 0, 3, 0, "a property line"},
        {"  101 GEOM S", 101, 0, 3, 0, "a block header"},
        {"  240", 240, 0, 3, 0, "the number alone"},
        {" 240 1 0.00018", 0, 0, 0, 0, "one blank: a deck line, read"},
        {"  * a comment", 0, 0, 0, 0, "an indented comment"},
        {"  2400 kW duty", 0, 0, 0, 0, "four digits: no line number"},
        {"  711 1", 0, 0, 0, 0, "711 and above are no deck lines"},
        {"  000 1", 0, 0, 0, 0, "nor is 000"},
        {"  24O 1", 0, 0, 0, 0, "a letter among the digits"},
        {"  240ABC", 0, 0, 0, 0, "a word after the number"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line + ": " + r.why);
        c.MESSAGE_STORE = MessageStore{};
        const Result res = read_set("202 1 10\n" + r.line);
        EXPECT_EQ(res.reader_status, 2);
        int64_t found = 0;
        for (int64_t i = 1; i <= c.MESSAGE_STORE.count; ++i) {
            if (c.MESSAGE_STORE.number(i) != MSG_DECK_LINE_NUMBER_UNREADABLE) continue;
            ++found;
            const std::string text(c.MESSAGE_STORE.text(i).view());
            EXPECT_EQ(std::stoll(text.substr(68, 6)), r.item);
            EXPECT_EQ(std::stoll(text.substr(75, 6)), r.letter);
            EXPECT_EQ(std::stoll(text.substr(82, 6)), r.at);
            EXPECT_EQ(std::stoll(text.substr(89, 6)), 3) << "its place in the deck";
            EXPECT_EQ(std::stod(text.substr(0, 12)), static_cast<double>('0' + r.item / 100));
            EXPECT_EQ(std::stod(text.substr(51, 12)), static_cast<double>(r.tab));
        }
        EXPECT_EQ(found, r.item == 0 ? 0 : 1);
        EXPECT_FALSE(recorded(MSG_DECK_LINE_IGNORED));
        // The meaning stands: the indented fouling line is not read.
        if (r.item == 240) {
            EXPECT_EQ(deck.DTPR(2, 14), M);
        }
    }
    // One leading blank is the shifted layout: that line is read.
    read_set("202 1 10\n 240 1 0.00018");
    EXPECT_DOUBLE_EQ(deck.DTPR(2, 14), 0.00018);
}

// A count or a whole-number code given with a fraction is named (647) with the nearest whole
// number, the value the input check takes; the deck arrays keep what the deck says.
TEST_F(DeckReaderTest, CountsAndCodesNotWholeAreNamedWithTheValueTaken) {
    struct Row {
        const char* line;
        int64_t item, field;
        double given, taken;
    };
    const Row rows[] = {{"105 2.5 4", 105, 1, 2.5, 3.0},     {"105 2 4 1.5", 105, 3, 1.5, 2.0},
                        {"020 1 10.5", 20, 2, 10.5, 11.0},   {"020 1.5 10", 20, 1, 1.5, 2.0},
                        {"240 2.4 0.00018", 240, 1, 2.4, 2.0}, {"105 2 4 2", 0, 0, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        c.MESSAGE_STORE = MessageStore{};
        read_set(std::string("202 1 10\n") + r.line);
        int64_t found = 0;
        for (int64_t i = 1; i <= c.MESSAGE_STORE.count; ++i) {
            if (c.MESSAGE_STORE.number(i) != MSG_DECK_COUNT_NOT_WHOLE) continue;
            ++found;
            const std::string text(c.MESSAGE_STORE.text(i).view());
            EXPECT_EQ(std::stoll(text.substr(68, 6)), r.item);
            EXPECT_EQ(std::stoll(text.substr(82, 6)), r.field);
            EXPECT_EQ(std::stoll(text.substr(89, 6)), 3) << "its place in the deck";
            EXPECT_DOUBLE_EQ(std::stod(text.substr(0, 12)), r.given);
            EXPECT_DOUBLE_EQ(std::stod(text.substr(17, 12)), r.taken);
        }
        EXPECT_EQ(found, r.item == 0 ? 0 : 1);
    }
    // Each code's row, written beside it, is its record's row in the deck array.
    for (const DeckWholeField& w : WHOLE_CODE_FIELDS)
        EXPECT_EQ(w.row, deck_record_row(w.section, w.line, 0)) << w.line << "." << w.field;
    // The arrays keep the deck's value; a road that reads them by integer part rounds them first.
    read_set("105 2.5 4 1.5");
    EXPECT_DOUBLE_EQ(deck.DTGM(1, 4), 2.5);
    ROUND_DECK_WHOLE_NUMBERS(deck);
    EXPECT_DOUBLE_EQ(deck.DTGM(1, 4), 3.0);
    EXPECT_DOUBLE_EQ(deck.DTGM(3, 4), 2.0);
    EXPECT_DOUBLE_EQ(deck.DTGM(2, 4), 4.0);
}

// ---------------------------------------------------------------------------------------------
// A realistic deck: a forced-draught cooler, both sides, options, distribution. Every value
// below is read off the fixture by hand.

TEST_F(DeckReaderTest, ForcedDraughtCoolerDeck) {
    std::ifstream in(std::string(WYMO_TEST_FIXTURES) + "/forced_draught_cooler.wyi", std::ios::binary);
    ASSERT_TRUE(in) << "fixture missing";
    std::stringstream text;
    text << in.rdbuf();
    c.QDVICE.MLNMXQ = 85;

    const Result r = read(text.str());
    EXPECT_EQ(r.reader_status, 2);
    EXPECT_EQ(r.control_kind, CONTROL_EXEC);
    EXPECT_EQ(r.data_set_word, 2);
    EXPECT_EQ(r.restart_word, 2);
    EXPECT_EQ(c.MESSAGE_STORE.count, 0);
    EXPECT_EQ(status.warnings, 0);

    // START WYMO6 FIX B SIMU 0042
    EXPECT_EQ(c.QCNTRL.JPROGQ, 2);
    EXPECT_EQ(c.QDVICE.MWOUTQ, 3);
    EXPECT_EQ(c.QCNTRL.JOPTNQ, 9);
    EXPECT_EQ(c.DECK_TEXTS.run_number, "0042");
    EXPECT_EQ(c.DECK_TEXTS.run_identifier, "GO-COOL");
    EXPECT_EQ(c.DECK_TEXTS.title, "LIGHT GAS OIL COOLER, UNIT 12-E-104");
    EXPECT_EQ(c.DECK_TEXTS.comments(1), "Two bays, two fans per bay, forced draught");
    EXPECT_EQ(c.DECK_TEXTS.headings(1), "OUTPUT AND CALCULATION OPTIONS");
    EXPECT_EQ(c.DECK_TEXTS.headings(2), "BUNDLE GEOMETRY");
    EXPECT_EQ(c.DECK_TEXTS.headings(3), "TUBE SIDE: LIGHT GAS OIL");
    EXPECT_EQ(c.DECK_TEXTS.headings(4), "AIR SIDE");
    EXPECT_EQ(c.DECK_TEXTS.headings(5), "INLET DISTRIBUTION");

    // Unit sets: everything SI but the air side, which is British.
    EXPECT_EQ(units(UNITS_OPTIONS), 1);
    EXPECT_EQ(units(UNITS_GEOMETRY), 1);
    EXPECT_EQ(units(UNITS_TUBE_SIDE), 1);
    EXPECT_EQ(units(UNITS_X_SIDE), 2);
    EXPECT_EQ(units(UNITS_DISTRIBUTION), 1);

    struct Value {
        double got, want;
        const char* field;
    };
    const Value values[] = {
        // options
        {deck.DTOP(4, 1), 60, "010.4 lines per page"},
        {deck.DTOP(2, 8), 10, "020.2 steps per tube"},
        {deck.DTOP(5, 8), 3, "020.5 simulation"},
        {deck.DTOP(6, 8), 1, "020.6 standard simulation"},
        {deck.DTOP(3, 9), 0.1, "021.3"},
        // geometry
        {deck.DTGM(1, 1), 2, "102.1 bays"},
        {deck.DTGM(3, 1), 2, "102.3 fans per bay"},
        {deck.DTGM(4, 1), 1, "102.4 F: forced draught"},
        {deck.DTGM(3, 3), 154.1, "104.3 nozzle bore, mm"},
        {deck.DTGM(2, 4), 6, "105.2 rows"},
        {deck.DTGM(4, 4), 90 * DEG, "105.4 flow direction 90 degrees"},
        {deck.DTGM(2, 34), 9000, "109.2 effective length, mm (indented line)"},
        {deck.DTGM(5, 34), 30 * DEG, "109.5 layout angle 30 degrees"},
        {deck.DTGM(6, 34), 55, "109.6 last field of an indented line"},
        {deck.DTGM(1, 35), 21.18, "110.1"},
        {deck.DTGM(5, 35), 1, "110.5 missing: circular"},
        {deck.DTGM(2, 36), 433, "111.2 fins per m"},
        {deck.DTGM(1, 50), 1, "141.1 code 2: material 1"},
        {deck.DTGM(4, 50), 6, "141.4 code 3: material 6"},
        {deck.DTGM(4, 51), 1, "142.4 header missing: 1"},
        {deck.DTGM(1, 56), 1, "160.1 louvre A"},
        {deck.DTGM(2, 56), 45 * DEG, "160.2"},
        {deck.DTGM(3, 58), 3658, "162.3 fan diameter, mm"},
        // tube side
        {deck.DTPR(1, 1), 1, "202.1"},
        {deck.DTPR(2, 1), 180000, "202.2 kg/h"},
        {deck.DTPR(6, 1), 0, "202.6 cleared"},
        {deck.DTPR(1, 6), 120, "204.1 deg C"},
        {deck.DTPR(4, 6), 0.7, "204.4 bar"},
        {deck.DTPR(1, 8), 1200, "206.1"},
        {deck.DTPR(2, 14), 0.0002, "240.2"},
        // x-side
        {deck.DTPR(1, 18), 2, "202.1"},
        {deck.DTPR(2, 23), 131, "204.2 deg F"},
        {deck.DTPR(4, 23), 120 / 6894.76, "204.4 from 270.1 = 120 Pa, in psi"},
        {deck.DTPR(1, 27), 1, "250.1 option 3 becomes 1"},
        {deck.DTPR(4, 27), 1, "250.4 identity given"},
        {deck.DTPR(6, 28), 328, "251.6 altitude"},
        {deck.WymoInput(95), 0.0098, "251.3 = 2: humidity ratio"},
        {deck.WymoInput(139), 1, "x-side option 3"},
        // distribution
        {deck.DTDS(1, 1), 1, "602.1"},
    };
    for (const Value& v : values) EXPECT_DOUBLE_EQ(v.got, v.want) << v.field;
    EXPECT_EQ(IS_GIVEN(deck.WymoInput(94)), 0);
    EXPECT_EQ(IS_GIVEN(deck.DTGM(6, 1)), 0);
    EXPECT_EQ(deck.IDTGM(6, 1), 5);
    EXPECT_EQ(deck.IDTGM(1, 1), 0);
    EXPECT_EQ(ids(1), "FIN1");
    EXPECT_EQ(c.QDVICE.MLNMXQ, 60);

    EXPECT_EQ(c.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT, 1);
    EXPECT_EQ(c.PROPERTY_NAME_STORE.SET_SHORT_NAME(1), "LIGHT GAS OIL");
    EXPECT_DOUBLE_EQ(c.PROPERTY_SET_RECORDS(1, 1, 1), 1.0);  // 302.1: stream 1
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
