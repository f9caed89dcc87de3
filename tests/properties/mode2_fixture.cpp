#include "properties/mode2_fixture.h"

#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/intake/direct_intake.h"

namespace wymo {

void Mode2Test::SetUp() {
    PropertyCheckTest::SetUp();
    context.unit_set = 1;
    for (int64_t n = 1; n <= PACKAGE_DATA_SETS; ++n) {
        c.STREAM_COMPONENT_DEFINITIONS.SET_TEMPERATURE_RANGE(1, n) = 250.0;
        c.STREAM_COMPONENT_DEFINITIONS.SET_TEMPERATURE_RANGE(2, n) = 450.0;
    }
    for (int64_t s = 1; s <= PACKAGE_STREAMS; ++s) pressures(s) = 5.0e5;
}

void Mode2Test::header(int64_t n, int64_t i, double v) { c.PROPERTY_SET_RECORDS(item_field(i), item_row(i), n) = v; }

void Mode2Test::table(int64_t n, int64_t t, int64_t j, double v) {
    c.PROPERTY_SET_RECORDS((j - 1) % 6 + 1, set_table_row(t) + (j - 1) / 6, n) = v;
}

void Mode2Test::open_set(int64_t n, int64_t s, double P, double source) {
    auto& control = c.PROPERTY_EXCHANGE_CONTROL;
    control.PROPERTY_SET_COUNT = std::max(control.PROPERTY_SET_COUNT, n);
    control.SET_UNIT_SET(n) = 0;
    header(n, 1, static_cast<double>(s));
    header(n, 4, source);
    header(n, 7, P);
}

void Mode2Test::component(int64_t j, int64_t s, int64_t slot, int64_t phase, double source, double fraction) {
    auto& control = c.PROPERTY_EXCHANGE_CONTROL;
    control.COMPONENT_SET_COUNT = std::max(control.COMPONENT_SET_COUNT, j);
    control.COMPONENT_UNIT_SET(j) = 0;
    auto& line = c.COMPONENT_LINE_STORE;
    line(1, 1, j) = static_cast<double>(s);
    line(2, 1, j) = static_cast<double>(slot);
    line(3, 1, j) = static_cast<double>(phase);
    line(4, 1, j) = source;
    line(6, 1, j) = fraction;
}

void Mode2Test::read(int64_t streams) { READ_PROPERTY_SETS_DIRECT(c, context, basis, 0, streams, pressures, status); }

}  // namespace wymo
