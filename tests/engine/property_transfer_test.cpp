// The host's property curves, component constants and compositions into the property exchange
// records and back. Expected places are counted by hand from the record layout: value v of data
// set d's header-and-table record is flat element 450 (d - 1) + v, table t starts at value
// 19 + 24 (t - 1); column k of a stream property record holds points 24 (k - 1) + 1 ..; one
// component's constants are 12 values, one point's compositions 150 (50 components x 3 phases).
#include "engine/property_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/records/property_records.h"
#include "core_test.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace WYMO_TEST_FILE {

const double M = MISSING_VALUE;

// Where each host curve array lands: a table of the data-set record or a column of the stream
// property record. Temperature fills three tables.
struct Place {
    const char* name;
    bool table;
    int64_t where;  // table or column number
};
const Place PLACES[] = {
    {"HtLdCumul", false, 10},          {"LiquidMolecularWeight", false, 27},
    {"VaporMolecularWeight", false, 28}, {"Liquid2MolecularWeight", false, 29},
    {"Liquid2MassFraction", false, 30}, {"Liquid2Density", false, 42},
    {"Liquid2SpecificHeat", false, 43}, {"Liquid2Viscosity", false, 44},
    {"Liquid2ThermalConductivity", false, 45}, {"Liquid2SurfaceTension", false, 46},
    {"Temperature", true, 1},          {"Temperature", true, 7},
    {"Temperature", true, 13},         {"LiquidDensity", true, 2},
    {"LiquidSpecificHeat", true, 3},   {"LiquidViscosity", true, 4},
    {"LiquidThermalConductivity", true, 5}, {"LiquidSurfaceTension", true, 6},
    {"SpecificEnthalpy", true, 8},     {"VaporMassFraction", true, 9},
    {"VaporDensity", true, 14},        {"VaporSpecificHeat", true, 15},
    {"VaporViscosity", true, 16},      {"VaporThermalConductivity", true, 17},
};
// Component constant arrays and the word each fills.
struct Word {
    const char* name;
    int64_t word;
};
const Word WORDS[] = {{"CompMolecularWeight", 2},  {"CompCriticalTemperature", 3}, {"CompCriticalPressure", 4},
                      {"CompAcentricFactor", 8},   {"CompDipoleMoment", 9},        {"CompNormalBoilingPoint", 10},
                      {"CompMolarVolume", 11}};
const char* const PHASES[] = {"LiqMoleFrc", "VapMoleFrc", "Liq2MoleFrc"};

int64_t name_id(const char* name) {
    for (int64_t i = 0; i < static_cast<int64_t>(std::size(PLACES)); ++i)
        if (std::string(PLACES[i].name) == name) return i + 1;
    return 0;
}

// A value that says where it came from: array, side, curve and point.
double curve_value(const char* name, int64_t s, int64_t c, int64_t p) {
    return name_id(name) * 10000.0 + (s + 1) * 1000.0 + (c + 1) * 100.0 + static_cast<double>(p);
}
double constant_value(int64_t word, int64_t s, int64_t j) { return word * 1000.0 + (s + 1) * 100.0 + j; }
double fraction_value(int64_t phase, int64_t j, int64_t s, int64_t c, int64_t p) {
    return (s + 1) * 1000.0 + (c + 1) * 100.0 + p + phase * 0.25 + j * 0.001;
}
double pressure_value(int64_t s, int64_t c) { return 1.0e5 * (s + 1) + 1.0e4 * (c + 1); }

std::string fraction_name(int64_t j, int64_t phase) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "Comp%02lld%s", static_cast<long long>(j), PHASES[phase - 1]);
    return buf;
}

// A host case: two sides with their curves laid out stream by stream, set by set.
struct HostCase {
    int64_t streams = 2;          // on Temperature and the other curve arrays
    int64_t sets_per_stream = 3;  // x
    int64_t points = 4;           // p
    int64_t curves[3] = {2, 1, 1};        // NumCurvTS, NumCurvOT (and a third stream's)
    int64_t components[2] = {2, 3};       // valid symbols of each side
    int64_t elements_per_set = 5;         // z of the component constant arrays
    bool values = true;                   // false: names and shapes only, as a host before an import
};

