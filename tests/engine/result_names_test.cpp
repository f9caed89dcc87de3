// The names under which the host receives the results: the table's shape, the slots that names
// share (and no others), agreement with the slots the final-results writer fills, and the
// transfer from the result block and the core to the host maps.
#include "engine/result_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/base/missing.h"
#include "core/heat_transfer/insert_component_blocks.h"
#include "core/results/final_results.h"
#include "core/results/point_result_blocks.h"
#include "core/results/result_blocks.h"
#include "core/results/result_names.h"
#include "core/run/blocks_w.h"
#include "core/run/design_candidate_blocks.h"
#include "core/run/message_blocks.h"
#include "core_test.h"
#include "engine/result_block.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

TEST(ResultNames, KindsAndCounts) {
    std::map<ResultKind, int> count;
    std::set<std::string_view> names;
    for (const ResultBinding& r : RESULT_NAMES) {
        ++count[r.kind];
        EXPECT_TRUE(names.insert(r.name).second) << "named twice: " << r.name;
    }
    EXPECT_EQ(names.size(), 605u);
    EXPECT_EQ(count[ResultKind::real_scalar], 480);
    EXPECT_EQ(count[ResultKind::text_scalar], 9);
    EXPECT_EQ(count[ResultKind::array_element], 4);
    EXPECT_EQ(count[ResultKind::real_array], 94);
    EXPECT_EQ(count[ResultKind::integer_array], 17);
    EXPECT_EQ(count[ResultKind::text_array], 1);
}

// The slots several names read, and the names of each; every other slot has one name.
TEST(ResultNames, OnlyTheseNamesShareASource) {
    const std::map<int64_t, std::set<std::string_view>> shared_slots = {
        {118, {"VelInletNoz", "VelTSInNoz"}},
        {119, {"VelOutletNoz", "VelTSOutNoz"}},
        {123, {"1stFinDens", "FinDens"}},
        {203, {"Area", "EffSurfTotal"}},
        {218, {"1stTubeThk", "TubeWallThk"}},
        {306, {"HtLdTotal", "HtLdTotalTS"}},
        {313, {"FoulResOT", "FoulSpecOT"}},
        {319, {"BareCleanHTC", "OverCoefClean"}},
        {413, {"PresDpInNozTS", "arPresDpInNozTS"}},
        {414, {"PresDpInHdTS", "arPresDpInHdTS"}},
        {417, {"PresDpOutHdTS", "arPresDpOutHdTS"}},
        {418, {"PresDpOutNozTS", "arPresDpOutNozTS"}},
        {600, {"1stTubeOD", "TubeOD"}},
        {603, {"1stFinTipDiam", "FinOD"}},
        {606, {"1stFinThk", "FinThk"}},
        {718, {"BundleNum", "BundlePar"}},
        {719, {"BayPar", "BayPerUnit"}},
        {725, {"TubeRowsDpPerBundle", "TubeRowsDpPerUnit"}},
        {729, {"HeaderType", "HeaderTypeInlet", "HeaderTypeOther"}},
        {730, {"1stFinType", "FinType"}},
        {810, {"VelFaceAct", "VelOTFace"}},
        {818, {"DesignTempWinter", "TempAmbientMn"}},
        {928, {"HeaderCoverTksInlet", "HeaderCoverTksOther"}},
    };
    const std::map<int64_t, std::set<std::string_view>> shared_materials = {
        {2, {"1stFinMat", "FinMtl"}}, {6, {"HeaderMtl", "HeaderMtlInlet", "HeaderMtlOther"}}};

    std::map<int64_t, std::set<std::string_view>> by_slot, by_material;
    std::vector<std::pair<int64_t, int64_t>> ranges;  // [first, last] of the block's array results
    for (const ResultBinding& r : RESULT_NAMES) {
        if (r.kind == ResultKind::real_scalar || r.kind == ResultKind::array_element) {
            EXPECT_GE(r.index, 0) << r.name;
            EXPECT_LT(r.index, 1000) << r.name;
            by_slot[r.index].insert(r.name);
        } else if (r.kind == ResultKind::text_scalar) {
            by_material[r.index].insert(r.name);
        } else if (r.source == ResultSource::block) {
            ranges.push_back({r.index, r.index + r.length - 1});
        }
    }
    for (const auto& [slot, names] : by_slot) {
        if (names.size() > 1) {
            EXPECT_TRUE(shared_slots.contains(slot)) << "slot " << slot << " shared unexpectedly";
        }
    }
    for (const auto& [slot, names] : shared_slots) EXPECT_EQ(by_slot[slot], names) << "slot " << slot;
    for (int64_t i = 1; i <= 6; ++i) {
        const auto want = shared_materials.contains(i) ? shared_materials.at(i) : std::set<std::string_view>{};
        if (by_material[i].size() > 1 || !want.empty()) {
            EXPECT_EQ(by_material[i], want) << "material name " << i;
        }
        EXPECT_FALSE(by_material[i].empty()) << "material name " << i << " reaches no name";
    }

    // The arrays of the block lie after the final result arrays, inside the block, apart.
    std::sort(ranges.begin(), ranges.end());
    ASSERT_EQ(ranges.size(), 103u);
    EXPECT_EQ(ranges.front().first, 1000);
    EXPECT_EQ(ranges.back().second, 129987);
    for (size_t i = 1; i < ranges.size(); ++i)
        EXPECT_EQ(ranges[i].first, ranges[i - 1].second + 1) << "arrays overlap or leave a gap at " << ranges[i].first;
}

