#include "core/base/fixed_text.h"

#include <gtest/gtest.h>

namespace wymo {
namespace WYMO_TEST_FILE {

TEST(FixedText, PadsTruncatesAndComparesIgnoringTrailingBlanks) {
    FixedText<5> t = "AB";
    EXPECT_EQ(t.view(), "AB   ");
    EXPECT_EQ(t.trimmed(), "AB");
    EXPECT_TRUE(t == "AB");
    EXPECT_TRUE(t == "AB    ");
    EXPECT_FALSE(t == " AB");  // leading blanks count
    t = "ABCDEFG";
    EXPECT_EQ(t.view(), "ABCDE");
    FixedText<8> u;
    EXPECT_TRUE(u.blank());
    u = t;
    EXPECT_EQ(u.view(), "ABCDE   ");
    EXPECT_TRUE(u == t);
    EXPECT_EQ(u(1), 'A');
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
