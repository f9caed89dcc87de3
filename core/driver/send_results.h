#pragma once
// The one place where a run hands its outcome to the engine and through it to the host: the
// message categories, the input-check list copied into the store, every stored message sent to
// the host monitor, and in an executed run every result area through the engine's callback.
#include <cstdint>

#include "core/run/run_files.h"

namespace wymo {

struct Core;

// In this order: the fatal end named (name_unexplained_stop), the category list from the stored numbers, the check list appended to the store
// (8000 + code; the findings an earlier copy of the run brought in, through 559, are not appended
// again; the run status, once the copy's class, now changes nothing), every stored entry once to the host monitor, and,
// when word 1 of the context is 3, the result areas to the engine's callback. The twelve-point
// property profile curves are not built: they need the stream property record of the property
// evaluation, which this build lacks, so they keep the marker that the input preparation left.
void SEND_RESULTS_TO_HOST(Core& c,
                          int64_t run_status,         // in: 2 success, 1 fatal error
                          const RunContext& context); // in: the run's context record

// A run that ends with a fatal status (run_status 1) lists the error that ended it: every routine
// that stops a run names its error, and should one fail to, message 5506 is recorded (an error)
// so that the host never reads a fatal end with no error beside it. Nothing when the status is
// not 1 or an error is stored already or waits in the check-message list. SEND_RESULTS_TO_HOST
// calls it first; the main routine calls it before it writes a failed run's banner and brief
// output, so that they list it too.
void name_unexplained_stop(Core& c,
                           int64_t run_status);  // in: 2 success, 1 fatal error

// Every stored entry once to the host monitor, as number, entry type and the 165-character text,
// in store order; the store is not changed. Counts the send in the store's send count.
void send_stored_messages(Core& c);

}  // namespace wymo
