/*
 * Fills and repairs the stored data of one component after another, in place in the core's shared
 * blocks. Each component gets its own short-lived object, whose run() sorts the saturation points,
 * branches on the phase code and calls the other steps in a fixed order. The saturation line comes
 * first because missing critical constants are extrapolated from its last points; the gas points
 * come before the saturated vapour because the latter is put on their enthalpy reference. A
 * message marks its component, and a saturation line that fails to rise ends the work for that
 * component alone.
 */
#include "core/properties/intake/component_data_completion.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/components/component_properties.h"
#include "core/properties/curves/curve_slopes.h"
#include "core/properties/databanks/component_saturation.h"
#include "core/properties/records/property_messages.h"

namespace wymo {

namespace {

constexpr double GAS_CONSTANT = 8314.3;       // J/(kmol K), the set-up's own value
constexpr double CRITICAL_Z = 0.293;          // Vc = 0.293 R Tc / Pc when no critical volume is given
constexpr double REFERENCE_T = 298.15;        // K: the ideal-gas enthalpy is 0 here
constexpr int64_t SLOPES_END_VALUES = 10;     // end slopes from the end intervals
// A vapour-only component without constants is taken as helium-like: it never condenses.
constexpr double VAPOUR_ONLY_TC = 5.19, VAPOUR_ONLY_PC = 227000.0;

// One-based rows of the saturation table, used as the second index of sat(). The rows without a
// name here still travel with their point when the table is sorted.
enum SaturationRow : int64_t { T_ROW = 1, CP_ROW = 3, VP_ROW = 7, LATENT_ROW = 8, VAPOUR_H_ROW = 9 };

// Sources 3 to 5 keep their data largely as delivered: the gradient hold, the latent-heat check
// and the liquid-only fill are skipped for them.
bool databank_source(int64_t source) { return source >= 3 && source <= 5; }

// Works on references into the core, so an assignment through sat(), gas() or a critical constant
// changes the stored data at once.
class ComponentCompletion {
public:
    ComponentCompletion(Core& c, PROPERTY_REPORT_CONTEXT& ctx, int64_t j, int64_t source, int64_t& mark,
                        PACKAGE_STATUS& status)
        : c_(c), ctx_(ctx), j_(j), source_(source), mark_(mark), status_(status) {}

    void run();

private:
    double& sat(int64_t p, int64_t r) { return c_.COMPONENT_DATA_POINTS.COMPONENT_LIQUID_POINTS(p, r, j_); }
    double& gas(int64_t p, int64_t r) { return c_.COMPONENT_DATA_POINTS.COMPONENT_GAS_POINTS(p, r, j_); }
    int64_t sort_table(ArrayRef<double> table, int64_t rows, int64_t m);
    // Warnings and errors alike set the component's mark. The integer iv tells messages with the
    // same number apart: for warning 12 it is 1 for Tc, 2 for Pc and 3 for the acentric factor.
    void message(int64_t kind, int64_t number, int64_t iv) {
        const int64_t IV[1] = {iv};
        PROPERTY_MESSAGE(c_, ctx_, kind, number, j_, 0.0, "     ", 1, IV, {}, status_);
        mark_ = 1;
    }
    double saturation_pressure(double T) {
        double p = 0.0;
        COMPONENT_SATURATION(c_, j_, SATURATION_PRESSURE, T, p);
        return p;
    }
    double enthalpy(double T, double P, int64_t request) {
        ComponentPropertyFlags wanted{};
        wanted(COMPONENT_ENTHALPY) = 1;
        ComponentPropertyValues values{};
        values(COMPONENT_ENTHALPY) = 0.0;
        COMPONENT_PROPERTIES_AT_TP(c_, j_, T, P, request, wanted, values);
        return values(COMPONENT_ENTHALPY);
    }
    bool saturation_line();
    void critical_constants();
    void gas_points();
    void saturated_vapour();

