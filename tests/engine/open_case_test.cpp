// The host's open case survives what fails around it: an import that cannot read its deck gives
// the maps nothing and leaves them as the host's case; a check on an engine that holds no case
// reads the maps it is given; maps the engine never read are only written into, with the case it
// holds. Each call order is measured against a new engine given the same maps, and the water
// cooler's duty against the figure its deck is known to rate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/input/tube_fin_checks.h"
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
    explicit Host(int input_source = 3) {
        e.SetRunFolder(dir.file(""));
        e.UseComponentDatabank(Engine::DatabankChoice::Public);
        e.SetInputSource(input_source);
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
    enum class Order {
        import_fails,
        check_on_new_engine,
        check_fresh_maps_after_import,
        check_fresh_maps_again,
        check_half_fresh_maps_again
    };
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
        {"fresh maps checked a second time, the case's own maps checked between",
         Order::check_fresh_maps_again, ""},
        {"the case's scalars beside fresh arrays checked a second time, the case's own arrays checked between",
         Order::check_half_fresh_maps_again, ""},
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
            case Order::check_fresh_maps_again:
            case Order::check_half_fresh_maps_again: {
                // The case's own maps: both, or the arrays beside the case's scalars in S.
                const bool half = r.order == Order::check_half_fresh_maps_again;
                ScalarMap imported_S;
                ArrayMap imported_A;
                ScalarMap& case_S = half ? S : imported_S;
                S = ScalarMap();
                A = ArrayMap();
                ASSERT_EQ(h.import_fresh(water, case_S, imported_A), FINAL_SUCCESS);
                ASSERT_NEAR(h.duty(), WATER_DUTY, 0.05);
                ScalarMap unused_S;
                prepare_host_maps(half ? unused_S : S, A);
                EXPECT_TRUE(h.e.CheckData(&S, &A));
                EXPECT_NEAR(h.duty(), WATER_DUTY, 0.05) << "fresh maps checked the first time";
                EXPECT_TRUE(h.e.CheckData(&case_S, &imported_A));
                EXPECT_NEAR(h.duty(), WATER_DUTY, 0.05) << "the case's own maps";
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
        if (r.order == Order::check_fresh_maps_after_import || r.order == Order::check_fresh_maps_again ||
            r.order == Order::check_half_fresh_maps_again)
            continue;
        Host fresh;
        fresh.e.TransferData(&S, &A);
        EXPECT_EQ(fresh.duty(), duty) << "a new engine given the maps";
    }
}

// One edit of the host's maps: a value set (0: cleared) in a scalar or in an array's element.
struct Edit {
    const char* name;
    int64_t element;  // 0: a scalar
    double value;     // 0: cleared
};
// The edit made, with `source` given to a value set (none: the variable's source stays).
void apply(const Edit& edit, ScalarMap& S, ArrayMap& A, std::optional<int16_t> source) {
    const std::string text = edit.value == 0.0 ? std::string() : host_real_to_text(edit.value);
    if (edit.element == 0) {
        S[edit.name]->set_szValuePureSI(text);
        if (!text.empty() && source) S[edit.name]->set_source(*source);
    } else {
        A[edit.name]->set_szValuesPureSI(edit.element, text);
        if (!text.empty() && source) A[edit.name]->set_source(edit.element, *source);
    }
}

