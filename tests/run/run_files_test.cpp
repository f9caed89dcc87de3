// Run files named from the input deck, the message-file header, the close-down banners and the
// property package's files, each run in a folder of its own.
#include "core/run/run_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/core.h"
#include "core/driver/engine_init.h"
#include "core/run/blocks_q.h"
#include "core/run/platform.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"
#include "core_test.h"
#include "wymo/host_monitor.h"
#include "run/run_test_files.h"

namespace wymo {

namespace fs = std::filesystem;

namespace WYMO_TEST_FILE {

std::set<std::string> names_in(const std::string& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
    return out;
}

class RunFilesTest : public CoreTest {
protected:
    TempFolder dir;
    std::string root = folder_text(dir);
    std::vector<std::pair<std::string, std::string>> monitor;
    std::vector<std::string> reported;
    IdentityRecord identity{};
    RunContext context{};

    void SetUp() override {
        c.platform.clock = [] { return LocalTime{2024, 3, 5, 14, 7, 12}; };
        c.platform.process_id = [] { return int64_t{4711}; };
        c.platform.monitor_line = [this](std::string_view k, std::string_view l) {
            monitor.emplace_back(k, l);
        };
        c.platform.report_failed_open = [this](std::string_view p) { reported.emplace_back(p); };
        use_deck("FNAME.WYI");
        c.RUN_FOLDERS.temp_folder = root;
        c.REPORT_HEADING_TEXTS.program_date = " 1-10-2007";  // set by the main routine
        c.QCNTRL.INOUTQ = 2;
        c.QCNTRL.JFILEQ = 3;
        identity(1) = 2007, identity(2) = 10, identity(3) = 1, identity(4) = 1;
    }
    std::string use_deck(const std::string& name) {
        const std::string deck = put_file(root + name, "DECK LINE\n");
        c.RUN_FOLDERS.input_file_name = deck;
        return deck;
    }
    void start(int64_t run_kind) {
        context(1) = run_kind;
        OPEN_RUN_FILES(c, context);
        PROPERTY_DATABANK_FILES(c, 1, 0, 0, 0);
    }
    void finish(int64_t run_status) {
        PROPERTY_DATABANK_FILES(c, -1, 0, 0, 0);
        END_RUN(c, identity, run_status, context);
    }
};

TEST_F(RunFilesTest, CheckRunOpensAndClosesEveryRunFile) {
    start(2);
    EXPECT_TRUE(c.units.is_open(UNIT_INPUT_DECK));
    const QDVICE& d = c.QDVICE;
    const int64_t words[] = {d.MINT1Q, d.MINT2Q, d.MLNMXQ, d.MLNPRQ, d.MLNP1Q, d.MLNP2Q,
                             d.MONTRQ, d.MPPDSQ, d.MREADQ, d.MSUM1Q, d.MUCONQ, d.MUSRDQ,
                             d.MUSRXQ, d.MVDUSQ, d.MVDU1Q, d.MWARNQ, d.MWOUTQ};
    const int64_t expected[] = {12, 61, 85, 16, 16, 16, 14, 18, 15, 19, 0, 0, 0, 17, 6, 23, 2};
    EXPECT_TRUE(std::equal(std::begin(words), std::end(words), std::begin(expected)));
    EXPECT_EQ(c.QCNTRL.JPPDSQ, 0);
    EXPECT_EQ(c.QCNTRL.JVAXCQ, 1);
    EXPECT_EQ(c.PROPERTY_FILE_UNITS.slots(1), 31);
    EXPECT_EQ(c.PROPERTY_FILE_UNITS.slots(2), 32);
    EXPECT_EQ(c.REPORT_HEADING_TEXTS.run_date, "05-MAR-2024");
    EXPECT_EQ(c.REPORT_HEADING_TEXTS.run_time, "1407");
    finish(2);

    for (int64_t u : {14, 15, 16, 17, 19, 12, 23, 61, 31, 32}) EXPECT_FALSE(c.units.is_open(u)) << u;
    // Nothing beside the run's own files, all in the deck's folder.
    const std::set<std::string> files{"FNAME.WYI", "FNAME.WYM", "FNAME.WYL", "FNAME.WYT",
                                      "FNAME.WYV", "FNAME.WYF", "FNAME.WYC", "FNAME.WYE",
                                      "FNAME.WYP", "PROPAD.WY"};
    EXPECT_EQ(names_in(root), files);
    EXPECT_EQ(file_bytes(root + "FNAME.WYE"),
              " KOVEL WYMO 2007 RUN ON 05-MAR-2024 AT 1407\n INPUT FILE: " + root + "FNAME.WYI\n");
    EXPECT_EQ(file_bytes(root + "FNAME.WYV"), " \n");  // only the test record
    EXPECT_EQ(file_bytes(root + "FNAME.WYI"), "DECK LINE\n");
    EXPECT_TRUE(reported.empty());
}

TEST_F(RunFilesTest, PrintLevelDecidesWhichFilesOpen) {
    struct Row { int64_t level; std::set<std::string> files; };
    const Row rows[] = {
        {1, {"FNAME.WYI", "FNAME.WYF", "FNAME.WYC", "FNAME.WYE", "FNAME.WYP", "PROPAD.WY"}},
        {0, {"FNAME.WYI", "FNAME.WYE", "FNAME.WYP", "PROPAD.WY"}},
    };
    for (const Row& r : rows) {
        for (const std::string& f : names_in(root))
            if (f != "FNAME.WYI") fs::remove(root + f);
        c.QCNTRL.INOUTQ = r.level;
        start(3);
        finish(2);
        EXPECT_EQ(names_in(root), r.files) << r.level;
    }
}

TEST_F(RunFilesTest, ExecuteRunLeavesTheDeckUnit) {
    ASSERT_EQ(c.units.open(UNIT_INPUT_DECK, UnitOpenRequest{.name = "", .status = UnitOpenStatus::Scratch}),
              UnitStatus::Ok);  // whatever the host left on the deck's unit
    start(3);
    finish(2);
    EXPECT_TRUE(c.units.is_open(UNIT_INPUT_DECK)) << "an execute run neither opens nor closes it";
}

TEST_F(RunFilesTest, UnopenableNameRetriesWithTheProcessId) {
    fs::create_directory(root + "FNAME.WYE");  // a folder cannot be opened as a file
    start(2);
    finish(2);
    EXPECT_EQ(file_bytes(root + "FNAME4711.WYE"),
              " KOVEL WYMO 2007 RUN ON 05-MAR-2024 AT 1407\n INPUT FILE: " + root + "FNAME.WYI\n");
}

// A run file that can be made under neither name goes on record with the system's reason, and
// the run's end tells the host, once: the run goes on without it, but never as if it had one.
TEST_F(RunFilesTest, ARunFileThatCannotBeMadeIsToldToTheHostAtTheEnd) {
    fs::create_directory(root + "FNAME.WYL");
    fs::create_directory(root + "FNAME4711.WYL");
    start(2);
    EXPECT_FALSE(c.units.is_open(UNIT_LINE_PRINTER));
    finish(2);
    report_files_not_written(c);
    std::vector<std::string> lines;
    for (const auto& [key, line] : monitor)
        if (key == KEY_FILE_NOT_WRITTEN) lines.push_back(line);
    EXPECT_EQ(lines, std::vector<std::string>{root + "FNAME.WYL: " + std::strerror(EISDIR)});
    EXPECT_TRUE(c.units.write_failures().empty()) << "told once";
}

TEST_F(RunFilesTest, ReadWriteOpenReplacesTheFileFromItsFirstRecord) {
    put_file(root + "OLD.WYF", "A\nB\nC\n");
    int64_t io = -9;
    OPEN_FILE_READWRITE(c, 40, root + "OLD.WYF" + std::string(20, ' '), "UNKNOWN", io);
    EXPECT_EQ(io, 0);
    EXPECT_EQ(c.units.write_line(40, "NEW"), UnitStatus::Ok);
    c.units.close(40);
    EXPECT_EQ(file_bytes(root + "OLD.WYF"), "NEW\n");

    fs::create_directory(root + "NOEXT");  // no extension: the id goes at the end
    OPEN_FILE_READWRITE(c, 40, root + "NOEXT", "UNKNOWN", io);
    EXPECT_EQ(io, 0);
    c.units.close(40);
    EXPECT_EQ(file_bytes(root + "NOEXT4711"), " \n");

    fs::create_directory(root + "A.B");  // a dot in a folder name is no extension
    fs::create_directory(root + "A.B/NAME");
    OPEN_FILE_READWRITE(c, 40, root + "A.B/NAME", "UNKNOWN", io);
    c.units.close(40);
    EXPECT_TRUE(fs::exists(root + "A.B/NAME4711"));

    const std::set<std::string> before = names_in(fs::current_path().string());
    OPEN_FILE_READWRITE(c, 40, "   ", "UNKNOWN", io);
    EXPECT_NE(io, 0);
    EXPECT_FALSE(c.units.is_open(40));
    EXPECT_EQ(names_in(fs::current_path().string()), before) << "no file named by the id alone";

    fs::create_directory(root + "BOTH.WYF");
    fs::create_directory(root + "BOTH4711.WYF");
    OPEN_FILE_READWRITE(c, 40, root + "BOTH.WYF", "UNKNOWN", io);
    EXPECT_NE(io, 0) << "both names fail";
    EXPECT_FALSE(c.units.is_open(40));
}

TEST_F(RunFilesTest, DerivedNameThatIsTheDeckIsRefused) {
    struct Row { const char* deck; const char* refused; const char* why; };
    const Row rows[] = {
        {"CASE.DAT", "CASE.DAT", "the terminal report would be the deck"},
        {"CASE.DAt", "CASE.DAT", "the same name in another case"},
        {"CASE.DAP", "CASE.DAP", "the property output would be the deck"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        reported.clear();
        const std::string deck = use_deck(r.deck);
        start(2);
        std::string line;
        EXPECT_EQ(c.units.read_line(UNIT_INPUT_DECK, line), UnitStatus::Ok);
        EXPECT_EQ(line, "DECK LINE");
        finish(2);
        EXPECT_EQ(file_bytes(deck), "DECK LINE\n") << "the deck is never written";
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0], root + r.refused);
        const std::string messages = file_bytes(root + "CASE.DAE");
        EXPECT_NE(messages.find(" ** RUN FILE NOT OPENED, ITS NAME IS THE INPUT FILE: " + root + r.refused),
                  std::string::npos);
        fs::remove(deck);
    }
}

// A file named as the deck in another case of its letters is the deck; one whose name differs in
// a byte that is no letter (the pairs @ and `, [ and {, ^ and ~ differ in the bit that tells a
// letter's case) or in a letter is another file, and is written.
TEST_F(RunFilesTest, OnlyTheDecksLettersMayDifferInCase) {
    struct Row { const char* deck; const char* opened; bool refused; };
    const Row rows[] = {
        {"DECK@A.WYF", "deck@a.wyf", true},  {"Deck[1].Wyf", "DECK[1].WYF", true},
        {"DECK@A.WYF", "DECK`A.WYF", false}, {"DECK[1].WYF", "DECK{1}.WYF", false},
        {"DECK^A.WYF", "DECK~A.WYF", false}, {"DECK.WYF", "DECK.WYG", false},
        {"DECK.WYF", "DECK.WYFF", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.deck) + " opened as " + r.opened);
        const std::string deck = use_deck(r.deck);
        int64_t io = -9;
        OPEN_FILE_READWRITE(c, 40, root + r.opened, "UNKNOWN", io);
        c.units.close(40);
        EXPECT_EQ(io != 0, r.refused);
        EXPECT_EQ(file_bytes(deck), "DECK LINE\n") << "the deck is never written";
        EXPECT_EQ(fs::exists(root + r.opened) && file_bytes(root + r.opened) == " \n", !r.refused);
        fs::remove(deck);
        fs::remove(root + r.opened);
    }
}

