/*
 * Completes the deck arrays of the older input route: it derives the calculation mode, fills
 * absent items with defaults in metric or inch form, corrects items that contradict each other and
 * reports what cannot be resolved. One Options object runs the stages in a fixed order over the
 * same arrays, so a later stage reads the values and flags left by the earlier ones. A filled or
 * corrected item usually gets flag 3 and an item in error flag 4, while the input vector carries
 * no flags. Results also go to the mode word, the layout switch, the balance start and the
 * property pressure levels. Three stages can end the run early, and a fatal message sets the
 * status to 1 without stopping the stages that follow.
 */
#include "core/legacy_input/legacy_options.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/deck/deck_format.h"
#include "core/exchange/exchange_blocks.h"
#include "core/heat_transfer/insert_data.h"
#include "core/input/calc_input_rules.h"
#include "core/legacy_input/legacy_block_words.h"
#include "core/properties/state/air_water.h"
#include "core/run/blocks_u.h"
#include "data/pipe_sizes.h"
#include "core/geometry/pass_layout.h"
#include "core/legacy_input/legacy_input_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/message_blocks.h"
#include "core/run/message_counting.h"
#include "core/run/message_store.h"
#include "core/run/messages.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr double POSITIVE = 1.0e-5;
constexpr int64_t LENGTH_KIND = 1;  // lengths of these messages, shown in the geometry unit set

bool is_set(double v) { return !(v <= MISSING_VALUE); }  // a NaN counts as set
// Stricter than is_set: a given zero is set but not positive, and a NaN is set but fails here.
// Which of the two a stage uses decides whether a typed 0 is kept or replaced.
bool positive(double v) { return v > POSITIVE; }
int64_t integer_of(double v) { return deck_code(v); }

// One deck item: its value and its flag.
struct Item {
    // Both members are references into the deck arrays, so an Item passed or captured by value
    // still writes to the deck itself.
    double& v;
    int64_t& f;
};

// Rows of the deck arrays by record.
int64_t options_row(int64_t record) { return record <= 16 ? record - 9 : record - 12; }
// The rows are not contiguous by record: 108 starts at row 7 and 109 is at row 34, so rows 8 to 33
// are not reachable through this function. Further examples are 141 to row 50, 160 to 56, 161 to
// 57 and 172 to 67, the last row of the array.
int64_t geometry_row(int64_t record) {
    if (record <= 107) return record - 101;
    if (record == 108) return 7;
    if (record <= 124) return record - 75;
    if (record <= 146) return record - 91;
    if (record == 160) return 56;
    if (record <= 168) return record - 104;
    return record - 105;  // 170, 171, 172
}
// Process and distribution rows by record, as the deck reader files them.
int64_t tube_side_row(int64_t record) { return deck_record_row(SECTION_TUBE_SIDE, record, 0); }
int64_t x_side_row(int64_t record) { return deck_record_row(SECTION_X_SIDE, record, 0); }
int64_t distribution_row(int64_t record, int64_t letter) { return deck_record_row(SECTION_DISTRIBUTION, record, letter); }

// The state of one pass over a deck. The private fields carry decisions from early stages to later
// ones, so a stage is not usable alone or in another order.
class Options {
public:
    // Only references are kept: the core, the deck arrays and the caller's status word must
    // outlive the object, and changes are visible to the caller at once.
    Options(Core& c, DeckArrays& d, int64_t& status) : c_(c), d_(d), status_(status) {}

    // The accessors take record then field, as the deck numbers its items, while the arrays are
    // indexed field first and row second. Keep the swap when adding another accessor.
    Item op(int64_t rec, int64_t f) { return {d_.DTOP(f, options_row(rec)), d_.IDTOP(f, options_row(rec))}; }
    Item gm(int64_t rec, int64_t f) { return {d_.DTGM(f, geometry_row(rec)), d_.IDTGM(f, geometry_row(rec))}; }
    Item ts(int64_t rec, int64_t f) { return {d_.DTPR(f, tube_side_row(rec)), d_.IDTPR(f, tube_side_row(rec))}; }
    Item xs(int64_t rec, int64_t f) { return {d_.DTPR(f, x_side_row(rec)), d_.IDTPR(f, x_side_row(rec))}; }
    Item ds(int64_t rec, int64_t f, int64_t letter = 0) {
        return {d_.DTDS(f, distribution_row(rec, letter)), d_.IDTDS(f, distribution_row(rec, letter))};
    }
    // Input vector positions have no flag, so a default put here leaves no trace that it was not
    // given.
    double& vec(int64_t p) { return d_.WymoInput(p); }

    void run();

private:
    Core& c_;
    DeckArrays& d_;
    int64_t& status_;
    // Copy of the mode word, taken in the first stage. Later stages test this copy, so a change of
    // JOPTNQ after that point would not reach them.
    int64_t mode_ = 0;
    int64_t distribution_ = 0;  // 020.3 as given, before the U-bend correction
    // Zero when the layout is given row by row, which also disables the later comparison with the
    // number of rows.
    int64_t rows_per_pass_ = 0;
    // Method settled by x_side_method. LEGACY_DEFAULTS_B may still change item 110.6, but this
    // copy stays, so each tube type is judged against the same method.
    int64_t method_code_ = 0;
    // Selects the default column: exactly 2 takes the inch values, anything else the metric ones.
    // It is loaded from 010.6 only after the x-side flow direction stage.
    double standard_ = 1;

    // Read afresh from the deck at each call.
    int64_t rows() { return integer_of(gm(105, 2).v); }
    bool mode_in(std::initializer_list<int64_t> modes) const {
        return std::find(modes.begin(), modes.end(), mode_) != modes.end();
    }
    void set_default(Item it, double metric, double inch) { LEGACY_SET_DEFAULT(it.v, it.f, standard_, metric, inch); }
    // The vector has no flag to update, so the flag written by the default routine is dropped.
    void set_vector(int64_t p, double metric, double inch) {
        int64_t scratch = 0;
        LEGACY_SET_DEFAULT(vec(p), scratch, standard_, metric, inch);
    }
    // Raises N by its action word; a fatal one sets the status word. flag: the item flagged 4.
    void raise(int64_t N, int64_t* flag, std::initializer_list<MessageReal> reals = {},
               std::initializer_list<MessageInt> ints = {}, std::optional<MessageLayout> layout = std::nullopt) {
        // Only action word 1 sets the status, and nothing here sets it back, so one fatal message
        // marks the whole step. The item is flagged 4 whatever the action.
        if (raise_message(c_, N, reals, ints, layout) == 1) status_ = 1;
        if (flag) *flag = 4;
    }
    // Stores the message with its table action words and touches neither the status nor a flag. It
    // serves corrections, where the item has already been given a usable value and flag 3.
    void record_directly(int64_t N) {
        RECORD_MESSAGE(c_, N, 0, c_.MESSAGE_TABLES.action_words(message_slot(N, 1)));
    }

    void mode_and_program_word();
    void heat_direction();
    void headers_and_distribution();
    void counts();
    bool single_row();
    void x_side_method();
    bool x_side_flow_direction();
    void bundle_layout();
    void tube_lengths();
    void layout_angle();
    void tube_and_fin_dimensions();
    void fin_checks_and_last_rows();
    void last_row(int64_t j, int64_t beyond, bool further_type);
    void fans_and_design_limits();
    void table_defaults();
    void services_and_rows_per_pass();
    void heat_balance();
    void tube_side_pressure();
    void user_correlations();
    void inlet_distribution();
    void temperature_cross();
    bool x_side_state();
    void process_limits();
    void nozzles();
    void nozzle(int64_t size_position, int64_t wall_position, Item od, Item id, Item count, int64_t N);
    void further_defaults();
    void property_levels();
    void inserts();
};

// The order carries dependencies: the heat direction is needed for the default method, diameters
// for the default pitch, and table defaults for the services check. A stage that returns false
// ends the step, so the later items then keep what the deck gave.
void Options::run() {
    mode_and_program_word();
    heat_direction();
    headers_and_distribution();
    counts();
    if (!single_row()) return;
    x_side_method();
    if (!x_side_flow_direction()) return;
    // Read here because the first stage has filled 010.6 by now. Every set_default and set_vector
    // call depends on it, so none may be moved above this line.
    standard_ = op(10, 6).v;
    bundle_layout();
    tube_lengths();
    layout_angle();
    tube_and_fin_dimensions();
    fin_checks_and_last_rows();
    fans_and_design_limits();
    table_defaults();
    services_and_rows_per_pass();
    heat_balance();
    tube_side_pressure();
    user_correlations();
    inlet_distribution();
    temperature_cross();
    if (!x_side_state()) return;
    process_limits();
    nozzles();
    further_defaults();
    property_levels();
    inserts();
}

// The three items are filled before they are read, so an absent 020.6 acts as 1. The defaults here
// are the same in both standards, hence the fixed 1.0 for the standard.
void Options::mode_and_program_word() {
    if (c_.QCNTRL.JPROGQ < 1) c_.QCNTRL.JPROGQ = 2;
    LEGACY_SET_DEFAULT(op(10, 6).v, op(10, 6).f, 1.0, 1, 1);
    LEGACY_SET_DEFAULT(ts(202, 6).v, ts(202, 6).f, 1.0, 0, 0);
    LEGACY_SET_DEFAULT(op(20, 6).v, op(20, 6).f, 1.0, 1, 1);
    const int64_t T = integer_of(op(20, 5).v);
    const int64_t S = integer_of(op(20, 6).v);
    // For calculation type 3 the mode is 020.6 less 2, with 1 as the exception: 020.6 = 2 gives
    // mode 0, 6 gives 4, 9 gives 7, and 1 gives 9. A pair outside these cases leaves the mode word
    // as it was.
    if (T == 3 && S == 1) c_.QCNTRL.JOPTNQ = 9;
    else if (T == 3 && S >= 2 && S <= 9) c_.QCNTRL.JOPTNQ = S - 2;
    else if (T == 1) c_.QCNTRL.JOPTNQ = 12;
    else if (T == 2) c_.QCNTRL.JOPTNQ = 8;
    else if (T == 4) c_.QCNTRL.JOPTNQ = 13;
    mode_ = c_.QCNTRL.JOPTNQ;
}

