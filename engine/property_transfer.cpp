#include "engine/property_transfer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/core.h"
#include "core/input/deck_checked_values.h"
#include "core/base/missing.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "engine/deck_property_transfer.h"
#include "engine/transfer.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace {

constexpr int64_t FROM_HOST = 1;
constexpr int64_t TO_HOST = 0;

// A databank choice selects the array whose valid entries count the side's components.
constexpr int64_t DATABANKS = 3;

// In an import only these records are counted as the sides' curves: the records above them
// belong to no host curve.
constexpr int64_t IMPORT_COUNTED_SETS = 25;

// Compositions below this are not given: the set's composition code then takes 1.
constexpr double COMPOSITION_CODE_GIVEN = 1.0e-19;

// From one point of the compositions to the next: 50 components of 3 phases.
constexpr int64_t COMPOSITION_POINT_STEP = PHASE_FRACTIONS * MAX_SET_COMPONENTS;
static_assert(SetPhaseCompositions::offset(1, 1, 2, 1) == COMPOSITION_POINT_STEP);

struct SideNames {
    const char* label;  // in monitor lines
    const char* databank;
    const char* symbols[DATABANKS];
    const char* curve_count;
    const char* composition_code;
    const char* composition;
    const char* reference_flow;
};
constexpr SideNames SIDES[PROPERTY_SIDES] = {
    {"tube-side", "DBToBeUsedTS", {"QlamDBSymbTS", "KOVELDBSymbTS", "VELOTHRMDBSymbTS"}, "NumCurvTS", "CompSpcTS",
     "CompositionTS", "FlRaRefTS"},
    {"outside", "DBToBeUsedOT", {"QlamDBSymbOT", "KOVELDBSymbOT", "VELOTHRMDBSymbOT"}, "NumCurvOT", "CompSpcOT",
     "CompositionOT", "FlRaRefOT"},
};

struct ConstantArray {
    const char* name;
    int64_t word;
};
constexpr ConstantArray CONSTANT_ARRAYS[] = {
    {"CompMolecularWeight", CONSTANT_MOL_WEIGHT},
    {"CompCriticalTemperature", CONSTANT_CRITICAL_TEMPERATURE},
    {"CompCriticalPressure", CONSTANT_CRITICAL_PRESSURE},
    {"CompAcentricFactor", CONSTANT_ACENTRIC_FACTOR},
    {"CompDipoleMoment", CONSTANT_DIPOLE_MOMENT},
    {"CompNormalBoilingPoint", CONSTANT_NORMAL_BOILING_POINT},
    {"CompMolarVolume", CONSTANT_MOLAR_VOLUME},
};

// Curve arrays into columns of the stream property record.
struct ColumnArray {
    const char* name;
    int64_t column;
};
constexpr ColumnArray COLUMN_ARRAYS[] = {
    {"HtLdCumul", COLUMN_HEAT_LOAD},
    {"LiquidMolecularWeight", 27},
    {"VaporMolecularWeight", 28},
    {"Liquid2MolecularWeight", 29},
    {"Liquid2MassFraction", 30},
    {"Liquid2Density", COLUMN_SECOND_LIQUID_DENSITY},
    {"Liquid2SpecificHeat", 43},
    {"Liquid2Viscosity", 44},
    {"Liquid2ThermalConductivity", 45},
    {"Liquid2SurfaceTension", 46},
};

// Curve arrays into tables of the data-set record, in the order they cross. The host's
// temperatures are the liquid, the vapour and the curve temperatures alike; in the direction to
// the host the curve temperatures are the ones it keeps.
struct TableArray {
    const char* name;
    int64_t table;
    bool ensure_streams;  // the second and third pass of Temperature leave its shape alone
};
constexpr TableArray TABLE_ARRAYS[] = {
    {"Temperature", TABLE_LIQUID_TEMPERATURE, true},
    {"LiquidDensity", TABLE_LIQUID_DENSITY, true},
    {"LiquidSpecificHeat", 3, true},
    {"LiquidViscosity", 4, true},
    {"LiquidThermalConductivity", 5, true},
    {"LiquidSurfaceTension", 6, true},
    {"Temperature", TABLE_VAPOUR_TEMPERATURE, false},
    {"VaporDensity", TABLE_VAPOUR_DENSITY, true},
    {"VaporSpecificHeat", 15, true},
    {"VaporViscosity", 16, true},
    {"VaporThermalConductivity", 17, true},
    {"Temperature", TABLE_CURVE_TEMPERATURE, false},
    {"SpecificEnthalpy", 8, true},
    {"VaporMassFraction", 9, true},
};

