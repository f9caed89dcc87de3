// What a user gives `wymo` by mistake is named where it stands, and what the calculation says is
// said in the user's own terms: a case file's unusable value or line end, a results file given as
// input, a number a cost list cannot mean; a calculation message's deck line and its values in
// the units of the deck block they were typed in. A row that runs reads as the sound input does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run_helpers.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;


// The imported example case with one line replaced; the line's number in the file.
struct EditedCase {
    std::string text;
    int64_t line = 0;
};
EditedCase case_with(const std::string& base, const std::string& from, const std::string& to) {
    EditedCase e;
    const std::size_t at = base.find("\n" + from + "\n");
    EXPECT_NE(at, std::string::npos) << from;
    if (at == std::string::npos) return e;
    e.line = 2 + std::count(base.begin(), base.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    e.text = base;
    e.text.replace(at + 1, from.size(), to);
    return e;
}

TEST(CaseAndDeckTerms, ACaseFileIsReadAsWrittenOrRefusedByItsLine) {
    TempFolder folder;
    copy_example(folder, COOLER, "c.wyi");
    ASSERT_EQ(run({"import", folder.file("c.wyi"), "-o", folder.file("c.case"), "-q"}).status, 0);
    const std::string base = folder.read("c.case");
    const std::size_t flow_at = base.find("\nFlRaTS ");
    ASSERT_NE(flow_at, std::string::npos);
    const std::string flow = base.substr(flow_at + 1, base.find('\n', flow_at + 1) - flow_at - 1);

    struct Row {
        const char* why;
        std::string replacement;  // the tube-side flow's line
        int status;
        std::string said;
    };
    const std::vector<Row> rows = {
        {"an infinity is refused before any use (it reached a cast to int in the listing)", "FlRaTS 2 -inf", 2,
         ": FlRaTS: -inf is not a finite number"},
        {"a text for a number is named as given, not left to 'required item missing'", "FlRaTS 1 \"abc\"", 2,
         ": FlRaTS: \"abc\" is a text; the name takes a number"},
        {"a source outside the format", "FlRaTS 3 6.94445", 2, ": source '3' is none of 0"},
        {"a value above 1E15 is the engine's 'not given': the required flow's error follows the warning naming it",
         "FlRaTS 1 1e16", 1, ": FlRaTS: 1e16 is above 1E15: taken as not given"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const EditedCase e = case_with(base, flow, r.replacement);
        folder.write("e.case", e.text);
        const Result res = run({"run", folder.file("e.case"), "-o", folder.file("e.results")});
        EXPECT_EQ(res.status, r.status) << res.out << res.err;
        EXPECT_TRUE(has(res.out + res.err, "line " + std::to_string(e.line) + r.said)) << res.out << res.err;
    }
    EXPECT_TRUE(has(run({"run", folder.file("e.case"), "-o", folder.file("e.results")}).out,
                    "error 8003 required item missing: Mass flow rate (total) (tube side line 202 field 2)"));

    // Carriage returns alone as line ends: the same case, the same duty.
    std::string cr = base;
    std::replace(cr.begin(), cr.end(), '\n', '\r');
    folder.write("cr.case", cr);
    ASSERT_EQ(run({"run", folder.file("cr.case"), "-q"}).status, 0);
    ASSERT_EQ(run({"run", folder.file("c.case"), "-q"}).status, 0);
    EXPECT_GT(duty_of(folder.file("c.results")), 0.0);
    EXPECT_DOUBLE_EQ(duty_of(folder.file("cr.results")), duty_of(folder.file("c.results")));

    // A results file given for the input, as it is named and renamed as a case.
    const Result as_results = run({"run", folder.file("c.results")});
    EXPECT_EQ(as_results.status, 2);
    EXPECT_TRUE(has(as_results.err, "c.results' is a results file of a run, not a deck or a case")) << as_results.err;
    std::filesystem::copy_file(folder.file("c.results"), folder.file("r.case"));
    const Result renamed = run({"run", folder.file("r.case")});
    EXPECT_EQ(renamed.status, 2);
    EXPECT_TRUE(has(renamed.err, "is not a name the engine reads but a result it writes: this is a results file"))
        << renamed.err;
    EXPECT_EQ(std::count(renamed.err.begin(), renamed.err.end(), '\n'), 1) << "named once: " << renamed.err;

    // A cost list takes decimal numbers only: 0x10 is not read as 16.
    folder.write("costs.txt", "N_STDLAB 34 0x10\n");
    const Result hex = run({"cost-databanks", folder.file("costs.txt"), "-o", folder.file("banks")});
    EXPECT_EQ(hex.status, 2);
    EXPECT_TRUE(has(hex.err, "line 1: N_STDLAB word 34 (labour rate, currency per hour): '0x10' is not a number")) << hex.err;
}

// The calculation's messages name their deck lines and give their values in the units the deck
// block was typed in, and the check's 8004 says which values are allowed; each deck rates or
// stops exactly as before (a message changes no reading).
TEST(CaseAndDeckTerms, MessagesSpeakInTheDecksUnitsAndLines) {
    struct Row {
        const char* why;
        const char* example;
        std::vector<Edit> edits;
        const char* command;
        int status;
        std::vector<const char*> said;
    };
    const std::vector<Row> rows = {
        {"an effective length off the balance, in a millimetre deck", COOLER,
         {{"109 160 6096 6221.8 63.5 30 54.991", "109 160 6000 6221.8 63.5 30 54.991"}}, "run", 0,
         {"warning 619 ", ": effective tube length (line 109 field 2) given 6000 mm, tube length less the tube sheets "
                          "and supports 6096 mm"}},
        {"a stream's pressure level far from the exchanger's, in a psia deck", BRITISH,
         {{"204 158 122 72.5188 7.25188", "204 158 122 145 7.25188"}}, "run", 0,
         {"warning 8824 ", ": stream 1, its data's nearest pressure level (line 303 field 1) 72.5188 psia, exchanger "
                           "pressure (line 204 field 3 of its side) 145 psia"}},
        {"a tube-side drop above the allowed one, labelled and in bar", COOLER,
         {{"251 30 0", "251 30 0\n270 * 0.001"}}, "run", 0,
         {"note 5013 ", ": tube-side pressure drop calculated 0.013457 bar, allowed (x-side line 270 field 2) 0.001 "
                        "bar"}},
        {"an inlet quality the data cannot place: the given 60 C inlet, not the data's lowest point", CONDENSER,
         {{"204 110 90 1.01325 0.05", "204 60 40 16 0.05"}, {"323 0 0 0 1 1", "323 0 0 0 0 0"}}, "run", 1,
         {"error 3033 ", ": tube-side inlet temperature (tube side line 204 field 1) 60 deg C, pressure (line 204 "
                         "field 3) 16 bar, quality (line 202 field 3) 1"}},
        {"a flow distribution the mode does not allow names the allowed ones", COOLER,
         {{"START WYMO6 B SIMU", "START WYMO6 B CHEC"}}, "check", 1,
         {"error 8004 value not an allowed integer: Tube side flow distribn. (line 20 field 3) 1, allowed 2 or 3"}},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const std::string name = write_edited(folder, ++n, r.example, r.edits);
        const Result res = std::string(r.command) == "run" ? run({"run", folder.file(name)})
                                                           : run({"check", folder.file(name), "-o", folder.file(name + ".case")});
        EXPECT_EQ(res.status, r.status) << res.out << res.err;
        for (const char* s : r.said) EXPECT_TRUE(has(res.out, s)) << s << "\n" << res.out;
        if (r.status == 0) EXPECT_GT(duty_of(folder.file(name + ".results")), 0.0);
    }
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
