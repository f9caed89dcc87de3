// Screen pages merged with their values and appended to the report-page file byte for byte,
// with the index lines of their pictures; the break lines, the text export and the copies; the
// core's library calls.
#include <sys/stat.h>

#include <string>
#include <vector>

#include <filesystem>

#include "core/run/session_wrappers.h"
#include "file_size_limit.h"
#include "screens_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// Builds one row of a page text: 79 characters, padded or cut, then the control character in
// column 80.
std::string row(const std::string& text, char control = ' ') {
    std::string r = text;
    r.resize(79, ' ');
    return r + control;
}

// A written page row: 79 characters and a blank, a tab, the control character, the marks.
std::string written(const std::string& text, char control = ' ', const std::string& marks = "") {
    // Column 80 is blank here because the control character moves behind the tab when the row is
    // written.
    std::string r = text;
    r.resize(80, ' ');
    return r + "\t" + control + marks + "\r\n";
}

// Tests put a page in place with page_record(), print it with print(), and compare the bytes that
// report() reads back from the job's report file.
class ReportPageTest : public ScreensTest {
protected:
    // A language text record of one page under the key, as record 1 of KEY.<prefix>; an 'X'
    // row after the rows ends the page there.
    void page_record(const std::string& key, const std::vector<std::string>& rows, const std::string& header = "",
                     const std::string& prefix = "ENG") {
        // A record opens with two lines of its own: the header, where picture references stand,
        // and 13 flags, here blank. The rows come after them.
        std::string record = header + "\n" + std::string(13, ' ') + "\n";
        for (const std::string& r : rows) record += r + "\n";
        record += row("", 'X') + "\n";
        put_file(prog + "DAT/LAN/" + key + "." + prefix, record);
        // An index with the single offset 0 makes the whole file record 1, because the last record
        // runs to the end of the file.
        put_file(prog + "DAT/LAN/" + key + "INDX." + prefix, std::string(4, '\0'));
    }
    void print(const std::string& id, const std::string& values = "\x19", const std::string& pictures = "") {
        // The id and the answer are passed as variables of this helper because the command takes
        // them as strings it can change.
        std::string screen_id = id, answer = "      ";
        lib.screen_print_command("D   ", screen_id, values, pictures, answer);
    }
    std::string report() { return file_bytes(out + "RUN1.QZO"); }
};

TEST_F(ReportPageTest, RowsAreWrittenByTheirControlCharacters) {
    // A 'U' row is dropped when it is blank and kept when it has text, an 'x' row is dropped
    // either way, and an 'X' row ends the page without being written itself.
    page_record("PAGE", {row("Title"), row("Zero row", '0'), row("", 'U'), row("Kept U", 'U'), row("", 'x'),
                         row("Left out", 'x'), row("Value {", '2'), row("Ends the page", 'X'), row("never")});
    // The id is in small letters and still finds the record stored under PAGE.
    print("page0001", std::string("42\x03\x19"));
    // The '0' row gets a blank line written before it. In the last line the value 42 takes the
    // place of '{', and the marks after the control character keep that '{' in its column, after
    // six blanks.
    EXPECT_EQ(report(), written("Title") + std::string(80, ' ') + "\t \r\n" + written("Zero row", '0') +
                            written("Kept U", 'U') + written("Value 42", '2', "      {"));
    // The value text is kept up to the \x19 that closes it, with the \x03 behind the value still
    // there.
    EXPECT_EQ(lib.field_value_text(), "42\x03");
}

