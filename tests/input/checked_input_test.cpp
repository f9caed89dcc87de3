// The checked-input block: a reset brings every member back, reals to the marker and integers to 0.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/checks/check_blocks.h"
#include "core/input/checked_input.h"
#include "core_test.h"

namespace wymo {
namespace WYMO_TEST_FILE {

// Every word of the block is overwritten, then reset; the words are read back through the block's
// raw storage, so a member that the reset forgets shows whatever its place in the block.
TEST_F(CoreTest, ResetRestoresEveryMember) {
    CHECKED_INPUT& b = c.CHECKED_INPUT;
    std::memset(static_cast<void*>(&b), 0x5A, sizeof b);
    b.CHK_TUBE_TYPES(30, 4) = 7.0;
    b.CHK_STREAM_CODES(10, 2) = 3;
    RESET_CHECKED_INPUT(c);

    std::vector<double> reals(CHECKED_INPUT_REALS);
    std::vector<int64_t> integers(CHECKED_INPUT_INTEGERS);
    std::memcpy(reals.data(), &b, reals.size() * 8);
    std::memcpy(integers.data(), reinterpret_cast<const char*>(&b) + reals.size() * 8, integers.size() * 8);
    for (std::size_t i = 0; i < reals.size(); ++i) ASSERT_EQ(reals[i], MISSING_VALUE) << "real word " << i;
    for (std::size_t i = 0; i < integers.size(); ++i) ASSERT_EQ(integers[i], 0) << "integer word " << i;
    EXPECT_EQ(IS_GIVEN(b.CHK_LIMITS(1)), 0);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
