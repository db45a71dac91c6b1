#!/bin/bash
# The completion script completes what bash hands it: the words of the line
# and the index of the word under the cursor.
set -u
#   completion_test.sh COMPLETION_SCRIPT CHURCH_YEAR_TABLE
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
expect "diarkes -" 1 "--help --version -3 -A -B -y -M --monday -S --sunday -j -w -H --date --julian --gregorian --reform --easter --feasts --name --holidays --old-calendar --json --ics"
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
expect "diarkes --json -" 2 "--date --julian --gregorian --reform --easter --feasts --name --holidays --old-calendar"
expect "diarkes --json --easter 2027 --j" 4 ""
expect "diarkes 3 1924 --" 3 "--monday --sunday --reform"
# The printed forms: -3, -A and -B with MONTH YEAR or nothing and without a
# calendar; -y for this year; -M or -S, -j, -w and -H with any of them;
# --julian and --gregorian after YEAR, --reform after YEAR or MONTH YEAR.
expect "diarkes 3 1924 -" 3 "-3 -A -B -M --monday -S --sunday -j -w -H --reform"
expect "diarkes 1924 --" 2 "--monday --sunday --julian --gregorian --reform"
expect "diarkes 1924 -" 2 "-M --monday -S --sunday -j -w -H --julian --gregorian --reform"
expect "diarkes 1924 --gregorian -" 3 "-M --monday -S --sunday -j -w -H"
expect "diarkes -3 -" 2 "-A -B -M --monday -S --sunday -j -w -H"
expect "diarkes -3 3 1924 -" 4 "-A -B -M --monday -S --sunday -j -w -H"
expect "diarkes --reform church -" 3 "-y -M --monday -S --sunday -j -w -H --date --old-calendar --json"
expect "diarkes -A 2 -" 3 "-3 -B -M --monday -S --sunday -j -w -H"
expect "diarkes -A2 -B 1 -" 4 "-3 -M --monday -S --sunday -j -w -H"
expect "diarkes -A" 2 ""
expect "diarkes -B 3 -H" 4 ""
expect "diarkes -M -" 2 "-3 -A -B -y -j -w -H --julian --gregorian --reform"
expect "diarkes --monday -" 2 "-3 -A -B -y -j -w -H --julian --gregorian --reform"
expect "diarkes -S -j -w -" 4 "-3 -A -B -y -H --julian --gregorian --reform"
expect "diarkes -H 1.1.2027 -" 3 "-3 -A -B -y -M --monday -S --sunday -j -w --julian --gregorian --reform"
expect "diarkes -y -" 2 "-M --monday -S --sunday -j -w -H --julian --gregorian --reform"
expect "diarkes -y --julian -" 3 "-M --monday -S --sunday -j -w -H"
expect "diarkes --date 1.1.2027 -" 3 "--julian --gregorian --reform --old-calendar --json"
expect "diarkes --json -M" 2 ""
# The public holidays: a form of their own, with --json.
expect "diarkes --h" 1 "--help --holidays"
expect "diarkes --holidays -" 2 "--json"
expect "diarkes --holidays 2027 --j" 3 "--json"
expect "diarkes --holidays" 2 ""
expect "diarkes --old-calendar --ho" 2 ""
expect "diarkes --help -" 2 ""
# The church year's forms: the year after --feasts MONTH and --name NAME is
# no form of its own; --old-calendar only where fixed feasts are shown.
expect "diarkes --n" 1 "--name"
# shellcheck disable=SC2154 # the completion script sets the names
expect "diarkes --name" 2 "${_diarkes_names[*]}"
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
expect "diarkes μα" 1 "Μάρτιος Μάιος Μάρτης Μάης"
expect "diarkes ΜΑΡ" 1 "Μάρτιος Μάρτης"
expect "diarkes Ιου" 1 "Ιούνιος Ιούλιος Ιούνης Ιούλης"
expect "diarkes αυγ" 1 "Αύγουστος"
expect "diarkes γεν" 1 "Γενάρης"
expect "diarkes φλ" 1 "Φλεβάρης"
expect "diarkes σεπτεμ" 1 "Σεπτέμβριος Σεπτέμβρης"
expect "diarkes ΔΕΚΈΜΒΡΗ" 1 "Δεκέμβρης"
expect "diarkes ma" 1 "March May"
expect "diarkes DEC" 1 "December"
expect "diarkes Martius" 1 ""
expect "diarkes 3 19" 2 ""
expect "diarkes --easter ma" 2 ""
expect "diarkes -3 μαρ" 2 "Μάρτιος Μάρτης"
expect "diarkes --reform church ma" 3 "March May"
expect "diarkes --julian ma" 2 ""
expect "diarkes -M ma" 2 "March May"
expect "diarkes -A 1 -H 1.1.2027 ma" 5 "March May"
expect "diarkes -y ma" 2 ""
expect "diarkes 3 -M ma" 3 ""
# After --feasts, a month before its year.
expect "diarkes --feasts ma" 2 "March May"
expect "diarkes --feasts Μαΐ" 2 "Μάιος"
expect "diarkes --feasts 20" 2 ""
expect "diarkes --feasts" 2 ""
expect "diarkes --feasts Μάιος 2" 3 ""
expect "diarkes --feasts = νοε" 3 "Νοέμβριος Νοέμβρης"
# After --name, the names of the church year's table, full names and
# short forms, in any case and with or without accents.
expect "diarkes --name γιωργ" 2 "Γιωργάκης Γιωργία Γιωργίτσα Γιωργίτσης Γιωργούλα Γιώργης Γιώργος"
expect "diarkes --name ΝΙΚΟΛΑ" 2 "Νικολάκης Νικόλαος Νικόλας"
expect "diarkes --name Zeus" 2 ""
expect "diarkes --name = Γιάνν" 3 "Γιάννα Γιάννης Γιαννούλα"
# "--option=value" as one word, where "=" breaks no words.
expect "diarkes --reform=g" 1 "--reform=greece"
expect "diarkes --reform=" 1 "--reform=1582 --reform=greece --reform=church"
expect "diarkes --date=σ" 1 "--date=σήμερα"
expect "diarkes --feasts=Μαρ" 1 "--feasts=Μάρτιος --feasts=Μάρτης"
expect "diarkes --name=γιωργη" 1 "--name=Γιώργης"
expect "diarkes --easter=2" 1 ""
expect "diarkes --date=1.1.2027 --reform=church -" 3 "--old-calendar --json"

# Every name the table holds, and only those.
names=$(sed 's/#.*//' "$2" | awk -F'|' 'NF >= 4 { print $4 }
  /^alias/ { sub(/^alias/, ""); sub(/=.*/, ""); print }' | tr ',' '\n' |
  sed 's/^ *//; s/ *$//' | grep -v '^$' | LC_ALL=C sort -u)
listed=$(printf '%s\n' "${_diarkes_names[@]}" | LC_ALL=C sort -u)
if [[ $names != "$listed" ]] || ((${#_diarkes_names[@]} < 100)); then
  echo "the names differ from the table's:"
  diff <(echo "$names") <(echo "$listed")
  failures=$((failures + 1))
fi

# Registered for the program's name.
complete -p diarkes | grep -q -- '-F _diarkes' || {
  echo "not registered for diarkes"
  failures=$((failures + 1))
}
exit $((failures > 0))
