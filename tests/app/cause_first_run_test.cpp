// Whole runs of the water cooler's SI example with a mistake whose effects show before its cause
// could: a required deck line left out, and metres typed where the block is in millimetres. The
// listing, the message file, the kept line-printer report and the brief output name the cause
// first, and the messages that follow from it point back at it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/run_helpers.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;

std::string file_text(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a text that begin with "error " or "warning " (after a report's leading blank),
// in order.
std::vector<std::string> message_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (line.starts_with(" ")) line.erase(0, 1);
        if (line.starts_with("error ") || line.starts_with("warning ")) lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

// The place in `lines` of the first line holding `part`; lines.size() when none does.
std::size_t first_holding(const std::vector<std::string>& lines, const std::string& part) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (has(lines[i], part)) return i;
    return lines.size();
}

// Line 109 (tubes, effective and whole tube length) left out: the three missing items come first,
// and the passes, rows, rows per pass and circuits, whose limits follow from the tube count, say
// so instead of blaming lines 105-107 with "allowed 1 .. 1" or crossed limits.
TEST(CauseFirstRun, AMissingLineIsNamedBeforeWhatItCauses) {
    TempFolder folder;
    std::string deck = example_text("forced_draught_water_cooler_si.wyi");
    ASSERT_TRUE(edit_line(deck, "109 160 6096 6221.8 63.5 30 54.991", "*"));
    folder.write("c.wyi", deck);
    const Result r = run({"run", folder.file("c.wyi"), "-o", folder.file("c.results")});
    ASSERT_EQ(r.status, 1) << r.out << r.err;

    const std::string because = " because line 109 field 1 (number of tubes / bundle) is missing";
    const std::vector<std::string> expected = {
        "error 8003 required item missing: Number of tubes / bundle (line 109 field 1)",
        "error 8003 required item missing: Effective tube length (line 109 field 2)",
        "error 8003 required item missing: Tube length (line 109 field 3)",
        "error 8002 value outside the absolute range: Tube passes per bundle (line 105 field 1) 2, allowed 1 .. 1" +
            because,
        "error 8002 value outside the absolute range: Tube rows deep (line 105 field 2) 4, allowed 1 .. 1" + because,
        "error 8002 value outside the absolute range: Number of circuits (line 107 field 1) 1, no value is allowed" +
            because,
        "error 8002 value outside the absolute range: Tube rows per pass (line 106 field 1) 2, no value is allowed" +
            because};
    const std::vector<std::string> listed = message_lines(r.out);
    const std::size_t first_error = first_holding(listed, "error ");
    ASSERT_LE(first_error + expected.size(), listed.size()) << r.out;
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(listed[first_error + i], expected[i]);
    EXPECT_FALSE(has(r.out, "lies above the upper limit")) << r.out;

    // The message file lists them as the terminal does.
    const std::vector<std::string> kept = message_lines(file_text(folder.file("c.wyE")));
    const std::size_t kept_first = first_holding(kept, "error ");
    ASSERT_LE(kept_first + expected.size(), kept.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(kept[kept_first + i], expected[i]);
}

// The effective tube length typed in metres (6.096) in a block in millimetres: the check's warning
// that it lies outside its normal range comes before the calculation's fatal error, which points
// back at it, on the terminal and in every report.
TEST(CauseFirstRun, AnInputOutsideItsNormalRangeComesBeforeTheErrorItCauses) {
    TempFolder folder;
    std::string deck = example_text("forced_draught_water_cooler_si.wyi");
    ASSERT_TRUE(edit_line(deck, "109 160 6096 6221.8 63.5 30 54.991", "109 160 6.096 6.2218 63.5 30 54.991"));
    folder.write("c.wyi", deck);
    const Result r = run({"run", folder.file("c.wyi"), "-o", folder.file("c.results")});
    ASSERT_EQ(r.status, 1) << r.out << r.err;

    const std::string cause =
        "warning 8001 value outside the normal range: Effective tube length (line 109 field 2) 6.096 mm, normal 100 .. "
        "16000 mm";
    const std::string pointer = "; see line 109 field 2, outside its normal range";
    for (const auto& [name, text] : {std::pair<std::string, std::string>{"terminal", r.out},
                                     {"message file", file_text(folder.file("c.wyE"))},
                                     {"line-printer report", file_text(folder.file("c.wyL"))}}) {
        SCOPED_TRACE(name);
        const std::vector<std::string> lines = message_lines(text);
        const std::size_t warned = first_holding(lines, cause);
        const std::size_t failed = first_holding(lines, "error 3523 ");
        ASSERT_LT(warned, lines.size()) << text;
        ASSERT_LT(failed, lines.size()) << text;
        EXPECT_LT(warned, failed) << text;
        EXPECT_EQ(first_holding(lines, "error "), failed) << "the Mach number error is the first error";
        EXPECT_TRUE(lines[failed].starts_with("error 3523 Mach number above 0.9 between the tubes: "));
        EXPECT_TRUE(lines[failed].ends_with(pointer)) << lines[failed];
    }
    // The brief output lists only the errors that ended the run: the pointer goes with it.
    const std::string brief = file_text(folder.file("c.wyV"));
    EXPECT_TRUE(has(brief, pointer)) << brief;
    // -q lists only the errors; the error still points at the input.
    const Result quiet = run({"run", folder.file("c.wyi"), "-q", "-o", folder.file("q.results")});
    EXPECT_FALSE(has(quiet.out, "warning 8001")) << quiet.out;
    EXPECT_TRUE(has(quiet.out, pointer)) << quiet.out;
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
