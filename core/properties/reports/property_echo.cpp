/*
 * Echoes the input of one data set to the first report unit, under its input line numbers and
 * converted from SI to the context's unit set. PRINT_STREAM_PROPERTY_INPUT gathers the set's
 * codes, writes a head block in two columns and then those of the liquid, T-h-x and vapour tables
 * that the data source, phase and T-h-x code call for. Codes become fixed-width texts through
 * option_text, and table rows go through write_row, which wraps after six points. Lines are
 * reserved ahead of each block, so a row added to a block must be added to its reservation too.
 */
#include "core/properties/reports/property_echo.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/base/line_format.h"
#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/pages/package_page_control.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/run/run_blocks.h"

namespace wymo {

namespace {

// Rows of the unit table that the echo prints in.
constexpr int64_t Q_TEMPERATURE_SCALE = 1;
// The same names exist in package_report_units.h at namespace level. Including that header here
// would make their unqualified use in PRINT_STREAM_PROPERTY_INPUT ambiguous, so the two lists have
// to be kept in step by hand.
constexpr int64_t Q_TEMPERATURE_OFFSET = 2;
constexpr int64_t Q_DENSITY = 3;
constexpr int64_t Q_SPECIFIC_HEAT = 4;
constexpr int64_t Q_VISCOSITY = 5;
constexpr int64_t Q_CONDUCTIVITY = 6;
constexpr int64_t Q_SURFACE_TENSION = 7;
constexpr int64_t Q_PRESSURE = 8;
constexpr int64_t Q_SPECIFIC_ENTHALPY = 9;
constexpr int64_t Q_HEAT_LOAD = 10;
constexpr int64_t Q_MASS_FLOW = 11;

// Temperature labels by label set: set 3 is the absolute one, printed only for unit sets 4-6
// (unit set 3 prints the set 1 label).
constexpr std::string_view TEMPERATURE_LABELS[3] = {"     deg C", "     deg F", "     deg K"};

// Option texts, printed unchanged; a code outside a list prints blanks.
constexpr std::string_view DATA_SOURCE_TEXTS[9] = {
    " =DIR(OLD)", "=USER BANK", " =DELK-VLE", " =PPDS-VLE", "=         ",
    " =DELK-VLE", "    =DIPPR", "   =DARERI", "=DIR.INPUT"};
// Looked up with the phase code + 1: 0 is liquid, 1 vapour and 2 two-phase.
constexpr std::string_view PHASE_TEXTS[3] = {"=LIQ. ONLY", "=VAP. ONLY", "  =2-PHASE"};
// Looked up with the T-h-x code itself, which counts from 1, so a code of 0 prints blanks.
constexpr std::string_view THX_TEXTS[5] = {
    " =USE INPUT/CALC. DATA", "=TEMPERATURES FROM 321", "=DEW/BUB. PT. ON 321,3",
    " =HEAT LOAD FROM 321,2", "=HEAT LOAD, X ON 321-3"};
// Looked up with the code + 1, so 0 prints as not yet set.
constexpr std::string_view PRESSURE_DEPENDENCE_TEXTS[3] = {"=NOT YET SET", "   =NOT USED", "       =USED"};
// By method code + 1, when the PPDS databank's names are switched on.
constexpr std::string_view PPDS_VLE_TEXTS[33] = {
    "   =UNSPEC", "      =RKS", "      =API", "       =PR", "    =IDEAL", "   =WILSON", "  =AWILSON",
    "     =NRLL", "  =UNIQUAC", "   =UNIFAC", "      =LKP", "    =INRTL", "  =IUNIFAC", " =RKWILSON",
    "     =RWKA", "   =RKNRTL", "=RKUNIQUAC", " =RKUNIFAC", "=ARKWILSON", "    =ARKWA", "  =ARKNRTL",
    "ARKUNIQUAC", "=APIUNIFAC", "  =PWILSON", "      =PWA", "    =PNRTL", " =PUNIQUAC", " =PRUNIFAC",
    "=LKPWILSON", "    =LKPWA", "  =LKPNRTL", "LKPUNIQUAC", "=LKPUNIFAC"};
// The older names: method code + 1, entry 10 for the DARERI source, 11 for the direct ones.
constexpr std::string_view VLE_TEXTS[11] = {
    "    =IDEAL", "   =S.R.K.", " =WILSON A", "   =UNIFAC", "P-ROBINSON", " =RKS(API)",
    "   =L.K.P.", "  =UNIQUAC", "UNIFAC-LLE", "SEE DARERI", " UNDEFINED"};

// Evaluated by the compiler in the assertion below, so it costs nothing at run time.
template <std::size_t N>
constexpr bool all_of_length(const std::string_view (&texts)[N], std::size_t length) {
    for (std::string_view t : texts)
        if (t.size() != length) return false;
    return true;
}
// The report's columns depend on these widths: 10 for most lists, 22 for the T-h-x texts and 12
// for the pressure dependence. A text edited to another length stops the build instead of shifting
// a column.
static_assert(all_of_length(DATA_SOURCE_TEXTS, 10) && all_of_length(PHASE_TEXTS, 10) &&
              all_of_length(THX_TEXTS, 22) && all_of_length(PRESSURE_DEPENDENCE_TEXTS, 12) &&
              all_of_length(PPDS_VLE_TEXTS, 10) && all_of_length(VLE_TEXTS, 10) &&
              all_of_length(TEMPERATURE_LABELS, 10));

// Entry `entry` (from 1) of a list, or blanks of the list's width.
template <std::size_t N>
std::string option_text(const std::string_view (&texts)[N], int64_t entry) {
    // The first text gives the width of the blanks, which works because a list's texts are equally
    // long. Phase code 2 asks for entry 3 and gets the two-phase text; code 3 asks for entry 4 and
    // gets ten blanks, as does -1 with entry 0.
    if (entry < 1 || entry > static_cast<int64_t>(N)) return std::string(texts[0].size(), ' ');
    return std::string(texts[entry - 1]);
}

// A full line is 33 + 6 * 12 = 105 characters: the row lead, then two blanks and a ten-character
// number for each point.
constexpr int64_t POINTS_PER_LINE = 6;
constexpr int64_t ROW_LEAD = 33;  // row text (23) and label (10)

// The report's unit set: factors of set r, the temperature label, absolute temperatures for 4-6.
struct EchoUnits {
    // Not owned; null until echo_units sets it, and the methods below read it without a test.
    const PROPERTY_UNIT_TABLE* table = nullptr;
    // Column of the factor and label tables, 1 to 3.
    int64_t r = 1;
    // Entry of TEMPERATURE_LABELS, 1 to 3. It is kept apart from r because the label does not
    // follow the factor set for unit sets 3 to 6.
    int64_t t = 1;
    bool absolute = false;

