// The main routine: the start of every call, the import run with its final status line, the
// messages that reach the host once, and the run kinds it refuses.
#include "core/driver/run_engine.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/core.h"
#include "core/exchange/exchange_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/message_blocks.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"
#include "core/run/run_files.h"
#include "core_test.h"
#include "run/run_test_files.h"
#include "data/message_names.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// A complete deck, START through EXEC to FINISH, that imports without a fatal error; the fatal
// rows below use decks cut short before EXEC. Field 2 of record 020 is 10, the value the import
// test reads back from the exchange block.
const std::string SMALL_DECK =
    "START WYMO6 B SIMU\n"
    "001 OPTS S\n"
    "010 1 0 1 60 1\n"
    "020 1 10 1 2\n"
    "EXEC\n"
    "FINISH\n";

// Drives the engine as a host would and records what it sends back. The core, the recorded lines
// and the message numbers all live as long as one test, so a test that runs the engine more than
// once must clear the records itself or it compares the sum of its runs.
class RunEngineTest : public CoreTest {
protected:
    TempFolder dir;
    // Must stay declared after dir, because members are initialised in declaration order and this
    // one reads dir. File names are appended to it directly, without adding a separator.
    std::string root = folder_text(dir);
    std::vector<std::pair<std::string, std::string>> lines;  // monitor lines as sent
    std::vector<int64_t> sent;                                 // numbers of the coded messages
    int64_t output_level = 0;
    // Start at 7 so that a 0 after a run proves the engine wrote them.
    int64_t out_1 = 7, out_2 = 7;

    // The callbacks capture the fixture, and the views are copied into strings because the
    // engine's buffers need not outlive the call.
    void SetUp() override {
        c.platform.monitor_line = [this](std::string_view k, std::string_view l) { lines.emplace_back(k, l); };
        c.platform.monitor_coded_message = [this](int64_t n, int64_t, std::string_view text) {
            // Checked for each message of each test on this fixture: the text has a fixed width,
            // blanks included.
            EXPECT_EQ(text.size(), 165u);
            sent.push_back(n);
        };
        // A fixed time keeps the runs independent of the day they are made.
        c.platform.clock = [] { return LocalTime{2024, 3, 5, 14, 7, 12}; };
    }

    // The context is built anew for each call, with just elements 1 and 4 set, so whatever carries
    // over between two runs does so through the core or output_level. The result is the engine's
    // own return value, -1 in the runs that check it.
    int64_t run(int64_t kind, const std::string& deck, std::string_view engine_folder = "/opt/wymo/bin") {
        RunContext context{};
        context(1) = kind;
        context(4) = -1;
        return RUN_ENGINE(c, output_level, context, deck, engine_folder, root, root, root + "SBANKI.TMP",
                          root + "CBANKI.TMP", root, 3, out_1, out_2);
    }
    // Returns the path of the written deck, which is what run expects, not its text.
    std::string import_deck(const std::string& text) { return put_file(root + "CASE.WYI", text); }

    // Keeps the sending order and returns an empty list for a key never sent. Comparing the result
    // with a one-element list therefore checks both the text and that it was sent once.
    std::vector<std::string> keyed(std::string_view key) const {
        std::vector<std::string> out;
        for (const auto& [k, l] : lines)
            if (k == key) out.push_back(l);
        return out;
    }
};


TEST_F(RunEngineTest, ImportEndsSuccessfullyWithEveryRunFileBesideTheDeck) {
    const std::string deck = import_deck(SMALL_DECK);
    EXPECT_EQ(run(RUN_KIND_IMPORT, deck), -1);
    EXPECT_EQ(output_level, 2) << "the identity raises the engine's 0";
    EXPECT_EQ(c.QCNTRL.INOUTQ, 2);
    EXPECT_EQ(c.QCNTRL.VERSNQ, 21.0);
    EXPECT_EQ(out_1, 0);
    EXPECT_EQ(out_2, 0);
    ASSERT_EQ(keyed("WY9").size(), 1u);
    // The text is blank-padded: 25 characters and 10 blanks make the 35 checked next.
    EXPECT_EQ(keyed("WY9")[0], "-- successfully completed          ");
    EXPECT_EQ(keyed("WY9")[0].size(), 35u);
    EXPECT_EQ(lines.back().first, "WY9") << "the final line is the last";
    for (char letter : {'M', 'L', 'T', 'V', 'F', 'C', 'E'}) EXPECT_TRUE(dir.exists(std::string("CASE.WY") + letter)) << letter;
    EXPECT_EQ(file_bytes(deck), SMALL_DECK) << "the deck is read, never written";
    EXPECT_FALSE(c.units.is_open(c.QDVICE.MREADQ));
    EXPECT_FALSE(c.units.is_open(c.QDVICE.MWARNQ));
    EXPECT_EQ(c.EXCHANGE_BLOCK.EXCH_OPTIONS(2, 8), 10.0) << "020.2 reached the exchange block";
    // The deck listing opens the line-printer report with a page heading of the run's texts.
    EXPECT_EQ(c.REPORT_PAGE_STATE.run_phase, RUN_PHASE_INPUT);
    const std::string report = file_bytes(root + "CASE.WYL");
    EXPECT_EQ(report.substr(0, 18), "1\n D     CROSSFLOW");
    EXPECT_NE(report.find("RELEASE DATE  1-10-2007          PAGE:       1\n"), std::string::npos);
}

