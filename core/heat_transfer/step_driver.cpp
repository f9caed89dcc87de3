#include "core/heat_transfer/step_driver.h"

#include <cmath>

#include "core/core.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/heat_transfer/held_powers.h"
#include "core/heat_transfer/step_blocks.h"
#include "core/heat_transfer/step_film_driver.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/heat_transfer/step_state.h"
#include "core/heat_transfer/step_trace.h"
#include "core/heat_transfer/wet_coil.h"
#include "core/properties/state/xside_state.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/held_value_blocks.h"
#include "core/run/messages.h"
#include "core/run/trace_print.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr int64_t XSIDE_DRY_AIR = 1;
constexpr int64_t XSIDE_HUMID_AIR = 2;
constexpr int64_t TEMPERATURE_GIVEN = 1;
constexpr int64_t DEW_POINT = 5;
constexpr int64_t TRIAL_CALCULATION = 2;
constexpr int64_t FULL_STEP = 1;
constexpr int64_t FINAL_PASS = 1;
constexpr double SMALL = 1.0e-5;

// The step-table entry (s, column) of the march's table.
double& entry(StepTable& table, int64_t s, int64_t column) { return table(s, column); }

// The step's inputs, when the input trace is on.
void trace_step_input(Core& c, const StepHeatTransferArgs& a, int64_t unit) {
    if (!input_trace_on(c, a.JITMX)) return;
    step_trace_heading(c, unit, "QACALC", TRACE_INPUT);
    step_trace_group(c, unit,
                     {{"GFTSR", a.GFTSR}, {"GHARL", a.GHARL}, {"GXARL", a.GXARL}, {"PSARL", a.PSARL},
                      {"PSTSL", a.PSTSL}, {"SHTSL", a.SHTSL}, {"TTARL", a.TTARL}});
    step_trace_group(c, unit,
                     {{"JCNVG", a.JCNVG}, {"JDTSW", a.JDTSW}, {"JITMX", a.JITMX}, {"KTSPS", a.KTSPS},
                      {"KTUDS", a.KTUDS}, {"KTUGM", a.KTUGM}});
    step_trace_group(c, unit,
                     {{"KTUGT", a.KTUGT}, {"KTURW", a.KTURW}, {"KTUSP", a.KTUSP}, {"KTUSPI", a.KTUSPI},
                      {"KTUSPO", a.KTUSPO}});
}

// The wet surface of humid air with flow on both sides: the coefficients and the condensate of
// the step, with the x-side coefficient split off the overall one.
void wet_surface(Core& c, const StepHeatTransferArgs& a, double TTARL, int64_t& IERFTL) {
    STEP_DRIVER_STATE& w = c.STEP_DRIVER_STATE;
    const int64_t t = w.tube_type;
    const QGTUBE& q = c.QGTUBE;
    const STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    const double others = 1.0 / (1.0 / a.HUARB - 1.0 / w.HTARB);
    QXDHUM(c,
           {.A = ACBNSG(g), .ARRTFB = q.ARRTBQ(t), .ARTUS = a.ARTUS, .ARFN1 = ARFING(g), .AROV1 = w.AROV1,
            .CNFNM = q.CNEXMQ(t + 1), .DIFNT = DIFNTG(g), .DITUE = DITUEG(g), .ZDFNT = ZDFNTG(g), .GXARS = w.GXARS,
            .HTTSB = others, .F5 = c.STEP_COEFF_OVERRIDES.row_2(OVERRIDE_X_VAPOUR),
            .H2 = c.STEP_COEFF_OVERRIDES.row_1(OVERRIDE_X_VAPOUR), .PSARL = a.PSARL, .YDTUP = YDTUPG(g),
            .TTTSL = a.TTTSL, .ZDTUS = a.ZDTUS, .NTURM = c.QGBUND.NTURMQ, .NTURW = c.QGBUND.NTURWQ,
            .GHARL = a.GHARL, .TTARL = TTARL, .GXALL = a.GXALL, .HTARBV = w.HTARB, .HTALB = w.HTALB,
            .HTAGB = w.HTAGB, .HTARU = w.HTARU, .HUARB = a.HUARB, .QFARLT = w.QFARLT, .QFARSN = w.QFARSN,
            .TTAL = w.TTAL, .TTARD = w.TTARD, .user_kind = c.QPBUND.JHIXSQ(t), .JITMX = a.JITMX,
            .JSWXSQ = c.QCNTRL.JSWXSQ, .JTPFN = q.JTPFNQ(t), .ILAYT = JLYTUG(g), .KTURW = a.KTURW,
            .surface_effectiveness = c.QPBUND.JHIXSQ(t) == 0 ? &w.ESARS(t) : nullptr},
           IERFTL);
}

