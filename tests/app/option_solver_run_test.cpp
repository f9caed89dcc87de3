#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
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

// The water cooler of the SI example run through `wymo run` in each calculation mode that a
// small edit of its deck makes runnable. Every run is checked against the deck and by hand:
// - the deck's enthalpy curve (line 322, linear between points): 40 C 167.5, 50 C 209.3,
//   60 C 251.1, 70 C 293.0, 80 C 334.9, 90 C 376.9, 100 C 419.1 kJ/kg;
// - the x-side takes the duty as dry air at 1007 J/(kg K) (ideal-gas tables, 35 to 45 C),
//   entering at 30 C;
// - the tube-side duty at the calculated flow and temperatures and the x-side duty at the
//   calculated air flow and rise agree within 0.5 %.

using namespace run_test;

std::string cooler_deck() { return example_text("forced_draught_water_cooler_si.wyi"); }

// The first (or only) value of an array result.
double first(ArrayMap& arrays, const char* name) {
    std::vector<double> v(1, 0.0);
    const ArrayLink* a = arrays[name];
    if (a != nullptr && a->size() > 0) {
        v.resize(a->size());
        a->get_szValuesPureSI(a->size(), v[0]);
    }
    return v[0];
}

// The deck's enthalpy curve of the cooling water, kJ/kg at T in degrees C (40 to 100 C).
double water_enthalpy(double T) {
    const double Ts[] = {40, 50, 60, 70, 80, 90, 100};
    const double hs[] = {167.5, 209.3, 251.1, 293.0, 334.9, 376.9, 419.1};
    int i = 0;
    while (i < 5 && T > Ts[i + 1]) ++i;
    return hs[i] + (T - Ts[i]) * (hs[i + 1] - hs[i]) / (Ts[i + 1] - Ts[i]);
}

constexpr double KELVIN = 273.15;
constexpr double DECK_TUBE_FLOW = 25000.0 / 3600.0;  // kg/s, line 202 of the tube side
constexpr double DECK_AIR_FLOW = 180000.0 / 3600.0;  // kg/s, line 202 of the x-side
constexpr double CP_AIR = 1007.0;                    // J/(kg K)
// The deck's duty: 25000 kg/h from 70 to 50 C, 6.9444 kg/s x (293.0 - 209.3) kJ/kg.
constexpr double DECK_DUTY = DECK_TUBE_FLOW * (293.0 - 209.3) * 1000.0;  // 581,250 W
// Face area: 40.5 tube pitches of 63.5 mm a row (staggered) over the 6.096 m effective length.
constexpr double FACE_AREA = 40.5 * 0.0635 * 6.096;  // 15.6774 m2
// Dry air at 30 C and 1.01325 bar as an ideal gas: 101325 / (287.05 x 303.15) kg/m3.
constexpr double INLET_DENSITY = 101325.0 / (287.05 * 303.15);  // 1.16437

enum class Unknown { outlet_temperature, inlet_temperature, tube_flow, air_flow, fouling };

// What a run does with the tube-side outlet: the deck's 50 C met by the search, held as given,
// or calculated (between the two bounds, degrees C).
enum class Outlet { met, held, calculated };

struct Mode {
    const char* keyword;
    std::vector<std::pair<std::string, std::string>> edits;  // besides START and line 020
    Unknown unknown;
    Outlet outlet;
    double lowest_outlet, highest_outlet;  // a calculated outlet, degrees C
};

struct DeckRun {
    Result result;
    ScalarMap scalars;
    ArrayMap arrays;
    bool read = false;
};

// Runs the cooler's deck with its lines replaced (each edit one whole line) under the name given.
void run_deck(TempFolder& folder, const std::string& name, const std::vector<std::pair<std::string, std::string>>& edits,
              DeckRun& r) {
    std::string deck = cooler_deck();
    for (const auto& [from, to] : edits) ASSERT_TRUE(edit_line(deck, from, to)) << from;
    folder.write(name, deck);
    r.result = run({"run", folder.file(name)});
    ASSERT_EQ(r.result.status, 0) << r.result.out << r.result.err;
    r.read = read_case_file(folder.file(name + ".results"), r.scalars, r.arrays, CaseNames::inputs_and_results).ok;
    ASSERT_TRUE(r.read);
}

