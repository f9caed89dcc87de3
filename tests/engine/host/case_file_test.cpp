#include "wymo/case_file.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/missing.h"
#include "temp_folder.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

TEST(CaseFile, ReadsScalarsArraysTextsAndShapes) {
    ScalarMap s;
    ArrayMap a;
    const CaseFileStatus st = read_case_text(
        "# a case\r\n"
        "\n"
        "TempInTS 1 350.15\r\n"
        "  FlRaTS 2/4 12.5\n"
        "HdType 0 -\n"
        "TubeMtlName 2 \"CS \\\"A\\\" \\\\ 12\"\n"
        "arTubeOD[] 1 0.0254 0.03@2/6 - \"\"@0\n"
        "Temperature[2,3,4] 1/0\n"
        "arEmpty[] 0",
        s, a, CaseNames::any);
    ASSERT_TRUE(st.ok) << st.message;
    EXPECT_EQ(s["TempInTS"]->value().text, "350.15");
    EXPECT_EQ(s["TempInTS"]->get_source(), 1);
    EXPECT_EQ(s["FlRaTS"]->get_status(), 4);
    EXPECT_TRUE(s["HdType"]->isEmpty());
    EXPECT_EQ(s["TubeMtlName"]->value().text, "CS \"A\" \\ 12");
    const ArrayLink& od = *a["arTubeOD"];
    ASSERT_EQ(od.size(), 4);
    EXPECT_EQ(od.element(1).source, 1);
    EXPECT_EQ(od.element(2).source, 2);
    EXPECT_EQ(od.element(2).status, 6);
    EXPECT_EQ(od.element(3).text, "");
    EXPECT_EQ(od.element(3).source, 1);
    EXPECT_EQ(od.element(4).source, 0);
    EXPECT_EQ(od.nonEmptySize(), 2);
    EXPECT_EQ(a["Temperature"]->get_streams(), 2);
    EXPECT_EQ(a["Temperature"]->get_setsPerStream(), 3);
    EXPECT_EQ(a["Temperature"]->get_sizePerSet(), 4);
    EXPECT_EQ(a["arEmpty"]->size(), 0);
}

