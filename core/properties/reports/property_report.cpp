/*
 * Prints one data set of the property package as an input listing, a stream summary with tables,
 * or numbered bank-file lines. PROPERTY_REPORT checks its arguments, works out which units are
 * wanted, then fills a ReportFrame with the set's facts and a PropertyReportSettings for the
 * external table writer, both once before any output. Up to two passes follow, one per report
 * unit, and the write_ helpers read the frame so that both units show the same values. Page
 * reservations made here and legends belong to pass 1. Helpers only read the shared blocks and
 * send text through write_line, so the order of calls is the order of lines on paper.
 */
#include "core/properties/reports/property_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "core/base/line_format.h"
#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/pages/package_page_control.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/package_report_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/reports/component_report.h"
#include "core/properties/reports/package_report_units.h"
#include "core/properties/reports/property_report_tables.h"
#include "core/run/run_blocks.h"

namespace wymo {

namespace {

// Code-to-text tables of the stream summary, 15 characters each, by code from 0.
constexpr std::array<std::string_view, 10> DATA_SOURCE_TEXTS = {
    "               ", " 1=Direct Input", "2=USER DATABANK", "   3=COMPONENTS", "         4=PPDS",
    "NEL40 COMPONENT", "  NEL40 MIXTURE", "   7=DIPPR BANK", "       8=VARMEX", " 9=DIRECT INPUT"};
// Indexed directly by the stored diffusion type. Code 7 here is the same value that makes the
// summary add its shear-rate line.
constexpr std::array<std::string_view, 9> STREAM_TYPE_TEXTS = {
    "        0=UNSET", "  1=HYDROCARBON", "  2=REFRIGERANT", "3=OTHER ORGANIC", "      4=AQUEOUS",
    "          5=AIR", "      6=CRYOGEN", "7=NON-NEWTONIAN", "     8=FLUE GAS"};
constexpr std::array<std::string_view, 5> MIXING_RULE_TEXTS = {
    "      0=DEFAULT", " 1=NEL40 MIXING", "  2=DELK MIXING", "     3=OLD DELK", "RESET->OLD DELK"};
// Code 0 is blank on purpose: code_text treats a blank entry as having no text and prints "
// 0=UNDEFINED" instead.
constexpr std::array<std::string_view, 6> THX_OVERRIDE_TEXTS = {
    "               ", "         1=NONE", " 2=TEMPERATURES", " 3=BUBBLE/DEW T", "  4=REPLACE T-h",
    "5=REPLACE T-h-x"};
// Entry 3 reads "2=INTERPOLATED" because the stored code is still 2; shown_dependence returns 3
// just to select this wording.
constexpr std::array<std::string_view, 4> PRESSURE_DEPENDENCE_TEXTS = {
    "               ", "      1=IGNORED", "    2=ESTIMATED", " 2=INTERPOLATED"};
constexpr std::array<std::string_view, 3> STREAM_PHASE_TEXTS = {
    "       0=LIQUID", "       1=VAPOUR", "    2=TWO-PHASE"};
// Holds codes 0 to 2 alone. The summary takes the texts for codes 3 to 8 from PPDS_METHOD_NAMES.
constexpr std::array<std::string_view, 3> VLE_METHOD_TEXTS = {
    "        0=IDEAL", "     1=SRK(RKS)", "     2=NOT USED"};
// PPDS VLE method names, 13 characters, by method code 0-8.
constexpr std::array<std::string_view, 9> PPDS_METHOD_NAMES = {
    "NOT SPECIFIED", "       R.K.S.", "     WILSON A", "       UNIFAC", "PENG ROBINSON",
    "  R.K.S.(API)", "       L.K.P.", "      UNIQUAC", " UNIFAC (LLE)"};
// Indexed by the report unit set minus one, so that set must be 1, 2 or 3 here; the lookup has no
// range check.
constexpr std::array<std::string_view, 3> PRESSURE_UNIT_TEXTS = {" bar    ", " psia   ", " kgf/cm2"};
// Indexed by the set's phase-enthalpy word, 0 to 2. The summary prints blanks of the same width
// for other values.
constexpr std::array<std::string_view, 3> ORIGIN_TEXTS = {"(estimated) ", "(input)     ", "(calculated)"};

// Evaluated at compile time, so the width check below costs nothing at run time.
template <std::size_t N>
constexpr bool all_of_length(const std::array<std::string_view, N>& texts, std::size_t length) {
    for (std::string_view t : texts)
        if (t.size() != length) return false;
    return true;
}
// The report lines are built from fixed-width pieces, so a text one character short would shift
// what follows it. A new or edited entry of the wrong width stops the build here.
static_assert(all_of_length(DATA_SOURCE_TEXTS, 15) && all_of_length(STREAM_TYPE_TEXTS, 15) &&
              all_of_length(MIXING_RULE_TEXTS, 15) && all_of_length(THX_OVERRIDE_TEXTS, 15) &&
              all_of_length(PRESSURE_DEPENDENCE_TEXTS, 15) && all_of_length(STREAM_PHASE_TEXTS, 15) &&
              all_of_length(VLE_METHOD_TEXTS, 15) && all_of_length(PPDS_METHOD_NAMES, 13) &&
              all_of_length(PRESSURE_UNIT_TEXTS, 8) && all_of_length(ORIGIN_TEXTS, 12));

// A code that a table has no text for prints its number, so that the reader still sees what the
// set holds: "   12=UNDEFINED".
std::string undefined_code(int64_t code) { return Line().I(5, code).A("=UNDEFINED").str(); }

// The text of `code`; codes below `lowest` or beyond the table, and blank entries, print as
// undefined.
template <std::size_t N>
std::string code_text(const std::array<std::string_view, N>& texts, int64_t code, int64_t lowest = 0) {
    // The range test comes before the cast: a negative code turned into std::size_t would become a
    // huge index. With lowest = 1, code 0 is undefined even if the table has an entry for it.
    if (code < lowest || code >= static_cast<int64_t>(N)) return undefined_code(code);
    const std::string_view text = texts[static_cast<std::size_t>(code)];
    // A blank entry marks a code without a text, so blanks never reach the page as if they were an
    // answer.
    if (text.find_first_not_of(' ') == std::string_view::npos) return undefined_code(code);
    return std::string(text);
}

// The fallback is 13 characters like the names, so columns hold for unknown codes. The view points
// at static text and stays valid after the call. The bound 8 must follow the size of
// PPDS_METHOD_NAMES.
std::string_view ppds_name(int64_t code) {
    return code >= 0 && code <= 8 ? PPDS_METHOD_NAMES[static_cast<std::size_t>(code)] : "    UNDEFINED";
}

// The data source as the report shows it: the VARMEX databank (-1) as 8, direct input (-2) as 9.
int64_t listed_source(int64_t source) { return source == -1 ? 8 : (source == -2 ? 9 : source); }

// The settings of one call beyond the table writer's.
struct ReportFrame {
    int64_t set = 0;
    int64_t stream = 0;   // 0: the set belongs to no stream
    // Position of the set among its stream's sets, counted from 1; 0 when the set has no stream.
    int64_t level = 0;
    // Decisions about which lines to print test this value, including the negative codes -1 and
    // -2, which count as below 3.
    int64_t source = 0;   // as stored
    // For display in the stream summary only. It can be 5 or 6 where the stored source is 3, so it
    // must not replace source in tests.
    int64_t shown_source = 0;
    int64_t first_component = 0;   // number of the stream's first component, 0 none
    int64_t component_entry = 0;   // its place in the stream's list; negative: one databank component
    bool non_newtonian = false;
    bool line_304 = false;
    // Set by PROPERTY_REPORT, not by frame_of; it stays 0 unless enthalpies are listed as heat
    // loads.
    double flow_rate = 0.0;  // kg/s printed on line 303
    double mol_weight = 0.0;
};

// Collects the facts that depend on the set and mode but not on the output unit. A set without a
// valid stream keeps the zero defaults for stream, level, component and molecular weight, and
// later code tests stream > 0 before using it as an index.
ReportFrame frame_of(const Core& c, int64_t mode, int64_t set) {
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    const STREAM_SET_INDEX& index = c.STREAM_SET_INDEX;
    const PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    ReportFrame f;
    f.set = set;
    const int64_t stream = index.SET_STREAM(set);
    if (stream >= 1 && stream <= PACKAGE_STREAMS) {
        f.stream = stream;
        // Sets of one stream are numbered consecutively: if the first is 5, set 7 is level 3.
        f.level = set - index.STREAM_FIRST_SET(stream) + 1;
        f.mol_weight = index.STREAM_MOL_WEIGHT(stream);
        const int64_t first = d.STREAM_FIRST_COMPONENT(stream);
        // Checked before the slot lookup because the component number is used as an index there.
        // Otherwise the entry stays 0, which is treated as not being a single databank component.
        if (first >= 1 && first <= PACKAGE_COMPONENTS) {
            f.first_component = first;
            f.component_entry = d.STREAM_COMPONENT_SLOT(stream, first);
        }
    }
    f.source = d.SET_DATA_SOURCE(set);
    f.shown_source = listed_source(f.source);
    // Only the property report refines source 3. When the stream is flagged as entirely NEL40, it
    // shows 5 for fewer than two components and 6 for a mixture; the listing keeps showing 3.
    if (mode == REPORT_PROPERTIES && f.source == 3 && f.stream > 0 && d.STREAM_ALL_NEL40(f.stream) == 1)
        f.shown_source = d.SET_COMPONENT_COUNT(set) < 2 ? 5 : 6;
    f.non_newtonian = is_given(x.SET_LINE305(1, set)) || is_given(x.SET_LINE305(2, set)) ||
                      is_given(x.SET_LINE305(3, set));
    f.line_304 = (mode == REPORT_LISTING_BY_DIGIT || mode == REPORT_LISTING) &&
                 !(f.source < 3 && index.SET_PRESSURE_DEPENDENCE(set) == 1);
    return f;
}

// The pressure dependence as the summary shows it: 2 becomes 3 when a neighbouring set belongs
// to the same stream, so that the reader knows the levels are interpolated.
int64_t shown_dependence(const Core& c, int64_t set) {
    const STREAM_SET_INDEX& index = c.STREAM_SET_INDEX;
    const int64_t stored = index.SET_PRESSURE_DEPENDENCE(set);
    if (stored != 2) return stored;
    // Both neighbours are clamped to the valid set range. At either end the clamped number equals
    // the set itself, which the test below excludes, since a set would otherwise match its own
    // stream.
    const int64_t before = std::max<int64_t>(set - 1, 1);
    const int64_t after = std::min<int64_t>(set + 1, PACKAGE_DATA_SETS);
    const int64_t stream = index.SET_STREAM(set);
    // If sets 4 and 5 both belong to stream 2 and store dependence 2, both show "2=INTERPOLATED".
    // A stream with a single set shows "2=ESTIMATED".
    if ((before != set && index.SET_STREAM(before) == stream) || (after != set && index.SET_STREAM(after) == stream))
        return 3;
    return stored;
}

constexpr std::string_view SEPARATOR = "   |   ";

// Writes the head of the property report for one set. Most lines are conditional on source, phase,
// fluid type or component count, so the length varies from set to set. Values are converted
// through the unit object on the way out; the stored data stays as it is.
void write_stream_summary(Core& c, int64_t unit, const ReportFrame& f, const PropertyReportSettings& s) {
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    const PROPERTY_NAME_STORE& names = c.PROPERTY_NAME_STORE;
    const PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    const PACKAGE_SET_WORDS& words = c.PACKAGE_SET_WORDS;
    const PackageReportUnits& u = s.units;
    const int64_t set = f.set;
    const std::string letter(1, u.temperature_letter);

    write_line(c, unit, rule_line(77));
    write_line(c, unit, "");
    write_line(c, unit, Line().A("  *** STREAM").I(2, f.stream).X(2).A(40, x.SET_FULL_NAME(set).view()).A(":  ")
                            .F(10, 3, u.value(Q_PRESSURE, c.DATA_SET_CURVES.SET_PRESSURE(set)))
                            .A(PRESSURE_UNIT_TEXTS[static_cast<std::size_t>(u.set - 1)]));
    write_line(c, unit, Line().X(57).A(" [ Pressure Level").I(2, f.level).A(" ]"));
    // The lowest code is 1, so a set with source 0 prints as undefined rather than blank.
    write_line(c, unit, Line().A("  Data Source        ").A(code_text(DATA_SOURCE_TEXTS, f.shown_source, 1))
                            .A(SEPARATOR).A("Stream Type        ")
                            .A(code_text(STREAM_TYPE_TEXTS, d.SET_DIFFUSION_TYPE(set))));
    if (f.stream > 0) {
        // Both fields start as blanks of their full width, so whichever branch fills one of them,
        // the columns after it stay in place.
        std::string code_text26(26, ' ');
        std::string origin(12, ' ');
        if (f.shown_source == 5) {
            // A missing first component (0) falls back to component 1 to keep the index valid. The
            // name must be stored padded to at least 15 characters, because the test below looks
            // at characters 11 to 15.
            const std::string name15(names.COMPONENT_NAME(std::max<int64_t>(f.first_component, 1)).view().substr(0, 15));
            // A short name closes its bracket after ten characters.
            const bool short_name = name15.substr(10) == "     ";
            // The prefix takes 10 characters for a two-digit code. A long name adds 15 plus the
            // bracket, 26 in total; a short one adds 10 plus the bracket, 21, and the resize fills
            // the other five.
            code_text26 = Line().A("(CODE =").I(2, d.SET_BANK_CODE(set)).A(" ")
                              .A(short_name ? name15.substr(0, 10) + ")" : name15 + ")").str();
            code_text26.resize(26, ' ');
        } else {
            const int64_t w = c.LEVEL_PROPERTY_TABLES.LEVEL_HAS_PHASE_ENTHALPIES(set);
            origin = w >= 0 && w <= 2 ? std::string(ORIGIN_TEXTS[static_cast<std::size_t>(w)]) : padded("", 12);
        }
        write_line(c, unit, Line().X(10).A(code_text26).A(SEPARATOR).A("Molecular Wt.").A(origin)
                                .F(9, 2, f.mol_weight));
    }
    write_line(c, unit, Line().A("  Pressure Dependence")
                            .A(code_text(PRESSURE_DEPENDENCE_TEXTS, shown_dependence(c, set), 1))
                            .A(SEPARATOR).A("Stream Phase       ")
                            .A(code_text(STREAM_PHASE_TEXTS, d.SET_PHASE_CODE(set))));
    const int64_t components = d.SET_COMPONENT_COUNT(set);
    if (f.source >= 3 && components >= 2) {
        // A name of 13 characters gets two blanks in front to match the 15-character table texts.
        // Code 4 gives "  PENG ROBINSON", and code 9 falls through to "    9=UNDEFINED".
        const int64_t vle = d.SET_VLE_METHOD(set);
        // The summary's table names three methods; the PPDS ones beyond print by their own names.
        const std::string vle_text = vle >= 3 && vle <= 8 ? padded("", 2) + std::string(ppds_name(vle))
                                                          : code_text(VLE_METHOD_TEXTS, vle);
        write_line(c, unit, Line().A("  VLE Method         ").A(vle_text).A(SEPARATOR).A("Mixing Rules       ")
                                .A(code_text(MIXING_RULE_TEXTS, words.SET_MIXING_RULE(set))));
    }
    if (f.source >= 3)
        write_line(c, unit, Line().A("  T-h-x Overide      ")
                                .A(code_text(THX_OVERRIDE_TEXTS, d.SET_THX_CODE(set), 1)).A(SEPARATOR)
                                .A("Temperatures (").A(letter).A(") ")
                                .F(7, 2, u.temperature(d.SET_TEMPERATURE_RANGE(1, set))).A(" to")
                                .F(7, 2, u.temperature(d.SET_TEMPERATURE_RANGE(2, set))));
    // Needs both the two-phase code and a chosen diffusion method; unit set 2 is the one labelled
    // in ft2/h.
    if (d.SET_PHASE_CODE(set) == 2 && d.SET_DIFFUSION_METHOD(set) >= 1)
        write_line(c, unit, Line().A(u.set == 2 ? "  Diffusion Coeff.(ft2/h)" : "  Diffusion Coeff.(m2/s) ")
                                .E(11, 4, u.value(Q_DIFFUSIVITY, d.SET_DIFFUSION_COEFF(set))).A(SEPARATOR)
                                .A("Dif.Coeff.Temperature (").A(letter).A(") ")
                                .F(8, 2, u.temperature(d.SET_DIFFUSION_REF_T(set))));
    if (d.SET_DIFFUSION_TYPE(set) == 7)
        write_line(c, unit, Line().A("  Reference Shear Rate( /s)").F(9, 0, x.SET_SHEAR_RATE(set)).A(SEPARATOR)
                                .A("Shear Rate Exponent(s)").F(7, 2, x.SET_POWER_LAW_EXPONENTS(1, set)).A(" to")
                                .F(7, 2, x.SET_POWER_LAW_EXPONENTS(2, set)));
    if (c.LEVEL_PROPERTY_TABLES.LEVEL_HAS_COMPONENTS(set) == 1)
        write_line(c, unit, Line().A("  No.of Phase Components").I(12, c.LEVEL_PROPERTY_TABLES.LEVEL_COMPONENT_COUNT(set)));
    if (f.source >= 3 && components >= 2 && f.stream > 0) {
        write_line(c, unit, std::string(120, ' '));
        const int64_t first = d.STREAM_FIRST_COMPONENT(f.stream);
        // Capped at the package limit because the loop below indexes composition and names up to
        // it.
        const int64_t last = std::min<int64_t>(d.STREAM_LAST_COMPONENT(f.stream), PACKAGE_COMPONENTS);
        // Lines of five component numbers: 1-5, 6-10, 11-15, 16-20; the first line carries the label
        // even when none of its numbers belongs to the stream, and the next line starts with the
        // stream's first component.
        for (int64_t group_end = 5; group_end == 5 || group_end - 4 <= last; group_end += 5) {
            // With components 12 to 13, the label line comes out empty, group 6-10 is skipped,
            // group 11-15 prints 12 and 13, and the loop ends because 16 is beyond 13. The test
            // must exempt the first group, or the label would be lost.
            if (group_end > 5 && group_end < first) continue;  // the components start further on
            // Label or blanks take 20 characters and five entries take 20 each (7 + 1 + 12), which
            // fills the 120-character line exactly.
            std::string line = group_end == 5 ? "  Composition:Mole %" : std::string(20, ' ');
            for (int64_t i = std::max<int64_t>(first, group_end - 4); i <= std::min(group_end, last); ++i) {
                if (i < 1) continue;
                // Compositions are stored as fractions and printed as percentages: 0.25 becomes
                // 25.00.
                line += Line().F(7, 2, d.STREAM_COMPOSITION(f.stream, i) * 100.0).A(" ")
                            .A(12, names.COMPONENT_NAME(i).view().substr(0, 12)).str();
            }
            write_line(c, unit, padded(line, 120));
        }
    }
}

// Opens a listing on one unit with five lines, which are part of the 16 that PROPERTY_REPORT
// reserves. The user databank's name replaces the default remark for source 2 only.
void write_listing_heading(Core& c, int64_t unit, const ReportFrame& f) {
    const PROPERTY_NAME_STORE& names = c.PROPERTY_NAME_STORE;
    write_line(c, unit, rule_line(77));
    write_line(c, unit, "");
    write_line(c, unit, Line().A("  *** STREAM").I(2, f.stream).A(",  PRESSURE LEVEL").I(2, f.level)
                            .A(":  INPUT DATA SET").I(2, f.set).A(":  ")
                            .A(20, names.SET_SHORT_NAME(f.set).view()));
    if (f.source == 2)
        write_line(c, unit, Line().X(35).A("- FROM USER DATA BANK FOR ").A(20, names.SET_BANK_NAME(f.set).view()));
    else write_line(c, unit, Line().X(35).A(" ( + DEFAULTS )"));
    write_line(c, unit, " LINE NO.");
}

// Lists the set's identification codes under a two-line heading. The source is shown through
// listed_source, so -1 and -2 appear as 8 and 9, while the legend below switches on the stored
// value.
void write_line_302(Core& c, int64_t unit, const ReportFrame& f, const std::string& prefix, int pass) {
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    const int64_t set = f.set;
    write_line(c, unit, Line().X(6).A("     STREAM     NO. OF").A("      PHASE       DATA  DATA BANK     OUTPUT"));
    write_line(c, unit, Line().X(6).A("     NUMBER  COMPONENT").A("S               SOURCE       CODE       CODE"));
    Line data;
    data.A(prefix);
    // Each value takes 11 columns (6 blanks, 4 digits, 1 blank), so after the 7-character prefix
    // the first number ends at column 17, under the end of STREAM. Changing a width here means
    // changing the headings too.
    for (int64_t v : {f.stream, d.SET_COMPONENT_COUNT(set), d.SET_PHASE_CODE(set), listed_source(f.source),
                      d.SET_BANK_CODE(set)})
        data.X(6).I(4, v).X(1);
    data.X(6);
    // The four output digits are printed without gaps and read as one code.
    for (int64_t k = 1; k <= 4; ++k) data.I(1, d.SET_OUTPUT_CODE(k, set));
    write_line(c, unit, data);
    // Legends explain the codes on the first unit; the second gets the data lines alone.
    if (pass != 1) return;

    // Writes two lines where the other legends take one, which is why the page reservation grows
    // by one for a single databank component. The index falls back to 1 when there is no first
    // component.
    auto databank_line = [&](std::string_view bank) {
        write_line(c, unit, Line().X(44).A("DATA FROM ").A(bank).A(" FOR ")
                                .A(20, c.PROPERTY_NAME_STORE.COMPONENT_BANK_NAME(std::max<int64_t>(f.first_component, 1)).view()));
        write_line(c, unit, "");
    };
    const bool one_component = f.component_entry < 0;
    switch (f.source) {
        case -1: write_line(c, unit, Line().X(72).A(" DATA SOURCE =8: Properties from VARMEX Databank")); break;
        case -2: write_line(c, unit, Line().X(72).A("    DATA SOURCE =9: Properties from Direct Input")); break;
        case 1: write_line(c, unit, Line().X(72).A(" DATA SOURCE =1: Properties by (old)Direct Input")); break;
        case 2: write_line(c, unit, Line().X(72).A("  DATA SOURCE =2: Properties from User Databank")); break;
        case 3:
            if (one_component) databank_line("NEL40");
            else write_line(c, unit, Line().X(72).A("     DATA SOURCE =3: Use DELK VLE + Mixing Rules"));
            break;
        case 4:
        case 7:
            if (one_component) databank_line(f.source == 4 ? "PPDS" : "DIPPR");
            else write_line(c, unit, Line().X(72).A("     DATA SOURCE =4: Use PPDS VLE + Mixing Rules"));
            break;
        default: break;  // no legend for other sources
    }
}

// Writes pressure, flow and molecular weight, and for sources from 3 up also the temperature range
// and VLE method. The bank export takes just the pressure, without headings.
void write_line_303(Core& c, int64_t unit, const ReportFrame& f, const PropertyReportSettings& s, int64_t mode,
                    int pass) {
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    const PackageReportUnits& u = s.units;
    const int64_t set = f.set;
    const double pressure = u.value(Q_PRESSURE, c.DATA_SET_CURVES.SET_PRESSURE(set));
    if (mode == REPORT_BANK_EXPORT) {
        write_line(c, unit, Line().A(" 303 ").F(10, 3, pressure));
        return;
    }
    static constexpr std::array<std::string_view, 3> units = {"        bar       kg/h", "       psia       lb/h",
                                                              "    kgf/cm2       kg/h"};
    const std::string letter(1, u.temperature_letter);
    write_line(c, unit, Line().X(6).A("   PRESSURE   FLOWRATE   MOL. WT.").A(" --TEMPERATURE RANGE-- VLE METHOD"));
    write_line(c, unit, Line().X(6).A(units[static_cast<std::size_t>(u.set - 1)]).X(17).A("deg ").A(letter)
                            .A("      deg ").A(letter));
    Line data;
    // The flow is 0 unless the tables list heat loads, so a printed 0 goes with specific
    // enthalpies.
    data.A(s.prefix).X(1).F(9, 2, pressure).X(2).F(9, 0, u.value(Q_MASS_FLOW, f.flow_rate)).X(1);
    data.X(1).F(9, 2, f.mol_weight).X(1);
    // Sources below 3, including -1 and -2, end after the molecular weight. The blank line takes
    // the place of the legend, so the listing still fits the reserved count.
    if (f.source < 3) {
        write_line(c, unit, data);
        write_line(c, unit, "");
        return;
    }
    const int64_t vle = d.SET_VLE_METHOD(set);
    data.X(1).F(9, 2, u.temperature(d.SET_TEMPERATURE_RANGE(1, set))).X(1)
        .X(1).F(9, 2, u.temperature(d.SET_TEMPERATURE_RANGE(2, set))).X(1).X(6).I(4, vle);
    write_line(c, unit, data);
    if (pass != 1) return;
    // The stored source chooses the wording: 3 and 7 tell ideal from SRK only, so any method from
    // 1 up reads as SRK, while 4 names the PPDS method.
    if ((f.source == 3 || f.source == 7) && vle == 0)
        write_line(c, unit, Line().X(76).A("       VLE METHOD =").I(2, vle).A(": IDEAL LIQUID + VAPOUR"));
    else if ((f.source == 3 || f.source == 7) && vle >= 1)
        write_line(c, unit, Line().X(76).A("     VLE METHOD =").I(2, vle).A(": SRK FOR LIQUID + VAPOUR"));
    else if (f.source == 4 && vle >= 0 && vle <= 8)
        write_line(c, unit, Line().X(76).A("         PPDS VLE METHOD =").I(2, vle).A(" : ").A(ppds_name(vle)));
}

// Writes the T-h-x code and pressure dependence in three lines, plus a legend on pass 1; these are
// the four lines reserved for line_304.
void write_line_304(Core& c, int64_t unit, const ReportFrame& f, const std::string& prefix, int pass) {
    static constexpr std::array<std::string_view, 5> legends = {
        "     T-H-X CODE = 1: T-H-X AS CALCULATED OR INPUT", "   T-H-X CODE = 2: USE TEMPERATURES FROM CARD 321",
        "T-H-X CODE = 3: BUBBLE/DEW PTS. FROM CARD 321,322", "  T-H-X CODE = 4: T-H DATA INPUT OVERRIDES CALC. ",
        "T-H-X CODE = 5: T-H-X DATA INPUT OVERRIDES CALC. "};
    const int64_t thx = c.STREAM_COMPONENT_DEFINITIONS.SET_THX_CODE(f.set);
    const int64_t stored = c.STREAM_SET_INDEX.SET_PRESSURE_DEPENDENCE(f.set);
    write_line(c, unit, Line().X(6).A(" T-H-X CODE   PRESSURE"));
    write_line(c, unit, Line().X(6).A("            DEPENDENCE"));
    // Stored values below 2 print as 1, so an unset dependence of 0 is listed as 1. The neighbour
    // rule of shown_dependence is not applied here.
    write_line(c, unit, Line().A(prefix).X(6).I(4, thx).X(9).I(2, stored < 2 ? int64_t{1} : stored));
    // The range check protects the legend lookup; a code outside 1 to 5 is still printed, without
    // an explanation.
    if (pass != 1 || thx < 1 || thx > 5) return;
    const std::string_view legend = legends[static_cast<std::size_t>(thx - 1)];
    // The legends are 49 characters long. 71 + 49 and 65 + 49 + 6 for "VALUES" both come to 120,
    // so they end at the same right edge.
    if (thx <= 3) write_line(c, unit, Line().X(71).A(legend));
    else write_line(c, unit, Line().X(65).A(legend).A("VALUES"));
}

// Writes three lines whatever the pass, as there is no legend, which matches the three reserved
// for non_newtonian.
void write_line_305(Core& c, int64_t unit, const ReportFrame& f, const std::string& prefix) {
    const PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    write_line(c, unit, Line().X(6).A("  REFERENCE  POWER LAW EXPONENT N FOR"));
    write_line(c, unit, Line().X(6).A(" SHEAR RATE  NON-NEWTONIAN FLUIDS"));
    write_line(c, unit, Line().A(prefix).X(2).F(8, 0, x.SET_SHEAR_RATE(f.set))
                            .X(5).F(6, 3, x.SET_POWER_LAW_EXPONENTS(1, f.set))
                            .X(5).F(6, 3, x.SET_POWER_LAW_EXPONENTS(2, f.set)));
}

}  // namespace

// Units are settled first, then the frame and settings, then the passes. The property report
// branches off early to summary and tables; the listing and bank export go on through the numbered
// lines, setting s.prefix before each one that uses it. The component echo and closing rule come
// after the passes.
void PROPERTY_REPORT(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t bank_unit, int64_t mode, int64_t set,
                     int64_t layout_flag) {
    // Must come before any lookup, since set indexes the package blocks directly; a bad argument
    // returns without a message.
    if (set < 1 || set > PACKAGE_DATA_SETS || mode < 0 || mode > 3) return;
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;

    // The listing on both units and the bank export do not consult the output digits and keep 3.
    // The other two modes replace it with the set's own digit, where 0 means no output.
    int64_t flag = 3;
    if (mode == REPORT_LISTING_BY_DIGIT) flag = d.SET_OUTPUT_CODE(1, set);
    else if (mode == REPORT_PROPERTIES) flag = d.SET_OUTPUT_CODE(2, set);
    const WantedUnits wanted = wanted_units(flag);
    if (!wanted.any()) return;

    ReportFrame f = frame_of(c, mode, set);
    PropertyReportSettings s;
    s.units = package_report_units(c, context.unit_set);
    s.mode = mode;
    // The property report always uses point rows, whatever layout the caller asked for.
    s.layout_flag = mode == REPORT_PROPERTIES ? 0 : layout_flag;
    s.stream = f.stream;
    const bool listing = mode == REPORT_LISTING_BY_DIGIT || mode == REPORT_LISTING;
    const double flow = d.SET_HEAT_LOAD_FLOW(set);
    // A flow of 1 stands for values per unit mass, with a tolerance of 0.001. At 2.5 a listing
    // switches to heat loads, takes the heat-load factor and prints 2.5 as flow; at 1.0 it stays
    // with specific enthalpy and prints 0. The form, divisor and flow must change together.
    s.heat_load_form = listing && std::abs(flow - 1.0) > 0.001;
    s.enthalpy_divisor = c.PROPERTY_UNIT_TABLE.UNIT_FACTOR_TABLE(s.heat_load_form ? Q_HEAT_LOAD : Q_SPECIFIC_ENTHALPY,
                                                                 s.units.set);
    f.flow_rate = s.heat_load_form ? flow : 0.0;
    const std::string letter(1, s.units.unit_letter);

    for (int pass = 1; pass <= 2; ++pass) {
        // The bank file is a single unit, so a second pass would write the set twice.
        if (mode == REPORT_BANK_EXPORT && pass == 2) break;
        const int64_t unit = mode == REPORT_BANK_EXPORT ? bank_unit : pass_unit(context, wanted, pass);
        // Skips instead of stopping, because the second unit may be wanted when the first is not.
        if (unit < 1) continue;

        if (pass == 1 && listing)
            RESERVE_PRINT_LINES(c, context, 16 + (f.line_304 ? 4 : 0) + (f.non_newtonian ? 3 : 0) +
                                                (f.component_entry < 0 ? 1 : 0));
        if (pass == 1 && mode == REPORT_PROPERTIES) {
            if (set == 1) RESERVE_PRINT_LINES(c, context, -1);
            RESERVE_PRINT_LINES(c, context, 6);
        }
        // This mode never reaches the numbered lines: the summary takes their place.
        if (mode == REPORT_PROPERTIES) {
            write_stream_summary(c, unit, f, s);
            PRINT_PROPERTY_TABLES(c, context, s, set, pass, unit);
            continue;
        }

        const std::string_view name = c.PROPERTY_EXCHANGE_CONTROL.SET_FULL_NAME(set).view();
        if (listing) {
            write_listing_heading(c, unit, f);
            write_line(c, unit, "");
            write_line(c, unit, Line().A(" 301 STRM ").A(letter).X(1).A(40, name));
            write_line(c, unit, "");
        } else {
            // The bank reader takes the code from three one-digit columns: a longer code cannot be
            // written there, and the set is not exported.
            if (!bank_code_fits(d.SET_BANK_CODE(set))) {
                // Tested before the opening line is written, so a refused set leaves nothing
                // behind in the bank file.
                write_bank_code_warning(c, context, "STREAM DATA SET", set, d.SET_BANK_CODE(set));
                return;
            }
            write_bank_opening(c, unit, " 301 S", d.SET_BANK_CODE(set), s.units.unit_letter, name.substr(0, 40));
            write_line(c, unit, "");
        }

        if (listing) {
            s.prefix = " 302   ";
            write_line_302(c, unit, f, s.prefix, pass);
            s.prefix = " 303   ";
        }
        write_line_303(c, unit, f, s, mode, pass);
        if (f.line_304) {
            s.prefix = " 304   ";
            write_line_304(c, unit, f, s.prefix, pass);
        }
        if (f.non_newtonian) {
            s.prefix = " 305   ";
            write_line_305(c, unit, f, s.prefix);
        }

        if (listing && f.source >= 3) {
            // A generated set lists its curve alone, and only when the T-h-x code overrides it.
            if (d.SET_THX_CODE(set) != 1) {
                // Tells the table writer to print just the curve. Code 1 means the curve is used
                // as calculated or input, so there is no override to list.
                s.curve_only = true;
                PRINT_PROPERTY_TABLES(c, context, s, set, pass, unit);
            }
            break;
        }
        // Reached by the bank export and by listings of sources below 3, which get their tables
        // without the curve-only limit.
        PRINT_PROPERTY_TABLES(c, context, s, set, pass, unit);
    }

    // Sets built from components are followed by the data of those components. The negative stream
    // number asks for a stream rather than one component, and a single databank component is left
    // out.
    if (mode == REPORT_LISTING_BY_DIGIT && f.source >= 3 && f.component_entry >= 0)
        PRINT_COMPONENT_DATA(c, context, bank_unit, COMPONENT_CARD_ECHO, -f.stream, layout_flag);
    // The closing rule belongs to the first report unit, so it is skipped when that unit was not
    // wanted and for the bank file.
    if (mode == REPORT_BANK_EXPORT || !wanted.first) return;
    write_closing_rule(c, context);
}

}  // namespace wymo
