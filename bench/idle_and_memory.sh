#!/usr/bin/env bash
# Starts the real game under a virtual display and prints, from /proc:
# its CPU use while it idles at the title, while its window has no focus and
# while the hero stands on the world, and its peak resident memory over a
# scripted run (title, a run started from the menu, walking about, pause, quit).
# Usage: bench/idle_and_memory.sh [build/bin]   (run it under xvfb-run)
set -euo pipefail
program=$(realpath "${1:-build/bin}/brondel")
work=$(mktemp -d)
pid=
cleanup() {
  [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"  # the game keeps its saved state in the working directory

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
# Per cent of one core over `seconds`.
cpu_percent() {
  local seconds=$1 before after
  before=$(cpu_ticks)
  sleep "$seconds"
  after=$(cpu_ticks)
  awk -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" \
    'BEGIN { printf "%.1f", 100 * t / hz / s }'
}
key() { xdotool key --window "$window" "$@"; sleep 0.3; }

"$program" >"$work/out" 2>&1 &
pid=$!
window=$(timeout 20 xdotool search --sync --name '^Brondel$' | head -n 1)
sleep 6  # the loading screen, then the title settles
echo "idle at the title: $(cpu_percent 5) % of a core (target under 10)"
root=$(xdotool search --maxdepth 0 --name '' | head -n 1)
xdotool windowfocus "$root"  # focus leaves the game's window
sleep 1
echo "window without focus: $(cpu_percent 5) % of a core (target under 2)"
xdotool windowfocus "$window"
sleep 1
key Return          # "Start Game"
key Return          # the first game type
sleep 3             # the camera settles on the hero
echo "hero standing on the world: $(cpu_percent 5) % of a core (target under 10)"
for direction in Right Down Left Up; do
  xdotool keydown --window "$window" "$direction"
  sleep 1.5
  xdotool keyup --window "$window" "$direction"
done
key Escape          # pause
sleep 1
key Escape
sleep 1
peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
echo "peak resident memory of the scripted run: $((peak / 1024)) MB (target at most 160)"
