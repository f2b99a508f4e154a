#!/usr/bin/env bash
# Configures and builds into build/.
# Usage: scripts/build.sh [game]   ("game" builds the game alone, without tests)
# The full build makes warnings errors, as CI does; the game alone is the
# player's build (play.sh), where another compiler's warnings only show.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ "${1:-}" == "game" ]]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRONDEL_TESTS=OFF >/dev/null
  cmake --build build -j"$(nproc)" --target brondel
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRONDEL_TESTS=ON -DBRONDEL_WERROR=ON >/dev/null
  cmake --build build -j"$(nproc)"
fi
