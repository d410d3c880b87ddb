#!/bin/sh
# Two rules every source file keeps, checked as a test:
#  1. Logic code (every folder but the window folders — ui/ subfolders,
#     shell/, app/ — and tests/ and bench/) uses Qt Core only: no file of it
#     includes a Qt Widgets or printing header.
#  2. The folders form one order, the table below, and a file includes only
#     the folders its own folder's row names. A row names only rows above
#     it, and a logic folder names no window folder: the check fails on a
#     table that breaks this as on a file that reaches upwards. A folder that
#     is not in the table fails the check too: a new area takes its place in
#     the order first.
set -eu
cd "$(dirname "$0")/.."

# folder | the folders its files may include besides its own
# Each floor is a logic folder with its window folder (ui/) above it: a
# window folder uses its own logic and the floors below, never the logic of
# a floor above. The areas come in the order they build on each other:
# the reports and the printed documents below the slips, which print
# through them, so that no document reaches into a slip's editor. The
# shell (the main window, its menus, login and settings) and app/ (main()
# and the registration of every area's windows) are the top.
TABLE=$(cat <<'TABLE_END'
schema                  |
platform                | schema
platform/ui             | schema platform
core                    | schema platform
common                  | schema platform core
common/ui               | schema platform core common platform/ui
business                | schema platform core common
business/costing        | schema platform core common business
business/ui             | schema platform core common business platform/ui common/ui
masterdata              | schema platform core common business
masterdata/ui           | schema platform core common business masterdata platform/ui common/ui business/ui
tools                   | schema platform core common business business/costing
tools/ui                | schema platform core common business business/costing tools platform/ui common/ui business/ui
tools/archiver          | schema platform core
tools/archiver/ui       | schema platform core tools/archiver platform/ui
printing                | schema platform core common
printing/ui             | schema platform core common printing platform/ui common/ui
masters/organisation    | schema platform core common business business/costing masterdata
masters/organisation/ui | schema platform core common business business/costing masterdata masters/organisation platform/ui common/ui business/ui masterdata/ui
masters/customers       | schema platform core common business business/costing masterdata masters/organisation
masters/customers/ui    | schema platform core common business business/costing masterdata masters/organisation masters/customers platform/ui common/ui business/ui masterdata/ui masters/organisation/ui
masters/finance         | schema platform core common business business/costing masterdata masters/organisation masters/customers
masters/finance/ui      | schema platform core common business business/costing masterdata masters/organisation masters/customers masters/finance platform/ui common/ui business/ui masterdata/ui masters/organisation/ui masters/customers/ui
masters/products        | schema platform core common business business/costing masterdata masters/organisation masters/customers masters/finance
masters/products/ui     | schema platform core common business business/costing masterdata masters/organisation masters/customers masters/finance masters/products platform/ui common/ui business/ui masterdata/ui masters/organisation/ui masters/customers/ui masters/finance/ui
reports                 | schema platform core common business business/costing masterdata
reports/ui              | schema platform core common business business/costing masterdata reports platform/ui common/ui business/ui masterdata/ui
reports/balances        | schema platform core common business business/costing masterdata reports
reports/balances/ui     | schema platform core common business business/costing masterdata reports reports/balances platform/ui common/ui business/ui masterdata/ui reports/ui
reports/ledgers         | schema platform core common business business/costing masterdata reports
reports/ledgers/ui      | schema platform core common business business/costing masterdata reports reports/ledgers platform/ui common/ui business/ui masterdata/ui reports/ui
reports/sales           | schema platform core common business business/costing masterdata reports
reports/sales/ui        | schema platform core common business business/costing masterdata reports reports/sales platform/ui common/ui business/ui masterdata/ui reports/ui
reports/analysis        | schema platform core common business business/costing masterdata reports
reports/analysis/ui     | schema platform core common business business/costing masterdata reports reports/analysis platform/ui common/ui business/ui masterdata/ui reports/ui
documents               | schema platform core common business business/costing masterdata printing
documents/ui            | schema platform core common business business/costing masterdata printing documents platform/ui common/ui business/ui masterdata/ui printing/ui
documents/statements    | schema platform core common business business/costing masterdata printing documents
documents/statements/ui | schema platform core common business business/costing masterdata printing documents documents/statements platform/ui common/ui business/ui masterdata/ui printing/ui documents/ui
documents/taxinvoices   | schema platform core common business business/costing masterdata printing reports documents
documents/taxinvoices/ui | schema platform core common business business/costing masterdata printing reports documents documents/taxinvoices platform/ui common/ui business/ui masterdata/ui printing/ui reports/ui documents/ui masters/products/ui
slips/receipts          | schema platform core common business business/costing masterdata masters/organisation masters/customers masters/finance
slips/receipts/ui       | schema platform core common business business/costing masterdata masters/organisation masters/customers masters/finance slips/receipts platform/ui common/ui business/ui masterdata/ui masters/organisation/ui masters/customers/ui masters/finance/ui
slips/cashbook          | schema platform core common business business/costing masterdata masters/organisation masters/customers masters/finance
slips/cashbook/ui       | schema platform core common business business/costing masterdata masters/organisation masters/customers masters/finance slips/cashbook platform/ui common/ui business/ui masterdata/ui masters/organisation/ui masters/customers/ui masters/finance/ui
reports/funds           | schema platform core common business business/costing masterdata printing documents masters/organisation masters/customers masters/finance slips/cashbook reports
reports/funds/ui        | schema platform core common business business/costing masterdata printing documents masters/organisation masters/customers masters/finance slips/cashbook reports reports/funds platform/ui common/ui business/ui masterdata/ui printing/ui documents/ui reports/ui
slips/samples           | schema platform core common business business/costing masterdata masters/organisation masters/customers masters/finance masters/products
slips/samples/ui        | schema platform core common business business/costing masterdata masters/organisation masters/customers masters/finance masters/products slips/samples platform/ui common/ui business/ui masterdata/ui masters/organisation/ui masters/customers/ui masters/finance/ui masters/products/ui
slips/trade             | schema platform core common business business/costing masterdata masters/organisation masters/customers masters/finance masters/products
slips/trade/ui          | schema platform core common business business/costing masterdata masters/organisation masters/customers masters/finance masters/products slips/trade tools platform/ui common/ui business/ui masterdata/ui masters/organisation/ui masters/customers/ui masters/finance/ui masters/products/ui tools/ui
slips/orders            | schema platform core common business business/costing masterdata printing documents masters/organisation masters/customers masters/finance masters/products slips/trade
slips/orders/ui         | schema platform core common business business/costing masterdata printing documents masters/organisation masters/customers masters/finance masters/products slips/trade slips/orders tools platform/ui common/ui business/ui masterdata/ui printing/ui documents/ui masters/organisation/ui masters/customers/ui masters/finance/ui masters/products/ui slips/trade/ui tools/ui
slips/pos               | schema platform core common business masterdata printing documents masters/finance slips/receipts
slips/pos/ui            | schema platform core common business business/costing masterdata printing documents masters/organisation masters/customers masters/finance masters/products slips/receipts slips/pos platform/ui common/ui business/ui masterdata/ui printing/ui masters/organisation/ui masters/customers/ui masters/finance/ui masters/products/ui slips/receipts/ui
slips/estimates         | schema platform core common business business/costing masterdata printing documents masters/organisation masters/customers masters/finance masters/products
slips/estimates/ui      | schema platform core common business business/costing masterdata printing documents masters/organisation masters/customers masters/finance masters/products slips/estimates platform/ui common/ui business/ui masterdata/ui printing/ui masters/organisation/ui masters/customers/ui masters/finance/ui masters/products/ui
slips/moves             | schema platform core common business
slips/moves/ui          | schema platform core common business masters/products slips/moves platform/ui common/ui business/ui masters/organisation/ui masters/products/ui
slips/production        | schema platform core common business business/costing
slips/production/ui     | schema platform core common business masters/products slips/production platform/ui common/ui business/ui masters/organisation/ui masters/products/ui
reports/stock           | schema platform core common business business/costing masterdata reports masters/organisation masters/customers masters/finance masters/products slips/samples
reports/stock/ui        | schema platform core common business business/costing masterdata reports masters/organisation masters/customers masters/finance masters/products slips/samples reports/stock platform/ui common/ui business/ui masterdata/ui reports/ui masters/organisation/ui masters/customers/ui masters/finance/ui masters/products/ui slips/samples/ui
shell                   | schema platform core common tools platform/ui common/ui tools/ui
app                     | schema platform core common platform/ui common/ui tools/ui tools/archiver tools/archiver/ui printing/ui masters/organisation/ui masters/customers/ui masters/finance/ui masters/products/ui slips/receipts/ui slips/cashbook/ui slips/samples/ui slips/trade/ui shell reports/ui reports/balances/ui reports/ledgers/ui reports/sales/ui reports/analysis/ui documents/ui documents/statements/ui documents/taxinvoices/ui slips/orders/ui slips/estimates/ui slips/pos/ui slips/moves/ui slips/production/ui reports/stock/ui reports/funds/ui
TABLE_END
)

