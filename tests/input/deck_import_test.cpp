#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/deck/deck_blocks.h"
#include "core/deck/deck_units.h"
#include "core/exchange/exchange_blocks.h"
#include "core/input/deck_import.h"
#include "core/input/deck_writer.h"
#include "core/input/input_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/message_blocks.h"
#include "core_test.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

constexpr double DEG = 3.1415926 / 180.0;  // the reader's own degree factor

class DeckImport : public CoreTest {
protected:
    int64_t run_status = 2;
    int64_t data_set_word = 0;
    int64_t restart_word = 2;

    // The import road as the main routine runs it: the deck open on the input deck unit.
    void import_file(const std::string& path) {
        c.QDVICE.MREADQ = 15;
        UnitOpenRequest request;
        request.name = path;
        request.status = UnitOpenStatus::Old;
        request.action = UnitAction::Read;
        ASSERT_EQ(c.units.open(15, request), UnitStatus::Ok) << path;
        run_status = 2;
        restart_word = 2;
        IMPORT_INPUT_DECK(c, run_status, data_set_word, restart_word);
        c.units.close(15);
    }
    void import_text(const std::string& text) {
        TextDeckSource source(text);
        run_status = 2;
        restart_word = 2;
        IMPORT_INPUT_DECK(c, run_status, data_set_word, restart_word, source);
    }
    const EXCHANGE_BLOCK& x() const { return c.EXCHANGE_BLOCK; }
    bool recorded(int64_t number) const {
        for (int64_t i = 1; i <= c.MESSAGE_STORE.count; ++i)
            if (c.MESSAGE_STORE.number(i) == number) return true;
        return false;
    }
};

std::string example(const char* name) { return std::string(WYMO_EXAMPLES) + "/" + name; }


