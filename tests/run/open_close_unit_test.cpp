// Opening and closing databank and other units on the paths of the file service.
#include <cstddef>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/core.h"
#include "core/run/file_paths.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"
#include "core_test.h"
#include "run/run_test_files.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class OpenCloseUnitTest : public CoreTest {
protected:
    TempFolder dir;
    std::string root = folder_text(dir);
    std::string prog = root + "prog/";
    std::string shared = root + "shared/";
    std::vector<std::string> reported;

    void SetUp() override {
        c.RUN_FOLDERS.program_folder = prog;
        c.RUN_FOLDERS.temp_folder = root + "temp/";
        c.RUN_FOLDERS.shared_data_folder = shared;
        c.platform.report_failed_open = [this](std::string_view p) { reported.emplace_back(p); };
    }
    // A databank of `records` records of `length` bytes, record r starting with the byte `tag + r`.
    static std::string databank(int64_t records, int64_t length, char tag) {
        std::string bytes;
        for (int64_t r = 1; r <= records; ++r) {
            std::string rec(static_cast<std::size_t>(length), '\0');
            rec[0] = static_cast<char>(tag + r);
            bytes += rec;
        }
        return bytes;
    }
    char first_byte_of_record(int64_t unit, int64_t record, UnitStatus* s = nullptr) {
        std::byte b[1]{};
        const UnitStatus st = c.units.read_record(unit, record, b);
        if (s) *s = st;
        return static_cast<char>(b[0]);
    }
    int64_t open(const char* name, const char* kind, int64_t location, int64_t length,
                 const char* code = "DUDFORZZ", int64_t unit = 14) {
        int64_t status = -9;
        OPEN_CLOSE_UNIT(c, 1, unit, name, kind, location, length, 0, code, status);
        return status;
    }
};

TEST_F(OpenCloseUnitTest, SystemDatabankFromTheSharedFolderElseTheProgramFolder) {
    put_file(prog + "DAT/PDA/N_STDOPR.PDA", databank(2, 4000, 'p'));
    EXPECT_EQ(open("N_STDOPR", "PDA", 4, 4000), 0);
    EXPECT_EQ(first_byte_of_record(14, 2), 'p' + 2);  // 4000-byte records
    // Read only: a databank is never written.
    std::byte b[1]{};
    EXPECT_NE(c.units.write_record(14, 1, b), UnitStatus::Ok);
    int64_t status = -9;
    OPEN_CLOSE_UNIT(c, 2, 14, "", "", 0, 0, 0, "DUDFORZZ", status);
    EXPECT_EQ(status, 0);

    put_file(shared + "N_STDOPR.PDA", databank(2, 4000, 's'));
    EXPECT_EQ(open("N_STDOPR", "PDA     ", 4, 4000), 0);
    EXPECT_EQ(first_byte_of_record(14, 1), 's' + 1);
    EXPECT_TRUE(reported.empty());
}

TEST_F(OpenCloseUnitTest, OtherDatabankNamesFollowTheLocationOnly) {
    put_file(shared + "N_ASMEP.PDA", databank(1, 400, 's'));
    put_file(prog + "DAT/PDA/N_ASMEP.PDA", databank(1, 400, 'p'));
    EXPECT_EQ(open("N_ASMEP", "PDA", 1, 400), 0);
    EXPECT_EQ(first_byte_of_record(14, 1), 'p' + 1);
    // Location 4 tries the job folder (unset here), then the program folder.
    EXPECT_EQ(open("N_ASMEP", "PDA", 4, 400), 0);
    EXPECT_EQ(first_byte_of_record(14, 1), 'p' + 1);
}

TEST_F(OpenCloseUnitTest, MissingDatabankIsReportedAndTheUnitStaysClosed) {
    const int64_t status = open("N_KovelP", "PDA", 1, 1220);
    EXPECT_NE(status, 0) << "a failed open is not a success";
    EXPECT_FALSE(c.units.is_open(14));
    UnitStatus s = UnitStatus::Ok;
    first_byte_of_record(14, 1, &s);
    EXPECT_EQ(s, UnitStatus::NotOpen);  // a read fails cleanly
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], prog + "DAT/PDA/N_KovelP.PDA");

    // Location 4, missing everywhere: the program-folder path is the one reported.
    EXPECT_NE(open("N_STDPRC", "PDA", 4, 800), 0);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1], prog + "DAT/PDA/N_STDPRC.PDA");
}

