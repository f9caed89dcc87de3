// Liquid coolers of databank mixtures with methanol, ethylene glycol and water on the SI example's
// bundle, each rated on both roads: the duty per kg against the ideal solution of the
// components' own liquids between the run's own inlet and outlet (the reference equations' liquids,
// ethylene glycol's heat-capacity fit, worked out in the test), and a methanol cooler in checking
// mode with and without a trace of water. On their correlations the liquids lay one latent heat
// below their vapours: methanol's rose 15 % faster than its own, glycol's 11 % slower, and these
// coolers rated 6-13 % off with RUN SUCCESSFUL.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/run_helpers.h"
#include "properties/databanks/own_liquids.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;
using namespace own_liquids;

constexpr int64_t WATER = 1, METHANOL = 33, ETHANOL = 34, GLYCOL = 35;

// The SI water cooler with its stream replaced by the components `mass` (code, mass fraction),
// 40,000 kg/h at 3 bar from T_in (C) to T_out (C, "*" for a rating), air at 35 C; `checking` makes
// it a checking run (which takes flow distribution 2).
std::string liquid_deck(const std::vector<std::pair<int64_t, double>>& mass, double T_in, const std::string& T_out,
                        bool checking) {
    std::string deck = example_text(COOLER);
    const auto ok = [&](const std::string& from, const std::string& to) { EXPECT_TRUE(edit_line(deck, from, to)) << from; };
    if (checking) {
        ok("START WYMO6 B SIMU", "START WYMO6 B CHEC");
        ok("020 1 10 1 2", "020 1 10 2 2");
    }
    ok("202 1 25000 0 0", "202 1 40000 0 0");
    ok("204 70 50 5 0.5", "204 " + std::to_string(T_in) + " " + T_out + " 3 0.5");
    ok("204 30 * 1.01325", "204 35 * 1.01325");
    ok("251 30 0", "251 35 0");
    std::string lines = "301 S    1 LIQUID MIXTURE\n302 1 " + std::to_string(mass.size()) + " 0 3 0\n" +
                        "303 3 * * 30 " + std::to_string(T_in + 10.0) + "\n";
    int place = 0;
    for (const auto& [code, w] : mass)
        lines += "401 C    1 COMPONENT\n402 1 " + std::to_string(++place) + " 0 3 " + std::to_string(code) + " " +
                 std::to_string(w) + "\n";
    const auto from = deck.find("301 S    1 COOLING WATER"), to = deck.find("*\n* X-side");
    EXPECT_NE(from, std::string::npos);
    EXPECT_NE(to, std::string::npos);
    deck.replace(from, to - from, lines);
    return deck;
}

// The deck rated on the default road (roads[0]) and the older one (roads[1]); each must run clean.
void rate_both_roads(TempFolder& folder, const std::string& deck, PerKgRun (&roads)[2]) {
    for (int older = 0; older <= 1; ++older) {
        SCOPED_TRACE(older == 1 ? "older road" : "default road");
        const std::string name = older == 1 ? "older.wyi" : "default.wyi";
        folder.write(name, deck);
        std::vector<std::string> args{"run", folder.file(name), "-q"};
        if (older == 1) args.push_back("--deck-route");
        const Result r = run(args);
        const std::string messages = folder.read(name + ".wyE");
        ASSERT_EQ(r.status, 0) << r.out << r.err << messages;
        ASSERT_TRUE(has(messages, "RUN SUCCESSFUL")) << messages;
        ASSERT_TRUE(read_per_kg(folder.file(name + ".results"), roads[older]));
    }
}

// Each cooler's duty per kg within 1.5 % of the ideal solution of its components' own liquids
// between its inlet and outlet (the pressure's share and the databank's ideal gases under the
// equations' liquids are some tenths of a per cent), on both roads, the roads within 1 %. Water
// with glycol, half and half by mass, from 90 C: 3.42 kJ/(kg K), within 3 % of the 3.5 of
// published tables for that mixture (3.4-3.6 over 60-90 C; the ideal solution leaves out the
// excess heat capacity); it rated 3.21, while the run printed 3.46 and 3.34 at its ends.
TEST(LiquidMixtureRun, DutyPerKgIsTheComponentsOwnLiquids) {
    struct Row {
        std::vector<std::pair<int64_t, double>> mass;
        double T_in;
        double published;  // kJ/(kg K), 0 none
        const char* why;
    };
    const Row rows[] = {
        {{{WATER, 0.5}, {GLYCOL, 0.5}}, 90.0, 3.5, "water and glycol, half and half by mass"},
        {{{GLYCOL, 1.0}}, 90.0, 0.0, "ethylene glycol alone: its own heat capacity"},
        {{{METHANOL, 0.9}, {WATER, 0.1}}, 60.0, 0.0, "methanol with a tenth of water: rated 13 % high"},
        {{{ETHANOL, 0.5}, {WATER, 0.5}}, 60.0, 0.0, "ethanol and water, which rated right before"},
    };
    TempFolder folder;
    for (const Row& k : rows) {
        SCOPED_TRACE(k.why);
        PerKgRun roads[2];
        rate_both_roads(folder, liquid_deck(k.mass, k.T_in, "*", false), roads);
        if (testing::Test::HasFatalFailure()) return;
        for (const PerKgRun& r : roads) {
            EXPECT_NEAR(r.T_in, k.T_in + 273.15, 1e-3);
            ASSERT_LT(r.T_out, r.T_in - 10.0);
            double ideal = 0.0;
            for (const auto& [code, w] : k.mass) ideal += w * own_rise(code, r.T_out, r.T_in);
            EXPECT_NEAR(r.per_kg / ideal, 1.0, 0.015) << r.per_kg / (r.T_in - r.T_out) << " J/(kg K)";
            if (k.published > 0.0) EXPECT_NEAR(r.per_kg / (r.T_in - r.T_out) / (1000.0 * k.published), 1.0, 0.03);
        }
        EXPECT_NEAR(roads[1].per_kg / roads[0].per_kg, 1.0, 0.01);
    }
}

// A methanol cooler in checking mode, 65 to 40 C: a trace of water rates as methanol alone does
// (within 2 %), on both roads. From 98 mole per cent down the stream is a mixture, and on its
// correlations methanol's liquid rose 15 % faster than on its reference equation, which methanol
// alone takes: with 0.1, 0.5 and 1 % of water by mass the duty rose 0.2, 3 and 7 % above methanol's.
TEST(LiquidMixtureRun, TraceOfWaterInMethanolRatesAsMethanol) {
    TempFolder folder;
    PerKgRun pure[2];
    rate_both_roads(folder, liquid_deck({{METHANOL, 1.0}}, 65.0, "40", true), pure);
    if (testing::Test::HasFatalFailure()) return;
    for (double water : {0.001, 0.005, 0.01}) {
        SCOPED_TRACE(std::to_string(water) + " of water by mass");
        PerKgRun traced[2];
        rate_both_roads(folder, liquid_deck({{METHANOL, 1.0 - water}, {WATER, water}}, 65.0, "40", true), traced);
        if (testing::Test::HasFatalFailure()) return;
        for (int road = 0; road <= 1; ++road) EXPECT_NEAR(traced[road].per_kg / pure[road].per_kg, 1.0, 0.02);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