void put(ArrayLink& a, int64_t i, double v, int16_t source = 1) {
    if (HostValue* e = a.element_for_write(i)) {
        e->text = host_real_to_text(v);
        e->source = source;
    }
}
void put(ScalarMap& S, const char* name, const char* text, int16_t source = 1) {
    ScalarLink& s = S.create(name);
    s.set_szValuePureSI(std::string_view(text));
    s.set_source(source);
}

// Phase data: the tube side's first curve has both densities, its second only the liquid's, the
// outside's curve only the vapour's.
bool has_values(const char* name, int64_t s, int64_t c) {
    const std::string n = name;
    if (n == "VaporDensity") return !(s == 0 && c == 1);
    if (n == "LiquidDensity") return !(s == 1 && c == 0);
    return true;
}

void build_host(const HostCase& h, ArrayMap& A, ScalarMap& S) {
    put(S, "DBToBeUsedTS", "1");
    put(S, "DBToBeUsedOT", "2");
    ArrayLink& symbols_ts = A.create("QlamDBSymbTS");
    ArrayLink& symbols_ot = A.create("KOVELDBSymbOT");
    symbols_ts.set_shape(2, 1, 60);
    symbols_ot.set_shape(2, 1, 60);
    for (int64_t j = 1; j <= h.components[0]; ++j) put(symbols_ts, j, 100.0 + j);
    for (int64_t j = 1; j <= h.components[1]; ++j) put(symbols_ot, 60 + j, 200.0 + j);
    A.create("PressureReference");
    if (!h.values) {
        for (const Place& p : PLACES) A.create(p.name).set_shape(1, h.sets_per_stream, h.points);
        for (const Word& w : WORDS) A.create(w.name).set_shape(2, 1, h.elements_per_set);
        S.create("CompSpcTS");
        S.create("CompSpcOT");
        S.create("FlRaRefTS");
        S.create("FlRaRefOT");
        S.create("NumCurvTS");
        S.create("NumCurvOT");
        A.create("CompositionTS");
        A.create("CompositionOT");
        for (int64_t j = 1; j <= 3; ++j)
            for (int64_t ph = 1; ph <= 3; ++ph) A.create(fraction_name(j, ph));
        return;
    }
    put(S, "NumCurvTS", std::to_string(h.curves[0]).c_str());
    put(S, "NumCurvOT", std::to_string(h.curves[1]).c_str());
    put(S, "CompSpcTS", "0", 2);  // a composition code of 0 from the engine's last write
    put(S, "CompSpcOT", "0", 1);  // the user's own 0
    put(S, "FlRaRefTS", "2.5");
    put(S, "FlRaRefOT", "7.5");
    for (const Word& w : WORDS) {
        ArrayLink& a = A.create(w.name);
        a.set_shape(2, 1, h.elements_per_set);
        for (int64_t s = 0; s < 2; ++s)
            for (int64_t j = 1; j <= h.components[s] && j <= h.elements_per_set; ++j)
                put(a, h.elements_per_set * s + j, constant_value(w.word, s, j));
    }
    for (int64_t s = 0; s < 2; ++s) {
        ArrayLink& a = A.create(s == 0 ? "CompositionTS" : "CompositionOT");
        for (int64_t j = 1; j <= h.components[s]; ++j) put(a, j, 0.1 * j + s);
    }
    ArrayLink& pressure = *A["PressureReference"];
    for (const Place& p : PLACES) A.create(p.name).set_shape(h.streams, h.sets_per_stream, h.points);
    for (int64_t s = 0; s < h.streams; ++s) {
        const int64_t n = h.components[s < 2 ? s : 1];
        for (int64_t c = 0; c < h.curves[s]; ++c) {
            const int64_t base = h.points * (h.sets_per_stream * s + c);
            put(pressure, h.sets_per_stream * s + c + 1, pressure_value(s, c));
            for (const Place& p : PLACES)
                if (has_values(p.name, s, c))
                    for (int64_t k = 1; k <= h.points; ++k) put(*A[p.name], base + k, curve_value(p.name, s, c, k));
            for (int64_t j = 1; j <= n; ++j)
                for (int64_t ph = 1; ph <= 3; ++ph) {
                    ArrayLink& a = A.create(fraction_name(j, ph));
                    for (int64_t k = 1; k <= h.points; ++k) put(a, base + k, fraction_value(ph, j, s, c, k));
                }
        }
    }
}

