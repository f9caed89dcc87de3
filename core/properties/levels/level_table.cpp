#include "core/properties/levels/level_table.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/state/phase_properties.h"

namespace wymo {

namespace {

constexpr int64_t LIQUID_ONLY = 0, VAPOUR_ONLY = 1, TWO_PHASE = 2;
constexpr int64_t POINT_ADDED = 2;
// Qualities within this of 0 or 1 are on the boundary.
constexpr double ON_BOUNDARY = 1.0e-6;
// Smallest enthalpy step (J/kg) and quality step of an interval.
constexpr double LEAST_DH = 1.0;
constexpr double LEAST_DX = 1.0e-5;
constexpr double LEAST_DX_FOR_LATENT = 1.0e-6;
// An interval narrower than this fraction of the curve's enthalpy span takes its neighbour's slopes.
constexpr double NARROW_STEP_FRACTION = 1.0e-4;
// The sensible share of an interval's enthalpy rise is held below this; the interval then counts
// as clipped and takes a neighbour's latent heat.
constexpr double SENSIBLE_LIMIT = 0.995;
constexpr double SENSIBLE_TOLERANCE = 1.0e-5;
// Bounds of the apparent latent heat, J/kg: at least 1000 + 20000 f, at most 3e6.
constexpr double LATENT_FLOOR = 1000.0;
constexpr double LATENT_FLOOR_PER_SENSIBLE = 20000.0;
constexpr double LATENT_CEILING = 3.0e6;
// End slopes are extrapolated linearly but kept at least this share of the end interval's.
constexpr double REAL_END_FACTOR = 0.001;
constexpr double WORKING_END_FACTOR = 0.66;
// Temperature rise (K) of the first or last interval below which the curve counts as isothermal there.
constexpr double ISOTHERMAL_RISE = 0.01;
// Specific heats (J/(kg K)) for a phase that neither its table nor the curve tells.
constexpr double DEFAULT_LIQUID_CP = 2000.0;
constexpr double DEFAULT_VAPOUR_CP = 1000.0;

bool usable_specific_heat(double cp) { return std::isfinite(cp) && cp > 0.0 && is_given(cp); }

// The build of one set: its curve, working indices and the warning raised for it.
class LevelBuild {
public:
    LevelBuild(Core& c, int64_t s, PACKAGE_STATUS& status)
        : c_(c), s_(s), n_(c.STREAM_SET_INDEX.SET_STREAM(s)), status_(status),
          d_(c.DATA_SET_CURVES), ix_(c.STREAM_SET_INDEX), lv_(c.LEVEL_PROPERTY_TABLES),
          pc_(c.PROPERTY_PACKAGE_CONTROL) {}

    void run(int64_t phase_code);

private:
    double T(int64_t i) const { return d_.CURVE_TEMPERATURE(i, s_); }
    double h(int64_t i) const { return d_.CURVE_ENTHALPY(i, s_); }
    double x(int64_t i) const { return d_.CURVE_QUALITY(i, s_); }
    double& dTdh(int64_t i) { return lv_.LEVEL_DTDH(i, s_); }
    double& dxdh(int64_t i) { return lv_.LEVEL_DXDH(i, s_); }
    double& latent(int64_t i) { return lv_.LEVEL_LATENT_HEAT(i, s_); }

    double table_specific_heat(int64_t i, int64_t phase);
    double specific_heat(int64_t i, int64_t phase, int64_t first, int64_t last);
    void warn(int64_t point);
    void two_phase();
    void add_bubble_point(double b0, double c0);
    void add_dew_point(double b1, double c1);
    bool room_for_a_point(int64_t point);
    bool has_earlier_level() const {
        const int64_t first = ix_.STREAM_FIRST_SET(n_);
        return first >= 1 && first < s_;
    }
    struct EarlierBoundary {
        double lambda;  // ln(P / P of the set before); 0 when either pressure cannot be compared
        double Tq;      // the boundary temperature of the set before
        double Tp;      // the same carried along its boundary line to this set's pressure
    };
    EarlierBoundary earlier_boundary(int64_t end) const;  // end 1 bubble, 2 dew

