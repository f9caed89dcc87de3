#include "core/base/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/base/output_file.h"

namespace wymo {

namespace {

// An open descriptor of a regular file, or -1 with the reason.
int open_regular(const std::filesystem::path& path, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    if (auto problem = not_regular_problem(st.st_mode)) {
        why = *problem;
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::optional<std::string> regular_input_problem(const std::filesystem::path& path) {
    std::string why;
    const int fd = open_regular(path, why);
    if (fd < 0) return why;
    ::close(fd);
    return std::nullopt;
}

std::optional<std::string> read_regular_file(const std::filesystem::path& path, std::string& text) {
    text.clear();
    std::string why;
    const int fd = open_regular(path, why);
    if (fd < 0) return why;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            ::close(fd);
            text.clear();
            return why;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return std::nullopt;
}

}  // namespace wymo
