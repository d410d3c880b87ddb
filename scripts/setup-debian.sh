#!/bin/sh
# Installs every Debian 12 package the program needs to build, run and test.
# Safe to run again: apt-get leaves installed packages as they are.
set -eu
PACKAGES="
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libqt6serialport6-dev libqt6svg6 libgl-dev qt6-translations-l10n
  libsqlite3-dev libpq-dev postgresql libxlsxwriter-dev libarchive-dev libsodium-dev
  libgtest-dev googletest
  fonts-nanum fonts-nanum-coding poppler-utils
  xvfb xauth
"
if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  # shellcheck disable=SC2086
  $SUDO apt-get install -y -qq --no-install-recommends $missing
fi
