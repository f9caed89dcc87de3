#!/usr/bin/env bash
# Builds the timing programs in Release (the bench preset) and runs them: the step correlations,
# one line per form, "NAME ns/call"; then the rating of the example water cooler by the combined
# main calculation, one line per rating with its time, sweeps, step heat-transfer evaluations,
# step balances and time per evaluation. Arguments go to the rating program: [deck [ratings]].
# Not a test; CTest does not run it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench
build/bench/bench/wymo_bench
build/bench/bench/wymo_rating_bench "$@"
