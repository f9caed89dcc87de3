// The process item check: the x-side inlet pressure from a gauge pressure and the altitude, the
// tube-side pressure drops, which flows and temperatures the calculation needs, the outlet
// temperature limits, the property temperature ranges and points, and the pressure levels with
// the reference pressures the host reads back. The calculation option check's codes are set
// directly, as it would leave them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/exchange/exchange_blocks.h"
#include "core/input/process_checks.h"
#include "core/run/message_blocks.h"
#include "data/message_ranges.h"
#include "exchange_items.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using test::Entry;
using test::Item;

// Stands for "not given": among a row's inputs it keeps the item from being put at all, and among
// the expected results it says the checked value must have stayed missing.
constexpr double M = MISSING_VALUE;

// The items of this check share the leading 3 and the trailing 0, so record and field are enough
// to name one. The expected entries below repeat that pair after the message code.
constexpr Item proc(int64_t record, int64_t field) { return {3, record, field, 0}; }

constexpr Item P_TUBE_IN = proc(204, 3), EST_DROP = proc(204, 4), ALLOWED_DROP = proc(270, 2);
constexpr Item PRESSURE_FORM = proc(280, 5), GAUGE = proc(251, 2), ALTITUDE = proc(251, 6), P_X_IN = proc(245, 3);
constexpr Item DUTY = proc(205, 1), TUBE_FLOW = proc(202, 2), AIR_FLOW = proc(244, 2), FACE_VELOCITY = proc(269, 1);
constexpr Item T_TUBE_IN = proc(204, 1), T_TUBE_OUT = proc(204, 2), T_X_IN = proc(251, 1), T_X_OUT = proc(252, 1);
constexpr Item QUALITY_OUT = proc(202, 4);
constexpr Item TUBE_LEVELS = proc(281, 1), TUBE_POINTS = proc(281, 2), TUBE_T_OPTION = proc(281, 3);
constexpr Item TUBE_T_UPPER = proc(281, 4), TUBE_T_LOWER = proc(281, 5);
// Field j of record 275 is the j-th pressure level a user may give. It may lie beyond the number
// of levels in use, as j = 4 does with two levels.
constexpr Item tube_level(int64_t j) { return proc(275, j); }

// Equal to the digits the hand calculations carry; the marker only equals itself.
bool same(double a, double b) {
    // The marker needs an exact comparison: under the tolerance below, an ordinary number close to
    // it could pass as missing, or a missing result as that number.
    if (a == M || b == M) return a == b;
    // The allowance scales with b, so the expected value must be the second argument. For 101326.2
    // Pa it is about 0.1 Pa; the fixed 1e-9 is what remains when 0 is expected.
    return std::fabs(a - b) <= 1.0e-6 * std::fabs(b) + 1.0e-9;
}

// The value may be the missing marker, which lets a table row carry a fixed set of items and still
// leave some of them out.
struct Given {
    Item item;
    double value;
};

// What the calculation option check settles before this check: a checking run of a liquid
// cooled by dry air unless a case says otherwise.
struct Settled {
    int64_t calc_type = 2;   // 1 design search, 2 checking, 3 simulation, 4 series
    int64_t sim_option = 0;  // 1-9 in a simulation
    int64_t application = 1;  // tube side: 1 liquid, 2 vapour, 3 two-phase
    int64_t xside = 1;        // 1 dry air, 2 humid air, 3 another gas
    int64_t tube_role = 1;    // 1 the tube side gives off heat
};

// Building one of these performs the whole check, so a test only constructs it and then reads the
// results. Each run has its own Core, and nothing carries over from one table row to the next.
struct ProcessRun {
    std::unique_ptr<Core> owner = std::make_unique<Core>();
    // Must stay declared after the owner: members are initialised in declaration order, and this
    // reference is bound by dereferencing that pointer.
    Core& c = *owner;
    CHECK_COUNTERS counters;
    ProcessRun(Settled s, const std::vector<Given>& given) {
        CHECKED_INPUT& k = c.CHECKED_INPUT;
        k.CHK_OPTION_CODES(1) = s.calc_type;
        k.CHK_OPTION_CODES(2) = s.sim_option;
        k.CHK_OPTION_CODES(3) = s.application;
        k.CHK_OPTION_CODES(4) = s.xside;
        k.CHK_STREAM_CODES(5, 1) = s.tube_role;
        // The two streams have opposite roles: a tube-side 1 gives an x-side 2, and a tube-side 2
        // gives an x-side 1.
        k.CHK_STREAM_CODES(5, 2) = 3 - s.tube_role;
        // Items whose value is the marker are skipped, not stored, so the check sees them exactly
        // as if the user had never entered them.
        for (const Given& g : given)
            if (IS_GIVEN(g.value)) test::put_item(c, g.item, g.value);
        // Has to come last, since it works from the option codes and the items put above. Errors
        // and warnings are tallied in the counters that the tests read afterwards.
        CHECK_PROCESS_ITEMS(c, counters);
    }
    const CHECKED_INPUT& k() const { return c.CHECKED_INPUT; }
    // Quantity 1 is pressure and 2 temperature, end 1 is the inlet and 2 the outlet, side 1 is the
    // tube side and 2 the x-side. So ends(1, 2, 1) is the tube-side outlet pressure.
    double ends(int64_t quantity, int64_t end, int64_t side) const { return k().CHK_STREAM_ENDS(quantity, end, side); }
    int64_t status(Item i) const { return test::item_status(c, i); }
    // The check entries on the listed records, in the order made.
    std::vector<Entry> entries_on(std::initializer_list<int64_t> records) const {
        std::vector<Entry> out;
        // Entries form the outer loop so that the result keeps the order of the messages, which
        // the comparisons depend on. A record listed twice would bring its entries in twice.
        for (const Entry& e : test::check_entries(c))
            for (int64_t r : records)
                if (e.record == r) out.push_back(e);
        return out;
    }
    // Message 640 is tallied by occurrence and not as a check entry, so it has to be looked up
    // through its ordinal in the occurrence counts.
    int64_t count_640() const { return c.OCCURRENCE_COUNTS.count(message_ordinal(640)); }
};