// Finds which side is hot: 1 for the tube side being cooled, 2 for it being heated. The first
// evidence found decides, and with no evidence the answer is 1.
void Options::heat_direction() {
    int64_t direction = 1;
    const double q_in = ts(202, 3).v, q_out = ts(202, 4).v;
    const double t_in = ts(204, 1).v, t_out = ts(204, 2).v;
    // Compares an x-side temperature with the tube-side inlet, or with the outlet when no inlet is
    // given. An x-side of 400 K against a tube inlet of 350 K gives 2. Equal temperatures give 1,
    // as does a tube side with neither temperature.
    auto against_tube_side = [&](double x) {
        if (is_set(t_in)) return x > t_in ? 2 : 1;
        if (is_set(t_out)) return x > t_out ? 2 : 1;
        return 1;
    };
    // A rising quality comes first because a boiling stream may show no temperature rise. Once an
    // x-side temperature is set, its comparison is final and the tube-side rise at the end of the
    // chain is not consulted.
    if (is_set(q_in) && is_set(q_out) && q_in < q_out) direction = 2;
    else if (is_set(xs(251, 1).v)) direction = against_tube_side(xs(251, 1).v);
    else if (is_set(xs(252, 1).v)) direction = against_tube_side(xs(252, 1).v);
    else if (is_set(t_in) && is_set(t_out) && t_in < t_out) direction = 2;
    c_.QTHEAT.TUBE_SIDE_HOT_CODE = direction;
    if (direction == 2 && mode_ == 2) raise(MSG_TUBE_SIDE_HEATED_NATURAL_CONVECTION, nullptr);
}

void Options::headers_and_distribution() {
    // Only the flag changes: the value stays missing, so later code must still test the value and
    // not take flag 3 as proof of a usable number.
    for (int64_t f : {2, 3})
        if (!is_set(gm(103, f).v)) gm(103, f).f = 3;
    // Kept before the correction below, because services_and_rows_per_pass judges the distribution
    // the deck asked for and not the corrected one.
    distribution_ = integer_of(op(20, 3).v);
    // A distribution other than 2 is kept only when 103.5 is 1. Otherwise it becomes 2, which is
    // counted as a message but does not fail the step.
    if (distribution_ != 2 && integer_of(gm(103, 5).v) != 1) {
        op(20, 3).v = 2;
        op(20, 3).f = 3;
        COUNT_MESSAGE(c_, MSG_DISTRIBUTION_WITH_U_BENDS);
    }
}

// Checks passes, rows and tubes against their limits. Modes 10, 12 and 13 are exempt, except that
// mode 10 must still give its number of rows. The limits are inclusive: 50 passes, 100 rows and
// 20000 tubes pass.
void Options::counts() {
    const int64_t passes = integer_of(gm(105, 1).v);
    const int64_t tubes = integer_of(gm(109, 1).v);
    const bool sized = !mode_in({10, 12, 13});
    if (passes < 1 && sized) raise(MSG_TUBE_PASSES_MISSING, &gm(105, 1).f);
    if (passes > 50 && sized)
        raise(MSG_MORE_THAN_50_PASSES, &gm(105, 1).f, {}, {{1, passes}, {2, 50}}, MessageLayout{2, 0});
    if (rows() < 1 && !mode_in({12, 13})) raise(MSG_TUBE_ROWS_MISSING, &gm(105, 2).f);
    if (rows() > 100 && sized)
        raise(MSG_MORE_THAN_100_ROWS, &gm(105, 2).f, {}, {{1, rows()}, {2, 100}}, MessageLayout{2, 0});
    // Only counted, yet the count is flagged as in error, so the listing points at it.
    if (tubes > 20000 && sized)
        raise(MSG_MORE_THAN_20000_TUBES, &gm(109, 1).f, {}, {{1, tubes}, {2, 20000}}, MessageLayout{2, 0});
}

// False when the step ends here.
bool Options::single_row() {
    // More than one row, or none, leaves this stage without effect.
    if (rows() != 1) return true;
    // Fin type 8 with a single row has no method to go on with, so the whole step ends here,
    // before the dimension and table defaults.
    if (integer_of(gm(111, 1).v) == 8) {
        raise(MSG_SINGLE_ROW_PLAIN_TUBES, nullptr);
        return false;
    }
    // Method 1 is forced before x_side_method runs, so that stage sees it as a given method and
    // does not choose its own default.
    if (integer_of(gm(110, 6).v) != 1) {
        COUNT_MESSAGE(c_, MSG_SINGLE_ROW_PFR_METHOD);
        gm(110, 6).v = 1;
        gm(110, 6).f = 3;
    }
    COUNT_MESSAGE(c_, MSG_SINGLE_ROW_NOT_VALIDATED);
    return true;
}

// Chooses or corrects the x-side method in 110.6 from the fin type of tube type 1. Fin types of
// further tube types are looked at later, in LEGACY_DEFAULTS_B.
void Options::x_side_method() {
    Item method = gm(110, 6);
    const int64_t F = integer_of(gm(111, 1).v);
    const bool smooth_family = F == FIN_TYPE_TUBE_IN_PLATE || F >= FIN_TYPE_STUD_CIRCULAR;
    if (!positive(method.v)) {
        double code = 2;
        // An absent dimension counts as within range, because the dimension defaults are filled in
        // only later. Those defaults would fit as well: 0.0254 m outside diameter, 433 fins per
        // metre and 0.00028 m thickness all lie inside the three ranges, so a bare deck with a hot
        // tube side can get code 7.
        auto within = [](double v, double lo, double hi) { return !positive(v) || (v >= lo && v <= hi); };
        if (c_.QTHEAT.TUBE_SIDE_HOT_CODE == 1 && within(gm(110, 2).v, 0.025, 0.032) &&
            within(gm(111, 2).v, 350, 440) && within(gm(111, 4).v, 0.00025, 0.00047))
            code = 7;
        // These tests run after the choice of 2 or 7 and overwrite it: the fin type outranks the
        // dimensions.
        if (smooth_family) code = 1;
        if (F == FIN_TYPE_PLAIN) code = 4;
        if (F == FIN_TYPE_SERRATED) code = 3;
        method.v = code;
        method.f = 3;
    } else {
        const int64_t given = integer_of(method.v);
        auto correct = [&](int64_t N, double code) {
            method.v = code;
            method.f = 3;
            record_directly(N);
        };
        // Used where no listed fin type applies: the code stays as given, yet the item is still
        // flagged 3 and the message recorded.
        const double kept = method.v;
        // Only given codes 1 to 4 are checked against the fin type, any other code passes
        // unchanged. Each correction maps to the code that the default choice would have taken: 4
        // for plain, 3 for serrated, 1 for the smooth family and 2 for the lower fin types.
        if (given == 1 && F == FIN_TYPE_PLAIN) correct(MSG_XSIDE_METHOD_1_CORRECTED, 4);
        else if (given == 2 && F > FIN_TYPE_SHOULDER_GROOVED)
            correct(MSG_XSIDE_METHOD_2_CORRECTED, smooth_family ? 1 : F == FIN_TYPE_PLAIN ? 4 : F == FIN_TYPE_SERRATED ? 3 : kept);
        else if (given == 3 && (F == FIN_TYPE_TUBE_IN_PLATE || F == FIN_TYPE_PLAIN || F >= FIN_TYPE_STUD_CIRCULAR))
            correct(MSG_XSIDE_METHOD_3_CORRECTED, F == FIN_TYPE_PLAIN ? 4 : 1);
        else if (given == 4 && F != FIN_TYPE_PLAIN)
            correct(MSG_XSIDE_METHOD_4_CORRECTED, F <= FIN_TYPE_SHOULDER_GROOVED ? 2 : smooth_family ? 1 : F == FIN_TYPE_SERRATED ? 3 : kept);
    }
    method_code_ = integer_of(method.v);
}

// The angle stays in degrees from here on. False when the step ends here.
bool Options::x_side_flow_direction() {
    // The conversion from radians is done in place and without a test, so it must happen once per
    // filled deck: a second run over the same arrays would scale the angle again.
    double& angle = gm(105, 4).v;
    angle = angle * 180.0 / 3.1415926;
    // The window of 0.01 degree absorbs the rounding of the conversion, as the shortened value of
    // pi does not return 90 exactly.
    if (mode_ == 2 && angle > 89.99 && angle < 90.01) {
        raise(MSG_NATURAL_CONVECTION_HORIZONTAL_AIR, nullptr);
        return false;
    }
    return true;
}

