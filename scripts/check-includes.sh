#!/bin/sh
# Two rules every source file keeps, checked as a test:
#  1. Logic code (every folder but ui/ subfolders, app/, tests/ and bench/)
#     uses Qt Core only: no file of it includes a Qt Widgets or printing header.
#  2. The folders form one order, and a file includes only folders allowed to
#     its own folder by the table below. A folder that is not in the table
#     fails the check: a new area takes its place in the order first.
set -eu
cd "$(dirname "$0")/.."

# folder | the folders its files may include besides its own
# Logic folders go upwards platform < core < common < business < the areas;
# a window folder (ui/) sits above its logic and uses the window folders
# below it; core/ui, the main window that opens every other window, sits
# above every window folder; app/ ties them together.
TABLE=$(cat <<'TABLE_END'
schema              |
platform            | schema
core                | schema platform
common              | schema platform core
business            | schema platform core common
masters/organisation| schema platform core common business
masters/customers   | schema platform core common business masters/organisation
masters/finance     | schema platform core common business masters/organisation masters/customers
masters/products    | schema platform core common business masters/organisation masters/customers masters/finance
slips/receipts      | schema platform core common business masters/organisation masters/customers masters/finance
slips/cashbook      | schema platform core common business masters/organisation masters/customers masters/finance
slips/samples       | schema platform core common business masters/organisation masters/customers masters/finance masters/products
slips/trade         | schema platform core common business masters/organisation masters/customers masters/finance masters/products
tools               | schema platform core common business
printing            | schema platform core common
tools/archiver      | schema platform core
platform/ui         | schema platform
common/ui           | schema platform core common business platform/ui
business/ui         | schema platform core common business platform/ui common/ui
masters/organisation/ui | schema platform core common business masters/organisation platform/ui common/ui
masters/customers/ui | schema platform core common business masters/organisation masters/customers platform/ui common/ui masters/organisation/ui
masters/finance/ui  | schema platform core common business masters/organisation masters/customers masters/finance platform/ui common/ui masters/organisation/ui masters/customers/ui
masters/products/ui | schema platform core common business masters/organisation masters/customers masters/finance masters/products platform/ui common/ui masters/organisation/ui masters/customers/ui masters/finance/ui
slips/receipts/ui   | schema platform core common business masters/organisation masters/customers masters/finance slips/receipts platform/ui common/ui masters/organisation/ui masters/customers/ui masters/finance/ui
slips/cashbook/ui   | schema platform core common business masters/organisation masters/customers masters/finance slips/cashbook platform/ui common/ui masters/organisation/ui masters/customers/ui masters/finance/ui
slips/samples/ui    | schema platform core common business masters/organisation masters/customers masters/finance masters/products slips/samples platform/ui common/ui masters/organisation/ui masters/customers/ui masters/finance/ui masters/products/ui
slips/trade/ui      | schema platform core common business masters/organisation masters/customers masters/finance masters/products slips/trade tools platform/ui common/ui masters/organisation/ui masters/customers/ui masters/finance/ui masters/products/ui tools/ui
printing/ui         | schema platform core common printing platform/ui common/ui
tools/ui            | schema platform core common business tools platform/ui common/ui
tools/archiver/ui   | schema platform core tools/archiver platform/ui
core/ui             | * -app
app                 | * -app/never
TABLE_END
)

status=0

# Rule 1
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
  status=1
fi

# Rule 2
folders=$(echo "$TABLE" | sed 's/[[:space:]]*|.*//')
# The folder of a source file: the longest folder of the table it lies in.
folder_of() {
  best=""
  for f in $folders; do
    case "$1" in
      "$f"/*) if [ ${#f} -gt ${#best} ]; then best=$f; fi ;;
    esac
  done
  echo "$best"
}
allowed_for() {
  echo "$TABLE" | awk -F'|' -v f="$1" '{ k=$1; gsub(/[[:space:]]+$/, "", k); if (k == f) print $2 }'
}
files=$(git ls-files '*.cpp' '*.h' | grep -Ev '^(tests|bench|cmake)/')
for file in $files; do
  own=$(folder_of "$file")
  if [ -z "$own" ]; then
    echo "$file: its folder has no place in the include order of scripts/check-includes.sh"
    status=1
    continue
  fi
  allowed=$(allowed_for "$own")
  for inc in $(grep -Eo '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$file" | sed 's/.*"\(.*\)"/\1/'); do
    target=$(folder_of "$inc")
    [ -z "$target" ] && continue          # a header beside the file or of a library
    [ "$target" = "$own" ] && continue
    ok=0
    case " $allowed " in
      *" * "*) ok=1
               for ex in $allowed; do
                 case "$ex" in -*) [ "${ex#-}" = "$target" ] && ok=0 ;; esac
               done ;;
      *" $target "*) ok=1 ;;
    esac
    if [ $ok -eq 0 ]; then
      echo "$file ($own) includes $inc ($target), which lies above it"
      status=1
    fi
  done
done

[ $status -eq 0 ] && echo "every file includes only what lies below it"
exit $status