// The first step of a march along the tube: its values also at the tube end where the march
// starts.
void write_tube_end_entries(const Core& c, const StepHeatTransferArgs& a) {
    const STEP_DRIVER_STATE& w = c.STEP_DRIVER_STATE;
    const bool odd = a.KTSPS % 2 == 1;
    // The marches of mode 1 start from the other tube end.
    const bool mode_1 = c.QCNTRL.JOPTNQ == MODE_TUBE_INLET_TEMPERATURE;
    const int64_t s = (odd && !mode_1) || (!odd && mode_1) ? 0 : a.KTUSP + 1;
    if (s > STEP_TABLE_LAST_ROW) return;
    entry(a.STEP_TABLE, s, STEP_COLUMN_R_TUBE_FOULING) = w.R_tube_fouling;
    entry(a.STEP_TABLE, s, STEP_COLUMN_HTTSB) = w.HTTSB;
    entry(a.STEP_TABLE, s, STEP_COLUMN_PSTSL) = a.PSTSL;
    entry(a.STEP_TABLE, s, STEP_COLUMN_TTTSW) = a.TTTSW;
    entry(a.STEP_TABLE, s, STEP_COLUMN_TTTSL) = a.TTTSL;
    entry(a.STEP_TABLE, s, STEP_COLUMN_XGTSL) = a.XGTSL;
}

// The fin-tip temperatures: a plain tube's stand-in, else the fin's own, carried to the fouling
// surface by the fouling's temperature drop.
void fin_temperatures(Core& c, const StepHeatTransferArgs& a, int64_t unit, double TTARL, int64_t& IERFTL) {
    const STEP_DRIVER_STATE& w = c.STEP_DRIVER_STATE;
    const int64_t t = w.tube_type;
    const QGTUBE& q = c.QGTUBE;
    if (q.JTPFNQ(t) == FIN_TYPE_PLAIN) {
        a.TTFNT = PLAIN_TUBE_FIN_TIP;
        a.TTFNF = w.T_surface_x;
        return;
    }
    QTEMPF(c,
           {.ACFNS = q.ACFNSQ(t), .CNFNM = q.CNEXMQ(t + 1), .DDFNP = q.DDFNPQ(t), .DDFNR = q.DDFNRQ(t),
            .DIFNR = q.DIFNRQ(t), .DIFNT = q.DIFNTQ(t), .DMFND = q.DMFNDQ(t), .DMTUE = q.DMTUEQ(t),
            .DNFND = q.DNFNDQ(t), .DNTUE = q.DNTUEQ(t), .HTARM = w.HTARM, .RDFNH = q.RDFNHQ(t), .TTARL = TTARL,
            .TTARW = a.TTARW, .XDTUP = q.XDTUPQ, .YDTUP = q.YDTUPQ, .ZDFNT = q.ZDFNTQ(t), .TTFNT = a.TTFNT,
            .JITMX = a.JITMX, .JSHTU = q.JSHTUQ, .JTPFN = q.JTPFNQ(t), .MONTR = unit},
           IERFTL);
    a.TTFNF = a.TTFNT + (w.T_surface_x - a.TTARW);
}