// Slots of the final result arrays as the writer of those arrays numbers them (array, slot from 1);
// array 1 bundle geometry, 2 flows, 3 heat, 4 stream states, 5 pressure drops, 7 tube details,
// 8 unit layout, 9 fans, 10 mechanical.
TEST(ResultNames, FinalResultSlotsAgreeWithTheArraysWriter) {
    struct Row {
        const char* name;
        int64_t array, slot;
    };
    const Row rows[] = {
        {"AngOutSideFlow", 1, 1},   {"Area", 1, 4},             {"BundleWidth", 1, 7},
        {"4thTubeID", 1, 14},       {"AreaBundleFace", 1, 48},  {"TypeTubeLayout", 1, 49},
        {"1stTubeRowNo", 1, 51},    {"3rdTubeRowNo", 1, 53},    {"1stTubeFlowArea", 2, 19},
        {"4thFinMinFlowArea", 2, 26}, {"TempInTS", 4, 1},       {"HumidityRatioOutOT", 4, 6},
        {"PresDropCalcTS", 4, 11},  {"1stTubeOD", 7, 1},        {"1stFinRootDiam", 7, 3},
        {"TubeLngAct", 7, 18},      {"1stFinHeight", 7, 24},    {"4thFinHeight", 7, 47},
        {"AngTubeLayout", 7, 45},   {"NumCircuits", 7, 50},     {"1stTubeHydDia", 8, 15},
        {"4thTubeHydDia", 8, 18},   {"HtLdVaporTS", 3, 1},      {"PresDpGroundClrOT", 5, 1},
        {"FanVendor", 9, 51},       {"CostFans", 10, 44},
    };
    for (const Row& r : rows) {
        const FinalResultSlot s = final_result_slot(r.name);
        EXPECT_EQ(s.array, r.array) << r.name;
        EXPECT_EQ(s.slot, r.slot) << r.name;
    }
    EXPECT_EQ(final_result_slot("arTubeLen").array, 0);  // not a slot of the final arrays
    EXPECT_EQ(final_result_slot("NoSuchName").array, 0);
}

