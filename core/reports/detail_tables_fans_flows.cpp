#include "core/reports/detail_tables_fans_flows.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/pages/page_control.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/capacities.h"
#include "data/report_units.h"

namespace wymo {

namespace {

constexpr int64_t CURVE_OPERATING_POINT = 1;  // JFACHQ: the operating point lies on the curve (3: none)
constexpr int64_t FITTED_POINTS = 12;
constexpr int64_t NO_DISTRIBUTION = 2;         // JIDARQ
constexpr double FLOODING_LISTED = 1.0e-5;     // m/s; a flooding velocity above it is listed

// Quantity kinds of the fan table.
constexpr int64_t K_MASS_FLOW = 4, K_VELOCITY = 10, K_DENSITY = 15, K_POWER = 24, K_PRESSURE = 27,
                  K_DIAMETER = 28, K_VOLUME_FLOW = 30, K_SPEED = 31;
// Reported quantities of the pass's unit texts.
constexpr int64_t Q_LENGTH = 3, Q_MASS_FLOW = 4, Q_TEMPERATURE = 5, Q_SPEED = 19;

constexpr double KELVIN_AT_ZERO_CELSIUS = 273.15;

bool line_printer(const Core& c) { return c.QDVICE.MWOUTQ >= OUTPUT_FORM_LINE_PRINTER; }

// The size of one output unit of kind k in SI units, for the output unit set.
double unit_factor(int64_t kind, int64_t set) {
    return set >= OUTPUT_SET_PURE_SI && set <= OUTPUT_UNIT_SET_COUNT ? OUTPUT_UNIT_FACTORS(kind, set) : 1.0;
}

// The first n characters of the 14-character label of kind k in the set (blanks for a set
// without labels).
std::string unit_label_cut(int64_t kind, int64_t set, std::size_t n) {
    static constexpr UnitLabel blank{};
    const UnitLabel& label =
        set >= OUTPUT_SET_SI && set <= OUTPUT_UNIT_SET_COUNT ? UNIT_LABEL_TABLE(kind, set) : blank;
    return std::string(label.view().substr(0, n));
}

struct Field {
    int w, d;
};
// Field widths of the fan table by unit set: the four fitted (and input) values, then the six
// values at actual conditions.
struct FanWidths {
    std::array<Field, 4> fitted;
    std::array<Field, 6> actual;
};
constexpr FanWidths SI_WIDTHS{{{{8, 3}, {9, 1}, {8, 1}, {8, 2}}}, {{{8, 3}, {9, 1}, {9, 3}, {11, 0}, {9, 1}, {9, 2}}}};
constexpr FanWidths BRITISH_WIDTHS{{{{9, 0}, {8, 3}, {8, 1}, {8, 2}}},
                                   {{{9, 0}, {8, 3}, {9, 3}, {11, 0}, {9, 3}, {9, 2}}}};
constexpr FanWidths METRIC_WIDTHS{{{{8, 3}, {9, 2}, {8, 1}, {8, 2}}},
                                  {{{8, 3}, {9, 2}, {9, 3}, {11, 0}, {9, 2}, {9, 2}}}};

}  // namespace

void WRITE_FAN_CHARACTERISTIC(Core& c) {
    const QFANCH& f = c.QFANCH;
    const int64_t set = c.QCNTRL.JUNOPQ;
    const int64_t unit = detail_table_unit(c);
    auto write = [&](std::string_view record) { c.units.write_line(unit, record); };
    auto in_unit = [&](double v, int64_t kind) { return v / unit_factor(kind, set); };
    auto label = [&](int64_t kind, std::size_t n = 14) { return unit_label_cut(kind, set, n); };
    const FanWidths& widths = set == OUTPUT_SET_SI ? SI_WIDTHS : set == OUTPUT_SET_BRITISH ? BRITISH_WIDTHS : METRIC_WIDTHS;

    if (line_printer(c)) {
        // The lines the table writes; the operating point's row and its two dash lines only when
        // it lies on the curve.
        const int64_t lines = f.NFACHQ + (f.JFACHQ == CURVE_OPERATING_POINT ? 37 : 34);
        REPORT_PAGE_CONTROL(c, lines, SECTION_PLAIN, 0);
    }

    const std::string box = "  |" + std::string(34, '-') + "|";
    const std::string dashes = box + std::string(56, '-') + "|";
    const std::string blanks21(21, ' ');
    write(" ");
    write(Line().T(3).A("FAN CHARACTERISTIC DATA").view());
    write(Line().T(3).A(std::string(23, '*')).view());
    write(" ");
    write(box);
    write(Line().A("  |").X(6).A("INPUT DATA (").I(1, f.NFACHQ).A(" POINTS)").X(7).A("| INPUT DATA BASED ON:").view());
    write(Line().A(box).A(blanks21).A("FAN DIAMETER =").F(6, 2, in_unit(f.DIFACQ, K_DIAMETER)).X(1).A(label(K_DIAMETER))
              .view());
    write(Line().A("  | VOLUME    STATIC   STATIC  FAN   |").A(blanks21).A("FAN SPEED").X(4).A("=")
              .I(6, static_cast<int64_t>(in_unit(f.RVFACQ, K_SPEED))).X(1).A(label(K_SPEED)).view());
    const std::string flow_heads = "  | FLOW" + std::string(6, ' ') + "PRESS." + std::string(3, ' ') + "EFF." +
                                   std::string(4, ' ') + "POWER" + " |";
    write(Line().A(flow_heads).A(blanks21).A("AIR DENSITY  =").F(6, 3, in_unit(f.GDARCQ, K_DENSITY)).X(1)
              .A(label(K_DENSITY)).view());
    const std::string unit_heads = "  | " + label(K_VOLUME_FLOW, 10) + label(K_PRESSURE, 10) + "(%)" +
                                   std::string(4, ' ') + label(K_POWER, 6) + "|";
    write(unit_heads);
    write(box);

    auto fitted_fields = [&](Line& l, double flow, double pressure, double efficiency, double power) {
        const std::array<double, 4> v{in_unit(flow, K_VOLUME_FLOW), in_unit(pressure, K_PRESSURE), efficiency,
                                      in_unit(power, K_POWER)};
        for (std::size_t k = 0; k < 4; ++k) l.F(widths.fitted[k].w, widths.fitted[k].d, v[k]);
    };
    const int64_t input_rows = std::clamp<int64_t>(f.NFACHQ, 0, FITTED_POINTS);
    for (int64_t i = 1; i <= input_rows; ++i) {
        Line l;
        l.A("  |");
        fitted_fields(l, f.DTFACQ(i, 1), f.DTFACQ(i, 2), f.DTFACQ(i, 3), f.DTFACQ(i, 4));
        switch (i) {
            case 1: l.A(" | DATA AT ACTUAL ").A("CONDITIONS BASED ON:"); break;
            case 2:
                l.A(" |").A(blanks21).A("FAN DIAMETER =").F(6, 2, in_unit(c.QFANHW.DIFAEQ, K_DIAMETER)).X(1)
                    .A(label(K_DIAMETER));
                break;
            case 3:
                l.A(" |").A(blanks21).A("FAN SPEED").X(4).A("=")
                    .I(6, static_cast<int64_t>(in_unit(c.QFANHW.RVFANQ, K_SPEED))).X(1).A(label(K_SPEED));
                break;
            case 4: l.A(" |").A(blanks21).A("AIR DENSITY AS SHOWN BELOW"); break;
            default: l.A(" |");
        }
        write(l.view());
    }
    write(box);
    if (f.JFACHQ == CURVE_OPERATING_POINT)
        write(Line().T(39).A("* INDICATES FAN OPERATING POINT").view());
    else
        write("");

    write(dashes);
    write(Line().A("  |").X(6).A("FITTED DATA (12 POINTS)").X(5).A("|").X(16).A("DATA AT ACTUAL CONDITIONS").X(15)
              .A("|").view());
    write(dashes);
    write(Line().A("  | VOLUME    STATIC   STATIC  FAN   | VOLUME").X(4)
              .A("STATIC    AIR      MASS    TOTAL SYS.  FAN   |").view());
    write(Line().A(flow_heads).A(" ").A("FLOW").X(6).A("PRESS.").X(4).A("DENSITY  FLOW").X(4).A("PRESS.DROP  ")
              .A("POWER |").view());
    {
        const bool si = set == OUTPUT_SET_SI;
        Line l;
        l.A(unit_heads).A(" ").A(label(K_VOLUME_FLOW, 10)).A(label(K_PRESSURE, 10)).A(label(K_DENSITY, 9));
        l.A(label(K_MASS_FLOW, si ? 11 : 9)).A(label(K_PRESSURE, si ? 9 : 11)).A(label(K_POWER, 6)).A("|");
        write(l.view());
    }
    write(dashes);

    // A row of the fitted table: the mark, the four values on the input curve's basis, the six at
    // actual conditions (flow, pressure, density, mass flow, system pressure drop, power).
    auto row = [&](std::string_view mark, const std::array<double, 4>& fitted, const std::array<double, 6>& actual) {
        Line l;
        l.X(1).A(mark).A("|");
        fitted_fields(l, fitted[0], fitted[1], fitted[2], fitted[3]);
        l.A(" |");
        const std::array<double, 6> v{in_unit(actual[0], K_VOLUME_FLOW), in_unit(actual[1], K_PRESSURE),
                                      in_unit(actual[2], K_DENSITY),     in_unit(actual[3], K_MASS_FLOW),
                                      in_unit(actual[4], K_PRESSURE),    in_unit(actual[5], K_POWER)};
        for (std::size_t k = 0; k < 6; ++k) l.F(widths.actual[k].w, widths.actual[k].d, v[k]);
        l.A(" |").A(mark);
        write(l.view());
    };
    bool operating_point_written = false;
    for (int64_t i = 1; i <= FITTED_POINTS; ++i) {
        if (f.DTFAOO(1) < f.DTFACQ(i, 10) && !operating_point_written && f.JFACHQ == CURVE_OPERATING_POINT) {
            operating_point_written = true;
            write(dashes);
            row("*", {f.DTFAOO(3), f.DTFAOO(4), f.DTFAOO(5), f.DTFAOO(6)},
                {f.DTFAOO(1), f.DTFAOO(2), f.DTFAOO(7), f.DTFAOO(8), f.DTFAOO(2), f.DTFAOO(9)});
            write(dashes);
        }
        row(" ", {f.DTFACQ(i, 5), f.DTFACQ(i, 6), f.DTFACQ(i, 7), f.DTFACQ(i, 8)},
            {f.DTFACQ(i, 10), f.DTFACQ(i, 11), f.DTFACQ(i, 9), f.DTFACQ(i, 13), f.DTFACQ(i, 14), f.DTFACQ(i, 12)});
    }
    write(dashes);
    write(detail_closing_line());
}

void WRITE_FAN_NOISE_DETAILS(Core& c, const ReportUnitLabels& CHDTU,
                             const FArray<FixedText<FINAL_PAGE_TEXT_LENGTH>, FINAL_PAGE_TEXTS>& FPTEXT,
                             const ReportUnitLengths& NCHDTU, const FArray<int64_t, FINAL_PAGE_TEXTS>& NFPTXT,
                             const FinalResultArray& WDFANS) {
    const std::string speed_label = report_label_field(CHDTU, NCHDTU, Q_SPEED, 9);
    const std::string_view length_label = report_label(CHDTU, NCHDTU, Q_LENGTH);
    const double to_length = c.OUTPUT_PHASE_VALUES.DTGNV(Q_LENGTH);
    const int64_t unit = detail_table_unit(c);
    auto write = [&](std::string_view record) { c.units.write_line(unit, record); };
    if (line_printer(c)) REPORT_PAGE_CONTROL(c, 20, SECTION_PLAIN, 0);

    // The label at its own length, so " = " and the value move with it.
    auto dimension = [&](std::string_view name, int64_t slot) {
        write(Line().T(3).A(name).T(37).A(length_label).A(" = ").F(5, 2, WDFANS(slot) * to_length).view());
    };
    auto three = [&](Line& l, int64_t first) {
        l.T(59);
        for (int64_t s = first; s < first + 3; ++s) l.F(7, 0, WDFANS(s));
        write(l.view());
    };
    const int64_t draught_length = std::clamp<int64_t>(NFPTXT(13), 0, FINAL_PAGE_TEXT_LENGTH);

    write(" ");
    write(Line().T(3).A("X-SIDE INSTALLATION AND FAN NOISE DETAILS").view());
    write(Line().T(3).A(std::string(41, '*')).view());
    write(" ");
    dimension("PLENUM DEPTH", 28);
    dimension("GROUND CLEARANCE", 1);
    dimension("DIST.FROM BUNDLE TO EXCH.EXIT", 2);
    dimension("EXCHANGER FAN DIAMETER", 3);
    write(Line().T(3).A("TYPE OF DRAUGHT").T(40)
              .A(FPTEXT(13).view().substr(0, static_cast<std::size_t>(draught_length))).view());
    write(" ");
    write(Line().T(3).A("APPROXIMATE NOISE LEVELS").view());
    write(Line().T(3).A(std::string(24, '-')).view());
    write(Line().T(42).A("FAN PERFORMANCE").T(63).A("LOW   HIGH  ACTUAL").view());
    {
        Line l;
        l.T(3).A("FAN ROTATIONAL SPEED ").T(42).A(speed_label);
        three(l, 7);
    }
    {
        Line l;
        l.T(3).A("SOUND POWER LEVEL").T(24).A("- PER FAN").T(42).A("(DBA RE 1E-12W)");
        three(l, 12);
    }
    {
        Line l;
        l.T(24).A("- PER UNIT").T(42).A("(DBA RE 1E-12W)");
        three(l, 16);
    }
    {
        Line l;
        l.T(3).A("SOUND PRESSURE LEVEL- 1M FROM FAN").T(42).A("(DBA RE 2E-5N/M2)");
        three(l, 21);
    }
    {
        Line l;
        l.T(23).A("- 0.3M FROM BUNDLE").T(42).A("(DBA RE 2E-5N/M2)");
        three(l, 25);
    }
    write(" ");
    write(detail_closing_line());
}

void WRITE_INLET_DISTRIBUTION(Core& c, const ReportUnitFactors& DTGNV, const ReportUnitLabels& CHDTU,
                              const ReportUnitLengths& NCHDTU, ArrayRef<const double> GXARI,
                              ArrayRef<const double> TTARI, InletGrid& flows, InletGrid& shares,
                              InletGrid& temperatures, FArray<int64_t, INLET_GRID_COLUMNS>& columns) {
    const QAIRDV& d = c.QAIRDV;
    if (d.JIDARQ == NO_DISTRIBUTION) return;
    const int64_t along = d.NBNDIQ, across = d.NBNDJQ;
    // The data model holds at most 6 elements across and 72 in all; a grid outside it has no layout
    // and is not written rather than read or written past the grids.
    if (along < 1 || across < 1 || across > INLET_GRID_COLUMNS || along * across > INLET_GRID_ELEMENTS) return;

    const std::string flow_label = report_label_field(CHDTU, NCHDTU, Q_MASS_FLOW, 8);
    const std::string temperature_label = report_label_field(CHDTU, NCHDTU, Q_TEMPERATURE, 8);
    const int64_t unit = detail_table_unit(c);
    auto write = [&](std::string_view record) { c.units.write_line(unit, record); };
    if (line_printer(c)) REPORT_PAGE_CONTROL(c, 2 * along + 17, SECTION_PLAIN, 0);

    write(" ");
    write(Line().T(3).A("X-SIDE INLET DISTRIBUTION").view());
    write(Line().T(3).A(std::string(25, '*')).view());
    write(" ");
    write(Line().T(3).A("GRID: ").I(2, along).A(" PT(S) ALONG TUBE BY ").I(1, across).A(" PT(S) ACROSS BUNDLE").view());
    write(" ");
    write(Line().T(3).A("MASS FLOW DISTRIBUTION").view());
    write(Line().T(3).A(std::string(22, '-')).view());
    write(Line().T(5).A("1) % OF TOTAL FLOW THROUGH EACH ELEMENT").T(51).A("2) FLOWRATE THROUGH EACH ELEMENT ")
              .A(flow_label).view());

    for (int64_t j = 1; j <= across; ++j) columns(j) = j;
    auto element = [&](int64_t i, int64_t j) { return (j - 1) * along + i; };
    double S = 0.0;
    for (int64_t e = 1; e <= along * across; ++e) S += GXARI(e);
    // Without a positive total the shares are undefined: they and the flows show as 0.
    const double share_factor = S > 0.0 ? 100.0 / S : 0.0;
    bool whole_numbers = false;
    for (int64_t e = 1; e <= along * across; ++e) {
        shares(e) = GXARI(e) * share_factor;
        flows(e) = c.UPUNIT.GFARBU * shares(e) * DTGNV(Q_MASS_FLOW) / 100.0;
        whole_numbers = whole_numbers || flows(e) >= 1000.0;
    }
    const int flow_decimals = whole_numbers ? 0 : 3;

    auto column_numbers = [&](Line& l, int w) {
        for (int64_t j = 1; j <= across; ++j) l.I(w, columns(j));
    };
    {
        Line l;
        l.T(7);
        column_numbers(l, 6);
        l.T(53);
        column_numbers(l, 9);
        write(l.view());
    }
    for (int64_t i = along; i >= 1; --i) {
        Line l;
        l.T(6).I(2, i).T(9);
        for (int64_t j = 1; j <= across; ++j) l.F(6, 2, shares(element(i, j)));
        l.T(52).I(2, i).T(55);
        for (int64_t j = 1; j <= across; ++j) l.F(9, flow_decimals, flows(element(i, j)));
        write(l.view());
    }
    write(Line().T(7).A("INLET HEADER END").T(53).A("INLET HEADER END").view());

    const double a = DTGNV(Q_TEMPERATURE);
    const double offset = fahrenheit_offset(a);
    for (int64_t e = 1; e <= along * across; ++e) temperatures(e) = (TTARI(e) - KELVIN_AT_ZERO_CELSIUS) * a + offset;
    write(" ");
    write(Line().T(3).A("TEMPERATURE DISTRIBUTION ").T(28).A(temperature_label).view());
    write(Line().T(3).A(std::string(28, '-')).view());
    {
        Line l;
        l.T(7);
        column_numbers(l, 6);
        write(l.view());
    }
    for (int64_t i = along; i >= 1; --i) {
        Line l;
        l.T(6).I(2, i).T(9);
        for (int64_t j = 1; j <= across; ++j) l.F(6, 1, temperatures(element(i, j)));
        write(l.view());
    }
    write(Line().T(7).A("INLET HEADER END").view());
    write(detail_closing_line());
}

void WRITE_FLOODING_TABLE(Core& c) {
    const WGFTSX& w = c.WGFTSX;
    const int64_t set = c.QCNTRL.JUNOPQ;
    const double factor = unit_factor(K_VELOCITY, set);
    const std::string label = unit_label_cut(K_VELOCITY, set, 14);
    // A bundle whose groups could not be represented carries a count above the arrays' positions.
    const int64_t groups = std::clamp<int64_t>(c.TUBE_ARRANGEMENT_MAPS.NTUGT, 0, MAX_TUBE_GROUPS);
    auto write = [&](std::string_view record) { c.units.write_line(c.QDVICE.MLNPRQ, record); };

    int64_t listed = 0;
    for (int64_t k = 1; k <= groups; ++k)
        if (w.VUTSFW(k) > FLOODING_LISTED) ++listed;
    REPORT_PAGE_CONTROL(c, listed + 8, SECTION_PLAIN, 0);

    write(" ");
    write(Line().T(3).A("FLOODING VELOCITY IN REFLUX CONDENSATION").view());
    write(Line().T(3).A(std::string(40, '*')).view());
    write(" ");
    write(Line().T(6).A("ROW").T(11).A("PASS").T(17).A("GROUP").T(26).A("SUPERFICIAL VELOCITIES").T(53).A("FLOODING")
              .view());
    write(Line().T(17).A("IN ROW").T(28).A("LIQUID").T(41).A("VAPOUR").T(53).A("VELOCITY").view());
    write(Line().T(28).A(label).T(41).A(label).T(54).A(label).view());
    for (int64_t k = 1; k <= groups; ++k) {
        if (!(w.VUTSFW(k) > FLOODING_LISTED)) continue;
        write(Line().X(1).I(6, w.JRWFLW(k)).I(6, w.JPSFLW(k)).I(6, w.JGPFLW(k)).F(13, 2, w.VUTLFW(k) / factor)
                  .F(13, 2, w.VUTVFW(k) / factor).F(13, 2, w.VUTSFW(k) / factor).view());
    }
    write(detail_closing_line());
}

}  // namespace wymo
