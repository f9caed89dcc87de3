// The engine class: run-mode settlement, the stop word, the general call to the insert component,
// an import through the class, and a failure inside a check.
#include "wymo/engine.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/base/units.h"
#include "core/core.h"
#include "core/heat_transfer/insert_component_blocks.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/databanks/public_databank.h"
#include "core/results/result_names.h"
#include "data/message_names.h"
#include "engine/host_case_runs.h"
#include "core/run/run_blocks.h"
#include "engine/monitor_bridge.h"
#include "run/run_test_files.h"
#include "wymo/case_file.h"
#include "wymo/host_case.h"
#include "wymo/host_monitor.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

class RecordingMonitor : public HostMonitor {
public:
    void WinMon(std::string_view key, std::string_view line) override {
        lines.emplace_back(std::string(key), std::string(line));
        if (throw_on_closing_line && key == " ") throw std::runtime_error("monitor failed");
    }
    void QTVWinMsg(int32_t number, int32_t, std::string_view) override { messages.push_back(number); }
    int32_t GetMode() override {
        ++mode_asked;
        return mode;
    }

    std::vector<std::pair<std::string, std::string>> lines;
    std::vector<int32_t> messages;
    int32_t mode = -1;
    int mode_asked = 0;
    bool throw_on_closing_line = false;
};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const std::string DECK =
    "START WYMO6 B SIMU\n"
    "001 OPTS S\n"
    "020 1 10 1 2\n"
    "101 GEOM S\n"
    "102 1 1 2 1\n"
    "EXEC\n"
    "FINISH\n";


TEST(RunMode, SettledFromTheHostAnswerAndTheHostKind) {
    struct Row { int32_t host; int64_t kind; int32_t mode; };
    const Row rows[] = {{3, 0, 5}, {3, 1, 5}, {3, 2, 5}, {4, 0, 5}, {4, 1, 5}, {4, 2, 6}, {2, 2, 2}, {0, 1, 0}, {-1, 2, -1}};
    for (const Row& r : rows) EXPECT_EQ(settle_run_mode(r.host, r.kind), r.mode) << r.host << " " << r.kind;
}

TEST(RunMode, HostKindFromTheMainProgramName) {
    struct Row { const char* name; int64_t kind; };
    const Row rows[] = {{"C:\\PROGRAMS\\KOVELSIM.EXE", 2}, {"C:\\torva.exe", 1}, {"/usr/bin/wymo", 0},
                        {"C:\\Ksmain.exe\\Torva.exe", 2},  // the later test of the list wins
                        {"/opt/TORVAENGINE.EXE", 1}, {"/opt/t0rva.exe", 0}, {"/opt/kovel/sim.exe", 0},
                        {"/opt/KSMAIN.EX", 0}};
    for (const Row& r : rows) EXPECT_EQ(DetectHostKind(r.name), r.kind) << r.name;
}

TEST(EngineClass, TheRunModeIsAskedUntilSettledAndThenKept) {
    RecordingMonitor m;
    Engine e(&m);
    e.Execute();
    e.Execute();
    EXPECT_EQ(m.mode_asked, 2) << "-1 is asked again";
    m.mode = 2;
    e.Execute();
    e.Execute();
    EXPECT_EQ(m.mode_asked, 3) << "a settled mode is never asked again";
}

// The host's databank choice reaches the core, survives the reset at the start of a run, and can be
// taken back to the default.
TEST(EngineClass, TheDatabankChoiceHoldsAcrossRunsUntilChanged) {
    RecordingMonitor m;
    Engine e(&m);
    auto is_public = [&e] {
        return dynamic_cast<PublicComponentDatabank*>(e.core().component_databank.databank.get()) != nullptr;
    };
    EXPECT_FALSE(is_public()) << "not available by default";
    e.UseComponentDatabank(Engine::DatabankChoice::Public);
    EXPECT_TRUE(is_public());
    ScalarMap scalars;
    ArrayMap arrays;
    e.ImportZRI(nullptr, &scalars, &arrays);  // resets the core, imports nothing
    EXPECT_TRUE(is_public()) << "kept through the reset";
    e.UseComponentDatabank(Engine::DatabankChoice::NotAvailable);
    ASSERT_NE(e.core().component_databank.databank, nullptr);
    EXPECT_FALSE(is_public());
}

