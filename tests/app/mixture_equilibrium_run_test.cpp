#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/run_helpers.h"
#include "data/component_table.h"
#include "temp_folder.h"
#include "testing/cubic_roots.h"
#include "wymo/case_file.h"
#include "wymo/host_case.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

using namespace run_test;

// Mixtures rated on both roads against a Soave-Redlich-Kwong flash written here on its own: the
// quadratic mixing rule with the pair coefficients k(i, j) each row gives, fugacity K-values, the
// tangent-plane test from Wilson's K-values and from each component nearly pure, Rachford-Rice,
// and bubble and dew points by bisection on the sums of the incipient phase. Its constants are the
// critical temperatures, pressures and acentric factors of the component table the engine ships:
// the data of the run, not its results.

constexpr int64_t NITROGEN = 5, OXYGEN = 6, ARGON = 8, AMMONIA = 9, HYDROGEN = 3, CARBON_DIOXIDE = 13, METHANE = 15,
                  ETHANE = 16, PROPANE = 17, R12 = 36, R22 = 38;
constexpr int N = 6;
using Vector = std::array<double, N>;

struct Mixture {
    std::vector<int64_t> codes;
    std::vector<double> z;                  // mole fractions
    std::array<std::array<double, N>, N> k{};  // pair coefficients
    int n() const { return static_cast<int>(codes.size()); }
    const ComponentConstantsRow& row(int i) const { return COMPONENT_CONSTANTS(codes[static_cast<size_t>(i)]); }
};

Mixture mixture(std::vector<int64_t> codes, std::vector<double> z) {
    Mixture m;
    m.codes = std::move(codes);
    m.z = std::move(z);
    return m;
}

enum class Root { LEAST_GIBBS, LIQUID, VAPOUR };

// ln phi of phase x at (T, P) on the root asked for (the least Gibbs energy's by default).
Vector ln_phi(const Mixture& m, const Vector& x, double T, double P, Root root = Root::LEAST_GIBBS) {
    constexpr double R = 8314.3;
    Vector a{}, b{};
    for (int i = 0; i < m.n(); ++i) {
        const ComponentConstantsRow& c = m.row(i);
        const double w = c.acentric_factor;
        const double s = 1.0 + (0.48 + 1.574 * w - 0.176 * w * w) * (1.0 - std::sqrt(T / c.critical_temperature));
        a[static_cast<size_t>(i)] = 0.42748 * R * R * c.critical_temperature * c.critical_temperature /
                                    c.critical_pressure * s * s;
        b[static_cast<size_t>(i)] = 0.08664 * R * c.critical_temperature / c.critical_pressure;
    }
    double am = 0.0, bm = 0.0;
    Vector sum_a{};  // sum_j x_j a_ij
    for (int i = 0; i < m.n(); ++i) {
        const auto u = static_cast<size_t>(i);
        bm += x[u] * b[u];
        for (int j = 0; j < m.n(); ++j) {
            const auto v = static_cast<size_t>(j);
            const double aij = (1.0 - m.k[u][v]) * std::sqrt(a[u] * a[v]);
            sum_a[u] += x[v] * aij;
            am += x[u] * x[v] * aij;
        }
    }
    const double A = am * P / (R * T * R * T), B = bm * P / (R * T);
    const std::vector<double> roots = testing_support::srk_compressibility_roots(A, B);
    const double smallest = *std::min_element(roots.begin(), roots.end());
    const double largest = *std::max_element(roots.begin(), roots.end());
    Vector best{};
    double least = 1e300;
    for (double Z : roots) {
        if (!(Z > B)) continue;
        if ((root == Root::LIQUID && Z != smallest) || (root == Root::VAPOUR && Z != largest)) continue;
        Vector l{};
        double g = 0.0;
        for (int i = 0; i < m.n(); ++i) {
            const auto u = static_cast<size_t>(i);
            l[u] = b[u] / bm * (Z - 1.0) - std::log(Z - B) -
                   A / B * (2.0 * sum_a[u] / am - b[u] / bm) * std::log(1.0 + B / Z);
            g += x[u] * l[u];
        }
        if (g < least) {
            least = g;
            best = l;
        }
    }
    return best;
}

