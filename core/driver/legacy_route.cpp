#include "core/driver/legacy_route.h"

#include "core/core.h"
#include "core/driver/all_blocks_trace.h"
#include "core/legacy_input/legacy_common.h"
#include "core/legacy_input/legacy_input_blocks.h"
#include "core/legacy_input/legacy_options.h"
#include "core/legacy_input/listing/input_pages.h"

namespace wymo {

void install_legacy_route(Core& c) {
    LegacyRouteSteps& steps = c.LEGACY_WORK_ARRAYS.steps;
    install_legacy_options(steps);
    install_legacy_common(steps);
    install_legacy_item_dispatch(steps);
    steps.all_blocks_trace = [](Core& core) {
        const DeckArrays& d = core.LEGACY_WORK_ARRAYS.deck;
        for (int64_t selector : {1, 2})
            DTWOUT(core, d.DTOP, d.DTGM, d.DTPR, d.DTDS, d.DTPF, d.IDTOP, d.IDTGM, d.IDTPR, d.IDTDS, d.IDTPF, selector);
    };
}

}  // namespace wymo
