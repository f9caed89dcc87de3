#pragma once
// The reference of the input items: for each item the input check tests, where the deck gives it,
// its input name, label, units, default, normal and allowed range. Nothing of it is kept by hand:
// it is what the item checks themselves are asked. The checks are run over a sweep of inputs
// (every calculation type with every kind of equipment, and from each of these every item set
// in turn to each value its check names), with a listener on the item check; a range or default
// that changes when one other item changes is given as derived from that item, not as a number.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wymo {

// Where the deck gives one case of an item: the item as its messages name it (record, field and
// case: tube type or entry, 0 for none) and its deck line and field as the reference gives them.
struct InputItemDeckPlace {
    int64_t record = 0, field = 0, case_index = 0;
    std::string line;   // "109", "x-side 204"
    std::string field_text;
};

// One item of the reference.
struct InputReferenceItem {
    std::string line;   // "109", "x-side 204", "120 (tube type 2)"
    std::string field;  // "2"
    std::string name;   // the input name of the case file ("TubeOD", "arTubeOD[2]"), "-" for none
    std::string label;  // the label the check messages give it
    std::string case_unit, si_unit, british_unit;  // "-" for a count, a ratio or a code
    std::string default_si, normal_si, allowed_si;
    std::string default_british, normal_british, allowed_british;
    std::string meaning;
    bool checked = true;  // false: an input name that no item check reads
    std::vector<InputItemDeckPlace> places;  // a checked item's deck places, each of its entries
};

// The items, in deck order (line, letter, field), then the input names that no item check reads.
// The sweep (a few thousand runs of the section checks, each on a fresh core) depends on the
// engine's code alone, never on a setting, a file or an earlier call: it runs once in a process,
// at the first call, and every call after reads the same items.
const std::vector<InputReferenceItem>& input_reference_items();

// The reference as text: a preamble, a blank line, a heading line and one tab-separated line an
// item; only the items whose line holds `pattern` (ignoring case) when it is not empty.
std::string input_reference(const std::vector<InputReferenceItem>& items, std::string_view pattern = {});

// The checked items that lack a label, a unit or a range (each as "line L field F (NAME): what"),
// empty when every item has them.
std::vector<std::string> input_reference_gaps(const std::vector<InputReferenceItem>& items);

}  // namespace wymo
