# Compiler warnings for every target of this project. Set on its directories,
# they reach neither a parent project nor a consumer of valueio.
# SPDX-License-Identifier: MIT
if(MSVC)
    add_compile_options(/W4)
else()
    add_compile_options(
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
        -Wcast-qual -Wformat=2 -Wundef)
endif()
