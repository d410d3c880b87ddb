#!/bin/sh
# Builds the benchmarks (scripts/build.sh bench) and runs every one of them
# in turn on a generated business, each with its output in a log file of its
# own, then prints which ran, how long each took and where its log is.
#
#   scripts/run-benchmarks.sh BUSINESS [CLOSED_BUSINESS]
#
# BUSINESS is a program folder made by build-bench/bench/gen_business; it is
# never written: a benchmark that writes (the report database, invoices,
# orders, a changed cash-book entry) runs on a fresh copy made for it in
# TMPDIR, and the benchmarks that copy the business themselves get it as it
# is. CLOSED_BUSINESS, when given, is taken by the benchmarks whose figures
# need closed months (month closing, cost of sales, stock reports); a
# business from today's generator has both, so it defaults to BUSINESS.
#
# The PostgreSQL pass of every benchmark that has one runs on a private
# durable cluster started for the run in TMPDIR (scripts/pg-test-cluster.sh)
# and stopped at the end. The environment may change the run:
#
#   RUNS=N          runs of each report benchmark (3)
#   REPEATS=N       repetitions of each row of slip_commit_bench (1000) and of
#                   pos_bench (2000)
#   ONLY="a b"      only these benchmarks (names as in bench/CMakeLists.txt)
#   SERVER=0        no PostgreSQL pass
#   LOGS=DIR        the log folder (build-bench/bench-logs/DATE-TIME)
#   TMPDIR=DIR      where the copies and the cluster go (/dev/shm: in memory)
#
# A full run on the default generated business takes about an hour and a
# half of a quiet machine; most of it is the copies to the server.
set -u
cd "$(dirname "$0")/.." || exit 1
root=$(pwd)
business=${1:?usage: scripts/run-benchmarks.sh BUSINESS [CLOSED_BUSINESS]}
closed=${2:-$business}
for folder in "$business" "$closed"; do
  if [ ! -f "$folder/DBS/dbMain.db" ]; then
    echo "$folder/DBS/dbMain.db: no generated business there" >&2
    exit 2
  fi
done
business=$(cd "$business" && pwd)
closed=$(cd "$closed" && pwd)
runs=${RUNS:-3}
repeats=${REPEATS:-1000}
pos_repeats=${REPEATS:-2000}
only=${ONLY:-}
server=${SERVER:-1}
logs=${LOGS:-$root/build-bench/bench-logs/$(date +%Y%m%d-%H%M%S)}
export TMPDIR="${TMPDIR:-/dev/shm}"

scripts/build.sh bench || exit 1
bin=$root/build-bench/bench
mkdir -p "$logs" || exit 1
work=$(mktemp -d "$TMPDIR/belmoor-benchmarks.XXXXXX") || exit 1
summary=$logs/summary.txt
: >"$summary"
failed=0

cleanup() {
  if [ -n "${cluster:-}" ]; then scripts/pg-test-cluster.sh stop "$cluster"; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

if [ "$server" != 0 ]; then
  cmake --build build-bench --target belmoor-setup || exit 1
  cluster=$work/pg
  mkdir -p "$cluster" && chmod 755 "$work" "$cluster"
  scripts/pg-test-cluster.sh start "$cluster" durable || exit 1
  eval "$(scripts/pg-test-cluster.sh env "$cluster")"
  pg=postgres
else
  # The benchmarks take libpq's environment for a server: none this time.
  unset PGHOST PGPORT PGUSER BELMOOR_TEST_DB 2>/dev/null
  pg=
fi

wanted() {
  [ -z "$only" ] && return 0
  for one in $only; do [ "$one" = "$1" ] && return 0; done
  return 1
}

# run LOGNAME COMMAND...: the command's output into LOGNAME.log, and its
# exit status and time into the summary.
run() {
  name=$1
  shift
  start=$(date +%s)
  echo "== $name: $*" | tee "$logs/$name.log"
  echo "   load $(cut -d' ' -f1-3 /proc/loadavg) at the start" >>"$logs/$name.log"
  "$@" >>"$logs/$name.log" 2>&1
  status=$?
  echo "   load $(cut -d' ' -f1-3 /proc/loadavg) at the end" >>"$logs/$name.log"
  seconds=$(($(date +%s) - start))
  outcome=ok
  if [ "$status" -ne 0 ]; then
    outcome="failed ($status)"
    failed=1
  fi
  printf '%-34s %-12s %6s s  %s\n' "$name" "$outcome" "$seconds" "$logs/$name.log" | tee -a "$summary"
  return "$status"
}

# A fresh copy of a business for a benchmark that writes into it.
copy_of() {
  rm -rf "$work/copy"
  cp -a "$1" "$work/copy" && echo "$work/copy"
}

# Benchmarks that make their own data.
wanted grid_bench && run grid_bench "$bin/grid_bench" 100000
wanted customers_bench && run customers_bench "$bin/customers_bench"
wanted product_bench && run product_bench "$bin/product_bench"
wanted catalogue_bench && run catalogue_bench "$bin/catalogue_bench"
# db_bench takes both engines unless told one.
engines=sqlite
[ -n "$pg" ] && engines=
wanted db_bench && run db_bench "$bin/db_bench" 1000 1000 10000 $engines

# Benchmarks that copy the business themselves, or only read it.
wanted posting_bench && run posting_bench "$bin/posting_bench" "$business"
wanted slip_commit_bench && run slip_commit_bench "$bin/slip_commit_bench" "$business" --repeats "$repeats"
if wanted slip_commit_bench && [ -n "$pg" ]; then
  # Its server pass copies a database of the server that holds the business,
  # analysed as the report benchmarks' copies are.
  run slip_commit_bench.copy-to-server "$root/build-bench/app/belmoor-setup" --server "$PGHOST" \
    --user "$PGUSER" --database belmoor_bench --copy "$business/DBS/dbMain.db" &&
    run slip_commit_bench.analyse psql -q -d belmoor_bench -c ANALYZE &&
    run slip_commit_bench.postgres "$bin/slip_commit_bench" "$business" --repeats "$repeats" \
      --server belmoor_bench
fi
# pos_bench's second argument is its repetitions, not runs.
wanted pos_bench && run pos_bench "$bin/pos_bench" "$business" "$pos_repeats"
wanted phone_list_bench && run phone_list_bench "$bin/phone_list_bench" "$business" "$runs" $pg
wanted costing_bench && run costing_bench "$bin/costing_bench" "$closed" "$runs" $pg
wanted closing_bench && run closing_bench "$bin/closing_bench" "$closed" "$runs" $pg

# Benchmarks that write into the business they are given: each on a copy.
for bench in cashbook_bench:- claim_bench:- statement_bench:- tax_bench:- tax_totals_bench:- \
  order_search_bench:- balances_bench:pg ledger_bench:pg sales_report_bench:pg \
  analysis_report_bench:pg funds_report_bench:pg stock_report_bench:pg-closed; do
  name=${bench%%:*}
  kind=${bench#*:}
  wanted "$name" || continue
  from=$business
  case $kind in *closed) from=$closed ;; esac
  extra=
  case $kind in pg*) extra=$pg ;; esac
  copy=$(copy_of "$from") || {
    echo "$name: $from cannot be copied" | tee -a "$summary"
    failed=1
    continue
  }
  run "$name" "$bin/$name" "$copy" "$runs" $extra
done

echo "logs and summary in $logs"
exit $failed
