#include "core/reports/final_sheet_narrow.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "core/base/line_format.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/reports/final_sheet_common.h"
#include "core/run/blocks_q.h"
#include "data/code_words.h"

namespace wymo {

namespace {

// The option lists are cut at 68 characters, the input file name at 108.
constexpr std::size_t OPTION_FIELD = 68;
constexpr std::size_t INPUT_FILE_FIELD = 108;

// Status texts of run status 1-3, 50 characters; characters 31-32 of the second hold the
// warning count.
constexpr std::string_view STATUS_TEXTS[3] = {
    " RESULTS HIGHLY SUSPECT                           ",
    "        RUN SUCCESSFUL - WITH XX WARNING(S)       ",
    " NOT FINAL RESULT. NO. OF ITERATIONS EXCEEDED     "};
static_assert(STATUS_TEXTS[0].size() == 50 && STATUS_TEXTS[1].size() == 50 && STATUS_TEXTS[2].size() == 50);
constexpr std::string_view STATUS_STOPPED = "        RUN STOPPED BEFORE ITS END - UNFINISHED   ";
static_assert(STATUS_STOPPED.size() == 50);
static_assert(STATUS_TEXTS[1].substr(30, 2) == "XX");

// A fan's volume flow in ft3/min in the five columns of the British sheet. An air-cooler fan moves
// tens of thousands of ft3/min, which F5.0 ("48627.") cannot hold: the flow is printed as a whole
// number without the point up to 99999, and above that in thousands with a K ("1234K") up to
// 99999 thousand; only a flow beyond that fills the field with asterisks.
std::string british_fan_volume(double flow) {
    const double whole = std::round(flow);
    if (std::abs(whole) <= 99999.0) return format_I(5, static_cast<int64_t>(whole));
    const double thousands = std::round(flow / 1000.0);
    if (std::abs(thousands) <= 9999.0) return format_I(4, static_cast<int64_t>(thousands)) + "K";
    return std::string(5, '*');
}

using Four = std::array<double, 4>;

// Tube side inlet and outlet at columns 31 and 40, x side at 51 and 60.
void four_values(Line& l, int w, int d, const Four& shown) {
    const int columns[4] = {31, 40, 51, 60};
    for (std::size_t k = 0; k < 4; ++k) l.T(columns[k]).F(w, d, shown[k]);
}

// One sheet: the values and the report unit; a section per block of the sheet.
class NarrowSheet {
public:
    NarrowSheet(Core& c, const FinalSheetValues& r)
        : c_(c), r_(r), unit_(c.QDVICE.MVDUSQ), british_(r.british()), dl_(british_ ? 3 : 2),
          small_(r.label(LABEL_SMALL_LENGTH)) {}

    void heading_and_options();
    void exchanger_and_status();
    void flow_rates();
    void stream_states();
    void heat_loads();
    void coefficients();
    void tube_and_header_details();
    void lengths_pitches_and_nozzles();
    void fins();
    void x_side_and_fans();
    void densities_and_weights();

private:
    void write(const Line& line) { c_.units.write_line(unit_, line.view()); }
    void write(std::string_view record) { c_.units.write_line(unit_, record); }
    const std::string& label(int64_t n) const { return r_.label(n); }
    const std::string& text(int64_t k) const { return r_.text(k); }
    // The four tube values of a small-length row, separated by "/" in columns 19, 26 and 33.
    void tube_values(Line& l, const char* caption, const Four& shown);
    // A fin row: type 1 at col1 (or as its row gives), types 2-4 in 14-column fields from columns
    // 36, 50 and 64.
    void fin_row(const char* caption, int label_column, const std::string& unit, int col1, int w1, int d1,
                 int d_others, const Four& shown);

