#include "properties/property_check_fixture.h"

#include <sstream>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/run/unit_factors.h"

namespace wymo {

void mark_curve_store_reals(Core& c) {
    COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    const double M = MISSING_VALUE;
    g.INPUT_HEAT_LOAD_FLOW.fill(M);
    g.INPUT_MOL_WEIGHT.fill(M);
    g.INPUT_STREAM_T_LIMITS.fill(M);
    g.STREAM_COMPONENT_MOL_WEIGHTS.fill(M);
    g.STREAM_COMPONENT_MASS_FRACTIONS.fill(M);
    g.STREAM_COMPONENT_FRACTIONS.fill(M);
    g.CHECKED_COMPONENT_CONSTANTS.fill(M);
    g.INPUT_SET_PRESSURE.fill(M);
    g.THX_CURVE.fill(M);
    g.THX_LIQUID_TABLE.fill(M);
    g.THX_VAPOUR_TABLE.fill(M);
    g.THX_SECOND_LIQUID_TABLE.fill(M);
    g.INPUT_HEAT_LOAD_TABLE.fill(M);
    g.INPUT_NON_NEWTONIAN_TABLE.fill(M);
    g.INPUT_PHASE_ENTHALPIES.fill(M);
    g.THX_PHASE_MOL_WEIGHTS.fill(M);
    g.THX_SECOND_LIQUID_FRACTION.fill(M);
}

void PropertyCheckTest::SetUp() {
    SET_UNIT_FACTORS(c);
    mark_curve_store_reals(c);
    for (int64_t unit : {FIRST, SECOND}) {
        const std::string name = folder.file(std::to_string(unit) + ".txt");
        ASSERT_EQ(c.units.open(unit, {name, UnitOpenStatus::Replace, UnitAction::Write}), UnitStatus::Ok);
    }
    context.first_unit = FIRST;
    context.second_unit = SECOND;
    context.lines_per_page = 60;
    context.unit_set = 1;
}

TextLines PropertyCheckTest::written(int64_t unit) {
    c.units.close(unit);
    std::istringstream in(folder.read(std::to_string(unit) + ".txt"));
    TextLines out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

int64_t PropertyCheckTest::entries(int64_t code) const {
    int64_t n = 0;
    for (int64_t i = 1; i <= c.CHECK_MESSAGE_LIST.count; ++i)
        if (c.CHECK_MESSAGE_LIST.code(i) == code) ++n;
    return n;
}

int64_t PropertyCheckTest::last_entry(int64_t code) const {
    for (int64_t i = c.CHECK_MESSAGE_LIST.count; i >= 1; --i)
        if (c.CHECK_MESSAGE_LIST.code(i) == code) return i;
    return 0;
}

}  // namespace wymo
