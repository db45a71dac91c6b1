#!/usr/bin/env zsh
# The zsh completion through zsh's own completion system, at an
# interactive prompt in a pseudo-terminal: a line typed, Tab, and what the
# completion offered and left on the line read back.
#   zsh_completion_test.zsh FOLDER_WITH__diarkes
zmodload zsh/zpty || exit 1
export LC_ALL=C.UTF-8
folder=$1
work=$(mktemp -d) || exit 1
trap 'zpty -d shell 2>/dev/null; rm -rf $work' EXIT

# The shell under test: no start-up files, the completion loaded from the
# folder, and two keys of the test's own: Tab completes and writes what was
# offered (every word compadd added), Ctrl+T writes the line and clears it.
zpty -b shell zsh -f -i || exit 1
zpty -w shell "PS1='' RPS1=''; unsetopt auto_list beep; fpath=(${(q)folder} \$fpath)
autoload -Uz compinit; compinit -u -d ${(q)work}/dump
compadd() {
  if (( \${@[(I)-[OADE]*]} )); then builtin compadd \"\$@\"; return; fi
  local -a test_found
  builtin compadd -O test_found \"\$@\"
  offered+=(\"\${test_found[@]}\")
  builtin compadd \"\$@\"
}
test-complete() { offered=(); _main_complete; print -rl -- \${(ou)offered} >${(q)work}/offered.new; mv ${(q)work}/offered.new ${(q)work}/offered }
zle -C test-complete complete-word test-complete
bindkey '^I' test-complete
test-done() { print -r -- \"\$BUFFER\" >${(q)work}/line.new; mv ${(q)work}/line.new ${(q)work}/line; BUFFER= }
zle -N test-done; bindkey '^T' test-done
print ready >${(q)work}/ready"

# Waits up to ten seconds for a file the shell writes.
await() {
  local tries=0
  while [[ ! -e $1 ]]; do
    (( ++tries > 200 )) && { print -u2 "the shell wrote no ${1:t}"; exit 1; }
    sleep 0.05
  done
}
await $work/ready

failures=0
# expect LINE "OFFERED WORDS" [LINE AFTER TAB]
expect() {
  rm -f $work/offered $work/line
  zpty -n -w shell "$1"$'\t'$'\x14'
  await $work/line
  await $work/offered
  local offered=${(j: :)${(f)"$(<$work/offered)"}} line=$(<$work/line)
  if [[ $offered != "$2" ]]; then
    print -r -- "'$1': offered '$offered', expected '$2'"
    (( ++failures ))
  fi
  if (( $# > 2 )) && [[ $line != "$3" ]]; then
    print -r -- "'$1': the line became '$line', expected '$3'"
    (( ++failures ))
  fi
}

expect 'diarkes --ea' '--easter' 'diarkes --easter='
# The "=" zsh writes after an option that takes a value goes when a space
# follows.
expect 'diarkes --ea'$'\t'' ' '' 'diarkes --easter '
expect 'diarkes --reform ' '1582 church greece'
expect 'diarkes --reform=g' 'greece' 'diarkes --reform=greece '
expect 'diarkes --date 1.1.2027 --reform=ch' 'church' 'diarkes --date 1.1.2027 --reform=church '
expect 'diarkes --date ' 'today σήμερα'
# Options that go together, none twice, --help and --version alone.
expect 'diarkes -3 -' '--monday --sunday -A -B -H -M -S -j -w'
expect 'diarkes -y -M -' '--gregorian --julian --reform -H -j -w'
expect 'diarkes --easter 2027 --' '--json'
expect 'diarkes --holidays --' '--json'
expect 'diarkes --ics --' '--feasts --name --old-calendar'
expect 'diarkes --json -' '--date --easter --feasts --gregorian --holidays --julian --name --old-calendar --reform'
expect 'diarkes --feasts 5 2027 --' '--ics --json --old-calendar'
# Month names: after --feasts and before a year, in any case, with or
# without accents.
expect 'diarkes μα' 'Μάης Μάιος Μάρτης Μάρτιος'
expect 'diarkes -3 ΙΟΥΝ' 'Ιούνης Ιούνιος'
expect 'diarkes γενα' 'Γενάρης' 'diarkes Γενάρης '
expect 'diarkes 3 ' ''
expect 'diarkes --feasts ma' 'March May'
expect 'diarkes --feasts=σεπτ' 'Σεπτέμβρης Σεπτέμβριος'
expect 'diarkes --feasts Μάιος ' ''
expect 'diarkes --easter ma' ''
# The church year's names.
expect 'diarkes --name γιωργ' 'Γιωργάκης Γιωργία Γιωργίτσα Γιωργίτσης Γιωργούλα Γιώργης Γιώργος' 'diarkes --name Γι'
expect 'diarkes --name=νικοσ' 'Νίκος' 'diarkes --name=Νίκος '
expect 'diarkes --name Zeus' ''
# After "--option=value" in one word, the options that may follow.
expect 'diarkes --feasts=5 2027 --' '--ics --json --old-calendar'
expect 'diarkes --date=today --' '--gregorian --json --julian --old-calendar --reform'
expect 'diarkes --date=σ' 'σήμερα' 'diarkes --date=σήμερα '
exit $(( failures > 0 ))
