#include "core/model/modes/fan_curve.h"

#include <cmath>

#include "core/core.h"
#include "core/model/modes/main_calculation.h"
#include "core/properties/state/air_water.h"
#include "core/results/result_resets.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/calculation_control_blocks.h"
#include "core/run/message_counting.h"
#include "core/run/messages.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr int64_t TRIAL = 2;
constexpr int64_t ROWS = 12;
constexpr int64_t INDUCED = 2;  // 1 forced draught
constexpr int64_t GIVEN_UP = 3;

// Column j of the fan-curve table, rows 1..12.
ArrayRef<double> column(QFANCH& f, int64_t j) { return ArrayRef<double>(&f.DTFACQ(1, j), 1, ROWS); }

double density(Core& c, double w, double P, double T) {
    double rho = 0, u[7] = {};
    HUMID_AIR_PROPERTIES(c, w, P, T, rho, u[0], u[1], u[2], u[3], u[4], u[5], u[6], c.QCNTRL.JPHARQ);
    return rho;
}

void put_fan_flow(Core& c, double per_fan) {
    UPUNIT& u = c.UPUNIT;
    const QGUNIT& g = c.QGUNIT;
    u.GFARFU = per_fan;
    u.GFARUU = per_fan * static_cast<double>(g.NBYUNQ * g.NFABYQ);
    u.GFARBU = u.GFARUU / static_cast<double>(g.NBYUNQ * g.NBNBYQ);
}

struct Scales {
    double D = 1, N = 1;
    double flow() const { return D * D * D * N; }
    double pressure(double ratio) const { return D * D * N * N * ratio; }
};

}  // namespace

void SET_UP_FAN_CURVE(ArrayRef<const double> x, ArrayRef<const double> y, int64_t n, ArrayRef<double> y2) {
    double u[ROWS + 1] = {};
    y2(1) = -0.5;
    u[1] = 3.0 / (x(2) - x(1)) * ((y(2) - y(1)) / (x(2) - x(1)));
    for (int64_t i = 2; i <= n - 1; ++i) {
        const double sig = (x(i) - x(i - 1)) / (x(i + 1) - x(i - 1));
        const double q = sig * y2(i - 1) + 2.0;
        y2(i) = (sig - 1.0) / q;
        u[i] = (6.0 * ((y(i + 1) - y(i)) / (x(i + 1) - x(i)) - (y(i) - y(i - 1)) / (x(i) - x(i - 1))) /
                    (x(i + 1) - x(i - 1)) -
                sig * u[i - 1]) /
               q;
    }
    const double un = 3.0 / (x(n) - x(n - 1)) * (0.0 - (y(n) - y(n - 1)) / (x(n) - x(n - 1)));
    y2(n) = (un - 0.5 * u[n - 1]) / (0.5 * y2(n - 1) + 1.0);
    for (int64_t k = n - 1; k >= 1; --k) y2(k) = y2(k) * y2(k + 1) + u[k];
}

void EVALUATE_FAN_CURVE(ArrayRef<const double> x, ArrayRef<const double> y, ArrayRef<const double> y2, int64_t n,
                        double xv, double& yv, int64_t& flag) {
    flag = 0;
    int64_t lo = 1, hi = n;
    while (hi - lo > 1) {
        const int64_t m = (hi + lo) / 2;
        if (x(m) > xv) hi = m;
        else lo = m;
    }
    const double h = x(hi) - x(lo);
    if (h <= 1.0e-4) {
        flag = 1;
        return;
    }
    const double a = (x(hi) - xv) / h, b = (xv - x(lo)) / h;
    yv = a * y(lo) + b * y(hi) + ((a * a * a - a) * y2(lo) + (b * b * b - b) * y2(hi)) * h * h / 6.0;
}

