// The core's wrappers around the screen library answer blank texts and 0 when no library is
// installed.
#include "core/run/session_wrappers.h"

#include <string>

#include "core/run/file_paths.h"
#include "core/run/run_blocks.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class SessionWrapperTest : public CoreTest {};

TEST_F(SessionWrapperTest, WithoutTheLibraryTextsAreBlankAndAnswersZero) {
    char lang[5] = {'x', 'x', 'x', 'x', 'x'};
    LANGUAGE_CODE(c, lang, 5);
    EXPECT_EQ(std::string(lang, 5), "     ");
    c.SESSION_SETTINGS.language_code = "GER";
    REFRESH_LANGUAGE_CODE(c);
    EXPECT_TRUE(c.SESSION_SETTINGS.language_code.blank());

    std::string date(10, 'x'), time(6, 'x'), spare;
    int64_t result = 7;
    SESSION_SERVICE(c, 2, result, date, time, spare, 0, 0, 0, 0, 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(date, std::string(10, ' '));
    EXPECT_EQ(time, std::string(6, ' '));

    EXPECT_EQ(LOADER_SERVICE_41(c, "TEXT"), 0);
    LOAD_DATA_FILE(c, "PLOT");
    RUN_COMMAND_LINE(c, "anything");
    DRAW_STORED_DRAWING(c, "A.ZFD", "A.SVG", 10, 10);
}

TEST_F(SessionWrapperTest, HandedTextsLoseTrailingBlanksAndStopAt80Characters) {
    EXPECT_EQ(library_text("PLOT.QZD    "), "PLOT.QZD");
    EXPECT_EQ(library_text(std::string(100, 'a')), std::string(80, 'a'));
    EXPECT_EQ(library_text(std::string("AB\0CD", 5)), "AB");
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
