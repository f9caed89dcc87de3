#include "core/properties/databanks/nel40_curves.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/base/numeric.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/databanks/component_saturation.h"
#include "core/properties/databanks/nel40_interface.h"
#include "core/properties/state/component_services.h"
#include "core/properties/state/generated_levels.h"

namespace wymo {

namespace {

constexpr int64_t MESSAGE_P35 = 35;

// Entries of the result vectors.
constexpr int64_t MOL_WEIGHT = 1;
constexpr int64_t DENSITY = 1, SPECIFIC_HEAT = 2, ENTHALPY = 3, VISCOSITY = 5, CONDUCTIVITY = 6,
                  SURFACE_TENSION = 7;
constexpr int64_t RANGE_WORD_ENTHALPY = 3;  // liquid range word that flags a defaulted enthalpy

// The requests of one set: its component codes and the result areas, which keep their values
// from one request to the next.
struct Requests {
    Core& c;
    int64_t first = 0, nc = 0;
    Nel40Areas areas{};
    int64_t status = 0;

    // One request at T and P for the composition `fractions` (by component number).
    void ask(int64_t method, double T, double P, ArrayRef<const double> fractions) {
        for (int64_t i = 1; i <= nc; ++i) areas.composition(i) = fractions(first + i - 1);
        int64_t option = 1, count = nc;
        areas.pressure = P;
        NEL40_INTERFACE(c, nel40_arguments(areas, method, option, T, count, status));
    }
    // The databank's equation's liquid at T and P for the composition `fractions`, in the gas
    // entries (method 3's): what a split's liquid goes over to as its phases meet. Method 3 at
    // the liquid's composition is the equation's vapour root wherever it has two: propane with
    // 2 % ethane at 38 bar has one of 116 kg/m3 there, 170 kJ/kg above its liquid.
    void ask_equation_liquid(double T, double P, ArrayRef<const double> fractions) {
        for (int64_t i = 1; i <= nc; ++i) areas.composition(i) = fractions(first + i - 1);
        int64_t method = NEL40_VAPOUR_PHASE, option = 1, count = nc;
        areas.pressure = P;
        nel40_equation_liquid(c, nel40_arguments(areas, method, option, T, count, status));
    }
};

// Hands a stream's pair coefficients to the installed databank for as long as it lives.
class StreamPairs {
public:
    StreamPairs(Core& c, const Nel40PairCoefficients& pairs) : databank_(c.component_databank.databank.get()) {
        if (databank_ != nullptr) databank_->use_pair_coefficients(&pairs);
    }
    ~StreamPairs() {
        if (databank_ != nullptr) databank_->use_pair_coefficients(nullptr);
    }
    StreamPairs(const StreamPairs&) = delete;
    StreamPairs& operator=(const StreamPairs&) = delete;

private:
    ComponentDatabank* databank_;
};

// A liquid of a split above its own pseudo-critical temperature is no liquid below its boiling
// line: next to a mixture's critical point both phases are fluids of the equation's one root, and
// the heat between them goes to 0 with their difference. Its enthalpy from the components'
// saturated liquids keeps a heat of change of the main component's own: carbon dioxide with 10 %
// nitrogen at 89 bar, a liquid 85 kJ/kg below the equation's for a phase next to the feed, 8 % of
// the cooler's duty within 0.3 K of the dew point, and the duty stepped by as much where the
// pressure passed the mixture's critical point and the phases changed roles. The liquid's
// enthalpy goes over to the equation's, as the vapour's is, from its pseudo-critical temperature
// to LIQUID_FADE above it: the share of the equation's is returned (0 where pseudo_critical_point
// finds no such point).
double equation_share_of_liquid(const Core& c, int64_t first, int64_t count, ArrayRef<const double> x, double T) {
    constexpr double LIQUID_FADE = 0.02;  // of the pseudo-critical temperature
    double Tpc = 0.0, Ppc = 0.0;
    if (!pseudo_critical_point(c, first, count, x, Tpc, Ppc)) return 0.0;
    return smootherstep((T / Tpc - 1.0) / LIQUID_FADE);
}

// A liquid above its pseudo-critical pressure and near its pseudo-critical temperature is a
// compressed fluid: its enthalpy moves with pressure as much as with temperature there, and the
// components' saturated liquids, which know no pressure, cannot give it. Where such a mixture's
// split closes (the highest pressure it splits at lies above its main component's critical
// pressure) the fluid above the closing is the equation's one phase, and the liquid of the split
// just below must be the same fluid: a capture stream (carbon dioxide with 2 % nitrogen and 1 %
// each of argon, methane and hydrogen) at 81.05 bar had a liquid 5-13 kJ/kg below the
// equation's from 273 to 291 K, and 51 kJ/kg at its bubble point, where 0.05 bar higher, in one
// phase, it read the equation's, and the cooler's duty stepped by 3.6 %. The liquid's enthalpy
// goes over to the equation's as its pressure rises from COMPRESSED_P_FROM of its pseudo-critical
// pressure (over COMPRESSED_P_FADE of it) and its temperature from COMPRESSED_T_FROM of its
// pseudo-critical temperature (over COMPRESSED_T_FADE): the share of the equation's is returned.
// A liquid well below its pseudo-critical temperature (refrigerant pairs, liquefied petroleum gas
// in its condensers), or below 1.05 of its pseudo-critical pressure, keeps its own; so does a
// near-pure one just above its main component's critical pressure, whose split closes as its
// phases meet (equation_share_of_meeting_phases): carbon dioxide with 2 % nitrogen or 5 % methane
// at 70-77 bar.
double equation_share_of_compressed_liquid(const Core& c, int64_t first, int64_t count, ArrayRef<const double> x,
                                           double T, double P) {
    constexpr double COMPRESSED_P_FROM = 1.05, COMPRESSED_P_FADE = 0.05;
    constexpr double COMPRESSED_T_FROM = 0.85, COMPRESSED_T_FADE = 0.05;
    double Tpc = 0.0, Ppc = 0.0;
    if (!pseudo_critical_point(c, first, count, x, Tpc, Ppc) || !(Ppc > 0.0)) return 0.0;
    return smootherstep((P / Ppc - COMPRESSED_P_FROM) / COMPRESSED_P_FADE) *
           smootherstep((T / Tpc - COMPRESSED_T_FROM) / COMPRESSED_T_FADE);
}

// A split's liquid whose phases are about to become one: as a mixture's two-phase region closes,
// the equation's liquid and vapour meet in composition and in every property, and the heat between
// them goes to 0. The liquid's enthalpy from the components' saturated liquids knows nothing of
// that and keeps the main component's heat of change to the last: carbon dioxide with 5 % methane
// at 75.4 bar, its phases 0.17 K and a largest |ln K| of 0.03-0.05 apart, had a liquid 94 kJ/kg
// below its vapour, half the stream condensed within that sliver, and 0.1 bar higher, in one
// phase, the duty per kg was 11 % less; from 74 bar the cooler's duty per kg stood 16 % above the
// equation's between its own states. The liquid's enthalpy goes over to the equation's as the
// largest |ln K| of the split's phases falls from PHASES_MEET_FADE to 0: the share of the
// equation's is returned, 0 where a component lies in one phase alone (the phases are far apart).
double equation_share_of_meeting_phases(int64_t first, int64_t count, ArrayRef<const double> x,
                                        ArrayRef<const double> y) {
    constexpr double PHASES_MEET_FADE = 0.5;
    double apart = 0.0;
    int64_t present = 0;
    for (int64_t q = first; q < first + count; ++q) {
        const bool in_liquid = x(q) > 0.0, in_vapour = y(q) > 0.0;
        if (!in_liquid && !in_vapour) continue;
        if (in_liquid != in_vapour) return 0.0;
        apart = std::max(apart, std::abs(std::log(y(q) / x(q))));
        ++present;
    }
    // A fluid of one component has phases of one composition however far apart they are.
    return present >= 2 ? 1.0 - smootherstep(apart / PHASES_MEET_FADE) : 0.0;
}

// A split's liquid near its pseudo-critical temperature with a light gas dissolved in it (a
// component far above its own critical temperature there: argon, nitrogen or methane in carbon
// dioxide) is a compressed fluid at any pressure of its split: the dissolved gas lifts the
// split's highest pressure above the main component's critical pressure, and there the liquid
// and the fluid above the closing are the equation's one root. The components' saturated liquids
// keep the main component's heat of change instead: carbon dioxide with 5 % argon at 78.75-78.85
// bar, its split 0.5 K wide, rated its duty 9-13 % above the equation's between its own states and
// stepped by 20 % from one 0.05 bar to the next as its outlet moved across the split. The liquid's
// enthalpy goes over to the equation's as its temperature rises from NEAR_T_FROM of its
// pseudo-critical temperature (over NEAR_T_FADE of it) and its pressure from NEAR_P_FROM of its
// pseudo-critical pressure (over NEAR_P_FADE), in the measure that some component present lies
// above SOLUTE_FROM of its critical temperature (in full from SOLUTE_FROM + SOLUTE_FADE). Below that
// pressure the split is a condensation next to the main component's own (carbon dioxide with 2 %
// nitrogen or 5 % methane at 70-75 bar), whose liquid keeps its own: taken over there, the vapour
// leaving those coolers fell from half the flow to as little as 0.03 of it. A mixture of neighbouring components (propane
// with n-butane, refrigerant pairs) has no such solute and keeps its own: the share of the
// equation's is returned.
double equation_share_near_pseudo_critical(const Core& c, int64_t first, int64_t count, ArrayRef<const double> x,
                                           double T, double P) {
    constexpr double NEAR_T_FROM = 0.95, NEAR_T_FADE = 0.05;
    constexpr double NEAR_P_FROM = 1.03, NEAR_P_FADE = 0.05;
    constexpr double SOLUTE_FROM = 1.25, SOLUTE_FADE = 0.2;
    double Tpc = 0.0, Ppc = 0.0;
    if (!pseudo_critical_point(c, first, count, x, Tpc, Ppc) || !(Ppc > 0.0)) return 0.0;
    const double near = smootherstep((T / Tpc - NEAR_T_FROM) / NEAR_T_FADE) *
                        smootherstep((P / Ppc - NEAR_P_FROM) / NEAR_P_FADE);
    if (!(near > 0.0)) return 0.0;
    double solute = 0.0;
    int64_t present = 0;
    for (int64_t q = first; q < first + count; ++q) {
        if (!(x(q) > 0.0)) continue;
        ++present;
        const double Tc = c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_CRITICAL_T(q);
        solute = std::max(solute, smootherstep((T / Tc - SOLUTE_FROM) / SOLUTE_FADE));
    }
    return present >= 2 ? near * solute : 0.0;
}

// The two shares of the equation's enthalpy taken together: each alone is reached, and the
// result stays continuous where either fades.
double combined_share(double a, double b) { return 1.0 - (1.0 - a) * (1.0 - b); }

// The share of the equation's enthalpy in a boundary point's liquid x beside its vapour y at T
// and P: its phases' as they meet, and its own as a compressed fluid.
double equation_share_of_boundary_liquid(const Core& c, int64_t first, int64_t count, ArrayRef<const double> x,
                                         ArrayRef<const double> y, double T, double P) {
    return combined_share(combined_share(equation_share_of_meeting_phases(first, count, x, y),
                                         equation_share_of_compressed_liquid(c, first, count, x, T, P)),
                          equation_share_near_pseudo_critical(c, first, count, x, T, P));
}

// The databank's mixtures take the pair coefficients of the stream's own VLE (0 where the stream
// has none), so that one mixture stands behind the curve and the tables.
Nel40PairCoefficients own_pair_coefficients(const PROPERTY_PACKAGE_CONTROL& pc, int64_t first, int64_t nc) {
    Nel40PairCoefficients pairs{};
    for (int64_t i = 1; i <= nc; ++i) {
        for (int64_t j = 1; j <= nc; ++j) {
            const double k_ij = pc.BINARY_COEFFICIENTS(first + i - 1, first + j - 1);
            pairs(i, j) = IS_GIVEN(k_ij) ? k_ij : 0.0;
        }
    }
    return pairs;
}

}  // namespace

void GENERATE_NEL40_CURVES(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t set, PACKAGE_STATUS& status) {
    if (set < 1 || set > PACKAGE_DATA_SETS)
        throw CoreError("GENERATE_NEL40_CURVES", "set " + std::to_string(set) + " outside 1..40");
    const PROPERTY_PACKAGE_CONTROL& pc = c.PROPERTY_PACKAGE_CONTROL;
    STREAM_SET_INDEX& si = c.STREAM_SET_INDEX;
    STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    DATA_SET_CURVES& dc = c.DATA_SET_CURVES;
    LEVEL_PROPERTY_TABLES& lv = c.LEVEL_PROPERTY_TABLES;
    const int64_t k = set;
    const int64_t s = si.SET_STREAM(k);
    if (s < 1 || s > PACKAGE_STREAMS)
        throw CoreError("GENERATE_NEL40_CURVES", "set " + std::to_string(k) + " has no stream");
    Requests r{c};
    const ComponentRange present = PRESENT_COMPONENT_RANGE(c, s);
    r.first = std::max<int64_t>(present.first, 1);
    r.nc = std::clamp<int64_t>(present.last - r.first + 1, 0, NEL40_MAX_COMPONENTS);
    for (int64_t i = 1; i <= r.nc; ++i) r.areas.component_codes(i) = d.COMPONENT_BANK_CODE(r.first + i - 1);
    FArray<double, PACKAGE_COMPONENTS> feed{};
    for (int64_t q = r.first; q < r.first + r.nc; ++q) feed(q) = d.STREAM_COMPOSITION(s, q);
    const Nel40PairCoefficients pairs = own_pair_coefficients(pc, r.first, r.nc);
    const StreamPairs own_pairs(c, pairs);
    const double Ms = si.STREAM_MOL_WEIGHT(s);
    const int64_t b = pc.WC_BUBBLE_INDEX, dw = pc.WC_DEW_INDEX;
    const int64_t n = std::clamp<int64_t>(pc.WC_POINT_COUNT, 0, PACKAGE_TABLE_POINTS);
    const double P = pc.WC_GRID_PRESSURE();
    const double Tb = pc.WC_BUBBLE_TEMPERATURE, Td = pc.WC_DEW_TEMPERATURE;
    auto T = [&](int64_t i) { return pc.WC_TEMPERATURE(i); };
    auto V = [&](int64_t i) { return pc.WC_VAPOUR_FRACTION(i); };
    auto column = [](const FArray<double, PACKAGE_COMPONENTS, PACKAGE_TABLE_POINTS>& a, int64_t i) {
        return ArrayRef<const double>(&a(1, i), 1, PACKAGE_COMPONENTS);
    };

    int64_t series_class = 0;
    const bool two_phase = b != 0 || dw != 0 || (n >= 1 && std::abs(V(n) - V(1)) >= 0.001);
    const GeneratedSetLayout layout = lay_out_generated_set(c, k, s, two_phase, n >= 1 && Tb > 0.9 * T(1));
    const int64_t liquid_count = layout.liquid_count, vapour_count = layout.vapour_count;
    const int64_t bubble_added = layout.bubble_added ? 1 : 0, dew_added = layout.dew_added ? 1 : 0;
    const bool coincident = layout.coincident;
    const int64_t phase = d.SET_PHASE_CODE(k);

    auto report = [&](int64_t kind, double temperature) {
        if (r.status <= 0 || r.status == 103) return;
        report_databank_point(c, context, MESSAGE_P35, s, k, kind, temperature, r.areas.liquid_codes,
                              r.areas.gas_codes, r.status, series_class, status);
    };
    // The share of the equation's enthalpy in the liquid of grid point i: a point of the split its
    // own phases' (and above its pseudo-critical temperature its own), a liquid below the bubble
    // point the bubble point's phases', so that its enthalpy joins the bubble point's; each as a
    // compressed fluid its own state's besides; near its pseudo-critical point with a light gas
    // dissolved, a point's liquid its own state's, and a liquid below the bubble point the bubble
    // point's, so that its enthalpy joins the bubble point's there too.
    const double bubble_meeting =
        b >= 1 && b <= n
            ? combined_share(equation_share_of_meeting_phases(r.first, r.nc, column(pc.WC_LIQUID_COMPOSITION, b),
                                                              column(pc.WC_VAPOUR_COMPOSITION, b)),
                             equation_share_near_pseudo_critical(c, r.first, r.nc,
                                                                 column(pc.WC_LIQUID_COMPOSITION, b), T(b), P))
            : 0.0;
    auto liquid_equation_share = [&](int64_t i) {
        const double compressed =
            equation_share_of_compressed_liquid(c, r.first, r.nc, column(pc.WC_LIQUID_COMPOSITION, i), T(i), P);
        if (b >= 1 && i < b) return combined_share(bubble_meeting, compressed);
        if (b < 1 && !(V(i) > 0.0)) return 0.0;
        if (V(i) >= 1.0 && i != dw) return 0.0;
        const double meeting = equation_share_of_meeting_phases(r.first, r.nc, column(pc.WC_LIQUID_COMPOSITION, i),
                                                                column(pc.WC_VAPOUR_COMPOSITION, i));
        const double above = V(i) > 0.0 && V(i) < 1.0
                                 ? equation_share_of_liquid(c, r.first, r.nc, column(pc.WC_LIQUID_COMPOSITION, i), T(i))
                                 : 0.0;
        const double near =
            equation_share_near_pseudo_critical(c, r.first, r.nc, column(pc.WC_LIQUID_COMPOSITION, i), T(i), P);
        return combined_share(combined_share(combined_share(above, near), meeting), compressed);
    };
    const bool water = r.nc == 1 && phase == 0 && d.COMPONENT_BANK_CODE(r.first) == NEL40_WATER;
    double mV = 0.0;
    for (int64_t i = 1; i <= n; ++i) {
        const int64_t j = i + bubble_added;
        const int64_t v = i - (n - vapour_count);
        if (liquid_count > 0) dc.SET_LIQUID_TABLE(i, 1, k) = T(i);
        if (vapour_count > 0 && v >= 1) dc.SET_VAPOUR_TABLE(v, 1, k) = T(i);
        double hL = 0.0, hV = 0.0, w = 0.0, mL = 0.0;
        if (phase != 1 && i <= liquid_count) {
            r.ask(NEL40_LIQUID_PHASE, T(i), P, column(pc.WC_LIQUID_COMPOSITION, i));
            report(POINT_LIQUID, T(i));
            const Nel40Values& L = r.areas.liquid;
            dc.SET_LIQUID_TABLE(i, 2, k) = L(DENSITY);
            dc.SET_LIQUID_TABLE(i, 3, k) = L(SPECIFIC_HEAT);
            dc.SET_LIQUID_TABLE(i, 4, k) = L(VISCOSITY);
            dc.SET_LIQUID_TABLE(i, 5, k) = L(CONDUCTIVITY);
            dc.SET_LIQUID_TABLE(i, 6, k) = L(SURFACE_TENSION);
            hL = L(ENTHALPY);
            mL = r.areas.constants(MOL_WEIGHT);
            dc.SET_PAIR_TABLE(i, 1, k) = mL;
        }
        if (phase != 0 && v >= 1) {
            r.ask(NEL40_VAPOUR_PHASE, T(i), P, column(pc.WC_VAPOUR_COMPOSITION, i));
            report(POINT_VAPOUR, T(i));
            const Nel40Values& G = r.areas.gas;
            dc.SET_VAPOUR_TABLE(v, 2, k) = G(DENSITY);
            dc.SET_VAPOUR_TABLE(v, 3, k) = G(SPECIFIC_HEAT);
            dc.SET_VAPOUR_TABLE(v, 4, k) = G(VISCOSITY);
            dc.SET_VAPOUR_TABLE(v, 5, k) = G(CONDUCTIVITY);
            hV = G(ENTHALPY);
            mV = r.areas.constants(MOL_WEIGHT);
            dc.SET_PAIR_TABLE(v, 2, k) = mV;
            w = generated_vapour_mass_fraction(V(i), mL, mV);
        }
        if (phase != 1 && i <= liquid_count) {
            const double a = liquid_equation_share(i);
            if (a > 0.0) {
                r.ask_equation_liquid(T(i), P, column(pc.WC_LIQUID_COMPOSITION, i));
                report(POINT_LIQUID, T(i));
                const Nel40Values& E = r.areas.gas;
                hL += a * (E(ENTHALPY) - hL);
                // Its density and specific heat go over with it, so that the liquid's specific heat
                // stays the slope of the enthalpy the curve holds; its transport properties stay
                // the liquid's own.
                double& rho = dc.SET_LIQUID_TABLE(i, 2, k);
                if (rho > 0.0 && E(DENSITY) > 0.0) rho = 1.0 / ((1.0 - a) / rho + a / E(DENSITY));
                dc.SET_LIQUID_TABLE(i, 3, k) += a * (E(SPECIFIC_HEAT) - dc.SET_LIQUID_TABLE(i, 3, k));
            }
        }
        store_generated_point(c, j, k, T(i), (1.0 - w) * hL + w * hV + (water ? WATER_ENTHALPY_OFFSET : 0.0), w, hL,
                              hV, mL, mV, coincident && v == 1);
    }
    lv.LEVEL_BUBBLE_ADDED(k) = bubble_added;
    // A liquid of composition x at T and P from the databank, its enthalpy taking the share a of
    // the equation's; the liquid's other answers stay in the result areas' liquid entries.
    auto liquid_enthalpy = [&](double t, double p, ArrayRef<const double> x, double a) {
        r.ask(NEL40_LIQUID_PHASE, t, p, x);
        double h = r.areas.liquid(ENTHALPY);
        if (a > 0.0) {
            const Nel40Values liquid = r.areas.liquid;
            const auto codes = r.areas.liquid_codes;
            r.ask_equation_liquid(t, p, x);
            h += a * (r.areas.gas(ENTHALPY) - h);
            r.areas.liquid = liquid;
            r.areas.liquid_codes = codes;
        }
        return h;
    };
    const double added_bubble_share =
        bubble_added == 1
            ? equation_share_of_boundary_liquid(c, r.first, r.nc, feed.flat(), pc.WC_BUBBLE_VAPOUR.flat(), Tb, P)
            : 0.0;
    lv.LEVEL_DEW_ADDED(k) = dew_added;

    if (bubble_added == 1) {
        const double h = liquid_enthalpy(Tb, P, feed.flat(), added_bubble_share);
        dc.CURVE_TEMPERATURE(1, k) = Tb;
        dc.CURVE_ENTHALPY(1, k) = h;
        dc.CURVE_QUALITY(1, k) = 0.0;
        lv.LEVEL_TEMPERATURE(1, k) = Tb;
        lv.LEVEL_LIQUID_ENTHALPY(1, k) = h;
        r.ask(NEL40_VAPOUR_PHASE, Tb, P, pc.WC_BUBBLE_VAPOUR.flat());
        lv.LEVEL_VAPOUR_ENTHALPY(1, k) = r.areas.gas(ENTHALPY);
        lv.LEVEL_VAPOUR_MOL_WEIGHT(1, k) = r.areas.constants(MOL_WEIGHT);
        lv.LEVEL_LIQUID_MOL_WEIGHT(1, k) = Ms;
    }
    if (dew_added == 1) {
        const int64_t e = si.CURVE_POINT_COUNT(k);
        r.ask(NEL40_VAPOUR_PHASE, Td, P, feed.flat());
        dc.CURVE_TEMPERATURE(e, k) = Td;
        dc.CURVE_ENTHALPY(e, k) = r.areas.gas(ENTHALPY);
        dc.CURVE_QUALITY(e, k) = 1.0;
        lv.LEVEL_TEMPERATURE(e, k) = Td;
        lv.LEVEL_VAPOUR_ENTHALPY(e, k) = r.areas.gas(ENTHALPY);
        lv.LEVEL_LIQUID_ENTHALPY(e, k) =
            liquid_enthalpy(Td, P, pc.WC_DEW_LIQUID.flat(),
                            equation_share_of_boundary_liquid(c, r.first, r.nc, pc.WC_DEW_LIQUID.flat(), feed.flat(),
                                                              Td, P));
        lv.LEVEL_LIQUID_MOL_WEIGHT(e, k) = r.areas.constants(MOL_WEIGHT);
        lv.LEVEL_VAPOUR_MOL_WEIGHT(e, k) = Ms;
    }

    dc.SET_BOUNDARY_SLOPE(1, k) = pc.WC_BUBBLE_SLOPE;
    dc.SET_BOUNDARY_SLOPE(2, k) = pc.WC_DEW_SLOPE;
    if (b == 0 && dw == 0) {
        dc.SET_BOUNDARY_FACTOR(1, k) = 1.0;
        dc.SET_BOUNDARY_FACTOR(2, k) = 1.0;
        return;
    }
    r.ask(NEL40_VAPOUR_PHASE, Td + pc.WC_DEW_SLOPE * LN_095, 0.95 * P, feed.flat());
    dc.SET_BOUNDARY_FACTOR(2, k) = (r.areas.gas(ENTHALPY) - dc.CURVE_ENTHALPY(si.CURVE_DEW_INDEX(k), k)) / LN_095;
    if (b == 0 && bubble_added == 0) {
        dc.SET_BOUNDARY_SLOPE(1, k) = dc.SET_BOUNDARY_SLOPE(2, k);
        dc.SET_BOUNDARY_FACTOR(1, k) = dc.SET_BOUNDARY_FACTOR(2, k);
        return;
    }
    // The bubble liquid 5 % lower in pressure takes the bubble point's share of the equation's
    // enthalpy, so that the slope measures the bubble line and not the blend.
    const double bubble_share = bubble_added == 1 ? added_bubble_share : b >= 1 ? liquid_equation_share(b) : 0.0;
    const double h_lower = liquid_enthalpy(Tb + pc.WC_BUBBLE_SLOPE * LN_095, 0.95 * P, feed.flat(), bubble_share);
    double bubble_factor = (h_lower - dc.CURVE_ENTHALPY(si.CURVE_BUBBLE_INDEX(k), k)) / LN_095;
    // A defaulted liquid enthalpy gives no slope worth the name: the dew vapour's stands in.
    if (r.areas.liquid_codes(RANGE_WORD_ENTHALPY) > 0 && std::abs(bubble_factor) < 1.0)
        bubble_factor = dc.SET_BOUNDARY_FACTOR(2, k);
    dc.SET_BOUNDARY_FACTOR(1, k) = bubble_factor;
}

}  // namespace wymo
