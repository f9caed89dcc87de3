#include "engine/host_inputs.h"

#include <cmath>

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

// Each input variable the maps hold, scalars first: (name, scalar link or null, array link or null).
template <class Scalars, class Arrays, class Visit>
void each_variable(const HostInputNames& n, Scalars* scalars, Arrays* arrays, Visit visit) {
    if (scalars != nullptr)
        for (const std::string& name : n.scalars)
            if (auto* s = (*scalars)[name]) visit(name, s, nullptr);
    if (arrays == nullptr) return;
    for (const auto* list : {&n.arrays, &n.curve_arrays, &n.component_arrays, &n.fraction_arrays})
        for (const std::string& name : *list)
            if (auto* a = (*arrays)[name]) visit(name, nullptr, a);
}

bool contains(const std::vector<std::string>& list, std::string_view name) {
    for (const std::string& s : list)
        if (s == name) return true;
    return false;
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

// Where element i of an array stands, as a person reads it.
std::string place_of(const HostInputNames& n, std::string_view name, const ArrayLink& a, int64_t i) {
    const int64_t per_set = a.get_sizePerSet();
    if (a.shaped() && per_set > 0) {
        const int64_t sets = a.get_setsPerStream();
        const int64_t k = i - 1;
        const int64_t stream = k / (sets * per_set) + 1;
        const int64_t set = k / per_set % sets + 1;
        const int64_t point = k % per_set + 1;
        if (contains(n.component_arrays, name))
            return std::string(name) + ", stream " + std::to_string(stream) + ", component " + std::to_string(point);
        return std::string(name) + ", stream " + std::to_string(stream) + ", set " + std::to_string(set) + ", point " +
               std::to_string(point);
    }
    return std::string(name) + ", element " + std::to_string(i);
}

// The value a host text stands for, when it is a number that is not finite.
bool not_finite(const HostValue& v, std::string& shown) {
    if (v.source == SOURCE_NONE || v.text.empty()) return false;
    const double r = host_text_to_real(v.text);
    if (std::isfinite(r)) return false;
    shown = host_real_to_text(r);
    return true;
}

}  // namespace

HostInputNames host_input_names() {
    HostInputNames n;
    for (const InputScalarName& s : input_scalar_names()) n.scalars.emplace_back(s.name);
    for (const InputArrayName& a : input_array_names()) n.arrays.emplace_back(a.name);
    const PropertyDataNames p = property_data_names();
    n.scalars.insert(n.scalars.end(), p.scalars.begin(), p.scalars.end());
    n.curve_arrays.assign(p.curve_arrays.begin(), p.curve_arrays.end());
    n.component_arrays.assign(p.component_arrays.begin(), p.component_arrays.end());
    for (std::string_view name : p.plain_arrays)
        if (!contains(n.arrays, name)) n.arrays.emplace_back(name);
    for (std::string_view name : {DECK_TITLE_NAME, DECK_ITEM_NAME, DECK_RUN_NAME}) n.scalars.emplace_back(name);
    const DeckPropertyNames deck = deck_property_names();
    n.scalars.insert(n.scalars.end(), deck.scalars.begin(), deck.scalars.end());
    n.arrays.insert(n.arrays.end(), deck.arrays.begin(), deck.arrays.end());
    n.fraction_arrays = fraction_array_names();
    return n;
}

uint64_t host_inputs_digest(const HostInputNames& names, const ScalarMap* scalars, const ArrayMap* arrays) {
    Digest d;
    d.number(scalars != nullptr);
    d.number(arrays != nullptr);
    each_variable(names, scalars, arrays, [&](std::string_view name, const ScalarLink* s, const ArrayLink* a) {
        d.text(name);
        if (s != nullptr) {
            d.value(s->value());
            return;
        }
        d.number(a->get_streams());
        d.number(a->get_setsPerStream());
        d.number(a->shaped() ? a->get_sizePerSet() : 0);
        d.number(a->size());
        for (const HostValue& v : a->elements()) d.value(v);
    });
    return d.h;
}

void clear_values_set_by_engine(const HostInputNames& names, ScalarMap* scalars, ArrayMap* arrays) {
    // A check writes some defaults back with source 0; no read takes such a value.
    const auto engines = [](int16_t source) { return source == SOURCE_ENGINE || source == SOURCE_NONE; };
    each_variable(names, scalars, arrays, [&](std::string_view, ScalarLink* s, ArrayLink* a) {
        if (s != nullptr) {
            if (!engines(s->get_source()) || (s->isEmpty() && s->get_status() == 0)) return;
            s->set_szValuePureSI(std::string_view());
            s->set_source(SOURCE_NONE);
            s->set_status(0);
            return;
        }
        for (int64_t i = 1; i <= a->size(); ++i) {
            const HostValue e = a->element(i);
            if (!engines(e.source) || (e.text.empty() && e.status == 0)) continue;
            a->set_szValuesPureSI(i, std::string_view());
            a->set_source(i, SOURCE_NONE);
            a->set_status(i, 0);
        }
    });
}

std::vector<std::string> variables_set_by_host(const HostInputNames& names, const ScalarMap* scalars,
                                               const ArrayMap* arrays) {
    std::vector<std::string> found;
    each_variable(names, scalars, arrays, [&](std::string_view name, const ScalarLink* s, const ArrayLink* a) {
        if (s != nullptr) {
            if (s->get_source() == SOURCE_USER && !s->isEmpty()) found.emplace_back(name);
            return;
        }
        int64_t count = 0;
        for (const HostValue& v : a->elements()) count += v.source == SOURCE_USER && !v.text.empty();
        if (count > 0)
            found.push_back(std::string(name) + " (" + std::to_string(count) + (count == 1 ? " value)" : " values)"));
    });
    return found;
}

std::vector<std::string> values_not_finite(const HostInputNames& names, const ScalarMap* scalars,
                                           const ArrayMap* arrays) {
    std::vector<std::string> found;
    std::string shown;
    each_variable(names, scalars, arrays, [&](std::string_view name, const ScalarLink* s, const ArrayLink* a) {
        if (takes_text(name, a != nullptr)) return;
        if (s != nullptr) {
            if (not_finite(s->value(), shown)) found.push_back(std::string(name) + ": " + shown);
            return;
        }
        for (int64_t i = 1; i <= a->size(); ++i)
            if (not_finite(a->elements()[static_cast<std::size_t>(i - 1)], shown))
                found.push_back(place_of(names, name, *a, i) + ": " + shown);
    });
    return found;
}

}  // namespace wymo
