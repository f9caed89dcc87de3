#include "engine/host_inputs.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/deck_property_transfer.h"
#include "engine/input_names.h"
#include "engine/property_transfer.h"
#include "wymo/host_case.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace {

constexpr int16_t SOURCE_NONE = 0;
constexpr int16_t SOURCE_USER = 1;
constexpr int16_t SOURCE_ENGINE = 2;

// Each input variable the map holds, in name order: visit(name, its kind, the variable). The map
// and the names are both in name order, so one pass over both finds every pair.
template <class Entries, class Visit>
void each_input(const std::vector<HostInputName>& names, const Entries& entries, Visit visit) {
    auto n = names.begin();
    for (const auto& [name, link] : entries) {
        while (n != names.end() && std::string_view(n->name) < std::string_view(name)) ++n;
        if (n == names.end()) return;
        if (n->name == name) visit(n->name, n->kind, link);
    }
}

// FNV-1a, 64 bits.
struct Digest {
    uint64_t h = 14695981039346656037ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void number(int64_t v) { bytes(&v, sizeof v); }
    void text(std::string_view t) {
        number(static_cast<int64_t>(t.size()));
        bytes(t.data(), t.size());
    }
    void value(const HostValue& v) {
        text(v.text);
        number(v.source);
    }
};

// A check writes some defaults back with source 0, which no read takes; source 2 is the engine's.
bool set_by_engine(const HostValue& v) {
    return (v.source == SOURCE_ENGINE || v.source == SOURCE_NONE) && (!v.text.empty() || v.status != 0);
}

// Where element i of an array stands, as a person reads it.
std::string place_of(std::string_view name, HostInputKind kind, const ArrayLink& a, int64_t i) {
    const int64_t per_set = a.get_sizePerSet();
    if (kind != HostInputKind::number && a.shaped() && per_set > 0) {
        const int64_t sets = a.get_setsPerStream();
        const int64_t k = i - 1;
        const std::string stream = ", stream " + std::to_string(k / (sets * per_set) + 1);
        const std::string point = std::to_string(k % per_set + 1);
        if (kind == HostInputKind::component) return std::string(name) + stream + ", component " + point;
        return std::string(name) + stream + ", set " + std::to_string(k / per_set % sets + 1) + ", point " + point;
    }
    return std::string(name) + ", element " + std::to_string(i);
}

// The value shown, when the host's text is a number that is not finite and the engine reads it.
bool not_finite(const HostValue& v, std::string& shown) {
    if (v.source == SOURCE_NONE || v.text.empty()) return false;
    const double r = host_text_to_real(v.text);
    if (std::isfinite(r)) return false;
    shown = host_real_to_text(r);
    return true;
}

void add(std::vector<HostInputName>& list, std::string_view name, HostInputKind kind) {
    list.push_back({std::string(name), kind});
}

void order(std::vector<HostInputName>& list) {
    std::sort(list.begin(), list.end(), [](const HostInputName& a, const HostInputName& b) { return a.name < b.name; });
    list.erase(std::unique(list.begin(), list.end(),
                           [](const HostInputName& a, const HostInputName& b) { return a.name == b.name; }),
               list.end());
}

}  // namespace

HostInputNames host_input_names() {
    HostInputNames n;
    for (const InputScalarName& s : input_scalar_names()) add(n.scalars, s.name, HostInputKind::number);
    for (const InputArrayName& a : input_array_names())
        add(n.arrays, a.name, takes_text(a.name, true) ? HostInputKind::text : HostInputKind::number);
    const PropertyDataNames p = property_data_names();
    for (std::string_view name : p.scalars) add(n.scalars, name, HostInputKind::number);
    for (std::string_view name : p.curve_arrays) add(n.arrays, name, HostInputKind::curve);
    for (std::string_view name : p.component_arrays) add(n.arrays, name, HostInputKind::component);
    for (std::string_view name : p.plain_arrays) add(n.arrays, name, HostInputKind::number);
    for (std::string_view name : {DECK_TITLE_NAME, DECK_ITEM_NAME, DECK_RUN_NAME}) add(n.scalars, name, HostInputKind::text);
    const DeckPropertyNames deck = deck_property_names();
    for (std::string_view name : deck.scalars) add(n.scalars, name, HostInputKind::number);
    for (std::string_view name : deck.arrays)
        add(n.arrays, name,
            std::find(deck.text_arrays.begin(), deck.text_arrays.end(), name) != deck.text_arrays.end()
                ? HostInputKind::text
                : HostInputKind::number);
    for (const std::string& name : fraction_array_names()) add(n.arrays, name, HostInputKind::number);
    order(n.scalars);
    order(n.arrays);
    return n;
}

