# Compiler warnings for this project's own targets, never passed on to consumers.
# SPDX-License-Identifier: MIT
function(dovetail_set_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4)
    else()
        target_compile_options(${target} PRIVATE
            -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
            -Wcast-qual -Wformat=2 -Wundef)
    endif()
endfunction()
