/*
 * Turns the property input gathered for one stream into the working stores that later property
 * calculations read. SETUP_STREAM_DATA_SETS is the entry: it records the stream's range of data
 * sets, runs copy_set on each valid one, registers the stream's components, then settles its
 * molecular weight. The weight comes from the property tables when the stream has no components,
 * otherwise from the component fractions. The order matters, because the weight step reads phase
 * codes, counts and tables that copy_set has just written. Everything passes through the shared
 * stores in Core; component molecular weights and phase codes are read here but not set, so they
 * must be in place beforehand.
 */
#include "core/properties/intake/stream_data_sets.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/databanks/component_saturation.h"
#include "core/properties/records/property_messages.h"
#include "core/properties/state/component_services.h"
#include "core/run/messages.h"
#include "data/message_names.h"

namespace wymo {

namespace {

// Two numberings of phase live side by side: these rows start at 1 and index the input store,
// while the set codes below start at 0 and describe a whole data set. Mixing them would read the
// wrong phase's points.
constexpr int64_t LIQUID = 1, VAPOUR = 2, SECOND_LIQUID = 3;  // phase rows of the store
constexpr int64_t LIQUID_SET = 0, VAPOUR_SET = 1, TWO_PHASE_SET = 2;
constexpr int64_t NEL40_SOURCE = 3;
constexpr int64_t P10_NO_STREAM = 10, P37_BOILING_LIMIT = 37;
constexpr double GAS_CONSTANT = 8314.3;       // J/(kmol K)
// Must stay above 1, or has_mol_weight would treat the default itself as missing.
constexpr double DEFAULT_MOL_WEIGHT = 100.001;  // kg/kmol, a liquid of tables with none given
constexpr int64_t SURFACE_TENSION_ROW = 6;

// Bounds a stored count before it drives a loop, so a negative count gives no passes and one that
// is too large stops at the array's size.
int64_t clamp_points(int64_t n, int64_t most) { return std::clamp<int64_t>(n, 0, most); }
bool is_set(int64_t s) { return s >= 1 && s <= PACKAGE_DATA_SETS; }
bool is_component(int64_t k) { return k >= 1 && k <= PACKAGE_COMPONENTS; }

void copy_set(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t I, int64_t s, PACKAGE_STATUS& status) {
    const COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    STREAM_COMPONENT_DEFINITIONS& def = c.STREAM_COMPONENT_DEFINITIONS;
    LEVEL_PROPERTY_TABLES& lv = c.LEVEL_PROPERTY_TABLES;
    SECOND_LIQUID_TABLES& sl = c.SECOND_LIQUID_TABLES;

    // Counts; o numbers the vapour table from the first vapour curve point.
    const int64_t phase = g.THX_PHASE_CODE(s);
    int64_t o = 0;
    // Zeroed first so that a single-phase set keeps no bubble or dew index and no count for the
    // phase it lacks.
    ix.CURVE_BUBBLE_INDEX(s) = ix.CURVE_DEW_INDEX(s) = ix.CURVE_POINT_COUNT(s) = 0;
    ix.SET_LIQUID_POINT_COUNT(s) = ix.SET_VAPOUR_POINT_COUNT(s) = 0;
    if (phase == LIQUID_SET) {
        ix.SET_LIQUID_POINT_COUNT(s) = g.THX_POINT_COUNT(s);
        ix.CURVE_POINT_COUNT(s) = g.THX_ENTHALPY_POINT_COUNT(s);
    } else if (phase == VAPOUR_SET) {
        ix.SET_VAPOUR_POINT_COUNT(s) = g.THX_POINT_COUNT(s);
        ix.CURVE_POINT_COUNT(s) = g.THX_ENTHALPY_POINT_COUNT(s);
    } else if (phase == TWO_PHASE_SET) {
        // With the first vapour point at curve point 8 and the last at 20, o is 7 and the vapour
        // count below is 20 - 7 = 13. A first point of 0 gives o = 0 rather than -1.
        o = std::max<int64_t>(g.THX_PHASE_FIRST_POINT(VAPOUR, s) - 1, 0);
        ix.SET_LIQUID_POINT_COUNT(s) = g.THX_PHASE_LAST_POINT(LIQUID, s);
        ix.SET_VAPOUR_POINT_COUNT(s) = std::max<int64_t>(g.THX_PHASE_LAST_POINT(VAPOUR, s) - o, 0);
        ix.CURVE_BUBBLE_INDEX(s) = g.THX_BUBBLE_POINT(s);
        ix.CURVE_DEW_INDEX(s) = g.THX_DEW_POINT(s);
        ix.CURVE_POINT_COUNT(s) = g.THX_POINT_COUNT(s);
    }

    // Codes.
    def.SET_DATA_SOURCE(s) = g.INPUT_SOURCE_KIND(I);
    def.STREAM_ALL_NEL40(I) = g.INPUT_SOURCE_KIND(I) == NEL40_SOURCE ? 1 : 0;
    def.SET_PHASE_CODE(s) = phase;
    // The method counts only when the stream has components; a stream described by tables alone
    // gets 0.
    def.SET_VLE_METHOD(s) = g.INPUT_VLE_COMPONENT_COUNT(I) > 0 ? g.INPUT_STREAM_VLE_METHOD(I) : 0;
    def.SET_BANK_CODE(s) = g.INPUT_STREAM_BANK_CODE(I);
    def.SET_SOURCE_NEGATIVE(s) = 0;
    def.STREAM_FIRST_COMPONENT(I) = g.INPUT_STREAM_COMPONENT_RANGE(1, I);
    def.STREAM_LAST_COMPONENT(I) = g.INPUT_STREAM_COMPONENT_RANGE(2, I);
    def.SET_COMPONENT_COUNT(s) = g.INPUT_VLE_COMPONENT_COUNT(I);
    def.SET_THX_CODE(s) = 1;
    // The output code's four decimal digits, thousands first.
    int64_t rest = g.INPUT_OUTPUT_CODE(I);
    // Code 1203 gives 1, 2, 0, 3: each pass takes the quotient by place and removes it from rest.
    // A code above 9999 would leave more than one digit in the first word.
    for (int64_t w = 1, place = 1000; w <= 4; ++w, place /= 10) {
        def.SET_OUTPUT_CODE(w, s) = rest / place;
        rest -= place * def.SET_OUTPUT_CODE(w, s);
    }
    def.SET_HEAT_LOAD_FLOW(s) = g.INPUT_HEAT_LOAD_FLOW(I);
    def.SET_TEMPERATURE_RANGE(1, s) = g.INPUT_STREAM_T_LIMITS(1, I);
    def.SET_TEMPERATURE_RANGE(2, s) = g.INPUT_STREAM_T_LIMITS(2, I);

    // A pure databank liquid is not taken above its boiling point at the set's pressure.
    const int64_t first = def.STREAM_FIRST_COMPONENT(I);
    // Applies only to a single component from the databank whose phase code is liquid only. The
    // first component number is checked before it is used as an index, so the order of these
    // conditions matters.
    if (g.INPUT_SOURCE_KIND(I) == NEL40_SOURCE && g.INPUT_VLE_COMPONENT_COUNT(I) == 1 && is_component(first) &&
        def.COMPONENT_PHASE_CODE(first) == COMPONENT_LIQUID_ONLY) {
        double Ts = 0.0, p = g.INPUT_SET_PRESSURE(s);
        COMPONENT_SATURATION(c, first, SATURATION_TEMPERATURE_LIQUID, Ts, p);
        // The upper limit is lowered, not raised: a range up to 400 K with a boiling point of 373
        // K ends at 373 K and gives warning P37, while a range already below it is left alone
        // without a message.
        if (def.SET_TEMPERATURE_RANGE(2, s) > Ts) {
            def.SET_TEMPERATURE_RANGE(2, s) = Ts;
            PROPERTY_MESSAGE(c, context, PROPERTY_WARNING, P37_BOILING_LIMIT, I, Ts, "     ", 0, {}, {}, status);
        }
    }

    ix.SET_STREAM(s) = I;
    // Swaps the two codes: level mode 1 becomes 2 and 2 becomes 1.
    ix.SET_PRESSURE_DEPENDENCE(s) = 3 - g.INPUT_LEVEL_MODE(I);
    // Judged by the first point of the liquid table alone, and only a two-phase set can raise it.
    ix.STREAM_SURFACE_TENSION_GIVEN(I) =
        IS_GIVEN(g.THX_LIQUID_TABLE(1, SURFACE_TENSION_ROW, s)) && phase == TWO_PHASE_SET ? 1 : 0;
    ix.SET_CURVE_FLAG(s) = 1;
    d.SET_PRESSURE(s) = g.INPUT_SET_PRESSURE(s);
    sl.SET_SECOND_LIQUID_COUNT(s) = g.THX_PHASE_LAST_POINT(SECOND_LIQUID, s);
    sl.SET_SECOND_LIQUID_FLAG(s) = g.THX_SECOND_LIQUID(s);
    // The stream flag is the complement of the set flag on the next line, so the two must be
    // changed together.
    sl.NEWTONIAN_STREAM(I) = 1 - g.NON_NEWTONIAN_GIVEN(I);
    sl.SET_POWER_LAW_FLAG(s) = g.NON_NEWTONIAN_GIVEN(I);

    for (int64_t k = 1; k <= clamp_points(g.THX_ENTHALPY_POINT_COUNT(s), PACKAGE_CURVE_POINTS); ++k) {
        d.CURVE_TEMPERATURE(k, s) = g.THX_CURVE_TEMPERATURE(k, s);
        d.CURVE_ENTHALPY(k, s) = g.THX_CURVE_ENTHALPY(k, s);
        d.CURVE_QUALITY(k, s) = g.THX_CURVE_QUALITY(k, s);
    }
    // Points of one phase: curve points first..last, none when last is 0.
    auto each_point = [&](int64_t row, auto&& body) {
        // The first point is raised to 1 and the last held to the table size, so an unused phase,
        // with last 0, runs no pass and no subscript falls outside the table.
        const int64_t last = clamp_points(g.THX_PHASE_LAST_POINT(row, s), PACKAGE_TABLE_POINTS);
        for (int64_t k = std::max<int64_t>(g.THX_PHASE_FIRST_POINT(row, s), 1); k <= last; ++k) body(k);
    };
    // Tests for "not vapour" here and "not liquid" below let a two-phase set pass through both
    // blocks.
    if (phase != VAPOUR_SET) {
        each_point(LIQUID, [&](int64_t k) {
            for (int64_t r = 1; r <= 6; ++r) d.SET_LIQUID_TABLE(k, r, s) = g.THX_LIQUID_TABLE(k, r, s);
            d.SET_PAIR_TABLE(k, 1, s) = lv.LEVEL_LIQUID_MOL_WEIGHT(k, s) = g.THX_PHASE_MOL_WEIGHTS(k, LIQUID, s);
            lv.LEVEL_LIQUID_ENTHALPY(k, s) = g.INPUT_PHASE_ENTHALPIES(k, LIQUID, s);
            // A single given value is enough to raise the flag for the whole set, so individual
            // points may still hold the missing marker.
            if (IS_GIVEN(lv.LEVEL_LIQUID_MOL_WEIGHT(k, s))) lv.LEVEL_HAS_PHASE_MOL_WEIGHTS(s) = 1;
            if (IS_GIVEN(lv.LEVEL_LIQUID_ENTHALPY(k, s))) lv.LEVEL_HAS_PHASE_ENTHALPIES(s) = 1;
            // Relies on the flag stored above from the input; the table is copied only for a
            // power-law set.
            if (sl.SET_POWER_LAW_FLAG(s) == 1) {
                for (int64_t r = 1; r <= 2; ++r) sl.SET_NON_NEWTONIAN_TABLE(k, r, s) = g.INPUT_NON_NEWTONIAN_TABLE(k, r, s);
            }
        });
    }
    if (phase != LIQUID_SET) {
        each_point(VAPOUR, [&](int64_t k) {
            // The vapour table and the pair table are packed from row 1, so with o = 7 curve point
            // 8 goes to row 1. Points at or before o have no row and are skipped.
            const int64_t j = k - o;
            if (j < 1) return;
            for (int64_t r = 1; r <= 5; ++r) d.SET_VAPOUR_TABLE(j, r, s) = g.THX_VAPOUR_TABLE(k, r, s);
            // The two targets use different subscripts on purpose: the pair table takes the packed
            // row j, the level tables keep the curve point k. Readers of the level tables must
            // therefore not subtract the offset.
            d.SET_PAIR_TABLE(j, 2, s) = lv.LEVEL_VAPOUR_MOL_WEIGHT(k, s) = g.THX_PHASE_MOL_WEIGHTS(k, VAPOUR, s);
            lv.LEVEL_VAPOUR_ENTHALPY(k, s) = g.INPUT_PHASE_ENTHALPIES(k, VAPOUR, s);
            if (IS_GIVEN(lv.LEVEL_VAPOUR_MOL_WEIGHT(k, s))) lv.LEVEL_HAS_PHASE_MOL_WEIGHTS(s) = 1;
            if (IS_GIVEN(lv.LEVEL_VAPOUR_ENTHALPY(k, s))) lv.LEVEL_HAS_PHASE_ENTHALPIES(s) = 1;
        });
    }
    // Second-liquid points keep their curve numbering, with no offset as for vapour.
    if (g.THX_SECOND_LIQUID(s) > 0) {
        each_point(SECOND_LIQUID, [&](int64_t k) {
            for (int64_t r = 1; r <= 6; ++r) sl.SET_SECOND_LIQUID_TABLE(k, r, s) = g.THX_SECOND_LIQUID_TABLE(k, r, s);
            sl.CURVE_SECOND_LIQUID_MOL_WEIGHT(k, s) = g.THX_PHASE_MOL_WEIGHTS(k, SECOND_LIQUID, s);
            sl.CURVE_SECOND_LIQUID_ENTHALPY(k, s) = g.INPUT_PHASE_ENTHALPIES(k, SECOND_LIQUID, s);
            sl.CURVE_SECOND_LIQUID_FRACTION(k, s) = g.THX_SECOND_LIQUID_FRACTION(k, s);
        });
    }
}

// A molecular weight at most 1 (the marker included) counts as missing here.
bool has_mol_weight(double mw) { return mw > 1.0; }

// Settles the molecular weight of a stream without components, then fills the gaps in its level
// table. The order of preference is the weight already given, the first level's weight, then a
// default for liquid or an ideal-gas estimate for vapour. The phase of the first set f selects the
// table for the whole stream; a two-phase first set leaves everything as it was.
void stream_of_tables_mol_weight(Core& c, int64_t I, int64_t f) {
    const COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    LEVEL_PROPERTY_TABLES& lv = c.LEVEL_PROPERTY_TABLES;
    const DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    const int64_t phase = c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(f);
    if (phase != LIQUID_SET && phase != VAPOUR_SET) return;
    // A reference into the store, so the assignments below change the stream's weight directly.
    double& mw = ix.STREAM_MOL_WEIGHT(I);
    auto& level = phase == LIQUID_SET ? lv.LEVEL_LIQUID_MOL_WEIGHT : lv.LEVEL_VAPOUR_MOL_WEIGHT;
    if (!has_mol_weight(mw)) {
        if (has_mol_weight(level(1, f))) {
            mw = level(1, f);
        } else if (phase == LIQUID_SET) {
            mw = DEFAULT_MOL_WEIGHT;
        } else {
            // The ideal gas at the first set's last vapour point.
            const int64_t m = clamp_points(ix.SET_VAPOUR_POINT_COUNT(f), PACKAGE_TABLE_POINTS);
            const double P = d.SET_PRESSURE(f);
            // From M = R T rho / P, with temperature and density as the first two table columns:
            // 300 K, 1.2 kg/m3 and 100000 Pa give 8314.3 x 1.2 x 300 / 100000 = 29.93 kg/kmol.
            // Without a vapour point or a positive pressure the default is used, which also avoids
            // dividing by zero.
            const double ideal = m >= 1 && P > 0.0 ? GAS_CONSTANT * d.SET_VAPOUR_TABLE(m, 2, f) * d.SET_VAPOUR_TABLE(m, 1, f) / P
                                                   : DEFAULT_MOL_WEIGHT;
            mw = ideal;
        }
    }
    for (int64_t s = f; s <= std::min<int64_t>(g.INPUT_LAST_SET(I), PACKAGE_DATA_SETS); ++s) {
        for (int64_t k = 1; k <= clamp_points(g.THX_POINT_COUNT(s), PACKAGE_CURVE_POINTS); ++k) {
            // Only missing points are filled; a weight given for a point stands even when it
            // differs from the stream's.
            if (!has_mol_weight(level(k, s))) level(k, s) = mw;
        }
    }
}

// A caller that passes no composition (the run's own set-up passes none) leaves the stream's
// make-up to its component data sets: item 6 of each one's line 402, a positive value a mass
// fraction, a negative one a mole fraction. Returns the normalising kind (1 mass, 2 mole); a
// stream that mixes the two signs is taken as mole fractions by magnitude.
int64_t deck_fractions(const COMPONENT_CURVE_STORE& g, int64_t c1, int64_t n, FArray<double, PACKAGE_COMPONENTS>& x) {
    bool any_mole = false;
    for (int64_t k = 1; k <= n; ++k) {
        const double v = g.INPUT_COMPONENT_FRACTION(c1 + k - 1);
        // Fractions of 0.3 and -0.7 become 0.3 and 0.7 with kind 2. A missing fraction counts as 0
        // and has no say in the kind.
        x(k) = IS_GIVEN(v) ? std::abs(v) : 0.0;
        any_mole = any_mole || (IS_GIVEN(v) && v < 0.0);
    }
    return any_mole ? 2 : 1;
}

// Stores the mass and mole fractions of a stream with components, then derives the mixture's
// molecular weight from the mole fractions and compares it with the weight given for the stream.
// Needs the component molecular weights beforehand.
void stream_of_components(Core& c, int64_t I, int64_t basis, ArrayRef<const double> composition) {
    const COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    STREAM_COMPONENT_DEFINITIONS& def = c.STREAM_COMPONENT_DEFINITIONS;
    const int64_t c1 = g.INPUT_STREAM_COMPONENT_RANGE(1, I), c2 = g.INPUT_STREAM_COMPONENT_RANGE(2, I);
    if (!is_component(c1)) return;
    const int64_t count = g.INPUT_VLE_COMPONENT_COUNT(I);
    if (count < 2) {
        // A lone component is the whole stream on either basis, so the passed composition is not
        // consulted.
        def.STREAM_MASS_COMPOSITION(I, c1) = def.STREAM_COMPOSITION(I, c1) = 1.0;
    } else {
        // The compositions are stored by (stream, component): gather and scatter through columns.
        const int64_t n = std::min(count, PACKAGE_COMPONENTS - c1 + 1);
        FArray<double, PACKAGE_COMPONENTS> x{}, mw{}, mass{}, mole{};
        bool passed = false;
        for (int64_t k = 1; k <= n; ++k) {
            // Counted from the array's own lower bound, so the caller's first value belongs to
            // component c1 whatever its subscript.
            x(k) = composition(composition.lo() + k - 1);
            passed = passed || x(k) != 0.0;
            mw(k) = def.COMPONENT_MOL_WEIGHT(c1 + k - 1);
        }
        // A non-zero basis means the passed values are mass fractions, zero means mole fractions.
        // If every passed value is zero, both the values and the kind come from the deck instead.
        int64_t kind = basis != 0 ? 1 : 2;
        if (!passed) kind = deck_fractions(g, c1, n, x);
        int64_t flag = 0;
        NORMALISE_FRACTIONS(kind, n, x.flat(), mw.flat(), mass.flat(), mole.flat(), flag);
        for (int64_t k = 1; k <= n; ++k) {
            def.STREAM_MASS_COMPOSITION(I, c1 + k - 1) = mass(k);
            def.STREAM_COMPOSITION(I, c1 + k - 1) = mole(k);
        }
    }
    double mixture = 0.0;
    bool weights_known = true;
    for (int64_t k = c1; k <= std::min(c2, PACKAGE_COMPONENTS); ++k) {
        // Mole fractions are the right weighting here: 0.5 of 18 and 0.5 of 44 give 31 kg/kmol.
        mixture += def.STREAM_COMPOSITION(I, k) * def.COMPONENT_MOL_WEIGHT(k);
        weights_known = weights_known && def.COMPONENT_MOL_WEIGHT(k) > 1.0;
    }
    double& smw = c.STREAM_SET_INDEX.STREAM_MOL_WEIGHT(I);
    if (!IS_GIVEN(smw)) {
        smw = mixture;
        return;
    }
    // The stream's densities, enthalpies and phase weights all come from its components: a line 303
    // molecular weight that disagrees with theirs would only be reported, and carried into the
    // phase weights of its single-phase ends, beside properties of another weight. It is named and
    // the components' weight taken. Within the tolerance the deck's value stands, as it always has.
    constexpr double MOL_WEIGHT_TOLERANCE = 0.01;  // relative: a weight rounded or from other tables
    // With a mixture weight of 20 the allowed difference is 0.2, so 20.1 stands and 20.5 is
    // replaced. If any component's weight is unknown the sum proves nothing, and the given weight
    // is kept.
    if (!weights_known || !(mixture > 1.0) || std::abs(smw - mixture) <= MOL_WEIGHT_TOLERANCE * mixture) return;
    // A deck place is looked up only for streams 1 and 2; other streams report 0. The message must
    // be recorded before smw is overwritten, because it shows both weights.
    const int64_t place = I <= 2 ? c.deck_reader.stream_303_places(I) : 0;
    record_message_with(c, MSG_DECK_STREAM_MOL_WEIGHT_NOT_USED, 2,
                        {{1, smw, 0}, {2, mixture, 0}, {3, static_cast<double>(I), 0}, {4, 0.0, 0}},
                        {{1, 303}, {2, 0}, {3, 3}, {4, place}});
    smw = mixture;
}

}  // namespace

// Prepares stream I, which must lie within 1 to 20 or a CoreError is thrown before any store is
// touched. A stream number above the input's count is reported as error P10 through the status
// instead.
void SETUP_STREAM_DATA_SETS(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t I, int64_t basis,
                            ArrayRef<const double> composition, PACKAGE_STATUS& status) {
    if (I < 1 || I > PACKAGE_STREAMS)
        throw CoreError("SETUP_STREAM_DATA_SETS", "stream " + std::to_string(I) + " outside 1-20");
    const COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;
    STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    const int64_t f = g.INPUT_FIRST_SET(I), l = g.INPUT_LAST_SET(I);
    ix.STREAM_FIRST_SET(I) = ix.STREAM_FIRST_LIQUID_SET(I) = ix.STREAM_FIRST_VAPOUR_SET(I) = f;
    ix.STREAM_LAST_SET(I) = ix.STREAM_LAST_LIQUID_SET(I) = ix.STREAM_LAST_VAPOUR_SET(I) = l;
    // Set before the weight steps at the end, which read it to decide whether a weight was given.
    ix.STREAM_MOL_WEIGHT(I) = g.INPUT_MOL_WEIGHT(I);
    if (I > g.INPUT_STREAM_COUNT)
        PROPERTY_MESSAGE(c, context, PROPERTY_ERROR, P10_NO_STREAM, I, 0.0, "STRE ", 0, {}, {}, status);

    // A first set outside the valid range means no sets are copied, and a last set beyond the
    // store is cut to its size.
    for (int64_t s = std::max<int64_t>(f, 1); is_set(f) && s <= std::min<int64_t>(l, PACKAGE_DATA_SETS); ++s)
        copy_set(c, context, I, s, status);

    // Component slots. The total is held to the package's 20 components: the intake makes no
    // component beyond them.
    int64_t total = 0;
    for (int64_t k = 1; k <= std::min(g.INPUT_STREAM_COUNT, PACKAGE_STREAMS); ++k) total += g.INPUT_VLE_COMPONENT_COUNT(k);
    STREAM_COMPONENT_DEFINITIONS& def = c.STREAM_COMPONENT_DEFINITIONS;
    for (int64_t k = 1; k <= std::min(total, PACKAGE_COMPONENTS); ++k) {
        // Components of all streams share one numbering, so those of other streams are passed
        // over.
        if (g.INPUT_COMPONENT_STREAM(k) != I) continue;
        const int64_t n = g.INPUT_COMPONENT_NUMBER(k);
        if (n >= 1 && n <= PACKAGE_COMPONENTS) {
            // The two tables are inverses: if the stream's second component is package component
            // 7, number (I, 2) holds 7 and slot (I, 7) holds 2.
            def.STREAM_COMPONENT_NUMBER(I, n) = k;
            def.STREAM_COMPONENT_SLOT(I, k) = n;
        }
        def.COMPONENT_DATA_SOURCE(k) = NEL40_SOURCE;
        def.COMPONENT_BANK_CODE(k) = g.INPUT_COMPONENT_BANK_CODE(k);
        def.COMPONENT_SOURCE_NEGATIVE(k) = 0;
        for (int64_t r = 1; r <= 4; ++r) def.COMPONENT_AUX_VALUES(k, r) = 0.0;
    }

    // Comes after the component loop, so a stream without data sets still has its components
    // registered; the weight steps need a valid first set.
    if (!is_set(f)) return;
    if (g.INPUT_VLE_COMPONENT_COUNT(I) < 1) {
        stream_of_tables_mol_weight(c, I, f);
    } else {
        stream_of_components(c, I, basis, composition);
    }
}

}  // namespace wymo
