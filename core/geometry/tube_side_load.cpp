#include "core/geometry/tube_side_load.h"

#include <cmath>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/geometry/tube_row_trace.h"
#include "core/balance/tube_side_balance.h"
#include "core/properties/state/component_services.h"
#include "core/properties/state/stream_state.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/messages.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr double RADIATION_LIMIT = 673.15;  // 400 C
constexpr int64_t STREAM = 1, LINEAR = 0;

bool inside_two_phase(double x) { return x > 1e-5 && x < 0.99999; }

}  // namespace

void XSIDE_RADIATION_CHECK(Core& c) {
    QCNTRL& q = c.QCNTRL;
    QPBUND& p = c.QPBUND;
    const double T = c.UARINL.TTARIU;
    const bool radiating_gas = c.UARINL.RADIATING_GAS_FLAG == 1;
    if (q.JSWXRQ == 1 && q.JPHARQ >= 3 && T <= RADIATION_LIMIT) {
        raise_message(c, MSG_RADIATION_TOO_COOL);
        q.JSWXRQ = 2;
        return;
    }
    if (q.JPHARQ == 1 || q.JPHARQ == 2) {
        p.FLXS1Q = 0.0;
        p.FLXS2Q = 0.0;
        if (q.JSWXRQ == 1) {
            raise_message(c, MSG_RADIATION_NOT_FOR_AIR);
            q.JSWXRQ = 2;
        }
        return;
    }
    if (q.JSWXRQ == 1 && T > RADIATION_LIMIT && radiating_gas && std::fabs(p.FLXS1Q - 0.12) <= 1e-5 &&
        std::fabs(p.FLXS2Q - 0.1) <= 1e-5)
        raise_message(c, MSG_DEFAULT_RADIATING_FRACTIONS);
    if (!(q.JSWXRQ == 1 && radiating_gas)) return;
    if ((p.FLXS1Q < 1e-5 || p.FLXS2Q < 1e-5) && T > RADIATION_LIMIT) {
        raise_message(c, MSG_RADIATION_WITHOUT_CO2_H2O);
        q.JSWXRQ = 2;
    }
}

