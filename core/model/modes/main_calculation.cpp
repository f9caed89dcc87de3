#include "core/model/modes/main_calculation.h"

#include <algorithm>
#include <cmath>

#include "core/core.h"
#include "core/geometry/geometry_trace.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/model/modes/main_calculation_blocks.h"
#include "core/model/march/iterations.h"
#include "core/model/march/step_loop.h"
#include "core/model/march/stream_ranges.h"
#include "core/model/march/sweeps.h"
#include "core/model/step/model_blocks.h"
#include "core/model/pressure/tube_side_pressure.h"
#include "core/model/step/step_tables.h"
#include "core/model/xside/xside_initial_field.h"
#include "core/properties/state/stream_state.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/messages.h"
#include "core/run/trace_print.h"
#include "data/message_names.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr int64_t OFF = 2;
constexpr int64_t ON = 1;
constexpr int64_t TUBE_SIDE_STREAM = 1;
constexpr int64_t LINEAR = 0;
constexpr int64_t FLASH_BY_TEMPERATURE = 1;
constexpr int64_t FLASH_BY_QUALITY = 3;
constexpr int64_t FLASH_BY_TEMPERATURE_VAPOUR_SIDE = -1;
constexpr double QUALITY_LOW = 1.0e-5, QUALITY_HIGH = 0.99999;
constexpr int64_t TRIAL = 2;  // JCNVG of a trial calculation: no step reports, overall test only

enum class Level { forward, backward, combined };

// The level's copies of the shared inputs, refreshed at every entry.
struct LevelCopies {
    double GFARF = 0, GFTHI = 0, GFTHO = 0, GFTSI = 0;
    double GHARI = 0, PSARI = 0, TTARI = 0;
    int64_t JIDAR = 2, JPHAR = 1, JPHTS = 1, JTPFA = 1;
    int64_t MONTR = 0;
    int64_t NBNDI = 1, NBNDJ = 1;
    int64_t NTSPS = 1, NTURM = 1, NTURW = 1, NTUSP = 1, NTUGM = 1, NTUGT = 1;
    int64_t JCNVG = 1, JDSTS = 2;
    double PSTSI = 0, TTTSI = 0, XGTSI = 0;
    double PSTSO = 0, TTTSO = 0, XGTSO = 0;
};

// The four end changes with their loss parts, in the order of the end routines' outputs.
struct EndChange {
    double out1 = 0, out2 = 0, out3 = 0, out4 = 0;
};

LevelCopies copy_inputs(Core& c) {
    LevelCopies k;
    k.GFARF = c.UPUNIT.GFARFU;
    k.GFTHI = c.UTSINL.GFTHIU;
    k.GFTHO = c.UTSOUT.GFTHOU;
    k.GFTSI = c.UTSINL.GFTSIU;
    k.GHARI = c.UARINL.GHARIU;
    k.PSARI = c.UARINL.PSARIU;
    k.TTARI = c.UARINL.TTARIU;
    k.JIDAR = c.QAIRDV.JIDARQ;
    k.JPHAR = c.QCNTRL.JPHARQ;
    k.JPHTS = c.QCNTRL.JPHTSQ;
    k.JTPFA = c.QGUNIT.JTPFAQ;
    k.MONTR = c.QDVICE.MONTRQ;
    k.NBNDI = std::max<int64_t>(1, c.QAIRDV.NBNDIQ);
    k.NBNDJ = std::max<int64_t>(1, c.QAIRDV.NBNDJQ);
    k.NTSPS = c.QGBUND.NTSPSQ;
    k.NTURM = c.QGBUND.NTURMQ;
    k.NTURW = c.QGBUND.NTURWQ;
    k.NTUSP = c.QGTUBE.NTUSPQ;
    k.NTUGM = c.TUBE_ARRANGEMENT_MAPS.NTUGM;
    k.NTUGT = c.TUBE_ARRANGEMENT_MAPS.NTUGT;
    k.JCNVG = c.QCNTRL.JCNVGQ;
    k.JDSTS = c.QCNTRL.JDSTSQ;
    k.PSTSI = c.UTSINL.PSTSIU;
    k.TTTSI = c.UTSINL.TTTSIU;
    k.XGTSI = c.UTSINL.XGTSIU;
    k.PSTSO = c.UTSOUT.PSTSOU;
    k.TTTSO = c.UTSOUT.TTTSOU;
    k.XGTSO = c.UTSOUT.XGTSOU;
    return k;
}

