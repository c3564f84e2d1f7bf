#!/usr/bin/env bash
# on_desktop.sh WIDTHxHEIGHT PROGRAM [ARGS...]: runs a test program on a virtual desktop of that
# size, Xvfb with the openbox window manager, so that its windows get frames and places as on a
# user's screen. Exits 77 (skipped) where Xvfb or openbox is missing.
set -u
size=$1
shift
for program in Xvfb openbox; do
    command -v "$program" >/dev/null || { echo "on_desktop.sh: $program is missing, skipped"; exit 77; }
done
fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -nolisten tcp -screen 0 "${size}x24" 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
display=
read -r -t 30 display <"$fifo"
rm -f "$fifo"
[ -n "$display" ] || { kill "$xvfb" 2>/dev/null; echo "on_desktop.sh: Xvfb did not start" >&2; exit 1; }
# The program starts once the window manager manages windows, so that its first window is framed.
ready=$(mktemp -u)
DISPLAY=:$display openbox --startup "touch $ready" >/dev/null 2>&1 &
openbox=$!
trap 'kill "$openbox" "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -f "$ready"' EXIT
for _ in $(seq 300); do
    [ -e "$ready" ] && break
    sleep 0.1
done
[ -e "$ready" ] || { echo "on_desktop.sh: openbox did not start" >&2; exit 1; }
# The desktop has no session bus. Without an address, Qt's accessibility bridge would have the bus
# library fork the test program to launch one, and under the address sanitizer that child can
# deadlock on the allocator's lock before it execs, leaving the test waiting for ever.
DISPLAY=:$display QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS="unix:path=${TMPDIR:-/tmp}/no-session-bus-$$" "$@"
