# Installation and the Debian package.
#
#   cmake --install <build> [--prefix <dir>]   bin/diarkes, share/man/man1/diarkes.1
#   cpack --config <build>/CPackConfig.cmake   diarkes_<version>_<arch>.deb

include(GNUInstallDirs)

# Installing (and so packaging, which installs first) takes what is built and
# does not rebuild every target, tests included: build diarkes first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The version that --version prints.
target_compile_definitions(diarkes PRIVATE DIARKES_VERSION="${PROJECT_VERSION}")

install(TARGETS diarkes RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/diarkes.1
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME diarkes)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "diarkes project")
set(CPACK_PACKAGE_CONTACT "diarkes project <diarkes@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "perpetual Julian and Gregorian calendar for the terminal, in Greek")
set(CPACK_PACKAGE_DESCRIPTION
    "diarkes shows any month from January 0001 to December 2599 in the Julian\n"
    "calendar and, from October 1582 on, in the Gregorian calendar, with the\n"
    "number of days between the two. It runs on an 80x25 text screen with\n"
    "Greek texts, and also prints a month, converts a date between the\n"
    "calendars and finds the dates of Easter from the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# The run-time libraries (libc, libstdc++, libgcc, libtinfo) found by
# dpkg-shlibdeps from the binary itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
