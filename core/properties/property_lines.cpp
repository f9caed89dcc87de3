#include "core/properties/property_lines.h"

#include "core/core.h"
#include "core/properties/property_records.h"

// Until the lines are stored into the property records, they are kept as they arrive, so that
// what the deck reader hands over can be seen. A reset empties the stores and the list.
void STORE_PROPERTY_DATA_LINE(Core& c,
                              PROPERTY_REPORT_CONTEXT& /*context*/,
                              int64_t code,
                              int64_t& line,
                              PropertyLineValues& values,
                              PropertyLineImage& image,
                              PACKAGE_STATUS& status) {
    if (code == 0) {
        reset_property_input_stores(c, line);
        c.property_line_handoff.calls.clear();
        status = PACKAGE_STATUS{};
    }
    c.property_line_handoff.calls.push_back(PropertyLineCall{code, line, values, image.str()});
}