    Core& c_;
    PROPERTY_REPORT_CONTEXT& ctx_;
    int64_t j_, source_;
    int64_t& mark_;
    PACKAGE_STATUS& status_;
    // NL_ is the saturation point count, capped at the table size. first_ is the place that the
    // point entered first holds after sorting.
    int64_t NL_ = 0, first_ = 1;
};

// Sorts by row 1, the temperature, and carries all rows along. index(p) is the new place of old
// point p, so the result tells where the point entered first has gone; callers look there to see
// whether an optional row was given.
int64_t ComponentCompletion::sort_table(ArrayRef<double> table, int64_t rows, int64_t m) {
    FArray<double, PACKAGE_COMPONENT_POINTS> work;
    FArray<int64_t, PACKAGE_COMPONENT_POINTS> index;
    for (int64_t p = 1; p <= PACKAGE_COMPONENT_POINTS; ++p) index(p) = p;
    REORDER_TABLE_COLUMNS(table, PACKAGE_COMPONENT_POINTS, rows, 1, m, rows,
                          ArrayRef<double>(&work(1), 1, PACKAGE_COMPONENT_POINTS),
                          ArrayRef<int64_t>(&index(1), 1, PACKAGE_COMPONENT_POINTS));
    return m >= 1 ? index(1) : 1;
}

// The saturation temperatures rise by at least 0.1 K and the vapour pressures by 0.1 %; an
// implausible gradient of ln p over 1/T is held. Returns false when the pressures do not rise.
bool ComponentCompletion::saturation_line() {
    // The point entered first decides for the whole row: without a vapour pressure there, the
    // pressures of all points are calculated.
    if (!is_given(sat(first_, VP_ROW)))
        for (int64_t k = 1; k <= NL_; ++k) sat(k, VP_ROW) = saturation_pressure(sat(k, T_ROW));

    // The shift accumulates, so one correction moves the later points too. With 300, 300.05 and
    // 310 K, the second becomes 300.1 and the third 310.05.
    double shift = 0.0;
    double Tp = sat(1, T_ROW), pp = sat(1, VP_ROW);
    int64_t bad = 0;
    bool corrected = false;
    // The floor keeps the logarithm finite for a zero pressure.
    auto ln = [](double p) { return std::log(std::max(p, 1.0e-300)); };
    for (int64_t k = 2; k <= NL_; ++k) {
        double& T = sat(k, T_ROW);
        T += shift;
        if (T - Tp < 0.1) {
            shift += Tp + 0.1 - T;
            T = Tp + 0.1;
        }
        double p = sat(k, VP_ROW);
        // Pressures that start from 1e-5 or less are too small to judge, so they are exempt from
        // the rise test.
        if (p < 1.001 * pp && pp > 1.0e-5) bad = k;
        if (bad == 0 && !databank_source(source_)) {
            // For a rising pressure S is negative, in K, and -S must lie within 100 to 10000. From
            // 300 to 310 K, a rise from 1000 to 3000 gives -S of about 10217; it is held at 10000
            // and the pressure becomes about 2931.
            const double S = (ln(pp) - ln(p)) / (1.0 / Tp - 1.0 / T);
            if (-S < 100.0 || -S > 10000.0) {
                const double held = -std::clamp(-S, 100.0, 10000.0);
                p = std::exp(ln(pp) - held * (1.0 / Tp - 1.0 / T));
                sat(k, VP_ROW) = p;
                corrected = true;
            }
        }
        // The corrected values are carried on, so the next interval is judged against what is now
        // stored.
        Tp = T;
        pp = sat(k, VP_ROW);
    }
    // One warning covers the whole line; a total temperature shift of 0.01 K or less passes
    // silently.
    if (corrected || shift > 0.01) message(PROPERTY_WARNING, 56, 0);
    if (bad != 0) {
        message(PROPERTY_ERROR, 12, 0);
        return false;
    }
    return true;
}

// Treats ln p as linear in 1/T through the last two saturation points and reads the missing
// constants off that line. Given constants are kept; estimates outside their plausible range are
// reported and held.
void ComponentCompletion::critical_constants() {
    auto& def = c_.STREAM_COMPONENT_DEFINITIONS;
    double& Tc = def.COMPONENT_CRITICAL_T(j_);
    double& Pc = def.COMPONENT_CRITICAL_P(j_);
    double& Vc = def.COMPONENT_CRITICAL_DENSITY(j_);
    double& omega = def.COMPONENT_ACENTRIC_FACTOR(j_);
    const double M = def.COMPONENT_MOL_WEIGHT(j_);

    // The low end of the vapour-pressure equation, when the component has one.
    if (is_given(def.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS(j_, 1))) {
        def.COMPONENT_VP_LOW_T(j_) = std::min(0.4 * Tc, sat(1, T_ROW));
        def.COMPONENT_VP_LOW_LN_P(j_) = std::log(std::max(saturation_pressure(def.COMPONENT_VP_LOW_T(j_)), 1.0e-300));
    }

    bool tc_estimated = false, pc_estimated = false;
    if (!is_given(Tc) || !is_given(Pc)) {
        const int64_t N = NL_;
        const double TN = sat(N, T_ROW), pN = sat(N, VP_ROW);
        // A single point has no second one to form a slope, so Clausius-Clapeyron supplies it:
        // minus the molar latent heat over R. A latent heat of 2.0e6 J/kg with M = 18 gives S of
        // about -4330 K.
        double S = N == 1 ? -(sat(1, LATENT_ROW) * M / GAS_CONSTANT)
                          : std::log(pN / sat(N - 1, VP_ROW)) / (1.0 / TN - 1.0 / sat(N - 1, T_ROW));
        // A flat or falling line (no latent heat at a single point) gives no slope: a nearly flat
        // one is taken, whose estimates the holds below then bound and report.
        if (!(std::isfinite(S) && S < 0.0)) S = -1.0;
        const bool pc_given = is_given(Pc), tc_given = is_given(Tc);
        if (pc_given) {
            // The temperature at which the line reaches the given Pc.
            Tc = 1.0 / (1.0 / TN + std::log(Pc / pN) / S);
            tc_estimated = true;
        } else if (tc_given) {
            Pc = std::exp(std::log(pN) + (1.0 / Tc - 1.0 / TN) * S);
            pc_estimated = true;
        } else {
            // With neither constant given, the line is read at 100000 Pa for a boiling point. The
            // floor of 0.7 TN also catches a negative result, when a flat slope carries 1/T below
            // 0. With TN = 350 K, pN = 100000 and S = -4000, Tb is 350, Tc 560 and Pc about
            // 7.27e6.
            const double Tb = std::max(1.0 / (1.0 / TN + std::log(100000.0 / pN) / S), 0.7 * TN);
            Tc = 1.6 * Tb;
            Pc = std::exp(std::log(pN) + (1.0 / Tc - 1.0 / TN) * S);
            tc_estimated = pc_estimated = true;
        }
    }
    // The negated comparison also catches NaN. Reporting starts below 300 K but holding only below
    // 100 K, so an estimate of 250 K is reported and kept.
    if (tc_estimated && (!(Tc >= 300.0) || Tc > 750.0)) {
        message(PROPERTY_WARNING, 12, 1);
        Tc = std::isfinite(Tc) ? std::clamp(Tc, 100.0, 750.0) : 750.0;
    }
    if (pc_estimated && (!(Pc >= 1.0e6) || Pc > 1.0e7)) {
        message(PROPERTY_WARNING, 12, 2);
        Pc = std::isfinite(Pc) ? std::clamp(Pc, 1.0e6, 1.0e7) : 1.0e7;
    }
    // Runs after the holds, so an estimated volume agrees with the Tc and Pc that are finally
    // stored.
    if (!is_given(Vc)) Vc = CRITICAL_Z * GAS_CONSTANT * Tc / Pc;
    if (!is_given(omega)) {
        // The acentric factor follows from the vapour pressure at 0.7 Tc. With Pc = 4.0e6 and a
        // pressure there of 2.0e5, log10(20) - 1 gives 0.301.
        omega = std::log10(Pc / saturation_pressure(0.7 * Tc)) - 1.0;
        if (!(omega >= 0.0) || omega > 0.4) {
            message(PROPERTY_WARNING, 12, 3);
            omega = std::isfinite(omega) ? std::clamp(omega, 0.0, 0.4) : 0.4;
        }
    }
    // Tc is settled by now, given or estimated, so these sources can take their low temperature
    // from it.
    if (source_ < 3 || source_ == 6) def.COMPONENT_VP_LOW_T(j_) = std::min(0.4 * Tc, sat(1, T_ROW));
}

// Row 1 is temperature, row 2 enthalpy and row 3 specific heat. Either of the last two is derived
// from the other when the point entered first lacks it, by integration or by slopes.
void ComponentCompletion::gas_points() {
    const int64_t NV = std::min<int64_t>(c_.PROPERTY_PACKAGE_CONTROL.COMPONENT_GAS_POINT_COUNT(j_), PACKAGE_COMPONENT_POINTS);
    if (NV < 1) return;
    const int64_t v = sort_table(ArrayRef<double>(&gas(1, 1), 1, 5 * PACKAGE_COMPONENT_POINTS), 5, NV);
    if (!is_given(gas(v, 2))) {
        // Trapezoidal integration from 0 at the coldest point. Specific heats of 1000 and 1100 at
        // 300 and 400 K add 105000.
        gas(1, 2) = 0.0;
        for (int64_t k = 2; k <= NV; ++k)
            gas(k, 2) = gas(k - 1, 2) + 0.5 * (gas(k, 3) + gas(k - 1, 3)) * (gas(k, 1) - gas(k - 1, 1));
    }
    if (!is_given(gas(v, 3))) {
        int64_t slope_status = 0;
        FIT_CURVE_SLOPES(1, NV, ArrayRef<const double>(&gas(1, 1), 1, PACKAGE_COMPONENT_POINTS),
                         ArrayRef<const double>(&gas(1, 2), 1, PACKAGE_COMPONENT_POINTS), SLOPES_END_VALUES,
                         ArrayRef<double>(&gas(1, 3), 1, PACKAGE_COMPONENT_POINTS), slope_status);
    }
    // Read once before the loop, so that each point moves by the same amount and the differences
    // between points stay as they were.
    const double h0 = enthalpy(REFERENCE_T, 0.0, COMPONENT_IDEAL_GAS);
    for (int64_t k = 1; k <= NV; ++k) gas(k, 2) -= h0;
}

void ComponentCompletion::saturated_vapour() {
    if (NL_ < 1) return;
    // The coldest point decides whether the row is filled or shifted, and it is also the anchor of
    // the shift.
    if (!is_given(sat(1, VAPOUR_H_ROW))) {
        for (int64_t k = 1; k <= NL_; ++k)
            sat(k, VAPOUR_H_ROW) = enthalpy(sat(k, T_ROW), sat(k, VP_ROW), COMPONENT_VAPOUR_AT_TP);
    } else {
        // Given saturated-vapour enthalpies keep their shape on the ideal-gas reference.
        const double offset = enthalpy(sat(1, T_ROW), sat(1, VP_ROW), COMPONENT_VAPOUR_AT_TP) - sat(1, VAPOUR_H_ROW);
        for (int64_t k = 1; k <= NL_; ++k) sat(k, VAPOUR_H_ROW) += offset;
    }
    if (databank_source(source_) || NL_ < 2) return;

    const double Tc = c_.STREAM_COMPONENT_DEFINITIONS.COMPONENT_CRITICAL_T(j_);
    FArray<double, PACKAGE_COMPONENT_POINTS> D;
    auto liquid_h = [&](int64_t k) { return sat(k, VAPOUR_H_ROW) - sat(k, LATENT_ROW); };
    // D is the liquid enthalpy integrated from the specific heats, starting at the value that the
    // first point's latent heat implies.
    D(1) = liquid_h(1);
    bool inconsistent = false;
    double sum = sat(1, LATENT_ROW), smallest = sat(1, LATENT_ROW);
    for (int64_t k = 2; k <= NL_; ++k) {
        const double dC = 0.5 * (sat(k, CP_ROW) + sat(k - 1, CP_ROW)) * (sat(k, T_ROW) - sat(k - 1, T_ROW));
        D(k) = D(k - 1) + dC;
        const double rise = liquid_h(k) - liquid_h(k - 1);
        // Taking min and max keeps the 5 % band in order for a negative rise too. A rise of 20000
        // accepts 19000 to 21000; points from 0.9 Tc upwards are not judged.
        const double lo = std::min(0.95 * rise, 1.05 * rise), hi = std::max(0.95 * rise, 1.05 * rise);
        if (sat(k, T_ROW) < 0.9 * Tc && (dC < lo || dC > hi)) inconsistent = true;
        sum += sat(k, LATENT_ROW);
        smallest = std::min(smallest, sat(k, LATENT_ROW));
    }
    if (!inconsistent) return;
    message(PROPERTY_WARNING, 13, 0);
    // Point 1 is left out because D(1) was built from its own latent heat.
    for (int64_t k = 2; k <= NL_; ++k) sat(k, LATENT_ROW) = sat(k, VAPOUR_H_ROW) - D(k);
    double new_sum = 0.0, new_smallest = 0.0;
    for (int64_t k = 1; k <= NL_; ++k) {
        new_sum += sat(k, LATENT_ROW);
        new_smallest = k == 1 ? sat(k, LATENT_ROW) : std::min(new_smallest, sat(k, LATENT_ROW));
    }
    // The shift restores the old mean, unless that would leave the smallest value below half the
    // old smallest. Old values 300 and 200 with new ones 300 and -10 give 105 for the mean but 110
    // for the floor; 110 wins and the smallest becomes 100.
    double shift = (sum - new_sum) / static_cast<double>(NL_);
    shift = std::max(shift, 0.5 * smallest - new_smallest);
    for (int64_t k = 1; k <= NL_; ++k) sat(k, LATENT_ROW) += shift;
}

void ComponentCompletion::run() {
    auto& def = c_.STREAM_COMPONENT_DEFINITIONS;
    if (def.COMPONENT_VP_LOW_T(j_) < 0.1) def.COMPONENT_VP_LOW_T(j_) = 0.2;
    const int64_t phase = def.COMPONENT_PHASE_CODE(j_);
    NL_ = std::min<int64_t>(c_.PROPERTY_PACKAGE_CONTROL.COMPONENT_LIQUID_POINT_COUNT(j_), PACKAGE_COMPONENT_POINTS);
    if (phase != 1 && NL_ >= 1)
        first_ = sort_table(ArrayRef<double>(&sat(1, 1), 1, 9 * PACKAGE_COMPONENT_POINTS), 9, NL_);
    // A critical density in kg/m3 becomes the critical molar volume in m3/kmol.
    double& critical = def.COMPONENT_CRITICAL_DENSITY(j_);
    // Values up to 10 are taken to be molar volumes already. A density of 322 with M = 18 becomes
    // about 0.0559.
    if (critical > 10.0) critical = def.COMPONENT_MOL_WEIGHT(j_) / critical;

    // A component that stays liquid gets a token vapour pressure and no latent heat, so its
    // vapour-enthalpy row holds the integral of the liquid specific heat, starting at 0 at the
    // coldest point.
    if (phase == 0) {
        if (databank_source(source_)) return;
        for (int64_t k = 1; k <= NL_; ++k) {
            sat(k, VP_ROW) = 0.1;
            sat(k, LATENT_ROW) = 0.0;
            sat(k, VAPOUR_H_ROW) =
                k == 1 ? 0.0
                       : sat(k - 1, VAPOUR_H_ROW) +
                             0.5 * (sat(k, CP_ROW) + sat(k - 1, CP_ROW)) * (sat(k, T_ROW) - sat(k - 1, T_ROW));
        }
        return;
    }
    if (phase == 1) {
        if (!is_given(def.COMPONENT_CRITICAL_T(j_))) def.COMPONENT_CRITICAL_T(j_) = VAPOUR_ONLY_TC;
        if (!is_given(def.COMPONENT_CRITICAL_P(j_))) def.COMPONENT_CRITICAL_P(j_) = VAPOUR_ONLY_PC;
        if (!is_given(def.COMPONENT_ACENTRIC_FACTOR(j_))) def.COMPONENT_ACENTRIC_FACTOR(j_) = 0.0;
        if (!is_given(critical))
            critical = CRITICAL_Z * GAS_CONSTANT * def.COMPONENT_CRITICAL_T(j_) / def.COMPONENT_CRITICAL_P(j_);
    } else {
        // The estimates need at least one saturation point; without one the component is left
        // here, gas points included.
        if (NL_ < 1) return;
        if (!saturation_line()) return;
        critical_constants();
    }
    gas_points();
    if (phase > 1) saturated_vapour();
}

}  // namespace

// A component that stops early does not hold up the next one; the status is shared by all of them.
void COMPLETE_COMPONENT_DATA(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t components,
                             const ComponentCodes& sources, ComponentCodes& report_marks, PACKAGE_STATUS& status) {
    for (int64_t j = 1; j <= std::min<int64_t>(components, PACKAGE_COMPONENTS); ++j) {
        ComponentCompletion completion(c, context, j, sources(j), report_marks(j), status);
        completion.run();
    }
}

}  // namespace wymo
