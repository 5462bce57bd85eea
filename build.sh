#!/usr/bin/env bash
# Set-up, build, run and test on Debian 12.
#   ./build.sh run   installs the packages, builds and starts the program
#   ./build.sh test  installs the packages, builds and runs every test
#   ./build.sh build installs the packages and builds
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-build}
[ $# -gt 0 ] && shift

install_packages() {
  local wanted=() missing=() p
  mapfile -t wanted < <(grep -v -E '^\s*(#|$)' tools/debian-packages.txt)
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q "${missing[@]}"
}

build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build -j"$(nproc)"
}

case "$mode" in
  run)
    install_packages
    build
    exec ./build/KelvorM "$@"
    ;;
  test)
    install_packages
    build
    cd build
    ctest --output-on-failure -j"$(nproc)" "$@"
    ;;
  build)
    install_packages
    build
    ;;
  *)
    echo "usage: $0 run|test|build" >&2
    exit 2
    ;;
esac
