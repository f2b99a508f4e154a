#!/usr/bin/env bash
# Builds and runs every benchmark; the ones that open a window get a virtual
# display. Figures are printed, never checked.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
scripts/build.sh
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
for bench in unpack_bench loading_bench gameplay_bench score_store_bench; do
  echo "== $bench"
  build/bin/$bench
done
# The score server as its own process; its pre-filled files are kept between
# runs. Its tail figures are only as good as the machine is quiet.
echo "== scores_bench (load average $(cut -d' ' -f1-3 /proc/loadavg))"
build/bin/scores_bench build/bench-cache
for bench in display_list_bench render_bench music_start_bench; do
  echo "== $bench"
  xvfb-run -a -s "-screen 0 1280x1024x24" build/bin/$bench
done
echo "== play_bench"
xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/play_bench
echo "== SDL2 pair"
bench/sdl_pair.sh build/bin
echo "== idle CPU and peak memory of the real game"
xvfb-run -a -s "-screen 0 1280x1024x24" bench/idle_and_memory.sh build/bin