// The calculation is not in this build: an execution ends with the refusal and a fatal final line.
TEST(EngineClass, AnExecutionEndsWithTheRunKindRefused) {
    RecordingMonitor m;
    Engine e(&m);
    ScalarMap S;
    ArrayMap A;
    e.TransferData(&S, &A);
    e.Execute();
    ASSERT_FALSE(m.lines.empty());
    EXPECT_EQ(m.lines.back(), (std::pair<std::string, std::string>{"WY9", "-- completed with a fatal error    "}));
}

TEST(EngineClass, StopActsOnlyOnceTheStopFlagsAreRegistered) {
    Engine e;
    e.Stop(0);
    EXPECT_EQ(e.core().STOP_FLAGS.words[0], 0) << "nothing registered yet";
    ScalarMap S;
    e.TransferData(&S, nullptr);
    e.Stop(0);
    EXPECT_EQ(e.core().STOP_FLAGS.words[0], 1);
    e.TransferData(&S, nullptr);
    EXPECT_EQ(e.core().STOP_FLAGS.words[0], 1) << "a transfer within the case keeps the case's stop";
    e.Execute();
    e.TransferData(&S, nullptr);
    EXPECT_EQ(e.core().STOP_FLAGS.words[0], 0) << "a transfer after a calculation begins a case, its stop clear";
    e.Stop(0);
    ScalarMap imported;
    e.ImportZRI(nullptr, &imported, nullptr);
    EXPECT_EQ(e.core().STOP_FLAGS.words[0], 0) << "an import begins a case, its stop clear";
}

TEST(EngineClass, ImportWritesEveryValueWithSourceTwoAndEndsWithTheFinalLine) {
    TempFolder dir;
    dir.write("CASE.WYI", DECK);
    RecordingMonitor m;
    Engine e(&m);
    e.SetRunFolder(folder_text(dir));
    ScalarMap S;
    ArrayMap A;
    prepare_host_maps(S, A);
    S["EquipType"]->set_szValuePureSI(7.0);
    S["EquipType"]->set_source(1);  // the user's own value: an import writes over it
    e.ImportZRI(dir.file("CASE.WYI").c_str(), &S, &A);
    EXPECT_EQ(S["CalcStepsPerTube"]->value().text, "10");
    EXPECT_EQ(S["CalcStepsPerTube"]->get_source(), 2);
    EXPECT_EQ(S["EquipType"]->value().text, "1");
    EXPECT_EQ(S["EquipType"]->get_source(), 2);
    EXPECT_EQ(S["FanPerBay"]->value().text, "2");
    EXPECT_TRUE(S["TubeOD"]->isEmpty()) << "not in the deck";
    EXPECT_EQ(m.lines.back(), (std::pair<std::string, std::string>{"WY9", "-- successfully completed          "}));
    EXPECT_TRUE(dir.exists("CASE.WYE")) << "the run files beside the deck";
}

TEST(EngineClass, ANullDeckImportsNothing) {
    RecordingMonitor m;
    Engine e(&m);
    ScalarMap S;
    ArrayMap A;
    prepare_host_maps(S, A);
    e.ImportZRI(nullptr, &S, &A);
    EXPECT_TRUE(m.lines.empty());
}