constexpr const char* PHASE_SUFFIX[PHASE_FRACTIONS] = {"LiqMoleFrc", "VapMoleFrc", "Liq2MoleFrc"};

// "Comp" + the component number in two digits + the phase suffix: Comp01LiqMoleFrc.
std::string fraction_array_name(int64_t component, int64_t phase) {
    char digits[24];
    std::snprintf(digits, sizeof digits, "%02lld", static_cast<long long>(component));
    return std::string("Comp") + digits + PHASE_SUFFIX[phase - 1];
}

double& item(Core& c, int64_t i, int64_t set) { return c.PROPERTY_SET_RECORDS(item_field(i), item_row(i), set); }

// A data set's own pressure (line 303 field 1) as the deck gave it: above the marker, or zero or
// below, which the property input refuses on every road. Sent on as given, not dropped as unset:
// the case would otherwise rate the data at the exchanger's pressure where the deck's own road
// refuses them.
bool curve_pressure_given(double p) { return is_given(p) && (p > MISSING_VALUE || p <= 0.0); }

ArrayRef<double> table_of(Core& c, int64_t table, int64_t set) {
    return c.PROPERTY_SET_RECORDS.at(1, set_table_row(table), set);
}

bool any_point_above(Core& c, int64_t table, int64_t set, int64_t points, double limit) {
    const ArrayRef<double> t = table_of(c, table, set);
    for (int64_t i = 1; i <= points; ++i)
        if (t(i) > limit) return true;
    return false;
}

void report(PropertyTransferState& state, const std::string& text) {
    if (state.monitor) state.monitor(PROPERTY_TRANSFER_MONITOR_KEY, text);
}

// a * b + c without leaving the 64-bit range.
bool fits(int64_t a, int64_t b, int64_t c, int64_t& out) {
    int64_t product = 0;
    return !__builtin_mul_overflow(a, b, &product) && !__builtin_add_overflow(product, c, &out);
}

// The last host element a side reaches, for each of its layouts, must be an index at all.
bool host_layout_fits(int64_t side, int64_t curves, int64_t sets_per_stream, int64_t points,
                      int64_t elements_per_set, int64_t components) {
    int64_t first_set = 0, last_curve_end = 0, last_pressure = 0, last_component = 0;
    return fits(sets_per_stream, side, 0, first_set) && fits(1, first_set, curves, last_pressure) &&
           fits(points, last_pressure, 0, last_curve_end) && fits(elements_per_set, side, components, last_component);
}

struct Side {
    int64_t databank = 0;    // k: the host's databank choice
    int64_t components = 0;  // n
    int64_t curves = 1;      // m
};
using Sides = Side[PROPERTY_SIDES];

// The host's curve layout, from its Temperature array.
struct CurveLayout {
    int64_t streams = 0;          // N: sides to transfer
    int64_t sets_per_stream = 0;  // x
    int64_t points = 0;           // p: points per curve
};

// The transfer ends at a host variable its maps do not hold. A host without the tube side's
// databank choice supplies no property data at all, which is no news; a host that has it takes
// part in the transfer, so any further name it lacks is a gap in its maps, and the monitor says
// which one ended the transfer.
PropertyTransferResult end_at_missing(PropertyTransferState& state, const char* name) {
    if (std::string_view(name) != SIDES[0].databank)
        report(state, std::string("-- host property data incomplete: no ") + name + ", the transfer ends here");
    return PropertyTransferResult{name};
}

// The databank choice of each side and, through it, the side's component count. Returns the
// name of a variable the maps lack, or nullptr.
const char* read_databank_choices(ArrayMap& A, ScalarMap& S, Sides& side) {
    for (int64_t s = 0; s < PROPERTY_SIDES; ++s) {
        const ScalarLink* db = S[SIDES[s].databank];
        if (!db) return SIDES[s].databank;
        int32_t k = 0;
        db->get_szValuePureSI(k);
        side[s].databank = k;
        if (k >= 1 && k <= DATABANKS) {
            const ArrayLink* symbols = A[SIDES[s].symbols[k - 1]];
            if (!symbols) return SIDES[s].symbols[k - 1];
            side[s].components = symbols->getValidSize(s + 1);
        }
    }
    return nullptr;
}

