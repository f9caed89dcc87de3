#include "core/model/xside/xside_step_flow.h"

#include <algorithm>
#include <cmath>

#include "core/core.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"

namespace wymo {

namespace {
constexpr int64_t UNIFORM_INLET = 2;
// A step whose middle lies less than this many steps inside its element straddles the border.
constexpr double STRADDLE = 0.49999;
}  // namespace

int64_t grid_element_of_step(int64_t s, int64_t NTUSP, int64_t NBNDI) {
    const double x = (static_cast<double>(s) - 0.5) / static_cast<double>(NTUSP) * static_cast<double>(NBNDI) + 0.5;
    return std::clamp<int64_t>(std::llround(x), 1, NBNDI);
}

StepGridShares grid_shares_of_step(int64_t s, int64_t NTUSP, int64_t n) {
    const int64_t i = grid_element_of_step(s, NTUSP, n);
    const double N = static_cast<double>(NTUSP);
    const double w = static_cast<double>(s) - 0.5 - N * static_cast<double>(i - 1) / static_cast<double>(n);
    const double a = N * static_cast<double>(i) / static_cast<double>(n) - static_cast<double>(s) + 0.5;
    if (w < STRADDLE) return {i, i - 1, w + 0.5, 0.5 - w};
    if (a < STRADDLE) return {i, i + 1, a + 0.5, 0.5 - a};
    return {i, i, 1.0, 0.0};
}

double step_inlet_temperature(ShapedRef<const double, 2> GXARI, ShapedRef<const double, 2> TTARG, int64_t s,
                              int64_t NTUSP, int64_t j) {
    const StepGridShares k = grid_shares_of_step(s, NTUSP, GXARI.upper(1));
    const double own = k.share * GXARI(k.element, j), other = k.rest * GXARI(k.other, j);
    if (k.rest == 0.0 || !(own + other > 0.0)) return TTARG(k.element, j);
    return (own * TTARG(k.element, j) + other * TTARG(k.other, j)) / (own + other);
}

void INTERPOLATE_GROUP_FROM_GRID(Core& c, ShapedRef<const double, 2> GXARI, double& flow, double& ratio,
                                 int64_t position, int64_t offset, int64_t JIDAR, int64_t j, int64_t row) {
    const int64_t NTUSP = c.QGTUBE.NTUSPQ, NTURM = c.QGBUND.NTURMQ;
    double d = 1.0;
    if (JIDAR != UNIFORM_INLET) {
        const StepGridShares k = grid_shares_of_step(position + offset, NTUSP, GXARI.upper(1));
        d = k.rest == 0.0 ? GXARI(k.element, j) : k.rest * GXARI(k.other, j) + k.share * GXARI(k.element, j);
    }
    ratio = d;
    flow = d * c.UPUNIT.GFARBU / static_cast<double>(NTUSP * NTURM);
    // A row with one tube fewer shares the same air between fewer tubes. A bundle of one tube
    // per row has no such row to carry the air: the flow is left as it is.
    const int64_t k = c.QGBUND.JTPBNQ;
    const bool short_row = (k == 4 && row % 2 == 0) || (k == 5 && row % 2 == 1);
    if (short_row && NTURM > 1) flow *= static_cast<double>(NTURM) / static_cast<double>(NTURM - 1);
}

}  // namespace wymo
