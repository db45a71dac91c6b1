#!/usr/bin/env bash
# Builds the Debian package from the build folder, checks its fields and
# contents, unpacks it with dpkg-deb -x into a temporary folder and runs the
# start-screen check against the unpacked binary.
#   deb_test.sh CPACK CMAKE BUILD_DIR VERSION START_SCREEN_CHECK OPENED...
# OPENED: the shared objects the program opens at run time (dlopen), which
# Depends must name too.
set -euo pipefail
cpack=$1 cmake=$2 build=$3 version=$4 startCheck=$5
shift 5
opened=("$@")
source "$(dirname "$0")/package_build.sh"
buildPackage "$cpack" "$build"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == diarkes ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version)"
[[ $(field Section) == utils ]] || fail "Section: $(field Section)"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
# The long description is one paragraph of plain text: no "." line between
# paragraphs, and no line that starts with a list separator.
description=$(field Description | tail -n +2)
[[ -n $description ]] || fail "no long description"
grep -qE '^ *[.;]' <<<"$description" && fail "the description is not one plain paragraph:"$'\n'"$description"
# The package names of Depends, one a line, without version constraints.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
# Every shared library the binary itself needs must come from a package
# that Depends names (the package that owns the library's file here); the
# libraries those load come with their own packages' dependencies.
needed=$(readelf -d "$build/src/diarkes" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p')
[[ -n $needed ]] || fail "readelf found no needed shared library"
libraries=
for soname in $needed; do
  path=$(ldd "$build/src/diarkes" | awk -v name="$soname" '
    $1 == name && $2 == "=>" { print $3 }
    $1 ~ "/" name "$" { print $1 }')
  [[ $path == /* ]] || fail "ldd does not find $soname"
  libraries+=" $path"
done
for soname in "${opened[@]}"; do
  # awk reads to the end: leaving early would end ldconfig by SIGPIPE.
  path=$(ldconfig -p | awk -v name="$soname" '$1 == name && !found { print $NF; found = 1 }')
  [[ $path == /* ]] || fail "ldconfig does not find $soname, which the program opens"
  libraries+=" $path"
done
for library in $libraries; do
  owner=$(dpkg -S "$library" 2>/dev/null || dpkg -S "$(realpath "$library")" 2>/dev/null) ||
    fail "no package owns $library"
  package=${owner%%:*}
  grep -qxF "$package" <<<"$depends" || fail "Depends lacks $package for $library: $(field Depends)"
done

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/diarkes ./usr/share/man/man1/diarkes.1.gz \
    ./usr/share/man/el/man1/diarkes.1.gz ./usr/share/doc/diarkes/copyright \
    ./usr/share/doc/diarkes/changelog.gz \
    ./usr/share/bash-completion/completions/diarkes; do
  grep -qF " $path" <<<"$contents" || fail "the package lacks $path"
done

# The package holds exactly the files that cmake --install puts into a
# prefix, whatever install rules are added later.
"$cmake" --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install"; }
packaged=$(dpkg-deb -c "$deb" | grep -v '^d' | sed 's|.* \./usr/||' | sort)
installed=$(cd "$work/prefix" && find . ! -type d | sed 's|^\./||' | sort)
[[ $packaged == "$installed" ]] ||
  fail "the package and cmake --install differ:"$'\n'"$(diff <(echo "$packaged") <(echo "$installed"))"

dpkg-deb -x "$deb" "$work/root"
binary=$work/root/usr/bin/diarkes
[[ -x $binary ]] || fail "no executable usr/bin/diarkes in the package"
[[ $("$binary" --version) == "diarkes $version" ]] || fail "--version of the unpacked binary"
DIARKES_UNPACKED_BINARY=$binary "$startCheck"
