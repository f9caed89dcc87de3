// The case the host's maps hold and the case the engine runs are one: a second import into maps
// that held a case gives them the new deck's case (what the host set itself stays, named); a
// check given maps the host edited after an import reads them; a number that is none (nan, inf)
// is refused wherever it stands; and the older road imports a deck into a case that runs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/core.h"
#include "core/run/blocks_q.h"
#include "data/message_names.h"
#include "engine/host_case_runs.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/engine.h"
#include "wymo/host_case.h"
#include "wymo/host_monitor.h"
#include "wymo/messages.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using test::example_text;

using Heard = test::HeardMonitor;

// An engine with its own run folder, the decks written there.
struct Host {
    TempFolder dir;
    Heard m;
    Engine e{&m};
    explicit Host(int input_source = 3) {
        e.SetRunFolder(dir.file(""));
        e.UseComponentDatabank(Engine::DatabankChoice::Public);
        e.SetInputSource(input_source);
    }
    void import(const std::string& deck, ScalarMap& S, ArrayMap& A) {
        dir.write("case.wyi", deck);
        e.ImportZRI(dir.file("case.wyi").c_str(), &S, &A);
    }
    // The calculation's duty, 0 when it did not end successfully.
    double duty() {
        m.clear();
        e.Execute();
        return m.final_line == FINAL_SUCCESS ? test::sent_duty(e) : 0.0;
    }
};

// The deck alone, in fresh maps: the case text and the duty of a transfer and a calculation.
std::pair<std::string, double> alone(const std::string& deck) {
    Host h;
    ScalarMap S;
    ArrayMap A;
    prepare_host_maps(S, A);
    h.import(deck, S, A);
    const std::string text = write_case_text(S, A, true);
    h.e.TransferData(&S, &A);
    return {text, h.duty()};
}