// Settles rows per pass and tubes per row, or accepts a layout given row by row, and then checks
// that the bundle is described. The two items set first steer the branches below.
void Options::bundle_layout() {
    set_default(gm(105, 6), 1, 1);
    set_default(gm(106, 3), 1, 1);
    const double passes = gm(105, 1).v, rows_v = gm(105, 2).v, tubes = gm(109, 1).v;
    auto distribute = [&]() {
        // A local copy goes to the layout routine, so what it writes to this argument does not
        // change item 106.1.
        double rows_per_pass = gm(106, 1).v;
        int64_t error = 0;
        DISTRIBUTE_TUBES_PER_ROW(c_.QTHEAT.TUBE_SIDE_HOT_CODE, tubes, rows_v, passes, gm(105, 3).v,
                                 rows_per_pass, gm(106, 2).v, gm(105, 6).v, gm(107, 1).v, d_.DTGM,
                                 c_.QGBUND.JLYBNQ, error);
        if (error != 0) raise(MSG_TUBE_LAYOUT_NOT_BUILT, nullptr);
    };
    if (mode_ > 11 || gm(106, 3).v != 2.0) {
        if (passes >= 1 && tubes >= 1 && rows_v > 1) {
            // More passes than rows gives 1 row per pass, a single pass takes all rows, and
            // otherwise the quotient is cut to a whole number. With 6 rows, 4 passes give 1 and 2
            // passes give 3.
            const double per_pass = passes > rows_v ? 1 : passes == 1 ? rows_v : std::trunc(rows_v / passes);
            set_default(gm(106, 1), per_pass, per_pass);
            // The smaller of two estimates, so that neither a pass nor a row is overfilled. For
            // 120 tubes, 6 rows and 4 passes with 1 row per pass, a pass holds 30 per row but the
            // bundle only 20, so 20 is used.
            const double per_row = std::min((tubes / passes) / gm(106, 1).v, tubes / rows_v);
            set_default(gm(106, 2), per_row, per_row);
            // Modes 12 and 13 get the two counts but no tube layout.
            if (!mode_in({12, 13})) distribute();
        }
    } else if (positive(gm(108, 1).v)) {
        // The layout comes from record 108, so nothing is distributed. The value 2 is what the
        // next lines take as "given".
        c_.QGBUND.JLYBNQ = 2;
    } else {
        distribute();
    }
    // The layout routine receives this word too, so it is read only after the branches. For a
    // given layout the counts are held at zero, since they do not describe it.
    const bool given_layout = c_.QGBUND.JLYBNQ == 2;
    rows_per_pass_ = given_layout ? 0 : integer_of(gm(106, 1).v);
    const int64_t per_row = given_layout ? 0 : integer_of(gm(106, 2).v);
    const int64_t last = integer_of(gm(108, 1).v);
    // These modes may go on without a complete bundle, so the four checks below are skipped. The
    // counts above are stored first, because later stages use them.
    if (mode_in({10, 12, 13})) return;
    // Rows per pass and tubes per row belong together: either alone is an error, and both may be
    // absent only if record 108 gives a layout.
    if (rows_per_pass_ < 1 && per_row < 1 && last < 1) raise(MSG_BUNDLE_NOT_DESCRIBED, nullptr);
    if (rows_per_pass_ < 1 && per_row > 0) raise(MSG_SYMMETRICAL_WITHOUT_ROWS_PER_PASS, nullptr);
    if (rows_per_pass_ > 0 && per_row < 1) raise(MSG_SYMMETRICAL_WITHOUT_TUBES_PER_ROW, nullptr);
    if (integer_of(gm(109, 1).v) < 1) raise(MSG_TUBE_COUNT_MISSING, &gm(109, 1).f);
}

void Options::tube_lengths() {
    // A zero effective length makes the comparison below false for these modes, whatever the total
    // length.
    if (mode_in({12, 13})) gm(109, 2).v = 0;
    Item total = gm(109, 3);
    const double effective = gm(109, 2).v;
    // The 0.01 percent margin lets rounded input through: with 10 m effective, a total of 9.9995 m
    // is accepted, while 9.99 m is reported and replaced by 10 m. A total that is absent or zero
    // is left alone. The message goes first so that it shows the length as given.
    if (total.v >= POSITIVE && total.v < 0.9999 * effective) {
        raise(MSG_TOTAL_LENGTH_BELOW_EFFECTIVE, nullptr, {{1, total.v, LENGTH_KIND}, {2, effective, LENGTH_KIND}}, {},
              MessageLayout{4, c_.QCNTRL.JUNIT(1)});
        total.v = effective;
        total.f = 3;
    }
}

// Works in radians, unlike 105.4. An absent angle becomes about 90 degrees for bundle type 1 and
// 30 for the others, and is then used or cleared depending on 109.6.
void Options::layout_angle() {
    Item angle = gm(109, 5);
    const double bundle_type = gm(105, 3).v;
    if (!positive(angle.v)) {
        angle.v = bundle_type == 1 ? 90 / 57.297 : 30 / 57.297;
        angle.f = 3;
    }
    if (!positive(gm(109, 6).v)) return;
    const double degrees = angle.v * 180.0 / 3.1415926;
    const int64_t type = integer_of(bundle_type);
    // The default of 90 / 57.297 converts back to about 89.998 degrees, so a tolerance is needed
    // for the default itself to count as a right angle.
    const bool near_right = std::abs(degrees - 90) <= 0.01;
    const bool disagrees = (type == 1 && !near_right) || (type > 1 && near_right);
    // Type 1 needs a right angle and types above 1 must not have one. An angle flagged 1 is not
    // compared.
    if (positive(angle.v) && angle.f != 1 && disagrees)
        raise(MSG_LAYOUT_ANGLE_VERSUS_BUNDLE_TYPE, nullptr, {{1, degrees, 0}}, {{1, type}}, MessageLayout{2, 0});
    // With 109.6 given, the angle is cleared together with its flag, even after the message, so
    // only 109.6 goes on to describe the layout.
    angle.v = 0;
    angle.f = 0;
}

// Records of each tube type: OD, ID, wall, fin items, fin material; type 1 first.
struct TubeTypeRecords {
    // The wall is field 3 of its record, and the fin items are fields 1 to 5 of theirs: type,
    // frequency, tip, thickness and root. These positions are the same for the four types, so only
    // the record numbers are tabled.
    int64_t od_rec, od_f, id_rec, id_f, wall_rec, fin_rec, material_rec, material_f;
};
constexpr TubeTypeRecords TUBE_TYPES[4] = {
    {110, 2, 110, 1, 121, 111, 141, 4},
    {120, 2, 120, 1, 122, 114, 142, 1},
    {120, 4, 120, 3, 123, 116, 143, 1},
    {120, 6, 120, 5, 124, 118, 143, 4},
};

// Fills the sizes of each tube type in use, then the pitch, and then compares them. The
// comparisons come last because they need completed diameters.
void Options::tube_and_fin_dimensions() {
    const int64_t types = integer_of(gm(110, 4).v);
    for (int64_t k = 1; k <= 4; ++k) {
        // Type 1 is handled even when 110.4 is absent or zero. The further types go up to the
        // number given there.
        if (k > 1 && types < k) break;
        const TubeTypeRecords& t = TUBE_TYPES[k - 1];
        Item od = gm(t.od_rec, t.od_f), id = gm(t.id_rec, t.id_f), wall = gm(t.wall_rec, 3);
        Item fin = gm(t.fin_rec, 1), freq = gm(t.fin_rec, 2), tip = gm(t.fin_rec, 3), thick = gm(t.fin_rec, 4),
             root = gm(t.fin_rec, 5), mat = gm(t.material_rec, t.material_f);
        // Type 1 must go first: its completed diameters and wall are what the further types
        // inherit for items they leave out.
        LEGACY_DEFAULTS_A({.standard = standard_,
                           .OD = od.v,
                           .OD_flag = od.f,
                           .ID = id.v,
                           .ID_flag = id.f,
                           .wall = wall.v,
                           .wall_flag = wall.f,
                           .OD1 = gm(110, 2).v,
                           .ID1 = gm(110, 1).v,
                           .wall1 = gm(121, 3).v,
                           .fin_type = fin.v,
                           .fin_type_flag = fin.f,
                           .tip = tip.v,
                           .tip_flag = tip.f,
                           .thickness = thick.v,
                           .thickness_flag = thick.f,
                           .frequency = freq.v,
                           .frequency_flag = freq.f,
                           .root = root.v,
                           .root_flag = root.f,
                           .material = mat.v,
                           .material_flag = mat.f});
    }
    // Done after the loop, because the root diameter of type 1 may have been filled in there.
    gm(110, 3).v = gm(111, 5).v;
    if (!is_set(gm(110, 1).v)) raise(MSG_TYPE_1_INSIDE_DIAMETER_MISSING, &gm(110, 1).f);
    // Type 8 gets zeros for its five fin items, so later reads meet a number and not the missing
    // marker.
    if (integer_of(gm(111, 1).v) == 8)
        for (int64_t f = 2; f <= 6; ++f) {
            gm(111, f).v = 0;
            gm(111, f).f = 1;
        }
    if (!positive(gm(107, 6).v)) gm(107, 6).v = 1;
    Item pitch = gm(109, 4);
    // Needs the completed outside diameter of type 1. A 25.4 mm tube gets a pitch of about 60 mm,
    // a little above the default fin tip of 2.25 diameters (57.15 mm).
    if (!positive(pitch.v)) LEGACY_SET_DEFAULT(pitch.v, pitch.f, standard_, 2.3622 * gm(110, 2).v, 2.3622 * gm(110, 2).v);
    const MessageLayout shown{6, c_.QCNTRL.JUNIT(1)};
    // Runs over all four types whatever the count, since a type without a positive outside
    // diameter drops out by itself.
    for (int64_t k = 1; k <= 4; ++k) {
        const TubeTypeRecords& t = TUBE_TYPES[k - 1];
        Item od = gm(t.od_rec, t.od_f), id = gm(t.id_rec, t.id_f);
        // The type's own inside diameter is the item in error.
        if (positive(gm(110, 1).v) && positive(od.v) && id.v >= od.v)
            raise(MSG_INSIDE_DIAMETER_NOT_BELOW_OUTSIDE, &id.f, {{1, id.v, LENGTH_KIND}, {2, od.v, LENGTH_KIND}},
                  {{1, k}, {2, k}}, shown);
    }
    // An unset outside diameter holds the marker, which lies below any set pitch, so unused types
    // raise nothing here. A pitch equal to the diameter is accepted.
    for (int64_t k = 1; k <= 4; ++k) {
        const TubeTypeRecords& t = TUBE_TYPES[k - 1];
        const double od = gm(t.od_rec, t.od_f).v;
        if (pitch.v < od)
            raise(MSG_TRANSVERSE_PITCH_BELOW_OUTSIDE_DIAMETER, &pitch.f,
                  {{1, pitch.v, LENGTH_KIND}, {2, od, LENGTH_KIND}}, {{1, k}}, MessageLayout{5, c_.QCNTRL.JUNIT(1)});
    }
}

// Checks the last row that a tube type occupies. With 6 rows, a last row of 8 is raised as beyond
// the bundle. An absent one matters only if another type follows, because the next type would have
// no starting row.
void Options::last_row(int64_t j, int64_t beyond, bool further_type) {
    Item last = gm(113, j);
    const int64_t L = integer_of(last.v);
    if (rows() < L) raise(beyond, &last.f, {}, {{1, L}, {2, rows()}}, MessageLayout{2, 0});
    if (L < 1 && further_type) raise(MSG_LAST_ROW_OF_TYPE_MISSING, &last.f);
}

