#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/error.h"
#include "core/base/missing.h"
#include "core/deck/deck_blocks.h"
#include "core/deck/deck_units.h"
#include "core/input/deck_writer.h"
#include "core/run/blocks_q.h"
#include "core_test.h"
#include "file_size_limit.h"
#include "temp_folder.h"

namespace wymo {

namespace WYMO_TEST_FILE {

std::string row_line(const char* label, FArray<double, 6> row, FArray<int64_t, 6> types, int64_t from = 0,
                     int64_t to = 0) {
    return deck_record_line(label, from, to, ArrayRef<const double>(row.data(), 1, 6), types);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The block unit sets JUCONQ(2) options, (3) geometry, (4) tube side, (5) x-side, (48)
// distribution.
void set_block_units(Core& c, int64_t set) {
    c.QCNTRL.JUNIT(0) = set;
    c.QCNTRL.JUNIT(1) = set;
    c.QCNTRL.JUNIT(2) = set;
    c.QCNTRL.JUNIT(3) = set;
    c.QCNTRL.JUNIT(46) = set;
}


// Print forms worked by hand: fixed point in ten columns, eight digits at most, trailing zeros
// of the decimals dropped, integer codes and temperatures with their own decimals.
TEST(DeckRecordLine, PrintForms) {
    const double M = MISSING_VALUE;
    EXPECT_EQ(row_line("999 ", {123.5, -12.5, 3.0, 25.0, M, 1.0e9}, {0, 0, QTY_INTEGER_CODE, QTY_TEMPERATURE, 0, 0}),
              "999      123.5     -12.5        3.       25.         ***********");
    EXPECT_EQ(row_line("203A", {0.5, 0.0, -1.0e8, 99999999.0, 0.00017, 1.0e-9}, {0, 0, 0, 0, 0, 0}),
              "203A       0.5        0.********** 99999999.   0.00017        0.");
    // A temperature keeps four decimals: 100 000 no longer fits, -9999.9999 still does.
    EXPECT_EQ(row_line("204 ", {100000.0, -9999.5, M, M, M, M}, {QTY_TEMPERATURE, QTY_TEMPERATURE, 0, 0, 0, 0}),
              "204 **********   -9999.5         *         *         *         *");
    EXPECT_EQ(row_line("204 ", {M, M, M, M, M, M}, {0, 0, 0, 0, 0, 0}), "");
}

TEST(DeckRecordLine, ConvertsOnTheWayOut) {
    // 6.096 m is 240 in; 298.15 K is 77 F; 2 bar in psi is 29.0075362 (200000 / 6894.76).
    EXPECT_EQ(row_line("109 ", {100.0, 6.096, MISSING_VALUE, 0.0635, MISSING_VALUE, MISSING_VALUE},
                       {0, QTY_LENGTH, QTY_LENGTH, QTY_LENGTH, 0, QTY_LENGTH}, UNIT_SET_PURE_SI, UNIT_SET_BRITISH),
              "109       100.      240.         *       2.5         *         *");
    EXPECT_EQ(row_line("204 ", {298.15, 2.0e5, MISSING_VALUE, MISSING_VALUE, MISSING_VALUE, MISSING_VALUE},
                       {QTY_TEMPERATURE, QTY_PRESSURE, 0, 0, 0, 0}, UNIT_SET_PURE_SI, UNIT_SET_BRITISH),
              "204        77. 29.007536         *         *         *         *");
}

TEST_F(CoreTest, WriterConvertsHandledRecordsInPlaceOnly) {
    set_block_units(c, UNIT_SET_BRITISH);
    DeckArrays& d = c.deck_arrays;
    d.DTGM(2, 34) = 240.0;   // 109.2 effective tube length, in
    d.DTGM(6, 36) = 0.5;     // 111.6 area scaling factor: a field without a unit kind
    d.DTGM(2, 6) = 0.01905;  // 107.2 a header wall, m: no unit kind, SI in every unit set
    d.DTGM(1, 61) = 47.19;   // 165.1 fan curve volume flow, m3/s: a record the writer leaves out
    d.DTPR(1, 2) = 0.75;     // 203.1 component flow, kg/s: no unit kind
    d.DTOP(1, 9) = 1000.0;   // 021.1 main iterations: a record the writer does not handle
    d.DTPR(1, 6) = 77.0;     // tube-side 204.1 inlet temperature, F
    d.DTPR(2, 16) = 0.001;   // 242.1 fouling curve, under no fouling option 4-7
    d.DTPR(3, 27) = 11.0;    // 250.3 data format code with tens digit 1
    d.DTPR(2, 31) = 10.0;    // 254.2: a heat-transfer coefficient, Btu/h ft2 F
    d.DTPR(5, 32) = 10.0;    // 255.5: 250.5 is missing, so not converted
    d.DTDS(1, 26) = 1.0;     // 604: distribution block with one element, neither converted
    d.DTDS(2, 26) = 77.0;
    d.DTPF(1, 3) = 5.0;      // performance data are never converted

    WRITE_INPUT_DECK(c, 1, UNIT_SET_PURE_SI, "", d.DTDS, d.DTGM, d.DTOP, d.DTPF, d.DTPR);

    EXPECT_NEAR(d.DTGM(2, 34), 6.096, 1e-12);
    EXPECT_NEAR(d.DTPR(1, 6), 298.15, 1e-5);
    EXPECT_NEAR(d.DTPR(2, 31), 56.7826, 1e-9);
    EXPECT_EQ(d.DTGM(6, 36), 0.5);
    EXPECT_EQ(d.DTGM(2, 6), 0.01905);
    EXPECT_EQ(d.DTGM(1, 61), 47.19);
    EXPECT_EQ(d.DTPR(1, 2), 0.75);
    EXPECT_EQ(d.DTOP(1, 9), 1000.0);
    EXPECT_EQ(d.DTPR(2, 16), 0.001);
    EXPECT_EQ(d.DTPR(5, 32), 10.0);
    EXPECT_EQ(d.DTDS(2, 26), 77.0);
    EXPECT_EQ(d.DTPF(1, 3), 5.0);
    EXPECT_EQ(d.DTGM(1, 34), MISSING_VALUE);

    // Fouling option 5: the curve's parameter is a temperature; the resistance ft2 F h/Btu.
    d.DTPR(1, 14) = 5.0;
    d.DTPR(1, 16) = 0.001;
    d.DTPR(2, 16) = 212.0;
    set_block_units(c, UNIT_SET_BRITISH);
    WRITE_INPUT_DECK(c, 1, UNIT_SET_PURE_SI, "", d.DTDS, d.DTGM, d.DTOP, d.DTPF, d.DTPR);
    EXPECT_NEAR(d.DTPR(1, 16), 0.00017611, 1e-12);
    EXPECT_NEAR(d.DTPR(2, 16), 373.15, 1e-5);
}

TEST_F(CoreTest, WriterWritesACompleteDeck) {
    TempFolder dir;
    set_block_units(c, UNIT_SET_PURE_SI);
    DeckArrays& d = c.deck_arrays;
    d.DTOP(1, 8) = 1.0;      // 020.1 application
    d.DTGM(2, 34) = 6.096;   // 109.2
    d.DTGM(2, 6) = 0.01905;  // 107.2: no unit kind, written as it stands
    d.DTGM(1, 7) = 12.0;     // 108.1
    d.DTGM(2, 8) = 2.0;      // 108A.2
    d.DTPR(1, 1) = 1.0;      // tube-side 202
    d.DTPR(1, 6) = 298.15;   // tube-side 204.1
    d.DTPR(1, 18) = 2.0;     // x-side 202
    d.DTPF(1, 23) = 4.0;     // a 710 line of performance block 3 only
    // An existing longer file is replaced, not partly overwritten.
    dir.write("out.wyi", std::string(5000, 'x') + "\n");

    WRITE_INPUT_DECK(c, 2, UNIT_SET_BRITISH, dir.file("out.wyi") + "   ", d.DTDS, d.DTGM, d.DTOP, d.DTPF, d.DTPR);

    const std::vector<std::string> expected = {
        "START WYMO6 FIX B SIM0                                      0",
        "001 OPTS B",
        "020         1.         *         *         *         *         *",
        "101 GEOM B",
        "107          *   0.01905         *         *         *         *",
        "108        12.         *         *         *         *         *",
        "108A         *        2.         *         *         *         *",
        "109          *      240.         *         *         *         *",
        "201 PROC B",
        "202         1.         *         *         *         *         *",
        "204        77.         *         *         *         *         *",
        "201 PROC B",
        "202         2.         *         *         *         *         *",
        "701 PERF B",
        "701 PERF B",
        "701 PERF B",
        "710         4.         *         *         *         *         *",
        "EXEC",
        "FINISH"};
    EXPECT_EQ(lines_of(dir.read("out.wyi")), expected);
    // Writing leaves the arrays as they were.
    EXPECT_EQ(d.DTGM(2, 34), 6.096);
}

// A deck that cannot be written in full (a file-size limit stands in for a full disk; the
// writes stay in the buffer until the close) is a failure that names the file and the system's
// reason, never a deck silently cut short.
TEST_F(CoreTest, ADeckNotWrittenInFullIsAFailureNamingTheFile) {
    TempFolder dir;
    set_block_units(c, UNIT_SET_PURE_SI);
    DeckArrays& d = c.deck_arrays;
    d.DTOP(1, 8) = 1.0;
    d.DTPR(1, 1) = 1.0;
    std::string what;
    try {
        const FileSizeLimit limit(100);
        WRITE_INPUT_DECK(c, 2, UNIT_SET_BRITISH, dir.file("out.wyi"), d.DTDS, d.DTGM, d.DTOP, d.DTPF, d.DTPR);
    } catch (const CoreError& e) {
        what = e.what();
    }
    EXPECT_NE(what.find("cannot write the deck " + dir.file("out.wyi") + ": " + std::strerror(EFBIG)), std::string::npos)
        << what;
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
