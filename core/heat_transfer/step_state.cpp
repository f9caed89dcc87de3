#include "core/heat_transfer/step_state.h"

#include "core/core.h"
#include "core/heat_transfer/step_blocks.h"
#include "core/heat_transfer/step_trace.h"
#include "core/properties/state/air_water.h"
#include "core/properties/state/stream_record.h"
#include "core/properties/state/stream_state.h"
#include "core/run/blocks_q.h"
#include "core/run/held_value_blocks.h"
#include "core/run/trace_print.h"

namespace wymo {

namespace {

constexpr int64_t PHASE_OPTION_LIQUID = 1;
constexpr int64_t PHASE_OPTION_VAPOUR = 3;
constexpr int64_t HEAT_TO_TUBE_SIDE = 2;

constexpr double FIRST_STEP_HTARB = 500.0;   // W/(m2 K)
constexpr double FIRST_STEP_HTTSB = 1000.0;  // W/(m2 K)

// The tube side's phase request by its phase option.
int64_t tube_side_request(int64_t JPHTS) {
    if (JPHTS == PHASE_OPTION_LIQUID) return REQUEST_LIQUID;
    if (JPHTS == PHASE_OPTION_VAPOUR) return REQUEST_VAPOUR;
    return REQUEST_TWO_PHASE;
}

void fill_x_side_vector(Core& c, double w, double P, double T, StepPropertyVector& prop) {
    double rho_c = 0.0, cp_c = 0.0, mu_c = 0.0, k_c = 0.0;
    HUMID_AIR_PROPERTIES(c, w, P, T, prop(PROP_VAPOUR_DENSITY), rho_c, prop(PROP_VAPOUR_CP), cp_c,
                         prop(PROP_VAPOUR_VISCOSITY), mu_c, prop(PROP_VAPOUR_CONDUCTIVITY), k_c, c.QCNTRL.JPHARQ);
}

// The tube-side vector from the stream property record at the state already in slots 21 to 24;
// after the full record the quality is taken back from it.
void fill_tube_side_vector(Core& c, int64_t stream, int64_t request, StepPropertyVector& prop, double& quality) {
    const int64_t depth = request < REQUEST_TWO_PHASE ? DEPTH_SENSITIVITIES : DEPTH_FULL;
    STREAM_PROPERTY_RECORD(c, stream, RECORD_EQUILIBRIUM, 0, "", depth, prop.flat(),
                           holding(c.HELD_VALUE_CONTROL, c.STEP_DRIVER_STATE.viscosity_logs));
    if (depth == DEPTH_FULL) quality = prop(PROP_QUALITY);
}

void set_state(StepPropertyVector& prop, double P, double T, double h, double x) {
    prop(PROP_PRESSURE) = P;
    prop(PROP_TEMPERATURE) = T;
    prop(PROP_ENTHALPY) = h;
    prop(PROP_QUALITY) = x;
}

}  // namespace

void QTPROP(Core& c, double PSTSL, double SHTSL, double& DTTSS, double& SHTSB, double& SHTSD, double& TTTSB,
            double& TTTSD, double& TTTSL, double& XGTSL, int64_t MONTR, const FArray<int64_t, MONITOR_SWITCHES>& JMNTRQ,
            int64_t JPHTS, int64_t monitor_unit, int64_t IERFTL) {
    constexpr int64_t ON = 1;
    if (MONTR == 1 && JMNTRQ(21) == ON) {
        step_trace_heading(c, monitor_unit, "QTPROP", TRACE_INPUT);
        step_trace_group(c, monitor_unit,
                         {{"PSTSL", PSTSL}, {"SHTSL", SHTSL}, {"JPHTS", JPHTS}, {"MONTR", monitor_unit}});
    }

    double h = SHTSL;
    SHTSB = SHTSD = TTTSB = TTTSD = 0.0;
    STREAM_FLASH_WITH_BOUNDARIES(c, STREAM_TUBE_SIDE, 0, PSTSL, TTTSL, h, XGTSL, DTTSS,
                                 JPHTS == PHASE_RULE_TWO_PHASE, TTTSB, SHTSB, TTTSD, SHTSD);

    if (MONTR == 1 && (JMNTRQ(15) == ON || JMNTRQ(16) == ON || JMNTRQ(18) == ON)) {
        step_trace_heading(c, monitor_unit, "QTPROP", TRACE_MONITOR);
        if (JMNTRQ(15) == ON)
            step_trace_group(c, monitor_unit, {{"DTTSS", DTTSS}, {"SHTSB", SHTSB}, {"SHTSD", SHTSD}, {"SHTSL", SHTSL}});
        if (JMNTRQ(16) == ON)
            step_trace_group(c, monitor_unit, {{"DTTSS", DTTSS}, {"TTTSB", TTTSB}, {"TTTSD", TTTSD}, {"TTTSL", TTTSL}});
        if (JMNTRQ(18) == ON) step_trace_group(c, monitor_unit, {{"XGTSL", XGTSL}});
        step_trace_status(c, monitor_unit, IERFTL);
    }
}

void SET_HOT_COLD_SIDES(Core& /*c*/, const HotColdSidesArgs& a) {
    a.IPHASC = a.IPHASH = REQUEST_TWO_PHASE;
    a.phase_state = REQUEST_TWO_PHASE;
    if (a.XGTSL <= 0.0) a.phase_state = REQUEST_LIQUID;
    if (a.XGTSL >= 1.0) a.phase_state = REQUEST_VAPOUR;

    const bool first_step = a.KTUSP == a.KTUSPI;
    if (first_step) {
        a.HTARB = FIRST_STEP_HTARB;
        a.HTTSB_vapour = a.HTTSB_two_phase = a.HTTSB_liquid = 0.0;
        a.HTTSB = FIRST_STEP_HTTSB;
    }
    a.JQDTS = a.JSTHT == HEAT_TO_TUBE_SIDE ? 1 : -1;

    const int64_t request = tube_side_request(a.JPHTS);
    // Equal temperatures count as tube side hot; a NaN fails the test and makes the x-side hot.
    if (a.TTTSL >= a.TTARL) {
        a.IHOT = SIDE_TUBE;
        a.streams(1) = STREAM_TUBE_SIDE;
        a.streams(2) = STREAM_X_SIDE;
        a.IPHASH = request;
        a.IPHASC = REQUEST_VAPOUR;
        a.PCOLD = a.PSARL, a.PHOT = a.PSTSL;
        a.TCOLD = a.TTARL, a.THOT = a.TTTSL;
        a.GCOLD = a.GHARL, a.GHOT = 1.0;
        a.HHOT = a.SHTSL;
        a.QUALC = 1.0, a.QUALH = a.XGTSL;
    } else {
        a.IHOT = SIDE_X;
        a.streams(1) = STREAM_X_SIDE;
        a.streams(2) = STREAM_TUBE_SIDE;
        a.IPHASC = request;
        a.IPHASH = REQUEST_VAPOUR;
        a.PCOLD = a.PSTSL, a.PHOT = a.PSARL;
        a.TCOLD = a.TTTSL, a.THOT = a.TTARL;
        a.GCOLD = 1.0, a.GHOT = a.GHARL;
        a.HCOLD = a.SHTSL;
        a.QUALC = a.XGTSL, a.QUALH = 1.0;
    }

    if (first_step) {
        if (a.phase_state != REQUEST_TWO_PHASE) a.HTTSI = 0.0;
        if (request == REQUEST_TWO_PHASE && a.HTTSI <= 1e-5 && a.phase_state == REQUEST_TWO_PHASE)
            a.HTTSI = a.HTTSB + FIRST_STEP_HTTSB;
    }
}

void QAPROP(Core& c, double GCOLD, double GHOT, double PCOLD, double PHOT, double HCOLD, double HHOT, double TCOLD,
            double THOT, double& QUALC, double& QUALH, const FArray<int64_t, 2>& streams, StepPropertyVector& PROPC,
            StepPropertyVector& PROPH, int64_t IHOT, int64_t IPHASC, int64_t IPHASH, int64_t MONTR, int64_t& IERFTL) {
    const int64_t unit = c.QDVICE.MONTRQ;
    if (input_trace_on(c, MONTR)) {
        step_trace_heading(c, unit, "QAPROP", TRACE_INPUT);
        step_trace_group(c, unit,
                         {{"GCOLD", GCOLD}, {"GHOT", GHOT}, {"HCOLD", HCOLD}, {"HHOT", HHOT}, {"PCOLD", PCOLD},
                          {"PHOT", PHOT}});
        step_trace_group(c, unit,
                         {{"TCOLD", TCOLD}, {"THOT", THOT}, {"QUALC", QUALC}, {"QUALH", QUALH}, {"IHOT", IHOT},
                          {"IPHASC", IPHASC}, {"IPHASH", IPHASH}});
    }

    const int64_t tube_stream = streams(3 - IHOT);
    PROPC.fill(0.0);
    PROPH.fill(0.0);

    set_state(PROPH, PHOT, THOT, HHOT, QUALH);
    if (IHOT != SIDE_TUBE) {
        fill_x_side_vector(c, GHOT, PHOT, THOT, PROPH);
    } else {
        fill_tube_side_vector(c, tube_stream, IPHASH, PROPH, QUALH);
    }
    set_state(PROPC, PCOLD, TCOLD, HCOLD, QUALC);
    if (IHOT != SIDE_X) {
        fill_x_side_vector(c, GCOLD, PCOLD, TCOLD, PROPC);
    } else {
        fill_tube_side_vector(c, tube_stream, IPHASC, PROPC, QUALC);
    }

    const bool x_side_trace = monitor_switch_on(c, MONTR, 12);
    const bool tube_side_trace = monitor_switch_on(c, MONTR, 18);
    if (x_side_trace || tube_side_trace) {
        // The heading keeps its older spelling: trace files are compared with older runs.
        step_trace_heading(c, unit, "QAPROP", "MONITOR OUPUT");
        step_trace_text(c, unit, IHOT == SIDE_X ? " X-SIDE IS HOT SIDE " : " TUBE-SIDE IS HOT SIDE ");
        auto print = [&](const StepPropertyVector& v, bool hot) {
            step_trace_text(c, unit, hot ? " PROPH(1:30)" : " PROPC(1:30)");
            PRINT_REAL_ARRAY(c, v.flat(), 1, STEP_PROPERTY_SLOTS, STEP_PROPERTY_SLOTS, 1, 1, 1, unit);
        };
        if (x_side_trace) print(IHOT == SIDE_X ? PROPH : PROPC, IHOT == SIDE_X);
        if (tube_side_trace) print(IHOT == SIDE_TUBE ? PROPH : PROPC, IHOT == SIDE_TUBE);
        step_trace_status(c, unit, IERFTL);
    }
}

}  // namespace wymo