// Runs a deck with its lines replaced (each edit one whole line), expecting a stop with the
// numbered error given ("error 3512").
void run_to_stop(TempFolder& folder, const std::string& name, std::string deck,
                 const std::vector<std::pair<std::string, std::string>>& edits, const std::string& error, Result& r) {
    for (const auto& [from, to] : edits) ASSERT_TRUE(edit_line(deck, from, to)) << from;
    folder.write(name, deck);
    r = run({"run", folder.file(name)});
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(has(r.out, error)) << r.out;
    EXPECT_TRUE(has(r.out, "fatal error")) << r.out;
}

std::string number(double v) {
    std::ostringstream s;
    s.precision(12);
    s << v;
    return s.str();
}

// Each mode leaves one quantity open and fixes the rest from the deck. The solvers refuse the
// tube-side flow distribution of the deck (line 020 field 3), so every row sets it to 0.
// Modes 3, 4 and 5 meet the deck's 50 C outlet when the outlet enthalpy is within 0.001 of the
// enthalpy change (0.001 x 20 K = 0.02 K); mode 1 holds the outlet and finds the inlet; mode 0
// finds the outlet from the inlet by the forward level alone; modes 2, 6 and 7 find the air flow
// (from the buoyancy, a face velocity, a bundle drop) and the outlet with it.
// Every mode converges: its final run passes the main calculation's element criterion of 0.01 %
// (line 021 field 4), and at 0.1 % as well (mode 3's second row).
TEST(OptionSolverRun, EachModeMeetsItsTargetAndBalancesByHand) {
    const std::vector<Mode> modes = {
        {"SIM0", {}, Unknown::outlet_temperature, Outlet::calculated, 40.0, 49.0},
        {"SIM1", {}, Unknown::inlet_temperature, Outlet::held, 0, 0},
        // Natural convection: the air flows vertically upwards (angle 0; the check refuses 90).
        {"SIM2", {{"105 2 4 2 90 0 1", "105 2 4 2 0 0 1"}}, Unknown::air_flow, Outlet::calculated, 50.0, 70.0},
        {"SIM3", {}, Unknown::tube_flow, Outlet::met, 0, 0},
        {"SIM3", {{"021 50 5 0.1 0.01", "021 50 5 0.1 0.1"}}, Unknown::tube_flow, Outlet::met, 0, 0},
        {"SIM4", {}, Unknown::air_flow, Outlet::met, 0, 0},
        {"SIM5", {}, Unknown::fouling, Outlet::met, 0, 0},
        // A required face velocity of 2.5 m/s (x-side line 265 field 1).
        {"SIM6", {{"251 30 0", "251 30 0\n265 2.5"}}, Unknown::air_flow, Outlet::calculated, 40.0, 49.0},
        // A required bundle pressure drop of 120 Pa (x-side line 265 field 2).
        {"SIM7", {{"251 30 0", "251 30 0\n265 * 120"}}, Unknown::air_flow, Outlet::calculated, 40.0, 49.0},
    };
    TempFolder folder;
    for (const Mode& m : modes) {
        const std::string keyword = m.keyword;
        SCOPED_TRACE(keyword + (m.edits.empty() ? "" : " " + m.edits[0].second));
        std::vector<std::pair<std::string, std::string>> edits = {{"START WYMO6 B SIMU", "START WYMO6 B " + keyword},
                                                                  {"020 1 10 1 2", "020 1 10 0 2"}};
        edits.insert(edits.end(), m.edits.begin(), m.edits.end());
        DeckRun r;
        run_deck(folder, "mode.wyi", edits, r);
        if (!r.read) continue;
        const std::string& out = r.result.out;
        // No solver ended at its iteration limit.
        for (const char* limit : {"3504", "3505", "3506", "3521"}) EXPECT_FALSE(has(out, limit)) << out;
        EXPECT_TRUE(has(out, "RUN SUCCESSFUL")) << out;
        EXPECT_FALSE(has(out, "warning 3503")) << out;
        ScalarMap& scalars = r.scalars;
        ArrayMap& arrays = r.arrays;

        const double T_in = result_value(scalars, "TempInTS") - KELVIN, T_out = result_value(scalars, "TempOutTS") - KELVIN;
        const double air_rise = result_value(scalars, "TempOutOT") - result_value(scalars, "TempInOT");
        EXPECT_NEAR(result_value(scalars, "TempInOT") - KELVIN, 30.0, 1e-9);
        // The unit's tube-side flow: one tube's flow times the 80 tubes of a pass (one bundle, one
        // bay); the air flow of the recorded case.
        const double tube_flow = first(arrays, "arFlowRateLiqTS") * result_value(scalars, "TubesPerBundle") /
                                 result_value(scalars, "TubePassesPerBundle");
        const double air_flow = first(arrays, "arAirFlow");

        // What each mode leaves open moved; what the deck fixes stayed.
        if (m.unknown == Unknown::inlet_temperature) {
            EXPECT_GT(T_in, 75.0);
            EXPECT_LT(T_in, 100.0);
        } else {
            EXPECT_NEAR(T_in, 70.0, 1e-9);
        }
        switch (m.outlet) {
        case Outlet::met: EXPECT_NEAR(T_out, 50.0, 0.02); break;
        case Outlet::held: EXPECT_NEAR(T_out, 50.0, 1e-6); break;
        case Outlet::calculated:
            EXPECT_GT(T_out, m.lowest_outlet);
            EXPECT_LT(T_out, m.highest_outlet);
            break;
        }
        if (m.unknown == Unknown::tube_flow) {
            EXPECT_GT(tube_flow, 1.2 * DECK_TUBE_FLOW);
        } else {
            EXPECT_NEAR(tube_flow / DECK_TUBE_FLOW, 1.0, 1e-6);
        }
        if (m.unknown == Unknown::air_flow) {
            EXPECT_GT(std::fabs(air_flow / DECK_AIR_FLOW - 1.0), 0.05);
        } else {
            EXPECT_NEAR(air_flow / DECK_AIR_FLOW, 1.0, 1e-5);
        }

        // The two streams' duties by hand.
        const double tube_duty = tube_flow * (water_enthalpy(T_in) - water_enthalpy(T_out)) * 1000.0;
        const double air_duty = air_flow * CP_AIR * air_rise;
        EXPECT_NEAR(air_duty / tube_duty, 1.0, 0.005) << tube_duty << " W, " << air_duty << " W";
        EXPECT_NEAR(result_value(scalars, "HtLdTotalTS") / tube_duty, 1.0, 0.001);
        // Modes 4 and 5 keep the deck's tube-side inlet and flow and meet its outlet within the
        // solvers' 0.001 of the enthalpy change: its duty within 0.1 %.
        if (keyword == "SIM4" || keyword == "SIM5") {
            EXPECT_NEAR(tube_duty / DECK_DUTY, 1.0, 0.001);
        }

        if (keyword == "SIM2") {
            // The buoyancy of the bundle's 4 rows x 54.991 mm = 0.21996 m (nothing above it):
            // 9.81 x 0.21996 x (rho_in - rho_mean), rho_mean the mean of the inlet and outlet
            // densities (ideal gas at 1.01325 bar), pays for the bundle drop within the solver's
            // 1 % (the other losses of this unit are below 0.001 Pa at this flow).
            const double rho_out = 101325.0 / (287.05 * result_value(scalars, "TempOutOT"));
            const double head = 9.81 * 0.21996 * 0.5 * (INLET_DENSITY - rho_out);
            EXPECT_NEAR(-result_value(scalars, "PresDpBuoyancyOT") / head, 1.0, 0.005);
            EXPECT_NEAR(result_value(scalars, "PresDpBundOT") / head, 1.0, 0.015);
        }
        if (keyword == "SIM6") {
            // 2.5 m/s x 1.16437 kg/m3 x 15.6774 m2 = 45.64 kg/s; the results' face velocity is
            // taken at the pressure of the bundle face, a fan's rise (about 100 Pa) above the inlet.
            EXPECT_NEAR(air_flow / (2.5 * INLET_DENSITY * FACE_AREA), 1.0, 0.001);
            EXPECT_NEAR(result_value(scalars, "VelFaceAct") / 2.5, 1.0, 0.002);
        }
        // |1 - log10(dp) / log10(120)| <= 1e-4 allows 0.05 % on the drop itself.
        if (keyword == "SIM7") {
            EXPECT_NEAR(result_value(scalars, "PresDpBundOT") / 120.0, 1.0, 0.0005);
        }

        // The unit rated with the quantity found gives the run's own results: the final run
        // sees nothing of the trials.
        std::vector<std::pair<std::string, std::string>> rating = {{"020 1 10 1 2", "020 1 10 0 2"}};
        rating.insert(rating.end(), m.edits.begin(), m.edits.end());
        if (m.unknown == Unknown::tube_flow) {
            rating.push_back({"202 1 25000 0 0", "202 1 " + number(tube_flow * 3600.0) + " 0 0"});
        } else if (m.unknown == Unknown::inlet_temperature) {
            // SIM1's inlet rated forward meets the 50 C outlet within the main criterion, 0.1 %
            // of the enthalpy change (0.038 K here; the inlet of the backward iteration alone
            // gave 49.880 C). The deck's water has one enthalpy curve at every pressure.
            DeckRun rated;
            run_deck(folder, "rating.wyi",
                     {{"020 1 10 1 2", "020 1 10 0 2"}, {"204 70 50 5 0.5", "204 " + number(T_in) + " 50 5 0.5"}},
                     rated);
            if (!rated.read) continue;
            const double T_rated = result_value(rated.scalars, "TempOutTS") - KELVIN;
            const double criterion = 0.001 * (water_enthalpy(T_in) - water_enthalpy(50.0));
            EXPECT_NEAR(water_enthalpy(T_rated), water_enthalpy(50.0), criterion) << T_rated << " C";
            EXPECT_NEAR(result_value(rated.scalars, "HtLdTotalTS") / result_value(scalars, "HtLdTotalTS"), 1.0, 0.001);
            continue;
        } else if (m.unknown == Unknown::fouling) {
            // The clean surface does more than the duty: the resistance found (inside the tube)
            // is above the deck's 0.00018 m2 K/W.
            const double fouling = result_value(scalars, "FoulSpecTS");
            EXPECT_GT(fouling, 0.00018);
            rating.push_back({"240 1 0.00018", "240 1 " + number(fouling)});
        } else {
            continue;
        }
        DeckRun rated;
        run_deck(folder, "rating.wyi", rating, rated);
        if (!rated.read) continue;
        EXPECT_FALSE(has(rated.result.out, "warning 3503")) << rated.result.out;
        EXPECT_NEAR(result_value(rated.scalars, "TempOutTS"), result_value(scalars, "TempOutTS"), 0.001);
        EXPECT_NEAR(result_value(rated.scalars, "HtLdTotalTS") / result_value(scalars, "HtLdTotalTS"), 1.0, 1e-5);
    }
}

