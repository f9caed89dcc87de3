#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/run_helpers.h"
#include "temp_folder.h"
#include "wymo/case_file.h"
#include "wymo/host_case.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;

using Edits = std::vector<std::pair<std::string, std::string>>;

struct Rated {
    Result result;
    double tube_duty = 0, xside_duty = 0, tube_outlet = 0, xside_outlet = 0, effectiveness = 0;
    double tube_inlet = 0, xside_inlet = 0;
};

// `wymo run` on an example deck with its lines replaced, and the duties and outlets it reports.
::testing::AssertionResult rate(TempFolder& folder, const char* example_name, const Edits& edits, Rated& r) {
    std::string deck = example_text(example_name);
    for (const auto& [from, to] : edits)
        if (!edit_line(deck, from, to)) return ::testing::AssertionFailure() << "no line " << from;
    folder.write("edited.wyi", deck);
    ScalarMap scalars;
    ArrayMap arrays;
    const ::testing::AssertionResult ran =
        run_and_read({"run", folder.file("edited.wyi")}, folder.file("edited.wyi.results"), r.result, scalars, arrays);
    if (!ran) return ran;
    r.tube_duty = result_value(scalars, "HtLdTotalTS");
    r.xside_duty = result_value(scalars, "HtLdTotalOT");
    r.tube_outlet = result_value(scalars, "TempOutTS");
    r.xside_outlet = result_value(scalars, "TempOutOT");
    r.tube_inlet = result_value(scalars, "TempInTS");
    r.xside_inlet = result_value(scalars, "TempInOT");
    r.effectiveness = result_value(scalars, "EffectivenessOfSurface");
    return ::testing::AssertionSuccess();
}

constexpr const char* WATER_COOLER = "forced_draught_water_cooler_si.wyi";
constexpr const char* GAS_COOLER = "natural_gas_cooler_si.wyi";
constexpr const char* STEAM_CONDENSER = "steam_condenser_si.wyi";

// The water cooler's 160 tubes in one pass of four rows, vertical, the water flowing down or up,
// with the flows of the tubes left as they start (line 020 field 3 at 0): the tube-side flow
// distribution balances the tubes' pressure changes, and a static head of 0.6 bar, 700 times
// their friction, drowns the part it would balance.
const Edits VERTICAL_COOLER_DOWN = {
    {"105 2 4 2 90 0 1", "105 1 4 2 90 -90 1"}, {"106 2 40", "106 4 40"}, {"020 1 10 1 2", "020 1 10 0 2"}};
const Edits VERTICAL_COOLER_UP = {
    {"105 2 4 2 90 0 1", "105 1 4 2 90 90 1"}, {"106 2 40", "106 4 40"}, {"020 1 10 1 2", "020 1 10 0 2"}};
const Edits LEVEL_COOLER_ONE_PASS = {
    {"105 2 4 2 90 0 1", "105 1 4 2 90 0 1"}, {"106 2 40", "106 4 40"}, {"020 1 10 1 2", "020 1 10 0 2"}};

