/*
 * Turns a data set's raw temperature-enthalpy-quality curve into one the flash and property
 * evaluation can work with, and separately spaces points evenly in error along a tabulated curve.
 * The finishing steps share a small view of the set whose accessors return references, so each
 * step writes straight into the shared curve blocks and the next step reads what it left. Order
 * matters: the input table must be stored beforehand, reconciliation precedes cleaning, boundary
 * indices are read again afterwards, and the pressure slopes must exist before the pseudo-critical
 * estimate uses them. Sets of one stream go through in rising order, because a level is compared
 * with the one before it and rewrites that level's slopes.
 */
#include "core/properties/curves/curve_regrid.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/base/numeric.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/stream_curve_blocks.h"
#include "core/properties/components/stream_property_table.h"
#include "core/properties/curves/curve_slopes.h"
#include "core/properties/databanks/nel40_curves.h"
#include "core/properties/levels/level_table.h"
#include "core/properties/state/component_services.h"
#include "core/properties/state/phase_properties.h"
#include "core/properties/state/stream_state.h"

namespace wymo {

namespace {

constexpr int64_t N = PACKAGE_CURVE_POINTS;
constexpr int64_t TWO_PHASE = 2;
constexpr double LN_1E8 = 18.420680743952367;  // ln of the highest pseudo-critical pressure, 1e8 Pa
constexpr double ONE_BAR = 100000.0;

// The set being finished, with the stream it belongs to.
struct SetView {
    // The three references below are initialised from c, so c has to stay the first member; the
    // view is built from just core, set and stream.
    Core& c;
    int64_t k;  // data set
    int64_t s;  // stream
    DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    STREAM_SET_INDEX& x = c.STREAM_SET_INDEX;
    STREAM_COMPONENT_DEFINITIONS& def = c.STREAM_COMPONENT_DEFINITIONS;
    // Returned by reference: assigning through these accessors changes the stored curve, not a
    // copy.
    double& T(int64_t i) { return d.CURVE_TEMPERATURE(i, k); }
    double& h(int64_t i) { return d.CURVE_ENTHALPY(i, k); }
    double& q(int64_t i) { return d.CURVE_QUALITY(i, k); }
    int64_t points() const { return std::clamp<int64_t>(x.CURVE_POINT_COUNT(k), 0, N); }
    // A curve index of this or another set, 0 when it lies outside the curve's points.
    int64_t index(int64_t i) const { return i >= 1 && i <= N ? i : 0; }
    // Takes the set as an argument because the level comparison also needs the previous set's
    // boundaries. A result of 0 means "no such boundary", and callers test for it before indexing.
    int64_t bubble(int64_t set) const { return index(x.CURVE_BUBBLE_INDEX(set)); }
    int64_t dew(int64_t set) const { return index(x.CURVE_DEW_INDEX(set)); }
    double P() const { return d.SET_PRESSURE(k); }
    int64_t first_set() const { return x.STREAM_FIRST_SET(s); }
};

// ---- A: reconciling a generated set with its input table ---------------------------------------

// Code 3: the grid's temperatures are mapped so that its bubble and dew points fall on the input's,
// the liquid and vapour stretches scaled to keep their ends; then the set's tables are generated
// again on the mapped grid.
void regrid_on_input_boundaries(SetView& v, PROPERTY_REPORT_CONTEXT& context, double& Tb0, double& Td0,
                                PACKAGE_STATUS& status) {
    Core& c = v.c;
    const SET_INPUT_THX_TABLES& in = c.SET_INPUT_THX_TABLES;
    PROPERTY_PACKAGE_CONTROL& g = c.PROPERTY_PACKAGE_CONTROL;
    // An index of 0 means that the input table has no bubble or no dew point.
    const int64_t ib = in.INPUT_THX_INDEX(1, v.k), id = in.INPUT_THX_INDEX(2, v.k);
    const int64_t n = std::clamp<int64_t>(g.WC_POINT_COUNT, 0, PACKAGE_TABLE_POINTS);
    if (n < 1) return;

    // A boundary missing from the input keeps the grid's own temperature. If that puts the pair in
    // the wrong order, the missing one is placed to keep the generated width: with a grid of 350
    // to 360 and an input dew point of 340 alone, the bubble point becomes 340 - 10 = 330.
    double Tb_in = ib > 0 ? in.INPUT_THX(ib, 1, v.k) : Tb0;
    double Td_in = id > 0 ? in.INPUT_THX(id, 1, v.k) : Td0;
    if (Tb_in > Td_in) {
        if (ib == 0) Tb_in = Td_in - (Td0 - Tb0);
        if (id == 0) Td_in = Tb_in + (Td0 - Tb0);
        if (Tb_in > Td_in) std::swap(Tb_in, Td_in);
    }
    const double T1 = g.WC_TEMPERATURE(1), Tn = g.WC_TEMPERATURE(n);
    // Stretch of the two-phase part. A grid boiling from 300 to 320 mapped on 310 to 350 gives 40
    // / 20 = 2, so 305 goes to 310 + 5 x 2 = 320. A width of 0.001 or less would make the ratio
    // meaningless, so such a part is merely shifted.
    const double s2 = std::abs(Td0 - Tb0) > 0.001 ? (Td_in - Tb_in) / (Td0 - Tb0) : 1.0;
    // The mapped first and last grid temperatures: a later test that holds overrides an earlier.
    double u = T1;
    if (T1 < Tb0 && T1 >= Tb_in) u = Tb_in - (Tb0 - T1);
    if (T1 >= Tb0) u = Tb_in + s2 * (T1 - Tb0);
    if (T1 > Td0 && T1 > Td_in) u = T1;
    if (T1 > Td0 && T1 <= Td_in) u = Td_in + (T1 - Td0);
    double w = Tn;
    if (Tn > Td0 && Tn <= Td_in) w = Td_in + (Tn - Td0);
    if (Tn <= Td0) w = Tb_in + s2 * (Tn - Tb0);
    if (Tn < Tb0 && Tn < Tb_in) w = Tn;
    if (Tn < Tb0 && Tn >= Tb_in) w = Tb_in - (Tb0 - Tn);
    // These factors make the three stretches join: the liquid one runs from u at the first point
    // to the input bubble point, the vapour one from the input dew point to w at the last. A
    // stretch of almost no length takes factor 1.
    const double sL = std::abs(Tb0 - T1) > 0.001 ? (Tb_in - u) / (Tb0 - T1) : 1.0;
    const double sV = std::abs(Tn - Td0) > 0.001 ? (w - Td_in) / (Tn - Td0) : 1.0;

    // A bubble index below 2 leaves no liquid stretch, so the mapping starts with the two-phase
    // formula at point 1.
    const int64_t a = g.WC_BUBBLE_INDEX >= 2 ? g.WC_BUBBLE_INDEX : 1;
    const int64_t z = std::min(n, g.WC_DEW_INDEX);
    for (int64_t i = 1; i <= n; ++i) {
        // T is a reference into the grid, which is why T1 and Tn were copied beforehand: the first
        // pass already overwrites point 1.
        double& T = g.WC_TEMPERATURE(i);
        if (i < a) T = u + (T - T1) * sL;
        else if (i <= z) T = Tb_in + (T - Tb0) * s2;
        else T = Td_in + (T - Td0) * sV;
    }
    // Both are the caller's variables; the mapped boundaries replace the entry ones there, for use
    // when the curve is cleaned.
    Tb0 = Tb_in;
    Td0 = Td_in;

    // The databank's curves where the stream draws on it and the set lies within its range.
    const bool nel40 = v.def.STREAM_ALL_NEL40(v.s) > 0 && v.P() < 1.0e8 && g.WC_TEMPERATURE(n) <= 1000.0 &&
                       Td_in <= 1000.0 && v.def.SET_STREAM_TAG(2, v.k) <= 1;
    if (nel40) {
        GENERATE_NEL40_CURVES(c, context, v.k, status);
    } else {
        BUILD_STREAM_PROPERTY_TABLE(c, v.k, v.def.COMPONENT_CRITICAL_T.flat(), v.def.COMPONENT_MOL_WEIGHT.flat());
    }
}

// Code 4 (qualities found by flash between the input's bubble and dew points) and code 5: the
// curve becomes the input table.
void replace_curve_by_input(SetView& v, int64_t code, int64_t e0, int64_t f0) {
    // With code 4 the input keeps its temperatures and enthalpies and has its qualities replaced;
    // with code 5 all three columns are taken as they stand. The old curve is overwritten last,
    // because e0 and f0 index it and the temperatures for the flashes are derived from it.
    Core& c = v.c;
    SET_INPUT_THX_TABLES& in = c.SET_INPUT_THX_TABLES;
    const int64_t ib = in.INPUT_THX_INDEX(1, v.k), id = in.INPUT_THX_INDEX(2, v.k);
    const int64_t m = in.INPUT_THX_INDEX(3, v.k);
    if (code == 4) {
        double r = 0.0, Tb_in = 0.0;
        const bool both = e0 > 0 && f0 > 0 && ib > 0 && id > 0;
        if (both) {
            Tb_in = in.INPUT_THX(ib, 1, v.k);
            const double span = in.INPUT_THX(id, 1, v.k) - Tb_in;
            // Ratio of the curve's boiling range to the input's. For a curve from 300 to 310 and
            // an input from 290 to 330, r is 0.25, and the input point at 310 is flashed at 300 +
            // 0.25 x 20 = 305. With a zero input range every ratio is 0.
            r = span != 0.0 ? (v.T(f0) - v.T(e0)) / span : 0.0;
        }
        for (int64_t p = 1; p <= m; ++p) {
            double& x = in.INPUT_THX(p, 3, v.k);
            // Starting value by position: liquid up to the bubble index, vapour beyond it. The
            // flash then replaces it strictly between the two boundaries, and just when both the
            // curve and the input have both of them.
            x = p <= ib ? 0.0 : 1.0;
            if (both && p > ib && p < id) {
                double T = v.T(e0) + r * (in.INPUT_THX(p, 1, v.k) - Tb_in), h = 0.0, dTdh = 0.0;
                STREAM_FLASH(c, v.s, 1, FLASH_GIVEN_T, c.PROPERTY_PACKAGE_CONTROL.WC_GRID_PRESSURE(), T, h, x, dTdh);
            }
        }
    }
    // From here on the set's indices refer to the input's points, so indices read earlier no
    // longer describe this curve's boundaries.
    v.x.CURVE_BUBBLE_INDEX(v.k) = ib;
    v.x.CURVE_DEW_INDEX(v.k) = id;
    v.x.CURVE_POINT_COUNT(v.k) = m;
    for (int64_t p = 1; p <= m; ++p) {
        v.T(p) = in.INPUT_THX(p, 1, v.k);
        v.h(p) = in.INPUT_THX(p, 2, v.k);
        v.q(p) = in.INPUT_THX(p, 3, v.k);
    }
}

// ---- B1: a usable curve ---------------------------------------------------------------------------

void clean_curve(SetView& v, PROPERTY_REPORT_CONTEXT& context, int64_t e0, int64_t f0, double Tb0, double Td0,
                 PACKAGE_STATUS& status) {
    const int64_t m = v.points();
    if (m < 1) return;
    // Smallest enthalpy step accepted: one ten-thousandth of the end-to-end change, but at least
    // 1. A change of 50000 gives a step of 5.
    const double Y = std::max(1.0, 1.0e-4 * std::abs(v.h(m) - v.h(1)));
    // A pure component boils at one temperature: its bubble and dew points stay equal.
    const bool one_component = e0 > 0 && f0 > 0 && std::abs(Td0 - Tb0) < 0.01;
    // H and D are the running shifts of enthalpy and temperature. Carrying them to the later
    // points keeps the steps after a widened one at their old size.
    double H = 0.0, D = 0.0;
    bool enthalpy_falls = false, quality_falls = false;
    for (int64_t i = 2; i <= m; ++i) {
        // With Y = 1, the enthalpies 100, 100, 100, 200 become 100, 101, 102, 202: the second and
        // third points each add 1 to the shift, and the last receives both.
        v.h(i) += H;
        if (std::abs(v.h(i) - v.h(i - 1)) < Y) {
            H += Y;
            v.h(i) += Y;
        }
        // A fall smaller than Y has just been lifted above the previous point, so what is caught
        // here is a fall of Y or more; it is reported and left in the curve.
        if (v.h(i) < v.h(i - 1)) enthalpy_falls = true;
        if (v.q(i) < v.q(i - 1) - 1.0e-5) quality_falls = true;
        v.T(i) += D;
        // Widened to 0.001 K, and every later point moved with it, as the enthalpies are.
        if (!one_component && v.T(i) < v.T(i - 1) + 0.001) {
            D += 0.001;
            v.T(i) += 0.001;
        }
    }
    // The flags gather the findings of the whole loop, so a curve yields at most one message of
    // each kind however many points fall.
    const std::array<int64_t, 1> set{v.k};
    if (enthalpy_falls) PROPERTY_MESSAGE(v.c, context, PROPERTY_ERROR, 18, v.s, 0.0, "     ", 0, set, {}, status);
    if (quality_falls) PROPERTY_MESSAGE(v.c, context, PROPERTY_WARNING, 24, v.s, v.P(), "     ", 0, {}, {}, status);
}

// ---- B3: Clausius-Clapeyron slopes of an input set ----------------------------------------------

void input_set_slopes(SetView& v, int64_t e, int64_t f) {
    DATA_SET_CURVES& d = v.d;
    // Neutral values come first, so that a set leaving at the next test does not keep slopes from
    // an earlier calculation.
    for (int64_t w = 1; w <= 2; ++w) {
        d.SET_BOUNDARY_SLOPE(w, v.k) = 0.0;
        d.SET_BOUNDARY_FACTOR(w, v.k) = 1.0;
    }
    if (v.def.SET_PHASE_CODE(v.k) != TWO_PHASE || e < 1 || f < 1) return;

    const double P = v.P();
    const double Tb = v.T(e), Td = v.T(f);
    const std::array<int64_t, 5> liquid_wanted{1, 1, 0, 0, 0}, vapour_wanted{1, 0, 0, 0, 0};
    struct PointData {
        double rho_l = 0.0, cp_l = 0.0, rho_v = 0.0;
    };
    // Properties of both phases at the set's pressure. The liquid call asks for two values and the
    // vapour call for one, as the marks in the wanted arrays say.
    auto look_up = [&](double T) {
        std::array<double, 5> liquid{}, vapour{};
        STREAM_PROPERTY_LOOKUP(v.c, v.s, 0, 1, T, P, ArrayRef<const int64_t>(liquid_wanted.data(), 1, 5),
                               ArrayRef<double>(liquid.data(), 1, 5));
        STREAM_PROPERTY_LOOKUP(v.c, v.s, 0, 2, T, P, ArrayRef<const int64_t>(vapour_wanted.data(), 1, 5),
                               ArrayRef<double>(vapour.data(), 1, 5));
        // The vapour is never taken denser than 0.9 of the liquid: the volume change stays positive.
        return PointData{liquid[0], liquid[1], std::min(vapour[0], 0.9 * liquid[0])};
    };
    const PointData b = look_up(Tb), w = look_up(Td);
    const double Lb = v.c.LEVEL_PROPERTY_TABLES.LEVEL_LATENT_HEAT(e, v.k);
    const double Ld = v.c.LEVEL_PROPERTY_TABLES.LEVEL_LATENT_HEAT(f, v.k);
    // dT/d ln P = P T dv / L, never below a tenth of T; data that give no finite slope (no density,
    // no latent heat) take that floor.
    auto slope = [&](double T, const PointData& p, double L) {
        // For P = 1e6, T = 300, densities 20 and 500 and L = 3e5, the volume change is 0.05 -
        // 0.002 = 0.048 and dT is 48, above the floor of 30. A zero density or latent heat gives
        // an infinity or a NaN, which the next line catches.
        const double dT = P * T * (1.0 / p.rho_v - 1.0 / p.rho_l) / L;
        return std::isfinite(dT) ? std::max(dT, 0.1 * T) : 0.1 * T;
    };
    const double dTb = slope(Tb, b, Lb), dTd = slope(Td, w, Ld);
    const double Tm = std::max((Tb + Td) / 2.0, 0.9 * Td);
    // Slope of ln P against 1/T, averaged over both boundaries: d ln P / d(1/T) = -T^2 / (dT/d ln
    // P). It is negative because the slopes have a positive floor.
    const double B = -(Tb * Tb / dTb + Td * Td / dTd) / 2.0;
    // Follows the straight line of ln P against 1/T from the mean boiling temperature to 1 bar,
    // giving an estimated normal boiling temperature.
    const double T_one_bar = 1.0 / (1.0 / Tm - std::log(P / ONE_BAR) / B);
    // The lower limit of 1.05 Td keeps Tc - Td positive, and the dew factor below divides by that
    // difference.
    const double Tc = std::max(T_one_bar / 0.635, 1.05 * Td);
    d.SET_BOUNDARY_SLOPE(1, v.k) = dTb;
    d.SET_BOUNDARY_SLOPE(2, v.k) = dTd;
    // The factors are enthalpy changes along the boundary per unit of ln P: a heat capacity times
    // the temperature slope.
    d.SET_BOUNDARY_FACTOR(1, v.k) = b.cp_l * dTb;
    // Saturated vapour enthalpy is that of the liquid plus the latent heat. Under Watson's rule
    // the latent heat goes with (Tc - T)^0.38, whose temperature derivative is -0.38 L / (Tc - T),
    // hence the term taken off the liquid heat capacity.
    d.SET_BOUNDARY_FACTOR(2, v.k) = (w.cp_l - 0.38 * Ld / (Tc - Td)) * dTd;
}

// ---- B4: slopes between this level and the one before -------------------------------------------

// One boundary (bubble: side 1, nudge down; dew: side 2, nudge up) between set k and set kp.
void level_boundary_slope(SetView& v, PROPERTY_REPORT_CONTEXT& context, int64_t side, int64_t i, int64_t ip,
                          int64_t kp, double lnr, PACKAGE_STATUS& status) {
    // Divides the change of boundary temperature and enthalpy between the two levels by lnr, the
    // logarithm of their pressure ratio. The caller guarantees that both indices are valid and
    // that lnr is finite and not zero.
    Core& c = v.c;
    DATA_SET_CURVES& d = v.d;
    const bool dew = side == 2;
    const double T_prev = d.CURVE_TEMPERATURE(ip, kp);
    double dT = v.T(i) - T_prev;
    if (std::abs(dT) < 0.001) {
        const double old = v.T(i);
        double moved = dew ? old + 0.01 : old - 0.01;
        // Not past the middle of the interval on the side it moves to.
        if (!dew && i > 1) moved = std::max(moved, (old + v.T(i - 1)) / 2.0);
        // A dew point at 300 with the next point at 300.004 moves to 300.002 rather than 300.01,
        // so the temperatures keep their order.
        if (dew && i < v.points()) moved = std::min(moved, (old + v.T(i + 1)) / 2.0);
        v.T(i) = moved;
        ADD_CHECK_MESSAGE(c, {.severity = CHECK_WARNING, .code = LEVEL_TEMPERATURE_MOVED, .record = v.s,
                              .values = {v.P(), old, moved}, .kinds = {IK_PRESSURE, IK_TEMPERATURE, IK_TEMPERATURE}},
                          status);
        // Just this set's point has moved; the previous level's temperature stands, so the
        // difference has to be taken again.
        dT = v.T(i) - T_prev;
    }
    double slope = dT / lnr;
    const std::array<int64_t, 2> levels{kp - v.first_set() + 1, v.k - v.first_set() + 1};
    const std::array<double, 2> temperatures{T_prev, v.T(i)};
    const double which = dew ? 1.0 : 0.0;
    // A nudge need not be enough: a difference of 0.01 with lnr = 2 gives 0.005, below the limit,
    // so the error is reported and 0.01 used. A negative slope of sufficient size brings a warning
    // but is kept.
    if (std::abs(dT) >= 0.001 && std::abs(slope) >= 0.01) {
        if (slope < 0.0)
            PROPERTY_MESSAGE(c, context, PROPERTY_WARNING, 57, v.s, which, "     ", 0, levels, temperatures, status);
    } else {
        PROPERTY_MESSAGE(c, context, PROPERTY_ERROR, 54, v.s, which, "     ", 0, levels, temperatures, status);
        slope = 0.01;
    }
    const double dh = v.h(i) - d.CURVE_ENTHALPY(ip, kp);
    // With an enthalpy change of 1 or less the factor already stored for this set stays, and it is
    // that value which is copied to the previous set below.
    if (std::abs(dh) > 1.0) d.SET_BOUNDARY_FACTOR(side, v.k) = dh / lnr;
    d.SET_BOUNDARY_SLOPE(side, v.k) = slope;
    // The previous set takes over this slope as well. As sets come in rising order, a middle level
    // ends with the slope towards the level after it, replacing the one it got from the level
    // before.
    d.SET_BOUNDARY_SLOPE(side, kp) = slope;
    d.SET_BOUNDARY_FACTOR(side, kp) = d.SET_BOUNDARY_FACTOR(side, v.k);
}

void level_slopes(SetView& v, PROPERTY_REPORT_CONTEXT& context, int64_t e, int64_t f, PACKAGE_STATUS& status) {
    const int64_t kp = v.k - 1;
    // The neighbour is simply the preceding set number, so it has to belong to the same stream; a
    // stream's first set has nothing to compare with.
    if (v.k <= v.first_set() || kp < 1 || v.x.SET_STREAM(kp) != v.s) return;
    if (v.def.SET_DATA_SOURCE(v.k) < 3 && v.def.SET_PHASE_CODE(v.k) != TWO_PHASE) return;
    // Two levels at one pressure have no ln P between them to divide by.
    const double lnr = std::log(v.P() / v.d.SET_PRESSURE(kp));
    if (!std::isfinite(lnr) || lnr == 0.0) return;
    // Each boundary is compared on its own and needs an index in both sets.
    if (e > 0 && v.bubble(kp) > 0) level_boundary_slope(v, context, 1, e, v.bubble(kp), kp, lnr, status);
    if (f > 0 && v.dew(kp) > 0) level_boundary_slope(v, context, 2, f, v.dew(kp), kp, lnr, status);
}

// ---- B5: pseudo-critical point of the stream --------------------------------------------------

// Returns false when the rest of the finishing (surface tension, table check) is skipped: a
// mixture set that is not two-phase.
bool pseudo_critical_point(SetView& v, int64_t e, int64_t f) {
    Core& c = v.c;
    FArray<double, 2, PACKAGE_STREAMS>& record = c.LEVEL_PROPERTY_TABLES.STREAM_REGRID_VALUES;
    // A range whose first and last component coincide is a pure stream, whose own critical
    // constants are used without any estimate.
    const ComponentRange present = PRESENT_COMPONENT_RANGE(c, v.s);
    const int64_t first = present.first;
    if (first >= 1 && first <= PACKAGE_COMPONENTS && first == present.last) {
        record(1, v.s) = v.def.COMPONENT_CRITICAL_P(first);
        record(2, v.s) = v.def.COMPONENT_CRITICAL_T(first);
        return true;
    }
    // The record belongs to the stream and collects maxima over its sets, so it must be cleared at
    // the first one or values of an earlier run would survive.
    if (v.k == v.first_set()) record(1, v.s) = record(2, v.s) = 0.0;
    if (v.def.SET_PHASE_CODE(v.k) != TWO_PHASE || e < 1 || f < 1) return false;

    // Bubble and dew temperatures at 1 bar from this set and those before it alone.
    int64_t& last = v.x.STREAM_LAST_SET(v.s);
    // The stream's last set is lowered in the shared index for the two flashes and put back
    // straight after; an exit between the two assignments would leave the stream cut short.
    const int64_t kept_last = last;
    last = v.k;
    double Tb1 = 0.0, Td1 = 0.0, h = 0.0, x = 0.0, dTdh = 0.0;
    STREAM_FLASH(c, v.s, 1, FLASH_BUBBLE, -ONE_BAR, Tb1, h, x, dTdh);
    STREAM_FLASH(c, v.s, 1, FLASH_DEW, -ONE_BAR, Td1, h, x, dTdh);
    last = kept_last;

    const double P = v.P();
    const double Tb = v.T(e), Td = v.T(f);
    const double dTb = v.d.SET_BOUNDARY_SLOPE(1, v.k), dTd = v.d.SET_BOUNDARY_SLOPE(2, v.k);
    const double lo = std::log(1.05 * P);
    // Keeps ln p between that of 1.05 P and that of 1e8 Pa. The upper limit is raised to the lower
    // when P is itself so high that they would cross, since std::clamp needs ordered limits; a NaN
    // takes the lower limit.
    auto limited = [&](double ln_p) { return std::isnan(ln_p) ? lo : std::clamp(ln_p, lo, std::max(lo, LN_1E8)); };
    const double Tm1 = std::max((Tb1 + Td1) / 2.0, 0.9 * Td1);
    const double Tc = std::max(Tm1 / 0.635, 1.05 * Td);
    const double Tmid = (Tb + Td) / 2.0;
    const double B = -(Tb * Tb / dTb + Td * Td / dTd) / 2.0;
    // Extrapolates ln P along 1/T from the middle of the boiling range. With P = 1e6, B = -3000,
    // Tmid = 400 and Tc = 500, ln P rises by 1.5 and Pc is about 4.48e6.
    double Pc = std::exp(limited(std::log(P) + B * (1.0 / Tc - 1.0 / Tmid)));

    // Bubble and dew lines that converge meet at a pressure of their own.
    const bool converge = dTb > dTd + 1.0 && dTb > 0.0 && dTd > 0.0;
    double Px = 0.0, Tx = 0.0;
    if (converge) {
        // Intersection of the two lines of ln P against T. With Tb = 300 at slope 50 and Td = 320
        // at slope 40, Tx = (8 - 6) / (0.025 - 0.02) = 400, where both lines have risen by 2 in ln
        // P.
        Tx = std::max((Td / dTd - Tb / dTb) / (1.0 / dTd - 1.0 / dTb), 1.05 * Td);
        Px = std::exp(limited(std::log(P) + (std::min(Tx, Tc) - Td) / dTd));
        Pc = std::min(Pc, Px);
    }
    // From the second set on, a crossing replaces whatever the stream had collected; otherwise the
    // larger of the stored and the new estimate is kept, for pressure and temperature separately.
    if (v.k != v.first_set() && converge) {
        record(1, v.s) = Px;
        record(2, v.s) = Tx;
    } else {
        record(1, v.s) = std::max(record(1, v.s), Pc);
        record(2, v.s) = std::max(record(2, v.s), Tc);
    }
    return true;
}

// ---- B7: how the phase tables relate to the curve ------------------------------------------------

void check_tables(SetView& v, int64_t e, int64_t f) {
    if (e < 1 || f < 1) return;
    const int64_t L = v.x.SET_LIQUID_POINT_COUNT(v.k);
    // For flag 1 the liquid table ends at the dew point (row L) and the vapour table begins at the
    // bubble point, so its dew row is L - e + 1: with e = 4 and L = 10, row 7.
    const int64_t t = L, d = L - e + 1;
    if (t < 1 || t > PACKAGE_TABLE_POINTS || d < 1 || d > PACKAGE_TABLE_POINTS) return;
    const DATA_SET_CURVES& c = v.d;
    auto near = [](double a, double b) { return std::abs(a - b) <= 0.1; };
    auto liquid_T = [&](int64_t i) { return i <= PACKAGE_TABLE_POINTS ? c.SET_LIQUID_TABLE(i, 1, v.k) : MISSING_VALUE; };
    auto vapour_T = [&](int64_t i) { return i <= PACKAGE_TABLE_POINTS ? c.SET_VAPOUR_TABLE(i, 1, v.k) : MISSING_VALUE; };
    const double Tb = v.T(e), Td = v.T(f);
    if (near(Tb, liquid_T(e)) && near(Td, liquid_T(t)) && near(Tb, vapour_T(1)) && near(Td, vapour_T(d)))
        v.x.SET_CURVE_FLAG(v.k) = 1;
    if (v.x.SET_CURVE_FLAG(1) == 1) return;
    const int64_t m_in = v.c.SET_INPUT_THX_TABLES.INPUT_THX_INDEX(3, v.k);
    // Flag 2 stands for tables that both run over all the input's points, so the curve's own
    // indices e and f find the boundaries in either table.
    if (L == m_in && v.x.SET_VAPOUR_POINT_COUNT(v.k) == m_in && near(Tb, liquid_T(e)) && near(Td, liquid_T(f)) &&
        near(Tb, vapour_T(e)) && near(Td, vapour_T(f)))
        v.x.SET_CURVE_FLAG(v.k) = 2;
}

}  // namespace

void STORE_INPUT_THX_TABLE(Core& c, int64_t set) {
    if (set < 1 || set > PACKAGE_DATA_SETS) return;
    SET_INPUT_THX_TABLES& in = c.SET_INPUT_THX_TABLES;
    const DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    const STREAM_SET_INDEX& x = c.STREAM_SET_INDEX;
    const int64_t m = std::clamp<int64_t>(x.CURVE_POINT_COUNT(set), 0, PACKAGE_TABLE_POINTS);
    // Rows beyond the curve get the missing marker, so nothing of a longer table stored earlier
    // remains.
    for (int64_t p = 1; p <= PACKAGE_TABLE_POINTS; ++p)
        for (int64_t v = 1; v <= 3; ++v) in.INPUT_THX(p, v, set) = p <= m ? d.SET_THX_CURVE(p, v, set) : MISSING_VALUE;
    int64_t ib = x.CURVE_BUBBLE_INDEX(set), id = x.CURVE_DEW_INDEX(set);
    if (ib < 1 || ib > m) ib = 0;
    if (id < 1 || id > m) id = 0;
    // Without indices, the qualities tell: the bubble point is the last liquid point that a
    // two-phase or vapour point follows, the dew point the first vapour point after a wetter one.
    if (ib == 0 && id == 0) {
        // Qualities 0, 0, 0.4, 1, 1 give a bubble index of 2 and a dew index of 4. Later matches
        // overwrite ib, whereas id keeps its first; points with a missing quality match neither
        // test.
        for (int64_t p = 1; p < m; ++p) {
            const double x0 = d.CURVE_QUALITY(p, set), x1 = d.CURVE_QUALITY(p + 1, set);
            if (is_given(x0) && is_given(x1) && x0 <= 1.0e-5 && x1 > 1.0e-5) ib = p;
            if (id == 0 && is_given(x0) && is_given(x1) && x0 < 0.99999 && x1 >= 0.99999) id = p + 1;
        }
    }
    in.INPUT_THX_INDEX(1, set) = ib;
    in.INPUT_THX_INDEX(2, set) = id;
    in.INPUT_THX_INDEX(3, set) = m;
}

void REGRID_STREAM_CURVES(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t set, int64_t default_surface_tension,
                          PACKAGE_STATUS& status) {
    if (set < 1 || set > PACKAGE_DATA_SETS) return;
    const int64_t stream = c.STREAM_SET_INDEX.SET_STREAM(set);
    if (stream < 1 || stream > PACKAGE_STREAMS) return;
    SetView v{c, set, stream};

    // The entry boundaries; a curve without one is bounded by its end point on that side.
    const int64_t e0 = v.bubble(set), f0 = v.dew(set);
    // Copies of the entry temperatures: reconciliation changes the curve, yet the cleaning step
    // still needs a bubble and dew temperature to recognise a pure component.
    double Tb0 = e0 > 0 ? v.T(e0) : (v.points() > 0 ? v.T(1) : 0.0);
    double Td0 = f0 > 0 ? v.T(f0) : (v.points() > 0 ? v.T(v.points()) : 0.0);

    const int64_t code = v.def.SET_THX_CODE(set);
    const SET_INPUT_THX_TABLES& in = c.SET_INPUT_THX_TABLES;
    if (v.def.SET_DATA_SOURCE(set) >= 3 && code >= 3 && in.INPUT_THX_INDEX(3, set) > 0) {
        bool regridded = false;
        if (code == 3) {
            const bool input_boundary = in.INPUT_THX_INDEX(1, set) > 0 || in.INPUT_THX_INDEX(2, set) > 0;
            if (input_boundary && (e0 > 0 || f0 > 0)) {
                regrid_on_input_boundaries(v, context, Tb0, Td0, status);
                regridded = true;
            }
        } else if (code == 4 || code == 5) {
            replace_curve_by_input(v, code, e0, f0);
            regridded = true;
        }
        if (regridded) {
            // The curve or its tables have just changed, so the level data derived from them,
            // including the latent heats read by the slope step, are built again.
            BUILD_LEVEL_TABLE(c, set, v.def.SET_PHASE_CODE, status);
            if (e0 > 0) Tb0 = v.T(e0);
            if (f0 > 0) Td0 = v.T(f0);
        }
    }

    clean_curve(v, context, e0, f0, Tb0, Td0, status);

    // Read again because codes 4 and 5 install the input's indices. The temperatures behind them
    // are now the cleaned ones.
    const int64_t e = v.bubble(set), f = v.dew(set);
    // A reference into the shared block: settling the phase here also decides the branches of the
    // slope and pseudo-critical steps, which read the same entry.
    int64_t& phase = v.def.SET_PHASE_CODE(set);
    // A set called two-phase needs both boundaries. Lacking one, it becomes 1 when its first point
    // is already vapour, otherwise 0, also when the curve has no points.
    if (phase == TWO_PHASE && (e == 0 || f == 0)) phase = v.points() > 0 && v.q(1) > 0.99999 ? 1 : 0;
    const int64_t first = v.first_set();
    if (set != first && first >= 1 && first <= PACKAGE_DATA_SETS && phase != v.def.SET_PHASE_CODE(first))
        PROPERTY_MESSAGE(c, context, PROPERTY_WARNING, 55, stream, 0.0, "     ", 0, {}, {}, status);

    // Runs before the level comparison, which replaces these single-set estimates wherever two
    // levels can be compared.
    if (v.def.SET_DATA_SOURCE(set) < 3) input_set_slopes(v, e, f);
    level_slopes(v, context, e, f, status);
    if (!pseudo_critical_point(v, e, f)) return;

    if (default_surface_tension != 0 && v.x.STREAM_SURFACE_TENSION_GIVEN(stream) == 0 && phase == TWO_PHASE) {
        const int64_t L = std::clamp<int64_t>(v.x.SET_LIQUID_POINT_COUNT(set), 0, PACKAGE_TABLE_POINTS);
        // A default of 20 becomes 0.02.
        const double sigma = 0.001 * static_cast<double>(default_surface_tension);  // dyn/cm to N/m
        for (int64_t i = 1; i <= L; ++i) v.d.SET_LIQUID_TABLE(i, 6, set) = sigma;
        // One message per stream is enough, so the later sets are filled without it.
        if (set == first) {
            const std::array<int64_t, 1> value{default_surface_tension};
            PROPERTY_MESSAGE(c, context, PROPERTY_WARNING, 53, stream, sigma, "     ", 0, value, {}, status);
        }
    }
    check_tables(v, e, f);
}

void REGRID_CURVE(int64_t i1, int64_t i2, ArrayRef<const double> X, ArrayRef<const double> Y, int64_t n,
                  double tolerance, ArrayRef<double> Xn, ArrayRef<double> Yn, double& error, int64_t& status) {
    if (n < 2 || n > REGRID_MAX_POINTS || Xn.lo() > 1 || Xn.hi() < n || Yn.lo() > 1 || Yn.hi() < n ||
        i2 - i1 + 1 > REGRID_MAX_POINTS || i2 < i1)
        throw CoreError("REGRID_CURVE", "cannot place " + std::to_string(n) + " points along points " +
                                            std::to_string(i1) + " to " + std::to_string(i2));
    status = REGRID_CONVERGED;
    FArray<double, REGRID_MAX_POINTS> slope_store{};
    // Lets the slopes be addressed by the source curve's own indices i1 to i2, though the store
    // begins at 1.
    const ArrayRef<double> slopes(&slope_store(1), i1, i1 + REGRID_MAX_POINTS - 1);
    int64_t fit = 0;
    FIT_CURVE_SLOPES(i1, i2, X, Y, SLOPE_ENDS_FREE_LIMITED, slopes, fit);
    const int64_t mode = fit > 0 ? 1 : 2;
    if (fit > 0) status = REGRID_SLOPES_ESTIMATED;

    // Evaluates the curve at x and hands a non-zero range flag on to the caller's status,
    // replacing what stood there.
    auto at = [&](double x, int64_t m) {
        double y = 0.0, dy = 0.0;
        int64_t flag = 0;
        INTERPOLATE_TABLE(i1, i2, X, Y, slopes, m, x, y, dy, flag);
        if (flag != 0) status = flag;
        return y;
    };

    // The end points are copied and stay fixed; the passes below move just the interior points.
    Xn(1) = X(i1);
    Yn(1) = Y(i1);
    Xn(n) = X(i2);
    Yn(n) = Y(i2);
    const double S = X(i2) - X(i1);
    double scale = 1.0;
    FArray<double, REGRID_MAX_POINTS> w{}, e{};
    // Starts with equal intervals, for which the scale of 1 is right.
    for (int64_t k = 2; k <= n; ++k) w(k) = S / static_cast<double>(n - 1);
    for (int pass = 1; pass <= 20; ++pass) {
        double e_min = 1.0e20;
        error = 0.0;
        for (int64_t k = 2; k <= n; ++k) {
            if (k != n) {
                Xn(k) = Xn(k - 1) + scale * w(k);
                Yn(k) = at(Xn(k), mode);
            }
            // The error of an interval is the distance, at its middle, between the curve and the
            // straight chord joining the new points.
            const double Xm = (Xn(k) + Xn(k - 1)) / 2.0;
            e(k) = std::abs(at(Xm, 2) - (Yn(k) + Yn(k - 1)) / 2.0);
            e_min = std::min(e_min, e(k));
            error = std::max(error, e(k));
            w(k) = e(k);
        }
        // An exact fit leaves nothing to even out.
        if (error < tolerance || error == 0.0 || e_min / error > 0.9) return;
        double W = 0.0;
        for (int64_t k = 2; k <= n; ++k) {
            // Intervals with a large error shrink against the others. Two intervals of width 1
            // with errors 0 and 1 get weights 1/5 and 1/6, and scaled to the span 2 they become
            // about 1.09 and 0.91. The 5 x error term damps the change, so the points do not swing
            // from pass to pass.
            w(k) = (Xn(k) - Xn(k - 1)) / (5.0 * error + e(k));
            W += w(k);
        }
        // Makes the new widths add up to the whole span again, so the walk from the first point
        // arrives at the fixed last one.
        scale = S / W;
    }
    // The points and the error of the last pass are still handed back.
    status = REGRID_NOT_CONVERGED;
}

}  // namespace wymo
