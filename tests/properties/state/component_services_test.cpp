#include "core/properties/state/component_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/properties/blocks/component_service_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/results/result_blocks.h"
#include "core_test.h"
#include "testing/property_builder.h"
#include "properties/word_census.h"

namespace wymo {

namespace WYMO_TEST_FILE {

struct Normalised {
    FArray<double, 3> mass{}, mole{};
    int64_t flag = -1;
};

Normalised normalise(int64_t basis, int64_t n, FArray<double, 3> x, FArray<double, 3> mw) {
    Normalised r;
    NORMALISE_FRACTIONS(basis, n, x.flat(), mw.flat(), r.mass.flat(), r.mole.flat(), r.flag);
    return r;
}


// By hand: mass 0.5 / 0.5 over 18 and 28.96 gives moles 0.0277778 and 0.0172652 (sum 0.0450430);
// mole 0.5 / 0.5 over 18 and 44 gives masses 9 and 22 (sum 31).
TEST(NormaliseFractions, MassAndMoleBasis) {
    struct Row { int64_t basis; FArray<double, 3> mw; double mass1, mass2, mole1, mole2; const char* why; };
    const Row rows[] = {
        {1, {18.0, 28.96, 0.0}, 0.5, 0.5, 0.616695, 0.383305, "mass fractions of water and air"},
        {2, {18.0, 44.0, 0.0}, 0.290323, 0.709677, 0.5, 0.5, "mole fractions of water and carbon dioxide"},
        {1, {0.5, 1.0, 0.0}, 0.5, 0.5, 0.5, 0.5, "a molecular weight below 1 counts as 1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        const Normalised n = normalise(r.basis, 2, {0.5, 0.5, 0.0}, r.mw);
        EXPECT_NEAR(n.mass(1), r.mass1, 1e-6);
        EXPECT_NEAR(n.mass(2), r.mass2, 1e-6);
        EXPECT_NEAR(n.mole(1), r.mole1, 1e-6);
        EXPECT_NEAR(n.mole(2), r.mole2, 1e-6);
    }
}

TEST(NormaliseFractions, FlagTraceAndMissingEntries) {
    EXPECT_EQ(normalise(1, 2, {0.5, 0.5, 0.0}, {0.5, 18.0, 0.0}).flag, 1);
    EXPECT_EQ(normalise(1, 1, {1.0, 0.0, 0.0}, {0.5, 0.0, 0.0}).flag, 0);  // one component: no flag
    EXPECT_EQ(normalise(1, 2, {0.5, 0.5, 0.0}, {18.0, 28.96, 0.0}).flag, 0);

    // Nothing above 1e-10: both outputs are the input, not normalised.
    const Normalised trace = normalise(2, 2, {1.0e-11, 0.0, 0.0}, {18.0, 44.0, 0.0});
    EXPECT_EQ(trace.mass(1), 1.0e-11);
    EXPECT_EQ(trace.mole(1), 1.0e-11);
    EXPECT_EQ(trace.mass(2), 0.0);

    // A fraction not given stays the marker (the mole sum 1/18 would lift it out of the marker's
    // band) and the given ones share the whole.
    const Normalised gap = normalise(1, 3, {0.25, MISSING_VALUE, 0.75}, {18.0, 18.0, 18.0});
    EXPECT_EQ(gap.mass(2), MISSING_VALUE);
    EXPECT_EQ(gap.mole(2), MISSING_VALUE);
    EXPECT_NEAR(gap.mass(1), 0.25, 1e-15);
    EXPECT_NEAR(gap.mole(3), 0.75, 1e-15);
}

// Each reset leaves every word 0 (integers) or the marker (reals): a forgotten member stays the
// pattern. The counts are the members' element counts summed by kind.
TEST_F(CoreTest, ResetsReachEveryWord) {
    fill_with_pattern(c.COMPONENT_CURVE_STORE);
    fill_with_pattern(c.DIFFUSIVITY_WORK);
    fill_with_pattern(c.STREAM_COMPOSITION_RESULTS);
    CLEAR_COMPONENT_CURVE_STORE(c);
    CLEAR_DIFFUSIVITY_WORK(c);
    CLEAR_STREAM_CURVE_TABLES(c);

    struct Row { const char* block; WordCensus got; int64_t zero, marker; };
    const Row rows[] = {
        // zero: stream count 1; seventeen per-stream words 340; component ranges 40; three
        // 50 x 20 component arrays 3000; constant counts 240; four per-component words 80; nine
        // per-set words 360; point order 1040; phase first and last points 240; boundaries found
        // 80; phase points 3120.
        // marker: heat-load flow and molecular weight 40; temperature limits 40; three 50 x 20
        // vectors 3000; checked constants 1200; set pressures 40; curves 3120; three tables
        // 17280; heat loads 960; power-law table 1920; three 3 x 26 per-set arrays 9360; second
        // liquid fraction 1040; three compositions 156000; boundary states and derivatives 1440;
        // boundary slopes, factors and extra pair 240; component fractions 20.
        {"COMPONENT_CURVE_STORE", census(c.COMPONENT_CURVE_STORE),
         1 + 340 + 40 + 3000 + 240 + 80 + 360 + 1040 + 240 + 80 + 3120,
         40 + 40 + 3000 + 1200 + 40 + 3120 + 17280 + 960 + 1920 + 9360 + 1040 + 156000 + 1440 + 240 + 20},
        // six arrays of 50, two states of two streams, 2 x 50 x 50 pairs.
        {"DIFFUSIVITY_WORK", census(c.DIFFUSIVITY_WORK), 0, 300 + 4 + 5000},
        // four 20 x 10 x 51 tables; 20 x 3 phase flags, 20 counts and the stream count.
        {"STREAM_COMPOSITION_RESULTS", census(c.STREAM_COMPOSITION_RESULTS), 60 + 20 + 1, 4 * 10200},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.block);
        EXPECT_EQ(r.got.kept, 0);
        EXPECT_EQ(r.got.zero, r.zero);
        EXPECT_EQ(r.got.marker, r.marker);
        EXPECT_EQ(r.got.other, 0);
    }
}

// Stream 1 in the package: components 1 (water, 18.15), 2 (an incondensable gas, 28.96) and 3
// (carbon dioxide by its NEL40 bank code, molecular weight not near 44), mass fractions 0.2,
// 0.3 and 0.5, mole fractions 0.4, 0.35 and 0.25.
class ComponentQuantities : public CoreTest {
protected:
    void SetUp() override {
        start_property_layout(c);
        CLEAR_COMPONENT_CURVE_STORE(c);
        auto& d = c.STREAM_COMPONENT_DEFINITIONS;
        d.PACKAGE_INPUT_MODE = 1;
        d.STREAM_FIRST_COMPONENT(1) = 1;
        d.STREAM_LAST_COMPONENT(1) = 3;
        const double mw[] = {18.15, 28.96, 40.0}, w[] = {0.2, 0.3, 0.5}, y[] = {0.4, 0.35, 0.25};
        for (int64_t k = 1; k <= 3; ++k) {
            d.COMPONENT_MOL_WEIGHT(k) = mw[k - 1];
            d.STREAM_MASS_COMPOSITION(1, k) = w[k - 1];
            d.STREAM_COMPOSITION(1, k) = y[k - 1];
            d.COMPONENT_PHASE_CODE(k) = k == 2 ? 1 : 2;
        }
        d.COMPONENT_DATA_SOURCE(3) = 3;
        d.COMPONENT_BANK_CODE(3) = 13;
    }