int64_t FAN_CURVE_OPERATING_POINT(Core& c, int64_t IERFTL) {
    QFANCH& f = c.QFANCH;
    QFANHW& hw = c.QFANHW;
    QCNTRL& q = c.QCNTRL;
    int64_t& trial_flag = c.CALCULATION_CONTROL_WORDS.FAN_CURVE_TRIAL_FLAG;
    const double kept_flow = c.UPUNIT.GFARFU, kept_efficiency = hw.EYFASQ;
    const int64_t kept_convergence = q.JCNVGQ;
    q.JCNVGQ = TRIAL;
    trial_flag = 1;

    auto give_up = [&](int64_t message) {
        raise_message(c, message);
        f.JFACHQ = GIVEN_UP;
        put_fan_flow(c, kept_flow);
        hw.EYFASQ = kept_efficiency;
        q.JCNVGQ = kept_convergence;
        trial_flag = 0;
        return IERFTL_DONE;
    };
    auto stop = [&](int64_t message) {
        trial_flag = 0;
        return raise_message(c, message);
    };

    const int64_t n = f.NFACHQ;
    ArrayRef<double> X = column(f, 1), P = column(f, 2), E = column(f, 3);
    ArrayRef<double> flows = column(f, 5), pressures = column(f, 6), efficiencies = column(f, 7);
    double p_spline[ROWS + 1] = {}, e_spline[ROWS + 1] = {};
    const ArrayRef<double> p2(&p_spline[1], 1, ROWS), e2(&e_spline[1], 1, ROWS);

    // Twelve flows: almost none, ten across the supplied range, and where the last supplied
    // segment reaches zero pressure.
    if (P(n) == P(n - 1)) return stop(MSG_FAN_CURVE_NO_OPERATING_POINT);
    flows(1) = 1.0e-5;
    for (int64_t i = 2; i <= 11; ++i) flows(i) = X(1) + static_cast<double>(i - 2) * (X(n) - X(1)) / 9.0;
    flows(12) = X(n) - P(n) * (X(n) - X(n - 1)) / (P(n) - P(n - 1));

    SET_UP_FAN_CURVE(X, P, n, p2);
    int64_t flag = 0;
    for (int64_t i = 2; i <= 11; ++i) {
        EVALUATE_FAN_CURVE(X, P, p2, n, flows(i), pressures(i), flag);
        if (flag != 0) return stop(MSG_FAN_CURVE_SPLINE_FAILED);
    }
    pressures(1) = P(1) - X(1) * (P(2) - P(1)) / (X(2) - X(1));
    pressures(12) = 1.0e-5;

    // Constant only when every point is: a curve that rises and falls back to its first value
    // (50, 68, 50 %) is a curve, not a flat 50 %.
    bool varying = false;
    for (int64_t i = 2; i <= n; ++i)
        if (std::fabs(E(i) - E(1)) > 1.0e-5) varying = true;
    if (varying) {
        SET_UP_FAN_CURVE(X, E, n, e2);
        efficiencies(1) = E(2) - X(2) * (E(3) - E(2)) / (X(3) - X(2));
        efficiencies(12) = E(n) + (X(n) - X(n - 1)) * (E(n) - E(n - 1)) / (X(n) - X(n - 1));
        if (efficiencies(12) <= 0.0) efficiencies(12) = 40.0;
        for (int64_t i = 2; i <= 11; ++i) {
            EVALUATE_FAN_CURVE(X, E, e2, n, flows(i), efficiencies(i), flag);
            if (flag != 0) return stop(MSG_FAN_CURVE_SPLINE_FAILED);
        }
    } else {
        for (int64_t i = 1; i <= ROWS; ++i) efficiencies(i) = E(1);
    }
    for (int64_t i = 1; i <= ROWS; ++i)
        if (efficiencies(i) == 0.0 || (i <= n && E(i) == 0.0)) return stop(MSG_FAN_CURVE_NO_OPERATING_POINT);
    for (int64_t i = 1; i <= n; ++i) f.DTFACQ(i, 4) = X(i) * P(i) * 10000.0 / (E(i) * hw.EYFADQ);
    for (int64_t i = 1; i <= ROWS; ++i)
        f.DTFACQ(i, 8) = flows(i) * pressures(i) * 10000.0 / (efficiencies(i) * hw.EYFADQ);

    const double rho_in = density(c, c.UARINL.GHARIU, c.UARINL.PSARIU, c.UARINL.TTARIU);
    Scales s;
    if (hw.DIFAEQ > 1.0e-20) s.D = hw.DIFAEQ / f.DIFACQ;
    if (hw.RVFANQ > 1.0e-20) s.N = hw.RVFANQ / f.RVFACQ;
    const bool induced = c.QGUNIT.JTPFAQ == INDUCED;
    double ratio = 1.0;

    // One row: the fan's flow and pressure at the row's density, and what the unit needs there.
    auto evaluate_row = [&](int64_t i) {
        ratio = f.DTFACQ(i, 9) / f.GDARCQ;
        f.DTFACQ(i, 10) = flows(i) * s.flow();
        f.DTFACQ(i, 11) = pressures(i) * s.pressure(ratio);
        f.DTFACQ(i, 12) = f.DTFACQ(i, 10) * f.DTFACQ(i, 11) * 10000.0 / (efficiencies(i) * hw.EYFADQ);
        f.DTFACQ(i, 13) = f.DTFACQ(i, 10) * f.DTFACQ(i, 9);
        put_fan_flow(c, f.DTFACQ(i, 13));
        hw.EYFASQ = efficiencies(i);
        q.FINAL_SOLVER_RUN = 0;
        RESET_POINT_RESULT_TABLES(c);
        const int64_t status = MCITAA(c, IERFTL_DONE);
        f.DTFACQ(i, 14) = -c.WPDARX.PDARXW(5);
        return status;
    };
    for (int64_t i = 1; i <= ROWS; ++i) {
        f.DTFACQ(i, 9) = rho_in;
        // A failed trial leaves the requirement of an earlier row in place: the search stops.
        if (const int64_t status = evaluate_row(i); status != IERFTL_DONE) return status;
        if (induced) {
            f.DTFACQ(i, 9) = density(c, c.UAROUT.GHAROU, c.UAROUT.PSAROU, c.UAROUT.TTAROU);
            if (const int64_t status = evaluate_row(i); status != IERFTL_DONE) return status;
        }
    }

    if (q.JOPTNQ != MODE_TUBE_OUTLET_TEMPERATURE && q.JOPTNQ != MODE_STANDARD_SIMULATION) return give_up(3536);

    for (int64_t i = 1; i <= 11; ++i) {
        if (!(f.DTFACQ(i, 14) <= f.DTFACQ(i, 11) && f.DTFACQ(i + 1, 14) >= f.DTFACQ(i + 1, 11))) continue;
        const double dQ = f.DTFACQ(i + 1, 10) - f.DTFACQ(i, 10);
        const double m_f = (f.DTFACQ(i + 1, 11) - f.DTFACQ(i, 11)) / dQ;
        const double m_s = (f.DTFACQ(i + 1, 14) - f.DTFACQ(i, 14)) / dQ;
        const double c_f = f.DTFACQ(i, 11) - f.DTFACQ(i, 10) * m_f;
        const double c_s = f.DTFACQ(i, 14) - f.DTFACQ(i, 10) * m_s;
        if (m_s == m_f || !std::isfinite(m_s) || !std::isfinite(m_f)) return stop(MSG_FAN_CURVE_NO_OPERATING_POINT);
        auto& O = f.DTFAOO;
        O(1) = (c_f - c_s) / (m_s - m_f);
        O(2) = c_f + O(1) * m_f;
        O(3) = O(1) / s.flow();
        if (i == 1 || i == 11) {
            raise_message(c, MSG_FAN_CURVE_CONTINUED);
            COUNT_MESSAGE(c, COUNT_FLUSH);
        }
        if (varying) {
            EVALUATE_FAN_CURVE(X, E, e2, n, O(3), O(5), flag);
            if (flag != 0) return stop(MSG_FAN_CURVE_SPLINE_FAILED);
        } else {
            O(5) = E(1);
        }
        if (O(5) == 0.0) return stop(MSG_FAN_CURVE_NO_OPERATING_POINT);
        O(7) = rho_in;
        // The final calculation; for induced draught a second at the outlet density it found.
        auto final_calculation = [&](bool last) {
            if (last) q.JCNVGQ = kept_convergence;
            O(8) = O(1) * O(7);
            put_fan_flow(c, O(8));
            hw.EYFASQ = O(5);
            trial_flag = 0;
            q.FINAL_SOLVER_RUN = 0;
            RESET_POINT_RESULT_TABLES(c);
            return MCITAA(c, IERFTL);
        };
        IERFTL = final_calculation(!induced);
        if (IERFTL != IERFTL_DONE) return IERFTL;
        if (induced) {
            O(7) = density(c, c.UAROUT.GHAROU, c.UAROUT.PSAROU, c.UAROUT.TTAROU);
            IERFTL = final_calculation(true);
            if (IERFTL != IERFTL_DONE) return IERFTL;
        }
        // The pressure in the characteristic's terms at the density of the final calculation.
        O(4) = O(2) / s.pressure(O(7) / f.GDARCQ);
        O(6) = O(3) * O(4) * 10000.0 / (O(5) * hw.EYFADQ);
        O(9) = O(1) * O(2) * 10000.0 / (O(5) * hw.EYFADQ);
        return IERFTL;
    }
    return give_up(3535);
}

}  // namespace wymo
