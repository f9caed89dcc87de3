// The report of an accepted design run and its means (WRTDES).
#include <array>
#include <string_view>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/heat_transfer/step_driver.h"
#include "core/model/design/design_march.h"
#include "core/pages/page_control.h"
#include "core/properties/state/stream_state.h"
#include "core/run/blocks_q.h"

namespace wymo {

namespace {

constexpr double KELVIN = 273.15;
constexpr double BAR = 100000.0;

constexpr std::array<std::string_view, 4> DESIGN_POINT_HEADINGS = {
    "FOR THE LONGEST TUBE LENGTH", "FOR THE SHORTEST TUBE LENGTH", "FOR THE SECOND SHORTEST TUBE LENGTH",
    "FOR THE THIRD SHORTEST TUBE LENGTH"};

// The design report's lines go to the line printer from output level 2 on.
struct DesignReportLines {
    Core& c;
    bool print;
    int64_t unit;
    void write(const Line& line) const { c.units.write_line(unit, line.view()); }
    void write_text(std::string_view text) const { c.units.write_line(unit, text); }
};

// Where node k stands: k whole steps, the last node at the whole steps and the last step.
struct NodePositions {
    int64_t N;      // last node
    double ZDTUSQ;  // step length, m
    double ZDTUS;   // last step's length, m
    double operator()(int64_t k) const {
        return k < N ? static_cast<double>(k) * ZDTUSQ : static_cast<double>(N - 1) * ZDTUSQ + ZDTUS;
    }
};

// Sums over steps 1 to N (node 0 is printed, not summed).
struct TubeSideSums {
    double gradient = 0.0, coefficient = 0.0, fouling = 0.0;  // Pa/m, W/(m2 K), m2 K/W
};
struct XsideSums {
    double fouling = 0.0, U = 0.0, heat = 0.0, r = 0.0;  // m2 K/W, W/(m2 K), W, W/(m2 K)
    double class_sum[3] = {0.0, 0.0, 0.0};               // U by vapour only, liquid only, two-phase
    int64_t class_count[3] = {0, 0, 0};
};

// The design limits, the run's title and the tube-side table's heading.
void report_design_parameters(const DesignReportLines& out, double GXTS, double velocity, double ZDTUC,
                              int64_t ILEN) {
    Core& c = out.c;
    const QDESGN& d = c.QDESGN;
    REPORT_PAGE_CONTROL(c, 6, 1, 0);
    out.write_text("");
    out.write(Line().X(1).A("S/R WRTDES - DESIGN PARAMETERS "));
    out.write(Line().X(1).A("     PDTDMQ     PDXDBQ     VUTDMQ     VUTDNQ").A("     WXTDMQ     WXTDNQ"));
    out.write(Line().X(1).P(1).E(11, 4, d.PDTDMQ).E(11, 4, d.PDXDBQ).E(11, 4, d.VUTDMQ).E(11, 4, d.VUTDNQ)
                  .E(11, 4, d.WXTDMQ).E(11, 4, d.WXTDNQ));
    out.write(Line().X(1).A("     ZDTDMQ     ZDTDNQ     NTDPMQ     NTDPNQ"));
    out.write(Line().X(1).P(1).E(11, 4, d.ZDTDMQ).E(11, 4, d.ZDTDNQ).P(0).I(11, d.NTDPMQ).I(11, d.NTDPNQ));
    REPORT_PAGE_CONTROL(c, 3, 1, 0);
    out.write_text("");
    const std::string_view heading = ILEN >= 1 && ILEN <= 4 ? DESIGN_POINT_HEADINGS[ILEN - 1] : "";
    const std::string padded = std::string(heading) + std::string(35 - heading.size(), ' ');
    out.write(Line().X(1).T(30).A("TUBESIDE AND X-SIDE DESIGN RESULTS").X(1).A(35, padded));
    out.write(Line().X(1).T(25).A(" MASS FLUX = ").F(5, 0, GXTS).A(" KG/MS2 S ").A(" VELOCITY = ").F(6, 2, velocity)
                  .A(" M/S ").A(" TUBE LENGTH = ").F(7, 2, ZDTUC).A(" M"));
    REPORT_PAGE_CONTROL(c, 5, 1, 0);
    out.write_text(" TUBESIDE");
    out.write_text(" ********");
    out.write(Line().X(1).A("STEP  END").X(3).A("PRESSURE").X(4).A("PRESSURE").X(3).A("MASS FLOWRATE").X(10)
                  .A("STREAM").X(4).A("STREAM").X(2).A("BUB.PT. DEW PT.  HEAT TRANS.").X(3).A("FOULING"));
    out.write(Line().X(25).A("GRADIENT").X(2).A("LIQUID").X(2).A("VAP/GAS").X(2).A("QUAL").X(2).A("ENTHALPY").X(4)
                  .A("TEMP.   TEMP.   TEMP.").X(3).A("COEFFICIENT").X(3).A("RESISTANCE"));
    out.write(Line().X(7).A("(M)").X(3).A("(BAR(ABS))").X(3).A("(PA/M)").X(3).A("(KG/S)").X(2).A("(KG/S)").X(9)
                  .A("(J/KG K)").X(5).A("(C)").X(5).A("(C)").X(5).A("(C)").X(5).A("(W/M2 K)").X(5).A("(M2 K/W)"));
}

// The tube-side rows of nodes 0 to N and their sums. The bubble and dew temperatures at each node's
// pressure are flashed only for printing.
TubeSideSums tube_side_rows(const DesignReportLines& out, StepTable& table, DesignStepExtras& extras,
                            const NodePositions& position) {
    Core& c = out.c;
    TubeSideSums sum;
    for (int64_t k = 0; k <= position.N; ++k) {
        const double liquid = extras(k, EXTRA_LIQUID_FLOW), vapour = extras(k, EXTRA_VAPOUR_FLOW);
        if (out.print) {
            REPORT_PAGE_CONTROL(c, 1, 1, 0);
            const double p = table(k, STEP_COLUMN_PRESSURE) * BAR;
            double T = 0.0, h = 0.0, x = 0.0, dTdh = 0.0;
            STREAM_FLASH(c, 1, 0, FLASH_BUBBLE, p, T, h, x, dTdh);
            extras(k, EXTRA_BUBBLE) = T - KELVIN;
            STREAM_FLASH(c, 1, 0, FLASH_DEW, p, T, h, x, dTdh);
            extras(k, EXTRA_DEW) = T - KELVIN;
            const double flow = liquid + vapour;
            out.write(Line()
                          .X(1).I(3, k).X(1).F(6, 2, position(k)).F(10, 4, table(k, STEP_COLUMN_PRESSURE))
                          .X(1).F(11, 2, extras(k, EXTRA_GRADIENT)).X(1).F(7, 3, liquid).X(1).F(7, 3, vapour)
                          .X(1).F(7, 3, flow > 0.0 ? vapour / flow : 0.0).F(10, 0, extras(k, EXTRA_ENTHALPY))
                          .X(1).F(7, 2, table(k, STEP_COLUMN_TUBE_TEMPERATURE)).X(1).F(7, 2, extras(k, EXTRA_BUBBLE))
                          .X(1).F(7, 2, extras(k, EXTRA_DEW)).X(1).F(11, 2, table(k, STEP_COLUMN_HTTSB))
                          .X(4).F(10, 7, table(k, STEP_COLUMN_R_TUBE_FOULING)));
        }
        if (k >= 1) {
            sum.gradient += extras(k, EXTRA_GRADIENT);
            sum.coefficient += table(k, STEP_COLUMN_HTTSB);
            sum.fouling += table(k, STEP_COLUMN_R_TUBE_FOULING);
        }
    }
    return sum;
}

// The tube side's means over the steps (none without a step).
void tube_side_means(const TubeSideSums& sum, int64_t N, DesignRunMeans& means) {
    if (N <= 0) return;
    const double steps = static_cast<double>(N);
    means.PGTSAV = sum.gradient / steps;
    means.tube_coefficient = sum.coefficient / steps;
    means.tube_fouling = sum.fouling / steps;
}

// The tube side's totals and means, and the x-side table's heading.
void report_tube_side_totals(const DesignReportLines& out, const TubeSideSums& sum, const DesignRunMeans& means) {
    Core& c = out.c;
    REPORT_PAGE_CONTROL(c, 3, 1, 0);
    out.write_text(" ");
    out.write(Line().X(1).A("TOTALS").X(14).F(12, 2, sum.gradient).X(58).F(12, 2, sum.coefficient).X(4)
                  .F(10, 7, sum.fouling));
    out.write(Line().X(1).A("AVERAGES").X(12).F(12, 2, means.PGTSAV).X(58).F(12, 2, means.tube_coefficient).X(4)
                  .F(10, 7, means.tube_fouling));
    REPORT_PAGE_CONTROL(c, 5, 1, 0);
    out.write_text("");
    out.write(Line().A(" X-SIDE").X(85).A("OVERALL"));
    out.write(Line().A(" ******").X(85).A("*******"));
    out.write(Line().X(3).A("STEP   END").X(5).A("PRESSURE").X(5).A("FLOWRATE").X(7).A("STREAM").X(3)
                  .A("HEAT TRANS.").X(5).A("FOULING").X(4).A("RESIDUAL").X(2).A("HEAT TRANS.").X(9).A("HEAT"));
    out.write(Line().X(29).A("VAPOUR+GAS").X(2).A("TEMPERATURE").X(2).A("COEFFICIENT").X(3).A("RESISTANCE").X(1)
                  .A("COEFFICIENT").X(2).A("COEFFICIENT").X(2).A("TRANSFERRED"));
    out.write(Line().X(10).A("(M)").X(3).A("(BAR(ABS))").X(7).A("(KG/S)").X(10).A("(C)").X(5).A("(W/M2 K)").X(5)
                  .A("(M2 K/W)").X(4).A("(W/M2 K)").X(5).A("(W/M2 K)").X(9).A("(KW)"));
}

// The x-side rows of nodes 0 to N and their sums, the overall coefficient also by the step's phase
// class; node 0 shows zeros for the values a step has and the inlet has not. The residual
// coefficient is what is left of U beside the x-side film: 1/(1/U - 1/h_x).
XsideSums xside_rows(const DesignReportLines& out, const StepTable& table, const DesignStepExtras& extras,
                     const NodePositions& position) {
    Core& c = out.c;
    XsideSums sum;
    for (int64_t k = 0; k <= position.N; ++k) {
        const double U = table(k, STEP_COLUMN_HUARB), h_x = table(k, STEP_COLUMN_HTARB);
        double r = 0.0;
        if (k >= 1) r = 1.0 / (1.0 / U - 1.0 / h_x);
        if (out.print) {
            REPORT_PAGE_CONTROL(c, 1, 1, 0);
            const double h_x_row = k >= 1 ? h_x : 0.0, fouling_row = k >= 1 ? table(k, STEP_COLUMN_R_X_FOULING) : 0.0;
            const double heat_row = k >= 1 ? table(k, STEP_COLUMN_DUTY) / 1000.0 : 0.0;
            out.write(Line()
                          .X(1).I(6, k).X(1).F(5, 2, position(k)).X(1).F(12, 4, table(k, STEP_COLUMN_XSIDE_DROP))
                          .X(1).F(12, 2, table(k, 0)).X(1).F(12, 2, extras(k, EXTRA_X_TEMPERATURE))
                          .X(1).F(12, 2, h_x_row).X(1).F(12, 2, fouling_row).F(12, 2, r).X(1).F(12, 2, U)
                          .X(1).F(12, 2, heat_row));
        }
        if (k >= 1) {
            sum.fouling += table(k, STEP_COLUMN_R_X_FOULING);
            sum.U += U;
            sum.heat += table(k, STEP_COLUMN_DUTY);
            sum.r += r;
            const double liquid = extras(k, EXTRA_LIQUID_FLOW), vapour = extras(k, EXTRA_VAPOUR_FLOW);
            const int64_t cls = vapour > 0.0 && liquid <= 0.0 ? 0 : (liquid > 0.0 && vapour > 0.0 ? 2 : 1);
            sum.class_sum[cls] += U;
            ++sum.class_count[cls];
        }
    }
    return sum;
}

// The x-side means over the steps, and the overall coefficient's mean by phase class (a step with
// no flow counts as liquid-only).
void xside_means(const XsideSums& sum, int64_t N, DesignRunMeans& means) {
    if (N > 0) {
        const double steps = static_cast<double>(N);
        means.x_fouling = sum.fouling / steps;
        means.overall = sum.U / steps;
        means.HTTDC = sum.r / steps;
    }
    if (sum.class_count[0] > 0) means.vapour_only = sum.class_sum[0] / static_cast<double>(sum.class_count[0]);
    if (sum.class_count[1] > 0) means.liquid_only = sum.class_sum[1] / static_cast<double>(sum.class_count[1]);
    if (sum.class_count[2] > 0) means.two_phase = sum.class_sum[2] / static_cast<double>(sum.class_count[2]);
}

// The x-side totals and means.
void report_xside_totals(const DesignReportLines& out, const XsideSums& sum, const DesignRunMeans& means) {
    REPORT_PAGE_CONTROL(out.c, 3, 1, 0);
    out.write_text(" ");
    out.write(Line().X(1).A("TOTALS").X(59).F(12, 2, sum.fouling).F(12, 2, sum.r).X(1).F(12, 2, sum.U).X(1)
                  .F(12, 2, sum.heat / 1000.0));
    out.write(Line().X(1).A("AVERAGES").X(57).F(12, 2, means.x_fouling).F(12, 2, means.HTTDC).X(1)
                  .F(12, 2, means.overall));
}

}  // namespace

void WRTDES(Core& c, StepTable& table, DesignStepExtras& extras, double GXTS, int64_t N, double velocity, double ZDTUC,
            double ZDTUSQ, double ZDTUS, int64_t ILEN, DesignRunMeans& means) {
    means = DesignRunMeans{};
    const DesignReportLines out{c, c.QDVICE.MWOUTQ >= OUTPUT_FORM_LINE_PRINTER, c.QDVICE.MLNPRQ};
    const NodePositions position{N, ZDTUSQ, ZDTUS};
    if (out.print) report_design_parameters(out, GXTS, velocity, ZDTUC, ILEN);
    const TubeSideSums tube = tube_side_rows(out, table, extras, position);
    tube_side_means(tube, N, means);
    if (out.print) report_tube_side_totals(out, tube, means);
    const XsideSums xside = xside_rows(out, table, extras, position);
    xside_means(xside, N, means);
    if (out.print) report_xside_totals(out, xside, means);
}

}  // namespace wymo
