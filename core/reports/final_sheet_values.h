#pragma once
// The final results sheet's values, filled and converted once for both forms of the sheet (the
// line-printer form and the terminal form): the counts and codes of the case, the texts both
// print and every result value in the unit set of the pass, as the sheets print it.
//
// Units: "label n" is the unit of unit label n of the pass (1 areas M2/FT2, 2 small lengths MM/IN,
// 3 lengths M/FT, 4 mass flows KG/H/LB/H, 5 temperatures C/F, 6 pressures BAR ABS/PSIA/KGF/CM2
// ABS, 7 tube-side pressure drops BAR/PSI/KGF/CM2, 8 velocities M/S/FT/S, 9 densities, 10
// viscosities, 11 specific heats, 12 conductivities, 13 surface tension, 14 heat loads KW/BTU/H/
// KCAL/H, 15 latent heats, 16 coefficients, 17 fin frequency /M//IN, 18 volume flows M3/S/
// FT3/MIN, 20 x-side pressure drops PA/INS H2O/MM H2O, 21 fan power KW/BHP, 22 weights KG/LB).
// A converted slot that holds the missing marker is 0 here; "as stored" values are copied
// unconverted (a marker among them prints as 0 in its field all the same).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/results/output_phase_blocks.h"
#include "core/results/result_blocks.h"

namespace wymo {

struct Core;

// Tube-side inlet, tube-side outlet, x-side inlet, x-side outlet.
using SheetEnds = std::array<double, 4>;
// Tube side, x side; or inlet, outlet, where the member says so.
using SheetPair = std::array<double, 2>;
// Tube types 1 to 4.
using SheetTypes = std::array<double, 4>;

// Resistances (reciprocal coefficients), in the reciprocal of label 16's unit (M2 K/W, H FT2 F/BTU,
// H M2 C/KCAL). The line-printer form multiplies the SI value by the
// size of the coefficient unit, the terminal form converts it as a resistance of its own kind;
// the two tables' factors are not exact reciprocals, so each form keeps its own.
struct SheetResistances {
    double tube_side = 0;       // tube-side film resistance
    double x_side = 0;          // x-side film resistance
    double tube_fouling = 0;    // tube-side fouling resistance
    double x_fouling = 0;       // x-side fouling resistance
    double wall = 0;            // tube wall resistance
    double overall = 0;         // overall resistance
    double clean = 0;           // clean overall resistance
};

struct FinalSheetValues {
    // Case, run and pass.
    int64_t KUNOP = 0;          // unit set of the pass: 1 SI, 2 British, 3 metric
    int64_t run_status = 0;     // 1, 2 or 3 a status line, else the error rule
    int64_t JSHFA = 0;          // frame type, 3 A-frame, 4 V-frame
    int64_t JSHTUQ = 0;         // tube shape, 0 round, 1 oval, 2 flat
    int64_t JTPFNQ_1 = 0;       // fin type of tube type 1 (7 tube in plate)
    int64_t NBNBY = 0;          // bundles per bay
    int64_t NBYUN = 0;          // bays per unit
    int64_t NFABY = 0;          // fans per bay
    int64_t NNZIN = 0;          // inlet nozzles
    int64_t NNZOT = 0;          // outlet nozzles
    int64_t NTSPS = 0;          // tube-side passes
    int64_t NTUBN = 0;          // tubes per bundle
    int64_t NTURW = 0;          // tube rows
    std::array<int64_t, 4> rows_per_type{};  // rows of tube types 1-4 (0 where the last rows fall back)
    int64_t JOPTNQ = 0;         // calculation mode
    int64_t JWARNQ = 0;         // 1 results suspect, 2 successful
    bool stopped = false;       // the host's stop word ended the run early: its status says so
    int64_t JPHARQ = 0;         // x-side kind: below 3 air (humidity ratio), else another fluid
    int64_t JLYBNQ = 0;         // bundle layout switch, 2 the header layout
    int64_t warning_count = 0;  // warnings recorded in all ranges