// Both example decks describe one exchanger, one in the deck's SI units and one in British units.
// Each expected value is the SI deck's entry worked by hand into pure SI (mm / 1000, deg C +
// 273.15, bar x 1e5, kg/h / 3600, degrees x pi / 180); the British deck's entries were rounded to
// six digits, so both must match to 1e-5.
TEST_F(DeckImport, ExampleDecksImportInPureSi) {
    for (const char* deck : {"forced_draught_water_cooler_si.wyi", "forced_draught_water_cooler_british.wyi"}) {
        SCOPED_TRACE(deck);
        import_file(example(deck));
        EXPECT_EQ(run_status, 2);
        EXPECT_EQ(data_set_word, 2);
        EXPECT_EQ(c.DECK_IMPORT.deck_status.warnings, 0);
        EXPECT_EQ(c.DECK_IMPORT.deck_status.errors, 0);
        EXPECT_EQ(c.DECK_IMPORT.program_mode, 9);  // SIMU: standard simulation

        struct Cell {
            double got, want;
            const char* what;
        };
        const Cell cells[] = {
            {x().EXCH_GEOMETRY(2, 2), 0.1524, "103.2 header depth 152.4 mm / 6 in"},
            {x().EXCH_GEOMETRY(4, 4), 90 * DEG, "105.4 air flow direction 90 deg"},
            {x().EXCH_GEOMETRY(2, 5), 40, "106.2 tubes per row"},
            {x().EXCH_GEOMETRY(2, 34), 6.096, "109.2 effective tube length 6096 mm / 240 in"},
            {x().EXCH_GEOMETRY(3, 34), 6.2218, "109.3 total tube length"},
            {x().EXCH_GEOMETRY(4, 34), 0.0635, "109.4 transverse pitch"},
            {x().EXCH_GEOMETRY(5, 34), 30 * DEG, "109.5 layout angle 30 deg"},
            {x().EXCH_GEOMETRY(6, 34), 0.054991, "109.6 longitudinal pitch"},
            {x().EXCH_GEOMETRY(5, 35), 1, "110.5 round tube: deck code 0"},
            {x().EXCH_TUBE_TYPES(1, 1, 1), 0.0211836, "110.1 tube inside diameter"},
            {x().EXCH_TUBE_TYPES(2, 1, 1), 0.0254, "110.2 tube outside diameter"},
            {x().EXCH_TUBE_TYPES(2, 1, 2), 433.07, "111.2 fins per metre / 11 per inch"},
            {x().EXCH_TUBE_TYPES(3, 1, 2), 0.05715, "111.3 fin tip diameter"},
            {x().EXCH_TUBE_TYPES(4, 1, 2), 0.0004064, "111.4 fin thickness"},
            {x().EXCH_GEOMETRY(1, 50), 1, "141.1 tube material left out: material 1"},
            {x().EXCH_GEOMETRY(2, 50), 45, "141.2 tube conductivity, W/m K"},
            {x().EXCH_GEOMETRY(3, 50), 7850, "141.3 tube density, kg/m3"},
            {x().EXCH_GEOMETRY(4, 50), 62, "141.4 fin material left out: material 62"},
            {x().EXCH_TUBE_TYPES(5, 1, 6), 205, "fin conductivity of tube type 1"},
            {x().EXCH_GEOMETRY(3, 58), 2.4384, "162.3 fan diameter"},
            {x().EXCH_PROCESS(2, 1), 25000 / 3600.0, "tube-side 202.2 water flow, kg/s"},
            {x().EXCH_PROCESS(1, 6), 343.15, "tube-side 204.1 inlet 70 C / 158 F"},
            {x().EXCH_PROCESS(2, 6), 323.15, "tube-side 204.2 outlet 50 C / 122 F"},
            {x().EXCH_PROCESS(3, 6), 5.0e5, "tube-side 204.3 inlet pressure 5 bar"},
            {x().EXCH_PROCESS(4, 6), 0.5e5, "tube-side 204.4 pressure drop"},
            {x().EXCH_PROCESS(2, 14), 0.00018, "240.2 fouling resistance, m2 K/W"},
            {x().EXCH_PROCESS(2, 18), 180000 / 3600.0, "x-side 202.2 air flow, kg/s"},
            {x().EXCH_PROCESS(1, 23), 303.15, "x-side 204.1 inlet 30 C / 86 F"},
            {x().EXCH_PROCESS(3, 23), 101325, "x-side 204.3 inlet pressure"},
            {x().EXCH_PROCESS(1, 28), 303.15, "251.1 design dry-bulb"},
            {x().EXCH_OPTIONS(2, 8), 10, "020.2 steps per tube"},
            {x().EXCH_OPTIONS(5, 8), 3, "020.5 from SIMU"},
        };
        for (const Cell& e : cells) EXPECT_NEAR(e.got, e.want, 1e-5 * std::abs(e.want)) << e.what;
        EXPECT_EQ(x().EXCH_PROCESS(2, 23), MISSING_VALUE) << "x-side outlet left to the calculation";
        EXPECT_EQ(x().EXCH_GEOMETRY(1, 61), MISSING_VALUE) << "no fan curve";

        // The property lines: one stream data set, now in pure SI (unit set 0): the water of the
        // tables, 40 C = 313.15 K, 5 bar, 958.4 kg/m3 at 100 C, 4.179 kJ/kg K, 209.3 kJ/kg at
        // 50 C. The decks' five digits bound the tolerance.
        const PROPERTY_EXCHANGE_CONTROL& px = c.PROPERTY_EXCHANGE_CONTROL;
        ASSERT_EQ(px.PROPERTY_SET_COUNT, 1);
        EXPECT_EQ(c.PROPERTY_NAME_STORE.SET_SHORT_NAME(1), "COOLING WATER");
        EXPECT_EQ(px.SET_UNIT_SET(1), UNIT_SET_PURE_SI);
        const Cell properties[] = {
            {c.PROPERTY_SET_RECORDS(1, 1, 1), 1.0, "stream 1"},
            {c.PROPERTY_SET_RECORDS(1, 2, 1), 5.0e5, "303.1 pressure"},
            {c.PROPERTY_SET_RECORDS(3, 2, 1), 18.015, "303.3 molecular weight"},
            {c.PROPERTY_SET_RECORDS(4, 2, 1), 313.15, "303.4 lower temperature 40 C"},
            {c.PROPERTY_SET_RECORDS(5, 2, 1), 373.15, "303.5 upper temperature 100 C"},
            {c.PROPERTY_SET_RECORDS(1, 4, 1), 313.15, "311 point 1"},
            {c.PROPERTY_SET_RECORDS(1, 9, 1), 958.4, "312 point 7"},
            {c.PROPERTY_SET_RECORDS(1, 12, 1), 4179, "313 point 1"},
            {c.PROPERTY_SET_RECORDS(1, 16, 1), 0.653e-3, "314 point 1, Pa s"},
            {c.PROPERTY_SET_RECORDS(1, 20, 1), 0.631, "315 point 1"},
            {c.PROPERTY_SET_RECORDS(1, 24, 1), 69.6e-3, "316 point 1, N/m"},
            {c.PROPERTY_SET_RECORDS(1, 28, 1), 313.15, "321 point 1"},
            {c.PROPERTY_SET_RECORDS(2, 32, 1), 209300, "322 point 2"},
            {c.STREAM_PROPERTY_RECORDS(7, 12, 1), 958.4, "column 12 point 7"},
            {c.STREAM_PROPERTY_RECORDS(2, 22, 1), 209300, "column 22 point 2"},
        };
        for (const Cell& e : properties) EXPECT_NEAR(e.got, e.want, 2e-4 * std::abs(e.want)) << e.what;
        EXPECT_EQ(c.PROPERTY_SET_RECORDS(2, 5, 1), MISSING_VALUE);  // point 8: none
        EXPECT_EQ(c.PROPERTY_SET_RECORDS(1, 36, 1), 0.0);            // quality 0 stays
        EXPECT_EQ(c.DECK_IMPORT.property_status.warnings, 0);
        EXPECT_EQ(c.CHECK_MESSAGE_LIST.code(c.CHECK_MESSAGE_LIST.count), 86);  // completed without warning
    }
}

