#include "core/properties/component_report.h"

#include "core/core.h"

namespace wymo {

void PRINT_COMPONENT_DATA(Core&, PROPERTY_REPORT_CONTEXT&, int64_t, int64_t, int64_t, int64_t) {}

void PRINT_INTERACTION_DATA(Core&, PROPERTY_REPORT_CONTEXT&, int64_t, int64_t, int64_t, int64_t,
                            const FArray<int64_t, PACKAGE_COMPONENTS>&) {}

}  // namespace wymo