// The second law across the unit: the stream that gives heat leaves no colder than the other
// enters, and the one that takes it leaves no warmer than the other enters.
::testing::AssertionResult keeps_the_second_law(const Rated& r) {
    const bool tube_side_gives = r.tube_duty > 0.0;
    const double tube_side_margin = tube_side_gives ? r.tube_outlet - r.xside_inlet : r.xside_inlet - r.tube_outlet;
    const double xside_margin = tube_side_gives ? r.tube_inlet - r.xside_outlet : r.xside_outlet - r.tube_inlet;
    if (tube_side_margin >= 0.0 && xside_margin >= 0.0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "tube side " << r.tube_inlet << " -> " << r.tube_outlet << " K, x-side "
                                         << r.xside_inlet << " -> " << r.xside_outlet << " K, duty " << r.tube_duty
                                         << " W";
}

// The water cooler on humid air (line 250: 4, 40 % relative humidity on line 251) over a
// profile of two elements along the tubes, 29.5 and 30.6 C at equal flux.
const Edits HUMID_PROFILE = {
    {"250 1", "250 4"},
    {"251 30 0", "251 30 0 2 40"},
    {"EXEC", "601 DIST S INLET DISTRIBUTION\n602 2 1\n603 11 1.0 21 1.0\n604 11 29.5 21 30.6\nEXEC"}};

// The water cooler without fans (line 102 field 4), the air flowing vertically upwards and a
// chimney of 7 m above the bundle, rated with the deck's air flow.
const Edits FANLESS = {{"102 1 1 2 1 0", "102 1 1 2 2 0"},
                       {"105 2 4 2 90 0 1", "105 2 4 2 0 0 1"},
                       {"162 95 65 2438.4 300", "161 * * * 7000"}};

// Ratings far from the examples' design points, where the air warms by only a few kelvin (air
// flow x3) or closes on the tube side (x0.3), and the water cooler at 45000 kg/h: each converges
// at the decks' criteria of 0.1 % / 0.01 % (line 021) and says so, and the x-side duty (its
// enthalpy rise at its flow) meets the tube side's within 0.05 %. An x-side temperature found
// 0.05 K off its enthalpy moved a 2 K air rise by 2.5 % and the steps' duties by 0.3 % between
// sweeps: these runs ended "RESULTS SUSPECT" with the duties up to 0.2 % apart.
TEST(DutyBalanceRun, ConvergedRatingsSayRunSuccessfulAndBalance) {
    struct Row {
        const char* deck;
        Edits edits;
        const char* why;
    };
    const Row rows[] = {
        {WATER_COOLER, {{"202 2 180000", "202 2 54000"}}, "water cooler, air x0.3"},
        {WATER_COOLER, {{"202 2 180000", "202 2 540000"}}, "water cooler, air x3"},
        {WATER_COOLER, {{"202 1 25000 0 0", "202 1 45000 0 0"}}, "water cooler, tube flow 45000 kg/h"},
        {GAS_COOLER, {{"202 2 180000", "202 2 54000"}}, "gas cooler, air x0.3"},
        {GAS_COOLER, {{"202 2 180000", "202 2 540000"}}, "gas cooler, air x3"},
        {GAS_COOLER, {{"202 1 20000 1 1", "202 1 8000 1 1"}}, "gas cooler, tube flow x0.4"},
        // An inlet profile of four elements along the tubes: the steps straddling a border
        // took the flows of both elements but the temperature of one, and the sides differed
        // by 0.8 %. A line holds three sets: the fourth stands on its A line.
        {WATER_COOLER,
         {{"EXEC", "601 DIST S INLET DISTRIBUTION\n602 4 1\n603 11 0.9 21 1.0 31 1.1\n603A 41 1.0\n"
                   "604 11 30 21 32 31 34\n604A 41 32\nEXEC"}},
         "water cooler, inlet profile of flow and temperature"},
        // Condensers whose steps cross a flow regime's border in turn: the whole tube flipped
        // between two states 0.08 % apart in duty and never settled. With one pass the air
        // leaves 30 to 81 C: the mean of those temperatures carries 0.05 % less heat than the
        // air does (the specific heat rises with temperature).
        {STEAM_CONDENSER, {{"251 30 0", "251 75 0"}}, "steam condenser, air design temperature 75 C"},
        {STEAM_CONDENSER, {{"105 2 4 2 90 0 1", "105 1 4 2 90 0 1"}, {"106 2 40", "106 4 40"}},
         "steam condenser, one pass"},
        // Vertical tubes, water flowing down or up in one pass, the steam condensing down its
        // first pass and its condensate rising in the second. Buoyancy-aided flow (the cooled
        // water flowing down) took a coefficient whose own flux sets its impairment by passes
        // that never settled within 1 %: the sweeps ran to their limit (3503).
        {WATER_COOLER, VERTICAL_COOLER_DOWN, "water cooler, one pass, vertical downflow"},
        {WATER_COOLER, VERTICAL_COOLER_UP, "water cooler, one pass, vertical upflow"},
        {STEAM_CONDENSER, {{"105 2 4 2 90 0 1", "105 2 4 2 90 -90 1"}, {"020 1 10 1 2", "020 1 10 0 2"}},
         "steam condenser, first pass down"},
        // Humid air (40 % relative humidity) over an inlet profile whose flow-weighted mean,
        // 30.05 C, lies within 0.5 K of the given 30 C, so the given value stands: the x-side
        // duty took the humid inlet enthalpy at 30 C, where no element takes its air, and the
        // sides differed by 0.34 %.
        {WATER_COOLER, HUMID_PROFILE, "water cooler, humid air over an inlet profile"},
        // A condenser whose last quarter along the tubes takes in air recirculated from its
        // outlet, 0.6 K warmer than the rest, the mean 30.05 C: 0.17 % apart.
        {STEAM_CONDENSER,
         {{"250 1", "250 4"},
          {"251 30 0", "251 30 0 2 40"},
          {"EXEC", "601 DIST S INLET DISTRIBUTION\n602 4 1\n603 11 1.0 21 1.0 31 1.0\n603A 41 1.0\n"
                   "604 11 29.9 21 29.9 31 29.9\n604A 41 30.5\nEXEC"}},
         "steam condenser, humid air with a recirculation profile"},
        // Without fans (line 102 field 4), the air flowing upwards, its flow given: the unit
        // books no buoyancy and rates like one with fans.
        {WATER_COOLER, FANLESS, "water cooler without fans, its air flow given"},
    };
    TempFolder folder;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        Rated r;
        ASSERT_TRUE(rate(folder, row.deck, row.edits, r));
        EXPECT_TRUE(has(r.result.out, "RUN SUCCESSFUL")) << r.result.out;
        EXPECT_FALSE(has(r.result.out, "3503")) << r.result.out;
        ASSERT_GT(r.tube_duty, 0.0);
        EXPECT_NEAR(-r.xside_duty / r.tube_duty, 1.0, 5e-4);
        EXPECT_TRUE(keeps_the_second_law(r));
    }
}

