#include "core/properties/components/stream_property_table.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/components/component_corrections.h"
#include "core/properties/components/component_properties.h"
#include "core/properties/databanks/component_saturation.h"
#include "core/properties/eos/mixing_rules.h"
#include "core/properties/state/component_services.h"
#include "core/properties/state/generated_levels.h"

namespace wymo {

namespace {

using Vector = FArray<double, PACKAGE_COMPONENTS>;

constexpr double SIGNIFICANT = 1.0e-6;          // mole fraction of a component worth evaluating
constexpr double SURFACE_TENSION_SHARE = 0.01;  // a component this large must have a surface tension
constexpr int64_t NO_CORRESPONDING_STATES = 3;  // generation-method word
constexpr double NORMAL_PRESSURE = 100000.0;    // Pa, of the normal boiling temperatures

// Table rows.
constexpr int64_t ROW_T = 1, ROW_DENSITY = 2, ROW_CP = 3, ROW_VISCOSITY = 4, ROW_CONDUCTIVITY = 5,
                  ROW_SURFACE_TENSION = 6;

struct Mixer {
    int64_t first, last;
    ArrayRef<const double> M;
    double operator()(const Vector& v, ArrayRef<const double> x, int64_t code, double T = 0.0,
                      const Vector* b = nullptr, const Vector* s = nullptr) const {
        double result = 0.0;
        MIX_COMPONENT_PROPERTY(first, last, v.flat(), b ? b->flat() : v.flat(), s ? s->flat() : v.flat(), x, M, code,
                               T, result);
        return result;
    }
    double mol_weight(ArrayRef<const double> x) const {
        double result = 0.0;
        MIX_COMPONENT_PROPERTY(first, last, M, M, M, x, M, MIX_MOLE_SUM, 0.0, result);
        return result;
    }
};

}  // namespace

double corresponding_states_temperature(double T, double Tpc, double fraction, double Tc, int64_t method) {
    if (method == NO_CORRESPONDING_STATES || !(Tpc < 9999.0) || !(Tpc > 0.0) || !(Tc > 0.0)) return T;
    double R = T / Tpc;
    if (R > 0.9) R = 0.9 + 0.1 * (R - 0.9) / (R - 0.8);
    const double T_star = fraction * T + (1.0 - fraction) * R * Tc;
    return std::min(T_star / Tc, std::max(0.9, R)) * Tc;
}

namespace {

// The working state of one generated set's table: the stream's components and their mixing, and
// the component values at one point with the defaults of a component without data. The vectors
// and the values carry from one point to the next, and into the boundary states, as the table is
// built.
struct SetTableBuild {
    Core& c;
    int64_t s, stream, first, last, method;
    ArrayRef<const double> Tc;
    Mixer mix;
    double P;  // Pa, the grid's
    Vector rho{}, cp{}, mu{}, lambda{}, sigma{}, h{}, Tnb{};
    ComponentPropertyValues values{};

    // Saturated-liquid enthalpy of the liquid `fractions` at T, mixed by mass with `mixed_with`.
    double liquid_enthalpy(double T, double Tpc_point, ArrayRef<const double> fractions,
                           ArrayRef<const double> mixed_with) {
        h.fill(0.0);
        for (int64_t i = first; i <= last; ++i) {
            if (!(fractions(i) > SIGNIFICANT)) continue;
            double Pi = P;
            values(COMPONENT_ENTHALPY) = 0.0;
            COMPONENT_PROPERTIES_AT_TP(c, i, corresponding_states_temperature(T, Tpc_point, fractions(i), Tc(i), method),
                                       Pi, COMPONENT_SATURATED_LIQUID, ComponentPropertyFlags{0, 0, 0, 0, 0, 1}, values);
            h(i) = values(COMPONENT_ENTHALPY);
        }
        return mix(h, mixed_with, MIX_MASS_SUM);
    }

