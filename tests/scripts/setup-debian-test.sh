#!/bin/sh
# Tests of scripts/setup-debian.sh. apt-get and sudo are stand-ins first on
# PATH that only note their arguments, so no case installs anything or asks
# for a password.
#
#   setup-debian-test.sh installed   this machine, as the set-up left it:
#                                    every listed package shows as
#                                    installed, and a run calls neither
#                                    apt-get nor sudo (a name dpkg never
#                                    reports installed fails here)
#   setup-debian-test.sh answers     dpkg-query is a stand-in too, giving
#                                    each of dpkg's answers for every other
#                                    package: the missing ones, and only
#                                    they, are listed and installed
set -eu
setup="$(cd "$(dirname "$0")/../.." && pwd)/scripts/setup-debian.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fakes="$work/bin"
calls="$work/calls"
mkdir "$fakes"

cat >"$fakes/apt-get" <<'END'
#!/bin/sh
echo "apt-get $*" >>"$SETUP_TEST_CALLS"
END
cat >"$fakes/sudo" <<'END'
#!/bin/sh
echo "sudo $*" >>"$SETUP_TEST_CALLS"
exec "$@"
END
chmod +x "$fakes/apt-get" "$fakes/sudo"
SETUP_TEST_CALLS=$calls
export SETUP_TEST_CALLS

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Runs the set-up with the stand-ins; leaves its exit code in $rc, its
# output in $work/out and whatever it called in $calls.
run_setup() {
  : >"$calls"
  rc=0
  PATH="$fakes:$PATH" "$setup" "$@" >"$work/out" 2>"$work/err" </dev/null || rc=$?
}

case "${1:-}" in
installed)
  run_setup --check
  if [ "$rc" -ne 0 ] || [ -s "$work/out" ]; then
    fail "--check exits $rc on a set-up machine; not installed: $(tr '\n' ' ' <"$work/out")"
  fi
  run_setup
  if [ "$rc" -ne 0 ]; then fail "the set-up exits $rc on a set-up machine: $(cat "$work/err")"; fi
  if [ -s "$calls" ]; then
    fail "the set-up of a set-up machine called the package manager:"
    cat "$calls"
  fi
  ;;
answers)
  # The stand-in dpkg-query -W notes every name asked about and answers for
  # every second one with $MISSING_STATUS (or as dpkg does for a name it
  # has never heard of: an error, and exit 1 at the end), for the others
  # with $PRESENT_STATUS. It knows the fields ${Package} and ${Status}.
  cat >"$fakes/dpkg-query" <<'END'
#!/bin/sh
format='${Package}\t${Version}\n'
while [ $# -gt 0 ]; do
  case "$1" in
    -W | --show) ;;
    -f | --showformat) shift; format=$1 ;;
    -f=* | --showformat=*) format=${1#*=} ;;
    -f*) format=${1#-f} ;;
    -*) echo "dpkg-query stand-in: no option $1" >&2; exit 3 ;;
    *) break ;;
  esac
  shift
done
FORMAT=$format exec awk -v asked="$SETUP_TEST_ASKED" '
  function replace(s, from, to,   out, i) {
    out = ""
    while ((i = index(s, from)) > 0) {
      out = out substr(s, 1, i - 1) to
      s = substr(s, i + length(from))
    }
    return out s
  }
  BEGIN {
    n = 0
    while ((getline line < asked) > 0) n++
    close(asked)
    status = 0
    for (i = 1; i < ARGC; i++) {
      name = ARGV[i]
      print name >>asked
      if (++n % 2 == 1) answer = ENVIRON["PRESENT_STATUS"]
      else if (ENVIRON["MISSING_STATUS"] == "unknown") {
        print "dpkg-query: no packages found matching " name >"/dev/stderr"
        status = 1
        continue
      } else answer = ENVIRON["MISSING_STATUS"]
      line = replace(replace(ENVIRON["FORMAT"], "${Package}", name), "${Status}", answer)
      if (index(line, "${") > 0) {
        print "dpkg-query stand-in: only ${Package} and ${Status}, not " ENVIRON["FORMAT"] >"/dev/stderr"
        exit 3
      }
      printf "%s", replace(replace(line, "\\n", "\n"), "\\t", "\t")
    }
    exit status
  }' "$@"
END
  chmod +x "$fakes/dpkg-query"
  SETUP_TEST_ASKED="$work/asked"
  export SETUP_TEST_ASKED PRESENT_STATUS MISSING_STATUS
  if [ "$(id -u)" -eq 0 ]; then via=""; else via="sudo "; fi

  # present status | missing status
  while IFS='|' read -r PRESENT_STATUS MISSING_STATUS; do
    case_name="'$PRESENT_STATUS' beside '$MISSING_STATUS'"

    : >"$SETUP_TEST_ASKED"
    run_setup --check
    awk 'NR % 2 == 0' "$SETUP_TEST_ASKED" | sort >"$work/missing"
    if [ ! -s "$work/missing" ]; then fail "$case_name: the set-up asked dpkg about fewer than two packages"; fi
    if [ "$rc" -eq 0 ]; then fail "$case_name: --check exits 0 with packages missing"; fi
    if ! sort "$work/out" | cmp -s - "$work/missing"; then
      fail "$case_name: --check lists $(tr '\n' ' ' <"$work/out"), not $(tr '\n' ' ' <"$work/missing")"
    fi
    if [ -s "$calls" ]; then
      fail "$case_name: --check called the package manager:"
      cat "$calls"
    fi

    : >"$SETUP_TEST_ASKED"
    run_setup
    awk 'NR % 2 == 0' "$SETUP_TEST_ASKED" | sort >"$work/missing"
    if [ "$rc" -ne 0 ]; then fail "$case_name: the set-up exits $rc"; fi
    # The stand-in sudo notes its own call, then runs apt-get.
    grep '^apt-get install ' "$calls" | tr ' ' '\n' | grep -v '^-' | tail -n +3 | sort >"$work/installed" || true
    if ! cmp -s "$work/installed" "$work/missing"; then
      fail "$case_name: the set-up installs $(tr '\n' ' ' <"$work/installed"), not $(tr '\n' ' ' <"$work/missing")"
    fi
    for step in update install; do
      if ! grep -q "^${via}apt-get $step " "$calls"; then
        fail "$case_name: no '${via}apt-get $step' among the calls:"
        cat "$calls"
      fi
    done
    if [ -z "$via" ] && grep -q '^sudo ' "$calls"; then fail "$case_name: root's set-up went through sudo"; fi
  done <<'CASES'
install ok installed|unknown ok not-installed
hold ok installed|unknown
install ok installed|deinstall ok config-files
install ok installed|install ok half-configured
CASES
  ;;
*)
  echo "usage: $0 installed|answers" >&2
  exit 2
  ;;
esac

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "scripts/setup-debian.sh: every case holds"
