#!/bin/sh
# A private PostgreSQL cluster for the tests, in a folder of its own.
#
#   scripts/pg-test-cluster.sh start DIR   makes the cluster in DIR (first time) and starts it
#   scripts/pg-test-cluster.sh stop DIR    stops it (nothing when it does not run)
#   scripts/pg-test-cluster.sh env DIR     prints the environment the tests run with
#   scripts/pg-test-cluster.sh start-durable DIR
#                                          starts it as an office's server runs:
#                                          every commit flushed to the disk
#
# The server listens only on a Unix socket in DIR/sock, so it meets no other
# server on this machine whatever its port. PostgreSQL refuses to run as root:
# run as root, the cluster belongs to the server package's user "postgres".
# For the tests durability is switched off: the cluster lives only as long as
# the test run. Benchmark figures are taken on a durable cluster (fsync,
# synchronous_commit and full-page writes on, the server's defaults), since a
# commit's wait for the disk is part of what a user meets.
set -eu
usage="usage: pg-test-cluster.sh start|start-durable|stop|env DIR"
action=${1:?$usage}
dir=${2:?$usage}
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
  start | start-durable)
    mkdir -p "$dir/sock"
    if [ "$(id -u)" -eq 0 ]; then chown -R "$owner" "$dir"; fi
    if [ ! -f "$dir/data/PG_VERSION" ]; then
      as_owner "$bindir/initdb" -D "$dir/data" -U "$owner" --auth=trust \
        --encoding=UTF8 --locale=C >"$dir/initdb.log" 2>&1
    fi
    if [ "$action" = start ]; then
      durability="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    else
      durability="-c fsync=on -c synchronous_commit=on -c full_page_writes=on"
    fi
    as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -s \
      -o "-c listen_addresses='' -k $dir/sock -p $port $durability \
          -c max_connections=200" start
    ;;
  stop)
    if [ -f "$dir/data/postmaster.pid" ]; then
      as_owner "$bindir/pg_ctl" -D "$dir/data" -w -s -m fast stop
    fi
    ;;
  env)
    echo "BELMOOR_TEST_DB=postgres; export BELMOOR_TEST_DB"
    echo "PGHOST='$dir/sock'; export PGHOST"
    echo "PGPORT=$port; export PGPORT"
    echo "PGUSER=$owner; export PGUSER"
    ;;
  *)
    echo "$usage" >&2
    exit 2
    ;;
esac
