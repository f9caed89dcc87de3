/*
 * Writes one component data set of the property package as fixed-column text, in one of three
 * modes: numbered input lines, a report, or bank lines. An entry function checks mode, print flag
 * and index, then makes up to two passes, each writing the chosen content to one output unit.
 * ComponentReport carries the state of a pass (unit, pass number, line prefix), which its section
 * writers read, so pass() must set it before any of them runs. Page lines are reserved in the
 * first pass alone, and not for bank lines. The interaction section is a free function, so the
 * class and PRINT_INTERACTION_DATA share it.
 */
#include "core/properties/reports/component_report.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/base/line_format.h"
#include "core/base/missing.h"
#include "core/core.h"
#include "core/pages/package_page_control.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/reports/package_report_units.h"

namespace wymo {

namespace {

// One row for each unit set, in the order set 1, 2, 3. Each unit is right-aligned in 11
// characters, the width of a printed value with its gap, so a changed text must keep its length or
// the columns shift. The tables below follow the same order of sets.
constexpr std::array<std::string_view, 3> CONSTANT_UNITS = {
    "        BAR      KG/M3     FACTOR", "       PSIA     LB/FT3     FACTOR", "    KGF/CM2      KG/M3     FACTOR"};
constexpr std::array<std::string_view, 3> SATURATED_UNITS = {
    "      KG/M3    KJ/KG K     CPOISE      W/M K    DYNE/CM", "     LB/FT3   BTU/LB F         CP BTU/H FT F    DYNE/CM",
    "      KG/M3  KCAL/KG K         CP KCAL/H M K    DYNE/CM"};
constexpr std::array<std::string_view, 3> SATURATION_LINE_UNITS = {
    "        BAR      KJ/KG      KJ/KG", "       PSIA     BTU/LB     BTU/LB", "    KGF/CM2    KCAL/KG    KCAL/KG"};
constexpr std::array<std::string_view, 3> IDEAL_GAS_UNITS = {
    "      KJ/KG    KJ/KG K     CPOISE      W/M K", "     BTU/LB   BTU/LB F       CP   BTU/H FT F",
    "    KCAL/KG  KCAL/KG K       CP   KCAL/H M K"};

// A seventh point starts the continuation line; saturation_line relies on the same split when it
// picks the number form of that line.
constexpr int64_t PROPERTY_VALUES_PER_LINE = 6;
constexpr double VAPOUR_PRESSURE_FIXED = 1.0e5;  // Pa: above, three decimals of the unit do
constexpr double VAPOUR_PRESSURE_SMALL = 100.0;  // Pa: at or below, the exponent form

// Unit sets count from 1 and the array from 0. The set must be 1 to 3: the subscript is not
// checked, and 0 would wrap to a huge index.
std::string_view by_set(const std::array<std::string_view, 3>& texts, int64_t set) {
    return texts[static_cast<std::size_t>(set - 1)];
}

// The print flags of PRINT_COMPONENT_DATA and PRINT_INTERACTION_DATA: mode 2 reads its flag,
// the other modes want both units (mode 3 writes its single pass on the bank unit).
WantedUnits component_units(int64_t mode, int64_t flag) {
    // Only in mode 2 is the argument a print flag. In mode 3 the same argument is a unit number,
    // so it must not be read as a flag.
    if (mode == COMPONENT_REPORT) return wanted_units(flag);
    return {true, true};
}

// Picks the output unit of a pass. The bank export has one pass on the caller's unit; its second
// pass gets 0, which the callers skip because it is below 1.
int64_t component_pass_unit(const PROPERTY_REPORT_CONTEXT& context, const WantedUnits& wanted, int64_t mode,
                            int64_t flag_or_unit, int pass) {
    if (mode == COMPONENT_BANK_EXPORT) return pass == 1 ? flag_or_unit : 0;
    return pass_unit(context, wanted, pass);
}

// The component's line in a stream: stream, its number there, phase indicator, data source,
// databank code; five fields of 5X, I5, 1X appended to `line`.
Line& stream_fields(Line& line, const Core& c, int64_t stream, int64_t component) {
    // The data source can be negative, as in -2; its absolute value is printed, so 2 and -2 look
    // alike here. Each field is 11 wide, matching the headings of write_stream_heads.
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    for (int64_t v : {stream, d.STREAM_COMPONENT_SLOT(stream, component), d.COMPONENT_PHASE_CODE(component),
                      std::abs(d.COMPONENT_DATA_SOURCE(component)), d.COMPONENT_BANK_CODE(component)})
        line.X(5).I(5, v).X(1);
    return line;
}

// The headings start after 6 characters and the value lines after a 7-character prefix: 6 + 11 and
// 7 + 5 + 5 both end at column 17, so numbers stand right-aligned below their heads.
void write_stream_heads(Core& c, int64_t unit) {
    write_line(c, unit, Line().X(6).A("     STREAM").A("  COMPONENT      PHASE       DATA  DATA BANK"));
    write_line(c, unit, Line().X(6).A("     NUMBER").A("     NUMBER                SOURCE       CODE"));
}

// One pass of the interaction section on `unit`.
void interaction_pass(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t unit, int pass, int64_t mode, int64_t C,
                      int64_t last_partner, const FArray<int64_t, PACKAGE_COMPONENTS>& bank_codes) {
    // The second pass repeats the same lines on another unit, so reserving again would count them
    // twice. Bank lines are not paged.
    auto reserve = [&](int64_t n) {
        if (pass == 1 && mode != COMPONENT_BANK_EXPORT) RESERVE_PRINT_LINES(c, context, n);
    };
    // Writes six lines; the reservations below count on that number.
    auto heading = [&] {
        write_line(c, unit, "");
        write_line(c, unit, "  *** INTERACTION DATA FOR THIS COMPONENT (I)");
        write_line(c, unit, "");
        write_line(c, unit, "      DATA BANK CODE / DATA SET NO. FOR 2ND COMPONENT J,");
        write_line(c, unit, Line().X(40).A("AND INTERACTION PARAMETERS K(I,J)"));
        Line heads;
        heads.X(6);
        for (int k = 0; k < 3; ++k) heads.A("   CODE/SET(J)  K(I,J)");
        write_line(c, unit, heads);
    };

    if (mode == COMPONENT_REPORT) {
        // The limit keeps J inside the coefficient matrix and the bank codes. With no partner
        // after C the section is left out entirely, without a heading.
        const int64_t last = std::min<int64_t>(last_partner, PACKAGE_COMPONENTS);
        if (last <= C) return;
        // Six heading lines plus the partners at three to a line, rounded up. For C = 2 and last =
        // 9 there are 7 partners: (9 - 2 - 1) / 3 + 7 = 9, which is 6 + 3.
        reserve((last - C - 1) / 3 + 7);
        heading();
        Line line;
        line.X(5);
        for (int64_t J = C + 1; J <= last; ++J) {
            // The pair's one coefficient, as the SRK mixture reads it: k(i, j) with i > j.
            line.X(5).I(3, bank_codes(J)).X(2).I(2, J).X(4)
                .F(6, 3, c.PROPERTY_PACKAGE_CONTROL.BINARY_COEFFICIENTS(J, C));
            // A line goes out after each third partner and after the last one. One test covers
            // both, so a count divisible by three leaves no empty line behind.
            if ((J - C) % 3 == 0 || J == last) {
                write_line(c, unit, line);
                line = Line();
                line.X(5);
            }
        }
        return;
    }

    const PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    // The stored count is held to the table size, because it bounds the subscripts below.
    const int64_t lines = std::clamp<int64_t>(x.PAIR_LINE_COUNT, 0, MAX_PAIR_LINES);
    bool any = false;
    for (int64_t l = 1; l <= lines; ++l) {
        if (x.PAIR_LINE_COMPONENT(l) != C) continue;
        // The heading waits for the first stored line of this component, so a component without
        // any gets the short notice further down instead. Seven is the heading's six lines and
        // this first data line.
        if (!any) {
            reserve(7);
            heading();
            any = true;
        }
        auto v = [&](int64_t k) { return x.PAIR_LINE_VALUES(k, l); };
        // A stored line holds up to three pairs of code/set and K. The missing marker in value 5
        // or 3 tells where they stop: with value 3 given and value 5 missing, 2 pairs are written,
        // values 1 to 4.
        const int64_t pairs = !is_given(v(5)) ? (!is_given(v(3)) ? 1 : 2) : 3;
        Line line;
        line.A(" 441").X(3);
        for (int64_t p = 1; p <= pairs; ++p) line.X(5).F(6, 0, v(2 * p - 1)).X(2).F(9, 3, v(2 * p));
        write_line(c, unit, line);
    }
    if (!any) {
        reserve(2);
        write_line(c, unit, "");
        write_line(c, unit, "  *** NO INTERACTION DATA INPUT FOR THIS COMPONENT");
    }
}

// The interaction section is wanted for a component of the package's own VLE (source 3) that
// lies in a stream of some SRK set of that source; its partners run to the last component of
// those streams. Returns that last partner, 0 when the section is not wanted.
// A set's stream is its stream word where the direct intake wrote one, else the stream the table
// intake tied the set to: a run's matrix is filled for the streams of those SRK sets, so the
// report of a run shows the coefficients the run used rather than dropping the section.
int64_t interaction_last_partner(const Core& c, int64_t C) {
    // Takes the furthest end over the streams that qualify, so a component lying in several
    // streams gets the longest partner list. A return of 0 makes pass() omit the section.
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    if (d.COMPONENT_DATA_SOURCE(C) != 3) return 0;
    int64_t last = 0;
    for (int64_t t = 1; t <= PACKAGE_DATA_SETS; ++t) {
        const int64_t S = d.SET_STREAM_TAG(1, t) != 0 ? d.SET_STREAM_TAG(1, t) : c.STREAM_SET_INDEX.SET_STREAM(t);
        // Must come before the range test, which uses S as a subscript; a set tied to no stream
        // gives 0 and is passed over.
        if (S < 1 || S > PACKAGE_STREAMS) continue;
        if (C < d.STREAM_FIRST_COMPONENT(S) || C > d.STREAM_LAST_COMPONENT(S)) continue;
        if (d.SET_VLE_METHOD(t) <= 0 || d.SET_DATA_SOURCE(t) != 3) continue;
        last = std::max(last, d.STREAM_LAST_COMPONENT(S));
    }
    return last;
}

// Holds what the section writers share for one component: page state, units, mode, and the unit
// and prefix of the running pass. It keeps references to the Core and the page context, so both
// must outlive it. One object serves both passes, since pass() sets unit, pass number and prefix
// afresh.
class ComponentReport {
public:
    // The report mode forces layout 0, so the one-line-per-property form can appear only in the
    // card echo and the bank lines, whatever the caller passes.
    ComponentReport(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t mode, int64_t C, int64_t layout_flag)
        : c_(c), context_(context), d_(c.STREAM_COMPONENT_DEFINITIONS), mode_(mode), C_(C),
          layout_flag_(mode == COMPONENT_REPORT ? 0 : layout_flag), units_(package_report_units(c, context.unit_set)) {
        letter_ = std::string(1, units_.temperature_letter);
    }

