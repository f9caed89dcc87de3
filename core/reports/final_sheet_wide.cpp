#include "core/reports/final_sheet_wide.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "core/base/line_format.h"
#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/pages/page_control.h"
#include "core/run/blocks_q.h"
#include "core/run/run_blocks.h"
#include "data/report_units.h"

namespace wymo {

namespace {

// Unit label numbers, by the quantity they label.
enum : int64_t {
    L_AREA = 1, L_SMALL_LENGTH, L_LENGTH, L_MASS_FLOW, L_TEMPERATURE, L_PRESSURE, L_PRESSURE_DROP, L_VELOCITY,
    L_DENSITY, L_VISCOSITY, L_SPECIFIC_HEAT, L_CONDUCTIVITY, L_SURFACE_TENSION, L_DUTY, L_LATENT_HEAT,
    L_COEFFICIENT, L_FIN_FREQUENCY, L_VOLUME_FLOW, L_FAN_SPEED, L_XSIDE_DROP, L_POWER, L_MASS
};

constexpr int64_t KIND_COEFFICIENT = 7;

// The right half of the status line, chosen by JWARNQ; characters 25-26 of the second hold the
// warning count.
constexpr std::string_view STATUS_SUSPECT = " RESULTS SUSPECT - SEE WARNING MESSAGES ";
constexpr std::string_view STATUS_SUCCESSFUL = "  RUN SUCCESSFUL - WITH XX WARNING(S)   ";
static_assert(STATUS_SUSPECT.size() == 40 && STATUS_SUCCESSFUL.size() == 40);
static_assert(STATUS_SUCCESSFUL.substr(24, 2) == "XX");

// Checking (8) and the design searches (12, 13) report the required duty and the area ratio.
bool checking_mode(int64_t JOPTNQ) { return JOPTNQ == 8 || JOPTNQ >= 12; }

// Reynolds numbers print as whole numbers: the stored value plus 0.5, truncated. A value beyond
// any I8 field (or not a number) is handed on as one too wide, so that the field shows asterisks
// rather than the result of an out-of-range conversion.
int64_t rounded_count(double v) {
    const double r = v + 0.5;
    if (!(std::abs(r) < 1.0e15)) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(r);
}

class WideSheet {
public:
    WideSheet(Core& c, const SheetUnitLabels& CHDTU, const SheetLabelLengths& NCHDTU, const SheetFinalTexts& FPTEXT,
              const SheetFinalTextLengths& NFPTXT, int64_t set)
        : c_(c), CHDTU_(CHDTU), NCHDTU_(NCHDTU), FPTEXT_(FPTEXT), NFPTXT_(NFPTXT), set_(set),
          unit_(c.QDVICE.MLNPRQ) {}

    void write(const Line& line) { c_.units.write_line(unit_, line.view()); }
    void write(std::string_view record) { c_.units.write_line(unit_, record); }

    std::string label(int64_t n) const { return sheet_label(CHDTU_, NCHDTU_, n); }
    std::string_view text(int64_t k) const { return sheet_text(FPTEXT_, NFPTXT_, k); }
    // A slot in the unit of label n.
    double v(double si, int64_t n) const { return sheet_label_value(si, n, set_); }
    // A resistance: the SI value times the size of the coefficient unit.
    double resistance(double si) const {
        if (!is_given(si)) return 0.0;
        return si * OUTPUT_UNIT_FACTORS(KIND_COEFFICIENT, set_);
    }
    bool british() const { return set_ == OUTPUT_SET_BRITISH; }
    int64_t set() const { return set_; }

