// The calculation option check: calculation type and mode, the side roles, the tube-side
// application from qualities and property data, the equipment and fan configuration, and the fin
// type of each tube type with the bundle's fin type written back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/core.h"
#include "core/input/option_checks.h"
#include "core/input/tube_fin_checks.h"
#include "core/run/message_blocks.h"
#include "exchange_items.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using test::Entry;
using test::Item;

constexpr double M = MISSING_VALUE;

constexpr Item CALC_TYPE{1, 20, 5, 0}, SIM_OPTION{1, 20, 6, 0}, EQUIPMENT{1, 20, 1, 0}, STANDARD{1, 13, 6, 0};
constexpr Item T_TUBE_IN{3, 204, 1, 0}, T_TUBE_OUT{3, 204, 2, 0}, T_AIR_IN{3, 251, 1, 0}, T_AIR_OUT{3, 252, 1, 0};
constexpr Item X_IN{3, 202, 3, 0}, X_OUT{3, 202, 4, 0}, APPLICATION{3, 202, 6, 0}, XSIDE_APPLICATION{3, 250, 1, 0};
constexpr Item FANS{2, 102, 4, 0}, FRAME{2, 102, 5, 0}, SERVICES{4, 643, 1, 0};
constexpr Item TUBE_TYPES{2, 110, 4, 0}, BUNDLE_FIN{2, 111, 1, 0};
constexpr Item fin_of(int64_t t) { return {5, 111, 1, t}; }

// One check run on a fresh core.
struct OptionRun {
    std::unique_ptr<Core> owner = std::make_unique<Core>();
    Core& c = *owner;
    CHECK_COUNTERS counters;
    void put(Item i, double v) {
        if (IS_GIVEN(v)) test::put_item(c, i, v);
    }
    void check() { CHECK_CALC_OPTIONS(c, counters); }
    int64_t warnings_103() const {
        int64_t n = 0;
        for (const Entry& e : test::check_entries(c)) n += e.code == CHECK_SINGLE_PHASE_APPLICATION;
        return n;
    }
};


TEST(CalcOptions, NothingGivenTakesEveryDefault) {
    OptionRun run;
    Core& c = run.c;
    run.check();
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    EXPECT_EQ(k.CHK_OPTION_CODES(1), 1);   // design search
    EXPECT_EQ(k.CHK_OPTION_CODES(2), 0);   // no simulation option outside a simulation
    EXPECT_EQ(k.CHK_OPTION_CODES(20), 12);
    EXPECT_EQ(k.CHK_STREAM_CODES(5, 1), 1);  // the tube side gives off heat
    EXPECT_EQ(k.CHK_STREAM_CODES(5, 2), 2);
    EXPECT_EQ(k.CHK_OPTION_CODES(3), 3);   // two-phase: neither qualities nor property data decide
    EXPECT_EQ(k.CHK_OPTION_CODES(4), 1);
    EXPECT_EQ(k.CHK_UNIT_CODES(1), 1);
    EXPECT_EQ(k.CHK_UNIT_CODES(5), 1);     // forced draught
    EXPECT_EQ(k.CHK_UNIT_CODES(6), 0);
    EXPECT_EQ(k.CHK_UNIT_CODES(12), 2);
    EXPECT_EQ(k.CHK_STANDARD_CODES(1), 1);
    EXPECT_EQ(k.CHK_TUBE_CODES(1), 1);
    EXPECT_EQ(k.CHK_TUBE_TYPE_CODES(1, 1), 2);  // G-finned
    EXPECT_EQ(k.CHK_TUBE_TYPE_CODES(1, 2), 0);
    EXPECT_EQ(k.CHK_TUBE_CODES(3), 2);

    struct Back { Item item; double value; int64_t status; const char* why; };
    const Back backs[] = {
        {CALC_TYPE, 1, 3, "default 3"},
        {SIM_OPTION, M, 0, "not checked outside a simulation"},
        {T_TUBE_IN, M, 0, "silent reads write nothing"},
        {X_OUT, M, 0, "silent reads write nothing"},
        {APPLICATION, 3, 3, "the derived default"},
        {XSIDE_APPLICATION, 1, 3, "default 3"},
        {EQUIPMENT, 1, 3, "default 3"},
        {FANS, 1, 3, "default 3"},
        {FRAME, M, 0, "not checked in a design search"},
        {SERVICES, M, 0, "not checked outside mode 9"},
        {STANDARD, 1, 3, "default 3"},
        {TUBE_TYPES, M, 0, "not checked in a design search"},
        {fin_of(1), 2, 3, "no bundle fin type: no source offset"},
        {BUNDLE_FIN, 2, 102, "tube type 1's fin type, source 0"},
    };
    for (const Back& b : backs) {
        SCOPED_TRACE(b.why);
        EXPECT_EQ(test::item_value(c, b.item), b.value);
        EXPECT_EQ(test::item_status(c, b.item), b.status);
    }
    EXPECT_TRUE(test::check_entries(c).empty());
    EXPECT_EQ(run.counters.errors, 0);
    EXPECT_EQ(run.counters.warnings, 0);
}

