#include "core/input/unit_layout_checks.h"

#include <algorithm>
#include <cmath>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"
#include "core/geometry/pass_layout.h"
#include "core/input/deck_checked_values.h"
#include "core/input/item_rows.h"
#include "core/input/material_value_notes.h"
#include "core/deck/deck_blocks.h"
#include "core/run/message_store.h"
#include "core/run/messages.h"
#include "data/code_words.h"
#include "data/pipe_sizes.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr int64_t GEOMETRY = EXCH_CODE_GEOMETRY;
constexpr int64_t STRUCTURE = EXCH_CODE_STRUCTURE;
constexpr int64_t PASS_LAYOUT = EXCH_CODE_PASS_LAYOUT;
constexpr double M = MISSING_VALUE;

// The angle of the tube layout uses this pi, the other angles of the checks 3.14159.
constexpr double PI_OF_LAYOUT_ANGLE = 3.1415926;

constexpr int64_t FRAME_A_OR_V = 1;
constexpr int64_t NATURAL_CONVECTION = 4;   // simulation option
constexpr int64_t HEADER_MATERIAL_OWN = 41;  // a header material given by its own density
constexpr int64_t FIRST_DESIGN_SEARCH_MODE = 12;

// What the option and tube checks settled, as this check reads it.
struct Settled {
    int64_t equipment;
    int64_t calc_type;  // the program calculation mode of item 20.5: 1 design search, 2 checking,
                        // 3 simulation, 4 series of design searches
    int64_t simulation_option;
    int64_t calc_mode;  // the calculation mode derived from the two
    int64_t heating;    // the tube side's role: 1 it gives off heat, 2 it takes up heat
    bool frame_av;
    bool multiple_services;
    bool inch_standard;
    bool round_tubes;
    bool all_plain;
    // The largest sizes over the tube types.
    double od, tube_minor, tube_major, fin_minor, fin_major;

    bool exchanger_given() const { return calc_type == 2 || calc_type == 3; }
    bool design_search() const { return calc_mode >= FIRST_DESIGN_SEARCH_MODE; }
};

Settled read_settled(const CHECKED_INPUT& k) {
    Settled s{};
    s.equipment = k.CHK_UNIT_CODES(1);
    s.calc_type = k.CHK_OPTION_CODES(1);
    s.simulation_option = k.CHK_OPTION_CODES(2);
    s.calc_mode = k.CHK_OPTION_CODES(20);
    s.heating = k.CHK_STREAM_CODES(5, 1);
    s.frame_av = k.CHK_UNIT_CODES(6) == FRAME_A_OR_V;
    s.multiple_services = k.CHK_UNIT_CODES(12) == 1;
    s.inch_standard = k.CHK_STANDARD_CODES(1) == 2;
    const int64_t shape = k.CHK_TUBE_CODES(2);
    s.round_tubes = shape != 2 && shape != 3;
    const int64_t NT = std::clamp<int64_t>(k.CHK_TUBE_CODES(1), 0, 4);
    s.all_plain = NT > 0;
    for (int64_t t = 1; t <= NT; ++t)
        if (k.CHK_TUBE_TYPE_CODES(1, t) != FIN_TYPE_PLAIN) s.all_plain = false;
    // A tube type beyond the number in use holds the marker and raises no maximum.
    auto largest = [&](int64_t e) {
        double m = 0.0;
        for (int64_t t = 1; t <= 4; ++t)
            if (IS_GIVEN(k.CHK_TUBE_TYPES(e, t))) m = std::max(m, k.CHK_TUBE_TYPES(e, t));
        return m;
    };
    s.od = largest(2);
    s.tube_major = largest(4);
    s.tube_minor = largest(5);
    s.fin_minor = largest(17);
    s.fin_major = largest(18);
    return s;
}

