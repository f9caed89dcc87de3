#include "core/model/march/step_reports.h"

namespace wymo {

// The report layouts are not written yet: the marches call both at their places, and neither
// prints, records or stores anything so far.
void WRITE_STEP_RESULTS(Core&, const GroupMarchInput&, const GroupMarchArrays&, const GroupMarchWork&) {}

void PRINT_TUBESIDE_DP_DETAILS(Core&, const GroupMarchInput&, const GroupMarchArrays&, GroupMarchWork&) {}

}  // namespace wymo