// The x-side dew point of the step's entries. Humid air brings its own from the wet surface and
// dry air has none; another fluid's is found at the step's pressure and checked against the wall
// and the bulk. A dew point that cannot be found leaves 0 and is no error.
void write_x_dew_point(Core& c, const StepHeatTransferArgs& a, int64_t x_kind, double TTARL, int64_t& IERFTL) {
    if (x_kind == XSIDE_HUMID_AIR) {
        entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_X_DEW_POINT) = c.STEP_DRIVER_STATE.TTARD;
        return;
    }
    if (x_kind <= XSIDE_DRY_AIR) {
        entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_X_DEW_POINT) = 0.0;
        return;
    }
    double h_dew = 0.0, T_dew = TTARL, h_unused = 0.0, T_unused = 0.0;
    const int64_t status = XXTHG(c, a.GHARL, a.PSARL, h_dew, T_dew, h_unused, T_unused, x_kind, DEW_POINT);
    if (status != 2) {
        entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_X_DEW_POINT) = 0.0;
        IERFTL = 2;
        return;
    }
    entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_X_DEW_POINT) = T_dew;
    if (a.TTARW < T_dew) {
        IERFTL = raise_message(c, MSG_WALL_BELOW_DEW_POINT);
        entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_DEW_FLAG) = 1.0;
        if (TTARL < T_dew) {
            IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_STREAM_BELOW_DEW_POINT));
            entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_DEW_FLAG) = 2.0;
        }
    }
}

// The step's entries of a full step that is no trial: coefficients, resistances, temperatures,
// the quality and the x-side dew point with its flag.
void write_step_entries(Core& c, const StepHeatTransferArgs& a, int64_t x_kind, double TTARL, int64_t& IERFTL) {
    const STEP_DRIVER_STATE& w = c.STEP_DRIVER_STATE;
    entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_R_TUBE_FOULING) = w.R_tube_fouling;
    entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_R_X_FOULING) = w.R_x_fouling;
    entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_HTTSB) = w.HTTSB;
    entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_HTARB) = w.HTARB;
    entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_HUARB) = a.HUARB;
    entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_TTTSW) = a.TTTSW;
    entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_XGTSL) = a.XGTSL;
    entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_DEW_FLAG) = 0.0;
    write_x_dew_point(c, a, x_kind, TTARL, IERFTL);
    entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_TTARW) = a.TTARW;
    entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_TTFNT) = a.TTFNT;
}

}  // namespace

