#include "core/properties/property_lines.h"

#include "core/core.h"

// Until the property stores exist, the lines are kept as they arrive, so that what the deck
// reader hands over can be seen; a reset empties the list as it will empty the stores.
void STORE_PROPERTY_DATA_LINE(Core& c,
                              PROPERTY_REPORT_CONTEXT& /*context*/,
                              int64_t code,
                              int64_t& line,
                              PropertyLineValues& values,
                              PropertyLineImage& image,
                              PACKAGE_STATUS& status) {
    if (code == 0) {
        c.property_line_handoff.calls.clear();
        status = PACKAGE_STATUS{};
    }
    c.property_line_handoff.calls.push_back(PropertyLineCall{code, line, values, image.str()});
}