void save_component_counts(PropertyTransferState& state, const Sides& side) {
    // A side refused for its component count keeps none.
    auto saved = [](int64_t n) { return static_cast<int16_t>(n <= MAX_SET_COMPONENTS ? n : 0); };
    state.component_count_ts = saved(side[0].components);
    state.component_count_ot = saved(side[1].components);
}

// The host's curve layout, the shape of its reference pressures and, into the core, the curve
// count of each side. Returns the name of a variable the maps lack, or nullptr.
const char* read_curve_layout(ArrayMap& A, ScalarMap& S, int64_t direction, CurveLayout& layout, Sides& side) {
    const ArrayLink* temperature = A["Temperature"];
    if (!temperature) return "Temperature";
    layout.streams = direction == FROM_HOST ? temperature->get_streams() : PROPERTY_SIDES;
    layout.sets_per_stream = temperature->get_setsPerStream();
    layout.points = temperature->get_sizePerSet();

    ArrayLink* pressure_reference = A["PressureReference"];
    if (!pressure_reference) return "PressureReference";
    pressure_reference->set_sets(layout.streams);

    if (direction == FROM_HOST)
        for (int64_t s = 0; s < PROPERTY_SIDES; ++s)
            TransferScalarInteger(S, SIDES[s].curve_count, side[s].curves, FROM_HOST, 0);
    return nullptr;
}

// In an import the sides' curves are the data sets the deck gave each stream.
void count_imported_curves(Core& c, Sides& side) {
    for (int64_t s = 0; s < PROPERTY_SIDES; ++s) {
        side[s].curves = 0;
        for (int64_t d = 1; d <= IMPORT_COUNTED_SETS; ++d)
            if (item(c, ITEM_STREAM, d) == static_cast<double>(s + 1)) ++side[s].curves;
    }
}

// The host's layout against what the records hold: extra streams are not taken, and curves of
// more points than a table holds refuse the whole transfer.
bool host_layout_accepted(PropertyTransferState& state, CurveLayout& layout) {
    if (layout.streams > PROPERTY_SIDES) {
        report(state, "-- host property data: " + std::to_string(layout.streams) +
                          " streams on Temperature, only the tube side and the outside are transferred");
        layout.streams = PROPERTY_SIDES;
    }
    if (layout.points > SET_TABLE_POINTS) {
        report(state, "-- host property data refused: " + std::to_string(layout.points) + " points per curve, at most " +
                          std::to_string(SET_TABLE_POINTS));
        return false;
    }
    return true;
}

// Why a side's counts do not fit the records, or an empty text when they do.
std::string side_refusal(int64_t s, const Side& sd, int64_t first_set, const CurveLayout& layout,
                         int64_t elements_per_set) {
    const int64_t n = sd.components;
    const int64_t m = sd.curves;
    if (n > MAX_SET_COMPONENTS) return std::to_string(n) + " components, at most " + std::to_string(MAX_SET_COMPONENTS);
    if (m < 0) return std::to_string(m) + " property curves";
    const int64_t last = first_set + std::max<int64_t>(m, 1) - 1;
    if (last > MAX_PROPERTY_SETS)
        return "its data sets would start at " + std::to_string(first_set) + " and end at " + std::to_string(last) +
               ", at most " + std::to_string(MAX_PROPERTY_SETS);
    if (!host_layout_fits(s, m, layout.sets_per_stream, layout.points, elements_per_set, n))
        return "the host's array layout is beyond any element index";
    return {};
}

