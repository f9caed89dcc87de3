#!/usr/bin/env bash
# Builds the engine and runs every test once, under the address and undefined-behaviour
# sanitizers, built with clang (the asan preset, which also builds the fuzz targets of
# scripts/fuzz.sh from the same objects). "scripts/test.sh debug" runs them in the plain Debug
# build, "scripts/test.sh asan-gcc" under the sanitizers built with g++. The build takes
# CMAKE_BUILD_PARALLEL_LEVEL jobs and the tests CTEST_PARALLEL_LEVEL, each the machine's cores
# when not set.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
build_jobs=$(job_count CMAKE_BUILD_PARALLEL_LEVEL)
test_jobs=$(job_count CTEST_PARALLEL_LEVEL)
preset="${1:-asan}"
case "$preset" in
  asan) scripts/setup.sh sanitizers ;;
  *) scripts/setup.sh tests ;;
esac
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --parallel "$build_jobs"
# ctest prints one line a test batch and the output of a failing one; the log keeps the same.
# The clang sanitizer build has its folder named for its compiler (CMakePresets.json).
case "$preset" in
  asan) log=build/asan-clang/tests.log ;;
  *) log="build/$preset/tests.log" ;;
esac
echo "test log: $log"
ctest --preset "$preset" --parallel "$test_jobs" --output-on-failure --output-log "$log"