// The five examples as they stand: each one that says "RUN SUCCESSFUL" balances its two duties
// within 0.05 % and keeps the second law (the design example on its final rating).
TEST(DutyBalanceRun, TheExamplesBalanceAndKeepTheSecondLaw) {
    TempFolder folder;
    for (const char* deck : {WATER_COOLER, "forced_draught_water_cooler_british.wyi",
                             "forced_draught_water_cooler_design_si.wyi", GAS_COOLER, STEAM_CONDENSER}) {
        SCOPED_TRACE(deck);
        Rated r;
        ASSERT_TRUE(rate(folder, deck, {}, r));
        EXPECT_TRUE(has(r.result.out, "RUN SUCCESSFUL")) << r.result.out;
        ASSERT_GT(r.tube_duty, 0.0);
        EXPECT_NEAR(-r.xside_duty / r.tube_duty, 1.0, 5e-4);
        EXPECT_TRUE(keeps_the_second_law(r));
    }
}


// The gas cooler with one component declared in one phase only (line 402 field 3: nitrogen
// vapour, ethane or carbon dioxide liquid). The stream stays above 303 K, far above where the
// declaration could bite, so the duty stays within 0.1 % of the deck as it stands. Each was
// refused with 8802: the generated curve's liquid below 273 K took the gas's enthalpy, as a
// fluid above its mean critical temperature, and the set's enthalpy fell as its vapour rose.
TEST(DutyBalanceRun, AComponentDeclaredInOnePhaseLeavesTheGasCoolersDuty) {
    TempFolder folder;
    Rated as_given;
    ASSERT_TRUE(rate(folder, GAS_COOLER, {}, as_given));
    ASSERT_GT(as_given.tube_duty, 0.0);
    const Edits rows[] = {{{"402 1 5 2 3 5 -0.02", "402 1 5 1 3 5 -0.02"}},
                          {{"402 1 2 2 3 16 -0.12", "402 1 2 0 3 16 -0.12"}},
                          {{"402 1 6 2 3 13 -0.03", "402 1 6 0 3 13 -0.03"}}};
    for (const Edits& edits : rows) {
        SCOPED_TRACE(edits.front().second);
        Rated r;
        ASSERT_TRUE(rate(folder, GAS_COOLER, edits, r));
        EXPECT_TRUE(has(r.result.out, "RUN SUCCESSFUL")) << r.result.out;
        EXPECT_NEAR(r.tube_duty / as_given.tube_duty, 1.0, 1e-3);
        EXPECT_NEAR(-r.xside_duty / r.tube_duty, 1.0, 5e-4);
    }
}

