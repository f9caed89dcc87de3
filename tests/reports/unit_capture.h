#pragma once
// The records a report writes to one numbered unit: the unit is opened on a fresh file, and
// records() closes it, returns what was written line by line and opens it afresh.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/units.h"
#include "core/core.h"
#include "temp_folder.h"

namespace wymo {
namespace test_fixtures {

class UnitCapture {
public:
    UnitCapture(Core& c, int64_t unit) : c_(c), unit_(unit) { open(); }
    std::vector<std::string> records() {
        c_.units.close(unit_);
        std::istringstream in(dir_.read(name()));
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        open();
        return out;
    }

private:
    std::string name() const { return "unit" + std::to_string(unit_) + ".txt"; }
    void open() {
        ASSERT_EQ(c_.units.open(unit_, UnitOpenRequest{dir_.file(name()), UnitOpenStatus::Replace}), UnitStatus::Ok);
    }
    TempFolder dir_;
    Core& c_;
    int64_t unit_;
};

}  // namespace test_fixtures
}  // namespace wymo
