// Inputs that used to be dropped or changed without a word: each row changes one line of an
// example deck, runs `wymo run` and looks for the message that now names it; rows that still
// rate must give the untouched example's duty, since a message changes no reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/run_helpers.h"
#include "core/deck/deck_format.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/engine.h"
#include "wymo/host_case.h"
#include "wymo/host_monitor.h"
#include "wymo/messages.h"
#include "wymo/variable_maps.h"
#include "data/message_names.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;

struct Row {
    const char* why;
    const char* example;
    std::vector<Edit> edits;
    std::vector<const char*> said;      // each must stand in the listing
    std::vector<const char*> not_said;  // none may
    bool same_duty;                     // rates, with the untouched example's duty
};

constexpr const char* DESIGN = "forced_draught_water_cooler_design_si.wyi";

constexpr const char* COOLER_X_SIDE_END = "251 30 0";
// The x-side's last line with a distribution of 2 x 2 elements after it.
constexpr const char* FOUR_SETS_ON_ONE_LINE = "251 30 0\n601 DIST\n602 2 2\n603 11 0.8 12 0.8 21 1.2 22 1.2";
constexpr const char* SET_AFTER_EMPTY = "251 30 0\n601 DIST\n602 2 2\n603 11 0.8 * * 21 1.2\n603A 22 1.2";
constexpr const char* PERCENT_105 = "251 30 0\n601 DIST\n602 2 2\n603 11 26 12 26 21 26\n603A 22 27";
constexpr const char* NORMALISED = "251 30 0\n601 DIST\n602 2 2\n603 11 0.8 12 0.8 21 1.2\n603A 22 1.2";

// Line 109 with its last value in columns 62-67, across the last column read (64); and as it
// stands with a sequence number in columns 73-80.
const std::string CUT_AT_64 = "109 160 6096 6221.8 63.5 30" + std::string(34, ' ') + "54.991";
const std::string SEQUENCE_NUMBER = "109 160 6096 6221.8 63.5 30 54.991" + std::string(38, ' ') + "00000109";

std::string edited(const Row& r) { return run_test::edited(r.example, r.edits); }

