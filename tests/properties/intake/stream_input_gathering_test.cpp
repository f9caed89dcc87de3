#include "core/properties/intake/stream_input_gathering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/records/property_work_tables.h"
#include "core/run/message_blocks.h"
#include "properties/property_check_fixture.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double BAR = 1.0e5;

// Header items of the working tables: line 302 items 1-6 are items 1-6, 303 items 7-12, 304
// items 13-18 (item 9 is the molecular weight).
constexpr int64_t STREAM = 1, VLE_COUNT = 2, PHASE = 3, SOURCE = 4, OUTPUT_CODE = 6, PRESSURE = 7, FLOW = 8,
                  DEPENDENCE = 14, PACKAGE = 15, BASIS = 17, COMPONENTS = 18;

class Gathering : public PropertyCheckTest {
protected:
    FArray<int64_t, PACKAGE_DATA_SETS> units{};  // SI as stored
    FArray<double, PACKAGE_STREAMS> exchanger{};
    int64_t sets = 0;
    const COMPONENT_CURVE_STORE& g = c.COMPONENT_CURVE_STORE;

    void SetUp() override {
        PropertyCheckTest::SetUp();
        RESET_PROPERTY_WORK_TABLES(c);  // as the intake does before gathering
        exchanger.fill(5 * BAR);
        context.unit_set = 0;
    }
    // The next data set, of the stream (none when 0), at a pressure (none when the marker).
    int64_t add_set(int64_t stream, double pressure = 5 * BAR) {
        const int64_t s = ++sets;
        if (stream != 0) header(s, STREAM, stream);
        header(s, PRESSURE, pressure);
        return s;
    }
    void header(int64_t s, int64_t item, double v) { c.PROPERTY_WORK_TABLES.WORK_SET_HEADER(s, item) = v; }
    void point(int64_t s, int64_t p, int64_t column, double v) { c.PROPERTY_WORK_TABLES.WORK_SET_POINTS(s, p, column) = v; }
    double& record(int64_t line, int64_t p, int64_t s) { return c.STREAM_PROPERTY_RECORDS(p, line - 300, s); }
    double& constant(int64_t word, int64_t component, int64_t s) { return c.COMPONENT_CONSTANT_RECORDS(word, component, s); }
    void gather() { GATHER_STREAM_PROPERTY_INPUT(c, context, units, exchanger, status); }
};


