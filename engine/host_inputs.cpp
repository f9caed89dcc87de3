/*
 * Sorts the values in the host's variable maps by who set them, clears the engine's own, and
 * reports which are the host's and which are not finite numbers. clear_values_set_by_engine goes
 * first and returns the names holding host values; variables_set_by_host takes that result later
 * and tests the maps again, since the values may have been written over in between. HostInputNames
 * tells inputs from other variables by searching two sorted lists that it builds on first use, so
 * passing the same object to each call saves building them again.
 */
#include "engine/host_inputs.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/deck_property_transfer.h"
#include "engine/input_names.h"
#include "engine/property_transfer.h"
#include "wymo/host_case.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace {

constexpr int16_t SOURCE_NONE = 0;
constexpr int16_t SOURCE_ENGINE = 2;

// A check writes some defaults back with source 0, which no read takes; source 2 is the engine's.
bool set_by_engine(const HostValue& v) {
    // A status alone is enough, so a status left without a text is cleared too. The host's test
    // below asks for a text: a value with source 1, no text and status 5 belongs to neither.
    return (v.source == SOURCE_ENGINE || v.source == SOURCE_NONE) && (!v.text.empty() || v.status != 0);
}

// Every other source is the host's own: the user's (1), and any code of the host's.
bool set_by_host(const HostValue& v) {
    return v.source != SOURCE_ENGINE && v.source != SOURCE_NONE && !v.text.empty();
}

// "source 1", "sources 1 and 3", "sources 1, 3 and 7": the host's codes, in ascending order.
std::string sources_text(std::vector<int16_t> codes) {
    // Sorting has to come first, as std::unique drops only equal neighbours: 3, 1, 3 becomes 1, 3,
    // 3 and then 1, 3.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    std::string text = codes.size() == 1 ? "source " : "sources ";
    for (std::size_t i = 0; i < codes.size(); ++i)
        text += (i == 0 ? "" : i + 1 == codes.size() ? " and " : ", ") + std::to_string(codes[i]);
    return text;
}

// The value shown, when the host's text is a number that is not finite and the engine reads it.
// Every text of one ("nan", "inf", "infinity", in any case) holds an n: the others are passed over
// without being read as numbers.
bool not_finite(const HostValue& v, std::string& shown) {
    if (v.source == SOURCE_NONE || v.text.find_first_of("nN") == std::string::npos) return false;
    const double r = host_text_to_real(v.text);
    if (std::isfinite(r)) return false;
    // Written only on the way to true. After false the caller's string may still hold the value of
    // an earlier variable.
    shown = host_real_to_text(r);
    return true;
}

// Where element i of an array stands, as a person reads it.
std::string place_of(std::string_view name, HostInputKind kind, const ArrayLink& a, int64_t i) {
    const int64_t per_set = a.get_sizePerSet();
    // Sets and points can be named only for an array with a shape, and per_set is a divisor below.
    // Otherwise the plain element number is given.
    if ((kind == HostInputKind::curve || kind == HostInputKind::component) && a.shaped() && per_set > 0) {
        const int64_t sets = a.get_setsPerStream();
        // Elements count from 1, the divisions from 0. With 2 sets of 10 points, i = 33 gives k =
        // 32: stream 32 / 20 + 1 = 2, set 32 / 10 % 2 + 1 = 2, point 32 % 10 + 1 = 3.
        const int64_t k = i - 1;
        const std::string stream = ", stream " + std::to_string(k / (sets * per_set) + 1);
        const std::string point = std::to_string(k % per_set + 1);
        if (kind == HostInputKind::component) return std::string(name) + stream + ", component " + point;
        return std::string(name) + stream + ", set " + std::to_string(k / per_set % sets + 1) + ", point " + point;
    }
    return std::string(name) + ", element " + std::to_string(i);
}

}  // namespace

HostInputKind HostInputNames::find(const std::vector<Name>& list, std::string_view name) {
    // A binary search, which relies on the name order that make() leaves the lists in.
    const auto at = std::lower_bound(list.begin(), list.end(), name,
                                     [](const Name& n, std::string_view v) { return std::string_view(n.name) < v; });
    // The search stops at the first name not below the one asked for, which for an unlisted name
    // is some other entry, so equality is tested as well.
    return at != list.end() && at->name == name ? at->kind : HostInputKind::none;
}

HostInputKind HostInputNames::scalar(std::string_view name) {
    make();
    return find(scalars_, name);
}

HostInputKind HostInputNames::array(std::string_view name) {
    make();
    return find(arrays_, name);
}

void HostInputNames::make() {
    if (made_) return;
    made_ = true;
    const auto add = [](std::vector<Name>& list, std::string_view name, HostInputKind kind) {
        list.push_back({std::string(name), kind});
    };
    // The order of the blocks from here on matters: where a name occurs in two of them, the
    // earlier one decides its kind. Moving a block can change how a shared name is read.
    for (const InputScalarName& s : input_scalar_names()) add(scalars_, s.name, HostInputKind::number);
    for (const InputArrayName& a : input_array_names())
        add(arrays_, a.name, takes_text(a.name, true) ? HostInputKind::text : HostInputKind::number);
    const PropertyDataNames p = property_data_names();
    for (std::string_view name : p.scalars) add(scalars_, name, HostInputKind::number);
    for (std::string_view name : p.curve_arrays) add(arrays_, name, HostInputKind::curve);
    for (std::string_view name : p.component_arrays) add(arrays_, name, HostInputKind::component);
    for (std::string_view name : p.plain_arrays) add(arrays_, name, HostInputKind::number);
    for (std::string_view name : {DECK_TITLE_NAME, DECK_ITEM_NAME, DECK_RUN_NAME}) add(scalars_, name, HostInputKind::text);
    const DeckPropertyNames deck = deck_property_names();
    for (std::string_view name : deck.scalars) add(scalars_, name, HostInputKind::number);
    for (std::string_view name : deck.arrays) {
        const bool text = std::find(deck.text_arrays.begin(), deck.text_arrays.end(), name) != deck.text_arrays.end();
        add(arrays_, name, text ? HostInputKind::text : HostInputKind::number);
    }
    for (const std::string& name : fraction_array_names()) add(arrays_, name, HostInputKind::number);
    for (std::vector<Name>* list : {&scalars_, &arrays_}) {
        // A name listed twice (Temperature, PressureReference) keeps its first kind.
        std::stable_sort(list->begin(), list->end(), [](const Name& a, const Name& b) { return a.name < b.name; });
        // std::unique keeps the first of equal neighbours, and the stable sort has left that to be
        // the one added first.
        list->erase(std::unique(list->begin(), list->end(), [](const Name& a, const Name& b) { return a.name == b.name; }),
                    list->end());
    }
}

