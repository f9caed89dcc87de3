#pragma once
// Files and folders that live only while the program works on them: the temporary of a file being
// replaced, a private run folder. A program that a signal ends at once removes them first, so that
// none is left behind whatever the signal interrupts.
//
// The list belongs to the process, as signals do: it is the one piece of state kept outside an
// engine's core. Its paths sit in fixed buffers, so that a signal handler reads them without
// allocating, and every call below may be made from one.
#include <signal.h>

#include <string_view>

namespace wymo {

enum class HeldKind { file, folder };

// Holds the path for removal at a sudden end. The slot to let go of it with, or -1 when the path
// is too long or the list is full (the path is then not removed at a sudden end).
int hold_for_sudden_end(std::string_view path, HeldKind kind);

// Lets go of a slot that hold_for_sudden_end gave; -1 is ignored.
void release_sudden_end_hold(int slot);

// Removes every path held (a folder with the files in it: the programs make no folders inside
// their private ones) and lets go of them; safe in a signal handler.
void remove_held_now();

// Blocks every signal that can be blocked while it lives (on this thread), and puts the mask back
// after: a file or folder made and then held is never caught between the two by a signal.
class SignalsHeldOff {
public:
    SignalsHeldOff();
    ~SignalsHeldOff();
    SignalsHeldOff(const SignalsHeldOff&) = delete;
    SignalsHeldOff& operator=(const SignalsHeldOff&) = delete;

private:
    sigset_t before_{};  // the thread's signal mask before
};

}  // namespace wymo
