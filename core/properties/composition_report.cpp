#include "core/properties/composition_report.h"

#include "core/core.h"

namespace wymo {

void PRINT_STREAM_COMPOSITION(Core&, PROPERTY_REPORT_CONTEXT&, int64_t, int64_t, int64_t, int64_t,
                              const FArray<int64_t, PACKAGE_COMPONENTS>&,
                              const FArray<FixedText<20>, PACKAGE_COMPONENTS>&,
                              const FArray<double, PACKAGE_COMPONENTS>&, const FArray<double, PACKAGE_COMPONENTS>&,
                              const FArray<double, PACKAGE_COMPONENTS>&) {}

}  // namespace wymo