    // Lists the components whose slot number in the stream is not 0. It takes the unit and pass as
    // arguments and leaves the pass state alone, so it needs no earlier call of pass().
    void stream_list(int64_t unit, int pass, int64_t stream) {
        const PROPERTY_NAME_STORE& names = c_.PROPERTY_NAME_STORE;
        int64_t count = 0;
        for (int64_t j = 1; j <= PACKAGE_COMPONENTS; ++j) count += d_.STREAM_COMPONENT_SLOT(stream, j) != 0 ? 1 : 0;
        // A blank line and two heading lines come on top of the components, which is why they are
        // counted before anything is written.
        if (pass == 1) RESERVE_PRINT_LINES(c_, context_, count + 3);
        write_line(c_, unit, " ");
        write_stream_heads(c_, unit);
        for (int64_t j = 1; j <= PACKAGE_COMPONENTS; ++j) {
            if (d_.STREAM_COMPONENT_SLOT(stream, j) == 0) continue;
            Line line;
            write_line(c_, unit, stream_fields(line.A(" 401+2 "), c_, stream, j).X(3).A(names.COMPONENT_NAME(j).view()));
        }
    }

    // Writes the sections in the order of their line numbers. The prefix is blank at first and is
    // changed on the way, so moving a section could give its lines the wrong number.
    void pass(int64_t unit, int pass_number) {
        unit_ = unit;
        pass_ = pass_number;
        prefix_ = "       ";
        const bool bank = mode_ == COMPONENT_BANK_EXPORT;
        const PROPERTY_NAME_STORE& names = c_.PROPERTY_NAME_STORE;
        const int64_t source = d_.COMPONENT_DATA_SOURCE(C_);
        const int64_t code = d_.COMPONENT_BANK_CODE(C_);

        reserve(mode_ == COMPONENT_CARD_ECHO ? 13 : 12);
        if (!bank) {
            write_line(c_, unit_, rule_line(77));
            write_line(c_, unit_, "");
            write_line(c_, unit_, Line().A("  *** COMPONENT  DATA - SET").I(2, C_).A(":").X(9)
                                      .A(20, names.COMPONENT_NAME(C_).view()));
            source_line(source, names.COMPONENT_BANK_NAME(C_).view());
            write_line(c_, unit_, mode_ == COMPONENT_CARD_ECHO ? " CARD NO." : " ");
        }
        if (mode_ == COMPONENT_CARD_ECHO)
            write_line(c_, unit_, Line().A(" 401 COMP ").A(std::string(1, units_.unit_letter)).X(1)
                                      .A(20, names.COMPONENT_NAME(C_).view()));
        if (bank) {
            write_bank_opening(c_, unit_, " 401 C", code, units_.unit_letter, names.COMPONENT_NAME(C_).view());
            write_line(c_, unit_, " ");
        } else {
            write_stream_heads(c_, unit_);
            // Only the card echo numbers the stream lines; the report keeps the blank prefix of
            // equal width, so the columns stay in place.
            if (mode_ == COMPONENT_CARD_ECHO) prefix_ = " 402   ";
            int64_t lines = 0;
            for (int64_t s = 1; s <= PACKAGE_STREAMS; ++s) {
                if (d_.STREAM_COMPONENT_SLOT(s, C_) == 0) continue;
                Line line;
                write_line(c_, unit_, stream_fields(line.A(prefix_), c_, s, C_));
                ++lines;
            }
            if (pass_ == 1) {
                // The reservation above allowed for one stream line, so only the difference is
                // added: three streams add 2, and none takes 1 back.
                context_.lines_used += lines - 1;
                source_legend(source, code);
            }
        }

        constants();
        // Applies to the petroleum line alone; each table in point layout then sets its own
        // number.
        if (mode_ != COMPONENT_REPORT) prefix_ = " 404   ";
        // Both conditions are needed: code 9999 also occurs with source 4, where it only changes
        // the legend.
        if (std::abs(source) == 2 && code == 9999) petroleum();

        // Phase 0 gives the saturated liquid table alone, phase 1 the ideal gas table alone, and
        // any other code gives all three.
        const int64_t phase = d_.COMPONENT_PHASE_CODE(C_);
        if (phase != 1) saturated_liquid();
        if (phase != 0 && phase != 1) saturation_line();
        if (phase != 0) ideal_gas();

        // The section follows the pass's own tables on the pass's own unit.
        const int64_t last_partner = interaction_last_partner(c_, C_);
        // Uses the bank codes of the stored definitions for the partners; a caller of
        // PRINT_INTERACTION_DATA supplies its own.
        if (last_partner > 0)
            interaction_pass(c_, context_, unit_, pass_, mode_, C_, last_partner, d_.COMPONENT_BANK_CODE);

        // The rule ends the page layout, which only the first pass keeps, and bank lines must stay
        // free of it.
        if (pass_ == 1 && !bank) write_closing_rule(c_, context_);
    }

private:
    void reserve(int64_t n) {
        if (pass_ == 1 && mode_ != COMPONENT_BANK_EXPORT) RESERVE_PRINT_LINES(c_, context_, n);
    }

