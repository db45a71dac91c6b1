#!/usr/bin/env bash
# The English and the Greek manual page say the same things: the same
# sections and subsections, the same number of tagged entries (keys, options,
# exit statuses), the same options and environment names, the same examples,
# and both title lines name the version being built.
#   man_pages_in_step_test.sh ENGLISH_PAGE GREEK_PAGE VERSION
set -euo pipefail
english=$1 greek=$2 version=$3

fail() { echo "FAIL: $*" >&2; exit 1; }

for page in "$english" "$greek"; do
  grep -qE "^\.TH DIARKES 1 \"[^\"]*\" \"diarkes $version\"" "$page" ||
    fail "$page: the title line does not name diarkes $version: $(grep '^\.TH' "$page")"
done

# count MACRO PAGE: how many lines of PAGE start with the macro.
count() { grep -c "^\\$1\\b" "$2" || true; }
for macro in .SH .SS .TP .PP; do
  [[ $(count "$macro" "$english") == $(count "$macro" "$greek") ]] ||
    fail "$macro: $(count "$macro" "$english") in the English page, $(count "$macro" "$greek") in the Greek one"
done

# names PAGE: the options, environment variables and build settings named.
names() { grep -oE '\\-\\\-[a-z][a-z-]*|\b[A-Z][A-Z0-9]*_[A-Z0-9_]+\b' "$1" | sort -u; }
[[ $(names "$english") == "$(names "$greek")" ]] ||
  fail "the pages name different options or variables:"$'\n'"$(diff <(names "$english") <(names "$greek"))"

# examples PAGE: the lines of the page's last .nf block, the examples.
examples() { awk '/^\.nf/ { block = ""; inBlock = 1; next }
  /^\.fi/ { inBlock = 0; last = block } inBlock { block = block $0 "\n" }
  END { printf "%s", last }' "$1"; }
[[ -n $(examples "$english") ]] || fail "no examples in the English page"
[[ $(examples "$english") == "$(examples "$greek")" ]] ||
  fail "the examples differ:"$'\n'"$(diff <(examples "$english") <(examples "$greek"))"