// The writer names every slot it fills; the names of the slots only the reports read stay with
// the engine. Each such slot has no host name beside it, each name stands once, and every host
// scalar reaches the host at the block position of its array and slot.
TEST(ResultNames, WriterSlotNamesAndTheirBlockPositions) {
    std::set<std::string_view> names;
    std::set<std::pair<int64_t, int64_t>> host_slots, report_slots;
    for (const result_names_detail::Scalar& s : result_names_detail::SCALARS) {
        SCOPED_TRACE(std::string(s.name));
        EXPECT_TRUE(names.insert(s.name).second) << "named twice";
        EXPECT_GE(s.slot, 1);
        EXPECT_LE(s.slot, FINAL_RESULT_SLOTS);
        const std::pair<int64_t, int64_t> at{static_cast<int64_t>(s.array), s.slot};
        if (s.use == result_names_detail::Use::reports) {
            EXPECT_EQ(find_result_name(s.name), nullptr) << "a reports-only name reaches the host";
            EXPECT_TRUE(report_slots.insert(at).second) << "a second reports-only name of one slot";
        } else {
            host_slots.insert(at);
        }
    }
    for (const auto& at : report_slots)
        EXPECT_FALSE(host_slots.contains(at)) << "slot " << at.first << "/" << at.second << " has a host name";
    EXPECT_EQ(report_slots.size(), 51u);

    for (const ResultBinding& r : RESULT_NAMES) {
        if (r.kind != ResultKind::real_scalar && r.kind != ResultKind::array_element) continue;
        const FinalResultSlot s = final_result_slot(r.name);
        EXPECT_EQ(FINAL_ARRAYS_HANDED_OVER[r.index / FINAL_RESULT_SLOTS], s.array) << r.name;
        EXPECT_EQ(r.index % FINAL_RESULT_SLOTS + 1, s.slot) << r.name;
    }
}

// The writer's runs and tube-type groups, against the slots the writer spelt out by number
// before it named them (fin heights 24, 25, 46, 47 of array 7; diameters of types 2-4 at 9, 11,
// 13 of array 1 beside type 1's in array 7).
static_assert(tube_type_slots("FinHeight")(1).array == 7 && tube_type_slots("FinHeight")(1).slot == 24);
static_assert(tube_type_slots("FinHeight")(2).slot == 25 && tube_type_slots("FinHeight")(3).slot == 46 &&
              tube_type_slots("FinHeight")(4).slot == 47);
static_assert(tube_type_slots("TubeOD")(1).array == 7 && tube_type_slots("TubeOD")(1).slot == 1);
static_assert(tube_type_slots("TubeOD")(2).array == 1 && tube_type_slots("TubeOD")(2).slot == 9 &&
              tube_type_slots("TubeOD")(4).slot == 13);
static_assert(result_run("PresDpGroundClrOT", 13)(13).array == 5 && result_run("PresDpGroundClrOT", 13)(13).slot == 13);
static_assert(result_run("VelGroundClrOT", 13)(1).array == 4 && result_run("VelGroundClrOT", 13)(1).slot == 35);

// ---- Transfer ------------------------------------------------------------------------------------

constexpr int16_t OLD_SOURCE = 1;  // set by the user: only a forced write goes over it

// Host maps that hold every result name, each with a user value, so that a write shows.
struct Host {
    ScalarMap scalars;
    ArrayMap arrays;
    Host() {
        for (const ResultBinding& r : RESULT_NAMES) {
            if (r.kind == ResultKind::real_scalar || r.kind == ResultKind::text_scalar) {
                ScalarLink& s = scalars.create(r.name);
                s.set_szValuePureSI(std::string_view("-7"));
                s.set_source(OLD_SOURCE);
            } else {
                ArrayLink& a = arrays.create(r.name);
                for (int64_t i = 1; i <= r.length; ++i) {
                    a.set_szValuesPureSI(i, std::string_view("-7"));
                    a.set_source(i, OLD_SOURCE);
                }
            }
        }
    }
    double scalar(std::string_view name) const {
        double v = 0;
        scalars[name]->get_szValuePureSI(v);
        return v;
    }
    double element(std::string_view name, int64_t i) const {
        double v = 0;
        arrays[name]->get_szValuesPureSI(i, v);
        return v;
    }
};

