#pragma once
// The one reader of the programs' inputs that may be no regular file (a FIFO, a pipe): such an
// input gives its text as a writer sends it, and both the wait for a writer that has not come and
// the wait for more of the text end at the first stop signal. The stop signals' handlers restart
// the system calls they interrupt (a run that was asked to stop still writes its results whole),
// so a plain blocking open or read of a FIFO that nobody writes would outlast every first stop;
// this reader never blocks in one. A device is refused unopened: it may never end (/dev/zero),
// and opening one may do more than read it.
#include <cstddef>
#include <string>

namespace wymo {

// How reading an input ended.
enum class InputRead { read, failed, stopped };

// The most an input that is no regular file may send: far more than any deck, case or report,
// and a bound on what a writer that never stops can make the program hold.
inline constexpr std::size_t LARGEST_STREAMED_INPUT = std::size_t{64} << 20;

// The whole text of the file into `text`. A regular file is read at once. A device is refused
// ("it is a device, not a regular file"). Anything else is opened without waiting and read as it
// comes, up to LARGEST_STREAMED_INPUT (more fails, saying so), `stop_asked` (when given) looked
// at every tenth of a second: once it says true the reading ends as `stopped`. The reason in
// `why` when it fails.
InputRead read_input_text(const std::string& path, std::string& text, std::string& why, bool (*stop_asked)());

}  // namespace wymo