// Both decks leave the same property records: every value of the data set agrees to the
// British deck's five digits.
TEST_F(DeckImport, ExampleDecksAgreeOnThePropertyRecords) {
    import_file(example("forced_draught_water_cooler_si.wyi"));
    const PropertySetRecords si_records = c.PROPERTY_SET_RECORDS;
    import_file(example("forced_draught_water_cooler_british.wyi"));
    int64_t compared = 0;
    for (int64_t row = 1; row <= SET_RECORD_ROWS; ++row)
        for (int64_t f = 1; f <= RECORD_FIELDS; ++f) {
            const double a = si_records(f, row, 1), b = c.PROPERTY_SET_RECORDS(f, row, 1);
            EXPECT_EQ(IS_GIVEN(a), IS_GIVEN(b)) << f << "," << row;
            if (!IS_GIVEN(a)) continue;
            EXPECT_NEAR(b, a, 2e-4 * std::abs(a)) << f << "," << row;
            ++compared;
        }
    EXPECT_GT(compared, 60);
}

// A data set in point layout (lines 310: one line a point) is converted, and handed on in the
// table layout the host's arrays hold (Temperature[], LiquidDensity[], ...): each table whole,
// not the rows of points read as tables (the default road refused such a deck at its check).
TEST_F(DeckImport, PointLayoutPropertyLinesConvertIntoTables) {
    import_text("START WYMO6 B SIMU\n301 S    1 WATER\n302 1 0 0 1\n303 5\n"
                "310 40 992.2 4.179\n310 50 988.0 4.181\nEXEC\n");
    ASSERT_EQ(run_status, 2);
    ASSERT_EQ(c.PROPERTY_EXCHANGE_CONTROL.SET_LINE_STYLE(1), LINE_STYLE_TABLES);
    const auto at = [&](int64_t table, int64_t point) { return c.PROPERTY_SET_RECORDS(point, set_table_row(table), 1); };
    EXPECT_NEAR(at(TABLE_LIQUID_TEMPERATURE, 1), 313.15, 1e-9);
    EXPECT_NEAR(at(TABLE_LIQUID_TEMPERATURE, 2), 323.15, 1e-9);
    EXPECT_EQ(at(TABLE_LIQUID_TEMPERATURE, 3), MISSING_VALUE);
    EXPECT_NEAR(at(TABLE_LIQUID_DENSITY, 1), 992.2, 1e-9);
    EXPECT_NEAR(at(TABLE_LIQUID_DENSITY, 2), 988.0, 1e-9);
    EXPECT_NEAR(at(3, 1), 4179, 1e-3);  // specific heat, J/kg K
    EXPECT_NEAR(at(3, 2), 4181, 1e-3);
    EXPECT_EQ(at(4, 1), MISSING_VALUE) << "no viscosity given";
    EXPECT_NEAR(c.PROPERTY_SET_RECORDS(1, 2, 1), 5e5, 1e-6);
}