// A block in which every slot tells its own position: real slots p + 0.5, integer slots p + 1.
std::unique_ptr<ResultBlock> patterned_block() {
    auto b = std::make_unique<ResultBlock>();
    for (const ResultBlockArray& a : RESULT_BLOCK_LAYOUT)
        for (int64_t k = 0; k < a.length; ++k) {
            const int64_t p = a.start + k;
            if (a.integer)
                b->set_integer(p, p + 1);
            else
                b->set_real(p, p + 0.5);
        }
    for (int64_t e = 1; e <= 81; ++e) {
        b->arLastTubeNum(e) = 1000.0 + e;
        b->arPassNum(e) = 2000.0 + e;
    }
    for (int64_t e = 1; e <= 50; ++e) b->message_categories(e) = 3000 + e;
    for (int64_t i = 1; i <= 6; ++i) {
        const std::string text = "MATERIAL " + std::to_string(i) + std::string(14, ' ');
        std::copy(text.begin(), text.end(), b->material_name(i).begin());
    }
    return b;
}

TEST_F(CoreTest, EveryNameIsWrittenFromItsSourceWithSourceTwo) {
    auto block = patterned_block();
    for (int64_t j = 1; j <= 3; ++j)
        for (int64_t q = 1; q <= 5; ++q) c.INSERT_COMPONENT_BLOCK.result_table(j, q) = 100.0 * q + j;
    Host host;
    ASSERT_TRUE(TransferResults(*block, c.INSERT_COMPONENT_BLOCK, c.STREAM_COMPOSITION_RESULTS, &host.scalars,
                                &host.arrays));

    for (const ResultBinding& r : RESULT_NAMES) {
        SCOPED_TRACE(std::string(r.name));
        switch (r.kind) {
            case ResultKind::real_scalar:
                EXPECT_EQ(host.scalar(r.name), r.index + 0.5);
                EXPECT_EQ(host.scalars[r.name]->get_source(), 2);
                break;
            case ResultKind::text_scalar:
                // A text goes out whole; it does not take over the host's source.
                EXPECT_EQ(host.scalars[r.name]->value().text, "MATERIAL " + std::to_string(r.index) + std::string(14, ' '));
                EXPECT_EQ(host.scalars[r.name]->get_source(), OLD_SOURCE);
                break;
            case ResultKind::array_element:
                EXPECT_EQ(host.element(r.name, 1), r.index + 0.5);
                EXPECT_EQ(host.arrays[r.name]->get_source(1), 2);
                break;
            case ResultKind::real_array:
            case ResultKind::integer_array:
                for (int64_t i = 1; i <= r.length; ++i) {
                    double want = 0;
                    switch (r.source) {
                        case ResultSource::block:
                            want = r.kind == ResultKind::integer_array ? r.index + i : r.index + i - 1 + 0.5;
                            break;
                        case ResultSource::pass_table: want = 1000.0 * r.index + i; break;
                        case ResultSource::message_categories: want = 3000.0 + i; break;
                        case ResultSource::insert_results: want = 100.0 * r.index + i; break;
                        default: FAIL();
                    }
                    ASSERT_EQ(host.element(r.name, i), want) << "element " << i;
                    ASSERT_EQ(host.arrays[r.name]->get_source(i), 2) << "element " << i;
                }
                break;
            case ResultKind::text_array:
                break;  // below
        }
    }
}

