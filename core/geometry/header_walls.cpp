#include "core/geometry/header_walls.h"

#include <algorithm>
#include <cmath>

#include "core/base/numeric.h"
#include "core/core.h"
#include "core/geometry/geometry_trace.h"
#include "core/run/blocks_q.h"
#include "core/run/messages.h"

namespace wymo {

namespace {

constexpr double TRIAL_STEP_MM = 0.254;
// No header or tube plate is a metre thick: a trial past this means the stresses can never be
// met (or are not numbers), and the rule gives up instead of stepping for ever.
constexpr double TRIAL_LIMIT_MM = 1000.0;

double plate_step_mm(int64_t standard) { return standard == STANDARD_INCH ? 1.5875 : 1.0; }

double joint_efficiency(int64_t joint_class) {
    switch (joint_class) {
        case 1: return 0.7;
        case 2: return 0.8;
        case 3: return 1.0;
        default: return 0.8;
    }
}

// Stay plates across the longer side, decided on its length in metres.
int64_t stay_plates(double longer_m) { return longer_m > 2.0 ? 2 : longer_m > 1.0 ? 1 : 0; }

bool can_size(double P, double S) { return std::isfinite(P) && std::isfinite(S) && S > 0.0; }
// A side of no length (or not a number) gives stresses that are not numbers, which would pass
// every test at the first trial.
bool is_side(double x) { return std::isfinite(x) && x > 0.0; }

// The final thickness in m from a thickness in mm, or false when it is not a number.
bool to_plate(double t_mm, int64_t standard, double& t_m) {
    if (!std::isfinite(t_mm) || t_mm < 0.0 || t_mm > TRIAL_LIMIT_MM) return false;
    t_m = ROUND_TO_STEP(t_mm, 1, plate_step_mm(standard)) / 1000.0;
    return true;
}

}  // namespace

int64_t BOX_HEADER_WALL_THICKNESS(int64_t standard, double P, int64_t joint_class, double S, double D, double W,
                                  double& t_D, double& t_W) {
    t_D = 0.0;
    t_W = 0.0;
    if (!can_size(P, S) || !is_side(D) || !is_side(W)) return THICKNESS_NOT_FOUND;
    const double p = P / 1000.0, s = S / 1000.0;
    const double E = joint_efficiency(joint_class);
    const bool D_longer = D > W;  // equal sides: W counts as the longer
    const double a_m = D_longer ? D : W, b_m = D_longer ? W : D;
    const int64_t n = stay_plates(a_m);
    const double A = a_m * 1000.0 / static_cast<double>(n + 1);
    const double B = b_m * 1000.0;
    const double alpha = B / A;
    const double sE = s * E, sE15 = 1.5 * s * E;

    double t1 = TRIAL_STEP_MM, t2 = TRIAL_STEP_MM;
    while (t1 <= TRIAL_LIMIT_MM && t2 <= TRIAL_LIMIT_MM) {
        const double c1 = t1 / 2.0, c2 = t2 / 2.0;
        const double I1 = t1 * t1 * t1 / 12.0, I2 = t2 * t2 * t2 / 12.0;
        const double K = (I2 / I1) * alpha;
        double F = 0, G = 0, Sm1 = 0, Sb1N = 0, Sb2M = 0;
        const double a2 = alpha * alpha;
        const double short_bend = p * c1 / (12.0 * I1);
        const double long_bend = p * A * A * c2 / (12.0 * I2);
        if (n == 0) {
            F = 1.0 + a2 * K;
            G = 1.0 + K;
            Sm1 = p * A / (2.0 * t1);
            Sb1N = short_bend * (A * A * F / G - 1.5 * B * B);
            Sb2M = long_bend * (F / G - 1.5);
        } else if (n == 1) {
            const double N = K * (11.0 - a2);
            G = 5.0 * K + 3.0;
            F = 5.0 * a2 * K + 3.0;
            Sm1 = p * A / (2.0 * t1) * (3.0 - (N + 6.0) / G);
            Sb1N = p * c1 / (24.0 * I1) * (2.0 * A * A * F / G - 3.0 * B * B);
            Sb2M = long_bend * (K * (6.0 - a2) + 3.0) / G;
        } else {
            const double N = K * (5.0 - a2);
            G = 2.0 * K + 1.0;
            F = 2.0 * a2 * K + 1.0;
            Sm1 = p * A / (4.0 * t1) * (4.0 - (N + 2.0) / G);
            Sb1N = p * c1 / (24.0 * I1) * (2.0 * A * A * F / G - 3.0 * B * B);
            Sb2M = long_bend * (K * (3.0 - a2) + 1.0) / G;
        }
        const double Sm2 = p * B / (2.0 * t2);
        const double Sb1Q = short_bend * A * A * F / G;
        const double Sb2Q = long_bend * F / G;

        // The tests in their order; the first that fails raises one thickness. A short-side
        // failure sets t2 to the new t1, so the long-side plates never end thinner.
        const bool short_fails_membrane = Sm1 > sE;
        const bool long_fails_membrane = Sm2 > sE;
        const bool short_fails_bending = Sm1 + std::fabs(Sb1N) > sE15 || Sm1 + std::fabs(Sb1Q) > sE15;
        const bool long_fails_bending = Sm2 + std::fabs(Sb2M) > sE15 || Sm2 + std::fabs(Sb2Q) > sE15;
        if (short_fails_membrane || (!long_fails_membrane && short_fails_bending)) {
            t1 += TRIAL_STEP_MM;
            t2 = t1;
            continue;
        }
        if (long_fails_membrane || long_fails_bending) {
            t2 += TRIAL_STEP_MM;
            continue;
        }
        double t_long = 0, t_short = 0;
        if (!to_plate(t2, standard, t_long) || !to_plate(t1, standard, t_short)) return THICKNESS_NOT_FOUND;
        t_D = D_longer ? t_long : t_short;
        t_W = D_longer ? t_short : t_long;
        return THICKNESS_FOUND;
    }
    return THICKNESS_NOT_FOUND;
}

int64_t D_HEADER_WALL_THICKNESS(int64_t standard, double P, int64_t joint_class, double S, double D, double W,
                                double R_m, double& t_out) {
    t_out = 0.0;
    if (!can_size(P, S) || !is_side(D) || !is_side(W) || !is_side(R_m)) return THICKNESS_NOT_FOUND;
    constexpr double pi = 3.1415926;
    const double p = P / 1000.0, s = S / 1000.0;
    const double E = joint_efficiency(joint_class);
    const double longer = std::max(D, W), shorter = std::min(D, W);
    const double L = longer * 1000.0 / static_cast<double>(stay_plates(longer) + 1);
    const double h = shorter * 1000.0;
    const double R = R_m * 1000.0;
    const double e = R / h, l = L / h, theta = std::atan(h / L);
    const double KM = -h * h *
                      (6.0 * e * e * l - 3.0 * pi * e * e + 6.0 * e * e + l * l * l + 3.0 * l * l - 6.0 * e - 2.0 +
                       1.5 * pi * e * l * l + 6.0 * e * l) /
                      (3.0 * (2.0 * l + pi * e + 2.0));
    const double MA = p * KM;
    const double sE = s * E, sE15 = 1.5 * s * E;
    const double diag = std::sqrt(L * L + h * h);

    for (double t = TRIAL_STEP_MM; t <= TRIAL_LIMIT_MM; t += TRIAL_STEP_MM) {
        const double c = t / 2.0;
        const double I = (pi / 4.0) * (std::pow(R + t, 4) - std::pow(R, 4));
        const double S1 = p * (R + L) / t;
        const double S2 = p * (h + R) / t;
        const double S3 = p * (diag + R) / t;
        const double k = c / (2.0 * I);
        const double B1 = k * (2.0 * MA + p * (2.0 * R * L - 2.0 * R * h + L * L));
        const double B2 = k * (2.0 * MA + p * (L * L + 2.0 * R * L - 2.0 * R * h - h * h));
        const double B3 = MA * c / I;
        const double B4 = k * (2.0 * MA + p * L * L);
        const double B5 = k * (2.0 * MA + p * (2.0 * R * (L * std::cos(theta) - h * (1.0 - std::sin(theta))) + L * L));
        const bool passes = S1 <= sE && S2 <= sE && S3 <= sE && S1 + B1 <= sE15 && S1 + B2 <= sE15 &&
                            S2 + B3 <= sE15 && S2 + B4 <= sE15 && S3 + B5 <= sE15;
        if (passes) return to_plate(t, standard, t_out) ? THICKNESS_FOUND : THICKNESS_NOT_FOUND;
    }
    return THICKNESS_NOT_FOUND;
}

int64_t FLAT_PLATE_THICKNESS(int64_t attachment_code, int64_t standard, int64_t design_code, double P, double S,
                             double additional, double corrosion, int64_t joint_class, double D, double W,
                             double wall_inlet, double wall_other, double& t_out) {
    t_out = 0.0;
    if (!can_size(P, S) || !is_side(D) || !is_side(W)) return THICKNESS_NOT_FOUND;
    const bool D_shorter = D < W;  // equal sides: W is the span
    const double d = D_shorter ? D : W, t_d = D_shorter ? wall_inlet : wall_other;
    const double Lg = D_shorter ? W : D, t_L = D_shorter ? wall_other : wall_inlet;

    double t_mm = 0.0;
    if (design_code == 3) {
        const double r = (d + t_d) / (Lg + t_L);
        const double Z = r > 0.1 ? 1.589146 - 0.2393499 * r - 0.3351798 * r * r + 0.08521176 * r * r * r : 1.562;
        t_mm = 0.35 * Z * (d + t_d) * 1000.0 * std::sqrt(1.5 * P / S);
    } else {
        const double Z = std::min(3.4 - 2.4 * d / Lg, 2.5);
        double E = joint_efficiency(joint_class);
        double C = 0.33;
        switch (attachment_code) {
            case 1: case 2: C = 0.17; break;
            case 3: case 6: case 7: case 8: case 10: C = 0.33 * std::max(1.0, 0.2); break;  // ratio m = 1
            case 4: C = 0.3; break;
            case 5: C = 0.13; break;
            case 9: C = 0.33; break;
            case 11: case 12: case 13: case 14: case 15: C = 0.3; break;
            case 16: C = 0.25; break;
            case 17: C = 0.75; break;
            default: C = 0.33; break;
        }
        if (attachment_code == 11 || attachment_code == 12) {
            // Bolted cover with a gasket: the bolt load's edge moment adds to the pressure term.
            E = 1.0;
            const double gasket_width = 12.7;
            const double G = d * 1000.0 + gasket_width;
            const double hG = 12.7 + 25.4;
            const double bg = 6.35, mg = 2.0;
            const double Wb = 0.785 * G * G * P + 2.0 * bg * 3.14 * G * mg * P;
            const double Lb = 2.0 * (d * 1000.0 + 38.1 + 12.7 + Lg * 1000.0 + 38.1 + 12.7);
            t_mm = G * std::sqrt(C * Z * P / (S * E) + 6.0 * Wb * hG / (S * E * Lb * G * G));
        } else {
            t_mm = d * 1000.0 * std::sqrt(C * Z * P / (S * E));
        }
    }
    const double total = t_mm + additional * 1000.0 + corrosion * 1000.0;
    return to_plate(total, standard, t_out) ? THICKNESS_FOUND : THICKNESS_NOT_FOUND;
}

void IPDHDA(Core& c, double WDH, double DDH, double& ADH, double& RDH, int64_t switch1, int64_t switch2,
            int64_t MONTR, int64_t& IERFTL) {
    const double h = WDH / 2.0, d = DDH;
    double R = d;
    if (h > d + 1.0e-5) {
        R = (d * d + h * h) / (2.0 * d);
    } else if (!(h >= d - 1.0e-5)) {
        // Deeper than half the width: more than a semicircle, which this section cannot be.
        IERFTL = keep_stop_flag(IERFTL, raise_message(c, MSG_HEADER_DEPTH_ABOVE_HALF_WIDTH, {{1, d, UK_SMALL_LENGTH}},
                                                      {}, MessageLayout{2, c.QCNTRL.JUNOPQ}));
    }
    RDH = R;
    const double e = R - d;
    const double theta = e > 1.0e-5 ? std::asin(e / R) : 0.0;
    ADH = R * R * (1.570795 - theta) - e * std::sqrt((2.0 * R - d) * d);

    if (switch1 != 1) return;
    write_trace_heading(c, MONTR, "IPDHDA", switch1, switch2);
    if (switch2 == 1) {
        write_trace_section(c, MONTR, "INPUT DATA");
        write_trace_list(c, MONTR, TraceList().add("DDH", DDH).add("WDH", WDH));
        write_trace_section(c, MONTR, "CONTROL DATA");
        write_trace_list(c, MONTR, TraceList().add("MONTR", MONTR));
    }
    write_trace_section(c, MONTR, "OUTPUT DATA");
    write_trace_list(c, MONTR, TraceList().add("ADH", ADH).add("RDH", RDH).add("IERFTL", IERFTL));
}

}  // namespace wymo
