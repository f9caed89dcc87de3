/*
 * Turns the stored header items of the data sets and the component entries into checked stream,
 * set and component tables in Core. A DirectIntake object does the work for one call: sets are
 * first tied to streams, then their values are checked in the set's own units, then components are
 * read, fetched from their databanks or made from single-component sets. What the steps share lies
 * partly in Core (first and last set or component of a stream, point counts) and partly in running
 * totals of the object. The two pair coefficient functions at the end can also be called without
 * that object; both let input lines overwrite databank values.
 */
#include "core/properties/intake/direct_intake.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/pages/page_blocks.h"
#include "core/properties/blocks/component_databank_blocks.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/databanks/component_databank.h"
#include "core/properties/intake/bank_files.h"
#include "core/properties/records/property_messages.h"
#include "core/properties/records/property_range_check.h"
#include "core/properties/records/stream_table_reset.h"
#include "core/properties/reports/component_report.h"
#include "core/run/run_blocks.h"
#include "core/run/unit_factors.h"

namespace wymo {

namespace {

// Results the checks leave in status.last_result. Tests against one of these values treat other
// results alike, so "not absent" still lets a rejected value through while "accepted" does not.
constexpr int64_t SEVERITY_ACCEPTED = 0;
constexpr int64_t SEVERITY_ERROR = 1;
constexpr int64_t SEVERITY_ABSENT = -2;
// Selectors for the table reset: the first argument picks the data set, the second the component,
// so (n, NONE) reloads one set and (NONE, j) one component.
constexpr int64_t ALL = -1, NONE = 0;
constexpr int64_t SOURCE_USER_BANK = 2;
// Lies above 2 like the databanks, but has no name lookup and gets minimum point counts like the
// sources below 3.
constexpr int64_t SOURCE_CARDS_BANK_ONLY = 6;
constexpr int64_t POINT_RECORDS_WANTED = 5;

constexpr int64_t ROW_PRESSURE = 8;

// Pressure unit of the deck's unit sets (1 and 4 bar, 2 and 5 psi, 3 and 6 kgf/cm2), in Pa.
double pressure_unit(int64_t unit_set) {
    // An unknown unit set gives factor 1, so dividing by it leaves a pressure in Pa.
    if (unit_set < 1 || unit_set > 2 * UNIT_SET_COUNT) return 1.0;
    return UNIT_FACTORS_TO_SI(ROW_PRESSURE, unit_set_column(unit_set));
}

// Works for a single call of run(): the totals start at zero and are never cleared again. It holds
// references to the caller's arguments, which must outlive it, and two report contexts, the
// caller's own and a private copy.
class DirectIntake {
public:
    // The stream count is clamped to 0-20 here, so loops up to streams_ stay inside the per-stream
    // arrays. The context is copied into work_ at this moment; later changes in the caller's
    // context do not reach the copy.
    DirectIntake(Core& c, PROPERTY_REPORT_CONTEXT& context, const StreamFlags& basis, int64_t mol_weight_required,
                 int64_t stream_count, const StreamValues& pressures, PACKAGE_STATUS& status)
        : c_(c), caller_(context), work_(context), basis_(basis), mw_required_(mol_weight_required),
          streams_(std::clamp<int64_t>(stream_count, 0, PACKAGE_STREAMS)), pressures_(pressures), status_(status) {}

    void run();

private:
    // Header item i (1-18) of set n, as stored in its record.
    double& item(int64_t n, int64_t i) { return c_.PROPERTY_SET_RECORDS(item_field(i), item_row(i), n); }
    // The clamp keeps a bad stored count from indexing past set 40; the count itself is left as it
    // stands in Core.
    int64_t set_count() const { return std::clamp<int64_t>(c_.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT, 0, 40); }
    int64_t component_set_count() const {
        return std::clamp<int64_t>(c_.PROPERTY_EXCHANGE_CONTROL.COMPONENT_SET_COUNT, 0, PACKAGE_COMPONENTS);
    }

    // A stream-set check of deck lines 302-305 with the work context (line kind 11).
    int64_t stream_line(int64_t n, int64_t line_kind, int64_t point, int64_t position, double& value, double lo,
                        double expected_lo, double expected_hi, double hi) {
        // The finding is entered under current_stream_, so a caller must set that field before
        // checking a line of another stream.
        CHECK_LINE_VALUE(c_, work_, current_stream_, 0, line_kind, 1, point, position, n, value, lo, expected_lo,
                         expected_hi, hi, status_);
        return status_.last_result;
    }
    // A check of lines 402 or 441 with the caller's context, which names no stream.
    int64_t component_line(int64_t j, int64_t line_kind, int64_t entry, int64_t position, double& value, double lo,
                           double expected_lo, double expected_hi, double hi) {
        CHECK_LINE_VALUE(c_, caller_, 0, 0, line_kind, 1, entry, position, j, value, lo, expected_lo, expected_hi, hi,
                         status_);
        return status_.last_result;
    }
    int64_t range(int64_t mode, int64_t kind, int64_t s, int64_t position, int64_t item_no, double given,
                  double& target, const char* label, double lo, double expected_lo, double expected_hi, double hi) {
        // The check gets a local copy, so a stored header item stays in its input units while the
        // checked value goes to target.
        double value = given;
        int64_t integer = 0;
        CHECK_INPUT_RANGE(c_, work_, mode, kind, s, position, 303, item_no, value, target, integer, RangeLabel(label),
                          lo, expected_lo, expected_hi, hi, status_);
        return status_.last_result;
    }
    void message(int64_t kind, int64_t number, int64_t I1, const char* name, std::initializer_list<int64_t> iv) {
        PROPERTY_MESSAGE(c_, caller_, kind, number, I1, 0.0, name, 1, {iv.begin(), iv.size()}, {}, status_);
    }

    void first_pass();
    void line302(int64_t n, int64_t s);
    void stream_bank_set(int64_t n);
    void second_pass();
    void appended_sets();
    void component_sets();
    void component_entry(int64_t j, int64_t r, int64_t& s);
    void fetch_nel40(int64_t j);
    void components_from_sets();
    void minimum_point_counts();
    void bank_coefficients();
    void pair_lines();
    void complete_sets();
    void compose_name(int64_t n, int64_t s);

    Core& c_;
    PROPERTY_REPORT_CONTEXT& caller_;
    // second_pass writes the unit set of each set into this copy, which leaves the caller's unit
    // set alone.
    PROPERTY_REPORT_CONTEXT work_;
    const StreamFlags& basis_;
    int64_t mw_required_;
    int64_t streams_;
    const StreamValues& pressures_;
    PACKAGE_STATUS& status_;

