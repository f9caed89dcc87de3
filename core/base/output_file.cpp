#include "core/base/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace wymo {

std::optional<std::string> output_target_problem(const std::filesystem::path& path, bool links_allowed) {
    struct stat st {};
    if (!links_allowed && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        return std::string("it is a symbolic link, not a regular file");
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;  // not there yet (or a dangling link)
    if (S_ISREG(st.st_mode)) return std::nullopt;
    if (S_ISDIR(st.st_mode)) return std::string("it is a folder, not a regular file");
    if (S_ISFIFO(st.st_mode)) return std::string("it is a FIFO, not a regular file");
    if (S_ISSOCK(st.st_mode)) return std::string("it is a socket, not a regular file");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return std::string("it is a device, not a regular file");
    return std::string("it is not a regular file");
}

std::optional<std::string> replace_file(const std::filesystem::path& path, std::string_view text, bool links_allowed) {
    if (auto problem = output_target_problem(path, links_allowed)) return problem;
    std::string temp = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return std::string(std::strerror(errno));
    struct stat earlier {};
    mode_t mode = 0;
    if (::stat(path.c_str(), &earlier) == 0) {
        mode = earlier.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
    std::size_t done = 0;
    while (error == 0 && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && std::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        std::remove(temp.c_str());
        return std::string(std::strerror(error));
    }
    return std::nullopt;
}

}  // namespace wymo
