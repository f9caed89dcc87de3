#include "core/properties/equilibrium/phase_decision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string_view>
#include <vector>

#include "core/core.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/databanks/component_databank.h"
#include "core/properties/equilibrium/flash.h"
#include "core/properties/equilibrium/kvalues.h"
#include "core/properties/equilibrium/temperature_grid.h"
#include "core_test.h"
#include "properties/vle_components.h"
#include "testing/cubic_roots.h"

namespace wymo {

namespace WYMO_TEST_FILE {

// The phase decision of two-phase sets on the SRK method, checked against a Soave-Redlich-Kwong
// flash written here on its own: the same equation with the pair coefficient a feed gives, its own cubic
// roots (the one of least Gibbs energy for each phase), Michelsen's tangent-plane test from
// Wilson's K-values, and a Rachford-Rice flash by successive substitution.

constexpr double R = 8314.3;
constexpr int N = 5;

struct Fluid {
    const char* name;
    double Tc, Pc, omega;
    double T_ref, p_ref;  // one point of its saturation line (the other is its critical point)
};

// Published critical constants and normal boiling points; carbon dioxide's line through 41.6 bar
// at 280 K.
constexpr Fluid CO2{"carbon dioxide", 304.13, 7.3773e6, 0.2239, 280.0, 41.6e5};
constexpr Fluid N2{"nitrogen", 126.19, 3.3958e6, 0.0372, 77.35, 1.01325e5};
constexpr Fluid AR{"argon", 150.69, 4.863e6, -0.002, 87.3, 1.01325e5};
constexpr Fluid CH4{"methane", 190.56, 4.5992e6, 0.0114, 111.67, 1.01325e5};
constexpr Fluid H2{"hydrogen", 33.145, 1.2964e6, -0.219, 20.37, 1.01325e5};
constexpr Fluid R22{"R22", 369.3, 4.99e6, 0.221, 232.3, 1.01325e5};
constexpr Fluid C3{"propane", 369.83, 4.248e6, 0.152, 231.05, 1.01325e5};
constexpr Fluid C2{"ethane", 305.32, 4.872e6, 0.0995, 184.57, 1.01325e5};

struct Feed {
    std::array<Fluid, N> fluid{};
    std::array<double, N> z{};
    int n = 0;
    double k12 = 0.0;  // the pair coefficient of the first two fluids
};

Feed feed_of(std::initializer_list<std::pair<Fluid, double>> parts) {
    Feed f;
    for (const auto& [fluid, share] : parts) {
        f.fluid[static_cast<size_t>(f.n)] = fluid;
        f.z[static_cast<size_t>(f.n)] = share;
        ++f.n;
    }
    return f;
}

// The feed with k as the pair coefficient of its first two fluids.
Feed with_pair(Feed f, double k) {
    f.k12 = k;
    return f;
}

// ---- the independent flash -------------------------------------------------------------------

using Phase = std::array<double, N>;

// Which root of the cubic a phase takes.
enum class Root { LEAST_GIBBS, LIQUID, VAPOUR };

// ln phi of the phase x at (T, P) on its root of least Gibbs energy (or the smallest, the liquid's,
// or the largest, the vapour's), that root in `Z_out`.
Phase ln_phi(const Feed& f, const Phase& x, double T, double P, double* Z_out = nullptr,
             Root root = Root::LEAST_GIBBS) {
    Phase sqrt_a{}, b{};
    double bm = 0.0;
    for (int i = 0; i < f.n; ++i) {
        const Fluid& k = f.fluid[static_cast<size_t>(i)];
        const double m = 0.48 + 1.574 * k.omega - 0.176 * k.omega * k.omega;
        const double s = 1.0 + m * (1.0 - std::sqrt(T / k.Tc));
        sqrt_a[static_cast<size_t>(i)] = std::sqrt(0.42748 * R * R * k.Tc * k.Tc / k.Pc) * s;
        b[static_cast<size_t>(i)] = 0.08664 * R * k.Tc / k.Pc;
        bm += x[static_cast<size_t>(i)] * b[static_cast<size_t>(i)];
    }
    // a = sum_i sum_j x_i x_j sqrt(a_i a_j) (1 - k_ij); the fugacity's term takes 2 s_i / a with
    // s_i = sum_j x_j sqrt(a_i a_j) (1 - k_ij).
    Phase s_i{};
    double am = 0.0;
    for (int i = 0; i < f.n; ++i) {
        for (int j = 0; j < f.n; ++j) {
            const double k_ij = (i == 0 && j == 1) || (i == 1 && j == 0) ? f.k12 : 0.0;
            s_i[static_cast<size_t>(i)] +=
                x[static_cast<size_t>(j)] * sqrt_a[static_cast<size_t>(i)] * sqrt_a[static_cast<size_t>(j)] * (1.0 - k_ij);
        }
        am += x[static_cast<size_t>(i)] * s_i[static_cast<size_t>(i)];
    }
    const double A = am * P / (R * T * R * T), B = bm * P / (R * T);
    const std::vector<double> roots = testing_support::srk_compressibility_roots(A, B);
    Phase best{};
    double least = 1e300;
    const double smallest = *std::min_element(roots.begin(), roots.end());
    const double largest = *std::max_element(roots.begin(), roots.end());
    for (double Z : roots) {
        if (!(Z > B)) continue;
        if ((root == Root::LIQUID && Z != smallest) || (root == Root::VAPOUR && Z != largest)) continue;
        Phase l{};
        double g = 0.0;
        for (int i = 0; i < f.n; ++i) {
            const auto u = static_cast<size_t>(i);
            l[u] = b[u] / bm * (Z - 1.0) - std::log(Z - B) -
                   A / B * (2.0 * s_i[u] / am - b[u] / bm) * std::log(1.0 + B / Z);
            g += x[u] * l[u];
        }
        if (g < least) {
            least = g;
            best = l;
            if (Z_out) *Z_out = Z;
        }
    }
    return best;
}

// Tangent-plane test: true where a trial phase reaches a negative distance; `incipient` (the trial
// phase W) and `vapour_like` say which.
bool splits(const Feed& f, double T, double P, Phase* incipient = nullptr, bool* vapour_like = nullptr) {
    const Phase lz = ln_phi(f, f.z, T, P);
    for (const bool vapour : {true, false}) {
        Phase ln_W{};
        for (int i = 0; i < f.n; ++i) {
            const Fluid& k = f.fluid[static_cast<size_t>(i)];
            const double ln_k = std::log(k.Pc / P) + 5.373 * (1.0 + k.omega) * (1.0 - k.Tc / T);
            ln_W[static_cast<size_t>(i)] = std::log(f.z[static_cast<size_t>(i)]) + (vapour ? ln_k : -ln_k);
        }
        for (int it = 0; it < 20000; ++it) {
            double S = 0.0;
            for (int i = 0; i < f.n; ++i) S += std::exp(ln_W[static_cast<size_t>(i)]);
            Phase x{};
            for (int i = 0; i < f.n; ++i) x[static_cast<size_t>(i)] = std::exp(ln_W[static_cast<size_t>(i)]) / S;
            const Phase lx = ln_phi(f, x, T, P);
            double tm = 1.0, moved = 0.0, off = 0.0;
            for (int i = 0; i < f.n; ++i) {
                const auto u = static_cast<size_t>(i);
                const double d = std::log(f.z[u]) + lz[u];
                tm += std::exp(ln_W[u]) * (ln_W[u] + lx[u] - d - 1.0);
                const double next = d - lx[u];
                moved += (next - ln_W[u]) * (next - ln_W[u]);
                off += (next - std::log(f.z[u])) * (next - std::log(f.z[u]));
                ln_W[u] = next;
            }
            if (tm < -1e-12) {
                // The trial itself, not normalised: its sum above 1 puts the flash's start inside
                // the split.
                if (incipient)
                    for (int i = 0; i < f.n; ++i) (*incipient)[static_cast<size_t>(i)] = std::exp(ln_W[static_cast<size_t>(i)]);
                if (vapour_like) *vapour_like = vapour;
                return true;
            }
            if (moved < 1e-24 || off < 1e-12) break;
        }
    }
    return false;
}

// Rachford-Rice flash from the incipient phase of the test: the vapour fraction, or -1 where the
// substitution does not settle inside the two-phase region.
double flash(const Feed& f, double T, double P) {
    Phase W{}, K{};
    bool vapour = true;
    if (!splits(f, T, P, &W, &vapour)) return -1.0;
    for (int i = 0; i < f.n; ++i) {
        const auto u = static_cast<size_t>(i);
        K[u] = vapour ? W[u] / f.z[u] : f.z[u] / W[u];
    }
    double V = 0.5;
    for (int it = 0; it < 20000; ++it) {
        // Rachford-Rice by bisection on V in (0, 1).
        const auto g = [&](double v) {
            double s = 0.0;
            for (int i = 0; i < f.n; ++i) {
                const auto u = static_cast<size_t>(i);
                s += f.z[u] * (K[u] - 1.0) / (1.0 + v * (K[u] - 1.0));
            }
            return s;
        };
        if (!(g(0.0) > 0.0) || !(g(1.0) < 0.0)) return -1.0;
        double lo = 0.0, hi = 1.0;
        for (int k = 0; k < 100; ++k) (g(0.5 * (lo + hi)) > 0.0 ? lo : hi) = 0.5 * (lo + hi);
        V = 0.5 * (lo + hi);
        Phase x{}, y{};
        for (int i = 0; i < f.n; ++i) {
            const auto u = static_cast<size_t>(i);
            x[u] = f.z[u] / (1.0 + V * (K[u] - 1.0));
            y[u] = K[u] * x[u];
        }
        const Phase lx = ln_phi(f, x, T, P), ly = ln_phi(f, y, T, P);
        double moved = 0.0;
        for (int i = 0; i < f.n; ++i) {
            const auto u = static_cast<size_t>(i);
            const double next = std::exp(lx[u] - ly[u]);
            moved += std::pow(std::log(next / K[u]), 2);
            K[u] = next;
        }
        if (moved < 1e-20) return V;
    }
    return -1.0;
}

// The bubble point (`bubble`: the feed the liquid) or the dew point of the feed at P by fugacity
// K-values, the liquid on its liquid root and the vapour on its vapour root, between lo and hi: at
// each temperature the incipient phase by successive substitution, the temperature by bisection
// on ln sum z K (bubble) or -ln sum z / K (dew), both rising through the boundary. The tangent-plane
// test cannot resolve a split of microkelvins, whose phases lie within its resolution of the feed;
// these sums do. `incipient` receives the normalised incipient phase.
double boundary_by_fugacities(const Feed& f, double P, bool bubble, double lo, double hi, Phase* incipient = nullptr) {
    Phase last{};
    const auto residual = [&](double T) {
        Phase K{}, w{};
        for (int i = 0; i < f.n; ++i) {
            const Fluid& k = f.fluid[static_cast<size_t>(i)];
            K[static_cast<size_t>(i)] = k.Pc / P * std::exp(5.373 * (1.0 + k.omega) * (1.0 - k.Tc / T));
        }
        double S = 0.0;
        for (int it = 0; it < 500; ++it) {
            S = 0.0;
            for (int i = 0; i < f.n; ++i) {
                const auto u = static_cast<size_t>(i);
                w[u] = bubble ? f.z[u] * K[u] : f.z[u] / K[u];
                S += w[u];
            }
            for (int i = 0; i < f.n; ++i) w[static_cast<size_t>(i)] /= S;
            const Phase lx = ln_phi(f, bubble ? f.z : w, T, P, nullptr, Root::LIQUID);
            const Phase ly = ln_phi(f, bubble ? w : f.z, T, P, nullptr, Root::VAPOUR);
            double moved = 0.0;
            for (int i = 0; i < f.n; ++i) {
                const auto u = static_cast<size_t>(i);
                const double next = std::exp(lx[u] - ly[u]);
                moved = std::max(moved, std::abs(std::log(next / K[u])));
                K[u] = next;
            }
            if (moved < 1e-15) break;
        }
        last = w;
        return bubble ? std::log(S) : -std::log(S);
    };
    double r_lo = residual(lo);
    EXPECT_LT(r_lo, 0.0) << "no boundary above " << lo << " K";
    for (int k = 0; k < 80; ++k) {
        const double mid = 0.5 * (lo + hi);
        const double r = residual(mid);
        (r < 0.0 ? lo : hi) = mid;
    }
    residual(hi);
    if (incipient) *incipient = last;
    return 0.5 * (lo + hi);
}

// The edge of the feed's split at P between `inside`, where it splits, and `one_phase`, where it
// does not, by halving the independent test.
double split_edge(const Feed& f, double P, double inside, double one_phase) {
    double in = inside, out = one_phase;
    for (int k = 0; k < 40; ++k) {
        const double T = 0.5 * (out + in);
        (splits(f, T, P) ? in : out) = T;
    }
    return in;
}

// ---- the engine's side -----------------------------------------------------------------------

// Package components 1..n with the feed's constants, each line straight in 1/T through its
// reference point and its critical point; the feed's pair coefficient, where it has one. z takes
// the feed.
void load_feed(Core& c, const Feed& f, FArray<double, 20>& z) {
    STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    for (int i = 0; i < f.n; ++i) {
        const Fluid& k = f.fluid[static_cast<size_t>(i)];
        const int64_t j = i + 1;
        set_line_component(c, j, k.T_ref, k.p_ref, std::log(k.Pc / k.p_ref) / (1.0 / k.T_ref - 1.0 / k.Tc));
        d.COMPONENT_CRITICAL_T(j) = k.Tc;
        d.COMPONENT_CRITICAL_P(j) = k.Pc;
        d.COMPONENT_ACENTRIC_FACTOR(j) = k.omega;
        z(j) = f.z[static_cast<size_t>(i)];
    }
    if (f.k12 != 0.0) c.PROPERTY_PACKAGE_CONTROL.BINARY_COEFFICIENTS(2, 1) = f.k12;
}

class PhaseDecisionAgainstSrk : public CoreTest {
protected:
    PROPERTY_PACKAGE_CONTROL& w = c.PROPERTY_PACKAGE_CONTROL;
    FArray<double, 20> z{};
    FArray<int64_t, 24> point_status{};
    void load(const Feed& f) { load_feed(c, f, z); }
    // The searches' incipient phases, as they hand them on: the bubble point's vapour and the dew
    // point's liquid, each normalised.
    void hand_over_incipient_phases(const Feed& f, const Phase& vapour, const Phase& liquid) {
        double sv = 0.0, sl = 0.0;
        for (int i = 0; i < f.n; ++i) {
            sv += vapour[static_cast<size_t>(i)];
            sl += liquid[static_cast<size_t>(i)];
        }
        for (int i = 0; i < f.n; ++i) {
            w.WC_BUBBLE_VAPOUR(i + 1) = vapour[static_cast<size_t>(i)] / sv;
            w.WC_DEW_LIQUID(i + 1) = liquid[static_cast<size_t>(i)] / sl;
        }
    }
    // One two-phase set of a cooler's bounds (0-130 C) at P, marched from 1 bar as a run's first.
    GridPhaseOutcome set_at(const Feed& f, double P, double lower = 273.15, double upper = 403.15) {
        load(f);
        w.WC_PRESSURE = 0.0;
        return SETUP_STREAM_TEMPERATURE_GRID(c, 1, f.n, 12, 0, VLE_SRK, 2, P, lower, upper, z.flat(),
                                             point_status.flat());
    }
    // The set's split at P is the feed's own: it splits in its middle and not a kelvin beyond
    // either end, and each boundary lies within `within` (K) of the test's, halved out from the
    // middle.
    void expect_the_feeds_own_split(const Feed& f, double P, double within) {
        const GridPhaseOutcome o = set_at(f, P);
        ASSERT_TRUE(o.decided);
        ASSERT_GT(w.WC_DEW_INDEX, 0) << "no split";
        const double Tb = w.WC_BUBBLE_TEMPERATURE, Td = w.WC_DEW_TEMPERATURE;
        ASSERT_GT(Td, Tb);
        const double middle = 0.5 * (Tb + Td);
        ASSERT_TRUE(splits(f, middle, P)) << Tb << " " << Td;
        ASSERT_FALSE(splits(f, Tb - 1.0, P));
        ASSERT_FALSE(splits(f, Td + 1.0, P));
        EXPECT_NEAR(Tb, split_edge(f, P, middle, Tb - 1.0), within);
        EXPECT_NEAR(Td, split_edge(f, P, middle, Td + 1.0), within);
    }
};

// Just below the highest two-phase pressure the split is a few tenths of a kelvin wide, kelvins
// from where the searches end: both boundaries lie within 0.05 K of the flash's (the feed one
// phase 0.05 K outside each and splitting 0.05 K inside), and the middle of the split is two
// phases by the flash. Before, carbon dioxide with 5 % argon at 78.75 bar had its bubble and dew
// point both at the lower boundary.
TEST_F(PhaseDecisionAgainstSrk, BoundariesBetweenTheCriticalAndTheHighestTwoPhasePressure) {
    struct Row {
        const char* why;
        Feed f;
        double P;
    };
    const Row rows[] = {
        {"carbon dioxide with 5 % argon, 78.75 bar", feed_of({{CO2, 0.95}, {AR, 0.05}}), 78.75e5},
        {"carbon dioxide with 5 % argon, 78.8 bar", feed_of({{CO2, 0.95}, {AR, 0.05}}), 78.8e5},
        {"a capture stream of five components, 81.0 bar",
         feed_of({{CO2, 0.95}, {N2, 0.02}, {AR, 0.01}, {CH4, 0.01}, {H2, 0.01}}), 81.0e5},
        {"carbon dioxide with 10 % nitrogen, 88 bar", feed_of({{CO2, 0.9}, {N2, 0.1}}), 88.0e5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const GridPhaseOutcome o = set_at(r.f, r.P);
        ASSERT_TRUE(o.decided);
        ASSERT_GT(w.WC_DEW_INDEX, 0) << "no split";
        const double Tb = w.WC_BUBBLE_TEMPERATURE, Td = w.WC_DEW_TEMPERATURE;
        ASSERT_GT(Td - Tb, 0.1) << Tb << " " << Td;
        EXPECT_TRUE(splits(r.f, Td - 0.05, r.P)) << "dew point " << Td;
        EXPECT_FALSE(splits(r.f, Td + 0.05, r.P)) << "dew point " << Td;
        // A component above its critical pressure on its own line (hydrogen at 81 bar) does not
        // condense in the package: such a set has no bubble point of its own, only the table's
        // estimate below its first points.
        if (w.WC_INCONDENSABLE_COUNT > 0) continue;
        EXPECT_FALSE(splits(r.f, Tb - 0.05, r.P)) << "bubble point " << Tb;
        EXPECT_TRUE(splits(r.f, Tb + 0.05, r.P)) << "bubble point " << Tb;
        const double V = flash(r.f, 0.5 * (Tb + Td), r.P);
        EXPECT_GT(V, 0.0);
        EXPECT_LT(V, 1.0);
    }
}

// A narrow boiling range whose bubble and dew searches converged is kept, however narrow: a fifth
// of R22 in propane boils over 3 mK at 2.8 bar on the equation. Before, the confirmation looked
// 0.1 K inside each point, beyond the other, and the set went one phase in silence.
TEST_F(PhaseDecisionAgainstSrk, ANarrowBoilingRangeIsKept) {
    const Feed f = feed_of({{R22, 0.2}, {C3, 0.8}});
    constexpr double P = 2.8e5;
    const GridPhaseOutcome o = set_at(f, P, 223.15, 313.15);
    ASSERT_TRUE(o.decided);
    EXPECT_EQ(o.overruled_bubble, 0.0);
    ASSERT_GT(w.WC_DEW_INDEX, 0) << "no split";
    const double Tb = w.WC_BUBBLE_TEMPERATURE, Td = w.WC_DEW_TEMPERATURE;
    ASSERT_GT(Td, Tb);
    EXPECT_LT(Td - Tb, 0.01);
    EXPECT_FALSE(splits(f, Tb - 0.01, P)) << Tb;
    EXPECT_FALSE(splits(f, Td + 0.01, P)) << Td;
    const double V = flash(f, 0.5 * (Tb + Td), P);
    EXPECT_GT(V, 0.0);
    EXPECT_LT(V, 1.0);
}

// A trace in carbon dioxide below its critical pressure splits next to the main component's line
// at every pressure, over a range that narrows with the trace: its boundaries bracket the pure
// line's temperature within a few millikelvins. At 60 bar the K-values carry the main component to
// its own line (1 / T = 1 / 280 - ln(P / 41.6 bar) / B); at 73 bar, where that go-over has faded
// to a hundredth, to the equation's own saturation, found here by the flash's pure fugacities.
// Before, a hundred parts per million of nitrogen at 73 bar was one phase.
TEST_F(PhaseDecisionAgainstSrk, NearPureTracesSplitUpToTheMainComponentsCriticalPressure) {
    const double B = std::log(CO2.Pc / CO2.p_ref) / (1.0 / CO2.T_ref - 1.0 / CO2.Tc);
    const auto on_line = [&](double P) { return 1.0 / (1.0 / CO2.T_ref - std::log(P / CO2.p_ref) / B); };
    const auto on_equation = [&](double P) {
        // The pure equation's saturation: where its root of least Gibbs energy goes over from the
        // liquid's to the vapour's (either side of the critical compressibility, 1/3), by bisection.
        const Feed pure = feed_of({{CO2, 1.0}});
        double lo = 290.0, hi = CO2.Tc;
        for (int k = 0; k < 60; ++k) {
            const double T = 0.5 * (lo + hi);
            double Z = 0.0;
            ln_phi(pure, Phase{1.0}, T, P, &Z);
            (Z < 1.0 / 3.0 ? lo : hi) = T;
        }
        return 0.5 * (lo + hi);
    };
    struct Row {
        const char* why;
        Fluid trace;
        double share, P, T_pure;
    };
    const Row rows[] = {
        {"100 ppm nitrogen at 60 bar", N2, 1e-4, 60.0e5, on_line(60.0e5)},
        {"100 ppm nitrogen at 73.0 bar", N2, 1e-4, 73.0e5, on_equation(73.0e5)},
        {"1 ppm methane at 72.5 bar", CH4, 1e-6, 72.5e5, on_equation(72.5e5)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const Feed f = feed_of({{CO2, 1.0 - r.share}, {r.trace, r.share}});
        const GridPhaseOutcome o = set_at(f, r.P);
        ASSERT_TRUE(o.decided);
        ASSERT_GT(w.WC_DEW_INDEX, 0) << "no split";
        const double Tb = w.WC_BUBBLE_TEMPERATURE, Td = w.WC_DEW_TEMPERATURE;
        EXPECT_GT(Td, Tb);
        EXPECT_LT(Td - Tb, 0.02);
        EXPECT_NEAR(Tb, r.T_pure, 0.05);
        EXPECT_NEAR(Td, r.T_pure, 0.05);
    }
}

// Near-pure feeds just below and above their main component's critical pressure, where the bubble
// and dew searches and the phase test's scans lose a split of a tenth of a kelvin or less: the boundaries are the
// feed's own equilibrium, each within 0.05 K of the independent flash's, found here by halving
// its test from the middle of the engine's split out to a kelvin beyond each end. Before, the
// trace was held at Wilson's K-values about the main component's line: carbon dioxide with 0.5 %
// methane at 73.0 bar split over 302.87-303.53 K where the flash gives 303.20-303.28 K.
TEST_F(PhaseDecisionAgainstSrk, NearPureSplitsNextToTheCriticalPressureAreTheFeedsOwn) {
    struct Row {
        const char* why;
        Feed f;
        double P;
    };
    const Row rows[] = {
        {"carbon dioxide with 0.5 % methane, 72.95 bar", feed_of({{CO2, 0.995}, {CH4, 0.005}}), 72.95e5},
        {"carbon dioxide with 0.5 % methane, 73.0 bar", feed_of({{CO2, 0.995}, {CH4, 0.005}}), 73.0e5},
        {"carbon dioxide with 2 % methane, 73.55 bar", feed_of({{CO2, 0.98}, {CH4, 0.02}}), 73.55e5},
        {"carbon dioxide with 0.2 % nitrogen, 73.0 bar", feed_of({{CO2, 0.998}, {N2, 0.002}}), 73.0e5},
        {"carbon dioxide with 0.3 % nitrogen, 73.5 bar", feed_of({{CO2, 0.997}, {N2, 0.003}}), 73.5e5},
        {"carbon dioxide with 0.4 % argon, 73.6 bar", feed_of({{CO2, 0.996}, {AR, 0.004}}), 73.6e5},
        {"propane with 1 % ethane, 42.4 bar", feed_of({{C3, 0.99}, {C2, 0.01}}), 42.4e5},
        // At and above the critical pressure of the main component, where its saturation on the
        // equation gives no dilute limit while the mixture still splits over hundredths of a
        // kelvin. Before, these went one phase (or were held at Wilson's K-values).
        {"propane with 1 % ethane, 42.48 bar", feed_of({{C3, 0.99}, {C2, 0.01}}), 42.48e5},
        {"propane with 1 % ethane, 42.55 bar", feed_of({{C3, 0.99}, {C2, 0.01}}), 42.55e5},
        {"propane with 1 % ethane, 42.6 bar", feed_of({{C3, 0.99}, {C2, 0.01}}), 42.6e5},
        {"carbon dioxide with 2 % methane, 73.95 bar", feed_of({{CO2, 0.98}, {CH4, 0.02}}), 73.95e5},
        {"carbon dioxide with 0.3 % nitrogen, 73.9 bar", feed_of({{CO2, 0.997}, {N2, 0.003}}), 73.9e5},
        {"carbon dioxide with 0.3 % nitrogen, 74.1 bar", feed_of({{CO2, 0.997}, {N2, 0.003}}), 74.1e5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        expect_the_feeds_own_split(r.f, r.P, 0.05);
    }
}

// Within a ten-thousandth of the main component's critical pressure, below it, the trace is no
// longer dilute: the split is the feed's own equilibrium there as just above that pressure, each
// boundary within 3 mK of the independent test's, halved out from the engine's middle. Before, an
// end that settled with its phases on one root, or did not settle and kept its dilute limit, put
// carbon dioxide with 0.2 % nitrogen at 0.9999 of its critical pressure over 8 mK, where it splits
// over 48 mK, as it does (and the engine had it) at 1.0001.
TEST_F(PhaseDecisionAgainstSrk, NearPureSplitsGoOverTheCriticalPressureAsTheFeedsOwn) {
    struct Row {
        const char* why;
        Feed f;
        double reduced;  // P over the main component's critical pressure
    };
    const Row rows[] = {
        {"carbon dioxide with 0.2 % nitrogen, 0.9999", feed_of({{CO2, 0.998}, {N2, 0.002}}), 0.9999},
        {"carbon dioxide with 0.2 % nitrogen, 1.0001", feed_of({{CO2, 0.998}, {N2, 0.002}}), 1.0001},
        {"carbon dioxide with 0.05 % nitrogen, 0.9999", feed_of({{CO2, 0.9995}, {N2, 0.0005}}), 0.9999},
        {"carbon dioxide with 1 % methane, 0.999", feed_of({{CO2, 0.99}, {CH4, 0.01}}), 0.999},
        {"carbon dioxide with 1 % methane, 0.9999", feed_of({{CO2, 0.99}, {CH4, 0.01}}), 0.9999},
        {"carbon dioxide with 1 % methane, 1.0001", feed_of({{CO2, 0.99}, {CH4, 0.01}}), 1.0001},
        {"propane with 1 % ethane, 0.9999", feed_of({{C3, 0.99}, {C2, 0.01}}), 0.9999},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        expect_the_feeds_own_split(r.f, r.reduced * r.f.fluid[0].Pc, 0.003);
    }
}


// A databank that gives carbon dioxide (code 13) alone an equation of its own, with the critical
// point of the published reference equation, and answers nothing else.
class OwnEquationBank : public ComponentDatabank {
public:
    void NEL40(Nel40Arguments&) override {}
    bool own_critical_point(int64_t code, double& Tc, double& Pc) override {
        if (code != 13) return false;
        Tc = 304.1282;
        Pc = 7.3773e6;
        return true;
    }
};

// Carbon dioxide whose constants list 73.83 bar, its own equation 73.773 bar. A trace's split is
// asked at the pressure moved by that gap, so that it closes at the own critical point as the pure
// stream does; a feed with more than a trace is a mixture whose split the equation holds up to the
// mixture's own critical point, which lies less than the gap above the pressures here (0.2 % of
// nitrogen splits at 74.1 bar on these constants and not at 74.11): its split is the feed's own,
// each boundary within 3 mK of the independent test's. Before, 0.2 % of nitrogen at 74.05 bar was
// asked at 74.107 bar, found one phase and rated without its split of 23 mK. A trace between the
// two critical pressures, where the equation still splits it, stays one phase as the pure stream.
TEST_F(PhaseDecisionAgainstSrk, AMixtureSplitsUpToItsOwnCriticalPointAboveTheOwnEquations) {
    constexpr Fluid LISTED_CO2{"carbon dioxide", 304.13, 7.383e6, 0.2239, 280.0, 41.6e5};
    const auto with_own_equation = [&](const Feed& f) {
        load(f);
        STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
        d.COMPONENT_DATA_SOURCE(1) = SOURCE_NEL40;
        d.COMPONENT_BANK_CODE(1) = 13;
        c.component_databank.databank = std::make_unique<OwnEquationBank>();
    };
    struct Row {
        const char* why;
        double share, P;
        bool splits;
    };
    const Row rows[] = {
        {"0.2 % nitrogen at 74.0 bar", 0.002, 74.0e5, true},
        {"0.2 % nitrogen at 74.05 bar", 0.002, 74.05e5, true},
        {"0.2 % nitrogen at 74.08 bar", 0.002, 74.08e5, true},
        {"100 ppm nitrogen at 73.8 bar", 1e-4, 73.8e5, false},
        {"1 ppm nitrogen at 73.8 bar", 1e-6, 73.8e5, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const Feed f = feed_of({{LISTED_CO2, 1.0 - r.share}, {N2, r.share}});
        with_own_equation(f);
        w.WC_PRESSURE = 0.0;
        const GridPhaseOutcome o = SETUP_STREAM_TEMPERATURE_GRID(c, 1, f.n, 12, 0, VLE_SRK, 2, r.P, 273.15, 403.15,
                                                                 z.flat(), point_status.flat());
        ASSERT_TRUE(o.decided);
        if (!r.splits) {
            EXPECT_EQ(w.WC_DEW_INDEX, 0) << w.WC_BUBBLE_TEMPERATURE << " " << w.WC_DEW_TEMPERATURE;
            continue;
        }
        ASSERT_GT(w.WC_DEW_INDEX, 0) << "no split";
        const double Tb = w.WC_BUBBLE_TEMPERATURE, Td = w.WC_DEW_TEMPERATURE;
        ASSERT_GT(Td, Tb);
        const double middle = 0.5 * (Tb + Td);
        ASSERT_TRUE(splits(f, middle, r.P)) << Tb << " " << Td;
        EXPECT_NEAR(Tb, split_edge(f, r.P, middle, Tb - 1.0), 0.003);
        EXPECT_NEAR(Td, split_edge(f, r.P, middle, Td + 1.0), 0.003);
    }
}

// Refrigerant R22 with propane boils over less than a millikelvin at some shares and over a few
// microkelvins at their azeotropic share, which moves with the pressure (about 0.57 of R22 at 2.5
// bar on these constants): the bubble and dew searches converge there, and the split is kept on
// both sides of the azeotrope, its boundaries those of the fugacity sums solved here, and no
// overruled split named. Before, a split narrower than 0.2 mK was never confirmed by the phase test
// and went one phase, named as overruled (P59): the refrigerant condenser rated 85 % low.
TEST_F(PhaseDecisionAgainstSrk, AzeotropicSplitsAreKept) {
    // The share of R22 at which the bubble point's vapour is the feed at P.
    const auto azeotrope = [&](double P) {
        double lo = 0.3, hi = 0.9;
        for (int k = 0; k < 40; ++k) {
            const double x = 0.5 * (lo + hi);
            const Feed f = feed_of({{R22, x}, {C3, 1.0 - x}});
            Phase y{};
            boundary_by_fugacities(f, P, true, 200.0, 300.0, &y);
            (y[0] > x ? lo : hi) = x;
        }
        return 0.5 * (lo + hi);
    };
    const double at_25 = azeotrope(2.5e5), at_28 = azeotrope(2.8e5);
    struct Row {
        const char* why;
        double share, P;
    };
    const Row rows[] = {
        {"half and half at 2.5 bar", 0.5, 2.5e5},
        {"0.6 of R22 at 2.8 bar", 0.6, 2.8e5},
        {"at the azeotropic share, 2.5 bar", at_25, 2.5e5},
        {"a thousandth below the azeotropic share, 2.5 bar", at_25 - 1e-3, 2.5e5},
        {"a hundredth above the azeotropic share, 2.5 bar", at_25 + 1e-2, 2.5e5},
        {"at the azeotropic share, 2.8 bar", at_28, 2.8e5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const Feed f = feed_of({{R22, r.share}, {C3, 1.0 - r.share}});
        const double Tb = boundary_by_fugacities(f, r.P, true, 200.0, 300.0);
        const double Td = boundary_by_fugacities(f, r.P, false, 200.0, 300.0);
        ASSERT_LT(Td - Tb, 2e-4) << "a split this test means to hold narrower than 0.2 mK";
        const GridPhaseOutcome o = set_at(f, r.P, 223.15, 313.15);
        ASSERT_TRUE(o.decided);
        EXPECT_EQ(o.overruled_bubble, 0.0);
        EXPECT_EQ(o.overruled_dew, 0.0);
        ASSERT_GT(w.WC_DEW_INDEX, 0) << "no split";
        EXPECT_GE(w.WC_DEW_TEMPERATURE, w.WC_BUBBLE_TEMPERATURE);
        EXPECT_NEAR(w.WC_BUBBLE_TEMPERATURE, Tb, 1e-4);
        EXPECT_NEAR(w.WC_DEW_TEMPERATURE, Td, 1e-4);
    }
}

// One of the bubble and dew searches converged on a narrow split, the other failed (its point is
// the start it was given): the converged point is confirmed at the split's own width and the
// other boundary found from inside it. The boundaries are the independent test's, found here by
// halving its answer from a temperature inside the split (where the feed's root of least Gibbs
// energy goes over from the liquid's to the vapour's). Before, the converged point was tested a
// tenth of a kelvin inside, past the split, and the set went one phase.
TEST_F(PhaseDecisionAgainstSrk, ANarrowSplitWithOneConvergedSearchIsKept) {
    const Feed f = feed_of({{R22, 0.2}, {C3, 0.8}});
    const auto across = [&](double P) {
        double lo = 223.15, hi = 313.15;
        for (int k = 0; k < 60; ++k) {
            const double T = 0.5 * (lo + hi);
            double Z = 0.0;
            ln_phi(f, f.z, T, P, &Z);
            (Z < 1.0 / 3.0 ? lo : hi) = T;
        }
        return 0.5 * (lo + hi);
    };
    // The boundary between a splitting `in` and a one-phase `out`, to a micro-kelvin.
    const auto edge = [&](double in, double out, double P) {
        for (int k = 0; k < 40; ++k) (splits(f, 0.5 * (in + out), P) ? in : out) = 0.5 * (in + out);
        return out;
    };
    struct Row {
        const char* why;
        double P;
        bool bubble_converged;
    };
    const Row rows[] = {
        {"2.8 bar, the bubble search converged", 2.8e5, true},
        {"2.8 bar, the dew search converged", 2.8e5, false},
        {"3.2 bar, the bubble search converged", 3.2e5, true},
        {"3.2 bar, the dew search converged", 3.2e5, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const double inside = across(r.P);
        ASSERT_TRUE(splits(f, inside, r.P)) << inside;
        const double Tb = edge(inside, inside - 1.0, r.P), Td = edge(inside, inside + 1.0, r.P);
        ASSERT_LT(Td - Tb, 0.05);
        load(f);
        Phase vapour{}, liquid{};
        ASSERT_TRUE(splits(f, Tb + 1e-4, r.P, &vapour));
        ASSERT_TRUE(splits(f, Td - 1e-4, r.P, &liquid));
        hand_over_incipient_phases(f, vapour, liquid);
        w.WC_INCONDENSABLE_COUNT = 0;
        // The failed search's point is the start it was given, kelvins off.
        w.WC_BUBBLE_TEMPERATURE = r.bubble_converged ? Tb : Tb - 4.0;
        w.WC_DEW_TEMPERATURE = r.bubble_converged ? Td + 4.0 : Td;
        FArray<int64_t, 2> level_status{};
        level_status(1) = r.bubble_converged ? 0 : SEARCH_NOT_CONVERGED;
        level_status(2) = r.bubble_converged ? SEARCH_NOT_CONVERGED : 0;
        GridPhaseOutcome o;
        const StreamSetModel m = stream_set_model(c, 1, f.n, VLE_SRK, r.P, z.flat());
        const PhaseDecision d =
            decide_phase_split(c, m, 1, f.n, VLE_SRK, r.P, 223.15, 313.15, z.flat(), level_status, o);
        ASSERT_EQ(d, PhaseDecision::SPLIT);
        EXPECT_EQ(level_status(1), 0);
        EXPECT_EQ(level_status(2), 0);
        EXPECT_NEAR(w.WC_BUBBLE_TEMPERATURE, Tb, 2e-3);
        EXPECT_NEAR(w.WC_DEW_TEMPERATURE, Td, 2e-3);
        EXPECT_GT(w.WC_DEW_TEMPERATURE, w.WC_BUBBLE_TEMPERATURE);
    }
}

// Both searches converged within their tolerances of a wide split, a few hundredths of a kelvin off
// either boundary, on a side that changes with the pressure: the test confirms each point (one
// phase a tenth of a kelvin outside, splitting inside), and each is settled onto the equation's
// boundary, the independent test's here, halved out from the split's coarse edges. Before, the
// points stood where the searches left them (carbon dioxide with a tenth of methane and the pair
// table's 0.101 at 74.5 bar: its dew point 0.1 K inside the split).
TEST_F(PhaseDecisionAgainstSrk, ConfirmedSearchesAreSettledOntoTheBoundaries) {
    const Feed f = with_pair(feed_of({{CO2, 0.9}, {CH4, 0.1}}), 0.101);
    struct Row {
        const char* why;
        double P;
        double bubble_off, dew_off;  // K the searches' points lie above the boundaries
    };
    const Row rows[] = {
        {"60 bar, the bubble point below its boundary, the dew point inside", 60e5, -0.05, -0.05},
        {"60 bar, the bubble point inside, the dew point above its boundary", 60e5, 0.05, 0.05},
        {"74.5 bar, next to the highest two-phase pressure", 74.5e5, 0.04, -0.07},
    };
    constexpr double SCAN = 0.25;  // K
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        double first = 0.0, last = 0.0;
        for (double T = 250.0; T <= 300.0; T += SCAN) {
            if (!splits(f, T, r.P)) continue;
            if (first == 0.0) first = T;
            last = T;
        }
        ASSERT_GT(last - first, 1.0) << "no wide split";
        const double Tb = split_edge(f, r.P, first, first - SCAN), Td = split_edge(f, r.P, last, last + SCAN);
        load(f);
        Phase vapour{}, liquid{};
        ASSERT_TRUE(splits(f, Tb + 0.01, r.P, &vapour));
        ASSERT_TRUE(splits(f, Td - 0.01, r.P, &liquid));
        hand_over_incipient_phases(f, vapour, liquid);
        w.WC_INCONDENSABLE_COUNT = 0;
        w.WC_BUBBLE_TEMPERATURE = Tb + r.bubble_off;
        w.WC_DEW_TEMPERATURE = Td + r.dew_off;
        FArray<int64_t, 2> level_status{};
        GridPhaseOutcome o;
        const StreamSetModel m = stream_set_model(c, 1, f.n, VLE_SRK, r.P, z.flat());
        ASSERT_FALSE(m.near_pure());
        const PhaseDecision d = decide_phase_split(c, m, 1, f.n, VLE_SRK, r.P, 273.15, 333.15, z.flat(), level_status, o);
        ASSERT_EQ(d, PhaseDecision::SPLIT);
        EXPECT_EQ(level_status(1), 0);
        EXPECT_EQ(level_status(2), 0);
        // The halving's resolution of the test, far inside the 0.04-0.07 K the points were off.
        EXPECT_NEAR(w.WC_BUBBLE_TEMPERATURE, Tb, 2e-3);
        EXPECT_NEAR(w.WC_DEW_TEMPERATURE, Td, 2e-3);
    }
}

// ---- the set's model: what kind of stream answers -------------------------------------------

// One place says what a set's stream is: a component alone (on its databank's own equation where
// it has one, whose critical pressure then stands for the constants'), a near-pure feed (above 90 %
// of one condensable component on the SRK method, the share at which the K-values go over to that
// component's own line) or a mixture. The constants here list 73.8 bar for carbon dioxide, its own
// equation 73.773 bar: at 73.79 bar the component alone is above its critical pressure on the
// equation and below it on the constants.
TEST(StreamSetModel, AnswersWhatTheStreamIs) {
    constexpr double LISTED_PC = 7.38e6, OWN_PC = 7.3773e6;
    enum Kind { ALONE, OWN, NEAR, MIXED };
    struct Row {
        const char* why;
        Feed feed;
        int64_t method;
        double P;
        bool bank, gas_second;
        Kind kind;
        int64_t main;
        double main_Pc;          // 0: not checked
        bool above, near_below;  // one_component_above_critical, near_pure_below_critical
    };
    const Row rows[] = {
        {"carbon dioxide alone on the package's line", feed_of({{CO2, 1.0}}), VLE_SRK, 73.79e5, false, false, ALONE,
         1, LISTED_PC, false, false},
        {"carbon dioxide alone on its own equation", feed_of({{CO2, 1.0}}), VLE_SRK, 73.79e5, true, false, OWN, 1,
         OWN_PC, true, false},
        {"on its own equation below its critical pressure", feed_of({{CO2, 1.0}}), VLE_SRK, 73.0e5, true, false, OWN,
         1, OWN_PC, false, false},
        {"100 ppm nitrogen at 73 bar", feed_of({{CO2, 0.9999}, {N2, 0.0001}}), VLE_SRK, 73.0e5, false, false, NEAR, 1,
         LISTED_PC, false, true},
        {"100 ppm nitrogen above the listed critical pressure", feed_of({{CO2, 0.9999}, {N2, 0.0001}}), VLE_SRK,
         74.0e5, false, false, NEAR, 1, LISTED_PC, false, false},
        // The own equation answers a component alone; with a trace its main component keeps the
        // constants' critical pressure for the go-over, its own line's for where it splits.
        {"1 ppm methane, the main component on its own equation", feed_of({{CH4, 1e-6}, {CO2, 0.999999}}), VLE_SRK,
         72.5e5, true, false, NEAR, 2, LISTED_PC, false, true},
        // A trace between the own and the listed critical pressure: one phase as the pure stream.
        {"100 ppm nitrogen, the main component on its own equation, above its own critical pressure",
         feed_of({{CO2, 0.9999}, {N2, 0.0001}}), VLE_SRK, 73.79e5, true, false, NEAR, 1, LISTED_PC, false, false},
        {"100 ppm nitrogen, on the package's line, below the listed critical pressure",
         feed_of({{CO2, 0.9999}, {N2, 0.0001}}), VLE_SRK, 73.79e5, false, false, NEAR, 1, LISTED_PC, false, true},
        {"5 % argon", feed_of({{CO2, 0.95}, {AR, 0.05}}), VLE_SRK, 78.75e5, false, false, NEAR, 1, 0.0, false, false},
        {"100 ppm methane in propane at 42.2 bar", feed_of({{C3, 0.9999}, {CH4, 0.0001}}), VLE_SRK, 42.2e5, true,
         false, NEAR, 1, C3.Pc, false, true},
        {"15 % nitrogen", feed_of({{CO2, 0.85}, {N2, 0.15}}), VLE_SRK, 70.0e5, false, false, MIXED, 1, 0.0, false,
         false},
        {"100 ppm nitrogen on K-values without the go-over", feed_of({{CO2, 0.9999}, {N2, 0.0001}}), 0, 73.0e5, false,
         false, MIXED, 1, 0.0, false, false},
        {"a gas-only main component", feed_of({{CO2, 0.01}, {N2, 0.99}}), VLE_SRK, 70.0e5, false, true, MIXED, 2, 0.0,
         false, false},
        {"fractions summing to 0.95", feed_of({{CO2, 0.9499}, {N2, 0.0001}}), VLE_SRK, 70.0e5, false, false, MIXED, 1,
         0.0, false, false},
        {"a second component listed with no share", feed_of({{CO2, 1.0}, {N2, 0.0}}), VLE_SRK, 70.0e5, false, false,
         MIXED, 1, 0.0, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        auto owner = std::make_unique<Core>();
        Core& c = *owner;
        FArray<double, 20> z{};
        load_feed(c, r.feed, z);
        STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
        for (int64_t j = 1; j <= r.feed.n; ++j) {
            if (std::string_view(r.feed.fluid[static_cast<size_t>(j - 1)].name) != CO2.name) continue;
            d.COMPONENT_CRITICAL_P(j) = LISTED_PC;
            d.COMPONENT_DATA_SOURCE(j) = SOURCE_NEL40;
            d.COMPONENT_BANK_CODE(j) = 13;
        }
        if (r.gas_second) set_gas_component(c, 2);
        if (r.bank) c.component_databank.databank = std::make_unique<OwnEquationBank>();
        const StreamSetModel m = stream_set_model(c, 1, r.feed.n, r.method, r.P, z.flat());
        EXPECT_EQ(m.one_component(), r.kind == ALONE || r.kind == OWN);
        EXPECT_EQ(m.on_own_equation(), r.kind == OWN);
        EXPECT_EQ(m.near_pure(), r.kind == NEAR);
        EXPECT_EQ(m.main, r.main);
        if (r.main_Pc > 0.0) {
            EXPECT_EQ(m.main_Pc, r.main_Pc);
        }
        EXPECT_EQ(m.one_component_above_critical(), r.above);
        EXPECT_EQ(m.near_pure_below_critical(), r.near_below);
    }
}

// ---- the halving and the walks on a test that does not always settle ------------------------

// A test that splits over [295, 305] K, one phase outside, and leaves `undecided` unanswered.
struct FakeTest {
    double lo = 295.0, hi = 305.0;
    double undecided_from = 0.0, undecided_to = 0.0;
    int64_t operator()(double T) const {
        if (T >= undecided_from && T <= undecided_to) return PHASE_UNDECIDED;
        return T >= lo && T <= hi ? PHASE_SPLITS : PHASE_STABLE;
    }
};

// The halving lands on the test's boundary whatever temperatures it leaves undecided, its end on
// a settled split. Before, an undecided temperature counted as one phase, and a boundary could
// rest where the test failed (here 300.4 K, the band's end, in place of 295 K).
TEST(PhaseBoundaryHalving, AnUndecidedTemperatureIsNeitherAnswer) {
    struct Row {
        const char* why;
        FakeTest test;
        double one_phase, splitting, expected, tolerance;
    };
    const Row rows[] = {
        {"settled everywhere, lower boundary", {}, 290.0, 300.0, 295.0, 1e-3},
        {"settled everywhere, upper boundary", {}, 310.0, 300.0, 305.0, 1e-3},
        {"undecided inside the split, at the first halving", {295.0, 305.0, 299.9, 300.4}, 290.0, 310.0, 295.0, 1e-3},
        // The boundary lies in the band: the halving ends as near it as a settled split allows.
        {"undecided across the boundary", {295.0, 305.0, 294.9, 295.05}, 290.0, 300.0, 295.05, 0.1},
        {"undecided outside the split", {295.0, 305.0, 306.0, 309.0}, 310.0, 300.0, 305.0, 1e-3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        std::vector<double> asked;
        const double T = halved_phase_boundary(r.one_phase, r.splitting, 1e-3, [&](double t) {
            asked.push_back(t);
            return r.test(t);
        });
        EXPECT_EQ(r.test(T), PHASE_SPLITS) << T;
        EXPECT_GE(std::abs(T - r.one_phase), std::abs(r.expected - r.one_phase) - 1e-9) << "outside the split";
        EXPECT_NEAR(T, r.expected, r.tolerance);
        EXPECT_LT(asked.size(), 60u);
    }
    // Undecided throughout: the bracket's splitting end stands.
    FakeTest none{295.0, 305.0, 280.0, 320.0};
    EXPECT_EQ(halved_phase_boundary(290.0, 300.0, 1e-3, none), 300.0);
}

// A walk from inside the split steps over temperatures the test leaves undecided and ends at the
// first it finds one phase, or at the first past its limit. Before, a walk ended at the first
// undecided temperature, which the halving then took as one phase.
TEST(PhaseBoundaryWalk, StepsOverUndecidedTemperatures) {
    struct Row {
        const char* why;
        FakeTest test;
        double from, step, limit, split, next;
    };
    const Row rows[] = {
        {"down, settled", {}, 304.0, -1.0, 280.0, 295.0, 294.0},
        {"down over an undecided temperature", {295.0, 305.0, 299.5, 300.5}, 304.0, -1.0, 280.0, 295.0, 294.0},
        {"up over two", {295.0, 305.0, 299.5, 301.5}, 296.0, 1.0, 320.0, 305.0, 306.0},
        {"down to the limit", {}, 304.0, -2.0, 297.0, 298.0, 296.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        double split = r.from, next = r.from + r.step;
        walk_while_splitting(split, next, r.step, [&](double T) { return r.step > 0.0 ? T < r.limit : T > r.limit; },
                             r.test);
        EXPECT_DOUBLE_EQ(split, r.split);
        EXPECT_DOUBLE_EQ(next, r.next);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo

