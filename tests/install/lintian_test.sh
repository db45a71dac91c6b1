#!/usr/bin/env bash
# Builds the Debian package and runs Debian's package checker on it, with
# informational tags shown: the package passes with no error, no warning
# and no informational tag (the hardening tags among them). A tag the
# project accepts belongs in the package's lintian overrides, with a reason.
#   lintian_test.sh CPACK LINTIAN BUILD_DIR
set -euo pipefail
cpack=$1 lintian=$2 build=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack"; }
debs=("$work"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one .deb, found: ${debs[*]}"

# lintian's own exit status says only whether it found errors; its report
# says the rest. Running as root earns a note on stderr, which is no tag.
status=0
report=$("$lintian" --display-info "${debs[0]}" 2>"$work/lintian.err") || status=$?
tags=$(grep -E '^[EWI]: ' <<<"$report" || true)
[[ -z $tags ]] || fail "lintian:"$'\n'"$report"
if [[ $status -ne 0 ]]; then
  cat "$work/lintian.err" >&2
  fail "lintian exited with status $status"
fi
