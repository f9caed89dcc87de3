// The main calculation levels on decks imported, checked and set up by the case geometry driver:
// the example water cooler as it stands, and two fixtures of constant coefficients whose answers
// are closed forms. The fixtures keep the example's finned geometry and replace its properties
// with linear tables (tube side c_p 4000 J/(kg K), x-side another fluid of c_p 1000), its film
// coefficients with given ones and its fouling with none, so that the overall coefficient U of
// the step table (column 6) is the same at every node and U A is U times the step areas of every
// tube. With C_x and C_t the capacity rates of the x-side and the tube side, R = C_x / C_t,
// N = U A / C_x and P_t = (T_t,in - T_t,out) / (T_t,in - T_x,in). The solvers that wrap whole
// main calculations (the checking calculation, the option solvers, the fan-curve operating
// point) are checked on the same fixtures by giving back the value that made a result.
#include "core/model/modes/main_calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <utility>

#include "core/core.h"
#include "core/driver/run_engine.h"
#include "core/geometry/case_geometry.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/materials/material_property.h"
#include "core/model/modes/checking_calculation.h"
#include "core/model/modes/fan_curve.h"
#include "core/model/step/model_blocks.h"
#include "core/model/modes/option_solvers.h"
#include "core/model/pressure/pressure_blocks.h"
#include "core/model/pressure/tube_side_pressure.h"
#include "core/properties/state/air_water.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/calculation_control_blocks.h"
#include "core/run/capacities.h"
#include "core/run/held_value_blocks.h"
#include "core/run/message_blocks.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"
#include "core_test.h"
#include "model/constant_coefficient_cooler.h"
#include "model/crossflow_forms.h"
#include "data/message_ranges.h"
#include "testing/property_builder.h"
#include "run/run_test_files.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace model_test;

class MainCalculation : public ConstantCoefficientCooler {
protected:
    // See BackwardLevelMeetsTheForwardRating.
    void expect_inlet_of_the_outlet(double N, double R) {
        set_flows(N, R);
        ASSERT_EQ(MFITAA(c, 2), 2);
        const double h_out = c.UTSOUT.SHTSOU, dh = c.UTSINL.SHTSIU - h_out;
        c.UTSINL.TTTSIU = T_T_IN + 20.0;  // kept in the input, the inlet is an output of the level
        ASSERT_EQ(BACKWARD_MAIN_CALCULATION(c, 2), 2);
        EXPECT_EQ(counted(3508), 0);
        EXPECT_NEAR(c.UTSINL.TTTSIU, T_T_IN, 1e-3);
        EXPECT_NEAR(c.UTSOUT.SHTSOU, h_out, 1e-6 * dh) << "the given outlet stands";
        ASSERT_EQ(MFITAA(c, 2), 2);
        EXPECT_NEAR(c.UTSOUT.SHTSOU, h_out, 0.01 * c.QCNTRL.SHRTOQ * dh);
    }
};

TEST_F(MainCalculation, TheExampleCoolerRatesWithTheCombinedLevel) {
    set_up(example_deck());
    ASSERT_EQ(c.QGUNIT.JFOTSQ, 1) << "counter-current";
    const double P_in = c.UARINL.PSARIU;
    ASSERT_EQ(MCITAA(c, 2), 2);
    EXPECT_EQ(counted(3503), 0);
    // 30 C air cools the water from 70 C: the outlet lies between the two inlets, and the air
    // leaves cooler than the water came in.
    EXPECT_GT(c.UTSOUT.TTTSOU, c.UARINL.TTARIU);
    EXPECT_LT(c.UTSOUT.TTTSOU, c.UTSINL.TTTSIU);
    EXPECT_LT(c.UAROUT.TTAROU, c.UTSINL.TTTSIU);
    EXPECT_GT(c.UAROUT.TTAROU, c.UARINL.TTARIU);
    // With fans the outlet pressure is the inlet's; the tube side loses pressure.
    EXPECT_EQ(c.UAROUT.PSAROU, P_in);
    EXPECT_LT(c.UTSOUT.PSTSOU, c.UTSINL.PSTSIU);
    EXPECT_GT(c.WPDARX.PDARXW(9), 0.0) << "the bundle loss";

    // The per-pass step heat holds the last calculation alone: a second rating gives the same.
    auto step_heat = [&] {
        double sum = 0.0;
        const auto& table = c.CALCULATION_CONTROL_WORDS.PASS_STEP_HEAT;
        for (int64_t p = 1; p <= MAX_PASSES; ++p)
            for (int64_t k = 1; k <= MAX_TUBE_STEPS; ++k) sum += table(p, k);
        return sum;
    };
    const double first = step_heat();
    EXPECT_GT(first, 0.0);
    ASSERT_EQ(MCITAA(c, 2), 2);
    EXPECT_NEAR(step_heat(), first, 1e-6 * first);
}

// Fixture A, one row and one pass: the tube side is mixed across the depth of its single row
// and the x-side is unmixed along the tube, P_t = 1 - exp(-R K) with K = 1 - exp(-N) (with the
// tube side as C_min, Incropera and DeWitt, Fundamentals of Heat and Mass Transfer, Table 11.3,
// epsilon = 1 - exp(-(1 - exp(-C_r NTU)) / C_r)). R 5, N 0.1: P_t = 0.378620. R 0.5, N 1: the
// steps see the mean x-side temperature across the row, K' = N / (1 + N / 2), P_t = 0.283469.
class OneRowOnePass : public MainCalculation {
protected:
    void SetUp() override {
        set_up_one_row_one_pass();
    }
};