TEST_F(CoreTest, MarkersAndUnsetIntegersAreNotWritten) {
    auto block = patterned_block();
    block->set_real(100, MISSING_VALUE);    // TempInTS
    block->set_real(417, MISSING_VALUE);    // PresDpOutHdTS and arPresDpOutHdTS
    block->set_real(101, 0.0);              // TempOutTS: a real 0 is a value
    block->set_integer(8200, 0);            // arTubesInBundle 1
    block->set_integer(8201, MISSING_INTEGER);
    block->set_integer(8202, -5);           // a negative count still travels as itself
    block->arPassNum(81) = MISSING_VALUE;
    Host host;
    TransferResults(*block, c.INSERT_COMPONENT_BLOCK, c.STREAM_COMPOSITION_RESULTS, &host.scalars, &host.arrays);

    EXPECT_EQ(host.scalar("TempInTS"), -7.0);
    EXPECT_EQ(host.scalars["TempInTS"]->get_source(), OLD_SOURCE);
    EXPECT_EQ(host.scalar("PresDpOutHdTS"), -7.0);
    EXPECT_EQ(host.element("arPresDpOutHdTS", 1), -7.0);
    EXPECT_EQ(host.scalar("TempOutTS"), 0.0);
    EXPECT_EQ(host.element("arTubesInBundle", 1), -7.0);
    EXPECT_EQ(host.element("arTubesInBundle", 2), -7.0);
    EXPECT_EQ(host.arrays["arTubesInBundle"]->get_source(2), OLD_SOURCE);
    EXPECT_EQ(host.element("arTubesInBundle", 3), -5.0);
    EXPECT_EQ(host.element("arPassNum", 81), -7.0);
    // Insert results of a fresh core were never calculated.
    EXPECT_EQ(host.element("arTubinsCalcDp", 1), -7.0);
}

TEST_F(CoreTest, EachMapIsWrittenOnlyWhenGiven) {
    struct Row {
        bool scalars, arrays;
    };
    auto block = patterned_block();
    for (Row r : {Row{true, false}, Row{false, true}, Row{false, false}}) {
        Host host;
        EXPECT_TRUE(TransferResults(*block, c.INSERT_COMPONENT_BLOCK, c.STREAM_COMPOSITION_RESULTS,
                                    r.scalars ? &host.scalars : nullptr, r.arrays ? &host.arrays : nullptr));
        EXPECT_EQ(host.scalar("FlRaTS"), r.scalars ? 0.5 : -7.0);
        EXPECT_EQ(host.element("arTubeLen", 1), r.arrays ? 1200.5 : -7.0);
        EXPECT_EQ(host.element("arPresDpInNozTS", 1), r.arrays ? 413.5 : -7.0);
    }
}

TEST_F(CoreTest, InsertPartNumbersGoOutAsTexts) {
    InsertNames& parts = c.INSERT_COMPONENT_BLOCK.result_part_numbers;
    const std::string first = "TI-4410-A" + std::string(41, ' ');
    const std::string second(50, ' ');
    for (int64_t k = 1; k <= 50; ++k) {
        parts(k, 1) = first[k - 1];
        parts(k, 2) = second[k - 1];
    }
    parts(1, 3) = '\0';  // none: not written
    Host host;
    auto block = std::make_unique<ResultBlock>();
    TransferResults(*block, c.INSERT_COMPONENT_BLOCK, c.STREAM_COMPOSITION_RESULTS, nullptr, &host.arrays);
    const ArrayLink& a = *host.arrays["arTubinsPartRes"];
    EXPECT_EQ(a.element(1).text, first);
    EXPECT_EQ(a.get_source(1), 2);
    EXPECT_EQ(a.element(2).text, second);
    EXPECT_EQ(a.element(3).text, "-7");
}

