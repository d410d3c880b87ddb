#!/bin/sh
# Installs what is needed, builds, and runs every test; fails on any failure.
# Every test runs on SQLite first; then the whole suite runs again with the
# main database of every database test on a private PostgreSQL server that
# lives only as long as this run.
set -eu
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh

# The tests' databases and files go to a folder in memory where the machine
# has one. Nearly every test makes a database of its own, and the disk's
# flushes took most of a run's time (about three times the test's own work).
# The tests kill processes and cut connections, never the machine, so what
# they check does not depend on the disk.
work=""
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  work=$(mktemp -d /dev/shm/belmoor-tests.XXXXXX)
  # The test servers run as their own user and must reach their folders.
  chmod 755 "$work"
  TMPDIR=$work
  export TMPDIR
fi
cluster=""
# Removed also when a test fails or the run is interrupted.
cleanup() {
  if [ -n "$cluster" ]; then
    scripts/pg-test-cluster.sh stop "$cluster" || true
    rm -rf "$cluster"
  fi
  if [ -n "$work" ]; then rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM
# A test that never ends is stopped after five minutes (the slowest takes
# about one) and runs once more; a second time out fails the run. Either way
# the run ends, and its last lines name every test that timed out.
run_pass() {
  log="build/Testing/$1-pass.log"
  status=0
  ctest --test-dir build --output-on-failure --timeout 300 --repeat after-timeout:2 \
    -j "$(nproc)" -O "$log" || status=$?
  if grep -q '\*\*\*Timeout' "$log"; then
    echo "== Timed out on $1:"
    grep '\*\*\*Timeout' "$log"
  fi
  return "$status"
}

echo "== Tests on SQLite"
run_pass sqlite

echo "== Tests on PostgreSQL"
cluster=$(mktemp -d)
scripts/pg-test-cluster.sh start "$cluster"
eval "$(scripts/pg-test-cluster.sh env "$cluster")"
run_pass postgresql