// Bays per unit and bundles per bay; both stay 1 unless a given air-cooled unit is checked.
void check_bays_and_bundles(Core& c, const Settled& s, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    int64_t bays = 1, bundles = 1;
    if (s.equipment == 1 && s.exchanger_given()) {
        bays = check_item_row(c, {GEOMETRY, 102, 1, IK_NONE, CLASS_DEFAULT_3, {1, 1, 10, 100}}, 1.0, counters).integer;
        // The two halves of an A or V frame each need their bundles.
        const double B = s.frame_av ? 2.0 : 1.0;
        bundles = check_item_row(c, {GEOMETRY, 102, 2, IK_NONE, CLASS_DEFAULT_3, {B, B, 10, 50}}, B, counters).integer;
        if (s.frame_av && bundles % 2 != 0) {
            RECORD_MESSAGE(c, MSG_A_V_FRAME_ODD_BUNDLES, 0, 1);
            // Checked again against a list that holds nothing it could be: an error entry on the item.
            bundles = check_item_row(c, {GEOMETRY, 102, 2, INTEGER_LIST, CLASS_DEFAULT_3, {0, 0, 0, 0}},
                                     static_cast<double>(bundles), counters)
                          .integer;
        }
    }
    k.CHK_UNIT_CODES(2) = bays;
    k.CHK_UNIT_CODES(3) = bundles;
}

void check_headers_and_materials(Core& c, const Settled& s, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    k.CHK_UNIT_CODES(7) = check_item_row(c, {GEOMETRY, 103, 1, INTEGER_RANGE, CLASS_DEFAULT_3, {1, 1, 5, 5}}, 1, counters).integer;
    k.CHK_UNIT_CODES(8) =
        check_item_row(c, {GEOMETRY, 105, 5, INTEGER_LIST, CLASS_DEFAULT_3, {-90, 0, 90, 90}}, 0, counters).integer;
    // The header and tube-sheet materials, carbon steel when left out.
    int64_t header_material = 1, tube_sheet_material = 1;
    check_material_code(c, GEOMETRY, 142, 4, 0, header_material, {1, 1, 100000, 100000}, counters);
    check_material_code(c, GEOMETRY, 142, 6, 0, tube_sheet_material, {1, 1, 100000, 100000}, counters);
    k.CHK_UNIT_CODES(10) = header_material;
    k.CHK_UNIT_CODES(11) = tube_sheet_material;
    const double u_bend = s.equipment == 2 ? 3 : 1;
    k.CHK_BUNDLE_CODES(1) =
        check_item_row(c, {GEOMETRY, 103, 5, INTEGER_LIST, CLASS_DEFAULT_3, {1, 2, 3, 3}}, u_bend, counters).integer;
}

// Tubes, passes and rows (only where the exchanger is given), the tube layout type and the
// bundle type.
void check_tube_counts(Core& c, const Settled& s, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    int64_t tubes = 0, passes = 0, rows = 0, layout_type = 1;
    if (s.exchanger_given()) {
        tubes = check_item_row(c, {GEOMETRY, 109, 1, IK_NONE, CLASS_REQUIRED, {1, 1, 20000, 20000}}, M, counters).integer;
        {
            // The passes and rows are bounded by the tube count: their findings name it.
            const LimitsDerivedFrom from_tubes(c, {{GEOMETRY, 109, 1}});
            const double N = std::max<double>(1, tubes);
            const double P = std::min(N, 50.0);
            passes = check_item_row(c, {GEOMETRY, 105, 1, IK_NONE, CLASS_REQUIRED, {1, 1, P, P}}, M, counters).integer;
            const double Q = std::min(N, 100.0);
            // Plain tubes only: one row would leave the bundle nothing to cross.
            const double R = s.all_plain ? 2.0 : 1.0;
            rows = check_item_row(c, {GEOMETRY, 105, 2, IK_NONE, CLASS_REQUIRED, {R, R, Q, Q}}, M, counters).integer;
        }
        layout_type = check_item_row(c, {GEOMETRY, 106, 3, INTEGER_LIST, CLASS_DEFAULT_3, {1, 2, 2, 2}}, 1, counters).integer;
    }
    k.CHK_BUNDLE_CODES(9) = tubes;
    k.CHK_BUNDLE_CODES(2) = passes;
    k.CHK_BUNDLE_CODES(3) = rows;
    k.CHK_BUNDLE_CODES(6) = layout_type;

    const double angle = check_item_row(c, {GEOMETRY, 109, 5, IK_ANGLE, CLASS_SILENT, {0, 0, 90, 90}}, 0.0, counters).value;
    const double bundle_type = rows == 1 || nearest_integer(angle) == 90 ? 1 : 2;
    const double U = k.CHK_BUNDLE_CODES(1) != 1 ? 3 : (rows == 1 ? 1 : 5);
    k.CHK_BUNDLE_CODES(4) =
        check_item_row(c, {GEOMETRY, 105, 3, INTEGER_RANGE, CLASS_DEFAULT_3, {1, 1, U, U}}, bundle_type, counters).integer;
}

