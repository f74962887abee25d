#!/usr/bin/env bash
# Start-up to the first painted frame of the release build next to a reference Qt Widgets program
# (a main window with a label), in interleaved pairs on a virtual X display of its own (Xvfb,
# which has the DAMAGE extension), so that both use the real windowing path.
#   benchmarks/startup.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10}
build="$root/build/release"
command -v Xvfb >/dev/null || { echo "needs Xvfb: apt-get install xvfb libxcb-damage0-dev" >&2; exit 2; }
cmake --build "$build" --target tervane-servicetool bench-startup bench-startup-minimal >/dev/null

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() { kill "$xvfb_pid" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

# A desktop has a session bus; without one each program would start its own on first use.
session=()
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    session=(dbus-run-session --)
fi
# The tool as it starts day to day: its data directory made by an earlier start, no dongle
# plugged in, a backend that does not answer.
DISPLAY=$display QT_QPA_PLATFORM=xcb "${session[@]}" "$build/benchmarks/bench-startup" \
    "$build/src/tervane-servicetool" "$build/benchmarks/bench-startup-minimal" "$runs" -- \
    --data-dir "$work/data" --port "$work/no-dongle" --backend-url http://127.0.0.1:9
