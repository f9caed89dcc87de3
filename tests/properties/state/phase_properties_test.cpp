#include "core/properties/state/phase_properties.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/base/error.h"
#include "core/checks/check_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/run/message_blocks.h"
#include "core_test.h"
#include "testing/property_builder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double UNTOUCHED = -7.0;

struct Lookup {
    FArray<double, 5> r{UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED};
    int64_t status = -1;
};

Lookup lookup(Core& c, int64_t stream, int64_t phase, double T, double P, int64_t flag = 0,
              FArray<int64_t, 5> wanted = {1, 1, 1, 1, 1}) {
    Lookup l;
    l.status = STREAM_PROPERTY_LOOKUP(c, stream, flag, phase, T, P, wanted.flat(), l.r.flat());
    return l;
}

StreamLayout one_level(int64_t stream, std::vector<LiquidTablePoint> liquid, std::vector<VapourTablePoint> vapour) {
    return one_level_stream(stream, 0.0, std::move(liquid), std::move(vapour));
}

const LiquidTablePoint COLD_LIQUID{300.0, 800.0, 2000.0, 1.0e-3, 0.12, 0.020};
const LiquidTablePoint WARM_LIQUID{400.0, 700.0, 2400.0, 1.0e-2, 0.10, 0.001};
const VapourTablePoint COOL_VAPOUR{400.0, 2.0, 1000.0, 1.0e-5, 0.020};
const VapourTablePoint HOT_VAPOUR{500.0, 1.6, 1100.0, 1.2e-5, 0.030};

// The two liquids of the mixing checks: 30 % of a light, thin one and 70 % of a heavy, viscous
// one, no vapour. Density 1 / (0.3 / 1000 + 0.7 / 800) = 851.06 kg/m3; volume fractions
// 0.25532 and 0.74468.
const FArray<double, 6> THIN{1000.0, 4000.0, 1.0e-3, 0.60, 0.070, 0.3};
const FArray<double, 6> THICK{800.0, 2000.0, 1.0e-2, 0.15, 0.020, 0.7};
constexpr double THICK_VOLUME = 0.7 / 800.0 / (0.3 / 1000.0 + 0.7 / 800.0);


using PhaseProperties = CoreTest;

// Linear in the segment, viscosity in ln mu; far outside the table the factor stops at 101
// segment widths, and the floors hold what the straight line would take below sense.
TEST_F(PhaseProperties, LiquidTableInterpolation) {
    start_property_layout(c);
    lay_out_stream(c, one_level(1, {COLD_LIQUID, WARM_LIQUID}, {}));
    const Lookup mid = lookup(c, 1, PHASE_LIQUID, 350.0, 1.0e5);
    EXPECT_EQ(mid.status, LOOKUP_GIVEN);
    EXPECT_NEAR(mid.r(1), 750.0, 1e-9);
    EXPECT_NEAR(mid.r(2), 2200.0, 1e-9);
    EXPECT_NEAR(mid.r(3), 3.16228e-3, 1e-8);  // the geometric mean of 1e-3 and 1e-2
    EXPECT_NEAR(mid.r(4), 0.11, 1e-12);

    // cp rises 400 J/(kg K) per segment: at 101 segment widths it stops at 2000 + 101 * 400.
    EXPECT_NEAR(lookup(c, 1, PHASE_LIQUID, 300.0 + 101.0 * 100.0, 1.0e5).r(2), 42400.0, 1e-6);
    EXPECT_NEAR(lookup(c, 1, PHASE_LIQUID, 50000.0, 1.0e5).r(2), 42400.0, 1e-6);

    // At 1000 K the straight lines give a density of 100 and a negative surface tension: held at
    // half the smaller end density and at 1e-4 N/m.
    const Lookup far = lookup(c, 1, PHASE_LIQUID, 1000.0, 1.0e5);
    EXPECT_EQ(far.r(1), 350.0);
    EXPECT_EQ(far.r(5), 1.0e-4);

    // The density is always computed, but comes back as it came in when it was not asked.
    const Lookup no_density = lookup(c, 1, PHASE_LIQUID, 350.0, 1.0e5, 0, {0, 1, 0, 0, 0});
    EXPECT_EQ(no_density.r(1), UNTOUCHED);
    EXPECT_EQ(no_density.r(3), UNTOUCHED);
    EXPECT_NEAR(no_density.r(2), 2200.0, 1e-9);
}