    // The lead texts all have 39 characters, so the bank name starts in the same column for each
    // source. Input data (1 and 6) has no bank name to show.
    void source_line(int64_t source, std::string_view bank_name) {
        std::string_view lead;
        switch (source) {
            case 1:
            case 6: write_line(c_, unit_, "              AS INPUT, PLUS DEFAULTS. "); return;
            case 2:
            case -2: lead = "      OBTAINED FROM USER DATA BANK FOR "; break;
            case 3: lead = "     OBTAINED FROM NEL40 DATA BANK FOR "; break;
            case 4: lead = "          OBTAINED USING PPDS DATA FOR "; break;
            case 7: lead = "     OBTAINED FROM DIPPR DATA BANK FOR "; break;
            default: return;  // no source line for other sources
        }
        write_line(c_, unit_, Line().A(lead).A(20, bank_name));
    }

    // Written in the first pass only, below the stream lines whose source code it explains. A
    // source outside 1 to 7 and -2 prints nothing.
    void source_legend(int64_t source, int64_t code) {
        switch (source) {
            case 1: write_line(c_, unit_, Line().X(70).A("  DATA SOURCE =1: PROPERTIES FROM INPUT DATA CARDS")); break;
            case 2:
            case -2: write_line(c_, unit_, Line().X(70).A("    DATA SOURCE =2: PROPERTIES FROM USER DATA BANK")); break;
            case 3: write_line(c_, unit_, Line().X(70).A("DATA SOURCE =3: PROPERTIES FROM  DELK  BANK: NEL40")); break;
            case 4:
                if (code != 9999)
                    write_line(c_, unit_, Line().X(70).A("   DATA SOURCE =4: PROPERTIES FROM  PPDS  LONGBANK"));
                else
                    write_line(c_, unit_, Line().X(65).A("  DATA SOURCE =4: PROPS. FROM  PPDS  PET. FRACTION")
                                              .A(" PACK"));
                break;
            case 5: write_line(c_, unit_, Line().X(70).A(" DATA SOURCE =5: PROPERTIES FROM PPDS SPECIAL PACK")); break;
            case 6:
                write_line(c_, unit_, Line().X(65).A("DATA SOURCE =6: PROPERTIES FROM  NEL40  IN T-WARP ").A("INPUT"));
                break;
            case 7: write_line(c_, unit_, Line().X(70).A("DATA SOURCE =7: PROPERTIES FROM  DELK  BANK: DIPPR")); break;
            default: break;
        }
    }

