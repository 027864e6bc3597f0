# Hardening of the code that is shipped, as Debian builds its packages: fortified
# C library calls, stack protection, read-only relocations bound at start-up,
# and position-independent executables.
# SPDX-License-Identifier: MIT
option(DOVETAIL_HARDENING "Harden the programs and the library (GCC or Clang, ELF)" OFF)

if(DOVETAIL_HARDENING)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" OR WIN32 OR APPLE)
        message(FATAL_ERROR "DOVETAIL_HARDENING needs GCC or Clang on an ELF platform")
    endif()
    # PIE: every target of this project position-independent, and the
    # executables linked as such once the linker is known to support it.
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
endif()

# Hardens one target of this project; does nothing unless DOVETAIL_HARDENING is on.
function(dovetail_harden target)
    if(NOT DOVETAIL_HARDENING)
        return()
    endif()
    # _FORTIFY_SOURCE works only with optimisation; some compilers define it
    # already, so it is redefined without a warning.
    set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
    target_compile_options(${target} PRIVATE
        -fstack-protector-strong
        "$<${optimised}:-U_FORTIFY_SOURCE>"
        "$<${optimised}:-D_FORTIFY_SOURCE=2>")
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
        target_link_options(${target} PRIVATE "LINKER:-z,relro" "LINKER:-z,now")
    endif()
endfunction()