// A caller's held viscosity logarithms change no result: a run of look-ups through one holder,
// moving between the segments of a three-point table, to another stream's table, to a blend of
// two sets and back, gives bit for bit what each look-up gives alone.
TEST_F(PhaseProperties, HeldViscosityLogsChangeNoResult) {
    start_property_layout(c);
    const LiquidTablePoint HOT_LIQUID{500.0, 600.0, 2600.0, 3.0e-2, 0.09, 0.0005};
    lay_out_stream(c, one_level(1, {COLD_LIQUID, WARM_LIQUID, HOT_LIQUID}, {}));
    lay_out_stream(c, one_level(2, {COLD_LIQUID, HOT_LIQUID}, {}));
    lay_out_stream(c, two_level_test_stream(3, 3));
    struct Call {
        int64_t stream;
        double T, P;
    };
    const Call calls[] = {{1, 350.0, 1.0e5}, {1, 351.0, 1.0e5}, {1, 450.0, 1.0e5}, {1, 350.0, 1.0e5},
                          {2, 350.0, 1.0e5}, {1, 250.0, 1.0e5}, {3, 320.0, 1.5e5}, {1, 350.0, 1.0e5}};
    HeldViscosityLogs held{};
    for (const Call& k : calls) {
        SCOPED_TRACE(testing::Message() << "stream " << k.stream << " T " << k.T << " P " << k.P);
        const Lookup alone = lookup(c, k.stream, PHASE_LIQUID, k.T, k.P);
        Lookup shared;
        const FArray<int64_t, 5> all{1, 1, 1, 1, 1};
        shared.status = STREAM_PROPERTY_LOOKUP(c, k.stream, 0, PHASE_LIQUID, k.T, k.P, all.flat(), shared.r.flat(),
                                               holding(HELD_VALUE_CONTROL{}, held));
        EXPECT_EQ(shared.status, alone.status);
        for (int64_t i = 1; i <= 5; ++i) EXPECT_EQ(std::bit_cast<uint64_t>(shared.r(i)), std::bit_cast<uint64_t>(alone.r(i)));
    }
}

// Where the linear lookup stops extrapolating: 100 first-segment widths below the first point,
// 101 last-segment widths above the last segment's start; the lookup moves just inside the limit
// and no longer beyond it. Of two sets the nearer limits; a one-point table holds nothing.
TEST_F(PhaseProperties, ExtrapolationLimits) {
    start_property_layout(c);
    lay_out_stream(c, one_level(1, {COLD_LIQUID, WARM_LIQUID}, {}));
    double low = 0.0, high = 0.0;
    ASSERT_TRUE(phase_extrapolation_limits(c, 1, 1.0e5, PHASE_LIQUID, low, high));
    EXPECT_DOUBLE_EQ(low, 300.0 - 100.0 * 100.0);
    EXPECT_DOUBLE_EQ(high, 300.0 + 101.0 * 100.0);
    // cp rises 400 J/(kg K) per segment (4 per kelvin) and stops at 2000 + 101 x 400.
    EXPECT_NEAR(lookup(c, 1, PHASE_LIQUID, high - 1.0, 1.0e5).r(2), 42400.0 - 4.0, 1e-6);
    EXPECT_NEAR(lookup(c, 1, PHASE_LIQUID, high + 1.0, 1.0e5).r(2), 42400.0, 1e-6);
    // A vapour request without vapour data reads the liquid, as the lookup does.
    double vapour_low = 0.0, vapour_high = 0.0;
    ASSERT_TRUE(phase_extrapolation_limits(c, 1, 1.0e5, PHASE_VAPOUR, vapour_low, vapour_high));
    EXPECT_EQ(vapour_high, high);

    // Liquid tables 300-350 K at 1 bar and 300-370 K at 2 bar, one segment each: the 1 bar set's
    // limits are the nearer at either end.
    lay_out_stream(c, two_level_test_stream(3, 3));
    ASSERT_TRUE(phase_extrapolation_limits(c, 3, 1.5e5, PHASE_LIQUID, low, high));
    EXPECT_DOUBLE_EQ(low, 300.0 - 100.0 * 50.0);
    EXPECT_DOUBLE_EQ(high, 300.0 + 101.0 * 50.0);
    ASSERT_TRUE(phase_extrapolation_limits(c, 3, 1.5e5, PHASE_VAPOUR, low, high));
    EXPECT_DOUBLE_EQ(high, 360.0 + 101.0 * 40.0);

    lay_out_stream(c, one_level(6, {}, {COOL_VAPOUR}));
    EXPECT_FALSE(phase_extrapolation_limits(c, 6, 1.0e5, PHASE_VAPOUR, low, high));
}