TEST(SilentInputRun, EachChangedLineIsNamed) {
    const std::vector<Row> rows = {
        {"a misspelt block name is warning 12 with its line and character, and the block still reads",
         COOLER, {{"101 GEOM S BUNDLE, TUBES, FINS AND FANS", "101 GEMO S BUNDLE, TUBES, FINS AND FANS"}},
         {"warning 12 a control word or block name misspelt", "line 101, character 8 (line "},
         {}, true},
        {"the x-side header misspelt the same way", COOLER,
         {{"201 PROC S X-SIDE: AMBIENT AIR", "201 PORC S X-SIDE: AMBIENT AIR"}},
         {"warning 12", "line 201, character 7"}, {}, true},
        {"a lower-case unit letter is not British: the block is not read in SI in its place, it is refused",
         BRITISH,
         {{"101 GEOM B BUNDLE, TUBES, FINS AND FANS", "101 GEOM b BUNDLE, TUBES, FINS AND FANS"}},
         {"error 643 unit-set letter not recognised", "line 101, character 10", "'b' given"},
         {"warning 14", "RUN SUCCESSFUL"}, false},
        {"each misplaced record is named by its own line", COOLER,
         {{"107 1", "107 1\n050 1 2\n180 3\n271 4\n445 5"}},
         {"warning 5 input line not recognised; the line is ignored: line 050 (line ", "line 180 (line ",
          "line 271 (line ", "line 445 (line "},
         {}, true},
        {"an unknown mode keyword is named", COOLER, {{"START WYMO6 B SIMU", "START WYMO6 B SIMX"}},
         {"warning 16 mode keyword of the START line not recognised"}, {}, false},
        {"a property-line number above 1E15 is warned like any other line's", CONDENSER,
         {{"312 995.6 992.2 988.0 983.2 977.8 971.8 958.4", "312 1E19 992.2 988.0 983.2 977.8 971.8 958.4"}},
         {"warning: line 312 field 1 \"1E19\" is above 1E15"}, {}, false},
        {"a fourth set on a distribution line is named with what was dropped", COOLER,
         {{COOLER_X_SIDE_END, FOUR_SETS_ON_ONE_LINE}},
         {"warning 15 more values on a line than its six fields",
          "line 603, from field 7 (line", "22, 1.2 not read"},
         {}, false},
        {"a set after an empty one is named by the line and field the user wrote", COOLER,
         {{COOLER_X_SIDE_END, SET_AFTER_EMPTY}},
         {"warning 8106 x-side distribution: a set after an empty one is not read", "(line 603 field 5)"},
         {}, false},
        {"percentages that miss 100 stop at the flow check, and no mean from unscaled percent is quoted",
         COOLER,
         {{COOLER_X_SIDE_END, PERCENT_105}},
         {"error 3014"}, {"3058"}, false},
        {"a design search says it does not use a distribution", DESIGN,
         {{COOLER_X_SIDE_END, NORMALISED}},
         {"note 8107 a design search does not use the x-side inlet distribution"}, {}, false},
        {"area scaler 0 on integral fins says the fins add no surface", COOLER,
         {{"111 1 433.07 57.15 0.4064 25.4 1", "111 1 433.07 57.15 0.4064 25.4 0"}},
         {"note 8109 heat-transfer area scaler 0", "(line 111 field 6, tube type 1)"}, {}, false},
        {"and on G-finned tubes, where no plain-bank fallback speaks", COOLER,
         {{"111 1 433.07 57.15 0.4064 25.4 1", "111 2 433.07 57.15 0.4064 25.4 0"}},
         {"note 8109 heat-transfer area scaler 0"}, {}, false},
        {"an x-side flow from the heat balance is named with its value", COOLER,
         {{"202 2 180000", "202 2 *"}, {"251 30 0", "251 30 0\n252 45"}},
         {"note 8108 x-side flow not given: taken from the heat balance", "(x-side line 202 field 2)"}, {}, false},
        {"a value across column 64 is named with what was read of it", COOLER,
         {{"109 160 6096 6221.8 63.5 30 54.991", CUT_AT_64.c_str()}},
         {"warning 18 text past column 64", "line 109, field 6 (line ", "54 read"}, {}, false},
        {"a sequence number after a blank gap is no value: silent, as are the deck's long comments", COOLER,
         {{"109 160 6096 6221.8 63.5 30 54.991", SEQUENCE_NUMBER.c_str()}},
         {}, {"warning 18"}, true},
        {"an inside diameter of 0 is reported against the line the user wrote", COOLER,
         {{"110 21.1836 25.4 25.4 1 0 1", "110 0 25.4 25.4 1 0 1"}},
         {"error 8002", "(line 110 field 1"}, {"line 121"}, false},
    };
    TempFolder folder;
    folder.write("plain.wyi", example_text(COOLER));
    ASSERT_EQ(run({"run", folder.file("plain.wyi"), "-q"}).status, 0);
    const double example_duty = duty_of(folder.file("plain.wyi.results"));
    ASSERT_GT(example_duty, 0.0);

    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const std::string name = "d" + std::to_string(++n) + ".wyi";
        folder.write(name, edited(r));
        const Result res = run({"run", folder.file(name)});
        const std::string all = res.out + res.err;
        for (const char* s : r.said) EXPECT_TRUE(has(all, s)) << s << "\n" << all;
        for (const char* s : r.not_said) EXPECT_FALSE(has(all, s)) << s << "\n" << all;
        if (r.same_duty) {
            EXPECT_EQ(res.status, 0) << all;
            EXPECT_DOUBLE_EQ(duty_of(folder.file(name + ".results")), example_duty);
        }
    }
}

