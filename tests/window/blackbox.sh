#!/bin/bash
# Runs a game program as a player would under X: its window opens titled
# "Brondel", 640 x 480 and centred; F4 ends it with exit code 0, and so does
# the window's close button. With --crash, pressing C must end it with a
# runtime error instead.
# Usage: blackbox.sh <program> <send_close> [--crash]
set -u
program=$(realpath "$1")
send_close=$(realpath "$2")
mode=${3:-}
pid=
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1  # the program keeps its saved state in the working directory

fail() {
  echo "FAIL: $*" >&2
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  exit 1
}

running() {
  [ -e "/proc/$pid" ] && ! grep -q '^State:.*zombie' "/proc/$pid/status" 2>/dev/null
}

# Starts the program; sets $pid and $window.
start() {
  "$program" >"$work/out" 2>"$work/err" &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Brondel$' | head -n 1)
  [ -n "$window" ] || fail "no window titled Brondel"
}

# Repeats a command (a key press may come before the window has focus) until
# the program ends, then checks the exit code.
end_with() {
  local expected=$1
  shift
  local tries=0
  while running; do
    [ $tries -lt 40 ] || fail "still running after: $*"
    "$@" >/dev/null 2>&1
    tries=$((tries + 1))
    sleep 0.25
  done
  wait "$pid"
  local code=$?
  pid=
  [ "$code" -eq "$expected" ] || fail "exit code $code after $*, not $expected: $(cat "$work/err")"
}

check_geometry() {
  local WIDTH HEIGHT X Y WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$window")"
  read -r desktop_width desktop_height <<<"$(xdotool getdisplaygeometry)"
  [ "$WIDTH" = 640 ] && [ "$HEIGHT" = 480 ] || fail "window is $WIDTH x $HEIGHT, not 640 x 480"
  local centre_x=$(((desktop_width - 640) / 2))
  local centre_y=$(((desktop_height - 480) / 2))
  [ "$X" = "$centre_x" ] && [ "$Y" = "$centre_y" ] ||
    fail "window at $X, $Y, not centred at $centre_x, $centre_y"
}

if [ "$mode" = --crash ]; then
  start
  end_with 1 xdotool key c
  grep -q '^Dravel Runtime Error : Memory access violation$' "$work/err" ||
    fail "no runtime error on stderr: $(cat "$work/err")"
  exit 0
fi

start
check_geometry
end_with 0 xdotool key F4

start
end_with 0 "$send_close" "$window"
echo "ok: window, F4 and close"