// Sets with stream numbers 1, 1, 2: stream 1 owns sets 1-2 and stream 2 set 3. The first set
// without a pressure takes the exchanger pressure silently; a later one is an error and its
// pressure the marker. A stream number outside 1-20 gives the set a slot but no stream; a set
// without a stream number keeps its table lines; lines 317, 320, 336, 337, 347 come from working
// columns 10, 24, 18, 20, 40 and lines 338-340, 348, 349 have no working column.
TEST_F(Gathering, SetsOfEachStreamAndTheirRecords) {
    route(true);
    add_set(1, MISSING_VALUE);
    add_set(1, MISSING_VALUE);
    add_set(2, 3 * BAR);
    add_set(25);
    const int64_t lone = add_set(0);
    record(312, 1, lone) = 42.0;
    const struct { int64_t line, column; } mapped[] = {{317, 10}, {320, 24}, {336, 18}, {337, 20}, {347, 40}};
    for (const auto& m : mapped) point(1, 1, m.column, m.line);
    record(338, 1, 1) = 7.0;
    point(1, 2, 26, 0.8);  // flow index at point 2: a power-law stream
    point(3, 5, 19, 30.0);  // a vapour molecular weight only
    point(3, 6, 12, 1.0e5);  // a vapour phase enthalpy
    gather();

    EXPECT_EQ(g.INPUT_STREAM_COUNT, 2);
    EXPECT_EQ(g.INPUT_FIRST_SET(1), 1);
    EXPECT_EQ(g.INPUT_LAST_SET(1), 2);
    EXPECT_EQ(g.INPUT_FIRST_SET(2), 3);
    EXPECT_EQ(g.INPUT_LAST_SET(2), 3);
    for (int64_t s = 1; s <= 4; ++s) EXPECT_EQ(g.INPUT_SET_SLOT(s), s);
    EXPECT_EQ(g.INPUT_SET_SLOT(lone), 0);
    EXPECT_EQ(record(312, 1, lone), 42.0) << "no stream number: table lines not rebuilt";
    EXPECT_EQ(record(302, 1, 3), 2.0) << "header lines always rebuilt";

    EXPECT_EQ(g.INPUT_SET_PRESSURE(1), 5 * BAR);
    EXPECT_EQ(g.INPUT_SET_PRESSURE(2), MISSING_VALUE);
    EXPECT_EQ(g.INPUT_SET_PRESSURE(3), 3 * BAR);
    EXPECT_EQ(status.errors, 1);
    ASSERT_EQ(entries(3), 1) << "set 2's missing pressure";
    const int64_t e = last_entry(3);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(e), 303);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.case_index(e), 1);

    for (const auto& m : mapped) EXPECT_EQ(record(m.line, 1, 1), m.line) << m.line;
    EXPECT_EQ(record(338, 1, 1), 7.0);
    EXPECT_EQ(g.NON_NEWTONIAN_GIVEN(1), 1);
    EXPECT_EQ(g.NON_NEWTONIAN_GIVEN(2), 0);
    EXPECT_EQ(g.PHASE_MOL_WEIGHT_GIVEN(1), 0);
    EXPECT_EQ(g.PHASE_MOL_WEIGHT_GIVEN(2), 2) << "given, but not the liquid's";
    EXPECT_EQ(g.PHASE_ENTHALPY_GIVEN(2), 1);
    int64_t found = -1;
    ANY_PROPERTY_COLUMN_SET(c, 5, COLUMNS_PHASE_ENTHALPIES, found);
    EXPECT_EQ(found, 0) << "a stream without data sets";
}

// Streams 1 and 3 only: stream 2 has no data sets (entry 801, under which P10 reaches the host).
TEST_F(Gathering, AStreamWithoutDataSets) {
    route(true);
    add_set(1);
    add_set(3);
    gather();
    EXPECT_EQ(g.INPUT_STREAM_COUNT, 3);
    ASSERT_EQ(entries(801), 1);
    const int64_t e = last_entry(801);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(e), 2);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.field(e), 2);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.severity(e), CHECK_ERROR);
    EXPECT_EQ(status.errors, 1);
}

