#include "core/properties/property_intake.h"

#include <string>

#include "core/base/error.h"
#include "core/core.h"

namespace wymo {

void COPY_STREAM_ITEM(Core& c, int64_t component) {
    if (component < 1 || component > PACKAGE_COMPONENTS)
        throw CoreError("COPY_STREAM_ITEM", "component " + std::to_string(component) + " outside 1-20");
    c.STREAM_COMPONENT_DEFINITIONS.COMPONENT_PHASE_CODE(component) =
        c.COMPONENT_CURVE_STORE.INPUT_COMPONENT_PHASE(component);
}

void FILL_CURVE_POINTS(int64_t n_given, ArrayRef<const double> temperatures, ArrayRef<const double> specific_heats,
                       double quality, int64_t L, int64_t& n_out, ArrayRef<double> curve_in) {
    const ArrayRef<const double> T = temperatures.rebased(1), cp = specific_heats.rebased(1);
    const ArrayRef<double> curve = curve_in.rebased(1);
    if (n_given < 1) {
        n_out = 0;
        return;
    }
    int64_t m = 1;
    if (n_out != n_given) {
        m = n_given == 2 ? 5 : n_given == 3 ? 3 : n_given == 4 ? 2 : 1;
        n_out = (n_given - 1) * m + 1;
    }
    if (n_out > L) {
        throw CoreError("FILL_CURVE_POINTS",
                        std::to_string(n_out) + " curve points do not fit rows of " + std::to_string(L));
    }
    auto at = [&](int64_t row, int64_t i) -> double& { return curve((row - 1) * L + i); };
    at(1, 1) = T(1);
    at(2, 1) = 0.0;
    at(3, 1) = quality;
    double c0 = cp(1);
    int64_t i = 1;
    for (int64_t k = 2; k <= n_given; ++k) {
        const double span = T(k) - T(k - 1), d = span / static_cast<double>(m);
        for (int64_t j = 1; j <= m; ++j) {
            // Equal temperatures leave no interval to interpolate over: the heat stays cp(k - 1).
            const double cj = span != 0.0 ? cp(k - 1) + (cp(k) - cp(k - 1)) * (j * d) / span : cp(k - 1);
            const double h = at(2, i) + 0.5 * (cj + c0) * d;
            ++i;
            at(1, i) = T(k - 1) + j * d;
            at(2, i) = h;
            at(3, i) = quality;
            c0 = cj;
        }
    }
}

}  // namespace wymo
