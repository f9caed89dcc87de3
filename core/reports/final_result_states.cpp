/*
 * Fills the final result slots for pressure drops, stream states, properties, fans, weights and
 * costs from the blocks the calculation has left in the shared state. The steps run in a fixed
 * order, since later ones read slots that earlier ones have written: the drop ratios need the
 * calculated and allowed drops, and the x-side mass velocity needs the inlet density. A quotient
 * whose inputs are not meaningful leaves its slot as it was. Along the way the steps also write
 * the per-pass drops and the material names to shared blocks and raise messages on design limits,
 * humidity and fan coverage. The x-side fan and plenum components keep their calculated sign until
 * the end, when they are turned over for the host.
 */
#include "core/reports/final_result_states.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "core/base/fixed_text.h"
#include "core/base/line_format.h"
#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/checks/check_message_list.h"
#include "core/core.h"
#include "core/materials/material_names.h"
#include "core/pages/page_control.h"
#include "core/properties/state/air_water.h"
#include "core/properties/state/stream_state.h"
#include "core/reports/final_result_writer.h"
#include "core/results/final_results.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/design_candidate_blocks.h"
#include "core/run/message_blocks.h"
#include "core/run/messages.h"
#include "core/run/unit_words_blocks.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr double M = MISSING_VALUE;
constexpr int64_t FORCED_DRAUGHT = 1;
constexpr int64_t INDUCED_DRAUGHT = 2;
constexpr int64_t NO_FANS = 3;
constexpr int64_t FANS_SELECTED = 2;       // JFGIVQ
constexpr int64_t MONITOR_FINAL_RESULTS = 24;
constexpr int64_t SWITCH_ON = 1;
constexpr int64_t CALCULATION_ONLY_MODE = 3;  // the program mode that takes no note of the outlet
constexpr int64_t CHECK_XSIDE_OUTLET_NOT_REACHED = 102;

// A divisor of zero and one that carries the missing marker are both refused. The marker is itself
// a number, so a test against zero alone would let it through.
bool divides(double divisor) { return divisor != 0.0 && is_given(divisor); }

// slot := numerator / divisor x factor when both are meaningful; otherwise the marker stays.
void store_quotient(double& slot, double numerator, double divisor, double factor = 1.0) {
    if (divides(divisor) && is_given(numerator)) slot = numerator / divisor * factor;
}

// The thirteen x-side components in the order of PDARXW, their velocities and their shares of
// the pressure range along the path.
constexpr ResultSlotRun XSIDE_DROPS = result_run("PresDpGroundClrOT", 13);
constexpr ResultSlotRun XSIDE_DROP_SHARES = result_run("PresDpPctGroundClrOT", 13);
constexpr ResultSlotRun XSIDE_VELOCITIES = result_run("VelGroundClrOT", 13);
// The tube-side losses from the inlet nozzle to the outlet nozzle, in the order they add up.
constexpr ResultSlotRun TUBE_SIDE_LOSSES = result_run("PresLossInNozTS", 8);

