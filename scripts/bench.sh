#!/usr/bin/env bash
# Builds the timing program of the step correlations in Release and runs it: one line per form,
# "NAME ns/call". It is not a test and CTest does not run it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DWYMO_TESTS=OFF -DWYMO_BENCH=ON >/dev/null
cmake --build build/bench --target wymo_bench
build/bench/bench/wymo_bench
