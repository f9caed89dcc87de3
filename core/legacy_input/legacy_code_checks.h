#pragma once
// The codes and counts of the deck that the older road reads, checked before it uses any of them.
// The older road takes a code as the integer part of the deck value and uses it to choose a table
// column, a loop count or a branch; a value no table knows would read outside it or run a loop
// without end. Each item is checked by the rule the input check of the exchange block applies to
// it (the same allowed values or range, the same check entry and so the same message); an item
// that check does not read (the report settings of lines 010 and 011, the counts whose limits it
// derives per case) by the values the older road itself knows, or by the largest whole number the
// input takes.
#include <cstdint>
#include <span>

namespace wymo {

struct Core;
struct DeckArrays;

// An item the check looks at: its deck section (SECTION_OPTIONS .. SECTION_X_SIDE), record and field.
struct LegacyCodePlace {
    int64_t section, record, field;
};

// Every item the check looks at, in its order.
std::span<const LegacyCodePlace> legacy_code_places();

// Values above 1e15 are taken as not given on every road (the listing says so): each becomes the
// missing-value marker in the five deck arrays and the input vector, so that nothing further down
// can read it as given.
void LEGACY_DROP_VALUES_NOT_GIVEN(DeckArrays& d);

// Takes every geometry count and whole-number code of the deck arrays (GEOMETRY_COUNT_FIELDS,
// WHOLE_CODE_FIELDS) that is not whole to its nearest whole number, as the input check takes it:
// the older road reads a code by its integer part, and would otherwise rate 2.5 passes as 2 where
// the deck reader named 3 and the default road rates 3.
void ROUND_DECK_WHOLE_NUMBERS(DeckArrays& d);

// Equipment type 2 or 3 (line 020 field 1) is a unit without fans on the default road, whatever
// line 102 field 4 says; this road has no equipment type, so it takes the deck's draught as the
// one without fans (the reader's code for 102.4 = 2), and both roads rate (or design, a design
// search included) the same unit, under the same warning that says it is rated without fans.
// Type 2 also presets the U-bend configuration (line 103 field 5) to 3, every pass turn a U-bend,
// where the deck leaves it out, as the input check of the default road does: the unit then has
// no return header on either road, and weighs the same.
void LEGACY_EQUIPMENT_WITHOUT_FANS(DeckArrays& d);

// Adds an error entry to the check list for every code or count of the deck that is given and not
// allowed; status becomes 1 when there is one. Values that are not given are not looked at (the
// older road's defaults apply), nor is a whole-number code of 0, which the input check also
// takes as not given.
void LEGACY_CHECK_CODES(Core& c,
                        const DeckArrays& d,  // in: values in SI, the marker where not given
                        int64_t& status);     // in/out: 1 on a refused value

// The same check of the options only the older road reads (lines 010, 011, 013.6, 021.2 and
// 021.5), for the default road's import of a deck: a value the older road refuses is refused
// there too, with the same entry, though the default road does not use it.
void CHECK_OLDER_ROAD_OPTIONS(Core& c,
                              const DeckArrays& d,  // in: the deck's values, the marker where not given
                              int64_t& status);     // in/out: 1 on a refused value

}  // namespace wymo