// The stream-wide items of each stream's first set, one stream per case.
TEST_F(Gathering, StreamWideItems) {
    route(true);
    units(2) = 1;  // kg/h: 3600 kg/h is 1 kg/s, and 5 bar is 5e5 Pa
    struct Case {
        int64_t items[2][2];  // (item, value) pairs of the first set, item 0 none
        int64_t extra_sets;
        double flow;  // line 303 item 2, marker for none
        int64_t heat_load_mode, level_mode, source_kind, vle_count, output_code, errors;
        const char* why;
    };
    const Case cases[] = {
        {{{PACKAGE, 5}, {0, 0}}, 0, MISSING_VALUE, 1, 2, 1, 0, 1100, 1, "package 5 requires the flow"},
        {{{PACKAGE, 5}, {0, 0}}, 0, 3600, 1, 2, 1, 0, 1100, 0, "package 5 with the flow (kg/h)"},
        {{{PACKAGE, 0}, {0, 0}}, 0, 2.0, 2, 2, 1, 0, 1100, 0, "package 0 with the flow: mode 2"},
        {{{PACKAGE, 0}, {0, 0}}, 0, MISSING_VALUE, 0, 2, 1, 0, 1100, 0, "package 0 without: mode 0"},
        {{{DEPENDENCE, 1}, {0, 0}}, 1, MISSING_VALUE, 0, 2, 1, 0, 1100, 0, "flag 1: several sets are one level"},
        {{{DEPENDENCE, 2}, {0, 0}}, 0, MISSING_VALUE, 0, 1, 1, 0, 1100, 0, "flag 2: one set counts as several"},
        {{{SOURCE, 3}, {VLE_COUNT, 4}}, 0, MISSING_VALUE, 0, 2, 3, 4, 1100, 0, "data source 3 keeps the VLE count"},
        {{{SOURCE, 1}, {VLE_COUNT, 4}}, 0, MISSING_VALUE, 0, 2, 1, 0, 1100, 0, "data source 1 does not"},
        {{{OUTPUT_CODE, 1111}, {0, 0}}, 0, MISSING_VALUE, 0, 2, 1, 0, 1111, 0, "output code given"},
    };
    int64_t stream = 0;
    for (const Case& k : cases) {
        const int64_t s = add_set(++stream);
        for (const auto& it : k.items)
            if (it[0] != 0) header(s, it[0], it[1]);
        header(s, FLOW, k.flow);
        header(s, PHASE, 1);
        for (int64_t extra = 1; extra <= k.extra_sets; ++extra) add_set(stream, (5.0 + extra) * BAR);
    }
    header(2, PRESSURE, 5.0);  // stream 2's set, in bar
    gather();

    stream = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        ++stream;
        EXPECT_EQ(g.INPUT_HEAT_LOAD_MODE(stream), k.heat_load_mode);
        EXPECT_EQ(g.INPUT_LEVEL_MODE(stream), k.level_mode);
        EXPECT_EQ(g.INPUT_SOURCE_KIND(stream), k.source_kind);
        EXPECT_EQ(g.INPUT_VLE_COMPONENT_COUNT(stream), k.vle_count);
        EXPECT_EQ(g.INPUT_OUTPUT_CODE(stream), k.output_code);
        for (int64_t s = g.INPUT_FIRST_SET(stream); s <= g.INPUT_LAST_SET(stream); ++s)
            EXPECT_EQ(g.INPUT_SET_PHASE(s), 1) << "the first set's phase, copied to its later sets";
    }
    EXPECT_NEAR(g.INPUT_HEAT_LOAD_FLOW(2), 1.0, 1e-6) << "3600 kg/h at the table's 0.000277778";
    EXPECT_EQ(g.INPUT_SET_PRESSURE(2), 5 * BAR);
    EXPECT_EQ(g.INPUT_HEAT_LOAD_FLOW(3), 2.0);
    EXPECT_EQ(status.errors, 1);
    ASSERT_EQ(entries(3), 1);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(last_entry(3)), 303);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.field(last_entry(3)), 2);
}

// The exchanger pressure against the levels: more than 20 % above the higher or below the lower
// gives warning P54 with that level's pressure; its advice follows the stream's pressure
// dependence (2 several levels: extrapolation errors; 1 one level: check the input). Two levels
// within 0.01 % of each other give error P53.
TEST_F(Gathering, PressureLevelsAgainstTheExchangerPressure) {
    add_set(1, 1 * BAR);
    add_set(1, 5 * BAR);
    add_set(2, 1 * BAR);
    add_set(2, 5 * BAR);
    add_set(3, 5 * BAR);
    add_set(4, 1 * BAR);
    add_set(4, 1.000005 * BAR);
    exchanger(1) = 7 * BAR;
    exchanger(2) = 4.5 * BAR;
    exchanger(3) = 0.7 * BAR;
    exchanger(4) = 1 * BAR;
    gather();
    EXPECT_EQ(status.warnings, 2);
    EXPECT_EQ(status.errors, 1);
    const TextLines text = written(SECOND);
    const std::string b18(18, ' ');
    const std::string STARS = " " + std::string(78, '*');
    const TextLines want = {
        "", STARS, "", " ** WARNING P54 ** STREAM 1 DATA INPUT/CALCULATED AT   5.00 bar /   72.5 psi.",
        b18 + " THE EXCHANGER PRESSURE IS   7.00 bar /  101.5 psi.", b18 + " SIGNIFICANT EXTRAPOLATION ERRORS ARE LIKELY.",
        "", STARS, "", " ** WARNING P54 ** STREAM 3 DATA INPUT/CALCULATED AT   5.00 bar /   72.5 psi.",
        b18 + " THE EXCHANGER PRESSURE IS   0.70 bar /   10.2 psi.", b18 + " CHECK INPUT DATA CAREFULLY.",
        "", STARS, "", " *** ERROR P53 *** TWO PRESSURE LEVELS FOR STREAM  4", b18 + " DIFFER BY LESS THAN 0.01 PERCENT."};
    EXPECT_EQ(text, want);
}