    // Subtracts the offset before dividing by the scale, so the offset is in kelvin. Absolute sets
    // take no offset and keep just the scale.
    double temperature(double kelvin) const {
        const double offset = absolute ? 0.0 : table->UNIT_FACTOR_TABLE(Q_TEMPERATURE_OFFSET, r);
        return (kelvin - offset) / table->UNIT_FACTOR_TABLE(Q_TEMPERATURE_SCALE, r);
    }
    double value(int64_t q, double si) const { return si / table->UNIT_FACTOR_TABLE(q, r); }
    // A view into the unit table, valid as long as that table is.
    std::string_view label(int64_t q) const { return table->PROPERTY_UNIT_LABELS(q, r).view(); }
    std::string_view temperature_label() const { return TEMPERATURE_LABELS[t - 1]; }
};

EchoUnits echo_units(const Core& c, int64_t code) {
    // The unit set must be 1-6; another code prints as SI.
    if (code < 1 || code > 6) code = 1;
    EchoUnits u;
    u.table = &c.PROPERTY_UNIT_TABLE;
    // Unit sets 4 to 6 reuse the factors of 1 to 3. Code 3 gives r = 3 with the deg C label, code
    // 6 gives r = 3 with the deg K label and no offset.
    u.r = code <= 3 ? code : code - 3;
    u.t = code == 3 ? 1 : (code > 3 ? 3 : code);
    u.absolute = code > 3;
    return u;
}

// One table row: its text and label, points 1 to min(n, 6), then points 7 to n on continuation
// lines of six. decimals(first, last) gives the F10 decimals of the line holding those points.
template <class Value, class Decimals>
void write_row(Core& c, int64_t unit, std::string_view text, std::string_view label, int64_t n, Value value,
               Decimals decimals) {
    // With n = 8 this writes points 1 to 6 and then 7 to 8. With n = 14 there are three lines, and
    // the last two share the decimals found for points 7 and 14. A count of zero or less writes
    // nothing. Both functions receive point numbers that count from 1.
    for (int64_t first = 1; first <= n; first += POINTS_PER_LINE) {
        const int64_t last = std::min(n, first + POINTS_PER_LINE - 1);
        Line line;
        if (first == 1) line.A(23, text).A(10, label);
        else line.X(ROW_LEAD);
        // A continuation line takes the form of its first line's points 7 and n.
        const int d = first == 1 ? decimals(1, last) : decimals(POINTS_PER_LINE + 1, n);
        for (int64_t i = first; i <= last; ++i) line.X(2).F(10, d, value(i));
        c.units.write_line(unit, line.str());
    }
}

// For rows whose number of decimals does not depend on their values; the two point numbers are
// ignored.
auto fixed_decimals(int d) {
    return [d](int64_t, int64_t) { return d; };
}

// Takes two lines, the blank one and the text, which count towards the block's length.
void write_heading(Core& c, int64_t unit, std::string_view heading) {
    c.units.write_line(unit, "");
    c.units.write_line(unit, heading);
}

}  // namespace

void PRINT_STREAM_PROPERTY_INPUT(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t s) {
    const int64_t unit = context.first_unit;
    // The echo goes to the first unit alone, so without one there is nothing to do. The set number
    // is checked here because it subscripts nearly every array below.
    if (unit < 1 || s < 1 || s > PACKAGE_DATA_SETS) return;

    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    const STREAM_SET_INDEX& index = c.STREAM_SET_INDEX;
    const DATA_SET_CURVES& curves = c.DATA_SET_CURVES;
    const PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    const EchoUnits u = echo_units(c, context.unit_set);

    const int64_t stream = index.SET_STREAM(s);
    // A set may carry a stream number outside the tables. It is still printed as it stands, but
    // level and molecular weight then show 0 instead of being read out of range.
    const bool has_stream = stream >= 1 && stream <= PACKAGE_STREAMS;
    // The position of the set among those of its stream: if the stream's first set is 4, set 6 is
    // pressure level 3.
    const int64_t level = has_stream ? s - index.STREAM_FIRST_SET(stream) + 1 : 0;
    const double mol_weight = has_stream ? index.STREAM_MOL_WEIGHT(stream) : 0.0;
    const int64_t source = d.SET_DATA_SOURCE(s);
    // The two negative source codes are moved to the list's last entries, -1 to 8 and -2 to 9. The
    // head block prints this entry number, while the tests further down use the code as held.
    const int64_t source_entry = source == -1 ? 8 : (source == -2 ? 9 : source);
    const int64_t phase = d.SET_PHASE_CODE(s);
    const int64_t thx = d.SET_THX_CODE(s);
    const int64_t vle = d.SET_VLE_METHOD(s);
    const int64_t dependence = index.SET_PRESSURE_DEPENDENCE(s);
    // A flow of 1 kg/s means none: the T-h-x table then holds specific enthalpies, else heat loads.
    const double flow = d.SET_HEAT_LOAD_FLOW(s);
    const bool heat_loads = std::abs(flow - 1.0) >= 0.001;
    // One given value out of the three is enough to print the shear data, which adds a line to the
    // head block.
    const bool non_newtonian = IS_GIVEN(x.SET_LINE305(1, s)) || IS_GIVEN(x.SET_LINE305(2, s)) ||
                               IS_GIVEN(x.SET_LINE305(3, s));

    std::string vle_text;
    if (c.DATABANK_SWITCHES.PPDS_SWITCH == 2) {
        vle_text = option_text(PPDS_VLE_TEXTS, vle + 1);
    } else {
        int64_t entry = vle + 1;
        // Some sources override the method code: 8 and -1 lead to entry 10, and 1, 2, 9 and -2 to
        // entry 11. The raw source code is tested, hence both the positive and the negative forms.
        // Other sources keep the method's own name.
        if (source == 8 || source == -1) entry = 10;
        else if (source == 1 || source == 2 || source == 9 || source == -2) entry = 11;
        vle_text = option_text(VLE_TEXTS, entry);
    }

    RESERVE_PRINT_LINES(c, context, non_newtonian ? 13 : 12);
    c.units.write_line(unit, Line().X(2).A(std::string(77, '-')).str());
    c.units.write_line(unit, "");
    c.units.write_line(unit, Line().A("  *** STREAM").I(2, stream).A(",  PRESSURE LEVEL").I(2, level)
                                 .A(":  INPUT DATA SET").I(2, s).A(":  ")
                                 .A(20, c.PROPERTY_NAME_STORE.SET_SHORT_NAME(s).view()).str());
    c.units.write_line(unit, "");

    const std::string_view blank10 = "          ";
    // Left half of a paired row, 60 characters wide: 33 of text, 10 of option, 5 for the equals
    // sign with its blanks, 6 for the number and 6 blanks. Texts passed in must be 33 characters
    // long, or the right half shifts.
    auto left = [](std::string_view text, std::string_view option, int64_t value) {
        Line l;
        l.A(text).A(10, option).A("  =  ").I(6, value).X(6);
        return l;
    };
    // Appends the right half to the line it is given and returns the finished text, so a line made
    // by left() can be completed once.
    auto right = [](Line& l, std::string_view text, std::string_view label, int d, double value) {
        l.A(text).A(10, label).A("  =  ").F(10, d, value);
        return l.str();
    };
    Line l1 = left(" 302.1  STREAM NUMBER            ", blank10, stream);
    c.units.write_line(unit, right(l1, " 303.1  REFERENCE PRESSURE       ", u.label(Q_PRESSURE), 4,
                                   u.value(Q_PRESSURE, curves.SET_PRESSURE(s))));
    // A flow that stands for none is printed as 0, not as the 1 kg/s that is held.
    Line l2 = left("    .2  NUMBER OF COMPONENTS     ", blank10, d.SET_COMPONENT_COUNT(s));
    c.units.write_line(unit, right(l2, "    .2  FLOWRATE (FOR HEAT LOAD) ", u.label(Q_MASS_FLOW), 2,
                                   heat_loads ? u.value(Q_MASS_FLOW, flow) : 0.0));
    Line l3 = left("    .3  PHASE:                   ", option_text(PHASE_TEXTS, phase + 1), phase);
    c.units.write_line(unit, right(l3, "    .3  MOLECULAR WEIGHT         ", blank10, 1, mol_weight));
    Line l4 = left("    .4  DATA SOURCE:             ", option_text(DATA_SOURCE_TEXTS, source_entry), source_entry);
    c.units.write_line(unit, right(l4, "    .4  LOWER TEMPERATURE LIMIT  ", u.temperature_label(), 2,
                                   u.temperature(d.SET_TEMPERATURE_RANGE(1, s))));
    Line l5 = left("    .5  DATABANK CODE            ", blank10, d.SET_BANK_CODE(s));
    c.units.write_line(unit, right(l5, "    .5  UPPER TEMPERATURE LIMIT  ", u.temperature_label(), 2,
                                   u.temperature(d.SET_TEMPERATURE_RANGE(2, s))));
    Line l6;
    // Built by hand because four one-digit codes take the place of the single number. Two blanks
    // and four digits fill the same six columns, so the right half still starts after character
    // 60.
    l6.A("    .6  OUTPUT  (INPUT,STREAM,COMPOSN,COMP)  =  ").X(2);
    for (int64_t k = 1; k <= 4; ++k) l6.I(1, d.SET_OUTPUT_CODE(k, s));
    l6.X(6).A("    .6  V.L.E. METHOD:           ").A(10, vle_text).A("  =  ").I(10, vle);
    c.units.write_line(unit, l6.str());

    Line thx_line;
    // The option is 22 characters here and 12 in the next line, but the texts before them are 21
    // and 31 long. Both therefore come to 43, and the numbers stand under those of the rows above.
    thx_line.A(" 304.1  T-H-X CODE:  ").A(22, option_text(THX_TEXTS, thx)).A("  =  ").I(6, thx);
    Line dependence_line;
    dependence_line.A("    .2  PRESSURE DEPENDENCE    ")
        .A(12, option_text(PRESSURE_DEPENDENCE_TEXTS, dependence + 1)).A("  =  ").I(6, dependence);
    // The two lines are held back until here because shear data go on their right halves. Without
    // such data they are written as they are.
    if (non_newtonian) {
        // Shear rate (1/s) and exponents as held: they have no unit to convert.
        thx_line.X(6).A(" 305.1  REFERENCE SHEAR RATE             /S  =  ").F(10, 0, x.SET_SHEAR_RATE(s));
        dependence_line.X(6).A("    .2  POWER LAW EXPONENT (1)  (NON-       =  ")
            .F(10, 3, x.SET_POWER_LAW_EXPONENTS(1, s));
        c.units.write_line(unit, thx_line.str());
        c.units.write_line(unit, dependence_line.str());
        // Sixty blanks replace the left half, which has nothing to show in this row.
        c.units.write_line(unit, Line().X(60).A("    .3  POWER LAW EXPONENT (2)   NEWTONIAN)  =  ")
                                     .F(10, 3, x.SET_POWER_LAW_EXPONENTS(2, s)).str());
    } else {
        c.units.write_line(unit, thx_line.str());
        c.units.write_line(unit, dependence_line.str());
    }

    // Counts beyond a table's points would read past it.
    const int64_t n_liquid = std::min<int64_t>(index.SET_LIQUID_POINT_COUNT(s), PACKAGE_TABLE_POINTS);
    const int64_t n_curve = std::min<int64_t>(index.CURVE_POINT_COUNT(s), PACKAGE_CURVE_POINTS);
    const int64_t n_vapour = std::min<int64_t>(index.SET_VAPOUR_POINT_COUNT(s), PACKAGE_TABLE_POINTS);
    bool liquid_table = false, curve_table = false, vapour_table = false;
    // Sources up to 2, the negative ones included, have property tables to show. The phase then
    // decides: 0 shows liquid, 1 vapour and 2 both. The T-h-x table appears for two phases, or
    // when its first temperature is given.
    if (source <= 2) {
        liquid_table = phase != 1;
        curve_table = phase == 2 || IS_GIVEN(curves.CURVE_TEMPERATURE(1, s));
        vapour_table = phase > 0;
    } else {
        // Other sources show at most the T-h-x table, and just for T-h-x codes above 1; code 1 is
        // the one whose text names input or calculated data.
        curve_table = thx > 1;
    }

    if (liquid_table && n_liquid > 0) {
        auto liquid = [&](int64_t row, int64_t i) { return curves.SET_LIQUID_TABLE(i, row, s); };
        const bool surface_tension = IS_GIVEN(liquid(6, 1));
        const int64_t rows = surface_tension ? 6 : 5;
        // Above six points a row is counted as two lines, the second being its continuation.
        RESERVE_PRINT_LINES(c, context, n_liquid > POINTS_PER_LINE ? 2 * rows + 1 : rows + 1);
        write_heading(c, unit, "  ** LIQUID PROPERTIES ");
        write_row(c, unit, " 311  TEMPERATURE      ", u.temperature_label(), n_liquid,
                  [&](int64_t i) { return u.temperature(liquid(1, i)); }, fixed_decimals(2));
        write_row(c, unit, " 312  LIQ. DENSITY     ", u.label(Q_DENSITY), n_liquid,
                  [&](int64_t i) { return u.value(Q_DENSITY, liquid(2, i)); }, fixed_decimals(1));
        write_row(c, unit, " 313  LIQ. SPEC. HEAT  ", u.label(Q_SPECIFIC_HEAT), n_liquid,
                  [&](int64_t i) { return u.value(Q_SPECIFIC_HEAT, liquid(3, i)); }, fixed_decimals(3));
        // Viscosities span decades: the form follows the larger SI value (Pa s) at the line's ends.
        write_row(c, unit, " 314  LIQ. VISCOSITY   ", u.label(Q_VISCOSITY), n_liquid,
                  [&](int64_t i) { return u.value(Q_VISCOSITY, liquid(4, i)); },
                  [&](int64_t first, int64_t last) {
                      // Compares the SI values, not the converted ones, so the choice does not
                      // change with the unit set. A larger end value of 0.5 gives 5 decimals, 50
                      // gives 2 and 2000 gives none. Points between the two ends are not looked
                      // at.
                      const double v = std::max(liquid(4, first), liquid(4, last));
                      return v < 1.0 ? 5 : (v < 1000.0 ? 2 : 0);
                  });
        write_row(c, unit, " 315  LIQ. THERM.COND. ", u.label(Q_CONDUCTIVITY), n_liquid,
                  [&](int64_t i) { return u.value(Q_CONDUCTIVITY, liquid(5, i)); }, fixed_decimals(5));
        if (surface_tension)
            write_row(c, unit, " 316  SURFACE TENSION  ", u.label(Q_SURFACE_TENSION), n_liquid,
                      [&](int64_t i) { return u.value(Q_SURFACE_TENSION, liquid(6, i)); }, fixed_decimals(3));
    }

    if (curve_table && n_curve > 0) {
        // Three rows: 2 * 3 + 1 = 7 lines when they continue, 3 + 1 = 4 when they do not. The heat
        // load and enthalpy rows exclude each other, so they count as one.
        RESERVE_PRINT_LINES(c, context, n_curve > POINTS_PER_LINE ? 7 : 4);
        write_heading(c, unit, "  ** T-H-X DATA        ");
        write_row(c, unit, " 321  TEMPERATURE      ", u.temperature_label(), n_curve,
                  [&](int64_t i) { return u.temperature(curves.CURVE_TEMPERATURE(i, s)); }, fixed_decimals(2));
        // The same array holds heat loads or specific enthalpies depending on the flow, so name,
        // label, factor and decimals must change together. A mismatch would print plausible
        // numbers in the wrong unit.
        if (heat_loads)
            write_row(c, unit, " 322  HEAT LOAD        ", u.label(Q_HEAT_LOAD), n_curve,
                      [&](int64_t i) { return u.value(Q_HEAT_LOAD, curves.CURVE_ENTHALPY(i, s)); }, fixed_decimals(0));
        else
            write_row(c, unit, " 322  SPEC. ENTHALPY   ", u.label(Q_SPECIFIC_ENTHALPY), n_curve,
                      [&](int64_t i) { return u.value(Q_SPECIFIC_ENTHALPY, curves.CURVE_ENTHALPY(i, s)); },
                      fixed_decimals(2));
        // Quality has no unit, so the label is blank and the value is printed as held.
        write_row(c, unit, " 323  QUALITY          ", blank10, n_curve,
                  [&](int64_t i) { return curves.CURVE_QUALITY(i, s); }, fixed_decimals(3));
    }

    if (vapour_table && n_vapour > 0) {
        // Rows are laid out as in the liquid table, temperature first, but no surface tension row
        // is read. That leaves five rows, and the reservation is 2 * 5 + 1 = 11 or 5 + 1 = 6
        // lines.
        auto vapour = [&](int64_t row, int64_t i) { return curves.SET_VAPOUR_TABLE(i, row, s); };
        RESERVE_PRINT_LINES(c, context, n_vapour > POINTS_PER_LINE ? 11 : 6);
        write_heading(c, unit, "  ** VAPOUR PROPERTIES ");
        write_row(c, unit, " 331  TEMPERATURE      ", u.temperature_label(), n_vapour,
                  [&](int64_t i) { return u.temperature(vapour(1, i)); }, fixed_decimals(2));
        // Three decimals, where the liquid density has one, because vapour densities are usually
        // far smaller.
        write_row(c, unit, " 332  VAP. DENSITY     ", u.label(Q_DENSITY), n_vapour,
                  [&](int64_t i) { return u.value(Q_DENSITY, vapour(2, i)); }, fixed_decimals(3));
        write_row(c, unit, " 333  VAP. SPEC. HEAT  ", u.label(Q_SPECIFIC_HEAT), n_vapour,
                  [&](int64_t i) { return u.value(Q_SPECIFIC_HEAT, vapour(3, i)); }, fixed_decimals(3));
        write_row(c, unit, " 334  VAP. VISCOSITY   ", u.label(Q_VISCOSITY), n_vapour,
                  [&](int64_t i) { return u.value(Q_VISCOSITY, vapour(4, i)); }, fixed_decimals(5));
        write_row(c, unit, " 335  VAP. THERM.COND. ", u.label(Q_CONDUCTIVITY), n_vapour,
                  [&](int64_t i) { return u.value(Q_CONDUCTIVITY, vapour(5, i)); }, fixed_decimals(5));
    }
}

}  // namespace wymo
