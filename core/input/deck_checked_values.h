#pragma once
// The values of a case that the deck reader checks as it reads a deck (component fractions, the
// property tables' points, the geometry counts), and whether the case still holds them as the
// reader checked them. The case checks of the same values skip them only then: a host that changes
// an imported case has its changes checked, and a deck's findings are not said twice.
#include <cstdint>

namespace wymo {

struct Core;

enum class DeckCheckedPart { component_fractions, geometry_counts };

// The property tables that the case check holds to the curve's temperatures and phases: the
// curve's enthalpies (table 8, after the curve's temperatures, 7), the liquid rows (2-6, after the
// liquid temperatures, 1) and the vapour rows (14-17, after the vapour temperatures, 13).
inline constexpr int64_t CASE_CHECKED_TABLES[] = {8, 2, 3, 4, 5, 6, 14, 15, 16, 17};

// Keeps what an accepted import hands to the host (`accepted` true), or forgets what an earlier
// import kept: an import that failed, or read no data set, vouches for nothing.
void KEEP_DECK_CHECKED_VALUES(Core& c, bool accepted);

// True when the case's values of the part are those the deck reader checked: a deck was read in
// this call (the older road reads it again for its check), or the values are still exactly what
// an accepted import handed over.
bool checked_as_read(Core& c, DeckCheckedPart part);

// The property tables (bit t - 1 for table t, 1-17) at point p of data set s whose values the case
// check must hold to its rule: none while a deck was read in this call; every table where no
// accepted import vouches for the set, or where the point's curve temperature or its phase (its
// vapour fraction as 0, 1 or another value) is not as the import handed it over; else those whose
// own value there came or went since. The reader held a deck's rows to its own rule, which keeps
// a point a row leaves out on purpose ("*"): such a point stays accepted while the host leaves it
// as it came, and a point the host changed is held to the case's rule.
int64_t table_point_changes(const Core& c, int64_t p, int64_t s);

// The points the host's maps give as left out on purpose (DeckCheckedValues::host_left_out):
// forgotten before each reading of the maps and by each import, noted by the reading.
void FORGET_HOST_LEFT_OUT_POINTS(Core& c);
void NOTE_HOST_LEFT_OUT_POINT(Core& c, int64_t table, int64_t p, int64_t s);
bool host_left_out(const Core& c, int64_t table, int64_t p, int64_t s);

// True for the property rows whose points a case or a deck may leave out on purpose: the liquid
// rows (tables 2-6), the vapour rows (14-17) and the curve's enthalpies (8), which a deck's point
// layout may leave out at a point ("320 40 * 0"): the set-up drops that point from the curve and
// says so. Elsewhere the curve's enthalpies are held to its temperatures at every point.
bool row_may_leave_points_out(int64_t table);

}  // namespace wymo