    // Ideal-gas enthalpy of the vapour `fractions` at (T, Pv) corrected by the departure of the
    // mixture there; per kg of a vapour of molecular weight Mv.
    double vapour_enthalpy(double T, double Pv, ArrayRef<const double> fractions, double Mv) {
        h.fill(0.0);
        for (int64_t i = first; i <= last; ++i) {
            if (!(fractions(i) > SIGNIFICANT)) continue;
            double Pi = Pv;
            values(COMPONENT_ENTHALPY) = 0.0;
            COMPONENT_PROPERTIES_AT_TP(c, i, T, Pi, COMPONENT_IDEAL_GAS, ComponentPropertyFlags{0, 0, 0, 0, 0, 1}, values);
            h(i) = values(COMPONENT_ENTHALPY);
        }
        double Vm = 0.0, dH = 0.0, dCp = 0.0;
        REAL_GAS_CORRECTIONS(c, first, last, REAL_GAS_VAPOUR_ROOT, 2, T, Pv, fractions, Vm, dH, dCp);
        const double h0 = mix(h, fractions, MIX_MASS_SUM);
        return Mv > 0.0 ? h0 + dH / Mv : h0;
    }

    // Row k of the liquid table at T, of the grid's liquid at the point; its enthalpy hl and
    // molecular weight Ml. A component of at least SURFACE_TENSION_SHARE without a surface
    // tension leaves the stream without one.
    void liquid_point(int64_t k, double T, double Tpc, double& hl, double& Ml) {
        PROPERTY_PACKAGE_CONTROL& pc = c.PROPERTY_PACKAGE_CONTROL;
        STREAM_SET_INDEX& si = c.STREAM_SET_INDEX;
        DATA_SET_CURVES& dc = c.DATA_SET_CURVES;
        const ArrayRef<const double> x(pc.WC_LIQUID_COMPOSITION.at(1, k).data(), 1, PACKAGE_COMPONENTS);
        for (int64_t i = first; i <= last; ++i) {
            values = ComponentPropertyValues{1000.0, 1000.0, 0.001, 0.1, 0.0, 0.0};
            if (x(i) > SIGNIFICANT) {
                double Pi = P;
                COMPONENT_PROPERTIES_AT_TP(c, i, corresponding_states_temperature(T, Tpc, x(i), Tc(i), method), Pi,
                                           COMPONENT_SATURATED_LIQUID, ComponentPropertyFlags{1, 1, 1, 1, 1, 1},
                                           values);
            }
            rho(i) = values(COMPONENT_DENSITY);
            cp(i) = values(COMPONENT_SPECIFIC_HEAT);
            mu(i) = values(COMPONENT_VISCOSITY);
            lambda(i) = values(COMPONENT_CONDUCTIVITY);
            sigma(i) = values(COMPONENT_SIXTH_VALUE);
            h(i) = values(COMPONENT_ENTHALPY);
            if (x(i) >= SURFACE_TENSION_SHARE && sigma(i) < 1.0e-10) si.STREAM_SURFACE_TENSION_GIVEN(stream) = 0;
        }
        dc.SET_LIQUID_TABLE(k, ROW_DENSITY, s) = mix(rho, x, MIX_RECIPROCAL);
        dc.SET_LIQUID_TABLE(k, ROW_CP, s) = mix(cp, x, MIX_MASS_SUM);
        dc.SET_LIQUID_TABLE(k, ROW_VISCOSITY, s) = mix(mu, x, MIX_LOGARITHMIC);
        dc.SET_LIQUID_TABLE(k, ROW_CONDUCTIVITY, s) = mix(lambda, x, MIX_JAMIESON);
        dc.SET_LIQUID_TABLE(k, ROW_SURFACE_TENSION, s) = MISSING_VALUE;
        if (si.STREAM_SURFACE_TENSION_GIVEN(stream) == 1)
            dc.SET_LIQUID_TABLE(k, ROW_SURFACE_TENSION, s) = mix(sigma, x, MIX_QUARTER_POWER, T, &rho);
        hl = mix(h, x, MIX_MASS_SUM);
        Ml = mix.mol_weight(x);
        dc.SET_PAIR_TABLE(k, 1, s) = Ml;
    }

