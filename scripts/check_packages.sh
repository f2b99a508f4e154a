#!/usr/bin/env bash
# Checks the Debian packages made by scripts/package.sh as a player and an
# operator meet them. The game's package is unpacked into an empty root, its
# desktop entry and AppStream metadata validated, and the game started from
# another folder through the launcher the desktop entry names, on a virtual
# display: it must run in the player's data folder, find all its data, show
# its loading screen and pass on to the title, and end with F4. The server's
# package: its unit is verified by systemd and the program starts and stops.
# Usage: scripts/check_packages.sh [window_colour program]
#   (window_colour comes with the tests: build/bin/window_colour by default)
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
colour=$(realpath "${1:-build/bin/window_colour}")
packages=build-deb/packages
work=$(mktemp -d)
pid=
cleanup() {
  [[ -n "$pid" ]] && kill -9 "$pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
running() {
  [[ -e "/proc/$pid" ]] && ! grep -q '^State:.*zombie' "/proc/$pid/status" 2>/dev/null
}
# Pixels of the loading screen's sand backdrop in the window.
sand() {
  "$colour" "$window" 180 160 120 2>/dev/null || echo 0
}

echo "== brondel"
game=$work/game
dpkg-deb -x "$(ls $packages/brondel_*.deb)" "$game"
desktop-file-validate "$game"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$game"/usr/share/metainfo/*.metainfo.xml
for size in 16 24 32 48 64 128 256; do
  [[ -s "$game/usr/share/icons/hicolor/${size}x$size/apps/brondel.png" ]] || fail "no $size-pixel icon"
done
exec_line=$(grep '^Exec=' "$game"/usr/share/applications/*.desktop)
[[ "$exec_line" == "Exec=/usr/games/brondel-launch" ]] || fail "the desktop entry runs ${exec_line#Exec=}"

home=$work/home
started_in=$work/elsewhere
mkdir -p "$home" "$started_in"
(cd "$started_in" && exec env -u XDG_DATA_HOME HOME="$home" ALSOFT_DRIVERS=null \
  "$game/usr/games/brondel-launch" >"$work/out" 2>"$work/err") &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Brondel$' | head -n 1)
[[ -n "$window" ]] || fail "no window titled Brondel: $(cat "$work/err")"
[[ "$(readlink "/proc/$pid/cwd")" == "$home/.local/share/brondel" ]] ||
  fail "the game runs in $(readlink "/proc/$pid/cwd"), not the player's data folder"
# The backdrop fills most of the window while loading, and is gone once the
# title (drawn from the data files) takes over.
loading=0
for _ in $(seq 240); do
  count=$(sand)
  if ((count >= 50000)); then
    loading=1
  elif ((loading && count < 1000)); then
    break
  fi
  sleep 0.25
done
((loading)) || fail "the loading screen never showed"
((count < 1000)) || fail "loading not over after 60 seconds"
for _ in $(seq 40); do
  running || break
  xdotool key F4 >/dev/null 2>&1 || true
  sleep 0.25
done
running && fail "F4 did not end the game"
wait "$pid" || fail "the game ended with exit code $?: $(cat "$work/err")"
pid=
if grep -q 'data file' "$work/err"; then fail "data files not found: $(cat "$work/err")"; fi
echo "ok: the installed game found its data, showed its loading screen and its title"

echo "== brondel-scores"
server=$work/server
dpkg-deb -x "$(ls $packages/brondel-scores_*.deb)" "$server"
unit=$(cd "$server" && find . -path '*/systemd/system/brondel-scores.service')
[[ -n "$unit" ]] || fail "no brondel-scores.service in the package"
# The unit's own dependencies come from the system it would run on.
cp -n /lib/systemd/system/*.target "$(dirname "$server/$unit")/"
report=$(systemd-analyze verify --root="$server" brondel-scores.service 2>&1) ||
  fail "systemd-analyze verify: $report"
[[ -z "$report" ]] || fail "systemd-analyze verify: $report"
"$server/usr/bin/brondel-scores" --db "$work/scores.db" --listen 127.0.0.1:0 >"$work/server.log" 2>&1 &
pid=$!
for _ in $(seq 100); do
  grep -q '^listening on 127\.0\.0\.1:' "$work/server.log" && break
  sleep 0.1
done
grep -q '^listening on' "$work/server.log" || fail "the server did not start: $(cat "$work/server.log")"
kill -TERM "$pid"
wait "$pid" || fail "the server ended with exit code $? on SIGTERM"
pid=
echo "ok: the unit verifies, the packaged server starts and stops"
