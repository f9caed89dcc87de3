// Message names: every name of data/message_names.h stands for a number of the message table that
// the engine raises, one name a number, in ascending order. Read from the header's text, so a name
// added with a wrong or unused number fails here rather than in a user's listing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "data/message_texts.h"

namespace wymo {
namespace {

struct Named {
    std::string name;
    int64_t number;
};

std::vector<Named> names_in_header() {
    const std::filesystem::path root = std::filesystem::path(WYMO_EXAMPLES).parent_path();
    std::ifstream in(root / "data" / "message_names.h");
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const std::regex definition(R"(inline constexpr int64_t (MSG_\w+) = (\d+);)");
    std::vector<Named> out;
    for (std::sregex_iterator m(s.begin(), s.end(), definition), end; m != end; ++m)
        out.push_back({(*m)[1], std::stoll((*m)[2])});
    return out;
}

TEST(MessageNames, EachNamesARaisedNumberOfTheTableOnceInOrder) {
    const std::vector<Named> names = names_in_header();
    ASSERT_GT(names.size(), 100u);  // the header was found and read
    std::set<std::string> seen;
    int64_t previous = 0;
    for (const Named& n : names) {
        SCOPED_TRACE(n.name);
        const std::string_view text = message_text(n.number);
        EXPECT_FALSE(text.empty()) << n.number << " is not in the message table";
        EXPECT_NE(text, "not in use");
        EXPECT_FALSE(text.ends_with("that this engine never raises"));
        EXPECT_GT(n.number, previous) << "numbers ascend, one name each";
        EXPECT_TRUE(seen.insert(n.name).second) << "a name twice";
        previous = n.number;
    }
}

}  // namespace
}  // namespace wymo
