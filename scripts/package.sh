#!/usr/bin/env bash
# Builds the Debian packages brondel (the game) and brondel-scores (the score
# server and its systemd unit) into build-deb/packages, with Debian's own
# compiler flags, and lists what each one holds and depends on.
# Usage: scripts/package.sh [jobs]
# BRONDEL_WERROR=ON makes warnings errors, as CI does.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-$(nproc)}"
scripts/deps.sh test
scripts/deps.sh package

# CMake does not read CPPFLAGS (the fortify level among them): they go with
# the compiler flags, as Debian's own CMake builds do.
cppflags=$(dpkg-buildflags --get CPPFLAGS)
export CFLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags"
export CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags"
export LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"

rm -rf build-deb/packages
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DBRONDEL_TESTS=OFF -DBRONDEL_SERVER=ON -DBRONDEL_WERROR="${BRONDEL_WERROR:-OFF}" >/dev/null
cmake --build build-deb -j"$jobs"
(cd build-deb && cpack -G DEB >/dev/null)

for deb in build-deb/packages/*.deb; do
  echo "== $deb"
  dpkg-deb --field "$deb" Package Version Architecture Depends Installed-Size
  dpkg-deb --contents "$deb"
done
