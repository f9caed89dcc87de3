// The result callback: every area the core hands over lands at its place of the result block, as
// the argument list and the block layout fix them (positions typed here as the engine and the
// host agree on them), and the callback acts only for a record that names an engine.
#include "engine/result_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/base/error.h"
#include "core/deck/deck_blocks.h"
#include "core/results/point_result_blocks.h"
#include "core/results/result_blocks.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/design_candidate_blocks.h"
#include "core/run/message_blocks.h"
#include "core_test.h"
#include "engine/deck_callbacks.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// The value an area element carries in these tests: its argument number and element, readable
// in a failure message.
double tagged(int64_t argument, int64_t element) { return static_cast<double>(argument * 100000 + element); }

// The 42 per-point arrays in the order the host receives them.
const char* const POINT_NAMES[42] = {
    "arPassNoTS",        "arRowNoTS",          "arVapFracTS",       "arDistAlongExchTS",   "arPressureTS",
    "arTempTS",          "arTempMetalTS",      "arHeatTransCoefTS", "arFoulResTS",         "arCondCoefTS",
    "arConvCoefTS",      "arNuclCoefTS",       "arHeatFluxTS",      "arHtLdTS",            "arFlowRateVapTS",
    "arFlowRateLiqTS",   "arPassNoOT",         "arRowNoOT",         "arOvrlCoefOT",        "arDistAlongExchOT",
    "arPresDropOT",      "arFlRaLiqMovedOT",   "arTempInOT",        "arTempOutOT",         "arFoulResOT",
    "arFinTipTempOT",    "arFinRootTempOT",    "arHeatTransCoefOT", "arFlRaVapOT",         "arHumidityRatioOT",
    "arTempDewPtOT",     "arPassNoTSP",        "arRowNoTSP",        "arDistAlongExchTSP",  "arPresDropFrictTSP",
    "arPresDropMomTSP",  "arPresDropGravityTSP", "arXFlowTSP",      "arYFlowTSP",          "arPresDropTotalTSP",
    "arFlowPatternTSP",  "arFlowRegimeTSP"};

const PointTableInfo* point_table(std::string_view name) {
    for (const PointTableInfo& t : POINT_TABLES)
        if (t.name == name) return &t;
    return nullptr;
}

// One area of the argument list: where the engine must put it.
struct Place {
    int64_t argument;
    int64_t position;
    int64_t length;
    bool integer;
};

// Arguments 2-11, 14-92 and 95-118 with their first positions and lengths.
std::vector<Place> places() {
    std::vector<Place> p;
    for (int64_t a = 2; a <= 11; ++a) p.push_back({a, 100 * (a - 2), 100, false});
    const int64_t candidate_positions[19] = {1200, 1700, 7200, 7700, 2200, 2700, 3200, 3700, 4200, 4700,
                                             5200, 5700, 6200, 6700, 8200, 8700, 9200, 9700, 10200};
    for (int64_t a = 14; a <= 32; ++a) p.push_back({a, candidate_positions[a - 14], 500, a >= 28});
    for (int64_t a = 33; a <= 36; ++a) p.push_back({a, 1000 + 50 * (a - 33), 50, false});
    for (int64_t a = 37; a <= 50; ++a) p.push_back({a, 10700 + 1000 * (a - 37), 1000, a <= 39});
    for (int64_t a = 51; a <= 92; ++a) {
        const std::string_view name = POINT_NAMES[a - 51];
        const bool integer = name.starts_with("arPassNo") || name.starts_with("arRowNo") ||
                             name == "arFlowPatternTSP" || name == "arFlowRegimeTSP";
        p.push_back({a, 24700 + 2500 * (a - 51), 2500, integer});
    }
    for (int64_t a = 95; a <= 118; ++a) p.push_back({a, 129700 + 12 * (a - 95), 12, false});
    return p;
}

