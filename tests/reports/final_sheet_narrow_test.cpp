// The final results sheet in terminal form: the converged cooler's sheet in SI against lines
// placed by hand from the layouts, the British lines that differ, the option lists, the status
// line and the rules the sheet picks its texts and decimals by.
#include "core/reports/final_sheet_narrow.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/units.h"
#include "core/run/blocks_q.h"
#include "core/run/run_blocks.h"
#include "reports/final_sheet_fixture.h"
#include "temp_folder.h"

namespace wymo {
namespace WYMO_TEST_FILE {

using test_fixtures::Ruler;
using test_fixtures::rj;

constexpr int64_t UNIT_T = 17;

class FinalSheetNarrowTest : public CoreTest {
protected:
    TempFolder dir;
    OUTPUT_PHASE_VALUES v;
    void SetUp() override { prepare(1); }
    void prepare(int64_t set) {
        v = OUTPUT_PHASE_VALUES{};
        test_fixtures::prepare_final_sheet(c, v, set);
        test_fixtures::add_sheet_values(c);
        c.QDVICE.MVDUSQ = UNIT_T;
        c.QCNTRL.JWARNQ = 2;
        c.QCNTRL.MESSAGE_COUNTERS(1, 1) = 7;
        c.QCNTRL.JSWXSQ = 3;
        c.QFANCH.JFACHQ = 1;
        c.RUN_FOLDERS.input_file_name = "cooler.dat";
        ASSERT_EQ(c.units.open(UNIT_T, UnitOpenRequest{dir.file("r.T"), UnitOpenStatus::Replace}), UnitStatus::Ok);
    }
    std::vector<std::string> sheet(int64_t run_status = 2) {
        WRITE_FINAL_RESULTS_NARROW(c, fill_final_sheet_values(c, v, c.FINAL_RESULT_ARRAYS, run_status));
        c.units.close(UNIT_T);
        std::istringstream in(dir.read("r.T"));
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        EXPECT_EQ(c.units.open(UNIT_T, UnitOpenRequest{dir.file("r.T"), UnitOpenStatus::Replace}), UnitStatus::Ok);
        return out;
    }
};

// The cooler's sheet in SI, checking mode, 7 warnings, run status 2, ESCOA with a fan curve:
// every line placed by hand from the layouts. Values as on the wide sheet; the mass flows of F9.1
// fields show the report factor 0.000277778 kg/s per kg/h (50 kg/s = 179999.9 kg/h).
std::vector<std::string> golden_si() {
    const std::string z6 = rj(6, "0.00");
    const std::string density = "(KG/M3) ";
    return {
        Ruler().at(2, " INPUT FILE: ").at(15, std::string("cooler.dat") + std::string(98, ' ')),
        "",
        Ruler().at(2, " FINAL RESULTS"),
        Ruler().at(2, " *************"),
        Ruler().at(3, "T-S OPTIONS:").at(15, std::string(68, ' ')),
        "",
        Ruler().at(3, "X-S OPTIONS:").at(15, "ESCOA METHOD,FAN INPUT CURVE" + std::string(40, ' ')),
        "",
        Ruler().at(6, "  2").at(9, " PASS  ").at(16, "  4").at(19, " ROW EXCHANGER").at(35, "  1").at(38, " BUNDLE(S)/BAY")
            .at(53, "  1").at(56, " BAY(S)/UNIT").at(71, "       "),
        Ruler().at(6, "APPROX. OVERALL LENGTH/WIDTH/HEIGHT ").at(42, "(M) ").at(51, "   6.50").at(58, "/")
            .at(59, "   2.80").at(66, "/").at(67, "  3.250"),
        // Text 4 in its own width at 30, four blanks, the U-bend caption.
        Ruler().at(6, "TUBE INCL. ").at(17, "  0.0").at(22, " DEG.").at(30, "COUNTER-CURRENT")
            .at(49, "NO U-BENDS                 "),
        Ruler().at(6, "X-SIDE FLOW DIRECTION ").at(28, " 90.0").at(33, " DEG.").at(44, "STAGGERED BANK EVEN ROWS TO RIGHT  "),
        Ruler().at(6, "TOTAL EXT.SURFACE AREA ").at(29, "  1833.97").at(39, "M2 ").at(44, "RATIO(TOTAL/BARE)").at(66, " 23.56"),
        Ruler().at(6, "EXT.SURF.AREA/BUNDLE   ").at(29, "  1833.97").at(39, "M2 ").at(44, "BARE AREA/BUNDLE ")
            .at(61, "    77.83").at(71, "M2 "),
        Ruler().at(6, std::string(10, '*')).at(16, "        RUN SUCCESSFUL - WITH  7 WARNING(S)       ")
            .at(66, std::string(12, '*')),
        Ruler().at(30, "PERFORMANCE OF THE UNIT"),
        Ruler().at(30, std::string(23, '-')),
        Ruler().at(36, "TUBESIDE").at(60, "X-SIDE"),
        Ruler().at(34, "INLET   OUTLET").at(54, "INLET     OUTLET"),
        Ruler().at(6, "**FLOWRATES**").at(27, "UNITS ").at(33, "       WATER                  "),
        Ruler().at(6, "TOTAL FLUID FLOWING").at(25, "(KG/H)").at(35, rj(10, "25000.")).at(57, rj(10, "180000.")),
        Ruler().at(6, "TOTAL GAS").at(25, "(KG/H)").at(35, rj(10, "0.")).at(57, rj(10, "180000.")),
        Ruler().at(6, "TOTAL VAPOUR     ").at(25, "(KG/H)").at(31, rj(9, "0.0")).at(40, rj(9, "0.0"))
            .at(51, rj(9, "179999.9")).at(60, rj(9, "179999.9")),
        Ruler().at(6, "TOTAL LIQUID     ").at(25, "(KG/H)").at(31, rj(9, "25000.0")).at(40, rj(9, "25000.0"))
            .at(51, rj(9, "0.0")).at(60, rj(9, "0.0")),
        Ruler().at(6, "CONDENSED/EVAPORATED ").at(25, "(KG/H)").at(35, rj(9, "0.0")).at(56, rj(9, "0.0")),
        Ruler().at(6, "WATER SUBSTANCE ").at(25, "(KG/H)").at(35, rj(9, "0.0")).at(56, rj(9, "0.0")),
        "",
        Ruler().at(6, "**STREAM**").at(24, " PRESSURE UNITS - (BAR ABS)        "),
        Ruler().at(6, "TEMPERATURE ").at(18, "(C)").at(31, "     70.0").at(40, "     50.0").at(51, "     30.0")
            .at(60, "     41.5"),
        Ruler().at(6, "QUALITY/HUM.RATIO ").at(31, "    0.000").at(40, "    0.000").at(51, "    0.000").at(60, "    0.000"),
        Ruler().at(6, "PRESSURE ").at(15, "(SEE ABOVE)  ").at(31, "     5.00").at(40, "     4.65").at(51, "     1.01")
            .at(60, "     1.01"),
        // 150 Pa = 0.0015 bar, times 100: 0.1500 kPa.
        Ruler().at(6, "DP CALC.").at(14, "(BAR,    ").at(23, "KPA)   ").at(39, "    0.3500").at(59, "    0.1500"),
        Ruler().at(6, "VELOCITY").at(14, "(M/S)   ").at(31, "     1.23").at(40, "     1.22").at(51, "     3.50")
            .at(60, "     3.62"),
        Ruler().at(6, "MOLECULAR WEIGHT").at(35, "     18.02").at(57, "     28.96"),
        "",
        Ruler().at(6, "**HEAT LOADS** ").at(21, "(KW)    "),
        Ruler().at(6, "VAP/GAS PHASE REGION").at(34, rj(11, "0.000")).at(56, rj(11, "0.000")),
        Ruler().at(6, "TWO-PHASE REGION    ").at(34, rj(11, "0.000")).at(56, rj(11, "0.000")),
        Ruler().at(6, "LIQUID PHASE REGION ").at(34, rj(11, "581.250")).at(56, rj(11, "-581.250")),
        Ruler().at(6, "TOTAL CALCULATED ").at(34, rj(11, "581.250")).at(56, rj(11, "-581.250")),
        // Checking mode: the area ratio, actual over required (1 / 0.9).
        Ruler().at(6, "TOTAL INPUT/AREA RATIO").at(40, rj(11, "581.250")).at(51, "/").at(52, " 1.11"),
        "",
        Ruler().at(6, "**COEFFICIENTS (REFERRED TO BASE TUBE O.D.)** ").at(52, "(W/M2 K)     "),
        Ruler().at(6, "COEFFICIENT/RESISTANCE").at(31, "   2000.0").at(40, "/").at(41, "0.000500").at(51, "    500.0")
            .at(60, "/").at(61, "0.002000"),
        Ruler().at(6, "FOULING RESISTANCE").at(41, "0.000200").at(61, "0.000100"),
        Ruler().at(6, "WALL RESISTANCE").at(41, "0.000100"),
        Ruler().at(6, "OVERALL COEF/RESISTANCE").at(42, "    344.8").at(51, "/").at(52, "0.002900"),
        Ruler().at(6, "CLEAN COEF/RESISTANCE").at(42, "    384.6").at(51, "/").at(52, "0.002600"),
        Ruler().at(6, "EFF.MEAN TEMP.DIFF.").at(25, "(C)").at(44, "   23.5"),
        "",
        Ruler().at(6, "**TUBE DETAILS**").at(44, "**HEADER DETAILS**"),
        Ruler().at(6, "TOTAL NUMBER OF TUBES/BUNDLE").at(35, "   160").at(65, "INLET    OTHER"),
        Ruler().at(6, "TUBE MATERIAL    ").at(23, "Carbon Steel").at(43, " HEADER TYPE").at(63, "BOX     BOX"),
        Ruler().at(6, "OD").at(9, "(MM)").at(13, " 25.40").at(19, "/").at(20, z6).at(26, "/").at(27, z6).at(33, "/")
            .at(34, z6).at(43, " HEADER DEPTH ").at(57, "(MM)").at(61, "   200.00").at(70, "   200.00"),
        Ruler().at(6, "ID").at(9, "(MM)").at(13, " 21.18").at(19, "/").at(20, z6).at(26, "/").at(27, z6).at(33, "/")
            .at(34, z6).at(44, "**NOZZLE DETAILS**"),
        Ruler().at(6, "THK").at(9, "(MM)").at(13, "  2.11").at(19, "/").at(20, z6).at(26, "/").at(27, z6).at(33, "/")
            .at(34, z6).at(65, "INLET   OUTLET"),
        Ruler().at(6, "LENGTH(EFF/TOT) ").at(22, "(M) ").at(26, "   6.10").at(33, "/").at(34, "   6.20")
            .at(43, " NUMBER OF NOZZLES  ").at(63, "      1").at(70, "        1"),
        Ruler().at(6, "TRAN/LONG PITCH ").at(22, "(MM)").at(26, "  63.50").at(33, "/").at(34, "  54.99")
            .at(43, " NOZZLE I.D.  ").at(57, "(MM)").at(61, "   102.30").at(70, "   102.30"),
        Ruler().at(6, "TUBE PITCH").at(16, "(MM)").at(20, "/ANGLE").at(26, "  63.50").at(33, "/").at(34, "  30.00")
            .at(43, " HOM.VELOCITY").at(56, "(M/S)   ").at(64, "  2.50").at(71, "    2.47"),
        // 977.76 x 2.5^2 = 6111.00; 988.03 x 2.47^2 = 6027.87.
        Ruler().at(6, "WALL CONDUCT.  ").at(21, "(W/M K)     ").at(34, "  45.00").at(43, " RHO V2").at(50, " (KG/M S2) ")
            .at(61, "  6111.00").at(70, "  6027.87"),
        "",
        Ruler().at(6, "**FINS(ROWS)**").at(27, "FIRST(").at(33, " 4").at(35, ")").at(40, "SECOND(").at(47, " 0").at(49, ")")
            .at(55, "THIRD(").at(61, " 0").at(63, ")").at(68, "FOURTH(").at(75, " 0").at(77, ")"),
        Ruler().at(6, "TYPE").at(22, rj(14, "G-FINNED")).at(36, rj(14, "UNSET")).at(50, rj(14, "UNSET")).at(64, rj(14, "UNSET")),
        Ruler().at(6, "MATERIAL ").at(17, rj(19, "Aluminum 3003")).at(36, rj(14, "UNSET")).at(50, rj(14, "UNSET"))
            .at(64, rj(14, "UNSET")),
        Ruler().at(6, "TIP DIAMETER").at(20, "(MM)").at(24, rj(12, "57.15")).at(36, rj(14, "0.00")).at(50, rj(14, "0.00"))
            .at(64, rj(14, "0.00")),
        Ruler().at(6, "FIN HEIGHT").at(20, "(MM)").at(24, rj(12, "15.88")).at(36, rj(14, "0.00")).at(50, rj(14, "0.00"))
            .at(64, rj(14, "0.00")),
        Ruler().at(6, "MEAN THICKNESS").at(20, "(MM)").at(24, rj(12, "0.406")).at(36, rj(14, "0.000"))
            .at(50, rj(14, "0.000")).at(64, rj(14, "0.000")),
        Ruler().at(6, "FREQUENCY ").at(20, "(/M) ").at(25, rj(11, "433.1")).at(36, rj(14, "0.0")).at(50, rj(14, "0.0"))
            .at(64, rj(14, "0.0")),
        Ruler().at(6, "ROOT DIAMETER ").at(20, "(MM)").at(24, rj(12, "25.40")).at(36, rj(14, "0.00")).at(50, rj(14, "0.00"))
            .at(64, rj(14, "0.00")),
        Ruler().at(6, "CONDUCT.").at(14, "(W/M K)     ").at(26, rj(10, "205.00")).at(36, rj(14, "0.00"))
            .at(50, rj(14, "0.00")).at(64, rj(14, "0.00")),
        Ruler().at(6, "SURFACE EFFECTIVENESS").at(27, rj(9, "0.850")).at(36, rj(14, "0.000")).at(50, rj(14, "0.000"))
            .at(64, rj(14, "0.000")),
        "",
        Ruler().at(6, "**X-SIDE AND FAN DETAILS PLUS ACCESSORIES**"),
        Ruler().at(6, "TYPE OF DRAUGHT").at(36, "FORCED").at(43, " DRIVE EFFICIENCY (0/0)").at(70, "     95.0"),
        Ruler().at(6, "NUMBER OF FANS/BAY").at(41, " 2").at(43, " FAN EFFICIENCY   (0/0)").at(70, "     70.0"),
        Ruler().at(6, "VOLUME/FAN").at(16, "(ACT/STD) ").at(26, "(M3/S)      ").at(32, " 22.5").at(37, "/").at(38, " 21.9")
            .at(43, " BUNDLE P.D.").at(61, "(PA)         ").at(71, "   120.0"),
        Ruler().at(6, "FACE VEL.(ACT/STD)").at(27, "(M/S)   ").at(32, "  3.2").at(37, "/").at(38, "  3.1")
            .at(43, " TOTAL STATIC P.D.").at(61, "(PA)         ").at(71, "   150.0"),
        Ruler().at(6, "FAN DIAM.").at(15, "(M) ").at(19, "/COVERAGE(%)").at(31, "  2.74").at(37, "/").at(38, " 74.5")
            .at(43, " LOUVRE P.D.").at(61, "(PA)         ").at(71, "     0.0"),
        Ruler().at(6, "SUMMER/WINTER DES.TEMP.").at(29, "(C)").at(32, "  30.").at(37, "/").at(38, " -10.")
            .at(43, " LOUVRE TYPE ").at(70, "NO LOUVRES"),
        // 12340 W = 12.34 kW; 9876 W = 9.88 kW.
        Ruler().at(6, "ABSORBED POWER/FAN-SUMMER ").at(32, "(KW)    ").at(36, "  12.34").at(43, " STEAM COIL P.D.  ")
            .at(61, "(PA)         ").at(71, "     0.0"),
        Ruler().at(6, "ABSORBED POWER/FAN-WINTER ").at(32, "(KW)    ").at(36, "   9.88").at(43, " OTHER P.D.")
            .at(61, "(PA)         ").at(71, "    30.0"),
        Ruler().at(6, "STANDARD CONDITIONS: ").at(27, "1.200").at(32, density).at(41, "21.1").at(45, "(C)").at(49, " 1.013")
            .at(55, "(BAR ABS)    "),
        "",
        Ruler().at(6, std::string(18, '*')).at(24, "WEIGHT ESTIMATION (BUNDLE DETAILS ONLY)").at(63, std::string(18, '*')),
        Ruler().at(6, "TUBE DENSITY").at(23, density).at(33, "   7850.").at(44, "HEADER DENSITY").at(61, density)
            .at(71, "   7850."),
        Ruler().at(6, "FIN1 DENSITY").at(23, density).at(33, "   2700.").at(44, "FIN2 DENSITY").at(61, density)
            .at(71, "      0."),
        Ruler().at(6, "FIN3 DENSITY").at(23, density).at(33, "      0.").at(44, "FIN4 DENSITY").at(61, density)
            .at(71, "      0."),
        Ruler().at(6, "BUNDLE (DRY)").at(26, "(KG)").at(34, "  2673.7").at(44, "UNIT (DRY)").at(64, "(KG)").at(72, "  2673.7"),
        Ruler().at(6, "BUNDLE (WITH WATER)").at(26, "(KG)").at(34, "  2890.1").at(44, "UNIT (WITH WATER)").at(64, "(KG)")
            .at(72, "  2890.1"),
        Ruler().at(6, std::string(76, '-'))};
}

TEST_F(FinalSheetNarrowTest, CoolerInSiMatchesTheHandPlacedSheet) {
    const std::vector<std::string> got = sheet();
    const std::vector<std::string> want = golden_si();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
}

// The same sheet in British units, every line placed by hand with the report factors (as on
// the wide sheet's British test); 150 Pa of x-side drop = 0.021756 psi x 27.68 = 0.6022 in H2O.
std::vector<std::string> golden_british() {
    const std::string z6 = rj(6, "0.000");
    const std::string density = "(LB/FT3)";
    const std::string drop = "(INS H2O)    ";
    return {
        Ruler().at(2, " INPUT FILE: ").at(15, std::string("cooler.dat") + std::string(98, ' ')),
        "",
        Ruler().at(2, " FINAL RESULTS"),
        Ruler().at(2, " *************"),
        Ruler().at(3, "T-S OPTIONS:").at(15, std::string(68, ' ')),
        "",
        Ruler().at(3, "X-S OPTIONS:").at(15, "ESCOA METHOD,FAN INPUT CURVE" + std::string(40, ' ')),
        "",
        Ruler().at(6, "  2").at(9, " PASS  ").at(16, "  4").at(19, " ROW EXCHANGER").at(35, "  1").at(38, " BUNDLE(S)/BAY")
            .at(53, "  1").at(56, " BAY(S)/UNIT").at(71, "       "),
        Ruler().at(6, "APPROX. OVERALL LENGTH/WIDTH/HEIGHT ").at(42, "(FT)").at(51, "  21.33").at(58, "/")
            .at(59, "   9.19").at(66, "/").at(67, " 10.663"),
        Ruler().at(6, "TUBE INCL. ").at(17, "  0.0").at(22, " DEG.").at(30, "COUNTER-CURRENT")
            .at(49, "NO U-BENDS                 "),
        Ruler().at(6, "X-SIDE FLOW DIRECTION ").at(28, " 90.0").at(33, " DEG.").at(44, "STAGGERED BANK EVEN ROWS TO RIGHT  "),
        Ruler().at(6, "TOTAL EXT.SURFACE AREA ").at(29, " 19740.70").at(39, "FT2").at(44, "RATIO(TOTAL/BARE)").at(66, " 23.56"),
        Ruler().at(6, "EXT.SURF.AREA/BUNDLE   ").at(29, " 19740.70").at(39, "FT2").at(44, "BARE AREA/BUNDLE ")
            .at(61, "   837.76").at(71, "FT2"),
        Ruler().at(6, std::string(10, '*')).at(16, "        RUN SUCCESSFUL - WITH  7 WARNING(S)       ")
            .at(66, std::string(12, '*')),
        Ruler().at(30, "PERFORMANCE OF THE UNIT"),
        Ruler().at(30, std::string(23, '-')),
        Ruler().at(36, "TUBESIDE").at(60, "X-SIDE"),
        Ruler().at(34, "INLET   OUTLET").at(54, "INLET     OUTLET"),
        Ruler().at(6, "**FLOWRATES**").at(27, "UNITS ").at(33, "       WATER                  "),
        Ruler().at(6, "TOTAL FLUID FLOWING").at(25, "(LB/H)").at(35, rj(10, "55115.")).at(57, rj(10, "396825.")),
        Ruler().at(6, "TOTAL GAS").at(25, "(LB/H)").at(35, rj(10, "0.")).at(57, rj(10, "396825.")),
        Ruler().at(6, "TOTAL VAPOUR     ").at(25, "(LB/H)").at(31, rj(9, "0.0")).at(40, rj(9, "0.0"))
            .at(51, rj(9, "396825.4")).at(60, rj(9, "396825.4")),
        Ruler().at(6, "TOTAL LIQUID     ").at(25, "(LB/H)").at(31, rj(9, "55114.6")).at(40, rj(9, "55114.6"))
            .at(51, rj(9, "0.0")).at(60, rj(9, "0.0")),
        Ruler().at(6, "CONDENSED/EVAPORATED ").at(25, "(LB/H)").at(35, rj(9, "0.0")).at(56, rj(9, "0.0")),
        Ruler().at(6, "WATER SUBSTANCE ").at(25, "(LB/H)").at(35, rj(9, "0.0")).at(56, rj(9, "0.0")),
        "",
        Ruler().at(6, "**STREAM**").at(24, std::string(35, ' ')),
        Ruler().at(6, "TEMPERATURE ").at(18, "(F)").at(31, "    158.0").at(40, "    122.0").at(51, "     86.0")
            .at(60, "    106.8"),
        Ruler().at(6, "QUALITY/HUM.RATIO ").at(31, "    0.000").at(40, "    0.000").at(51, "    0.000").at(60, "    0.000"),
        Ruler().at(6, "PRESSURE ").at(15, "(PSIA)       ").at(31, "    72.52").at(40, "    67.44").at(51, "    14.70")
            .at(60, "    14.67"),
        Ruler().at(6, "DP CALC.").at(14, "(PSI,    ").at(23, "IN WG) ").at(39, "    5.0763").at(59, "    0.6022"),
        Ruler().at(6, "VELOCITY").at(14, "(FT/S)  ").at(31, "     4.05").at(40, "     4.01").at(51, "    11.48")
            .at(60, "    11.88"),
        Ruler().at(6, "MOLECULAR WEIGHT").at(35, "     18.02").at(57, "     28.96"),
        "",
        Ruler().at(6, "**HEAT LOADS** ").at(21, "(BTU/H) "),
        Ruler().at(6, "VAP/GAS PHASE REGION").at(34, rj(11, "0.")).at(56, rj(11, "0.")),
        Ruler().at(6, "TWO-PHASE REGION    ").at(34, rj(11, "0.")).at(56, rj(11, "0.")),
        Ruler().at(6, "LIQUID PHASE REGION ").at(34, rj(11, "1983308.")).at(56, rj(11, "-1983308.")),
        Ruler().at(6, "TOTAL CALCULATED ").at(34, rj(11, "1983308.")).at(56, rj(11, "-1983308.")),
        Ruler().at(6, "TOTAL INPUT/AREA RATIO").at(40, rj(11, "1983308.")).at(51, "/").at(52, " 1.11"),
        "",
        Ruler().at(6, "**COEFFICIENTS (REFERRED TO BASE TUBE O.D.)** ").at(52, "(BTU/H FT2 F)"),
        Ruler().at(6, "COEFFICIENT/RESISTANCE").at(31, "    352.2").at(40, "/").at(41, "0.002839").at(51, "     88.1")
            .at(60, "/").at(61, "0.011357"),
        Ruler().at(6, "FOULING RESISTANCE").at(41, "0.001136").at(61, "0.000568"),
        Ruler().at(6, "WALL RESISTANCE").at(41, "0.000568"),
        Ruler().at(6, "OVERALL COEF/RESISTANCE").at(42, "     60.7").at(51, "/").at(52, "0.016467"),
        Ruler().at(6, "CLEAN COEF/RESISTANCE").at(42, "     67.7").at(51, "/").at(52, "0.014763"),
        Ruler().at(6, "EFF.MEAN TEMP.DIFF.").at(25, "(F)").at(44, "   42.3"),
        "",
        Ruler().at(6, "**TUBE DETAILS**").at(44, "**HEADER DETAILS**"),
        Ruler().at(6, "TOTAL NUMBER OF TUBES/BUNDLE").at(35, "   160").at(65, "INLET    OTHER"),
        Ruler().at(6, "TUBE MATERIAL    ").at(23, "Carbon Steel").at(43, " HEADER TYPE").at(63, "BOX     BOX"),
        Ruler().at(6, "OD").at(9, "(IN)").at(13, " 1.000").at(19, "/").at(20, z6).at(26, "/").at(27, z6).at(33, "/")
            .at(34, z6).at(43, " HEADER DEPTH ").at(57, "(IN)").at(61, "    7.874").at(70, "    7.874"),
        Ruler().at(6, "ID").at(9, "(IN)").at(13, " 0.834").at(19, "/").at(20, z6).at(26, "/").at(27, z6).at(33, "/")
            .at(34, z6).at(44, "**NOZZLE DETAILS**"),
        Ruler().at(6, "THK").at(9, "(IN)").at(13, " 0.083").at(19, "/").at(20, z6).at(26, "/").at(27, z6).at(33, "/")
            .at(34, z6).at(65, "INLET   OUTLET"),
        Ruler().at(6, "LENGTH(EFF/TOT) ").at(22, "(FT)").at(26, "  20.00").at(33, "/").at(34, "  20.34")
            .at(43, " NUMBER OF NOZZLES  ").at(63, "      1").at(70, "        1"),
        Ruler().at(6, "TRAN/LONG PITCH ").at(22, "(IN)").at(26, "  2.500").at(33, "/").at(34, "  2.165")
            .at(43, " NOZZLE I.D.  ").at(57, "(IN)").at(61, "    4.028").at(70, "    4.028"),
        Ruler().at(6, "TUBE PITCH").at(16, "(IN)").at(20, "/ANGLE").at(26, "  2.500").at(33, "/").at(34, "  30.00")
            .at(43, " HOM.VELOCITY").at(56, "(FT/S)  ").at(64, "  8.20").at(71, "    8.10"),
        Ruler().at(6, "WALL CONDUCT.  ").at(21, "(BTU/H FT F)").at(34, "  26.00").at(43, " RHO V2").at(50, " (LB/FT S2)")
            .at(61, "  4106.39").at(70, "  4050.53"),
        "",
        Ruler().at(6, "**FINS(ROWS)**").at(27, "FIRST(").at(33, " 4").at(35, ")").at(40, "SECOND(").at(47, " 0").at(49, ")")
            .at(55, "THIRD(").at(61, " 0").at(63, ")").at(67, "FOURTH(").at(74, " 0").at(76, ")"),
        Ruler().at(6, "TYPE").at(22, rj(14, "G-FINNED")).at(36, rj(14, "UNSET")).at(50, rj(14, "UNSET")).at(64, rj(14, "UNSET")),
        Ruler().at(6, "MATERIAL ").at(17, rj(19, "Aluminum 3003")).at(36, rj(14, "UNSET")).at(50, rj(14, "UNSET"))
            .at(64, rj(14, "UNSET")),
        Ruler().at(6, "TIP DIAMETER").at(20, "(IN)").at(24, rj(12, "2.250")).at(36, rj(14, "0.000")).at(50, rj(14, "0.000"))
            .at(64, rj(14, "0.000")),
        Ruler().at(6, "FIN HEIGHT").at(20, "(IN)").at(24, rj(12, "0.625")).at(36, rj(14, "0.000")).at(50, rj(14, "0.000"))
            .at(64, rj(14, "0.000")),
        Ruler().at(6, "MEAN THICKNESS").at(20, "(IN)").at(24, rj(12, "0.016")).at(36, rj(14, "0.000"))
            .at(50, rj(14, "0.000")).at(64, rj(14, "0.000")),
        Ruler().at(6, "FREQUENCY ").at(20, "(/IN)").at(25, rj(11, "11.0")).at(36, rj(14, "0.0")).at(50, rj(14, "0.0"))
            .at(64, rj(14, "0.0")),
        Ruler().at(6, "ROOT DIAMETER ").at(20, "(IN)").at(24, rj(12, "1.000")).at(36, rj(14, "0.000"))
            .at(50, rj(14, "0.000")).at(64, rj(14, "0.000")),
        Ruler().at(6, "CONDUCT.").at(14, "(BTU/H FT F)").at(26, rj(10, "118.45")).at(36, rj(14, "0.00"))
            .at(50, rj(14, "0.00")).at(64, rj(14, "0.00")),
        Ruler().at(6, "SURFACE EFFECTIVENESS").at(27, rj(9, "0.850")).at(36, rj(14, "0.000")).at(50, rj(14, "0.000"))
            .at(64, rj(14, "0.000")),
        "",
        Ruler().at(6, "**X-SIDE AND FAN DETAILS PLUS ACCESSORIES**"),
        Ruler().at(6, "TYPE OF DRAUGHT").at(36, "FORCED").at(43, " DRIVE EFFICIENCY (0/0)").at(70, "     95.0"),
        Ruler().at(6, "NUMBER OF FANS/BAY").at(41, " 2").at(43, " FAN EFFICIENCY   (0/0)").at(70, "     70.0"),
        // 47675 and 46403 ft3/min: whole numbers without the point, which F5.0 could not hold.
        Ruler().at(6, "VOLUME/FAN").at(16, "(ACT/STD)").at(25, "(FT3/MIN)   ").at(32, "47675").at(37, "/").at(38, "46403")
            .at(43, " BUNDLE P.D.").at(61, drop).at(71, "     0.5"),
        Ruler().at(6, "FACE VEL.(ACT/STD)").at(26, "(FT/S)  ").at(32, " 10.5").at(37, "/").at(38, " 10.2")
            .at(43, " TOTAL STATIC P.D.").at(61, drop).at(71, "     0.6"),
        Ruler().at(6, "FAN DIAM.").at(15, "(FT)").at(19, "/COVERAGE(%)").at(31, "  9.00").at(37, "/").at(38, " 74.5")
            .at(43, " LOUVRE P.D.").at(61, drop).at(71, "     0.0"),
        Ruler().at(6, "SUMMER/WINTER DES.TEMP.").at(29, "(F)").at(32, "  86.").at(37, "/").at(38, "  14.")
            .at(43, " LOUVRE TYPE ").at(70, "NO LOUVRES"),
        Ruler().at(6, "ABSORBED POWER/FAN-SUMMER ").at(32, "(BHP)   ").at(36, "  16.55").at(43, " STEAM COIL P.D.  ")
            .at(61, drop).at(71, "     0.0"),
        Ruler().at(6, "ABSORBED POWER/FAN-WINTER ").at(32, "(BHP)   ").at(36, "  13.24").at(43, " OTHER P.D.")
            .at(61, drop).at(71, "     0.1"),
        Ruler().at(6, "STANDARD CONDITIONS: ").at(27, "0.075").at(32, density).at(41, "70.0").at(45, "(F)").at(49, "14.692")
            .at(55, "(PSIA)       "),
        "",
        Ruler().at(6, std::string(18, '*')).at(24, "WEIGHT ESTIMATION (BUNDLE DETAILS ONLY)").at(63, std::string(18, '*')),
        Ruler().at(6, "TUBE DENSITY").at(22, density).at(33, "    490.").at(44, "HEADER DENSITY").at(60, density)
            .at(71, "    490."),
        Ruler().at(6, "FIN1 DENSITY").at(22, density).at(33, "    169.").at(44, "FIN2 DENSITY").at(60, density)
            .at(71, "      0."),
        Ruler().at(6, "FIN3 DENSITY").at(22, density).at(33, "      0.").at(44, "FIN4 DENSITY").at(60, density)
            .at(71, "      0."),
        Ruler().at(6, "BUNDLE (DRY)").at(26, "(LB)").at(34, "  5894.5").at(44, "UNIT (DRY)").at(64, "(LB)").at(72, "  5894.5"),
        Ruler().at(6, "BUNDLE (WITH WATER)").at(26, "(LB)").at(34, "  6371.6").at(44, "UNIT (WITH WATER)").at(64, "(LB)")
            .at(72, "  6371.6"),
        Ruler().at(6, std::string(76, '-'))};
}

TEST_F(FinalSheetNarrowTest, CoolerInBritishUnitsMatchesTheHandPlacedSheet) {
    prepare(2);
    const std::vector<std::string> got = sheet();
    const std::vector<std::string> want = golden_british();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
}

const std::string& line_with(const std::vector<std::string>& lines, std::string_view caption) {
    for (const std::string& l : lines)
        if (l.find(caption) != std::string::npos) return l;
    static const std::string none = "(no such line)";
    return none;
}

TEST_F(FinalSheetNarrowTest, OptionListsAndTheInputFileAreCut) {
    struct Row {
        int64_t JDSTSQ, JPITSQ, JESTSQ, JSWXSQ, JIDARQ, user_type, JSWXRQ, JFACHQ;
        const char* tube_list;
        const char* x_list;
        const char* why;
    };
    const Row rows[] = {
        {3, 1, 2, 0, 0, 0, 0, 2, "FLOW DIST.AND SEPARATION,USER INPUT DATA,ENHANCEMENT", "", "all three tube-side entries"},
        {0, 0, 1, 3, 0, 0, 1, 1, "", "ESCOA METHOD,RADIATION INCLUDED,FAN INPUT CURVE", "none; the method in 12 columns"},
        {1, 0, 0, 3, 0, 3, 0, 2, "FLOW DISTRIBUTION", "USER INPUT DATA", "user data on type 3: no method"},
        {0, 0, 0, 1, 1, 0, 0, 2, "", "PFR(1976)   ,INLET DISTRIBUTION", "method 1: PFR(1976)"},
        {0, 0, 0, 4, 1, 2, 1, 1, "", "INLET DISTRIBUTION,USER INPUT DATA,RADIATION INCLUDED,FAN INPUT CURV",
         "69 characters cut at 68"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        c.QCNTRL.JDSTSQ = r.JDSTSQ;
        c.QTHEAT.JPITSQ = r.JPITSQ;
        c.QTHEAT.JESTSQ = r.JESTSQ;
        c.QCNTRL.JSWXSQ = r.JSWXSQ;
        c.QAIRDV.JIDARQ = r.JIDARQ;
        for (int64_t k = 1; k <= 4; ++k) c.QPBUND.JPIXSQ(k) = k == r.user_type ? 1 : 0;
        c.QCNTRL.JSWXRQ = r.JSWXRQ;
        c.QFANCH.JFACHQ = r.JFACHQ;
        const std::vector<std::string> got = sheet();
        EXPECT_EQ(got[4], Ruler().at(3, "T-S OPTIONS:").at(15, test_fixtures::left(r.tube_list, 68)).s);
        EXPECT_EQ(got[6], Ruler().at(3, "X-S OPTIONS:").at(15, test_fixtures::left(r.x_list, 68)).s);
    }
    c.RUN_FOLDERS.input_file_name = std::string(100, 'A') + std::string(20, 'B');
    EXPECT_EQ(sheet()[0], "  INPUT FILE: " + std::string(100, 'A') + std::string(8, 'B'));
}

TEST_F(FinalSheetNarrowTest, StatusLines) {
    struct Row {
        int64_t status;
        std::string line;
    };
    const std::string stars10(10, '*'), stars12(12, '*');
    const Row rows[] = {
        {0, Ruler().at(6, " -ERROR-").at(14, std::string(56, '-'))},
        {5, Ruler().at(6, " -ERROR-").at(14, std::string(56, '-'))},
        {1, Ruler().at(6, stars10).at(16, test_fixtures::left(" RESULTS HIGHLY SUSPECT", 50)).at(66, stars12)},
        {3, Ruler().at(6, stars10).at(16, test_fixtures::left(" NOT FINAL RESULT. NO. OF ITERATIONS EXCEEDED", 50))
                .at(66, stars12)}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.status);
        EXPECT_EQ(sheet(r.status)[14], r.line);
    }
}

// The British fan volume in its five columns: whole ft3/min up to 99999, then thousands with a K.
TEST_F(FinalSheetNarrowTest, BritishFanVolumeFitsItsField) {
    struct Row { double ft3_min; const char* shown; const char* why; };
    const Row rows[] = {
        {9999.4, " 9999", "four digits"},
        {99999.4, "99999", "the widest whole number"},
        {100000.0, " 100K", "in thousands from 100000"},
        {254600.0, " 255K", "a large fan, rounded to the thousand"},
        {9999400.0, "9999K", "the widest in thousands"},
        {1.0e8, "*****", "beyond the field"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        prepare(2);
        c.FINAL_RESULT_ARRAYS.WDFANS(10) = r.ft3_min * 0.00047195;
        EXPECT_EQ(line_with(sheet(), "VOLUME/FAN").substr(31, 5), r.shown);
    }
}

// British units: the lines whose captions, units, decimals or columns differ, worked by hand
// with the report factors (psi 6894.76 Pa, in 0.0254 m, ft3/min 0.00047195 m3/s, bhp 745.7 W).
TEST_F(FinalSheetNarrowTest, BritishLines) {
    prepare(2);
    // The x-side drop is the calculated one; the stream states' x-side pressures are one pressure.
    c.FINAL_RESULT_ARRAYS.WDPRES(20) = 250.0;
    c.FINAL_RESULT_ARRAYS.WDSTAT(12) = 0.0;
    const std::vector<std::string> got = sheet();
    const std::string z6 = rj(6, "0.000");
    // No pressure caption; the pressure line names its unit.
    EXPECT_EQ(line_with(got, "**STREAM**"), Ruler().at(6, "**STREAM**").at(24, std::string(35, ' ')).s);
    EXPECT_EQ(line_with(got, "PRESSURE ").substr(0, 30), Ruler().at(6, "PRESSURE ").at(15, "(PSIA)       ").s + "   ");
    // 0.35 bar = 5.0763 psi; 250 Pa = 0.036260 psi x 27.68 = 1.0037 in H2O (250 / 249.09 = 1.00366).
    EXPECT_EQ(line_with(got, "DP CALC."),
              Ruler().at(6, "DP CALC.").at(14, "(PSI,    ").at(23, "IN WG) ").at(39, "    5.0763").at(59, "    1.0037").s);
    EXPECT_EQ(line_with(got, "OD (IN)"), Ruler().at(6, "OD").at(9, "(IN)").at(13, " 1.000").at(19, "/").at(20, z6)
                                             .at(26, "/").at(27, z6).at(33, "/").at(34, z6).at(43, " HEADER DEPTH ")
                                             .at(57, "(IN)").at(61, "    7.874").at(70, "    7.874").s);
    EXPECT_EQ(line_with(got, "TUBE PITCH").substr(0, 41),
              Ruler().at(6, "TUBE PITCH").at(16, "(IN)").at(20, "/ANGLE").at(26, "  2.500").at(33, "/").at(34, "  30.00").s + " ");
    // 22.5 and 21.9 m3/s = 47674.5 and 46403.2 ft3/min (/ 0.00047195): whole numbers in five columns.
    EXPECT_EQ(line_with(got, "VOLUME/FAN").substr(0, 42),
              Ruler().at(6, "VOLUME/FAN").at(16, "(ACT/STD)").at(25, "(FT3/MIN)   ").at(32, "47675").at(37, "/")
                  .at(38, "46403").s);
    EXPECT_EQ(line_with(got, "VOLUME/FAN").substr(24, 7), "(FT3/MI");
    // 3.2 and 3.1 m/s = 10.5 and 10.2 ft/s, the label one column further left.
    EXPECT_EQ(line_with(got, "FACE VEL.").substr(0, 42),
              Ruler().at(6, "FACE VEL.(ACT/STD)").at(26, "(FT/S)  ").at(32, " 10.5").at(37, "/").at(38, " 10.2").s);
    // 12340 W = 16.55 bhp; the number covers the label's ")".
    EXPECT_EQ(line_with(got, "FAN-SUMMER").substr(0, 42),
              Ruler().at(6, "ABSORBED POWER/FAN-SUMMER ").at(32, "(BHP)   ").at(36, "  16.55").s);
    EXPECT_EQ(line_with(got, "**FINS(ROWS)**").substr(66), "FOURTH( 0)");
    EXPECT_EQ(line_with(got, "TOTAL STATIC P.D.").substr(70, 8), "     1.0");  // 250 Pa = 1.0037 in H2O
    // 7850 kg/m3 = 490 lb/ft3, labels at 22 and 60.
    EXPECT_EQ(line_with(got, "TUBE DENSITY"), Ruler().at(6, "TUBE DENSITY").at(22, "(LB/FT3)").at(33, "    490.")
                                                   .at(44, "HEADER DENSITY").at(60, "(LB/FT3)").at(71, "    490.").s);
}

// Metric units, worked by hand with the metric factors (kgf/cm2 98066.5 Pa, mm H2O 9.80665 Pa,
// kcal/h 1.163 W): 5, 4.65 and 1.01325 bar = 5.0986, 4.7417 and 1.0332 kgf/cm2; a drop of
// 0.35 bar = 0.35690 kgf/cm2; 150 Pa = 15.2957 mm H2O; 581.25 kW = 499785 kcal/h.
TEST_F(FinalSheetNarrowTest, MetricLines) {
    prepare(3);
    const std::vector<std::string> got = sheet();
    EXPECT_EQ(line_with(got, "**STREAM**"),
              Ruler().at(6, "**STREAM**").at(24, test_fixtures::left(" PRESSURE UNITS - (KGF/CM2 ABS)", 35)).s);
    EXPECT_EQ(line_with(got, "PRESSURE (SEE"), Ruler().at(6, "PRESSURE ").at(15, "(SEE ABOVE)  ").at(31, "     5.10")
                                                   .at(40, "     4.74").at(51, "     1.03").at(60, "     1.03").s);
    EXPECT_EQ(line_with(got, "DP CALC."), Ruler().at(6, "DP CALC.").at(14, "(KGF/CM2,").at(23, "MM H2O)")
                                              .at(39, "    0.3569").at(59, "   15.2957").s);
    EXPECT_EQ(line_with(got, "**HEAT LOADS**"), Ruler().at(6, "**HEAT LOADS** ").at(21, "(KCAL/H)").s);
    EXPECT_EQ(line_with(got, "LIQUID PHASE REGION"), Ruler().at(6, "LIQUID PHASE REGION ").at(34, rj(11, "499785."))
                                                         .at(56, rj(11, "-499785.")).s);
}

TEST_F(FinalSheetNarrowTest, HeatLoadFormsByTotalAndMode) {
    struct Row {
        double total_W;
        int64_t mode;
        const char* total;
        const char* last;
    };
    const Row rows[] = {{999900.0, 8, "    999.900", "TOTAL INPUT/AREA RATIO                581.250/ 1.11"},
                        {1000000.0, 5, "      1000.", "TOTAL INPUT/AREA RATIO                   581./ 1.11"},
                        {999900.0, 9, "    999.900", "TOTAL INPUT/DUTY RATIO                581.250/ 1.00"},
                        {999900.0, 12, "    999.900", "TOTAL INPUT/DUTY RATIO                581.250/ 1.00"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        c.FINAL_RESULT_ARRAYS.WDHEAT(7) = r.total_W;
        c.QCNTRL.JOPTNQ = r.mode;
        const std::vector<std::string> got = sheet();
        EXPECT_EQ(line_with(got, "TOTAL CALCULATED").substr(33, 11), r.total);
        EXPECT_EQ(line_with(got, "TOTAL INPUT/").substr(5), r.last);
    }
}

TEST_F(FinalSheetNarrowTest, RhoV2RowsFansAndOverflows) {
    FINAL_RESULT_ARRAYS& a = c.FINAL_RESULT_ARRAYS;
    // Quality 0.5, 800 and 8 kg/m3, 1 m/s: 1 / (0.5 / 8 + 0.5 / 800) = 15.84; quality 0 and 1 at
    // the outlet take the liquid and the vapour density.
    struct Row {
        double x_in, x_out;
        const char* in, *out;
    };
    const Row rows[] = {{0.5, 0.0, "    15.84", "   800.00"}, {0.5, 1.0, "    15.84", "     8.00"}};
    a.WDPROP(1) = a.WDPROP(2) = 800.0;
    a.WDPROP(11) = a.WDPROP(12) = 8.0;
    a.WDSTAT(19) = a.WDSTAT(20) = 1.0;
    for (const Row& r : rows) {
        a.WDSTAT(21) = r.x_in;
        a.WDSTAT(22) = r.x_out;
        const std::string line = line_with(sheet(), " RHO V2");
        EXPECT_EQ(line.substr(60, 9), r.in);
        EXPECT_EQ(line.substr(69, 9), r.out);
    }
    // Last rows 4, 4, 10, 10: rows 4, 0, 6, 0.
    v.NFNLR(3) = 4;
    v.NFNLR(4) = 10;
    v.NFNLR(5) = 10;
    a.WDFANS(5) = 65.0;
    a.WDFANS(20) = 1.0e7;     // 10000 kW
    a.WDMECH(10) = 1.0e6;     // kg
    a.WDHEAT(13) = 1.0e-5;    // m2 K/W: a small fouling resistance is a value, not the marker
    v.NFABY = 0;
    const std::vector<std::string> got = sheet();
    EXPECT_EQ(line_with(got, "**FINS(ROWS)**").substr(26),
              "FIRST( 4)    SECOND( 0)     THIRD( 6)    FOURTH( 0)");
    EXPECT_EQ(line_with(got, "FAN EFFICIENCY").substr(69), "     65.0");
    EXPECT_EQ(line_with(got, "DRIVE EFFICIENCY").substr(69), "     95.0");
    EXPECT_EQ(line_with(got, "FAN-SUMMER").substr(35, 7), "*******");
    EXPECT_EQ(line_with(got, "UNIT (WITH WATER)").substr(71), "********");
    EXPECT_EQ(line_with(got, "FOULING RESISTANCE").substr(40, 8), "0.000010");
    EXPECT_EQ(line_with(got, "(ACT/STD)").substr(5, 10), "VOL/BUNDLE");
    EXPECT_EQ(line_with(got, "NUMBER OF FANS/BAY").substr(40, 2), " 0");
}

TEST_F(FinalSheetNarrowTest, OvalTubesAndAnotherFluid) {
    c.QGTUBE.JSHTUQ = 1;
    c.QCNTRL.JPHARQ = 3;
    FINAL_RESULT_ARRAYS& a = c.FINAL_RESULT_ARRAYS;
    a.WDGEOM(27) = 0.036;  // tube major and minor axes (m)
    a.WDGEOM(39) = 0.014;
    a.WDGEOM(23) = 0.058;  // fin major and minor axes
    a.WDGEOM(35) = 0.036;
    a.WDSTAT(5) = 0.25;    // the x-side columns still show slots 5 and 6
    const std::vector<std::string> got = sheet();
    EXPECT_EQ(line_with(got, "TUBE DETAILS**"), Ruler().at(6, "**").at(8, "OVAL ").at(13, "TUBE DETAILS**")
                                                     .at(44, "**HEADER DETAILS**").s);
    EXPECT_EQ(line_with(got, "**COEFFICIENTS").substr(5, 46), "**COEFFICIENTS (REFERRED TO BARE TUBE AREA)** ");
    EXPECT_EQ(line_with(got, "A1 (MM)").substr(0, 19), "     A1 (MM) 36.00/");
    EXPECT_EQ(line_with(got, "A2 (MM)").substr(0, 19), "     A2 (MM) 14.00/");
    EXPECT_EQ(line_with(got, "MAJOR AXIS"), Ruler().at(6, "MAJOR AXIS").at(20, "(MM)").at(24, rj(12, "58.00"))
                                                 .at(36, rj(14, "0.00")).at(50, rj(14, "0.00")).at(64, rj(14, "0.00")).s);
    EXPECT_EQ(line_with(got, "MINOR AXIS").substr(23, 12), rj(12, "36.00"));
    EXPECT_EQ(line_with(got, "AVE.FIN HGHT").substr(23, 12), rj(12, "15.88"));
    EXPECT_EQ(line_with(got, "FIN ROOT THK. ").substr(5, 14), "FIN ROOT THK. ");
    EXPECT_EQ(line_with(got, "QUALITY "), Ruler().at(6, "QUALITY ").at(31, "    0.000").at(40, "    0.000")
                                               .at(51, "    0.250").at(60, "    0.000").s);
}

TEST_F(FinalSheetNarrowTest, PlateFinsOnARoundTube) {
    c.QGTUBE.JTPFNQ(1) = 7;
    EXPECT_EQ(line_with(sheet(), "PLATE LENGTH").substr(5, 12), "PLATE LENGTH");
}

// The area ratio of checking mode (1.125 is exact in binary) rounds away from zero: 1.13.
TEST_F(FinalSheetNarrowTest, HalfWayValuesRoundAwayFromZero) {
    c.FINAL_RESULT_ARRAYS.WDHEAT(31) = 1.125;
    EXPECT_EQ(line_with(sheet(), "TOTAL INPUT/AREA RATIO").substr(51, 5), " 1.13");
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