TEST_F(RunFilesTest, DeckNamedLikeTheMessageFileKeepsItsContent) {
    const std::string deck = use_deck("CASE.WYE");
    start(2);
    finish(2);
    EXPECT_EQ(file_bytes(deck), "DECK LINE\n");
    EXPECT_EQ(reported, std::vector<std::string>{deck});
}

TEST_F(RunFilesTest, InputNameTooLongForItsFieldNamesNoRunFile) {
    c.RUN_FOLDERS.input_file_name = root + std::string(254 - root.size(), 'A');
    start(2);
    finish(2);
    EXPECT_EQ(names_in(root), std::set<std::string>{"FNAME.WYI"});
}

TEST_F(RunFilesTest, ClosingBannersAndLine) {
    struct Row { int64_t status; bool stop; std::vector<std::string> terminal, printer, lines; };
    const std::string d26(26, '-'), d46(46, '-'), d14(14, '-'), d34(34, '-');
    const Row rows[] = {
        {2, false, {" " + d26 + " PROGRAM FINISHED NORMALLY " + d26},
         {"+ " + d46 + " PROGRAM FINISHED NORMALLY " + d46}, {" PROGRAM FINISHED NORMALLY  "}},
        {1, false, {" ", " ** " + d14 + " PROGRAM CLOSED DOWN FOLLOWING A FATAL ERROR " + d14 + " **"},
         {"  ** " + d34 + " PROGRAM CLOSED DOWN FOLLOWING A FATAL ERROR " + d34 + " **"},
         {" PROGRAM CLOSED DOWN FOLLOWING A FATAL ERROR "}},
        // Stopped by the host: the reports say that the program did not finish, at the same widths.
        {2, true, {" " + std::string(25, '-') + " PROGRAM STOPPED BEFORE ITS END " + std::string(22, '-')},
         {"+ " + std::string(45, '-') + " PROGRAM STOPPED BEFORE ITS END " + std::string(42, '-')}, {}},
    };
    for (const Row& r : rows) {
        monitor.clear();
        c.STOP_FLAGS.words[0] = r.stop ? 1 : 0;
        start(3);
        finish(r.status);
        auto lines_of = [&](const char* f) {
            std::vector<std::string> out;
            std::istringstream in(file_bytes(root + f));
            for (std::string l; std::getline(in, l);) out.push_back(l);
            return out;
        };
        EXPECT_EQ(lines_of("FNAME.WYT"), r.terminal) << r.status;
        EXPECT_EQ(lines_of("FNAME.WYL"), r.printer) << r.status;
        std::vector<std::string> sent;
        for (const auto& [key, line] : monitor) {
            EXPECT_EQ(key, " ");
            sent.push_back(line);
        }
        EXPECT_EQ(sent, r.lines);
    }
    EXPECT_EQ(std::string(" PROGRAM CLOSED DOWN FOLLOWING A FATAL ERROR ").size(), 45u);
}

