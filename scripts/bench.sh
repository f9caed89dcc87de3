#!/usr/bin/env bash
# Builds the timing programs and the host program in Release (the bench preset) and runs them: the
# step correlations, one line per form, "NAME ns/call"; then the rating of the example water
# cooler by the combined main calculation, one line per rating with its time, sweeps, step
# heat-transfer evaluations, step balances and time per evaluation; the same for the natural-gas
# cooler, whose stream comes from the component databank; and the design search of the design
# example, run whole by the host program, with its time. Where valgrind is present, the
# instructions of a check, a run, the set-up and one rating of each deck and the design search follow
# (callgrind's count: the machine's timings are noisy, instruction counts are not).
# Arguments go to the first rating program: [deck [ratings]].
# Not a test; CTest does not run it. The build takes CMAKE_BUILD_PARALLEL_LEVEL jobs (the
# machine's cores when not set).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
build_jobs=$(job_count CMAKE_BUILD_PARALLEL_LEVEL)
cmake --preset bench >/dev/null
cmake --build --preset bench --parallel "$build_jobs"
wymo=build/bench/wymo
rating=build/bench/bench/wymo_rating_bench
cooler=examples/forced_draught_water_cooler_si.wyi
gas=examples/natural_gas_cooler_si.wyi
design=examples/forced_draught_water_cooler_design_si.wyi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build/bench/bench/wymo_bench
"$rating" "$@"
echo "natural-gas cooler (stream from the component databank):"
"$rating" "$gas" 3

start=$(date +%s.%N)
"$wymo" run "$design" -q -o "$work/design.results" >/dev/null
stop=$(date +%s.%N)
awk -v a="$start" -v b="$stop" 'BEGIN { printf "design search: %.3f s\n", b - a }'

if command -v valgrind >/dev/null; then
    instructions() {
        local name=$1
        shift
        local count
        count=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
                sed -n 's/.*Collected : //p')
        printf '%-28s %15s instructions\n' "$name:" "$count"
    }
    instructions "check" "$wymo" check "$cooler" -q -o "$work/cooler.case"
    instructions "run" "$wymo" run "$cooler" -q -o "$work/cooler.results"
    instructions "set-up and one rating" "$rating" "$cooler" 1
    instructions "set-up and one gas rating" "$rating" "$gas" 1
    instructions "design search" "$wymo" run "$design" -q -o "$work/design2.results"
fi