const char* level_name(Level level) { return level == Level::combined ? "MCITAA" : "MFITAA"; }

// The input trace. The combined level shows its outlet guess under the outlet's own names.
void input_trace(Core& c, Level level, const LevelCopies& k) {
    const int64_t unit = k.MONTR;
    write_trace_line(c, unit, std::string(" S/R ") + level_name(level) + " INPUT");
    TraceList air;
    air.add("GFARF", k.GFARF).add("GHARI", k.GHARI).add("PSARI", k.PSARI).add("TTARI", k.TTARI)
        .add("JIDAR", k.JIDAR).add("JTPFA", k.JTPFA);
    write_trace_list(c, unit, air);
    TraceList tube;
    tube.add("GFTHI", k.GFTHI).add("GFTHO", k.GFTHO).add("GFTSI", k.GFTSI).add("JPHTS", k.JPHTS);
    if (level == Level::forward)
        tube.add("PSTSI", k.PSTSI).add("TTTSI", k.TTTSI).add("XGTSI", k.XGTSI);
    else
        tube.add("PSTSO", k.PSTSO).add("TTTSO", k.TTTSO).add("XGTSO", k.XGTSO);
    write_trace_list(c, unit, tube);
}

void output_trace(Core& c, Level level, const LevelCopies& k, const IterationLevel& L, double P_end, double T_end,
                  double x_end, const EndChange& inlet, const EndChange& outlet) {
    const int64_t unit = k.MONTR;
    write_trace_line(c, unit, std::string(" S/R ") + level_name(level) + " OUTPUT");
    TraceList ends;
    ends.add("GHARO", L.GHARO).add("PSARO", L.PSARO).add("TTARO", L.TTARO);
    if (level == Level::backward)
        ends.add("PSTSI", P_end).add("TTTSI", T_end).add("XGTSI", x_end);
    else
        ends.add("PSTSO", P_end).add("TTTSO", T_end).add("XGTSO", x_end);
    write_trace_list(c, unit, ends);
    TraceList changes;
    changes.add("PDTS1", inlet.out1).add("PDTS2", inlet.out3).add("PDTS3", outlet.out1).add("PDTS4", outlet.out3);
    write_trace_list(c, unit, changes);
    write_trace_line(c, unit, " PDARX(1:13)");
    PRINT_REAL_ARRAY(c, L.PDARX.flat(), 1, 13, 13, 1, 1, 1, unit);
}

