/*
 * Prints how a stream's components divide between liquid and vapour at the temperatures of the
 * working grid, as mass and mole percentages. PRINT_STREAM_COMPOSITION checks the flag and the
 * component range, builds one report object and runs it for up to two passes, which differ in
 * column layout, in line reservation and in the closing rule. The constructor reads the grid's
 * indices once and fixes the table mode, the boundary lines and the unit texts, so both passes
 * follow the same plan. A pass must set its layout and unit before it writes, because the writing
 * helpers read them from the object.
 */
#include "core/properties/reports/composition_report.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/line_format.h"
#include "core/core.h"
#include "core/pages/package_page_control.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/reports/package_report_units.h"

namespace wymo {

namespace {

// Fixed in the constructor: a bubble or dew index on the grid gives two_phase, which prints both
// tables; otherwise the vapour fraction at the first point picks one phase and one table.
enum class TableMode { liquid_only = 0, vapour_only = 1, two_phase = 2 };

// One pass's layout: how many components a line holds and how continuation lines start.
struct Layout {
    bool first_unit = true;
    std::size_t per_line = 7;
    std::size_t lead = 21;       // blanks that open a continuation line
    // Differs from lead in the compact layout, because its heads end with a blank where its data
    // pieces begin with one: 15 blanks for heads and 14 for data put both in the same columns.
    std::size_t heads_lead = 21;
};

// Writes `lead` and then the pieces, `per_line` to a line; further lines begin with blanks.
void write_pieces(Core& c, int64_t unit, const std::string& lead, const std::vector<std::string>& pieces,
                  std::size_t per_line, std::size_t continuation) {
    // The break comes before a piece is added and the last line is written after the loop. So 14
    // pieces at 7 to a line give two lines and no blank third one, and an empty list still prints
    // the lead. per_line must not be zero, since it divides.
    std::string line = lead;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        if (k > 0 && k % per_line == 0) {
            write_line(c, unit, line);
            line = std::string(continuation, ' ');
        }
        line += pieces[k];
    }
    write_line(c, unit, line);
}

// Holds references to the caller's arrays and to the working grid, so an object must not outlive
// them. The grid must also stay unchanged between passes: indices are copied at construction,
// while the rows are read afresh in each pass.
class CompositionReport {
public:
    CompositionReport(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t stream, int64_t first, int64_t last,
                      const FArray<int64_t, PACKAGE_COMPONENTS>& numbers,
                      const FArray<FixedText<20>, PACKAGE_COMPONENTS>& names,
                      const FArray<double, PACKAGE_COMPONENTS>& mass, const FArray<double, PACKAGE_COMPONENTS>& mole,
                      const FArray<double, PACKAGE_COMPONENTS>& mol_weights)
        : c_(c), context_(context), p_(c.PROPERTY_PACKAGE_CONTROL), stream_(stream), first_(first), last_(last),
          numbers_(numbers), names_(names), mass_(mass), mole_(mole), mol_weights_(mol_weights) {
        // Must come first, as the unit texts and shown() below read units_. The set returned is 1
        // to 3, which keeps set - 1 inside the three pressure texts.
        units_ = package_report_units(c, context.unit_set);
        static constexpr std::array<std::string_view, 3> pressure_texts = {"BAR   ", "PSIA  ", "KG/CM2"};
        pressure_text_ = pressure_texts[static_cast<std::size_t>(units_.set - 1)];
        temperature_text_ = units_.set == 2 ? " (F)  " : (units_.option > 3 ? " (K)  " : " (C)  ");

        // These values become subscripts or loop limits of the grid arrays, hence the clamping; n_
        // goes first because it bounds the other two. With n_ = 10 a dew index of 12 becomes 10,
        // and 0 keeps its meaning of no such grid point.
        n_ = std::clamp<int64_t>(p_.WC_POINT_COUNT, 0, PACKAGE_TABLE_POINTS);
        kb_ = std::clamp<int64_t>(p_.WC_BUBBLE_INDEX, 0, n_);
        kd_ = std::clamp<int64_t>(p_.WC_DEW_INDEX, 0, n_);
        // One of the two indices is enough for two phases. Without either, a vapour fraction below
        // 0.01 at point 1 means liquid. The n_ test guards that read, so an empty grid ends up as
        // vapour_only.
        if (kb_ != 0 || kd_ != 0) mode_ = TableMode::two_phase;
        else mode_ = n_ >= 1 && p_.WC_VAPOUR_FRACTION(1) < 0.01 ? TableMode::liquid_only : TableMode::vapour_only;
        // A boundary gets a line of its own when it is not a grid point but has a temperature
        // above 1 K. With kb_ = 0 and 350 K there is a bubble line; with kb_ = 3 there is none,
        // because grid row 3 shows that point.
        bubble_line_ = kb_ == 0 && p_.WC_BUBBLE_TEMPERATURE > 1.0;
        dew_line_ = kd_ == 0 && p_.WC_DEW_TEMPERATURE > 1.0;
        if (bubble_line_) bubble_shown_ = shown(p_.WC_BUBBLE_TEMPERATURE);
        else if (kb_ > 0) bubble_shown_ = shown(p_.WC_TEMPERATURE(kb_));
        // Neither a grid bubble point nor a found one: the boiling statement shows the dew end.
        else bubble_shown_ = shown(kd_ > 0 ? p_.WC_TEMPERATURE(kd_) : p_.WC_DEW_TEMPERATURE);
        dew_shown_ = shown(p_.WC_DEW_TEMPERATURE);
        rows_ = (last_ - first_) / 8 + 1;
    }