// Every file a call is given is opened as a regular file first, without waiting: a folder, a
// FIFO nobody writes, a device, an empty name or a file that is not there gets false (or, for an
// import, message 17 and the fatal final line) with the reason. A material table given as a
// folder used to end the host with an exception; an empty deck name ended the import without a
// word; a FIFO held the call for ever.
TEST(EngineClass, EveryFileACallIsGivenIsOpenedAsARegularFileFirst) {
    TempFolder dir;
    std::filesystem::create_directory(dir.path() / "folder");
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    struct Row {
        std::string path;
        const char* reason;
    };
    const Row rows[] = {{dir.file("folder"), "folder"},
                        {dir.file("fifo"), "it is a FIFO, not a regular file"},
                        {"/dev/null", "it is a device, not a regular file"},
                        {"", ""},
                        {dir.file("nosuch"), "No such file or directory"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path.empty() ? "an empty name" : row.path);
        RecordingMonitor m;
        Engine e(&m);
        e.SetRunFolder(folder_text(dir));
        std::string error;
        EXPECT_FALSE(e.UseMaterialTable(row.path, error));
        EXPECT_NE(error.find(row.reason), std::string::npos) << error;

        ScalarMap S;
        ArrayMap A;
        prepare_host_maps(S, A);
        e.ImportZRI(row.path.c_str(), &S, &A);
        EXPECT_NE(std::find(m.messages.begin(), m.messages.end(), MSG_DECK_NOT_OPENED), m.messages.end());
        ASSERT_FALSE(m.lines.empty());
        EXPECT_EQ(m.lines.back(), (std::pair<std::string, std::string>{"WY9", std::string(FINAL_FATAL)}));
        bool named = false;
        for (const auto& [key, line] : m.lines) named = named || (key == KEY_FAILED_OPEN && has(line, row.reason));
        EXPECT_TRUE(named || row.path.empty());

        const CaseFileStatus read = read_case_file(row.path, S, A);
        EXPECT_FALSE(read.ok);
        EXPECT_NE(read.message.find(row.reason), std::string::npos) << read.message;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "folder" || name == "fifo") << "a file made for an input that is none: " << name;
    }
}

// A successful run of the example through the library sends the host nothing that reads as a
// failure: no failed open and no "terminated" (the cost databanks, which the example does not
// have and the rating does not need, used to send both).
TEST(EngineCases, ASuccessfulRunSendsNoWordOfAFailure) {
    test::LoggingMonitor m;
    Engine e(&m);
    const std::string seen = test::run_case(e, m, test::example_text("forced_draught_water_cooler_si.wyi"), false);
    EXPECT_TRUE(has(seen, std::string("line WY9 ") + std::string(FINAL_SUCCESS))) << seen.substr(0, 2000);
    EXPECT_FALSE(has(seen, "line WYF ")) << "a failed open";
    EXPECT_FALSE(has(seen, "TERMINATED"));
    EXPECT_TRUE(has(seen, "NOT NEEDED FOR THE RATING: NO STANDARD COST DATABANK:N_STDOPR")) << "the note says so";
}

// The first reset of a new engine leaves the record stores as the core's construction filled
// them; once the core has been handed out (or has run), a reset fills them again, so a value
// written before it cannot reach the next case.
TEST(EngineClass, AResetLeavesEveryRecordStoreAtTheMarker) {
    auto all_missing = [](const Core& c) {
        auto missing = [](const auto& store) {
            return std::all_of(std::begin(store.v), std::end(store.v), [](double v) { return v == MISSING_VALUE; });
        };
        return missing(c.COMPONENT_LINE_STORE) && missing(c.PROPERTY_SET_RECORDS) &&
               missing(c.STREAM_PROPERTY_RECORDS) && missing(c.COMPONENT_CONSTANT_RECORDS) &&
               missing(c.SET_PHASE_COMPOSITIONS);
    };
    Engine fresh;
    fresh.ImportZRI(nullptr, nullptr, nullptr);
    EXPECT_TRUE(all_missing(std::as_const(fresh).core())) << "first reset of a new engine";

    Engine used;
    Core& c = used.core();
    c.COMPONENT_LINE_STORE(1, 1, 1) = 1.0;
    c.PROPERTY_SET_RECORDS(5, 1, 1) = 2.0;
    c.STREAM_PROPERTY_RECORDS(1, 1, 1) = 3.0;
    c.COMPONENT_CONSTANT_RECORDS(1, 1, 1) = 4.0;
    c.SET_PHASE_COMPOSITIONS(1, 1, 1, 1) = 5.0;
    used.ImportZRI(nullptr, nullptr, nullptr);
    EXPECT_TRUE(all_missing(c)) << "written before the reset";

    c.STREAM_PROPERTY_RECORDS(2, 2, 1) = 6.0;
    used.ImportZRI(nullptr, nullptr, nullptr);
    EXPECT_TRUE(all_missing(c)) << "written between two resets";
}

