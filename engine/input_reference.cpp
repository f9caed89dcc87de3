#include "engine/input_reference.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "core/base/missing.h"
#include "core/checks/item_check.h"
#include "core/core.h"
#include "core/deck/deck_blocks.h"
#include "core/deck/deck_format.h"
#include "core/deck/deck_units.h"
#include "core/exchange/exchange_block.h"
#include "core/exchange/exchange_blocks.h"
#include "core/input/deck_writer.h"
#include "core/input/input_check.h"
#include "core/run/case_services_blocks.h"
#include "core/run/unit_factors.h"
#include "data/component_table.h"
#include "data/item_labels.h"
#include "data/material_defaults.h"
#include "engine/host/message_listing.h"
#include "engine/input_names.h"

namespace wymo {

namespace {

// The pi with which the checks turn an angle's degrees into the radians the tables hold.
constexpr double PI_OF_CHECKS = 3.14159;

// An item of the checks: its table, record and field, and for the tables of the tube types the
// tube type (the items of curve points, pass-layout entries and distribution elements are one
// item each, whatever their entry).
struct Key {
    int64_t table, record, field, case_index;
    auto operator<=>(const Key&) const = default;
};

bool per_tube_type(int64_t table) {
    return table == EXCH_CODE_TUBE_TYPES || table == EXCH_CODE_USER_CORRELATIONS;
}

Key key_of(const ItemCheckAsked& a) {
    return {a.table_code, a.record, a.field, per_tube_type(a.table_code) ? a.case_index : 0};
}

// The parts of an item check's class that the reference tells: the kind of item (0 required,
// 1-3 the default rules, 7 optional), whether the check is silent, and whether it only writes a
// value the check worked out back (+1000: the input is not read).
struct ClassParts {
    int64_t kind = 0;
    bool silent = false;
    bool written_back = false;
};

ClassParts class_parts(int64_t klass) {
    ClassParts p;
    int64_t r = klass;
    if (r > 1000) {
        r -= 1000;
        p.written_back = true;
    }
    for (int64_t offset : {300, 200, 100})
        if (r > offset) {
            r -= offset;
            break;
        }
    p.silent = r >= 10;
    p.kind = r % 10;
    return p;
}

// A check that tests the input as given: it speaks, and it reads the item.
bool tests_input(const ItemCheckAsked& a) {
    const ClassParts p = class_parts(a.class_code);
    return !p.silent && !p.written_back;
}

bool same_number(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool same_range(const ItemCheckAsked& a, const ItemCheckAsked& b) {
    if (a.type_code != b.type_code) return false;
    for (int k = 0; k < 4; ++k)
        if (!same_number(a.limits[k], b.limits[k])) return false;
    return true;
}

// The default the check enters for a missing item; the marker when it enters none.
double default_of(const ItemCheckAsked& a) {
    switch (class_parts(a.class_code).kind) {
        case CLASS_DEFAULT_2: return a.real_default;
        case CLASS_DEFAULT_3: return static_cast<double>(a.integer_default);
        default: return MISSING_VALUE;
    }
}

bool same_default(const ItemCheckAsked& a, const ItemCheckAsked& b) {
    return class_parts(a.class_code).kind == class_parts(b.class_code).kind && same_number(default_of(a), default_of(b));
}

// What one item's checks asked in one run: the first check that tests the input (else the first
// check at all), and the highest entry checked.
struct Seen {
    ItemCheckAsked asked{};
    bool tests = false;
    int64_t last_case = 0;
};
using Record = std::map<Key, Seen>;

void note(Record& r, const ItemCheckAsked& a) {
    const auto [at, fresh] = r.try_emplace(key_of(a), Seen{a, tests_input(a), a.case_index});
    if (fresh) return;
    Seen& s = at->second;
    s.last_case = std::max(s.last_case, a.case_index);
    if (!s.tests && tests_input(a)) {
        s.asked = a;
        s.tests = true;
    }
}

// A value given to one item for a run of the sweep, in the unit the table holds.
struct Setting {
    ItemCheckAsked item;  // the item's address (table, record, field, case) and its test
    double value;         // as the check compares it (degrees for an angle)
};

// The values the sweep gives an item: the ends of its normal range, the ends of its allowed
// range for an integer, every member of a list.
std::vector<double> trial_values(const ItemCheckAsked& a) {
    std::vector<double> v;
    auto add = [&](double x) {
        if (std::isfinite(x) && std::fabs(x) < 1.0e12 && std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
    };
    if (a.type_code == INTEGER_LIST || a.type_code < INTEGER_RANGE) {
        for (double x : a.limits) add(x);
    } else {
        add(a.limits[1]);
        add(a.limits[2]);
        if (a.type_code == INTEGER_RANGE) {
            // A short range of codes: each of them (a code can bring items of its own in).
            if (a.limits[3] - a.limits[0] <= 20)
                for (double x = std::ceil(a.limits[0]); x <= a.limits[3]; x += 1.0) add(x);
            add(a.limits[0]);
            add(a.limits[3]);
        }
    }
    return v;
}

// Runs the section checks over one set of given items with a listener on the item check.
class Sweep {
public:
    explicit Sweep(Core& c) : c_(c) {
        c_.case_services.record_item_check = [this](const ItemCheckAsked& a) { note(current_, a); };
    }
    ~Sweep() { c_.case_services.record_item_check = nullptr; }
    Sweep(const Sweep&) = delete;
    Sweep& operator=(const Sweep&) = delete;

    // What the checks asked with these items given and every other item missing; none when the
    // items cannot be set or the checks stop on them. The input check writes only what
    // renew_input_check_state brings back, so the whole case state is renewed only for the first
    // run and after a run that stopped part way.
    std::optional<Record> run(const std::vector<Setting>& settings) {
        current_.clear();
        try {
            if (whole_renewal_) renew_case_state(c_);
            else renew_input_check_state(c_);
            whole_renewal_ = true;
            RESET_EXCHANGE_BLOCK(c_);
            RESET_EXCHANGE_TEXTS(c_);
            for (const Setting& s : settings) {
                int64_t i1 = 0, i2 = 0, i3 = 0;
                const ItemCheckAsked& a = s.item;
                EXCHANGE_ROW_INDEX(1, a.table_code, a.record, a.field, a.case_index, i1, i2, i3);
                const double value = a.type_code == IK_ANGLE ? s.value * PI_OF_CHECKS / 180.0 : s.value;
                SET_ITEM_VALUE(c_, a.table_code, i1, i2, i3, value);
                SET_ITEM_STATUS(c_, a.table_code, i1, i2, i3, 0);
            }
            CHECK_INPUT_ITEMS(c_);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        whole_renewal_ = false;
        return std::move(current_);  // cleared at the next run's start
    }

private:
    Core& c_;
    Record current_;
    bool whole_renewal_ = true;
};

// The items given in a run, with their values; held once a run, however many items it taught.
using Given = std::map<Key, double>;
using GivenRef = std::shared_ptr<const Given>;

GivenRef given_of(const std::vector<Setting>& settings) {
    auto g = std::make_shared<Given>();
    for (const Setting& s : settings) (*g)[key_of(s.item)] = s.value;
    return g;
}

// The items given differently in two runs (given in one only, or with other values).
std::set<Key> given_apart(const GivenRef& a_ref, const GivenRef& b_ref) {
    const Given none;
    const Given& a = a_ref ? *a_ref : none;
    const Given& b = b_ref ? *b_ref : none;
    std::set<Key> apart;
    for (const auto& [k, v] : a)
        if (const auto at = b.find(k); at == b.end() || at->second != v) apart.insert(k);
    for (const auto& [k, v] : b)
        if (!a.contains(k)) apart.insert(k);
    return apart;
}

// What the sweep learnt of one item: what its check asked first (and in the run with which
// items given), whether its range or its default changed over the runs, and the items given
// apart in the runs where they changed.
struct Learnt {
    Seen seen;
    GivenRef given{};  // none: no item given
    bool range_varies = false, default_varies = false;
    std::set<Key> range_sources{}, default_sources{};             // by two runs apart in them alone
    std::set<Key> range_sources_seen{}, default_sources_seen{};   // by the first run that differed
    const std::set<Key>& range_from() const { return range_sources.empty() ? range_sources_seen : range_sources; }
    const std::set<Key>& default_from() const {
        return default_sources.empty() ? default_sources_seen : default_sources;
    }
};

Learnt learnt_from(const Seen& s, const GivenRef& given) {
    Learnt l;
    l.seen = s;
    l.given = given;
    return l;
}

class Learning {
public:
    std::map<Key, Learnt> items;

    // Items given in a run whose checks did not ask them: checked only while in use.
    std::set<Key> unchecked_given;

    void take(const Record& r, const GivenRef& given) {
        if (given)
            for (const auto& [gk, gv] : *given)
                if (!r.contains(gk)) unchecked_given.insert(gk);
        for (const auto& [k, s] : r) {
            const auto at = items.find(k);
            if (at == items.end()) {
                items.emplace(k, learnt_from(s, given));
                continue;
            }
            Learnt& l = at->second;
            l.seen.last_case = std::max(l.seen.last_case, s.last_case);
            if (!l.seen.tests && s.tests) {
                l.seen = Seen{s.asked, true, l.seen.last_case};
                l.given = given;
                continue;
            }
            if (l.seen.tests != s.tests) continue;
            const bool range_apart = !same_range(l.seen.asked, s.asked);
            const bool default_apart = !same_default(l.seen.asked, s.asked);
            if (!range_apart && !default_apart) continue;
            // Runs apart in one item only name it; runs apart in more leave the cause open.
            const std::set<Key> apart = given_apart(l.given, given);
            const bool one_apart = apart.size() == 1 && !apart.contains(k);
            if (range_apart) {
                l.range_varies = true;
                if (one_apart) l.range_sources_seen.insert(*apart.begin());
            }
            if (default_apart) {
                l.default_varies = true;
                if (one_apart) l.default_sources_seen.insert(*apart.begin());
            }
        }
    }

    // Two runs apart in the one item `changed`: whatever else changed depends on it.
    void compare(const Record& before, const Record& after, const Key& changed) {
        for (const auto& [k, s] : after) {
            const auto b = before.find(k);
            if (b == before.end() || k == changed || b->second.tests != s.tests) continue;
            Learnt& l = items.try_emplace(k, learnt_from(s, {})).first->second;
            if (!same_range(b->second.asked, s.asked)) l.range_sources.insert(changed);
            if (!same_default(b->second.asked, s.asked)) l.default_sources.insert(changed);
        }
    }
};

// The sweep: every calculation type (20.5) with every kind of equipment (20.1), and from each of
// these every item its checks asked set in turn to each of its trial values.
Learning sweep_checks() {
    auto core = make_core();
    Sweep sweep(*core);
    Learning learning;
    auto option = [](int64_t field, double value) {
        ItemCheckAsked a{};
        a.table_code = EXCH_CODE_OPTIONS;
        a.record = 20;
        a.field = field;
        a.type_code = INTEGER_LIST;
        return Setting{a, value};
    };
    // From a base run, every item its checks asked set in turn to each trial value; and, deep, the
    // items that a value brings into the check, or whose range it moves, tried in turn from there.
    auto sweep_from = [&](const std::vector<Setting>& base, const Record& r, bool deep) {
        for (const auto& [k, s] : r) {
            if (k.table == EXCH_CODE_OPTIONS && k.record == 20 && (k.field == 1 || k.field == 5)) continue;
            for (double v : trial_values(s.asked)) {
                std::vector<Setting> settings = base;
                // A structured binding is named in a lambda through a copy (not every compiler
                // takes the binding itself).
                std::erase_if(settings, [&, item = k](const Setting& g) { return key_of(g.item) == item; });
                settings.push_back({s.asked, v});
                const std::optional<Record> tried = sweep.run(settings);
                if (!tried) continue;
                learning.take(*tried, given_of(settings));
                learning.compare(r, *tried, k);
                if (!deep) continue;
                for (const auto& [k2, s2] : *tried) {
                    if (k2 == k) continue;
                    if (const auto at = r.find(k2); at != r.end() && same_range(at->second.asked, s2.asked)) continue;
                    for (double w : trial_values(s2.asked)) {
                        std::vector<Setting> further = settings;
                        std::erase_if(further, [&, item = k2](const Setting& g) { return key_of(g.item) == item; });
                        further.push_back({s2.asked, w});
                        const std::optional<Record> deeper = sweep.run(further);
                        if (!deeper) continue;
                        learning.take(*deeper, given_of(further));
                        learning.compare(*tried, *deeper, k2);
                    }
                }
            }
        }
    };
    constexpr int CALC_TYPES = 4, EQUIPMENT = 3;
    // Rounds of the filled base: each item given the top of its normal range in the run before.
    constexpr int FILL_ROUNDS = 3;
    std::map<std::pair<int, int>, Record> bases;
    for (int calc = 1; calc <= CALC_TYPES; ++calc)
        for (int equipment = 1; equipment <= EQUIPMENT; ++equipment) {
            const std::vector<Setting> base{option(5, calc), option(1, equipment)};
            const std::optional<Record> r = sweep.run(base);
            if (!r) continue;
            learning.take(*r, given_of(base));
            bases[{calc, equipment}] = *r;
            if (calc > 1 && bases.contains({1, equipment}))
                learning.compare(bases[{1, equipment}], *r, key_of(option(5, 0).item));
            if (equipment > 1 && bases.contains({calc, 1}))
                learning.compare(bases[{calc, 1}], *r, key_of(option(1, 0).item));
            sweep_from(base, *r, true);

            // A filled base, for the air-cooled exchanger checked as given: the ranges
            // that hang on counts and sizes open up once those are given.
            if (equipment != 1 || calc != 2) continue;
            std::vector<Setting> filled = base;
            Record filled_record = *r;
            for (int round = 0; round < FILL_ROUNDS; ++round) {
                std::vector<Setting> next = base;
                for (const auto& [k, s] : filled_record) {
                    if (k.table == EXCH_CODE_OPTIONS && k.record == 20 && (k.field == 1 || k.field == 5)) continue;
                    if (!s.tests) continue;
                    const std::vector<double> v = trial_values(s.asked);
                    if (v.size() >= 2 && std::isfinite(s.asked.limits[2])) next.push_back({s.asked, v[1]});
                }
                const std::optional<Record> got = sweep.run(next);
                if (!got) break;
                filled = std::move(next);
                filled_record = *got;
            }
            learning.take(filled_record, given_of(filled));
            sweep_from(filled, filled_record, false);
        }

    // A range worked out from a missing item (a limit in the band of the missing-value marker)
    // whose source the sweep did not name: from the run it was seen in, each other item of its
    // table and entry given in turn.
    for (auto& [k, l] : learning.items) {
        const ItemCheckAsked& a = l.seen.asked;
        if (!l.range_from().empty() || !std::any_of(std::begin(a.limits), std::end(a.limits), [](double x) {
                return x != 0.0 && std::fabs(x) < 1.0e-19;
            }))
            continue;
        const Given none;
        const Given& given = l.given ? *l.given : none;
        std::vector<Setting> base;
        for (const auto& [gk, gv] : given)
            if (const auto at = learning.items.find(gk); at != learning.items.end()) base.push_back({at->second.seen.asked, gv});
        std::set<Key> found;
        for (const auto& [k2, l2] : learning.items) {
            if (k2 == k || k2.table != k.table || k2.case_index != k.case_index || given.contains(k2)) continue;
            for (double v : trial_values(l2.seen.asked)) {
                std::vector<Setting> settings = base;
                settings.push_back({l2.seen.asked, v});
                const std::optional<Record> tried = sweep.run(settings);
                if (!tried) continue;
                const auto at = tried->find(k);
                if (at != tried->end() && at->second.tests == l.seen.tests && !same_range(at->second.asked, a)) found.insert(k2);
            }
        }
        l.range_sources.insert(found.begin(), found.end());
    }
    return learning;
}

std::string trimmed(std::string_view s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// Items the label table leaves blank (their check messages show no label): what the reference
// calls them, from the label their value has elsewhere in the table.
struct OwnLabel {
    int64_t record, field;
    std::string_view label;
};
constexpr OwnLabel OWN_LABELS[] = {
    {210, 5, "Wet wall desuperheating XS"}, {275, 2, "Pressures for properties"}, {275, 3, "Pressures for properties"},
    {275, 4, "Pressures for properties"}, {275, 5, "Pressures for properties"}, {276, 1, "Pressures for properties"},
    {276, 2, "Pressures for properties"}, {276, 3, "Pressures for properties"}, {276, 4, "Pressures for properties"},
    {276, 5, "Pressures for properties"}, {635, 1, "Plenum type"},         {636, 4, "Fan selection method"},
    {636, 5, "Corner rad.far motor"},
};

std::string label_of(int64_t record, int64_t field) {
    const int64_t first = item_label_index(record);
    std::string label = first == 0 ? std::string() : trimmed(item_label_at(first + field - 1).view());
    if (label.empty())
        for (const OwnLabel& own : OWN_LABELS)
            if (own.record == record && own.field == field) label = own.label;
    return label;
}

// The input name of an item's cell: a scalar's name, or an array's with the element.
std::string input_name_of(const Key& k, int64_t case_index) {
    int64_t i1 = 0, i2 = 0, i3 = 0;
    EXCHANGE_ROW_INDEX(1, k.table, k.record, k.field, std::max<int64_t>(case_index, 1), i1, i2, i3);
    for (const InputScalarName& s : input_scalar_names()) {
        if (s.table != k.table) continue;
        if (s.table == EXCH_CODE_DISTRIBUTION ? (i1 == s.row && i2 == s.field) : (i1 == s.field && i2 == s.row))
            return std::string(s.name);
    }
    for (const InputArrayName& a : input_array_names()) {
        if (a.table != k.table) continue;
        const std::string name(a.name);
        switch (a.kind) {
            case InputArrayKind::tube_types:
                if (i1 == a.field && i3 == a.place) return name + "[" + std::to_string(i2) + "]";
                break;
            case InputArrayKind::points:
                if (i1 == a.field) return name + "[]";
                break;
            case InputArrayKind::columns:
                if (i2 == a.field) return name + "[]";
                break;
            case InputArrayKind::fields:
                if (i2 == a.place && i1 >= a.field && i1 < a.field + a.elements)
                    return name + "[" + std::to_string(i1 - a.field + 1) + "]";
                break;
            default: break;
        }
    }
    return {};
}

// The units of the small pressure of the x-side gauge pressures in the deck's sets 1-3.
constexpr std::string_view SMALL_PRESSURE_UNITS[3] = {"Pa", "in H2O", "mm H2O"};

// Units and conversion of an item on its deck line.
struct Units {
    int64_t kind = 0;          // the input unit kind, 0 none
    int64_t deck_type = 0;     // the quantity type the deck reads the field in: 0 SI in every set,
                               // -1 not known apart from the item's kind
    std::string unit(int64_t set) const {
        if (kind == 0) return "-";
        if (kind == IK_ANGLE) return set == UNIT_SET_PURE_SI ? "rad" : "degrees";
        if (set == UNIT_SET_PURE_SI || deck_type == 0 || kind > UNIT_QUANTITY_COUNT)
            return std::string(input_kind_si_unit(kind));
        if (deck_type == QTY_SMALL_PRESSURE) return std::string(SMALL_PRESSURE_UNITS[set - 1]);
        return UNIT_LABEL_NAMES(kind, set);
    }
    // A value as the check holds it (SI; degrees for an angle) in the set's unit.
    double in_set(int64_t set, double v) const {
        if (kind == 0 || kind == IK_ANGLE || deck_type == 0) return v;
        return CONVERT_UNIT_VALUE(deck_type == QTY_SMALL_PRESSURE ? QTY_SMALL_PRESSURE : kind, UNIT_SET_PURE_SI, set, v);
    }
};

// A figure as the messages show it, from the value rounded to ten digits, so that a conversion's
// last bits (173.15 K as -99.99999999999997 deg C) do not cost it a digit.
std::string figure(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return listing_number_text(std::strtod(buf, nullptr));
}

// How a derived range or default names the items it hangs on: their deck places (or input names).
using Naming = std::function<std::string(const Key&)>;

std::string derived_text(const std::set<Key>& sources, const Naming& name) {
    if (sources.empty()) return "derived from other input";
    std::vector<std::string> places;
    for (const Key& k : sources) {
        const std::string place = name(k);
        if (std::find(places.begin(), places.end(), place) == places.end()) places.push_back(place);
    }
    std::string t;
    for (const std::string& place : places) t += (t.empty() ? "" : ", ") + place;
    return "derived from " + t;
}

struct RangeTexts {
    std::string normal, allowed;
};

// A limit in the band of the missing-value marker was worked out from an item that was missing.
bool from_missing(double limit) { return limit != 0.0 && std::fabs(limit) < 1.0e-19; }

RangeTexts range_texts(const Learnt& l, const Units& u, int64_t set, const Naming& name) {
    const ItemCheckAsked& seen = l.seen.asked;
    const bool marker_limit = seen.type_code >= INTEGER_RANGE &&
                              std::any_of(std::begin(seen.limits), std::end(seen.limits), from_missing);
    if (l.range_varies || !l.range_from().empty() || marker_limit) {
        const std::string d = derived_text(l.range_from(), name);
        return {d, d};
    }
    const ItemCheckAsked& a = l.seen.asked;
    if (a.type_code == INTEGER_LIST || a.type_code < INTEGER_RANGE) {
        std::vector<double> members(std::begin(a.limits), std::end(a.limits));
        std::sort(members.begin(), members.end());
        members.erase(std::unique(members.begin(), members.end()), members.end());
        std::string t = "one of ";
        for (std::size_t i = 0; i < members.size(); ++i) t += (i ? ", " : "") + figure(members[i]);
        return {t, t};
    }
    auto range = [&](double low, double high) {
        return figure(u.in_set(set, low)) + " .. " + figure(u.in_set(set, high));
    };
    return {range(a.limits[1], a.limits[2]), range(a.limits[0], a.limits[3])};
}

std::string default_text(const Learnt& l, const Units& u, int64_t set, const Naming& name) {
    const ItemCheckAsked& a = l.seen.asked;
    const int64_t kind = class_parts(a.class_code).kind;
    if (kind == CLASS_REQUIRED) return "none: required";
    if (kind == 7) return "none: optional";
    if (l.default_varies || !l.default_from().empty()) return derived_text(l.default_from(), name);
    const double d = default_of(a);
    if (!IS_GIVEN(d)) return "none";
    return figure(u.in_set(set, d));
}

std::string meaning_of(const Learnt& l, const Key& k) {
    const ItemCheckAsked& a = l.seen.asked;
    std::string t;
    if (a.type_code == INTEGER_LIST || a.type_code < INTEGER_RANGE) t = "a code";
    else if (a.type_code == INTEGER_RANGE) t = "a whole number";
    else t = "a value";
    if (per_tube_type(k.table)) t += " of tube type " + std::to_string(k.case_index);
    else if (l.seen.last_case > 1) t += " of each entry 1-" + std::to_string(l.seen.last_case);
    const ClassParts p = class_parts(a.class_code);
    switch (p.kind) {
        case CLASS_REQUIRED: t += "; required"; break;
        case CLASS_DEFAULT_1: t += "; left missing when not given"; break;
        case 7: t += "; optional"; break;
        default: t += "; the default is taken when not given"; break;
    }
    if (!l.seen.tests) t += "; read by the check without a message of its own";
    return t;
}

struct Placed {
    ItemDeckPlace place;
    Key key;
    InputReferenceItem item;
};

bool deck_order(const Placed& a, const Placed& b) {
    auto rank = [](const Placed& p) {
        return std::tuple(p.place.line == 0, p.place.line, p.place.x_side, p.place.letter, p.place.field, p.key);
    };
    return rank(a) < rank(b);
}

// The records of the tables of curve points, pass-layout entries, distribution elements and
// inserts, whose item address does not hold the record.
struct EntryRecord {
    int64_t table, record;
};
constexpr EntryRecord ENTRY_RECORDS[] = {{EXCH_CODE_FAN_CURVE, 165},     {EXCH_CODE_FOULING_CURVE, 242},
                                         {EXCH_CODE_ENHANCEMENT, 710},   {EXCH_CODE_PASS_LAYOUT, 108},
                                         {EXCH_CODE_DISTRIBUTION, 602},  {EXCH_CODE_DISTRIBUTION, 603},
                                         {EXCH_CODE_DISTRIBUTION, 604},  {EXCH_CODE_INSERTS, 750}};

bool entry_record(int64_t table, int64_t record) {
    for (const EntryRecord& e : ENTRY_RECORDS)
        if (e.table == table && e.record == record) return true;
    return false;
}

// The cell's record and field for a name no check reads: the first record (with case 1) whose
// item address gives the cell.
std::optional<Key> item_of_cell(int64_t table, auto&& matches) {
    for (int64_t record = 1; record <= ITEM_LABEL_RECORDS; ++record)
        for (int64_t field = 1; field <= 6; ++field) {
            int64_t i1 = 0, i2 = 0, i3 = 0;
            EXCHANGE_ROW_INDEX(1, table, record, field, 1, i1, i2, i3);
            if ((table <= EXCH_CODE_STRUCTURE && i2 == 0) || !matches(i1, i2, i3)) continue;
            if (table > EXCH_CODE_STRUCTURE && !per_tube_type(table) && !entry_record(table, record)) continue;
            return Key{table, record, field, per_tube_type(table) ? 1 : 0};
        }
    return std::nullopt;
}

// ---- Where the deck gives an item ---------------------------------------------------------------
// Found from the deck's own copy into the exchange block: every cell of the deck arrays (and of the
// input vector) is handed a mark of its own, the copy is made, and the mark an item's cell then
// holds names the deck cell it came from. What the reader itself sets after reading (the START
// line's mode, the derivations at the end of the deck) is laid over that.

// The deck arrays as the copy takes them, with the input vector as array 6.
constexpr double MARK_STEP = 1.0e6;
constexpr int64_t INPUT_VECTOR = 6;
double mark(int64_t array, int64_t row, int64_t field) { return static_cast<double>(array) * MARK_STEP + static_cast<double>(row * 10 + field); }

// A setting of the deck under which some cells are copied elsewhere (a type-K louvre's angle is a
// loss coefficient; the fouling option places the parameter of the fouling curve).
struct CopyCondition {
    int64_t array, row, field;  // the deck cell that decides
    double value;
    const char* note;           // empty for the plain copy
};
constexpr CopyCondition COPY_CONDITIONS[] = {
    {0, 0, 0, 0.0, ""},
    {2, 56, 1, 5.0, "with louvre type K (line 160 field 1 = 5)"},
    {3, 14, 1, 5.0, "with fouling option 5 (tube side line 240 field 1)"},
    {3, 14, 1, 6.0, "with fouling option 6 (tube side line 240 field 1)"},
    {3, 14, 1, 7.0, "with fouling option 7 (tube side line 240 field 1)"},
};

// The deck cell an item's cell is copied from: array 1 DTOP .. 5 DTPF, 6 the input vector
// (row = element, field 0); array 0 for none.
struct DeckCell {
    int64_t array = 0, row = 0, field = 0;
    const char* condition = "";
};

class DeckCopyMap {
public:
    DeckCopyMap() {
        for (const CopyCondition& condition : COPY_CONDITIONS) {
            auto core = make_core();
            auto deck = std::make_unique<DeckArrays>();
            for (int64_t r = 1; r <= 9; ++r)
                for (int64_t f = 1; f <= 6; ++f) deck->DTOP(f, r) = mark(1, r, f);
            for (int64_t r = 1; r <= 67; ++r)
                for (int64_t f = 1; f <= 6; ++f) deck->DTGM(f, r) = mark(2, r, f);
            for (int64_t r = 1; r <= 41; ++r)
                for (int64_t f = 1; f <= 6; ++f) deck->DTPR(f, r) = mark(3, r, f);
            for (int64_t r = 1; r <= 49; ++r)
                for (int64_t f = 1; f <= 6; ++f) deck->DTDS(f, r) = mark(4, r, f);
            for (int64_t r = 1; r <= 200; ++r)
                for (int64_t f = 1; f <= 6; ++f) deck->DTPF(f, r) = mark(5, r, f);
            for (int64_t e = 1; e <= 1000; ++e) deck->WymoInput(e) = mark(INPUT_VECTOR, e, 0);
            if (condition.array == 2) deck->DTGM(condition.field, condition.row) = condition.value;
            if (condition.array == 3) deck->DTPR(condition.field, condition.row) = condition.value;
            RESET_EXCHANGE_BLOCK(*core);
            int64_t mode = 0;
            DECK_TO_EXCHANGE(*core, 0, deck->DTOP, deck->DTGM, deck->DTPR, deck->DTDS, deck->DTPF, deck->WymoInput, mode);
            cores_.push_back(std::move(core));
        }
    }

    // The first copy (the plain one before the conditional ones) that fills the cell from the deck.
    DeckCell cell_of(int64_t table, int64_t record, int64_t field, int64_t case_index) const {
        int64_t i1 = 0, i2 = 0, i3 = 0;
        EXCHANGE_ROW_INDEX(1, table, record, field, std::max<int64_t>(case_index, 1), i1, i2, i3);
        if (table <= EXCH_CODE_STRUCTURE && i2 == 0) return {};
        for (std::size_t k = 0; k < cores_.size(); ++k) {
            const double v = GET_ITEM_VALUE(*cores_[k], table, i1, i2, i3);
            if (!(v >= MARK_STEP)) continue;
            const int64_t whole = static_cast<int64_t>(std::llround(v));
            const int64_t array = whole / static_cast<int64_t>(MARK_STEP), rest = whole % static_cast<int64_t>(MARK_STEP);
            if (array < 1 || array > INPUT_VECTOR) continue;
            return {array, rest / 10, rest % 10, COPY_CONDITIONS[k].note};
        }
        return {};
    }

private:
    std::vector<std::unique_ptr<Core>> cores_;
};

// Where an item stands in a deck: its place (line 0 for none) and what the reference says besides.
struct DeckSource {
    ItemDeckPlace place{};
    std::string line = "-", field = "-";
    std::string note;  // the condition, or where the value comes from when no deck line gives it
};

std::string deck_line_name(int64_t item_number, int64_t letter, bool process, bool x_side) {
    std::string t;
    if (process) t = x_side ? "x-side " : "tube side ";
    char number[8];
    std::snprintf(number, sizeof number, "%03lld", static_cast<long long>(item_number));
    t += number;
    if (letter >= 1 && letter <= 26) t += static_cast<char>('A' + letter - 1);
    return t;
}

DeckSource source_of_cell(const DeckCell& cell) {
    DeckSource s;
    s.note = cell.condition;
    if (cell.array == 0) {
        s.note = "no deck line: given by its input name in a case file";
        return s;
    }
    if (cell.array == INPUT_VECTOR) {
        // The few elements of the input vector the reader fills at the end of the deck.
        switch (cell.row) {
            case 94:
            case 95:
                s.place = {UNITS_X_SIDE, true, 251, 4, 0};
                s.note = cell.row == 94 ? "when x-side line 251 field 3 is 1 (the humidity given as a ratio)"
                                        : "when x-side line 251 field 3 is 2 (the humidity given in per cent)";
                break;
            case 139:
                s.place = {UNITS_X_SIDE, true, 250, 1, 0};
                s.note = "set by the reader from the x-side option: 1 for option 3 or 4, 2 for option 2";
                break;
            default: s.note = "no deck line: given by its input name in a case file"; return s;
        }
    } else {
        // The reader's own settings at the end of the deck.
        if (cell.array == 1 && cell.row == 8 && (cell.field == 5 || cell.field == 6)) {
            s.line = "START";
            s.field = "mode word";
            s.note = cell.field == 5 ? "set from the START line's mode word: SIM0-SIM7 and SIMU simulation (3), CHEC "
                                       "checking (2), DESI design (4), DESS design search (1); line 020 field 5 is not read"
                                     : "set from the START line's mode word: SIM0-SIM7 give options 2-9, SIMU 1 (the "
                                       "standard simulation); line 020 field 6 is not read";
            return s;
        }
        if (cell.array == 3 && cell.row == 1 && cell.field == 6) {
            s.note = "no deck line: the reader leaves it 0 and the check takes it from the property data (line 302)";
            return s;
        }
        int64_t section = 0;
        switch (cell.array) {
            case 1: section = SECTION_OPTIONS; break;
            case 2: section = SECTION_GEOMETRY; break;
            case 3: section = cell.row < X_SIDE_FIRST_ROW ? SECTION_TUBE_SIDE : SECTION_X_SIDE; break;
            case 4: section = SECTION_DISTRIBUTION; break;
            default: section = SECTION_PERFORMANCE + (cell.row - 1) / PERFORMANCE_BLOCK_ROWS + 1; break;
        }
        int64_t item_number = 0, letter = 0;
        if (!deck_record_of_row(section, cell.row, item_number, letter)) {
            s.note = "no deck line: given by its input name in a case file";
            return s;
        }
        const bool x_side = section == SECTION_X_SIDE;
        const int64_t word = section == SECTION_OPTIONS ? UNITS_OPTIONS
                           : section == SECTION_GEOMETRY ? UNITS_GEOMETRY
                           : section == SECTION_TUBE_SIDE ? UNITS_TUBE_SIDE
                           : x_side ? UNITS_X_SIDE
                           : section == SECTION_DISTRIBUTION ? UNITS_DISTRIBUTION : 0;
        s.place = {word, x_side, item_number, cell.field, letter};
        auto also = [&](const char* t) { s.note = s.note.empty() ? std::string(t) : s.note + "; " + t; };
        if (cell.array == 3 && cell.row == 23 && cell.field == 4) also("or x-side line 270 field 1 in Pa, when that is given");
        if (cell.array == 3 && cell.row == 28 && cell.field == 1) also("with x-side option 2 (line 250 field 1) from x-side line 204 field 1");
        if (cell.array == 3 && cell.row == 29 && cell.field == 1) also("with x-side option 2 (line 250 field 1) from x-side line 204 field 2");
    }
    s.line = deck_line_name(s.place.line, s.place.letter, s.place.line >= 200 && s.place.line < 300, s.place.x_side);
    s.field = std::to_string(s.place.field);
    return s;
}

// "line 109 field 2", "x-side line 204 field 3": a source item as derived ranges name it; the
// input name for an item no deck line gives.
std::string source_text_of(const DeckCopyMap& map, const Key& k, std::string_view name) {
    const DeckSource s = source_of_cell(map.cell_of(k.table, k.record, k.field, k.case_index));
    if (s.line == "START") return "the START line's mode word";
    if (s.place.line == 0) return std::string(name);
    std::string t = s.line;
    const std::size_t blank = t.rfind(' ');
    t.insert(blank == std::string::npos ? 0 : blank + 1, "line ");
    return t + " field " + s.field;
}

// ---- What the values of a code mean ----------------------------------------------------------
// As a deck gives them (where the reader recodes a field, the case file's values follow).

std::string deck_material_codes() {
    std::string t = "deck material codes:";
    for (int64_t code = 1; code <= DECK_MATERIAL_INDEX.count; ++code) {
        const int64_t index = DECK_MATERIAL_INDEX(code);
        if (index < 1 || index > MATERIAL_NAMED_INDICES || MATERIAL_NAME_LIST[static_cast<std::size_t>(index - 1)].empty())
            continue;
        t += " " + std::to_string(code) + " " + std::string(MATERIAL_NAME_LIST[static_cast<std::size_t>(index - 1)]) + ",";
    }
    t.back() = ';';
    return t + " the reader turns a code into the material index a case file holds (1 carbon steel, 62 aluminium "
               "1060); a code outside the list is no material";
}

struct CodeMeaning {
    std::string_view name;  // the input name, without an array's element
    std::string_view values;
};
constexpr CodeMeaning CODE_MEANINGS[] = {
    {"DesignDimUnits", "1 metric, 2 inch based (inch-based defaults such as 0.0254 m for 0.025 m)"},
    {"WymoProgMode", "1 design search, 2 checking, 3 simulation, 4 series of design searches"},
    {"SimOption", "with simulation: 1 the standard simulation, 2-9 the simulation options 0-7"},
    {"XSideHeatTransType", "1 include x-side radiation, 2 leave it out (the deck's words YES and NO read 1 and 2; a 0 "
                           "is taken as 2)"},
    {"UseFanInputCrv", "1 the run finds the fans' operating point on the curve of lines 165-168, and the air flow it "
                       "gives replaces the x-side flow of line 202 field 2; 2, 0 or left out: the curve is not used"},
    {"DraftType", "in a deck: 1 forced draught, 2 no fans, 3 induced draught; the reader swaps 2 and 3, so a case "
                  "file holds 1 forced draught, 2 induced draught, 3 no fans"},
    {"FrameType", "0 no A- or V-frame, 1 an A-frame (the deck's word A); the word V reads 2, which is refused"},
    {"TypeBundle", "1 in-line, 2 staggered with the even rows shifted to the right, 3 to the left, 4 staggered with "
                   "one tube fewer in the even rows, 5 in the odd rows"},
    {"FlowOrientation", "1 counter-current, 2 co-current, 3 cross flow"},
    {"TypeTubeLayout", "1 regular rows per pass (line 106), 2 the pass layout of lines 108 (the reader sets 2 when "
                       "lines 108 give one)"},
    {"TubeShape", "in a deck: 0 circular, 1 elliptical, 2 flat-sided oval; the reader adds 1, so a case file holds "
                  "1 circular, 2 elliptical, 3 flat-sided oval"},
    {"FinType", "1 integral, 2 G-finned, 3 modified G, 4 L-finned, 5 bi-metallic, 6 shoulder-grooved, 7 tube in "
                "plate, 8 plain, 9 serrated fins, 10 low fins, 11-15 studs: circular, rectangular, elliptical, "
                "lenticular, chamfered"},
    {"arFinType", "1 integral, 2 G-finned, 3 modified G, 4 L-finned, 5 bi-metallic, 6 shoulder-grooved, 7 tube in "
                  "plate, 8 plain, 9 serrated fins, 10 low fins, 11-15 studs: circular, rectangular, elliptical, "
                  "lenticular, chamfered"},
    {"LouverType", "0 no louvres; the deck's words A 1, B 2, C 3, D 4, K 5 (type K: line 160 field 2 is a loss "
                   "coefficient, not an angle)"},
    {"SteamCoil", "1 a steam coil, 2 none (the words YES and NO)"},
    {"StdMtls", "1 the default material table, 2 CODAP, 3 DIN, 4 JIS, 5 EN"},
    {"WetWallDesup", "1 yes, 2 no (the words YES and NO)"},
    {"WetWallDesupOT", "1 yes, 2 no (the words YES and NO)"},
    {"CodeStamp", "1 yes, 2 no (the words YES and NO)"},
    {"HumidityOpt", "1 the humidity (x-side line 251 field 4) is a ratio, kg/kg; 2 a relative humidity, per cent"},
    {"TubeSideFlowDist", "1 the tube-side flow is distributed between the tube groups of each pass, 2 no "
                         "distribution, 3 distribution with phase separation in the inlet headers; 1 is allowed "
                         "only with the START line's mode word SIMU or SIM0 (2 and 3 with every mode word); read "
                         "only with U-bend configuration 1 (line 103 field 5)"},
    {"ApplTypeTS", "0 taken from the property data, 1 liquid phase, 2 vapour or gas phase, 3 two-phase"},
    {"ApplTypeOT", "in a deck: 3 and 4 are read as 1 and 2 with XsidePressureSpec 1, 2 as 3 with "
                   "the air temperatures of x-side line 204 (and XsidePressureSpec 2), any other value as 1"},
    {"XsidePressureSpec", "set by the reader from the x-side option of line 250 field 1"},
    {"FoulOptionTS", "4-7 a fouling curve on line 242, its parameter the velocity (4), temperature (5), quality (6) "
                     "or length (7)"},
    {"FlowDirBundle", "the tube-side flow direction relative to the bundle: -90, 0 or 90 degrees"},
    {"LowfinMethod", "the low-fin calculation method 1, 2 or 3, asked only when the last tube type has low fins "
                     "(fin type 10)"},
    {"XSideHeatTransCorr", "the high-fin x-side method option: 1, 2, 3 or 7"},
    {"ViscTwoLiqPhase", "the method of mixing the properties of two liquid phases, 1-5"},
    {"FoulOptionOT", "1 a fouling resistance given (no layer), 2 a fouling layer given (no resistance); 3 "
                     "is allowed only when a tube type has fins"},
    {"DesignFixSizes", "1 the search's bounds of tube length, passes, bay width, rows and bays default to the "
                       "fixed geometry given for the unit, 2 they do not"},
    {"arTubeSurface", "0-4; 0 counts as not given and takes the default 1"},
    {"arPerfInputTypeOT", "5 the built-in correlations with the scaling factors of line 256; below 100 the "
                          "built-in correlations; else the user data in four digits: heat transfer 0 (built-in) or "
                          "1-3, pressure drop 0 (built-in) or 1-3, flow parameter 1-3, then 1 two points (line 254) "
                          "or 2 a curve (line 256); pressure-drop data in any other form (a drop or flow digit "
                          "beyond 3, a last digit other than 1 or 2) are refused; any other code rates with its user "
                          "data read in part, named by a warning; the older deck road reads drop data by their "
                          "digits as they stand, with their points or curve"},
};

// Items the check requires only in some cases: when they are.
struct RequiredWhen {
    std::string_view name, when;
};
constexpr RequiredWhen REQUIRED_WHEN[] = {
    {"TempAirOutlet", "only in checking (CHEC) and a design search (DESS), and there not when the x-side "
                      "flow (line 202 field 2, or the face velocity) and inlet temperature are given with a heat load "
                      "fixed by the other inputs or with the tube-side outlet quality; never in a simulation (SIMU, "
                      "SIM0-SIM7) or a series of design searches (DESI), where the calculation finds it"},
    {"RatioHumidity", "read only for humid air (x-side line 250 field 1 is 2)"},
    {"PercHumidity", "read only for humid air (x-side line 250 field 1 is 2)"},
};

std::string code_meaning(std::string_view name) {
    const std::string_view base = name.substr(0, name.find('['));
    if (base == "TubeMtl" || base == "HdMtl" || base == "TubeSheetMtl" || base == "arTubeFinMtl") return deck_material_codes();
    for (const CodeMeaning& m : CODE_MEANINGS)
        if (m.name == base) return std::string(m.values);
    return {};
}

// ---- Deck lines that are no items of the check -------------------------------------------------

struct DeckLineEntry {
    std::string_view line, field, label, meaning;
};
// The START line's words, and the property and component lines the property input reads (their
// units are the property units of line 301: in SI deg C, kg/m3, kJ/kg K, centipoise, W/m K,
// dyne/cm, bar, kJ/kg).
constexpr DeckLineEntry DECK_LINE_ENTRIES[] = {
    {"START", "program word", "Program", "WYMO6 (or WYMO5); any other word stops the deck"},
    {"START", "form word", "Field form", "FIX: fixed fields of ten columns; left out: free form, fields separated by blanks, ',' or '/'"},
    {"START", "output form", "Report form", "T terminal report, L line-printer report, B both"},
    {"START", "mode word", "Calculation mode",
     "SIM0-SIM7 simulation options 0-7, SIMU (or SIMUL) the standard simulation, CHEC checking, DESI the series of "
     "design searches, DESS a design search; it sets line 020 fields 5 and 6"},
    {"START", "run number", "Run number", "up to 4 characters, printed in the report page headings"},
    {"010", "1", "Units of output",
     "a code, read by the older road (--deck-route) alone: the unit set of its reports, 0 pure SI, 1 SI, 2 British, 3 "
     "metric; left out, the unit set of the tube-side process block; the default road reports in SI whatever it "
     "says; any other value is refused on both roads (error 8004)"},
    {"010", "2", "Property package output",
     "a code, read by the older road (--deck-route) alone, and shown in its input listing: where the property "
     "package writes the reports that line 302 field 6 asks for: 1 the line printer (the .wyL report); 2 (a "
     "separate file) and 3 (none) write none; the default road's package writes none, whatever it says"},
    {"010", "3", "Detailed tables output", "a switch, shown in the older road's input listing; nothing else reads it"},
    {"010", "4", "Lines per page",
     "a whole number, read by the older road alone: the lines of a line-printer page, taken when 30 to 120 and "
     "capped at 85 (other values leave the page length as it is); the default road's pages have 85 lines"},
    {"010", "5", "Units of repeat output",
     "a code, read by the older road alone: its reports repeated in another unit set (0 none, 1 SI, 2 British, 3 "
     "metric); any other value is refused on both roads (error 8004)"},
    {"301", "-", "Stream data set", "opens a stream data set: 'S' in the kind column; in column 10 the unit set of its lines: 1 or S the property SI units (deg C, kg/m3, kJ/kg K, centipoise, W/m K, dyne/cm, bar, kJ/kg), 2 or B British (deg F, lb/ft3, Btu/lb F, centipoise, Btu/h ft F, dyne/cm, psia, Btu/lb), 3 or M metric (deg C, kg/m3, kCal/kg K, centipoise, kCal/h m K, dyne/cm, kgf/cm2, kCal/kg); 4 and 6 the package's own sets; any other letter is refused (error 643), and so is text in column 11, between the letter and the name (error 649); a name"},
    {"304", "1-6", "Stream header", "further header items (item 3 the property package)"},
    {"305", "1-6", "Stream header", "header items 19-24"},
    {"310", "1-6", "Liquid point", "the liquid table a point a line: temperature, density, specific heat, viscosity, conductivity and surface tension at one point (the values of lines 311-316 at that point); the first line 310, 320 or 330 puts the data set into this layout to its end, and each further line of the group is its next point (at most 24)"},
    {"311", "1-12", "Liquid temperature", "temperatures of the liquid table"},
    {"312", "1-12", "Liquid density", "liquid density at the temperatures of line 311"},
    {"313", "1-12", "Liquid specific heat", "at the temperatures of line 311"},
    {"314", "1-12", "Liquid viscosity", "at the temperatures of line 311"},
    {"315", "1-12", "Liquid conductivity", "at the temperatures of line 311"},
    {"316", "1-12", "Surface tension", "at the temperatures of line 311"},
    {"318", "1-12", "Non-Newtonian A", "power-law consistency"},
    {"319", "1-12", "Non-Newtonian n", "power-law exponent"},
    {"320", "1-3", "T-h-x point", "the T-h-x curve a point a line: temperature, specific enthalpy and vapour mass fraction at one point (the values of lines 321-323 at that point); the point layout, as line 310"},
    {"321", "1-12", "T-h-x temperature", "temperatures of the T-h-x curve"},
    {"322", "1-12", "Specific enthalpy", "at the temperatures of line 321"},
    {"323", "1-12", "Quality", "vapour mass fraction at the temperatures of line 321"},
    {"324", "1-12", "Liquid enthalpy", "liquid-phase specific enthalpy"},
    {"325", "1-12", "Vapour enthalpy", "vapour-phase specific enthalpy"},
    {"326", "1-12", "2nd liquid enthalpy", "second-liquid-phase specific enthalpy"},
    {"327", "1-12", "Liquid mol. weight", "liquid-phase molecular weight"},
    {"328", "1-12", "Vapour mol. weight", "vapour-phase molecular weight"},
    {"329", "1-12", "2nd liquid mol. weight", "second-liquid-phase molecular weight"},
    {"330", "1-5", "Vapour point", "the vapour table a point a line: temperature, density, specific heat, viscosity and conductivity at one point (the values of lines 331-335 at that point); the point layout, as line 310"},
    {"331", "1-12", "Vapour temperature", "temperatures of the vapour table"},
    {"332", "1-12", "Vapour density", "at the temperatures of line 331"},
    {"333", "1-12", "Vapour specific heat", "at the temperatures of line 331"},
    {"334", "1-12", "Vapour viscosity", "at the temperatures of line 331"},
    {"335", "1-12", "Vapour conductivity", "at the temperatures of line 331"},
    {"401", "-", "Component data set", "opens a component data set (at most 20): 'C' in the kind column; in column 10 the unit set of its lines, as on line 301 (1 or S, 2 or B, 3 or M), any other letter, or text in column 11, refused as there; its line 402 follows before the next data set (error 650 without one, 651 for a line 402 with no line 401 before it, 652 for a second line 402 for one stream or a component number given twice); a name"},
};

// The header lines of the property data (302, 303, 402), field by field, with the ranges the
// property input checks them against (SI; a code's allowed values as a range) and what they mean.
// Their units are the property units of line 301 or 401.
struct PropertyHeaderField {
    std::string_view line, field, label;
    int64_t kind;                       // input unit kind, 0 none
    double permitted_min, expected_min, expected_max, permitted_max;
    std::string_view meaning;
};
constexpr PropertyHeaderField PROPERTY_HEADER_FIELDS[] = {
    {"302", "1", "Stream number", 0, 1, 1, 20, 20, "a whole number; the stream the data set belongs to, as line 202 of a side names it"},
    {"302", "2", "Number of VLE components", 0, 0, 0, 20, 20, "a whole number; the components of the stream given on lines 401-402"},
    {"302", "3", "Phase indicator", 0, 0, 0, 2, 2, "a code; values: 0 liquid only, 1 vapour or gas only, 2 two-phase (the property report's LIQ. ONLY, VAP. ONLY, 2-PHASE); the phase of the data set's data: the tube-side application is taken from the property data's tables, not from this field; a stream whose data the databank generates, and to which this field or every one of its components' line 402 field 3 gives one phase only, is calculated in that phase, whatever its qualities (line 202 fields 3 and 4) say (warning 8103)"},
    {"302", "4", "Data source", 0, 1, 1, 9, 9, "a code; values: 1 the tables of these lines (direct input), 2 a user bank, 3 and 6 the components of lines 401-402 from the component databank (DELK VLE and mixing rules), 4 PPDS (not available), 7 DIPPR, 8 DARERI, 9 direct input"},
    {"302", "5", "Databank code", 0, 0, 0, 40, 40, "a whole number; the component databank code of a single-component stream (the codes of line 402 field 5), checked when the stream has one VLE component"},
    {"302", "6", "Output code", 0, 0, 0, 1111, 1111, "a whole number; which of the property package's reports are printed for the set, four digits, thousands "
     "first, 1 to print: the set's input listing (not printed by a run), its property tables, the stream "
     "composition and the component report (each component's data and the pair coefficients k(i, j) the run "
     "uses); printed by the older road only, when line 010 field 2 is 1"},
    {"303", "1", "Pressure of the data set", QTY_PRESSURE, 0.1, 100, 1.5e7, 1.0e8, "a value; the pressure level of the data set; the stream's first set without one takes the exchanger pressure"},
    {"303", "2", "Heat-load flow", 11, 1.0e-4, 0.1, 1.0e6, 1.0e10, "a value; the flow the heat loads of the T-h-x curve are given for"},
    {"303", "3", "Molecular weight", 0, 2, 2, 1000, 5000, "a value; the stream's molecular weight"},
    {"303", "4", "Lower temperature", QTY_TEMPERATURE, 1, 75, 1000, 2000, "a value; the lower temperature of the range of the stream's data"},
    {"303", "5", "Upper temperature", QTY_TEMPERATURE, 1, 75, 1474, 2000, "a value; the upper temperature of the range of the stream's data"},
    {"303", "6", "VLE method", 0, 0, 0, 1, 1, "a code; values: 1 RKS (Soave-Redlich-Kwong); 0 is reset to 1"},
    {"402", "1", "Comp  Stream Number", 0, 0, 0, 20, 20, "a whole number; the stream the component belongs to (0 ends the components)"},
    {"402", "2", "Comp  Component No.in stream", 0, 0, 0, 20, 20, "a whole number; the component's number within its stream"},
    {"402", "3", "Comp  Phase Indicator", 0, 0, 0, 2, 2, "a code; values: 0 liquid only, 1 vapour or gas only, 2 two-phase; when every component of a stream gives the same one phase, the stream takes it (warning P51) and is calculated in it, whatever its qualities say"},
    {"402", "4", "Comp  Data source", 0, 3, 3, 3, 3, "a code; values: 3 the component databank (the only source a component line takes)"},
    {"402", "5", "Comp  Databank code", 0, 1, 1, 40, 40, ""},
};

std::string component_codes();

InputReferenceItem property_header_item(const PropertyHeaderField& f) {
    InputReferenceItem item;
    item.line = f.line;
    item.field = f.field;
    item.name = "-";
    item.label = f.label;
    const int64_t kind = f.kind;
    const auto unit = [&](int64_t set) {
        if (kind == 0) return std::string("-");
        return set == UNIT_SET_PURE_SI ? std::string(input_kind_si_unit(kind)) : std::string(UNIT_LABEL_NAMES(kind, set));
    };
    item.case_unit = unit(UNIT_SET_PURE_SI);
    item.si_unit = unit(UNIT_SET_SI);
    item.british_unit = unit(UNIT_SET_BRITISH);
    item.default_si = item.default_british = "-";
    const auto range = [&](int64_t set, double low, double high) {
        const auto in_set = [&](double v) { return kind == 0 ? v : CONVERT_UNIT_VALUE(kind, UNIT_SET_PURE_SI, set, v); };
        return figure(in_set(low)) + " .. " + figure(in_set(high));
    };
    item.normal_si = range(UNIT_SET_SI, f.expected_min, f.expected_max);
    item.allowed_si = range(UNIT_SET_SI, f.permitted_min, f.permitted_max);
    item.normal_british = range(UNIT_SET_BRITISH, f.expected_min, f.expected_max);
    item.allowed_british = range(UNIT_SET_BRITISH, f.permitted_min, f.permitted_max);
    item.meaning = "a property line, checked by the property input: " +
                   (f.meaning.empty() ? component_codes() : std::string(f.meaning));
    item.checked = false;
    return item;
}

std::string component_codes() {
    std::string t = "a whole number; the component's databank code: ";
    for (int64_t code = 1; code <= TABLE_COMPONENTS; ++code)
        t += (code > 1 ? ", " : "") + std::to_string(code) + " " + std::string(COMPONENT_CONSTANTS(code).name);
    return t;
}

InputReferenceItem deck_line_item(std::string_view line, std::string_view field, std::string_view label, std::string meaning) {
    InputReferenceItem item;
    item.line = line;
    item.field = field;
    item.name = "-";
    item.label = label;
    item.case_unit = item.si_unit = item.british_unit = "-";
    item.default_si = item.default_british = "-";
    item.normal_si = item.allowed_si = item.normal_british = item.allowed_british = "not checked";
    item.meaning = "a deck line, no item of the check: " + meaning;
    item.checked = false;
    return item;
}

std::vector<InputReferenceItem> build_items() {
    const Learning learning = sweep_checks();
    const DeckCopyMap copy_map;
    const Naming naming = [&](const Key& k) {
        const int64_t case_index = per_tube_type(k.table) ? k.case_index : 1;
        std::string name = input_name_of(k, case_index);
        return source_text_of(copy_map, {k.table, k.record, k.field, case_index}, name.empty() ? "other input" : name);
    };
    std::vector<Placed> placed;
    std::set<std::string> named;
    for (const auto& [k, l] : learning.items) {
        const int64_t case_index = per_tube_type(k.table) ? k.case_index : l.seen.asked.case_index;
        const DeckSource source = source_of_cell(copy_map.cell_of(k.table, k.record, k.field, case_index));
        const ItemDeckPlace& p = source.place;
        Units u;
        u.kind = l.seen.asked.type_code > 0 ? l.seen.asked.type_code : 0;
        // No deck line: the value is typed in SI (a case file's own units, degrees for an angle).
        u.deck_type = p.line == 0 ? 0 : deck_field_quantity_type(p.line, p.x_side, p.field);
        InputReferenceItem item;
        item.line = source.line;
        item.field = source.field;
        item.name = input_name_of(k, case_index);
        if (!item.name.empty()) named.insert(item.name.substr(0, item.name.find('[')));
        if (item.name.empty()) item.name = "-";
        item.label = label_of(k.record, k.field);
        item.case_unit = u.unit(UNIT_SET_PURE_SI);
        item.si_unit = u.unit(UNIT_SET_SI);
        item.british_unit = u.unit(UNIT_SET_BRITISH);
        item.default_si = default_text(l, u, UNIT_SET_SI, naming);
        item.default_british = default_text(l, u, UNIT_SET_BRITISH, naming);
        const RangeTexts si = range_texts(l, u, UNIT_SET_SI, naming), british = range_texts(l, u, UNIT_SET_BRITISH, naming);
        item.normal_si = si.normal;
        item.allowed_si = si.allowed;
        item.normal_british = british.normal;
        item.allowed_british = british.allowed;
        item.meaning = meaning_of(l, k);
        if (const std::string values = code_meaning(item.name); !values.empty()) item.meaning += "; values: " + values;
        for (const RequiredWhen& r : REQUIRED_WHEN)
            if (r.name == item.name) item.meaning += "; " + std::string(r.when);
        if (k.table == EXCH_CODE_PROCESS && (k.record == 275 || k.record == 276))
            item.meaning += "; the pressure levels of the property data sets (line 303 field 1 of each set)";
        else if (!source.note.empty()) item.meaning += "; " + source.note;
        // The entries of a table: where the later ones stand.
        if (!per_tube_type(k.table) && l.seen.last_case > 1 && p.line != 0) {
            std::set<std::string> lines;
            std::set<int64_t> fields;
            for (int64_t e = 1; e <= l.seen.last_case; ++e) {
                const DeckSource s = source_of_cell(copy_map.cell_of(k.table, k.record, k.field, e));
                if (s.place.line == 0) continue;
                lines.insert(s.line);
                fields.insert(s.place.field);
            }
            std::string f;
            for (int64_t x : fields) f += (f.empty() ? "" : ", ") + std::to_string(x);
            if (lines.size() > 1 || fields.size() > 1)
                item.meaning += "; the entries stand on lines " + *lines.begin() + " to " + *lines.rbegin() + ", fields " + f;
        }
        // Each case the messages may name: the tube type, each entry of a table, or the item's own.
        const bool entries = !per_tube_type(k.table) && l.seen.last_case > 1;
        for (int64_t e = entries ? 1 : case_index; e <= (entries ? l.seen.last_case : case_index); ++e) {
            const DeckSource s = source_of_cell(copy_map.cell_of(k.table, k.record, k.field, e));
            if (s.place.line != 0 && s.line != "START") item.places.push_back({k.record, k.field, e, s.line, s.field});
        }
        if (learning.unchecked_given.contains(k)) item.meaning += "; checked only while the item is in use: otherwise taken as given";
        placed.push_back({p, k, std::move(item)});
    }
    std::stable_sort(placed.begin(), placed.end(), deck_order);
    std::vector<InputReferenceItem> items;
    for (Placed& p : placed) items.push_back(std::move(p.item));

    // The input names that no item check reads: where the deck gives them, and that they are
    // taken as given.
    std::vector<Placed> unread;
    auto add_unread = [&](std::string name, std::optional<Key> k) {
        if (named.contains(name.substr(0, name.find('[')))) return;
        InputReferenceItem item;
        DeckSource source;
        source.note = "no deck line: given by its input name in a case file";
        if (k) {
            source = source_of_cell(copy_map.cell_of(k->table, k->record, k->field, k->case_index));
            item.label = label_of(k->record, k->field);
        }
        const ItemDeckPlace& p = source.place;
        item.line = source.line;
        item.field = source.field;
        item.name = std::move(name);
        if (item.label.empty()) item.label = "-";
        item.case_unit = item.si_unit = item.british_unit = "-";
        item.default_si = item.default_british = "-";
        item.normal_si = item.allowed_si = item.normal_british = item.allowed_british = "not checked";
        item.meaning = "taken as given: no item check reads it";
        if (!source.note.empty()) item.meaning += "; " + source.note;
        item.checked = false;
        unread.push_back({p, k.value_or(Key{}), std::move(item)});
    };
    for (const InputScalarName& s : input_scalar_names())
        add_unread(std::string(s.name), item_of_cell(s.table, [&](int64_t i1, int64_t i2, int64_t) {
                       return s.table == EXCH_CODE_DISTRIBUTION ? (i1 == s.row && i2 == s.field)
                                                                : (i1 == s.field && i2 == s.row);
                   }));
    for (const InputArrayName& a : input_array_names()) {
        std::optional<Key> k;
        switch (a.kind) {
            case InputArrayKind::tube_types:
                k = item_of_cell(a.table, [&](int64_t i1, int64_t, int64_t i3) { return i1 == a.field && i3 == a.place; });
                break;
            case InputArrayKind::points:
                k = item_of_cell(a.table, [&](int64_t i1, int64_t, int64_t) { return i1 == a.field; });
                break;
            case InputArrayKind::columns:
                k = item_of_cell(a.table, [&](int64_t, int64_t i2, int64_t) { return i2 == a.field; });
                break;
            case InputArrayKind::fields:
                k = item_of_cell(a.table, [&](int64_t i1, int64_t i2, int64_t) { return i1 == a.field && i2 == a.place; });
                break;
            default: break;
        }
        add_unread(std::string(a.name) + "[]", k);
    }
    std::stable_sort(unread.begin(), unread.end(), deck_order);
    for (Placed& p : unread) items.push_back(std::move(p.item));
    for (const DeckLineEntry& e : DECK_LINE_ENTRIES) {
        items.push_back(deck_line_item(e.line, e.field, e.label, std::string(e.meaning)));
        // The unit-set codes of line 010 are held to their list on both roads (error 8004).
        if (e.line == "010" && (e.field == "1" || e.field == "5")) {
            InputReferenceItem& item = items.back();
            item.normal_si = item.allowed_si = item.normal_british = item.allowed_british = "one of 0, 1, 2, 3";
        }
        // The header lines follow the line that opens their data set.
        for (const PropertyHeaderField& f : PROPERTY_HEADER_FIELDS)
            if ((e.line == "301" && f.line != "402") || (e.line == "401" && f.line == "402"))
                items.push_back(property_header_item(f));
    }
    // The deck reader's range of a fraction: -1 .. 1, either sign but not both in one stream.
    InputReferenceItem fraction = deck_line_item("402", "6", "Component fraction", "");
    fraction.normal_si = fraction.allowed_si = fraction.normal_british = fraction.allowed_british = "-1 .. 1";
    fraction.meaning = "a component line, checked by the deck reader: the component's share of its stream: negative "
                       "a mole fraction, positive a mass fraction; refused above 1 in size (error 644) and where a "
                       "stream mixes positive and negative fractions (error 648); a stream's fractions that do not "
                       "sum to 1 are normalised (note 645 gives the sum)";
    items.push_back(std::move(fraction));
    return items;
}

bool holds(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return true;
    auto lower = [](std::string_view s) {
        std::string t(s);
        for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return t;
    };
    return lower(text).find(lower(pattern)) != std::string::npos;
}

constexpr std::string_view PREAMBLE =
    "Input items of the engine: where the deck gives each item the input check reads, its input\n"
    "name in a case file, the label its messages give, its units, default, normal and allowed\n"
    "range. Generated by `wymo inputs` from what the item checks themselves are asked (the checks\n"
    "run over every calculation type and kind of equipment, each item set in turn to each of its\n"
    "trial values); `wymo inputs PATTERN` lists the lines that hold PATTERN.\n"
    "Layout: after this preamble and one blank line, a heading line and one line an item, each of\n"
    "exactly fourteen fields separated by one tab character; no field holds a tab, and a field may\n"
    "hold blanks, so split on tabs, not on white space.\n"
    "- LINE and FIELD: the deck line the reader takes the item from (tube side and x-side lines\n"
    "  202-299 apart; the second to fourth tube types have lines of their own) and the field 1-6 on\n"
    "  it; START and the word for an item the START line sets; '-' for an item no deck line gives\n"
    "  (a case file gives it by its name). A condition on where the value comes from is in MEANING.\n"
    "- NAME: the input name of a case file (`wymo import` writes them); NAME[n] the element n of\n"
    "  an array, NAME[] every element; '-' when the item has no input name.\n"
    "- CASE UNIT: the unit of the case file's value (SI: m, K, Pa, kg/s, W, rad). SI UNIT and\n"
    "  BRITISH UNIT: the unit typed in a deck block of those units (an S or B header); '-' for a\n"
    "  count, a ratio or a code. A field the reader takes as it stands (lines 164-168, say) is in SI\n"
    "  whatever the block's units. Defaults and ranges follow in the SI and then the British units.\n"
    "- DEFAULT: what a missing item becomes (\"none: required\" makes it an error, \"none\" leaves\n"
    "  it missing). NORMAL: a value outside it is accepted with a warning; ALLOWED: a value\n"
    "  outside it is an error. \"derived from line N field M\": the range or default depends on\n"
    "  that item (and the lines named after it) and is worked out per case.\n"
    "- MEANING: what kind of value, whether it is required, what each value of a code means (as a\n"
    "  deck gives it, where the reader recodes it), and \"checked only while the item is in use\"\n"
    "  for an item whose range is tested only where it has an effect.\n"
    "- The items no item check reads (their values are taken as given) close the list, then the\n"
    "  START line's words, the property lines 301-335 and the component lines 401-402 with the\n"
    "  component codes of the databank.\n"
    "- A deck's numbers write an exponent with a capital E (9E-05, 1.5E-06): 9e-05 is no number\n"
    "  to the reader, and the field is taken as not given (the item's default where it has one),\n"
    "  with a warning naming the line and field.\n"
    "\n";

}  // namespace

const std::vector<InputReferenceItem>& input_reference_items() {
    // A constant of the process, made thread-safely on first use: what it holds is fixed by the
    // code, so keeping it changes no answer (the tests and `wymo inputs` then pay for one sweep).
    static const std::vector<InputReferenceItem> items = build_items();
    return items;
}

std::string input_reference(const std::vector<InputReferenceItem>& items, std::string_view pattern) {
    std::string text = pattern.empty() ? std::string(PREAMBLE) : std::string();
    text +=
        "LINE\tFIELD\tNAME\tLABEL\tCASE UNIT\tSI UNIT\tBRITISH UNIT\tDEFAULT SI\tNORMAL SI\tALLOWED SI\t"
        "DEFAULT BRITISH\tNORMAL BRITISH\tALLOWED BRITISH\tMEANING\n";
    for (const InputReferenceItem& i : items) {
        const std::string line = i.line + '\t' + i.field + '\t' + i.name + '\t' + i.label + '\t' + i.case_unit + '\t' +
                                 i.si_unit + '\t' + i.british_unit + '\t' + i.default_si + '\t' + i.normal_si + '\t' +
                                 i.allowed_si + '\t' + i.default_british + '\t' + i.normal_british + '\t' +
                                 i.allowed_british + '\t' + i.meaning + '\n';
        if (holds(line, pattern)) text += line;
    }
    return text;
}

std::vector<std::string> input_reference_gaps(const std::vector<InputReferenceItem>& items) {
    std::vector<std::string> gaps;
    for (const InputReferenceItem& i : items) {
        if (!i.checked) continue;
        const std::string where = "line " + i.line + " field " + i.field + " (" + i.name + ")";
        if (i.label.empty() || i.label == "-") gaps.push_back(where + ": no label");
        if (i.case_unit.empty() || i.si_unit.empty() || i.british_unit.empty()) gaps.push_back(where + ": no unit");
        if (i.normal_si.empty() || i.allowed_si.empty()) gaps.push_back(where + ": no range");
    }
    return gaps;
}

}  // namespace wymo