// Runs the fin checks once for each type in use. They may correct tip, root, thickness and the
// shared method item, so they follow the dimension defaults.
void Options::fin_checks_and_last_rows() {
    const int64_t types = integer_of(gm(110, 4).v);
    Item method = gm(110, 6);
    for (int64_t k = 1; k <= 4; ++k) {
        if (k > 1 && types < k) break;
        const TubeTypeRecords& t = TUBE_TYPES[k - 1];
        Item tip = gm(t.fin_rec, 3), thick = gm(t.fin_rec, 4), root = gm(t.fin_rec, 5);
        LEGACY_DEFAULTS_B(c_, gm(t.fin_rec, 1).v, gm(110, 5).v, method_code_, gm(109, 4).v, method.v, method.f,
                          tip.v, tip.f, root.v, root.f, gm(t.od_rec, t.od_f).v, gm(t.fin_rec, 2).v, thick.v,
                          thick.f, c_.QCNTRL.JUNIT(1), status_);
        // Last rows of the types so far; a fourth type has no last-row item.
        if (k == 2) {
            // Reached only with at least two types, so the last row of type 1 is required here,
            // while that of type 2 is required only if there is a third. A bundle with one type
            // needs none.
            last_row(1, MSG_LAST_ROW_BEYOND_ROWS_TYPE_1, true);
            last_row(2, MSG_LAST_ROW_BEYOND_ROWS_TYPE_2, types >= 3);
        }
        if (k == 3) last_row(3, MSG_LAST_ROW_BEYOND_ROWS_TYPE_3, types >= 4);
    }
}

void Options::fans_and_design_limits() {
    // Marks the two items as defaulted while they are still empty. The value of 161.1 follows in
    // table_defaults from the fan diameter, and there its flag is deliberately left alone.
    for (int64_t f : {1, 2})
        if (!is_set(gm(161, f).v)) gm(161, f).f = 3;
    // Tests position 129 as the deck gave it, because its default of 1 is set later by the table.
    // The flag of 102.3 is not updated.
    if (vec(129) <= 1) {
        int64_t scratch = 0;
        LEGACY_SET_DEFAULT(gm(102, 3).v, scratch, standard_, 2, 2);
    }
    if (!is_set(gm(162, 3).v)) gm(162, 3).f = 3;
    // Any value whose whole part is below 1 is replaced, so a typed 0 is too. The flags of these
    // two items stay as they are.
    if (integer_of(gm(162, 1).v) < 1) gm(162, 1).v = 95;
    if (integer_of(gm(162, 2).v) < 1) gm(162, 2).v = 65;
    // The limits for mode 10 go in before the table, whose own values for 170.1 to 170.4 then find
    // the items set. So an absent 170.1 becomes 16 in this mode and 10 or 9.144 in the others, and
    // 170.3 is bounded by the deck's rows instead of 16.
    if (mode_ != 10) return;
    auto limit = [](Item it, bool missing, double v) {
        if (!missing) return;
        it.v = v;
        it.f = 3;
    };
    limit(gm(170, 1), !positive(gm(170, 1).v), 16);
    limit(gm(170, 2), !positive(gm(170, 2).v), 4);
    limit(gm(170, 3), integer_of(gm(170, 3).v) < 1, gm(105, 2).v);
    limit(gm(170, 4), integer_of(gm(170, 4).v) < 1, 1);
}

// Where a row of the defaults table lives.
enum class At { VECTOR, GEOMETRY, TUBE_SIDE, X_SIDE };
// How its default is found: a plain value, or worked from other values as they stand.
enum class Rule {
    VALUE,
    OUTLET_MIN,       // X + 0.1 (T - X)
    OUTLET_MAX,       // X + 0.8 (T - X)
    DRY_AIR,          // only when x-side 250.1 is exactly 1
    DESIGN_PRESSURE,  // only when not positive
    DESIGN_TEMPERATURE,
    MOTOR_LENGTH,     // ratio (position `from`) x motor length, position 22
    FAN_DIAMETER,     // ratio x fan diameter 162.3, when that is set
    PLENUM_DEPTH,     // the same into 161.1, through a scratch flag
    RING_LENGTH,      // ratio x position 138, when that is set
    BY_MODE,          // 1 in checking mode, otherwise 2
};
// One step of the default table. For a derived rule the two default columns are ignored and worked
// out when the row is reached.
struct DefaultRow {
    At at;
    int64_t record;  // or the vector position
    int64_t field;
    double metric;
    double inch;
    Rule rule = Rule::VALUE;
    int64_t from = 0;  // the ratio's position for a derived row
};
constexpr double SAME = -1.0e30;  // the inch default equals the metric one

// The order of rows matters, as a derived row reads what earlier rows have filled. Position 22 and
// the ratio must precede a motor length row: 0.5 at 22 and 0.1 at 36 give 0.05 at 135. In the same
// way 26 feeds 138, and 138 with 42 feeds 137. Insert new rows after their sources.
constexpr DefaultRow TABLE_DEFAULTS[] = {
    {At::VECTOR, 124, 0, 10, SAME},
    {At::VECTOR, 122, 0, 0, SAME, Rule::OUTLET_MIN},
    {At::VECTOR, 123, 0, 0, SAME, Rule::OUTLET_MAX},
    {At::VECTOR, 126, 0, 28800000, SAME},
    {At::VECTOR, 127, 0, 0.06, SAME},
    {At::VECTOR, 128, 0, 1, SAME},
    {At::VECTOR, 129, 0, 1, SAME},
    {At::VECTOR, 125, 0, 15, SAME},
    {At::X_SIDE, 265, 4, 6, SAME, Rule::DRY_AIR},
    {At::GEOMETRY, 170, 1, 10, 9.144},
    {At::GEOMETRY, 170, 2, 2, 1.8288},
    {At::GEOMETRY, 170, 5, 0.5, 0.6096},
    {At::GEOMETRY, 171, 3, 6, 4.8768},
    {At::GEOMETRY, 171, 4, 1, 0.9144},
    {At::GEOMETRY, 171, 1, 3, 2.4384},
    {At::GEOMETRY, 171, 2, 1, 0.9144},
    {At::GEOMETRY, 172, 3, 1, SAME},
    {At::VECTOR, 96, 0, 100, SAME},
    {At::VECTOR, 97, 0, 1, SAME},
    {At::GEOMETRY, 172, 2, 1, SAME},
    {At::GEOMETRY, 172, 4, 1, SAME},
    {At::GEOMETRY, 170, 3, 16, SAME},
    {At::GEOMETRY, 170, 4, 1, SAME},
    {At::GEOMETRY, 171, 6, 3, SAME},
    {At::GEOMETRY, 171, 5, 8, SAME},
    {At::VECTOR, 93, 0, 1, SAME},
    {At::GEOMETRY, 172, 5, 0, SAME, Rule::DESIGN_PRESSURE},
    {At::GEOMETRY, 172, 6, 0, SAME, Rule::DESIGN_TEMPERATURE},
    {At::GEOMETRY, 142, 6, 1, SAME},
    {At::TUBE_SIDE, 210, 3, 1, SAME},
    {At::TUBE_SIDE, 221, 4, 1, SAME},
    {At::GEOMETRY, 106, 6, 0.025, 0.0254},
    {At::GEOMETRY, 106, 4, 1.828, 1.8288},
    {At::GEOMETRY, 110, 5, 1, SAME},
    {At::GEOMETRY, 102, 5, 0, SAME},
    {At::GEOMETRY, 162, 5, 2, SAME},
    {At::GEOMETRY, 102, 4, 1, SAME},
    {At::VECTOR, 121, 0, 1, SAME},
    {At::GEOMETRY, 160, 6, 0, SAME},
    {At::GEOMETRY, 160, 5, 0, SAME},
    {At::GEOMETRY, 160, 1, 0, SAME},
    {At::GEOMETRY, 160, 4, 0, SAME},
    {At::GEOMETRY, 160, 3, 0, SAME},
    {At::VECTOR, 69, 0, 0.15, 0.1524},
    {At::VECTOR, 31, 0, 1.5, SAME},
    {At::VECTOR, 1, 0, 0.75, 0.762},
    {At::VECTOR, 32, 0, 0, SAME},
    {At::VECTOR, 33, 0, 0, SAME},
    {At::VECTOR, 83, 0, 2, SAME},
    {At::VECTOR, 152, 0, 1, SAME},
    {At::VECTOR, 153, 0, 1, SAME},
    {At::VECTOR, 154, 0, 1, SAME},
    {At::VECTOR, 5, 0, 1.5, 1.524},
    {At::VECTOR, 2, 0, 0.1, 0.1016},
    {At::VECTOR, 3, 0, 0, SAME},
    {At::VECTOR, 4, 0, 1, 0.9144},
    {At::VECTOR, 84, 0, 1, SAME},
    {At::VECTOR, 6, 0, 0.8, 0.8128},
    {At::VECTOR, 7, 0, 0.75, 0.762},
    {At::VECTOR, 85, 0, 0, SAME},
    {At::VECTOR, 8, 0, 1, 0.9144},
    {At::VECTOR, 9, 0, 2, 1.9812},
    {At::VECTOR, 82, 0, 0, SAME},
    {At::VECTOR, 86, 0, 0.2, 0.2032},
    {At::VECTOR, 10, 0, 0.3, 0.3048},
    {At::VECTOR, 87, 0, 0.2, 0.2032},
    {At::VECTOR, 11, 0, 0, SAME},
    {At::VECTOR, 63, 0, 0.1, 0.1016},
    {At::VECTOR, 34, 0, 0.05, 0.0508},
    {At::VECTOR, 35, 0, 2, SAME},
    {At::VECTOR, 21, 0, 0.35, 0.3556},
    {At::VECTOR, 22, 0, 0.5, 0.4572},
    {At::VECTOR, 23, 0, 1, 0.9144},
    {At::VECTOR, 24, 0, 1, 0.9144},
    {At::VECTOR, 36, 0, 0.1, SAME},
    {At::VECTOR, 135, 0, 0, SAME, Rule::MOTOR_LENGTH, 36},
    {At::VECTOR, 37, 0, 0.9, SAME},
    // A diameter ratio times the motor length, as the structure checks of the newer route do.
    {At::VECTOR, 133, 0, 0, SAME, Rule::MOTOR_LENGTH, 37},
    {At::VECTOR, 38, 0, 0.08, SAME},
    {At::VECTOR, 131, 0, 0, SAME, Rule::MOTOR_LENGTH, 38},
    {At::VECTOR, 39, 0, 0.2, SAME},
    {At::VECTOR, 130, 0, 0, SAME, Rule::MOTOR_LENGTH, 39},
    {At::VECTOR, 51, 0, 0, SAME},
    {At::VECTOR, 52, 0, 0, SAME},
    {At::VECTOR, 25, 0, 0.15, 0.1524},
    {At::VECTOR, 61, 0, 0.1, 0.1016},
    {At::VECTOR, 67, 0, 0.1, 0.1016},
    {At::VECTOR, 40, 0, 1.1, SAME},
    {At::VECTOR, 136, 0, 0, SAME, Rule::FAN_DIAMETER, 40},
    {At::VECTOR, 41, 0, 0.4, SAME},
    {At::GEOMETRY, 161, 1, 0, SAME, Rule::PLENUM_DEPTH, 41},
    {At::VECTOR, 26, 0, 0.15, SAME},
    {At::VECTOR, 138, 0, 0, SAME, Rule::FAN_DIAMETER, 26},
    {At::VECTOR, 42, 0, 0.5, SAME},
    {At::VECTOR, 137, 0, 0, SAME, Rule::RING_LENGTH, 42},
    {At::VECTOR, 12, 0, 2.1, 2.0828},
    {At::VECTOR, 27, 0, 1.1, SAME},
    {At::VECTOR, 134, 0, 0, SAME, Rule::MOTOR_LENGTH, 27},
    {At::VECTOR, 28, 0, 0.05, 0.0508},
    {At::VECTOR, 70, 0, 0.05, 0.0508},
    {At::VECTOR, 64, 0, 0.05, 0.0508},
    {At::VECTOR, 65, 0, 0.05, 0.0508},
    {At::VECTOR, 66, 0, 0.05, 0.0508},
    {At::VECTOR, 62, 0, 0.075, 0.0762},
    {At::VECTOR, 29, 0, 0.15, SAME},
    {At::VECTOR, 132, 0, 0, SAME, Rule::MOTOR_LENGTH, 29},
    {At::VECTOR, 68, 0, 0.02, 0.01905},
    {At::VECTOR, 30, 0, 0, SAME},
    {At::VECTOR, 91, 0, 0.3, 0.3048},
    {At::VECTOR, 92, 0, 0.3, 0.3048},
    {At::VECTOR, 98, 0, 0.22, SAME},
    {At::VECTOR, 144, 0, 1, SAME},
    {At::VECTOR, 145, 0, 1, SAME},
    {At::VECTOR, 146, 0, 1, SAME},
    {At::VECTOR, 147, 0, 1, SAME},
    {At::VECTOR, 148, 0, 0, SAME, Rule::BY_MODE},
    {At::VECTOR, 149, 0, 0, SAME, Rule::BY_MODE},
    {At::VECTOR, 150, 0, 0, SAME, Rule::BY_MODE},
    {At::VECTOR, 151, 0, 0, SAME, Rule::BY_MODE},
    {At::VECTOR, 161, 0, 0, SAME},
    {At::VECTOR, 160, 0, 0, SAME},
    {At::VECTOR, 162, 0, 0, SAME},
};

