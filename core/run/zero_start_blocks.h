#pragma once
// The blocks, of every subsystem, whose starting state is all zero bytes: plain numbers whose
// value-initialisation gives zero everywhere. They live apart from their
// subsystems' groups so that a core can take them from storage the allocator hands over already
// zeroed (fresh pages from the system): the several hundred kilobytes of them then cost no
// clearing pass, and only the pages a run writes become resident. The allocation creates the
// blocks in place with every byte zero, exactly the value their own `{}` gives; a block that
// gains a non-zero starting value must leave this list for its group (a test holds every block
// of the list to an all-zero value-initialisation: first_block_not_starting_zeroed).
// X(type, name) for each, in the order of the blocks' groups.
#define WYMO_ZERO_START_BLOCKS(X) \
    /* the run */ \
    X(wymo::CASE_GEOMETRY_INPUT, CASE_GEOMETRY_INPUT) \
    X(wymo::QCNTRL, QCNTRL) \
    X(wymo::QDVICE, QDVICE) \
    X(wymo::QMONTR, QMONTR) \
    X(wymo::QGTUBE, QGTUBE) \
    X(wymo::QGBUND, QGBUND) \
    X(wymo::QGUNIT, QGUNIT) \
    X(wymo::QXFOUL, QXFOUL) \
    X(wymo::QTFOUL, QTFOUL) \
    X(wymo::QPBUND, QPBUND) \
    X(wymo::QAIRDV, QAIRDV) \
    X(wymo::QTHEAT, QTHEAT) \
    X(wymo::QHUNIT, QHUNIT) \
    X(wymo::QDESGN, QDESGN) \
    X(wymo::QFANCH, QFANCH) \
    X(wymo::QFANHW, QFANHW) \
    X(wymo::UARINL, UARINL) \
    X(wymo::UAROUT, UAROUT) \
    X(wymo::UPUNIT, UPUNIT) \
    X(wymo::UTSINL, UTSINL) \
    X(wymo::UTSOUT, UTSOUT) \
    X(wymo::UDESGN, UDESGN) \
    X(wymo::WHUNIT, WHUNIT) \
    X(wymo::WSTPRP, WSTPRP) \
    X(wymo::WPDTSX, WPDTSX) \
    X(wymo::WPDARX, WPDARX) \
    X(wymo::WGFTSX, WGFTSX) \
    X(wymo::WEIGHT, WEIGHT) \
    X(wymo::WNOISE, WNOISE) \
    X(wymo::WTTTUX, WTTTUX) \
    X(OccurrenceCounts, OCCURRENCE_COUNTS) \
    X(MessageCategoryList, MESSAGE_CATEGORY_LIST) \
    X(CheckMessageList, CHECK_MESSAGE_LIST) \
    X(wymo::CALCULATION_CONTROL_WORDS, CALCULATION_CONTROL_WORDS) \
    X(wymo::MATERIAL_STANDARD_TABLE, MATERIAL_STANDARD_TABLE) \
    /* the host exchange */ \
    X(wymo::EXCHANGE_STATUS, EXCHANGE_STATUS) \
    /* the item checks */ \
    X(wymo::CHECK_COUNTERS, CHECK_COUNTERS) \
    /* the property package */ \
    X(wymo::COMPONENT_DATA_POINTS, COMPONENT_DATA_POINTS) \
    X(wymo::PROPERTY_PACKAGE_CONTROL, PROPERTY_PACKAGE_CONTROL) \
    X(wymo::LEVEL_PROPERTY_TABLES, LEVEL_PROPERTY_TABLES) \
    X(wymo::STREAM_COMPONENT_DEFINITIONS, STREAM_COMPONENT_DEFINITIONS) \
    X(wymo::DATA_SET_CURVES, DATA_SET_CURVES) \
    X(wymo::STREAM_SET_INDEX, STREAM_SET_INDEX) \
    X(wymo::SECOND_LIQUID_TABLES, SECOND_LIQUID_TABLES) \
    X(wymo::STREAM_LINKS, STREAM_LINKS) \
    X(wymo::PACKAGE_SET_WORDS, PACKAGE_SET_WORDS) \
    X(wymo::DIFFUSIVITY_WORK, DIFFUSIVITY_WORK) \
    X(wymo::WORKING_CURVE_SLOTS, WORKING_CURVE_SLOTS) \
    X(wymo::DATABANK_SWITCHES, DATABANK_SWITCHES) \
    X(ComponentConstantLineCounts, COMPONENT_CONSTANT_LINE_COUNT) \
    X(PROPERTY_LINE_STATE, property_line_state) \
    /* step heat transfer */ \
    X(wymo::STEP_GEOMETRY, STEP_GEOMETRY) \
    X(wymo::USER_CURVE_SELECT, USER_CURVE_SELECT) \
    X(wymo::STEP_COEFF_OVERRIDES, STEP_COEFF_OVERRIDES) \
    X(wymo::TUBESIDE_ENHANCEMENT_STATE, TUBESIDE_ENHANCEMENT_STATE) \
    X(wymo::FOULING_STEP_STATE, FOULING_STEP_STATE) \
    X(wymo::DESIGN_MARCH_STATE, DESIGN_MARCH_STATE) \
    X(wymo::DESIGN_EQUATIONS_STATE, DESIGN_EQUATIONS_STATE) \
    X(wymo::STEP_BALANCE_STATE, STEP_BALANCE_STATE)
