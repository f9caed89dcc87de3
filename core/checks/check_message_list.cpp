#include "core/checks/check_message_list.h"

#include <algorithm>
#include <string>

#include "core/base/error.h"
#include "core/checks/check_blocks.h"
#include "core/core.h"
#include "core/run/message_blocks.h"

namespace wymo {

namespace {

void require_position(int64_t p, const char* what) {
    if (p < 0 || p > CHECK_LIST_CAPACITY)
        throw CoreError("ADD_CHECK_MESSAGE", std::string(what) + " " + std::to_string(p) + " outside 0..500");
}

// Takes what entry i counted off the list's counters and the caller's record.
void uncount(CheckMessageList& L, CHECK_COUNTERS& counters, int64_t i) {
    switch (L.severity(i)) {
        case CHECK_ERROR:
            --L.errors;
            --counters.errors;
            break;
        case CHECK_WARNING:
            --L.warnings;
            --counters.warnings;
            break;
        case CHECK_NOTE: --L.notes; break;
        default: break;
    }
}

void clear_entry(CheckMessageList& L, int64_t i) {
    L.code(i) = 0;
    L.severity(i) = 0;
    L.record(i) = 0;
    L.field(i) = 0;
    L.case_index(i) = 0;
    L.label_slot(i) = 0;
    for (int64_t k = 1; k <= 4; ++k) {
        L.values(k, i) = 0.0;
        L.unit_kinds(k, i) = 0;
    }
    for (int64_t k = 1; k <= 3; ++k) L.limits_source(k, i) = 0;
}

void copy_entry(CheckMessageList& L, int64_t to, int64_t from) {
    L.code(to) = L.code(from);
    L.severity(to) = L.severity(from);
    L.record(to) = L.record(from);
    L.field(to) = L.field(from);
    L.case_index(to) = L.case_index(from);
    L.label_slot(to) = L.label_slot(from);
    for (int64_t k = 1; k <= 4; ++k) {
        L.values(k, to) = L.values(k, from);
        L.unit_kinds(k, to) = L.unit_kinds(k, from);
    }
    for (int64_t k = 1; k <= 3; ++k) L.limits_source(k, to) = L.limits_source(k, from);
}

// The message store counts, for each of its entries, the findings that had arisen before it:
// a finding that leaves the list at `position` leaves every count that took it in.
void forget_finding_in_store(Core& c, int64_t position) {
    MessageStore& s = c.MESSAGE_STORE;
    for (int64_t i = 1; i <= std::min(s.count, MESSAGE_STORE_CAPACITY); ++i)
        if (s.check_findings_before(i) >= position) --s.check_findings_before(i);
}

// After a clear down to `kept` entries, no store entry can count more findings than the list holds.
void keep_findings_in_store(Core& c, int64_t kept) {
    MessageStore& s = c.MESSAGE_STORE;
    for (int64_t i = 1; i <= std::min(s.count, MESSAGE_STORE_CAPACITY); ++i)
        s.check_findings_before(i) = std::min(s.check_findings_before(i), std::max<int64_t>(kept, 0));
    s.check_findings_copied = std::min(s.check_findings_copied, std::max<int64_t>(kept, 0));
}

void clear_list(CheckMessageList& L, CHECK_COUNTERS& counters, int64_t keep, int64_t last_position) {
    require_position(std::max<int64_t>(keep, 0), "keep count");  // a negative keep empties the list
    require_position(last_position, "last position");
    const int64_t last = last_position == 0 ? L.count : last_position;
    if (keep <= 0) {
        counters = CHECK_COUNTERS{};
        L.count = L.errors = L.notes = L.warnings = 0;
        for (int64_t i = 1; i <= last; ++i) clear_entry(L, i);
        return;
    }
    // Every entry after the kept ones goes, even past a last position below the count, so the
    // counters keep matching the entries; and keeping more than the list holds keeps all of it,
    // as a count above the entries would send empty entries to the host.
    for (int64_t i = keep + 1; i <= std::max(last, L.count); ++i) {
        if (i <= L.count) uncount(L, counters, i);
        clear_entry(L, i);
    }
    L.count = std::min(L.count, keep);
}

void remove_codes(Core& c, CHECK_COUNTERS& counters, int64_t first_code, int64_t width, int64_t first_position,
                  int64_t last_position) {
    CheckMessageList& L = c.CHECK_MESSAGE_LIST;
    require_position(last_position, "last position");
    const int64_t first = std::max<int64_t>(first_position, 1);
    for (int64_t code = first_code; code <= first_code + width; ++code) {
        const int64_t last = std::min(last_position == 0 ? L.count : last_position, L.count);
        for (int64_t i = last; i >= first; --i) {
            if (L.code(i) != code) continue;
            uncount(L, counters, i);
            forget_finding_in_store(c, i);
            for (int64_t j = i; j < L.count; ++j) copy_entry(L, j, j + 1);
            clear_entry(L, L.count);
            --L.count;
        }
    }
}

}  // namespace

bool append_check_entry(CheckMessageList& L, const CheckEntry& entry) {
    if (L.count >= CHECK_LIST_CAPACITY) return false;
    const int64_t i = ++L.count;
    L.code(i) = entry.code;
    L.severity(i) = entry.severity;
    L.record(i) = entry.record;
    L.field(i) = entry.field;
    L.case_index(i) = entry.case_index;
    L.label_slot(i) = entry.label_slot;
    for (int64_t k = 1; k <= 4; ++k) {
        L.values(k, i) = entry.values[k - 1];
        L.unit_kinds(k, i) = entry.kinds[k - 1];
    }
    for (int64_t k = 1; k <= 3; ++k) L.limits_source(k, i) = entry.limits_source[k - 1];
    if (entry.severity == CHECK_ERROR) ++L.errors;
    if (entry.severity == CHECK_WARNING) ++L.warnings;
    if (entry.severity == CHECK_NOTE) ++L.notes;
    return true;
}

void ADD_CHECK_MESSAGE(Core& c, const CheckEntry& entry, CHECK_COUNTERS& counters) {
    CheckMessageList& L = c.CHECK_MESSAGE_LIST;
    counters.last_result = 0;
    switch (entry.severity) {
        case CHECK_ERROR:
            ++counters.errors;
            counters.last_result = 1;
            break;
        case CHECK_WARNING:
            ++counters.warnings;
            counters.last_result = -1;
            break;
        case CHECK_CODE_QUERY: {
            int64_t n = 0;
            for (int64_t i = 1; i <= L.count; ++i)
                if (L.code(i) == entry.code) ++n;
            counters.last_result = n;
            return;
        }
        default: break;
    }

    if (entry.code >= 1)
        append_check_entry(L, entry);
    else if (entry.code == CHECK_LIST_CLEAR) {
        clear_list(L, counters, entry.record, entry.field);
        keep_findings_in_store(c, L.count);
    }
    else if (entry.code == CHECK_LIST_COUNT)
        counters.last_result = L.count;
    else
        remove_codes(c, counters, -entry.code, entry.case_index, entry.record, entry.field);
}

}  // namespace wymo
