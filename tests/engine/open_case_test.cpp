// The host's open case survives what fails around it: an import that cannot read its deck gives
// the maps nothing and leaves them as the host's case; a check on an engine that holds no case
// reads the maps it is given; maps the engine never read are only written into, with the case it
// holds. Each call order is measured against a new engine given the same maps, and the water
// cooler's duty against the figure its deck is known to rate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/run/message_blocks.h"
#include "data/message_names.h"
#include "engine/host_case_runs.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/engine.h"
#include "wymo/host_case.h"
#include "wymo/host_monitor.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using test::example_text;

// The SI water cooler's duty, W, as its deck rates it on either road.
constexpr double WATER_DUTY = 753090.4;

struct Host {
    TempFolder dir;
    test::HeardMonitor m;
    Engine e{&m};
    Host() {
        e.SetRunFolder(dir.file(""));
        e.UseComponentDatabank(Engine::DatabankChoice::Public);
    }
    void import(const std::string& deck, ScalarMap& S, ArrayMap& A, const char* name = "case.wyi") {
        dir.write(name, deck);
        e.ImportZRI(dir.file(name).c_str(), &S, &A);
    }
    // The deck imported into fresh maps: the import's verdict.
    std::string import_fresh(const std::string& deck, ScalarMap& S, ArrayMap& A) {
        prepare_host_maps(S, A);
        import(deck, S, A);
        return m.final_line;
    }
    // The calculation's duty, 0 when it did not end successfully.
    double duty() {
        m.clear();
        e.Execute();
        return m.final_line == FINAL_SUCCESS ? test::sent_duty(e) : 0.0;
    }
};

// The first lines of a deck.
std::string first_lines(const std::string& deck, int lines) {
    std::istringstream in(deck);
    std::string cut, line;
    for (int i = 0; i < lines && std::getline(in, line); ++i) cut += line + "\n";
    return cut;
}

std::string without_line(std::string deck, const std::string& line) {
    const std::size_t at = deck.find("\n" + line + "\n");
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) deck.erase(at + 1, line.size() + 1);
    return deck;
}

// A host with the water cooler open (imported, transferred, checked and rated) makes one more call
// that fails or that the engine has no case for, then checks and rates the case in its maps. The
// failed import gives the maps nothing; the check finds every item (no 8003) and writes no empty
// case's defaults over them; the run rates the open case, as a new engine given the maps does. A
// failed import used to mark the maps as read, and the check then wrote the empty case's defaults
// over them (a design search at 581,437.6 W); one that read part of its deck cleared the case and
// wrote that part.
TEST(OpenCase, AFailedCallNeverCostsTheHostItsOpenCase) {
    const std::string water = example_text("forced_draught_water_cooler_si.wyi");
    const std::string steam = example_text("steam_condenser_si.wyi");
    enum class Order { import_fails, check_on_new_engine, check_fresh_maps_after_import };
    struct Row {
        const char* what;
        Order order;
        std::string deck;  // the deck of the failing import, "" for no file
    };
    const Row rows[] = {
        {"a file that is not there", Order::import_fails, ""},
        {"a file of one line of text", Order::import_fails, "just one line of text\n"},
        {"the deck cut at line 80", Order::import_fails, first_lines(water, 79)},
        {"the steam condenser without its EXEC and FINISH lines", Order::import_fails,
         without_line(without_line(steam, "EXEC"), "FINISH")},
        {"a new engine given the saved case, checked before any transfer", Order::check_on_new_engine, ""},
        {"fresh maps given to the check right after an import", Order::check_fresh_maps_after_import, ""},
    };
    // The open case: the water cooler imported, transferred, checked and rated.
    ScalarMap open_S;
    ArrayMap open_A;
    {
        Host h;
        ASSERT_EQ(h.import_fresh(water, open_S, open_A), FINAL_SUCCESS);
        h.e.TransferData(&open_S, &open_A);
        ASSERT_TRUE(h.e.CheckData(&open_S, &open_A));
        ASSERT_NEAR(h.duty(), WATER_DUTY, 0.05);
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ScalarMap S = open_S;
        ArrayMap A = open_A;
        Host h;
        std::string before;
        switch (r.order) {
            case Order::import_fails:
                h.e.TransferData(&S, &A);
                ASSERT_NEAR(h.duty(), WATER_DUTY, 0.05);
                before = write_case_text(S, A, true);
                h.m.clear();
                if (r.deck.empty())
                    h.e.ImportZRI(h.dir.file("no such deck.wyi").c_str(), &S, &A);
                else
                    h.import(r.deck, S, A, "failing.wyi");
                ASSERT_EQ(h.m.final_line, FINAL_FATAL);
                EXPECT_TRUE(h.m.lines_of(KEY_HOST_VALUE_KEPT).empty());
                EXPECT_EQ(test::first_difference(write_case_text(S, A, true), before, "after", "before"), "")
                    << "a failed import changes nothing in the maps";
                break;
            case Order::check_on_new_engine: break;
            case Order::check_fresh_maps_after_import: {
                ScalarMap imported_S;
                ArrayMap imported_A;
                ASSERT_EQ(h.import_fresh(water, imported_S, imported_A), FINAL_SUCCESS);
                S = ScalarMap();
                A = ArrayMap();
                prepare_host_maps(S, A);
                break;
            }
        }
        h.m.clear();
        EXPECT_TRUE(h.e.CheckData(&S, &A));
        EXPECT_EQ(h.m.count(CHECK_LIST_NUMBER + 3), 0) << h.m.described;
        EXPECT_TRUE(h.m.line_of(KEY_INPUT_FAILED).empty()) << h.m.described;
        EXPECT_EQ(host_text_to_real(S["WymoProgMode"]->value().text), 3.0) << "the case's own mode, a rating";
        const double duty = h.duty();
        EXPECT_NEAR(duty, WATER_DUTY, 0.05);
        // Maps the check only wrote into hold its values without a source (a check's writes set
        // none), which no read takes: a new engine is given those of the other orders.
        if (r.order == Order::check_fresh_maps_after_import) continue;
        Host fresh;
        fresh.e.TransferData(&S, &A);
        EXPECT_EQ(fresh.duty(), duty) << "a new engine given the maps";
    }
}

