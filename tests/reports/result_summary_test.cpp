// The brief output of a case: the whole sheet of the converged cooler in SI and British units
// against golden records laid out by hand from the sheet's field lists, then the decimal choices,
// the labels that vary with the case, shaped tubes, the small heat loads stored back as 0, the
// checking mode's area ratio and the mode texts of the design modes.
#include "core/reports/result_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converged_cooler.h"
#include "core/base/line_format.h"
#include "core/reports/final_result_writer.h"
#include "core/reports/output_texts.h"
#include "core/results/output_phase_blocks.h"
#include "core/results/result_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/run_blocks.h"
#include "core/deck/deck_blocks.h"
#include "core_test.h"
#include "unit_capture.h"

namespace wymo {
namespace WYMO_TEST_FILE {

constexpr int64_t UNIT_V = 19;

class ResultSummaryTest : public CoreTest {
protected:
    test_fixtures::UnitCapture v_file{c, UNIT_V};
    FINAL_RESULT_ARRAYS& a = c.FINAL_RESULT_ARRAYS;
    OUTPUT_PHASE_VALUES& o = c.OUTPUT_PHASE_VALUES;

    void SetUp() override {
        test_fixtures::fill_converged_cooler(c);
        c.QGTUBE.JEXMTQ(1) = 1;  // carbon steel tubes: material number 1 (deck code 2)
        c.QDVICE.MSUM1Q = UNIT_V;
        c.REPORT_HEADING_TEXTS.program_date = " 1-10-2007";
        c.REPORT_HEADING_TEXTS.run_date = "05-MAR-2024";
        c.REPORT_HEADING_TEXTS.run_time = "1407";
        c.DECK_TEXTS.title = "WC-101 WATER COOLER";
        c.DECK_TEXTS.run_number = "R001";
        c.DECK_TEXTS.run_identifier = "WC-101";
        c.RUN_FOLDERS.input_file_name = "cooler.wyi";
        c.QCNTRL.JWARNQ = 2;
        c.QCNTRL.MESSAGE_COUNTERS(1, 1) = 3;
    }
    // The result arrays and the texts of the case as the output phase makes them.
    void prepare() {
        WRTFIN(c, c.QGBUND.NTSPSQ, a.WDGEOM, a.WDFLOW, a.WDHEAT, a.WDSTAT, a.WDPRES, a.WDPROP, a.WDTUBE, a.WDUNIT,
               a.WDFANS, a.WDMECH);
        WRTINT(c, o);
    }
    std::vector<std::string> sheet_with_shape(int64_t set) {
        c.QGTUBE.JSHTUQ = 1;
        return sheet(set);
    }
    std::vector<std::string> sheet(int64_t set) {
        WRITE_RESULT_SUMMARY(c, {.FPTEXT = o.FPTEXT, .JSHTUQ = c.QGTUBE.JSHTUQ, .JTPFNQ = c.QGTUBE.JTPFNQ.flat(),
                                 .unit_set = set, .NBNBY = o.NBNBY, .NBYUN = o.NBYUN, .NFABY = o.NFABY,
                                 .NFPTXT = o.NFPTXT, .NCHDTU = o.NCHDTU, .NFNLR = o.NFNLR, .NTSPS = o.NTSPS,
                                 .NTUBN = o.NTUBN, .NTURW = o.NTURW, .WDGEOM = a.WDGEOM, .WDFLOW = a.WDFLOW,
                                 .WDHEAT = a.WDHEAT, .WDSTAT = a.WDSTAT, .WDPRES = a.WDPRES, .WDPROP = a.WDPROP,
                                 .WDTUBE = a.WDTUBE, .WDUNIT = a.WDUNIT, .WDFANS = a.WDFANS, .WDMECH = a.WDMECH});
        return v_file.records();
    }
};

// The sheet of the converged cooler, each record laid out from the field list of the sheet:
// SI values from the fixture by hand (6.94444 kg/s = 25000.0 kg/h and 50 kg/s = 179999.9 kg/h at
// the table's 0.000277778; 101175 Pa = 1.012 bar; 314.694 K = 41.5 C; the checking mode's area
// ratio 1 / 0.9 = 1.11; 581.25 kW = 5.81D+02, and the x-side's stand-in loads of -1e-5 W for the
// regions it does not meet are no loads: 0.00D+00).
TEST_F(ResultSummaryTest, GoldenSheetInSIUnits) {
    prepare();
    const std::vector<std::string> expected = {
        " KOVEL WYMO 2007  Brief Output",
        " INPUT FILE: cooler.wyi                                                                                                  ",
        "  +--------------------------------------------------------------------------+",
        "  |  Title: WC-101 WATER COOLER                  Run: R001    Item: WC-101   |",
        "  +--------------------------------------------------------------------------+",
        "  | CALCULATION MODE: CHECKING OPTION                RUN DATE: 05-MAR-2024   |",
        "  | Bundles/Bays          1/ 1                           TIME: 1407 HRS      |",
        "  | Fans/Draught          2/FORCED                   TUBESIDE       X-SIDE   |",
        "  | Rows(Fin 1/2/3/4)  4( 4/ 0/ 0/ 0)                IN    OUT     IN    OUT |",
        "  | Tubes/Passes        160/ 2     Pressure       5.000  4.650  1.013  1.012 |",
        "  | Tube Material  Carbon Steel    Temperature     70.0   50.0   30.0   41.5 |",
        "  | Tube OD  25.4/ 0.0/ 0.0/ 0.0   Qual./Humidity  0.00   0.00  0.000  0.000 |",
        "  | Tube ID  21.2/ 0.0/ 0.0/ 0.0   Mass Flow          25000.0     179999.9   |",
        "  | Pitch Trans/Long   63.50/54.99 Pressure Loss       0.350       0.0015    |",
        "  | Tube Len/Bund.Wid 6096./ 2600. Coefficient         2000.0       500.0    |",
        "  | Fin Type 1 G-FIN    2 UNSET    Fouling Resistance 0.000200    0.000100   |",
        "  | Fin Type 3 UNSET    4 UNSET    EMTD/Area Ratio          23.5/  1.11      |",
        "  | Fin OD   57.1/ 0.0/ 0.0/ 0.0   O/A HTC (Clean/Dirty)   384.6/  344.8     |",
        "  | Fin Thk. 0.41/0.00/0.00/0.00   Heat Load           581.250    -581.250   |",
        "  | Fin Frq. 433./  0./  0./  0.   TS Vap/2-Ph/Liq 0.00D+00/0.00D+00/5.81D+02|",
        "  | Total Ex.Area         1834.0   XS Gas/2-Ph/Liq 0.00D+00/0.00D+00/5.81D+02|",
        "  | Ratio(Total/Bare)      23.56   Fan Power (Summer/Winter)     0.0/    0.0 |",
        "  | Unit Weight (Dry)        0.0   Unit Weight (With Water)       0.0        |",
        "  +--------------------------------------------------------------------------+",
        "  |  RUN SUCCESSFUL - WITH  3 WARNING(S)                                     |",
        "  +--------------------------------------------------------------------------+",
        "  |  Length,mm  Frequency,/m  Area,m2  Pressure,bar(abs)  Temperature,C      |",
        "  |  Mass Flow,kg/h  Pressure Loss,bar  Coefficient,W/m2 K                   |",
        "  |  Resistance,K m2/W  EMTD,C  Heat Load,kW  Power,kW  Weight,kg            |",
        "  |  NOTE: COEFFICIENTS AND RESISTANCES REFERRED TO BASE TUBE O.D.           |",
        "  +--------------------------------------------------------------------------+",
    };
    EXPECT_EQ(sheet(1), expected);
}

// British: 5e5 Pa = 72.519 psia, 343.15 K = 158.0 F, 25.4 mm = 1.0 in, 6.096 m = 240 in,
// 2000 W/m2 K = 352.2 Btu/h ft2 F, 23.5 K = 42.3 F, 581.25 kW = 1983308 Btu/h.
TEST_F(ResultSummaryTest, GoldenSheetInBritishUnits) {
    prepare();
    const std::vector<std::string> expected = {
        " KOVEL WYMO 2007  Brief Output",
        " INPUT FILE: cooler.wyi                                                                                                  ",
        "  +--------------------------------------------------------------------------+",
        "  |  Title: WC-101 WATER COOLER                  Run: R001    Item: WC-101   |",
        "  +--------------------------------------------------------------------------+",
        "  | CALCULATION MODE: CHECKING OPTION                RUN DATE: 05-MAR-2024   |",
        "  | Bundles/Bays          1/ 1                           TIME: 1407 HRS      |",
        "  | Fans/Draught          2/FORCED                   TUBESIDE       X-SIDE   |",
        "  | Rows(Fin 1/2/3/4)  4( 4/ 0/ 0/ 0)                IN    OUT     IN    OUT |",
        "  | Tubes/Passes        160/ 2     Pressure      72.519 67.443 14.696 14.674 |",
        "  | Tube Material  Carbon Steel    Temperature    158.0  122.0   86.0  106.8 |",
        "  | Tube OD   1.0/ 0.0/ 0.0/ 0.0   Qual./Humidity  0.00   0.00  0.000  0.000 |",
        "  | Tube ID   0.8/ 0.0/ 0.0/ 0.0   Mass Flow          55114.6     396825.4   |",
        "  | Pitch Trans/Long    2.50/ 2.17 Pressure Loss       5.076       0.0218    |",
        "  | Tube Len/Bund.Wid  240./  102. Coefficient          352.2        88.1    |",
        "  | Fin Type 1 G-FIN    2 UNSET    Fouling Resistance 0.001136    0.000568   |",
        "  | Fin Type 3 UNSET    4 UNSET    EMTD/Area Ratio          42.3/  1.11      |",
        "  | Fin OD    2.3/ 0.0/ 0.0/ 0.0   O/A HTC (Clean/Dirty)    67.7/   60.7     |",
        "  | Fin Thk. 0.02/0.00/0.00/0.00   Heat Load          1983308.   -1983308.   |",
        "  | Fin Frq.  11./  0./  0./  0.   TS Vap/2-Ph/Liq 0.00D+00/0.00D+00/1.98D+06|",
        "  | Total Ex.Area        19740.7   XS Gas/2-Ph/Liq 0.00D+00/0.00D+00/1.98D+06|",
        "  | Ratio(Total/Bare)      23.56   Fan Power (Summer/Winter)     0.0/    0.0 |",
        "  | Unit Weight (Dry)        0.0   Unit Weight (With Water)       0.0        |",
        "  +--------------------------------------------------------------------------+",
        "  |  RUN SUCCESSFUL - WITH  3 WARNING(S)                                     |",
        "  +--------------------------------------------------------------------------+",
        "  |  Length,in  Frequency,/in  Area,ft2  Pressure,psia  Temperature,F        |",
        "  |  Mass Flow,lb/h  Pressure Loss,psi  Coefficient,Btu/h ft R               |",
        "  |  Resistance,h ft R/Btu  EMTD,F  Heat Load,Btu/hr  Power,HP  Weight,lb    |",
        "  |  NOTE: COEFFICIENTS AND RESISTANCES REFERRED TO BASE TUBE O.D.           |",
        "  +--------------------------------------------------------------------------+",
    };
    EXPECT_EQ(sheet(2), expected);
}

// The title row keeps its fields apart: the title (52) from column 13 ends a blank before "Run: "
// at column 50 (36 characters), the run word (5) at 55, "Item: " at 63, the item (8) at 69. A deck
// without a run number leaves the run field out, and the title has up to column 61 (49
// characters). The example cooler's 38-character title once ran into "Run:" as "SI UNITRun:".
TEST_F(ResultSummaryTest, TitleRowFieldsAtTheirColumns) {
    prepare();
    struct Case {
        const char *title, *run, *row;
    };
    const Case cases[] = {
        {"WATER COOLER, FORCED DRAUGHT, SI UNITS", "R001",
         "  |  Title: WATER COOLER, FORCED DRAUGHT, SI UNI Run: R001    Item: WC-101   |"},
        {"WATER COOLER, FORCED DRAUGHT, SI UNITS, TRAIN B, SPARE", "R0001",
         "  |  Title: WATER COOLER, FORCED DRAUGHT, SI UNI Run: R0001   Item: WC-101   |"},
        {"WATER COOLER, FORCED DRAUGHT, SI UNITS", "",
         "  |  Title: WATER COOLER, FORCED DRAUGHT, SI UNITS            Item: WC-101   |"},
        {"WATER COOLER, FORCED DRAUGHT, SI UNITS, TRAIN B, SPARE", "",
         "  |  Title: WATER COOLER, FORCED DRAUGHT, SI UNITS, TRAIN B,  Item: WC-101   |"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        c.DECK_TEXTS.title = k.title;
        c.DECK_TEXTS.run_number = k.run;
        EXPECT_EQ(sheet(1)[3], k.row);
    }
}

TEST_F(ResultSummaryTest, PressureDecimalsFollowTheLargestValue) {
    prepare();
    struct Row {
        double a, b, c, d;  // bar
        const char* printed;
    };
    const Row rows[] = {
        {1.5, 1.2, 1.0, 0.98, "  1.500  1.200  1.000  0.980"},
        {1.5, 120.0, 1.0, 0.98, "   1.50 120.00   1.00   0.98"},
        {1.5, 1.2, 1000.0, 0.98, "    1.5    1.2 1000.0    1.0"},
        {99.99999, 1.0, 1.0, 1.0, " 100.00   1.00   1.00   1.00"},  // 100 once 1e-5 is added
    };
    for (const Row& r : rows) {
        a.WDSTAT(7) = r.a * 1.0e5;
        a.WDSTAT(8) = r.b * 1.0e5;
        a.WDSTAT(9) = r.c * 1.0e5;
        a.WDSTAT(10) = r.d * 1.0e5;
        EXPECT_EQ(sheet(1)[9].substr(48, 28), r.printed);
    }
}

TEST_F(ResultSummaryTest, DiametersRowsAndFinTips) {
    prepare();
    o.NFNLR(2) = 2;
    o.NFNLR(3) = 4;
    o.NFNLR(4) = 6;
    o.NFNLR(5) = 0;
    o.NTURW = 6;
    a.WDTUBE(36) = 0.1016;  // a fin tip of 101.6 mm in tube type 4
    std::vector<std::string> lines = sheet(1);
    EXPECT_EQ(lines[8].substr(22, 15), " 6( 2/ 2/ 2/ 0)");
    EXPECT_EQ(lines[17].substr(13, 19), " 57./  0./  0./102.");

    c.QGTUBE.JTPFNQ(1) = 7;  // plate fins: their length, without decimals
    a.WDTUBE(36) = 0.0;
    lines = sheet(1);
    EXPECT_EQ(lines[17].substr(2, 30), "| Pl.Length 57./  0./  0./  0.");
}

// Labels that vary with the case are chosen on every call and nothing carries over.
TEST_F(ResultSummaryTest, LabelsOfEachCase) {
    prepare();
    c.QCNTRL.JPHARQ = 3;
    EXPECT_EQ(sheet(1)[11].substr(35, 15), "Quality        ");
    c.QCNTRL.JPHARQ = 2;
    c.QCNTRL.JOPTNQ = 9;
    const std::vector<std::string> lines = sheet(1);
    EXPECT_EQ(lines[11].substr(35, 14), "Qual./Humidity");
    EXPECT_EQ(lines[5].substr(4, 45), "CALCULATION MODE: STANDARD SIMULATION        ");
    // Outside the checking mode the ratio is the duty ratio, slot 19.
    EXPECT_EQ(lines[16].substr(35, 42), "EMTD/Duty Ratio          23.5/" + std::string(format_F(6, 2, a.WDHEAT(19))) + "      ");
    EXPECT_EQ(lines[19].substr(35, 15), "TS Vap/2-Ph/Liq");
    EXPECT_EQ(lines[20].substr(35, 15), "XS Gas/2-Ph/Liq");
}

// Shaped tubes: axes on the diameter records, the fin major axes on a record of their own, the
// fin minor axes under "Min.Axis", and the note on the bare tube area.
TEST_F(ResultSummaryTest, ShapedTubes) {
    prepare();
    a.WDGEOM(27) = 0.036;  // tube major axis
    a.WDGEOM(39) = 0.014;  // tube minor axis
    a.WDGEOM(23) = 0.062;  // fin major axis
    a.WDGEOM(35) = 0.040;  // fin minor axis
    const std::vector<std::string> lines = sheet_with_shape(1);
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines[11].substr(2, 30), "| Maj.Axis 36.0/ 0.0/ 0.0/ 0.0");
    EXPECT_EQ(lines[12].substr(2, 30), "| Min.Axis 14.0/ 0.0/ 0.0/ 0.0");
    EXPECT_EQ(lines[17], "  | Maj.Axis 62.0/ 0.0/ 0.0/ 0.0                                             |");
    EXPECT_EQ(lines[18].substr(2, 30), "| Min.Axis 40.0/ 0.0/ 0.0/ 0.0");
    EXPECT_EQ(lines[30], "  |  NOTE: COEFFICIENTS AND RESISTANCES REFERRED TO BARE TUBE AREA           |");
}

// A load of 1e-5 W or less in magnitude (the stand-in of a region not met is +-1e-5 W) is stored
// back as 0 (which the host then receives), and prints as 0; the marker of a load not set prints
// as 0 as well.
TEST_F(ResultSummaryTest, SmallHeatLoadsBecomeZero) {
    prepare();
    a.WDHEAT(1) = -3.0e-6;
    a.WDHEAT(2) = 1.0e-20;
    a.WDHEAT(4) = 2.0e-5;
    a.WDHEAT(5) = -1.0e-5;
    a.WDHEAT(6) = 1.0e-5;
    const std::vector<std::string> lines = sheet(1);
    EXPECT_EQ(a.WDHEAT(1), 0.0);
    EXPECT_EQ(a.WDHEAT(2), 0.0);
    EXPECT_EQ(a.WDHEAT(4), 2.0e-5);
    EXPECT_EQ(a.WDHEAT(5), 0.0);
    EXPECT_EQ(a.WDHEAT(6), 0.0);
    EXPECT_EQ(lines[19].substr(51, 26), "0.00D+00/0.00D+00/5.81D+02");
    EXPECT_EQ(lines[20].substr(51, 26), "2.00D-08/0.00D+00/0.00D+00");
}

// The ratio in checking mode is the actual over the required area (slot 31), not the
// finned-to-bare ratio of slot 23 that the next record already shows.
TEST_F(ResultSummaryTest, CheckingModeShowsTheAreaRatio) {
    prepare();
    a.WDHEAT(23) = 23.5637;
    a.WDHEAT(31) = 1.25;
    a.WDHEAT(19) = 0.5;
    EXPECT_EQ(sheet(1)[16].substr(35, 36), "EMTD/Area Ratio          23.5/  1.25");
    c.QCNTRL.JOPTNQ = 0;
    EXPECT_EQ(sheet(1)[16].substr(35, 36), "EMTD/Duty Ratio          23.5/  0.50");
}

TEST_F(ResultSummaryTest, ModeTextsForEveryMode) {
    prepare();
    struct Row {
        int64_t mode;
        const char* text;
    };
    for (const Row& r : {Row{0, "TUBESIDE OUTLET TEMPERATURE"}, Row{7, "X-SIDE BUNDLE PRESSURE DROP"},
                         Row{10, "DESIGN                     "}, Row{12, "DESIGN SEARCH              "},
                         Row{13, "DESIGN SEARCH - SWEPT      "}, Row{14, "                           "},
                         Row{-1, "                           "}}) {
        c.QCNTRL.JOPTNQ = r.mode;
        EXPECT_EQ(sheet(1)[5].substr(22, 27), r.text) << r.mode;
    }
}

TEST_F(ResultSummaryTest, StatusTexts) {
    prepare();
    c.QCNTRL.JWARNQ = 1;
    EXPECT_EQ(sheet(1)[24], "  |  RESULTS SUSPECT - SEE WARNING MESSAGES                                  |");
    c.QCNTRL.JWARNQ = 2;
    c.QCNTRL.MESSAGE_COUNTERS(1, 1) = 12;
    EXPECT_EQ(sheet(1)[24], "  |  RUN SUCCESSFUL - WITH 12 WARNING(S)                                     |");
}

// The metric set: its unit lines, and the fan power as the SI value in W; kW in the SI set.
TEST_F(ResultSummaryTest, MetricSetAndFanPower) {
    prepare();
    a.WDFANS(20) = 15000.0;
    a.WDFANS(24) = 12000.0;
    EXPECT_EQ(sheet(1)[21].substr(61, 15), "   15.0/   12.0");
    const std::vector<std::string> lines = sheet(3);
    EXPECT_EQ(lines[21].substr(61, 15), "15000.0/12000.0");
    EXPECT_EQ(lines[9].substr(48, 28), "  5.099  4.742  1.033  1.032");  // kgf/cm2 at 98066.5 Pa
    EXPECT_EQ(lines[26], "  |  Length,mm  Frequency,/m  Area,m2  Pressure,kgf/cm2(abs)  Temperature,C  |");
    EXPECT_EQ(lines[27], "  |  Mass Flow,kg/h  Pressure Loss,kgf/cm2  Coefficient,kcal/h m2 C          |");
    EXPECT_EQ(lines[28], "  |  Resistance,h m2 C/kcal  EMTD,C  Heat Load,kcal/hr  Power,W  Weight,kg   |");
}

// Temperatures carry the Fahrenheit offset in the British set: 300 K is 80.3 F (26.85 x 1.8 + 32).
TEST_F(ResultSummaryTest, BritishTemperatures) {
    prepare();
    a.WDSTAT(3) = 300.0;
    a.WDSTAT(4) = 273.15;
    EXPECT_EQ(sheet(2)[10].substr(48, 28), "  158.0  122.0   80.3   32.0");
    EXPECT_EQ(sheet(1)[10].substr(48, 28), "   70.0   50.0   26.9    0.0");
}

}  // namespace WYMO_TEST_FILE
}  // namespace wymo
