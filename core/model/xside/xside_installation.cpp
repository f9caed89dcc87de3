#include "core/model/xside/xside_installation.h"

#include <algorithm>
#include <cmath>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/state/air_water.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/messages.h"
#include "core/run/unit_words_blocks.h"
#include "core/unitresults/fan_selection.h"

namespace wymo {

namespace {

constexpr int64_t FANS_GIVEN = 1;
constexpr int64_t FANS_TO_BE_SELECTED = 2;
constexpr int64_t SEVERAL_SERVICES = 1;
constexpr int64_t UK_XSIDE_PRESSURE_DROP = 27;
constexpr int64_t SIZE_ONLY = 1;
constexpr int64_t SELECTION_FAILED = 1;

bool design_search(const Core& c) { return c.QCNTRL.JOPTNQ == MODE_DESIGN_SEARCH || c.QCNTRL.JOPTNQ == MODE_DESIGN_SEARCH_SERIES; }

// The face length per fan (the plenum length): the bundle length per fan, projected for an
// inclined bundle, and for an A- or V-frame twice the projection of one leg.
double face_length_per_fan(const Core& c) {
    const QGUNIT& u = c.QGUNIT;
    const double angle = u.ANARFQ;
    const double per_fan = c.QGBUND.DDBNLQ / static_cast<double>(u.NFABYQ);
    double Lf = per_fan;
    if (angle > 0.0 && angle < 89.0) Lf = std::cos(XSIDE_PI * angle / 180.0) * per_fan;
    if (angle > 91.0 && angle < 179.0) Lf = std::cos(XSIDE_PI * (180.0 - angle) / 180.0) * per_fan;
    if (u.JSHFAQ > FRAME_FLAT) {
        if (angle >= 90.0) throw CoreError("XSIDE_INSTALLATION_SETUP", "frame angle of 90 degrees or more");
        Lf = 2.0 * std::cos(XSIDE_PI * angle / 180.0) * per_fan;
    }
    return Lf;
}

// The sides from which a fan draws air, by the bays of the unit and the fans of a bay.
double sides_of_fan(int64_t bays, int64_t fans) {
    if (bays == 1 && fans == 1) return 4.0;
    if ((bays == 1 && fans == 2) || (bays == 2 && fans == 1)) return 3.0;
    if ((bays == 1 && fans >= 3) || (bays >= 3 && fans == 1) || (bays == 2 && fans == 2)) return 2.0;
    if ((bays == 2 && fans >= 3) || (bays >= 3 && fans == 2)) return 1.0;
    return 0.5;
}

// The fan inlet loss coefficient of forced draught by the fan inlet type.
double forced_inlet_coefficient(int64_t type) {
    switch (type) {
        case 1: case 6: return 0.0;
        case 2: return 0.3;
        case 3: return 0.25;
        case 4: return 0.2;
        case 5: return 0.1;
        default: return 0.5;
    }
}

// Sizes the fan through the fan selection (diameter and fans per bay only). A failure leaves
// the fan to the checks of a given fan and is counted as 4531.
int64_t select_fan(Core& c, double GDARI, int64_t IERFTL) {
    QFANHW& f = c.QFANHW;
    UDESGN& d = c.UDESGN;
    double outlet_density = 0, unused_density = 0, unused = 0;
    HUMID_AIR_PROPERTIES(c, c.UAROUT.GHAROU, c.UAROUT.PSAROU, c.UAROUT.TTAROU, outlet_density, unused_density,
                         unused, unused, unused, unused, unused, unused, c.QCNTRL.JPHARQ);
    d.GDXDOU = outlet_density == 0.0 ? GDARI : outlet_density;
    d.GDXDIU = GDARI;
    if (design_search(c)) return IERFTL;

    QGUNIT& u = c.QGUNIT;
    WNOISE& w = c.WNOISE;
    UNIT_RESULT_WORDS& r = c.UNIT_RESULT_WORDS;
    const double given_diameter = f.DIFAEQ > MISSING_VALUE ? f.DIFAEQ : 0.0;
    double hub = 0, power = 0, flow = 0, standard_flow = 0, pitch = 0, tip = 0, spl = 0, pwl = 0, bundle_spl = 0,
           unit_pwl = 0, efficiency = 0, speed = 0;
    int64_t blades = 0;
    const int64_t status = FAN_SELECTION(c, {.mode = SIZE_ONLY, .inlet_density = d.GDXDIU, .outlet_density = d.GDXDOU,
                                             .standard_density = w.GDSTDW, .draught = u.JTPFAQ,
                                             .unit_air_flow = c.UPUNIT.GFARUU, .bays = u.NBYUNQ,
                                             .tube_length = c.QGTUBE.ZDTUTQ, .tube_diameter = c.QGTUBE.DITUEQ(1),
                                             .pitch = c.QGTUBE.YDTUPQ, .bundles_per_bay = u.NBNBYQ,
                                             .tubes_per_row = c.QGBUND.NTURMQ, .fan_class = f.JFCLSQ,
                                             .tip_speed_code = f.JTIPSQ, .margin_option = r.JFMRGQ,
                                             .least_fans_per_bay = r.NFAMNQ, .static_pressure = 0.0,
                                             .side_allowance = r.DDSIDQ, .diameter_in = given_diameter,
                                             .given_fans_per_bay = r.NFAGVQ, .diameter_out = f.DIFAEQ,
                                             .fans_per_bay_out = u.NFABYQ, .hub_diameter = hub, .shaft_power = power,
                                             .flow_per_fan = flow, .standard_flow_per_fan = standard_flow,
                                             .blade_pitch_figure = pitch, .tip_speed = tip, .sound_pressure = spl,
                                             .sound_power = pwl, .bundle_sound_pressure = bundle_spl,
                                             .unit_sound_power = unit_pwl, .efficiency = efficiency, .speed = speed,
                                             .blades = blades});
    if (status != SELECTION_FAILED) {
        w.JFSELW = 2.0;
        return IERFTL;
    }
    f.JFGIVQ = FANS_GIVEN;
    return keep_stop_flag(IERFTL, raise_message(c, MSG_NO_STANDARD_FAN));
}

// Checks a given (or unselectable) fan against the bay width and the plenum length per fan and
// replaces a diameter that does not fit.
int64_t check_given_fan(Core& c, double Lf, double Wf, int64_t IERFTL) {
    QFANHW& f = c.QFANHW;
    const double bay = c.UNIT_RESULT_WORDS.SEARCH_BAY_WIDTH;
    const int64_t units = c.QCNTRL.JUNOPQ;
    if (bay <= f.DIFAEQ || f.DIFAEQ <= MISSING_VALUE) {
        const double old_diameter = f.DIFAEQ;
        const double coverage = c.QGUNIT.JSHFAQ > FRAME_FLAT ? 0.8 : 0.4;
        f.DIFAEQ = 2.0 * std::sqrt(c.QGBUND.DDBNLQ * coverage * Wf / static_cast<double>(c.QGUNIT.NFABYQ) / XSIDE_PI);
        if (f.DIFAEQ <= bay) {
            IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_FAN_DIAMETER_CALCULATED,
                                                          {{1, old_diameter, UK_SMALL_LENGTH},
                                                           {2, bay, UK_SMALL_LENGTH},
                                                           {3, f.DIFAEQ, UK_SMALL_LENGTH}},
                                                          {}, MessageLayout{6, units}));
        } else {
            IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_FAN_DIAMETER_COVERAGE_REDUCED,
                                                          {{1, f.DIFAEQ, UK_SMALL_LENGTH},
                                                           {2, bay, UK_SMALL_LENGTH},
                                                           {3, 0.9 * bay, UK_SMALL_LENGTH}},
                                                          {}, MessageLayout{6, units}));
            f.DIFAEQ = 0.9 * bay;
        }
    }
    if (Lf < f.DIFAEQ) {
        IERFTL = keep_stop_flag(
            IERFTL,
            raise_message(c, MSG_FAN_DIAMETER_PLENUM_REDUCED,
                          {{1, f.DIFAEQ, UK_SMALL_LENGTH}, {2, Lf, UK_SMALL_LENGTH}, {3, 0.99 * Lf, UK_SMALL_LENGTH}},
                          {{1, c.QGUNIT.NFABYQ}}, MessageLayout{7, units}));
        f.DIFAEQ = 0.99 * Lf;
    }
    return IERFTL;
}

}  // namespace

