#!/usr/bin/env bash
# Builds the timing programs and the host program in Release (the bench preset) and runs them: the
# step correlations, one line per form, "NAME ns/call"; then the rating of the example water
# cooler by the combined main calculation, one line per rating with its time, sweeps, step
# heat-transfer evaluations, step balances and time per evaluation; the same for the natural-gas
# cooler, whose stream comes from the component databank; and the design search of the design
# example, run whole by the host program, with its time. Where valgrind is present, the
# instructions of the checks and runs of the example decks, the design search, the set-up and one
# rating of each rating deck, the step evaluation and a rating at its cost follow, each beside its
# goal, and the peak resident size of each run (callgrind's count: the machine's timings are noisy,
# instruction counts are not). Each count also stands beside its guard, the most it may reach
# before a change that raised it is taken back; a goal accepted as out of reach says so, so that
# only a new shortfall reads "NOT met".
# Arguments go to the first rating program: [deck [ratings]].
# Not a test; CTest does not run it. The build takes CMAKE_BUILD_PARALLEL_LEVEL jobs (the
# machine's cores when not set).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/jobs.sh
build_jobs=$(job_count CMAKE_BUILD_PARALLEL_LEVEL)
cmake --preset bench >/dev/null
cmake --build --preset bench --parallel "$build_jobs"
# The counts are of the program, not of where it lies: every page names the deck and every file
# is found by its name, so each path a counted run sees has the same length from any clone and
# whatever TMPDIR says. The programs and the decks are copied into a work folder of a fixed-length
# name under /tmp, the runs start there and name the decks bare, and their TMPDIR is a folder in it.
# A counted run gets an environment of its own too (a program's start reads its environment, whose
# size is the caller's: OLDPWD alone names the clone).
# The user's arguments to the first rating program keep their own meaning.
arguments=()
for argument in "$@"; do
    [ -e "$argument" ] && argument=$(realpath "$argument")
    arguments+=("$argument")
done
# The folder's name is digits alone (the process id and a try count, each of fixed width): the
# letters of a name made by mktemp would move the counts by a few hundred instructions from run to
# run, where a letter of a path matches a letter the program looks for. mkdir refuses a name that
# is already there, so the folder is this run's own.
work=
for attempt in $(seq 0 99); do
    folder=/tmp/wymo_bench.$(printf '%010d%02d' "$$" "$attempt")
    if mkdir -m 700 "$folder" 2>/dev/null; then
        work=$folder
        break
    fi
done
if [ -z "$work" ]; then
    echo "bench.sh: cannot make a work folder under /tmp" >&2
    exit 1
fi
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/tmp"
cp build/bench/wymo build/bench/bench/wymo_rating_bench build/bench/bench/wymo_bench "$work/bin/"
cp examples/forced_draught_water_cooler_si.wyi examples/natural_gas_cooler_si.wyi examples/steam_condenser_si.wyi \
   examples/forced_draught_water_cooler_british.wyi examples/forced_draught_water_cooler_design_si.wyi "$work/"
# A near-critical pure deck, made from the propane condenser fixture: propane at 0.98 of its
# critical pressure, 136.7 C in, 40,000 kg/h of air at 80.7 C; the table spans 75.7 to 146.7 C.
sed -e 's/^204 70 35 16 0.5$/204 136.7 85.7 41.66 0.5/' -e 's/^303 16 \* \* 0 100 1$/303 41.66 * * 75.7 146.7 1/' \
    -e 's/^202 2 300000$/202 2 40000/' -e 's/^204 25 \* 1.01325$/204 80.7 * 1.01325/' -e 's/^251 25 0$/251 80.7 0/' \
    tests/fixtures/propane_condenser/propane_condenser_si.wyi >"$work/near_critical_propane.wyi"
# A supercritical gas: the natural-gas cooler at 150 bar, far above its highest two-phase pressure,
# where the phase decision of its two-phase set finds no split anywhere.
sed -e 's/^204 110 45 30 0.5$/204 110 45 150 0.5/' -e 's/^303 30 /303 150 /' examples/natural_gas_cooler_si.wyi \
    >"$work/natural_gas_cooler_150_bar.wyi"
# Each edit above must have found its line: a source deck that changed would otherwise be measured
# as it stands, under the name of the case it no longer is.
edited() {
    local deck=$1
    shift
    for line in "$@"; do
        grep -qx -- "$line" "$work/$deck" || {
            echo "bench.sh: $deck was not made (no line '$line'): its source deck changed" >&2
            exit 1
        }
    done
}
edited near_critical_propane.wyi '204 136\.7 85\.7 41\.66 0\.5' '303 41\.66 \* \* 75\.7 146\.7 1' '202 2 40000' \
    '204 80\.7 \* 1\.01325' '251 80\.7 0'
edited natural_gas_cooler_150_bar.wyi '204 110 45 150 0\.5' '303 150 .*'
cd "$work"
export TMPDIR="$work/tmp"
wymo=bin/wymo
rating=bin/wymo_rating_bench
cooler=forced_draught_water_cooler_si.wyi
gas=natural_gas_cooler_si.wyi
design=forced_draught_water_cooler_design_si.wyi

bin/wymo_bench
"$rating" "${arguments[@]}"
echo "natural-gas cooler (stream from the component databank):"
"$rating" "$gas" 3

