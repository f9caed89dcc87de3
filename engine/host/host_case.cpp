#include "engine/host/host_case.h"

#include "engine/deck_property_transfer.h"
#include "engine/host/variable_maps.h"
#include "engine/input_names.h"
#include "engine/property_transfer.h"

namespace wymo {

namespace {
ArrayLink& array(ArrayMap& arrays, std::string_view name) {
    ArrayLink* a = arrays[name];
    return a != nullptr ? *a : arrays.create(name);
}
}  // namespace

void prepare_host_maps(ScalarMap& scalars, ArrayMap& arrays) {
    for (const InputScalarName& s : input_scalar_names())
        if (scalars[s.name] == nullptr) scalars.create(s.name);
    for (const InputArrayName& a : input_array_names()) array(arrays, a.name);

    const PropertyDataNames p = property_data_names();
    for (std::string_view name : p.scalars)
        if (scalars[name] == nullptr) scalars.create(name);
    for (std::string_view name : p.curve_arrays) {
        const bool fresh = arrays[name] == nullptr;
        ArrayLink& a = array(arrays, name);
        if (fresh) a.set_shape(HOST_PROPERTY_STREAMS, HOST_CURVES_PER_STREAM, HOST_POINTS_PER_CURVE);
    }
    for (std::string_view name : p.component_arrays) {
        const bool fresh = arrays[name] == nullptr;
        ArrayLink& a = array(arrays, name);
        if (fresh) a.set_shape(HOST_PROPERTY_STREAMS, 1, HOST_COMPONENTS_PER_STREAM);
    }
    for (std::string_view name : p.plain_arrays) array(arrays, name);

    const DeckPropertyNames deck = deck_property_names();
    for (std::string_view name : deck.scalars)
        if (scalars[name] == nullptr) scalars.create(name);
    for (std::string_view name : deck.arrays) array(arrays, name);
}

}  // namespace wymo