// A deck written in British units from an import reads back to the same exchange block: the
// writer gives the angles, codes and unit-bearing values back in the deck's own form.
TEST_F(DeckImport, BritishDeckWrittenFromAnImportReadsBackTheSame) {
    TempFolder dir;
    import_file(example("forced_draught_water_cooler_si.wyi"));
    ASSERT_EQ(run_status, 2);
    const EXCHANGE_BLOCK first = c.EXCHANGE_BLOCK;

    // The arrays are pure SI now: the writer converts from set 0 to British.
    for (int64_t k : {UNITS_OPTIONS, UNITS_GEOMETRY, UNITS_TUBE_SIDE, UNITS_X_SIDE, UNITS_DISTRIBUTION})
        deck_block_unit_set(c, k) = UNIT_SET_PURE_SI;
    DeckArrays& d = c.deck_arrays;
    WRITE_INPUT_DECK(c, 1, UNIT_SET_BRITISH, dir.file("british.wyi"), d.DTDS, d.DTGM, d.DTOP, d.DTPF, d.DTPR);
    const std::string written = dir.read("british.wyi");
    EXPECT_NE(written.find("109       160.      240. 244.95276       2.5       30.     2.165"), std::string::npos)
        << written;

    import_file(dir.file("british.wyi"));
    ASSERT_EQ(run_status, 2);
    EXPECT_EQ(c.DECK_IMPORT.deck_status.warnings, 0);
    EXPECT_NEAR(x().EXCH_GEOMETRY(2, 34), 6.096, 1e-12);  // 240 in

    // Cell for cell over the twelve tables. Tolerance: the writer keeps eight digits, seven
    // decimals at most and four for temperatures, so a small value such as a fouling resistance
    // keeps only five significant digits in British units.
    const double* a = &first.EXCH_OPTIONS(1, 1);
    const double* b = &c.EXCHANGE_BLOCK.EXCH_OPTIONS(1, 1);
    const int64_t cells = &first.EXCH_INSERTS(3, 3) - a + 1;
    const int64_t row_021 = &first.EXCH_OPTIONS(1, 9) - a;  // 021 is a record the writer leaves out
    int64_t compared = 0;
    for (int64_t i = 0; i < cells; ++i) {
        if (i >= row_021 && i < row_021 + 6) continue;
        if (!IS_GIVEN(a[i])) {
            EXPECT_EQ(IS_GIVEN(b[i]), 0) << "cell " << i;
            continue;
        }
        EXPECT_NEAR(b[i], a[i], 2e-5 * std::abs(a[i]) + 1e-12) << "cell " << i;
        ++compared;
    }
    EXPECT_GT(compared, 30);
}

TEST_F(DeckImport, FaultsAndWarnings) {
    // Fatal format faults: message and run status 1, and what the deck gave before the fault
    // reaches the exchange block, converted (109.2: 6096 mm); a previous import's values do not
    // (103.2). A fault before this deck's START line was read leaves the exchange block as reset.
    struct Fatal { const char* deck; int64_t message; bool read; const char* why; };
    const Fatal fatal[] = {
        {"START WYMO6 B SIMU\n101 GEOM S\n109 160 6096 * * 30\n", 1, true, "no EXEC or FINISH"},
        {"START WYMO6 B SIMU\n101 GEOM S\n109 160 6096\n101 GEOM S\nEXEC\n", 7, true, "second geometry header"},
        {"START WYMO6 B SIMU\n109 160 6096\nCHANGE\nEXEC\n", 4, true, "a CHANGE line"},
        {"START WYMO7 B SIMU\n109 160 6096\nEXEC\n", 3, false, "a wrong program word: no data set"},
        {"109 160 6096\nEXEC\n", 3, false, "no START line"},
    };
    for (const Fatal& f : fatal) {
        SCOPED_TRACE(f.why);
        import_text("START WYMO6 B SIMU\n101 GEOM S\n103 1 152.4\n109 160 6096\nEXEC\n");
        ASSERT_EQ(run_status, 2);
        import_text(f.deck);
        EXPECT_EQ(run_status, 1);
        EXPECT_TRUE(recorded(f.message));
        EXPECT_EQ(x().EXCH_GEOMETRY(2, 2), MISSING_VALUE) << "the previous import's 103.2";
        if (f.read)
            EXPECT_NEAR(x().EXCH_GEOMETRY(2, 34), 6.096, 1e-12);
        else
            EXPECT_EQ(x().EXCH_GEOMETRY(2, 34), MISSING_VALUE);
    }

    // A deck that holds no data set (FINISH alone) brings nothing: the previous import's deck
    // arrays must not come back as this import's values.
    import_text("START WYMO6 B SIMU\n101 GEOM S\n109 160 6096\nEXEC\n");
    ASSERT_NEAR(x().EXCH_GEOMETRY(2, 34), 6.096, 1e-12);
    import_text("FINISH\n");
    EXPECT_NE(data_set_word, 2);
    EXPECT_EQ(x().EXCH_GEOMETRY(2, 34), MISSING_VALUE);

    // A misspelt block name: one warning, the import goes on normally.
    import_text("START WYMO6 B SIMU\n101 GEOX B\n109 160 240\nEXEC\n");
    EXPECT_EQ(run_status, 2);
    EXPECT_EQ(c.DECK_IMPORT.deck_status.warnings, 1);
    EXPECT_NEAR(x().EXCH_GEOMETRY(2, 34), 6.096, 1e-12);
    EXPECT_EQ(x().EXCH_GEOMETRY(3, 34), MISSING_VALUE);
    EXPECT_EQ(c.EXCHANGE_STATUS.EXCH_GEOMETRY(2, 34), 0);

    // A property line that is not recognised counts as a warning, not as a fatal fault.
    import_text("START WYMO6 B SIMU\n301 S    1 WATER\n309 1\nEXEC\n");
    EXPECT_EQ(run_status, 2);
    EXPECT_EQ(c.DECK_IMPORT.deck_status.warnings, 1);
}