// Fills every area of the core that the callback hands over, each element tagged with the
// argument that carries it.
void pattern_result_areas(Core& c) {
    FINAL_RESULT_ARRAYS& f = c.FINAL_RESULT_ARRAYS;
    FinalResultArray* finals[10] = {&f.WDFLOW, &f.WDSTAT, &f.WDGEOM, &f.WDHEAT, &f.WDPRES,
                                    &f.WDPROP, &f.WDTUBE, &f.WDUNIT, &f.WDFANS, &f.WDMECH};
    for (int64_t a = 2; a <= 11; ++a)
        for (int64_t e = 1; e <= 100; ++e) (*finals[a - 2])(e) = tagged(a, e);
    c.UTSINL.SHTSIU = tagged(12, 1);
    c.UTSOUT.SHTSOU = tagged(13, 1);

    DESIGN_CANDIDATE_TABLE& d = c.DESIGN_CANDIDATE_TABLE;
    CandidateReals* reals[14] = {&d.tube_length,   &d.actual_area,          &d.required_area,
                                 &d.area_ratio,    &d.tube_side_pressure_drop, &d.tube_side_drop_ratio,
                                 &d.x_side_pressure_drop, &d.x_side_drop_ratio, &d.price,
                                 &d.unit_fan_power_copy, &d.operating_cost, &d.x_side_flow,
                                 &d.air_outlet_temperature, &d.face_velocity};
    CandidateIntegers* integers[5] = {&d.tubes_per_bundle, &d.tube_rows, &d.passes, &d.bays, &d.bundles_per_bay};
    for (int64_t r = 1; r <= 500; ++r) {
        for (int64_t k = 0; k < 14; ++k) (*reals[k])(r) = tagged(14 + k, r);
        for (int64_t k = 0; k < 5; ++k) (*integers[k])(r) = static_cast<int64_t>(tagged(28 + k, r));
        d.unit_fan_power(r) = -1.0;  // columns 7 and 15 are not handed over
        d.fans_per_bay(r) = -1;
    }

    for (int64_t k = 1; k <= 4; ++k)
        for (int64_t r = 1; r <= 50; ++r) c.PASS_PRESSURE_DROP_ARRAYS.WDPASS(r, k) = tagged(32 + k, r);
    for (int64_t i = 1; i <= 1000; ++i) {
        for (int64_t k = 1; k <= 3; ++k)
            c.TUBE_WALL_TEMPERATURE_TABLE.numbers(i, k) = static_cast<int64_t>(tagged(36 + k, i));
        for (int64_t k = 4; k <= 14; ++k) c.TUBE_WALL_TEMPERATURE_TABLE.temperatures(i, k) = tagged(36 + k, i);
    }
    for (int64_t a = 51; a <= 92; ++a) {
        const PointTableInfo* t = point_table(POINT_NAMES[a - 51]);
        ASSERT_NE(t, nullptr) << POINT_NAMES[a - 51];
        for (int64_t e = 1; e <= MAX_RESULT_POINTS; ++e) {
            if (t->integer)
                point_integers(c.POINT_RESULT_TABLES, *t)[e - 1] = static_cast<int64_t>(tagged(a, e));
            else
                point_reals(c.POINT_RESULT_TABLES, *t)[e - 1] = tagged(a, e);
        }
    }
    c.POINT_RESULT_TABLES.friction_gradient_TSP.fill(-1.0);  // these stay inside the core
    c.POINT_RESULT_TABLES.momentum_gradient_TSP.fill(-1.0);
    c.POINT_RESULT_TABLES.gravity_gradient_TSP.fill(-1.0);

    const char* names[6] = {"STAINLESS 316", "ALUMINIUM", "COPPER", "", "ADMIRALTY BRASS 24 CHARS", "CARBON STEEL"};
    for (int64_t i = 1; i <= 6; ++i) c.MATERIAL_NAME_TEXTS.WDMATL(i) = names[i - 1];
    for (int64_t k = 1; k <= 24; ++k)
        for (int64_t e = 1; e <= 12; ++e) c.WSTPRP.PROPERTY_PROFILE_CURVES(e, k) = tagged(94 + k, e);
    for (int64_t e = 1; e <= 50; ++e) c.MESSAGE_CATEGORY_LIST(e) = static_cast<int64_t>(tagged(119, e));
    for (int64_t e = 1; e <= 81; ++e) {
        c.FINAL_RESULT_ARRAYS.WDLTNO(e) = tagged(120, e);
        c.FINAL_RESULT_ARRAYS.WDPSNO(e) = tagged(121, e);
    }
}

struct Engine {
    std::unique_ptr<ResultBlock> block = std::make_unique<ResultBlock>();
    EngineCallbackTarget target{block.get(), nullptr};
    ContextRecord record;
    Engine() {
        record.words(1) = RUN_KIND_EXECUTE;
        record.words(3) = static_cast<int64_t>(reinterpret_cast<uintptr_t>(&target));
    }
};

