#pragma once
// Property records laid out as the deck's property lines leave them, in SI (unit set 0), for the
// steps of the direct intake: header items of lines 302-304, table values in the table layout,
// and the lines 402 of component data sets.
#include <cstdint>

#include "core/properties/blocks/mode2_blocks.h"
#include "core/properties/blocks/package_setup_blocks.h"
#include "core/properties/intake/data_set_preparation.h"
#include "properties/property_check_fixture.h"

namespace wymo {

class Mode2Test : public PropertyCheckTest {
protected:
    StreamFlags basis{};
    StreamValues pressures{};
    PACKAGE_SETUP_REQUEST request{};

    void SetUp() override;
    // Header item i (1-18) of data set n: 1-6 line 302, 7-12 line 303, 13-18 line 304.
    void header(int64_t n, int64_t i, double v);
    // Table t of data set n (1-6 liquid, 7-9 curve T, h, x, 13-17 vapour), point j.
    void table(int64_t n, int64_t t, int64_t j, double v);
    // Opens data set n for stream s at pressure P (Pa), data source 1 unless given.
    void open_set(int64_t n, int64_t s, double P, double source = 1.0);
    // Line 402 entry 1 of component data set j: stream, slot, phase, data source, composition.
    void component(int64_t j, int64_t s, int64_t slot, int64_t phase, double source, double fraction);
    void read(int64_t streams);
};

}  // namespace wymo
