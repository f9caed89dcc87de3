#pragma once
// A fresh core set up as the package's input checks find it: the unit table filled, the report
// units 31 and 32 open on files of a private folder, the gathered-input store as its clear
// leaves it (counts and flags 0, reals the marker), and helpers to read what was written and
// which check entries were made.
#include <cstdint>
#include <string>
#include <vector>

#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core_test.h"
#include "temp_folder.h"

namespace wymo {

using TextLines = std::vector<std::string>;

// The text of an example deck.
std::string read_example(const char* name);
// The deck with the line that starts with `head` replaced (removed when the replacement is empty).
std::string with_line(const std::string& deck, const std::string& head, const std::string& replacement);

class PropertyCheckTest : public CoreTest {
protected:
    static constexpr int64_t FIRST = 31, SECOND = 32;
    TempFolder folder;
    PROPERTY_REPORT_CONTEXT context{};
    PACKAGE_STATUS status{};

    void SetUp() override;
    // Closes the unit and returns its lines.
    TextLines written(int64_t unit);
    void route(bool on) { c.PROPERTY_PACKAGE_CONTROL.PACKAGE_MESSAGE_ROUTING = on ? 1 : 0; }
    // The deck's property lines (300-499) handed to the line store one by one, as the deck
    // reader hands them over after a reset of the store; what the storing finds is counted in `found`.
    void store_property_lines(const std::string& deck, PACKAGE_STATUS& found);
    // The number of list entries with this code.
    int64_t entries(int64_t code) const;
    // The position of the last entry with this code, 0 when there is none.
    int64_t last_entry(int64_t code) const;
};

}  // namespace wymo