// The vapour density scales with the pressure off a lone set; a one-point table scales it as an
// ideal gas in T too. The fifth result of the vapour is the slope of its specific heat.
TEST_F(PhaseProperties, VapourTable) {
    start_property_layout(c);
    lay_out_stream(c, one_level(1, {}, {COOL_VAPOUR, HOT_VAPOUR}));
    const Lookup at_set = lookup(c, 1, PHASE_VAPOUR, 450.0, 1.0e5);
    const Lookup doubled = lookup(c, 1, PHASE_VAPOUR, 450.0, 2.0e5);
    EXPECT_NEAR(at_set.r(1), 1.0 / (1.25e-3 * 450.0), 1e-9);  // rho T is 800 at both points
    EXPECT_NEAR(doubled.r(1), 2.0 * at_set.r(1), 1e-9);
    EXPECT_NEAR(at_set.r(2), 1050.0, 1e-9);
    EXPECT_NEAR(at_set.r(5), 1.0, 1e-12);  // 100 J/(kg K) over 100 K

    lay_out_stream(c, one_level(2, {}, {COOL_VAPOUR}));
    const Lookup one = lookup(c, 2, PHASE_VAPOUR, 500.0, 2.0e5);
    EXPECT_NEAR(one.r(1), 2.0 * 400.0 / 500.0 * 2.0, 1e-12);  // 3.2 kg/m3
    EXPECT_EQ(one.r(2), 1000.0);
    EXPECT_EQ(one.r(3), 1.0e-5);
    EXPECT_EQ(one.r(4), 0.020);
    EXPECT_EQ(one.r(5), 0.0);
}

// Below its first point (inside a split, the table starting at the dew point) the vapour's
// specific heat does not fall along a first segment that climbs: a near-critical table whose
// first segment climbs 50-fold to the peak above the dew point (carbon dioxide with 0.2 %
// nitrogen at 74 bar) carried on below it crossed zero 5 mK down and read the floor, half the
// smaller end value. There the first point's value stands, with no slope; a falling first
// segment carries on as it did, and the other columns go as they went.
TEST_F(PhaseProperties, VapourSpecificHeatBelowTheTable) {
    start_property_layout(c);
    const VapourTablePoint dew{304.0314, 583.0, 28016.1, 4.464e-5, 0.0612};
    const VapourTablePoint peak{304.2604, 471.4, 1419161.6, 3.540e-5, 0.0490};
    const VapourTablePoint warm{316.7345, 208.5, 2608.6, 2.103e-5, 0.0283};
    lay_out_stream(c, one_level(1, {}, {dew, peak, warm}));
    EXPECT_NEAR(lookup(c, 1, PHASE_VAPOUR, 304.0314, 1.0e5).r(2), 28016.1, 1e-6);
    for (const double T : {304.03, 304.0045, 303.0}) {
        SCOPED_TRACE(T);
        const Lookup v = lookup(c, 1, PHASE_VAPOUR, T, 1.0e5);
        EXPECT_NEAR(v.r(2), 28016.1, 1e-6);
        EXPECT_EQ(v.r(5), 0.0);
        // The conductivity falls with T along the first segment and carries on below it.
        EXPECT_NEAR(v.r(4), 0.0612 + (T - 304.0314) * (0.0490 - 0.0612) / (304.2604 - 304.0314), 1e-12);
    }
    // Just above the first point the segment climbs from there: no step at the point.
    EXPECT_NEAR(lookup(c, 1, PHASE_VAPOUR, 304.0315, 1.0e5).r(2), 28016.1 + 1e-4 * (1419161.6 - 28016.1) / 0.229,
                1e-3);

    // A first segment that falls (1100 to 1000 J/(kg K) over 100 K) extrapolates as before: 50 K
    // below, 1150.
    lay_out_stream(c, one_level(2, {}, {{400.0, 2.0, 1100.0, 1.0e-5, 0.020}, {500.0, 1.6, 1000.0, 1.2e-5, 0.030}}));
    const Lookup falling = lookup(c, 2, PHASE_VAPOUR, 350.0, 1.0e5);
    EXPECT_NEAR(falling.r(2), 1150.0, 1e-9);
    EXPECT_NEAR(falling.r(5), -1.0, 1e-12);
}

