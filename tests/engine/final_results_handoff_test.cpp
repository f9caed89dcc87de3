// The final result arrays of a converged case on their way to the host: written by the output
// phase, handed over by the result send of an executed run, and transferred by name.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "reports/converged_cooler.h"
#include "core/base/missing.h"
#include "core/driver/send_results.h"
#include "core/reports/final_result_writer.h"
#include "core/results/result_blocks.h"
#include "core/results/result_callback.h"
#include "core/results/result_names.h"
#include "core/run/platform_blocks.h"
#include "core_test.h"
#include "engine/result_block.h"
#include "engine/result_names.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

TEST_F(CoreTest, ConvergedCoolerReachesTheHostByName) {
    test_fixtures::fill_converged_cooler(c);
    FINAL_RESULT_ARRAYS& a = c.FINAL_RESULT_ARRAYS;
    WRTFIN(c, 2, a.WDGEOM, a.WDFLOW, a.WDHEAT, a.WDSTAT, a.WDPRES, a.WDPROP, a.WDTUBE, a.WDUNIT, a.WDFANS, a.WDMECH);

    auto block = std::make_unique<ResultBlock>();
    c.platform.result_callback = [&](const int64_t*, const ResultCallbackArgs& args) {
        CopyResultsToEngine(*block, args);
    };
    RunContext context{};
    context(1) = RUN_KIND_EXECUTE;
    SEND_RESULTS_TO_HOST(c, 2, context);

    // Every real name the host holds, with a value of the host's own.
    ScalarMap scalars;
    for (const ResultBinding& r : RESULT_NAMES)
        if (r.kind == ResultKind::real_scalar) scalars.create(r.name).set_szValuePureSI(std::string_view("-7"));
    TransferResults(*block, c.INSERT_COMPONENT_BLOCK, c.STREAM_COMPOSITION_RESULTS, &scalars, nullptr);
    auto value = [&](std::string_view name) {
        double v = 0;
        scalars[name]->get_szValuePureSI(v);
        return v;
    };
    EXPECT_NEAR(value("FlRaTS"), 6.94444, 1e-12);
    EXPECT_EQ(value("HtLdTotal"), 581250.0);
    EXPECT_EQ(value("TubeOD"), 0.0254);
    EXPECT_EQ(value("NumFans"), 2.0);
    EXPECT_NEAR(value("LMTDEndPoints"), 23.98, 0.01);
    EXPECT_EQ(value("AreaAoAi"), -7.0) << "a slot never set is not written";
    EXPECT_EQ(value("TempInTS"), -7.0) << "nor are the arrays this writer leaves to the stream states";
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
