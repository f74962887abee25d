#!/usr/bin/env bash
# The tool idle on the connected page: how often its main thread wakes and how much processor
# time the whole process takes, over SECONDS (default 30). Runs the release build against
# tervane-sim without a display (offscreen). Prints wake-ups per second and the share of a core.
#   benchmarks/idle_wakeups.sh [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-30}
build="$root/build/release"
tool="$build/src/tervane-servicetool"
sim="$build/tools/sim/tervane-sim"
[ -x "$tool" ] && [ -x "$sim" ] || { echo "build the release first: scripts/bootstrap release" >&2; exit 2; }

work=$(mktemp -d)
cleanup() { kill "$tool_pid" "$sim_pid" 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

"$sim" --link "$work/dongle" --seed 1 >/dev/null 2>&1 &
sim_pid=$!
sleep 1
QT_QPA_PLATFORM=offscreen "$tool" --port "$work/dongle" --data-dir "$work/data" \
    --backend-url http://127.0.0.1:9 >/dev/null 2>"$work/tool.log" &
tool_pid=$!
# Connected and settled: the connection, the first availability check and its end.
sleep 8
grep -q "Select protocol\|Switched protocol" "$work/tool.log" || echo "warning: no dongle connection seen" >&2

switches() { awk '/ctxt_switches/ { n += $2 } END { print n }' "/proc/$tool_pid/task/$tool_pid/status"; }
ticks() { awk '{ print $14 + $15 }' "/proc/$tool_pid/stat"; }
hz=$(getconf CLK_TCK)
s0=$(switches); t0=$(ticks)
sleep "$seconds"
s1=$(switches); t1=$(ticks)
awk -v s="$((s1 - s0))" -v t="$((t1 - t0))" -v hz="$hz" -v d="$seconds" 'BEGIN {
    printf "idle on the connected page for %d s\n", d
    printf "  main thread wake-ups: %d (%.1f per second)\n", s, s / d
    printf "  processor time: %.2f s (%.2f %% of a core)\n", t / hz, 100 * t / hz / d
}'