TEST_F(RunFilesTest, CloseAfterExceptionWritesNothingAndClosesAll) {
    start(3);
    c.units.open(UNIT_INPUT_DECK, UnitOpenRequest{.name = "", .status = UnitOpenStatus::Scratch});
    EXPECT_EQ(CLOSE_AFTER_EXCEPTION(c, 3), 0);
    for (int64_t u : {14, 15, 16, 17, 19, 12, 23, 61, 31, 32}) EXPECT_FALSE(c.units.is_open(u)) << u;
    EXPECT_EQ(file_bytes(root + "FNAME.WYT"), " \n");
    EXPECT_EQ(file_bytes(root + "FNAME.WYL"), " \n");
    EXPECT_TRUE(monitor.empty());
}

TEST_F(RunFilesTest, PropertyLogCopiedIntoTheMessageFile) {
    start(3);
    ASSERT_EQ(c.units.write_line(32, "LOG ONE"), UnitStatus::Ok);
    ASSERT_EQ(c.units.write_line(32, std::string(90, 'L')), UnitStatus::Ok);
    COPY_PROPERTY_LOG(c, c.QDVICE.MWARNQ);
    COPY_PROPERTY_LOG(c, 0);  // nothing at all
    finish(2);
    const std::string header =
        " KOVEL WYMO 2007 RUN ON 05-MAR-2024 AT 1407\n INPUT FILE: " + root + "FNAME.WYI\n";
    EXPECT_EQ(file_bytes(root + "FNAME.WYE"),
              header + "LOG ONE" + std::string(73, ' ') + "\n" + std::string(80, 'L') + "\n");
    EXPECT_EQ(file_bytes(root + "PROPAD.WY"), "LOG ONE\n" + std::string(90, 'L') + "\n");
}