// A deck that ends after its process blocks, without EXEC or FINISH: message 1 and run status 1,
// and the cells it read arrive converted into SI but without the derivations made at the end of
// reading: the layout angle stays in degrees, the material and tube shape codes stay the deck's,
// 020.5 and 020.6 are not set, and 270.1 does not reach 204.4.
TEST_F(DeckImport, DeckCutShortArrivesAsFarAsItWasRead) {
    import_text("START WYMO6 B DESI\n101 GEOM B\n109 160 240 * 2.5 30\n110 * * * 1 0\n141 2\n"
                "201 PROC S\n202 1 3600\n204 70 50 5 0.5\n201 PROC B\n202 2\n204 86\n270 120\n");
    EXPECT_EQ(run_status, 1);
    EXPECT_TRUE(recorded(1));
    struct Cell { double got, want; const char* what; };
    const Cell cells[] = {
        {x().EXCH_GEOMETRY(2, 34), 6.096, "109.2 240 in"},
        {x().EXCH_GEOMETRY(4, 34), 0.0635, "109.4 2.5 in"},
        {x().EXCH_GEOMETRY(5, 34), 30, "109.5 still degrees"},
        {x().EXCH_GEOMETRY(5, 35), 0, "110.5 the deck's round-tube code"},
        {x().EXCH_GEOMETRY(1, 50), 2, "141.1 the deck's material code"},
        {x().EXCH_PROCESS(2, 1), 1.0, "tube-side 202.2 3600 kg/h"},
        {x().EXCH_PROCESS(1, 6), 343.15, "tube-side 204.1 70 C"},
        {x().EXCH_PROCESS(4, 6), 0.5e5, "tube-side 204.4 0.5 bar"},
        {x().EXCH_PROCESS(1, 23), 303.15, "x-side 204.1 86 F"},
        {x().EXCH_PROCESS(1, 41), 120, "270.1, never converted"},
    };
    for (const Cell& e : cells) EXPECT_NEAR(e.got, e.want, 1e-5 * std::abs(e.want) + 1e-12) << e.what;
    EXPECT_EQ(x().EXCH_PROCESS(4, 23), MISSING_VALUE) << "x-side 204.4";
    EXPECT_EQ(x().EXCH_OPTIONS(5, 8), MISSING_VALUE) << "020.5";
    EXPECT_EQ(x().EXCH_OPTIONS(6, 8), MISSING_VALUE) << "020.6";
}

