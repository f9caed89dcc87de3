#include "core/base/input_text.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace wymo {

namespace {

constexpr const char* DEVICE = "it is a device, not a regular file";

bool is_device(mode_t mode) { return S_ISCHR(mode) || S_ISBLK(mode); }

}  // namespace

InputRead read_input_text(const std::string& path, std::string& text, std::string& why, bool (*stop_asked)()) {
    // A device is known by its name's target before anything opens it.
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0 && is_device(named.st_mode)) {
        why = DEVICE;
        return InputRead::failed;
    }
    // Opened without waiting: the open of a FIFO would otherwise wait for its writer unstoppably.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return InputRead::failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || is_device(st.st_mode)) {
        why = is_device(st.st_mode) ? DEVICE : std::strerror(errno);
        ::close(fd);
        return InputRead::failed;
    }
    const bool regular = S_ISREG(st.st_mode);
    constexpr int WAIT_MS = 100;  // between looks at the stop signal
    std::array<char, 65536> block;
    InputRead outcome = InputRead::read;
    bool at_end = false;
    while (!at_end) {
        if (!regular) {
            if (stop_asked != nullptr && stop_asked()) {
                outcome = InputRead::stopped;
                break;
            }
            // A FIFO no writer has opened yet reports nothing: the wait goes on until one writes,
            // closes (the end of the text) or a stop comes.
            pollfd p{fd, POLLIN, 0};
            const int ready = ::poll(&p, 1, WAIT_MS);
            if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
            if (ready < 0) {
                why = std::strerror(errno);
                outcome = InputRead::failed;
                break;
            }
        }
        const ssize_t got = ::read(fd, block.data(), block.size());
        if (got > 0) {
            if (!regular && text.size() + static_cast<std::size_t>(got) > LARGEST_STREAMED_INPUT) {
                why = "it is no regular file and sends more than " + std::to_string(LARGEST_STREAMED_INPUT >> 20) +
                      " MiB, more than any deck, case or report";
                outcome = InputRead::failed;
                break;
            }
            text.append(block.data(), static_cast<std::size_t>(got));
        } else if (got == 0) {
            at_end = true;
        } else if (errno != EINTR && errno != EAGAIN) {
            why = std::strerror(errno);
            outcome = InputRead::failed;
            break;
        }
    }
    ::close(fd);
    if (outcome == InputRead::failed) text.clear();
    return outcome;
}

}  // namespace wymo