TEST_F(RunFilesTest, EmptyPropertyLogCopiesNothing) {
    start(3);
    // A log the package wrote nothing to still holds the blank record that proved it writable.
    COPY_PROPERTY_LOG(c, c.QDVICE.MWARNQ);
    // A log with no record at all adds nothing.
    const std::string empty = root + "EMPTY.LOG";
    ASSERT_EQ(c.units.open(32, UnitOpenRequest{.name = empty, .status = UnitOpenStatus::Replace}), UnitStatus::Ok);
    COPY_PROPERTY_LOG(c, c.QDVICE.MWARNQ);
    finish(2);
    const std::string header =
        " KOVEL WYMO 2007 RUN ON 05-MAR-2024 AT 1407\n INPUT FILE: " + root + "FNAME.WYI\n";
    EXPECT_EQ(file_bytes(root + "FNAME.WYE"), header + std::string(80, ' ') + "\n");
}

TEST_F(RunFilesTest, PropertyFileSlotsClearedWithoutTouchingFiles) {
    start(3);
    PROPERTY_DATABANK_FILES(c, -2, 0, 0, 0);
    for (int64_t s = 1; s <= 9; ++s) EXPECT_EQ(c.PROPERTY_FILE_UNITS.slots(s), 0);
    EXPECT_EQ(c.PROPERTY_FILE_UNITS.control_word, 1);
    EXPECT_TRUE(c.units.is_open(31));
    EXPECT_TRUE(c.units.is_open(32));
    EXPECT_EQ(c.PROPERTY_UNIT_TABLE.UNIT_FACTOR_TABLE(1, 2), 0.55555555);  // set at every call
}