start=$(date +%s.%N)
"$wymo" run "$design" -q -o "$work/design.results" >/dev/null
stop=$(date +%s.%N)
awk -v a="$start" -v b="$stop" 'BEGIN { printf "design search: %.3f s\n", b - a }'

if command -v valgrind >/dev/null; then
    counted_env=(env -i PATH=/usr/bin:/bin HOME="$work" TMPDIR="$work/tmp")
    count() {
        "${counted_env[@]}" "$(command -v valgrind)" --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
            sed -n 's/.*Collected : //p'
    }
    # NAME INSTRUCTIONS GOAL GUARD (M instructions) [accepted: the goal is accepted as out of reach];
    # the whole count closes the line, so that two runs can be compared to the instruction.
    against() {
        awk -v name="$1" -v n="$2" -v goal="$3" -v guard="$4" -v accepted="${5:-}" \
            'BEGIN { m = n / 1e6
                     verdict = m <= goal ? "met" : accepted != "" ? "out of reach (accepted)" : "NOT met"
                     printf "%-30s %12.2f M instructions   goal <= %8.2f M   guard <= %8.2f M   %s%s   (%s)\n", name ":",
                            m, goal, guard, verdict, m <= guard ? "" : ", OVER ITS GUARD", n }'
    }
    # Peak resident size of a run, against the 18 MiB goal, which is also its guard.
    peak() {
        local name=$1
        shift
        local kb
        "${counted_env[@]}" /usr/bin/time -f '%M' -o "$work/peak" "$@" >/dev/null 2>&1 || true
        kb=$(tail -n 1 "$work/peak")
        awk -v name="$name" -v kb="$kb" \
            'BEGIN { printf "%-30s %12.1f MiB peak              goal <  18 MiB       %s\n", name ":", kb / 1024,
                     kb / 1024 < 18 ? "met" : "NOT met, OVER ITS GUARD" }'
    }
    steam=steam_condenser_si.wyi
    # The steam condenser's and the design search's goals are accepted as out of reach (as are the
    # step evaluation's and the rating's below): their guards hold them where they stand. The gas
    # cooler at 150 bar aims at 1.3 times the 30 bar run and is held to 1.5 times it.
    against "water cooler check" "$(count "$wymo" check "$cooler" -q -o "$work/cooler.case")" 8 7.01
    against "water cooler run" "$(count "$wymo" run "$cooler" -q -o "$work/cooler.results")" 28 27.55
    against "steam condenser run" "$(count "$wymo" run "$steam" -q -o "$work/steam.results")" 38 42.0 accepted
    against "natural-gas cooler check" "$(count "$wymo" check "$gas" -q -o "$work/gas.case")" 12 11.11
    against "natural-gas cooler run" "$(count "$wymo" run "$gas" -q -o "$work/gas.results")" 40 32.60
    # The set-up of a pure stream near its critical point samples its equation's specific heat
    # for the table's points; the goal is 1.15 times what the same condenser took before its
    # points were laid by the equation.
    against "near-critical propane run" "$(count "$wymo" run near_critical_propane.wyi -q -o "$work/propane.results")" \
        46.35 52.0 accepted
    against "natural-gas cooler 150 bar run" \
        "$(count "$wymo" run natural_gas_cooler_150_bar.wyi -q -o "$work/gas150.results")" 41 47.0 accepted
    against "design search" "$(count "$wymo" run "$design" -q -o "$work/design2.results")" 1000 1222 accepted
    rating_one=$(count "$rating" "$cooler" 1)
    printf '%-30s %15s instructions\n' "set-up and one rating:" "$rating_one"
    printf '%-30s %15s instructions\n' "set-up and one gas rating:" "$(count "$rating" "$gas" 1)"
    if [ -x /usr/bin/time ]; then
        for deck in "$cooler" "$steam" "$gas" forced_draught_water_cooler_british.wyi "$design"; do
            peak "peak of $(basename "$deck" .wyi)" "$wymo" run "$deck" -q -o "$work/peak.results"
        done
    fi
    # The step evaluation: QACALC's instructions a call on the step bench's case (the difference
    # of 2100 calls and none), against two thirds of the 15,369 it took before the goals were set;
    # then one rating of the water cooler (the difference of one rating and none) against 1.5 times
    # its evaluations at that cost.
    step_calls=2000
    step=$(( ($(count bin/wymo_bench step "$step_calls") - $(count bin/wymo_bench step 0)) /
             (step_calls + step_calls / 20) ))
    # Both goals below are accepted as out of reach too.
    awk -v n="$step" 'BEGIN { printf "%-30s %12d instructions     goal <= %8d     %s\n", "step evaluation:", n,
                              15369 * 2 / 3, n <= 15369 * 2 / 3 ? "met" : "out of reach (accepted)" }'
    rating_none=$(count "$rating" "$cooler" 0)
    evaluations=$("$rating" "$cooler" 1 | sed -n 's/.*QACALC \([0-9]*\),.*/\1/p')
    awk -v r="$((rating_one - rating_none))" -v e="$evaluations" -v s="$step" \
        'BEGIN { printf "%-30s %12.2f M instructions   %d evaluations: %.2f times their cost, goal <= 1.5   %s\n",
                 "one water-cooler rating:", r / 1e6, e, r / (e * s),
                 r / (e * s) <= 1.5 ? "met" : "out of reach (accepted)" }'
fi