void QACALC(Core& c, const StepHeatTransferArgs& a, int64_t& IERFTL) {
    STEP_DRIVER_STATE& w = c.STEP_DRIVER_STATE;
    const int64_t unit = c.QDVICE.MONTRQ;
    const int64_t x_kind = c.QCNTRL.JPHARQ;
    // The x-side state routine takes the temperature in and out: the step works on its own copy.
    double TTARL = a.TTARL;

    // The monitor output ends every call, also the early ones (`finish` below).
    struct Finish {
        Core& c;
        const StepHeatTransferArgs& a;
        const int64_t& IERFTL;
        ~Finish() { QACALC_MONITOR_OUTPUT(c, a, IERFTL); }
    } finish{c, a, IERFTL};

    // 1. Input trace.
    trace_step_input(c, a, unit);

    // 2-4. Clear (the property vectors are cleared by QAPROP, their only writer and, with the
    // film coefficients after it, their only reader); the step's x-side flow; no condensate from
    // dry air.
    a.PGTSA = a.PGTSF = a.PGTSG = a.PGTSL = 0.0;
    const int64_t elements = c.QGTUBE.NTUSPQ * c.QGBUND.NTURMQ;
    a.GFARS = a.GXARL * c.UPUNIT.GFARBU / static_cast<double>(elements);
    if (!(a.GHARL > SMALL)) a.GXALL = 0.0;

    // 5. Tube-side state.
    QTPROP(c, a.PSTSL, a.SHTSL, w.DTTSS, a.SHTSB, a.SHTSD, w.TTTSB, w.TTTSD, a.TTTSL, a.XGTSL, a.JITMX, c.QMONTR.JMNTRQ,
           c.QCNTRL.JPHTSQ, unit, IERFTL);
    c.QHUNIT.SHTSBQ = a.SHTSB;
    c.QHUNIT.SHTSDQ = a.SHTSD;
    c.QHUNIT.TTTSBQ = w.TTTSB;
    c.QHUNIT.TTTSDQ = w.TTTSD;
    if (IERFTL == IERFTL_STOP) return;

    // 6. x-side enthalpy.
    IERFTL = XXTHG(c, a.GHARL, a.PSARL, a.SHARL, TTARL, a.SHARD, w.T_dew_x, x_kind, TEMPERATURE_GIVEN);
    if (IERFTL == IERFTL_STOP) return;

    // 7. Hot side and property vectors.
    SET_HOT_COLD_SIDES(
        c, {.GHARL = a.GHARL, .HTARB = w.HTARB, .HTTSB_vapour = w.HTTSB_vapour, .HTTSB_two_phase = w.HTTSB_two_phase,
            .HTTSB_liquid = w.HTTSB_liquid, .HTTSB = w.HTTSB, .PSARL = a.PSARL, .PSTSL = a.PSTSL, .SHTSL = a.SHTSL,
            .TTARL = TTARL, .TTTSL = a.TTTSL, .XGTSL = a.XGTSL, .GCOLD = w.GCOLD, .GHOT = w.GHOT, .HTTSI = w.HTTSI,
            .PCOLD = w.PCOLD, .PHOT = w.PHOT, .HCOLD = w.HCOLD, .HHOT = w.HHOT, .TCOLD = w.TCOLD, .THOT = w.THOT,
            .QUALC = w.QUALC, .QUALH = w.QUALH, .IHOT = w.IHOT, .IPHASC = w.IPHASC, .IPHASH = w.IPHASH,
            .phase_state = w.phase_state, .streams = w.streams, .JQDTS = a.JQDTS, .JPHTS = c.QCNTRL.JPHTSQ,
            .JSTHT = c.QCNTRL.JSTHTQ, .KTUSP = a.KTUSP, .KTUSPI = a.KTUSPI});
    QAPROP(c, w.GCOLD, w.GHOT, w.PCOLD, w.PHOT, w.HCOLD, w.HHOT, w.TCOLD, w.THOT, w.QUALC, w.QUALH, w.streams, w.PROPC,
           w.PROPH, w.IHOT, w.IPHASC, w.IPHASH, a.JITMX, IERFTL);
    if (IERFTL == IERFTL_STOP) return;

    // 8. The tube side's quality as the vectors left it.
    a.XGTSL = w.IHOT == SIDE_TUBE ? w.QUALH : w.QUALC;

    // 9. Film coefficients; HTTSB split by the tube side's phase.
    STEP_FILM_COEFFICIENTS(
        c,
        {.inclination = w.inclination, .ARTUS = a.ARTUS, .area_per_metre = w.AROV1, .GFARS = a.GFARS,
         .GFTSR = a.GFTSR, .PROPC = w.PROPC, .PROPH = w.PROPH, .QUALC = w.QUALC, .QUALH = w.QUALH,
         .TCOLD = w.TCOLD, .THOT = w.THOT, .TTTSB = w.TTTSB, .TTTSD = w.TTTSD, .ZDTUS = a.ZDTUS,
         .tube_type = w.tube_type, .IHOT = w.IHOT, .IPHASC = w.IPHASC, .IPHASH = w.IPHASH, .streams = w.streams,
         .KTURW = a.KTURW, .KTUSP = a.KTUSP, .KTUSPI = a.KTUSPI, .KTUSPO = a.KTUSPO, .HTARB = w.HTARB,
         .HTTSB = w.HTTSB, .HTTSI = w.HTTSI, .ESARS = w.ESARS, .fin_efficiency = w.fin_efficiency, .GXARS = w.GXARS,
         .R_tube_fouling = w.R_tube_fouling, .R_x_fouling = w.R_x_fouling, .HUARB = a.HUARB,
         .condensing_component = w.condensing_component, .boiling_component_3 = w.boiling_component_3,
         .boiling_component_2 = w.boiling_component_2, .PGTSA = a.PGTSA, .PGTSF = a.PGTSF, .PGTSG = a.PGTSG,
         .T_wall_x = w.T_surface_x, .TTTSF = a.TTTSF, .map_X = w.map_X, .map_Y = w.map_Y, .regime = w.regime,
         .JWTUSP = a.JWTUSP, .JXGTSW = a.JXGTSW, .JITMX = a.JITMX, .KTSPS = a.KTSPS, .KTUGT = a.KTUGT},
        IERFTL);
    w.HTTSB_vapour = w.HTTSB_two_phase = w.HTTSB_liquid = 0.0;
    if (a.XGTSL >= 1.0) {
        w.HTTSB_vapour = w.HTTSB;
    } else if (a.XGTSL <= 0.0) {
        w.HTTSB_liquid = w.HTTSB;
    } else {
        w.HTTSB_two_phase = w.HTTSB;
    }
    if (IERFTL == IERFTL_STOP) return;
    // A side without flow takes no heat away and brings none: the step transfers nothing.
    const bool no_flow = !(a.GFARS > 0.0) || !(a.GFTSR > 0.0);
    if (no_flow) a.HUARB = 0.0;

    // 10. The flow-pattern columns at every call.
    entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_MAP_X) = w.map_X;
    entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_MAP_Y) = w.map_Y;
    entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_REGIME) = static_cast<double>(w.regime);
    entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_CONDENSING) = w.condensing_component;
    entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_BOILING_3) = w.boiling_component_3;
    entry(a.STEP_TABLE, a.KTUSP, STEP_COLUMN_BOILING_2) = w.boiling_component_2;
    a.PGTSL = a.PGTSA + a.PGTSF + a.PGTSG;
    w.TTARD = 0.0;

    // 11. The wet surface of humid air.
    if (x_kind == XSIDE_HUMID_AIR && !no_flow) {
        wet_surface(c, a, TTARL, IERFTL);
        if (IERFTL == IERFTL_STOP) return;
    }

    // 12. Temperatures through the resistances in series, with the heat flux per bare area.
    // A film without a coefficient has no flow on its side and carries no heat: its surface
    // takes the temperature of the other side.
    const double flux = a.HUARB * (a.TTTSL - TTARL);
    a.TTTSF = w.HTTSB > 0.0 ? a.TTTSL - flux / w.HTTSB : TTARL;
    w.T_surface_x = w.HTARB > 0.0 ? TTARL + flux / w.HTARB : a.TTTSL;
    a.TTTSW = a.TTTSF - flux * w.R_tube_fouling;
    a.TTARW = w.T_surface_x + flux * w.R_x_fouling;
    a.TTTUM = 0.5 * (a.TTTSW + a.TTARW);
    w.HTARM = 1.5 * w.HTARB / c.QGTUBE.ARRTBQ(w.tube_type);

    // 13. The first step's values also at the tube end where the march starts.
    if (a.KTUSP == a.KTUSPI) write_tube_end_entries(c, a);

    // 14. Fin temperatures.
    fin_temperatures(c, a, unit, TTARL, IERFTL);
    if (IERFTL == IERFTL_STOP || a.JDTSW != FULL_STEP || a.JITMX < 0) return;

    // 15. Unit sums on the final pass, never in the design mode.
    if (c.QCNTRL.JOPTNQ != MODE_DESIGN && a.JITMX == FINAL_PASS) {
        QHTSUM(c, w.ESARS, w.R_tube_fouling, w.R_x_fouling, w.HTARB, w.HTTSB_vapour, w.HTTSB_two_phase, w.HTTSB_liquid,
               w.HTTSB, a.HUARB, a.KTUGM, a.KTURW, a.JITMX, IERFTL);
        if (IERFTL == IERFTL_STOP) return;
    }

    // 16. Trial calculations write no step entries.
    if (a.JCNVG == TRIAL_CALCULATION) return;

    // 17-19. The step's entries, with the x-side dew point.
    write_step_entries(c, a, x_kind, TTARL, IERFTL);
    // 20. The monitor output follows through `finish`.
}