// The same exchanger written in the deck's SI units and in British units. Fields without a unit
// kind are SI in both decks and arrive exactly as written; the other fields are converted (mm or
// in, kg/h or lb/h). Every cell of the two imports agrees to the factors' digits, and a deck
// written from the import in either unit set carries the kind-less fields unchanged and reads
// back to the same cells.
TEST_F(DeckImport, FieldsWithoutUnitKindStandAsGivenInEveryUnitSet) {
    const std::string kindless =
        "106 2 40 * 1.8288 * 0.0254\n107 1 0.01905 0.01905 0.0254 0.0254\n"
        "112 2 0.00254 0.004064 0.01524\n115 3 0.00381 0.00508 0.02032\n"
        "164 2.7432 300 1.2 1\n165 47.19 249.1 60 94.39 124.5 70\n";
    const std::string si = "START WYMO6 B SIMU\n101 GEOM S\n" + kindless +
                           "109 160 6096\n170 12192 6096 * * 0.3048\n"
                           "201 PROC S\n202 1 1000 * * 1\n203 0.75 0.25\n221 1.5875 50.8 0.003175\nEXEC\n";
    const std::string british = "START WYMO6 B SIMU\n101 GEOM B\n" + kindless +
                                "109 160 240\n170 480 240 * * 0.3048\n"
                                "201 PROC B\n202 1 2204.62 * * 1\n203 0.75 0.25\n221 0.0625 2 0.003175\nEXEC\n";
    // Kinds of cell: converted by its block's unit set; without a unit kind; without a unit kind
    // and on a line the writer leaves out (164-168).
    enum Kind { CONVERTED, KINDLESS, KINDLESS_NOT_WRITTEN };
    struct Cell { const double* at; double want; Kind kind; const char* what; };
    const EXCHANGE_BLOCK& b = c.EXCHANGE_BLOCK;
    const Cell cells[] = {
        {&b.EXCH_GEOMETRY(4, 5), 1.8288, KINDLESS, "106.4 largest support spacing, m"},
        {&b.EXCH_GEOMETRY(6, 5), 0.0254, KINDLESS, "106.6 support width, m"},
        {&b.EXCH_GEOMETRY(2, 6), 0.01905, KINDLESS, "107.2 inlet header wall, m"},
        {&b.EXCH_GEOMETRY(3, 6), 0.01905, KINDLESS, "107.3 other header wall"},
        {&b.EXCH_GEOMETRY(4, 6), 0.0254, KINDLESS, "107.4 inlet tubesheet"},
        {&b.EXCH_GEOMETRY(5, 6), 0.0254, KINDLESS, "107.5 other tubesheet"},
        {&b.EXCH_TUBE_TYPES(2, 1, 3), 0.00254, KINDLESS, "112.2 stud width"},
        {&b.EXCH_TUBE_TYPES(3, 1, 3), 0.004064, KINDLESS, "112.3 serration width"},
        {&b.EXCH_TUBE_TYPES(4, 1, 3), 0.01524, KINDLESS, "112.4 serration length"},
        {&b.EXCH_TUBE_TYPES(4, 2, 3), 0.02032, KINDLESS, "115.4 serration length of the second fin"},
        {&b.EXCH_GEOMETRY(1, 60), 2.7432, KINDLESS_NOT_WRITTEN, "164.1 characteristic fan diameter"},
        {&b.EXCH_GEOMETRY(3, 60), 1.2, KINDLESS_NOT_WRITTEN, "164.3 reference air density"},
        {&b.EXCH_FAN_CURVE(1, 1), 47.19, KINDLESS_NOT_WRITTEN, "165.1 volume flow"},
        {&b.EXCH_FAN_CURVE(2, 1), 249.1, KINDLESS_NOT_WRITTEN, "165.2 static pressure"},
        {&b.EXCH_FAN_CURVE(2, 2), 124.5, KINDLESS_NOT_WRITTEN, "165.5 second point's static pressure"},
        {&b.EXCH_GEOMETRY(5, 65), 0.3048, KINDLESS, "170.5 tube length step"},
        {&b.EXCH_PROCESS(1, 2), 0.75, KINDLESS, "203.1 component flow, kg/s"},
        {&b.EXCH_PROCESS(2, 2), 0.25, KINDLESS, "203.2 component flow, kg/s"},
        {&b.EXCH_PROCESS(3, 12), 0.003175, KINDLESS, "221.3 corrosion allowance"},
        // Converted by hand: mm / 1000, in x 0.0254; 1000 kg/h / 3600; 2204.62 lb/h x 0.45359237 / 3600.
        {&b.EXCH_GEOMETRY(2, 34), 6.096, CONVERTED, "109.2 effective tube length"},
        {&b.EXCH_GEOMETRY(1, 65), 12.192, CONVERTED, "170.1 maximum tube length"},
        {&b.EXCH_PROCESS(2, 1), 0.277778, CONVERTED, "202.2 total flow"},
        {&b.EXCH_PROCESS(1, 12), 0.0015875, CONVERTED, "221.1 twisted tape thickness"},
        {&b.EXCH_PROCESS(2, 12), 0.0508, CONVERTED, "221.2 twist pitch"},
    };
    auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        ASSERT_EQ(run_status, 2);
        for (const Cell& e : cells) {
            if (e.kind != CONVERTED)
                EXPECT_EQ(*e.at, e.want) << e.what;
            else
                EXPECT_NEAR(*e.at, e.want, 5e-6 * e.want) << e.what;
        }
    };

    import_text(british);
    check("British deck");
    const EXCHANGE_BLOCK from_british = c.EXCHANGE_BLOCK;
    import_text(si);
    check("SI deck");
    const double* a = &from_british.EXCH_OPTIONS(1, 1);
    const double* s_cells = &c.EXCHANGE_BLOCK.EXCH_OPTIONS(1, 1);
    const int64_t count = &from_british.EXCH_INSERTS(3, 3) - a + 1;
    for (int64_t i = 0; i < count; ++i) EXPECT_NEAR(s_cells[i], a[i], 5e-6 * std::abs(a[i])) << "cell " << i;

    // Written from the pure-SI arrays in each unit set: 107 is the same line in both.
    TempFolder dir;
    for (int64_t k : {UNITS_OPTIONS, UNITS_GEOMETRY, UNITS_TUBE_SIDE, UNITS_X_SIDE, UNITS_DISTRIBUTION})
        deck_block_unit_set(c, k) = UNIT_SET_PURE_SI;
    DeckArrays& d = c.deck_arrays;
    for (int64_t set : {UNIT_SET_SI, UNIT_SET_BRITISH}) {
        const std::string name = set == UNIT_SET_SI ? "si.wyi" : "british.wyi";
        WRITE_INPUT_DECK(c, 1, set, dir.file(name), d.DTDS, d.DTGM, d.DTOP, d.DTPF, d.DTPR);
        EXPECT_NE(dir.read(name).find("107         1.   0.01905   0.01905    0.0254    0.0254         *"),
                  std::string::npos)
            << dir.read(name);
    }
    for (const char* name : {"si.wyi", "british.wyi"}) {
        SCOPED_TRACE(name);
        import_file(dir.file(name));
        ASSERT_EQ(run_status, 2);
        for (const Cell& e : cells) {
            if (e.kind != KINDLESS_NOT_WRITTEN) {
                EXPECT_NEAR(*e.at, e.want, 5e-6 * e.want) << e.what;
            }
        }
    }
}

