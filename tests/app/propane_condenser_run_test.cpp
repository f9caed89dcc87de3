#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/run_helpers.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/host_case.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;

// Pure propane at 16 bar entering at 70 C, condensed and subcooled (the fixture deck, its stream
// from the public component databank), against the reference equation of state of Lemmon,
// McLinden and Wagner (2009; the NIST WebBook's): at 16 bar the dew point is 320.03 K, the vapour
// at 70 C is 30.527 kg/m3 and gives up 53.08 kJ/kg down to the dew point, and the latent heat is
// 292.10 kJ/kg. The tubes lose 0.002 bar, so the zones lie at 16 bar. With the Soave-Redlich-Kwong
// vapour the desuperheating was 5.7 % short.
TEST(PropaneCondenserRun, ZoneDutiesAgainstTheReferenceEquation) {
    TempFolder folder;
    std::ifstream in(std::string(WYMO_TEST_FIXTURES) + "/propane_condenser/propane_condenser_si.wyi");
    folder.write("propane.wyi", std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    const Result r = run({"run", folder.file("propane.wyi"), "-q"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ScalarMap scalars;
    ArrayMap arrays;
    ASSERT_TRUE(read_case_file(folder.file("propane.wyi.results"), scalars, arrays, CaseNames::inputs_and_results).ok);
    const double flow = result_value(scalars, "FlRaTS");
    ASSERT_NEAR(flow, 3500.0 / 3600.0, 1e-5);
    EXPECT_NEAR(result_value(scalars, "DensVapInTS") / 30.527, 1.0, 0.01);
    EXPECT_NEAR(result_value(scalars, "HtLdVaporTS") / flow / 53.08e3, 1.0, 0.03);
    EXPECT_NEAR(result_value(scalars, "HtLd2PhaseTS") / flow / 292.10e3, 1.0, 0.02);
    EXPECT_NEAR(result_value(scalars, "FlRaVapOutTS"), 0.0, 1e-9);  // condensed whole
    // The run's verdict: RESULTS SUSPECT, warning 3503 at the forward iterations' limit of 50.
    // The overall balance converges (its mean error is within its tolerance from the ninth
    // sweep on, mostly within a tenth of it), but the node-by-node test never passes every node:
    // from the tenth sweep it runs in a cycle of four sweeps, the largest node error swinging
    // between 13 and 50 J/kg, at the first step of the third tube row; with 200 sweeps the duty
    // moves by 0.005 % and the warning stays. Its cause lies in the march, not in the
    // properties: it was the same before the vapour's equations were made continuous. The
    // assertion holds the verdict, so that a change that makes the case converge is seen.
    const std::string messages = folder.read("propane.wyi.wyE");
    EXPECT_TRUE(has(messages, "warning 3503 forward iterations of the main calculation exceeded their limit: 50"))
        << messages;
    EXPECT_TRUE(has(messages, "RESULTS SUSPECT")) << messages;
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
