#include "core/driver/case_output.h"

#include "core/base/farray.h"
#include "core/core.h"
#include "core/driver/case_reports.h"
#include "core/driver/run_engine.h"
#include "core/reports/stream_results.h"
#include "core/run/platform_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/blocks_u.h"
#include "core/run/blocks_w.h"

namespace wymo {

void CASE_STREAM_RESULTS(Core& c) {
    const UTSINL& ti = c.UTSINL;
    const UTSOUT& to = c.UTSOUT;
    const UARINL& ai = c.UARINL;
    const UAROUT& ao = c.UAROUT;
    FArray<double, 2> flows{
        ti.GFTSIU * static_cast<double>(c.QGUNIT.NBYUNQ * c.QGUNIT.NBNBYQ * c.QGBUND.NRPBNQ), c.UPUNIT.GFARUU};
    FArray<double, 2 * STREAM_STATE_WORDS> states{
        ti.PSTSIU, ti.TTTSIU, ti.SHTSIU, ti.XGTSIU, to.PSTSOU, to.TTTSOU, to.SHTSOU, to.XGTSOU,
        ai.PSARIU, ai.TTARIU, ai.SHARIU, 1.0, ai.PSARIU + c.WPDARX.PDARXW(5), ao.TTAROU, ao.SHAROU, 1.0};
    STREAM_RESULTS(c, 1, flows.flat(), states.flat());
}

void FINISH_CASE_OUTPUT(Core& c, int64_t& run_status, const RunContext& context, const FArray<double, 6, 67>& DTGM) {
    WRITE_CASE_REPORTS(c, run_status, context, DTGM);
    if (run_status == 1) c.platform.monitor_line(KEY_OUTPUT_FAILED, TEXT_OUTPUT_FAILED);
    CASE_STREAM_RESULTS(c);
}

}  // namespace wymo
