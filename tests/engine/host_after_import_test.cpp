// What a host gets after an import: the import's checks cover whatever the host transfers
// afterwards, the import leaves no result of the case before it, and a run folder or deck path
// too long for the run's name fields is refused with its reason instead of cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/run/message_blocks.h"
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

namespace fs = std::filesystem;
using test::example_text;

using Heard = test::HeardMonitor;

// The deck written into the folder and imported into fresh maps.
void import_deck(Engine& e, const TempFolder& dir, const std::string& deck, ScalarMap& S, ArrayMap& A) {
    dir.write("case.wyi", deck);
    prepare_host_maps(S, A);
    e.ImportZRI(dir.file("case.wyi").c_str(), &S, &A);
}

// The element of the host array that holds the value (the first such), 0 when none does.
int64_t element_holding(const ArrayLink& a, double value) {
    for (int64_t i = 1; i <= a.size(); ++i) {
        double v = 0;
        a.get_szValuesPureSI(i, v);
        if (!a.element(i).text.empty() && std::abs(v - value) < 1e-9) return i;
    }
    return 0;
}

// A host that edits an imported case: each edit below was checked when the import read it from a
// deck, and used to pass unchecked when the host changed it afterwards (the check skipped every
// case that came from a deck, and then every liquid and vapour row of one). The check now finds
// it, and a calculation of it never ends as a success; the unchanged import is not checked a
// second time (its finding came once, with the import). A host that transfers the case again
// after the calculation gets the same answer: a calculation begins another case, yet what the
// import vouched for it vouches for still.
TEST(EditsAfterImport, TheCheckFindsWhatTheHostChangedAndOnlyThat) {
    const std::string gas = example_text("natural_gas_cooler_si.wyi");
    // Fractions that sum to 0.9: the deck's own warning 645 comes with the import.
    const std::string gas_short = test::with_line(gas, "402 1 1 2 3 15 -0.70", "402 1 1 2 3 15 -0.60");
    // A fraction of 2: the import refuses it, and a host that transfers the case as it came has it
    // refused again.
    const std::string gas_two = test::with_line(gas, "402 1 1 2 3 15 -0.70", "402 1 1 2 3 15 2");
    const std::string water = example_text("forced_draught_water_cooler_si.wyi");
    enum Edit {
        none,
        methane_fraction,
        curve_temperature_cleared,
        liquid_viscosity_cleared,
        liquid_viscosity_past_temperatures,
        liquid_density,
        bays_per_unit
    };
    struct Row {
        const std::string* deck;
        Edit edit;
        double value;      // the edited value
        int32_t message;   // the finding the edit calls for
        int64_t in_check;  // times the check sends it
        bool fatal;        // the calculation ends with a fatal error
        const char* why;
    };
    const Row rows[] = {
        {&gas, methane_fraction, 2.0, MSG_DECK_COMPONENT_FRACTION_BEYOND_ONE, 1, true, "a fraction of 2"},
        {&gas, methane_fraction, -0.80, MSG_DECK_COMPONENT_FRACTIONS_NORMALISED, 1, false, "now they sum to 1.1"},
        {&gas_two, none, 0.0, CHECK_LIST_NUMBER + 3, 7, true,
         "a failed import vouches for nothing, and gives the maps nothing: the check finds them empty"},
        {&gas_short, none, 0.0, MSG_DECK_COMPONENT_FRACTIONS_NORMALISED, 0, false, "the import said it once"},
        {&gas_short, methane_fraction, -0.70, MSG_DECK_COMPONENT_FRACTIONS_NORMALISED, 0, false,
         "mended by the host: nothing to say"},
        {&water, curve_temperature_cleared, 0.0, MSG_DECK_THX_POINTS_DIFFER, 6, true,
         "a point without temperature: its enthalpy and each of its five liquid properties, as in a case file"},
        {&water, liquid_viscosity_cleared, 0.0, MSG_DECK_THX_POINTS_DIFFER, 1, true,
         "a liquid point without its viscosity, the curve untouched"},
        {&water, liquid_viscosity_past_temperatures, 0.0002, MSG_DECK_THX_POINTS_DIFFER, 1, true,
         "a viscosity at an eighth point, past the seven temperatures"},
        {&water, liquid_density, 1e9, CHECK_LIST_NUMBER + 2, 1, true, "a density beyond the allowed range"},
        {&water, bays_per_unit, 1.5, MSG_DECK_COUNT_NOT_WHOLE, 1, false, "1.5 bays"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        ArrayLink* viscosity = nullptr;
        TempFolder dir;
        Heard m;
        Engine e(&m);
        e.UseComponentDatabank(Engine::DatabankChoice::Public);
        e.SetRunFolder(dir.file(""));
        ScalarMap S;
        ArrayMap A;
        import_deck(e, dir, *r.deck, S, A);
        ASSERT_EQ(m.final_line, r.deck == &gas_two ? FINAL_FATAL : FINAL_SUCCESS);
        if (r.deck == &gas_two) EXPECT_EQ(m.count(MSG_DECK_COMPONENT_FRACTION_BEYOND_ONE), 1) << "the import's own finding";
        if (r.deck == &gas_short) EXPECT_EQ(m.count(r.message), 1) << "the import's own finding";
        switch (r.edit) {
            case none: break;
            case methane_fraction: A["CompSetLines"]->set_szValuesPureSI(6, r.value); break;
            case curve_temperature_cleared: {
                ArrayLink& t = *A["Temperature"];
                const int64_t at = element_holding(t, 40.0 + 273.15);
                ASSERT_GT(at, 0) << "the curve's first temperature";
                t.set_szValuesPureSI(at, std::string_view());
                break;
            }
            case liquid_viscosity_cleared:
                viscosity = A["LiquidViscosity"];
                ASSERT_EQ(element_holding(*viscosity, 0.466e-3), 3);
                viscosity->set_szValuesPureSI(3, std::string_view());
                break;
            case liquid_viscosity_past_temperatures:
                viscosity = A["LiquidViscosity"];
                ASSERT_EQ(viscosity->nonEmptySize(), 7);
                viscosity->set_szValuesPureSI(8, r.value);
                viscosity->set_source(8, 1);  // the user's
                break;
            case liquid_density: A["LiquidDensity"]->set_szValuesPureSI(2, r.value); break;
            case bays_per_unit: S["BayPar"]->set_szValuePureSI(r.value); break;
        }
        for (const int call : {1, 2}) {
            SCOPED_TRACE(call == 1 ? "after the import" : "again, after the calculation");
            m.clear();
            e.TransferData(&S, &A);
            e.CheckData(&S, &A);
            EXPECT_EQ(m.count(r.message), r.in_check);
            EXPECT_EQ(m.as_error(r.message), r.fatal);
            if (r.fatal) EXPECT_EQ(m.line_of(KEY_INPUT_FAILED).empty(), false) << "the check says the input failed";
            m.clear();
            e.Execute();
            EXPECT_EQ(m.final_line, r.fatal ? FINAL_FATAL : FINAL_SUCCESS);
        }
    }
}

// A deck may leave a row's point out on purpose ("*"): the reader accepts it and the property
// set-up takes the points the row gives, where a case file that leaves the point out is refused
// (its rows are held to the points of their phase). The imported deck rates on every call of a
// host that transfers it as it came, also after a calculation, which begins another case and used
// to have the point refused as one no import vouched for. A point the host clears beside it is
// refused, named by its array and point; put back, the case rates as it did.
TEST(EditsAfterImport, APointTheDeckLeftOutStaysAcceptedWhileTheHostsEditIsRefused) {
    const std::string deck = test::with_line(example_text("forced_draught_water_cooler_si.wyi"),
                                             "314 0.653 0.547 0.466 0.404 0.354 0.315 0.282",
                                             "314 0.653 0.547 0.466 * 0.354 0.315 0.282");
    TempFolder dir;
    Heard m;
    Engine e(&m);
    e.SetRunFolder(dir.file(""));
    ScalarMap S;
    ArrayMap A;
    import_deck(e, dir, deck, S, A);
    ASSERT_EQ(m.final_line, FINAL_SUCCESS);
    ArrayLink& viscosity = *A["LiquidViscosity"];
    ASSERT_TRUE(viscosity.element(4).text.empty()) << "the point left out";
    ASSERT_EQ(element_holding(viscosity, 0.466e-3), 3);
    // One call of the host: the case transferred, checked and calculated; its duty, 0 without one.
    const auto duty_of_call = [&] {
        m.clear();
        e.TransferData(&S, &A);
        e.CheckData(&S, &A);
        e.Execute();
        return m.final_line == FINAL_SUCCESS ? test::sent_duty(e) : 0.0;
    };
    const double duty = duty_of_call();
    EXPECT_GT(duty, 7.0e5) << m.described;
    EXPECT_EQ(m.count(MSG_DECK_THX_POINTS_DIFFER), 0) << m.described;
    EXPECT_EQ(duty_of_call(), duty) << "the second call, after the calculation: " << m.described;

    viscosity.set_szValuesPureSI(3, std::string_view());
    EXPECT_EQ(duty_of_call(), 0.0);
    EXPECT_EQ(m.count(MSG_DECK_THX_POINTS_DIFFER), 2) << "from the check and again from the calculation";
    EXPECT_NE(m.described.find("LiquidViscosity[] of data set 1, point 3 no value here"), std::string::npos)
        << m.described;
    EXPECT_EQ(m.described.find("point 4"), std::string::npos) << m.described;

    viscosity.set_szValuesPureSI(3, 0.466e-3);
    EXPECT_EQ(duty_of_call(), duty) << m.described;

    // The import hands the point over as left out on purpose: its element there, without value,
    // with source 0. So a new engine given the same maps rates them as the import's engine does,
    // also after the gap's temperature moved (70 to 71.85 deg C): the row still leaves the point
    // out on purpose, and the property set-up bridges it at its new temperature.
    ASSERT_EQ(viscosity.element(4).source, 0);
    ArrayLink& temperature = *A["Temperature"];
    ASSERT_EQ(element_holding(temperature, 343.15), 4);
    temperature.set_szValuesPureSI(4, 345.0);
    const double moved = duty_of_call();
    EXPECT_GT(moved, 7.0e5) << m.described;
    const auto fresh_call = [&](std::string& described) {
        Heard fresh_heard;
        Engine fresh(&fresh_heard);
        fresh.SetRunFolder(dir.file(""));
        fresh.TransferData(&S, &A);
        fresh.CheckData(&S, &A);
        fresh.Execute();
        described = fresh_heard.described;
        return fresh_heard.final_line == FINAL_SUCCESS ? test::sent_duty(fresh) : 0.0;
    };
    std::string fresh_said;
    EXPECT_EQ(fresh_call(fresh_said), moved) << fresh_said;

    // The same empty element with a source is a value the host had and cleared: refused by both
    // engines alike, named by its array and point.
    viscosity.set_source(4, 2);
    EXPECT_EQ(duty_of_call(), 0.0) << m.described;
    EXPECT_NE(m.described.find("LiquidViscosity[] of data set 1, point 4 no value here"), std::string::npos)
        << m.described;
    EXPECT_EQ(fresh_call(fresh_said), 0.0);
    EXPECT_NE(fresh_said.find("LiquidViscosity[] of data set 1, point 4 no value here"), std::string::npos)
        << fresh_said;
}

// An import begins a case: a host that collects results after it gets none of the case
// calculated before it (the water cooler's duty used to come after importing the gas cooler).
TEST(EditsAfterImport, AnImportLeavesNoResultOfTheCaseBefore) {
    auto results = [](Engine& e) {
        ScalarMap RS;
        ArrayMap RA;
        prepare_result_maps(RS, RA);
        e.TransferResults(&RS, &RA);
        return write_case_text(RS, RA, true);
    };
    TempFolder dir;
    ScalarMap S;
    ArrayMap A;
    Engine fresh;
    fresh.SetRunFolder(dir.file(""));
    import_deck(fresh, dir, example_text("natural_gas_cooler_si.wyi"), S, A);
    const std::string none = results(fresh);

    Engine e;
    e.SetRunFolder(dir.file(""));
    import_deck(e, dir, example_text("forced_draught_water_cooler_si.wyi"), S, A);
    e.TransferData(&S, &A);
    e.Execute();
    ASSERT_NE(results(e), none) << "the calculation sent results";
    import_deck(e, dir, example_text("natural_gas_cooler_si.wyi"), S, A);
    EXPECT_EQ(results(e), none);
}

// A folder of exactly `length` characters with its closing '/', made inside the test's folder
// out of parts short enough for the file system.
std::string folder_of_length(const TempFolder& dir, std::size_t length) {
    std::string path = dir.path().string();
    while (path.size() + 1 < length) {
        const std::size_t part = std::min<std::size_t>(100, length - path.size() - 1);
        path += "/" + std::string(part - 1, 'f');
        if (path.size() + 1 == length - 1) path += "g";  // a part of one letter would need two
    }
    path += "/";
    fs::create_directories(path);
    return path;
}

// Every regular file under the folder, as paths.
std::vector<std::string> files_under(const fs::path& folder) {
    std::vector<std::string> files;
    for (const auto& f : fs::recursive_directory_iterator(folder))
        if (f.is_regular_file()) files.push_back(f.path().string());
    return files;
}

// The run files of a check and a calculation are named in the run folder (FNAME.WYI and its
// siblings); a folder too long for those names used to cut them: no run file and no word of it
// with a successful verdict, or, past 256 characters, files named from the cut folder written
// beside it. Now the call is refused, the host hears of the run files that were not written, and
// no verdict says success; nothing lands outside the folder.
TEST(RunFolder, AFolderTooLongForTheRunFileNamesIsRefusedWithItsReason) {
    const std::string deck = example_text("small_water_cooler_si.wyi");
    for (const std::size_t length : {244u, 245u, 256u, 257u, 300u}) {
        SCOPED_TRACE(length);
        TempFolder dir;
        const std::string folder = folder_of_length(dir, length);
        ASSERT_EQ(folder.size(), length);
        const bool fits = length <= 244;
        Heard m;
        Engine e(&m);
        e.SetRunFolder(folder);
        ScalarMap S;
        ArrayMap A;
        import_deck(e, dir, deck, S, A);
        EXPECT_EQ(m.final_line, fits ? FINAL_SUCCESS : FINAL_FATAL);
        m.clear();
        e.TransferData(&S, &A);
        EXPECT_EQ(e.CheckData(&S, &A), fits);
        e.Execute();
        EXPECT_EQ(m.final_line, fits ? FINAL_SUCCESS : FINAL_FATAL);
        const std::string not_written = m.line_of(KEY_FILE_NOT_WRITTEN);
        if (fits) {
            EXPECT_EQ(not_written, "");
            EXPECT_TRUE(fs::exists(folder + "FNAME.WYL"));
        } else {
            EXPECT_NE(not_written.find(folder), std::string::npos) << not_written;
            EXPECT_NE(not_written.find("longer than the 244"), std::string::npos) << not_written;
        }
        // The import's run files are named from the deck, beside it; nothing else outside the folder.
        for (const std::string& f : files_under(dir.path())) {
            const bool in_folder = f.rfind(folder, 0) == 0;
            const bool beside_deck = fs::path(f).parent_path() == dir.path() && fs::path(f).stem() == "case";
            EXPECT_TRUE(beside_deck || (fits && in_folder)) << f;
        }
    }
}

// A deck path longer than the engine takes is refused with that reason, not as a deck that could
// not be read; one that fits is imported.
TEST(RunFolder, ADeckPathTooLongIsRefusedWithItsReason) {
    const std::string deck = example_text("small_water_cooler_si.wyi");
    for (const std::size_t length : {253u, 254u, 300u}) {
        SCOPED_TRACE(length);
        TempFolder dir;
        const std::string folder = folder_of_length(dir, length - 8);
        const std::string path = folder + "case.wyi";
        ASSERT_EQ(path.size(), length);
        { std::ofstream(path) << deck; }
        Heard m;
        Engine e(&m);
        e.SetRunFolder(dir.file(""));
        ScalarMap S;
        ArrayMap A;
        prepare_host_maps(S, A);
        e.ImportZRI(path.c_str(), &S, &A);
        if (length <= 253) {
            EXPECT_EQ(m.final_line, FINAL_SUCCESS);
            continue;
        }
        EXPECT_EQ(m.final_line, FINAL_FATAL);
        EXPECT_EQ(m.count(MSG_DECK_NOT_OPENED), 1);
        const std::string failed = m.line_of(KEY_FAILED_OPEN);
        EXPECT_NE(failed.find("longer than the 253"), std::string::npos) << failed;
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
