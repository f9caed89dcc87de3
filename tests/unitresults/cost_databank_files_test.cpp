// Writing the cost databanks from a filled word list, read back by the cost estimate's layout;
// the shipped template itself is a valid, empty list.
#include "core/unitresults/cost_databank_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cfloat>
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
        {"N_STDLAB 34 fifty\n", "line 1: N_STDLAB word 34 (labour rate, currency per hour): 'fifty' is not a number"},
        {"N_STDLAB\n", "line 1: no word number"},
    };
    for (const Case& k : cases) {
        const auto problem = write_cost_databanks(k.text, folder);
        ASSERT_TRUE(problem.has_value()) << k.text;
        EXPECT_EQ(*problem, k.problem);
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "N_STDLAB.PDA"));
    }
}

// What a 32-bit databank word would hold otherwise than given (infinity for 1E39, 0 for 1E-50,
// 1109 for 1109.7), a negative rate or price, a blank that would cancel a value and a price pair
// given in part: each refused with its line and the word's name, and nothing written.
TEST(CostDatabankFiles, AValueTheBankCannotHoldAsGivenIsRefusedNamingTheItem) {
    TempFolder dir;
    const std::string folder = dir.path().string();
    struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {"N_STDPRC 1 1109\nN_STDPRC 2 1E300\n",
         "line 2: N_STDPRC word 2 (price of price pair 1): '1E300' is beyond the largest value a databank word "
         "holds (3.40282e+38)"},
        {"N_STDLAB 34 -3.5E39\n",
         "line 1: N_STDLAB word 34 (labour rate, currency per hour): '-3.5E39' is beyond the largest value a "
         "databank word holds (3.40282e+38)"},
        {"N_STDLAB 35 1E-50\n",
         "line 1: N_STDLAB word 35 (allowance on labour, per cent): '1E-50' is below the smallest non-zero value a "
         "databank word holds in full (1.17549e-38)"},
        {"N_STDPRC 1 1109.7\nN_STDPRC 2 2.5\n",
         "line 1: N_STDPRC word 1 (material number of price pair 1): '1109.7' is not a whole number"},
        {"N_STDLAB 2 1.5\n", "line 1: N_STDLAB word 2 (currency code of the cost data): '1.5' is not a whole number"},
        {"N_STDLAB 2 10\n", "line 1: N_STDLAB word 2 (currency code of the cost data): '10' is not a code 0 to 9"},
        {"N_STDPRC 3 16777217\nN_STDPRC 4 1\n",
         "line 1: N_STDPRC word 3 (material number of price pair 2): '16777217' is beyond the whole numbers a "
         "databank word holds (16777216)"},
        {"N_STDLAB 34 -60\n", "line 1: N_STDLAB word 34 (labour rate, currency per hour): '-60' is negative"},
        {"N_STDPRC 1 1109\nN_STDPRC 2 -1.8\n", "line 2: N_STDPRC word 2 (price of price pair 1): '-1.8' is negative"},
        {"N_STDLAB 36 -5\n",
         "line 1: N_STDLAB word 36 (allowance on the material of header boxes and plates, per cent): '-5' is "
         "negative"},
        {"N_STDLAB 122 -1\n", "line 1: N_STDLAB word 122 (exchange rate of currency code 3): '-1' is negative"},
        {"N_STDMTL 44 -2\n",
         "line 1: N_STDMTL word 44 (machining speed of the second tube-hole operation, material class 4): '-2' is "
         "negative"},
        {"N_STDPRC 1 1109\nN_STDPRC 2 2.5\nN_STDPRC 2\n",
         "line 3: N_STDPRC word 2 (price of price pair 1) is listed again after line 2 without a value; a blank "
         "does not cancel a value"},
        {"N_STDLAB 34 50\nN_STDLAB 34 60\n",
         "line 2: N_STDLAB word 34 (labour rate, currency per hour) is listed again after line 1; give each word "
         "once"},
        {"N_STDPRC 1 1109\n",
         "line 1: N_STDPRC word 1 (material number of price pair 1) is given, word 2 (price of price pair 1) is not"},
        {"N_STDPRC 1 6\nN_STDPRC 2 4\n",
         "line 1: N_STDPRC word 1 (material number of price pair 1): '6' is a material index, never asked for by "
         "the estimate, which asks for the material's number (1123 for index 6 under the default standard)"},
    };
    for (const Case& k : cases) {
        const auto problem = write_cost_databanks(k.text, folder);
        ASSERT_TRUE(problem.has_value()) << k.text;
        EXPECT_EQ(*problem, k.problem);
        EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << k.text;
    }
    // What a word does hold: a blank line for a word not given before, and the ends of the range.
    ASSERT_FALSE(write_cost_databanks("N_STDLAB 34\nN_STDLAB 35 1.17549436E-38\nN_STDOPR 5 -3.4E38\n", folder));
    EXPECT_EQ(get_le_f32(file_of(dir.path() / "N_STDLAB.PDA"), 4 * 34), FLT_MIN);
}

// A list without prices written over a folder that holds the banks of an earlier list with
// prices leaves no earlier price list behind, and says which files it wrote and removed.
TEST(CostDatabankFiles, ARewriteLeavesNoPriceListOfAnEarlierList) {
    TempFolder dir;
    const std::string folder = dir.path().string();
    ASSERT_FALSE(write_cost_databanks("N_STDLAB 34 50\nN_STDPRC 1 1109\nN_STDPRC 2 2.5\n", folder));
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "N_STDPRC.PDA"));
    std::vector<std::string> done;
    ASSERT_FALSE(write_cost_databanks("N_STDLAB 34 60\n", folder, &done));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "N_STDPRC.PDA"));
    EXPECT_EQ(get_le_f32(file_of(dir.path() / "N_STDLAB.PDA"), 4 * 33), 60.0f);
    const std::vector<std::string> expected{"written " + folder + "/N_STDOPR.PDA", "written " + folder + "/N_STDLAB.PDA",
                                            "written " + folder + "/N_STDMTL.PDA",
                                            "removed " + folder + "/N_STDPRC.PDA (this word list lists no prices)"};
    EXPECT_EQ(done, expected);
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
