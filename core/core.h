#pragma once
// The one aggregate of the calculation core's state: every named block, store and table that the
// core keeps between calls is a member here, defined in its subsystem's own header. The owner
// allocates it on the heap (it is several MB); a test builds a fresh one, so nothing survives
// from one engine object or one test to the next.

#include <memory>

#include "core/base/units.h"
#include "core/input/check_message_list.h"
#include "core/run/blocks_q.h"
#include "core/run/message_counting.h"
#include "core/run/messages.h"

struct Core {
    UnitTable units;  // numbered run files: unit number to open file

    // Named blocks of the Q, U and W families (core/run/blocks_*.h); every word starts at zero.
    // The type is named with :: because the member has the block's own name.
    ::QCNTRL QCNTRL{};

    // Numbered messages (core/run/messages.h, core/run/message_counting.h).
    MessageTables MESSAGE_TABLES{};
    MessageStore MESSAGE_STORE{};
    OccurrenceCounts OCCURRENCE_COUNTS{};
    CalcEventTable CALC_EVENT_TABLE{};
    MessageCategoryList MESSAGE_CATEGORY_LIST{};

    // Input checking (core/input/).
    CheckMessageList CHECK_MESSAGE_LIST{};
};

// A fresh core on the heap, every block at its starting values.
std::unique_ptr<Core> make_core();