// Between two sets each set's table is read at T and the two blended linearly in pressure.
TEST_F(PhaseProperties, BlendBetweenSets) {
    start_property_layout(c);
    lay_out_stream(c, two_level_test_stream());
    // Liquid density from 800 at 300 K to 760 at the bubble point: 350 K at 1 bar, 370 K at 2.
    const double set1 = 800.0 - 40.0 * 20.0 / 50.0, set2 = 800.0 - 40.0 * 20.0 / 70.0;
    EXPECT_NEAR(lookup(c, 1, PHASE_LIQUID, 320.0, 1.5e5).r(1), 0.5 * (set1 + set2), 1e-9);
}

// A phase without data in the sets is answered from the other phase, with the status saying so;
// with no data in either phase the lookup ends at once, the results as they came in.
TEST_F(PhaseProperties, PhaseSwitches) {
    start_property_layout(c);
    lay_out_stream(c, one_level(1, {COLD_LIQUID, WARM_LIQUID}, {}));
    lay_out_stream(c, one_level(2, {}, {COOL_VAPOUR, HOT_VAPOUR}));
    lay_out_stream(c, one_level(3, {}, {}));

    const Lookup liquid_for_vapour = lookup(c, 1, PHASE_VAPOUR, 350.0, 1.0e5);
    EXPECT_EQ(liquid_for_vapour.status, LOOKUP_LIQUID_FOR_VAPOUR);
    EXPECT_NEAR(liquid_for_vapour.r(1), 750.0, 1e-9);
    const Lookup vapour_for_liquid = lookup(c, 2, PHASE_LIQUID, 450.0, 1.0e5);
    EXPECT_EQ(vapour_for_liquid.status, LOOKUP_VAPOUR_FOR_LIQUID);
    EXPECT_NEAR(vapour_for_liquid.r(2), 1050.0, 1e-9);
    for (int64_t phase : {PHASE_LIQUID, PHASE_VAPOUR, PHASE_SECOND_LIQUID, int64_t{-1}}) {
        SCOPED_TRACE(phase);
        const Lookup none = lookup(c, 3, phase, 350.0, 1.0e5);
        EXPECT_EQ(none.status, LOOKUP_NO_DATA);
        for (int64_t k = 1; k <= 5; ++k) EXPECT_EQ(none.r(k), UNTOUCHED);
    }
    EXPECT_EQ(lookup(c, 21, PHASE_LIQUID, 350.0, 1.0e5).status, LOOKUP_NO_DATA);

    // Range words that point at sets without the data: the vapour range at stream 3's empty set,
    // the liquid range at stream 2's vapour-only set. Each phase sends the lookup to the other,
    // which would send it back; after one switch the lookup ends with no data.
    STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    ix.STREAM_FIRST_VAPOUR_SET(4) = ix.STREAM_LAST_VAPOUR_SET(4) = 3;
    ix.STREAM_FIRST_LIQUID_SET(4) = ix.STREAM_LAST_LIQUID_SET(4) = 2;
    for (int64_t phase : {PHASE_LIQUID, PHASE_VAPOUR}) {
        SCOPED_TRACE(phase);
        const Lookup none = lookup(c, 4, phase, 450.0, 1.0e5);
        EXPECT_EQ(none.status, LOOKUP_NO_DATA);
        EXPECT_EQ(none.r(1), UNTOUCHED);
    }
}

