#include "engine/host/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace wymo {

namespace {

struct Result {
    int status;
    std::string out, err;
};

Result run(std::vector<const char*> args) {
    args.insert(args.begin(), "wymo");
    std::ostringstream out, err;
    const int status = run_command_line(static_cast<int>(args.size()), args.data(), out, err);
    return {status, out.str(), err.str()};
}

}  // namespace

TEST(CommandLine, ImportsTheExampleDecks) {
    for (const char* name : {"forced_draught_water_cooler_si.wyi", "forced_draught_water_cooler_british.wyi"}) {
        const std::string deck = std::string(WYMO_EXAMPLES) + "/" + name;
        Result r = run({"import", deck.c_str()});
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_NE(r.out.find("-- import completed"), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("1 property data set(s)"), std::string::npos) << r.out;
    }
}

TEST(CommandLine, DeckWithoutExecEndsWithMessageOneAndFails) {
    TempFolder folder;
    folder.write("broken.wyi", "START WYMO6 B SIMU\n001 OPTS S\n010 1 0 1 60 1\n");
    const std::string deck = folder.file("broken.wyi");
    Result r = run({"import", deck.c_str()});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("message     1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("-- import ended with a fatal error"), std::string::npos) << r.out;
}

TEST(CommandLine, BadCommandLinesAreUsageErrors) {
    struct Row { std::vector<const char*> args; int status; const char* why; };
    const Row rows[] = {
        {{}, 2, "no command"},
        {{"--frobnicate"}, 2, "unknown option"},
        {{"import"}, 2, "import without a deck"},
        {{"import", "/nonexistent/deck.wyi"}, 2, "deck that does not exist"},
        {{"--help"}, 0, "help"},
        {{"--version"}, 0, "version"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        EXPECT_EQ(run(row.args).status, row.status);
    }
}

}  // namespace wymo