int64_t IQLOAD(Core& c, int64_t IERFTL) {
    QCNTRL& q = c.QCNTRL;
    UTSINL& in = c.UTSINL;
    UTSOUT& out = c.UTSOUT;
    QTHEAT& th = c.QTHEAT;
    const int64_t MONTR = c.QDVICE.MONTRQ, JOPTN = q.JOPTNQ;
    // The messages show their values in the unit set of the deck's tube-side process block.
    const int64_t units = q.JUNIT(2);
    const bool hot = th.TUBE_SIDE_HOT_CODE == 1;
    const bool two_phase = q.JPHTSQ == PHASE_RULE_TWO_PHASE;
    auto raise = [&](int64_t N, std::initializer_list<MessageReal> reals, int64_t fields) {
        IERFTL = keep_stop_flag(IERFTL, raise_message(c, N, reals, {}, MessageLayout{fields, units}));
    };

    // 1. Input trace.
    if (c.QMONTR.JMNTRQ(6) == 1) {
        write_trace_line(c, MONTR, "");
        write_trace_line(c, MONTR, " S/R IQLOAD INPUT TRACE");
        trace_values(c, MONTR, {{"JPHTSQ", q.JPHTSQ}, {"MONTRQ", MONTR}, {"NBNBYQ", c.QGUNIT.NBNBYQ},
                                {"NBYUNQ", c.QGUNIT.NBYUNQ}, {"JMNTRQ(6)", c.QMONTR.JMNTRQ(6)},
                                {"JMNTRQ(15)", c.QMONTR.JMNTRQ(15)}, {"JMNTRQ(16)", c.QMONTR.JMNTRQ(16)}});
        trace_values(c, MONTR, {{"GFTSIU", in.GFTSIU}, {"PSTSIU", in.PSTSIU}, {"TTTSIU", in.TTTSIU},
                                {"XGTSIU", in.XGTSIU}, {"PSTSOU", out.PSTSOU}, {"TTTSOU", out.TTTSOU},
                                {"XGTSOU", out.XGTSOU}});
        trace_values(c, MONTR, {{"QDARIQ", c.QPBUND.QDARIQ}, {"QDTSIQ", th.QDTSIQ}});
    }

    // 2. Kinds and pressures of the first and last data sets of the tube-side stream.
    FArray<int64_t, 2> kinds{};
    FArray<double, 2> pressures{};
    STREAM_COMPOSITION_QUANTITY(c, 7, 2, STREAM, kinds.flat(), pressures.flat());
    auto message_pressure = [&](double own) { return kinds(1) == 1 ? 0.5 * (in.PSTSIU + out.PSTSOU) : own; };

    // 3. Saturation at the inlet pressure of a two-phase tube side.
    double SYSPR = 0.0, TTTSBP = 0.0, SHTSBP = 0.0, TTTSDP = 0.0, SHTSDP = 0.0, QDTSI = 0.0, dTdh = 0.0;
    if (two_phase) {
        SYSPR = 0.5 * (in.PSTSIU + out.PSTSOU);
        double x = 0.0;
        STREAM_FLASH(c, STREAM, LINEAR, 4, in.PSTSIU, TTTSBP, SHTSBP, x, dTdh);
        STREAM_FLASH(c, STREAM, LINEAR, 5, in.PSTSIU, TTTSDP, SHTSDP, x, dTdh);
    }
    bool stopped = false;

    // 4. Inlet state.
    if (!two_phase || !is_given(in.XGTSIU)) {
        STREAM_FLASH(c, STREAM, LINEAR, hot ? -1 : 1, in.PSTSIU, in.TTTSIU, in.SHTSIU, in.XGTSIU, dTdh);
    } else if (in.XGTSIU < 1e-5 || in.XGTSIU > 1.00001) {
        const double X0 = in.XGTSIU;
        STREAM_FLASH(c, STREAM, LINEAR, 1, in.PSTSIU, in.TTTSIU, in.SHTSIU, in.XGTSIU, dTdh);
        if (JOPTN != MODE_TUBE_INLET_TEMPERATURE && std::fabs(in.XGTSIU - X0) > 0.01)
            raise(MSG_TUBE_INLET_QUALITY_MISFIT,
                  {{1, X0, UK_NONE}, {2, in.PSTSIU, UK_PRESSURE},
                   {3, in.TTTSIU, UK_TEMPERATURE}, {4, in.XGTSIU, UK_NONE}},
                  6);
    } else {
        const double X0 = in.XGTSIU, T0 = in.TTTSIU;
        // A set without a two-phase range cannot answer a quality: its first curve point would
        // come back as the state.
        const int64_t status = STREAM_FLASH(c, STREAM, LINEAR, 3, in.PSTSIU, in.TTTSIU, in.SHTSIU, in.XGTSIU, dTdh);
        if (JOPTN != MODE_TUBE_INLET_TEMPERATURE || status == 1) {
            if (status == 1 || std::fabs(in.XGTSIU - X0) > 0.01) {
                // The given temperature: a flash that found no state leaves the set's first curve
                // point in TTTSIU, a temperature the user never gave.
                raise(MSG_TUBE_INLET_QUALITY_OUTSIDE_DATA,
                      {{1, T0, UK_TEMPERATURE}, {2, in.PSTSIU, UK_PRESSURE}, {3, X0, UK_NONE}}, 5);
                stopped = true;
            } else {
                in.XGTSIU = X0;
                const double dT = in.TTTSIU - T0;
                if ((X0 >= 0.99999 && dT > 0.1) || (inside_two_phase(X0) && std::fabs(dT) > 0.1)) {
                    raise(in.PSTSIU < 1e6 ? MSG_TUBE_INLET_TEMPERATURE_MISFIT_LOW_PRESSURE
                                          : MSG_TUBE_INLET_TEMPERATURE_MISFIT,
                          {{1, T0, UK_TEMPERATURE}, {2, message_pressure(in.PSTSIU), UK_PRESSURE},
                           {3, in.XGTSIU, UK_NONE}, {4, in.TTTSIU, UK_TEMPERATURE}},
                          7);
                } else {
                    // The given temperature stands; the last flash only gives the enthalpy.
                    in.TTTSIU = T0;
                    double T = T0;
                    const int64_t type = inside_two_phase(X0) ? 3 : (X0 == 1.0 ? -1 : 1);
                    STREAM_FLASH(c, STREAM, LINEAR, type, in.PSTSIU, T, in.SHTSIU, in.XGTSIU, dTdh);
                    if (type == 3) in.XGTSIU = X0;
                }
            }
        }
    }

    // 5. Outlet state.
    const double given_outlet = out.TTTSOU;
    const bool outlet_checks = JOPTN >= MODE_TUBE_INLET_TEMPERATURE && JOPTN <= MODE_TUBE_SIDE_FOULING;
    if (!stopped) {
        if (!two_phase || !is_given(out.XGTSOU)) {
            if (out.TTTSOU <= 1e-20 && JOPTN != MODE_CHECKING && !is_design_mode(JOPTN))
                out.TTTSOU = c.UARINL.TTARIU;
            double x = 0.0;
            STREAM_FLASH(c, STREAM, LINEAR, 1, in.PSTSIU, out.TTTSOU, out.SHTSOU, x, dTdh);
            STREAM_FLASH(c, STREAM, LINEAR, 2, out.PSTSOU, out.TTTSOU, out.SHTSOU, out.XGTSOU, dTdh);
        } else if (out.XGTSOU < 1e-5 || out.XGTSOU > 0.99999) {
            const double X0 = out.XGTSOU;
            STREAM_FLASH(c, STREAM, LINEAR, 1, in.PSTSIU, out.TTTSOU, out.SHTSOU, out.XGTSOU, dTdh);
            if (outlet_checks && out.XGTSOU - X0 > 0.01)
                raise(out.PSTSOU < 1e6 ? MSG_TUBE_OUTLET_QUALITY_MISFIT_LOW_PRESSURE : MSG_TUBE_OUTLET_QUALITY_MISFIT,
                      {{1, X0, UK_NONE}, {2, out.PSTSOU, UK_PRESSURE},
                       {3, out.TTTSOU, UK_TEMPERATURE}, {4, out.XGTSOU, UK_NONE}},
                      6);
        } else {
            const double X0 = out.XGTSOU, T0 = out.TTTSOU;
            const int64_t status =
                STREAM_FLASH(c, STREAM, LINEAR, 3, in.PSTSIU, out.TTTSOU, out.SHTSOU, out.XGTSOU, dTdh);
            if (outlet_checks || status == 1) {
                if (status == 1 || std::fabs(out.XGTSOU - X0) > 0.01) {
                    raise(out.PSTSOU < 1e6 ? MSG_TUBE_OUTLET_QUALITY_OUTSIDE_DATA_LOW_PRESSURE
                                           : MSG_TUBE_OUTLET_QUALITY_OUTSIDE_DATA,
                          {{1, T0, UK_TEMPERATURE}, {2, out.PSTSOU, UK_PRESSURE}, {3, X0, UK_NONE}}, 5);
                    stopped = true;
                } else {
                    out.XGTSOU = X0;
                    const double dT = out.TTTSOU - T0;
                    if ((X0 >= 0.99999 && dT > 0.1) || (inside_two_phase(X0) && std::fabs(dT) > 0.1)) {
                        raise(out.PSTSOU < 1e6 ? MSG_TUBE_OUTLET_TEMPERATURE_MISFIT_LOW_PRESSURE
                                               : MSG_TUBE_OUTLET_TEMPERATURE_MISFIT,
                              {{1, T0, UK_TEMPERATURE}, {2, message_pressure(out.PSTSOU), UK_PRESSURE},
                               {3, out.XGTSOU, UK_NONE}, {4, out.TTTSOU, UK_TEMPERATURE}},
                              7);
                    } else {
                        out.TTTSOU = T0;
                        double T = T0;
                        const int64_t type = inside_two_phase(X0) ? 3 : 1;
                        STREAM_FLASH(c, STREAM, LINEAR, type, in.PSTSIU, T, out.SHTSOU, out.XGTSOU, dTdh);
                        if (type == 3) out.XGTSOU = X0;
                    }
                }
            }
        }
    }

    if (!stopped) {
        // 6. The tube-side temperature must rise on the cold side and fall on the hot side.
        const bool wrong = (q.JSTHTQ == 1 && in.TTTSIU > out.TTTSOU) || (q.JSTHTQ == 2 && out.TTTSOU > in.TTTSIU);
        const bool exempt =
            (q.JSTHTQ == 1 && two_phase) || (q.PROGRAM_MODE == 3 && JOPTN == MODE_TUBE_INLET_TEMPERATURE);
        if (wrong && !exempt)
            raise(MSG_TUBE_OUTLET_VERSUS_INLET_TEMPERATURE,
                  {{1, given_outlet, UK_TEMPERATURE}, {2, in.TTTSIU, UK_TEMPERATURE}}, 4);

        // 7. Duty from the end states, on copies: only the duty and the saturation come back.
        double G = in.GFTSIU * static_cast<double>(c.QGUNIT.NBNBYQ * c.QGUNIT.NBYUNQ * c.QGBUND.NRPBNQ);
        double T1 = in.TTTSIU, x1 = in.XGTSIU, T2 = out.TTTSOU, x2 = out.XGTSOU;
        QDTSI = 0.0;
        IERFTL = TUBE_SIDE_BALANCE(c, th.TUBE_SIDE_HOT_CODE, T1, x1, T2, x2, TTTSBP, TTTSDP, q.JPHTSQ, in.PSTSIU, 0.0,
                                   G, q.JPHARQ, QDTSI, IERFTL);
        if (G <= 1e-5) QDTSI = 0.0;

        // 8. A given duty more than 5 % above the computed one (a computed 0 counts as exceeded).
        const double given = std::fabs(th.QDTSIQ), computed = std::fabs(QDTSI);
        if (th.QDTSIQ > 1e-5 && (computed == 0.0 || (given - computed) / computed > 0.05) && JOPTN != MODE_CHECKING &&
            JOPTN != MODE_DESIGN_SEARCH && JOPTN != MODE_DESIGN_SEARCH_SERIES)
            raise(given >= 1e6 || computed >= 1e6 ? MSG_GIVEN_DUTY_ABOVE_COMPUTED : MSG_GIVEN_DUTY_ABOVE_COMPUTED_SMALL,
                  {{1, given, UK_HEAT_DUTY}, {2, computed, UK_HEAT_DUTY}}, 4);
        // 9.
        if (c.QPBUND.QDARIQ <= 1e-20 && th.QDTSIQ <= 1e-20) th.QDTSIQ = computed;

        // 10. Reflux condensation with too many passes.
        if (q.JSTHTQ == 2 && two_phase) {
            const int64_t passes = c.QGBUND.NTSPSQ;
            if (passes > 2 && th.JFDTSQ <= 0) raise(MSG_REFLUX_DOWNFLOW_TOO_MANY_PASSES, {}, 0);
            else if (passes > 1 && th.JFDTSQ > 1) raise(MSG_REFLUX_UPFLOW_TOO_MANY_PASSES, {}, 0);
        }

        // 11. Header flows: a frame of type 3 or 4 doubles one header's flow.
        in.GFTHIU = in.GFTSIU;
        out.GFTHOU = in.GFTSIU;
        const int64_t frame = c.QGUNIT.JSHFAQ;
        if (frame == FRAME_A) {
            if (th.JFDTSQ < 0) in.GFTHIU = 2.0 * in.GFTSIU;
            else out.GFTHOU = 2.0 * in.GFTSIU;
        } else if (frame == FRAME_V) {
            if (th.JFDTSQ < 0) out.GFTHOU = 2.0 * in.GFTSIU;
            else in.GFTHIU = 2.0 * in.GFTSIU;
        }
    }

    // 12. Output trace, temperatures in degrees Celsius.
    if (c.QMONTR.JMNTRQ(15) == 1 || c.QMONTR.JMNTRQ(16) == 1) {
        write_trace_line(c, MONTR, "");
        write_trace_line(c, MONTR, " S/R IQLOAD MONITOR OUTPUT");
        trace_values(c, MONTR, {{"SYSPR", SYSPR}, {"TTTSBP", TTTSBP - 273.15}, {"TTTSDP", TTTSDP - 273.15},
                                {"SHTSBP", SHTSBP}, {"SHTSDP", SHTSDP}});
        trace_values(c, MONTR, {{"PSTSIU", in.PSTSIU}, {"TTTSIU", in.TTTSIU - 273.15}, {"SHTSIU", in.SHTSIU},
                                {"XGTSIU", in.XGTSIU}});
        trace_values(c, MONTR, {{"PSTSOU", out.PSTSOU}, {"TTTSOU", out.TTTSOU - 273.15}, {"SHTSOU", out.SHTSOU},
                                {"XGTSOU", out.XGTSOU}});
        trace_values(c, MONTR, {{"GFTSIU", in.GFTSIU}, {"GFTHIU", in.GFTHIU}, {"GFTHOU", out.GFTHOU},
                                {"QDTSI", QDTSI}});
        trace_values(c, MONTR, {{"IERFTL", IERFTL}});
    }
    return IERFTL;
}

