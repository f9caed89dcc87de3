// Writing the cost databanks from a filled word list, read back by the cost estimate's layout;
// the shipped template itself is a valid, empty list.
#include "core/unitresults/cost_databank_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "file_size_limit.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

std::vector<std::byte> file_of(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> b(s.size());
    for (std::size_t k = 0; k < s.size(); ++k) b[k] = static_cast<std::byte>(s[k]);
    return b;
}

TEST(CostDatabankFiles, AFilledListGivesTheFourFiles) {
    TempFolder dir;
    const std::string folder = dir.path().string();
    ASSERT_FALSE(write_cost_databanks("# rates\nN_STDLAB 34 50\nN_STDLAB 35\nN_STDMTL 21 1200\n"
                                      "N_STDPRC 1 1109\nN_STDPRC 2 2.5\n",
                                      folder));
    const auto lab = file_of(dir.path() / "N_STDLAB.PDA");
    ASSERT_EQ(lab.size(), 800u);
    EXPECT_EQ(get_le_f32(lab, 4 * 33), 50.0f);
    EXPECT_EQ(get_le_f32(lab, 4 * 34), 0.0f);  // listed without a value
    EXPECT_EQ(file_of(dir.path() / "N_STDOPR.PDA").size(), 4000u);
    EXPECT_EQ(get_le_f32(file_of(dir.path() / "N_STDMTL.PDA"), 4 * 20), 1200.0f);
    const auto prc = file_of(dir.path() / "N_STDPRC.PDA");
    ASSERT_EQ(prc.size(), 1760u);
    EXPECT_EQ(get_le_f32(prc, 4), 2.5f);
}

TEST(CostDatabankFiles, ABadLineWritesNothing) {
    TempFolder dir;
    const std::string folder = dir.path().string();
    struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {"N_STDLAB 34 50\nN_STDXXX 1 2\n", "line 2: 'N_STDXXX' is not a cost databank"},
        {"N_STDLAB 201 5\n", "line 1: word '201' is not 1 to 200"},
        {"N_STDLAB 34 fifty\n", "line 1: 'fifty' is not a number"},
        {"N_STDLAB\n", "line 1: no word number"},
    };
    for (const Case& k : cases) {
        const auto problem = write_cost_databanks(k.text, folder);
        ASSERT_TRUE(problem.has_value()) << k.text;
        EXPECT_EQ(*problem, k.problem);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "N_STDLAB.PDA"));
    }
}

// A databank that cannot be written in full (a file-size limit of 1000 bytes stands in for a full
// disk: the 800-byte labour rates fit, the 4000-byte operating data do not) is named with the
// system's reason, and an earlier file of that name stays as it was, never cut short.
TEST(CostDatabankFiles, ADatabankNotWrittenInFullIsNamedAndLeavesTheEarlierOne) {
    TempFolder dir;
    const std::string folder = dir.path().string();
    dir.write("N_STDOPR.PDA", "earlier databank");
    std::optional<std::string> problem;
    {
        const FileSizeLimit limit(1000);
        problem = write_cost_databanks("N_STDLAB 34 50\n", folder);
    }
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(*problem, "cannot write '" + folder + "/N_STDOPR.PDA': " + std::strerror(EFBIG));
    EXPECT_EQ(dir.read("N_STDOPR.PDA"), "earlier databank");
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("N_STDOPR.PDA.")) << "a temporary file left";
}

TEST(CostDatabankFiles, TheShippedTemplateIsAnEmptyList) {
    const std::filesystem::path templ =
        std::filesystem::path(WYMO_TEST_FIXTURES) / ".." / ".." / "data" / "templates" / "cost_databanks.txt";
    std::ifstream in(templ);
    ASSERT_TRUE(in) << templ;
    std::stringstream text;
    text << in.rdbuf();
    TempFolder dir;
    EXPECT_FALSE(write_cost_databanks(text.str(), dir.path().string()));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "N_STDPRC.PDA"));  // no price given
    EXPECT_EQ(file_of(dir.path() / "N_STDLAB.PDA").size(), 800u);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