// The x-side pressure drops, their profile and shares, and the tube-side breakdown with its
// shares of the total tube-side drop.
void fill_pressure_drops(Core& c, int64_t P, const FinalResults& r) {
    const WPDARX& x = c.WPDARX;
    const WPDTSX& t = c.WPDTSX;
    r["PresDropCalcOT"] = 0.0;
    r["PresDpOutsideBundleOT"] = 0.0;
    COPY_IF_SET(r["PresDropAlloTS"], c.QDESGN.PDTDMQ);
    COPY_IF_SET(r["PresDropAlloOT"], c.QDESGN.PDXDBQ);
    double& sum_of_components = r["PresDpSumOT"];
    sum_of_components = 0.0;
    for (int64_t i = 1; i <= 13; ++i) {
        // The components are summed with their signs, so a fan stored as a negative drop lowers
        // the total.
        r[XSIDE_DROPS(i)] = x.PDARXW(i);
        sum_of_components += x.PDARXW(i);
    }

    // The pressure profile along the x-side path, in the order the air meets the components.
    double Q[14] = {};
    const int64_t draught = c.QGUNIT.JTPFAQ;
    if (draught == FORCED_DRAUGHT) {
        double sum = 0.0;
        // Each Q is the running total after component m. Drops of 5, 3 and -10 give 5, 8 and -2.
        for (int64_t m = 1; m <= 13; ++m) Q[m] = sum += x.PDARXW(m);
    } else if (draught == INDUCED_DRAUGHT) {
        // The first entry only fills index 0. From m = 2 on, m is the place along the path and
        // ORDER gives the component met there: the second place takes component 10, the third
        // component 8. Each component from 1 to 13 must occur once, or the profile would lose or
        // double a drop.
        constexpr int64_t ORDER[14] = {0, 1, 10, 8, 9, 6, 7, 3, 4, 5, 2, 11, 12, 13};
        Q[1] = x.PDARXW(1);
        for (int64_t m = 2; m <= 13; ++m) Q[m] = Q[m - 1] + x.PDARXW(ORDER[m]);
    } else {
        // Without fans the path starts at component 8. Q[1] to Q[7] stay 0 and still take part in
        // the search for the extremes, where they stand for the level before the first component:
        // drops of 30, 120 and 10 give 30, 150 and 160, and the range is 160, not 130.
        Q[8] = x.PDARXW(8);
        for (int64_t m = 9; m <= 13; ++m) Q[m] = Q[m - 1] + x.PDARXW(m);
    }
    double highest = 0.0, lowest = 1.0e6;
    for (int64_t m = 1; m <= 13; ++m) {
        if (Q[m] >= highest) highest = Q[m];
        if (Q[m] <= lowest) lowest = Q[m];
    }
    const double R = highest - lowest;
    // The share is taken of the pressure range, not of the sum, so the shares need not add up to
    // 100. Under forced draught, drops of 40 and 110 followed by -150 and zeros give a range of
    // 150 and shares of 26.7, 73.3 and 100. A range of 0 leaves the share slots untouched.
    for (int64_t i = 1; i <= 13; ++i) store_quotient(r[XSIDE_DROP_SHARES(i)], std::abs(x.PDARXW(i)), R, 100.0);

    // The calculated x-side drop: with fans the drop the fans overcome. The fan component is
    // stored as a rise (negative), so its negative is the drop.
    r["PresDropCalcOT"] = c.QGUNIT.NFABYQ != 0 ? -r["PresDpFanOT"] : sum_of_components;
    // What remains of the calculated drop after the steam coil, bundle and louvres. It has to
    // follow the assignment of the total: 150 in all with 5, 110 and 15 inside leaves 20.
    r["PresDpOutsideBundleOT"] =
        r["PresDropCalcOT"] - (r["PresDpSteamCoilOT"] + r["PresDpBundOT"] + r["PresDpLouversOT"]);

    // Tube side: sums over the passes of each part of the per-pass tables.
    double& across_passes = r["PresDpAcrossPassesTS"];
    double& through_tubes = r["PresDpThruTubesTS"];
    across_passes = 0.0;
    through_tubes = 0.0;
    double Mj[5], Fj[5], Gj[5];
    std::fill(std::begin(Mj), std::end(Mj), M);
    std::fill(std::begin(Fj), std::end(Fj), M);
    std::fill(std::begin(Gj), std::end(Gj), M);
    for (int64_t k = 1; k <= P; ++k) {
        across_passes += t.PDTSCW(k);
        // Over the passes this visits elements 1 to 3P once each, so the total does not depend on
        // whether the table is stored by pass or by part. With two passes it takes 1 to 3, then 4
        // to 6.
        for (int64_t e = 3 * (k - 1) + 1; e <= 3 * k; ++e) through_tubes += t.PDTSPW(e);
        for (int64_t j = 1; j <= 4; ++j) {
            if (j == 4 && k >= P) break;  // no connection after the last pass
            // The tables run through all passes of one part before the next part begins. With P =
            // 4, part 3 of pass 2 is element 2 + 2 x 4 = 10.
            const int64_t e = k + (j - 1) * P;
            Mj[j] += t.PDTSMW(e);
            Fj[j] += t.PDTSFW(e);
            Gj[j] += t.PDTSGW(e);
        }
    }
    r["PresDpEntryTubeTS"] = Mj[1] + Fj[1] + Gj[1];
    r["PresDpAlongTubeTS"] = Mj[2] + Fj[2] + Gj[2];
    r["PresDpExitTubeTS"] = Mj[3] + Fj[3] + Gj[3];
    r["PresLossInNozTS"] = t.PLTS1W;
    r["PresLossInHdTS"] = t.PLTS2W;
    r["PresLossEntryTubeTS"] = Fj[1];
    r["PresLossAlongTubeTS"] = Fj[2];
    r["PresLossExitTubeTS"] = Fj[3];
    r["PresLossAcrossPassesTS"] = Fj[4];
    r["PresLossOutHdTS"] = t.PLTS3W;
    r["PresLossOutNozTS"] = t.PLTS4W;
    r["PresLossCalcTS"] = 0.0;
    for (int64_t i = 1; i <= 8; ++i) r["PresLossCalcTS"] += r[TUBE_SIDE_LOSSES(i)];
    r["PressDropFrictionTS"] = t.PLTS1W + t.PLTS2W + t.PLTS3W + t.PLTS4W + Fj[1] + Fj[2] + Fj[3] + Fj[4];
    r["PressDropMomentumChgTS"] = (t.PDTS1W - t.PLTS1W) + (t.PDTS2W - t.PLTS2W) + (t.PDTS3W - t.PLTS3W) +
                                  (t.PDTS4W - t.PLTS4W) + Mj[1] + Mj[2] + Mj[3] + Mj[4];
    r["PressDropGravityTS"] = Gj[2];
    r["PresDpInNozTS"] = t.PDTS1W;
    r["PresDpInHdTS"] = t.PDTS2W;
    r["PresDpOutHdTS"] = t.PDTS3W;
    r["PresDpOutNozTS"] = t.PDTS4W;
    // The total is built from the drops along the path, not from the inlet and outlet pressures.
    // If it comes out as 0, the share slots below keep what they held.
    const double T = r["PresDpInNozTS"] + r["PresDpInHdTS"] + across_passes + through_tubes + r["PresDpOutHdTS"] +
                     r["PresDpOutNozTS"];
    store_quotient(r["PresDpPctInNozTS"], r["PresDpInNozTS"], T, 100.0);
    store_quotient(r["PresDpPctInHdTS"], r["PresDpInHdTS"], T, 100.0);
    store_quotient(r["PresDpPctThruTubesTS"], through_tubes, T, 100.0);
    store_quotient(r["PresDpPctAcrossPassesTS"], across_passes, T, 100.0);
    store_quotient(r["PresDpPctOutHdTS"], r["PresDpOutHdTS"], T, 100.0);
    store_quotient(r["PresDpPctOutNozTS"], r["PresDpOutNozTS"], T, 100.0);
    store_quotient(r["PresDpPctEntryTubeTS"], r["PresDpEntryTubeTS"], T, 100.0);
    store_quotient(r["PresDpPctAlongTubeTS"], r["PresDpAlongTubeTS"], T, 100.0);
    store_quotient(r["PresDpPctExitTubeTS"], r["PresDpExitTubeTS"], T, 100.0);
}

