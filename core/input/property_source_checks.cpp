#include "core/input/property_source_checks.h"

#include <algorithm>
#include <cmath>

#include "core/base/farray.h"
#include "core/base/missing.h"
#include "core/checks/check_blocks.h"
#include "core/checks/check_message_list.h"
#include "core/checks/item_check.h"
#include "core/checks/item_check_calls.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/deck/deck_format.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"
#include "core/input/deck_checked_values.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/properties/state/air_water.h"
#include "core/run/blocks_u.h"
#include "core/run/messages.h"
#include "core/run/platform_blocks.h"
#include "data/code_words.h"
#include "data/item_labels.h"
#include "data/message_names.h"

namespace wymo {

namespace {

constexpr int64_t SILENT_DEFAULT_1 = 11;
constexpr int64_t FROM_SOURCE_1 = 200;

constexpr int64_t P = EXCH_CODE_PROCESS;
constexpr int64_t U = EXCH_CODE_USER_CORRELATIONS;

constexpr int64_t TWO_POINTS_PLAIN = 1111;
constexpr int64_t SCALING_FACTORS = 5;
constexpr int64_t TWO_POINT_FORMS[] = {2221, 2231, 3221, 3231, 3321, 3331};
constexpr int64_t CURVE_FORMS[] = {1112, 2222, 2232, 3222, 3232, 3322, 3332};

constexpr int64_t HUMID_AIR = 2;
constexpr int64_t SIMULATION_FOR_FACE_VELOCITY = 8;
constexpr int64_t SIMULATION_FOR_BUNDLE_DROP = 9;
constexpr int64_t HUMIDITY_RATIO_GIVEN = 1;
constexpr int64_t RELATIVE_HUMIDITY_GIVEN = 2;
constexpr int64_t SATURATION_PRESSURE = 8;  // code of WATER_STEAM_PROPERTY
constexpr int64_t X_SIDE_HOT = 1;


// Radiating gas defaults: the radiating fraction, and CO2 and H2O of a flue gas.
constexpr double RADIATING_FRACTION = 0.22;
constexpr double CO2_FRACTION = 0.12;
constexpr double H2O_FRACTION = 0.1;
constexpr double TRACE_FRACTION = 1.0e-5;
constexpr ItemLimits FRACTION{0.0, 0.0, 1.0, 1.0};

constexpr ItemLimits PARAMETER{1.0e-6, 1.0e-6, 1.0e6, 1.0e6};

template <std::size_t N>
bool one_of(int64_t v, const int64_t (&set)[N]) {
    return std::find(set, set + N, v) != set + N;
}

// How the calculation takes a data-format code. Its four digits are the form of the heat-transfer
// data (0 none: the built-in correlation, 1-3), of the pressure-drop data (0 none, 1-3), the flow
// parameter (1-3) and 1 two points or 2 a curve. A code whose first two digits are 0 gives no user
// data (the built-in correlations, or 5 their scaling factors), whatever its last two.
//   - The user pressure drop is interpolated between the two points of form 1 or continued along
//     the law of form 2, the flow read as the face flux (flow 0 or 1) or a Reynolds number (2, 3).
//     Any other drop code (a form digit of 0 or 3-9, a drop form or flow parameter beyond 3) reads
//     no points, or none it can convert, and stopped the case without naming why: refused. So is
//     a curve on flow 0, whose flow range is never set: the x-side state is then reached nowhere.
//   - Every other code rates. One outside the forms the check reads in full (1111, the two-point
//     and the curve forms) has its user data read in part or not at all: a heat-transfer form
//     without a drop leaves the user's data aside, and a flow parameter of 0 leaves them
//     unconverted. It is accepted and named.
enum class DataFormReading { full, in_part, stops };

DataFormReading data_form_reading(int64_t a) {
    const int64_t heat = a / 1000 % 10, drop = a / 100 % 10, flow = a / 10 % 10, form = a % 10;
    if (heat == 0 && drop == 0) return DataFormReading::full;
    if (drop != 0 && (drop > 3 || flow > 3 || (form != 1 && form != 2) || (form == 2 && flow == 0)))
        return DataFormReading::stops;
    if (a == TWO_POINTS_PLAIN || one_of(a, TWO_POINT_FORMS) || one_of(a, CURVE_FORMS)) return DataFormReading::full;
    return DataFormReading::in_part;
}

// The older deck road reads the user data by the digits as they stand: a last digit below 2 takes
// the two points of line 254, 2 the curve of line 256, each parameter into the member its digit
// names; the calculation then reads a drop digit of 1 or 4-9 as a plain drop, 2 and 3 as friction
// factors, and a flow digit of 0 or 1 as the face flux. What it cannot read is drop data with a
// last digit beyond 2 (neither points nor a curve are taken), a flow digit beyond 3 (the points
// go where no flow is read), or a curve on flow 0 (the curve's flow range is never set). Every
// other code rates on that road; one outside the forms the check reads in full has its user data
// read in part (a heat-transfer digit of 2 or 3 on the face flux adds nothing, a drop digit 4-9
// is read as 1).
DataFormReading older_road_form_reading(int64_t a) {
    const int64_t heat = a / 1000 % 10, drop = a / 100 % 10, flow = a / 10 % 10, form = a % 10;
    if (heat == 0 && drop == 0) return DataFormReading::full;
    if (drop != 0 && (form > 2 || flow > 3 || (form == 2 && flow == 0))) return DataFormReading::stops;
    if (a == TWO_POINTS_PLAIN || one_of(a, TWO_POINT_FORMS) || one_of(a, CURVE_FORMS)) return DataFormReading::full;
    return DataFormReading::in_part;
}

bool on_older_road(const Core& c) { return c.platform.input_source_selector != INPUT_SOURCE_EXCHANGE; }

constexpr int64_t FORMAT_RECORD = 250, FORMAT_FIELD = 3;

// Names the data-format code a of tube type t as a finding of its own on the item: a warning for
// a code whose user data the calculation reads only in part (rated as given), an error for one
// it stops on.
void name_data_format(Core& c, int64_t t, int64_t a, int64_t severity, int64_t code, CHECK_COUNTERS& counters) {
    ADD_CHECK_MESSAGE(c, {.severity = severity, .code = code, .record = FORMAT_RECORD, .field = FORMAT_FIELD,
                          .case_index = t, .label_slot = item_label_index(FORMAT_RECORD) + FORMAT_FIELD - 1,
                          .values = {static_cast<double>(a)}},
                      counters);
}

// Refuses the data-format code of tube type t that the calculation stops on (the item is marked
// refused for the host); its user data are then not checked.
void refuse_data_format(Core& c, int64_t t, int64_t a, CHECK_COUNTERS& counters) {
    name_data_format(c, t, a, CHECK_ERROR, CHECK_DATA_FORMAT_REFUSED, counters);
    int64_t i1 = 0, i2 = 0, i3 = 0;
    EXCHANGE_ROW_INDEX(1, U, FORMAT_RECORD, FORMAT_FIELD, t, i1, i2, i3);
    const int64_t status = GET_ITEM_STATUS(c, U, i1, i2, i3);
    SET_ITEM_STATUS(c, U, i1, i2, i3, status - status % 100 + ITEM_REJECTED);
}

// A heat-transfer scaling factor (line 256 field 6 of the tube type) given beside a data-format
// code other than 5. The roads read it differently, each as its own rules have it: the older road
// takes any given factor as the order to rate the built-in correlation scaled by it, in place of
// the user's heat-transfer data or the preset coefficient; the default road reads the factor only
// under code 5 and leaves it aside otherwise. Neither is silent: each names what it rated.
void name_scaling_beside_user_data(Core& c, int64_t t, int64_t a, bool older_road, CHECK_COUNTERS& counters) {
    if (a == SCALING_FACTORS) return;
    int64_t i1 = 0, i2 = 0, i3 = 0;
    EXCHANGE_ROW_INDEX(1, U, 256, 6, t, i1, i2, i3);
    const double factor = GET_ITEM_VALUE(c, U, i1, i2, i3);
    if (!is_given(factor)) return;
    // Zero or a negative factor scales nothing on either road (under code 5 it is refused): the
    // user's data rate, and the warning says the factor was not used.
    const bool scales = factor > MISSING_VALUE;
    constexpr int64_t RECORD = 256, FIELD = 6;
    ADD_CHECK_MESSAGE(c, {.severity = CHECK_WARNING,
                          .code = older_road && scales ? CHECK_SCALING_REPLACES_USER_DATA : CHECK_SCALING_NOT_USED,
                          .record = RECORD, .field = FIELD, .case_index = t,
                          .label_slot = item_label_index(RECORD) + FIELD - 1,
                          .values = {factor}},
                      counters);
}

// The user data of tube type t in the form its data-format code names.
void check_user_data(Core& c, int64_t t, CHECK_COUNTERS& counters) {
    auto UC = [&](int64_t e) -> double& { return c.CHECKED_INPUT.CHK_USER_CORRELATIONS(e, t); };
    int64_t klass = CLASS_DEFAULT_1;
    int64_t code = 0;
    CHECK_ITEM_VALUE(c, U, 250, 3, t, 0, INTEGER_RANGE, klass, UC(1), code, 1, 1, 3332, 3332, counters);
    const int64_t a = nearest_integer(UC(1));
    const bool older_road = on_older_road(c);
    const DataFormReading reading = counters.last_result != 0 ? DataFormReading::full
                                    : older_road               ? older_road_form_reading(a)
                                                               : data_form_reading(a);
    if (reading == DataFormReading::stops) {
        refuse_data_format(c, t, a, counters);
        UC(1) = MISSING_VALUE;  // a refused value leaves the default, missing
        return;
    }
    if (reading == DataFormReading::in_part)
        name_data_format(c, t, a, CHECK_WARNING, CHECK_DATA_FORMAT_IN_PART, counters);
    auto item = [&](int64_t record, int64_t field, int64_t klass_of_item, int64_t e, ItemLimits limits) {
        check_real_item(c, U, record, field, t, IK_NONE, klass_of_item, UC(e), limits, counters);
    };
    name_scaling_beside_user_data(c, t, a, older_road, counters);
    if (older_road && reading == DataFormReading::in_part && data_form_reading(a) == DataFormReading::stops) {
        // Drop data the default road has no reading for, which the older road takes as the digits
        // name them: the drop it reads, and the flow it reads it against, must be there (a drop
        // without its points would stop the run unnamed); heat-transfer data left out leave the
        // built-in correlation, as on the other forms.
        const int64_t heat = a / 1000 % 10, drop = a / 100 % 10, flow = a / 10 % 10, form = a % 10;
        if (form < 2) {
            constexpr ItemLimits FLUX{0.001, 0.1, 100.0, 1.0e6};
            constexpr ItemLimits REYNOLDS{0.1, 100.0, 100000.0, 1.0e7};
            constexpr ItemLimits HEAT{0.001, 1.0, 1000.0, 1.0e6};
            constexpr ItemLimits DROP{0.0, 10.0, 10000.0, 1.0e7};
            item(254, 1, CLASS_REQUIRED, 2, flow < 2 ? FLUX : REYNOLDS);
            item(254, 4, CLASS_REQUIRED, 5, flow < 2 ? FLUX : REYNOLDS);
            item(254, 3, CLASS_REQUIRED, 4, drop == 2 || drop == 3 ? PARAMETER : DROP);
            item(254, 6, CLASS_REQUIRED, 7, drop == 2 || drop == 3 ? PARAMETER : DROP);
            if (heat != 0) {
                item(254, 2, CLASS_DEFAULT_1, 3, heat < 2 ? HEAT : PARAMETER);
                item(254, 5, CLASS_DEFAULT_1, 6, heat < 2 ? HEAT : PARAMETER);
            }
        } else {
            item(256, 3, CLASS_REQUIRED, 10, PARAMETER);
            item(256, 4, CLASS_REQUIRED, 11, {-10.0, -1.0, 2.0, 10.0});
            if (heat != 0) {
                item(256, 1, CLASS_DEFAULT_1, 8, PARAMETER);
                item(256, 2, CLASS_DEFAULT_1, 9, {-10.0, -1.0, 1.0, 10.0});
            }
        }
        return;
    }
    if (a == TWO_POINTS_PLAIN) {
        constexpr ItemLimits FLOW{0.001, 0.1, 100.0, 1.0e6};
        constexpr ItemLimits HEAT{0.001, 1.0, 1000.0, 1.0e6};
        constexpr ItemLimits DROP{0.0, 10.0, 10000.0, 1.0e7};
        item(254, 1, CLASS_REQUIRED, 2, FLOW);
        item(254, 4, CLASS_REQUIRED, 5, FLOW);
        item(254, 2, CLASS_REQUIRED, 3, HEAT);
        item(254, 5, CLASS_REQUIRED, 6, HEAT);
        item(254, 3, CLASS_REQUIRED, 4, DROP);
        item(254, 6, CLASS_REQUIRED, 7, DROP);
    } else if (one_of(a, TWO_POINT_FORMS)) {
        constexpr ItemLimits FLOW{0.1, 100.0, 100000.0, 1.0e7};
        item(254, 1, CLASS_REQUIRED, 2, FLOW);
        item(254, 4, CLASS_REQUIRED, 5, FLOW);
        // A second point is needed only once the first is there.
        item(254, 2, CLASS_DEFAULT_1, 3, PARAMETER);
        item(254, 5, counters.last_result == 0 ? CLASS_REQUIRED : CLASS_DEFAULT_1, 6, PARAMETER);
        item(254, 3, CLASS_DEFAULT_1, 4, PARAMETER);
        item(254, 6, counters.last_result == 0 ? CLASS_REQUIRED : CLASS_DEFAULT_1, 7, PARAMETER);
    } else if (one_of(a, CURVE_FORMS)) {
        item(256, 1, CLASS_REQUIRED, 8, PARAMETER);
        item(256, 2, CLASS_REQUIRED, 9, {-10.0, -1.0, 1.0, 10.0});
        item(256, 3, CLASS_REQUIRED, 10, PARAMETER);
        item(256, 4, CLASS_REQUIRED, 11, {-10.0, -1.0, 2.0, 10.0});
    } else if (a == SCALING_FACTORS) {
        constexpr ItemLimits SCALE{0.001, 0.1, 10.0, 1000.0};
        UC(12) = 1.0;
        item(256, 6, CLASS_DEFAULT_2, 12, SCALE);
        UC(13) = 1.0;
        item(256, 5, CLASS_DEFAULT_2, 13, SCALE);
    }
}

// The inlet humidity of humid air, either as a humidity ratio or from a relative humidity.
void check_humidity(Core& c, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    check_integer_item(c, P, 251, 3, 0, INTEGER_LIST, CLASS_DEFAULT_3, k.CHK_OPTION_CODES(14), {1, 2, 2, 2}, counters);

    const double Px = k.CHK_STREAM_ENDS(1, 1, 2);
    double t_celsius = k.CHK_STREAM_ENDS(2, 1, 2) - 273.15;
    double psat = 0.0;
    WATER_STEAM_PROPERTY(psat, t_celsius, SATURATION_PRESSURE);
    const double wsat = WATER_AIR_MASS_RATIO / (Px / psat - 1.0);
    // At or above the boiling point at the inlet pressure the formula turns negative (infinite at
    // the boiling point itself): the air cannot be saturated, and the input's own limit stands
    // for its saturation humidity ratio.
    const bool saturable = std::isfinite(wsat) && wsat >= 0.0;
    double wmax = saturable && wsat < HUMIDITY_RATIO_LIMIT ? wsat : HUMIDITY_RATIO_LIMIT;
    if (k.CHK_STREAM_CODES(5, 2) == X_SIDE_HOT) wmax = HUMIDITY_RATIO_LIMIT;
    k.CHK_XSIDE(13) = psat;
    k.CHK_XSIDE(14) = saturable ? wsat : HUMIDITY_RATIO_LIMIT;

    if (k.CHK_OPTION_CODES(14) == HUMIDITY_RATIO_GIVEN) {
        check_real_item(c, P, 280, 1, 0, IK_NONE, CLASS_REQUIRED, k.CHK_XSIDE(10), {0.0, 0.0, std::min(0.1, wmax), wmax},
                        counters);
    } else if (k.CHK_OPTION_CODES(14) == RELATIVE_HUMIDITY_GIVEN) {
        check_real_item(c, P, 280, 2, 0, IK_NONE, CLASS_REQUIRED, k.CHK_XSIDE(11), {0.0, 0.0, 100.0, 100.0}, counters);
        const double e = Px / (0.01 * k.CHK_XSIDE(11) * psat);
        // Below the limit the relative humidity gives the ratio; otherwise it must be given.
        if (e - 1.0 > WATER_AIR_MASS_RATIO / HUMIDITY_RATIO_LIMIT)
            k.CHK_XSIDE(10) = WATER_AIR_MASS_RATIO / (e - 1.0);
        else
            check_real_item(c, P, 280, 1, 0, IK_NONE, CLASS_REQUIRED, k.CHK_XSIDE(10), {0.0, 0.0, wmax, wmax}, counters);
    }
}

// The radiating fractions of the x-side gas; only finned tubes radiate enough to count.
void check_radiation(Core& c, CHECK_COUNTERS& counters) {
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    int64_t& flag = c.UARINL.RADIATING_GAS_FLAG;
    flag = 0;
    if (k.CHK_OPTION_CODES(7) != 1) return;
    bool finned = false;
    for (int64_t t = 1; t <= k.CHK_TUBE_CODES(1) && t <= 4; ++t) {
        const int64_t fin = k.CHK_TUBE_TYPE_CODES(1, t);
        if (fin != FIN_TYPE_TUBE_IN_PLATE && fin != FIN_TYPE_PLAIN) finned = true;
    }
    if (!finned) return;
    flag = 1;
    k.CHK_XSIDE(12) = RADIATING_FRACTION;
    check_real_item(c, P, 280, 4, 0, IK_NONE, SILENT_DEFAULT_1, k.CHK_XSIDE(12), FRACTION, counters);
    int64_t co2_class = CLASS_DEFAULT_2;
    k.CHK_XSIDE(15) = CO2_FRACTION;
    k.CHK_XSIDE(16) = H2O_FRACTION;
    // A radiating fraction of its own is taken as all CO2.
    if (std::fabs(k.CHK_XSIDE(12) - RADIATING_FRACTION) > 1.0e-5) {
        k.CHK_XSIDE(15) = k.CHK_XSIDE(12);
        k.CHK_XSIDE(16) = TRACE_FRACTION;
        co2_class = FROM_SOURCE_1 + CLASS_DEFAULT_2;
    }
    check_real_item(c, P, 280, 6, 0, IK_NONE, co2_class, k.CHK_XSIDE(15), FRACTION, counters);
    check_real_item(c, P, 281, 6, 0, IK_NONE, CLASS_DEFAULT_2, k.CHK_XSIDE(16), {0.0, 0.001, 1.0, 1.0}, counters);
}

}  // namespace

namespace {

// The place of a component fraction in a case file: the element of CompSetLines[] that holds
// field 6 of row r (its r-th line 402) of component data set k.
double fraction_entry(int64_t r, int64_t k) { return static_cast<double>(120 * (r - 1) + 6 * (k - 1) + 6); }

// A case's component fractions (field 6 of the lines 402 of each component data set), checked as
// the deck reader checks a deck's: one above 1 in size is neither a mass nor a mole fraction, a
// stream whose signs differ cannot be read either way, fractions all zero give no make-up, and a
// sum other than 1 is normalised and said. Those the deck reader checked are not checked again.
void check_case_component_fractions(Core& c, CHECK_COUNTERS& counters) {
    if (checked_as_read(c, DeckCheckedPart::component_fractions)) return;
    constexpr double FRACTION_SUM_TOLERANCE = 1.0e-6;  // as the deck reader's
    const PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    const int64_t sets = std::clamp<int64_t>(x.COMPONENT_SET_COUNT, 0, MAX_COMPONENT_SETS);
    const auto raise = [&](int64_t N, int64_t klass, double value, double second, double third, double entry) {
        record_message_with(c, N, klass, {{1, value, 0}, {2, second, 0}, {3, third, 0}, {4, entry, 0}},
                            {{1, 402}, {2, 0}, {3, 6}, {4, 0}});
        if (klass == 1) counters.errors += 1;
    };
    for (int64_t stream = 1; stream <= 2; ++stream) {
        int64_t given = 0, zeros = 0;
        double sum = 0.0, first_entry = 0.0, first = 0.0, first_zero_entry = 0.0;
        bool refused = false;
        for (int64_t k = 1; k <= sets; ++k)
            for (int64_t r = 1; r <= 20; ++r) {
                const double head = c.COMPONENT_LINE_STORE(1, r, k);
                if (r > 1 && !IS_GIVEN(head)) continue;
                if (!IS_GIVEN(head) || deck_integer_part(head + 0.00001) != stream) continue;
                const double f = c.COMPONENT_LINE_STORE(6, r, k);
                if (!IS_GIVEN(f) || !std::isfinite(f)) continue;
                const double entry = fraction_entry(r, k);
                if (!(std::abs(f) <= 1.0)) {
                    raise(MSG_DECK_COMPONENT_FRACTION_BEYOND_ONE, 1, f, 0.0, 0.0, entry);
                    refused = true;
                    continue;
                }
                ++given;
                if (f == 0.0) {
                    if (zeros++ == 0) first_zero_entry = entry;
                    continue;
                }
                if (first_entry == 0.0) {
                    first_entry = entry;
                    first = f;
                } else if ((f > 0.0) != (first > 0.0) && !refused) {
                    raise(MSG_DECK_COMPONENT_FRACTION_SIGNS_MIXED, 1, f, first_entry, first > 0.0 ? 1.0 : 2.0, entry);
                    refused = true;
                }
                sum += std::abs(f);
            }
        if (refused || given == 0) continue;
        if (zeros == given) {
            raise(MSG_DECK_COMPONENT_FRACTIONS_ALL_ZERO, 1, 0.0, static_cast<double>(stream), 0.0, first_zero_entry);
        } else if (std::abs(sum - 1.0) > FRACTION_SUM_TOLERANCE) {
            raise(MSG_DECK_COMPONENT_FRACTIONS_NORMALISED, 2, sum, static_cast<double>(stream), 0.0, first_entry);
        }
    }
}

// A case's component data sets each name the unit set their lines are written in
// (CompSetUnitSet[]): a word that names none, a code other than 1-4 and 6 or a real with no whole
// number (which the transfer leaves the missing integer), would read them in no units. Refused,
// named by its element, as a deck's unknown letter on line 401 is. A deck's were checked as read.
void check_case_component_unit_sets(Core& c, CHECK_COUNTERS& counters) {
    if (c.deck_reader.lines_read != 0) return;
    const PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    const int64_t sets = std::clamp<int64_t>(x.COMPONENT_SET_COUNT, 0, MAX_COMPONENT_SETS);
    for (int64_t k = 1; k <= sets; ++k) {
        const int64_t w = x.COMPONENT_UNIT_SET(k);
        if ((w >= 1 && w <= 4) || w == 6) continue;
        record_message_with(c, MSG_DECK_PROPERTY_UNIT_LETTER_UNKNOWN, 1,
                            {{1, static_cast<double>(w), 0}, {2, static_cast<double>(k), 0}, {3, 0.0, 0}, {4, 0.0, 0}},
                            {{1, 401}, {2, 0}, {3, k}, {4, 0}});
        counters.errors += 1;
    }
}

// A case's property tables against its temperatures (one Temperature[] for the liquid, vapour
// and curve tables). The curve's enthalpies (SpecificEnthalpy[]) must give exactly its points: a
// point with one and not the other is dropped from the curve without a word. A case holds a
// liquid property only at the points with liquid and a vapour property only at those with vapour,
// so a row is held to what its phase asks: no value where Temperature[] gives none (an entry
// doubled pushes the last one past the temperatures), and a value at every point wholly of its
// phase (VaporMassFraction[] 0 for a liquid row, 1 for a vapour row: an entry deleted leaves the
// last such point without one). The first such point of each table is refused, named by its
// array, data set and point. A point of a table that the deck reader checked, and that the host
// has left as the import gave it, is not checked again: the reader held a deck's rows to its own
// rule, which keeps a point a row leaves out on purpose ("*"), and its findings came with the
// import. What the host changed after the import is held to this rule, except a row's point
// that the host's maps give as left out on purpose: its element there, without value and with
// source 0 (a case file's "-@0/4" or "-@0/0"), where a value cleared keeps its source.
void check_case_curve_points(Core& c, CHECK_COUNTERS& counters) {
    if (c.deck_reader.lines_read != 0) return;
    constexpr int64_t ENTHALPY = TABLE_CURVE_TEMPERATURE + 1, FRACTION = TABLE_CURVE_TEMPERATURE + 2;
    static_assert(CASE_CHECKED_TABLES[0] == ENTHALPY);
    // Table t of group g is line 311 + 10 (g - 1) + k - 1.
    const auto line_of = [](int64_t table) { return 311 + 10 * ((table - 1) / 6) + (table - 1) % 6; };
    const int64_t sets = std::clamp<int64_t>(c.PROPERTY_EXCHANGE_CONTROL.PROPERTY_SET_COUNT, 0, MAX_PROPERTY_SETS);
    for (int64_t s = 1; s <= sets; ++s) {
        const auto value = [&](int64_t table, int64_t p) {
            return c.PROPERTY_SET_RECORDS(1 + (p - 1) % 6, set_table_row(table) + (p - 1) / 6, s);
        };
        const auto any = [&](int64_t table) {
            for (int64_t p = 1; p <= SET_TABLE_POINTS; ++p)
                if (IS_GIVEN(value(table, p))) return true;
            return false;
        };
        const int64_t temperatures = TABLE_CURVE_TEMPERATURE;
        if (!any(temperatures)) continue;
        FArray<int64_t, SET_TABLE_POINTS> changes{};
        int64_t changed = 0;
        for (int64_t p = 1; p <= SET_TABLE_POINTS; ++p) changed |= changes(p) = table_point_changes(c, p, s);
        if (changed == 0) continue;
        for (const int64_t row : CASE_CHECKED_TABLES) {
            if (!any(row)) continue;
            const bool vapour = row >= TABLE_VAPOUR_TEMPERATURE;
            for (int64_t p = 1; p <= SET_TABLE_POINTS; ++p) {
                if ((changes(p) >> (row - 1) & 1) == 0) continue;
                const bool t = IS_GIVEN(value(temperatures, p)), v = IS_GIVEN(value(row, p));
                // A point the host's maps give as left out on purpose, as an import writes a
                // deck's "*", is a gap the property set-up bridges, not a value that went missing.
                if (!v && host_left_out(c, row, p, s)) continue;
                const double x = value(FRACTION, p);
                const bool wholly_of_phase = IS_GIVEN(x) && x == (vapour ? 1.0 : 0.0);
                const bool wanted = t && (row == ENTHALPY || wholly_of_phase);
                if (v == wanted || (v && t && row != ENTHALPY)) continue;
                // Named: the array without the value (kind 2), or a row's value past the
                // temperatures (kind 3); a curve temperature left out is named on Temperature[].
                const bool row_lacks = !v, curve = row == ENTHALPY;
                const int64_t named = row_lacks || !curve ? row : temperatures;
                const int64_t other = named == row ? temperatures : row;
                record_message_with(c, MSG_DECK_THX_POINTS_DIFFER, 1,
                                    {{1, static_cast<double>(line_of(other)), 0},
                                     {2, static_cast<double>(s), 0},
                                     {3, row_lacks || curve ? 2.0 : 3.0, 0},
                                     {4, 0.0, 0}},
                                    {{1, line_of(named)}, {2, 0}, {3, p}, {4, 0}});
                counters.errors += 1;
                break;
            }
        }
    }
}

}  // namespace

void CHECK_PROPERTY_SOURCE_ITEMS(Core& c, CHECK_COUNTERS& counters) {
    check_case_component_fractions(c, counters);
    check_case_component_unit_sets(c, counters);
    check_case_curve_points(c, counters);
    CHECKED_INPUT& k = c.CHECKED_INPUT;
    const int64_t q = k.CHK_OPTION_CODES(1);
    const int64_t t = k.CHK_OPTION_CODES(2);
    const int64_t x = k.CHK_OPTION_CODES(4);

    for (int64_t type = 1; type <= k.CHK_TUBE_CODES(1) && type <= 4; ++type) check_user_data(c, type, counters);

    check_real_item(c, P, 248, 3, 0, IK_HEAT_TRANSFER_COEFFICIENT, CLASS_DEFAULT_1, k.CHK_XSIDE(7),
                    {0.01, 1.0, 500000.0, 1.0e10}, counters);

    // A simulation for the face velocity needs the velocity it is to reach; checking and
    // simulation runs take one when given.
    constexpr ItemLimits FACE_VELOCITY{0.001, 0.01, 100.0, 200.0};
    if (t == SIMULATION_FOR_FACE_VELOCITY)
        check_real_item(c, P, 269, 1, 0, IK_VELOCITY, CLASS_REQUIRED, k.CHK_XSIDE(9), FACE_VELOCITY, counters);
    else if (q == 2 || q == 3)
        check_real_item(c, P, 269, 1, 0, IK_VELOCITY, CLASS_DEFAULT_2, k.CHK_XSIDE(9), FACE_VELOCITY, counters);
    if (t == SIMULATION_FOR_BUNDLE_DROP)
        check_real_item(c, P, 269, 2, 0, IK_PRESSURE, CLASS_REQUIRED, k.CHK_XSIDE(3), {1.0, 100.0, 100000.0, 1.0e7},
                        counters);

    k.CHK_OPTION_CODES(14) = 1;
    if (x == HUMID_AIR) {
        check_humidity(c, counters);
        k.CHK_OPTION_CODES(23) = 2;
        check_integer_item(c, P, 210, 5, 0, INTEGER_LIST, CLASS_DEFAULT_3, k.CHK_OPTION_CODES(23), {1, 2, 2, 2}, counters);
    }

    check_radiation(c, counters);
}

}  // namespace wymo