// Natural convection downwards: water at 45 C heated by air at 95 C (line 204 and 251 of the
// x-side) flowing down through the bundle (angle 180). The air cooled in the bundle is heavier
// than the air entering it and sinks: the buoyancy drives the flow as a gain, as it does for
// warmed air rising, and the search finds the flow at which it pays for the bundle's drop.
// Hand values: densities as ideal gas at 1.01325 bar, 101325 / (287.05 T); the head over the
// bundle's 0.21996 m with the bundle's mean density (the mean of inlet and outlet densities);
// dry air at 1009 J/(kg K) between 45 and 95 C (ideal-gas tables, 340 K).
TEST(OptionSolverRun, NaturalConvectionDownwardsFindsTheFlow) {
    TempFolder folder;
    DeckRun r;
    run_deck(folder, "down.wyi",
             {{"START WYMO6 B SIMU", "START WYMO6 B SIM2"},
              {"020 1 10 1 2", "020 1 10 0 2"},
              {"105 2 4 2 90 0 1", "105 2 4 2 180 0 1"},
              {"204 70 50 5 0.5", "204 45 55 5 0.5"},
              {"204 30 * 1.01325", "204 95 * 1.01325"},
              {"251 30 0", "251 95 0"}},
             r);
    if (!r.read) return;
    for (const char* stop : {"3506", "4534"}) EXPECT_FALSE(has(r.result.out, stop)) << r.result.out;
    const double air_flow = first(r.arrays, "arAirFlow");
    ASSERT_GT(air_flow, 0.01);
    ASSERT_LT(air_flow, 5.0);
    const double T_x_out = result_value(r.scalars, "TempOutOT");
    const double T_out = result_value(r.scalars, "TempOutTS") - KELVIN;
    ASSERT_LT(T_x_out, 368.15);
    ASSERT_GT(T_out, 45.0);

    const double rho_in = 101325.0 / (287.05 * 368.15), rho_out = 101325.0 / (287.05 * T_x_out);
    const double head = 9.81 * 0.21996 * (0.5 * (rho_in + rho_out) - rho_in);
    EXPECT_NEAR(-result_value(r.scalars, "PresDpBuoyancyOT") / head, 1.0, 0.005);
    EXPECT_NEAR(result_value(r.scalars, "PresDpBundOT") / head, 1.0, 0.015);

    const double tube_duty = DECK_TUBE_FLOW * (water_enthalpy(T_out) - water_enthalpy(45.0)) * 1000.0;
    const double air_duty = air_flow * 1009.0 * (368.15 - T_x_out);
    EXPECT_NEAR(air_duty / tube_duty, 1.0, 0.005) << tube_duty << " W, " << air_duty << " W";

    // Warmed air cannot sink: the deck's hot water with the air flowing down. The search's next
    // step would ask for a flow below zero; the run stops there with a numbered error.
    Result warm;
    run_to_stop(folder, "warm_down.wyi", cooler_deck(),
                {{"START WYMO6 B SIMU", "START WYMO6 B SIM2"},
                 {"020 1 10 1 2", "020 1 10 0 2"},
                 {"105 2 4 2 90 0 1", "105 2 4 2 180 0 1"}},
                "error 3512", warm);
    EXPECT_FALSE(has(warm.out, "4534")) << warm.out;
}

