#!/usr/bin/env bash
# Fuzzes the deck import: "scripts/fuzz.sh [seconds]" builds the fuzz target with clang and its
# sanitizers in the tree of the sanitizer tests (build/asan-clang), replays the seed decks
# (examples/ and tests/fuzz/corpus/), then fuzzes for the given
# seconds (60 unless told). A crash, leak, hang or sanitizer report fails the script and leaves
# the input in build/fuzz/artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
scripts/setup.sh sanitizers
cmake --preset asan-clang >/dev/null
cmake --build --preset fuzz
# New inputs the fuzzer finds go to a corpus of its own in the build folder, never among the seeds.
mkdir -p build/fuzz/corpus build/fuzz/artifacts
build/asan-clang/tests/fuzz/deck_import_fuzz build/fuzz/corpus tests/fuzz/corpus examples \
  -dict=tests/fuzz/deck.dict -max_total_time="$seconds" -timeout=10 \
  -artifact_prefix=build/fuzz/artifacts/ -print_final_stats=1
