#include "core/reports/final_sheet_values.h"

#include "core/base/missing.h"
#include "core/base/units.h"
#include "core/core.h"
#include "core/pages/page_control.h"
#include "core/reports/final_sheet_common.h"
#include "core/results/final_results.h"
#include "core/run/blocks_q.h"
#include "core/run/platform.h"
#include "core/run/run_blocks.h"
#include "data/report_units.h"

namespace wymo {

namespace {

constexpr int64_t KIND_COEFFICIENT = 7;
constexpr int64_t KIND_RESISTANCE = 8;
constexpr int64_t KIND_PRESSURE_DIFFERENCE = 13;

// The terminal form's x-side drop of the pressure-drop line, first converted as a tube-side drop
// (bar, psi, kgf/cm2), is printed in the unit of the second caption: kPa, inches of water, mm of
// water.
double second_caption_factor(int64_t set) {
    if (set == OUTPUT_SET_SI) return 100.0;
    if (set == OUTPUT_SET_BRITISH) return 27.68;
    return 10000.0;
}

// The sheet's reading of the result slots in the output set's units. Where the caller asks, each
// slot taken is noted with how it was taken, in the order taken, found by its place among the
// arrays' slots.
struct SheetSlots {
    const FINAL_RESULT_ARRAYS& a;
    int64_t set;
    std::vector<SheetConversion>* conversions;