    double quantity(int64_t code, int64_t n = 1, int64_t stream = 1) {
        integers.fill(-9);
        reals.fill(-9.0);
        STREAM_COMPOSITION_QUANTITY(c, code, n, stream, integers.flat(), reals.flat());
        return reals(stream);
    }

    // Stream s in the store with incondensable slot 2: mass 0.6 / 0.4, mole 0.7 / 0.3, slot 1
    // water at 18.05, slot 2 at 28.
    void store_stream(int64_t s) {
        auto& st = c.COMPONENT_CURVE_STORE;
        st.INPUT_STREAM_COUNT = std::max(st.INPUT_STREAM_COUNT, s);
        st.INPUT_COMPONENT_COUNT(s) = 2;
        st.STREAM_COMPONENT_FLAGS(2, s) = 1;
        st.STREAM_COMPONENT_MASS_FRACTIONS(1, s) = 0.6;
        st.STREAM_COMPONENT_MASS_FRACTIONS(2, s) = 0.4;
        st.STREAM_COMPONENT_FRACTIONS(1, s) = 0.7;
        st.STREAM_COMPONENT_FRACTIONS(2, s) = 0.3;
        st.STREAM_COMPONENT_MOL_WEIGHTS(1, s) = 18.05;
        st.STREAM_COMPONENT_MOL_WEIGHTS(2, s) = 28.0;
    }

