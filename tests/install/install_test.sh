#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks what lands
# there: the binary, which runs, and the two manual pages, compressed, which
# man renders without a warning and which mention what a user looks up.
#   install_test.sh CMAKE BUILD_DIR VERSION
set -euo pipefail
cmake=$1 build=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# man drops root's privileges before reading the page: let anyone read it.
chmod 755 "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install"; }

binary=$work/prefix/bin/diarkes
english=$work/prefix/share/man/man1/diarkes.1.gz
greek=$work/prefix/share/man/el/man1/diarkes.1.gz
[[ -x $binary ]] || fail "no executable bin/diarkes"
[[ $("$binary" --version) == "diarkes $version" ]] || fail "--version of the installed binary"
for page in "$english" "$greek"; do
  [[ -f $page ]] || fail "no ${page#"$work/prefix/"}"
  # gzip -9n: no file name and no time stamp in the header (bytes 4 to 7
  # hold the time, flag bit 3 says a name follows).
  header=$(od -An -tx1 -N8 "$page" | tr -d ' \n')
  [[ $header == 1f8b080000000000 ]] ||
    fail "${page#"$work/prefix/"} is not compressed with gzip -n: header $header"
done
# The completions, where bash-completion, zsh and fish look on Debian.
for file in bash-completion/completions/diarkes zsh/vendor-completions/_diarkes \
    fish/vendor_completions.d/diarkes.fish; do
  [[ -f $work/prefix/share/$file ]] || fail "no share/$file"
  grep -qF "Γεώργιος" "$work/prefix/share/$file" ||
    fail "share/$file lacks the church year's names"
done
for file in copyright changelog.gz; do
  [[ -f $work/prefix/share/doc/diarkes/$file ]] || fail "no share/doc/diarkes/$file"
done

export MANWIDTH=80 MAN_DISABLE_SECCOMP=1
# man --warnings PAGE LOCALE: the page renders under LOCALE with no warning.
expectNoWarnings() {
  local warnings
  warnings=$(LC_ALL=$2 man --warnings -l "$1" 2>&1 >/dev/null) ||
    fail "man -l ${1#"$work/prefix/"} under $2 failed: $warnings"
  [[ -z $warnings ]] || fail "man --warnings ${1#"$work/prefix/"} under $2: $warnings"
}
expectNoWarnings "$english" C
expectNoWarnings "$english" C.UTF-8
expectNoWarnings "$greek" C.UTF-8

# man finds the Greek page for a Greek locale and the English one otherwise.
for language in el:"$greek" C:"$english" en_US:"$english"; do
  found=$(MANPATH=$work/prefix/share/man man -L "${language%%:*}" -w diarkes 2>&1) ||
    fail "man -L ${language%%:*} -w diarkes: $found"
  [[ $found == "${language#*:}" ]] || fail "man -L ${language%%:*} finds $found"
done

# render PAGE: the page as text, without the overstrikes of bold, and with
# the Greek letters with oxia that groff writes for those with tonos turned
# back into the ones typed in the page, all on one line so that a phrase
# can be found across the line breaks of filling (not hyphenated).
render() {
  LC_ALL=C.UTF-8 man --nh --nj -l "$1" 2>/dev/null | LC_ALL=C.UTF-8 sed "s/.\x08//g; y/άέήίόύώ/άέήίόύώ/" |
    tr -s " \n" "  "
}
# What a user looks the page up for, in its own language and in both.
rendered=$(render "$english")
for text in "Ctrl+C" "at the next key press" "Ctrl+Z" "EXIT STATUS" \
    "MONTH YEAR" "YYYY-MM-DD"; do
  grep -qF -- "$text" <<<"$rendered" || fail "the English page does not mention $text"
done
LC_ALL=C.UTF-8 grep -qP '[\x{0370}-\x{03ff}\x{1f00}-\x{1fff}]' <<<"$rendered" && fail "the English page holds Greek letters"
both=("--date" "--easter" "--julian" "--gregorian" "--help" "--version"
  "DIARKES_CREDIT_TEXT" "DIARKES_CONTACT_TEXT" "2599" "ISO-8859-7")
for text in "${both[@]}"; do
  grep -qF -- "$text" <<<"$rendered" || fail "the English page does not mention $text"
done
rendered=$(render "$greek")
for text in "Ctrl+C" "με το επόμενο πλήκτρο" "Ctrl+Z" "ΚΑΤΑΣΤΑΣΗ ΕΞΟΔΟΥ" \
    "ΜΗΝΑΣ ΕΤΟΣ" "ΕΕΕΕ-ΜΜ-ΗΗ" "${both[@]}"; do
  grep -qF -- "$text" <<<"$rendered" || fail "the Greek page does not mention $text"
done