// A natural-draught unit without fans (line 102 field 4: 2, no fans on this deck) over a chimney
// of 7 m (line 161 field 4), the air flowing vertically upwards. Its flow is where the warm
// column pays for the losses, by hand: densities as ideal gas at 1.01325 bar,
// 101325 / (287.05 T); the draught 9.81 [(rho_in - rho_mean) x 0.21996 m of bundle +
// (rho_in - rho_out) x 7 m of chimney], rho_mean the mean of inlet and outlet densities; the
// losses the bundle's drop and the acceleration G^2 (1/rho_out - 1/rho_in) on the face flux
// G = flow / 15.6774 m2. The solver stops within 1 % of the draught. No fan loss is booked, and
// the chimney is what drives the flow: without it the bundle's own 0.22 m moves far less air. A
// chimney beyond the input's 20 m is refused.
TEST(OptionSolverRun, NaturalDraughtWithoutFansRisesUpItsChimney) {
    TempFolder folder;
    const std::vector<std::pair<std::string, std::string>> fanless = {
        {"START WYMO6 B SIMU", "START WYMO6 B SIM2"},
        {"020 1 10 1 2", "020 1 10 0 2"},
        {"102 1 1 2 1 0", "102 1 1 2 2 0"},
        {"105 2 4 2 90 0 1", "105 2 4 2 0 0 1"},
        {"162 95 65 2438.4 300", "161 * * * 7000"}};
    DeckRun r;
    run_deck(folder, "fanless.wyi", fanless, r);
    if (!r.read) return;
    for (const char* stop : {"3506", "3510", "3512"}) EXPECT_FALSE(has(r.result.out, stop)) << r.result.out;
    EXPECT_TRUE(has(r.result.out, "RUN SUCCESSFUL")) << r.result.out;
    const double air_flow = first(r.arrays, "arAirFlow");
    ASSERT_GT(air_flow, 1.0);
    const double rho_out = 101325.0 / (287.05 * result_value(r.scalars, "TempOutOT"));
    ASSERT_LT(rho_out, INLET_DENSITY);
    const double draught =
        9.81 * ((INLET_DENSITY - 0.5 * (INLET_DENSITY + rho_out)) * 0.21996 + (INLET_DENSITY - rho_out) * 7.0);
    const double G = air_flow / FACE_AREA;
    const double losses = result_value(r.scalars, "PresDpBundOT") + G * G * (1.0 / rho_out - 1.0 / INLET_DENSITY);
    EXPECT_NEAR(-result_value(r.scalars, "PresDpBuoyancyOT") / draught, 1.0, 0.005);
    EXPECT_NEAR(losses / draught, 1.0, 0.015);
    EXPECT_GT(result_value(r.scalars, "PresDpAccelerationOT"), 0.0);
    for (const char* fan_loss : {"PresDpGroundClrOT", "PresDpFanGuardOT", "PresDpFanInletOT", "PresDpFanSuptOT",
                                 "PresDpFanOT", "PresDpPlenumOT", "PresDpPlenumPenaltyOT", "PresDpExitOT"})
        EXPECT_EQ(result_value(r.scalars, fan_loss), 0.0) << fan_loss;
    // The fan's rise and the plenum's gain go to the host negated: a unit without fans gets 0, not -0.
    for (const char* rise : {"PresDpFanOT", "PresDpPlenumOT"})
        EXPECT_FALSE(std::signbit(result_value(r.scalars, rise))) << rise;
    // The duties by hand, the air as in the other modes.
    const double T_out = result_value(r.scalars, "TempOutTS") - KELVIN;
    const double tube_duty = DECK_TUBE_FLOW * (water_enthalpy(70.0) - water_enthalpy(T_out)) * 1000.0;
    const double air_duty = air_flow * CP_AIR * (result_value(r.scalars, "TempOutOT") - KELVIN - 30.0);
    EXPECT_NEAR(air_duty / tube_duty, 1.0, 0.005);

    std::vector<std::pair<std::string, std::string>> low = fanless;
    low.back().second = "161 * * * 0";
    DeckRun bundle_only;
    run_deck(folder, "no_chimney.wyi", low, bundle_only);
    if (!bundle_only.read) return;
    EXPECT_LT(first(bundle_only.arrays, "arAirFlow"), 0.2 * air_flow);

    std::vector<std::pair<std::string, std::string>> tall = fanless;
    tall.back().second = "161 * * * 25000";
    Result refused;
    run_to_stop(folder, "tall.wyi", cooler_deck(), tall, "error 8002", refused);
    EXPECT_TRUE(has(refused.out, "line 161 field 4")) << refused.out;
}