void QACALC_MONITOR_OUTPUT(Core& c, const StepHeatTransferArgs& a, int64_t IERFTL) {
    const int64_t JITMX = a.JITMX;
    if (!any_monitor_switch_on(c, JITMX, {7, 8, 9, 10, 15, 16, 17, 18})) return;
    const STEP_DRIVER_STATE& w = c.STEP_DRIVER_STATE;
    const int64_t unit = c.QDVICE.MONTRQ;
    step_trace_heading(c, unit, "QACALC", TRACE_MONITOR);
    step_trace_group(c, unit,
                     {{"KTSPS", a.KTSPS}, {"KTUGM", a.KTUGM}, {"KTUGT", a.KTUGT}, {"KTURW", a.KTURW},
                      {"KTUSP", a.KTUSP}});
    const int64_t steps = c.QGTUBE.NTUSPQ;
    auto print_marks = [&]() {
        step_trace_text(c, unit, " JWTUSP(1:NTUSPQ)");
        if (steps >= 1 && a.JWTUSP.size() >= steps)
            PRINT_INT_ARRAY(c, a.JWTUSP.rebased(1), 1, steps, steps, 1, 1, 1, unit);
    };
    if (monitor_switch_on(c, JITMX, 7)) step_trace_group(c, unit, {{"ARTUS", a.ARTUS}, {"ZDTUS", a.ZDTUS}});
    if (monitor_switch_on(c, JITMX, 8)) step_trace_group(c, unit, {{"GFARS", a.GFARS}});
    if (monitor_switch_on(c, JITMX, 9)) {
        print_marks();
        step_trace_group(c, unit, {{"JQDTS", a.JQDTS}, {"HUARB", a.HUARB}, {"HTARB", w.HTARB}});
        step_trace_group(c, unit, {{"SHARD", a.SHARD}, {"SHARL", a.SHARL}});
    }
    if (monitor_switch_on(c, JITMX, 10))
        step_trace_group(c, unit, {{"TTARW", a.TTARW}, {"TTFNF", a.TTFNF}, {"TTFNT", a.TTFNT}});
    if (monitor_switch_on(c, JITMX, 15)) {
        print_marks();
        step_trace_group(c, unit, {{"JQDTS", a.JQDTS}, {"HUARB", a.HUARB}, {"HTTSB", w.HTTSB}, {"HTTSI", w.HTTSI}});
        step_trace_group(c, unit, {{"SHTSB", a.SHTSB}, {"SHTSD", a.SHTSD}});
    }
    if (monitor_switch_on(c, JITMX, 16))
        step_trace_group(c, unit, {{"TTTSF", a.TTTSF}, {"TTTSL", a.TTTSL}, {"TTTSW", a.TTTSW}, {"TTTUM", a.TTTUM}});
    if (monitor_switch_on(c, JITMX, 17))
        step_trace_group(c, unit, {{"PGTSA", a.PGTSA}, {"PGTSF", a.PGTSF}, {"PGTSG", a.PGTSG}, {"PGTSL", a.PGTSL}});
    if (monitor_switch_on(c, JITMX, 18)) step_trace_group(c, unit, {{"XGTSL", a.XGTSL}});
    step_trace_status(c, unit, IERFTL);
}