// Walks the table once: finds the target, works out its default, and stores it only if the target
// is missing. The values read ahead of the loop are not targets of the table, so they stay valid
// throughout.
void Options::table_defaults() {
    const double X = xs(251, 1).v, T = ts(204, 1).v, P = ts(204, 3).v;
    const double fan_diameter = gm(162, 3).v;
    for (const DefaultRow& r : TABLE_DEFAULTS) {
        // Fresh for each row. It takes the flag of targets without one, so the common default call
        // needs no special case.
        int64_t scratch = 0;
        double* value = nullptr;
        int64_t* flag = &scratch;
        switch (r.at) {
            case At::VECTOR: value = &vec(r.record); break;
            case At::GEOMETRY:
                value = &gm(r.record, r.field).v;
                // The fan stage has already flagged a missing 161.1 with 3, and without a fan
                // diameter it would stay empty, so this rule leaves the real flag alone.
                if (r.rule != Rule::PLENUM_DEPTH) flag = &gm(r.record, r.field).f;
                break;
            case At::TUBE_SIDE: {
                Item it = ts(r.record, r.field);
                value = &it.v;
                flag = &it.f;
                break;
            }
            case At::X_SIDE: {
                Item it = xs(r.record, r.field);
                value = &it.v;
                flag = &it.f;
                break;
            }
        }
        double metric = r.metric;
        double inch = r.inch == SAME ? r.metric : r.inch;
        switch (r.rule) {
            case Rule::VALUE: break;
            // A tenth of the way from the x-side inlet to the tube-side inlet: 300 K and 400 K
            // give 310 K. The row after it uses eight tenths, which gives 380 K. The formula holds
            // for either direction of heat flow.
            case Rule::OUTLET_MIN: metric = inch = X + 0.1 * (T - X); break;
            case Rule::OUTLET_MAX: metric = inch = X + 0.8 * (T - X); break;
            case Rule::DRY_AIR:
                if (xs(250, 1).v != 1.0) continue;
                break;
            // The design pressure is 1.25 times the inlet pressure, rounded up. An inlet of 10 bar
            // gives 12.5, which becomes 13 bar.
            case Rule::DESIGN_PRESSURE:
                if (positive(*value)) continue;
                // Rounded up to whole bars, or to steps of 50 psi; an exact step is not raised.
                metric = std::trunc(1.25 * P / 100000 + 0.99) * 100000;
                // The same 10 bar inlet is 181.3 psi after the factor, or 3.63 steps of 50, and
                // becomes 200 psi. The small addition keeps the stored value from falling just
                // under the step.
                inch = std::trunc(1.25 * P / 6894.757 / 50 + 0.99) * 50 * 6894.757 + 1.0e-5;
                break;
            // The tube-side inlet plus 100 K, rounded up in steps of 50 except when it lies less
            // than about 0.01 of a step above one. For 400 K the sum is 226.85 °C, which becomes
            // 250 °C (523.15 K) in metric form. In inch form 440.3 °F becomes 450 °F, about 505.4
            // K.
            case Rule::DESIGN_TEMPERATURE: {
                if (positive(*value) || !positive(T)) continue;
                const double I = T + 100;
                metric = std::trunc((I - 273.15) / 50 + 0.99) * 50 + 273.15;
                inch = ((std::trunc(((I - 273.15) * 1.8 + 32) / 50 + 0.99) * 50 - 32) / 1.8) + 273.15;
                break;
            }
            case Rule::MOTOR_LENGTH: metric = inch = vec(r.from) * vec(22); break;
            case Rule::FAN_DIAMETER:
            case Rule::PLENUM_DEPTH:
                // Without a fan diameter the ratio has nothing to scale, so the target stays
                // missing instead of receiving a product with the marker.
                if (!is_set(fan_diameter)) continue;
                metric = inch = vec(r.from) * fan_diameter;
                break;
            case Rule::RING_LENGTH:
                // Position 138 itself depends on the fan diameter, so a missing diameter also
                // leaves this target missing.
                if (!is_set(vec(138))) continue;
                metric = inch = vec(r.from) * vec(138);
                break;
            case Rule::BY_MODE: metric = inch = mode_ == 8 ? 1 : 2; break;
        }
        LEGACY_SET_DEFAULT(*value, *flag, standard_, metric, inch);
    }
}

// Must follow table_defaults: positions 160 and 162 default to 0, so switching services on through
// 161 without giving them falls outside the ranges and switches it off again.
void Options::services_and_rows_per_pass() {
    if (integer_of(vec(161)) == 1) {
        // Accepted are 0.01 to 0.98 for the air share and 0.05 to 1000000 for the width, ends
        // included.
        const double air = vec(160), width = vec(162);
        if (air < 0.01 || air > 0.98 || width < 0.05 || width > 1000000) {
            vec(161) = 0;
            COUNT_MESSAGE(c_, MSG_SERVICES_PER_BAY_OUT_OF_RANGE);
        }
        // Tested even if the range check has just cleared the switch, so both messages can be
        // counted for one deck.
        if (mode_ != 9) {
            vec(161) = 0;
            COUNT_MESSAGE(c_, MSG_SERVICES_PER_BAY_OUTSIDE_MODE_9);
        }
    }
    // Uses the distribution as given, so the message also appears when the header stage has
    // already set 020.3 to 2.
    if (distribution_ == 1 && mode_ != 0 && mode_ != 9) {
        COUNT_MESSAGE(c_, MSG_DISTRIBUTION_NEEDS_SIMU_OR_SIM0);
        op(20, 3).v = 2;
        op(20, 3).f = 3;
    }
    if (rows_per_pass_ > rows())
        raise(MSG_ROWS_PER_PASS_ABOVE_ROWS, &gm(106, 1).f, {}, {{1, rows_per_pass_}, {2, rows()}}, MessageLayout{2, 0});
}