// The same declarations on the older road, which reports a bubble point for the stream: with no
// bubble point of its own (a component that cannot take both phases) it is extrapolated below the
// table's first point (273 K) from the vapour fractions of its first two points. Those are the
// split the dew point (284.0 K) leads down to, as the deck's own stream splits, so the reported
// point lies within 10 K of that stream's, which its bubble search finds (183.23 K, an SRK flash
// with the databank's pair coefficients; see PackageSetup). Before, the
// first point held a liquid that was the feed less its declared component (vapour fraction 0.475
// with nitrogen declared vapour, where the split holds 0.947), or a failed flash, and the bubble
// point was put at 269.6-273.0 K, inside the split.
TEST(DutyBalanceRun, AComponentDeclaredInOnePhaseSplitsAsTheDeckDownToTheTablesFirstPoint) {
    TempFolder folder;
    const auto bubble_point = [&](const Edits& edits) {
        std::string deck = example_text(GAS_COOLER);
        for (const auto& [from, to] : edits) EXPECT_TRUE(edit_line(deck, from, to)) << from;
        folder.write("older.wyi", deck);
        Result result;
        ScalarMap scalars;
        ArrayMap arrays;
        EXPECT_TRUE(run_and_read({"run", "--deck-route", folder.file("older.wyi")}, folder.file("older.wyi.results"),
                                 result, scalars, arrays));
        EXPECT_TRUE(has(result.out, "RUN SUCCESSFUL")) << result.out;
        return result_value(scalars, "TempBubPtTS");
    };
    const double as_given = bubble_point({});
    EXPECT_NEAR(as_given, 183.23, 0.1);
    const Edits rows[] = {{{"402 1 5 2 3 5 -0.02", "402 1 5 1 3 5 -0.02"}},
                          {{"402 1 2 2 3 16 -0.12", "402 1 2 0 3 16 -0.12"}},
                          {{"402 1 6 2 3 13 -0.03", "402 1 6 0 3 13 -0.03"}}};
    for (const Edits& edits : rows) {
        SCOPED_TRACE(edits.front().second);
        EXPECT_NEAR(bubble_point(edits), as_given, 10.0);
    }
}

// The steam condenser subcools its condensate towards the air, and with more bays (1 to 4, the
// air flow of the deck shared among them) and colder air (0 to 30 C, below its liquid lines'
// first point at 30 C) it brings it to the air inlet temperature. The condensate never leaves
// colder than the air enters, nor the air warmer than the steam: the outlet used to be flashed
// from its enthalpy by another interpolation than the march's, which read up to 0.08 K below
// the air inlet beyond the lines' ends ("RUN SUCCESSFUL", a note of approach only).
TEST(DutyBalanceRun, NoOutletOfTheSteamCondenserPassesTheOtherStreamsInlet) {
    TempFolder folder;
    for (const int bays : {1, 2, 3, 4}) {
        for (const int air : {0, 10, 20, 30}) {
            SCOPED_TRACE(std::to_string(bays) + " bays, air at " + std::to_string(air) + " C");
            Rated r;
            ASSERT_TRUE(rate(folder, STEAM_CONDENSER,
                             {{"102 1 1 2 1 0", "102 " + std::to_string(bays) + " 1 2 1 0"},
                              {"251 30 0", "251 " + std::to_string(air) + " 0"}},
                             r));
            EXPECT_NEAR(r.xside_inlet, air + 273.15, 1e-9);
            ASSERT_GT(r.tube_duty, 0.0);
            EXPECT_TRUE(keeps_the_second_law(r));
            if (has(r.result.out, "RUN SUCCESSFUL")) {
                EXPECT_NEAR(-r.xside_duty / r.tube_duty, 1.0, 5e-4);
            }
        }
    }
}

// A converged run is a fixed point: four times the main iterations give the same results.
TEST(DutyBalanceRun, MoreMainIterationsChangeNothing) {
    TempFolder folder;
    const Edits air = {{"202 2 180000", "202 2 54000"}};
    Edits longer = air;
    longer.push_back({"021 50 5 0.1 0.01", "021 200 5 0.1 0.01"});
    Rated fifty, two_hundred;
    ASSERT_TRUE(rate(folder, WATER_COOLER, air, fifty));
    ASSERT_TRUE(rate(folder, WATER_COOLER, longer, two_hundred));
    EXPECT_EQ(two_hundred.tube_duty, fifty.tube_duty);
    EXPECT_EQ(two_hundred.xside_duty, fifty.xside_duty);
    EXPECT_EQ(two_hundred.tube_outlet, fifty.tube_outlet);
    EXPECT_EQ(two_hundred.xside_outlet, fifty.xside_outlet);
}