// The liquid's look-up made right after the vapour's at the same state gives what the liquid's own
// look-up gives, to the bit and with its status, for a stream with data of both phases, of one,
// and of none; it takes the vapour's results only where the stream has no liquid data (a marked
// vapour result stands there), never in place of liquid data.
TEST_F(PhaseProperties, LiquidLookUpAfterVapour) {
    start_property_layout(c);
    lay_out_stream(c, one_level(1, {COLD_LIQUID, WARM_LIQUID}, {}));
    lay_out_stream(c, one_level(2, {}, {COOL_VAPOUR, HOT_VAPOUR}));
    lay_out_stream(c, one_level(3, {}, {}));
    lay_out_stream(c, one_level(4, {COLD_LIQUID, WARM_LIQUID}, {COOL_VAPOUR, HOT_VAPOUR}));
    const FArray<int64_t, 5> all{1, 1, 1, 1, 1};
    const FArray<double, 5> marked{-1.0, -2.0, -3.0, -4.0, -5.0};
    struct Case {
        int64_t stream;
        double T;
        bool takes_vapour;
    };
    for (const Case& k : {Case{1, 350.0, false}, Case{2, 450.0, true}, Case{2, 520.0, true}, Case{3, 350.0, false},
                          Case{4, 380.0, false}}) {
        SCOPED_TRACE(k.stream);
        const Lookup vapour = lookup(c, k.stream, PHASE_VAPOUR, k.T, 1.0e5);
        const Lookup own = lookup(c, k.stream, PHASE_LIQUID, k.T, 1.0e5);
        Lookup after;
        after.status =
            liquid_look_up_after_vapour(c, k.stream, 0, k.T, 1.0e5, all.flat(), after.r.flat(), {}, vapour.r);
        EXPECT_EQ(after.status, own.status);
        for (int64_t i = 1; i <= 5; ++i)
            EXPECT_EQ(std::bit_cast<uint64_t>(after.r(i)), std::bit_cast<uint64_t>(own.r(i)));
        Lookup from_marked;
        liquid_look_up_after_vapour(c, k.stream, 0, k.T, 1.0e5, all.flat(), from_marked.r.flat(), {}, marked);
        for (int64_t i = 1; i <= 5; ++i) EXPECT_EQ(from_marked.r(i) == marked(i), k.takes_vapour);
    }
}

TEST_F(PhaseProperties, RequestsOutsideTheListAreProgramErrors) {
    start_property_layout(c);
    lay_out_stream(c, one_level(1, {COLD_LIQUID}, {}));
    for (int64_t phase : {0, -2}) EXPECT_THROW(lookup(c, 1, phase, 350.0, 1.0e5), CoreError);
    EXPECT_EQ(lookup(c, 1, 7, 350.0, 1.0e5).status, LOOKUP_GIVEN);  // above 4: the liquid
}