TEST_F(OneRowOnePass, MeetsTheClosedForm) {
    EXPECT_NEAR(1.0 - std::exp(-5.0 * (1.0 - std::exp(-0.1))), 0.378620, 1e-6);
    EXPECT_NEAR(1.0 - std::exp(-0.5 * (1.0 / 1.5)), 0.283469, 1e-6);
    struct Case {
        double R, N, P_t;
    };
    for (const Case k : {Case{5.0, 0.1, 0.378620}, Case{0.5, 1.0, 0.283469}}) {
        SCOPED_TRACE(k.R);
        set_flows(k.N, k.R);
        c.UTSOUT.TTTSOU = 400.0;  // a given outlet is overwritten
        ASSERT_EQ(MFITAA(c, 2), 2);
        EXPECT_EQ(counted(3503), 0);
        EXPECT_NEAR(P_t(), k.P_t, 1e-3 * k.P_t);
        expect_balanced();
    }
    // The outlets of R 5, N 0.1: 80 - 50 x 0.378620 = 61.069 C, 30 + 50 x 0.378620 / 5 = 33.786 C.
    set_flows(0.1, 5.0);
    ASSERT_EQ(MFITAA(c, 2), 2);
    EXPECT_NEAR(c.UTSOUT.TTTSOU - 273.15, 61.069, 0.02);
    EXPECT_NEAR(c.UAROUT.TTAROU - 273.15, 33.786, 0.005);
}

// The backward level from the outlet the forward level found gives its inlet back: the
// temperature within 0.01 K, the pressure within 0.1 % of the drop.
TEST_F(OneRowOnePass, BackwardLevelGivesTheInletBack) {
    set_flows(1.0, 0.5);
    ASSERT_EQ(MFITAA(c, 2), 2);
    const double P_in = c.UTSINL.PSTSIU, drop = P_in - c.UTSOUT.PSTSOU, h_in = c.UTSINL.SHTSIU;
    ASSERT_GT(drop, 0.0);
    c.UTSINL.PSTSIU = P_in - 5.0e4;
    c.UTSINL.TTTSIU = T_T_IN + 20.0;  // kept in the input, the inlet is an output of the level
    ASSERT_EQ(BACKWARD_MAIN_CALCULATION(c, 2), 2);
    EXPECT_NEAR(c.UTSINL.TTTSIU, T_T_IN, 0.01);
    EXPECT_NEAR(c.UTSINL.PSTSIU, P_in, 1e-3 * drop);
    EXPECT_NEAR(c.UTSINL.SHTSIU, h_in, 0.01 * CP_T);
}

// Fixture B: four rows in two passes of two rows, counter-current, through the combined level.
// R 1, N 0.4: P_t = 0.284419 by the printed form (crossflow_forms.h). R 1, N 1.5: the steps see
// the mean x-side temperature across each row, and the form with K' = (N / 4) / (1 + N / 8) gives
// 0.584857 (the printed form with K = 1 - exp(-N / 4): 0.582325).
class FourRowsTwoPasses : public MainCalculation {
protected:
    void SetUp() override {
        set_up(twenty_steps(example_deck()));
        constant_coefficients();
    }
};

TEST_F(FourRowsTwoPasses, MeetsTheClosedFormOfCounterCurrentPasses) {
    EXPECT_NEAR(four_rows_two_passes_tube_side(1.0, 1.0 - std::exp(-0.1)), 0.284419, 1e-6);
    EXPECT_NEAR(four_rows_two_passes_tube_side(1.0, 0.375 / (1.0 + 0.1875)), 0.584857, 1e-6);
    EXPECT_NEAR(four_rows_two_passes_tube_side(1.0, 1.0 - std::exp(-0.375)), 0.582325, 1e-6);
    struct Case {
        double N, P_t;
    };
    for (const Case k : {Case{0.4, 0.284419}, Case{1.5, 0.584857}}) {
        SCOPED_TRACE(k.N);
        set_flows(k.N, 1.0);
        ASSERT_EQ(MCITAA(c, 2), 2);
        EXPECT_EQ(counted(3503), 0);
        EXPECT_NEAR(P_t(), k.P_t, 1e-3 * k.P_t);
        expect_balanced();
    }
}

// The outlet guess of the combined level only starts the first backward sweep: 20 K off, the
// level still ends where the forward level does.
TEST_F(FourRowsTwoPasses, CombinedLevelForgetsItsGuess) {
    set_flows(0.4, 1.0);
    ASSERT_EQ(MFITAA(c, 2), 2);
    const double T_out = c.UTSOUT.TTTSOU, dT = T_T_IN - T_out;
    c.UTSOUT.TTTSOU = T_out - 20.0;
    ASSERT_EQ(MCITAA(c, 2), 2);
    // Both end within the element criterion of the temperature change.
    EXPECT_NEAR(c.UTSOUT.TTTSOU, T_out, 1e-3 * dT);
}

// A level stopped by the size limit of its fields writes no results; the combined level stops
// before its inlet enthalpy and its first iteration call, so nothing at all.
TEST_F(FourRowsTwoPasses, SizeLimitStopsBeforeAnyResult) {
    c.TUBE_ARRANGEMENT_MAPS.NTUGM = 2600;  // 21 x 2600 x 4 = 218,400 nodes
    c.UTSOUT.TTTSOU = 1.0, c.UTSINL.SHTSIU = 2.0, c.WPDARX.PDARXW(9) = 3.0, c.UAROUT.PSAROU = 4.0;
    for (auto level : {&MFITAA, &MCITAA, &BACKWARD_MAIN_CALCULATION}) {
        EXPECT_EQ(level(c, 2), 1);
        EXPECT_EQ(c.UTSOUT.TTTSOU, 1.0);
        EXPECT_EQ(c.UTSINL.SHTSIU, 2.0);
        EXPECT_EQ(c.WPDARX.PDARXW(9), 3.0);
        EXPECT_EQ(c.UAROUT.PSAROU, 4.0);
    }
}


