#include "engine/deck_property_transfer.h"

#include <array>
#include <optional>
#include <string>

#include "core/base/missing.h"
#include "core/core.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "engine/transfer.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace {

constexpr int64_t FROM_HOST = 1;
constexpr int64_t TO_HOST = 0;

constexpr std::string_view CURVE_HEADER = "CurveHeader";
constexpr std::string_view CURVE_NAME = "CurveName";
constexpr std::string_view CURVE_BANK_NAME = "CurveBankName";
constexpr std::string_view SET_COUNT = "CompSetCount";
constexpr std::string_view SET_NAME = "CompSetName";
constexpr std::string_view SET_BANK_NAME = "CompSetBankName";
constexpr std::string_view SET_UNIT_SET = "CompSetUnitSet";
constexpr std::string_view SET_LINE_STYLE = "CompSetLineStyle";
constexpr std::string_view SET_LINES = "CompSetLines";
constexpr std::string_view PAIR_COUNT = "CompPairCount";
constexpr std::string_view PAIR_SET = "CompPairSet";
constexpr std::string_view PAIR_VALUES = "CompPairValues";

// Values 1-18 of a data-set record: lines 302, 303 and 304.
constexpr int64_t HEADER_VALUES = 3 * RECORD_FIELDS;
// The header values the host holds in variables of their own.
constexpr bool held_elsewhere(int64_t i) {
    return i == ITEM_PRESSURE || i == ITEM_HEAT_LOAD_FLOW || i == ITEM_COMPOSITION_BASIS || i == ITEM_COMPONENT_COUNT;
}

// One row of every component data set: the first rows of all sets come first.
constexpr int64_t LINE_ROW_STRIDE = RECORD_FIELDS * MAX_COMPONENT_SETS;

// A name crosses in a text slot of its own, ended by a zero character after its last non-blank
// one, so that the host gets the name without the padding and a blank name is not written.
constexpr int64_t TEXT_SLOT = 50;
template <std::size_t N>
void transfer_name(ArrayMap& A, int64_t i, std::string_view name, FixedText<N>& text, int64_t direction,
                   int64_t force) {
    static_assert(N < TEXT_SLOT);  // room for the zero after a name that fills its text
    std::array<char, TEXT_SLOT> slot{};
    slot.fill(' ');
    const std::string_view given = text.trimmed();
    given.copy(slot.data(), given.size());
    slot[given.size()] = '\0';
    TransferArrayText(A, i, i, 1, name, ArrayRef<char>(slot.data(), 1, TEXT_SLOT), direction, force);
    if (direction == FROM_HOST) {
        // A slot the host did not fill keeps the name's own text; a filled one is blank-padded.
        if (slot[given.size()] == '\0') return;
        text = std::string_view(slot.data(), N);
    }
}

// A count of the host, or `count` when it holds none. Its validity is the caller's.
int64_t host_count(ScalarMap& S, std::string_view name, int64_t direction, int64_t force, int64_t count) {
    TransferScalarInteger(S, name, count, direction, force);
    return count;
}

void report(PropertyTransferState& state, const std::string& text) {
    if (state.monitor) state.monitor(PROPERTY_TRANSFER_MONITOR_KEY, text);
}

// Integer words crossing as reals: 0 is a value here (line style "points"), which the integer
// transfer would never write. A real with no whole number is reported and leaves the word the
// missing integer, which no unit set is: the input check refuses it by its element.
void transfer_words(PropertyTransferState& state, ArrayMap& A, std::string_view name,
                    FArray<int64_t, MAX_COMPONENT_SETS>& words, int64_t count, int64_t direction, int64_t force) {
    FArray<double, MAX_COMPONENT_SETS> reals{};
    reals.fill(MISSING_VALUE);
    for (int64_t k = 1; k <= count; ++k) reals(k) = static_cast<double>(words(k));
    TransferArray(A, 1, count, 1, name, reals.flat(), direction, force);
    if (direction != FROM_HOST) return;
    for (int64_t k = 1; k <= count; ++k) {
        if (reals(k) == MISSING_VALUE) continue;
        if (const std::optional<int64_t> whole = host_whole_number(reals(k))) {
            words(k) = *whole;
            continue;
        }
        words(k) = MISSING_INTEGER;
        report(state, "-- " + std::string(name) + "[] element " + std::to_string(k) + " refused: " +
                          host_real_to_text(reals(k)) + " is no whole number");
    }
}

// A count the host gives that the stores cannot hold refuses its group.
bool count_accepted(PropertyTransferState& state, const char* what, int64_t count, int64_t limit) {
    if (count >= 0 && count <= limit) return true;
    report(state, "-- " + std::string(what) + " refused: " + std::to_string(count) + ", at most " +
                      std::to_string(limit));
    return false;
}

