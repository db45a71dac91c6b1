#!/usr/bin/env bash
# The options that --help lists are the options both manual pages describe,
# and the README's example commands use no option the program lacks.
#   options_documented_test.sh DIARKES ENGLISH_PAGE GREEK_PAGE README
set -euo pipefail
diarkes=$1 english=$2 greek=$3 readme=$4

fail() { echo "FAIL: $*" >&2; exit 1; }

# options: the long options named in the text on standard input, a line each.
options() { sed 's/\\-/-/g' | grep -oE -- '(^|[^a-zA-Z0-9-])--[a-z][a-z-]*' | sed 's/^[^-]//' | sort -u; }

help=$(LC_ALL=C.UTF-8 "$diarkes" --help | options)
[[ -n $help ]] || fail "--help lists no option"
for page in "$english" "$greek"; do
  described=$(options <"$page")
  [[ $described == "$help" ]] ||
    fail "$page and --help list different options (< the page, > --help):"$'\n'"$(diff <(echo "$described") <(echo "$help"))"
done
examples=$(grep -E '^diarkes( |$)' "$readme" || true)
[[ -n $examples ]] || fail "the README shows no diarkes command"
unknown=$(comm -23 <(options <<<"$examples") <(echo "$help"))
[[ -z $unknown ]] || fail "the README's commands use options that --help does not list: $unknown"