// SIM1 on passes of more than one row. The backward sweep starts every row of a pass at the
// pass's mixed outlet, and the rows of a pass leave it at different states, so the inlet of the
// backward iteration alone is only close (on these fixtures it missed 80 C by some hundredths of
// a kelvin). The outlet below comes from a forward rating at 80 C: the level must give 80 C back,
// and the forward rating of the inlet it gives must meet the outlet within the main criterion
// (per cent of the enthalpy change). The inlet may miss 80 C by the outlet's miss over the slope
// of outlet against inlet (1 - P_t, here above 0.4): 1e-3 K covers both fixtures' criteria.
TEST_F(FourRowsTwoPasses, BackwardLevelMeetsTheForwardRating) {
    for (const double N : {0.4, 1.5}) {
        SCOPED_TRACE(N);
        expect_inlet_of_the_outlet(N, 1.0);
    }
}

// The tube-end densities are keyed on the version of the stream's property tables: a density made wrong
// after one rating is taken by the next level where its state repeats; once the tables are written again
// a level, forward or backward, forms its own, those of a level started with nothing held. A level writes
// no property tables itself.
TEST_F(FourRowsTwoPasses, TubeEndValuesHeldBeforeATableWriteAreNotTaken) {
    set_flows(0.4, 1.0);
    const UTSINL inlet = c.UTSINL;
    const UTSOUT outlet = c.UTSOUT;
    // Each level from the same ends: the backward level writes the inlet it finds.
    auto run = [&](int64_t (*level)(Core&, int64_t)) {
        c.UTSINL = inlet;
        c.UTSOUT = outlet;
        ASSERT_EQ(level(c, 2), 2);
    };
    // The densities of every end and pass that a level may take (held on the tables as they are),
    // 0 where none is.
    auto densities = [&] {
        std::vector<double> rho;
        for (int64_t end = 1; end <= 2; ++end)
            for (int64_t p = 1; p <= MAX_PASSES; ++p) {
                const HeldDensity& d = c.TUBE_END_HOLDS.density(end, p);
                rho.push_back(d.held && d.tables == c.HELD_VALUE_CONTROL.property_tables ? *d.value : 0.0);
            }
        return rho;
    };
    for (auto level : {&MFITAA, &BACKWARD_MAIN_CALCULATION}) {
        c.TUBE_END_HOLDS = {};
        run(level);
        const std::vector<double> fresh = densities();
        const double P_in = c.UTSINL.PSTSIU, P_out = c.UTSOUT.PSTSOU;
        int64_t spoilt = 0;
        for (int64_t end = 1; end <= 2; ++end)
            for (int64_t p = 1; p <= MAX_PASSES; ++p) {
                HeldDensity& d = c.TUBE_END_HOLDS.density(end, p);
                if (d.held) *d.value *= 2.0, ++spoilt;
            }
        ASSERT_GT(spoilt, 0);
        const std::vector<double> spoilt_rho = densities();
        const uint64_t tables = c.HELD_VALUE_CONTROL.property_tables;
        run(level);
        ASSERT_EQ(c.HELD_VALUE_CONTROL.property_tables, tables) << "a level wrote the property tables";
        // Forward, the inlets of pass 1 take the one inlet state in every level: its spoilt density
        // stays (the other ends meet other states, as the spoilt density moved the pressures).
        if (level == &MFITAA) {
            const HeldDensity& inlet_1 = c.TUBE_END_HOLDS.density(2, 1);
            EXPECT_TRUE(inlet_1.held && *inlet_1.value == spoilt_rho[MAX_PASSES]) << "the spoilt density was not taken";
        }
        { const PropertyTablesWritten written(c.HELD_VALUE_CONTROL); }
        run(level);
        EXPECT_EQ(densities(), fresh);
        EXPECT_EQ(c.UTSINL.PSTSIU, P_in);
        EXPECT_EQ(c.UTSOUT.PSTSOU, P_out);
    }
}

// Fixture C: the cooler reduced to two rows of 40 tubes in one pass.
class TwoRowsOnePass : public MainCalculation {
protected:
    void SetUp() override {
        std::string deck = twenty_steps(example_deck());
        deck = with_line(deck, "105 2 4 2 90 0 1", "105 1 2 2 90 0 1");
        deck = with_line(deck, "109 160 6096 6221.8 63.5 30 54.991", "109 80 6096 6221.8 63.5 30 54.991");
        deck = with_line(deck, "113 4", "113 2");
        set_up(deck);
        constant_coefficients();
    }
};

TEST_F(TwoRowsOnePass, BackwardLevelMeetsTheForwardRating) {
    for (const double R : {0.5, 2.0}) {
        SCOPED_TRACE(R);
        expect_inlet_of_the_outlet(1.0, R);
    }
}

// Without fans the x-side balance takes the losses off the outlet pressure; with them (the
// example's forced draught) the outlet keeps the inlet pressure.
TEST_F(FourRowsTwoPasses, WithoutFansTheOutletPressureFalls) {
    set_flows(0.4, 1.0);
    c.QGUNIT.JTPFAQ = 3;
    ASSERT_EQ(MCITAA(c, 2), 2);
    EXPECT_LT(c.UAROUT.PSAROU, c.UARINL.PSARIU - 1.0);
}