// The effective liquid of the two liquids above by each viscosity rule, with the indicators each
// raises. By hand: A is the viscous liquid (1e-2 Pa s, volume fraction 0.74468).
//   rule 1: A continuous above the inversion point 0.549: 1e-2 / 0.74468^1.13636 = 1.3979e-2
//   rule 2: min(1e-2 / 0.74468^2.5, 1e-3 / 0.25532^2.5) = 2.0894e-2, above 2e-2 by 0.0894e-2,
//           of which 0.2 is kept: 2.0179e-2; inversion window 0.5653..0.8653 holds 0.74468
//   rule 3: 1e-2 exp(3.6 * 0.25532) = 2.5072e-2
//   rule 4: min(1e-3 / 0.25532^2.5, 1e-2) = 1e-2
TEST_F(PhaseProperties, EmulsionViscosityRules) {
    struct Row { int64_t rule; double mu; int64_t excess, inversion; };
    const Row rows[] = {{1, 1.3979e-2, 0, 0}, {2, 2.0179e-2, 1, 1}, {3, 2.5072e-2, 1, 0}, {4, 1.0e-2, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.rule);
        start_property_layout(c);
        c.DATA_SET_CURVES.PACKAGE_MIXING_CODE = r.rule;
        FArray<double, 5> out{};
        const FArray<int64_t, 5> all{1, 1, 1, 1, 1};
        EFFECTIVE_LIQUID_PROPERTIES(c, 2, 0, 320.0, 1.0e5, THIN.flat(), THICK.flat(), all.flat(), out.flat());
        EXPECT_NEAR(out(1), 851.064, 1e-3);
        EXPECT_NEAR(out(2), 0.3 * 4000.0 + 0.7 * 2000.0, 1e-9);
        EXPECT_NEAR(out(3) / r.mu, 1.0, 5e-5);
        EXPECT_NEAR(out(4), (1.0 - THICK_VOLUME) * 0.60 + THICK_VOLUME * 0.15, 1e-12);
        EXPECT_NEAR(out(5), (1.0 - THICK_VOLUME) * 0.070 + THICK_VOLUME * 0.020, 1e-12);
        EXPECT_EQ(c.DATA_SET_CURVES.LIQUID_LOOKUP_COUNT(2), r.excess);
        EXPECT_EQ(c.DATA_SET_CURVES.VAPOUR_LOOKUP_COUNT(2), r.inversion);
    }
}

// The default rule is rule 1, or rule 4 for stream 1 once the stream holds more than 1 % vapour;
// a rule code outside 0 to 5 leaves the viscosity alone. With equal viscosities A is the second
// liquid; two liquids that are the same give their mean under rule 2.
TEST_F(PhaseProperties, RuleChoiceAndTies) {
    start_property_layout(c);
    const FArray<int64_t, 5> mu_only{0, 0, 1, 0, 0};
    const auto viscosity = [&](int64_t stream, const FArray<double, 6>& a, const FArray<double, 6>& b) {
        FArray<double, 5> out{UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED, UNTOUCHED};
        EFFECTIVE_LIQUID_PROPERTIES(c, stream, 0, 320.0, 1.0e5, a.flat(), b.flat(), mu_only.flat(), out.flat());
        EXPECT_EQ(out(2), UNTOUCHED);  // not asked
        return out(3);
    };
    for (int64_t code : {0, 5}) {
        SCOPED_TRACE(code);
        c.DATA_SET_CURVES.PACKAGE_MIXING_CODE = code;
        EXPECT_NEAR(viscosity(2, THIN, THICK), 1.3979e-2, 1e-6);
        FArray<double, 6> thick_wet = THICK;
        thick_wet(6) = 0.68;  // 2 % vapour
        EXPECT_NEAR(viscosity(1, THIN, thick_wet), 1.0e-2, 1e-12);
        EXPECT_GT(viscosity(2, THIN, thick_wet), 1.3e-2);  // any other stream: rule 1
    }
    c.DATA_SET_CURVES.PACKAGE_MIXING_CODE = 7;
    EXPECT_EQ(viscosity(2, THIN, THICK), UNTOUCHED);

    c.DATA_SET_CURVES.PACKAGE_MIXING_CODE = 3;
    FArray<double, 6> thin_but_viscous = THIN;
    thin_but_viscous(3) = 1.0e-2;
    EXPECT_NEAR(viscosity(2, thin_but_viscous, THICK), 2.5072e-2, 1e-6);  // A = the second, 0.74468

    c.DATA_SET_CURVES.PACKAGE_MIXING_CODE = 2;
    const FArray<double, 6> half{900.0, 3000.0, 2.0e-3, 0.3, 0.03, 0.5};
    EXPECT_NEAR(viscosity(2, half, half), 2.0e-3, 1e-15);
    FArray<double, 5> alt{};
    EFFECTIVE_LIQUID_PROPERTIES_ALT(c, 3, 0, 320.0, 1.0e5, THIN.flat(), THICK.flat(), mu_only.flat(), alt.flat());
    EXPECT_NEAR(alt(3), 2.0179e-2, 1e-6);
    EXPECT_EQ(c.DATA_SET_CURVES.LIQUID_LOOKUP_COUNT(3), 0);  // the twin raises nothing
}

