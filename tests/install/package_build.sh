# shellcheck shell=bash
# Sourced by the package tests: a temporary folder, removed on exit, the
# one-line failure, and the package built into that folder.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# buildPackage CPACK BUILD_DIR: builds the Debian package of BUILD_DIR into
# $work/out and sets deb to its path.
buildPackage() {
  "$1" -G DEB --config "$2/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack"; }
  local debs=("$work"/out/*.deb)
  [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "expected one .deb, found: ${debs[*]}"
  deb=${debs[0]}
}
