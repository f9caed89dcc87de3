#pragma once
// The stop signals of the programs: Ctrl-C, and the ends a terminal or a service manager sends
// (SIGINT, SIGTERM, SIGHUP). The first asks the command to stop at its next safe point, so that
// it ends as stopped, closing its files and removing what it made; the second ends the program at
// once, removing first what it holds for a sudden end (sudden_end.h), as the signal would end it
// without a handler. A signal that was ignored when the program started (nohup, a background job
// of a shell) stays ignored: whoever started the program asked that it not be stopped by it.
//
// Signals belong to the process: the signal that came is the one piece of state kept here,
// outside any engine's core, in an atomic that the handler and any thread may read.
#include <signal.h>

#include <array>

namespace wymo {

class StopSignals {
public:
    // Handles the signals while it lives; the handlers before it come back after. `note` is the
    // line the first signal writes on standard error; `at_first` (when given) is called by the
    // handler at the first signal, and must do only what a signal handler may.
    StopSignals(const char* note, void (*at_first)());
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // A stop signal came since the handlers were set.
    static bool asked();

private:
    std::array<struct sigaction, 3> previous_{};  // SIGINT, SIGTERM, SIGHUP
};

}  // namespace wymo
