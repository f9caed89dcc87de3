/*
 * Derives the properties, velocities and dimensionless numbers of the tube side and the air side
 * at inlet and outlet, along with the fan-point, face and standard air states. stream_properties
 * runs the steps in a fixed order: tube records, tube properties, tube flow, nozzles, air side,
 * fan and face state, then the sloping-bundle correction. Results go out through the references in
 * UnitStreamPropertyResults, which the short UAPROP overload binds to the WSTPRP, WGFTSX and
 * WNOISE blocks. Two inputs are changed on the way: the tube outlet temperature and quality in
 * UTSOUT, and pressure drops 8 and 9 in WPDARX. End arrays use index 1 for the inlet and 2 for the
 * outlet, leaving 0 unused.
 */
#include "core/unitresults/unit_stream_properties.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/heat_transfer/wall_fouling.h"
#include "core/properties/equilibrium/flash.h"
#include "core/properties/equilibrium/kvalues.h"
#include "core/properties/state/air_water.h"
#include "core/properties/state/component_services.h"
#include "core/properties/state/set_bracket.h"
#include "core/properties/state/stream_record.h"
#include "core/properties/state/stream_state.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/messages.h"
#include "core/unitresults/trace_line.h"
#include "data/code_words.h"

namespace wymo {

// Rows are face velocities of 2.5, 3.0, 3.5 and 4.0 m/s, and columns are angles falling from 70 to
// 5 degrees in steps of 5, so column j stands for 75 - 5j. The lambda copies a zero-based array
// into the one-based FArray, hence the i - 1 and j - 1.
const FArray<double, 4, 14> SLOPING_BUNDLE_TABLE = [] {
    constexpr double rows[4][14] = {
        {1.0, 1.007, 1.016, 1.027, 1.04, 1.055, 1.073, 1.095, 1.12, 1.143, 1.167, 1.19, 1.213, 1.237},
        {1.0, 1.007, 1.013, 1.021, 1.032, 1.043, 1.057, 1.073, 1.093, 1.112, 1.131, 1.15, 1.168, 1.187},
        {1.0, 1.005, 1.01, 1.019, 1.028, 1.037, 1.047, 1.058, 1.071, 1.084, 1.097, 1.11, 1.123, 1.136},
        {1.0, 1.004, 1.01, 1.017, 1.024, 1.031, 1.039, 1.047, 1.056, 1.064, 1.073, 1.081, 1.09, 1.098}};
    FArray<double, 4, 14> t{};
    for (int64_t i = 1; i <= 4; ++i)
        for (int64_t j = 1; j <= 14; ++j) t(i, j) = rows[i - 1][j - 1];
    return t;
}();

namespace {

// This is 3.14159 / 4. A longer pi would slightly shift the round-tube and nozzle areas and the
// velocities derived from them.
constexpr double QUARTER_PI = 0.7853975;
constexpr double STANDARD_PRESSURE = 101300.0;
// Kelvin, which is 21.1 degrees C.
constexpr double STANDARD_TEMPERATURE = 294.25;
// Of the JPHARQ codes, this one alone gets a latent heat on the air side; codes below 3 share one
// fixed molecular weight.
constexpr int64_t HUMID_AIR = 2;
constexpr int64_t LINEAR = 0;  // interpolation flag of the stream flash

// Record slots read here.
constexpr int64_t LIQUID_SLOTS[5] = {1, 2, 3, 4, 5};      // density, cp, viscosity, k, sigma
constexpr int64_t GAS_SLOTS[4] = {11, 12, 13, 14};       // density, cp, viscosity, k
constexpr int64_t SLOT_LATENT = 8, SLOT_MOLW = 9, SLOT_BUBBLE = 18, SLOT_DEW = 19;
constexpr int64_t SLOT_P = 21, SLOT_T = 22, SLOT_X = 24, SLOT_VAPOUR_MOLW = 38;

using Record = FArray<double, STREAM_RECORD_SLOTS>;

// Calls the full property routine and keeps just the density; the array x takes the seven other
// results. The argument order is humidity, pressure, temperature.
double air_density(Core& c, double w, double P, double T, int64_t option) {
    double rho = 0, x[7] = {};
    HUMID_AIR_PROPERTIES(c, w, P, T, rho, x[0], x[1], x[2], x[3], x[4], x[5], x[6], option);
    return rho;
}

// The end geometry of step 1: index 1 the inlet, 2 the outlet.
struct EndGeometry {
    // The zeros matter because end_geometry adds weighted shares into these sums. A stays 0 for
    // round tubes, and tube_end_flow then works the area out from Di.
    double Di[3] = {}, Do[3] = {}, Dh[3] = {}, Dx[3] = {}, A[3] = {};
};

// Gives the tube dimensions at the two ends when a bundle mixes tube types. The count is clamped
// to at least 1, so the equal weights 1 / n cannot divide by zero and type 1 is read even when no
// count is set.
EndGeometry end_geometry(const Core& c) {
    const QGTUBE& t = c.QGTUBE;
    const QGBUND& b = c.QGBUND;
    EndGeometry g;
    const int64_t n = std::clamp<int64_t>(t.NFNTPQ, 1, MAX_TUBE_TYPES);
    auto take = [&](int end, int64_t k, double w) {
        g.Di[end] += w * t.DITUIQ(k);
        g.Do[end] += w * t.DITUEQ(k);
        g.Dh[end] += w * t.DITUHQ(k);
        g.Dx[end] += w * b.DIBNHQ(k);
        if (t.JSHTUQ > TUBE_SHAPE_ROUND) g.A[end] += w * t.ACTUSQ(k);
    };
    // Here the tube stream enters at the last tube type and leaves at the first. With two types of
    // inner diameter 0.022 and 0.020, end 1 gets 0.020 and end 2 gets 0.022; the other branch
    // gives both ends the mean, 0.021.
    if (c.QGUNIT.JFOTSQ <= 1) {
        take(1, n, 1.0);
        take(2, 1, 1.0);
    } else {
        for (int64_t k = 1; k <= n; ++k) {
            take(1, k, 1.0 / n);
            take(2, k, 1.0 / n);
        }
    }
    return g;
}

// The overloaded constructors choose the print format from the type of the argument, so block
// words print as real or integer without a flag at the call. A plain int fits both overloads
// equally well and does not compile; cast it to int64_t or double.
struct Named {
    Named(const char* n, double v) : name(n), value(v) {}
    Named(const char* n, int64_t v) : name(n), value(0), integer(v), is_integer(true) {}
    const char* name;
    double value;
    int64_t integer = 0;
    bool is_integer = false;
};

// A group of the monitor output: names over values, seven to a line.
void write_group(Core& c, std::initializer_list<Named> group) {
    const Named* p = group.begin();
    while (p != group.end()) {
        TraceLine names, values;
        for (int i = 0; i < 7 && p != group.end(); ++i, ++p) {
            names.name(p->name);
            if (p->is_integer) values.integer(p->integer);
            else values.real(p->value);
        }
        write_trace(c, names);
        write_trace(c, values);
    }
}

// Called before tube_end_records, so TTTSOU and XGTSOU appear as the caller handed them in and not
// as the outlet flash later rewrites them.
void input_trace(Core& c) {
    const auto& mon = c.QMONTR.JMNTRQ;
    if (mon(20) != 1) return;
    const QGTUBE& t = c.QGTUBE;
    const QGBUND& b = c.QGBUND;
    const QGUNIT& u = c.QGUNIT;
    const UTSINL& ti = c.UTSINL;
    const UTSOUT& to = c.UTSOUT;
    const UARINL& ai = c.UARINL;
    const UAROUT& ao = c.UAROUT;
    write_trace(c, "");
    write_trace(c, "S/R UAPROP INPUT TRACE");
    write_group(c, {{"JMNTRQ(8)", mon(8)}, {"JMNTRQ(12)", mon(12)}, {"JMNTRQ(14)", mon(14)},
                    {"JMNTRQ(18)", mon(18)}, {"MONTRQ", c.QDVICE.MONTRQ}, {"ACBNFQ", b.ACBNFQ},
                    {"NTSPSQ", b.NTSPSQ}});
    write_group(c, {{"NTURMQ", b.NTURMQ}, {"NTURWQ", b.NTURWQ}, {"ACBNSQ(1)", t.ACBNSQ(1)},
                    {"ACBNSQ(2)", t.ACBNSQ(2)}, {"DITUEQ(1)", t.DITUEQ(1)}, {"DITUIQ(1)", t.DITUIQ(1)},
                    {"NFNLRQ(1)", t.NFNLRQ(1)}});
    write_group(c, {{"ACBNSQ(3)", t.ACBNSQ(3)}, {"ACBNSQ(4)", t.ACBNSQ(4)}, {"NFNLRQ(2)", t.NFNLRQ(2)},
                    {"NFNLRQ(3)", t.NFNLRQ(3)}, {"NFNLRQ(4)", t.NFNLRQ(4)}});
    write_group(c, {{"NTUSPQ", t.NTUSPQ}, {"DINZIQ", u.DINZIQ}, {"DINZOQ", u.DINZOQ}, {"NFABYQ", u.NFABYQ},
                    {"NNZINQ", u.NNZINQ}, {"NNZOTQ", u.NNZOTQ}});
    // The second value is the tube count of the last pass. The clamp keeps the index inside the
    // array when NTSPSQ is 0 or too large, and tube_end_flow picks its outlet count the same way.
    write_group(c, {{"NTUPSQ(1)", u.NTUPSQ(1)},
                    {"NTUPSQ(M)", u.NTUPSQ(std::clamp<int64_t>(b.NTSPSQ, 1, MAX_PASSES))}});
    write_group(c, {{"GHARIU", ai.GHARIU}, {"PSARIU", ai.PSARIU}, {"TTARIU", ai.TTARIU},
                    {"GHAROU", ao.GHAROU}, {"PSAROU", ao.PSAROU}, {"TTAROU", ao.TTAROU},
                    {"GFARBU", c.UPUNIT.GFARBU}});
    write_group(c, {{"GFTSIU", ti.GFTSIU}, {"PSTSIU", ti.PSTSIU}, {"TTTSIU", ti.TTTSIU},
                    {"XGTSIU", ti.XGTSIU}, {"PSTSOU", to.PSTSOU}, {"TTTSOU", to.TTTSOU},
                    {"XGTSOU", to.XGTSOU}});
}

// Switches 8, 12, 14 and 18 each add their own group. With none of them set nothing is written,
// not even the title or the status lines at the end.
void monitor_output(Core& c, const UnitStreamPropertyResults& o, int64_t IERFTL) {
    const auto& mon = c.QMONTR.JMNTRQ;
    if (mon(8) != 1 && mon(12) != 1 && mon(14) != 1 && mon(18) != 1) return;
    write_trace(c, "");
    write_trace(c, "S/R UAPROP MONITOR OUTPUT");
    if (mon(8) == 1)
        write_group(c, {{"REARG(1)", o.REARG(1)}, {"REARG(2)", o.REARG(2)}, {"REXHG(1)", o.REXHG(1)},
                        {"REXHG(2)", o.REXHG(2)}, {"VUARI", o.VUARI}, {"VUARO", o.VUARO},
                        {"VUFAC", o.VUFAC}});
    if (mon(12) == 1)
        write_group(c, {{"CNARG(1)", o.CNARG(1)}, {"CNARG(2)", o.CNARG(2)}, {"CPARG(1)", o.CPARG(1)},
                        {"CPARG(2)", o.CPARG(2)}, {"GDARG(1)", o.GDARG(1)}, {"GDARG(2)", o.GDARG(2)},
                        {"OGARS", o.OGARS}, {"PNARG(1)", o.PNARG(1)}, {"PNARG(2)", o.PNARG(2)},
                        {"SLARG(1)", o.SLARG(1)}, {"SLARG(2)", o.SLARG(2)}, {"VDARG(1)", o.VDARG(1)},
                        {"VDARG(2)", o.VDARG(2)}});
    if (mon(14) == 1)
        write_group(c, {{"RETHL(1)", o.RETHL(1)}, {"RETHL(2)", o.RETHL(2)}, {"RETHG(1)", o.RETHG(1)},
                        {"RETHG(2)", o.RETHG(2)}, {"RETSL(1)", o.RETSL(1)}, {"RETSL(2)", o.RETSL(2)},
                        {"RETSG(1)", o.RETSG(1)}, {"RETSG(2)", o.RETSG(2)}, {"VUTSI", o.VUTSI},
                        {"VUTSO", o.VUTSO}, {"VUNZI", o.VUNZI}, {"VUNZO", o.VUNZO}});
    if (mon(18) == 1)
        write_group(c, {{"CNTSL(1)", o.CNTSL(1)}, {"CNTSL(2)", o.CNTSL(2)}, {"CNTSG(1)", o.CNTSG(1)},
                        {"CNTSG(2)", o.CNTSG(2)}, {"CPTSL(1)", o.CPTSL(1)}, {"CPTSL(2)", o.CPTSL(2)},
                        {"CPTSG(1)", o.CPTSG(1)}, {"CPTSG(2)", o.CPTSG(2)}, {"GDTSL(1)", o.GDTSL(1)},
                        {"GDTSL(2)", o.GDTSL(2)}, {"GDTSG(1)", o.GDTSG(1)}, {"GDTSG(2)", o.GDTSG(2)},
                        {"OGTSS", o.OGTSS}, {"PNTSL(1)", o.PNTSL(1)}, {"PNTSL(2)", o.PNTSL(2)},
                        {"PNTSG(1)", o.PNTSG(1)}, {"PNTSG(2)", o.PNTSG(2)}, {"SLTSG(1)", o.SLTSG(1)},
                        {"SLTSG(2)", o.SLTSG(2)}, {"SRTSL(1)", o.SRTSL(1)}, {"SRTSL(2)", o.SRTSL(2)},
                        {"VDTSL(1)", o.VDTSL(1)}, {"VDTSL(2)", o.VDTSL(2)}, {"VDTSG(1)", o.VDTSG(1)},
                        {"VDTSG(2)", o.VDTSG(2)}});
    write_trace(c, TraceLine().name("IERFTL"));
    write_trace(c, TraceLine().integer(IERFTL));
}

}  // namespace

// Interpolates the pressure-drop factor linearly in velocity and then in angle. For theta 47 and v
// 3.2, i is 2 with s = 0.4 and j is 5 with w = 0.4; Ta = 1.0304 and Tb = 1.0406, so the factor is
// 1.0406 - 0.4 * 0.0102 = 1.0365. At 70 degrees and above it returns 1 before the velocity is
// looked at, so no message is raised there.
double sloping_bundle_factor(Core& c, double theta, double v, int64_t& IERFTL) {
    if (theta >= 70.0) return 1.0;
    const MessageLayout words{4, c.QCNTRL.JUNOPQ};
    // Velocities outside 2 to 4 m/s raise a message and go on with a value inside the table. The
    // high one becomes 3.9999 and not 4, which the bracket search below finds without its special
    // case.
    if (v < 2.0) {
        IERFTL =
            raise_message(c, MSG_SLOPE_VELOCITY_BELOW_TABLE, {{1, v, UK_VELOCITY}, {2, 2.5, UK_VELOCITY}}, {}, words);
        v = 2.5;
    } else if (v > 4.0) {
        IERFTL = raise_message(c, MSG_SLOPE_VELOCITY_ABOVE_TABLE, {{1, v, UK_VELOCITY}, {2, 3.9999, UK_VELOCITY}}, {},
                               words);
        v = 3.9999;
    }
    // Rows stand for 2.5, 3.0, 3.5 and 4.0 m/s; 2.0-2.5 m/s reads row 1 and exactly 4.0 m/s
    // the top of the last bracket, so the factor does not jump back to 1 there.
    int64_t i = 0;
    // The first upper bound above v wins, and the test on i == 0 keeps later brackets from
    // replacing it. The angle search works the same way on falling bounds.
    for (int64_t k = 1; k <= 3 && i == 0; ++k)
        if (v < 2.5 + 0.5 * k) i = k;
    if (i == 0 && v <= 4.0) i = 3;
    int64_t j = 0;
    for (int64_t k = 1; k <= 13 && j == 0; ++k)
        if (theta > 70.0 - 5.0 * k) j = k;
    if (i == 0 || j == 0) return 1.0;
    // The clamp holds velocities from 2.0 to 2.5 on row 1, where the raw fraction would be
    // negative: 2.2 gives -0.6 and is taken as 0.
    const double s = std::clamp((v - 2.0 - 0.5 * i) / 0.5, 0.0, 1.0);
    const auto& T = SLOPING_BUNDLE_TABLE;
    const double Ta = T(i, j) + s * (T(i + 1, j) - T(i, j));
    const double Tb = T(i, j + 1) + s * (T(i + 1, j + 1) - T(i, j + 1));
    // w runs against the column number: it is 1 at the higher angle, column j, and 0 at the lower
    // one, column j + 1. That is why the result starts from Tb. An angle of exactly 60 gives j = 3
    // and w = 1, which is column 3 itself.
    const double w = (theta - (70.0 - 5.0 * j)) / 5.0;
    return Tb - w * (Tb - Ta);
}

namespace {

// The vapour fraction of a stream of components inside its split, flashed at the outlet's own
// state on the stream's equilibrium: the curve's qualities are those of its pressure levels, and
// between levels that straddle the highest two-phase pressure their blend is no split of the
// stream (a capture mix at 82.40 and 82.45 bar read 0.14 and 0.88 at one outlet temperature,
// where the flash gives about 0.2). A stream of tables, or a state the flash does not split,
// keeps the curve's quality.
void outlet_equilibrium_quality(Core& c, double T, double P, double& quality) {
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    const int64_t set = c.STREAM_SET_INDEX.STREAM_FIRST_SET(1);
    // The range test on set comes first because the later tests use it as an index. Each return in
    // this function leaves quality as the caller passed it, which is how the curve's value
    // survives.
    if (set < 1 || set > PACKAGE_DATA_SETS || d.SET_DATA_SOURCE(set) < 3 || d.SET_VLE_METHOD(set) != VLE_SRK) return;
    const ComponentRange present = PRESENT_COMPONENT_RANGE(c, 1);
    // A single component is turned away too, since temperature and pressure alone do not fix the
    // vapour fraction of a pure substance.
    if (present.first < 1 || present.last <= present.first || present.last > PACKAGE_COMPONENTS) return;
    FArray<double, PACKAGE_COMPONENTS> z{};
    double sum = 0.0;
    for (int64_t k = present.first; k <= present.last; ++k) sum += std::max(0.0, d.STREAM_COMPOSITION(1, k));
    if (!(sum > 0.0)) return;
    // The flash gets fractions that sum to 1, whatever scale the composition is held in: 2, 1 and
    // 1 become 0.5, 0.25 and 0.25. Negative entries count as zero in both the sum and the shares,
    // so the two loops must treat them alike.
    for (int64_t k = present.first; k <= present.last; ++k) z(k) = std::max(0.0, d.STREAM_COMPOSITION(1, k)) / sum;
    FEED_VAPOUR_QUALITY(c, present.first, present.last, VLE_SRK, T, P, z.flat(), d.COMPONENT_MOL_WEIGHT.flat(),
                        quality);
}

// The tube side's end records. The approach warning comes first; the outlet is flashed at its
// enthalpy along the curves as the march reads them (piecewise linear). The cubic reads another
// temperature at the same enthalpy, most of all beyond the curve's ends, where a condensate the
// march held a hair above the air inlet came out below it.
void tube_end_records(Core& c, Record (&rec)[3], int64_t& IERFTL) {
    const UTSINL& ti = c.UTSINL;
    UTSOUT& to = c.UTSOUT;
    // Compares the outlet temperature as it came in, before the flash below replaces it; moved
    // further down, the warning would judge a different temperature.
    if (std::fabs(to.TTTSOU - c.UARINL.TTARIU) < 0.05) IERFTL = raise_message(c, MSG_APPROACH_TEMPERATURE);
    // Pressure and temperature are placed in the record before the property call, which receives
    // nothing else that describes the state at this end.
    rec[1](SLOT_P) = ti.PSTSIU;
    rec[1](SLOT_T) = ti.TTTSIU;
    STREAM_PROPERTY_RECORD(c, 1, 2, 1, "", 0, rec[1].flat());
    {
        // Works on local copies, so the enthalpy in UTSOUT keeps its value while temperature and
        // quality are written back.
        double h = to.SHTSOU, T = to.TTTSOU, x = to.XGTSOU, slope = 0;
        STREAM_FLASH(c, 1, LINEAR, 2, to.PSTSOU, T, h, x, slope);
        to.TTTSOU = T;
        to.XGTSOU = x;
        // A quality of 0 or 1 means one phase, with no split to refine. XGTSOU already holds the
        // curve's quality here, so an early return in the call keeps it. The temperature is not
        // touched again.
        if (x > 0.0 && x < 1.0) outlet_equilibrium_quality(c, T, to.PSTSOU, to.XGTSOU);
    }
    rec[2](SLOT_P) = to.PSTSOU;
    rec[2](SLOT_T) = to.TTTSOU;
    STREAM_PROPERTY_RECORD(c, 1, 2, 1, "", 0, rec[2].flat());
}

// The tube side's end properties from the records: the phase the stream keeps masks the other's,
// and the latent heat stands only within the two-phase range.
void tube_end_properties(const Core& c, const UnitStreamPropertyResults& o, Record (&rec)[3]) {
    const QCNTRL& q = c.QCNTRL;
    for (int k = 1; k <= 2; ++k) {
        Record& R = rec[k];
        if (q.JPHTSQ == PHASE_RULE_LIQUID)
            for (int64_t s : GAS_SLOTS) R(s) = MISSING_VALUE;
        if (q.JPHTSQ == PHASE_RULE_VAPOUR)
            for (int64_t s : LIQUID_SLOTS) R(s) = MISSING_VALUE;
        o.GDTSL(k) = R(1), o.CPTSL(k) = R(2), o.VDTSL(k) = R(3), o.CNTSL(k) = R(4);
        o.SRTSL(k) = R(5);
        o.GDTSG(k) = R(11), o.CPTSG(k) = R(12), o.VDTSG(k) = R(13), o.CNTSG(k) = R(14);
        o.SLTSG(k) = R(SLOT_LATENT);
        o.OGTSGW(k) = R(SLOT_VAPOUR_MOLW);
    }
    o.OGTSS = rec[1](SLOT_MOLW);
    const double Tin = rec[1](SLOT_T), Tout = rec[2](SLOT_T);
    // With JSTHTQ 1 the tests look for an inlet below its bubble point and an outlet above its dew
    // point, as in a stream that is heated; otherwise for an inlet above dew and an outlet below
    // bubble, as in one that is cooled. In the second case, a bubble point of 350 and dew point of
    // 360 at both ends, with inlet 365 and outlet 355, mask the first latent heat and keep the
    // second.
    if (q.JSTHTQ == 1) {
        if (Tin < rec[1](SLOT_BUBBLE)) o.SLTSG(1) = MISSING_VALUE;
        if (rec[2](SLOT_DEW) < Tout) o.SLTSG(2) = MISSING_VALUE;
    } else {
        if (rec[1](SLOT_DEW) < Tin) o.SLTSG(1) = MISSING_VALUE;
        if (Tout < rec[2](SLOT_BUBBLE)) o.SLTSG(2) = MISSING_VALUE;
    }
}

// The tube side at both ends: mass fluxes, dimensionless numbers, mixture densities (rho, by end)
// and tube velocities, these last through the fouled bore where a fouling layer is given.
void tube_end_flow(Core& c, const UnitStreamPropertyResults& o, const EndGeometry& g, const Record (&rec)[3],
                   double (&rho)[3]) {
    const QCNTRL& q = c.QCNTRL;
    const QGTUBE& tube = c.QGTUBE;
    const QGBUND& bund = c.QGBUND;
    const UTSINL& ti = c.UTSINL;
    const UTSOUT& to = c.UTSOUT;
    double A[3], G[3] = {0, 0, 0};
    const double xq[3] = {0, ti.XGTSIU, to.XGTSOU};
    const int64_t tubes[3] = {0, c.QGUNIT.NTUPSQ(1),
                              c.QGUNIT.NTUPSQ(std::clamp<int64_t>(bund.NTSPSQ, 1, MAX_PASSES))};
    for (int k = 1; k <= 2; ++k) {
        A[k] = tube.JSHTUQ > TUBE_SHAPE_ROUND ? g.A[k] : QUARTER_PI * g.Di[k] * g.Di[k];
        // Both ends carry the inlet flow, since mass is conserved, but each divides by the tube
        // count of its own pass, the first or the last. Without area or tubes G stays 0, and so do
        // the Reynolds numbers and the velocity.
        if (A[k] > 1e-5 && tubes[k] > 0) G[k] = ti.GFTSIU * bund.NRPBNQ / (tubes[k] * A[k]);
        const double x = xq[k];
        // A masked viscosity holds the marker, so these two numbers are left unwritten for a phase
        // the stream does not have.
        if (o.VDTSL(k) > MISSING_VALUE) {
            o.RETSL(k) = (1 - x) * G[k] * g.Di[k] / o.VDTSL(k);
            o.RETHL(k) = (1 - x) * G[k] * g.Dh[k] / o.VDTSL(k);
        }
        if (o.VDTSG(k) > MISSING_VALUE) {
            o.RETSG(k) = x * G[k] * g.Di[k] / o.VDTSG(k);
            o.RETHG(k) = x * G[k] * g.Dh[k] / o.VDTSG(k);
        }
        if (o.CNTSL(k) > 1e-5) o.PNTSL(k) = o.CPTSL(k) * o.VDTSL(k) / o.CNTSL(k);
        if (o.CNTSG(k) > 1e-5) o.PNTSG(k) = o.CPTSG(k) * o.VDTSG(k) / o.CNTSG(k);
        // The single-phase branches are needed because the other phase's density is masked and
        // would spoil the blend. The mixture adds specific volumes: a quality of 0.2 with
        // densities 10 and 500 gives 1 / (0.02 + 0.0016) = 46.3.
        if (q.JPHTSQ == PHASE_RULE_LIQUID) rho[k] = o.GDTSL(k);
        else if (q.JPHTSQ == PHASE_RULE_VAPOUR) rho[k] = o.GDTSG(k);
        else rho[k] = 1.0 / (x / o.GDTSG(k) + (1 - x) / o.GDTSL(k));
    }
    o.VUTSI = G[1] / rho[1];
    o.VUTSO = G[2] / rho[2];

    QTFOUL& foul = c.QTFOUL;
    if (foul.JTFSPQ != 1) return;
    // Pointers let the loop correct the two result velocities in place. The distance along the
    // tube is 0 at the inlet and passes times tube length at the outlet, so 4 passes of 9 m give
    // 36.
    double* v[3] = {nullptr, &o.VUTSI, &o.VUTSO};
    const double Tk[3] = {0, ti.TTTSIU, to.TTTSOU};
    const double length[3] = {0, 0.0, bund.NTSPSQ * tube.ZDTUTQ};
    double parameter = 0.0;
    for (int k = 1; k <= 2; ++k) {
        // JTFSWQ decides what the resistance depends on: velocity, temperature, quality or
        // distance. The velocity cases read the bare-bore value, since the correction for this end
        // comes after the call. For other codes the parameter stays 0.
        switch (foul.JTFSWQ) {
            case 3: case 4: parameter = *v[k]; break;
            case 5: parameter = Tk[k]; break;
            case 6: case 8: parameter = xq[k]; break;
            case 7: parameter = length[k]; break;
            default: break;
        }
        const int64_t phase = rec[k](SLOT_X) > 1.0 ? 1 : 0;
        int64_t code = 0;
        double R = 0;
        TUBESIDE_FOULING_RESISTANCE(c, parameter, phase, code, R);
        // R and code are not used further. The layer thickness is read from QTFOUL after the call
        // and at each end, so whatever the call leaves there is what counts.
        const double bore = g.Di[k] - 2.0 * foul.DDTFLQ;
        // Continuity through the narrowed bore: a bore of 0.020 with a layer of 0.001 leaves
        // 0.018, and 1.5 m/s becomes 1.5 * (0.020 / 0.018)^2 = 1.85. A layer that fills the bore
        // leaves the velocity as it was.
        if (bore > 0) *v[k] = *v[k] * A[k] / (QUARTER_PI * bore * bore);
    }
}

// The x side's least-area velocities at both ends with their dimensionless numbers, the latent
// heat at the dew point of humid air and the molecular weight, and the sonic check.
void x_end_flow(Core& c, const UnitStreamPropertyResults& o, const EndGeometry& g, int64_t& IERFTL) {
    const QCNTRL& q = c.QCNTRL;
    const QGTUBE& tube = c.QGTUBE;
    const QGBUND& bund = c.QGBUND;
    const UARINL& ai = c.UARINL;
    const UAROUT& ao = c.UAROUT;
    const double wx[3] = {0, ai.GHARIU, ao.GHAROU}, Px[3] = {0, ai.PSARIU, ao.PSAROU};
    if (q.JPHARQ == HUMID_AIR)
        for (int k = 1; k <= 2; ++k) o.SLARG(k) = humid_air_latent_heat(wx[k], Px[k]);
    // Codes below 3 take the molecular weight of dry air; other fluids look theirs up at the inlet
    // state.
    if (q.JPHARQ < 3) {
        o.OGARS = 28.96;
    } else {
        int64_t flag = 0;
        BRACKET_PROPERTY_ENTRY(c, 2, 2, ai.TTARIU, ai.PSARIU, o.OGARS, flag);
    }

    const double per = static_cast<double>(tube.NTUSPQ) * bund.NTURMQ;
    const QXFOUL& xf = c.QXFOUL;
    // A1 is the area of the first tube type, replaced by the first ACAFSQ entry when that is
    // given. A2 starts equal to A1, then takes the area of the last tube type if there are
    // several, and last the ACAFSQ entry of the last row. The later assignments win, so their
    // order sets the priority.
    double A1 = tube.ACBNSQ(1) * per;
    if (xf.ACAFSQ(1) > 1e-5) A1 = xf.ACAFSQ(1) * per;
    double A2 = A1;
    if (tube.NFNTPQ > 1) A2 = tube.ACBNSQ(std::clamp<int64_t>(tube.NFNTPQ, 1, MAX_TUBE_TYPES)) * per;
    const int64_t last_row = std::clamp<int64_t>(bund.NTURWQ, 0, MAX_TUBE_ROWS);
    if (xf.ACAFSQ(last_row) * per > 1e-5) A2 = xf.ACAFSQ(last_row) * per;
    const double Gx[3] = {0, c.UPUNIT.GFARBU / A1, c.UPUNIT.GFARBU / A2};
    for (int k = 1; k <= 2; ++k) {
        o.REARG(k) = Gx[k] * g.Do[k] / o.VDARG(k);
        o.PNARG(k) = o.CPARG(k) * o.VDARG(k) / o.CNARG(k);
        o.REXHG(k) = Gx[k] * g.Dx[k] / o.VDARG(k);
    }
    o.VUARI = Gx[1] / o.GDARG(1);
    o.VUARO = Gx[2] / o.GDARG(2);
    const double vx[3] = {0, o.VUARI, o.VUARO};
    for (int k = 1; k <= 2; ++k) {
        // The speed of sound of a gas with a specific heat ratio of 1.3. At 101300 Pa and 1.2
        // kg/m3 it is 331 m/s, so the message comes above about 166 m/s. It reports the velocity
        // and its ratio to the speed of sound.
        const double sound = std::sqrt(1.3 * Px[k] / o.GDARG(k));
        if (0.5 * sound < vx[k])
            IERFTL = raise_message(c, k == 1 ? MSG_XSIDE_INLET_NEAR_SONIC : MSG_XSIDE_OUTLET_NEAR_SONIC,
                                   {{1, vx[k], UK_VELOCITY}, {2, vx[k] / sound, UK_NONE}}, {},
                                   MessageLayout{3, q.JUNOPQ});
    }
}

// The fan point and face densities, the face velocity against the least face velocity of the
// design limits when one is given, and the standard state. Without fans the fan point has no
// pressure or temperature, so its density keeps the marker rather than a value at unset
// conditions.
void fan_face_and_standard_state(Core& c, const UnitStreamPropertyResults& o, int64_t& IERFTL) {
    const QCNTRL& q = c.QCNTRL;
    const QGUNIT& unit = c.QGUNIT;
    const UARINL& ai = c.UARINL;
    const auto& dp = c.WPDARX.PDARXW;
    double Pf = ai.PSARIU - dp(8);
    bool fans = true;
    // Type 1 puts the fan in the entering air, at the inlet temperature; type 2 puts it in the
    // leaving air, at the outlet temperature and after more of the drops. The face density uses
    // the inlet temperature in both cases, with a pressure that depends on the type.
    if (unit.JTPFAQ == 1) {
        o.PSFANW = ai.PSARIU - (dp(1) + dp(2) + dp(3) + dp(4));
        o.TTFANW = ai.TTARIU;
        Pf = ai.PSARIU - (dp(1) + dp(3) + dp(4) + dp(5) + dp(6) + dp(8));
    } else if (unit.JTPFAQ == 2) {
        Pf = ai.PSARIU - (dp(1) + dp(8) + dp(10));
        o.PSFANW = ai.PSARIU - (dp(1) + dp(10) + dp(8) + dp(9) + dp(6) + dp(7) + dp(3) + dp(4));
        o.TTFANW = c.UAROUT.TTAROU;
    } else {
        fans = false;
    }
    if (fans) o.GDFANW = air_density(c, ai.GHARIU, o.PSFANW, o.TTFANW, q.JPHARQ);
    const double rho_face = air_density(c, ai.GHARIU, Pf, ai.TTARIU, q.JPHARQ);

    // (WXTDNQ beside the least face velocity is the least tube-side rho v^2, 1000 kg/(m s2) by
    // default, not a velocity.)
    const double per = static_cast<double>(c.QGTUBE.NTUSPQ) * c.QGBUND.NTURMQ;
    o.VUFAC = c.UPUNIT.GFARBU / (rho_face * c.QGBUND.ACBNFQ * per);
    const double least_face = c.QDESGN.MIN_FACE_VELOCITY;
    // A limit of practically zero means none was given. A velocity below the limit is reported but
    // kept.
    if (least_face > 1e-5 && o.VUFAC < least_face)
        IERFTL = raise_message(c, MSG_FACE_VELOCITY_LOW, {{1, o.VUFAC, UK_VELOCITY}, {2, least_face, UK_VELOCITY}});

    o.PSSTDW = STANDARD_PRESSURE;
    o.TTSTDW = STANDARD_TEMPERATURE;
    // The inlet humidity is kept, so the standard state differs from the inlet in pressure and
    // temperature alone. The fan selection later reads this density from WNOISE.
    o.GDSTDW = air_density(c, ai.GHARIU, STANDARD_PRESSURE, STANDARD_TEMPERATURE, q.JPHARQ);
    // The same mass flux at the standard density: a face velocity of 3.0 at 1.10 kg/m3 becomes 3.0
    // * 1.10 / 1.20 = 2.75 at 1.20 kg/m3.
    o.VUSTDW = o.VUFAC * rho_face / o.GDSTDW;
}

void stream_properties(Core& c, const UnitStreamPropertyResults& o, int64_t& IERFTL) {
    const QCNTRL& q = c.QCNTRL;
    const QGUNIT& unit = c.QGUNIT;
    const UARINL& ai = c.UARINL;
    const UAROUT& ao = c.UAROUT;
    // Taken once, so the tube side and the air side work from the same end dimensions.
    const EndGeometry g = end_geometry(c);

    input_trace(c);

    // 3-4: the tube side's end records and properties.
    Record rec[3] = {};
    tube_end_records(c, rec, IERFTL);
    tube_end_properties(c, o, rec);

    // 5-8: mass fluxes, dimensionless numbers, mixture densities and tube velocities.
    double rho[3];
    tube_end_flow(c, o, g, rec, rho);

    // 9: nozzles.
    const double unit_flow = c.WGFTSX.GFTSUW;
    const double bundles = static_cast<double>(unit.NBNBYQ) * unit.NBYUNQ;
    // Flow per nozzle over nozzle area and mixture density, so tube_end_flow must have filled rho
    // and WGFTSX must hold the unit flow. A flow of 60 through 6 bundles with 2 nozzles of 0.1
    // bore and density 800 gives 60 / (12 * 0.00785) / 800 = 0.80.
    o.VUNZI = unit_flow / (bundles * unit.NNZINQ * QUARTER_PI * unit.DINZIQ * unit.DINZIQ) / rho[1];
    o.VUNZO = unit_flow / (bundles * unit.NNZOTQ * QUARTER_PI * unit.DINZOQ * unit.DINZOQ) / rho[2];

    // 10: x-side properties at both ends.
    const double wx[3] = {0, ai.GHARIU, ao.GHAROU}, Px[3] = {0, ai.PSARIU, ao.PSAROU},
                 Tx[3] = {0, ai.TTARIU, ao.TTAROU};
    bool air_failed = false;
    // Both ends are evaluated even if the first fails, and the status is judged after the loop.
    // The array x takes the results not needed here.
    for (int k = 1; k <= 2; ++k) {
        double x[4] = {};
        if (HUMID_AIR_PROPERTIES(c, wx[k], Px[k], Tx[k], o.GDARG(k), x[0], o.CPARG(k), x[1],
                                 o.VDARG(k), x[2], o.CNARG(k), x[3], q.JPHARQ) == 1)
            air_failed = true;
    }
    // A failure at either end stops the steps that divide by these properties. The monitor output
    // below still runs and shows the status.
    if (air_failed) {
        IERFTL = 1;
    } else {
        // 11-12: latent heat, molecular weight, least-area velocities and the sonic check.
        x_end_flow(c, o, g, IERFTL);
        // 13-15: fan point, face density and velocity, standard state.
        fan_face_and_standard_state(c, o, IERFTL);
    }

    // 16: sloping bundles.
    if (unit.JSHFAQ > FRAME_FLAT) {
        // The table's angle is the complement of the tube inclination, and the sign of the slope
        // does not matter: an inclination of 30 or -30 looks up 60 degrees. Inclinations up to 20
        // degrees leave the factor at 1.
        const double F = sloping_bundle_factor(c, 90.0 - std::fabs(unit.ANTUIQ), o.VUFAC, IERFTL);
        // Scaled in place, so fan_static_pressure later sums the corrected drops. A second pass
        // over the same block would apply the factor again unless the drops were set anew.
        c.WPDARX.PDARXW(8) *= F;
        c.WPDARX.PDARXW(9) *= F;
    }

    // 17: monitor output.
    monitor_output(c, o, IERFTL);
}

}  // namespace

// The results object is const, yet its members refer to storage elsewhere, so a caller can gather
// the results in places of its own choice instead of the blocks.
void UAPROP(Core& c, const UnitStreamPropertyResults& o, int64_t& IERFTL) { stream_properties(c, o, IERFTL); }

// Designated initialisers must follow the order in which UnitStreamPropertyResults declares its
// members, so a new result goes in at the matching place here. GDSTDW lands in WNOISE, where the
// fan stage of the driver picks it up.
void UAPROP(Core& c, int64_t& IERFTL) {
    WSTPRP& r = c.WSTPRP;
    WGFTSX& f = c.WGFTSX;
    WNOISE& n = c.WNOISE;
    UAPROP(c, {.CNTSL = r.CNTSLW, .CNTSG = r.CNTSGW, .CPTSL = r.CPTSLW, .CPTSG = r.CPTSGW, .GDTSL = r.GDTSLW,
               .GDTSG = r.GDTSGW, .OGTSS = r.OGTSSW, .OGTSGW = r.OGTSGW, .PNTSL = r.PNTSLW, .PNTSG = r.PNTSGW,
               .RETHL = r.RETHLW, .RETHG = r.RETHGW, .RETSL = r.RETSLW, .RETSG = r.RETSGW, .REXHG = r.REXHGW,
               .SLTSG = r.SLTSGW, .SRTSL = r.SRTSLW, .VDTSL = r.VDTSLW, .VDTSG = r.VDTSGW, .CNARG = r.CNARGW,
               .CPARG = r.CPARGW, .GDARG = r.GDARGW, .OGARS = r.OGARSW, .PNARG = r.PNARGW, .REARG = r.REARGW,
               .SLARG = r.SLARGW, .VDARG = r.VDARGW, .VUARI = f.VUARIW, .VUARO = f.VUAROW, .VUFAC = n.VUFACW,
               .VUNZI = f.VUNZIW, .VUNZO = f.VUNZOW, .VUTSI = f.VUTSIW, .VUTSO = f.VUTSOW, .GDSTDW = n.GDSTDW,
               .PSSTDW = n.PSSTDW, .TTSTDW = n.TTSTDW, .GDFANW = n.GDFANW, .PSFANW = n.PSFANW, .TTFANW = n.TTFANW,
               .VUSTDW = n.VUSTDW}, IERFTL);
}

}  // namespace wymo
