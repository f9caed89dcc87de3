#include "core/run/message_store.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/line_format.h"
#include "core/core.h"
#include "core/run/blocks_q.h"
#include "core/run/capacities.h"
#include "core/run/message_blocks.h"
#include "data/item_labels.h"
#include "data/message_entry_types.h"
#include "data/message_names.h"
#include "data/message_units.h"
#include "data/stream_data_labels.h"

namespace wymo {

static_assert(MESSAGE_RANGE_COUNT == MESSAGE_RANGES, "one counter column per message range");

constexpr int64_t DECK_FORMAT_RANGE = 1;  // messages 1-20

namespace {

using EntryText = FixedText<MESSAGE_TEXT_LENGTH>;

// The 12-column field of a real: exponent form above 1e7 in magnitude, else fixed with 9
// decimals below 1, 6 below 1e4 and 3 otherwise; an unordered value takes the 3-decimal form
// ("NaN"). A value that does not fit (-1e7 in 3-decimal form needs 13 columns) is written as 12
// '*' by the formatter, so the columns after it never shift.
std::string real_field(double v) {
    const double a = std::fabs(v);
    if (a > 1.0e7) return format_E(12, 5, v);  // infinities too
    const int decimals = a < 1.0 ? 9 : (a < 1.0e4 ? 6 : 3);
    return format_F(12, decimals, v);
}

std::string integer_field(int64_t v) { return format_I(6, std::clamp<int64_t>(v, -99999, 999999)); }

// Writes s into the text from column first (1-based).
void put(EntryText& text, std::size_t first, std::string_view s) {
    for (std::size_t k = 0; k < s.size(); ++k) text(first + k) = s[k];
}

bool is_type_6_number(int64_t N) {
    return std::find(std::begin(TYPE_6_NUMBERS), std::end(TYPE_6_NUMBERS), N) != std::end(TYPE_6_NUMBERS);
}

// The label of a check entry's item: for the property-data records the stream data label of
// (stream, record, field); otherwise the item label of the record's field, the field taken
// modulo 6 (field 7 stands for field 1) and the slot at least 1.
ItemLabel check_entry_label(int64_t record, int64_t field, int64_t stream) {
    if (record >= 300 && record <= 550) {
        ItemLabel label;
        GET_STREAM_DATA_LABEL(stream, record, field, label);
        return label;
    }
    const int64_t column = (field - 1) % 6 + 1;  // % truncates as the old MOD did: field 0 gives column 0
    return item_label_at(std::max<int64_t>(1, item_label_index(record) + column - 1));
}

// The text of finding i: its values, integers and item label as message_entry_text lays them
// out; where the check derived the finding's limits from another item, that item's record, field
// and state follow the label's ';' (columns 151-156, 158-160 and 162-163, each ended by ';').
EntryText check_finding_text(const CheckMessageList& L, int64_t i) {
    const double reals[4] = {L.values(1, i), L.values(2, i), L.values(3, i), L.values(4, i)};
    int64_t units[4];
    for (int64_t k = 1; k <= 4; ++k) units[k - 1] = input_unit_code(L.unit_kinds(k, i));
    const int64_t integers[4] = {L.record(i), L.field(i), L.case_index(i), L.label_slot(i)};
    EntryText text = message_entry_text(reals, units, integers);
    for (std::size_t col = 69; col <= 96; ++col) text(col + 28) = text(col);  // into 97-124
    if (L.record(i) != 0) {
        put(text, 125, check_entry_label(L.record(i), L.field(i), L.case_index(i)).view());
        text(150) = ';';
        if (L.limits_source(1, i) != 0) {
            put(text, 151, format_I(6, std::clamp<int64_t>(L.limits_source(1, i), -99999, 999999)));
            text(157) = ';';
            put(text, 158, format_I(3, std::clamp<int64_t>(L.limits_source(2, i), -99, 999)));
            text(161) = ';';
            put(text, 162, format_I(2, std::clamp<int64_t>(L.limits_source(3, i), 0, 99)));
            text(164) = ';';
        }
    }
    return text;
}

// A finding whose limits follow from an item that is missing or was refused: a consequence of
// that item's own finding.
bool follows_from_failed_item(const CheckMessageList& L, int64_t i) {
    return L.limits_source(3, i) == LIMITS_SOURCE_MISSING || L.limits_source(3, i) == LIMITS_SOURCE_REFUSED;
}

// The list joins the store in the order the findings and the stored messages arose: each finding
// goes before the first entry stored after it (the check's findings before the calculation's
// messages). Of the findings that arose between two stored entries, those whose limits follow from
// a missing or refused item come after the others, so that the item's own finding comes first.
// When the store cannot take every finding, it takes the first ones, as many as fit.
// The copy starts at finding `first`; those before it stay where an earlier copy put them.
void copy_check_list(Core& c, int64_t first) {
    const CheckMessageList& L = c.CHECK_MESSAGE_LIST;
    MessageStore& s = c.MESSAGE_STORE;
    const int64_t held = std::clamp<int64_t>(s.count, 0, MESSAGE_STORE_CAPACITY);
    const int64_t findings = std::clamp<int64_t>(L.count, 0, CHECK_LIST_CAPACITY);
    first = std::max<int64_t>(first, 1);
    if (findings < first) return;
    const int64_t taken = std::min(findings, first - 1 + MESSAGE_STORE_CAPACITY - held);
    s.dropped_entries += findings - taken;
    s.check_findings_copied = std::max(s.check_findings_copied, findings);
    if (taken < first) return;

    struct Stored {
        int64_t number, entry_type, findings_before;
        EntryText text;
    };
    std::vector<Stored> stored;
    stored.reserve(static_cast<std::size_t>(held));
    for (int64_t i = 1; i <= held; ++i)
        stored.push_back({s.number(i), s.entry_type(i), s.check_findings_before(i), s.text(i)});

    int64_t at = 0;
    auto place = [&](int64_t number, int64_t entry_type, int64_t findings_before, const EntryText& text) {
        ++at;
        s.number(at) = number;
        s.entry_type(at) = entry_type;
        s.check_findings_before(at) = findings_before;
        s.text(at) = text;
    };
    int64_t next = first;
    auto place_findings_up_to = [&](int64_t last) {
        const int64_t to = std::min(last, taken);
        for (const bool consequences : {false, true})
            for (int64_t i = next; i <= to; ++i)
                if (follows_from_failed_item(L, i) == consequences)
                    place(CHECK_LIST_NUMBER + L.code(i), entry_type_of(L.code(i)), 0, check_finding_text(L, i));
        next = std::max(next, to + 1);
    };
    for (const Stored& e : stored) {
        place_findings_up_to(e.findings_before);
        place(e.number, e.entry_type, e.findings_before, e.text);
    }
    place_findings_up_to(taken);
    s.count = at;
    // The list has joined the store: a later copy goes after everything it holds now.
    for (int64_t i = 1; i <= at; ++i) s.check_findings_before(i) = 0;
}

}  // namespace

EntryText message_entry_text(const double reals[4], const int64_t unit_codes[4], const int64_t integers[4]) {
    EntryText text;
    for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t at = 1 + 17 * k;
        put(text, at, real_field(reals[k]));
        text(at + 12) = ';';
        put(text, at + 13, format_I(3, unit_codes[k]));
        text(at + 16) = ';';
    }
    for (std::size_t k = 0; k < 4; ++k) {
        const std::size_t at = 69 + 7 * k;
        put(text, at, integer_field(integers[k]));
        text(at + 6) = ';';
    }
    return text;
}