status=0
table_file=$(mktemp)
trap 'rm -f "$table_file"' EXIT
printf '%s\n' "$TABLE" >"$table_file"

# Rule 1
qt_include=$(find /usr/include -maxdepth 3 -type d -name QtWidgets -path '*qt6*' | head -n 1)
pattern='#[[:space:]]*include[[:space:]]*[<"](QtWidgets/|QtPrintSupport/'
if [ -n "$qt_include" ]; then
  for h in $(ls "$qt_include" | grep -v '\.h$'); do pattern="$pattern|$h[>\"]"; done
fi
pattern="$pattern)"
bad=$(find . -path ./build -prune -o -path './build-*' -prune -o -path ./run -prune \
        -o -path ./app -prune -o -path ./shell -prune -o -path ./tests -prune -o -path ./bench -prune \
        -o -path ./.git -prune -o -type d -name ui -prune \
        -o -type f \( -name '*.h' -o -name '*.cpp' \) -print |
      xargs grep -En "$pattern" 2>/dev/null || true)
if [ -n "$bad" ]; then
  echo "Logic files include widget headers:"
  echo "$bad"
  status=1
fi

# Rule 2: one pass over the table (its order first), then over every
# quoted include of the source files ("file include" per line, a file
# without includes as "file" alone).
files=$(git ls-files '*.cpp' '*.h' | grep -Ev '^(tests|bench|cmake)/')
# shellcheck disable=SC2086
{
  for file in $files; do echo "$file"; done
  grep -HEo '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' $files |
    sed 's/^\([^:]*\):.*"\(.*\)"$/\1 \2/'
} | awk -v table="$table_file" '
  function window(f) { return f ~ /(^|\/)ui$/ || f == "shell" || f == "app" }
  # The folder of a path: the longest folder of the table it lies in.
  function folder(path,   f, best) {
    best = ""
    for (f in row) if (index(path, f "/") == 1 && length(f) > length(best)) best = f
    return best
  }
  BEGIN {
    bad = 0
    while ((getline line < table) > 0) {
      split(line, part, "|")
      f = part[1]; gsub(/[[:space:]]+/, "", f)
      n = split(part[2], names, " ")
      for (i = 1; i <= n; i++) {
        if (!(names[i] in row)) {
          printf "the table of scripts/check-includes.sh names %s in the row of %s, above its own row\n", names[i], f
          bad = 1
        } else if (window(names[i]) && !window(f)) {
          printf "the table of scripts/check-includes.sh lets the logic folder %s use the window folder %s\n", f, names[i]
          bad = 1
        }
        allowed[f, names[i]] = 1
      }
      row[f] = 1
    }
  }
  {
    if (!($1 in own)) {
      own[$1] = folder($1)
      if (own[$1] == "") {
        printf "%s: its folder has no place in the include order of scripts/check-includes.sh\n", $1
        bad = 1
      }
    }
    if (NF < 2 || own[$1] == "") next
    target = folder($2)
    if (target == "" || target == own[$1] || (own[$1], target) in allowed) next
    printf "%s (%s) includes %s (%s), which lies above it\n", $1, own[$1], $2, target
    bad = 1
  }
  END { exit bad }
' || status=1

[ $status -eq 0 ] && echo "every file includes only what lies below it"
exit $status