// The second deck imported into the maps of the first, after the first's case was transferred,
// checked (its defaults written back with source 2) and calculated: the maps hold the second
// deck's case as it stands alone, and so the engine rates it, and so does a new engine given them.
// The water cooler then the natural-gas cooler used to rate 67,988 W, not 852,059 W, and the SI
// example then the small cooler kept 17 values of the first, its fouling among them.
TEST(CaseInHostMaps, ASecondImportGivesTheMapsTheSecondDecksCaseAlone) {
    const std::string water = example_text("forced_draught_water_cooler_si.wyi");
    const std::string gas = example_text("natural_gas_cooler_si.wyi");
    const std::string small = example_text("small_water_cooler_si.wyi");
    const struct {
        const std::string* first;
        const std::string* second;
        const char* why;
    } rows[] = {
        {&water, &gas, "the water cooler, then the natural-gas cooler"},
        {&gas, &water, "the natural-gas cooler, then the water cooler"},
        {&water, &small, "the SI example, then the small cooler"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        const auto [text, duty] = alone(*r.second);
        ASSERT_GT(duty, 0.0);
        Host h;
        ScalarMap S;
        ArrayMap A;
        prepare_host_maps(S, A);
        h.import(*r.first, S, A);
        h.e.TransferData(&S, &A);
        h.e.CheckData(&S, &A);
        ASSERT_GT(h.duty(), 0.0);
        h.m.clear();
        h.import(*r.second, S, A);
        EXPECT_EQ(h.m.final_line, FINAL_SUCCESS);
        EXPECT_TRUE(h.m.lines_of(KEY_HOST_VALUE_KEPT).empty());
        EXPECT_EQ(test::first_difference(write_case_text(S, A, true), text, "second", "alone "), "");
        h.e.TransferData(&S, &A);
        EXPECT_EQ(h.duty(), duty);
        Host fresh;
        fresh.e.TransferData(&S, &A);
        EXPECT_EQ(fresh.duty(), duty) << "a new engine given the maps";
    }
}

// What the host set itself (source 1) is its own: an import writes over it where the deck gives
// the item, as ever, and leaves it where the deck does not, naming each such variable before its
// verdict. A deck that cannot be read leaves the maps as they were.
TEST(CaseInHostMaps, AnImportKeepsAndNamesWhatTheHostSetAndTheDeckDoesNotGive) {
    const std::string gas = example_text("natural_gas_cooler_si.wyi");
    Host h;
    ScalarMap S;
    ArrayMap A;
    prepare_host_maps(S, A);
    h.import(example_text("forced_draught_water_cooler_si.wyi"), S, A);
    const auto alone_gas = alone(gas);
    // One scalar and two elements of an array that the gas deck leaves out, one scalar it gives.
    ScalarMap gas_S;
    ArrayMap gas_A;
    ASSERT_TRUE(read_case_text(alone_gas.first, gas_S, gas_A).ok);
    std::string kept_scalar, given_scalar;
    for (const auto& [name, link] : S.entries()) {
        if (takes_text(name, false)) continue;
        const ScalarLink* in_gas = gas_S[name];
        const bool gas_gives = in_gas != nullptr && !in_gas->isEmpty();
        if (!gas_gives && link.isEmpty() && kept_scalar.empty()) kept_scalar = name;
        if (gas_gives && !link.isEmpty() && given_scalar.empty()) given_scalar = name;
    }
    ASSERT_FALSE(kept_scalar.empty());
    ASSERT_FALSE(given_scalar.empty());
    S[kept_scalar]->set_szValuePureSI(7.0);
    S[kept_scalar]->set_source(1);
    S[given_scalar]->set_szValuePureSI(-12345.0);
    S[given_scalar]->set_source(1);
    ArrayLink& fouling = *A["arFoulRes"];
    fouling.set_szValuesPureSI(2, 0.0004);
    fouling.set_source(2, 1);
    fouling.set_szValuesPureSI(3, 0.0005);
    fouling.set_source(3, 1);
    ASSERT_TRUE(gas_A["arFoulRes"] == nullptr || gas_A["arFoulRes"]->nonEmptySize() == 0);

    h.m.clear();
    const std::string before = write_case_text(S, A, true);
    h.e.ImportZRI(h.dir.file("no such deck.wyi").c_str(), &S, &A);
    EXPECT_EQ(h.m.final_line, FINAL_FATAL);
    EXPECT_EQ(write_case_text(S, A, true), before) << "a deck that could not be read changes nothing";

    h.m.clear();
    h.import(gas, S, A);
    EXPECT_EQ(h.m.final_line, FINAL_SUCCESS);
    const std::vector<std::string> kept = h.m.lines_of(KEY_HOST_VALUE_KEPT);
    ASSERT_EQ(kept.size(), 2u) << h.m.described;
    EXPECT_EQ(kept[0].rfind(kept_scalar + ": kept as the host set it (source 1)", 0), 0u) << kept[0];
    EXPECT_EQ(kept[1].rfind("arFoulRes (2 values): kept", 0), 0u) << kept[1];
    EXPECT_EQ(h.m.lines.back().first, KEY_FINAL) << "the verdict comes last";
    EXPECT_EQ(S[kept_scalar]->get_source(), 1);
    EXPECT_FALSE(S[kept_scalar]->isEmpty());
    EXPECT_EQ(host_text_to_real(fouling.element(3).text), 0.0005);
    double given = 0.0;
    S[given_scalar]->get_szValuePureSI(given);
    EXPECT_NE(given, -12345.0) << "the deck's value is written over the host's";
    EXPECT_EQ(S[given_scalar]->get_source(), 2);
}

// A host's number that is none (its text "nan", "inf" or "-inf") has no meaning any check or
// default could give it: the check refuses the case with error 557 naming it and its place, and
// the calculation does not run. A curve temperature that was nan used to be dropped with note 8810
// and the case rated; an infinite outside diameter was taken as not given. A value without a
// source, which the transfer clears, and a text that reads "inf" are no numbers the engine takes.
TEST(CaseInHostMaps, ANumberThatIsNoneIsRefusedWhereverItStands) {
    const std::string water = example_text("forced_draught_water_cooler_si.wyi");
    const struct {
        const char* name;
        int64_t element;  // 0 a scalar
        const char* text;
        int16_t source;
        const char* named;  // empty: not refused
    } rows[] = {
        {"Temperature", 3, "nan", 2, "Temperature, stream 1, set 1, point 3: nan"},
        {"LiquidDensity", 2, "-inf", 1, "LiquidDensity, stream 1, set 1, point 2: -inf"},
        {"TubeOD", 0, "inf", 1, "TubeOD: inf"},
        {"arTubeOD", 1, "nan", 1, "arTubeOD, element 1: nan"},
        {"arTubeOD", 4, "nan", 0, ""},
        {"DeckTitle", 0, "inf", 1, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.name) + " " + r.text);
        Host h;
        ScalarMap S;
        ArrayMap A;
        prepare_host_maps(S, A);
        h.import(water, S, A);
        if (r.element == 0) {
            S[r.name]->set_szValuePureSI(std::string_view(r.text));
            S[r.name]->set_source(r.source);
        } else {
            A[r.name]->set_szValuesPureSI(r.element, std::string_view(r.text));
            A[r.name]->set_source(r.element, r.source);
        }
        h.m.clear();
        h.e.TransferData(&S, &A);
        EXPECT_TRUE(h.e.CheckData(&S, &A));
        const bool refused = *r.named != '\0';
        EXPECT_EQ(h.m.error_text(MSG_HOST_VALUE_NOT_FINITE).starts_with(r.named), true)
            << h.m.error_text(MSG_HOST_VALUE_NOT_FINITE);
        if (refused) {
            EXPECT_NE(h.m.described.find(std::string(": ") + r.named), std::string::npos) << h.m.described;
        }
        EXPECT_EQ(h.m.lines_of(KEY_INPUT_FAILED).empty(), !refused);
        EXPECT_EQ(h.duty() == 0.0, refused);
        EXPECT_EQ(h.m.error_text(MSG_HOST_VALUE_NOT_FINITE).empty(), !refused) << "the calculation says why";
    }
}