double header(const Core& c, int64_t d, int64_t v) { return c.PROPERTY_SET_RECORDS.flat()(450 * (d - 1) + v); }
double table_point(const Core& c, int64_t d, int64_t t, int64_t p) {
    return header(c, d, 19 + 24 * (t - 1) + p - 1);
}
double column_point(const Core& c, int64_t d, int64_t k, int64_t p) {
    return c.STREAM_PROPERTY_RECORDS.flat()(49 * 24 * (d - 1) + 24 * (k - 1) + p);
}
double constant(const Core& c, int64_t d, int64_t j, int64_t word) {
    return c.COMPONENT_CONSTANT_RECORDS.flat()(600 * (d - 1) + 12 * (j - 1) + word);
}
double fraction(const Core& c, int64_t d, int64_t p, int64_t j, int64_t phase) {
    return c.SET_PHASE_COMPOSITIONS.flat()(24 * 150 * (d - 1) + 150 * (p - 1) + 3 * (j - 1) + phase);
}

// Every value of data set d in the four record stores still the marker.
bool set_untouched(const Core& c, int64_t d) {
    for (int64_t v = 1; v <= 450; ++v)
        if (header(c, d, v) != M) return false;
    for (int64_t i = 1; i <= 49 * 24; ++i)
        if (c.STREAM_PROPERTY_RECORDS.flat()(49 * 24 * (d - 1) + i) != M) return false;
    for (int64_t i = 1; i <= 600; ++i)
        if (c.COMPONENT_CONSTANT_RECORDS.flat()(600 * (d - 1) + i) != M) return false;
    for (int64_t i = 1; i <= 24 * 150; ++i)
        if (c.SET_PHASE_COMPOSITIONS.flat()(24 * 150 * (d - 1) + i) != M) return false;
    return true;
}

std::string text_of(ScalarMap& S, const char* name) {
    std::string t;
    S[name]->get_szValuePureSI(t);
    return t;
}

// A host built with names and shapes only still holds no value but its databank choices.
void expect_host_holds_no_values(const ArrayMap& A, const ScalarMap& S) {
    for (const auto& [name, a] : A.entries()) {
        if (name.find("Symb") != std::string::npos) continue;
        EXPECT_EQ(a.nonEmptySize(), 0) << name;
    }
    for (const auto& [name, s] : S.entries()) {
        if (name.rfind("DBToBeUsed", 0) == 0) continue;
        EXPECT_TRUE(s.isEmpty()) << name;
    }
}

class PropertyTransferTest : public CoreTest {
protected:
    ArrayMap A;
    ScalarMap S;
    PropertyTransferState state;
    std::vector<std::string> lines;

    void SetUp() override {
        state.monitor = [this](std::string_view key, std::string_view text) {
            lines.push_back(std::string(key) + "|" + std::string(text));
        };
    }
    void from_host(const HostCase& h) {
        build_host(h, A, S);
        TransferPropertyData(c, state, A, S, 1, 0);
    }
};

