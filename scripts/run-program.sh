#!/bin/sh
# Installs what is needed, builds, prepares the program folder run/ (with the
# sample database on first use; an existing database is never replaced) and
# starts the program from it.
set -eu
cd "$(dirname "$0")/.."
scripts/setup-debian.sh
scripts/build.sh
cmake --install build --prefix run >/dev/null
run/belmoor-setup run
exec run/belmoor "$@"