Vector feed_of(const Mixture& m) {
    Vector z{};
    for (int i = 0; i < m.n(); ++i) z[static_cast<size_t>(i)] = m.z[static_cast<size_t>(i)];
    return z;
}

double wilson_ln_k(const Mixture& m, int i, double T, double P) {
    const ComponentConstantsRow& c = m.row(i);
    return std::log(c.critical_pressure / P) +
           5.373 * (1.0 + c.acentric_factor) * (1.0 - c.critical_temperature / T);
}

// The tangent-plane test: true where a trial phase (Wilson's vapour- and liquid-like, then each
// component nearly pure) reaches a negative distance; K the start it gives a flash.
bool splits(const Mixture& m, double T, double P, Vector* K = nullptr) {
    const Vector z = feed_of(m);
    const Vector lz = ln_phi(m, z, T, P);
    for (int trial = 0; trial < 2 + m.n(); ++trial) {
        Vector ln_W{};
        for (int i = 0; i < m.n(); ++i) {
            const auto u = static_cast<size_t>(i);
            if (trial < 2) ln_W[u] = std::log(z[u]) + (trial == 0 ? 1.0 : -1.0) * wilson_ln_k(m, i, T, P);
            else ln_W[u] = i == trial - 2 ? 0.0 : -23.0;
        }
        for (int it = 0; it < 20000; ++it) {
            double S = 0.0;
            for (int i = 0; i < m.n(); ++i) S += std::exp(ln_W[static_cast<size_t>(i)]);
            Vector x{};
            for (int i = 0; i < m.n(); ++i) x[static_cast<size_t>(i)] = std::exp(ln_W[static_cast<size_t>(i)]) / S;
            const Vector lx = ln_phi(m, x, T, P);
            double tm = 1.0, moved = 0.0, off = 0.0;
            for (int i = 0; i < m.n(); ++i) {
                const auto u = static_cast<size_t>(i);
                const double d = std::log(z[u]) + lz[u];
                tm += std::exp(ln_W[u]) * (ln_W[u] + lx[u] - d - 1.0);
                const double next = d - lx[u];
                moved += (next - ln_W[u]) * (next - ln_W[u]);
                off += (next - std::log(z[u])) * (next - std::log(z[u]));
                ln_W[u] = next;
            }
            if (tm < -1e-12) {
                // The trial's own phase against the feed's: which of the two is the vapour is
                // left to the flash, which settles on V in (0, 1) either way round.
                if (K)
                    for (int i = 0; i < m.n(); ++i) {
                        const auto u = static_cast<size_t>(i);
                        (*K)[u] = std::exp(ln_W[u]) / z[u];
                    }
                return true;
            }
            if (moved < 1e-24 || off < 1e-12) break;
        }
    }
    return false;
}

// The flash at (T, P): the vapour's mass fraction, or -1 where the feed is one phase or the
// substitution does not settle inside the split.
double vapour_mass_fraction(const Mixture& m, double T, double P) {
    Vector start{};
    if (!splits(m, T, P, &start)) return -1.0;
    const Vector z = feed_of(m);
    for (const bool inverted : {false, true}) {
        Vector K{};
        for (int i = 0; i < m.n(); ++i) {
            const auto u = static_cast<size_t>(i);
            K[u] = inverted ? 1.0 / start[u] : start[u];
        }
        double V = 0.5;
        bool settled = false;
        Vector x{}, y{};
        for (int it = 0; it < 20000 && !settled; ++it) {
            const auto g = [&](double v) {
                double s = 0.0;
                for (int i = 0; i < m.n(); ++i) {
                    const auto u = static_cast<size_t>(i);
                    s += z[u] * (K[u] - 1.0) / (1.0 + v * (K[u] - 1.0));
                }
                return s;
            };
            if (!(g(0.0) > 0.0) || !(g(1.0) < 0.0)) break;
            double lo = 0.0, hi = 1.0;
            for (int k = 0; k < 100; ++k) (g(0.5 * (lo + hi)) > 0.0 ? lo : hi) = 0.5 * (lo + hi);
            V = 0.5 * (lo + hi);
            for (int i = 0; i < m.n(); ++i) {
                const auto u = static_cast<size_t>(i);
                x[u] = z[u] / (1.0 + V * (K[u] - 1.0));
                y[u] = K[u] * x[u];
            }
            const Vector lx = ln_phi(m, x, T, P, Root::LIQUID), ly = ln_phi(m, y, T, P, Root::VAPOUR);
            double moved = 0.0, largest = 0.0;
            for (int i = 0; i < m.n(); ++i) {
                const auto u = static_cast<size_t>(i);
                const double next = std::exp(lx[u] - ly[u]);
                moved += std::pow(std::log(next / K[u]), 2);
                largest = std::max(largest, std::abs(std::log(next)));
                K[u] = next;
            }
            if (largest < 1e-6) break;  // the trivial solution
            settled = moved < 1e-20;
        }
        if (!settled || !(V > 0.0 && V < 1.0)) continue;
        double Mx = 0.0, My = 0.0;
        for (int i = 0; i < m.n(); ++i) {
            const auto u = static_cast<size_t>(i);
            Mx += x[u] * m.row(i).molecular_weight;
            My += y[u] * m.row(i).molecular_weight;
        }
        return V * My / (V * My + (1.0 - V) * Mx);
    }
    return -1.0;
}