    Core& c_;
    const FinalSheetValues& r_;
    int64_t unit_;
    bool british_;
    int dl_;  // decimals of the small lengths that differ by unit set
    const std::string& small_;
};

// Blocks 1 to 3: heading and the option lists.
void NarrowSheet::heading_and_options() {
    write(Line().T(2).A(" INPUT FILE: ").T(15).A(sheet_left(r_.input_file, INPUT_FILE_FIELD)));
    write("");
    write(Line().T(2).A(" FINAL RESULTS"));
    write(Line().T(2).A(" *************"));
    write(Line().T(3).A("T-S OPTIONS:").T(15).A(sheet_left(r_.tube_side_options, OPTION_FIELD)));
    write("");
    write(Line().T(3).A("X-S OPTIONS:").T(15).A(sheet_left(r_.x_side_options, OPTION_FIELD)));
    write("");
}

// Blocks 4 to 8: the exchanger, overall dimensions, directions, surface areas and run status.
void NarrowSheet::exchanger_and_status() {
    write(Line().T(6).I(3, r_.NTSPS).T(9).A(" PASS  ").T(16).I(3, r_.NTURW).T(19).A(" ROW EXCHANGER").T(35)
              .I(3, r_.NBNBY).T(38).A(" BUNDLE(S)/BAY").T(53).I(3, r_.NBYUN).T(56).A(" BAY(S)/UNIT").T(71)
              .A(sheet_frame_text(r_.JSHFA)));
    write(Line().T(6).A("APPROX. OVERALL LENGTH/WIDTH/HEIGHT ").T(42).A(label(LABEL_LENGTH)).T(51)
              .F(7, 2, r_.unit_length).T(58).A("/").T(59).F(7, 2, r_.unit_width).T(66).A("/").T(67)
              .F(7, 3, r_.unit_height));
    write(Line().T(6).A("TUBE INCL. ").T(17).F(5, 1, r_.tube_inclination).T(22).A(" DEG.").T(30).A(text(4)).X(4)
              .A(r_.u_bend_text));
    write(Line().T(6).A("X-SIDE FLOW DIRECTION ").T(28).F(5, 1, r_.x_flow_direction).T(33).A(" DEG.").T(44)
              .A(r_.bank_text));
    const std::string& area = r_.area_unit;
    write(Line().T(6).A("TOTAL EXT.SURFACE AREA ").T(29).F(9, 2, r_.total_external_surface).T(39).A(area).T(44)
              .A("RATIO(TOTAL/BARE)").T(66).F(6, 2, r_.finned_to_bare_area_ratio));
    write(Line().T(6).A("EXT.SURF.AREA/BUNDLE   ").T(29).F(9, 2, r_.external_surface_per_bundle).T(39).A(area)
              .T(44).A("BARE AREA/BUNDLE ").T(61).F(9, 2, r_.bare_surface_per_bundle).T(71).A(area));
    if (r_.run_status >= 1 && r_.run_status <= 3) {
        std::string status(STATUS_TEXTS[r_.run_status - 1]);
        if (r_.run_status == 2) status.replace(30, 2, format_I(2, r_.warning_count));
        if (r_.stopped) status = STATUS_STOPPED;
        write(Line().T(6).A(std::string(10, '*')).T(16).A(status).T(66).A(std::string(12, '*')));
    } else {
        write(Line().T(6).A(" -ERROR-").T(14).A(std::string(56, '-')));
    }
}

// Blocks 9 and 10: performance heading and flow rates.
void NarrowSheet::flow_rates() {
    write(Line().T(30).A("PERFORMANCE OF THE UNIT"));
    write(Line().T(30).A(std::string(23, '-')));
    write(Line().T(36).A("TUBESIDE").T(60).A("X-SIDE"));
    write(Line().T(34).A("INLET   OUTLET").T(54).A("INLET     OUTLET"));
    const std::string& flow = label(LABEL_MASS_FLOW);
    write(Line().T(6).A("**FLOWRATES**").T(27).A("UNITS ").T(33).A(sheet_left(r_.tube_title, 30)));
    write(Line().T(6).A("TOTAL FLUID FLOWING").T(25).A(flow).T(35).F(10, 0, r_.total_flow[0]).T(57)
              .F(10, 0, r_.total_flow[1]));
    write(Line().T(6).A("TOTAL GAS").T(25).A(flow).T(35).F(10, 0, r_.gas_flow[0]).T(57).F(10, 0, r_.gas_flow[1]));
    {
        Line l;
        l.T(6).A("TOTAL VAPOUR     ").T(25).A(flow);
        four_values(l, 9, 1, r_.vapour_flow);
        write(l);
    }
    {
        Line l;
        l.T(6).A("TOTAL LIQUID     ").T(25).A(flow);
        four_values(l, 9, 1, r_.liquid_flow);
        write(l);
    }
    write(Line().T(6).A("CONDENSED/EVAPORATED ").T(25).A(flow).T(35).F(9, 1, r_.condensed_flow[0]).T(56)
              .F(9, 1, r_.condensed_flow[1]));
    write(Line().T(6).A("WATER SUBSTANCE ").T(25).A(flow).T(35).F(9, 1, r_.water_flow[0]).T(56)
              .F(9, 1, r_.water_flow[1]));
}

// Block 11: stream states.
void NarrowSheet::stream_states() {
    const std::string& pressure = label(LABEL_PRESSURE);
    write("");
    write(Line().T(6).A("**STREAM**").T(24).A(sheet_left(british_ ? "" : " PRESSURE UNITS - " + pressure, 35)));
    {
        Line l;
        l.T(6).A("TEMPERATURE ").T(18).A(label(LABEL_TEMPERATURE));
        four_values(l, 9, 1, r_.temperature);
        write(l);
    }
    {
        Line l;
        l.T(6).A(r_.JPHARQ < 3 ? "QUALITY/HUM.RATIO " : "QUALITY ");
        four_values(l, 9, 3, r_.quality_humidity);
        write(l);
    }
    {
        Line l;
        l.T(6).A("PRESSURE ").T(15).A(british_ ? pressure : sheet_left("(SEE ABOVE)", 13));
        four_values(l, 9, 2, r_.pressure);
        write(l);
    }
    // The x-side drop is the calculated static drop the wide sheet prints (PresDropCalcOT): the
    // x-side operating pressures of the stream states are one and the same pressure, so their
    // difference would print 0 in every run.
    write(Line().T(6).A("DP CALC.").T(14).A(sheet_drop_caption_1(r_.KUNOP)).T(23).A(sheet_drop_caption_2(r_.KUNOP))
              .T(39).F(10, 4, r_.tube_pressure_change).T(59).F(10, 4, r_.x_drop_dp_calc_narrow));
    {
        Line l;
        l.T(6).A("VELOCITY").T(14).A(label(LABEL_VELOCITY));
        four_values(l, 9, 2, r_.velocity);
        write(l);
    }
    write(Line().T(6).A("MOLECULAR WEIGHT").T(35).F(10, 2, r_.molecular_weight[0]).T(57)
              .F(10, 2, r_.molecular_weight[1]));
}

// Block 12: heat loads.
void NarrowSheet::heat_loads() {
    const int d = r_.duty_decimals;
    // Modes 5 and 8 show the ratio of the actual to the required area (dirty), as the caption
    // says, in place of the duty ratio.
    const bool area_ratio = r_.JOPTNQ == MODE_TUBE_SIDE_FOULING || r_.JOPTNQ == MODE_CHECKING;
    write("");
    write(Line().T(6).A("**HEAT LOADS** ").T(21).A(label(LABEL_DUTY)));
    const std::string_view regions[3] = {"VAP/GAS PHASE REGION", "TWO-PHASE REGION    ", "LIQUID PHASE REGION "};
    for (std::size_t k = 0; k < 3; ++k) {
        write(Line().T(6).A(regions[k]).T(34).F(11, d, r_.tube_duty_by_region[k]).T(56)
                  .F(11, d, r_.x_duty_by_region[k]));
    }
    write(Line().T(6).A("TOTAL CALCULATED ").T(34).F(11, d, r_.total_duty[0]).T(56).F(11, d, r_.total_duty[1]));
    write(Line().T(6).A(area_ratio ? "TOTAL INPUT/AREA RATIO" : "TOTAL INPUT/DUTY RATIO").T(40)
              .F(11, d, r_.input_duty).T(51).A("/").T(52).F(5, 2, area_ratio ? r_.area_ratio_dirty : r_.duty_ratio));
}

// Block 13: coefficients; resistances in the reciprocal of the coefficient unit.
void NarrowSheet::coefficients() {
    const SheetResistances& res = r_.resistance_narrow;
    write("");
    write(Line().T(6)
              .A(r_.JSHTUQ > TUBE_SHAPE_ROUND ? "**COEFFICIENTS (REFERRED TO BARE TUBE AREA)** "
                               : "**COEFFICIENTS (REFERRED TO BASE TUBE O.D.)** ")
              .T(52).A(label(LABEL_COEFFICIENT)));
    write(Line().T(6).A("COEFFICIENT/RESISTANCE").T(31).F(9, 1, r_.tube_coefficient).T(40).A("/").T(41)
              .F(8, 6, res.tube_side).T(51).F(9, 1, r_.x_coefficient).T(60).A("/").T(61).F(8, 6, res.x_side));
    write(Line().T(6).A("FOULING RESISTANCE").T(41).F(8, 6, res.tube_fouling).T(61).F(8, 6, res.x_fouling));
    write(Line().T(6).A("WALL RESISTANCE").T(41).F(8, 6, res.wall));
    write(Line().T(6).A("OVERALL COEF/RESISTANCE").T(42).F(9, 1, r_.overall_coefficient).T(51).A("/").T(52)
              .F(8, 6, res.overall));
    write(Line().T(6).A("CLEAN COEF/RESISTANCE").T(42).F(9, 1, r_.clean_coefficient).T(51).A("/").T(52)
              .F(8, 6, res.clean));
    write(Line().T(6).A("EFF.MEAN TEMP.DIFF.").T(25).A(label(LABEL_TEMPERATURE)).T(44)
              .F(7, 1, r_.mean_temperature_difference));
}

void NarrowSheet::tube_values(Line& l, const char* caption, const Four& shown) {
    l.T(6).A(caption).T(9).A(small_).T(13).F(6, dl_, shown[0]).T(19).A("/").T(20).F(6, dl_, shown[1]).T(26).A("/")
        .T(27).F(6, dl_, shown[2]).T(33).A("/").T(34).F(6, dl_, shown[3]);
}

// Block 14: tube and header details.
void NarrowSheet::tube_and_header_details() {
    const int64_t JSHTUQ = r_.JSHTUQ;
    const bool round = JSHTUQ == TUBE_SHAPE_ROUND;
    write("");
    if (JSHTUQ == TUBE_SHAPE_ELLIPTICAL || JSHTUQ == TUBE_SHAPE_FLAT_OVAL) {
        write(Line()
                  .T(6)
                  .A("**")
                  .T(8)
                  .A(JSHTUQ == TUBE_SHAPE_ELLIPTICAL ? "OVAL " : "FLAT ")
                  .T(13)
                  .A("TUBE DETAILS**")
                  .T(44)
                  .A("**HEADER DETAILS**"));
    } else {
        write(Line().T(6).A("**TUBE DETAILS**").T(44).A("**HEADER DETAILS**"));
    }
    write(Line().T(6).A("TOTAL NUMBER OF TUBES/BUNDLE").T(35).I(6, r_.NTUBN).T(65).A("INLET    OTHER"));
    write(Line().T(6).A("TUBE MATERIAL    ").T(23).A(text(8)).T(43).A(" HEADER TYPE").T(63).A(text(11)).X(5)
              .A(text(12)));
    {
        Line l;
        if (round) tube_values(l, "OD", r_.tube_od);
        else tube_values(l, "A1", r_.tube_major_axis);
        l.T(43).A(" HEADER DEPTH ").T(57).A(small_).T(61).F(9, dl_, r_.header_depth[0]).T(70)
            .F(9, dl_, r_.header_depth[1]);
        write(l);
    }
    {
        Line l;
        if (round) tube_values(l, "ID", r_.tube_id);
        else tube_values(l, "A2", r_.tube_minor_axis);
        l.T(44).A("**NOZZLE DETAILS**");
        write(l);
    }
    {
        Line l;
        tube_values(l, "THK", r_.tube_wall);
        l.T(65).A("INLET   OUTLET");
        write(l);
    }
}

// Block 15: lengths, pitches and nozzles.
void NarrowSheet::lengths_pitches_and_nozzles() {
    write(Line().T(6).A("LENGTH(EFF/TOT) ").T(22).A(label(LABEL_LENGTH)).T(26).F(7, 2, r_.tube_length[0]).T(33).A("/")
              .T(34).F(7, 2, r_.tube_length[1]).T(43).A(" NUMBER OF NOZZLES  ").T(63).I(7, r_.NNZIN).T(70)
              .I(9, r_.NNZOT));
    write(Line().T(6).A("TRAN/LONG PITCH ").T(22).A(small_).T(26).F(7, dl_, r_.tube_pitches[0]).T(33).A("/").T(34)
              .F(7, dl_, r_.tube_pitches[1]).T(43).A(" NOZZLE I.D.  ").T(57).A(small_).T(61)
              .F(9, dl_, r_.nozzle_id[0]).T(70).F(9, dl_, r_.nozzle_id[1]));
    write(Line().T(6).A("TUBE PITCH").T(16).A(small_).T(20).A("/ANGLE").T(26).F(7, dl_, r_.tube_pitch).T(33).A("/")
              .T(34).F(7, 2, r_.layout_angle).T(43).A(" HOM.VELOCITY").T(56).A(label(LABEL_VELOCITY)).T(64)
              .F(6, 2, r_.nozzle_velocity[0]).T(71).F(8, 2, r_.nozzle_velocity[1]));
    write(Line().T(6).A("WALL CONDUCT.  ").T(21).A(label(LABEL_CONDUCTIVITY)).T(34).F(7, 2, r_.wall_conductivity)
              .T(43).A(" RHO V2").T(50).A(sheet_rho_v2_unit(r_.KUNOP)).T(61).F(9, 2, r_.nozzle_rho_v2[0]).T(70)
              .F(9, 2, r_.nozzle_rho_v2[1]));
}

void NarrowSheet::fin_row(const char* caption, int label_column, const std::string& unit, int col1, int w1, int d1,
                          int d_others, const Four& shown) {
    Line l;
    l.T(6).A(caption);
    if (label_column > 0) l.T(label_column).A(unit);
    l.T(col1).F(w1, d1, shown[0]);
    const int columns[3] = {36, 50, 64};
    for (std::size_t k = 0; k < 3; ++k) l.T(columns[k]).F(14, d_others, shown[k + 1]);
    write(l);
}

// Block 16: fins of tube types 1-4.
void NarrowSheet::fins() {
    const std::array<int64_t, 4>& rows = r_.rows_per_type;
    const bool round = r_.JSHTUQ == TUBE_SHAPE_ROUND;
    write("");
    {
        Line l;
        l.T(6).A("**FINS(ROWS)**").T(27).A("FIRST(").T(33).I(2, rows[0]).T(35).A(")").T(40).A("SECOND(").T(47)
            .I(2, rows[1]).T(49).A(")").T(55).A("THIRD(").T(61).I(2, rows[2]).T(63).A(")");
        // The British head stands one column further left.
        const int fourth = british_ ? 67 : 68;
        l.T(fourth).A("FOURTH(").T(fourth + 7).I(2, rows[3]).T(fourth + 9).A(")");
        write(l);
    }
    write(Line().T(6).A("TYPE").T(22).A(14, text(6)).T(36).A(14, text(7)).T(50).A(14, text(18)).T(64)
              .A(14, text(19)));
    write(Line().T(6).A("MATERIAL ").T(17).A(19, text(9)).T(36).A(14, text(10)).T(50).A(14, text(20)).T(64)
              .A(14, text(21)));
    if (round) {
        fin_row(r_.JTPFNQ_1 == FIN_TYPE_TUBE_IN_PLATE ? "PLATE LENGTH" : "TIP DIAMETER", 20, small_, 24, 12, dl_, dl_, r_.fin_tip_diameter);
        fin_row("FIN HEIGHT", 20, small_, 24, 12, dl_, dl_, r_.fin_height);
    } else {
        fin_row("MAJOR AXIS", 20, small_, 24, 12, 2, 2, r_.fin_major_axis);
        fin_row("MINOR AXIS", 20, small_, 24, 12, 2, 2, r_.fin_minor_axis);
        fin_row("AVE.FIN HGHT", 20, small_, 24, 12, 2, 2, r_.fin_height);
    }
    fin_row("MEAN THICKNESS", 20, small_, 24, 12, 3, 3, r_.fin_thickness);
    fin_row("FREQUENCY ", 20, label(LABEL_FIN_FREQUENCY), 25, 11, 1, 1, r_.fin_frequency);
    fin_row(round ? "ROOT DIAMETER " : "FIN ROOT THK. ", 20, small_, 24, 12, dl_, dl_, r_.fin_root);
    fin_row("CONDUCT.", 14, label(LABEL_CONDUCTIVITY), 26, 10, 2, 2, r_.fin_conductivity);
    fin_row("SURFACE EFFECTIVENESS", 0, "", 27, 9, 3, 3, r_.fin_effectiveness);
}

// Blocks 17 and 18: x-side and fan details, standard conditions.
void NarrowSheet::x_side_and_fans() {
    const std::string& drop = label(LABEL_XSIDE_DROP);
    const std::string& velocity = label(LABEL_VELOCITY);
    const std::string& temperature = label(LABEL_TEMPERATURE);
    const std::string& power = label(LABEL_POWER);
    write("");
    write(Line().T(6).A("**X-SIDE AND FAN DETAILS PLUS ACCESSORIES**"));
    write(Line().T(6).A("TYPE OF DRAUGHT").T(36).A(text(13)).T(43).A(" DRIVE EFFICIENCY (0/0)").T(70)
              .F(9, 1, r_.drive_efficiency));
    write(Line().T(6).A("NUMBER OF FANS/BAY").T(41).I(2, r_.NFABY).T(43).A(" FAN EFFICIENCY   (0/0)").T(70)
              .F(9, 1, r_.fan_efficiency));
    {
        const std::string_view caption = r_.NFABY == 0 ? "VOL/BUNDLE" : "VOLUME/FAN";
        const std::string& volume = label(LABEL_VOLUME_FLOW);
        Line l;
        l.T(6).A(caption);
        if (british_) {
            l.T(16).A("(ACT/STD)").T(25).A(volume).T(32).A(british_fan_volume(r_.volume_flow[0])).T(37).A("/").T(38)
                .A(british_fan_volume(r_.volume_flow[1]));
        } else {
            l.T(16).A("(ACT/STD) ").T(26).A(volume).T(32).F(5, 1, r_.volume_flow[0]).T(37).A("/").T(38)
                .F(5, 1, r_.volume_flow[1]);
        }
        l.T(43).A(" BUNDLE P.D.").T(61).A(drop).T(71).F(8, 1, r_.x_drop_bundle);
        write(l);
    }
    write(Line().T(6).A("FACE VEL.(ACT/STD)").T(british_ ? 26 : 27).A(velocity).T(32).F(5, 1, r_.face_velocity[0])
              .T(37).A("/").T(38).F(5, 1, r_.face_velocity[1]).T(43).A(" TOTAL STATIC P.D.").T(61).A(drop).T(71)
              .F(8, 1, r_.x_drop_total_static));
    write(Line().T(6).A("FAN DIAM.").T(15).A(label(LABEL_LENGTH)).T(19).A("/COVERAGE(%)").T(31).F(6, 2, r_.fan_diameter)
              .T(37).A("/").T(38).F(5, 1, r_.fan_coverage).T(43).A(" LOUVRE P.D.").T(61).A(drop).T(71)
              .F(8, 1, r_.x_drop_louvre));
    write(Line().T(6).A("SUMMER/WINTER DES.TEMP.").T(29).A(temperature).T(32).F(5, 0, r_.design_temperature[0])
              .T(37).A("/").T(38).F(5, 0, r_.design_temperature[1]).T(43).A(" LOUVRE TYPE ").T(70).A(text(15)));
    write(Line().T(6).A("ABSORBED POWER/FAN-SUMMER ").T(32).A(power).T(36).F(7, 2, r_.absorbed_power[0]).T(43)
              .A(" STEAM COIL P.D.  ").T(61).A(drop).T(71).F(8, 1, r_.x_drop_steam_coil));
    write(Line().T(6).A("ABSORBED POWER/FAN-WINTER ").T(32).A(power).T(36).F(7, 2, r_.absorbed_power[1]).T(43)
              .A(" OTHER P.D.").T(61).A(drop).T(71).F(8, 1, r_.x_drop_other));
    write(Line().T(6).A("STANDARD CONDITIONS: ").T(27).F(5, 3, r_.standard_density).T(32).A(label(LABEL_DENSITY)).T(41)
              .F(4, 1, r_.standard_temperature).T(45).A(temperature).T(49).F(6, 3, r_.standard_pressure).T(55)
              .A(label(LABEL_PRESSURE)));
}

// Blocks 19 and 20: densities and weights, closed by the rule.
void NarrowSheet::densities_and_weights() {
    const std::string& density = label(LABEL_DENSITY);
    const std::string& mass = label(LABEL_MASS);
    write("");
    write(Line().T(6).A(std::string(18, '*')).T(24).A("WEIGHT ESTIMATION (BUNDLE DETAILS ONLY)").T(63)
              .A(std::string(18, '*')));
    const int density_left = british_ ? 22 : 23;
    auto density_row = [&](const char* left, double left_value, const char* right, double right_value) {
        write(Line().T(6).A(left).T(density_left).A(density).T(33).F(8, 0, left_value).T(44).A(right)
                  .T(density_left + 38).A(density).T(71).F(8, 0, right_value));
    };
    density_row("TUBE DENSITY", r_.tube_density, "HEADER DENSITY", r_.header_density);
    density_row("FIN1 DENSITY", r_.fin_density[0], "FIN2 DENSITY", r_.fin_density[1]);
    density_row("FIN3 DENSITY", r_.fin_density[2], "FIN4 DENSITY", r_.fin_density[3]);
    auto weight_row = [&](const char* left, std::size_t left_weight, const char* right, std::size_t right_weight) {
        write(Line().T(6).A(left).T(26).A(mass).T(34).F(8, 1, r_.weights[left_weight - 1]).T(44).A(right).T(64)
                  .A(mass).T(72).F(8, 1, r_.weights[right_weight - 1]));
    };
    weight_row("BUNDLE (DRY)", 7, "UNIT (DRY)", 9);
    weight_row("BUNDLE (WITH WATER)", 8, "UNIT (WITH WATER)", 10);
    write(Line().T(6).A(std::string(76, '-')));
}

}  // namespace

void WRITE_FINAL_RESULTS_NARROW(Core& c, const FinalSheetValues& values) {
    NarrowSheet s(c, values);
    s.heading_and_options();
    s.exchanger_and_status();
    s.flow_rates();
    s.stream_states();
    s.heat_loads();
    s.coefficients();
    s.tube_and_header_details();
    s.lengths_pitches_and_nozzles();
    s.fins();
    s.x_side_and_fans();
    s.densities_and_weights();
}

}  // namespace wymo
