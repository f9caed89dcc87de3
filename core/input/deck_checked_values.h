#pragma once
// The values of a case that the deck reader checks as it reads a deck (component fractions, the
// property tables' points, the geometry counts), and whether the case still holds them as the
// reader checked them. The case checks of the same values skip them only then: a host that changes
// an imported case has its changes checked, and a deck's findings are not said twice.
#include <cstdint>

namespace wymo {

struct Core;

enum class DeckCheckedPart { component_fractions, geometry_counts };

// Keeps what an accepted import hands to the host (`accepted` true), or forgets what an earlier
// import kept: an import that failed, or read no data set, vouches for nothing.
void KEEP_DECK_CHECKED_VALUES(Core& c, bool accepted);

// True when the case's values of the part are those the deck reader checked: a deck was read in
// this call (the older road reads it again for its check), or the values are still exactly what
// an accepted import handed over.
bool checked_as_read(Core& c, DeckCheckedPart part);

// The same for one point of a property table: true when what the case check of table `table`
// (1-17) reads at point p of data set s (whether the table gives the point a value, whether the
// point has its curve temperature, and what its vapour fraction makes it) is still as an accepted
// import handed it over, or a deck was read in this call. The reader held a deck's rows to its own
// rule, which keeps a point a row leaves out on purpose ("*"); such a point stays accepted while
// the host leaves it as it came, and a point the host changed is held to the case's rule.
bool table_point_checked_as_read(const Core& c, int64_t table, int64_t p, int64_t s);

}  // namespace wymo
