# Hardening of the code that is shipped, as Debian builds its packages: fortified
# C library calls, stack protection, read-only relocations bound at start-up,
# and position-independent executables. Set on this project's directories, so
# that every target in them, now or added later, is hardened alike and a
# parent project is left as it is.
# SPDX-License-Identifier: MIT
option(DOVETAIL_HARDENING "Harden the programs and the library (GCC or Clang, ELF)" OFF)

if(DOVETAIL_HARDENING)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" OR WIN32 OR APPLE)
        message(FATAL_ERROR "DOVETAIL_HARDENING needs GCC or Clang on an ELF platform")
    endif()
    # PIE: every target position-independent, and the executables linked as
    # such once the linker is known to support it.
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    # _FORTIFY_SOURCE works only with optimisation; some compilers define it
    # already, so it is redefined without a warning.
    set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
    add_compile_options(
        -fstack-protector-strong
        "$<${optimised}:-U_FORTIFY_SOURCE>"
        "$<${optimised}:-D_FORTIFY_SOURCE=2>")
    # Link options reach executables and shared libraries only.
    add_link_options("LINKER:-z,relro" "LINKER:-z,now")
    unset(optimised)
endif()
