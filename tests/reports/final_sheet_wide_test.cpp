// The final results sheet in line-printer width: the converged cooler's sheet in SI against lines
// placed by hand from the layouts, the British and design-mode lines that differ, the page
// requests of each page length, and the rules the sheet picks its texts and decimals by.
#include "core/reports/final_sheet_wide.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <utility>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/units.h"
#include "core/pages/page_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/run_blocks.h"
#include "reports/final_sheet_fixture.h"
#include "temp_folder.h"

namespace wymo {
namespace WYMO_TEST_FILE {

using test_fixtures::Ruler;
using test_fixtures::rj;

// Logical unit number the report is written to. prepare() stores it in MLNPRQ and opens it, and
// sheet() closes and reopens it, so these places have to agree on the number; a writer pointed at
// another unit would leave r.L empty.
constexpr int64_t UNIT_L = 16;

// Fixture that turns a prepared run into a list of text lines. prepare() fills c and v and opens
// the report unit, sheet() writes the sheet and reads it back from disk, and body() cuts off the
// page heading. A test changes slots of c or v between prepare() and sheet() or body(); the values
// are gathered anew on each call, so one test can run many cases.
class FinalSheetWideTest : public CoreTest {
protected:
    // Holds r.L, the file behind UNIT_L. GoogleTest builds a new fixture object for each test, so
    // the folder object is not shared between tests.
    TempFolder dir;
    // Second input of the sheet beside c. Tests write its fields directly (JSHFA, NFNLR, NTURW),
    // and sheet() passes this same object on, so a change counts from the next call.
    OUTPUT_PHASE_VALUES v;
    // Each test starts from set 1, the SI sheet. Tests that need other units call prepare() again
    // with 2 (British) or 3 (metric). If the ASSERT in prepare() fails here, GoogleTest skips the
    // test body, so nothing runs on a unit that did not open.
    void SetUp() override { prepare(1); }
    // Puts c and v into the state the expected sheets were worked out for. The set number picks
    // the units: 1 SI, 2 British, 3 metric. It returns void because ASSERT_EQ contains a plain
    // return; a failure inside a later call from a test body leaves prepare() only, not the test.
    void prepare(int64_t set) {
        // Start from default values, so that fields changed after an earlier prepare() in the same
        // test do not carry over into the new sheet.
        v = OUTPUT_PHASE_VALUES{};
        test_fixtures::prepare_final_sheet(c, v, set);
        test_fixtures::add_sheet_values(c);
        // This and the assignments below follow the two helper calls, so they hold whatever the
        // helpers store. With 0 the first record has no frame text in columns 77-83;
        // StatusLineAndFrameText covers 1, 3 and 4.
        v.JSHFA = 0;
        c.QDVICE.MWOUTQ = 2;
        c.QCNTRL.INOUTQ = 2;
        // At 64 lines or more the sheet asks for one block of 60 lines and stays on one page.
        // body() and the record numbers of the expected sheets depend on that: a length from 41 to
        // 60 would put a second page heading in the middle.
        c.QDVICE.MLNMXQ = 85;
        c.QDVICE.MLNPRQ = UNIT_L;
        // Together with run status 2 and the zero message counter below, this gives the status
        // line "RUN SUCCESSFUL - WITH  0 WARNING(S)" that both full sheets expect as record 5.
        c.QCNTRL.JWARNQ = 2;
        c.QCNTRL.MESSAGE_COUNTERS(1, 1) = 0;
        // Replace empties the file, so a second prepare() in a test, for instance prepare(2) after
        // the SI setup, leaves no lines of an earlier sheet in front of the new one.
        ASSERT_EQ(c.units.open(UNIT_L, UnitOpenRequest{dir.file("r.L"), UnitOpenStatus::Replace}), UnitStatus::Ok);
    }
    // Writes one sheet and returns its records, page heading included. The file is closed, read,
    // split and then opened again empty, so that each call returns just its own sheet and the unit
    // is ready for the next. The default run status 2 is the successful run of the expected
    // sheets.
    std::vector<std::string> sheet(int64_t run_status = 2) {
        // The printed values are collected from c, v and the result arrays at this moment. A test
        // therefore has to set its slots before the call; changing them afterwards does not alter
        // the lines already returned.
        WRITE_FINAL_RESULTS_WIDE(c, fill_final_sheet_values(c, v, c.FINAL_RESULT_ARRAYS, run_status));
        // The unit is closed before the file is read, so that all records written so far are on
        // disk and not still in a buffer.
        c.units.close(UNIT_L);
        std::istringstream in(dir.read("r.L"));
        std::vector<std::string> out;
        // getline drops the line end but keeps trailing blanks. A record of one blank therefore
        // comes back as " " and an empty record as "", and the expected sheets tell the two apart.
        // The line end after the last record adds no extra entry.
        for (std::string line; std::getline(in, line);) out.push_back(line);
        // EXPECT and not ASSERT, because ASSERT_EQ returns without a value and cannot be used in a
        // function that returns the lines.
        EXPECT_EQ(c.units.open(UNIT_L, UnitOpenRequest{dir.file("r.L"), UnitOpenStatus::Replace}), UnitStatus::Ok);
        return out;
    }
    // The sheet's own records: those after the page heading and its blank section block.
    std::vector<std::string> body(int64_t run_status = 2) {
        // The eight records skipped are the seven heading lines and the blank section block, so
        // entry 0 of the result is left row 1 and entry i is file record i + 9 counted from 1. The
        // sheet must have at least eight records, and a second page would keep its own heading
        // inside the body.
        std::vector<std::string> all = sheet(run_status);
        return std::vector<std::string>(all.begin() + 8, all.end());
    }
};

// The left row number, I2 at column 2.
std::string ln(int n) { return rj(2, std::to_string(n)); }

// The cooler's sheet in SI, checking mode, no warnings, run status 2: every line placed by hand
// from the layouts, with the values worked out from the slots (kg/s x 3600 = kg/h, K - 273.15,
// Pa / 1e5 = bar, m x 1000 = mm, rad x 180 / pi; markers print as 0).
std::vector<std::string> golden_si() {
    // Columns count from 1, and text placed later writes over text placed earlier: in row 44 the
    // unit "(M/S)   " fills columns 98-105 and the velocity then starts at 103. The 34 stars stand
    // on both sides of the status line, in columns 5-38 and 86-119.
    const std::string stars34(34, '*');
    // Diameters and wall thickness of tube types 2 to 4, which this cooler does not have: six
    // columns with the two decimals used for millimetres. The British sheet shows three decimals
    // in the same width.
    const std::string z6 = rj(6, "0.00");
    // Entry i is record i + 1 of the body. Left rows are numbered 1 to 51 and the right-hand block
    // has its own numbers 1 to 24, so an added row on one side moves only that side's numbers. The
    // separators " " hold one blank, while the record before the closing rule is empty; the
    // comparison is exact, so they cannot be swapped.
    std::vector<std::string> g = {
        Ruler().at(2, ln(1)).at(4, "  2").at(7, " PASS").at(12, "  4").at(15, " ROW EXCHANGER     ").at(34, "  1")
            .at(37, " BUNDLE(S)/BAY     ").at(56, "  1").at(59, " BAY(S)/UNIT     ").at(88, " TUBE INCLINATION ")
            .at(106, "  0.0").at(111, " DEGREES"),
        Ruler().at(2, ln(2)).at(4, " APPROX. OVERALL LENGTH/WIDTH/HEIGHT ").at(41, "(M) ").at(45, "  6.50").at(51, "/")
            .at(52, "  2.80").at(58, "/").at(59, "  3.250").at(77, "X-SIDE STREAM FLOW DIRECTION ").at(106, " 90.0")
            .at(111, " DEGREES"),
        // Orientation "IS COUNTER-CURRENT" (27), the U-bend text from column 54, the bank text.
        Ruler().at(2, ln(3)).at(4, " TUBESIDE FLOW ORIENTATION ").at(31, "IS COUNTER-CURRENT         ")
            .at(54, "NO U-BENDS                 ").at(86, "STAGGERED BANK EVEN ROWS TO RIGHT  "),
        Ruler().at(2, ln(4)).at(4, " TOTAL EXTERNAL SURFACE").at(27, "  1833.97").at(36, "M2 ")
            .at(39, "  RATIO(TOTAL/BARE) ").at(59, " 23.56").at(65, "   EXT.SURF./BUNDLE").at(84, "  1833.97")
            .at(93, "M2 ").at(96, "  BARE/BUNDLE").at(109, "    77.83").at(118, "M2 "),
        Ruler().at(5, stars34).at(43, "  RUN SUCCESSFUL - WITH  0 WARNING(S)   ").at(86, stars34),
        Ruler().at(51, "PERFORMANCE OF THE UNIT"),
        Ruler().at(51, std::string(23, '-')),
        Ruler().at(37, "TUBESIDE").at(59, "X-SIDE"),
        Ruler().at(31, "       WATER        ").at(52, "      DRY AIR       ").at(97, "TUBESIDE").at(112, "X-SIDE"),
        Ruler().at(5, "**FLOWRATES**").at(26, "UNITS").at(35, "INLET   OUTLET").at(55, "INLET   OUTLET")
            .at(74, "**STREAM**").at(95, "INLET OUTLET").at(109, "INLET OUTLET"),
        // 6.94444 kg/s = 25000 kg/h; 50 kg/s = 180000 kg/h; 343.15, 323.15, 303.15, 314.694 K.
        Ruler().at(2, ln(5)).at(4, " TOTAL FLUID FLOWING").at(25, "(KG/H)").at(35, rj(10, "25000.")).at(56, rj(10, "180000."))
            .at(71, " 1").at(73, " TEMPERATURE ").at(86, "(C)").at(93, "   70.0").at(100, "   50.0").at(107, "   30.0")
            .at(114, "   41.5"),
        Ruler().at(2, ln(6)).at(4, " TOTAL GAS").at(25, "(KG/H)").at(35, rj(10, "0.")).at(56, rj(10, "180000.")).at(71, " 2")
            .at(73, " QUALITY/HUM.RATIO").at(93, "  0.000").at(100, "  0.000").at(107, "  0.000").at(114, "  0.000"),
        Ruler().at(2, ln(7)).at(4, " TOTAL VAPOUR").at(25, "(KG/H)").at(31, rj(10, "0.")).at(41, rj(10, "0."))
            .at(51, rj(10, "180000.")).at(61, rj(10, "180000.")).at(71, " 3").at(73, " PRESS.").at(80, "(BAR ABS)    ")
            .at(93, "   5.00").at(100, "   4.65").at(107, "   1.01").at(114, "   1.01"),
        // 0.35 bar on the tube side; 150 Pa of x-side drop as 0.150 kPa.
        Ruler().at(2, ln(8)).at(4, " TOTAL LIQUID").at(25, "(KG/H)").at(31, rj(10, "25000.")).at(41, rj(10, "25000."))
            .at(51, rj(10, "0.")).at(61, rj(10, "0.")).at(71, " 4").at(73, " DP CALC.").at(82, "(BAR,    ")
            .at(91, "KPA)   ").at(98, "   0.3500").at(111, "     0.150"),
        Ruler().at(2, ln(9)).at(4, " CONDENSED/EVAPORATED").at(25, "(KG/H)").at(35, rj(10, "0.")).at(56, rj(10, "0."))
            .at(71, " 5").at(73, " VELOCITY").at(83, "(M/S)   ").at(93, "   1.23").at(100, "   1.22").at(107, "   3.50")
            .at(114, "   3.62"),
        Ruler().at(2, ln(10)).at(4, " WATER SUBSTANCE ").at(25, "(KG/H)").at(35, rj(10, "0.")).at(56, rj(10, "0."))
            .at(71, " 6").at(73, " MOLECULAR WEIGHT").at(97, "  18.02").at(111, "  28.96"),
        " ",
        Ruler().at(5, "**WTD. LIQUID PROPS**").at(74, "**TOTAL TUBESIDE PRESSURE DROPS** ").at(108, "(BAR)        "),
        Ruler().at(2, ln(11)).at(4, " DENSITY").at(19, "(KG/M3) ").at(31, "   977.76").at(40, "   988.03").at(71, " 7")
            .at(73, " INLET NOZZLES").at(101, rj(12, "0.0000")),
        // 4.04e-4 Pa s = 0.404 cP; 4190 J/(kg K) = 4.19 kJ/(kg K); 0.06442 N/m = 64.42 dyn/cm.
        Ruler().at(2, ln(12)).at(4, " VISCOSITY").at(19, "(CENTIPOISE)").at(31, "   0.4040").at(40, "   0.5470")
            .at(71, " 8").at(73, " INLET HEADER").at(101, rj(12, "0.0000")),
        Ruler().at(2, ln(13)).at(4, " SPECIFIC HEAT").at(19, "(KJ/KG C) ").at(31, "   4.1900").at(40, "   4.1810")
            .at(71, " 9").at(73, " ACROSS TUBES").at(101, rj(12, "0.0000")),
        Ruler().at(2, ln(14)).at(4, " CONDUCTIVITY").at(19, "(W/M K)     ").at(31, "   0.6631").at(40, "   0.6436")
            .at(71, "10").at(73, " ACROSS PASS CONNECTIONS").at(101, rj(12, "0.0000")),
        Ruler().at(2, ln(15)).at(4, " SURFACE TENSION").at(21, "(DYN/CM) ").at(31, "    64.42").at(40, "    67.94")
            .at(71, "11").at(73, " OUTLET HEADER").at(101, rj(12, "0.0000")),
        Ruler().at(71, "12").at(73, " OUTLET NOZZLES").at(101, rj(12, "0.0000")),
        Ruler().at(5, "**WTD. VAPOUR PROPS**").at(54, "**GAS PROPS**"),
        Ruler().at(2, ln(16)).at(4, " DENSITY").at(19, "(KG/M3) ").at(31, "    0.000").at(40, "    0.000")
            .at(51, "   1.1644").at(60, "   1.1212").at(74, "**HEAT LOADS** ").at(89, "(KW)    ").at(100, "TUBESIDE")
            .at(115, "X-SIDE"),
        // Heat loads in kW with 3 decimals (581.25 kW is below 1000); the x-side parts that do
        // not occur hold -1e-5 W and keep their sign.
        Ruler().at(2, ln(17)).at(4, " VISCOSITY").at(19, "(CENTIPOISE)").at(31, "   0.0000").at(40, "   0.0000")
            .at(51, "   0.0187").at(60, "   0.0193").at(71, "13").at(74, "VAP/GAS PHASE REGION").at(97, rj(11, "0.000"))
            .at(110, rj(11, "0.000")),
        Ruler().at(2, ln(18)).at(4, " SPECIFIC HEAT").at(19, "(KJ/KG C) ").at(31, "   0.0000").at(40, "   0.0000")
            .at(51, "   1.0070").at(60, "   1.0070").at(71, "14").at(74, "TWO-PHASE REGION    ").at(97, rj(11, "0.000"))
            .at(110, rj(11, "0.000")),
        Ruler().at(2, ln(19)).at(4, " CONDUCTIVITY").at(19, "(W/M K)     ").at(31, "   0.0000").at(40, "   0.0000")
            .at(51, "   0.0259").at(60, "   0.0267").at(71, "15").at(74, "LIQUID PHASE REGION ")
            .at(97, rj(11, "581.250")).at(110, rj(11, "-581.250")),
        Ruler().at(71, "16").at(73, " TOTAL CALCULATED ").at(97, rj(11, "581.250")).at(110, rj(11, "-581.250")),
        Ruler().at(5, "**WTD. 2-PHASE PROPS**").at(71, "17").at(73, " REQUIRED DUTY/DUTY RATIO  ")
            .at(100, rj(11, "581.250")).at(111, "/").at(112, " 1.00"),
        // Checking mode: the area ratio actual/required, 1 / 0.9.
        Ruler().at(2, ln(20)).at(4, " LATENT HEAT").at(19, "(KJ/KG) ").at(31, "     0.00").at(40, "     0.00")
            .at(51, "     0.00").at(60, "     0.00").at(71, "18").at(73, " AREA RATIO (ACTUAL/REQUIRED)").at(108, " 1.11"),
        " ",
        Ruler().at(5, "**COEFFICIENTS (REFERRED TO BASE TUBE O.D.)** ").at(51, "(W/M2 K)     ")
            .at(74, "**NON-DIMENSIONAL**").at(100, "TUBESIDE").at(115, "X-SIDE"),
        // Reynolds numbers + 0.5, truncated: 12345.4 -> 12345, 2345.5 -> 2346, 9876.6 -> 9877.
        Ruler().at(2, ln(21)).at(4, " COEFFICIENT/RESISTANCE").at(31, "   2000.0").at(40, "/").at(41, "0.000500")
            .at(51, "    500.0").at(60, "/").at(61, "0.002000").at(71, "19").at(73, " RE(DIA) IN  GAS/LIQ")
            .at(94, rj(8, "0")).at(102, "/").at(103, rj(8, "12345")).at(112, rj(8, "2346")).at(120, "/0"),
        Ruler().at(2, ln(22)).at(4, " FOULING RESISTANCE").at(41, "0.000200").at(61, "0.000100").at(71, "20")
            .at(73, " RE(DIA) OUT GAS/LIQ").at(94, rj(8, "0")).at(102, "/").at(103, rj(8, "9877")).at(112, rj(8, "0"))
            .at(120, "/0"),
        Ruler().at(2, ln(23)).at(4, " WALL RESISTANCE").at(41, "0.000100").at(71, "21").at(73, " RE(HYD) IN  GAS/LIQ")
            .at(94, rj(8, "0")).at(102, "/").at(103, rj(8, "0")).at(112, rj(8, "0")).at(120, "/0"),
        // 1 / 0.0029 = 344.8; 1 / 0.0026 = 384.6.
        Ruler().at(2, ln(24)).at(4, " ACTUAL OVERALL COEF/RESISTANCE").at(40, "    344.8").at(49, "/").at(50, "0.002900")
            .at(71, "22").at(73, " RE(HYD) OUT GAS/LIQ").at(94, rj(8, "0")).at(102, "/").at(103, rj(8, "0"))
            .at(112, rj(8, "0")).at(120, "/0"),
        Ruler().at(2, ln(25)).at(4, " CLEAN COEF/RESISTANCE").at(40, "    384.6").at(49, "/").at(50, "0.002600")
            .at(71, "23").at(73, " PRAN.NO.IN  GAS/LIQ").at(94, "   0.000").at(102, "/").at(103, "   2.551")
            .at(112, "   0.707").at(120, "/0"),
        Ruler().at(2, ln(26)).at(4, " EFF.MEAN TEMP.DIFF.").at(24, "(C)").at(42, "   23.5").at(71, "24")
            .at(73, " PRAN.NO.OUT GAS/LIQ").at(94, "   0.000").at(102, "/").at(103, "   3.551").at(112, "   0.706")
            .at(120, "/0"),
        " ",
        // One tube type of 4 rows: FIRST(4), the others 0.
        Ruler().at(1, "    **TUBE DETAILS**").at(48, "**FINS(ROWS)**").at(66, "FIRST(").at(72, " 4").at(74, ")")
            .at(80, "SECOND(").at(87, " 0").at(89, ")").at(96, "THIRD(").at(102, " 0").at(104, ")").at(110, "FOURTH(")
            .at(117, " 0").at(119, ")"),
        Ruler().at(2, ln(27)).at(4, " TOTAL NUMBER OF TUBES/BUNDLE").at(35, "   160").at(48, "TYPE").at(60, rj(15, "G-FINNED"))
            .at(75, rj(15, "UNSET")).at(90, rj(15, "UNSET")).at(105, rj(15, "UNSET")),
        Ruler().at(2, ln(28)).at(4, " TUBE MATERIAL").at(24, "Carbon Steel").at(48, "MATERIAL ")
            .at(57, rj(18, "Aluminum 3003")).at(75, rj(15, "UNSET")).at(90, rj(15, "UNSET")).at(105, rj(15, "UNSET")),
        // 25.4 mm OD and 57.15 mm fin tips; tube types 2-4 not set.
        Ruler().at(2, ln(29)).at(4, " OD(1-4)  ").at(14, "(MM)").at(18, "  25.40").at(25, "/").at(26, z6).at(32, "/")
            .at(33, z6).at(39, "/").at(40, z6).at(48, "TIP DIAMETER").at(61, "(MM)").at(65, rj(10, "57.15"))
            .at(75, rj(15, "0.00")).at(90, rj(15, "0.00")).at(105, rj(15, "0.00")),
        Ruler().at(2, ln(30)).at(4, " ID(1-4)  ").at(14, "(MM)").at(18, "  21.18").at(25, "/").at(26, z6).at(32, "/")
            .at(33, z6).at(39, "/").at(40, z6).at(48, "FIN HEIGHT").at(61, "(MM)").at(65, rj(10, "15.88"))
            .at(75, rj(15, "0.00")).at(90, rj(15, "0.00")).at(105, rj(15, "0.00")),
        Ruler().at(2, ln(31)).at(4, " WALL THK.").at(14, "(MM)").at(18, "   2.11").at(25, "/").at(26, z6).at(32, "/")
            .at(33, z6).at(39, "/").at(40, z6).at(48, "BUND.HYD.DIA.").at(61, "(MM)").at(65, rj(10, "4.90"))
            .at(75, rj(15, "0.00")).at(90, rj(15, "0.00")).at(105, rj(15, "0.00")),
        // 3.5245e-4 m2 of bore in F6.5 has no room for the zero: ".00035".
        Ruler().at(2, ln(32)).at(4, " FLOW AREA").at(14, "(M2) ").at(19, ".00035").at(25, "/").at(26, ".00000").at(32, "/")
            .at(33, ".00000").at(39, "/").at(40, ".00000").at(48, "MIN.FLOW AREA").at(61, "(M2) ").at(67, "   7.480")
            .at(75, rj(15, "0.000")).at(90, rj(15, "0.000")).at(105, rj(15, "0.000")),
        Ruler().at(2, ln(33)).at(4, " LENGTH(EFF/TOT) ").at(21, "(M) ").at(26, "   6.10").at(33, "/").at(34, "   6.20")
            .at(48, "MEAN FIN THK.").at(61, "(MM)").at(65, rj(10, "0.406")).at(75, rj(15, "0.000")).at(90, rj(15, "0.000"))
            .at(105, rj(15, "0.000")),
        Ruler().at(2, ln(34)).at(4, " TRANS/LONG PITCH ").at(22, "(MM)").at(26, "  63.50").at(33, "/").at(34, "  54.99")
            .at(48, "FIN FREQUENCY").at(61, "(/M) ").at(66, rj(9, "433.1")).at(75, rj(15, "0.0")).at(90, rj(15, "0.0"))
            .at(105, rj(15, "0.0")),
        // The layout angle 0.523611 rad = 30.00 degrees.
        Ruler().at(2, ln(35)).at(4, " TUBE PITCH ").at(16, "(MM)").at(20, "/ANGLE").at(26, "  63.50").at(33, "/")
            .at(34, "  30.00").at(48, "FIN ROOT ").at(57, "DIA.").at(61, "(MM)").at(65, rj(10, "25.40"))
            .at(75, rj(15, "0.00")).at(90, rj(15, "0.00")).at(105, rj(15, "0.00")),
        Ruler().at(2, ln(36)).at(4, " WALL CONDUCT.  ").at(20, "(W/M K)     ").at(34, "  45.00").at(48, "COND.")
            .at(53, "(W/M K)     ").at(65, rj(10, "205.00")).at(75, rj(15, "0.00")).at(90, rj(15, "0.00"))
            .at(105, rj(15, "0.00")),
        // (4 x 0.85) / 4 rows.
        Ruler().at(2, ln(37)).at(4, " TOTAL SURFACE EFFECTIVENESS").at(32, "  0.850").at(48, "SURFACE EFFECT.")
            .at(63, rj(12, "0.850")).at(75, rj(15, "0.000")).at(90, rj(15, "0.000")).at(105, rj(15, "0.000")),
        " ",
        Ruler().at(5, "**X-SIDE AND FAN DETAILS PLUS ACCESSORIES**").at(84, "**HEADERS**").at(106, "INLET    OTHER"),
        // "Carbon Steel" (12): 11 - 6 = 5 blanks from column 101.
        Ruler().at(2, ln(38)).at(4, " TYPE OF DRAUGHT").at(36, "FORCED").at(47, " DRIVE EFFICIENCY (0/0)")
            .at(74, "    95.0").at(84, "MATERIAL").at(106, "Carbon Steel"),
        Ruler().at(2, ln(39)).at(4, " NUMBER OF FANS/BAY").at(36, "  2").at(47, " FAN EFFICIENCY   (0/0)")
            .at(74, "    70.0").at(83, " HEADER TYPE").at(108, "BOX").at(117, "BOX"),
        Ruler().at(2, ln(40)).at(5, "VOLUME/FAN").at(15, "(ACT/STD)").at(24, "(M3/S)      ").at(31, "  22.50").at(38, "/")
            .at(39, " 21.90").at(47, " BUNDLE P.D.").at(65, "(PA)         ").at(74, "   120.0").at(83, " HEADER DEPTH")
            .at(98, "(MM)").at(102, "   200.00").at(111, "   200.00"),
        Ruler().at(2, ln(41)).at(4, " FACE VEL. (ACT/STD) ").at(25, "(M/S)   ").at(31, "   3.20").at(38, "/")
            .at(39, "  3.10").at(47, " TOTAL STATIC P.D.").at(65, "(PA)         ").at(74, "   150.0")
            .at(84, "**NOZZLES**").at(105, " INLET   OUTLET"),
        Ruler().at(2, ln(42)).at(4, " BUNDLE FACE AREA").at(26, "(M2) ").at(33, "   15.840").at(47, " LOUVRE P.D.")
            .at(65, "(PA)         ").at(74, "     0.0").at(83, " NUMBER OF NOZZLES ").at(102, rj(9, "1"))
            .at(111, rj(9, "1")),
        // 9 ft fans (2.7432 m) covering 74.53 % of the face.
        Ruler().at(2, ln(43)).at(4, " FAN DIAM.").at(14, "(M) ").at(18, "/COVERAGE(%)").at(30, "    2.74").at(38, "/")
            .at(39, " 74.5").at(47, " LOUVRE TYPE ").at(73, "NO LOUVRES").at(83, " NOZZLE I.D.").at(98, "(MM)")
            .at(102, "   102.30").at(111, "   102.30"),
        Ruler().at(2, ln(44)).at(4, " DESIGN TEMP. (SUM/WIN) ").at(28, "(C)").at(31, "   30.0").at(38, "/")
            .at(39, "-10.0").at(47, " STEAM COIL P.D.  ").at(65, "(PA)         ").at(74, "     0.0")
            .at(83, " HOM. VELOCITY ").at(98, "(M/S)   ").at(103, "    2.50").at(111, "     2.47"),
        // RHO V2 of all-liquid ends: 977.76 x 2.5^2 = 6111.0; 988.03 x 2.47^2 = 6027.87.
        Ruler().at(2, ln(45)).at(4, " ABS.POWER/FAN(SUM/WIN)").at(27, "(KW)    ").at(32, "  12.3").at(38, "/")
            .at(39, "  9.9").at(47, " OTHER P.D.").at(65, "(PA)         ").at(74, "    30.0").at(83, " RHO V2")
            .at(90, " (KG/M S2) ").at(102, "   6111.0").at(111, "   6027.9"),
        // 294.26 K = 21.1 C; 101300 Pa = 1.0130 bar.
        Ruler().at(5, "STANDARD CONDITIONS: ").at(26, "1.200").at(31, "(KG/M3) ").at(40, "21.1").at(44, "(C)")
            .at(48, " 1.0130").at(55, "(BAR ABS)    "),
        " ",
        Ruler().at(5, std::string(24, '*')).at(29, " MATERIAL DENSITIES AND WEIGHT ")
            .at(60, "ESTIMATION (BUNDLE DETAILS ONLY) ").at(93, std::string(25, '*')),
        Ruler().at(2, ln(46)).at(4, " TUBE DENSITY").at(20, "(KG/M3) ").at(27, "  7850.").at(35, " 1ST FIN DENSITY")
            .at(61, "(KG/M3) ").at(69, "   2700.").at(78, " 3RD FIN DENSITY").at(102, "(KG/M3) ").at(110, "      0."),
        Ruler().at(2, ln(47)).at(4, " HEADER DENSITY").at(20, "(KG/M3) ").at(27, "  7850.").at(35, " 2ND FIN DENSITY")
            .at(61, "(KG/M3) ").at(69, "      0.").at(78, " 4TH FIN DENSITY").at(102, "(KG/M3) ").at(110, "      0."),
        Ruler().at(2, ln(48)).at(4, " INLET HEADER").at(20, "(KG)").at(26, "   150.5").at(35, " INLET NOZZLE(S)")
            .at(64, "(KG)").at(69, "    12.3").at(78, " TUBES + ").at(87, "(FINS)                     ").at(105, "(KG)")
            .at(109, "   2040.6"),
        Ruler().at(2, ln(49)).at(4, " OTHER HEADER").at(20, "(KG)").at(26, "   148.2").at(35, " OUTLET NOZZLE(S)")
            .at(64, "(KG)").at(69, "    11.7").at(78, " SIDE FRAMES+TUBE SUPPORTS").at(105, "(KG)").at(109, "    310.4"),
        Ruler().at(2, ln(50)).at(4, " BUNDLE (DRY)").at(20, "(KG)").at(26, "  2673.7").at(35, " BUNDLE (FILLED WITH WATER)")
            .at(64, "(KG)").at(69, "  2890.1"),
        Ruler().at(2, ln(51)).at(4, " UNIT (BUNDLE(S) ONLY)").at(29, "(DRY)").at(64, "(KG)").at(69, "  2673.7")
            .at(78, " UNIT (FILLED WITH WATER)").at(105, "(KG)").at(109, "   2890.1"),
        "",
        Ruler().at(2, std::string(119, '-'))};
    // Several figures can be cross-checked when the fixture changes. The resistances 0.0005 +
    // 0.002 + 0.0002 + 0.0001 + 0.0001 add up to 0.0029, and without the two fouling values 0.0026
    // remains. The pressure drops 120 + 0 + 0 + 30 give 150 Pa. The weights 150.5 + 148.2 + 12.3 +
    // 11.7 + 2040.6 + 310.4 give the dry bundle of 2673.7 kg.
    return g;
}

// Compares the complete SI sheet record by record, so a shifted column, a changed decimal or a
// lost trailing blank shows up. It runs on the state SetUp() leaves and changes nothing first.
TEST_F(FinalSheetWideTest, CoolerInSiMatchesTheHandPlacedSheet) {
    const std::vector<std::string> got = body();
    const std::vector<std::string> want = golden_si();
    // The sizes are asserted first because the loop indexes both lists by the length of want; a
    // shorter sheet would otherwise be read past its end.
    ASSERT_EQ(got.size(), want.size());
    // EXPECT lets the loop go on after a difference, so one run lists all wrong records. The
    // number shown counts from 1 within the body; add 8 for the line of r.L.
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "record " << i + 1;
}

// The same sheet in British units, every line placed by hand. Values worked with the report
// factors: ft2 0.092903 m2, lb/h 0.000126 kg/s, degree F 0.55556 K from 32 F, psi 6894.76 Pa,
// ft/s 0.3048 m/s, lb/ft3 16.0185 kg/m3, Btu/(lb F) 4186.8 J/(kg K), Btu/(h ft F) 1.73073
// W/(m K), Btu/h 0.293071 W, Btu/(h ft2 F) 5.67826 W/(m2 K) (a resistance times it), in 0.0254 m,
// /in 39.37 /m, ft3/min 0.00047195 m3/s, in H2O 249.089 Pa, bhp 745.7 W, lb 0.4535923 kg.
std::vector<std::string> golden_british() {
    // Same two star blocks as in the SI sheet: the status line does not depend on the units.
    const std::string stars34(34, '*');
    // Inches are shown with three decimals where millimetres have two. The width stays at six
    // columns, so the slashes between the four tube types keep their places.
    const std::string z6 = rj(6, "0.000");
    // Same records and row numbers as in SI; the units, values and decimals differ, and in a few
    // rows the start columns too. Viscosity stays in centipoise and surface tension in dyn/cm, and
    // ratios and dimensionless numbers are unchanged. A temperature is scaled and then shifted, 70
    // C / 0.55556 + 32 = 158.0 F. A resistance is multiplied by the coefficient factor where a
    // coefficient is divided by it: 0.0029 x 5.67826 = 0.016467, and 344.8 / 5.67826 = 60.7.
    return {
        Ruler().at(2, ln(1)).at(4, "  2").at(7, " PASS").at(12, "  4").at(15, " ROW EXCHANGER     ").at(34, "  1")
            .at(37, " BUNDLE(S)/BAY     ").at(56, "  1").at(59, " BAY(S)/UNIT     ").at(88, " TUBE INCLINATION ")
            .at(106, "  0.0").at(111, " DEGREES"),
        // 6.5, 2.8 and 3.25 m.
        Ruler().at(2, ln(2)).at(4, " APPROX. OVERALL LENGTH/WIDTH/HEIGHT ").at(41, "(FT)").at(45, " 21.33").at(51, "/")
            .at(52, "  9.19").at(58, "/").at(59, " 10.663").at(77, "X-SIDE STREAM FLOW DIRECTION ").at(106, " 90.0")
            .at(111, " DEGREES"),
        Ruler().at(2, ln(3)).at(4, " TUBESIDE FLOW ORIENTATION ").at(31, "IS COUNTER-CURRENT         ")
            .at(54, "NO U-BENDS                 ").at(86, "STAGGERED BANK EVEN ROWS TO RIGHT  "),
        // 1833.97 m2 = 19740.70 ft2; 77.8303 m2 = 837.76 ft2.
        Ruler().at(2, ln(4)).at(4, " TOTAL EXTERNAL SURFACE").at(27, " 19740.70").at(36, "FT2")
            .at(39, "  RATIO(TOTAL/BARE) ").at(59, " 23.56").at(65, "   EXT.SURF./BUNDLE").at(84, " 19740.70")
            .at(93, "FT2").at(96, "  BARE/BUNDLE").at(109, "   837.76").at(118, "FT2"),
        Ruler().at(5, stars34).at(43, "  RUN SUCCESSFUL - WITH  0 WARNING(S)   ").at(86, stars34),
        Ruler().at(51, "PERFORMANCE OF THE UNIT"),
        Ruler().at(51, std::string(23, '-')),
        Ruler().at(37, "TUBESIDE").at(59, "X-SIDE"),
        Ruler().at(31, "       WATER        ").at(52, "      DRY AIR       ").at(97, "TUBESIDE").at(112, "X-SIDE"),
        Ruler().at(5, "**FLOWRATES**").at(26, "UNITS").at(35, "INLET   OUTLET").at(55, "INLET   OUTLET")
            .at(74, "**STREAM**").at(95, "INLET OUTLET").at(109, "INLET OUTLET"),
        // 6.94444 kg/s = 55115 lb/h, 50 kg/s = 396825 lb/h; 70, 50, 30, 41.544 C.
        Ruler().at(2, ln(5)).at(4, " TOTAL FLUID FLOWING").at(25, "(LB/H)").at(35, rj(10, "55115.")).at(56, rj(10, "396825."))
            .at(71, " 1").at(73, " TEMPERATURE ").at(86, "(F)").at(93, "  158.0").at(100, "  122.0").at(107, "   86.0")
            .at(114, "  106.8"),
        Ruler().at(2, ln(6)).at(4, " TOTAL GAS").at(25, "(LB/H)").at(35, rj(10, "0.")).at(56, rj(10, "396825.")).at(71, " 2")
            .at(73, " QUALITY/HUM.RATIO").at(93, "  0.000").at(100, "  0.000").at(107, "  0.000").at(114, "  0.000"),
        // 5.0, 4.65, 1.01325, 1.01175 bar.
        Ruler().at(2, ln(7)).at(4, " TOTAL VAPOUR").at(25, "(LB/H)").at(31, rj(10, "0.")).at(41, rj(10, "0."))
            .at(51, rj(10, "396825.")).at(61, rj(10, "396825.")).at(71, " 3").at(73, " PRESS.").at(80, "(PSIA)       ")
            .at(93, "  72.52").at(100, "  67.44").at(107, "  14.70").at(114, "  14.67"),
        Ruler().at(2, ln(8)).at(4, " TOTAL LIQUID").at(25, "(LB/H)").at(31, rj(10, "55115.")).at(41, rj(10, "55115."))
            .at(51, rj(10, "0.")).at(61, rj(10, "0.")).at(71, " 4").at(73, " DP CALC.").at(82, "(PSI,    ")
            .at(91, "IN WG) ").at(98, "   5.0763").at(111, "     0.602"),
        Ruler().at(2, ln(9)).at(4, " CONDENSED/EVAPORATED").at(25, "(LB/H)").at(35, rj(10, "0.")).at(56, rj(10, "0."))
            .at(71, " 5").at(73, " VELOCITY").at(83, "(FT/S)  ").at(93, "   4.05").at(100, "   4.01").at(107, "  11.48")
            .at(114, "  11.88"),
        Ruler().at(2, ln(10)).at(4, " WATER SUBSTANCE ").at(25, "(LB/H)").at(35, rj(10, "0.")).at(56, rj(10, "0."))
            .at(71, " 6").at(73, " MOLECULAR WEIGHT").at(97, "  18.02").at(111, "  28.96"),
        " ",
        Ruler().at(5, "**WTD. LIQUID PROPS**").at(74, "**TOTAL TUBESIDE PRESSURE DROPS** ").at(108, "(PSI)        "),
        Ruler().at(2, ln(11)).at(4, " DENSITY").at(19, "(LB/FT3)").at(31, "    61.04").at(40, "    61.68").at(71, " 7")
            .at(73, " INLET NOZZLES").at(101, rj(12, "0.0000")),
        Ruler().at(2, ln(12)).at(4, " VISCOSITY").at(19, "(CENTIPOISE)").at(31, "   0.4040").at(40, "   0.5470")
            .at(71, " 8").at(73, " INLET HEADER").at(101, rj(12, "0.0000")),
        Ruler().at(2, ln(13)).at(4, " SPECIFIC HEAT").at(19, "(BTU/LB F)").at(31, "   1.0008").at(40, "   0.9986")
            .at(71, " 9").at(73, " ACROSS TUBES").at(101, rj(12, "0.0000")),
        Ruler().at(2, ln(14)).at(4, " CONDUCTIVITY").at(19, "(BTU/H FT F)").at(31, "   0.3831").at(40, "   0.3719")
            .at(71, "10").at(73, " ACROSS PASS CONNECTIONS").at(101, rj(12, "0.0000")),
        Ruler().at(2, ln(15)).at(4, " SURFACE TENSION").at(21, "(DYN/CM) ").at(31, "    64.42").at(40, "    67.94")
            .at(71, "11").at(73, " OUTLET HEADER").at(101, rj(12, "0.0000")),
        Ruler().at(71, "12").at(73, " OUTLET NOZZLES").at(101, rj(12, "0.0000")),
        Ruler().at(5, "**WTD. VAPOUR PROPS**").at(54, "**GAS PROPS**"),
        Ruler().at(2, ln(16)).at(4, " DENSITY").at(19, "(LB/FT3)").at(31, "    0.000").at(40, "    0.000")
            .at(51, "   0.0727").at(60, "   0.0700").at(74, "**HEAT LOADS** ").at(89, "(BTU/H) ").at(100, "TUBESIDE")
            .at(115, "X-SIDE"),
        // 581250 W = 1983308 Btu/h: no decimals.
        Ruler().at(2, ln(17)).at(4, " VISCOSITY").at(19, "(CENTIPOISE)").at(31, "   0.0000").at(40, "   0.0000")
            .at(51, "   0.0187").at(60, "   0.0193").at(71, "13").at(74, "VAP/GAS PHASE REGION").at(97, rj(11, "0."))
            .at(110, rj(11, "0.")),
        Ruler().at(2, ln(18)).at(4, " SPECIFIC HEAT").at(19, "(BTU/LB F)").at(31, "   0.0000").at(40, "   0.0000")
            .at(51, "   0.2405").at(60, "   0.2405").at(71, "14").at(74, "TWO-PHASE REGION    ").at(97, rj(11, "0."))
            .at(110, rj(11, "0.")),
        Ruler().at(2, ln(19)).at(4, " CONDUCTIVITY").at(19, "(BTU/H FT F)").at(31, "   0.0000").at(40, "   0.0000")
            .at(51, "   0.0150").at(60, "   0.0154").at(71, "15").at(74, "LIQUID PHASE REGION ")
            .at(97, rj(11, "1983308.")).at(110, rj(11, "-1983308.")),
        Ruler().at(71, "16").at(73, " TOTAL CALCULATED ").at(97, rj(11, "1983308.")).at(110, rj(11, "-1983308.")),
        Ruler().at(5, "**WTD. 2-PHASE PROPS**").at(71, "17").at(73, " REQUIRED DUTY/DUTY RATIO  ")
            .at(100, rj(11, "1983308.")).at(111, "/").at(112, " 1.00"),
        Ruler().at(2, ln(20)).at(4, " LATENT HEAT").at(19, "(BTU/LB)").at(31, "     0.00").at(40, "     0.00")
            .at(51, "     0.00").at(60, "     0.00").at(71, "18").at(73, " AREA RATIO (ACTUAL/REQUIRED)").at(108, " 1.11"),
        " ",
        Ruler().at(5, "**COEFFICIENTS (REFERRED TO BASE TUBE O.D.)** ").at(51, "(BTU/H FT2 F)")
            .at(74, "**NON-DIMENSIONAL**").at(100, "TUBESIDE").at(115, "X-SIDE"),
        // 2000 and 500 W/(m2 K) = 352.2 and 88.1; 0.0005 and 0.002 m2 K/W x 5.67826.
        Ruler().at(2, ln(21)).at(4, " COEFFICIENT/RESISTANCE").at(31, "    352.2").at(40, "/").at(41, "0.002839")
            .at(51, "     88.1").at(60, "/").at(61, "0.011357").at(71, "19").at(73, " RE(DIA) IN  GAS/LIQ")
            .at(94, rj(8, "0")).at(102, "/").at(103, rj(8, "12345")).at(112, rj(8, "2346")).at(120, "/0"),
        Ruler().at(2, ln(22)).at(4, " FOULING RESISTANCE").at(41, "0.001136").at(61, "0.000568").at(71, "20")
            .at(73, " RE(DIA) OUT GAS/LIQ").at(94, rj(8, "0")).at(102, "/").at(103, rj(8, "9877")).at(112, rj(8, "0"))
            .at(120, "/0"),
        Ruler().at(2, ln(23)).at(4, " WALL RESISTANCE").at(41, "0.000568").at(71, "21").at(73, " RE(HYD) IN  GAS/LIQ")
            .at(94, rj(8, "0")).at(102, "/").at(103, rj(8, "0")).at(112, rj(8, "0")).at(120, "/0"),
        Ruler().at(2, ln(24)).at(4, " ACTUAL OVERALL COEF/RESISTANCE").at(40, "     60.7").at(49, "/").at(50, "0.016467")
            .at(71, "22").at(73, " RE(HYD) OUT GAS/LIQ").at(94, rj(8, "0")).at(102, "/").at(103, rj(8, "0"))
            .at(112, rj(8, "0")).at(120, "/0"),
        Ruler().at(2, ln(25)).at(4, " CLEAN COEF/RESISTANCE").at(40, "     67.7").at(49, "/").at(50, "0.014763")
            .at(71, "23").at(73, " PRAN.NO.IN  GAS/LIQ").at(94, "   0.000").at(102, "/").at(103, "   2.551")
            .at(112, "   0.707").at(120, "/0"),
        // 23.5 K as a difference: 42.3 F.
        Ruler().at(2, ln(26)).at(4, " EFF.MEAN TEMP.DIFF.").at(24, "(F)").at(42, "   42.3").at(71, "24")
            .at(73, " PRAN.NO.OUT GAS/LIQ").at(94, "   0.000").at(102, "/").at(103, "   3.551").at(112, "   0.706")
            .at(120, "/0"),
        " ",
        Ruler().at(1, "    **TUBE DETAILS**").at(48, "**FINS(ROWS)**").at(66, "FIRST(").at(72, " 4").at(74, ")")
            .at(80, "SECOND(").at(87, " 0").at(89, ")").at(96, "THIRD(").at(102, " 0").at(104, ")").at(110, "FOURTH(")
            .at(117, " 0").at(119, ")"),
        Ruler().at(2, ln(27)).at(4, " TOTAL NUMBER OF TUBES/BUNDLE").at(35, "   160").at(48, "TYPE").at(60, rj(15, "G-FINNED"))
            .at(75, rj(15, "UNSET")).at(90, rj(15, "UNSET")).at(105, rj(15, "UNSET")),
        Ruler().at(2, ln(28)).at(4, " TUBE MATERIAL").at(24, "Carbon Steel").at(48, "MATERIAL ")
            .at(57, rj(18, "Aluminum 3003")).at(75, rj(15, "UNSET")).at(90, rj(15, "UNSET")).at(105, rj(15, "UNSET")),
        Ruler().at(2, ln(29)).at(4, " OD(1-4)  ").at(14, "(IN)").at(18, "  1.000").at(25, "/").at(26, z6).at(32, "/")
            .at(33, z6).at(39, "/").at(40, z6).at(48, "TIP DIAMETER").at(61, "(IN)").at(65, rj(10, "2.250"))
            .at(75, rj(15, "0.000")).at(90, rj(15, "0.000")).at(105, rj(15, "0.000")),
        Ruler().at(2, ln(30)).at(4, " ID(1-4)  ").at(14, "(IN)").at(18, "  0.834").at(25, "/").at(26, z6).at(32, "/")
            .at(33, z6).at(39, "/").at(40, z6).at(48, "FIN HEIGHT").at(61, "(IN)").at(65, rj(10, "0.625"))
            .at(75, rj(15, "0.000")).at(90, rj(15, "0.000")).at(105, rj(15, "0.000")),
        Ruler().at(2, ln(31)).at(4, " WALL THK.").at(14, "(IN)").at(18, "  0.083").at(25, "/").at(26, z6).at(32, "/")
            .at(33, z6).at(39, "/").at(40, z6).at(48, "BUND.HYD.DIA.").at(61, "(IN)").at(65, rj(10, "0.193"))
            .at(75, rj(15, "0.000")).at(90, rj(15, "0.000")).at(105, rj(15, "0.000")),
        // 3.5245e-4 m2 = 0.0037937 ft2; 7.48 m2 = 80.514 ft2.
        Ruler().at(2, ln(32)).at(4, " FLOW AREA").at(14, "(FT2)").at(19, ".00379").at(25, "/").at(26, ".00000").at(32, "/")
            .at(33, ".00000").at(39, "/").at(40, ".00000").at(48, "MIN.FLOW AREA").at(61, "(FT2)").at(67, "  80.514")
            .at(75, rj(15, "0.000")).at(90, rj(15, "0.000")).at(105, rj(15, "0.000")),
        Ruler().at(2, ln(33)).at(4, " LENGTH(EFF/TOT) ").at(21, "(FT)").at(26, "  20.00").at(33, "/").at(34, "  20.34")
            .at(48, "MEAN FIN THK.").at(61, "(IN)").at(65, rj(10, "0.016")).at(75, rj(15, "0.000")).at(90, rj(15, "0.000"))
            .at(105, rj(15, "0.000")),
        Ruler().at(2, ln(34)).at(4, " TRANS/LONG PITCH ").at(22, "(IN)").at(26, "  2.500").at(33, "/").at(34, "  2.165")
            .at(48, "FIN FREQUENCY").at(61, "(/IN)").at(66, rj(9, "11.00")).at(75, rj(15, "0.00")).at(90, rj(15, "0.00"))
            .at(105, rj(15, "0.00")),
        Ruler().at(2, ln(35)).at(4, " TUBE PITCH ").at(16, "(IN)").at(20, "/ANGLE").at(26, "  2.500").at(33, "/")
            .at(34, "  30.00").at(48, "FIN ROOT ").at(57, "DIA.").at(61, "(IN)").at(65, rj(10, "1.000"))
            .at(75, rj(15, "0.000")).at(90, rj(15, "0.000")).at(105, rj(15, "0.000")),
        // 45 and 205 W/(m K) = 26.00 and 118.45 Btu/(h ft F).
        Ruler().at(2, ln(36)).at(4, " WALL CONDUCT.  ").at(20, "(BTU/H FT F)").at(34, "  26.00").at(48, "COND.")
            .at(53, "(BTU/H FT F)").at(65, rj(10, "118.45")).at(75, rj(15, "0.00")).at(90, rj(15, "0.00"))
            .at(105, rj(15, "0.00")),
        Ruler().at(2, ln(37)).at(4, " TOTAL SURFACE EFFECTIVENESS").at(32, "  0.850").at(48, "SURFACE EFFECT.")
            .at(63, rj(12, "0.850")).at(75, rj(15, "0.000")).at(90, rj(15, "0.000")).at(105, rj(15, "0.000")),
        " ",
        Ruler().at(5, "**X-SIDE AND FAN DETAILS PLUS ACCESSORIES**").at(84, "**HEADERS**").at(106, "INLET    OTHER"),
        Ruler().at(2, ln(38)).at(4, " TYPE OF DRAUGHT").at(36, "FORCED").at(47, " DRIVE EFFICIENCY (0/0)")
            .at(74, "    95.0").at(84, "MATERIAL").at(106, "Carbon Steel"),
        Ruler().at(2, ln(39)).at(4, " NUMBER OF FANS/BAY").at(36, "  2").at(47, " FAN EFFICIENCY   (0/0)")
            .at(74, "    70.0").at(83, " HEADER TYPE").at(108, "BOX").at(117, "BOX"),
        Ruler().at(2, ln(40)).at(5, "VOL/FAN ").at(13, "(ACT/STD)").at(22, "(FT3/MIN)   ").at(31, " 47675.").at(38, "/")
            .at(39, " 46403.").at(47, " BUNDLE P.D.").at(65, "(INS H2O)    ").at(74, "   0.482").at(83, " HEADER DEPTH")
            .at(98, "(IN)").at(102, "    7.874").at(111, "    7.874"),
        Ruler().at(2, ln(41)).at(4, " FACE VEL. (ACT/STD) ").at(25, "(FT/S)  ").at(31, "  10.50").at(38, "/")
            .at(39, " 10.17").at(47, " TOTAL STATIC P.D.").at(65, "(INS H2O)    ").at(74, "   0.602")
            .at(84, "**NOZZLES**").at(105, " INLET   OUTLET"),
        Ruler().at(2, ln(42)).at(4, " BUNDLE FACE AREA").at(26, "(FT2)").at(33, "  170.50").at(47, " LOUVRE P.D.")
            .at(65, "(INS H2O)    ").at(74, "   0.000").at(83, " NUMBER OF NOZZLES ").at(102, rj(9, "1"))
            .at(111, rj(9, "1")),
        // 2.7432 m = 9 ft; 0.1023 m = 4.028 in.
        Ruler().at(2, ln(43)).at(4, " FAN DIAM.").at(14, "(FT)").at(18, "/COVERAGE(%)").at(30, "    9.00").at(38, "/")
            .at(39, " 74.5").at(47, " LOUVRE TYPE ").at(73, "NO LOUVRES").at(83, " NOZZLE I.D.").at(98, "(IN)")
            .at(102, "    4.028").at(111, "    4.028"),
        // 30 and -10 C = 86.0 and 14.0 F; the nozzle velocity covers the label's ")".
        Ruler().at(2, ln(44)).at(4, " DESIGN TEMP. (SUM/WIN) ").at(28, "(F)").at(31, "   86.0").at(38, "/")
            .at(39, " 14.0").at(47, " STEAM COIL P.D.  ").at(65, "(INS H2O)    ").at(74, "   0.000")
            .at(83, " HOM. VELOCITY ").at(98, "(FT/S)  ").at(103, "    8.20").at(111, "     8.10"),
        Ruler().at(2, ln(45)).at(4, " ABS.POWER/FAN(SUM/WIN)").at(27, "(BHP)   ").at(32, "  16.5").at(38, "/")
            .at(39, " 13.2").at(47, " OTHER P.D.").at(65, "(INS H2O)    ").at(74, "   0.120").at(83, " RHO V2")
            .at(90, " (LB/FT S2)").at(102, "   4106.4").at(111, "   4050.5"),
        // 1.2 kg/m3 = 0.075 lb/ft3; 294.26 K = 70.0 F; 101300 Pa = 14.6923 psia.
        Ruler().at(5, "STANDARD CONDITIONS: ").at(26, "0.075").at(31, "(LB/FT3)").at(40, "70.0").at(44, "(F)")
            .at(48, "14.6923").at(55, "(PSIA)       "),
        " ",
        Ruler().at(5, std::string(24, '*')).at(29, " MATERIAL DENSITIES AND WEIGHT ")
            .at(60, "ESTIMATION (BUNDLE DETAILS ONLY) ").at(93, std::string(25, '*')),
        Ruler().at(2, ln(46)).at(4, " TUBE DENSITY").at(20, "(LB/FT3)").at(28, "  490.").at(35, " 1ST FIN DENSITY")
            .at(60, "(LB/FT3)").at(70, "   169.").at(78, " 3RD FIN DENSITY").at(101, "(LB/FT3)").at(111, "     0."),
        Ruler().at(2, ln(47)).at(4, " HEADER DENSITY").at(20, "(LB/FT3)").at(28, "  490.").at(35, " 2ND FIN DENSITY")
            .at(60, "(LB/FT3)").at(70, "     0.").at(78, " 4TH FIN DENSITY").at(101, "(LB/FT3)").at(111, "     0."),
        // Weights in lb: kg / 0.4535923.
        Ruler().at(2, ln(48)).at(4, " INLET HEADER").at(20, "(LB)").at(26, "   331.8").at(35, " INLET NOZZLE(S)")
            .at(64, "(LB)").at(69, "    27.1").at(78, " TUBES + ").at(87, "(FINS)                     ").at(105, "(LB)")
            .at(109, "   4498.8"),
        Ruler().at(2, ln(49)).at(4, " OTHER HEADER").at(20, "(LB)").at(26, "   326.7").at(35, " OUTLET NOZZLE(S)")
            .at(64, "(LB)").at(69, "    25.8").at(78, " SIDE FRAMES+TUBE SUPPORTS").at(105, "(LB)").at(109, "    684.3"),
        Ruler().at(2, ln(50)).at(4, " BUNDLE (DRY)").at(20, "(LB)").at(26, "  5894.5").at(35, " BUNDLE (FILLED WITH WATER)")
            .at(64, "(LB)").at(69, "  6371.6"),
        Ruler().at(2, ln(51)).at(4, " UNIT (BUNDLE(S) ONLY)").at(29, "(DRY)").at(64, "(LB)").at(69, "  5894.5")
            .at(78, " UNIT (FILLED WITH WATER)").at(105, "(LB)").at(109, "   6371.6"),
        "",
        Ruler().at(2, std::string(119, '-'))};
}

// The complete British sheet, compared in the same way as the SI one. The shorter test of British
// lines further down repeats some of these rows and finds them by caption, so it still points at
// the right row when records move.
TEST_F(FinalSheetWideTest, CoolerInBritishUnitsMatchesTheHandPlacedSheet) {
    // Replaces the SI state from SetUp(). It has to come before body(), since the set number
    // decides the units the values are printed in.
    prepare(2);
    const std::vector<std::string> got = body();
    const std::vector<std::string> want = golden_british();
    // Guards the indexing in the loop below, as in the SI comparison.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "record " << i + 1;
}

// Lines 1 to 4 of the x-side block and the density rows start after the tube rows: these find
// a line of the body by its caption.
const std::string& line_with(const std::vector<std::string>& lines, std::string_view caption) {
    // Returns the first line that contains the caption, so a caption must be unique or its first
    // occurrence must be the wanted one. The result refers to an element of the list passed in:
    // the list has to outlive its use. Calling it as line_with(body(), ...).substr(...) is fine,
    // because the temporary list lives to the end of the full expression.
    for (const std::string& l : lines)
        if (l.find(caption) != std::string::npos) return l;
    // Static, because the function returns a reference and a local string would be gone by then.
    // The text makes a missing caption readable in a failure message. It has only 14 characters,
    // so a caller that takes substr(96) of it gets std::out_of_range, which also fails the test.
    static const std::string none = "(no such line)";
    return none;
}

// British units: the lines whose units, decimals or columns differ from SI, worked by hand with
// the report's factors (ft 0.3048 m, lb/h 0.000126 kg/s, degree F 0.55556 K, psi 6894.76 Pa,
// in H2O 249.089 Pa, in 0.0254 m, ft3/min 0.00047195 m3/s, ft2 0.092903 m2, lb/ft3 16.0185).
TEST_F(FinalSheetWideTest, BritishLinesTakeTheirUnitsAndDecimals) {
    // Switches to British units; the lines below do not match the SI sheet of SetUp().
    prepare(2);
    const std::vector<std::string> got = body();
    // Unset tube types 2 to 4 in inches, used in the outside diameter row.
    const std::string z = rj(6, "0.000");
    // One row for each kind of difference: feet, mass flow and temperature, the two pressure drop
    // units, inches, fins per inch, fan volume, area, power and density. Whole lines are given, so
    // the neighbouring columns are checked as well.
    const std::string want[] = {
        // 6.5 m = 21.33 ft, 2.8 m = 9.19 ft, 3.25 m = 10.663 ft.
        Ruler().at(2, ln(2)).at(4, " APPROX. OVERALL LENGTH/WIDTH/HEIGHT ").at(41, "(FT)").at(45, " 21.33").at(51, "/")
            .at(52, "  9.19").at(58, "/").at(59, " 10.663").at(77, "X-SIDE STREAM FLOW DIRECTION ").at(106, " 90.0")
            .at(111, " DEGREES"),
        // 25000 kg/h = 55115 lb/h, 50 kg/s = 396825 lb/h; 70, 50, 30, 41.544 C = 158.0, 122.0, 86.0, 106.8 F.
        Ruler().at(2, ln(5)).at(4, " TOTAL FLUID FLOWING").at(25, "(LB/H)").at(35, rj(10, "55115.")).at(56, rj(10, "396825."))
            .at(71, " 1").at(73, " TEMPERATURE ").at(86, "(F)").at(93, "  158.0").at(100, "  122.0").at(107, "   86.0")
            .at(114, "  106.8"),
        // 0.35 bar = 5.0763 psi; 150 Pa = 0.602 in of water.
        Ruler().at(2, ln(8)).at(4, " TOTAL LIQUID").at(25, "(LB/H)").at(31, rj(10, "55115.")).at(41, rj(10, "55115."))
            .at(51, rj(10, "0.")).at(61, rj(10, "0.")).at(71, " 4").at(73, " DP CALC.").at(82, "(PSI,    ")
            .at(91, "IN WG) ").at(98, "   5.0763").at(111, "     0.602"),
        Ruler().at(2, ln(29)).at(4, " OD(1-4)  ").at(14, "(IN)").at(18, "  1.000").at(25, "/").at(26, z).at(32, "/")
            .at(33, z).at(39, "/").at(40, z).at(48, "TIP DIAMETER").at(61, "(IN)").at(65, rj(10, "2.250"))
            .at(75, rj(15, "0.000")).at(90, rj(15, "0.000")).at(105, rj(15, "0.000")),
        // 433.07 /m = 11.00 /in.
        Ruler().at(2, ln(34)).at(4, " TRANS/LONG PITCH ").at(22, "(IN)").at(26, "  2.500").at(33, "/").at(34, "  2.165")
            .at(48, "FIN FREQUENCY").at(61, "(/IN)").at(66, rj(9, "11.00")).at(75, rj(15, "0.00")).at(90, rj(15, "0.00"))
            .at(105, rj(15, "0.00")),
        // 22.5 and 21.9 m3/s = 47675 and 46403 ft3/min; 120 Pa = 0.482 in H2O; 0.2 m = 7.874 in.
        Ruler().at(2, ln(40)).at(5, "VOL/FAN ").at(13, "(ACT/STD)").at(22, "(FT3/MIN)   ").at(31, " 47675.").at(38, "/")
            .at(39, " 46403.").at(47, " BUNDLE P.D.").at(65, "(INS H2O)    ").at(74, "   0.482").at(83, " HEADER DEPTH")
            .at(98, "(IN)").at(102, "    7.874").at(111, "    7.874"),
        // 15.84 m2 = 170.50 ft2.
        Ruler().at(2, ln(42)).at(4, " BUNDLE FACE AREA").at(26, "(FT2)").at(33, "  170.50").at(47, " LOUVRE P.D.")
            .at(65, "(INS H2O)    ").at(74, "   0.000").at(83, " NUMBER OF NOZZLES ").at(102, rj(9, "1"))
            .at(111, rj(9, "1")),
        // 12340 and 9876 W / 745.7 = 16.5 and 13.2 bhp; 61.04 lb/ft3 x (8.202 ft/s)^2 = 4106.4;
        // 61.68 x 8.104^2 = 4050.5.
        Ruler().at(2, ln(45)).at(4, " ABS.POWER/FAN(SUM/WIN)").at(27, "(BHP)   ").at(32, "  16.5").at(38, "/")
            .at(39, " 13.2").at(47, " OTHER P.D.").at(65, "(INS H2O)    ").at(74, "   0.120").at(83, " RHO V2")
            .at(90, " (LB/FT S2)").at(102, "   4106.4").at(111, "   4050.5"),
        // 7850 and 2700 kg/m3 = 490 and 169 lb/ft3, one column narrower with the same right edge.
        Ruler().at(2, ln(46)).at(4, " TUBE DENSITY").at(20, "(LB/FT3)").at(28, "  490.").at(35, " 1ST FIN DENSITY")
            .at(60, "(LB/FT3)").at(70, "   169.").at(78, " 3RD FIN DENSITY").at(101, "(LB/FT3)").at(111, "     0.")};
    // The rows are searched for and not indexed, so an extra record elsewhere in the sheet does
    // not disturb this test.
    for (const std::string& w : want) {
        // Columns 4-21 of the expected line, just after the left row number, serve as the search
        // text. For short captions this takes in the unit and even the first digits: row 29 gives
        // " OD(1-4)  (IN)  1.". A wrong unit there is then reported as "(no such line)" and not as
        // a difference within the line.
        const std::string caption = w.substr(3, 18);
        EXPECT_EQ(line_with(got, caption), w);
    }
}

// Metric units, worked by hand with the metric factors (kgf/cm2 98066.5 Pa, mm H2O 9.80665 Pa,
// kcal/h 1.163 W): 5, 4.65 and 1.01325 bar = 5.0986, 4.7417 and 1.0332 kgf/cm2; a drop of
// 0.35 bar = 0.35690 kgf/cm2; 150 Pa = 15.2957 mm H2O, printed as it stands (not divided as the
// kPa of the SI sheet); 581.25 kW = 499785 kcal/h.
TEST_F(FinalSheetWideTest, MetricLines) {
    // Set 3 selects the metric units. Only a few lines are checked, those where the metric unit,
    // its conversion or the number of decimals matters.
    prepare(3);
    // The whole sheet will do here, heading included, because the lines are found by caption and
    // not by position.
    const std::vector<std::string> got = sheet();
    // From column 73 on: the caption takes 7 columns and the unit 13, which leaves the first of
    // the four values at column 93 as in the other unit systems. 500000 / 98066.5 = 5.0986 is
    // shown as 5.10.
    EXPECT_EQ(line_with(got, " PRESS.").substr(72),
              " PRESS.(KGF/CM2 ABS)" + rj(7, "5.10") + rj(7, "4.74") + rj(7, "1.03") + rj(7, "1.03"));
    // The tubeside drop is nine columns wide from column 98. The width of 14 for the x-side value
    // is four blanks and a field of ten, which ends at column 120 as in the SI sheet.
    EXPECT_EQ(line_with(got, " DP CALC.").substr(72), " DP CALC.(KGF/CM2,MM H2O)   0.3569" + rj(14, "15.296"));
    // Columns 97-107 and 110-120 with two blanks between them. 581250 W / 1.163 = 499785 is above
    // 1000, so no decimals are shown, only the point. The x-side load keeps its minus sign.
    EXPECT_EQ(line_with(got, " TOTAL CALCULATED").substr(96), rj(11, "499785.") + "  " + rj(11, "-499785."));
}

// The number of pages depends on the page length in a way that is not monotonic: 41 to 60 lines
// give two pages, while both shorter and longer pages give one. The cases sit on or next to the
// limits, where a wrong comparison would show.
TEST_F(FinalSheetWideTest, PageRequestsByPageLength) {
    struct Row {
        // Goes into MLNMXQ, the page length the writer compares with its limits.
        int64_t page_lines;
        int64_t pages;         // "1" records written
        int64_t booked;        // lines booked on the last page: the request and the 7 heading lines
        const char* why;
    };
    // Booked lines are the last request plus the heading: 60 + 7 = 67, or 40 + 7 = 47 for the
    // second of two pages. A single request of 40 would also give one page, but its 47 lines would
    // fail the second check.
    const Row rows[] = {{85, 1, 67, "64 or more: one request of 60"},
                        {64, 1, 67, "64 itself"},
                        {60, 2, 47, "41 to 60: two of 40"},
                        {41, 2, 47, "41 itself"},
                        {63, 1, 67, "61 to 63: one of 60"},
                        {40, 1, 67, "40 or less: one of 60"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        c.QDVICE.MLNMXQ = r.page_lines;
        // The page state counts the lines already used and would carry the total of the case
        // before into this one. A fresh state makes the booked lines depend on this sheet alone.
        c.REPORT_PAGE_STATE = REPORT_PAGE_STATE{};
        // sheet() and not body(), because the page headings that body() removes are what is
        // counted here.
        const std::vector<std::string> lines = sheet();
        // A page begins with a record that holds just "1", the line-printer control character for
        // a new page. Counting these records gives the pages, and the position of the last one is
        // kept to look at the start of the second page.
        int64_t pages = 0;
        std::size_t last_page = 0;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == "1") ++pages, last_page = i;
        EXPECT_EQ(pages, r.pages);
        // The counter starts again on a new page, so with two pages it shows 47 and not the sum of
        // both requests.
        EXPECT_EQ(c.REPORT_PAGE_STATE.lines_used, r.booked);
        // The second page begins with the tube details: its heading, then the blank record.
        if (r.pages == 2) {
            // Only the first 20 columns are really compared: the expected text is the title
            // followed by the line's own remainder. Written this way, a failure prints the
            // complete line. The record must have at least 20 characters.
            EXPECT_EQ(lines[last_page + 9],
                      Ruler().at(1, "    **TUBE DETAILS**").s.substr(0, 20) + lines[last_page + 9].substr(20));
        }
        if (r.pages == 2) {
            // Offsets 0 to 7 from the "1" record are the heading and its section block, so offset
            // 8 is the first record of the sheet on this page: the blank that separates the tube
            // details from the block above.
            EXPECT_EQ(lines[last_page + 8], " ");
        }
    }
}

// Covers two texts that depend on separate inputs: the status line, record 5, on the run status
// and warnings, and the frame text in record 1 on JSHFA. Both are checked in each case, so the
// table can vary them together.
TEST_F(FinalSheetWideTest, StatusLineAndFrameText) {
    struct Row {
        // status is handed to body(); JWARNQ and warnings go into c, the latter as
        // MESSAGE_COUNTERS(1, 1); JSHFA goes into v.
        int64_t status, JWARNQ, warnings, JSHFA;
        std::string status_line;  // record 5 of the body
        std::string frame;        // columns 59-87 of record 1
        const char* why;
    };
    const std::string stars34(34, '*');
    // Eight characters and 112 dashes fill columns 1-120. This record replaces the stars as well
    // as the text between them.
    const std::string error_rule = " -ERROR-" + std::string(112, '-');
    // The frame text is padded to 29 characters, with "A-FRAME" or "V-FRAME" as characters 19-25,
    // that is columns 77-83. The warning count has two columns; 100 needs three and is shown as
    // "**", the usual sign of a number too wide for its field.
    const Row rows[] = {
        {0, 2, 0, 0, error_rule, " BAY(S)/UNIT                 ", "status 0: the error rule"},
        {4, 2, 0, 0, error_rule, " BAY(S)/UNIT                 ", "status 4: the error rule"},
        {1, 1, 3, 1, Ruler().at(5, stars34).at(43, " RESULTS SUSPECT - SEE WARNING MESSAGES ").at(86, stars34),
         " BAY(S)/UNIT                 ", "suspect; frame 1 leaves columns 77-83 blank"},
        {3, 2, 7, 3, Ruler().at(5, stars34).at(43, "  RUN SUCCESSFUL - WITH  7 WARNING(S)   ").at(86, stars34),
         " BAY(S)/UNIT      A-FRAME    ", "7 warnings; A-frame"},
        {2, 2, 100, 4, Ruler().at(5, stars34).at(43, "  RUN SUCCESSFUL - WITH ** WARNING(S)   ").at(86, stars34),
         " BAY(S)/UNIT      V-FRAME    ", "100 warnings do not fit; V-frame"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        // c and v keep their values from one case to the next, so all the varied inputs are set
        // again in each pass.
        c.QCNTRL.JWARNQ = r.JWARNQ;
        c.QCNTRL.MESSAGE_COUNTERS(1, 1) = r.warnings;
        v.JSHFA = r.JSHFA;
        const std::vector<std::string> got = body(r.status);
        // Entry 4 is the fifth record of the body, between the surface row and the title of the
        // performance block.
        EXPECT_EQ(got[4], r.status_line);
        // 29 characters from column 59. The record goes on to the inclination text from column 88,
        // so the blanks up to column 87 are really there and are compared.
        EXPECT_EQ(got[0].substr(58, 29), r.frame);
    }
}

// Design modes 9 (simulation) against 8 (checking) and 12 (design search): the captions and the
// right row numbers of the coefficient rows.
TEST_F(FinalSheetWideTest, CheckingAndDesignSearchAddTheAreaRatioRow) {
    // One design mode and the four things that change with it. The area ratio row exists only in
    // the right-hand block, so adding it moves the right numbers of the rows after it by one and
    // leaves the left ones alone.
    struct Row {
        int64_t mode;
        const char* duty_caption;
        // True if the latent heat row also carries the area ratio on its right side.
        bool area_row;
        const char* overall_caption;
        // Right-hand number of the first Reynolds number row: 19 if the area ratio has taken 18,
        // otherwise 18.
        const char* first_coefficient_rn;
    };
    // Modes 8 and 12 share one set of texts, 9 and 5 the other. The two modes of each group have
    // to agree in all columns of the table.
    const Row rows[] = {{9, " TOTAL INPUT/DUTY RATIO    ", false, " OVERALL COEF/RESISTANCE", "18"},
                        {8, " REQUIRED DUTY/DUTY RATIO  ", true, " ACTUAL OVERALL COEF/RESISTANCE", "19"},
                        {12, " REQUIRED DUTY/DUTY RATIO  ", true, " ACTUAL OVERALL COEF/RESISTANCE", "19"},
                        {5, " TOTAL INPUT/DUTY RATIO    ", false, " OVERALL COEF/RESISTANCE", "18"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        // The mode is read when the sheet is written, so setting it here is enough; no new
        // prepare() is needed.
        c.QCNTRL.JOPTNQ = r.mode;
        const std::vector<std::string> got = body();
        // Columns 73-99, the 27 characters of the caption. The blanks at its end are part of the
        // expected text.
        EXPECT_EQ(line_with(got, "**WTD. 2-PHASE PROPS**").substr(72, 27), r.duty_caption);
        const std::string latent = line_with(got, " LATENT HEAT");
        // Without the area ratio the row ends with the second x-side value in column 68. With it,
        // text begins at column 71, so a length above 70 tells the two forms apart without
        // comparing the numbers.
        EXPECT_EQ(latent.size() > 70, r.area_row);
        EXPECT_EQ(line_with(got, "RE(DIA) IN").substr(70, 2), r.first_coefficient_rn);
        // The search text occurs in both forms of the caption. Comparing from column 4 over the
        // length of the expected caption then tells them apart, as "ACTUAL" comes before "OVERALL"
        // in one of them.
        EXPECT_EQ(line_with(got, "OVERALL COEF").substr(3, std::string(r.overall_caption).size()), r.overall_caption);
    }
}

// The calculated total decides the decimals of the heat load rows, and the required duty decides
// its own. Values just below and at 1000 kW are combined both ways, so neither rule can stand in
// for the other.
TEST_F(FinalSheetWideTest, HeatLoadDecimalsFollowTheDisplayedTotal) {
    struct Row {
        // Both in watts, the unit of the slots; the SI sheet shows them divided by 1000.
        double total_W, input_W;
        // Expected fields of 11 columns, right-aligned. A value without decimals still ends in a
        // point.
        const char *total, *liquid, *input;
    };
    // 999.9 kW shows three decimals everywhere; 1000 kW none. The duty ratio line has its own rule.
    const Row rows[] = {{999900.0, 999900.0, "    999.900", "    581.250", "    999.900"},
                        {1000000.0, 999900.0, "      1000.", "       581.", "    999.900"},
                        {999900.0, 1000000.0, "    999.900", "    581.250", "      1000."}};
    // The liquid load stays at 581250 W in all three cases. In the second it is shown as "581."
    // though it is below 1000 kW itself, because the total has reached 1000; this keeps the loads
    // of one column in the same format.
    for (const Row& r : rows) {
        // Slot 7 is the calculated total and slot 18 the required duty. They are set apart from
        // each other and from the load of the liquid region, which the sheet does not correct to
        // match.
        c.FINAL_RESULT_ARRAYS.WDHEAT(7) = r.total_W;
        c.FINAL_RESULT_ARRAYS.WDHEAT(18) = r.input_W;
        const std::vector<std::string> got = body();
        // Columns 97-107, the tubeside value.
        EXPECT_EQ(line_with(got, " TOTAL CALCULATED").substr(96, 11), r.total);
        EXPECT_EQ(line_with(got, "LIQUID PHASE REGION").substr(96, 11), r.liquid);
        // The duty row has its value three columns further right, in columns 100-110, because its
        // caption is longer.
        EXPECT_EQ(line_with(got, "DUTY RATIO").substr(99, 11), r.input);
    }
}

// The fin heading gives the number of rows of each tube type, and the mean effectiveness weights
// each type by that number. Both come from the last-row table, so a mistake in the counts would
// show in both lines.
TEST_F(FinalSheetWideTest, RowsPerTubeTypeAndTheMeanEffectiveness) {
    // A reference, so the assignments below reach the arrays that sheet() reads.
    FINAL_RESULT_ARRAYS& a = c.FINAL_RESULT_ARRAYS;
    // Surface effectiveness of tube types 1 to 4, in slots that do not all follow each other: 13,
    // 14, 19 and 20. Four different values show which type entered the mean. Type 2 has no rows in
    // any of the cases, so 0.8 must not have an effect.
    a.WDTUBE(13) = 0.9;
    a.WDTUBE(14) = 0.8;
    a.WDTUBE(19) = 0.7;
    a.WDTUBE(20) = 0.6;
    struct Row {
        // Goes into NFNLR(1) to NFNLR(5). The first entry is 0 and entry k + 1 is the last row of
        // type k, so its number of rows is the difference of the two neighbouring entries; a
        // negative difference counts as 0.
        std::array<int64_t, 5> last_rows;
        // Total number of rows, stored in NTURW. It is the divisor of the mean.
        int64_t rows;
        const char* head;   // columns 66-119
        const char* mean;   // F7.3 at 32
    };
    // In the first case all ten rows belong to type 1, so the mean is its own value: 10 x 0.9 / 10
    // = 0.900. The equal entries after it give differences of 0 for the other types.
    const Row rows[] = {
        {{0, 10, 10, 10, 10}, 10, "FIRST(10)     SECOND( 0)      THIRD( 0)     FOURTH( 0)", "  0.900"},
        // 4 rows of type 1, none of type 2 (its last row falls back), 6 of type 3: (3.6 + 4.2) / 10.
        {{0, 4, 4, 10, 10}, 10, "FIRST( 4)     SECOND( 0)      THIRD( 6)     FOURTH( 0)", "  0.780"},
        // 5, 0 (3 falls back below 5), 4 and 2 rows: (4.5 + 2.8 + 1.2) / 9 = 0.944.
        {{0, 5, 3, 7, 9}, 9, "FIRST( 5)     SECOND( 0)      THIRD( 4)     FOURTH( 2)", "  0.944"}};
    for (const Row& r : rows) {
        // NFNLR counts from 1 and the array in the table from 0, hence k - 1.
        for (int64_t k = 1; k <= 5; ++k) v.NFNLR(k) = r.last_rows[static_cast<std::size_t>(k - 1)];
        v.NTURW = r.rows;
        const std::vector<std::string> got = body();
        // From column 66 to the end of the record, so text left over after the fourth bracket
        // would be noticed too.
        EXPECT_EQ(line_with(got, "**FINS(ROWS)**").substr(65), r.head);
        // Columns 32-38, the mean for all tubes. The values of the single types follow further
        // right in the same row and are not compared.
        EXPECT_EQ(line_with(got, "TOTAL SURFACE EFFECTIVENESS").substr(31, 7), r.mean);
    }
}

// Oval tubes: the shape in the head, the axis and hydraulic-diameter rows, the root thickness,
// the bare-tube caption, and every later row one number further on.
TEST_F(FinalSheetWideTest, OvalTubesAddARowAndNameTheShape) {
    // This switch alone makes the tubes oval; the axes below only supply the numbers to print.
    c.QGTUBE.JSHTUQ = 1;
    FINAL_RESULT_ARRAYS& a = c.FINAL_RESULT_ARRAYS;
    // Lengths are stored in metres and shown in millimetres, so 0.036 appears as 36.00. The slots
    // of one pair are 12 apart: 27 and 39 for the tube, 23 and 35 for the fin.
    a.WDGEOM(27) = 0.036;   // tube major and minor axes (m)
    a.WDGEOM(39) = 0.014;
    a.WDGEOM(23) = 0.058;   // fin major and minor axes
    a.WDGEOM(35) = 0.036;
    a.WDUNIT(15) = 0.012;   // tube hydraulic diameter
    const std::vector<std::string> got = body();
    // Up to column 47, just before the fin heading. The longer title for oval tubes must not move
    // that heading.
    EXPECT_EQ(line_with(got, "TUBE DETAILS").substr(0, 47), "    **OVAL TUBE DETAILS**                      ");
    // The caption keeps its length of 46 characters in columns 5-50, so the unit after it still
    // begins at column 51.
    EXPECT_EQ(line_with(got, "**COEFFICIENTS").substr(4, 46), "**COEFFICIENTS (REFERRED TO BARE TUBE AREA)** ");
    const std::string z6 = rj(6, "0.00");
    // A complete line, because both halves change. The fin values are six columns wide here and
    // begin at 69, 84, 99 and 114, which gives the same right edges 74, 89, 104 and 119 as the
    // wider fields for round tubes.
    EXPECT_EQ(line_with(got, " MAJ.AXIS "),
              Ruler().at(2, ln(29)).at(4, " MAJ.AXIS ").at(14, "(MM)").at(18, "  36.00").at(25, "/").at(26, z6)
                  .at(32, "/").at(33, z6).at(39, "/").at(40, z6).at(48, "MAJOR AXIS").at(61, "(MM)").at(69, " 58.00")
                  .at(84, z6).at(99, z6).at(114, z6).s);
    // Only the tube half, up to column 47. The last type ends at column 45, and the two blanks
    // added here fill the gap before the fin half.
    EXPECT_EQ(line_with(got, " MIN.AXIS ").substr(0, 47),
              Ruler().at(2, ln(30)).at(4, " MIN.AXIS ").at(14, "(MM)").at(18, "  14.00").at(25, "/").at(26, z6)
                  .at(32, "/").at(33, z6).at(39, "/").at(40, z6).s + "  ");
    // The added row. It takes number 32, which belongs to the flow area when the tubes are round,
    // so the flow area and the left rows after it move on by one.
    EXPECT_EQ(line_with(got, " HYD.DIA. ").substr(0, 24), Ruler().at(2, ln(32)).at(4, " HYD.DIA. ").at(14, "(MM)")
                                                               .at(18, "  12.00").s);
    EXPECT_EQ(line_with(got, "FIN ROOT ").substr(47, 13), "FIN ROOT THK.");
    // One row from each later block: 37 becomes 38, 38 becomes 39 and the last row 51 becomes 52.
    // This shows that the shift runs through to the end of the sheet and is not lost at a block
    // heading.
    EXPECT_EQ(line_with(got, "TOTAL SURFACE EFFECTIVENESS").substr(1, 2), "38");
    EXPECT_EQ(line_with(got, "TYPE OF DRAUGHT").substr(1, 2), "39");
    EXPECT_EQ(line_with(got, "UNIT (BUNDLE(S) ONLY)").substr(1, 2), "52");
}

TEST_F(FinalSheetWideTest, PlateFinsAndHeaderLayoutCaptions) {
    // Plate fins for the first tube type: the caption of the fin half changes from "TIP DIAMETER"
    // to "PLATE LENGTH", both 12 characters long, so the unit stays where it is.
    c.QGTUBE.JTPFNQ(1) = 7;
    // Selects the orientation text that refers to the header layout in place of "IS
    // COUNTER-CURRENT".
    c.QGBUND.JLYBNQ = 2;
    const std::vector<std::string> got = body();
    EXPECT_EQ(line_with(got, " OD(1-4)").substr(47, 12), "PLATE LENGTH");
    // The orientation text shows its first 23 characters before the U-bend text.
    EXPECT_EQ(got[2].substr(30, 23), "- SEE HEADER LAYOUT    ");
}

// The x-side block's texts: the volume caption without fans, header names centred or right-
// aligned, the U-bend texts of the weight rows.
TEST_F(FinalSheetWideTest, XSideTextsAndCaptions) {
    // A case gives the inputs set, fans and u_bends, the names it is about, and the columns
    // expected from them. One case is in SI and one in British units because the volume caption is
    // shortened in the British sheet.
    struct Row {
        // With no fans the volume is given per bundle and not per fan, which is what the expected
        // captions check.
        int64_t set, fans;
        const char* material;
        const char* header_type;
        int64_t u_bends;       // JBNUBQ: 1 NONE, 3 EVERY PASS
        const char* caption;   // from column 5
        // The name is placed by its length: 11 less half of it gives the blanks from column 101.
        // 18 characters get 11 - 9 = 2 blanks, and 6 characters get 11 - 3 = 8.
        std::string material_columns;  // columns 101-121
        // Inlet and other header one after the other. A short name is right-aligned in nine
        // columns, as "PLUG" after five blanks. "COVER PLATE" has 11 characters and is shown in
        // full, so the second name starts at column 113 and not 111.
        std::string header_columns;    // columns 102-124
        const char* tubes;     // columns 87-101
    };
    // The two cases take opposite ends of the layout: a long material with a short header name,
    // and a short material with a long one. The second also has U-bends, which changes the caption
    // of the tube weight.
    const Row rows[] = {
        {1, 0, "22Cr,5Ni,3Mo steel", "PLUG", 1, "VOL/BUNDLE(ACT/STD)", "  22Cr,5Ni,3Mo steel", "     PLUG     PLUG",
         "(FINS)         "},
        {2, 0, "Copper", "COVER PLATE", 3, "VOL/BUND(ACT/STD)", "        Copper", "COVER PLATECOVER PLATE",
         "(FINS + UBENDS)"}};
    const int64_t materials[] = {52, 36};  // material numbers; names of 18 and 6 characters
    // Header type numbers, in the order of the cases: 3 gives "PLUG" and 4 gives "COVER PLATE".
    const int64_t headers[] = {3, 4};
    // The index is needed because the material and header numbers stand in their own arrays beside
    // the table; all three must keep the same order and length.
    for (std::size_t i = 0; i < 2; ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.material);
        // Comes first in the pass, so that the settings below are made on top of the newly
        // prepared state and not replaced by it.
        prepare(r.set);
        c.QGTUBE.JEXMTQ(6) = materials[i];
        c.QGUNIT.JTPHDQ = headers[i];
        c.QGUNIT.JBNUBQ = r.u_bends;
        c.QGUNIT.NFABYQ = r.fans;
        // Runs after the numbers have been set and before the sheet is written. The names expected
        // below are those of the new numbers, so the order of these steps must stay.
        WRTINT(c, v);
        const std::vector<std::string> got = body();
        // The face velocity row also contains this text, but it comes after the volume row, and
        // line_with returns the first match. The comparison starts at column 5.
        EXPECT_EQ(line_with(got, "ACT/STD)").substr(4, std::string(r.caption).size()), r.caption);
        // From column 101 to the end of the record, leading blanks included, since their number is
        // what the centring decides.
        EXPECT_EQ(line_with(got, "TYPE OF DRAUGHT").substr(100), r.material_columns);
        EXPECT_EQ(line_with(got, "HEADER TYPE").substr(101), r.header_columns);
        // Columns 87-101. The shorter text is padded with blanks, so nothing of "+ UBENDS" may
        // remain when there are no U-bends.
        EXPECT_EQ(line_with(got, " TUBES + ").substr(86, 15), r.tubes);
    }
}

// Quality 0.3 with 800 and 10 kg/m3 at 5 m/s: 1 / (0.3 / 10 + 0.7 / 800) = 32.39 kg/m3, times 25.
TEST_F(FinalSheetWideTest, RhoV2OfATwoPhaseNozzle) {
    // The slots hold the quality at the inlet, the liquid and vapour densities and the inlet
    // velocity. The mean density adds the volumes of the two phases per kilogram of mixture. With
    // quality 0 the same rule gives the liquid density, which is why the full SI sheet shows
    // 977.76 x 2.5^2 = 6111.0.
    FINAL_RESULT_ARRAYS& a = c.FINAL_RESULT_ARRAYS;
    a.WDSTAT(21) = 0.3;
    a.WDPROP(1) = 800.0;
    a.WDPROP(11) = 10.0;
    a.WDSTAT(19) = 5.0;
    // Columns 102-110 hold the inlet nozzle; the outlet value beside it is not checked. 32.3887 x
    // 25 = 809.72 is shown with one decimal.
    EXPECT_EQ(line_with(body(), " RHO V2").substr(101, 9), "    809.7");
}

// A value exactly half-way between two printed values (0.125 is exact in binary) rounds away
// from zero: the duty ratio 0.125 shows 0.13, -0.125 shows -0.13.
TEST_F(FinalSheetWideTest, HalfWayValuesRoundAwayFromZero) {
    // Rounding half to even would give 0.12 in both cases, so the values tell the two rules apart.
    // The negative one also shows that the rule goes by magnitude and not towards larger numbers,
    // which would give -0.12.
    for (auto [ratio, shown] : {std::pair{0.125, " 0.13"}, std::pair{-0.125, "-0.13"}}) {
        c.FINAL_RESULT_ARRAYS.WDHEAT(19) = ratio;
        // Columns 112-116, the five columns after the slash. "-0.13" fills them completely.
        EXPECT_EQ(line_with(body(), "DUTY RATIO").substr(111, 5), shown);
    }
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
