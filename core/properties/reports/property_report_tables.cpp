/*
 * Prints one data set's liquid, temperature-enthalpy-quality and vapour tables on a given unit,
 * either as one row a point or as numbered line groups. PRINT_PROPERTY_TABLES runs the three table
 * writers in that order, and each takes its point count from the set index and converts stored
 * values through the report units. Mode 3 leaves out headings and page reservations and limits the
 * curve to the points the bank file can hold. The settings object is shared and changed on the
 * way: outside mode 2 each row table puts its own line number in the prefix before it prints.
 */
#include "core/properties/reports/property_report_tables.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/base/line_format.h"
#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/pages/package_page_control.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/state/phase_properties.h"

namespace wymo {

namespace {

// Together with the four letters below this caps a group at 4 x 6 = 24 values. A longer range
// would index past the letters, so callers limit their range first.
constexpr int64_t GROUP_VALUES_PER_LINE = 6;
constexpr std::string_view GROUP_LETTERS = " ABC";

// Unit texts of the tables by unit set.
constexpr std::array<std::string_view, 3> LIQUID_UNITS = {
    "      kg/m3    kJ/kg K     cpoise      W/m K    dyne/cm",
    "     lb/ft3   Btu/lb F        cp  BTU/H ft F    dyne/cm",
    "      kg/m3  kCal/kg K        cp  kCal/h m K    dyne/cm"};
constexpr std::array<std::string_view, 3> VAPOUR_UNITS = {
    "      kg/m3    kJ/kg K     cpoise      W/m K",
    "     lb/ft3   Btu/lb F        cp  BTU/H ft F",
    "      kg/m3  kCal/kg K        cp  kCal/h m K"};
constexpr std::array<std::string_view, 3> CURVE_UNITS = {
    "      kJ/kg                 kJ/kg  ", "     Btu/lb                Btu/lb  ",
    "    kCal/kg               kCal/kg  "};
constexpr std::array<std::string_view, 3> HEAT_LOAD_UNITS = {"         kW", "      Btu/h", "     kCal/h"};
constexpr std::array<std::string_view, 3> PHASE_UNITS = {
    " |     kJ/kg     kJ/kg   ", " |    Btu/lb    Btu/lb   ", " |   kCal/kg   kCal/kg   "};

// The unit set counts from 1, so sets 1 to 3 map to entries 0 to 2. The index is not checked: a
// set outside that range reads beyond the array.
std::string_view by_set(const std::array<std::string_view, 3>& texts, int64_t set) {
    return texts[static_cast<std::size_t>(set - 1)];
}

// Line group L of the values v(1..n): six F10.d fields a line after "L" and the letter of the
// line (blank, A, B, C). A count of 0 still writes its one blank line.
template <class Value>
void write_group(Core& c, int64_t unit, int64_t L, int64_t first, int64_t last, int d, Value value) {
    // With 14 values, 13 / 6 + 1 gives three lines: L, LA and LB, the last holding two values and
    // four blank fields. With 6 values, 5 / 6 + 1 gives one line.
    const int64_t n = std::max<int64_t>(last - first + 1, 0);
    const int64_t lines = (n - 1) / GROUP_VALUES_PER_LINE + 1;  // rounds towards zero, as n = 0 needs
    for (int64_t j = 1; j <= lines; ++j) {
        Line line;
        line.I(4, L).A(std::string(1, GROUP_LETTERS[static_cast<std::size_t>(j - 1)]));
        for (int64_t k = 1; k <= GROUP_VALUES_PER_LINE; ++k) {
            // Runs on past the last value in the final line. The test that follows keeps value()
            // from being called there, so an empty range never touches the tables.
            const int64_t i = first + (j - 1) * GROUP_VALUES_PER_LINE + k - 1;
            if (i <= last) line.F(10, d, value(i));
            else line.A(std::string(10, ' '));
        }
        write_line(c, unit, line);
    }
}

// 12 blanks, "deg " and the letter end in column 17, where a point row's temperature also ends
// (prefix 7, blanks 3, field 7). The unit texts then go on in steps of 11 characters, as the row
// fields do.
void write_unit_line(Core& c, int64_t unit, const PackageReportUnits& u, std::string_view texts) {
    write_line(c, unit, Line().X(12).A("deg ").A(std::string(1, u.temperature_letter)).A(texts));
}

// Heading of a liquid or vapour table, both layouts.
void write_table_heading(Core& c, int64_t unit, const PropertyReportSettings& s, std::string_view point_title,
                         std::string_view group_title, int64_t first_line, int64_t last_line,
                         bool blank_before_group, std::string_view columns) {
    const std::string second = Line().X(6).A("TEMPERATURE").A(columns).str();
    // Point rows get a title above the column names. Line groups get their line numbers instead,
    // each 11 characters after the one before, so that a number stands over the quantity its group
    // holds. Other flag values write no heading here.
    if (s.layout_flag == 0) {
        write_line(c, unit, "");
        write_line(c, unit, point_title);
        write_line(c, unit, second);
    } else if (s.layout_flag == 1) {
        if (blank_before_group) write_line(c, unit, "");
        Line line;
        line.A(group_title).I(3, first_line);
        for (int64_t L = first_line + 1; L <= last_line; ++L) line.X(8).I(3, L);
        write_line(c, unit, line);
        write_line(c, unit, second);
    }
}

// A liquid row: temperature, density, specific heat, viscosity in the form its size needs (Pa s
// as stored), conductivity, and the surface tension where it is given.
Line liquid_row(const PropertyReportSettings& s, double T, double density, double cp, double viscosity,
                double conductivity, double surface_tension) {
    const PackageReportUnits& u = s.units;
    Line line;
    line.A(s.prefix).X(3).F(7, 2, u.temperature(T)).X(2).F(9, 1, u.value(Q_DENSITY, density)).X(2)
        .F(9, 3, u.value(Q_SPECIFIC_HEAT, cp));
    // The limits below test the stored viscosity, not the converted one, so the form does not
    // depend on the unit set. 1 Pa s is 1000 cP, and 1000.0000 just fills F9.4; 1000 Pa s is
    // 1000000.00, which just fills F10.2. Each form takes 11 characters with its blanks, which
    // keeps the later columns in place.
    const double mu = u.value(Q_VISCOSITY, viscosity);
    if (viscosity <= 1.0) line.X(2).F(9, 4, mu);
    else if (viscosity <= 1000.0) line.X(1).F(10, 2, mu);
    else line.X(1).F(10, 0, mu);
    line.X(2).F(9, 4, u.value(Q_CONDUCTIVITY, conductivity));
    // A missing surface tension ends the row after the conductivity. The second-liquid table
    // relies on this to put its mass fraction in the free column.
    if (is_given(surface_tension)) line.X(2).F(9, 3, u.value(Q_SURFACE_TENSION, surface_tension));
    return line;
}

void print_liquid_tables(Core& c, PROPERTY_REPORT_CONTEXT& context, PropertyReportSettings& s, int64_t set,
                         int pass, int64_t unit) {
    const DATA_SET_CURVES& curves = c.DATA_SET_CURVES;
    const SECOND_LIQUID_TABLES& second = c.SECOND_LIQUID_TABLES;
    const PackageReportUnits& u = s.units;
    // The stored count is held to the table size before it serves as an index. At 0 nothing is
    // printed for the liquid, the second liquid included.
    const int64_t n = std::clamp<int64_t>(c.STREAM_SET_INDEX.SET_LIQUID_POINT_COUNT(set), 0, PACKAGE_TABLE_POINTS);
    if (n == 0) return;
    // Takes the row first and the point second, the reverse of the store. Rows 1 to 6 are
    // temperature, density, specific heat, viscosity, conductivity and surface tension.
    auto table = [&](int64_t row, int64_t i) { return curves.SET_LIQUID_TABLE(i, row, set); };

    // Reserved before the heading so that heading and rows stay together on a page. In the row
    // layout the 4 stands for the blank line, title, column names and units.
    if (pass == 1 && s.mode != 3) RESERVE_PRINT_LINES(c, context, s.layout_flag == 0 ? n + 4 : (n >= 7 ? 16 : 10));
    if (s.mode != 3) {
        write_table_heading(c, unit, s, "  **LIQUID DATA", "  **LIQUID    ", 311, 316, false,
                            "    DENSITY  SPEC.HEAT  VISCOSITY    TH.COND. SURF.TENS.");
        write_unit_line(c, unit, u, by_set(LIQUID_UNITS, u.set));
    }

    if (s.layout_flag != 0) {
        write_group(c, unit, 311, 1, n, 2, [&](int64_t i) { return u.temperature(table(1, i)); });
        write_group(c, unit, 312, 1, n, 1, [&](int64_t i) { return u.value(Q_DENSITY, table(2, i)); });
        write_group(c, unit, 313, 1, n, 3, [&](int64_t i) { return u.value(Q_SPECIFIC_HEAT, table(3, i)); });
        // Liquid viscosities span decades: the larger end of the table chooses the form.
        const double largest = std::max(table(4, 1), table(4, n));
        // One number of decimals serves the whole group. The limits match those of liquid_row: at
        // 1 Pa s, 1000.00000 cP just fills the ten characters, and anything larger needs fewer
        // decimals.
        const int d = largest > 1000.0 ? 0 : (largest > 1.0 ? 2 : 5);
        write_group(c, unit, 314, 1, n, d, [&](int64_t i) { return u.value(Q_VISCOSITY, table(4, i)); });
        write_group(c, unit, 315, 1, n, 5, [&](int64_t i) { return u.value(Q_CONDUCTIVITY, table(5, i)); });
        if (table(6, 1) > 1.0e-6)
            write_group(c, unit, 316, 1, n, 3, [&](int64_t i) { return u.value(Q_SURFACE_TENSION, table(6, i)); });
        // The second-liquid and effective-liquid tables exist only as point rows, so the group
        // layout ends here.
        return;
    }

    // The prefix stays in the shared settings, so the second-liquid and effective-liquid rows
    // below carry 310 too. In mode 2 the prefix the caller set is kept.
    if (s.mode != 2) s.prefix = " 310   ";
    for (int64_t i = 1; i <= n; ++i)
        write_line(c, unit, liquid_row(s, table(1, i), table(2, i), table(3, i), table(4, i), table(5, i), table(6, i)));

    if (second.SET_SECOND_LIQUID_FLAG(set) == 0) return;
    const int64_t n2 = std::clamp<int64_t>(second.SET_SECOND_LIQUID_COUNT(set), 0, PACKAGE_TABLE_POINTS);
    auto table2 = [&](int64_t row, int64_t i) { return second.SET_SECOND_LIQUID_TABLE(i, row, set); };
    write_line(c, unit, Line().A("  **2nd Liquid Phase").X(54).A("Mass Fract."));
    for (int64_t i = 1; i <= n2; ++i) {
        Line row = liquid_row(s, table2(1, i), table2(2, i), table2(3, i), table2(4, i), table2(5, i), table2(6, i));
        // Without a surface tension the fraction takes its place.
        const double fraction = second.CURVE_SECOND_LIQUID_FRACTION(i, set);
        // A row with a surface tension already reaches column 72, and the wider field puts the
        // fraction behind it, under its heading.
        if (is_given(table2(6, i))) row.F(12, 4, fraction);
        else row.X(2).F(9, 3, fraction);
        write_line(c, unit, row);
    }
    // The effective liquid is not stored as a table. It is looked up for the stream at the
    // second-liquid table's temperatures and the set's pressure.
    write_line(c, unit, "  **Effective Liquid Phase");
    // Asks for all five properties, which liquid_row receives in the order density, specific heat,
    // viscosity, conductivity, surface tension.
    const FArray<int64_t, 5> wanted{1, 1, 1, 1, 1};
    for (int64_t i = 1; i <= n2; ++i) {
        FArray<double, 5> r{};
        STREAM_PROPERTY_LOOKUP(c, s.stream, 0, 1, table2(1, i), curves.SET_PRESSURE(set), wanted.flat(), r.flat());
        write_line(c, unit, liquid_row(s, table2(1, i), r(1), r(2), r(3), r(4), r(5)));
    }
}

// The 20-character error text of T-h-x row i in the property report.
std::string error_text(const Core& c, const PackageReportUnits& u, int64_t set, int64_t i, int64_t last,
                       int64_t bubble, int64_t dew) {
    // The errors belong to the interval that starts at a point, and the last point starts none.
    if (i == last) return "|       ----    ----";
    const int64_t j = i + 1;
    const PROPERTY_PACKAGE_CONTROL& p = c.PROPERTY_PACKAGE_CONTROL;
    // Entry 1 of the deviations is the set's mean, which the set-up compares with its limit, so
    // row i reads entry i + 1.
    const double dT = p.CURVE_DEVIATION(j, set, 1);
    // Half the deviation is printed, but the limit applies to the full one: at a scale of 1, 0.2
    // prints as 0.10 and 3.0 as 1.5. Both forms put the decimal point in the same column. A
    // difference needs only the scale, no zero shift.
    std::string text = dT < 0.3 ? format_F(12, 2, dT * 0.5 / u.scale) : format_F(11, 1, dT * 0.5 / u.scale);
    text.resize(20, ' ');
    // A deviation this small is below what the check resolves.
    if (dT < 0.01) text.replace(8, 4, "  ? ");
    text[0] = '|';
    // The quality error is given for intervals inside the two-phase range. The dew point is left
    // out because the interval after it is all vapour.
    if ((i >= bubble && i < dew) || (j == 1 && dew >= 2))
        text.replace(12, 8, format_F(8, 3, p.CURVE_DEVIATION(j, set, 2) * 0.5));
    return text;
}

void print_curve_table(Core& c, PROPERTY_REPORT_CONTEXT& context, PropertyReportSettings& s, int64_t set, int pass,
                       int64_t unit) {
    const DATA_SET_CURVES& curves = c.DATA_SET_CURVES;
    const STREAM_SET_INDEX& index = c.STREAM_SET_INDEX;
    const LEVEL_PROPERTY_TABLES& level = c.LEVEL_PROPERTY_TABLES;
    const PackageReportUnits& u = s.units;
    const int64_t thx = c.STREAM_COMPONENT_DEFINITIONS.SET_THX_CODE(set);
    const int64_t phase = c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(set);
    const int64_t n = std::clamp<int64_t>(index.CURVE_POINT_COUNT(set), 0, PACKAGE_CURVE_POINTS);
    const int64_t bubble = index.CURVE_BUBBLE_INDEX(set);
    const int64_t dew = index.CURVE_DEW_INDEX(set);
    // Other codes go on with an empty curve: headings are still printed, and the group layout
    // still writes its numbered blank lines.
    if (n == 0 && thx == 1) return;

    if (pass == 1 && s.mode != 3) RESERVE_PRINT_LINES(c, context, s.layout_flag == 0 ? n + 4 : (n >= 7 ? 14 : 11));
    // Enthalpies and molecular weights by phase go to the first unit only, and only for a
    // two-phase set.
    const bool phase_columns = s.mode == 2 && pass == 1 && phase == 2;
    const bool report = s.mode == 2;

    if (s.mode != 3) {
        if (s.layout_flag == 0) {
            write_line(c, unit, "");
            write_line(c, unit, Line().A("  **T-h-x DATA").X(27).A("EFFECTIVE  ")
                                    .A(padded(report ? "| ESTIMATED ERROR IN" : "", 20))
                                    .A(padded(phase_columns ? " |    PHASE ENTHALPIES     MOL.WEIGHTS  " : "", 40)));
            write_line(c, unit, Line().X(6).A("TEMPERATURE   ENTHALPY    QUALITY  LATENT HT. ")
                                    .A(padded(report ? "|  THX INTERPOLATION" : "", 20))
                                    .A(padded(phase_columns ? " |    LIQUID    VAPOUR     LIQ.   VAP.  " : "", 40)));
        } else if (s.layout_flag == 1) {
            write_line(c, unit, "");
            write_line(c, unit, Line().A("  **T-H-X     ").I(3, 321).X(8).I(3, 322).X(8).I(3, 323));
            write_line(c, unit, Line().X(6).A("TEMPERATURE   ENTHALPY    QUALITY"));
        }
        if (s.heat_load_form) {
            write_line(c, unit, Line().X(18).A("(HEAT LOAD)"));
            write_unit_line(c, unit, u, by_set(HEAT_LOAD_UNITS, u.set));
        } else {
            // The temperature error is a difference, so its unit is K or F regardless of the zero
            // point of the temperature column.
            const std::string error_units =
                report ? (u.set == 2 ? "|     T(H)[F]   X(H)" : "|     T(H)[K]   X(H)") : "";
            write_line(c, unit, Line().X(12).A("deg ").A(std::string(1, u.temperature_letter))
                                    .A(by_set(CURVE_UNITS, u.set)).A(padded(error_units, 20))
                                    .A(padded(phase_columns ? by_set(PHASE_UNITS, u.set) : "", 40)));
        }
    }

    PointRange points{1, n};
    if (s.mode == 3) points = exported_curve_points(n, bubble, dew);

    auto T = [&](int64_t i) { return curves.CURVE_TEMPERATURE(i, set); };
    // The divisor already matches the heading chosen above, heat load or specific enthalpy, so
    // both forms share this column.
    auto h = [&](int64_t i) { return curves.CURVE_ENTHALPY(i, set) / s.enthalpy_divisor; };
    auto x = [&](int64_t i) { return curves.CURVE_QUALITY(i, set); };

    if (s.layout_flag != 0) {
        // Mode 3 has its range cut to 24 points already. Otherwise a curve of 25 points or more is
        // cut here, since a group has room for no more.
        const int64_t last = s.mode == 3 ? points.last : std::min<int64_t>(n, PACKAGE_TABLE_POINTS);
        const int64_t first = points.first;
        // Modes 0 and 1 write only the groups that the set's code calls for: code 2 gives
        // temperature alone, code 3 adds quality, and codes 1, 4 and 5 give all three. The other
        // modes write all three whatever the code.
        const bool listing = s.mode == 0 || s.mode == 1;
        write_group(c, unit, 321, first, last, 2, [&](int64_t i) { return u.temperature(T(i)); });
        if (!listing || thx == 1 || thx == 4 || thx == 5)
            write_group(c, unit, 322, first, last, s.heat_load_form && u.set != 1 ? 0 : 2, h);
        if (!listing || thx != 2) write_group(c, unit, 323, first, last, 3, x);
    } else {
        if (!report) s.prefix = " 320   ";
        for (int64_t i = points.first; i <= points.last; ++i) {
            const std::string error = report ? error_text(c, u, set, i, points.last, bubble, dew) : std::string(20, ' ');
            std::string phase_text(40, ' ');
            // Points outside the two-phase range keep only the separator. Inside it, the fields
            // add up to 2 + 10 + 10 + 2 + 7 + 7 + 2 = 40 characters, the width of the heading.
            if (phase_columns) {
                phase_text.replace(0, 2, " |");
                if (i >= bubble && i <= dew)
                    phase_text = Line().A(" |").F(10, 2, level.LEVEL_LIQUID_ENTHALPY(i, set) / s.enthalpy_divisor)
                                     .F(10, 2, level.LEVEL_VAPOUR_ENTHALPY(i, set) / s.enthalpy_divisor).X(2)
                                     .F(7, 1, level.LEVEL_LIQUID_MOL_WEIGHT(i, set))
                                     .F(7, 1, level.LEVEL_VAPOUR_MOL_WEIGHT(i, set)).A("  ").str();
            }
            Line row;
            row.A(s.prefix).X(3).F(7, 2, u.temperature(T(i))).X(2).F(9, 2, h(i)).X(2).F(9, 4, x(i));
            // The latent heat takes 2 + 9 + 2 characters, the same 13 that are left blank
            // otherwise, so the error column starts at the same place in each row. Both boundary
            // points are included, unlike in the error text.
            if (report && i >= bubble && i <= dew)
                row.X(2).F(9, 2, level.LEVEL_LATENT_HEAT(i, set) / s.enthalpy_divisor).X(2);
            else row.X(13);
            write_line(c, unit, row.A(error).A(phase_text));
        }
    }

    // Comes after the table and is not part of its reservation, hence the separate one for these
    // two lines.
    if (report && index.SET_PRESSURE_DEPENDENCE(set) == 2 && phase == 2) {
        RESERVE_PRINT_LINES(c, context, 2);
        write_line(c, unit, Line().A("  DERIVATIVES AT BUBBLE,DEW POINTS:  dT/dln(p) =")
                                .F(9, 2, curves.SET_BOUNDARY_SLOPE(1, set) / u.scale)
                                .F(9, 2, curves.SET_BOUNDARY_SLOPE(2, set) / u.scale));
        write_line(c, unit, Line().A("    ( UNITS AS FOR T,h ABOVE )    :  dh/dln(p) =")
                                .F(9, 2, u.value(Q_SPECIFIC_ENTHALPY, curves.SET_BOUNDARY_FACTOR(1, set)))
                                .F(9, 2, u.value(Q_SPECIFIC_ENTHALPY, curves.SET_BOUNDARY_FACTOR(2, set))));
    }
}

void print_vapour_table(Core& c, PROPERTY_REPORT_CONTEXT& context, PropertyReportSettings& s, int64_t set, int pass,
                        int64_t unit) {
    const DATA_SET_CURVES& curves = c.DATA_SET_CURVES;
    const PackageReportUnits& u = s.units;
    const int64_t n = std::clamp<int64_t>(c.STREAM_SET_INDEX.SET_VAPOUR_POINT_COUNT(set), 0, PACKAGE_TABLE_POINTS);
    if (n == 0) return;
    auto table = [&](int64_t row, int64_t i) { return curves.SET_VAPOUR_TABLE(i, row, set); };

    // With six points or fewer, the group layout takes four heading lines and five groups, 9 in
    // all. From 7 to 12 points each group needs two lines, which gives 14.
    if (pass == 1 && s.mode != 3) RESERVE_PRINT_LINES(c, context, s.layout_flag == 0 ? n + 4 : (n >= 7 ? 14 : 9));
    if (s.mode != 3) {
        write_table_heading(c, unit, s, "  **VAPOUR DATA", "  **VAPOUR    ", 331, 335, true,
                            "    DENSITY  SPEC.HEAT  VISCOSITY    TH.COND.");
        write_unit_line(c, unit, u, by_set(VAPOUR_UNITS, u.set));
    }
    if (s.layout_flag != 0) {
        write_group(c, unit, 331, 1, n, 2, [&](int64_t i) { return u.temperature(table(1, i)); });
        write_group(c, unit, 332, 1, n, 3, [&](int64_t i) { return u.value(Q_DENSITY, table(2, i)); });
        // Vapour densities get three decimals where the liquid has one, and the viscosity below a
        // fixed five, since vapour values are small and need no choice of form by size.
        write_group(c, unit, 333, 1, n, 3, [&](int64_t i) { return u.value(Q_SPECIFIC_HEAT, table(3, i)); });
        write_group(c, unit, 334, 1, n, 5, [&](int64_t i) { return u.value(Q_VISCOSITY, table(4, i)); });
        write_group(c, unit, 335, 1, n, 5, [&](int64_t i) { return u.value(Q_CONDUCTIVITY, table(5, i)); });
        return;
    }
    // Needed again because the curve table has left 320 in the shared prefix.
    if (s.mode != 2) s.prefix = " 330   ";
    for (int64_t i = 1; i <= n; ++i)
        write_line(c, unit, Line().A(s.prefix).X(3).F(7, 2, u.temperature(table(1, i)))
                                .X(2).F(9, 3, u.value(Q_DENSITY, table(2, i)))
                                .X(2).F(9, 3, u.value(Q_SPECIFIC_HEAT, table(3, i)))
                                .X(2).F(9, 5, u.value(Q_VISCOSITY, table(4, i)))
                                .X(2).F(9, 5, u.value(Q_CONDUCTIVITY, table(5, i))));
}

}  // namespace

// With n = 25 and the bubble point first, points 2 to 25 remain. With n = 26, bubble point first
// and dew point last, both ends go and 2 to 25 remain. With n = 25 and the bubble point further
// in, the final limit cuts the range to 1 to 24.
PointRange exported_curve_points(int64_t n, int64_t bubble_index, int64_t dew_index) {
    PointRange r{1, n};
    if (n >= PACKAGE_TABLE_POINTS + 1) {
        if (bubble_index == 1) {
            r.first = 2;
            // The dew end is given up only if dropping the first point still leaves more than 24.
            if (dew_index == n && r.last - r.first >= PACKAGE_TABLE_POINTS) r.last = n - 1;
        }
    }
    // The bank file's tables hold 24 points; more would not read back.
    r.last = std::min(r.last, r.first + PACKAGE_TABLE_POINTS - 1);
    return r;
}

void PRINT_PROPERTY_TABLES(Core& c, PROPERTY_REPORT_CONTEXT& context, PropertyReportSettings& settings, int64_t set,
                           int pass, int64_t unit) {
    // The order matters to a reader of the output: the line numbers rise from 310 through 320 to
    // 330.
    if (!settings.curve_only) print_liquid_tables(c, context, settings, set, pass, unit);
    print_curve_table(c, context, settings, set, pass, unit);
    if (!settings.curve_only) print_vapour_table(c, context, settings, set, pass, unit);
}

}  // namespace wymo
