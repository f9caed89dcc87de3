// The one-pass clock mask of the run comparisons masks what the regular expressions it replaced
// masked (with "AT" only as a word: "HEAT 1234" is a figure), and nothing else.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "run_clock_mask.h"

namespace wymo {
namespace WYMO_TEST_FILE {

// The masks as the comparisons wrote them before, with regular expressions.
std::string by_regex(const std::string& text) {
    static const std::regex date("[0-9]{1,2}-[A-Z]{3}-[0-9]{4}");
    static const std::regex clock("(\\bAT |TIME: ?)[0-9]{4}|[0-9]{2}:[0-9]{2}");
    return std::regex_replace(std::regex_replace(text, date, "DATE"), clock, "$1TIME");
}

TEST(RunClockMask, MasksWhatTheRegularExpressionsMasked) {
    const char* cases[] = {
        "RUN DATE: 15-DEC-2026  TIME: 1412\n",
        "run 5-JAN-2027 AT 0905, elapsed 00:03\n",
        "123-DEC-2026 and 9-Dec-2026 and 15-DEC-26\n",  // three digits: the last two are the day
        "AT 12345 AT 123 TIME: 12a4 TIME:0930\n",
        "12:345 1:23 123:45 :12 12:\n",
        "FLAT 2030 HEAT 1234.5 kW 2AT 1234 -AT 1234\n",  // "AT" within a word is no clock
        "", "AT ", "15-DEC-202", "TIME: 141",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        std::string expected = by_regex(text);
        // the regular expression keeps "TIME:" as written; the mask always writes "TIME: "
        for (std::size_t at; (at = expected.find("TIME:TIME")) != std::string::npos;) expected.insert(at + 5, " ");
        EXPECT_EQ(test_mask::masked_clock(text, {"DATE", "TIME", "TIME"}), expected);
    }
}

TEST(RunClockMask, EachKindTakesItsOwnMark) {
    EXPECT_EQ(test_mask::masked_clock("15-DEC-2026 AT 1412 TIME: 1412 14:12", {"D", "h", "c"}), "D AT h TIME: h c");
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
