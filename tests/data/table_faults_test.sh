#!/usr/bin/env bash
# The church year table's checks, through the generator the build runs:
# every fixture in FAULTS is refused, with exactly the faults its lines
# announce ("# fault: message" on the faulty line) and no table written;
# the real data is accepted.
#   table_faults_test.sh GENERATOR FAULTS DATA
set -uo pipefail
generator=$1 faults=$2 data=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# refused FILE EXPECTED: the generator refuses FILE, reporting exactly the
# lines of EXPECTED ("FILE:LINE: message", one a line, in the order of the
# lines) and writing nothing.
refused() {
  local file=$1 expected=$2 status
  rm -f "$work/rows.hpp"
  "$generator" "$file" "$work/rows.hpp" 2>"$work/stderr"
  status=$?
  [[ $status -eq 1 ]] || fail "$file: exit status $status, not 1"
  [[ ! -e $work/rows.hpp ]] || fail "$file: a table was written"
  local reported
  reported=$(grep -E "^$(printf '%s' "$file" | sed 's/[][\.*^$/]/\\&/g'):[0-9]+: " "$work/stderr" |
    sort -t: -k2,2n -s)
  if [[ "$reported" != "$expected" ]]; then
    fail "$file: faults reported differ from those expected"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$reported") >&2
  fi
}

for fixture in "$faults"/*.txt; do
  expected=$(awk -v f="$fixture" '
    { at = index($0, "# fault: ") }
    at { print f ":" NR ": " substr($0, at + 9) }' "$fixture")
  [[ -n $expected ]] || fail "$fixture announces no fault"
  refused "$fixture" "$expected"
done

# Bytes that are not UTF-8, and a file with no day at all.
printf '12-25 | great | Χριστούγεννα | Χρήστος\n01-01 | feast | \xce | Βασίλειος\n' \
  >"$work/bytes.txt"
refused "$work/bytes.txt" "$work/bytes.txt:2: not valid UTF-8"
printf '# nothing but a comment\n' >"$work/empty.txt"
"$generator" "$work/empty.txt" "$work/rows.hpp" 2>"$work/stderr" &&
  fail "a table without days was accepted"
grep -qx "$work/empty.txt: no day in the table" "$work/stderr" ||
  fail "a table without days: $(cat "$work/stderr")"

# The real table.
if ! "$generator" "$data" "$work/rows.hpp" 2>"$work/stderr"; then
  fail "$data refused:"
  cat "$work/stderr" >&2
elif ! grep -q 'commemorationRows' "$work/rows.hpp"; then
  fail "$data: no rows written"
fi

if [[ $failures -ne 0 ]]; then
  echo "$failures failures" >&2
  exit 1
fi
echo "table checks: all faults found, the real table accepted"
