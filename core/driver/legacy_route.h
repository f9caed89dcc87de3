#pragma once
// The older input route's steps that live in several folders, put into its seam in one place.
// The main routine never takes the route; whoever calls it directly installs the steps first.
namespace wymo {

struct Core;

// Installs the options step, the deck-to-blocks step, the formatted input pages and the
// all-blocks trace (the route's deck arrays with their flags, then every named block, on the
// monitor unit).
void install_legacy_route(Core& c);

}  // namespace wymo