    void constants() {
        const double M = d_.COMPONENT_MOL_WEIGHT(C_);
        const double Tc = d_.COMPONENT_CRITICAL_T(C_);
        const double Pc = d_.COMPONENT_CRITICAL_P(C_);
        // This field holds one of two quantities, told apart by size. With M = 18 and a value of
        // 0.056, a molar volume, the density is 18 / 0.056 = 321.4 before conversion; a value of
        // 322 is taken as the density itself.
        const double Vc = d_.COMPONENT_CRITICAL_DENSITY(C_);
        const double w = d_.COMPONENT_ACENTRIC_FACTOR(C_);
        write_line(c_, unit_, Line().X(6).A("     MOL.WT").A("  CRIT.TEMP  CRIT.PRES  CRIT.DENS   ACENTRIC"));
        write_line(c_, unit_, Line().X(23).A("DEG ").A(letter_).A(by_set(CONSTANT_UNITS, units_.set)));
        if (mode_ != COMPONENT_REPORT) prefix_ = " 403   ";
        // Above 10 the third constant is a critical density itself, else a molar volume.
        const double density = Vc > 10.0 ? units_.value(Q_DENSITY, Vc) : units_.value(Q_DENSITY, M / Vc);
        const std::array<double, 5> values = {M, units_.temperature(Tc), units_.value(Q_PRESSURE, Pc), density, w};
        std::size_t count = 5;
        // Values are read by position, so only missing ones at the end are dropped. With the
        // acentric factor and Vc missing but Pc given, three are written; a given acentric factor
        // always brings out all five.
        if (!is_given(w)) count = !is_given(Vc) ? (!is_given(Pc) ? (!is_given(Tc) ? 1 : 2) : 3) : 4;
        Line line;
        line.A(prefix_).X(1);
        for (std::size_t k = 0; k < count; ++k) line.F(9, 2, values[k]).X(2);
        write_line(c_, unit_, line);
    }