// Values after one blank each in 12-column exponent fields, n to a line.
void print_values(Core& c, int64_t unit, const double* first, int64_t count, int64_t per_line) {
    // Reads count values in a row from the address given, so a caller that passes a result slot
    // relies on the slots after it being consecutive. Thirteen values at five to a line make lines
    // of 5, 5 and 3.
    for (int64_t i = 0; i < count; i += per_line) {
        Line l;
        for (int64_t j = i; j < std::min(count, i + per_line); ++j) l.X(1).E(12, 4, first[j]);
        c.units.write_line(unit, l.view());
    }
}

// Runs between the filling of the pressure drops and the final change of sign, so the fan and
// plenum components appear here with the sign the calculation gave them.
void print_monitor(Core& c, int64_t P, const FinalResults& r) {
    const int64_t unit = c.QDVICE.MONTRQ;
    // A page is requested only when the monitor output shares its unit with the line printer. On a
    // unit of its own it has no pages to keep in step.
    if (unit == c.QDVICE.MLNPRQ) REPORT_PAGE_CONTROL(c, 16, 0, 1);
    const WPDTSX& t = c.WPDTSX;
    auto write = [&](std::string_view text) { c.units.write_line(unit, text); };
    write("");
    write(" WRTFIN:   MONITOR OUTPUT - JMNTRQ(24)=1");
    write("  WDPRES IN PURE SI UNITS ");
    write(" OUTPUT VALUES:       X-SIDE PD");
    print_values(c, unit, &r[XSIDE_DROPS(1)], 13, 5);
    write(std::string(22, ' ') + "TUBESIDE PD");
    print_values(c, unit, &r["PresDpInNozTS"], 12, 5);  // the tube-side drops and the x-side totals after them
    write(" INPUT VALUES:       PDS");
    write("       PDTS1W      PDTS2W      PDTS3W      PDTS4W");
    const double ends[4] = {t.PDTS1W, t.PDTS2W, t.PDTS3W, t.PDTS4W};
    print_values(c, unit, ends, 4, 5);
    write("       PDTSCW ");
    print_values(c, unit, &t.PDTSCW(1), P, 5);
    write("       PDTSPW ");
    print_values(c, unit, &t.PDTSPW(1), 3 * P, 5);
    write("");
    write(" *** END OF WRTFIN MONITOR OUTPUT ***");
    write("");
}

// The per-pass drops: into, along and out of the tubes, and across the connection to the next.
void fill_pass_table(Core& c, int64_t P) {
    auto& W = c.PASS_PRESSURE_DROP_ARRAYS.WDPASS;
    const WPDTSX& t = c.WPDTSX;
    for (int64_t k = 1; k <= P; ++k) {
        W(k, 1) = t.PDTSPW(k);
        W(k, 2) = t.PDTSPW(k + P);
        W(k, 3) = t.PDTSPW(k + 2 * P);
        if (k < P) W(k, 4) = t.PDTSCW(k);
    }
}

// The note of a given x-side outlet temperature that the calculation did not reach.
void note_outlet_temperature(Core& c) {
    // The temperature as it was given is read from the check message list, while the calculated
    // one is in UAROUT. The note compares the two.
    const double given = kept_xside_outlet_temperature(c.CHECK_MESSAGE_LIST);
    const double calculated = c.UAROUT.TTAROU;
    if (!is_given(given) || c.QCNTRL.PROGRAM_MODE == CALCULATION_ONLY_MODE) return;
    // Differences up to 0.01 K count as reached: 320.005 against a given 320 stays silent, 320.5
    // brings the note.
    if (std::abs(given - calculated) <= 0.01) return;
    // The counters are local to this call, so whatever is counted in them ends with it and doesn't
    // reach the caller.
    CHECK_COUNTERS own{};
    ADD_CHECK_MESSAGE(c, {.severity = CHECK_NOTE, .code = CHECK_XSIDE_OUTLET_NOT_REACHED,
                          .values = {calculated, given, 0.0, 0.0}, .kinds = {1, 1, 0, 0}},
                      own);
}

// Humid air leaving above saturation: the outlet humidity ratio against the saturation ratio at
// the outlet temperature and pressure.
void check_outlet_humidity(Core& c, const FinalResults& r) {
    // Written as a negated comparison so that a quality that is not a number also ends the check.
    if (!(r["MassQualVapOutOT"] > 0.0001)) return;
    double ps = 0.0;
    // The steam routine is given the temperature in Celsius, while the stream state holds kelvin.
    double T_C = c.UAROUT.TTAROU - 273.15;
    WATER_STEAM_PROPERTY(ps, T_C, 8);
    if (!std::isfinite(ps)) return;
    // At or above the boiling point at the outlet pressure there is no saturation limit.
    if (!(ps > 0.0) || !(c.UAROUT.PSAROU > ps)) return;
    // The test above keeps the divisor positive, since a saturation pressure equal to the outlet
    // pressure would make it 0. With an outlet pressure of 101325 Pa and a saturation pressure of
    // 2339 Pa, the ratio is 0.622 / (43.32 - 1) = 0.0147.
    const double ws = 0.622 / (c.UAROUT.PSAROU / ps - 1.0);
    const double w = r["HumidityRatioOutOT"];
    if (w > ws) raise_message(c, MSG_XSIDE_OUTLET_SUPERSATURATED, {{1, w, UK_NONE}, {2, ws, UK_NONE}});
}

// The slots of a property at the inlet (1) and the outlet (2).
consteval ResultSlotRun inlet_outlet(const char* inlet) { return result_run(inlet, 2); }

