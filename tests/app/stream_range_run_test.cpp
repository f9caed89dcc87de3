// Whole runs of the water cooler's SI example whose water leaves its property data (40 to 100 C)
// far behind: what `wymo run` says.
#include <gtest/gtest.h>

#include <regex>

#include <string>

#include "app/run_helpers.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;

std::string hot_cooler(std::initializer_list<std::pair<const char*, const char*>> more = {}) {
    std::string deck = example_text("forced_draught_water_cooler_si.wyi");
    EXPECT_TRUE(edit_line(deck, "204 70 50 5 0.5", "204 150 50 5 0.5"));
    for (const auto& [from, to] : more) EXPECT_TRUE(edit_line(deck, from, to)) << from;
    return deck;
}

// A 150 C inlet, 50 K above the table: the run rates as before (a duty of about 2345 kW), but
// it no longer ends as a plain success: 4034 names the stream by its line 202, the table's range
// (40 to 100 deg C, as line 303 gives it) and the state reached, in the deck's deg C, once.
TEST(StreamRangeRun, InletFarAboveTheTableWarns) {
    TempFolder folder;
    folder.write("hot.wyi", hot_cooler());
    const Result r = run({"run", folder.file("hot.wyi")});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "warning 4034 a stream state lies far outside its property table: the values are "
                           "extrapolated: stream 1 (tube side line 202 field 1), state reached 150 deg C, its data's lowest "
                           "temperature (line 303 field 4) 40 deg C, highest (line 303 field 5) 100 deg C"))
        << r.out;
    EXPECT_TRUE(std::regex_search(r.out, std::regex("-- listed: [1-9][0-9]* engine warnings?,"))) << r.out;
    const std::string messages = folder.read("hot.wyi.wyE");
    EXPECT_EQ(messages.find("4034"), messages.rfind("4034")) << "once: " << messages;
}

// The same inlet with a table whose last segment is 0.1 K wide (99.9 to 100 C, in the curve and
// the liquid table alike): the linear lookup holds its values from 99.9 + 101 x 0.1 = 110 C on,
// so the properties at 150 C would be those at 110 C. The case stops with 4035 at that limit
// (110 deg C in the deck's units) and writes no results.
TEST(StreamRangeRun, InletBeyondTheTableLimitStops) {
    TempFolder folder;
    folder.write("cap.wyi", hot_cooler({{"311 40 50 60 70 80 90 100", "311 40 50 60 70 80 99.9 100"},
                                        {"321 40 50 60 70 80 90 100", "321 40 50 60 70 80 99.9 100"},
                                        {"322 167.5 209.3 251.1 293.0 334.9 376.9 419.1",
                                         "322 167.5 209.3 251.1 293.0 334.9 418.7 419.1"}}));
    const Result r = run({"run", folder.file("cap.wyi")});
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(has(r.out, "error 4035")) << r.out;
    EXPECT_TRUE(has(r.out, "state reached 150 deg C")) << r.out;
    EXPECT_TRUE(has(r.out, "limit of the extrapolation 110 deg C")) << r.out;
    EXPECT_TRUE(has(r.out, "fatal error")) << r.out;
    EXPECT_FALSE(has(r.out, "RUN SUCCESSFUL")) << r.out;
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