TEST_F(RunEngineTest, StartOfACallSetsFoldersAndHeadings) {
    struct Row { std::string_view engine_folder, program_folder; };
    // The program folder is the parent of the engine folder, with its closing slash:
    // "/opt/wymo/bin" gives "/opt/wymo/". Trailing blanks do not count, and a name without a slash
    // has no parent, so it gives an empty text.
    const Row rows[] = {{"/opt/wymo/bin", "/opt/wymo/"}, {"/opt/wymo/bin   ", "/opt/wymo/"}, {"wymo", ""}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.engine_folder));
        run(RUN_KIND_IMPORT, import_deck(SMALL_DECK), r.engine_folder);
        EXPECT_EQ(c.RUN_FOLDERS.program_folder.trimmed(), r.program_folder);
    }
    EXPECT_EQ(c.REPORT_HEADING_TEXTS.program_date.view(), " 1-10-2007");
    EXPECT_EQ(c.REPORT_HEADING_TEXTS.program_tag.view(), "(EXE)");
    EXPECT_EQ(c.REPORT_HEADING_TEXTS.status_letter.view(), "T");
    EXPECT_EQ(c.RUN_FOLDERS.unit_slots(50), 50);
    EXPECT_EQ(c.RUN_FOLDERS.stream_bank_path.trimmed(), root + "SBANKI.TMP");
}

// A deck without EXEC: the reader's fatal message 1, sent once; the run ends fatally.
TEST_F(RunEngineTest, ImportWithAFatalFormatFaultSendsItsMessagesOnce) {
    run(RUN_KIND_IMPORT, import_deck("START WYMO6 B SIMU\n001 OPTS S\n010 1 0 1 60 1\n"));
    EXPECT_EQ(keyed("WY9"), std::vector<std::string>{"-- completed with a fatal error    "});
    // As many messages sent as stored means that none was left out or repeated; the next check
    // pins this down for message 1.
    ASSERT_EQ(static_cast<int64_t>(sent.size()), c.MESSAGE_STORE.count);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 1), 1) << "message 1 once";
    EXPECT_EQ(c.MESSAGE_STORE.host_sends, 1);
}