TEST_F(CoreTest, StreamCompositionsGoOutRowByRow) {
    STREAM_COMPOSITION_RESULTS& s = c.STREAM_COMPOSITION_RESULTS;
    for (int64_t part = 1; part <= 4; ++part)
        for (int64_t stream = 1; stream <= 2; ++stream)
            for (int64_t row = 1; row <= 10; ++row)
                for (int64_t v = 0; v <= 50; ++v)
                    composition_table(s, part)(v, row, stream) = part * 1e6 + stream * 1e4 + row * 100 + v;
    struct Row {
        const char* name;
        int64_t table, stream, row;
    };
    const Row rows[] = {
        {"FracMoleStreamTS", 1, 1, 1},  {"FracMoleLiq2InTS", 1, 1, 4},  {"FracMassStreamTS", 1, 1, 6},
        {"FracMassLiq2InTS", 1, 1, 9},  {"FlowMassLiqInTS", 3, 1, 7},   {"FracMoleLiqOutTS", 2, 1, 2},
        {"FracMassLiq2OutTS", 2, 1, 9}, {"FlowMassVapOutTS", 4, 1, 8},  {"FlowMassLiq2OutTS", 4, 1, 9},
        {"FlowMassStreamTS", 4, 1, 6},  // written from the inlet flows, then the outlet flows: the second stands
        {"FracMoleStreamOT", 1, 2, 1},  {"FlowMassLiq2InOT", 3, 2, 9},  {"FlowMassStreamOT", 4, 2, 6},
        {"FracMassVapOutOT", 2, 2, 8},
    };
    ArrayMap arrays;
    for (const StreamResultArray& a : STREAM_RESULT_ARRAYS)
        for (const char* side : {"TS", "OT"}) arrays.create(std::string(a.stem) + side);
    TransferStreamResults(arrays, nullptr, s);
    EXPECT_EQ(arrays.entries().size(), 42u);  // 44 writes, FlowMassStream twice per side
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const ArrayLink& a = *arrays[r.name];
        ASSERT_EQ(a.size(), 51);
        const double base = r.table * 1e6 + r.stream * 1e4 + r.row * 100;
        double v = 0;
        a.get_szValuesPureSI(1, v);
        EXPECT_EQ(v, base);  // element 1 is the first value of the row
        a.get_szValuesPureSI(51, v);
        EXPECT_EQ(v, base + 50);
        EXPECT_EQ(a.get_source(51), 2);
    }
}