TEST(CaseFile, MalformedLinesAreRefusedWithTheirNumberAndLeaveTheMapsAlone) {
    struct Row { const char* line; const char* says; };
    const Row rows[] = {
        {"TubeOD", "has no source"},
        {"TubeOD 1", "exactly one value"},
        {"TubeOD 1 2 3", "exactly one value"},
        {"TubeOD x 2", "source 'x'"},
        {"TubeOD 70000 2", "source '70000'"},
        {"TubeOD 1/z 2", "status 'z'"},
        {"TubeOD 1 abc", "'abc' is not a number"},
        {"TubeOD 1 1.5.2", "'1.5.2' is not a number"},
        {"TubeOD 1 \"open", "no closing quote"},
        {"TubeOD 1 \"a\\q\"", "unknown escape"},
        {"TubeOD 1 \"a\"b", "follows a closing quote"},
        {"TubeOD 1 0.1@2", "takes its source from the second field"},
        {"Tube-OD 1 2", "not a variable name"},
        {"\"TubeOD\" 1 2", "not a text"},
        {"arX[ 1 2", "an array name ends with"},
        {"arX[2,0,3] 1 2", "the shape is"},
        {"arX[2,3] 1 2", "the shape is"},
        {"arX[] 1 2@q", "source 'q'"},
        {"TubeOD 1 2\nTubeOD 1 3", "given twice"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        ScalarMap s;
        ArrayMap a;
        s.create("Kept").set_szValuePureSI(1.0);
        const std::string text = std::string("Good 1 1\n") + r.line + "\n";
        const CaseFileStatus st = read_case_text(text, s, a, CaseNames::any);
        EXPECT_FALSE(st.ok);
        const int64_t want_line = std::string(r.line).find('\n') == std::string::npos ? 2 : 3;
        EXPECT_EQ(st.line, want_line);
        EXPECT_NE(st.message.find("line " + std::to_string(want_line) + ": "), std::string::npos) << st.message;
        EXPECT_NE(st.message.find(r.says), std::string::npos) << st.message;
        EXPECT_EQ(s["Good"], nullptr) << "nothing of a refused file reaches the maps";
        EXPECT_NE(s["Kept"], nullptr);
    }
}

TEST(CaseFile, WrittenTextReadsBackTheSameVariables) {
    ScalarMap s;
    ArrayMap a;
    s.create("A").set_szValuePureSI(0.1 + 0.2);  // needs all 17 digits to come back
    s.create("B").set_szValuePureSI(std::string_view("- tricky \"text\" @2 # \\"));
    s["B"]->set_source(2);
    s["B"]->set_status(9);
    s.create("C").set_szValuePureSI(std::nan(""));
    s.create("D");  // empty
    ArrayLink& t = a.create("Temperature");
    t.set_shape(2, 1, 3);
    t.set_szValuesPureSI(1, 300.0);
    t.set_source(1, 1);
    t.set_szValuesPureSI(3, 1.0e-20);
    t.set_source(3, 2);
    t.set_status(3, 4);
    a.create("arTubinsPart").set_szValuesPureSI(2, std::string_view("INSERT 2"));

    const std::string text = write_case_text(s, a);
    ScalarMap s2;
    ArrayMap a2;
    const CaseFileStatus st = read_case_text(text, s2, a2, CaseNames::any);
    ASSERT_TRUE(st.ok) << st.message << "\n" << text;
    EXPECT_EQ(write_case_text(s2, a2), text);
    double v = 0.0;
    s2["A"]->get_szValuePureSI(v);
    EXPECT_EQ(v, 0.1 + 0.2);
    EXPECT_EQ(s2["B"]->value().text, s["B"]->value().text);
    EXPECT_EQ(s2["B"]->get_status(), 9);
    EXPECT_EQ(a2["Temperature"]->get_streams(), 2);
    EXPECT_EQ(a2["Temperature"]->element(3).status, 4);
    a2["Temperature"]->get_szValuesPureSI(3, v);
    EXPECT_EQ(v, MISSING_VALUE);
}

// A value goes out bare when it reads as a number (std::from_chars reads it whole, a leading '+'
// aside), else in quotes; the texts the engine writes are bare without a trial read, the rest as
// the library reads them: beyond a double's range, two- and three-digit exponents, odd forms.
TEST(CaseFile, ANumberGoesOutBareAnyOtherTextInQuotes) {
    const auto reads_as_number = [](std::string_view t) {
        if (!t.empty() && t.front() == '+') t.remove_prefix(1);
        double v = 0.0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
        return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
    };
    for (const char* text :
         {"0", "-0", "2.5", "+2.5", "-317.23021234567891", "1e-20", "1.2345678901234567e-05", "2e+05", "1e+99",
          "1e-99", "1e+100", "1e308", "1e400", "1e-400", "-1e-400", "1.", ".5", "-.5", "1.e5", "1e", "1e+", "-", "+",
          "+-1", "--1", "0x10", "1E5", "nan", "inf", "-infinity", "1.5 ", " 1.5", "1,5", "12 kg", "1e5e5", "1..5",
          "1234567890123456789012345678901234567890", "12345678901234567890123456789012345678901",
          "0.00000000000000000000000000000000000001e-99", "9999999999999999999999999999999999999e99"}) {
        SCOPED_TRACE(text);
        ScalarMap s;
        ArrayMap a;
        s.create("V").set_szValuePureSI(std::string_view(text));
        a.create("A").set_szValuesPureSI(1, std::string_view(text));
        const std::string bare = std::string(text);
        const std::string field = reads_as_number(text) ? bare : "\"" + bare + "\"";
        const std::string out = write_case_text(s, a);
        EXPECT_NE(out.find("V 0 " + field + "\n"), std::string::npos) << out;
        EXPECT_NE(out.find("A[] 0 " + field + "\n"), std::string::npos) << out;
    }
}

// A real goes to the host as the shortest text that reads back to it, std::to_chars's: whole
// numbers too, with or without trailing zeros, about 2^53 and beyond it.
TEST(HostScalars, RealsAsTheShortestTextReadingBack) {
    const auto shortest = [](double v) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, r.ptr);
    };
    std::vector<double> values = {0.0, -0.0, 0.1 + 0.2, 2.5, -1.0e-21, 1.0e-20, 3.0e5, 1.0e15 + 1.0, 1.0e16,
                                  1.0e22, 123456789.0, -987654321.0, 9007199254740991.0, 9007199254740992.0,
                                  9007199254740994.0, 18014398509481982.0, 1.0e300, -4503599627370497.0,
                                  4503599627370496.5};
    for (int64_t n = -2000; n <= 2000; ++n) values.push_back(static_cast<double>(n));
    for (int64_t n = 1; n < (int64_t{1} << 53); n = n * 7 + 3) values.push_back(static_cast<double>(n)), values.push_back(-static_cast<double>(n * 10));
    for (double v : values) {
        SCOPED_TRACE(testing::Message() << v);
        EXPECT_EQ(host_real_to_text(v), shortest(v));
        ScalarLink s;
        s.set_szValuePureSI(v);
        double back = 0.0;
        s.get_szValuePureSI(back);
        EXPECT_EQ(std::signbit(back), std::signbit(v));
        EXPECT_EQ(back, v);
    }
}

