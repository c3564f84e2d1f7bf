#!/usr/bin/env bash
# dev_advice.sh SOURCE_DIR: ./dev run without a display names the command as it was typed, file
# and folder included, under xvfb-run. Every package counts as installed, so nothing is installed.
set -u
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/my chars"
printf '#!/bin/sh\nprintf "install ok installed"\n' > "$work/bin/dpkg-query"
chmod +x "$work/bin/dpkg-query"
cp "$source_dir/data/Ilse.mo2" "$work/my chars/Ilse.mo2"

failed=0
check() { # folder, expected advice, command...
    local folder=$1 expected=$2; shift 2
    local text status
    text=$(cd "$folder" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$work/bin:$PATH" "$@" 2>&1)
    status=$?
    local want="./dev run needs a desktop to show the programs' windows, and no display was found (DISPLAY is not set); on a machine without one: xvfb-run $expected (Xvfb is installed now)"
    if [ "$status" -ne 1 ] || [ "$text" != "$want" ]; then
        echo "in $folder: $* gave status $status and"; echo "  $text"; echo "expected"; echo "  $want"
        failed=1
    fi
}
check "$source_dir" './dev run' ./dev run
check "$source_dir" './dev run data/Ilse.mo2' ./dev run data/Ilse.mo2
check "$source_dir" './dev run -DAC_BENCH=OFF' ./dev run -DAC_BENCH=OFF
check "$work" "$(printf '%q' "$source_dir/dev") run my\\ chars/Ilse.mo2" "$source_dir/dev" run "my chars/Ilse.mo2"
exit $failed
