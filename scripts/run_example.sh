#!/usr/bin/env bash
# Builds the host program and imports the example deck of a forced-draught water cooler.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
build/release/wymo --version
build/release/wymo import examples/forced_draught_water_cooler_si.wyi