// The two-level stream of the property tests at 1 bar: bubble 350 K at 100 kJ/kg, dew 360 K at
// 400 kJ/kg, linear in quality between. A two-phase code flashes by a quality inside its ends
// and takes the saturation temperature; at an end, or with a single-phase code, by temperature.
TEST_F(MainCalculation, MazthxFlashesByQualityOnlyForATwoPhaseStream) {
    start_property_layout(c);
    lay_out_stream(c, two_level_test_stream());
    for (int64_t s = 1; s <= MONITOR_SWITCHES; ++s) c.QMONTR.JMNTRQ(s) = 2;
    const ArrayRef<const int64_t> J = c.QMONTR.JMNTRQ.flat();
    struct Case {
        int64_t JPHTS;
        double T, x, T_out, h;
    };
    for (const Case k : {Case{2, 300.0, 0.5, 355.0, 250.0e3}, Case{2, 320.0, 0.0, 320.0, 40.0e3},
                         Case{1, 320.0, 0.5, 320.0, 40.0e3}, Case{2, 380.0, 1.0, 380.0, 420.0e3}}) {
        SCOPED_TRACE(testing::Message() << k.JPHTS << " " << k.x);
        double T = k.T, h = -1.0;
        EXPECT_EQ(MAZTHX(c, 1.0e5, T, k.x, h, J, k.JPHTS, 14, 2), 2);
        EXPECT_NEAR(T, k.T_out, 1e-6);
        EXPECT_NEAR(h, k.h, 1e-3);
    }
}

// The checking calculation on fixture A (R 0.5, N 1): the duty of a calculation at a factor F
// given as the heat load gives F back. At 1 the trials run at 1.05, 0.525, 0.7875, 0.91875,
// 0.984375, 1.0171875, 1.00078125, 0.992578125, 0.9966796875, 0.99873046875 and 0.999755859375;
// the step after the eleventh trial makes the final factor 1.0002685546875.
class CheckingCalculation : public OneRowOnePass {
protected:
    // The duty at the factor F as the required heat load, with the outlet it reached given.
    void duty_at(double F) {
        set_flows(1.0, 0.5);
        c.WHUNIT.HTFACW = F;
        ASSERT_EQ(MAIN_CALCULATION_OF_ORIENTATION(c, 2), 2);
        c.QTHEAT.QDTSIQ = c.UTSINL.GFTSIU * (c.UTSINL.SHTSIU - c.UTSOUT.SHTSOU);
        c.WHUNIT.HTFACW = 1.0;
        c.QCNTRL.JOPTNQ = 8;
        c.QCNTRL.JCNVGQ = 1;
    }
};

TEST_F(CheckingCalculation, GivesBackTheFactorThatMadeTheDuty) {
    duty_at(1.0);
    ASSERT_EQ(CHECKING_CALCULATION(c, 2), 2);
    EXPECT_NEAR(c.WHUNIT.HTFACW, 1.0002685546875, 1e-12);
    EXPECT_NEAR(c.WHUNIT.HTFACW_RECIPROCAL, 1.0 / 1.0002685546875, 1e-12);
    EXPECT_EQ(c.QCNTRL.JCNVGQ, 1) << "the final run with the full test";
    EXPECT_EQ(c.QCNTRL.FINAL_SOLVER_RUN, 1);
    EXPECT_EQ(c.WPDTSX.PRESSURE_DROP_FACTOR, 1.0);
    EXPECT_EQ(counted(3519), 0);

    duty_at(1.5);
    ASSERT_EQ(CHECKING_CALCULATION(c, 2), 2);
    EXPECT_NEAR(c.WHUNIT.HTFACW, 1.5, 0.002);
}

TEST_F(CheckingCalculation, AnExchangerHalfTheSizeItNeedsIsCounted) {
    duty_at(2.05);
    c.QCNTRL.JCNVGQ = 2;
    ASSERT_EQ(CHECKING_CALCULATION(c, 2), 2);
    EXPECT_GT(c.WHUNIT.HTFACW, 2.0);
    EXPECT_LT(c.WHUNIT.HTFACW, 2.1);
    EXPECT_EQ(counted(3519), 1);
    EXPECT_LT(c.WHUNIT.HTFACW_RECIPROCAL, 0.5);
    EXPECT_EQ(c.QCNTRL.JCNVGQ, 2) << "2 on entry stays 2";
}

// The input checks in their order, each a recorded stop before any calculation.
TEST_F(CheckingCalculation, InputChecks) {
    duty_at(1.0);
    struct Case {
        int64_t JIDAR;
        double QDTSI, GFARU, TTTSI, TTTSO;
        int64_t message;
    };
    const double Q = c.QTHEAT.QDTSIQ, air = c.UPUNIT.GFARUU;
    for (const Case k : {Case{2, 0.0, air, T_T_IN, 330.0, 3534}, Case{2, -Q, air, T_T_IN, 330.0, 3534},
                         Case{2, Q, 0.0, 30.0, 30.0, 3528}, Case{2, Q, air, 30.0, 30.0, 3529},
                         Case{2, Q, air, T_T_IN, 30.0, 3530}}) {
        SCOPED_TRACE(k.message);
        c.QAIRDV.JIDARQ = k.JIDAR;
        c.QTHEAT.QDTSIQ = k.QDTSI, c.UPUNIT.GFARUU = k.GFARU;
        c.UTSINL.TTTSIU = k.TTTSI, c.UTSOUT.TTTSOU = k.TTTSO;
        // The store keeps the first entry of a number: empty it for each case.
        c.MESSAGE_STORE.count = 0;
        EXPECT_EQ(CHECKING_CALCULATION(c, 2), 1);
        ASSERT_EQ(c.MESSAGE_STORE.count, 1);
        EXPECT_EQ(c.MESSAGE_STORE.number(1), k.message);
        EXPECT_EQ(c.QCNTRL.JCNVGQ, 1);
    }
}