// The same fanless unit rated with its air flow given (SIMU, 50 kg/s): nothing but the given
// flow moves the air, so no column is booked as a gain, and the x-side loss it reports is the
// bundle's friction and the air's acceleration. The acceleration by hand, G^2 (1/rho_out -
// 1/rho_in), on the flux through the bundle's plan, 40.5 pitches of 63.5 mm by the 6.2218 m
// tubes, with ideal-gas densities at the inlet and at the outlet pressure (the inlet's less the
// loss): 0.42 Pa, sensitive to a few parts in 10^4 of either density. The friction is that of the
// same bundle blown by fans at the same flow. The chimney plays no part: 7 m and 25 m (beyond
// the natural draught's 20 m) rate alike. (Once the buoyancy of the 7 m column was booked here,
// and the unit reported 0.013 Pa for 13 Pa of friction.)
TEST(OptionSolverRun, AFanlessUnitGivenItsAirFlowBooksNoBuoyancy) {
    TempFolder folder;
    const std::vector<std::pair<std::string, std::string>> upwards = {{"105 2 4 2 90 0 1", "105 2 4 2 0 0 1"}};
    std::vector<std::pair<std::string, std::string>> fanless = upwards;
    fanless.push_back({"102 1 1 2 1 0", "102 1 1 2 2 0"});
    fanless.push_back({"162 95 65 2438.4 300", "161 * * * 7000"});
    DeckRun fans, seven, tall;
    run_deck(folder, "fans.wyi", upwards, fans);
    run_deck(folder, "fanless.wyi", fanless, seven);
    fanless.back().second = "161 * * * 25000";
    run_deck(folder, "tall.wyi", fanless, tall);
    if (!fans.read || !seven.read || !tall.read) return;
    const double friction = result_value(fans.scalars, "PresDpBundOT");
    ASSERT_GT(friction, 5.0);
    const double G = DECK_AIR_FLOW / (40.5 * 0.0635 * 6.2218);
    for (DeckRun* r : {&seven, &tall}) {
        EXPECT_TRUE(has(r->result.out, "RUN SUCCESSFUL")) << r->result.out;
        ScalarMap& x = r->scalars;
        EXPECT_EQ(result_value(x, "PresDpBuoyancyOT"), 0.0);
        EXPECT_NEAR(result_value(x, "PresDpBundOT") / friction, 1.0, 0.005);
        const double P_out = 101325.0 - result_value(x, "PresDropCalcOT");
        const double rho_out = P_out / (287.05 * result_value(x, "TempOutOT"));
        const double acceleration = G * G * (1.0 / rho_out - 1.0 / INLET_DENSITY);
        ASSERT_GT(acceleration, 0.1);
        EXPECT_NEAR(result_value(x, "PresDpAccelerationOT") / acceleration, 1.0, 0.01);
        const double loss = result_value(x, "PresDpBundOT") + result_value(x, "PresDpAccelerationOT");
        EXPECT_NEAR(result_value(x, "PresDropCalcOT"), loss, 1e-9 * loss);
        EXPECT_NEAR(first(r->arrays, "arPrDrShell"), loss, 1e-9 * loss);
    }
    for (const char* same : {"HtLdTotalTS", "TempOutOT", "PresDropCalcOT"})
        EXPECT_EQ(result_value(tall.scalars, same), result_value(seven.scalars, same)) << same;
}