double installed_bay_width(const Core& c, double bundle_width, int64_t bundles_per_bay) {
    const QGUNIT& u = c.QGUNIT;
    if (c.QFANHW.SHARED_BAY_SWITCH == SEVERAL_SERVICES) return c.QFANHW.SHARED_BAY_WIDTH;
    const double bay =
        (bundle_width + u.GUNTXQ(qgunit_word::DDSFRQ)) * static_cast<double>(bundles_per_bay);
    return u.JSHFAQ > FRAME_FLAT ? 0.5 * bay : bay;
}

double louvre_loss_coefficient(const Core& c) {
    const QFANHW& f = c.QFANHW;
    if (f.JTPLVQ <= 0) return 0.0;
    if (f.JTPLVQ >= 5) return f.PKLVIQ;
    // Opened to 90 degrees the blades stand across the flow again: the loss has no finite value.
    // The input check refuses such an angle; this guard names the item should one arrive anyway.
    if (f.ANLVOQ >= 90.0)
        throw CoreError("louvre_loss_coefficient",
                        "louvre opening angle (line 160 field 2) of 90 degrees or more: the louvre's loss has no "
                        "value there; give an opening angle below 90 degrees");
    static constexpr double TYPE_TERM[4] = {0.25, 0.35, 0.41, 0.05};
    return TYPE_TERM[f.JTPLVQ - 1] + 900.0 / (90.0 - f.ANLVOQ) - 0.11 * f.ANLVOQ - 10.0;
}