// The pass-layout entries, checked with the generated layout as their defaults; the generator's
// arrangement code becomes the pass arrangement code.
void check_generated_pass_layout(Core& c, const Settled& s, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    const double tubes = static_cast<double>(k.CHK_BUNDLE_CODES(9));
    const double passes = static_cast<double>(k.CHK_BUNDLE_CODES(2));
    const double rows = static_cast<double>(k.CHK_BUNDLE_CODES(3));
    const double circuits = static_cast<double>(k.CHK_BUNDLE_CODES(8));

    const double rows_per_pass_preset = std::max<int64_t>(1, k.CHK_BUNDLE_CODES(3) / std::max<int64_t>(k.CHK_BUNDLE_CODES(2), 1));
    {
        const LimitsDerivedFrom from_rows(c, {{GEOMETRY, 105, 2}});
        // A count: the whole number the check took, as the older road and the pass layout take it
        // (2.5 rows a pass are 3, not 2.5 cut to 2 further on).
        k.CHK_BUNDLE(1) = static_cast<double>(
            check_item_row(c, {GEOMETRY, 106, 1, IK_NONE, CLASS_DEFAULT_2, {1, 1, rows, rows}}, rows_per_pass_preset,
                           counters)
                .integer);
    }
    const double r = std::max(1.0, k.CHK_BUNDLE(1));
    // Missing or refused passes or rows (already errors) leave 0 here: the divisors are taken as
    // at least 1, so that no infinite quotient is turned into an integer.
    const double per_row = std::min(tubes / std::max(passes, 1.0) / r, tubes / std::max(rows, 1.0));
    const double max_tubes_preset = static_cast<double>(nearest_integer(per_row / std::max(circuits, 1.0)));
    k.CHK_BUNDLE_CODES(5) =
        check_item_row(c, {GEOMETRY, 106, 2, IK_NONE, CLASS_DEFAULT_3, {1, 1, 100, 200}}, max_tubes_preset, counters).integer;

    PassLayoutTable generated{};
    int64_t failed = 0;
    if (tubes > 1.0) {
        int64_t arrangement = 0;
        DISTRIBUTE_TUBES_PER_ROW_TABLE(s.heating, tubes, rows, passes, static_cast<double>(k.CHK_BUNDLE_CODES(4)), r,
                                       static_cast<double>(k.CHK_BUNDLE_CODES(5)),
                                       static_cast<double>(k.CHK_UNIT_CODES(9)), circuits, generated, arrangement,
                                       failed);
        k.CHK_BUNDLE_CODES(10) = arrangement;
    }
    bool first_entry_defaulted = false;
    for (int64_t e = 1; e <= PASS_LAYOUT_ENTRIES; ++e) {
        k.CHK_PASS_LAYOUT(1, e) = check_item_row(c, {PASS_LAYOUT, 108, 1, IK_NONE, CLASS_DEFAULT_3, {0, 0, 100000, 100000}},
                                                 static_cast<double>(generated(e, 1)), counters, e)
                                      .integer;
        if (e == 1) first_entry_defaulted = counters.last_result == -2;
        k.CHK_PASS_LAYOUT(2, e) = check_item_row(c, {PASS_LAYOUT, 108, 2, IK_NONE, CLASS_DEFAULT_3, {0, 0, 50, 50}},
                                                 static_cast<double>(generated(e, 2)), counters, e)
                                      .integer;
    }
    // Nothing given and nothing generated: the bundle has no pass layout, and the case would only
    // fail when the calculation maps the passes. The layout is reported as a required item that
    // is missing, on its first entry, whose cell goes back to missing so that the next check
    // finds it so again.
    if (failed == 1 && first_entry_defaulted) {
        int64_t i1 = 0, i2 = 0, i3 = 0;
        EXCHANGE_ROW_INDEX(1, PASS_LAYOUT, 108, 1, 1, i1, i2, i3);
        SET_ITEM_VALUE(c, PASS_LAYOUT, i1, i2, i3, M);
        check_item_row(c, {PASS_LAYOUT, 108, 1, IK_NONE, CLASS_REQUIRED, {0, 0, 100000, 100000}}, 0.0, counters, 1);
    }
}

