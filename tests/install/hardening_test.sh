#!/usr/bin/env bash
# Checks the built program for the hardening of every build, with readelf:
# a position-independent executable, every symbol bound at start (BIND_NOW),
# relocations made read-only after that (GNU_RELRO), the stack protector's
# failure call, and the fortified libc calls when the build fortifies.
#   hardening_test.sh READELF BINARY FORTIFIED(1|0)
set -euo pipefail
readelf=$1 binary=$2 fortified=$3

fail() { echo "FAIL: $binary: $*" >&2; exit 1; }

header=$("$readelf" --file-header --wide "$binary")
grep -qE '^ *Type: +DYN ' <<<"$header" || fail "not position-independent: $(grep Type: <<<"$header")"

dynamic=$("$readelf" --dynamic --wide "$binary")
grep -qE '\(FLAGS_1\) +Flags:.* PIE' <<<"$dynamic" || fail "no PIE flag in the dynamic section"
grep -qE '\(FLAGS\) +.*BIND_NOW|\(FLAGS_1\) +Flags:.* NOW' <<<"$dynamic" ||
  fail "symbols are bound lazily: no BIND_NOW"

"$readelf" --program-headers --wide "$binary" | grep -qE '^ *GNU_RELRO ' || fail "no GNU_RELRO segment"

symbols=$("$readelf" --dyn-syms --wide "$binary")
grep -qE ' __stack_chk_fail(@|$)' <<<"$symbols" || fail "no stack protector (__stack_chk_fail)"
if [[ $fortified == 1 ]]; then
  chk=$(grep -oE ' __[a-z0-9_]+_chk(@|$)' <<<"$symbols" | grep -v __stack_chk_fail || true)
  [[ -n $chk ]] || fail "no fortified libc call (__*_chk)"
fi