// The option solvers on fixture A (R 0.5, N 1): each is given the outlet that a known value of
// its open quantity made, and must give that value back.
class OptionSolvers : public OneRowOnePass {
protected:
    void SetUp() override {
        OneRowOnePass::SetUp();
        set_flows(1.0, 0.5);
        ASSERT_EQ(MAIN_CALCULATION_OF_ORIENTATION(c, 2), 2);
        tube_flow = c.UTSINL.GFTSIU, air_flow = c.UPUNIT.GFARUU, bundle_drop = c.WPDARX.PDARXW(9);
        h_out = c.UTSOUT.SHTSOU, T_out = c.UTSOUT.TTTSOU, P_out = c.UTSOUT.PSTSOU;
        c.QTHEAT.QDTSIQ = c.UTSINL.GFTSIU * (c.UTSINL.SHTSIU - h_out);
        c.QCNTRL.JCNVGQ = 1, c.QCNTRL.FINAL_SOLVER_RUN = 0, c.QCNTRL.IITOLQ = 100;
    }
    // The given outlet back in place after a calculation overwrote it.
    void give_outlet() { c.UTSOUT.SHTSOU = h_out, c.UTSOUT.TTTSOU = T_out, c.UTSOUT.PSTSOU = P_out; }
    void expect_final_run() {
        EXPECT_EQ(c.QCNTRL.JCNVGQ, 1);
        EXPECT_EQ(c.QCNTRL.FINAL_SOLVER_RUN, 1);
    }
    double tube_flow = 0, air_flow = 0, bundle_drop = 0, h_out = 0, T_out = 0, P_out = 0;
};

// Mode 3 starts from the estimated duty when no flow is given; modes 4 and 7 from their given
// flow halved.
TEST_F(OptionSolvers, RecoverTheFlowsThatMadeTheOutlet) {
    c.UTSINL.GFTSIU = 0.0;
    give_outlet();
    ASSERT_EQ(MAOPT3(c, 2), 2);
    EXPECT_NEAR(c.UTSINL.GFTSIU, tube_flow, 0.01 * tube_flow);
    EXPECT_EQ(c.UTSINL.GFTHIU, c.UTSINL.GFTSIU);
    expect_final_run();
    EXPECT_EQ(counted(3504), 0);

    c.UTSINL.GFTSIU = c.UTSINL.GFTHIU = c.UTSOUT.GFTHOU = tube_flow;
    c.UPUNIT.GFARUU = 0.5 * air_flow;
    c.QCNTRL.JCNVGQ = 1, c.QCNTRL.FINAL_SOLVER_RUN = 0;
    give_outlet();
    ASSERT_EQ(MAOPT4(c, 2), 2);
    EXPECT_NEAR(c.UPUNIT.GFARUU, air_flow, 0.01 * air_flow);
    expect_final_run();

    c.UPUNIT.GFARUU = 0.5 * air_flow;
    c.QPBUND.PDXSRQ = bundle_drop;
    c.QCNTRL.JCNVGQ = 1, c.QCNTRL.FINAL_SOLVER_RUN = 0;
    give_outlet();
    ASSERT_EQ(MAOPT7(c, 2), 2);
    EXPECT_NEAR(c.UPUNIT.GFARUU, air_flow, 0.01 * air_flow);
    EXPECT_NEAR(c.WPDARX.PDARXW(9), bundle_drop, 1e-3 * bundle_drop);
    expect_final_run();
}

// The fouling that made a duty: the clean exchanger exceeds it, and the search ends with the
// outlet enthalpy of the duty. A clean exchanger short of the duty: 3522, no search.
TEST_F(OptionSolvers, FoulingResistanceOfTheDuty) {
    c.QTFOUL.HRTFIQ = 2.0e-4;
    ASSERT_EQ(MAIN_CALCULATION_OF_ORIENTATION(c, 2), 2);
    const double h_fouled = c.UTSOUT.SHTSOU, dh = c.UTSINL.SHTSIU - h_fouled;
    ASSERT_GT(h_fouled, h_out) << "fouling takes duty away";
    c.QTHEAT.QDTSIQ = c.UTSINL.GFTSIU * dh;
    c.QCNTRL.JCNVGQ = 1;
    ASSERT_EQ(MAOPT5(c, 2), 2);
    EXPECT_NEAR(c.UTSOUT.SHTSOU, h_fouled, 1e-3 * dh);
    EXPECT_NEAR(c.QTFOUL.HRTFIQ, 2.0e-4, 0.02 * 2.0e-4);
    EXPECT_EQ(c.QTFOUL.HRTFKQ, 2.0e-4) << "the given resistance kept";
    expect_final_run();

    c.QTHEAT.QDTSIQ = 1.5 * c.UTSINL.GFTSIU * (c.UTSINL.SHTSIU - h_out);
    c.QCNTRL.JCNVGQ = 1, c.QCNTRL.FINAL_SOLVER_RUN = 0;
    give_outlet();
    ASSERT_EQ(MAOPT5(c, 2), 2);
    EXPECT_EQ(counted(3522), 1);
    EXPECT_EQ(c.QTFOUL.HRTFIQ, 0.0);
    EXPECT_EQ(c.QCNTRL.JCNVGQ, 2) << "no final run";
    EXPECT_EQ(c.QCNTRL.FINAL_SOLVER_RUN, 0);
}