TEST_F(CoreTest, CallbackPutsEveryAreaAtItsPlaces) {
    pattern_result_areas(c);
    Engine engine;
    EngineStoreResults(engine.record.callback_words(), gather_result_areas(c));
    const ResultBlock& b = *engine.block;

    int64_t covered = 0;
    for (const Place& p : places()) {
        covered += p.length;
        for (int64_t k = 0; k < p.length; ++k) {
            const double want = tagged(p.argument, k + 1);
            if (p.integer)
                ASSERT_EQ(b.integer(p.position + k), static_cast<int64_t>(want)) << "argument " << p.argument;
            else
                ASSERT_EQ(b.real(p.position + k), want) << "argument " << p.argument;
        }
    }
    EXPECT_EQ(covered, 129988);  // every slot of the block was checked

    EXPECT_EQ(b.SHTSIU, tagged(12, 1));
    EXPECT_EQ(b.SHTSOU, tagged(13, 1));
    for (int64_t e = 1; e <= 81; ++e) {
        ASSERT_EQ(b.arLastTubeNum(e), tagged(120, e));
        ASSERT_EQ(b.arPassNum(e), tagged(121, e));
    }
    for (int64_t e = 1; e <= 50; ++e) ASSERT_EQ(b.message_categories(e), static_cast<int64_t>(tagged(119, e)));

    // Each name: its 24 characters as they are, trailing blanks included, then a zero.
    struct Name {
        int64_t i;
        std::string_view text;
    };
    for (Name n : {Name{1, "STAINLESS 316           "}, Name{4, "                        "},
                   Name{5, "ADMIRALTY BRASS 24 CHARS"}, Name{6, "CARBON STEEL            "}}) {
        const std::span<char> member = engine.block->material_name(n.i);
        EXPECT_EQ(std::string_view(member.data(), 24), n.text) << n.i;
        EXPECT_EQ(member[24], '\0') << n.i;
    }
}

TEST_F(CoreTest, IntegerAreasTravelBitForBit) {
    c.DESIGN_CANDIDATE_TABLE.tubes_per_bundle(1) = INT64_MIN + 3;
    c.TUBE_WALL_TEMPERATURE_TABLE.numbers(1000, 3) = -1;
    c.POINT_RESULT_TABLES.arFlowRegimeTSP(2500) = INT64_MAX;
    Engine engine;
    EngineStoreResults(engine.record.callback_words(), gather_result_areas(c));
    EXPECT_EQ(engine.block->integer(8200), INT64_MIN + 3);
    EXPECT_EQ(engine.block->integer(13699), -1);
    EXPECT_EQ(engine.block->integer(129699), INT64_MAX);
}

TEST_F(CoreTest, CallbackActsOnlyForARecordThatNamesAnEngine) {
    struct Row {
        int64_t word2;
        bool engine_named;
        bool block_given;
        bool acts;
        const char* why;
    };
    const Row rows[] = {
        {0, true, true, true, "a valid record"},
        {1, true, true, false, "word 2 not zero"},
        {-1, true, true, false, "word 2 negative"},
        {int64_t{1} << 32, true, true, false, "word 2 non-zero in its upper half only"},
        {0, false, true, false, "no engine in word 3"},
        {0, true, false, false, "an engine without a result block"},
    };
    c.FINAL_RESULT_ARRAYS.WDFLOW(1) = 12.5;
    const ResultCallbackArgs args = gather_result_areas(c);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Engine engine;
        engine.record.words(2) = r.word2;
        if (!r.engine_named) engine.record.words(3) = 0;
        if (!r.block_given) engine.target.result_block = nullptr;
        EngineStoreResults(engine.record.callback_words(), args);
        EXPECT_EQ(engine.block->real(0), r.acts ? 12.5 : MISSING_VALUE);
    }
}

TEST(ResultBlock, FreshBlockHoldsNothingForTheHost) {
    auto b = std::make_unique<ResultBlock>();
    EXPECT_EQ(b->real(0), MISSING_VALUE);
    EXPECT_EQ(b->real(129987), MISSING_VALUE);
    EXPECT_EQ(b->integer(8200), 0);      // design-candidate counts
    EXPECT_EQ(b->integer(129699), 0);    // flow regimes
    EXPECT_EQ(b->real(24700 + 2500 * 40 - 1), MISSING_VALUE);  // last of the total pressure change
    EXPECT_EQ(std::string_view(b->material_name(3).data()), std::string(24, ' '));
    EXPECT_THROW((void)b->real(129988), CoreError);
    EXPECT_THROW((void)b->integer(-1), CoreError);
}

// Every slot, name and table of two blocks alike, bit for bit.
void expect_same_blocks(const ResultBlock& a, const ResultBlock& b) {
    for (const ResultBlockArray& l : RESULT_BLOCK_LAYOUT) {
        const auto x = a.run(l.start, l.length), y = b.run(l.start, l.length);
        EXPECT_TRUE(std::equal(x.begin(), x.end(), y.begin())) << l.name;
    }
    for (int64_t i = 1; i <= MATERIAL_SLOTS; ++i)
        for (int64_t k = 1; k <= MATERIAL_NAME_MEMBER; ++k) EXPECT_EQ(a.material_names(k, i), b.material_names(k, i));
    for (int64_t e = 1; e <= PASS_LAYOUT_PAIRS; ++e) {
        EXPECT_EQ(std::bit_cast<uint64_t>(a.arLastTubeNum(e)), std::bit_cast<uint64_t>(b.arLastTubeNum(e)));
        EXPECT_EQ(std::bit_cast<uint64_t>(a.arPassNum(e)), std::bit_cast<uint64_t>(b.arPassNum(e)));
    }
    EXPECT_EQ(std::bit_cast<uint64_t>(a.SHTSIU), std::bit_cast<uint64_t>(b.SHTSIU));
    EXPECT_EQ(std::bit_cast<uint64_t>(a.SHTSOU), std::bit_cast<uint64_t>(b.SHTSOU));
    EXPECT_TRUE(std::equal(a.message_categories.v, a.message_categories.v + MessageCategoryList::count,
                           b.message_categories.v));
}

