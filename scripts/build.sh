#!/bin/sh
# Configures and builds into build/. Optimised lightly and without debug
# information: the build of every library and test stays quick on a small
# machine, and the program runs well enough at this level. A developer who
# wants a debugger configures a build directory of their own.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" >/dev/null
cmake --build build