// Defaults stored back: 3.0 m/s of face velocity, 50 Pa a row of bundle drop.
TEST_F(OptionSolvers, DefaultsOfTheXsideSolvers) {
    c.QPBUND.VUXSRQ = 0.0;
    ASSERT_EQ(MAOPT6(c, 2), 2);
    EXPECT_EQ(c.QPBUND.VUXSRQ, 3.0);
    EXPECT_GT(c.UPUNIT.GFARUU, 0.0);
    EXPECT_EQ(c.QCNTRL.FINAL_SOLVER_RUN, 0) << "mode 6 leaves the solver words alone";
    c.QPBUND.PDXSRQ = 0.0;
    give_outlet();
    ASSERT_EQ(MAOPT7(c, 2), 2);
    EXPECT_EQ(c.QPBUND.PDXSRQ, 50.0 * static_cast<double>(c.QGBUND.NTURWQ));
}

// At the trial limit the solver counts its message with the trials made, and makes no final
// run: IITOLQ 2 allows three trials.
TEST_F(OptionSolvers, TrialLimit) {
    c.QCNTRL.IITOLQ = 2;
    c.UPUNIT.GFARUU = 0.2 * air_flow;
    give_outlet();
    ASSERT_EQ(MAOPT4(c, 2), 2);
    EXPECT_EQ(counted(3505), 1);
    EXPECT_EQ(c.MESSAGE_TABLES.integer_parameters(message_slot(3505, 1)), 3);
    EXPECT_EQ(c.QCNTRL.JCNVGQ, 2);
    EXPECT_EQ(c.QCNTRL.FINAL_SOLVER_RUN, 0);
}

// The input checks of the solvers, and the temperature compatibility check: a cooled stream
// whose given outlet is below the x-side inlet fails it; a heated two-phase stream may end at the
// x-side inlet temperature.
TEST_F(OptionSolvers, InputChecks) {
    struct Case {
        int64_t (*solver)(Core&, int64_t);
        int64_t JIDAR;
        double TTARI, TTTSO;
        int64_t message;
    };
    for (const Case k : {Case{&MAOPT4, 1, T_X_IN, T_out, 3533}, Case{&MAOPT2, 2, 150.0, T_out, 3527},
                         Case{&MAOPT3, 2, 150.0, T_out, 3527}, Case{&MAOPT7, 2, T_X_IN, 30.0, 3530},
                         Case{&MAOPT3, 2, T_X_IN, T_X_IN - 5.0, 3531}, Case{&MAOPT6, 1, T_X_IN, T_out, 3533}}) {
        SCOPED_TRACE(k.message);
        c.QAIRDV.JIDARQ = k.JIDAR;
        c.UARINL.TTARIU = k.TTARI;
        give_outlet();
        c.UTSOUT.TTTSOU = k.TTTSO;
        c.MESSAGE_STORE.count = 0;
        EXPECT_EQ(k.solver(c, 2), 1);
        ASSERT_EQ(c.MESSAGE_STORE.count, 1);
        EXPECT_EQ(c.MESSAGE_STORE.number(1), k.message);
    }
}

// Natural convection needs a buoyancy head. A fanless unit forms it on its bundle face like a
// unit with fans, but the fixture's x-side gas has one density at every temperature: the first
// trial, which warms the gas and loses pressure across the bundle, has no head, and the search
// stops with 3510. (A warm-air column of real air rates: OptionSolverRun.)
TEST_F(OptionSolvers, NaturalConvectionWithoutBuoyancyStops) {
    c.QGUNIT.JTPFAQ = 3;
    give_outlet();
    c.MESSAGE_STORE.count = 0;
    EXPECT_EQ(MAOPT2(c, 2), 1);
    EXPECT_GT(c.WPDARX.PDARXW(9), 0.0) << "the trial ran";
    EXPECT_EQ(c.WPDARX.PDARXW(13), 0.0);
    ASSERT_EQ(c.MESSAGE_STORE.count, 1);
    EXPECT_EQ(c.MESSAGE_STORE.number(1), 3510);
    EXPECT_EQ(c.QCNTRL.FINAL_SOLVER_RUN, 0);
}

// The estimated duty on the face of one bundle of 6 m by 3 m, tube side 350 K to 330 K, x-side
// 300 K: g = 0.4, F_g = 1 - 0.4 (0.183 x 0.4 + 0.428) = 0.79952, Q = 1900 x 18 x 0.79952 x 50 =
// 1,367,179 W, on the fixture's liquid (c_p 4000) 1,367,179 / (4000 x 20) = 17.0897 kg/s.
// Outlet 305 K: g 0.9, F_g = 1 - 0.9 (0.62 x 0.9 + 0.0532) = 0.44992. Equal inlets: 3512.
TEST_F(OptionSolvers, EstimatedDuty) {
    double flow = 0;
    ASSERT_EQ(ESTIMATE_DUTY(c, 6.0, 3.0, 1, 1, 5.0e5, 5.0e5, 300.0, 350.0, 330.0, 0.0, 0.0, flow, 1, 14, 2), 2);
    EXPECT_NEAR(flow, 1367179.2 / 80000.0, 1e-6);
    ASSERT_EQ(ESTIMATE_DUTY(c, 6.0, 3.0, 1, 1, 5.0e5, 5.0e5, 300.0, 350.0, 305.0, 0.0, 0.0, flow, 1, 14, 2), 2);
    EXPECT_NEAR(flow, 1900.0 * 18.0 * 0.44992 * 50.0 / (4000.0 * 45.0), 1e-6);
    flow = -1.0;
    EXPECT_EQ(ESTIMATE_DUTY(c, 6.0, 3.0, 1, 1, 5.0e5, 5.0e5, 350.0, 350.0, 330.0, 0.0, 0.0, flow, 1, 14, 2), 1);
    EXPECT_EQ(flow, -1.0);
}

