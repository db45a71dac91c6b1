#!/usr/bin/env bash
# Installs the built program into a temporary prefix and checks what lands
# there: the binary, which runs, and the manual page, which man renders
# without a warning.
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
page=$work/prefix/share/man/man1/diarkes.1
[[ -x $binary ]] || fail "no executable bin/diarkes"
[[ -f $page ]] || fail "no share/man/man1/diarkes.1"
[[ $("$binary" --version) == "diarkes $version" ]] || fail "--version of the installed binary"

export LC_ALL=C.UTF-8 MANWIDTH=80 MAN_DISABLE_SECCOMP=1
warnings=$(man --warnings -l "$page" 2>&1 >/dev/null) || fail "man -l failed: $warnings"
[[ -z $warnings ]] || fail "man --warnings: $warnings"

# What a user looks the page up for, in both languages (groff turns the
# accented Greek letters into their polytonic forms, so unaccented words).
rendered=$(man -l "$page" 2>/dev/null | sed "s/.\x08//g")
for text in "Ctrl+C" "Ctrl+Z" "--date" "--easter" "--julian" "--gregorian" \
    "--help" "--version" "DIARKES_CREDIT_TEXT" "DIARKES_CONTACT_TEXT" \
    "EXIT STATUS" "2599" "ISO-8859-7" "ΕΛΛΗΝΙΚΑ" "ΜΗΝΑΣ ΕΤΟΣ" "ΕΕΕΕ-ΜΜ-ΗΗ"; do
  grep -qF -- "$text" <<<"$rendered" || fail "the manual page does not mention $text"
done
