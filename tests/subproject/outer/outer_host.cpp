// The outside project's program: an engine of its own, and the engine's version.
#include <cstdio>

#include "wymo/engine.h"
#include "wymo/version.h"

int main() {
    wymo::Engine engine;
    std::printf("engine %s\n", wymo::wymo_version());
    return engine.SetInputSource(3) ? 0 : 1;
}