// Circuits, flow orientation and the pass layout.
void check_circuits_and_passes(Core& c, const Settled& s, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    const double tubes = static_cast<double>(k.CHK_BUNDLE_CODES(9));
    const int64_t passes = k.CHK_BUNDLE_CODES(2);
    const double rows = static_cast<double>(k.CHK_BUNDLE_CODES(3));

    int64_t circuits = 1;
    if (!s.design_search()) {
        const double C = std::min(tubes / std::max(rows, 1.0), tubes / std::max<double>(passes, 1));
        const LimitsDerivedFrom from_counts(c, {{GEOMETRY, 109, 1}, {GEOMETRY, 105, 2}, {GEOMETRY, 105, 1}});
        circuits = check_item_row(c, {GEOMETRY, 107, 1, IK_NONE, CLASS_DEFAULT_3, {1, 1, C, C}}, 1, counters).integer;
    }
    k.CHK_BUNDLE_CODES(8) = circuits;

    const bool single_pass_rating = passes == 1 && !s.design_search();
    int64_t orientation = single_pass_rating ? 3 : 1;
    if (k.CHK_BUNDLE_CODES(6) == 1) {
        if (!single_pass_rating) {
            const double F = passes > 1 && !s.design_search() ? 2 : 3;
            orientation = check_item_row(c, {GEOMETRY, 105, 6, INTEGER_LIST, CLASS_DEFAULT_3, {1, 2, F, F}},
                                         static_cast<double>(orientation), counters)
                              .integer;
        }
        k.CHK_UNIT_CODES(9) = orientation;
        if (s.exchanger_given()) check_generated_pass_layout(c, s, counters);
    } else {
        k.CHK_UNIT_CODES(9) = orientation;
        k.CHK_BUNDLE_CODES(10) = 2;
        for (int64_t e = 1; e <= PASS_LAYOUT_ENTRIES; ++e) {
            k.CHK_PASS_LAYOUT(1, e) =
                check_item_row(c, {PASS_LAYOUT, 108, 1, IK_NONE, CLASS_DEFAULT_1, {0, 0, 100000, 100000}}, M, counters, e)
                    .integer;
            k.CHK_PASS_LAYOUT(2, e) =
                check_item_row(c, {PASS_LAYOUT, 108, 2, IK_NONE, CLASS_DEFAULT_1, {0, 0, 50, 50}}, M, counters, e).integer;
        }
    }
}

