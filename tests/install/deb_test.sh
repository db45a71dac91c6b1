#!/usr/bin/env bash
# Builds the Debian package from the build folder, checks its fields and
# contents, unpacks it with dpkg-deb -x into a temporary folder and runs the
# start-screen check and an iCalendar answer against the unpacked binary.
#   deb_test.sh CPACK CMAKE BUILD_DIR VERSION START_SCREEN_CHECK MODULE TERMINFO
# MODULE: the iCalendar module's path in the package, under usr/.
# TERMINFO: the soname of the terminfo library, which the program loads
# with dlopen (so that no readelf sees it).
set -euo pipefail
cpack=$1 cmake=$2 build=$3 version=$4 startCheck=$5 module=$6 terminfo=$7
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
# Every shared library that the program or its module needs must come
# from a package that Depends names (the package that owns the library's
# file here); the libraries those load come with their own packages'
# dependencies.
dpkg-deb -x "$deb" "$work/root"
for elf in "$work/root/usr/bin/diarkes" "$work/root/usr/$module"; do
  [[ -f $elf ]] || fail "the package lacks ${elf#"$work/root/"}"
  needed=$(readelf -d "$elf" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p')
  [[ -n $needed ]] || fail "readelf found no needed shared library in $elf"
  for soname in $needed; do
    path=$(ldd "$elf" | awk -v name="$soname" '
      $1 == name && $2 == "=>" { print $3 }
      $1 ~ "/" name "$" { print $1 }')
    [[ $path == /* ]] || fail "ldd does not find $soname for $elf"
    owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")" 2>/dev/null) ||
      fail "no package owns $path"
    package=${owner%%:*}
    grep -qxF "$package" <<<"$depends" ||
      fail "Depends lacks $package for $path, which ${elf#"$work/root/"} needs: $(field Depends)"
  done
done
# The terminfo library, loaded when a terminal is opened, by its soname.
grep -qaF "$terminfo" "$work/root/usr/bin/diarkes" ||
  fail "the program does not name $terminfo, the terminfo library it loads"
path=$(ldconfig -p | awk -v name="$terminfo" '$1 == name { print $NF; exit }')
[[ $path == /* ]] || fail "ldconfig does not know $terminfo"
owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")" 2>/dev/null) ||
  fail "no package owns $path"
grep -qxF "${owner%%:*}" <<<"$depends" ||
  fail "Depends lacks ${owner%%:*} for $terminfo, which the program loads: $(field Depends)"

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/diarkes ./usr/share/man/man1/diarkes.1.gz \
    ./usr/share/man/el/man1/diarkes.1.gz ./usr/share/doc/diarkes/copyright \
    ./usr/share/doc/diarkes/changelog.gz \
    ./usr/share/bash-completion/completions/diarkes \
    ./usr/share/zsh/vendor-completions/_diarkes \
    ./usr/share/fish/vendor_completions.d/diarkes.fish; do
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

binary=$work/root/usr/bin/diarkes
[[ -x $binary ]] || fail "no executable usr/bin/diarkes in the package"
[[ $("$binary" --version) == "diarkes $version" ]] || fail "--version of the unpacked binary"
DIARKES_UNPACKED_BINARY=$binary "$startCheck"
# The unpacked program finds its own module: an iCalendar answer.
ics=$("$binary" --feasts 12 2027 --ics) || fail "--ics of the unpacked binary"
grep -qF "SUMMARY:Χριστούγεννα" <<<"$ics" || fail "--ics of the unpacked binary: no Christmas:"$'\n'"$ics"
