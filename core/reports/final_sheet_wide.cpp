#include "core/reports/final_sheet_wide.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/pages/page_control.h"
#include "core/reports/final_sheet_common.h"
#include "core/run/blocks_q.h"
#include "data/code_words.h"

namespace wymo {

namespace {

// The right half of the status line, chosen by JWARNQ; characters 25-26 of the second hold the
// warning count.
constexpr std::string_view STATUS_SUSPECT = " RESULTS SUSPECT - SEE WARNING MESSAGES ";
constexpr std::string_view STATUS_SUCCESSFUL = "  RUN SUCCESSFUL - WITH XX WARNING(S)   ";
constexpr std::string_view STATUS_STOPPED = " RUN STOPPED BEFORE ITS END - UNFINISHED";
static_assert(STATUS_SUSPECT.size() == 40 && STATUS_SUCCESSFUL.size() == 40 && STATUS_STOPPED.size() == 40);
static_assert(STATUS_SUCCESSFUL.substr(24, 2) == "XX");

// Checking (8) and the design searches (12, 13) report the required duty and the area ratio.
bool checking_mode(int64_t JOPTNQ) { return JOPTNQ == MODE_CHECKING || is_design_search(JOPTNQ); }

// Reynolds numbers print as whole numbers: the stored value plus 0.5, truncated. A value beyond
// any I8 field (or not a number) is handed on as one too wide, so that the field shows asterisks
// rather than the result of an out-of-range conversion.
int64_t rounded_count(double v) {
    const double r = v + 0.5;
    if (!(std::abs(r) < 1.0e15)) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(r);
}

using Four = std::array<double, 4>;

// One sheet: the values, the report unit and the two running row numbers; a section per block.
class WideSheet {
public:
    WideSheet(Core& c, const FinalSheetValues& r)
        : c_(c), r_(r), unit_(c.QDVICE.MLNPRQ), british_(r.british()), checking_(checking_mode(r.JOPTNQ)),
          dl_(british_ ? 3 : 2), small_(r.label(LABEL_SMALL_LENGTH)) {}

    void heading();
    void status_line();
    void flows_and_streams();
    void liquid_properties_and_tube_drops();
    void vapour_properties_and_heat_loads();
    void coefficients_and_groups();
    void tube_and_fin_details();
    void x_side_fan_and_accessories();
    void densities_and_weights();

private:
    void write(const Line& line) { c_.units.write_line(unit_, line.view()); }
    void write(std::string_view record) { c_.units.write_line(unit_, record); }
    const std::string& label(int64_t n) const { return r_.label(n); }
    const std::string& text(int64_t k) const { return r_.text(k); }
    // The left row number, advanced for the line about to be written.
    int64_t next_left() { return ++left_; }
    int64_t next_right() { return ++right_; }

    // The four tube values of a small-length row, separated by "/" in columns 25, 32 and 39.
    void tube_values(Line& l, const char* caption, const Four& shown);
    // The fin values of tube types 1-4: type 1 ending in column 74, types 2-4 in 15 columns each.
    void fin_values(Line& l, int col1, int w1, int d1, int d_others, const Four& shown);
    // A row of tube values with a fin row of small lengths beside it.
    void shape_row(const char* caption, const Four& tube, std::string_view fin_caption, const Four& fin,
                   int fin_others);