void check_pitches(Core& c, const Settled& s, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    double pt_preset = 2.3622 * s.od;
    double a = s.od, n = s.od;
    if (!s.round_tubes) {
        const double K = s.fin_minor > 0.0 ? std::max(1.0, s.fin_major / s.fin_minor) : 1.0;
        pt_preset = (2.0 / K + 1.0) * s.fin_minor;
        a = s.tube_minor;
        n = s.fin_minor;
    }
    const double PT = check_item_row(c, {GEOMETRY, 109, 4, IK_LENGTH, CLASS_DEFAULT_2, {a, n, 0.15, 1.0}}, pt_preset, counters).value;
    k.CHK_BUNDLE(4) = PT;

    const bool in_line = k.CHK_BUNDLE_CODES(4) == 1;
    if (in_line) {
        k.CHK_BUNDLE(5) = 90.0;
    } else {
        const double PL = check_item_row(c, {GEOMETRY, 109, 6, IK_LENGTH, CLASS_SILENT, {0, 0, 1, 1}}, 0.0, counters).value;
        if (PL > 0.001) {
            const double t = std::atan(0.5 * PT / PL) * 180.0 / PI_OF_LAYOUT_ANGLE;
            k.CHK_BUNDLE(5) =
                check_item_row(c, {GEOMETRY, 109, 5, IK_ANGLE, CLASS_DEFAULT_2, {t - 1, t - 1, t + 1, t + 1}}, t, counters).value;
        } else {
            k.CHK_BUNDLE(5) =
                check_item_row(c, {GEOMETRY, 109, 5, IK_ANGLE, CLASS_DEFAULT_2, {5, 15, 75, 85}}, 30.0, counters).value;
        }
    }

    double pl_preset = 0.5 * PT / std::tan(k.CHK_BUNDLE(5) * PI_OF_LAYOUT_ANGLE / 180.0);
    double amin = 0.001, nmin = 0.25 * PT;
    if (in_line) {
        pl_preset = PT;
        if (!s.round_tubes) {
            pl_preset = std::max(PT > 0.0 ? 2.0 * s.fin_minor * s.fin_major / PT : 0.0, s.fin_major + 0.005);
            amin = s.tube_major;
            nmin = s.fin_major;
        }
    }
    k.CHK_BUNDLE(6) =
        check_item_row(c, {GEOMETRY, 109, 6, IK_LENGTH, CLASS_DEFAULT_2, {amin, nmin, 4 * PT, 1.0}}, pl_preset, counters).value;
}