void append_message_entry(Core& c, int64_t number, int64_t entry_type, const EntryText& text) {
    MessageStore& s = c.MESSAGE_STORE;
    if (s.count >= MESSAGE_STORE_CAPACITY) {
        ++s.dropped_entries;
        return;
    }
    ++s.count;
    s.number(s.count) = number;
    s.entry_type(s.count) = entry_type;
    s.text(s.count) = text;
    s.check_findings_before(s.count) = c.CHECK_MESSAGE_LIST.count;
}

void RECORD_MESSAGE(Core& c, int64_t N, int64_t count, int64_t klass) {
    if (N == CALC_EVENTS_NUMBER) {
        store_calc_events(c);
        return;
    }
    if (N == CHECK_LIST_NUMBER || N == CHECK_LIST_NUMBER_559) {
        if (c.CHECK_MESSAGE_LIST.count >= 1) copy_check_list(c, 1);
        return;
    }
    (void)count;  // a count of 0 stands for 1; the entry does not carry it

    const int64_t row = klass == 2 ? 1 : 2;
    const int64_t range = message_range_of(N);
    c.QCNTRL.MESSAGE_COUNTERS(row, 1) += 1;
    if (range != 0) c.QCNTRL.MESSAGE_COUNTERS(row, range + 1) += 1;

    const bool input_ranges = range == 1 || range == 2;
    int64_t entry_type = input_ranges ? (klass == 2 ? 2 : 1) : (klass == 2 ? 4 : 3);
    if (is_type_6_number(N)) entry_type = 6;

    // A number outside the ranges has no slots: its entry carries a blank text, with the type of
    // the calculation ranges.
    EntryText text;
    if (range != 0) {
        const MessageTables& t = c.MESSAGE_TABLES;
        double reals[4];
        int64_t units[4], integers[4];
        for (int64_t s = 1; s <= 4; ++s) {
            const int64_t at = message_slot(N, s);
            reals[s - 1] = t.real_parameters(at);
            units[s - 1] = message_unit_code(t.unit_kinds(at));
            integers[s - 1] = t.integer_parameters(at);
        }
        text = message_entry_text(reals, units, integers);
    }

    // The first entry of N stands; the counters have counted. A deck-format message names the
    // line it concerns, so each line keeps its own entry.
    const bool per_line = range == DECK_FORMAT_RANGE || is_deck_reader_input_message(N);
    const MessageStore& s = c.MESSAGE_STORE;
    for (int64_t i = 1; i <= std::min(s.count, MESSAGE_STORE_CAPACITY); ++i)
        if (s.number(i) == N && (!per_line || s.text(i) == text)) return;
    append_message_entry(c, N, entry_type, text);
}