    void petroleum() {
        // One blank line, two heading lines and one line of four values.
        reserve(4);
        write_line(c_, unit_, "");
        write_line(c_, unit_, Line().X(6).A("BOILING POINTS (DEG ").A(letter_).A(")     A.P.I.  MOLECULAR"));
        write_line(c_, unit_, Line().A("      MOLAR     VOLUME").A("    GRAVITY     WEIGHT").A(" (PETROLEUM FRACTIONS)"));
        Line line;
        line.A(prefix_).X(1);
        for (int64_t k = 1; k <= 4; ++k) line.F(9, 1, d_.COMPONENT_AUX_VALUES(C_, k)).X(2);
        write_line(c_, unit_, line);
    }

    // Property lines of one quantity: the id and points 1 to min(N, 6), then the id with "A" and
    // points 7 to N. `field` writes one value of point k into the line.
    template <class Field>
    void property_line(std::string_view id, int64_t N, Field field, bool continuation = true) {
        Line line;
        line.A(id);
        // A gap of 1 and a field of 10 make 11 columns a point. With N = 0 the loop is skipped and
        // the line holds the id alone.
        for (int64_t k = 1; k <= std::min<int64_t>(N, PROPERTY_VALUES_PER_LINE); ++k) field(line.X(1), k);
        write_line(c_, unit_, line);
        if (!continuation || N <= PROPERTY_VALUES_PER_LINE) return;
        Line more;
        // The first four characters plus "A" keep the width of five: id " 411 " with 9 points
        // gives points 1 to 6 on " 411 " and 7 to 9 on " 411A".
        more.A(std::string(id.substr(0, 4)) + "A");
        for (int64_t k = PROPERTY_VALUES_PER_LINE + 1; k <= N; ++k) field(more.X(1), k);
        write_line(c_, unit_, more);
    }

