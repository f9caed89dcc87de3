#include "core/properties/databanks/public_databank_mixture.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/base/numeric.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/databanks/component_databank.h"
#include "core/properties/databanks/public_databank_correlations.h"
#include "core/properties/databanks/public_databank_model.h"
#include "core/properties/databanks/public_databank_parts.h"
#include "core/properties/eos/dense_gas.h"
#include "core/properties/eos/helmholtz.h"
#include "core/properties/eos/mixing_rules.h"
#include "core/properties/eos/saturation_table.h"
#include "core/properties/eos/srk.h"
#include "data/component_table.h"

namespace wymo::public_databank_parts {

// The components of one call fit the equation's component numbers.
static_assert(NEL40_MAX_COMPONENTS <= PACKAGE_COMPONENTS);

// The real-gas departures of a vapour by SRK on the table's constants, with the pair
// coefficients of the binary pair table for the databank codes: molar volume (m3/kmol), and the
// residual enthalpy (J/kmol) and its slope in T at constant P (J/(kmol K)). False where the
// equation refuses the state.

// Halvings that find where a root of the equation ends within the specific heat's step: the
// step's 0.5 K to 5e-10 K.
constexpr int ROOT_END_HALVINGS = 30;

// The table's constants of the call's components, their pair coefficients (the caller's when it
// handed some over, else the binary pair table's for their databank codes), and the mole
// fractions scaled to a sum of 1; false without a positive sum.
struct SrkInputs {
    FArray<double, PACKAGE_COMPONENTS> Tc{}, Pc{}, w{}, x{};
    SrkPairMatrix k{};
    SrkConstants constants() const { return SrkConstants{Tc, Pc, w, k}; }
};

bool srk_inputs(const Nel40Arguments& a, const Nel40PairCoefficients* pairs, SrkInputs& in) {
    const int64_t count = a.component_count;
    FArray<int64_t, PACKAGE_COMPONENTS> codes{}, sources{};
    double sum = 0.0;
    for (int64_t i = 1; i <= count; ++i) sum += std::max(0.0, a.composition(i));
    if (!(sum > 0.0)) return false;
    for (int64_t i = 1; i <= count; ++i) {
        const ComponentConstantsRow& row = constants_of(a.component_codes(i));
        in.Tc(i) = row.critical_temperature;
        in.Pc(i) = row.critical_pressure;
        in.w(i) = row.acentric_factor;
        in.x(i) = std::max(0.0, a.composition(i)) / sum;
        codes(i) = a.component_codes(i);
        sources(i) = NEL40_SOURCE;
    }
    if (pairs == nullptr) {
        FILL_BINARY_PAIR_COEFFICIENTS(1, count, codes, sources, in.k);
    } else {
        for (int64_t i = 1; i <= count; ++i)
            for (int64_t j = 1; j <= count; ++j) in.k(i, j) = (*pairs)(i, j);
    }
    return true;
}

// The SRK departures of the mixture `in` of `count` components at T and P on its vapour root (the
// larger volume where the equation has two) or on its liquid root (the smaller); where it has one
// root, both are that one. False where the equation refuses the state.
// The specific heat is the enthalpy's central difference across SLOPE_STEP_K either side of T. Near
// the critical point the root asked for can end within that step: the vapour root below T (only
// the liquid's root is left there), the liquid root above it. The difference then spanned the two
// roots, and the latent heat between them read as specific heat: a carbon dioxide vapour with 2 %
// methane at its dew point gave 21 kJ/(kg K) at 70.80 bar and 71 at 70.85. Where the root ends
// within the step (found by halving), the jump of the enthalpy between the two roots there is
// taken out of the difference: it is 0 as the end reaches the step's side, and goes to 0 as the
// pressure rises to the equation's critical pressure, above which the one root runs on.
bool srk_departures_of(const SrkInputs& in, int64_t count, double T, double P, VapourDepartures& out,
                       bool liquid_root = false) {
    const SrkConstants constants = in.constants();
    const auto& x = in.x;
    const auto roots = [&](double t, double& v, int64_t& flag) {
        SrkPairMatrix am{}, bm{};
        double v_liquid = 0.0, v_vapour = 0.0, a_mix = 0.0, b_mix = 0.0;
        if (SRK_MIXTURE_PARAMETERS(constants, 1, count, t, P, x.flat(), v_liquid, v_vapour, a_mix, b_mix, am, bm,
                                   flag) != PROPERTY_DONE)
            return false;
        v = liquid_root ? v_liquid : v_vapour;
        return true;
    };
    const auto enthalpy = [&](double t, double v, double& h) {
        return SRK_COMPONENT_TERMS(constants, 1, count, t, P, v, x.flat(), h) == PROPERTY_DONE;
    };
    int64_t centre = 0;
    if (!roots(T, out.volume, centre) || !enthalpy(T, out.volume, out.enthalpy)) return false;
    // The root asked for is lost where only the other phase's one root is left. Between a state
    // that has it and one that has lost it the root jumps where three roots become that one (the
    // largest root goes over to the liquid's), and runs on where the equation's one root merely
    // passes the pseudo-critical point (above the critical pressure).
    const int64_t lost = liquid_root ? SRK_ONE_ROOT_VAPOUR : SRK_ONE_ROOT_LIQUID;
    const auto side = [&](double t, double& h) {
        double v = 0.0;
        int64_t flag = 0;
        if (!roots(t, v, flag) || !enthalpy(t, v, h)) return false;
        if ((flag == lost) != (centre == lost)) {
            double same = T, other = t, v_same = out.volume, v_other = v;
            int64_t flag_same = centre, flag_other = flag;
            for (int k = 0; k < ROOT_END_HALVINGS; ++k) {
                const double mid = 0.5 * (same + other);
                double v_mid = 0.0;
                int64_t flag_mid = 0;
                if (!roots(mid, v_mid, flag_mid)) return false;
                if ((flag_mid == lost) == (centre == lost)) {
                    same = mid, v_same = v_mid, flag_same = flag_mid;
                } else {
                    other = mid, v_other = v_mid, flag_other = flag_mid;
                }
            }
            // Three roots on one side of the end: the root jumps there by the enthalpy between them.
            if (flag_same == SRK_THREE_ROOTS || flag_other == SRK_THREE_ROOTS) {
                double h_same = 0.0, h_other = 0.0;
                if (!enthalpy(same, v_same, h_same) || !enthalpy(other, v_other, h_other)) return false;
                h += h_same - h_other;
            }
        }
        return true;
    };
    double h_low = 0.0, h_high = 0.0;
    const double t_low = T - SLOPE_STEP_K, t_high = T + SLOPE_STEP_K;
    if (!side(t_low, h_low) || !side(t_high, h_high)) return false;
    out.heat_capacity = (h_high - h_low) / (t_high - t_low);
    return true;
}

bool srk_departures(const Nel40Arguments& a, const Nel40PairCoefficients* pairs, double T, double P,
                    VapourDepartures& out, bool liquid_root) {
    SrkInputs in;
    return srk_inputs(a, pairs, in) && srk_departures_of(in, a.component_count, T, P, out, liquid_root);
}

// Where a component's liquid value of entry e (1 density, 2 specific heat, 3 enthalpy,
// 5 viscosity, 6 conductivity, 7 surface tension) stops coming from its fit at T: the end of the
// fit's range, but no higher than the held reduced temperature. The first three of a liquid on
// its reference equation (`on_equation`) come from no fit: the held reduced temperature alone.
double liquid_reference_temperature(int64_t n, int64_t e, bool on_equation) {
    const double held = LIQUID_TR_HELD * constants_of(n).critical_temperature;
    if (on_equation && e <= 3) return held;
    const auto end = [&](int64_t property, double margin = 0.0) {
        const ComponentCorrelation* r = find_correlation(n, property);
        return r != nullptr ? std::min(held, r->t_max - margin) : held;
    };
    switch (e) {
    case 1: return end(LIQUID_DENSITY);
    case 2: return find_correlation(n, LIQUID_HEAT_CAPACITY) != nullptr ? end(LIQUID_HEAT_CAPACITY)
                                                                        : end(LIQUID_ENTHALPY, 0.5);
    case 3: return std::min(end(LATENT_HEAT), end(VAPOUR_PRESSURE));  // the enthalpy is h_vapour - latent heat
    case 5: return end(LIQUID_VISCOSITY);
    case 6: return end(LIQUID_CONDUCTIVITY);
    default: return end(SURFACE_TENSION);
    }
}

// One component's values for a mixture liquid at T (entries 1, 2, 3, 5, 6 and 7 of L in SI).
// Up to an entry's reference temperature they are the saturated liquid's at T, as method 4 gives
// them. Above it, the component is a hypothetical liquid: its reduced temperature goes no higher
// than LIQUID_TR_HELD, and the value at the reference is carried on by the corresponding-states
// function of the property (continuous at the reference); such entries are coded above the range.
//   density          COSTALD volume ratio
//   specific heat    ideal gas at T plus the reference's departure, scaled by Rowlinson-Bondi
//   enthalpy         ideal gas at T plus the reference's residual enthalpy, which depends on the
//                    reduced temperature alone in a corresponding-states view and so is held
//                    (and kept at or below 0: a liquid lies below its ideal gas)
//   viscosity        Letsou-Stiel ratio
//   conductivity     Latini ratio
//   surface tension  Brock-Bird ratio
// The component's low-pressure gas viscosity and conductivity at T come along (the floor of the
// liquid's). `model` answers the component: its reference equation for a pure liquid, its
// correlations for a component of a mixture. A pure liquid on its equation takes its density,
// specific heat and enthalpy from the equation at T and P (equation_liquid) up to the critical
// point, with no hypothetical liquid: the held reduced temperature froze a pure liquid's density
// and enthalpy from 0.95 Tc on (carbon dioxide at 0.98 Pc: 814 kg/m3 where its equation has 583,
// and half again its latent heat); only its transport properties and surface tension, which
// come from correlations, keep the rule above. Such a liquid `alone` (no other component beside
// it) counts only the codes of the values it gives: the saturation's other values, and the
// low-pressure gas's transport, a floor its own are held to (a liquid below it answers 204), give
// it none, so that a gas-viscosity fit carried below its range raises no warning on a liquid
// whose every value lies in range (ethylene's at its normal boiling point). A component of a mixture counts the saturation's
// codes as they stand.
void mixture_liquid_component(Nel40Values& L, Nel40DebugCodes& LC, const ComponentModel& model, int64_t n, double T,
                              double P, double& gas_viscosity, double& gas_conductivity, PublicDatabankHeld& held,
                              Worst& worst, bool alone = false) {
    const ComponentConstantsRow& k = constants_of(n);
    const double Tc = k.critical_temperature, w = k.acentric_factor;
    const double tr = std::min(T / Tc, LIQUID_TR_HELD);
    Nel40Values S{}, G{};
    Nel40DebugCodes SC{}, GC{};
    bool above_critical = false;
    const EquationFluid own = model.liquid(held, T, P, above_critical);
    // Above the enthalpy's reference temperature no saturated value that rests on the vapour's
    // real-gas part is read (the enthalpy comes from the reference): a natural gas's methane,
    // ethane, nitrogen and carbon dioxide spare the vapour's equations at every state.
    Worst unused;  // the codes of the saturation's values a liquid alone on its equation does not give
    model.saturation_at_T(S, G, SC, GC, T, held, own.found && alone ? unused : worst,
                          !(T > liquid_reference_temperature(n, 3, model.liquid_on_equation())));
    LiquidReference reference;
    const Nel40Values& R = reference.values;
    const Nel40DebugCodes& RC = reference.codes;
    double at = -1.0;
    gas_viscosity = G(5);
    gas_conductivity = G(6);
    if (own.found) {
        const double mw = k.molecular_weight;
        int64_t ideal_code = 0;
        const double cp0 = model.ideal_gas_cp(T, ideal_code);
        const int64_t code = above_critical ? VALUE_ABOVE_RANGE : VALUE_IN_RANGE;
        L(1) = mw / own.state.volume;
        L(2) = cp0 + own.state.heat_capacity / mw;
        L(3) = model.ideal_gas_enthalpy(held, T) + own.state.enthalpy / mw;
        LC(1) = LC(3) = code;
        LC(2) = std::max(code, ideal_code);
        for (int64_t e : {1, 2, 3}) worst.note(LC(e));
    }
    for (int64_t e : {1, 2, 3, 5, 6, 7}) {
        if (own.found && e <= 3) continue;
        const double t_ref = liquid_reference_temperature(n, e, model.liquid_on_equation());
        if (!(T > t_ref)) {
            L(e) = S(e);
            LC(e) = SC(e);
            worst.note(SC(e));
            continue;
        }
        if (t_ref != at) {  // the references mostly coincide at the held reduced temperature
            reference = model.liquid_reference(held, t_ref);
            at = t_ref;
        }
        const double tr_ref = t_ref / Tc;
        int64_t code = VALUE_ABOVE_RANGE;
        switch (e) {
        case 1: L(1) = R(1) * costald_volume(tr_ref, w) / costald_volume(tr, w); break;
        case 2: {
            int64_t c0 = 0;
            const double cp0 = model.ideal_gas_cp(T, c0), cp0_ref = model.ideal_gas_cp(t_ref, c0);
            L(2) = cp0 + std::max(0.0, R(2) - cp0_ref) * rowlinson_bondi(tr, w) / rowlinson_bondi(tr_ref, w);
            break;
        }
        case 3:
            L(3) = model.ideal_gas_enthalpy(held, T) + std::min(0.0, R(3) - model.ideal_gas_enthalpy(held, t_ref));
            break;
        case 5: L(5) = R(5) * letsou_stiel(tr, w) / letsou_stiel(tr_ref, w); break;
        case 6: L(6) = R(6) * latini(tr) / latini(tr_ref); break;
        default: L(7) = R(7) * brock_bird(tr) / brock_bird(tr_ref); break;
        }
        // A reference without a value (not covered) stays so.
        if (RC(e) == VALUE_NOT_COVERED || !std::isfinite(L(e))) {
            L(e) = 0.0;
            code = VALUE_NOT_COVERED;
        }
        LC(e) = code;
        worst.note(code);
    }
}

double mix(int64_t count, const Column& v, const Column& b, const Column& s, const Column& x, const Column& M,
           int64_t rule, double T) {
    double r = 0.0;
    MIX_COMPONENT_PROPERTY(1, count, v.flat(), b.flat(), s.flat(), x.flat(), M.flat(), rule, T, r);
    return r;
}

// The databank code of the call's largest component and its share of the mole fractions' sum
// (entries of the same code counted together); 0 without a positive fraction.
int64_t main_component(const Nel40Arguments& a, double& share) {
    double sum = 0.0;
    for (int64_t i = 1; i <= a.component_count; ++i) sum += std::max(0.0, a.composition(i));
    int64_t main = 0;
    share = 0.0;
    if (!(sum > 0.0)) return 0;
    for (int64_t i = 1; i <= a.component_count; ++i) {
        double own = 0.0;
        for (int64_t j = 1; j <= a.component_count; ++j)
            if (a.component_codes(j) == a.component_codes(i)) own += std::max(0.0, a.composition(j));
        if (own / sum > share) {
            share = own / sum;
            main = a.component_codes(i);
        }
    }
    return main;
}

// A vapour whose largest component holds at least this share of the moles starts to be that
// component's vapour (see mixture_phase).
constexpr double PURE_SHARE_FROM = 0.98;

// The density (kg/m3) of the call's mixture as a vapour at T and P, the floor of its liquid's: the
// SRK vapour root where the equation has one, else the ideal gas's.
double vapour_density(const Nel40Arguments& a, const Nel40PairCoefficients* pairs, double T, double P, double mw) {
    const double ideal = P * mw / (GAS_CONSTANT * T);
    SrkInputs in;
    if (!srk_inputs(a, pairs, in)) return ideal;
    SrkPairMatrix am{}, bm{};
    double v_liquid = 0.0, v_vapour = 0.0, a_mix = 0.0, b_mix = 0.0;
    int64_t flag = 0;
    if (SRK_MIXTURE_PARAMETERS(in.constants(), 1, a.component_count, T, P, in.x.flat(), v_liquid, v_vapour, a_mix,
                               b_mix, am, bm, flag) != PROPERTY_DONE ||
        flag == SRK_ONE_ROOT_LIQUID || !(v_vapour > b_mix))
        return ideal;
    return mw / v_vapour;
}

// The dense-gas excesses of the call's vapour mixture at molar volume V (m3/kmol) over its
// low-pressure viscosity and conductivity, on the table's critical constants and the mole
// fractions scaled to a sum of 1: at 30 bar a natural gas is some 5 % more viscous and 6 % more
// conductive than at 1 bar.
void dense_gas_excesses(const Nel40Arguments& a, const Column& M, double V, double& d_mu, double& d_lambda) {
    const int64_t count = a.component_count;
    Column Tc{}, Pc{}, Vc{}, y{};
    double sum = 0.0;
    for (int64_t i = 1; i <= count; ++i) sum += std::max(0.0, a.composition(i));
    if (!(sum > 0.0)) return;
    for (int64_t i = 1; i <= count; ++i) {
        const ComponentConstantsRow& k = constants_of(a.component_codes(i));
        Tc(i) = k.critical_temperature;
        Pc(i) = k.critical_pressure;
        Vc(i) = k.critical_density > 0.0 ? k.molecular_weight / k.critical_density : 0.0;
        y(i) = std::max(0.0, a.composition(i)) / sum;
    }
    double rho_r = 0.0;
    dense_gas_excess(DenseGasConstants{Tc.flat(), Pc.flat(), Vc.flat(), M.flat()}, 1, count, V, y.flat(), rho_r, d_mu,
                     d_lambda);
}

// A mixture liquid is sound when every value is finite, its density lies between the vapour's at
// the same state and the least volume (the mole-fraction sum of Zc Vc), its specific heat is
// above 0 and its viscosity and conductivity are not below the low-pressure gas's (Wilke;
// Lindsay and Bromley). An unsound value is moved to the bound it crossed (0 if not finite),
// so the tables stay finite while the call answers a failure.
bool sound_liquid(Nel40Arguments& a, const Nel40PairCoefficients* pairs, const Column& x, const Column& M,
                  const Column& tb, const Column& gas_mu, const Column& gas_lambda, const Column& least_volume,
                  double mw) {
    const int64_t count = a.component_count;
    const double T = a.temperature;
    auto& L = a.NEL40_LIQUID_VALUES;
    bool sound = true;
    for (int64_t e : {1, 2, 3, 5, 6, 7}) {
        if (!std::isfinite(L(e))) {
            L(e) = 0.0;
            sound = false;
        }
    }
    Column none{};
    const double volume = mix(count, least_volume, none, none, x, M, MIX_MOLE_SUM, T);
    const double lightest = vapour_density(a, pairs, T, a.pressure, mw);
    const double densest = volume > 0.0 ? mw / volume : lightest;
    if (!(L(1) >= lightest && L(1) <= densest)) {
        L(1) = std::isfinite(L(1)) ? std::clamp(L(1), lightest, std::max(lightest, densest)) : lightest;
        sound = false;
    }
    if (!(L(2) > 0.0)) sound = false;
    const double mu_gas = mix(count, gas_mu, none, none, x, M, MIX_WILKE, T);
    const double lambda_gas = mix(count, gas_lambda, gas_mu, tb, x, M, MIX_LINDSAY_BROMLEY, T);
    if (L(5) > 0.0 && L(5) < mu_gas) {
        L(5) = mu_gas;
        sound = false;
    }
    if (L(6) > 0.0 && L(6) < lambda_gas) {
        L(6) = lambda_gas;
        sound = false;
    }
    return sound;
}

bool mixture_phase(Nel40Arguments& a, const Nel40PairCoefficients* pairs, MixturePhase phase,
                   const ComponentModels& models, PublicDatabankHeld& held, Worst& worst) {
    const bool liquid = phase == MixturePhase::liquid, liquid_root = phase == MixturePhase::equation_liquid;
    const int64_t count = a.component_count;
    const double T = a.temperature;
    Column x{}, M{}, rho{}, cp{}, h{}, mu{}, lambda{}, sigma{}, tb{}, none{}, gas_mu{}, gas_lambda{}, least_volume{};
    (liquid ? a.NEL40_LIQUID_CODES : a.NEL40_GAS_CODES).fill(VALUE_IN_RANGE);
    // A phase whose largest component holds PURE_SHARE_FROM to 1 of the moles goes over to that
    // component's own (its reference equation's) by the share, so that a trace of a second
    // component moves it by a trace: at 0.1 % the blend is 99.9 % the pure component's. That is
    // the equation the component alone takes, closed at its own critical point where it closes
    // above the file's: on the file's, a hundred parts per million of R22 in R13 at 39 bar took a
    // liquid above its critical pressure beside the pure stream's two phases, and its table fell.
    double share = 0.0;
    const int64_t main = main_component(a, share);
    const double w = main > 0 ? smootherstep((share - PURE_SHARE_FROM) / (1.0 - PURE_SHARE_FROM)) : 0.0;
    for (int64_t i = 1; i <= count; ++i) {
        const int64_t n = a.component_codes(i);
        Nel40Values L{}, G{};
        Nel40DebugCodes LC{}, GC{};
        // A component of the mixture on its correlations, the main one near the pure limit on its
        // own model too.
        const ComponentModel& model = models.in_mixture(n);
        if (liquid) {
            const bool own = n == main && w > 0.0;
            mixture_liquid_component(L, LC, own && w >= 1.0 ? models.pure(n) : model, n, T, a.pressure, G(5), G(6), held,
                                     worst, own && w >= 1.0 && count == 1);
            if (own && w < 1.0) {  // the main component's density (by volume), specific heat and enthalpy blended
                Nel40Values E{}, ignored{};
                Nel40DebugCodes EC{};
                mixture_liquid_component(E, EC, models.pure(n), n, T, a.pressure, ignored(5), ignored(6), held, worst);
                if (E(1) > 0.0 && L(1) > 0.0) L(1) = 1.0 / (w / E(1) + (1.0 - w) / L(1));
                L(2) = w * E(2) + (1.0 - w) * L(2);
                L(3) = w * E(3) + (1.0 - w) * L(3);
                for (int64_t e : {1, 2, 3}) LC(e) = std::max(LC(e), EC(e));
            }
        } else {  // the ideal gas only: a vapour above Tc is no extrapolation
            G(2) = model.ideal_gas_cp(T, GC(2));
            worst.note(GC(2));
            model.gas_transport(G, GC, T, worst);
        }
        x(i) = a.composition(i);
        M(i) = constants_of(n).molecular_weight;
        tb(i) = constants_of(n).normal_boiling_point;
        rho(i) = L(1);
        cp(i) = liquid ? L(2) : G(2);
        h(i) = liquid ? L(3) : model.ideal_gas_enthalpy(held, T);
        mu(i) = liquid ? L(5) : G(5);
        lambda(i) = liquid ? L(6) : G(6);
        gas_mu(i) = G(5);
        gas_lambda(i) = G(6);
        // The Rackett volume at absolute zero, Zc Vc (Rackett 1970), the least volume of a liquid.
        const ComponentConstantsRow& k = constants_of(n);
        least_volume(i) = k.critical_density > 0.0 ? k.critical_pressure * M(i) * M(i) /
                                                         (k.critical_density * k.critical_density * GAS_CONSTANT *
                                                          k.critical_temperature)
                                                   : 0.0;
        sigma(i) = L(7);
        auto& codes = liquid ? a.NEL40_LIQUID_CODES : a.NEL40_GAS_CODES;
        const auto& own = liquid ? LC : GC;
        for (int64_t e = 1; e <= NEL40_PHASE_VALUES; ++e) codes(e) = std::max(codes(e), own(e));
    }
    const double mw = mix(count, M, none, none, x, M, MIX_MOLE_SUM, T);
    a.NEL40_CONSTANTS(1) = mw;
    if (liquid) {
        auto& L = a.NEL40_LIQUID_VALUES;
        L(1) = mix(count, rho, none, none, x, M, MIX_RECIPROCAL, T);
        L(2) = mix(count, cp, none, none, x, M, MIX_MASS_SUM, T);
        L(3) = mix(count, h, none, none, x, M, MIX_MASS_SUM, T);
        L(5) = mix(count, mu, none, none, x, M, MIX_LOGARITHMIC, T);
        L(6) = mix(count, lambda, none, none, x, M, MIX_JAMIESON, T);
        L(7) = mix(count, sigma, rho, none, x, M, MIX_QUARTER_POWER, T);
        L(10) = T;
        if (!sound_liquid(a, pairs, x, M, tb, gas_mu, gas_lambda, least_volume, mw))
            worst.status = std::max(worst.status, PUBLIC_NO_SOUND_LIQUID);
    } else {
        auto& G = a.NEL40_GAS_VALUES;
        const double P = a.pressure;
        G(2) = mix(count, cp, none, none, x, M, MIX_MASS_SUM, T);
        G(3) = mix(count, h, none, none, x, M, MIX_MASS_SUM, T);
        // A vapour of one component is that component's own (its model's, as method 4 gives it at
        // saturation, so that a vapour cooled to its dew point meets the saturated vapour), a
        // mixture's SRK's, blended between by the share (above).
        // The equation's liquid near the pure limit is the main component's liquid on its reference
        // equation; a component on its correlations has none, and the mixture's SRK stands alone.
        VapourDepartures pure, real;
        int64_t pure_code = 0;
        double own = w;
        if (own > 0.0 && liquid_root) {
            bool above_critical = false;
            const EquationFluid f = models.pure(main).liquid(held, T, P, above_critical);
            if (f.found) pure = f.state;
            else own = 0.0;
        } else if (own > 0.0) {
            pure = models.pure(main).vapour(held, T, P, pure_code);
        }
        const bool srk = own < 1.0 && mw > 0.0 && srk_departures(a, pairs, T, P, real, liquid_root);
        if (own > 0.0 || srk) {
            const VapourDepartures d = !srk ? pure : own > 0.0 ? blended(pure, real, own, 0.0) : real;
            G(1) = mw / d.volume;
            G(2) += d.heat_capacity / mw;
            G(3) += d.enthalpy / mw;
        } else if (liquid_root) {
            return false;  // no liquid's volume: the virial series knows none
        } else {
            // Only here is the mixture's second virial coefficient needed.
            double B = 0.0, dB = 0.0;
            for (int64_t i = 1; i <= count; ++i) {
                const int64_t n = a.component_codes(i);
                int64_t code = 0;
                B += x(i) * second_virial(n, T, code);
                dB += x(i) * (second_virial(n, T + 0.01, code) - second_virial(n, T - 0.01, code)) / 0.02;
            }
            const double z = std::max(0.05, 1.0 + B * P / (GAS_CONSTANT * T));
            G(1) = P * mw / (z * GAS_CONSTANT * T);
            G(3) += mw > 0.0 ? P * (B - T * dB) / mw : 0.0;
        }
        G(5) = mix(count, mu, none, none, x, M, MIX_WILKE, T);
        G(6) = mix(count, lambda, mu, tb, x, M, MIX_LINDSAY_BROMLEY, T);
        double d_mu = 0.0, d_lambda = 0.0;
        if (G(1) > 0.0) dense_gas_excesses(a, M, mw / G(1), d_mu, d_lambda);
        G(5) += d_mu;
        G(6) += d_lambda;
        G(10) = T;
    }
    return true;
}

}  // namespace wymo::public_databank_parts