// The level's views of the field arrays and the maps, in the shape of the case.
IterationArrays field_arrays(Core& c, const LevelCopies& k) {
    MAIN_CALCULATION_FIELDS& f = c.MAIN_CALCULATION_FIELDS;
    TUBE_ARRANGEMENT_MAPS& m = c.TUBE_ARRANGEMENT_MAPS;
    const DimExtent groups{1, k.NTUGM};
    const DimExtent bands{c.QAIRDV.NBNDLQ, c.QAIRDV.NBNDHQ};
    auto node = [&](FArray<double, NODE_FIELD_CAPACITY>& v) {
        return ShapedRef<double, 3>(v.flat(), DimExtent{0, k.NTUSP}, groups, DimExtent{1, k.NTURW});
    };
    auto element = [&](FArray<double, ELEMENT_FIELD_CAPACITY>& v) {
        return ShapedRef<double, 3>(v.flat(), DimExtent{1, k.NTUSP}, groups, DimExtent{0, k.NTURW});
    };
    auto band = [&](FArray<double, BAND_FIELD_CAPACITY>& v) {
        return ShapedRef<double, 3>(v.flat(), bands, groups, DimExtent{0, k.NTURW});
    };
    int64_t groups_in_pass = 1;
    for (int64_t p = 1; p <= k.NTSPS; ++p) groups_in_pass = std::max(groups_in_pass, m.NTUST(2 * p - 1));
    return IterationArrays{
        node(f.SHTSS),
        node(f.SHTSU),
        node(f.DFTSSH),
        ShapedRef<int64_t, 3>(f.IITCN.flat(), DimExtent{0, k.NTUSP}, groups, DimExtent{1, k.NTURW}),
        element(f.GHARS),
        element(f.TTARS),
        band(f.PDARL),
        band(f.VUARL),
        ArrayRef<double>(&f.GFTSRG(1), 1, std::max<int64_t>(1, k.NTUGT)),
        ShapedRef<const double, 2>(ArrayRef<const double>(c.QAIRDV.GXARI.flat()), DimExtent{1, k.NBNDI},
                                   DimExtent{1, k.NBNDJ}),
        ShapedRef<double, 2>(f.PSARL.flat(), bands, groups),
        ShapedRef<const int64_t, 3>(ArrayRef<const int64_t>(m.NTUGP.flat()), DimExtent{1, k.NTURM},
                                    DimExtent{1, k.NTURW}, DimExtent{1, 3}),
        ShapedRef<const int64_t, 3>(ArrayRef<const int64_t>(m.NTUSG.flat()), groups, DimExtent{1, k.NTURW},
                                    DimExtent{1, 2}),
        ShapedRef<const int64_t, 2>(ArrayRef<const int64_t>(m.NTUSS.flat()), DimExtent{1, 5},
                                    DimExtent{1, std::max<int64_t>(1, k.NTUGT)}),
        ShapedRef<const int64_t, 2>(ArrayRef<const int64_t>(m.NTUST.flat()), DimExtent{1, 2}, DimExtent{1, k.NTSPS}),
        ShapedRef<double, 2>(c.WTTTUX.TTTUWW.flat(), DimExtent{1, k.NTSPS}, DimExtent{1, groups_in_pass}),
        ShapedRef<double, 4>(c.WTTTUX.TTTUXW.flat(), DimExtent{1, k.NTSPS}, DimExtent{1, groups_in_pass},
                             DimExtent{1, 5}, DimExtent{1, 2}),
        ArrayRef<double>(&f.GFTSRG_STEP(1), 1, std::max<int64_t>(1, k.NTUGT))};
}