// Deck values beyond the integer range in every field that the import takes as an integer (a
// count, a code, a side, a material): the reader accepts up to about 1E34, and a field taken as
// an integer must be held within the range, never converted past it. The sanitizer build fails
// on such a conversion; here the import must come through and read the data set.
TEST_F(DeckImport, IntegerFieldsBeyondTheIntegerRangeImport) {
    struct Field { const char* before; const char* item; int64_t field; const char* why; };
    const char* tube_side = "201 PROC B\n202 1\n";
    // The x-side block with user data of all four fins, whose types the format codes decide.
    const char* x_side = "201 PROC B\n202 2\n254 1 2 3 4 5 6\n255 1 2 3 4 5 6\n259 1 2 3 4 5 6\n260 1 2 3 4 5 6\n";
    const char* four_fins = "101 GEOM B\n110 * * * 4\n";
    const Field fields[] = {
        {"001 OPTS B\n", "010", 4, "lines a page"},
        {"001 OPTS B\n", "020", 5, "calculation type"},
        {"001 OPTS B\n", "020", 6, "simulation option"},
        {"101 GEOM B\n", "102", 4, "fan arrangement"},
        {"101 GEOM B\n", "108", 1, "pass layout"},
        {"101 GEOM B\n", "110", 4, "fin types"},
        {"101 GEOM B\n", "110", 5, "tube shape"},
        {four_fins, "141", 1, "tube material"},
        {four_fins, "141", 4, "first fin material"},
        {four_fins, "142", 1, "second fin material"},
        {four_fins, "142", 4, "header material"},
        {four_fins, "143", 1, "third fin material"},
        {four_fins, "143", 4, "fourth fin material"},
        {"101 GEOM B\n160 * 30\n", "160", 1, "louvre type"},
        {"201 PROC B\n", "202", 1, "stream side"},
        {tube_side, "240", 1, "fouling option"},
        {x_side, "250", 1, "x-side option"},
        {x_side, "250", 3, "first fin's data format code"},
        {x_side, "250", 5, "second fin's data format code"},
        {x_side, "251", 3, "humidity kind"},
        {x_side, "258", 1, "third fin's data format code"},
        {x_side, "258", 3, "fourth fin's data format code"},
        {"601 DIST B\n604 1 100\n", "602", 1, "elements along"},
        {"601 DIST B\n604 1 100\n", "602", 2, "elements across"},
        {"", "300", 1, "bank file unit"},
        {"301 S    1 WATER\n", "302", 1, "302.1, read for the tube-side application"},
        {"301 S    1 WATER\n", "302", 3, "302.3, read for the tube-side application"},
    };
    // Both ends of the range and beyond, and the largest the reader accepts (19 digits and an
    // exponent of 15 make its limit of 36).
    const char* values[] = {"1E19", "-1E19", "1E33", "-1E33", "9999999999999999999E15", "-9999999999999999999E15"};
    for (const Field& f : fields) {
        for (const char* v : values) {
            std::string line = std::string(f.item);
            for (int64_t k = 1; k < f.field; ++k) line += " *";
            line += std::string(" ") + v + "\n";
            SCOPED_TRACE(line + " " + f.why);
            EXPECT_NO_THROW(import_text("START WYMO6 B SIMU\n" + std::string(f.before) + line + "EXEC\n"));
            EXPECT_EQ(data_set_word, 2);
        }
    }
}

