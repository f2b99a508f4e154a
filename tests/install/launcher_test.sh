#!/bin/bash
# The launcher the desktop entry runs: whatever folder it is started from and
# however it is reached, it starts the game beside it, with the arguments it
# was given, in the player's data folder ($XDG_DATA_HOME/brondel, or
# ~/.local/share/brondel when that variable is unset, empty or relative),
# making that folder for the player alone.
# Usage: launcher_test.sh <brondel-launch>
set -u
launcher=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# An installed layout with a stand-in game that reports where it runs.
mkdir -p "$work/prefix/games" "$work/prefix/bin" "$work/home" "$work/elsewhere"
cp "$launcher" "$work/prefix/games/brondel-launch"
cat >"$work/prefix/games/brondel" <<'EOF'
#!/bin/sh
printf '%s\n' "$PWD" "$#" "$@"
EOF
chmod +x "$work/prefix/games/brondel"
ln -s ../games/brondel-launch "$work/prefix/bin/play-brondel"

home=$work/home
# how the launcher is reached | XDG_DATA_HOME ("unset" for none) | expected folder
cases=(
  "$work/prefix/games/brondel-launch|unset|$home/.local/share/brondel"
  "$work/prefix/games/brondel-launch||$home/.local/share/brondel"
  "$work/prefix/games/brondel-launch|relative/data|$home/.local/share/brondel"
  "$work/prefix/games/brondel-launch|$work/xdg|$work/xdg/brondel"
  "../prefix/games/brondel-launch|$work/xdg|$work/xdg/brondel"
  "$work/prefix/bin/play-brondel|unset|$home/.local/share/brondel"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r program xdg want <<<"$entry"
  rm -rf "$home/.local" "$work/xdg"
  if [ "$xdg" = unset ]; then
    out=$(cd "$work/elsewhere" && env -u XDG_DATA_HOME HOME="$home" "$program" -x "two words" 2>&1)
  else
    out=$(cd "$work/elsewhere" && env XDG_DATA_HOME="$xdg" HOME="$home" "$program" -x "two words" 2>&1)
  fi
  expected=$(printf '%s\n' "$want" 2 -x "two words")
  if [ "$out" != "$expected" ]; then
    echo "FAIL: $program with XDG_DATA_HOME=$xdg gave:"$'\n'"$out"$'\n'"not:"$'\n'"$expected"
    failures=$((failures + 1))
  elif [ "$(stat -c %a "$want")" != 700 ]; then
    echo "FAIL: $want was made with mode $(stat -c %a "$want"), not 700"
    failures=$((failures + 1))
  fi
done

# Without a home and without XDG_DATA_HOME there is no player's folder: the
# game is not started in whatever folder this happens to be.
if out=$(cd "$work/elsewhere" && env -u HOME -u XDG_DATA_HOME "$work/prefix/games/brondel-launch" 2>&1); then
  echo "FAIL: started with no HOME: $out"
  failures=$((failures + 1))
fi

[ $failures -eq 0 ] && echo "ok: ${#cases[@]} ways of starting the launcher"
[ $failures -eq 0 ]