    // Writes four lines in either layout, since the id line takes the place of the second blank.
    // With the unit line that each caller adds, this makes the 5 in their reservations.
    void section_title(std::string_view title, std::string_view point_heads, int64_t first_id, int64_t last_id) {
        write_line(c_, unit_, "");
        write_line(c_, unit_, title);
        if (layout_flag_ == 0) {
            write_line(c_, unit_, "");
        } else {
            Line ids;
            ids.X(6);
            // Each id takes 11 characters, so it stands over the heading of the property it
            // numbers; the id range must follow the order of those headings.
            for (int64_t id = first_id; id <= last_id; ++id) ids.X(8).I(3, id);
            write_line(c_, unit_, ids);
        }
        write_line(c_, unit_, Line().X(6).A(point_heads));
    }

    // Takes row first and point second, the reverse of the storage. Rows 1 to 9 are temperature,
    // density, specific heat, viscosity, conductivity, surface tension, vapour pressure, latent
    // heat and vapour enthalpy.
    double liquid(int64_t row, int64_t k) const { return c_.COMPONENT_DATA_POINTS.COMPONENT_LIQUID_POINTS(k, row, C_); }
    // Rows 1 to 5 are temperature, enthalpy, specific heat, viscosity and conductivity. The points
    // are counted separately from the liquid ones.
    double gas(int64_t row, int64_t k) const { return c_.COMPONENT_DATA_POINTS.COMPONENT_GAS_POINTS(k, row, C_); }

    void saturated_liquid() {
        const int64_t N = std::clamp<int64_t>(c_.PROPERTY_PACKAGE_CONTROL.COMPONENT_LIQUID_POINT_COUNT(C_), 0,
                                              PACKAGE_COMPONENT_POINTS);
        // Five lines of heads plus one for each point, or in the property layout the five, a blank
        // and six property lines.
        reserve(layout_flag_ == 0 ? N + 5 : 12);
        section_title("  *** SATURATED LIQUID PROPERTIES",
                      "TEMPERATURE    DENSITY  SPEC.HEAT  VISCOSITY    TH.COND. SURF.TENS.", 411, 416);
        write_line(c_, unit_, Line().X(12).A("DEG ").A(letter_).A(by_set(SATURATED_UNITS, units_.set)));
        const PackageReportUnits& u = units_;
        if (layout_flag_ == 0) {
            if (mode_ != COMPONENT_REPORT) prefix_ = " 410   ";
            for (int64_t k = 1; k <= N; ++k) {
                Line line;
                line.A(prefix_).X(3).F(7, 2, u.temperature(liquid(1, k))).X(2).F(9, 2, u.value(Q_DENSITY, liquid(2, k)))
                    .X(2).F(9, 3, u.value(Q_SPECIFIC_HEAT, liquid(3, k))).X(2).F(9, 4, u.value(Q_VISCOSITY, liquid(4, k)))
                    .X(2).F(9, 4, u.value(Q_CONDUCTIVITY, liquid(5, k)));
                // Surface tension is the last column, so a missing value can be left off without
                // shifting the others.
                if (is_given(liquid(6, k))) line.X(2).F(9, 3, u.value(Q_SURFACE_TENSION, liquid(6, k)));
                write_line(c_, unit_, line);
            }
            return;
        }
        write_line(c_, unit_, "");
        property_line(" 411 ", N, [&](Line& l, int64_t k) { l.F(10, 2, u.temperature(liquid(1, k))); });
        property_line(" 412 ", N, [&](Line& l, int64_t k) { l.F(10, 1, u.value(Q_DENSITY, liquid(2, k))); });
        property_line(" 413 ", N, [&](Line& l, int64_t k) { l.F(10, 3, u.value(Q_SPECIFIC_HEAT, liquid(3, k))); });
        property_line(" 414 ", N, [&](Line& l, int64_t k) { l.F(10, 5, u.value(Q_VISCOSITY, liquid(4, k))); });
        property_line(" 415 ", N, [&](Line& l, int64_t k) { l.F(10, 5, u.value(Q_CONDUCTIVITY, liquid(5, k))); });
        property_line(" 416 ", N, [&](Line& l, int64_t k) { l.F(10, 3, u.value(Q_SURFACE_TENSION, liquid(6, k))); });
    }