// The three decks that showed the overflow, each with a neighbour that shows the rule the held
// value follows. A fouling option of 1E19 is no option 4-7, so the fouling curve's parameter is
// not converted and goes to field 5; an element count of 1E19 along the bundle is more than one,
// so the distribution's temperatures are converted (100 F = 310.92778 K), and one of -1E19 is
// not; a data format code of 1E20 has the tens digit 0, so the fin's user data are no
// coefficients and stay as given, where a code of 213 (tens digit 1) converts them
// (1 Btu/h ft2 F = 5.678263 W/m2 K).
TEST_F(DeckImport, ValuesBeyondTheIntegerRangeFollowTheReadersRules) {
    import_text("START WYMO6 B SIMU\n201 PROC B\n202 1\n240 1E19\n242 1 2\nEXEC\n");
    ASSERT_EQ(run_status, 2);
    EXPECT_EQ(x().EXCH_PROCESS(1, 14), 1e19);
    EXPECT_EQ(x().EXCH_FOULING_CURVE(1, 1), 1.0);
    EXPECT_EQ(x().EXCH_FOULING_CURVE(5, 1), 2.0);

    struct Row { const char* deck; double element_1, temperature_1; const char* why; };
    const Row rows[] = {
        {"START WYMO6 B SIMU\n601 DIST B\n602 1E19\n604 1 100\nEXEC\n", 1e19, 310.92778, "1E19 along"},
        {"START WYMO6 B SIMU\n601 DIST B\n602 -1E19\n604 1 100\nEXEC\n", -1e19, 100.0, "-1E19 along"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        import_text(r.deck);
        ASSERT_EQ(run_status, 2);
        EXPECT_EQ(x().EXCH_DISTRIBUTION(1, 1), r.element_1);
        EXPECT_NEAR(x().EXCH_DISTRIBUTION(1, 5), r.temperature_1, 1e-4);
    }

    struct Code { const char* code; double coefficient; const char* why; };
    const Code codes[] = {{"1E20", 2.0, "tens digit 0"},
                          {"213", 2.0 * 5.678263, "tens digit 1"},
                          {"-213", 2.0, "tens digit -1"}};
    for (const Code& k : codes) {
        SCOPED_TRACE(k.why);
        import_text(std::string("START WYMO6 B SIMU\n201 PROC B\n202 2\n250 * * ") + k.code +
                    "\n254 1 2 3 4 5 6\nEXEC\n");
        ASSERT_EQ(run_status, 2);
        EXPECT_EQ(x().EXCH_USER_CORRELATIONS(3, 1, 1), std::strtod(k.code, nullptr));
        EXPECT_NEAR(x().EXCH_USER_CORRELATIONS(2, 1, 2), k.coefficient, 1e-5);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