TEST_F(ReportPageTest, PictureIndexLinesNameTheJobsDrawingFile) {
    put_file(out + "PLOT.QZD", "M       0       0\nD0001000000010000\n");
    ASSERT_EQ(lib.convert_drawing_file("PLOT.QZD"), 0);
    const std::string plot = file_bytes(out + "PLOT.ZFD");
    // A reference can come from the page's own header or from the call's picture list; index and
    // drawings are the bytes expected in the report and in the job's drawing file.
    struct Case {
        std::vector<std::string> rows;
        std::string header, pictures, index, drawings;
        const char* why;
    };
    // A drawing that is not found still adds 104 zero bytes, so that its index line has an entry
    // to match in the drawing file.
    const std::string empty_drawing(104, '\0');
    const Case cases[] = {
        {{row("a")}, "<PLOT.ZFD 1 3 40 20>", "", "$$$RUN1.ZFD  1  3 40 20\r\n", plot, "appended, named by the job's file"},
        {{row("", 'U'), row("b")}, "<PLOT.ZFD 1 3 40 20>", "", "$$$RUN1.ZFD  1  2 40 19\r\n", plot,
         "a blank 'U' row moves the picture up"},
        {{row("", '0'), row("b")}, "<PLOT.ZFD 1 3 40 20>", "", "$$$RUN1.ZFD  1  4 40 21\r\n", plot,
         "a '0' row moves it down"},
        {{row("a")}, "", "<MISSING.ZFD 1 1 2 2>", "$$$RUN1.ZFD  1  1  2  2\r\n", empty_drawing,
         "a missing drawing leaves an empty one"},
        {{row("a")}, "", "<A.B.ZFD 1 1 2 2>", "$$$RUN1.ZFD  1  1  2  2\r\n", empty_drawing,
         "the extension after the last '.'"},
        {{row("a")}, "", "<../PLOT.ZFD 1 1 2 2>", "", "", "a name that leaves the job's folder"},
        {{row("a")}, "", "<FIG.WMF 1 1 2 2>", "$$$FIG.WMF  1  1  2  2\r\n", "", "another picture"},
        {{row("a")}, "", "{A 1 1 1}", "", "", "a list of 10 characters or fewer"},
    };
    // Inside this loop c is the case and hides the fixture's c.
    for (const Case& c : cases) {
        // Printing appends to both files, so each case has to start without them.
        std::filesystem::remove(out + "RUN1.QZO");
        std::filesystem::remove(out + "RUN1.ZFD");
        page_record("PICT", c.rows, c.header);
        print("PICT0001", "\x19", c.pictures);
        const std::string bytes = report();
        EXPECT_EQ(bytes.substr(0, c.index.size()), c.index) << c.why;
        // The first byte after the index line shows what happened to the rows: 'b' when the blank
        // 'U' row was dropped, a blank when the '0' row put an empty line first, otherwise the 'a'
        // of the row itself.
        EXPECT_EQ(bytes.substr(c.index.size(), 1), c.rows[0][79] == 'U' ? "b" : c.rows[0][79] == '0' ? " " : "a") << c.why;
        // A drawing file that was not made counts as empty, which is what the cases without a job
        // drawing expect.
        EXPECT_EQ(ScreenLibrary::file_exists(out + "RUN1.ZFD") ? file_bytes(out + "RUN1.ZFD") : "", c.drawings) << c.why;
    }
    struct stat st {};
    ASSERT_EQ(::stat((out + "RUN1.QZO").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

// Both header lines are longer than their areas. The flags are cut to 13, so 10 of the 100 N's
// remain after YYN, and what is cut off must not run into the labels or the body.
TEST_F(ReportPageTest, LongHeaderLinesStayInTheHeaderArea) {
    const std::string record = std::string(120, 'h') + "\n" + "YYN" + std::string(100, 'N') + "\n" + row("body") + "\n";
    std::string body, flags, labels;
    lib.format_field_text("D  ", record, body, flags, labels);
    EXPECT_EQ(flags, "YYN" + std::string(10, 'N'));
    EXPECT_EQ(labels.substr(0, 8), std::string(8, 'h'));
    // The body is a full page of 24 rows of 80 characters, although the record has a single row.
    EXPECT_EQ(body.size(), 1920u);
    lib.format_field_text("DN ", record, body, flags, labels);
    // An N after the D sets all 13 flags to N, whatever the record says.
    EXPECT_EQ(flags, std::string(13, 'N'));
}

TEST_F(ReportPageTest, AnEmptyBaseWritesOutputQzo) {
    lib.start_library(prog, out + "RUN1.QZO", "1 ", "OPT", "");
    page_record("PAGE", {row("x")});
    print("PAGE0001");
    // The name does not fall back on the RUN1 of the report path.
    EXPECT_EQ(file_bytes(out + "OUTPUT.QZO"), written("x"));
}

TEST_F(ReportPageTest, EnglishStandsInForAMissingLanguage) {
    // The S command below switches to French only if this check file exists; there is no French
    // page to go with it.
    put_file(prog + "DAT/PDA/G_FRENCH.PDA");
    page_record("PAGE", {row("english")});
    std::string id = "FRE00000", answer = "      ";
    lib.screen_print_command("S   ", id, "", "", answer);
    EXPECT_EQ(answer, "S     ");
    // Reading the English page later does not change this: the language in force stays French.
    EXPECT_EQ(lib.current_language_prefix(), "FRE");
    print("PAGE0001");
    EXPECT_EQ(report(), written("english"));
    print("NONE0001");  // neither French nor English
    // A page that is found in no language leaves the report as it was, without even an empty page.
    EXPECT_EQ(report(), written("english"));
}

TEST_F(ReportPageTest, BreakLinesAndTheTextExport) {
    page_record("PAGE", {row("Row one"), row("Row two", 'u')}, "<PLOT.ZFD 1 1 2 2>");
    print("PAGE0001");
    EXPECT_EQ(lib.report_page_break(), 0);
    EXPECT_EQ(lib.report_component_break(), 0);
    // The second argument is the length of the name to write, so only Fans is taken.
    EXPECT_EQ(lib.report_section_start("Fans and more", 4), 0);
    EXPECT_EQ(lib.report_section_end(), 0);
    const std::string tail = std::string(30, '-') + " Page Break " + std::string(30, '-') + "\r\n" +
                             std::string(25, '-') + " Component Break " + std::string(26, '-') + "\r\n" +
                             "[Section Start] Fans\r\n[Section End]\r\n";
    // The printed page and its index line come first in the file, so only the end is compared.
    EXPECT_EQ(report().substr(report().size() - tail.size()), tail);

    // Adds a break line of another form, which the export has to leave out, while the dashed lines
    // and the section lines pass through.
    put_file(out + "RUN1.QZO", report() + "[Page break]\r\n");
    lib.export_run_report_text();
    // The export drops the picture index line and, in each row, everything from the tab on. The 80
    // characters stay, trailing blanks included: 7 of text and 73 blanks.
    EXPECT_EQ(file_bytes(out + "RUN1.QZX"), std::string("Row one") + std::string(73, ' ') + "\r\nRow two" +
                                                std::string(73, ' ') + "\r\n" + tail);
}

// A break line that is not written is no success: each break call answers -1 and keeps the file
// and the reason, as a page does, and the report stays as it was.
TEST_F(ReportPageTest, ABreakLineNotWrittenIsAFailure) {
    using BreakCall = int32_t (*)(ScreenLibrary&);
    const std::pair<const char*, BreakCall> calls[] = {
        {"page break", [](ScreenLibrary& l) { return l.report_page_break(); }},
        {"component break", [](ScreenLibrary& l) { return l.report_component_break(); }},
        {"section start", [](ScreenLibrary& l) { return l.report_section_start("Fans", 4); }},
        {"section end", [](ScreenLibrary& l) { return l.report_section_end(); }},
    };
    for (const auto& [what, call] : calls) {
        SCOPED_TRACE(what);
        put_file(out + "RUN1.QZO", "EARLIER\r\n");
        {
            // The report already has 9 bytes, so 3 more fit and no break line can be written
            // whole. The limit ends with this block, before the files are used again.
            const FileSizeLimit full_disk(12);
            EXPECT_EQ(call(lib), -1);
        }
        // An ASSERT, because the next line reads the optional's value.
        ASSERT_TRUE(lib.write_problem().has_value());
        EXPECT_NE(lib.write_problem()->find("RUN1.QZO"), std::string::npos) << *lib.write_problem();
        EXPECT_EQ(report(), "EARLIER\r\n");

        std::filesystem::remove(out + "RUN1.QZO");
        // A folder under the report's name makes the opening fail, where the limit above made the
        // writing fail.
        std::filesystem::create_directory(out + "RUN1.QZO");  // a report that cannot be opened
        EXPECT_EQ(call(lib), -1);
        ASSERT_TRUE(lib.write_problem().has_value());
        EXPECT_NE(lib.write_problem()->find("RUN1.QZO"), std::string::npos) << *lib.write_problem();
        std::filesystem::remove(out + "RUN1.QZO");

        EXPECT_EQ(call(lib), 0);
        // A call that succeeds clears the reason kept from the one before.
        EXPECT_FALSE(lib.write_problem().has_value());
    }
}

// A page or an export that cannot be written whole is not written at all: the report and an
// earlier export stay as they were, a link is never written through, and the reason is kept.
TEST_F(ReportPageTest, APageOrExportNotWrittenWholeLeavesTheFilesAsTheyWere) {
    page_record("PAGE", {row("Row one " + std::string(60, 'x')), row("Row two " + std::string(60, 'y'))});
    put_file(out + "RUN1.QZO", "EARLIER\r\n");
    put_file(out + "RUN1.QZX", "EARLIER EXPORT\r\n");
    {
        // One written row alone has more than 80 bytes, so 64 is too few for even the first.
        const FileSizeLimit full_disk(64);
        EXPECT_EQ(lib.write_report_page(std::string(PAGE_CELLS, 'p'), std::string(PAGE_CELLS, ' ')), -1);
        ASSERT_TRUE(lib.write_problem().has_value());
        EXPECT_NE(lib.write_problem()->find("RUN1.QZO"), std::string::npos) << *lib.write_problem();
        // The caller's text is filled only once the export is written, so a failed one must leave
        // it alone.
        std::string shown = "untouched";
        put_file(out + "BIG.QZO", std::string(100, 'b') + "\r\n");
        EXPECT_EQ(lib.export_report_text(out + "BIG.QZO", out + "RUN1.QZX", &shown),
                  std::optional<std::string>("File too large"));
        EXPECT_EQ(shown, "untouched");
    }
    // These checks come after the limit is lifted and compare whole files, so a partly written
    // line would show.
    EXPECT_EQ(report(), "EARLIER\r\n");
    EXPECT_EQ(file_bytes(out + "RUN1.QZX"), "EARLIER EXPORT\r\n");

    put_file(out + "VICTIM", "victim");
    std::filesystem::remove(out + "RUN1.QZO");
    std::filesystem::create_symlink(out + "VICTIM", out + "RUN1.QZO");
    print("PAGE0001");
    ASSERT_TRUE(lib.write_problem().has_value());
    EXPECT_NE(lib.write_problem()->find("symbolic link"), std::string::npos) << *lib.write_problem();
    EXPECT_EQ(file_bytes(out + "VICTIM"), "victim");
    // The export meets the same refusal when its target is the link, and it returns the reason
    // rather than a code.
    EXPECT_TRUE(lib.export_report_text(out + "VICTIM", out + "RUN1.QZO").has_value());
    EXPECT_EQ(file_bytes(out + "VICTIM"), "victim");

    // Written whole, the export is what the caller is handed.
    std::filesystem::remove(out + "RUN1.QZO");
    print("PAGE0001");
    EXPECT_FALSE(lib.write_problem().has_value());
    std::string shown;
    // An empty optional means success here; a value is the reason for a failure.
    EXPECT_EQ(lib.export_report_text(out + "RUN1.QZO", out + "RUN1.QZX", &shown), std::nullopt);
    EXPECT_EQ(shown, file_bytes(out + "RUN1.QZX"));
    EXPECT_NE(shown.find("Row two yyy"), std::string::npos) << shown;
}

TEST_F(ReportPageTest, CopiesCarryTheirDrawings) {
    put_file(out + "OLD.QZO", "old page\r\n");
    put_file(out + "OLD.ZFD", "old drawings");
    put_file(out + "NEW.QZO", "new page\r\n");
    put_file(out + "NEW.ZFD", "new drawings ");
    // The target comes before the source here, and both are given without an extension. OLD is
    // added behind NEW, and its drawings likewise, so pages and drawings stay in the same order.
    lib.copy_report(0, out + "NEW", out + "OLD", 1);
    EXPECT_EQ(file_bytes(out + "NEW.QZO"), "new page\r\nold page\r\n");
    EXPECT_EQ(file_bytes(out + "NEW.ZFD"), "new drawings old drawings");

    // A drawing file without its report may be another job's: kept as it was.
    put_file(out + "THEIRS.ZFD", "theirs");
    // Unlike copy_report, this takes the source first and the target second, both with their
    // extension.
    lib.copy_report_drawings(out + "OLD.QZO", out + "THEIRS.QZO");
    EXPECT_EQ(file_bytes(out + "THEIRS.QZO"), "old page\r\n");
    EXPECT_EQ(file_bytes(out + "THEIRS.ZFD"), "theirs");
    EXPECT_FALSE(monitor.empty());
    lib.copy_report_drawings(out + "OLD.QZO", out + "old.qzo");  // the same file
    // Copying a report onto itself must neither empty it nor double it. The two names differ only
    // in case.
    EXPECT_EQ(file_bytes(out + "OLD.QZO"), "old page\r\n");

    // The target comes first again, and the export adds .QZX to it and .QZO to the source.
    lib.export_named_report_text(out + "NAMED", out + "OLD");
    EXPECT_EQ(file_bytes(out + "NAMED.QZX"), "old page\r\n");
}

TEST_F(ReportPageTest, TheCoreReachesScreenPrintThroughItsHooks) {
    page_record("PAGE", {row("through the core")});
    char answer[5];
    // Only the leading D of the command and the eight characters of the page id count; the text
    // behind them is ignored.
    LIBRARY_COMMAND(c, "DXYZ and more", "PAGE0001 trailing", "\x19", "", answer, 5);
    EXPECT_EQ(report(), written("through the core"));
    // The answer is five characters without an ending zero, so it has to be read by its length.
    EXPECT_EQ(std::string(answer, 5), "     ");
    // Starting from 7 shows that the hook really writes the 0.
    int64_t flag = 7;
    IS_RTF_ENABLED(c, flag);
    EXPECT_EQ(flag, 0);
    EMPTY_SESSION_HOOK(c);
    // The core must not keep a hook to the library once it is destroyed, or the next command would
    // call into a freed object.
    owner_lib.reset();
    LIBRARY_COMMAND(c, "S", "FRE", "", "", answer, 5);  // without the library: blank
    EXPECT_EQ(std::string(answer, 5), "     ");
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