// Several such values: the first is named whole, the rest as far as the message holds them.
TEST(CaseInHostMaps, SeveralNumbersThatAreNoneAreNamedInOneMessage) {
    Host h;
    ScalarMap S;
    ArrayMap A;
    prepare_host_maps(S, A);
    h.import(example_text("forced_draught_water_cooler_si.wyi"), S, A);
    A["Temperature"]->set_szValuesPureSI(3, std::string_view("nan"));
    A["LiquidViscosity"]->set_szValuesPureSI(1, std::string_view("inf"));
    h.e.TransferData(&S, &A);
    h.e.CheckData(&S, &A);
    EXPECT_TRUE(h.m.error_text(MSG_HOST_VALUE_NOT_FINITE)
                    .starts_with("LiquidViscosity, stream 1, set 1, point 1: inf; 1 more: Temperature, stream 1, "
                                 "set 1, point 3: nan "))
        << h.m.error_text(MSG_HOST_VALUE_NOT_FINITE);
}

// A host that imports a deck, edits the case in its maps and checks it without a transfer of its
// own: the check reads the edited maps, finds what is wrong in them, and the calculation after it
// rates the edited case, as it does after a transfer. The edit used to be neither checked nor
// used. Given one map of the two, the check cannot read the case again: it says so.
TEST(CaseInHostMaps, ACheckReadsTheMapsTheHostEditedAfterTheImport) {
    const std::string water = example_text("forced_draught_water_cooler_si.wyi");
    const auto edit_flow = [](ScalarMap& S) {
        double flow = 0.0;
        S["FlRaTS"]->get_szValuePureSI(flow);
        S["FlRaTS"]->set_szValuePureSI(0.8 * flow);
    };
    double transferred = 0.0;
    {
        Host h;
        ScalarMap S;
        ArrayMap A;
        prepare_host_maps(S, A);
        h.import(water, S, A);
        edit_flow(S);
        h.e.TransferData(&S, &A);
        transferred = h.duty();
    }
    const double unedited = alone(water).second;
    ASSERT_GT(transferred, 0.0);
    ASSERT_GT(std::fabs(transferred - unedited), 1.0) << "the edit changes the duty";

    const struct {
        bool both_maps;
        bool edit;
        const char* why;
    } rows[] = {
        {true, true, "the edited maps"},
        {true, false, "the maps as imported"},
        {false, true, "the scalar map alone, edited"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        Host h;
        ScalarMap S;
        ArrayMap A;
        prepare_host_maps(S, A);
        h.import(water, S, A);
        if (r.edit) edit_flow(S);
        h.m.clear();
        h.e.CheckData(&S, r.both_maps ? &A : nullptr);
        EXPECT_EQ(h.m.lines_of(KEY_EDITS_NOT_SEEN).size(), r.both_maps ? 0u : 1u);
        EXPECT_EQ(h.duty(), r.edit && r.both_maps ? transferred : unedited);
    }

    // Maps the engine has not seen are only written into: the check is the imported deck's.
    {
        Host h;
        h.dir.write("case.wyi", water);
        h.e.ImportZRI(h.dir.file("case.wyi").c_str(), nullptr, nullptr);
        ScalarMap S;
        ArrayMap A;
        prepare_host_maps(S, A);
        h.e.CheckData(&S, &A);
        EXPECT_FALSE(S["TubeOD"]->isEmpty()) << "the checked case written into them";
        EXPECT_TRUE(h.m.lines_of(KEY_EDITS_NOT_SEEN).empty());
        EXPECT_EQ(h.duty(), unedited);
        // Written into is not read: an edit of them afterwards is no edit of the case the engine
        // holds (it was taken for one, and the maps read as the whole case).
        edit_flow(S);
        h.m.clear();
        h.e.CheckData(&S, &A);
        EXPECT_EQ(h.duty(), unedited);
    }

    // An edit the check refuses is refused without a transfer too.
    Host h;
    ScalarMap S;
    ArrayMap A;
    prepare_host_maps(S, A);
    h.import(water, S, A);
    A["Temperature"]->set_szValuesPureSI(3, std::string_view("nan"));
    h.e.CheckData(&S, &A);
    EXPECT_FALSE(h.m.error_text(MSG_HOST_VALUE_NOT_FINITE).empty()) << h.m.described;
    EXPECT_EQ(h.duty(), 0.0);
}

// A map counts every change of what the engine would read from it (a value, a source, a layout, a
// variable made), and no status; a copy is a map of its own, whose changes leave the original's
// count alone.
TEST(CaseInHostMaps, AMapCountsTheChangesOfWhatTheEngineReads) {
    ScalarMap S;
    ArrayMap A;
    S.create("TubeOD").set_szValuePureSI(0.0254);
    A.create("arTubeOD").set_szValuesPureSI(1, 0.0254);
    const struct {
        const char* what;
        void (*change)(ScalarMap&, ArrayMap&);
        bool counts;
    } rows[] = {
        {"a scalar's value", [](ScalarMap& s, ArrayMap&) { s["TubeOD"]->set_szValuePureSI(0.03); }, true},
        {"a scalar's source", [](ScalarMap& s, ArrayMap&) { s["TubeOD"]->set_source(1); }, true},
        {"a scalar's value written in place", [](ScalarMap& s, ArrayMap&) { s["TubeOD"]->value().text = "1"; }, true},
        {"an element's value", [](ScalarMap&, ArrayMap& a) { a["arTubeOD"]->set_szValuesPureSI(1, 0.03); }, true},
        {"an element's source", [](ScalarMap&, ArrayMap& a) { a["arTubeOD"]->set_source(1, 1); }, true},
        {"an array's layout", [](ScalarMap&, ArrayMap& a) { a["arTubeOD"]->set_shape(2, 20, 24); }, true},
        {"a variable made", [](ScalarMap& s, ArrayMap&) { s.create("TubeID"); }, true},
        {"a scalar's status", [](ScalarMap& s, ArrayMap&) { s["TubeOD"]->set_status(4); }, false},
        {"an element's status", [](ScalarMap&, ArrayMap& a) { a["arTubeOD"]->set_status(1, 4); }, false},
        {"a value read", [](ScalarMap& s, ArrayMap&) { double v = 0; s["TubeOD"]->get_szValuePureSI(v); }, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        const uint64_t scalars = S.changes(), arrays = A.changes();
        r.change(S, A);
        EXPECT_EQ(S.changes() + A.changes() != scalars + arrays, r.counts);
    }
    ScalarMap copy = S;
    const uint64_t before = S.changes();
    copy["TubeOD"]->set_szValuePureSI(0.05);
    EXPECT_EQ(S.changes(), before);
    EXPECT_EQ(S["TubeOD"]->value().text, "1");
}

// The older road for imports too (SetInputSource(1)): the deck is read by that road's reader, the
// host is given the case, and a calculation on that road rates it within 1 % of the default road,
// with or without a transfer between. The import used to leave the exchange block empty and every
// calculation then failed for want of every item (errors 507, 524, 545-547).
TEST(CaseInHostMaps, TheOlderRoadImportsACaseThatRuns) {
    for (const char* name : {"forced_draught_water_cooler_si.wyi", "forced_draught_water_cooler_british.wyi",
                             "natural_gas_cooler_si.wyi", "small_water_cooler_si.wyi", "steam_condenser_si.wyi",
                             "forced_draught_water_cooler_design_si.wyi"}) {
        SCOPED_TRACE(name);
        const std::string deck = example_text(name);
        const double default_road = alone(deck).second;
        ASSERT_GT(default_road, 0.0);
        // The older road's calculation of the default road's import (SetInputSource(2)): the road's
        // own rules make the difference from the default road's duty (the given conductivities of
        // line 141 taken whatever the material: 0.63 % of the water coolers' duty), not its import.
        // The design search differs by 0.04 %: without the exchange-block check after the road it
        // sizes the headers without the checked input's words.
        double older_road = 0.0;
        {
            Host h(2);
            ScalarMap S;
            ArrayMap A;
            prepare_host_maps(S, A);
            h.import(deck, S, A);
            older_road = h.duty();
        }
        for (const bool transfer : {false, true}) {
            SCOPED_TRACE(transfer ? "transferred" : "as imported");
            Host h(1);
            ScalarMap S;
            ArrayMap A;
            prepare_host_maps(S, A);
            h.import(deck, S, A);
            EXPECT_EQ(h.m.final_line, FINAL_SUCCESS) << h.m.described;
            EXPECT_FALSE(S["TubeOD"]->isEmpty()) << "the host is given the case";
            if (transfer) h.e.TransferData(&S, &A);
            const double duty = h.duty();
            EXPECT_NEAR(duty, default_road, 0.01 * default_road) << h.m.described;
            if (std::string_view(name) != "forced_draught_water_cooler_design_si.wyi") {
                EXPECT_EQ(duty, older_road);
            }
        }
    }
}

// The older road reports a case as the deck it was imported from says (units of output 010.1,
// lines a page 010.4, the START line's output form, the deck's unit sets for the values its
// messages show), however the host gets to the check: straight after the import, after a transfer
// of the maps, after an edit of them that the check reads, or after a check before the edit. None
// of these settings has a host variable: a transfer of the import's maps used to leave the page
// at 85 lines, and one after a check the reports in SI on the terminal sheet alone. The case of
// other maps (a copy is a map of its own) begun after a check gets none of the deck's settings.
TEST(CaseInHostMaps, TheOlderRoadReportsACaseAsTheDeckItWasImportedFromSays) {
    // British reports (010.1 = 2) of 40 lines a page, British input (010.5 = 2), both output forms
    // (START ... B): none is what the older road takes when nothing says otherwise.
    const std::string deck =
        test::with_line(example_text("forced_draught_water_cooler_british.wyi"), "010 2 0 1 60 2", "010 2 0 1 40 2");
    ASSERT_NE(deck.find("START WYMO6 B SIMU"), std::string::npos);
    constexpr int64_t BRITISH = 2, BOTH_FORMS = 3, DECK_LINES = 40, LEAST_LINES = 85;
    const auto edit_flow = [](ScalarMap& S) {
        double flow = 0.0;
        S["FlRaTS"]->get_szValuePureSI(flow);
        S["FlRaTS"]->set_szValuePureSI(0.9 * flow);
    };
    enum class Before { nothing, transfer, edit, check_then_edit, calculation_then_transfer, other_maps };
    const struct {
        int selector;
        Before before;
        const char* why;
    } rows[] = {
        {1, Before::nothing, "the check straight after the import"},
        {1, Before::transfer, "a transfer of the imported maps"},
        {1, Before::edit, "an edit that the check reads"},
        {1, Before::check_then_edit, "a check, then an edit that the second check reads"},
        {1, Before::calculation_then_transfer, "a calculation, then a transfer"},
        {2, Before::edit, "the default road's import, an edit that the older road's check reads"},
        {2, Before::check_then_edit, "the default road's import, a check, then an edit"},
        {1, Before::other_maps, "a check, then a copy of the maps, which describes another case"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        Host h(r.selector);
        ScalarMap S;
        ArrayMap A;
        prepare_host_maps(S, A);
        h.import(deck, S, A);
        ASSERT_EQ(h.m.final_line, FINAL_SUCCESS) << h.m.described;
        ScalarMap copy_S = S;
        ArrayMap copy_A = A;
        switch (r.before) {
            case Before::nothing: break;
            case Before::transfer: h.e.TransferData(&S, &A); break;
            case Before::edit: edit_flow(S); break;
            case Before::check_then_edit:
                h.e.CheckData(&S, &A);
                edit_flow(S);
                break;
            case Before::calculation_then_transfer:
                h.e.Execute();
                h.e.TransferData(&S, &A);
                break;
            case Before::other_maps:
                h.e.CheckData(&S, &A);
                h.e.TransferData(&copy_S, &copy_A);
                break;
        }
        h.m.clear();
        const bool other = r.before == Before::other_maps;
        EXPECT_TRUE(other ? h.e.CheckData(&copy_S, &copy_A) : h.e.CheckData(&S, &A));
        EXPECT_TRUE(h.m.line_of(KEY_INPUT_FAILED).empty()) << h.m.described;
        const Core& c = h.e.core();
        EXPECT_EQ(c.QDVICE.MLNMXQ, other ? LEAST_LINES : DECK_LINES) << "lines a page";
        EXPECT_EQ(c.QCNTRL.JUNOPQ == BRITISH, !other) << "units of output";
        EXPECT_EQ(c.QDVICE.MWOUTQ == BOTH_FORMS, !other) << "output form";
        EXPECT_EQ(c.QCNTRL.JUNIT(2) == BRITISH, !other) << "the unit set of the tube-side values";
        EXPECT_GT(h.duty(), 0.0) << h.m.described;
    }
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