// Copies the fluid properties for both ends, choosing the phases from the vapour quality at each
// end. The quality slots must be filled before this runs, and the nozzle momentum flux reads the
// densities written here.
void fill_properties(Core& c, const FinalResults& r) {
    const WSTPRP& p = c.WSTPRP;
    const bool round = c.QGTUBE.JSHTUQ == TUBE_SHAPE_ROUND;
    for (int64_t j = 1; j <= 2; ++j) {
        const double q = r[inlet_outlet("MassQualVapInTS")(j)];
        // Picks the slot for the end the loop is at. This works because each outlet slot directly
        // follows its inlet slot in the order of the results.
        auto s = [&](ResultSlotRun ends) -> double& { return r[ends(j)]; };
        // Liquid properties go out when some liquid is present and vapour properties when some
        // vapour is. A quality of 0.4 fills both sets, 0 the liquid set alone and 1 the vapour set
        // alone.
        if (q < 1.0) {
            COPY_IF_SET(s(inlet_outlet("DensLiqInTS")), p.GDTSLW(j));
            COPY_IF_SET(s(inlet_outlet("ViscLiqInTS")), p.VDTSLW(j));
            COPY_IF_SET(s(inlet_outlet("SpHtLiqInTS")), p.CPTSLW(j));
            COPY_IF_SET(s(inlet_outlet("ThCoLiqInTS")), p.CNTSLW(j));
            COPY_IF_SET(s(inlet_outlet("SurfTensLiqInTS")), p.SRTSLW(j));
        }
        if (q > 0.0) {
            COPY_IF_SET(s(inlet_outlet("DensVapInTS")), p.GDTSGW(j));
            COPY_IF_SET(s(inlet_outlet("ViscVapInTS")), p.VDTSGW(j));
            COPY_IF_SET(s(inlet_outlet("SpHtVapInTS")), p.CPTSGW(j));
            COPY_IF_SET(s(inlet_outlet("ThCoVapInTS")), p.CNTSGW(j));
            COPY_IF_SET(s(inlet_outlet("LatHtInTS")), p.SLTSGW(j));
            COPY_IF_SET(s(inlet_outlet("MolWtVapInTS")), p.OGTSGW(j));
        }
        COPY_IF_SET(s(inlet_outlet("DensVapInOT")), p.GDARGW(j));
        COPY_IF_SET(s(inlet_outlet("ViscVapInOT")), p.VDARGW(j));
        COPY_IF_SET(s(inlet_outlet("SpHtVapInOT")), p.CPARGW(j));
        COPY_IF_SET(s(inlet_outlet("ThCoVapInOT")), p.CNARGW(j));
        COPY_IF_SET(s(inlet_outlet("LatHtInOT")), p.SLARGW(j));
        // The dimensionless numbers use a narrower test than the properties, so a mere trace of a
        // phase gets none. At a quality of 0.000005 the vapour density is stored but the vapour
        // Reynolds number is not.
        const bool vapour = q > 1.0e-5, liquid = q < 0.99999;
        if (round) {
            if (vapour) COPY_IF_SET(s(inlet_outlet("DIAReynNumVapInTS")), p.RETSGW(j));
            if (liquid) COPY_IF_SET(s(inlet_outlet("DIAReynNumLiqInTS")), p.RETSLW(j));
            if (vapour) COPY_IF_SET(s(inlet_outlet("PranNumVapInTS")), p.PNTSGW(j));
            if (liquid) COPY_IF_SET(s(inlet_outlet("PranNumLiqInTS")), p.PNTSLW(j));
            COPY_IF_SET(s(inlet_outlet("DIAReynNumVapInOT")), p.REARGW(j));
        }
        COPY_IF_SET(s(inlet_outlet("PranNumVapInOT")), p.PNARGW(j));
        if (c.QGTUBE.JSHTUQ > TUBE_SHAPE_ROUND) {
            if (vapour) COPY_IF_SET(s(inlet_outlet("HYDReynNumVapInTS")), p.RETHGW(j));
            if (liquid) COPY_IF_SET(s(inlet_outlet("HYDReynNumLiqInTS")), p.RETHLW(j));
        }
        COPY_IF_SET(s(inlet_outlet("HYDReynNumVapInOT")), p.REXHGW(j));
    }
}

// The bubble and dew points of the tube-side stream, each at the pressure of the end where the
// stream is at that point: a falling quality has its bubble point at the outlet.
void fill_phase_points(Core& c, const FinalResults& r) {
    const double q_in = r["MassQualVapInTS"], q_out = r["MassQualVapOutTS"];
    // Without a change of quality neither point is calculated, and the temperatures in QHUNIT stay
    // as they were.
    if (!(std::abs(q_in - q_out) >= 1.0e-5)) return;
    const bool condensing = q_in > q_out;
    const double P_bubble = condensing ? r["PresOperOutTS"] : r["PresOperInTS"];
    const double P_dew = condensing ? r["PresOperInTS"] : r["PresOperOutTS"];
    // The flash calls need these three arguments, but nothing here reads them afterwards.
    double h = 0.0, x = 0.0, dTdh = 0.0;
    // The temperature goes into the shared QHUNIT block, not into a result slot; fill_states
    // copies it from there. For a stream that condenses from quality 1 to 0, this call gets the
    // outlet pressure and the next one the inlet pressure.
    STREAM_FLASH(c, 1, 0, 4, P_bubble, c.QHUNIT.TTTSBQ, h, x, dTdh);
    STREAM_FLASH(c, 1, 0, 5, P_dew, c.QHUNIT.TTTSDQ, h, x, dTdh);
}

// The densities of the six materials of JEXMTQ: the tube, the fins of the four types, the header.
constexpr ResultSlotRun MATERIAL_DENSITIES = result_run("TubeMtlDens", 6);

