#!/usr/bin/env bash
# The options that --help lists are the options both manual pages describe,
# the README's example commands use no option the program lacks, and every
# example command of the README, of the manual pages and of --help is
# answered with status 0. The pages may also name --ical, the earlier name
# of --ics, which the program takes as the same option, and show khal's
# options in the khal commands that import a calendar.
#   options_documented_test.sh DIARKES ENGLISH_PAGE GREEK_PAGE README
set -euo pipefail
diarkes=$1 english=$2 greek=$3 readme=$4

work_err=$(mktemp)
trap 'rm -f "$work_err"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# options: the long options named in the text on standard input, a line each.
options() { sed 's/\\-/-/g' | grep -oE -- '(^|[^a-zA-Z0-9-])--[a-z][a-z-]*' | sed 's/^[^-]//' | sort -u; }

help=$(LC_ALL=C.UTF-8 "$diarkes" --help | options)
[[ -n $help ]] || fail "--help lists no option"
for page in "$english" "$greek"; do
  described=$(grep -v 'khal import' "$page" | options | grep -vx -- --ical || true)
  [[ $described == "$help" ]] ||
    fail "$page and --help list different options (< the page, > --help):"$'\n'"$(diff <(echo "$described") <(echo "$help"))"
done
examples=$(grep -E '^diarkes( |$)' "$readme" || true)
[[ -n $examples ]] || fail "the README shows no diarkes command"
unknown=$(comm -23 <(options <<<"$examples") <(echo "$help"))
[[ -z $unknown ]] || fail "the README's commands use options that --help does not list: $unknown"

# --ical and --ics give the same calendar, byte for byte at a fixed time.
ics=$(SOURCE_DATE_EPOCH=1800000000 "$diarkes" --feasts 5 2027 --ics) || fail "--ics fails"
ical=$(SOURCE_DATE_EPOCH=1800000000 "$diarkes" --feasts 5 2027 --ical) || fail "--ical fails"
[[ $ics == *BEGIN:VCALENDAR* && $ical == "$ics" ]] || fail "--ical does not give what --ics gives"

# Each example is run as written, without a shell, its output into a file
# named by "> FILE" thrown away; the bare "diarkes" is the interactive
# calendar and is left out.
pageExamples=$(sed -n '/^\.nf/,/^\.fi/p' "$english" | sed 's/\\-/-/g' | grep -E '^diarkes ' || true)
# The English part of --help ends with its examples, separated by ";".
helpExamples=$(LC_ALL=C.UTF-8 "$diarkes" --help | sed -n '/^Examples:/,$p' |
  sed 's/^Examples://' | tr '\n;' ' \n' | sed 's/^ *//')
[[ -n $helpExamples ]] || fail "--help shows no examples"
while read -r command; do
  command=${command%%#*}
  command=${command%%>*}
  read -ra words <<<"$command"
  [[ ${#words[@]} -gt 1 ]] || continue
  LC_ALL=C.UTF-8 "$diarkes" "${words[@]:1}" >/dev/null 2>"$work_err" ||
    fail "the documented command \"${words[*]}\" fails: $(cat "$work_err")"
done <<<"$examples"$'\n'"$pageExamples"$'\n'"$helpExamples"