// Stage 16: can the heat balance of the case be closed? Each missing item of the balance is
// reported, by calculation type and whether the heat load is given.
void Options::heat_balance() {
    // Q is the heat load, W the flows, V the face velocity, and XI and XO the x-side end
    // temperatures. The tests below ask whether the remaining items can supply a missing one.
    const bool Q = is_set(ts(205, 1).v), WT = is_set(ts(202, 2).v), WX = is_set(xs(202, 2).v);
    const bool V = is_set(xs(265, 1).v), XI = is_set(xs(251, 1).v), XO = is_set(xs(252, 1).v);
    // A quality given as anything but the marker itself defines its end, so 0.0 does.
    const bool in = is_set(ts(204, 1).v) || ts(202, 3).v != MISSING_VALUE;
    const bool out = is_set(ts(204, 2).v) || ts(202, 4).v != MISSING_VALUE;
    const bool ends = in && out;
    if (!Q) {
        int64_t& start = c_.QCNTRL.BALANCE_START;
        // Set to 1 when the x-side alone fixes the heat load and the tube side lacks its flow or
        // an end. With a given heat load the word is not written, so it keeps its earlier content.
        start = XI && XO && WX && (!WT || !ends) ? 1 : 0;
    }
    const int64_t C = deck_integer_part(op(20, 5).v);
    bool m507 = false, m545 = false, m546 = false, m524 = false, m547 = false;
    const bool air = WX || V;  // a face velocity stands in for the x-side flow when checking
    switch (C) {
        case 1:
            // With the heat load known each side closes by itself: a flow follows from both ends,
            // and an inlet from flow and outlet. A missing tube flow with both tube ends given is
            // therefore no error.
            if (Q) {
                m507 = !WT && !ends;
                m545 = !in && (!WT || !out);
                m524 = !WX && (!XI || !XO);
                m547 = !XI && (!WX || !XO);
            } else {
                // Without a heat load one side must supply it, so a missing item is forgiven only
                // if all the others are there. If the tube flow and the tube outlet are both
                // absent, both are reported.
                m507 = !WT && (!ends || !WX || !XI || !XO);
                m524 = !WX && (!ends || !WT || !XI || !XO);
                m545 = !in && !(WT && WX && XI && XO && out);
                m546 = !out && !(WT && WX && XI && XO && in);
                m547 = !XI && !(WT && WX && XO && ends);
            }
            break;
        case 2:
            // The x-side inlet is not examined in this branch. If it is absent, inlet_distribution
            // reports it unless record 604 stands in for it.
            if (Q) {
                m507 = !WT && !ends;
                m545 = !in && (!WT || !out);
                m524 = !air && (!XI || !XO);
            } else {
                m507 = !WT && !(ends && air && XI && XO);
                m524 = !air && (!ends || !WT || !XI || !XO);
                m545 = !in && !(WT && out && air && XI && XO);
                m546 = !out && !(WT && in && air && XI && XO);
                m547 = !XI && !(WT && ends && air && XO);
            }
            break;
        case 3:
            // Each mode is excused from the item it leaves open: x-side flow in 4, 6 and 7, tube
            // inlet in 1, tube outlet in 0, 2 and 9, tube flow in 3. The x-side inlet is required
            // in all of them.
            m547 = !XI;
            m524 = !mode_in({4, 6, 7}) && !air;
            m545 = mode_ != 1 && !in;
            m546 = !mode_in({0, 2, 9}) && !out;
            m507 = mode_ != 3 && !WT;
            break;
        default: return;
    }
    // Raised in the order of the cell.
    struct Raise { bool on; int64_t N; int64_t* flag; };
    // The order fixes the sequence in which messages are stored, and it differs between the three
    // lists. The flag pointers lead into the deck, so raising a message also marks the item.
    const Raise by_type_1_set[] = {
        {m507, MSG_TUBE_FLOW_MISSING_FOR_BALANCE, &ts(202, 2).f},
        {m545, MSG_TUBE_INLET_MISSING_FOR_BALANCE, &ts(204, 1).f},
        {m524, MSG_XSIDE_FLOW_MISSING_FOR_BALANCE, &xs(202, 2).f},
        {m547, MSG_XSIDE_INLET_TEMPERATURE_MISSING, &xs(251, 1).f},
    };
    const Raise by_type_1_unset[] = {
        {m507, MSG_TUBE_FLOW_MISSING_FOR_BALANCE, &ts(202, 2).f},
        {m524, MSG_XSIDE_FLOW_MISSING_FOR_BALANCE, &xs(202, 2).f},
        {m545, MSG_TUBE_INLET_MISSING_FOR_BALANCE, &ts(204, 1).f},
        {m546, MSG_TUBE_OUTLET_MISSING_FOR_BALANCE, &ts(204, 2).f},
        {m547, MSG_XSIDE_INLET_TEMPERATURE_MISSING, &xs(251, 1).f},
    };
    const Raise by_type_3[] = {
        {m547, MSG_XSIDE_INLET_TEMPERATURE_MISSING, &xs(251, 1).f},
        {m524, MSG_XSIDE_FLOW_MISSING_FOR_BALANCE, &xs(202, 2).f},
        {m545, MSG_TUBE_INLET_MISSING_FOR_BALANCE, &ts(204, 1).f},
        {m546, MSG_TUBE_OUTLET_MISSING_FOR_BALANCE, &ts(204, 2).f},
        {m507, MSG_TUBE_FLOW_MISSING_FOR_BALANCE, &ts(202, 2).f},
    };
    auto raise_all = [&](const auto& list) {
        for (const Raise& r : list)
            if (r.on) raise(r.N, r.flag);
    };
    // Type 2 shares the lists of type 1. Where it does not test an item, the corresponding switch
    // is still false and nothing is raised.
    if (C == 3) raise_all(by_type_3);
    else if (Q) raise_all(by_type_1_set);
    else raise_all(by_type_1_unset);
}

// Stage 17.
void Options::tube_side_pressure() {
    Item P = ts(204, 3), drop = ts(204, 4);
    // Both the default drop and the comparison need the inlet pressure, so its absence ends the
    // stage.
    if (!is_set(P.v)) {
        raise(MSG_TUBE_INLET_PRESSURE_MISSING, &P.f);
        return;
    }
    if (!is_set(drop.v)) {
        // A missing drop first takes the allowed drop of 270.2, with its flag unchanged. Failing
        // that it takes a tenth of the inlet pressure, so 5 bar gives 0.5 bar.
        if (is_set(xs(270, 2).v)) {
            drop.v = xs(270, 2).v;
        } else {
            drop.v = 0.1 * P.v;
            drop.f = 3;
        }
    }
    // Equality is an error too, since it would leave no outlet pressure.
    if (drop.v >= P.v)
        raise(MSG_TUBE_DROP_NOT_BELOW_INLET_PRESSURE, &drop.f, {{1, drop.v, 13}, {2, P.v, 12}}, {},
              MessageLayout{4, c_.QCNTRL.JUNIT(2)});
}

// Stage 18: the user x-side equations of fin types 1-4.
void Options::user_correlations() {
    constexpr int64_t RECORDS[4] = {256, 257, 261, 262};
    bool exponent = false;
    for (int64_t r : RECORDS) exponent = exponent || positive(xs(r, 5).v);
    // One message covers the four records, whichever of them carries the exponent, while the
    // scaling factors below are reported one by one.
    if (exponent) raise(MSG_PRANDTL_EXPONENT_NOT_NEEDED, nullptr);
    constexpr int64_t SCALING_GIVEN[4] = {MSG_HEAT_SCALING_FOR_FIN_TYPE_1, MSG_HEAT_SCALING_FOR_FIN_TYPE_2,
                                          MSG_HEAT_SCALING_FOR_FIN_TYPE_3, MSG_HEAT_SCALING_FOR_FIN_TYPE_4};
    for (int64_t k = 1; k <= 4; ++k) {
        const double factor = xs(RECORDS[k - 1], 6).v;
        if (positive(factor)) raise(SCALING_GIVEN[k - 1], nullptr, {{1, factor, 0}}, {}, MessageLayout{1, 0});
    }
}

// Stage 19. The code 10 x along + across names the last element, so one entry covers the grid.
void Options::inlet_distribution() {
    Item along = ds(602, 1), across = ds(602, 2);
    // A grid given in one direction only is taken as one element wide in the other.
    if (along.v >= 1 && !is_set(across.v)) across.v = 1;
    else if (!is_set(along.v) && across.v >= 1) along.v = 1;
    const double XI = xs(251, 1).v;
    // A grid of one element needs no distribution entries. For 4 along and 3 across the code of
    // the last element is 43.
    if (along.v > 1 || across.v > 1) {
        const double last = 10 * along.v + across.v;
        // When only one of the two distributions is given, the other is made uniform by a single
        // entry for the last element: the x-side inlet temperature for record 604, the ratio 1 for
        // record 603. If both or neither are given, nothing is added.
        if (positive(ds(603, 1).v) && !is_set(ds(604, 1).v)) {
            ds(604, 1).v = last;
            ds(604, 2).v = XI;
        } else if (positive(ds(604, 1).v) && !is_set(ds(603, 1).v)) {
            ds(603, 1).v = last;
            ds(603, 2).v = 1.0;
        }
    }
    // A temperature distribution in record 604 may take the place of the single inlet temperature.
    // Only when both are absent is the item in error.
    if (!is_set(XI) && !is_set(ds(604, 1).v)) raise(MSG_XSIDE_INLET_TEMPERATURE_MISSING, &xs(251, 1).f);
}

// Stage 20: the tube-side outlet may not cross the x-side inlet.
void Options::temperature_cross() {
    const double TI = ts(204, 1).v, TO = ts(204, 2).v, XI = xs(251, 1).v;
    // TO is not tested for being set, because the marker cannot exceed a set TI. The cooled case
    // relies on the same fact the other way round. As an example, a tube stream heated from 300 to
    // 350 K by an x-side entering at 340 K is a cross, while exactly 350 K is not.
    const bool heated_cross = is_set(TI) && is_set(XI) && TO > TI && XI < TO;
    const bool cooled_cross = is_set(TO) && is_set(XI) && TO < TI && XI > TO;
    if (heated_cross || cooled_cross)
        raise(MSG_TUBE_OUTLET_CROSSES_XSIDE_INLET, nullptr, {{1, TO, 3}, {2, TI, 3}, {3, XI, 3}}, {},
              MessageLayout{6, c_.QCNTRL.JUNIT(2)});
}

