#!/bin/sh
# Installs what is needed, builds, and runs every test; fails on any failure.
set -eu
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