uint64_t host_inputs_digest(const HostInputNames& names, const ScalarMap* scalars) {
    Digest d;
    d.number(scalars != nullptr);
    if (scalars == nullptr) return d.h;
    each_input(names.scalars, scalars->entries(), [&](std::string_view name, HostInputKind, const ScalarLink& s) {
        d.text(name);
        d.value(s.value());
    });
    return d.h;
}

uint64_t host_inputs_digest(const HostInputNames& names, const ArrayMap* arrays) {
    Digest d;
    d.number(arrays != nullptr);
    if (arrays == nullptr) return d.h;
    each_input(names.arrays, arrays->entries(), [&](std::string_view name, HostInputKind, const ArrayLink& a) {
        d.text(name);
        d.number(a.get_streams());
        d.number(a.get_setsPerStream());
        d.number(a.shaped() ? a.get_sizePerSet() : 0);
        d.number(a.size());
        for (const HostValue& v : a.elements()) d.value(v);
    });
    return d.h;
}

void clear_values_set_by_engine(const HostInputNames& names, ScalarMap* scalars, ArrayMap* arrays) {
    // The walk finds the variables to clear; each is then reached for writing by its name.
    std::vector<std::string> cleared;
    if (scalars != nullptr) {
        each_input(names.scalars, scalars->entries(), [&](std::string_view name, HostInputKind, const ScalarLink& s) {
            if (set_by_engine(s.value())) cleared.emplace_back(name);
        });
        for (const std::string& name : cleared) {
            ScalarLink& s = *(*scalars)[name];
            s.set_szValuePureSI(std::string_view());
            s.set_source(SOURCE_NONE);
            s.set_status(0);
        }
    }
    if (arrays == nullptr) return;
    cleared.clear();
    each_input(names.arrays, arrays->entries(), [&](std::string_view name, HostInputKind, const ArrayLink& a) {
        if (std::any_of(a.elements().begin(), a.elements().end(), set_by_engine)) cleared.emplace_back(name);
    });
    for (const std::string& name : cleared) {
        ArrayLink& a = *(*arrays)[name];
        for (int64_t i = 1; i <= a.size(); ++i) {
            if (!set_by_engine(a.elements()[static_cast<std::size_t>(i - 1)])) continue;
            a.set_szValuesPureSI(i, std::string_view());
            a.set_source(i, SOURCE_NONE);
            a.set_status(i, 0);
        }
    }
}

std::vector<std::string> variables_set_by_host(const HostInputNames& names, const ScalarMap* scalars,
                                               const ArrayMap* arrays) {
    std::vector<std::string> found;
    if (scalars != nullptr)
        each_input(names.scalars, scalars->entries(), [&](std::string_view name, HostInputKind, const ScalarLink& s) {
            if (s.get_source() == SOURCE_USER && !s.isEmpty()) found.emplace_back(name);
        });
    if (arrays != nullptr)
        each_input(names.arrays, arrays->entries(), [&](std::string_view name, HostInputKind, const ArrayLink& a) {
            const auto count = std::count_if(a.elements().begin(), a.elements().end(), [](const HostValue& v) {
                return v.source == SOURCE_USER && !v.text.empty();
            });
            if (count > 0)
                found.push_back(std::string(name) + " (" + std::to_string(count) + (count == 1 ? " value)" : " values)"));
        });
    return found;
}

std::vector<std::string> values_not_finite(const HostInputNames& names, const ScalarMap* scalars,
                                           const ArrayMap* arrays) {
    std::vector<std::string> found;
    std::string shown;
    if (scalars != nullptr)
        each_input(names.scalars, scalars->entries(), [&](std::string_view name, HostInputKind kind, const ScalarLink& s) {
            if (kind != HostInputKind::text && not_finite(s.value(), shown))
                found.push_back(std::string(name) + ": " + shown);
        });
    if (arrays != nullptr)
        each_input(names.arrays, arrays->entries(), [&](std::string_view name, HostInputKind kind, const ArrayLink& a) {
            if (kind == HostInputKind::text) return;
            for (int64_t i = 1; i <= a.size(); ++i)
                if (not_finite(a.elements()[static_cast<std::size_t>(i - 1)], shown))
                    found.push_back(place_of(name, kind, a, i) + ": " + shown);
        });
    return found;
}

}  // namespace wymo
