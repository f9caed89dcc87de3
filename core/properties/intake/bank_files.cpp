#include "core/properties/intake/bank_files.h"

#include <cmath>
#include <string_view>

#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/intake/property_line_parse.h"
#include "core/properties/intake/property_lines.h"
#include "core/run/unit_entry.h"

namespace wymo {

namespace {

constexpr int64_t BANK_LINE_WIDTH = 72;  // a record is taken as a line image of 72 columns
constexpr double LARGEST_SET_NUMBER = 1.0e6;
// Under this format word a number is read within the first 64 columns.
constexpr int64_t SET_NUMBER_FORMAT = 1;

// Restores context word 7 however the search ends.
class UnitSetDuringSearch {
public:
    explicit UnitSetDuringSearch(PROPERTY_REPORT_CONTEXT& context) : context_(context), saved_(context.unit_set) {
        context.unit_set = 1;
    }
    ~UnitSetDuringSearch() { context_.unit_set = saved_; }
    UnitSetDuringSearch(const UnitSetDuringSearch&) = delete;
    UnitSetDuringSearch& operator=(const UnitSetDuringSearch&) = delete;

private:
    PROPERTY_REPORT_CONTEXT& context_;
    int64_t saved_;
};

std::string_view columns(const PropertyLineImage& image, int64_t first, int64_t count) {
    return image.view().substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(count));
}

}  // namespace

void FIND_BANK_SET(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t unit, int64_t kind, int64_t n, int64_t wanted,
                   int64_t& unit_set, FixedText<PROPERTY_NAME_LENGTH>& name, PACKAGE_STATUS& status) {
    if (unit < 1) return;
    status.last_result = 1;
    bool found = false;
    int64_t ends_of_file = 0;
    const UnitSetDuringSearch during(context);
    const int64_t line_code = -(10 + n);
    const int32_t u = static_cast<int32_t>(unit);

    // The search reads at most the rest of the file and then the whole file once more; a unit
    // that cannot be read answers as an end of file.
    while (ends_of_file < 2) {
        char record[BANK_LINE_WIDTH];
        if (UNIT_READ_LINE(c, u, record, BANK_LINE_WIDTH) == 0) {
            UNIT_REWIND(c, u);
            ends_of_file += 1;
            if (found) return;
            continue;
        }
        PropertyLineImage image;
        for (int64_t k = 0; k < BANK_LINE_WIDTH; ++k) image.c[k] = record[k];

        if (image(1) == '*' || image(2) == ' ' || image(2) == '*') continue;
        const int64_t b = image(1) == ' ' ? 1 : 0;
        const std::string_view number = columns(image, b + 1, 3);

        if (number != "301" && number != "401") {
            if (found && number != "302" && number != "402") {
                int64_t line = 0;
                PropertyLineValues values{};
                STORE_PROPERTY_DATA_LINE(c, context, line_code, line, values, image, status);
            }
            continue;
        }

        const char set_kind = image(static_cast<std::size_t>(b + 5));
        if ((set_kind == 'C' && kind == STREAM_BANK) || (set_kind == 'S' && kind == COMPONENT_BANK)) continue;
        int64_t end = 0, parse_status = 0;
        double value = 0.0;
        PARSE_NUMBER(SET_NUMBER_FORMAT, image, 0, b + 6, end, value, parse_status);
        if (!(std::abs(value) <= LARGEST_SET_NUMBER)) continue;
        const int64_t m = static_cast<int64_t>(std::round(std::abs(value)));

        if (m == wanted) {
            status.last_result = 0;
            found = true;
            unit_set = unit_set_of_letter(image(static_cast<std::size_t>(b + 10)));
            name = columns(image, b + 12, PROPERTY_NAME_LENGTH);
            continue;
        }
        if (found) {
            // The next search of this unit starts with the line that ended this set.
            UNIT_BACKSPACE(c, u);
            return;
        }
    }
}

}  // namespace wymo