    Core& c_;
    int64_t s_, n_;
    PACKAGE_STATUS& status_;
    DATA_SET_CURVES& d_;
    STREAM_SET_INDEX& ix_;
    LEVEL_PROPERTY_TABLES& lv_;
    PROPERTY_PACKAGE_CONTROL& pc_;
    int64_t N_ = 0, IB_ = 0, ID_ = 0;
    bool warned_ = false;
};

void LevelBuild::warn(int64_t point) {
    if (warned_) return;
    warned_ = true;
    raise_level_table_warning(c_, n_, point, T(std::clamp<int64_t>(point, 1, PACKAGE_CURVE_POINTS)),
                              d_.SET_PRESSURE(s_), status_);
}

double LevelBuild::table_specific_heat(int64_t i, int64_t phase) {
    const FArray<int64_t, 5> wanted{0, 1, 0, 0, 0};
    FArray<double, 6> results{};
    SET_POINT_PHASE_PROPERTIES(c_, n_, i, s_, phase, wanted.flat(), results.flat());
    return results(2);
}

// The specific heat of the phase at point i; the phase's single-phase points are first..last.
// A table value that is missing or not positive gives way to the curve's own dh/dT over the
// phase's interval nearest the point, then over its whole single-phase range, then a default.
double LevelBuild::specific_heat(int64_t i, int64_t phase, int64_t first, int64_t last) {
    const double cp = table_specific_heat(i, phase);
    if (usable_specific_heat(cp)) return cp;
    warn(i);
    first = std::max<int64_t>(first, 1);
    last = std::min<int64_t>(last, N_);
    if (last > first) {
        const int64_t k = std::clamp<int64_t>(i, first, last - 1);
        for (const auto& [a, b] : {std::pair{k, k + 1}, std::pair{first, last}}) {
            const double dT = T(b) - T(a), dh = h(b) - h(a);
            if (dT > ISOTHERMAL_RISE && dh > 0.0) return dh / dT;
        }
    }
    return phase == PHASE_LIQUID ? DEFAULT_LIQUID_CP : DEFAULT_VAPOUR_CP;
}

bool LevelBuild::room_for_a_point(int64_t point) {
    if (ix_.CURVE_POINT_COUNT(s_) < PACKAGE_CURVE_POINTS) return true;
    warn(point);
    return false;
}

LevelBuild::EarlierBoundary LevelBuild::earlier_boundary(int64_t end) const {
    const double P = d_.SET_PRESSURE(s_), Pp = d_.SET_PRESSURE(s_ - 1);
    const double lambda = P > 0.0 && Pp > 0.0 ? std::log(P / Pp) : 0.0;
    const int64_t index = end == 1 ? ix_.CURVE_BUBBLE_INDEX(s_ - 1) : ix_.CURVE_DEW_INDEX(s_ - 1);
    const double Tq = d_.CURVE_TEMPERATURE(std::max<int64_t>(index, 1), s_ - 1);
    return {lambda, Tq, Tq + lambda * d_.SET_BOUNDARY_SLOPE(end, s_ - 1)};
}

void LevelBuild::run(int64_t phase_code) {
    for (int64_t i = 1; i <= PACKAGE_CURVE_POINTS; ++i) dTdh(i) = dxdh(i) = latent(i) = 0.0;
    N_ = ix_.CURVE_POINT_COUNT(s_);
    if (N_ > PACKAGE_CURVE_POINTS)
        throw CoreError("BUILD_LEVEL_TABLE",
                        "set " + std::to_string(s_) + " has a curve of " + std::to_string(N_) + " points");
    if (N_ < 1) return;

    if (phase_code == LIQUID_ONLY || phase_code == VAPOUR_ONLY) {
        const int64_t p = phase_code + 1;
        pc_.CURVE_END_SPECIFIC_HEAT(1, s_) = specific_heat(1, p, 1, N_);
        pc_.CURVE_END_SPECIFIC_HEAT(2, s_) = specific_heat(N_, p, 1, N_);
        return;
    }
    if (phase_code == TWO_PHASE) two_phase();
}

void LevelBuild::two_phase() {
    const int64_t N = N_;
    int64_t IB = ix_.CURVE_BUBBLE_INDEX(s_), ID = ix_.CURVE_DEW_INDEX(s_);
    // A triple without a dew index (0) or one past the curve reads by the last point's quality; a
    // missing bubble index at a liquid first point makes that point the bubble point, so no
    // duplicate of it is added.
    if (ID < 1 || ID > N) ID = x(N) > 1.0 - ON_BOUNDARY ? N : N + 1;
    if (IB < 1 && x(1) < ON_BOUNDARY) IB = 1;
    if (x(1) >= ON_BOUNDARY && x(1) <= 1.0 - ON_BOUNDARY) IB = 0;
    if (x(N) >= ON_BOUNDARY && x(N) <= 1.0 - ON_BOUNDARY) ID = N + 1;
    IB_ = IB;
    ID_ = ID;

    // Specific heats: the slope of single-phase points, the quality-weighted value of the others.
    FArray<double, PACKAGE_CURVE_POINTS> cpw{};
    const auto finite_or_zero = [](double v) { return std::isfinite(v) ? v : 0.0; };
    for (int64_t i = 1; i <= N; ++i) {
        if (i < IB) {
            dTdh(i) = 1.0 / specific_heat(i, PHASE_LIQUID, 1, IB);
        } else if (i > ID) {
            dTdh(i) = 1.0 / specific_heat(i, PHASE_VAPOUR, ID, N);
        } else {
            const double cpL = finite_or_zero(table_specific_heat(i, PHASE_LIQUID));
            const double cpV = finite_or_zero(table_specific_heat(i, PHASE_VAPOUR));
            cpw(i) = (1.0 - x(i)) * cpL + x(i) * cpV;
        }
    }
    pc_.CURVE_END_SPECIFIC_HEAT(1, s_) = specific_heat(1, PHASE_LIQUID, 1, IB);
    pc_.CURVE_END_SPECIFIC_HEAT(2, s_) = specific_heat(N, PHASE_VAPOUR, ID, N);
    if (N < 2) return;

    const int64_t ib = std::max<int64_t>(IB, 1);
    const int64_t id = ID < N ? ID : N;
    if (id <= ib) return;
    const double mean_dh = std::max(LEAST_DH, std::abs(h(ib) - h(id)));
    const double mean_dTdh = std::abs(T(ib) - T(id)) / mean_dh;
    const double mean_dxdh = std::max(LEAST_DX, std::abs(x(ib) - x(id))) / mean_dh;
    const double step_threshold = NARROW_STEP_FRACTION * std::abs(h(1) - h(N));

    // Interval slopes and latent heats; a narrow interval repeats the wide one before it, or takes
    // the range's mean slopes when none lies before it.
    FArray<bool, PACKAGE_CURVE_POINTS> clipped{};
    bool carry = false, any_clipped = false;
    double remembered = 0.0;
    for (int64_t k = ib; k <= id - 1; ++k) {
        const double dT = std::abs(T(k + 1) - T(k));
        const double dh = std::max(LEAST_DH, std::abs(h(k + 1) - h(k)));
        double dx = x(k + 1) - x(k);
        if (std::abs(dx) < LEAST_DX) dx = LEAST_DX;
        if (dh > step_threshold) {
            dTdh(k) = dT / dh;
            dxdh(k) = dx / dh;
            carry = true;
        } else if (carry) {
            dTdh(k) = dTdh(k - 1);
            dxdh(k) = dxdh(k - 1);
        } else {
            dTdh(k) = mean_dTdh;
            dxdh(k) = mean_dxdh;
        }
        double f = 0.5 * (cpw(k) + cpw(k + 1)) * dT / dh;
        clipped(k) = f > SENSIBLE_LIMIT - SENSIBLE_TOLERANCE;
        if (clipped(k)) {
            f = SENSIBLE_LIMIT;
            any_clipped = true;
        }
        double L = (1.0 - f) * dh / std::max(dx, LEAST_DX_FOR_LATENT);
        L = std::max(L, LATENT_FLOOR_PER_SENSIBLE * f + LATENT_FLOOR);
        L = std::min(L, LATENT_CEILING);
        latent(k) = L;
        if (!clipped(k) && remembered < 1.0) remembered = L;
    }
    // A clipped interval's latent heat says nothing: it takes the last unclipped one's before it,
    // or the first unclipped one's of the range.
    if (any_clipped && remembered > 1.0) {
        for (int64_t k = ib; k <= id - 1; ++k) {
            if (clipped(k)) latent(k) = remembered;
            else remembered = latent(k);
        }
    }

    // Interval values to point values.
    dTdh(id) = dTdh(id - 1);
    dxdh(id) = dxdh(id - 1);
    latent(id) = latent(id - 1);
    for (int64_t i = id - 1; i >= ib + 1; --i) {
        dTdh(i) = 0.5 * (dTdh(i - 1) + dTdh(i));
        dxdh(i) = 0.5 * (dxdh(i - 1) + dxdh(i));
        latent(i) = 0.5 * (latent(i - 1) + latent(i));
    }

    // End values extrapolated from the neighbour, kept to a share of the end interval's.
    const double b0 = dTdh(ib), c0 = dxdh(ib), b1 = dTdh(id), c1 = dxdh(id);
    const double fb = ib == IB ? REAL_END_FACTOR : WORKING_END_FACTOR;
    dTdh(ib) = std::max(2.0 * b0 - dTdh(ib + 1), fb * b0);
    dxdh(ib) = std::max(2.0 * c0 - dxdh(ib + 1), fb * c0);
    const double fd = id == ID ? REAL_END_FACTOR : WORKING_END_FACTOR;
    dTdh(id) = std::max(2.0 * b1 - dTdh(id - 1), fd * b1);
    dxdh(id) = std::max(2.0 * c1 - dxdh(id - 1), fd * c1);

    if (IB == 0) add_bubble_point(b0, c0);
    if (N < ID) add_dew_point(b1, c1);
}

// a / b, false when b is zero or the quotient is not finite.
bool divide(double a, double b, double& q) {
    if (b == 0.0) return false;
    q = a / b;
    return std::isfinite(q);
}

void LevelBuild::add_bubble_point(double b0, double c0) {
    if (!room_for_a_point(1)) return;
    const double P = d_.SET_PRESSURE(s_);
    const double T1 = T(1), h1 = h(1), x1 = x(1);
    const double b = dTdh(1), cq = dxdh(1);
    double Tb = T1, hb = h1, beta = 0.0, gamma = 0.0;
    bool ok = true;

    if (T(2) - T1 > ISOTHERMAL_RISE) {
        double r1 = 0.0, r0 = 0.0;
        ok = divide(b, cq, r1) && divide(b0, c0, r0);
        const double m = std::max(2.0 * r1 - r0, 0.51 * std::abs(r1));  // dT/dx
        const double Tb0 = 1.0 / (1.0 / T1 + x1 * std::abs(m / (T1 * T1)));
        Tb = Tb0;
        if (has_earlier_level()) {
            const auto [lambda, Tq, Tp] = earlier_boundary(1);
            const double d0 = T1 - Tb0;
            Tb = T1 - std::min(1.2 * d0, std::max(0.8 * d0, T1 - Tp));
            const double g1 = lambda > 0.0 ? 5.0 : 0.2, g2 = lambda > 0.0 ? 0.2 : 5.0;
            const double upper = std::min(T1 + 0.2 * (Tb0 - T1), Tq + g1 * (Tp - Tq));
            const double lower = std::max(T1 + 5.0 * (Tb0 - T1), Tq + g2 * (Tp - Tq));
            const auto outside = [&](double t) { return t < lower || t > upper; };
            if (outside(Tb) && lower <= upper) {
                Tb = 0.5 * (Tp + Tb0);
                if (outside(Tb)) Tb = 0.5 * (lower + upper);
            }
        }
        Tb = std::max(Tb, 0.1 * T1 + std::sqrt(1.0e-4 * P));
        beta = std::max(2.0 * b - b0, 0.51 * std::abs(b));  // dT/dh at the new point
        double delta = 0.0;
        ok = ok && divide(T1 - Tb, beta, delta);
        hb = h1 - delta;
        const double hL1 = lv_.LEVEL_LIQUID_ENTHALPY(1, s_), hL2 = lv_.LEVEL_LIQUID_ENTHALPY(2, s_);
        if (ok && is_given(hL1) && is_given(hL2)) {
            // The liquid enthalpies carried down to Tb give a second estimate; the two windows of
            // 0.7 to 1.3 times each step are made to agree where they can.
            const double g = (hL2 - hL1) / (T(2) - T1);
            const double dl = g * (T1 - Tb);
            const double hl = hL1 - dl;
            const double lo = std::max(h1 - 1.3 * delta, hL1 - 1.3 * dl);
            const double hi = std::min(h1 - 0.7 * delta, hL1 - 0.7 * dl);
            if (lo >= hi) {
                if (hl > hb) hb = h1 - 0.7 * delta;
                if (hl < hb) hb = h1 - 1.3 * delta;
            } else {
                hb = std::min(std::max(0.5 * (hb + hl), lo), hi);
            }
        }
        ok = ok && divide(beta, m, gamma);
    } else {
        beta = 2.0 * b - b0;
        gamma = 2.0 * cq - c0;
        double m = 0.0, inverse = 0.0;
        ok = divide(beta, gamma, m) && divide(x1, gamma, inverse);
        Tb = T1 - x1 * m;
        hb = h1 - inverse;
    }
    if (!ok || !std::isfinite(Tb) || !std::isfinite(hb) || gamma == 0.0) {
        // Along the level's own latent heat and dT/dh at its first point.
        warn(1);
        const double L = latent(1) > 0.0 ? latent(1) : LATENT_FLOOR;
        beta = b;
        gamma = 1.0 / L;
        hb = h1 - x1 * L;
        Tb = std::max(T1 - b * x1 * L, 0.1 * T1 + std::sqrt(1.0e-4 * P));
    }

    int64_t& count = ix_.CURVE_POINT_COUNT(s_);
    count += 1;
    ix_.CURVE_DEW_INDEX(s_) += 1;
    ix_.CURVE_BUBBLE_INDEX(s_) = 1;
    for (int64_t i = count; i >= 2; --i) {
        for (int64_t r = 1; r <= 3; ++r) d_.SET_THX_CURVE(i, r, s_) = d_.SET_THX_CURVE(i - 1, r, s_);
        latent(i) = latent(i - 1);
        dTdh(i) = dTdh(i - 1);
        dxdh(i) = dxdh(i - 1);
        lv_.LEVEL_LIQUID_ENTHALPY(i, s_) = lv_.LEVEL_LIQUID_ENTHALPY(i - 1, s_);
        lv_.LEVEL_VAPOUR_ENTHALPY(i, s_) = lv_.LEVEL_VAPOUR_ENTHALPY(i - 1, s_);
        lv_.LEVEL_LIQUID_MOL_WEIGHT(i, s_) = lv_.LEVEL_LIQUID_MOL_WEIGHT(i - 1, s_);
        lv_.LEVEL_VAPOUR_MOL_WEIGHT(i, s_) = lv_.LEVEL_VAPOUR_MOL_WEIGHT(i - 1, s_);
    }
    d_.CURVE_TEMPERATURE(1, s_) = Tb;
    d_.CURVE_ENTHALPY(1, s_) = hb;
    d_.CURVE_QUALITY(1, s_) = 0.0;
    latent(1) = latent(2);
    dTdh(1) = std::max(2.0 * beta - dTdh(2), REAL_END_FACTOR * beta);
    dxdh(1) = std::max(2.0 * gamma - dxdh(2), REAL_END_FACTOR * gamma);
    lv_.LEVEL_VAPOUR_ENTHALPY(1, s_) = hb + (lv_.LEVEL_VAPOUR_ENTHALPY(2, s_) - lv_.LEVEL_LIQUID_ENTHALPY(2, s_));
    lv_.LEVEL_LIQUID_ENTHALPY(1, s_) = hb;
    lv_.LEVEL_LIQUID_MOL_WEIGHT(1, s_) = ix_.STREAM_MOL_WEIGHT(n_);
    lv_.LEVEL_BUBBLE_ADDED(s_) = POINT_ADDED;
}

void LevelBuild::add_dew_point(double b1, double c1) {
    const int64_t M = ix_.CURVE_POINT_COUNT(s_);
    if (!room_for_a_point(M)) return;
    const double P = d_.SET_PRESSURE(s_);
    const double Tn = T(M), hn = h(M), xn = x(M);
    const double b = dTdh(M), cq = dxdh(M);
    double Td = Tn, hd = hn, beta = 0.0, gamma = 0.0;
    bool ok = true;

    if (Tn - T(M - 1) > ISOTHERMAL_RISE) {
        double r1 = 0.0, r0 = 0.0;
        ok = divide(b, cq, r1) && divide(b1, c1, r0);
        const double m = std::max(2.0 * r1 - r0, 0.51 * std::abs(r1));
        Td = Tn + (1.0 - xn) * m;
        if (has_earlier_level()) {
            const double Tp = earlier_boundary(2).Tp;
            const double d0 = Td - Tn;
            Td = Tn + std::min(1.2 * d0, std::max(0.8 * d0, Tp - Tn));
        }
        const double Tmax = Tn + 500.0 + 1.0e-4 * P;
        if (Td > Tmax) {
            ADD_CHECK_MESSAGE(c_, {.severity = CHECK_WARNING, .code = LEVEL_TABLE_WARNING, .record = n_, .values = {Td, Tmax, P},
                                   .kinds = {IK_TEMPERATURE, IK_TEMPERATURE, IK_PRESSURE}}, status_);
            Td = Tmax;
        }
        beta = std::max(2.0 * b - b1, 0.51 * std::abs(b));
        double rise = 0.0;
        ok = ok && divide(Td - Tn, beta, rise) && divide(beta, m, gamma);
        hd = hn + rise;
    } else {
        beta = 2.0 * b - b1;
        gamma = 2.0 * cq - c1;
        double m = 0.0, inverse = 0.0;
        ok = divide(beta, gamma, m) && divide(1.0 - xn, gamma, inverse);
        Td = Tn + (1.0 - xn) * m;
        hd = hn + inverse;
    }
    if (!ok || !std::isfinite(Td) || !std::isfinite(hd) || gamma == 0.0) {
        warn(M);
        const double L = latent(M) > 0.0 ? latent(M) : LATENT_FLOOR;
        beta = b;
        gamma = 1.0 / L;
        hd = hn + (1.0 - xn) * L;
        Td = std::min(Tn + b * (1.0 - xn) * L, Tn + 500.0 + 1.0e-4 * P);
    }

    const int64_t e = M + 1;
    ix_.CURVE_POINT_COUNT(s_) = e;
    ix_.CURVE_DEW_INDEX(s_) = e;
    d_.CURVE_TEMPERATURE(e, s_) = Td;
    d_.CURVE_ENTHALPY(e, s_) = hd;
    d_.CURVE_QUALITY(e, s_) = 1.0;
    latent(e) = latent(M);
    dTdh(e) = std::max(2.0 * beta - dTdh(M), REAL_END_FACTOR * beta);
    dxdh(e) = std::max(2.0 * gamma - dxdh(M), REAL_END_FACTOR * gamma);
    lv_.LEVEL_VAPOUR_ENTHALPY(e, s_) = hd;
    lv_.LEVEL_LIQUID_ENTHALPY(e, s_) = hd - (lv_.LEVEL_VAPOUR_ENTHALPY(M, s_) - lv_.LEVEL_LIQUID_ENTHALPY(M, s_));
    lv_.LEVEL_VAPOUR_MOL_WEIGHT(e, s_) = ix_.STREAM_MOL_WEIGHT(n_);
    lv_.LEVEL_DEW_ADDED(s_) = POINT_ADDED;
}

}  // namespace

void raise_level_table_warning(Core& c, int64_t stream, int64_t point, double T, double P, PACKAGE_STATUS& status) {
    ADD_CHECK_MESSAGE(c, {.severity = CHECK_WARNING, .code = LEVEL_TABLE_WARNING, .record = stream, .label_slot = point,
                          .values = {T, P}, .kinds = {IK_TEMPERATURE, IK_PRESSURE}}, status);
}

void BUILD_LEVEL_TABLE(Core& c, int64_t set, const FArray<int64_t, PACKAGE_DATA_SETS>& phase_codes,
                       PACKAGE_STATUS& status) {
    if (set < 1 || set > PACKAGE_DATA_SETS)
        throw CoreError("BUILD_LEVEL_TABLE", "set " + std::to_string(set) + " is outside 1-40");
    const int64_t n = c.STREAM_SET_INDEX.SET_STREAM(set);
    if (n < 1 || n > PACKAGE_STREAMS)
        throw CoreError("BUILD_LEVEL_TABLE", "set " + std::to_string(set) + " belongs to no stream");
    LevelBuild(c, set, status).run(phase_codes(set));
}

}  // namespace wymo
