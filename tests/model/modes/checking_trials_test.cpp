// The trials of a design-search rating held for a candidate the search rates again: the same case
// goes straight to its final run and ends exactly as the full calculation does; any word of the
// case that changes gives fresh trials. On the one-row, one-pass cooler of constant coefficients.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>

#include "core/core.h"
#include "core/model/design/design_search_blocks.h"
#include "core/model/modes/calculation_dispatch.h"
#include "core/model/modes/main_calculation.h"
#include "core/model/step/model_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/calculation_control_blocks.h"
#include "core/run/held_value_blocks.h"
#include "core/run/unit_words_blocks.h"
#include "core_test.h"
#include "data/code_words.h"
#include "model/constant_coefficient_cooler.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace model_test;

// What a checking calculation leaves, bit for bit, and the step evaluations it took.
struct Outcome {
    uint64_t HTFACW, inverse, SHTSOU, TTTSOU, PSTSOU, TTAROU;
    int64_t evaluations;
    bool operator==(const Outcome&) const = default;
};

class HeldTrials : public ConstantCoefficientCooler {
protected:
    void SetUp() override {
        set_up_one_row_one_pass();
        set_flows(1.0, 0.5);
        c.QCNTRL.JOPTNQ = MODE_DESIGN_SEARCH;
        c.QCNTRL.IITOLQ = 100;
        // A duty a little above what the unit transfers, so that the halving takes its trials.
        c.QTHEAT.QDTSIQ = 1.02 * c.UTSINL.GFTSIU * CP_T * (T_T_IN - T_X_IN) * 0.5;
        inlet = c.UTSINL;
        outlet = c.UTSOUT;
        x_outlet = c.UAROUT.TTAROU;
        // A rating before, as the search's earlier candidates: it completes the set-up words
        // that every rating writes.
        rate();
        forget();
    }
    // One checking calculation through the dispatcher from the case's own ends, as the search
    // starts each candidate.
    Outcome rate() {
        c.UTSINL = inlet;
        c.UTSOUT = outlet;
        c.UAROUT.TTAROU = x_outlet;
        c.QCNTRL.JCNVGQ = 1;
        const int64_t before = c.STEP_BALANCE_STATE.node_evaluations;
        int64_t IERFTL = 2;
        DISPATCH_CALCULATION_MODE(c, IERFTL);
        EXPECT_EQ(IERFTL, 2);
        return {std::bit_cast<uint64_t>(c.WHUNIT.HTFACW), std::bit_cast<uint64_t>(c.WHUNIT.HTFACW_RECIPROCAL),
                std::bit_cast<uint64_t>(c.UTSOUT.SHTSOU),  std::bit_cast<uint64_t>(c.UTSOUT.TTTSOU),
                std::bit_cast<uint64_t>(c.UTSOUT.PSTSOU),  std::bit_cast<uint64_t>(c.UAROUT.TTAROU),
                c.STEP_BALANCE_STATE.node_evaluations - before};
    }
    void forget() {
        for (HeldCheckingTrials& h : c.DESIGN_SEARCH_MEMORY.held_trials) h.case_words.clear();
    }
    UTSINL inlet{};
    UTSOUT outlet{};
    double x_outlet = 0.0;
};

// Rated again, the case takes one main calculation in place of the halving's dozen and leaves
// every result word as the full calculation leaves it.
TEST_F(HeldTrials, SameCaseRatedAgainSkipsItsTrialsWithTheSameResults) {
    const Outcome full = rate();
    ASSERT_GT(full.evaluations, 0);
    const Outcome again = rate();
    EXPECT_LT(again.evaluations * 4, full.evaluations) << "the trials were made again";
    Outcome expected = full;
    expected.evaluations = again.evaluations;
    EXPECT_EQ(again, expected);
    // Another rating in between does not lose it: two are held.
    c.QTHEAT.QDTSIQ *= 1.01;
    rate();
    c.QTHEAT.QDTSIQ /= 1.01;
    EXPECT_EQ(rate(), expected);
}

