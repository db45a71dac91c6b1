# Installation and the Debian package.
#
#   cmake --install <build> [--prefix <dir>]   bin/diarkes, the manual pages,
#                                               share/doc/diarkes/
#   cpack --config <build>/CPackConfig.cmake   diarkes_<version>_<arch>.deb
#
# Both install the same files: the package is what cmake --install puts under
# /usr, so what is compressed or generated for Debian is made at build time.

include(GNUInstallDirs)

# Installing (and so packaging, which installs first) takes what is built and
# does not rebuild every target, tests included: build diarkes first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The version that --version prints.
target_compile_definitions(diarkes PRIVATE DIARKES_VERSION="${PROJECT_VERSION}")

set(diarkes_debian_dir ${PROJECT_SOURCE_DIR}/cmake/debian)

# The changelog's latest entry names the version being built; a release that
# forgets its entry stops here rather than shipping a changelog that lies.
file(STRINGS ${diarkes_debian_dir}/changelog diarkes_changelog_head LIMIT_COUNT 1)
if(NOT diarkes_changelog_head MATCHES "^diarkes \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "cmake/debian/changelog: the first entry is not version "
                      "${PROJECT_VERSION}: ${diarkes_changelog_head}")
endif()

# Manual pages and the changelog, compressed as Debian wants them: gzip -9n,
# so that the file carries no name and no time stamp and builds reproducibly.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(diarkes_compressed)
# diarkes_gzip(source output): output is source compressed, and must name a
# file "<name>.gz" whose <name> gzip writes first.
function(diarkes_gzip source output)
  string(REGEX REPLACE "\\.gz$" "" uncompressed ${output})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${uncompressed}
    COMMAND ${GZIP_PROGRAM} -9nf ${uncompressed}
    DEPENDS ${source}
    COMMENT "Compressing ${output}"
    VERBATIM)
  set(diarkes_compressed ${diarkes_compressed} ${output} PARENT_SCOPE)
endfunction()

set(diarkes_dist ${PROJECT_BINARY_DIR}/dist)
file(MAKE_DIRECTORY ${diarkes_dist}/man/el)
diarkes_gzip(${PROJECT_SOURCE_DIR}/docs/man/diarkes.1 ${diarkes_dist}/man/diarkes.1.gz)
diarkes_gzip(${PROJECT_SOURCE_DIR}/docs/man/el/diarkes.1 ${diarkes_dist}/man/el/diarkes.1.gz)
diarkes_gzip(${diarkes_debian_dir}/changelog ${diarkes_dist}/changelog.gz)
add_custom_target(diarkes_dist ALL DEPENDS ${diarkes_compressed})
# Built with the program, so that installing after building diarkes alone
# finds them.
add_dependencies(diarkes diarkes_dist)

install(TARGETS diarkes RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cmake --install --strip, and so the package) also drops
# the compilers' version strings, as Debian's own stripping does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(file ${CMAKE_INSTALL_BINDIR}/diarkes
                 ${DIARKES_MODULE_DIR}/$<TARGET_FILE_NAME:diarkes_icalendar>)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${file}\"
        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()")
install(FILES ${diarkes_dist}/man/diarkes.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# man looks here for the pages of every Greek locale (el_GR, el_CY).
install(FILES ${diarkes_dist}/man/el/diarkes.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/el/man1)
install(FILES ${diarkes_debian_dir}/copyright ${diarkes_dist}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# lintian accepts the package without overrides. A tag accepted on purpose
# would go, with a comment line that gives the reason, into a file installed
# as ${CMAKE_INSTALL_DATADIR}/lintian/overrides/diarkes.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME diarkes)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "diarkes project")
set(CPACK_PACKAGE_CONTACT "diarkes project <diarkes@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "perpetual Julian and Gregorian calendar for the terminal, in Greek")
# One string, one paragraph: separate quoted pieces would make a CMake list,
# whose ";" separators end up in the control file.
set(CPACK_PACKAGE_DESCRIPTION
    "diarkes shows any month from January 0001 to December 2599 in the Julian
calendar and, from October 1582 on, in the Gregorian calendar, with the
number of days between the two. It runs on an 80x25 text screen with
Greek texts. From the command line it also prints a month or a whole
year, converts a date between the calendars, and finds Easter and the
movable feasts of a year, as text or as JSON; the feasts and name days
also as iCalendar, to import into a calendar program.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# The run-time libraries found by dpkg-shlibdeps from the program (libc;
# the C++ runtime is linked in) and from its iCalendar module (libical, and
# the C++ runtime that libical's ICU libraries need anyway). terminfo is
# loaded with dlopen when a terminal is opened, so no tool finds it: its
# package is named after its soname, as Debian names library packages
# ("libtinfo.so.6" is in libtinfo6).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
string(REGEX REPLACE "\\.so\\.([0-9]+)$" "\\1" diarkes_terminfo_package
       "${DIARKES_TERMINFO_SONAME}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${diarkes_terminfo_package}")
include(CPack)
