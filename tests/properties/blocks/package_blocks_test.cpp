#include "core/properties/blocks/package_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "core/base/missing.h"
#include "core/properties/records/property_commons.h"
#include "core_test.h"
#include "properties/word_census.h"

namespace wymo {
namespace WYMO_TEST_FILE {

// Every word of the eight blocks starts as a pattern; after the reset each word must be the
// pattern (kept), 0 (a reset integer) or the marker (a reset real). The expected counts are the
// element counts of the members' shapes, summed by hand by kind: a member reset to the wrong
// kind, one forgotten, one reset that should be kept, or a member of the wrong size moves a count.
TEST_F(CoreTest, InitResetsEveryMemberButTheKeptOnes) {
    fill_with_pattern(c.COMPONENT_DATA_POINTS);
    fill_with_pattern(c.PROPERTY_PACKAGE_CONTROL);
    fill_with_pattern(c.LEVEL_PROPERTY_TABLES);
    fill_with_pattern(c.STREAM_COMPONENT_DEFINITIONS);
    fill_with_pattern(c.DATA_SET_CURVES);
    fill_with_pattern(c.STREAM_SET_INDEX);
    fill_with_pattern(c.SECOND_LIQUID_TABLES);
    fill_with_pattern(c.STREAM_LINKS);
    fill_with_pattern(c.COMPONENT_CURVE_STORE);

    INIT_PROPERTY_COMMONS(c);

    struct Row { const char* block; WordCensus got; int64_t kept, zero, marker; };
    const Row rows[] = {
        // 20 x 9 x 12 liquid points and 20 x 5 x 12 gas points.
        {"COMPONENT_DATA_POINTS", census(c.COMPONENT_DATA_POINTS), 0, 0, 2160 + 1200},
        // kept: liquid split 2080, end state 120, end fractions 80, end specific heats 80, end
        // index and phase 80, regrid work 76, bubble slope 1, routing 1, deviations 2080,
        // generated values 1040, component headers 120, component set count 1.
        // zero: three component counts 60, incondensable count 1, grid indexes 3, Clapeyron
        // 1 + 40 + 40, context copy 7.
        // marker: binary coefficients 400, five working scalars, bubble vapour and dew liquid
        // 40, dew slope 1, grid pressure and temperatures 25, vapour fractions 24, compositions
        // 960, Clapeyron reference 20.
        {"PROPERTY_PACKAGE_CONTROL", census(c.PROPERTY_PACKAGE_CONTROL),
         2080 + 120 + 80 + 80 + 80 + 76 + 1 + 1 + 2080 + 1040 + 120 + 1,
         60 + 1 + 3 + 81 + 7,
         400 + 5 + 40 + 1 + 25 + 24 + 960 + 20},
        // kept: latent heats of points 1-25. zero: eleven per-set integer arrays. marker: level
        // pressure 40, seven 40 x 26 arrays, two 40 x 26 x 20 compositions, component data
        // 40 x 20 x 6, latent heat of point 26 (40), derivatives 40 x 52, regrid values 40.
        {"LEVEL_PROPERTY_TABLES", census(c.LEVEL_PROPERTY_TABLES), 25 * 40, 11 * 40,
         40 + 7 * 1040 + 2 * 20800 + 4800 + 40 + 2080 + 40},
        // kept: input mode 1, stream tag words 1-3 (120), mass-transfer factor points 1-25 (1000).
        {"STREAM_COMPONENT_DEFINITIONS", census(c.STREAM_COMPONENT_DEFINITIONS), 1 + 120 + 1000,
         // first/last component 40, slot tables 800, sources/bank codes/flags 20+40+20+40+20+20
         // +20+40, set component count, phase, VLE method, THX code 160, output code 160, tag
         // word 4 40, component phase 20, diffusion method and type 80.
         40 + 800 + 220 + 160 + 160 + 40 + 20 + 80,
         // compositions 800, aux values 80, heat-load flow 40, temperature range 80, spare 40,
         // component constants 6 x 20, vapour-pressure coefficients 80, molecular weight 20,
         // diffusion coefficient and reference 80, mass-transfer point 26 (40), incondensable
         // fraction 40, diffusion parameter 20, pair volumes and weights 160.
         800 + 80 + 40 + 80 + 40 + 120 + 80 + 20 + 80 + 40 + 40 + 20 + 160},
        // zero: mixing code 1, look-up counts 40. marker: look-up ranges 80, pressure 40, curve
        // 40 x 78, boundary slopes and factors 160, liquid 40 x 144, vapour 40 x 120, pairs 40 x 48.
        {"DATA_SET_CURVES", census(c.DATA_SET_CURVES), 0, 41,
         80 + 40 + 3120 + 160 + 5760 + 4800 + 1920},
        // zero: index record 120, point counts 80, triples 120, set stream 40, surface tension
        // 20, curve flag 40, pressure dependence 40. marker: molecular weight 20.
        {"STREAM_SET_INDEX", census(c.STREAM_SET_INDEX), 0, 120 + 80 + 120 + 40 + 20 + 40 + 40, 20},
        // zero: three per-set words 120, Newtonian flag 20. marker: four 40 x 26 arrays, the
        // second-liquid table 40 x 144, the power-law table 40 x 48.
        {"SECOND_LIQUID_TABLES", census(c.SECOND_LIQUID_TABLES), 0, 140, 4 * 1040 + 5760 + 1920},
        {"STREAM_LINKS", census(c.STREAM_LINKS), 0, 60, 80 + 80 + 20},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.block);
        EXPECT_EQ(r.got.kept, r.kept);
        EXPECT_EQ(r.got.zero, r.zero);
        EXPECT_EQ(r.got.marker, r.marker);
        EXPECT_EQ(r.got.other, 0);
    }
    // The gathered-input store belongs to another reset.
    const WordCensus store = census(c.COMPONENT_CURVE_STORE);
    EXPECT_EQ(store.kept * 8, static_cast<int64_t>(sizeof(COMPONENT_CURVE_STORE)));
}

// Where a member is reset only in part, the part and its kind; and the words the driver sets
// before the reset survive it.
TEST_F(CoreTest, InitResetsPartsOfMembersAndKeepsTheDriverWords) {
    c.PROPERTY_PACKAGE_CONTROL.PACKAGE_MESSAGE_ROUTING = 1;
    c.STREAM_COMPONENT_DEFINITIONS.PACKAGE_INPUT_MODE = 1;
    for (int64_t s = 1; s <= PACKAGE_DATA_SETS; ++s) {
        for (int64_t i = 1; i <= PACKAGE_CURVE_POINTS; ++i) {
            c.LEVEL_PROPERTY_TABLES.LEVEL_LATENT_HEAT(i, s) = 2.0e5;
            c.STREAM_COMPONENT_DEFINITIONS.LEVEL_MASS_TRANSFER_FACTOR(i, s) = 0.5;
        }
        for (int64_t w = 1; w <= 4; ++w) c.STREAM_COMPONENT_DEFINITIONS.SET_STREAM_TAG(w, s) = 7;
    }
    c.LEVEL_PROPERTY_TABLES.LEVEL_POINT_COUNT(3) = 26;
    c.DATA_SET_CURVES.SET_PRESSURE(3) = 1.0e5;

    INIT_PROPERTY_COMMONS(c);

    const auto& L = c.LEVEL_PROPERTY_TABLES;
    const auto& D = c.STREAM_COMPONENT_DEFINITIONS;
    EXPECT_EQ(c.PROPERTY_PACKAGE_CONTROL.PACKAGE_MESSAGE_ROUTING, 1);
    EXPECT_EQ(D.PACKAGE_INPUT_MODE, 1);
    for (int64_t s : {1, 40}) {
        SCOPED_TRACE(s);
        EXPECT_EQ(L.LEVEL_LATENT_HEAT(25, s), 2.0e5);
        EXPECT_EQ(IS_GIVEN(L.LEVEL_LATENT_HEAT(26, s)), 0);
        EXPECT_EQ(D.LEVEL_MASS_TRANSFER_FACTOR(25, s), 0.5);
        EXPECT_EQ(IS_GIVEN(D.LEVEL_MASS_TRANSFER_FACTOR(26, s)), 0);
        EXPECT_EQ(D.SET_STREAM_TAG(1, s), 7);
        EXPECT_EQ(D.SET_STREAM_TAG(3, s), 7);
        EXPECT_EQ(D.SET_STREAM_TAG(4, s), 0);
    }
    EXPECT_EQ(L.LEVEL_POINT_COUNT(3), 0);
    EXPECT_EQ(IS_GIVEN(c.DATA_SET_CURVES.SET_PRESSURE(3)), 0);
}

// The flat positions that routines handing a member on as one array rely on.
TEST_F(CoreTest, RowsOfOneArraySitWhereTheirReadersExpectThem) {
    auto& d = c.DATA_SET_CURVES;
    auto& L = c.LEVEL_PROPERTY_TABLES;
    auto& w = c.PROPERTY_PACKAGE_CONTROL;
    struct Row { const double* a; const double* b; std::ptrdiff_t apart; const char* why; };
    const Row rows[] = {
        {&d.CURVE_TEMPERATURE(1, 1), &d.CURVE_TEMPERATURE(1, 2), 78, "the next set's curve 78 on"},
        {&d.CURVE_TEMPERATURE(26, 1), &d.CURVE_ENTHALPY(1, 1), 1, "enthalpies follow the 26 temperatures"},
        {&d.CURVE_ENTHALPY(26, 1), &d.CURVE_QUALITY(1, 1), 1, "qualities follow the enthalpies"},
        {&L.LEVEL_DTDH(26, 4), &L.LEVEL_DXDH(1, 4), 1, "a set's dx/dh follow its 26 dT/dh"},
        {&L.LEVEL_DXDH(26, 4), &L.LEVEL_DTDH(1, 5), 1, "then the next set"},
        {&w.WC_GRID_PRESSURE(), &w.WC_TEMPERATURE(1), 1, "grid pressure is element 0 of the grid"},
        {&L.LEVEL_TEMPERATURE(1, 1), &L.LEVEL_TEMPERATURE(1, 2), 26, "level points of one set together"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(r.b - r.a, r.apart);
    }
    auto& x = c.STREAM_SET_INDEX;
    EXPECT_EQ(&x.STREAM_LAST_VAPOUR_SET(1) + 1, &x.STREAM_FIRST_SET(2));  // six words a stream
    EXPECT_EQ(&x.CURVE_POINT_COUNT(1) + 1, &x.CURVE_BUBBLE_INDEX(2));     // three words a set
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