// Stores the end states of both streams, then the values derived from them. It reads slots that
// fill_pressure_drops has filled, and several slots are read back within the function, so the
// order of the blocks matters.
void fill_states(Core& c, const FinalResults& r) {
    const UTSINL& ti = c.UTSINL;
    const UTSOUT& to = c.UTSOUT;
    const UARINL& ai = c.UARINL;
    const UAROUT& ao = c.UAROUT;
    const QDESGN& d = c.QDESGN;
    const WGFTSX& g = c.WGFTSX;
    const QGTUBE& tube = c.QGTUBE;

    COPY_IF_SET(r["TempInTS"], ti.TTTSIU);
    COPY_IF_SET(r["TempOutTS"], to.TTTSOU);
    // A design temperature that was not given sets no limit.
    if (is_given(d.TTDSNQ) && std::max(ti.TTTSIU, to.TTTSOU) > d.TTDSNQ)
        raise_message(c, MSG_TUBE_SIDE_ABOVE_DESIGN_TEMPERATURE, {{1, d.TTDSNQ, UK_TEMPERATURE}});

    COPY_IF_SET(r["TempInOT"], ai.TTARIU);
    COPY_IF_SET(r["TempOutOT"], ao.TTAROU);
    note_outlet_temperature(c);

    // The arguments pair the tube-side inlet with the x-side outlet and the tube-side outlet with
    // the x-side inlet, as at the two ends of a counterflow exchanger.
    COPY_IF_SET(r["LMTDEndPoints"], end_point_mean_difference(ti.TTTSIU, ao.TTAROU, to.TTTSOU, ai.TTARIU));
    if (c.QCNTRL.JPHARQ == 2) {
        r["HumidityRatioInOT"] = ai.GHARIU;
        r["HumidityRatioOutOT"] = ao.GHAROU;
        // Comes after the outlet humidity ratio is stored, because the check reads it back from
        // the slot.
        check_outlet_humidity(c, r);
    }

    COPY_IF_SET(r["PresOperInTS"], ti.PSTSIU);
    COPY_IF_SET(r["PresOperOutTS"], to.PSTSOU);
    // The higher of the two end pressures is held against the limit, and a design pressure that
    // was not given sets none.
    if (is_given(d.PSDSNQ) && std::max(ti.PSTSIU, to.PSTSOU) > d.PSDSNQ)
        raise_message(c, MSG_TUBE_SIDE_ABOVE_DESIGN_PRESSURE, {{1, d.PSDSNQ, UK_PRESSURE}});

    COPY_IF_SET(r["PresOperInOT"], ai.PSARIU);
    COPY_IF_SET(r["PresOperOutOT"], ao.PSAROU);
    r["PresDropCalcTS"] = r["PresOperInTS"] - r["PresOperOutTS"];
    COPY_IF_SET(r["PresDiffInOutOT"], r["PresOperInOT"] - r["PresOperOutOT"]);
    COPY_IF_SET(r["VelInTS"], g.VUTSIW);
    COPY_IF_SET(r["VelOutTS"], g.VUTSOW);
    COPY_IF_SET(r["VelInOT"], g.VUARIW);
    COPY_IF_SET(r["VelOutOT"], g.VUAROW);
    // The molecular weight is reported only if vapour is present at one end at least; an
    // all-liquid stream leaves the slot alone.
    if (r["MassQualVapInTS"] > 0.0 || r["MassQualVapOutTS"] > 0.0) COPY_IF_SET(r["MolWtTS"], c.WSTPRP.OGTSSW);
    if (c.WSTPRP.OGARSW > 0.0) COPY_IF_SET(r["MolWtOT"], c.WSTPRP.OGARSW);
    COPY_IF_SET(r["VelInletNoz"], g.VUNZIW);
    COPY_IF_SET(r["VelOutletNoz"], g.VUNZOW);
    r["VapFrcInTS"] = ti.XGTSIU;
    r["VapFrcOutTS"] = to.XGTSOU;
    // Calculated over allowed drop as a plain fraction: 60 kPa against 80 kPa allowed gives 0.75.
    // With an allowed drop of 0 or none given, the slot is left alone.
    store_quotient(r["DPratioTS"], r["PresDropCalcTS"], r["PresDropAlloTS"]);
    store_quotient(r["DPratioOT"], r["PresDropCalcOT"], r["PresDropAlloOT"]);
    for (int64_t m = 1; m <= 6; ++m) COPY_IF_SET(r[MATERIAL_DENSITIES(m)], tube.GDEXMQ(m));
    // Has to run before the two nozzle lines below, which read the liquid and vapour densities it
    // stores.
    fill_properties(c, r);
    COPY_IF_SET(r["Rhov2InletNoz"],
                nozzle_momentum_flux(r["VapFrcInTS"], r["VelInletNoz"], r["DensLiqInTS"], r["DensVapInTS"]));
    COPY_IF_SET(r["Rhov2OutletNoz"],
                nozzle_momentum_flux(r["VapFrcOutTS"], r["VelOutletNoz"], r["DensLiqOutTS"], r["DensVapOutTS"]));
    INT_TO_REAL_IF_SET(r["InletNozPerBundle"], c.QGUNIT.NNZINQ);
    INT_TO_REAL_IF_SET(r["OutletNozPerBundle"], c.QGUNIT.NNZOTQ);
    COPY_IF_SET(r["PresDesign"], d.PSDSNQ);
    COPY_IF_SET(r["TempDesign"], d.TTDSNQ);
    for (int64_t i = 1; i <= 13; ++i) COPY_IF_SET(r[XSIDE_VELOCITIES(i)], c.WPDARX.VUARXW(i));

    // Needs the operating pressures stored above and must come before the next two lines, which
    // copy the dew and bubble temperatures it may have just calculated.
    fill_phase_points(c, r);
    if (c.QHUNIT.TTTSDQ > 0.0) COPY_IF_SET(r["TempDewPtTS"], c.QHUNIT.TTTSDQ);
    if (c.QHUNIT.TTTSBQ > 0.0) COPY_IF_SET(r["TempBubPtTS"], c.QHUNIT.TTTSBQ);
    COPY_IF_SET(r["EnthalpyInletTS"], ti.SHTSIU);
    COPY_IF_SET(r["EnthalpyOutletTS"], to.SHTSOU);
    COPY_IF_SET(r["EnthalpyInletOT"], ai.SHARIU);
    COPY_IF_SET(r["EnthalpyOutletOT"], ao.SHAROU);
    COPY_IF_SET(r["MolWtGasInTS"], c.WSTPRP.OGTSGW(1));
    COPY_IF_SET(r["MolWtGasOutTS"], c.WSTPRP.OGTSGW(2));
}

