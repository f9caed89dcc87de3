// The engine's initialisation and reset: the property input emptied, the areas the engine reads
// registered, the unit table set.
#include "core/driver/engine_init.h"

#include "core/base/missing.h"
#include "core/core.h"
#include "core/exchange/exchange_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/results/result_blocks.h"
#include "core/run/run_blocks.h"
#include "core_test.h"

namespace wymo {
namespace WYMO_TEST_FILE {

TEST_F(CoreTest, EngineInitEmptiesThePropertyInputAndRegistersItsAreas) {
    c.PROPERTY_SET_RECORDS(1, 1, 1) = 7.0;  // left by an earlier case
    c.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT = 3;
    EXPECT_EQ(ENGINE_INIT(c), -1);
    EXPECT_EQ(c.PROPERTY_SET_RECORDS(1, 1, 1), MISSING_VALUE);
    EXPECT_EQ(c.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT, 0);
    EXPECT_EQ(c.core_area_pointers.property_input, &c.PROPERTY_EXCHANGE_CONTROL);
    EXPECT_EQ(c.core_area_pointers.stream_property_records, c.STREAM_PROPERTY_RECORDS.data());
    EXPECT_EQ(c.core_area_pointers.stream_compositions, &c.STREAM_COMPOSITION_RESULTS);
    EXPECT_EQ(c.PROPERTY_UNIT_TABLE.UNIT_FACTOR_TABLE(8, 2), 6894.76);  // psi
}

TEST_F(CoreTest, EngineResetRegistersTheStopFlagsAndSetsTheUnitTable) {
    EXPECT_EQ(c.core_area_pointers.stop_flags, nullptr);
    c.STOP_FLAGS.words[0] = 1;
    c.EXCHANGE_BLOCK.EXCH_OPTIONS.fill(5.0);
    EXPECT_EQ(ENGINE_RESET(c), -1);
    EXPECT_EQ(c.EXCHANGE_BLOCK.EXCH_OPTIONS.flat()(1), MISSING_VALUE);
    EXPECT_EQ(c.core_area_pointers.stop_flags, &c.STOP_FLAGS);
    EXPECT_EQ(c.STOP_FLAGS.words[0], 1) << "registered, not cleared";
    EXPECT_EQ(c.PROPERTY_UNIT_TABLE.UNIT_FACTOR_TABLE(8, 1), 100000.0);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
