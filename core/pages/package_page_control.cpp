#include "core/pages/package_page_control.h"

#include <string>
#include <string_view>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/pages/page_blocks.h"
#include "core/run/run_blocks.h"

namespace wymo {

void RESERVE_PRINT_LINES(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t n) {
    if (context.first_unit < 1) return;
    if (n > 0) context.lines_used += n;
    if (n >= 0 && context.lines_used < context.lines_per_page) return;
    context.page_number += 1;
    context.lines_used = n >= 0 ? n + 1 : 1;

    // Columns of the identity record: 1-6 version text, 7-14 date, 21-80 the package banner.
    const std::string_view identity = c.PROPERTY_UNIT_TABLE.PACKAGE_IDENTITY_RECORD.view();
    Line line;
    line.A("1 ").A(30, identity.substr(20, 30)).A(": MOD ").A(6, identity.substr(0, 6)).X(2)
        .A(8, identity.substr(6, 8));
    if (context.run_number != 0) line.X(5).A("RUN ").I(2, context.run_number).A("    PAGE  P");
    else line.X(15).A("PAGE  P");
    // Three columns from page 100 on; a page beyond 999 shows as asterisks.
    if (context.page_number < 100) line.I(2, 2, context.page_number);
    else line.I(3, context.page_number);
    c.units.write_line(context.first_unit, line.view());
}

void PACKAGE_PAGE_HEADER(Core& c, int64_t unit, int64_t lines_per_page, int64_t& lines_used, int64_t& page,
                         int64_t n) {
    if (n > 0) lines_used += n;
    if (n >= 0 && lines_used < lines_per_page) return;
    page += 1;
    lines_used = n >= 0 ? n + 1 : 1;
    Line line;
    line.A("1 DELK STANDARD HEAT TRANSFER AND PRESSURE GRADIENT PACKAGE: KELPA").X(7).A("PAGE H");
    // Two digits as the heading has always shown them; a longer run of pages keeps every digit
    // rather than a field of asterisks.
    if (page < 100) line.I(2, 2, page);
    else line.I(static_cast<int>(std::to_string(page).size()), page);
    c.units.write_line(unit, line.view());
}

}  // namespace wymo
