#include "engine/property_transfer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/core.h"
#include "engine/host/variable_maps.h"
#include "engine/transfer.h"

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

}  // namespace

void EnsureStreamCount(ArrayMap& A, std::string_view name, int64_t count, int64_t direction) {
    if (direction != TO_HOST) return;
    ArrayLink* a = A[name];
    if (a && a->get_streams() < count) a->set_streams(count);
}

int16_t GetComponentCountTS(const PropertyTransferState& state) { return state.component_count_ts; }
int16_t GetComponentCountOT(const PropertyTransferState& state) { return state.component_count_ot; }

void TransferPropertyData(Core& c, PropertyTransferState& state, ArrayMap& A, ScalarMap& S, int64_t direction,
                          int64_t force) {
    if (direction != FROM_HOST && direction != TO_HOST) return;
    Side side[PROPERTY_SIDES];

    // The databank choice of each side and, through it, the side's component count.
    for (int64_t s = 0; s < PROPERTY_SIDES; ++s) {
        const ScalarLink* db = S[SIDES[s].databank];
        if (!db) return;
        int32_t k = 0;
        db->get_szValuePureSI(k);
        side[s].databank = k;
        if (k >= 1 && k <= DATABANKS) {
            const ArrayLink* symbols = A[SIDES[s].symbols[k - 1]];
            if (!symbols) return;
            side[s].components = symbols->getValidSize(s + 1);
        }
    }
    // A side refused for its component count below keeps none.
    auto saved = [](int64_t n) { return static_cast<int16_t>(n <= MAX_SET_COMPONENTS ? n : 0); };
    state.component_count_ts = saved(side[0].components);
    state.component_count_ot = saved(side[1].components);

    ArrayLink* temperature = A["Temperature"];
    if (!temperature) return;
    int64_t streams = direction == FROM_HOST ? temperature->get_streams() : PROPERTY_SIDES;
    const int64_t sets_per_stream = temperature->get_setsPerStream();
    const int64_t points = temperature->get_sizePerSet();

    ArrayLink* pressure_reference = A["PressureReference"];
    if (!pressure_reference) return;
    pressure_reference->set_sets(streams);

    if (direction == FROM_HOST)
        for (int64_t s = 0; s < PROPERTY_SIDES; ++s)
            TransferScalarInteger(S, SIDES[s].curve_count, side[s].curves, FROM_HOST, 0);

    // The check call ends here: it only looks the variables up.
    if (direction == TO_HOST && force == 0) return;

    if (direction == TO_HOST) {
        for (int64_t s = 0; s < PROPERTY_SIDES; ++s) {
            side[s].curves = 0;
            for (int64_t d = 1; d <= IMPORT_COUNTED_SETS; ++d)
                if (item(c, ITEM_STREAM, d) == static_cast<double>(s + 1)) ++side[s].curves;
        }
    }

    // The host's counts against what the records hold. Nothing of a refused side is moved.
    if (streams > PROPERTY_SIDES) {
        report(state, "-- host property data: " + std::to_string(streams) +
                          " streams on Temperature, only the tube side and the outside are transferred");
        streams = PROPERTY_SIDES;
    }
    if (points > SET_TABLE_POINTS) {
        report(state, "-- host property data refused: " + std::to_string(points) + " points per curve, at most " +
                          std::to_string(SET_TABLE_POINTS));
        return;
    }
    const ArrayLink* weights = A["CompMolecularWeight"];
    const int64_t elements_per_set = weights ? weights->get_sizePerSet() : 0;

    PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    x.PROPERTY_SET_COUNT = 0;
    int64_t last_set = 0;    // d: the last data set used
    int64_t first_set = 1;   // f: the first data set of the current side

    for (int64_t s = 0; s < streams; ++s) {
        Side& sd = side[s];
        const SideNames& names = SIDES[s];
        const int64_t n = sd.components;
        const int64_t m = sd.curves;

        std::string refusal;
        if (n > MAX_SET_COMPONENTS) {
            refusal = std::to_string(n) + " components, at most " + std::to_string(MAX_SET_COMPONENTS);
        } else if (m < 0) {
            refusal = std::to_string(m) + " property curves";
        } else if (first_set + std::max<int64_t>(m, 1) - 1 > MAX_PROPERTY_SETS) {
            refusal = "its data sets would start at " + std::to_string(first_set) + " and end at " +
                      std::to_string(first_set + std::max<int64_t>(m, 1) - 1) + ", at most " +
                      std::to_string(MAX_PROPERTY_SETS);
        } else if (!host_layout_fits(s, m, sets_per_stream, points, elements_per_set, n)) {
            refusal = "the host's array layout is beyond any element index";
        }
        if (!refusal.empty()) {
            report(state, std::string("-- ") + names.label + " property data refused: " + refusal);
            // Into the core a refused side takes no data sets; out of it the records keep their
            // numbering, and the side's curve count is not sent.
            if (direction == TO_HOST && m > 0) {
                first_set += m;
                last_set += m;
            }
            sd.curves = 0;
            continue;
        }

        // q: the side's first place in PressureReference, x sets of the host's per stream.
        const int64_t host_sets = sets_per_stream * s;
        item(c, ITEM_COMPONENT_COUNT, first_set) = static_cast<double>(n);

        if (!weights) return;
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
            if (code < COMPOSITION_CODE_GIVEN) code = 1.0;
            TransferScalar(S, names.composition_code, code, TO_HOST, 0);
        }
        first_set += m;

        for (int64_t curve = 0; curve < m; ++curve) {
            ++x.PROPERTY_SET_COUNT;
            const int64_t d = ++last_set;
            // Points p (x s + c) + 1 to p (x s + c + 1) of every curve array. A host layout of no
            // points per curve has nothing to move.
            const int64_t first = points * (sets_per_stream * s + curve) + 1;
            const int64_t last = points * (sets_per_stream * s + curve + 1);
            if (points >= 1) {
                for (const ColumnArray& k : COLUMN_ARRAYS) {
                    EnsureStreamCount(A, k.name, streams, direction);
                    TransferArray(A, first, last, 1, k.name, c.STREAM_PROPERTY_RECORDS.at(1, k.column, d), direction,
                                  force);
                }
                for (const TableArray& k : TABLE_ARRAYS) {
                    if (k.ensure_streams) EnsureStreamCount(A, k.name, streams, direction);
                    TransferArrayContiguous(A, first, last, k.name, table_of(c, k.table, d), direction, force);
                }
                for (int64_t j = 1; j <= n; ++j) {
                    for (int64_t phase = 1; phase <= PHASE_FRACTIONS; ++phase) {
                        const std::string name = fraction_array_name(j, phase);
                        EnsureStreamCount(A, name, streams, direction);
                        TransferArray(A, first, last, COMPOSITION_POINT_STEP, name,
                                      c.SET_PHASE_COMPOSITIONS.at(phase, j, 1, d), direction, force);
                    }
                }
            }
            const bool liquid = any_point_above(c, TABLE_LIQUID_DENSITY, d, points, MISSING_VALUE);
            const bool vapour = any_point_above(c, TABLE_VAPOUR_DENSITY, d, points, MISSING_VALUE);

            if (direction == FROM_HOST || item(c, ITEM_PRESSURE, d) > MISSING_VALUE) {
                TransferArrayElement(A, host_sets + curve + 1, "PressureReference", item(c, ITEM_PRESSURE, d),
                                     direction, force);
                TransferScalar(S, names.reference_flow, item(c, ITEM_HEAT_LOAD_FLOW, d), direction, force);
                if (direction == FROM_HOST && (liquid || vapour)) {
                    item(c, ITEM_STREAM, d) = static_cast<double>(s + 1);
                    item(c, ITEM_VLE_COMPONENTS, d) = 0.0;
                    item(c, ITEM_DATA_SOURCE, d) = 1.0;
                    item(c, ITEM_PACKAGE, d) = static_cast<double>(sd.databank);
                    item(c, ITEM_PHASE, d) = liquid && vapour ? 2.0 : vapour ? 1.0 : 0.0;
                }
            }
        }
    }

    if (direction == FROM_HOST) {
        int64_t total = 0;
        for (int64_t s = 0; s < streams; ++s) total += side[s].curves;
        x.PROPERTY_SET_COUNT = total;
    } else {
        for (int64_t s = 0; s < PROPERTY_SIDES; ++s)
            TransferScalarInteger(S, SIDES[s].curve_count, side[s].curves, TO_HOST, force);
    }
}

}  // namespace wymo
