#include "core/reports/stream_names.h"

#include "core/core.h"
#include "core/properties/blocks/package_blocks.h"
#include "core/properties/blocks/property_record_blocks.h"
#include "core/run/blocks_q.h"
#include "core/run/run_blocks.h"

namespace wymo {

StreamName GET_STREAM_NAME(Core& c, StreamName& name, int64_t stream) {
    name.fill_blank();
    if (stream < 1 || stream > PACKAGE_STREAMS) return name;
    const int64_t set = c.STREAM_SET_INDEX.STREAM_FIRST_SET(stream);
    if (set >= 1 && set <= MAX_PROPERTY_SETS) name = c.PROPERTY_NAME_STORE.SET_SHORT_NAME(set);
    return name;
}

StreamName centred_stream_name(const StreamName& text) {
    const auto L = static_cast<int64_t>(text.trimmed_size());
    const int64_t s = (STREAM_NAME_LENGTH - L) / 2;
    StreamName out;
    for (int64_t i = 1; i <= L; ++i) out(static_cast<std::size_t>(i + s)) = text(static_cast<std::size_t>(i));
    return out;
}

void set_stream_identifications(Core& c) {
    auto& cells = c.REPORT_HEADING_TEXTS.stream_identifications;
    StreamName tube, air;
    GET_STREAM_NAME(c, tube, 1);
    air = cells(2);
    switch (c.QCNTRL.JPHARQ) {
        case 1: air = "DRY AIR"; break;
        case 2: air = "HUMID AIR"; break;
        default:
            if (c.QCNTRL.JPHARQ >= 3) GET_STREAM_NAME(c, air, 2);
            break;
    }
    // Only the first 20 characters of each cell belong to the identification.
    for (int64_t k = 1; k <= 2; ++k) {
        const StreamName centred = centred_stream_name(k == 1 ? tube : air);
        for (std::size_t i = 1; i <= STREAM_NAME_LENGTH; ++i) cells(k)(i) = centred(i);
    }
}

}  // namespace wymo