TEST_F(OpenCloseUnitTest, RecordLengths) {
    // 0 stands for 32000 bytes.
    put_file(prog + "DAT/PDA/N_STDMTL.PDA", databank(2, 32000, 'a'));
    EXPECT_EQ(open("N_STDMTL", "PDA", 1, 0), 0);
    EXPECT_EQ(first_byte_of_record(14, 2), 'a' + 2);
    // An unformatted length counts whole 4-byte words: 1222 bytes open 1220-byte records.
    put_file(prog + "DAT/PDA/N_MTLDEF.PDA", databank(3, 1220, 'b'));
    EXPECT_EQ(open("N_MTLDEF", "PDA", 1, 1222), 0);
    EXPECT_EQ(first_byte_of_record(14, 3), 'b' + 3);
}

TEST_F(OpenCloseUnitTest, CloseKeepsOrDeletesByTheAttributeCode) {
    c.RUN_FOLDERS.job_folder = root + "job/";
    std::filesystem::create_directories(root + "job");
    // Formatted, sequential, status unknown: the file is created in the job folder.
    EXPECT_EQ(open("CASE", "DAT", 1, -1, "xFxxNxxx", 20), 0);
    EXPECT_EQ(c.units.write_line(20, "LINE"), UnitStatus::Ok);
    int64_t status = -9;
    OPEN_CLOSE_UNIT(c, 2, 20, "", "", 0, 0, 0, "DUDFORZZ", status);
    EXPECT_EQ(file_bytes(root + "job/CASE.DAT"), "LINE\n");

    EXPECT_EQ(open("CASE", "DAT", 1, -1, "xFxxOxxA", 20), 0);  // old, appended
    EXPECT_EQ(c.units.write_line(20, "MORE"), UnitStatus::Ok);
    OPEN_CLOSE_UNIT(c, 2, 20, "", "", 0, 0, 0, "xDxxxxxx", status);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(std::filesystem::exists(root + "job/CASE.DAT"));
}

TEST_F(OpenCloseUnitTest, UnsetJobFolderOpensNothing) {
    EXPECT_NE(open("CASE", "DAT", 1, -1, "xFxxNxxx", 20), 0);
    EXPECT_FALSE(c.units.is_open(20));
    EXPECT_FALSE(std::filesystem::exists("CASE.DAT"));  // never the current folder
}

TEST_F(OpenCloseUnitTest, TemporaryFileOfAUnit) {
    std::filesystem::create_directories(root + "temp");
    c.SESSION_SETTINGS.temp_file_prefix = "WYTEMP";
    EXPECT_EQ(open("", "TMP", 0, -1, "xFxxNxxx", 7), 0);
    EXPECT_EQ(c.units.write_line(7, "T"), UnitStatus::Ok);  // read and write
    c.units.close(7);
    EXPECT_EQ(file_bytes(root + "temp/WYTEMP07.TMP"), "T\n");
}

TEST_F(OpenCloseUnitTest, LanguageFileFallsBackToEnglish) {
    put_file(prog + "DAT/LAN/TEXTS.ENG", "english\n");
    EXPECT_EQ(open("TEXTS", "LAN", 1, -1, "xFxxOxxx", 30), 0);  // language unset
    std::string line;
    EXPECT_EQ(c.units.read_line(30, line), UnitStatus::Ok);
    EXPECT_EQ(line, "english");
    EXPECT_EQ(c.SESSION_SETTINGS.language_code, "ENG");

    c.SESSION_SETTINGS.language_code = "GER";
    EXPECT_EQ(open("TEXTS", "LAN", 1, -1, "xFxxOxxx", 30), 0);  // no German file yet
    EXPECT_EQ(c.units.read_line(30, line), UnitStatus::Ok);
    EXPECT_EQ(line, "english");
    put_file(prog + "DAT/LAN/TEXTS.GER", "deutsch\n");
    EXPECT_EQ(open("TEXTS", "LAN", 1, -1, "xFxxOxxx", 30), 0);
    EXPECT_EQ(c.units.read_line(30, line), UnitStatus::Ok);
    EXPECT_EQ(line, "deutsch");
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