TEST(CaseFile, FilesOnDisk) {
    const TempFolder folder;
    const std::filesystem::path& dir = folder.path();
    ScalarMap s;
    ArrayMap a;
    s.create("TubeOD").set_szValuePureSI(0.0254);
    ASSERT_TRUE(write_case_file(dir / "case.txt", s, a).ok);
    ScalarMap s2;
    ArrayMap a2;
    EXPECT_TRUE(read_case_file(dir / "case.txt", s2, a2).ok);
    EXPECT_EQ(s2["TubeOD"]->value().text, "0.0254");

    // A case that cannot be written names the reason and leaves nothing behind; a rewrite
    // replaces the whole file and leaves no working file beside it.
    const CaseFileStatus nowhere = write_case_file(dir / "no_such_folder" / "case.txt", s, a);
    EXPECT_FALSE(nowhere.ok);
    EXPECT_NE(nowhere.message.find("No such file or directory"), std::string::npos) << nowhere.message;
    s.create("TubeID").set_szValuePureSI(0.02);
    ASSERT_TRUE(write_case_file(dir / "case.txt", s, a).ok);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
    ASSERT_TRUE(read_case_file(dir / "case.txt", s2, a2).ok);
    EXPECT_EQ(s2["TubeID"]->value().text, "0.02");

    const CaseFileStatus missing = read_case_file(dir / "none.txt", s2, a2);
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("cannot open"), std::string::npos);
    EXPECT_NE(missing.message.find("No such file or directory"), std::string::npos) << missing.message;

    // A folder reads as nothing through a stream: it is refused, not taken for an empty case.
    std::filesystem::create_directory(dir / "folder.case");
    const CaseFileStatus folder_read = read_case_file(dir / "folder.case", s2, a2);
    EXPECT_FALSE(folder_read.ok);
    EXPECT_NE(folder_read.message.find("is a folder, not a case file"), std::string::npos) << folder_read.message;

    folder.write("bad.txt", "TubeOD 1 0.0254\nTubeID one 0.02\n");
    const CaseFileStatus bad = read_case_file(dir / "bad.txt", s2, a2);
    EXPECT_EQ(bad.line, 2);
    EXPECT_NE(bad.message.find("bad.txt: line 2: source 'one'"), std::string::npos) << bad.message;
}

