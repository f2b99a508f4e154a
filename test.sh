#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Window tests get a
# virtual display; OpenAL gets its null driver where there is no sound card.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh test
scripts/build.sh
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
cd build
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j"$(nproc)"
