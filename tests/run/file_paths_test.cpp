// Paths of files by kind and location, the system databanks of the shared data folder, and the
// existence query.
#include "core/run/file_paths.h"

#include <string>

#include "core/core.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"
#include "core_test.h"
#include "run/run_test_files.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class FilePathTest : public CoreTest {
protected:
    TempFolder dir;
    std::string root = folder_text(dir);
    std::string prog = root + "prog/";
    std::string shared = root + "shared/";
    std::string temp = root + "temp/";

    void SetUp() override {
        c.RUN_FOLDERS.program_folder = prog;
        c.RUN_FOLDERS.temp_folder = temp;
        c.RUN_FOLDERS.shared_data_folder = shared;
        // The job folder stays unset, as in every run.
    }
    std::string path(std::string_view name, std::string_view kind, int64_t location) {
        FixedText<256> p;
        BUILD_FILE_PATH(c, p, name, kind, location);
        return p.str();
    }
};

TEST_F(FilePathTest, EachKindGoesToItsFolder) {
    put_file(root + "shared/N_ASMEP.PDA");
    put_file(root + "shared/N_STDOPR.PDA");
    struct Row { const char* name; const char* kind; int64_t location; std::string expected; const char* why; };
    const Row rows[] = {
        {"FILE", "TMP", 2, temp + "FILE.TMP", "temporary files in the temp folder"},
        {"RUN", "RPD", 2, prog + "XEQ/RUN.RPD", "program files under XEQ"},
        {"TEXT", "GER", 2, prog + "DAT/LAN/TEXT.GER", "a language kind"},
        {"TEXT", "LAN", 2, prog + "DAT/LAN/TEXT.LAN", "the generic language kind"},
        {"N_STDOPR", "PDA     ", 1, shared + "N_STDOPR.PDA", "a system databank present in the shared folder"},
        {"N_STDOPR", "PDA", 2, shared + "N_STDOPR.PDA", "the shared folder wins at any location"},
        {"N_STDLAB", "PDA", 1, prog + "DAT/PDA/N_STDLAB.PDA", "a system databank not in the shared folder"},
        {"N_ASMEP", "PDA", 1, prog + "DAT/PDA/N_ASMEP.PDA", "no system name, even though the shared folder holds it"},
        {"N_STDOPR        ", "PDA", 1, shared + "N_STDOPR.PDA", "trailing blanks of the name do not count"},
        {"N_ASMEP", "PDA", 4, "", "location other than 1 rests on the unset job folder"},
        {"CASE", "DAT", 1, "", "any other kind rests on the unset job folder"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(path(r.name, r.kind, r.location), r.expected);
    }
}

TEST_F(FilePathTest, SystemNamesAreExactAndCaseSensitive) {
    put_file(root + "shared/N_MTLEN.PDA");
    put_file(root + "shared/n_mtlen.PDA");
    EXPECT_EQ(path("N_MTLEN         ", "PDA", 1), shared + "N_MTLEN.PDA");  // seven letters, padded
    EXPECT_EQ(path("n_mtlen", "PDA", 1), prog + "DAT/PDA/n_mtlen.PDA");
    EXPECT_EQ(path("N_MTLENX", "PDA", 1), prog + "DAT/PDA/N_MTLENX.PDA");
}

TEST_F(FilePathTest, JobFolderWhenSet) {
    c.RUN_FOLDERS.job_folder = root + "job/";
    EXPECT_EQ(path("CASE", "DAT", 1), root + "job/CASE.DAT");
    EXPECT_EQ(path("N_ASMEP", "PDA", 4), root + "job/N_ASMEP.PDA");
}

TEST_F(FilePathTest, UnsetProgramFolderNamesNoFile) {
    c.RUN_FOLDERS.program_folder = "";
    EXPECT_EQ(path("N_ASMEP", "PDA", 1), "");
    EXPECT_EQ(path("RUN", "RPD", 1), "");
}

TEST_F(FilePathTest, PathLongerThanItsFieldNamesNoFile) {
    // Cut to 256 characters it would name another file.
    c.RUN_FOLDERS.temp_folder = "/" + std::string(240, 'a') + "/";
    EXPECT_EQ(path("ABCDEFGHIJKL", "TMP", 2), "");
    EXPECT_EQ(path("ABC", "TMP", 2), "/" + std::string(240, 'a') + "/ABC.TMP");  // 250 fits
}

TEST_F(FilePathTest, ExistenceQueryHasNoSecondTry) {
    put_file(root + "prog/DAT/PDA/N_STDPRC.PDA");
    int64_t result = -9;
    // Present only under the program folder: location 4 looks in the (unset) job folder only.
    SESSION_SERVICE(c, 3, result, "N_STDPRC", "PDA     ", "", 4, 0, 0, 0, 0);
    EXPECT_EQ(result, 1);
    SESSION_SERVICE(c, 3, result, "N_STDPRC", "PDA     ", "", 1, 0, 0, 0, 0);
    EXPECT_EQ(result, 0);
    put_file(root + "shared/N_STDPRC.PDA");
    SESSION_SERVICE(c, 3, result, "N_STDPRC", "PDA     ", "", 4, 0, 0, 0, 0);
    EXPECT_EQ(result, 0);
}

TEST_F(FilePathTest, UnservedRequestsChangeOnlyTheResult) {
    put_file(root + "temp/GONE.TMP");
    for (int64_t code : {4, 5, 7, 200, -1}) {
        int64_t result = -9;
        SESSION_SERVICE(c, code, result, "GONE", "TMP", "", 2, 0, 0, 0, 0);
        EXPECT_EQ(result, 0) << code;
    }
    EXPECT_TRUE(std::filesystem::exists(temp + "GONE.TMP"));  // nothing deletes it
}

TEST_F(FilePathTest, SessionFoldersAreCutToTheirFieldsAndFillTheSharedFolder) {
    c.platform.shared_data_folder = [] { return std::string("/data/shared/"); };
    SET_SESSION_FOLDERS(c, "/p/", "/t/", "/j/", "12X", "JOB", "OPT", "PREFIXLONG");
    EXPECT_EQ(c.RUN_FOLDERS.job_folder, "/j/");
    EXPECT_EQ(c.SESSION_SETTINGS.session_code, "12");
    EXPECT_EQ(c.SESSION_SETTINGS.temp_file_prefix, "PREFIX");
    EXPECT_EQ(c.RUN_FOLDERS.shared_data_folder, "/data/shared/");
    c.platform.shared_data_folder = [] { return std::string(); };
    fill_shared_data_folder(c);
    EXPECT_TRUE(c.RUN_FOLDERS.shared_data_folder.blank());
}

TEST(CharOf, LowEightBits) {
    EXPECT_EQ(CHAR_OF(0), '\0');
    EXPECT_EQ(CHAR_OF(65), 'A');
    EXPECT_EQ(CHAR_OF(256 + 66), 'B');
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