// The spline with zero slope at both ends reproduces a cubic of zero end slopes:
// p(x) = 600 - 400 (3 t^2 - 2 t^3), t = x / 4, through x = 0..4 m3/s.
TEST(FanCurveSpline, ReproducesACubicWithFlatEnds) {
    double x[5], y[5], y2[5];
    auto p = [](double v) {
        const double t = v / 4.0;
        return 600.0 - 400.0 * (3.0 * t * t - 2.0 * t * t * t);
    };
    for (int i = 0; i < 5; ++i) x[i] = i, y[i] = p(i);
    const ArrayRef<double> X(x, 1, 5), Y(y, 1, 5), Y2(y2, 1, 5);
    SET_UP_FAN_CURVE(X, Y, 5, Y2);
    for (const auto& [v, expected] : {std::pair{0.5, 582.8125}, {1.5, 473.4375}, {2.2, 370.1}, {3.7, 206.4125}}) {
        double yv = 0;
        int64_t flag = -1;
        EVALUATE_FAN_CURVE(X, Y, Y2, 5, v, yv, flag);
        EXPECT_EQ(flag, 0);
        EXPECT_NEAR(yv, expected, 1e-9);
        EXPECT_NEAR(yv, p(v), 1e-9);
    }
    // Flows 1e-4 apart leave no interval: the flag, and the value untouched.
    x[3] = x[2] + 0.5e-4;
    SET_UP_FAN_CURVE(X, Y, 5, Y2);
    double yv = -7.0;
    int64_t flag = 0;
    EVALUATE_FAN_CURVE(X, Y, Y2, 5, 2.00002, yv, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(yv, -7.0);
}

// Fixture B with a supplied fan curve through its requirement p0 at the fixture's flow V0 per
// fan: 2 p0 (1 - (x / 2 V0)^2) at x = 0.4, 0.8, 1.2, 1.6 and 2 V0, constant efficiency 60 %.
class FanCurve : public FourRowsTwoPasses {
protected:
    void SetUp() override {
        FourRowsTwoPasses::SetUp();
        set_flows(0.4, 1.0);
        ASSERT_EQ(MCITAA(c, 2), 2);
        // The x-side table's 1.2 kg/m3 at 1 bar, taken to the inlet pressure.
        double u[7] = {};
        HUMID_AIR_PROPERTIES(c, c.UARINL.GHARIU, c.UARINL.PSARIU, c.UARINL.TTARIU, rho, u[0], u[1], u[2], u[3], u[4],
                             u[5], u[6], 3);
        EXPECT_NEAR(rho, 1.2 * c.UARINL.PSARIU / 1.0e5, 1e-6);
        V0 = c.UPUNIT.GFARFU / rho;
        p0 = -c.WPDARX.PDARXW(5);
        ASSERT_GT(p0, 0.0);
        QFANCH& f = c.QFANCH;
        f.NFACHQ = 5;
        for (int64_t i = 1; i <= 5; ++i) {
            const double x = 0.4 * static_cast<double>(i) * V0;
            f.DTFACQ(i, 1) = x;
            f.DTFACQ(i, 2) = 2.0 * p0 * (1.0 - (x / (2.0 * V0)) * (x / (2.0 * V0)));
            f.DTFACQ(i, 3) = 60.0;
        }
        f.DTFACQ(5, 2) = 0.0;
        f.DIFACQ = c.QFANHW.DIFAEQ, f.RVFACQ = c.QFANHW.RVFANQ, f.GDARCQ = rho;
        f.JFACHQ = 1;
        c.QCNTRL.JOPTNQ = 9, c.QCNTRL.JCNVGQ = 1;
        entry_flow = c.UPUNIT.GFARFU;
    }
    double rho = 0, V0 = 0, p0 = 0, entry_flow = 0;
};

TEST_F(FanCurve, RatesTheUnitWhereTheFanMeetsItsRequirement) {
    const int64_t before = c.MESSAGE_STORE.count;
    const int64_t status = FAN_CURVE_OPERATING_POINT(c, 2);
    for (int64_t n = before + 1; n <= c.MESSAGE_STORE.count; ++n)
        ADD_FAILURE() << "recorded " << c.MESSAGE_STORE.number(n);
    ASSERT_EQ(status, 2);
    const QFANCH& f = c.QFANCH;
    EXPECT_EQ(f.JFACHQ, 1);
    EXPECT_EQ(c.QCNTRL.JCNVGQ, 1);
    EXPECT_EQ(c.CALCULATION_CONTROL_WORDS.FAN_CURVE_TRIAL_FLAG, 0);
    // The scaled fan curve at the point against what the final calculation needs.
    double y2[13] = {}, p = 0;
    int64_t flag = 0;
    QFANCH& g = c.QFANCH;
    SET_UP_FAN_CURVE(ArrayRef<const double>(&g.DTFACQ(1, 1), 1, 12), ArrayRef<const double>(&g.DTFACQ(1, 2), 1, 12),
                     5, ArrayRef<double>(&y2[1], 1, 12));
    EVALUATE_FAN_CURVE(ArrayRef<const double>(&g.DTFACQ(1, 1), 1, 12), ArrayRef<const double>(&g.DTFACQ(1, 2), 1, 12),
                       ArrayRef<const double>(&y2[1], 1, 12), 5, f.DTFAOO(3), p, flag);
    const double needed = -c.WPDARX.PDARXW(5);
    EXPECT_NEAR(needed, p, 0.02 * p);
    EXPECT_NEAR(f.DTFAOO(2), p, 0.02 * p);
    EXPECT_GT(f.DTFAOO(1), V0) << "the curve lies above the requirement at V0";
    EXPECT_NEAR(c.UPUNIT.GFARFU, f.DTFAOO(1) * rho, 1e-9);
    for (int64_t i = 1; i <= 12; ++i) EXPECT_EQ(f.DTFACQ(i, 7), 60.0) << "constant efficiency";
    EXPECT_EQ(f.DTFAOO(5), 60.0);
    // The tabulation: almost no flow, ten across the curve, the zero-pressure flow.
    EXPECT_EQ(f.DTFACQ(1, 5), 1e-5);
    EXPECT_NEAR(f.DTFACQ(11, 5), 2.0 * V0, 1e-12);
    EXPECT_NEAR(f.DTFACQ(12, 5), 2.0 * V0, 1e-12);
}

// A curve that rises and falls back to its first efficiency is a curve: the tabulation follows
// the supplied points and the power at the point uses the efficiency there, not the end value.
TEST_F(FanCurve, ACurveEndingWhereItBeganStillVaries) {
    const double E[5] = {50.0, 60.0, 68.0, 65.0, 50.0};
    for (int64_t i = 1; i <= 5; ++i) c.QFANCH.DTFACQ(i, 3) = E[i - 1];
    ASSERT_EQ(FAN_CURVE_OPERATING_POINT(c, 2), 2);
    const QFANCH& f = c.QFANCH;
    EXPECT_NEAR(f.DTFACQ(2, 7), 50.0, 1e-9) << "the first supplied point";
    EXPECT_NEAR(f.DTFACQ(11, 7), 50.0, 1e-9) << "the last supplied point";
    for (int64_t i = 4; i <= 9; ++i) EXPECT_GT(f.DTFACQ(i, 7), 55.0) << "row " << i;
    // The operating point lies beyond V0 (1.2 V0 gives 68 %, 1.6 V0 65 %).
    EXPECT_GT(f.DTFAOO(5), 60.0);
    EXPECT_NEAR(f.DTFAOO(9) * f.DTFAOO(5), f.DTFAOO(1) * f.DTFAOO(2) * 10000.0 / c.QFANHW.EYFADQ,
                1e-9 * f.DTFAOO(9) * f.DTFAOO(5));
}

// The fan laws at 1450 rpm against the characteristic's 1750 (the affinity example: 10,000 cfm,
// 3.0 in wg, 7.5 hp at 1750 rpm give 8,286 cfm, 2.060 in wg and 4.27 hp at 1450 rpm).
TEST_F(FanCurve, FanLawsScaleTheCharacteristic) {
    c.QFANCH.RVFACQ = c.QFANHW.RVFANQ * 1750.0 / 1450.0;
    FAN_CURVE_OPERATING_POINT(c, 2);
    const QFANCH& f = c.QFANCH;
    for (int64_t i = 2; i <= 11; ++i) {
        EXPECT_NEAR(f.DTFACQ(i, 10), f.DTFACQ(i, 5) * 0.828571, 1e-6 * f.DTFACQ(i, 10));
        EXPECT_NEAR(f.DTFACQ(i, 11), f.DTFACQ(i, 6) * 0.686531, 1e-6 * f.DTFACQ(i, 11));
        EXPECT_NEAR(f.DTFACQ(i, 12), f.DTFACQ(i, 8) * 0.568840, 1e-6 * f.DTFACQ(i, 12));
    }
    EXPECT_NEAR(10000.0 * 0.828571, 8286.0, 0.5);
    EXPECT_NEAR(3.0 * 0.686531, 2.060, 0.0005);
    EXPECT_NEAR(7.5 * 0.568840, 4.27, 0.005);
}

// Giving up leaves the case to the dispatcher: JFACHQ 3, the entry flow back, the tables full.
TEST_F(FanCurve, FallbacksLeaveTheEntryFlow) {
    c.QCNTRL.JOPTNQ = 4;
    ASSERT_EQ(FAN_CURVE_OPERATING_POINT(c, 2), 2);
    EXPECT_EQ(counted(3536), 1);
    EXPECT_EQ(c.QFANCH.JFACHQ, 3);
    EXPECT_EQ(c.UPUNIT.GFARFU, entry_flow);
    EXPECT_GT(c.QFANCH.DTFACQ(12, 14), 0.0) << "the twelve rows were calculated";
    EXPECT_EQ(c.QCNTRL.JCNVGQ, 1);
    EXPECT_EQ(c.CALCULATION_CONTROL_WORDS.FAN_CURVE_TRIAL_FLAG, 0);

    // A fan that only takes pressure away never meets the requirement.
    c.QCNTRL.JOPTNQ = 9, c.QFANCH.JFACHQ = 1;
    for (int64_t i = 1; i <= 5; ++i) c.QFANCH.DTFACQ(i, 2) *= -1.0;
    c.QFANCH.DTFACQ(5, 2) = 0.0;
    ASSERT_EQ(FAN_CURVE_OPERATING_POINT(c, 2), 2);
    EXPECT_EQ(counted(3535), 1);
    EXPECT_EQ(c.QFANCH.JFACHQ, 3);
    EXPECT_EQ(c.UPUNIT.GFARFU, entry_flow);
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
