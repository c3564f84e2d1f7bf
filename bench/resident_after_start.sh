#!/bin/sh
# Resident memory (VmRSS) of AmberCairn once its main window is shown and painted, beside the
# minimal Qt Widgets program (one 1280 x 800 window), both started as whole processes on one
# Xvfb display, in interleaved runs. Prints one line per run and the minimum and median of each.
#
#   bench/resident_after_start.sh BUILD_DIR [sample|full] [RUNS]
#
# "full" runs AmberCairn on the full-capacity rule set (bench_startup --write-full-rules), from a
# copy of the program in a scratch folder, since the program reads the tables beside itself; the
# tables that set does not write come from the sample set.
set -eu
build=$(cd "${1:?build folder}" && pwd)
set_name=${2:-sample}
runs=${3:-5}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/resident.XXXXXX")
cleanup() {
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT INT TERM

program="$build/bin/AmberCairn"
if [ "$set_name" = full ]; then
    "$build/bench/bench_startup" --write-full-rules "$scratch/full"
    cp "$program" "$scratch/full/AmberCairn"
    # The tables that set leaves out (the professions) come from the sample set, so that no
    # message box stands before the main window. Its creature files stay out: the full set holds
    # as many as fit already, and one more brings a message box in the middle of the loading.
    find "$build/bin/Data" -maxdepth 1 -type f -exec cp -n {} "$scratch/full/Data/" \;
    program="$scratch/full/AmberCairn"
fi

display=:$((200 + $$ % 500))
Xvfb "$display" -screen 0 1400x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display" QT_QPA_PLATFORM=xcb
sleep 1
# Settings are written below HOME: keep them out of the user's.
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config"
mkdir -p "$HOME"

# Starts a program, waits for its window of that title to be mapped, then until its resident
# memory stays the same for a second (the tables are loaded at the first show, the paint follows),
# prints its resident kilobytes and ends it.
resident() {
    title=$1
    shift
    "$@" >/dev/null 2>&1 &
    pid=$!
    xdotool search --sync --onlyvisible --pid "$pid" --name "$title" >/dev/null
    kb=0
    tries=0
    while [ "$tries" -lt 60 ]; do
        sleep 0.5
        now=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
        if [ "$now" = "$kb" ]; then
            sleep 0.5
            again=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")
            [ "$again" = "$kb" ] && break
            now=$again
        fi
        kb=$now
        tries=$((tries + 1))
    done
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "$kb"
}

: >"$scratch/minimal"
: >"$scratch/builder"
i=0
while [ "$i" -lt "$runs" ]; do
    m=$(resident "Minimal window" "$build/bench/minimal_window")
    b=$(resident "The Amber Cairn" "$program")
    echo "$m" >>"$scratch/minimal"
    echo "$b" >>"$scratch/builder"
    echo "run $((i + 1)): minimal $m kB, AmberCairn ($set_name) $b kB"
    i=$((i + 1))
done

summary() {
    sort -n "$2" | awk -v what="$1" '{ v[NR] = $1 } END {
        printf "%s: min %.1f MB, median %.1f MB\n", what, v[1] / 1024, v[int((NR + 1) / 2)] / 1024 }'
}
summary "minimal window" "$scratch/minimal"
summary "AmberCairn ($set_name)" "$scratch/builder"
