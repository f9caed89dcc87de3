#pragma once
// A full disk without a full disk: while one of these lives, a write that would make any file of
// the process longer than the limit fails with EFBIG (SIGXFSZ ignored), as writes fail on a disk
// that has filled. The limit and the signal's disposition are put back when it goes.
#include <sys/resource.h>

#include <csignal>
#include <stdexcept>

namespace wymo {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        if (::getrlimit(RLIMIT_FSIZE, &before_) != 0) throw std::runtime_error("cannot read the file size limit");
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before_;
        small.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) {
            std::signal(SIGXFSZ, previous_);
            throw std::runtime_error("cannot set the file size limit");
        }
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit before_{};
    void (*previous_)(int) = SIG_DFL;
};

}  // namespace wymo
