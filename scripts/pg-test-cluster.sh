#!/bin/sh
# A private PostgreSQL cluster for the tests, in a folder of its own.
#
#   scripts/pg-test-cluster.sh start DIR [durable]
#                                          makes the cluster in DIR (first time) and starts it
#   scripts/pg-test-cluster.sh stop DIR    stops it (nothing when it does not run)
#   scripts/pg-test-cluster.sh crash DIR   stops it at once, as a power cut would: no
#                                          checkpoint, the next start recovers from the WAL
#   scripts/pg-test-cluster.sh env DIR     prints the environment the tests run with
#
# The server listens only on a Unix socket in DIR/sock, so it meets no other
# server on this machine whatever its port. PostgreSQL refuses to run as root:
# run as root, the cluster belongs to the server package's user "postgres".
# Durability is switched off, for speed: the cluster lives only as long as the
# test run, and a server that crashes loses the saves it acknowledged last.
# A cluster made "durable" keeps the server's safe settings, for the tests
# that crash the server itself.
set -eu
action=${1:?usage: pg-test-cluster.sh start|stop|crash|env DIR [durable]}
dir=${2:?usage: pg-test-cluster.sh start|stop|crash|env DIR [durable]}
port=5432
bindir=$(pg_config --bindir)

if [ "$(id -u)" -eq 0 ]; then
  owner=postgres
  as_owner() { runuser -u "$owner" -- "$@"; }
else
  owner=$(id -un)
  as_owner() { "$@"; }
fi

case "$action" in
  start)
    mkdir -p "$dir/sock"
    if [ ! -f "$dir/data/PG_VERSION" ] && [ "${3:-}" = durable ]; then : >"$dir/durable"; fi
    if [ "$(id -u)" -eq 0 ]; then chown -R "$owner" "$dir"; fi
    # A cluster made for one test run need not reach the disk before it
    # starts (--no-sync); what a durable one acknowledges later does.
    if [ ! -f "$dir/data/PG_VERSION" ]; then
      as_owner "$bindir/initdb" -D "$dir/data" -U "$owner" --auth=trust --no-sync \
        --encoding=UTF8 --locale=C >"$dir/initdb.log" 2>&1
    fi
    # A durable cluster syncs its files after a crash with one call for the
    # file system instead of one per file.
    settings="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    if [ -f "$dir/durable" ]; then settings="-c recovery_init_sync_method=syncfs"; fi
    as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -s \
      -o "-c listen_addresses='' -k $dir/sock -p $port $settings -c max_connections=200" start
    ;;
  stop)
    if [ -f "$dir/data/postmaster.pid" ]; then
      as_owner "$bindir/pg_ctl" -D "$dir/data" -w -s -m fast stop
    fi
    ;;
  crash)
    if [ -f "$dir/data/postmaster.pid" ]; then
      as_owner "$bindir/pg_ctl" -D "$dir/data" -w -s -m immediate stop
    fi
    ;;
  env)
    echo "BELMOOR_TEST_DB=postgres; export BELMOOR_TEST_DB"
    echo "PGHOST='$dir/sock'; export PGHOST"
    echo "PGPORT=$port; export PGPORT"
    echo "PGUSER=$owner; export PGUSER"
    ;;
  *)
    echo "usage: pg-test-cluster.sh start|stop|crash|env DIR [durable]" >&2
    exit 2
    ;;
esac