// The message file keeps the deck reader's warnings beside the run's, for a reader without the
// terminal; the warning is counted in the deck's status as the listing's I2 block is.
TEST(SilentInputRun, DeckWarningsReachTheMessageFile) {
    TempFolder folder;
    std::string deck = example_text(COOLER);
    ASSERT_TRUE(edit_line(deck, "101 GEOM S BUNDLE, TUBES, FINS AND FANS", "101 GEMO S BUNDLE, TUBES, FINS AND FANS"));
    folder.write("c.wyi", deck);
    const Result r = run({"run", folder.file("c.wyi"), "--run-files", folder.file("rf")});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string e = folder.read("rf/c.wyi.wyE");
    EXPECT_TRUE(has(e, "warning 12")) << e;
    EXPECT_TRUE(has(folder.read("rf/c.wyi.wyL"), "** WARNING I2 **  LINE 101 ,  CHARACTER  8"));
}

// With 110.4 = 0 the check takes one tube type; the fin material code on line 141 is then read
// as it is with 110.4 = 1, and so is the rating: the same duty to the last digit.
TEST(SilentInputRun, NoTubeTypesRatesAsOne) {
    TempFolder folder;
    auto with_types = [&](const char* types) {
        std::string deck = example_text(COOLER);
        EXPECT_TRUE(edit_line(deck, "110 21.1836 25.4 25.4 1 0 1", std::string("110 21.1836 25.4 25.4 ") + types + " 0 1"));
        // Deck codes 2 (carbon steel) for the tube and 11 (an aluminium) for the fins.
        EXPECT_TRUE(edit_line(deck, "141 * 45 7850 * 205 2700", "141 2 45 7850 11 205 2700"));
        const std::string name = std::string("t") + types + ".wyi";
        folder.write(name, deck);
        const Result r = run({"run", folder.file(name), "-q"});
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        return duty_of(folder.file(name + ".results"));
    };
    const double one = with_types("1");
    ASSERT_GT(one, 0.0);
    EXPECT_DOUBLE_EQ(with_types("0"), one);
}

class NoticingMonitor : public HostMonitor {
public:
    void WinMon(std::string_view key, std::string_view line) override { lines.emplace_back(std::string(key) + " " + std::string(line)); }
    void QTVWinMsg(int32_t number, int32_t type, std::string_view text) override {
        messages.push_back(number);
        described.push_back(describe_message(number, type, text));
    }
    std::vector<std::string> lines;
    std::vector<int32_t> messages;
    std::vector<std::string> described;  // as a host shows them
};

// A deck that is not there is reported as one that cannot be opened, with its name and the
// system's reason (in the message a host keeps, not only on the monitor), never as a deck that
// ended early; and no run file is made for it (they used to appear beside the missing deck).
TEST(SilentInputRun, ADeckThatCannotBeOpenedSaysSo) {
    TempFolder folder;
    NoticingMonitor m;
    Engine e(&m);
    e.SetRunFolder(folder.path().string() + "/");
    ScalarMap S;
    ArrayMap A;
    prepare_host_maps(S, A);
    const std::string missing = folder.file("NOSUCH.WYI");
    e.ImportZRI(missing.c_str(), &S, &A);
    EXPECT_NE(std::find(m.messages.begin(), m.messages.end(), MSG_DECK_NOT_OPENED), m.messages.end());
    EXPECT_EQ(std::find(m.messages.begin(), m.messages.end(), 1), m.messages.end());
    bool named = false;
    for (const std::string& l : m.lines) named = named || (has(l, missing) && has(l, "No such file or directory"));
    EXPECT_TRUE(named);
    const auto kept = std::find(m.messages.begin(), m.messages.end(), MSG_DECK_NOT_OPENED) - m.messages.begin();
    ASSERT_LT(kept, std::ssize(m.described));
    const std::string& said = m.described[static_cast<std::size_t>(kept)];
    EXPECT_TRUE(has(said, missing) && has(said, "No such file or directory")) << said;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        ADD_FAILURE() << "a file made for a deck that is not there: " << entry.path();
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