// From the core's areas through the callback and the name table to the host: each value under
// the name that the areas' definitions give it.
TEST_F(CoreTest, ResultsTravelFromTheCoreToTheirNames) {
    struct Row {
        const char* name;
        int64_t element;  // 0: a scalar
        double value;
        std::function<void(Core&, double)> set;
    };
    const Row rows[] = {
        {"FlRaTS", 0, 1.5, [](Core& k, double v) { k.FINAL_RESULT_ARRAYS.WDFLOW(1) = v; }},
        {"TempInTS", 0, 300.25, [](Core& k, double v) { k.FINAL_RESULT_ARRAYS.WDSTAT(1) = v; }},
        {"AngOutSideFlow", 0, 0.5, [](Core& k, double v) { k.FINAL_RESULT_ARRAYS.WDGEOM(1) = v; }},
        {"HtLdVaporTS", 0, 2.5e6, [](Core& k, double v) { k.FINAL_RESULT_ARRAYS.WDHEAT(1) = v; }},
        {"PresDpOutNozTS", 0, 812.0, [](Core& k, double v) { k.FINAL_RESULT_ARRAYS.WDPRES(19) = v; }},
        {"arPresDpOutNozTS", 1, 812.0, [](Core&, double) {}},
        {"MolWtVapOutTS", 0, 18.0, [](Core& k, double v) { k.FINAL_RESULT_ARRAYS.WDPROP(50) = v; }},
        {"TubeOD", 0, 0.0254, [](Core& k, double v) { k.FINAL_RESULT_ARRAYS.WDTUBE(1) = v; }},
        {"ProgramMode", 0, 12.0, [](Core& k, double v) { k.FINAL_RESULT_ARRAYS.WDUNIT(47) = v; }},
        {"FanVendor", 0, 3.0, [](Core& k, double v) { k.FINAL_RESULT_ARRAYS.WDFANS(51) = v; }},
        {"CostFans", 0, 4.4e4, [](Core& k, double v) { k.FINAL_RESULT_ARRAYS.WDMECH(44) = v; }},
        {"arPresDpAcrossPassTS", 50, 75.0, [](Core& k, double v) { k.PASS_PRESSURE_DROP_ARRAYS.WDPASS(50, 4) = v; }},
        {"arTubeLen", 500, 12.192, [](Core& k, double v) { k.DESIGN_CANDIDATE_TABLE.tube_length(500) = v; }},
        {"arAreaRatio", 1, 1.1, [](Core& k, double v) { k.DESIGN_CANDIDATE_TABLE.area_ratio(1) = v; }},
        {"arAirVelFace", 2, 3.3, [](Core& k, double v) { k.DESIGN_CANDIDATE_TABLE.face_velocity(2) = v; }},
        {"arBundlP", 1, 3.0, [](Core& k, double v) { k.DESIGN_CANDIDATE_TABLE.bundles_per_bay(1) = static_cast<int64_t>(v); }},
        {"arTwTubeGrp", 1000, 999.0, [](Core& k, double v) { k.TUBE_WALL_TEMPERATURE_TABLE.numbers(1000, 3) = static_cast<int64_t>(v); }},
        {"arTwOTFinTipFoulTempMin", 1, 320.0, [](Core& k, double v) { k.TUBE_WALL_TEMPERATURE_TABLE.temperatures(1, 14) = v; }},
        {"arPresDropMomTSP", 1, -12.0, [](Core& k, double v) { k.POINT_RESULT_TABLES.arPresDropMomTSP(1) = v; }},
        {"arFlowRegimeTSP", 2500, 7.0, [](Core& k, double v) { k.POINT_RESULT_TABLES.arFlowRegimeTSP(2500) = static_cast<int64_t>(v); }},
        {"arTempDewPtOT", 3, 280.0, [](Core& k, double v) { k.POINT_RESULT_TABLES.arTempDewPtOT(3) = v; }},
        {"arTempPropTS", 1, 400.0, [](Core& k, double v) { k.WSTPRP.PROPERTY_PROFILE_CURVES(1, 1) = v; }},
        {"arViscBulkLiqOT", 12, 1e-3, [](Core& k, double v) { k.WSTPRP.PROPERTY_PROFILE_CURVES(12, 24) = v; }},
        {"arKovelMsgs", 2, 48.0, [](Core& k, double v) { k.MESSAGE_CATEGORY_LIST(2) = static_cast<int64_t>(v); }},
        {"arLastTubeNum", 81, 420.0, [](Core& k, double v) { k.FINAL_RESULT_ARRAYS.WDLTNO(81) = v; }},
        {"arPassNum", 1, 1.0, [](Core& k, double v) { k.FINAL_RESULT_ARRAYS.WDPSNO(1) = v; }},
    };
    for (const Row& r : rows) r.set(c, r.value);
    c.MATERIAL_NAME_TEXTS.WDMATL(1) = "STAINLESS 316";
    c.MATERIAL_NAME_TEXTS.WDMATL(6) = "CARBON STEEL";

    auto block = std::make_unique<ResultBlock>();
    EngineCallbackTarget target{block.get(), nullptr};
    ContextRecord record;
    record.words(1) = RUN_KIND_EXECUTE;
    record.words(3) = static_cast<int64_t>(reinterpret_cast<uintptr_t>(&target));
    EngineStoreResults(record.callback_words(), gather_result_areas(c));

    Host host;
    TransferResults(*block, c.INSERT_COMPONENT_BLOCK, c.STREAM_COMPOSITION_RESULTS, &host.scalars, &host.arrays);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.element == 0 ? host.scalar(r.name) : host.element(r.name, r.element), r.value);
    }
    EXPECT_EQ(host.scalars["TubeMtl"]->value().text, "STAINLESS 316           ");
    EXPECT_EQ(host.scalars["HeaderMtlOther"]->value().text, "CARBON STEEL            ");
    EXPECT_EQ(host.scalars["2ndFinMat"]->value().text, std::string(24, ' '));
    // Nothing set: a fresh core's areas hold only markers and -32767.
    EXPECT_EQ(host.scalar("TempOutTS"), -7.0);
    EXPECT_EQ(host.element("arRowsDeep", 1), -7.0);
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