// The three estimates of the fan speed and of each sound level.
constexpr ResultSlotRun FAN_SPEEDS = result_run("FanSpeedLow", 3);
constexpr ResultSlotRun SOUND_POWER_PER_FAN = result_run("SoundLevLowPerFan", 3);
constexpr ResultSlotRun SOUND_POWER_PER_UNIT = result_run("SoundLevLowPerUnit", 3);
constexpr ResultSlotRun SOUND_PRESSURE_FROM_FAN = result_run("SoundLevLowFrmFan", 3);
constexpr ResultSlotRun SOUND_PRESSURE_FROM_BUNDLE = result_run("SoundLevLowFrmBund", 3);

// Copies the fan and noise data and derives the mass velocity, fin efficiency, total power and fan
// coverage. X is the surface efficiency handed down by the caller.
void fill_fans(Core& c, const FinalResults& r, double X) {
    const QFANHW& f = c.QFANHW;
    const WNOISE& w = c.WNOISE;
    const QGUNIT& u = c.QGUNIT;
    const QGBUND& b = c.QGBUND;
    const bool E = c.QCNTRL.JEXCHQ != 2;
    // For exchanger code 2 these slots are left untouched, while the values copied directly are
    // reported for every code.
    auto E_copy = [&](double& slot, double v) {
        if (E) COPY_IF_SET(slot, v);
    };
    COPY_IF_SET(r["GroundClearance"], f.DHUNCQ);
    COPY_IF_SET(r["DistBundToExchExit"], f.DHBNEQ);
    E_copy(r["FanDiam"], f.DIFAEQ);
    COPY_IF_SET(r["FanDriveEfficiency"], f.EYFADQ);
    COPY_IF_SET(r["FanEfficiency"], f.EYFASQ);
    COPY_IF_SET(r["FanSpeedGiven"], f.RVFANQ);
    for (int64_t i = 1; i <= 3; ++i) COPY_IF_SET(r[FAN_SPEEDS(i)], w.RVFANW(i));
    COPY_IF_SET(r["AirPerFanAct"], w.VRFANW);
    COPY_IF_SET(r["VelFaceAct"], w.VUFACW);
    for (int64_t i = 1; i <= 3; ++i) COPY_IF_SET(r[SOUND_POWER_PER_FAN(i)], w.WAFANW(i));
    E_copy(r["DesignTempSummer"], c.UARINL.TTARIU);
    for (int64_t i = 1; i <= 3; ++i) COPY_IF_SET(r[SOUND_POWER_PER_UNIT(i)], w.WAUNWW(i));
    E_copy(r["DesignTempWinter"], f.TTFAWQ);
    COPY_IF_SET(r["BrakePowerSummer"], w.WWFASW);
    for (int64_t i = 1; i <= 3; ++i) COPY_IF_SET(r[SOUND_PRESSURE_FROM_FAN(i)], w.PAFA1W(i));
    COPY_IF_SET(r["BrakePowerWinter"], w.WWFAWW);
    for (int64_t i = 1; i <= 3; ++i) COPY_IF_SET(r[SOUND_PRESSURE_FROM_BUNDLE(i)], w.PAFA3W(i));
    COPY_IF_SET(r["PlenumDepth"], f.DHPNAQ);
    E_copy(r["VelFaceStd"], w.VUSTDW);
    E_copy(r["AirPerFanStd"], w.VRSTDW);
    E_copy(r["StdDensity"], w.GDSTDW);
    E_copy(r["StdPres"], w.PSSTDW);
    E_copy(r["StdTemp"], w.TTSTDW);
    COPY_IF_SET(r["Altitude"], f.DHALTQ);
    E_copy(r["DensAtFan"], w.GDFANW);
    E_copy(r["PresAtFan"], w.PSFANW);
    E_copy(r["TempFan"], w.TTFANW);
    // Uses the inlet density that fill_properties stored, so the states must be filled first. A
    // face velocity of 3 m/s at 1.2 kg/m3 gives 3.6 kg/m2 s.
    if (is_given(w.VUFACW) && is_given(r["DensVapInOT"])) COPY_IF_SET(r["MassVelOT"], w.VUFACW * r["DensVapInOT"]);

    // The fin efficiency from the surface efficiency X and the ratio r of total to bare area.
    bool finned = false;
    // The count of tube types is capped at the size of the table. One type with fins is enough to
    // have the efficiency reported; with plain tubes alone the slot stays as it was.
    for (int64_t k = 1; k <= std::min<int64_t>(c.QGTUBE.NFNTPQ, MAX_TUBE_TYPES); ++k)
        finned = finned || c.QGTUBE.JTPFNQ(k) != FIN_TYPE_PLAIN;
    const double ratio = c.WHUNIT.ARRTBW;
    // With X = 0.9 and a ratio of 20 this gives 1 - 0.1 x 1.05 = 0.895.
    if (X > 0.0 && finned && divides(ratio)) COPY_IF_SET(r["FinEfficiency"], 1.0 - (1.0 - X) * (1.0 + 1.0 / ratio));

    // The total rests on the winter power, not the summer one, multiplied by both counts: 10 kW
    // with counts of 2 and 3 gives 60 kW.
    if (E && is_given(w.WWFAWW))
        COPY_IF_SET(r["BrakePowerTotal"], w.WWFAWW * static_cast<double>(u.NFABYQ) * static_cast<double>(u.NBYUNQ));

    // The fans' swept area over the bundle face of a bay, in percent.
    const double face = b.DDBNWQ * b.DDBNLQ;
    const double bundles = static_cast<double>(u.NBNBYQ);
    double& coverage = r["FanCoverage"];
    // The factor 314.159 / 4 is the circle area factor times 100 for percent. Two fans of 4 m over
    // one bundle of 6 m by 10 m cover 314.159 x 16 x 2 / (4 x 60) = 41.9 %. At 3.9 m they cover
    // 39.8 %, which raises the message below.
    if (face > 0.0 && E && bundles != 0.0 && is_given(f.DIFAEQ))
        COPY_IF_SET(coverage, 314.159 * f.DIFAEQ * f.DIFAEQ * static_cast<double>(u.NFABYQ) / (4.0 * face * bundles));
    // Only a coverage actually worked out is checked.
    if (u.JTPFAQ != NO_FANS && is_given(coverage) && coverage < 40.0)
        raise_message(c, MSG_FAN_COVERAGE_BELOW_40, {{1, coverage, UK_NONE}});

    COPY_IF_SET(r["FanBladePitch"], w.PTBLDW);
    COPY_IF_SET(r["FanHubDiam"], w.DIHUBW);
    COPY_IF_SET(r["FanRPM"], f.RVFANQ);
    // The given speed is stored first and then replaced by that of the selected fan, so the order
    // of these two lines decides which one is reported.
    if (f.JFGIVQ == FANS_SELECTED) COPY_IF_SET(r["FanRPM"], w.RVSELW);
    COPY_IF_SET(r["SoundLevPressureFrmFan"], w.PASELW);
    COPY_IF_SET(r["SoundLevPowerPerFan"], w.WASELW);
    COPY_IF_SET(r["FanTipSpd"], w.VUTIPW);
    INT_TO_REAL_IF_SET(r["NumBlades"], w.NBLADW);
    COPY_IF_SET(r["SoundLevPowerPerUnit"], w.WAUNSW);
    COPY_IF_SET(r["SoundLevPressureFrmBund"], w.PAUNAW);
    COPY_IF_SET(r["FanVendor"], w.JFSELW);
}