// Two tube-side curves and one outside curve: data sets 1, 2 (tube side) and 3 (outside).
TEST_F(PropertyTransferTest, CurvesLandInDataSetsInTheOrderMet) {
    from_host(HostCase{});
    struct Row { int64_t d, stream, phase, databank; double pressure, flow; const char* why; };
    const Row rows[] = {
        {1, 1, 2, 1, pressure_value(0, 0), 2.5, "both densities: two-phase"},
        {2, 1, 0, 1, pressure_value(0, 1), 2.5, "liquid density only"},
        {3, 2, 1, 2, pressure_value(1, 0), 7.5, "vapour density only; the outside's databank"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(header(c, r.d, 1), r.stream);
        EXPECT_EQ(header(c, r.d, 2), 0.0);
        EXPECT_EQ(header(c, r.d, 3), r.phase);
        EXPECT_EQ(header(c, r.d, 4), 1.0);
        EXPECT_EQ(header(c, r.d, 7), r.pressure);
        EXPECT_EQ(header(c, r.d, 8), r.flow);
        EXPECT_EQ(header(c, r.d, 15), r.databank);
    }
    EXPECT_EQ(c.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT, 3);
    EXPECT_TRUE(set_untouched(c, 4));

    // Component count and composition code belong to each side's first data set.
    EXPECT_EQ(header(c, 1, 18), 2.0);
    EXPECT_EQ(header(c, 3, 18), 3.0);
    EXPECT_EQ(header(c, 2, 18), M);
    EXPECT_EQ(GetComponentCountTS(state), 2);
    EXPECT_EQ(GetComponentCountOT(state), 3);
    // A code of 0 becomes 1 and goes back to the host, unless the user set it.
    EXPECT_EQ(header(c, 1, 17), 1.0);
    EXPECT_EQ(header(c, 3, 17), 1.0);
    EXPECT_EQ(text_of(S, "CompSpcTS"), "1");
    EXPECT_EQ(text_of(S, "CompSpcOT"), "0");
    EXPECT_TRUE(lines.empty());
}

TEST_F(PropertyTransferTest, PointsConstantsAndCompositionsAtTheirPlaces) {
    const HostCase h;
    from_host(h);
    struct Curve { int64_t s, c, d; };
    for (Curve cv : {Curve{0, 0, 1}, Curve{0, 1, 2}, Curve{1, 0, 3}}) {
        SCOPED_TRACE("data set " + std::to_string(cv.d));
        for (const Place& p : PLACES) {
            SCOPED_TRACE(p.name);
            for (int64_t k = 1; k <= 24; ++k) {
                const double want = k <= h.points && has_values(p.name, cv.s, cv.c) ? curve_value(p.name, cv.s, cv.c, k) : M;
                EXPECT_EQ(p.table ? table_point(c, cv.d, p.where, k) : column_point(c, cv.d, p.where, k), want) << k;
            }
        }
        for (int64_t j = 1; j <= 3; ++j)
            for (int64_t ph = 1; ph <= 3; ++ph)
                for (int64_t k = 1; k <= h.points; ++k)
                    EXPECT_EQ(fraction(c, cv.d, k, j, ph), j <= h.components[cv.s] ? fraction_value(ph, j, cv.s, cv.c, k) : M);
    }
    // Constants of the tube side in data set 1, of the outside in data set 3: 12 values apart.
    struct Side { int64_t s, d; };
    for (Side sd : {Side{0, 1}, Side{1, 3}}) {
        for (int64_t j = 1; j <= 50; ++j) {
            for (const Word& w : WORDS)
                EXPECT_EQ(constant(c, sd.d, j, w.word), j <= h.components[sd.s] ? constant_value(w.word, sd.s, j) : M);
            EXPECT_EQ(constant(c, sd.d, j, 7), j <= h.components[sd.s] ? 0.1 * j + sd.s : M);
            for (int64_t word : {1, 5, 6, 12}) EXPECT_EQ(constant(c, sd.d, j, word), M) << "word " << word;
        }
    }
    for (int64_t j = 1; j <= 50; ++j) EXPECT_EQ(constant(c, 2, j, 2), M);
}

TEST_F(PropertyTransferTest, WithoutTubeSideCurvesTheOutsideCurveIsSetOne) {
    HostCase h;
    h.curves[0] = 0;
    from_host(h);
    EXPECT_EQ(header(c, 1, 1), 2.0);
    EXPECT_EQ(header(c, 1, 3), 1.0);
    EXPECT_EQ(header(c, 1, 7), pressure_value(1, 0));
    EXPECT_EQ(table_point(c, 1, 14, 1), curve_value("VaporDensity", 1, 0, 1));
    // Both sides' first data set is set 1: the outside's component data are the ones that stay.
    EXPECT_EQ(header(c, 1, 18), 3.0);
    EXPECT_EQ(constant(c, 1, 3, 2), constant_value(2, 1, 3));
    EXPECT_EQ(c.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT, 1);
    EXPECT_TRUE(set_untouched(c, 2));
}

TEST_F(PropertyTransferTest, OneStreamOnTheHostFillsTheTubeSideOnly) {
    HostCase h;
    h.streams = 1;
    from_host(h);
    EXPECT_EQ(header(c, 1, 1), 1.0);
    EXPECT_EQ(header(c, 2, 1), 1.0);
    EXPECT_TRUE(set_untouched(c, 3));
    EXPECT_EQ(c.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT, 2);
    EXPECT_EQ(text_of(S, "CompSpcOT"), "0");
}

TEST_F(PropertyTransferTest, CheckCallMovesNothing) {
    from_host(HostCase{});
    const auto records = c.PROPERTY_SET_RECORDS;
    const auto columns = c.STREAM_PROPERTY_RECORDS;
    HostCase empty;
    empty.values = false;
    ArrayMap A2;
    ScalarMap S2;
    build_host(empty, A2, S2);
    TransferPropertyData(c, state, A2, S2, 0, 0);
    expect_host_holds_no_values(A2, S2);
    EXPECT_TRUE(std::equal(records.begin(), records.end(), c.PROPERTY_SET_RECORDS.begin()));
    EXPECT_TRUE(std::equal(columns.begin(), columns.end(), c.STREAM_PROPERTY_RECORDS.begin()));
}

// The host's case into the records and out again into an empty host: every value comes back as it
// was, marked as the engine's (source 2).
TEST_F(PropertyTransferTest, ImportWritesTheRecordsBackWithSourceTwo) {
    from_host(HostCase{});
    HostCase empty;
    empty.values = false;
    ArrayMap A2;
    ScalarMap S2;
    build_host(empty, A2, S2);
    TransferPropertyData(c, state, A2, S2, 0, 1);

    int64_t compared = 0;
    for (const auto& [name, a] : A.entries()) {
        if (name.find("Symb") != std::string::npos) continue;
        SCOPED_TRACE(name);
        const ArrayLink* b = A2[name];
        ASSERT_NE(b, nullptr);
        for (int64_t i = 1; i <= a.size(); ++i) {
            const HostValue want = a.element(i);
            const HostValue got = b->element(i);
            EXPECT_EQ(got.text, want.text) << "element " << i;
            if (!want.text.empty()) {
                EXPECT_EQ(got.source, 2) << "element " << i;
                ++compared;
            }
        }
        EXPECT_EQ(b->nonEmptySize(), a.nonEmptySize());
    }
    // By hand: 22 curve arrays x 3 curves x 4 points less the two absent density curves (256),
    // compositions 3 phases x (2 + 2 + 3 components) x 4 points (84), 7 x 5 constants, 5
    // composition values, 3 reference pressures.
    EXPECT_EQ(compared, 256 + 84 + 35 + 5 + 3);
    EXPECT_EQ(text_of(S2, "NumCurvTS"), "2");
    EXPECT_EQ(text_of(S2, "NumCurvOT"), "1");
    EXPECT_EQ(S2["NumCurvTS"]->get_source(), 2);
    EXPECT_EQ(text_of(S2, "FlRaRefTS"), "2.5");
    EXPECT_EQ(text_of(S2, "FlRaRefOT"), "7.5");
    EXPECT_EQ(text_of(S2, "CompSpcTS"), "1");
    EXPECT_EQ(A2["Temperature"]->get_streams(), 2);
}

TEST_F(PropertyTransferTest, ImportSkipsTheReferenceOfASetWithoutPressureAndSetsBeyond25) {
    from_host(HostCase{});
    // The outside's set without a pressure, and a fourth outside set beyond record 25.
    c.PROPERTY_SET_RECORDS(1, 2, 3) = M;
    c.PROPERTY_SET_RECORDS(1, 1, 26) = 2.0;
    HostCase empty;
    empty.values = false;
    ArrayMap A2;
    ScalarMap S2;
    build_host(empty, A2, S2);
    TransferPropertyData(c, state, A2, S2, 0, 1);
    EXPECT_EQ(A2["PressureReference"]->element(1).text, "110000");
    EXPECT_EQ(A2["PressureReference"]->element(4).text, "");
    EXPECT_TRUE(S2["FlRaRefOT"]->isEmpty());
    EXPECT_EQ(text_of(S2, "NumCurvOT"), "1");
    EXPECT_EQ(A2["Temperature"]->element(13).text, host_real_to_text(curve_value("Temperature", 1, 0, 1)));
}

// Counts from the host beyond what the records hold: the side (or the whole transfer) is refused
// with a monitor line, and no store is written for it.
TEST_F(PropertyTransferTest, OversizeCountsAreRefusedAndLeaveTheStores) {
    struct Row {
        const char* why;
        HostCase h;
        bool huge_sets;
        const char* says;
        int64_t sets_written;  // data sets 1..this hold the accepted sides' curves
        int64_t outside_set;   // the outside's curve, 0 none
    };
    auto with = [](auto change) {
        HostCase h;
        change(h);
        return h;
    };
    const Row rows[] = {
        {"30 points per curve: nothing moves", with([](HostCase& h) { h.points = 30; }), false,
         "30 points per curve, at most 24", 0, 0},
        {"41 tube-side curves: the outside's curve is set 1", with([](HostCase& h) { h.curves[0] = 41; }), false,
         "tube-side property data refused", 1, 1},
        {"30 + 15 curves: the outside would end at set 45",
         with([](HostCase& h) { h.curves[0] = 30, h.curves[1] = 15, h.sets_per_stream = 30; }), false,
         "would start at 31 and end at 45, at most 40", 30, 0},
        {"51 tube-side components", with([](HostCase& h) { h.components[0] = 51, h.elements_per_set = 60; }), false,
         "51 components, at most 50", 1, 1},
        {"a negative curve count", with([](HostCase& h) { h.curves[0] = -2; }), false,
         "-2 property curves", 1, 1},
        {"three streams: the third is not taken", with([](HostCase& h) { h.streams = 3; }), false,
         "3 streams on Temperature", 3, 3},
        {"a host layout beyond any index: the outside refused", HostCase{}, true, "array layout", 2, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        auto fresh = std::make_unique<Core>();
        Core& k = *fresh;
        ArrayMap A2;
        ScalarMap S2;
        build_host(r.h, A2, S2);
        if (r.huge_sets) A2["Temperature"]->set_sets(int64_t{1} << 62);
        lines.clear();
        TransferPropertyData(k, state, A2, S2, 1, 0);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].substr(0, 4), "WYP|");
        EXPECT_NE(lines[0].find(r.says), std::string::npos) << lines[0];
        EXPECT_EQ(k.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT, r.sets_written);
        for (int64_t d = r.sets_written + 1; d <= MAX_PROPERTY_SETS; ++d) EXPECT_TRUE(set_untouched(k, d)) << d;
        for (int64_t d = 1; d <= r.sets_written; ++d) {
            EXPECT_EQ(header(k, d, 1), d == r.outside_set ? 2.0 : 1.0) << d;
        }
    }
}

