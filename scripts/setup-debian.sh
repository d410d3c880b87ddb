#!/bin/sh
# Installs every Debian 12 package the program needs to build, run and test.
#
#   scripts/setup-debian.sh           installs what is missing; on a machine
#                                     that has everything it calls neither
#                                     apt-get nor sudo
#   scripts/setup-debian.sh --check   lists the packages that are not
#                                     installed, one a line, and fails when
#                                     there are any; installs nothing
#
# Every name is a real package, never one that another package only
# provides: dpkg never reports such a name installed, so a single one would
# send every run of the test and program scripts through sudo and apt-get
# again. The test `setup_finds_every_package_installed` fails on such a name.
set -eu
PACKAGES="
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-serialport-dev libqt6svg6 libgl-dev qt6-translations-l10n
  libsqlite3-dev libpq-dev postgresql libxlsxwriter-dev libarchive-dev libsodium-dev
  libgtest-dev googletest
  fonts-nanum fonts-nanum-coding poppler-utils
  xvfb xauth
"
case "${1:-}" in
  "") check=false ;;
  --check) check=true ;;
  *)
    echo "usage: $0 [--check]" >&2
    exit 2
    ;;
esac

# One question to dpkg for all names: the tests run this on every pass, and
# a process per name took seconds on a busy machine. dpkg answers nothing
# for a name it has never heard of. A package held at its version ("hold ok
# installed") is there all the same: only the last two words of its status
# say whether it is unpacked and configured.
# shellcheck disable=SC2086
installed=$(dpkg-query -W -f='${Package} ${Status}\n' $PACKAGES 2>/dev/null |
  awk '$(NF - 1) == "ok" && $NF == "installed" { printf " %s", $1 }')
missing=""
for p in $PACKAGES; do
  case "$installed " in
    *" $p "*) ;;
    *) missing="$missing $p" ;;
  esac
done

if $check; then
  [ -z "$missing" ] && exit 0
  for p in $missing; do echo "$p"; done
  echo "$0: not installed (run $0 to install them)" >&2
  exit 1
fi
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# shellcheck disable=SC2086
$SUDO apt-get install -y -qq --no-install-recommends $missing
