#pragma once
// Data of the march of the thermal model: the step table of a tube group and the values the step
// routines keep from one call to the next, each twin (forward and backward) its own.
#include <cstdint>

#include "core/base/farray.h"
#include "core/base/held.h"
#include "core/heat_transfer/step_blocks.h"
#include "core/run/capacities.h"
#include "data/code_words.h"

namespace wymo {

// The step table of the representative tube being marched (StepTable, with the step heat
// transfer's blocks, which write into it): column 7 tube-side pressure, 8 x-side element
// pressure drop, 9 step duty (W, tube side to x-side), 11 tube-side temperature at the node.
inline constexpr int64_t STEP_COLUMN_PRESSURE = 7;
inline constexpr int64_t STEP_COLUMN_XSIDE_DROP = 8;
inline constexpr int64_t STEP_COLUMN_DUTY = 9;
inline constexpr int64_t STEP_COLUMN_TUBE_TEMPERATURE = 11;

// The x-side enthalpy (J/kg) of a state, with the status that found it: held only when found, so
// that a refused state raises its message on every call.
struct XsideEnthalpy {
    int64_t status;
    double h;
};
inline bool held_keeps(const XsideEnthalpy& e) { return e.status == IERFTL_DONE; }

// What the step balance of one twin keeps between calls (read by no other routine).
struct StepBalanceWork {
    double h_x1 = 0, h_x2 = 0;          // x-side specific enthalpy before and after the row, J/kg
    double humidity_mean = 0;           // mean x-side humidity ratio of the step, kg/kg
    double TTTS1 = 0, TTTS2 = 0;        // tube-side temperatures at the known and solved end, K
    double U_mean = 0;                  // mean overall coefficient of the step, W/(m2 K)
    double P_mean = 0;                  // mean tube-side pressure, Pa
    double T_x_mean = 0, T_ts_mean = 0; // mean x-side and tube-side temperatures of the step, K
    double Q = 0;                       // step duty, W
    int64_t pass = 0;                   // pass of the mean-temperature estimate, 1 to 3
    // A temperature cross: the bounds of the duty searched and the duty the cross began from, W.
    double lower = 0, upper = 0, previous = 0;
    // The tube-side temperature (K) of the last state worked out, keyed on its pressure (Pa) and
    // enthalpy (J/kg) and the stream tables' version: a step starts where the step before ended,
    // so its entering temperature is usually that step's leaving one.
    Held<double, double, double> tube_temperature{};
    // The last entering x-side enthalpy worked out, keyed on the humidity ratio (kg/kg), pressure
    // (Pa), temperature (K) and phase indicator, and the stream tables' version: the steps of a
    // first row all take the same inlet air. Only a found state is held.
    Held<XsideEnthalpy, double, double, double, int64_t> entering_xside{};
};

// What the step update of one twin keeps between calls (read by no other routine).
struct StepUpdateWork {
    int64_t s = 0;                      // element offset: 0 marching up the nodes, 1 down
    double GHARL1 = 0, GHARL2 = 0;      // x-side humidity ratio before and after the row, kg/kg
    double SHTSL1 = 0, SHTSL2 = 0;      // tube-side enthalpy at the known and far end, J/kg
    double TTAR1 = 0, TTAR2 = 0;        // x-side temperature before and after the row, K
    double PSTSL1 = 0, PSTSL2 = 0;      // tube-side pressure at the known and far end, Pa
    double length = 0;                  // the length over which the pressure changes, m
    int64_t band = 0;                   // x-side drop band of the latest element computed
    double PDAR1 = 0, PDAR2 = 0;        // the steam-coil and the latest row element drop, Pa
    double GHARM = 0, TTARM = 0;        // the mean state given to the row element's drop, kg/kg, K
};

// Capacities of the march's field arrays (elements), whichever level owns them: the tube-side
// node fields (enthalpy, its change, the previous sweep's enthalpy, the element states), the
// x-side element fields (temperature, humidity), the x-side pressure-drop fields (drop and
// velocity per band, group and row) and the x-side pressures above the bundle. The element
// fields hold every case the node fields admit: with at most 200 groups a row, 20 x 200 x 51.
inline constexpr int64_t NODE_FIELD_CAPACITY = 210000;
inline constexpr int64_t ELEMENT_FIELD_CAPACITY = 204000;
inline constexpr int64_t BAND_FIELD_CAPACITY = 161600;
inline constexpr int64_t BAND_PRESSURE_CAPACITY = 2400;

// The lowest (1) and highest (2) temperatures met along the tube, and the sum of the mean metal
// temperatures of its steps.
struct StepRecords {
    FArray<double, 2> TTARWX{};  // outer tube wall (fin root) under the x-side fouling, K
    FArray<double, 2> TTFNFX{};  // fin tip at the x-side fouling surface, K
    FArray<double, 2> TTFNTX{};  // fin-tip metal, K
    FArray<double, 2> TTTSFX{};  // surface wetted by the tube-side stream, K
    FArray<double, 2> TTTSWX{};  // inner tube wall under the tube-side fouling, K
    double TTTUMA = 0.0;         // sum of the steps' mean metal temperatures, K
    // The momentum and gravity parts of the tube change (inlet end less outlet end, Pa), summed
    // over the steps of the march: each step's length times the mean of its two nodes' parts.
    double acceleration_change = 0.0, gravity_change = 0.0;
    // The last node the step loop reached: the tube's far end, or the node at which a design
    // candidate's tube-side pressure ran out and the march left the rest of the tube.
    int64_t last_node = 0;
};

// The local x-side and tube-side state given to the step heat transfer at a node, and what it
// returns there: one set for the node at which a step starts
// (the known node) and one for the node at which it ends (the far node).
struct MarchNode {
    double GHARL = 0;   // in: x-side humidity ratio, kg/kg (0 for dry air)
    double GXARL = 1;   // in: flow factor of the step's x-side element, - (1 uniform)
    double TTARL = 0;   // in: x-side temperature, K
    double SHTSL = 0;   // in: tube-side specific enthalpy, J/kg
    double PSTSL = 0;   // in: tube-side static pressure, Pa
    double ARTUS = 0;   // outside area of the step, m2
    double ZDTUS = 0;   // length of the step, m
    double GFARS = 0;   // x-side mass flow through the step, kg/s
    double GXALS = 0;   // condensate mass flux per bare outside area, kg/(m2 s)
    double HUARB = 0;   // overall coefficient on the bare outside area, W/(m2 K)
    double PGTSA = 0;   // tube-side acceleration pressure gradient, Pa/m
    double PGTSF = 0;   // tube-side friction pressure gradient, Pa/m
    double PGTSG = 0;   // tube-side gravity pressure gradient, Pa/m
    double PGTSL = 0;   // total tube-side pressure gradient, Pa/m
    double SHARD = 0;   // x-side specific enthalpy at the dew point, J/kg (0 unless humid air)
    double SHARL = 0;   // x-side specific enthalpy at TTARL, J/kg
    double SHTSB = 0;   // tube-side bubble-point enthalpy at PSTSL, J/kg (0 unless asked for)
    double SHTSD = 0;   // tube-side dew-point enthalpy at PSTSL, J/kg (0 unless asked for)
    double TTARW = 0;   // outer tube wall (fin root) under the x-side fouling, K
    double TTFNF = 0;   // fin tip at the x-side fouling surface, K
    double TTFNT = 0;   // fin-tip metal, K (273.15 for plain tubes)
    double TTTSF = 0;   // surface wetted by the tube-side stream, K
    double TTTSL = 0;   // tube-side temperature, K
    double TTTSW = 0;   // inner tube wall under the tube-side fouling, K
    double TTTUM = 0;   // mean tube metal, K
    double XGTSL = 0;   // tube-side vapour mass quality, -
    int64_t JQDTS = 0;  // 1 when the tube side is the hot side, else -1
};

// Per-node flags of the step heat transfer: 1 a normal node, 2 the critical heat flux exceeded.
using NodeFlags = FArrayB<int64_t, Dim<0, STEP_TABLE_LAST_ROW>>;

// What the step loop of one twin keeps between calls (read by no other routine): the far-node
// cells, the element's x-side flow and mean condensate flux, and the node counter.
struct StepLoopWork {
    // The far node of the step being made. Its flow factor starts at 0, not a node's 1: the loop
    // sets it before every evaluation, and the state block of the marches then starts as all zero
    // bytes (from zeroed storage, without a clearing pass over its 140 kB).
    MarchNode far{.GXARL = 0.0};
    double GFARSP = 0;          // x-side mass flow through one step of one tube, kg/s
    double GXALSP = 0;          // mean condensate mass flux of the element, kg/(m2 s)
    double ratio = 0;           // the element's x-side mass-flux ratio, - (1 uniform)
    int64_t grid_position = 0;  // position of the element in the x-side grid
    int64_t KTUSP = 0;          // node counter along the tube
};

// What the march of one tube group keeps between calls (each twin its own): the start node, the
// step table and node flags of the representative tube, the temperature records.
struct GroupMarchWork {
    MarchNode start{.GXARL = 0.0};  // the node at which the group's march starts (GXARL set by it)
    StepTable DTWRDT{};   // the step table of the representative tube (columns above)
    NodeFlags JWTUSP{};   // per-node flags, 1 normal, 2 critical heat flux exceeded
    StepRecords records;  // temperature extremes and the sum of the mean metal temperatures
    int64_t dp_point_counter = 0;  // points of the tube-side pressure-change details
};

// The most tube groups one pass may hold in the sweep's list of group pressure changes.
inline constexpr int64_t SWEEP_GROUP_LIST = 6000;

// What a sweep over the passes keeps between calls (each twin its own): where it is, the eleven
// sums of the current pass (the enthalpy, then the inlet drop, tube change, outlet change, the
// three reversible parts, the three loss parts and the gravity part), the header pressure at the
// end where the march of the pass starts, the mixed enthalpy of the last pass finished, the liquid
// still to be shared in a separating header, and the total change of every group of the pass.
struct SweepWork {
    int64_t pass = 0, group = 0, position = 0;  // pass, tube group and its place in the pass
    // Flow-weighted sums over the groups of the pass: the enthalpy, W (J/kg times kg/s), then the
    // ten pressure parts, Pa kg/s; divided by the tube-side flow they are the pass's means.
    FArray<double, 11> sums{};
    double header_pressure = 0;   // Pa
    double mixed_enthalpy = 0;    // J/kg
    double remaining_liquid = 0;  // kg/s
    FArray<double, SWEEP_GROUP_LIST> group_changes{};  // Pa, by position in the pass
    // The steering of the flow redistribution: the sweeps that redistributed since the flows
    // were last set even, and per pass how often the step of its flows was halved (0 the plain
    // rule).
    int64_t redistributing_sweeps = 0;
    FArray<int64_t, MAX_PASSES> flow_halvings{};
    FArray<double, SWEEP_GROUP_LIST> flow_trial{};  // the plain log step of each group, by position
    FArray<double, MAX_PASSES> creep_size{};        // size of a pass's plain step where its window opened
    FArray<int64_t, MAX_PASSES> creep_opened{};     // the sweep its window opened (0 none)
};

// What an iteration keeps between calls (each twin its own): the sweep count, the final-sweep
// word (0 iterating, 1 the final sweep, 2 the loop ends), the counts and errors of the last test,
// the previous sweep's computed end enthalpy and the criteria taken on entry.
struct IterationWork {
    int64_t IIT = 0, JITMX = 0;     // sweep count; final-sweep word
    int64_t NITCN = 0, NITOS = 0;   // converged and oscillating elements of the last test, counts
    double ERTSOV = 0, ERTSMX = 0;  // overall and largest element error of the last test, per cent
    double previous_end = 0;        // the previous sweep's computed end enthalpy, J/kg
    int64_t limit = 0;              // sweep limit (the main iteration limit IITMXQ), count
    double SHRTO = 0, SHRTS = 0;    // overall and element criteria (SHRTOQ, SHRTSQ), per cent
    // The size of the largest element error of the last six tests (per cent, the latest last),
    // the tests in a row that found the sweeps stalled, and 1 once they have: from then on each
    // step is made at its own far state.
    FArray<double, 6> largest_errors{};
    int64_t stalled_tests = 0;
    int64_t settle_far_nodes = 0;
};

// The states of one stream that the final sweep of an iteration reached, gathered node by node
// for the check of the stream's property data against them.
struct ReachedStreamStates {
    int64_t nodes = 0;                    // nodes gathered since the final sweep began
    double coldest = 0.0, hottest = 0.0;  // K, over those nodes
    // The first node whose phase lookups lay beyond the tables' extrapolation limits (1), its
    // temperature and the limit it passed, K.
    int64_t beyond_limit = 0;
    double beyond_temperature = 0.0, limit = 0.0;
};

struct STEP_BALANCE_STATE {
    // The lowest and highest x-side temperature of the initial x-side field (K), set with it.
    double XSIDE_FIELD_MIN_TEMPERATURE = 0.0;
    double XSIDE_FIELD_MAX_TEMPERATURE = 0.0;
    // What the final sweep reached on the tube side and, with another fluid, on the x-side:
    // cleared when the final sweep begins, judged when it ends.
    ReachedStreamStates reached_tube_side;
    ReachedStreamStates reached_x_side;
    StepBalanceWork forward;
    StepBalanceWork backward;
    StepUpdateWork forward_update;
    StepUpdateWork backward_update;
    StepLoopWork forward_loop;
    StepLoopWork backward_loop;
    GroupMarchWork forward_march;
    GroupMarchWork backward_march;
    SweepWork forward_sweep;
    SweepWork backward_sweep;
    IterationWork forward_iteration;
    IterationWork backward_iteration;
    // Work done, counted for the benchmark and read by nothing in the calculation: every
    // evaluation of the step heat transfer and every step balance of the marches.
    int64_t node_evaluations = 0;
    int64_t step_balances = 0;
    // 1 when the forward march of a design-search candidate met a tube-side pressure below 1 Pa
    // and left the tube unmarched: the candidate's tube-side pressure ran out and its results
    // stand for nothing. Set by the march only; the design search clears and reads it.
    int64_t TUBE_PRESSURE_RAN_OUT = 0;
};

// The design march's extra per-node table: 0 tube-side pressure gradient (Pa/m), 1 liquid and
// 2 vapour flow of the tube (kg/s), 3 x-side temperature (C), 4 tube-side enthalpy (J/kg), 5 and
// 6 the bubble and dew temperatures (C) that the design report fills when it prints.
using DesignStepExtras = FArrayB<double, Dim<0, STEP_TABLE_LAST_ROW>, Dim<0, 6>>;
inline constexpr int64_t EXTRA_GRADIENT = 0;
inline constexpr int64_t EXTRA_LIQUID_FLOW = 1;
inline constexpr int64_t EXTRA_VAPOUR_FLOW = 2;
inline constexpr int64_t EXTRA_X_TEMPERATURE = 3;
inline constexpr int64_t EXTRA_ENTHALPY = 4;
inline constexpr int64_t EXTRA_BUBBLE = 5;
inline constexpr int64_t EXTRA_DEW = 6;

// What the design tube-length march keeps from call to call: its two per-node tables (the report
// reads nodes 0 to the last node of the accepted run), the restart counter and the last node.
struct DESIGN_MARCH_STATE {
    StepTable DTWRDT{};                     // the step table of the design march
    DesignStepExtras DESIGN_STEP_EXTRAS{};  // its extra per-node table
    FArray<int64_t, 100> JWTUSP{};          // per-node flags: 1 normal, 2 critical heat flux exceeded
    int64_t restarts = 0;                   // restarts of the march, count
    int64_t k = 0;                          // last node reached
    int64_t flow_trials = 0;  // the x-side flow trials of the last design's x-side search
};

}  // namespace wymo
