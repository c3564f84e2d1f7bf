#!/usr/bin/env bash
# Runs the built fuzz targets (./dev fuzz run | replay).
#   fuzz/run.sh run BUILD [SECONDS]  every target for SECONDS (default 60) on a working copy of its
#                                   corpus, each on a core of its own: as many at once as this
#                                   process may use cores, the others each as soon as a core is
#                                   free; prints per target the inputs run, inputs per second,
#                                   coverage and any crash file.
#   fuzz/run.sh replay BUILD         every file of fuzz/corpus/<target>/ through its target once
#                                   (no fuzzing); fails when any input fails.
# Every fuzz_* program in BUILD/fuzz is a target; its corpus is fuzz/corpus/<target>/ (may be
# missing for a new target).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:?run or replay}
build=${2:?build folder}
bin="$build/fuzz"
corpus=fuzz/corpus
# A runtime error of either sanitizer is a crash; leaks are reported too. The allocator settings
# keep freed memory mapped and skip filling new blocks: the rule-table store and the character are
# megabytes each, and fresh pages for them cost more than the input.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:allocator_may_return_null=1:max_malloc_fill_size=0:quarantine_size_mb=8:thread_local_quarantine_size_kb=64:allocator_release_to_os_interval_ms=-1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
export QT_QPA_PLATFORM=offscreen

targets=()
for t in "$bin"/fuzz_*; do
    [ -x "$t" ] && targets+=("$(basename "$t")")
done
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $bin (run ./dev fuzz first)" >&2; exit 1; }

case "$mode" in
replay)
    failed=0
    for t in "${targets[@]}"; do
        dir="$corpus/$t"
        if [ ! -d "$dir" ]; then
            echo "$t: no corpus"
            continue
        fi
        files=$(find "$dir" -type f | wc -l)
        if "$bin/$t" -runs=0 -rss_limit_mb=4096 "$dir" >"$build/replay-$t.log" 2>&1; then
            echo "$t: $files inputs replayed"
        else
            echo "$t: FAILED (log: $build/replay-$t.log)"
            tail -40 "$build/replay-$t.log"
            failed=1
        fi
    done
    exit $failed ;;
run)
    seconds=${3:-60}
    work="$build/fuzz-run"
    mkdir -p "$work"
    # The cores this process may use (as taskset or the container allows), one list entry each.
    free=()
    IFS=, read -ra ranges <<<"$(sed -n 's/^Cpus_allowed_list:[[:space:]]*//p' /proc/self/status)"
    for r in "${ranges[@]}"; do
        for ((c = ${r%-*}; c <= ${r#*-}; c++)); do free+=("$c"); done
    done
    [ ${#free[@]} -gt 0 ] || free=(0)
    # Each target is held to one core, so that none takes another's share of the processor: a
    # target beside others on shared cores ran at a tenth of its rate alone.
    declare -A coreOf=()
    for t in "${targets[@]}"; do
        if [ ${#free[@]} -eq 0 ]; then
            wait -n -p finished || true
            free+=("${coreOf[$finished]}")
            unset "coreOf[$finished]"
        fi
        core=${free[0]}
        free=("${free[@]:1}")
        mkdir -p "$work/$t/corpus" "$work/$t/crashes"
        [ -d "$corpus/$t" ] && cp -n "$corpus/$t"/* "$work/$t/corpus/" 2>/dev/null || true
        # Inputs found here stay in the working copy; a crash input lands in crashes/. The energy
        # of each corpus input is scaled by its running time: inputs that fill whole tables cost
        # a hundred times a small one, and without it the run spends most of its time on them. No
        # other process adds to a target's working copy, so it is not read again during the run
        # (which cost a twentieth of the time of the table target).
        taskset -c "$core" "$bin/$t" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=4096 \
            -timeout=20 -entropic_scale_per_exec_time=1 -reload=0 \
            -artifact_prefix="$work/$t/crashes/" "$work/$t/corpus" >"$work/$t/log" 2>&1 &
        coreOf[$!]=$core
    done
    wait || true
    printf '%-24s %12s %10s %8s %8s  %s\n' target inputs "inputs/s" cov features crashes
    status=0
    for t in "${targets[@]}"; do
        log="$work/$t/log"
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
        rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
        cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | cut -d' ' -f2)
        ft=$(grep -oE 'ft: [0-9]+' "$log" | tail -1 | cut -d' ' -f2)
        crashes=$(find "$work/$t/crashes" -type f | tr '\n' ' ')
        [ -n "$crashes" ] && status=1
        printf '%-24s %12s %10s %8s %8s  %s\n' "$t" "${runs:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" "${crashes:-none}"
    done
    echo "logs and corpora: $work/<target>/"
    exit $status ;;
*)
    echo "usage: fuzz/run.sh run|replay BUILD [SECONDS]" >&2
    exit 2 ;;
esac