VariablesSetByHost clear_values_set_by_engine(HostInputNames& names, ScalarMap* scalars, ArrayMap* arrays) {
    // The walk finds the variables to clear; each is then reached for writing by its name.
    VariablesSetByHost host;
    std::vector<std::string> cleared;
    if (scalars != nullptr && scalars->values_set()) {
        for (const auto& [name, s] : scalars->entries()) {
            // A scalar has one source, so at most one of the two is true and its name goes into
            // one list. An array can be in both.
            const bool engines = set_by_engine(s.value()), hosts = set_by_host(s.value());
            if ((!engines && !hosts) || names.scalar(name) == HostInputKind::none) continue;
            (engines ? cleared : host.scalars).push_back(name);
        }
        for (const std::string& name : cleared) {
            ScalarLink& s = *(*scalars)[name];
            // With no text and status 0 the value no longer meets either test, so a later clearing
            // passes over it.
            s.set_szValuePureSI(std::string_view());
            s.set_source(SOURCE_NONE);
            s.set_status(0);
        }
    }
    // The scalars' names are already in host, so they are returned even when the arrays are passed
    // over.
    if (arrays == nullptr || !arrays->values_set()) return host;
    // The list is used again for arrays. A scalar's name left in it would be looked up in the
    // array map below and the result dereferenced.
    cleared.clear();
    for (const auto& [name, a] : arrays->entries()) {
        const bool engines = std::any_of(a.elements().begin(), a.elements().end(), set_by_engine);
        const bool hosts = std::any_of(a.elements().begin(), a.elements().end(), set_by_host);
        if ((!engines && !hosts) || names.array(name) == HostInputKind::none) continue;
        if (engines) cleared.push_back(name);
        if (hosts) host.arrays.push_back(name);
    }
    for (const std::string& name : cleared) {
        ArrayLink& a = *(*arrays)[name];
        for (int64_t i = 1; i <= a.size(); ++i) {
            // The test is made per element, so in a mixed array the host's elements keep their
            // text, source and status. The setters count from 1, elements() from 0.
            if (!set_by_engine(a.elements()[static_cast<std::size_t>(i - 1)])) continue;
            a.set_szValuesPureSI(i, std::string_view());
            a.set_source(i, SOURCE_NONE);
            a.set_status(i, 0);
        }
    }
    return host;
}

// Tests each value anew instead of relying on the names in found, which may be out of date once
// new values have been written.
std::vector<KeptVariable> variables_set_by_host(const VariablesSetByHost& found, const ScalarMap* scalars,
                                                const ArrayMap* arrays) {
    std::vector<KeptVariable> kept;
    if (scalars != nullptr)
        for (const std::string& name : found.scalars)
            if (const ScalarLink* s = (*scalars)[name]; s != nullptr && set_by_host(s->value()))
                kept.push_back({name, sources_text({s->get_source()})});
    if (arrays != nullptr)
        for (const std::string& name : found.arrays) {
            const ArrayLink* a = (*arrays)[name];
            if (a == nullptr) continue;
            std::vector<int16_t> codes;
            for (const HostValue& v : a->elements())
                if (set_by_host(v)) codes.push_back(v.source);
            // Counted before the codes are moved away and before sources_text merges equal ones:
            // seven values of source 1 give "(7 values)" and "source 1".
            const std::size_t count = codes.size();
            if (count > 0)
                kept.push_back({name + " (" + std::to_string(count) + (count == 1 ? " value)" : " values)"),
                                sources_text(std::move(codes))});
        }
    return kept;
}

std::vector<std::string> values_not_finite(HostInputNames& names, const ScalarMap* scalars, const ArrayMap* arrays) {
    std::vector<std::string> found;
    std::string shown;
    const auto read_as_numbers = [](HostInputKind kind) {
        return kind != HostInputKind::none && kind != HostInputKind::text;
    };
    if (scalars != nullptr && scalars->may_hold_non_finite())
        for (const auto& [name, s] : scalars->entries())
            if (not_finite(s.value(), shown) && read_as_numbers(names.scalar(name)))
                found.push_back(name + ": " + shown);
    if (arrays != nullptr && arrays->may_hold_non_finite())
        for (const auto& [name, a] : arrays->entries())
            for (int64_t i = 1; i <= a.size(); ++i) {
                if (!not_finite(a.elements()[static_cast<std::size_t>(i - 1)], shown)) continue;
                const HostInputKind kind = names.array(name);
                // The kind belongs to the whole array, so for a text array or a name that is no
                // input the remaining elements need no look.
                if (!read_as_numbers(kind)) break;
                found.push_back(place_of(name, kind, a, i) + ": " + shown);
            }
    return found;
}

}  // namespace wymo