TEST_F(RunEngineTest, FinalLineOfAnImport) {
    struct Row { bool stopped; bool fatal; int64_t convergence_word; std::string_view line; const char* why; };
    // The last row shows that an import ignores the convergence word: a 2 left in it still ends as
    // a success.
    const Row rows[] = {
        {true, false, 1, "-- execution interrupted by user   ", "the stop word set"},
        {true, true, 1, "-- completed with a fatal error    ", "a fatal error wins over the stop"},
        {false, false, 2, "-- successfully completed          ", "an earlier run's convergence word"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        lines.clear();
        // Written in both cases, because the rows share one core and a 1 from the row before would
        // otherwise remain.
        c.STOP_FLAGS.words[0] = r.stopped ? 1 : 0;
        c.QCNTRL.JCNVGQ = r.convergence_word;
        run(RUN_KIND_IMPORT, import_deck(r.fatal ? "START WYMO6 B SIMU\n" : SMALL_DECK));
        EXPECT_EQ(keyed("WY9"), std::vector<std::string>{std::string(r.line)});
    }
}

// Every message is sent once per run: a second run starts from an empty store.
TEST_F(RunEngineTest, EachRunSendsItsOwnMessagesOnce) {
    const std::string bad = import_deck("START WYMO6 B SIMU\n001 OPTS S\n010 1 0 1 60 1\n");
    run(RUN_KIND_IMPORT, bad);
    const std::vector<int64_t> first = sent;
    sent.clear();
    run(RUN_KIND_IMPORT, bad);
    // Equal in number and order. Entries kept from the first run would make the second list
    // longer.
    EXPECT_EQ(sent, first);
}

TEST_F(RunEngineTest, AnUnknownRunKindIsRefusedWithAFatalMessage) {
    run(7, import_deck(SMALL_DECK));
    EXPECT_EQ(keyed("WY9"), std::vector<std::string>{"-- completed with a fatal error    "});
    // The whole list is compared, so the refusal is the single message: nothing from reading the
    // deck goes out beside it.
    ASSERT_EQ(sent, std::vector<int64_t>{MSG_RUN_KIND_NOT_AVAILABLE});
    EXPECT_EQ(c.MESSAGE_STORE.entry_type(1), 3);
    // The integer sits right-aligned in six characters from offset 68, hence five blanks before
    // the 7.
    EXPECT_EQ(c.MESSAGE_STORE.text(1).view().substr(68, 6), "     7") << "the run kind as integer 1";
    EXPECT_EQ(c.MESSAGE_STORE.host_sends, 1) << "the failure send, once";
}




// The example cooler imported into the core, ready for a check or a calculation.
class CheckRunTest : public RunEngineTest {
protected:
    // The base set-up comes first because the import already needs the callbacks. The records are
    // cleared at the end so that each test sees just its own run.
    void SetUp() override {
        RunEngineTest::SetUp();
        std::ifstream in(std::string(WYMO_EXAMPLES) + "/forced_draught_water_cooler_si.wyi");
        const std::string deck = import_deck(std::string(std::istreambuf_iterator<char>(in), {}));
        run(RUN_KIND_IMPORT, deck);
        lines.clear();
        sent.clear();
    }
    // The input comes from the exchange block filled by the import, which is why tests change the
    // block and not a deck. The path still matters: its stem names the run's files, such as
    // FNAME.WYM.
    int64_t check(int64_t kind = RUN_KIND_CHECK) { return run(kind, root + "FNAME.WYI"); }
};


TEST_F(CheckRunTest, AnAcceptedCheckSendsItsMessagesAndNoFinalLine) {
    out_1 = out_2 = 0;
    EXPECT_EQ(check(), -1);
    EXPECT_TRUE(keyed("WY9").empty());
    EXPECT_TRUE(keyed("WY1").empty());
    EXPECT_EQ(out_1, 0);
    EXPECT_EQ(static_cast<int64_t>(sent.size()), c.MESSAGE_STORE.count);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 8103), 1) << "the single-phase tube side, a warning";
    EXPECT_EQ(c.QMONTR.JMNTRQ(1), 2) << "no trace asked";
    EXPECT_FALSE(c.units.is_open(c.QDVICE.MWARNQ));
    EXPECT_EQ(c.PROPERTY_FILE_UNITS.slots(1), 31);
    EXPECT_FALSE(c.units.is_open(31));
}

TEST_F(CheckRunTest, AFatalInputErrorSaysSoAndSendsTheFindings) {
    // Changed after the import, so the fault is found by the input check of the next run and not
    // while reading the deck.
    c.EXCHANGE_BLOCK.EXCH_GEOMETRY(3, 58) = 99.999;  // a fan of 100 m
    check();
    EXPECT_EQ(keyed("WY1"), std::vector<std::string>{"-- fatal error detected in input data   "});
    // A check sends no final line even when it fails; a calculation with the same fault does.
    EXPECT_TRUE(keyed("WY9").empty());
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 8002), 1) << "outside the allowed range, once";
    EXPECT_EQ(static_cast<int64_t>(sent.size()), c.MESSAGE_STORE.count);
}

TEST_F(CheckRunTest, TheHostAsksForTheTraceAndGetsItInTheMonitorFile) {
    c.platform.all_blocks_trace = true;
    check();
    // 1 means the trace is on; the accepted check above leaves 2 here.
    EXPECT_EQ(c.QMONTR.JMNTRQ(1), 1);
    const std::string trace = file_bytes(root + "FNAME.WYM");
    EXPECT_NE(trace.find(" SUBROUTINE DTWOUT TRACE\n"), std::string::npos);
    EXPECT_NE(trace.find(" COMMON /WTTTUX/\n"), std::string::npos);
}

// An accepted input is calculated to its end; a failed input stops with its own line and
// messages before the calculation and ends fatally.
TEST_F(CheckRunTest, AnExecutionRunsAnAcceptedInputAndStopsAFailedOne) {
    check(RUN_KIND_CALCULATE);
    EXPECT_EQ(keyed("WY9"), std::vector<std::string>{"-- successfully completed          "});
    EXPECT_EQ(std::count(sent.begin(), sent.end(), MSG_RUN_KIND_NOT_AVAILABLE), 0);
    EXPECT_EQ(c.MESSAGE_STORE.host_sends, 1);

    // Without this the second run's lines would be added to the first's, and the single-line
    // comparisons below would fail.
    lines.clear();
    sent.clear();
    // The same core is used again, so just this one value separates the refused input from the one
    // calculated above.
    c.EXCHANGE_BLOCK.EXCH_GEOMETRY(3, 58) = 99.999;
    check(RUN_KIND_CALCULATE);
    EXPECT_EQ(keyed("WY1").size(), 1u);
    EXPECT_EQ(keyed("WY9"), std::vector<std::string>{"-- completed with a fatal error    "});
    EXPECT_EQ(std::count(sent.begin(), sent.end(), MSG_RUN_KIND_NOT_AVAILABLE), 0);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 8002), 1);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
