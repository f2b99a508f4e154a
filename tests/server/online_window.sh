#!/bin/bash
# The real game in a window under X, against the real score server on a free
# loopback port: two profiles' scores are on the server; a player types a
# name, which submits, and the board of the game-type list then shows their
# names in its Online column, in the colour names are drawn in. The same keys
# with no server reachable show no such column.
# Usage: online_window.sh <brondel> <brondel-scores> <score_submit> <window_colour>
set -u
game=$(realpath "$1")
scores=$(realpath "$2")
submit=$(realpath "$3")
colour=$(realpath "$4")
here=$PWD
work=$(mktemp -d)
server_pid=
game_pid=
name_colour=(180 210 255)
loading_colour=(180 160 120)  # the loading screen's backdrop
enough_names=40               # pixels of "Bea" and "Cyd" at the least

cleanup() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null
  [ -n "$server_pid" ] && kill -9 "$server_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The boards seen so far stay behind in the test's folder to look at.
fail() {
  echo "FAIL: $*" >&2
  for run in offline online; do
    [ -f "$work/$run/board.ppm" ] && cp "$work/$run/board.ppm" "$here/online_window_$run.ppm"
  done
  exit 1
}

# Held long enough for an update to see it.
tap() {
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
  sleep 0.15
}

# Runs the game in a folder of its own (so a fresh profile) against SERVER,
# types a name, opens the game-type list and counts the board's name pixels.
board_names() {
  local dir=$work/$1 server=$2 window
  mkdir -p "$dir"
  (cd "$dir" && BRONDEL_SCORE_SERVER=$server exec "$game" >"$dir/out" 2>&1) &
  game_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Brondel$' | head -n 1)
  [ -n "$window" ] || fail "no window titled Brondel"
  # Keys count once the loading screen has come and gone (and its wipe is
  # over). A window not painted yet holds none of its backdrop either, so the
  # backdrop has to be seen first; on a busy machine that can take a while.
  local tries=0 seen=0 count
  while :; do
    count=$("$colour" "$window" "${loading_colour[@]}" 2>/dev/null)
    if [ "${count:-0}" -ge 1000 ]; then
      seen=1
    elif [ $seen = 1 ] && [ -n "$count" ]; then
      break
    fi
    [ $tries -lt 240 ] || fail "loading not over after 60 seconds"
    tries=$((tries + 1))
    sleep 0.25
  done
  sleep 2
  tap Down; tap Return; tap Up; tap Return    # name entry: "Oame", which submits
  sleep 1
  tap Up; tap Return                          # "Start Game": the type list and its board
  # The board slides in; give it (and a late reply) up to five seconds.
  for _ in $(seq 20); do
    sleep 0.25
    "$colour" --blended "$window" "${name_colour[@]}" "$dir/board.ppm" >"$dir/count" || fail "no picture"
    [ "$(cat "$dir/count")" -ge "$enough_names" ] && break
  done
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null
  game_pid=
}

"$scores" --db "$work/scores.db" --listen 127.0.0.1:0 >"$work/server.log" 2>&1 &
server_pid=$!
port=
for _ in $(seq 100); do
  port=$(sed -n 's/^listening on 127\.0\.0\.1://p' "$work/server.log")
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || fail "the score server did not start: $(cat "$work/server.log")"
"$submit" "$port" 1 Bea 700 20 >/dev/null || fail "Bea's scores were refused"
"$submit" "$port" 2 Cyd 400 10 >/dev/null || fail "Cyd's scores were refused"

board_names offline "http://127.0.0.1:1"
board_names online "http://127.0.0.1:$port"
offline=$(cat "$work/offline/count")
online=$(cat "$work/online/count")
grep -q ' game=511 200 tables ' "$work/server.log" ||
  fail "the game's submission did not reach the server: $(cat "$work/server.log")"
[ "$online" -ge $((offline + enough_names)) ] ||
  fail "no names in the Online column: $online name pixels online, $offline offline"
echo "ok: $online name pixels with the server, $offline without"