// Header depths, the x-side flow angle, supports, pass plate, header walls and tubesheets, the
// header density and the bay width.
void check_further_geometry(Core& c, const Settled& s, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    k.CHK_HEADERS(1) = check_item_row(c, {GEOMETRY, 103, 2, IK_LENGTH, CLASS_DEFAULT_1, {0.001, 0.01, 5, 5}}, M, counters).value;
    k.CHK_HEADERS(2) = check_item_row(c, {GEOMETRY, 103, 3, IK_LENGTH, CLASS_DEFAULT_1, {0.001, 0.01, 5, 5}}, M, counters).value;

    if (s.simulation_option != NATURAL_CONVECTION) {
        const double preset = s.frame_av ? 45.0 : 0.0;
        k.CHK_HEADERS(4) = check_item_row(c, {GEOMETRY, 105, 4, IK_ANGLE, CLASS_DEFAULT_2, {0, 0, 180, 180}}, preset, counters).value;
    } else {
        // A natural-draught stream cannot cross the bundle sideways: 90 degrees lies in neither range.
        const double work = check_item_row(c, {GEOMETRY, 105, 4, IK_ANGLE, CLASS_SILENT, {0, 0, 180, 180}}, 0.0, counters).value;
        const ItemRow row = work > 90.0 ? ItemRow{GEOMETRY, 105, 4, IK_ANGLE, CLASS_DEFAULT_2, {91, 91, 180, 180}}
                                        : ItemRow{GEOMETRY, 105, 4, IK_ANGLE, CLASS_DEFAULT_2, {0, 0, 89, 89}};
        k.CHK_HEADERS(4) = check_item_row(c, row, 0.0, counters).value;
    }

    k.CHK_BUNDLE_CODES(7) = check_item_row(c, {GEOMETRY, 106, 5, IK_NONE, CLASS_DEFAULT_1, {0, 0, 100, 100}}, M, counters).integer;
    const double support_width = s.inch_standard ? 0.0254 : 0.025;
    k.CHK_BUNDLE(7) =
        check_item_row(c, {GEOMETRY, 106, 6, IK_LENGTH, CLASS_DEFAULT_2, {0.001, 0.1, 10, 25}}, support_width, counters).value;
    k.CHK_HEADERS(3) = check_item_row(c, {GEOMETRY, 103, 4, IK_NONE, CLASS_DEFAULT_2, {0, 0, 10, 100}}, 0.0, counters).value;
    k.CHK_HEADERS(5) = check_item_row(c, {GEOMETRY, 107, 2, IK_LENGTH, CLASS_DEFAULT_1, {0.001, 0.001, 0.01, 1.0}}, M, counters).value;
    k.CHK_HEADERS(6) = check_item_row(c, {GEOMETRY, 107, 3, IK_LENGTH, CLASS_DEFAULT_1, {0.001, 0.001, 0.01, 1.0}}, M, counters).value;
    k.CHK_HEADERS(7) = check_item_row(c, {GEOMETRY, 107, 4, IK_LENGTH, CLASS_DEFAULT_1, {1e-4, 0.001, 1, 1}}, M, counters).value;
    k.CHK_HEADERS(8) = check_item_row(c, {GEOMETRY, 107, 5, IK_LENGTH, CLASS_DEFAULT_1, {1e-4, 0.001, 1, 1}}, M, counters).value;
    if (k.CHK_UNIT_CODES(10) == HEADER_MATERIAL_OWN)
        k.CHK_HEADERS(9) =
            check_item_row(c, {GEOMETRY, 142, 5, IK_DENSITY, CLASS_REQUIRED, {0, 2000, 10000, 1000000}}, M, counters).value;
    else
        NOTE_MATERIAL_VALUE_NOT_USED(c, GEOMETRY, 142, 5, 0, IK_DENSITY, k.CHK_UNIT_CODES(10));
    if (s.multiple_services)
        k.CHK_HEADERS(10) =
            check_item_row(c, {STRUCTURE, 643, 2, IK_LENGTH, CLASS_REQUIRED, {0.05, 0.05, 100, 1000000}}, M, counters).value;
}

void check_tube_lengths(Core& c, const Settled& s, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    if (!s.exchanger_given()) {
        k.CHK_BUNDLE(2) = 0.0;
        return;
    }
    const double length = check_item_row(c, {GEOMETRY, 109, 3, IK_LENGTH, CLASS_SILENT, {0, 0, 100, 100}}, M, counters).value;
    // One of the two lengths must be given; the other may then stay missing.
    const int64_t effective_class = IS_GIVEN(length) ? CLASS_DEFAULT_1 : CLASS_REQUIRED;
    const double effective =
        check_item_row(c, {GEOMETRY, 109, 2, IK_LENGTH, effective_class, {0.001, 0.1, 16, 100}}, M, counters).value;
    k.CHK_BUNDLE(2) = effective;
    const bool effective_given = IS_GIVEN(effective) != 0;
    const double E = effective_given ? effective : 0.1;
    const double G = std::max(effective + 0.1, 16.0);
    // A tube shorter than its effective length contradicts 109.2: the finding names that item as
    // the source of the limit it misses.
    const LimitsDerivedFrom from_effective(c, {{GEOMETRY, 109, 2}});
    k.CHK_BUNDLE(3) = check_item_row(c, {GEOMETRY, 109, 3, IK_LENGTH, effective_given ? CLASS_DEFAULT_1 : CLASS_REQUIRED,
                                         {0.001, E, G, 100}},
                                     M, counters)
                          .value;
}

