#!/bin/sh
# Configures and builds.
#
#   scripts/build.sh          build/: the program, its tests and the benchmarks,
#                             Release at the top CMakeLists' level (-O1, no
#                             debug information): quick to compile, and the
#                             program runs well enough at this level
#   scripts/build.sh bench    build-bench/: the program and the benchmarks at
#                             -O2, no tests; benchmark figures come from here
#
# Both compile each library in small unity batches and use ccache when it is
# installed (docs/building.md). BELMOOR_UNITY_BATCH_SIZE in the environment
# sets the files per batch of build/ (4 by default; CI, which always builds
# from nothing, takes larger batches). A developer who wants a debugger configures a
# build directory of their own with -DCMAKE_BUILD_TYPE=Debug.
set -eu
cd "$(dirname "$0")/.."
case "${1:-}" in
  "")
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DBELMOOR_UNITY_BATCH_SIZE="${BELMOOR_UNITY_BATCH_SIZE:-4}" >/dev/null
    cmake --build build
    ;;
  bench)
    cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DBELMOOR_BUILD_TESTS=OFF >/dev/null
    cmake --build build-bench --target benchmarks
    ;;
  *)
    echo "usage: $0 [bench]" >&2
    exit 2
    ;;
esac