    // Texts.
    std::array<std::string, REPORT_QUANTITIES> labels{};      // unit labels 1-22 in their sheet widths
    std::array<std::string, FINAL_PAGE_TEXTS> texts{};        // final-page texts 1-23 at their own lengths
    bool no_u_bends = false;     // final-page text 22 begins with "N"
    std::string area_unit;       // label 1 without its parentheses, 3 columns
    std::string u_bend_text;     // "NO U-BENDS" or "U-BENDS IN ..." (27)
    std::string bank_text;       // "STAGGERED BANK ..." (35)
    std::string tube_title;      // the tube-side stream title (20)
    std::string x_title;         // the x-side stream title (20)
    std::string input_file;      // the input file as reported
    std::string tube_side_options;  // tube-side option list
    std::string x_side_options;     // x-side option list, method 1 as "PFR(1976)"

    // Unit and bundle.
    double tube_inclination = 0;            // degrees
    double x_flow_direction = 0;            // x-side stream flow direction, degrees
    double unit_length = 0;                 // approximate overall length, label 3
    double unit_width = 0;                  // label 3
    double unit_height = 0;                 // label 3
    double total_external_surface = 0;      // label 1
    double finned_to_bare_area_ratio = 0;   // as stored
    double external_surface_per_bundle = 0; // label 1
    double bare_surface_per_bundle = 0;     // label 1

    // Flow rates, label 4.
    SheetPair total_flow{};                 // tube side, x side
    SheetPair gas_flow{};                   // tube side, x side (dry air)
    SheetEnds vapour_flow{};                // vapour including gas
    SheetEnds liquid_flow{};
    SheetPair condensed_flow{};             // condensed or evaporated, tube side, x side
    SheetPair water_flow{};                 // water substance, tube side, x side

    // Stream states.
    SheetEnds temperature{};                // label 5
    SheetEnds quality_humidity{};           // tube-side vapour quality, x-side humidity ratio; as stored
    SheetEnds pressure{};                   // label 6
    double tube_pressure_change = 0;        // label 7
    // The x-side total static drop in the second caption's unit of the DP CALC. line (kPa, in
    // of water, mm of water): the line-printer form from label 20 (Pa / 1000 in SI), the terminal
    // form from the tube-side drop unit times 100, 27.68 or 10000.
    double x_drop_dp_calc_wide = 0;
    double x_drop_dp_calc_narrow = 0;
    SheetEnds velocity{};                   // label 8
    SheetPair molecular_weight{};           // tube side, x side; as stored

    // Tube-side liquid properties, inlet and outlet.
    SheetPair liquid_density{};             // label 9
    SheetPair liquid_viscosity{};           // label 10
    SheetPair liquid_specific_heat{};       // label 11
    SheetPair liquid_conductivity{};        // label 12
    SheetPair liquid_surface_tension{};     // label 13
    // Tube-side pressure drops, label 7.
    double drop_inlet_nozzles = 0;
    double drop_inlet_header = 0;
    double drop_across_tubes = 0;
    double drop_pass_connections = 0;
    double drop_outlet_header = 0;
    double drop_outlet_nozzles = 0;
    // Tube-side vapour (inlet, outlet) and x-side gas (inlet, outlet) properties.
    SheetEnds vapour_density{};             // label 9
    SheetEnds vapour_viscosity{};           // label 10
    SheetEnds vapour_specific_heat{};       // label 11
    SheetEnds vapour_conductivity{};        // label 12
    SheetEnds latent_heat{};                // label 15

    // Heat loads, label 14.
    std::array<double, 3> tube_duty_by_region{};  // vapour/gas, two-phase, liquid
    std::array<double, 3> x_duty_by_region{};
    SheetPair total_duty{};                 // tube side, x side
    double input_duty = 0;                  // given (or required) duty
    double duty_ratio = 0;                  // as stored
    double area_ratio_dirty = 0;            // actual over required area, as stored
    int duty_decimals = 0;                  // of the heat loads: 0 from a displayed 1000 on, else 3
    int input_duty_decimals = 0;            // the same rule on the input duty

    // Coefficients, label 16, and their resistances.
    double tube_coefficient = 0;
    double x_coefficient = 0;
    double overall_coefficient = 0;
    double clean_coefficient = 0;
    SheetResistances resistance_wide{};     // size of the coefficient unit times the SI value
    SheetResistances resistance_narrow{};   // converted as a resistance
    double mean_temperature_difference = 0; // effective, label 5 as a difference
    // Non-dimensional groups, as stored: WDPROP(31) to WDPROP(48) (Reynolds numbers on the
    // diameter and the hydraulic diameter, Prandtl numbers; gas, liquid and x side).
    std::array<double, 18> groups{};
    double group(int64_t slot) const { return groups[static_cast<std::size_t>(slot - 31)]; }

