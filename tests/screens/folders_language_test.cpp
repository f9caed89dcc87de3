// Folders of a job, the settings file and the language, language text records, the stamp and the
// clearing of a run's files.
#include <filesystem>
#include <string>

#include "core/run/run_blocks.h"
#include "core/run/session_wrappers.h"
#include "screens/settings_file.h"
#include "screens_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

namespace fs = std::filesystem;

// The folder is what ends at the last '/', and the base is the name after it up to its last '.'.
// Each row starts the same library object again, so the checks after the loop see the values of
// the third row.
TEST_F(ScreensTest, ReportPathSplitsIntoOutputFolderAndExportBase) {
    struct Row { const char* path; std::string folder; const char* base; };
    // RUN1.A.B loses only .B, and a path without '/' gives an empty folder. In /a.b/RUN2 the only
    // '.' lies in the folder part, so it must not be taken for the start of an extension.
    const Row rows[] = {
        {"/jobs/RUN1.QZO", "/jobs/", "RUN1"},
        {"RUN1.A.B", "", "RUN1.A"},
        {"/a.b/RUN2", "/a.b/", "RUN2"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        lib.start_library(prog, r.path, "1 ", "OPT", "RUN1");
        EXPECT_EQ(lib.output_folder(), r.folder);
        EXPECT_EQ(lib.export_base_name(), r.base);
    }
    // The core holds the seven texts; the work folder is the engine's private one.
    EXPECT_EQ(c.RUN_FOLDERS.program_folder.trimmed(), prog);
    EXPECT_EQ(c.RUN_FOLDERS.job_folder.trimmed(), "/a.b/");
    EXPECT_EQ(c.SESSION_SETTINGS.job_name.trimmed(), "RUN2");
    // The prefix comes from the fifth argument of start_library, not from the report path: the
    // last path gives the job name RUN2 while the prefix stays RUN1.
    EXPECT_EQ(c.SESSION_SETTINGS.temp_file_prefix.trimmed(), "RUN1");
    EXPECT_FALSE(lib.work_folder().empty());
    EXPECT_EQ(c.RUN_FOLDERS.temp_folder.trimmed(), lib.work_folder());
}

// The folder above xeq in the program's own path is the program folder. When the path gives none,
// the variable QLAM is used, provided it is absolute.
TEST_F(ScreensTest, ProgramFolderFromTheXeqFolderOrAnAbsoluteVariable) {
    std::string folder = "unset";
    EXPECT_EQ(lib.find_program_folder("/opt/Lam/xeq/wymo", folder), 0);
    EXPECT_EQ(folder, "/opt/Lam/");
    // A known text is put back so that the next two failing calls can be shown to leave the output
    // argument alone.
    folder = "unset";
    EXPECT_EQ(lib.find_program_folder("/opt/lam/bin/wymo", folder), -1);
    // A relative path gives no folder, although it has an XEQ part.
    EXPECT_EQ(lib.find_program_folder("lam/XEQ/wymo", folder), -1);
    EXPECT_EQ(folder, "unset");
    env["QLAM"] = "relative/lam";
    EXPECT_EQ(lib.find_program_folder(std::nullopt, folder), -1);
    env["QLAM"] = "/srv/lam";
    // The path has no xeq part, so QLAM answers, and the closing '/' that it lacks is added.
    EXPECT_EQ(lib.find_program_folder("/opt/lam/bin/wymo", folder), 0);
    EXPECT_EQ(folder, "/srv/lam/");

    // Five bytes take four characters and the ending zero. The result is the number of characters
    // copied, 4, not the full length of 8, so a caller cannot learn from it how much was cut.
    char small[5] = "????";
    env["LONG"] = "abcdefgh";
    EXPECT_EQ(lib.env_value("LONG", small, sizeof small), 4);
    EXPECT_STREQ(small, "abcd");
}

TEST_F(ScreensTest, LanguageSettingReadsByFirstLetter) {
    struct Row { const char* file; int32_t code; const char* prefix; };
    // Each row gives the file's text, the language number and the three-letter prefix expected. In
    // the last row the key under [Other] must be passed over, or FRENCH would win over chinese.
    const Row rows[] = {
        {"", 1, "ENG"},                                   // no file, no key
        {"[Setting]\nLanguage=Default\n", 1, "ENG"},
        {"[setting]\nlanguage = german\n", 3, "GER"},     // sections and keys in any case
        {"[Setting]\nLanguage=default\n", 1, "ENG"},      // selects nothing: English
        {"[Setting]\nLanguage=Xhosa\n", 1, "ENG"},
        {"[Other]\nLanguage=FRENCH\n[Setting]\nLanguage=chinese\n", 6, "CHI"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        // The old file goes first, because the first row writes none and must run without one.
        fs::remove(settings());
        if (*r.file) put_file(settings(), r.file);
        std::string prefix;
        EXPECT_EQ(lib.read_language_setting(prefix), r.code);
        EXPECT_EQ(prefix, r.prefix);
    }
}

// A switch looks for the language's file in DAT/PDA before it touches anything. Only then does it
// store the name in the settings file and pass the prefix and number to the core. It answers 1
// when switched and 0 when not.
TEST_F(ScreensTest, LanguageSwitchNeedsItsCheckFileAndRefreshesTheCore) {
    put_file(settings(), "; kept\n[Print Format]\nOutput=2 per 1\n[Setting]\nLanguage=ENGLISH\n");
    EXPECT_EQ(lib.select_language("French"), 0);  // no G_FRENCH.PDA
    // The whole file is compared, so even a rewrite that changed only the spacing or dropped the
    // comment line would fail here.
    EXPECT_EQ(file_bytes(settings()), "; kept\n[Print Format]\nOutput=2 per 1\n[Setting]\nLanguage=ENGLISH\n");
    EXPECT_EQ(lib.select_language("Q"), 0);

    put_file(prog + "DAT/PDA/G_GERMAN.PDA");
    // One lower-case letter is enough to select a language, yet the full name in capitals is what
    // gets stored.
    EXPECT_EQ(lib.select_language("g"), 1);
    EXPECT_EQ(read_setting(settings(), "Setting", "Language"), "GERMAN");
    // Setting one key must leave the other sections as they were.
    EXPECT_EQ(read_setting(settings(), "PRINT FORMAT", "output"), "2 per 1");
    EXPECT_EQ(lib.switched_language_prefix(), "GER");
    EXPECT_EQ(c.SESSION_SETTINGS.language_code.trimmed(), "GER");
    EXPECT_EQ(c.SESSION_SETTINGS.language_number, 3);

    // Already German, or no such code: nothing is written.
    fs::remove(settings());
    // With the file removed, a write by either call would show as a new file.
    lib.select_language_by_code(3);
    lib.select_language_by_code(7);
    EXPECT_FALSE(fs::exists(settings()));
}

// The settings file is written as every output is: a link under its name is refused (neither
// written through nor replaced), and the message names the file and the reason.
TEST_F(ScreensTest, SettingsAreNeverWrittenThroughALink) {
    // The target has its own text, so a write that followed the link would show as a change in it.
    put_file(root + "elsewhere.txt", "theirs\n");
    fs::create_directories(root + "settings");
    fs::create_symlink(root + "elsewhere.txt", settings());
    // The check file for ITALIAN carries six letters of the name, G_ITALIA. With it in place the
    // switch gets as far as the settings file, so the link is what stops it.
    put_file(prog + "DAT/PDA/G_ITALIA.PDA");
    EXPECT_EQ(lib.select_language("ITALIAN"), 0);
    EXPECT_EQ(file_bytes(root + "elsewhere.txt"), "theirs\n");
    EXPECT_TRUE(fs::is_symlink(settings()));
    // This has to be an ASSERT, since back() on an empty list is undefined.
    ASSERT_FALSE(monitor.empty());
    EXPECT_NE(monitor.back().find(settings() + ": it is a symbolic link"), std::string::npos) << monitor.back();
}

// Gives each test a data file ABCD of 60 bytes and its index ABCDINDX, both in English and in
// Chinese with the same contents. Tests read through record(), and build indexes of their own with
// offsets().
class LanguageRecordTest : public ScreensTest {
protected:
    std::string data = std::string(60, 'a');
    void SetUp() override {
        // The bytes run from '0' upwards without a repeat, 60 being less than 64, so a record that
        // starts or ends one byte off cannot compare equal.
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>('0' + i % 64);
        // These three bytes lie in the third record, which starts at byte 41, so they are its
        // characters 4 to 6.
        data[45] = static_cast<char>(0xB3);
        data[46] = static_cast<char>(0xC4);
        data[47] = static_cast<char>(0xFD);
        put_file(prog + "DAT/LAN/ABCD.ENG", data);
        put_file(prog + "DAT/LAN/ABCD.CHI", data);
        put_file(prog + "DAT/LAN/ABCDINDX.ENG", offsets({10, 25, 40}));
        put_file(prog + "DAT/LAN/ABCDINDX.CHI", offsets({10, 25, 40}));
    }
    // Packs each number into four bytes, lowest first: 600, which is 0x258, becomes 58 02 00 00.
    // The cast to unsigned keeps the bit pattern of a negative number, so -5 becomes FB FF FF FF.
    static std::string offsets(std::initializer_list<int32_t> list) {
        std::string s;
        for (int32_t v : list)
            for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(static_cast<uint32_t>(v) >> (8 * i)));
        return s;
    }
    // Reads record k and cuts the buffer to the length the library reports. A failed read gives
    // the text "error", and its code is handed out only when the caller passes a result pointer.
    std::string record(const char* name, int32_t k, int32_t* result = nullptr) {
        // The filler shows up in the comparison if the reported length is more than what was
        // really copied.
        std::vector<char> buf(LANGUAGE_RECORD_LIMIT, '#');
        int32_t n = 0;
        const int32_t r = lib.read_language_record(name, buf, k, &n);
        if (result != nullptr) *result = r;
        return r == 0 ? std::string(buf.data(), static_cast<std::size_t>(n)) : std::string("error");
    }
};

// With offsets 10, 25 and 40, the length is the next offset less its own plus 1: 25 - 10 + 1 = 16.
// A record starts one byte after its own offset, except the first, which starts at byte 0. Byte 41
// therefore ends record 2 and also begins record 3.
TEST_F(LanguageRecordTest, RecordsRunBetweenTheIndexOffsets) {
    EXPECT_EQ(record("ABCD.ENG", 1), data.substr(0, 16));
    EXPECT_EQ(record("ABCD.ENG", 2), data.substr(26, 16));   // bytes 26 to 41
    EXPECT_EQ(record("ABCD.ENG", 3), data.substr(41));        // the last: to the end of the file
    int32_t r = 0;
    record("ABCD.ENG", 4, &r);
    // The index has three entries, so 4 is past its end and 0 is before its start; both get the
    // same code.
    EXPECT_EQ(r, -3);
    record("ABCD.ENG", 0, &r);
    EXPECT_EQ(r, -3);
    record("WXYZ.ENG", 1, &r);
    // No file was written for WXYZ, which has its own code, apart from a bad record number.
    EXPECT_EQ(r, -1);
}

TEST_F(LanguageRecordTest, ShortAndDamagedIndexes) {
    struct Row { std::string index; int32_t k; int32_t result; const char* why; };
    // Only whole entries of four bytes count, so 7 bytes hold 7 / 4 = 1. In the last row entry 2
    // is asked for but entry 1 is the bad one, so an index can be refused for an entry that was
    // not asked for.
    const Row rows[] = {
        {std::string(3, '\0'), 1, -2, "an index of 3 bytes"},
        {offsets({10}) + "xyz", 1, 0, "an index of 7 bytes holds one entry"},
        {offsets({10}) + "xyz", 2, -3, "and no second"},
        {offsets({25, 10}), 1, -4, "offsets that fall"},
        {offsets({10, 600}), 1, -4, "an offset past the data file"},
        {offsets({-5, 10}), 2, -4, "a negative offset"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        put_file(prog + "DAT/LAN/WXYZINDX.ENG", row.index);
        put_file(prog + "DAT/LAN/WXYZ.ENG", data);
        // No row expects 99, so a result that was never set fails the comparison.
        int32_t r = 99;
        // Another name first, so that the cache reads the new index.
        record("ABCD.ENG", 1);
        record("WXYZ.ENG", row.k, &r);
        EXPECT_EQ(r, row.result);
    }
    // A full index holds 200 entries; the last record ends at the file's end, never past 2050.
    std::string many;
    // Entry 200 holds 1990, so its record starts at byte 1991 and has 3009 bytes up to the end of
    // the file; the limit cuts that to 2050.
    for (int32_t i = 0; i < 250; ++i) many += offsets({i * 10});
    put_file(prog + "DAT/LAN/BIGGINDX.ENG", many);
    put_file(prog + "DAT/LAN/BIGG.ENG", std::string(5000, 'z'));
    int32_t r = 0;
    EXPECT_EQ(record("BIGG.ENG", 200, &r).size(), 2050u);
    // The file does have an entry 201, but it is beyond the 200 that are held, so it counts as
    // missing.
    record("BIGG.ENG", 201, &r);
    EXPECT_EQ(r, -3);
}

// The replacement depends on both the language in force and the file's own: under Chinese, 0xB3,
// 0xC4 and 0xFD of an English file become '|', '-' and '2', while the Chinese file comes back byte
// for byte.
TEST_F(LanguageRecordTest, ChineseTurnsBoxCharactersOfOtherLanguagesToAscii) {
    lib.set_language_code("CHINESE");
    EXPECT_EQ(lib.language_code(), 6);
    EXPECT_EQ(record("ABCD.ENG", 3).substr(4, 3), "|-2");
    EXPECT_EQ(record("ABCD.CHI", 3).substr(4, 3), data.substr(45, 3));
    lib.set_language_code("english");   // lower case: no change
    EXPECT_EQ(lib.language_code(), 6);
}

TEST_F(ScreensTest, StampCountsSecondsFromThePreviousStamp) {
    calendar = 1700000000;  // 2023-11-14 22:13:20 UTC
    std::string date, time;
    int32_t seconds = -1;
    clock_ms = 5400;
    lib.date_time_stamp(date, time, seconds);
    // There is no earlier stamp to count from, so the first one gives 0.
    EXPECT_EQ(seconds, 0);
    EXPECT_EQ(date.size(), 8u);
    EXPECT_EQ(date[2], '/');
    EXPECT_EQ(time[5], ':');
    clock_ms = 70999;
    lib.date_time_stamp(date, time, seconds);
    // From 5400 to 70999 ms is 65.599 s. The answer is whole seconds with the rest dropped;
    // rounding would give 66.
    EXPECT_EQ(seconds, 65);

    // The identifier is the low 24 bits of the clock as six hexadecimal digits in capitals, with
    // leading zeros kept, as 00ABCD shows. It comes round again after 2^24 seconds, about 194
    // days.
    calendar = 0x12E1A2B3;
    EXPECT_EQ(lib.time_identifier(), "E1A2B3");
    calendar = 0x0700ABCD;
    EXPECT_EQ(lib.make_time_identifier(), "00ABCD");
}

// Each kind of file is cleared only in its own folder: the XML file goes from the output folder
// but stays in the work folder, and for TMP it is the other way round.
TEST_F(ScreensTest, RunFilesOfTheBaseNameGoAndNothingElse) {
    const std::string work = lib.work_folder();
    const char* gone[] = {"RUN1x.TMP", "RUN1.ZEX", "RUN1yy.QZB"};
    const char* kept[] = {"RUN2.TMP", "OTHER.ZEX", "RUN1x.XML", "RUN1x.DAT"};
    for (const char* f : gone) put_file(work + f);
    for (const char* f : kept) put_file(work + f);
    put_file(out + "RUN1x.XML");
    put_file(out + "RUN1x.TMP");
    // The result counts the files deleted: three in the work folder and one in the output folder.
    EXPECT_EQ(lib.delete_run_files(7), 4);
    for (const char* f : gone) EXPECT_FALSE(fs::exists(work + f)) << f;
    for (const char* f : kept) EXPECT_TRUE(fs::exists(work + f)) << f;
    EXPECT_FALSE(fs::exists(out + "RUN1x.XML"));
    EXPECT_TRUE(fs::exists(out + "RUN1x.TMP"));

    // An empty or wild base name would take every file of the kind: refused.
    for (const char* base : {"", "*", "R?N1"}) {
        lib.start_library(prog, out + "RUN1.QZO", "1 ", "OPT", base);
        EXPECT_EQ(lib.delete_run_files(7), -1) << base;
    }
    // A base of "*" taken as a pattern would have matched this file.
    EXPECT_TRUE(fs::exists(work + "RUN2.TMP"));
    EXPECT_EQ(lib.delete_matching_files(root, "RUN2*.TMP"), -1);  // not a folder of the library
}

TEST_F(ScreensTest, SmallAnswers) {
    // The extension is read from the first '.', in either case, and text after it such as .bak
    // does no harm.
    EXPECT_EQ(ScreenLibrary::has_input_extension("case.qzi.bak"), 1);
    EXPECT_EQ(ScreenLibrary::has_input_extension("a.b.QZI"), 0);  // the first '.' counts
    EXPECT_EQ(lib.run_program("rm -rf /"), -1);
    EXPECT_EQ(lib.pass_pointer_to_loader("x"), -1);
    // The answer is the reverse of what the call's name suggests: 1 means not installed. Starting
    // from 0 shows that the call sets it.
    int32_t not_installed = 0;
    lib.flowsheet_simulator_installed(not_installed);
    EXPECT_EQ(not_installed, 1);
    lib.set_kept_value(42);
    EXPECT_EQ(lib.kept_value(), 42);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