int64_t XSIDE_INSTALLATION_SETUP(Core& c, double GDARI, double GFARF, FArray<double, 13>& PDARX, int64_t IERFTL) {
    QGUNIT& u = c.QGUNIT;
    QFANHW& f = c.QFANHW;
    if (u.JTPFAQ >= NO_FANS_DRAUGHT) return IERFTL;
    const QGBUND& b = c.QGBUND;
    const bool frame = u.JSHFAQ > FRAME_FLAT;
    const bool shared_bay = f.SHARED_BAY_SWITCH == SEVERAL_SERVICES;
    const double shared_bay_width = f.SHARED_BAY_WIDTH;

    // Face of one fan. A selection that changes the fans per bay enters it at the next call.
    const double Lf = face_length_per_fan(c);
    double Wf = b.DDBNWQ * static_cast<double>(u.NBNBYQ);
    if (frame) Wf *= 0.5;
    if (shared_bay) Wf = shared_bay_width;
    c.UNIT_RESULT_WORDS.SEARCH_BAY_WIDTH = installed_bay_width(c, b.DDBNWQ, u.NBNBYQ);
    const double Af = Lf * Wf;

    c.WNOISE.JFSELW = 1.0;
    if (f.JFGIVQ == FANS_TO_BE_SELECTED) IERFTL = select_fan(c, GDARI, IERFTL);
    if (f.JFGIVQ == FANS_GIVEN) IERFTL = check_given_fan(c, Lf, Wf, IERFTL);

    f.ACFAFQ = 0.7853975 * f.DIFAEQ * f.DIFAEQ;
    f.ACRTPQ = f.ACFAFQ / Af;
    double Gf = GFARF / f.ACFAFQ;
    if (shared_bay) Gf *= c.UPUNIT.UNIT_FLOW_UNSHARED / c.UPUNIT.GFARUU;
    const double hf = Gf * Gf / (2.0 * GDARI);
    const double hb = f.ACRTPQ * f.ACRTPQ * hf;

    if (design_search(c)) {
        f.DHUNCQ = 1.5 * f.DIFAEQ;
        f.DHPNAQ = 0.4 * f.DIFAEQ;
    } else {
        if (f.DHUNCQ <= MISSING_VALUE) f.DHUNCQ = 1.5 * f.DIFAEQ;
        if (f.DHPNAQ <= MISSING_VALUE) f.DHPNAQ = 0.4 * f.DIFAEQ;
    }

    double n = sides_of_fan(u.NBYUNQ, u.NFABYQ);
    const double sides_given = f.FAN_SIDES_GIVEN;
    if (sides_given > 1.0e-5 && std::abs(sides_given - n) > 1.0e-5) {
        IERFTL =
            keep_stop_flag(IERFTL, raise_message(c, MSG_FAN_SIDES_DIFFER, {{1, sides_given, UK_NONE}, {2, n, UK_NONE}},
                                                 {}, MessageLayout{2, c.QCNTRL.JUNOPQ}));
        n = sides_given;
    }
    const double s = std::sqrt(n);
    auto& V = c.WPDARX.VUARXW;

    if (u.JTPFAQ == FORCED_DRAUGHT) {
        double Kg = 0.0;
        if (!(1.2 * f.DIFAEQ / s < f.DHUNCQ)) {
            const double r = f.DHUNCQ / f.DIFAEQ;
            Kg = s * 2.55 * (1.44 / n - r * r);
            if (f.DHUNCQ <= f.DIFAEQ / n)
                IERFTL = keep_stop_flag(
                    IERFTL, raise_message(c, MSG_GROUND_CLEARANCE_SMALL,
                                          {{1, f.DHUNCQ, UK_SMALL_LENGTH}, {2, Kg * hf, UK_XSIDE_PRESSURE_DROP}}, {},
                                          MessageLayout{4, c.QCNTRL.JUNOPQ}));
        }
        PDARX(1) = Kg * hf;
        PDARX(2) = f.PKFAGQ * hf;
        PDARX(3) = forced_inlet_coefficient(f.JTPFIQ) * hf;
        PDARX(4) = f.PKFASQ * hf;
        // The plenum recovers at most 0.4 fan velocity heads.
        PDARX(6) = std::max(-0.4 * hf, 2.0 * f.ACRTPQ * (f.ACRTPQ - 1.0) * hf);
        V(1) = 0.0;
        V(2) = Gf / GDARI;
        V(3) = V(4) = V(5) = V(2);
        V(6) = V(7) = f.ACRTPQ * V(2);
    } else {
        double Kg = 0.0;
        if (!(0.583 * Lf / s < f.DHUNCQ)) {
            const double r = f.DHUNCQ / Lf;
            Kg = s * 15.9 * (0.34 / n - r * r);
            if (f.DHUNCQ <= 0.583 * Lf / n)
                IERFTL = keep_stop_flag(
                    IERFTL, raise_message(c, MSG_GROUND_CLEARANCE_SMALL,
                                          {{1, f.DHUNCQ, UK_SMALL_LENGTH}, {2, Kg * hb, UK_XSIDE_PRESSURE_DROP}}, {},
                                          MessageLayout{4, c.QCNTRL.JUNOPQ}));
        }
        PDARX(1) = Kg * hb;
        PDARX(10) = louvre_loss_coefficient(c) * hb;
        V(1) = 0.0;
        V(10) = f.ACRTPQ * Gf / GDARI;
    }
    return IERFTL;
}

}  // namespace wymo