// The outside diameter that a nominal size code names: codes 4-31 the nominal pipe sizes, 41-63
// the metric sizes 1-23. Codes 32-40 name no pipe: missing.
double size_code_diameter(int64_t code) {
    double od = 0.0;
    int64_t position = 0;
    if (code <= NOMINAL_PIPE_SIZE_COUNT)
        MATCH_NOMINAL_PIPE_SIZE(5, PIPE_UNIT_METRE, static_cast<double>(code), od, position);
    else if (code > 40)
        MATCH_METRIC_PIPE_SIZE(5, PIPE_UNIT_METRE, static_cast<double>(code - 40), od, position);
    return od > 0.0 ? od : M;
}

bool names_no_pipe(int64_t code) { return code > NOMINAL_PIPE_SIZE_COUNT && code <= 40; }

// Inlet (end 1) or outlet (end 2) nozzles.
void check_nozzles(Core& c, const Settled& s, int64_t end, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    const ItemRow od_item{GEOMETRY, 124, end + 4, IK_LENGTH, CLASS_SILENT, {0, 0, 10, 10}};
    const ItemRow code_item{STRUCTURE, 638, end + 4, INTEGER_RANGE, CLASS_SILENT, {4, 4, 63, 63}};
    const ItemRow id_item{GEOMETRY, 104, end + 2, IK_LENGTH, CLASS_SILENT, {0, 0, 10, 10}};
    const ItemRow wall_item{STRUCTURE, 639, end + 1, IK_LENGTH, CLASS_SILENT, {0, 0, 10, 10}};

    double OD = check_item_row(c, od_item, M, counters).value;
    if (!IS_GIVEN(OD)) {
        const CheckedItem code = check_item_row(c, code_item, M, counters);
        if (IS_GIVEN(code.value)) OD = size_code_diameter(code.integer);
    }
    double ID = check_item_row(c, id_item, M, counters).value;
    double standard_wall = M;
    if (IS_GIVEN(OD))
        STANDARD_PIPE_WALL(2, OD, standard_wall);
    else if (IS_GIVEN(ID))
        STANDARD_PIPE_WALL(1, ID, standard_wall);
    double wall = check_item_row(c, wall_item, standard_wall, counters).value;

    double w1 = 0.0005, w2 = 1.0;
    if (IS_GIVEN(wall)) {
        if (IS_GIVEN(OD) && IS_GIVEN(ID)) {
            wall = (OD - ID) / 2.0;
            if (wall > 0.0) {
                w1 = 0.999 * wall;
                w2 = 1.001 * wall;
            }
        }
        // A wall alone sizes no nozzle: both diameters stay missing, as when nothing is given.
        if (!IS_GIVEN(OD) && IS_GIVEN(ID)) OD = ID + 2.0 * wall;
        if (!IS_GIVEN(ID) && IS_GIVEN(OD)) ID = OD - 2.0 * wall;
    }

    const ItemRow size_item{STRUCTURE, 638, end + 4, INTEGER_RANGE, CLASS_DEFAULT_1, {4, 4, 63, 63}};
    const CheckedItem size = check_item_row(c, size_item, M, counters);
    k.CHK_NOZZLES(3, end) = size.value;
    if (IS_GIVEN(size.value) && names_no_pipe(size.integer)) {
        // Within the range but no pipe of either standard: not allowed.
        check_item_row(c, {STRUCTURE, 638, end + 4, INTEGER_LIST, CLASS_DEFAULT_1, {0, 0, 0, 0}}, M, counters);
        k.CHK_NOZZLES(3, end) = M;
    }

    k.CHK_NOZZLES(4, end) = check_item_row(c, {STRUCTURE, 639, end + 1, IK_LENGTH, CLASS_DEFAULT_2, {w1, w1, w2, w2}}, wall, counters).value;
    k.CHK_NOZZLES(6, end) = check_item_row(c, {GEOMETRY, 124, end + 4, IK_LENGTH, CLASS_DEFAULT_2, {0.001, 0.01, 10, 10}}, OD, counters).value;
    const double I = OD > ID ? 10.0 : OD - 0.0005;
    k.CHK_NOZZLES(2, end) = check_item_row(c, {GEOMETRY, 104, end + 2, IK_LENGTH, CLASS_DEFAULT_2, {0.001, 0.01, I, I}}, ID, counters).value;

    k.CHK_NOZZLES(1, end) = check_item_row(c, {GEOMETRY, 104, end, IK_NONE, CLASS_DEFAULT_2, {1, 1, 1000, 1000}}, 1.0, counters).value;
    const double orientation = end == 1 ? 90.0 : -90.0;
    k.CHK_NOZZLES(8, end) =
        check_item_row(c, {GEOMETRY, 113, end + 3, IK_ANGLE, CLASS_DEFAULT_2, {-90, -90, 90, 90}}, orientation, counters).value;
    k.CHK_NOZZLES(5, end) = check_item_row(c, {GEOMETRY, 122, end + 4, IK_LENGTH, CLASS_DEFAULT_1, {0.001, 0.01, 10, 10}}, M, counters).value;
    k.CHK_NOZZLES(9, end) =
        check_item_row(c, {GEOMETRY, 120, end + 4, IK_LENGTH, CLASS_DEFAULT_2, {0.001, 0.005, 0.1, 1.0}}, 0.025, counters).value;
    const double length = s.inch_standard ? 0.3048 : 0.3;
    k.CHK_NOZZLES(7, end) = check_item_row(c, {STRUCTURE, 629, end, IK_LENGTH, CLASS_DEFAULT_2, {0.001, 0.01, 2, 10}}, length, counters).value;
}