    // Returns false when the report must stop altogether.
    bool pass(int pass_number, int64_t unit) {
        unit_ = unit;
        pass_ = pass_number;
        // The lead widths of 21 and 14 are repeated in the formats of point_line and
        // boundary_line; a change here must be made there too, or continuation lines lose their
        // columns.
        layout_ = pass_number == 1 ? Layout{true, 7, 21, 21} : Layout{false, 5, 14, 15};

        // With one component both phases have the same composition, so a statement replaces the
        // tables. A negative component number returns before anything is written in this pass and
        // makes the caller drop the remaining pass as well.
        if (first_ == last_) {
            if (numbers_(first_) < 0) return false;
            reserve(5);
            heading();
            if (mode_ == TableMode::liquid_only) statement("  *** SINGLE COMPONENT  -  LIQUID ");
            else if (mode_ == TableMode::vapour_only) statement("  *** SINGLE COMPONENT  -  VAPOUR ");
            else {
                write_line(c_, unit_, "");
                write_line(c_, unit_, Line().A("  *** SINGLE COMPONENT  -  BOILING POINT").F(8, 2, bubble_shown_)
                                          .A(temperature_text_));
                write_line(c_, unit_, "");
            }
        } else {
            tables();
        }
        // The rule goes to the context's first unit whatever unit_ holds, so a call in pass 2
        // would put a second rule on the wrong unit.
        if (pass_ == 1) write_closing_rule(c_, context_);
        return true;
    }

private:
    double shown(double kelvin) const { return units_.temperature(kelvin); }
    // Called before the block that it covers, so that the space is settled before the block's
    // first line is written.
    void reserve(int64_t lines) {
        if (pass_ == 1) RESERVE_PRINT_LINES(c_, context_, lines);
    }
    void statement(std::string_view text) {
        write_line(c_, unit_, "");
        write_line(c_, unit_, text);
        write_line(c_, unit_, "");
    }
    void heading() {
        write_line(c_, unit_, rule_line(77));
        write_line(c_, unit_, "");
        write_line(c_, unit_, Line().A("  *** COMPOSITION  OF  STREAM ").I(2, stream_).A("  AT")
                                  .F(8, 3, units_.value(Q_PRESSURE, p_.WC_GRID_PRESSURE())).A(" ")
                                  .A(pressure_text_));
    }
    void title(std::string_view phase_title) {
        write_line(c_, unit_, "");
        write_line(c_, unit_, Line().A(phase_title).A(" AT GIVEN TEMPERATURES").A(temperature_text_));
        write_line(c_, unit_, "");
    }
    void column_heads() {
        std::vector<std::string> names, letters;
        for (int64_t i = first_; i <= last_; ++i) {
            if (layout_.first_unit) {
                // Fourteen characters: 2 for the number, the equals sign, 10 of the name's 20
                // characters and a blank. The A/B letters and the values from piece() have the
                // same width, which keeps the three kinds of line aligned.
                names.push_back(Line().I(2, numbers_(i)).A("=").A(10, names_(i).view().substr(0, 10)).A(" ").str());
                letters.push_back("    A     B   ");
            } else {
                // The first number is two characters narrower because this heading opens with 17
                // characters and a data line with 14. The A then stands in column 17 + 3 + 1 = 21,
                // where the mass value below it ends: 14 + 1 + 6 = 21.
                names.push_back(Line().I(i == first_ ? 3 : 5, numbers_(i)).A("A").I(5, numbers_(i)).A("B ").str());
            }
        }
        if (layout_.first_unit) {
            write_line(c_, unit_, " TEMP-   : OVERALL :  COMPONENT NO. AND NAME");
            write_pieces(c_, unit_, " ERATURE :  (MOLE) : ", names, layout_.per_line, layout_.heads_lead);
            write_pieces(c_, unit_, std::string(21, ' '), letters, layout_.per_line, layout_.heads_lead);
        } else {
            write_line(c_, unit_, " TEMP-  :OVERALL: COMPONENT NO.");
            write_pieces(c_, unit_, " ERATURE: (MOLE):", names, layout_.per_line, layout_.heads_lead);
        }
    }