// The edited maps checked on `h`, again when refused (the edit stands: refused again), and on a
// new engine given the maps as edited, which rates them as `h` does. `check` holds what one check
// says against the refusal expected. The duty rated on `h`.
template <class Check>
double rated_as_on_a_new_engine(Host& h, ScalarMap& S, ArrayMap& A, bool refused, const Check& check,
                                int input_source = 3) {
    const ScalarMap edited_S = S;
    const ArrayMap edited_A = A;
    check(h, S, A);
    const double duty = h.duty();
    EXPECT_EQ(duty == 0.0, refused);
    if (refused) check(h, S, A);
    Host fresh(input_source);
    ScalarMap fresh_S = edited_S;
    ArrayMap fresh_A = edited_A;
    fresh.e.TransferData(&fresh_S, &fresh_A);
    check(fresh, fresh_S, fresh_A);
    EXPECT_EQ(fresh.duty(), duty) << "a new engine given the edited maps";
    return duty;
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
        for (const Edit& edit : r.edits) apply(edit, S, A, std::nullopt);
        const double duty = rated_as_on_a_new_engine(h, S, A, r.refused, [&](Host& host, ScalarMap& s, ArrayMap& a) {
            host.m.clear();
            EXPECT_TRUE(host.e.CheckData(&s, &a));
            EXPECT_EQ(host.m.count(CHECK_LIST_NUMBER + 116), r.refused ? 1 : 0) << host.m.described;
            EXPECT_EQ(host.m.as_error(CHECK_LIST_NUMBER + 116), r.refused);
        });
        if (!r.refused) {
            EXPECT_GT(std::fabs(duty - WATER_DUTY), 0.05) << "the edit is used";
        }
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


// The deck with `added` put in after the line `after` (which must be there).
std::string with_line_after(std::string deck, const std::string& after, const std::string& added) {
    const std::size_t at = deck.find("\n" + after + "\n");
    EXPECT_NE(at, std::string::npos) << after;
    if (at != std::string::npos) deck.insert(at + after.size() + 2, added + "\n");
    return deck;
}

// The water cooler with its tube given by line 110 (inside diameter, outside diameter) and the
// wall on line 121, in mm.
std::string water_with_wall(const std::string& inside, const std::string& wall) {
    const std::string water = example_text("forced_draught_water_cooler_si.wyi");
    const std::string tube = test::with_line(water, "110 21.1836 25.4 25.4 1 0 1", "110 " + inside + " 25.4 25.4 1 0 1");
    return with_line_after(tube, "113 4", "121 * * " + wall);
}

// The calls engine.h documents for a deck (ImportZRI, TransferData, CheckData, Execute) rate what
// ImportZRI and Execute rate, and what a new engine given the checked maps rates. A wall that
// matches the diameters (Do - 2w = Di) describes the same tube as the diameters alone: the case
// rates as the deck without its wall line. The check used to write the bore back as Do - 2w,
// which differs from the given inside diameter in its last bit, and the calculation after it
// refused the case with 8116 naming two equal-looking values.
TEST(OpenCase, TheDocumentedCallOrderRatesEveryDeckAnImportRates) {
    const struct {
        const char* what;
        std::string deck;     // with its wall given
        std::string no_wall;  // the same tube by its diameters alone
    } rows[] = {
        {"25.4 x 2.1082 mm, the deck's own wall", water_with_wall("21.1836", "2.1082"),
         example_text("forced_draught_water_cooler_si.wyi")},
        {"25.4 x 2.11 mm", water_with_wall("21.18", "2.11"),
         test::with_line(example_text("forced_draught_water_cooler_si.wyi"), "110 21.1836 25.4 25.4 1 0 1",
                         "110 21.18 25.4 25.4 1 0 1")},
        {"25.4 x 1.65 mm", water_with_wall("22.1", "1.65"),
         test::with_line(example_text("forced_draught_water_cooler_si.wyi"), "110 21.1836 25.4 25.4 1 0 1",
                         "110 22.1 25.4 25.4 1 0 1")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        double imported = 0.0, without_wall = 0.0;
        {
            Host h;
            ScalarMap S;
            ArrayMap A;
            ASSERT_EQ(h.import_fresh(r.deck, S, A), FINAL_SUCCESS);
            imported = h.duty();
        }
        {
            Host h;
            ScalarMap S;
            ArrayMap A;
            ASSERT_EQ(h.import_fresh(r.no_wall, S, A), FINAL_SUCCESS);
            without_wall = h.duty();
        }
        ASSERT_GT(imported, 0.0);
        EXPECT_NEAR(imported, without_wall, 1.0e-6 * without_wall) << "a matching wall is the same tube";
        Host h;
        ScalarMap S;
        ArrayMap A;
        ASSERT_EQ(h.import_fresh(r.deck, S, A), FINAL_SUCCESS);
        h.e.TransferData(&S, &A);
        h.m.clear();
        EXPECT_TRUE(h.e.CheckData(&S, &A));
        EXPECT_TRUE(h.m.line_of(KEY_INPUT_FAILED).empty()) << h.m.described;
        EXPECT_EQ(h.duty(), imported) << h.m.described;
        Host fresh;
        fresh.e.TransferData(&S, &A);
        EXPECT_EQ(fresh.duty(), imported) << "a new engine given the checked maps";
    }
}

// Each value of tube type 1 that has two spellings, the bundle's scalar and the array's first
// element, is read one way, on every input selector. Edited in one spelling alone it leaves two
// values, and the case is refused naming both (8116 for the diameters, 8120 for the others), again
// at the next check, and on a new engine given the maps; edited in both, or in one with the other
// cleared, it is used (the duty moves) and rates as on a new engine. The scalar edits of the fins
// used to be passed over (the case rated 753,090.4 W as if unedited) and moved to no source, so
// that they were lost at the next read. On selector 1 the older road read tube type 1's spelling
// alone: a bundle edit was dropped (FinFrequency 350 rated the unedited 748,336.6 W), one with the
// array cleared rated the road's own default, and an edit of the array alone was used unrefused.
TEST(OpenCase, EachSpellingOfATwoSpellingValueIsUsedOrRefusedNamingBoth) {
    const std::string water = example_text("forced_draught_water_cooler_si.wyi");
    const struct {
        const char* scalar;
        const char* array;
        double value;  // the edit, SI
        int32_t refusal;
    } fields[] = {
        {"TubeOD", "arTubeOD", 0.025, CHECK_LIST_NUMBER + CHECK_TUBE_DIAMETER_GIVEN_TWICE},
        {"TubeID", "arTubeID", 0.0212, CHECK_LIST_NUMBER + CHECK_TUBE_DIAMETER_GIVEN_TWICE},
        {"FinType", "arFinType", 8.0, CHECK_LIST_NUMBER + CHECK_TUBE_VALUE_GIVEN_TWICE},
        {"FinFrequency", "arFinFrequency", 400.0, CHECK_LIST_NUMBER + CHECK_TUBE_VALUE_GIVEN_TWICE},
        {"FinTipDia", "arFinTipDia", 0.055, CHECK_LIST_NUMBER + CHECK_TUBE_VALUE_GIVEN_TWICE},
        {"FinThk", "arFinThk", 0.0005, CHECK_LIST_NUMBER + CHECK_TUBE_VALUE_GIVEN_TWICE},
    };
    // The scalar alone, the array alone, both, the scalar with the array cleared.
    enum Spelling { scalar, array, both, scalar_array_cleared };
    for (const int input_source : {1, 2, 3}) {
        double unedited = 0.0;
        {
            Host h(input_source);
            ScalarMap S;
            ArrayMap A;
            ASSERT_EQ(h.import_fresh(water, S, A), FINAL_SUCCESS);
            unedited = h.duty();
            ASSERT_GT(unedited, 0.0);
        }
        for (const auto& f : fields) {
            for (const Spelling spelling : {scalar, array, both, scalar_array_cleared}) {
                SCOPED_TRACE("selector " + std::to_string(input_source) + ", " + f.scalar +
                             (spelling == scalar                 ? " alone"
                              : spelling == array                ? ", the array alone"
                              : spelling == both                 ? ", both"
                                                                 : " with the array cleared"));
                Host h(input_source);
                ScalarMap S;
                ArrayMap A;
                ASSERT_EQ(h.import_fresh(water, S, A), FINAL_SUCCESS);
                // Edited after a first check, as a host edits a case it has shown.
                ASSERT_TRUE(h.e.CheckData(&S, &A));
                if (spelling != array) apply({f.scalar, 0, f.value}, S, A, 1);
                if (spelling == array || spelling == both) apply({f.array, 1, f.value}, S, A, 1);
                if (spelling == scalar_array_cleared) apply({f.array, 1, 0.0}, S, A, 1);
                const bool refused = spelling == scalar || spelling == array;
                const double duty = rated_as_on_a_new_engine(
                    h, S, A, refused,
                    [&](Host& host, ScalarMap& s, ArrayMap& a) {
                        host.m.clear();
                        EXPECT_TRUE(host.e.CheckData(&s, &a));
                        EXPECT_EQ(host.m.as_error(f.refusal), refused) << host.m.described;
                    },
                    input_source);
                if (!refused) {
                    EXPECT_GT(std::fabs(duty - unedited), 1.0) << "the edit is used";
                }
            }
        }
    }
}

// A tube wall given in the bundle's spelling that does not fit the water cooler's diameters (25.4
// and 21.1836 mm leave 2.1082 mm, not 3 mm) is refused on every input selector, as the inside
// diameter outside the band the wall allows (8002). Selector 1 used to rate it as if it were not
// given: the older road works the wall out of the diameters and dropped the given one in silence.
TEST(OpenCase, ABundleWallThatDoesNotFitTheDiametersIsRefusedOnEverySelector) {
    for (const int input_source : {1, 2, 3}) {
        SCOPED_TRACE("selector " + std::to_string(input_source));
        Host h(input_source);
        ScalarMap S;
        ArrayMap A;
        ASSERT_EQ(h.import_fresh(example_text("forced_draught_water_cooler_si.wyi"), S, A), FINAL_SUCCESS);
        apply({"TubeWallThk", 0, 0.003}, S, A, 1);
        rated_as_on_a_new_engine(
            h, S, A, true,
            [&](Host& host, ScalarMap& s, ArrayMap& a) {
                host.m.clear();
                EXPECT_TRUE(host.e.CheckData(&s, &a));
                const std::string said = host.m.error_text(CHECK_LIST_NUMBER + 2);
                EXPECT_FALSE(said.empty()) << host.m.described;
                EXPECT_NE(host.m.described.find("Tube inside diameter (line 110 field 1, tube type 1) 0.0211836 m, "
                                                "allowed 0.0193806 .. 0.0194194 m"),
                          std::string::npos)
                    << "0.999 and 1.001 of the bore 25.4 - 2 x 3 mm: " << host.m.described;
            },
            input_source);
    }
}

// A value the host sets in one spelling and then clears leaves nothing of itself behind: the
// check shows the value in the other spelling without a source a read takes, and keeps the host's
// own value with its source. The tube wall on the water cooler, whose line 110 gives both
// diameters, does not fit them (refused), and cleared the case rates as its deck does, on this
// engine and on a new one given the maps. The check used to plant the wall in arTubeWallThk[1]
// with the host's source 1 and move the host's TubeWallThk to source 0: the case stayed refused
// after the clearing, on a new engine too, and a second import kept the planted wall.
TEST(OpenCase, AValueTheHostSetAndClearedLeavesNothingBehind) {
    const std::string water = example_text("forced_draught_water_cooler_si.wyi");
    const Edit rows[] = {
        {"TubeWallThk", 0, 0.003},
        {"arTubeWallThk", 1, 0.003},
        {"FinFrequency", 0, 400.0},
        {"FinThk", 0, 0.0005},
    };
    for (const Edit& r : rows) {
        SCOPED_TRACE(r.name);
        Host h;
        ScalarMap S;
        ArrayMap A;
        ASSERT_EQ(h.import_fresh(water, S, A), FINAL_SUCCESS);
        apply(r, S, A, 1);
        h.m.clear();
        EXPECT_TRUE(h.e.CheckData(&S, &A));
        EXPECT_FALSE(h.m.line_of(KEY_INPUT_FAILED).empty()) << "refused: " << h.m.described;
        EXPECT_EQ(h.duty(), 0.0);
        // The host's value stays the host's; what the engine shows of it elsewhere is not.
        if (r.element == 0) {
            EXPECT_EQ(S[r.name]->get_source(), 1);
            EXPECT_EQ(host_text_to_real(S[r.name]->value().text), r.value);
        }
        for (const char* name : {"arTubeOD", "arTubeID", "arTubeWallThk", "arFinType", "arFinFrequency", "arFinTipDia",
                                 "arFinThk"})
            if (name != std::string(r.name)) {
                EXPECT_NE(A[name]->element(1).source, 1) << name << " planted with the host's source";
            }
        apply({r.name, r.element, 0.0}, S, A, 1);
        h.m.clear();
        EXPECT_TRUE(h.e.CheckData(&S, &A));
        EXPECT_TRUE(h.m.line_of(KEY_INPUT_FAILED).empty()) << h.m.described;
        EXPECT_NEAR(h.duty(), WATER_DUTY, 0.05);
        Host fresh;
        ScalarMap fresh_S = S;
        ArrayMap fresh_A = A;
        fresh.e.TransferData(&fresh_S, &fresh_A);
        EXPECT_NEAR(fresh.duty(), WATER_DUTY, 0.05) << "a new engine given the maps";
    }
}

// Maps the engine did not read or write last hold the host's case when they hold values: another
// document, a copy, maps moved in a growing vector, maps loaded from a case file. A check reads
// them and the calculation rates them as a new engine given the same maps does; the engine's case
// is never written over them. The check used to write the case it held into them: a host with two
// documents had the water cooler's maps rewritten with the gas cooler's case (rated 852,058.9 W),
// and an edit of copied maps (FlRaTS 8.5 kg/s, 833,377.1 W on a new engine) was not seen.
TEST(OpenCase, MapsTheEngineDidNotSeeLastRateAsOnANewEngine) {
    const std::string water = example_text("forced_draught_water_cooler_si.wyi");
    const std::string gas = example_text("natural_gas_cooler_si.wyi");
    enum class Kind { two_documents, copy, move, reloaded };
    const struct {
        const char* what;
        Kind kind;
        bool edit;  // FlRaTS 8.5 kg/s
    } rows[] = {
        {"the first of two documents", Kind::two_documents, false},
        {"the first of two documents, edited", Kind::two_documents, true},
        {"a copy of the maps, edited", Kind::copy, true},
        {"maps moved as their vector grew, edited", Kind::move, true},
        {"maps loaded from a case file, edited", Kind::reloaded, true},
    };
    struct Document {
        ScalarMap S;
        ArrayMap A;
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        Host h;
        std::vector<Document> documents(1);
        ASSERT_EQ(h.import_fresh(water, documents[0].S, documents[0].A), FINAL_SUCCESS);
        std::size_t open = 0;  // the document the host checks and rates
        switch (r.kind) {
            case Kind::two_documents:
                documents.reserve(2);
                documents.emplace_back();
                ASSERT_EQ(h.import_fresh(gas, documents[1].S, documents[1].A), FINAL_SUCCESS);
                break;
            case Kind::copy:
                documents.reserve(2);
                documents.push_back(documents[0]);
                open = 1;
                break;
            case Kind::move:
                for (int k = 0; k < 8; ++k) documents.emplace_back();
                break;
            case Kind::reloaded: {
                const std::string saved = write_case_text(documents[0].S, documents[0].A);
                documents.reserve(2);
                documents.emplace_back();
                prepare_host_maps(documents[1].S, documents[1].A);
                ASSERT_TRUE(read_case_text(saved, documents[1].S, documents[1].A).ok);
                open = 1;
                break;
            }
        }
        Document& d = documents[open];
        if (r.edit) d.S["FlRaTS"]->set_szValuePureSI(8.5);
        const Document given = d;
        h.m.clear();
        EXPECT_TRUE(h.e.CheckData(&d.S, &d.A));
        EXPECT_TRUE(h.m.line_of(KEY_INPUT_FAILED).empty()) << h.m.described;
        EXPECT_EQ(host_text_to_real(d.S["FlRaTS"]->value().text), r.edit ? 8.5 : host_text_to_real(given.S["FlRaTS"]->value().text))
            << "the maps keep their own case";
        const double duty = h.duty();
        Host fresh;
        Document fresh_d = given;
        fresh.e.TransferData(&fresh_d.S, &fresh_d.A);
        EXPECT_EQ(duty, fresh.duty()) << "a new engine given the same maps";
        if (r.edit)
            EXPECT_NEAR(duty, 833377.1, 0.05);
        else
            EXPECT_NEAR(duty, WATER_DUTY, 0.05);
    }
}

// A calculation stopped by the host hands it no results: its verdict says it is no finished case,
// and the command line writes no results file for it. The water cooler stopped before its
// calculation (a stop after the transfer belongs to the case) rates to its end and says it was
// stopped; it used to send its duty all the same.
TEST(OpenCase, AStoppedCalculationHandsTheHostNoResults) {
    for (const char* deck : {"forced_draught_water_cooler_si.wyi", "forced_draught_water_cooler_design_si.wyi"}) {
        SCOPED_TRACE(deck);
        Host h;
        ScalarMap S;
        ArrayMap A;
        ASSERT_EQ(h.import_fresh(example_text(deck), S, A), FINAL_SUCCESS);
        h.e.Stop(0);
        h.m.clear();
        h.e.Execute();
        EXPECT_EQ(h.m.final_line, FINAL_STOPPED);
        EXPECT_EQ(test::sent_duty(h.e), 0.0);
        // The case is not lost: transferred again, it rates.
        h.e.TransferData(&S, &A);
        EXPECT_GT(h.duty(), 0.0);
    }
}

// Maps the check only wrote into (fresh maps given beside one the case was read from) are none
// the case was read from: an edit of the other map is not seen, and the check says so, rather than
// reading the case from both and losing what the written map carries without a source. The check
// used to read them: the water cooler's flows and temperatures went missing (8003) and it rated
// nothing.
TEST(OpenCase, AMapTheCheckOnlyWroteIntoIsNoCaseToReadBesideAnEditedOne) {
    const std::string water = example_text("forced_draught_water_cooler_si.wyi");
    Host h;
    ScalarMap S, fresh_S;
    ArrayMap A, unused_A;
    ASSERT_EQ(h.import_fresh(water, S, A), FINAL_SUCCESS);
    prepare_host_maps(fresh_S, unused_A);
    EXPECT_TRUE(h.e.CheckData(&fresh_S, &A));
    const std::string od = A["arTubeOD"]->element(1).text;
    A["arTubeOD"]->set_szValuesPureSI(1, od);
    h.m.clear();
    EXPECT_TRUE(h.e.CheckData(&fresh_S, &A));
    EXPECT_EQ(h.m.count(CHECK_LIST_NUMBER + 3), 0) << h.m.described;
    EXPECT_NE(h.m.line_of(KEY_EDITS_NOT_SEEN).find("the array map"), std::string::npos) << h.m.described;
    EXPECT_NEAR(h.duty(), WATER_DUTY, 0.05);
}

// Fresh maps the check only wrote into, edited: the edit is not seen, and the line says what a
// transfer of those maps would read (the host's own values, not the case), which is so: read, they
// leave the water cooler's flows and temperatures missing (8003). The line used to send the host
// to TransferData for the edit.
TEST(OpenCase, TheLineOnAnEditOfMapsTheCheckOnlyWroteIntoSaysWhatATransferWouldRead) {
    Host h;
    ScalarMap S, fresh_S;
    ArrayMap A, fresh_A;
    ASSERT_EQ(h.import_fresh(example_text("forced_draught_water_cooler_si.wyi"), S, A), FINAL_SUCCESS);
    prepare_host_maps(fresh_S, fresh_A);
    EXPECT_TRUE(h.e.CheckData(&fresh_S, &fresh_A));
    fresh_S["FlRaTS"]->set_szValuePureSI(8.5);
    fresh_S["FlRaTS"]->set_source(1);
    h.m.clear();
    EXPECT_TRUE(h.e.CheckData(&fresh_S, &fresh_A));
    const std::string line = h.m.line_of(KEY_EDITS_NOT_SEEN);
    EXPECT_NE(line.find("the scalar map"), std::string::npos) << h.m.described;
    EXPECT_NE(line.find("would read only the values the host set, not the case"), std::string::npos) << line;
    EXPECT_NEAR(h.duty(), WATER_DUTY, 0.05) << "the case as it was";
    h.e.TransferData(&fresh_S, &fresh_A);
    h.m.clear();
    EXPECT_TRUE(h.e.CheckData(&fresh_S, &fresh_A));
    EXPECT_GT(h.m.count(CHECK_LIST_NUMBER + 3), 0) << h.m.described;
}


// The calls of a host that shows a case in a second view: fresh maps checked, the case's own maps
// checked, the fresh maps checked again with nothing edited, each followed by a calculation; and
// the same with fresh arrays beside the case's scalars. Every step rates the deck's duty (the
// duty an import and a calculation on a new engine give), and the case's own maps rate as on a new
// engine given them. The second check of the fresh maps used to read them as the case: their values
// carry no source a read takes, and the case was refused (8003 on the flows and temperatures, on
// 302.1 and 8801 with fresh arrays) and ended FINAL_FATAL.
TEST(OpenCase, FreshMapsStayWrittenOnlyHoweverOftenTheyAreChecked) {
    const struct {
        const char* deck;
        bool fresh_scalars;  // else the case's own scalars beside the fresh arrays
    } rows[] = {
        {"forced_draught_water_cooler_si.wyi", true},
        {"forced_draught_water_cooler_si.wyi", false},
        {"natural_gas_cooler_si.wyi", true},
        {"natural_gas_cooler_si.wyi", false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.deck) + (r.fresh_scalars ? ", fresh maps" : ", fresh arrays beside the case's scalars"));
        const std::string deck = example_text(r.deck);
        double imported = 0.0;
        {
            Host h;
            ScalarMap S;
            ArrayMap A;
            ASSERT_EQ(h.import_fresh(deck, S, A), FINAL_SUCCESS);
            imported = h.duty();
            ASSERT_GT(imported, 0.0);
        }
        Host h;
        ScalarMap S, FS;
        ArrayMap A, FA;
        ASSERT_EQ(h.import_fresh(deck, S, A), FINAL_SUCCESS);
        EXPECT_EQ(h.duty(), imported);
        prepare_host_maps(FS, FA);
        ScalarMap* view_S = r.fresh_scalars ? &FS : &S;
        const auto check = [&](ScalarMap* scalars, ArrayMap* arrays, const char* step) {
            h.m.clear();
            EXPECT_TRUE(h.e.CheckData(scalars, arrays)) << step;
            EXPECT_EQ(h.m.count(CHECK_LIST_NUMBER + 3), 0) << step << "\n" << h.m.described;
            EXPECT_TRUE(h.m.line_of(KEY_INPUT_FAILED).empty()) << step << "\n" << h.m.described;
            EXPECT_EQ(h.duty(), imported) << step << "\n" << h.m.described;
        };
        check(view_S, &FA, "the second view, first check");
        check(&S, &A, "the case's own maps");
        check(view_S, &FA, "the second view, checked again");
        check(&S, &A, "the case's own maps again");
        check(view_S, &FA, "the second view, a third time");
        Host fresh;
        fresh.e.TransferData(&S, &A);
        EXPECT_EQ(fresh.duty(), imported) << "a new engine given the case's own maps";
    }
}

// A host that keeps a value in single precision (get_szValuePureSI(float&)) and writes it back
// gives the same value in either spelling: a float keeps about seven digits (433.07 comes back as
// 433.07000732421875, the 57.15 mm tip 1.2 nm off), and two spellings within 1e-6 of each other
// (0.1 um for lengths) are one value. Every two-spelling field round-tripped so, in either
// spelling, rates the water cooler's 753,090.4 W, as on a new engine given the maps. Such values
// used to be refused with 8120 printing two equal numbers ("433.07 1/m, 433.07 1/m").
TEST(OpenCase, AValueWrittenBackThroughAFloatIsTheSameValue) {
    const std::string water = example_text("forced_draught_water_cooler_si.wyi");
    const char* const names[] = {"TubeOD", "TubeID", "TubeWallThk", "FinType", "FinFrequency", "FinTipDia", "FinThk"};
    for (const char* name : names) {
        for (const bool array : {false, true}) {
            const std::string spelled = array ? std::string("ar") + name : std::string(name);
            SCOPED_TRACE(spelled);
            Host h;
            ScalarMap S;
            ArrayMap A;
            ASSERT_EQ(h.import_fresh(water, S, A), FINAL_SUCCESS);
            // The first check fills the wall the deck leaves out, in both spellings.
            ASSERT_TRUE(h.e.CheckData(&S, &A));
            float kept = 0.0f;
            if (array) {
                ASSERT_FALSE(A[spelled]->element(1).text.empty());
                double value = 0.0;
                A[spelled]->get_szValuesPureSI(1, value);
                kept = static_cast<float>(value);
                A[spelled]->set_szValuesPureSI(1, static_cast<double>(kept));
                A[spelled]->set_source(1, 1);
            } else {
                ASSERT_FALSE(S[spelled]->isEmpty());
                S[spelled]->get_szValuePureSI(kept);
                S[spelled]->set_szValuePureSI(static_cast<double>(kept));
                S[spelled]->set_source(1);
            }
            const double duty = rated_as_on_a_new_engine(h, S, A, false, [&](Host& host, ScalarMap& s, ArrayMap& a) {
                host.m.clear();
                EXPECT_TRUE(host.e.CheckData(&s, &a));
                EXPECT_TRUE(host.m.line_of(KEY_INPUT_FAILED).empty()) << host.m.described;
            });
            EXPECT_NEAR(duty, WATER_DUTY, 0.05);
        }
    }
}

// Two spellings that differ beyond a float's round trip are refused, each value under its own
// name and with the digits that tell the two apart: 433.0711 and 433.0706 1/m print alike in six
// digits, and a tip 0.3 um over 57.15 mm in seven. The refusal used to print both alike and label
// both with tube type 1's place.
TEST(OpenCase, ARefusalOfTwoSpellingsPrintsTwoDifferentNumbersEachUnderItsName) {
    const struct {
        Edit bundle, tube_type;
        const char* said;
    } rows[] = {
        {{"FinFrequency", 0, 433.0711}, {"arFinFrequency", 1, 433.0706},
         "Fin frequency (line 111 field 2) given as FinFrequency 433.0711 1/m and arFinFrequency[1] 433.0706 1/m"},
        {{"FinTipDia", 0, 0.0571503}, {"arFinTipDia", 1, 0.05715},
         "Fin tip diameter (line 111 field 3) given as FinTipDia 0.0571503 m and arFinTipDia[1] 0.05715 m"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.bundle.name);
        Host h;
        ScalarMap S;
        ArrayMap A;
        ASSERT_EQ(h.import_fresh(example_text("forced_draught_water_cooler_si.wyi"), S, A), FINAL_SUCCESS);
        apply(r.bundle, S, A, 1);
        apply(r.tube_type, S, A, 1);
        h.m.clear();
        EXPECT_TRUE(h.e.CheckData(&S, &A));
        EXPECT_NE(h.m.described.find(r.said), std::string::npos) << h.m.described;
        EXPECT_EQ(h.duty(), 0.0);
    }
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
