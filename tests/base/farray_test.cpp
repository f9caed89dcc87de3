#include "core/base/farray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>

namespace wymo {
namespace WYMO_TEST_FILE {

TEST(FArray, ColumnMajorStorageWithStatedLowerBounds) {
    FArray<int64_t, 2, 3> a{};
    // First index runs fastest: (1,1) (2,1) (1,2) (2,2) (1,3) (2,3).
    for (int64_t j = 1; j <= 3; ++j)
        for (int64_t i = 1; i <= 2; ++i) a(i, j) = 10 * i + j;
    const int64_t expected[] = {11, 21, 12, 22, 13, 23};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(a.v[k], expected[k]) << k;

    FArrayB<double, Dim<0, 4>, Dim<-1, 1>> b{};
    EXPECT_EQ(b.offset(0, -1), 0);
    EXPECT_EQ(b.offset(4, -1), 4);
    EXPECT_EQ(b.offset(0, 0), 5);
    EXPECT_EQ(b.offset(4, 1), 14);
    EXPECT_EQ(sizeof(b), 15 * sizeof(double));

    FArray<double, 2, 3, 4> c3{};
    EXPECT_EQ(c3.offset(2, 3, 4), 23);
    EXPECT_EQ(c3.offset(1, 1, 2), 6);
}

TEST(FArray, ConstexprTableInStorageOrder) {
    static constexpr FArray<int64_t, 5> t{3, 1, 4, 1, 5};
    static_assert(t(3) == 4);
    static_assert(FArray<int64_t, 5>::extent(1) == 5);
    static_assert(FArrayB<double, Dim<0, 4>>::lower(1) == 0);
}

#ifdef WYMO_BOUNDS_CHECK
TEST(FArray, CheckedBuildsRefuseEveryIndexOffByOne) {
    FArray<double, 3, 2> a{};
    EXPECT_THROW(a(0, 1), std::out_of_range);
    EXPECT_THROW(a(4, 1), std::out_of_range);
    EXPECT_THROW(a(1, 0), std::out_of_range);
    EXPECT_THROW(a(1, 3), std::out_of_range);
    EXPECT_NO_THROW(a(3, 2));
    FArrayB<double, Dim<0, 4>> z{};
    EXPECT_NO_THROW(z(0));
    EXPECT_THROW(z(5), std::out_of_range);
    EXPECT_THROW(z(-1), std::out_of_range);
    auto col = a.at(1, 2);  // the last column: three elements
    EXPECT_EQ(col.size(), 3);
    EXPECT_THROW(col(4), std::out_of_range);
}
#endif

TEST(ArrayRef, ColumnViewAndRebasing) {
    FArray<double, 3, 2> a{};
    for (int64_t k = 0; k < 6; ++k) a.v[k] = static_cast<double>(k);
    ArrayRef<double> second = a.at(1, 2);  // "A(1,2)" passed to a 1-D dummy
    EXPECT_EQ(second(1), 3.0);
    EXPECT_EQ(second(3), 5.0);
    ArrayRef<double> zero_based = second.rebased(0);
    EXPECT_EQ(zero_based(0), 3.0);
    ArrayRef<double> tail = a.flat().from(5);
    EXPECT_EQ(tail.size(), 2);
    EXPECT_EQ(tail(1), 4.0);
}

// A fixed buffer seen with the shape of one case: (1:3, 0:2, 1:2) over 20 words.
TEST(ShapedRef, RunTimeShapeOverAFixedBuffer) {
    FArray<int64_t, 20> buffer{};
    const ShapedRef<int64_t, 3> m(buffer.flat(), DimExtent{1, 3}, DimExtent{0, 2}, DimExtent{1, 2});
    EXPECT_EQ(m.size(), 18);
    m(2, 0, 1) = 7;  // second word
    m(1, 1, 1) = 8;  // after the three of row 0
    m(3, 2, 2) = 9;  // the last of the shape, word 18
    EXPECT_EQ(buffer(2), 7);
    EXPECT_EQ(buffer(4), 8);
    EXPECT_EQ(buffer(18), 9);
    const ShapedRef<const int64_t, 3> view = m;
    EXPECT_EQ(view(3, 2, 2), 9);
    EXPECT_EQ(m.flat().size(), 18);
    // A shape larger than its buffer is refused whatever the build.
    EXPECT_THROW((ShapedRef<int64_t, 2>(buffer.flat(), DimExtent{1, 7}, DimExtent{1, 3})), std::out_of_range);
#ifdef WYMO_BOUNDS_CHECK
    EXPECT_THROW(m(4, 0, 1), std::out_of_range);  // inside the buffer, outside the shape
    EXPECT_THROW(m(1, -1, 1), std::out_of_range);
    EXPECT_THROW(m(1, 0, 3), std::out_of_range);
#endif
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