// The side's component count, constants, composition and composition code, all kept with its
// first data set.
void transfer_side_components(Core& c, ArrayMap& A, ScalarMap& S, int64_t s, int64_t n, int64_t first_set,
                              int64_t elements_per_set, int64_t direction, int64_t force) {
    const SideNames& names = SIDES[s];
    item(c, ITEM_COMPONENT_COUNT, first_set) = static_cast<double>(n);
    if (n > 0) {
        for (const ConstantArray& k : CONSTANT_ARRAYS)
            TransferArray(A, elements_per_set * s + 1, elements_per_set * s + n, COMPONENT_CONSTANT_WORDS, k.name,
                          c.COMPONENT_CONSTANT_RECORDS.at(k.word, 1, first_set), direction, force);
    }
    double& code = item(c, ITEM_COMPOSITION_BASIS, first_set);
    TransferScalar(S, names.composition_code, code, direction, force);
    if (n > 0)
        TransferArray(A, 1, n, COMPONENT_CONSTANT_WORDS, names.composition,
                      c.COMPONENT_CONSTANT_RECORDS.at(CONSTANT_COMPOSITION, 1, first_set), direction, force);
    if (direction == FROM_HOST) {
        if (code < COMPOSITION_CODE_GIVEN || !IS_GIVEN(code)) code = 1.0;  // above 1e15 is not given either
        TransferScalar(S, names.composition_code, code, TO_HOST, 0);
    }
}

// The host source of a value the host holds nothing of for the engine, and the check status an
// import gives a row's point left out on purpose: accepted as it stands.
constexpr int16_t SOURCE_NONE = 0;
constexpr int16_t STATUS_ACCEPTED = 4;

// A row's points left out on purpose, a deck's "*" among them, between the host and the core. An
// import hands each to the host as its element without value, with source 0 (nothing for the
// engine to take) and the check status it passed with, also at the row's end, where the host
// array would otherwise stop short of it, as a row cut short does; a value the host set itself
// there stays. A reading notes each such element the host holds: a value it cleared keeps its
// source, and a point beyond the host's array was not given at all.
void points_left_out(Core& c, ArrayLink& link, const TableArray& k, int64_t first, int64_t d, int64_t points,
                     int64_t direction, int64_t force) {
    ArrayLink* a = &link;
    const int64_t n = std::min(points, SET_TABLE_POINTS);
    // The host's element i, null beyond its array, read in place.
    const auto held = [&](int64_t i) { return i <= a->size() ? &a->elements()[static_cast<std::size_t>(i - 1)] : nullptr; };
    if (direction == FROM_HOST) {
        for (int64_t p = 1; p <= n; ++p) {
            const HostValue* e = held(first + p - 1);
            if (e == nullptr) break;
            if (e->source == SOURCE_NONE && e->text.empty()) NOTE_HOST_LEFT_OUT_POINT(c, k.table, p, d);
        }
        return;
    }
    const ArrayRef<double> row = table_of(c, k.table, d);
    bool any = false;
    for (int64_t p = 1; p <= n; ++p) any = any || is_given(row(p));
    if (force == 0 || !any) return;
    const int64_t temperatures = k.table < TABLE_CURVE_TEMPERATURE    ? TABLE_LIQUID_TEMPERATURE
                                 : k.table < TABLE_VAPOUR_TEMPERATURE ? TABLE_CURVE_TEMPERATURE
                                                                      : TABLE_VAPOUR_TEMPERATURE;
    const ArrayRef<double> temperature = table_of(c, temperatures, d);
    for (int64_t p = 1; p <= n; ++p) {
        if (is_given(row(p)) || !is_given(temperature(p))) continue;
        const int64_t i = first + p - 1;
        if (const HostValue* e = held(i); e != nullptr && !e->text.empty()) continue;
        a->set_status(i, STATUS_ACCEPTED);
        a->set_source(i, SOURCE_NONE);
    }
}

// The points of curve `curve` of side s, which is data set d: columns, tables and compositions.
void transfer_curve_points(Core& c, ArrayMap& A, int64_t s, int64_t curve, int64_t d, int64_t n,
                           const CurveLayout& layout, int64_t direction, int64_t force) {
    // Points p (x s + c) + 1 to p (x s + c + 1) of every curve array. A host layout of no points
    // per curve has nothing to move.
    if (layout.points < 1) return;
    const int64_t first = layout.points * (layout.sets_per_stream * s + curve) + 1;
    const int64_t last = layout.points * (layout.sets_per_stream * s + curve + 1);
    for (const ColumnArray& k : COLUMN_ARRAYS) {
        EnsureStreamCount(A, k.name, layout.streams, direction);
        TransferArray(A, first, last, 1, k.name, c.STREAM_PROPERTY_RECORDS.at(1, k.column, d), direction, force);
    }
    for (const TableArray& k : TABLE_ARRAYS) {
        if (k.ensure_streams) EnsureStreamCount(A, k.name, layout.streams, direction);
        // Looked up once for the values and the points left out.
        ArrayLink* a = A[k.name];
        TransferArray(a, first, last, 1, table_of(c, k.table, d), direction, force);
        if (a != nullptr && row_may_leave_points_out(k.table))
            points_left_out(c, *a, k, first, d, layout.points, direction, force);
    }
    for (int64_t j = 1; j <= n; ++j) {
        for (int64_t phase = 1; phase <= PHASE_FRACTIONS; ++phase) {
            const std::string name = fraction_array_name(j, phase);
            EnsureStreamCount(A, name, layout.streams, direction);
            TransferArray(A, first, last, COMPOSITION_POINT_STEP, name, c.SET_PHASE_COMPOSITIONS.at(phase, j, 1, d),
                          direction, force);
        }
    }
}