// Any word of the case the trials read, changed after a rating, gives fresh trials whose results
// are those of a core that holds nothing; the words a rating writes before it reads them do not
// stand in the way of a held rating.
TEST_F(HeldTrials, ChangedCaseGetsFreshTrials) {
    struct Change {
        const char* word;
        std::function<void(Core&)> apply;
        bool fresh;
    };
    const Change changes[] = {
        {"duty QDTSIQ", [](Core& k) { k.QTHEAT.QDTSIQ *= 1.001; }, true},
        {"tube length ZDTUTQ", [](Core& k) { k.QGTUBE.ZDTUTQ *= 1.001; }, true},
        {"last-row tubes NTUTRQ", [](Core& k) { k.QGBUND.NTUTRQ += 1; }, true},
        {"bundles per bay NBNBYQ", [](Core& k) { k.QGUNIT.NBNBYQ += 1; }, true},
        {"fan diameter DIFAEQ", [](Core& k) { k.QFANHW.DIFAEQ *= 1.001; }, true},
        {"x-side flow GFARUU", [](Core& k) { k.UPUNIT.GFARUU *= 1.001; }, true},
        {"tube-side inlet TTTSIU", [](Core& k) { k.UTSINL.TTTSIU += 0.01; }, true},
        {"x-side inlet TTARIU", [](Core& k) { k.UARINL.TTARIU += 0.01; }, true},
        {"tube-side outlet guess TTTSOU", [](Core& k) { k.UTSOUT.TTTSOU += 0.01; }, true},
        {"x-side fouling layer CNAFMQ", [](Core& k) { k.QXFOUL.CNAFMQ += 0.1; }, true},
        {"tube-side fouling layer CNTFMQ", [](Core& k) { k.QTFOUL.CNTFMQ += 0.1; }, true},
        // A resistance that moves the outlets: a rating held from before it would end on the old ones.
        {"tube-side fouling resistance HRTFIQ", [](Core& k) { k.QTFOUL.HRTFIQ += 5.0e-3; }, true},
        {"damping start IITDMQ", [](Core& k) { k.QCNTRL.IITDMQ += 1; }, true},
        {"x-side humidity GHUMIQ", [](Core& k) { k.QPBUND.GHUMIQ(1) += 0.001; }, true},
        {"x-side distribution GXARDQ", [](Core& k) { k.QAIRDV.GXARDQ(1) *= 1.001; }, true},
        {"largest tube-side velocity VUTDMQ", [](Core& k) { k.QDESGN.VUTDMQ += 0.1; }, true},
        {"characteristic fan DIFACQ", [](Core& k) { k.QFANCH.DIFACQ += 0.01; }, true},
        {"x-side outlet guess TTAROU", [](Core& k) { k.UAROUT.TTAROU += 0.01; }, true},
        {"stream tables written", [](Core& k) { const PropertyTablesWritten w(k.HELD_VALUE_CONTROL); }, true},
        {"estimated tube-side drop", [](Core& k) { k.WPDTSX.TUBE_SIDE_DP_ESTIMATE += 1.0; }, true},
        {"search bay width", [](Core& k) { k.UNIT_RESULT_WORDS.SEARCH_BAY_WIDTH += 0.01; }, true},
        {"fan-curve trial", [](Core& k) { k.CALCULATION_CONTROL_WORDS.FAN_CURVE_TRIAL_FLAG = 1; }, true},
        {"step area ARTUSQ", [](Core& k) { k.QGTUBE.ARTUSQ *= 2.0; }, false},
        {"fan area ratio ACRTPQ", [](Core& k) { k.QFANHW.ACRTPQ *= 2.0; }, false},
        {"unit sums QHUNIT", [](Core& k) { k.QHUNIT.HTTSSQ += 1.0; }, false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.word);
        forget();
        const Outcome first = rate();
        c.UTSINL = inlet, c.UTSOUT = outlet, c.UAROUT.TTAROU = x_outlet;
        change.apply(c);
        inlet = c.UTSINL, outlet = c.UTSOUT, x_outlet = c.UAROUT.TTAROU;
        const Outcome after = rate();
        if (change.fresh) {
            EXPECT_GT(after.evaluations * 4, first.evaluations) << "a held rating was taken for a changed case";
            forget();
            EXPECT_EQ(rate(), after) << "fresh trials, as with nothing held";
        } else {
            EXPECT_LT(after.evaluations * 4, first.evaluations) << "a word the rating rewrites kept it from the held one";
        }
        SetUp();
    }
}

// With the core's held values off, a case rated again makes its trials again, to the same end.
TEST_F(HeldTrials, HeldValuesOffMakeTheTrialsAgain) {
    c.HELD_VALUE_CONTROL.on = false;
    const Outcome full = rate();
    EXPECT_EQ(rate(), full);
}

// Trials that left a message behind are not held: leaving them out would lose it.
TEST_F(HeldTrials, TrialsThatCountedAMessageAreNotHeld) {
    c.QCNTRL.IITMXQ = 3;  // every main calculation ends at the sweep limit, counted as 3503
    const Outcome full = rate();
    ASSERT_GT(counted(3503), 0);
    EXPECT_EQ(rate(), full) << "the trials made again";
}

}  // namespace WYMO_TEST_FILE

}  // namespace wymo