void IDHMID(Core& c, int64_t IERFTL) {
    const int64_t MONTR = c.QDVICE.MONTRQ;
    const QPBUND& p = c.QPBUND;
    if (c.QMONTR.JMNTRQ(6) == 1) {
        write_trace_line(c, MONTR, "");
        write_trace_line(c, MONTR, " S/R IDHMID INPUT TRACE");
        trace_values(c, MONTR, {{"GHUMIQ(1)", p.GHUMIQ(1)}, {"GHUMIQ(2)", p.GHUMIQ(2)}, {"PSARIU", c.UARINL.PSARIU},
                                {"TTARIU", c.UARINL.TTARIU}, {"PSAROU", c.UAROUT.PSAROU},
                                {"TTAROU", c.UAROUT.TTAROU}});
        trace_values(c, MONTR, {{"MONTRQ", MONTR}, {"MLNPRQ", c.QDVICE.MLNPRQ}, {"JMNTRQ(6)", c.QMONTR.JMNTRQ(6)},
                                {"JMNTRQ(10)", c.QMONTR.JMNTRQ(10)}, {"JHUMIQ(1)", p.JHUMIQ(1)},
                                {"JHUMIQ(2)", p.JHUMIQ(2)}});
    }
    if (c.QMONTR.JMNTRQ(10) == 1) {
        write_trace_line(c, MONTR, "");
        write_trace_line(c, MONTR, " S/R IDHMID MONITOR OUTPUT");
        trace_values(c, MONTR, {{"GHARIU", c.UARINL.GHARIU}, {"GHAROU", c.UAROUT.GHAROU}, {"IERFTL", IERFTL}});
    }
}

}  // namespace wymo
