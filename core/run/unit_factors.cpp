#include "core/run/unit_factors.h"

#include <string>
#include <string_view>

#include "core/base/line_format.h"
#include "core/core.h"
#include "core/run/platform_blocks.h"
#include "core/run/run_blocks.h"

namespace wymo {

namespace {

constexpr std::string_view MONTH_NAMES[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

std::string right_aligned(std::string_view s, std::size_t width) {
    return s.size() >= width ? std::string(s.substr(0, width))
                             : std::string(width - s.size(), ' ') + std::string(s);
}

}  // namespace

void SET_UNIT_FACTORS(Core& c) {
    PROPERTY_UNIT_TABLE& t = c.PROPERTY_UNIT_TABLE;
    for (int64_t s = 1; s <= UNIT_SET_COUNT; ++s) {
        for (int64_t q = 1; q <= UNIT_QUANTITY_COUNT; ++q) {
            t.UNIT_FACTOR_TABLE(q, s) = UNIT_FACTORS_TO_SI(q, s);
            t.PROPERTY_UNIT_LABELS(q, s) = right_aligned(UNIT_LABEL_NAMES(q, s), 10);
        }
    }
}

void SET_UNIT_FACTORS_ENTRY(Core& c) { SET_UNIT_FACTORS(c); }

void PROPERTY_PACKAGE_IDENTITY(Core& c, double& version, FixedText<1>& status, FixedText<6>& code,
                               FixedText<60>& banner) {
    constexpr int64_t major = 7, minor = 0;
    version = major + minor / 100.0;
    status = " ";
    code = "PPP";
    banner = "DELK Physical Property Package";
    c.PROPERTY_UNIT_TABLE.PACKAGE_IDENTITY_RECORD =
        Line().F(5, 2, version).A(status.view()).A("15.04.08").A(code.view()).A(banner.view()).view();
}

void RUN_DATE_TEXT(Core& c, FixedText<17>& text) {
    const LocalTime t = c.platform.clock();
    const int64_t m = (t.month >= 1 && t.month <= 12) ? t.month : 1;
    text = Line().I(2, 2, t.day).A("-").A(MONTH_NAMES[m - 1]).A("-").I(4, t.year).A(" ")
               .I(2, 2, t.hour).A(":").I(2, 2, t.minute).view();
}

}  // namespace wymo
