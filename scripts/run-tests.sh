#!/bin/sh
# Installs what is needed, builds, and runs every test; fails on any failure.
# Every test runs on SQLite first; then the whole suite runs again with the
# main database of every database test on a private PostgreSQL server that
# lives only as long as this run.
set -eu
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh

echo "== Tests on SQLite"
ctest --test-dir build --output-on-failure -j "$(nproc)"

echo "== Tests on PostgreSQL"
cluster=$(mktemp -d)
# Stopped and removed also when a test fails or the run is interrupted.
trap 'scripts/pg-test-cluster.sh stop "$cluster" || true; rm -rf "$cluster"' EXIT
trap 'exit 1' INT TERM
scripts/pg-test-cluster.sh start "$cluster"
eval "$(scripts/pg-test-cluster.sh env "$cluster")"
ctest --test-dir build --output-on-failure -j "$(nproc)"
