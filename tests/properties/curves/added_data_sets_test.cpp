#include "core/properties/curves/added_data_sets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/properties/blocks/mode2_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/records/property_commons.h"
#include "core/properties/state/phase_properties.h"
#include "core/run/unit_factors.h"
#include "core_test.h"

namespace wymo {
namespace WYMO_TEST_FILE {

constexpr double R_AIR = 287.05;  // J/(kg K), dry air as an ideal gas
constexpr double CP_AIR = 1006.0;

// Dry air at 1 bar on 250, 275, ... 450 K: a vapour-only table as the run's set-up computes it.
AddedSetTable dry_air(double P) {
    AddedSetTable t;
    t.fill(MISSING_VALUE);
    for (int64_t p = 1; p <= 9; ++p) {
        const double T = 225.0 + 25.0 * p;
        t(p, 1) = T;
        t(p, 2) = CP_AIR * (T - 273.15);
        t(p, 3) = 1.0;
        t(p, 21) = P / (R_AIR * T);
        t(p, 22) = CP_AIR;
        t(p, 23) = 1.8e-5 * std::pow(T / 300.0, 0.7);
        t(p, 24) = 0.026 * std::pow(T / 300.0, 0.8);
    }
    return t;
}

class AddedDataSetTest : public CoreTest {
protected:
    PACKAGE_STATUS status{};
    void SetUp() override {
        SET_UNIT_FACTORS(c);
        INIT_PROPERTY_COMMONS(c);
    }
    void stream_in_sets(int64_t stream, int64_t first, int64_t last) {
        for (int64_t n = first; n <= last; ++n) c.STREAM_SET_INDEX.SET_STREAM(n) = stream;
        c.STREAM_SET_INDEX.STREAM_FIRST_SET(stream) = first;
        c.STREAM_SET_INDEX.STREAM_LAST_SET(stream) = last;
    }
    // Returns the set the call filled (0 when refused).
    int64_t add(int64_t& stream, int64_t& level, double P = 1.0e5) {
        ADD_STREAM_DATA_SET(c, stream, level, P, dry_air(P), status);
        return level == 0 ? 0 : c.STREAM_SET_INDEX.STREAM_FIRST_SET(stream) + level - 1;
    }
};

TEST_F(AddedDataSetTest, SetNumbersFollowTheStreamsInUse) {
    stream_in_sets(1, 1, 3);
    int64_t stream = 0, level = 1;
    EXPECT_EQ(add(stream, level), 4);
    EXPECT_EQ(stream, 2);
    EXPECT_EQ(level, 1);
    level = 2;
    EXPECT_EQ(add(stream, level, 2.0e5), 5);
    EXPECT_EQ(level, 2);
    level = 5;  // beyond the stream's sets: the next one, not set 8
    EXPECT_EQ(add(stream, level, 3.0e5), 6);
    EXPECT_EQ(level, 3);
    EXPECT_EQ(c.STREAM_SET_INDEX.STREAM_LAST_SET(2), 6);
    EXPECT_EQ(c.STREAM_SET_INDEX.SET_STREAM(6), 2);
    EXPECT_EQ(status.errors, 0);
}

TEST_F(AddedDataSetTest, EmptyPackageStartsAtSetTwo) {
    int64_t stream = 0, level = 0;
    EXPECT_EQ(add(stream, level), 2);
    EXPECT_EQ(stream, 1);
    EXPECT_EQ(level, 1);
}

// A set beyond the 40 of the package, or one another stream holds, would be written over: the
// call is refused with an error and level 0, and nothing changes.
TEST_F(AddedDataSetTest, SetBeyondTheBlocksOrOfAnotherStreamIsRefused) {
    struct Row { int64_t first2, last2; int64_t stream; const char* why; };
    const Row rows[] = {{0, 0, 0, "a new stream after 40 sets of stream 1"},
                        {0, 0, 1, "stream 1 appending a 41st set"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        INIT_PROPERTY_COMMONS(c);
        status = PACKAGE_STATUS{};
        stream_in_sets(1, 1, 40);
        int64_t stream = r.stream, level = 0;
        EXPECT_EQ(add(stream, level), 0);
        EXPECT_EQ(level, 0);
        EXPECT_EQ(status.errors, 1);
        EXPECT_EQ(c.STREAM_SET_INDEX.STREAM_LAST_SET(1), 40);
        EXPECT_EQ(c.STREAM_SET_INDEX.STREAM_FIRST_SET(2), 0);
    }
    INIT_PROPERTY_COMMONS(c);
    status = PACKAGE_STATUS{};
    stream_in_sets(1, 1, 2);
    stream_in_sets(2, 3, 3);
    int64_t stream = 1, level = 0;
    EXPECT_EQ(add(stream, level), 0) << "set 3 belongs to stream 2";
    EXPECT_EQ(status.errors, 1);
    EXPECT_EQ(c.STREAM_SET_INDEX.STREAM_LAST_SET(1), 2);
    EXPECT_DOUBLE_EQ(c.DATA_SET_CURVES.CURVE_TEMPERATURE(1, 3), c.DATA_SET_CURVES.CURVE_TEMPERATURE(1, 4));
}

// The installed table reads back through the phase properties: the density of the ideal gas and
// the given specific heat, between table points.
TEST_F(AddedDataSetTest, DryAirTableReadsBackThroughThePropertyLookup) {
    stream_in_sets(1, 1, 1);
    int64_t stream = 0, level = 1;
    const int64_t s = add(stream, level);
    ASSERT_EQ(s, 2);
    EXPECT_EQ(c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(s), 1);
    EXPECT_EQ(c.STREAM_SET_INDEX.SET_VAPOUR_POINT_COUNT(s), 9);
    EXPECT_EQ(c.STREAM_SET_INDEX.CURVE_POINT_COUNT(s), 9);
    EXPECT_EQ(c.STREAM_SET_INDEX.STREAM_FIRST_VAPOUR_SET(stream), 2);

    FArray<int64_t, 5> wanted{};
    FArray<double, 5> results{};
    for (int64_t k = 1; k <= 4; ++k) wanted(k) = 1;
    const double T = 310.0;
    const int64_t found = STREAM_PROPERTY_LOOKUP(c, stream, 1, PHASE_VAPOUR, T, 1.0e5, wanted.flat(), results.flat());
    EXPECT_EQ(found, LOOKUP_GIVEN);
    // Ideal gas: rho = P / (R T); the table's cubic between 300 and 325 K is within 0.2 %.
    EXPECT_NEAR(results(1) / (1.0e5 / (R_AIR * T)), 1.0, 0.002);
    EXPECT_NEAR(results(2), CP_AIR, 1e-6 * CP_AIR);
    EXPECT_NEAR(results(3) / (1.8e-5 * std::pow(T / 300.0, 0.7)), 1.0, 0.002);
}

TEST_F(AddedDataSetTest, TableOutOfEnthalpyOrderIsStoredSorted) {
    stream_in_sets(1, 1, 1);
    AddedSetTable t = dry_air(1.0e5);
    std::swap(t(1, 1), t(3, 1));
    std::swap(t(1, 2), t(3, 2));
    std::swap(t(1, 21), t(3, 21));
    int64_t stream = 0, level = 1;
    ADD_STREAM_DATA_SET(c, stream, level, 1.0e5, t, status);
    for (int64_t i = 1; i <= 9; ++i) {
        EXPECT_DOUBLE_EQ(c.DATA_SET_CURVES.CURVE_TEMPERATURE(i, 2), 225.0 + 25.0 * i);
        EXPECT_DOUBLE_EQ(c.DATA_SET_CURVES.SET_VAPOUR_TABLE(i, 1, 2), 225.0 + 25.0 * i);
        EXPECT_DOUBLE_EQ(c.DATA_SET_CURVES.SET_VAPOUR_TABLE(i, 2, 2), 1.0e5 / (R_AIR * (225.0 + 25.0 * i)));
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