// The curve's reference pressure and flow and, into the core, the header items that say what the
// curve holds. In an import a data set without a pressure sends neither.
void transfer_curve_header(Core& c, ArrayMap& A, ScalarMap& S, int64_t s, int64_t curve, int64_t d,
                           const Side& sd, const CurveLayout& layout, int64_t direction, int64_t force) {
    const bool liquid = any_point_above(c, TABLE_LIQUID_DENSITY, d, layout.points, MISSING_VALUE);
    const bool vapour = any_point_above(c, TABLE_VAPOUR_DENSITY, d, layout.points, MISSING_VALUE);
    if (direction != FROM_HOST && !curve_pressure_given(item(c, ITEM_PRESSURE, d))) return;

    // q: the side's first place in PressureReference, x sets of the host's per stream.
    const int64_t host_sets = layout.sets_per_stream * s;
    TransferArrayElement(A, host_sets + curve + 1, "PressureReference", item(c, ITEM_PRESSURE, d), direction, force);
    TransferScalar(S, SIDES[s].reference_flow, item(c, ITEM_HEAT_LOAD_FLOW, d), direction, force);
    if (direction == FROM_HOST && (liquid || vapour)) {
        item(c, ITEM_STREAM, d) = static_cast<double>(s + 1);
        item(c, ITEM_VLE_COMPONENTS, d) = 0.0;
        item(c, ITEM_DATA_SOURCE, d) = 1.0;
        item(c, ITEM_PACKAGE, d) = static_cast<double>(sd.databank);
        item(c, ITEM_PHASE, d) = liquid && vapour ? 2.0 : vapour ? 1.0 : 0.0;
    }
}

// The check writes its pressure levels back into PressureReference, whose elements are also each
// curve's own pressure: a level written there would replace the pressure the curve's data were
// given at, and the checked case would rate the data at another pressure than the case it came
// from. Each data set's given pressure goes back over them, where the host holds that element.
void keep_curve_pressures(Core& c, ArrayMap& A, Sides& side, const CurveLayout& layout) {
    ArrayLink* pressures = A["PressureReference"];
    if (pressures == nullptr || layout.sets_per_stream < 1) return;
    count_imported_curves(c, side);
    int64_t d = 0;
    for (int64_t s = 0; s < PROPERTY_SIDES; ++s) {
        for (int64_t curve = 0; curve < side[s].curves; ++curve) {
            if (++d > IMPORT_COUNTED_SETS) return;
            double& pressure = item(c, ITEM_PRESSURE, d);
            const int64_t i = layout.sets_per_stream * s + curve + 1;
            // A side's curves beyond its place on the host have no element of their own.
            if (curve < layout.sets_per_stream && curve_pressure_given(pressure) &&
                i <= pressures->size())
                TransferArrayElement(A, i, "PressureReference", pressure, TO_HOST, 0);
        }
    }
}

// Into the core the set count is the sides' curves; to the host each side's curve count.
void finish_curve_counts(Core& c, ScalarMap& S, Sides& side, int64_t streams, int64_t direction,
                         int64_t force) {
    if (direction == FROM_HOST) {
        int64_t total = 0;
        for (int64_t s = 0; s < streams; ++s) total += side[s].curves;
        c.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT = total;
    } else {
        for (int64_t s = 0; s < PROPERTY_SIDES; ++s)
            TransferScalarInteger(S, SIDES[s].curve_count, side[s].curves, TO_HOST, force);
    }
}

}  // namespace