// The bubble point (`bubble`) or the dew point at P between lo and hi: the incipient phase by
// successive substitution at each temperature, the feed on its own root kind, and the
// temperature by bisection on ln sum z K (bubble) or -ln sum z / K (dew). Far from the boundary
// the incipient phase falls onto the feed (a sum of 1): the bracket is a kelvin about the point
// sought, and a boundary outside it fails on the bracket's signs.
double boundary(const Mixture& m, double P, bool bubble, double lo, double hi) {
    const Vector z = feed_of(m);
    const auto residual = [&](double T) {
        Vector K{}, w{};
        for (int i = 0; i < m.n(); ++i) K[static_cast<size_t>(i)] = std::exp(wilson_ln_k(m, i, T, P));
        double S = 0.0;
        for (int it = 0; it < 2000; ++it) {
            S = 0.0;
            for (int i = 0; i < m.n(); ++i) {
                const auto u = static_cast<size_t>(i);
                w[u] = bubble ? z[u] * K[u] : z[u] / K[u];
                S += w[u];
            }
            for (int i = 0; i < m.n(); ++i) w[static_cast<size_t>(i)] /= S;
            const Vector lx = ln_phi(m, bubble ? z : w, T, P, Root::LIQUID);
            const Vector ly = ln_phi(m, bubble ? w : z, T, P, Root::VAPOUR);
            double moved = 0.0;
            for (int i = 0; i < m.n(); ++i) {
                const auto u = static_cast<size_t>(i);
                const double next = std::exp(lx[u] - ly[u]);
                moved = std::max(moved, std::abs(std::log(next / K[u])));
                K[u] = next;
            }
            if (moved < 1e-14) break;
        }
        return bubble ? std::log(S) : -std::log(S);
    };
    EXPECT_LT(residual(lo), 0.0) << "no boundary above " << lo << " K";
    EXPECT_GT(residual(hi), 0.0) << "no boundary below " << hi << " K";
    for (int k = 0; k < 60; ++k) {
        const double mid = 0.5 * (lo + hi);
        (residual(mid) < 0.0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// ---- the runs ---------------------------------------------------------------------------------

// The gas cooler's deck with its tube-side stream replaced by the mixture at `bar` (mole
// fractions on lines 402, `lines_441` after the 402 line of each component set that has some),
// cooled from `inlet_c` to `outlet_c` by air entering at `air_c`, its table from `table_from_c`.
std::string mixture_deck(const Mixture& m, const std::vector<std::string>& lines_441, double bar, double inlet_c,
                         double outlet_c, double air_c, double table_from_c, int kg_h = 5000) {
    std::string deck = example_text(GAS);
    const std::string p = std::to_string(bar);
    EXPECT_TRUE(edit_line(deck, "202 1 20000 1 1", "202 1 " + std::to_string(kg_h) + " 1 0"));
    EXPECT_TRUE(edit_line(deck, "204 110 45 30 0.5",
                          "204 " + std::to_string(inlet_c) + " " + std::to_string(outlet_c) + " " + p + " 0.5"));
    EXPECT_TRUE(edit_line(deck, "302 1 6 2 3 0 1100", "302 1 " + std::to_string(m.n()) + " 2 3 0 1101"));
    EXPECT_TRUE(edit_line(deck, "303 30 * * 0 130 1", "303 " + p + " * * " + std::to_string(table_from_c) + " 130 1"));
    EXPECT_TRUE(edit_line(deck, "202 2 180000", "202 2 300000"));
    EXPECT_TRUE(edit_line(deck, "204 30 * 1.01325", "204 " + std::to_string(air_c) + " * 1.01325"));
    EXPECT_TRUE(edit_line(deck, "251 30 0", "251 " + std::to_string(air_c) + " 0"));
    std::string components;
    for (int i = 0; i < m.n(); ++i) {
        components += "401 C    1 COMPONENT\n402 1 " + std::to_string(i + 1) + " 2 3 " +
                      std::to_string(m.codes[static_cast<size_t>(i)]) + " " +
                      std::to_string(-m.z[static_cast<size_t>(i)]) + "\n";
        if (static_cast<size_t>(i) < lines_441.size() && !lines_441[static_cast<size_t>(i)].empty())
            components += lines_441[static_cast<size_t>(i)] + "\n";
    }
    const auto from = deck.find("401 C    1 METHANE"), to = deck.find("*\n* X-side");
    EXPECT_NE(from, std::string::npos);
    EXPECT_NE(to, std::string::npos);
    deck.replace(from, to - from, components);
    return deck;
}

struct Rated {
    Result result;
    std::string listing;  // the line-printer report
    double duty = 0, bubble = 0, dew = 0, T_out = 0, P_out = 0, quality_out = 0;
};

::testing::AssertionResult rate(TempFolder& folder, const std::string& input, bool older_road, Rated& r) {
    std::vector<std::string> args{"run", folder.file(input), "-o", folder.file(input + ".results"), "-q"};
    if (older_road) args.insert(args.begin() + 1, "--deck-route");
    ScalarMap scalars;
    ArrayMap arrays;
    const ::testing::AssertionResult ran =
        run_and_read(args, folder.file(input + ".results"), r.result, scalars, arrays);
    if (!ran) return ran;
    r.listing = folder.read(input + ".wyL");
    r.duty = result_value(scalars, "HtLdTotalTS");
    r.bubble = result_value(scalars, "TempBubPtTS");
    r.dew = result_value(scalars, "TempDewPtTS");
    r.T_out = result_value(scalars, "TempOutTS");
    r.P_out = result_value(scalars, "PresOperOutTS");
    r.quality_out = result_value(scalars, "VapFrcOutTS");
    return ::testing::AssertionSuccess();
}

const char* road_name(bool older_road) { return older_road ? "older road" : "default road"; }

// Carbon dioxide 0.6 with ethane 0.4 at 20 bar, and carbon dioxide 0.5 with propane 0.5 at 20 bar,
// each with the pair coefficient its lines 441 give (by databank code, by component number, under
// either component) or, without them, the databank's pair table's (carbon dioxide with propane
// 0.128; none for carbon dioxide with ethane): the bubble and dew points within 0.01 K of the
// flash with that coefficient, on both roads. A line 441 stands over the table. Before, every
// equilibrium of a run took k = 0: the first mixture's boundaries stayed at 256.68 / 257.31 K
// whatever its lines 441 gave, 8.7 K above those of k = 0.13.
TEST(PairCoefficientRun, BoundariesFollowTheCoefficientsTheRunHolds) {
    struct Row {
        const char* why;
        std::vector<int64_t> codes;
        std::vector<std::string> lines;
        double k;
    };
    const std::vector<int64_t> ethane{CARBON_DIOXIDE, ETHANE}, propane{CARBON_DIOXIDE, PROPANE};
    const Row rows[] = {
        {"ethane without line 441: no pair in the table", ethane, {}, 0.0},
        {"ethane, 441 by databank code under carbon dioxide", ethane, {"441 16 0.13"}, 0.13},
        {"ethane, 441 by component number", ethane, {"441 -2 0.13"}, 0.13},
        {"ethane, 441 under ethane's set", ethane, {"", "441 13 0.13"}, 0.13},
        {"ethane, a negative coefficient", ethane, {"441 16 -0.05"}, -0.05},
        {"propane without line 441: the table's 0.128", propane, {}, 0.128},
        {"propane, 441 of 0 over the table", propane, {"441 17 0"}, 0.0},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        const bool is_ethane = row.codes[1] == ETHANE;
        Mixture m = mixture(row.codes, is_ethane ? std::vector<double>{0.6, 0.4} : std::vector<double>{0.5, 0.5});
        m.k[0][1] = m.k[1][0] = row.k;
        const double P = 20.0e5;
        const std::string name = "k" + std::to_string(++n) + ".wyi";
        folder.write(name, is_ethane ? mixture_deck(m, row.lines, 20.0, 0.0, -30.0, -40.0, -60.0)
                                     : mixture_deck(m, row.lines, 20.0, 40.0, -20.0, -30.0, -50.0));
        for (const bool older_road : {false, true}) {
            SCOPED_TRACE(road_name(older_road));
            Rated r;
            ASSERT_TRUE(rate(folder, name, older_road, r));
            EXPECT_TRUE(has(r.result.out, "RUN SUCCESSFUL")) << r.result.out;
            EXPECT_NEAR(r.bubble, boundary(m, P, true, r.bubble - 1.0, r.bubble + 1.0), 0.01);
            EXPECT_NEAR(r.dew, boundary(m, P, false, r.dew - 1.0, r.dew + 1.0), 0.01);
        }
    }
}

// The same deck checked into a case file and the case run: the case carries the lines 441, and
// its run the coefficient (247.9995 / 248.3002 K for carbon dioxide with ethane at k = 0.13).
TEST(PairCoefficientRun, ACheckedCaseKeepsItsCoefficients) {
    Mixture m = mixture({CARBON_DIOXIDE, ETHANE}, {0.6, 0.4});
    m.k[0][1] = m.k[1][0] = 0.13;
    TempFolder folder;
    folder.write("k.wyi", mixture_deck(m, {"441 16 0.13"}, 20.0, 0.0, -30.0, -40.0, -60.0));
    const Result checked = run({"check", folder.file("k.wyi"), "-o", folder.file("k.case")});
    ASSERT_EQ(checked.status, 0) << checked.out << checked.err;
    Rated r;
    ASSERT_TRUE(rate(folder, "k.case", false, r));
    EXPECT_NEAR(r.bubble, boundary(m, 20.0e5, true, 247.0, 249.0), 0.01);
    EXPECT_NEAR(r.dew, boundary(m, 20.0e5, false, 247.5, 249.5), 0.01);
    EXPECT_NEAR(r.bubble, 247.9995, 0.01);
    EXPECT_NEAR(r.dew, 248.3002, 0.01);
}

// The pair coefficients the component report of a listing prints, (component I, partner J) ->
// k(I, J): the parameter lines under each "*** COMPONENT  DATA - SET I:" heading, a code, a set
// number and a coefficient per partner.
std::map<std::pair<int, int>, double> reported_pairs(const std::string& listing) {
    std::map<std::pair<int, int>, double> pairs;
    std::istringstream in(listing);
    std::string line;
    int component = 0;
    bool parameters = false;
    const std::string heading = "*** COMPONENT  DATA - SET";
    while (std::getline(in, line)) {
        if (const auto at = line.find(heading); at != std::string::npos) {
            component = std::stoi(line.substr(at + heading.size()));
            parameters = false;
        } else if (line.find("CODE/SET(J)  K(I,J)") != std::string::npos) {
            parameters = true;
        } else if (parameters && line.find("---") != std::string::npos) {
            parameters = false;
        } else if (parameters) {
            std::istringstream fields(line);
            int code = 0, set = 0;
            double k = 0.0;
            while (fields >> code >> set >> k) pairs[{component, set}] = k;
        }
    }
    return pairs;
}

// Carbon dioxide 0.6, ethane 0.35 and methane 0.05 at 20 bar with the package's reports asked
// for (line 010 field 2 = 1, the line printer; the units digit of the output code 1101, the
// component report): on the older road the component report of carbon dioxide lists k = 0.130
// for ethane where its line 441 gives 0.13 and the bank's 0 without it, and the bank's 0.101 for
// methane either way. The matrix printed is the one the run used: the run's bubble and dew points
// lie within 0.03 K of the flash with exactly the printed coefficients, where the smallest of them
// (ethane with methane, -0.004) alone moves the bubble point by 0.08 K. The default road sets its
// package up without a report unit, so its listing carries no component report, asked or not;
// its boundaries are the same. Before, the section was left out of every run's component report.
TEST(PairCoefficientRun, ComponentReportListsTheCoefficientsTheRunUsed) {
    struct Row {
        const char* why;
        std::vector<std::string> lines;
        double carbon_dioxide_ethane;
    };
    const Row rows[] = {
        {"441 16 0.13 under carbon dioxide", {"441 16 0.13"}, 0.13},
        {"without line 441: the bank's table", {}, 0.0},
    };
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        Mixture m = mixture({CARBON_DIOXIDE, ETHANE, METHANE}, {0.6, 0.35, 0.05});
        std::string deck = mixture_deck(m, row.lines, 20.0, 0.0, -30.0, -40.0, -60.0);
        ASSERT_TRUE(edit_line(deck, "010 1 0 1 60 1", "010 1 1 1 60 1"));
        const std::string name = "report" + std::to_string(++n) + ".wyi";
        folder.write(name, deck);

        Rated older, standard;
        ASSERT_TRUE(rate(folder, name, true, older));
        ASSERT_TRUE(rate(folder, name, false, standard));
        EXPECT_TRUE(has(older.result.out, "RUN SUCCESSFUL")) << older.result.out;
        EXPECT_TRUE(has(standard.result.out, "RUN SUCCESSFUL")) << standard.result.out;

        const auto pairs = reported_pairs(older.listing);
        ASSERT_EQ(pairs.size(), 3u) << older.listing;  // (1, 2), (1, 3) and (2, 3), each once
        EXPECT_DOUBLE_EQ(pairs.at({1, 2}), row.carbon_dioxide_ethane);
        EXPECT_DOUBLE_EQ(pairs.at({1, 3}), 0.101);
        for (const auto& [pair, k] : pairs)
            m.k[static_cast<size_t>(pair.first - 1)][static_cast<size_t>(pair.second - 1)] =
                m.k[static_cast<size_t>(pair.second - 1)][static_cast<size_t>(pair.first - 1)] = k;
        const double P = 20.0e5;
        const double bubble = boundary(m, P, true, older.bubble - 1.0, older.bubble + 1.0);
        const double dew = boundary(m, P, false, older.dew - 1.0, older.dew + 1.0);
        EXPECT_NEAR(older.bubble, bubble, 0.03);
        EXPECT_NEAR(older.dew, dew, 0.03);

        EXPECT_FALSE(has(standard.listing, "*** COMPONENT  DATA")) << standard.listing;
        EXPECT_NEAR(standard.bubble, bubble, 0.03);
        EXPECT_NEAR(standard.dew, dew, 0.03);
    }
}

// R22 0.6 with ammonia 0.4 condensed from 90 C by air at 10 C, 12.5 to 25 bar: the two
// components' Wilson K-values nearly agree (0.875 and 0.866 at 15 bar), so both Wilson trial
// phases fall back onto the feed; a trial of either component nearly pure finds the split. Each
// pressure's boundaries lie within 0.01 K of the flash's, no P59 is raised, and the duty moves
// smoothly: within 10 % of the neighbouring pressures. Before, 15 bar was taken as one phase over
// two converged searches (P59) and rated 77 kW against 363 and 348 kW at 12.5 and 25 bar. R12
// with ammonia is rated alike.
TEST(SplitSeenRun, RefrigerantsWithAmmoniaKeepTheirSplit) {
    struct Row {
        const char* why;
        int64_t refrigerant;
        double share;
    };
    const Row rows[] = {{"R22 0.6 with ammonia", R22, 0.6}, {"R12 0.6 with ammonia", R12, 0.6}};
    const double pressures[] = {12.5, 15.0, 20.0, 25.0};
    TempFolder folder;
    int n = 0;
    for (const Row& row : rows) {
        const Mixture m = mixture({row.refrigerant, AMMONIA}, {row.share, 1.0 - row.share});
        for (const bool older_road : {false, true}) {
            double duties[std::size(pressures)] = {};
            for (std::size_t i = 0; i < std::size(pressures); ++i) {
                const double bar = pressures[i];
                SCOPED_TRACE(std::string(row.why) + " at " + std::to_string(bar) + " bar, " + road_name(older_road));
                const std::string name = "r" + std::to_string(++n) + ".wyi";
                folder.write(name, mixture_deck(m, {}, bar, 90.0, 20.0, 10.0, 0.0, 3500));
                Rated r;
                ASSERT_TRUE(rate(folder, name, older_road, r));
                EXPECT_TRUE(has(r.result.out, "RUN SUCCESSFUL")) << r.result.out;
                EXPECT_FALSE(has(r.listing, "P59")) << r.result.out;
                ASSERT_GT(r.dew, r.bubble);
                EXPECT_NEAR(r.bubble, boundary(m, bar * 1e5, true, r.bubble - 1.0, r.bubble + 1.0), 0.01);
                EXPECT_NEAR(r.dew, boundary(m, bar * 1e5, false, r.dew - 1.0, r.dew + 1.0), 0.01);
                duties[i] = r.duty;
            }
            for (std::size_t i = 1; i + 1 < std::size(pressures); ++i) {
                SCOPED_TRACE(std::to_string(pressures[i]) + " bar, " + road_name(older_road));
                EXPECT_NEAR(duties[i] / duties[i - 1], 1.0, 0.10);
                EXPECT_NEAR(duties[i] / duties[i + 1], 1.0, 0.10);
            }
        }
    }
}

// A capture mix (carbon dioxide 0.93, nitrogen 0.03, argon 0.015, oxygen 0.01, methane 0.01,
// hydrogen 0.005) just below its highest two-phase pressure, every pair at k = 0, cooled from
// 60 C by air at 17 C into its split: the outlet's vapour fraction is the flash's at the outlet's
// own temperature and pressure, within 0.01, on both roads. Before, it was read from the curve's
// qualities, which between the set's pressure levels are no split of the stream: 0.139 at 82.40
// bar jumped to 0.880 at 82.45 bar at the same outlet temperature, where the flash gives 0.14
// and 0.12.
TEST(OutletQualityRun, IsTheFlashAtTheOutletsState) {
    const Mixture m = mixture({CARBON_DIOXIDE, NITROGEN, ARGON, OXYGEN, METHANE, HYDROGEN},
                              {0.93, 0.03, 0.015, 0.01, 0.01, 0.005});
    std::vector<std::string> zeros;
    for (int i = 1; i <= m.n(); ++i) {
        std::string lines;
        for (int j = i + 1; j <= m.n(); j += 3) {
            if (!lines.empty()) lines += "\n";
            lines += "441";
            for (int partner = j; partner < j + 3 && partner <= m.n(); ++partner)
                lines += " -" + std::to_string(partner) + " 0";
        }
        zeros.push_back(lines);
    }
    TempFolder folder;
    int n = 0;
    for (const double bar : {82.40, 82.45, 82.80}) {
        const std::string name = "q" + std::to_string(++n) + ".wyi";
        std::string deck = mixture_deck(m, zeros, bar, 60.0, 27.0, 17.0, 12.0, 8000);
        EXPECT_TRUE(edit_line(deck, "202 2 300000", "202 2 180000"));
        folder.write(name, deck);
        for (const bool older_road : {false, true}) {
            SCOPED_TRACE(std::to_string(bar) + " bar, " + road_name(older_road));
            Rated r;
            ASSERT_TRUE(rate(folder, name, older_road, r));
            const double reference = vapour_mass_fraction(m, r.T_out, r.P_out);
            ASSERT_GT(reference, 0.0) << r.T_out << " K, " << r.P_out << " Pa: the outlet is no split";
            EXPECT_NEAR(r.quality_out, reference, 0.01) << r.T_out << " K, " << r.P_out << " Pa";
        }
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