// The steam condenser in SIM1 asked for its deck's 90 C outlet: its surface subcools the
// condensate to 31 C at the deck's flow (SIMU), so no inlet in its steam table (30 to 150 C)
// leaves at 90 C, and the backward iteration runs away (it used to return an inlet of 4527 K
// with "RUN SUCCESSFUL"). The run stops with a numbered error and writes no results: the inlet
// found lies beyond the stream's data, which the message says in the deck's deg C, with the
// stream's line; it is no temperature cross.
TEST(OptionSolverRun, BackwardModeOffTheSteamTableStops) {
    TempFolder folder;
    Result r;
    run_to_stop(folder, "steam.wyi", example_text("steam_condenser_si.wyi"),
                {{"START WYMO6 B SIMU", "START WYMO6 B SIM1"}, {"020 1 10 1 2", "020 1 10 0 2"}},
                "error 4035 a stream state lies beyond the extrapolation limit of its property table: stream 1 "
                "(tube side line 202 field 1), state reached ", r);
    EXPECT_TRUE(has(r.out, "its data's lowest temperature (line 303 field 4) 30 deg C, highest (line 303 field 5) "
                           "150 deg C, limit of the extrapolation 270 deg C")) << r.out;
    EXPECT_FALSE(has(r.out, "3516")) << r.out;
    EXPECT_FALSE(has(r.out, "RUN SUCCESSFUL")) << r.out;
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
