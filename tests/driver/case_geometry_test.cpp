// The case geometry driver on the example water cooler, imported and checked by the main routine
// and then set up case by case, and on a stop that shows the arrangement.
#include "core/geometry/case_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/driver/run_engine.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/materials/material_library.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/message_blocks.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "run/run_test_files.h"
#include "data/message_names.h"

namespace wymo {

namespace WYMO_TEST_FILE {


class CaseGeometry : public CoreTest {
protected:
    TempFolder dir;
    std::string root = folder_text(dir);
    int64_t output_level = 0, out_1 = 0, out_2 = 0;

    int64_t run(int64_t kind, const std::string& deck) {
        RunContext context{};
        context(1) = kind;
        context(4) = -1;
        return RUN_ENGINE(c, output_level, context, deck, "/opt/wymo/bin", root, root, root + "SBANKI.TMP",
                          root + "CBANKI.TMP", root, 3, out_1, out_2);
    }
    void SetUp() override {
        c.platform.monitor_line = [](std::string_view, std::string_view) {};
        c.platform.monitor_coded_message = [](int64_t, int64_t, std::string_view) {};
        c.platform.clock = [] { return LocalTime{2024, 3, 5, 14, 7, 12}; };
        std::ifstream in(std::string(WYMO_EXAMPLES) + "/forced_draught_water_cooler_si.wyi");
        const std::string deck = put_file(root + "CASE.WYI", std::string(std::istreambuf_iterator<char>(in), {}));
        run(RUN_KIND_IMPORT, deck);
        run(RUN_KIND_CHECK, root + "FNAME.WYI");
    }
};

TEST_F(CaseGeometry, TheExampleCoolerByHand) {
    // The check run leaves its warning 8103 (single-phase tube side) in the store.
    const int64_t before = c.MESSAGE_STORE.count;
    const int64_t flag = CALCULATE_CASE(c, 1, 0);
    for (int64_t n = before + 1; n <= c.MESSAGE_STORE.count; ++n)
        ADD_FAILURE() << "recorded " << c.MESSAGE_STORE.number(n);
    EXPECT_EQ(flag, 2) << "a clean case ends as the tube-row set-up leaves it";
    // Two passes of two rows of 40 tubes, transverse pitch 63.5 mm, four rows.
    EXPECT_EQ(c.QGUNIT.NTUPSQ(1), 80);
    EXPECT_EQ(c.QGUNIT.NTUPSQ(2), 80);
    EXPECT_NEAR(c.QGUNIT.DDHDLQ, 40 * 0.0635, 1e-9);
    // Box inlet header 152.4 mm deep over two rows of the longitudinal pitch 54.991 mm.
    EXPECT_NEAR(c.QGUNIT.ACHDPQ(0), 0.1524 * 2 * 0.054991, 1e-6);
    // The turn from pass 1 to 2 has flow area; the groups add up to the tubes.
    EXPECT_GT(c.QGUNIT.ACHDPQ(1), 1e-5);
    // Duty from the end states: 25000 kg/h x (293.0 - 209.3) kJ/kg = 581,250 W, which is also
    // m cp dT with 4.185 kJ/(kg K) over 20 K.
    EXPECT_NEAR(c.QTHEAT.QDTSIQ, 25000.0 / 3600.0 * 83700.0, 1.0);
    EXPECT_NEAR(c.UTSINL.TTTSIU, 343.15, 1e-6);
    EXPECT_NEAR(c.UTSOUT.TTTSOU, 323.15, 1e-6);
    // The x-side inlet temperature stays the given 30 C (one distribution element).
    EXPECT_NEAR(c.UARINL.TTARIU, 303.15, 1e-6);
    // The plates are sized into the words that the weights and costs read by name.
    const auto& words = c.QGUNIT.GUNTXQ;
    EXPECT_GT(words(qgunit_word::DDTSHQ), 0.0);
    EXPECT_GT(words(qgunit_word::DDHWIQ), 0.0);
    // Bundle depth 4 x 55 mm against its width 40 x 63.5 mm: the long-side word holds the plates
    // spanning the width, which the sizing rule never leaves thinner than the short side's.
    EXPECT_GT(words(qgunit_word::DDHLIQ), words(qgunit_word::DDHWIQ));
    EXPECT_GT(words(qgunit_word::DDHLOQ), words(qgunit_word::DDHWOQ));
}

TEST_F(CaseGeometry, SizeCheckStops) {
    // 201 positions a row: 3 x 100 x 201 = 60300 above 60000.
    c.QGBUND.NTURWQ = 100;
    c.QGBUND.NTUBNQ = 20100;
    c.QGBUND.NTURMQ = 201;
    c.QGTUBE.NFNLRQ(1) = 100;
    const int64_t before = c.MESSAGE_STORE.count;
    const int64_t flag = CALCULATE_CASE(c, 1, 0);
    EXPECT_EQ(flag, 1);
    ASSERT_EQ(c.MESSAGE_STORE.count, before + 1);
    EXPECT_EQ(c.MESSAGE_STORE.number(before + 1), 3002);
    EXPECT_EQ(c.MESSAGE_TABLES.integer_parameters(message_slot(3002, 1)), 60300);
    EXPECT_EQ(c.MESSAGE_TABLES.integer_parameters(message_slot(3002, 2)), 60000);
}


TEST_F(CaseGeometry, FoulingOnTheFinnedSurfaceConvertedOncePerRun) {
    // Option 3 refers the resistance to the finned surface: with one tube type the bare over
    // finned area is 1 / ARRTB, about 1 / 23.557 for this fin by a hand count with exact pi
    // (the surface routine's 3.14159 gives 23.5637), so 1.8e-4 becomes about 7.64e-6, on the
    // first call of the run only.
    c.QXFOUL.JAFOPQ = 3;
    c.QXFOUL.HRAFCQ = 1.8e-4;
    EXPECT_NE(CALCULATE_CASE(c, 1, 0), 1);
    EXPECT_NEAR(c.QGTUBE.ARRTBQ(1), 23.557, 0.01);
    EXPECT_NEAR(c.QXFOUL.HRAFCQ, 1.8e-4 / c.QGTUBE.ARRTBQ(1), 1e-15);
    EXPECT_NEAR(c.QXFOUL.HRAFCQ, 7.641e-6, 5e-9);
    const double converted = c.QXFOUL.HRAFCQ;
    EXPECT_NE(CALCULATE_CASE(c, 2, 0), 1);
    EXPECT_EQ(c.QXFOUL.HRAFCQ, converted);
}

TEST_F(CaseGeometry, FinTipAboveTheDiagonalPitchStops) {
    // A fin tip of 70 mm above the diagonal pitch of 63.5 mm: 3027 for tube type 1.
    const int64_t before = c.MESSAGE_STORE.count;
    c.QGTUBE.DIFNTQ(1) = 0.07;
    EXPECT_EQ(CALCULATE_CASE(c, 1, 0), 1);
    ASSERT_EQ(c.MESSAGE_STORE.count, before + 1);
    EXPECT_EQ(c.MESSAGE_STORE.number(before + 1), 3027);
}

TEST_F(CaseGeometry, InLineTipAboveTheLongitudinalPitchStops) {
    // In line, the 57.15 mm tip lies within the diagonal (sqrt(54.991^2 + 63.5^2) = 84 mm) but
    // above the longitudinal pitch of 54.991 mm: 3069 with the tube type.
    const int64_t before = c.MESSAGE_STORE.count;
    c.QGBUND.JTPBNQ = 1;
    EXPECT_EQ(CALCULATE_CASE(c, 1, 0), 1);
    ASSERT_EQ(c.MESSAGE_STORE.count, before + 1);
    EXPECT_EQ(c.MESSAGE_STORE.number(before + 1), 3069);
    EXPECT_EQ(c.MESSAGE_TABLES.integer_parameters(message_slot(3069, 1)), 1);
}

TEST_F(CaseGeometry, ScalerCountedAndModeTenSkipsRowsAndPasses) {
    c.QGTUBE.ARHTMQ(1) = 1.2;
    EXPECT_EQ(CALCULATE_CASE(c, 1, 0), 2);
    EXPECT_EQ(c.OCCURRENCE_COUNTS.count(message_ordinal(3062)), 1);
    // Mode 10: neither the tube rows nor the passes are set up.
    c.QCNTRL.JOPTNQ = 10;
    c.TUBE_ARRANGEMENT_MAPS.NTUGT = 0;
    c.QGUNIT.NTUPSQ(1) = -1;
    CALCULATE_CASE(c, 2, 0);
    EXPECT_EQ(c.TUBE_ARRANGEMENT_MAPS.NTUGT, 0);
    EXPECT_EQ(c.QGUNIT.NTUPSQ(1), -1);
}

TEST_F(CaseGeometry, NoFlowBetweenPassesShowsTheArrangement) {
    // The turn of pass 1 to 2 lies in the other header: 1e-7 m deep it has no flow area.
    c.QGUNIT.DDHDOQ = 1e-7;
    c.QCNTRL.JPRTRQ(2) = 1;
    c.QDVICE.MWOUTQ = 2;
    const std::string report = root + "ARRANGEMENT.WYL";
    UnitOpenRequest request;
    request.name = report;
    request.status = UnitOpenStatus::Replace;
    ASSERT_EQ(c.units.open(c.QDVICE.MLNPRQ, request), UnitStatus::Ok);
    const int64_t before = c.MESSAGE_STORE.count;
    EXPECT_EQ(CALCULATE_CASE(c, 1, 0), 1);
    ASSERT_EQ(c.MESSAGE_STORE.count, before + 1);
    EXPECT_EQ(c.MESSAGE_STORE.number(before + 1), 3036);
    EXPECT_EQ(c.MESSAGE_TABLES.integer_parameters(message_slot(3036, 1)), 1);
    EXPECT_EQ(c.MESSAGE_TABLES.integer_parameters(message_slot(3036, 2)), 2);
    c.units.close(c.QDVICE.MLNPRQ);
    EXPECT_NE(file_bytes(report).find("GEOMETRY OF THE FRONT HEADER - PASS NUMBERS"), std::string::npos);
}

TEST_F(CaseGeometry, WallsWithoutStressStopAndManifoldSheets) {
    // Box headers whose material has no allowable stress: the walls cannot be sized, the case
    // stops with a recorded 3080 instead of taking a zero or endless wall.
    c.material_libraries.asme = std::make_unique<UnavailableMaterialLibrary>();
    const int64_t before = c.MESSAGE_STORE.count;
    EXPECT_EQ(CALCULATE_CASE(c, 1, 0), 1);
    ASSERT_EQ(c.MESSAGE_STORE.count, before + 1);
    EXPECT_EQ(c.MESSAGE_STORE.number(before + 1), MSG_HEADER_WALL_NOT_SIZED);
    // A manifold gets no plates; its tube sheets are the marker even when given.
    c.QGUNIT.JTPHDQ = 5;
    c.QGUNIT.GUNTXQ(11) = 0.02;
    CALCULATE_CASE(c, 2, 0);
    EXPECT_EQ(c.QGUNIT.GUNTXQ(11), MISSING_VALUE);
    EXPECT_EQ(c.QGUNIT.GUNTXQ(12), MISSING_VALUE);
}

TEST_F(CaseGeometry, MeanDistributionTemperatureAgainstTheGivenOne) {
    // Two elements along the tubes at 300.0 and 301.2 K, equal flux: mean 300.6 K, 0.6 K from the
    // given 300 K: 3058 counted and the mean taken. At 300.0 and 300.8 K (0.4 K): nothing.
    for (double second : {301.2, 300.8}) {
        SCOPED_TRACE(second);
        Core& k = c;
        k.UARINL.TTARIU = 300.0;
        k.QAIRDV.NBNDIQ = 2;
        k.QAIRDV.NBNDJQ = 1;
        k.QAIRDV.TTARDQ(1) = 11.0, k.QAIRDV.TTARDQ(2) = 300.0;
        k.QAIRDV.TTARDQ(3) = 21.0, k.QAIRDV.TTARDQ(4) = second;
        k.QAIRDV.GXARDQ(1) = 11.0, k.QAIRDV.GXARDQ(2) = 1.0;
        k.QAIRDV.GXARDQ(3) = 21.0, k.QAIRDV.GXARDQ(4) = 1.0;
        const int64_t counted_before = k.OCCURRENCE_COUNTS.count(message_ordinal(3058));
        EXPECT_NE(CALCULATE_CASE(k, 2, 0), 1);
        EXPECT_EQ(k.QAIRDV.JIDARQ, 1);
        EXPECT_EQ(k.OCCURRENCE_COUNTS.count(message_ordinal(3058)) - counted_before, second > 301.0 ? 1 : 0);
        EXPECT_NEAR(k.UARINL.TTARIU, second > 301.0 ? 300.6 : 300.0, 1e-9);
    }
}

TEST_F(CaseGeometry, ShiftedRowsScaleTheFaceAreaOnce) {
    // The example is of bundle type 2 (even rows shifted). Split into two identical tube types
    // of two rows each, the face area must come out as with one type: scaled by
    // (NTURM + 0.5) / NTURM once, not once per type.
    ASSERT_EQ(c.QGBUND.JTPBNQ, 2);
    ASSERT_NE(CALCULATE_CASE(c, 1, 0), 1);
    const double one_type = c.QGBUND.ACBNFQ;
    QGTUBE& t = c.QGTUBE;
    for (auto* a : {&t.ARHTMQ, &t.DDFNRQ, &t.DDFNWQ, &t.DDFSLQ, &t.DDFSWQ, &t.DIFNRQ, &t.DIFNTQ, &t.DITUIQ, &t.DITUEQ,
                    &t.DMFNDQ, &t.DMTUEQ, &t.DMTUIQ, &t.DNFNDQ, &t.DNTUEQ, &t.DNTUIQ, &t.DDTUWQ, &t.XDFNLQ, &t.ZDFNFQ,
                    &t.ZDFNTQ})
        (*a)(2) = (*a)(1);
    t.JTPFNQ(2) = t.JTPFNQ(1);
    t.NFNCRQ(2) = t.NFNCRQ(1);
    t.NFNTPQ = 2;
    t.NFNLRQ(1) = 2;
    t.NFNLRQ(2) = 4;
    ASSERT_NE(CALCULATE_CASE(c, 2, 0), 1);
    EXPECT_EQ(c.QGBUND.NTUFNQ(1) + c.QGBUND.NTUFNQ(2), 160);
    EXPECT_NEAR(c.QGBUND.ACBNFQ, one_type, 1e-12 * one_type);
}

// A design candidate after the first derives its own support count and header depths from the
// input's values, not the first candidate's: with the tube twice as long, twice the spans.
TEST_F(CaseGeometry, EveryCandidateDerivesItsOwnSupportsAndHeaderDepths) {
    const int64_t fans = c.QGUNIT.NFABYQ;
    const double spacing = c.CHECKED_INPUT.CHK_SEARCH(9);
    ASSERT_GT(fans, 0);
    ASSERT_GT(spacing, 0.0);
    ASSERT_LT(c.QGBUND.NSUPTQ, 1) << "the example leaves the supports to be derived";
    const double depth_in = c.QGUNIT.DDHDIQ;
    auto supports_for = [&](double length) {
        return fans * (static_cast<int64_t>(std::trunc(length / static_cast<double>(fans) / spacing)) + 1) - 1;
    };
    const double length = c.QGTUBE.ZDTUTQ;
    ASSERT_NE(CALCULATE_CASE(c, 1, 0), 1);
    EXPECT_EQ(c.QGBUND.NSUPTQ, supports_for(length));
    ASSERT_NE(supports_for(length), supports_for(2.0 * length));

    c.QGUNIT.DDHDIQ = 0.7;  // as a later step of the first candidate may leave it
    c.QGTUBE.ZDTUTQ = 2.0 * length;
    c.QGTUBE.ZDTUEQ = 0.0;
    ASSERT_NE(CALCULATE_CASE(c, 2, 0), 1);
    EXPECT_EQ(c.QGBUND.NSUPTQ, supports_for(2.0 * length));
    if (depth_in > 1e-20) EXPECT_EQ(c.QGUNIT.DDHDIQ, depth_in);
    else EXPECT_NE(c.QGUNIT.DDHDIQ, 0.7) << "the default again, not the first candidate's depth";
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