// The weights and volumes of the unit's parts, and the nozzle data of the inlet (1) and outlet (2).
constexpr ResultSlotRun WEIGHTS = result_run("WtInletHeader", 10);
constexpr ResultSlotRun VOLUMES = result_run("VolInletheader", 7);
constexpr ResultSlotRun NOZZLE_OUTSIDE_DIAMETERS = result_run("NozODInlet", 2);
constexpr ResultSlotRun NOZZLE_FLANGE_THICKNESSES = result_run("NozFlangeTksInlet", 2);
constexpr ResultSlotRun NOZZLE_FLANGE_DIAMETERS = result_run("NozFlangeDiamInlet", 2);
constexpr ResultSlotRun NOZZLE_ORIENTATIONS = result_run("NozOrientationInlet", 2);

void fill_mechanics(Core& c, const FinalResults& r) {
    const WEIGHT& w = c.WEIGHT;
    const UNIT_RESULT_WORDS& k = c.UNIT_RESULT_WORDS;
    const auto& q = c.QGUNIT.GUNTXQ;
    namespace W = qgunit_word;
    // The array must keep the order of the result slots that start at WtInletHeader, since the
    // loop matches the two by position alone.
    const double weights[10] = {w.GWHDIW, w.GWHDOW, w.GWNZIW, w.GWNZOW, w.GWTUFW,
                                w.GWSFTW, w.GWBNEW, w.GWBNFW, w.GWUNEW, w.GWUNFW};
    for (int64_t i = 1; i <= 10; ++i) COPY_IF_SET(r[WEIGHTS(i)], weights[i - 1]);
    COPY_IF_SET(r["CostEquipment"], k.CSTOTW);
    COPY_IF_SET(r["CostLabor"], k.CSLABW);
    COPY_IF_SET(r["CostTubeMaterial"], k.CSTUBW);
    COPY_IF_SET(r["CostMaterial"], k.CSMATW);
    COPY_IF_SET(r["CostFans"], k.CSFANW);
    for (int64_t end = 0; end <= 1; ++end) {
        // The offset end is 0 for the inlet and 1 for the outlet. The slots count from 1, and the
        // outlet word of each pair directly follows the inlet word.
        COPY_IF_SET(r[NOZZLE_OUTSIDE_DIAMETERS(1 + end)], q(W::NOZZLE_OUTSIDE_DIAMETER + end));
        COPY_IF_SET(r[NOZZLE_FLANGE_THICKNESSES(1 + end)], q(W::NOZZLE_FLANGE_THICKNESS + end));
        COPY_IF_SET(r[NOZZLE_FLANGE_DIAMETERS(1 + end)], q(W::NOZZLE_FLANGE_DIAMETER + end));
        r[NOZZLE_ORIENTATIONS(1 + end)] = q(W::NOZZLE_ORIENTATION + end);
    }
    COPY_IF_SET(r["HeaderTksInletLong"], q(W::DDHLIQ));
    COPY_IF_SET(r["HeaderTksInletShrt"], q(W::DDHWIQ));
    COPY_IF_SET(r["TubesheetTksInlet"], q(W::DDTSHQ));
    COPY_IF_SET(r["TubesheetTksOther"], q(W::DDTSOQ));
    COPY_IF_SET(r["HeaderTksOtherLong"], q(W::DDHLOQ));
    COPY_IF_SET(r["HeaderTksOtherShrt"], q(W::DDHWOQ));
    COPY_IF_SET(r["HeaderCoverTksInlet"], q(W::DDPLTQ));
    // A total is stored only when both thicknesses are given; one of them alone would pass for the
    // sum.
    if (is_given(q(W::DDTSHQ)) && is_given(q(W::DDTSOQ)))
        COPY_IF_SET(r["TubesheetTksTotal"], q(W::DDTSHQ) + q(W::DDTSOQ));
    INT_TO_REAL_IF_SET(r["TubeSupportNum"], c.QGBUND.NSUPTQ);
    COPY_IF_SET(r["TubeSupportWidth"], c.QGBUND.TUBE_SUPPORT_WIDTH);
    const double volumes[7] = {w.VLHDIW, w.VLHDOW, w.VLTUBW, w.VLBNDW, w.VLUNTW, w.VLNZIW, w.VLNZOW};
    for (int64_t i = 1; i <= 7; ++i) COPY_IF_SET(r[VOLUMES(i)], volumes[i - 1]);

    r["LocFluidHS"] = static_cast<double>(c.QTHEAT.TUBE_SIDE_HOT_CODE);

    // The operating cost of the candidate before the current one of a design search.
    const DESIGN_CANDIDATE_TABLE& t = c.DESIGN_CANDIDATE_TABLE;
    const int64_t n = t.candidate_counter;
    // The counter stands one past the candidate reported: at 4 the costs of candidate 3 are
    // stored. On the first candidate there is no earlier one, and past the end of the table
    // nothing is read.
    if (n > 1 && n - 1 <= MAX_DESIGN_CANDIDATES) {
        r["CostOperating"] = t.operating_cost(n - 1);
        // The sum holds the equipment cost: with one beyond the results' range, which
        // CostEquipment leaves out, it would report a cost the results do not (warning 5020).
        const double total = t.operating_cost(n - 1) + t.price(n - 1);
        if (!(t.price(n - 1) > 1.0e15) && is_given(total)) r["CostOperatingandEquipment"] = total;
        r["CostPowerperKwhr"] = c.QDESGN.POWER_PRICE;
        r["PeriodofOperation"] = c.QDESGN.OPERATING_PERIOD;
    }
}