// Stage 21: x-side kind, inlet pressure and humidity. False when the step ends at 573.
bool Options::x_side_state() {
    // Kinds above 3 are treated as 3. Kind 1 is dry air and kind 2 the moist air whose saturation
    // is worked out below.
    const int64_t K = std::min<int64_t>(integer_of(xs(250, 1).v), 3);
    set_vector(139, 1, 1);
    Item drop = xs(204, 4), altitude = xs(251, 6);
    if (!positive(drop.v)) {
        drop.v = 200;
        drop.f = 3;
    }
    if (!positive(altitude.v)) {
        altitude.v = 0;
        altitude.f = 3;
    }
    double PI = xs(204, 3).v;
    // With position 139 at 1 the inlet pressure is the gauge value 251.2 on top of the atmospheric
    // pressure at the given altitude. The polynomial gives 101326.2 Pa at 0 and about 89877 Pa at
    // 1000 m. Otherwise 204.3 is used as it stands.
    if (vec(139) == 1.0) {
        const double h = altitude.v;
        PI = xs(251, 2).v + (((0.0005774026 - 1.34343e-8 * h) * h - 12.01363) * h + 101326.2);
    }
    Item U = xs(251, 4);
    if (K == 1 && positive(U.v)) raise(MSG_HUMIDITY_FOR_DRY_AIR, nullptr);
    const double XI = xs(251, 1).v;
    // Saturation concerns moist air only and needs an inlet temperature. Everything else leaves
    // here, with the saturation words not written.
    if (K != 2 || !positive(XI)) return true;
    double PS = 0, celsius = XI - 273.15;
    WATER_STEAM_PROPERTY(PS, celsius, 8);
    c_.UARINL.SATURATION_PRESSURE = PS;
    // Air at or above its boiling point (or without an inlet pressure) has no finite saturation
    // ratio: the word is left unset and no humidity is lowered to it, never to a negative ratio.
    const bool finite = PI > PS;
    // The usual ratio of water to dry air mass: a saturation pressure of 5000 Pa at 101326 Pa
    // total gives about 0.0323.
    const double WS = finite ? 0.6215469613259669 * PS / (PI - PS) : MISSING_VALUE;
    c_.UARINL.SATURATION_RATIO = WS;
    // Tells how the humidity in 251.4 is expressed: 1 as a ratio to dry air, 2 as relative
    // humidity in percent.
    const int64_t H = integer_of(xs(251, 3).v);
    const double given = U.v;
    const int64_t unit_set = c_.QCNTRL.JUNIT(3);
    // At this pressure quotient the saturation ratio reaches 0.8, so above it the fixed limit of
    // 0.8 applies in place of the saturation ratio. The branch also catches air past its boiling
    // point.
    if (H == 1 && PS / PI > 0.5627671978235522) {
        if (U.v > 0.8) {
            U.v = 0.8;
            U.f = 3;
            raise(MSG_HUMIDITY_RATIO_ABOVE_LIMIT, nullptr, {{1, XI, 3}, {2, PI, 12}, {3, given, 0}}, {},
                  MessageLayout{5, unit_set});
        }
    } else if (H == 2 && PS >= PI) {
        // A relative humidity has no meaning when the saturation pressure reaches the total
        // pressure, so the step ends without the remaining limits, nozzles and property levels.
        raise(MSG_RELATIVE_HUMIDITY_INDETERMINATE, nullptr, {{1, XI, 3}, {2, PI, 12}}, {}, MessageLayout{4, unit_set});
        return false;
    } else if ((H == 1 && finite && U.v > WS) || (H == 2 && U.v > 100)) {
        // The excess is removed and the run goes on: at a saturation ratio of 0.0323 a given 0.05
        // becomes 0.0323, and 120 percent becomes 100. The message shows the value as given.
        U.v = H == 1 ? WS : 100;
        U.f = 3;
        raise(MSG_INLET_AIR_SUPERSATURATED, nullptr, {{1, XI, 3}, {2, PI, 12}, {3, given, 0}, {4, WS, 0}}, {},
              MessageLayout{6, unit_set});
    }
    return true;
}

// Stage 22.
void Options::process_limits() {
    // Unlike set_default this also replaces a zero or negative value, and it makes no difference
    // between metric and inch.
    auto limit = [](Item it, double v) {
        if (positive(it.v)) return;
        it.v = v;
        it.f = 3;
    };
    limit(xs(265, 5), 1.11);
    limit(xs(270, 1), 200);
    // The allowed tube-side drop by the default road's rule, from the drop the deck gives (not the
    // stand-in of stage 17, flagged 3): the nozzles a deck leaves out are sized to it on both roads.
    if (!positive(xs(270, 2).v) && is_set(ts(204, 3).v)) {
        const Item given = ts(204, 4);
        const double estimated = given.f != 3 && is_set(given.v) ? given.v : MISSING_VALUE;
        limit(xs(270, 2), default_tube_side_drops(ts(204, 3).v, estimated, MISSING_VALUE).allowed);
    } else {
        // Reached with a positive 270.2, which the call then keeps, or without a tube-side inlet
        // pressure.
        limit(xs(270, 2), positive(ts(204, 4).v) ? ts(204, 4).v : 0.1 * ts(204, 3).v);
    }
    // Items 270.5 and 270.6 are defaulted only if their partners 270.3 and 270.4 are absent, so a
    // given partner is not joined by a second, assumed limit.
    if (!positive(xs(270, 3).v)) limit(xs(270, 5), 8928);
    if (!positive(xs(270, 4).v)) limit(xs(270, 6), 1000);
}

// Stage 23: nozzle diameters from the pipe tables and the standard walls.
void Options::nozzle(int64_t size_position, int64_t wall_position, Item od, Item id, Item count, int64_t N) {
    // Completes a nozzle from whatever is known, in the order outside diameter from the size code,
    // then wall, then the missing diameter. Each step uses the one before it.
    const double code = vec(size_position);
    double& wall = vec(wall_position);
    if (code > 0 && !positive(od.v)) {
        double table_od = 0;
        int64_t position = 0;
        // Codes up to 31 select a nominal size. Codes from there to 63 select a metric size after
        // taking off 40, so 45 looks up size 5. Larger codes are not looked up, and a diameter of
        // zero after the lookup means no match.
        if (code <= 31) MATCH_NOMINAL_PIPE_SIZE(5, PIPE_UNIT_METRE, code, table_od, position);
        else if (code <= 63) MATCH_METRIC_PIPE_SIZE(5, PIPE_UNIT_METRE, code - 40, table_od, position);
        if (table_od > 0) {
            od.v = table_od;
            od.f = 3;
        }
    }
    // Two known diameters give the wall directly. With only one, the standard wall for that
    // diameter is used, so at most one of the two lookups below runs.
    if (!positive(wall)) {
        if (positive(od.v) && positive(id.v)) {
            wall = (od.v - id.v) * 0.5;
        } else {
            if (positive(id.v)) STANDARD_PIPE_WALL(1, id.v, wall);
            if (positive(od.v)) STANDARD_PIPE_WALL(2, od.v, wall);
        }
    }
    if (!positive(od.v) && positive(id.v) && positive(wall)) {
        od.v = id.v + 2 * wall;
        od.f = 3;
    }
    // An outside diameter of 0.1683 m with a wall of 0.0071 m gives 0.1541 m inside.
    if (!positive(id.v) && positive(od.v) && positive(wall)) {
        id.v = od.v - 2 * wall;
        id.f = 3;
    }
    // Still no inside diameter: the nozzle count and the diameter are flagged as left to default,
    // and this is reported except in modes 10, 12 and 13. A missing size is not flagged 4, since
    // it is not an input error.
    if (is_set(id.v)) return;
    count.f = 3;
    id.f = 3;
    if (!mode_in({10, 12, 13}))
        raise(N, nullptr, {{1, 8928, 39}}, {}, MessageLayout{2, c_.QCNTRL.JUNIT(1)});
}

void Options::nozzles() {
    // Written as a negated comparison so that a NaN becomes 0 as well, along with the marker and
    // negative codes.
    for (int64_t p : {140, 141})
        if (!(vec(p) > 0)) vec(p) = 0;
    nozzle(140, 142, gm(119, 5), gm(104, 3), gm(104, 1), MSG_INLET_NOZZLE_SIZE_MISSING);
    nozzle(141, 143, gm(119, 6), gm(104, 4), gm(104, 2), MSG_OUTLET_NOZZLE_SIZE_MISSING);
}

// Stage 24.
void Options::further_defaults() {
    // Replaces zero and negative values too. Item 221.4 was already filled by the table if it was
    // missing, so here it matters only for a given value that is not positive.
    auto fill = [](Item it, double v) {
        if (positive(it.v)) return;
        it.v = v;
        it.f = 3;
    };
    fill(gm(113, 4), 90 / 57.297);
    fill(gm(113, 5), -90 / 57.297);
    fill(gm(115, 5), 0.025);
    fill(gm(115, 6), 0.025);
    fill(ts(221, 4), 1);
    fill(op(13, 6), 1);
    fill(ts(210, 6), 1);
    set_default(op(20, 4), 2, 2);
    set_default(ts(210, 2), 1, 1);
}

// Stage 25: the property curves and their reference pressures. The exchange block holds five
// levels a side, so a larger count is held to five: it would write into the other side's
// levels or past them.
void Options::property_levels() {
    // Sets the number of pressure levels, temperature points and temperature range for each side,
    // then fills the levels that are still missing. Given levels are kept.
    constexpr int64_t LEVELS = 5;
    auto& levels = c_.EXCHANGE_BLOCK.EXCH_PRESSURE_LEVELS;
    auto level_default = [&](int64_t k, int64_t side, double p) {
        int64_t scratch = 0;
        LEGACY_SET_DEFAULT(levels(k, side), scratch, standard_, p, p);
    };
    const double TI = ts(204, 1).v, TO = ts(204, 2).v, XI = xs(251, 1).v, XO = xs(252, 1).v;
    set_vector(101, 2, 2);
    set_vector(102, 12, 12);
    set_vector(103, 1, 1);
    set_vector(104, TI, TI);
    // The tube-side range runs from its inlet to its outlet, or to the x-side inlet when no outlet
    // is known.
    set_vector(105, positive(TO) ? TO : XI, positive(TO) ? TO : XI);
    const int64_t N = std::clamp<int64_t>(deck_integer_part(vec(101)), 0, LEVELS);
    // The drop is spread so that the last level is the outlet pressure: 5 bar with a drop of 0.5
    // and three levels gives 5, 4.75 and 4.5 bar. With fewer than two levels the divisor would be
    // zero or negative, hence the guard.
    const double step = N >= 2 ? ts(204, 4).v / static_cast<double>(N - 1) : 0.0;
    double P = ts(204, 3).v;
    for (int64_t k = 1; k <= N; ++k) {
        level_default(k, 1, P);
        P -= step;
    }
    // For kinds below 3 only the number of levels is set, and no x-side curve data is prepared.
    if (xs(250, 1).v < 3) {
        set_vector(111, 1, 1);
        return;
    }
    set_vector(111, 1, 1);
    set_vector(112, 12, 12);
    set_vector(113, 1, 1);
    set_vector(114, positive(XO) ? XO : TI, positive(XO) ? XO : TI);
    set_vector(115, XI, XI);
    // Starts from standard atmosphere. Position 139 decides whether 204.3 replaces it or the gauge
    // value 251.2 is added to it.
    double P0 = 101325;
    if (vec(139) != 1.0 && positive(xs(204, 3).v)) P0 = xs(204, 3).v;
    else if (vec(139) == 1.0 && positive(xs(251, 2).v)) P0 = xs(251, 2).v + 101325;
    const int64_t M = std::clamp<int64_t>(deck_integer_part(vec(111)), 0, LEVELS);
    for (int64_t k = 1; k <= M; ++k) {
        level_default(k, 2, P0);
        // Each further level is 5 percent lower: 101325, 96259, then about 91446 Pa.
        P0 *= 0.95;
    }
    // Has an effect only if the level count is zero, because otherwise the loop has already filled
    // the first level. That level then gets the unreduced pressure.
    level_default(1, 2, P0);
}

