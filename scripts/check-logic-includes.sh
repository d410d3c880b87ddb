#!/bin/sh
# Logic code (every source folder but ui/ subfolders, app/, tests/ and bench/)
# may use Qt Core only: no file of it includes a Qt Widgets or printing header.
set -eu
cd "$(dirname "$0")/.."
qt_include=$(find /usr/include -maxdepth 3 -type d -name QtWidgets -path '*qt6*' | head -n 1)
pattern='#[[:space:]]*include[[:space:]]*[<"](QtWidgets/|QtPrintSupport/'
if [ -n "$qt_include" ]; then
  for h in $(ls "$qt_include" | grep -v '\.h$'); do pattern="$pattern|$h[>\"]"; done
fi
pattern="$pattern)"
bad=$(find . -path ./build -prune -o -path './build-*' -prune -o -path ./run -prune \
        -o -path ./app -prune -o -path ./tests -prune -o -path ./bench -prune -o -path ./.git -prune \
        -o -type d -name ui -prune \
        -o -type f \( -name '*.h' -o -name '*.cpp' \) -print |
      xargs grep -En "$pattern" 2>/dev/null || true)
if [ -n "$bad" ]; then
  echo "Logic files include widget headers:"
  echo "$bad"
  exit 1
fi
echo "logic files include no widget headers"
