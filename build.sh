#!/usr/bin/env bash
# Set-up, build, run and test on Debian 12.
#   ./build.sh run   installs what the program needs, builds and starts it
#   ./build.sh test  installs what the program and its tests need, builds
#                    everything and runs every test
#   ./build.sh build installs what the program and its tests need and builds
#                    everything
# The program's packages are listed in tools/debian-packages.txt, those the
# tests and benchmarks need besides in tools/debian-packages-tests.txt.
set -euo pipefail
cd "$(dirname "$0")"
mode=${1:-build}
[ $# -gt 0 ] && shift

install_packages() {
  local wanted=() missing=() p
  mapfile -t wanted < <(cat "$@" | grep -v -E '^\s*(#|$)')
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

# build ON|OFF: with or without the tests and benchmarks.
build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKELVOR_BUILD_TESTS="$1" -DKELVOR_BUILD_BENCH="$1"
  cmake --build build -j"$(nproc)"
}

case "$mode" in
  run)
    install_packages tools/debian-packages.txt
    build OFF
    exec ./build/KelvorM "$@"
    ;;
  test)
    install_packages tools/debian-packages.txt tools/debian-packages-tests.txt
    build ON
    cd build
    ctest --output-on-failure -j"$(nproc)" "$@"
    ;;
  build)
    install_packages tools/debian-packages.txt tools/debian-packages-tests.txt
    build ON
    ;;
  *)
    echo "usage: $0 run|test|build" >&2
    exit 2
    ;;
esac
