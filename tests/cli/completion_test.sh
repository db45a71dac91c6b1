#!/bin/bash
# The completion script completes what bash hands it: the words of the line
# and the index of the word under the cursor.
set -u
# shellcheck source=/dev/null
source "$1"

failures=0
# expect "WORDS..." CURRENT_INDEX "EXPECTED REPLIES"
expect() {
  local line=$1 index=$2 expected=$3
  read -r -a COMP_WORDS <<<"$line"
  if ((index >= ${#COMP_WORDS[@]})); then
    COMP_WORDS+=("")
  fi
  COMP_CWORD=$index
  COMPREPLY=()
  _diarkes
  local got="${COMPREPLY[*]}"
  if [[ $got != "$expected" ]]; then
    echo "'$line' word $index: got '$got', expected '$expected'"
    failures=$((failures + 1))
  fi
}

expect "diarkes --ea" 1 "--easter"
expect "diarkes --re" 1 "--reform"
expect "diarkes --j" 1 "--julian --json"
expect "diarkes --date 1924-03-10 --reform" 4 "1582 greece church"
expect "diarkes --date 1924-03-10 --reform g" 4 "greece"
expect "diarkes --date" 2 "today"
expect "diarkes --easter" 2 ""
expect "diarkes 19" 1 ""
expect "diarkes -" 1 "--help --version --date --julian --gregorian --reform --easter --feasts --name --old-calendar --json --ical"
expect "diarkes --n" 1 "--name"
expect "diarkes --date 2027-05-03 --o" 3 "--old-calendar"
expect "diarkes --name" 2 ""
expect "diarkes --feasts 5 2027 --i" 4 "--ical"

# Registered for the program's name.
complete -p diarkes | grep -q -- '-F _diarkes' || {
  echo "not registered for diarkes"
  failures=$((failures + 1))
}
exit $((failures > 0))
