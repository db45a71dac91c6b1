#!/usr/bin/env bash
# The checks of the fasting rules and the public holidays, through the
# generator the build runs: every fixture in FAULTS is refused, with exactly
# the faults its lines announce ("# fault: message" on the faulty line) and
# no table written; the real tables are accepted. A fixture's name says its
# table: fasting_*.txt or holidays_*.txt.
#   day_rules_faults_test.sh GENERATOR FAULTS FASTING_DATA HOLIDAY_DATA
set -uo pipefail
generator=$1 faults=$2 fasting=$3 holidays=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# refused MODE FILE EXPECTED: the generator refuses FILE, reporting exactly
# the lines of EXPECTED ("FILE:LINE: message", in the order of the lines)
# and writing nothing.
refused() {
  local mode=$1 file=$2 expected=$3 status reported
  rm -f "$work/rows.hpp"
  "$generator" "$mode" "$file" "$work/rows.hpp" 2>"$work/stderr"
  status=$?
  [[ $status -eq 1 ]] || fail "$file: exit status $status, not 1"
  [[ ! -e $work/rows.hpp ]] || fail "$file: a table was written"
  reported=$(grep -F "$file:" "$work/stderr" | grep -vF "$file: " |
    sort -t: -k2,2n -s)
  if [[ "$reported" != "$expected" ]]; then
    fail "$file: faults reported differ from those expected"
    diff <(printf '%s\n' "$expected") <(printf '%s\n' "$reported") >&2
  fi
}

for fixture in "$faults"/*.txt; do
  mode=${fixture##*/}
  mode=${mode%%_*}
  expected=$(awk -v f="$fixture" '
    { at = index($0, "# fault: ") }
    at { print f ":" NR ": " substr($0, at + 9) }' "$fixture")
  [[ -n $expected ]] || fail "$fixture announces no fault"
  refused "$mode" "$fixture" "$expected"
done

# Bytes that are not UTF-8, and tables without a line.
printf 'set | none | * |\nset | none | 01-06 | # \xce\n' >"$work/bytes.txt"
refused fasting "$work/bytes.txt" "$work/bytes.txt:2: not valid UTF-8"
printf '# nothing but a comment\n' >"$work/empty.txt"
for mode in fasting holidays; do
  "$generator" "$mode" "$work/empty.txt" "$work/rows.hpp" 2>"$work/stderr" &&
    fail "$mode: a table without lines was accepted"
  grep -qx "$work/empty.txt: no line in the table" "$work/stderr" ||
    fail "$mode: a table without lines: $(cat "$work/stderr")"
done
"$generator" fasts "$fasting" "$work/rows.hpp" 2>/dev/null
[[ $? -eq 2 ]] || fail "an unknown table was not a usage error"

# The real tables.
for pair in "fasting:$fasting:fastingRuleRows" "holidays:$holidays:holidayRows"; do
  IFS=: read -r mode data rows <<<"$pair"
  if ! "$generator" "$mode" "$data" "$work/rows.hpp" 2>"$work/stderr"; then
    fail "$data refused:"
    cat "$work/stderr" >&2
  elif ! grep -q "$rows" "$work/rows.hpp"; then
    fail "$data: no rows written"
  fi
done

if [[ $failures -ne 0 ]]; then
  echo "$failures failures" >&2
  exit 1
fi
echo "rule table checks: all faults found, the real tables accepted"