// A count that is not whole, given other than by a deck (a case file, or a host's exchange
// block), is taken to the nearest whole number as a deck's is: named as the deck reader names it,
// by its line and field, where it was rounded without a word. It is not refused: the check takes
// every other integer item so (a code 2.9999999 is 3), and a deck's count is taken so.
void name_counts_not_whole(Core& c) {
    if (checked_as_read(c, DeckCheckedPart::geometry_counts)) return;  // the deck's reader named them
    for (const auto& [line, field] : GEOMETRY_COUNT_FIELDS) {
        int64_t i1 = 0, i2 = 0, i3 = 0;
        EXCHANGE_ROW_INDEX(1, GEOMETRY, line, field, 0, i1, i2, i3);
        const double v = GET_ITEM_VALUE(c, GEOMETRY, i1, i2, i3);
        if (!IS_GIVEN(v) || !std::isfinite(v) || v == std::trunc(v) || std::abs(v) > 1.0e9) continue;
        record_message_with(c, MSG_DECK_COUNT_NOT_WHOLE, 2,
                            {{1, v, 0}, {2, static_cast<double>(nearest_integer(v)), 0}, {3, 0.0, 0}, {4, 0.0, 0}},
                            {{1, line}, {2, 0}, {3, field}, {4, 0}});
    }
}

}  // namespace

void CHECK_UNIT_LAYOUT_ITEMS(Core& c, CHECK_COUNTERS& counters) {
    const Settled s = read_settled(c.CHECKED_INPUT);
    name_counts_not_whole(c);
    check_bays_and_bundles(c, s, counters);
    check_headers_and_materials(c, s, counters);
    check_tube_counts(c, s, counters);
    check_circuits_and_passes(c, s, counters);
    check_pitches(c, s, counters);
    check_further_geometry(c, s, counters);
    check_tube_lengths(c, s, counters);
    for (int64_t end = 1; end <= 2; ++end) check_nozzles(c, s, end, counters);
}

}  // namespace wymo