    // These lines show no temperature. They use the liquid point count, and point k belongs to the
    // temperature of point k in the saturated liquid table, which is printed just before.
    void saturation_line() {
        const int64_t N = std::clamp<int64_t>(c_.PROPERTY_PACKAGE_CONTROL.COMPONENT_LIQUID_POINT_COUNT(C_), 0,
                                              PACKAGE_COMPONENT_POINTS);
        reserve(layout_flag_ == 0 ? N + 5 : 9);
        section_title("  *** SATURATION LINE PROPERTIES", "  VAP.PRESS. LATENT HT.  VAP.ENTH.", 421, 423);
        write_line(c_, unit_, Line().X(6).A(by_set(SATURATION_LINE_UNITS, units_.set)));
        const PackageReportUnits& u = units_;
        if (layout_flag_ == 0) {
            if (mode_ != COMPONENT_REPORT) prefix_ = " 420   ";
            for (int64_t k = 1; k <= N; ++k) {
                // The size is tested in Pa, before conversion, so the choice of form does not
                // depend on the unit set. In bar, 250000 Pa prints as 2.500, 5000 Pa as 0.05000,
                // and 50 Pa in exponent form. All three forms fill 10 columns, which keeps the
                // next column in place.
                const double p = liquid(7, k);
                Line line;
                line.A(prefix_);
                if (p > VAPOUR_PRESSURE_FIXED) line.X(2).F(8, 3, u.value(Q_PRESSURE, p));
                else if (p > VAPOUR_PRESSURE_SMALL) line.X(2).F(8, 5, u.value(Q_PRESSURE, p));
                else line.X(1).E(9, 3, u.value(Q_PRESSURE, p));
                line.X(2).F(9, 2, u.value(Q_SPECIFIC_ENTHALPY, liquid(8, k)));
                if (is_given(liquid(9, k))) line.X(2).F(9, 2, u.value(Q_SPECIFIC_ENTHALPY, liquid(9, k)));
                write_line(c_, unit_, line);
            }
            return;
        }
        write_line(c_, unit_, "");
        // The first line's form follows its first point, the continuation's its seventh.
        const bool small_first = N >= 1 && liquid(7, 1) <= VAPOUR_PRESSURE_SMALL;
        // N is tested first, so a seventh point is looked at only when there is one.
        const bool small_seventh = N >= 7 && liquid(7, 7) <= VAPOUR_PRESSURE_SMALL;
        // One form holds for a whole line: with point 1 at 50 Pa and point 2 at 5000 Pa both take
        // the exponent form, while a seventh point at 5000 Pa puts the continuation line in fixed
        // form.
        property_line(" 421 ", N, [&](Line& l, int64_t k) {
            const bool small = k <= PROPERTY_VALUES_PER_LINE ? small_first : small_seventh;
            if (small) l.E(10, 3, u.value(Q_PRESSURE, liquid(7, k)));
            else l.F(10, 4, u.value(Q_PRESSURE, liquid(7, k)));
        });
        property_line(" 422 ", N, [&](Line& l, int64_t k) { l.F(10, 1, u.value(Q_SPECIFIC_ENTHALPY, liquid(8, k))); });
        // The first point decides for the whole row. If it has no vapour enthalpy, the count
        // passed is 0 and the line is written with its id alone.
        property_line(" 423 ", is_given(liquid(9, 1)) ? N : 0,
                      [&](Line& l, int64_t k) { l.F(10, 3, u.value(Q_SPECIFIC_ENTHALPY, liquid(9, k))); });
    }