void EnsureStreamCount(ArrayMap& A, std::string_view name, int64_t count, int64_t direction) {
    if (direction != TO_HOST) return;
    ArrayLink* a = A[name];
    if (a && a->get_streams() < count) a->set_streams(count);
}

PropertyDataNames property_data_names() {
    PropertyDataNames n;
    for (const SideNames& side : SIDES) {
        n.scalars.insert(n.scalars.end(), {side.databank, side.curve_count, side.composition_code, side.reference_flow});
        n.component_arrays.insert(n.component_arrays.end(), std::begin(side.symbols), std::end(side.symbols));
        n.plain_arrays.push_back(side.composition);
    }
    for (const ColumnArray& k : COLUMN_ARRAYS) n.curve_arrays.push_back(k.name);
    for (const TableArray& k : TABLE_ARRAYS)
        if (k.ensure_streams || std::string_view(k.name) != "Temperature") n.curve_arrays.push_back(k.name);
    for (const ConstantArray& k : CONSTANT_ARRAYS) n.component_arrays.push_back(k.name);
    n.plain_arrays.push_back("PressureReference");
    return n;
}

std::vector<std::string> fraction_array_names() {
    std::vector<std::string> names;
    for (int64_t j = 1; j <= MAX_SET_COMPONENTS; ++j)
        for (int64_t phase = 1; phase <= PHASE_FRACTIONS; ++phase) names.push_back(fraction_array_name(j, phase));
    return names;
}

int16_t GetComponentCountTS(const PropertyTransferState& state) { return state.component_count_ts; }
int16_t GetComponentCountOT(const PropertyTransferState& state) { return state.component_count_ot; }

PropertyTransferResult TransferPropertyData(Core& c, PropertyTransferState& state, ArrayMap& A, ScalarMap& S,
                                            int64_t direction, int64_t force) {
    if (direction != FROM_HOST && direction != TO_HOST) return {};
    Sides side;
    // What a reading notes of the host's points left out on purpose is of the case it reads.
    if (direction == FROM_HOST) FORGET_HOST_LEFT_OUT_POINTS(c);
    if (const char* missing = read_databank_choices(A, S, side)) return end_at_missing(state, missing);
    save_component_counts(state, side);

    CurveLayout layout;
    if (const char* missing = read_curve_layout(A, S, direction, layout, side)) return end_at_missing(state, missing);

    // The check call moves nothing else: it only looks the variables up.
    if (direction == TO_HOST && force == 0) {
        keep_curve_pressures(c, A, side, layout);
        return {};
    }

    if (direction == TO_HOST) count_imported_curves(c, side);
    if (!host_layout_accepted(state, layout)) return {};

    c.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT = 0;
    // Looked up before any side is moved, so that a host without it finds the records as they were,
    // not a component count with nothing beside it.
    const ArrayLink* weights = A["CompMolecularWeight"];
    if (!weights && layout.streams > 0) return end_at_missing(state, "CompMolecularWeight");
    const int64_t elements_per_set = weights ? weights->get_sizePerSet() : 0;

    int64_t last_set = 0;   // d: the last data set used
    int64_t first_set = 1;  // f: the first data set of the current side
    for (int64_t s = 0; s < layout.streams; ++s) {
        Side& sd = side[s];
        const std::string refusal = side_refusal(s, sd, first_set, layout, elements_per_set);
        if (!refusal.empty()) {
            report(state, std::string("-- ") + SIDES[s].label + " property data refused: " + refusal);
            // Into the core a refused side takes no data sets; out of it the records keep their
            // numbering, and the side's curve count is not sent.
            if (direction == TO_HOST && sd.curves > 0) {
                first_set += sd.curves;
                last_set += sd.curves;
            }
            sd.curves = 0;
            continue;
        }
        transfer_side_components(c, A, S, s, sd.components, first_set, elements_per_set, direction, force);
        first_set += sd.curves;
        for (int64_t curve = 0; curve < sd.curves; ++curve) {
            ++c.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT;
            const int64_t d = ++last_set;
            transfer_curve_points(c, A, s, curve, d, sd.components, layout, direction, force);
            transfer_curve_header(c, A, S, s, curve, d, sd, layout, direction, force);
            TransferCurveHeader(c, A, s, curve, d, layout.sets_per_stream, direction, force);
        }
    }
    finish_curve_counts(c, S, side, layout.streams, direction, force);
    return {};
}

}  // namespace wymo
