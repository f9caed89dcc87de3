// Clicks on screen cells resolved to keys, option words and picked words; placeholder runs and
// value lists; the small text routines.
#include <string>

#include "screens_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class ScreenFieldsTest : public ScreensTest {
protected:
    std::string body = std::string(PAGE_CELLS, ' ');
    std::string text = std::string(PAGE_CELLS, ' ');
    std::string classes = std::string(PAGE_CELLS, '\0');
    std::string flags = std::string(13, 'N');

    void put(std::string& s, int32_t row, int32_t col, const std::string& t) {
        s.replace(static_cast<std::size_t>(row * 80 + col), t.size(), t);
    }
    int32_t click(int32_t cell, const std::string& command = "D  ") {
        return lib.resolve_field_at(command, flags, body, text, classes, cell);
    }
};

TEST_F(ScreenFieldsTest, LegendsTakeTheKeyOfTheirSideOfTheDoubleBlank) {
    put(body, 0, 0, "F1=Help  F2=Save");
    put(text, 0, 0, "F1=Help  F2=Save");
    flags = "YYNNNNNNNNNNN";
    EXPECT_EQ(click(4), 1);   // the caption Help
    EXPECT_EQ(click(13), 2);  // the caption Save
    EXPECT_EQ(click(9), 2);   // the key name F2: the double blank lies on its left
    flags[1] = 'N';
    EXPECT_EQ(click(13), 0);  // a key not offered
    put(text, 1, 0, "F10=Quit");
    put(body, 1, 0, "F10=Quit");
    flags[9] = 'Y';
    EXPECT_EQ(click(80 + 6), 10);
}

TEST_F(ScreenFieldsTest, AWordBesideAFieldIsPickedIntoItWhenItFits) {
    put(body, 2, 5, "@@@@@");
    put(text, 2, 15, "ok");
    EXPECT_EQ(click(2 * 80 + 15), -1);
    EXPECT_EQ(text.substr(2 * 80 + 5, 5), "ok   ");
    EXPECT_EQ(lib.screen_chars()[2 * 80 + 5], 'o');  // drawn into the layers in the field style

    put(body, 4, 5, "#####");
    put(text, 4, 5, "12   ");
    put(text, 4, 15, "ab");
    EXPECT_EQ(click(4 * 80 + 15), 0);  // letters do not go into a numeric field
    EXPECT_EQ(text.substr(4 * 80 + 5, 5), "12   ");
    put(text, 4, 15, "-1.5E3");
    EXPECT_EQ(click(4 * 80 + 16), -1);
    EXPECT_EQ(text.substr(4 * 80 + 5, 5), "-1.5E");
}

TEST_F(ScreenFieldsTest, AnOptionWordGoesIntoItsRunCutToTheRun) {
    put(body, 0, 0, "@@@@@");
    put(text, 0, 0, "vwxyz");
    put(text, 3, 10, "[[Afoo]]  [[Aabcdefg]]  [[Cno]]");
    EXPECT_EQ(click(3 * 80 + 13), -1);
    EXPECT_EQ(text.substr(0, 5), "fooyz");
    EXPECT_EQ(click(3 * 80 + 21), -1);  // on the opening brackets of the second
    EXPECT_EQ(text.substr(0, 5), "abcde");
    EXPECT_EQ(click(3 * 80 + 36), 0);  // run 3 does not exist
    int32_t run = 0;
    std::string word;
    EXPECT_EQ(find_bracket_field(3 * 80 + 13, text, run, word), 8);
    EXPECT_EQ(run, 1);
    EXPECT_EQ(word, "foo");
    EXPECT_EQ(find_bracket_field(3 * 80 + 18, text, run, word), 0);  // between two options
}

TEST_F(ScreenFieldsTest, TheLaterRulesGiveTheActionAndTheFieldKeys) {
    put(body, 5, 10, "###");
    EXPECT_EQ(click(0, "D C"), 13);
    flags[12] = 'Y';
    EXPECT_EQ(click(0), 13);
    flags[12] = 'N';
    flags[6] = 'Y';
    EXPECT_EQ(click(3), 7);  // before the first field
    flags[6] = 'N';
    flags[7] = 'Y';
    EXPECT_EQ(click(6 * 80), 8);  // after the last field
    EXPECT_EQ(click(5 * 80 + 11), 0);  // on a field
}

TEST_F(ScreenFieldsTest, PlaceholderRunsAndValueLists) {
    put(body, 0, 0, "##");
    put(body, 0, 10, "@@@");
    put(text, 0, 0, "12");
    put(text, 0, 10, "abc");
    std::string values;
    EXPECT_EQ(lib.fill_field_placeholders("DXU", body, text, values), 7);
    EXPECT_EQ(values, std::string("12\x03" "ABC\x03\x19"));
    EXPECT_EQ(lib.fill_field_placeholders("DN ", body, text, values), 'N');

    int32_t first = -1;
    EXPECT_EQ(nth_placeholder(2, body, first), 3);
    EXPECT_EQ(first, 10);
    EXPECT_EQ(nth_placeholder(3, body, first), 0);
    EXPECT_EQ(next_placeholder_boundary(0, body), 2);
    EXPECT_EQ(next_placeholder_boundary(5, body), 10);
    EXPECT_EQ(next_placeholder_boundary(20, body), 0);  // wraps to the first run
    EXPECT_EQ(previous_placeholder_boundary(11, body), 10);
    EXPECT_EQ(previous_placeholder_boundary(10, body), 0);

    std::string filled(PAGE_CELLS, '.');
    EXPECT_EQ(substitute_placeholders(body, filled, std::string("9\x03" "LONGER\x03")), 14);
    EXPECT_EQ(filled.substr(0, 13), "9.........LON");
    EXPECT_EQ(substitute_placeholders(body, filled, std::string("1\x03")), 0);  // the list ran out
}

TEST(ScreenTextRoutinesTest, SqueezeTrimAndUpperCase) {
    std::string s = " a b ";
    EXPECT_EQ(squeeze_blanks(s), 2);
    EXPECT_EQ(s, "ab");
    s = " a b ";
    trim_blanks(s);
    EXPECT_EQ(s, "a b");
    char ch = 'q';
    upper_char(ch);
    EXPECT_EQ(ch, 'Q');
    std::string nuls("a\0b", 3);
    EXPECT_EQ(blank_nuls(nuls), 3);
    EXPECT_EQ(nuls, "a b");
    const std::string_view list[] = {"ALPHA", "BETA", "GAMMA"};
    EXPECT_EQ(find_in_word_list("BETX", list, 3), 2);
    EXPECT_EQ(find_in_word_list("DELTA", list, 2), 0);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
