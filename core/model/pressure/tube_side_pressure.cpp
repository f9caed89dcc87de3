#include "core/model/pressure/tube_side_pressure.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/base/numeric.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/geometry/pass_header.h"
#include "core/geometry/tube_row_trace.h"
#include "core/heat_transfer/held_powers.h"
#include "core/heat_transfer/step_geometry.h"
#include "core/model/pressure/pressure_blocks.h"
#include "core/properties/state/phase_properties.h"
#include "core/properties/state/stream_state.h"
#include "core/run/blocks_q.h"
#include "core/run/held_value_blocks.h"
#include "core/run/messages.h"
#include "core/unitresults/pipe_walls.h"
#include "data/pipe_sizes.h"
#include "data/message_names.h"
#include "data/code_words.h"

namespace wymo {

namespace {

constexpr int64_t STREAM = 1;
constexpr double LOW_QUALITY = 1.0e-5;
constexpr double HIGH_QUALITY = 0.99999;
constexpr double QUARTER_PI_ROUNDED = 0.7853975;  // the constant of the flow-area formulas
constexpr double RHO_V2_LIMIT = 8928.0;           // nozzle sizing limit, kg/(m s2)
constexpr double EROSION_FACTOR = 95.0;           // rho v^2 of 9025 and more warns of erosion
constexpr int64_t SEARCH_LIMIT = 100;

// Words of the 22-word nozzle run of QGUNIT: (inlet, outlet) pairs.
constexpr int64_t WORD_NOZZLE_OD = 1;  // outside diameter as sized
constexpr int64_t WORD_FLANGE_OD = 5;  // flange outside diameter as sized
constexpr int64_t WORD_ID_GIVEN = 19;  // inside diameter of the input
constexpr int64_t WORD_OD_GIVEN = 21;  // outside diameter of the input

int64_t stop_for_properties(Core& c) {
    return raise_message_as_stop(c, MSG_TUBE_SIDE_PROPERTIES_MISSING);
}

bool usable_density(double rho) {
    return std::isfinite(rho) && rho > 0.0;
}

// Density and viscosity of one phase at (T, P); false when the sets hold no data.
bool look_up_phase(Core& c, int64_t phase, double T, double P, double& density, double& viscosity) {
    static constexpr FArray<int64_t, 5> WANTED{1, 0, 1, 0, 0};
    FArray<double, 5> results{};
    const int64_t status = STREAM_PROPERTY_LOOKUP(c, STREAM, 0, phase, T, P, WANTED.flat(), results.flat());
    density = results(1);
    viscosity = results(3);
    return status != LOOKUP_NO_DATA;
}

// The homogeneous mixture of x vapour and 1 - x liquid: the pure phase outside 1e-5..0.99999.
double mix(double x, double gas, double liquid) {
    if (x < LOW_QUALITY) return liquid;
    if (x > HIGH_QUALITY) return gas;
    return 1.0 / (x / gas + (1.0 - x) / liquid);
}

// Flash at (P, h) and the homogeneous density there, looking up only the phases the mixing uses.
bool flashed_density(Core& c, double h, double P, double& rho) {
    double T = 0.0, x = 0.0, dTdh = 0.0, hh = h;
    STREAM_FLASH(c, STREAM, 0, 2, P, T, hh, x, dTdh);
    double rho_l = 0.0, rho_g = 0.0, mu = 0.0;
    bool ok = std::isfinite(T) && std::isfinite(x);
    if (ok && x <= HIGH_QUALITY) ok = look_up_phase(c, PHASE_LIQUID, T, P, rho_l, mu) && usable_density(rho_l);
    if (ok && x >= LOW_QUALITY) ok = look_up_phase(c, PHASE_VAPOUR, T, P, rho_g, mu) && usable_density(rho_g);
    if (!ok) return false;
    rho = mix(x, rho_g, rho_l);
    return usable_density(rho);
}

enum class TubeEnd { Outlet, Inlet };

std::optional<double> density_at(Core& c, double h, double P) {
    double rho = 0.0;
    if (!flashed_density(c, h, P, rho)) return std::nullopt;
    return rho;
}

// flashed_density, taken from the holder of this end of the pass's tubes when it holds this very state.
bool tube_end_density(Core& c, TubeEnd end, int64_t pass, double h, double P, double& rho) {
    if (pass < 1 || pass > MAX_PASSES) return flashed_density(c, h, P, rho);
    HeldDensity& held = c.TUBE_END_HOLDS.density(end == TubeEnd::Outlet ? 1 : 2, pass);
    const std::optional<double> found = held_call_on_tables(holding(c.HELD_VALUE_CONTROL, held),
                                                            c.HELD_VALUE_CONTROL.property_tables, density_at, c, h, P);
    if (!found) return false;
    rho = *found;
    return true;
}

int64_t tube_end(Core& c, TubeEnd end, double G, double h, double P, double& change, double& loss, int64_t row,
                 int64_t pass, int64_t KTUGT, int64_t IERFTL) {
    const QGTUBE& t = c.QGTUBE;
    const QGUNIT& u = c.QGUNIT;
    const int64_t MONTR = c.QDVICE.MONTRQ;
    const bool outlet = end == TubeEnd::Outlet;
    const std::string name = outlet ? "PTUOUT" : "PTUINL";
    // 1.
    const int64_t k = tube_type_of_row(c, row);
    // 2.
    if (c.QMONTR.JMNTRQ(19) == 1) {
        write_trace_line(c, MONTR, "");
        write_trace_line(c, MONTR, " S/R " + name + " INPUT TRACE");
        trace_values(c, MONTR, {{"GFTSRT", G}, {"SHTSL", h}, {outlet ? "PSTSL" : "PSTSPI", P}, {"KTUGT", KTUGT}});
        trace_values(c, MONTR,
                     {{"DITUIQ(1)", t.DITUIQ(k)}, {"XDTUPQ", t.XDTUPQ}, {"YDTUPQ", t.YDTUPQ}, {"MONTRQ", MONTR}});
    }
    // 3.-4.
    change = loss = 0.0;
    if (outlet && pass >= 1 && pass <= MAX_PASSES && u.JTPPCQ(pass) == 1) return IERFTL;
    if (!outlet && pass >= 2 && pass <= MAX_PASSES + 1 && u.JTPPCQ(pass - 1) == 1) return IERFTL;
    // 5.-6.
    double rho = 0.0;
    if (!tube_end_density(c, end, pass, h, P, rho)) return stop_for_properties(c);
    // 7.
    double FSTU = t.ACTUSQ(k);
    if (c.QTFOUL.JTFSPQ == 1) {
        const double DDTFL = c.QTFOUL.DDTFLQ;
        if (!outlet && t.JSHTUQ > TUBE_SHAPE_ROUND) {
            FSTU = t.ACTUSQ(k) - 3.14159 * std::sqrt(t.DMTUIQ(k) * t.DMTUIQ(k) + t.DNTUIQ(k) * t.DNTUIQ(k)) * DDTFL;
        } else {
            const double d = t.DITUIQ(k) - 2.0 * DDTFL;
            FSTU = QUARTER_PI_ROUNDED * d * d;
        }
    }
    // 8.
    const double sigma = FSTU / (t.XDTUPQ * t.YDTUPQ);
    const double flux = G / FSTU;
    const double head = flux * flux / (2.0 * rho);
    // 9.
    if (outlet) {
        change = -2.0 * sigma * (1.0 - sigma) * head;
        loss = (1.0 - sigma) * (1.0 - sigma) * head;
    } else {
        const double K = 0.6 * (1.0 - held_power(holding(c.HELD_VALUE_CONTROL, c.TUBE_END_HOLDS.contraction), sigma, 1.3));
        change = (1.0 + K - sigma * sigma) * head;
        loss = K * head;
    }
    // 10.
    if (c.QMONTR.JMNTRQ(17) == 1) {
        write_trace_line(c, MONTR, " S/R " + name + " MONITOR OUTPUT");
        trace_values(c, MONTR, {{"FSTU", FSTU}, {outlet ? "PDTSTO" : "PDTSTI", change}, {"IERFTL", IERFTL}});
    }
    return IERFTL;
}

enum class NozzleEnd { Inlet, Outlet };

// The inside diameter of an outside one with the standard wall.
double standard_bore(double OD) {
    double wall = 0.0;
    STANDARD_PIPE_WALL(2, OD, wall);
    return OD - 2.0 * wall;
}

int64_t nozzle_and_header(Core& c, NozzleEnd end, double rho_g, double rho_l, double flow, double mu_g, double mu_l,
                          double x, double& out1, double& out2, double& out3, double& out4, int64_t IERFTL) {
    QGUNIT& u = c.QGUNIT;
    const QGBUND& b = c.QGBUND;
    const QDESGN& d = c.QDESGN;
    const CHECKED_INPUT& k = c.CHECKED_INPUT;
    const int64_t MONTR = c.QDVICE.MONTRQ;
    const bool inlet = end == NozzleEnd::Inlet;
    const int64_t side = inlet ? 0 : 1;
    auto word = [&](int64_t n) -> double& { return u.GUNTXQ(n + side); };
    const int64_t last = std::clamp<int64_t>(b.NTSPSQ, 1, MAX_PASSES);
    int64_t& nozzles = inlet ? u.NNZINQ : u.NNZOTQ;
    double& DINZ = inlet ? u.DINZIQ : u.DINZOQ;
    double& OD = word(WORD_NOZZLE_OD);
    double& flange = word(WORD_FLANGE_OD);
    const double ID_given = word(WORD_ID_GIVEN), OD_given = word(WORD_OD_GIVEN);
    // Header data are read after the design search has set the depth (step 8).
    auto header_area = [&] { return inlet ? u.ACHDPQ(0) : u.ACHDPQ(last); };
    auto header_diameter = [&] { return inlet ? u.DIHDIQ : u.DIHDOQ; };
    auto header_length = [&] { return inlet ? u.DDPSHQ(1) : u.DDPSHQ(last); };

    // 1.
    if (c.QMONTR.JMNTRQ(19) == 1) {
        const std::string s = inlet ? "I" : "O";
        write_trace_line(c, MONTR, "");
        write_trace_line(c, MONTR, inlet ? " S/R PTINLT INPUT TRACE" : " S/R PTOUTL INPUT TRACE");
        trace_values(c, MONTR,
                     {{"GDTG" + s, rho_g},
                      {"GDTL" + s, rho_l},
                      {"GFTH" + s, flow},
                      {"VDTG" + s, mu_g},
                      {"VDTL" + s, mu_l},
                      {"XGTS" + s, x}});
        trace_values(c, MONTR,
                     {{inlet ? "ACHDPQ(0)" : "ACHDPQ", header_area()},
                      {inlet ? "DIHDIQ" : "DIHDOQ", header_diameter()},
                      {inlet ? "DINZIQ" : "DINZOQ", DINZ},
                      {inlet ? "DDPSHQ(1)" : "DDPSHQ", header_length()},
                      {"MONTRQ", MONTR},
                      {inlet ? "NNZINQ" : "NNZOTQ", nozzles}});
    }
    // 2.
    const double rho = mix(x, rho_g, rho_l);
    const double mu = mix(x, mu_g, mu_l);
    if (!usable_density(rho)) return stop_for_properties(c);
    // 3.-4.
    if (nozzles == 0) nozzles = 1;
    const double n = static_cast<double>(nozzles);
    const double W = flow * static_cast<double>(b.NRPBNQ);
    OD = 0.0;
    int64_t tries = 0, checks = 0;
    const bool ID_known = ID_given > 1.0e-5, OD_known = OD_given > 1.0e-5;
    const bool search = !ID_known && !OD_known;
    const double P_design = d.PSDSNQ;
    const double allowed = d.PDTDMQ;
    const double share = d.NOZZLE_DP_MAX_PERCENT;  // percent of the allowed drop
    const int64_t standard = d.DIMENSIONAL_STANDARD;
    // A corrosion allowance the input left open adds nothing to the wall.
    const double corrosion = is_given(k.CHK_LIMITS(4)) ? k.CHK_LIMITS(4) : 0.0;
    double A_n = 0.0, K = 0.0, head_n = 0.0;
    while (true) {
        // 5.
        if (ID_known && OD_known) {
            DINZ = ID_given;
            OD = OD_given;
        } else if (ID_known) {
            double outside = 0.0;
            int64_t position = 0;
            MATCH_NOMINAL_PIPE_SIZE(4, PIPE_UNIT_METRE, ID_given, outside, position);
            if (outside <= 0.0) MATCH_METRIC_PIPE_SIZE(4, PIPE_UNIT_METRE, ID_given, outside, position);
            if (outside <= 0.0) outside = ID_given + 2.0 * 0.009525;
            OD = outside;
            DINZ = ID_given;
        } else if (OD_known) {
            OD = OD_given;
            DINZ = standard_bore(OD);
        } else {
            do {
                ++tries;
                double trial = OD + 0.01, limit = 0.6096, inside = 0.0;
                int64_t flag = 0;
                NOZZLE_HEADER_WALL_DESIGN(c, PIPE_UNIT_METRE, standard, trial, c.QGTUBE.JEXMTQ(6), P_design, d.TTDSNQ,
                                          0, k.CHK_STANDARD_CODES(3), standard, corrosion, 0, limit, 1, flag,
                                          trial, inside);
                OD = trial;
                DINZ = standard_bore(OD);
                A_n = n * QUARTER_PI_ROUNDED * DINZ * DINZ;
                const double v = W / (rho * A_n);
                if (!(rho * v * v > RHO_V2_LIMIT && tries <= SEARCH_LIMIT)) break;
            } while (true);
        }
        // 6. The thickness in millimetres before the 15..100 mm clamp.
        const double t_mm =
            std::clamp(1000.0 * std::sqrt(4.0 * OD * std::max(P_design, 0.0) / 438564395.25), 15.0, 100.0);
        flange = OD + 0.025 + 4.0 * t_mm / 1000.0;
        // 7.
        A_n = n * QUARTER_PI_ROUNDED * DINZ * DINZ;
        // 8.
        if (c.QCNTRL.JOPTNQ == MODE_DESIGN_SEARCH) {
            (inlet ? u.DDHDIQ : u.DDHDOQ) = std::max(1.5 * OD, 0.3);
            IERFTL = IPASSC(c, IERFTL);
        }
        // 9.
        const double A_hh = 2.0 * n * header_area();
        const double r = A_n / A_hh;
        const double G_n = W / A_n;
        head_n = G_n * G_n / (2.0 * rho);
        K = inlet ? 1.05 : 0.5;
        const double nozzle_change = inlet ? (K - 1.0 + r * r) * head_n : (K + 1.0 - r * r) * head_n;
        (inlet ? out1 : out3) = nozzle_change;
        (inlet ? out2 : out4) = K * head_n;
        // 10.
        if (search && allowed > 0.0 && share > 1.0e-5) {
            ++checks;
            if (checks <= SEARCH_LIMIT && K * head_n > share / 100.0 * 0.5 * allowed) continue;
        }
        break;
    }
    // 11.
    if (A_n <= W / (EROSION_FACTOR * std::sqrt(rho))) {
        const int64_t raised =
            raise_message(c, inlet ? MSG_INLET_NOZZLE_EROSION : MSG_OUTLET_NOZZLE_EROSION,
                          {{1, W / (rho * A_n), UK_VELOCITY}}, {}, MessageLayout{2, c.QCNTRL.JUNOPQ});
        IERFTL = keep_stop_flag(IERFTL, raised);
    }
    // 12. The limit of the formula for a vanishing flow is 0.
    double header_change = 0.0;
    if (W != 0.0) {
        const double A_hh = 2.0 * n * header_area();
        const double G_h = W / A_hh;
        const double Re = G_h * header_diameter() / mu;
        const double f = 0.022 / std::pow(Re, 0.05);
        const double L = header_length() / (2.0 * n);
        const double friction = 4.0 * f * L / (header_diameter() * (3.0 - 0.05));
        header_change = G_h * G_h / (2.0 * rho) * (inlet ? 1.0 - friction : 1.0 + friction);
    }
    (inlet ? out3 : out1) = header_change;
    (inlet ? out4 : out2) = header_change;
    // 13.
    if (c.QMONTR.JMNTRQ(17) == 1) {
        write_trace_line(c, MONTR, inlet ? " S/R PTINLT MONITOR OUTPUT" : " S/R PTOUTL MONITOR OUTPUT");
        trace_values(c, MONTR,
                     {{inlet ? "PDTS1" : "PDTS3", out1}, {inlet ? "PDTS2" : "PDTS4", out3}, {"IERFTL", IERFTL}});
    }
    return IERFTL;
}

// Phase properties of an end state by the phase code, then the nozzle and header routine, scaled. A phase is
// looked up whenever the mixing will use it, so no zero density enters the mixture.
int64_t end_changes(Core& c, NozzleEnd end, double flow, double T, double P, double x, double factor, double& out1,
                    double& out2, double& out3, double& out4, int64_t JPHTS, int64_t IERFTL, EndStateProperties& p) {
    p = EndStateProperties{};
    // 3.
    if (JPHTS < PHASE_RULE_VAPOUR || x <= HIGH_QUALITY) {
        if (!look_up_phase(c, PHASE_LIQUID, T, P, p.liquid_density, p.liquid_viscosity)) return stop_for_properties(c);
    }
    // 4.
    if (JPHTS > PHASE_RULE_LIQUID || x >= LOW_QUALITY) {
        if (!look_up_phase(c, PHASE_VAPOUR, T, P, p.vapour_density, p.vapour_viscosity)) return stop_for_properties(c);
    }
    // 5.
    IERFTL = end == NozzleEnd::Inlet ? PTINLT(c, p.vapour_density, p.liquid_density, flow, p.vapour_viscosity,
                                              p.liquid_viscosity, x, out1, out2, out3, out4, IERFTL)
                                     : PTOUTL(c, p.vapour_density, p.liquid_density, flow, p.vapour_viscosity,
                                              p.liquid_viscosity, x, out1, out2, out3, out4, IERFTL);
    // 6.
    out1 *= factor;
    out2 *= factor;
    out3 *= factor;
    out4 *= factor;
    return IERFTL;
}

void trace_properties(Core& c, const EndStateProperties& p, const std::string& s) {
    trace_values(c, c.QDVICE.MONTRQ,
                 {{"FGDTG" + s, p.vapour_density},
                  {"FGDTL" + s, p.liquid_density},
                  {"FVDTG" + s, p.vapour_viscosity},
                  {"FVDTL" + s, p.liquid_viscosity}});
}

// MFITAG and MBITAG.
int64_t begin_state(Core& c, NozzleEnd end, double flow, double P, double T, double x, double factor, double& out1,
                    double& out2, double& out3, double& out4, int64_t JPHTS, int64_t IERFTL,
                    EndStateProperties* properties) {
    const bool inlet = end == NozzleEnd::Inlet;
    const std::string name = inlet ? "MFITAG" : "MBITAG", s = inlet ? "I" : "O";
    const int64_t MONTR = c.QDVICE.MONTRQ;
    const auto& J = c.QMONTR.JMNTRQ;
    if (J(5) == 1) {
        write_trace_line(c, MONTR, "");
        write_trace_line(c, MONTR, " S/R " + name + " INPUT TRACE");
        trace_values(c, MONTR,
                     {{"GFTH" + s, flow},
                      {"PSTS" + s, P},
                      {"TTTS" + s, T},
                      {"XGTS" + s, x},
                      {"JPHTS", JPHTS},
                      {"MONTR", MONTR},
                      {"IERFTL", IERFTL}});
        trace_values(c, MONTR, {{"JMNTR(6)", J(6)}, {"JMNTR(17)", J(17)}, {"JMNTR(18)", J(18)}});
    }
    EndStateProperties p;
    IERFTL = end_changes(c, end, flow, T, P, x, factor, out1, out2, out3, out4, JPHTS, IERFTL, p);
    if (properties != nullptr) *properties = p;
    if (IERFTL == IERFTL_DONE) {
        if (J(17) == 1 || J(18) == 1) write_trace_line(c, MONTR, " S/R " + name + " MONITOR OUTPUT");
        if (J(17) == 1) trace_values(c, MONTR, {{inlet ? "PDTS1" : "PDTS3", out1}, {inlet ? "PDTS2" : "PDTS4", out3}});
        if (J(18) == 1) trace_properties(c, p, s);
    }
    return IERFTL;
}

// MFITAK (outlet) and MBITAK (inlet).
int64_t close_state(Core& c, NozzleEnd end, double flow, double P, double h, double factor, double& out1, double& out2,
                    double& out3, double& out4, double& T, double& x, int64_t JPHTS, int64_t IERFTL,
                    EndStateProperties* properties) {
    const bool inlet = end == NozzleEnd::Inlet;
    const std::string name = inlet ? "MBITAK" : "MFITAK", s = inlet ? "I" : "O";
    const int64_t MONTR = c.QDVICE.MONTRQ;
    const auto& J = c.QMONTR.JMNTRQ;
    if (J(5) == 1) {
        write_trace_line(c, MONTR, "");
        write_trace_line(c, MONTR, " S/R " + name + " INPUT TRACE");
        trace_values(c, MONTR,
                     {{"GFTH" + s, flow},
                      {inlet ? "PSTSPI" : "PSTSPO", P},
                      {"SHTS" + s, h},
                      {"JPHTS", JPHTS},
                      {"MONTR", MONTR},
                      {"IERFTL", IERFTL}});
        trace_values(c, MONTR, {{"JMNTR(5)", J(5)}, {"JMNTR(17)", J(17)}, {"JMNTR(18)", J(18)}});
    }
    EndStateProperties p;
    double dTdh = 0.0, hh = h;
    STREAM_FLASH(c, STREAM, 0, 2, P, T, hh, x, dTdh);
    if (!std::isfinite(T) || !std::isfinite(x)) return stop_for_properties(c);
    if (IERFTL == IERFTL_DONE) IERFTL = end_changes(c, end, flow, T, P, x, factor, out1, out2, out3, out4, JPHTS, IERFTL, p);
    if (properties != nullptr) *properties = p;
    if (IERFTL == IERFTL_DONE) {
        if (J(16) == 1 || J(17) == 1 || J(18) == 1) write_trace_line(c, MONTR, " S/R " + name + " MONITOR OUTPUT");
        if (J(16) == 1) trace_values(c, MONTR, {{"TTTS" + s, T}, {"XGTS" + s, x}});
        if (J(17) == 1) trace_values(c, MONTR, {{inlet ? "PDTS1" : "PDTS3", out1}, {inlet ? "PDTS2" : "PDTS4", out3}});
        if (J(18) == 1) trace_properties(c, p, s);
    }
    return IERFTL;
}

}  // namespace


int64_t PTUOUT(Core& c, double GFTSRT, double SHTSL, double PSTSL, double& PDTSTO, double& loss, int64_t row,
               int64_t pass, int64_t KTUGT, int64_t IERFTL) {
    return tube_end(c, TubeEnd::Outlet, GFTSRT, SHTSL, PSTSL, PDTSTO, loss, row, pass, KTUGT, IERFTL);
}

int64_t PTUINL(Core& c, double GFTSRT, double SHTSL, double PSTSPI, double& PDTSTI, double& loss, int64_t row,
               int64_t pass, int64_t KTUGT, int64_t IERFTL) {
    return tube_end(c, TubeEnd::Inlet, GFTSRT, SHTSL, PSTSPI, PDTSTI, loss, row, pass, KTUGT, IERFTL);
}

int64_t PTPASS(Core& c, double GFTSI, double SHTSPI, double PSTSPO, double& PDTSC, double& loss, int64_t offset,
               int64_t row, int64_t KTSPS, int64_t IERFTL) {
    const QGUNIT& u = c.QGUNIT;
    const int64_t MONTR = c.QDVICE.MONTRQ;
    // 1.
    const double a_t = c.QGTUBE.ACTUSQ(tube_type_of_row(c, row));
    const int64_t i = KTSPS + offset;
    PDTSC = loss = 0.0;
    if (i < 1 || i >= MAX_PASSES) throw CoreError("PTPASS", "no transition after pass " + std::to_string(i));
    // 2.
    if (c.QMONTR.JMNTRQ(19) == 1) {
        const int64_t p = std::clamp<int64_t>(KTSPS, 1, MAX_PASSES - 1);  // the pass of the sweep and the next
        write_trace_line(c, MONTR, "");
        write_trace_line(c, MONTR, " S/R PTPASS INPUT TRACE");
        trace_values(c, MONTR, {{"GFTSI", GFTSI}, {"SHTSPI", SHTSPI}, {"PSTSPO", PSTSPO}, {"KTSPS", KTSPS}});
        trace_values(c, MONTR,
                     {{"ACHDPQ", u.ACHDPQ(p)},
                      {"DDPSHQ", u.DDPSHQ(p)},
                      {"DDPSHQ(+1)", u.DDPSHQ(p + 1)},
                      {"DDPSVQ", u.DDPSVQ(p)},
                      {"DDPSVQ(+1)", u.DDPSVQ(p + 1)}});
        trace_values(c, MONTR, {{"NTUPSQ", u.NTUPSQ(p)}, {"NTUPSQ(+1)", u.NTUPSQ(p + 1)}, {"MONTRQ", MONTR}});
    }
    // 3.-4.
    double rho = 0.0;
    if (!flashed_density(c, SHTSPI, PSTSPO, rho)) return stop_for_properties(c);
    const double W = GFTSI;
    auto head = [&](double A) { return (W / A) * (W / A) / (2.0 * rho); };
    // 5.-7.
    const double A_x = u.ACHDPQ(i);
    if (u.JTPPCQ(i) == 1) {
        PDTSC = 0.4 * head(A_x);
        loss = PDTSC;
    } else {
        const double A_1 = u.DDPSHQ(i) * u.DDPSVQ(i);
        const double A_2 = u.DDPSHQ(i + 1) * u.DDPSVQ(i + 1);
        const double r_1 = std::min(A_x, A_1) / std::max(A_x, A_1);
        const double r_2 = std::min(A_x, A_2) / std::max(A_x, A_2);
        const double term_1 =
            A_x < A_1 ? 0.5 * (1.0 - r_1 * r_1) * head(A_x) : 0.5 * (3.0 - 4.0 * r_1 * r_1 * r_1) * head(A_1);
        const double term_t = 2.2 * head(A_x);
        const double term_2 =
            A_x >= A_2 ? 0.5 * (1.0 - r_2 * r_2) * head(A_2) : 0.5 * (5.0 * r_2 * r_2 - 4.0 * r_2 - 1.0) * head(A_x);
        const double term_p = u.PKPPPQ * head(A_x);
        PDTSC = term_1 + term_t + term_2 + term_p;
        loss = term_t + term_p;
    }
    // 8.
    if (c.QMONTR.JMNTRQ(17) == 1) {
        write_trace_line(c, MONTR, " S/R PTPASS MONITOR OUTPUT");
        trace_values(c, MONTR, {{"FTA", a_t}, {"PDTSC", PDTSC}, {"IERFTL", IERFTL}});
    }
    return IERFTL;
}

int64_t PTINLT(Core& c, double GDTGI, double GDTLI, double GFTHI, double VDTGI, double VDTLI, double XGTSI,
               double& out1, double& out2, double& out3, double& out4, int64_t IERFTL) {
    return nozzle_and_header(c, NozzleEnd::Inlet, GDTGI, GDTLI, GFTHI, VDTGI, VDTLI, XGTSI, out1, out2, out3, out4,
                             IERFTL);
}

int64_t PTOUTL(Core& c, double GDTGO, double GDTLO, double GFTHO, double VDTGO, double VDTLO, double XGTSO,
               double& out1, double& out2, double& out3, double& out4, int64_t IERFTL) {
    return nozzle_and_header(c, NozzleEnd::Outlet, GDTGO, GDTLO, GFTHO, VDTGO, VDTLO, XGTSO, out1, out2, out3, out4,
                             IERFTL);
}

int64_t MFITAG(Core& c, double GFTHI, double PSTSI, double TTTSI, double XGTSI, double factor, double& out1,
               double& out2, double& out3, double& out4, int64_t JPHTS, int64_t IERFTL,
               EndStateProperties* properties) {
    return begin_state(c, NozzleEnd::Inlet, GFTHI, PSTSI, TTTSI, XGTSI, factor, out1, out2, out3, out4, JPHTS, IERFTL,
                       properties);
}

int64_t MBITAG(Core& c, double GFTHO, double PSTSO, double TTTSO, double XGTSO, double factor, double& out1,
               double& out2, double& out3, double& out4, int64_t JPHTS, int64_t IERFTL,
               EndStateProperties* properties) {
    return begin_state(c, NozzleEnd::Outlet, GFTHO, PSTSO, TTTSO, XGTSO, factor, out1, out2, out3, out4, JPHTS, IERFTL,
                       properties);
}

int64_t MFITAK(Core& c, double GFTHO, double PSTSPO, double SHTSO, double factor, double& out1, double& out2,
               double& out3, double& out4, double& TTTSO, double& XGTSO, int64_t JPHTS, int64_t IERFTL,
               EndStateProperties* properties) {
    return close_state(c, NozzleEnd::Outlet, GFTHO, PSTSPO, SHTSO, factor, out1, out2, out3, out4, TTTSO, XGTSO, JPHTS,
                       IERFTL, properties);
}

int64_t MBITAK(Core& c, double GFTHI, double PSTSPI, double SHTSI, double factor, double& out1, double& out2,
               double& out3, double& out4, double& TTTSI, double& XGTSI, int64_t JPHTS, int64_t IERFTL,
               EndStateProperties* properties) {
    return close_state(c, NozzleEnd::Inlet, GFTHI, PSTSPI, SHTSI, factor, out1, out2, out3, out4, TTTSI, XGTSI, JPHTS,
                       IERFTL, properties);
}

}  // namespace wymo