// Raised indicators keep the lowest and highest temperature at which they were raised, and turn
// into check warnings 876 and 877 when reported; reporting 0 streams clears them.
TEST_F(PhaseProperties, ViscosityIndicatorsAndTheirWarnings) {
    start_property_layout(c);
    c.DATA_SET_CURVES.PACKAGE_MIXING_CODE = 2;
    const FArray<int64_t, 5> all{1, 1, 1, 1, 1};
    for (double T : {320.0, 300.0, 340.0}) {
        FArray<double, 5> out{};
        EFFECTIVE_LIQUID_PROPERTIES(c, 2, 0, T, 1.0e5, THIN.flat(), THICK.flat(), all.flat(), out.flat());
    }
    PACKAGE_STATUS status{};
    REPORT_EMULSION_VISCOSITY_WARNINGS(c, 2, status);
    const CheckMessageList& list = c.CHECK_MESSAGE_LIST;
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(status.warnings, 2);
    const int64_t codes[] = {876, 877};
    for (int64_t e = 1; e <= 2; ++e) {
        SCOPED_TRACE(codes[e - 1]);
        EXPECT_EQ(list.code(e), codes[e - 1]);
        EXPECT_EQ(list.severity(e), 2);
        EXPECT_EQ(list.record(e), 2);  // the stream
        EXPECT_EQ(list.values(1, e), 300.0);
        EXPECT_EQ(list.values(2, e), 340.0);
    }
    REPORT_EMULSION_VISCOSITY_WARNINGS(c, 0, status);
    REPORT_EMULSION_VISCOSITY_WARNINGS(c, 20, status);
    EXPECT_EQ(list.count, 2);
    EXPECT_FALSE(IS_GIVEN(c.DATA_SET_CURVES.LIQUID_LOOKUP_RANGE(1, 2)));
}

// A liquid with a second liquid phase: the split from the stream's state, then the first liquid
// (phase 3), the second (phase 4) or their mixture (phase 1, rule 1 by default).
TEST_F(PhaseProperties, SecondLiquidPhase) {
    StreamLayout s;
    s.levels.resize(1);
    s.levels[0].pressure = 1.0e5;
    s.levels[0].curve = {{350.0, 1.0e5, 0.0}, {360.0, 6.0e5, 1.0}};  // a one-point liquid range
    s.levels[0].liquid = {{340.0, THIN(1), THIN(2), THIN(3), THIN(4), THIN(5)}};
    start_property_layout(c);
    lay_out_stream(c, s);
    c.PROPERTY_PACKAGE_CONTROL.CURVE_END_SPECIFIC_HEAT(1, 1) = 2000.0;
    c.PROPERTY_PACKAGE_CONTROL.LEVEL_LIQUID_SPLIT(1, 1, 1) = 0.3;
    c.PROPERTY_PACKAGE_CONTROL.LEVEL_LIQUID_SPLIT(1, 2, 1) = 0.7;
    SECOND_LIQUID_TABLES& two = c.SECOND_LIQUID_TABLES;
    two.SET_SECOND_LIQUID_FLAG(1) = 1;
    two.SET_SECOND_LIQUID_COUNT(1) = 1;
    two.SET_SECOND_LIQUID_TABLE(1, 1, 1) = 340.0;
    for (int64_t k = 1; k <= 5; ++k) two.SET_SECOND_LIQUID_TABLE(1, k + 1, 1) = THICK(k);

    EXPECT_EQ(lookup(c, 1, PHASE_FIRST_LIQUID, 340.0, 1.0e5).r(3), THIN(3));
    EXPECT_EQ(lookup(c, 1, PHASE_SECOND_LIQUID, 340.0, 1.0e5).r(3), THICK(3));
    const Lookup mixed = lookup(c, 1, PHASE_LIQUID, 340.0, 1.0e5);
    EXPECT_NEAR(mixed.r(1), 851.064, 1e-3);
    EXPECT_NEAR(mixed.r(3), 1.3979e-2, 1e-6);

    // Asked for the viscosity alone, the mixing still weighs the two liquids by their densities;
    // the density it formed is not handed out.
    const Lookup viscosity = lookup(c, 1, PHASE_LIQUID, 340.0, 1.0e5, 0, {0, 0, 1, 0, 0});
    EXPECT_EQ(std::bit_cast<uint64_t>(viscosity.r(3)), std::bit_cast<uint64_t>(mixed.r(3)));
    EXPECT_EQ(viscosity.r(1), UNTOUCHED);

    // Without second liquid at this state every liquid request is the first liquid.
    c.PROPERTY_PACKAGE_CONTROL.LEVEL_LIQUID_SPLIT(1, 1, 1) = 1.0;
    c.PROPERTY_PACKAGE_CONTROL.LEVEL_LIQUID_SPLIT(1, 2, 1) = 0.0;
    for (int64_t phase : {PHASE_LIQUID, PHASE_SECOND_LIQUID}) EXPECT_EQ(lookup(c, 1, phase, 340.0, 1.0e5).r(1), THIN(1));
}

