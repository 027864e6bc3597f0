# Link-time optimisation of the programs in an optimised native build: their
# own libraries are linked into them alone, so the compiler may work across
# files, from the reading of a batch's field to its record. valueio, which is
# installed for other programs to link, stays ordinary object code (its
# target turns this off). Cross builds (MinGW, WebAssembly) go without.
# SPDX-License-Identifier: MIT
option(DOVETAIL_LINK_TIME_OPTIMISATION "Optimise the programs across files in Release builds" ON)

if(DOVETAIL_LINK_TIME_OPTIMISATION AND NOT CMAKE_CROSSCOMPILING)
    include(CheckIPOSupported)
    check_ipo_supported(RESULT dovetail_ipo_supported LANGUAGES CXX)
    if(dovetail_ipo_supported)
        set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_RELEASE ON)
    endif()
endif()
