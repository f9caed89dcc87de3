#include "core/model/march/convergence_test.h"

#include <cmath>
#include <string>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/run/blocks_q.h"
#include "core/run/trace_print.h"

namespace wymo {

namespace {

constexpr int64_t SWITCH_OFF = 2;
constexpr int64_t FIRST_OSCILLATION_SWEEP = 5;
constexpr double EQUAL_ENDS = 1.0e-5;       // J/kg
constexpr double EQUAL_ENDS_SPREAD = 100.0;  // J/kg

void write(Core& c, const std::string& text) { c.units.write_line(c.QDVICE.MONTRQ, text); }

void legend(Core& c) {
    for (const char* line :
         {" IIT    ITERATION NUMBER", " ERTSOV OVERALL ERROR OF THE COMPUTED END ENTHALPY (PERCENT)",
          " ERTSAV AVERAGE ERROR OF THE ELEMENTS (PERCENT)", " ERTSMX LARGEST ERROR OF AN ELEMENT (PERCENT)",
          " IERMX  STEP OF THE LARGEST ERROR", " JERMX  TUBE GROUP OF THE LARGEST ERROR",
          " KERMX  ROW OF THE LARGEST ERROR", " NTUGT  NUMBER OF TUBE GROUPS", " NTUSP  NUMBER OF STEPS PER TUBE",
          " BDFTSA MEAN ENTHALPY CHANGE PER STEP", " BDFTS  ENTHALPY CHANGE OF THE LAST ELEMENT",
          " NITCN  NO.OF CONVERGED ELEMENTS IN CURRENT ITER.CYCLE",
          " NITOS  NO.OF OSCILLATING ELEMENTS IN CURRENT ITER.CYCLE"})
        write(c, line);
}

void names(Core& c, std::initializer_list<const char*> list) {
    Line l;
    l.X(1);
    for (const char* n : list) l.A(11, n);
    write(c, std::string(l.view()));
}

void test(Core& c, bool forward, IterationArrays& a, double SHRTS, double SHTSI_in, double SHTSO, double& previous_end,
          int64_t IIT, int64_t JITMX, ConvergenceResult& out) {
    const int64_t NTUSP = c.QGTUBE.NTUSPQ, NTUGT = a.NTUSS.upper(2);
    const int64_t P = c.QGBUND.NTSPSQ;
    out = ConvergenceResult{};
    double sum = 0.0, BDFTS = 0.0;
    // The inlet is taken apart from the outlet so that the errors have a scale; a copy, so that
    // no known inlet of the caller changes.
    double SHTSI = SHTSI_in;
    if (std::fabs(SHTSI - SHTSO) < EQUAL_ENDS) SHTSI = SHTSO - EQUAL_ENDS_SPREAD;
    out.BDFTSA = (SHTSI - SHTSO) / static_cast<double>(P * NTUSP);

    for (int64_t k = 1; k <= NTUGT; ++k) {
        const int64_t p = a.NTUSS(1, k), r = a.NTUSS(2, k), g = a.NTUSS(3, k);
        const bool odd = p % 2 == 1;
        const int64_t first = odd ? 1 : NTUSP - 1, step = odd ? 1 : -1, start_end = odd ? 0 : NTUSP;
        for (int64_t i = 0; i < NTUSP; ++i) {
            const int64_t n = first + i * step;
            BDFTS = a.SHTSS(n, g, r) - a.SHTSU(n, g, r);
            const double e = 100.0 * std::fabs(BDFTS / out.BDFTSA);
            int64_t& state = a.IITCN(n, g, r);
            const bool seen_oscillation = state > ELEMENT_CONVERGED;
            if (e < SHRTS) {
                state = seen_oscillation ? ELEMENT_CONVERGED_AFTER_OSCILLATION : ELEMENT_CONVERGED;
                ++out.NITCN;
            } else {
                state = seen_oscillation ? ELEMENT_OPEN_AFTER_OSCILLATION : ELEMENT_OPEN;
            }
            const double last_change = a.DFTSSH(n, g, r);
            if (IIT >= FIRST_OSCILLATION_SWEEP && std::fabs(last_change) > 1.0e-5 &&
                std::fabs((BDFTS - last_change) / last_change) > 1.0) {
                if (e < SHRTS) {
                    state = ELEMENT_CONVERGED_AFTER_OSCILLATION;
                } else {
                    state = ELEMENT_OSCILLATING;
                    ++out.NITOS;
                }
            }
            sum += std::fabs(BDFTS);
            if (e > std::fabs(out.ERTSMX)) {
                out.ERTSMX = 100.0 * BDFTS / out.BDFTSA;
                out.IERMX = n;
                out.JERMX = g;
                out.KERMX = r;
            }
            if (i == 0) {
                a.DFTSSH(start_end, g, r) = a.SHTSS(start_end, g, r) - a.SHTSU(start_end, g, r);
                a.SHTSU(start_end, g, r) = a.SHTSS(start_end, g, r);
            }
            a.DFTSSH(n, g, r) = BDFTS;
            a.SHTSU(n, g, r) = a.SHTSS(n, g, r);
        }
    }
    out.ERTSAV = 100.0 * sum / (static_cast<double>(NTUSP * NTUGT) * out.BDFTSA);
    out.ERTSOV = forward ? 100.0 * (previous_end - SHTSO) / (SHTSI - SHTSO)
                         : 100.0 * (previous_end - SHTSI) / (SHTSI - SHTSO);
    const double previous = previous_end;

    // Monitor output.
    const auto& J = c.QMONTR.JMNTRQ;
    const int64_t unit = c.QDVICE.MONTRQ;
    if (forward && J(3) == SWITCH_OFF && J(4) != SWITCH_OFF) {
        if (IIT == 1) write(c, "   IIT     ERTSOV     ERTSAV     ERTSMX IERMX JERMX KERMX");
        write(c, std::string(Line()
                                 .I(6, IIT)
                                 .E(11, 3, out.ERTSOV)
                                 .E(11, 3, out.ERTSAV)
                                 .E(11, 3, out.ERTSMX)
                                 .I(6, out.IERMX)
                                 .I(6, out.JERMX)
                                 .I(6, out.KERMX)
                                 .view()));
    }
    const bool tables = JITMX < 1 && J(3) != SWITCH_OFF && J(4) != SWITCH_OFF;
    const bool final_tables = JITMX == 1 && J(3) != SWITCH_OFF;
    if (tables || final_tables) {
        if (tables && IIT == 1) legend(c);
        names(c, {"IIT", "ERTSOV", "ERTSAV", "ERTSMX", "IERMX", "JERMX", "KERMX"});
        write(c, std::string(Line()
                                 .X(1)
                                 .I(11, IIT)
                                 .P(1)
                                 .E(11, 4, out.ERTSOV)
                                 .E(11, 4, out.ERTSAV)
                                 .E(11, 4, out.ERTSMX)
                                 .P(0)
                                 .I(11, out.IERMX)
                                 .I(11, out.JERMX)
                                 .I(11, out.KERMX)
                                 .view()));
        if (tables) {
            names(c, {"NTUGT", "NTUSP", forward ? "SHTSOP" : "SHTSIP", "SHTSI", "SHTSO", forward ? "SHP-SHO" : "SHP-SHI",
                      "SHI-SHO"});
            write(c, std::string(Line()
                                     .X(1)
                                     .I(11, NTUGT)
                                     .I(11, NTUSP)
                                     .P(1)
                                     .E(11, 4, previous)
                                     .E(11, 4, SHTSI)
                                     .E(11, 4, SHTSO)
                                     .E(11, 4, previous - (forward ? SHTSO : SHTSI))
                                     .E(11, 4, SHTSI - SHTSO)
                                     .view()));
        }
        names(c, {"BDFTSA", "BDFTS", "%DIFF", "SHRTST", "NITCN", "NITOS"});
        write(c, std::string(Line()
                                 .X(1)
                                 .P(1)
                                 .E(11, 4, out.BDFTSA)
                                 .E(11, 4, BDFTS)
                                 .E(11, 4, 100.0 * std::fabs(BDFTS / out.BDFTSA))
                                 .E(11, 4, SHRTS)
                                 .P(0)
                                 .I(11, out.NITCN)
                                 .I(11, out.NITOS)
                                 .view()));
    }
    previous_end = forward ? SHTSO : SHTSI;

    if (J(5) != SWITCH_OFF) {
        const int64_t NTUGM = a.SHTSS.upper(2), NTURW = a.SHTSS.upper(3);
        write(c, forward ? " S/R MFITBE" : " S/R MBITBE");
        auto layer = [&](int64_t g0, int64_t g1, int64_t row) {
            const int64_t rows = NTUSP + 1;
            PRINT_INT_ARRAY(c, ArrayRef<const int64_t>(&a.IITCN(0, g0, row), 1, rows * (g1 - g0 + 1)), 0, NTUSP,
                            NTUSP, 1, g1 - g0 + 1, g1 - g0 + 1, unit);
        };
        if (NTUGM > 1) {
            write(c, " IITCN(0:NTUSP,1:NTUGM,1)");
            layer(1, NTUGM, 1);
        }
        if (NTURW > 1) {
            const int64_t mid = NTUGM / 2 + 1;
            write(c, std::string(Line().A(" IITCN(0:NTUSP,NTUGM/2,1:NTURW), NTUGM/2=").I(4, mid).view()));
            for (int64_t row = 1; row <= NTURW; ++row) layer(mid, mid, row);
        }
        if (NTUGM > 1) {
            write(c, " IITCN(0:NTUSP,1:NTUGM,NTURW)");
            layer(1, NTUGM, NTURW);
        }
    }
}

}  // namespace

void MFITBE(Core& c, IterationArrays& a, double SHRTS, double SHTSI, double SHTSO, double& previous_end,
            int64_t IIT, int64_t JITMX, ConvergenceResult& out) {
    test(c, true, a, SHRTS, SHTSI, SHTSO, previous_end, IIT, JITMX, out);
}

void MBITBE(Core& c, IterationArrays& a, double SHRTS, double SHTSI, double SHTSO, double& previous_end,
            int64_t IIT, int64_t JITMX, ConvergenceResult& out) {
    test(c, false, a, SHRTS, SHTSI, SHTSO, previous_end, IIT, JITMX, out);
}

}  // namespace wymo
