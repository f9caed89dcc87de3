/*
 * Forms the outside film coefficient of a step for a single-phase gas, referred to the bare tube
 * surface. XSIDE_FILM_COEFFICIENT takes the gas properties at the wall temperature, has
 * XSIDE_SINGLE_PHASE_COEFFICIENT combine convection, radiation and fin efficiency, and then
 * corrects low fins itself, because their efficiency depends on the fouling. The geometry comes
 * from the shared STEP_GEOMETRY record, whose fin height and thickness are overwritten for a
 * moment and put back. The plain-bank coefficient is computed first, since it is both the
 * plain-tube answer and the lower limit for finned tubes.
 */
#include "core/heat_transfer/xside_film.h"

#include "core/core.h"
#include "core/heat_transfer/gas_radiation.h"
#include "core/heat_transfer/step_blocks.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/heat_transfer/xside_htc.h"
#include "core/properties/state/air_water.h"
#include "core/properties/state/phase_properties.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/held_value_blocks.h"

namespace wymo {

namespace {

// Must equal the value in the x-side heat transfer routines: they divide by pi d_o with it, and
// the perimeter ratio below assumes the same bare surface.
constexpr double PI_STEP = 3.14159;
constexpr int64_t RADIATION_ON = 1;

// Fin classes of the fin types 0 to 15 (type 0 and types above 15 have none).
constexpr int64_t FIN_CLASSES[16] = {0, 3, 3, 3, 3, 3, 3, 4, 1, 10, 2, 5, 6, 7, 8, 9};
// Ties the table to the class constants, so that renumbering one of these four breaks the build
// instead of silently choosing another correlation.
static_assert(FIN_CLASSES[8] == FIN_CLASS_PLAIN && FIN_CLASSES[9] == FIN_CLASS_SERRATED &&
              FIN_CLASSES[10] == FIN_CLASS_LOW_FIN && FIN_CLASSES[15] == FIN_CLASS_CHAMFERED_STUD);

}  // namespace

int64_t fin_class_of_type(int64_t fin_type) {
    // The range test guards the table index. Inside it, type 12 gives class 6, for example.
    if (fin_type < 0 || fin_type > 15) return FIN_CLASS_OTHER;
    return FIN_CLASSES[fin_type];
}

// The tube side goes to the stream's property tables and uses flag and phase; the x-side gas
// branch ignores both.
void SIDE_PHASE_PROPERTIES(Core& c, int64_t stream, int64_t flag, int64_t phase, double T, double P,
                           const FArray<int64_t, 5>& wanted, double& density, double& cp, double& viscosity,
                           double& conductivity, double& surface_tension, int64_t& status) {
    density = cp = viscosity = conductivity = 0.0;
    if (stream == STREAM_TUBE_SIDE) {
        // Seeded with the current values, so an entry the look-up does not write comes back as it
        // went in: 0, or the caller's surface tension.
        FArray<double, 5> results{density, cp, viscosity, conductivity, surface_tension};
        status = STREAM_PROPERTY_LOOKUP(c, stream, flag, phase, T, P, wanted.flat(), results.flat(),
                                        holding(c.HELD_VALUE_CONTROL, c.STEP_DRIVER_STATE.viscosity_logs));
        density = results(1);
        cp = results(2);
        viscosity = results(3);
        conductivity = results(4);
        surface_tension = results(5);
        return;
    }
    double condensate_density = 0, condensate_cp = 0, condensate_viscosity = 0, condensate_conductivity = 0;
    // Pressure goes before temperature here, the reverse of this function's own order. The
    // condensate values are dropped.
    HUMID_AIR_PROPERTIES(c, c.UARINL.GHARIU, P, T, density, condensate_density, cp, condensate_cp, viscosity,
                         condensate_viscosity, conductivity, condensate_conductivity, c.QCNTRL.JPHARQ,
                         wanted(1) == 1);
}

void XSIDE_SINGLE_PHASE_COEFFICIENT(Core& c, int64_t /*arrangement*/, int64_t fin_class, int64_t JSWXSQ, double u,
                                    const FArray<double, 2>& conductivities, double segment_width,
                                    const StepPropertyVector& x_side, double mu_w, double k_w, double cp_w,
                                    double T_w, int64_t JSWXRQ, double FLXS2, double FLXS1, double& h,
                                    double& fin_efficiency, double& K, Holding<XsidePowerCache> powers) {
    STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    const double rho = x_side(PROP_VAPOUR_DENSITY);
    const double cp = x_side(PROP_VAPOUR_CP);
    const double mu = x_side(PROP_VAPOUR_VISCOSITY);
    const double k = x_side(PROP_VAPOUR_CONDUCTIVITY);
    const double T_g = x_side(PROP_TEMPERATURE);
    const double Pr = cp * mu / k;
    const double Pr_w = cp_w * mu_w / k_w;
    const double A = ACBNSG(g);
    const double d_o = DITUEG(g);
    const int64_t layout = JLYTUG(g);
    const double k_fin = conductivities(2);
    const bool radiation = JSWXRQ == RADIATION_ON;

    double h_b = 0.0, m = 0.0;
    // Runs for every class: h_b is the floor handed to FIN_EFFECTIVE_COEFFICIENT below, and the
    // convective result itself when there are no fins.
    XSIDE_BASE_HTC(ROW_FACTOR_PLAIN, u, A, Pr, Pr_w, d_o, k, mu, layout, KTURWG(g), h_b, m, powers);
    K = 0.0;

    // A finned class evaluates the radiation with its own coefficient; the plain bank's value
    // would be replaced unread, so it is formed for plain tubes only.
    if (fin_class == FIN_CLASS_LOW_FIN) {
        double h_f = 0.0;
        XSIDE_FINNED_HTC_SETUP(g, h_f, u, A, mu, k, Pr, YDTUPG(g), layout, m);
        if (radiation) K = XSIDE_GAS_RADIATION(g, FLXS2, FLXS1, h_f, layout, fin_class, conductivities, T_g, T_w);
        // The caller applies the low fins' efficiency to the fouled coefficient itself.
        fin_efficiency = 1.0;
        // With efficiency 1 this only moves the coefficient from the whole finned surface to the
        // bare tube: 50 on three times the bare surface becomes 150.
        h = FIN_EFFECTIVE_COEFFICIENT(c, h_f + K, 1.0, d_o, h_b);
        return;
    }
    // Relies on the classes from annular to serrated being numbered without a gap, 3 to 10. Plain
    // tubes and class 0 pass on to the end.
    if (fin_class >= FIN_CLASS_ANNULAR && fin_class <= FIN_CLASS_SERRATED) {
        double h_f = 0.0, L_e = 0.0, t_e = 0.0;
        XSIDE_FINNED_BANK_HTC(g, u, A, rho, mu, cp, Pr, d_o, layout, L_e, t_e, T_g, T_w, k_fin, h_f, m, fin_class,
                              JSWXSQ, powers);
        if (radiation) K = XSIDE_GAS_RADIATION(g, FLXS2, FLXS1, h_f, layout, fin_class, conductivities, T_g, T_w);
        // Radiation is added before the efficiency is formed, because the fin has to conduct both
        // heat flows.
        const double h_total = h_f + K;
        // The efficiency forms read the fin height and thickness from the record: they see the
        // equivalent fin of the class for this call only.
        const double L = RDFNHG(g);
        const double t = ZDFNTG(g);
        // A circular stud 12 mm thick is seen as 6 mm here, from 2S/P. The real values must be
        // back before the next pass, or it would build an equivalent fin from an equivalent one.
        RDFNHG(g) = L_e;
        ZDFNTG(g) = t_e;
        // The ESCOA form receives the real height L as an argument and reads only the thickness
        // from the record; the other form reads both from it.
        const double eta = xside_method(JSWXSQ).h == XsideHtcForm::escoa ? FIN_EFFICIENCY_ESCOA(g, h_total, k_fin, L, segment_width, fin_class)
                                                  : FIN_EFFICIENCY(g, h_total, k_fin);
        RDFNHG(g) = L;
        ZDFNTG(g) = t;
        fin_efficiency = eta;
        h = FIN_EFFECTIVE_COEFFICIENT(c, h_total, eta, d_o, h_b);
        return;
    }
    // No fins: the fin efficiency is not written, so the caller's starting 0 stands.
    if (radiation) K = XSIDE_GAS_RADIATION(g, FLXS2, FLXS1, h_b, layout, fin_class, conductivities, T_g, T_w);
    h = h_b + K;
}

void XSIDE_FILM_COEFFICIENT(Core& c, const XsideFilmArgs& a) {
    const STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    const int64_t fin_class = a.options(OPTION_FIN_CLASS);
    a.iteration_flag = 0;
    a.fin_efficiency = 0.0;
    // The hot side's component vector is marked as not the tube side's.
    StepComponentVector& marked = a.IHOT == SIDE_TUBE ? a.boiling : a.condensing;
    // Stops at 5 because the sixth value carries the low-fin efficiency.
    for (int64_t i = 1; i <= 5; ++i) marked(i) = 1.0e-20;
    // A sixth value that is practically 0 becomes 1, a neutral efficiency; low fins overwrite it
    // below.
    if (a.condensing(6) < 1.0e-6) a.condensing(6) = 1.0;

    const double P_b = PI_STEP * DITUEG(g);
    const double P_e = fin_class == FIN_CLASS_LOW_FIN ? ARPRMG(g) + ARFING(g) : P_b;

    const int64_t x_stream = a.IHOT == SIDE_X ? a.streams(1) : a.streams(2);
    // The wall's gas density enters no form here.
    const FArray<int64_t, 5> wanted{0, 1, 1, 1, 0};
    double rho_w = 0, cp_w = 0, mu_w = 0, k_w = 0, sigma_w = 0;
    int64_t status = 0;
    SIDE_PHASE_PROPERTIES(c, x_stream, 0, 2, a.T_w, a.x_side(PROP_PRESSURE), wanted, rho_w, cp_w, mu_w, k_w, sigma_w,
                          status);

    XSIDE_SINGLE_PHASE_COEFFICIENT(c, a.options(OPTION_ARRANGEMENT), fin_class, a.work(WORK_JSWXSQ), a.GFARS,
                                   a.conductivities, a.segment_width, a.x_side, mu_w, k_w, cp_w, a.T_w,
                                   a.work(WORK_JSWXRQ), a.FLXS2, a.FLXS1, a.HTARB, a.fin_efficiency, a.radiation,
                                   a.powers);
    a.second_coefficient = 0.0;
    a.repeat = 1;

    if (fin_class == FIN_CLASS_LOW_FIN) {
        // The efficiency of low fins is that of the fouled coefficient on the actual surface.
        const double h_e = (P_b / P_e) / (1.0 / a.HTARB + a.R_f);
        const double eta = FIN_EFFICIENCY(g, h_e, a.conductivities(2));
        a.fin_efficiency = eta;
        a.boiling(6) = eta;
        a.condensing(6) = eta;
        // Area-weighted efficiency, with the bare part between the fins counted in full: 0.02 bare
        // and 0.18 fin at eta 0.9 give 0.182 / 0.2 = 0.91.
        const double factor = (ARPRMG(g) + eta * ARFING(g)) / (ARPRMG(g) + ARFING(g));
        // HTARB was formed with efficiency 1, so the factor enters once, here: 150 becomes 136.5.
        // The fouling shaped only eta; its resistance is not contained in the result.
        a.HTARB *= factor;
        a.second_coefficient *= factor;
    }
}

}  // namespace wymo
