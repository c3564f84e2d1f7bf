#!/bin/sh
# The start-up limit on two screens: AmberCairn and Beastwright started as whole processes on their
# full-capacity sets against the floor (startup/floor_window.cpp) on the same folder, in rounds
# pinned to two cores (bench_startup's BM_StartupRatio benchmarks), on a 1920 x 1080 and on a
# 1366 x 768 virtual desktop with a window manager. Prints the load average, then per screen the
# benchmarks and both ratios.
#
#   bench/startup_ratios.sh [BUILD_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd)
runtime=$(mktemp -d "${TMPDIR:-/tmp}/startup-ratios.XXXXXX")
trap 'rm -rf "$runtime"' EXIT INT TERM
chmod 700 "$runtime"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for size in 1920x1080 1366x768; do
    echo "== screen $size"
    XDG_RUNTIME_DIR=$runtime "$here/../tests/on_desktop.sh" "$size" "$build/bench/bench_startup" \
        --benchmark_filter=StartupRatio 2>/dev/null
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
