#!/bin/sh
# The slowest clicks of all four programs at full capacity, then every save, print and listing
# apart: bench/clicks.sh [build folder] [how many] [runs, 3 by default]
# With several runs back to back, each click counts with the slowest time it took (wall clock and
# processor time each). Saves, prints and listings are the clicks that write a file, print (into a
# PDF file) or show a listing window: their floor is the disk, the printer or the layout of the
# listing's text, and they are listed apart from the other clicks.
build=${1:-build}
count=${2:-10}
runs=${3:-3}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run=1
while [ "$run" -le "$runs" ]; do
    for program in builder editor creatures viewer; do
        mkdir -p "$dir/$run.$program"
        HOME="$dir/$run.$program" TMPDIR="$dir/$run.$program" "$build/bench/bench_clicks_$program" \
            > "$dir/$program.$run.tsv" 2> "$dir/$program.$run.err" ||
            { echo "bench_clicks_$program failed:" >&2; tail -n 5 "$dir/$program.$run.err" >&2; }
    done
    run=$((run + 1))
done
# One line per click: its slowest wall-clock and processor milliseconds, kind, where and what. A
# click is known by where, what and how many times the same was done before it in its run.
awk -F '\t' -v OFS='\t' '
    FNR == 1 { delete seen }
    {
        key = $4 FS $5 FS seen[$4 FS $5]++
        if (!(key in kind)) { order[++n] = key; kind[key] = $3 }
        if ($1 > wall[key]) wall[key] = $1
        if ($2 > cpu[key]) cpu[key] = $2
    }
    END { for (i = 1; i <= n; ++i) { k = order[i]; split(k, part, FS); print wall[k], cpu[k], kind[k], part[1], part[2] } }
' "$dir"/*.tsv > "$dir/slowest"
tab=$(printf '\t')
clicks=$(awk -F '\t' '$3 == "click"' "$dir/slowest" | wc -l)
others=$(awk -F '\t' '$3 != "click"' "$dir/slowest" | wc -l)
[ "$runs" -gt 1 ] && of=" (the slowest of $runs runs)"
echo "$clicks clicks timed$of; the slowest $count (wall-clock ms, processor ms, where, what):"
awk -F '\t' -v OFS='\t' '$3 == "click" { print $1, $2, $4, $5 }' "$dir/slowest" | sort -t "$tab" -k1,1 -g -r | head -n "$count"
echo
echo "$others saves, prints and listings$of (wall-clock ms, processor ms, kind, where, what):"
awk -F '\t' '$3 != "click"' "$dir/slowest" | sort -t "$tab" -k1,1 -g -r
