#!/usr/bin/env bash
# Our renderer against SDL2's on the same 5,000 rotated sprites, launched in
# turns (ours, SDL2, ours, ...) so both meet the same load on the machine.
# Prints the median of each side's per-launch medians and the ratios.
# Usage: bench/sdl_pair.sh [build/bin] [launches of each]
set -euo pipefail
bin="${1:-build/bin}"
launches="${2:-5}"
if [[ ! -x "$bin/sprites_sdl" ]]; then
  echo "sdl pair: skipped, sprites_sdl not built (libsdl2-dev missing)"
  exit 0
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for ((i = 0; i < launches; i++)); do
  for side in sprites_ours sprites_sdl; do
    xvfb-run -a -s "-screen 0 1280x1024x24" "$bin/$side" >>"$out"
  done
done
awk '
  function median(list, n,   sorted, i, j, t) {
    for (i = 1; i <= n; i++) sorted[i] = list[i]
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++)
      if (sorted[j] < sorted[i]) { t = sorted[i]; sorted[i] = sorted[j]; sorted[j] = t }
    return sorted[int((n + 1) / 2)]
  }
  $1 == "ours" { oc[++o] = $3; ow[o] = $5 }
  $1 == "sdl2" { sc[++s] = $3; sw[s] = $5 }
  END {
    if (o == 0 || s == 0) { print "sdl pair: no figures (no display?)"; exit }
    ocpu = median(oc, o); owall = median(ow, o); scpu = median(sc, s); swall = median(sw, s)
    printf "5,000 rotated 72x72 sprites, medians of %d launches each (ms per frame)\n", o
    printf "  ours: submission CPU %.3f, frame wall %.3f\n", ocpu, owall
    printf "  SDL2: submission CPU %.3f, frame wall %.3f\n", scpu, swall
    printf "  ratio ours/SDL2: CPU %.2f (target <= 0.50), wall %.2f (target <= 0.85)\n",
           ocpu / scpu, owall / swall
  }' "$out"
