// The end of a calculated case on the converged cooler: the output phase, then the stream results;
// what a host then finds in fresh maps with every result name, and the one-line summary that
// `wymo run` prints from them.
#include "core/driver/case_output.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/base/missing.h"
#include "core/results/result_blocks.h"
#include "core/results/result_callback.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/message_blocks.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"
#include "core_test.h"
#include "engine/host/run_summary.h"
#include "engine/result_block.h"
#include "engine/result_names.h"
#include "reports/converged_cooler.h"
#include "reports/unit_capture.h"
#include "wymo/case_file.h"
#include "wymo/host_case.h"
#include "wymo/variable_maps.h"

namespace wymo {
namespace WYMO_TEST_FILE {

constexpr int64_t UNIT_L = 16, UNIT_T = 17, UNIT_V = 19, UNIT_E = 23, UNIT_M = 14;

class CaseOutputTest : public CoreTest {
protected:
    test_fixtures::UnitCapture e{c, UNIT_E}, l{c, UNIT_L}, t{c, UNIT_T}, v{c, UNIT_V}, m{c, UNIT_M};
    RunContext context{};
    FArray<double, 6, 67> DTGM{};
    int64_t run_status = 2;
    std::vector<std::string> monitor;
    std::unique_ptr<ResultBlock> block = std::make_unique<ResultBlock>();

    void SetUp() override {
        test_fixtures::fill_converged_cooler(c);
        test_fixtures::prepare_case_reports(c, {UNIT_E, UNIT_L, UNIT_L, UNIT_T, UNIT_V, UNIT_M});
        context(1) = RUN_KIND_EXECUTE;
        c.platform.monitor_line = [this](std::string_view key, std::string_view) { monitor.emplace_back(key); };
        c.platform.result_callback = [this](const int64_t*, const ResultCallbackArgs& args) {
            CopyResultsToEngine(*block, args);
        };
    }
};

// The results file of the cooler holds the duty, the outlet temperatures and the pressure losses
// of its heat balance (6.94444 kg/s x 83.7 kJ/kg = 581.25 kW; air 30 + 581250 / (50 x 1007) =
// 41.544 C), nothing never set, and reads back unchanged; the summary line carries the V file's
// figures.
TEST_F(CaseOutputTest, ResultsFileAndSummaryOfTheCooler) {
    FINISH_CASE_OUTPUT(c, run_status, context, DTGM);
    EXPECT_EQ(run_status, 2);
    for (const std::string& key : monitor) EXPECT_NE(key, "WY5");
    EXPECT_EQ(c.STREAM_COMPOSITION_RESULTS.stream_count, 1) << "the stream results follow the output phase";

    ScalarMap scalars;
    ArrayMap arrays;
    prepare_result_maps(scalars, arrays);
    TransferResults(*block, c.INSERT_COMPONENT_BLOCK, c.STREAM_COMPOSITION_RESULTS, &scalars, &arrays);
    const std::string text = write_case_text(scalars, arrays, true);
    for (const char* line : {"\nHtLdTotalTS 2 581250\n", "\nTempOutTS 2 323.15\n", "\nPresDropCalcTS 2 35000\n",
                             "\nPresDropCalcOT 2 150\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    double t_out = 0;
    scalars["TempOutOT"]->get_szValuePureSI(t_out);
    EXPECT_NEAR(t_out, 314.694, 5e-4);
    EXPECT_EQ(text.find("AreaAoAi"), std::string::npos);
    EXPECT_EQ(text.find("FracMoleStream"), std::string::npos) << "the cooler's water has no component data";
    ScalarMap back_scalars;
    ArrayMap back_arrays;
    ASSERT_TRUE(read_case_text(text, back_scalars, back_arrays, CaseNames::inputs_and_results).ok);
    EXPECT_EQ(write_case_text(back_scalars, back_arrays, true), text);

    const std::string line = run_summary_line(
        scalars, c.QCNTRL.JUNOPQ, summary_status_text(c.QCNTRL.JWARNQ, c.QCNTRL.MESSAGE_COUNTERS(1, 1)));
    // The fixture's flush counts two warnings; the status is the sheet's own. Bare area by hand:
    // 160 tubes x pi x 0.0254 m x 6.096 m = 77.8 m2; the fixture sets no fan power or weights.
    EXPECT_EQ(line,
              "duty 581.250 kW (x-side heated); outlet 50.0 C tube side, 41.5 C x-side; pressure loss 0.350 bar tube side, "
              "150 Pa x-side; area 77.8 m2 bare, 1830 m2 extended; fan shaft power 0 kW (unit, summer); "
              "weight 0 kg empty, 0 kg full; RUN SUCCESSFUL - WITH  2 WARNING(S)");
    std::string sheet;
    for (const std::string& r : v.records()) sheet += r + "\n";
    for (const char* figure : {"  581.250", "   50.0", "   41.5", "   0.350", "   0.0015", "RUN SUCCESSFUL - WITH  2 WARNING(S)"})
        EXPECT_NE(sheet.find(figure), std::string::npos) << figure << "\n" << sheet;
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