    // Tubes and fins, small lengths label 2.
    SheetTypes tube_od{};
    SheetTypes tube_id{};
    SheetTypes tube_wall{};
    SheetTypes tube_major_axis{};           // oval and flat tubes
    SheetTypes tube_minor_axis{};
    SheetTypes tube_hydraulic_diameter{};
    SheetTypes tube_flow_area{};            // tube-side flow area per tube, label 1
    SheetTypes fin_tip_diameter{};          // or plate length
    SheetTypes fin_height{};
    SheetTypes bundle_hydraulic_diameter{};
    SheetTypes fin_major_axis{};
    SheetTypes fin_minor_axis{};
    SheetTypes min_flow_area{};             // minimum x-side flow area, label 1
    SheetTypes fin_thickness{};             // mean fin thickness
    SheetTypes fin_frequency{};             // label 17
    SheetTypes fin_root{};                  // root diameter (thickness for oval and flat tubes)
    SheetTypes fin_conductivity{};          // label 12
    SheetTypes fin_effectiveness{};         // surface effectiveness, as stored
    double mean_effectiveness = 0;          // row-weighted over the tube types; 0 without rows
    SheetPair tube_length{};                // effective, total; label 3
    SheetPair tube_pitches{};               // transverse, longitudinal
    double tube_pitch = 0;
    double layout_angle = 0;                // degrees
    double wall_conductivity = 0;           // label 12

    // X side, fans and accessories.
    double drive_efficiency = 0;            // percent, as stored
    double fan_efficiency = 0;              // percent, as stored
    SheetPair volume_flow{};                // per fan (per bundle without fans), actual, standard; label 18
    SheetPair face_velocity{};              // actual, standard; label 8
    double fan_diameter = 0;                // label 3
    double fan_coverage = 0;                // percent, as stored
    SheetPair design_temperature{};         // summer, winter; label 5
    SheetPair absorbed_power{};             // per fan, summer, winter; label 21
    double standard_density = 0;            // label 9
    double standard_temperature = 0;        // label 5
    double standard_pressure = 0;           // label 6
    // X-side pressure drops, label 20.
    double x_drop_bundle = 0;
    double x_drop_total_static = 0;
    double x_drop_louvre = 0;
    double x_drop_steam_coil = 0;
    double x_drop_other = 0;
    double bundle_face_area = 0;            // label 1
    SheetPair header_depth{};               // inlet, other header
    SheetPair nozzle_id{};                  // inlet, outlet
    SheetPair nozzle_velocity{};            // homogeneous, inlet, outlet; label 8
    SheetPair nozzle_rho_v2{};              // momentum flux inlet, outlet, from the displayed values

    // Material densities, label 9, and weights, label 22.
    double tube_density = 0;
    SheetTypes fin_density{};
    double header_density = 0;
    std::array<double, 10> weights{};       // inlet header, other header, inlet nozzles, outlet
                                            // nozzles, tubes with fins, side frames and supports,
                                            // bundle dry, bundle with water, unit dry, unit with water

    const std::string& label(int64_t n) const { return labels[static_cast<std::size_t>(n - 1)]; }
    const std::string& text(int64_t k) const { return texts[static_cast<std::size_t>(k - 1)]; }
    bool british() const;
};

// How the sheet takes one slot of a final result array: converted with unit label 1-22 (see the
// top of this file), or as stored: a percentage, or a ratio, count or code.
inline constexpr int64_t SHEET_PERCENT = -1;
inline constexpr int64_t SHEET_AS_STORED = 0;
struct SheetConversion {
    int64_t array;  // the final result array, 1-10
    int64_t slot;   // 1-100
    int64_t label;  // 1-22, SHEET_PERCENT or SHEET_AS_STORED
};

// Fills the sheet's values of one output pass: the unit set, labels, texts and counts from the
// pass's output-phase values v, the results from the arrays a, the tube shape and fin types from
// QGTUBE, the modes, the warning state and the stream titles from the run's blocks. Reads only.
// With `conversions`, also lists how it took each slot of the arrays that it printed, so that what
// others say of a result's unit can be held against what the sheet does with it.
FinalSheetValues fill_final_sheet_values(const Core& c,
                                         const OUTPUT_PHASE_VALUES& v,
                                         const FINAL_RESULT_ARRAYS& a,
                                         int64_t run_status,
                                         std::vector<SheetConversion>* conversions = nullptr);

}  // namespace wymo