    Core& c_;
    const FinalSheetValues& r_;
    int64_t unit_;
    bool british_;
    bool checking_;
    int dl_;  // decimals of the small lengths that differ by unit set
    const std::string& small_;
    int64_t left_ = 0;
    int64_t right_ = 0;
};

// Four values from column col on, each in w columns.
void four_values(Line& l, int col, int w, int d, const Four& shown) {
    for (double value : shown) {
        l.T(col).F(w, d, value);
        col += w;
    }
}

void WideSheet::heading() {
    {
        Line l;
        l.T(2).I(2, next_left()).T(4).I(3, r_.NTSPS).T(7).A(" PASS").T(12).I(3, r_.NTURW).T(15)
            .A(" ROW EXCHANGER     ").T(34).I(3, r_.NBNBY).T(37).A(" BUNDLE(S)/BAY     ").T(56).I(3, r_.NBYUN);
        if (r_.JSHFA > 0) l.T(59).A(" BAY(S)/UNIT      ").T(77).A(sheet_frame_text(r_.JSHFA));
        else l.T(59).A(" BAY(S)/UNIT     ");
        l.T(88).A(" TUBE INCLINATION ").T(106).F(5, 1, r_.tube_inclination).T(111).A(" DEGREES");
        write(l);
    }
    write(Line().T(2).I(2, next_left()).T(4).A(" APPROX. OVERALL LENGTH/WIDTH/HEIGHT ").T(41).A(label(LABEL_LENGTH))
              .T(45).F(6, 2, r_.unit_length).T(51).A("/").T(52).F(6, 2, r_.unit_width).T(58).A("/").T(59)
              .F(7, 3, r_.unit_height).T(77).A("X-SIDE STREAM FLOW DIRECTION ").T(106).F(5, 1, r_.x_flow_direction)
              .T(111).A(" DEGREES"));
    const std::string orientation =
        sheet_left(r_.JLYBNQ == 2 ? std::string("- SEE HEADER LAYOUT") : "IS " + text(4), 27);
    write(Line().T(2).I(2, next_left()).T(4).A(" TUBESIDE FLOW ORIENTATION ").T(31).A(orientation).T(54)
              .A(r_.u_bend_text).T(86).A(r_.bank_text));
    const std::string& area = r_.area_unit;
    write(Line().T(2).I(2, next_left()).T(4).A(" TOTAL EXTERNAL SURFACE").T(27).F(9, 2, r_.total_external_surface)
              .T(36).A(area).T(39).A("  RATIO(TOTAL/BARE) ").T(59).F(6, 2, r_.finned_to_bare_area_ratio).T(65)
              .A("   EXT.SURF./BUNDLE").T(84).F(9, 2, r_.external_surface_per_bundle).T(93).A(area).T(96)
              .A("  BARE/BUNDLE").T(109).F(9, 2, r_.bare_surface_per_bundle).T(118).A(area));
}

void WideSheet::status_line() {
    if (r_.run_status >= 1 && r_.run_status <= 3) {
        std::string status(40, ' ');
        if (r_.JWARNQ == 1) status = STATUS_SUSPECT;
        if (r_.JWARNQ == 2) {
            status = STATUS_SUCCESSFUL;
            status.replace(24, 2, format_I(2, r_.warning_count));
        }
        if (r_.stopped) status = STATUS_STOPPED;
        write(Line().T(5).A(std::string(34, '*')).T(43).A(status).T(86).A(std::string(34, '*')));
    } else {
        write(Line().T(1).A(" -ERROR-").A(std::string(112, '-')));
    }
}

// Flow rates and streams: tube-side inlet and outlet, then x-side inlet and outlet.
void WideSheet::flows_and_streams() {
    write(Line().T(51).A("PERFORMANCE OF THE UNIT"));
    write(Line().T(51).A(std::string(23, '-')));
    write(Line().T(37).A("TUBESIDE").T(59).A("X-SIDE"));
    write(Line().T(31).A(r_.tube_title).T(52).A(r_.x_title).T(97).A("TUBESIDE").T(112).A("X-SIDE"));
    write(Line().T(5).A("**FLOWRATES**").T(26).A("UNITS").T(35).A("INLET   OUTLET").T(55).A("INLET   OUTLET")
              .T(74).A("**STREAM**").T(95).A("INLET OUTLET").T(109).A("INLET OUTLET"));

    right_ = 0;
    const std::string& flow = label(LABEL_MASS_FLOW);
    {
        Line l;
        l.T(2).I(2, next_left()).T(4).A(" TOTAL FLUID FLOWING").T(25).A(flow).T(35).F(10, 0, r_.total_flow[0]).T(56)
            .F(10, 0, r_.total_flow[1]).T(71).I(2, next_right()).T(73).A(" TEMPERATURE ").T(86)
            .A(label(LABEL_TEMPERATURE));
        four_values(l, 93, 7, 1, r_.temperature);
        write(l);
    }
    {
        Line l;
        l.T(2).I(2, next_left()).T(4).A(" TOTAL GAS").T(25).A(flow).T(35).F(10, 0, r_.gas_flow[0]).T(56)
            .F(10, 0, r_.gas_flow[1]).T(71).I(2, next_right()).T(73)
            .A(r_.JPHARQ < 3 ? " QUALITY/HUM.RATIO" : " QUALITY");
        four_values(l, 93, 7, 3, r_.quality_humidity);
        write(l);
    }
    {
        Line l;
        l.T(2).I(2, next_left()).T(4).A(" TOTAL VAPOUR").T(25).A(flow);
        four_values(l, 31, 10, 0, r_.vapour_flow);
        l.T(71).I(2, next_right()).T(73).A(" PRESS.").T(80).A(label(LABEL_PRESSURE));
        four_values(l, 93, 7, 2, r_.pressure);
        write(l);
    }
    {
        // The x-side drop of this line is in kPa in the SI set, in the drop unit otherwise.
        Line l;
        l.T(2).I(2, next_left()).T(4).A(" TOTAL LIQUID").T(25).A(flow);
        four_values(l, 31, 10, 0, r_.liquid_flow);
        l.T(71).I(2, next_right()).T(73).A(" DP CALC.").T(82).A(sheet_drop_caption_1(r_.KUNOP)).T(91)
            .A(sheet_drop_caption_2(r_.KUNOP)).T(98).F(9, 4, r_.tube_pressure_change).T(111)
            .F(10, 3, r_.x_drop_dp_calc_wide);
        write(l);
    }
    {
        Line l;
        l.T(2).I(2, next_left()).T(4).A(" CONDENSED/EVAPORATED").T(25).A(flow).T(35).F(10, 0, r_.condensed_flow[0])
            .T(56).F(10, 0, r_.condensed_flow[1]).T(71).I(2, next_right()).T(73).A(" VELOCITY").T(83)
            .A(label(LABEL_VELOCITY));
        four_values(l, 93, 7, 2, r_.velocity);
        write(l);
    }
    write(Line().T(2).I(2, next_left()).T(4).A(" WATER SUBSTANCE ").T(25).A(flow).T(35).F(10, 0, r_.water_flow[0])
              .T(56).F(10, 0, r_.water_flow[1]).T(71).I(2, next_right()).T(73).A(" MOLECULAR WEIGHT").T(97)
              .F(7, 2, r_.molecular_weight[0]).T(111).F(7, 2, r_.molecular_weight[1]));
}

// Weighted liquid properties and the tube-side pressure drops.
void WideSheet::liquid_properties_and_tube_drops() {
    write(" ");
    write(Line().T(5).A("**WTD. LIQUID PROPS**").T(74).A("**TOTAL TUBESIDE PRESSURE DROPS** ").T(108)
              .A(label(LABEL_PRESSURE_DROP)));
    struct LiquidRow {
        const char* caption;
        int label_column;
        int64_t label;
        int decimals;
        const SheetPair& in_out;
        const char* drop_caption;
        double drop;
    };
    const LiquidRow rows[] = {
        {" DENSITY", 19, LABEL_DENSITY, 2, r_.liquid_density, " INLET NOZZLES", r_.drop_inlet_nozzles},
        {" VISCOSITY", 19, LABEL_VISCOSITY, 4, r_.liquid_viscosity, " INLET HEADER", r_.drop_inlet_header},
        {" SPECIFIC HEAT", 19, LABEL_SPECIFIC_HEAT, 4, r_.liquid_specific_heat, " ACROSS TUBES", r_.drop_across_tubes},
        {" CONDUCTIVITY", 19, LABEL_CONDUCTIVITY, 4, r_.liquid_conductivity, " ACROSS PASS CONNECTIONS",
         r_.drop_pass_connections},
        {" SURFACE TENSION", 21, LABEL_SURFACE_TENSION, 2, r_.liquid_surface_tension, " OUTLET HEADER",
         r_.drop_outlet_header}};
    for (const LiquidRow& row : rows) {
        write(Line().T(2).I(2, next_left()).T(4).A(row.caption).T(row.label_column).A(label(row.label)).T(31)
                  .F(9, row.decimals, row.in_out[0]).F(9, row.decimals, row.in_out[1]).T(71).I(2, next_right())
                  .T(73).A(row.drop_caption).T(101).F(12, 4, row.drop));
    }
    write(Line().T(71).I(2, next_right()).T(73).A(" OUTLET NOZZLES").T(101).F(12, 4, r_.drop_outlet_nozzles));
}

// Weighted vapour and gas properties with the heat loads.
void WideSheet::vapour_properties_and_heat_loads() {
    const int d = r_.duty_decimals;
    write(Line().T(5).A("**WTD. VAPOUR PROPS**").T(54).A("**GAS PROPS**"));
    write(Line().T(2).I(2, next_left()).T(4).A(" DENSITY").T(19).A(label(LABEL_DENSITY)).T(31)
              .F(9, 3, r_.vapour_density[0]).F(9, 3, r_.vapour_density[1]).T(51).F(9, 4, r_.vapour_density[2])
              .F(9, 4, r_.vapour_density[3]).T(74).A("**HEAT LOADS** ").T(89).A(8, label(LABEL_DUTY)).T(100)
              .A("TUBESIDE").T(115).A("X-SIDE"));
    struct VapourRow {
        const char* caption;
        int64_t label;
        const Four& values;  // tube-side inlet and outlet, x-side inlet and outlet
        const char* region;
    };
    const VapourRow rows[] = {{" VISCOSITY", LABEL_VISCOSITY, r_.vapour_viscosity, "VAP/GAS PHASE REGION"},
                              {" SPECIFIC HEAT", LABEL_SPECIFIC_HEAT, r_.vapour_specific_heat, "TWO-PHASE REGION    "},
                              {" CONDUCTIVITY", LABEL_CONDUCTIVITY, r_.vapour_conductivity, "LIQUID PHASE REGION "}};
    for (std::size_t k = 0; k < 3; ++k) {
        const VapourRow& row = rows[k];
        Line l;
        l.T(2).I(2, next_left()).T(4).A(row.caption).T(19).A(label(row.label)).T(31).F(9, 4, row.values[0])
            .F(9, 4, row.values[1]).T(51).F(9, 4, row.values[2]).F(9, 4, row.values[3]);
        l.T(71).I(2, next_right()).T(74).A(row.region).T(97).F(11, d, r_.tube_duty_by_region[k]).T(110)
            .F(11, d, r_.x_duty_by_region[k]);
        write(l);
    }
    write(Line().T(71).I(2, next_right()).T(73).A(" TOTAL CALCULATED ").T(97).F(11, d, r_.total_duty[0]).T(110)
              .F(11, d, r_.total_duty[1]));
    write(Line().T(5).A("**WTD. 2-PHASE PROPS**").T(71).I(2, next_right()).T(73)
              .A(checking_ ? " REQUIRED DUTY/DUTY RATIO  " : " TOTAL INPUT/DUTY RATIO    ").T(100)
              .F(11, r_.input_duty_decimals, r_.input_duty).T(111).A("/").T(112).F(5, 2, r_.duty_ratio));
    Line l;
    l.T(2).I(2, next_left()).T(4).A(" LATENT HEAT").T(19).A(label(LABEL_LATENT_HEAT)).T(31).F(9, 2, r_.latent_heat[0])
        .F(9, 2, r_.latent_heat[1]).T(51).F(9, 2, r_.latent_heat[2]).F(9, 2, r_.latent_heat[3]);
    // The ratio of the actual to the required area (dirty), which the caption names.
    if (checking_) {
        l.T(71).I(2, next_right()).T(73).A(" AREA RATIO (ACTUAL/REQUIRED)").T(108).F(5, 2, r_.area_ratio_dirty);
    }
    write(l);
}

// Coefficients and non-dimensional groups.
void WideSheet::coefficients_and_groups() {
    write(" ");
    write(Line().T(5)
              .A(r_.JSHTUQ <= TUBE_SHAPE_ROUND ? "**COEFFICIENTS (REFERRED TO BASE TUBE O.D.)** "
                                : "**COEFFICIENTS (REFERRED TO BARE TUBE AREA)** ")
              .T(51).A(label(LABEL_COEFFICIENT)).T(74).A("**NON-DIMENSIONAL**").T(100).A("TUBESIDE").T(115)
              .A("X-SIDE"));
    auto groups = [&](Line& l, const char* caption, int64_t gas, int64_t liquid, int64_t x_side, bool whole) {
        l.T(71).I(2, next_right()).T(73).A(caption);
        if (whole) {
            l.T(94).I(8, rounded_count(r_.group(gas))).T(102).A("/").T(103).I(8, rounded_count(r_.group(liquid)))
                .T(112).I(8, rounded_count(r_.group(x_side)));
        } else {
            l.T(94).F(8, 3, r_.group(gas)).T(102).A("/").T(103).F(8, 3, r_.group(liquid)).T(112)
                .F(8, 3, r_.group(x_side));
        }
        l.T(120).A("/0");
    };
    const SheetResistances& res = r_.resistance_wide;
    {
        Line l;
        l.T(2).I(2, next_left()).T(4).A(" COEFFICIENT/RESISTANCE").T(31).F(9, 1, r_.tube_coefficient).T(40).A("/")
            .T(41).F(8, 6, res.tube_side).T(51).F(9, 1, r_.x_coefficient).T(60).A("/").T(61).F(8, 6, res.x_side);
        groups(l, " RE(DIA) IN  GAS/LIQ", 31, 33, 39, true);
        write(l);
    }
    {
        Line l;
        l.T(2).I(2, next_left()).T(4).A(" FOULING RESISTANCE").T(41).F(8, 6, res.tube_fouling).T(61)
            .F(8, 6, res.x_fouling);
        groups(l, " RE(DIA) OUT GAS/LIQ", 32, 34, 40, true);
        write(l);
    }
    {
        Line l;
        l.T(2).I(2, next_left()).T(4).A(" WALL RESISTANCE").T(41).F(8, 6, res.wall);
        groups(l, " RE(HYD) IN  GAS/LIQ", 43, 45, 47, true);
        write(l);
    }
    {
        Line l;
        l.T(2).I(2, next_left()).T(4).A(checking_ ? " ACTUAL OVERALL COEF/RESISTANCE" : " OVERALL COEF/RESISTANCE")
            .T(40).F(9, 1, r_.overall_coefficient).T(49).A("/").T(50).F(8, 6, res.overall);
        groups(l, " RE(HYD) OUT GAS/LIQ", 44, 46, 48, true);
        write(l);
    }
    {
        Line l;
        l.T(2).I(2, next_left()).T(4).A(" CLEAN COEF/RESISTANCE").T(40).F(9, 1, r_.clean_coefficient).T(49).A("/")
            .T(50).F(8, 6, res.clean);
        groups(l, " PRAN.NO.IN  GAS/LIQ", 35, 37, 41, false);
        write(l);
    }
    {
        Line l;
        l.T(2).I(2, next_left()).T(4).A(" EFF.MEAN TEMP.DIFF.").T(24).A(label(LABEL_TEMPERATURE)).T(42)
            .F(7, 1, r_.mean_temperature_difference);
        groups(l, " PRAN.NO.OUT GAS/LIQ", 36, 38, 42, false);
        write(l);
    }
}

void WideSheet::tube_values(Line& l, const char* caption, const Four& shown) {
    l.T(2).I(2, next_left()).T(4).A(caption).T(14).A(small_).T(18).F(7, dl_, shown[0]).T(25).A("/").T(26)
        .F(6, dl_, shown[1]).T(32).A("/").T(33).F(6, dl_, shown[2]).T(39).A("/").T(40).F(6, dl_, shown[3]);
}

void WideSheet::fin_values(Line& l, int col1, int w1, int d1, int d_others, const Four& shown) {
    l.T(col1).F(w1, d1, shown[0]).T(75).F(15, d_others, shown[1]).T(90).F(15, d_others, shown[2]).T(105)
        .F(15, d_others, shown[3]);
}

void WideSheet::shape_row(const char* caption, const Four& tube, std::string_view fin_caption, const Four& fin,
                          int fin_others) {
    Line l;
    tube_values(l, caption, tube);
    l.T(48).A(fin_caption).T(61).A(small_);
    fin_values(l, 65, 10, dl_, fin_others, fin);
    write(l);
}

void WideSheet::tube_and_fin_details() {
    const std::array<int64_t, 4>& rows = r_.rows_per_type;
    const int64_t JSHTUQ = r_.JSHTUQ;
    const bool round = JSHTUQ == TUBE_SHAPE_ROUND;
    const std::string_view tip_caption = r_.JTPFNQ_1 == FIN_TYPE_TUBE_IN_PLATE ? "PLATE LENGTH" : "TIP DIAMETER";
    const std::string_view root_caption = JSHTUQ <= TUBE_SHAPE_ROUND ? "DIA." : "THK.";
    write(" ");
    {
        Line l;
        if (JSHTUQ == TUBE_SHAPE_ELLIPTICAL || JSHTUQ == TUBE_SHAPE_FLAT_OVAL) {
            l.T(1).A("    **").T(7).A(JSHTUQ == TUBE_SHAPE_ELLIPTICAL ? "OVAL " : "FLAT ").T(12).A("TUBE DETAILS**");
        } else {
            l.T(1).A("    **TUBE DETAILS**");
        }
        l.T(48).A("**FINS(ROWS)**").T(66).A("FIRST(").T(72).I(2, rows[0]).T(74).A(")").T(80).A("SECOND(").T(87)
            .I(2, rows[1]).T(89).A(")").T(96).A("THIRD(").T(102).I(2, rows[2]).T(104).A(")").T(110).A("FOURTH(")
            .T(117).I(2, rows[3]).T(119).A(")");
        write(l);
    }
    write(Line().T(2).I(2, next_left()).T(4).A(" TOTAL NUMBER OF TUBES/BUNDLE").T(35).I(6, r_.NTUBN).T(48).A("TYPE")
              .T(60).A(15, text(6)).T(75).A(15, text(7)).T(90).A(15, text(18)).T(105).A(15, text(19)));
    write(Line().T(2).I(2, next_left()).T(4).A(" TUBE MATERIAL").T(24).A(text(8)).T(48).A("MATERIAL ").T(57)
              .A(18, text(9)).T(75).A(15, text(10)).T(90).A(15, text(20)).T(105).A(15, text(21)));

    if (round) {
        shape_row(" OD(1-4)  ", r_.tube_od, tip_caption, r_.fin_tip_diameter, dl_);
        shape_row(" ID(1-4)  ", r_.tube_id, "FIN HEIGHT", r_.fin_height, dl_);
        shape_row(" WALL THK.", r_.tube_wall, "BUND.HYD.DIA.", r_.bundle_hydraulic_diameter, dl_);
    } else {
        {
            // The fin major axes stand in four 6-column fields ending in columns 74, 89, 104, 119.
            Line l;
            tube_values(l, " MAJ.AXIS ", r_.tube_major_axis);
            l.T(48).A("MAJOR AXIS").T(61).A(small_);
            const int fin_columns[4] = {69, 84, 99, 114};
            for (std::size_t k = 0; k < 4; ++k) l.T(fin_columns[k]).F(6, dl_, r_.fin_major_axis[k]);
            write(l);
        }
        shape_row(" MIN.AXIS ", r_.tube_minor_axis, "MINOR AXIS", r_.fin_minor_axis, 2);
        shape_row(" WALL THK.", r_.tube_wall, "AVE.FIN HGHT.", r_.fin_height, dl_);
        shape_row(" HYD.DIA. ", r_.tube_hydraulic_diameter, "BUND.HYD.DIA.", r_.bundle_hydraulic_diameter, 2);
    }
    {
        const Four& a = r_.tube_flow_area;
        Line l;
        l.T(2).I(2, next_left()).T(4).A(" FLOW AREA").T(14).A(label(LABEL_AREA)).T(19).F(6, 5, a[0]).T(25).A("/").T(26)
            .F(6, 5, a[1]).T(32).A("/").T(33).F(6, 5, a[2]).T(39).A("/").T(40).F(6, 5, a[3]).T(48)
            .A("MIN.FLOW AREA").T(61).A(label(LABEL_AREA));
        fin_values(l, 67, 8, 3, 3, r_.min_flow_area);
        write(l);
    }
    {
        Line l;
        l.T(2).I(2, next_left()).T(4).A(" LENGTH(EFF/TOT) ").T(21).A(label(LABEL_LENGTH)).T(26)
            .F(7, 2, r_.tube_length[0]).T(33).A("/").T(34).F(7, 2, r_.tube_length[1]).T(48).A("MEAN FIN THK.")
            .T(61).A(small_);
        fin_values(l, 65, 10, 3, 3, r_.fin_thickness);
        write(l);
    }
    {
        const int df = british_ ? 2 : 1;
        Line l;
        l.T(2).I(2, next_left()).T(4).A(" TRANS/LONG PITCH ").T(22).A(small_).T(26).F(7, dl_, r_.tube_pitches[0])
            .T(33).A("/").T(34).F(7, dl_, r_.tube_pitches[1]).T(48).A("FIN FREQUENCY").T(61)
            .A(label(LABEL_FIN_FREQUENCY));
        fin_values(l, 66, 9, df, df, r_.fin_frequency);
        write(l);
    }
    {
        Line l;
        l.T(2).I(2, next_left()).T(4).A(" TUBE PITCH ").T(16).A(small_).T(20).A("/ANGLE").T(26)
            .F(7, dl_, r_.tube_pitch).T(33).A("/").T(34).F(7, 2, r_.layout_angle).T(48).A("FIN ROOT ").T(57)
            .A(root_caption).T(61).A(small_);
        fin_values(l, 65, 10, dl_, dl_, r_.fin_root);
        write(l);
    }
    {
        const std::string& conductivity = label(LABEL_CONDUCTIVITY);
        Line l;
        l.T(2).I(2, next_left()).T(4).A(" WALL CONDUCT.  ").T(20).A(conductivity).T(34)
            .F(7, 2, r_.wall_conductivity).T(48).A("COND.").T(53).A(conductivity);
        fin_values(l, 65, 10, 2, 2, r_.fin_conductivity);
        write(l);
    }
    {
        Line l;
        l.T(2).I(2, next_left()).T(4).A(" TOTAL SURFACE EFFECTIVENESS").T(32).F(7, 3, r_.mean_effectiveness).T(48)
            .A("SURFACE EFFECT.");
        fin_values(l, 63, 12, 3, 3, r_.fin_effectiveness);
        write(l);
    }
}

// X-side, fan and accessory details.
void WideSheet::x_side_fan_and_accessories() {
    const std::string& drop = label(LABEL_XSIDE_DROP);
    const int dp = british_ ? 3 : 1;  // decimals of the x-side pressure drops
    // A name right-aligned in `field` columns; a longer one is written whole.
    auto right_aligned = [](Line& l, std::string_view name, int64_t field) {
        const int64_t blanks = field - static_cast<int64_t>(name.size());
        if (blanks > 0) l.X(static_cast<int>(blanks));
        l.A(name);
    };
    write(" ");
    write(Line().T(5).A("**X-SIDE AND FAN DETAILS PLUS ACCESSORIES**").T(84).A("**HEADERS**").T(106)
              .A("INLET    OTHER"));
    {
        // The header material is centred on column 112: 11 - L/2 blanks from column 101.
        const std::string_view material = text(23);
        Line l;
        l.T(2).I(2, next_left()).T(4).A(" TYPE OF DRAUGHT").T(36).A(text(13)).T(47).A(" DRIVE EFFICIENCY (0/0)")
            .T(74).F(8, 1, r_.drive_efficiency).T(84).A("MATERIAL").T(101);
        const int64_t length = static_cast<int64_t>(material.size());
        right_aligned(l, material, 11 - length / 2 + length);
        write(l);
    }
    {
        Line l;
        l.T(2).I(2, next_left()).T(4).A(" NUMBER OF FANS/BAY").T(36).I(3, r_.NFABY).T(47)
            .A(" FAN EFFICIENCY   (0/0)").T(74).F(8, 1, r_.fan_efficiency).T(83).A(" HEADER TYPE").T(102);
        right_aligned(l, text(11), 9);
        right_aligned(l, text(12), 9);
        write(l);
    }
    {
        const std::string caption = r_.NFABY == 0 ? "VOL/BUNDLE " : british_ ? "VOL/FAN    " : "VOLUME/FAN ";
        const std::string& volume = label(LABEL_VOLUME_FLOW);
        Line l;
        l.T(2).I(2, next_left());
        if (british_) {
            l.T(5).A(8, caption).T(13).A("(ACT/STD)").T(22).A(volume).T(31).F(7, 0, r_.volume_flow[0]).T(38).A("/")
                .T(39).F(7, 0, r_.volume_flow[1]);
        } else {
            l.T(5).A(10, caption).T(15).A("(ACT/STD)").T(24).A(volume).T(31).F(7, 2, r_.volume_flow[0]).T(38).A("/")
                .T(39).F(6, 2, r_.volume_flow[1]);
        }
        l.T(47).A(" BUNDLE P.D.").T(65).A(drop).T(74).F(8, dp, r_.x_drop_bundle).T(83).A(" HEADER DEPTH").T(98)
            .A(small_).T(102).F(9, dl_, r_.header_depth[0]).F(9, dl_, r_.header_depth[1]);
        write(l);
    }
    write(Line().T(2).I(2, next_left()).T(4).A(" FACE VEL. (ACT/STD) ").T(25).A(label(LABEL_VELOCITY)).T(31)
              .F(7, 2, r_.face_velocity[0]).T(38).A("/").T(39).F(6, 2, r_.face_velocity[1]).T(47)
              .A(" TOTAL STATIC P.D.").T(65).A(drop).T(74).F(8, dp, r_.x_drop_total_static).T(84).A("**NOZZLES**")
              .T(105).A(" INLET   OUTLET"));
    {
        Line l;
        l.T(2).I(2, next_left()).T(4).A(" BUNDLE FACE AREA").T(26).A(label(LABEL_AREA));
        if (british_) l.T(33).F(8, 2, r_.bundle_face_area);
        else l.T(33).F(9, 3, r_.bundle_face_area);
        l.T(47).A(" LOUVRE P.D.").T(65).A(drop).T(74).F(8, dp, r_.x_drop_louvre).T(83).A(" NUMBER OF NOZZLES ")
            .T(102).I(9, r_.NNZIN).T(111).I(9, r_.NNZOT);
        write(l);
    }
    write(Line().T(2).I(2, next_left()).T(4).A(" FAN DIAM.").T(14).A(label(LABEL_LENGTH)).T(18).A("/COVERAGE(%)")
              .T(30).F(8, 2, r_.fan_diameter).T(38).A("/").T(39).F(5, 1, r_.fan_coverage).T(47)
              .A(" LOUVRE TYPE ").T(73).A(text(15)).T(83).A(" NOZZLE I.D.").T(98).A(small_).T(102)
              .F(9, dl_, r_.nozzle_id[0]).F(9, dl_, r_.nozzle_id[1]));
    write(Line().T(2).I(2, next_left()).T(4).A(" DESIGN TEMP. (SUM/WIN) ").T(28).A(label(LABEL_TEMPERATURE)).T(31)
              .F(7, 1, r_.design_temperature[0]).T(38).A("/").T(39).F(5, 1, r_.design_temperature[1]).T(47)
              .A(" STEAM COIL P.D.  ").T(65).A(drop).T(74).F(8, dp, r_.x_drop_steam_coil).T(83)
              .A(" HOM. VELOCITY ").T(98).A(label(LABEL_VELOCITY)).T(103).F(8, 2, r_.nozzle_velocity[0]).T(111)
              .F(9, 2, r_.nozzle_velocity[1]));
    write(Line().T(2).I(2, next_left()).T(4).A(" ABS.POWER/FAN(SUM/WIN)").T(27).A(label(LABEL_POWER)).T(32)
              .F(6, 1, r_.absorbed_power[0]).T(38).A("/").T(39).F(5, 1, r_.absorbed_power[1]).T(47)
              .A(" OTHER P.D.").T(65).A(drop).T(74).F(8, dp, r_.x_drop_other).T(83).A(" RHO V2").T(90)
              .A(sheet_rho_v2_unit(r_.KUNOP)).T(102).F(9, 1, r_.nozzle_rho_v2[0]).F(9, 1, r_.nozzle_rho_v2[1]));
    write(Line().T(5).A("STANDARD CONDITIONS: ").T(26).F(5, 3, r_.standard_density).T(31).A(label(LABEL_DENSITY)).T(40)
              .F(4, 1, r_.standard_temperature).T(44).A(label(LABEL_TEMPERATURE)).T(48).F(7, 4, r_.standard_pressure)
              .T(55).A(label(LABEL_PRESSURE)));
}

// Material densities and the weight estimation, closed by the rule.
void WideSheet::densities_and_weights() {
    write(" ");
    write(Line().T(5).A(std::string(24, '*')).T(29).A(" MATERIAL DENSITIES AND WEIGHT ").T(60)
              .A("ESTIMATION (BUNDLE DETAILS ONLY) ").T(93).A(std::string(25, '*')));
    const std::string& density = label(LABEL_DENSITY);
    auto density_row = [&](const char* left, double left_value, const char* middle, double middle_value,
                           const char* right, double right_value) {
        Line l;
        l.T(2).I(2, next_left()).T(4).A(left).T(20).A(density);
        // British densities take one column less, with the same right edge.
        if (british_) {
            l.T(28).F(6, 0, left_value).T(35).A(middle).T(60).A(density).T(70).F(7, 0, middle_value).T(78).A(right)
                .T(101).A(density).T(111).F(7, 0, right_value);
        } else {
            l.T(27).F(7, 0, left_value).T(35).A(middle).T(61).A(density).T(69).F(8, 0, middle_value).T(78).A(right)
                .T(102).A(density).T(110).F(8, 0, right_value);
        }
        write(l);
    };
    density_row(" TUBE DENSITY", r_.tube_density, " 1ST FIN DENSITY", r_.fin_density[0], " 3RD FIN DENSITY",
                r_.fin_density[2]);
    density_row(" HEADER DENSITY", r_.header_density, " 2ND FIN DENSITY", r_.fin_density[1], " 4TH FIN DENSITY",
                r_.fin_density[3]);
    const std::string u_bend = sheet_left(r_.no_u_bends ? "(FINS)" : "(FINS + UBENDS)", 27);
    const std::string& mass = label(LABEL_MASS);
    auto weight = [&](std::size_t k) { return r_.weights[k - 1]; };
    write(Line().T(2).I(2, next_left()).T(4).A(" INLET HEADER").T(20).A(mass).T(26).F(8, 1, weight(1)).T(35)
              .A(" INLET NOZZLE(S)").T(64).A(mass).T(69).F(8, 1, weight(3)).T(78).A(" TUBES + ").T(87).A(u_bend)
              .T(105).A(mass).T(109).F(9, 1, weight(5)));
    write(Line().T(2).I(2, next_left()).T(4).A(" OTHER HEADER").T(20).A(mass).T(26).F(8, 1, weight(2)).T(35)
              .A(" OUTLET NOZZLE(S)").T(64).A(mass).T(69).F(8, 1, weight(4)).T(78).A(" SIDE FRAMES+TUBE SUPPORTS")
              .T(105).A(mass).T(109).F(9, 1, weight(6)));
    write(Line().T(2).I(2, next_left()).T(4).A(" BUNDLE (DRY)").T(20).A(mass).T(26).F(8, 1, weight(7)).T(35)
              .A(" BUNDLE (FILLED WITH WATER)").T(64).A(mass).T(69).F(8, 1, weight(8)));
    write(Line().T(2).I(2, next_left()).T(4).A(" UNIT (BUNDLE(S) ONLY)").T(29).A("(DRY)").T(64).A(mass).T(69)
              .F(8, 1, weight(9)).T(78).A(" UNIT (FILLED WITH WATER)").T(105).A(mass).T(109).F(9, 1, weight(10)));
    write("");
    write(Line().T(2).A(std::string(119, '-')));
}

}  // namespace

void WRITE_FINAL_RESULTS_WIDE(Core& c, const FinalSheetValues& values) {
    WideSheet s(c, values);
    // Page: one page of 60 lines; on pages of 41 to 60 lines two of 40.
    const int64_t page_lines = c.QDVICE.MLNMXQ;
    int64_t lines = 60;
    bool two_pages = false;
    if (page_lines > 40 && page_lines <= 60) {
        lines = 40;
        two_pages = true;
    }
    REPORT_PAGE_CONTROL(c, lines, SECTION_PLAIN, 1);
    s.heading();
    s.status_line();
    s.flows_and_streams();
    s.liquid_properties_and_tube_drops();
    s.vapour_properties_and_heat_loads();
    s.coefficients_and_groups();
    if (two_pages) REPORT_PAGE_CONTROL(c, 40, SECTION_PLAIN, 1);
    s.tube_and_fin_details();
    s.x_side_fan_and_accessories();
    s.densities_and_weights();
}

}  // namespace wymo