void copy_new_check_findings(Core& c) {
    copy_check_list(c, c.MESSAGE_STORE.check_findings_copied + 1);
}

void store_calc_events(Core& c) {
    const FArray<int64_t, CALC_EVENT_COUNT>& counts = c.CALC_EVENT_TABLE.counts;
    const FArray<int64_t, 10, CALC_EVENT_COUNT>& details = c.CALC_EVENT_TABLE.details;
    const FArray<double, 4, CALC_EVENT_COUNT>& reals = c.CALC_EVENT_TABLE.reals;
    for (int64_t k = 1; k <= CALC_EVENT_COUNT; ++k) {
        if (counts(k) <= 0) continue;
        // Number and type follow from k itself: an event counted without its details has 0
        // where its message number would be, which names no entry type.
        const int64_t number = 500 + k;
        const double r[4] = {reals(1, k), reals(2, k), reals(3, k), reals(4, k)};
        int64_t units[4], integers[4];
        for (int64_t j = 0; j < 4; ++j) {
            units[j] = input_unit_code(details(7 + j, k));
            integers[j] = details(3 + j, k);
        }
        append_message_entry(c, 9000 + number, entry_type_of(number), message_entry_text(r, units, integers));
    }
}

void empty_message_store(Core& c) {
    MessageStore& s = c.MESSAGE_STORE;
    // Only entries 1 to count can hold anything: an entry is written only as the next one, the
    // dropping of a candidate's entries clears what it gives up, and no reader looks past count.
    for (int64_t i = 1; i <= std::min(s.count, MESSAGE_STORE_CAPACITY); ++i) {
        s.number(i) = 0;
        s.entry_type(i) = 0;
        s.check_findings_before(i) = 0;
        s.text(i).fill_blank();
    }
    s.count = 0;
    s.candidate_start = 0;
    s.dropped_entries = 0;
    s.host_sends = 0;
    s.check_findings_copied = 0;
    c.QCNTRL.MESSAGE_COUNTERS.fill(0);
}

void drop_candidate_entries(Core& c) {
    MessageStore& s = c.MESSAGE_STORE;
    const int64_t from = std::max<int64_t>(s.candidate_start, 1);
    for (int64_t i = from; i <= std::min(s.count, MESSAGE_STORE_CAPACITY); ++i) {
        s.number(i) = 0;
        s.entry_type(i) = 0;
        s.check_findings_before(i) = 0;
        s.text(i).fill_blank();
    }
    s.count = std::min(s.count, from - 1);
}

}  // namespace wymo
