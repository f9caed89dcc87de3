#include "core/properties/records/property_commons.h"

#include "core/base/missing.h"
#include "core/core.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/run/held_value_blocks.h"

namespace wymo {

namespace {

constexpr double M = MISSING_VALUE;

// Points 1-25 of each set keep the previous run's values until the level build writes them;
// only point 26 is reset.
void reset_last_point(FArray<double, PACKAGE_CURVE_POINTS, PACKAGE_DATA_SETS>& a) {
    for (int64_t s = 1; s <= PACKAGE_DATA_SETS; ++s) a(PACKAGE_CURVE_POINTS, s) = M;
}

void reset(COMPONENT_DATA_POINTS& b) {
    b.COMPONENT_LIQUID_POINTS.fill(M);
    b.COMPONENT_GAS_POINTS.fill(M);
}

void reset(PROPERTY_PACKAGE_CONTROL& b) {
    b.COMPONENT_LIQUID_POINT_COUNT.fill(0);
    b.COMPONENT_GAS_POINT_COUNT.fill(0);
    b.COMPONENT_POINTS_FROM_BANK.fill(0);
    b.BINARY_COEFFICIENTS.fill(M);
    // LEVEL_LIQUID_SPLIT to REGRID_WORK_VALUES kept.
    b.WC_PRESSURE = M;
    b.WC_BUBBLE_TEMPERATURE = M;
    b.WC_BUBBLE_START = M;
    b.WC_DEW_TEMPERATURE = M;
    b.WC_AUX_VALUE = M;
    b.WC_BUBBLE_VAPOUR.fill(M);
    b.WC_DEW_LIQUID.fill(M);
    // WC_BUBBLE_SLOPE kept.
    b.WC_DEW_SLOPE = M;
    b.WC_INCONDENSABLE_COUNT = 0;
    b.WC_GRID.fill(M);
    b.WC_VAPOUR_FRACTION.fill(M);
    b.WC_LIQUID_COMPOSITION.fill(M);
    b.WC_VAPOUR_COMPOSITION.fill(M);
    b.WC_BUBBLE_INDEX = 0;
    b.WC_DEW_INDEX = 0;
    b.WC_POINT_COUNT = 0;
    // PACKAGE_MESSAGE_ROUTING kept: the driver sets it before the reset.
    b.CLAPEYRON_REFERENCE.fill(M);
    b.CLAPEYRON_MIXTURE_INDEX = 0;
    b.CLAPEYRON_PSEUDO_COMPONENTS.fill(0);
    b.CLAPEYRON_INCONDENSABLE_FLAGS.fill(0);
    b.PACKAGE_CONTEXT_COPY = PROPERTY_REPORT_CONTEXT{};
    // CURVE_DEVIATION to PACKAGE_COMPONENT_SET_COUNT kept.
}

void reset(LEVEL_PROPERTY_TABLES& b) {
    b.LEVEL_PRESSURE.fill(M);
    b.LEVEL_TEMPERATURE.fill(M);
    b.LEVEL_LIQUID_ENTHALPY.fill(M);
    b.LEVEL_VAPOUR_ENTHALPY.fill(M);
    b.LEVEL_VAPOUR_FRACTION.fill(M);
    b.LEVEL_LIQUID_MOL_WEIGHT.fill(M);
    b.LEVEL_VAPOUR_MOL_WEIGHT.fill(M);
    b.LEVEL_SPARE_VALUES.fill(M);
    b.LEVEL_LIQUID_COMPOSITION.fill(M);
    b.LEVEL_VAPOUR_COMPOSITION.fill(M);
    b.LEVEL_COMPONENT_DATA.fill(M);
    b.LEVEL_BUBBLE_INDEX.fill(0);
    b.LEVEL_DEW_INDEX.fill(0);
    b.LEVEL_POINT_COUNT.fill(0);
    b.LEVEL_BUBBLE_ADDED.fill(0);
    b.LEVEL_DEW_ADDED.fill(0);
    b.LEVEL_COMPOSITION_BASIS.fill(0);
    b.LEVEL_HAS_PHASE_ENTHALPIES.fill(0);
    b.LEVEL_HAS_PHASE_MOL_WEIGHTS.fill(0);
    b.LEVEL_HAS_COMPONENTS.fill(0);
    b.LEVEL_HAS_COMPOSITIONS.fill(0);
    b.LEVEL_COMPONENT_COUNT.fill(0);
    reset_last_point(b.LEVEL_LATENT_HEAT);
    b.LEVEL_DERIVATIVES.fill(M);
    b.STREAM_REGRID_VALUES.fill(M);
}

void reset(STREAM_COMPONENT_DEFINITIONS& b) {
    // PACKAGE_INPUT_MODE kept: the driver sets it before the reset.
    b.STREAM_MASS_COMPOSITION.fill(M);
    b.STREAM_COMPOSITION.fill(M);
    b.COMPONENT_AUX_VALUES.fill(M);
    b.SET_HEAT_LOAD_FLOW.fill(M);
    b.SET_TEMPERATURE_RANGE.fill(M);
    b.SET_SPARE_VALUE.fill(M);
    b.STREAM_FIRST_COMPONENT.fill(0);
    b.STREAM_LAST_COMPONENT.fill(0);
    b.STREAM_COMPONENT_NUMBER.fill(0);
    b.STREAM_COMPONENT_SLOT.fill(0);
    b.COMPONENT_DATA_SOURCE.fill(0);
    b.SET_DATA_SOURCE.fill(0);
    b.COMPONENT_BANK_CODE.fill(0);
    b.SET_BANK_CODE.fill(0);
    b.STREAM_ALL_NEL40.fill(0);
    b.STREAM_ALL_PPDS.fill(0);
    b.COMPONENT_SOURCE_NEGATIVE.fill(0);
    b.SET_SOURCE_NEGATIVE.fill(0);
    b.SET_COMPONENT_COUNT.fill(0);
    b.SET_PHASE_CODE.fill(0);
    b.SET_OUTPUT_CODE.fill(0);
    b.SET_VLE_METHOD.fill(0);
    b.SET_THX_CODE.fill(0);
    for (int64_t s = 1; s <= PACKAGE_DATA_SETS; ++s) b.SET_STREAM_TAG(4, s) = 0;
    b.COMPONENT_CRITICAL_T.fill(M);
    b.COMPONENT_CRITICAL_P.fill(M);
    b.COMPONENT_CRITICAL_DENSITY.fill(M);
    b.COMPONENT_VP_LOW_T.fill(M);
    b.COMPONENT_VP_LOW_LN_P.fill(M);
    b.COMPONENT_ACENTRIC_FACTOR.fill(M);
    b.COMPONENT_VAPOUR_PRESSURE_COEFFICIENTS.fill(M);
    b.COMPONENT_MOL_WEIGHT.fill(M);
    b.COMPONENT_PHASE_CODE.fill(0);
    b.SET_DIFFUSION_COEFF.fill(M);
    b.SET_DIFFUSION_REF_T.fill(M);
    reset_last_point(b.LEVEL_MASS_TRANSFER_FACTOR);
    b.SET_INCONDENSABLE_FRACTION.fill(M);
    b.COMPONENT_DIFFUSION_PARAMETER.fill(M);
    b.SET_PAIR_DIFFUSION_VOLUMES.fill(M);
    b.SET_PAIR_MOL_WEIGHTS.fill(M);
    b.SET_DIFFUSION_METHOD.fill(0);
    b.SET_DIFFUSION_TYPE.fill(0);
}

void reset(DATA_SET_CURVES& b) {
    b.LIQUID_LOOKUP_RANGE.fill(M);
    b.VAPOUR_LOOKUP_RANGE.fill(M);
    b.PACKAGE_MIXING_CODE = 0;
    b.LIQUID_LOOKUP_COUNT.fill(0);
    b.VAPOUR_LOOKUP_COUNT.fill(0);
    b.SET_PRESSURE.fill(M);
    b.SET_THX_CURVE.fill(M);
    b.SET_BOUNDARY_SLOPE.fill(M);
    b.SET_BOUNDARY_FACTOR.fill(M);
    b.SET_LIQUID_TABLE.fill(M);
    b.SET_VAPOUR_TABLE.fill(M);
    b.SET_PAIR_TABLE.fill(M);
}

void reset(STREAM_SET_INDEX& b) {
    b.STREAM_MOL_WEIGHT.fill(M);
    b.STREAM_INDEX_RECORD.fill(0);
    b.SET_LIQUID_POINT_COUNT.fill(0);
    b.SET_VAPOUR_POINT_COUNT.fill(0);
    b.CURVE_INDEX_TRIPLE.fill(0);
    b.SET_STREAM.fill(0);
    b.STREAM_SURFACE_TENSION_GIVEN.fill(0);
    b.SET_CURVE_FLAG.fill(0);
    b.SET_PRESSURE_DEPENDENCE.fill(0);
}

void reset(SECOND_LIQUID_TABLES& b) {
    b.CURVE_SECOND_LIQUID_FRACTION.fill(M);
    b.SECOND_LIQUID_SPARE.fill(M);
    b.CURVE_SECOND_LIQUID_ENTHALPY.fill(M);
    b.CURVE_SECOND_LIQUID_MOL_WEIGHT.fill(M);
    b.SET_SECOND_LIQUID_TABLE.fill(M);
    b.SET_NON_NEWTONIAN_TABLE.fill(M);
    b.SET_SECOND_LIQUID_COUNT.fill(0);
    b.SET_SECOND_LIQUID_FLAG.fill(0);
    b.SET_POWER_LAW_FLAG.fill(0);
    b.NEWTONIAN_STREAM.fill(0);
}

void reset(STREAM_LINKS& b) {
    b.LINK_VALUES.fill(M);
    b.LINK_RECORD_VALUES.fill(M);
    b.LINK_TEMPERATURE.fill(M);
    b.LINKED_STREAM.fill(0);
    b.LINK_SPARE.fill(0);
    b.STREAM_KIND_CODE.fill(0);
}

}  // namespace

void INIT_PROPERTY_COMMONS(Core& c) {
    const PropertyTablesWritten written(c.HELD_VALUE_CONTROL);
    reset(c.COMPONENT_DATA_POINTS);
    reset(c.PROPERTY_PACKAGE_CONTROL);
    reset(c.LEVEL_PROPERTY_TABLES);
    reset(c.STREAM_COMPONENT_DEFINITIONS);
    reset(c.DATA_SET_CURVES);
    reset(c.STREAM_SET_INDEX);
    reset(c.SECOND_LIQUID_TABLES);
    reset(c.STREAM_LINKS);
}

}  // namespace wymo
