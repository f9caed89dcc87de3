#include "properties/property_check_fixture.h"

#include <fstream>
#include <sstream>

#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/intake/property_lines.h"
#include "core/properties/state/component_services.h"
#include "core/run/message_blocks.h"
#include "core/run/unit_factors.h"

namespace wymo {

std::string read_example(const char* name) {
    std::ifstream in(std::string(WYMO_EXAMPLES) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The deck with the line that starts with `head` replaced (removed when the replacement is empty).
std::string with_line(const std::string& deck, const std::string& head, const std::string& replacement) {
    std::istringstream in(deck);
    std::string out;
    for (std::string l; std::getline(in, l);) {
        if (!head.empty() && l.rfind(head, 0) == 0) {
            if (!replacement.empty()) out += replacement + "\n";
            continue;
        }
        out += l + "\n";
    }
    return out;
}

void PropertyCheckTest::SetUp() {
    SET_UNIT_FACTORS(c);
    CLEAR_COMPONENT_CURVE_STORE(c);  // as the intake does before gathering
    for (int64_t unit : {FIRST, SECOND}) {
        const std::string name = folder.file(std::to_string(unit) + ".txt");
        ASSERT_EQ(c.units.open(unit, {name, UnitOpenStatus::Replace, UnitAction::Write}), UnitStatus::Ok);
    }
    context.first_unit = FIRST;
    context.second_unit = SECOND;
    context.lines_per_page = 60;
    context.unit_set = 1;
}

void PropertyCheckTest::store_property_lines(const std::string& deck, PACKAGE_STATUS& found) {
    PropertyLineImage none;
    PropertyLineValues values;
    int64_t width = PROPERTY_LINE_FORMAT_FREE;
    STORE_PROPERTY_DATA_LINE(c, context, PROPERTY_LINE_RESET, width, values, none, found);
    std::istringstream in(deck);
    for (std::string l; std::getline(in, l);) {
        if (l.empty() || (l[0] != '3' && l[0] != '4')) continue;
        PropertyLineImage image(l);
        values.fill(MISSING_VALUE);
        int64_t line = 0;
        STORE_PROPERTY_DATA_LINE(c, context, PROPERTY_LINE_REREAD, line, values, image, found);
    }
}

TextLines PropertyCheckTest::written(int64_t unit) {
    c.units.close(unit);
    std::istringstream in(folder.read(std::to_string(unit) + ".txt"));
    TextLines out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

int64_t PropertyCheckTest::entries(int64_t code) const {
    int64_t n = 0;
    for (int64_t i = 1; i <= c.CHECK_MESSAGE_LIST.count; ++i)
        if (c.CHECK_MESSAGE_LIST.code(i) == code) ++n;
    return n;
}

int64_t PropertyCheckTest::last_entry(int64_t code) const {
    for (int64_t i = c.CHECK_MESSAGE_LIST.count; i >= 1; --i)
        if (c.CHECK_MESSAGE_LIST.code(i) == code) return i;
    return 0;
}

}  // namespace wymo
