#pragma once
// A fresh Core with the property report's two units open on files of a private folder, the unit
// table filled and a long page, so that tests read back exactly the lines a routine wrote.
#include <sstream>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/checks/check_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/run/unit_factors.h"
#include "core_test.h"
#include "temp_folder.h"

namespace wymo {

class ReportUnitsTest : public CoreTest {
protected:
    using Lines = std::vector<std::string>;
    static constexpr int64_t FIRST = 31, SECOND = 32;
    TempFolder folder;
    PROPERTY_REPORT_CONTEXT context{};
    PACKAGE_STATUS status{};

    void SetUp() override {
        SET_UNIT_FACTORS(c);
        for (int64_t unit : {FIRST, SECOND}) {
            const std::string name = folder.file(std::to_string(unit) + ".txt");
            ASSERT_EQ(c.units.open(unit, {name, UnitOpenStatus::Replace, UnitAction::Write}), UnitStatus::Ok);
        }
        context.first_unit = FIRST;
        context.lines_per_page = 1000;
        context.unit_set = 1;
    }

    // The lines written to the unit; the unit is closed.
    Lines written(int64_t unit) {
        c.units.close(unit);
        std::istringstream in(folder.read(std::to_string(unit) + ".txt"));
        Lines out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

    static int64_t count_containing(const Lines& lines, const std::string& text) {
        int64_t n = 0;
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace wymo
