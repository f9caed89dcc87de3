// Gas coolers whose stream lies above its critical pressure, rated on both deck roads: the
// natural-gas example with its stream replaced by pure carbon dioxide, propane or ethylene, or a
// carbon-dioxide-rich mixture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/run_helpers.h"
#include "core/properties/databanks/nel40_interface.h"
#include "core/properties/databanks/public_databank.h"
#include "properties/databanks/public_databank_ask.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/host_case.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;
using Components = std::vector<std::pair<int64_t, double>>;  // databank code, mole fraction

constexpr int64_t NITROGEN = 5, CARBON_DIOXIDE = 13, PROPANE = 17, ETHYLENE = 26;

// The gas cooler's deck with its tube-side stream replaced by `x` at `bar`, its flow `kg_h`, the
// air entering at `air_c`; the inlet stays at the deck's 110 C.
std::string cooler_deck(const Components& x, double bar, int kg_h, int air_c) {
    std::string deck = example_text(GAS);
    const std::string p = std::to_string(bar);
    EXPECT_TRUE(edit_line(deck, "202 1 20000 1 1", "202 1 " + std::to_string(kg_h) + " 1 1"));
    EXPECT_TRUE(edit_line(deck, "204 110 45 30 0.5", "204 110 45 " + p + " 0.5"));
    EXPECT_TRUE(edit_line(deck, "302 1 6 2 3 0 1100", "302 1 " + std::to_string(x.size()) + " 2 3 0 1100"));
    EXPECT_TRUE(edit_line(deck, "303 30 * * 0 130 1", "303 " + p + " * * 0 130 1"));
    EXPECT_TRUE(edit_line(deck, "204 30 * 1.01325", "204 " + std::to_string(air_c) + " * 1.01325"));
    EXPECT_TRUE(edit_line(deck, "251 30 0", "251 " + std::to_string(air_c) + " 0"));
    std::string components;
    for (std::size_t i = 0; i < x.size(); ++i)
        components += "401 C    1 COMPONENT\n402 1 " + std::to_string(i + 1) + " 2 3 " + std::to_string(x[i].first) +
                      " " + std::to_string(-x[i].second) + "\n";
    const auto from = deck.find("401 C    1 METHANE"), to = deck.find("*\n* X-side");
    EXPECT_NE(from, std::string::npos);
    EXPECT_NE(to, std::string::npos);
    deck.replace(from, to - from, components);
    return deck;
}

struct Rating {
    Result result;
    std::string messages;
    double duty = 0, flow = 0, T_in = 0, T_out = 0, P_in = 0, P_out = 0, dew_point = 0;
};

::testing::AssertionResult rate(TempFolder& folder, const std::string& name, bool older_road, Rating& r) {
    std::vector<std::string> args{"run", folder.file(name), "-q"};
    if (older_road) args.insert(args.begin() + 1, "--deck-route");
    ScalarMap scalars;
    ArrayMap arrays;
    const ::testing::AssertionResult ran = run_and_read(args, folder.file(name + ".results"), r.result, scalars, arrays);
    if (!ran) return ran;
    r.messages = folder.read(name + ".wyE");
    r.duty = result_value(scalars, "HtLdTotalTS");
    r.flow = result_value(scalars, "FlRaTS");
    r.T_in = result_value(scalars, "TempInTS");
    r.T_out = result_value(scalars, "TempOutTS");
    r.P_in = result_value(scalars, "PresOperInTS");
    r.P_out = result_value(scalars, "PresOperOutTS");
    r.dew_point = result_value(scalars, "TempDewPtTS");
    return ::testing::AssertionSuccess();
}

// The vapour's enthalpy (J/kg) by the databank's method 3 at T and P: a pure component's from its
// reference equation, a mixture's from the ideal gas and its SRK departure.
double vapour_enthalpy(const Components& x, double T, double P) {
    PublicComponentDatabank bank;
    const databank_test::Answer a = databank_test::ask(bank, NEL40_VAPOUR_PHASE, x, T, P);
    EXPECT_EQ(a.status, 0) << T << " K, " << P << " Pa";
    return a.areas.gas(3);
}

