#pragma once
// The command line of the `wymo` host program, kept in the library so that tests drive it exactly
// as the program does.
#include <iosfwd>

namespace wymo {

// Runs one command line; returns the program's exit status: 0 the run ended without a fatal
// error, 1 it ended with one, 2 the command line itself was wrong.
int run_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace wymo
