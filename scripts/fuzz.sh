#!/usr/bin/env bash
# Fuzzes the deck import and a whole run: "scripts/fuzz.sh [seconds]" builds the two fuzz targets
# with clang and its sanitizers (in the asan build of scripts/test.sh, build/asan-clang: the fuzz build
# preset makes the targets and the libraries they stand on, and nothing when the tests' build has
# made them), then runs each for the given seconds (60 unless told), after replaying its seeds:
# the deck import the examples and tests/fuzz/corpus/, the whole run the examples.
# A crash, leak, hang or sanitizer report fails the script, and so does a run that ends without
# a fatal error with a NaN or infinity among its results; the input is left in
# build/fuzz/artifacts/. The build takes CMAKE_BUILD_PARALLEL_LEVEL jobs (the machine's cores
# when not set).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
build_jobs=$(job_count CMAKE_BUILD_PARALLEL_LEVEL)
seconds="${1:-60}"
scripts/setup.sh sanitizers
cmake --preset asan >/dev/null
cmake --build --preset fuzz --parallel "$build_jobs"
# New inputs the fuzzer finds go to a corpus of each target's own in the build folder, never
# among the seeds.
mkdir -p build/fuzz/corpus build/fuzz/run_corpus build/fuzz/artifacts
build/asan-clang/tests/fuzz/deck_import_fuzz build/fuzz/corpus tests/fuzz/corpus examples \
  -dict=tests/fuzz/deck.dict -max_total_time="$seconds" -timeout=10 \
  -artifact_prefix=build/fuzz/artifacts/ -print_final_stats=1
# A run is stopped after a few design candidates and skips decks with more steps or iterations
# than the target allows, so that one input stays inside the time-out. A sound deck can still ask
# for a long run within those limits: a design search printing its detail tables at every main
# iteration of candidates that never converge wrote 55 MB in 40-55 s under the fuzzer's
# instrumentation; the time-out is set to catch a run that never ends, not such a deck.
build/asan-clang/tests/fuzz/deck_run_fuzz build/fuzz/run_corpus examples \
  -dict=tests/fuzz/deck.dict -max_total_time="$seconds" -timeout=120 \
  -artifact_prefix=build/fuzz/artifacts/ -print_final_stats=1