// Routed, the warning is entry 824 with the stream, the level's pressure and the exchanger's.
TEST_F(Gathering, PressureWarningRouted) {
    route(true);
    add_set(1, 1 * BAR);
    add_set(1, 5 * BAR);
    exchanger(1) = 7 * BAR;
    gather();
    ASSERT_EQ(entries(824), 1);
    const int64_t e = last_entry(824);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(e), 1);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.values(1, e), 5 * BAR);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.values(2, e), 7 * BAR);
    EXPECT_EQ(status.warnings, 1);
}

// Component records of a stream: presence by fraction, molecular weights, normalised fractions
// and the checked constants. Mass basis 0.25 / 0.75 with M = 16.043 and 44.01: mole fractions
// (0.25 / 16.043) / (0.25 / 16.043 + 0.75 / 44.01) and the rest. The third record has no
// fraction and no molecular weight: listed but absent, its constants unchecked, and the missing
// molecular weight means the weights are not all known. A dipole moment of -32767 is no value.
TEST_F(Gathering, ComponentRecords) {
    route(true);
    const int64_t s = add_set(1);
    header(s, BASIS, 1);
    header(s, COMPONENTS, 3);
    const double methane[] = {0, 16.043, 190.6, 4.6e6, 0.099, 0, 0.25, 0.011, -32767, 111.7, 0.038, 0};
    const double co2[] = {0, 44.01, 304.2, 7.38e6, 0.4401, 0, 0.75, MISSING_VALUE, 0, MISSING_VALUE, MISSING_VALUE, 5};
    for (int64_t w = 1; w <= 12; ++w) {
        constant(w, 1, s) = methane[w - 1] == 0 ? MISSING_VALUE : methane[w - 1];
        constant(w, 2, s) = co2[w - 1] == 0 ? MISSING_VALUE : co2[w - 1];
    }
    constant(3, 3, s) = 1.0e9;  // never checked: the component is absent
    c.SET_PHASE_COMPOSITIONS(2, 1, 1, s) = 0.3;
    // A one-component stream: its fraction defaults to 1.
    const int64_t t = add_set(2);
    header(t, COMPONENTS, 1);
    constant(2, 1, t) = 18.015;
    gather();

    EXPECT_EQ(g.INPUT_COMPONENT_PRESENT(1, 1), 1);
    EXPECT_EQ(g.INPUT_COMPONENT_PRESENT(2, 1), 1);
    EXPECT_EQ(g.INPUT_COMPONENT_PRESENT(3, 1), 2);
    const double a = 0.25 / 16.043, b = 0.75 / 44.01;
    EXPECT_NEAR(g.STREAM_COMPONENT_FRACTIONS(1, 1), a / (a + b), 1e-12);
    EXPECT_NEAR(g.STREAM_COMPONENT_FRACTIONS(2, 1), b / (a + b), 1e-12);
    EXPECT_EQ(g.STREAM_COMPONENT_FRACTIONS(3, 1), 0.0);
    EXPECT_DOUBLE_EQ(g.STREAM_COMPONENT_MASS_FRACTIONS(2, 1), 0.75);
    EXPECT_EQ(g.COMPONENT_MOL_WEIGHTS_KNOWN(1), 0);
    EXPECT_EQ(g.STREAM_COMPONENT_MOL_WEIGHTS(3, 1), MISSING_VALUE);

    struct Count { int64_t k, n; } counts[] = {{2, 2}, {3, 2}, {4, 2}, {7, 2}, {8, 1}, {9, 0}, {10, 1}, {11, 1}, {5, 0}};
    for (const Count& k : counts) EXPECT_EQ(g.COMPONENT_CONSTANT_COUNTS(k.k, 1), k.n) << "constant " << k.k;
    EXPECT_EQ(g.CHECKED_COMPONENT_CONSTANTS(3, 1, 1), 190.6);
    EXPECT_EQ(g.CHECKED_COMPONENT_CONSTANTS(9, 1, 1), MISSING_VALUE);
    EXPECT_EQ(g.CHECKED_COMPONENT_CONSTANTS(12, 2, 1), 5.0) << "unchecked constants keep their values";
    EXPECT_EQ(g.CHECKED_COMPONENT_CONSTANTS(3, 3, 1), MISSING_VALUE);
    EXPECT_EQ(g.PHASE_COMPOSITIONS_GIVEN(1), 1);

    // Constant 5 of CO2, 0.4401, against M / 500 to M / 150: a warning on line 350 item 11.
    ASSERT_EQ(entries(1), 1);
    const int64_t e = last_entry(1);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(e), 350);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.field(e), 11);
    EXPECT_DOUBLE_EQ(c.CHECK_MESSAGE_LIST.values(3, e), 44.01 / 150);
    EXPECT_EQ(status.errors, 0);

    EXPECT_EQ(g.INPUT_COMPONENT_PRESENT(1, 2), 1);
    EXPECT_EQ(g.STREAM_COMPONENT_MASS_FRACTIONS(1, 2), 1.0);
    EXPECT_EQ(g.COMPONENT_MOL_WEIGHTS_KNOWN(2), 1);
    EXPECT_EQ(g.CHECKED_COMPONENT_CONSTANTS(2, 1, 2), 18.015) << "the second component stream's slot";
}

