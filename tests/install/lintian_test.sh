#!/usr/bin/env bash
# Builds the Debian package and runs Debian's package checker on it, with
# informational tags shown: the package passes with no error, no warning
# and no informational tag (the hardening tags among them). A tag the
# project accepts belongs in the package's lintian overrides, with a reason.
#   lintian_test.sh CPACK LINTIAN BUILD_DIR
set -euo pipefail
cpack=$1 lintian=$2 build=$3
source "$(dirname "$0")/package_build.sh"
buildPackage "$cpack" "$build"

# lintian's own exit status says only whether it found errors; its report
# says the rest. Running as root earns a note on stderr, which is no tag.
status=0
report=$("$lintian" --display-info "$deb" 2>"$work/lintian.err") || status=$?
tags=$(grep -E '^[EWI]: ' <<<"$report" || true)
[[ -z $tags ]] || fail "lintian:"$'\n'"$report"
if [[ $status -ne 0 ]]; then
  cat "$work/lintian.err" >&2
  fail "lintian exited with status $status"
fi
