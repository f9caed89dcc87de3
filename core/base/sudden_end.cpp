#include "core/base/sudden_end.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

namespace wymo {

namespace {

constexpr std::size_t HELD_PATHS = 32;
constexpr std::size_t LONGEST_HELD_PATH = 4095;

// A slot's state: free, being filled (not read by a handler), or holding a file or a folder.
enum SlotState : int { FREE = 0, FILLING = 1, FILE_HELD = 2, FOLDER_HELD = 3 };

struct HeldPath {
    std::atomic<int> state{FREE};
    std::array<char, LONGEST_HELD_PATH + 1> path{};
};

std::array<HeldPath, HELD_PATHS> held;

// The files of the folder, then the folder, with calls a signal handler may make.
void remove_folder_now(const char* folder) {
    const int dir = ::open(folder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir >= 0) {
        alignas(8) char entries[4096];
        for (int pass = 0; pass < 64; ++pass) {
            const long got = ::syscall(SYS_getdents64, dir, entries, sizeof entries);
            if (got <= 0) break;
            for (long at = 0; at < got;) {
                const auto* e = reinterpret_cast<const struct dirent64*>(entries + at);
                const bool dots = e->d_name[0] == '.' && (e->d_name[1] == '\0' || (e->d_name[1] == '.' && e->d_name[2] == '\0'));
                if (!dots) ::unlinkat(dir, e->d_name, 0);
                at += e->d_reclen;
            }
        }
        ::close(dir);
    }
    ::rmdir(folder);
}

}  // namespace

int hold_for_sudden_end(std::string_view path, HeldKind kind) {
    if (path.empty() || path.size() > LONGEST_HELD_PATH) return -1;
    for (std::size_t i = 0; i < HELD_PATHS; ++i) {
        int expected = FREE;
        if (!held[i].state.compare_exchange_strong(expected, FILLING)) continue;
        std::memcpy(held[i].path.data(), path.data(), path.size());
        held[i].path[path.size()] = '\0';
        held[i].state.store(kind == HeldKind::folder ? FOLDER_HELD : FILE_HELD);
        return static_cast<int>(i);
    }
    return -1;
}

void release_sudden_end_hold(int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= HELD_PATHS) return;
    held[static_cast<std::size_t>(slot)].state.store(FREE);
}

void remove_held_now() {
    for (HeldPath& h : held) {
        const int state = h.state.load();
        if (state != FILE_HELD && state != FOLDER_HELD) continue;
        if (state == FILE_HELD) ::unlink(h.path.data());
        else remove_folder_now(h.path.data());
        h.state.store(FREE);
    }
}

SignalsHeldOff::SignalsHeldOff() {
    sigset_t all;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &before_);
}

SignalsHeldOff::~SignalsHeldOff() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

}  // namespace wymo