    // Row v of the vapour table at T, of the grid's vapour at point k, departures and dense-gas
    // corrections included; its enthalpy hv, molecular weight Mv and the vapour's mass fraction w
    // of the point. The first vapour row also finds the components' normal boiling temperatures.
    void vapour_point(int64_t k, int64_t v, double T, double Ml, double& hv, double& Mv, double& w) {
        PROPERTY_PACKAGE_CONTROL& pc = c.PROPERTY_PACKAGE_CONTROL;
        DATA_SET_CURVES& dc = c.DATA_SET_CURVES;
        const ArrayRef<const double> y(pc.WC_VAPOUR_COMPOSITION.at(1, k).data(), 1, PACKAGE_COMPONENTS);
        for (int64_t i = first; i <= last; ++i) {
            values = ComponentPropertyValues{0.0, 1000.0, 1.0e-5, 0.01, 0.0, 0.0};
            if (y(i) > SIGNIFICANT) {
                double Pi = P;
                COMPONENT_PROPERTIES_AT_TP(c, i, T, Pi, COMPONENT_IDEAL_GAS, ComponentPropertyFlags{0, 1, 1, 1, 0, 1},
                                           values);
            }
            cp(i) = values(COMPONENT_SPECIFIC_HEAT);
            mu(i) = values(COMPONENT_VISCOSITY);
            lambda(i) = values(COMPONENT_CONDUCTIVITY);
            h(i) = values(COMPONENT_ENTHALPY);
            if (v == 1) {
                double p_normal = NORMAL_PRESSURE;
                COMPONENT_SATURATION(c, i, SATURATION_TEMPERATURE, Tnb(i), p_normal);
            }
        }
        double vapour_cp = mix(cp, y, MIX_MASS_SUM);
        double vapour_mu = mix(mu, y, MIX_WILKE, T);
        double vapour_lambda = mix(lambda, y, MIX_LINDSAY_BROMLEY, T, &mu, &Tnb);
        const double h0 = mix(h, y, MIX_MASS_SUM);
        Mv = mix.mol_weight(y);
        dc.SET_PAIR_TABLE(v, 2, s) = Mv;
        // A vapour point below the liquid range has no liquid molecular weight: the divisor
        // is then the vapour's share alone, and where even that is 0 the molar fraction
        // stands for the mass fraction.
        w = generated_vapour_mass_fraction(pc.WC_VAPOUR_FRACTION(k), Ml, Mv);
        double Vm = 0.0, dH = 0.0, dCp = 0.0;
        REAL_GAS_CORRECTIONS(c, first, last, REAL_GAS_VAPOUR_ROOT, 2, T, P, y, Vm, dH, dCp);
        hv = h0;
        if (Mv > 0.0) {
            if (Vm > 0.0) dc.SET_VAPOUR_TABLE(v, ROW_DENSITY, s) = Mv / Vm;
            vapour_cp += dCp / Mv;
            hv = h0 + dH / Mv;
        }
        double rho_r = 0.0, d_mu = 0.0, d_lambda = 0.0;
        DENSE_GAS_TRANSPORT_CORRECTIONS(c, first, last, Vm, y, rho_r, d_mu, d_lambda);
        dc.SET_VAPOUR_TABLE(v, ROW_CP, s) = vapour_cp;
        dc.SET_VAPOUR_TABLE(v, ROW_VISCOSITY, s) = vapour_mu + d_mu;
        dc.SET_VAPOUR_TABLE(v, ROW_CONDUCTIVITY, s) = vapour_lambda + d_lambda;
    }
};

// The bubble and dew points the layout added at the curve's ends: the feed's states there, with
// the vapour and the liquid in equilibrium with it. L is the set's liquid point count, Ms the
// stream's molecular weight and Mz the feed's.
void store_added_boundary_points(SetTableBuild& b, const GeneratedSetLayout& layout, int64_t L,
                                 ArrayRef<const double> feed, double Ms, double Mz) {
    Core& c = b.c;
    const int64_t s = b.s;
    const PROPERTY_PACKAGE_CONTROL& pc = c.PROPERTY_PACKAGE_CONTROL;
    DATA_SET_CURVES& dc = c.DATA_SET_CURVES;
    LEVEL_PROPERTY_TABLES& lv = c.LEVEL_PROPERTY_TABLES;
    const double Tb = pc.WC_BUBBLE_TEMPERATURE, Td = pc.WC_DEW_TEMPERATURE;
    if (layout.bubble_added) {
        const double hl = b.liquid_enthalpy(Tb, pc.GENERATED_CURVE_VALUES(1, s), feed, feed);
        dc.CURVE_TEMPERATURE(1, s) = Tb;
        dc.CURVE_ENTHALPY(1, s) = hl;
        dc.CURVE_QUALITY(1, s) = 0.0;
        lv.LEVEL_TEMPERATURE(1, s) = Tb;
        lv.LEVEL_LIQUID_ENTHALPY(1, s) = hl;
        lv.LEVEL_LIQUID_MOL_WEIGHT(1, s) = Ms;
        const ArrayRef<const double> yb = pc.WC_BUBBLE_VAPOUR.flat();
        const double Mb = b.mix.mol_weight(yb);
        lv.LEVEL_VAPOUR_ENTHALPY(1, s) = b.vapour_enthalpy(Tb, b.P, yb, Mb);
        lv.LEVEL_VAPOUR_MOL_WEIGHT(1, s) = Mb;
    }
    if (layout.dew_added) {
        const int64_t m = c.STREAM_SET_INDEX.CURVE_POINT_COUNT(s);
        const double hv = b.vapour_enthalpy(Td, b.P, feed, Mz);
        dc.CURVE_TEMPERATURE(m, s) = Td;
        dc.CURVE_ENTHALPY(m, s) = hv;
        dc.CURVE_QUALITY(m, s) = 1.0;
        lv.LEVEL_TEMPERATURE(m, s) = Td;
        lv.LEVEL_VAPOUR_ENTHALPY(m, s) = hv;
        const ArrayRef<const double> xd = pc.WC_DEW_LIQUID.flat();
        lv.LEVEL_LIQUID_ENTHALPY(m, s) = b.liquid_enthalpy(Td, pc.GENERATED_CURVE_VALUES(std::max<int64_t>(L, 1), s), feed, xd);
        lv.LEVEL_LIQUID_MOL_WEIGHT(m, s) = b.mix.mol_weight(xd);
        lv.LEVEL_VAPOUR_MOL_WEIGHT(m, s) = Ms;
    }
}

// The set's bubble and dew boundaries in ln P: the grid's temperature slopes, and the enthalpy
// factors from the feed's states at 0.95 P. A set without a bubble state takes the dew
// boundary's for both; a set without a two-phase range keeps factors of 1.
void store_boundary_slopes(SetTableBuild& b, bool bubble_added, ArrayRef<const double> feed, double Mz) {
    Core& c = b.c;
    const int64_t s = b.s;
    const PROPERTY_PACKAGE_CONTROL& pc = c.PROPERTY_PACKAGE_CONTROL;
    const STREAM_SET_INDEX& si = c.STREAM_SET_INDEX;
    DATA_SET_CURVES& dc = c.DATA_SET_CURVES;
    const int64_t nb = pc.WC_BUBBLE_INDEX, nd = pc.WC_DEW_INDEX;
    const double Tb = pc.WC_BUBBLE_TEMPERATURE, Td = pc.WC_DEW_TEMPERATURE;
    dc.SET_BOUNDARY_SLOPE(1, s) = pc.WC_BUBBLE_SLOPE;
    dc.SET_BOUNDARY_SLOPE(2, s) = pc.WC_DEW_SLOPE;
    if (nb > 0 || nd > 0) {
        // The dew vapour at 0.95 P is the feed, departure included, at that pressure.
        const double T_dew = Td + pc.WC_DEW_SLOPE * LN_095;
        const double h_dew = b.vapour_enthalpy(T_dew, 0.95 * b.P, feed, Mz);
        dc.SET_BOUNDARY_FACTOR(2, s) = (h_dew - dc.CURVE_ENTHALPY(si.CURVE_DEW_INDEX(s), s)) / LN_095;
        if (nb > 0 || bubble_added) {
            const double T_bubble = Tb + pc.WC_BUBBLE_SLOPE * LN_095;
            const double h_bubble = b.liquid_enthalpy(T_bubble, pc.GENERATED_CURVE_VALUES(1, s), feed, feed);
            dc.SET_BOUNDARY_FACTOR(1, s) = (h_bubble - dc.CURVE_ENTHALPY(si.CURVE_BUBBLE_INDEX(s), s)) / LN_095;
        } else {
            dc.SET_BOUNDARY_SLOPE(1, s) = dc.SET_BOUNDARY_SLOPE(2, s);
            dc.SET_BOUNDARY_FACTOR(1, s) = dc.SET_BOUNDARY_FACTOR(2, s);
        }
    } else {
        dc.SET_BOUNDARY_FACTOR(1, s) = 1.0;
        dc.SET_BOUNDARY_FACTOR(2, s) = 1.0;
    }
}

}  // namespace

void BUILD_STREAM_PROPERTY_TABLE(Core& c, int64_t set, ArrayRef<const double> Tc, ArrayRef<const double> M) {
    if (set < 1 || set > PACKAGE_DATA_SETS)
        throw CoreError("BUILD_STREAM_PROPERTY_TABLE", "set " + std::to_string(set) + " outside 1..40");
    PROPERTY_PACKAGE_CONTROL& pc = c.PROPERTY_PACKAGE_CONTROL;
    STREAM_SET_INDEX& si = c.STREAM_SET_INDEX;
    STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    DATA_SET_CURVES& dc = c.DATA_SET_CURVES;
    LEVEL_PROPERTY_TABLES& lv = c.LEVEL_PROPERTY_TABLES;
    const int64_t s = set;
    const int64_t stream = si.SET_STREAM(s);
    if (stream < 1 || stream > PACKAGE_STREAMS)
        throw CoreError("BUILD_STREAM_PROPERTY_TABLE", "set " + std::to_string(s) + " has no stream");
    const ComponentRange present = PRESENT_COMPONENT_RANGE(c, stream);
    const int64_t first = std::max<int64_t>(present.first, 1);
    const int64_t last = std::min(present.last, PACKAGE_COMPONENTS);
    const int64_t method = d.SET_STREAM_TAG(2, s);
    Vector z{};
    for (int64_t i = first; i <= last; ++i) z(i) = d.STREAM_COMPOSITION(stream, i);
    const double Ms = si.STREAM_MOL_WEIGHT(stream);

    const int64_t nb = pc.WC_BUBBLE_INDEX, nd = pc.WC_DEW_INDEX;
    const int64_t n = std::clamp<int64_t>(pc.WC_POINT_COUNT, 0, PACKAGE_TABLE_POINTS);
    const double P = pc.WC_GRID_PRESSURE();
    const double Tb = pc.WC_BUBBLE_TEMPERATURE;
    auto Q = [&](int64_t k) { return pc.WC_VAPOUR_FRACTION(k); };

    const bool two_phase = !(nb == 0 && nd == 0 && n >= 1 && std::abs(Q(n) - Q(1)) < 0.001);
    const GeneratedSetLayout layout = lay_out_generated_set(c, s, stream, two_phase, Tb > 1.0);
    const int64_t L = layout.liquid_count, V = layout.vapour_count;
    const int64_t phase = d.SET_PHASE_CODE(s);
    if (phase != 1 && L > 0) PSEUDO_CRITICAL_TEMPERATURE(c, s, L, first, last);
    SetTableBuild b{c, s, stream, first, last, method, Tc, Mixer{first, last, M}, P};

    // The grid's points: the liquid table's rows, the vapour table's (the last V points) and the
    // curve's points after an added bubble point.
    double Mv = 0.0;
    for (int64_t k = 1; k <= n; ++k) {
        const double T = pc.WC_TEMPERATURE(k);
        const int64_t v = V + k - n;
        if (L > 0 && k <= PACKAGE_TABLE_POINTS) dc.SET_LIQUID_TABLE(k, ROW_T, s) = T;
        if (V > 0 && v > 0) dc.SET_VAPOUR_TABLE(v, ROW_T, s) = T;
        double hl = 0.0, hv = 0.0, w = 0.0, Ml = 0.0;
        if (phase != 1 && k <= L) b.liquid_point(k, T, pc.GENERATED_CURVE_VALUES(k, s), hl, Ml);
        if (phase != 0 && v > 0) b.vapour_point(k, v, T, Ml, hv, Mv, w);
        const int64_t j = k + (layout.bubble_added ? 1 : 0);
        store_generated_point(c, j, s, T, (1.0 - w) * hl + w * hv, w, hl, hv, Ml, Mv, layout.coincident && v == 1);
    }
    lv.LEVEL_BUBBLE_ADDED(s) = layout.bubble_added ? 1 : 0;
    lv.LEVEL_DEW_ADDED(s) = layout.dew_added ? 1 : 0;

    const ArrayRef<const double> feed = z.flat();
    const double Mz = b.mix.mol_weight(feed);
    store_added_boundary_points(b, layout, L, feed, Ms, Mz);
    store_boundary_slopes(b, layout.bubble_added, feed, Mz);
}

}  // namespace wymo
