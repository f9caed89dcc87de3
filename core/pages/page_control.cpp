#include "core/pages/page_control.h"

#include "core/core.h"
#include "core/pages/page_blocks.h"
#include "core/run/blocks_q.h"

namespace wymo {

void REPORT_PAGE_CONTROL(Core& c, int64_t lines, int64_t section, int64_t force) {
    const int64_t form = c.QDVICE.MWOUTQ;
    if ((form != 2 && form != 3) || c.QCNTRL.INOUTQ != 2) return;
    REPORT_PAGE_STATE& page = c.REPORT_PAGE_STATE;
    const bool new_section = section != 0 && section != page.section_code;
    if (new_section) page.section_code = section;
    if (new_section || force >= 1 || page.lines_used + lines >= c.QDVICE.MLNMXQ) {
        page.page_number += 1;
        page.lines_used = lines;
    } else {
        page.lines_used += lines;
    }
}

}  // namespace wymo
