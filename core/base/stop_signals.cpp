#include "core/base/stop_signals.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <tuple>

#include "core/base/sudden_end.h"

namespace wymo {

namespace {

constexpr std::array<int, 3> HANDLED{SIGINT, SIGTERM, SIGHUP};

// The signal that came (0: none), and what the first does: read by the handler, so atomic.
std::atomic<int> stop_signal{0};
std::atomic<const char*> first_note{nullptr};
std::atomic<void (*)()> first_action{nullptr};

// Stores into atomics, writes one line and, at a second signal, makes the plain system calls of
// remove_held_now: safe in a signal handler.
extern "C" void stop_on_signal(int signal) {
    if (stop_signal.exchange(signal) != 0) {
        // The second: the signal is held off while its handler runs; raised again, it comes once
        // the handler returns and ends the program as it would have without a handler.
        remove_held_now();
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    if (void (*action)() = first_action.load()) action();
    if (const char* note = first_note.load()) {
        [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, note, std::strlen(note));
    }
}

}  // namespace

StopSignals::StopSignals(const char* note, void (*at_first)()) {
    static_assert(std::tuple_size_v<decltype(previous_)> == HANDLED.size());
    stop_signal.store(0);
    first_note.store(note);
    first_action.store(at_first);
    for (std::size_t i = 0; i < HANDLED.size(); ++i) {
        struct sigaction handled {};
        ::sigaction(HANDLED[i], nullptr, &previous_[i]);
        if (previous_[i].sa_handler == SIG_IGN) continue;
        handled.sa_handler = stop_on_signal;
        sigemptyset(&handled.sa_mask);
        // A system call that a signal interrupts goes on: a run asked to stop at its next safe
        // point still writes what it has whole, through writes that a signal must not cut. So
        // every wait that a stop must end (for a lock, for the writer of an input that is no
        // regular file) never blocks in one call: it looks at asked() in steps of its own, and
        // inputs are read through the one stop-aware reader (input_text.h).
        handled.sa_flags = SA_RESTART;
        ::sigaction(HANDLED[i], &handled, nullptr);
    }
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < HANDLED.size(); ++i) ::sigaction(HANDLED[i], &previous_[i], nullptr);
}

bool StopSignals::asked() { return stop_signal.load() != 0; }

}  // namespace wymo
