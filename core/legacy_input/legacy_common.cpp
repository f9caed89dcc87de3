/*
 * Fills the calculation blocks of a run from the deck arrays and the input vector, in the numbered
 * steps of one short-lived object. Control enters through the installed step, which takes the deck
 * from the work arrays, runs the steps in order and turns a fatal message into status 1. Data
 * flows both ways: values go from deck to blocks, and some defaults and overrides go back into the
 * deck with a source flag. Later steps read block words that earlier ones wrote, so the order of
 * the calls matters. The operating mode, the program kind and the hot-side code are read here but
 * not set, so they must be in the blocks beforehand.
 */
#include "core/legacy_input/legacy_common.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <cstring>
#include <optional>
#include <span>

#include "core/base/missing.h"
#include "core/base/numeric.h"
#include "core/core.h"
#include "core/deck/deck_codes.h"
#include "core/deck/deck_format.h"
#include "core/input/calc_input_rules.h"
#include "core/legacy_input/legacy_block_words.h"
#include "core/legacy_input/legacy_input_blocks.h"
#include "core/legacy_input/xside_databank.h"
#include "core/properties/state/air_water.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/capacities.h"
#include "core/run/messages.h"
#include "core/run/unit_words_blocks.h"
#include "core/run/user_curve_blocks.h"
#include "data/code_words.h"
#include "data/message_names.h"

namespace wymo {

namespace {

// Threshold for a usable physical value. Zero, negative numbers, NaN and the tiny missing-value
// marker all fail the test, so one comparison covers both "not given" and "given as nothing".
constexpr double POSITIVE = 1.0e-5;
// The shortened pi turns a right angle into slightly more than 90 degrees, which is why
// bundle_geometry compares with a tolerance of 0.01 and not for equality.
constexpr double DEGREES = 180.0 / 3.1415926;

// Integer part of the deck value after a small upward nudge, so 1.999995 still reads as 2. The
// missing-value marker reads as 0, which is why so many lines below treat code 0 as "take the
// default".
int64_t code(double v) { return deck_code(v); }
// The marker is a small positive number, so a plain 0 also counts as not set. Where a given 0 has
// its own meaning, as for the output units, this test cannot be used.
bool set(double v) { return v > MISSING_VALUE; }
bool positive(double v) { return v > POSITIVE; }

// Value and source flag of one deck item, both by reference. Assigning to a member changes the
// deck itself, and a later g() of the same item sees the new value; fan_curve depends on that.
struct Item {
    double& v;
    int64_t& f;
};

// The records of tube types 1-4: fin record, stud record, inside and outside diameter.
struct TubeType {
    int64_t fin, stud, id_rec, id_f, od_rec, od_f;
};
// Types 2 to 4 share record 120 for their diameters, a pair of fields each. Type 3, for example,
// has its fins on 116, its studs on 117, its inside diameter in 120.3 and its outside diameter in
// 120.4.
constexpr TubeType TUBE_TYPES[4] = {
    {111, 112, 110, 1, 110, 2}, {114, 115, 120, 1, 120, 2}, {116, 117, 120, 3, 120, 4}, {118, 119, 120, 5, 120, 6}};
// The x-side records of fin types 1-4: identity and format items, data and equation records.
struct FinSource {
    int64_t identity_rec, identity_f, format_rec, format_f, data, equation;
};
// Type 2 shares identity record 250 with type 1 and type 4 shares 258 with type 3, but each type
// has its own data record and equation record.
constexpr FinSource FIN_SOURCES[4] = {
    {250, 3, 250, 4, 254, 256}, {250, 5, 250, 6, 255, 257}, {258, 1, 258, 2, 259, 261}, {258, 3, 258, 4, 260, 262}};
// Older fin material codes 1-8 as material numbers.
constexpr int64_t OLD_FIN_MATERIALS[8] = {6, 8, 8, 2, 5, 2, 3, 32};

// Lives for one conversion and owns none of the arrays: it holds references to the core, the fin
// texts, the deck and the caller's fatal flag. The two counters are the only results passed
// between steps outside the blocks.
class Common {
public:
    Common(Core& c, FinIdentityTexts& ids, DeckArrays& d, int64_t& fatal) : c_(c), ids_(ids), d_(d), fatal_(fatal) {}
    void run();

private:
    Core& c_;
    FinIdentityTexts& ids_;
    DeckArrays& d_;
    int64_t& fatal_;
    int64_t layout_ = 0;    // code of 106.3, for steps 14 and 18
    int64_t circuits_ = 0;  // bundles x bays x circuits, taken in step 26

    Item op(int64_t rec, int64_t f) {
        const int64_t row = deck_record_row(SECTION_OPTIONS, rec, 0);
        return {d_.DTOP(f, row), d_.IDTOP(f, row)};
    }
    // The letter selects a continuation record such as 108A. Records from 171 on have a fixed
    // place instead: 171 is row 66 and 172 is row 67, whatever letter is passed.
    Item gm(int64_t rec, int64_t f, int64_t letter = 0) {
        const int64_t row = rec >= 171 ? rec - 105 : deck_record_row(SECTION_GEOMETRY, rec, letter);
        return {d_.DTGM(f, row), d_.IDTGM(f, row)};
    }
    Item ts(int64_t rec, int64_t f) {
        const int64_t row = deck_record_row(SECTION_TUBE_SIDE, rec, 0);
        return {d_.DTPR(f, row), d_.IDTPR(f, row)};
    }
    // Shares the array with ts(); the section alone picks the row. Record numbers such as 202, 204
    // and 206 are read through both helpers, so the choice of helper decides whose value is
    // returned.
    Item xs(int64_t rec, int64_t f) {
        const int64_t row = deck_record_row(SECTION_X_SIDE, rec, 0);
        return {d_.DTPR(f, row), d_.IDTPR(f, row)};
    }
    double g(int64_t rec, int64_t f) { return gm(rec, f).v; }
    double vec(int64_t p) const { return d_.WymoInput(p); }
    int64_t mode() const { return c_.QCNTRL.JOPTNQ; }
    // Clamped because the result bounds loops over arrays with MAX_TUBE_TYPES entries; a larger
    // type count in the block would index past them.
    int64_t fin_types() const { return std::clamp<int64_t>(c_.QGTUBE.NFNTPQ, 0, MAX_TUBE_TYPES); }

    // A fatal message does not stop the step that raises it. The flag is set here and not cleared
    // again, so the remaining steps still run and can add their own messages.
    void raise(int64_t N, std::initializer_list<MessageInt> ints = {}, std::optional<MessageLayout> layout = {}) {
        if (raise_message(c_, N, {}, ints, layout) == 1) fatal_ = 1;
    }
    // DSRCHQ(k), the design-search words after NTDPNQ: integers where the block holds an integer.
    void dsrch(int64_t k, double v) {
        // Word k starts 8 * (12 + k - 1) bytes into the block, so word 1 is at byte 96 and word 16
        // at byte 216. k is not checked against the 35 words of the run.
        std::byte* word = reinterpret_cast<std::byte*>(&c_.QDESGN) +
                          8 * (legacy_word::QDESGN_WORDS_BEFORE_DSRCHQ + k - 1);
        // This list, not the type of the argument, decides how a word is stored. Words 21 to 23
        // are passed as integers yet stored as reals. A word read as an integer elsewhere must be
        // listed, or its reader would see the bit pattern of a real.
        if (k == 16 || k == 19 || k == 25 || k == 31 || k == 34) {
            const int64_t i = deck_integer_part(v);
            std::memcpy(word, &i, 8);
        } else {
            std::memcpy(word, &v, 8);
        }
    }