void QHTSUM(Core& c, const FArray<double, 4>& ESARS, double R_tube_fouling, double R_x_fouling, double HTARB,
            double HTTSB_vapour, double HTTSB_two_phase, double HTTSB_liquid, double HTTSB, double HUARB,
            int64_t KTUGM, int64_t KTURW, int64_t MONTR, int64_t IERFTL) {
    QHUNIT& s = c.QHUNIT;
    const int64_t NTURM = c.QGBUND.NTURMQ, NTURW = c.QGBUND.NTURWQ;
    // The weight of a step is the number of tubes its representative group stands for: plane 2
    // of the row-group map, (NTURM, NTURW, 3), at (group, row). The pass map beside it holds pass
    // and group numbers per tube position, no counts.
    const int64_t word = KTUGM + NTURM * (KTURW - 1) + NTURM * NTURW;
    const double W = static_cast<double>(c.TUBE_ARRANGEMENT_MAPS.NTUGP(word));
    const double U = HUARB;
    s.HUTXSQ += U * W;
    if (HTTSB_vapour > 0.0) {
        s.AHTSGQ += U * W;
        s.RHTSGQ += U / HTTSB_vapour * W;
        s.NSTSPQ(1) += static_cast<int64_t>(W);
    }
    if (HTTSB_two_phase > 0.0) {
        s.AHTSTQ += U * W;
        s.RHTSTQ += U / HTTSB_two_phase * W;
        s.NSTSPQ(2) += static_cast<int64_t>(W);
    }
    if (HTTSB_liquid > 0.0) {
        s.AHTSLQ += U * W;
        s.RHTSLQ += U / HTTSB_liquid * W;
        s.NSTSPQ(3) += static_cast<int64_t>(W);
    }
    s.HTTSSQ += U / HTTSB * W;
    s.HTXSSQ += U / HTARB * W;
    s.HRTFSQ += U * R_tube_fouling * W;
    s.HRXFSQ += U * R_x_fouling * W;
    const int64_t t = tube_type_of_row(c, KTURW);
    s.ESARSQ(t) += ESARS(t) * W;

    const bool coefficients = monitor_switch_on(c, MONTR, 9), properties = monitor_switch_on(c, MONTR, 12);
    if (!coefficients && !properties) return;
    const int64_t unit = c.QDVICE.MONTRQ;
    step_trace_heading(c, unit, "QHTSUM", TRACE_MONITOR);
    if (coefficients) {
        step_trace_group(c, unit,
                         {{"ESARS(1)", s.ESARSQ(1)}, {"ESARS(2)", s.ESARSQ(2)}, {"ESARS(3)", s.ESARSQ(3)},
                          {"ESARS(4)", s.ESARSQ(4)}, {"HRXFS", s.HRXFSQ}, {"HTXSS", s.HTXSSQ}, {"HUTXS", s.HUTXSQ}});
    }
    if (properties) step_trace_group(c, unit, {{"HRTFS", s.HRTFSQ}, {"HTTSS", s.HTTSSQ}, {"HUTXS", s.HUTXSQ}});
    step_trace_status(c, unit, IERFTL);
}

