#!/bin/bash
# The completion script completes what bash hands it: the words of the line
# and the index of the word under the cursor.
set -u
# Month names are matched in small letters, which takes a UTF-8 locale.
export LC_ALL=C.UTF-8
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
expect "diarkes --date" 2 "today σήμερα"
expect "diarkes --date σ" 2 "σήμερα"
expect "diarkes --easter" 2 ""
expect "diarkes 19" 1 ""
expect "diarkes -" 1 "--help --version -3 --date --julian --gregorian --reform --easter --feasts --name --old-calendar --json --ics"
expect "diarkes --date 1.1.2000 --reform = g" 5 "greece"
expect "diarkes --date 1.1.2000 --reform = church -" 6 "--old-calendar --json"
expect "diarkes --date = 1.1.2000 -" 4 "--julian --gregorian --reform --old-calendar --json"
# After an option: the options that may still follow it, none twice, one
# form at a time, a date's calendar only once.
expect "diarkes --date --j" 2 "--julian --json"
expect "diarkes --date -" 2 "--julian --gregorian --reform --old-calendar --json"
expect "diarkes --date 10.3.1924 --julian -" 4 "--old-calendar --json"
expect "diarkes --date --reform church -" 4 "--old-calendar --json"
expect "diarkes --date 10.3.1924 --json --" 4 "--julian --gregorian --reform --old-calendar"
expect "diarkes --easter -" 2 "--json"
expect "diarkes --feasts 2000-2030 --" 3 "--old-calendar --json --ics"
expect "diarkes --json -" 2 "--date --julian --gregorian --reform --easter --feasts --name --old-calendar"
expect "diarkes --json --easter 2027 --j" 4 ""
expect "diarkes 3 1924 --" 3 "--reform"
# The printed forms: -3 with MONTH YEAR or nothing, nothing after it;
# --julian and --gregorian after YEAR, --reform after YEAR or MONTH YEAR.
expect "diarkes 3 1924 -" 3 "-3 --reform"
expect "diarkes 1924 --" 2 "--julian --gregorian --reform"
expect "diarkes 1924 --gregorian -" 3 ""
expect "diarkes -3 -" 2 ""
expect "diarkes -3 3 1924 -" 4 ""
expect "diarkes --reform church -" 3 "--date --old-calendar --json"
expect "diarkes --help -" 2 ""
# The church year's forms: the year after --feasts MONTH and --name NAME is
# no form of its own; --old-calendar only where fixed feasts are shown.
expect "diarkes --n" 1 "--name"
expect "diarkes --name" 2 ""
expect "diarkes --name Νίκος 2027 -" 4 "--old-calendar --json --ics"
expect "diarkes --name Νίκος 2027-2030 -" 4 "--old-calendar --json --ics"
expect "diarkes --feasts 5 2027 -" 4 "--old-calendar --json --ics"
expect "diarkes --old-calendar -" 2 "--date --julian --gregorian --reform --feasts --name --json --ics"
# iCalendar: the church year's forms, not with --json.
expect "diarkes --ics -" 2 "--feasts --name --old-calendar"
expect "diarkes --feasts 5 2027 --ics -" 5 "--old-calendar"
expect "diarkes --feasts 2027 --json --" 4 "--old-calendar"
expect "diarkes --feasts 5 2027 --i" 4 "--ics"
expect "diarkes --easter 2027 --o" 3 ""
expect "diarkes 3 1924 --o" 3 ""
# Month names, in any case, with or without accents.
expect "diarkes μα" 1 "Μάρτιος Μάιος"
expect "diarkes ΜΑΡ" 1 "Μάρτιος"
expect "diarkes Ιου" 1 "Ιούνιος Ιούλιος"
expect "diarkes αυγ" 1 "Αύγουστος"
expect "diarkes ma" 1 "March May"
expect "diarkes DEC" 1 "December"
expect "diarkes Martius" 1 ""
expect "diarkes 3 19" 2 ""
expect "diarkes --easter ma" 2 ""
expect "diarkes -3 μαρ" 2 "Μάρτιος"
expect "diarkes --reform church ma" 3 "March May"
expect "diarkes --julian ma" 2 ""

# Registered for the program's name.
complete -p diarkes | grep -q -- '-F _diarkes' || {
  echo "not registered for diarkes"
  failures=$((failures + 1))
}
exit $((failures > 0))