    // Mass (A) and mole (B) percentages of a composition of mole fractions z.
    template <class Z>
    std::vector<std::string> percentages(Z z) const {
        // A mass fraction is z times the molecular weight over the sum of these products. For z =
        // 0.5 and 0.5 with weights 18 and 46 the products are 9 and 23, the sum is 32, and A comes
        // to about 28.1 and 71.9 % beside 50 % for B.
        double sum = 0.0;
        for (int64_t i = first_; i <= last_; ++i) sum += z(i) * mol_weights_(i);
        std::vector<std::string> pieces;
        for (int64_t i = first_; i <= last_; ++i) {
            double w = z(i) * mol_weights_(i);
            // Fractions whose mass sum is 1 or less (all zero, say) print as they are.
            if (sum > 1.0) w /= sum;
            pieces.push_back(piece(100.0 * w, 100.0 * z(i)));
        }
        return pieces;
    }
    // The caller's overall fractions are scaled to percent without normalising. They serve the
    // boundary lines at which the whole stream is in the phase being listed.
    std::vector<std::string> overall() const {
        std::vector<std::string> pieces;
        for (int64_t i = first_; i <= last_; ++i) pieces.push_back(piece(100.0 * mass_(i), 100.0 * mole_(i)));
        return pieces;
    }
    std::string piece(double a, double b) const {
        if (layout_.first_unit) return Line().F(6, 2, a).F(6, 2, b).A("  ").str();
        return Line().X(1).F(6, 2, a).F(6, 2, b).str();
    }

    // Takes kelvin and converts it, unlike boundary_line, whose temperature is already in print
    // units. The share is the percentage of the stream that is in the table's phase.
    void point_line(double kelvin, double share, const std::vector<std::string>& pieces) {
        const std::string lead = layout_.first_unit ? Line().X(2).F(7, 2, shown(kelvin)).X(2).F(6, 2, share).A("    ").str()
                                                    : Line().X(2).F(7, 2, shown(kelvin)).F(5, 2, share).str();
        write_pieces(c_, unit_, lead, pieces, layout_.per_line, layout_.lead);
    }
    // The line at a boundary that is not a grid point: 100 % or 0 % of the stream in the phase.
    void boundary_line(double t_shown, bool full, const std::vector<std::string>& pieces) {
        // The brackets mark the line as lying off the grid. Its lead is as wide as a grid row's: 2
        // + 7 + 8 + 4 = 21 characters in the first layout, 2 + 7 + 5 = 14 in the compact one.
        Line lead;
        lead.A(" (").F(7, 2, t_shown);
        if (layout_.first_unit) lead.A(full ? ") 100.0 " : ")   0.0 ").A("    ");
        else lead.A(full ? ") 100" : ")   0");
        write_pieces(c_, unit_, lead.str(), pieces, layout_.per_line, layout_.lead);
    }
    // Stands in for the grid rows after the first, which would repeat the same composition. It is
    // called from inside the grid loops, so n_ is at least 1 and the last grid temperature exists.
    void single_phase_statement() {
        write_line(c_, unit_, "");
        write_line(c_, unit_, Line().A(" STREAM").I(2, stream_).A(" IS SINGLE PHASE: COMPOSITION IS")
                                  .A(" UNCHANGED UP TO").F(7, 2, shown(n_ >= 1 ? p_.WC_TEMPERATURE(n_) : 0.0))
                                  .A(" DEGREES."));
    }