// Each rates as one phase over its whole range: no dew point and no liquid by corresponding states
// above Tc (8833), no dew-point compressibility (8816), the inlet the deck's 110 C on both roads,
// and the duty per kg within 2 % (3 % for the mixture) of the enthalpy change that method 3 gives
// between the run's own inlet and outlet states. The roads' duties lie within 1 %. Before, carbon
// dioxide at 150 bar stopped at a "dew point" of 339.7 K (1.54 times the enthalpy change),
// propane at 60 bar was rated as a liquid (0.42 times) and on the older road started at that dew
// point, 390.4 K, and the roads' duties were up to 19 % apart.
TEST(SupercriticalCoolerRun, OnePhaseOnBothRoadsAgainstMethodThree) {
    struct Row {
        const char* why;
        Components x;
        double bar;
        int kg_h, air_c;
        double tolerance;
        double below_K;  // the outlet at most this (0: no bound)
    };
    const Row rows[] = {
        {"carbon dioxide, 80 bar (1.08 Pc), through its pseudo-critical region", {{CARBON_DIOXIDE, 1.0}}, 80, 20000,
         30, 0.02, 0},
        {"carbon dioxide, 100 bar", {{CARBON_DIOXIDE, 1.0}}, 100, 20000, 30, 0.02, 0},
        {"carbon dioxide, 120 bar", {{CARBON_DIOXIDE, 1.0}}, 120, 20000, 30, 0.02, 0},
        {"carbon dioxide, 150 bar", {{CARBON_DIOXIDE, 1.0}}, 150, 20000, 30, 0.02, 0},
        {"carbon dioxide, 100 bar, cooled below Tc by air at 20 C", {{CARBON_DIOXIDE, 1.0}}, 100, 6000, 20, 0.02,
         304.13},
        {"propane, 60 bar (1.41 Pc)", {{PROPANE, 1.0}}, 60, 20000, 30, 0.02, 0},
        {"ethylene, 60 bar (1.19 Pc)", {{ETHYLENE, 1.0}}, 60, 20000, 30, 0.02, 0},
        {"carbon dioxide with 5 % nitrogen, 150 bar", {{CARBON_DIOXIDE, 0.95}, {NITROGEN, 0.05}}, 150, 20000, 30,
         0.03, 0},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        const std::string name = "s" + std::to_string(++n) + ".wyi";
        folder.write(name, cooler_deck(row.x, row.bar, row.kg_h, row.air_c));
        double duties[2] = {0, 0};
        for (const bool older_road : {false, true}) {
            SCOPED_TRACE(std::string(row.why) + (older_road ? ", older road" : ", default road"));
            Rating r;
            ASSERT_TRUE(rate(folder, name, older_road, r));
            EXPECT_TRUE(has(r.messages, "RUN SUCCESSFUL")) << r.messages;
            EXPECT_FALSE(has(r.messages, "8816")) << r.messages;
            EXPECT_FALSE(has(r.messages, "corresponding states")) << r.messages;
            EXPECT_EQ(r.dew_point, 0.0);
            EXPECT_NEAR(r.T_in, 383.15, 1e-9);
            if (row.below_K > 0) EXPECT_LT(r.T_out, row.below_K);
            ASSERT_GT(r.flow, 0.0);
            const double reference = vapour_enthalpy(row.x, r.T_in, r.P_in) - vapour_enthalpy(row.x, r.T_out, r.P_out);
            ASSERT_GT(reference, 0.0);
            EXPECT_NEAR(r.duty / r.flow / reference, 1.0, row.tolerance)
                << r.duty / r.flow << " J/kg against " << reference << ", " << r.T_in << " -> " << r.T_out << " K";
            duties[older_road ? 1 : 0] = r.duty;
        }
        EXPECT_NEAR(duties[1] / duties[0], 1.0, 0.01) << row.why;
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
