# The hardening of every build, the flags a Debian package is built with:
# fortified libc calls, stack protector, stack clash protection, control-flow
# protection where the compiler has it, a position-independent executable and
# full RELRO (relocations read-only, every symbol bound at start).
#
# The sanitizer and fuzz builds leave out _FORTIFY_SOURCE: the sanitizers
# check those calls themselves, and a fortified variant of a call can slip
# past the interceptor that checks it.

include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
# Makes POSITION_INDEPENDENT_CODE link executables as PIE, or stops here.
check_pie_supported(LANGUAGES CXX)

add_compile_options(-fstack-protector-strong)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "diarkes_has${flag}" result)
  check_cxx_compiler_flag(${flag} ${result})
  if(${result})
    add_compile_options(${flag})
  endif()
endforeach()
add_link_options(LINKER:-z,relro,-z,now)

if(DIARKES_SANITIZE OR DIARKES_SANITIZE_THREAD OR DIARKES_BUILD_FUZZERS)
  set(DIARKES_FORTIFY OFF)
else()
  set(DIARKES_FORTIFY ON)
  # Fortification works only with optimisation (glibc warns otherwise), so
  # a Debug build goes without. -U first: a compiler may define it already.
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
endif()
