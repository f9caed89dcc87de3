// The core reaches the library's language, stamp and conversion through the hooks it installs,
// and loses them when the library goes.
#include <string>

#include "core/run/file_paths.h"
#include "core/run/run_blocks.h"
#include "core/run/session_wrappers.h"
#include "screens_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

TEST_F(ScreensTest, CoreWrappersReachTheLibrary) {
    put_file(settings(), "[Setting]\nLanguage=Spanish\n");
    char lang[4];
    LANGUAGE_CODE(c, lang, 4);
    EXPECT_EQ(std::string(lang, 4), "SPA ");
    EXPECT_EQ(c.SESSION_SETTINGS.language_number, 4);

    calendar = 1700000000;
    clock_ms = 3000;
    std::string date(8, ' '), time(10, ' '), spare;
    int64_t result = 9;
    SESSION_SERVICE(c, 2, result, date, time, spare, 0, 0, 0, 0, 0);
    clock_ms = 10500;
    SESSION_SERVICE(c, 2, result, date, time, spare, 0, 0, 0, 0, 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(date[2], '/');
    EXPECT_EQ(time.substr(8), "  ");
    EXPECT_EQ(c.SESSION_SETTINGS.elapsed_seconds, 7);

    put_file(out + "PLOT.QZD", "M00010000000200000\nD00030000000200000\n");
    LOAD_DATA_FILE(c, "PLOT      ");
    EXPECT_EQ(file_bytes(out + "PLOT.ZFD").size(), 104u + 2 * 25);
    EXPECT_EQ(LOADER_SERVICE_41(c, "TEXT"), -1);
    put_file(out + "TALL.QZD", "M       0       0\nD0001000000030000\n");
    LOAD_DATA_FILE(c, "TALL.QZD");
    DRAW_STORED_DRAWING(c, "TALL.ZFD    ", "TALL.svg    ", 100, 300);
    // s = 9800, B = 19600, origin (80, 9800): the line runs from (80, 29400) to (9880, 0), and
    // the box (0, 0, 9800, 19600) widens to hold it and the wide pen's half width (a pixel at
    // 96 pixels an inch: 10.42 units).
    EXPECT_NE(file_bytes(out + "TALL.svg").find("viewBox=\"0 -6 9886 29412\""), std::string::npos);

    owner_lib.reset();
    LANGUAGE_CODE(c, lang, 4);
    EXPECT_EQ(std::string(lang, 4), "    ");
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