// A name the engine does not read is refused with its line and the nearest names it knows, so that
// a misspelt item never leaves the run to take another value in silence; nothing reaches the maps.
// Every other line of the file is still checked, and each unknown name gets its own line.
TEST(CaseFile, ANameTheEngineDoesNotReadIsRefusedWithTheNearestKnownNames) {
    struct Row {
        const char* text;
        CaseNames names;
        int64_t line;         // 0: read
        const char* says[2];  // each must stand in the message
        const char* why;
    };
    const Row rows[] = {
        {"TempInTS 1 350\nFoulResTs 2 0.00018\n", CaseNames::engine_inputs, 2,
         {"line 2: 'FoulResTs' is not a name the engine reads; nearest known names: FoulResTS", ""},
         "names differ by case: the nearest is the name with another case"},
        {"TempInTs 1 350\n", CaseNames::engine_inputs, 1, {"'TempInTs'", "nearest known names: TempInTS"},
         "a misspelt required item is named, not left to 'required item missing'"},
        {"TubeOD[] 1 0.0254\n", CaseNames::engine_inputs, 1, {"'TubeOD[]'", "nearest known names: TubeOD,"},
         "a scalar written as an array"},
        {"TempInTS 1 350\nFoo 1 1\nBar[] 1 2\n", CaseNames::engine_inputs, 2, {"line 2: 'Foo'", "line 3: 'Bar[]'"},
         "every unknown name, a line each"},
        {"DutyRatio 2 1000\n", CaseNames::engine_inputs, 1, {"'DutyRatio' is not a name the engine reads", ""},
         "a result name is not read from a case"},
        {"DutyRatio 2 1000\nTempInTS 1 350\n", CaseNames::inputs_and_results, 0, {"", ""},
         "a results file holds the names the engine writes"},
        {"Foo 1 1\n", CaseNames::inputs_and_results, 1, {"name the engine reads or writes", ""},
         "an unknown name in a results file"},
        {"Foo 1 1\n", CaseNames::any, 0, {"", ""}, "the format alone"},
        {"TempInTS 1 350\nDeckTitle 2 \"T\"\nTemperature[2,20,24] 1 300\nComp01LiqMoleFrc[] 1 1\n",
         CaseNames::engine_inputs, 0, {"", ""}, "deck texts and property data are read"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        ScalarMap s;
        ArrayMap a;
        const CaseFileStatus st = read_case_text(r.text, s, a, r.names);
        EXPECT_EQ(st.ok, r.line == 0) << st.message;
        EXPECT_EQ(st.line, r.line);
        for (const char* say : r.says) EXPECT_NE(st.message.find(say), std::string::npos) << st.message;
        if (r.line != 0) EXPECT_TRUE(s.entries().empty() && a.entries().empty());
    }
}

// A case gives the engine only what it can take, and says so by line where it does not: a value
// that is not a finite number or a text for a number never reaches the engine as "not given"
// (nor an infinity as a number), values past their shape, sources and statuses outside the
// format are refused; a number above 1E15 is the engine's own "not given" and is read with a
// warning; a carriage return alone ends a line; a results file is named as one, once.
TEST(CaseFile, ACaseGivesTheEngineOnlyWhatItCanTakeAndSaysWhereNot) {
    struct Row {
        std::string text;
        int64_t line;  // 0: read
        std::string says;
        const char* why;
    };
    const std::vector<Row> rows = {
        {"TempInTS 1 350\nFlRaTS 2 -inf\n", 2, "line 2: FlRaTS: -inf is not a finite number", "an infinity"},
        {"FlRaTS 1 nan\n", 1, "FlRaTS: nan is not a finite number", "not a number"},
        {"FlRaTS 1 \"abc\"\n", 1, "FlRaTS: \"abc\" is a text; the name takes a number", "a text for a number"},
        {"arTubeOD[] 1 0.0254 inf\n", 1, "arTubeOD[] element 2: inf is not a finite number", "an array's element"},
        {"Temperature[1,1,1] 2 1 2 3 4 5 6 7\n", 1, "'Temperature' has 7 values, more than its shape [1,1,1] holds (1)",
         "values past the shape would land in sets the shape does not name"},
        {"FlRaTS 3 1\n", 1, "source '3' is none of 0", "a source the transfer does not know"},
        {"FlRaTS -1 1\n", 1, "source '-1' is none of 0", "a negative source"},
        {"FlRaTS 1/-5 1\n", 1, "status '-5' is none of the check statuses 0, 4, 6, 9", "a status the engine never sends"},
        {"1stFinBundDiam 2 0.0038\nFinCond 2 205\nTempInTS 1 350\n", 1,
         "line 1: '1stFinBundDiam' is not a name the engine reads but a result it writes: this is a results file",
         "a results file renamed .case"},
        {std::string(1000000, 'Q') + " 1 1\n", 1, "'QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ... (1000000 characters)' is not a name",
         "a name of a million letters is shown by its start, and the nearest names are found"},
        {"DeckTitle 2 \"abc\"\narTubinsPart[] 2 \"INSERT A\"\n", 0, "", "texts where the name takes a text"},
        {"TempInTS 1 350\rFlRaTS 1 2.5\r", 0, "", "carriage returns alone end the lines"},
        {"FlRaTS 1 1e16\n", 0, "", "above 1E15: read, with a warning"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        ScalarMap s;
        ArrayMap a;
        const CaseFileStatus st = read_case_text(r.text, s, a);
        EXPECT_EQ(st.ok, r.line == 0) << st.message;
        EXPECT_EQ(st.line, r.line);
        EXPECT_NE(st.message.find(r.says), std::string::npos) << st.message.substr(0, 300);
        EXPECT_LT(st.message.size(), 400u) << "one line, whatever the file holds";
    }

    ScalarMap s;
    ArrayMap a;
    const CaseFileStatus cr = read_case_text("TempInTS 1 350\rFlRaTS 1 2.5\r\nHdType 1 2\r", s, a);
    ASSERT_TRUE(cr.ok) << cr.message;
    EXPECT_EQ(s["FlRaTS"]->value().text, "2.5");
    EXPECT_EQ(s["HdType"]->value().text, "2");
    const CaseFileStatus above = read_case_text("TempInTS 1 350\nFlRaTS 1 1e16\n", s, a);
    ASSERT_EQ(above.warnings.size(), 1u);
    EXPECT_EQ(above.warnings[0], "line 2: FlRaTS: 1e16 is above 1E15: taken as not given");
    double v = 0.0;
    s["FlRaTS"]->get_szValuePureSI(v);
    EXPECT_EQ(IS_GIVEN(v), 0) << "the engine reads it as not given";
}

TEST(HostArrays, CountsAndShape) {
    ArrayLink a;
    EXPECT_EQ(a.nonEmptySize(), 0);
    a.set_szValuesPureSI(5, 1.0);
    a.set_szValuesPureSI(2, 2.0);
    EXPECT_EQ(a.nonEmptySize(), 5);
    a.set_szValuesPureSI(5, std::string_view());
    EXPECT_EQ(a.nonEmptySize(), 2) << "counts up to the last element holding a value";
    a.set_szValuesPureSI(9, std::string_view());
    EXPECT_EQ(a.size(), 5) << "clearing past the end does not grow the array";
    a.set_szValuesPureSI(0, 1.0);
    a.set_szValuesPureSI(ArrayLink::MAX_ELEMENTS + 1, 1.0);
    EXPECT_EQ(a.size(), 5) << "indices outside 1..MAX_ELEMENTS are ignored";
    double v = 0.0;
    a.get_szValuesPureSI(40, v);
    EXPECT_EQ(v, MISSING_VALUE) << "an element beyond the end reads as not given";

    // Two streams of two sets of three: stream 2 is elements 7-12.
    ArrayLink t;
    t.set_shape(2, 2, 3);
    for (int64_t i : {1, 2, 7, 9, 12}) t.set_szValuesPureSI(i, 1.0);
    EXPECT_EQ(t.getValidSize(1), 2);
    EXPECT_EQ(t.getValidSize(2), 3);
    EXPECT_EQ(t.getValidSize(3), 0);
    t.set_streams(3);
    t.set_sets(1);
    EXPECT_EQ(t.get_streams(), 3);
    EXPECT_EQ(t.get_setsPerStream(), 1);
    EXPECT_EQ(t.getValidSize(2), 0) << "stream 2 is now elements 4-6";
    EXPECT_EQ(t.getValidSize(3), 2) << "stream 3 is now elements 7-9";
}

TEST(HostScalars, NumbersFromTexts) {
    ScalarLink s;
    struct Row { const char* text; double real; int32_t integer; };
    for (const Row& r : {Row{" +2.5 ", 2.5, 2}, Row{"-3.9", -3.9, -3}, Row{"", MISSING_VALUE, 0},
                         Row{"12 kg", MISSING_VALUE, 0}, Row{"1e12", 1e12, 2147483647}}) {
        SCOPED_TRACE(r.text);
        s.set_szValuePureSI(std::string_view(r.text));
        double d = 0;
        int32_t i = 7;
        s.get_szValuePureSI(d);
        s.get_szValuePureSI(i);
        EXPECT_EQ(d, r.real);
        EXPECT_EQ(i, r.integer);
    }
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