// A block left unfilled for the callback's copy holds, once copied, what a fresh block holds after
// the same copy; filled with the markers instead, it is a fresh block.
TEST_F(CoreTest, AnUnfilledBlockIsWrittenWholeByTheCopyOrFilledAsAFreshOne) {
    pattern_result_areas(c);
    const ResultCallbackArgs args = gather_result_areas(c);
    auto fresh = std::make_unique<ResultBlock>();
    auto unfilled = std::make_unique<ResultBlock>(ResultBlock::Unfilled{});
    // Garbage where the copy must write: whatever it leaves would show.
    std::memset(static_cast<void*>(unfilled.get()), 0x5A, sizeof(ResultBlock));
    CopyResultsToEngine(*fresh, args);
    CopyResultsToEngine(*unfilled, args);
    expect_same_blocks(*unfilled, *fresh);

    const auto reference = std::make_unique<ResultBlock>();
    unfilled->fill_markers();
    expect_same_blocks(*unfilled, *reference);
}

// An argument the core does not pass stops the copy before it writes anything, and the block is
// not taken as written.
TEST_F(CoreTest, ACopyWithAnArgumentMissingWritesNothing) {
    pattern_result_areas(c);
    for (int64_t missing : {int64_t{2}, result_argument::MATERIAL_NAMES, result_argument::PASS_TABLES + 1}) {
        SCOPED_TRACE(missing);
        ResultCallbackArgs args = gather_result_areas(c);
        args.area[static_cast<size_t>(missing)] = nullptr;
        Engine engine;
        EXPECT_THROW(EngineStoreResults(engine.record.callback_words(), args), CoreError);
        EXPECT_FALSE(engine.target.results_written);
        const auto fresh = std::make_unique<ResultBlock>();
        expect_same_blocks(*engine.block, *fresh);
    }
}

// The older input route's callbacks read word 2 of the record as 32-bit halves: a valid record
// (word 2 zero, word 3 the engine) fails their test, and one that passes it names the engine by
// half an address, which is not followed. Neither direction copies anything; the copy steps
// themselves move every array and the integer.
TEST(DeckCallbacks, NoRecordMakesThemCopy) {
    auto staged = std::make_unique<StagedDeckArrays>();
    auto deck = std::make_unique<DeckArrays>();
    EngineCallbackTarget target{nullptr, staged.get()};
    staged->DTGM(6, 67) = 4.5;
    staged->integer = 3;
    deck->DTPR(1, 41) = -2.0;
    int64_t integer = 8;

    struct Row { int64_t word2; const char* why; };
    const Row rows[] = {{0, "a valid record"},
                        {1, "word 2 not zero"},
                        {int64_t{1} << 32, "first half zero, second not: the test passes"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        ContextRecord record;
        record.words(2) = r.word2;
        record.words(3) = static_cast<int64_t>(reinterpret_cast<uintptr_t>(&target));
        EngineGetDeckArrays(record.callback_words(), deck->DTDS, deck->DTGM, deck->DTOP, deck->DTPF, deck->DTPR,
                            integer, deck->WymoInput);
        EnginePutDeckArrays(record.callback_words(), deck->DTDS, deck->DTGM, deck->DTOP, deck->DTPF, deck->DTPR,
                            integer, deck->WymoInput);
        EXPECT_EQ(deck->DTGM(6, 67), MISSING_VALUE);
        EXPECT_EQ(integer, 8);
        EXPECT_EQ(staged->DTPR(1, 41), 0.0);
        EXPECT_EQ(staged->integer, 3);
    }

    CopyDeckArraysFromEngine(*staged, deck->DTDS, deck->DTGM, deck->DTOP, deck->DTPF, deck->DTPR, integer,
                             deck->WymoInput);
    EXPECT_EQ(deck->DTGM(6, 67), 4.5);
    EXPECT_EQ(integer, 3);
    deck->WymoInput(1000) = 9.0;
    CopyDeckArraysToEngine(*staged, deck->DTDS, deck->DTGM, deck->DTOP, deck->DTPF, deck->DTPR, 8,
                           deck->WymoInput);
    EXPECT_EQ(staged->WymoInput(1000), 9.0);
    EXPECT_EQ(staged->integer, 8);
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
