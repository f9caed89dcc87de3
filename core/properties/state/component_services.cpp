#include "core/properties/state/component_services.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/blocks/component_service_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/results/result_blocks.h"

namespace wymo {

namespace {

constexpr double M = MISSING_VALUE;

// Components are told apart by molecular weight: water 18, carbon dioxide 44. The package's own
// compositions take 0.2 either side, the store's slots 0.1.
constexpr double WATER_MW = 18.0;
constexpr double CARBON_DIOXIDE_MW = 44.0;
constexpr double PACKAGE_MW_WINDOW = 0.2;
constexpr double STORE_MW_WINDOW = 0.1;
// A component from the NEL40 bank (data source 3) is carbon dioxide by its bank code.
constexpr int64_t NEL40_SOURCE = 3;
constexpr int64_t NEL40_CARBON_DIOXIDE = 13;
constexpr int64_t INCONDENSABLE_FLAG = 1;
// A set's boundary temperature counts as outside a temperature range beyond this margin, K.
constexpr double RANGE_MARGIN_K = 0.01;

void check_stream_count(const char* routine, int64_t n) {
    if (n < 0 || n > PACKAGE_STREAMS)
        throw CoreError(routine, "stream count " + std::to_string(n) + " outside 0-20");
}

void check_stream(const char* routine, int64_t s) {
    if (s < 1 || s > PACKAGE_STREAMS) throw CoreError(routine, "stream " + std::to_string(s) + " outside 1-20");
}

int64_t set_or_zero(int64_t s) { return s >= 1 && s <= PACKAGE_DATA_SETS ? s : 0; }

bool within(double mw, double centre, double window) { return std::abs(mw - centre) <= window; }

// The fraction sums of the package's own compositions for one stream.
double package_fraction_sum(const Core& c, int64_t code, int64_t s) {
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    const int64_t first = d.STREAM_FIRST_COMPONENT(s), last = d.STREAM_LAST_COMPONENT(s);
    if (first == 0 || last == 0) return 0.0;
    const bool mole = code < 0;
    const int64_t kind = mole ? -code : code;
    double sum = 0.0, y_sum = 0.0, yM_sum = 0.0;
    for (int64_t k = std::max<int64_t>(first, 1); k <= std::min(last, PACKAGE_COMPONENTS); ++k) {
        const double f = mole ? d.STREAM_COMPOSITION(s, k) : d.STREAM_MASS_COMPOSITION(s, k);
        const double mw = d.COMPONENT_MOL_WEIGHT(k);
        const bool incondensable = d.COMPONENT_PHASE_CODE(k) == COMPONENT_VAPOUR_ONLY;
        bool counts = false;
        if (kind == QUANTITY_INCONDENSABLE) {
            counts = incondensable;
        } else if (kind == QUANTITY_WATER) {
            counts = within(mw, WATER_MW, PACKAGE_MW_WINDOW);
        } else if (kind == QUANTITY_CARBON_DIOXIDE) {
            counts = d.COMPONENT_DATA_SOURCE(k) == NEL40_SOURCE ? d.COMPONENT_BANK_CODE(k) == NEL40_CARBON_DIOXIDE
                                                                 : within(mw, CARBON_DIOXIDE_MW, PACKAGE_MW_WINDOW);
        } else if (kind == QUANTITY_INCONDENSABLE_MW && incondensable) {
            y_sum += d.STREAM_COMPOSITION(s, k);
            yM_sum += d.STREAM_COMPOSITION(s, k) * mw;
        }
        if (counts) sum += f;
    }
    if (kind == QUANTITY_INCONDENSABLE_MW) return y_sum > 1.0e-6 ? yM_sum / y_sum : 0.0;
    return sum;
}

// Code 5 on the stream's first set f: minus its curve points, plus one for a bubble point below
// and one for a dew point above the range [low, high].
int64_t range_check(const Core& c, int64_t f, double low, double high) {
    const STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    const DATA_SET_CURVES& d = c.DATA_SET_CURVES;
    const int64_t n = std::clamp<int64_t>(ix.CURVE_POINT_COUNT(f), 0, PACKAGE_CURVE_POINTS);
    int64_t r = -n;
    const int64_t ib = ix.CURVE_BUBBLE_INDEX(f), id = ix.CURVE_DEW_INDEX(f);
    if (ib >= 1 && ib <= PACKAGE_CURVE_POINTS && d.CURVE_TEMPERATURE(ib, f) < low - RANGE_MARGIN_K) ++r;
    if (id >= 1 && id <= PACKAGE_CURVE_POINTS && d.CURVE_TEMPERATURE(id, f) > high + RANGE_MARGIN_K) ++r;
    return r;
}

template <class... D>
void clear(FArrayB<double, D...>& a) { a.fill(M); }
template <class... D>
void clear(FArrayB<int64_t, D...>& a) { a.fill(0); }
void clear(int64_t& w) { w = 0; }
template <class... A>
void clear_all(A&... a) { (clear(a), ...); }

}  // namespace

ComponentRange PRESENT_COMPONENT_RANGE(const Core& c, int64_t stream) {
    check_stream("PRESENT_COMPONENT_RANGE", stream);
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;
    const ComponentRange listed{d.STREAM_FIRST_COMPONENT(stream), d.STREAM_LAST_COMPONENT(stream)};
    ComponentRange present{};
    for (int64_t k = std::max<int64_t>(listed.first, 1); k <= std::min(listed.last, PACKAGE_COMPONENTS); ++k) {
        if (!(d.STREAM_COMPOSITION(stream, k) > 0.0)) continue;
        if (present.first == 0) present.first = k;
        present.last = k;
    }
    return present.first > 0 ? present : listed;
}

int64_t STREAM_PHASE_INDICATOR(const Core& c, int64_t stream) {
    const int64_t f = set_or_zero(c.STREAM_SET_INDEX.STREAM_FIRST_SET(stream));
    return f ? c.STREAM_COMPONENT_DEFINITIONS.SET_PHASE_CODE(f) : -1;
}

int64_t STREAM_TYPE_CODE(const Core& c, int64_t stream) {
    const int64_t f = set_or_zero(c.STREAM_SET_INDEX.STREAM_FIRST_SET(stream));
    return f ? c.STREAM_COMPONENT_DEFINITIONS.SET_DIFFUSION_TYPE(f) : 0;
}

void STREAM_COMPOSITION_QUANTITY(Core& c, int64_t code, int64_t n, int64_t stream, ArrayRef<int64_t> integers,
                                 ArrayRef<double> reals) {
    const STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    const STREAM_COMPONENT_DEFINITIONS& d = c.STREAM_COMPONENT_DEFINITIONS;

    if (code == QUANTITY_TEMPERATURE_RANGE || code == QUANTITY_SET_PRESSURES) {
        check_stream("STREAM_COMPOSITION_QUANTITY", stream);
        const int64_t f = set_or_zero(ix.STREAM_FIRST_SET(stream)), l = set_or_zero(ix.STREAM_LAST_SET(stream));
        if (code == QUANTITY_TEMPERATURE_RANGE) {
            reals(1) = reals(2) = 0.0;
            if (f == 0 || l == 0) return;
            reals(1) = std::min(d.SET_TEMPERATURE_RANGE(1, f), d.SET_TEMPERATURE_RANGE(1, l));
            reals(2) = std::max(d.SET_TEMPERATURE_RANGE(2, f), d.SET_TEMPERATURE_RANGE(2, l));
        } else {
            // A missing set reads as pressure 0 and code 0.
            reals(1) = f ? c.DATA_SET_CURVES.SET_PRESSURE(f) : 0.0;
            reals(2) = l ? c.DATA_SET_CURVES.SET_PRESSURE(l) : 0.0;
            integers(1) = f ? d.SET_PHASE_CODE(f) : 0;
            integers(2) = l ? d.SET_PHASE_CODE(l) : 0;
        }
        return;
    }

    check_stream_count("STREAM_COMPOSITION_QUANTITY", n);
    const int64_t kind = code < 0 ? -code : code;
    const bool fraction = kind == QUANTITY_INCONDENSABLE || kind == QUANTITY_WATER || kind == QUANTITY_CARBON_DIOXIDE ||
                          code == QUANTITY_INCONDENSABLE_MW;
    if (fraction && kind != QUANTITY_CARBON_DIOXIDE && d.PACKAGE_INPUT_MODE == 1) {
        int64_t without = 0;
        SUM_FLAGGED_COMPONENT_CURVES(c, code, n, reals, without);
        if (without < n) return;
    }

    // The low and high ends of code 5 come in where its results go out.
    const double low = code == QUANTITY_RANGE_CHECK ? reals(1) : 0.0;
    const double high = code == QUANTITY_RANGE_CHECK ? reals(2) : 0.0;
    for (int64_t s = 1; s <= n; ++s) {
        const int64_t f = set_or_zero(ix.STREAM_FIRST_SET(s));
        switch (code) {
            case QUANTITY_FLAG_WORD: integers(s) = ix.STREAM_SURFACE_TENSION_GIVEN(s); break;
            case QUANTITY_PHASE_INDICATOR: integers(s) = STREAM_PHASE_INDICATOR(c, s); break;
            case QUANTITY_STREAM_TYPE: integers(s) = STREAM_TYPE_CODE(c, s); break;
            case QUANTITY_RANGE_CHECK: integers(s) = f ? range_check(c, f, low, high) : 0; break;
            case QUANTITY_DIFFUSION: reals(s) = f ? d.SET_DIFFUSION_COEFF(f) : 0.0; break;
            case -QUANTITY_DIFFUSION: reals(s) = f ? d.SET_DIFFUSION_REF_T(f) : 0.0; break;
            case -QUANTITY_DIFFUSION_GROUP: reals(s) = f ? d.SET_INCONDENSABLE_FRACTION(f) : 0.0; break;
            case QUANTITY_DIFFUSION_GROUP: {
                const double mw = ix.STREAM_MOL_WEIGHT(s);
                reals(s) = f && mw > 0.0 ? d.SET_INCONDENSABLE_FRACTION(f) * d.SET_DIFFUSION_COEFF(f) / mw : 0.0;
                break;
            }
            default:
                if (!fraction) return;
                reals(s) = package_fraction_sum(c, code, s);
        }
    }
}

void SUM_FLAGGED_COMPONENT_CURVES(const Core& c, int64_t code, int64_t n, ArrayRef<double> results, int64_t& count) {
    check_stream_count("SUM_FLAGGED_COMPONENT_CURVES", n);
    const COMPONENT_CURVE_STORE& st = c.COMPONENT_CURVE_STORE;
    count = 0;
    for (int64_t s = 1; s <= n; ++s) {
        results(s) = 0.0;
        const int64_t K = std::clamp<int64_t>(st.INPUT_COMPONENT_COUNT(s), 0, PACKAGE_RECORD_COMPONENTS);
        if (K == 0) ++count;
        if (s > st.INPUT_STREAM_COUNT) continue;

        double sum = 0.0, y_sum = 0.0, yM_sum = 0.0;
        for (int64_t k = 1; k <= K; ++k) {
            const bool flagged = st.STREAM_COMPONENT_FLAGS(k, s) == INCONDENSABLE_FLAG;
            const bool water = within(st.STREAM_COMPONENT_MOL_WEIGHTS(k, s), WATER_MW, STORE_MW_WINDOW);
            const double w = st.STREAM_COMPONENT_MASS_FRACTIONS(k, s), y = st.STREAM_COMPONENT_FRACTIONS(k, s);
            if ((code == 2 && flagged) || (code == 3 && water)) sum += w;
            if ((code == -2 && flagged) || (code == -3 && water)) sum += y;
            if (code == QUANTITY_INCONDENSABLE_MW && flagged) {
                y_sum += y;
                yM_sum += y * st.STREAM_COMPONENT_MOL_WEIGHTS(k, s);
            }
        }
        if (code == QUANTITY_INCONDENSABLE_MW) {
            results(s) = y_sum > 1.0e-10 ? yM_sum / y_sum : yM_sum;
        } else if (code == 11) {
            const int64_t f = set_or_zero(st.INPUT_FIRST_SET(s));
            if (f == 0) continue;
            double r = 2.0;
            if (st.THX_BOUNDARY_FOUND(1, f) == 0) r = 1.0;
            if (st.THX_BOUNDARY_FOUND(2, f) == 1) r = 0.0;
            results(s) = r;
        } else if (code == 12) {
            results(s) = static_cast<double>(st.PHASE_COMPOSITIONS_GIVEN(s));
        } else {
            results(s) = sum;
        }
    }
}

void GET_STREAM_COMPONENT_VECTOR(const Core& c, int64_t stream, int64_t code, int64_t n, ArrayRef<double> values,
                                 int64_t& mismatch) {
    check_stream("GET_STREAM_COMPONENT_VECTOR", stream);
    if (code < 0 || code > 12 || n < 0 || n > PACKAGE_RECORD_COMPONENTS)
        throw CoreError("GET_STREAM_COMPONENT_VECTOR",
                        "vector code " + std::to_string(code) + " or length " + std::to_string(n) + " out of range");
    const COMPONENT_CURVE_STORE& st = c.COMPONENT_CURVE_STORE;
    const int64_t s = stream;
    for (int64_t k = 1; k <= n; ++k) {
        switch (code) {
            case 0: values(k) = static_cast<double>(st.STREAM_COMPONENT_FLAGS(k, s)); break;
            case 1: values(k) = st.STREAM_COMPONENT_MASS_FRACTIONS(k, s); break;
            case 2: values(k) = st.STREAM_COMPONENT_MOL_WEIGHTS(k, s); break;
            case 7: values(k) = st.STREAM_COMPONENT_FRACTIONS(k, s); break;
            default: values(k) = s <= RECORD_STREAMS ? st.CHECKED_COMPONENT_CONSTANTS(code, k, s) : M;
        }
    }
    const int64_t counted = st.COMPONENT_CONSTANT_COUNTS(code == 0 ? 1 : code, s);
    mismatch = counted != st.INPUT_COMPONENT_COUNT(s) ? 1 : 0;
}

void COPY_DIFFUSIVITY_COMPONENT_DATA(Core& c, int64_t stream) {
    check_stream("COPY_DIFFUSIVITY_COMPONENT_DATA", stream);
    static constexpr int64_t CONSTANTS[] = {3, 4, 8, 9, 10};
    FArray<double, PACKAGE_RECORD_COMPONENTS, DIFFUSIVITY_ARRAYS>& w = c.DIFFUSIVITY_WORK.DIFFUSIVITY_COMPONENT_DATA;
    w.fill(M);
    if (stream > RECORD_STREAMS) return;
    const auto& rec = c.COMPONENT_CURVE_STORE.CHECKED_COMPONENT_CONSTANTS;
    for (int64_t k = 1; k <= PACKAGE_RECORD_COMPONENTS; ++k) {
        for (int64_t a = 1; a <= 5; ++a) w(k, a) = rec(CONSTANTS[a - 1], k, stream);
        // m3/kmol to cm3/mol; a missing volume scaled by 1000 would pass for a given one.
        const double v = rec(11, k, stream);
        w(k, 6) = IS_GIVEN(v) ? 1000.0 * v : M;
    }
}

void NORMALISE_FRACTIONS(int64_t basis, int64_t n, ArrayRef<const double> fractions,
                         ArrayRef<const double> mol_weights, ArrayRef<double> mass, ArrayRef<double> mole,
                         int64_t& flag) {
    flag = 0;
    bool any = false;
    for (int64_t i = 1; i <= n; ++i) {
        mass(i) = mole(i) = M;
        if (n > 1 && mol_weights(i) < 1.0) flag = 1;
        if (fractions(i) > 1.0e-10) any = true;
    }
    if (!any) {
        for (int64_t i = 1; i <= n; ++i) mass(i) = mole(i) = fractions(i);
        return;
    }
    for (int64_t i = 1; i <= n; ++i) {
        const double x = fractions(i);
        if (!IS_GIVEN(x)) continue;
        const double m = std::max(1.0, mol_weights(i));
        mass(i) = basis == 1 ? x : x * m;
        mole(i) = basis == 1 ? x / m : x;
    }
    double mass_sum = 0.0, mole_sum = 0.0;
    for (int64_t i = 1; i <= n; ++i) {
        mass_sum += mass(i);
        mole_sum += mole(i);
    }
    // An entry not given stays the marker: divided by a sum below 1 it would leave the marker's
    // band and read as a given fraction.
    for (int64_t i = 1; i <= n; ++i) {
        if (!IS_GIVEN(fractions(i))) continue;
        mass(i) /= mass_sum;
        mole(i) /= mole_sum;
    }
}

void CLEAR_COMPONENT_CURVE_STORE(Core& c) {
    COMPONENT_CURVE_STORE& s = c.COMPONENT_CURVE_STORE;
    clear_all(s.INPUT_STREAM_COUNT, s.INPUT_FIRST_SET, s.INPUT_LAST_SET, s.PHASE_ENTHALPY_GIVEN,
              s.PHASE_MOL_WEIGHT_GIVEN, s.NON_NEWTONIAN_GIVEN, s.INPUT_VLE_COMPONENT_COUNT, s.INPUT_SOURCE_KIND,
              s.INPUT_OUTPUT_CODE, s.INPUT_LEVEL_MODE, s.INPUT_PROPERTY_PACKAGE, s.INPUT_HEAT_LOAD_FLOW,
              s.INPUT_HEAT_LOAD_MODE, s.INPUT_MOL_WEIGHT, s.INPUT_COMPOSITION_BASIS, s.INPUT_COMPONENT_COUNT,
              s.COMPONENT_MOL_WEIGHTS_KNOWN, s.PHASE_COMPOSITIONS_GIVEN, s.INPUT_STREAM_BANK_CODE,
              s.INPUT_STREAM_COMPONENT_RANGE, s.INPUT_STREAM_T_LIMITS, s.INPUT_STREAM_VLE_METHOD);
    clear_all(s.INPUT_COMPONENT_PRESENT, s.STREAM_COMPONENT_MOL_WEIGHTS, s.STREAM_COMPONENT_MASS_FRACTIONS,
              s.STREAM_COMPONENT_FRACTIONS, s.INPUT_GAS_CANDIDATE, s.STREAM_COMPONENT_FLAGS,
              s.COMPONENT_CONSTANT_COUNTS, s.CHECKED_COMPONENT_CONSTANTS, s.INPUT_COMPONENT_STREAM,
              s.INPUT_COMPONENT_NUMBER, s.INPUT_COMPONENT_PHASE, s.INPUT_COMPONENT_BANK_CODE,
              s.INPUT_COMPONENT_FRACTION);
    clear_all(s.INPUT_SET_SLOT, s.INPUT_SET_PRESSURE, s.INPUT_SET_PHASE, s.THX_PHASE_CODE, s.THX_POINT_COUNT,
              s.THX_ENTHALPY_POINT_COUNT, s.THX_POINT_ORDER, s.THX_PHASE_FIRST_POINT, s.THX_PHASE_LAST_POINT,
              s.THX_BUBBLE_POINT, s.THX_DEW_POINT, s.THX_BOUNDARY_FOUND, s.THX_SECOND_LIQUID, s.THX_PHASE_POINTS,
              s.THX_CURVE, s.THX_LIQUID_TABLE, s.THX_VAPOUR_TABLE, s.THX_SECOND_LIQUID_TABLE,
              s.INPUT_HEAT_LOAD_TABLE, s.INPUT_NON_NEWTONIAN_TABLE, s.INPUT_PHASE_ENTHALPIES,
              s.THX_PHASE_MOL_WEIGHTS, s.LEVEL_PHASE_SPLIT, s.THX_SECOND_LIQUID_FRACTION);
    clear_all(s.THX_LIQUID_COMPOSITION, s.THX_VAPOUR_COMPOSITION, s.THX_SECOND_LIQUID_COMPOSITION, s.BOUNDARY_STATES,
              s.BOUNDARY_DERIVATIVES, s.BOUNDARY_SLOPES, s.BOUNDARY_FACTORS, s.BOUNDARY_EXTRA_PAIR,
              s.BOUNDARY_ENTRY_COUNT);
}

void CLEAR_DIFFUSIVITY_WORK(Core& c) {
    DIFFUSIVITY_WORK& w = c.DIFFUSIVITY_WORK;
    clear_all(w.DIFFUSIVITY_COMPONENT_DATA, w.DIFFUSIVITY_CACHE_STATE, w.DIFFUSIVITY_CACHE_PAIRS);
}

void CLEAR_STREAM_CURVE_TABLES(Core& c) {
    STREAM_COMPOSITION_RESULTS& r = c.STREAM_COMPOSITION_RESULTS;
    clear_all(r.inlet_fractions, r.outlet_fractions, r.inlet_flows, r.outlet_flows, r.phase_flags, r.component_counts,
              r.stream_count);
}

}  // namespace wymo
