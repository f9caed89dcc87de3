// The unit layout check: a forced-draught rating checked against its hand defaults (generated
// pass layout, pitches, nozzles from the pipe standards), and the cases that turn on the settled
// options: A or V frames, design searches, single passes, natural convection; the nozzle and
// pass-layout faults it guards against.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"
#include "core/input/checked_input.h"
#include "core/input/unit_layout_checks.h"
#include "core/run/message_blocks.h"
#include "core_test.h"
#include "input/exchange_items.h"

namespace wymo {

using namespace test;

namespace WYMO_TEST_FILE {

constexpr double M = MISSING_VALUE;
constexpr double DEG = 3.14159 / 180.0;  // a default angle goes back to the table in radians

// 2.3622 x the 25.4 mm tube: the transverse pitch preset.
constexpr double PT_PRESET = 2.3622 * 0.0254;

// What the option and tube checks leave for an air-cooled unit of one tube type of round,
// G-finned tubes of 25.4 mm, metric standard, forced draught, tube side cooled.
void settle(Core& c, int64_t calc_type, int64_t simulation_option = 1) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    k.CHK_OPTION_CODES(1) = calc_type;
    k.CHK_OPTION_CODES(2) = calc_type == 3 ? simulation_option : 0;
    k.CHK_OPTION_CODES(20) = CALC_TYPE_TO_MODE(calc_type, k.CHK_OPTION_CODES(2));
    k.CHK_STREAM_CODES(5, 1) = 1;
    k.CHK_UNIT_CODES(1) = 1;
    k.CHK_UNIT_CODES(5) = 1;
    k.CHK_UNIT_CODES(6) = 0;
    k.CHK_UNIT_CODES(12) = 2;
    k.CHK_STANDARD_CODES(1) = 1;
    k.CHK_TUBE_CODES(1) = 1;
    k.CHK_TUBE_CODES(2) = 1;
    k.CHK_TUBE_TYPE_CODES(1, 1) = 2;
    k.CHK_TUBE_TYPES(2, 1) = 0.0254;
}

void give_bundle(Core& c, double tubes, double rows, double passes, double bundle_type) {
    give(c, geometry(109, 1), tubes);
    give(c, geometry(105, 2), rows);
    give(c, geometry(105, 1), passes);
    if (bundle_type > 0) give(c, geometry(105, 3), bundle_type);
}

test::Item layout(int64_t field, int64_t entry) { return {EXCH_CODE_PASS_LAYOUT, 108, field, entry}; }

bool recorded(const Core& c, int64_t number) {
    for (int64_t i = 1; i <= c.MESSAGE_STORE.count; ++i)
        if (c.MESSAGE_STORE.number(i) == number) return true;
    return false;
}

// A case of its own: a fresh core settled for the calculation type, with a bundle of 40 tubes
// of 10 m in 4 rows and 2 passes unless the case gives its own.
struct Case {
    std::unique_ptr<Core> owner = std::make_unique<Core>();
    Core& c = *owner;
    CHECK_COUNTERS counters{};
    explicit Case(int64_t calc_type, int64_t simulation_option = 1) {
        settle(c, calc_type, simulation_option);
        give_bundle(c, 40, 4, 2, 0);
        give(c, geometry(109, 3), 10.0);
    }
    void run() { CHECK_UNIT_LAYOUT_ITEMS(c, counters); }
};

class UnitLayoutTest : public CoreTest {
protected:
    CHECK_COUNTERS counters{};

    void run() { CHECK_UNIT_LAYOUT_ITEMS(c, counters); }

