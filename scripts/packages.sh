# Debian packages the scripts need, sourced by them.
# shellcheck shell=bash
# To build and run the calendar (nlohmann-json3-dev: the JSON answers;
# libical-dev: the iCalendar answers).
run_packages=(build-essential cmake libncurses-dev nlohmann-json3-dev libical-dev)
# To build and run every test: GoogleTest, the libvterm terminal emulator
# for the end-to-end tests, localedef for the ISO-8859-7 locale, man for the
# manual page checks, dpkg-dev and lintian for the Debian package and its
# check, binutils' readelf for the hardening check, khal for importing the
# iCalendar answers into a calendar program.
test_packages=("${run_packages[@]}" googletest libgtest-dev libgmock-dev libvterm-dev locales man-db dpkg-dev file lintian binutils khal zsh fish)
# To check the formatting of the C++ files.
format_packages=(clang-format-14)
# To run clang-tidy over the tree with the compile commands of a clang
# build of everything (tests, benchmarks, fuzz targets, whose sanitizer
# flags read clang's runtime files).
tidy_packages=("${test_packages[@]}" clang libclang-rt-14-dev clang-tidy-14 libbenchmark-dev)
# To build and run the fuzz targets (the renderer's replays its output into
# libvterm).
fuzz_packages=("${run_packages[@]}" clang libclang-rt-14-dev libvterm-dev)
# To build and run the benchmarks and their comparisons (ncal the peer;
# valgrind's callgrind and strace take the counts).
bench_packages=("${test_packages[@]}" libbenchmark-dev ncal valgrind strace)