// Only two streams may carry component records. A later one is told so (warning P8, routed as
// 832) and its constants are not kept; the streams after it are still checked.
TEST_F(Gathering, MoreThanTwoStreamsWithComponents) {
    route(true);
    for (int64_t stream = 1; stream <= 4; ++stream) {
        const int64_t s = add_set(stream, stream * BAR);
        exchanger(stream) = stream * BAR;
        header(s, COMPONENTS, 1);
        constant(3, 1, s) = 100.0 * stream;  // critical temperature, K
    }
    add_set(5, MISSING_VALUE);
    gather();
    EXPECT_EQ(g.CHECKED_COMPONENT_CONSTANTS(3, 1, 1), 100.0);
    EXPECT_EQ(g.CHECKED_COMPONENT_CONSTANTS(3, 1, 2), 200.0);
    ASSERT_EQ(entries(832), 2);
    const int64_t e = last_entry(832);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.record(e), 8);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.field(e), 4);
    EXPECT_EQ(c.CHECK_MESSAGE_LIST.case_index(e), 2);
    EXPECT_EQ(status.warnings, 2);
    EXPECT_EQ(g.INPUT_SET_PRESSURE(4), 4 * BAR);
    EXPECT_EQ(g.INPUT_COMPONENT_COUNT(4), 1);
    EXPECT_EQ(g.INPUT_SET_PRESSURE(5), 5 * BAR) << "the stream after them: its first set takes the exchanger pressure";
    EXPECT_EQ(status.errors, 0);

    // Its text is written beside the entry, as for every warning without a code of its own.
    const TextLines text = written(SECOND);
    ASSERT_EQ(text.size(), 10u);
    EXPECT_EQ(text[3], " ** WARNING P8 ** COMPONENT DATA FOR STREAM  3: ONLY 2 STREAMS MAY HAVE COMPONENTS.");
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