void transfer_sets(Core& c, PropertyTransferState& state, ArrayMap& A, ScalarMap& S, int64_t direction,
                   int64_t force) {
    PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    PROPERTY_NAME_STORE& names = c.PROPERTY_NAME_STORE;
    const int64_t count = host_count(S, SET_COUNT, direction, force, x.COMPONENT_SET_COUNT);
    if (!count_accepted(state, "component data sets", count, MAX_COMPONENT_SETS)) return;
    x.COMPONENT_SET_COUNT = count;
    for (int64_t k = 1; k <= count; ++k) {
        transfer_name(A, k, SET_NAME, names.COMPONENT_NAME(k), direction, force);
        transfer_name(A, k, SET_BANK_NAME, names.COMPONENT_BANK_NAME(k), direction, force);
    }
    transfer_words(state, A, SET_UNIT_SET, x.COMPONENT_UNIT_SET, count, direction, force);
    transfer_words(state, A, SET_LINE_STYLE, x.COMPONENT_LINE_STYLE, count, direction, force);
    if (count == 0) return;
    // One host array holds every line of every set: found once, not once a line and set.
    ArrayLink* lines = A[SET_LINES];
    for (int64_t row = 1; row <= COMPONENT_LINE_ROWS; ++row) {
        const int64_t first = LINE_ROW_STRIDE * (row - 1) + 1;
        for (int64_t k = 1; k <= count; ++k) {
            const int64_t at = first + RECORD_FIELDS * (k - 1);
            TransferArray(lines, at, at + RECORD_FIELDS - 1, 1, c.COMPONENT_LINE_STORE.at(1, row, k), direction, force);
        }
    }
}

void transfer_pairs(Core& c, PropertyTransferState& state, ArrayMap& A, ScalarMap& S, int64_t direction,
                    int64_t force) {
    PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    const int64_t count = host_count(S, PAIR_COUNT, direction, force, x.PAIR_LINE_COUNT);
    if (!count_accepted(state, "binary-coefficient lines", count, MAX_PAIR_LINES)) return;
    x.PAIR_LINE_COUNT = count;
    if (count == 0) return;
    TransferArrayInteger(A, 1, count, 1, PAIR_SET, x.PAIR_LINE_COMPONENT.flat(), direction, force);
    TransferArrayContiguous(A, 1, RECORD_FIELDS * count, PAIR_VALUES, x.PAIR_LINE_VALUES.flat(), direction, force);
}

}  // namespace

void TransferCurveHeader(Core& c, ArrayMap& A, int64_t s, int64_t curve, int64_t d, int64_t sets_per_stream,
                         int64_t direction, int64_t force) {
    if (direction == TO_HOST && force == 0) return;
    const int64_t place = sets_per_stream * s + curve;  // from 0
    const int64_t first = HEADER_VALUES * place + 1;
    PROPERTY_EXCHANGE_CONTROL& x = c.PROPERTY_EXCHANGE_CONTROL;
    PROPERTY_NAME_STORE& names = c.PROPERTY_NAME_STORE;
    transfer_name(A, place + 1, CURVE_NAME, x.SET_FULL_NAME(d), direction, force);
    transfer_name(A, place + 1, CURVE_BANK_NAME, names.SET_BANK_NAME(d), direction, force);
    ArrayRef<double> record = c.PROPERTY_SET_RECORDS.at(1, 1, d);
    if (direction == TO_HOST) {
        TransferArrayContiguous(A, first, first + HEADER_VALUES - 1, CURVE_HEADER, record, direction, force);
        return;
    }
    // The short name is the full name's beginning, as the name line gives both.
    if (!x.SET_FULL_NAME(d).blank()) names.SET_SHORT_NAME(d) = x.SET_FULL_NAME(d);
    FArray<double, HEADER_VALUES> header{};
    header.fill(MISSING_VALUE);
    TransferArrayContiguous(A, first, first + HEADER_VALUES - 1, CURVE_HEADER, header.flat(), direction, force);
    bool any = false;
    for (int64_t i = 1; i <= HEADER_VALUES; ++i) {
        if (header(i) == MISSING_VALUE || held_elsewhere(i)) continue;
        record(record.lo() + i - 1) = header(i);
        any = true;
    }
    if (any) record(record.lo() + ITEM_STREAM - 1) = static_cast<double>(s + 1);
}

void TransferComponentSets(Core& c, PropertyTransferState& state, ArrayMap& A, ScalarMap& S, int64_t direction,
                           int64_t force) {
    if (direction != FROM_HOST && !(direction == TO_HOST && force != 0)) return;
    transfer_sets(c, state, A, S, direction, force);
    transfer_pairs(c, state, A, S, direction, force);
}

DeckPropertyNames deck_property_names() {
    return {{SET_COUNT, PAIR_COUNT},
            {CURVE_HEADER, CURVE_NAME, CURVE_BANK_NAME, SET_NAME, SET_BANK_NAME, SET_UNIT_SET, SET_LINE_STYLE, SET_LINES,
             PAIR_SET, PAIR_VALUES},
            {CURVE_NAME, CURVE_BANK_NAME, SET_NAME, SET_BANK_NAME}};
}

}  // namespace wymo
