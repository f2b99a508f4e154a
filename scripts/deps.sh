#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
# Usage: scripts/deps.sh [test|package]   ("test" adds what the tests need;
#        "package" gives only the tools that making and checking the Debian
#        packages adds to the test set: scripts/package.sh asks for both)
set -euo pipefail

packages=(cmake g++ make pkg-config libglfw3-dev libgl-dev libopenal-dev libstb-dev
          libvorbis-dev)
if [[ "${1:-}" == "test" ]]; then
  packages+=(libgtest-dev libbenchmark-dev libx11-dev xvfb xauth xdotool
            libboost-dev libsqlite3-dev clang libclang-rt-dev libsdl2-dev)
fi
if [[ "${1:-}" == "package" ]]; then
  packages=(dpkg-dev desktop-file-utils appstream systemd)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

line="apt-get install -y ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  echo "Missing packages. As root, run:" >&2
  echo "  apt-get update && $line" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
