#include "core/properties/setup/package_setup.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/pages/package_page_control.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/package_report_blocks.h"
#include "core/properties/blocks/package_setup_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/checks/stream_item_completion.h"
#include "core/properties/components/component_curve_ends.h"
#include "core/properties/curves/curve_deviation.h"
#include "core/properties/curves/curve_regrid.h"
#include "core/properties/databanks/component_saturation.h"
#include "core/properties/databanks/nel40_curves.h"
#include "core/properties/equilibrium/second_liquid_split.h"
#include "core/properties/equilibrium/temperature_grid.h"
#include "core/properties/intake/component_data_completion.h"
#include "core/properties/intake/data_set_preparation.h"
#include "core/properties/intake/direct_intake.h"
#include "core/properties/intake/property_intake.h"
#include "core/properties/intake/stream_data_sets.h"
#include "core/properties/levels/level_phase_data.h"
#include "core/properties/levels/level_table.h"
#include "core/properties/levels/phase_enthalpy_split.h"
#include "core/properties/records/property_commons.h"
#include "core/properties/records/property_messages.h"
#include "core/properties/reports/component_report.h"
#include "core/properties/reports/composition_report.h"
#include "core/properties/reports/property_report.h"
#include "core/properties/state/component_services.h"
#include "core/properties/state/generated_levels.h"
#include "core/run/held_value_blocks.h"
#include "core/run/run_blocks.h"

