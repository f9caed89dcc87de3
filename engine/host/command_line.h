#pragma once
// The command line of the `wymo` host program, kept in the library so that tests drive it exactly
// as the program does.
#include <iosfwd>

namespace wymo {

// Exit statuses of the program.
inline constexpr int EXIT_RUN_OK = 0;        // the run ended without a fatal error
inline constexpr int EXIT_INPUT_FATAL = 1;   // the input has fatal errors
inline constexpr int EXIT_USAGE = 2;         // a usage or file problem

// Runs one command line; returns the program's exit status. Messages go to `out`, monitor lines
// and problems to `err`.
int run_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace wymo
