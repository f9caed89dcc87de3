#include "core/heat_transfer/step_geometry.h"

#include <cmath>

#include "core/core.h"
#include "data/code_words.h"

namespace wymo {

namespace {

// Correlation layout codes of the bundle layout codes 1 to 6: the correlations know 1 staggered
// at 30 degrees or any other angle, 2 staggered at 60, 3 in-line, 4 staggered at 45.
constexpr FArray<int64_t, 6> LAYOUT_CODES{3, 4, 1, 2, 3, 1};
static_assert(LAYOUT_CODES(3) == 1);

constexpr double PI_STEP = 3.14159;  // the step routines' value of pi

}  // namespace

int64_t correlation_layout(int64_t JLYTUQ, int64_t current) {
    if (JLYTUQ < LAYOUT_INLINE_SQUARE || JLYTUQ > LAYOUT_STAGGERED_OTHER) return current;
    return LAYOUT_CODES(JLYTUQ);
}

int64_t tube_type_of_row(const Core& c, int64_t row) {
    const QGTUBE& t = c.QGTUBE;
    // Tested from type 4 down, a later match replacing an earlier one.
    int64_t type = 1;
    if (row > t.NFNLRQ(3) && row <= t.NFNLRQ(4)) type = 4;
    if (row > t.NFNLRQ(2) && row <= t.NFNLRQ(3)) type = 3;
    if (row > t.NFNLRQ(1) && row <= t.NFNLRQ(2)) type = 2;
    return type;
}

double outside_perimeter(const QGTUBE& q, int64_t t) {
    if (q.JSHTUQ == TUBE_SHAPE_ROUND) return PI_STEP * q.DITUEQ(t);
    if (q.JSHTUQ == TUBE_SHAPE_ELLIPTICAL) {
        // Ramanujan's first approximation of the ellipse perimeter, exact for a circle.
        const double a = q.DMTUEQ(t) / 2.0;
        const double b = q.DNTUEQ(t) / 2.0;
        const double H = (a - b) * (a - b) / ((a + b) * (a + b));
        return PI_STEP * (a + b) * (3.0 - std::sqrt(4.0 - H));
    }
    return PI_STEP * q.DNTUEQ(t) + 2.0 * (q.DMTUEQ(t) - q.DNTUEQ(t));
}

void STEP_TUBE_GEOMETRY(Core& c, int64_t row, double& ARTUS, double& area_per_metre, int64_t& tube_type,
                        double& ZDTUS) {
    const QGTUBE& q = c.QGTUBE;
    STEP_GEOMETRY& g = c.STEP_GEOMETRY;
    const int64_t t = tube_type_of_row(c, row);
    tube_type = t;

    set_DDTUPG(g, q.DDTUPQ);
    set_XDTUPG(g, q.XDTUPQ);
    set_YDTUPG(g, q.YDTUPQ);
    JSWXCG(g) = JSWXVQ(c.QCNTRL);
    set_JLYTUG(g, correlation_layout(q.JLYTUQ, JLYTUG(g)));

    set_DITUEG(g, q.DITUEQ(t));
    DITUIG(g) = q.DITUIQ(t);
    RDTUPG(g) = q.DDTUPQ / q.DITUEQ(t);
    DIBNHG(g) = c.QGBUND.DIBNHQ(t);
    ZDTULG(g) = static_cast<double>(q.NTUSPQ) * q.ZDTUSQ;
    DITUBG(g) = c.QTFOUL.JTFSPQ == 1 ? q.DITUIQ(t) - 2.0 * c.QTFOUL.DDTFLQ : q.DITUIQ(t);

    // In design the design equations choose the step length; a missing one falls back to the
    // case's own.
    if (c.QCNTRL.JOPTNQ != MODE_DESIGN || ZDTUS <= 1e-5) ZDTUS = q.ZDTUSQ;
    set_ACTUSG(g, q.ACBNSQ(t) * ZDTUS);

    DIFNRG(g) = q.DIFNRQ(t);
    ZDTUWG(g) = (q.DITUEQ(t) - q.DITUIQ(t)) / 2.0;
    ZDFNPG(g) = q.ZDFNPQ(t);
    RDFNHG(g) = q.RDFNHQ(t);
    ZDFNTG(g) = q.ZDFNTQ(t);
    DIFNTG(g) = q.DIFNTQ(t);
    ZDFNSG(g) = q.ZDFNSQ(t);

    area_per_metre = q.ARRTBQ(t) * PI_STEP * q.DITUEQ(t);
    ARFING(g) = q.ARRTFQ(t) * area_per_metre;
    ARPRMG(g) = area_per_metre - ARFING(g);

    ZDSTPG(g) = ZDTUS;
    set_NTURMG(g, c.QGBUND.NTURMQ);
    DDFNWG(g) = q.DDFNWQ(t);
    NFNCRG(g) = q.NFNCRQ(t);
    JFNLOG(g) = q.JTPFNQ(t) == FIN_TYPE_LOW_FIN ? 1 : 0;
    ACBNSG(g) = q.ACBNSQ(t);
    ACBNEG(g) = q.ACBNEQ(t);

    ARTUS = outside_perimeter(q, t) * ZDTUS;
    c.QGTUBE.ARTUSQ = ARTUS;

    set_NTURWG(g, c.QGBUND.NTURWQ);
    set_KTURWG(g, row);
}

}  // namespace wymo