    // A second check run on the same exchange values, as the input check starts one.
    void run_again(int64_t calc_type) {
        RESET_CHECKED_INPUT(c);
        c.CHECK_MESSAGE_LIST = CheckMessageList{};
        counters = CHECK_COUNTERS{};
        settle(c, calc_type);
    }
};


// 38 tubes in 4 rows of bundle type 4 (10, 9, 10, 9), 2 passes, a 10 m tube, the inlet nozzle
// given by its size code only; everything else from the defaults.
TEST_F(UnitLayoutTest, ForcedDraughtRatingTakesTheHandDefaults) {
    settle(c, 3);
    give_bundle(c, 38, 4, 2, 4);
    give(c, geometry(109, 3), 10.0);
    give(c, structure(638, 5), 4);
    run();
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    EXPECT_EQ(counters.errors, 0);

    EXPECT_EQ(k.CHK_UNIT_CODES(2), 1);
    EXPECT_EQ(k.CHK_UNIT_CODES(3), 1);
    EXPECT_EQ(item_status(c, geometry(102, 2)), 3);
    EXPECT_EQ(k.CHK_BUNDLE_CODES(4), 4);
    EXPECT_EQ(k.CHK_BUNDLE_CODES(8), 1) << "circuits";
    EXPECT_EQ(k.CHK_UNIT_CODES(9), 1) << "flow orientation";

    // Rows per pass 4 / 2; the most tubes of a row in one pass: nearest of min(38/2/2, 38/4).
    EXPECT_DOUBLE_EQ(k.CHK_BUNDLE(1), 2.0);
    EXPECT_EQ(item_status(c, geometry(106, 1)), 2);
    EXPECT_EQ(k.CHK_BUNDLE_CODES(5), 10);
    EXPECT_EQ(item_status(c, geometry(106, 2)), 3);

    // The generated layout as status-3 defaults, the rest 0; arrangement code 1.
    EXPECT_EQ(k.CHK_BUNDLE_CODES(10), 1);
    EXPECT_EQ(k.CHK_PASS_LAYOUT(1, 1), 2009);
    EXPECT_EQ(k.CHK_PASS_LAYOUT(2, 1), 2);
    EXPECT_EQ(k.CHK_PASS_LAYOUT(1, 2), 4009);
    EXPECT_EQ(k.CHK_PASS_LAYOUT(2, 2), 1);
    EXPECT_DOUBLE_EQ(item_value(c, layout(1, 2)), 4009.0);
    for (int64_t e = 1; e <= 81; ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(item_status(c, layout(1, e)), 3);
        EXPECT_EQ(item_status(c, layout(2, e)), 3);
        if (e > 2) {
            EXPECT_EQ(k.CHK_PASS_LAYOUT(1, e), 0);
        }
    }

    // Transverse pitch 2.3622 x 25.4 mm; no longitudinal pitch, so 30 degrees and
    // PL = 0.5 PT / tan 30 = 0.5 PT sqrt(3), within 2e-8 for the check's 3.1415926.
    EXPECT_NEAR(k.CHK_BUNDLE(4), PT_PRESET, 1e-12);
    EXPECT_DOUBLE_EQ(k.CHK_BUNDLE(5), 30.0);
    EXPECT_NEAR(item_value(c, geometry(109, 5)), 30.0 * DEG, 1e-12);
    EXPECT_NEAR(k.CHK_BUNDLE(6) / (0.5 * PT_PRESET * std::sqrt(3.0)), 1.0, 5e-8);

    EXPECT_DOUBLE_EQ(k.CHK_BUNDLE(7), 0.025) << "tube support width";
    EXPECT_DOUBLE_EQ(k.CHK_HEADERS(4), 0.0) << "x-side flow angle";
    EXPECT_EQ(item_status(c, geometry(103, 2)), 1) << "header depth stays missing";

    // The tube length given, the effective length missing: status 1, no error.
    EXPECT_EQ(item_status(c, geometry(109, 2)), 1);
    EXPECT_EQ(k.CHK_BUNDLE(2), M);
    EXPECT_DOUBLE_EQ(k.CHK_BUNDLE(3), 10.0);

    // Inlet nozzle NPS 1/2: OD 0.840 in, standard wall 0.109 in, ID 0.622 in, all defaults.
    EXPECT_NEAR(k.CHK_NOZZLES(6, 1), 0.840 * 0.0254, 1e-12);
    EXPECT_NEAR(k.CHK_NOZZLES(4, 1), 0.109 * 0.0254, 1e-12);
    EXPECT_NEAR(k.CHK_NOZZLES(2, 1), 0.622 * 0.0254, 1e-12);
    EXPECT_DOUBLE_EQ(k.CHK_NOZZLES(3, 1), 4.0);
    for (const test::Item at : {geometry(124, 5), structure(639, 2), geometry(104, 3)}) EXPECT_EQ(item_status(c, at), 2);
    EXPECT_DOUBLE_EQ(k.CHK_NOZZLES(1, 1), 1.0);
    EXPECT_DOUBLE_EQ(k.CHK_NOZZLES(8, 1), 90.0);
    EXPECT_DOUBLE_EQ(k.CHK_NOZZLES(8, 2), -90.0);
    EXPECT_DOUBLE_EQ(k.CHK_NOZZLES(7, 1), 0.3);
    // The outlet nozzle has no size at all.
    EXPECT_EQ(k.CHK_NOZZLES(6, 2), M);
    EXPECT_EQ(k.CHK_NOZZLES(2, 2), M);
}

TEST(UnitLayout, BundlesPerBayOfAnAOrVFrame) {
    struct Row {
        double bundles;
        int64_t status, entry;
        bool message_607;
        const char* why;
    };
    const Row rows[] = {
        {3, 6, CHECK_NOT_ALLOWED, true, "an odd count: message 607 and the item refused"},
        {1, 6, CHECK_OUTSIDE_ABSOLUTE, false, "below the frame's two halves"},
        {4, 4, 0, false, "an even count"},
        {M, 3, 0, false, "missing: two, one for each half"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Case x(2);
        x.c.CHECKED_INPUT.CHK_UNIT_CODES(6) = 1;
        give(x.c, geometry(102, 2), r.bundles);
        x.run();
        EXPECT_EQ(item_status(x.c, geometry(102, 2)), r.status);
        EXPECT_EQ(entry_code(x.c, geometry(102, 2)), r.entry);
        EXPECT_EQ(recorded(x.c, 607), r.message_607);
        EXPECT_EQ(x.counters.errors > 0, r.status == 6);
        // The frame's flow meets the inclined bundles at 45 degrees.
        EXPECT_DOUBLE_EQ(x.c.CHECKED_INPUT.CHK_HEADERS(4), 45.0);
    }
}

TEST(UnitLayout, OnePassOutsideADesignSearchFlowsCrosswise) {
    Case x(2);
    give(x.c, geometry(105, 1), 1);
    give(x.c, geometry(105, 6), 2);  // an orientation that one pass cannot have
    x.run();
    EXPECT_EQ(x.c.CHECKED_INPUT.CHK_UNIT_CODES(9), 3);
    EXPECT_EQ(item_status(x.c, geometry(105, 6)), 0) << "not checked";
}

TEST(UnitLayout, InLineBundleHasARightAngleAndSquarePitch) {
    Case x(2);
    give(x.c, geometry(105, 3), 1);
    x.run();
    EXPECT_DOUBLE_EQ(x.c.CHECKED_INPUT.CHK_BUNDLE(5), 90.0);
    EXPECT_EQ(item_status(x.c, geometry(109, 5)), 0) << "set, not checked";
    EXPECT_NEAR(x.c.CHECKED_INPUT.CHK_BUNDLE(6), PT_PRESET, 1e-12);
    EXPECT_EQ(item_status(x.c, geometry(109, 6)), 2);
}

// PT 0.06 m, PL 0.052 m: the angle must lie within a degree of atan(0.03/0.052) = 29.98 deg.
TEST(UnitLayout, LayoutAngleFollowsGivenPitches) {
    struct Row {
        double angle_deg;
        int64_t status;
        double checked;
        const char* why;
    };
    const double t = 29.981639880;
    const Row rows[] = {
        {M, 2, t, "missing: the angle of the pitches"},
        {30.5, 4, 30.5, "within a degree"},
        {31.5, 6, t, "beyond a degree: refused, the preset stands"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Case x(2);
        give(x.c, geometry(105, 3), 2);
        give(x.c, geometry(109, 4), 0.06);
        give(x.c, geometry(109, 6), 0.052);
        give(x.c, geometry(109, 5), r.angle_deg);
        x.run();
        EXPECT_EQ(item_status(x.c, geometry(109, 5)), r.status);
        EXPECT_NEAR(x.c.CHECKED_INPUT.CHK_BUNDLE(5), r.checked, 1e-8);
        EXPECT_DOUBLE_EQ(x.c.CHECKED_INPUT.CHK_BUNDLE(6), 0.052);
    }
}

TEST(UnitLayout, DesignSearchChecksNoCountOrLength) {
    Case x(1);
    give(x.c, geometry(107, 1), 2);
    give(x.c, geometry(109, 2), 5.0);
    x.run();
    const CHECKED_INPUT& k = x.c.CHECKED_INPUT;
    for (const test::Item at : {geometry(109, 1), geometry(105, 1), geometry(105, 2), geometry(107, 1), geometry(109, 2),
                            geometry(109, 3), geometry(102, 1), layout(1, 1)})
        EXPECT_EQ(item_status(x.c, at), 0) << at.record << "." << at.field;
    EXPECT_EQ(k.CHK_BUNDLE_CODES(9), 0);
    EXPECT_EQ(k.CHK_BUNDLE_CODES(8), 1);
    EXPECT_DOUBLE_EQ(k.CHK_BUNDLE(2), 0.0) << "effective tube length";
    EXPECT_EQ(k.CHK_UNIT_CODES(3), 1);
    EXPECT_EQ(x.counters.errors, 0);
}

TEST(UnitLayout, NaturalDraughtFlowAngleIsNeverSideways) {
    struct Row {
        double angle_deg;
        int64_t status;
        double checked;
    };
    for (const Row r : {Row{90, 6, 0}, Row{120, 4, 120}, Row{60, 4, 60}, Row{M, 2, 0}}) {
        SCOPED_TRACE(r.angle_deg);
        Case x(3, 4);
        give(x.c, geometry(105, 4), r.angle_deg);
        x.run();
        EXPECT_EQ(item_status(x.c, geometry(105, 4)), r.status);
        EXPECT_DOUBLE_EQ(x.c.CHECKED_INPUT.CHK_HEADERS(4), r.checked);
    }
}

TEST(UnitLayout, NozzleSizes) {
    struct Row {
        double od, id, wall, code;          // given (M: missing)
        double N_od, N_id, N_wall, N_code;  // checked
        int64_t code_status, wall_status;
        const char* why;
    };
    const double in = 0.0254;
    const Row rows[] = {
        {M, M, M, 45, 0.0483, 0.0483 - 2 * 0.281 * in, 0.281 * in, 45, 4, 2,
         "code 45 is metric size 5, DN 40 of 48.3 mm; 1.907 in passes wall step 4"},
        {M, 0.05, M, M, 0.05 + 2 * 0.344 * in, 0.05, 0.344 * in, M, 1, 2,
         "an inside diameter alone: the standard wall from it, the outside diameter from both"},
        {0.0603, 0.0525, M, M, 0.0603, 0.0525, 0.0039, M, 1, 2, "both diameters give the wall"},
        {0.0603, 0.0525, 0.005, M, 0.0603, 0.0525, 0.0039, M, 1, 6,
         "a given wall that disagrees with them is refused"},
        {M, M, 0.003, M, M, M, 0.003, M, 1, 4, "a wall alone sizes no nozzle: both diameters stay missing"},
        {M, M, M, 35, M, M, M, M, 6, 2, "codes 32-40 name no pipe: refused, and the nozzle has no size"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Case x(3);
        give(x.c, geometry(124, 5), r.od);
        give(x.c, geometry(104, 3), r.id);
        give(x.c, structure(639, 2), r.wall);
        give(x.c, structure(638, 5), r.code);
        x.run();
        const CHECKED_INPUT& k = x.c.CHECKED_INPUT;
        EXPECT_NEAR(k.CHK_NOZZLES(6, 1), r.N_od, 1e-12);
        EXPECT_NEAR(k.CHK_NOZZLES(2, 1), r.N_id, 1e-12);
        EXPECT_NEAR(k.CHK_NOZZLES(4, 1), r.N_wall, 1e-12);
        EXPECT_EQ(k.CHK_NOZZLES(3, 1), r.N_code);
        EXPECT_EQ(item_status(x.c, structure(638, 5)), r.code_status);
        EXPECT_EQ(item_status(x.c, structure(639, 2)), r.wall_status);
        if (r.code_status == 6) {
            EXPECT_EQ(entry_code(x.c, structure(638, 5)), CHECK_NOT_ALLOWED);
        }
        if (!IS_GIVEN(r.N_od)) {
            EXPECT_EQ(item_value(x.c, geometry(124, 5)), M) << "no zero diameter written back";
        }
        EXPECT_EQ(x.counters.errors, r.code_status == 6 || r.wall_status == 6 ? 1 : 0);
    }
}

// 41 tubes do not fill 4 rows: the generator finds no layout. With no layout given the bundle
// has none, which the check reports on the first entry, run after run; a given layout stands.
TEST_F(UnitLayoutTest, NoPassLayoutAtAllIsAnError) {
    settle(c, 3);
    give_bundle(c, 41, 4, 2, 1);
    give(c, geometry(109, 3), 10.0);
    for (int run_number = 1; run_number <= 2; ++run_number) {
        SCOPED_TRACE(run_number);
        if (run_number == 2) run_again(3);
        run();
        EXPECT_EQ(counters.errors, 1);
        EXPECT_EQ(item_status(c, layout(1, 1)), 9);
        EXPECT_EQ(entry_code(c, layout(1, 1)), CHECK_REQUIRED_MISSING);
        EXPECT_EQ(item_value(c, layout(1, 1)), M);
        EXPECT_EQ(c.CHECKED_INPUT.CHK_PASS_LAYOUT(1, 1), 0);
    }

    run_again(3);
    give(c, layout(1, 1), 2010);
    give(c, layout(2, 1), 2);
    give(c, layout(1, 2), 4011);
    give(c, layout(2, 2), 1);
    run();
    EXPECT_EQ(counters.errors, 0);
    EXPECT_EQ(c.CHECKED_INPUT.CHK_PASS_LAYOUT(1, 2), 4011);
}

// Passes and rows missing (both errors) leave the preset of the most tubes per row in one pass
// finite: the divisors are taken as at least 1.
TEST(UnitLayout, MaximumTubesPresetWithoutPassesOrRows) {
    Case x(3);
    give(x.c, geometry(105, 1), M);
    give(x.c, geometry(105, 2), M);
    give(x.c, geometry(109, 1), 38);
    x.run();
    EXPECT_EQ(item_status(x.c, geometry(105, 1)), 9);
    EXPECT_EQ(item_status(x.c, geometry(105, 2)), 9);
    EXPECT_EQ(x.c.CHECKED_INPUT.CHK_BUNDLE_CODES(5), 38);
    EXPECT_DOUBLE_EQ(item_value(x.c, geometry(106, 2)), 38.0);
}

TEST(UnitLayout, OwnHeaderMaterialNeedsItsDensity) {
    Case x(3);
    give(x.c, geometry(142, 4), 41);
    x.run();
    EXPECT_EQ(item_status(x.c, geometry(142, 5)), 9);
    EXPECT_EQ(item_status(x.c, structure(643, 2)), 0) << "the bay width only for a bay of several services";
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
