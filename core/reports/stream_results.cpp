#include "core/reports/stream_results.h"

#include <algorithm>
#include <cmath>

#include "core/base/filled.h"
#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/state/component_services.h"
#include "core/results/result_blocks.h"

namespace wymo {

namespace {

constexpr int64_t ROW_STREAM_MOLE = 1, ROW_LIQUID_MOLE = 2, ROW_VAPOUR_MOLE = 3, ROW_SECOND_MOLE = 4,
                  ROW_LIQUIDS_MOLE = 5, ROW_STREAM_MASS = 6, ROW_LIQUID_MASS = 7, ROW_VAPOUR_MASS = 8,
                  ROW_SECOND_MASS = 9, ROW_LIQUIDS_MASS = 10;
constexpr int64_t COMPONENT_DATA_CODE = 12;  // the component-data code of each stream
constexpr int64_t VECTOR_MASS = 1, VECTOR_MOL_WEIGHTS = 2, VECTOR_MOLE = 7;
constexpr int64_t SPLIT_MODE = 1, SPLIT_BY_ENTHALPY = 2;

bool present(double share) { return share > PHASE_PRESENT; }

// Mass fractions of one phase from its mole fractions: x_i M_i over the sum, a molecular weight
// below 1 taken as 1.
void phase_mass_fractions(int64_t n, const SlotVector& x, ArrayRef<const double> mol_weights, CompositionRows& rows,
                          int64_t row) {
    FArray<double, COMPOSITION_COMPONENTS> mass{}, mole{};
    int64_t flag = 0;
    NORMALISE_FRACTIONS(2, n, ArrayRef<const double>(&x(1), 1, n), mol_weights, mass.flat(), mole.flat(), flag);
    for (int64_t i = 1; i <= n; ++i) rows(i, row) = mass(i);
}

}  // namespace

void COMPOSITION_ROWS_AT_STATE(StreamStateSplit split, ArrayRef<const double> mass,
                               ArrayRef<const double> mol_weights, ArrayRef<const double> mole, double flow,
                               CompositionRows& fractions, CompositionRows& flows) {
    const int64_t n = std::min<int64_t>(split.components, COMPOSITION_COMPONENTS);
    const double y1 = split.shares(1), y2 = split.shares(2), y3 = split.shares(3);
    const double A = split.second_liquid, x = split.quality;
    const bool second = present(A);
    const double L = 1.0 - x - A;

    fractions(0, ROW_STREAM_MOLE) = 1.0;
    fractions(0, ROW_LIQUID_MOLE) = y1;
    fractions(0, ROW_VAPOUR_MOLE) = y2;
    fractions(0, ROW_STREAM_MASS) = 1.0;
    fractions(0, ROW_LIQUID_MASS) = L;
    fractions(0, ROW_VAPOUR_MASS) = x;
    if (second) {
        fractions(0, ROW_SECOND_MOLE) = y3;
        fractions(0, ROW_LIQUIDS_MOLE) = y1 + y3;
        fractions(0, ROW_SECOND_MASS) = A;
        fractions(0, ROW_LIQUIDS_MASS) = L + A;
    }

    double Mm = y1 * split.mol_weights(1) + y2 * split.mol_weights(2);
    if (second) Mm += y3 * split.mol_weights(3);

    // One component: the whole of each phase that is present.
    if (n == 1) {
        split.x1(1) = present(y1) ? 1.0 : MISSING_VALUE;
        split.y(1) = present(y2) ? 1.0 : MISSING_VALUE;
        split.x2(1) = present(y3) ? 1.0 : MISSING_VALUE;
    }

    for (int64_t i = 1; i <= n; ++i) {
        fractions(i, ROW_STREAM_MOLE) = mole(i);
        fractions(i, ROW_LIQUID_MOLE) = split.x1(i);
        fractions(i, ROW_VAPOUR_MOLE) = split.y(i);
        fractions(i, ROW_STREAM_MASS) = mass(i);
    }
    phase_mass_fractions(n, split.x1, mol_weights, fractions, ROW_LIQUID_MASS);
    phase_mass_fractions(n, split.y, mol_weights, fractions, ROW_VAPOUR_MASS);
    if (second) {
        // Both liquids together, weighted by their mole shares and by their mass shares.
        const double w = y1 / (y1 + y3), v = L / (L + A);
        for (int64_t i = 1; i <= n; ++i) fractions(i, ROW_SECOND_MOLE) = split.x2(i);
        phase_mass_fractions(n, split.x2, mol_weights, fractions, ROW_SECOND_MASS);
        for (int64_t i = 1; i <= n; ++i) {
            fractions(i, ROW_LIQUIDS_MOLE) = w * fractions(i, ROW_LIQUID_MOLE) + (1.0 - w) * fractions(i, ROW_SECOND_MOLE);
            fractions(i, ROW_LIQUIDS_MASS) = v * fractions(i, ROW_LIQUID_MASS) + (1.0 - v) * fractions(i, ROW_SECOND_MASS);
        }
    }

    for (int64_t row = 1; row <= COMPOSITION_ROWS; ++row) {
        const bool second_row =
            row == ROW_SECOND_MOLE || row == ROW_LIQUIDS_MOLE || row == ROW_SECOND_MASS || row == ROW_LIQUIDS_MASS;
        if (second_row && !second) continue;
        // Rows 1-5 in molar flow (the mass flow over the mean molecular weight), 6-10 in kg/s.
        const double F = row <= ROW_LIQUIDS_MOLE ? flow / Mm : flow;
        const double share = fractions(0, row);
        flows(0, row) = F * share;
        for (int64_t i = 1; i <= n; ++i) flows(i, row) = F * share * fractions(i, row);
    }
}

void STREAM_RESULTS(Core& c, int64_t count, ArrayRef<const double> flows, ArrayRef<const double> states) {
    STREAM_COMPOSITION_RESULTS& r = c.STREAM_COMPOSITION_RESULTS;
    count = std::clamp<int64_t>(count, 0, COMPOSITION_STREAMS);
    r.stream_count = count;
    FArray<double, COMPOSITION_STREAMS> codes{};
    int64_t without = 0;
    SUM_FLAGGED_COMPONENT_CURVES(c, COMPONENT_DATA_CODE, count, codes.flat(), without);

    for (int64_t s = 1; s <= count; ++s) {
        const int64_t code = std::llround(codes(s));
        CompositionTable* fraction_tables[2] = {&r.inlet_fractions, &r.outlet_fractions};
        CompositionTable* flow_tables[2] = {&r.inlet_flows, &r.outlet_flows};
        for (int64_t t = 0; t < 2; ++t)
            for (int64_t row = 1; row <= COMPOSITION_ROWS; ++row)
                for (int64_t i = 0; i <= COMPOSITION_COMPONENTS; ++i)
                    (*fraction_tables[t])(i, row, s) = (*flow_tables[t])(i, row, s) = MISSING_VALUE;

        for (int64_t j = 1; j <= 2; ++j) {
            CompositionRows fraction_rows = filled<CompositionRows>(MISSING_VALUE);
            CompositionRows flow_rows = filled<CompositionRows>(MISSING_VALUE);
            LevelState state;
            for (int64_t k = 1; k <= 4; ++k) state(k) = states(STREAM_STATE_WORDS * (s - 1) + 4 * (j - 1) + k);

            StreamStateSplit split;
            int64_t status = 0;
            STREAM_COMPONENT_SPLIT_AT_STATE(c, s, SPLIT_MODE, SPLIT_BY_ENTHALPY, state, split.x1, split.y, split.x2,
                                            split.shares, split.mol_weights, split.second_liquid, split.components,
                                            status);
            split.quality = state(4);
            for (int64_t p = 1; p <= 3; ++p) r.phase_flags(p, s) = present(split.shares(p)) ? 1 : 0;
            r.component_counts(s) = split.components;
            // Without components, or without component data of the usable kind, the stream gives
            // no composition results: its rows keep the marker and the outlet is not evaluated.
            if (split.components <= 0 || code != 1) break;

            const int64_t n = std::min<int64_t>(split.components, COMPOSITION_COMPONENTS);
            FArray<double, COMPOSITION_COMPONENTS> mass{}, mol_weights{}, mole{};
            int64_t mismatch = 0;
            GET_STREAM_COMPONENT_VECTOR(c, s, VECTOR_MASS, n, mass.flat(), mismatch);
            GET_STREAM_COMPONENT_VECTOR(c, s, VECTOR_MOL_WEIGHTS, n, mol_weights.flat(), mismatch);
            GET_STREAM_COMPONENT_VECTOR(c, s, VECTOR_MOLE, n, mole.flat(), mismatch);

            COMPOSITION_ROWS_AT_STATE(split, ArrayRef<const double>(&mass(1), 1, n),
                                      ArrayRef<const double>(&mol_weights(1), 1, n),
                                      ArrayRef<const double>(&mole(1), 1, n), flows(s), fraction_rows, flow_rows);
            CompositionTable& fractions = j == 1 ? r.inlet_fractions : r.outlet_fractions;
            CompositionTable& stream_flows = j == 1 ? r.inlet_flows : r.outlet_flows;
            for (int64_t row = 1; row <= COMPOSITION_ROWS; ++row)
                for (int64_t i = 0; i <= n; ++i) {
                    fractions(i, row, s) = fraction_rows(i, row);
                    stream_flows(i, row, s) = flow_rows(i, row);
                }
        }
    }
}

}  // namespace wymo
