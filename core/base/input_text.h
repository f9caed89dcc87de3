#pragma once
// The one reader of the programs' inputs that may be no regular file (a FIFO, a terminal, a
// character device): such an input gives its text as a writer sends it, and both the wait for a
// writer that has not come and the wait for more of the text end at the first stop signal. The
// stop signals' handlers restart the system calls they interrupt (a run that was asked to stop
// still writes its results whole), so a plain blocking open or read of a FIFO that nobody writes
// would outlast every first stop; this reader never blocks in one.
#include <string>

namespace wymo {

// How reading an input ended.
enum class InputRead { read, failed, stopped };

// The whole text of the file into `text`. A regular file is read at once. Anything else is opened
// without waiting and read as it comes, `stop_asked` (when given) looked at every tenth of a
// second: once it says true the reading ends as `stopped`. The system's reason in `why` when it
// fails.
InputRead read_input_text(const std::string& path, std::string& text, std::string& why, bool (*stop_asked)());

}  // namespace wymo
