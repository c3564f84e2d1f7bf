#!/bin/sh
# The slowest clicks of all four programs at full capacity: bench/clicks.sh [build folder] [how many]
build=${1:-build}
count=${2:-10}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for program in builder editor creatures viewer; do
    HOME="$dir" "$build/bench/bench_clicks_$program" > "$dir/$program.tsv" 2> "$dir/$program.err" ||
        { echo "bench_clicks_$program failed:" >&2; tail -n 5 "$dir/$program.err" >&2; }
done
total=$(cat "$dir"/*.tsv | wc -l)
echo "$total clicks timed; the slowest $count (wall-clock ms, processor ms, where, what):"
sort -t "$(printf '\t')" -k1,1 -g -r "$dir"/*.tsv | head -n "$count"