    // The left row number, advanced for the line about to be written.
    int64_t next_left() { return ++left_; }
    int64_t next_right() { return ++right_; }
    void start_right() { right_ = 0; }

private:
    Core& c_;
    const SheetUnitLabels& CHDTU_;
    const SheetLabelLengths& NCHDTU_;
    const SheetFinalTexts& FPTEXT_;
    const SheetFinalTextLengths& NFPTXT_;
    int64_t set_;
    int64_t unit_;
    int64_t left_ = 0;
    int64_t right_ = 0;
};

}  // namespace

void WRITE_FINAL_RESULTS_WIDE(Core& c,
                              const SheetUnitLabels& CHDTU,
                              const SheetFinalTexts& FPTEXT,
                              int64_t run_status,
                              int64_t /*JANBN*/,
                              int64_t JSHFA,
                              int64_t JSHTUQ,
                              const SheetFinTypes& JTPFNQ,
                              int64_t KUNOP,
                              int64_t NBNBY,
                              int64_t NBYUN,
                              int64_t NFABY,
                              const SheetFinalTextLengths& NFPTXT,
                              const SheetLabelLengths& NCHDTU,
                              const SheetLastRows& NFNLR,
                              int64_t NNZIN,
                              int64_t NNZOT,
                              int64_t NTSPS,
                              int64_t NTUBN,
                              int64_t NTURW,
                              const FinalResultArray& WDGEOM,
                              const FinalResultArray& WDFLOW,
                              const FinalResultArray& WDHEAT,
                              const FinalResultArray& WDSTAT,
                              const FinalResultArray& WDPRES,
                              const FinalResultArray& WDPROP,
                              const FinalResultArray& WDTUBE,
                              const FinalResultArray& WDUNIT,
                              const FinalResultArray& WDFANS,
                              const FinalResultArray& WDMECH) {
    WideSheet s(c, CHDTU, NCHDTU, FPTEXT, NFPTXT, KUNOP);
    const bool british = s.british();
    const bool checking = checking_mode(c.QCNTRL.JOPTNQ);

    // Working texts.
    const std::string area = sheet_area_unit(CHDTU, NCHDTU);
    std::string u_bend = sheet_u_bend_text(FPTEXT, NFPTXT);
    const std::string bank = sheet_bank_text(FPTEXT, NFPTXT);
    const std::string orientation =
        sheet_left(c.QGBUND.JLYBNQ == 2 ? std::string("- SEE HEADER LAYOUT") : "IS " + std::string(s.text(4)), 27);

    // Page: one page of 60 lines; on pages of 41 to 60 lines two of 40.
    const int64_t page_lines = c.QDVICE.MLNMXQ;
    int64_t lines = 60;
    bool two_pages = false;
    if (page_lines > 40 && page_lines <= 60) {
        lines = 40;
        two_pages = true;
    }
    REPORT_PAGE_CONTROL(c, lines, SECTION_PLAIN, 1);

    // Heading lines 1-4.
    {
        Line l;
        l.T(2).I(2, s.next_left()).T(4).I(3, NTSPS).T(7).A(" PASS").T(12).I(3, NTURW).T(15).A(" ROW EXCHANGER     ")
            .T(34).I(3, NBNBY).T(37).A(" BUNDLE(S)/BAY     ").T(56).I(3, NBYUN);
        if (JSHFA > 0) l.T(59).A(" BAY(S)/UNIT      ").T(77).A(sheet_frame_text(JSHFA));
        else l.T(59).A(" BAY(S)/UNIT     ");
        l.T(88).A(" TUBE INCLINATION ").T(106).F(5, 1, sheet_degrees(WDUNIT(3))).T(111).A(" DEGREES");
        s.write(l);
    }
    s.write(Line().T(2).I(2, s.next_left()).T(4).A(" APPROX. OVERALL LENGTH/WIDTH/HEIGHT ").T(41).A(s.label(L_LENGTH))
                .T(45).F(6, 2, s.v(WDUNIT(7), L_LENGTH)).T(51).A("/").T(52).F(6, 2, s.v(WDUNIT(8), L_LENGTH))
                .T(58).A("/").T(59).F(7, 3, s.v(WDUNIT(6), L_LENGTH)).T(77).A("X-SIDE STREAM FLOW DIRECTION ")
                .T(106).F(5, 1, sheet_degrees(WDGEOM(1))).T(111).A(" DEGREES"));
    s.write(Line().T(2).I(2, s.next_left()).T(4).A(" TUBESIDE FLOW ORIENTATION ").T(31).A(orientation).T(54).A(u_bend)
                .T(86).A(bank));
    s.write(Line().T(2).I(2, s.next_left()).T(4).A(" TOTAL EXTERNAL SURFACE").T(27).F(9, 2, s.v(WDGEOM(4), L_AREA))
                .T(36).A(area).T(39).A("  RATIO(TOTAL/BARE) ").T(59).F(6, 2, WDGEOM(5)).T(65)
                .A("   EXT.SURF./BUNDLE").T(84).F(9, 2, s.v(WDGEOM(3), L_AREA)).T(93).A(area).T(96)
                .A("  BARE/BUNDLE").T(109).F(9, 2, s.v(WDGEOM(2), L_AREA)).T(118).A(area));

    // Run status line.
    if (run_status >= 1 && run_status <= 3) {
        std::string status(40, ' ');
        if (c.QCNTRL.JWARNQ == 1) status = STATUS_SUSPECT;
        if (c.QCNTRL.JWARNQ == 2) {
            status = STATUS_SUCCESSFUL;
            status.replace(24, 2, format_I(2, sheet_warning_count(c)));
        }
        s.write(Line().T(5).A(std::string(34, '*')).T(43).A(status).T(86).A(std::string(34, '*')));
    } else {
        s.write(Line().T(1).A(" -ERROR-").A(std::string(112, '-')));
    }

    // Performance heading.
    const std::string_view tube_title = c.REPORT_HEADING_TEXTS.stream_identifications(1).view().substr(0, 20);
    const std::string_view x_title = c.REPORT_HEADING_TEXTS.stream_identifications(2).view().substr(0, 20);
    s.write(Line().T(51).A("PERFORMANCE OF THE UNIT"));
    s.write(Line().T(51).A(std::string(23, '-')));
    s.write(Line().T(37).A("TUBESIDE").T(59).A("X-SIDE"));
    s.write(Line().T(31).A(tube_title).T(52).A(x_title).T(97).A("TUBESIDE").T(112).A("X-SIDE"));
    s.write(Line().T(5).A("**FLOWRATES**").T(26).A("UNITS").T(35).A("INLET   OUTLET").T(55).A("INLET   OUTLET")
                .T(74).A("**STREAM**").T(95).A("INLET OUTLET").T(109).A("INLET OUTLET"));

    // Flow rates and streams: tube-side inlet and outlet, then x-side inlet and outlet.
    s.start_right();
    const std::string flow = s.label(L_MASS_FLOW);
    auto four = [&](Line& l, int col, int w, int d, std::array<double, 4> values, int64_t n) {
        for (double value : values) {
            l.T(col).F(w, d, n > 0 ? s.v(value, n) : value);
            col += w;
        }
    };
    {
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(" TOTAL FLUID FLOWING").T(25).A(flow).T(35).F(10, 0, s.v(WDFLOW(1), L_MASS_FLOW))
            .T(56).F(10, 0, s.v(WDFLOW(11), L_MASS_FLOW)).T(71).I(2, s.next_right()).T(73).A(" TEMPERATURE ").T(86)
            .A(s.label(L_TEMPERATURE));
        four(l, 93, 7, 1, {WDSTAT(1), WDSTAT(2), WDSTAT(3), WDSTAT(4)}, L_TEMPERATURE);
        s.write(l);
    }
    {
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(" TOTAL GAS").T(25).A(flow).T(35).F(10, 0, s.v(WDFLOW(2), L_MASS_FLOW))
            .T(56).F(10, 0, s.v(WDFLOW(12), L_MASS_FLOW)).T(71).I(2, s.next_right()).T(73)
            .A(c.QCNTRL.JPHARQ < 3 ? " QUALITY/HUM.RATIO" : " QUALITY");
        four(l, 93, 7, 3, {WDSTAT(21), WDSTAT(22), WDSTAT(5), WDSTAT(6)}, 0);
        s.write(l);
    }
    {
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(" TOTAL VAPOUR").T(25).A(flow);
        four(l, 31, 10, 0, {WDFLOW(3), WDFLOW(4), WDFLOW(13), WDFLOW(14)}, L_MASS_FLOW);
        l.T(71).I(2, s.next_right()).T(73).A(" PRESS.").T(80).A(s.label(L_PRESSURE));
        four(l, 93, 7, 2, {WDSTAT(7), WDSTAT(8), WDSTAT(9), WDSTAT(10)}, L_PRESSURE);
        s.write(l);
    }
    {
        // The x-side drop of this line is in kPa in the SI set, in the drop unit otherwise.
        const double x_drop = s.v(WDPRES(20), L_XSIDE_DROP) / (KUNOP == OUTPUT_SET_SI ? 1000.0 : 1.0);
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(" TOTAL LIQUID").T(25).A(flow);
        four(l, 31, 10, 0, {WDFLOW(5), WDFLOW(6), WDFLOW(15), WDFLOW(16)}, L_MASS_FLOW);
        l.T(71).I(2, s.next_right()).T(73).A(" DP CALC.").T(82).A(sheet_drop_caption_1(KUNOP)).T(91)
            .A(sheet_drop_caption_2(KUNOP)).T(98).F(9, 4, s.v(WDSTAT(11), L_PRESSURE_DROP)).T(111).F(10, 3, x_drop);
        s.write(l);
    }
    {
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(" CONDENSED/EVAPORATED").T(25).A(flow).T(35)
            .F(10, 0, s.v(WDFLOW(7), L_MASS_FLOW)).T(56).F(10, 0, s.v(WDFLOW(17), L_MASS_FLOW)).T(71)
            .I(2, s.next_right()).T(73).A(" VELOCITY").T(83).A(s.label(L_VELOCITY));
        four(l, 93, 7, 2, {WDSTAT(13), WDSTAT(14), WDSTAT(15), WDSTAT(16)}, L_VELOCITY);
        s.write(l);
    }
    s.write(Line().T(2).I(2, s.next_left()).T(4).A(" WATER SUBSTANCE ").T(25).A(flow).T(35)
                .F(10, 0, s.v(WDFLOW(8), L_MASS_FLOW)).T(56).F(10, 0, s.v(WDFLOW(18), L_MASS_FLOW)).T(71)
                .I(2, s.next_right()).T(73).A(" MOLECULAR WEIGHT").T(97).F(7, 2, WDSTAT(17)).T(111).F(7, 2, WDSTAT(18)));

    // Weighted liquid properties and the tube-side pressure drops.
    s.write(" ");
    s.write(Line().T(5).A("**WTD. LIQUID PROPS**").T(74).A("**TOTAL TUBESIDE PRESSURE DROPS** ").T(108)
                .A(s.label(L_PRESSURE_DROP)));
    struct LiquidRow {
        const char* caption;
        int label_column;
        int64_t label;
        int decimals;
        int64_t in, out;
        const char* drop_caption;
        int64_t drop;
    };
    constexpr LiquidRow LIQUID_ROWS[] = {
        {" DENSITY", 19, L_DENSITY, 2, 1, 2, " INLET NOZZLES", 14},
        {" VISCOSITY", 19, L_VISCOSITY, 4, 3, 4, " INLET HEADER", 15},
        {" SPECIFIC HEAT", 19, L_SPECIFIC_HEAT, 4, 5, 6, " ACROSS TUBES", 17},
        {" CONDUCTIVITY", 19, L_CONDUCTIVITY, 4, 7, 8, " ACROSS PASS CONNECTIONS", 16},
        {" SURFACE TENSION", 21, L_SURFACE_TENSION, 2, 9, 10, " OUTLET HEADER", 18}};
    for (const LiquidRow& r : LIQUID_ROWS) {
        s.write(Line().T(2).I(2, s.next_left()).T(4).A(r.caption).T(r.label_column).A(s.label(r.label)).T(31)
                    .F(9, r.decimals, s.v(WDPROP(r.in), r.label)).F(9, r.decimals, s.v(WDPROP(r.out), r.label))
                    .T(71).I(2, s.next_right()).T(73).A(r.drop_caption).T(101)
                    .F(12, 4, s.v(WDPRES(r.drop), L_PRESSURE_DROP)));
    }
    s.write(Line().T(71).I(2, s.next_right()).T(73).A(" OUTLET NOZZLES").T(101)
                .F(12, 4, s.v(WDPRES(19), L_PRESSURE_DROP)));

    // Weighted vapour and gas properties with the heat loads.
    const int d = sheet_duty_decimals(s.v(WDHEAT(7), L_DUTY));
    auto duty = [&](double si) { return s.v(si, L_DUTY); };
    s.write(Line().T(5).A("**WTD. VAPOUR PROPS**").T(54).A("**GAS PROPS**"));
    s.write(Line().T(2).I(2, s.next_left()).T(4).A(" DENSITY").T(19).A(s.label(L_DENSITY)).T(31)
                .F(9, 3, s.v(WDPROP(11), L_DENSITY)).F(9, 3, s.v(WDPROP(12), L_DENSITY)).T(51)
                .F(9, 4, s.v(WDPROP(13), L_DENSITY)).F(9, 4, s.v(WDPROP(14), L_DENSITY)).T(74).A("**HEAT LOADS** ")
                .T(89).A(8, s.label(L_DUTY)).T(100).A("TUBESIDE").T(115).A("X-SIDE"));
    struct VapourRow {
        const char* caption;
        int64_t label;
        int64_t first;  // tube-side inlet; outlet, x-side inlet and outlet follow
        const char* region;
        int64_t tube_duty, x_duty;
    };
    constexpr VapourRow VAPOUR_ROWS[] = {
        {" VISCOSITY", L_VISCOSITY, 15, "VAP/GAS PHASE REGION", 1, 4},
        {" SPECIFIC HEAT", L_SPECIFIC_HEAT, 19, "TWO-PHASE REGION    ", 2, 5},
        {" CONDUCTIVITY", L_CONDUCTIVITY, 23, "LIQUID PHASE REGION ", 3, 6}};
    for (const VapourRow& r : VAPOUR_ROWS) {
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(r.caption).T(19).A(s.label(r.label)).T(31)
            .F(9, 4, s.v(WDPROP(r.first), r.label)).F(9, 4, s.v(WDPROP(r.first + 1), r.label)).T(51)
            .F(9, 4, s.v(WDPROP(r.first + 2), r.label)).F(9, 4, s.v(WDPROP(r.first + 3), r.label));
        l.T(71).I(2, s.next_right()).T(74).A(r.region).T(97).F(11, d, duty(WDHEAT(r.tube_duty))).T(110)
            .F(11, d, duty(WDHEAT(r.x_duty)));
        s.write(l);
    }
    s.write(Line().T(71).I(2, s.next_right()).T(73).A(" TOTAL CALCULATED ").T(97).F(11, d, duty(WDHEAT(7))).T(110)
                .F(11, d, duty(WDHEAT(8))));
    const double input_duty = duty(WDHEAT(18));
    s.write(Line().T(5).A("**WTD. 2-PHASE PROPS**").T(71).I(2, s.next_right()).T(73)
                .A(checking ? " REQUIRED DUTY/DUTY RATIO  " : " TOTAL INPUT/DUTY RATIO    ").T(100)
                .F(11, sheet_duty_decimals(input_duty), input_duty).T(111).A("/").T(112).F(5, 2, WDHEAT(19)));
    {
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(" LATENT HEAT").T(19).A(s.label(L_LATENT_HEAT)).T(31)
            .F(9, 2, s.v(WDPROP(27), L_LATENT_HEAT)).F(9, 2, s.v(WDPROP(28), L_LATENT_HEAT)).T(51)
            .F(9, 2, s.v(WDPROP(29), L_LATENT_HEAT)).F(9, 2, s.v(WDPROP(30), L_LATENT_HEAT));
        // The ratio of the actual to the required area (dirty), which the caption names.
        if (checking) l.T(71).I(2, s.next_right()).T(73).A(" AREA RATIO (ACTUAL/REQUIRED)").T(108).F(5, 2, WDHEAT(31));
        s.write(l);
    }

    // Coefficients and non-dimensional groups.
    s.write(" ");
    s.write(Line().T(5)
                .A(JSHTUQ <= 0 ? "**COEFFICIENTS (REFERRED TO BASE TUBE O.D.)** "
                               : "**COEFFICIENTS (REFERRED TO BARE TUBE AREA)** ")
                .T(51).A(s.label(L_COEFFICIENT)).T(74).A("**NON-DIMENSIONAL**").T(100).A("TUBESIDE").T(115)
                .A("X-SIDE"));
    auto coef = [&](double si) { return s.v(si, L_COEFFICIENT); };
    auto groups = [&](Line& l, const char* caption, int64_t gas, int64_t liquid, int64_t x_side, bool whole) {
        l.T(71).I(2, s.next_right()).T(73).A(caption);
        if (whole) {
            l.T(94).I(8, rounded_count(WDPROP(gas))).T(102).A("/").T(103).I(8, rounded_count(WDPROP(liquid))).T(112)
                .I(8, rounded_count(WDPROP(x_side)));
        } else {
            l.T(94).F(8, 3, WDPROP(gas)).T(102).A("/").T(103).F(8, 3, WDPROP(liquid)).T(112).F(8, 3, WDPROP(x_side));
        }
        l.T(120).A("/0");
    };
    {
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(" COEFFICIENT/RESISTANCE").T(31).F(9, 1, coef(WDHEAT(9))).T(40).A("/").T(41)
            .F(8, 6, s.resistance(WDHEAT(10))).T(51).F(9, 1, coef(WDHEAT(11))).T(60).A("/").T(61)
            .F(8, 6, s.resistance(WDHEAT(12)));
        groups(l, " RE(DIA) IN  GAS/LIQ", 31, 33, 39, true);
        s.write(l);
    }
    {
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(" FOULING RESISTANCE").T(41).F(8, 6, s.resistance(WDHEAT(13))).T(61)
            .F(8, 6, s.resistance(WDHEAT(14)));
        groups(l, " RE(DIA) OUT GAS/LIQ", 32, 34, 40, true);
        s.write(l);
    }
    {
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(" WALL RESISTANCE").T(41).F(8, 6, s.resistance(WDHEAT(15)));
        groups(l, " RE(HYD) IN  GAS/LIQ", 43, 45, 47, true);
        s.write(l);
    }
    {
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(checking ? " ACTUAL OVERALL COEF/RESISTANCE" : " OVERALL COEF/RESISTANCE")
            .T(40).F(9, 1, coef(WDHEAT(16))).T(49).A("/").T(50).F(8, 6, s.resistance(WDHEAT(17)));
        groups(l, " RE(HYD) OUT GAS/LIQ", 44, 46, 48, true);
        s.write(l);
    }
    {
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(" CLEAN COEF/RESISTANCE").T(40).F(9, 1, coef(WDHEAT(20))).T(49).A("/").T(50)
            .F(8, 6, s.resistance(WDHEAT(21)));
        groups(l, " PRAN.NO.IN  GAS/LIQ", 35, 37, 41, false);
        s.write(l);
    }
    {
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(" EFF.MEAN TEMP.DIFF.").T(24).A(s.label(L_TEMPERATURE)).T(42)
            .F(7, 1, sheet_label_value(WDHEAT(22), L_TEMPERATURE, KUNOP, true));
        groups(l, " PRAN.NO.OUT GAS/LIQ", 36, 38, 42, false);
        s.write(l);
    }

    // Tube and fin details.
    if (two_pages) REPORT_PAGE_CONTROL(c, 40, SECTION_PLAIN, 1);
    const std::array<int64_t, 4> rows = sheet_rows_per_type(NFNLR);
    double mean_effectiveness = 0.0;
    // A bundle without rows has no mean; 0 is printed rather than a quotient by zero.
    if (NTURW > 0) {
        mean_effectiveness = (static_cast<double>(rows[0]) * WDTUBE(13) + static_cast<double>(rows[1]) * WDTUBE(14) +
                              static_cast<double>(rows[2]) * WDTUBE(19) + static_cast<double>(rows[3]) * WDTUBE(20)) /
                             static_cast<double>(NTURW);
    }
    const bool round = JSHTUQ == 0;
    const std::string_view tip_caption = JTPFNQ(1) == 7 ? "PLATE LENGTH" : "TIP DIAMETER";
    const std::string_view root_caption = JSHTUQ <= 0 ? "DIA." : "THK.";
    const int dl = british ? 3 : 2;  // decimals of the small lengths that differ by unit set
    s.write(" ");
    {
        Line l;
        if (JSHTUQ == 1 || JSHTUQ == 2) l.T(1).A("    **").T(7).A(JSHTUQ == 1 ? "OVAL " : "FLAT ").T(12).A("TUBE DETAILS**");
        else l.T(1).A("    **TUBE DETAILS**");
        l.T(48).A("**FINS(ROWS)**").T(66).A("FIRST(").T(72).I(2, rows[0]).T(74).A(")").T(80).A("SECOND(").T(87)
            .I(2, rows[1]).T(89).A(")").T(96).A("THIRD(").T(102).I(2, rows[2]).T(104).A(")").T(110).A("FOURTH(")
            .T(117).I(2, rows[3]).T(119).A(")");
        s.write(l);
    }
    s.write(Line().T(2).I(2, s.next_left()).T(4).A(" TOTAL NUMBER OF TUBES/BUNDLE").T(35).I(6, NTUBN).T(48).A("TYPE")
                .T(60).A(15, s.text(6)).T(75).A(15, s.text(7)).T(90).A(15, s.text(18)).T(105).A(15, s.text(19)));
    s.write(Line().T(2).I(2, s.next_left()).T(4).A(" TUBE MATERIAL").T(24).A(s.text(8)).T(48).A("MATERIAL ").T(57)
                .A(18, s.text(9)).T(75).A(15, s.text(10)).T(90).A(15, s.text(20)).T(105).A(15, s.text(21)));

    const std::string small = s.label(L_SMALL_LENGTH);
    using Four = std::array<double, 4>;
    // The four tube values of a small-length row, separated by "/" in columns 25, 32 and 39.
    auto tube_values = [&](Line& l, const char* caption, const Four& si) {
        l.T(2).I(2, s.next_left()).T(4).A(caption).T(14).A(small).T(18).F(7, dl, s.v(si[0], L_SMALL_LENGTH)).T(25)
            .A("/").T(26).F(6, dl, s.v(si[1], L_SMALL_LENGTH)).T(32).A("/").T(33).F(6, dl, s.v(si[2], L_SMALL_LENGTH))
            .T(39).A("/").T(40).F(6, dl, s.v(si[3], L_SMALL_LENGTH));
    };
    // The fin values of tube types 1-4: type 1 ending in column 74, types 2-4 in 15 columns each.
    // Label 0: printed as stored.
    auto fin_values = [&](Line& l, int col1, int w1, int d1, int d_others, const Four& si, int64_t n) {
        auto shown = [&](double x) { return n > 0 ? s.v(x, n) : x; };
        l.T(col1).F(w1, d1, shown(si[0])).T(75).F(15, d_others, shown(si[1])).T(90).F(15, d_others, shown(si[2]))
            .T(105).F(15, d_others, shown(si[3]));
    };
    // A row of tube values with a fin row of small lengths beside it.
    auto shape_row = [&](const char* caption, const Four& tube, std::string_view fin_caption, const Four& fin,
                         int fin_others) {
        Line l;
        tube_values(l, caption, tube);
        l.T(48).A(fin_caption).T(61).A(small);
        fin_values(l, 65, 10, dl, fin_others, fin, L_SMALL_LENGTH);
        s.write(l);
    };
    const Four fin_heights{WDTUBE(24), WDTUBE(25), WDTUBE(46), WDTUBE(47)};
    const Four bundle_diameters{WDGEOM(15), WDGEOM(16), WDGEOM(17), WDGEOM(18)};
    const Four walls{WDGEOM(19), WDGEOM(20), WDGEOM(21), WDGEOM(22)};
    if (round) {
        shape_row(" OD(1-4)  ", {WDTUBE(1), WDGEOM(9), WDGEOM(11), WDGEOM(13)}, tip_caption,
                  {WDTUBE(4), WDTUBE(5), WDTUBE(35), WDTUBE(36)}, dl);
        shape_row(" ID(1-4)  ", {WDTUBE(2), WDGEOM(10), WDGEOM(12), WDGEOM(14)}, "FIN HEIGHT", fin_heights, dl);
        shape_row(" WALL THK.", walls, "BUND.HYD.DIA.", bundle_diameters, dl);
    } else {
        {
            // The fin major axes stand in four 6-column fields ending in columns 74, 89, 104, 119.
            Line l;
            tube_values(l, " MAJ.AXIS ", {WDGEOM(27), WDGEOM(28), WDGEOM(29), WDGEOM(30)});
            l.T(48).A("MAJOR AXIS").T(61).A(small);
            const int fin_columns[4] = {69, 84, 99, 114};
            for (int k = 0; k < 4; ++k) l.T(fin_columns[k]).F(6, dl, s.v(WDGEOM(23 + k), L_SMALL_LENGTH));
            s.write(l);
        }
        shape_row(" MIN.AXIS ", {WDGEOM(39), WDGEOM(40), WDGEOM(41), WDGEOM(42)}, "MINOR AXIS",
                  {WDGEOM(35), WDGEOM(36), WDGEOM(37), WDGEOM(38)}, 2);
        shape_row(" WALL THK.", walls, "AVE.FIN HGHT.", fin_heights, dl);
        shape_row(" HYD.DIA. ", {WDUNIT(15), WDUNIT(16), WDUNIT(17), WDUNIT(18)}, "BUND.HYD.DIA.", bundle_diameters,
                  2);
    }
    {
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(" FLOW AREA").T(14).A(s.label(L_AREA)).T(19)
            .F(6, 5, s.v(WDFLOW(19), L_AREA)).T(25).A("/").T(26).F(6, 5, s.v(WDFLOW(20), L_AREA)).T(32).A("/").T(33)
            .F(6, 5, s.v(WDFLOW(21), L_AREA)).T(39).A("/").T(40).F(6, 5, s.v(WDFLOW(22), L_AREA)).T(48)
            .A("MIN.FLOW AREA").T(61).A(s.label(L_AREA));
        fin_values(l, 67, 8, 3, 3, {WDFLOW(23), WDFLOW(24), WDFLOW(25), WDFLOW(26)}, L_AREA);
        s.write(l);
    }
    {
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(" LENGTH(EFF/TOT) ").T(21).A(s.label(L_LENGTH)).T(26)
            .F(7, 2, s.v(WDTUBE(6), L_LENGTH)).T(33).A("/").T(34).F(7, 2, s.v(WDTUBE(18), L_LENGTH)).T(48)
            .A("MEAN FIN THK.").T(61).A(small);
        fin_values(l, 65, 10, 3, 3, {WDTUBE(7), WDTUBE(8), WDTUBE(37), WDTUBE(38)}, L_SMALL_LENGTH);
        s.write(l);
    }
    {
        const int df = british ? 2 : 1;
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(" TRANS/LONG PITCH ").T(22).A(small).T(26)
            .F(7, dl, s.v(WDTUBE(9), L_SMALL_LENGTH)).T(33).A("/").T(34).F(7, dl, s.v(WDTUBE(12), L_SMALL_LENGTH))
            .T(48).A("FIN FREQUENCY").T(61).A(s.label(L_FIN_FREQUENCY));
        fin_values(l, 66, 9, df, df, {WDTUBE(10), WDTUBE(11), WDTUBE(39), WDTUBE(40)}, L_FIN_FREQUENCY);
        s.write(l);
    }
    {
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(" TUBE PITCH ").T(16).A(small).T(20).A("/ANGLE").T(26)
            .F(7, dl, s.v(WDTUBE(44), L_SMALL_LENGTH)).T(33).A("/").T(34).F(7, 2, sheet_degrees(WDTUBE(45))).T(48)
            .A("FIN ROOT ").T(57).A(root_caption).T(61).A(small);
        fin_values(l, 65, 10, dl, dl, {WDTUBE(3), WDTUBE(33), WDTUBE(34), WDTUBE(43)}, L_SMALL_LENGTH);
        s.write(l);
    }
    {
        const std::string conductivity = s.label(L_CONDUCTIVITY);
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(" WALL CONDUCT.  ").T(20).A(conductivity).T(34)
            .F(7, 2, s.v(WDTUBE(15), L_CONDUCTIVITY)).T(48).A("COND.").T(53).A(conductivity);
        fin_values(l, 65, 10, 2, 2, {WDTUBE(16), WDTUBE(17), WDTUBE(41), WDTUBE(42)}, L_CONDUCTIVITY);
        s.write(l);
    }
    {
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(" TOTAL SURFACE EFFECTIVENESS").T(32).F(7, 3, mean_effectiveness).T(48)
            .A("SURFACE EFFECT.");
        fin_values(l, 63, 12, 3, 3, {WDTUBE(13), WDTUBE(14), WDTUBE(19), WDTUBE(20)}, 0);
        s.write(l);
    }

    // X-side, fan and accessory details.
    const std::string drop = s.label(L_XSIDE_DROP);
    const int dp = british ? 3 : 1;  // decimals of the x-side pressure drops
    auto x_drop = [&](double si) { return s.v(si, L_XSIDE_DROP); };
    // A name right-aligned in `field` columns; a longer one is written whole.
    auto right_aligned = [](Line& l, std::string_view name, int64_t field) {
        const int64_t blanks = field - static_cast<int64_t>(name.size());
        if (blanks > 0) l.X(static_cast<int>(blanks));
        l.A(name);
    };
    s.write(" ");
    s.write(Line().T(5).A("**X-SIDE AND FAN DETAILS PLUS ACCESSORIES**").T(84).A("**HEADERS**").T(106)
                .A("INLET    OTHER"));
    {
        // The header material is centred on column 112: 11 - L/2 blanks from column 101.
        const std::string_view material = s.text(23);
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(" TYPE OF DRAUGHT").T(36).A(s.text(13)).T(47).A(" DRIVE EFFICIENCY (0/0)")
            .T(74).F(8, 1, WDFANS(4)).T(84).A("MATERIAL").T(101);
        right_aligned(l, material, 11 - static_cast<int64_t>(material.size()) / 2 + static_cast<int64_t>(material.size()));
        s.write(l);
    }
    {
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(" NUMBER OF FANS/BAY").T(36).I(3, NFABY).T(47).A(" FAN EFFICIENCY   (0/0)")
            .T(74).F(8, 1, WDFANS(5)).T(83).A(" HEADER TYPE").T(102);
        right_aligned(l, s.text(11), 9);
        right_aligned(l, s.text(12), 9);
        s.write(l);
    }
    {
        const std::string caption = NFABY == 0 ? "VOL/BUNDLE " : british ? "VOL/FAN    " : "VOLUME/FAN ";
        const std::string volume = s.label(L_VOLUME_FLOW);
        Line l;
        l.T(2).I(2, s.next_left());
        if (british) {
            l.T(5).A(8, caption).T(13).A("(ACT/STD)").T(22).A(volume).T(31).F(7, 0, s.v(WDFANS(10), L_VOLUME_FLOW))
                .T(38).A("/").T(39).F(7, 0, s.v(WDFANS(30), L_VOLUME_FLOW));
        } else {
            l.T(5).A(10, caption).T(15).A("(ACT/STD)").T(24).A(volume).T(31).F(7, 2, s.v(WDFANS(10), L_VOLUME_FLOW))
                .T(38).A("/").T(39).F(6, 2, s.v(WDFANS(30), L_VOLUME_FLOW));
        }
        l.T(47).A(" BUNDLE P.D.").T(65).A(drop).T(74).F(8, dp, x_drop(WDPRES(9))).T(83).A(" HEADER DEPTH").T(98)
            .A(small).T(102).F(9, dl, s.v(WDUNIT(4), L_SMALL_LENGTH)).F(9, dl, s.v(WDUNIT(5), L_SMALL_LENGTH));
        s.write(l);
    }
    s.write(Line().T(2).I(2, s.next_left()).T(4).A(" FACE VEL. (ACT/STD) ").T(25).A(s.label(L_VELOCITY)).T(31)
                .F(7, 2, s.v(WDFANS(11), L_VELOCITY)).T(38).A("/").T(39).F(6, 2, s.v(WDFANS(29), L_VELOCITY)).T(47)
                .A(" TOTAL STATIC P.D.").T(65).A(drop).T(74).F(8, dp, x_drop(WDPRES(20))).T(84).A("**NOZZLES**")
                .T(105).A(" INLET   OUTLET"));
    {
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(" BUNDLE FACE AREA").T(26).A(s.label(L_AREA));
        if (british) l.T(33).F(8, 2, s.v(WDFLOW(27), L_AREA));
        else l.T(33).F(9, 3, s.v(WDFLOW(27), L_AREA));
        l.T(47).A(" LOUVRE P.D.").T(65).A(drop).T(74).F(8, dp, x_drop(WDPRES(10))).T(83).A(" NUMBER OF NOZZLES ")
            .T(102).I(9, NNZIN).T(111).I(9, NNZOT);
        s.write(l);
    }
    s.write(Line().T(2).I(2, s.next_left()).T(4).A(" FAN DIAM.").T(14).A(s.label(L_LENGTH)).T(18).A("/COVERAGE(%)")
                .T(30).F(8, 2, s.v(WDFANS(3), L_LENGTH)).T(38).A("/").T(39).F(5, 1, WDFANS(31)).T(47)
                .A(" LOUVRE TYPE ").T(73).A(s.text(15)).T(83).A(" NOZZLE I.D.").T(98).A(small).T(102)
                .F(9, dl, s.v(WDUNIT(9), L_SMALL_LENGTH)).F(9, dl, s.v(WDUNIT(10), L_SMALL_LENGTH)));
    s.write(Line().T(2).I(2, s.next_left()).T(4).A(" DESIGN TEMP. (SUM/WIN) ").T(28).A(s.label(L_TEMPERATURE)).T(31)
                .F(7, 1, s.v(WDFANS(15), L_TEMPERATURE)).T(38).A("/").T(39).F(5, 1, s.v(WDFANS(19), L_TEMPERATURE))
                .T(47).A(" STEAM COIL P.D.  ").T(65).A(drop).T(74).F(8, dp, x_drop(WDPRES(8))).T(83)
                .A(" HOM. VELOCITY ").T(98).A(s.label(L_VELOCITY)).T(103).F(8, 2, s.v(WDSTAT(19), L_VELOCITY)).T(111)
                .F(9, 2, s.v(WDSTAT(20), L_VELOCITY)));
    {
        auto rho_v2 = [&](int64_t end) {
            return sheet_rho_v2(WDSTAT(20 + end), s.v(WDSTAT(18 + end), L_VELOCITY), s.v(WDPROP(end), L_DENSITY),
                                s.v(WDPROP(10 + end), L_DENSITY));
        };
        s.write(Line().T(2).I(2, s.next_left()).T(4).A(" ABS.POWER/FAN(SUM/WIN)").T(27).A(s.label(L_POWER)).T(32)
                    .F(6, 1, s.v(WDFANS(20), L_POWER)).T(38).A("/").T(39).F(5, 1, s.v(WDFANS(24), L_POWER)).T(47)
                    .A(" OTHER P.D.").T(65).A(drop).T(74).F(8, dp, x_drop(WDPRES(21))).T(83).A(" RHO V2").T(90)
                    .A(sheet_rho_v2_unit(KUNOP)).T(102).F(9, 1, rho_v2(1)).F(9, 1, rho_v2(2)));
    }
    s.write(Line().T(5).A("STANDARD CONDITIONS: ").T(26).F(5, 3, s.v(WDFANS(32), L_DENSITY)).T(31)
                .A(s.label(L_DENSITY)).T(40).F(4, 1, s.v(WDFANS(34), L_TEMPERATURE)).T(44).A(s.label(L_TEMPERATURE))
                .T(48).F(7, 4, s.v(WDFANS(33), L_PRESSURE)).T(55).A(s.label(L_PRESSURE)));

    // Material densities and the weight estimation.
    s.write(" ");
    s.write(Line().T(5).A(std::string(24, '*')).T(29).A(" MATERIAL DENSITIES AND WEIGHT ").T(60)
                .A("ESTIMATION (BUNDLE DETAILS ONLY) ").T(93).A(std::string(25, '*')));
    const std::string density = s.label(L_DENSITY);
    auto density_row = [&](const char* left, int64_t left_slot, const char* middle, int64_t middle_slot,
                           const char* right, int64_t right_slot) {
        Line l;
        l.T(2).I(2, s.next_left()).T(4).A(left).T(20).A(density);
        // British densities take one column less, with the same right edge.
        if (british) {
            l.T(28).F(6, 0, s.v(WDSTAT(left_slot), L_DENSITY)).T(35).A(middle).T(60).A(density).T(70)
                .F(7, 0, s.v(WDSTAT(middle_slot), L_DENSITY)).T(78).A(right).T(101).A(density).T(111)
                .F(7, 0, s.v(WDSTAT(right_slot), L_DENSITY));
        } else {
            l.T(27).F(7, 0, s.v(WDSTAT(left_slot), L_DENSITY)).T(35).A(middle).T(61).A(density).T(69)
                .F(8, 0, s.v(WDSTAT(middle_slot), L_DENSITY)).T(78).A(right).T(102).A(density).T(110)
                .F(8, 0, s.v(WDSTAT(right_slot), L_DENSITY));
        }
        s.write(l);
    };
    density_row(" TUBE DENSITY", 23, " 1ST FIN DENSITY", 24, " 3RD FIN DENSITY", 26);
    density_row(" HEADER DENSITY", 28, " 2ND FIN DENSITY", 25, " 4TH FIN DENSITY", 27);
    u_bend = sheet_left(FPTEXT(22)(1) == 'N' ? "(FINS)" : "(FINS + UBENDS)", 27);
    const std::string mass = s.label(L_MASS);
    auto weight = [&](int64_t slot) { return s.v(WDMECH(slot), L_MASS); };
    s.write(Line().T(2).I(2, s.next_left()).T(4).A(" INLET HEADER").T(20).A(mass).T(26).F(8, 1, weight(1)).T(35)
                .A(" INLET NOZZLE(S)").T(64).A(mass).T(69).F(8, 1, weight(3)).T(78).A(" TUBES + ").T(87).A(u_bend)
                .T(105).A(mass).T(109).F(9, 1, weight(5)));
    s.write(Line().T(2).I(2, s.next_left()).T(4).A(" OTHER HEADER").T(20).A(mass).T(26).F(8, 1, weight(2)).T(35)
                .A(" OUTLET NOZZLE(S)").T(64).A(mass).T(69).F(8, 1, weight(4)).T(78).A(" SIDE FRAMES+TUBE SUPPORTS")
                .T(105).A(mass).T(109).F(9, 1, weight(6)));
    s.write(Line().T(2).I(2, s.next_left()).T(4).A(" BUNDLE (DRY)").T(20).A(mass).T(26).F(8, 1, weight(7)).T(35)
                .A(" BUNDLE (FILLED WITH WATER)").T(64).A(mass).T(69).F(8, 1, weight(8)));
    s.write(Line().T(2).I(2, s.next_left()).T(4).A(" UNIT (BUNDLE(S) ONLY)").T(29).A("(DRY)").T(64).A(mass).T(69)
                .F(8, 1, weight(9)).T(78).A(" UNIT (FILLED WITH WATER)").T(105).A(mass).T(109).F(9, 1, weight(10)));
    s.write("");
    s.write(Line().T(2).A(std::string(119, '-')));
}

}  // namespace wymo
