/*
 * Turns the tube-insert entries of the input into per-pass assignments, friction and heat transfer
 * curves, and a result table for the host. LOAD_INSERT_SPECS or COPY_INSERT_SPECS fills
 * c.INSERT_DATA. CHECK_PASS_INSERTS then adds bores and tube counts and builds the curves, so it
 * needs the entries in place. INSERT_FOR_PASS only looks up what those steps left, by way of
 * insert_of_pass, performance_ready and curve_number. INSERT_OUTPUT_NAMES runs last, since it
 * reads the pressure drops and point coefficients of the finished calculation.
 */
#include "core/heat_transfer/insert_data.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/exchange/exchange_blocks.h"
#include "core/geometry/tube_arrangement_blocks.h"
#include "core/heat_transfer/insert_component.h"
#include "core/heat_transfer/insert_component_blocks.h"
#include "core/heat_transfer/insert_data_blocks.h"
#include "core/properties/state/stream_record.h"
#include "core/results/point_result_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/messages.h"
#include "core/run/platform_blocks.h"
#include "core/run/user_curve_blocks.h"
#include "data/message_names.h"

namespace wymo {

namespace {

// A real of the input taken as a whole number; a value no integer can hold is 0.
int64_t nearest(double v) {
    // The test comes first because std::lround has no defined result for a value outside the range
    // of long; 1.0e9 still fits a 32-bit long. Halves round away from zero: 2.5 gives 3 and -2.5
    // gives -3.
    if (!std::isfinite(v) || std::fabs(v) > 1.0e9) return 0;
    return static_cast<int64_t>(std::lround(v));
}

FixedText<INSERT_NAME_LENGTH> previous_part_number(const Core& c, int64_t j) {
    FixedText<INSERT_NAME_LENGTH> t;
    for (int64_t i = 1; i <= INSERT_NAME_LENGTH; ++i) {
        const char ch = c.INSERT_COMPONENT_BLOCK.previous_part_numbers(i, j);
        t(static_cast<std::size_t>(i)) = ch == '\0' ? ' ' : ch;
    }
    return t;
}

// The exchange block's designation: a zero character first means none.
FixedText<INSERT_NAME_LENGTH> exchange_name(const Core& c, int64_t j) {
    const FixedText<50>& n = c.EXCHANGE_BLOCK.EXCH_INSERT_NAMES(j);
    if (n.c[0] == '\0') return FixedText<INSERT_NAME_LENGTH>();
    return FixedText<INSERT_NAME_LENGTH>(n.view());
}

// Clears only what the input supplies; bores, tube counts and curve states are left untouched
// here.
void clear_insert_entries(INSERT_DATA& d) {
    d.part_number.fill(FixedText<INSERT_NAME_LENGTH>());
    d.calculation_type.fill(0);
    d.first_pass.fill(0);
    d.last_pass.fill(0);
    d.insert_of_pass.fill(0);
    d.INSERT_SELECT_SPEC = 0;
}

// Designation, type and passes of entry i as the input gives them.
void take_insert_entry(Core& c, int64_t i, int64_t type, int64_t first, int64_t last) {
    INSERT_DATA& d = c.INSERT_DATA;
    // The exchange block is changed before it is read back below, so for types 1 and 2 the part
    // number follows the replaced designation, not the one the input left there.
    if (type == INSERT_TYPE_SELECT) c.EXCHANGE_BLOCK.EXCH_INSERT_NAMES(i) = FixedText<50>();
    if (type == INSERT_TYPE_PREVIOUS) c.EXCHANGE_BLOCK.EXCH_INSERT_NAMES(i) = previous_part_number(c, i);
    d.part_number(i) = exchange_name(c, i);
    d.calculation_type(i) = type;
    d.first_pass(i) = first;
    d.last_pass(i) = last;
}

void mark_passes(INSERT_DATA& d, int64_t i) {
    // The limits keep the writes inside insert_of_pass whatever the entry says. A range with last
    // before first marks nothing, and a pass already marked goes to the later entry.
    for (int64_t p = std::max<int64_t>(1, d.first_pass(i)); p <= std::min(MAX_PASSES, d.last_pass(i)); ++p)
        d.insert_of_pass(p) = i;
}

}  // namespace

void RESET_INSERT_DATA(Core& c) {
    INSERT_COMPONENT_BLOCK& b = c.INSERT_COMPONENT_BLOCK;
    b.result_part_numbers.fill(' ');
    // Entries that INSERT_OUTPUT_NAMES skips keep this marker, which tells the host there is no
    // value rather than a zero.
    b.result_table.fill(MISSING_VALUE);
}

void LOAD_INSERT_SPECS(Core& c, int64_t n, ShapedRef<const double, 2> rows) {
    INSERT_DATA& d = c.INSERT_DATA;
    CLEAR_INSERT_CODES(c);
    const int64_t used = std::clamp<int64_t>(n, 0, INSERT_ENTRIES);
    d.insert_types = std::min<int64_t>(n, INSERT_ENTRIES);
    clear_insert_entries(d);
    for (int64_t i = 1; i <= used; ++i) {
        const int64_t t = nearest(rows(1, i));
        // With several rows of type 1 the last one is kept; no message is raised on this path.
        if (t == INSERT_TYPE_SELECT) d.INSERT_SELECT_SPEC = i;
        take_insert_entry(c, i, t, nearest(rows(2, i)), nearest(rows(3, i)));
        mark_passes(d, i);
    }
}

void COPY_INSERT_SPECS(Core& c, int64_t passes, int64_t deck_option, int64_t entries, int64_t& first_enhanced,
                       int64_t& last_enhanced, int64_t& fatal) {
    INSERT_DATA& d = c.INSERT_DATA;
    ExchInserts<double>& table = c.EXCHANGE_BLOCK.EXCH_INSERTS;
    clear_insert_entries(d);
    first_enhanced = 0;
    last_enhanced = 0;
    CLEAR_INSERT_CODES(c);
    d.insert_types = std::clamp<int64_t>(entries, 1, INSERT_ENTRIES);
    // The defaults are written back into the exchange table, so a later reader of it sees the same
    // passes. With 4 passes, a first row of 0 and 0 becomes 1 to 4.
    if (passes >= 1) {
        if (nearest(table(1, 2)) == 0) table(1, 2) = 1.0;
        if (nearest(table(1, 3)) == 0) table(1, 3) = static_cast<double>(passes);
    }
    int64_t invalid = 0, selections = 0, previous_last = 0;
    for (int64_t i = 1; i <= d.insert_types; ++i) {
        // A type of 0, a negative one or one that is not finite becomes 1, which is
        // INSERT_TYPE_SELECT, so no row in use ends as INSERT_TYPE_NONE on this path.
        if (nearest(table(i, 1)) < 1) table(i, 1) = 1.0;
        const int64_t t = nearest(table(i, 1));
        const int64_t first = nearest(table(i, 2));
        const int64_t last = nearest(table(i, 3));
        // The entry is stored before it is judged: an invalid row keeps its type, designation and
        // range in INSERT_DATA and only goes without marked passes.
        take_insert_entry(c, i, t, first, last);
        // Rows must rise without overlap, measured against the last valid row. With 6 passes and
        // rows 1-2, 2-4 and 3-6, the second fails because 2 is not above 2; previous_last stays 2,
        // so the third is valid.
        const bool valid = first > previous_last && last >= first && first >= 1 && last >= 1 && first <= passes &&
                           last <= passes;
        if (!valid) {
            ++invalid;
            continue;
        }
        previous_last = last;
        mark_passes(d, i);
        if (first_enhanced == 0) first_enhanced = first;
        last_enhanced = last;
        if (t == INSERT_TYPE_SELECT) {
            ++selections;
            d.INSERT_SELECT_SPEC = i;
        }
    }
    // fatal is only ever set here, never cleared, so the caller must give it a starting value.
    auto raise = [&](int64_t N) {
        if (raise_message(c, N) == 1) fatal = 1;
    };
    if (selections > 1) raise(MSG_INSERT_SELECTION_TWICE);
    if (selections == 1 && deck_option != 2) raise(MSG_INSERT_SELECTION_OUTSIDE_CHECKING);
    if (invalid > 0) raise(MSG_INSERT_ENTRY_INVALID);
}

void CHECK_PASS_INSERTS(Core& c, ShapedRef<const int64_t, 2> groups, int64_t group_count, int64_t& fatal) {
    INSERT_DATA& d = c.INSERT_DATA;
    const QGTUBE& tube = c.QGTUBE;
    // 1: the bore of every type from the rows of its groups.
    int64_t previous = 0;
    for (int64_t g = 1; g <= group_count; ++g) {
        const int64_t pass = groups(1, g);
        if (pass < 1 || pass > MAX_PASSES) continue;
        const int64_t t = d.insert_of_pass(pass);
        if (t == 0) continue;
        const int64_t row = groups(2, g);
        int64_t m = 0;
        // Takes the first tube type whose row limit reaches the row, which relies on the limits
        // rising with k. With limits 10 and 25, row 12 gives type 2; a row above every limit
        // leaves m at 0 and the group is passed over.
        for (int64_t k = 1; k <= std::min(tube.NFNTPQ, MAX_TUBE_TYPES); ++k)
            if (tube.NFNLRQ(k) >= row) {
                m = k;
                break;
            }
        if (m == 0) continue;
        const double bore = tube.DITUIQ(m);
        // The comparison is made only when the group used just before carried the same insert; on
        // a change of insert the bore is written anew. previous starts at 0, which no insert has,
        // so the first group always writes.
        if (t != previous) {
            d.tube_bore(t) = bore;
        } else if (std::fabs(bore - d.tube_bore(t)) > 1.0e-5) {
            break;
        }
        previous = t;
    }
    // 2: every designation through the component's check.
    int32_t check = 1;
    for (int64_t j = 1; j <= INSERT_ENTRIES; ++j) {
        if (d.calculation_type(j) == INSERT_TYPE_NONE) continue;
        // The check call is given a type and a bore but no designation, so the name has to be set
        // before each call.
        SET_INSERT_NAME(c, d.part_number(j).view());
        int32_t status = 0, failure = 0;
        check = INSERT_CHECK_CALL(c, d.calculation_type(j), d.tube_bore(j), status, failure);
    }
    // 3: the tubes of every type from the row groups: (position, tubes, pass) per group and row.
    d.tube_count.fill(0);
    const int64_t NTURM = c.QGBUND.NTURMQ, NTURW = c.QGBUND.NTURWQ;
    // The map is laid over flat storage with the extents of this case, so its three words per
    // group and row must fit: 4 groups by 10 rows need 120 words. Otherwise the tube counts stay
    // 0.
    if (NTURM > 0 && NTURW > 0 && 3 * NTURM * NTURW <= ROW_GROUP_WORDS) {
        const ShapedRef<int64_t, 3> map(c.TUBE_ARRANGEMENT_MAPS.NTUGP.flat(), DimExtent{1, NTURM},
                                        DimExtent{1, NTURW}, DimExtent{1, 3});
        for (int64_t j = 1; j <= NTURW; ++j)
            for (int64_t i = 1; i <= NTURM; ++i) {
                const int64_t tubes = map(i, j, 2), pass = map(i, j, 3);
                if (tubes == 0 || pass < 1 || pass > MAX_PASSES) continue;
                const int64_t t = d.insert_of_pass(pass);
                if (t > 0) d.tube_count(t) += tubes;
            }
    }
    // 4: the curves, unless the component is missing or its check call failed.
    d.performance_ready.fill(0);
    // The ready flags were cleared just before, so when this step is left out INSERT_FOR_PASS
    // selects no curve for any pass.
    if (check != INSERT_CHECK_NO_COMPONENT && check != INSERT_CHECK_CALL_FAILED) ALL_INSERT_TYPES_PERFORMANCE(c);
    REPORT_INSERT_ERRORS(c, fatal);
}

void ALL_INSERT_TYPES_PERFORMANCE(Core& c) {
    INSERT_DATA& d = c.INSERT_DATA;
    USER_CURVE_SELECT& u = c.USER_CURVE_SELECT;
    for (int64_t j = 1; j <= std::min<int64_t>(d.insert_types, INSERT_ENTRIES); ++j) {
        // The number is worked out inside the loop because INSERT_TYPE_PERFORMANCE raises NUCTSQ
        // to the curve it takes. With NUCTSQ 0 and XSIDE_CURVE_SET 2, the first type gets 3 and
        // the next one 4.
        d.curve_number(j) = 1 + std::max(u.NUCTSQ, u.XSIDE_CURVE_SET);
        if (d.calculation_type(j) != INSERT_TYPE_NONE) INSERT_TYPE_PERFORMANCE(c, j);
    }
}

// The ready flag is dropped at the start and set again only after the last point, so every early
// return leaves the type without a usable curve.
void INSERT_TYPE_PERFORMANCE(Core& c, int64_t j) {
    INSERT_DATA& d = c.INSERT_DATA;
    USER_CURVE_SELECT& u = c.USER_CURVE_SELECT;
    const UTSINL& inlet = c.UTSINL;
    constexpr int64_t STREAM = 1;
    d.performance_ready(j) = 0;

    // 1, 2: the reference state, flashed at its temperature and then at its enthalpy.
    FArray<double, STREAM_RECORD_SLOTS> R{};
    R(SLOT_PRESSURE) = inlet.PSTSIU;
    R(SLOT_TEMPERATURE) = inlet.TTTSIU;
    R(SLOT_ENTHALPY) = inlet.SHTSIU;
    R(SLOT_QUALITY) = inlet.XGTSIU;
    STREAM_PROPERTY_RECORD(c, STREAM, 1, 1, "", DEPTH_PHASES, R.flat());
    STREAM_PROPERTY_RECORD(c, STREAM, 1, 2, "", DEPTH_PHASES, R.flat());
    const double reference_temperature = R(SLOT_TEMPERATURE);
    // The copy is taken before the quality is forced to 0 or 1, so the pressure drop call receives
    // both the single-phase state and the state as flashed.
    const FArray<double, STREAM_RECORD_SLOTS> R2 = R;
    const bool vapour = R(SLOT_QUALITY) >= 0.5;
    R(SLOT_QUALITY) = vapour ? 1.0 : 0.0;
    // The four properties are read from consecutive slots, so the record must keep density,
    // specific heat, viscosity and conductivity in this order for both phases.
    const int64_t base = vapour ? SLOT_VAPOUR_DENSITY : SLOT_LIQUID_DENSITY;
    const double density = R(base), specific_heat = R(base + 1), viscosity = R(base + 2), conductivity = R(base + 3);
    // Prandtl number to the power 2/3, the factor that turns a Stanton number into a Colburn
    // factor.
    const double prandtl_factor = std::pow(viscosity * specific_heat / conductivity, 0.6666666666);

    // 3: the fixed values of every call.
    const int64_t type = d.calculation_type(j);
    const int64_t sub_code = c.QGUNIT.JBNUBQ >= 2 ? -1 : 0;
    const double D = d.tube_bore(j);
    constexpr double DP_LENGTH = 0.1;
    const double length = c.QGTUBE.ZDTUTQ;
    const double area = 0.25 * 3.14159 * D * D;

    // 4: the type's curve becomes the current tube-side curve; one beyond the tables is none.
    const int64_t curve = d.curve_number(j);
    // The current curve is left as it is, so that a later type does not take a slot in use.
    if (curve < 1 || curve > USER_CURVES) {
        std::string line = "Tube insert type " + std::to_string(j) + ": no free user curve, its passes run without it";
        line.resize(120, ' ');
        c.platform.monitor_line("KX4", line);
        return;
    }
    // The slot is claimed before the designation and bore are tested, so a type that fails those
    // tests still uses up a curve number.
    u.NUCTSQ = curve;
    u.UCKNDQ(curve) = curve;
    u.UCKN2Q(curve) = 1;
    // Each curve owns a consecutive run of points: with 16 per curve, curve 3 runs from 33 to 48.
    u.UCFRSQ(curve) = USER_CURVE_POINTS * (curve - 1) + 1;
    u.UCLASQ(curve) = USER_CURVE_POINTS * curve;

    // 5: a type without a valid designation has no curve; nor has one without a bore (its mass
    // fluxes would divide by zero).
    if (INSERT_NAME_VALID(d.part_number(j).view()) == 0) return;
    // Written as a negated comparison so that a NaN bore is turned away too.
    if (!(D > 1.0e-19)) return;
    // The name must be set again, because the check loop leaves the last entry's designation in
    // place and a selection may have changed this one.
    SET_INSERT_NAME(c, d.part_number(j).view());

    // 6: the points. A call that does not answer leaves the curve not ready rather than reuse
    // another point's value.
    double gradient = 0.0, h = 0.0;
    for (int64_t i = 1; i <= USER_CURVE_POINTS; ++i) {
        const double Re = INSERT_CURVE_REYNOLDS[i - 1];
        // The Reynolds number is turned into a flow through one tube. With viscosity 0.001, bore
        // 0.02 and Re 1000, G is 50 and W about 0.0157.
        const double G = Re * viscosity / D;
        const double W = G * area;
        int32_t status = 0;
        double change = 0.0;
        const bool dp_ok = INSERT_DP_CALL(c, type, sub_code, 1, W, D, DP_LENGTH, R.flat(), R2.flat(), status, change,
                                          gradient);
        const bool h_ok = INSERT_HTC_CALL(c, type, sub_code, 1, W, D, length, STREAM, R.flat(), reference_temperature,
                                          status, h);
        if (!dp_ok || !h_ok) return;
        const double q = 0.5 * G * G / density;
        // Fanning factor from the gradient; its sign does not matter. With G 50, density 1000,
        // bore 0.02 and gradient -10, q is 1.25 and f is 0.04.
        const double f = std::fabs(gradient) * D / (4.0 * q);
        const double jc = h * prandtl_factor / (G * specific_heat);
        const double ln_f = std::log(f), ln_j = std::log(jc);
        // A zero factor gives an infinite logarithm and a negative one a NaN. Points stored before
        // the return stay in the table, but the flag keeps them from being used.
        if (!std::isfinite(ln_f) || !std::isfinite(ln_j)) return;
        u.UCLREQ(i, curve) = std::log(Re);
        u.UCLFFQ(i, curve) = ln_f;
        u.UCLCJQ(i, curve) = ln_j;
    }
    d.performance_ready(j) = -1;
}

// Sets NUCTSQ for every call, to 0 when the pass is out of range, has no insert or its curve is
// not ready, so the curve of an earlier pass cannot linger.
void INSERT_FOR_PASS(Core& c, int64_t pass) {
    const INSERT_DATA& d = c.INSERT_DATA;
    const int64_t t = pass >= 1 && pass <= MAX_PASSES ? d.insert_of_pass(pass) : 0;
    c.USER_CURVE_SELECT.NUCTSQ = t > 0 && d.performance_ready(t) != 0 ? d.curve_number(t) : 0;
}

void INSERT_OUTPUT_NAMES(Core& c) {
    INSERT_DATA& d = c.INSERT_DATA;
    INSERT_COMPONENT_BLOCK& b = c.INSERT_COMPONENT_BLOCK;
    const POINT_RESULT_TABLES& points = c.POINT_RESULT_TABLES;
    const int64_t NTSPS = c.QGBUND.NTSPSQ;
    for (int64_t j = 1; j <= INSERT_ENTRIES; ++j) {
        if (d.calculation_type(j) == INSERT_TYPE_NONE) continue;
        b.result_table(j, 2) = static_cast<double>(d.first_pass(j));
        b.result_table(j, 3) = static_cast<double>(d.last_pass(j));
        b.result_table(j, 5) = static_cast<double>(d.tube_count(j));
        // The host gets the designation as the user typed it; one the component chose loses only
        // its trailing run of padding.
        const FixedText<INSERT_NAME_LENGTH> name = d.calculation_type(j) == INSERT_TYPE_SELECT
                                                       ? unpad_insert_name(d.part_number(j).view())
                                                       : d.part_number(j);
        for (int64_t i = 1; i <= INSERT_NAME_LENGTH; ++i) b.result_part_numbers(i, j) = name(static_cast<std::size_t>(i));

        double sum = 0.0;
        for (int64_t p = std::max<int64_t>(1, d.first_pass(j)); p <= d.last_pass(j); ++p) {
            const int64_t k = NTSPS + p;
            if (k < 1 || k > PASS_PRESSURE_DROPS * MAX_PASSES) break;
            // The running sum is cut to a whole number after every pass: 100.7 and then 200.6 give
            // 100 and then 300, not 301.
            sum = std::trunc(sum + c.WPDTSX.PDTSPW(k));
        }
        b.result_table(j, 1) = sum;

        double total = 0.0;
        int64_t n = 0;
        for (int64_t k = 1; k <= MAX_RESULT_POINTS; ++k) {
            const int64_t pass = points.arPassNoTS(k);
            // The first point without a positive pass number ends the list, so the points must be
            // filled without gaps.
            if (pass <= 0) break;
            if (pass > MAX_PASSES || d.insert_of_pass(pass) != j) continue;
            total += points.arHeatTransCoefTS(k);
            ++n;
        }
        d.mean_coefficient(j) = n > 0 ? total / static_cast<double>(n) : 0.0;
        // Without a reported point the table cell is not written and keeps its earlier content,
        // while mean_coefficient becomes 0.
        if (n > 0) b.result_table(j, 4) = d.mean_coefficient(j);
    }
}

}  // namespace wymo
