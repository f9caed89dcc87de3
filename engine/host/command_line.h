#pragma once
// The command line of the `wymo` host program, kept in the library so that tests drive it exactly
// as the program does.
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace wymo {

struct Core;

// Exit statuses of the program.
inline constexpr int EXIT_RUN_OK = 0;        // the run ended without a fatal error
inline constexpr int EXIT_INPUT_FATAL = 1;   // the input has fatal errors
inline constexpr int EXIT_USAGE = 2;         // a usage or file problem, or an output not written
inline constexpr int EXIT_INTERRUPTED = 3;   // stopped early (a signal, or the engine's stop word)

// Runs one command line; returns the program's exit status. Messages go to `out`, monitor lines
// and problems to `err`.
int run_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// A test's hook, told by name each moment of a command at which a stop may come: the engine's
// (the STOP_MOMENT_ names of core/run/run_blocks.h) and the host's own below. Tests stop a run
// there, by a signal, instead of by timing.
using MomentHook = std::function<void(std::string_view moment)>;
inline constexpr std::string_view MOMENT_DECK_OPENED = "deck opened";          // its text read, not yet copied
inline constexpr std::string_view MOMENT_IMPORTED = "deck imported";
inline constexpr std::string_view MOMENT_TRANSFERRED = "data transferred";
inline constexpr std::string_view MOMENT_CHECKED = "data checked";
inline constexpr std::string_view MOMENT_CALCULATED = "calculation returned";
inline constexpr std::string_view MOMENT_LOCKING = "locking outputs";  // a command's wait for its locks begins
inline constexpr std::string_view MOMENT_OUTPUTS_LOCKED = "outputs locked";  // the run's output names are its own
inline constexpr std::string_view MOMENT_RESULTS_WRITTEN = "results written";
inline constexpr std::string_view MOMENT_REPORTS_KEPT = "reports kept";
inline constexpr std::string_view MOMENT_REMOVING_PRIVATE = "removing private folders";  // at the end
int run_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                     const MomentHook& at_moment);

// The import run of the main routine on a core the caller owns, which should be fresh: the deck at
// path is imported, its run files land beside it, and its messages are listed on out as `wymo
// import` lists them. No host maps are filled. Returns the exit status of the command.
int import_deck(Core& c, const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace wymo
