// The design equations of a design case (MDTPER) and the weighted straight-line fit behind them.
#include "core/model/design/design_equations.h"

#include <cmath>
#include <string>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/model/design/design_equations_blocks.h"
#include "core/model/design/design_march.h"
#include "core/pages/page_control.h"
#include "core/properties/state/phase_properties.h"
#include "core/properties/state/stream_state.h"
#include "core/properties/state/xside_state.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/messages.h"

namespace wymo {

namespace {

constexpr double KELVIN = 273.15;
constexpr double QUARTER_PI_DESIGN = 0.7853975;
constexpr int64_t CO_CURRENT = 2;
constexpr int64_t TEMPERATURE_GIVEN = 1;
constexpr int64_t DESIGN_STEPS = 100;  // steps per tube during the design
constexpr double NOT_GIVEN = 1.0e-5;
constexpr double DEFAULT_LEAST_VELOCITY = 1.0;     // m/s
constexpr double DEFAULT_GREATEST_VELOCITY = 100.0;  // m/s

// The design point of each run (1 longest, 2 shortest, 3 and 4 at one and two thirds between).
constexpr int64_t POINT_OF_RUN[5] = {0, 4, 1, 2, 3};

// The march borrows the bundle's x-side flow, the tubes per row and the steps per tube; they are
// given back however the design ends, so that a failed case does not leave 100 steps per tube to
// an output phase whose tables hold 20.
struct BorrowedWords {
    Core& c;
    double GFARBU;
    int64_t NTURMQ;
    int64_t NTUSPQ;
    explicit BorrowedWords(Core& core)
        : c(core), GFARBU(core.UPUNIT.GFARBU), NTURMQ(core.QGBUND.NTURMQ), NTUSPQ(core.QGTUBE.NTUSPQ) {}
    ~BorrowedWords() {
        c.UPUNIT.GFARBU = GFARBU;
        c.QGBUND.NTURMQ = NTURMQ;
        c.QGTUBE.NTUSPQ = NTUSPQ;
    }
    BorrowedWords(const BorrowedWords&) = delete;
    BorrowedWords& operator=(const BorrowedWords&) = delete;
};

double flash_enthalpy(Core& c, double P, double T_in, double& x) {
    double T = T_in, h = 0.0, dTdh = 0.0;
    x = 0.0;
    STREAM_FLASH(c, 1, 0, FLASH_GIVEN_T, P, T, h, x, dTdh);
    return h;
}

double dry_xside_enthalpy(Core& c, double P, double T_in) {
    double h = 0.0, T = T_in, h_dew = 0.0, T_dew = 0.0;
    XXTHG(c, 0.0, P, h, T, h_dew, T_dew, c.QCNTRL.JPHARQ, TEMPERATURE_GIVEN);
    return h;
}

double phase_density(Core& c, int64_t phase, double T, double P) {
    static constexpr FArray<int64_t, 5> WANTED{1, 0, 1, 0, 0};
    FArray<double, 5> results{};
    STREAM_PROPERTY_LOOKUP(c, 1, 0, phase, T, P, WANTED.flat(), results.flat());
    return results(1);
}

}  // namespace

void WEIGHTED_LINEAR_FIT(int64_t n, ArrayRef<const double> q, ArrayRef<const double> x, ArrayRef<const double> y,
                         ArrayRef<const double> v, LinearFit& fit) {
    if (n < 2) {
        fit.flag = 1;
        fit.a = 0.0;
        fit.b = 0.0;
        return;
    }
    fit.flag = 0;
    double Sxx = 0, Sqx = 0, Sqq = 0, Syq = 0, Syx = 0, Syy = 0;
    for (int64_t i = 1; i <= n; ++i) {
        const double w = 1.0 / v(i);
        Sxx += w * x(i) * x(i);
        Sqx += w * q(i) * x(i);
        Sqq += w * q(i) * q(i);
        Syq += w * y(i) * q(i);
        Syx += w * y(i) * x(i);
        Syy += w * y(i) * y(i);
    }
    double D = Sxx * Sqq - Sqx * Sqx;
    if (std::fabs(D) < 1.0e-20) D = D < 0.0 ? -1.0e-20 : 1.0e-20;
    fit.a = (Sxx * Syq - Sqx * Syx) / D;
    fit.b = (Syx * Sqq - Sqx * Syq) / D;
    if (n == 2) {
        fit.va = fit.vb = fit.cab = fit.s2 = fit.t = 0.0;
        return;
    }
    const double dof = static_cast<double>(n - 2);
    fit.s2 = (Syy - fit.a * Syq - fit.b * Syx) / dof;
    if (fit.s2 < 0.0) fit.s2 = 0.0;
    fit.va = Sxx * fit.s2 / D;
    fit.vb = Sqq * fit.s2 / D;
    fit.cab = -Sqx * fit.s2 / D;
    const double u = 1.0 / dof;
    fit.t = 1.95996 + (2.36 + 3.2 * u) * u + 5.2 * std::pow(u, 3.84);
}

void MDTPER(Core& c, int64_t& IERFTL) {
    DESIGN_EQUATIONS_STATE& s = c.DESIGN_EQUATIONS_STATE;
    UDESGN& out = c.UDESGN;
    QDESGN& d = c.QDESGN;
    QGTUBE& tube = c.QGTUBE;
    const bool print = c.QDVICE.MWOUTQ >= 2;
    const int64_t unit = c.QDVICE.MLNPRQ;
    auto write = [&](const Line& line) { c.units.write_line(unit, line.view()); };
    auto blank = [&]() { c.units.write_line(unit, ""); };

    // 1. Flags, and the words the march borrows.
    s.run_flags.fill(0);
    s.run_restarts.fill(0);
    s.restart_request = false;
    s.design_loops = 0;
    const BorrowedWords borrowed(c);
    tube.NTUSPQ = DESIGN_STEPS;

    // 2. End states of the design.
    s.PSTSI = c.UTSINL.PSTSIU, s.TTTSI = c.UTSINL.TTTSIU;
    s.PSTSO = s.PSTSI - d.PDTDMQ, s.TTTSO = c.UTSOUT.TTTSOU;
    s.PSARI = c.UARINL.PSARIU, s.TTARI = c.UARINL.TTARIU;
    s.PSARO = s.PSARI - d.PDXDBQ;

    // 3. Only a cooled tube-side stream can be designed.
    if (s.TTTSO > s.TTTSI) {
        IERFTL = raise_message(c, MSG_DESIGN_HEAT_DIRECTION);
        if (IERFTL == IERFTL_STOP) return;
    }

    // 4. First estimate of the x-side outlet temperature.
    s.TTARO = c.QGUNIT.JFOTSQ == CO_CURRENT ? 0.5 * (s.TTARI + s.TTTSO) : 0.5 * (s.TTARI + s.TTTSI);
    s.TTARO_first = s.TTARO;

    int64_t asking_run = 0;
    while (true) {
        // 5. Top of the design loop: a restart lowers the x-side outlet temperature by a quarter
        // of the outlet approach; a run that can go no lower (or has asked too often) is flagged
        // and the outlet temperature goes back to the first estimate.
        ++s.design_loops;
        if (s.restart_request) {
            const double trial = s.TTARO - 0.25 * (s.TTTSO - s.TTARI);
            ++s.run_restarts(asking_run);
            if (trial > s.TTARI + 2.0 && s.run_restarts(asking_run) <= DESIGN_RUN_RESTART_LIMIT) {
                s.TTARO = trial;
            } else {
                s.run_flags(asking_run) = 1;
                s.TTARO = s.TTARO_first;
            }
            s.restart_request = false;
        }

        // 6. End enthalpies; the design takes the x-side dry.
        double x_in = 0.0, x_out = 0.0;
        s.SHTSI = flash_enthalpy(c, s.PSTSI, s.TTTSI, x_in);
        s.SHTSO = flash_enthalpy(c, s.PSTSO, s.TTTSO, x_out);
        s.SHARI = dry_xside_enthalpy(c, s.PSARI, s.TTARI);
        s.SHARO = dry_xside_enthalpy(c, s.PSARO, s.TTARO);

        // 7. Stream conditions.
        if (print) {
            REPORT_PAGE_CONTROL(c, 4, 1, 0);
            blank();
            write(Line().X(1).A("S/R MDTPER - STREAM CONDITIONS "));
            write(Line().X(1).A("      TTARI      TTARO      TTTSI      TTTSO").A("      SHTSI      SHTSO     JFOTSQ"));
            write(Line().X(1).F(11, 4, s.TTARI - KELVIN).F(11, 4, s.TTARO - KELVIN).F(11, 4, s.TTTSI - KELVIN)
                      .F(11, 4, s.TTTSO - KELVIN).F(11, 0, s.SHTSI).F(11, 0, s.SHTSO).I(11, c.QGUNIT.JFOTSQ));
        }

        // 8. Inlet density, homogeneous for a two-phase inlet.
        const double rho_l = phase_density(c, PHASE_LIQUID, s.TTTSI, s.PSTSI);
        const double rho_v = phase_density(c, PHASE_VAPOUR, s.TTTSI, s.PSTSI);
        if (x_in <= 0.0) {
            s.GDTSI = rho_l;
        } else if (x_in >= 1.0) {
            s.GDTSI = rho_v;
        } else {
            s.GDTSI = 1.0 / (x_in / rho_v + (1.0 - x_in) / rho_l);
        }
        out.GDTDIU = s.GDTSI;

        // 9-12. The four runs.
        bool restart = false;
        for (int64_t run = 1; run <= 4 && !restart; ++run) {
            const bool flagged = s.run_flags(run) != 0;
            FArray<double, 3>& Z = s.ZDTDL;
            auto targets = [&](double target, double upper, double lower) {
                if (flagged) return;
                Z(1) = target, Z(2) = upper * target, Z(3) = lower * target;
            };
            const double L_short = out.ZDTDLU(1), L_long = out.ZDTDLU(4);
            switch (run) {
            case 1: targets(static_cast<double>(d.NTDPMQ) * d.ZDTDMQ, 1.2, 0.9); break;
            case 2: targets(static_cast<double>(d.NTDPNQ) * d.ZDTDNQ, 1.1, 0.8); break;
            case 3: targets(L_short + (L_long - L_short) / 3.0, 1.1, 0.9); break;
            default: targets(L_short + 2.0 * (L_long - L_short) / 3.0, 1.1, 0.9); break;
            }
            if (tube.ZDTUSQ == 0.0) tube.ZDTUSQ = Z(1) / (0.8 * static_cast<double>(tube.NTUSPQ));

            switch (run) {
            case 1: {
                // Velocity limits from the momentum-flux limits, else 1 and 100 m/s; the first flow
                // per tube at the mean of the two.
                if (d.VUTDNQ < NOT_GIVEN)
                    d.VUTDNQ = d.WXTDNQ > NOT_GIVEN ? std::sqrt(d.WXTDNQ / s.GDTSI) : DEFAULT_LEAST_VELOCITY;
                if (d.VUTDMQ < NOT_GIVEN)
                    d.VUTDMQ = d.WXTDMQ > NOT_GIVEN ? std::sqrt(d.WXTDMQ / s.GDTSI) : DEFAULT_GREATEST_VELOCITY;
                s.GFTSI = s.GDTSI * 0.5 * (d.VUTDNQ + d.VUTDMQ) * QUARTER_PI_DESIGN * tube.DITUIQ(1) * tube.DITUIQ(1);
                c.QGBUND.NTURMQ = 1;
                break;
            }
            case 2:
                // The longest design already falls short of the shortest length allowed: every
                // longer tube would exceed the allowed tube-side drop.
                if (L_long < 1.2 * Z(1)) {
                    IERFTL = raise_message(c, MSG_ALL_DESIGNS_TUBE_DROP_HIGH, {{1, d.PDTDMQ, UK_PRESSURE_DIFFERENCE}},
                                           {}, MessageLayout{2, c.QCNTRL.JUNOPQ});
                    if (IERFTL == IERFTL_STOP) return;
                }
                s.GFTSI *= Z(1) / L_long;
                break;
            case 3: s.GFTSI *= Z(1) / L_short; break;
            default: s.GFTSI *= Z(1) / out.ZDTDLU(2); break;
            }

            double GXTS = 0.0, ZDTUC = 0.0;
            DesignRunMeans means;
            MDTPGF(c,
                   {.GDTSI = s.GDTSI,
                    .PSARI = s.PSARI,
                    .PSARO = s.PSARO,
                    .PSTSI = s.PSTSI,
                    .PSTSO = s.PSTSO,
                    .SHARI = s.SHARI,
                    .SHARO = s.SHARO,
                    .SHTSI = s.SHTSI,
                    .SHTSO = s.SHTSO,
                    .TTARI = s.TTARI,
                    .TTARO = s.TTARO,
                    .TTTSI = s.TTTSI,
                    .TTTSO = s.TTTSO,
                    .ZDTDL = Z,
                    .ILEN = run,
                    .GFTSI = s.GFTSI,
                    .GXTS = GXTS,
                    .means = means,
                    .ZDTUC = ZDTUC,
                    .run_flag = flagged,
                    .restart_request = s.restart_request},
                   IERFTL);
            if (IERFTL != IERFTL_DONE) return;
            if (s.restart_request) {
                asking_run = run;
                restart = true;
                break;
            }
            const int64_t i = POINT_OF_RUN[run];
            out.HTTDCU(i) = means.HTTDC;
            out.GXTDFU(i) = GXTS;
            out.PGTDLU(i) = means.PGTSAV;
            out.ZDTDLU(i) = ZDTUC;
            s.HUTXOU(i) = means.overall;
            s.HUTXLU(i) = means.liquid_only;
            s.HUTXVU(i) = means.vapour_only;
            s.HUTXTU(i) = means.two_phase;
        }
        if (!restart) break;
    }

    // 13. Data of the fits. Mixed signs among the gradients (loss and recovery in one design)
    // stop the case; no fit is then made on points whose data were never formed.
    FArray<double, DESIGN_POINTS> q{}, x{}, y_p{}, y_h{}, v{};
    bool all_negative = true, all_positive = true;
    for (int64_t i = 1; i <= DESIGN_POINTS; ++i) {
        all_negative = all_negative && out.PGTDLU(i) < 0.0;
        all_positive = all_positive && out.PGTDLU(i) > 0.0;
    }
    const bool fit = all_negative || all_positive;
    if (fit) {
        for (int64_t i = 1; i <= DESIGN_POINTS; ++i) {
            q(i) = 1.0;
            x(i) = std::log10(out.GXTDFU(i));
            y_p(i) = std::log10(std::fabs(out.PGTDLU(i)));
            y_h(i) = std::log10(out.HTTDCU(i));
            v(i) = 1.0;
        }
    } else {
        IERFTL = raise_message(c, MSG_DESIGN_LOSS_AND_RECOVERY);
        out.CITDPU = out.CKTDPU = out.CITDHU = out.CKTDHU = 0.0;
    }

    if (fit) {
        // 14-15. Both equations give magnitudes: the pressure-gradient equation gives the
        // gradient's size whether the pressure falls (all four negative) or rises (all positive).
        LinearFit pressure, heat;
        WEIGHTED_LINEAR_FIT(DESIGN_POINTS, q.flat(), x.flat(), y_p.flat(), v.flat(), pressure);
        out.CITDPU = pressure.b;
        out.CKTDPU = std::pow(10.0, pressure.a);
        WEIGHTED_LINEAR_FIT(DESIGN_POINTS, q.flat(), x.flat(), y_h.flat(), v.flat(), heat);
        out.CITDHU = heat.b;
        out.CKTDHU = std::pow(10.0, heat.a);

        // 16. The equations and the four points against them.
        if (print) {
            REPORT_PAGE_CONTROL(c, 10, 1, 0);
            blank();
            write(Line().X(1).A("S/R MDTPER - DESIGN EQUATIONS "));
            write(Line().X(1).A(" PGT = ").E(11, 4, out.CKTDPU).A(" * GXTDFU(I)**").E(11, 4, out.CITDPU));
            write(Line().X(1).A(" HTT = ").E(11, 4, out.CKTDHU).A(" * GXTDFU(I)**").E(11, 4, out.CITDHU));
            blank();
            write(Line().X(1).A("       GXTDFU       PGTDLU          PGT").A("       HTTDCU          HTT"));
            for (int64_t i = 1; i <= DESIGN_POINTS; ++i) {
                const double G = out.GXTDFU(i);
                write(Line().X(1).P(1).E(13, 4, G).E(13, 4, out.PGTDLU(i)).E(13, 4, out.CKTDPU * std::pow(G, out.CITDPU))
                          .E(13, 4, out.HTTDCU(i)).E(13, 4, out.CKTDHU * std::pow(G, out.CITDHU)));
            }
        }
    }

    // 17. Coefficient ratios (a point without an overall coefficient adds nothing).
    auto mean_ratio = [&](const FArray<double, DESIGN_POINTS>& part) {
        double sum = 0.0;
        for (int64_t i = 1; i <= DESIGN_POINTS; ++i)
            if (s.HUTXOU(i) != 0.0) sum += part(i) / s.HUTXOU(i);
        return 0.25 * sum;
    };
    out.RTTXLU = mean_ratio(s.HUTXLU);
    out.RTTXTU = mean_ratio(s.HUTXTU);
    out.RTTXVU = mean_ratio(s.HUTXVU);

    // 18. Coefficient report.
    if (print) {
        REPORT_PAGE_CONTROL(c, 11, 1, 0);
        blank();
        for (int64_t i = 1; i <= DESIGN_POINTS; ++i) {
            const std::string n = std::to_string(i);
            write(Line().X(1).A("  HUTXLU(" + n + ")  HUTXTU(" + n + ")  HUTXVU(" + n + ")  HUTXOU(" + n + ")"));
            write(Line().X(1).F(11, 4, s.HUTXLU(i)).F(11, 4, s.HUTXTU(i)).F(11, 4, s.HUTXVU(i)).F(11, 4, s.HUTXOU(i)));
        }
        write(Line().X(1).A("     RTTXLU     RTTXTU     RTTXVU"));
        write(Line().X(1).F(11, 4, out.RTTXLU).F(11, 4, out.RTTXTU).F(11, 4, out.RTTXVU));
    }
    // 19. The borrowed words go back as the guard ends.
}

}  // namespace wymo
