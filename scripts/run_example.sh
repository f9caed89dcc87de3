#!/usr/bin/env bash
# Builds the host program, checks the example deck of a forced-draught water cooler and rates it.
# The checked case, the results file and the report files go to build/example/; the deck itself is
# only read. The build takes CMAKE_BUILD_PARALLEL_LEVEL jobs (the machine's cores when not set).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
build_jobs=$(job_count CMAKE_BUILD_PARALLEL_LEVEL)
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$build_jobs"
mkdir -p build/example
echo "wymo is at build/release/wymo"
build/release/wymo --version
build/release/wymo check examples/forced_draught_water_cooler_si.wyi -o build/example/forced_draught_water_cooler_si.case
build/release/wymo run examples/forced_draught_water_cooler_si.wyi -o build/example/forced_draught_water_cooler_si.results