// A checking case with every flow and temperature the balance needs, none outside its normal range.
std::vector<Given> balanced() {
    // The air flow is left out on purpose: the tube-side load is fixed by 10 and 350 to 320 K, and
    // with both x-side temperatures known the air flow is optional. Both outlets also lie between
    // the inlets at 300 and 350 K, so a table using this set sees only the entries its own items
    // cause.
    return {{TUBE_FLOW, 10}, {T_TUBE_IN, 350}, {T_TUBE_OUT, 320}, {T_X_IN, 300}, {T_X_OUT, 315}};
}

// The cubic fit of the atmosphere (x-side pressure given by gauge and altitude), worked by hand at the altitudes used.
constexpr double FIT_200_M = 98946.4626296;
// About 2 Pa above the ISO 2533 table value of 89874.6 Pa, or 0.002 %.
constexpr double FIT_1000_M = 89876.5383;
// This altitude is beyond the normal range but still accepted, so the fit's value is used and a
// warning goes with it.
constexpr double FIT_8000_M = 35292.5648;


// Form 1 adds the gauge pressure to the atmosphere at the altitude, and form 2 takes the absolute
// pressure as given. A rejected gauge or altitude falls back to 0 and the inlet is formed from
// that, so a bad entry still leaves a usable pressure.
TEST(ProcessItems, XSideInletPressureFromItsForm) {
    struct Row {
        double form, gauge, altitude, absolute;
        int64_t xside;
        // The last two are the values after checking: the given one if accepted, 0 if defaulted or
        // rejected under form 1, and missing under form 2, which does not use them.
        double inlet, checked_gauge, checked_altitude;
        int64_t acting_form;
        std::vector<Entry> entries;
        const char* why;
    };
    // The vacuum rows show the limit at work. At sea level 101326.2 - 99000 leaves 2326.2 Pa,
    // which is only a warning. At 200 m 98946.5 - 100000 is about -1054 Pa, so the gauge is
    // refused and the inlet is the plain 98946.5 Pa.
    const Row rows[] = {
        {M, M, M, M, 1, 101326.2, 0.0, 0.0, 1, {}, "nothing given: the fit's sea level"},
        {1, M, 1000, M, 1, FIT_1000_M, 0.0, 1000, 1, {}, "1000 m"},
        {1000, 5000, 0, M, 1, 106326.2, 5000, 0.0, 1, {}, "1000 acts as 1; the gauge pressure adds"},
        {2000, M, M, 2.0e5, 1, 2.0e5, M, M, 2, {}, "2000 acts as 2: the absolute pressure"},
        {2, M, M, M, 1, 101326.2, M, M, 2, {}, "air without an absolute pressure: sea level"},
        {2, M, M, M, 3, M, M, M, 2, {{CHECK_REQUIRED_MISSING, 245, 3, 0}}, "another gas needs its pressure"},
        {1, M, 8000, M, 1, FIT_8000_M, 0.0, 8000, 1, {{CHECK_OUTSIDE_NORMAL, 251, 6, 0}}, "above 5 km: a warning"},
        {1, M, 12000, M, 1, 101326.2, 0.0, 0.0, 1, {{CHECK_OUTSIDE_ABSOLUTE, 251, 6, 0}},
         "above the troposphere the fit fails: rejected, sea level stands"},
        {1, -99000, 0, M, 1, 2326.2, -99000, 0.0, 1, {{CHECK_OUTSIDE_NORMAL, 251, 2, 0}},
         "a deep vacuum at sea level still leaves 2326 Pa"},
        {1, -1.0e5, 200, M, 1, FIT_200_M, 0.0, 200, 1,
         {{CHECK_OUTSIDE_NORMAL, 251, 2, 0}, {CHECK_OUTSIDE_ABSOLUTE, 251, 2, 0}},
         "a full vacuum at 200 m would leave less than nothing: rejected, the gauge default stands"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Settled s;
        s.xside = r.xside;
        std::vector<Given> g = balanced();
        // These four go on top of the balanced set, and those holding the marker are dropped when
        // the run is built.
        g.insert(g.end(), {{PRESSURE_FORM, r.form}, {GAUGE, r.gauge}, {ALTITUDE, r.altitude}, {P_X_IN, r.absolute}});
        ProcessRun run(s, g);
        EXPECT_PRED2(same, run.ends(1, 1, 2), r.inlet);
        EXPECT_PRED2(same, run.k().CHK_XSIDE(8), r.checked_gauge);
        EXPECT_PRED2(same, run.k().CHK_LIMITS(6), r.checked_altitude);
        EXPECT_EQ(run.k().CHK_OPTION_CODES(15), r.acting_form);
        // The full list is compared, not just the pressure records, so an unexpected message about
        // a flow or temperature fails the row as well.
        EXPECT_EQ(test::check_entries(run.c), r.entries);
        // The x-side outlet is the inlet less the default allowed drop of 200 Pa.
        EXPECT_PRED2(same, run.ends(1, 2, 2), IS_GIVEN(r.inlet) ? r.inlet - 200.0 : M);
    }
}

// The fallback to 0 applies to the checked value only. The item itself keeps what the user typed
// together with a rejected status, so the two must not be confused when changing the write-back.
TEST(ProcessItems, RejectedVacuumGaugeIsWrittenBackAsRejected) {
    ProcessRun run({}, {{GAUGE, -1.0e5}, {ALTITUDE, 200}});
    EXPECT_EQ(run.status(GAUGE), ITEM_REJECTED);
    EXPECT_EQ(test::item_value(run.c, GAUGE), -1.0e5);  // the host's value stays for it to mend
    // The error's limits say how low the gauge may go at this site.
    const CheckMessageList& l = run.c.CHECK_MESSAGE_LIST;
    // Stops the test before entry 2 is read from a list that lacks it. The count is not fixed at
    // two because this run gives no flows or temperatures, which adds messages of its own.
    ASSERT_GE(l.count, 2);
    EXPECT_EQ(l.code(2), CHECK_OUTSIDE_ABSOLUTE);
    // The lowest gauge is the one that still leaves 100 Pa absolute: 100 - 98946.46 = -98846.46 Pa
    // at 200 m. The limit therefore moves with the altitude.
    EXPECT_NEAR(l.values(2, 2), 100.0 - FIT_200_M, 1e-6);
}

// ISO 2533 standard atmosphere: p = 101325 (1 - 2.25577e-5 h)^5.25588 Pa in the troposphere, and
// its table values at 1 to 5 km. The fit of pressure form 1 is within 0.02 % of it up to 5 km
// (worst 0.016 % near 4 km); a wrong coefficient or sign misses by far more.
TEST(ProcessItems, AtmosphereAgreesWithIso2533) {
    // Holds from sea level through the troposphere. At 1000 m the bracket is 0.9774423, and its
    // power times 101325 gives 89874.6 Pa.
    auto iso = [](double h) { return 101325.0 * std::pow(1.0 - 2.25577e-5 * h, 5.25588); };
    struct Ref {
        double h, table_p;
    };
    for (Ref r : {Ref{0, 101325.0}, Ref{1000, 89874.6}, Ref{2000, 79495.2}, Ref{3000, 70108.5}, Ref{4000, 61640.2},
                  Ref{5000, 54019.9}}) {
        SCOPED_TRACE(r.h);
        EXPECT_NEAR(iso(r.h), r.table_p, 0.1);  // the formula as transcribed reproduces the table
        // With the altitude alone, the form defaults to 1 and the gauge to 0, so the inlet
        // pressure is the atmosphere itself.
        ProcessRun run({}, {{ALTITUDE, r.h}});
        EXPECT_NEAR(run.ends(1, 1, 2) / iso(r.h), 1.0, 2.0e-4);
        // The standalone function and the check must give the same pressure; a coefficient changed
        // in one place only would show here.
        EXPECT_DOUBLE_EQ(atmospheric_pressure(r.h), run.ends(1, 1, 2));
    }
    // At the highest altitude accepted the fit is still well above the least pressure allowed.
    EXPECT_NEAR(atmospheric_pressure(HIGHEST_ALTITUDE) / iso(HIGHEST_ALTITUDE), 0.935, 0.001);
}

// The estimated and the allowed drop default from each other, and the allowed drop is never left
// below the estimate. At 2 MPa the estimate is 0.01 x 3e6 = 30 kPa, the allowed min(200, 25) = 25
// kPa is raised to 30, and the outlet is 1.97 MPa. At 1 MPa the estimate is 20 kPa and the 25 kPa
// stands.
TEST(ProcessItems, TubeSidePressureDrops) {
    struct Row {
        int64_t calc_type, application;
        double p_in, estimated, allowed;
        double checked_estimated, checked_allowed, outlet;
        // Both become 1 when the allowed drop is raised to the estimate in a design search or a
        // series. In the checking runs the raise happens without a message.
        int64_t warnings, count_640;
        const char* why;
    };
    const Row rows[] = {
        {1, 1, 2.0e6, M, M, 30000, 30000, 1.97e6, 1, 1,
         "estimated 0.01 (P + 1e6) below 0.2 P; allowed 25 kPa raised to it; a design is told"},
        {2, 1, 2.0e6, M, M, 30000, 30000, 1.97e6, 0, 0, "a checking run takes the same defaults silently"},
        {4, 1, 2.0e6, M, M, 30000, 30000, 1.97e6, 1, 1, "a series of designs is told too"},
        {2, 1, 1.0e6, M, M, 20000, 25000, 9.8e5, 0, 0, "allowed min(0.1 P, 25 kPa) above the estimate"},
        {2, 1, 1.0e5, M, M, 11000, 11000, 8.9e4, 0, 0, "low pressure: the estimate 0.01 (P + 1e6) is 0.11 P"},
        {1, 1, 2.0e5, 5.0e4, M, 5.0e4, 5.0e4, 1.5e5, 1, 1, "a given estimate raises the allowed drop"},
        {1, 1, 2.0e5, M, 8000, 8000, 8000, 1.92e5, 0, 0, "a given allowed drop is the estimate"},
        {1, 1, M, M, M, 11000, 11000, 8.9e4, 1, 1, "a liquid is at atmospheric pressure by default"},
        {1, 2, M, M, M, M, M, M, 0, 0, "a vapour's pressure is required: no drop can be derived"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Settled s;
        s.calc_type = r.calc_type;
        s.application = r.application;
        std::vector<Given> g = balanced();
        g.insert(g.end(), {{P_TUBE_IN, r.p_in}, {EST_DROP, r.estimated}, {ALLOWED_DROP, r.allowed}});
        ProcessRun run(s, g);
        const std::vector<Entry> none, pressure_missing{{CHECK_REQUIRED_MISSING, 204, 3, 0}};
        // A missing inlet pressure is an error for the vapour only, as a liquid falls back to
        // atmospheric pressure. The raised allowed drop never appears here: it shows in the
        // warning counter and in the count of message 640.
        EXPECT_EQ(test::check_entries(run.c), IS_GIVEN(r.p_in) || r.application == 1 ? none : pressure_missing);
        EXPECT_PRED2(same, run.k().CHK_TUBESIDE(3), r.checked_estimated);
        EXPECT_PRED2(same, run.k().CHK_TUBESIDE(4), r.checked_allowed);
        EXPECT_PRED2(same, run.ends(1, 2, 1), r.outlet);
        EXPECT_EQ(run.counters.warnings, r.warnings);
        EXPECT_EQ(run.count_640(), r.count_640);
    }
}

// An allowed drop above the inlet pressure is rejected; the estimate that defaults from it must
// not turn into an outlet pressure of 0 or less, whose levels would be no numbers at all.
TEST(ProcessItems, DropBeyondTheInletPressureLeavesTheOutletUnknown) {
    ProcessRun run({}, {{P_TUBE_IN, 1.0e6}, {ALLOWED_DROP, 5.0e6}});
    EXPECT_EQ(run.entries_on({270}), (std::vector<Entry>{{CHECK_OUTSIDE_ABSOLUTE, 270, 2, 0}}));
    // The rejected 5 MPa would have given 1 - 5 = -4 MPa. The outlet is left missing instead, so
    // later steps can recognise it as unknown.
    EXPECT_EQ(run.ends(1, 2, 1), M);
    // Two levels are still set up without an outlet pressure, so the property range remains
    // usable. Slots 6 and 7 hold levels 1 and 2.
    EXPECT_EQ(run.k().CHK_STREAM_CODES(1, 1), 2);
    EXPECT_DOUBLE_EQ(run.k().CHK_PROPERTY_RANGES(6, 1), 1.0e6);
    EXPECT_DOUBLE_EQ(run.k().CHK_PROPERTY_RANGES(7, 1), 9.0e5);  // 0.9 of the inlet
}

// An item is optional when the calculation solves for it or when the other given items determine
// it. The heat load links the sides: once one side's load is fixed, a flow or outlet temperature
// on the other can follow from it, provided the rest of that side is known.
TEST(ProcessItems, RequiredOrOptionalByWhatTheCalculationSolvesFor) {
    struct Row {
        int64_t calc_type, sim_option, application;
        std::vector<Given> given;
        // Statuses of the x-side flow, tube-side flow, tube-side inlet, tube-side outlet and x-side
        // outlet temperature: 9 required and missing, 1 optional (default 1), 4 given.
        int64_t air_flow, tube_flow, tube_in, tube_out, x_out;
        // Set to 1 when the given items alone determine that side's heat load, for instance a flow
        // with both temperatures.
        int64_t tube_load_fixed, x_load_fixed;
        const char* why;
    };
    const Given duty{DUTY, 1.0e6}, w_tube{TUBE_FLOW, 10}, w_air{AIR_FLOW, 50}, velocity{FACE_VELOCITY, 3};
    const Given t_in{T_TUBE_IN, 350}, t_out{T_TUBE_OUT, 320}, x_in{T_X_IN, 300}, x_out{T_X_OUT, 315};
    // Zero is a real value here, not a missing one, so the item is put and counts as given.
    const Given liquid_out{QUALITY_OUT, 0.0};
    // Neighbouring rows often differ by one item to show what it decides. With air flow, x-side
    // temperatures and tube inlet given, the tube outlet is required (9); adding the tube-side
    // flow makes it optional (1), because load and flow then fix it.
    const Row rows[] = {
        {2, 0, 1, {}, 9, 9, 9, 9, 9, 0, 0, "checking with nothing given: all required"},
        {3, 6, 1, {}, 1, 9, 9, 9, 1, 0, 0, "simulation for the x-side flow"},
        {3, 4, 1, {}, 1, 9, 9, 1, 1, 0, 0, "simulation for the natural-convection air flow"},
        {3, 3, 1, {}, 9, 9, 1, 9, 1, 0, 0, "simulation for the tube-side inlet temperature"},
        {3, 5, 1, {}, 9, 9, 9, 9, 1, 0, 0, "simulation for the tube-side flow, nothing fixed"},
        {3, 5, 1, {w_air}, 4, 1, 9, 9, 1, 0, 0, "... with the air flow fixed"},
        {3, 1, 1, {}, 9, 9, 9, 1, 1, 0, 0, "standard simulation"},
        {3, 2, 1, {}, 9, 9, 9, 1, 1, 0, 0, "simulation for the tube-side outlet temperature"},
        {4, 0, 1, {}, 1, 9, 9, 9, 1, 0, 0, "series of designs: the air flow and outlet are searched"},
        {2, 0, 1, {duty, x_in, x_out}, 1, 9, 9, 9, 4, 1, 0, "duty and x-side temperatures give the air flow"},
        {2, 0, 1, {w_tube, t_in, t_out, x_in}, 9, 4, 4, 4, 9, 1, 0,
         "tube-side load fixed but one x-side temperature: air flow still required"},
        {2, 0, 1, {w_tube, t_in, t_out, x_in, x_out}, 1, 4, 4, 4, 4, 1, 0, "both x-side temperatures: air flow optional"},
        {2, 0, 1, {w_air, t_in, x_in, x_out}, 4, 9, 4, 9, 4, 0, 1,
         "x-side load fixed: the tube-side outlet still needs the tube-side flow"},
        {2, 0, 1, {w_air, w_tube, t_in, x_in, x_out}, 4, 4, 4, 1, 4, 0, 1, "... which the load then gives"},
        {2, 0, 1, {velocity, x_in, x_out}, 1, 9, 9, 9, 4, 0, 1, "a face velocity fixes the air flow of a given unit"},
        {1, 0, 1, {velocity, x_in, x_out}, 9, 9, 9, 9, 4, 0, 0, "a design does not read it"},
        {2, 0, 3, {w_tube, t_in, liquid_out}, 9, 4, 4, 1, 9, 1, 0, "condensing to a given outlet quality"},
        {2, 0, 1, {w_tube, t_in, liquid_out}, 9, 4, 4, 9, 9, 0, 0, "the outlet quality fixes no load of a liquid"},
        {2, 0, 1, {w_air, x_in, liquid_out}, 4, 9, 9, 9, 1, 0, 0,
         "air flow, x-side inlet and outlet quality: the x-side outlet follows"},
    };
    // The order must match the expected statuses assembled in the loop, since the two arrays are
    // compared by position.
    const Item items[] = {AIR_FLOW, TUBE_FLOW, T_TUBE_IN, T_TUBE_OUT, T_X_OUT};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Settled s;
        s.calc_type = r.calc_type;
        s.sim_option = r.sim_option;
        s.application = r.application;
        // The row's items go in without the balanced set, which would supply the very values whose
        // absence is being tested.
        ProcessRun run(s, r.given);
        const int64_t expected[] = {r.air_flow, r.tube_flow, r.tube_in, r.tube_out, r.x_out};
        for (int64_t n = 0; n < 5; ++n)
            EXPECT_EQ(run.status(items[n]), expected[n]) << items[n].record << "." << items[n].field;
        EXPECT_EQ(run.k().CHK_STREAM_CODES(7, 1), r.tube_load_fixed);
        EXPECT_EQ(run.k().CHK_STREAM_CODES(7, 2), r.x_load_fixed);
    }
}

// A complete case for this simulation: optional must mean more than a milder status, so the run
// has to finish with no errors and no entries although the air flow is absent.
TEST(ProcessItems, SimulationForTheAirFlowNeedsNoAirFlow) {
    Settled s;
    s.calc_type = 3;
    s.sim_option = 6;
    ProcessRun run(s, {{TUBE_FLOW, 10}, {T_TUBE_IN, 350}, {T_TUBE_OUT, 320}, {T_X_IN, 300}});
    EXPECT_EQ(run.status(AIR_FLOW), 1);
    // The status says optional, yet no number is filled in: the flow stays missing because it is
    // the unknown of this simulation.
    EXPECT_EQ(run.k().CHK_XSIDE(1), M);
    EXPECT_EQ(run.counters.errors, 0);
    EXPECT_TRUE(test::check_entries(run.c).empty());
}

// The limits come from the two inlet temperatures and not from the stream roles: the tube side is
// the colder stream here while the settled role still says it gives off heat. With inlets at 300
// and 350 K, 360 and 290 are refused and both bounds are accepted.
TEST(ProcessItems, OutletTemperaturesLieBetweenTheInlets) {
    struct Row {
        double tube_in, x_in, tube_out, x_out;
        std::vector<Entry> entries;
        const char* why;
    };
    const Row rows[] = {
        {300, 350, 360, 320, {{CHECK_OUTSIDE_ABSOLUTE, 204, 2, 0}}, "tube outlet above the hotter inlet"},
        {300, 350, 320, 290, {{CHECK_OUTSIDE_ABSOLUTE, 252, 1, 0}}, "x-side outlet below the colder inlet"},
        {300, 350, 350, 300, {}, "the inlets themselves are allowed"},
        {300, M, 360, M, {{CHECK_REQUIRED_MISSING, 251, 1, 0}, {CHECK_REQUIRED_MISSING, 252, 1, 0}},
         "one inlet only: the wide limits"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        ProcessRun run({}, {{T_TUBE_IN, r.tube_in}, {T_X_IN, r.x_in}, {T_TUBE_OUT, r.tube_out}, {T_X_OUT, r.x_out},
                            {TUBE_FLOW, 10}});
        // Only the temperature records are compared, because the air flow is not given and can
        // raise an entry of its own.
        EXPECT_EQ(run.entries_on({204, 251, 252}), r.entries);
    }
    ProcessRun run({}, {{T_TUBE_IN, 300}, {T_X_IN, 350}, {T_TUBE_OUT, 360}});
    EXPECT_EQ(run.status(T_TUBE_OUT), ITEM_REJECTED);
    // A refused outlet temperature counts as missing from here on; neither the typed 360 nor the
    // nearest limit takes its place.
    EXPECT_EQ(run.ends(2, 2, 1), M);
}

// Missing end temperatures are estimated for the property range only; the checked values stay
// missing. A missing value is about 0 K while the estimates are formed.
TEST(ProcessItems, PropertyTemperatureRanges) {
    struct Row {
        int64_t tube_role;
        double tube_in, tube_out, x_in, x_out;
        double tube_upper, tube_lower, x_upper, x_lower;
        int64_t points;
        const char* why;
    };
    // The points are the tube-side range divided by 5 K and held between 5 and 22. In the third
    // row the x-side outlet is max(323.15, 320) = 323.15 and the tube outlet max(200, 310) = 310,
    // so the range of 400 to 310 K gives 90 / 5 = 18 points.
    const Row rows[] = {
        {1, 320, 300, 290, 310, 320, 300, 310, 290, 5, "all given: 20 K gives 4 points, at least 5"},
        {1, 500, 300, 290, 310, 500, 300, 310, 290, 22, "200 K gives 40 points, at most 22"},
        {1, 400, M, 300, M, 400, 310, 323.15, 300, 18,
         "hot tube side: x-side outlet max(323.15, x in + 20), tube outlet max(in - 200, x in + 10)"},
        {1, M, M, M, M, 473.15, 283.15, 323.15, 273.15, 22, "hot tube side, nothing given"},
        {2, M, M, M, M, 293.15, 273.15, 323.15, 274.15, 5, "hot x-side, nothing given"},
        {2, 300, M, 400, M, 320, 300, 400, 301, 5,
         "hot x-side: without a tube outlet the x-side outlet falls to the tube inlet + 1"},
        {2, 300, 330, 400, M, 330, 300, 400, 323.15, 6, "... with it, to 323.15"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Settled s;
        s.tube_role = r.tube_role;
        ProcessRun run(s, {{T_TUBE_IN, r.tube_in}, {T_TUBE_OUT, r.tube_out}, {T_X_IN, r.x_in}, {T_X_OUT, r.x_out}});
        const CHECKED_INPUT& k = run.k();
        // Slot 4 holds the upper and slot 5 the lower temperature of a side's range; the pressure
        // levels follow from slot 6.
        EXPECT_PRED2(same, k.CHK_PROPERTY_RANGES(4, 1), r.tube_upper);
        EXPECT_PRED2(same, k.CHK_PROPERTY_RANGES(5, 1), r.tube_lower);
        EXPECT_PRED2(same, k.CHK_PROPERTY_RANGES(4, 2), r.x_upper);
        EXPECT_PRED2(same, k.CHK_PROPERTY_RANGES(5, 2), r.x_lower);
        EXPECT_EQ(k.CHK_STREAM_CODES(2, 1), r.points);
        EXPECT_EQ(k.CHK_STREAM_CODES(3, 1), 1);
        // The four stream ends must equal the row's inputs, marker included. An estimate written
        // back here would pass for a temperature the user had given.
        EXPECT_PRED2(same, k.CHK_STREAM_ENDS(2, 1, 1), r.tube_in);
        EXPECT_PRED2(same, k.CHK_STREAM_ENDS(2, 2, 1), r.tube_out);
        EXPECT_PRED2(same, k.CHK_STREAM_ENDS(2, 1, 2), r.x_in);
        EXPECT_PRED2(same, k.CHK_STREAM_ENDS(2, 2, 2), r.x_out);
        // Statuses 2 and 3 mark values filled in by the check, in contrast to the accepted status
        // that given points receive in the next test.
        EXPECT_EQ(run.status(TUBE_T_UPPER), 2);
        EXPECT_EQ(run.status(TUBE_POINTS), 3);
    }
}

TEST(ProcessItems, GivenPropertyRangeAndPointsAndTheOtherTemperatureOption) {
    // These ends alone would give a tube-side range of 320 to 300 K and 5 points, so each block
    // below shows what its extra items change.
    const std::vector<Given> ends{{T_TUBE_IN, 320}, {T_TUBE_OUT, 300}, {T_X_IN, 290}, {T_X_OUT, 310}};
    {
        SCOPED_TRACE("a given range replaces the estimate and sets the points");
        std::vector<Given> g = ends;
        // The wider range drives the points: (450 - 280) / 5 = 34, which the upper bound cuts to
        // 22.
        g.insert(g.end(), {{TUBE_T_UPPER, 450}, {TUBE_T_LOWER, 280}});
        ProcessRun run({}, g);
        EXPECT_DOUBLE_EQ(run.k().CHK_PROPERTY_RANGES(4, 1), 450);
        EXPECT_DOUBLE_EQ(run.k().CHK_PROPERTY_RANGES(5, 1), 280);
        EXPECT_EQ(run.k().CHK_STREAM_CODES(2, 1), 22);  // 34, capped
    }
    {
        SCOPED_TRACE("given points");
        std::vector<Given> g = ends;
        g.push_back({TUBE_POINTS, 10});
        ProcessRun run({}, g);
        EXPECT_EQ(run.k().CHK_STREAM_CODES(2, 1), 10);
        EXPECT_EQ(run.status(TUBE_POINTS), ITEM_ACCEPTED);
    }
    {
        SCOPED_TRACE("option 2: no range, no points checked; the estimate still stands");
        std::vector<Given> g = ends;
        g.insert(g.end(), {{TUBE_T_OPTION, 2}, {TUBE_T_UPPER, 450}});
        ProcessRun run({}, g);
        EXPECT_EQ(run.k().CHK_STREAM_CODES(3, 1), 2);
        // The 450 given for the upper limit is not read under option 2, so the estimate from the
        // stream ends remains. Its status of 0 below shows the item was passed over, not refused.
        EXPECT_DOUBLE_EQ(run.k().CHK_PROPERTY_RANGES(4, 1), 320);
        EXPECT_EQ(run.k().CHK_STREAM_CODES(2, 1), 0);
        EXPECT_EQ(run.status(TUBE_T_UPPER), 0);
        EXPECT_EQ(run.status(TUBE_POINTS), 0);
    }
}

TEST(ProcessItems, TubeSidePressureLevels) {
    struct Row {
        std::vector<Given> given;
        int64_t levels;
        std::vector<double> pressures;  // checked levels 1..J
        // The values the host reads back. They match the checked levels except in the last row,
        // where the unused fourth level returns as given although its checked value is missing.
        double references[5];
        const char* why;
    };
    const double r3 = std::pow(0.5, 1.0 / 3.0);
    const Row rows[] = {
        {{{P_TUBE_IN, 2.0e5}, {EST_DROP, 5.0e4}}, 2, {2.0e5, 1.5e5}, {2.0e5, 1.5e5, M, M, M},
         "ratio 0.75 within one step r = 0.708"},
        {{{P_TUBE_IN, 1.0e6}, {EST_DROP, 5.0e5}}, 4, {1.0e6, 1.0e6 * r3, 1.0e6 * r3 * r3, 5.0e5},
         {1.0e6, 1.0e6 * r3, 1.0e6 * r3 * r3, 5.0e5, M}, "ratio 0.5 below r^2 = 0.548: four levels, equal ratios"},
        {{{P_TUBE_IN, 2.0e6}}, 2, {2.0e6, 1.96e6}, {2.0e6, 1.96e6, M, M, M},
         "defaulted drop 30 kPa: the lower level at 0.98 of the inlet"},
        {{{P_TUBE_IN, 2.0e5}, {EST_DROP, -5.0e4}}, 2, {2.5e5, 2.0e5}, {2.5e5, 2.0e5, M, M, M},
         "a pressure gain: the outlet is the upper level"},
        {{{P_TUBE_IN, 2.0e5}, {EST_DROP, 5.0e4}, {TUBE_LEVELS, 3}}, 3, {2.0e5, 2.0e5 * std::sqrt(0.75), 1.5e5},
         {2.0e5, 2.0e5 * std::sqrt(0.75), 1.5e5, M, M}, "three levels given"},
        {{{P_TUBE_IN, 2.0e5}, {EST_DROP, 5.0e4}, {tube_level(1), 1.2e5}}, 2, {1.2e5, 2.0e5}, {1.2e5, 2.0e5, M, M, M},
         "a low first level leaves the top of the span to the second"},
        {{{P_TUBE_IN, 2.0e5}, {EST_DROP, 5.0e4}, {tube_level(4), 7.0e5}}, 2, {2.0e5, 1.5e5}, {2.0e5, 1.5e5, M, 7.0e5, M},
         "a level beyond the count is handed back as given"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        ProcessRun run({}, r.given);
        const CHECKED_INPUT& k = run.k();
        EXPECT_EQ(k.CHK_STREAM_CODES(1, 1), r.levels);
        // Runs over all five slots and not just the levels in use, so a leftover value beyond the
        // count is caught too.
        for (int64_t j = 1; j <= 5; ++j) {
            const double level = j <= static_cast<int64_t>(r.pressures.size()) ? r.pressures[j - 1] : M;
            EXPECT_PRED2(same, k.CHK_PROPERTY_RANGES(5 + j, 1), level) << "level " << j;
            EXPECT_PRED2(same, run.c.EXCHANGE_BLOCK.EXCH_PRESSURE_LEVELS(j, 1), r.references[j - 1]) << "reference " << j;
        }
        // Only the level records are examined, since these runs give no flows or temperatures and
        // so raise other entries.
        EXPECT_EQ(run.entries_on({275, 281}), std::vector<Entry>{});
        EXPECT_EQ(k.CHK_STREAM_CODES(4, 1), 1);
    }
}

TEST(ProcessItems, XSidePropertySetOnlyForAnotherGas) {
    struct Row {
        int64_t xside;
        std::vector<Given> given;
        int64_t levels;
        double pressures[2];
        const char* why;
    };
    // For the given 300 kPa the outlet would be 299.8 kPa, a ratio of 0.999, so the lower level is
    // set at 0.98 x 300 = 294 kPa. Without a pressure the levels are fixed values, so the property
    // set exists even though the inlet pressure is reported as missing.
    const Row rows[] = {
        {1, {}, 0, {M, M}, "dry air: the x-side has built-in properties"},
        {2, {}, 0, {M, M}, "humid air too"},
        {3, {{PRESSURE_FORM, 2}, {P_X_IN, 3.0e5}}, 2, {3.0e5, 2.94e5}, "another gas: the outlet 200 Pa lower is within 0.98"},
        {3, {{PRESSURE_FORM, 2}}, 2, {5.0e5, 1.0e5}, "another gas without a pressure: 500 and 100 kPa"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        Settled s;
        s.xside = r.xside;
        ProcessRun run(s, r.given);
        const CHECKED_INPUT& k = run.k();
        EXPECT_EQ(k.CHK_STREAM_CODES(1, 2), r.levels);
        // This flag says whether a side needs a property set of its own: 1 for another gas, and 0
        // for dry or humid air, whose level count is 0 as well.
        EXPECT_EQ(k.CHK_STREAM_CODES(4, 2), r.xside == 3 ? 1 : 0);
        // A status of 0 shows the x-side item was never looked at for air, while 3 shows it was
        // checked and defaulted for another gas.
        EXPECT_EQ(run.status(proc(244, 5)), r.xside == 3 ? 3 : 0);
        EXPECT_EQ(run.status(proc(283, 3)), r.xside == 3 ? 3 : 0);
        // Two slots are enough because no row here has more than two levels. The checked and the
        // read-back values must agree, missing ones included.
        for (int64_t j = 1; j <= 2; ++j) {
            EXPECT_PRED2(same, k.CHK_PROPERTY_RANGES(5 + j, 2), r.pressures[j - 1]);
            EXPECT_PRED2(same, run.c.EXCHANGE_BLOCK.EXCH_PRESSURE_LEVELS(j, 2), r.pressures[j - 1]);
        }
        // The tube side always has its set.
        EXPECT_EQ(k.CHK_STREAM_CODES(4, 1), 1);
        // The tube-side counterpart keeps its defaulted status whatever the x-side medium, so
        // skipping the x-side set must not skip this one.
        EXPECT_EQ(run.status(proc(202, 5)), 3);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