    void distribution();
    void run_control();
    void options_and_limits();
    void fans();
    void fan_curve();
    void bundle_codes();
    void bundle_geometry();
    void tube_types();
    void tube_type_geometry();
    void materials_and_round_tubes();
    void unit_and_fans();
    void fin_rows();
    void older_material_codes();
    void fan_arrangement();
    void x_side_user_data();
    void databank();
    void required_x_side();
    void fouling();
    void tube_side_heat_transfer();
    void enhancement_curve();
    void x_side_fouling();
    bool inlet_state();
    void outlet_and_flows();
    void design_search();
    void last_values();
};

// The order carries dependencies: the method default needs the exchange code of run_control, the
// fan curve needs the efficiency of fans(), the tube geometry needs the type count of
// tube_types(), and the tube-side step needs the pass count and bundle angle of unit_and_fans().
void Common::run() {
    distribution();
    run_control();
    options_and_limits();
    fans();
    fan_curve();
    bundle_codes();
    bundle_geometry();
    tube_types();
    tube_type_geometry();
    materials_and_round_tubes();
    unit_and_fans();
    x_side_user_data();
    databank();
    required_x_side();
    fouling();
    tube_side_heat_transfer();
    x_side_fouling();
    // An unknown humidity parameter ends the conversion here, so flows, outlet state, search
    // limits and closing values are left as they were in the blocks.
    if (!inlet_state()) return;
    outlet_and_flows();
    // Modes from 12 on are the design searches; unit_and_fans uses the same boundary when it lets
    // the layout or a single pass override the flow orientation.
    if (mode() > 11) design_search();
    last_values();
}

// Steps 1-4: the x-side inlet distribution, element by element through records 603-603W and
// 604-604W, field by field.
void Common::distribution() {
    QAIRDV& a = c_.QAIRDV;
    const int64_t frame = code(g(102, 5));
    const int64_t first_flux = deck_record_row(SECTION_DISTRIBUTION, 603, 0);
    const int64_t first_temperature = deck_record_row(SECTION_DISTRIBUTION, 604, 0);
    for (int64_t k = 1; k <= DISTRIBUTION_ELEMENTS; ++k) {
        // Six elements to a record: element 8 lies one row below the first record, in field 2.
        const int64_t row = (k - 1) / 6, f = (k - 1) % 6 + 1;
        if (frame != 1) a.GXARDQ(k) = d_.DTDS(f, first_flux + row);
        // Turns the missing-value marker into a true 0, so an element without a flux is exactly
        // zero for later sums and tests.
        if (a.GXARDQ(k) < 1.0e-19) a.GXARDQ(k) = 0;
    }
    const double along = d_.DTDS(1, 1), across = d_.DTDS(2, 1);
    // More than one division in either direction cannot be combined with frame code 1, for which
    // the loop above takes no flux from the deck either.
    if ((code(along) > 1 || code(across) > 1) && frame == 1) raise(MSG_A_V_FRAME_INLET_DISTRIBUTION);
    const double type = op(20, 5).v;
    // Calculation types 1 and 4 work with a single element, whatever division the deck gives. For
    // the others an absent count reads as 0 and becomes 1, so neither direction ends up with no
    // elements.
    if (type == 1.0 || type == 4.0) {
        a.NBNDIQ = 1;
        a.NBNDJQ = 1;
    } else if (frame != 1) {
        a.NBNDIQ = code(along) == 0 ? 1 : code(along);
        a.NBNDJQ = code(across) == 0 ? 1 : code(across);
    }
    for (int64_t k = 1; k <= DISTRIBUTION_ELEMENTS; ++k) {
        const int64_t row = (k - 1) / 6, f = (k - 1) % 6 + 1;
        a.TTARDQ(k) = d_.DTDS(f, first_temperature + row);
        if (a.TTARDQ(k) < 1.0e-19) a.TTARDQ(k) = 0;
    }
}

// Step 5.
void Common::run_control() {
    QCNTRL& q = c_.QCNTRL;
    q.IITMXQ = code(op(21, 1).v);
    q.IITDMQ = code(op(21, 2).v);
    q.SHRTOQ = op(21, 3).v;
    q.SHRTSQ = op(21, 4).v;
    q.IITOLQ = code(op(21, 5).v);
    const int64_t outer = code(op(21, 6).v);
    // An absent count becomes 100 and one above 499 becomes 500: 0 gives 100, 250 stays 250 and
    // 750 gives 500.
    dsrch(16, outer == 0 ? 100 : outer > 499 ? 500 : outer);
    dsrch(19, code(op(13, 5).v));
    q.JCNVGQ = 1;
    q.MESSAGE_COUNTERS.fill(0);
    q.JDSTSQ = code(op(20, 3).v) == 0 ? 2 : code(op(20, 3).v);
    q.JSWXRQ = code(op(20, 4).v) < 1 ? 2 : code(op(20, 4).v);
    q.PROGRAM_MODE = code(op(20, 5).v);  // CNTRXQ(4)
    q.JFACEQ = code(op(12, 1).v);
    // Step 6: the x-side kind and the humidity of humid air.
    q.JPHARQ = code(xs(250, 1).v);
    // The humidity comes from a different word of the input vector for each parameter and is
    // written into deck item 251.4, because steps 19 and 25 read it from there.
    if (q.JPHARQ == 2) {
        const double parameter = xs(251, 3).v;
        Item humidity = xs(251, 4);
        if (parameter == 1.0) humidity.v = vec(94);
        else if (parameter == 2.0) humidity.v = vec(95);
        else if (parameter == 3.0) {
            // Dry air given as a humidity parameter becomes the dry kind itself, so step 25 skips
            // the humidity formulas and does not meet parameter 3 as an unknown one.
            q.JPHARQ = 1;
            humidity.v = 0;
        }
    }
    // Step 7.
    const int64_t phase = code(ts(202, 6).v);
    // Code 1 gives rule 1 and code 2 gives rule 3; everything else, including no code, gives rule
    // 2. Step 26 uses the rule to fix the inlet and outlet qualities of single-phase streams.
    q.JPHTSQ = phase == 1 ? 1 : phase == 2 ? 3 : 2;
    // Step 8.
    q.JEXCHQ = c_.QTHEAT.TUBE_SIDE_HOT_CODE;
    if (q.JEXCHQ == 1) q.JSTHTQ = 2;
    if (q.JEXCHQ == 2) q.JSTHTQ = 1;
    // Step 9.
    for (int64_t k = 1; k <= OUTPUT_SWITCHES; ++k) q.JPRTRQ(k) = code(op(11, k).v);
    q.JREFXQ = 2;  // JPRTRQ(7): the flooding table off until a reflux step turns it on
}

// Step 10.
void Common::options_and_limits() {
    QCNTRL& q = c_.QCNTRL;
    QDESGN& s = c_.QDESGN;
    q.JSWXSQ = code(g(110, 6));
    // The default depends on which side is hot, so the exchange code must already be in place. An
    // explicit method is kept here, though step 15 replaces it when all tube types are plain.
    if (q.JSWXSQ == 0) q.JSWXSQ = q.JEXCHQ == 1 ? XSIDE_METHOD_MAKER_WINDOW : XSIDE_METHOD_MAKER;
    const int64_t low_fin = code(g(107, 6));
    q.LOW_FIN_METHOD = low_fin == 0 ? 1 : low_fin;
    const double output = op(10, 1).v;
    // A given 0 is a unit set of its own, so a missing value cannot be recognised by code 0. The
    // marker is caught by its narrow band between 1e-21 and 1e-19 instead, and then the run's
    // second unit word is taken.
    q.JUNOPQ = output > 1.0e-21 && output < 1.0e-19 ? q.JUNIT(2) : code(output);
    q.JUNRSQ = code(op(10, 5).v);
    s.ZDTDMQ = g(170, 1);
    s.ZDTDNQ = g(170, 2);
    // A preset for the modes that are no design search; for the searches step 27 overwrites it
    // with item 170.5.
    dsrch(qdesgn_word::TUBE_LENGTH_STEP, 100.0);
    s.NTDPMQ = code(g(170, 3)) < 1 ? 50 : code(g(170, 3));
    s.NTDPNQ = code(g(170, 4)) < 1 ? 1 : code(g(170, 4));
    s.VUTDMQ = xs(270, 3).v;
    s.VUTDNQ = xs(270, 4).v;
    s.WXTDMQ = xs(270, 5).v;
    s.WXTDNQ = xs(270, 6).v;
    dsrch(27, static_cast<double>(deck_integer_part(vec(93))));
    take_lines_per_page(c_, op(10, 4).v);
}

// Step 11: fan hardware, angles in degrees.
void Common::fans() {
    QFANHW& h = c_.QFANHW;
    // Back to degrees only what the deck reader turned into radians, as the exchange road does:
    // not the 160.2 of louvre type K, a loss coefficient (57 times too large in degrees); a
    // missing angle stays missing.
    const double louvre = g(160, 2);
    h.ANLVOQ = louvre_type(g(160, 1)) != LOUVRE_LOSS_COEFFICIENT ? deck_angle_in_degrees(louvre) : louvre;
    h.DHBNEQ = g(161, 4);
    h.DHPNAQ = g(161, 1);
    h.DHUNCQ = g(161, 2);
    h.DIFAEQ = g(162, 3);
    h.GIVEN_FAN_DIAMETER = g(162, 3);  // DIFNIQ
    h.EYFADQ = g(162, 1);
    h.EYFASQ = g(162, 2);
    h.JSCIDQ = code(g(160, 3));
    h.JTIPSQ = code(g(160, 6));              // JFANXQ(1)
    h.JFCLSQ = code(g(160, 5));              // JFANXQ(2)
    h.LOUVRE_CONTROL = code(g(160, 4));  // JFANXQ(3)
    h.JTPFIQ = code(g(162, 5));
    // The default goes into the block alone. The deck keeps its unset value and gets source flag
    // 1, so a later read of 162.5 still finds no number there.
    if (h.JTPFIQ == 0) {
        h.JTPFIQ = 2;
        gm(162, 5).f = 1;
    }
    h.FAN_SIDES_GIVEN = g(162, 6);  // NSDFNQ
    h.JTPLVQ = louvre_type(g(160, 1));
    // No guard, support or exit recovery given is no loss or gain: the marker times a velocity
    // head is no pressure.
    auto coefficient = [&](int64_t f) { return IS_GIVEN(g(161, f)) ? g(161, f) : 0.0; };
    h.PKFAGQ = coefficient(5);
    h.PKFASQ = coefficient(6);
    h.PKLVIQ = g(164, 5);
    h.PKUNEQ = coefficient(3);
    h.RVFANQ = g(162, 4);
    h.TTFAWQ = xs(251, 5).v;
    h.DHALTQ = xs(251, 6).v;
    h.SHARED_BAY_WIDTH = vec(162);   // FNWIXQ
    h.SHARED_BAY_SWITCH = code(vec(161));  // JFANXQ(5)
}

// Step 12: the fan characteristic; its defaults go back into the deck.
void Common::fan_curve() {
    QFANCH& f = c_.QFANCH;
    // Leaves a given value alone; otherwise it stores the fallback in the deck and flags it as a
    // default. Diameter and speed of the curve fall back on those of the fan, records 162.3 and
    // 162.4, before the block words are read from the deck.
    auto fill = [](Item it, double v) {
        if (set(it.v)) return;
        it.v = v;
        it.f = 1;
    };
    fill(gm(164, 1), g(162, 3));
    fill(gm(164, 2), g(162, 4));
    fill(gm(164, 3), 1.2);
    f.DIFACQ = g(164, 1);
    f.RVFACQ = g(164, 2);
    f.GDARCQ = g(164, 3);
    Item use = gm(164, 4);
    f.JFACHQ = deck_integer_part(use.v);
    if (f.JFACHQ < 1) {
        f.JFACHQ = 2;
        use.f = 3;
    }
    f.VRARWQ = g(164, 5);
    f.WAFACQ = g(164, 6);
    f.NFACHQ = 0;
    for (int64_t j = 1; j <= 8; ++j) {
        // Two points to a record, in fields 1-3 and 4-6: point 3 is read from record 166 starting
        // at field 1, point 4 from the same record starting at field 4, and point 8 from record
        // 168.
        const int64_t rec = 165 + (j - 1) / 2, first = j % 2 == 1 ? 1 : 4;
        const double flow = g(rec, first), pressure = g(rec, first + 1), efficiency = g(rec, first + 2);
        if (set(flow)) {
            f.DTFACQ(j, 1) = flow;
            // Holds the number of the last point with a flow, not a count. With points 1 and 3
            // given and point 2 left out it becomes 3.
            f.NFACHQ = j;
        }
        if (set(pressure)) f.DTFACQ(j, 2) = pressure;
        if (set(efficiency)) f.DTFACQ(j, 3) = efficiency;
    }
    for (int64_t j = 1; j <= 8; ++j) {
        // Each of the eight rows gets a usable efficiency, even one without a flow: first the
        // fan's own value, which fans() has stored by now, then 65.
        if (f.DTFACQ(j, 3) < POSITIVE) f.DTFACQ(j, 3) = c_.QFANHW.EYFASQ;
        if (f.DTFACQ(j, 3) < POSITIVE) f.DTFACQ(j, 3) = 65.0;
    }
    // Four points are the least for a curve. With fewer the message is raised and the curve is
    // switched off, so the run goes on without it if the message is not fatal.
    if (f.JFACHQ == 1 && f.NFACHQ < 4) {
        raise(MSG_FAN_CURVE_TOO_FEW_POINTS);
        f.JFACHQ = 2;
    }
}

// Step 13: bundle and tube-type codes, and the pass layout words.
void Common::bundle_codes() {
    QGBUND& b = c_.QGBUND;
    QGTUBE& t = c_.QGTUBE;
    for (int64_t k = 1; k <= MAX_TUBE_TYPES; ++k) {
        t.ACBNSQ(k) = 0;
        b.NTUFNQ(k) = 0;
        t.JTPFNQ(k) = code(g(TUBE_TYPES[k - 1].fin, 1)) == 0 ? 2 : code(g(TUBE_TYPES[k - 1].fin, 1));
    }
    b.JTPBNQ = code(g(105, 3)) == 0 ? 2 : code(g(105, 3));
    b.NRPBNQ = code(g(107, 1)) == 0 ? 1 : code(g(107, 1));
    // Calculation types 1 and 4 work with one circuit per bundle; a count from 107.1 is
    // overridden, and with it the number of circuits the tube-side flow is divided by in step 28.
    if (op(20, 5).v == 1.0 || op(20, 5).v == 4.0) b.NRPBNQ = 1;
    b.NTUBNQ = code(g(109, 1));
    b.NTURWQ = code(g(105, 2));
    // Records 108-108Z lie one after another: 162 words, three pairs a record.
    double* first = &gm(108, 1).v;
    // A view onto the deck, not a copy: the recoding below changes records 108 to 108Z themselves.
    const std::span<double> words(first, 2 * PASS_LAYOUT_PAIRS);
    // A word that was not given stays not given: recoded it would read as a given 0.
    FArray<bool, 2 * PASS_LAYOUT_PAIRS> unset{};
    // Recorded before the recoding, since afterwards an empty word can no longer be told from one
    // that was recoded to 0.
    for (int64_t k = 1; k <= 2 * PASS_LAYOUT_PAIRS; ++k) unset(k) = !set(words[static_cast<std::size_t>(k - 1)]);
    // Needs the row count, so NTURWQ has to be read from 105.2 before this call.
    recode_pass_layout(words, b.NTURWQ);
    for (int64_t k = 1; k <= 2 * PASS_LAYOUT_PAIRS; ++k)
        if (unset(k)) words[static_cast<std::size_t>(k - 1)] = MISSING_VALUE;
    for (int64_t k = 1; k <= 2 * PASS_LAYOUT_PAIRS; ++k) b.NTUPIQ(k) = code(words[static_cast<std::size_t>(k - 1)]);
}

// Step 14.
void Common::bundle_geometry() {
    QGBUND& b = c_.QGBUND;
    QGTUBE& t = c_.QGTUBE;
    t.NTUSPQ = code(op(20, 2).v);
    layout_ = code(g(106, 3));
    dsrch(26, g(106, 4));
    b.NSUPTQ = deck_integer_part(g(106, 5));  // BUNDXQ(2)
    b.TUBE_SUPPORT_WIDTH = g(106, 6);            // BUNDXQ(1)
    b.NTUTRQ = code(g(106, 2));
    b.NTURPQ = code(g(106, 1));
    // Set by run_control from 020.5. Layout code 2 is honoured only for the types other than 1 and
    // 4.
    const int64_t type = c_.QCNTRL.PROGRAM_MODE;
    if (type != 1 && type != 4 && layout_ == 2) b.JLYBNQ = 2;
    // With this layout the tube counts of 106.1 and 106.2 are not used; they are zeroed so that no
    // later step takes them as given.
    if (b.JLYBNQ == 2) {
        b.NTURPQ = 0;
        b.NTUTRQ = 0;
    }
    for (int64_t k = 1; k <= MAX_TUBE_TYPES; ++k) {
        const int64_t fin = TUBE_TYPES[k - 1].fin;
        t.XDFNLQ(k) = g(fin, 3);
        t.ZDFNFQ(k) = g(fin, 2);
        t.ZDFNTQ(k) = g(fin, 4);
        t.RDFNHQ(k) = 0;
        t.ZDFNPQ(k) = 0;
        t.ZDFNSQ(k) = 0;
        // Cleared for all types. Step 17 computes a wall thickness only where none is positive, so
        // a value left from an earlier case would be kept as if it belonged to this one.
        t.DDTUWQ(k) = 0;
        b.DIBNHQ(k) = 0;
    }
    t.XDTUPQ = g(109, 6);
    t.YDTUPQ = g(109, 4);
    // In the design mode the tube length starts from the limit in 170.1 instead of the length in
    // 109.2.
    t.ZDTUEQ = mode() == MODE_DESIGN ? g(170, 1) : g(109, 2);
    dsrch(17, g(172, 5));
    dsrch(18, g(172, 6));
    t.ZDTUTQ = g(109, 3);
    if (c_.QCNTRL.JSWXSQ == XSIDE_METHOD_ESCOA) {
        Item width = gm(112, 3);
        // The default is placed in the record of type 1 alone; the other types take it over in
        // step 16, where a width that is not positive is copied from type 1.
        if (!set(width.v)) {
            width.v = 0.008;
            width.f = 1;
        }
        for (int64_t k = 1; k <= MAX_TUBE_TYPES; ++k) {
            t.DDFSWQ(k) = g(TUBE_TYPES[k - 1].stud, 3);  // DDSRWQ
            t.DDFSLQ(k) = g(TUBE_TYPES[k - 1].stud, 4);  // XDSRLQ
        }
    }
    // The deck holds the angle in radians, while the block and the test below use degrees.
    t.ANLYTQ = g(109, 5) * DEGREES;
    // A 90 degree layout is in line by definition, so it overrides the bundle type chosen in step
    // 13, and the deck item is corrected to match.
    if (std::fabs(t.ANLYTQ - 90) < 0.01) {
        b.JTPBNQ = BUNDLE_IN_LINE;
        gm(105, 3).v = 1.0;
        gm(105, 3).f = 3;
    }
}

// Step 15.
void Common::tube_types() {
    QGTUBE& t = c_.QGTUBE;
    t.NFNTPQ = code(g(110, 4)) == 0 ? 1 : code(g(110, 4));
    auto at_least_one = [](int64_t v, int64_t otherwise) { return v < 1 ? otherwise : v; };
    // Entry k + 1 holds the fin material of type k, and entry 1 the tube material. Fins of a type
    // in use fall back on material 62, tubes on material 1; entries of unused types stay without a
    // material.
    t.JEXMTQ(1) = at_least_one(code(g(141, 1)), 1);
    t.JEXMTQ(2) = code(g(141, 4));
    if (t.JEXMTQ(2) < 1 && t.NFNTPQ > 0) t.JEXMTQ(2) = 62;
    t.JEXMTQ(3) = code(g(142, 1));
    if (t.JEXMTQ(3) < 1 && t.NFNTPQ > 1) t.JEXMTQ(3) = 62;
    t.JEXMTQ(6) = at_least_one(code(g(142, 4)), 1);
    t.TUBESHEET_MATERIAL = at_least_one(code(g(142, 6)), 1);  // JEXMTQ(7)
    t.CNEXMQ(1) = g(141, 2);
    t.CNEXMQ(2) = g(141, 5);
    t.CNEXMQ(3) = g(142, 2);
    t.GDEXMQ(1) = g(141, 3);
    t.GDEXMQ(2) = g(141, 6);
    t.GDEXMQ(3) = g(142, 3);
    t.GDEXMQ(6) = g(142, 5);
    t.JEXMTQ(4) = code(g(143, 1));
    if (t.JEXMTQ(4) == 0 && t.NFNTPQ > 2) t.JEXMTQ(4) = 62;
    t.JEXMTQ(5) = code(g(143, 4));
    if (t.JEXMTQ(5) == 0 && t.NFNTPQ > 3) t.JEXMTQ(5) = 62;
    t.CNEXMQ(4) = g(143, 2);
    t.CNEXMQ(5) = g(143, 5);
    t.GDEXMQ(4) = g(143, 3);
    t.GDEXMQ(5) = g(143, 6);
    if (c_.QCNTRL.JPROGQ == 1) {
        // The older decks give conductivities in the tube and fin records.
        if (positive(g(110, 5))) t.CNEXMQ(1) = g(110, 5);
        if (positive(g(111, 6))) t.CNEXMQ(2) = g(111, 6);
        if (positive(g(114, 6))) t.CNEXMQ(3) = g(114, 6);
    }
    for (int64_t k = 1; k <= MAX_TUBE_TYPES; ++k) t.DDFNWQ(k) = g(TUBE_TYPES[k - 1].stud, 2);
    // True only if no type in use has fins. Then the x-side method of step 10 is replaced by the
    // one for plain tubes, whatever the deck asked for, and the item is flagged.
    bool plain = true;
    for (int64_t k = 1; k <= std::min<int64_t>(t.NFNTPQ, MAX_TUBE_TYPES); ++k) plain = plain && t.JTPFNQ(k) == FIN_TYPE_PLAIN;
    if (plain) {
        c_.QCNTRL.JSWXSQ = XSIDE_METHOD_ESDU;
        gm(110, 6).f = 3;
    }
    if (c_.QCNTRL.JPROGQ == 2) {
        t.DIFNRQ(1) = g(111, 5);
        t.DIFNRQ(2) = g(114, 5);
    }
    // The range test relies on the numeric order of the fin type codes: the types from L-finned to
    // shoulder-grooved take the diameter from 110.3. What is still empty after this gets the tube
    // outside diameter in step 17.
    if (!positive(t.DIFNRQ(1)) && t.JTPFNQ(1) >= FIN_TYPE_L_FINNED && t.JTPFNQ(1) <= FIN_TYPE_SHOULDER_GROOVED) t.DIFNRQ(1) = g(110, 3);
    for (int64_t k = 2; k <= MAX_TUBE_TYPES; ++k)
        if (t.NFNTPQ >= k && t.JTPFNQ(k) < 1) t.JTPFNQ(k) = t.JTPFNQ(1);
    for (int64_t k = 1; k <= MAX_TUBE_TYPES; ++k) {
        const TubeType& tt = TUBE_TYPES[k - 1];
        t.DIFNTQ(k) = g(tt.fin, 3);
        const double scale = g(tt.fin, 6);
        // An absent scale factor must become 1 and not 0, because 0 would remove the whole area of
        // the type.
        t.ARHTMQ(k) = positive(scale) ? scale : 1.0;  // ARSCFQ(k)
        t.DITUEQ(k) = g(tt.od_rec, tt.od_f);
        t.DITUIQ(k) = g(tt.id_rec, tt.id_f);
    }
    t.BUNDLE_AREA_SCALER = t.ARHTMQ(1);  // ARSCFQ(0)
    // The deck holds the shape code plus one: 2 becomes shape 1 and 3 becomes shape 2, while 1 or
    // no value gives 0, the round tube.
    const int64_t shape = code(g(110, 5));
    if (shape < 2) t.JSHTUQ = 0;
    else if (shape == 2) t.JSHTUQ = 1;
    else if (shape == 3) t.JSHTUQ = 2;
}

// Step 16.
void Common::tube_type_geometry() {
    QGTUBE& t = c_.QGTUBE;
    const int64_t n = fin_types();
    for (int64_t k = 1; k <= n; ++k) {
        if (t.JSHTUQ > TUBE_SHAPE_ROUND) {
            const int64_t rec = 120 + k;
            t.DMTUEQ(k) = g(rec, 1);
            t.DNTUEQ(k) = g(rec, 2);
            t.DDTUWQ(k) = g(rec, 3);
            t.DMFNDQ(k) = g(rec, 4);
            t.DNFNDQ(k) = g(rec, 5);
            t.DDFNRQ(k) = g(rec, 6);
            // The wall counts on both sides: a 36 mm axis with a 1.5 mm wall leaves 33 mm inside.
            // If the outside axis is missing, the result is not positive, and for types 2 to 4 the
            // loop below replaces it with the value of type 1.
            t.DMTUIQ(k) = t.DMTUEQ(k) - 2 * t.DDTUWQ(k);
            t.DNTUIQ(k) = t.DNTUEQ(k) - 2 * t.DDTUWQ(k);
            // Round diameters have no meaning for this shape; zeroing them keeps values read in
            // step 15 from being used.
            t.DITUEQ(k) = 0;
            t.DITUIQ(k) = 0;
            t.DIFNTQ(k) = 0;
            // The loop starts with type 1, so its values are complete when types 2 to 4 copy from
            // them. Each dimension is taken over on its own, so a type may give only those that
            // differ.
            if (k > 1)
                for (auto* a : {&t.DMTUEQ, &t.DNTUEQ, &t.DDTUWQ, &t.DMFNDQ, &t.DNFNDQ, &t.DMTUIQ, &t.DNTUIQ, &t.DDFNRQ})
                    if (!positive((*a)(k))) (*a)(k) = (*a)(1);
        } else {
            // Half the difference of the diameters: 25.4 mm outside and 21.2 mm inside give 2.1
            // mm. With both diameters missing it gives nothing usable, and step 17 repeats it
            // after copying them from type 1.
            t.DDTUWQ(k) = (t.DITUEQ(k) - t.DITUIQ(k)) / 2;
        }
    }
    for (int64_t k = 1; k <= n; ++k)
        for (auto* a : {&t.ZDFNFQ, &t.DIFNTQ, &t.ZDFNTQ, &t.DIFNRQ, &t.DDFNWQ, &t.DDFSWQ, &t.DDFSLQ})
            if (!positive((*a)(k))) (*a)(k) = (*a)(1);
}

// Step 17.
void Common::materials_and_round_tubes() {
    QGTUBE& t = c_.QGTUBE;
    if (t.JTPFNQ(1) == FIN_TYPE_PLAIN) t.JEXMTQ(2) = 0;
    for (int64_t k = 2; k <= 4; ++k) {
        // Evaluated again at each use. Conductivity and density are copied only if the material is
        // still missing after the first copy, that is, when type 1 has no material number either.
        auto missing = [&] { return t.NFNTPQ >= k && t.JEXMTQ(k + 1) < 1 && t.JTPFNQ(k) != FIN_TYPE_PLAIN; };
        if (missing()) t.JEXMTQ(k + 1) = t.JEXMTQ(2);
        if (missing()) {
            t.CNEXMQ(k + 1) = t.CNEXMQ(2);
            t.GDEXMQ(k + 1) = t.GDEXMQ(2);
        }
    }
    if (t.JSHTUQ != TUBE_SHAPE_ROUND) return;
    for (int64_t k = 2; k <= 4; ++k) {
        if (t.NFNTPQ < k) continue;
        // Diameters first, wall second: the wall of a type without its own data can be computed
        // only once the diameters of type 1 have been taken over.
        if (!positive(t.DITUEQ(k))) t.DITUEQ(k) = t.DITUEQ(1);
        if (!positive(t.DITUIQ(k))) t.DITUIQ(k) = t.DITUIQ(1);
        if (!positive(t.DDTUWQ(k))) t.DDTUWQ(k) = (t.DITUEQ(k) - t.DITUIQ(k)) / 2;
    }
    if (!positive(t.DIFNRQ(1)) && t.JTPFNQ(1) != FIN_TYPE_PLAIN) t.DIFNRQ(1) = t.DITUEQ(1);
    if (!positive(t.DIFNRQ(2)) && t.NFNTPQ > 1 && t.JTPFNQ(2) != FIN_TYPE_PLAIN) t.DIFNRQ(2) = t.DITUEQ(2);
    // Overwrites what step 16 copied from type 1, so an absent value here leads to the outside
    // diameter of type 3 itself. Type 4 is handled the same way.
    t.DIFNRQ(3) = g(116, 5);
    if (!positive(t.DIFNRQ(3)) && t.NFNTPQ > 2 && t.JTPFNQ(3) != FIN_TYPE_PLAIN) t.DIFNRQ(3) = t.DITUEQ(3);
    t.DIFNRQ(4) = g(118, 5);
    if (!positive(t.DIFNRQ(4)) && t.NFNTPQ > 3 && t.JTPFNQ(4) != FIN_TYPE_PLAIN) t.DIFNRQ(4) = t.DITUEQ(4);
}

// Step 18: unit, headers, nozzles, the rows of the fin types, older material codes, fans.
void Common::unit_and_fans() {
    QGUNIT& u = c_.QGUNIT;
    QGTUBE& t = c_.QGTUBE;
    QGBUND& b = c_.QGBUND;
    u.JBNUBQ = code(g(103, 5));
    b.NTSPSQ = code(g(105, 1));
    u.JFOTSQ = code(g(105, 6)) < 1 ? 1 : code(g(105, 6));
    // The single-pass rule on the next line comes last and wins over the layout. In a design
    // search neither applies, and the orientation of 105.6 stands.
    if (mode() < 12 && layout_ == 2) u.JFOTSQ = 2;
    if (b.NTSPSQ == 1 && mode() < 12) u.JFOTSQ = 3;
    for (int64_t k = 1; k <= MAX_TUBE_TYPES; ++k) {
        t.NFNCRQ(k) = code(g(TUBE_TYPES[k - 1].stud, 1));
        if (k > 1 && t.NFNTPQ >= k && t.NFNCRQ(k) < 1) t.NFNCRQ(k) = t.NFNCRQ(1);
    }
    t.LAST_ROW_BEFORE_TYPE_1 = 0;  // NFNLRQ(0)
    // A single type reaches to the last row, so 113.1 is not consulted. With several types the
    // missing boundaries are set to the full row count at first, and fin_rows() divides them
    // afterwards.
    t.NFNLRQ(1) = t.NFNTPQ == 1 ? b.NTURWQ : code(g(113, 1));
    for (int64_t k = 2; k <= 3; ++k) {
        t.NFNLRQ(k) = code(g(113, k));
        if (t.NFNTPQ >= k && t.NFNLRQ(k) < 1) t.NFNLRQ(k) = b.NTURWQ;
    }
    t.NFNLRQ(4) = t.NFNTPQ > 3 ? b.NTURWQ : 0;
    u.ANARFQ = g(105, 4);
    u.ANBNRQ = g(105, 5);
    u.DDHDIQ = g(103, 2);
    u.DDHDOQ = g(103, 3);
    u.DINZIQ = g(104, 3);
    u.DINZOQ = g(104, 4);
    auto word = [&](int64_t n) -> double& { return u.GUNTXQ(n); };
    word(qgunit_word::NOZZLE_INSIDE_DIAMETER) = g(104, 3);
    word(qgunit_word::NOZZLE_INSIDE_DIAMETER + 1) = g(104, 4);
    for (int64_t n : {qgunit_word::NOZZLE_OUTSIDE_DIAMETER, int64_t{21}}) {
        word(n) = g(119, 5);
        word(n + 1) = g(119, 6);
    }
    word(3) = g(115, 5);
    word(4) = g(115, 6);
    word(5) = g(117, 5);
    word(6) = g(117, 6);
    word(qgunit_word::NOZZLE_ORIENTATION) = g(113, 4);
    word(qgunit_word::NOZZLE_ORIENTATION + 1) = g(113, 5);
    // Words 9 to 12 take fields 2 to 5 of record 107.
    for (int64_t n = 9; n <= 12; ++n) word(n) = g(107, n - 7);
    // Both side frames of a bundle: twice the clearance from the side frame to the nearest fin
    // edge (623.2, defaulted with the structure items), which the bay and unit widths add to the
    // bundle width as the default road's preparation has them add it. Left unwritten, the widths
    // lost the frames on this road or took those of the case before.
    word(qgunit_word::DDSFRQ) = 2.0 * vec(62);
    dsrch(21, code(ts(221, 4).v));
    dsrch(22, code(op(13, 6).v));
    dsrch(23, code(ts(210, 6).v));
    dsrch(24, ts(221, 3).v);
    dsrch(25, code(op(10, 6).v));
    // The fan selection reads its margin option and side allowance in every mode, as the default
    // road fills them: the margin option of 221.4 (1 unless given) and the side allowance that the
    // default road takes when 624.3 is not given, which this road does not read (0.75 in on the
    // inch standard). The material standard stays 0, which the cost estimate takes as 1: this
    // road's 210.3 is the condensation code, not the standard.
    UNIT_RESULT_WORDS& w = c_.UNIT_RESULT_WORDS;
    w.JFMRGQ = code(ts(221, 4).v);
    w.DDSIDQ = c_.QDESGN.DIMENSIONAL_STANDARD == 2 ? 0.01905 : 0.02;
    fin_rows();
    older_material_codes();
    fan_arrangement();
}

// Rows divided evenly among the fin types when the last row of the type before the last is not
// given.
void Common::fin_rows() {
    QGTUBE& t = c_.QGTUBE;
    const int64_t rows = c_.QGBUND.NTURWQ;
    // At most one pass does work, the one whose n equals the type count. Six rows and three types
    // give last rows 2, 4 and 6. Seven rows give the same, with a message because 3 x 2 is not 7.
    // A boundary given for an earlier type is replaced as well.
    for (int64_t n = 4; n >= 2; --n) {
        if (t.NFNTPQ != n || code(g(113, n - 1)) >= 1) continue;
        for (int64_t k = 1; k <= n; ++k) {
            t.NFNLRQ(k) = rows / n + (k > 1 ? t.NFNLRQ(k - 1) : 0);
            if (k == 1 && t.NFNLRQ(1) * t.NFNTPQ != rows)
                raise(MSG_ROWS_NOT_SHARED_EVENLY_BY_FIN_TYPES, {{1, rows}, {2, t.NFNTPQ}}, MessageLayout{2, 0});
        }
    }
}

// Decks of the older program version code materials in the tube and fin records.
void Common::older_material_codes() {
    if (c_.QCNTRL.JPROGQ != 1) return;
    QGTUBE& t = c_.QGTUBE;
    // Only source flag 6 counts as given here, so a default placed in the item does not change the
    // material.
    auto given = [&](int64_t rec, int64_t f) { return gm(rec, f).f == 6; };
    // Code 1 gives material 6 and code 8 gives material 32. A code outside the table gives -1, and
    // the callers then keep the material they have.
    auto material = [](int64_t k) { return k >= 1 && k <= 8 ? OLD_FIN_MATERIALS[k - 1] : -1; };
    if (given(110, 5)) t.JEXMTQ(1) = 1;
    if (given(111, 5)) {
        // In unit set 2 the item has been scaled from inches like a length, so the factor is taken
        // out again to recover the code: 0.1016 becomes 4, which is material 2.
        const double v = c_.QCNTRL.JUNIT(1) == 2 ? g(111, 5) / 0.0254 : g(111, 5);
        const double k6 = g(111, 6);
        // A usable conductivity replaces the material number. NaN is tested separately because it
        // fails the comparison in positive() and would otherwise pass as "no conductivity".
        if (code(v) < 1 || positive(k6) || std::isnan(k6)) t.JEXMTQ(2) = 0;
        else if (material(code(v)) > 0) t.JEXMTQ(2) = material(code(v));
    }
    if (given(111, 6)) t.JEXMTQ(2) = 1;
    if (given(114, 5)) {
        if (code(g(114, 5)) < 1 || positive(g(114, 6))) t.JEXMTQ(3) = 1;
        else if (material(code(g(114, 5))) > 0) t.JEXMTQ(3) = material(code(g(114, 5)));
    }
    if (given(114, 6)) t.JEXMTQ(3) = 1;
}

void Common::fan_arrangement() {
    QGUNIT& u = c_.QGUNIT;
    u.JSHFAQ = code(g(102, 5));
    if (u.JSHFAQ == 1 && u.ANARFQ == 0) u.ANARFQ = 45;
    if (u.JSHFAQ == 0) u.JSHFAQ = FRAME_FLAT;
    const int64_t fans = code(g(102, 4));
    // Codes 1 to 3 are forced, induced and natural draught. With no code the hot-side word
    // decides: 1 gives forced draught, a larger value natural draught, and otherwise the block
    // keeps its type.
    if (fans >= 1 && fans <= 3) u.JTPFAQ = fans;
    else if (fans == 0) u.JTPFAQ = c_.QCNTRL.JEXCHQ == 1 ? 1 : c_.QCNTRL.JEXCHQ > 1 ? 3 : u.JTPFAQ;
    if (u.JSHFAQ == 1) u.JSHFAQ = u.JTPFAQ == 2 ? FRAME_V : FRAME_A;  // induced draught: a V frame
    u.JTPHDQ = code(g(103, 1)) == 0 ? 1 : code(g(103, 1));
    Item bundles = gm(102, 2);
    u.NBNBYQ = code(bundles.v);
    if (u.JSHFAQ > FRAME_FLAT) {
        // A sloped frame needs bundles in pairs. None or one is raised to 2 without a message, so
        // the odd-count message concerns 3, 5 and so on.
        if (u.NBNBYQ < 2) {
            u.NBNBYQ = 2;
            bundles.f = 3;
        }
        if (u.NBNBYQ % 2 != 0) raise(MSG_A_V_FRAME_ODD_BUNDLES);
    }
    c_.QFANHW.JFGIVQ = deck_integer_part(vec(129));  // JFANXQ(4)
    u.NBYUNQ = code(g(102, 1));
    u.NFABYQ = code(g(102, 3));
    // Natural draught clears the fan count; on the next line a count of 0 in turn makes the unit
    // natural draught, unless the fan word from the input vector is 2. That word must therefore be
    // read before these two lines.
    if (u.JTPFAQ == 3) u.NFABYQ = 0;
    if (u.NFABYQ == 0 && c_.QFANHW.JFGIVQ != 2) u.JTPFAQ = 3;
    u.NNZINQ = code(g(104, 1));
    u.NNZOTQ = code(g(104, 2));
    u.PKPPPQ = g(103, 4);
    u.PSARAQ.fill(0);
    u.PSARBQ.fill(0);
    c_.QMONTR.JMNTRQ.fill(2);
}

// Step 19: the x-side user performance data of the fin types.
void Common::x_side_user_data() {
    QPBUND& x = c_.QPBUND;
    for (int64_t r = 1; r <= 3; ++r) x.HTARFQ(r) = xs(206, r).v;
    for (int64_t k = 1; k <= MAX_TUBE_TYPES; ++k) {
        x.JHIXSQ(k) = positive(x.HTARFQ(3)) ? 4 : 0;
        x.JPIXSQ(k) = 0;
        x.JFIXSQ(k) = 0;
        x.JMIXSQ(k) = 0;
    }
    for (int64_t k = 1; k <= MAX_TUBE_TYPES; ++k) {
        const FinSource& s = FIN_SOURCES[k - 1];
        // The identity packs four digits, one choice each: 2314 gives 2, 3, 1 and 4. An absent
        // identity leaves the values preset in the loop above.
        const double I = xs(s.identity_rec, s.identity_f).v;
        if (code(I) > 0) {
            // The four digits in real arithmetic, as the identity is held.
            const double h = std::trunc(I / 1000), p = std::trunc((I - 1000 * h) / 100);
            const double f = std::trunc((I - 1000 * h - 100 * p) / 10), m = std::trunc(I - 1000 * h - 100 * p - 10 * f);
            x.JHIXSQ(k) = deck_integer_part(h);
            x.JPIXSQ(k) = deck_integer_part(p);
            x.JFIXSQ(k) = deck_integer_part(f);
            x.JMIXSQ(k) = deck_integer_part(m);
        }
        // Value 2 means that the deck names the record by an identity above 1000, value 1 that it
        // does not. databank() writes an identity back into the deck for value 1 alone.
        if (code(xs(s.format_rec, s.format_f).v) == 1) x.JXUSEQ(k) = I > 1000.0 ? 2 : 1;
    }
    x.GHUMIQ(1) = xs(251, 4).v;
    x.GHUMIQ(2) = xs(252, 4).v;
    for (int64_t k = 1; k <= MAX_TUBE_TYPES; ++k) {
        const FinSource& s = FIN_SOURCES[k - 1];
        auto D = [&](int64_t f) { return xs(s.data, f).v; };
        auto E = [&](int64_t f) { return xs(s.equation, f).v; };
        // The last digit chooses between two data points and equation coefficients. For data
        // points the other digits choose the arrays: with a first digit of 2 or more, fields 2 and
        // 5 go to HPXS1Q and HPXS2Q instead of HTAR1Q and HTAR2Q.
        if (x.JMIXSQ(k) < 2) {
            (x.JFIXSQ(k) < 2 ? x.GXAR1Q(k) : x.FPXS1Q(k)) = D(1);
            (x.JFIXSQ(k) < 2 ? x.GXAR2Q(k) : x.FPXS2Q(k)) = D(4);
            (x.JHIXSQ(k) < 2 ? x.HTAR1Q(k) : x.HPXS1Q(k)) = D(2);
            (x.JHIXSQ(k) < 2 ? x.HTAR2Q(k) : x.HPXS2Q(k)) = D(5);
            (x.JPIXSQ(k) < 2 ? x.PDAR1Q(k) : x.PPXS1Q(k)) = D(3);
            (x.JPIXSQ(k) < 2 ? x.PDAR2Q(k) : x.PPXS2Q(k)) = D(6);
        } else {
            x.HPXSCQ(k) = E(1);
            x.HPXSEQ(k) = E(2);
            x.PPXSCQ(k) = E(3);
            x.PPXSEQ(k) = E(4);
        }
        // Comes after the branch above, which still needs the original first digit to pick its
        // arrays. A value in field 6 of the equation record then overrides that digit with 5.
        if (set(E(6))) {
            x.JHIXSQ(k) = 5;
            x.HTXSGQ(k) = E(6);  // HTARSQ
        }
    }
    x.QDARIQ = xs(205, 1).v;
    x.JHUMIQ(1) = code(xs(251, 3).v) == 3 ? 1 : code(xs(251, 3).v);
    x.JHUMIQ(2) = code(xs(252, 3).v);
}

// Step 20.
void Common::databank() {
    QPBUND& x = c_.QPBUND;
    bool any = false;
    for (int64_t k = 1; k <= MAX_TUBE_TYPES; ++k) any = any || x.JXUSEQ(k) > 0;
    if (!any) return;
    READ_USER_XSIDE_DATABANK(c_, ids_, fatal_);
    for (int64_t k = 1; k <= MAX_TUBE_TYPES; ++k) {
        if (x.JXUSEQ(k) != 1) continue;
        Item I = xs(FIN_SOURCES[k - 1].identity_rec, FIN_SOURCES[k - 1].identity_f);
        // Joins the four digits as they stand after the read, so 2, 3, 1 and 4 become 2314 and the
        // deck shows the record in use.
        I.v = static_cast<double>(1000 * x.JHIXSQ(k) + 100 * x.JPIXSQ(k) + 10 * x.JFIXSQ(k) + x.JMIXSQ(k));
        I.f = 3;
    }
}

// Step 21.
void Common::required_x_side() {
    QPBUND& x = c_.QPBUND;
    x.VUXSRQ = xs(265, 1).v;
    if (!positive(x.VUXSRQ)) xs(265, 1).f = 3;
    // The x-side pressure drop is taken as a requirement in mode 7 alone; in the other modes the
    // block word is not touched.
    if (mode() != 7) return;
    x.PDXSRQ = xs(265, 2).v;
    if (!positive(x.PDXSRQ)) xs(265, 2).f = 3;
}

// Step 22: tube-side fouling; an option without its data falls back to option 1.
void Common::fouling() {
    QTFOUL& t = c_.QTFOUL;
    t.CNTFMQ = ts(240, 3).v;
    t.DDTFIQ = ts(240, 4).v;
    t.DDTFLQ = ts(240, 4).v;
    t.HRTFIQ = ts(240, 2).v;
    for (int64_t p = 1; p <= 3; ++p) {
        t.HRTFPQ(p) = ts(243, p).v;
        t.HRTFVQ(p) = ts(242, 2 * p - 1).v;
        t.ZZTFPQ(p) = ts(242, 2 * p).v;
    }
    t.JTFCSQ = code(ts(241, 2).v);
    t.JTFFIQ = code(ts(241, 1).v);
    t.JTFSHQ = code(ts(240, 6).v);
    t.JTFSPQ = code(ts(240, 5).v) < 1 ? 2 : code(ts(240, 5).v);
    t.JTFSWQ = code(ts(240, 1).v) == 0 ? 1 : code(ts(240, 1).v);
    // Done before the option is checked for its data: once it is back at 1 the second message
    // cannot follow, so the user gets one message and not two.
    if (t.JTFSWQ > 1 && mode() == 5) {
        raise(MSG_FOULING_OPTION_IN_MODE_5);
        t.JTFSWQ = 1;
    }
    auto none = [](std::initializer_list<double> vs) {
        for (double v : vs)
            if (positive(v)) return false;
        return true;
    };
    const int64_t option = t.JTFSWQ;
    // One positive value is enough for an option to stand. Option 2 looks at 240.3 and 240.4,
    // options 4 to 7 at the three values in 242.1, 242.3 and 242.5, and option 8 at 243. Option 3
    // is not checked here.
    const bool without = (option == 2 && none({t.CNTFMQ, t.DDTFIQ})) ||
                         (option >= 4 && option <= 7 && none({t.HRTFVQ(1), t.HRTFVQ(2), t.HRTFVQ(3)})) ||
                         (option == 8 && none({t.HRTFPQ(1), t.HRTFPQ(2), t.HRTFPQ(3)}));
    if (without) {
        raise(MSG_FOULING_OPTION_WITHOUT_DATA, {{1, option}}, MessageLayout{1, 0});
        t.JTFSWQ = 1;
    }
}

// Step 23.
void Common::tube_side_heat_transfer() {
    QTHEAT& h = c_.QTHEAT;
    h.RETS1Q = ts(230, 1).v;
    h.HJTS1Q = ts(230, 2).v;
    h.CFTS1Q = ts(230, 3).v;
    h.RETS2Q = ts(230, 4).v;
    h.HJTS2Q = ts(230, 5).v;
    h.CFTS2Q = ts(230, 6).v;
    for (int64_t r = 1; r <= 3; ++r) h.HTTSFQ(r) = ts(206, r).v;
    h.JHITSQ = positive(h.HTTSFQ(1)) || positive(h.HTTSFQ(2)) || positive(h.HTTSFQ(3)) || positive(h.HJTS1Q) ? 1 : 2;
    h.JPITSQ = positive(h.CFTS1Q) ? 1 : 2;
    // Deck code 5, the inserts, is held as 6 in the block; the other codes pass unchanged.
    h.JESTSQ = code(ts(220, 1).v) == 5 ? 6 : code(ts(220, 1).v);
    h.JEITSQ = code(ts(220, 2).v);
    h.HTTSMQ = ts(220, 3).v;
    h.PGTSMQ = ts(220, 4).v;
    h.MENP1Q = code(ts(220, 5).v) == 0 ? 1 : code(ts(220, 5).v);
    h.MENP2Q = code(ts(220, 6).v);
    // An open end of the range means up to the last pass, so unit_and_fans() must have set the
    // pass count. An end before the start is moved up to it: 3 and 2 become 3 and 3.
    if (h.MENP2Q == 0 && h.MENP1Q > 0) h.MENP2Q = c_.QGBUND.NTSPSQ;
    if (h.MENP2Q < h.MENP1Q) h.MENP2Q = h.MENP1Q;
    h.TETTTQ = ts(221, 1).v;
    h.TETTPQ = ts(221, 2).v;
    if (h.JESTSQ == 3) {
        if (h.TETTTQ < POSITIVE) h.TETTTQ = 0.0005;
        if (h.TETTPQ < POSITIVE) h.TETTPQ = 0.05;
    }
    h.JBMTSQ = code(ts(211, 3).v);
    // Only a bundle exactly upright or upside down inclines its tubes.
    const double angle = c_.QGUNIT.ANBNRQ;
    h.JFDTSQ = angle == 90.0 || angle == -90.0 ? tube_inclination(static_cast<int64_t>(angle), c_.QGUNIT.ANARFQ) : 1;
    h.JVSTSQ = code(ts(210, 1).v);
    h.JWDTSQ = code(ts(210, 2).v) == 0 ? 1 : code(ts(210, 2).v);
    const int64_t condensation = code(ts(210, 3).v);
    c_.QCNTRL.CONDENSATION_CODE =
        condensation == 0 || condensation > 4 ? 1 : condensation;
    h.TUBE_SIDE_APPLICATION = code(ts(202, 6).v);  // THEAXQ
    h.QDTSIQ = ts(205, 1).v;
    if (mode() == 5 && positive(h.QDTSIQ)) {
        raise(MSG_HEAT_LOAD_IN_MODE_5);
        // In mode 5 a given heat load is reported and then replaced by the marker, so that later
        // steps treat it as not given.
        h.QDTSIQ = MISSING_VALUE;
    }
    h.ZZCTBQ = ts(211, 1).v;
    h.ZZETBQ = ts(211, 2).v;
    enhancement_curve();
}

// The user enhancement curve, set 1: the points of performance set 1 in logarithms, sorted by
// Reynolds number. A point counts only when all three values are positive: the logarithm of a
// missing friction or Colburn factor would put a NaN or an infinity into the curve.
void Common::enhancement_curve() {
    QTHEAT& h = c_.QTHEAT;
    USER_CURVE_SELECT& u = c_.USER_CURVE_SELECT;
    u.NUCTSQ = 0;
    if (h.JESTSQ != 4) return;
    u.NUCTSQ = 1;
    u.UCKNDQ(1) = 1;
    u.UCKN2Q(1) = 2;
    int64_t n = 0;
    for (int64_t letter = 0; letter <= 7; ++letter) {
        const int64_t row = deck_record_row(SECTION_PERFORMANCE + 1, 710, letter);
        for (int64_t first : {1, 4}) {
            const double re = d_.DTPF(first, row), f = d_.DTPF(first + 1, row), j = d_.DTPF(first + 2, row);
            // The negated comparisons also reject NaN, which a test for f <= 0 would let through.
            // The limit on n keeps the writes inside the curve arrays.
            if (!set(re) || !(f > 0) || !(j > 0) || n >= USER_CURVE_POINTS) continue;
            ++n;
            u.UCLREQ(n, 1) = std::log(re);
            u.UCLFFQ(n, 1) = std::log(f);
            u.UCLCJQ(n, 1) = std::log(j);
        }
    }
    u.UCFRSQ(1) = 1;
    u.UCLASQ(1) = n;
    if (n >= 2) {
        FArray<int64_t, USER_CURVE_POINTS> position{};
        int64_t moved = 0;
        SORT_WITH_INDEX(ArrayRef<double>(&u.UCLREQ(1, 1), 1, USER_CURVE_POINTS), 1, 2, n,
                        ArrayRef<int64_t>(&position(1), 1, USER_CURVE_POINTS), moved);
        if (moved != 0) {
            FArray<double, USER_CURVE_POINTS> f{}, j{};
            for (int64_t i = 1; i <= n; ++i) {
                // position(i) is the place point i moves to. Reynolds numbers 300, 100, 200 give
                // places 3, 1, 2, so the friction factor of the first point goes to slot 3. Copies
                // are needed because the source slots would be overwritten on the way.
                f(position(i)) = u.UCLFFQ(i, 1);
                j(position(i)) = u.UCLCJQ(i, 1);
            }
            for (int64_t i = 1; i <= n; ++i) {
                u.UCLFFQ(i, 1) = f(i);
                u.UCLCJQ(i, 1) = j(i);
            }
        }
    }
    // One point makes no curve. The enhancement is then switched off altogether, so the tube is
    // calculated without it and the two-phase message below is not raised.
    if (n < 2) {
        raise(MSG_ENHANCEMENT_TOO_FEW_POINTS, {{1, 1}}, MessageLayout{1, 0});
        u.NUCTSQ = 0;
        h.JESTSQ = 0;
    }
    if (u.NUCTSQ < 1) h.JESTSQ = 0;
    else if (c_.QCNTRL.JPHTSQ == PHASE_RULE_TWO_PHASE) raise(MSG_TUBE_PERFORMANCE_DATA_TWO_PHASE);
}

// Step 24.
void Common::x_side_fouling() {
    QXFOUL& x = c_.QXFOUL;
    const int64_t option = deck_integer_part(vec(97));
    x.JAFOPQ = option;
    x.CNAFMQ = xs(253, 5).v;
    x.DDAF1Q = xs(253, 1).v;
    x.DDAF2Q = xs(253, 3).v;
    x.HRAFCQ = xs(253, 6).v;
    x.NAFR1Q = code(xs(253, 2).v);
    x.NAFR2Q = code(xs(253, 4).v);
    // Options 1 and 2 exclude each other's data: 1 keeps the fouling resistance and clears the
    // layer data, 2 does the opposite. Other options keep both as read.
    if (option == 1) {
        x.CNAFMQ = 0;
        x.DDAF1Q = 0;
        x.DDAF2Q = 0;
        x.NAFR1Q = 0;
        x.NAFR2Q = 0;
    } else if (option == 2) {
        x.HRAFCQ = 0;
    }
}

// Step 25: the x-side inlet state. False when the step ends at 575.
bool Common::inlet_state() {
    UARINL& a = c_.UARINL;
    QPBUND& x = c_.QPBUND;
    if (x.JHUMIQ(1) < 1) a.GHARIU = 0;
    double p = xs(204, 3).v;
    if (vec(139) == 1.0) {
        const double z = xs(251, 6).v;
        // The polynomial gives the atmospheric pressure at altitude z, and 251.2 is added to it as
        // a difference. At z = 0 it gives 101326.2 Pa, at 1000 m about 89877 Pa.
        p = xs(251, 2).v + (((-1.34343e-8 * z + 0.0005774026) * z - 12.01363) * z + 101326.2);
    }
    const int64_t kind = c_.QCNTRL.JPHARQ;
    // Kinds from 3 on carry no humidity, so they leave here with pressure, temperature and an
    // optional dew point.
    if (kind >= 3) {
        a.DEW_POINT_INPUT = positive(vec(98)) ? vec(98) : 0;
        a.PSARIU = p;
        a.TTARIU = xs(251, 1).v;
        return true;
    }
    a.PSARIU = p;
    a.TTARIU = xs(251, 1).v;
    Item humidity = xs(251, 4);
    // Humidity given for dry air is removed from the deck as well as ignored, and the flag records
    // the change. The outlet step reads the same item again.
    if (kind == 1 && positive(humidity.v)) {
        humidity.v = 0;
        humidity.f = 3;
    }
    a.GHARIU = 0;
    if (kind != 2) return true;
    if (x.JHUMIQ(1) == 1) {
        a.GHARIU = humidity.v;
    } else if (x.JHUMIQ(1) == 2) {
        double ps = 0, celsius = xs(251, 1).v - 273.15;
        WATER_STEAM_PROPERTY(ps, celsius, 8);
        a.SATURATION_PRESSURE = ps;
        // Given in percent. At 50 %, with a saturation pressure of 2339 Pa and a total pressure of
        // 101325 Pa, the next line gives 0.622 x 0.0117 / (1.01325 - 0.0117), about 0.00726 kg of
        // water per kg of dry air.
        const double phi = humidity.v / 100;
        // The pressures in bar, as the evaluation holds them.
        a.GHARIU = 0.622 * phi * (ps * 1.0e-5) / (a.PSARIU * 1.0e-5 - phi * (ps * 1.0e-5));
    } else if (x.JHUMIQ(1) > 2) {
        raise(MSG_HUMIDITY_PARAMETER_UNKNOWN);
        return false;
    }
    return true;
}

// Step 26.
void Common::outlet_and_flows() {
    // Without a given limit the allowed tube-side pressure drop is a tenth of the inlet pressure:
    // 5 bar allows 0.5 bar.
    c_.QDESGN.PDTDMQ = positive(xs(270, 2).v) ? xs(270, 2).v : 0.1 * ts(204, 3).v;
    UAROUT& o = c_.UAROUT;
    if (xs(252, 3).v < 0.95) o.GHAROU = 0;
    o.TTAROU = xs(252, 1).v;
    // Kept apart for the closing note on an outlet not reached, as the default road keeps it:
    // left unset, the note compared the calculated outlet with 0 K where none was given.
    kept_xside_outlet_temperature(c_.CHECK_MESSAGE_LIST) = is_given(o.TTAROU) ? o.TTAROU : MISSING_VALUE;
    const int64_t kind = c_.QCNTRL.JPHARQ;
    if (kind == 1 && positive(xs(251, 4).v)) o.GHAROU = 0;
    else if (kind == 2 && c_.QPBUND.JHUMIQ(2) == 1) o.GHAROU = xs(252, 4).v;
    UPUNIT& p = c_.UPUNIT;
    QGUNIT& u = c_.QGUNIT;
    const double air = xs(202, 2).v;
    p.GFARUU = air;
    p.GIVEN_UNIT_FLOW = air;  // PUNTXU(1)
    const int64_t applies = code(xs(250, 2).v);
    // The deck flow may apply to a bundle, a bay or the unit. With 2 bays of 3 bundles, a flow of
    // 10 becomes 60 for code 1, 20 for code 2 and stays 10 otherwise.
    if (applies == 1) p.GFARUU = air * static_cast<double>(u.NBYUNQ * u.NBNBYQ);
    else if (applies == 2) p.GFARUU = air * static_cast<double>(u.NBYUNQ);
    if (c_.QFANHW.SHARED_BAY_SWITCH == 1) {  // JFANXQ(5): several services share the bay
        // Both flows are reduced to this service's share of the bay, while the flow as given is
        // kept beside them unscaled.
        p.GFARUU *= vec(160);
        p.GIVEN_UNIT_FLOW *= vec(160);
        p.UNIT_FLOW_UNSHARED = air;
    }
    Item flow = ts(202, 2);
    // In mode 3 a flow with source flag 1 or 2 does not count as given and enters as 0; flag 1 is
    // the one this class writes for a default.
    c_.UTSINL.TUBE_SIDE_TOTAL_FLOW = mode() == 3 && (flow.f == 1 || flow.f == 2) ? 0.0 : flow.v;  // TSINXU
    // Uses the counts as corrected in step 18, with the bundle pairs of a sloped frame.
    // last_values() divides the total flow by it.
    circuits_ = u.NBNBYQ * u.NBYUNQ * c_.QGBUND.NRPBNQ;
    double in = ts(202, 3).v, out = ts(202, 4).v;
    // The phase rule outranks given qualities: a liquid has 0 at both ends and a vapour 1.
    if (c_.QCNTRL.JPHTSQ == PHASE_RULE_LIQUID) in = out = 0;
    if (c_.QCNTRL.JPHTSQ == PHASE_RULE_VAPOUR) in = out = 1;
    c_.UTSINL.XGTSIU = in;
    c_.UTSOUT.XGTSOU = out;
    c_.UTSOUT.XGTSRU = out;  // TSOUXU
}

// Step 27: the design searches start from the limits of the search.
void Common::design_search() {
    const QGUNIT& u = c_.QGUNIT;
    reset_design_search_geometry(c_);
    // The bundle and bay widths, largest and smallest.
    for (int64_t k = qdesgn_word::MAX_BUNDLE_WIDTH; k <= qdesgn_word::MIN_BAY_WIDTH; ++k) dsrch(k, g(171, k - 4));
    // A search starts from two rows at least, and the largest count is not allowed below the
    // smallest: 4 as the least and 3 as the most give 4 and 4.
    const int64_t least = std::max<int64_t>(code(g(171, 6)), 2);
    using namespace qdesgn_word;
    dsrch(MIN_ROWS, least);
    dsrch(MAX_ROWS, std::max(code(g(171, 5)), least));
    dsrch(MAX_FAN_POWER, g(172, 1));
    dsrch(MIN_BUNDLES_PER_BAY, code(g(172, 2)));
    dsrch(MIN_BAYS, code(g(172, 3)));
    dsrch(MAX_BAYS, code(vec(96)));
    dsrch(29, vec(122));
    dsrch(30, vec(123));
    dsrch(31, code(vec(124)));
    dsrch(34, code(vec(128)));
    // A unit without fans must have a lower limit of 0, or the search would demand fans that step
    // 18 has removed.
    dsrch(MIN_FANS_PER_BAY, u.JTPFAQ == 3 ? 0 : code(g(172, 4)));
    c_.QDESGN.MAX_FACE_VELOCITY = xs(265, 4).v;        // DESGXQ(1)
    c_.QDESGN.MIN_FACE_VELOCITY = xs(265, 3).v;  // DESGXQ(2)
    dsrch(20, xs(265, 5).v);
    dsrch(TUBE_LENGTH_STEP, g(170, 5));
}

// Step 28.
void Common::last_values() {
    c_.QDESGN.PDXDBQ = xs(204, 4).v;
    dsrch(28, vec(125));
    dsrch(32, vec(126));
    dsrch(33, vec(127));
    dsrch(35, vec(68));
    const double P = ts(204, 3).v, drop = ts(204, 4).v;
    // The outlet pressure follows from the given drop, which also serves as the first estimate of
    // the drop at the end of this step.
    c_.UTSOUT.PSTSOU = P - drop;
    c_.UTSOUT.TTTSOU = ts(204, 2).v;
    c_.UTSINL.GFTSIU = flow_per_circuit(c_.UTSINL.TUBE_SIDE_TOTAL_FLOW, circuits_);
    c_.UTSINL.PSTSIU = P;
    c_.UTSINL.TTTSIU = ts(204, 1).v;
    c_.WPDTSX.TUBE_SIDE_DP_ESTIMATE = drop;  // PDTSIW
}

}  // namespace

void LEGACY_DECK_TO_COMMON(Core& c, FinIdentityTexts& fin_identities, DeckArrays& d, int64_t& fatal) {
    Common(c, fin_identities, d, fatal).run();
}

void legacy_common_step(Core& c, int64_t& status) {
    LEGACY_WORK_ARRAYS& w = c.LEGACY_WORK_ARRAYS;
    int64_t fatal = 0;
    // Works on the deck kept in the work arrays, so the defaults and flags written back remain
    // visible to the later steps of the route.
    LEGACY_DECK_TO_COMMON(c, w.FIN_IDENTITY_TEXTS, w.deck, fatal);
    // Status is only ever raised here; an error from an earlier step is not cleared by a
    // conversion without one.
    if (fatal == 1) status = 1;
}

void install_legacy_common(LegacyRouteSteps& steps) { steps.deck_to_common = legacy_common_step; }

}  // namespace wymo
