#pragma once
// The command line of the `wymo` host program, kept in the library so that tests drive it exactly
// as the program does.
#include <iosfwd>
#include <string>

namespace wymo {

struct Core;

// Runs one command line; returns the program's exit status: 0 the run ended without a fatal
// error, 1 it ended with one, 2 the command line itself was wrong.
int run_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// The `import DECK` command on a core the caller owns, which should be fresh: the import does not
// clear everything an earlier deck may have left (the message store, the run-control words). The
// deck at path is read on the input deck unit and its messages and counts are listed on out.
// Returns the exit status of the command.
int import_deck(Core& c, const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace wymo
