# The fish completion through fish's own completion (complete -C, which
# completes a command line as a Tab at its end does): each word offered,
# sorted, without its description.
#   fish --no-config fish_completion_test.fish COMPLETION_SCRIPT
set -gx LC_ALL C.UTF-8
source $argv[1]; or exit 1
set -g failures 0

# expect LINE "OFFERED WORDS"
function expect
    set -l got (complete -C"$argv[1]" | string replace -r '\t.*' '' | sort | string join ' ')
    if test "$got" != "$argv[2]"
        echo "'$argv[1]': got '$got', expected '$argv[2]'"
        set failures (math $failures + 1)
    end
end

expect 'diarkes --ea' '--easter'
expect 'diarkes --reform ' '1582 church greece'
expect 'diarkes --reform=g' '--reform=greece'
expect 'diarkes --date 1.1.2027 --reform=ch' '--reform=church'
expect 'diarkes --date ' 'today σήμερα'
expect 'diarkes --date=σ' '--date=σήμερα'
# Options that go together, none twice, --help and --version alone.
expect 'diarkes --h' '--help --holidays'
expect 'diarkes -3 -' '--monday --sunday -A -B -H -M -S -j -w'
expect 'diarkes -y -M -' '--gregorian --julian --reform -H -j -w'
expect 'diarkes --date --j' '--json --julian'
expect 'diarkes --date=today --' '--gregorian --json --julian --old-calendar --reform'
expect 'diarkes --easter 2027 --' '--json'
expect 'diarkes --holidays -' '--json'
expect 'diarkes --ics --' '--feasts --feasts= --name --old-calendar'
expect 'diarkes --feasts 5 2027 --' '--ics --json --old-calendar'
expect 'diarkes --feasts=5 2027 --' '--ics --json --old-calendar'
expect 'diarkes 3 1924 --' '--monday --reform --sunday'
expect 'diarkes -A2 -B 1 -' '--monday --sunday -3 -H -M -S -j -w'
expect 'diarkes --reform church -' '--date --date= --json --monday --old-calendar --sunday -H -M -S -j -w -y'
expect 'diarkes -A ' ''
expect 'diarkes --help -' ''
# Month names: after --feasts and before a year, in any case.
expect 'diarkes Μά' 'Μάης Μάιος Μάρτης Μάρτιος'
expect 'diarkes ma' 'March May'
expect 'diarkes -3 ΙΟΎΝ' 'Ιούνης Ιούνιος'
expect 'diarkes 3 ' ''
expect 'diarkes -y ma' ''
expect 'diarkes --feasts Σεπτ' 'Σεπτέμβρης Σεπτέμβριος'
expect 'diarkes --feasts=Νοέ' '--feasts=Νοέμβρης --feasts=Νοέμβριος'
expect 'diarkes --feasts Μάιος ' ''
expect 'diarkes --easter ma' ''
# The church year's names.
expect 'diarkes --name Γιώργ' 'Γιώργης Γιώργος'
expect 'diarkes --name=Νίκο' '--name=Νίκος'
expect 'diarkes --name Zeus' ''
exit (test $failures -eq 0)