    int64_t current_stream_ = 0;  // entered by the stream-set checks in their findings
    // Widest temperature span in K over the sets checked so far; it is handed to the NEL40 fetch,
    // so it must be complete before component_sets runs.
    double t_low_ = 0.0, t_high_ = 0.0;
    // Sets accepted for a stream up to now; one more than this is the place of the stream's next
    // level in its point records.
    FArray<int64_t, PACKAGE_STREAMS> sets_taken_{};
    // Largest component slot used in a stream, which complete_sets takes as the component count of
    // a set that gives none.
    FArray<int64_t, PACKAGE_STREAMS> highest_slot_{};
    FArray<int64_t, PACKAGE_STREAMS> component_errors_{};
    // Sets with the PPDS source while that databank is switched on. Zero lets component_entry skip
    // its search for sets to convert; a conversion does not lower the number.
    int64_t ppds_sets_ = 0;
    // Sets read plus sets appended. It can pass PACKAGE_DATA_SETS, because refused sets are
    // counted too, so loops over it take the smaller of the two.
    int64_t set_total_ = 0;
};

// The order matters. component_sets needs the temperature span from second_pass and the set total
// from appended_sets; complete_sets needs the slots and names found with the components;
// pair_lines comes after bank_coefficients so that an input value replaces the databank's.
void DirectIntake::run() {
    // Components given on cards are loaded here too: nothing else would bring their constants and
    // points from the records, and the bank components are loaded again once found.
    RESET_STREAM_PROPERTY_TABLES(c_, ALL, ALL);
    // The span starts from the limits set 1 holds after the reset. second_pass can only widen it,
    // so these limits stay inside it even if the sets themselves give a narrower range.
    t_low_ = c_.STREAM_COMPONENT_DEFINITIONS.SET_TEMPERATURE_RANGE(1, 1);
    t_high_ = c_.STREAM_COMPONENT_DEFINITIONS.SET_TEMPERATURE_RANGE(2, 1);
    first_pass();
    second_pass();
    appended_sets();
    component_sets();
    // One report for a stream, however many of its components failed. The negative number stands
    // for a stream, where fetch_nel40 passes a positive component number.
    for (int64_t s = 1; s <= PACKAGE_STREAMS; ++s)
        if (component_errors_(s) != 0) PRINT_COMPONENT_DATA(c_, caller_, 1, 1, -s, 0);
    components_from_sets();
    minimum_point_counts();
    bank_coefficients();
    pair_lines();
    complete_sets();
}

// Ties sets to streams and reads the integer items of their header line. It has to finish before
// second_pass, which needs the last set of a stream to know whether the stream has one level or
// several.
void DirectIntake::first_pass() {
    auto& index = c_.STREAM_SET_INDEX;
    auto& def = c_.STREAM_COMPONENT_DEFINITIONS;
    const int64_t count = set_count();
    int64_t previous_set = 0, previous_stream = 0;
    for (int64_t n = 1; n <= count; ++n) {
        // A set without a stream number is passed over while enough sets remain for the streams
        // still without one.
        if (!is_given(item(n, 1)) && previous_stream > 0 && count - n >= streams_ - previous_stream) continue;

        // A missing set pressure is filled before the comparison with the previous level, so that
        // the comparison has a value to work on. Unit set 0 takes it from the stream's point
        // records, other unit sets from the system pressure.
        if (is_given(item(n, 1)) && !is_given(item(n, 7))) {
            const int64_t s = std::clamp<int64_t>(nearest_integer(item(n, 1)), 1, PACKAGE_STREAMS);
            if (c_.PROPERTY_EXCHANGE_CONTROL.SET_UNIT_SET(n) == 0) {
                FArray<double, POINT_RECORDS_WANTED> found;
                int64_t wanted = POINT_RECORDS_WANTED;
                STORE_PROPERTY_POINT_RECORD(c_, -1, s, 0, wanted,
                                            ArrayRef<double>(&found(1), 1, POINT_RECORDS_WANTED));
                // This set is not counted yet, hence the 1: with two sets taken, the third takes
                // found(3). A stream's sixth and later sets find no record here and keep the
                // pressure missing.
                const int64_t at = sets_taken_(s) + 1;
                if (at <= POINT_RECORDS_WANTED && found(at) > 0.1) item(n, 7) = found(at);
            } else {
                // The item must be in the set's units because it is checked in them later: 500000
                // Pa in a bar set is stored as 5.
                item(n, 7) = pressures_(s) / pressure_unit(c_.PROPERTY_EXCHANGE_CONTROL.SET_UNIT_SET(n));
            }
        }

        if (previous_stream > 0 && previous_set > 0) {
            const double a = item(n, 7), b = item(previous_set, 7);
            const double larger = std::max(a, b);
            // Relative difference of the two levels. When neither pressure is positive the result
            // is 1, which avoids a division by zero and keeps the set from counting as a repeat.
            const double r = larger > 0.0 ? std::abs(a - b) / larger : 1.0;
            // Pressures of 5 and 5.0004 differ by 0.00008 and count as one level; 5 and 5.001
            // differ by 0.0002 and stay two. The repeated set gets no stream, so later passes skip
            // it, and the next set is compared with the one that was kept.
            if (r < 1.0e-4 && nearest_integer(item(n, 1)) == nearest_integer(item(previous_set, 1))) {
                ADD_CHECK_MESSAGE(c_, {.severity = CHECK_WARNING, .code = CHECK_REPEATED_LEVEL, .record = previous_stream,
                                       .values = {c_.DATA_SET_CURVES.SET_PRESSURE(previous_set)}, .kinds = {8}},
                                  status_);
                continue;
            }
        }

        previous_set = n;
        // The stream number itself is still unchecked, so a finding on it goes under the last
        // accepted stream, or under stream 1 at the start.
        current_stream_ = std::max<int64_t>(current_stream_, 1);
        const int64_t severity = stream_line(n, 11, 1, 1, item(n, 1), 0.99, 0.99, 20.1, 20.1);
        int64_t s = 0;
        // A number above the stream count passes the check but is not used: SET_STREAM is not
        // written and the remaining header items are not read.
        if (severity == SEVERITY_ACCEPTED && nearest_integer(item(n, 1)) <= streams_) {
            s = nearest_integer(item(n, 1));
            index.SET_STREAM(n) = s;
            def.SET_STREAM_TAG(1, n) = s;
            previous_stream = s;
            sets_taken_(s) += 1;
            current_stream_ = s;
            // Later code finds a level's place as its distance from the first set, so the sets of
            // one stream are expected to follow one another.
            if (index.STREAM_FIRST_SET(s) == 0) index.STREAM_FIRST_SET(s) = n;
            index.STREAM_LAST_SET(s) = n;
        }
        if (s != 0) line302(n, s);
    }
}

// Reads items 2 to 6 of a set whose stream is already known. The values go from the record into
// the definition tables; an item that is not taken over leaves the table entry as it was.
void DirectIntake::line302(int64_t n, int64_t s) {
    auto& def = c_.STREAM_COMPONENT_DEFINITIONS;
    const auto& switches = c_.DATABANK_SWITCHES;

    // The value is taken over unless it is absent, even after a finding. The limit of 10000 keeps
    // very large numbers out of the integer conversion.
    if (stream_line(n, -11, 1, 2, item(n, 2), -0.1, -0.1, 20.1, 20.1) != SEVERITY_ABSENT &&
        std::abs(item(n, 2)) < 10000.0)
        def.SET_COMPONENT_COUNT(n) = nearest_integer(item(n, 2));

    // A phase indicator of 0 counts as missing in the check but is a phase all the same.
    const bool zero_phase = std::abs(item(n, 3)) < 1.0e-21;
    if (stream_line(n, -11, 1, 3, item(n, 3), -0.1, -0.1, 2.1, 2.1) == SEVERITY_ACCEPTED || zero_phase)
        def.SET_PHASE_CODE(n) = nearest_integer(item(n, 3));

    double& source = item(n, 4);
    // The sign is a flag of its own and is kept before it is removed: -3 sets the flag and becomes
    // source 3. A value such as -12 keeps its sign and so falls outside the range 0.9 to 9.1.
    if (source < 0.0) def.SET_SOURCE_NEGATIVE(n) = 1;
    if (source > -9.1) source = std::abs(source);
    if (range_value_kept(stream_line(n, -11, 1, 4, source, 0.9, 0.9, 9.1, 9.1))) {
        def.SET_DATA_SOURCE(n) = nearest_integer(source);
        // As negative numbers these two sources fall under the later tests for "below 3", which
        // separate sets with their own tables from sets the package generates.
        if (def.SET_DATA_SOURCE(n) == 8) def.SET_DATA_SOURCE(n) = -1;
        if (def.SET_DATA_SOURCE(n) == 9) def.SET_DATA_SOURCE(n) = -2;
    }
    if (def.SET_DATA_SOURCE(n) == SOURCE_PPDS) {
        if (switches.PPDS_SWITCH == 0) message(PROPERTY_ERROR, 41, s, "     ", {});
        else ++ppds_sets_;
    }
    // Only a set with its own data clears the flag here. For generated sets the components decide,
    // in component_entry and components_from_sets.
    if (def.SET_DATA_SOURCE(n) < 3) def.STREAM_ALL_NEL40(s) = 0;
    if (def.SET_DATA_SOURCE(n) == SOURCE_DIPPR && switches.DIPPR_SWITCH == 0)
        message(PROPERTY_ERROR, 32, n, "DIPPR", {1});

    // The line kind is positive when the set comes from a user bank, the one source here for which
    // the bank code is indispensable.
    const int64_t bank_kind = def.SET_DATA_SOURCE(n) == SOURCE_USER_BANK ? 11 : -11;
    if (stream_line(n, bank_kind, 1, 5, item(n, 5), -0.1, -0.1, 9999.1, 9999.1) != SEVERITY_ABSENT &&
        std::abs(item(n, 5)) < 10000.0)
        def.SET_BANK_CODE(n) = nearest_integer(item(n, 5));

    // Read before the item goes into the check by reference, so that the test is on the value as
    // it was given.
    const bool output_given = is_given(item(n, 6));
    if (stream_line(n, -11, 1, 6, item(n, 6), -0.1, -0.1, 3333.1, 3333.1) != SEVERITY_ERROR && output_given) {
        // Splits a four-digit code into its digits: 1203 gives 1, 2, 0 and 3, and 12 gives 0, 0, 1
        // and 2.
        const int64_t d = nearest_integer(item(n, 6));
        def.SET_OUTPUT_CODE(1, n) = d / 1000;
        def.SET_OUTPUT_CODE(2, n) = (d % 1000) / 100;
        def.SET_OUTPUT_CODE(3, n) = (d % 100) / 10;
        def.SET_OUTPUT_CODE(4, n) = d % 10;
    }

    if (def.SET_DATA_SOURCE(n) == SOURCE_USER_BANK && def.SET_BANK_CODE(n) != 0) stream_bank_set(n);
}

// Loads a stream set from the user's bank file under its bank code. It runs inside first_pass, so
// second_pass checks the bank set's items just like items from cards.
void DirectIntake::stream_bank_set(int64_t n) {
    auto& def = c_.STREAM_COMPONENT_DEFINITIONS;
    auto& names = c_.PROPERTY_NAME_STORE;
    auto& control = c_.PROPERTY_EXCHANGE_CONTROL;
    // The set's own molecular weight and temperature range win over the bank set's.
    const double own[3] = {item(n, 9), item(n, 10), item(n, 11)};
    control.LINE_SET_KIND = 0;
    // A bank file that is not open finds nothing (the search leaves the severity as it was).
    status_.last_result = SEVERITY_ERROR;
    FIND_BANK_SET(c_, work_, c_.PROPERTY_FILE_UNITS.bank_file_units(1), STREAM_BANK, n, def.SET_BANK_CODE(n),
                  control.SET_UNIT_SET(n), names.SET_BANK_NAME(n), status_);
    const bool found = status_.last_result == SEVERITY_ACCEPTED;
    if (found && names.SET_SHORT_NAME(n).blank()) {
        names.SET_SHORT_NAME(n) = names.SET_BANK_NAME(n);
        auto& full = control.SET_FULL_NAME(n);
        for (std::size_t k = 1; k <= PROPERTY_NAME_LENGTH; ++k) full(k) = names.SET_BANK_NAME(n)(k);
    }
    // Items 9, 10 and 11 were saved before the search. Each one that was given goes back over the
    // bank's value, and a missing one leaves the bank's value in place.
    for (int64_t k = 0; k < 3; ++k)
        if (is_given(own[k]) && own[k] < 100000.0) item(n, 9 + k) = own[k];
    if (found) {
        // The tables were loaded before the bank set was found, so this set alone is loaded again
        // from its new records.
        RESET_STREAM_PROPERTY_TABLES(c_, n, NONE);
    } else {
        message(PROPERTY_ERROR, 21, def.SET_BANK_CODE(n), "     ", {});
        def.SET_SOURCE_NEGATIVE(n) = 0;
    }
}

// Checks the remaining header items in the set's own unit system and stores them. It covers only
// sets that were read; appended sets are made afterwards and have no items to check.
void DirectIntake::second_pass() {
    auto& index = c_.STREAM_SET_INDEX;
    auto& def = c_.STREAM_COMPONENT_DEFINITIONS;
    auto& control = c_.PROPERTY_EXCHANGE_CONTROL;
    const int64_t count = set_count();
    int64_t package = 0;
    for (int64_t n = 1; n <= count; ++n) {
        const int64_t s = index.SET_STREAM(n);
        if (s == 0) continue;
        work_.unit_set = control.SET_UNIT_SET(n);
        current_stream_ = s;
        // Level number for the findings: 0 for a stream with a single set, otherwise counted from
        // its first set. With sets 4 to 6, set 5 is level 2.
        const int64_t k = index.STREAM_FIRST_SET(s) == index.STREAM_LAST_SET(s) ? 0 : n + 1 - index.STREAM_FIRST_SET(s);
        // The system pressure is the starting value of the field that the next check receives as
        // its target.
        c_.DATA_SET_CURVES.SET_PRESSURE(n) = pressures_(s);

        range(-2, 8, s, k, 1, item(n, 7), c_.DATA_SET_CURVES.SET_PRESSURE(n), "Reference Pressure", 0.1, 100.0,
              1.5e7, 1.0e8);
        // Every set writes the stream's molecular weight: the stream keeps its last set's.
        range(mw_required_ == 1 ? 4 : -4, 0, s, k, 3, item(n, 9), index.STREAM_MOL_WEIGHT(s),
              "Stream Molecular Weight", 2.0, 2.0, 1000.0, 5000.0);
        range(-1, 1, s, k, 4, item(n, 10), def.SET_TEMPERATURE_RANGE(1, n), "Temperature Range (lower)Limit", 1.0,
              75.0, 1000.0, 2000.0);
        range(-1, 1, s, k, 5, item(n, 11), def.SET_TEMPERATURE_RANGE(2, n), "Temperature Range (upper)Limit", 1.0,
              75.0, 1474.0, 2000.0);
        // A set the package generates has its tables built over this range.
        if (def.SET_DATA_SOURCE(n) > 2)
            REFUSE_EMPTY_PROPERTY_RANGE(c_, s, n + 1 - index.STREAM_FIRST_SET(s), def.SET_TEMPERATURE_RANGE(1, n),
                                        def.SET_TEMPERATURE_RANGE(2, n), status_);
        // Starting from 300 to 400 K, a set with 280 to 350 K gives 280 to 400 K. Comparing with
        // both old bounds also puts a reversed start range in order.
        for (double limit : {def.SET_TEMPERATURE_RANGE(1, n), def.SET_TEMPERATURE_RANGE(2, n)}) {
            t_low_ = std::min({t_low_, t_high_, limit});
            t_high_ = std::max({t_low_, t_high_, limit});
        }

        // Same rule as for the earlier integer items: an absent value or one of 10000 and more
        // leaves the target unchanged.
        auto stored = [&](int64_t severity, double v, int64_t& target) {
            if (severity != SEVERITY_ABSENT && std::abs(v) < 10000.0) target = nearest_integer(v);
        };
        // Method codes up to 32 are accepted with PPDS switch 2, otherwise codes up to 8.
        const double vle_high = c_.DATABANK_SWITCHES.PPDS_SWITCH == 2 ? 32.1 : 8.1;
        stored(stream_line(n, -11, 0, 6, item(n, 12), -0.1, -0.1, vle_high, vle_high), item(n, 12),
               def.SET_VLE_METHOD(n));
        if (def.SET_DATA_SOURCE(n) > 2)
            stored(stream_line(n, -11, 0, 7, item(n, 13), 0.1, 0.1, 6.1, 6.1), item(n, 13), def.SET_THX_CODE(n));
        stored(stream_line(n, -11, 0, 8, item(n, 14), -0.1, -0.01, 2.01, 2.1), item(n, 14),
               index.SET_PRESSURE_DEPENDENCE(n));
        stream_line(n, -11, 0, 9, item(n, 15), -0.1, -0.01, 7.01, 7.1);

        // The property package is a stream's word, read at its first set.
        if (n == 1 || index.SET_STREAM(n - 1) != s) package = nearest_integer(item(n, 15));
        if (package == 0 || package == 5)
            range(package == 5 ? 2 : -2, 11, s, k, 2, item(n, 8), def.SET_HEAT_LOAD_FLOW(n),
                  "Flowrate for Heat Load data", 1.0e-4, 0.1, 250.0, 1.0e6);

        // Each value starts from a default that a given one replaces: shear rate 1000, first
        // exponent 1, second exponent equal to the first. Exponents 0.8 and 0.9 turn the flag to
        // 2, and 0.8 alone leaves it as it is. With neither given both are 1, which is Newtonian,
        // and the flag goes to 0.
        int64_t& newtonian = control.SET_NON_NEWTONIAN(n);
        if (newtonian != 0 && newtonian != 3) {
            auto& exponents = control.SET_POWER_LAW_EXPONENTS;
            control.SET_SHEAR_RATE(n) = 1000.0;
            double v = control.SET_LINE305(1, n);
            if (stream_line(n, -11, 0, 13, v, 1.0, 10.0, 10000.0, 100000.0) != SEVERITY_ABSENT)
                control.SET_SHEAR_RATE(n) = v;
            exponents(1, n) = 1.0;
            v = control.SET_LINE305(2, n);
            if (stream_line(n, -11, 0, 14, v, 0.1, 0.1, 2.0, 10.0) != SEVERITY_ABSENT) exponents(1, n) = v;
            exponents(2, n) = exponents(1, n);
            v = control.SET_LINE305(3, n);
            if (stream_line(n, -11, 0, 15, v, 0.1, 0.1, 2.0, 10.0) != SEVERITY_ABSENT) exponents(2, n) = v;
            if (std::abs(exponents(1, n) - exponents(2, n)) > 1.0e-4) newtonian = 2;
            else if (std::abs(exponents(1, n) - 1.0) <= 1.0e-4 && std::abs(exponents(2, n) - 1.0) <= 1.0e-4)
                newtonian = 0;
        }
    }
}

// Gives every stream that still has no set one at the end of the list, at the system pressure.
// With 3 sets read for streams 1 and 2 of 4, streams 3 and 4 get sets 4 and 5. Past the limit the
// total goes on counting, but the stream stays without a set.
void DirectIntake::appended_sets() {
    auto& index = c_.STREAM_SET_INDEX;
    set_total_ = set_count();
    for (int64_t s = 1; s <= streams_; ++s) {
        if (index.STREAM_FIRST_SET(s) != 0) continue;
        ++set_total_;
        if (set_total_ > PACKAGE_DATA_SETS) continue;
        index.SET_STREAM(set_total_) = s;
        c_.STREAM_COMPONENT_DEFINITIONS.SET_STREAM_TAG(1, set_total_) = s;
        index.STREAM_FIRST_SET(s) = index.STREAM_LAST_SET(s) = set_total_;
        c_.DATA_SET_CURVES.SET_PRESSURE(set_total_) = pressures_(s);
    }
}

// Reads entry r of component j, which places the component in one stream. The stream comes back in
// s, so that component_sets can charge errors to it. A rejected stream number falls back to r, and
// the clamp keeps the index valid in either case.
void DirectIntake::component_entry(int64_t j, int64_t r, int64_t& s) {
    auto& def = c_.STREAM_COMPONENT_DEFINITIONS;
    const auto& switches = c_.DATABANK_SWITCHES;
    auto entry = [&](int64_t i) -> double& { return c_.COMPONENT_LINE_STORE(i, r, j); };

    s = component_line(j, 10, r, 1, entry(1), 0.99, 0.99, 20.1, 20.1) != SEVERITY_ERROR ? nearest_integer(entry(1)) : r;
    s = std::clamp<int64_t>(s, 1, PACKAGE_STREAMS);
    if (component_line(j, 10, r, 2, entry(2), 0.99, 0.99, 20.1, 20.1) != SEVERITY_ERROR) {
        const int64_t k = std::clamp<int64_t>(nearest_integer(entry(2)), 1, PACKAGE_COMPONENTS);
        // Slot and component number are stored in both directions and must agree. Components
        // arrive in ascending order, so the first one stays and the last one is overwritten,
        // giving the stream's range of component numbers.
        def.STREAM_COMPONENT_SLOT(s, j) = k;
        def.STREAM_COMPONENT_NUMBER(s, k) = j;
        if (def.STREAM_FIRST_COMPONENT(s) == 0) def.STREAM_FIRST_COMPONENT(s) = j;
        def.STREAM_LAST_COMPONENT(s) = j;
        highest_slot_(s) = std::max(highest_slot_(s), k);
    }
    const bool zero_phase = std::abs(entry(3)) < 1.0e-21;
    if (component_line(j, -10, r, 3, entry(3), -0.1, -0.1, 2.1, 2.1) == SEVERITY_ACCEPTED || zero_phase)
        def.COMPONENT_PHASE_CODE(j) = nearest_integer(entry(3));

    // Source and bank code belong to the component and not to its place in a stream, so only the
    // first entry supplies them.
    if (r == 1) {
        double& source = entry(4);
        if (source < 0.0) def.COMPONENT_SOURCE_NEGATIVE(j) = 1;
        if (source > -7.1) source = std::abs(source);
        if (range_value_kept(component_line(j, -10, r, 4, source, 0.9, 0.9, 7.1, 7.1)))
            def.COMPONENT_DATA_SOURCE(j) = nearest_integer(source);
        const int64_t from = def.COMPONENT_DATA_SOURCE(j);
        if (from == SOURCE_NEL40 && c_.PROPERTY_FILE_UNITS.control_word == 0) message(PROPERTY_ERROR, 32, j, "NEL40", {2});
        if (from == SOURCE_DIPPR && switches.DIPPR_SWITCH == 0) message(PROPERTY_ERROR, 32, j, "DIPPR", {2});
        if (from == SOURCE_PPDS && switches.PPDS_SWITCH == 0) message(PROPERTY_ERROR, 42, j, "     ", {});

        // The valid codes depend on the source: up to 40 for NEL40, up to 9999 for DIPPR, and from
        // 0 to the highest known code for PPDS, where 9999 is accepted as well. The added tenth
        // keeps a whole number at the limit inside.
        double low = from == SOURCE_PPDS ? -0.1 : 0.99, high = 3000.1;
        if (from == SOURCE_NEL40) high = 40.1;
        if (from == SOURCE_DIPPR) high = 9999.1;
        if (from == SOURCE_PPDS)
            high = std::abs(entry(5) - 9999.0) <= 0.1 ? 9999.1 : static_cast<double>(switches.HIGHEST_PPDS_CODE) + 0.1;
        const int64_t severity =
            component_line(j, from == SOURCE_USER_BANK ? 10 : -10, r, 5, entry(5), low, low, high, high);
        if (range_value_kept(severity)) def.COMPONENT_BANK_CODE(j) = nearest_integer(entry(5));
        // A databank component without a code is looked up by its name. If the code is still 0
        // afterwards, the component cannot be identified and an error is counted.
        if (severity == SEVERITY_ABSENT && from > 2 && from != SOURCE_CARDS_BANK_ONLY) {
            LOOKUP_COMPONENT_CODE(from, c_.PROPERTY_NAME_STORE.COMPONENT_NAME(j), def.COMPONENT_BANK_CODE(j));
            if (def.COMPONENT_BANK_CODE(j) == 0) message(PROPERTY_ERROR, 14, 402, "COMP ", {j});
        }
    }
    // These two lines run for each entry, not just the first, because another entry can place the
    // same component in another stream.
    if (def.COMPONENT_DATA_SOURCE(j) != SOURCE_NEL40) def.STREAM_ALL_NEL40(s) = 0;
    if (def.COMPONENT_DATA_SOURCE(j) != SOURCE_PPDS) def.STREAM_ALL_PPDS(s) = 0;

    const int64_t composition_kind = basis_(s) == -1 ? 10 : -10;
    // The sign selects the table: 0.25 goes to the mass composition, -0.25 is stored as 0.25 in
    // STREAM_COMPOSITION, and 0 is stored in neither. The line kind is positive when the stream's
    // own basis is wanted.
    if (range_value_kept(component_line(j, composition_kind, r, 6, entry(6), -1.0e6, -1.0e6, 1.0e6, 1.0e6))) {
        if (entry(6) > 0.0) def.STREAM_MASS_COMPOSITION(s, j) = entry(6);
        if (entry(6) < 0.0) def.STREAM_COMPOSITION(s, j) = -entry(6);
    }

    // A PPDS stream set meets a component of another source: the set is generated instead.
    if (ppds_sets_ != 0 && def.COMPONENT_DATA_SOURCE(j) != SOURCE_PPDS)
        for (int64_t m = 1; m <= std::min<int64_t>(set_total_, PACKAGE_DATA_SETS); ++m)
            if (c_.STREAM_SET_INDEX.SET_STREAM(m) == s && def.SET_DATA_SOURCE(m) == SOURCE_PPDS) {
                message(PROPERTY_WARNING, 41, s, "     ", {def.STREAM_COMPONENT_SLOT(s, j)});
                def.SET_DATA_SOURCE(m) = SOURCE_NEL40;
            }
}

void DirectIntake::fetch_nel40(int64_t j) {
    // Without this an error left by an earlier check would print the component report even when no
    // code is there and nothing is fetched.
    status_.last_result = SEVERITY_ACCEPTED;
    const int64_t code = c_.STREAM_COMPONENT_DEFINITIONS.COMPONENT_BANK_CODE(j);
    if (code > 0) FETCH_NEL40_COMPONENT(c_, caller_, j, code, t_low_, t_high_, status_);
    if (status_.last_result == SEVERITY_ERROR)
        PRINT_COMPONENT_DATA(c_, caller_, 1, 1, j, c_.PROPERTY_EXCHANGE_CONTROL.COMPONENT_LINE_STYLE(j));
}

// Reads the components with all their entries and completes each from its bank before the next one
// begins.
void DirectIntake::component_sets() {
    auto& def = c_.STREAM_COMPONENT_DEFINITIONS;
    auto& control = c_.PROPERTY_EXCHANGE_CONTROL;
    auto& names = c_.PROPERTY_NAME_STORE;
    for (int64_t j = 1; j <= component_set_count(); ++j) {
        const int64_t errors = status_.errors;
        int64_t s = 0;
        // The first entry is handled even when it is blank, since it carries the component's
        // source and code; later ones need a stream number.
        for (int64_t r = 1; r <= 20; ++r)
            if (r == 1 || is_given(c_.COMPONENT_LINE_STORE(1, r, j))) component_entry(j, r, s);

        if (def.COMPONENT_DATA_SOURCE(j) == SOURCE_USER_BANK && def.COMPONENT_BANK_CODE(j) != 0) {
            control.LINE_SET_KIND = 1;
            status_.last_result = SEVERITY_ERROR;
            FIND_BANK_SET(c_, caller_, c_.PROPERTY_FILE_UNITS.bank_file_units(2), COMPONENT_BANK, j,
                          def.COMPONENT_BANK_CODE(j), control.COMPONENT_UNIT_SET(j), names.COMPONENT_BANK_NAME(j),
                          status_);
            if (status_.last_result == SEVERITY_ACCEPTED) {
                if (names.COMPONENT_NAME(j).blank()) names.COMPONENT_NAME(j) = names.COMPONENT_BANK_NAME(j);
                RESET_STREAM_PROPERTY_TABLES(c_, NONE, j);
            } else {
                message(PROPERTY_ERROR, 22, def.COMPONENT_BANK_CODE(j), "     ", {});
                // The negative source keeps the failed component out of the databank steps that
                // follow.
                def.COMPONENT_DATA_SOURCE(j) = -2;
                def.COMPONENT_SOURCE_NEGATIVE(j) = 0;
            }
        }
        if (def.COMPONENT_DATA_SOURCE(j) == SOURCE_NEL40) fetch_nel40(j);
        // The error count is compared with its value at the start of the component, which also
        // catches errors from the bank search and the fetch. They are charged to the stream of the
        // last entry handled.
        if (status_.errors > errors && s >= 1) component_errors_(s) = 1;
    }
}

// Makes a component out of a generated set with fewer than two components, so that a pure stream
// needs no component entry of its own. New components are numbered after those that were read.
void DirectIntake::components_from_sets() {
    auto& def = c_.STREAM_COMPONENT_DEFINITIONS;
    auto& index = c_.STREAM_SET_INDEX;
    auto& control = c_.PROPERTY_EXCHANGE_CONTROL;
    control.COMPONENT_TOTAL = control.COMPONENT_SET_COUNT;
    for (int64_t n = 1; n <= set_count(); ++n) {
        const int64_t s = index.SET_STREAM(n);
        const int64_t previous = n >= 2 ? index.SET_STREAM(n - 1) : 0;
        if (s == 0 || def.SET_COMPONENT_COUNT(n) >= 2 || def.SET_DATA_SOURCE(n) <= 2) continue;
        if (def.STREAM_FIRST_COMPONENT(s) > 0) {
            // Once the first set has made the component, the stream's further sets stop here and
            // do not make it again.
            if (s == previous) continue;
            const int64_t m = def.STREAM_LAST_COMPONENT(s) - def.STREAM_FIRST_COMPONENT(s) + 1;
            // A single component that agrees with the set's code, or a set without a code, needs
            // nothing more. In other cases the warning is given and the new component replaces the
            // stream's range.
            if (m == 1 && (def.SET_BANK_CODE(n) == 0 ||
                           def.SET_BANK_CODE(n) == def.COMPONENT_BANK_CODE(def.STREAM_FIRST_COMPONENT(s))))
                continue;
            message(PROPERTY_WARNING, 7, s, "     ", {m});
        }
        if (def.SET_BANK_CODE(n) == 0)
            LOOKUP_COMPONENT_CODE(def.SET_DATA_SOURCE(n), c_.PROPERTY_NAME_STORE.SET_SHORT_NAME(n), def.SET_BANK_CODE(n));
        if (def.SET_BANK_CODE(n) == 0) {
            message(PROPERTY_ERROR, 14, 302, "STRE ", {n});
            continue;
        }
        control.COMPONENT_TOTAL += 1;
        // The refused component stays in the total, so COMPONENT_TOTAL can end above
        // PACKAGE_COMPONENTS.
        if (control.COMPONENT_TOTAL > PACKAGE_COMPONENTS) {
            message(PROPERTY_WARNING, 5, control.COMPONENT_TOTAL, "     ", {PACKAGE_COMPONENTS});
            continue;
        }
        const int64_t j = control.COMPONENT_TOTAL;
        control.COMPONENT_UNIT_SET(j) = control.SET_UNIT_SET(n);
        c_.PROPERTY_NAME_STORE.COMPONENT_NAME(j) = "";
        // The negative set number tells a component made from a set apart from one with an entry,
        // whose slot is 1 or higher.
        def.STREAM_COMPONENT_SLOT(s, j) = -n;
        def.STREAM_COMPONENT_NUMBER(s, 1) = j;
        def.STREAM_FIRST_COMPONENT(s) = def.STREAM_LAST_COMPONENT(s) = j;
        def.COMPONENT_DATA_SOURCE(j) = def.SET_DATA_SOURCE(n);
        if (def.COMPONENT_DATA_SOURCE(j) != SOURCE_NEL40) def.STREAM_ALL_NEL40(s) = 0;
        if (def.COMPONENT_DATA_SOURCE(j) != SOURCE_PPDS && def.COMPONENT_DATA_SOURCE(j) != SOURCE_PPDS_VLE)
            def.STREAM_ALL_PPDS(s) = 0;
        def.COMPONENT_BANK_CODE(j) = def.SET_BANK_CODE(n);
        control.COMPONENT_LINE_STYLE(j) = LINE_STYLE_TABLES;
        if (def.COMPONENT_DATA_SOURCE(j) == SOURCE_NEL40) fetch_nel40(j);
    }
}

// Gives a component with its own data at least one point for each phase it can have. Phase code 2
// with both counts 0 gets one liquid and one vapour point; code 0 gets the liquid point only.
void DirectIntake::minimum_point_counts() {
    auto& def = c_.STREAM_COMPONENT_DEFINITIONS;
    auto& control = c_.PROPERTY_PACKAGE_CONTROL;
    for (int64_t j = 1; j <= component_set_count(); ++j) {
        const int64_t from = def.COMPONENT_DATA_SOURCE(j);
        if (!(from < 3 || from == SOURCE_CARDS_BANK_ONLY)) continue;
        if (def.COMPONENT_PHASE_CODE(j) != 1 && control.COMPONENT_LIQUID_POINT_COUNT(j) == 0)
            control.COMPONENT_LIQUID_POINT_COUNT(j) = 1;
        if (def.COMPONENT_PHASE_CODE(j) != 0 && control.COMPONENT_GAS_POINT_COUNT(j) == 0)
            control.COMPONENT_GAS_POINT_COUNT(j) = 1;
    }
}

// Only sets generated from NEL40 with a vapour-liquid method need databank pair coefficients, and
// only for streams that have components.
void DirectIntake::bank_coefficients() {
    auto& def = c_.STREAM_COMPONENT_DEFINITIONS;
    for (int64_t n = 1; n <= std::min<int64_t>(set_total_, PACKAGE_DATA_SETS); ++n) {
        const int64_t s = c_.STREAM_SET_INDEX.SET_STREAM(n);
        if (s == 0 || def.STREAM_FIRST_COMPONENT(s) <= 0 || def.STREAM_LAST_COMPONENT(s) <= 0) continue;
        if (def.SET_VLE_METHOD(n) <= 0 || def.SET_DATA_SOURCE(n) != SOURCE_NEL40) continue;
        FILL_BINARY_PAIR_COEFFICIENTS(def.STREAM_FIRST_COMPONENT(s), def.STREAM_LAST_COMPONENT(s),
                                      def.COMPONENT_BANK_CODE, def.COMPONENT_DATA_SOURCE,
                                      c_.PROPERTY_PACKAGE_CONTROL.BINARY_COEFFICIENTS);
    }
}

void DirectIntake::pair_lines() { FILL_INPUT_PAIR_COEFFICIENTS(c_, caller_, component_set_count(), status_); }

// Builds a set name from up to five component names in fixed columns. METHANE, ETHANE and PROPANE
// give METHAN/ETHANE/PROPAN. Names four and five go only into the full name, from columns 21 and
// 28.
void DirectIntake::compose_name(int64_t n, int64_t s) {
    auto& names = c_.PROPERTY_NAME_STORE;
    auto& full = c_.PROPERTY_EXCHANGE_CONTROL.SET_FULL_NAME(n);
    const auto& def = c_.STREAM_COMPONENT_DEFINITIONS;
    auto named = [&](int64_t slot) -> const FixedText<PROPERTY_NAME_LENGTH>* {
        const int64_t j = def.STREAM_COMPONENT_NUMBER(s, slot);
        if (j < 1 || j > PACKAGE_COMPONENTS) return nullptr;
        return &names.COMPONENT_NAME(j);
    };
    // "/" then the first `width` characters of the slot's name from column `at` on.
    auto put = [](auto& text, std::size_t at, const FixedText<PROPERTY_NAME_LENGTH>& name, std::size_t width) {
        text(at) = '/';
        for (std::size_t k = 1; k <= width; ++k) text(at + k) = name(k);
    };
    FixedText<PROPERTY_NAME_LENGTH> name;
    if (const auto* first = named(1)) name = *first;
    const auto* second = named(2);
    // The second name may run to 13 characters; a third one then overwrites it from column 14 on,
    // which leaves the second 6 characters.
    if (second && !second->blank()) put(name, 7, *second, 13);
    const auto* third = named(3);
    if (third && !third->blank()) put(name, 14, *third, 6);
    names.SET_SHORT_NAME(n) = name;
    for (std::size_t k = 1; k <= PROPERTY_NAME_LENGTH; ++k) full(k) = name(k);
    const auto* fourth = named(4);
    if (fourth && !fourth->blank()) put(full, 21, *fourth, 6);
    const auto* fifth = named(5);
    if (fifth && !fifth->blank()) {
        put(full, 28, *fifth, 6);
        full(35) = ' ';
    }
}

// Settles names, component counts, phases and point counts once all components are known. The sets
// are taken in ascending order because the last step compares each with the one before it.
void DirectIntake::complete_sets() {
    auto& def = c_.STREAM_COMPONENT_DEFINITIONS;
    auto& index = c_.STREAM_SET_INDEX;
    auto& curves = c_.DATA_SET_CURVES;
    const int64_t count = set_count();
    for (int64_t n = 1; n <= std::min<int64_t>(set_total_, PACKAGE_DATA_SETS); ++n) {
        const int64_t s = index.SET_STREAM(n);
        if (s == 0) continue;
        const auto& full = c_.PROPERTY_EXCHANGE_CONTROL.SET_FULL_NAME(n);
        if (full.view().substr(0, PROPERTY_NAME_LENGTH).find_first_not_of(' ') == std::string_view::npos)
            compose_name(n, s);

        // Appended sets and sets without a count take the highest slot. A given count of 1 is not
        // compared with the entries.
        if (n > count || def.SET_COMPONENT_COUNT(n) == 0) {
            def.SET_COMPONENT_COUNT(n) = highest_slot_(s);
        } else if (def.SET_COMPONENT_COUNT(n) > 1) {
            // Reports a count that does not match the component entries; the count stays.
            const double h = static_cast<double>(highest_slot_(s));
            current_stream_ = s;
            stream_line(n, -11, 1, 2, item(n, 2), h - 0.01, h - 0.01, h + 0.01, h + 0.01);
        }
        // Appended sets have no curve or tables from input, so the point counts below do not
        // concern them.
        if (n > count) continue;

        bool liquid_present = false, vapour_present = false;
        for (int64_t p = 1; p <= PACKAGE_TABLE_POINTS; ++p) {
            const double x = curves.CURVE_QUALITY(p, n);
            if (!is_given(x)) continue;
            // A point counts for both phases unless it lies practically at an end: quality 0 shows
            // liquid only, 1 vapour only, and 0.5 both.
            if (x < 0.99999) liquid_present = true;
            if (x > 1.0e-5) vapour_present = true;
        }
        int64_t& liquid = index.SET_LIQUID_POINT_COUNT(n);
        int64_t& vapour = index.SET_VAPOUR_POINT_COUNT(n);
        int64_t& phase = def.SET_PHASE_CODE(n);
        // The phase code is corrected where the set's own data show one phase only. As one of the
        // two counts is positive, the two corrections cannot both apply. With 4 liquid points, no
        // vapour points and no curve, code 2 becomes 0 and a warning is given.
        if (def.SET_DATA_SOURCE(n) < 3 && (liquid > 0 || vapour > 0)) {
            const int64_t old = phase;
            if (!liquid_present && liquid <= 0) phase = 1;
            if (!vapour_present && vapour <= 0) phase = 0;
            if (phase != old) message(PROPERTY_WARNING, 52, s, "     ", {phase});
        }
        int64_t& points = index.CURVE_POINT_COUNT(n);
        if (points < 1 && def.SET_THX_CODE(n) == 3) points = 1;
        else if (points < 2 && (phase == 2 || def.SET_THX_CODE(n) == 2)) points = 2;
        // Only sets with points of their own enter the stream's liquid range; a level marked -1
        // further down does not.
        if (liquid > 0) {
            if (index.STREAM_FIRST_LIQUID_SET(s) == 0) index.STREAM_FIRST_LIQUID_SET(s) = n;
            index.STREAM_LAST_LIQUID_SET(s) = n;
        }
        if (vapour > 0) {
            if (index.STREAM_FIRST_VAPOUR_SET(s) == 0) index.STREAM_FIRST_VAPOUR_SET(s) = n;
            index.STREAM_LAST_VAPOUR_SET(s) = n;
        }
        // -1: the phase exists at this level without a table of its own.
        if (liquid < 1 && (liquid_present || phase == 0)) liquid = -1;
        if (vapour < 1 && (vapour_present || phase == 1)) vapour = -1;
        if (n > 1 && index.SET_STREAM(n - 1) == s) {
            // A mark is dropped to 0 when a neighbouring level of the same stream has a table for
            // that phase. Liquid counts -1, 4, -1 become 0, 4, 0, while in -1, -1, 4 only the
            // middle one changes.
            for (auto* counts : {&index.SET_LIQUID_POINT_COUNT, &index.SET_VAPOUR_POINT_COUNT}) {
                int64_t& here = (*counts)(n);
                int64_t& before = (*counts)(n - 1);
                if (here == -1 && before > 0) here = 0;
                else if (before == -1 && here > 0) before = 0;
            }
        }
    }
}

}  // namespace

// Puts the input pair lines into the symmetric coefficient matrix. A line belongs to component X
// and holds up to three pairs, with the partner in items 1, 3 and 5 and its coefficient in items
// 2, 4 and 6.
void FILL_INPUT_PAIR_COEFFICIENTS(Core& c, PROPERTY_REPORT_CONTEXT& context, int64_t component_count,
                                  PACKAGE_STATUS& status) {
    auto& control = c.PROPERTY_EXCHANGE_CONTROL;
    auto& K = c.PROPERTY_PACKAGE_CONTROL.BINARY_COEFFICIENTS;
    const auto& def = c.STREAM_COMPONENT_DEFINITIONS;
    const int64_t components = std::clamp<int64_t>(component_count, 0, PACKAGE_COMPONENTS);
    const auto checked = [&](int64_t j, int64_t line_kind, int64_t entry, int64_t position, double& value, double lo,
                             double expected_lo, double expected_hi, double hi) {
        CHECK_LINE_VALUE(c, context, 0, 0, line_kind, 1, entry, position, j, value, lo, expected_lo, expected_hi, hi,
                         status);
        return status.last_result;
    };
    int64_t previous = 0, repeat = 0;
    for (int64_t i = 1; i <= std::clamp<int64_t>(control.PAIR_LINE_COUNT, 0, MAX_PAIR_LINES); ++i) {
        const int64_t X = control.PAIR_LINE_COMPONENT(i);
        // Counts successive lines of the same component, so that a finding can name the line:
        // lines for components 2, 2, 3 get 1, 2, 1.
        repeat = X == previous ? repeat + 1 : 1;
        previous = X;
        if (X < 1 || X > PACKAGE_COMPONENTS) continue;
        auto value = [&](int64_t item) -> double& { return control.PAIR_LINE_VALUES(item, i); };

        // A pair without a usable partner points at X itself, so its value lands on the diagonal,
        // which is cleared below.
        int64_t partner[3] = {X, X, X};
        for (int64_t p = 0; p < 3; ++p) {
            const int64_t at = 2 * p + 1;
            // Partner and coefficient belong together: the line kind is positive for the first
            // pair and for a later pair whose other half is given.
            const int64_t kind = (p == 0 || is_given(value(at + 1))) ? 12 : -12;
            const int64_t code =
                checked(X, kind, repeat, at, value(at), -20.1, -20.1, 999.1, 999.1) == SEVERITY_ACCEPTED
                    ? nearest_integer(value(at))
                    : 0;
            // A positive code is a bank code, and the last component carrying it is taken; with no
            // match the partner stays X. A negative code is the component number itself, so -5
            // means component 5.
            if (code > 0)
                for (int64_t m = 1; m <= components; ++m)
                    if (def.COMPONENT_BANK_CODE(m) == code) partner[p] = m;
            if (code < 0) partner[p] = std::min<int64_t>(-code, PACKAGE_COMPONENTS);
        }
        for (int64_t p = 0; p < 3; ++p) {
            const int64_t at = 2 * p + 2;
            const int64_t kind = (p == 0 || is_given(value(at - 1))) ? 12 : -12;
            if (checked(X, kind, repeat, at, value(at), -1.0, -0.9, 0.9, 1.0) != SEVERITY_ERROR)
                K(X, partner[p]) = value(at);
        }
        // Must follow the writes above, which may have reached the diagonal, and come before the
        // mirroring.
        K(X, X) = 0.0;
        for (int64_t p = 0; p < 3; ++p) K(partner[p], X) = K(X, partner[p]);
    }
}

// Builds the whole matrix anew from the tables in Core, without a DirectIntake object. Clearing it
// first removes coefficients of pairs that no longer apply.
void FILL_STREAM_PAIR_COEFFICIENTS(Core& c, PROPERTY_REPORT_CONTEXT& context, PACKAGE_STATUS& status) {
    auto& def = c.STREAM_COMPONENT_DEFINITIONS;
    auto& K = c.PROPERTY_PACKAGE_CONTROL.BINARY_COEFFICIENTS;
    K.fill(0.0);
    for (int64_t s = 1; s <= PACKAGE_STREAMS; ++s) {
        const int64_t first = def.STREAM_FIRST_COMPONENT(s), last = def.STREAM_LAST_COMPONENT(s);
        const int64_t f = c.STREAM_SET_INDEX.STREAM_FIRST_SET(s), l = c.STREAM_SET_INDEX.STREAM_LAST_SET(s);
        // Skips streams without a valid component range or without a set, which also protects the
        // indexing below.
        if (first < 1 || last < first || last > PACKAGE_COMPONENTS || f < 1) continue;
        bool wanted = false;
        // One qualifying set is enough, as the databank values depend on the stream's components
        // and not on the level.
        for (int64_t n = f; n <= std::min<int64_t>(l, PACKAGE_DATA_SETS); ++n)
            wanted = wanted || (def.SET_VLE_METHOD(n) > 0 && def.SET_DATA_SOURCE(n) == SOURCE_NEL40);
        if (wanted) FILL_BINARY_PAIR_COEFFICIENTS(first, last, def.COMPONENT_BANK_CODE, def.COMPONENT_DATA_SOURCE, K);
    }
    // Comes last so that coefficients from input lines replace the databank values just filled in.
    FILL_INPUT_PAIR_COEFFICIENTS(c, context, c.PROPERTY_EXCHANGE_CONTROL.COMPONENT_SET_COUNT, status);
}

// Entry point of the direct intake. Results are left in Core, and findings go to the status and
// the report; the intake object and its totals end with the call.
void READ_PROPERTY_SETS_DIRECT(Core& c, PROPERTY_REPORT_CONTEXT& context, const StreamFlags& basis,
                               int64_t mol_weight_required, int64_t stream_count, const StreamValues& pressures,
                               PACKAGE_STATUS& status) {
    DirectIntake intake(c, context, basis, mol_weight_required, stream_count, pressures, status);
    intake.run();
}

}  // namespace wymo