// Steps 2 and 3 of every level: the x-side field and the inlet state with the installation
// components. The level record takes the density, the components and the face pressure.
int64_t start_field(Core& c, const LevelCopies& k, IterationLevel& L, int64_t IERFTL) {
    MAIN_CALCULATION_FIELDS& f = c.MAIN_CALCULATION_FIELDS;
    STEP_BALANCE_STATE& s = c.STEP_BALANCE_STATE;
    TUBE_ARRANGEMENT_MAPS& m = c.TUBE_ARRANGEMENT_MAPS;
    const ArrayRef<const int64_t> JMNTR = c.QMONTR.JMNTRQ.flat();
    const MarchFieldStorage storage{f.DFTSSH.flat(), f.SHTSS.flat(), f.SHTSU.flat(), f.IITCN.flat(),
                                    f.TTARS.flat(),  f.GHARS.flat(), f.PDARL.flat(), f.VUARL.flat(),
                                    f.PSARL.flat(),  ArrayRef<double>(&f.GFTSRG(1), 1, std::max<int64_t>(1, k.NTUGT))};
    const ShapedRef<const int64_t, 3> NTUSG(ArrayRef<const int64_t>(m.NTUSG.flat()), DimExtent{1, k.NTUGM},
                                            DimExtent{1, k.NTURW}, DimExtent{1, 2});
    const ShapedRef<const double, 2> TTARG(ArrayRef<const double>(c.QAIRDV.TTARI.flat()), DimExtent{1, k.NBNDI},
                                           DimExtent{1, k.NBNDJ});
    IERFTL = MFITAC(c, k.GHARI, k.NBNDI, k.NBNDJ, k.NTUGM, k.NTURW, NTUSG, k.NTUSP, k.TTARI, TTARG, storage, L.PDARX,
                    s.XSIDE_FIELD_MIN_TEMPERATURE, s.XSIDE_FIELD_MAX_TEMPERATURE, k.JIDAR, JMNTR, k.MONTR, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    return MFITAE(c, k.GFARF, k.GHARI, k.PSARI, k.TTARI, L.GDARI, L.PDARX, L.PSAR7, JMNTR, k.JPHAR, k.JTPFA, k.MONTR,
                  IERFTL);
}

IterationLevel level_record(const LevelCopies& k) {
    IterationLevel L;
    L.GFARF = k.GFARF;
    L.GFTSI = k.GFTSI;
    L.PSARI = k.PSARI;
    L.PSARO = k.PSARI;  // lowered by the x-side balance when there are no fans
    L.JCNVG = k.JCNVG;
    return L;
}

void copy_pdarx(Core& c, const IterationLevel& L) {
    for (int64_t i = 1; i <= 13; ++i) c.WPDARX.PDARXW(i) = L.PDARX(i);
}

// The shared results common to the three levels: the x-side outlet, the end changes with their
// loss parts (inlet nozzle, inlet header, outlet header, outlet nozzle) and the x-side components.
void write_common_results(Core& c, const IterationLevel& L, const EndChange& inlet, const EndChange& outlet) {
    c.UAROUT.GHAROU = L.GHARO;
    c.UAROUT.TTAROU = L.TTARO;
    c.UAROUT.PSAROU = L.PSARO;
    WPDTSX& w = c.WPDTSX;
    w.PDTS1W = inlet.out1;
    w.PDTS2W = inlet.out3;
    w.PDTS3W = outlet.out1;
    w.PDTS4W = outlet.out3;
    w.PLTS1W = inlet.out2;
    w.PLTS2W = inlet.out4;
    w.PLTS3W = outlet.out2;
    w.PLTS4W = outlet.out4;
    copy_pdarx(c, L);
}

// The march guards the pressure only along the tubes; the outlet header and nozzles take their
// loss after it. A loss there beyond what the stream has left gives an outlet pressure below the
// floor, and the outlet state flashed at it is no state of the stream: the same 3507 as along the
// tubes, so the results are suspect, and a search candidate is marked as one whose pressure ran
// out. The pressure stays as calculated, so the loss reported is still the correlations'.
int64_t guard_outlet_pressure(Core& c, double PSTSOU, int64_t IERFTL) {
    if (!(PSTSOU < LOWEST_TUBE_SIDE_PRESSURE)) return IERFTL;
    if (is_design_search(c.QCNTRL.JOPTNQ)) {
        c.STEP_BALANCE_STATE.TUBE_PRESSURE_RAN_OUT = 1;
        return IERFTL;
    }
    const int64_t raised = raise_message(c, MSG_TUBE_PRESSURE_TOO_LOW);
    return raised != 0 ? raised : IERFTL;
}

// The forward and the combined level: the inlet is known.
int64_t inlet_level(Core& c, Level level, int64_t IERFTL) {
    // The per-pass step heat of the final results is that of this calculation alone.
    clear_pass_step_heat(c);
    LevelCopies k = copy_inputs(c);
    const ArrayRef<const int64_t> JMNTR = c.QMONTR.JMNTRQ.flat();
    const bool traced = c.QMONTR.JMNTRQ(5) != OFF;
    if (traced) input_trace(c, level, k);
    const double factor = c.WPDTSX.PRESSURE_DROP_FACTOR;
    IterationLevel L = level_record(k);

    IERFTL = start_field(c, k, L, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    IterationArrays a = field_arrays(c, k);

    EndChange inlet, outlet;
    IERFTL = MFITAG(c, k.GFTHI, k.PSTSI, k.TTTSI, k.XGTSI, factor, inlet.out1, inlet.out2, inlet.out3, inlet.out4,
                    k.JPHTS, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    const double PSTSPI = k.PSTSI - inlet.out1 - inlet.out3;
    double SHTSI = 0;
    IERFTL = MAZTHX(c, PSTSPI, k.TTTSI, k.XGTSI, SHTSI, JMNTR, k.JPHTS, k.MONTR, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;

    double SHTSO = 0, PSTSPO = 0;
    if (level == Level::forward) {
        L.known_pressure = k.PSTSI;
        L.known_tube_end_pressure = PSTSPI;
        L.known_enthalpy = SHTSI;
        IERFTL = MFITBB(c, L, a, k.JDSTS, 0, IERFTL);
        if (IERFTL != IERFTL_DONE) return IERFTL;
        SHTSO = L.computed_enthalpy;
        PSTSPO = L.computed_tube_end_pressure;
    } else {
        c.UTSINL.SHTSIU = SHTSI;
        // The given outlet is the first guess of the first backward sweep.
        IERFTL = MBITAG(c, k.GFTHO, k.PSTSO, k.TTTSO, k.XGTSO, factor, outlet.out1, outlet.out2, outlet.out3,
                        outlet.out4, k.JPHTS, IERFTL);
        if (IERFTL != IERFTL_DONE) return IERFTL;
        PSTSPO = k.PSTSO + outlet.out1 + outlet.out3;
        double TTTSO = k.TTTSO;
        IERFTL = MAZTHX(c, PSTSPO, TTTSO, k.XGTSO, SHTSO, JMNTR, k.JPHTS, k.MONTR, IERFTL);
        if (IERFTL != IERFTL_DONE) return IERFTL;
        // Backward from the outlet (1), forward from the inlet (2), backward from the outlet the
        // forward sweep found (3), then the forward iteration to convergence (4).
        for (const int64_t index : {int64_t{1}, int64_t{2}, int64_t{3}, int64_t{4}}) {
            const bool forward = index % 2 == 0;
            if (forward) {
                L.known_pressure = k.PSTSI;
                L.known_tube_end_pressure = PSTSPI;
                L.known_enthalpy = c.UTSINL.SHTSIU;
                IERFTL = MFITBB(c, L, a, k.JDSTS, index, IERFTL);
            } else {
                L.known_pressure = k.PSTSO;
                L.known_tube_end_pressure = PSTSPO;
                L.known_enthalpy = SHTSO;
                IERFTL = MBITBB(c, L, a, k.JDSTS, index, IERFTL);
            }
            if (IERFTL != IERFTL_DONE) return IERFTL;
            copy_pdarx(c, L);
            if (forward) {
                SHTSO = L.computed_enthalpy;
                PSTSPO = L.computed_tube_end_pressure;
            }
        }
    }

    double TTTSO = 0, XGTSO = 0;
    IERFTL = MFITAK(c, k.GFTHO, PSTSPO, SHTSO, factor, outlet.out1, outlet.out2, outlet.out3, outlet.out4, TTTSO,
                    XGTSO, k.JPHTS, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;

    c.UTSINL.SHTSIU = SHTSI;
    c.UTSOUT.SHTSOU = SHTSO;
    c.UTSOUT.PSTSOU = PSTSPO - outlet.out1 - outlet.out3;
    c.UTSOUT.TTTSOU = TTTSO;
    c.UTSOUT.XGTSOU = XGTSO;
    write_common_results(c, L, inlet, outlet);
    if (traced) output_trace(c, level, k, L, c.UTSOUT.PSTSOU, TTTSO, XGTSO, inlet, outlet);
    return guard_outlet_pressure(c, c.UTSOUT.PSTSOU, IERFTL);
}

// The search of the backward level on the inlet: the inlet at the tube ends (enthalpy and
// pressure) and the last two trials' outlet errors for the secant.
struct InletSearch {
    double SHTSI = 0;   // J/kg
    double PSTSPI = 0;  // Pa
    int64_t trials = 0;
    double previous_SHTSI = 0, previous_error = 0;  // J/kg
    double slope = 1.0;  // d(outlet enthalpy) / d(inlet enthalpy) of the rating
    bool met = false;    // the outlet met, or the trial limit reached (limit_reached)
    bool limit_reached = false;
};

// An inlet found beyond the tube-side stream's property data by more than the data's own span
// is no answer but an extrapolation: the backward march of a condenser given an outlet that its
// surface cannot hold runs away to thousands of kelvin. That is no temperature cross: the case
// stops with the stream's state beyond its data (4035), the inlet found, the data's range and the
// limit passed. A stream without a temperature range is not judged.
int64_t inlet_within_table(Core& c, double TTTSI, int64_t IERFTL) {
    double low = 0.0, high = 0.0;
    if (!stream_table_range(c, TUBE_SIDE_STREAM, low, high)) return IERFTL;
    const double span = high - low;
    if (TTTSI >= low - span && TTTSI <= high + span) return IERFTL;
    const int64_t raised =
        raise_state_beyond_limit(c, TUBE_SIDE_STREAM, TTTSI, low, high, TTTSI < low ? low - span : high + span);
    return raised != 0 ? raised : IERFTL;
}

// A rating is smooth in its inlet, and from an estimate this close the secant meets the
// criterion in two or three trials; a search still open after this many is not converging.
constexpr int64_t INLET_TRIAL_LIMIT = 20;

// After a trial rating: met when its outlet enthalpy is within the main criterion (per cent of
// the enthalpy change, as the iteration's overall error) of the given outlet; otherwise the next
// inlet by a secant step on the enthalpy (the first with slope 1: the outlet follows the inlet
// with a slope between 0 and 1, so the first step falls short rather than beyond) and the
// pressure moved by the outlet's pressure error. At the limit the last inlet stands.
void next_inlet(const Core& c, InletSearch& s, const IterationLevel& L, double SHTSO, double PSTSPO) {
    ++s.trials;
    const double error = L.computed_enthalpy - SHTSO;
    if (std::fabs(error) <= 0.01 * c.QCNTRL.SHRTOQ * std::fabs(s.SHTSI - SHTSO)) {
        s.met = true;
        return;
    }
    if (s.trials >= INLET_TRIAL_LIMIT) {
        s.met = s.limit_reached = true;
        return;
    }
    if (s.trials > 1 && s.SHTSI != s.previous_SHTSI) {
        const double slope = (error - s.previous_error) / (s.SHTSI - s.previous_SHTSI);
        // A slope of the wrong sign is noise in the trials, not the exchanger: keep the last.
        if (std::isfinite(slope) && slope > 0.0) s.slope = slope;
    }
    s.previous_SHTSI = s.SHTSI;
    s.previous_error = error;
    s.SHTSI -= error / s.slope;
    s.PSTSPI += PSTSPO - L.computed_tube_end_pressure;
}

}  // namespace

int64_t MAZTHX(Core& c, double PSTS, double& TTTS, double XGTS, double& SHTS, ArrayRef<const int64_t> JMNTR,
               int64_t JPHTS, int64_t MONTR, int64_t IERFTL) {
    if (JMNTR(5) == ON) {
        write_trace_line(c, MONTR, " S/R MAZTHX INPUT TRACE");
        TraceList l;
        l.add("PSTS", PSTS).add("TTTS", TTTS).add("XGTS", XGTS).add("IERFTL", IERFTL).add("JPHTS", JPHTS)
            .add("MONTR", MONTR);
        write_trace_list(c, MONTR, l);
    }
    double x = XGTS, dTdh = 0;
    int64_t type = FLASH_BY_TEMPERATURE;
    if (JPHTS == PHASE_RULE_TWO_PHASE) {
        if (XGTS > QUALITY_LOW && XGTS < QUALITY_HIGH) type = FLASH_BY_QUALITY;
        else if (XGTS >= QUALITY_HIGH) type = FLASH_BY_TEMPERATURE_VAPOUR_SIDE;
    }
    // The quality a flash by temperature finds is not handed back: the caller's stands.
    STREAM_FLASH(c, TUBE_SIDE_STREAM, LINEAR, type, PSTS, TTTS, SHTS, x, dTdh);
    if (JMNTR(15) == ON || JMNTR(16) == ON) {
        write_trace_line(c, MONTR, " S/R MAZTHX MONITOR OUTPUT");
        TraceList l;
        if (JMNTR(15) == ON) l.add("SHTS", SHTS);
        if (JMNTR(16) == ON) l.add("TTTS", TTTS);
        write_trace_list(c, MONTR, l);
    }
    return IERFTL;
}

int64_t MFITAA(Core& c, int64_t IERFTL) { return inlet_level(c, Level::forward, IERFTL); }

int64_t MCITAA(Core& c, int64_t IERFTL) { return inlet_level(c, Level::combined, IERFTL); }

int64_t BACKWARD_MAIN_CALCULATION(Core& c, int64_t IERFTL) {
    // The per-pass step heat of the final results is that of this calculation alone.
    clear_pass_step_heat(c);
    LevelCopies k = copy_inputs(c);
    const ArrayRef<const int64_t> JMNTR = c.QMONTR.JMNTRQ.flat();
    const bool traced = c.QMONTR.JMNTRQ(5) != OFF;
    if (traced) input_trace(c, Level::backward, k);
    const double factor = c.WPDTSX.PRESSURE_DROP_FACTOR;
    IterationLevel L = level_record(k);

    IERFTL = start_field(c, k, L, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    IterationArrays a = field_arrays(c, k);

    EndChange inlet, outlet;
    IERFTL = MBITAG(c, k.GFTHO, k.PSTSO, k.TTTSO, k.XGTSO, factor, outlet.out1, outlet.out2, outlet.out3,
                    outlet.out4, k.JPHTS, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    const double PSTSPO = k.PSTSO + outlet.out1 + outlet.out3;
    double SHTSO = 0;
    IERFTL = MAZTHX(c, PSTSPO, k.TTTSO, k.XGTSO, SHTSO, JMNTR, k.JPHTS, k.MONTR, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;

    // The backward sweep starts every group of a pass at the pass's mixed outlet, but the rows
    // of a pass leave it at different states (the first row meets the coolest x-side): with more
    // than one row to a pass the inlet it finds is not the one whose forward rating gives the
    // outlet back (from hundredths of a kelvin to kelvins, growing with the duty of a pass). It
    // is the first estimate of a search on the inlet: trial forward ratings until the outlet is
    // met within the main criterion, then one forward rating at the inlet found makes the
    // results, as in every other mode.
    L.known_pressure = k.PSTSO;
    L.known_tube_end_pressure = PSTSPO;
    L.known_enthalpy = SHTSO;
    L.JCNVG = TRIAL;
    IERFTL = MBITBB(c, L, a, k.JDSTS, 0, IERFTL);
    if (IERFTL != IERFTL_DONE) return IERFTL;
    InletSearch search{L.computed_enthalpy, L.computed_tube_end_pressure};
    double TTTSI = 0, XGTSI = 0;
    for (;;) {
        IERFTL = MBITAK(c, k.GFTHI, search.PSTSPI, search.SHTSI, factor, inlet.out1, inlet.out2, inlet.out3,
                        inlet.out4, TTTSI, XGTSI, k.JPHTS, IERFTL);
        if (IERFTL != IERFTL_DONE) return IERFTL;
        IERFTL = inlet_within_table(c, TTTSI, IERFTL);
        if (IERFTL != IERFTL_DONE) return IERFTL;
        L.known_pressure = search.PSTSPI + inlet.out1 + inlet.out3;
        L.known_tube_end_pressure = search.PSTSPI;
        L.known_enthalpy = search.SHTSI;
        // The step balance bounds a forward march by the shared inlet state (as the combined
        // level's): it must be the inlet of this rating, not the deck's.
        c.UTSINL.SHTSIU = search.SHTSI;
        c.UTSINL.TTTSIU = TTTSI;
        if (search.met) break;
        IERFTL = MFITBB(c, L, a, k.JDSTS, 0, IERFTL);
        if (IERFTL != IERFTL_DONE) return IERFTL;
        next_inlet(c, search, L, SHTSO, PSTSPO);
        if (search.met && k.JCNVG == TRIAL) break;  // the last trial is already the rating asked for
    }
    if (k.JCNVG != TRIAL) {
        clear_pass_step_heat(c);
        L.JCNVG = k.JCNVG;
        IERFTL = MFITBB(c, L, a, k.JDSTS, 0, IERFTL);
        if (IERFTL != IERFTL_DONE) return IERFTL;
    }
    if (search.limit_reached) {
        // Counted after the rating, whose final sweep starts the case's counts afresh: the
        // results are those of the last inlet tried, as after the iteration's own limit.
        IERFTL = raise_iteration_limit(c, MSG_BACKWARD_ITERATION_LIMIT, search.trials, IERFTL);
        if (IERFTL != IERFTL_DONE) return IERFTL;
    }

    c.UTSINL.SHTSIU = search.SHTSI;
    c.UTSINL.PSTSIU = L.known_pressure;
    c.UTSINL.TTTSIU = TTTSI;
    c.UTSINL.XGTSIU = XGTSI;
    c.UTSOUT.SHTSOU = SHTSO;
    write_common_results(c, L, inlet, outlet);
    if (traced) output_trace(c, Level::backward, k, L, c.UTSINL.PSTSIU, TTTSI, XGTSI, inlet, outlet);
    return IERFTL;
}

}  // namespace wymo
