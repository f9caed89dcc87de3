// Message names: every name of data/message_names.h stands for a number of the message table that
// the engine raises, one name a number, in ascending order, and no raise in the engine spells its
// number. Read from the sources' text, so a name added with a wrong or unused number, or a raise
// by number, fails here rather than in a user's listing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/message_texts.h"

namespace wymo {
namespace {

struct Named {
    std::string name;
    int64_t number;
};

std::filesystem::path source_root() { return std::filesystem::path(WYMO_EXAMPLES).parent_path(); }

std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<Named> names_in_header() {
    const std::string s = file_text(source_root() / "data" / "message_names.h");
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

// A raise, count or record of a message by a number literal leaves the number without its name.
TEST(MessageNames, NoRaiseInTheEngineSpellsItsNumber) {
    const std::regex by_number(R"(\b(raise_message|raise_message_as_stop|COUNT_MESSAGE|RECORD_MESSAGE)\(\s*\w+,\s*\d)");
    std::vector<std::string> found;
    int64_t files = 0;
    for (const char* folder : {"core", "engine"})
        for (const auto& e : std::filesystem::recursive_directory_iterator(source_root() / folder)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            ++files;
            std::istringstream lines(file_text(e.path()));
            std::string line;
            for (int64_t n = 1; std::getline(lines, line); ++n)
                if (std::regex_search(line, by_number) && line.find_first_not_of(" ") != line.find("//"))
                    found.push_back(e.path().lexically_relative(source_root()).string() + ":" + std::to_string(n));
        }
    EXPECT_GT(files, 100);  // the sources were found
    EXPECT_EQ(found, std::vector<std::string>{}) << "name the message in data/message_names.h";
}

}  // namespace
}  // namespace wymo