TEST_F(PropertyTransferTest, RefusedComponentCountIsNotSaved) {
    HostCase h;
    h.components[0] = 51;
    h.elements_per_set = 60;
    from_host(h);
    EXPECT_EQ(GetComponentCountTS(state), 0);
    EXPECT_EQ(GetComponentCountOT(state), 3);
}

// A host whose maps lack one name the transfer looks up: the transfer ends there, the result
// names it, and the monitor says so, except for the tube side's databank choice, whose absence
// means the host gives no property data. Nothing reaches the records; in particular a host without
// component constants does not leave a component count behind with nothing beside it.
TEST_F(PropertyTransferTest, AMissingHostVariableEndsTheTransferAndIsNamed) {
    struct Row {
        const char* name;
        bool reported;
        int16_t counts_ts;  // the saved component counts: set once the databank look-ups pass
    };
    const Row rows[] = {
        {"DBToBeUsedTS", false, 0}, {"QlamDBSymbTS", true, 0},      {"DBToBeUsedOT", true, 0},
        {"KOVELDBSymbOT", true, 0}, {"Temperature", true, 2},       {"PressureReference", true, 2},
        {"CompMolecularWeight", true, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ArrayMap full_a, host_a;
        ScalarMap full_s, host_s;
        build_host(HostCase{}, full_a, full_s);
        for (const auto& [name, a] : full_a.entries())
            if (name != r.name) host_a.create(name) = a;
        for (const auto& [name, v] : full_s.entries())
            if (name != r.name) host_s.create(name) = v;
        auto fresh = std::make_unique<Core>();
        Core& k = *fresh;
        PropertyTransferState st;
        st.monitor = state.monitor;
        lines.clear();

        const PropertyTransferResult result = TransferPropertyData(k, st, host_a, host_s, 1, 0);
        EXPECT_EQ(result.missing, r.name);
        if (r.reported) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find(std::string("WYP|-- host property data incomplete: no ") + r.name),
                      std::string::npos) << lines[0];
        } else {
            EXPECT_TRUE(lines.empty());
        }
        EXPECT_EQ(GetComponentCountTS(st), r.counts_ts);
        EXPECT_EQ(k.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT, 0);
        for (int64_t d = 1; d <= MAX_PROPERTY_SETS; ++d) EXPECT_TRUE(set_untouched(k, d)) << d;
    }
    // A complete host names nothing.
    EXPECT_EQ(TransferPropertyData(c, state, A, S, 1, 0).missing, "DBToBeUsedTS");
    build_host(HostCase{}, A, S);
    EXPECT_EQ(TransferPropertyData(c, state, A, S, 1, 0).missing, "");
}

