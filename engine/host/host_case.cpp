/*
 * Fills the caller's scalar and array maps with the names a run's input and results use, and tells
 * which input names carry text. The two prepare functions walk name tables and create an entry for
 * each name, but set no values. Since create leaves a name it finds as it is, they can run in
 * either order, or again, on maps already partly filled.
 */
#include "wymo/host_case.h"

#include <string>

#include "engine/deck_property_transfer.h"
#include "engine/input_names.h"
#include "engine/property_transfer.h"
#include "engine/result_names.h"
#include "core/results/result_names.h"
#include "wymo/variable_maps.h"

namespace wymo {

namespace {
// create finds a name the map holds already and leaves it as it is.
void scalar(ScalarMap& scalars, std::string_view name) { scalars.create(name); }

void array(ArrayMap& arrays, std::string_view name) { arrays.create(name); }

// A property array the maps lack is created with the host program's layout; one they hold keeps
// its own.
void shaped_array(ArrayMap& arrays, std::string_view name, int sets_per_stream, int size_per_set) {
    // create returns a link either way, so only the entry count tells a new array from a found
    // one: 41 then 42 means new and shaped here, 42 then 42 keeps its shape.
    const std::size_t before = arrays.entries().size();
    ArrayLink& a = arrays.create(name);  // one walk of the tree, whether it makes the array or finds it
    if (arrays.entries().size() != before) a.set_shape(HOST_PROPERTY_STREAMS, sets_per_stream, size_per_set);
}
}  // namespace

void prepare_host_maps(ScalarMap& scalars, ArrayMap& arrays) {
    for (const InputScalarName& s : input_scalar_names()) scalar(scalars, s.name);
    for (const InputArrayName& a : input_array_names()) array(arrays, a.name);

    const PropertyDataNames p = property_data_names();
    for (std::string_view name : p.scalars) scalar(scalars, name);
    for (std::string_view name : p.curve_arrays)
        shaped_array(arrays, name, HOST_CURVES_PER_STREAM, HOST_POINTS_PER_CURVE);
    for (std::string_view name : p.component_arrays) shaped_array(arrays, name, 1, HOST_COMPONENTS_PER_STREAM);
    for (std::string_view name : p.plain_arrays) array(arrays, name);

    for (std::string_view name : {DECK_TITLE_NAME, DECK_ITEM_NAME, DECK_RUN_NAME}) scalar(scalars, name);

    const DeckPropertyNames deck = deck_property_names();
    for (std::string_view name : deck.scalars) scalar(scalars, name);
    for (std::string_view name : deck.arrays) array(arrays, name);
}

bool takes_text(std::string_view name, bool array) {
    if (!array) return name == DECK_TITLE_NAME || name == DECK_ITEM_NAME || name == DECK_RUN_NAME;
    // The first match decides, even when the answer is false; text_arrays is searched only for
    // names this table lacks.
    for (const InputArrayName& a : input_array_names())
        if (a.name == name)
            return a.kind == InputArrayKind::insert_names || a.kind == InputArrayKind::previous_insert_names;
    for (std::string_view text : deck_property_names().text_arrays)
        if (text == name) return true;
    // A name in neither table counts as not text.
    return false;
}

void prepare_result_maps(ScalarMap& scalars, ArrayMap& arrays) {
    for (const ResultBinding& r : RESULT_NAMES) {
        if (r.kind == ResultKind::real_scalar || r.kind == ResultKind::text_scalar) scalar(scalars, r.name);
        else array(arrays, r.name);
    }
    // Each stem makes two arrays: a stem "X" gives "XTS" and "XOT".
    for (std::string_view side : {"TS", "OT"})
        for (const StreamResultArray& s : STREAM_RESULT_ARRAYS) array(arrays, std::string(s.stem) + std::string(side));
}

}  // namespace wymo
