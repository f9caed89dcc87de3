#pragma once
// A monitor file on unit 14 in a private folder, for the tests of the geometry traces.
#include <string>

#include "core/base/units.h"
#include "core_test.h"
#include "run/run_test_files.h"

namespace wymo {

class GeometryTraceTest : public CoreTest {
protected:
    static constexpr int64_t MONTR = 14;
    TempFolder dir;
    const std::string path = dir.file("monitor.WYM");

    void open_monitor() {
        UnitOpenRequest request;
        request.name = path;
        request.status = UnitOpenStatus::Replace;
        ASSERT_EQ(c.units.open(MONTR, request), UnitStatus::Ok);
    }
    std::string monitor_text() {
        c.units.close(MONTR);
        return file_bytes(path);
    }
};

}  // namespace wymo