void fill_material_names(Core& c) {
    auto& names = c.MATERIAL_NAME_TEXTS.WDMATL;
    for (int64_t k = 1; k <= MATERIAL_SLOTS; ++k) {
        FixedText<80> text;
        MATERIAL_NAME_TEXT(c, 3, c.QGTUBE.JEXMTQ(k), text);
        // The name is built in a wider text and cut to the length the results hold; a shorter name
        // is taken whole.
        names(k) = text.view().substr(0, MATERIAL_NAME_LENGTH);
    }
}

}  // namespace

// Works out density times velocity squared for the flow in a nozzle. It returns the missing marker
// when the velocity or a density it needs is not given, so the caller can pass the result straight
// to a guarded copy.
double nozzle_momentum_flux(double x, double v, double liquid_density, double vapour_density) {
    if (!is_given(v)) return M;
    double rho = M;
    if (x <= 0.0) {
        // A single-phase flow needs only its own density, so the other one may be missing.
        rho = liquid_density;
    } else if (x >= 1.0) {
        rho = vapour_density;
    } else if (divides(vapour_density) && divides(liquid_density)) {
        // The specific volumes are averaged by mass, as for two phases moving at one speed. Half
        // vapour at 2 kg/m3 with liquid at 1000 kg/m3 gives 1 / (0.25 + 0.0005) = 3.99 kg/m3, so
        // 10 m/s makes about 399. If either density is 0 or missing, the result is the marker.
        rho = 1.0 / (x / vapour_density + (1.0 - x) / liquid_density);
    }
    if (!is_given(rho)) return M;
    return rho * v * v;
}

// The pressure drops come first because the later steps and the monitor output read them, and the
// sign change comes after every step that uses the calculated sign. A repeated call doesn't turn
// the signs back, since fill_pressure_drops stores the components afresh each time.
void fill_final_states(Core& c, int64_t passes, const FinalResults& r, double surface_efficiency) {
    // Keeps the pass loops within the per-pass tables: a negative count becomes 0, which skips the
    // loops, and one above the limit is cut to MAX_PASSES.
    const int64_t P = std::clamp<int64_t>(passes, 0, MAX_PASSES);
    fill_pressure_drops(c, P, r);
    if (c.QMONTR.JMNTRQ(MONITOR_FINAL_RESULTS) == SWITCH_ON) print_monitor(c, P, r);
    fill_pass_table(c, P);
    fill_states(c, r);
    fill_fans(c, r, surface_efficiency);
    fill_mechanics(c, r);
    // The fan and plenum components go to the host as the rise and the gain they are; a unit
    // without fans has none, which is 0, not the -0 a plain negation makes of it.
    r["PresDpFanOT"] = 0.0 - r["PresDpFanOT"];
    r["PresDpPlenumOT"] = 0.0 - r["PresDpPlenumOT"];
    fill_material_names(c);
}

}  // namespace wymo