TEST(CalcOptions, ModeFromCalculationTypeAndSimulationOption) {
    struct Row {
        double type, option;
        int64_t checked_type, checked_option, mode;
        std::vector<Entry> entries;
        const char* why;
    };
    const Row rows[] = {
        {2, 5, 2, 0, 8, {}, "checking; the option is not read"},
        {3, M, 3, 1, 9, {}, "simulation, option defaults to 1: standard simulation"},
        {3, 1, 3, 1, 9, {}, "option 1: standard simulation"},
        {3, 5, 3, 5, 3, {}, "option 5: mode option - 2"},
        {3, 2, 3, 2, 0, {}, "option 2: the lowest solving mode"},
        {3, 9, 3, 9, 7, {}, "option 9: the highest solving mode"},
        {4, M, 4, 0, 13, {}, "series of design searches"},
        {3, 10, 3, 1, 9, {{CHECK_NOT_ALLOWED, 20, 6, 0}}, "option beyond 9 rejected, default kept"},
        {5, M, 1, 0, 12, {{CHECK_NOT_ALLOWED, 20, 5, 0}}, "type 5 rejected, default kept"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        OptionRun run;
        Core& c = run.c;
        run.put(CALC_TYPE, r.type);
        run.put(SIM_OPTION, r.option);
        run.check();
        EXPECT_EQ(c.CHECKED_INPUT.CHK_OPTION_CODES(1), r.checked_type);
        EXPECT_EQ(c.CHECKED_INPUT.CHK_OPTION_CODES(2), r.checked_option);
        EXPECT_EQ(c.CHECKED_INPUT.CHK_OPTION_CODES(20), r.mode);
        EXPECT_EQ(test::check_entries(c), r.entries);
    }
}

// The tube side takes up heat (role 2) when any test with both values given holds.
TEST(CalcOptions, TubeSideRoleFromEndValues) {
    struct Row {
        double t_in, t_out, air_in, air_out, x_in, x_out;
        int64_t role;
        const char* why;
    };
    const Row rows[] = {
        {M, M, M, M, M, M, 1, "nothing given: the tube side is hot"},
        {350, 400, 300, M, M, M, 2, "the tube side warms though the air enters colder (third test)"},
        {400, 350, 300, 340, M, M, 1, "a cooler: no test holds"},
        {M, M, 300, 320, M, M, 1, "air warmed"},
        {M, M, 320, 300, M, M, 2, "air cooled"},
        {300, M, 320, M, M, M, 2, "air enters hotter than the tube side"},
        {M, M, M, M, 0.0, 0.5, 2, "the tube side boils"},
        {M, M, M, M, 0.5, M, 1, "one quality decides nothing"},
        {-5, 400, 300, M, M, M, 1, "an inlet below 0 K is not read"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        OptionRun run;
        Core& c = run.c;
        run.put(T_TUBE_IN, r.t_in);
        run.put(T_TUBE_OUT, r.t_out);
        run.put(T_AIR_IN, r.air_in);
        run.put(T_AIR_OUT, r.air_out);
        run.put(X_IN, r.x_in);
        run.put(X_OUT, r.x_out);
        run.check();
        EXPECT_EQ(c.CHECKED_INPUT.CHK_STREAM_CODES(5, 1), r.role);
        EXPECT_EQ(c.CHECKED_INPUT.CHK_STREAM_CODES(5, 2), 3 - r.role);
        EXPECT_EQ(run.counters.errors, 0);  // the silent reads count nothing
        EXPECT_EQ(run.counters.warnings, 0);
    }
}

TEST(CalcOptions, TubeSideApplication) {
    enum Data { NONE, LIQUID, VAPOUR, SECOND, LIQUID_VAPOUR };
    struct Row {
        double x_in, x_out;
        bool tube_hot;
        Data data;
        double given;
        int64_t item_value, item_status;  // 202.6 written back
        int64_t stored;                   // CHK_OPTION_CODES(3)
        int64_t warnings;
        const char* why;
    };
    const Row rows[] = {
        {M, 1.0, true, NONE, M, 2, 3, 2, 1, "a vapour cooled: outlet all vapour, tube side hot"},
        {M, 1.0, false, NONE, M, 3, 3, 3, 0, "outlet all vapour of a boiling side"},
        {M, 0.0, false, NONE, M, 1, 3, 1, 1, "a liquid warmed"},
        {1.0, M, false, NONE, M, 2, 3, 2, 1, "a vapour warmed"},
        {0.0, M, true, NONE, M, 1, 3, 1, 1, "a liquid cooled"},
        {1.0, 1.0, true, NONE, M, 2, 3, 2, 1, "both all vapour"},
        {0.0, 0.0, true, NONE, M, 1, 3, 1, 1, "both all liquid"},
        {1.0, 0.0, true, NONE, M, 3, 3, 3, 0, "a condenser"},
        {M, M, true, LIQUID, M, 1, 3, 1, 1, "liquid data only"},
        {M, M, true, VAPOUR, M, 2, 3, 2, 1, "vapour data only"},
        {M, M, true, SECOND, M, 1, 3, 1, 1, "second-liquid data count as liquid"},
        {1.0, 1.0, true, LIQUID_VAPOUR, M, 3, 3, 3, 0, "data of both phases outweigh the qualities"},
        {M, M, true, VAPOUR, 1, 1, 4, 2, 1, "the host's 1 is warned about and overruled by vapour data"},
        {M, M, true, LIQUID, 3, 3, 4, 1, 0, "liquid data overrule a given two-phase, without warning"},
        {M, M, true, NONE, 2, 2, 4, 2, 1, "a given single phase is warned about"},
        {M, M, true, NONE, 0, 3, 3, 3, 0, "0 counts as not given"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        OptionRun run;
        Core& c = run.c;
        run.put(X_IN, r.x_in);
        run.put(X_OUT, r.x_out);
        run.put(T_TUBE_IN, r.tube_hot ? 400 : 300);  // with the air at 350 K
        run.put(T_AIR_IN, 350);
        run.put(APPLICATION, r.given);
        if (r.data == LIQUID || r.data == LIQUID_VAPOUR) test::give_liquid_density(c);
        if (r.data == VAPOUR || r.data == LIQUID_VAPOUR) test::give_vapour_density(c);
        if (r.data == SECOND) test::give_second_liquid_density(c);
        run.check();
        EXPECT_EQ(test::item_value(c, APPLICATION), r.item_value);
        EXPECT_EQ(test::item_status(c, APPLICATION), r.item_status);
        EXPECT_EQ(c.CHECKED_INPUT.CHK_OPTION_CODES(3), r.stored);
        EXPECT_EQ(run.warnings_103(), r.warnings);
        EXPECT_EQ(run.counters.warnings, r.warnings);
        EXPECT_EQ(c.CHECK_MESSAGE_LIST.warnings, r.warnings);
    }
}

TEST(CalcOptions, EquipmentAndFanConfiguration) {
    struct Row {
        double type, option, equipment, fans, frame, services;
        int64_t checked_fans, checked_frame, checked_services;
        int64_t fans_status, frame_status, services_status;
        std::vector<Entry> entries;
        const char* why;
    };
    const Row rows[] = {
        {1, M, M, 3, M, M, 1, 0, 2, 6, 0, 0, {{CHECK_NOT_ALLOWED, 102, 4, 0}}, "a design search cannot do without fans"},
        {4, M, M, 3, M, M, 1, 0, 2, 6, 0, 0, {{CHECK_NOT_ALLOWED, 102, 4, 0}}, "nor can a series of them"},
        {2, M, M, 3, 1, M, 3, 1, 2, 4, 4, 0, {}, "a checking run may have no fans"},
        {1, M, M, 2, 1, M, 2, 0, 2, 4, 0, 0, {}, "the frame type is not read in a design search"},
        {3, 1, M, M, 2, 1, 1, 0, 1, 3, 6, 4, {{CHECK_NOT_ALLOWED, 102, 5, 0}}, "frame 2 rejected; mode 9 reads 643.1"},
        {3, 4, M, M, M, 1, 1, 0, 2, 3, 3, 0, {}, "mode 2 does not read 643.1"},
        {2, M, 2, 1, 1, 1, 3, 0, 2, 0, 0, 0, {}, "other equipment: no fans, nothing read"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        OptionRun run;
        Core& c = run.c;
        run.put(CALC_TYPE, r.type);
        run.put(SIM_OPTION, r.option);
        run.put(EQUIPMENT, r.equipment);
        run.put(FANS, r.fans);
        run.put(FRAME, r.frame);
        run.put(SERVICES, r.services);
        run.check();
        EXPECT_EQ(c.CHECKED_INPUT.CHK_UNIT_CODES(5), r.checked_fans);
        EXPECT_EQ(c.CHECKED_INPUT.CHK_UNIT_CODES(6), r.checked_frame);
        EXPECT_EQ(c.CHECKED_INPUT.CHK_UNIT_CODES(12), r.checked_services);
        EXPECT_EQ(test::item_status(c, FANS), r.fans_status);
        EXPECT_EQ(test::item_status(c, FRAME), r.frame_status);
        EXPECT_EQ(test::item_status(c, SERVICES), r.services_status);
        EXPECT_EQ(test::check_entries(c), r.entries);
        EXPECT_EQ(run.counters.errors, static_cast<int64_t>(r.entries.size()));
    }
}

TEST(CalcOptions, FinTypeOfEachTubeType) {
    struct Row {
        double type, tube_types, bundle_fin, fin1, fin2, fin3;
        int64_t checked[4];
        int64_t status[3];  // of the tube types' 111.1
        int64_t bundle_out, bundle_status;
        std::vector<Entry> entries;
        const char* why;
    };
    const Row rows[] = {
        {2, 3, 9, M, M, 12, {9, 9, 12, 0}, {3, 3, 4}, 9, 4, {},
         "the bundle's fin type goes to tube type 1, shown without a source, then on to tube type 2"},
        {2, 2, 9, 5, M, M, {5, 5, 0, 0}, {4, 3, 0}, 9, 0, {{CHECK_TUBE_VALUE_GIVEN_TWICE, 111, 1, 1}},
         "two fin types in the bundle's and tube type 1's items: refused naming both, neither written over"},
        {2, 2, 9, 9, M, M, {9, 9, 0, 0}, {4, 3, 0}, 9, 4, {}, "one fin type in both items"},
        {2, 2, 20, M, M, M, {2, 2, 0, 0}, {3, 3, 0}, 20, 6, {{CHECK_NOT_ALLOWED, 111, 1, 0}},
         "a bundle fin type beyond 15 is refused, not passed over"},
        {1, 3, M, 10, 11, M, {10, 0, 0, 0}, {4, 0, 0}, 10, 102, {}, "a design search has one tube type"},
        {2, 2, 0, 5, M, M, {5, 5, 0, 0}, {4, 3, 0}, 5, 102, {},
         "a bundle fin type of 0 is none, as the item check takes it: tube type 1's own is no second value"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        OptionRun run;
        Core& c = run.c;
        run.put(CALC_TYPE, r.type);
        run.put(TUBE_TYPES, r.tube_types);
        run.put(BUNDLE_FIN, r.bundle_fin);
        run.put(fin_of(1), r.fin1);
        run.put(fin_of(2), r.fin2);
        run.put(fin_of(3), r.fin3);
        run.check();
        for (int64_t t = 1; t <= 4; ++t) EXPECT_EQ(c.CHECKED_INPUT.CHK_TUBE_TYPE_CODES(1, t), r.checked[t - 1]) << t;
        for (int64_t t = 1; t <= 3; ++t) EXPECT_EQ(test::item_status(c, fin_of(t)), r.status[t - 1]) << t;
        EXPECT_EQ(c.CHECKED_INPUT.CHK_TUBE_CODES(3), r.checked[0]);
        EXPECT_EQ(test::item_value(c, BUNDLE_FIN), r.bundle_out);
        EXPECT_EQ(test::item_status(c, BUNDLE_FIN), r.bundle_status);
        EXPECT_EQ(test::check_entries(c), r.entries);
        EXPECT_EQ(run.counters.errors, static_cast<int64_t>(r.entries.size()));
        // A fin type refused names the fin types allowed (1 to 15), not the one tube type 1 took.
        const CheckMessageList& list = c.CHECK_MESSAGE_LIST;
        for (int64_t n = 1; n <= list.count; ++n)
            if (list.code(n) == CHECK_NOT_ALLOWED) {
                EXPECT_EQ(list.values(2, n), 1.0);
                EXPECT_EQ(list.values(3, n), 15.0);
            }
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