namespace wymo {

namespace {

constexpr int64_t KIND_CALLER_UNIT = 1;
constexpr int64_t KIND_PROPERTY_REPORT_UNIT = 2;
constexpr int64_t KIND_QUIET = 3;  // no first unit, and no closing line either
constexpr int64_t INPUT_MODE_TABLES = 1;
constexpr int64_t INPUT_MODE_DIRECT = 2;

constexpr int64_t INPUT_KIND_PRESSURE = 8;  // the pressure row of the input unit kinds
constexpr int64_t NOTE_BANNER = 1, NOTE_SUCCESS = 2, NOTE_FATAL = 3, NOTE_THX_BEFORE = 4, NOTE_THX_AFTER = 5;
constexpr int64_t P16_NO_PRESSURE = 16, P17_NO_TEMPERATURE = 17, P37_BOILING_LIMIT = 37, P38_CURVE_DEVIATION = 38;

constexpr double HIGHEST_SET_T = 1473.15;      // K: no table reaches beyond
constexpr double LEAST_PRESSURE = 0.1;         // Pa
constexpr double STAND_IN_PRESSURE = 1.0e5;    // Pa, for a stream without a usable pressure
constexpr double LEAST_TEMPERATURE = 0.1;      // K
constexpr double NO_NEL40_PRESSURE = 1.0e8;    // Pa: no NEL40 curves at or above
constexpr double NO_NEL40_TEMPERATURE = 1000;  // K: nor above
constexpr double DEVIATION_LIMIT = 2.0;        // mean curve deviation that earns P38
constexpr int64_t GRID_POINTS = 12;
constexpr int64_t OPTION_START_MIXING_RULE = 3, OPTION_START_GENERATION = 1;

constexpr std::string_view NO_ERRORS_LINE = " *** NO PROPERTIES PACKAGE ERRORS OR WARNINGS";
static_assert(NO_ERRORS_LINE.size() == 45);

// The driver's copies for the direct intake of input mode 2; every call rewrites them.
struct DriverCopies {
    FArray<double, PACKAGE_STREAMS> pressure{};
    FArray<int64_t, PACKAGE_STREAMS> basis{};
    FArray<double, PACKAGE_COMPONENTS, PACKAGE_STREAMS> fractions{};  // (component, stream)
    FArray<int64_t, PACKAGE_COMPONENTS> report_mark{};
    FArray<double, PACKAGE_DATA_SETS> low_T{};   // per set, K
    FArray<double, PACKAGE_DATA_SETS> high_T{};  // per set, K
};

void raise(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t kind, int64_t number, int64_t I1, double R1,
           std::initializer_list<int64_t> iv, PACKAGE_STATUS& status, std::string_view name = "     ",
           int64_t N = 0) {
    PROPERTY_MESSAGE(c, context, kind, number, I1, R1, name, N, std::span<const int64_t>(iv.begin(), iv.size()),
                     {}, status);
}

// Runs f with the second unit silenced, so that banner, reports and end notes go to the first
// unit only.
template <class F>
void on_first_unit_only(PROPERTY_REPORT_CONTEXT& context, F&& f) {
    const int64_t second = context.second_unit;
    context.second_unit = 0;
    f();
    context.second_unit = second;
}

// The sets of a stream, first to last; none when the stream has no sets.
template <class F>
void for_each_set(const Core& c, int64_t stream, F&& f) {
    const STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    if (ix.STREAM_FIRST_SET(stream) < 1) return;
    for (int64_t s = ix.STREAM_FIRST_SET(stream); s <= ix.STREAM_LAST_SET(stream); ++s) f(s);
}

void swap_curve_points(Core& c, int64_t mode, int64_t set, int64_t stream) {
    SWAP_CURVE_POINTS(c, mode, set, ArrayRef<int64_t>(&c.STREAM_SET_INDEX.STREAM_INDEX_RECORD(1, stream), 1, 6));
}

void print_stream_composition(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t digit, int64_t I) {
    const STREAM_COMPONENT_DEFINITIONS& def = c.STREAM_COMPONENT_DEFINITIONS;
    FArray<int64_t, PACKAGE_COMPONENTS> slots{};
    FArray<double, PACKAGE_COMPONENTS> mass{}, mole{};
    for (int64_t k = 1; k <= PACKAGE_COMPONENTS; ++k) {
        slots(k) = def.STREAM_COMPONENT_SLOT(I, k);
        mass(k) = def.STREAM_MASS_COMPOSITION(I, k);
        mole(k) = def.STREAM_COMPOSITION(I, k);
    }
    PRINT_STREAM_COMPOSITION(c, context, digit, I, def.STREAM_FIRST_COMPONENT(I), def.STREAM_LAST_COMPONENT(I),
                             slots, c.PROPERTY_NAME_STORE.COMPONENT_NAME, mass, mole, def.COMPONENT_MOL_WEIGHT);
}

// --- The driver's phases.

PROPERTY_REPORT_CONTEXT report_context(const Core& c, const PACKAGE_SETUP_REQUEST& request) {
    const int64_t kind = request(4);
    PROPERTY_REPORT_CONTEXT x;
    x.first_unit = kind == KIND_CALLER_UNIT ? request(1)
                 : kind == KIND_PROPERTY_REPORT_UNIT ? c.PROPERTY_FILE_UNITS.slots(1) : 0;
    x.second_unit = c.PROPERTY_FILE_UNITS.slots(2);
    x.lines_per_page = request(3);
    x.lines_used = kind == KIND_CALLER_UNIT ? request(11) : 0;
    x.page_number = kind == KIND_CALLER_UNIT ? request(12) : 0;
    x.run_number = request(8);
    x.unit_set = request(5);
    return x;
}

void banner(Core& c, PROPERTY_REPORT_CONTEXT& context, std::string_view name, PACKAGE_STATUS& status) {
    const FArray<int64_t, 4>& files = c.PROPERTY_FILE_UNITS.bank_file_units;  // stream bank, component bank,
                                                                              // stream report, component report
    const DATABANK_SWITCHES& sw = c.DATABANK_SWITCHES;
    const std::array<int64_t, 12> configuration = {
        PACKAGE_STREAMS, PACKAGE_COMPONENTS, PACKAGE_DATA_SETS, PACKAGE_TABLE_POINTS, PACKAGE_COMPONENT_POINTS,
        c.PROPERTY_FILE_UNITS.control_word, sw.PPDS_SWITCH, sw.DIPPR_SWITCH,
        files(1), files(3), files(2), files(4)};
    on_first_unit_only(context, [&] {
        PROPERTY_MESSAGE(c, context, PROPERTY_PACKAGE_NOTE, NOTE_BANNER, 1, 0.0, name,
                         static_cast<int64_t>(configuration.size()), configuration, {}, status);
    });
}

// The copies of the mode-2 intake, and P16 for each stream without a usable pressure.
void copy_stream_arguments(Core& c, PROPERTY_REPORT_CONTEXT& context, const PACKAGE_SETUP_REQUEST& request,
                           int64_t N, int64_t component_count, int64_t n, ArrayRef<const int64_t> basis_flags,
                           ArrayRef<const double> compositions, const FArray<double, PACKAGE_STREAMS>& pressures,
                           DriverCopies& d, PACKAGE_STATUS& status) {
    const int64_t kept = std::min(component_count, PACKAGE_COMPONENTS);
    for (int64_t I = 1; I <= N; ++I) {
        const int64_t J = request(7) == 1 ? n + 1 - I : I;
        // Reversed, a stream beyond those described (or a caller stream beyond the 20 pressures)
        // has nothing to copy from.
        if (J < 1 || J > PACKAGE_STREAMS) {
            d.pressure(I) = STAND_IN_PRESSURE;
            d.basis(I) = 0;
            for (int64_t k = 1; k <= PACKAGE_COMPONENTS; ++k) d.fractions(k, I) = 0.0;
            continue;
        }
        // A pressure that is not a number would pass every comparison and reach the tables.
        const bool usable = std::isfinite(pressures(J)) && pressures(J) >= LEAST_PRESSURE;
        d.pressure(I) = usable ? pressures(J) : STAND_IN_PRESSURE;
        if (!usable) raise(c, context, PROPERTY_ERROR, P16_NO_PRESSURE, I, 0.0, {}, status);
        d.basis(I) = I <= n ? basis_flags(basis_flags.lo() + J - 1) : 0;
        for (int64_t k = 1; k <= PACKAGE_COMPONENTS; ++k) d.fractions(k, I) = 0.0;
        if (I <= n)
            for (int64_t k = 1; k <= kept; ++k)
                d.fractions(k, I) = compositions(compositions.lo() + (J - 1) * component_count + k - 1);
    }
    d.report_mark.fill(0);
}

// Mode 2: the set's range from its own limits, or the run's bounds when it has none, and for a
// pure NEL40 liquid its upper limit held at the boiling point. Returns false when the stream
// must stop (an error was counted).
bool settle_direct_set_range(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t I, int64_t s, double a, double b,
                             DriverCopies& d, PACKAGE_STATUS& status) {
    const STREAM_COMPONENT_DEFINITIONS& def = c.STREAM_COMPONENT_DEFINITIONS;
    if (def.SET_DATA_SOURCE(s) < 3) return true;
    d.low_T(s) = std::min(def.SET_TEMPERATURE_RANGE(1, s), def.SET_TEMPERATURE_RANGE(2, s));
    d.high_T(s) = std::max(def.SET_TEMPERATURE_RANGE(1, s), def.SET_TEMPERATURE_RANGE(2, s));
    if (d.low_T(s) < LEAST_TEMPERATURE) {
        d.high_T(s) = std::max({a, b, d.high_T(s)});
        d.low_T(s) = std::min(a, b);
        if (d.low_T(s) < LEAST_TEMPERATURE) {
            raise(c, context, PROPERTY_ERROR, P17_NO_TEMPERATURE, s, 0.0, {}, status);
            if (status.errors > 0) return false;
        }
    }
    const auto [first, last] = PRESENT_COMPONENT_RANGE(c, I);
    if (def.SET_DATA_SOURCE(s) == 3 && def.SET_PHASE_CODE(s) == 0 && first == last && first >= 1 &&
        def.COMPONENT_DATA_SOURCE(first) == 3) {
        double T = 0.0, p = c.DATA_SET_CURVES.SET_PRESSURE(s);
        COMPONENT_SATURATION(c, first, SATURATION_TEMPERATURE_LIQUID, T, p);
        if (!(T >= d.high_T(s) + 1.0) && T > 2.0) {
            d.high_T(s) = T;
            d.low_T(s) = std::min(d.low_T(s), T - 1.0);
            raise(c, context, PROPERTY_WARNING, P37_BOILING_LIMIT, I, T, {}, status);
        }
    }
    return true;
}

void set_up_streams(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t N, int64_t n, int64_t component_count,
                    ArrayRef<const int64_t> basis_flags, ArrayRef<const double> compositions, double a, double b,
                    DriverCopies& d, PACKAGE_STATUS& status) {
    const STREAM_COMPONENT_DEFINITIONS& def = c.STREAM_COMPONENT_DEFINITIONS;
    const int64_t kept = std::min(component_count, PACKAGE_COMPONENTS);
    for (int64_t I = 1; I <= N; ++I) {
        c.STREAM_SET_INDEX.STREAM_SURFACE_TENSION_GIVEN(I) = 1;
        if (def.PACKAGE_INPUT_MODE == INPUT_MODE_TABLES) {
            // The caller's own order; a stream it does not describe has no basis and no fractions
            // rather than a read beyond its arrays.
            FArray<double, PACKAGE_COMPONENTS> fractions{};
            int64_t basis = 0;
            if (I <= n) {
                basis = basis_flags(basis_flags.lo() + I - 1);
                for (int64_t k = 1; k <= kept; ++k)
                    fractions(k) = compositions(compositions.lo() + (I - 1) * component_count + k - 1);
            }
            SETUP_STREAM_DATA_SETS(c, context, I, basis, fractions.flat(), status);
            for_each_set(c, I, [&](int64_t s) {
                d.low_T(s) = def.SET_TEMPERATURE_RANGE(1, s);
                d.high_T(s) = def.SET_TEMPERATURE_RANGE(2, s);
            });
        } else {
            const STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
            if (ix.STREAM_FIRST_SET(I) < 1) continue;
            for (int64_t s = ix.STREAM_FIRST_SET(I); s <= ix.STREAM_LAST_SET(I); ++s) {
                PREPARE_DATA_SET(c, context, I, s, d.basis, d.fractions, def.COMPONENT_MOL_WEIGHT, d.pressure,
                                 def.COMPONENT_PHASE_CODE, status);
                if (status.errors > 0) break;
                if (!settle_direct_set_range(c, context, I, s, a, b, d, status)) break;
            }
        }
    }
}

// Phase 13 for one set: level table, regrid, curve check and its reports.
void build_set(Core& c, PROPERTY_REPORT_CONTEXT& context, const PACKAGE_SETUP_REQUEST& request, int64_t I,
               int64_t s, double a, double b, const DriverCopies& d, PACKAGE_STATUS& status) {
    STREAM_COMPONENT_DEFINITIONS& def = c.STREAM_COMPONENT_DEFINITIONS;
    DATA_SET_CURVES& curves = c.DATA_SET_CURVES;
    const STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    const bool from_tables = def.SET_DATA_SOURCE(s) <= 2;
    const bool thx_replaced = !from_tables && def.SET_THX_CODE(s) > 2;

    swap_curve_points(c, CURVE_RESTORE, s, I);
    if (from_tables && ix.CURVE_POINT_COUNT(s) >= 1) {
        def.SET_TEMPERATURE_RANGE(1, s) = curves.CURVE_TEMPERATURE(1, s);
        def.SET_TEMPERATURE_RANGE(2, s) = curves.CURVE_TEMPERATURE(ix.CURVE_POINT_COUNT(s), s);
    }
    BUILD_LEVEL_TABLE(c, s, def.SET_PHASE_CODE, status);
    if (c.SECOND_LIQUID_TABLES.SET_SECOND_LIQUID_FLAG(s) == 1) SECOND_LIQUID_LEVEL_SPLIT(c, s, status);
    if (def.SET_PHASE_CODE(s) == 2) {
        if (from_tables) PREPARE_TABLE_LEVEL(c, s, status);
        else ASSEMBLE_LEVEL_CURVE(c, I, s, curves.CURVE_ENTHALPY(1, s), curves.SET_PRESSURE(s));
        // Vapour fractions that never pass from liquid to vapour between two points (all 0 up
        // to a last point of 1, say) leave a two-phase set without a range to fill: an input
        // error of the set, found here before any calculation needs the range.
        if (!LEVEL_HAS_TWO_PHASE_RANGE(c, s)) {
            ADD_CHECK_MESSAGE(c, {.severity = CHECK_ERROR, .code = CHECK_NO_TWO_PHASE_RANGE, .record = I, .field = s,
                                  .values = {c.COMPONENT_CURVE_STORE.INPUT_SET_PRESSURE(s)},
                                  .kinds = {INPUT_KIND_PRESSURE}}, status);
            return;
        }
        COMPLETE_LEVEL_PHASE_DATA(c, context, s, status);
    }
    if (thx_replaced) {
        raise(c, context, PROPERTY_PACKAGE_NOTE, NOTE_THX_BEFORE, s, 0.0, {def.SET_THX_CODE(s)}, status, "     ", 1);
        on_first_unit_only(context, [&] { PROPERTY_REPORT(c, context, 0, 2, s, 0); });
    }
    REGRID_STREAM_CURVES(c, context, s, request(13), status);
    if (thx_replaced) PREPARE_TABLE_LEVEL(c, s, status);
    if (from_tables) CHECK_CURVE_DEVIATION(c, s, std::min(a, b), std::max(a, b));
    else CHECK_CURVE_DEVIATION(c, s, d.low_T(s), d.high_T(s));
    const double deviation = c.PROPERTY_PACKAGE_CONTROL.CURVE_DEVIATION(1, s, 1);
    if (deviation > DEVIATION_LIMIT)
        raise(c, context, PROPERTY_WARNING, P38_CURVE_DEVIATION, I, 0.5 * deviation, {s}, status);
    if (thx_replaced)
        raise(c, context, PROPERTY_PACKAGE_NOTE, NOTE_THX_AFTER, s, 0.0, {def.SET_THX_CODE(s)}, status, "     ", 1);
    on_first_unit_only(context, [&] {
        PROPERTY_REPORT(c, context, 0, 2, s, 0);
        if (def.SET_SOURCE_NEGATIVE(s) == 1)
            PROPERTY_REPORT(c, context, c.PROPERTY_FILE_UNITS.bank_file_units(3), 3, s,
                            c.PROPERTY_EXCHANGE_CONTROL.SET_LINE_STYLE(s));
        if (!from_tables) print_stream_composition(c, context, def.SET_OUTPUT_CODE(3, s), I);
    });
}

// Phase 15: the component reports of the streams' components.
void report_components(Core& c, PROPERTY_REPORT_CONTEXT& context, const DriverCopies& d) {
    const STREAM_COMPONENT_DEFINITIONS& def = c.STREAM_COMPONENT_DEFINITIONS;
    const STREAM_SET_INDEX& ix = c.STREAM_SET_INDEX;
    int64_t reported = 0;
    for (int64_t k = 1; k <= PACKAGE_COMPONENTS; ++k) {
        int64_t level = 0, bank_flag = 1;
        for (int64_t I = 1; I <= PACKAGE_STREAMS; ++I) {
            if (def.STREAM_COMPONENT_SLOT(I, k) <= 0 || k < def.STREAM_FIRST_COMPONENT(I) ||
                k > def.STREAM_LAST_COMPONENT(I) || ix.STREAM_FIRST_SET(I) == 0)
                continue;
            bank_flag = c.PROPERTY_EXCHANGE_CONTROL.SET_LINE_STYLE(ix.STREAM_FIRST_SET(I));
            level = 0;
            for_each_set(c, I, [&](int64_t s) { level = std::max(level, def.SET_OUTPUT_CODE(4, s)); });
        }
        const int64_t source = def.COMPONENT_DATA_SOURCE(k);
        if (c.DATABANK_SWITCHES.PPDS_SWITCH == 0 && (source == 4 || source == 5)) level = 0;
        if (d.report_mark(k) == 1) level = 3;
        if (level > 0) {
            if (reported == 0) RESERVE_PRINT_LINES(c, context, -1);
            ++reported;
            PRINT_COMPONENT_DATA(c, context, level, 2, k, 0);
        }
        if (def.COMPONENT_SOURCE_NEGATIVE(k) == 1)
            PRINT_COMPONENT_DATA(c, context, c.PROPERTY_FILE_UNITS.bank_file_units(4), 3, k, bank_flag);
    }
}

}  // namespace

void SETUP_STREAM_SET_GRIDS(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t stream,
                            const FArray<double, PACKAGE_DATA_SETS>& low_T,
                            const FArray<double, PACKAGE_DATA_SETS>& high_T, PACKAGE_STATUS& status) {
    STREAM_COMPONENT_DEFINITIONS& def = c.STREAM_COMPONENT_DEFINITIONS;
    PROPERTY_PACKAGE_CONTROL& pc = c.PROPERTY_PACKAGE_CONTROL;
    pc.WC_PRESSURE = 0.0;
    for_each_set(c, stream, [&](int64_t s) {
        int64_t generate = def.STREAM_ALL_NEL40(stream) > 0 ? 1 : 0;
        if (c.DATA_SET_CURVES.SET_PRESSURE(s) >= NO_NEL40_PRESSURE || high_T(s) > NO_NEL40_TEMPERATURE) generate = 0;
        if (generate == 0 && def.STREAM_ALL_NEL40(stream) != 0) def.SET_STREAM_TAG(2, s) = 4;
        if (def.SET_DATA_SOURCE(s) >= 3) {
            FArray<int64_t, PACKAGE_TABLE_POINTS> point_flags{};
            FArray<double, PACKAGE_COMPONENTS> feed{};
            for (int64_t k = 1; k <= PACKAGE_COMPONENTS; ++k) feed(k) = def.STREAM_COMPOSITION(stream, k);
            const ComponentRange present = PRESENT_COMPONENT_RANGE(c, stream);
            const GridPhaseOutcome outcome = SETUP_STREAM_TEMPERATURE_GRID(
                c, present.first, present.last, GRID_POINTS, generate,
                def.SET_VLE_METHOD(s), def.SET_PHASE_CODE(s), c.DATA_SET_CURVES.SET_PRESSURE(s), low_T(s), high_T(s),
                feed.flat(), point_flags.flat());
            // A table laid out on a phase nobody could decide is no table of the stream: the
            // package stops here rather than build it from failed searches.
            if (!outcome.decided) {
                const int64_t set_number[] = {s};
                PROPERTY_MESSAGE(c, context, PROPERTY_ERROR, PHASE_UNDECIDED_ERROR, stream,
                                 c.DATA_SET_CURVES.SET_PRESSURE(s), "     ", 1, set_number, {}, status);
            }
            // A bubble or dew point put where the phase test stopped looking, the feed still
            // splitting there, is a bound of the table rather than a point of the stream.
            const auto at_reach = [&](double T, int64_t which) {
                if (!(T > 0.0)) return;
                const int64_t values[] = {s, which};
                const double temperature[] = {T};
                PROPERTY_MESSAGE(c, context, PROPERTY_WARNING, BOUNDARY_AT_REACH_WARNING, stream,
                                 c.DATA_SET_CURVES.SET_PRESSURE(s), "     ", 2, values, temperature, status);
            };
            at_reach(outcome.bubble_at_reach, BOUNDARY_BUBBLE);
            at_reach(outcome.dew_at_reach, BOUNDARY_DEW);
            // Converged searches overruled to one phase are named with both their points.
            if (outcome.overruled_bubble > 0.0 && outcome.overruled_dew > 0.0) {
                const int64_t values[] = {s};
                const double temperatures[] = {outcome.overruled_bubble, outcome.overruled_dew};
                PROPERTY_MESSAGE(c, context, PROPERTY_WARNING, SPLIT_OVERRULED_WARNING, stream,
                                 c.DATA_SET_CURVES.SET_PRESSURE(s), "     ", 1, values, temperatures, status);
            }
            if (generate < 2) {
                std::array<double, PACKAGE_TABLE_POINTS> temperatures{};
                for (int64_t i = 1; i <= PACKAGE_TABLE_POINTS; ++i) temperatures[i - 1] = pc.WC_TEMPERATURE(i);
                PROPERTY_MESSAGE(c, context, PROPERTY_POINT_NOTES, pc.WC_BUBBLE_INDEX, pc.WC_DEW_INDEX,
                                 c.DATA_SET_CURVES.SET_PRESSURE(s), "DELK ", GRID_POINTS,
                                 std::span<const int64_t>(point_flags.flat().data(), PACKAGE_TABLE_POINTS),
                                 temperatures, status);
            }
            if (generate == 1 && def.SET_STREAM_TAG(2, s) < 2) GENERATE_NEL40_CURVES(c, context, s, status);
        }
        swap_curve_points(c, CURVE_STORE, s, stream);
    });
}

void SETUP_STREAM_PROPERTIES(Core& c, PACKAGE_SETUP_REQUEST& request, int64_t component_count,
                             int64_t streams_given, ArrayRef<const int64_t> basis_flags,
                             ArrayRef<const double> compositions, const FArray<double, PACKAGE_STREAMS>& pressures,
                             double bound_a, double bound_b, std::string_view name, PACKAGE_STATUS& status) {
    status = {};
    // The stream data labels are a constant table (data/stream_data_labels.h): nothing to build.
    // The set-up writes the streams' tables: a value held from them before, or while they were
    // half written, is of another version.
    const PropertyTablesWritten written(c.HELD_VALUE_CONTROL);
    // The databank's held values are its components' own (keyed on the component, the state and
    // the start of a solve, with its fixed data deciding them): they stay over the run's set-ups,
    // which on the older road set the same streams up twice, and go at the run's start.
    if (c.component_databank.databank != nullptr) c.component_databank.databank->hold_values(c.HELD_VALUE_CONTROL.on);

    STREAM_COMPONENT_DEFINITIONS& def = c.STREAM_COMPONENT_DEFINITIONS;
    c.PROPERTY_PACKAGE_CONTROL.PACKAGE_MESSAGE_ROUTING = request(16);
    def.PACKAGE_INPUT_MODE = request(17);
    // The table intake is the one taken; the direct intake's steps stay for a caller that sets
    // the mode word itself.
    def.PACKAGE_INPUT_MODE = INPUT_MODE_TABLES;
    if (def.PACKAGE_INPUT_MODE == INPUT_MODE_TABLES) INIT_PROPERTY_COMMONS(c);
    // Every set's option record starts at the old DELK mixing rule and generation word 1.
    for (int64_t s = 1; s <= PACKAGE_DATA_SETS; ++s) {
        c.PACKAGE_SET_WORDS.SET_OPTION_RECORD(1, s) = OPTION_START_MIXING_RULE;
        c.PACKAGE_SET_WORDS.SET_OPTION_RECORD(2, s) = OPTION_START_GENERATION;
    }

    PROPERTY_REPORT_CONTEXT context = report_context(c, request);
    c.PROPERTY_PACKAGE_CONTROL.PACKAGE_CONTEXT_COPY = context;
    const int64_t N = request(6) < 1 || request(6) > PACKAGE_STREAMS ? PACKAGE_STREAMS : request(6);
    const int64_t n = std::max<int64_t>(streams_given, 0);

    banner(c, context, name, status);

    const double lowest = std::min(bound_a, bound_b);
    const double highest = std::min(HIGHEST_SET_T, std::max(bound_a, bound_b));
    for (int64_t s = 1; s <= PACKAGE_DATA_SETS; ++s) {
        def.SET_TEMPERATURE_RANGE(1, s) = lowest;
        def.SET_TEMPERATURE_RANGE(2, s) = highest;
    }

    DriverCopies d;
    copy_stream_arguments(c, context, request, N, component_count, n, basis_flags, compositions, pressures, d,
                          status);
    c.DATA_SET_CURVES.PACKAGE_MIXING_CODE = request(18);

    if (def.PACKAGE_INPUT_MODE == INPUT_MODE_TABLES) {
        READ_PROPERTY_INPUT_SETS(c, context, c.PROPERTY_EXCHANGE_CONTROL.SET_UNIT_SET, pressures, status);
        // The bounds come as the two streams' temperatures in either order (the older road hands
        // the tube-side inlet and the x-side one): a stream's range left out starts from them
        // ordered, or a cooler's would run from its hot end down to its cold one.
        CHECK_STREAM_COMPONENT_ITEMS(c, context, c.PROPERTY_EXCHANGE_CONTROL.SET_UNIT_SET, lowest,
                                     std::max(bound_a, bound_b), status);
    }
    // Every later step needs the intake whole: an error here leaves only the closing steps.
    bool intake_whole = status.errors <= 0;
    if (intake_whole && def.PACKAGE_INPUT_MODE == INPUT_MODE_DIRECT) {
        READ_PROPERTY_SETS_DIRECT(c, context, d.basis, request(14), N, d.pressure, status);
        if (status.errors <= 0) COMPLETE_STREAM_ITEMS(c, context, request, status);
        if (status.errors <= 0) COMPLETE_COMPONENT_DATA(c, context, c.PROPERTY_EXCHANGE_CONTROL.COMPONENT_SET_COUNT,
                                                             def.COMPONENT_DATA_SOURCE, d.report_mark, status);
        if (status.errors <= 0) c.DATA_SET_CURVES.PACKAGE_MIXING_CODE = request(18);
        intake_whole = status.errors <= 0;
    }

    if (intake_whole) {
        set_up_streams(c, context, N, n, component_count, basis_flags, compositions, bound_a, bound_b, d, status);
        if (status.errors < 1 && def.PACKAGE_INPUT_MODE == INPUT_MODE_TABLES)
            FILL_STREAM_PAIR_COEFFICIENTS(c, context, status);
        if (status.errors < 1) {
            for (int64_t I = 1; I <= N; ++I) {
                SETUP_STREAM_SET_GRIDS(c, context, I, d.low_T, d.high_T, status);
                for_each_set(c, I, [&](int64_t s) {
                    build_set(c, context, request, I, s, bound_a, bound_b, d, status);
                });
            }
            if (def.PACKAGE_INPUT_MODE == INPUT_MODE_TABLES) {
                ADD_COMPONENT_CURVE_ENDS(c, context, 0, status);
                COMPONENT_PHASE_SPLIT(c);
                BUILD_BOUNDARY_TABLE(c);
            }
        }
    }

    // Closing steps, whatever happened above.
    on_first_unit_only(context, [&] {
        report_components(c, context, d);
        if (status.errors == 0) raise(c, context, PROPERTY_PACKAGE_NOTE, NOTE_SUCCESS, 0, 0.0, {}, status, name);
        else if (status.errors > 0) raise(c, context, PROPERTY_PACKAGE_NOTE, NOTE_FATAL, 0, 0.0, {}, status, name);
    });
    if (context.second_unit > 0 && status.errors == 0 && status.warnings == 0 && request(4) != KIND_QUIET)
        c.units.write_line(context.second_unit, NO_ERRORS_LINE);
    if (request(4) == KIND_CALLER_UNIT) {
        request(11) = context.lines_used;
        request(12) = context.page_number;
    }
}

}  // namespace wymo