    FArray<int64_t, 20> integers{};
    FArray<double, 20> reals{};
};

TEST_F(ComponentQuantities, FractionsFromThePackage) {
    struct Row { int64_t code; double expected; const char* why; };
    const Row rows[] = {
        {2, 0.3, "incondensable mass fraction"},
        {-2, 0.35, "incondensable mole fraction"},
        {3, 0.2, "water within 0.2 of 18"},
        {-3, 0.4, "water, mole basis"},
        {9, 0.5, "carbon dioxide by its bank code"},
        {10, 28.96, "mean molecular weight of the one incondensable"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_NEAR(quantity(r.code), r.expected, 1e-12);
    }
    c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_PHASE_CODE(2) = 2;
    EXPECT_EQ(quantity(2), 0.0);  // no incondensable component
}

// The components taking part in stream 1's physics run from its first to its last listed
// component with a fraction; one listed at 0 is left out at either end, kept between two present
// ones, and a stream with no fraction keeps its list.
TEST_F(ComponentQuantities, PresentRangeLeavesOutComponentsListedWithoutAShare) {
    struct Row {
        std::array<double, 3> y;
        ComponentRange expected;
        const char* why;
    };
    const Row rows[] = {
        {{0.4, 0.35, 0.25}, {1, 3}, "all present"},
        {{0.0, 0.6, 0.4}, {2, 3}, "the first at 0"},
        {{0.7, 0.3, 0.0}, {1, 2}, "the last at 0"},
        {{0.0, 1.0, 0.0}, {2, 2}, "one present between two at 0: that component alone"},
        {{0.6, 0.0, 0.4}, {1, 3}, "the middle at 0 stays within the range"},
        {{1.0, -0.0, 0.0}, {1, 1}, "a negative zero is no share"},
        {{0.0, 0.0, 0.0}, {1, 3}, "no fraction at all: the listed range"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        for (int64_t k = 1; k <= 3; ++k) c.STREAM_COMPONENT_DEFINITIONS.STREAM_COMPOSITION(1, k) = r.y[k - 1];
        const ComponentRange range = PRESENT_COMPONENT_RANGE(c, 1);
        EXPECT_EQ(range.first, r.expected.first);
        EXPECT_EQ(range.last, r.expected.last);
    }
    EXPECT_THROW(PRESENT_COMPONENT_RANGE(c, 21), CoreError);
}

// The store holds the stream's components: its sums stand, not the package's. Streams 1 (no
// components) and 2 (with them) in one call: stream 2 still gets its own sum.
TEST_F(ComponentQuantities, FractionsFromTheStore) {
    store_stream(1);
    EXPECT_NEAR(quantity(2), 0.4, 1e-12);
    EXPECT_NEAR(quantity(-2), 0.3, 1e-12);
    EXPECT_NEAR(quantity(3), 0.6, 1e-12);  // 18.05 lies within 0.1 of 18
    EXPECT_NEAR(quantity(10), 28.0, 1e-12);

    CLEAR_COMPONENT_CURVE_STORE(c);
    store_stream(2);
    EXPECT_NEAR(quantity(2, 2, 2), 0.4, 1e-12);
    EXPECT_EQ(reals(1), 0.0);

    FArray<double, 20> sums{};
    int64_t without = -1;
    SUM_FLAGGED_COMPONENT_CURVES(c, 2, 3, sums.flat(), without);
    EXPECT_EQ(without, 2);  // streams 1 and 3
    EXPECT_NEAR(sums(2), 0.4, 1e-12);

    // Code 12: the curve status word of every stream, whether it has components or not.
    c.COMPONENT_CURVE_STORE.PHASE_COMPOSITIONS_GIVEN(1) = 2;
    SUM_FLAGGED_COMPONENT_CURVES(c, 12, 2, sums.flat(), without);
    EXPECT_EQ(sums(1), 2.0);
    EXPECT_EQ(sums(2), 0.0);
}

TEST_F(ComponentQuantities, PerSetCodes) {
    lay_out_stream(c, flash_test_stream(1, 1));
    lay_out_stream(c, one_level_stream(3, 0.0));
    c.STREAM_COMPONENT_DEFINITIONS.SET_DIFFUSION_TYPE(1) = 4;

    quantity(4, 3);
    EXPECT_EQ(integers(1), 2);   // first set two-phase
    EXPECT_EQ(integers(2), -1);  // no data set
    EXPECT_EQ(integers(3), 0);   // liquid only
    quantity(8, 2);
    EXPECT_EQ(integers(1), 4);
    EXPECT_EQ(integers(2), 0);

    // One set is both the first and the last.
    quantity(7, 1, 3);
    EXPECT_EQ(reals(1), 1.0e5);
    EXPECT_EQ(reals(2), 1.0e5);
    EXPECT_EQ(integers(1), 0);
    quantity(7, 1, 1);
    EXPECT_EQ(reals(1), 1.0e5);
    EXPECT_EQ(reals(2), 2.0e5);
    EXPECT_EQ(integers(2), 2);
    // Temperature range over the first and last set: 300-400 K at 1 bar, 310-410 K at 2 bar.
    quantity(6, 1, 1);
    EXPECT_EQ(reals(1), 300.0);
    EXPECT_EQ(reals(2), 410.0);
    quantity(6, 1, 2);
    EXPECT_EQ(reals(1), 0.0);

    // Code 5: four curve points, the bubble point (350 K) below 355 K and the dew point (360 K)
    // above 358 K each add one.
    integers.fill(-9);
    reals(1) = 355.0;
    reals(2) = 358.0;
    STREAM_COMPOSITION_QUANTITY(c, 5, 1, 0, integers.flat(), reals.flat());
    EXPECT_EQ(integers(1), -4 + 2);
}

TEST_F(ComponentQuantities, ComponentVectorsAndDiffusivityData) {
    store_stream(1);
    auto& st = c.COMPONENT_CURVE_STORE;
    st.COMPONENT_CONSTANT_COUNTS(2, 1) = 2;  // molecular weights of both components
    st.COMPONENT_CONSTANT_COUNTS(1, 1) = 1;  // a short mass-fraction vector
    for (int64_t k = 1; k <= 12; ++k) st.CHECKED_COMPONENT_CONSTANTS(k, 2, 1) = 100.0 + k;

    FArray<double, 50> v{};
    int64_t mismatch = -1;
    GET_STREAM_COMPONENT_VECTOR(c, 1, 2, 2, v.flat(), mismatch);
    EXPECT_EQ(v(1), 18.05);
    EXPECT_EQ(mismatch, 0);
    GET_STREAM_COMPONENT_VECTOR(c, 1, 0, 2, v.flat(), mismatch);
    EXPECT_EQ(v(2), 1.0);
    EXPECT_EQ(mismatch, 1);  // code 0 checks the count of code 1
    GET_STREAM_COMPONENT_VECTOR(c, 1, 5, 2, v.flat(), mismatch);
    EXPECT_EQ(v(2), 105.0);
    GET_STREAM_COMPONENT_VECTOR(c, 3, 5, 2, v.flat(), mismatch);
    EXPECT_EQ(v(2), MISSING_VALUE);  // records are kept for streams 1 and 2 only

    CLEAR_DIFFUSIVITY_WORK(c);
    COPY_DIFFUSIVITY_COMPONENT_DATA(c, 1);
    const auto& w = c.DIFFUSIVITY_WORK.DIFFUSIVITY_COMPONENT_DATA;
    const double expected[] = {103.0, 104.0, 108.0, 109.0, 110.0, 111000.0};
    for (int64_t a = 1; a <= 6; ++a) EXPECT_EQ(w(2, a), expected[a - 1]) << "array " << a;
    EXPECT_EQ(w(1, 6), MISSING_VALUE);  // no volume given: not scaled into a given-looking value
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
