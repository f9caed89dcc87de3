/*
 * Builds the thermal resistance of a tube step by adding the wall, an outer layer and the fouling
 * on both sides, all referred to the tube's outer surface. WALL_AND_FOULING_RESISTANCE settles the
 * conductivities and the wall, then calls TUBESIDE_FOULING_STEP, which picks the quantity the
 * chosen fouling method depends on. TUBESIDE_FOULING_RESISTANCE evaluates that method and hands
 * back a code, which the step routine turns into a message. Message parameters travel through the
 * shared message tables, so they must be filled before the message is raised.
 */
#include "core/heat_transfer/wall_fouling.h"

#include <cmath>
#include <cstdlib>

#include "core/core.h"
#include "core/heat_transfer/step_blocks.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/materials/material_property.h"
#include "core/run/message_blocks.h"
#include "core/run/messages.h"
#include "data/code_words.h"
#include "data/message_ranges.h"

namespace wymo {

namespace {

constexpr double PI_STEP = 3.14159;
constexpr int64_t SHAPE_ROUND = 0;
constexpr int64_t SHAPE_ELLIPTIC = 1;

// Ramanujan's approximation from the semi-axes. H is 0 for a circle, which gives exactly 2 PI_STEP
// a; for a = 2 and b = 1, H = 1/9 and the perimeter is 9.69. The semi-axes must not both be zero,
// or H is 0/0.
double ellipse_perimeter(double a, double b) {
    const double H = (a - b) * (a - b) / ((a + b) * (a + b));
    return PI_STEP * (a + b) * (3.0 - std::sqrt(4.0 - H));
}

// Perimeter of the elliptic (semi-axes M/2, N/2) or flat (M by N, round ends) contour.
double contour_perimeter(int64_t shape, double M, double N) {
    if (shape == SHAPE_ELLIPTIC) return ellipse_perimeter(M / 2.0, N / 2.0);
    // Any shape code but the elliptic one ends here: two half circles of diameter N joined by two
    // straight sides of M - N. For M = 20 and N = 10 that is 31.4 + 20 = 51.4.
    return PI_STEP * N + 2.0 * (M - N);
}

void set_fouling_slots(Core& c, int64_t N, double r1, double r2, int64_t units, int64_t fields) {
    MessageTables& m = c.MESSAGE_TABLES;
    m.real_parameters(message_slot(N, 1)) = r1;
    m.real_parameters(message_slot(N, 2)) = r2;
    m.unit_kinds(message_slot(N, 1)) = units;
    m.unit_kinds(message_slot(N, 2)) = units;
    m.action_words(message_slot(N, 3)) = fields;
    if (fields == 4) m.action_words(message_slot(N, 4)) = c.QCNTRL.JUNOPQ;
}

}  // namespace

// Linear interpolation through two or three points, which must stand in rising order with no equal
// neighbours, since their differences are divisors. Beyond the points the end value is held, not
// extrapolated. The code is written only when x lies outside, so the caller must clear it first.
void INTERP_3POINT_TABLE(Core& c, double x, int64_t& code, double& R) {
    const QTFOUL& f = c.QTFOUL;
    const double x1 = f.ZZTFPQ(1), x2 = f.ZZTFPQ(2), x3 = f.ZZTFPQ(3);
    const double y1 = f.HRTFVQ(1), y2 = f.HRTFVQ(2), y3 = f.HRTFVQ(3);
    double a = x1, b = x2;
    // A value equal to x2 belongs to the first interval, so the upper end of a two-point table
    // still counts as inside.
    if (x <= x2) {
        R = y1 + (x - x1) * (y2 - y1) / (x2 - x1);
        if (x < x1) {
            code = FOULING_OUTSIDE_TABLE;
            R = y1;
        }
    } else if (x3 >= 0.0) {
        a = x2;
        b = x3;
        R = y2 + (x - x2) * (y3 - y2) / (x3 - x2);
        if (x > x3) {
            code = FOULING_OUTSIDE_TABLE;
            R = y3;
        }
    } else {
        code = FOULING_OUTSIDE_TABLE;
        R = y2;
    }
    if (code == FOULING_OUTSIDE_TABLE) {
        MessageTables& m = c.MESSAGE_TABLES;
        m.real_parameters(message_slot(MSG_FOULING_PARAMETER_OUTSIDE, 1)) = x;
        // a and b bound the interval nearest to x: the first one when x is too low, the last one
        // in use when it is too high.
        m.real_parameters(message_slot(MSG_FOULING_PARAMETER_OUTSIDE, 2)) = a;
        m.real_parameters(message_slot(MSG_FOULING_PARAMETER_OUTSIDE, 3)) = b;
        m.action_words(message_slot(MSG_FOULING_PARAMETER_OUTSIDE, 3)) = 3;
    }
}

// Evaluates the method chosen in QTFOUL at the parameter the step routine picked. Code and
// resistance start at zero, so a method that finds nothing to apply yields no resistance and no
// message.
void TUBESIDE_FOULING_RESISTANCE(Core& c, double parameter, int64_t phase, int64_t& code, double& R) {
    QTFOUL& f = c.QTFOUL;
    code = 0;
    R = 0.0;
    switch (f.JTFSWQ) {
        case 1: R = f.HRTFIQ; break;
        case 2: R = f.DDTFIQ / f.CNTFMQ; break;
        case 3: {
            if (f.JTFFIQ != 1) break;
            const int64_t k = f.JTFCSQ;
            // A curve set outside 1-5 has no curve: no resistance from it.
            if (k < 1 || k > static_cast<int64_t>(FOULING_CURVE_SETS.size())) break;
            const FoulingCurve& s = FOULING_CURVE_SETS[static_cast<std::size_t>(k - 1)];
            double v = parameter;
            // The floor keeps the negative power of the velocity finite when the flow stands
            // still.
            if (parameter < 0.001) {
                code = FOULING_VELOCITY_NIL;
                v = 0.001;
                set_fouling_slots(c, 4004, parameter, 0.001, UK_VELOCITY, 4);
            }
            // Joins a term falling with velocity to the constant D by a power mean without the
            // averaging: with C = 1 they simply add, and where both are equal the result is
            // 2^(1/C) times either.
            R = 0.001 * std::pow(std::pow(s.B * std::pow(v, -s.A), s.C) + std::pow(s.D, s.C), 1.0 / s.C);
            if (parameter < s.T1) {
                code = FOULING_BELOW_RECOMMENDED;
                set_fouling_slots(c, 4002, parameter, s.T1, UK_VELOCITY, 4);
            }
            // Tested after T1 so that the more serious finding replaces the milder one when the
            // velocity is below both limits.
            if (parameter < s.T2) {
                code = FOULING_BELOW_LOWEST;
                set_fouling_slots(c, 4003, parameter, s.T2, UK_VELOCITY, 4);
            }
            break;
        }
        case 4:
        case 5:
        case 6:
        case 7: INTERP_3POINT_TABLE(c, parameter, code, R); break;
        case 8:
            // A two-phase step takes the middle value unless its quality has left the range; at a
            // quality of exactly 0 it still gets HRTFPQ(2).
            if (phase == 0 || (phase == 2 && parameter < -1.0e-5)) {
                R = f.HRTFPQ(1);
            } else if (phase == 1 || (phase == 2 && parameter > 1.0 - 1.0e-5)) {
                R = f.HRTFPQ(3);
            } else {
                R = f.HRTFPQ(2);
            }
            break;
        default: code = FOULING_METHOD_UNKNOWN; return;
    }
    // The layer thickness that matches the resistance, R times conductivity. An unknown method
    // returns before this and leaves the stored thickness as it was.
    if (f.CNTFMQ > 1.0e-5 && f.DDTFIQ < 1.0e15) f.DDTFLQ = R * f.CNTFMQ;
}

void TUBESIDE_FOULING_STEP(Core& c, double G, double rho_v, double rho_l, double T, double x, double step_length,
                           int64_t pass, int64_t step, int64_t first_step, int64_t last_step, double& R_i,
                           int64_t phase, int64_t& IERFTL) {
    double P = 0.0;
    switch (c.QTFOUL.JTFSWQ) {
        case 3:
        case 4:
            // Only single-phase steps renew the velocity. A two-phase step reads the one last
            // stored, so the result depends on the order in which steps are worked.
            if (phase == REQUEST_LIQUID) c.FOULING_STEP_STATE.velocity = G / rho_l;
            if (phase == REQUEST_VAPOUR) c.FOULING_STEP_STATE.velocity = G / rho_v;
            P = c.FOULING_STEP_STATE.velocity;
            break;
        case 5: P = T; break;
        case 6:
        case 8: P = x; break;
        case 7: {
            // Distance to the step's middle, counted in steps along the flow path. When the steps
            // are numbered downwards the count is reversed: with first 10, last 1 and step 10, s =
            // 0.5. In pass 2 the 10 steps of pass 1 are added, so a step length of 0.3 gives 10.5
            // x 0.3 = 3.15.
            const double s = last_step < first_step ? static_cast<double>(first_step) - (step - 0.5) : step - 0.5;
            P = (static_cast<double>((pass - 1) * (std::llabs(last_step - first_step) + 1)) + s) * step_length;
            break;
        }
        default: break;
    }
    int64_t code = 0;
    TUBESIDE_FOULING_RESISTANCE(c, P, phase, code, R_i);
    // The resistance routine has left the parameters of 4001-4004 in the message tables.
    switch (code) {
        case FOULING_OUTSIDE_TABLE:
            IERFTL = raise_message(c, MSG_FOULING_PARAMETER_OUTSIDE);
            break;
        case FOULING_BELOW_RECOMMENDED:
            IERFTL = raise_message(c, MSG_FOULING_VELOCITY_BELOW_RECOMMENDED);
            break;
        case FOULING_BELOW_LOWEST:
            IERFTL = raise_message(c, MSG_FOULING_VELOCITY_BELOW_CURVES);
            break;
        case FOULING_VELOCITY_NIL:
            IERFTL = raise_message(c, MSG_FOULING_VELOCITY_NEAR_ZERO);
            break;
        case FOULING_METHOD_UNKNOWN:
            IERFTL = raise_message(c, MSG_FOULING_METHOD_UNKNOWN);
            break;
        default: break;
    }
}

// The argument struct is const, yet R_ft, R_fx and the total R are written through its members;
// they are this routine's results, beside the row's entry in HRAFBQ.
void WALL_AND_FOULING_RESISTANCE(Core& c, const WallFoulingArgs& a, int64_t& IERFTL) {
    QGTUBE& q = c.QGTUBE;
    // Looked up once and kept: later steps use the value found at the first step's wall.
    if (q.CNEXMQ(1) <= 1.0e-5)
        MATERIAL_PROPERTY(c, MATERIAL_CONDUCTIVITY, MATERIAL_UNITS_PURE_SI, q.JEXMTQ(1), a.T_wall, q.CNEXMQ(1));
    // Slot 1 holds the wall's conductivity and slot 1 + t that of tube type t's fin material. A
    // plain type looks nothing up.
    if (q.CNEXMQ(1 + a.t) <= 1.0e-5 && q.JTPFNQ(a.t) != FIN_TYPE_PLAIN)
        MATERIAL_PROPERTY(c, MATERIAL_CONDUCTIVITY, MATERIAL_UNITS_PURE_SI, q.JEXMTQ(1 + a.t), a.T_wall,
                          q.CNEXMQ(1 + a.t));

    const STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    const double d_o = DITUEG(g);
    const double d_i = DITUIG(g);
    const double k_w = q.CNEXMQ(1);
    const double k_f = q.CNEXMQ(1 + a.t) > 1.0e-5 ? q.CNEXMQ(1 + a.t) : 0.0;

    double R_w = 0.0;
    double R_c = 0.0;
    if (q.JSHTUQ == SHAPE_ROUND) {
        const double P_m = PI_STEP * (d_o + d_i) / 2.0;
        // Thickness over conductivity, scaled from the mean to the outer perimeter. For diameters
        // 0.020 and 0.016 and k_w = 50: 0.002 / 50 x 0.020 / 0.018 = 4.44e-5.
        R_w = (d_o - d_i) / (2.0 * k_w * P_m / (PI_STEP * d_o));
        const double d_r = DIFNRG(g);
        // A layer with no conductivity (none given, none found) adds nothing rather than 0/0.
        if (d_r > 1.0e-5 && k_f > 0.0) {
            const double P_c = PI_STEP * (d_r + d_o) / 2.0;
            R_c = (d_r - d_o) / (2.0 * k_f * P_c / (PI_STEP * d_o));
        }
    } else {
        const double P_o = contour_perimeter(q.JSHTUQ, q.DMTUEQ(a.t), q.DNTUEQ(a.t));
        const double P_i = contour_perimeter(q.JSHTUQ, q.DMTUIQ(a.t), q.DNTUIQ(a.t));
        const double P_m = (P_o + P_i) / 2.0;
        R_w = (q.DMTUEQ(a.t) - q.DMTUIQ(a.t)) / (2.0 * k_w * P_m / P_o);
        const double layer = q.DDFNRQ(a.t);
        if (layer > 1.0e-5 && k_f > 0.0) {
            const double P_s = contour_perimeter(q.JSHTUQ, q.DMTUEQ(a.t) + 2.0 * layer, q.DNTUEQ(a.t) + 2.0 * layer);
            const double P_c = (P_o + P_s) / 2.0;
            R_c = layer / (2.0 * k_f * P_c / P_o);
        }
    }

    double R_i = 0.0;
    TUBESIDE_FOULING_STEP(c, a.G, a.rho_v, a.rho_l, a.T, a.x, a.step_length, a.pass, a.step, a.first_step, a.last_step,
                          R_i, a.phase, IERFTL);
    // Moves the inside resistance to the outer surface; with diameters of 0.020 and 0.016 it grows
    // by 1.25.
    a.R_ft = R_i * d_o / d_i;

    const QXFOUL& xf = c.QXFOUL;
    // A resistance given outright takes precedence over one formed from the row's layer thickness
    // and conductivity. It enters the sum unscaled, unlike the tube-side one.
    if (xf.HRAFCQ > 1.0e-20) {
        a.R_fx = xf.HRAFCQ;
    } else if (xf.CNAFMQ > 1.0e-20) {
        a.R_fx = xf.DDAFRQ(a.row) / xf.CNAFMQ;
    } else {
        a.R_fx = 0.0;
    }
    a.HRAFBQ(a.row) = a.R_fx;
    a.R = a.R_fx + R_c + R_w + a.R_ft;
}

}  // namespace wymo