// A failure that escapes the core inside a check: the run files are closed, the values still go
// back to the host, and the call says it did not complete.
TEST(EngineClass, AFailureInsideACheckClosesTheRunAndStillWritesTheValuesBack) {
    TempFolder dir;
    RecordingMonitor m;
    m.throw_on_closing_line = true;
    Engine e(&m);
    e.SetRunFolder(folder_text(dir));
    ScalarMap S;
    S.create("FlRaTS").set_szValuePureSI(12.5);
    S["FlRaTS"]->set_source(1);
    e.TransferData(&S, nullptr);
    EXPECT_FALSE(e.CheckData(&S, nullptr));
    for (int64_t unit : {14, 15, 16, 17, 19, 12, 23, 31, 32, 61}) EXPECT_FALSE(e.core().units.is_open(unit)) << unit;
    EXPECT_EQ(S["FlRaTS"]->get_status(), 4) << "the check's statuses reached the host";
}

TEST(EngineClass, EngineFunctionPassesTwentyValuesOrNothing) {
    Engine e;
    Core& c = e.core();
    std::vector<InsertGeneralCall> calls;
    c.INSERT_COMPONENT_STATE.service.create = [] { return 0; };
    c.INSERT_COMPONENT_STATE.service.general_calculation = [&](const InsertGeneralCall& call) {
        calls.push_back(call);
        return 0;
    };
    std::vector<EngineElement> value;
    for (int i = 0; i < 19; ++i) value.emplace_back(static_cast<double>(i + 1));
    EXPECT_EQ(e.EngineFunction(2, value), 0);
    EXPECT_EQ(e.EngineFunction(1, value), ENGINE_ELEMENT_MISSING) << "19 elements: the 20th is missing";
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(c.INSERT_COMPONENT_STATE.instance_count, 0) << "nothing reached the component";

    value.emplace_back(std::string("TI-12"));
    value[0] = int32_t{3};
    value[2] = 2.5f;
    EXPECT_EQ(e.EngineFunction(1, value), 0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].code, 23);
    EXPECT_EQ(calls[0].value_3, 2) << "value 3 is taken as an integer";
    EXPECT_EQ(calls[0].reals[0], 6.0);
    EXPECT_EQ(std::string(calls[0].text.data(), 50), "TI-12" + std::string(45, ' '));
    EXPECT_EQ(calls[0].value_19, 19.0);
    EXPECT_EQ(calls[0].value_20, 0.0) << "the text's slot holds no number";
}

TEST(EngineClass, GetResultValueAnswersOneForAnyName) {
    Engine e;
    EXPECT_EQ(e.GetResultValue("NoSuchResult"), 1.0);
}




// An example deck copied into the folder: an import writes its run files beside its deck.
std::string example(const TempFolder& dir, const char* name) {
    std::ifstream in(std::string(WYMO_EXAMPLES) + "/" + name);
    dir.write(name, std::string(std::istreambuf_iterator<char>(in), {}));
    return dir.file(name);
}

// The case a host gets from importing a deck and checking it, as case-file text, with the
// messages the check sent.
struct Checked {
    std::string case_text;
    std::vector<int32_t> messages;
};

Checked import_and_check(const std::string& deck) {
    RecordingMonitor m;
    Engine e(&m);
    ScalarMap S;
    ArrayMap A;
    prepare_host_maps(S, A);
    e.ImportZRI(deck.c_str(), &S, &A);
    m.messages.clear();
    e.TransferData(&S, &A);
    e.CheckData(&S, &A);
    return {write_case_text(S, A, true), m.messages};
}


