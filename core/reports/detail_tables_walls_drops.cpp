/*
 * Prints three detail tables line by line to the report unit: tube wall temperatures, tube-side
 * pressure drops and x-side pressure drops. Each writer takes its unit label and multiplier, asks
 * for room on the page, writes a fixed heading block and then its value lines, converting from
 * kelvin or pascal as it prints. Columns are absolute tab positions, so a heading and the values
 * below it have to be changed together. Page requests go out ahead of the lines they cover and
 * have an effect only when the line printer takes part in the output. The wall temperature writer
 * also stores its figures, unconverted, in a table of the shared state.
 */
#include "core/reports/detail_tables_walls_drops.h"

#include <array>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/pages/page_control.h"
#include "core/pages/report_units.h"
#include "core/results/output_phase_blocks.h"
#include "core/run/blocks_q.h"

namespace wymo {

namespace {

constexpr double FROST_LIMIT = 273.15;  // K; an x-side surface at or below it may frost
// The same number as the frost limit with a different role: this one shifts the scale in the unit
// conversion, so either may change without the other.
constexpr double KELVIN_AT_ZERO_CELSIUS = 273.15;
constexpr int64_t Q_TEMPERATURE = 5;           // reported quantity of the temperature
constexpr int64_t Q_PRESSURE_DIFFERENCE = 7;   // of the tube-side pressure drop
constexpr int64_t Q_XSIDE_PRESSURE = 20;       // of the x-side pressure drop
constexpr int64_t DRAUGHT_OPTION = 29;         // option texts of the draught type
constexpr int64_t FORCED = 1, INDUCED = 2, NO_FANS = 3;

// Relies on the order of the output form codes: a form at or above the line printer's code counts
// as including the printer.
bool line_printer(const Core& c) { return c.QDVICE.MWOUTQ >= OUTPUT_FORM_LINE_PRINTER; }

// The line count has to match the lines written after the call, so a line added to a table must be
// added to its request as well. Without the line printer the request is dropped.
void request(Core& c, int64_t lines, int64_t section, int64_t force) {
    if (line_printer(c)) REPORT_PAGE_CONTROL(c, lines, section, force);
}

}  // namespace

void WRITE_TUBE_WALL_TEMPERATURES(Core& c, const ReportUnitLabels& CHDTU, const ReportUnitLengths& NCHDTU,
                                  int64_t NTSPS, ArrayRef<const int64_t> /*tube_pass_map*/, int64_t /*NTUGS*/,
                                  int64_t NTUGT, int64_t /*NTURM*/, int64_t /*NTURW*/,
                                  ShapedRef<const int64_t, 2> NTUSS, ShapedRef<const int64_t, 2> NTUST,
                                  const ReportUnitFactors& DTGNV, ShapedRef<const double, 2> TTTUWW,
                                  ShapedRef<const double, 4> TTTUXW) {
    const int64_t unit = detail_table_unit(c);
    auto write = [&](std::string_view record) { c.units.write_line(unit, record); };
    const std::string label = report_label_field(CHDTU, NCHDTU, Q_TEMPERATURE, 3);
    const double a = DTGNV(Q_TEMPERATURE);
    const double offset = fahrenheit_offset(a);
    // The shift to Celsius comes first, then the multiplier, then the offset. 300 K gives 26.85
    // with a multiplier of 1 and no offset, and 26.85 x 1.8 + 32 = 80.33 with a multiplier of 1.8
    // and an offset of 32.
    auto shown = [&](double kelvin) { return (kelvin - KELVIN_AT_ZERO_CELSIUS) * a + offset; };

    // Two lines per group, one line after each pass, nine heading lines and the closing line. Two
    // passes with six groups in all need 12 + 2 + 10 = 24 lines.
    const int64_t need = 2 * NTUGT + NTSPS + 10;
    request(c, 9, SECTION_PLAIN, table_page_force(c, need));

    write(" ");
    write(Line().T(3).A("TUBE WALL TEMPERATURES").view());
    write(Line().T(3).A(std::string(22, '*')).view());
    write(Line().T(3).A("* DENOTES DANGER OF FROSTING").view());
    write(Line().T(33).A(std::string(10, '-')).A("EXTREME SURFACE TEMPERATURES").A(std::string(10, '-')).view());
    write(Line().T(19).A("AVERAGE").T(33).A("---TUBESIDE---").T(54).A(std::string(10, '-')).A("X-SIDE")
              .A(std::string(11, '-')).view());
    write(Line().T(2).A("PASS  -BUNDLE--  MEAN METAL").T(33).A("FOULING   TUBE").T(54)
              .A("BASE TUBE  FIN TIP  FIN TIP").view());
    write(Line().T(8).A("ROW  TUBE  TEMPERATURE").T(35).A("I.D.").T(43).A("I.D.").T(58).A("O.D.").T(74)
              .A("FOULING**").view());
    {
        Line l;
        l.T(13).A("GROUP");
        for (int col : {22, 36, 44, 59, 68, 77}) l.T(col).A(label);
        write(l.view());
    }

    TUBE_WALL_TEMPERATURE_TABLE& table = c.TUBE_WALL_TEMPERATURE_TABLE;
    int64_t last_pass = 0;
    for (int64_t p = 1; p <= NTSPS; ++p) {
        const int64_t n = NTUST(1, p), s = NTUST(2, p);
        for (int64_t g = 1; g <= n; ++g) {
            // NTUST gives the number of groups in the pass and the position of its first one, both
            // counted from 1. A pass that starts at position 5 has its third group at 3 + 5 - 1 =
            // 7.
            const int64_t i = g + s - 1;
            const int64_t pass = NTUSS(1, i), row = NTUSS(2, i), group = NTUSS(3, i);
            // The temperatures are looked up with the loop counters p and g, while the pass, row
            // and group printed beside them come from the sequence entry i. The two must not be
            // swapped.
            const double M = TTTUWW(p, g);
            // Element 0 is unused so that the index equals the surface number. In TTTUXW the last
            // subscript 2 is the highest value and 1 the lowest.
            std::array<double, 6> H{}, L{};  // 1-5 by surface
            for (int64_t k = 1; k <= 5; ++k) {
                H[static_cast<std::size_t>(k)] = TTTUXW(p, g, k, 2);
                L[static_cast<std::size_t>(k)] = TTTUXW(p, g, k, 1);
            }
            // Only the x-side surfaces (base tube, fin tip, fin-tip fouling) can frost.
            const std::string_view high_mark = H[3] <= FROST_LIMIT || H[4] <= FROST_LIMIT || H[5] <= FROST_LIMIT ? "*" : " ";
            const std::string_view low_mark = L[3] <= FROST_LIMIT || L[4] <= FROST_LIMIT || L[5] <= FROST_LIMIT ? "*" : " ";

            // The MAX and MIN lines of a group are requested as one block of two, because the MIN
            // line carries no pass, row or group and can't be read without the line above it.
            request(c, 2, SECTION_CURRENT, 0);
            write(Line().T(2).I(3, pass).I(5, row).I(6, group).T(18).F(7, 1, shown(M)).A("    MAX")
                      .F(7, 1, shown(H[1])).F(8, 1, shown(H[2])).T(53).F(9, 1, shown(H[3])).F(9, 1, shown(H[4]))
                      .F(9, 1, shown(H[5])).A(high_mark).view());
            write(Line().T(25).A("    MIN").F(7, 1, shown(L[1])).F(8, 1, shown(L[2])).T(53).F(9, 1, shown(L[3]))
                      .F(9, 1, shown(L[4])).F(9, 1, shown(L[5])).A(low_mark).view());
            last_pass = pass;

            // The host's table has room for the first 1000 positions of the sequence; a bundle with
            // more groups has the rest printed only.
            if (i < 1 || i > MAX_WALL_TEMPERATURE_GROUPS) continue;
            table.numbers(i, 1) = pass;
            table.numbers(i, 2) = row;
            table.numbers(i, 3) = group;
            table.temperatures(i, 4) = M;
            for (int64_t k = 1; k <= 5; ++k) {
                // The mean metal temperature sits in column 4 and the surfaces follow in pairs,
                // highest before lowest: surface 1 fills columns 5 and 6, surface 5 columns 13 and
                // 14.
                table.temperatures(i, 3 + 2 * k) = H[static_cast<std::size_t>(k)];
                table.temperatures(i, 4 + 2 * k) = L[static_cast<std::size_t>(k)];
            }
        }
        request(c, 1, SECTION_CURRENT, 0);
        // A blank line separates the passes. Once the group printed last belongs to the pass
        // numbered NTSPS, the line instead explains the ** of the heading.
        if (last_pass < NTSPS)
            write(" ");
        else
            write(" ** FOR PLAIN TUBES FIN TIP FOULING MEANS TUBE O.D. FOULING ");
    }
    request(c, 1, SECTION_CURRENT, 0);
    write(detail_closing_line());
}

void WRITE_TUBESIDE_PRESSURE_DROPS(Core& c, const ReportUnitLabels& CHDTU, const ReportUnitLengths& NCHDTU,
                                   int64_t NTSPS, const ReportUnitFactors& DTGNV, ArrayRef<const double> PDTSCW,
                                   ArrayRef<const double> PDTSPW, double PDTS1W, double PDTS2W, double PDTS3W,
                                   double PDTS4W) {
    const std::string label = report_label_field(CHDTU, NCHDTU, Q_PRESSURE_DIFFERENCE, 13);
    const double f = DTGNV(Q_PRESSURE_DIFFERENCE);
    const int64_t unit = detail_table_unit(c);
    auto write = [&](std::string_view record) { c.units.write_line(unit, record); };

    request(c, 6, SECTION_PLAIN, table_page_force(c, NTSPS + 8));
    write(" ");
    write(Line().T(3).A("TUBESIDE PRESSURE DROPS - ").A(label).view());
    write(Line().T(3).A(std::string(23, '*')).view());
    write(Line().T(45).A("EXIT").T(53).A("ACROSS").view());
    write(Line().T(12).A("INLET").T(20).A("INLET").T(29).A("INTO").T(37).A("ALONG").T(45).A("FROM").T(53).A("PASS")
              .T(66).A("OUTLET").T(74).A("OUTLET").view());
    write(Line().T(12).A("NOZZLES").T(20).A("HEADER").T(29).A("TUBES").T(37).A("TUBES").T(45).A("TUBES").T(53)
              .A("CONNECTIONS").T(66).A("HEADER").T(74).A("NOZZLES").view());
    for (int64_t p = 1; p <= NTSPS; ++p) {
        // The inlet nozzles and header belong to no pass, so they get a line of their own ahead of
        // pass 1. The outlet values likewise follow after the loop.
        if (p == 1) {
            request(c, 1, SECTION_CURRENT, 0);
            write(Line().T(11).F(7, 4, PDTS1W * f).F(8, 4, PDTS2W * f).view());
        }
        request(c, 1, SECTION_CURRENT, 0);
        Line l;
        l.T(3).A("PASS").I(3, p).T(28);
        // PDTSPW is stored part by part, not pass by pass. With four passes, the three parts of
        // pass 2 are elements 2, 6 and 10.
        for (int64_t k = 1; k <= 3; ++k) l.F(8, 4, PDTSPW((k - 1) * NTSPS + p) * f);
        // The last pass has no connection after it.
        if (p < NTSPS) l.F(8, 4, PDTSCW(p) * f);
        write(l.view());
    }
    request(c, 1, SECTION_CURRENT, 0);
    write(Line().T(64).F(8, 4, PDTS3W * f).F(8, 4, PDTS4W * f).view());
    request(c, 1, SECTION_CURRENT, 0);
    write(detail_closing_line());
}

void WRITE_XSIDE_PRESSURE_DROPS(Core& c, const ReportUnitLabels& CHDTU, int64_t JTPFA,
                                const ReportUnitLengths& NCHDTU, const FinalResultArray& WDPRES) {
    const std::string label = report_label_field(CHDTU, NCHDTU, Q_XSIDE_PRESSURE, 13);
    const int64_t unit = detail_table_unit(c);
    auto write = [&](std::string_view record) { c.units.write_line(unit, record); };
    // Ten lines cover the longest layouts: three for the title block, six for headings and values,
    // and the closing line. The layout without fans uses seven of them.
    request(c, 10, SECTION_PLAIN, 0);

    Line title;
    title.T(3).A("X-SIDE PRESSURE DROPS - ").A(label);
    if (JTPFA != NO_FANS) {
        int64_t value = JTPFA, option = DRAUGHT_OPTION, length = 0;
        std::array<char, 45> text{};
        OPTION_VALUE_TEXT(value, option, std::span<char>(text), length);
        // Only the first length characters of the buffer are text, so the title takes that part
        // and not the whole 45.
        title.A(std::string_view(text.data(), static_cast<std::size_t>(length))).A(" DRAUGHT EXCHANGER  ");
    } else {
        title.T(40).A("NO FANS CASE");
    }
    write(" ");
    write(title.view());
    write(Line().T(3).A(std::string(21, '*')).view());

    // Inches of water need three decimals to show what a pascal shows with one.
    const int d = label.substr(1, 3) == "INS" ? 3 : 1;
    // The label comes from the arguments but the multiplier from the shared values of the output
    // pass, so both must describe the same unit set when this is called.
    const double f = c.OUTPUT_PHASE_VALUES.DTGNV(Q_XSIDE_PRESSURE);
    auto v = [&](int64_t k) { return WDPRES(k) * f; };
    // A value line: the first value in columns 2-11, the others 8 wide from the columns given.
    auto values = [&](int64_t first, std::initializer_list<std::pair<int, int64_t>> rest) {
        Line l;
        l.T(2).F(10, d, v(first));
        for (const auto& [col, k] : rest) l.T(col).F(8, d, v(k));
        write(l.view());
    };
    if (JTPFA == FORCED) {
        write(Line().T(6).A("GROUND").T(20).A("FAN").T(31).A("FAN").T(42).A("FAN").T(74).A("PLENUM").view());
        write(Line().T(3).A("CLEARANCE").T(18).A("GUARD").T(29).A("INLET").T(38).A("SUPPORT").T(53).A("FAN").T(61)
                  .A("PLENUM").T(73).A("PENALTY").view());
        values(1, {{15, 2}, {26, 3}, {37, 4}, {48, 5}, {59, 6}, {72, 7}});
        write(Line().T(7).A("STEAM").view());
        write(Line().T(8).A("COIL").T(17).A("BUNDLE").T(27).A("LOUVRES").T(52).A("EXIT").T(59)
                  .A("BUOYANCY  ACCELERATION").view());
        // Component 13 is printed before 12 because the heading puts buoyancy ahead of
        // acceleration. The pairs are column and component number, not a running count.
        values(8, {{15, 9}, {26, 10}, {48, 11}, {59, 13}, {72, 12}});
    } else if (JTPFA == INDUCED) {
        write(Line().T(6).A("GROUND").T(29).A("STEAM").T(61).A("PLENUM").view());
        write(Line().T(3).A("CLEARANCE").T(16).A("LOUVRES").T(30).A("COIL").T(39).A("BUNDLE").T(50).A("PLENUM")
                  .T(61).A("PENALTY").view());
        // The same components as in the forced layout, rearranged for air that is drawn through
        // the bundle: louvres, coil and bundle come before the plenum, and the fan parts move to
        // the second block.
        values(1, {{15, 10}, {26, 8}, {37, 9}, {48, 6}, {59, 7}});
        write(Line().T(9).A("FAN").T(20).A("FAN").T(31).A("FAN").view());
        write(Line().T(7).A("GUARD").T(18).A("INLET").T(27).A("SUPPORT").T(42).A("FAN").T(52).A("EXIT").T(59)
                  .A("BUOYANCY  ACCELERATION").view());
        values(2, {{15, 3}, {26, 4}, {37, 5}, {48, 11}, {59, 13}, {72, 12}});
    } else {
        write(Line().T(7).A("STEAM").view());
        write(Line().T(8).A("COIL").T(17).A("BUNDLE").T(27).A("LOUVRES").view());
        // Without fans only the steam coil, bundle and louvres are listed. Other components that
        // hold a value are not shown here.
        values(8, {{15, 9}, {26, 10}});
    }
    write(detail_closing_line());
}

}  // namespace wymo
