#!/bin/sh
# Runs clang-tidy with the checks of .clang-tidy over every source file of
# the project, or over the files given:
#
#   scripts/tidy.sh
#   scripts/tidy.sh common/numbers.cpp shell/frmMain.cpp
#
# It needs a compile command per file, which a unity build does not give:
# it configures build-tidy/ without unity batches and builds there only what
# the compiler needs besides our sources (the moc output). Fails when a
# check reports something. Not part of the test run: over the whole tree it
# takes about half an hour on two cores.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=${TIDY_JOBS:-$(nproc)}

# Without origin dependencies a target's moc step does not wait for (and
# build) the libraries it links: the moc output is all clang-tidy needs.
cmake -S . -B build-tidy -G Ninja -DCMAKE_BUILD_TYPE=Release -DBELMOOR_UNITY_BUILD=OFF \
  -DCMAKE_AUTOGEN_ORIGIN_DEPENDS=OFF >/dev/null
ninja -C build-tidy -j "$jobs" $(ninja -C build-tidy -t targets all | sed -n 's/^\([A-Za-z0-9_]*_autogen\): phony$/\1/p') >/dev/null

folders='(app|bench|business|common|core|documents|masterdata|masters|platform|reports|schema|shell|slips|tests|tools)'
if [ $# -eq 0 ]; then
  set -- "^$root/$folders/.*\\.cpp\$"
else
  files=""
  for f in "$@"; do files="$files ^$(realpath "$f")\$"; done
  # shellcheck disable=SC2086
  set -- $files
fi
out=$(mktemp)
trap 'rm -f "$out"' EXIT
run-clang-tidy -p build-tidy -quiet -j "$jobs" -header-filter="^$root/$folders/" "$@" 2>&1 |
  sed 's/\x1b\[[0-9;]*m//g' |
  grep -Ev '^(clang-tidy-[0-9]+ |[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed [0-9]+ warnings|Use -header-filter)' >"$out" || true
if grep -qE '(warning|error):' "$out"; then
  cat "$out"
  echo "clang-tidy: $(grep -cE '(warning|error):' "$out") findings"
  exit 1
fi
echo "clang-tidy: nothing to report"
