#include "core/base/missing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace wymo {
namespace WYMO_TEST_FILE {

TEST(IsGiven, MarkerBandAndUpperLimit) {
    struct Row { double v; int64_t given; const char* why; };
    const Row rows[] = {
        {1e-20, 0, "the marker"},          {5e-20, 0, "inside the band"},
        {1e-21, 1, "lower bound strict"},  {1e-19, 1, "upper bound strict"},
        {0.0, 1, "zero is a value"},       {-5.0, 1, "negatives are given"},
        {1e15, 1, "1e15 itself is given"}, {1.1e15, 0, "above 1e15 is missing"},
        {std::nan(""), 1, "unordered counts as given"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(IS_GIVEN(r.v), r.given);
    }
}

TEST(LogicalWords, TrueIsMinusOne) {
    EXPECT_EQ(to_logical(true), -1);
    EXPECT_EQ(to_logical(false), 0);
    EXPECT_TRUE(is_true(-1));
    EXPECT_FALSE(is_true(LOGICAL_FALSE));
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