// An import into a host without component constants writes nothing to the host, curve counts
// included.
TEST_F(PropertyTransferTest, ImportIntoAHostWithoutConstantsWritesNothing) {
    from_host(HostCase{});
    HostCase empty;
    empty.values = false;
    ArrayMap full, A2;
    ScalarMap S2;
    build_host(empty, full, S2);
    for (const auto& [name, a] : full.entries())
        if (name != "CompMolecularWeight") A2.create(name) = a;
    lines.clear();
    EXPECT_EQ(TransferPropertyData(c, state, A2, S2, 0, 1).missing, "CompMolecularWeight");
    EXPECT_EQ(lines.size(), 1u);
    expect_host_holds_no_values(A2, S2);
}

TEST(EnsureStreamCount, GrowsOnlyToTheHostInTheDirectionOut) {
    struct Row { int64_t streams, count, direction, want; const char* why; };
    const Row rows[] = {{1, 2, 0, 2, "fewer streams: set"},
                        {3, 2, 0, 3, "more streams: kept"},
                        {1, 2, 1, 1, "into the engine: nothing"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        ArrayMap A;
        A.create("LiquidDensity").set_streams(r.streams);
        EnsureStreamCount(A, "LiquidDensity", r.count, r.direction);
        EnsureStreamCount(A, "NotThere", r.count, r.direction);
        EXPECT_EQ(A["LiquidDensity"]->get_streams(), r.want);
        EXPECT_EQ(A["NotThere"], nullptr);
    }
}


}  // namespace WYMO_TEST_FILE
}  // namespace wymo