// The properties at a curve point come from the nearest table point, with status 1 when it is
// not on the point and 2 when the phase has no table; results not asked are the marker.
TEST_F(PhaseProperties, PropertiesAtACurvePoint) {
    StreamLayout s = flash_test_stream();  // curve points at 300, 350, 360 and 400 K
    s.levels.resize(1);
    s.levels[0].liquid = {{300.0, 800.0, 2000.0, 1e-3, 0.12, 0.02}, {350.0, 760.0, 2100.0, 5e-4, 0.11, 0.015}};
    s.levels[0].vapour = {{360.0, 3.0, 1000.0, 1e-5, 0.020}, {380.0, 2.8, 1040.0, 1.05e-5, 0.022},
                          {400.0, 2.6, 1100.0, 1.1e-5, 0.024}};
    start_property_layout(c);
    lay_out_stream(c, s);
    const FArray<int64_t, 5> all{1, 1, 1, 1, 1};
    FArray<double, 6> r{};

    EXPECT_EQ(SET_POINT_PHASE_PROPERTIES(c, 1, 2, 1, 1, all.flat(), r.flat()), 0);
    EXPECT_EQ(r(1), 760.0);
    EXPECT_EQ(r(5), 0.015);
    EXPECT_EQ(r(6), 1.0);  // all liquid at the bubble point

    EXPECT_EQ(SET_POINT_PHASE_PROPERTIES(c, 1, 4, 1, 2, all.flat(), r.flat()), 0);
    EXPECT_EQ(r(1), 2.6);
    EXPECT_NEAR(r(5), (1100.0 - 1040.0) / 20.0, 1e-12);  // the last point's slope from the last two
    EXPECT_EQ(r(6), 1.0);

    EXPECT_EQ(SET_POINT_PHASE_PROPERTIES(c, 1, 2, 1, 2, all.flat(), r.flat()), 1);  // 350 K: 360 nearest
    EXPECT_EQ(r(1), 3.0);
    c.DATA_SET_CURVES.CURVE_TEMPERATURE(4, 1) = 370.0;  // halfway: the walk goes on to 380 K
    EXPECT_EQ(SET_POINT_PHASE_PROPERTIES(c, 1, 4, 1, 2, all.flat(), r.flat()), 1);
    EXPECT_EQ(r(1), 2.8);

    const FArray<int64_t, 5> density_only{1, 0, 0, 0, 0};
    SET_POINT_PHASE_PROPERTIES(c, 1, 1, 1, 1, density_only.flat(), r.flat());
    EXPECT_EQ(r(1), 800.0);
    for (int64_t k = 2; k <= 5; ++k) EXPECT_EQ(r(k), MISSING_VALUE);

    c.STREAM_SET_INDEX.SET_VAPOUR_POINT_COUNT(1) = 0;
    EXPECT_EQ(SET_POINT_PHASE_PROPERTIES(c, 1, 3, 1, 2, all.flat(), r.flat()), 2);
    for (int64_t k = 1; k <= 6; ++k) EXPECT_EQ(r(k), MISSING_VALUE);
    EXPECT_THROW(SET_POINT_PHASE_PROPERTIES(c, 1, 27, 1, 2, all.flat(), r.flat()), CoreError);
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