    void note(const double& slot, int64_t label) const {
        if (conversions == nullptr) return;
        for (int64_t k = 1; k <= 10; ++k) {
            const FinalResultArray& w = final_result_array(a, k);
            if (&slot >= &w(1) && &slot <= &w(FINAL_RESULT_SLOTS))
                conversions->push_back({k, &slot - &w(1) + 1, label});
        }
    }
    // A slot in the unit of label n.
    double u(const double& si, int64_t n) const {
        note(si, n);
        return sheet_label_value(si, n, set);
    }
    // A slot as stored: a ratio, count or code, or (SHEET_PERCENT) a percentage.
    double kept(const double& stored, int64_t how = SHEET_AS_STORED) const {
        note(stored, how);
        return stored;
    }
    // Slots i, j, k, l, all in the unit of label n (0: as stored).
    std::array<double, 4> four(const FinalResultArray& w, int64_t i, int64_t j, int64_t k, int64_t l,
                               int64_t n) const {
        auto one = [&](int64_t s) { return n > 0 ? u(w(s), n) : kept(w(s)); };
        return std::array<double, 4>{one(i), one(j), one(k), one(l)};
    }
    SheetPair two(const FinalResultArray& w, int64_t i, int64_t j, int64_t n) const {
        return SheetPair{n > 0 ? u(w(i), n) : kept(w(i)), n > 0 ? u(w(j), n) : kept(w(j))};
    }
};

// The case's counts, codes and flags, the unit labels, the page texts and titles and the option
// lists.
void fill_sheet_headings(const Core& c, const OUTPUT_PHASE_VALUES& v, int64_t run_status, FinalSheetValues& s) {
    s.KUNOP = v.KUNOP;
    s.run_status = run_status;
    s.JSHFA = v.JSHFA;
    s.JSHTUQ = c.QGTUBE.JSHTUQ;
    s.JTPFNQ_1 = c.QGTUBE.JTPFNQ(1);
    s.NBNBY = v.NBNBY;
    s.NBYUN = v.NBYUN;
    s.NFABY = v.NFABY;
    s.NNZIN = v.NNZIN;
    s.NNZOT = v.NNZOT;
    s.NTSPS = v.NTSPS;
    s.NTUBN = v.NTUBN;
    s.NTURW = v.NTURW;
    s.rows_per_type = sheet_rows_per_type(v.NFNLR);
    s.JOPTNQ = c.QCNTRL.JOPTNQ;
    s.JWARNQ = c.QCNTRL.JWARNQ;
    tell_stop_moment(c.platform, STOP_MOMENT_FINAL_SHEET);
    s.stopped = run_stopped(c.STOP_FLAGS);
    s.JPHARQ = c.QCNTRL.JPHARQ;
    s.JLYBNQ = c.QGBUND.JLYBNQ;
    s.warning_count = sheet_warning_count(c);

    for (int64_t n = 1; n <= REPORT_QUANTITIES; ++n)
        s.labels[static_cast<std::size_t>(n - 1)] = sheet_label(v.CHDTU, v.NCHDTU, n);
    for (int64_t k = 1; k <= FINAL_PAGE_TEXTS; ++k)
        s.texts[static_cast<std::size_t>(k - 1)] = std::string(sheet_text(v.FPTEXT, v.NFPTXT, k));
    s.no_u_bends = v.FPTEXT(22)(1) == 'N';
    s.area_unit = sheet_area_unit(v.CHDTU, v.NCHDTU);
    s.u_bend_text = sheet_u_bend_text(v.FPTEXT, v.NFPTXT);
    s.bank_text = sheet_bank_text(v.FPTEXT, v.NFPTXT);
    s.tube_title = std::string(c.REPORT_HEADING_TEXTS.stream_identifications(1).view().substr(0, 20));
    s.x_title = std::string(c.REPORT_HEADING_TEXTS.stream_identifications(2).view().substr(0, 20));
    s.input_file = std::string(reported_input_name(c));
    s.tube_side_options = tube_side_option_list(c);
    s.x_side_options = x_side_option_list(c, "PFR(1976)");
}

// The unit's size and surfaces, the flows, the end states and the streams' properties with the
// tube side's pressure drops.
void fill_sheet_streams(const SheetSlots& f, FinalSheetValues& s) {
    const FINAL_RESULT_ARRAYS& a = f.a;
    const int64_t set = f.set;
    s.tube_inclination = sheet_degrees(a.WDUNIT(3));
    s.x_flow_direction = sheet_degrees(a.WDGEOM(1));
    s.unit_length = f.u(a.WDUNIT(7), LABEL_LENGTH);
    s.unit_width = f.u(a.WDUNIT(8), LABEL_LENGTH);
    s.unit_height = f.u(a.WDUNIT(6), LABEL_LENGTH);
    s.total_external_surface = f.u(a.WDGEOM(4), LABEL_AREA);
    s.finned_to_bare_area_ratio = f.kept(a.WDGEOM(5));
    s.external_surface_per_bundle = f.u(a.WDGEOM(3), LABEL_AREA);
    s.bare_surface_per_bundle = f.u(a.WDGEOM(2), LABEL_AREA);

    s.total_flow = f.two(a.WDFLOW, 1, 11, LABEL_MASS_FLOW);
    s.gas_flow = f.two(a.WDFLOW, 2, 12, LABEL_MASS_FLOW);
    s.vapour_flow = f.four(a.WDFLOW, 3, 4, 13, 14, LABEL_MASS_FLOW);
    s.liquid_flow = f.four(a.WDFLOW, 5, 6, 15, 16, LABEL_MASS_FLOW);
    s.condensed_flow = f.two(a.WDFLOW, 7, 17, LABEL_MASS_FLOW);
    s.water_flow = f.two(a.WDFLOW, 8, 18, LABEL_MASS_FLOW);

    s.temperature = f.four(a.WDSTAT, 1, 2, 3, 4, LABEL_TEMPERATURE);
    s.quality_humidity = f.four(a.WDSTAT, 21, 22, 5, 6, 0);
    s.pressure = f.four(a.WDSTAT, 7, 8, 9, 10, LABEL_PRESSURE);
    s.tube_pressure_change = f.u(a.WDSTAT(11), LABEL_PRESSURE_DROP);
    s.x_drop_dp_calc_wide = f.u(a.WDPRES(20), LABEL_XSIDE_DROP) / (set == OUTPUT_SET_SI ? 1000.0 : 1.0);
    s.x_drop_dp_calc_narrow =
        sheet_value(a.WDPRES(20), KIND_PRESSURE_DIFFERENCE, set) * second_caption_factor(set);
    s.velocity = f.four(a.WDSTAT, 13, 14, 15, 16, LABEL_VELOCITY);
    s.molecular_weight = f.two(a.WDSTAT, 17, 18, 0);

    s.liquid_density = f.two(a.WDPROP, 1, 2, LABEL_DENSITY);
    s.liquid_viscosity = f.two(a.WDPROP, 3, 4, LABEL_VISCOSITY);
    s.liquid_specific_heat = f.two(a.WDPROP, 5, 6, LABEL_SPECIFIC_HEAT);
    s.liquid_conductivity = f.two(a.WDPROP, 7, 8, LABEL_CONDUCTIVITY);
    s.liquid_surface_tension = f.two(a.WDPROP, 9, 10, LABEL_SURFACE_TENSION);
    s.drop_inlet_nozzles = f.u(a.WDPRES(14), LABEL_PRESSURE_DROP);
    s.drop_inlet_header = f.u(a.WDPRES(15), LABEL_PRESSURE_DROP);
    s.drop_across_tubes = f.u(a.WDPRES(17), LABEL_PRESSURE_DROP);
    s.drop_pass_connections = f.u(a.WDPRES(16), LABEL_PRESSURE_DROP);
    s.drop_outlet_header = f.u(a.WDPRES(18), LABEL_PRESSURE_DROP);
    s.drop_outlet_nozzles = f.u(a.WDPRES(19), LABEL_PRESSURE_DROP);
    s.vapour_density = f.four(a.WDPROP, 11, 12, 13, 14, LABEL_DENSITY);
    s.vapour_viscosity = f.four(a.WDPROP, 15, 16, 17, 18, LABEL_VISCOSITY);
    s.vapour_specific_heat = f.four(a.WDPROP, 19, 20, 21, 22, LABEL_SPECIFIC_HEAT);
    s.vapour_conductivity = f.four(a.WDPROP, 23, 24, 25, 26, LABEL_CONDUCTIVITY);
    s.latent_heat = f.four(a.WDPROP, 27, 28, 29, 30, LABEL_LATENT_HEAT);
}

// The duties, the coefficients and resistances, the mean temperature difference and the
// dimensionless groups.
void fill_sheet_heat(const SheetSlots& f, FinalSheetValues& s) {
    const FinalResultArray& WDHEAT = f.a.WDHEAT;
    const int64_t set = f.set;
    for (int64_t k = 1; k <= 3; ++k) {
        s.tube_duty_by_region[static_cast<std::size_t>(k - 1)] = f.u(WDHEAT(k), LABEL_DUTY);
        s.x_duty_by_region[static_cast<std::size_t>(k - 1)] = f.u(WDHEAT(k + 3), LABEL_DUTY);
    }
    s.total_duty = f.two(WDHEAT, 7, 8, LABEL_DUTY);
    s.input_duty = f.u(WDHEAT(18), LABEL_DUTY);
    s.duty_ratio = f.kept(WDHEAT(19));
    s.area_ratio_dirty = f.kept(WDHEAT(31));
    s.duty_decimals = sheet_duty_decimals(s.total_duty[0]);
    s.input_duty_decimals = sheet_duty_decimals(s.input_duty);

    s.tube_coefficient = f.u(WDHEAT(9), LABEL_COEFFICIENT);
    s.x_coefficient = f.u(WDHEAT(11), LABEL_COEFFICIENT);
    s.overall_coefficient = f.u(WDHEAT(16), LABEL_COEFFICIENT);
    s.clean_coefficient = f.u(WDHEAT(20), LABEL_COEFFICIENT);
    auto resistances = [&](auto convert) {
        return SheetResistances{convert(WDHEAT(10)), convert(WDHEAT(12)), convert(WDHEAT(13)), convert(WDHEAT(14)),
                                convert(WDHEAT(15)), convert(WDHEAT(17)), convert(WDHEAT(21))};
    };
    s.resistance_wide = resistances([set](double si) {
        return is_given(si) ? si * OUTPUT_UNIT_FACTORS(KIND_COEFFICIENT, set) : 0.0;
    });
    s.resistance_narrow = resistances([set](double si) { return sheet_value(si, KIND_RESISTANCE, set); });
    s.mean_temperature_difference = sheet_label_value(WDHEAT(22), LABEL_TEMPERATURE, set, true);
    for (int64_t k = 31; k <= 48; ++k) s.groups[static_cast<std::size_t>(k - 31)] = f.a.WDPROP(k);
}

// The tubes and fins of each tube type, the mean fin effectiveness, the tube length, pitches and
// wall.
void fill_sheet_tubes(const SheetSlots& f, int64_t rows, FinalSheetValues& s) {
    const FinalResultArray& WDGEOM = f.a.WDGEOM;
    const FinalResultArray& WDTUBE = f.a.WDTUBE;
    const FinalResultArray& WDFLOW = f.a.WDFLOW;
    // Type 1's diameters stand in WDTUBE, the other types' in WDGEOM.
    auto small = [&](const double& si) { return f.u(si, LABEL_SMALL_LENGTH); };
    s.tube_od = SheetTypes{small(WDTUBE(1)), small(WDGEOM(9)), small(WDGEOM(11)), small(WDGEOM(13))};
    s.tube_id = SheetTypes{small(WDTUBE(2)), small(WDGEOM(10)), small(WDGEOM(12)), small(WDGEOM(14))};
    s.tube_wall = f.four(WDGEOM, 19, 20, 21, 22, LABEL_SMALL_LENGTH);
    s.tube_major_axis = f.four(WDGEOM, 27, 28, 29, 30, LABEL_SMALL_LENGTH);
    s.tube_minor_axis = f.four(WDGEOM, 39, 40, 41, 42, LABEL_SMALL_LENGTH);
    s.tube_hydraulic_diameter = f.four(f.a.WDUNIT, 15, 16, 17, 18, LABEL_SMALL_LENGTH);
    s.tube_flow_area = f.four(WDFLOW, 19, 20, 21, 22, LABEL_AREA);
    s.fin_tip_diameter = f.four(WDTUBE, 4, 5, 35, 36, LABEL_SMALL_LENGTH);
    s.fin_height = f.four(WDTUBE, 24, 25, 46, 47, LABEL_SMALL_LENGTH);
    s.bundle_hydraulic_diameter = f.four(WDGEOM, 15, 16, 17, 18, LABEL_SMALL_LENGTH);
    s.fin_major_axis = f.four(WDGEOM, 23, 24, 25, 26, LABEL_SMALL_LENGTH);
    s.fin_minor_axis = f.four(WDGEOM, 35, 36, 37, 38, LABEL_SMALL_LENGTH);
    s.min_flow_area = f.four(WDFLOW, 23, 24, 25, 26, LABEL_AREA);
    s.fin_thickness = f.four(WDTUBE, 7, 8, 37, 38, LABEL_SMALL_LENGTH);
    s.fin_frequency = f.four(WDTUBE, 10, 11, 39, 40, LABEL_FIN_FREQUENCY);
    s.fin_root = f.four(WDTUBE, 3, 33, 34, 43, LABEL_SMALL_LENGTH);
    s.fin_conductivity = f.four(WDTUBE, 16, 17, 41, 42, LABEL_CONDUCTIVITY);
    s.fin_effectiveness = f.four(WDTUBE, 13, 14, 19, 20, 0);
    // A bundle without rows has no mean; 0 is printed rather than a quotient by zero.
    if (rows > 0) {
        const std::array<int64_t, 4>& per_type = s.rows_per_type;
        s.mean_effectiveness =
            (static_cast<double>(per_type[0]) * WDTUBE(13) + static_cast<double>(per_type[1]) * WDTUBE(14) +
             static_cast<double>(per_type[2]) * WDTUBE(19) + static_cast<double>(per_type[3]) * WDTUBE(20)) /
            static_cast<double>(rows);
    }
    s.tube_length = f.two(WDTUBE, 6, 18, LABEL_LENGTH);
    s.tube_pitches = f.two(WDTUBE, 9, 12, LABEL_SMALL_LENGTH);
    s.tube_pitch = f.u(WDTUBE(44), LABEL_SMALL_LENGTH);
    s.layout_angle = sheet_degrees(WDTUBE(45));
    s.wall_conductivity = f.u(WDTUBE(15), LABEL_CONDUCTIVITY);
}

// The fans, the x side's drops, the standard state, the headers and nozzles, and the densities
// and weights of the mechanical parts.
void fill_sheet_fans_and_mechanical(const SheetSlots& f, FinalSheetValues& s) {
    const FinalResultArray& WDFANS = f.a.WDFANS;
    const FinalResultArray& WDPRES = f.a.WDPRES;
    const FinalResultArray& WDSTAT = f.a.WDSTAT;
    const FinalResultArray& WDPROP = f.a.WDPROP;
    const FinalResultArray& WDUNIT = f.a.WDUNIT;
    auto u = [&](const double& si, int64_t n) { return f.u(si, n); };
    s.drive_efficiency = f.kept(WDFANS(4), SHEET_PERCENT);
    s.fan_efficiency = f.kept(WDFANS(5), SHEET_PERCENT);
    s.volume_flow = f.two(WDFANS, 10, 30, LABEL_VOLUME_FLOW);
    s.face_velocity = f.two(WDFANS, 11, 29, LABEL_VELOCITY);
    s.fan_diameter = u(WDFANS(3), LABEL_LENGTH);
    s.fan_coverage = f.kept(WDFANS(31), SHEET_PERCENT);
    s.design_temperature = f.two(WDFANS, 15, 19, LABEL_TEMPERATURE);
    s.absorbed_power = f.two(WDFANS, 20, 24, LABEL_POWER);
    s.standard_density = u(WDFANS(32), LABEL_DENSITY);
    s.standard_temperature = u(WDFANS(34), LABEL_TEMPERATURE);
    s.standard_pressure = u(WDFANS(33), LABEL_PRESSURE);
    s.x_drop_bundle = u(WDPRES(9), LABEL_XSIDE_DROP);
    s.x_drop_total_static = u(WDPRES(20), LABEL_XSIDE_DROP);
    s.x_drop_louvre = u(WDPRES(10), LABEL_XSIDE_DROP);
    s.x_drop_steam_coil = u(WDPRES(8), LABEL_XSIDE_DROP);
    s.x_drop_other = u(WDPRES(21), LABEL_XSIDE_DROP);
    s.bundle_face_area = u(f.a.WDFLOW(27), LABEL_AREA);
    s.header_depth = f.two(WDUNIT, 4, 5, LABEL_SMALL_LENGTH);
    s.nozzle_id = f.two(WDUNIT, 9, 10, LABEL_SMALL_LENGTH);
    s.nozzle_velocity = f.two(WDSTAT, 19, 20, LABEL_VELOCITY);
    for (int64_t end = 1; end <= 2; ++end) {
        s.nozzle_rho_v2[static_cast<std::size_t>(end - 1)] =
            sheet_rho_v2(WDSTAT(20 + end), u(WDSTAT(18 + end), LABEL_VELOCITY), u(WDPROP(end), LABEL_DENSITY),
                         u(WDPROP(10 + end), LABEL_DENSITY));
    }

    s.tube_density = u(WDSTAT(23), LABEL_DENSITY);
    s.fin_density = f.four(WDSTAT, 24, 25, 26, 27, LABEL_DENSITY);
    s.header_density = u(WDSTAT(28), LABEL_DENSITY);
    for (int64_t k = 1; k <= 10; ++k) s.weights[static_cast<std::size_t>(k - 1)] = u(f.a.WDMECH(k), LABEL_MASS);
}

}  // namespace

bool FinalSheetValues::british() const { return KUNOP == OUTPUT_SET_BRITISH; }

FinalSheetValues fill_final_sheet_values(const Core& c,
                                         const OUTPUT_PHASE_VALUES& v,
                                         const FINAL_RESULT_ARRAYS& a,
                                         int64_t run_status,
                                         std::vector<SheetConversion>* conversions) {
    const SheetSlots slots{a, v.KUNOP, conversions};
    FinalSheetValues s;
    fill_sheet_headings(c, v, run_status, s);
    fill_sheet_streams(slots, s);
    fill_sheet_heat(slots, s);
    fill_sheet_tubes(slots, v.NTURW, s);
    fill_sheet_fans_and_mechanical(slots, s);
    return s;
}

}  // namespace wymo
