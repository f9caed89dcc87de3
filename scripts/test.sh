#!/usr/bin/env bash
# Builds the engine and runs every test. "scripts/test.sh asan-clang" runs them under the
# sanitizers, built with clang ("scripts/test.sh asan" the same with g++).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
case "$preset" in
  asan-clang) scripts/setup.sh sanitizers ;;
  *) scripts/setup.sh tests ;;
esac
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
# ctest prints one line a test batch and the output of a failing one; every test's own output goes
# to the log.
log="build/$preset/tests.log"
echo "full test log: $log"
ctest --preset "$preset" --output-on-failure --output-log "$log"