TEST_F(RunFilesTest, PrivateWorkFolderHoldsEveryFile) {
    // As the engine runs a check: the deck written into the core's work folder.
    const std::string work = work_folder(c.platform);
    ASSERT_FALSE(work.empty());
    struct stat st {};
    ASSERT_EQ(::stat(work.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "no other user may look in or plant files";
    const fs::path cwd_before = fs::current_path();
    const std::set<std::string> cwd_files = names_in(cwd_before.string());
    c.RUN_FOLDERS.temp_folder = work;
    c.RUN_FOLDERS.input_file_name = put_file(work + "FNAME.WYI", "DECK LINE\n");
    start(2);
    finish(2);
    EXPECT_EQ(names_in(work).size(), 10u);
    EXPECT_EQ(names_in(cwd_before.string()), cwd_files);
    EXPECT_EQ(names_in(root), std::set<std::string>{"FNAME.WYI"});  // the other deck untouched
    owner.reset();  // the core goes, and its private folder with it
    EXPECT_FALSE(fs::exists(work));
}

TEST(ProgramIdentity, VersionLetterAndRecord) {
    double version = 0;
    FixedText<1> status;
    FixedText<6> code;
    FixedText<60> title;
    IdentityRecord identity{};
    identity.fill(9);
    SET_PROGRAM_IDENTITY(version, status, code, title, identity);
    EXPECT_EQ(version, 21.0);
    EXPECT_EQ(status, "T");
    EXPECT_EQ(code.view(), "WYMO  ");
    EXPECT_EQ(title, "CROSSFLOW HEAT EXCHANGER SIMULATION PROGRAM");
    const int64_t expected[] = {2007, 10, 1, 1, 0, 0, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(identity.begin(), identity.end(), std::begin(expected)));
}

TEST(StopWord, WordsOneAndTwoReadAsOne) {
    STOP_FLAGS f;
    EXPECT_FALSE(stop_word_set(f));
    f.words[0] = 1;
    EXPECT_TRUE(stop_word_set(f));
    f.words[1] = 1;  // the 64-bit value is then 2^32 + 1
    EXPECT_FALSE(stop_word_set(f));
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
