#pragma once
// The values of a case that the deck reader checks as it reads a deck (component fractions, the
// T-h-x curves' points, the geometry counts), and whether the case still holds them as the reader
// checked them. The case checks of the same values skip them only then: a host that changes an
// imported case has its changes checked, and a deck's findings are not said twice.
#include <cstdint>

namespace wymo {

struct Core;

enum class DeckCheckedPart { component_fractions, curve_points, geometry_counts };

// Keeps what an accepted import hands to the host (`accepted` true), or forgets what an earlier
// import kept: an import that failed, or read no data set, vouches for nothing.
void KEEP_DECK_CHECKED_VALUES(Core& c, bool accepted);

// True when the case's values of the part are those the deck reader checked: a deck was read in
// this call (the older road reads it again for its check), or the values are still exactly what
// an accepted import handed over.
bool checked_as_read(Core& c, DeckCheckedPart part);

}  // namespace wymo
