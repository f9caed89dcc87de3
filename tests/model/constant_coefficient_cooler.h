#pragma once
// The example water cooler made a cooler of constant coefficients (its properties, film
// coefficients and fouling replaced), for the tests of the main calculation levels and of the
// calculation modes: capacity rates and UA known, so the closed forms apply.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "core/core.h"
#include "core/driver/run_engine.h"
#include "core/geometry/case_geometry.h"
#include "core/materials/material_property.h"
#include "core/model/step/model_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/capacities.h"
#include "core/run/message_blocks.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"
#include "core_test.h"
#include "data/message_ranges.h"
#include "testing/property_builder.h"
#include "run/run_test_files.h"

namespace wymo {
namespace model_test {

constexpr double CP_T = 4000.0, CP_X = 1000.0;
constexpr double T_T_IN = 353.15, T_X_IN = 303.15;


inline std::string example_deck() {
    std::ifstream in(std::string(WYMO_EXAMPLES) + "/forced_draught_water_cooler_si.wyi");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The deck with one line replaced by the line of the same number and first words.
inline std::string with_line(std::string deck, const std::string& old_line, const std::string& new_line) {
    const size_t at = deck.find("\n" + old_line + "\n");
    if (at == std::string::npos) throw std::invalid_argument(old_line);
    deck.replace(at + 1, old_line.size(), new_line);
    return deck;
}

class ConstantCoefficientCooler : public CoreTest {
protected:
    TempFolder dir;
    std::string root = folder_text(dir);
    int64_t output_level = 0, out_1 = 0, out_2 = 0;
    double U = 0, A = 0;

    int64_t run(int64_t kind, const std::string& deck) {
        RunContext context{};
        context(1) = kind;
        context(4) = -1;
        return RUN_ENGINE(c, output_level, context, deck, "/opt/wymo/bin", root, root, root + "SBANKI.TMP",
                          root + "CBANKI.TMP", root, 3, out_1, out_2);
    }
    // Imports and checks the deck, then sets up the case geometry.
    void set_up(const std::string& text) {
        c.platform.monitor_line = [](std::string_view, std::string_view) {};
        c.platform.monitor_coded_message = [](int64_t, int64_t, std::string_view) {};
        c.platform.clock = [] { return LocalTime{2024, 3, 5, 14, 7, 12}; };
        const std::string deck = put_file(root + "CASE.WYI", text);
        run(RUN_KIND_IMPORT, deck);
        run(RUN_KIND_CHECK, root + "FNAME.WYI");
        const int64_t before = c.MESSAGE_STORE.count;
        const int64_t flag = CALCULATE_CASE(c, 1, 0);
        for (int64_t n = before + 1; n <= c.MESSAGE_STORE.count; ++n)
            if (flag == 1) ADD_FAILURE() << "recorded " << c.MESSAGE_STORE.number(n);
        ASSERT_NE(flag, 1);
    }
    // Twenty steps a tube, no flow distribution.
    static std::string twenty_steps(std::string deck) { return with_line(deck, "020 1 10 1 2", "020 1 20 2 0"); }

    // Constant coefficients, no fouling, linear property tables, the inlets 80 and 30 deg C and
    // the criteria of the fixtures; then a probing calculation gives U and A.
    void constant_coefficients() {
        QCNTRL& k = c.QCNTRL;
        k.JPHARQ = 3, k.JPHTSQ = 1, k.IITMXQ = 300, k.SHRTOQ = 0.001, k.SHRTSQ = 0.01, k.JDSTSQ = 2, k.JCNVGQ = 1;
        c.QTHEAT.JHITSQ = 1;
        c.QTHEAT.MENP1Q = 1, c.QTHEAT.MENP2Q = MAX_PASSES;
        for (int64_t i = 1; i <= 3; ++i) c.QTHEAT.HTTSFQ(i) = 2000.0;
        c.QPBUND.JHIXSQ(1) = 4;
        c.QPBUND.HTARFQ(3) = 60.0;
        c.QTFOUL.HRTFIQ = 0.0;
        c.QXFOUL.HRAFCQ = 0.0;
        start_property_layout(c);
        StreamLayout liquid;
        liquid.stream = 1, liquid.first_set = 1, liquid.pressure_dependence = 1;
        LevelLayout l;
        l.pressure = 5.0e5;
        l.curve = {{250.0, 0.0, 0.0}, {450.0, 200.0 * CP_T, 0.0}};
        l.liquid = {{250.0, 1000.0, CP_T, 1.0e-3, 0.6, 0.07}, {450.0, 1000.0, CP_T, 1.0e-3, 0.6, 0.07}};
        l.bubble_index = 0, l.dew_index = 0;
        liquid.levels = {l};
        lay_out_stream(c, liquid);
        StreamLayout gas;
        gas.stream = 2, gas.first_set = 2, gas.pressure_dependence = 1;
        LevelLayout g;
        g.pressure = 1.0e5;
        g.curve = {{200.0, 0.0, 1.0}, {500.0, 300.0 * CP_X, 1.0}};
        g.vapour = {{200.0, 1.2, CP_X, 1.8e-5, 0.026}, {500.0, 1.2, CP_X, 1.8e-5, 0.026}};
        g.bubble_index = 0, g.dew_index = 0;
        gas.levels = {g};
        lay_out_stream(c, gas);
        c.UTSINL.TTTSIU = T_T_IN, c.UTSINL.XGTSIU = 0.0, c.UTSOUT.XGTSOU = 0.0;
        c.UTSOUT.TTTSOU = T_T_IN - 10.0;
        c.UARINL.TTARIU = T_X_IN;

        ASSERT_EQ(MFITAA(c, 2), 2);
        const StepTable& t = c.STEP_BALANCE_STATE.forward_march.DTWRDT;
        const int64_t n = c.QGTUBE.NTUSPQ;
        U = t(1, 6);
        EXPECT_NEAR(t(n, 6), U, 1e-9 * U) << "one coefficient along the tube";
        const double tubes = static_cast<double>(c.QGBUND.NTUBNQ * c.QGUNIT.NBNBYQ * c.QGUNIT.NBYUNQ);
        A = c.STEP_BALANCE_STATE.forward_march.start.ARTUS * static_cast<double>(n) * tubes;
    }
    // Sets the flows of both streams for N and R, keeping how the case shares them out.
    void set_flows(double N, double R) {
        const double C_x = U * A / N, C_t = C_x / R;
        const double air = C_x / CP_X / c.UPUNIT.GFARUU, tube = C_t / CP_T / c.UTSINL.GFTHIU;
        c.UPUNIT.GFARUU *= air, c.UPUNIT.GFARBU *= air, c.UPUNIT.GFARFU *= air;
        c.UTSINL.GFTHIU *= tube, c.UTSINL.GFTSIU *= tube, c.UTSOUT.GFTHOU *= tube;
    }
    double P_t() const { return (T_T_IN - c.UTSOUT.TTTSOU) / (T_T_IN - T_X_IN); }
    int64_t counted(int64_t n) const { return c.OCCURRENCE_COUNTS.count(message_ordinal(n)); }
    // The heat the tube side gave is the heat the x-side took, at the capacity rates set.
    void expect_balanced() const {
        const double q_t = c.UTSINL.GFTHIU * CP_T * (T_T_IN - c.UTSOUT.TTTSOU);
        const double q_x = c.UPUNIT.GFARUU * CP_X * (c.UAROUT.TTAROU - T_X_IN);
        EXPECT_NEAR(q_x, q_t, 1e-3 * q_t);
    }
    // The cooler reduced to one row of 40 tubes in one pass (a 60 mm longitudinal pitch: the fin
    // tips need more room than 54.991 mm), 20 steps, constant coefficients.
    void set_up_one_row_one_pass() {
        std::string deck = twenty_steps(example_deck());
        deck = with_line(deck, "105 2 4 2 90 0 1", "105 1 1 2 90 0 1");
        deck = with_line(deck, "106 2 40", "106 1 40");
        deck = with_line(deck, "109 160 6096 6221.8 63.5 30 54.991", "109 40 6096 6221.8 63.5 30 60");
        deck = with_line(deck, "113 4", "113 1");
        set_up(deck);
        constant_coefficients();
    }
};

}  // namespace model_test
}  // namespace wymo