// One round tube diameter stands in two spellings, the bundle's scalar and tube type 1's array
// element; an import writes both alike. An edit of one alone leaves two values, and neither can
// be taken for the other's edit: the check refuses the case with error 8116 naming both, as a new
// engine given the same maps does, and again at the next check (the edit is not dropped). An edit
// of both, or of one with the other cleared, is checked and used, and rates as on a new engine.
// The check used to take its bounds from the scalar and the calculation the array (0.03 m over a
// 25.4 mm fin root rated at 752,843.1 W), and wrote the scalar back without a source, so that a
// refused inside diameter was accepted at the next check with the edit gone.
TEST(OpenCase, ATubeDiameterEditedInEitherSpellingRatesAsOnANewEngine) {
    const std::string water = example_text("forced_draught_water_cooler_si.wyi");
    struct Edit {
        const char* name;
        int64_t element;  // 0: a scalar
        double value;     // 0: cleared
    };
    struct Row {
        const char* what;
        std::vector<Edit> edits;
        bool refused;
    };
    const Row rows[] = {
        {"arTubeOD[1] alone", {{"arTubeOD", 1, 0.03}}, true},
        {"TubeID alone, above the outside diameter", {{"TubeID", 0, 0.026}}, true},
        {"TubeOD alone", {{"TubeOD", 0, 0.0266}}, true},
        {"both inside diameters", {{"TubeID", 0, 0.0212}, {"arTubeID", 1, 0.0212}}, false},
        {"arTubeID[1], TubeID cleared", {{"TubeID", 0, 0.0}, {"arTubeID", 1, 0.0212}}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Host h;
        ScalarMap S;
        ArrayMap A;
        ASSERT_EQ(h.import_fresh(water, S, A), FINAL_SUCCESS);
        for (const Edit& edit : r.edits) {
            const std::string text = edit.value == 0.0 ? std::string() : host_real_to_text(edit.value);
            if (edit.element == 0)
                S[edit.name]->set_szValuePureSI(text);
            else
                A[edit.name]->set_szValuesPureSI(edit.element, text);
        }
        const ScalarMap edited_S = S;
        const ArrayMap edited_A = A;
        const auto check = [&](Host& host, ScalarMap& s, ArrayMap& a) {
            host.m.clear();
            EXPECT_TRUE(host.e.CheckData(&s, &a));
            EXPECT_EQ(host.m.count(CHECK_LIST_NUMBER + 116), r.refused ? 1 : 0) << host.m.described;
            EXPECT_EQ(host.m.as_error(CHECK_LIST_NUMBER + 116), r.refused);
        };
        check(h, S, A);
        const double duty = h.duty();
        EXPECT_EQ(duty == 0.0, r.refused);
        if (r.refused) check(h, S, A);  // the edit stands: refused again
        Host fresh;
        ScalarMap fresh_S = edited_S;
        ArrayMap fresh_A = edited_A;
        fresh.e.TransferData(&fresh_S, &fresh_A);
        check(fresh, fresh_S, fresh_A);
        EXPECT_EQ(fresh.duty(), duty) << "a new engine given the edited maps";
        if (!r.refused) EXPECT_GT(std::fabs(duty - WATER_DUTY), 0.05) << "the edit is used";
    }
}

// A host's value that a second import keeps is named whatever its source code: the user's 1 and
// a code of the host's own alike, each with its source. A code of 3 used to be kept unnamed (a
// fouling kept from the first deck, the second deck rated at 629,279.5 W where it rates
// 790,915.4 W alone, without a word).
TEST(OpenCase, ASecondImportNamesEveryValueItKeepsWithItsSource) {
    Host h;
    ScalarMap S;
    ArrayMap A;
    ASSERT_EQ(h.import_fresh(example_text("forced_draught_water_cooler_si.wyi"), S, A), FINAL_SUCCESS);
    // Values the small cooler does not give, set by the host with its own codes.
    ArrayLink& fouling = *A["arFoulRes"];
    fouling.set_szValuesPureSI(1, 0.0009);
    fouling.set_source(1, 3);
    fouling.set_szValuesPureSI(2, 0.0004);
    fouling.set_source(2, 1);
    fouling.set_szValuesPureSI(3, 0.0005);
    fouling.set_source(3, 7);
    S["TubeSupportNum"]->set_szValuePureSI(3.0);
    S["TubeSupportNum"]->set_source(4);
    h.m.clear();
    h.import(example_text("small_water_cooler_si.wyi"), S, A);
    ASSERT_EQ(h.m.final_line, FINAL_SUCCESS);
    const std::vector<std::string> kept = h.m.lines_of(KEY_HOST_VALUE_KEPT);
    ASSERT_EQ(kept.size(), 2u) << h.m.described;
    EXPECT_EQ(kept[0], "TubeSupportNum: kept as the host set it (source 4); the deck imported does not give it");
    EXPECT_EQ(kept[1], "arFoulRes (3 values): kept as the host set it (sources 1, 3 and 7); the deck imported does "
                       "not give it");
    EXPECT_EQ(host_text_to_real(fouling.element(1).text), 0.0009);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