// The water cooler's bundle as a chilled-water coil: 90000 kg/h of air at 35 C and 60 % relative
// humidity over water entering at 7 C, whose property lines (1 bar, 5 to 40 C) are those of the
// steam tables (IAPWS): density, specific heat, viscosity, conductivity, surface tension and
// enthalpy. The air is cooled below its dew point (21 C), so the surface is wet.
Edits chilled_water_coil(bool humid) {
    Edits e = {{"204 70 50 5 0.5", "204 7 * 5 0.5"},
               {"303 5 * 18.015 40 100", "303 5 * 18.015 0 40"},
               {"311 40 50 60 70 80 90 100", "311 5 10 15 20 25 30 40"},
               {"312 992.2 988.0 983.2 977.8 971.8 965.3 958.4", "312 999.97 999.70 999.10 998.21 997.05 995.65 992.2"},
               {"313 4.179 4.181 4.185 4.190 4.197 4.205 4.216", "313 4.202 4.192 4.186 4.182 4.180 4.178 4.179"},
               {"314 0.653 0.547 0.466 0.404 0.354 0.315 0.282", "314 1.519 1.306 1.138 1.002 0.890 0.797 0.653"},
               {"315 0.631 0.640 0.650 0.659 0.667 0.673 0.679", "315 0.571 0.580 0.589 0.598 0.607 0.615 0.631"},
               {"316 69.6 67.9 66.2 64.4 62.6 60.8 58.9", "316 74.9 74.2 73.5 72.7 72.0 71.2 69.6"},
               {"321 40 50 60 70 80 90 100", "321 5 10 15 20 25 30 40"},
               {"322 167.5 209.3 251.1 293.0 334.9 376.9 419.1", "322 21.0 42.0 63.0 83.9 104.8 125.7 167.5"},
               {"202 2 180000", "202 2 90000"},
               {"204 30 * 1.01325", "204 35 * 1.01325"}};
    if (humid) {
        e.push_back({"250 1", "250 4"});
        e.push_back({"251 30 0", "251 35 0 2 60"});
    } else {
        e.push_back({"251 30 0", "251 35 0"});
    }
    return e;
}

// Humid air reports the surface effectiveness it used: on a dry surface that of the same bundle
// on dry air, on a wet one that of the wet surface, which carries the latent heat as well and is
// less effective. The wet coil converges at the deck's criteria without its inner iterations at
// their limits, and its two sides balance.
TEST(DutyBalanceRun, HumidAirReportsTheSurfaceEffectivenessItUsed) {
    TempFolder folder;
    Rated dry_air, humid_dry_surface, coil_dry_air, wet_coil;
    ASSERT_TRUE(rate(folder, WATER_COOLER, {}, dry_air));
    ASSERT_TRUE(rate(folder, WATER_COOLER, {{"250 1", "250 4"}, {"251 30 0", "251 30 0 2 60"}}, humid_dry_surface));
    ASSERT_TRUE(rate(folder, WATER_COOLER, chilled_water_coil(false), coil_dry_air));
    ASSERT_TRUE(rate(folder, WATER_COOLER, chilled_water_coil(true), wet_coil));
    EXPECT_GT(dry_air.effectiveness, 0.8);
    EXPECT_NEAR(humid_dry_surface.effectiveness / dry_air.effectiveness, 1.0, 0.005);
    EXPECT_LT(wet_coil.effectiveness, coil_dry_air.effectiveness);
    EXPECT_GT(wet_coil.effectiveness, 0.5);
    EXPECT_TRUE(has(wet_coil.result.out, "RUN SUCCESSFUL")) << wet_coil.result.out;
    for (const char* limit : {"3503", "4017", "4018"}) EXPECT_FALSE(has(wet_coil.result.out, limit)) << limit;
    ASSERT_LT(wet_coil.tube_duty, 0.0);  // the water is heated
    EXPECT_NEAR(-wet_coil.xside_duty / wet_coil.tube_duty, 1.0, 5e-4);
}