namespace {

constexpr double PI_FIN = 3.14159;
constexpr double QUARTER_PI_FIN = 0.7853975;

// Four times the area over the perimeter of an ellipse with axes M and N (Ramanujan's perimeter).
double elliptical_diameter(double M, double N) {
    const double a = 0.5 * M, b = 0.5 * N;
    const double h = (a - b) * (a - b) / ((a + b) * (a + b));
    const double P = PI_FIN * (a + b) * (3.0 - std::sqrt(4.0 - h));
    return PI_FIN * M * N / P;
}

// The same for a rectangle N by M - N closed by two half circles of diameter N.
double flat_sided_diameter(double M, double N) {
    return 4.0 * (QUARTER_PI_FIN * N * N + (M - N) * N) / (PI_FIN * N + 2.0 * (M - N));
}

}  // namespace

void QTEMPF(Core& c, const FinTipTemperatureArgs& a, int64_t& IERFTL) {
    if (input_trace_on(c, a.JITMX)) {
        step_trace_heading(c, a.MONTR, "QTEMPF", TRACE_INPUT);
        step_trace_group(c, a.MONTR,
                         {{"ACFNS", a.ACFNS}, {"CNFNM", a.CNFNM}, {"DDFNP", a.DDFNP}, {"DIFNR", a.DIFNR},
                          {"DIFNT", a.DIFNT}, {"HTARM", a.HTARM}, {"RDFNH", a.RDFNH}});
        step_trace_group(c, a.MONTR,
                         {{"TTARL", a.TTARL}, {"TTARW", a.TTARW}, {"XDTUP", a.XDTUP}, {"YDTUP", a.YDTUP},
                          {"ZDFNT", a.ZDFNT}, {"JTPFN", a.JTPFN}, {"MONTR", a.MONTR}});
    }

    double phi = 1.0;  // tip ratio: (T_tip - T_air) / (T_wall - T_air)
    if (is_stud_type(a.JTPFN)) {
        // A pin fin with a convecting tip: 1 / (cosh mL + (b/m) sinh mL), b = h / k.
        const double m = std::sqrt(a.HTARM * a.DDFNP / (a.CNFNM * a.ACFNS));
        const double b = a.HTARM / a.CNFNM;
        const double mL = m * a.RDFNH;
        if (m != b) {
            const double rho = (m + b) / (m - b);
            const double E = std::exp(mL);
            phi = (rho + 1.0) / (rho * E + 1.0 / E);
        } else {
            // m = b makes the first form 0/0; the hyperbolic form is the same function.
            phi = 1.0 / (std::cosh(mL) + (b / m) * std::sinh(mL));
        }
    } else {
        double Dt = a.DIFNT, r = 0.0;
        if (a.JTPFN == FIN_TYPE_TUBE_IN_PLATE) {
            // The circle of the pitch rectangle's area.
            Dt = 2.0 * std::sqrt(a.XDTUP * a.YDTUP / PI_FIN);
            r = a.DIFNR / Dt;
        } else {
            if (a.JSHTU == TUBE_SHAPE_ELLIPTICAL) {
                Dt = elliptical_diameter(a.DMFND, a.DNFND);
            } else if (a.JSHTU != TUBE_SHAPE_ROUND) {
                Dt = flat_sided_diameter(a.DMFND, a.DNFND);
            }
            r = a.DIFNR / Dt;
            if (a.JSHTU != TUBE_SHAPE_ROUND) {
                IERFTL = raise_message(
                    c, MSG_NON_CIRCULAR_NOT_PLATE_FINS,
                    {{1, a.DMFND, UK_SMALL_LENGTH}, {2, a.DNFND, UK_SMALL_LENGTH}, {3, Dt, UK_SMALL_LENGTH}}, {},
                    MessageLayout{6, c.QCNTRL.JUNOPQ});
                const double Mr = a.DMTUE + 2.0 * a.DDFNR, Nr = a.DNTUE + 2.0 * a.DDFNR;
                const double Dr =
                    a.JSHTU == TUBE_SHAPE_ELLIPTICAL ? elliptical_diameter(Mr, Nr) : flat_sided_diameter(Mr, Nr);
                r = Dr / Dt;
            }
        }
        const double X = std::sqrt(a.HTARM * Dt * Dt / (2.0 * a.CNFNM * a.ZDFNT));
        // The ratio is the tube type's geometry: its power is held for the run.
        double C = 2.638 * X * held_power(holding(c.HELD_VALUE_CONTROL, c.STEP_DRIVER_STATE.fin_tip_power), 1.0 - r, 1.023);
        if (C > 24.0) C = 24.0;
        const double E = std::exp(C);
        if (E > 1.0e10) {
            phi = 0.0;
        } else if (C > 0.0) {
            phi = C * C * E / ((E - 1.0) * (E - 1.0));
        } else {
            // C = 0 (no fin, or no coefficient): the limit of the form, the tip at the wall.
            phi = 1.0;
        }
    }
    const double DT = (a.TTARW - a.TTARL) * (1.0 - phi);
    a.TTFNT = a.TTARW - DT;

    if (monitor_switch_on(c, a.JITMX, 10)) {
        step_trace_heading(c, a.MONTR, "QTEMPF", TRACE_MONITOR);
        step_trace_group(c, a.MONTR, {{"TTFNT", a.TTFNT}, {"IERFTL", IERFTL}});
    }
}

}  // namespace wymo