    void tables() {
        const int64_t wanted = (bubble_line_ ? 1 : 0) + (dew_line_ ? 1 : 0);
        // For example, with n_ = 10, kb_ = 3 and kd_ = 7 the liquid rows run from 1 to 7 and the
        // vapour rows from 3 to 10, so points 3 to 7 appear in both tables.
        if (mode_ != TableMode::vapour_only) {
            const int64_t L = mode_ == TableMode::liquid_only ? 3 : (kd_ > 0 ? kd_ : rows_ * n_);
            reserve(wanted * rows_ + L + 10);
            heading();
            title("  *** MASS(A) / MOLE(B) PERCENTAGES IN LIQUID PHASE");
            column_heads();
            // At the bubble point the liquid still has the overall composition. In two-phase mode
            // the line precedes the grid rows; in liquid-only mode it follows the single-phase
            // statement.
            if (mode_ == TableMode::two_phase && bubble_line_) boundary_line(bubble_shown_, true, overall());
            // Beyond the dew point there is no liquid to list; without a dew point on the grid the
            // rows run to its end.
            const int64_t end = kd_ > 0 ? kd_ : n_;
            for (int64_t k = 1; k <= end; ++k) {
                point_line(p_.WC_TEMPERATURE(k), 100.0 * (1.0 - p_.WC_VAPOUR_FRACTION(k)),
                           percentages([&](int64_t i) { return p_.WC_LIQUID_COMPOSITION(i, k); }));
                if (mode_ == TableMode::liquid_only) {
                    single_phase_statement();
                    if (bubble_line_) boundary_line(bubble_shown_, true, overall());
                    break;
                }
            }
            // The liquid share is 0 % here, yet the last liquid has a composition of its own, so
            // it comes from WC_DEW_LIQUID and not from a grid row or overall().
            if (dew_line_)
                boundary_line(dew_shown_, false, percentages([&](int64_t i) { return p_.WC_DEW_LIQUID(i); }));
            if (mode_ == TableMode::liquid_only) return;
        }

        const int64_t from = kb_ > 0 ? kb_ : 1;
        reserve((n_ - kb_ + wanted) * rows_ + 7 + (mode_ == TableMode::vapour_only ? 2 : 0));
        // In two-phase mode the liquid table has already written the heading.
        if (mode_ == TableMode::vapour_only) heading();
        title("  *** MASS(A) / MOLE(B) PERCENTAGES IN VAPOUR PHASE");
        column_heads();
        if (bubble_line_)
            boundary_line(bubble_shown_, false, percentages([&](int64_t i) { return p_.WC_BUBBLE_VAPOUR(i); }));
        if (mode_ == TableMode::vapour_only && dew_line_) boundary_line(dew_shown_, true, overall());
        for (int64_t k = from; k <= n_; ++k) {
            point_line(p_.WC_TEMPERATURE(k), 100.0 * p_.WC_VAPOUR_FRACTION(k),
                       percentages([&](int64_t i) { return p_.WC_VAPOUR_COMPOSITION(i, k); }));
            if (mode_ == TableMode::vapour_only) {
                // One row is enough for a single phase. Returning here also skips the dew line
                // after the loop, which this mode has written before its row.
                single_phase_statement();
                return;
            }
        }
        if (dew_line_) boundary_line(dew_shown_, true, overall());
    }

    Core& c_;
    PROPERTY_REPORT_CONTEXT& context_;
    const PROPERTY_PACKAGE_CONTROL& p_;
    int64_t stream_, first_, last_;
    const FArray<int64_t, PACKAGE_COMPONENTS>& numbers_;
    const FArray<FixedText<20>, PACKAGE_COMPONENTS>& names_;
    const FArray<double, PACKAGE_COMPONENTS>& mass_;
    const FArray<double, PACKAGE_COMPONENTS>& mole_;
    const FArray<double, PACKAGE_COMPONENTS>& mol_weights_;
    PackageReportUnits units_;
    // Views of string literals, so they need no owner.
    std::string_view pressure_text_, temperature_text_;
    // Grid points count from 1; in kb_ and kd_ a 0 means that the boundary is not a grid point.
    int64_t n_ = 0, kb_ = 0, kd_ = 0, rows_ = 1;
    TableMode mode_ = TableMode::two_phase;
    bool bubble_line_ = false, dew_line_ = false;
    // In print units, not kelvin.
    double bubble_shown_ = 0.0, dew_shown_ = 0.0;
    Layout layout_;
    int64_t unit_ = 0;
    int pass_ = 1;
};

}  // namespace

void PRINT_STREAM_COMPOSITION(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t print_flag, int64_t stream,
                              int64_t first, int64_t last, const FArray<int64_t, PACKAGE_COMPONENTS>& component_numbers,
                              const FArray<FixedText<20>, PACKAGE_COMPONENTS>& component_names,
                              const FArray<double, PACKAGE_COMPONENTS>& mass_fractions,
                              const FArray<double, PACKAGE_COMPONENTS>& mole_fractions,
                              const FArray<double, PACKAGE_COMPONENTS>& mol_weights) {
    const WantedUnits wanted = wanted_units(print_flag);
    if (!wanted.any()) return;
    // A range outside the package's components names nothing that can be printed.
    if (first < 1 || last > PACKAGE_COMPONENTS || first > last) return;
    CompositionReport report(c, context, stream, first, last, component_numbers, component_names, mass_fractions,
                             mole_fractions, mol_weights);
    for (int pass = 1; pass <= 2; ++pass) {
        const int64_t unit = pass_unit(context, wanted, pass);
        // Goes on to the next pass, since the second unit may be wanted when the first is not.
        if (unit < 1) continue;
        if (!report.pass(pass, unit)) return;
    }
}

}  // namespace wymo