// The vertical water cooler against the same tubes level, for a single-phase liquid: the static
// head moves the pressure only, and the direction reaches the duty through mixed convection alone.
// By hand, at the deck's water (G = 25000 kg/h / 160 / (pi/4 0.0211836^2) = 123.1 kg/(m2 s);
// 50 to 70 C: Re = G d / mu 4770 to 6460, Pr 3.6 to 2.6):
// - Cooled water flowing down is buoyancy-aided. Its turbulent number takes
//   f_int max(0.6, F_1, F_2), f_int = 1 / ((2200/Re)^5 + 1) = 0.980 to 0.995, at
//   X = Gr_q 1e6 / (Re^3.425 Pr^0.8), Gr_q = beta g d^3 rho^2 / mu^2 q d / k: at 60 C (beta
//   5.19e-4 /K from the density line) X = 0.42 per kW/m2 of flux on the bore, whose fluxes run
//   from 15 to 6 kW/m2 along the tubes, so X = 6.4 to 2.5 and the factor lies between 0.60
//   (F_1 and F_2 cross near X 3.5) and 0.76 (F_1 at 2.5): the level tubes with their coefficient
//   times 0.588 and 0.758 bracket the duty.
// - Flowing up the buoyancy opposes: Nu = (Nu_m^3 + (f_int Nu_t)^3)^(1/3) with the laminar
//   mixed Nu_m below Nu_0 = (4.36^3 + (1.9 Gz^(1/3))^3)^(1/3) = 7.3 (Gz = pi d Re Pr / 4 L = 46)
//   against f_int Nu_t = 35: within 0.1 % of f_int Nu_t, so between the level tubes times 0.980
//   and the level tubes.
TEST(VerticalTubeRun, DirectionMovesTheDutyByTheMixedConvectionForms) {
    TempFolder folder;
    Rated down, up, level, level_lo, level_hi, level_f_int;
    ASSERT_TRUE(rate(folder, WATER_COOLER, VERTICAL_COOLER_DOWN, down));
    ASSERT_TRUE(rate(folder, WATER_COOLER, VERTICAL_COOLER_UP, up));
    ASSERT_TRUE(rate(folder, WATER_COOLER, LEVEL_COOLER_ONE_PASS, level));
    // Line 220: enhancement by multipliers, the tube-side coefficient's factor, friction's 1,
    // passes 1 to 1.
    auto times = [](const char* factor) {
        Edits e = LEVEL_COOLER_ONE_PASS;
        e.push_back({"240 1 0.00018", std::string("240 1 0.00018\n220 1 * ") + factor + " 1 1 1"});
        return e;
    };
    ASSERT_TRUE(rate(folder, WATER_COOLER, times("0.588"), level_lo));
    ASSERT_TRUE(rate(folder, WATER_COOLER, times("0.758"), level_hi));
    ASSERT_TRUE(rate(folder, WATER_COOLER, times("0.980"), level_f_int));
    EXPECT_GT(down.tube_duty, level_lo.tube_duty);
    EXPECT_LT(down.tube_duty, level_hi.tube_duty);
    EXPECT_LT(down.tube_duty, 0.93 * level.tube_duty) << "the aided flow's impairment";
    EXPECT_GT(up.tube_duty, level_f_int.tube_duty);
    EXPECT_LT(up.tube_duty, level.tube_duty);
}

// The steam condenser example: 2000 kg/h of steam at 110 C into 80 tubes a pass (21.1836 mm
// bore), condensed to liquid at about 90 C in horizontal tubes. A one-dimensional momentum
// balance from the vapour entering to the liquid leaving gives, whatever the void fraction
// between, a pressure gain of G^2 (1/rho_v - 1/rho_l): G = 0.0069444 kg/s / 3.5245e-4 m2 =
// 19.703 kg/(m2 s); the deck's vapour at 110 C 0.5814 kg/m3 (between 0.5977 at 99.97 C and
// 0.5164 at 150 C), its liquid at 90 C 965.1 kg/m3: 388.2 x (1.7200 - 0.0010) = 667 Pa. The
// march sums the steps' mean gradients, which falls short of that only in the steps where the
// gradient jumps: the first, whose vapour starts to condense, and the last, whose liquid has none
// (about half a step's recovery at each end of the condensing length: the tube shows 0.90 of the
// whole). The recovery once took the heat flux, which is per outside surface, on the bore's
// perimeter and came out d_i/d_o = 0.834 as large (0.75 of the whole). The friction, momentum
// and gravity parts add up to the tube's whole change. (The parts were once split in the
// proportion of the last node's gradients: the liquid there has no momentum part, so all of the
// change was booked as friction.)
TEST(TubeSideDropRun, CondensingTubeShowsItsMomentumRecovery) {
    TempFolder folder;
    ScalarMap scalars;
    ArrayMap arrays;
    ASSERT_TRUE(run_example(folder, "steam_condenser_si.wyi", scalars, arrays));
    const double whole = result_value(scalars, "PresDpAlongTubeTS");
    const double friction = result_value(scalars, "PresLossAlongTubeTS");
    const double momentum_and_gravity = whole - friction;  // horizontal tubes: no gravity part
    const double G = 2000.0 / 3600.0 / 80.0 / (0.25 * M_PI * 0.0211836 * 0.0211836);
    const double recovery = G * G * (1.0 / 0.5814 - 1.0 / 965.1);
    EXPECT_NEAR(recovery, 667.0, 1.0);
    ASSERT_GT(whole, 0.0);
    EXPECT_LT(momentum_and_gravity, -0.85 * recovery);
    EXPECT_GT(momentum_and_gravity, -1.0 * recovery);
    EXPECT_GT(friction, whole);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
