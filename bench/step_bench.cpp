// Times QACALC on one finned-tube air-cooler step: liquid water in a 21.2 mm bore of a steel
// tube with aluminium fins (25.4 to 57.2 mm, 400 fins/m), dry air outside, 20 steps of 0.5 m.
// The march's calls follow one another along the tube, the air temperature varying.
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

#include "core/core.h"
#include "core/heat_transfer/step_blocks.h"
#include "core/heat_transfer/step_driver.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"
#include "core/run/user_curve_blocks.h"
#include "testing/property_builder.h"

using namespace wymo;

// Times `calls` calls of QACALC after a twentieth as many to warm up.
void time_step_driver(long long calls) {
    auto owner = std::make_unique<Core>();
    Core& c = *owner;
    c.QCNTRL.JPHARQ = 1, c.QCNTRL.JPHTSQ = 1, c.QCNTRL.JSTHTQ = 1, c.QCNTRL.JSWXSQ = 1, c.QCNTRL.JSWXRQ = 2;
    c.QDVICE.MONTRQ = 14;
    QGTUBE& t = c.QGTUBE;
    t.NFNLRQ(1) = 4;
    t.DITUEQ(1) = 0.0254, t.DITUIQ(1) = 0.0212, t.DIFNRQ(1) = 0.0254, t.DIFNTQ(1) = 0.0572;
    t.RDFNHQ(1) = 0.0159, t.ZDFNTQ(1) = 0.0004, t.ZDFNPQ(1) = 0.0025, t.ZDFNSQ(1) = 0.0021;
    t.ARRTBQ(1) = 20.0, t.ARRTFQ(1) = 0.95, t.JTPFNQ(1) = 1, t.JLYTUQ = 3;
    t.DDTUPQ = 0.06, t.XDTUPQ = 0.052, t.YDTUPQ = 0.06, t.ACBNSQ(1) = 0.015;
    t.ZDTUSQ = 0.5, t.NTUSPQ = 20, t.ZDTUTQ = 10.0, t.CNEXMQ(1) = 50.0, t.CNEXMQ(2) = 200.0;
    c.QGBUND.NTURWQ = 4, c.QGBUND.NTURMQ = 40, c.QGBUND.ACBNFQ = 0.03, c.QGBUND.DIBNHQ(1) = 0.01;
    c.UPUNIT.GFARBU = 100.0;
    c.QTFOUL.JTFSWQ = 1, c.QTFOUL.HRTFIQ = 2.0e-4;
    c.WPDTSX.PRESSURE_DROP_FACTOR = 1.0;
    start_property_layout(c);
    StreamLayout water;
    water.pressure_dependence = 1;
    LevelLayout level;
    level.pressure = 5.0e5;
    level.curve = {{280.0, 0.0, 0.0}, {400.0, 4180.0 * 120.0, 0.0}};
    level.liquid = {{280.0, 1000.0, 4180.0, 1.4e-3, 0.58, 0.074}, {400.0, 937.0, 4180.0, 2.2e-4, 0.68, 0.054}};
    level.bubble_index = level.dew_index = 0;
    water.levels = {level};
    lay_out_stream(c, water);

    StepTable table{};
    FArray<int64_t, 100> marks{};
    double ARTUS = 0, GFARS = 0, GXALL = 0, HUARB = 0, PGTSA = 0, PGTSF = 0, PGTSG = 0, PGTSL = 0, SHARD = 0,
           SHARL = 0, SHTSB = 0, SHTSD = 0, TTARW = 0, TTFNF = 0, TTFNT = 0, TTTSF = 0, TTTSL = 0, TTTSW = 0,
           TTTUM = 0, XGTSL = 0, ZDTUS = 0;
    int64_t JQDTS = 0;
    auto call = [&](int64_t i) {
        int64_t IERFTL = 2;
        const double T_air = 300.0 + static_cast<double>(i % 1000) * 0.01;
        const int64_t step = i % 20 + 1;
        QACALC(c,
               {.GFTSR = 0.3, .GHARL = 0.0, .GXARL = 1.0, .PSARL = 101325.0, .PSTSL = 5.0e5, .SHTSL = 4180.0 * 70.0,
                .TTARL = T_air, .ARTUS = ARTUS, .STEP_TABLE = table, .GFARS = GFARS, .GXALL = GXALL, .HUARB = HUARB,
                .JWTUSP = marks.flat(), .PGTSA = PGTSA, .PGTSF = PGTSF, .PGTSG = PGTSG, .PGTSL = PGTSL,
                .SHARD = SHARD, .SHARL = SHARL, .SHTSB = SHTSB, .SHTSD = SHTSD, .TTARW = TTARW, .TTFNF = TTFNF,
                .TTFNT = TTFNT, .TTTSF = TTTSF, .TTTSL = TTTSL, .TTTSW = TTTSW, .TTTUM = TTTUM, .XGTSL = XGTSL,
                .ZDTUS = ZDTUS, .JCNVG = 1, .JDTSW = 1, .JITMX = 0, .JQDTS = JQDTS, .KTSPS = 1, .KTUDS = 1,
                .KTUGM = 7, .KTUGT = 1, .KTURW = 2, .KTUSP = step, .KTUSPI = 1, .KTUSPO = 20, .JXGTSW = 1},
               IERFTL);
        return HUARB + (IERFTL == 2 ? 0.0 : 1.0e9);
    };
    const int64_t CALLS = calls;
    double sink = 0.0;
    for (int64_t i = 0; i < CALLS / 20; ++i) sink += call(i);
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < CALLS; ++i) sink += call(i);
    const auto stop = std::chrono::steady_clock::now();
    std::printf("QACALC %.1f ns/call\n", std::chrono::duration<double, std::nano>(stop - start).count() / CALLS);
    if (!std::isfinite(sink) || sink > 1.0e9) std::printf("  (QACALC failed or gave a value that is not a number)\n");
}
