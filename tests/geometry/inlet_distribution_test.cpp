// The x-side inlet distribution: element grids from the sets, the face maps, the mean inlet
// temperature and the flows per bundle and fan, against values worked by hand.
#include "core/geometry/inlet_distribution.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/geometry/tube_pass_map.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/message_blocks.h"
#include "core_test.h"

namespace wymo {

namespace WYMO_TEST_FILE {

struct Set {
    double code, value;
};

struct Face {
    int64_t NTURM = 6, NTURW = 1, JRPBN = 2, NBNDI = 1, NBNDJ = 1;
    std::vector<Set> flux, temperature;
    double preset = 300.0;  // the unit inlet temperature, K
};

struct FaceResult {
    int64_t IERFTL = -1, JIDAR = -1;
    double TTARA = 0;
    std::vector<int64_t> elements, sources;
};

FaceResult distribute(Core& c, const Face& f) {
    QAIRDV& a = c.QAIRDV;
    a.GXARDQ.fill(0.0);
    a.TTARDQ.fill(0.0);
    for (std::size_t k = 0; k < f.flux.size(); ++k) {
        a.GXARDQ(2 * k + 1) = f.flux[k].code;
        a.GXARDQ(2 * k + 2) = f.flux[k].value;
    }
    for (std::size_t k = 0; k < f.temperature.size(); ++k) {
        a.TTARDQ(2 * k + 1) = f.temperature[k].code;
        a.TTARDQ(2 * k + 2) = f.temperature[k].value;
    }
    a.GXARI.fill(7.0);  // what an earlier candidate left
    a.TTARI.fill(7.0);
    TUBE_ARRANGEMENT_MAPS& m = c.TUBE_ARRANGEMENT_MAPS;
    FaceResult r;
    r.TTARA = f.preset;
    r.IERFTL = IRTSI(c, a.GXARDQ.flat(), f.NTURM, a.TTARDQ.flat(), a.GXARI.flat(), r.JIDAR, a.NTUDSQ.flat(),
                     face_row(m, f.NTURM, f.NTURW, 1), face_row(m, f.NTURM, f.NTURW, 2), r.TTARA, a.TTARI.flat(), 2,
                     2, f.JRPBN, 14, f.NBNDI, f.NBNDJ, 0);
    const ShapedRef<int64_t, 3> map = pass_map_view(m, f.NTURM, f.NTURW);
    for (int64_t i = 1; i <= f.NTURM; ++i) {
        r.elements.push_back(map(i, 0, 1));
        r.sources.push_back(map(i, 0, 2));
    }
    return r;
}

// Element (I, J) of a grid of NBNDI along, along index fastest.
double at(const FArray<double, DISTRIBUTION_GRID_ELEMENTS>& g, int64_t NBNDI, int64_t I, int64_t J) {
    return g((J - 1) * NBNDI + I);
}

using InletDistribution = CoreTest;

TEST_F(InletDistribution, SingleElementIsAUniformFace) {
    const FaceResult r = distribute(c, {6, 1, 2, 1, 1, {{11, 0.5}}, {}, 300.0});
    EXPECT_EQ(r.IERFTL, 0);
    EXPECT_EQ(r.JIDAR, 2);
    EXPECT_EQ(c.QAIRDV.GXARI(1), 1.0);
    EXPECT_EQ(r.TTARA, 300.0);
    EXPECT_EQ(r.elements, std::vector<int64_t>(6, 0));
    EXPECT_EQ(r.sources, std::vector<int64_t>(6, 1));
    EXPECT_EQ(c.QAIRDV.NTUDSQ(1), 6);
}

TEST_F(InletDistribution, SetsCoverEveryElementUpToTheirOwn) {
    // A grid of 3 along by 2 across; the expected fluxes in element order (1,1) (1,2) (2,1) ...
    struct Row {
        std::vector<Set> flux;
        std::vector<double> grid;
        const char* why;
    };
    const Row rows[] = {
        {{{12, 0.8}, {22, 1.0}, {32, 1.2}}, {0.8, 0.8, 1.0, 1.0, 1.2, 1.2}, "ascending: each from the previous on"},
        {{{32, 1.2}, {12, 0.8}}, {1.2, 1.2, 1.2, 1.2, 1.2, 1.2}, "the first set covers all: the later has no effect"},
        {{{21, 1.5}, {32, 0.75}}, {1.5, 1.5, 1.5, 0.75, 0.75, 0.75}, "a set ending mid-row: (2,2) goes with the next"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        std::unique_ptr<Core> k = make_core();
        const FaceResult r = distribute(*k, {6, 1, 2, 3, 2, row.flux, {}, 300.0});
        EXPECT_EQ(r.JIDAR, 1);
        std::vector<double> grid;
        for (int64_t I = 1; I <= 3; ++I)
            for (int64_t J = 1; J <= 2; ++J) grid.push_back(at(k->QAIRDV.GXARI, 3, I, J));
        EXPECT_EQ(grid, row.grid);
        EXPECT_EQ(r.elements, (std::vector<int64_t>{1, 1, 1, 2, 2, 2}));
    }
}

TEST_F(InletDistribution, MeanTemperatureIsWeightedByTheFlux) {
    // Fluxes 0.8, 1.0, 1.2 along, temperatures 290 K (along 1) and 310 K (along 2 and 3):
    // (2 x 0.8 x 290 + 2 x 1.0 x 310 + 2 x 1.2 x 310) / 6 = (464 + 620 + 744) / 6 = 304.666.. K.
    const FaceResult r = distribute(c, {6, 1, 2, 3, 2, {{12, 0.8}, {22, 1.0}, {32, 1.2}}, {{12, 290}, {32, 310}}});
    EXPECT_NEAR(r.TTARA, 1828.0 / 6.0, 1e-9);
    EXPECT_EQ(at(c.QAIRDV.TTARI, 3, 1, 2), 290.0);
    EXPECT_EQ(at(c.QAIRDV.TTARI, 3, 3, 1), 310.0);
}

TEST_F(InletDistribution, ElementsNoSetReachesHoldNoStaleValues) {
    struct Row {
        double preset;
        double TTARA;
        const char* why;
    };
    // Flux sets reach along row 1 only (0.5) and temperature sets element (1,1) only (280 K); the
    // grids held 7 before. Along row 2 takes flux 1; with a unit inlet temperature of 300 K every
    // unreached element takes it. The fluxes sum to 3, not to the 4 elements (the flow check
    // stops such a case), so the mean is weighed by their own sum:
    // (0.5 x 280 + 0.5 x 300 + 2 x 300) / 3 = 296.67 K. Without a unit inlet temperature the
    // elements after (1,1) take its 280 K, and so does the mean.
    const Row rows[] = {{300.0, 890.0 / 3.0, "unit inlet temperature given"},
                        {MISSING_VALUE, 280.0, "no unit inlet temperature"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        std::unique_ptr<Core> k = make_core();
        const FaceResult r = distribute(*k, {4, 1, 2, 2, 2, {{12, 0.5}}, {{11, 280.0}}, row.preset});
        EXPECT_EQ(at(k->QAIRDV.GXARI, 2, 2, 1), 1.0);
        EXPECT_NEAR(r.TTARA, row.TTARA, 1e-9);
    }
}

TEST_F(InletDistribution, PositionsAreDealtToTheElementsAcross) {
    // 23 over 5: 4 each and 3 left, to elements 5, 1 and 3.
    const FaceResult r = distribute(c, {23, 1, 2, 1, 5, {{15, 1.0}}, {}});
    const std::vector<int64_t> counts(c.QAIRDV.NTUDSQ.begin(), c.QAIRDV.NTUDSQ.begin() + 5);
    EXPECT_EQ(counts, (std::vector<int64_t>{5, 4, 5, 4, 5}));
    const std::vector<int64_t> expected = {1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5};
    EXPECT_EQ(r.elements, expected);
    EXPECT_EQ(r.sources, expected);

    std::unique_ptr<Core> k = make_core();
    const FaceResult circuits = distribute(*k, {12, 1, 1, 1, 2, {{12, 1.0}}, {}});
    EXPECT_EQ(circuits.JIDAR, 1);
    EXPECT_EQ(circuits.elements, std::vector<int64_t>(12, 0)) << "circuits: the face is uniform for grouping";
    EXPECT_EQ(circuits.sources, std::vector<int64_t>(12, 1));
}

TEST_F(InletDistribution, SetFaultsStopWithTheirMessage) {
    struct Row {
        Face f;
        int64_t message, value;
        const char* why;
    };
    const Row rows[] = {
        {{6, 1, 2, 3, 2, {{14, 1.0}}, {}}, 3012, 2, "across 4 of 2"},
        {{6, 1, 2, 3, 2, {{41, 1.0}}, {}}, 3011, 3, "along 4 of 3"},
        {{6, 1, 2, 3, 2, {{32, 1.0}}, {{10, 300.0}}}, 3012, 2, "a temperature set across 0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        std::unique_ptr<Core> k = make_core();
        const FaceResult r = distribute(*k, row.f);
        EXPECT_EQ(r.IERFTL, 1);
        ASSERT_EQ(k->MESSAGE_STORE.count, 1);
        EXPECT_EQ(k->MESSAGE_STORE.number(1), row.message);
        EXPECT_EQ(k->MESSAGE_TABLES.integer_parameters(message_slot(row.message, 1)), row.value);
        EXPECT_EQ(k->MESSAGE_TABLES.action_words(message_slot(row.message, 3)), 1);
    }
    double grid[DISTRIBUTION_GRID_ELEMENTS] = {};
    const double sets[2 * DISTRIBUTION_SETS] = {};
    EXPECT_EQ(IRTSID(c, ArrayRef<const double>(sets, 1, 144), 0, ArrayRef<double>(grid, 1, 72), 2, 2, 3, 14, 2, 2, 0),
              1);
    EXPECT_EQ(c.MESSAGE_STORE.number(1), 3009);
}

TEST_F(InletDistribution, ZeroFluxStandsForNoFlowAndIsCounted) {
    const FaceResult r = distribute(c, {6, 1, 2, 2, 1, {{11, 0.0}, {21, 1.9999}}, {}});
    EXPECT_EQ(r.IERFTL, 2);
    EXPECT_EQ(at(c.QAIRDV.GXARI, 2, 1, 1), 1.0e-4);
    EXPECT_EQ(at(c.QAIRDV.GXARI, 2, 2, 1), 1.9999);
    EXPECT_EQ(c.OCCURRENCE_COUNTS.count(message_ordinal(3070)), 1);
    EXPECT_EQ(c.MESSAGE_STORE.count, 0);

    std::unique_ptr<Core> k = make_core();
    EXPECT_EQ(distribute(*k, {6, 1, 2, 2, 3, {}, {}}).JIDAR, 2) << "a grid without flux sets is uniform";
}

struct Fans {
    double GFARU = 40.0;
    int64_t NBNBY = 1, NBYUN = 1, NFABY = 1, NTUSP = 8, JIDAR = 1, NBNDI = 1, NBNDJ = 1;
    std::vector<double> flux;  // the grid, along index fastest
};

struct FanResult {
    int64_t IERFTL = -1, NBNDL = -1, NBNDH = -1;
    double GFARB = 0, GFARF = 0;
    std::vector<int64_t> JPDCL;
};

FanResult flows(Core& c, const Fans& f) {
    c.QAIRDV.GXARI.fill(5.0);  // beyond the grid: must never be read
    for (std::size_t k = 0; k < f.flux.size(); ++k) c.QAIRDV.GXARI(k + 1) = f.flux[k];
    c.QGTUBE.JPDCLQ.fill(-1);
    FanResult r;
    r.IERFTL = IRTSCL(c, f.GFARU, c.QAIRDV.GXARI.flat(), f.NBNBY, f.NBNDI, f.NBNDJ, f.NBYUN, f.NFABY, f.NTUSP, r.GFARB,
                      r.GFARF, c.QGTUBE.JPDCLQ.flat(), r.NBNDH, r.NBNDL, f.JIDAR, 2, 2, 14, 0);
    for (int64_t s = 1; s <= f.NTUSP; ++s) r.JPDCL.push_back(c.QGTUBE.JPDCLQ(s));
    return r;
}

TEST_F(InletDistribution, UniformInletFlows) {
    // 120 kg/s over 2 bundles a bay and 3 bays: 20 kg/s a bundle; 2 fans a bay: 20 kg/s a fan.
    const FanResult r = flows(c, {120.0, 2, 3, 2, 8, 2, 1, 1, {}});
    EXPECT_DOUBLE_EQ(r.GFARB, 20.0);
    EXPECT_DOUBLE_EQ(r.GFARF, 20.0);
    EXPECT_EQ(r.JPDCL, (std::vector<int64_t>{0, 0, 0, 1, 0, 0, 0, 0})) << "(8 + 1) div 2 = step 4";
    EXPECT_EQ(r.NBNDL, 1);
    EXPECT_EQ(r.NBNDH, 1);
    EXPECT_EQ(flows(c, {120.0, 2, 3, 0, 5, 2, 1, 1, {}}).GFARF, 0.0) << "no fans";
    EXPECT_EQ(flows(c, {120.0, 2, 3, 0, 5, 2, 1, 1, {}}).JPDCL, (std::vector<int64_t>{0, 0, 1, 0, 0}));
}

TEST_F(InletDistribution, MostLoadedFanAndItsPressureDropSteps) {
    // 40 kg/s, 4 elements along: 10 kg/s each at flux 1. Fan 1 takes along 1-2 (0.9 + 0.9) x 10 =
    // 18, fan 2 along 3-4 (1.1 + 1.1) x 10 = 22. Element centres on 8 steps: (I - 0.5) x 8 / 4,
    // 5 for along 3, 7 for along 4.
    const FanResult r = flows(c, {40.0, 1, 1, 2, 8, 1, 4, 1, {0.9, 0.9, 1.1, 1.1}});
    EXPECT_EQ(r.IERFTL, 0);
    EXPECT_EQ(r.NBNDL, 3);
    EXPECT_EQ(r.NBNDH, 4);
    EXPECT_NEAR(r.GFARB, 40.0, 1e-12);
    EXPECT_NEAR(r.GFARF, 22.0, 1e-12);
    EXPECT_EQ(r.JPDCL, (std::vector<int64_t>{0, 0, 0, 0, 3, 0, 4, 0}));
}

TEST_F(InletDistribution, FlowFaultsStopWithTheirMessage) {
    struct Row {
        Fans f;
        int64_t message;
        const char* why;
    };
    const Row rows[] = {
        {{40.0, 1, 1, 3, 8, 1, 4, 1, {1, 1, 1, 1}}, 3013, "four along, three fans"},
        {{40.0, 1, 1, 1, 8, 1, 2, 1, {1.002, 1.002}}, 3014, "fluxes averaging 1.002"},
        {{40.0, 1, 1, 1, 8, 1, 2, 1, {1.0005, 1.0005}}, 0, "fluxes averaging 1.0005: within 0.1 %"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        std::unique_ptr<Core> k = make_core();
        const FanResult r = flows(*k, row.f);
        EXPECT_EQ(r.IERFTL, row.message == 0 ? 0 : 1);
        EXPECT_EQ(k->MESSAGE_STORE.count, row.message == 0 ? 0 : 1);
        if (row.message != 0) {
            EXPECT_EQ(k->MESSAGE_STORE.number(1), row.message);
        }
    }
    std::unique_ptr<Core> k = make_core();
    flows(*k, rows[0].f);
    EXPECT_EQ(k->MESSAGE_TABLES.integer_parameters(message_slot(3013, 1)), 4);
    EXPECT_EQ(k->MESSAGE_TABLES.integer_parameters(message_slot(3013, 2)), 3);
}

TEST_F(InletDistribution, MendedFanSharesAndStepsStayInsideTheirArrays) {
    // One element along, two across (0.8, 1.2), two fans a bay, two bundles a bay: 20 kg/s a
    // bundle, each fan half of it, and a fan draws from both bundles: 10 x 2 = 20 kg/s.
    const FanResult shared = flows(c, {40.0, 2, 1, 2, 8, 1, 1, 2, {0.8, 1.2}});
    EXPECT_EQ(shared.IERFTL, 0);
    EXPECT_NEAR(shared.GFARB, 20.0, 1e-12);
    EXPECT_NEAR(shared.GFARF, 20.0, 1e-12);
    EXPECT_EQ(shared.NBNDL, 1);
    EXPECT_EQ(shared.NBNDH, 1);

    // Two steps, four along, one fan: centres 0.25, 0.75, 1.25, 1.75 round to 0 (taken as 1),
    // 1, 1 and 2; the later element stays on a shared step.
    std::unique_ptr<Core> k = make_core();
    const FanResult steps = flows(*k, {40.0, 1, 1, 1, 2, 1, 4, 1, {1, 1, 1, 1}});
    EXPECT_EQ(steps.IERFTL, 0);
    EXPECT_EQ(steps.JPDCL, (std::vector<int64_t>{3, 4}));
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