    void ideal_gas() {
        const int64_t N = std::clamp<int64_t>(c_.PROPERTY_PACKAGE_CONTROL.COMPONENT_GAS_POINT_COUNT(C_), 0,
                                              PACKAGE_COMPONENT_POINTS);
        // The property layout needs the five head lines, a blank and five property lines.
        reserve(layout_flag_ == 0 ? N + 5 : 11);
        section_title("  *** IDEAL GAS PROPERTIES", "TEMPERATURE   ENTHALPY  SPEC.HEAT  VISCOSITY    TH.COND.", 431, 435);
        write_line(c_, unit_, Line().X(12).A("DEG ").A(letter_).A(by_set(IDEAL_GAS_UNITS, units_.set)));
        const PackageReportUnits& u = units_;
        if (layout_flag_ == 0) {
            if (mode_ != COMPONENT_REPORT) prefix_ = " 430   ";
            for (int64_t k = 1; k <= N; ++k)
                write_line(c_, unit_, Line().A(prefix_).X(3).F(7, 2, u.temperature(gas(1, k)))
                                          .X(2).F(9, 2, u.value(Q_SPECIFIC_ENTHALPY, gas(2, k)))
                                          .X(2).F(9, 3, u.value(Q_SPECIFIC_HEAT, gas(3, k)))
                                          .X(2).F(9, 5, u.value(Q_VISCOSITY, gas(4, k)))
                                          .X(2).F(9, 5, u.value(Q_CONDUCTIVITY, gas(5, k))));
            return;
        }
        write_line(c_, unit_, "");
        property_line(" 431 ", N, [&](Line& l, int64_t k) { l.F(10, 2, u.temperature(gas(1, k))); });
        property_line(" 432 ", is_given(gas(2, 1)) ? N : 0,
                      [&](Line& l, int64_t k) { l.F(10, 1, u.value(Q_SPECIFIC_ENTHALPY, gas(2, k))); });
        property_line(" 433 ", N, [&](Line& l, int64_t k) { l.F(10, 3, u.value(Q_SPECIFIC_HEAT, gas(3, k))); });
        property_line(" 434 ", N, [&](Line& l, int64_t k) { l.F(10, 5, u.value(Q_VISCOSITY, gas(4, k))); });
        property_line(" 435 ", N, [&](Line& l, int64_t k) { l.F(10, 5, u.value(Q_CONDUCTIVITY, gas(5, k))); });
    }

    Core& c_;
    PROPERTY_REPORT_CONTEXT& context_;
    const STREAM_COMPONENT_DEFINITIONS& d_;
    int64_t mode_, C_, layout_flag_;
    PackageReportUnits units_;
    std::string letter_;
    // Seven characters in each of its values, so numbered and unnumbered lines share the same
    // columns.
    std::string prefix_ = "       ";
    int64_t unit_ = 0;
    int pass_ = 1;
};

}  // namespace

void PRINT_COMPONENT_DATA(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t flag_or_unit, int64_t mode, int64_t index,
                          int64_t layout_flag) {
    // An unknown mode, a print flag that wants no unit, or index 0 ends the call before anything
    // is written or reserved.
    if (mode < COMPONENT_CARD_ECHO || mode > COMPONENT_BANK_EXPORT) return;
    const WantedUnits wanted = component_units(mode, flag_or_unit);
    if (!wanted.any()) return;
    // The sign only selects the kind of output: -3 asks for the component list of stream 3, and C
    // then holds the stream number.
    const int64_t C = index < 0 ? -index : index;
    if (C < 1 || C > PACKAGE_COMPONENTS) return;
    // Only the card echo knows the stream list.
    if (index < 0 && mode != COMPONENT_CARD_ECHO) return;

    // Tested before the first line goes out, so a set that cannot be exported leaves no partial
    // block on the bank unit.
    if (mode == COMPONENT_BANK_EXPORT && !bank_code_fits(c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_BANK_CODE(C))) {
        write_bank_code_warning(c, context, "COMPONENT DATA SET", C, c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_BANK_CODE(C));
        return;
    }

    ComponentReport report(c, context, mode, C, layout_flag);
    for (int pass = 1; pass <= 2; ++pass) {
        const int64_t unit = component_pass_unit(context, wanted, mode, flag_or_unit, pass);
        if (unit < 1) continue;
        if (index < 0) {
            report.stream_list(unit, pass, C);
            // The list is written once, on the first pass that has an open unit; without this
            // return the second pass would repeat it.
            return;
        }
        report.pass(unit, pass);
    }
}

// Writes the section without the test made by interaction_last_partner, so the caller decides
// whether it is wanted and how far the partners run. No closing rule follows it.
void PRINT_INTERACTION_DATA(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t flag_or_unit, int64_t mode, int64_t C,
                            int64_t last_partner, const FArray<int64_t, PACKAGE_COMPONENTS>& bank_codes) {
    // C is used as a matrix subscript in mode 2, so it is checked here; the upper end of the
    // partners is limited inside interaction_pass.
    if (mode < COMPONENT_CARD_ECHO || mode > COMPONENT_BANK_EXPORT || C < 1 || C > PACKAGE_COMPONENTS) return;
    const WantedUnits wanted = component_units(mode, flag_or_unit);
    if (!wanted.any()) return;
    for (int pass = 1; pass <= 2; ++pass) {
        const int64_t unit = component_pass_unit(context, wanted, mode, flag_or_unit, pass);
        if (unit < 1) continue;
        interaction_pass(c, context, unit, pass, mode, C, last_partner, bank_codes);
    }
}

}  // namespace wymo
