/*
 * Supplies the property reports with their unit conversion, the choice of output units and the
 * common line writers. A report turns the context's unit option into factors, its print flag into
 * wanted units, and asks pass_unit where to write. Page counting rests on the context, which the
 * closing rule and the bank warning update or pass on.
 */
#include "core/properties/reports/package_report_units.h"

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/pages/package_page_control.h"
#include "core/pages/page_blocks.h"
#include "core/run/run_blocks.h"

namespace wymo {

// Needs the table pointer that package_report_units sets; a default-made object has none.
double PackageReportUnits::value(int64_t quantity, double si) const {
    return si / table->UNIT_FACTOR_TABLE(quantity, set);
}

PackageReportUnits package_report_units(const Core& c, int64_t unit_option) {
    // Must precede the lookups below, which index with the option unchecked. Option 6, for
    // example, gives set 3, letter K, unit letter 6 and offset 0.
    if (unit_option < 1 || unit_option > 6) unit_option = 1;
    PackageReportUnits u;
    u.table = &c.PROPERTY_UNIT_TABLE;
    u.option = unit_option;
    u.set = unit_option > 3 ? unit_option - 3 : unit_option;
    u.temperature_letter = unit_option > 3 ? 'K' : (unit_option == 2 ? 'F' : 'C');
    u.unit_letter = std::string_view("SBM4*6")[static_cast<std::size_t>(unit_option - 1)];
    u.scale = c.PROPERTY_UNIT_TABLE.UNIT_FACTOR_TABLE(Q_TEMPERATURE_SCALE, u.set);
    u.offset = unit_option > 3 ? 0.0 : c.PROPERTY_UNIT_TABLE.UNIT_FACTOR_TABLE(Q_TEMPERATURE_OFFSET, u.set);
    return u;
}

WantedUnits wanted_units(int64_t print_flag) {
    return {print_flag != 0 && print_flag != 2, print_flag != 0 && print_flag != 1};
}

int64_t pass_unit(const PROPERTY_REPORT_CONTEXT& context, const WantedUnits& wanted, int pass) {
    // A result below 1 tells the caller to skip the pass.
    if (pass == 1) return wanted.first ? context.first_unit : 0;
    return wanted.second ? context.second_unit : 0;
}

void write_line(Core& c, int64_t unit, const Line& line) { c.units.write_line(unit, line.view()); }

void write_line(Core& c, int64_t unit, std::string_view text) { c.units.write_line(unit, text); }

// n must not be negative: the cast would turn it into a huge length.
std::string rule_line(int n) { return "  " + std::string(static_cast<std::size_t>(n), '-'); }

std::string padded(std::string_view text, std::size_t w) {
    std::string s(text.substr(0, w));
    s.resize(w, ' ');
    return s;
}

void write_closing_rule(Core& c, PROPERTY_REPORT_CONTEXT& context) {
    // This line bypasses RESERVE_PRINT_LINES, so it is counted here by hand.
    if (context.first_unit < 1 || context.lines_used >= context.lines_per_page) return;
    c.units.write_line(context.first_unit, rule_line(77));
    context.lines_used += 1;
}

bool bank_code_fits(int64_t code) { return code >= 0 && code <= 999; }

void write_bank_opening(Core& c, int64_t unit, std::string_view kind, int64_t code, char unit_letter,
                        std::string_view name) {
    write_line(c, unit, "");
    write_line(c, unit, rule_line(70));
    write_line(c, unit, "");
    // Code 7 prints as 007. Check bank_code_fits first: 1234 would put 12 into a one-digit column.
    write_line(c, unit, Line().A(kind).I(1, code / 100).I(1, code / 10 % 10).I(1, code % 10).X(1)
                            .A(std::string(1, unit_letter)).X(1).A(name));
}

void write_bank_code_warning(Core& c, PROPERTY_REPORT_CONTEXT& context, std::string_view what, int64_t number,
                             int64_t code) {
    const Line line = Line().A(" ** WARNING ** ").A(what).I(3, number).A(" NOT WRITTEN TO THE BANK FILE:")
                          .A(" ITS DATA BANK CODE").I(6, code).A(" HAS MORE THAN THREE DIGITS");
    // One line is reserved even when both units get the text.
    RESERVE_PRINT_LINES(c, context, 1);
    for (int64_t unit : {context.first_unit, context.second_unit})
        if (unit >= 1) write_line(c, unit, line);
}

}  // namespace wymo