// A calculation whose input fails its check sends the host at least one error entry, also after
// a CheckData that sent the same errors: the Execute used to leave out every finding the check had
// sent and end with "WY1", the closing line and the fatal verdict, and not one message.
TEST(EngineCases, ACalculationOfAFailedInputSendsItsErrorsAfterTheCheck) {
    struct Entries : HostMonitor {
        void WinMon(std::string_view key, std::string_view line) override {
            if (key == KEY_FINAL) final_line = line;
        }
        void QTVWinMsg(int32_t, int32_t type, std::string_view) override { errors += is_error_entry(type) ? 1 : 0; }
        int errors = 0;
        std::string final_line;
    };
    TempFolder dir;
    std::string deck;
    {
        std::ifstream in(std::string(WYMO_EXAMPLES) + "/steam_condenser_si.wyi");
        deck.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string refused_line = "\n323 0 0 0 1 1\n";
    ASSERT_NE(deck.find(refused_line), std::string::npos);
    deck.replace(deck.find(refused_line), refused_line.size(), "\n323 0 0 0 0 1\n");
    dir.write("d.wyi", deck);
    Entries m;
    Engine e(&m);
    ScalarMap S;
    ArrayMap A;
    prepare_host_maps(S, A);
    e.ImportZRI(dir.file("d.wyi").c_str(), &S, &A);
    e.TransferData(&S, &A);
    m.errors = 0;
    e.CheckData(&S, &A);
    EXPECT_GT(m.errors, 0) << "the check's errors";
    m.errors = 0;
    e.TransferData(&S, &A);
    e.Execute();
    EXPECT_EQ(m.final_line, FINAL_FATAL);
    EXPECT_GT(m.errors, 0) << "the calculation's fatal ending sent no error entry";
}

// The case through a file: imported, written, read back into fresh maps and checked, it gives
// what a check of the deck gives.
TEST(EngineCases, ACaseFileRoundTripChecksAsTheDeckDoes) {
    TempFolder dir;
    for (const char* name : {"forced_draught_water_cooler_si.wyi", "forced_draught_water_cooler_british.wyi"}) {
        SCOPED_TRACE(name);
        const std::string deck = example(dir, name);
        Engine importer;
        ScalarMap S;
        ArrayMap A;
        prepare_host_maps(S, A);
        importer.ImportZRI(deck.c_str(), &S, &A);
        const std::string imported = write_case_text(S, A, true);

        ScalarMap S2;
        ArrayMap A2;
        prepare_host_maps(S2, A2);
        ASSERT_TRUE(read_case_text(imported, S2, A2).ok);
        EXPECT_EQ(write_case_text(S2, A2, true), imported) << "the file holds the case whole";
        RecordingMonitor m;
        Engine checker(&m);
        checker.TransferData(&S2, &A2);
        checker.CheckData(&S2, &A2);

        const Checked direct = import_and_check(deck);
        EXPECT_EQ(write_case_text(S2, A2, true), direct.case_text);
        EXPECT_EQ(m.messages, direct.messages);
        EXPECT_NE(direct.case_text.find("FanOD 2/4 "), std::string::npos) << "statuses in the case";
    }
}

// A host that checks and then executes sees each check finding once: the execution checks the
// same input again and leaves out what the check just sent; a second execution sends its own.
TEST(EngineCases, ACheckFindingReachesTheHostOnceAcrossCheckAndExecute) {
    TempFolder dir;
    const std::string deck = example(dir, "forced_draught_water_cooler_si.wyi");
    RecordingMonitor m;
    Engine e(&m);
    ScalarMap S;
    ArrayMap A;
    prepare_host_maps(S, A);
    e.ImportZRI(deck.c_str(), &S, &A);
    auto findings = [&] {
        int64_t n = 0;
        for (int32_t number : m.messages) n += number > 8000 && number < 9000 ? 1 : 0;
        return n;
    };
    m.messages.clear();
    e.TransferData(&S, &A);
    e.CheckData(&S, &A);
    const int64_t checked = findings();
    ASSERT_GT(checked, 0) << "the example's check has findings (the single-phase note, at least)";
    e.Execute();
    EXPECT_EQ(findings(), checked) << "the execution sent no finding a second time";
    e.TransferData(&S, &A);
    e.Execute();
    EXPECT_EQ(findings(), 2 * checked) << "an execution without a check before it sends its own";
}

// A host never collects a result of an earlier case: after a new engine's first transfer and
// after a transfer that follows a calculation, the results are alike, and the calculation's differ.
TEST(EngineCases, ATransferLeavesNoResultOfAnEarlierCalculation) {
    TempFolder dir;
    const std::string deck = example(dir, "forced_draught_water_cooler_si.wyi");
    ScalarMap S;
    ArrayMap A;
    prepare_host_maps(S, A);
    Engine().ImportZRI(deck.c_str(), &S, &A);
    Engine e;
    // Every result name with a value of the host's own, then the engine's results over it.
    auto results = [&e] {
        ScalarMap RS;
        ArrayMap RA;
        for (const ResultBinding& r : RESULT_NAMES) {
            if (r.kind == ResultKind::real_scalar || r.kind == ResultKind::text_scalar)
                RS.create(r.name).set_szValuePureSI(std::string_view("-7"));
            if (r.kind == ResultKind::real_array) RA.create(r.name);
        }
        e.TransferResults(&RS, &RA);
        return write_case_text(RS, RA, true);
    };
    e.TransferData(&S, &A);
    const std::string fresh = results();
    e.Execute();
    const std::string calculated = results();
    EXPECT_NE(calculated, fresh) << "the calculation sent results";
    e.TransferData(&S, &A);
    EXPECT_EQ(results(), fresh);
}

// Results that did not come are not written: after a case whose input fails (a fan of 100 m) a
// host's fresh result maps stay empty, the material names and the insert texts among them, on a
// new engine and on one whose last case gave results.
TEST(EngineCases, AFailedCaseWritesNoResultIntoFreshMaps) {
    TempFolder dir;
    const std::string good = example(dir, "forced_draught_water_cooler_si.wyi");
    std::string deck = dir.read("forced_draught_water_cooler_si.wyi");
    const std::size_t fan = deck.find("\n162 95 65 2438.4 300");
    ASSERT_NE(fan, std::string::npos);
    deck.replace(fan, 21, "\n162 95 65 99999 300");
    dir.write("bad.wyi", deck);
    Engine e;
    auto run = [&e](const std::string& path) {
        ScalarMap S;
        ArrayMap A;
        prepare_host_maps(S, A);
        e.ImportZRI(path.c_str(), &S, &A);
        e.TransferData(&S, &A);
        e.CheckData(&S, &A);
        e.Execute();
        ScalarMap RS;
        ArrayMap RA;
        prepare_result_maps(RS, RA);
        e.TransferResults(&RS, &RA);
        std::string written;
        for (const auto& [name, link] : RS.entries())
            if (!link.isEmpty()) written += name + " ";
        for (const auto& [name, link] : RA.entries())
            if (link.nonEmptySize() > 0) written += name + " ";
        return written;
    };
    EXPECT_EQ(run(dir.file("bad.wyi")), "") << "a new engine";
    EXPECT_NE(run(good), "") << "the example gives results";
    EXPECT_EQ(run(dir.file("bad.wyi")), "") << "after a case that gave results";
}

// Each engine owns its core: two checks on two threads give what each gives alone.
TEST(EngineCases, TwoEnginesOnTwoThreadsGiveTheirOwnResults) {
    TempFolder dir;
    const std::string good = example(dir, "forced_draught_water_cooler_si.wyi");
    std::string deck = dir.read("forced_draught_water_cooler_si.wyi");
    const std::size_t fan = deck.find("\n162 95 65 2438.4 300");
    ASSERT_NE(fan, std::string::npos);
    deck.replace(fan, 21, "\n162 95 65 99999 300");  // a fan of 100 m: a fatal input error
    dir.write("bad.wyi", deck);
    const std::string decks[2] = {good, dir.file("bad.wyi")};

    const Checked alone[2] = {import_and_check(decks[0]), import_and_check(decks[1])};
    ASSERT_NE(alone[0].case_text, alone[1].case_text);
    for (int round = 0; round < 3; ++round) {
        Checked together[2];
        std::thread t0([&] { together[0] = import_and_check(decks[0]); });
        std::thread t1([&] { together[1] = import_and_check(decks[1]); });
        t0.join();
        t1.join();
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(together[k].case_text, alone[k].case_text) << k;
            EXPECT_EQ(together[k].messages, alone[k].messages) << k;
        }
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