// Stage 26.
void Options::inserts() {
    if (integer_of(ts(220, 1).v) != 5) return;
    set_vector(155, 1, 1);
    // A local word, so that a successful copy cannot clear a fatal status raised by an earlier
    // stage.
    int64_t fatal = 0;
    COPY_INSERT_SPECS(c_, integer_of(gm(105, 1).v), deck_integer_part(op(20, 5).v), deck_integer_part(vec(155)),
                      c_.QTHEAT.MENP1Q, c_.QTHEAT.MENP2Q, fatal);
    if (fatal == 1) status_ = 1;
}

}  // namespace

// Replaces only a missing value: zero, negative numbers and NaN are kept with their flags. Both
// defaults are in the same internal unit, and the inch one is just a rounder figure for inch
// users, such as 0.762 m against 0.75 m.
void LEGACY_SET_DEFAULT(double& value, int64_t& flag, double standard, double default_value, double inch_default) {
    if (is_set(value)) return;
    value = standard == 2.0 ? inch_default : default_value;
    flag = 3;
}

// Completes one tube type: first what it can inherit from type 1, then diameters and wall from
// each other, then the fin items. For type 1 itself the inheritance changes nothing.
void LEGACY_DEFAULTS_A(const LegacyTubeDefaultsArgs& a) {
    auto take = [&](double& v, int64_t& f, double type1) {
        if (positive(type1)) LEGACY_SET_DEFAULT(v, f, a.standard, type1, type1);
    };
    take(a.OD, a.OD_flag, a.OD1);
    take(a.ID, a.ID_flag, a.ID1);
    take(a.wall, a.wall_flag, a.wall1);
    auto set = [&](double& v, int64_t& f, double x) { LEGACY_SET_DEFAULT(v, f, a.standard, x, x); };
    constexpr double WALL = 0.001651, DIAMETER = 0.0254;
    // Taken after the inheritance and before any fill, so the branches below see which sizes were
    // really known. Any two give the third, as 0.0254 m outside with a 0.001651 m wall gives
    // 0.022098 m inside, and less than two is made up from the standard wall and diameter.
    const bool o = positive(a.OD), i = positive(a.ID), w = positive(a.wall);
    if (o && i) set(a.wall, a.wall_flag, (a.OD - a.ID) * 0.5);
    else if (o && w) set(a.ID, a.ID_flag, a.OD - 2 * a.wall);
    else if (i && w) set(a.OD, a.OD_flag, a.ID + 2 * a.wall);
    else if (i) {
        set(a.wall, a.wall_flag, WALL);
        set(a.OD, a.OD_flag, a.ID + 2 * a.wall);
    } else if (o) {
        set(a.wall, a.wall_flag, WALL);
        set(a.ID, a.ID_flag, a.OD - 2 * a.wall);
    } else if (w) {
        set(a.OD, a.OD_flag, DIAMETER);
        set(a.ID, a.ID_flag, a.OD - 2 * a.wall);
    } else {
        set(a.OD, a.OD_flag, DIAMETER);
        set(a.wall, a.wall_flag, WALL);
        set(a.ID, a.ID_flag, a.OD - 2 * a.wall);
    }
    set(a.fin_type, a.fin_type_flag, 2);
    // Plain tubes lose any fin data they were given, and the early return keeps the fin defaults
    // from putting some back. The flags are left as they were.
    if (a.fin_type == FIN_TYPE_PLAIN) {
        for (double* v : {&a.frequency, &a.thickness, &a.tip, &a.root, &a.material}) *v = MISSING_VALUE;
        return;
    }
    LEGACY_SET_DEFAULT(a.material, a.material_flag, a.standard, 62, 62);
    // The inch value is exactly 11 fins per inch.
    LEGACY_SET_DEFAULT(a.frequency, a.frequency_flag, a.standard, 433, 433.0708661417323);
    // A given frequency below 79 per metre is raised to it. Zero and negative values fall outside
    // the test and stay.
    if (a.frequency >= POSITIVE && a.frequency < 79) {
        a.frequency = 79;
        a.frequency_flag = 3;
    }
    // The two lines after this use the completed outside diameter: the root sits on the tube, and
    // the tip is 2.25 times the diameter, so 0.05715 m for a 0.0254 m tube.
    LEGACY_SET_DEFAULT(a.thickness, a.thickness_flag, a.standard, 0.00028, 0.0002794);
    set(a.root, a.root_flag, a.OD);
    set(a.tip, a.tip_flag, 2.25 * a.OD);
}

// Checks the fins of one tube type against tube, root, pitch and each other. An impossible tip is
// reported and left, while thickness and root are corrected in place.
void LEGACY_DEFAULTS_B(Core& c, double fin_type, double tube_shape, int64_t method_code, double pitch,
                       double& method_item, int64_t& method_flag, double& tip, int64_t& tip_flag, double& root,
                       int64_t& root_flag, double OD, double frequency, double& thickness,
                       int64_t& thickness_flag, int64_t unit_set, int64_t& status) {
    const int64_t F = integer_of(fin_type);
    const int64_t shape = integer_of(tube_shape);
    // x_side_method has looked only at type 1, so this catches further types whose fins do not
    // suit method 2. The item is shared, so one such type moves the whole bundle to method 1.
    if (method_code == 2 && shape == 0 && F > FIN_TYPE_SHOULDER_GROOVED && F != FIN_TYPE_PLAIN) {
        COUNT_MESSAGE(c, MSG_XSIDE_METHOD_HIGH_FINS_ONLY);
        method_item = 1;
        method_flag = 3;
    }
    if (shape == 0 && F == FIN_TYPE_PLAIN) COUNT_MESSAGE(c, MSG_PLAIN_TUBE_METHODS_USED);
    // A plain tube has no fin items to compare, as they hold the marker or zero by now.
    if (F == FIN_TYPE_PLAIN) return;
    const MessageLayout four{4, unit_set}, six{6, unit_set};
    // The status is set only if the action word of the message is 1, while the tip is flagged 4 in
    // either case.
    auto fatal = [&](int64_t N, double other) {
        if (raise_message(c, N, {{1, tip, LENGTH_KIND}, {2, other, LENGTH_KIND}}, {}, four) == 1) status = 1;
        tip_flag = 4;
    };
    if ((F >= FIN_TYPE_INTEGRAL && F <= FIN_TYPE_SHOULDER_GROOVED) || F == FIN_TYPE_SERRATED || F >= FIN_TYPE_STUD_CIRCULAR) {
        // The three tests are independent, so one short tip can raise two messages. A tip equal to
        // the pitch is allowed, as neighbouring fins then just touch.
        if (tip <= OD) fatal(MSG_FIN_TIP_NOT_ABOVE_TUBE_OUTSIDE, OD);
        if (tip <= root) fatal(MSG_FIN_TIP_NOT_ABOVE_FIN_ROOT, root);
        if (shape == 0 && tip > pitch) fatal(MSG_FIN_TIP_ABOVE_TRANSVERSE_PITCH, pitch);
    }
    // Fins as thick as their spacing would leave no gap for the air. At 433 per metre the spacing
    // is 2.31 mm, so a thickness of 2.5 mm is cut to a third of that, 0.77 mm. The test of the
    // frequency comes first to avoid dividing by zero.
    if (frequency > 0 && thickness >= 1 / frequency) {
        const double fin_pitch = 1 / frequency, thinner = 0.333 / frequency;
        raise_message(c, MSG_FIN_THICKNESS_REDUCED,
                      {{1, thickness, LENGTH_KIND}, {2, fin_pitch, LENGTH_KIND}, {3, thinner, LENGTH_KIND}}, {}, six);
        thickness = thinner;
        thickness_flag = 3;
    }
    if (((F >= FIN_TYPE_INTEGRAL && F <= FIN_TYPE_SHOULDER_GROOVED) || F == FIN_TYPE_SERRATED) && root < OD) {
        const double old = root;
        // The root cannot lie inside the tube. It becomes the outside diameter, or for the
        // remaining types that plus a fin layer: 0.0254 m tube, 0.05715 m tip and 0.00028 m
        // thickness give about 0.02586 m. The thickness is the one already reduced above, whereas
        // the tip was compared with the old root.
        root = (F <= FIN_TYPE_MODIFIED_G || F == FIN_TYPE_SERRATED) ? OD : OD + thickness * 0.5 * (OD + tip) / OD;
        root_flag = 3;
        raise_message(c, MSG_FIN_ROOT_REPLACED, {{1, old, LENGTH_KIND}, {2, OD, LENGTH_KIND}, {3, root, LENGTH_KIND}},
                      {}, six);
    }
}

// Builds a fresh object for each call, so no decision carries over between runs except through the
// deck and the core's own blocks.
void LEGACY_DECK_TO_OPTIONS(Core& c, DeckArrays& d, int64_t& status) { Options(c, d, status).run(); }

// Fits the step to the signature the route expects, using the deck arrays kept in the core's
// working set.
void legacy_options_step(Core& c, int64_t& status) { LEGACY_DECK_TO_OPTIONS(c, c.LEGACY_WORK_ARRAYS.deck, status); }

// Must be called before the route reaches its options step, since a step that is not installed is
// a program error there.
void install_legacy_options(LegacyRouteSteps& steps) { steps.deck_to_options = legacy_options_step; }

}  // namespace wymo
